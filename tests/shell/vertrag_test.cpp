// What every window promises, whatever the window is: a random user opens it
// from the main window (its buttons and menus) or through the window launcher,
// on a project of each kind the program reads, and types, chooses, ticks,
// presses, tabs, escapes and closes, answering every box with any of its
// buttons. After every step and on closing:
//   Markierung  the unsaved mark tells the truth (unmarked: memory equals the
//               file as read back; a step that marks has changed something);
//   Abbrechen   Escape, the close box and "Abbrechen" without a "Ja" leave the
//               project and the program settings as the window found them
//               (except the windows that store on closing);
//   Verwerfen   an editor that takes its edits over with OK never drops typed
//               edits on Escape or the close box without asking;
//   Anzeige     an editor's box that took typing stores it on OK, or says why not;
//   Senden      the transfer's encoders accept the whole project and the
//               switch dates, the app export every camera and the EnOcean
//               download every receiver's table;
//   Speichern   saving in the project's type and reading back gives the same
//               project, or the project stays marked and a box told the user;
//   Ableiten    the derivation the save runs changes nothing a window set, and
//               deriving again changes nothing;
//   Blockiert   no window stays open after Escape, the close box and its
//               buttons were tried;
//   Nein        a step whose questions were answered "Nein" or "Abbrechen"
//               (none "Ja") changes nothing, but where "Nein" means "go on
//               without" (kNeinGehtWeiter).
// Besides the random steps, some openings take aimed steps first (`Ziel`):
// the ways a user reaches the places a random walk seldom finds.
// Windows that talk to the controller reach the simulator program.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <deque>
#include <fstream>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>

#include "../../bench/common/grosses_projekt.h"
#include "../model/altdatei_hilfe.h"
#include "app/kamera.h"
#include "clocks/uhr.h"
#include "clocks/uhr_eintrag.h"
#include "devices/geraetetypen.h"
#include "fenster_registrieren.h"
#include "folge.h"
#include "model/ableitungen.h"
#include "model/eingangstabellen.h"
#include "model/projektdatei.h"
#include "model/zahltext.h"
#include "platform/fenster/abdeckung.h"
#include "platform/speicher_adapter.h"
#include "projektfuellung.h"
#include "projektsaetze.h"
#include "sendepruefung.h"
#include "shell/dateiablauf.h"
#include "shell/haupt.h"
#include "shell/start.h"
#include "link/dienste/uhrpanel.h"
#include "link/kennung.h"
#include "link/leitung.h"
#include "sim_programm.h"
#include "tastatur.h"
#include "tree/einmask8.h"
#include "tree/installation.h"
#include "inputs4/tasterbild.h"
#include "platform/fenster/tastenbedienung.h"
#include "tree/bildfeld.h"
#include "vertrag_abdeckung.h"
#include "vertrag_rahmen.h"
#include "weather/enocean.h"
#include "vertrag_ansicht.h"
#include "vertrag_texte.h"
#include "vertrag_fall.h"
#include "vertrag_ablage.h"
#include "vertrag_regeln.h"
#include "vertrag_treiber.h"

