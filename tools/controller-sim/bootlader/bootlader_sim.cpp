#include "bootlader_sim.h"

#include <cctype>

namespace rir::sim {

namespace {

int hexwert(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Record type 0..9 of a well-formed line with a correct checksum, else -1.
int satzart(std::string_view z) {
    if (z.size() < 4 || z[0] != 'S' || !std::isdigit(static_cast<unsigned char>(z[1])) || (z.size() % 2) != 0)
        return -1;
    unsigned summe = 0;
    std::size_t bytes = 0;
    for (std::size_t i = 2; i + 1 < z.size(); i += 2) {
        const int h = hexwert(z[i]), l = hexwert(z[i + 1]);
        if (h < 0 || l < 0) return -1;
        summe += static_cast<unsigned>(h * 16 + l);
        ++bytes;
    }
    const int laenge = hexwert(z[2]) * 16 + hexwert(z[3]);
    if (static_cast<std::size_t>(laenge) + 1 != bytes) return -1;
    return (summe & 0xFF) == 0xFF ? z[1] - '0' : -1;
}

// What a file carries around its records and the boot loader reads past:
// line ends, blanks before them, an end-of-file mark (Ctrl-Z) after the end record.
bool leerzeichen(char c) { return c == ' ' || c == '\t'; }
bool fuellzeichen(char c) { return c == '\r' || c == '\n' || leerzeichen(c) || c == '\x1a'; }

} // namespace

std::string BootladerSim::menue() {
    return "\r\nVEVavezov-K10 Bootloader\r\n"
           " a: Betriebssystem loeschen\r\n"
           " b: S-Record-Datei empfangen\r\n"
           " *: " + std::string(Menuezeile) + "\r\n";
}

std::string BootladerSim::einschalten() {
    zustand_ = Zustand::Menue;
    zeile_.clear();
    return menue();
}

std::string BootladerSim::taste(char c) {
    if (c == '\r' || c == '\n' || c == ' ') return {};
    tasten_.push_back(c);
    switch (c) {
    case 'a':
        // The old system is gone: whatever file came before no longer counts.
        ++loeschungen_;
        datei_.clear();
        ende_gesehen_ = false;
        datensaetze_ = fehlerhaft_ = 0;
        verloren_ = 0;
        return menue();
    case 'b':
        zustand_ = Zustand::Empfang;
        datei_.clear();
        zeile_.clear();
        erste_zeile_ = true;
        ende_gesehen_ = false;
        datensaetze_ = fehlerhaft_ = 0;
        verloren_ = 0;
        return {};
    case '*':
        zustand_ = Zustand::Gestartet;
        return {};
    default:
        return {};
    }
}

std::string BootladerSim::zeile_pruefen() {
    std::string_view z = zeile_;
    // A byte-order mark before the first record is no part of it.
    if (erste_zeile_ && z.starts_with("\xEF\xBB\xBF")) z.remove_prefix(3);
    erste_zeile_ = false;
    while (!z.empty() && leerzeichen(z.back())) z.remove_suffix(1);
    if (ende_gesehen_ && z.find_first_not_of('\x1a') == std::string_view::npos) z = {};
    if (z.empty()) {
        zeile_.clear();
        return {};
    }
    const int satz = satzart(z);
    zeile_.clear();
    // A record it cannot read it does not take.
    if (satz < 0) { ++fehlerhaft_; return {}; }
    if (satz >= 1 && satz <= 3) ++datensaetze_;
    std::string antwort;
    if (art.marken) antwort.push_back(Quittung);
    if (satz >= 7 && satz <= 9) {
        ende_gesehen_ = true;
        if (art.endzeile) antwort += "\r\n" + std::string(Empfang_beendet) + "\r\n" + menue();
    }
    return antwort;
}

std::string BootladerSim::empfangen(std::string_view bytes) {
    std::string antwort;
    for (char c : bytes) {
        if (art.echo && (zustand_ == Zustand::Menue || zustand_ == Zustand::Empfang)) antwort.push_back(c);
        switch (zustand_) {
        case Zustand::Aus:
        case Zustand::Gestartet: break;
        case Zustand::Menue: antwort += taste(c); break;
        case Zustand::Empfang:
            if (ende_gesehen_ && !fuellzeichen(c)) {
                zustand_ = Zustand::Menue;
                antwort += taste(c);
                break;
            }
            datei_.push_back(c);
            if (c == '\r' || c == '\n') antwort += zeile_pruefen();
            else zeile_.push_back(c);
            break;
        }
    }
    return antwort;
}

} // namespace rir::sim
