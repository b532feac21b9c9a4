#pragma once
// How a project file line is read as a whole number: decimal digits with an
// optional sign and blanks around them. Anything else, and anything outside
// the element's range, is no number.
#include <charconv>
#include <limits>
#include <string_view>

namespace rir {

template <class T> bool zahl_lesen(std::string_view z, T& v) {
    while (!z.empty() && z.front() == ' ') z.remove_prefix(1);
    while (!z.empty() && z.back() == ' ') z.remove_suffix(1);
    if (!z.empty() && z.front() == '+') {
        z.remove_prefix(1);
        if (!z.empty() && z.front() == '-') return false;
    }
    if (z.empty()) return false;
    long long x = 0;
    const auto [p, ec] = std::from_chars(z.data(), z.data() + z.size(), x);
    if (ec != std::errc{} || p != z.data() + z.size()) return false;
    if (x < static_cast<long long>(std::numeric_limits<T>::min()) ||
        x > static_cast<long long>(std::numeric_limits<T>::max()))
        return false;
    v = static_cast<T>(x);
    return true;
}

} // namespace rir