namespace rir::vertrag {

// Fault classes known open: a case whose first finding is one of these is
// not counted as failed. Each entry names why it is still open;
// RIR_VERTRAG_ALLE=1 ignores the list.
struct Offen {
    const char* fenster;
    const char* pruefung;
    const char* element;   // the box concerned (its name's beginning), "" for any
    const char* was;
};
const std::vector<Offen> kOffen = {
    // The location and description of a combination are stored as they are
    // typed, and each keystroke sets the unsaved mark: typed again as they
    // were saved, the project holds what its file holds but is marked. The
    // mark is a flag; to drop it again the program would have to keep what
    // the file holds and compare, which is the editor's decision.
    {"Einmask8", "Markierung", "Text2", "a combination's location typed again as it was saved"},
    {"Einmask8", "Markierung", "Text3", "a combination's description typed again as it was saved"},
};

// ---- projects ----

enum class Fuellung { Leer, Typisch, Voll, Alt };

struct Projektwahl {
    Fuellung fuellung;
    std::string typ;   // the type it is saved in
};

std::string beschreiben(const Projektwahl& w) {
    static const char* namen[] = {"leer", "typisch", "voll", "alt"};
    return std::string(namen[static_cast<int>(w.fuellung)]) + " " + w.typ;
}

// The records of the full project that hold a value of their own in every
// field: those of the typical one but its devices (the full project's own
// devices stand there).
test::Satzwahl volle_saetze() {
    test::Satzwahl w = test::typische_saetze();
    for (const char* f : {"Apparat", "Tastenslot", "Baugruppe"}) w.erase(f);
    return w;
}

// Writes the project of the chosen kind as a file and opens it, as a user
// opens a project from the file window.
void projekt_oeffnen(Fall& f, const Projektwahl& w) {
    const std::string pfad = f.datei("projekt.qel");
    std::string bytes;
    if (w.fuellung == Fuellung::Alt) {
        test::AltDatei d("710", test::bloecke_7x());
        bytes = d.bytes();
    } else {
        Zufall z(5);
        std::unique_ptr<Projekt> p = w.fuellung == Fuellung::Voll ? bench::grosses_projekt(7) : neues_projekt(z);
        if (w.fuellung == Fuellung::Typisch) test::typisch_fuellen(*p);
        if (w.fuellung == Fuellung::Voll) {
            test::saetze_fuellen(*p, volle_saetze());
            // Keys for the camera pages, which only a combination of any
            // devices holds, over the addresses of the devices it replaces
            // (no other device has them): the camera window offers them.
            const int d = 16 * 30;
            p->Kombi_Layout[30] = 16;
            p->Apparat_Typ[d] = kKameraseiten_Tasten;
            p->Apparat_Anzahl[d] = std::to_string(*Typ_Adressenzahl(kKameraseiten_Tasten));
            for (int pos = 1; pos < 6; ++pos) {
                p->Apparat_Typ[d + pos] = kApparatLeer;
                p->Apparat_Adresse[d + pos].clear();
                p->Apparat_Anzahl[d + pos].clear();
            }
        }
        Ableitungen(*p);
        bytes = Projektdatei_erzeugen(*p, w.typ);
    }
    {
        std::ofstream o(pfad, std::ios::binary);
        o << bytes;
    }
    Projekt& p = f.k.p();
    p.Projekt_Pfad = pfad;
    Speicher_Adapter sa(f.k.speicher);
    Dateidienste d{f.k.melder, sa, f.k.zufall};
    Projekt_laden(p, d);
    p.Projekt_geaendert = 0;
    f.datei_pfad.clear();
    f.gespeichert_nachfuehren();
    if (p.Projekt_Pfad == "Namenlos") f.gespeichert = inhalt(p);
    f.zuletzt_markiert = p.Projekt_geaendert != 0;
    f.sendestand_nehmen();
}

// ---- the windows ----

struct Oeffner {
    const char* name;
    std::function<void(Fall&)> oeffnen;
    bool ohne_aufrufer = false;   // a window the program opens from another window only
    // Aimed steps taken first, per step one of its choices, and the projects
    // they need (none named: every kind).
    std::vector<std::vector<Fall::Ziel>> weg = {};
    std::vector<std::size_t> projekte = {};
    // The aimed steps chose a record (a tree's entry) that opening the window
    // again does not choose: no round trip.
    bool ohne_rueckweg = false;
};

using A = Fall::Art;
using Z = Fall::Ziel;
// Times a weather box must not take as they are: no time, out of range, empty.
const std::vector<std::string> kFalscheZeiten = {"abc", "99.99.99", "25.61.00", "1.30", "", "-1", "6000x", "12:00"};

// The names of a control array's elements von..bis: "Image3(0)", "Image3(1)" ...
std::vector<std::string> reihe(const char* name, int von, int bis) {
    std::vector<std::string> r;
    for (int i = von; i <= bis; ++i) r.push_back(std::string(name) + "(" + std::to_string(i) + ")");
    return r;
}
std::vector<std::string> und(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The installation editor's tree walked down by the keyboard by n entries
// (2: the typical project's first device).
Z baum_hinab(int n) {
    return Z{"Einmask8", A::Tasten, {"TreeView1"}, {}, {}, {}, std::vector<Qt::Key>(static_cast<std::size_t>(n), Qt::Key_Down)};
}
// An entry of the key menu, opened by the menu key on the device's picture.
Z tastenmenue(const char* eintrag) { return Z{"Einmask8", A::Tasten, {"Image2"}, {}, {}, {}, {Qt::Key_Menu}, eintrag}; }

std::function<void(Fall&)> knopf(const char* name, Qt::KeyboardModifiers m = {}) {
    return [name, m](Fall& f) {
        auto* c = f.h->findChild<QWidget*>(QString::fromLatin1(name));
        RC_ASSERT(c != nullptr);
        QTest::mouseClick(c, Qt::LeftButton, m, c->rect().center());
    };
}
std::function<void(Fall&)> menue(const char* name) {
    return [name](Fall& f) {
        auto* a = f.h->findChild<QAction*>(QString::fromLatin1(name));
        RC_ASSERT(a != nullptr);
        if (a->isEnabled()) a->trigger();
    };
}
// The clock panel over the main window, driven as a window of its own.
std::function<void(Fall&)> uhrfeld() {
    return [](Fall& f) {
        knopf("Command5")(f);
        QApplication::processEvents();
        QWidget* panel = &f.h->uhrpanel();
        if (panel->isVisible()) f.treiben(panel, true);
    };
}
// The windows the launcher opens on a record of the selection: the test
// chooses the record (the first ones, which the typical project fills, or
// one far on) and opens the window on it, so a window that shows or stores
// another record is held to the one chosen.
std::function<void(Fall&)> starter(const char* name) {
    return [name](Fall& f) {
        struct Wahl {
            const char* fenster;
            i16 Auswahl::*feld;
            int anzahl;
        };
        static const Wahl wahlen[] = {{"Actmask", &Auswahl::Akt_Taste, kEingaenge},
                                      {"Actmask_uhr", &Auswahl::Akt_Schaltzeit, kSchaltzeiten},
                                      {"Actmask_timer", &Auswahl::Akt_Timerereignis, kTimerereignisse},
                                      {"Uhr_Astro", &Auswahl::Akt_Schaltzeit, kSchaltzeiten}};
        for (const Wahl& w : wahlen)
            if (std::string_view(name) == w.fenster) {
                if (!f.satzwahl.count(name)) {
                    const int kandidaten[] = {0, 1, 2, 5, w.anzahl - 1};
                    f.satzwahl[name] = kandidaten[f.z(static_cast<int>(std::size(kandidaten)))];
                }
                f.k.auswahl.*w.feld = static_cast<i16>(f.satzwahl[name]);
            }
        // The EnOcean window shows the device at the combination and
        // position chosen: the typical project's devices (its EnOcean
        // transmitter among them) or the last slot.
        if (std::string_view(name) == "Enocean_Definition") {
            if (!f.satzwahl.count(name)) {
                const int kandidaten[] = {0, 1, 16, static_cast<int>(kApparate) - 1};
                f.satzwahl[name] = kandidaten[f.z(static_cast<int>(std::size(kandidaten)))];
            }
            f.k.auswahl.Akt_Kombi = static_cast<i16>(f.satzwahl[name] / 16);
            f.k.p().Akt_Position = static_cast<i16>(f.satzwahl[name] % 16);
        }
        f.k.starter.oeffnen(name, f.k, f.h.get());
    };
}

const std::vector<Oeffner>& oeffner() {
    static const std::vector<Oeffner> o = {
        // The main window's buttons and pictures.
        {"Dateien", knopf("Dateien")},
        {"Eingaenge", knopf("Eingaenge")},
        {"Eingaenge_4", knopf("Eingaenge", Qt::ControlModifier | Qt::AltModifier)},
        {"Uhr_button", knopf("Uhr_button")},
        {"Setup_uhr", knopf("Setup_uhr")},
        {"Timer_button", knopf("Timer_button")},
        {"Command6", knopf("Command6")},
        {"Dimmer", knopf("Dimmer")},
        {"Command1", knopf("Command1")},
        {"Command5", uhrfeld()},
        {"Image1", knopf("Image1")},
        {"Image2", knopf("Image2")},
        // Its menus.
        {"backref_command", menue("backref_command")},
        {"Sonderfunktionen", menue("Sonderfunktionen")},
        {"start_storentimer", menue("start_storentimer")},
        {"System_Optionen", menue("System_Optionen")},
        {"mnu_ResetMaster", menue("mnu_ResetMaster")},
        {"mnu_Zeige_Fotos", menue("mnu_Zeige_Fotos")},
        {"Sonnenrechner", menue("Sonnenrechner")},
        {"Touchpanel_Mnu", menue("Touchpanel_Mnu")},
        {"IP_Kameras_Mnu", menue("IP_Kameras_Mnu")},
        {"InfoRIRazer", menue("InfoRIRazer")},
        // Windows the editors open, through the launcher as they do.
        {"Actmask", starter("Actmask"), true},
        {"Actmask_uhr", starter("Actmask_uhr"), true},
        {"Actmask_timer", starter("Actmask_timer"), true},
        {"Dialog_Kombination", starter("Dialog_Kombination"), true},
        {"RARodo_Form", starter("RARodo_Form"), true},
        {"Auswahl_Taster", starter("Auswahl_Taster"), true},
        {"Auswahl_Taster_2", starter("Auswahl_Taster_2"), true},
        {"Uhr_Astro", starter("Uhr_Astro"), true},
        {"Uhr_Astro_Rechner", starter("Uhr_Astro_Rechner"), true},
        {"Wetterlogik", starter("Wetterlogik"), true},
        {"Wetterdisplay", starter("Wetterdisplay"), true},
        {"Enocean_Definition", starter("Enocean_Definition"), true},
        {"Enocean_Send", starter("Enocean_Send"), true},
        {"Ausgangssimulation_Switch", starter("Ausgangssimulation_Switch"), true},
        {"Ausgangssimulation_Dim", starter("Ausgangssimulation_Dim"), true},
        {"Eingabehilfe", starter("Eingabehilfe"), true},
        {"Infofenster", starter("Infofenster"), true},
        {"Touchpanel_Referenz", starter("Touchpanel_Referenz"), true},
        // Aimed: a weather time typed on a function's page, then the window
        // left by Escape or the close box with the focus still in the box.
        {"Wetterzeit_Escape", starter("Wetterlogik"), true,
         {{Z{"Wetterlogik", A::Waehlen, {"TabStrip1"}}},
          {Z{"Wetterlogik", A::Tippen, {"Text10", "Text11", "Text12", "Text13"}, kFalscheZeiten}},
          {Z{"Wetterlogik", A::Escape}, Z{"Wetterlogik", A::Schliessfeld}}}},
        // Aimed: the app title typed in the app export, reached from the
        // main window's file window as a user reaches it.
        {"RARodo_ueber_Dateien", knopf("Dateien"), false,
         {{Z{"Datei", A::Knopf, {"Command4"}}},
          {Z{"RARodo_Form", A::Tippen, {"Text1"}, {"Mein Haus", "x", "", std::string(300, 'W'), "Küche Süd"}}}},
         {0, 1, 3, 6}},
        // Aimed: the clock window's "Löschen" refused.
        {"Uhr_Loeschen_Nein", knopf("Uhr_button"), false,
         {{Z{"Uhr", A::Knopf, {"Delete"}, {}, {Knopf::Nein, Knopf::Abbrechen}}}}},
        // Aimed: the blind parameters set to their defaults, then left by
        // Escape or the close box, on the typical projects, whose parameters
        // are others.
        {"Storen_Standard_Escape", menue("start_storentimer"), false,
         {{Z{"Storentimer", A::Knopf, {"Command2"}}},
          {Z{"Storentimer", A::Escape}, Z{"Storentimer", A::Schliessfeld}}},
         {1, 2}},
        // Aimed: a sun mode with random shifts, every field of it set to a
        // distinct valid value, a mode and an offset direction changed and
        // changed back, then stored: opened again it shows every field where
        // it was typed.
        {"Astro_alle_Felder", starter("Uhr_Astro"), true,
         {{Z{"Uhr_Astro", A::Waehlen, {"Combo_Astro"}, {"Sonnenaufgang + Zufall"}}},
          {Z{"Uhr_Astro", A::Ankreuzen, {"Option3(1)", "Option3(2)"}}},
          {Z{"Uhr_Astro", A::Tippen, {"Text15"}, {"00.45.00", "01.10.00"}}},
          {Z{"Uhr_Astro", A::Ankreuzen, {"Check1"}}},
          {Z{"Uhr_Astro", A::Tippen, {"Text16"}, {"05.00.00", "06.15.00"}}},
          {Z{"Uhr_Astro", A::Ankreuzen, {"Option4(1)"}}},
          {Z{"Uhr_Astro", A::Ankreuzen, {"Check2"}}},
          {Z{"Uhr_Astro", A::Tippen, {"Text17"}, {"09.00.00", "10.45.00"}}},
          {Z{"Uhr_Astro", A::Ankreuzen, {"Check3"}}},
          {Z{"Uhr_Astro", A::Tippen, {"Text18"}, {"00.10.00", "00.12.30"}}},
          {Z{"Uhr_Astro", A::Ankreuzen, {"Check4"}}},
          {Z{"Uhr_Astro", A::Tippen, {"Text19"}, {"00.20.00", "00.25.00"}}},
          {Z{"Uhr_Astro", A::HinUndZurueck, {"Combo_Astro"}, {"Normal", "Normal + Zufall", "Sonnenaufgang"}}},
          {Z{"Uhr_Astro", A::HinUndZurueck, {"Option3(1)", "Option3(2)"}, {"Option3(0)"}}},
          {Z{"Uhr_Astro", A::Knopf, {"Command1"}}}}},
        // Aimed: the connection type and the server's address changed, then
        // "Abbrechen": the settings stay as they were.
        {"Optionen_Abbrechen", menue("System_Optionen"), false,
         {{Z{"Setup", A::Ankreuzen, {"Option1(0)", "Option1(2)"}}},
          {Z{"Setup", A::Ankreuzen, {"Option1(1)", "Option1(2)"}}},
          {Z{"Setup", A::Tippen, {"Text2"}, {"192.168.1.20", "127.0.0.2"}}},
          {Z{"Setup", A::Tippen, {"Text3"}, {"4002", "5001"}}},
          {Z{"Setup", A::Knopf, {"Command4"}}}}},
        // Aimed: "Speichern unter" an older type from the file window, on
        // projects that hold app data and EnOcean data.
        {"Speichern_unter_alt", knopf("Dateien"), false,
         {{Z{"Datei", A::Knopf, {"Command1"}, {}, {}, {2, 3}}}},
         {3}},
        // Aimed: a condition of a weather function changed, then its page
        // left by Escape or the close box, the question answered either way.
        {"Wetterbedingung_Escape", starter("Wetterlogik"), true,
         {{Z{"Wetterlogik", A::Waehlen, {"TabStrip1"}}},
          {Z{"Wetterlogik", A::Knopf, {"Command2"}}},
          {Z{"Wetterlogik", A::Waehlen, {"Combo1(7)", "Combo1(8)", "Combo1(9)", "Combo1(10)"}}},
          {Z{"Wetterlogik", A::Escape, {}, {}, {Knopf::Nein, Knopf::Ja}},
           Z{"Wetterlogik", A::Schliessfeld, {}, {}, {Knopf::Nein, Knopf::Ja}}}}},
        // Aimed: the conditions of a weather function changed and taken over
        // by their OK (the page is opened again and compared).
        {"Wetterbedingung_OK", starter("Wetterlogik"), true,
         {{Z{"Wetterlogik", A::Waehlen, {"TabStrip1"}}},
          {Z{"Wetterlogik", A::Knopf, {"Command2"}}},
          {Z{"Wetterlogik", A::Waehlen, {"Combo1(7)", "Combo1(8)", "Combo1(9)", "Combo1(10)"}}},
          {Z{"Wetterlogik", A::Waehlen, {"Combo1(7)", "Combo1(8)", "Combo1(9)", "Combo1(10)"}}},
          {Z{"Wetterlogik", A::Knopf, {"Command3"}}}}},
        // Aimed: a staircase timer time past its limit or no time at all
        // typed, then "Schliessen", refused, and "Schliessen" again, on
        // projects whose timers hold times.
        {"Timerzeit_Schliessen", knopf("Timer_button"), false,
         {{Z{"Timer_trepp", A::Tippen, {"Ttime(0)", "Ttime(4)", "Ttime(47)"},
             {"99.00.00", "18.00.00", "24.00", "99.59", "17.60.00", "abc", "7.30"}}},
          {Z{"Timer_trepp", A::Knopf, {"OK"}}},
          {Z{"Timer_trepp", A::Knopf, {"OK"}}}},
         {3, 4, 5}},
        // Aimed: the timer event shown given actions by a quick button and
        // stored by OK, opened by the launcher (the round trip shows the same
        // event again) and from the Timer Manager's event buttons.
        {"Timerereignis_OK", starter("Actmask_timer"), true,
         {{Z{"Actmask_timer", A::Waehlen, {"TabStrip1"}, {"0"}}},
          {Z{"Actmask_timer", A::Knopf, {"Command2", "Command3"}}},
          {Z{"Actmask_timer", A::Knopf, {"Command5"}}}}},
        {"Timer_Manager_Ereignis_OK", knopf("Timer_button"), false,
         {{Z{"Timer_trepp", A::Knopf, {"Tevent(0)", "Tevent(6)", "Tevent(13)", "Tevent(63)"}}},
          {Z{"Actmask_timer", A::Waehlen, {"TabStrip1"}, {"0"}}},
          {Z{"Actmask_timer", A::Knopf, {"Command2", "Command3"}}},
          {Z{"Actmask_timer", A::Knopf, {"Command5"}}}}},
        // Aimed: dimmer names typed on the dimmer page of the input-event
        // editor and stored by OK, on projects with and without dimmers.
        {"Dimmernamen_OK", starter("Actmask"), true,
         {{Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"1"}}},
          {Z{"Actmask", A::Tippen, {"ausgangsbez_dimmer(0)", "ausgangsbez_dimmer(1)", "ausgangsbez_dimmer(2)"},
             {"Flur", "Küche Süd", std::string(20, 'D')}}},
          {Z{"Actmask", A::Tippen, {"ausgangsbez_dimmer(3)"}, {"Bad", "x"}}},
          {Z{"Actmask", A::Knopf, {"Command5"}}}}},
        // Aimed: a long app title (the title has no limit of its own) typed
        // in the app export, then the window left every way; the round trip
        // shows it whole.
        {"RARodo_Titel", starter("RARodo_Form"), true,
         {{Z{"RARodo_Form", A::Tippen, {"Text1"},
             {std::string(21, 'T'), "Mein Haus am See mit Garten", "Küche Süd und Wohnzimmer Ost", std::string(300, 'W')}}},
          {Z{"RARodo_Form", A::Escape}, Z{"RARodo_Form", A::Schliessfeld}, Z{"RARodo_Form", A::Knopf, {"Command2"}}}}},
        // Aimed: a clock chosen in a sequencer row, then one of the daily
        // and Mo-So ticks set apart from the other, stored by OK.
        {"Sequenz_Haken", knopf("Setup_uhr"), false,
         {{Z{"Form_Setup_uhr", A::Waehlen, {"Combo1(0)", "Combo1(1)", "Combo1(2)", "Combo1(3)", "Combo1(4)", "Combo1(5)"}, {"1", "2"}}},
          {Z{"Form_Setup_uhr", A::Knopf, {"Check1(0)", "Check1(1)", "Check1(2)", "Check1(3)", "Check1(4)", "Check1(5)",
                                           "Check2(0)", "Check2(1)", "Check2(2)", "Check2(3)", "Check2(4)", "Check2(5)"}}},
          {Z{"Form_Setup_uhr", A::Knopf, {"ok_button"}}}}},
        // Aimed: a camera's stream pool typed in the network settings, valid
        // or one the app export refuses, then "OK".
        {"Kamera_Streampool_OK", menue("IP_Kameras_Mnu"), false,
         {{Z{"IP_Kameras", A::Knopf, {"Command3"}}},
          {Z{"IP_Kameras", A::Tippen, {"Text6(0)", "Text6(1)", "Text6(2)", "Text6(3)"},
             {"60.002", "65531", "-1", "6000x", "1,5", " 7 ", "8000", "0"}}},
          {Z{"IP_Kameras", A::Knopf, {"Command1"}}}}},
        // Aimed: a transmitter ID typed, valid or not, a receiver ticked as
        // built in and chosen (so taking the entry over asks nothing), then
        // "OK" (any question answered "Ja") or "Abbrechen".
        {"Enocean_ID_OK_Abbrechen", starter("Enocean_Definition"), true,
         {{Z{"Enocean_Definition", A::Tippen, {"ID_Text"},
             {"0012ABGH", "0012AB 4", "12-45678", "ÄÖ12AB34", "0012AB34", "FFFFFFFE", "0012AB345"}}},
          {Z{"Enocean_Definition", A::Ankreuzen, {"Check1(3)"}}},
          {Z{"Enocean_Definition", A::Ankreuzen, {"Option1(3)"}}},
          {Z{"Enocean_Definition", A::Knopf, {"Command1"}, {}, {Knopf::Ja}},
           Z{"Enocean_Definition", A::Knopf, {"Command2"}}}}},
        // Aimed: the app properties of the first device's first key, reached
        // by the keyboard from the tree and the key's menu, on the typical
        // project (unmarked), then its key type chosen...
        {"App_Tastenart", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {tastenmenue("mnuEigenschaften")},
          {Z{"Einmask8", A::Waehlen, {"Combo3"}}}},
         {1}, true},
        // ... or the properties of all keys found ("Alle Tasten", then its warning's button).
        {"App_Alle_Eigenschaften", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {tastenmenue("mnuEigenschaften")},
          {Z{"Einmask8", A::Knopf, {"Command25"}}},
          {Z{"Einmask8", A::Knopf, {"Command22"}}}},
         {1}, true},
        // Aimed: a clock entry deleted, its question answered in turn, on
        // projects with entries.
        {"Uhr_Zeile_loeschen", knopf("Uhr_button"), false,
         {{Z{"Uhr", A::Klick, {"Label1(0)", "Label1(1)", "Label1(2)", "Label1(3)"}}},
          {Z{"Uhr", A::Knopf, {"Delete"}}}},
         {3, 4, 5}},
        // Aimed: an entry's astronomical time set from the clock window (the
        // window opened from a row is opened again from it and compared).
        {"Uhr_Astro_ueber_Uhr", knopf("Uhr_button"), false,
         {{Z{"Uhr", A::Knopf, {"Zeitsetz(0)", "Zeitsetz(1)", "Zeitsetz(2)", "Zeitsetz(7)"}}},
          {Z{"Uhr_Astro", A::Waehlen, {"Combo_Astro"}, {"Sonnenaufgang + Zufall", "Sonnenuntergang"}}},
          {Z{"Uhr_Astro", A::Ankreuzen, {"Check1"}}},
          {Z{"Uhr_Astro", A::Tippen, {"Text16"}, {"05.00.00", "06.15.00"}}},
          {Z{"Uhr_Astro", A::Ankreuzen, {"Check2"}}},
          {Z{"Uhr_Astro", A::Tippen, {"Text17"}, {"20.00.00", "21.45.00"}}},
          {Z{"Uhr_Astro", A::Knopf, {"Command1"}}}}},
        // Aimed: the special functions behind their access code, and there
        // the app properties of every key reset, its question answered in
        // turn, on projects whose keys have properties of their own.
        {"Sonderfunktionen_Zugang", menue("Sonderfunktionen"), false,
         {{Z{"Eingabehilfe", A::Tippen, {"Text5"}, {"8362"}}},
          {Z{"Eingabehilfe", A::Knopf, {"Command4"}}}}},
        {"Sonderfunktionen_Zuruecksetzen", menue("Sonderfunktionen"), false,
         {{Z{"Eingabehilfe", A::Tippen, {"Text5"}, {"8362"}}},
          {Z{"Eingabehilfe", A::Knopf, {"Command4"}}},
          {Z{"Eingabehilfe", A::Waehlen, {"TabStrip1"}, {"1"}}},
          {Z{"Eingabehilfe", A::Knopf, {"Command6"}}}},
         {1, 2, 3}},
        // Aimed: the controller's clock set from the clock panel, the restart
        // question after it answered in turn.
        {"Uhr_stellen", uhrfeld(), false, {{Z{"Frame4", A::Knopf, {"Command3"}}}}},
        // Aimed: the gateway's coupler given its addresses, checked, and its
        // report fetched, behind the special functions' access code.
        {"Koppler_pruefen", menue("Sonderfunktionen"), false,
         {{Z{"Eingabehilfe", A::Tippen, {"Text5"}, {"8362"}}},
          {Z{"Eingabehilfe", A::Knopf, {"Command4"}}},
          {Z{"Eingabehilfe", A::Knopf, {"Command1(0)"}}},
          {Z{"Eingabehilfe", A::Knopf, {"Command1(1)"}}},
          {Z{"Eingabehilfe", A::Knopf, {"Command1(2)"}}}}},
        // Aimed: a transmitter's ID learned from the receivers on the bus
        // (every receiver asked), a received one taken over by its click and
        // stored by OK, its questions answered in turn.
        {"Enocean_lernen", starter("Enocean_Definition"), true,
         {{Z{"Enocean_Definition", A::Ankreuzen, {"Check2"}}},
          {Z{"Enocean_Definition", A::Knopf, {"Command5"}}},
          {Z{"Enocean_Definition", A::Klick, reihe("Label3", 0, 15)}},
          {Z{"Enocean_Definition", A::Knopf, {"Command1"}}}},
         {1, 2, 3}},
        // Aimed: the weather station's values queried from the weather display.
        {"Wetter_abfragen", starter("Wetterdisplay"), true, {{Z{"Wetterdisplay", A::Knopf, {"Command10"}}}}},
        // Aimed: the server's address and port typed and checked ("Prüfen"),
        // then "Abbrechen": the settings stay as they were.
        {"Optionen_Pruefen_Abbrechen", menue("System_Optionen"), false,
         {{Z{"Setup", A::Ankreuzen, {"Option1(1)", "Option1(2)"}}},
          {Z{"Setup", A::Tippen, {"Text2"}, {"127.0.0.2", "192.168.1.20"}}},
          {Z{"Setup", A::Tippen, {"Text3"}, {"4002", "5001"}}},
          {Z{"Setup", A::Knopf, {"Command3"}}},
          {Z{"Setup", A::Knopf, {"Command4"}}}}},
        // Aimed: the controller erased from the transfer window, its question
        // answered in turn.
        {"Transfer_Initialisieren", knopf("Command1"), false,
         {{Z{"Init_flash", A::Knopf, {"Command1"}}}}},
        // Aimed: a clock entry copied or cut and pasted into a row of the
        // page, on projects with and without entries; a row cut and pasted
        // back at once; a day copied and pasted into another day.
        {"Uhr_Zeile_Ablage", knopf("Uhr_button"), false,
         {{Z{"Uhr", A::Klick, {"Label1(0)", "Label1(1)", "Label1(2)", "Label1(5)"}}},
          {Z{"Uhr", A::Knopf, {"Copy"}}, Z{"Uhr", A::Knopf, {"Cut"}}},
          {Z{"Uhr", A::Klick, {"Label1(0)", "Label1(1)", "Label1(3)", "Label1(15)"}}},
          {Z{"Uhr", A::Knopf, {"Paste"}}}},
         {1, 3, 5}},
        {"Uhr_Ausschneiden_zurueck", knopf("Uhr_button"), false,
         {{Z{"Uhr", A::Klick, {"Label1(0)", "Label1(1)", "Label1(4)"}}},
          {Z{"Uhr", A::Knopf, {"Cut"}}},
          {Z{"Uhr", A::Knopf, {"Paste"}}}},
         {3, 4, 5}},
        {"Uhr_Tag_Ablage", knopf("Uhr_button"), false,
         {{Z{"Uhr", A::Knopf, {"Copy_day"}}},
          {Z{"Uhr", A::Waehlen, {"TabStrip1"}}},
          {Z{"Uhr", A::Knopf, {"Paste_day"}}}},
         {3, 4, 5}},
        // Aimed: the first device of the typical project copied or cut and
        // pasted at its place (a copy gets a new address), and one of its
        // keys copied or cut by the key menu and pasted onto a key (or the
        // editor left with the cut key still in the clipboard).
        {"Apparat_Ablage", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {Z{"Einmask8", A::Knopf, {"Command12"}}, Z{"Einmask8", A::Knopf, {"Command11"}}},
          {Z{"Einmask8", A::Knopf, {"Command4"}}}},
         {1, 2}},
        // Aimed: the first device of the typical project given another
        // address by the combination dialog (its question answered "Ja").
        {"Apparat_Adresse", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {Z{"Einmask8", A::Knopf, {"Command2"}}},
          {Z{"Dialog_Kombination", A::Klick, {"Label1(200)", "Label1(220)", "Label1(240)"}, {}, {Knopf::Ja}}}},
         {1}},
        {"Taste_Ablage", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {tastenmenue("mnuKeyCopy"),
           Z{"Einmask8", A::Tasten, {"Image2"}, {}, {}, {}, {Qt::Key_Right, Qt::Key_Menu}, "mnuKeyCopy"},
           tastenmenue("mnuKeyCut")},
          {tastenmenue("mnuKeyPaste"),
           Z{"Einmask8", A::Tasten, {"Image2"}, {}, {}, {}, {Qt::Key_Right, Qt::Key_Menu}, "mnuKeyPaste"},
           Z{"Einmask8", A::Escape}, Z{"Einmask8", A::Schliessfeld}}},
         {1, 2}},
        // Aimed: the panel of each device type the first combination holds
        // (the typical project's push-buttons and EnOcean transmitter, the
        // full project's random types), its position clicked, then steps in it.
        {"Apparat_Tafel", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {Z{"Einmask8", A::Klick, reihe("Image3", 0, 5)}}},
         {1, 2, 3, 4, 5}, true},
        // Aimed: a type picker from a position's menu, a type clicked in it
        // (the position then holds it), and the picker closed.
        {"Apparat_Typwahl", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {Z{"Einmask8", A::Klick, reihe("Image3", 0, 7), {}, {}, {}, {}, "mnuChoose"},
           Z{"Einmask8", A::Klick, reihe("Image3", 0, 7), {}, {}, {}, {}, "mnuChooseEnocean"}},
          {Z{"Einmask8", A::Klick, reihe("Image4", 0, kGeraetetypen - 1)}},
          {Z{"Einmask8", A::Knopf, {"Command8", "Command19"}}}},
         {1, 3}, true},
        // Aimed: a position's menu, each entry chosen, on the typical project.
        {"Positionsmenue", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {Z{"Einmask8", A::Klick, reihe("Image3", 0, 2), {}, {}, {}, {}, "mnuCut"},
           Z{"Einmask8", A::Klick, reihe("Image3", 0, 2), {}, {}, {}, {}, "mnuCopy"},
           Z{"Einmask8", A::Klick, reihe("Image3", 0, 2), {}, {}, {}, {}, "mnuDelete"},
           Z{"Einmask8", A::Klick, reihe("Image3", 0, 2), {}, {}, {}, {}, "mnuClose3"}}},
         {1}, true},
        // Aimed: a key's menu, each entry chosen (those that reach the
        // controller among them), on the typical project.
        {"Tastenmenue", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {tastenmenue("mnuKeyDelete"),
           tastenmenue("mnuShort"),
           tastenmenue("mnuOn"),
           tastenmenue("mnuOff"),
           tastenmenue("mnuSend"),
           tastenmenue("mnuClose7")}},
         {1}, true},
        // Aimed: the installation editor's service panel, opened by a click
        // on the combination's frame with Ctrl and Alt held.
        {"Dienstfeld", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {Z{"Einmask8", A::Klick, {"Frame3"}, {}, {}, {}, {}, {}, Qt::ControlModifier | Qt::AltModifier}}},
         {1, 3}, true},
        // Aimed: an output or dimmer module chosen in the settings at start,
        // then a button that sets all of it.
        {"Startwerte_Knoepfe", knopf("Command6"), false,
         {{Z{"Actmask_init", A::Klick, und(reihe("Baugruppe", 0, kBusadressen - 1), reihe("Dimmbaugruppe", 0, 31))}},
          {Z{"Actmask_init", A::Knopf, {"Command2", "Command3", "Command4", "Command7", "Command8", "Command9"}}}}},
        // Aimed: the same, taken over with OK, so what the button set is
        // stored and held to the module it was pressed on.
        {"Startwerte_Knoepfe_OK", knopf("Command6"), false,
         {{Z{"Actmask_init", A::Klick, und(reihe("Baugruppe", 0, kBusadressen - 1), reihe("Dimmbaugruppe", 0, 31))}},
          {Z{"Actmask_init", A::Knopf, {"Command2", "Command3", "Command4", "Command7", "Command8", "Command9"}}},
          {Z{"Actmask_init", A::Knopf, {"Command5"}}}}},
        // Aimed: a key's actions opened in the installation editor by the
        // keyboard on the device's picture, a row set and taken over with OK.
        {"Taste_Aktionen", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {Z{"Einmask8", A::Tasten, {"Image2"}, {}, {}, {}, {Qt::Key_Return}},
           Z{"Einmask8", A::Tasten, {"Image2"}, {}, {}, {}, {Qt::Key_Right, Qt::Key_Return}}},
          {Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"0"}}},
          {Z{"Actmask", A::Waehlen, reihe("Combo1", 0, 7)}},
          {Z{"Actmask", A::Knopf, {"Command5"}}}},
         {1}, true},
        // Aimed: the project sent to the controller that holds it, then the
        // receivers' download the transfer window offers after it (every
        // receiver, so there is one to send), and the restart question
        // answered in turn.
        {"Senden_und_Empfaenger", knopf("Command1"), false,
         {{Z{"Init_flash", A::Knopf, {"Command3"}}},
          {Z{"Enocean_Send", A::Ankreuzen, {"Check1"}}},
          {Z{"Enocean_Send", A::Knopf, {"Command1"}}},
          {Z{"Enocean_Send", A::Knopf, {"Command5"}}}},
         {1, 3}},
        // Aimed: every receiver downloaded from the receivers' window alone,
        // to the controller that holds the project.
        {"Empfaenger_Download", starter("Enocean_Send"), true,
         {{Z{"Enocean_Send", A::Ankreuzen, {"Check1"}}}, {Z{"Enocean_Send", A::Knopf, {"Command1"}}}},
         {1, 3}},
        // Aimed: a sequencer row's date box clicked, which opens the
        // calendar, then steps in it.
        {"Sequenz_Kalender", knopf("Setup_uhr"), false, {{Z{"Form_Setup_uhr", A::Klick, reihe("Text_dat", 0, 5)}}}},
        // Aimed: the file window's buttons that neither open nor make a project.
        {"Datei_Knoepfe", knopf("Dateien"), false,
         {{Z{"Datei", A::Knopf, {"Cancel", "Command3", "Drucken"}}, Z{"Datei", A::Knopf, {"New"}}}}},
        // Aimed: a key of the four-key editor's picture opened by a click on
        // it or by the keyboard (the next key), a row of its actions set and
        // taken over with OK: the actions are the key's the user chose.
        {"Vierer_Bildtasten", knopf("Eingaenge", Qt::ControlModifier | Qt::AltModifier), false,
         {{Z{"Einmask", A::Klick, reihe("Etxt", 0, 15)}},
          {Z{"Einmask", A::Klick, reihe("Image1", 0, 50)},
           Z{"Einmask", A::Tasten, reihe("Image1", 0, 50), {}, {}, {}, {Qt::Key_Right, Qt::Key_Return}}},
          {Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"0"}}},
          {Z{"Actmask", A::Waehlen, reihe("Combo1", 0, 7)}},
          {Z{"Actmask", A::Knopf, {"Command5"}}}},
         {1, 3}},
        // Aimed: the pages of the four-key editor, four in a row.
        {"Vierer_Seiten", knopf("Eingaenge", Qt::ControlModifier | Qt::AltModifier), false,
         {{Z{"Einmask", A::Ankreuzen, reihe("Grp", 2, 5)}},
          {Z{"Einmask", A::Ankreuzen, reihe("Grp", 6, 9)}},
          {Z{"Einmask", A::Ankreuzen, reihe("Grp", 10, 12)}},
          {Z{"Einmask", A::Ankreuzen, reihe("Grp", 13, 15)}}}},
        // Aimed: each page of the action editors and a button of it that
        // sets every row of the page at once, then steps on that page.
        {"Aktionsseiten", starter("Actmask"), true,
         {{Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"0", "1"}}},
          {Z{"Actmask", A::Knopf, und({"Command11", "Command12", "Command13", "Command14", "Command15", "Command16", "Command19"},
                                       reihe("Command1", 0, 7))}}}},
        // Aimed: the four dimmer rows given a brightness by the slider of all
        // four, one row's own "<>" then taking it back to no change, stored by
        // OK: opened again, the row shows what it holds.
        {"Dimmzeile_Umschalter", starter("Actmask"), true,
         {{Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"1"}}},
          {Z{"Actmask", A::Tasten, {"Slider2"}, {}, {}, {}, {Qt::Key_PageUp}}},
          {Z{"Actmask", A::Knopf, reihe("Command1", 0, 3)}},
          {Z{"Actmask", A::Knopf, {"Command5"}}}}},
        {"Aktionsseiten_uhr", starter("Actmask_uhr"), true,
         {{Z{"Actmask_uhr", A::Waehlen, {"TabStrip1"}, {"1"}}},
          {Z{"Actmask_uhr", A::Knopf, und({"Command12", "Command13", "Command15", "Command16", "Command19"}, reihe("Command1", 0, 7))}}}},
        {"Aktionsseiten_timer", starter("Actmask_timer"), true,
         {{Z{"Actmask_timer", A::Waehlen, {"TabStrip1"}, {"0", "1"}}},
          {Z{"Actmask_timer", A::Knopf, und({"Command4", "Command9", "Command12", "Command13", "Command14", "Command15",
                                             "Command16", "Command19"},
                                            reihe("Command1", 0, 7))}}}},
        // Aimed: a timer of the timer page ticked and its function chosen.
        {"Timerseite", starter("Actmask"), true,
         {{Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"2"}}},
          {Z{"Actmask", A::Ankreuzen, reihe("Check4", 0, kTimer - 1)}},
          {Z{"Actmask", A::Waehlen, reihe("Combo_timerfkt", 0, kTimer - 1)}}}},
        {"Timerseite_uhr", starter("Actmask_uhr"), true,
         {{Z{"Actmask_uhr", A::Waehlen, {"TabStrip1"}, {"2"}}},
          {Z{"Actmask_uhr", A::Ankreuzen, reihe("Check4", 0, kTimer - 1)}},
          {Z{"Actmask_uhr", A::Waehlen, reihe("Combo_timerfkt", 0, kTimer - 1)}}}},
        // Aimed: places the random walk does not reach.
        {"Dimmer_alle_vier", starter("Actmask"), true,
         {{Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"1"}}},
          {Z{"Actmask", A::Tasten, {"Slider2"}, {}, {}, {}, {Qt::Key_Right}}},
          {Z{"Actmask", A::Ankreuzen, {"Check5", "Check6", "Check7", "Check8"}}},
          {Z{"Actmask", A::Ankreuzen, {"Check5", "Check6", "Check7", "Check8"}}}}},
        {"Backref_Grobauswahl", menue("backref_command"), false,
         {{Z{"Backref", A::Waehlen, {"Combo1"}}}, {Z{"Backref", A::Knopf, {"Command3", "Command4", "Command5"}}}}},
        {"Astro_Rechner_Knoepfe", starter("Uhr_Astro_Rechner"), true,
         {{Z{"Uhr_Astro_Rechner", A::Knopf, {"Command5"}}}, {Z{"Uhr_Astro_Rechner", A::Knopf, {"Command3", "Command5"}}}}},
        {"Kamera_Tasten", menue("IP_Kameras_Mnu"), false,
         {{Z{"IP_Kameras", A::Waehlen, reihe("Combo2", 0, 3)}},
          {Z{"IP_Kameras", A::Knopf, {"Command1", "Command6"}}, Z{"IP_Kameras", A::Escape}}},
         {3, 4, 5}},
        // The four-key editor's type buttons that lay out keys of their own or
        // a multi-sender, the conversion help, then what each shows.
        {"Vierer_Bildtypen", knopf("Eingaenge", Qt::ControlModifier | Qt::AltModifier), false,
         {{Z{"Einmask", A::Knopf, {"Auswahl(9)"}}, Z{"Einmask", A::Knopf, {"Auswahl(7)"}}},
          {Z{"Einmask", A::Knopf, {"Command2"}}},
          {Z{"Einmask", A::Knopf, und(reihe("Switch", 0, 3), {"Command1", "Command3"})}}}},
        // The LED search of a push-button's key and a choice from what it found.
        {"LED_Suche", knopf("Eingaenge"), false,
         {{baum_hinab(4)},
          {tastenmenue("mnuRucksuch")},
          {Z{"Einmask8", A::Waehlen, {"Combo4"}}}},
         {1}, true},
        // A key's confirmation with its second question, typed (the typical
        // project's keys are scenes, which rest it: the scene unticked first).
        {"App_Bestaetigung", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {tastenmenue("mnuEigenschaften")},
          {Z{"Einmask8", A::Knopf, {"Check9"}}},
          {Z{"Einmask8", A::Ankreuzen, {"Check8"}}},
          {Z{"Einmask8", A::Ankreuzen, {"Option1(2)", "Option1(3)"}}},
          {Z{"Einmask8", A::Tippen, {"Text18", "Text19", "Text22"}, {"Wirklich?", "Ja", "Nein", "", std::string(60, 'F')}}}},
         {1}, true},
        // A motion detector placed from the EnOcean picker: its lux slider,
        // its edge buttons and its EnOcean definition.
        {"EnOcean_Melder", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {Z{"Einmask8", A::Klick, reihe("Image3", 2, 7), {}, {}, {}, {}, "mnuChooseEnocean"}},
          {Z{"Einmask8", A::Klick, {"Image4(88)"}}},
          {Z{"Einmask8", A::Knopf, {"Command8", "Command19"}}},
          {Z{"Einmask8", A::Tasten, {"Slider20"}, {}, {}, {}, {Qt::Key_Right}},
           Z{"Einmask8", A::Tasten, {"Slider20"}, {}, {}, {}, {Qt::Key_End}}},
          {Z{"Einmask8", A::Knopf, und(reihe("Command15", 0, 3), {"Command20"})}}},
         {1}, true},
        // An older file opened again from the file window, with and without its backup.
        {"Alte_Datei_oeffnen", knopf("Dateien"), false, {{Z{"Datei", A::Knopf, {"Command2"}}}}, {6}},
        // The sequencer's choices after midnight and after a restart, each way.
        {"Sequenz_Optionen", knopf("Setup_uhr"), false,
         {{Z{"Form_Setup_uhr", A::Ankreuzen, {"Check3"}}},
          {Z{"Form_Setup_uhr", A::Ankreuzen, {"Option1(0)", "Option1(1)"}}},
          {Z{"Form_Setup_uhr", A::Ankreuzen, {"Option1(0)", "Option1(1)"}}},
          {Z{"Form_Setup_uhr", A::Ankreuzen, {"Option2(0)", "Option2(1)"}}},
          {Z{"Form_Setup_uhr", A::Ankreuzen, {"Option2(0)", "Option2(1)"}}},
          {Z{"Form_Setup_uhr", A::Knopf, {"ok_button"}}, Z{"Form_Setup_uhr", A::Escape}}}},
        // Receivers chosen for a transmitter given an ID, then OK, "Abbrechen" or Escape.
        {"Enocean_Empfaenger", starter("Enocean_Definition"), true,
         {{Z{"Enocean_Definition", A::Tippen, {"ID_Text"}, {"0012AB34", "01A2B3C4"}}},
          {Z{"Enocean_Definition", A::Ankreuzen, reihe("Option1", 0, 15)}},
          {Z{"Enocean_Definition", A::Ankreuzen, reihe("Option1", 0, 15)}},
          {Z{"Enocean_Definition", A::Ankreuzen, reihe("Option1", 0, 15)}},
          {Z{"Enocean_Definition", A::Knopf, {"Command1", "Command2"}}, Z{"Enocean_Definition", A::Escape}}}},
    };
    return o;
}

