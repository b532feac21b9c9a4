#include "projektsaetze.h"

#include <array>
#include <cstring>
#include <type_traits>

namespace rir::test {

namespace {

// Whether two tables hold the same: integer tables byte for byte (much
// faster than comparing their elements one by one), the others by value.
template <class T> bool gleich(const T& a, const T& b) {
    if constexpr (std::has_unique_object_representations_v<T>) return std::memcmp(&a, &b, sizeof(T)) == 0;
    else return a == b;
}

template <class T> struct ist_feld : std::false_type {};
template <class T, std::size_t N> struct ist_feld<std::array<T, N>> : std::true_type {};

// A table indexed by its record (`einzeln`) names each record that differs;
// one whole names its family's one record.
template <class T>
void vergleichen(const char* tabelle, const char* familie, bool einzeln, const T& a, const T& b,
                 std::vector<Satzaenderung>& r) {
    if constexpr (ist_feld<T>::value) {
        if (einzeln) {
            for (std::size_t i = 0; i < a.size(); ++i)
                if (!gleich(a[i], b[i])) r.push_back({tabelle, {familie, static_cast<int>(i)}});
            return;
        }
    }
    if (!gleich(a, b)) r.push_back({tabelle, {familie, -1}});
}

// The list below names every member of the project: a member added to it
// changes its size, and then the list must name it too.
static_assert(sizeof(Projekt) == 5534216, "a table was added to the project: name it in geaenderte_saetze");

} // namespace

bool projekte_gleich(const Projekt& a, const Projekt& b) {
#define T(familie, x) if (!gleich(a.x, b.x)) return false
#define G(familie, x) T(familie, x)
#include "projektsaetze_liste.inc"
#undef T
#undef G
    for (const auto f : Projekt::kWetterTexte) if (!gleich(a.*f, b.*f)) return false;
    for (const auto f : Projekt::kWetterZahlen) if (!gleich(a.*f, b.*f)) return false;
    for (const auto f : Projekt::kKameraFelder) if (!gleich(a.*f, b.*f)) return false;
    return true;
}

std::vector<Satzaenderung> geaenderte_saetze(const Projekt& a, const Projekt& b) {
    std::vector<Satzaenderung> r;
    if (projekte_gleich(a, b)) return r;
#define T(familie, x) vergleichen(#x, familie, true, a.x, b.x, r)
#define G(familie, x) vergleichen(#x, familie, false, a.x, b.x, r)
#include "projektsaetze_liste.inc"
#undef T
#undef G
    for (const auto f : Projekt::kWetterTexte) vergleichen("Wetter", "Wetter", true, a.*f, b.*f, r);
    for (const auto f : Projekt::kWetterZahlen) vergleichen("Wetter", "Wetter", true, a.*f, b.*f, r);
    for (const auto f : Projekt::kKameraFelder) vergleichen("Kamera", "Kamera", true, a.*f, b.*f, r);
    if (r.empty()) r.push_back({"?", {"?", -1}});
    return r;
}

bool verwaltungstabelle(const std::string& tabelle) {
    static const std::set<std::string> t = {
        "Projekt_Pfad", "Projekt_Pfad_alt", "Dateityp", "Datei_Kennung", "Projekt_geaendert", "Speicherfehler",
        "Beschaedigte_Datei", "Master_Version", "Foto_Auswahl", "TasterTypWahl", "Enocean_Details", "AdrAktuell",
        "AdrNeu", "AdrAnzahl", "Akt_Position", "Projekt_ID_vorher", "Schaltzeiten_Kennung", "Schaltzeiten_Stand",
        "Projekt_ID_in_Arbeit", "Kennung_ungespeichert", "Vermerke_fluechtig"};
    return t.count(tabelle) != 0;
}

std::string satz_text(const Satz& s) { return s.nr < 0 ? s.familie : s.familie + " " + std::to_string(s.nr); }

} // namespace rir::test
