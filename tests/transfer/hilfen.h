#pragma once
#include <memory>
#include <string>

#include "model/projekt.h"
#include "transfer/kodierung.h"

namespace rir::test {

// A project with the defaults of a new project.
inline std::unique_ptr<Projekt> neu() {
    Zufall z(1234);
    return neues_projekt(z);
}

// "1E 0B 0B" -> bytes; blanks are ignored.
inline Bytes bytes(const std::string& hex) {
    Bytes b;
    std::string ziffern;
    for (char c : hex)
        if (c != ' ') ziffern.push_back(c);
    for (std::size_t i = 0; i + 1 < ziffern.size(); i += 2) b.push_back(static_cast<std::uint8_t>(std::stoi(ziffern.substr(i, 2), nullptr, 16)));
    return b;
}

inline Bytes teil(const Bytes& b, std::size_t von, std::size_t n) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(von), b.begin() + static_cast<std::ptrdiff_t>(von + n));
}

} // namespace rir::test