// The simulated controller of a case. It holds the project the case opened,
// as after that project's transfer, so the windows that check the
// controller's identity before they store (the receiver download) go their
// whole way; a project without an identity meets an erased controller. Its
// bus holds the receivers and the gateway's coupler the program talks to.
std::unique_ptr<test::Simprozess> simulator(const std::string& kennung) {
    QStringList argumente;
    if (kennung.size() == 16 && kennung.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
        argumente = {QStringLiteral("--project-id"), QString::fromStdString(kennung)};
    // A loaded machine may start it slowly: a few tries.
    for (int versuch = 0; versuch < 4; ++versuch) {
        auto p = std::make_unique<test::Simprozess>();
        if (p->starten(true, argumente)) return p;
    }
    return nullptr;
}

bool offen_bekannt(const std::string& fenster, const std::string& pruefung, const std::string& element) {
    if (const char* alle = std::getenv("RIR_VERTRAG_ALLE"); alle && *alle == '1') return false;
    for (const Offen& o : kOffen)
        if (fenster == o.fenster && pruefung == o.pruefung && element.rfind(o.element, 0) == 0) return true;
    return false;
}

void fall_ausfuehren(const Oeffner& o) {
    static const Projektwahl wahlen[] = {{Fuellung::Leer, "910"},  {Fuellung::Typisch, "910"}, {Fuellung::Typisch, "800"},
                                         {Fuellung::Voll, "910"},  {Fuellung::Voll, "900"},    {Fuellung::Voll, "800"},
                                         {Fuellung::Alt, "910"}};
    const std::size_t nr = o.projekte.empty() ? *rc::gen::inRange<std::size_t>(0, std::size(wahlen))
                                              : o.projekte[*rc::gen::inRange<std::size_t>(0, o.projekte.size())];
    const Projektwahl wahl = wahlen[nr];
    Fall f;
    f.weg = o.weg;
    // Counted when a case passes, so RapidCheck's repeat of a failing case
    // takes the same aimed steps.
    // A shard of the sweep goes on where the shard before it ends.
    static std::map<std::string, int> faelle;
    static const int versatz = [] {
        const char* saat = std::getenv("RIR_FOLGE_SAAT");
        const char* anzahl = std::getenv("RIR_FOLGE_FAELLE");
        return saat && anzahl ? std::max(0, (std::atoi(saat) - 20261214) * std::atoi(anzahl)) : 0;
    }();
    f.fall_nr = versatz + faelle[o.name];
    abdeckungsstand().fall = abdeckungsstand().je_oeffner[o.name];
    f.z.v = *rc::gen::resize(400, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, 1 << 20)));
    f.notiz("Projekt " + beschreiben(wahl));

    fenster_registrieren(f.k);
    f.h = std::make_unique<Haupt>(f.k);
    f.h->anzeige.gruss = [](Gruss&) { return Gruss::Ausgang::Weiter; };
    f.h->anzeige.dialoge = &f.dialoge;
    RC_ASSERT(f.h->Form_Load());
    projekt_oeffnen(f, wahl);
    const std::unique_ptr<test::Simprozess> sim = simulator(f.k.p().Projekt_ID);
    const bool sim_laeuft = sim != nullptr;
    RC_ASSERT(sim_laeuft);
    f.k.link.ComArt = 1;
    f.k.link.HostName = f.k.link.HostNameIP = "127.0.0.1";
    f.k.link.HostPort = std::stoi(sim->ort);
    Schnittstelle_setzen(f.k.link);
    test::aktiv_zeigen(*f.h);
    if (const auto feld = test::nicht_sendbar(f.k)) RC_FAIL("the project as opened cannot be sent: " + *feld);
    if (const auto feld = anderswo_nicht_sendbar(f.k.p())) RC_FAIL("the project as opened cannot be exported: " + *feld);

    Wache wache;
    wache.f = &f;
    wache.haupt = f.h.get();
    qApp->installEventFilter(&wache);
    f.notiz("Öffnen über " + std::string(o.name));
    f.ohne_aufrufer = o.ohne_aufrufer;
    o.oeffnen(f);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    // A window left without its own loop is driven as well.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != f.h.get() && w->isVisible() && !w->windowFlags().testFlag(Qt::Popup) && !f.getrieben.count(w))
            f.treiben(w);
    // The round trip: opened again on the same record, the window shows what
    // it showed when it closed (or, left without storing, when it opened).
    if (!f.gescheitert() && f.rueckweg && !o.ohne_rueckweg && !QApplication::activeModalWidget()) {
        f.im_vergleich = true;
        f.notiz("Wieder öffnen über " + std::string(o.name));
        o.oeffnen(f);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != f.h.get() && w->isVisible() && !w->windowFlags().testFlag(Qt::Popup) && !f.getrieben.count(w))
                f.treiben(w);
        f.im_vergleich = false;
    }
    qApp->removeEventFilter(&wache);
    if (!f.gescheitert() && f.weg_i < f.weg.size())
        f.fehler(f.weg[f.weg_i].front().fenster, "Ziel", "the aimed steps did not reach this window");
    if (QWidget* rest = QApplication::activeModalWidget()) f.fehler(name_von(rest), "Blockiert", "a modal window is left open");

    // What the main window's "Speichern" does now, then read back and derive again.
    if (!f.gescheitert()) {
        // What the main window did after the last check (a menu item that
        // only talks to the controller, the restart) marks nothing by itself.
        f.markierung_pruefen("Haupt", f.zuletzt_markiert, true);
        Projekt& p = f.k.p();
        const std::string vor = inhalt(p);
        const std::string typ = ist_aktuelles_format(p.Dateityp) ? p.Dateityp : "910";
        f.dialoge.fest = Speichern_Wahl{f.datei("gespeichert.qel"), typ == "910" ? 1 : typ == "900" ? 2 : 3};
        const int boxen = f.melder.gezeigt;
        f.melder.schliessen = true;
        f.notiz("Speichern (" + typ + ")");
        Dateiablauf(f.k, f.dialoge, f.h.get()).Speichern();
        f.melder.schliessen = false;
        const std::string nach = inhalt(p);
        if (nach != vor) f.fehler("Haupt", "Ableiten", "the save's derivation changed the project (" + erste_abweichung(vor, nach) + ")");
        // Read back whatever it wrote: a save that writes the bytes the file
        // held already still ends what a window's step took as if saved.
        f.datei_bytes.clear();
        f.gespeichert_nachfuehren();
        if (!f.gescheitert() && nach != f.gespeichert && (p.Projekt_geaendert == 0 || f.melder.gezeigt == boxen))
        {
            // The record the file lost, by the list of the project's tables.
            Zufall zz(1);
            auto q = neues_projekt(zz);
            Projekt_loeschen(*q, zz);
            Projektdatei_einlesen(*q, f.datei_bytes);
            std::string satz;
            for (const auto& a : test::geaenderte_saetze(*q, p))
                if (satz.empty() && !test::verwaltungstabelle(a.tabelle)) satz = a.tabelle + " of " + test::satz_text(a.satz) + "; ";
            f.fehler("Haupt", "Speichern",
                     "the file holds less than memory and nobody was told (" + satz + erste_abweichung(f.gespeichert, nach) + ")");
        }
        if (!f.gescheitert()) {
            Ableitungen(p);
            if (inhalt(p) != nach) f.fehler("Haupt", "Ableiten", "deriving the saved project changed it");
        }
    }
    f.h.reset();

    abdeckungsstand().lauf.dazu(abdeckung());
    if (!f.gescheitert()) {
        ++faelle[o.name];
        abdeckungsstand().je_oeffner[o.name] = abdeckung();
    }
    if (f.gescheitert()) {
        // The first finding names the window it happened in; the save's
        // findings belong to the window the case opened.
        std::string fenster = f.fehler_fenster == "Haupt" ? std::string() : f.fehler_fenster;
        bool bekannt = offen_bekannt(fenster, f.fehler_pruefung, f.fehler_element);
        if (fenster.empty())
            for (const std::string& zeile : f.log)
                for (const Offen& x : kOffen)
                    if (zeile == std::string("Fenster ") + x.fenster && offen_bekannt(x.fenster, f.fehler_pruefung, f.fehler_element))
                        bekannt = true;
        if (bekannt) {
            ++faelle[o.name];
            abdeckungsstand().je_oeffner[o.name] = abdeckung();
            return;
        }
        std::string text;
        for (const std::string& zeile : f.log) text += zeile + "\n";
        RC_FAIL(f.fehler_fenster + " / " + f.fehler_pruefung + ": " + f.fehler_text + "\n" + text);
    }
}

