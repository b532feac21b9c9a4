#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/projekt.h"
#include "model/zufall.h"

namespace rir::test {

inline std::unique_ptr<Projekt> leeres_projekt() {
    Zufall z(7);
    return neues_projekt(z);
}

// A combination with one device of `anzahl` addresses at `position`, named
// keys k as given (empty text: no name).
inline void geraet(Projekt& p, int kombi, int position, int adresse, int anzahl,
                   const std::vector<std::string>& texte, std::int16_t typ = 1) {
    const std::size_t g = static_cast<std::size_t>(kombi * 16 + position);
    p.Apparat_Typ[g] = typ;
    p.Apparat_Adresse[g] = std::to_string(adresse);
    p.Apparat_Anzahl[g] = std::to_string(anzahl);
    for (std::size_t k = 0; k < texte.size(); ++k)
        p.Tasten_Text[static_cast<std::size_t>(kombi * 128 + position * 8) + k] = texte[k];
}

// An app record shown on both devices.
inline App_Eigenschaften& app(Projekt& p, int eingang, const char* tastenart = "0", const char* szene = "0",
                              const char* anzeige = "3") {
    App_Eigenschaften& e = p.App_Taste[static_cast<std::size_t>(eingang)];
    e.Anzeige = anzeige;
    e.Tastenart = tastenart;
    e.Als_Szene = szene;
    return e;
}

// Lines of a CR LF text (the byte-order mark stays on line 1).
inline std::vector<std::string> zeilen(const std::string& t) {
    std::vector<std::string> r;
    std::size_t a = 0;
    for (;;) {
        const std::size_t e = t.find("\r\n", a);
        if (e == std::string::npos) {
            if (a < t.size()) r.push_back(t.substr(a));
            return r;
        }
        r.push_back(t.substr(a, e - a));
        a = e + 2;
    }
}

} // namespace rir::test
