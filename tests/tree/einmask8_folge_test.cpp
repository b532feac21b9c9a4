// Random sequences of what a user does in the installation editor, through
// its handlers, over a small project, against a model of what the editor
// edits: combinations, devices with their key texts and LED links, the
// records of their inputs, and both clipboards. Every step applies its
// expected effect to the model; after the step the project and the
// clipboards must equal it (or, where the editor may refuse, equal what they
// were, with a box that says why). A device or key vanishes only by the
// question that names it. Controls under a raised panel must not act: a step
// on one (by the keyboard, as Tab reaches it) changes nothing. The key panel
// shows only the device's own key texts; the app-properties frame shows the
// record of the chosen input. A save step clears the unsaved mark, so the
// checks on the mark keep their meaning for the rest of the case.
#include "folge.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>

#include <QApplication>
#include <QAbstractButton>
#include <QComboBox>
#include <QRegion>
#include <QTest>

#include "einmask8_fixture.h"
#include "model/projektdatei.h"
#include "model/zahltext.h"
#include "platform/speicher_adapter.h"
#include "shell/shell_fixture.h"
#include "tree/dialog_kombination.h"
#include "tree/tastenfunktionen.h"
#include "wiedergeladen.h"

using namespace rir;

namespace {

enum Art {
    Knoten, Position, Taste, Bildtaste, Typwahl, Adresse, Standort, Bezeichnung, Tastentext, Neu, Aendern, Layout,
    OK, Abbrechen, Loeschen, Ausschneiden, Kopieren, Einfuegen, ApparatLoeschen, TasteAus, TasteKopie, TasteEin,
    TasteLoeschen, Eigenschaften, AppText, EigenschaftenZu, Fokus, LedListe, LedSuche, Schliessen,
    // Places and panels a random walk seldom reaches by itself.
    Stelle, TasteUeber, TypOeffnen, TypBild, TypZu, Hilfe, Warnung, WarnungZu,
    // Devices beside a thermostat on its free address, and a count its type cannot have.
    Inhaber,
    kArten
};
const char* const kNamen[kArten] = {
    "Knoten", "Position", "Taste", "Bildtaste", "Typwahl", "Adresse", "Standort", "Bezeichnung", "Tastentext",
    "Neu", "Aendern", "Layout", "OK", "Abbrechen", "Loeschen", "Ausschneiden", "Kopieren", "Einfuegen",
    "ApparatLoeschen", "TasteAus", "TasteKopie", "TasteEin", "TasteLoeschen", "Eigenschaften", "AppText",
    "EigenschaftenZu", "Fokus", "LedListe", "LedSuche", "Schliessen",
    "Stelle", "TasteUeber", "TypOeffnen", "TypBild", "TypZu", "Hilfe", "Warnung", "WarnungZu",
    "Inhaber"};

// ---- Steps beside the key buttons a raised panel covers in part: the help
// frame shown and closed, a combination of the panels opened by its node,
// and a real click by either mouse button on the visible part of such a key
// button, which must do nothing.
enum ArtTeil { HilfeAufZu = kArten, TeilTaste, Panel, kAlleArten };
const char* const kNamenTeil[] = {"HilfeAufZu", "TeilTaste", "Panel"};
const char* name_von(int art) { return art < kArten ? kNamen[art] : kNamenTeil[art - kArten]; }
// ---- end of the steps on partly covered key buttons

struct Aktion {
    int art = 0, a = 0, b = 0;
    bool ja = false;
    std::string text;
};

// ---------------------------------------------------------------- the model

// What an input holds: its actions (as a fingerprint) and its app record.
struct Satz {
    std::size_t aktionen = 0;
    App_Eigenschaften app;
    bool operator==(const Satz&) const = default;
};

// Of a key clipboard's row or of what an input holds (a device clipboard's row).
template <class Zeile> std::size_t aktionen_von(const Zeile& z) {
    std::string s;
    auto roh = [&s](const auto& t) { s.append(reinterpret_cast<const char*>(&t), sizeof t); };
    roh(z.Ausgang), roh(z.Dimmer), roh(z.Timer);
    return std::hash<std::string>{}(s);
}
const std::size_t kKeineAktionen = aktionen_von(Aktionszeile{});
const App_Eigenschaften& app_leer() {
    static const App_Eigenschaften a = [] {
        App_Eigenschaften x;
        App_Element_loeschen(x);
        return x;
    }();
    return a;
}
// An input without actions and with an empty app record holds nothing.
template <class Zeile> std::optional<Satz> satz(const Zeile& z, const App_Eigenschaften& app) {
    const std::size_t a = aktionen_von(z);
    if (a == kKeineAktionen && (app == App_Eigenschaften{} || app == app_leer())) return std::nullopt;
    return Satz{a, app};
}
std::optional<Satz> satz(const Projekt& p, int e) {
    static const Aktionszeile null{};
    auto leer = [](const auto& t) {
        return std::memcmp(&t, reinterpret_cast<const char*>(&null), sizeof t) == 0;
    };
    const App_Eigenschaften& app = p.App_Taste[e];
    if (leer(p.Taste_Ausgang[e]) && leer(p.Taste_Dimmer[e]) && leer(p.Taste_Timer[e]) &&
        (app == App_Eigenschaften{} || app == app_leer()))
        return std::nullopt;
    Aktionszeile z;
    z.Ausgang = p.Taste_Ausgang[e];
    z.Dimmer = p.Taste_Dimmer[e];
    z.Timer = p.Taste_Timer[e];
    return satz(z, app);
}

// ---------------------------------------------------------------- whose an input is
// A stored count counts only when it is its type's; any other is as damaged
// as none (a code outside 1..93 has none of its own: its count as read).
std::optional<int> zahl_von(int typ, const std::string& anzahl) {
    const auto n = Adressenzahl(anzahl);
    const Geraetetyp* g = Geraetetyp_von(typ);
    if (!n || (g && g->adressen != *n)) return std::nullopt;
    return n;
}
// The display thermostat leaves the second address of its run to other
// devices, the touch panel its first two: their inputs are not its own.
bool nutzt(int typ, int v) { return typ == 40 ? v != 1 : typ == 78 ? v >= 2 : true; }

struct MKombi {
    int belegt = 0;
    std::string ort, bez;
    int layout = 0;
    bool operator==(const MKombi&) const = default;
};
struct MGeraet {
    int typ = kApparatLeer;
    std::string adresse, anzahl, marke;   // marke: the EnOcean location, a tag only the device carries
    bool operator==(const MGeraet&) const = default;
};

// The data the editor edits; every map holds only what is not empty.
struct Daten {
    std::array<MKombi, kKombis> kombis;
    std::map<int, MGeraet> geraete;   // device slot
    std::map<int, std::string> texte; // key slot
    std::map<int, int> leds;          // key slot
    std::map<int, Satz> saetze;       // input
    bool operator==(const Daten&) const = default;

    bool besetzt(int d) const {
        const auto g = geraete.find(d);
        return g != geraete.end() && g->second.typ >= 1 && g->second.typ <= kGeraetetypen &&
               g->second.typ != kApparatLeer;
    }
    const MGeraet* geraet(int d) const {
        const auto g = geraete.find(d);
        return g == geraete.end() ? nullptr : &g->second;
    }
    void text(int t, const std::string& s) { s.empty() ? (void)texte.erase(t) : (void)(texte[t] = s); }
    void led(int t, int code) { code == kLedKeine ? (void)leds.erase(t) : (void)(leds[t] = code); }
    void satz_setzen(int e, const std::optional<Satz>& s) { s ? (void)(saetze[e] = *s) : (void)saetze.erase(e); }
    std::string text_an(int t) const {
        const auto i = texte.find(t);
        return i == texte.end() ? std::string() : i->second;
    }
    int led_an(int t) const {
        const auto i = leds.find(t);
        return i == leds.end() ? kLedKeine : i->second;
    }
    std::optional<Satz> satz_an(int e) const {
        const auto i = saetze.find(e);
        return i == saetze.end() ? std::nullopt : std::optional<Satz>(i->second);
    }

    // The key eigen, from position × 8 on, that belong to the device at
    // (kombi, pos): its keys up to the next position with a device of its
    // own and the end of the combination. Keys never change owner without
    // the user's word, so a placement that would move this boundary over
    // a neighbour's keys is refused or asked first.
    int eigene(int kombi, int pos, std::optional<int> anzahl = std::nullopt) const {
        const MGeraet* g = geraet(kombi * 16 + pos);
        if (!g) return 0;
        int n = std::min(24, 4 * anzahl.value_or(zahl_von(g->typ, g->anzahl).value_or(0)));
        n = std::min(n, (16 - pos) * 8);
        for (int q = pos + 1; q < 16 && q * 8 < pos * 8 + n; ++q)
            if (besetzt(kombi * 16 + q)) return (q - pos) * 8;
        return n;
    }
    // The device whose keys would change owner if one were placed at
    // (kombi, pos), or -1.
    int nachbar_mit_tasten(int kombi, int pos) const {
        if (besetzt(kombi * 16 + pos)) return -1;
        for (int q = 0; q < pos; ++q)
            if (besetzt(kombi * 16 + q) && q * 8 + eigene(kombi, q) > pos * 8) return q;
        return -1;
    }
    // Whether a device other than d uses bus address x, as the address
    // window shows it: those inputs are that device's.
    bool anderer_nutzt(int d, int x) const {
        for (const auto& [i, g] : geraete) {
            const auto a = Busadresse(g.adresse);
            if (i == d || !a) continue;
            // A damaged count holds its type's run.
            const Geraetetyp* t = Geraetetyp_von(g.typ);
            const int n = zahl_von(g.typ, g.anzahl).value_or(t ? t->adressen : 0);
            if (x >= *a && x < *a + n && nutzt(g.typ, x - *a)) return true;
        }
        return false;
    }
    // A delete as the user means it: everything of the device, of its inputs
    // as far as its count reaches (its type's count when its own is damaged).
    void loeschen(int d) {
        const MGeraet* g = geraet(d);
        if (!g) return;
        const Geraetetyp* typ = Geraetetyp_von(g->typ);
        const int n = zahl_von(g->typ, g->anzahl).value_or(typ ? typ->adressen : 0);
        const int eigen = eigene(d / 16, d % 16, n);
        for (int j = 0; j < eigen; ++j) text(d / 16 * 128 + d % 16 * 8 + j, ""), led(d / 16 * 128 + d % 16 * 8 + j, kLedKeine);
        if (const auto a = Busadresse(g->adresse))
            for (int i = 0; i < 4 * n && i < 24 && 4 * *a + i < kEingaenge; ++i)
                if (nutzt(g->typ, i / 4) && !anderer_nutzt(d, *a + i / 4)) saetze.erase(4 * *a + i);
        geraete.erase(d);
    }
};

Daten lesen(const Projekt& p) {
    Daten d;
    for (int n = 0; n < kKombis; ++n)
        d.kombis[n] = {p.Kombi_belegt[n], p.Kombi_Standort[n], p.Kombi_Bezeichnung[n], p.Kombi_Layout[n]};
    for (int i = 0; i < kApparate; ++i)
        if (p.Apparat_Typ[i] != kApparatLeer || !p.Apparat_Adresse[i].empty() || !p.Apparat_Anzahl[i].empty())
            d.geraete[i] = {p.Apparat_Typ[i], p.Apparat_Adresse[i], p.Apparat_Anzahl[i], p.Enocean_Ort[i]};
    for (int t = 0; t < kTasten; ++t) {
        if (!p.Tasten_Text[t].empty()) d.texte[t] = p.Tasten_Text[t];
        if (p.Tasten_LED[t] != kLedKeine) d.leds[t] = p.Tasten_LED[t];
    }
    for (int e = 0; e < kEingaenge; ++e)
        if (const auto s = satz(p, e)) d.saetze[e] = *s;
    return d;
}

// The device clipboard as far as a paste would use it.
struct MAblage {
    bool einfuegbar = false;
    int modus = 0;
    MGeraet g;
    std::array<std::string, 24> texte;
    std::array<int, 24> leds{};
    std::map<int, Satz> saetze;   // by key number
    bool operator==(const MAblage&) const = default;
};
struct MTaste {
    bool voll = false, ausgeschnitten = false;
    std::string text;
    int led = kLedKeine;
    std::optional<Satz> satz;
    bool operator==(const MTaste&) const = default;
};

struct Soll {
    Daten d;
    MAblage ablage;
    MTaste taste;
    bool taste_einfuegbar = false;   // the key menu's paste (while the app frame is closed)
    // What the window shows.
    bool offen = false;              // a combination in the grid
    int kombi = 0, pos = 0;
    int dialog = 0;                  // 1 "Neu", 2 "Ändern"
    int dialog_nr = 0, vor = -1, vor_pos = 0;
    int taste_d = -1, taste_k = -1;  // the key chosen and the device it was chosen on
    int eingang = -1;                // the input the app-properties frame shows, -1 closed
    // The panels that stay open from one step to the next.
    int typwahl = 0;                 // 4 the type choice, 9 the EnOcean one, 0 none
    bool hilfe = false;              // the help panel
    bool warnung = false;            // the warning above the app properties

