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

void Kennung_vorher_merken(const Projekt& p, Schluesselspeicher& s) {
    if (p.Projekt_Pfad.empty() || p.Projekt_Pfad == "Namenlos") return;
    const std::vector<std::string> alt = alle(s);
    std::vector<std::string> neu;
    for (const std::string& t : alt) {
        Eintrag e;
        if (!lesen(t, e) || e.pfad != p.Projekt_Pfad) neu.push_back(t);
    }
    if (ist_kennung(p.Projekt_ID_vorher)) neu.push_back(als_text({p.Projekt_ID_vorher, p.Projekt_ID, p.Projekt_Pfad}));
    if (neu == alt) return;
    for (std::size_t i = 0; i < neu.size(); ++i)
        if (i >= alt.size() || alt[i] != neu[i]) s.schreiben(schluessel(i), neu[i]);
    for (std::size_t i = neu.size(); i < alt.size(); ++i) s.entfernen(schluessel(i));
}

void Kennung_vorher_holen(Projekt& p, const Schluesselspeicher& s) {
    p.Projekt_ID_vorher.clear();
    for (const std::string& t : alle(s)) {
        Eintrag e;
        if (lesen(t, e) && e.pfad == p.Projekt_Pfad && e.kennung == p.Projekt_ID) p.Projekt_ID_vorher = e.vorher;
    }
}

} // namespace rir
