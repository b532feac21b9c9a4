#pragma once
// The clock sequencer's working state: six dated entries and the options of
// the manual clock choice, sorted by date.
#include <array>
#include <string>

#include "model/projekt.h"

namespace rir {

struct Sequenz_Eintrag {
    std::string datum;
    i16 uhr = 0;          // 0 "Keine", 1, 2
    i16 taeglich = 0;     // column "Mo-So"
    i16 moso = 0;         // column "Täglich"
    i16 jaehrlich = 0;
    bool operator==(const Sequenz_Eintrag&) const = default;
};

struct Sequenz_Arbeit {
    std::array<Sequenz_Eintrag, kSequenzen> e;
    i16 manuell = 0, mitternacht = 0, neustart = 0;
    bool operator==(const Sequenz_Arbeit&) const = default;
};

// The project's values; an entry without a clock loses its flags.
Sequenz_Arbeit Sequenz_laden(const Projekt& p);
// Sort key of a date text; parts that are no number count as 0.
long Sequenz_Schluessel(const std::string& datum);
// herkunft, when given: for each row after the sort, the row its entry came from.
void Form_Setup_uhr_Sequenz_sortieren(std::array<Sequenz_Eintrag, kSequenzen>& e,
                                      std::array<int, kSequenzen>* herkunft = nullptr);
void Sequenz_speichern(Projekt& p, const Sequenz_Arbeit& w, i16 nachholen_switch, i16 nachholen_dimmer,
                       i16 nachholen_timer);

} // namespace rir