    int slot() const { return kombi * 16 + pos; }
    int basis() const { return kombi * 128 + pos * 8; }
    const MGeraet* gezeigt() const { return offen ? d.geraet(slot()) : nullptr; }
    // The key chosen on the device shown, -1 for none.
    int taste_gewaehlt() const {
        const MGeraet* g = gezeigt();
        if (!g || taste_d != slot() || taste_k < 0) return -1;
        return taste_k < std::min(24, 4 * zahl_von(g->typ, g->anzahl).value_or(0)) ? taste_k : -1;
    }
    void taste_waehlen(int k) {
        const MGeraet* g = gezeigt();
        taste_d = slot();
        taste_k = k;
        if (!g || k < 0 || k >= std::min(24, 4 * zahl_von(g->typ, g->anzahl).value_or(0))) taste_d = -1;
    }
    // The key slot that holds key k's text and LED link, -1 for none of its own.
    int tastenslot(int k) const {
        const MGeraet* g = gezeigt();
        if (!g) return -1;
        const int ts = Textslot(g->typ, k);
        return ts >= 0 && ts < d.eigene(kombi, pos) ? basis() + ts : -1;
    }
    // The key slot text box j shows and stores, -1 for none.
    int boxslot(int j) const { return j < 8 ? basis() + j : j < d.eigene(kombi, pos) ? basis() + j : -1; }
    std::optional<int> eingang_von(int k) const {
        const MGeraet* g = gezeigt();
        if (!g) return std::nullopt;
        const auto a = Busadresse(g->adresse);
        if (!a || 4 * *a + k >= kEingaenge) return std::nullopt;
        return 4 * *a + k;
    }
    int erste_freie() const {
        for (int n = 0; n < kKombis; ++n) {
            bool frei = d.kombis[n].belegt == 0 && d.kombis[n].ort.empty();
            for (int q = 0; q < 16 && frei; ++q) frei = !d.besetzt(n * 16 + q);
            if (frei) return n;
        }
        return -1;
    }
};

// A piece of the model that differs from the project, for the failure text.
std::string unterschied(const Daten& soll, const Daten& ist) {
    std::ostringstream s;
    for (int n = 0; n < kKombis; ++n)
        if (!(soll.kombis[n] == ist.kombis[n]))
            s << "Kombination " << n << ": soll '" << soll.kombis[n].ort << "'/'" << soll.kombis[n].bez << "' L"
              << soll.kombis[n].layout << ", ist '" << ist.kombis[n].ort << "'/'" << ist.kombis[n].bez << "' L"
              << ist.kombis[n].layout << "; ";
    auto karte = [&s](const char* name, const auto& a, const auto& b, auto zeigen) {
        std::set<int> k;
        for (const auto& [i, v] : a) k.insert(i);
        for (const auto& [i, v] : b) k.insert(i);
        for (int i : k) {
            const auto x = a.find(i), y = b.find(i);
            if (x != a.end() && y != b.end() && x->second == y->second) continue;
            s << name << ' ' << i << ": soll " << (x == a.end() ? std::string("-") : zeigen(x->second)) << ", ist "
              << (y == b.end() ? std::string("-") : zeigen(y->second)) << "; ";
        }
    };
    karte("Apparat", soll.geraete, ist.geraete, [](const MGeraet& g) {
        return std::to_string(g.typ) + " a" + g.adresse + " n" + g.anzahl + " " + g.marke;
    });
    karte("Tastentext", soll.texte, ist.texte, [](const std::string& t) { return "'" + t + "'"; });
    karte("LED", soll.leds, ist.leds, [](int c) { return std::to_string(c); });
    karte("Eingang", soll.saetze, ist.saetze, [](const Satz& x) { return std::to_string(x.aktionen % 1000) + " '" + x.app.Tastentext + "'"; });
    return s.str();
}

std::string zeigen(const MAblage& a) {
    std::ostringstream s;
    s << (a.einfuegbar ? "voll" : "leer") << " m" << a.modus << " t" << a.g.typ << " a" << a.g.adresse << " n"
      << a.g.anzahl << ' ' << a.g.marke << " [";
    for (int j = 0; j < 24; ++j)
        if (!a.texte[j].empty() || a.leds[j] != kLedKeine) s << j << ":'" << a.texte[j] << "'/" << a.leds[j] << ' ';
    s << "] {";
    for (const auto& [i, x] : a.saetze) s << i << ':' << x.aktionen % 1000 << "'" << x.app.Tastentext << "' ";
    s << '}';
    return s.str();
}

// ---------------------------------------------------------------- the editor under test

// The small project every case starts from: devices with key texts, LED
// links, actions and app records, a device whose count is missing, a touch
// panel whose keys reach over the next two positions, a gap in the numbers, a
// device beside another one's keys.
struct Anlage : test::Editorumgebung {
    std::unique_ptr<Einmask8> e;
    Soll m;
    int fenster = 0;   // windows opened (address window, action editor)

