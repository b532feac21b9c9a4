#pragma once
// The eight weather functions as the controller evaluates them: station
// address, enabling outputs, thresholds, tests, start mode and times.
#include <vector>

#include "model/projekt.h"
#include "transfer/kodierung.h"

namespace rir {

inline constexpr std::uint32_t kAdresseWetter = 0x006000;
inline constexpr std::size_t kGroesseWetter = 202;
inline constexpr std::size_t kGroesseWetterfunktion = 25;
inline constexpr int kApparattypWetterstation = 75;

// The device slot the controller is told a combination's weather station
// from: the combination's first position.
constexpr int Wetterstation_Slot(int kombi) { return 16 * kombi; }

// The slots of weather stations the transfer does not read (any other
// position of their combination): sent, the project would have none. The
// installation editor places a station only in a 'Diverse' combination,
// which has no other position; a project file may hold one anywhere.
std::vector<int> Wetterstationen_ungelesen(const Projekt& p);

// Refused ("Ungültige Daten!", "Senden") when the station address or an
// enabling output is no valid address or a threshold or time is no number.
// Thresholds and times go out as stored; only a value its field cannot hold
// (possible only in a hand-edited file) is limited to the field.
Kodiert<Speicherposten> Speicher_Wetter_kodieren(const Projekt& p);

} // namespace rir
