/*
 * Turns time texts into numbers, with nullopt or 0 for unreadable input.
 */
#include "clocks/zeittext.h"

#include "model/hex.h"

namespace rir {

std::optional<int> zweistellig(const std::string& text, std::size_t pos) {
    if (pos + 2 > text.size()) return std::nullopt;
    const char a = text[pos], b = text[pos + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
    // "07.30.00" at position 3 gives 30; "99" gives 99, so callers check the range.
    return (a - '0') * 10 + (b - '0');
}

int sekunden_von(const std::string& text) {
    const auto s = Zeit_nach_Sekunden(text);
    return s ? static_cast<int>(*s) : 0;
}

} // namespace rir
