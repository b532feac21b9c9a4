/*
 * Checks the sun data of a single day and the list of a whole year. The day function turns the
 * computed sunrise and sunset into local time and gives the two switch Sundays of the year. The
 * year list returns its text and also fills the sunrise and sunset tables in the work data passed
 * to it, indexed by month and day from 1.
 */
#include <gtest/gtest.h>

#include "clocks/sonneninfo.h"
#include "model/sonne.h"

using namespace rir;

TEST(Sonneninfo, DayDataUseLocalTimeAroundTheSwitchSundays) {
    const Sonnentag januar = Uhr_Astro_Rechner_Sonneninfo_Tag(datum(2012, 1, 1));
    EXPECT_FALSE(januar.sommerzeit);
    EXPECT_EQ(januar.aufgang.stunde, 8);
    EXPECT_EQ(januar.aufgang.minute, 21);
    EXPECT_EQ(januar.aufgang.sekunde, 43);
    EXPECT_EQ(datum_text(januar.sommerzeit_beginn), "25.03.2012");
    EXPECT_EQ(datum_text(januar.sommerzeit_ende), "28.10.2012");

    const Sonnentag maerz = Uhr_Astro_Rechner_Sonneninfo_Tag(datum(2012, 3, 25));
    EXPECT_TRUE(maerz.sommerzeit);
    // The sun functions give summer time on any day. On the first Sunday of summer time the raw
    // hour is therefore shown as it is, while on the last Sunday of October one hour, 1/24 of a
    // day, has already been taken off.
    const DatumZeit roh = Sonnenaufgang(kStandortLaenge, kStandortBreite, datum(2012, 3, 25));
    EXPECT_EQ(maerz.aufgang.stunde, tageszeit(roh).stunde);   // no hour taken off

    const Sonnentag oktober = Uhr_Astro_Rechner_Sonneninfo_Tag(datum(2012, 10, 28));
    EXPECT_FALSE(oktober.sommerzeit);
    const DatumZeit roh_o = Sonnenuntergang(kStandortLaenge, kStandortBreite, datum(2012, 10, 28));
    EXPECT_EQ(oktober.untergang.stunde, tageszeit(roh_o - 1.0 / 24.0).stunde);

    EXPECT_EQ(datum_text(Uhr_Astro_Rechner_Sonneninfo_Tag(datum(2031, 7, 1)).sommerzeit_beginn), "30.03.2031");
}

TEST(Sonneninfo, YearListListsRealDaysAndFillsEveryNominalSlot) {
    auto a = std::make_unique<Arbeitsdaten>();
    // Marks two slots beyond the month lengths the function uses, 29 for February and 30 for
    // April, to show that it does not write there.
    a->Sonnenaufgang_Tabelle[2][30] = "unberuehrt";
    a->Sonnenuntergang_Tabelle[4][31] = "unberuehrt";
    const std::string liste = Sonnen_Jahresliste(*a, 2013);
    // A search from the end limited to position 0 matches only at the start of the text. The
    // expected text stops before the seconds.
    EXPECT_EQ(liste.rfind("Sonnenauf- und -untergang\r\nJanuar 2013\r\n01.01.2013   A: 08:21:", 0), 0u);
    EXPECT_EQ(liste.find("29.02.2013"), std::string::npos);
    EXPECT_NE(liste.find("28.02.2013   A: "), std::string::npos);
    EXPECT_NE(liste.find("\r\nMärz 2013\r\n01.03.2013"), std::string::npos);
    EXPECT_EQ(liste.find("31.04.2013"), std::string::npos);
    EXPECT_NE(liste.find("31.12.2013   A: "), std::string::npos);
    std::size_t zeilen = 0;
    // Each listed day has this mark once, so the count is the number of days: 365 for 2013.
    for (std::size_t i = liste.find("   A: "); i != std::string::npos; i = liste.find("   A: ", i + 1)) ++zeilen;
    EXPECT_EQ(zeilen, 365u);
    // 29 February of a common year holds 1 March; slots beyond the nominal length stay.
    EXPECT_EQ(a->Sonnenaufgang_Tabelle[2][29], a->Sonnenaufgang_Tabelle[3][1]);
    EXPECT_EQ(a->Sonnenaufgang_Tabelle[2][30], "unberuehrt");
    EXPECT_EQ(a->Sonnenuntergang_Tabelle[4][31], "unberuehrt");
    EXPECT_EQ(a->Sonnenaufgang_Tabelle[1][1].size(), 8u);
    EXPECT_EQ(a->Sonnenaufgang_Tabelle[1][1][2], ':');

    auto b = std::make_unique<Arbeitsdaten>();
    // 2012 is a leap year, so here 29 February is a real day and gets its own line.
    const std::string schalt = Sonnen_Jahresliste(*b, 2012);
    EXPECT_NE(schalt.find("29.02.2012   A: "), std::string::npos);
}
