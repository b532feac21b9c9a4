#pragma once
// The projects the contract test opens hold a value in every field a window
// shows or a paste carries: a store or a paste that drops or swaps a field
// then shows. The fields come from the one list of the project's tables
// (projektsaetze_liste.inc, with the weather and camera fields), so a table
// added to the project is filled too, or named here as one no record holds.
#include <map>
#include <string>
#include <vector>

#include "model/projekt.h"

namespace rir::test {

// Records by family ("Eingang", "Uhr", ...); a family of one record names -1.
using Satzwahl = std::map<std::string, std::vector<int>>;

// The records the windows show on the typical project and its pastes carry:
// its first three combinations and their devices (a push-button at address
// 10 whose keys switch and dim, an EnOcean transmitter at 11, a device at 12
// in the next combination), their keys and inputs, the action editors'
// first records, the first clock's first day, the timers, the sequencer,
// the weather functions, cameras and receivers, and the single values.
Satzwahl typische_saetze();

// Puts into every table of the list, in every record `w` names, a value of
// its own that a new project does not hold and that the windows, the file
// and the transfer accept; the devices are the caller's.
void saetze_fuellen(Projekt& p, const Satzwahl& w);

// The typical project: its devices, then saetze_fuellen.
void typisch_fuellen(Projekt& p);

// The tables of the list that hold, in a record of `w` that can hold one, a
// new project's value, or the same value in two of those records (a swap
// would not show); each as "table of record".
std::vector<std::string> ungefuellt(const Projekt& p, const Satzwahl& w);

} // namespace rir::test