    Anlage() {
        kombi(0, "EG", "Flur");
        markiert(0, 0, 14, "5", "G1");
        p.Tasten_Text[0] = "Licht";
        p.Tasten_Text[1] = "Storen";
        p.Tasten_LED[1] = 7;
        aktion(20, 3, 2, "Ost");
        aktion(21, 5, 1, "");
        markiert(0, 1, 40, "20", "G2");
        p.Tasten_Text[8] = "Thermo";
        p.Tasten_LED[17] = 12;   // its LED lists keep their links at the next position
        aktion(81, 1, 4, "");
        markiert(0, 3, 30, "8", "G3");
        p.Tasten_Text[24] = "Gang";
        p.Apparat_Anzahl[3] = "";   // a count missing in the file
        aktion(32, 2, 9, "");
        geraet(0, 4, 86, "");
        kombi(1, "OG", "Bad", 4);
        markiert(1, 0, 5, "30", "G4");
        p.Tasten_Text[128] = "Bad";
        aktion(120, 4, 3, "Bad");
        kombi(3, "Keller", "Panel", 16);   // a gap at 2
        markiert(3, 0, 79, "40", "G5");
        for (int j = 0; j < 24; ++j) p.Tasten_Text[3 * 128 + j] = "P" + std::to_string(j + 1);
        p.Tasten_LED[3 * 128 + 2] = 30;
        aktion(161, 6, 5, "Panel 2");
        aktion(170, 7, 6, "");
        kombi(4, "Dach", "Ohne Marke", 0);
        p.Kombi_belegt[4] = 0;
        // An older project: a device beside a 24-key one, at a position the
        // layout hides, owns the slots of the big one's keys 17 to 24.
        kombi(5, "Halle", "Taster", 16);
        markiert(5, 0, 93, "50", "G6");
        markiert(5, 2, 14, "60", "G7");
        for (int j = 0; j < 24; ++j) p.Tasten_Text[5 * 128 + j] = "H" + std::to_string(j + 1);
        aktion(240, 1, 3, "Halle");
        // ---- places the step Stelle opens (kStellen)
        // An older project: a 24-key device in a larger layout, beside shown
        // empty positions that hold its keys 9 to 24; a device placed there
        // would take them.
        kombi(6, "Saal", "Bühne", 13);
        markiert(6, 0, 93, "70", "G8");
        for (int j = 0; j < 24; ++j) p.Tasten_Text[6 * 128 + j] = "S" + std::to_string(j + 1);
        p.Tasten_LED[6 * 128 + 12] = 9;
        aktion(290, 2, 4, "Saal");
        // A count damaged in the file.
        markiert(6, 4, 6, "90", "G9");
        p.Apparat_Anzahl[6 * 16 + 4] = "x";
        p.Tasten_Text[6 * 128 + 32] = "Tor";
        p.Tasten_LED[6 * 128 + 33] = 4;
        aktion(361, 3, 2, "Tor");
        // The highest number a combination can have, without devices.
        kombi(kKombis - 1, "Garten", "Zaun", 4);
        inhaber_anlegen();
        p.Dateityp = "910";
        p.Projekt_Pfad = u.pfad("folge");
        k.starter.registrieren("Dialog_Kombination", [this](Kontext& kk, QWidget*) {
            ++fenster;
            Dialog_Kombination d(kk);
            if (!adresse_neu.empty()) d.Label1_Click(std::stoi(adresse_neu));
        });
        k.starter.registrieren("Actmask", [this](Kontext&, QWidget*) { ++fenster; });
        oeffnen();
        p.Projekt_geaendert = 0;
        m.d = lesen(p);
        gespeichert_ = datei();
    }
    // ------------------------------------------------------------ whose an input is
    // A push-button on the address the thermostat at 20 leaves free; a touch
    // panel in a later combination whose free first address a push-button
    // of an earlier one holds with an LED link; a device whose stored count
    // its type cannot have, with texts in all eight slots of its panel.
    void inhaber_anlegen() {
        markiert(1, 1, 14, "21", "T8");
        p.Tasten_Text[136] = "Frei";
        p.Tasten_LED[136] = 33;
        aktion(84, 8, 2, "Frei");
        markiert(1, 4, 14, "100", "T9");
        p.Tasten_LED[160] = 35;
        aktion(400, 9, 1, "");
        kombi(7, "Technik", "Regler");
        markiert(7, 0, 78, "100", "T10");
        p.Tasten_LED[7 * 128 + 8] = 36;
        aktion(408, 10, 1, "");
        markiert(7, 4, 30, "110", "T11");
        p.Apparat_Anzahl[7 * 16 + 4] = "1";
        for (int j = 0; j < 8; ++j) p.Tasten_Text[7 * 128 + 32 + j] = "R" + std::to_string(j + 1);
        aktion(440, 11, 1, "R1");
        aktion(445, 12, 1, "");
    }
    // A user at one of these devices: its combination opened in the tree, the
    // device chosen, then its address changed, a copy of it pasted over it
    // at another address, the device deleted or one of its keys clicked.
    // Each part is a step of its own with its own checks.
    void inhaber(const Aktion& x) {
        static const int ort[3][2] = {{7, 0}, {0, 1}, {7, 4}};   // touch panel, display thermostat, damaged count
        const auto [kombi, pos] = ort[x.b % 12 / 4];
        const auto alle = e->TreeView1->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive);
        int knoten = -1;
        for (int i = 0; i < static_cast<int>(alle.size()); ++i)
            if (alle[i]->data(0, Qt::UserRole).toString().toStdString() == std::to_string(kombi) + kKombiMarke)
                knoten = i;
        if (knoten < 0) return;   // deleted, or moved to another number
        schritt({Knoten, knoten, 0, x.ja, ""});
        if (pos) schritt({Position, pos, 0, x.ja, ""});
        switch (x.b % 4) {
        case 0: schritt({Adresse, x.a, 0, x.ja, ""}); break;
        case 1:
            schritt({Kopieren, x.a, 0, x.ja, ""});
            schritt({Einfuegen, x.a, 0, x.ja, ""});
            break;
        case 2: schritt({ApparatLoeschen, x.a, 0, x.ja, ""}); break;
        default: schritt({Bildtaste, 1, 1, x.ja, ""}); break;
        }
    }
    // After the editor derived the tables: every input a device uses with
    // its type's count carries that device's LED link (none for a key
    // without a slot of its own), and deriving again changes and marks
    // nothing.
    void abgeleitet_pruefen() {
        std::map<int, int> halter;
        auto tasten = [&](const MGeraet& g, auto f) {
            const auto a = Busadresse(g.adresse);
            const auto n = zahl_von(g.typ, g.anzahl);
            if (!a || !n) return;
            for (int k = 0; k < std::min(24, 4 * *n) && 4 * *a + k < kEingaenge; ++k)
                if (nutzt(g.typ, k / 4)) f(k, 4 * *a + k);
        };
        for (const auto& [d, g] : m.d.geraete) tasten(g, [&](int, int e) { ++halter[e]; });
        for (const auto& [d, g] : m.d.geraete) {
            const int eigen = m.d.eigene(d / 16, d % 16);
            tasten(g, [&](int k, int e) {
                if (halter[e] != 1) return;
                const int soll = k < eigen ? m.d.led_an(d / 16 * 128 + d % 16 * 8 + k) : kLedKeine;
                if (p.LedAusgang[e] != soll)
                    RC_FAIL("Eingang " + std::to_string(e) + " hat LED " + std::to_string(p.LedAusgang[e]) +
                            ", Taste " + std::to_string(k) + " von Apparat " + std::to_string(d) + " hat " +
                            std::to_string(soll));
            });
        }
        const int geaendert = p.Projekt_geaendert;
        RC_ASSERT(!Ableitungen(p));
        RC_ASSERT(p.Projekt_geaendert == geaendert);
    }

    // An action and, with a text, an app record of its own text on input e.
    void aktion(int e, int ausgang, int code, const std::string& text) {
        p.Taste_Ausgang[e][ausgang] = static_cast<i16>(code);
        if (text.empty()) return;
        App_Element_loeschen(p, e);
        p.App_Taste[e].Eigener_Text = "1";
        p.App_Taste[e].Tastentext = text;
    }
    // The editor on the screen, so the focus moves as a user moves it.
    void oeffnen() {
        e = std::make_unique<Einmask8>(k);
        e->show();
        QApplication::setActiveWindow(e.get());
    }
    void markiert(int kombi, int pos, int typ, const std::string& adresse, const std::string& marke) {
        geraet(kombi, pos, typ, adresse);
        p.Enocean_Ort[kombi * 16 + pos] = marke;
    }

    std::string datei() const { return Projektdatei_erzeugen(p, "910"); }
    // What the editor can write of the saved file, cheap enough for every
    // step (the whole file is compared at every closing).
    std::string stand() const {
        std::string s;
        auto roh = [&s](const auto& tab) {
            s += std::to_string(std::hash<std::string_view>{}(
                std::string_view(reinterpret_cast<const char*>(tab.data()), sizeof tab)));
        };
        auto texte = [&s](const auto& tab) {
            std::size_t h = 0, i = 0;
            for (const auto& x : tab) {
                ++i;
                if (!x.empty()) h = h * 1000003 + std::hash<std::string>{}(x) + i;
            }
            s += std::to_string(h) + ' ';
        };
        roh(p.Kombi_belegt), texte(p.Kombi_Standort), texte(p.Kombi_Bezeichnung), roh(p.Kombi_Layout);
        roh(p.Apparat_Typ), texte(p.Apparat_Adresse), texte(p.Apparat_Anzahl), texte(p.Tasten_Text);
        roh(p.Tasten_LED), texte(p.EingangText), roh(p.LedAusgang), roh(p.ThermoFlag), roh(p.Taste_Ausgang);
        roh(p.Taste_Dimmer), roh(p.Taste_Timer), roh(p.Taste_HatFunktion), roh(p.Taste_geaendert);
        roh(p.LedGeaendert), roh(p.Empfaenger_geaendert), texte(p.Enocean_ID), texte(p.Enocean_Schluessel);
        texte(p.Enocean_Ort), roh(p.Enocean_Empfaenger), roh(p.Enocean_Typ), roh(p.Enocean_Lux);
        roh(p.Enocean_Option3), roh(p.Enocean_Option4);
        std::size_t h = 0;
        for (const auto& r : p.App_Taste)
            for (int i = 0; i < 22; ++i) h = h * 1000003 + std::hash<std::string>{}(r.feld(i)) + 1;
        s += std::to_string(h);
        return s;
    }

    // The raised panel whose area takes the clicks meant for control c, or
    // nullptr: a control beneath a panel cannot be reached by the mouse.
    QWidget* deckend(QWidget* c) const {
        Einmask8& w = *e;
        QWidget* t = w.childAt(c->mapTo(&w, c->rect().center()));
        for (QWidget* f : {static_cast<QWidget*>(w.Frame4), static_cast<QWidget*>(w.Frame9),
                           static_cast<QWidget*>(w.Frame5), static_cast<QWidget*>(w.Frame11),
                           static_cast<QWidget*>(w.Frame6), static_cast<QWidget*>(w.Frame15),
                           static_cast<QWidget*>(w.Frame13)})
            if (f->isVisible() && t && (t == f || f->isAncestorOf(t)) && f != c && !f->isAncestorOf(c)) return f;
        return nullptr;
    }
    bool sichtbar(QWidget* c) const { return c->isVisibleTo(e.get()); }

    // ---- partly covered key buttons
    // The b-th of the shown key buttons that a shown raised panel covers in
    // part, with a point of its visible part (button coordinates); k -1: none.
    struct Teilweise {
        int k = -1;
        QPoint wo;
    };
    Teilweise teilweise_bedeckt(int b) const {
        Einmask8& w = *e;
        std::vector<Teilweise> da;
        for (QWidget* f : {static_cast<QWidget*>(w.Frame4), static_cast<QWidget*>(w.Frame9),
                           static_cast<QWidget*>(w.Frame11), static_cast<QWidget*>(w.Frame6),
                           static_cast<QWidget*>(w.Frame15)}) {
            if (!f->isVisible()) continue;
            const QRect flaeche(f->mapTo(&w, QPoint(0, 0)), f->size());
            for (int k = 0; k < 24; ++k) {
                QPushButton* c = w.Command15[k];
                if (!c->isVisible()) continue;
                const QRect feld(c->mapTo(&w, QPoint(0, 0)), c->size());
                if (!feld.intersects(flaeche) || flaeche.contains(feld)) continue;
                const QRegion frei = QRegion(feld) - QRegion(flaeche);
                const QPoint pt = frei.begin()->center();
                // The point is the button's own, no other panel's.
                if (w.childAt(pt) == c) da.push_back({k, c->mapFrom(&w, pt)});
            }
        }
        return da.empty() ? Teilweise{} : da[static_cast<std::size_t>(b) % da.size()];
    }
    // ---- end of partly covered key buttons

    // What the user sees of the window's state.
    std::string zustand() const {
        std::ostringstream s;
        s << k.auswahl.Akt_Kombi << ' ' << p.Akt_Position << ' ' << e->Akt_Tastennummer << ' ' << e->Akt_Eingang << ' ';
        for (QWidget* f : {e->Frame1, e->Frame2, e->Frame4, e->Frame5, e->Frame9, e->Frame11})
            s << f->isVisibleTo(e.get());
        for (QWidget* f : {e->Frame13, e->Frame15}) s << f->isVisibleTo(e.get());
        s << e->Text6->text().toStdString() << '|' << e->Label1->text().toStdString() << '|'
          << e->Frame3->title().toStdString() << '|' << e->mnuPaste->isEnabled() << e->mnuKeyPaste->isEnabled()
          << e->Ablage.Typ << e->Ablage.Modus << e->Ablage.Adresse << e->Tastenablage.voll << '|' << fenster;
        for (auto* b : e->Image3) s << b->hat_rahmen() << b->isVisibleTo(e.get());
        return s.str();
    }

    void tippen(QLineEdit* f, const std::string& text) {
        f->setFocus();
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Backspace);
        // Key by key, also the letters QTest has no key code for.
        for (QChar c : QString::fromStdString(text))
            QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // A control beneath a raised panel, reached as Tab would reach it:
    // Space on a button or picture, a letter in a box, Return in the tree.
    void unter_flaeche(QWidget* c) {
        if (!c->isEnabled() || c->focusPolicy() == Qt::NoFocus) return;
        c->setFocus(Qt::TabFocusReason);
        if (qobject_cast<QLineEdit*>(c))
            QTest::keyClick(c, Qt::Key_X);
        else if (qobject_cast<QTreeWidget*>(c))
            QTest::keyClick(c, Qt::Key_Return);
        else if (qobject_cast<QComboBox*>(c))
            QTest::keyClick(c, Qt::Key_Down);
        else
            QTest::keyClick(c, Qt::Key_Space);
        QApplication::processEvents();
    }

