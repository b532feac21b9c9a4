#pragma once
// The eight weather functions as the controller evaluates them: station
// address, enabling outputs, thresholds, tests, start mode and times.
#include "model/projekt.h"
#include "transfer/kodierung.h"

namespace rir {

inline constexpr std::uint32_t kAdresseWetter = 0x006000;
inline constexpr std::size_t kGroesseWetter = 202;
inline constexpr std::size_t kGroesseWetterfunktion = 25;
inline constexpr int kApparattypWetterstation = 75;

// Refused ("Ungültige Daten!", "Senden") when the station address or an
// enabling output is no valid address or a threshold or time is no number.
// Thresholds and times go out as stored; only a value its field cannot hold
// (possible only in a hand-edited file) is limited to the field.
Kodiert<Speicherposten> Speicher_Wetter_kodieren(const Projekt& p);

} // namespace rir
