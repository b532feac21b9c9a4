#pragma once
// Message boxes as the model sees them. The model only knows this interface;
// the platform shows real boxes, tests answer from a script.
#include <string>

namespace rir {

enum class Symbol { Keins, Kritisch, Frage, Ausrufezeichen, Information };
enum class Knoepfe { OK, OKAbbrechen, AbbrechenWiederholenIgnorieren, JaNeinAbbrechen, JaNein, WiederholenAbbrechen };
enum class Knopf { OK = 1, Abbrechen = 2, Abbruch = 3, Wiederholen = 4, Ignorieren = 5, Ja = 6, Nein = 7 };

struct Meldung {
    std::string text;
    Knoepfe knoepfe = Knoepfe::OK;
    Symbol symbol = Symbol::Keins;
    std::string titel;            // empty: the program's default title
    int standardknopf = 0;        // 0-based index of the default button
};

class Melder {
public:
    virtual ~Melder() = default;
    virtual Knopf zeigen(const Meldung& m) = 0;
    virtual void piep() = 0;
};

// Convenience for the frequent "text, OK, no icon" box.
inline Knopf melden(Melder& m, std::string text, Symbol s = Symbol::Keins, std::string titel = {},
                    Knoepfe k = Knoepfe::OK) {
    return m.zeigen(Meldung{std::move(text), k, s, std::move(titel), 0});
}

} // namespace rir
