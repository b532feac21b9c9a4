/*
 * Checks calendar dates, the summer-time flag and the sun's rise and set against fixed values. A
 * DatumZeit counts days and holds the time of day as its fraction, so instants are built by adding
 * fractions to datum(), and sun times become hours when multiplied by 24. The last Sundays tested
 * for March and October are the days on which the flag changes.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "model/datum.h"
#include "model/sonne.h"

using namespace rir;

TEST(Sommerzeit, SwitchInstants) {
    // One minute as a fraction of a day, so 1439 * m is 23:59.
    const auto m = 1.0 / 1440.0;
    struct Fall { DatumZeit d; int erwartet; };
    // The flag changes at midnight: 27.10.2012 23:59 still gives 1, 28.10.2012 00:00 gives 0.
    const Fall faelle[] = {
        {datum(2012, 3, 24), 0},
        {datum(2012, 3, 24) + 1439 * m, 0},
        {datum(2012, 3, 25), 1},
        {datum(2012, 10, 27) + 1439 * m, 1},
        {datum(2012, 10, 28), 0},
        {datum(2013, 3, 30), 0},
        {datum(2013, 3, 31), 1},   // 31 March is the last Sunday itself
        {datum(2012, 12, 31) + 23.5 / 24.0, 0},
        {datum(2012, 7, 1), 1},
        {datum(2012, 1, 15), 0},
    };
    for (const auto& f : faelle) EXPECT_EQ(Ist_Sommerzeit(f.d), f.erwartet) << datum_text(f.d);
}

TEST(Sommerzeit, LastSundayOfAMonth) {
    struct Fall { int jahr, monat; const char* erwartet; };
    const Fall faelle[] = {
        {2012, 3, "25.03.2012"},
        {2012, 10, "28.10.2012"},
        {2013, 3, "31.03.2013"},    // the last day is itself a Sunday
        {2010, 10, "31.10.2010"},
        {2026, 4, "26.04.2026"},    // a month of 30 days
        {2024, 2, "25.02.2024"},    // leap February
        {2100, 2, "28.02.2100"},    // no leap day in 2100
    };
    for (const auto& f : faelle) {
        const DatumZeit d = letzter_Sonntag(f.jahr, f.monat);
        EXPECT_EQ(datum_text(d), f.erwartet);
        EXPECT_EQ(d, std::floor(d)) << f.erwartet;   // midnight
    }
}

TEST(Sonne, RiseAndSetAtTheSite) {
    struct Fall { int j, mo, t; double auf, unter; const char* auf_text; const char* unter_text; };
    const Fall faelle[] = {
        {2012, 1, 1, 9.3619, 17.9208, "09:21:43", "17:55:15"},
        {2012, 6, 21, 5.6244, 21.5779, "05:37:28", "21:34:40"},
        {2012, 12, 21, 9.3233, 17.7766, "09:19:24", "17:46:36"},
    };
    for (const auto& f : faelle) {
        const DatumZeit d = datum(f.j, f.mo, f.t);
        const DatumZeit a = Sonnenaufgang(kStandortLaenge, kStandortBreite, d);
        const DatumZeit u = Sonnenuntergang(kStandortLaenge, kStandortBreite, d);
        // 5e-5 hours is 0.18 seconds, tight enough to support the texts to the second below.
        EXPECT_NEAR(a * 24.0, f.auf, 5e-5);
        EXPECT_NEAR(u * 24.0, f.unter, 5e-5);
        EXPECT_EQ(zeit_text(a), f.auf_text);
        EXPECT_EQ(zeit_text(u), f.unter_text);
    }
}

TEST(Datum, CalendarRoundTripAndWeekday) {
    EXPECT_EQ(datum(1899, 12, 30), 0.0);
    // Day 0 is 30.12.1899, so 31.12. is 1 and 1.1.1900 is 2.
    EXPECT_EQ(datum(1900, 1, 1), 2.0);
    EXPECT_EQ(iso_wochentag(datum(2012, 3, 25)), 7);
    EXPECT_EQ(iso_wochentag(datum(2026, 12, 14)), 1);
    // The range crosses 29.02.2000 and two year ends; whole-day steps stay exact in a double.
    for (DatumZeit d = datum(1999, 12, 25); d < datum(2001, 3, 5); d += 1) {
        const auto k = kalendertag(d);
        EXPECT_EQ(datum(k.jahr, k.monat, k.tag), d);
    }
    EXPECT_EQ(datum_aus_text("29.02.2012"), datum(2012, 2, 29));
    EXPECT_FALSE(datum_aus_text("29.02.2013").has_value());
    EXPECT_FALSE(datum_aus_text("00.01.2012").has_value());
    EXPECT_FALSE(datum_aus_text("abc").has_value());
    // A two-digit year 00 is read as 2000.
    EXPECT_EQ(datum_aus_text("01.01.00"), datum(2000, 1, 1));
}
