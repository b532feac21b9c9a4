#pragma once
// The controller's boot loader as the update sees it, without a transport:
// bytes in, bytes out. After power-on it prints its menu; "a" erases the
// operating system and prints the menu again once the erase has ended; "b"
// takes an S-record file up to its end record without a word; "*" leaves the
// boot loader and starts the controller, which runs only when the file it took
// was whole and undamaged. It reads each record from its line and past what a
// file carries around records: line ends of CR, LF or both, spaces and tabs
// before them, empty lines, a UTF-8 byte-order mark before the first record
// and an end-of-file mark (Ctrl-Z) after the end record. Nothing more by
// default; what a boot loader may add (a mark per record, an end line, an
// echo) are options. It keeps every byte of the file exactly as it arrived.
#include <cstddef>
#include <string>
#include <string_view>

namespace rir::sim {

// What a boot loader may say beyond its menu.
struct BootladerArt {
    bool marken = false;     // a "." for every record it took
    bool endzeile = false;   // "Empfang beendet" and its menu after the end record
    bool echo = false;       // every byte it receives, sent back
};

class BootladerSim {
public:
    static constexpr std::string_view Menuezeile = "Quit Bootloader and start VEVavezov-K10";
    static constexpr char Quittung = '.';
    static constexpr std::string_view Empfang_beendet = "Empfang beendet";

    enum class Zustand { Aus, Menue, Empfang, Gestartet };

    BootladerArt art;

    // Power cycle: back to the menu, the text to send.
    std::string einschalten();
    // Feeds received bytes; returns what the boot loader answers.
    std::string empfangen(std::string_view bytes);
    // Bytes of the file that were lost on the way in (the sender went on
    // after the boot loader asked it to pause): the file is damaged.
    void verloren(std::size_t n) { verloren_ += n; }

    Zustand zustand() const { return zustand_; }
    // The bytes received after "b", from the first to the last before the next key.
    const std::string& datei() const { return datei_; }
    bool datei_vollstaendig() const { return ende_gesehen_; }
    // The controller runs the new system: the file came whole, every record read.
    bool system_gueltig() const {
        return ende_gesehen_ && fehlerhaft_ == 0 && verloren_ == 0 && datensaetze_ > 0;
    }
    int loeschungen() const { return loeschungen_; }
    bool gestartet() const { return zustand_ == Zustand::Gestartet; }
    int datensaetze() const { return datensaetze_; }
    int fehlerhafte_zeilen() const { return fehlerhaft_; }
    std::size_t verlorene_bytes() const { return verloren_; }
    // Menu keys in the order they came ("a", "b", "*" and whatever else).
    const std::string& tasten() const { return tasten_; }

    static std::string menue();

private:
    std::string taste(char c);
    std::string zeile_pruefen();

    Zustand zustand_ = Zustand::Aus;
    std::string datei_, zeile_, tasten_;
    bool ende_gesehen_ = false, erste_zeile_ = false;
    int loeschungen_ = 0, datensaetze_ = 0, fehlerhaft_ = 0;
    std::size_t verloren_ = 0;
};

} // namespace rir::sim
