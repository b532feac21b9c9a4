/*
 * Works out sunrise and sunset in local time, for one day or as a printable list of a year. Both
 * paths use Sonnenzeit_Ortszeit; the yearly one also leaves its texts in the tables of the working
 * data, indexed by month and day from 1.
 */
#include "clocks/sonneninfo.h"

#include "model/sonne.h"

namespace rir {

Sonnentag Uhr_Astro_Rechner_Sonneninfo_Tag(DatumZeit tag) {
    Sonnentag s;
    s.aufgang = Sonnenzeit_Ortszeit(true, tag);
    s.untergang = Sonnenzeit_Ortszeit(false, tag);
    s.sommerzeit = Ist_Sommerzeit(tag) != 0;
    const int jahr = kalendertag(tag).jahr;
    s.sommerzeit_beginn = letzter_Sonntag(jahr, 3);
    s.sommerzeit_ende = letzter_Sonntag(jahr, 10);
    return s;
}

std::string Sonnen_Hilfetext() {
    return "Listet alle Schaltzeiten des ausgewählten Jahres auf (inkl. Schalttage in den Schaltjahren)."
           "\r\n\r\n"
           "Zum Ausdrucken: rechte Maustaste, alles markieren, kopieren und in Word oder"
           " anderen Texteditor einfügen, formatieren und ausdrucken.";
}

std::string Sonnen_Jahresliste(Arbeitsdaten& a, int jahr) {
    static const char* const kMonate[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                          "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    static const int kTage[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::string s = "Sonnenauf- und -untergang\r\n";
    for (int m = 1; m <= 12; ++m) {
        s += kMonate[m - 1];
        s += " " + std::to_string(jahr) + "\r\n";
        for (int n = 1; n <= kTage[m - 1]; ++n) {
            // Counting on from the first of the month lets the 29 February slot of a common year
            // run over: for 2023 it becomes 1 March, and the tables hold that day's times.
            const DatumZeit d = datum(jahr, m, 1) + (n - 1);
            const std::string auf = Sonnenzeit_Text(Sonnenzeit_Ortszeit(true, d));
            const std::string unter = Sonnenzeit_Text(Sonnenzeit_Ortszeit(false, d));
            a.Sonnenaufgang_Tabelle[static_cast<std::size_t>(m)][static_cast<std::size_t>(n)] = auf;
            a.Sonnenuntergang_Tabelle[static_cast<std::size_t>(m)][static_cast<std::size_t>(n)] = unter;
            // The month test keeps the overrun day out of the text, where 1 March would otherwise
            // appear twice.
            if (kalendertag(d).monat == m) s += datum_text(d) + "   A: " + auf + "   U: " + unter + "\r\n";
        }
    }
    return s;
}

} // namespace rir