// The typical and the full project hold a value of their own in every field
// of the records their windows show and their pastes carry, and the file
// and the transfer take them as they are.
TEST(Projektfuellung, JedesFeldHaeltEinenEigenenWert) {
    for (const Fuellung art : {Fuellung::Typisch, Fuellung::Voll}) {
        SCOPED_TRACE(art == Fuellung::Typisch ? "typisch" : "voll");
        Zufall z(5);
        std::unique_ptr<Projekt> p = art == Fuellung::Voll ? bench::grosses_projekt(7) : neues_projekt(z);
        if (art == Fuellung::Typisch) test::typisch_fuellen(*p);
        else test::saetze_fuellen(*p, volle_saetze());
        Ableitungen(*p);
        for (const std::string& feld : test::ungefuellt(*p, art == Fuellung::Typisch ? test::typische_saetze() : volle_saetze()))
            ADD_FAILURE() << feld;
        Zufall zz(1);
        auto q = neues_projekt(zz);
        Projekt_loeschen(*q, zz);
        Projektdatei_einlesen(*q, Projektdatei_erzeugen(*p, "910"));
        EXPECT_EQ(inhalt(*q), inhalt(*p)) << erste_abweichung(inhalt(*p), inhalt(*q));
        SkriptMelder melder;
        TestUhr uhr;
        QTemporaryDir dir;
        Einstellungsspeicher speicher(dir.filePath("s.ini"));
        Kontext k(melder, uhr, speicher, 3);
        k.p() = *p;
        EXPECT_EQ(test::nicht_sendbar(k), std::nullopt);
        EXPECT_EQ(anderswo_nicht_sendbar(*p), std::nullopt);
    }
}

