#pragma once
// The fields of the controller clock panel, kept in the session so that the
// upload sends what the panel last prepared.
#include <cstdint>
#include <string>

namespace rir {

// What the clock panel prepares for the upload. Sowi_Zeit and Richt_Mode live
// in the program settings (they are stored at shut-down); these three are only
// the panel's.
struct Uhrfelder {
    std::string Zeit_Text;     // HH.MM.SS, or HH:MM:SS when taken from the PC clock
    std::string Datum_Text;    // DD.MM.YYYY or DD.MM.YY
    std::int16_t Wochentag = 0;  // 0 Monday .. 6 Sunday
    // Taken from the computer's clock, not set by the user: the upload sends
    // the computer's time (date and weekday) of the moment it sends, however
    // long the panel stood open.
    bool Zeit_vom_PC = false;
    bool Datum_vom_PC = false;
};

} // namespace rir
