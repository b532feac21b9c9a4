#include "vertrag_rahmen.h"

#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>

#include "clocks/uhr.h"
#include "clocks/uhr_eintrag.h"
#include "devices/geraetetypen.h"
#include "devices/tastenlogik.h"
#include "inputs4/einmask.h"
#include "inputs4/tasterbild.h"
#include "inputs4/treffer.h"
#include "model/ableitungen.h"
#include "model/zahltext.h"
#include "tree/bildfeld.h"
#include "tree/einmask8.h"

namespace rir::test {

void Rahmen::dazu(const Rahmen& r) {
    alles = alles || r.alles;
    familien.insert(r.familien.begin(), r.familien.end());
    tabellen.insert(r.tabellen.begin(), r.tabellen.end());
    saetze.insert(r.saetze.begin(), r.saetze.end());
    if (!r.wie.empty()) wie += (wie.empty() ? "" : "; ") + r.wie;
}

bool Rahmen::erlaubt(const Satzaenderung& a) const {
    return alles || verwaltungstabelle(a.tabelle) || familien.count(a.satz.familie) || tabellen.count(a.tabelle) ||
           saetze.count(a.satz) || saetze.count(Satz{a.satz.familie, -1});
}

namespace {

int lage(const Fensterlage& l, const char* was, int sonst = -1) {
    const auto i = l.find(was);
    return i == l.end() ? sonst : i->second;
}

template <class T> T* kind(QWidget* w, const char* name) { return w->findChild<T*>(QString::fromLatin1(name)); }

bool sichtbar(QWidget* w, const char* name) {
    QWidget* c = kind<QWidget>(w, name);
    return c && c->isVisible();
}

// The number in a control array element's name: "Etxt(5)" gives 5.
int nummer(const std::string& element) {
    const std::size_t auf = element.find('(');
    if (auf == std::string::npos) return -1;
    try {
        return std::stoi(element.substr(auf + 1));
    } catch (...) {
        return -1;
    }
}

bool beginnt(const std::string& s, const char* vorsatz) { return s.rfind(vorsatz, 0) == 0; }

// The number the first group of `muster` finds in a text drawn; -1 for none.
int zahl_in(const QString& text, const QString& muster) {
    const QRegularExpressionMatch m = QRegularExpression(muster).match(text);
    bool ok = false;
    const int n = m.hasMatch() ? m.captured(1).toInt(&ok) : -1;
    return ok ? n : -1;
}

Rahmen nichts(const char* wie) {
    Rahmen r;
    r.wie = wie;
    return r;
}

Rahmen familien(std::initializer_list<const char*> f, const char* wie) {
    Rahmen r;
    for (const char* x : f) r.familien.insert(x);
    r.wie = wie;
    return r;
}

// The names of outputs, dimmer channels and timers an action editor shows
// and takes over with its OK.
Rahmen namen() { return familien({"Ausgang", "Dimmer", "Timer"}, "the names of outputs, dimmers and timers"); }

// What the derivation that closing or a transfer runs may set: the tables
// derived from the installation tree and the flags that follow the actions.
Rahmen ableitung() {
    Rahmen r;
    r.tabellen = {"LedAusgang", "ThermoFlag",  "LedGeaendert",    "Taste_HatFunktion", "Taste_geaendert",
                  "Uhr_HatFunktion", "Uhr_geaendert", "Timer_HatFunktion", "Timer_geaendert", "Empfaenger_geaendert",
                  "Kamera"};
    r.wie = "the derived tables";
    return r;
}

// A module of the four-key editor: its texts, flags and type, its four
// inputs, and the key slots of the devices of the tree that hold them.
void modul_dazu(Rahmen& r, const Projekt& p, int b) {
    if (b < 0 || b >= kBusadressen) return;
    r.satz("Baugruppe", b);
    for (int e = 4 * b; e < 4 * b + 4; ++e) {
        r.satz("Eingang", e);
        if (const auto t = Baum_Eingang(p, e); t && t->taste.slot >= 0) r.satz("Tastenslot", t->taste.slot);
    }
}

// A combination of the installation editor: its record, its sixteen device
// slots and 128 key slots, and every bus address a device of it holds.
void kombi_dazu(Rahmen& r, const Projekt& p, int k) {
    if (k < 0 || k >= kKombis) return;
    r.satz("Kombi", k);
    for (int d = 16 * k; d < 16 * k + 16; ++d) {
        r.satz("Apparat", d);
        for (const int a : Apparat_Belegung(p, d)) modul_dazu(r, p, a);
    }
    for (int t = 128 * k; t < 128 * k + 128; ++t) r.satz("Tastenslot", t);
}

// A key of the installation editor's key panel, as the panel draws it: the
// combination its number box names, the position whose picture is framed.
struct Tastenort {
    int kombi = -1, pos = -1;
    bool da() const { return kombi >= 0 && kombi < kKombis && pos >= 0 && pos < 16; }
};
Tastenort tastenort(const Fensterlage& l) { return {lage(l, "Kombi_gezeigt"), lage(l, "Position_gezeigt")}; }

// Which record of its family an editor shows: the one the user's action
// opened it on; where the test cannot tell that from the action (a key of
// the installation editor), the one the window that opened it chose.
int gezeigter_satz(const Schrittlage& s, const char* wahl) { return s.satz ? *s.satz : lage(s.lage_vorher, wahl); }

Rahmen ereignis(const char* familie, const char* wahl, const Schrittlage& s) {
    Rahmen r = namen();
    const int n = gezeigter_satz(s, wahl);
    r.satz(familie, n);
    r.wie = std::string(familie) + " " + std::to_string(n) + " and the names";
    return r;
}

struct Fensterrahmen {
    const char* fenster;
    // What closing the window may store: everything the window edits.
    std::function<Rahmen(const Schrittlage&)> geschlossen;
    // What a step that leaves it open may change; none: nothing (the window
    // takes its edits over when it closes).
    std::function<Rahmen(const Schrittlage&)> offen = {};
};

const std::vector<Fensterrahmen>& fensterrahmen() {
    static const std::vector<Fensterrahmen> r = {
        {"Actmask", [](const Schrittlage& s) { return ereignis("Eingang", "Akt_Taste", s); }},
        {"Actmask_uhr", [](const Schrittlage& s) { return ereignis("Uhr", "Akt_Schaltzeit", s); }},
        {"Actmask_timer", [](const Schrittlage& s) { return ereignis("Timerereignis", "Akt_Timerereignis", s); }},
        // The settings at start store, when they close, the outputs and
        // channels the user's steps named on the modules they showed.
        {"Actmask_init",
         [](const Schrittlage& s) {
             Rahmen r = nichts("the outputs and channels the steps named");
             if (s.benannt) r.saetze = *s.benannt;
             return r;
         }},
        {"Dimmermode", [](const Schrittlage&) { return familien({"Dimmer"}, "the dimmer channels"); }},
        {"Storentimer", [](const Schrittlage&) { return familien({"Storen"}, "the blind parameters"); }},
        {"Form_Setup_uhr", [](const Schrittlage&) { return familien({"Sequenz", "Uhrwahl"}, "the sequencer"); }},
        {"Timer_trepp", [](const Schrittlage&) { return familien({"Timer", "Timerzeit"}, "the timers and their times"); }},
        {"Uhr_Astro",
         [](const Schrittlage& s) {
             Rahmen r = familien({"Uhrdaten"}, "");
             const int n = gezeigter_satz(s, "Akt_Schaltzeit");
             r.satz("Uhr", n);
             r.wie = "clock entry " + std::to_string(n);
             return r;
         }},
        {"IP_Kameras", [](const Schrittlage&) { return familien({"Kamera", "Kameradatensatz"}, "the cameras"); }},
        // The EnOcean window stores the entry of the device it shows and the
        // receivers' fields, and clears the rows whose transmitter the entry
        // took over (each move asked for): a row that held the ID the device
        // holds now and holds none any more.
        {"Enocean_Definition",
         [](const Schrittlage& s) {
             Rahmen r = familien({"Empfaenger"}, "");
             const int d = s.satz ? *s.satz : 16 * lage(s.lage_vorher, "Akt_Kombi") + lage(s.lage_vorher, "Akt_Position");
             r.satz("Apparat", d);
             if (d >= 0 && d < static_cast<int>(kApparate)) {
                 const std::string& id = s.nachher.Enocean_ID[static_cast<std::size_t>(d)];
                 for (std::size_t i = 0; i < kApparate; ++i)
                     if (!id.empty() && s.vorher.Enocean_ID[i] == id && s.nachher.Enocean_ID[i].empty())
                         r.satz("Apparat", static_cast<int>(i));
             }
             r.wie = "the EnOcean entry of device " + std::to_string(d) + ", the rows it took over and the receivers";
             return r;
         }},
        {"Enocean_Send",
         [](const Schrittlage&) {
             Rahmen r = nichts("the receivers' change marks");
             r.tabellen = {"Empfaenger_geaendert"};
             return r;
         },
         [](const Schrittlage&) {
             Rahmen r = nichts("the receivers' change marks");
             r.tabellen = {"Empfaenger_geaendert"};
             return r;
         }},
        // The app export stores the title as it is typed; exporting gives an
        // empty stream pool of a camera its "0".
        {"RARodo_Form", [](const Schrittlage&) { return familien({"App", "Kamera"}, "the app title and the cameras' stream pools"); },
         [](const Schrittlage&) { return familien({"App", "Kamera"}, "the app title and the cameras' stream pools"); }},
        // The weather editor stores the function shown when it is left and
        // its name as it is typed.
        {"Wetterlogik", [](const Schrittlage&) { return familien({"Wetter"}, "the weather functions"); },
         [](const Schrittlage& s) {
             Rahmen r = nichts("");
             r.satz("Wetter", lage(s.lage_vorher, "Funktion"));
             r.wie = "weather function " + std::to_string(lage(s.lage_vorher, "Funktion"));
             return r;
         }},
        // The four-key editor stores as it is edited: a step changes the module
        // of the row it acts on or, for the controls of the row selected
        // (key texts, LED lists, pictures), that row's module; a
        // multi-sender lays out the five modules below it.
        {"Einmask",
         [](const Schrittlage&) {
             return familien({"Baugruppe", "Eingang", "Tastenslot"}, "the modules, their inputs and key slots");
         },
         [](const Schrittlage& s) {
             Rahmen r = nichts("");
             // The page and row as drawn: the page's button ticked, the row's
             // box marked yellow.
             const int gruppe = lage(s.lage_vorher, "Gruppe_gezeigt", 0);
             const int n = nummer(s.element);
             // A key's text or LED list changes that key's input only (and the
             // key slot of the tree device that holds it).
             if ((beginnt(s.element, "Stxt(") || beginnt(s.element, "Combo_LED(")) && n >= 0 && n < 4) {
                 const int z = lage(s.lage_vorher, "Zeile_gezeigt");
                 const int e = (gruppe * 16 + z) * 4 + n;
                 if (z < 0 || e < 0 || e >= kEingaenge) return nichts("nothing: no row is marked");
                 r.satz("Eingang", e);
                 r.satz("Baugruppe", gruppe * 16 + z);
                 for (const Projekt* p : {&s.vorher, &s.nachher})
                     if (const auto t = Baum_Eingang(*p, e); t && t->taste.slot >= 0) r.satz("Tastenslot", t->taste.slot);
                 r.wie = "input " + std::to_string(e) + ", key " + std::to_string(n + 1) + " of the row marked";
                 return r;
             }
             const bool zeilenelement = beginnt(s.element, "Etxt(") || beginnt(s.element, "Check1(") ||
                                        beginnt(s.element, "Delete(") || beginnt(s.element, "E0(");
             std::vector<int> zeilen;
             if (zeilenelement && n >= 0) zeilen.push_back(n);
             else
                 for (const auto* l : {&s.lage_vorher, &s.lage_nachher})
                     if (lage(*l, "Zeile_gezeigt") >= 0) zeilen.push_back(lage(*l, "Zeile_gezeigt"));
             const int weiter = beginnt(s.element, "Auswahl(") ? 5 : 0;
             for (const int z : zeilen)
                 for (int b = gruppe * 16 + z; b <= gruppe * 16 + z + weiter; ++b)
                     for (const Projekt* p : {&s.vorher, &s.nachher}) modul_dazu(r, *p, b);
             // Removing a multi-sender gives back all six of its modules,
             // from its first, wherever the row shown lies in it.
             if (s.element == "Command1")
                 for (const int z : zeilen)
                     if (const auto anfang = Mehrfachsender_Anfang(s.vorher, gruppe * 16 + z))
                         for (int b = *anfang; b <= *anfang + 5; ++b)
                             for (const Projekt* p : {&s.vorher, &s.nachher}) modul_dazu(r, *p, b);
             r.wie = "the module of row " + (zeilen.empty() ? std::string("-") : std::to_string(zeilen.front())) +
                     " of page " + std::to_string(gruppe);
             return r;
         }},
        // The clock window stores the texts of every page when it closes; a
        // step changes the entries of the page shown.
        {"Uhr", [](const Schrittlage&) { return familien({"Uhr", "Uhrdaten"}, "the clock entries"); },
         [](const Schrittlage& s) {
             Rahmen r = familien({"Uhrdaten"}, "");
             // A row's own controls: that row's entry on the page drawn.
             const int n = nummer(s.element);
             if ((beginnt(s.element, "Schaltzweck_txt(") || beginnt(s.element, "Schaltzeit_txt(") ||
                  beginnt(s.element, "Zeitsetz(") || beginnt(s.element, "Funktion(")) &&
                 n >= 0 && n < kUhrZeilen) {
                 const int e = Schaltzeit_Index(lage(s.lage_vorher, "Uhr", 0), lage(s.lage_vorher, "Tag", 0), n);
                 r.satz("Uhr", e);
                 r.wie = "clock entry " + std::to_string(e) + " of row " + std::to_string(n);
                 return r;
             }
             for (const auto* l : {&s.lage_vorher, &s.lage_nachher})
                 for (int z = 0; z < kUhrZeilen; ++z)
                     r.satz("Uhr", Schaltzeit_Index(lage(*l, "Uhr", 0), lage(*l, "Tag", 0), z));
             r.wie = "the entries of clock " + std::to_string(lage(s.lage_vorher, "Uhr", 0) + 1) + ", day " +
                     std::to_string(lage(s.lage_vorher, "Tag", 0));
             return r;
         }},
        // The installation editor stores as it is edited: a step changes the
        // combination shown (before or after it), with the inputs of the bus
        // addresses its devices hold; the app properties panel the key it
        // shows; the panel of all keys' properties every key; deleting a
        // combination moves the last one into its number; the import makes a
        // combination of each named module; closing derives.
        {"Einmask8",
         [](const Schrittlage& s) {
             Rahmen r = ableitung();
             for (const Projekt* p : {&s.vorher, &s.nachher})
                 for (const auto* l : {&s.lage_vorher, &s.lage_nachher}) kombi_dazu(r, *p, lage(*l, "Akt_Kombi"));
             r.familien.insert({"Kamera", "Kameradatensatz", "Empfaenger"});
             r.wie = "combination " + std::to_string(lage(s.lage_vorher, "Akt_Kombi")) + " and the derived tables";
             return r;
         },
         [](const Schrittlage& s) {
             Rahmen r = nichts("");
             if (lage(s.lage_vorher, "Frame13") == 1) {
                 r.tabellen.insert("App_Taste");
                 r.wie = "the app properties of every key";
                 return r;
             }
             // The panel's title names the input whose properties it shows.
             if (lage(s.lage_vorher, "Frame11") == 1 && lage(s.lage_nachher, "Frame11") == 1) {
                 if (lage(s.lage_vorher, "Eingang_gezeigt") < 0) return nichts("nothing: the panel names no input");
                 r.satz("Eingang", lage(s.lage_vorher, "Eingang_gezeigt"));
                 r.wie = "the app properties of input " + std::to_string(lage(s.lage_vorher, "Eingang_gezeigt"));
                 return r;
             }
             // A key's text box or LED list changes that key's slot of the
             // device drawn; an LED list may first give the device its count
             // and marks the LEDs of its addresses for the transfer.
             const int n = nummer(s.element);
             if (beginnt(s.element, "TTxt(") || beginnt(s.element, "Combo_LED(")) {
                 const Tastenort o = tastenort(s.lage_vorher);
                 if (!o.da()) return nichts("nothing: no device is drawn");
                 const bool text = beginnt(s.element, "TTxt(");
                 if (!text) {
                     r = ableitung();
                     r.satz("Apparat", o.kombi * 16 + o.pos);
                 }
                 for (const Projekt* p : {&s.vorher, &s.nachher}) {
                     const int slot = text ? Tastenfeld_Slot(*p, o.kombi, o.pos, n) : LED_Listenslot(*p, o.kombi, o.pos, n);
                     if (slot >= 0) r.satz("Tastenslot", slot);
                 }
                 r.wie = std::string(text ? "the text" : "the LED link") + " of box " + std::to_string(n) +
                         " of device " + std::to_string(o.kombi * 16 + o.pos);
                 return r;
             }
             // The combination dialog readdresses the device shown: its slot
             // and the inputs of the addresses it holds before and after.
             if (s.element == "Command2") {
                 const int d = 16 * lage(s.lage_vorher, "Akt_Kombi") + lage(s.lage_vorher, "Akt_Position");
                 r.satz("Apparat", d);
                 for (const Projekt* p : {&s.vorher, &s.nachher})
                     for (const int a : Apparat_Belegung(*p, d)) modul_dazu(r, *p, a);
                 r.familien.insert({"Kamera", "Kameradatensatz", "Empfaenger"});
                 r.wie = "device " + std::to_string(d) + " and the inputs of its addresses";
                 return r;
             }
             if (s.element == "Command13" || s.element == "Command10") r.familien.insert({"Kombi", "Apparat", "Tastenslot"});
             for (const Projekt* p : {&s.vorher, &s.nachher})
                 for (const auto* l : {&s.lage_vorher, &s.lage_nachher}) kombi_dazu(r, *p, lage(*l, "Akt_Kombi"));
             r.familien.insert({"Kamera", "Kameradatensatz", "Empfaenger"});
             r.wie = "combination " + std::to_string(lage(s.lage_vorher, "Akt_Kombi"));
             return r;
         }},
        // The transfer window's erase and transfer lower and raise the flags
        // of what the next transfer sends, derive, and give the project its
        // identity; its restart, its info and closing store nothing.
        {"Init_flash", [](const Schrittlage&) { return nichts("nothing of the project"); },
         [](const Schrittlage& s) {
             if (s.element != "Command1" && s.element != "Command3") return nichts("nothing of the project");
             Rahmen r = ableitung();
             r.familien.insert({"Kennung", "Uhrdaten"});
             r.wie = "the flags, the derived tables and the identity";
             return r;
         }},
        // The special functions reset the app properties of every key by
        // their own button; the coupler's commands and closing store nothing.
        {"Eingabehilfe", [](const Schrittlage&) { return nichts("nothing of the project"); },
         [](const Schrittlage& s) {
             if (s.element != "Command6") return nichts("nothing of the project");
             Rahmen r = nichts("the app properties of every key");
             r.tabellen = {"App_Taste"};
             return r;
         }},
        // Windows that show, choose or talk to the controller and store nothing.
        {"Setup", [](const Schrittlage&) { return nichts("nothing of the project"); }},
        {"Frame4", [](const Schrittlage&) { return nichts("nothing of the project"); }},
        {"Dialog_Kombination", [](const Schrittlage&) { return nichts("nothing of the project"); }},
        {"Auswahl_Taster", [](const Schrittlage&) { return nichts("nothing of the project"); }},
        {"Auswahl_Taster_2", [](const Schrittlage&) { return nichts("nothing of the project"); }},
        {"Uhr_Astro_Rechner", [](const Schrittlage&) { return nichts("nothing of the project"); }},
        {"Wetterdisplay", [](const Schrittlage&) { return nichts("nothing of the project"); }},
        {"Ausgangssimulation_Switch", [](const Schrittlage&) { return nichts("nothing of the project"); }},
        {"Ausgangssimulation_Dim", [](const Schrittlage&) { return nichts("nothing of the project"); }},
        {"Infofenster", [](const Schrittlage&) { return nichts("nothing of the project"); }},
        {"Touchpanel_Referenz", [](const Schrittlage&) { return nichts("nothing of the project"); }},
        {"Backref", [](const Schrittlage&) { return nichts("nothing of the project"); }},
        {"Fotos", [](const Schrittlage&) { return nichts("nothing of the project"); }},
        {"Bootloader", [](const Schrittlage&) { return nichts("nothing of the project"); }},
    };
    return r;
}

} // namespace

Fensterlage fensterlage(const std::string& fenster, QWidget* w, const Kontext& k) {
    Fensterlage l;
    l["Akt_Taste"] = k.auswahl.Akt_Taste;
    l["Akt_Schaltzeit"] = k.auswahl.Akt_Schaltzeit;
    l["Akt_Timerereignis"] = k.auswahl.Akt_Timerereignis;
    l["Akt_Kombi"] = k.auswahl.Akt_Kombi;
    l["Akt_Gruppe"] = k.auswahl.Akt_Gruppe;
    l["Akt_Position"] = k.projekt->Akt_Position;
    l["Akt_Baugruppe"] = k.auswahl.Akt_Baugruppe;
    l["Akt_Dimmbaugruppe"] = k.auswahl.Akt_Dimmbaugruppe;
    if (!w) return l;
    if (fenster == "Einmask") {
        if (auto* e = qobject_cast<Einmask*>(w)) l["Zeile"] = e->Akt_Zeile();
        // The page whose button is ticked and the row whose box is marked yellow.
        for (int g = 0; g < 16; ++g)
            if (auto* b = kind<QAbstractButton>(w, ("Grp(" + std::to_string(g) + ")").c_str()); b && b->isChecked())
                l["Gruppe_gezeigt"] = g;
        l["Zeile_gezeigt"] = -1;
        for (int z = 0; z < 16; ++z)
            if (auto* t = kind<QLineEdit>(w, ("Etxt(" + std::to_string(z) + ")").c_str());
                t && t->palette().color(QPalette::Base) == QColor(255, 255, 0))
                l["Zeile_gezeigt"] = z;
    }
    if (fenster == "Einmask8") {
        if (auto* e = dynamic_cast<Einmask8*>(w)) {
            l["Eingang"] = e->Akt_Eingang;
            l["Taste"] = e->Akt_Tastennummer;
        }
        for (const char* f : {"Frame5", "Frame11", "Frame13"}) l[f] = sichtbar(w, f) ? 1 : 0;
        // Text6 names the combination open, none when it is empty.
        if (auto* t = kind<QLineEdit>(w, "Text6")) l["Kombi_offen"] = t->text().isEmpty() ? 0 : 1;
        // What the key panel draws: the combination Text6 names, the
        // position whose picture is framed, its device's bus address, the
        // key the orange mark stands by, and the input the app properties'
        // title names.
        const auto t6 = kind<QLineEdit>(w, "Text6");
        l["Kombi_gezeigt"] = t6 ? zahl_in(t6->text(), QStringLiteral("^(\\d+)$")) : -1;
        l["Position_gezeigt"] = -1;
        for (int i = 0; i < 16; ++i)
            if (auto* b = kind<Bildfeld>(w, ("Image3(" + std::to_string(i) + ")").c_str()); b && b->hat_rahmen())
                l["Position_gezeigt"] = i;
        const int kombi = l["Kombi_gezeigt"], pos = l["Position_gezeigt"];
        l["Adresse_gezeigt"] = -1;
        l["Taste_gezeigt"] = -1;
        if (kombi >= 0 && kombi < kKombis && pos >= 0) {
            const int d = kombi * 16 + pos;
            l["Adresse_gezeigt"] = Busadresse(k.projekt->Apparat_Adresse[static_cast<std::size_t>(d)]).value_or(-1);
            auto* marke = kind<QWidget>(w, "Tastenmarke");
            for (int box = 0; marke && marke->isVisible() && box < 24; ++box) {
                auto* t = kind<QLineEdit>(w, ("TTxt(" + std::to_string(box) + ")").c_str());
                if (!t || t->isHidden() || t->geometry().top() != marke->geometry().top()) continue;
                for (int taste = 0; taste < 24; ++taste)
                    if (Textslot(k.projekt->Apparat_Typ[static_cast<std::size_t>(d)], taste) == box) l["Taste_gezeigt"] = taste;
            }
        }
        auto* f11 = kind<QGroupBox>(w, "Frame11");
        l["Eingang_gezeigt"] =
            f11 && f11->isVisible() ? zahl_in(f11->title(), QStringLiteral("internes Ereignis: (\\d+)")) : -1;
    }
    if (fenster == "Uhr") {
        if (auto* u = qobject_cast<Uhrfenster*>(w)) l["Zeile"] = u->Markierte_Zeile();
        // The clock its frame's title names and the day whose tab is chosen.
        auto* f = kind<QGroupBox>(w, "Frame1");
        const int uhr = f ? zahl_in(f->title(), QStringLiteral("^Schaltuhr (\\d+)$")) : -1;
        l["Uhr"] = uhr > 0 ? uhr - 1 : -1;
        auto* t = kind<QTabBar>(w, "TabStrip1");
        l["Tag"] = t ? t->currentIndex() : -1;
    }
    if (fenster == "Actmask_init") {
        // The modules the frames' titles name.
        auto* f1 = kind<QGroupBox>(w, "Frame1");
        auto* f3 = kind<QGroupBox>(w, "Frame3");
        l["Baugruppe_gezeigt"] = f1 ? zahl_in(f1->title(), QStringLiteral("^Baugruppe (\\d+)$")) : -1;
        l["Dimmbaugruppe_gezeigt"] = f3 ? zahl_in(f3->title(), QStringLiteral("^Baugruppe (\\d+)$")) : -1;
    }
    if (fenster == "Wetterlogik")
        if (auto* t = kind<QTabBar>(w, "TabStrip1")) l["Funktion"] = t->currentIndex();
    return l;
}

bool nur_wahl(const std::string& fenster, const std::string& element) {
    // The weather editor stores the function shown when its tab leaves it.
    if (fenster == "Wetterlogik") return false;
    static const std::vector<std::pair<const char*, const char*>> wahlen = {
        {"", "TabStrip"},         {"Einmask", "Grp("},          {"Uhr", "Label1("},
        {"Einmask8", "TreeView1"}, {"Einmask8", "Image3("},      {"Actmask", "Baugruppe("},
        {"Actmask", "Dimmbaugruppe("}, {"Actmask_uhr", "Baugruppe("}, {"Actmask_uhr", "Dimmbaugruppe("},
        {"Actmask_timer", "Baugruppe("}, {"Actmask_timer", "Dimmbaugruppe("}};
    for (const auto& [f, e] : wahlen)
        if ((!*f || fenster == f) && beginnt(element, e)) return true;
    return false;
}

std::array<QRect, 4> bildtasten_felder(const Projekt& p, int bild, int modul) {
    const int typ = modul >= 0 && modul < kBusadressen ? p.TasterTyp[static_cast<std::size_t>(modul)] : -1;
    const auto f = Bildflaechen(bild, typ);
    std::array<QRect, 4> r{};
    for (std::size_t i = 0; i < 4; ++i)
        if (f[i]) r[i] = flaeche_px(*f[i]).toRect();
    return r;
}

std::vector<int> bildtasten_bei(const Projekt& p, int bild, int modul, QPoint wo) {
    std::vector<int> r;
    const auto felder = bildtasten_felder(p, bild, modul);
    for (std::size_t i = 0; i < 4; ++i)
        // A point on an edge may belong to either side once rounded: it names none.
        if (!felder[i].isEmpty() && felder[i].adjusted(1, 1, -1, -1).contains(wo)) r.push_back(static_cast<int>(i));
    return r;
}

std::optional<int> satz_des_elements(const std::string& fenster, const std::string& element, const std::string& geoeffnet,
                                     const Fensterlage& l, const Projekt& p, std::optional<QPoint> wo) {
    const int n = nummer(element);
    if (fenster == "Timer_trepp" && geoeffnet == "Actmask_timer" && beginnt(element, "Tevent(")) return n;
    // A clock row's buttons: the entry of that row on the page drawn.
    if (fenster == "Uhr" && ((geoeffnet == "Uhr_Astro" && beginnt(element, "Zeitsetz(")) ||
                             (geoeffnet == "Actmask_uhr" && beginnt(element, "Funktion(")))) {
        const int uhr = lage(l, "Uhr"), tag = lage(l, "Tag");
        if (uhr < 0 || tag < 0 || n < 0 || n >= kUhrZeilen) return std::nullopt;
        return Schaltzeit_Index(uhr, tag, n);
    }
    // A key of the installation editor: the numbered or key button's own
    // key, else (the picture clicked, a key reached by the keyboard) the key
    // the orange mark stands by, on the address of the device drawn.
    if (fenster == "Einmask8" && geoeffnet == "Actmask") {
        const bool knopf = beginnt(element, "Command7(") || beginnt(element, "Command15(");
        const int taste = knopf ? n : lage(l, "Taste_gezeigt");
        const int a = lage(l, "Adresse_gezeigt");
        if (taste < 0 || a < 0) return std::nullopt;
        return a * 4 + taste;
    }
    // A key of the four-key editor on the row marked: its key button, or
    // the one key of the picture the click or the focus lies on.
    if (fenster == "Einmask" && geoeffnet == "Actmask" && (beginnt(element, "Switch(") || beginnt(element, "Image1("))) {
        const int g = lage(l, "Gruppe_gezeigt"), z = lage(l, "Zeile_gezeigt");
        int taste = n;
        if (beginnt(element, "Image1(")) {
            const auto t = wo ? bildtasten_bei(p, n, g * 16 + z, *wo) : std::vector<int>{};
            taste = t.size() == 1 ? t.front() : -1;
        }
        if (g < 0 || z < 0 || taste < 0 || taste > 3) return std::nullopt;
        return g * 64 + z * 4 + taste;
    }
    return std::nullopt;
}

std::set<Satz> benannte_saetze(const std::string& fenster, const std::string& element, const Fensterlage& l) {
    std::set<Satz> r;
    if (fenster != "Actmask_init") return r;
    const int n = nummer(element);
    const int m = lage(l, "Baugruppe_gezeigt"), d = lage(l, "Dimmbaugruppe_gezeigt");
    const auto reihe = [&](const char* familie, int von, int anzahl) {
        for (int i = von; i < von + anzahl; ++i) r.insert({familie, i});
    };
    if (m >= 0) {
        if ((beginnt(element, "Text1(") || beginnt(element, "Combo1(")) && n >= 0 && n < 8) reihe("Ausgang", m * 8 + n, 1);
        if (element == "Command2" || element == "Command3" || element == "Command4") reihe("Ausgang", m * 8, 8);
    }
    if (d >= 0) {
        if ((beginnt(element, "ausgangsbez_dimmer(") || beginnt(element, "Slider1(") || beginnt(element, "Command1(")) &&
            n >= 0 && n < 4)
            reihe("Dimmer", d * 4 + n, 1);
        if (element == "Command7" || element == "Command8" || element == "Command9") reihe("Dimmer", d * 4, 4);
    }
    return r;
}

Rahmen rahmen(const Schrittlage& s) {
    if (s.wahl && !s.geschlossen) return nichts("nothing: the step chose a row, page or record");
    for (const Fensterrahmen& f : fensterrahmen()) {
        if (s.fenster != f.fenster) continue;
        if (s.geschlossen) return f.geschlossen(s);
        if (f.offen) return f.offen(s);
        Rahmen r = nichts("nothing while it stays open (it stores when it closes)");
        return r;
    }
    Rahmen r;
    r.alles = true;
    r.wie = "anything";
    return r;
}

} // namespace rir::test
