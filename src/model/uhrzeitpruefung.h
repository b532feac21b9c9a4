#pragma once
// The times of a clock entry: which of them its mode uses, and the one check
// each of them goes through, in the astronomical time window as the user
// types it and before a transfer as the project holds it (also when a file
// another tool wrote, or a damaged one, put it there). So the transfer sends
// no time the window would refuse or replace, and reads none otherwise.
#include <array>
#include <string>
#include <vector>

#include "model/projekt.h"

namespace rir {

inline bool ist_sonnenmodus(int modus) { return modus >= 2 && modus <= 5; }
inline bool ist_aufgangsmodus(int modus) { return modus == 2 || modus == 3; }
inline bool ist_zufallsmodus(int modus) { return modus == 1 || modus == 3 || modus == 5; }

// The time fields of an entry, numbered as the window's boxes: 14 the
// switching time, 15 the offset, 16 the early and 17 the late limit, 18 and
// 19 the largest random shift earlier and later.
enum class Zeitgrenze { Keine, Maximum, Minimum };
struct Uhrzeit_Regel {
    int feld;
    Zeitgrenze art;
    const char* grenze;   // "HH.MM.SS"
};
// The fields the mode uses, in the order they are checked: the time in the
// modes without the sun, the random shifts ticked in a random mode, the
// offset in a sun mode with a direction, the limits ticked in a sun mode.
// haken: the ticks of the early limit, the late limit, the random shift
// earlier and the random shift later.
std::vector<Uhrzeit_Regel> Uhrzeit_Regeln(int modus, int versatzart, const std::array<bool, 4>& haken);

// One field against its rule: a text that is no time (Zeittext_lesen) fails
// with the message of the first failed rule; a time beyond the bound gets the
// bound.
struct Uhrzeit_Befund {
    std::string fehler;    // "" or "Richtig: hh.mm.ss", "Stunde zu gross", "Minute zu gross", "Sekunde zu gross"
    std::string grenze;    // "" or the bound that replaces a time beyond it
    std::string meldung;   // with grenze: "Maximalwert eingesetzt" or "Minimalwert eingesetzt"
};
Uhrzeit_Befund Uhrzeit_pruefen(const std::string& text, const Uhrzeit_Regel& regel);

// Both limits ticked in a sun mode and the early one after the late one: no
// switching time keeps both (texts that passed their check).
bool Limiten_verkehrt(int modus, const std::array<bool, 4>& haken, const std::string& frueh,
                      const std::string& spaet);

// The stored entry as the window opens it (a limit or random shift ticked
// when it holds text, the time of "Normal + Zufall" without " mit Zufall",
// an offset direction outside its table as none) and as the transfer sends
// it: every time it uses that the window would not take as it stands, and a
// mode outside the table, with which the entry would not switch at all. An
// entry without a time text does not switch and is not looked at.
struct Uhrzeit_Mangel {
    int feld;           // 14..19 as above, 0 for the mode
    std::string text;   // as stored (the mode as its number)
    std::string grund;  // "" for a text that is no time, else what is wrong with the value
};
std::vector<Uhrzeit_Mangel> Uhr_Eintrag_Zeiten_pruefen(const Projekt& p, int e);

} // namespace rir
