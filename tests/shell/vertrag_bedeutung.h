#pragma once
// Values held to their meaning, not only to themselves on the way back. After
// every step (`Fall::bedeutung_pruefen`):
//   Regel          a value that a rule of the model derives from others equals
//                  what the rule's one function gives for the record the step
//                  changed (the EnOcean kind of a device's type, the address
//                  count of a type chosen, the has-action flag of an event's
//                  actions, an app record's scene and icon, a clock entry's
//                  fields as its mode and ticks use them), and the tables the
//                  derivation keeps from the installation tree are what it
//                  gives, wherever they were before the step;
//   Wahl           a choice from a picker, a list or a row stores the item the
//                  user's click or key named, as the control drew it when the
//                  event came in, read through the program's own table from
//                  item to stored value.
// The settings the program keeps outside the project, as its own writer puts
// them into the store, with the store's own keys (`Fall::einstellungen_text`),
// are what a cancel and a refused question leave as they were (Abbrechen,
// Frage). The members of `Fall` this part defines are declared in
// vertrag_fall.h.
#include <memory>
#include <set>
#include <string>

#include <QString>
#include <QVariant>

namespace rir::vertrag {

// What a control showed, as it was drawn, for the item a click or a key
// named: read when the event came in, before the control's own handler ran.
struct Gewaehlt {
    std::string fenster;   // the window driven that holds the control
    std::string element;   // the control's name ("Image4(12)", "Combo4")
    QString text;          // the entry's or the tile's text
    QString tipp;          // the tile's tool tip
    QVariant marke;        // the tile's tag, or the entry's data
    int bild = -1;         // the type a push-button picture draws
    QString daneben;       // what the row's line shows beside it: the receiver of a received ID
};

// What this part keeps across the steps of a case.
struct Bedeutungsstand;
std::shared_ptr<Bedeutungsstand> neuer_bedeutungsstand();

// Windows that set the unsaved mark themselves when they close
// (aenderungen_verfolgen), whoever opened them: held to the mark through the
// launcher as a window of the main window is, and inside another window by
// whether their closing marks what they changed (Markierung). Each begins as
// if the user had just saved (after a transfer, which marks, the receivers'
// download too), unless a window around it holds what it stored unmarked so
// far: that window's closing is to mark it.
inline const std::set<std::string> kMarkiertSelbst = {
    "Actmask",   "Actmask_uhr",    "Actmask_timer", "Actmask_init", "Dimmermode",  "Storentimer", "RARodo_Form",
    "IP_Kameras", "Einmask",       "Form_Setup_uhr", "Timer_trepp", "Uhr",         "Wetterlogik", "Enocean_Send"};

} // namespace rir::vertrag
