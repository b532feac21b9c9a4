#pragma once
// What a step in a window may change: the records the window shows and the
// step names (the row, module, key or entry), as the window's own model of
// its data says. Every other record must be as it was after the step.
#include <map>
#include <set>
#include <string>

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
};

// The records the step may change; a window without a frame of its own may
// change anything.
Rahmen rahmen(const Schrittlage& s);

} // namespace rir::test