    // ------------------------------------------------------------ clipboards as the editor holds them
    MAblage ablage_ist() const {
        MAblage a;
        a.einfuegbar = e->mnuPaste->isEnabled();
        if (!a.einfuegbar) return a;
        const Apparat_Ablage& x = e->Ablage;
        a.modus = x.Modus;
        a.g = {x.Typ, x.Adresse, x.Anzahl, x.Enocean_Ort};
        for (int j = 0; j < 24; ++j) {
            a.texte[j] = x.Tastentext[j];
            a.leds[j] = Zahl_aus(x.Tasten_LED[j]).value_or(-1);
        }
        if (const auto adr = Busadresse(x.Adresse)) {
            const int n = std::min(24, 4 * zahl_von(x.Typ, x.Anzahl).value_or(0));
            for (int i = 0; i < n && 4 * *adr + i < kEingaenge; ++i) {
                if (!nutzt(x.Typ, i / 4)) continue;
                const auto z = x.Zeilen.find(4 * *adr + i);
                if (const auto s = satz(z == x.Zeilen.end() ? Eingangsinhalt{} : z->second, k.arbeit->App_Taste_Ablage[i]))
                    a.saetze[i] = *s;
            }
        }
        return a;
    }
    MTaste taste_ist() const {
        const Tasten_Ablage& x = e->Tastenablage;
        MTaste t;
        t.voll = x.voll;
        t.ausgeschnitten = x.ausgeschnitten;
        if (t.voll) t.text = x.Tastentext, t.led = x.Tasten_LED, t.satz = satz(x.Zeile, x.App);
        return t;
    }
    // The device clipboard after a cut or copy of the device shown.
    MAblage ablage_von(const Soll& s, int modus) const {
        MAblage a;
        a.einfuegbar = true;
        a.modus = modus;
        a.g = *s.gezeigt();
        const int eigen = s.d.eigene(s.kombi, s.pos);
        for (int j = 0; j < 24; ++j) {
            a.texte[j] = j < eigen ? s.d.text_an(s.basis() + j) : std::string();
            a.leds[j] = j < eigen ? s.d.led_an(s.basis() + j) : kLedKeine;
        }
        if (const auto adr = Busadresse(a.g.adresse)) {
            const int n = std::min(24, 4 * zahl_von(a.g.typ, a.g.anzahl).value_or(0));
            for (int i = 0; i < n && 4 * *adr + i < kEingaenge; ++i)
                if (const auto x = s.d.satz_an(4 * *adr + i); x && nutzt(a.g.typ, i / 4)) a.saetze[i] = *x;
        }
        return a;
    }

    // ------------------------------------------------------------ one step
    struct Boxen {
        std::vector<Meldung> alle;
        bool ja = false;
        bool gefragt(const char* titel) const {
            for (const auto& b : alle)
                if (b.titel == titel && b.knoepfe != Knoepfe::OK) return true;
            return false;
        }
        bool bejaht(const char* titel) const { return ja && gefragt(titel); }
        bool frage() const {
            for (const auto& b : alle)
                if (b.knoepfe != Knoepfe::OK) return true;
            return false;
        }
        bool enthaelt(const char* text) const {
            for (const auto& b : alle)
                if (b.text.find(text) != std::string::npos) return true;
            return false;
        }
    };

