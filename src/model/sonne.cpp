#include "model/sonne.h"

#include <cmath>

namespace rir {

namespace {
DatumZeit letzter_sonntag(int jahr, int monat_mit_31) {
    const DatumZeit d = datum(jahr, monat_mit_31, 31);
    const int w = iso_wochentag(d); // 1 Monday .. 7 Sunday
    return d - (w % 7);
}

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
    const double t = 12.0 * (std::atan(1.0) + std::atan(1.0) + std::atan(-x / std::sqrt(1.0 - x * x))) / kPi;
    const double e = -0.1752 * std::sin(0.03343 * n + 0.5474) - 0.134 * std::sin(0.018234 * n - 0.1939);
    const double k = (15.0 - lambda * 180.0 / kPi) * 4.0 / 60.0;
    return aufgang ? (12.0 - t - e) + k : (12.0 + t - e) + k;
}
} // namespace

std::int16_t Ist_Sommerzeit(DatumZeit d) {
    const DatumZeit e = d + 1.0 / 24.0;
    const int jahr = kalendertag(e).jahr;
    const DatumZeit s = letzter_sonntag(jahr, 3) + 1.0 / 24.0;
    const DatumZeit t = letzter_sonntag(jahr, 10) + 1.0 / 24.0;
    return (s <= e && e < t) ? 1 : 0;
}

DatumZeit Sonnenaufgang(double laenge, double breite, DatumZeit d) {
    return sonnenstunden(laenge, breite, d, true) / 24.0;
}

DatumZeit Sonnenuntergang(double laenge, double breite, DatumZeit d) {
    return sonnenstunden(laenge, breite, d, false) / 24.0;
}

} // namespace rir
