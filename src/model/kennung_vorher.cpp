#include <set>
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

// ---- Records a broken transfer may have left in another state ----
//
// "Projekt_ID_offen_<n>" = "<identity> <count> <digits>": the identity the
// controller held, a count raised by every transfer that starts sending to
// it, and one bit per record it may hold in a state no file of the project
// names (input events, clock entries, timer events, the key LEDs of every bus
// address, the day switching times), four bits a hexadecimal digit.

constexpr const char* kSchluessel_offen = "Projekt_ID_offen_";
constexpr std::size_t kOffenePosten =
    static_cast<std::size_t>(kEingaenge + kSchaltzeiten + kTimerereignisse + kBusadressen + 1);

struct Offen {
    std::string kennung;
    unsigned long stand = 0;
    std::vector<bool> posten;
};

std::string schluessel_offen(std::size_t i) { return kSchluessel_offen + std::to_string(i); }

std::vector<std::string> alle_offenen(const Schluesselspeicher& s) {
    std::vector<std::string> texte;
    for (std::size_t i = 0;; ++i) {
        std::string t = s.lesen(schluessel_offen(i), "");
        if (t.empty()) break;
        texte.push_back(std::move(t));
    }
    return texte;
}

std::string offen_text(const Offen& o) {
    static const char kZiffern[] = "0123456789ABCDEF";
    std::string t = o.kennung + ' ' + std::to_string(o.stand) + ' ';
    for (std::size_t i = 0; i < kOffenePosten; i += 4) {
        int z = 0;
        for (std::size_t b = 0; b < 4 && i + b < kOffenePosten; ++b)
            if (o.posten[i + b]) z |= 1 << b;
        t += kZiffern[z];
    }
    return t;
}

bool offen_lesen(const std::string& t, Offen& o) {
    const std::size_t n = kKennungslaenge;
    const std::size_t ziffern = (kOffenePosten + 3) / 4;
    if (t.size() < n + 3 + ziffern || t[n] != ' ') return false;
    const std::size_t leer = t.find(' ', n + 1);
    if (leer == std::string::npos || leer == n + 1 || t.size() - leer - 1 != ziffern) return false;
    o.kennung = t.substr(0, n);
    if (!ist_kennung(o.kennung)) return false;
    o.stand = 0;
    for (std::size_t i = n + 1; i < leer; ++i) {
        if (t[i] < '0' || t[i] > '9' || o.stand > 100000000ul) return false;
        o.stand = o.stand * 10 + static_cast<unsigned long>(t[i] - '0');
    }
    o.posten.assign(kOffenePosten, false);
    for (std::size_t k = 0; k < ziffern; ++k) {
        const char c = t[leer + 1 + k];
        const int z = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (z < 0) return false;
        for (std::size_t b = 0; b < 4 && 4 * k + b < kOffenePosten; ++b) o.posten[4 * k + b] = (z >> b) & 1;
    }
    return true;
}

// The stored marks for which bleibt is true, then `dazu`; an unreadable slot
// is kept. Written back only where something changed.
template <class Bleibt> void offen_behalten(Schluesselspeicher& s, Bleibt bleibt, const std::string& dazu = {}) {
    const std::vector<std::string> alt = alle_offenen(s);
    std::vector<std::string> neu;
    for (const std::string& t : alt) {
        Offen o;
        if (!offen_lesen(t, o) || bleibt(o)) neu.push_back(t);
    }
    if (!dazu.empty()) neu.push_back(dazu);
    if (neu == alt) return;
    for (std::size_t i = 0; i < neu.size(); ++i)
        if (i >= alt.size() || alt[i] != neu[i]) s.schreiben(schluessel_offen(i), neu[i]);
    for (std::size_t i = neu.size(); i < alt.size(); ++i) s.entfernen(schluessel_offen(i));
}

// Bit i of a mark is this flag of the project; a record counts when the
// transfer sends it, that is when its flag is 1.
template <class F> auto mit_flagge(Projekt& p, std::size_t i, F f) {
    std::size_t k = i;
    if (k < p.Taste_geaendert.size()) return f(p.Taste_geaendert[k]);
    k -= p.Taste_geaendert.size();
    if (k < p.Uhr_geaendert.size()) return f(p.Uhr_geaendert[k]);
    k -= p.Uhr_geaendert.size();
    if (k < p.Timer_geaendert.size()) return f(p.Timer_geaendert[k]);
    k -= p.Timer_geaendert.size();
    if (k < p.LedGeaendert.size()) return f(p.LedGeaendert[k]);
    return f(p.Uhrdaten_geaendert);
}
bool markiert(Projekt& p, std::size_t i) {
    return mit_flagge(p, i, [](auto& flagge) { return flagge == 1; });
}
void markieren(Projekt& p, std::size_t i) {
    mit_flagge(p, i, [](auto& flagge) { flagge = 1; });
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

void Kennung_vorher_quittiert(const std::string& gehalten, Schluesselspeicher& s) {
    if (!ist_kennung(gehalten)) return;
    // The controller that held `gehalten` holds neither that identity nor the
    // one it held before a broken transfer gave it `gehalten`: identities are
    // drawn anew for every transfer, so no other controller holds them.
    std::set<std::string> weg{gehalten};
    for (const std::string& t : alle(s)) {
        Eintrag e;
        if (lesen(t, e) && e.kennung == gehalten) weg.insert(e.vorher);
    }
    behalten(s, {}, [&](const Eintrag& e) { return weg.count(e.vorher) > 0 || weg.count(e.kennung) > 0; });
    offen_behalten(s, [&](const Offen& o) { return weg.count(o.kennung) == 0; });
}

void Offene_Posten_vormerken(Projekt& p, const std::string& gehalten, Schluesselspeicher& s) {
    if (!ist_kennung(gehalten)) return;
    Offen alt;
    bool gefunden = false;
    for (const std::string& t : alle_offenen(s)) {
        Offen o;
        if (offen_lesen(t, o) && o.kennung == gehalten) {
            alt = o;
            gefunden = true;
        }
    }
    const std::string eigener_stand = gefunden ? gehalten + ' ' + std::to_string(alt.stand) : std::string();
    if (gefunden && p.Projekt_ID_offen_Stand != eigener_stand)
        for (std::size_t i = 0; i < kOffenePosten; ++i)
            if (alt.posten[i]) markieren(p, i);
    Offen neu{gehalten, gefunden ? alt.stand + 1 : 1, gefunden ? alt.posten : std::vector<bool>(kOffenePosten, false)};
    for (std::size_t i = 0; i < kOffenePosten; ++i)
        if (markiert(p, i)) neu.posten[i] = true;
    offen_behalten(s, [&](const Offen& o) { return o.kennung != gehalten; }, offen_text(neu));
    p.Projekt_ID_offen_Stand = gehalten + ' ' + std::to_string(neu.stand);
}

void Kennung_vorher_holen(Projekt& p, const Schluesselspeicher& s) {
    p.Projekt_ID_vorher.clear();
    for (const std::string& t : alle(s)) {
        Eintrag e;
        if (lesen(t, e) && e.kennung == p.Projekt_ID) p.Projekt_ID_vorher = e.vorher;
    }
}

} // namespace rir
