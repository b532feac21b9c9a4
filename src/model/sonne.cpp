/*
 * Computes sunrise and sunset for a date and decides whether summer time applies. One formula
 * gives both sun times in hours, and its callers scale them to fractions of a day. The local time
 * then loses an hour outside summer time before it is split into clock fields.
 */
#include "model/sonne.h"

#include <cmath>
#include <cstdio>

namespace rir {

namespace {
// The controller's site formula keeps pi at 3.141592653 on purpose: the sun
// tables in installed controllers were computed with it.
constexpr double kPi = 3.141592653;

double sonnenstunden(double laenge, double breite, DatumZeit d, bool aufgang) {
    const double h0 = (-50.0 / 60.0) * kPi / 180.0;
    const int jahr = kalendertag(d).jahr;
    const double n = d - datum(jahr - 1, 12, 31);
    const double phi = breite * kPi / 180.0;
    const double lambda = laenge * kPi / 180.0;
    const double delta = 0.40954 * std::sin(0.0172 * (n - 79.35));
    const double x = (std::sin(h0) - std::sin(phi) * std::sin(delta)) / (std::cos(phi) * std::cos(delta));
    // The bracket is the arccosine of x, so t is half the day length in hours: x = 0 gives 6. x
    // must lie strictly between -1 and 1.
    const double t = 12.0 * (std::atan(1.0) + std::atan(1.0) + std::atan(-x / std::sqrt(1.0 - x * x))) / kPi;
    const double e = -0.1752 * std::sin(0.03343 * n + 0.5474) - 0.134 * std::sin(0.018234 * n - 0.1939);
    const double k = (15.0 - lambda * 180.0 / kPi) * 4.0 / 60.0;
    return aufgang ? (12.0 - t - e) + k : (12.0 + t - e) + k;
}
} // namespace

DatumZeit letzter_Sonntag(int jahr, int monat) {
    const DatumZeit letzter = datum(jahr, monat, tage_im_monat(jahr, monat));
    // A Sunday gives 0 and stays; a 31st on a Wednesday goes back 3 days to the 28th.
    return letzter - (iso_wochentag(letzter) % 7);   // 1 Monday .. 7 Sunday
}

// Both sides carry the same extra hour, so the switch falls at midnight: all of March's last
// Sunday counts as summer, all of October's as winter.
std::int16_t Ist_Sommerzeit(DatumZeit d) {
    const DatumZeit e = d + 1.0 / 24.0;
    const int jahr = kalendertag(e).jahr;
    const DatumZeit s = letzter_Sonntag(jahr, 3) + 1.0 / 24.0;
    const DatumZeit t = letzter_Sonntag(jahr, 10) + 1.0 / 24.0;
    return (s <= e && e < t) ? 1 : 0;
}

std::int16_t Ist_Sommerzeit_um(DatumZeit tag, int sekunden) {
    const int jahr = kalendertag(tag).jahr;
    const auto tageszahl_von = [](DatumZeit d) { return static_cast<std::int64_t>(std::floor(d)); };
    // Ist_Sommerzeit switches at midnight, so the two change days are decided here by the clock.
    if (tageszahl_von(tag) == tageszahl_von(letzter_Sonntag(jahr, 3))) return sekunden >= 2 * 3600 ? 1 : 0;
    if (tageszahl_von(tag) == tageszahl_von(letzter_Sonntag(jahr, 10))) return sekunden < 3 * 3600 ? 1 : 0;
    return Ist_Sommerzeit(tag);
}

DatumZeit Sonnenaufgang(double laenge, double breite, DatumZeit d) {
    return sonnenstunden(laenge, breite, d, true) / 24.0;
}

DatumZeit Sonnenuntergang(double laenge, double breite, DatumZeit d) {
    return sonnenstunden(laenge, breite, d, false) / 24.0;
}

Tageszeit Sonnenzeit_Ortszeit(bool aufgang, DatumZeit tag) {
    DatumZeit t = aufgang ? Sonnenaufgang(kStandortLaenge, kStandortBreite, tag)
                          : Sonnenuntergang(kStandortLaenge, kStandortBreite, tag);
    if (Ist_Sommerzeit(tag) == 0) t -= 1.0 / 24.0;
    return tageszeit(t);
}

std::string Sonnenzeit_Text(const Tageszeit& z) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", z.stunde, z.minute, z.sekunde);
    return buf;
}

} // namespace rir
