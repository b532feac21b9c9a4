#include "tree/installation.h"

#include <algorithm>
#include <cstdio>

#include "devices/geraetetypen.h"
#include "devices/tastenlogik.h"
#include "model/eingangstabellen.h"
#include "model/projektdatei.h"

namespace rir {

namespace {
bool slot_ok(int d) { return d >= 0 && d < kApparate; }
// The addresses of its run a device leaves to other devices (a thermostat's
// free ones, Typ_nutzt_Adresse).
bool gibt_frei(int typ, int a, int x) { return !Typ_nutzt_Adresse(typ, x - a); }
bool taste_ok(int t) { return t >= 0 && t < kTasten; }

// Which device other than slot `ohne` holds each bus address (-1: none), as
// the address window marks them occupied.
std::vector<int> andere_belegung(const Projekt& p, int ohne) {
    std::vector<int> besitzer(kBusadressen, -1);
    for (int i = 0; i < kApparate; ++i)
        if (i != ohne)
            for (const int x : Apparat_Belegung(p, i)) besitzer[x] = i;
    return besitzer;
}
} // namespace

// ---- Tree ----

bool Kombi_frei(const Projekt& p, int n) {
    if (n < 0 || n >= kKombis) return false;
    // A number that only lost its mark (a hand-edited file) still holds a
    // combination: "Neu" there would empty it.
    if (p.Kombi_belegt[n] != 0 || !p.Kombi_Standort[n].empty()) return false;
    for (int pos = 0; pos < 16; ++pos) {
        const int d = n * 16 + pos;
        if (p.Apparat_Typ[d] != kApparatLeer || !p.Apparat_Adresse[d].empty()) return false;
    }
    return true;
}

std::optional<int> Naechste_freie_Kombi(const Projekt& p) {
    for (int n = 0; n < kKombis; ++n)
        if (Kombi_frei(p, n)) return n;
    return std::nullopt;
}

std::vector<Baumort> Baum_Daten(const Projekt& p) {
    std::vector<Baumort> orte;
    orte.push_back({p.Kombi_Standort[0], {}});
    for (int n = 1; n < kKombis; ++n) {
        if (p.Kombi_Standort[n].empty()) continue;
        bool neu = true;
        for (int m = 0; m < n; ++m)
            if (p.Kombi_Standort[m] == p.Kombi_Standort[n]) neu = false;
        if (neu) orte.push_back({p.Kombi_Standort[n], {}});
    }
    for (int n = 0; n < kKombis; ++n) {
        if (p.Kombi_Standort[n].empty()) continue;
        for (auto& o : orte)
            if (o.text == p.Kombi_Standort[n]) {
                o.kombis.push_back({std::to_string(n) + kKombiMarke, p.Kombi_Bezeichnung[n], n});
                break;
            }
    }
    return orte;
}

std::optional<int> Kombi_aus_Schluessel(const std::string& s) {
    if (s.find(kKombiMarke) == std::string::npos || s.size() < 10) return std::nullopt;
    const auto n = Zahl_aus(s.substr(0, s.size() - 10));
    if (!n || *n < 0 || *n >= kKombis) return std::nullopt;
    return n;
}

// ---- Combination dialog ----

std::optional<int> Layout_verdeckt_Apparat(const Projekt& p, int kombi, int layout) {
    if (layout == 15) return std::nullopt;
    const int wie = layout == 16 ? 0 : layout;
    for (int pos = 0; pos < 16; ++pos) {
        if (Layout_zeigt(wie, pos)) continue;
        if (p.Apparat_Typ[kombi * 16 + pos] != kApparatLeer) return pos;
    }
    return std::nullopt;
}

void Apparat_Felder_leeren(Projekt& p, int d) {
    if (!slot_ok(d)) return;
    p.Apparat_Adresse[d].clear();
    p.Apparat_Anzahl[d].clear();
    Enocean_Felder_leeren(p, d);
}

void Enocean_Felder_leeren(Projekt& p, int d) {
    if (!slot_ok(d)) return;
    p.Enocean_ID[d].clear();
    p.Enocean_Schluessel[d].clear();
    p.Enocean_Ort[d].clear();
    p.Enocean_Empfaenger[d] = 255;
    p.Enocean_Typ[d] = 0;
    p.Enocean_Lux[d] = 0;
    p.Enocean_Option3[d] = 0;
    p.Enocean_Option4[d] = 0;
}

void Kombi_leeren(Projekt& p, int n) {
    p.Kombi_belegt[n] = 0;
    p.Kombi_Standort[n].clear();
    p.Kombi_Bezeichnung[n].clear();
    p.Kombi_Layout[n] = 0;
    for (int pos = 0; pos < 16; ++pos) {
        const int d = n * 16 + pos;
        p.Apparat_Typ[d] = kApparatLeer;
        Apparat_Felder_leeren(p, d);
    }
    for (int k = 0; k < 128; ++k) {
        p.Tasten_Text[n * 128 + k].clear();
        p.Tasten_LED[n * 128 + k] = kLedKeine;
    }
}

void Kombi_verschieben(Projekt& p, int g, int l) {
    if (g < 0 || l < 0 || g >= kKombis || l >= kKombis) return;
    if (g != l) {
        p.Kombi_belegt[g] = p.Kombi_belegt[l];
        p.Kombi_Standort[g] = p.Kombi_Standort[l];
        p.Kombi_Bezeichnung[g] = p.Kombi_Bezeichnung[l];
        p.Kombi_Layout[g] = p.Kombi_Layout[l];
        for (int pos = 0; pos < 16; ++pos) {
            const int z = g * 16 + pos, q = l * 16 + pos;
            p.Apparat_Typ[z] = p.Apparat_Typ[q];
            p.Apparat_Adresse[z] = p.Apparat_Adresse[q];
            p.Apparat_Anzahl[z] = p.Apparat_Anzahl[q];
            p.Enocean_ID[z] = p.Enocean_ID[q];
            p.Enocean_Schluessel[z] = p.Enocean_Schluessel[q];
            p.Enocean_Ort[z] = p.Enocean_Ort[q];
            p.Enocean_Empfaenger[z] = p.Enocean_Empfaenger[q];
            p.Enocean_Typ[z] = p.Enocean_Typ[q];
            p.Enocean_Lux[z] = p.Enocean_Lux[q];
            p.Enocean_Option3[z] = p.Enocean_Option3[q];
            p.Enocean_Option4[z] = p.Enocean_Option4[q];
        }
        for (int k = 0; k < 128; ++k) {
            p.Tasten_Text[g * 128 + k] = p.Tasten_Text[l * 128 + k];
            p.Tasten_LED[g * 128 + k] = p.Tasten_LED[l * 128 + k];
        }
    }
    Kombi_leeren(p, l);
}

void Kombi_loeschen(Projekt& p, int g) {
    if (g < 0 || g >= kKombis) return;
    int hoechste = -1;
    for (int n = kKombis - 1; n > g && hoechste < 0; --n)
        if (!p.Kombi_Standort[n].empty()) hoechste = n;
    if (hoechste > g)
        Kombi_verschieben(p, g, hoechste);
    else
        Kombi_leeren(p, g);
}

// ---- Device type choice ----

std::string Wettersensor_pruefen(const Projekt& p, int ersetzt) {
    for (int d = 0; d < kApparate; ++d)
        if (d != ersetzt && p.Apparat_Typ[static_cast<std::size_t>(d)] == 75)
            return "Es ist bereits ein Wettersensor definiert. Pro VEVavezov kann nur EIN Wettersensor definiert werden.";
    return {};
}

std::string Typwahl_pruefen(const Projekt& p, int kombi, int d, int code) {
    if (!Passt_in_Layout(code, p.Kombi_Layout[kombi]))
        return "Bitte wählen Sie für diesen Apparat die Kombination 'Diverse'";
    if (code == 75)
        if (std::string nein = Wettersensor_pruefen(p); !nein.empty()) return nein;
    if (!p.Apparat_Adresse[d].empty()) {
        // An addressed device whose count is damaged counts as none that fits.
        const auto n = Apparat_Adressenzahl(p, d);
        if (!n || *n != Typwahl_Adressen(code))
            return "Bitte löschen Sie zuerst den alten Apparat, da der neue nicht gleich viele Adressen belegt.";
        if (Ohne_Adresse(code))
            return "Bitte löschen Sie zuerst den alten Apparat, da der neue keine Adressen belegt.";
        // The same count is not the same run: a thermostat leaves other
        // addresses free than another type does, and one another device
        // uses there stays that device's.
        const auto a = Busadresse(p.Apparat_Adresse[d]);
        const auto besitzer = andere_belegung(p, d);
        for (const int x : Genutzte_Adressen(code, a.value_or(kBusadressen), *n))
            if (besitzer[x] >= 0)
                return "Der neue Apparat würde die Adresse " + std::to_string(x) + " nutzen, die der Apparat " +
                       Apparat_benennen(p, besitzer[x]) +
                       " belegt. Bitte ändern Sie zuerst die Adresse eines der beiden Apparate.";
        if (a)
            if (auto nein = Thermostat_pruefen(p, d, code, *a)) return *nein;
    }
    return {};
}

std::string Umtypen_Frage(const Projekt& p, int d, int code) {
    if (!slot_ok(d)) return {};
    const std::string verlust = Umtypen_Verlust(p, d / 16, d % 16, code);
    if (verlust.empty()) return {};
    const auto frei = Umtypen_freigeben(p, d / 16, d % 16, code).adressen;
    // A type that leaves no address may still lose the transmitter.
    if (frei.empty())
        return "Der Apparat " + Apparat_benennen(p, d) + " erhält den Typ " + std::to_string(code) + "." + verlust +
               " Wollen Sie das?";
    std::string adressen;
    for (std::size_t i = 0; i < frei.size(); ++i)
        adressen += (i == 0 ? "" : i + 1 == frei.size() ? " und " : ", ") + std::to_string(frei[i]);
    return "Als Typ " + std::to_string(code) + " nutzt der Apparat " + Apparat_benennen(p, d) +
           (frei.size() == 1 ? " die Adresse " + adressen + " nicht mehr, sie bleibt"
                             : " die Adressen " + adressen + " nicht mehr, sie bleiben") +
           " für andere Apparate frei." + verlust + " Wollen Sie das?";
}

bool Typ_setzen(Projekt& p, int kombi, int pos, int code) {
    if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return false;
    if (!Platz_pruefen(p, kombi, pos, code).empty()) return false;
    const int d = kombi * 16 + pos;
    const int vorher = Eigene_Tastenslots(p, kombi, pos);
    // The inputs of an address the old type used and the new one leaves to
    // other devices are no longer the device's: they leave with the old type,
    // with the texts and links of their keys.
    Eingaenge_umtypen(p, kombi, pos, code);
    p.Apparat_Typ[d] = static_cast<i16>(code);
    // An empty position holds no count, as in a new project and after a
    // delete: "Leer" chosen on an empty position changes nothing, and a
    // device made empty leaves no record of a device behind.
    if (code == kApparatLeer)
        p.Apparat_Anzahl[d].clear();
    else if (const Geraetetyp* g = Geraetetyp_von(code))
        p.Apparat_Anzahl[d] = std::to_string(g->adressen);
    // The EnOcean kind follows the type when it is chosen, not when the
    // device is shown.
    Enocean_Art_setzen(p, d);
    // Slots 0..7 are the position's own and stay; those beyond were borrowed.
    const int jetzt = Eigene_Tastenslots(p, kombi, pos);
    bool frei = false;
    for (int j = std::max(8, jetzt); j < vorher; ++j) {
        const int t = kombi * 128 + pos * 8 + j;
        if (!taste_ok(t)) break;
        p.Tasten_Text[t].clear();
        p.Tasten_LED[t] = kLedKeine;
        frei = true;
    }
    if (frei) LED_Adressen_markieren(p, d);
    return true;
}

// ---- Placing a device ----

std::optional<Tastenwechsel> Tasten_wechseln(const Projekt& p, int kombi, int pos, int typ) {
    if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return std::nullopt;
    const bool dann = typ >= 1 && typ <= kApparattypen && typ != kApparatLeer;
    // Another type at a position that holds a device, or none where none is,
    // leaves every other device's slots where they are.
    if (dann == Position_besetzt(p, kombi * 16 + pos)) return std::nullopt;
    // Only the nearest device before pos can own slots at pos: the slots of
    // any earlier one end at that device.
    int q = pos - 1;
    while (q >= 0 && !Position_besetzt(p, kombi * 16 + q)) --q;
    if (q < 0) return std::nullopt;
    const int vor = Eigene_Tastenslots(p, kombi, q);
    const int nach = Eigene_Tastenslots_wenn(p, kombi, q, pos, dann);
    if (nach < vor) return Tastenwechsel{q, nach, vor - 1, true};
    // Slots it would gain change owner only when they hold a text or a link.
    for (int j = vor; j < nach; ++j) {
        const int t = kombi * 128 + q * 8 + j;
        if (taste_ok(t) && (!p.Tasten_Text[t].empty() || p.Tasten_LED[t] != kLedKeine))
            return Tastenwechsel{q, vor, nach - 1, false};
    }
    return std::nullopt;
}

std::string Apparat_benennen(const Projekt& p, int d) {
    if (!slot_ok(d)) return {};
    const int typ = p.Apparat_Typ[d];
    const Geraetetyp* g = Geraetetyp_von(typ);
    const auto a = Busadresse(p.Apparat_Adresse[d]);
    return "Typ " + std::to_string(typ) + " (" + (g ? std::string(g->titel) + ", " : std::string()) +
           (a ? "Adresse " + std::to_string(*a) : std::string("ohne Adresse")) + ")";
}

namespace {
// "die Taste 9" or "die Tasten 9 bis 24", counted from 1 as the panels show them.
std::string tasten_nennen(const Tastenwechsel& w) {
    return w.erste == w.letzte ? "die Taste " + std::to_string(w.erste + 1)
                               : "die Tasten " + std::to_string(w.erste + 1) + " bis " + std::to_string(w.letzte + 1);
}
} // namespace

std::string Tastenwechsel_meldung(const Projekt& p, int kombi, int pos, int typ) {
    const auto w = Tasten_wechseln(p, kombi, pos, typ);
    if (!w) return {};
    const std::string apparat = "des Apparats " + Apparat_benennen(p, kombi * 16 + w->position);
    if (w->verliert)
        return "An dieser Position " + std::string(w->erste == w->letzte ? "liegt " : "liegen ") + tasten_nennen(*w) +
               " " + apparat +
               " mit Text und LED-Verknüpfung. Ein Apparat hier würde sie ihm wegnehmen. Bitte wählen Sie eine "
               "andere Position.";
    return "Ohne Apparat an dieser Position erhielte" + std::string(w->erste == w->letzte ? " " : "n ") +
           tasten_nennen(*w) + " " + apparat +
           " die Tastentexte und LED-Verknüpfungen, die hier gespeichert sind. Bitte löschen Sie den Apparat "
           "mit 'Löschen', dann werden sie mit ihm gelöscht.";
}

std::string Platz_pruefen(const Projekt& p, int kombi, int pos, int typ) {
    if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return {};
    const int d = kombi * 16 + pos;
    if (typ != kApparatLeer) {
        if (pos > 0 && Braucht_Folgeposition(p.Apparat_Typ[d - 1]))
            return "Diese Position gehört zum Thermostat links davon, es braucht sie für seine LED-Verknüpfungen. "
                   "Bitte wählen Sie eine andere Position.";
        if (Braucht_Folgeposition(typ)) {
            if (pos == 15)
                return "Dieser Apparat braucht auch die folgende Position für seine LED-Verknüpfungen, an der "
                       "letzten Position der Kombination gibt es keine. Bitte wählen Sie eine andere Position.";
            if (p.Apparat_Typ[d + 1] != kApparatLeer)
                return "Dieser Apparat braucht auch die folgende Position für seine LED-Verknüpfungen. Bitte "
                       "löschen Sie zuerst den Apparat dort oder wählen Sie eine andere Position.";
        }
    }
    return Tastenwechsel_meldung(p, kombi, pos, typ);
}

std::string Layout_pruefen(const Projekt& p, int kombi, int layout) {
    if (kombi < 0 || kombi >= kKombis) return {};
    if (Layout_verdeckt_Apparat(p, kombi, layout))
        return "Bitte zuerst Apparate löschen. Die gewünschte Kombination ist kleiner als die bestehende.";
    // A layout kept as it is places nothing (an older project may hold such
    // a device outside 'Diverse'; its texts stay editable).
    if (layout == p.Kombi_Layout[kombi]) return {};
    for (int pos = 0; pos < 16; ++pos) {
        const int d = kombi * 16 + pos;
        if (Passt_in_Layout(p.Apparat_Typ[d], layout)) continue;
        std::string s = "Der Apparat " + Apparat_benennen(p, d) + " passt nur in eine Kombination 'Diverse'.";
        // The first position the layout would show among its key slots: a
        // device placed there would take its keys from there on.
        for (int r = pos + 1; r < 16; ++r) {
            if (!Layout_zeigt(layout, r)) continue;
            if (const auto w = Tasten_wechseln(p, kombi, r, 1); w && w->position == pos) {
                s += " In der gewünschten Kombination lägen " + tasten_nennen(*w) +
                     " auf Positionen, die einen weiteren Apparat aufnehmen könnten.";
                break;
            }
        }
        return s + " Bitte wählen Sie für diesen Apparat die Kombination 'Diverse'.";
    }
    return {};
}

std::vector<int> Apparat_Adressen(const Projekt& p, int d) {
    std::vector<int> v;
    if (!slot_ok(d)) return v;
    const auto besitzer = andere_belegung(p, d);
    for (const int x : Apparat_Belegung(p, d))
        if (besitzer[x] < 0) v.push_back(x);
    return v;
}

std::string Adresswechsel_pruefen(const Projekt& p, int d, int neu) {
    if (!slot_ok(d)) return {};
    const int typ = p.Apparat_Typ[d];
    if (auto nein = Thermostat_pruefen(p, d, typ, neu)) return *nein;
    if (const auto alt = Busadresse(p.Apparat_Adresse[d]))
        if (const auto v = Kameraverweise_vor_Eingang0(p, typ, *alt, neu); !v.empty())
            return Kameraverweise_ohne_Eingang0(v, "Die Taste 1 dieses Apparats") +
                   " Bitte wählen Sie eine andere Adresse.";
    return {};
}

// ---- Address window ----

std::vector<Adresszelle> Adresszellen(const Projekt& p, const std::string& aktuell, const std::string& anzahl,
                                      int ohne) {
    std::vector<Adresszelle> z(kBusadressen);
    for (int a = 0; a < kBusadressen; ++a) z[a].text = std::to_string(a);
    for (int n = 0; n < kKombis; ++n)
        for (int pos = 0; pos < 16; ++pos) {
            const int d = n * 16 + pos;
            if (d == ohne) continue;
            const auto a = Busadresse(p.Apparat_Adresse[d]);
            if (!a) continue;
            // A count its type cannot have holds its type's run all the same.
            const int c = Apparat_Laufanzahl(p, d);
            const int typ = p.Apparat_Typ[d];
            // The thermostats leave some of their run to other devices; such
            // a cell carries the thermostat's caption only while no device
            // occupies it, and it is never freed for one that does.
            const std::string text = p.Kombi_Standort[n] + " - " + p.Kombi_Bezeichnung[n];
            for (int x = *a; x < *a + c && x < kBusadressen; ++x) {
                if (gibt_frei(typ, *a, x)) {
                    if (z[x].besetzt) continue;
                } else {
                    z[x].besetzt = true;
                    z[x].belegt_farbe = true;
                }
                z[x].text = std::to_string(x) + "   " + text;
                z[x].tipp = z[x].text;
            }
            int schmal = -1;
            if (typ == 39) schmal = *a;
            if (typ == 40 || typ == 78) schmal = *a + 2;
            if (schmal >= 0 && schmal < kBusadressen) z[schmal].schmal = true;
        }
    if (const auto a = Busadresse(aktuell)) {
        const int c = Adressenzahl(anzahl).value_or(0);
        for (int x = *a; x < *a + c && x < kBusadressen; ++x) z[x].gelb = true;
    }
    return z;
}

std::string Adresse_pruefen(const std::vector<Adresszelle>& zellen, int x, int anzahl) {
    if (x < 0 || x >= kBusadressen) return "Überschreitet Adressbereich, Vorgang wird nicht ausgeführt";
    for (int k = 1; k <= anzahl; ++k)
        if (x + k - 1 >= kBusadressen) return "Überschreitet Adressbereich, Vorgang wird nicht ausgeführt";
    for (int k = 1; k <= anzahl; ++k)
        if (zellen[x + k - 1].besetzt) return "Überschneidet besetzte Adressen, Vorgang wird nicht ausgeführt";
    return {};
}

std::optional<Frage> Adresse_Frage(const std::vector<Adresszelle>& zellen, const std::string& aktuell,
                                   const std::string& anzahl, int x) {
    if (aktuell.empty() || x < 0 || x >= kBusadressen || zellen[x].besetzt) return std::nullopt;
    if (anzahl == "1")
        return Frage{"Adresse " + aktuell + " wirklich auf " + std::to_string(x) + " ändern?",
                     "Adresse ändern für bestehende oder eingefügte Baugruppe"};
    return Frage{"Adressengruppe ab " + aktuell + " wirklich auf " + std::to_string(x) + " ändern?",
                 "Ändern einer Adressengruppe"};
}

std::string Formatmeldung(const std::string& dateityp) {
    if (dateityp != "800" && dateityp != "900") return {};
    return std::string("Wenn Sie") + " die neuen Funktionen von " + kProgrammversion +
           " nutzen möchten, wählen Sie 'Speichern unter' und den Dateityp 910." +
           " Achtung: Das Betriebssystem des VEVavezovs muss auf die Version 9 aufgerüstet werden.";
}

// ---- Import ----

namespace {
struct Importgeraet {
    int typ, anzahl, weiter;
};

Importgeraet import_geraet(const std::string& text, int tastertyp) {
    const std::string code = text.substr(0, 3);
    if (code == "@me") return {65, 6, 6};
    if (code == "@pr") return {70, 6, 6};
    if (code == "@no") return {76, 6, 6};
    if (code == "@di") return {40, 4, 4};
    if (code == "@dr") return {39, 1, 1};
    if (code == "@wa") return {67, 1, 1};
    switch (tastertyp) {
    case 24: return {48, 2, 2};
    case 40: return {25, 2, 2};
    case 48: return {26, 2, 2};
    case 26: return {71, 6, 6};
    case 70: return {65, 6, 6};
    default: break;
    }
    static const std::pair<int, int> ein[] = {
        {0, 49}, {1, 51}, {2, 53}, {3, 50}, {4, 52}, {5, 54}, {6, 66}, {8, 77}, {9, 73}, {10, 59}, {16, 59},
        {11, 61}, {17, 61}, {12, 63}, {18, 63}, {13, 60}, {19, 60}, {14, 62}, {20, 62}, {15, 64}, {21, 64},
        {22, 46}, {23, 47}, {31, 55}, {32, 57}, {33, 56}, {34, 58}, {35, 1}, {36, 17}, {37, 5}, {38, 21},
        {39, 9}, {41, 13}, {43, 2}, {44, 18}, {45, 6}, {46, 22}, {47, 10}, {49, 14}};
    for (const auto& [tt, typ] : ein)
        if (tt == tastertyp) return {typ, 1, 1};
    return {73, 1, 1};
}
} // namespace

std::vector<std::string> Import_alte_Eingaenge(Projekt& p) {
    std::vector<std::string> ausgelassen;
    int c = -1;
    int m = 0;
    while (m <= 255) {
        if (p.BaugruppeText[m].empty()) {
            ++m;
            continue;
        }
        const Importgeraet g = import_geraet(p.BaugruppeText[m], p.TasterTyp[m]);
        const std::string modul = "I" + std::to_string(m) + " (\"" + p.BaugruppeText[m] + "\")";
        // A device that would reach past bus address 255 has no complete run
        // of addresses (nor input events in the four-key tables); it is left
        // out rather than created broken, and so is a thermostat that would
        // poll a page of the four-key model's multi-sender. The four-key
        // model keeps both.
        if (m + g.anzahl > kBusadressen) {
            ausgelassen.push_back(modul + ": Der Apparat reichte über die Adresse 255 hinaus.");
            ++m;
            continue;
        }
        if (c + 1 < kKombis && Thermostat_pruefen(p, (c + 1) * 16, g.typ, m)) {
            const int x = *Thermostat_Adresse(g.typ, m);
            ausgelassen.push_back(modul + ": Ein Thermostat hier ließe die Baugruppe I" + std::to_string(x) +
                                  " abfragen, die eine Seite des Mehrfachsenders ab I" +
                                  std::to_string(*Mehrfachsender_Anfang(p, x)) + " ist.");
            ++m;
            continue;
        }
        if (++c >= kKombis) break;
        char nummer[16];
        std::snprintf(nummer, sizeof nummer, "%03d", m);
        p.Kombi_Standort[c] = "IMPORT";
        p.Kombi_belegt[c] = 1;
        p.Kombi_Bezeichnung[c] = std::string("i") + nummer + ": " + p.BaugruppeText[m];
        p.Kombi_Layout[c] = 16;
        const int d = c * 16;
        p.Apparat_Adresse[d] = std::to_string(m);
        p.Apparat_Typ[d] = static_cast<i16>(g.typ);
        p.Apparat_Anzahl[d] = std::to_string(g.anzahl);
        const int b = c * 128;
        if (g.typ == 76) {
            for (int k = 0; k < 8; ++k) {
                p.Tasten_Text[b + k] = p.EingangText[4 * m + 16 + k];
                p.Tasten_LED[b + k] = p.LedAusgang[4 * m + k];
            }
        } else {
            const int tasten = g.typ == 40 ? 4 : 4 * g.anzahl;
            for (int k = 0; k < tasten; ++k) {
                p.Tasten_Text[b + k] = p.EingangText[4 * m + k];
                p.Tasten_LED[b + k] = p.LedAusgang[4 * m + k];
            }
        }
        m += g.weiter;
    }
    return ausgelassen;
}

} // namespace rir
