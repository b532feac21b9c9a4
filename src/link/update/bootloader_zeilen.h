#pragma once
// The lines the boot loader sends. Its menu ends with a fixed line, which the
// dialogue waits for after the power cycle and after the erase; while the file
// goes out the boot loader says nothing unless it adds something of its own
// (a mark per record, an echo, an end line), and its menu then means it
// started anew.
#include <string>

namespace rir {

class Updateanzeige;

// The last line of the boot loader's menu, and whether a line it sent holds
// it (not at its start: a line that begins with it does not count).
inline constexpr const char* kBootloader_Menuezeile = "Quit Bootloader and start VEVavezov-K10";
bool ist_menuezeile(const std::string& zeile);

// What the boot loader sends while the file goes out: logged as it comes
// (every character from 13 on, without a line break of its own), and read line
// by line for its menu.
class Bootloader_Zeilen {
public:
    explicit Bootloader_Zeilen(Updateanzeige& anzeige) : anzeige_(anzeige) {}
    void empfangen(const std::string& bytes);
    bool menue_gesehen() const { return menue_; }

private:
    Updateanzeige& anzeige_;
    std::string zeile_;
    bool menue_ = false;
};

} // namespace rir
