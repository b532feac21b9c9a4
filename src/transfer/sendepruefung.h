#pragma once
// What a transfer checks before its first command: every value it will send,
// through the check that value's encoder makes and the check of the window
// that stores it. A transfer that finds something sends nothing and names the
// window and the field, so the controller is never left half programmed by a
// value that could have been corrected beforehand.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/melder.h"
#include "model/projekt.h"

namespace rir {

struct Sendemangel {
    std::string element;   // the table element as the encoders name it, e.g. "Wetter_Wartezeit1(3)"
    std::string fenster;   // the window that edits it, by its title
    std::string feld;      // the field in that window
    std::string wert;      // the value as stored
    std::string grund;     // why, where the value would not break the transfer but go out other than shown
};

// Every value that the transfer sends: the parameter blocks, the weather
// functions and their station (one the transfer would not read is named),
// the summer-time mode with the switch dates (sowi_zeit[1..20], a
// program setting) and the sequencer, the times of every clock entry, the day
// switching times (a after they were computed for the year being sent), each
// element named once, in the order the transfer sends them. Empty: the
// transfer may start.
std::vector<Sendemangel> Sendedaten_pruefen(const Projekt& p, const Arbeitsdaten& a, std::int16_t richt_mode,
                                            const std::array<std::string, 21>& sowi_zeit);

// The box that names them: "Senden", with the first ones by window and field.
Meldung Sendemaengel_meldung(const std::vector<Sendemangel>& maengel);

} // namespace rir
