#pragma once
// How a case opens its window: the kinds of project it opens first
// (`kProjekte`: empty, typical and full, saved in each type, an older file,
// and the typical one with a thermostat beside another device),
// and the openings table (`oeffner()`), one row per opening and each a test of
// its own: its name, how the case opens the window (a button, picture or menu
// of the main window, or the window launcher on a record the test chooses),
// whether the program opens it only from another window, the aimed steps it
// takes first (`Weg`), the projects it needs and whether it takes the round
// trip. vertrag_test.cpp runs each row as a RapidCheck property; the driver
// (vertrag_treiber.cpp) takes the aimed steps as their windows open.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "projektfuellung.h"
#include "vertrag_fall.h"

namespace rir::vertrag {

// Eng: the typical project as an earlier program saved it, a display
// thermostat beside another device (see projekt_oeffnen).
enum class Fuellung { Leer, Typisch, Voll, Alt, Eng };

struct Projektwahl {
    Fuellung fuellung;
    std::string typ;   // the type it is saved in
};

// The kinds of project a case opens, by the number an opening's `projekte`
// names.
extern const std::vector<Projektwahl> kProjekte;
// An opening that names none draws among the first this many: the kinds
// after them stand for one state only some openings aim at.
extern const std::size_t kProjekte_gezogen;

// "typisch 910", for the log.
std::string beschreiben(const Projektwahl& w);

// The records of the full project that hold a value of their own in every
// field: those of the typical one but its devices (the full project's own
// devices stand there).
test::Satzwahl volle_saetze();

// Writes the project of the chosen kind as a file and opens it, as a user
// opens a project from the file window.
void projekt_oeffnen(Fall& f, const Projektwahl& w);

// The aimed steps of an opening: per step, one of its choices.
using Weg = std::vector<std::vector<Fall::Ziel>>;

struct Oeffner {
    const char* name;
    std::function<void(Fall&)> oeffnen;
    bool ohne_aufrufer = false;   // a window the program opens from another window only
    // Aimed steps taken first, per step one of its choices, and the projects
    // they need (none named: every kind).
    Weg weg = {};
    std::vector<std::size_t> projekte = {};
    // The aimed steps chose a record (a tree's entry) that opening the window
    // again does not choose: no round trip.
    bool ohne_rueckweg = false;
    // Over the serial line: the simulated controller on a pseudo-terminal
    // given to COM1 (else over TCP, as a serial device server).
    bool seriell = false;
    // At most this many cases in one run (0: as many as the run asks): for
    // openings whose aimed steps are the whole point and always the same.
    int faelle_hoechstens = 0;
};

// The openings, each a test of its own, in the order the tests run.
const std::vector<Oeffner>& oeffner();

} // namespace rir::vertrag
