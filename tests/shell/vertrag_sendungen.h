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
#include <optional>
#include <string>

#include <QString>
#include <QStringList>

#include "steuergeraet.h"

class QWidget;

namespace rir::vertrag {

struct Fall;
struct Sitzung;
struct Sendespiegel;

// A controller that fails a case in one way: silent from a command on,
// refusing or garbling one, its bus devices silent or late, receivers
// missing from the bus. The windows that talk to it meet each in turn, so
// their ways back from a failure are walked and held to the same rules as
// the rest: nothing stored that the controller did not confirm, the change
// marks kept for what did not arrive, no success shown for it.
struct Stoerung {
    std::string name;
    sim::Fehlerbild fehler;
    const char* empfaenger = "0-15";   // the receivers on its bus, as --receivers takes them
};

// The simulator's arguments that make it fail so.
QStringList stoerung_argumente(const Stoerung& s);

// The fault the case `fall_nr` of an opening meets, if any: every third
// case of the openings whose windows talk to the controller, at a command
// that varies from case to case, so that a long exchange (a transfer) is
// broken off early, halfway and near its end.
std::optional<Stoerung> stoerung_fuer(const std::string& oeffnung, int fall_nr);

// At the case's start, once the project is open and the simulator runs with
// its log at `log`, holding `kennung` (none: erased) and failing as `st`
// says (none: sound).
void sendungen_beginnen(Fall& f, const QString& log, const std::string& kennung, const Stoerung* st);

// Before a step in window w, and after it (every step begun is ended, the
// check skipped when the case has failed already). What went out in between
// belongs to the step, but for what the steps of windows it opened sent.
void sendeschritt_beginnen(Fall& f, QWidget* w, const Sitzung& s);
void sendeschritt_pruefen(Fall& f, QWidget* w, const Sitzung& s);

// A popup menu's entry is being chosen in the window driven innermost:
// what the window shows now is what the entry acts on.
void sendemenue_gewaehlt(Fall& f);

} // namespace rir::vertrag
