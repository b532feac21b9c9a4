#pragma once
#include <cstdint>

#include "model/datum.h"

namespace rir {

// 1 in central European summer time, 0 otherwise.
std::int16_t Ist_Sommerzeit(DatumZeit d);
// Sun times at one site as a bare time of day, in summer time; callers subtract
// one hour in winter time.
DatumZeit Sonnenaufgang(double laenge, double breite, DatumZeit d);
DatumZeit Sonnenuntergang(double laenge, double breite, DatumZeit d);

inline constexpr double kStandortLaenge = -8.53;
inline constexpr double kStandortBreite = 47.38;

} // namespace rir
