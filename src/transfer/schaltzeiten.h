#pragma once
// The controller neither knows the sun nor draws random shifts: for every day
// slot of the year the PC works out the effective time of each clock entry.
#include <string>

#include "model/datum.h"
#include "model/projekt.h"
#include "model/zufall.h"

namespace rir {

inline constexpr double kKeinSchalten = 65535.0;   // the entry does not switch that day

// Fills Sonnenaufgang_Tabelle and Sonnenuntergang_Tabelle ("HH:MM:SS", local
// time) and Schaltzeit_Tabelle (2-second units, 0..43199, or 65535) for all
// 12 x 31 day slots of the given year, drawing the random shifts from zufall
// in loop order (month, day, entry; early before late).
//
// Texts that cannot be read (possible only in a damaged file): an entry whose
// own time is unreadable, or whose mode is not 0..5, does not switch; an
// unreadable offset, random maximum or limit counts as none. The transfer
// sends none of these: its check (Uhr_Eintrag_Zeiten_pruefen) refuses them
// before the first command.
void Init_flash_Schaltuhr_Zeiten_berechnen(const Projekt& p, Arbeitsdaten& a, int jahr, Zufall& zufall);

// A fingerprint of everything of the clock entries the day switching times
// are computed from (for a given year): two projects with the same one get
// the same days, but for the random shifts drawn.
std::uint64_t Schaltzeiten_Grundlage(const Projekt& p);

} // namespace rir
