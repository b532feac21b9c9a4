/*
 * Converts single values for the app descriptor, without state of its own. RARodo_Form_XmlText
 * reads its input through naechstes_zeichen one code point at a time, so a foreign character
 * becomes one dot however many bytes it has; the other functions split names and format numbers.
 */
#include "app/app_text.h"

namespace rir {

namespace {

// Next code point of a UTF-8 text; a byte that starts no valid sequence
// counts as one character of its own (it becomes "." all the same).
char32_t naechstes_zeichen(std::string_view s, std::size_t& i) {
    // The caller must ensure i < s.size(). Each path moves i forward by at least one, which is
    // what ends the caller's loop.
    const auto b = static_cast<unsigned char>(s[i]);
    int laenge = 0;
    char32_t c = 0;
    if (b < 0x80) {
        ++i;
        return b;
    } else if ((b & 0xE0) == 0xC0) {
        laenge = 2;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        laenge = 3;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        laenge = 4;
        c = b & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // Only the lead byte is consumed here, and the rest is read again byte by byte: E2 82 at the
    // end of a text yields two dots.
    if (i + static_cast<std::size_t>(laenge) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < laenge; ++k) {
        const auto f = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((f & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (f & 0x3F);
    }
    i += static_cast<std::size_t>(laenge);
    return c;
}

} // namespace

std::string RARodo_Form_XmlText(std::string_view text) {
    std::string r;
    r.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = naechstes_zeichen(text, i);
        switch (c) {
        case U'ä': r += "\xC3\xA4"; break;
        case U'ö': r += "\xC3\xB6"; break;
        case U'ü': r += "\xC3\xBC"; break;
        case U'Ä': r += "\xC3\x84"; break;
        case U'Ö': r += "\xC3\x96"; break;
        case U'Ü': r += "\xC3\x9C"; break;
        case U'é': r += "\xC3\xA9"; break;
        case U'è': r += "\xC3\xA8"; break;
        case U'à': r += "\xC3\xA0"; break;
        case U'<': r += "&lt;"; break;
        case U'>': r += "&gt;"; break;
        case U'&': r += "&amp;"; break;
        case U'"': r += "&quot;"; break;
        case U'\'': r += "&apos;"; break;
        default:
            // Control characters such as tab and line break become dots too, so a value stays on
            // its line.
            if (c < 32 || c > 127) r += '.';
            else r += static_cast<char>(c);
        }
    }
    return r;
}

std::string RARodo_Form_Text_vor_Strichen(std::string_view text) {
    const std::size_t p = text.find("--");
    // "Haus--Keller" gives "Haus"; with "--" at the very start the whole text counts as title and
    // the subtitle stays empty.
    if (p == std::string_view::npos || p == 0) return std::string(text);
    return std::string(text.substr(0, p));
}

std::string RARodo_Form_Text_nach_Strichen(std::string_view text) {
    const std::size_t p = text.find("--");
    if (p == std::string_view::npos || p == 0) return {};
    return std::string(text.substr(p + 2));
}

std::string RARodo_Form_Ausgangsadresse(std::int16_t code) {
    // Code 13 gives "O1-5"; code 523 is 11 past 512 and gives "D2-3".
    if (code >= 0 && code <= 511) return "O" + std::to_string(code / 8) + "-" + std::to_string(code % 8);
    if (code >= 512 && code <= 639)
        return "D" + std::to_string((code - 512) / 4) + "-" + std::to_string((code - 512) % 4);
    if (code == 640 || code == 641) return "-";
    return {};
}

std::string RARodo_Form_Einrueckung(std::int16_t ebene) {
    // A negative level is treated like level 0; the test also keeps it from turning into a huge
    // unsigned length.
    if (ebene < 0) return "  ";
    return std::string(2 * static_cast<std::size_t>(ebene) + 2, ' ');
}

} // namespace rir
