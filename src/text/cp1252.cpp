/*
 * Converts text between single Windows-1252 bytes and UTF-8. Both directions share the table
 * kBereich80 for the bytes 0x80 to 0x9F; bytes outside that range equal their code point. Reading
 * cannot fail, while writing puts a question mark for what it cannot decode or has no byte for,
 * and reports that through the optional flag.
 */
#include "text/cp1252.h"

#include <array>

namespace rir {

namespace {
// Indexed by byte minus 0x80. The order is the mapping itself, and byte_fuer searches the same
// table, so a changed entry changes both directions.
constexpr std::array<char32_t, 32> kBereich80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are enough here, as the table's largest code point is 0x2122. The euro sign 0x20AC
// becomes E2 82 AC.
void utf8_anhaengen(std::string& s, char32_t c) {
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The inverse of cp1252_zeichen, or -1 when no byte exists. 0x20AC is found at index 0 and gives
// 0x80.
int byte_fuer(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t i = 0; i < kBereich80.size(); ++i)
        if (kBereich80[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}
} // namespace

char32_t cp1252_zeichen(unsigned char b) {
    if (b >= 0x80 && b < 0xA0) return kBereich80[b - 0x80];
    return b;
}

std::string cp1252_nach_utf8(std::string_view bytes) {
    std::string s;
    s.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) s.push_back(ch);
        else utf8_anhaengen(s, cp1252_zeichen(b));
    }
    return s;
}

std::string utf8_nach_cp1252(std::string_view u, bool* ersetzt) {
    auto fragezeichen = [&] {
        if (ersetzt) *ersetzt = true;
        return '?';
    };
    std::string s;
    s.reserve(u.size());
    for (std::size_t i = 0; i < u.size();) {
        const auto b = static_cast<unsigned char>(u[i]);
        if (b < 0x80) {
            s.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        char32_t c = 0;
        int n = 0;
        // The lead byte gives the first bits and n, the number of bytes that follow: C3 BC has n =
        // 1 and yields 0xFC.
        if ((b & 0xE0) == 0xC0) { c = b & 0x1F; n = 1; }
        else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; n = 2; }
        else if ((b & 0xF8) == 0xF0) { c = b & 0x07; n = 3; }
        else { s.push_back(fragezeichen()); ++i; continue; }
        if (i + static_cast<std::size_t>(n) >= u.size()) { // sequence cut off at the end
            s.push_back(fragezeichen());
            break;
        }
        bool ok = true;
        for (int k = 1; k <= n; ++k) {
            const auto f = static_cast<unsigned char>(u[i + static_cast<std::size_t>(k)]);
            if ((f & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (f & 0x3F);
        }
        // Only the lead byte is given up; the next byte is looked at afresh, so C3 41 becomes "?A"
        // and the letter is kept.
        if (!ok) { s.push_back(fragezeichen()); ++i; continue; }
        i += static_cast<std::size_t>(n) + 1;
        const int byte = byte_fuer(c);
        s.push_back(byte < 0 ? fragezeichen() : static_cast<char>(byte));
    }
    return s;
}

} // namespace rir