    // ------------------------------------------------------------ steps made of others
    // The places of the fixture a walk seldom finds: a count missing and one
    // damaged, a 24-key device and the empty positions beside it that hold
    // its keys, a device that takes keys of the 24-key one before it, a
    // device with an LED search, the highest-numbered combination.
    static constexpr std::pair<int, int> kStellen[] = {{0, 3}, {6, 4}, {6, 0}, {6, 1}, {6, 2},
                                                       {5, 0}, {0, 0}, {kKombis - 1, 0}};
    // Opens place x.a of kStellen as a user does: its node, then its position.
    void stelle_oeffnen(const Aktion& x) {
        const auto [nr, pos] = kStellen[static_cast<std::size_t>(x.a) % std::size(kStellen)];
        if (!sichtbar(e->TreeView1)) return;
        const auto alle = e->TreeView1->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive);
        const auto i = alle.indexOf(knoten(*e, nr));
        if (i < 0) return;
        schritt({Knoten, static_cast<int>(i), x.b, x.ja, x.text});
        if (e) schritt({Position, pos, x.b, x.ja, x.text});
    }
    // A key cut or copied on the device shown and pasted onto another of its
    // keys, preferably one without a slot of its own (keys 17 to 24 of the
    // 24-key device beside another one).
    void taste_ueber(const Aktion& x) {
        if (x.b % 2 == 0) stelle_oeffnen({Stelle, 5, x.b, x.ja, x.text});
        if (!e || !m.gezeigt()) return;
        auto da = [this] {
            std::vector<int> v;
            for (int i = 0; i < 24; ++i)
                if (sichtbar(e->Command15[static_cast<std::size_t>(i)])) v.push_back(i);
            return v;
        };
        std::vector<int> tasten = da();
        if (tasten.empty()) return;
        auto waehlen = [&](int k) {
            const auto i = std::find(tasten.begin(), tasten.end(), k) - tasten.begin();
            schritt({Taste, 0, static_cast<int>(i), x.ja, x.text});
        };
        waehlen(tasten[static_cast<std::size_t>(x.a) % tasten.size()]);
        if (!e) return;
        schritt({x.b % 4 < 2 ? TasteKopie : TasteAus, x.a, x.b, x.ja, x.text});
        if (!e || !m.gezeigt()) return;
        tasten = da();
        std::vector<int> ohne;
        for (int k : tasten)
            if (m.tastenslot(k) < 0) ohne.push_back(k);
        const std::vector<int>& ziele = !ohne.empty() && x.a % 3 ? ohne : tasten;
        if (ziele.empty()) return;
        waehlen(ziele[static_cast<std::size_t>(x.a / 3) % ziele.size()]);
        if (e) schritt({TasteEin, x.a, x.b, x.ja, x.text});
    }
    int geaendert_vor_schritt_ = 0;
    std::string gespeichert_;   // the file as last saved (or as the case began)

    // A layout the combination dialog must refuse for combination nr: one
    // that hides a device, or another one than 'Diverse' for a device that
    // fits only there (an older project keeps its own layout).
    static bool layout_verboten(const Daten& d, int nr, int layout) {
        if (layout != 15)
            for (int pos = 0; pos < 16; ++pos) {
                const MGeraet* g = d.geraet(nr * 16 + pos);
                if (g && g->typ != kApparatLeer && !Layout_zeigt(layout == 16 ? 0 : layout, pos)) return true;
            }
        if (layout == 16 || layout == d.kombis[static_cast<std::size_t>(nr)].layout) return false;
        for (int pos = 0; pos < 16; ++pos)
            if (const MGeraet* g = d.geraet(nr * 16 + pos))
                if (const Geraetetyp* t = Geraetetyp_von(g->typ); t && t->nur_diverse) return true;
        return false;
    }

    void schritt(const Aktion& x) {
        if (x.art == Inhaber) return inhaber(x);
        if (x.art == Stelle) return stelle_oeffnen(x);
        if (x.art == TasteUeber) return taste_ueber(x);
        geaendert_vor_schritt_ = p.Projekt_geaendert;
        Einmask8& w = *e;
        const std::string stand_vorher = stand();
        const std::string zustand_vorher = zustand();
        const std::size_t boxen_vorher = u.melder.gezeigt.size();
        const int geaendert_vorher = p.Projekt_geaendert;
        u.melder.antworten.assign(6, x.ja ? Knopf::Ja : Knopf::Nein);

        // The b-th of the controls the window shows (a user picks among what
        // is there), or 24 when none.
        auto gezeigt = [&](const auto& reihe, int bis) {
            std::vector<int> da;
            for (int i = 0; i < bis; ++i)
                if (sichtbar(reihe[static_cast<std::size_t>(i)])) da.push_back(i);
            return da.empty() ? 24 : da[static_cast<std::size_t>(x.b) % da.size()];
        };
        Soll n = m;                  // the model after the step, where the step does what it offers
        bool darf_ablehnen = false;  // the editor may refuse (with a box) and change nothing
        bool muss = false;           // a button that must do something or say why
        bool gedeckt = false;        // the step reached a control beneath a raised panel
        bool geschlossen = false;
        std::optional<Satz> app_neu; // set by AppText
        bool taste_fragt = false;    // a key delete or paste would lose what the key holds
        // Drives control c: beneath a panel as Tab reaches it (nothing may
        // happen), else through its handler when it is enabled.
        auto bedienen = [&](QWidget* c, auto&& handler) {
            if (!sichtbar(c)) return false;
            if (deckend(c)) {
                gedeckt = true;
                unter_flaeche(c);
                return false;
            }
            if (!c->isEnabled()) return false;
            handler();
            return true;
        };
        // A key of the device shown chosen by a click: the count it needs is asked first.
        // While the app-properties frame is open, a left click on a key
        // shows that key's record there.
        bool taste_geklickt = false;   // the step clicked a key, which the count question precedes
        bool eigenschaften_neu = false;   // a key click opened the app properties anew, also for the same key
        auto taste_klick = [&](int k, bool links) {
            taste_geklickt = true;
            const MGeraet* g = m.gezeigt();
            if (g && k != 255 && !zahl_von(g->typ, g->anzahl)) darf_ablehnen = true;
            n.taste_waehlen(k == 255 ? -1 : k);
            if (links && m.eingang >= 0 && n.taste_gewaehlt() >= 0)
                if (const auto ein = m.eingang_von(k)) n.eingang = *ein, eigenschaften_neu = true;
        };

        // The key menu of one of the first `bis` key buttons shown, by its
        // right click, with the key chosen as that click chooses it: the key
        // button's number, or -1 when no such button can be reached.
        auto tastenmenue = [&](int bis) {
            if (!w.Frame1->isVisibleTo(&w) || !w.Frame11->isHidden()) return -1;
            const int kb = gezeigt(w.Command15, bis);
            if (kb == 24) return -1;
            if (!bedienen(w.Command15[kb], [&] {
                    w.Command15_MouseUp(kb, 2);
                    w.mnuCommand7->hide();
                }))
                return -1;
            taste_klick(kb, false);
            return kb;
        };
        // ---- the added steps' state: panels open between steps, the layout chosen
        int typwahl_nach = m.typwahl;
        bool hilfe_nach = m.hilfe, warnung_nach = m.warnung;
        const int layout_gewaehlt = w.Layout_Auswahl;
        // Typwahl opens and closes the type panel through the position menu.
        const bool typwahl_geht =
            w.Frame1->isVisibleTo(&w) && m.offen && !deckend(w.Image3[m.pos]) && w.Frame3->isEnabled();
        // What choosing type `code` on the type panel stores (as Typwahl).
        auto typ_erwarten = [&](int code) {
            darf_ablehnen = true;
            MGeraet g = m.gezeigt() ? *m.gezeigt() : MGeraet{};
            const int vorher = m.d.eigene(m.kombi, m.pos);
            g.typ = code;
            if (const Geraetetyp* t = Geraetetyp_von(code)) g.anzahl = std::to_string(t->adressen);
            // "Leer" keeps no count; a position left with neither address nor count holds no device.
            if (code == kApparatLeer) g.anzahl.clear();
            if (code == kApparatLeer && g.adresse.empty())
                n.d.geraete.erase(m.slot());
            else
                n.d.geraete[m.slot()] = g;
            for (int j = std::max(8, n.d.eigene(m.kombi, m.pos)); j < vorher; ++j)
                n.d.text(m.basis() + j, ""), n.d.led(m.basis() + j, kLedKeine);
            n.taste_d = -1;
        };
        switch (x.art) {
        case Knoten: {
            if (!sichtbar(w.TreeView1)) break;
            const auto alle = w.TreeView1->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive);
            if (alle.isEmpty()) break;
            QTreeWidgetItem* i = alle[x.a % alle.size()];
            if (bedienen(w.TreeView1, [&] { w.TreeView1_NodeClick(i); })) {
                if (i->data(0, Qt::UserRole + 1).toString() == "wetter") {
                    const int nr = std::stoi(i->data(0, Qt::UserRole).toString().toStdString());
                    n.offen = true, n.kombi = nr, n.pos = 0;
                }
            }
            break;
        }
        case Position:
            if (bedienen(w.Image3[x.a % 16], [&] { w.Image3_MouseUp(x.a % 16, 1, 0); })) n.pos = x.a % 16;
            break;
        case Taste: {
            const int kb = gezeigt(w.Command15, 24);
            if (kb == 24) break;
            if (bedienen(w.Command15[kb], [&] {
                    w.Command15_MouseUp(kb, x.a % 2 ? 2 : 1);
                    w.mnuCommand7->hide();
                })) {
                taste_klick(kb, x.a % 2 == 0);
            }
            break;
        }
        case Bildtaste: {
            // A click on the device picture: inside a key's zone or anywhere.
            if (!w.Frame1->isVisibleTo(&w) || !m.gezeigt()) break;
            const auto& zonen = Zonen(m.gezeigt()->typ);
            int tx = x.a * 16, ty = x.b * 170, taste = 255;
            if (!zonen.empty() && x.a % 4) {
                const Zone& z = zonen[x.a % zonen.size()];
                tx = (z.x1 + z.x2) / 2, ty = (z.y1 + z.y2) / 2;
            }
            taste = Zone_treffen(m.gezeigt()->typ, tx, ty);
            if (bedienen(w.Image2, [&] {
                    w.Image2_MouseMove(tx, ty);
                    w.Image2_MouseUp(x.b % 2 ? 2 : 1);
                    w.mnuCommand7->hide();
                })) {
                if (m.gezeigt()->typ == 75) taste = 255;
                taste_klick(taste, x.b % 2 == 0);
            }
            break;
        }
        case Typwahl: {
            // The position menu, reached on the grid only.
            if (!w.Frame1->isVisibleTo(&w) || !m.offen || deckend(w.Image3[m.pos]) || !w.Frame3->isEnabled()) break;
            const int code = x.a % 93 + 1;
            const bool enocean = Im_Enocean_Waehler(code);
            enocean ? w.mnuChooseEnocean_Click() : w.mnuChoose_Click();
            // An empty position is "Leer" already: choosing it again has nothing to do.
            muss = code != (m.gezeigt() ? m.gezeigt()->typ : kApparatLeer);
            w.Image4_Click(code - 1);
            enocean ? w.Command19_Click() : w.Command8_Click();
            typ_erwarten(code);
            break;
        }
        case Adresse:
            if (bedienen(w.Command2, [&] {
                    adresse_neu = std::to_string(x.a % 256);
                    w.Command2_Click();
                    adresse_neu.clear();
                })) {
                muss = true;
                darf_ablehnen = true;
                if (!m.gezeigt()) break;
                // The address the window gave; the device's inputs move with it.
                MGeraet& g = n.d.geraete[m.slot()];
                const std::string neu = p.Apparat_Adresse[m.slot()];
                RC_ASSERT(neu == g.adresse || neu == std::to_string(x.a % 256));
                const auto alt = Busadresse(g.adresse), ziel = Busadresse(neu);
                const auto anzahl = Adressenzahl(p.Apparat_Anzahl[m.slot()]);
                g.adresse = neu;
                if (alt && ziel && anzahl && *alt != *ziel) {
                    std::map<int, std::optional<Satz>> mit;
                    for (int i = 0; i < 4 * *anzahl; ++i)
                        if (4 * *alt + i < kEingaenge && 4 * *ziel + i < kEingaenge && nutzt(g.typ, i / 4))
                            mit[i] = n.d.satz_an(4 * *alt + i), n.d.saetze.erase(4 * *alt + i);
                    for (const auto& [i, s] : mit) n.d.satz_setzen(4 * *ziel + i, s);
                }
            }
            break;
        case Standort:
            if (bedienen(w.Text2, [&] {
                    tippen(w.Text2, x.text);
                    w.Text3->setFocus();
                }) && m.offen && !x.text.empty())
                n.d.kombis[m.kombi].ort = x.text;
            break;
        case Bezeichnung:
            if (bedienen(w.Text3, [&] {
                    tippen(w.Text3, x.text);
                    w.Text2->setFocus();
                }) && m.offen)
                n.d.kombis[m.kombi].bez = x.text;
            break;
        case Tastentext: {
            const int kb = gezeigt(w.TTxt, 24);
            if (kb == 24) break;
            if (bedienen(w.TTxt[kb], [&] { tippen(w.TTxt[kb], x.text); })) {
                const int t = m.boxslot(kb);
                if (t >= 0) n.d.text(t, x.text);
            }
            break;
        }
        case Neu:
            if (bedienen(w.Command9, [&] { w.Command9_Click(); })) {
                muss = true;
                darf_ablehnen = true;
                n.dialog = 1, n.dialog_nr = m.erste_freie();
                n.vor = m.offen ? m.kombi : -1, n.vor_pos = m.pos;
                n.offen = false, n.kombi = n.dialog_nr, n.eingang = -1;
            }
            break;
        case Aendern:
            if (bedienen(w.Command6, [&] { w.Command6_Click(); })) {
                muss = true;
                n.dialog = 2, n.dialog_nr = m.kombi, n.vor = m.kombi, n.vor_pos = m.pos;
                n.offen = false;
            }
            break;
        case Layout:
            bedienen(w.Image6[x.a % 17], [&] { w.Image6_Click(x.a % 17); });
            break;
        case OK: {
            std::string ort, bez;
            const int layout = w.Layout_Auswahl;
            if (bedienen(w.Command1, [&] {
                    if (x.b % 3) tippen(w.Text31, x.text);
                    if (x.b % 5 == 1) tippen(w.Text21, x.text);
                    ort = w.Text21->text().toStdString(), bez = w.Text31->text().toStdString();
                    w.Command1_Click();
                })) {
                muss = true;
                darf_ablehnen = true;
                n.d.kombis[m.dialog_nr] = {1, ort, bez, layout};
                n.dialog = 0, n.offen = true, n.kombi = m.dialog_nr;
                n.pos = m.dialog == 2 && Layout_zeigt(layout, m.vor_pos) ? m.vor_pos : 0;
            }
            break;
        }
        case Abbrechen:
            if (bedienen(w.Command14, [&] { w.Command14_Click(); })) {
                muss = true;
                // Back to what the window showed before "Neu" or "Ändern".
                n.dialog = 0, n.offen = m.vor >= 0;
                n.kombi = m.vor >= 0 ? m.vor : 0;
                n.pos = m.vor >= 0 && Layout_zeigt(m.d.kombis[m.vor].layout, m.vor_pos) ? m.vor_pos : 0;
            }
            break;
        case Loeschen:
            if (bedienen(w.Command13, [&] { w.Command13_Click(); })) {
                muss = true;
                darf_ablehnen = true;
                const int g = m.kombi;
                int h = -1;
                for (int i = kKombis - 1; i > g && h < 0; --i)
                    if (!m.d.kombis[i].ort.empty()) h = i;
                auto leeren = [&n](int nr) {
                    n.d.kombis[nr] = {};
                    for (int q = 0; q < 16; ++q) n.d.geraete.erase(nr * 16 + q);
                    for (int t = 0; t < 128; ++t) n.d.text(nr * 128 + t, ""), n.d.led(nr * 128 + t, kLedKeine);
                };
                leeren(g);
                if (h > g) {
                    n.d.kombis[g] = m.d.kombis[h];
                    for (int q = 0; q < 16; ++q)
                        if (const MGeraet* d = m.d.geraet(h * 16 + q)) n.d.geraete[g * 16 + q] = *d;
                    for (int t = 0; t < 128; ++t)
                        n.d.text(g * 128 + t, m.d.text_an(h * 128 + t)), n.d.led(g * 128 + t, m.d.led_an(h * 128 + t));
                    leeren(h);
                }
                n.offen = false, n.kombi = 0, n.taste_d = -1;
            }
            break;
        case Ausschneiden:
        case Kopieren: {
            const bool aus = x.art == Ausschneiden;
            if (bedienen(aus ? w.Command11 : w.Command12, [&] { aus ? w.Command11_Click() : w.Command12_Click(); })) {
                muss = aus;
                darf_ablehnen = true;
                if (!m.gezeigt()) break;
                // With the count the editor asks for when it is missing.
                Soll s = m;
                MGeraet& g = s.d.geraete[s.slot()];
                if (const Geraetetyp* t = Geraetetyp_von(g.typ); t && !zahl_von(g.typ, g.anzahl))
                    g.anzahl = std::to_string(t->adressen);
                n.ablage = ablage_von(s, aus ? 0 : 1);
                n.d = s.d;
                if (aus) n.d.loeschen(m.slot()), n.taste_d = -1;
            }
            break;
        }
        case Einfuegen:
            if (bedienen(w.Command4, [&] {
                    adresse_neu = std::to_string(x.a % 256);
                    w.Command4_Click();
                    adresse_neu.clear();
                })) {
                muss = true;
                darf_ablehnen = true;
                const MAblage& a = m.ablage;
                RC_ASSERT(a.einfuegbar);
                n.d.loeschen(m.slot());
                MGeraet g = a.g;
                if (a.modus == 1) g.marke.clear();   // a copy is no second radio sender
                if (!Busadresse(g.adresse)) g.adresse.clear();
                if (!g.adresse.empty()) {
                    const std::string ist = p.Apparat_Adresse[m.slot()];
                    if (ist == std::to_string(x.a % 256)) g.adresse = ist;
                }
                n.d.geraete[m.slot()] = g;
                const int eigen = n.d.eigene(m.kombi, m.pos);
                for (int j = 0; j < eigen; ++j) n.d.text(m.basis() + j, a.texte[j]), n.d.led(m.basis() + j, a.leds[j]);
                if (const auto adr = Busadresse(g.adresse)) {
                    const int c = std::min(24, 4 * zahl_von(g.typ, g.anzahl).value_or(0));
                    for (int i = 0; i < c && 4 * *adr + i < kEingaenge; ++i) {
                        if (!nutzt(g.typ, i / 4)) continue;
                        const auto s = a.saetze.find(i);
                        n.d.satz_setzen(4 * *adr + i, s == a.saetze.end() ? std::nullopt : std::optional<Satz>(s->second));
                    }
                }
                n.ablage = {};
                n.taste_d = -1;
            }
            break;
        case ApparatLoeschen:
            if (bedienen(w.Command3, [&] { w.Command3_Click(); })) {
                muss = true;
                darf_ablehnen = true;
                n.d.loeschen(m.slot());
                n.taste_d = -1;
            }
            break;
        case TasteAus:
        case TasteKopie:
        case TasteLoeschen:
        case TasteEin: {
            QPushButton* b = x.art == TasteAus     ? w.Command30
                             : x.art == TasteKopie ? w.Command31
                             : x.art == TasteEin   ? w.Command32
                                                   : w.Command33;
            if (!bedienen(b, [&] {
                    x.art == TasteAus     ? w.Command30_Click()
                    : x.art == TasteKopie ? w.Command31_Click()
                    : x.art == TasteEin   ? w.Command32_Click()
                                          : w.Command33_Click();
                }))
                break;
            darf_ablehnen = true;
            const int k = m.taste_gewaehlt();
            RC_ASSERT(k >= 0);
            const auto ein = m.eingang_von(k);
            if (!ein) break;
            const int t = m.tastenslot(k);
            const int typ = m.gezeigt()->typ;
            const bool geteilt = typ == 45 || typ == 69 || typ == 72 || typ == 76 || typ == 89;
            if (x.art == TasteAus || x.art == TasteKopie)
                n.taste = {true, x.art == TasteAus, t >= 0 ? m.d.text_an(t) : std::string(),
                           t >= 0 ? m.d.led_an(t) : kLedKeine, m.d.satz_an(*ein)},
                n.taste_einfuegbar = true;
            // What the key holds and the delete or paste would lose: its
            // text and LED link (a delete keeps those of shared slots), its
            // actions, its app record.
            if (x.art == TasteLoeschen || x.art == TasteEin) {
                const bool ein_ = x.art == TasteEin;
                const bool slot_weg = t >= 0 && (ein_ || !geteilt);
                const std::string text_neu = ein_ ? m.taste.text : std::string();
                const int led_neu = ein_ ? m.taste.led : kLedKeine;
                const auto alt = m.d.satz_an(*ein);
                const auto neu = ein_ ? m.taste.satz : std::nullopt;
                const auto leer = [](const App_Eigenschaften& a) { return a == App_Eigenschaften{} || a == app_leer(); };
                const std::size_t akt_alt = alt ? alt->aktionen : kKeineAktionen, akt_neu = neu ? neu->aktionen : kKeineAktionen;
                const App_Eigenschaften app_alt = alt ? alt->app : app_leer(), app_neu_ = neu ? neu->app : app_leer();
                taste_fragt = (slot_weg && !m.d.text_an(t).empty() && m.d.text_an(t) != text_neu) ||
                              (slot_weg && m.d.led_an(t) != kLedKeine && m.d.led_an(t) != led_neu) ||
                              (akt_alt != kKeineAktionen && akt_alt != akt_neu) ||
                              (!leer(app_alt) && !(app_alt == app_neu_ || (leer(app_alt) && leer(app_neu_))));
            }
            if (x.art == TasteAus || x.art == TasteLoeschen) {
                if (t >= 0 && !geteilt) n.d.text(t, ""), n.d.led(t, kLedKeine);
                n.d.satz_setzen(*ein, std::nullopt);
                if (x.art == TasteLoeschen) n.taste_einfuegbar = m.taste.ausgeschnitten;
            }
            if (x.art == TasteEin) {
                muss = true;
                if (t >= 0) n.d.text(t, m.taste.text), n.d.led(t, m.taste.led);
                n.d.satz_setzen(*ein, m.taste.satz);
                n.taste.ausgeschnitten = false;
                n.taste_einfuegbar = false;
            }
            break;
        }
        case Eigenschaften: {
            // The key menu of a key button, then its "Eigenschaften".
            const int kb = tastenmenue(24);
            if (kb < 0) break;
            if (!w.mnuEigenschaften->isEnabled()) break;
            w.mnuEigenschaften_Click();
            darf_ablehnen = true;
            if (const auto ein = m.eingang_von(kb)) n.eingang = *ein, n.taste_einfuegbar = false;
            break;
        }
        case AppText:
            if (m.eingang >= 0 && bedienen(w.Text12, [&] { tippen(w.Text12, x.text); })) {
                Satz s = m.d.satz_an(m.eingang).value_or(Satz{kKeineAktionen, app_leer()});
                s.app.Tastentext = x.text;
                n.d.satz_setzen(m.eingang, s);
            }
            break;
        case EigenschaftenZu:
            if (bedienen(w.Command23, [&] { w.Command23_Click(); })) {
                n.eingang = -1;
                n.taste_einfuegbar = m.taste.ausgeschnitten;
            }
            break;
        case Fokus: {
            // Moving the focus is showing, except where leaving an emptied
            // location box puts the stored text back (with a message).
            QWidget* ziele[] = {w.TreeView1, w.Text2, w.Text3, w.Text21, w.Text31, w.TTxt[x.b % 24], w.Command9};
            QWidget* z = ziele[x.a % 7];
            if (!sichtbar(z) || !z->isEnabled() || deckend(z)) break;
            z->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            break;
        }
        case LedListe: {
            const int kb = gezeigt(w.Combo_LED, 8);
            if (kb == 24) break;
            QComboBox* c = w.Combo_LED[kb];
            const int code = x.a % 2 ? 640 + x.a % 2 : x.a;
            if (bedienen(c, [&] {
                    c->setCurrentIndex(code);
                    emit c->activated(c->currentIndex());
                }) && m.gezeigt()) {
                const int typ = m.gezeigt()->typ;
                n.d.led(m.basis() + kb + (typ == 40 || typ == 78 ? 8 : 0), code);
            }
            break;
        }
        case LedSuche: {
            // The key menu's "LED-Rückmeldung finden" for a key of the device.
            const int kb = tastenmenue(8);
            if (kb < 0) break;
            if (!w.mnuRucksuch->isEnabled()) break;
            const auto ein = m.eingang_von(kb);
            w.mnuRucksuch_Click();
            darf_ablehnen = true;
            if (ein) {
                const auto treffer = LED_Rueckmeldungen(p, *ein);
                n.d.led(m.basis() + kb, treffer.empty() ? kLedKeine : treffer.front());
            }
            break;
        }
        case Schliessen:
            if (bedienen(w.Command5, [&] { w.Command5_Click(); })) geschlossen = w.result() == QDialog::Accepted;
            break;
        // ---- steps on partly covered key buttons
        case HilfeAufZu:
            if (w.Frame15->isHidden()) {
                if (bedienen(w.Image9, [&] { QTest::mouseClick(w.Image9, Qt::LeftButton); })) hilfe_nach = true;
            } else if (bedienen(w.Command27, [&] { QTest::mouseClick(w.Command27, Qt::LeftButton); })) {
                hilfe_nach = false;
            }
            break;
        case TeilTaste: {
            // With no panel over a key button, the help is opened over them
            // first, and closed again in the same step.
            auto t = teilweise_bedeckt(x.b);
            bool hilfe_auf = false;
            if (t.k < 0 && w.Frame15->isHidden() && sichtbar(w.Image9) && w.Image9->isEnabled() && !deckend(w.Image9)) {
                QTest::mouseClick(w.Image9, Qt::LeftButton);
                hilfe_auf = true;
                t = teilweise_bedeckt(x.b);
            }
            if (t.k >= 0) {
                gedeckt = true;
                QTest::mouseClick(w.Command15[t.k], x.a % 2 ? Qt::RightButton : Qt::LeftButton, {}, t.wo);
                if (w.mnuCommand7->isVisible()) RC_FAIL("Tastenmenü einer teilweise verdeckten Taste");
            }
            if (hilfe_auf) QTest::mouseClick(w.Command27, Qt::LeftButton);
            break;
        }
        case Panel: {
            // The combination that held the touch panel (3) or the 24 keys (5) when the case began.
            const int nr = x.a % 2 ? 5 : 3;
            QTreeWidgetItem* i = knoten(w, nr);
            if (!i || !sichtbar(w.TreeView1)) break;
            if (bedienen(w.TreeView1, [&] { w.TreeView1_NodeClick(i); })) n.offen = true, n.kombi = nr, n.pos = 0;
            break;
        }
        // ---- end of the steps on partly covered key buttons
        // ---- the type choice as a panel that stays open between steps
        case TypOeffnen:
            if (!w.Frame1->isVisibleTo(&w) || !m.offen || deckend(w.Image3[m.pos]) || !w.Frame3->isEnabled()) break;
            x.a % 2 ? w.mnuChooseEnocean_Click() : w.mnuChoose_Click();
            typwahl_nach = x.a % 2 ? 9 : 4;
            break;
        case TypBild: {
            // A type's picture, clicked (then "Schliessen") or double-clicked.
            if (!m.typwahl) break;
            QWidget* f = m.typwahl == 4 ? static_cast<QWidget*>(w.Frame4) : static_cast<QWidget*>(w.Frame9);
            std::vector<int> da;
            for (int i = 0; i < static_cast<int>(w.Image4.size()); ++i)
                if (w.Image4[static_cast<std::size_t>(i)]->parentWidget() == f && sichtbar(w.Image4[static_cast<std::size_t>(i)]))
                    da.push_back(i);
            if (da.empty()) break;
            const int i = da[static_cast<std::size_t>(x.a) % da.size()];
            const bool doppelt = x.b % 2 == 1;
            if (!bedienen(w.Image4[static_cast<std::size_t>(i)], [&] { doppelt ? w.Image4_DblClick(i) : w.Image4_Click(i); }))
                break;
            if (doppelt) typwahl_nach = 0;
            if (m.offen) typ_erwarten(i + 1);
            break;
        }
        case TypZu: {
            QPushButton* b = m.typwahl == 9 ? w.Command19 : w.Command8;
            if (bedienen(b, [&] { m.typwahl == 9 ? w.Command19_Click() : w.Command8_Click(); })) typwahl_nach = 0;
            break;
        }
        // ---- the help panel and the warning above the app properties
        case Hilfe:
            // What the help covers rests while it is shown (tried by the
            // keyboard, as Tab reaches it); its "Schliessen" takes it away.
            // A help left open by an earlier step is HilfeAufZu's to close.
            if (m.hilfe) break;
            if (!bedienen(w.Image9, [&] { w.Image9_Click(); })) break;
            RC_ASSERT(w.Frame15->isVisible());
            for (QWidget* c : w.findChildren<QWidget*>())
                if (sichtbar(c) && deckend(c) == w.Frame15 &&
                    (qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c))) {
                    gedeckt = true;
                    unter_flaeche(c);
                }
            hilfe_nach = !bedienen(w.Command27, [&] { w.Command27_Click(); });
            break;
        case Warnung:
            if (bedienen(w.Command25, [&] { w.Command25_Click(); })) warnung_nach = true;
            break;
        case WarnungZu:
            if (bedienen(w.Command24, [&] { w.Command24_Click(); })) warnung_nach = false;
            break;
        default:
            break;
        }
        u.melder.antworten.clear();
        Boxen boxen;
        boxen.ja = x.ja;
        boxen.alle.assign(u.melder.gezeigt.begin() + static_cast<long>(boxen_vorher), u.melder.gezeigt.end());

        // The questions a step may ask, and what a "Nein" keeps.
        // A cut device or key waits in its clipboard until the user lets it go.
        const bool apparat_offen = m.ablage.einfuegbar && m.ablage.modus == 0;
        const bool taste_offen = m.taste.voll && m.taste.ausgeschnitten;
        if (x.art == Ausschneiden || x.art == Kopieren) {
            if (apparat_offen && !boxen.bejaht("Zwischenablage")) n = m;
        }
        if (x.art == TasteAus || x.art == TasteKopie) {
            if (taste_offen && !boxen.bejaht("Zwischenablage")) n = m;
        }
        // A key that holds something goes only by the question that names it.
        if (taste_fragt && !boxen.bejaht(x.art == TasteEin ? "Einfügen" : "Löschen")) n = m;
        // A device or combination goes only by the question that names it.
        if ((x.art == ApparatLoeschen || x.art == Loeschen) && !boxen.bejaht("Löschen")) n = m;
        if (x.art == Einfuegen && m.gezeigt() && m.gezeigt()->typ != kApparatLeer && !boxen.bejaht("Einfügen"))
            n = m;
        // Keys change owner only by a question the user answered "Ja".
        if ((x.art == Typwahl || x.art == Einfuegen) && m.offen && m.d.nachbar_mit_tasten(m.kombi, m.pos) >= 0 &&
            !(x.ja && boxen.frage()))
            n = m;
        // A type that leaves an address of the device to other devices takes
        // the records of its inputs away, by the question that names them.
        if ((x.art == Typwahl || x.art == TypBild) && boxen.gefragt("Typ ändern")) {
            if (!boxen.bejaht("Typ ändern")) {
                n = m;
            } else if (const MGeraet* alt = m.gezeigt(); alt && n.gezeigt()) {
                const auto a = Busadresse(alt->adresse);
                const int c = zahl_von(alt->typ, alt->anzahl).value_or(0);
                for (int v = 0; a && v < c; ++v)
                    if (nutzt(alt->typ, v) && !nutzt(n.gezeigt()->typ, v))
                        for (int e = 4 * (*a + v); e < 4 * (*a + v) + 4; ++e) n.d.saetze.erase(e);
            }
        }
        // An LED chosen for a device without a count its type can have waits
        // for its type's count: without it the link would never be derived.
        if (x.art == LedListe && m.gezeigt() && m.gezeigt()->typ != kApparatLeer &&
            !zahl_von(m.gezeigt()->typ, m.gezeigt()->anzahl) &&
            (!boxen.bejaht("Adressen-Anzahl") || boxen.enthaelt("kann nicht gesetzt werden")))
            n = m;
        // A cut key pasted where it has no slot of its own keeps its text and LED in the clipboard.
        if (x.art == TasteEin && m.taste.ausgeschnitten && m.taste_gewaehlt() >= 0 &&
            m.tastenslot(m.taste_gewaehlt()) < 0 && (!m.taste.text.empty() || m.taste.led != kLedKeine))
            n = m;
        // ---- rules the added steps need
        // A type chosen on the panel takes no neighbour's keys either.
        if (x.art == TypBild && m.offen && m.d.nachbar_mit_tasten(m.kombi, m.pos) >= 0 && !(x.ja && boxen.frage()))
            n = m;
        // The combination dialog stores a layout only where it hides no
        // device and suits each one, and both texts only when given; else it
        // refuses and says why. What it may store, it stores.
        bool box_noetig = false;
        if (x.art == OK && darf_ablehnen) {
            const MKombi& kn = n.d.kombis[static_cast<std::size_t>(m.dialog_nr)];
            if (kn.ort.empty() || kn.bez.empty() || layout_verboten(m.d, m.dialog_nr, layout_gewaehlt)) {
                n = m;
                box_noetig = true;
            } else {
                darf_ablehnen = false;
            }
        }
        // Opening the app properties, also anew for the key they show, hides the warning.
        if (n.eingang != m.eingang || n.eingang < 0 || eigenschaften_neu) warnung_nach = false;
        if (n.dialog != m.dialog || (x.art == Typwahl && typwahl_geht)) typwahl_nach = 0;
        n.typwahl = typwahl_nach, n.hilfe = hilfe_nach, n.warnung = warnung_nach;
        // A changed LED link marks its device's addresses for the next transfer.
        const bool led_neu = (x.art == LedListe || x.art == LedSuche) && n.d.leds != m.d.leds;
        const std::optional<MGeraet> led_geraet = m.gezeigt() ? std::optional<MGeraet>(*m.gezeigt()) : std::nullopt;

        // A count given by "Ja" to the question about it: the step goes on
        // or refuses from there; a key click then chooses its key, while a
        // step that asks for the count for another reason (a copy, the
        // address) chooses none.
        Soll basis = m;
        if (boxen.bejaht("Adressen-Anzahl") && m.gezeigt() && !zahl_von(m.gezeigt()->typ, m.gezeigt()->anzahl) &&
            !boxen.enthaelt("kann nicht gesetzt werden")) {
            const std::string a = p.Apparat_Anzahl[m.slot()];
            const Geraetetyp* g = Geraetetyp_von(m.gezeigt()->typ);
            if (g && a == std::to_string(g->adressen)) {
                basis.d.geraete[m.slot()].anzahl = a;
                if (n.d.geraet(m.slot()) && n.d.geraet(m.slot())->anzahl == m.gezeigt()->anzahl)
                    n.d.geraete[m.slot()].anzahl = a;
                if (taste_geklickt) n.taste_waehlen(n.taste_k);
                basis.taste_d = n.taste_d, basis.taste_k = n.taste_k;
            }
        }

        if (geschlossen) {
            if (taste_offen && !boxen.bejaht("Zwischenablage")) RC_FAIL("Ausgeschnittene Taste verloren ohne Frage");
            if (apparat_offen && !boxen.bejaht("Zwischenablage")) RC_FAIL("Ausgeschnittener Apparat verloren ohne Frage");
            schliessen_pruefen(x.a % 2 == 1);
            return;
        }

        // The project equals the model after the step, or, where the editor
        // may refuse and said why, the model before it.
        const Daten ist = lesen(p);
        const std::string stand_nachher = stand();
        const MAblage ablage = ablage_ist();
        const MTaste taste = taste_ist();
        bool getan = ist == n.d && ablage == n.ablage && taste == n.taste;
        const bool abgelehnt = darf_ablehnen && !boxen.alle.empty() && ist == basis.d && taste == m.taste &&
                               (ablage == m.ablage || (m.ablage.modus == 1 && !ablage.einfuegbar));
        if (gedeckt) {
            // A control beneath a raised panel does nothing.
            if (stand_nachher != stand_vorher || zustand() != zustand_vorher || !boxen.alle.empty())
                RC_FAIL(std::string("Verdecktes Element hat gehandelt: ") + name_von(x.art) + " [" + zustand_vorher +
                        "] -> [" + zustand() + "]");
        }
        // A refusal that says why, where doing would change nothing either.
        for (const auto& b : boxen.alle)
            if (abgelehnt && b.knoepfe == Knoepfe::OK) getan = false;
        if (!getan && !abgelehnt) {
            std::string s = unterschied(n.d, ist);
            if (!(ablage == n.ablage)) s += "Apparat-Ablage: soll " + zeigen(n.ablage) + ", ist " + zeigen(ablage) + "; ";
            if (!(taste == n.taste)) s += "Tasten-Ablage weicht ab; ";
            for (const auto& b : boxen.alle) s += "[" + b.titel + ": " + b.text + "] ";
            RC_FAIL(std::string(name_von(x.art)) + ": " + s);
        }
        if (getan) {
            m = n;
            // The tree marks the combination "OK" stored and shows, number 0
            // too, so Return in the tree opens it.
            if (x.art == OK && darf_ablehnen && m.offen) {
                QTreeWidgetItem* i = w.TreeView1->currentItem();
                RC_ASSERT(i != nullptr);
                RC_ASSERT(i->data(0, Qt::UserRole).toString().toStdString() ==
                          std::to_string(m.kombi) + kKombiMarke);
            }
        } else {
            m.d = basis.d;
            m.ablage = ablage;   // a refused paste of a copy lets the copy go
            // A refusal still shows the key the step chose.
            if (x.art == Taste || x.art == Bildtaste || x.art == Eigenschaften || x.art == LedSuche)
                m.taste_d = n.taste_d, m.taste_k = n.taste_k;
        }

        // A key chosen on one device is no key of another one shown.
        if (m.offen && m.slot() != m.taste_d) m.taste_d = -1;

        // ---- checks of the added steps
        m.typwahl = typwahl_nach, m.hilfe = hilfe_nach, m.warnung = warnung_nach;
        if (box_noetig) RC_ASSERT(!boxen.alle.empty());
        if (getan && led_neu && led_geraet) {
            const auto a = Busadresse(led_geraet->adresse);
            const auto c = Adressenzahl(led_geraet->anzahl);
            if (a && c)
                for (int y = *a; y < *a + *c && y < kBusadressen; ++y)
                    if (p.LedGeaendert[static_cast<std::size_t>(y)] != 1)
                        RC_FAIL("LED-Verknüpfung geändert, Adresse " + std::to_string(y) + " nicht zum Senden markiert");
        }

        // Every change the file would keep marks the project unsaved, and a
        // click that left it as it was (a dialog cancelled, a refusal, a copy)
        // leaves the mark as it was.
        if (stand_nachher != stand_vorher) RC_ASSERT(p.Projekt_geaendert == 1);
        // Typing stores key by key: retyping the text a box held passes
        // through other texts, each a change the mark rightly follows.
        const bool tippt = x.art == Standort || x.art == Bezeichnung || x.art == Tastentext || x.art == AppText;
        if (!tippt && stand_nachher == stand_vorher) RC_ASSERT(p.Projekt_geaendert == geaendert_vorher);
        // A button that must act did something or said why.
        if (muss && boxen.alle.empty()) RC_ASSERT(zustand() != zustand_vorher || stand_nachher != stand_vorher);
        gezeigtes_pruefen();
    }

    // What the window shows is what the model says it shows.
    void gezeigtes_pruefen() {
        Einmask8& w = *e;
        const int c = k.auswahl.Akt_Kombi;
        // ---- the panels that stay open between steps
        RC_ASSERT(w.Frame4->isVisibleTo(&w) == (m.typwahl == 4));
        RC_ASSERT(w.Frame9->isVisibleTo(&w) == (m.typwahl == 9));
        RC_ASSERT(w.Frame15->isVisibleTo(&w) == m.hilfe);
        RC_ASSERT(w.Frame13->isVisibleTo(&w) == (m.warnung && m.eingang >= 0));
        RC_ASSERT(w.Frame5->isVisibleTo(&w) == (m.dialog != 0));
        if (m.dialog) {
            RC_ASSERT(c == m.dialog_nr);
            RC_ASSERT(w.Text6->text().toStdString() == std::to_string(m.dialog_nr));
            RC_ASSERT(!w.Frame2->isVisibleTo(&w));
            return;
        }
        RC_ASSERT(w.Frame2->isVisibleTo(&w) == m.offen);
        if (m.offen) {
            RC_ASSERT(c == m.kombi);
            RC_ASSERT(p.Akt_Position == m.pos);
            RC_ASSERT(w.Text6->text().toStdString() == std::to_string(c));
            RC_ASSERT(w.Text2->text().toStdString() == m.d.kombis[c].ort || w.Text2->text().isEmpty());
            RC_ASSERT(w.Frame3->title().toStdString() ==
                      "Kombination " + m.d.kombis[c].ort + " - " + m.d.kombis[c].bez);
        }
        if (w.Frame1->isVisibleTo(&w)) {
            RC_ASSERT(m.offen);
            const MGeraet* g = m.gezeigt();
            RC_ASSERT(w.Image3[m.pos]->hat_rahmen());
            RC_ASSERT(w.Text1->text().toInt() == (g ? g->typ : kApparatLeer));
            RC_ASSERT(w.Text4->text().toStdString() == (g ? g->adresse : std::string()));
            // The key panel shows the device's own key texts, a neighbour's never.
            for (int j = 0; j < 24; ++j) {
                if (!w.TTxt[j]->isVisibleTo(&w)) continue;
                const int t = m.boxslot(j);
                const std::string soll = t >= 0 ? m.d.text_an(t) : std::string();
                if (w.TTxt[j]->text().toStdString() != soll)
                    RC_FAIL("Tastenfeld " + std::to_string(j) + " zeigt '" + w.TTxt[j]->text().toStdString() +
                            "', eigen ist '" + soll + "'");
            }
            // The key buttons act on a key chosen on this device, and only
            // while no panel covers them and no record of a key is shown.
            const bool frei = m.taste_gewaehlt() >= 0 && m.eingang < 0 && !deckend(w.Command30);
            if (w.Command30->isEnabled() != frei || w.Command33->isEnabled() != frei)
                RC_FAIL("Tastenknöpfe " + std::to_string(w.Command30->isEnabled()) + ", gewählt ist Taste " +
                        std::to_string(m.taste_gewaehlt()) + " (" + std::to_string(m.taste_k) + " auf " +
                        std::to_string(m.taste_d) + "), Apparat " + std::to_string(m.slot()) + " Typ " +
                        std::to_string(g ? g->typ : -1) + " n" + (g ? g->anzahl : "") + "; Editor Taste " +
                        std::to_string(w.Akt_Tastennummer));
        } else {
            for (QPushButton* b : {w.Command30, w.Command31, w.Command32, w.Command33}) RC_ASSERT(!b->isEnabled());
            for (QPushButton* b : w.Command7) RC_ASSERT(!b->isEnabled());
        }
        RC_ASSERT(w.mnuPaste->isEnabled() == m.ablage.einfuegbar);
        if (w.Frame11->isHidden()) RC_ASSERT(w.mnuKeyPaste->isEnabled() == m.taste_einfuegbar);
        // The app-properties frame shows the record of the input chosen.
        RC_ASSERT(w.Frame11->isVisibleTo(&w) == (m.eingang >= 0));
        if (m.eingang >= 0) {
            RC_ASSERT(w.Akt_Eingang == m.eingang);
            const auto s = m.d.satz_an(m.eingang);
            const App_Eigenschaften app = s ? s->app : app_leer();
            if (w.Text12->text().toStdString() != app.Tastentext)
                RC_FAIL("Eigenschaften zeigen '" + w.Text12->text().toStdString() + "' statt '" + app.Tastentext +
                        "' von Eingang " + std::to_string(m.eingang));
        }
    }

    // Closing: the saved file reads back as memory holds it; a save clears
    // the mark; the editor is opened again with empty clipboards.
    void schliessen_pruefen(bool speichern) {
        e.reset();
        // ---- after closing: the mark tells what differs from the file last
        // saved, and the derived LED table follows the key links.
        if (datei() != gespeichert_) RC_ASSERT(p.Projekt_geaendert == 1);
        else if (geaendert_vor_schritt_ == 0) RC_ASSERT(p.Projekt_geaendert == 0);
        {
            std::map<int, int> soll;   // input → LED, the later device winning a shared input
            for (const auto& [d, g] : m.d.geraete) {
                const auto a = Busadresse(g.adresse);
                const auto c = zahl_von(g.typ, g.anzahl);
                if (!a || !c) continue;
                const int eigen = m.d.eigene(d / 16, d % 16);
                for (int t = 0; t < std::min(24, 4 * *c) && 4 * *a + t < kEingaenge; ++t)
                    if (nutzt(g.typ, t / 4)) soll[4 * *a + t] = t < eigen ? m.d.led_an(d / 16 * 128 + d % 16 * 8 + t) : kLedKeine;
            }
            for (const auto& [ein, led] : soll)
                if (p.LedAusgang[static_cast<std::size_t>(ein)] != led)
                    RC_FAIL("Abgeleitete LED von Eingang " + std::to_string(ein) + ": soll " + std::to_string(led) +
                            ", ist " + std::to_string(p.LedAusgang[static_cast<std::size_t>(ein)]));
        }
        const auto q = test::gespeichert_und_geladen(p);
        RC_ASSERT(Projektdatei_erzeugen(*q, "910") == datei());
        RC_ASSERT(lesen(p) == m.d);
        abgeleitet_pruefen();
        if (speichern) {
            Speicher_Adapter sp(k.speicher);
            Dateidienste d{k.melder, sp, k.zufall};
            Projekt_speichern(p, d);
            RC_ASSERT(p.Speicherfehler == 0);
            p.Projekt_geaendert = 0;
            auto r = test::gespeichert_und_geladen(p);
            Projektdatei_einlesen(*r, test::datei_inhalt(p.Projekt_Pfad + ".qel"));
            RC_ASSERT(Projektdatei_erzeugen(*r, "910") == datei());
            gespeichert_ = datei();
        }
        const int geaendert = p.Projekt_geaendert;
        oeffnen();
        // Opening stores nothing and marks nothing.
        RC_ASSERT(p.Projekt_geaendert == geaendert);
        RC_ASSERT(lesen(p) == m.d);
        const Daten d = m.d;
        m = Soll{};
        m.d = d;
        gezeigtes_pruefen();
    }
};

