#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/hex.h"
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
// "Projekt_ID_offen_<n>" = "<identity> <count> <digits>[ <year> <fingerprint>
// <months>]": the identity the controller held, a count raised by every
// transfer that starts sending to it, and one bit per record it may hold in a
// state no file of the project names (input events, clock entries, timer
// events, the key LEDs of every bus address, the day switching times), four
// bits a hexadecimal digit; then what it holds of the day switching times
// (Tagesstand: the year in decimal, 16 and 3 hexadecimal digits), rewritten
// as their months are acknowledged. Marks without it hold nothing known of
// the days.

constexpr const char* kSchluessel_offen = "Projekt_ID_offen_";
constexpr std::size_t kOffenePosten =
    static_cast<std::size_t>(kEingaenge + kSchaltzeiten + kTimerereignisse + kBusadressen + 1);

struct Offen {
    std::string kennung;
    unsigned long stand = 0;
    std::vector<bool> posten;
    std::optional<Tagesstand> tage;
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

constexpr char kZiffern[] = "0123456789ABCDEF";

std::string hex_ziffern(std::uint64_t wert, int stellen) {
    std::string t(static_cast<std::size_t>(stellen), '0');
    for (int i = stellen - 1; i >= 0; --i, wert >>= 4) t[static_cast<std::size_t>(i)] = kZiffern[wert & 0xF];
    return t;
}

// A hexadecimal (basis 16) or decimal (basis 10) number of digits only.
bool zahl_lesen(const std::string& t, int basis, std::uint64_t& wert) {
    if (t.empty() || t.size() > 16) return false;
    wert = 0;
    for (char c : t) {
        const int z = c >= '0' && c <= '9' ? c - '0' : basis == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (z < 0) return false;
        wert = wert * static_cast<std::uint64_t>(basis) + static_cast<std::uint64_t>(z);
    }
    return true;
}

std::string offen_text(const Offen& o) {
    std::string t = o.kennung + ' ' + std::to_string(o.stand) + ' ';
    for (std::size_t i = 0; i < kOffenePosten; i += 4) {
        int z = 0;
        for (std::size_t b = 0; b < 4 && i + b < kOffenePosten; ++b)
            if (o.posten[i + b]) z |= 1 << b;
        t += kZiffern[z];
    }
    if (o.tage)
        t += ' ' + std::to_string(o.tage->jahr) + ' ' + hex_ziffern(o.tage->grundlage, 16) + ' ' +
             hex_ziffern(o.tage->monate, 3);
    return t;
}

bool offen_lesen(const std::string& t, Offen& o) {
    std::vector<std::string> teile;
    for (std::size_t a = 0;;) {
        const std::size_t e = t.find(' ', a);
        teile.push_back(t.substr(a, e == std::string::npos ? std::string::npos : e - a));
        if (e == std::string::npos) break;
        a = e + 1;
    }
    if (teile.size() != 3 && teile.size() != 6) return false;
    o.kennung = teile[0];
    if (!ist_kennung(o.kennung)) return false;
    std::uint64_t stand = 0;
    if (teile[1].size() > 9 || !zahl_lesen(teile[1], 10, stand)) return false;
    o.stand = static_cast<unsigned long>(stand);
    const std::string& ziffern = teile[2];
    if (ziffern.size() != (kOffenePosten + 3) / 4) return false;
    o.posten.assign(kOffenePosten, false);
    for (std::size_t k = 0; k < ziffern.size(); ++k) {
        std::uint64_t z = 0;
        if (!zahl_lesen(ziffern.substr(k, 1), 16, z)) return false;
        for (std::size_t b = 0; b < 4 && 4 * k + b < kOffenePosten; ++b) o.posten[4 * k + b] = (z >> b) & 1;
    }
    o.tage.reset();
    if (teile.size() == 6) {
        Tagesstand tage;
        std::uint64_t jahr = 0, monate = 0;
        if (teile[3].size() > 4 || !zahl_lesen(teile[3], 10, jahr) || teile[4].size() != 16 ||
            !zahl_lesen(teile[4], 16, tage.grundlage) || teile[5].size() != 3 || !zahl_lesen(teile[5], 16, monate) ||
            monate > kAlle_Monate)
            return false;
        tage.jahr = static_cast<int>(jahr);
        tage.monate = static_cast<std::uint16_t>(monate);
        o.tage = tage;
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
template <class P, class F> auto mit_flagge(P& p, std::size_t i, F f) {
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
bool markiert(const Projekt& p, std::size_t i) {
    return mit_flagge(p, i, [](auto& flagge) { return flagge == 1; });
}
void markieren(Projekt& p, std::size_t i) {
    mit_flagge(p, i, [](auto& flagge) { flagge = 1; });
}

} // namespace

// The stored entries without those for which weg is true, then neu_dazu;
// written back only where something changed.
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

namespace {

// The four groups of an identity, or false.
bool gruppen(const std::string& kennung, std::int32_t (&g)[4]) {
    if (!ist_kennung(kennung)) return false;
    for (std::size_t k = 0; k < 4; ++k) g[k] = Hex_nach_Zahl(kennung.substr(4 * k, 4));
    return true;
}

constexpr std::int32_t kInArbeit = 0x2AAA;

std::string mit_gruppe4(const std::string& kennung, std::int32_t g4) {
    return kennung.substr(0, 12) + *hex_fest(g4, 4);
}

bool offen_finden(const Schluesselspeicher& s, const std::string& kennung, Offen& gefunden) {
    for (const std::string& t : alle_offenen(s)) {
        Offen o;
        if (offen_lesen(t, o) && o.kennung == kennung) {
            gefunden = std::move(o);
            return true;
        }
    }
    return false;
}

// The marks that say what the controller holding `gelesen` may hold: those of
// gelesen, or, for a final identity whose acknowledgement was lost, those of
// its in-progress form, which that transfer wrote first.
bool marken_des_geraets(const Schluesselspeicher& s, const std::string& gelesen, Offen& gefunden) {
    if (!ist_kennung(gelesen)) return false;
    if (offen_finden(s, gelesen, gefunden)) return true;
    return Kennung_aus_Arbeit(gelesen).empty() && offen_finden(s, Kennung_in_Arbeit(gelesen), gefunden);
}

// The identity and its other form (in-progress or final), where it has one.
std::vector<std::string> beide_formen(const std::string& k) {
    std::vector<std::string> f{k};
    const std::string fertig = Kennung_aus_Arbeit(k);
    if (!fertig.empty()) f.push_back(fertig);
    else if (const std::string a = Kennung_in_Arbeit(k); !a.empty()) f.push_back(a);
    return f;
}

} // namespace

std::int32_t Kennung_Pruefteil(std::int32_t a, std::int32_t b, std::int32_t jahr) {
    return 0x8000 | ((a + b + jahr) & 0x7FFF);
}

std::string Kennung_in_Arbeit(const std::string& kennung) {
    std::int32_t g[4];
    if (!gruppen(kennung, g)) return {};
    return mit_gruppe4(kennung, Kennung_Pruefteil(g[0], g[1], g[2]) ^ kInArbeit);
}

std::string Kennung_aus_Arbeit(const std::string& gelesen) {
    std::int32_t g[4];
    if (!gruppen(gelesen, g) || g[3] != (Kennung_Pruefteil(g[0], g[1], g[2]) ^ kInArbeit)) return {};
    return mit_gruppe4(gelesen, Kennung_Pruefteil(g[0], g[1], g[2]));
}

void Kennung_vorher_eintragen(const std::string& vorher, const std::string& kennung, const std::string& pfad,
                              Schluesselspeicher& s) {
    if (!ist_kennung(vorher) || !ist_kennung(kennung)) return;
    const Eintrag neu{vorher, kennung, pfad};
    for (const std::string& t : alle(s)) {
        Eintrag e;
        if (lesen(t, e) && e.kennung == neu.kennung && e.vorher == neu.vorher && e.pfad == neu.pfad) return;
    }
    behalten(s, {als_text(neu)}, [&](const Eintrag& e) { return e.kennung == neu.kennung; });
}

void Kennung_vorher_merken(const Projekt& p, Schluesselspeicher& s) {
    Kennung_vorher_eintragen(p.Projekt_ID_vorher, p.Projekt_ID, p.Projekt_Pfad, s);
}

void Kennung_vorher_holen(Projekt& p, const Schluesselspeicher& s) {
    p.Projekt_ID_vorher.clear();
    for (const std::string& t : alle(s)) {
        Eintrag e;
        if (lesen(t, e) && e.kennung == p.Projekt_ID) p.Projekt_ID_vorher = e.vorher;
    }
}

void Offene_Posten_vormerken(const Projekt& p, const std::string& gelesen, const std::string& in_arbeit,
                             const Tagesstand& tage, Schluesselspeicher& s) {
    if (!ist_kennung(in_arbeit)) return;
    Offen alt;
    const bool gefunden = marken_des_geraets(s, gelesen, alt);
    Offen neu{in_arbeit, gefunden ? alt.stand + 1 : 1,
              gefunden ? alt.posten : std::vector<bool>(kOffenePosten, false), tage};
    for (std::size_t i = 0; i < kOffenePosten; ++i)
        if (markiert(p, i)) neu.posten[i] = true;
    offen_behalten(s, [&](const Offen& o) { return o.kennung != in_arbeit; }, offen_text(neu));
}

void Offene_Posten_anwenden(Projekt& p, const std::string& gelesen, const Schluesselspeicher& s) {
    Offen o;
    if (!marken_des_geraets(s, gelesen, o)) return;
    for (std::size_t i = 0; i < kOffenePosten; ++i)
        if (o.posten[i]) markieren(p, i);
}

void Tage_vermerken(const std::string& in_arbeit, const Tagesstand& tage, Schluesselspeicher& s) {
    const std::vector<std::string> texte = alle_offenen(s);
    for (std::size_t i = 0; i < texte.size(); ++i) {
        Offen o;
        if (!offen_lesen(texte[i], o) || o.kennung != in_arbeit) continue;
        o.tage = tage;
        if (const std::string t = offen_text(o); t != texte[i]) s.schreiben(schluessel_offen(i), t);
        return;
    }
}

std::optional<Tagesstand> Tage_vermerkt(const Schluesselspeicher& s, const std::string& gelesen) {
    Offen o;
    if (!marken_des_geraets(s, gelesen, o)) return std::nullopt;
    return o.tage;
}

void Uebertragung_vergessen(const std::string& kennung, Schluesselspeicher& s) {
    if (!ist_kennung(kennung)) return;
    const std::string in_arbeit = Kennung_in_Arbeit(kennung);
    behalten(s, {}, [&](const Eintrag& e) { return e.kennung == kennung; });
    offen_behalten(s, [&](const Offen& o) { return o.kennung != in_arbeit; });
}

Kennungsabgleich Kennung_abgleichen(const Projekt& p, const std::string& gelesen, const Schluesselspeicher* s) {
    Kennungsabgleich b;
    b.in_arbeit = !Kennung_aus_Arbeit(gelesen).empty();
    Offen o;
    const bool vermerkt = s && ist_kennung(gelesen) && offen_finden(*s, gelesen, o);
    if (gelesen == p.Projekt_ID || (!p.Projekt_ID_vorher.empty() && gelesen == p.Projekt_ID_vorher)) {
        // The controller holds p's state, or the one before p's transfer,
        // where that transfer left nothing; marks of an older break that
        // the controller still holds go again.
        b.angenommen = !b.in_arbeit || vermerkt || gelesen == p.Projekt_ID_in_Arbeit;
        b.vermerke_senden = vermerkt && gelesen != p.Projekt_ID_in_Arbeit;
        return b;
    }
    // p's own transfer broke: p's flags say what the controller lacks.
    if (b.in_arbeit && gelesen == Kennung_in_Arbeit(p.Projekt_ID)) {
        b.angenommen = vermerkt || gelesen == p.Projekt_ID_in_Arbeit;
        return b;
    }
    // A final identity whose acknowledgement was lost: what that transfer
    // was to send is marked under its in-progress form, which it wrote first.
    b.unbestaetigt = !b.in_arbeit && s && marken_des_geraets(*s, gelesen, o);
    if (!vermerkt && !b.unbestaetigt) return b;
    // A transfer of p, or of a state that came from p by transfers that
    // broke, left gelesen: p is taken with everything they were to send.
    std::set<std::string> erreicht{p.Projekt_ID, Kennung_in_Arbeit(p.Projekt_ID)};
    if (!p.Projekt_ID_vorher.empty()) erreicht.insert(p.Projekt_ID_vorher);
    const std::vector<std::string> texte = alle(*s);
    for (bool weiter = true; weiter;) {
        weiter = false;
        for (const std::string& t : texte) {
            Eintrag e;
            if (!lesen(t, e) || !erreicht.count(e.vorher) || erreicht.count(e.kennung)) continue;
            erreicht.insert(e.kennung);
            erreicht.insert(Kennung_in_Arbeit(e.kennung));
            weiter = true;
        }
    }
    b.angenommen = b.vermerke_senden = erreicht.count(gelesen) > 0;
    return b;
}

void Kennung_vorher_quittiert(const std::string& gehalten, Schluesselspeicher& s) {
    if (!ist_kennung(gehalten)) return;
    // Identities are drawn anew for every transfer, so no other controller
    // holds any identity of this one's transfers: the one it held, those its
    // entries say it held before, those that transfers from them were to
    // give it, and the other form of each.
    std::set<std::string> weg;
    for (const std::string& f : beide_formen(gehalten)) weg.insert(f);
    std::vector<Eintrag> eintraege;
    for (const std::string& t : alle(s)) {
        Eintrag e;
        if (lesen(t, e)) eintraege.push_back(e);
    }
    for (bool weiter = true; weiter;) {
        weiter = false;
        for (const Eintrag& e : eintraege) {
            if (!weg.count(e.vorher) && !weg.count(e.kennung) && !weg.count(Kennung_in_Arbeit(e.kennung))) continue;
            for (const std::string& k : {e.vorher, e.kennung})
                for (const std::string& f : beide_formen(k)) weiter = weg.insert(f).second || weiter;
        }
    }
    behalten(s, {}, [&](const Eintrag& e) { return weg.count(e.vorher) > 0 || weg.count(e.kennung) > 0; });
    offen_behalten(s, [&](const Offen& o) { return weg.count(o.kennung) == 0; });
}

void Kennung_in_Arbeit_quittiert(const std::string& gelesen, const std::string& in_arbeit, Schluesselspeicher& s) {
    if (!ist_kennung(gelesen)) return;
    // The controller held gelesen and holds in_arbeit now: neither gelesen
    // nor an in-progress identity that an earlier transfer from gelesen did
    // not get acknowledged can match it again.
    const std::vector<std::string> formen = beide_formen(gelesen);
    std::set<std::string> weg(formen.begin(), formen.end());
    for (const std::string& t : alle(s)) {
        Eintrag e;
        if (lesen(t, e) && std::find(formen.begin(), formen.end(), e.vorher) != formen.end())
            weg.insert(Kennung_in_Arbeit(e.kennung));
    }
    weg.erase(in_arbeit);
    offen_behalten(s, [&](const Offen& o) { return weg.count(o.kennung) == 0; });
}

} // namespace rir
