/*
 * Checks the text side of setting the controller's clock, from what a user types to the strings
 * that are sent. Typed times and dates are validated first, a year range is turned into its switch
 * dates, and time, date and weekday then become the clock command and the summer time table.
 * Expected values are written out literally, so a change in any format shows up here.
 */
#include <gtest/gtest.h>

#include "link/dienste/uhr_senden.h"
#include "link/dienste/uhrstellen.h"
#include "platform/meldung.h"

using namespace rir;

TEST(Zeitpruefung, TypedTimes) {
    struct Fall { const char* eingabe; Zeitpruefung::Art art; const char* ergebnis; };
    // The form is judged first, then hour, minute and second in turn. A missing seconds part is
    // filled with 00. Two characters that are no plain number, such as "ab" or "+1", get the "zu
    // gross" text; only a minus sign gives "zu klein".
    const Fall faelle[] = {
        {"", Zeitpruefung::Leer, ""},
        {"07.30", Zeitpruefung::Gueltig, "07.30.00"},
        {"23.59.59", Zeitpruefung::Gueltig, "23.59.59"},
        {"00.00.00", Zeitpruefung::Gueltig, "00.00.00"},
        {"07:30", Zeitpruefung::Falsch, "HH.MM.SS"},
        {"7.30", Zeitpruefung::Falsch, "HH.MM.SS"},
        {"07.30.0", Zeitpruefung::Falsch, "HH.MM.SS"},
        {"07:30:00", Zeitpruefung::Falsch, "HH.MM.SS"},
        {"24.00.00", Zeitpruefung::Falsch, "Stunde zu gross"},
        {"23.60.00", Zeitpruefung::Falsch, "Minute zu gross"},
        {"23.00.60", Zeitpruefung::Falsch, "Sekunde zu gross"},
        {"ab.00.00", Zeitpruefung::Falsch, "Stunde zu gross"},
        {"24.60.60", Zeitpruefung::Falsch, "Stunde zu gross"},   // first failing field only
        // below the lower bound
        {"-1.00.00", Zeitpruefung::Falsch, "Stunde zu klein"},
        {"00.-5.00", Zeitpruefung::Falsch, "Minute zu klein"},
        {"00.00.-1", Zeitpruefung::Falsch, "Sekunde zu klein"},
        {"+1.00.00", Zeitpruefung::Falsch, "Stunde zu gross"},
        {"00. 5.00", Zeitpruefung::Falsch, "Minute zu gross"},
    };
    for (const Fall& f : faelle) {
        const auto r = zeit_pruefen(f.eingabe);
        EXPECT_EQ(r.art, f.art) << f.eingabe;
        // A refused time carries its reason in grund, an accepted or empty one its completed form
        // in text.
        EXPECT_EQ(r.art == Zeitpruefung::Falsch ? r.grund : r.text, f.ergebnis) << f.eingabe;
    }
}

// The clock fields' number reader takes a sign and digits only, and a number
// beyond int is no number: it never throws past its caller.
TEST(Zeitpruefung, FieldNumbersAreBounded) {
    struct Fall { std::string text; std::optional<int> wert; };
    // The smallest int is written as a difference because the literal 2147483648 does not fit an
    // int.
    const Fall faelle[] = {
        {"07", 7}, {"-5", -5}, {"+7", 7}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {std::string(40, '9'), std::nullopt},
        {"-" + std::string(40, '9'), std::nullopt}, {"", std::nullopt}, {"+", std::nullopt}, {"+-1", std::nullopt},
        {" 1", std::nullopt}, {"1 ", std::nullopt}, {"1a", std::nullopt},
    };
    for (const Fall& f : faelle) EXPECT_EQ(feldzahl(f.text), f.wert) << f.text;
}

TEST(Umstelldaten, TenYearsOfLastSundays) {
    // Slot 0 stays empty; odd slots hold March and even ones October, so slot 19 is March of 2012
    // + 9 = 2021.
    const auto d = umstelldaten_berechnen(2012);
    EXPECT_EQ(d[0], "");
    EXPECT_EQ(d[1], "25.03.2012");
    EXPECT_EQ(d[2], "28.10.2012");
    EXPECT_EQ(d[3], "31.03.2013");
    EXPECT_EQ(d[4], "27.10.2013");
    EXPECT_EQ(d[19], "28.03.2021");
    EXPECT_EQ(d[20], "31.10.2021");
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(feld_wochentag(d[i]), 7) << d[i];
}

