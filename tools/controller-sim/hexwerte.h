#pragma once
// Hexadecimal fields of commands and telegrams as the simulated controller
// and its bus devices read and write them (upper case, as the protocol
// has them).
#include <algorithm>
#include <cstdio>
#include <string>

namespace rir::sim {

inline bool ist_hex(const std::string& t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// The value of t, which ist_hex accepted and is not empty.
inline unsigned long hexwert(const std::string& t) { return std::stoul(t, nullptr, 16); }

// The n digits of t from von, -1 when t is shorter or they are no hex digits.
inline int hexfeld(const std::string& t, std::size_t von, std::size_t n) {
    if (n == 0 || von + n > t.size()) return -1;
    const std::string f = t.substr(von, n);
    return ist_hex(f) ? static_cast<int>(hexwert(f)) : -1;
}

// wert as `stellen` upper-case hex digits.
inline std::string hextext(unsigned wert, int stellen) {
    char b[16];
    std::snprintf(b, sizeof b, "%0*X", stellen, wert);
    return b;
}

} // namespace rir::sim