struct Leer {};

struct Schritt : rc::state::Command<Leer, Anlage> {
    Aktion x;
    explicit Schritt(Aktion a) : x(std::move(a)) {}
    void run(const Leer&, Anlage& s) const override { s.schritt(x); }
    void show(std::ostream& os) const override {
        os << name_von(x.art) << '(' << x.a << ", " << x.b << ", " << (x.ja ? "Ja" : "Nein") << ", \"" << x.text
           << "\")";
    }
};

// Steps that show and edit come more often than those that open the
// combination dialog, which hides most of the window until it is closed.
rc::Gen<int> art() {
    return rc::gen::weightedElement<int>(
        {{6, Knoten},       {6, Position},       {4, Taste},        {3, Bildtaste},     {3, Typwahl},
         {2, Adresse},      {2, Standort},       {2, Bezeichnung},  {3, Tastentext},    {2, Neu},
         {1, Aendern},      {2, Layout},         {3, OK},           {3, Abbrechen},     {2, Loeschen},
         {2, Ausschneiden}, {2, Kopieren},       {3, Einfuegen},    {2, ApparatLoeschen}, {2, TasteAus},
         {2, TasteKopie},   {3, TasteEin},       {2, TasteLoeschen}, {2, Eigenschaften}, {2, AppText},
         {2, EigenschaftenZu}, {2, Fokus},       {2, LedListe},     {1, LedSuche},      {1, Schliessen},
         // the added steps
         {3, Stelle},       {2, TasteUeber},     {2, TypOeffnen},   {3, TypBild},       {1, TypZu},
         {1, Hilfe},        {1, Warnung},        {1, WarnungZu},
         // the steps on partly covered key buttons; HilfeAufZu leaves the
         // help open for the next steps, which lay out key buttons beneath it
         {2, HilfeAufZu},   {3, TeilTaste},    {2, Panel},
         // devices beside a thermostat, a count its type cannot have
         {3, Inhaber}});
}

