#pragma once
// Sends the controller clock and the summer-time table, then offers a restart.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "link/dienste/uhrstellen.h"
#include "link/leitung.h"
#include "link/neustart.h"

namespace rir {

struct Uhr_Auftrag {
    Uhrfelder felder;
    std::int16_t Richt_Mode = 0;
    std::array<std::string, 21> Sowi_Zeit;   // [1..20]
};

// Mode byte and the twenty day codes as 82 upper-case hexadecimal digits.
// Fails (empty text) when a date cannot become a day code.
std::string sommerzeit_tabelle(const Uhr_Auftrag& a, Melder& m);

// Index of the first date field that cannot become a day code: 0 the
// controller date (which must be a date), 1..20 a switch date (which may be
// empty); -1 when all can.
int ungueltiges_datumsfeld(const Uhr_Auftrag& a);

// The message that refuses such a field.
Meldung datumsfeld_meldung(int feld, const std::string& text);

struct Uhr_Sendeanzeige {
    std::function<void(bool)> sanduhr;     // hourglass on/off
    Fortschritt_Anzeige neustart;          // what the restart shows
};

enum class Uhr_Ergebnis { Abgelehnt, Fehler, Gesendet };

// The whole upload: checks the dates, opens the link, "%", a pause of up to a
// second, "i", the clock command, the range and the table; then closes the
// link and asks for the restart. A failure beeps and shows its reply's message.
Uhr_Ergebnis Uhr_senden(Leitung& l, const Uhr_Auftrag& a, const Uhr_Sendeanzeige& anzeige = {});

} // namespace rir
