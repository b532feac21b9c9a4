#pragma once
#include <cstdint>
#include <string>

#include "model/datum.h"

namespace rir {

// The last Sunday of a month, at midnight: summer time begins on the one of
// March and ends on the one of October.
DatumZeit letzter_Sonntag(int jahr, int monat);
// 1 in central European summer time, 0 otherwise.
std::int16_t Ist_Sommerzeit(DatumZeit d);
// The same for a wall-clock time of day (seconds since midnight) on a date:
// on the last Sunday of March the clock goes from 02:00 to 03:00, on the last
// Sunday of October from 03:00 back to 02:00; the hour that October repeats
// counts as its first pass, still in summer time.
std::int16_t Ist_Sommerzeit_um(DatumZeit tag, int sekunden);
// Sun times at one site as a bare time of day, in summer time; callers subtract
// one hour in winter time.
DatumZeit Sonnenaufgang(double laenge, double breite, DatumZeit d);
DatumZeit Sonnenuntergang(double laenge, double breite, DatumZeit d);

inline constexpr double kStandortLaenge = -8.53;
inline constexpr double kStandortBreite = 47.38;

// Sunrise (aufgang) or sunset of one date at the site, in local time (one hour
// less in winter time), rounded to whole seconds; and its "HH:MM:SS" text as
// the sun tables hold it.
Tageszeit Sonnenzeit_Ortszeit(bool aufgang, DatumZeit tag);
std::string Sonnenzeit_Text(const Tageszeit& z);

} // namespace rir
