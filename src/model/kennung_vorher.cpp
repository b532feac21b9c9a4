#include <string>
#include <vector>

#include "model/projektdatei.h"

namespace rir {

namespace {

constexpr const char* kSchluessel = "Projekt_ID_vorher_";
constexpr std::size_t kKennungslaenge = 16;

struct Eintrag {
    std::string vorher, kennung, pfad;
};

std::string schluessel(std::size_t i) { return kSchluessel + std::to_string(i); }

bool ist_kennung(const std::string& t) {
    if (t.size() != kKennungslaenge) return false;
    for (char c : t)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// "<old identity> <identity> <path>": two fixed-width fields first, so the
// path may hold any character.
std::string als_text(const Eintrag& e) { return e.vorher + ' ' + e.kennung + ' ' + e.pfad; }

// The entries as stored, up to the first missing slot. A slot that does not
// read as an entry (edited by hand) is kept as it is, so nothing is lost, and
// never matches a project.
std::vector<std::string> alle(const Schluesselspeicher& s) {
    std::vector<std::string> texte;
    for (std::size_t i = 0;; ++i) {
        std::string t = s.lesen(schluessel(i), "");
        if (t.empty()) break;
        texte.push_back(std::move(t));
    }
    return texte;
}

bool lesen(const std::string& t, Eintrag& e) {
    constexpr std::size_t n = kKennungslaenge;
    if (t.size() < 2 * n + 3 || t[n] != ' ' || t[2 * n + 1] != ' ') return false;
    e = Eintrag{t.substr(0, n), t.substr(n + 1, n), t.substr(2 * n + 2)};
    return ist_kennung(e.vorher) && ist_kennung(e.kennung);
}

} // namespace

// The stored entries without those for which weg is true; written back
// only where something changed.
template <class Weg> void behalten(Schluesselspeicher& s, std::vector<std::string> neu_dazu, Weg weg) {
    const std::vector<std::string> alt = alle(s);
    std::vector<std::string> neu;
    for (const std::string& t : alt) {
        Eintrag e;
        if (!lesen(t, e) || !weg(e)) neu.push_back(t);
    }
    for (std::string& t : neu_dazu) neu.push_back(std::move(t));
    if (neu == alt) return;
    for (std::size_t i = 0; i < neu.size(); ++i)
        if (i >= alt.size() || alt[i] != neu[i]) s.schreiben(schluessel(i), neu[i]);
    for (std::size_t i = neu.size(); i < alt.size(); ++i) s.entfernen(schluessel(i));
}

void Kennung_vorher_merken(const Projekt& p, Schluesselspeicher& s) {
    if (!ist_kennung(p.Projekt_ID_vorher) || !ist_kennung(p.Projekt_ID)) return;
    const Eintrag neu{p.Projekt_ID_vorher, p.Projekt_ID, p.Projekt_Pfad};
    const std::vector<std::string> alt = alle(s);
    for (const std::string& t : alt) {
        Eintrag e;
        if (lesen(t, e) && e.kennung == neu.kennung && e.vorher == neu.vorher && e.pfad == neu.pfad) return;
    }
    behalten(s, {als_text(neu)}, [&](const Eintrag& e) { return e.kennung == neu.kennung; });
}

void Kennung_vorher_quittiert(const std::string& neu, const std::string& davor, const std::string& gehalten,
                              Schluesselspeicher& s) {
    behalten(s, {}, [&](const Eintrag& e) {
        const bool gehalten_dabei = !gehalten.empty() && (e.vorher == gehalten || e.kennung == gehalten);
        return e.kennung == neu || e.kennung == davor || gehalten_dabei;
    });
}

void Kennung_vorher_holen(Projekt& p, const Schluesselspeicher& s) {
    p.Projekt_ID_vorher.clear();
    for (const std::string& t : alle(s)) {
        Eintrag e;
        if (lesen(t, e) && e.kennung == p.Projekt_ID) p.Projekt_ID_vorher = e.vorher;
    }
}

} // namespace rir
