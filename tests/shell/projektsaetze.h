#pragma once
// The project's tables by the record each value belongs to, so a test can
// say which records a step changed: an input (its actions, flags, texts, LED
// link and app properties), a clock entry, a timer event, a device slot, a key
// slot, a module, an output, a dimmer channel, a combination, ... Tables that
// hold one value (or one value in several parts) are a record of their own.
#include <set>
#include <string>
#include <vector>

#include "model/projekt.h"

namespace rir::test {

struct Satz {
    std::string familie;   // the kind of record: "Eingang", "Uhr", "Apparat", ...
    int nr = -1;           // its number; -1 for a family of one record
    auto operator<=>(const Satz&) const = default;
};

// One table that differs in one record.
struct Satzaenderung {
    std::string tabelle;
    Satz satz;
};

// Whether two projects hold the same in every table (as == says, faster).
bool projekte_gleich(const Projekt& a, const Projekt& b);

// Every (table, record) in which the two projects differ, in table order.
// A difference no table of the list shows (a table added to the project and
// not to the list) comes as table "?".
std::vector<Satzaenderung> geaenderte_saetze(const Projekt& a, const Projekt& b);

// Tables that hold no user data: where the project lives, its unsaved
// mark, the values windows hand each other, what a transfer keeps.
bool verwaltungstabelle(const std::string& tabelle);

// "Eingang 17", "Storen".
std::string satz_text(const Satz& s);

} // namespace rir::test
