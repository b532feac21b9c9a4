#pragma once
// Sun times of the installation's site for one day and for a whole year.
#include <string>

#include "model/datum.h"
#include "model/projekt.h"

namespace rir {

struct Sonnentag {
    Tageszeit aufgang, untergang;   // local time
    bool sommerzeit = false;
    DatumZeit sommerzeit_beginn = 0, sommerzeit_ende = 0;   // last Sundays of March and October
};
Sonnentag Uhr_Astro_Rechner_Sonneninfo_Tag(DatumZeit tag);

std::string Sonnen_Hilfetext();
// The yearly list (CR LF line ends); fills both sun tables for all 12 x 31
// slots of the months' nominal lengths (February always 29).
std::string Sonnen_Jahresliste(Arbeitsdaten& a, int jahr);

} // namespace rir
