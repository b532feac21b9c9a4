#include "vertrag_rahmen.h"

#include <functional>
#include <vector>

#include <QLineEdit>
#include <QTabBar>

#include "clocks/uhr.h"
#include "clocks/uhr_eintrag.h"
#include "inputs4/einmask.h"
#include "model/ableitungen.h"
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
        {"Actmask_init", [](const Schrittlage&) { return familien({"Ausgang", "Dimmer"}, "outputs and dimmers"); }},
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
        {"Enocean_Definition",
         [](const Schrittlage&) {
             Rahmen r = familien({"Empfaenger"}, "the EnOcean fields of the devices and the receivers");
             r.tabellen = {"Enocean_ID", "Enocean_Schluessel", "Enocean_Ort", "Enocean_Empfaenger", "Enocean_Typ",
                           "Enocean_Lux", "Enocean_Option3", "Enocean_Option4"};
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
             const int gruppe = lage(s.lage_vorher, "Akt_Gruppe", 0);
             const int n = nummer(s.element);
             const bool zeilenelement = beginnt(s.element, "Etxt(") || beginnt(s.element, "Check1(") ||
                                        beginnt(s.element, "Delete(") || beginnt(s.element, "E0(");
             std::vector<int> zeilen;
             if (zeilenelement && n >= 0) zeilen.push_back(n);
             else
                 for (const auto* l : {&s.lage_vorher, &s.lage_nachher})
                     if (lage(*l, "Zeile") >= 0) zeilen.push_back(lage(*l, "Zeile"));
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
        // combination moves the last one into its number; closing derives.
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
             if (lage(s.lage_vorher, "Frame11") == 1 && lage(s.lage_nachher, "Frame11") == 1) {
                 r.satz("Eingang", lage(s.lage_vorher, "Eingang"));
                 r.wie = "the app properties of input " + std::to_string(lage(s.lage_vorher, "Eingang"));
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
             if (s.element == "Command13") r.familien.insert({"Kombi", "Apparat", "Tastenslot"});
             for (const Projekt* p : {&s.vorher, &s.nachher})
                 for (const auto* l : {&s.lage_vorher, &s.lage_nachher}) kombi_dazu(r, *p, lage(*l, "Akt_Kombi"));
             r.familien.insert({"Kamera", "Kameradatensatz", "Empfaenger"});
             r.wie = "combination " + std::to_string(lage(s.lage_vorher, "Akt_Kombi"));
             return r;
         }},
        // The transfer window lowers and raises the flags of what the next
        // transfer sends, derives, and gives the project its identity.
        {"Init_flash",
         [](const Schrittlage&) {
             Rahmen r = ableitung();
             r.familien.insert({"Kennung", "Uhrdaten"});
             r.wie = "the flags, the derived tables and the identity";
             return r;
         },
         [](const Schrittlage&) {
             Rahmen r = ableitung();
             r.familien.insert({"Kennung", "Uhrdaten"});
             r.wie = "the flags, the derived tables and the identity";
             return r;
         }},
        // The special functions reset the app properties of every key.
        {"Eingabehilfe",
         [](const Schrittlage&) {
             Rahmen r = nichts("the app properties of every key");
             r.tabellen = {"App_Taste"};
             return r;
         },
         [](const Schrittlage&) {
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
    if (fenster == "Einmask")
        if (auto* e = qobject_cast<Einmask*>(w)) l["Zeile"] = e->Akt_Zeile();
    if (fenster == "Einmask8") {
        if (auto* e = dynamic_cast<Einmask8*>(w)) {
            l["Eingang"] = e->Akt_Eingang;
            l["Taste"] = e->Akt_Tastennummer;
        }
        for (const char* f : {"Frame5", "Frame11", "Frame13"}) l[f] = sichtbar(w, f) ? 1 : 0;
        // Text6 names the combination open, none when it is empty.
        if (auto* t = kind<QLineEdit>(w, "Text6")) l["Kombi_offen"] = t->text().isEmpty() ? 0 : 1;
    }
    if (fenster == "Uhr")
        if (auto* u = qobject_cast<Uhrfenster*>(w)) {
            l["Uhr"] = u->Gezeigte_Uhr();
            l["Tag"] = u->Gezeigter_Tag();
            l["Zeile"] = u->Markierte_Zeile();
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

std::optional<int> satz_des_elements(const std::string& fenster, const std::string& element, const std::string& geoeffnet) {
    if (fenster == "Timer_trepp" && geoeffnet == "Actmask_timer" && beginnt(element, "Tevent(")) return nummer(element);
    return std::nullopt;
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
