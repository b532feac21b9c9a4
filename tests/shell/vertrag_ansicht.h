#pragma once
// What a window shows and how two states differ: the controls a user can
// reach and their places in the window, what each shows (`Ansicht`) and the
// first control whose display differs between two views, the displays the
// compare skips; the project as its file holds it and the first line in
// which two such texts differ. The checks (vertrag_regeln.cpp,
// vertrag_rueckweg.cpp) and the driver (vertrag_treiber.cpp,
// vertrag_schritte.cpp) read windows through these.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "model/projekt.h"
#include "vertrag_rahmen.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace rir::vertrag {

// The project as a file of type "910" holds it: two states of the project
// are compared by this text.
std::string inhalt(const Projekt& p);

// Where two saved forms of a project part: the line of the first difference in each.
std::string erste_abweichung(const std::string& a, const std::string& b);

// The bytes of a file; empty where it cannot be read.
std::string lesen(const std::string& name);

// A control's name, or its class where it has none.
std::string name_von(const QWidget* w);

// A caption without the mark of its access key.
std::string ohne_kaufmannsund(QString t);

// A control a user can reach: shown, enabled and not covered by another.
bool erreichbar(QWidget* c);

// The controls of type T in w that a user can reach.
template <class T> std::vector<T*> erreichbare(QWidget* w) {
    std::vector<T*> r;
    for (T* c : w->findChildren<T*>())
        if (erreichbar(c)) r.push_back(c);
    return r;
}

// A control's place in its window: the names from the window down; an
// unnamed control by its class and its rank among its siblings of that class.
std::string ort(const QWidget* c, const QWidget* fenster);

// The text of a box a user types into.
QString text_von(const QWidget* c);

// What one control shows the user, when it shows something the user sets:
// a box's text, a list's choice, a tick, a slider, a list's rows.
std::optional<std::string> zeigt(QWidget* c);

// What a window shows: every box, list, tick and slider in sight, by place;
// the tabs apart, since they choose what is in sight.
struct Ansicht {
    std::map<std::string, std::string> werte;
    std::map<std::string, int> reiter;
    std::set<std::string> sichtbar;   // the place of every widget in sight, a frame or page too
};
// What w shows; `vorsatz` goes before every place (a tab page's, a panel's).
Ansicht ansicht(QWidget* w, const std::string& vorsatz = {});

// The first control in sight whose display differs, with both values. With
// `neu_gezeigt`, a control in sight now that was hidden then differs too
// (`verborgen`) where the frame or page it lies in was in sight then: a
// window opened again on the same record shows what it showed, no more (a
// frame hidden as a whole, a page not looked at, shows a view, not a value).
struct Unterschied {
    std::string element, erwartet, gezeigt;
    bool verborgen = false;
    // "showed …" or "was hidden", for a report.
    std::string vorher() const;
};
std::optional<Unterschied> unterschied(const Ansicht& erwartet, const Ansicht& jetzt,
                                       const std::function<bool(const std::string&)>& ausgenommen,
                                       bool neu_gezeigt = false);

// A text shortened for a report, in quotes.
std::string kurz(const std::string& t);

// The control's own name in a place, for the list of known open faults.
std::string element_name(const std::string& wo);

// A control of a window (the beginning of its place) that the compare
// treats apart, and why.
struct Element_mit_Grund {
    const char* fenster;
    const char* element;
    const char* warum;
};

// Whether the compare of a window's views skips the display at `element`:
// one of `kFluechtig`, or a record chooser, which is compared through the
// record it shows.
bool fluechtig(const std::string& fenster, const std::string& element);

// Whether the list `name` fills other boxes with the preset of the entry
// chosen (`kVorlagen`).
bool vorlage(const std::string& fenster, const std::string& name);

// Whether the control `name` chooses which record the window shows in its
// boxes, as a tab chooses a page (`kSeitenwahl`).
bool seitenwahl_element(const std::string& fenster, const std::string& name);

// Controls that choose by a click the record a window shows (a module's
// button, a position's picture, a clock's button); the window's state names
// the one chosen (window, the state's name, the control array's name).
struct Satzknopf {
    const char* fenster;
    const char* lage;
    const char* element;
};
inline const std::vector<Satzknopf> kSatzknoepfe = {
    {"Actmask", "Akt_Baugruppe", "Baugruppe"},          {"Actmask", "Akt_Dimmbaugruppe", "Dimmbaugruppe"},
    {"Actmask_uhr", "Akt_Baugruppe", "Baugruppe"},      {"Actmask_uhr", "Akt_Dimmbaugruppe", "Dimmbaugruppe"},
    {"Actmask_timer", "Akt_Baugruppe", "Baugruppe"},    {"Actmask_timer", "Akt_Dimmbaugruppe", "Dimmbaugruppe"},
    {"Actmask_init", "Akt_Baugruppe", "Baugruppe"},     {"Actmask_init", "Akt_Dimmbaugruppe", "Dimmbaugruppe"},
    {"Uhr", "Uhr", "Uhr_auswahl"},                      {"Einmask8", "Akt_Position", "Image3"},
    {"Einmask", "Zeile", "E0"},
};

// The tree node of combination n in the installation editor.
QTreeWidgetItem* kombi_knoten(QTreeWidget* baum, int n);

// A value of a window's state; -1 where it holds none.
int lage_von(const test::Fensterlage& l, const char* was);

} // namespace rir::vertrag