TEST(Feld_Datum, OnlyRealDaysAtTheirPlaces) {
    EXPECT_TRUE(feld_datum("25.03.2012"));
    EXPECT_TRUE(feld_datum("01.01.00"));
    EXPECT_TRUE(feld_datum("29.02.2012"));
    for (const char* kein : {"", "00.03.2012", "25.00.2012", "32.01.2012", "29.02.2013", "1.3.2012",
                             "25-03-2012", "25.03.201", "ab.cd.efgh", "25.03.2012 "})
        EXPECT_FALSE(feld_datum(kein)) << kein;
    EXPECT_EQ(feld_wochentag("26.03.2012"), 1);
}

TEST(Uhrbefehl, ClockCommandOfTheExample) {
    // Reads as U, 30 s, 05 min, 14 h, then 1 for summer time and the weekday digit 6, then 25 03
    // 12. The March switch day already counts as summer.
    EXPECT_EQ(uhr_befehl({"14.05.30", "25.03.2012", 6}), "U30051416250312");
    // The October switch day counts as winter time.
    EXPECT_EQ(uhr_befehl({"14.05.30", "28.10.2012", 6}), "U30051406281012");
    // Taken from the PC clock with colons; a two-digit year.
    EXPECT_EQ(uhr_befehl({"08:09:10", "15.06.12", 4}), "U10090814150612");
    // Neither 8 nor 10 characters: the year is "00" (and the flag is that of 2000).
    EXPECT_EQ(uhr_befehl({"14.05.30", "25.03.201", 6}), "U30051406250300");
    EXPECT_EQ(uhr_befehl({"14.05.30", "01.07.2012x", 6}), "U30051416010700");
    // Both addresses are written with six hex digits, padded with zeros.
    EXPECT_EQ(adressbereich(0x362000, 0x362028), "D362000362028");
    EXPECT_EQ(adressbereich(0x1000, 0x10FF), "D0010000010FF");
}

TEST(Sommerzeittabelle, PayloadOfTheExample) {
    SkriptMelder m;
    Uhr_Auftrag a;
    a.felder = {"14.05.30", "25.03.2012", 6};
    a.Richt_Mode = 1;
    a.Sowi_Zeit[1] = "25.03.2012";
    a.Sowi_Zeit[2] = "28.10.2012";
    const std::string t = sommerzeit_tabelle(a, m);
    // Two digits of mode and four for each of 20 switch dates: 2 + 20 * 4 = 82. The 18 dates left
    // empty become FFFF each, hence 72 F.
    ASSERT_EQ(t.size(), 82u);
    // The codes fit months of 31 days counted from 2000: (12 * 12 + 2) * 31 + 24 = 4550 = 11C6,
    // and (12 * 12 + 9) * 31 + 27 = 4770 = 12A2.
    EXPECT_EQ(t.substr(0, 10), "0111C612A2");
    EXPECT_EQ(t.substr(10), std::string(72, 'F'));
    a.Richt_Mode = 2;
    EXPECT_EQ(sommerzeit_tabelle(a, m).substr(0, 2), "02");
    EXPECT_TRUE(m.gezeigt.empty());
}

TEST(Sommerzeittabelle, DateThatCannotBecomeADayCodeIsFound) {
    Uhr_Auftrag a;
    a.felder.Datum_Text = "25.03.2012";
    EXPECT_EQ(ungueltiges_datumsfeld(a), -1);   // empty switch dates are allowed
    a.Sowi_Zeit[7] = "00.03.2015";
    a.Sowi_Zeit[9] = "kein Datum";
    EXPECT_EQ(ungueltiges_datumsfeld(a), 7);
    // Field 0 is the clock date itself. Unlike a switch date it may not be empty, and it is
    // reported ahead of the bad slots 7 and 9.
    a.felder.Datum_Text = "";
    EXPECT_EQ(ungueltiges_datumsfeld(a), 0);
    SkriptMelder m;
    EXPECT_EQ(sommerzeit_tabelle(a, m), "");
}
