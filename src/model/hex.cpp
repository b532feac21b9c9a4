/*
 * Converts 32-bit numbers to fixed-width upper-case hex and back, and turns clock texts into
 * seconds. Hex2, Hex4 and Hex8 all rest on hex_fest; the first two show a box through the caller's
 * Melder when the value needs too many digits. The parsing functions show no box and report bad
 * input by their return value alone.
 */
#include "model/hex.h"

namespace rir {

std::optional<std::string> hex_fest(std::int32_t wert, int stellen) {
    static const char ziffern[] = "0123456789ABCDEF";
    // Unsigned, so the shift brings in zeros and the loop ends for negative values too: -1 becomes
    // FFFFFFFF, which needs 8 digits.
    auto u = static_cast<std::uint32_t>(wert);
    char buf[8];
    int n = 0;
    // Digits come out lowest first and are reversed below; the body runs once even for 0, giving
    // one digit.
    do {
        buf[n++] = ziffern[u & 0xF];
        u >>= 4;
    } while (u != 0);
    if (n > stellen) return std::nullopt;
    std::string s(static_cast<std::size_t>(stellen - n), '0');
    while (n > 0) s.push_back(buf[--n]);
    return s;
}

namespace {
std::string hex_oder_meldung(std::int32_t wert, int stellen, Melder& melder) {
    if (auto s = hex_fest(wert, stellen)) return *s;
    melder.zeigen(Meldung{"Ungültige Daten", Knoepfe::OK, Symbol::Kritisch, {}, 0});
    return {};
}
} // namespace

std::string Hex2(std::int32_t wert, Melder& melder) { return hex_oder_meldung(wert, 2, melder); }
std::string Hex4(std::int32_t wert, Melder& melder) { return hex_oder_meldung(wert, 4, melder); }
// 32 bits never need more than 8 digits, so the optional holds a value here.
std::string Hex8(std::int32_t wert) { return *hex_fest(wert, 8); }

std::int32_t Hex_nach_Zahl(const std::string& text) {
    if (text.empty()) return -1;
    std::int64_t wert = 0;
    bool gueltig = true;
    for (char c : text) {
        int z;
        if (c >= '0' && c <= '9') z = c - '0';
        else if (c >= 'A' && c <= 'F') z = c - 'A' + 10;
        else { gueltig = false; continue; }
        // Stopping here also keeps the 64-bit sum from overflowing on long texts.
        if (wert > 0x7FFFFFFF) continue; // already out of range; keep walking
        wert = wert * 16 + z;
    }
    if (!gueltig || wert > 0x7FFFFFFF) return -1;
    return static_cast<std::int32_t>(wert);
}

namespace {
std::optional<int> feld(const std::string& t, std::size_t pos) {
    if (pos >= t.size()) return std::nullopt;
    std::string f = t.substr(pos, 2);
    // Blanks around the digits are tolerated as the original conversion did.
    std::size_t a = f.find_first_not_of(' ');
    if (a == std::string::npos) return std::nullopt;
    std::size_t b = f.find_last_not_of(' ');
    f = f.substr(a, b - a + 1);
    int v = 0;
    for (char c : f) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}
} // namespace

std::optional<double> Zeit_nach_Sekunden(const std::string& text) {
    auto h = feld(text, 0), m = feld(text, 3), s = feld(text, 6);
    if (!h || !m || !s) return std::nullopt;
    // "01.30.05" gives 3600 + 1800 + 5 = 5405.
    return static_cast<double>(*h * 3600 + *m * 60 + *s);
}

void Zeitformat_Hinweis(Melder& melder) {
    melder.piep();
    melder.zeigen(Meldung{"Eingabe in Stunden, Minuten und Sekunden im Format HH.MM.SS oder HH.MM", Knoepfe::OK,
                          Symbol::Information, "Info", 0});
}

} // namespace rir
