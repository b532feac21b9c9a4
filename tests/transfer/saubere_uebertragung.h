#pragma once
// What a clean transfer of a project leaves in a controller: the project sent
// whole into an erased in-process controller, by the program's own transfer.
// A test holds a controller to it after a transfer said "Fertig" (the
// transfer's sequence test, the contract test of every window).
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "model/projekt.h"
#include "model/zufall.h"
#include "steuergeraet.h"
#include "transfer/kodierung.h"

namespace rir::test {

// What the memory besides the project depends on: the year of the switching
// times, the summer-time settings, and the draws of the clock entries with a
// random shift (the transfer draws them first thing as it sends, from the
// generator as it stands then).
struct Sendeumstaende {
    int jahr = 2013;
    std::int16_t richt_mode = 0;
    std::array<std::string, 21> sowi_zeit{};
    Zufall zufall{5};
};

// The controller after an erase and a transfer of q (q then holds the
// identity it got); `fertig` when the transfer said so.
sim::Steuergeraet sauber_uebertragen(Projekt& q, const Arbeitsdaten& a, const Sendeumstaende& u, bool& fertig);

// What a clean transfer of a project's content leaves in an erased
// controller, and the ranges of the records without actions: there a
// controller that held them holds the record that does nothing instead of
// nothing, and both do nothing.
// Also the key LEDs of a module in their short form (all four keys always
// on or off): the controller reads the two bytes and nothing of the long
// form that an earlier transfer may have left behind them.
struct Sauber {
    sim::Steuergeraet sim;
    std::map<std::size_t, Bytes> leer;          // start -> the record that does nothing
    std::map<std::size_t, std::size_t> egal;   // start -> end of what the controller does not read
};

// Made once per content and circumstances (the project file without what
// names a transfer: identities, flags); nullptr when the transfer did not
// go through.
const Sauber* sauber_fuer(const Projekt& p, const Arbeitsdaten& a, const Sendeumstaende& u = {});

// "" when the controller holds what a clean transfer of p gives, else where not.
// `ohne_tage`: the switching times of the days are not compared (a transfer
// broken off after some days leaves them from two draws, each as good).
std::string gleich_sauber(const sim::Steuergeraet& ist, const Projekt& p, const Arbeitsdaten& a,
                          const Sendeumstaende& u = {}, bool ohne_tage = false);

} // namespace rir::test
