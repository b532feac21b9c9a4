#pragma once
// The event search: which key events, clock entries and timer steps act on
// one switch or blind output, dimmer channel or staircase timer.
#include <string>
#include <vector>

#include "model/projekt.h"

namespace rir {

inline constexpr int kBackref_Dimmer_Start = 512;   // list index of the first dimmer channel
inline constexpr int kBackref_Timer_Start = 640;    // list index of the first timer
inline constexpr int kBackref_Eintraege = 656;

// The 656 entries of the target list: outputs, dimmer channels, timers.
std::vector<std::string> Backref_Zielliste(const Projekt& p);

// Result lines (without line ends) for the target at `listenindex`, in the
// order key events, clock entries, timer steps. The key events of the tree's
// devices come first, then those of inputs that no device of the tree
// carries. An index outside the list gives no lines.
std::vector<std::string> Backref_suchen(const Projekt& p, int listenindex);

} // namespace rir
