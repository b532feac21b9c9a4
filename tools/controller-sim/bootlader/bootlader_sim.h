#pragma once
// The controller's boot loader as the update sees it, without a transport:
// bytes in, bytes out. After power-on it prints its menu; "a" erases the
// operating system and prints the menu again, "b" takes an S-record file
// until its end record, answering every record it took with a mark (the end
// record with the mark, "Empfang beendet" and its menu), "*" leaves the boot
// loader and starts the controller. It keeps every byte of the file exactly
// as it arrived.
#include <cstddef>
#include <string>
#include <string_view>

namespace rir::sim {

class BootladerSim {
public:
    static constexpr std::string_view Menuezeile = "Quit Bootloader and start VEVavezov-K10";
    static constexpr char Quittung = '.';

    enum class Zustand { Aus, Menue, Empfang, Gestartet };

    // Power cycle: back to the menu, the text to send.
    std::string einschalten();
    // Feeds received bytes; returns what the boot loader answers.
    std::string empfangen(std::string_view bytes);

    Zustand zustand() const { return zustand_; }
    // The bytes received after "b", from the first to the line end after the end record.
    const std::string& datei() const { return datei_; }
    bool datei_vollstaendig() const { return ende_gesehen_; }
    int loeschungen() const { return loeschungen_; }
    bool gestartet() const { return zustand_ == Zustand::Gestartet; }
    int datensaetze() const { return datensaetze_; }
    int fehlerhafte_zeilen() const { return fehlerhaft_; }
    // Menu keys in the order they came ("a", "b", "*" and whatever else).
    const std::string& tasten() const { return tasten_; }

    static std::string menue();

private:
    std::string taste(char c);
    std::string zeile_pruefen();

    Zustand zustand_ = Zustand::Aus;
    std::string datei_, zeile_, tasten_;
    bool ende_gesehen_ = false;
    int loeschungen_ = 0, datensaetze_ = 0, fehlerhaft_ = 0;
};

} // namespace rir::sim
