/*
 * Converts between calendar dates, times of day, their texts and a day count held as a double. Two
 * helpers do the calendar arithmetic relative to 1970, and kBasis1899 shifts their result to the
 * 1899 base and back. Whatever takes a value apart first rounds it to whole seconds, so date, time
 * and weekday agree with each other.
 */
#include "model/datum.h"

#include <cmath>
#include <cstdio>

namespace rir {

namespace {
// Howard Hinnant's days-from-civil, counted from 1970-01-01.
std::int64_t tage_seit_1970(int y, int m, int d) {
    // The year is counted from March, so the leap day falls at its end and the month formula needs
    // no leap case.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: 1 March gives 0, 1 January gives (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
Kalendertag aus_tagen_seit_1970(std::int64_t z) {
    z += 719468;
    // Shifting negative values before the division makes it round down, so doe stays within 0 to
    // 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}
constexpr std::int64_t kBasis1899 = -25569; // 30.12.1899 relative to 1970-01-01
} // namespace

std::int64_t tageszahl(int jahr, int monat, int tag) { return tage_seit_1970(jahr, monat, tag) - kBasis1899; }
DatumZeit datum(int jahr, int monat, int tag) { return static_cast<DatumZeit>(tageszahl(jahr, monat, tag)); }
DatumZeit zeit(int stunde, int minute, int sekunde) { return (stunde * 3600.0 + minute * 60.0 + sekunde) / 86400.0; }

Kalendertag kalendertag(DatumZeit d) {
    // Round to the second first so 23:59:59.9 does not fall into the wrong day.
    const double sek = std::round(d * 86400.0);
    // Rounding down puts a negative value in the day before: -0.25 is day -1, and tageszeit gives
    // 18:00 for it.
    const auto tage = static_cast<std::int64_t>(std::floor(sek / 86400.0));
    return aus_tagen_seit_1970(tage + kBasis1899);
}

Tageszeit tageszeit(DatumZeit d) {
    const double sek = std::round(d * 86400.0);
    auto s = static_cast<std::int64_t>(sek - std::floor(sek / 86400.0) * 86400.0);
    return {static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60)};
}

int iso_wochentag(DatumZeit d) {
    const auto tage = static_cast<std::int64_t>(std::floor(std::round(d * 86400.0) / 86400.0));
    // 30.12.1899 was a Saturday (6).
    const auto w = ((tage + 5) % 7 + 7) % 7; // 0 Monday
    // Day 0 has w = 5 and returns 6; adding 7 above keeps w from going negative for days before
    // the base.
    return static_cast<int>(w) + 1;
}

int tage_im_monat(int jahr, int monat) {
    static const int t[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (monat < 1 || monat > 12) return 0;
    if (monat == 2 && ((jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0)) return 29;
    return t[monat - 1];
}

bool gueltiges_datum(int jahr, int monat, int tag) {
    return jahr >= 100 && jahr <= 9999 && monat >= 1 && monat <= 12 && tag >= 1 && tag <= tage_im_monat(jahr, monat);
}

std::optional<DatumZeit> datum_aus_text(const std::string& text) {
    int teile[3] = {0, 0, 0};
    int stellen[3] = {0, 0, 0};
    int n = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (stellen[n] >= 4) return std::nullopt;
            teile[n] = teile[n] * 10 + (c - '0');
            ++stellen[n];
        } else if (c == '.' || c == '/' || c == '-') {
            // A separator needs a digit before it, and a third one is refused before n could index
            // past the arrays.
            if (stellen[n] == 0 || ++n > 2) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (n != 2 || stellen[2] == 0) return std::nullopt;
    int jahr = teile[2];
    // Only one or two digits get a century: 29 becomes 2029 and 30 becomes 1930, while 100 stays
    // the year 100.
    if (stellen[2] <= 2) jahr += jahr < 30 ? 2000 : 1900;
    if (!gueltiges_datum(jahr, teile[1], teile[0])) return std::nullopt;
    return datum(jahr, teile[1], teile[0]);
}

std::string datum_text(DatumZeit d) {
    const auto k = kalendertag(d);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", k.tag, k.monat, k.jahr);
    return buf;
}

std::string zeit_text(DatumZeit d, char trenner) {
    const auto t = tageszeit(d);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d%c%02d%c%02d", t.stunde, trenner, t.minute, trenner, t.sekunde);
    return buf;
}

} // namespace rir
