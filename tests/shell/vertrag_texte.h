#pragma once
// The texts a box may be offered: the kind of value a box holds, as its text
// (or its neighbours', or `kSorten`) shows it, texts of that kind near a valid
// one (valid, or a sign, a digit missing or added, a space, another separator,
// a field at its limits or past them, a letter, nothing), and valid values
// that differ from what a box shows. The steps (vertrag_schritte.cpp) type
// them; the check of a refused text (vertrag_regeln.cpp) reads a time's kind.
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QString>

class QWidget;

namespace rir::vertrag {

// Texts the random steps type as they are, whatever the box holds.
inline const std::vector<std::string> kTexte = {
    "", "0", "1", "5", "-1", "7", "99999", "1.30", "05.00.00", "00.10.00", "01.59.59", "12:00", "30.3.2025",
    "30.03.2025", "31.02.2026", "abc", "x", std::string(300, 'W'), "ÄÖÜß", "1,5", " 7 ", "255", "256", "60.002",
    "6000x", "Küche Süd"};

// The kind of value a box holds, as its text shows it.
// Kinds after Anzahl only the list kSorten gives: a box of unknown kind is
// not offered them.
enum class Sorte { Text, Zahl, Dezimal, Zeit, Uhrzeit, Datum, Hex, Ip, Timerzeit, Anzahl, Wetterzeit };
Sorte sorte_von(const QString& t);

// A kind's fields: each with its range and width, between separators.
struct Feld {
    long min, max;
    int breite;   // digits shown (zero-padded), 0 as many as it takes
};
struct Form {
    std::vector<Feld> felder;
    std::vector<std::string> trenner;
    bool hex = false;
};
Form form_von(Sorte s, const QString& jetzt);
// Field i of f holding v, as the box shows it.
std::string feld_text(const Form& f, std::size_t i, long v);
// The fields between the form's separators.
std::string zusammensetzen(const Form& f, const std::vector<std::string>& felder);

// A text of the box's kind near a valid one: a valid value, or one with a
// sign, a digit missing or added, a space, another separator, a field at its
// limits or one past them, a letter among the digits, or nothing.
template <class Z> std::string nahe(Sorte s, const QString& jetzt, int maxlaenge, Z&& z, bool nur_falsch = false) {
    if (s == Sorte::Text) {
        static const int laengen[] = {1, 2, 19, 20, 21, 31, 32, 33, 64, 255, 256};
        const int n = std::min(laengen[z(static_cast<int>(std::size(laengen)))], std::max(1, maxlaenge + 1));
        static const std::vector<std::string> besondere = {"", "Küche Süd", " x ", "a;b", "\"q\"", "ÄÖÜß", "1,5", "-"};
        if (z(3) == 0) return besondere[static_cast<std::size_t>(z(static_cast<int>(besondere.size())))];
        return std::string(static_cast<std::size_t>(n), static_cast<char>('a' + z(26)));
    }
    const Form f = form_von(s, jetzt);
    std::vector<std::string> felder;
    for (std::size_t i = 0; i < f.felder.size(); ++i) {
        const Feld& d = f.felder[i];
        const long spanne = std::min<long>(d.max - d.min + 1, 1 << 20);
        felder.push_back(feld_text(f, i, d.min + z(static_cast<int>(spanne))));
    }
    const std::size_t fi = static_cast<std::size_t>(z(static_cast<int>(felder.size())));
    const Feld& d = f.felder[fi];
    std::string r = zusammensetzen(f, felder);
    const int art = nur_falsch ? 1 + z(12) : z(13);
    const std::size_t pos = static_cast<std::size_t>(z(static_cast<int>(r.size()) + 1));
    static const char* trenner[] = {".", ":", ",", "-", "/", " "};
    switch (art) {
    case 1: return "-" + r;
    case 2: return "+" + r;
    case 3: return r.size() > 1 ? r.erase(std::min(pos, r.size() - 1), 1) : std::string();
    case 4: return r.insert(pos, 1, static_cast<char>('0' + z(10)));
    case 5: return r.insert(pos, 1, ' ');
    case 6:
        if (f.trenner.empty()) return r + trenner[z(6)] + "5";
        {
            Form g = f;
            g.trenner[static_cast<std::size_t>(z(static_cast<int>(g.trenner.size())))] = trenner[z(6)];
            return zusammensetzen(g, felder);
        }
    case 7: felder[fi] = feld_text(f, fi, d.max + 1); return zusammensetzen(f, felder);
    case 8: felder[fi] = feld_text(f, fi, d.min - 1); return zusammensetzen(f, felder);
    case 9: felder[fi] = feld_text(f, fi, d.max); return zusammensetzen(f, felder);
    case 10: felder[fi] = feld_text(f, fi, d.min); return zusammensetzen(f, felder);
    case 11: return std::string();
    case 12: return r.empty() ? "x" : r.replace(std::min(pos, r.size() - 1), 1, f.hex ? "G" : "x");
    default: return r;
    }
}

// A valid value of the box's kind that differs from what it shows, the
// n-th of its kind so no two boxes get the same.
std::string gueltig_anders(Sorte s, const QString& jetzt, int maxlaenge, int n);

// The kind of value a box holds: as its text shows it, or an empty box's
// neighbours of the same name, or the list above; unknown (nothing) else.
std::optional<Sorte> sorte_der_box(QWidget* c, const std::string& fenster);

// Boxes a user types into.
std::vector<QWidget*> tippbare(QWidget* w);

// The longest text a box takes.
int maxlaenge(const QWidget* c);

} // namespace rir::vertrag
