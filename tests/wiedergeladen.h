#pragma once
// The project as its saved file reads back: what a test compares after a
// window was closed, to see that nothing the user did is lost.
#include <memory>

#include "model/projektdatei.h"

namespace rir::test {

// The project as the next opening of its saved file shows it.
inline std::unique_ptr<Projekt> gespeichert_und_geladen(const Projekt& p) {
    Zufall z{5};
    auto q = neues_projekt(z);
    Projektdatei_einlesen(*q, Projektdatei_erzeugen(p, "910"));
    return q;
}

} // namespace rir::test
