/*
 * Answers what a timer step does, from the output and dimmer values held in the project, and
 * checks typed timer times. A step counts as having a part as soon as one value of that part is
 * not 0.
 */
#include "clocks/treppentimer.h"

#include <algorithm>

#include "actions/aktionen.h"
#include "model/wertpruefung.h"

namespace rir {

bool Timer_Schaltteil(const Projekt& p, int e) {
    const auto& a = p.Timer_Ausgang[static_cast<std::size_t>(e)];
    return std::any_of(a.begin(), a.end(), [](i16 v) { return v != 0; });
}

bool Timer_Dimmteil(const Projekt& p, int e) {
    for (const auto& kanal : p.Timer_Dimmer[static_cast<std::size_t>(e)])
        for (i16 v : kanal)
            if (v != 0) return true;
    return false;
}

std::string Timer_Schrittbeschriftung(const Projekt& p, int e) {
    std::string s;
    if (Timer_Schaltteil(p, e)) s += 'O';
    if (Timer_Dimmteil(p, e)) s += 'D';
    return s;
}

void Timer_HatFunktion_berechnen(Projekt& p) {
    for (int e = 0; e < kTimerereignisse; ++e) Funktionsmarke_setzen(p, Ereignisart::Timer, e);
}

Timerzeit_Befund Timerzeit_pruefen(const std::string& s) {
    Timerzeit_Befund b;
    b.text = s;
    // An empty box is accepted and means no time.
    if (s.empty()) return b;
    // Completes the short form before reading it: "05.30" becomes "05.30.00". The completed text
    // stays in b.text, which the window shows and stores.
    if (s.size() == 5 && s[2] == '.') b.text = s + ".00";
    const Zeitlesung l = Zeittext_lesen(b.text, kTimerzeit_hoechste_Stunde);
    if (l.fehler != Zeitfehler::Keiner) {
        b.ok = false;
        b.kurztext = Zeitfehler_Text(l.fehler, "HH.MM.SS");
    }
    return b;
}

} // namespace rir
