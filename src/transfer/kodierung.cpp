/*
 * Turns payload bytes and addresses into the upper-case hex text of controller commands, and
 * builds the two message boxes with which an encoder refuses an item.
 */
#include "transfer/kodierung.h"

namespace rir {

namespace {
constexpr char kZiffern[] = "0123456789ABCDEF";

// Writes the low 24 bits, highest digit first and zero-padded: 0x1A2B becomes "001A2B".
void hex6(std::string& s, std::uint32_t wert) {
    for (int i = 5; i >= 0; --i) s.push_back(kZiffern[(wert >> (4 * i)) & 0xF]);
}
} // namespace

std::string hex_text(const Bytes& daten) {
    std::string s;
    s.resize(daten.size() * 2);
    for (std::size_t i = 0; i < daten.size(); ++i) {
        s[2 * i] = kZiffern[daten[i] >> 4];
        s[2 * i + 1] = kZiffern[daten[i] & 0xF];
    }
    return s;
}

std::string Parameterbefehl::befehl() const {
    std::string s = name;
    s += hex_text(daten);
    return s;
}

std::string Speicherposten::schreib_befehl() const {
    std::string s = "W";
    s += hex_text(daten);
    return s;
}

// The end address is inclusive, so daten must not be empty: 16 bytes from 0x000100 give
// "D00010000010F".
std::string Speicherposten::bereich_befehl() const {
    std::string s = "D";
    hex6(s, start);
    hex6(s, ende());
    return s;
}

Ungueltig ungueltig_senden(std::string feld) {
    return {Meldung{"Ungültige Daten!", Knoepfe::OK, Symbol::Kritisch, "Senden", 0}, std::move(feld)};
}

Ungueltig ungueltig_hex(std::string feld) {
    return {Meldung{"Ungültige Daten", Knoepfe::OK, Symbol::Kritisch, {}, 0}, std::move(feld)};
}

} // namespace rir
