#pragma once
// A project on the heap with helpers to place combinations and devices.
#include <memory>
#include <string>

#include "model/projekt.h"
#include "model/zufall.h"

namespace rir::test {

// Combination n in use with its location, description and layout.
inline void kombi_setzen(Projekt& p, int n, const std::string& ort, const std::string& bez, int layout = 15) {
    p.Kombi_belegt[n] = 1;
    p.Kombi_Standort[n] = ort;
    p.Kombi_Bezeichnung[n] = bez;
    p.Kombi_Layout[n] = static_cast<i16>(layout);
}
// A device at (kombi, pos); returns its slot.
inline int geraet_setzen(Projekt& p, int kombi, int pos, int typ, const std::string& adresse,
                         const std::string& anzahl) {
    const int d = kombi * 16 + pos;
    p.Apparat_Typ[d] = static_cast<i16>(typ);
    p.Apparat_Adresse[d] = adresse;
    p.Apparat_Anzahl[d] = anzahl;
    return d;
}

struct Anlage {
    Zufall zufall{7};
    std::unique_ptr<Projekt> projekt = neues_projekt(zufall);
    std::unique_ptr<Arbeitsdaten> arbeit = std::make_unique<Arbeitsdaten>();
    Projekt& p = *projekt;

    // A new project flags every address for the first transfer; the tests
    // start from a project that has been sent.
    Anlage() { p.LedGeaendert.fill(0); }

    void kombi(int n, const std::string& ort, const std::string& bez, int layout = 15) {
        kombi_setzen(p, n, ort, bez, layout);
    }
    int geraet(int kombi, int pos, int typ, const std::string& adresse, const std::string& anzahl) {
        return geraet_setzen(p, kombi, pos, typ, adresse, anzahl);
    }
};

} // namespace rir::test
