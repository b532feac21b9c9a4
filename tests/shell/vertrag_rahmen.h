#pragma once
// What a step in a window may change: the records the window shows and the
// step names (the row, module, key or entry), as the window's own model of
// its data says. Every other record must be as it was after the step.
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QPoint>
#include <QRect>
#include <QWidget>

#include "kontext/kontext.h"
#include "projektsaetze.h"

namespace rir::test {

struct Rahmen {
    bool alles = false;
    std::set<std::string> familien;   // every record of these families
    std::set<std::string> tabellen;   // every record of these tables
    std::set<Satz> saetze;
    std::string wie;                  // what the frame is, for the report
    void satz(const std::string& familie, int nr) { saetze.insert({familie, nr}); }
    void dazu(const Rahmen& r);
    bool erlaubt(const Satzaenderung& a) const;
};

// The window's state a frame depends on (the record chosen, the row
// selected, the panel open), read before and after a step.
using Fensterlage = std::map<std::string, int>;
Fensterlage fensterlage(const std::string& fenster, QWidget* w, const Kontext& k);

struct Schrittlage {
    std::string fenster;
    std::string element;   // the control the step acted on ("" none)
    bool geschlossen;      // the step closed the window
    const Projekt& vorher;
    const Projekt& nachher;
    const Fensterlage& lage_vorher;
    const Fensterlage& lage_nachher;
    // The step only chose a row, a page or a record (a tab, a row's label,
    // a module or position shown, the tree walked by its arrow keys) while
    // no box held typing: it may change nothing.
    bool wahl = false;
    // The record the user's action opened the window on: the one the test
    // chose before it opened the window, or the one the control that opened
    // it names (a timer event's button). None: the window's own choice.
    std::optional<int> satz = std::nullopt;
    // The records the user's steps in the window named so far (see
    // benannte_saetze), for a window that stores them when it closes.
    const std::set<Satz>* benannt = nullptr;
};

// Whether the step on `element` in `fenster` only chooses what is shown.
bool nur_wahl(const std::string& fenster, const std::string& element);
// The record a window opened by `element` of `fenster` shows, as the
// control names it with what `fenster` draws (`lage`, read when it opened
// the window); none where the control does not name it.
// `wo`: where on the control the user acted (a click's point, or where
// the focus showed for keys), in the control's pixels.
std::optional<int> satz_des_elements(const std::string& fenster, const std::string& element, const std::string& geoeffnet,
                                     const Fensterlage& lage, const Projekt& p, std::optional<QPoint> wo);
// The keys of the four-key editor's picture `bild` drawn for `modul` whose
// areas hold the point `wo` (pixels of the picture), in key order.
std::vector<int> bildtasten_bei(const Projekt& p, int bild, int modul, QPoint wo);
// The key areas of that picture as drawn, in its pixels; empty for a key
// it does not have.
std::array<QRect, 4> bildtasten_felder(const Projekt& p, int bild, int modul);
// The records a step on `element` names with what the window drew before it
// (`lage`): the row, module or channel of the control, or all of those a
// button of the module shown sets at once. A window that stores what it
// holds when it closes may store only what its steps named.
std::set<Satz> benannte_saetze(const std::string& fenster, const std::string& element, const Fensterlage& lage);

// The records the step may change; a window without a frame of its own may
// change anything.
Rahmen rahmen(const Schrittlage& s);

} // namespace rir::test
