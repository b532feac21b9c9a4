#pragma once
// What went out to the controller (Gesendet). The simulator of a case logs
// every command it receives; the test reads the new lines around every step
// and feeds them to a copy of the controller kept in the test (the
// simulator's own library, with the receivers and the coupler on its bus),
// which so holds what the simulated controller holds. Each step is held to
// what its window showed when the user acted and to what the project holds:
// a step sends only what the control it acted on names (a live key for the
// key whose menu was used, the output whose button was clicked, the
// receivers the download chose), each telegram as its window lays it out;
// after an erase the controller is empty but for the identity, after a
// transfer that ended it holds what a clean transfer of the open project
// gives (tests/transfer/saubere_uebertragung.*), after the clock panel's
// upload the clock and the summer-time table shown, after the receivers'
// download each receiver chosen the table the project gives for it. The
// controller's memory at the start is taken as the clean transfer of the
// project the case opened (the simulator holds its identity, as after that
// transfer), computed only when a transfer needs it.
#include <memory>
#include <string>

#include <QString>

class QWidget;

namespace rir::vertrag {

struct Fall;
struct Sitzung;
struct Sendespiegel;

// At the case's start, once the project is open and the simulator runs with
// its log at `log`, holding `kennung` (none: erased).
void sendungen_beginnen(Fall& f, const QString& log, const std::string& kennung);

// Before a step in window w, and after it (every step begun is ended, the
// check skipped when the case has failed already). What went out in between
// belongs to the step, but for what the steps of windows it opened sent.
void sendeschritt_beginnen(Fall& f, QWidget* w, const Sitzung& s);
void sendeschritt_pruefen(Fall& f, QWidget* w, const Sitzung& s);

// A popup menu's entry is being chosen in the window driven innermost:
// what the window shows now is what the entry acts on.
void sendemenue_gewaehlt(Fall& f);

} // namespace rir::vertrag
