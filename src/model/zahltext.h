#pragma once
// How a project file line is read as a whole number: decimal digits with an
// optional sign and blanks around them. Anything else, and anything outside
// the element's range, is no number.
#include <charconv>
#include <limits>
#include <optional>
#include <string>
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

// Decimal text of the installation tables as a number, read as a file line
// is; nullopt for anything else.
inline std::optional<int> Zahl_aus(const std::string& s) {
    int wert = 0;
    if (!zahl_lesen(s, wert)) return std::nullopt;
    return wert;
}

// The first bus address of a device: nullopt for none and for a text that is
// no address 0..255 (a damaged project file). Every reader of the device
// table takes it from here, so no table is indexed with such a value.
inline std::optional<int> Busadresse(const std::string& s) {
    const auto a = Zahl_aus(s);
    if (!a || *a < 0 || *a > 255) return std::nullopt;
    return a;
}

// The address count of a device: nullopt for none and for a text outside 0..6.
inline std::optional<int> Adressenzahl(const std::string& s) {
    const auto n = Zahl_aus(s);
    if (!n || *n < 0 || *n > 6) return std::nullopt;
    return n;
}

} // namespace rir