// Every kind of step and every value at every size of the case: RapidCheck
// scales a range with the size, which would leave the later kinds out.
rc::Gen<Aktion> aktion() {
    return rc::gen::resize(100, rc::gen::build<Aktion>(rc::gen::set(&Aktion::art, art()),
                                  rc::gen::set(&Aktion::a, rc::gen::inRange(0, 256)),
                                  rc::gen::set(&Aktion::b, rc::gen::inRange(0, 24)),
                                  rc::gen::set(&Aktion::ja, rc::gen::arbitrary<bool>()),
                                  rc::gen::set(&Aktion::text, rc::gen::element<std::string>("", "A", "Keller", "Küche 2"))));
}

} // namespace

// Sequences of up to kSchritte steps: long enough to cut, open a new
// combination, paste and close, short enough that the suite runs in seconds.
// The suite's count (tests/tree/CMakeLists.txt) is what catches, from its
// fixed seed, each class of fault planted into the editor: an edit landing in
// the neighbouring key slot, "Abbrechen" left on the new number, a cut device
// dropped without the question, a showing that writes, a neighbour's key
// texts shown as the device's own, a panel that leaves a covered control in use.
constexpr int kSchritte = 40;

RC_GTEST_PROP(Einmask8Folge, HandlerKeepTheirPromises, ()) {
    const auto folge = *rc::gen::resize(kSchritte, rc::state::gen::commands(Leer{}, [](const Leer&) {
        return rc::gen::map(aktion(), [](Aktion a) {
            return std::shared_ptr<const rc::state::Command<Leer, Anlage>>(std::make_shared<Schritt>(std::move(a)));
        });
    }));
    Anlage s;
    rc::state::runAll(folge, Leer{}, s);
}
