#pragma once
// The sixteen staircase timers: has-action tests of their 64 steps and the
// check of a timer time.
#include <string>

#include "model/projekt.h"

namespace rir {

bool Timer_Schaltteil(const Projekt& p, int e);
bool Timer_Dimmteil(const Projekt& p, int e);
// "O", "D", "OD" or "".
std::string Timer_Schrittbeschriftung(const Projekt& p, int e);
void Timer_HatFunktion_berechnen(Projekt& p);

inline constexpr const char* kTimerzeit_Meldung = "Eingabe im Format HH.MM.SS oder HH.MM, Maximalwert 17.59.59";

struct Timerzeit_Befund {
    bool ok = true;
    std::string text;       // the accepted text (HH.MM completed to HH.MM.00)
    std::string kurztext;   // shown in the box when refused
};
Timerzeit_Befund Timerzeit_pruefen(const std::string& s);

} // namespace rir