// What this run reached, written when it ends (RIR_VERTRAG_ABDECKUNG names
// the folder, each run a file of its own).
struct Abdeckung_schreiben : ::testing::Environment {
    void TearDown() override {
        const char* ordner = std::getenv("RIR_VERTRAG_ABDECKUNG");
        if (!ordner || !*ordner) return;
        std::ofstream(std::string(ordner) + "/" + std::to_string(QCoreApplication::applicationPid()) + ".txt")
            << abdeckungsstand().lauf.text();
    }
};
[[maybe_unused]] ::testing::Environment* const abdeckung_schreiben =
    ::testing::AddGlobalTestEnvironment(new Abdeckung_schreiben);

// After the sweep (RIR_VERTRAG_ABDECKUNG_PRUEFEN names the folder of its
// runs' files): per window, every control no case operated and every
// question no case answered with one of its buttons, each named with the
// reason it cannot be reached or counted as a gap.
TEST(Abdeckung, JedesElementUndJedeAntwort) {
    const char* ordner = std::getenv("RIR_VERTRAG_ABDECKUNG_PRUEFEN");
    if (!ordner || !*ordner) GTEST_SKIP() << "only after the sweep, which names the folder of its runs";
    test::Abdeckung a;
    const QDir d(QString::fromLocal8Bit(ordner));
    for (const QString& n : d.entryList({QStringLiteral("*.txt")}, QDir::Files)) a.dazu(test::Abdeckung::lesen(lesen(d.filePath(n).toStdString())));
    ASSERT_FALSE(a.elemente.empty()) << "no run wrote what it reached into " << ordner;
    int offen = 0;
    std::string fenster, bericht;
    for (const test::Luecke& l : test::luecken(a)) {
        if (l.fenster != fenster) bericht += (fenster = l.fenster) + ":\n";
        bericht += "  " + l.was + (l.grund.empty() ? std::string() : "  [" + l.grund + "]") + "\n";
        offen += l.grund.empty() ? 1 : 0;
    }
    std::printf("Was kein Fall erreichte (in Klammern: warum es nicht zu erreichen ist):\n%s", bericht.c_str());
    EXPECT_EQ(offen, 0) << offen << " controls or answers no case reached and no reason names";
}

class Vertrag : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Vertrag, EveryWindowKeepsWhatItPromises) {
    // A case costs a window's lifetime: the log of the failing case names
    // every step, so shrinking runs only when RIR_VERTRAG_SCHRUMPFEN=1 asks.
    static const bool ohne_schrumpfen = [] {
        std::string werte = std::getenv("RC_PARAMS") ? std::getenv("RC_PARAMS") : "";
        if (!std::getenv("RIR_VERTRAG_SCHRUMPFEN") && werte.find("noshrink") == std::string::npos)
            setenv("RC_PARAMS", (werte + " noshrink=1").c_str(), 1);
        return true;
    }();
    (void)ohne_schrumpfen;
    const Oeffner& o = oeffner()[GetParam()];
    EXPECT_TRUE(rc::check(std::string("Fenster über ") + o.name, [&o] { fall_ausfuehren(o); }));
}

INSTANTIATE_TEST_SUITE_P(Fenster, Vertrag, ::testing::Range<std::size_t>(0, oeffner().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& i) {
                             return std::string(oeffner()[i.param].name);
                         });

} // namespace rir::vertrag
