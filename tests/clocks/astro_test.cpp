/*
 * Checks the astro clock in three stages: the check of a single time text, the check of a whole
 * input form, and the preview computed from that form. The form check works in place: it clamps or
 * overwrites fields in the Astro_Felder it is given and returns its findings beside them. The
 * preview turns the same fields, a year and a day number into axis positions and status texts.
 * Field numbers 14 to 19 and the check flags 0 to 3 link the stages.
 */
#include <gtest/gtest.h>

#include "clocks/astro.h"
#include "clocks/sonneninfo.h"
#include "model/sonne.h"

using namespace rir;

TEST(AstroZeittext, RulesInOrder) {
    struct Fall { const char* text; const char* meldung; };
    // The form is judged first: wrong length or a separator other than a dot gives the format
    // hint. Then hour, minute and second are judged in that order, and a pair that is not two
    // digits, such as "1a" or "+1", is reported as too large.
    const Fall faelle[] = {
        {"00.00.00", ""}, {"23.59.59", ""},
        {"24.00.00", "Stunde zu gross"}, {"12.60.00", "Minute zu gross"}, {"12.00.60", "Sekunde zu gross"},
        {"12:00:00", "Richtig: hh.mm.ss"}, {"12.00:00", "Richtig: hh.mm.ss"}, {"7.00.00", "Richtig: hh.mm.ss"},
        {"12.00.00.0", "Richtig: hh.mm.ss"}, {"", "Richtig: hh.mm.ss"}, {"1a.00.00", "Stunde zu gross"},
        {"+1.00.00", "Stunde zu gross"}, {"12.0 .00", "Minute zu gross"},
    };
    for (const auto& f : faelle) EXPECT_EQ(Uhr_Astro_Zeittext_pruefen(f.text), f.meldung) << f.text;
}

namespace {
// Sets the mode alone; the rest keeps its defaults, so a test switches on just the parts it
// examines.
Astro_Felder felder(int modus) {
    Astro_Felder f;
    f.modus = modus;
    return f;
}
} // namespace

TEST(AstroEingaben, ClampsAtTheBoundsOfTheMode) {
    struct Fall { int modus; int feld; int check; int versatz; const char* ein; const char* aus; const char* meldung; };
    // Field 15 is the offset (at most 2 h), 16 the early limit, 17 the late limit, 18 and 19 the
    // random spans (at most 30 min). The early limit has only a lower bound, 01.00.00 in mode 2
    // and 13.00.00 in modes 4 and 5. The late limit has only an upper one, 11.00.00 in mode 3 and
    // 23.00.00 in mode 4. A value equal to its bound passes without a finding.
    const Fall faelle[] = {
        {1, 18, 2, 0, "00.45.00", "00.30.00", "Maximalwert eingesetzt"},
        {5, 19, 3, 0, "00.30.00", "00.30.00", ""},
        {2, 15, -1, 1, "02.00.01", "02.00.00", "Maximalwert eingesetzt"},
        {4, 15, -1, 2, "02.00.00", "02.00.00", ""},
        {2, 16, 0, 0, "00.59.59", "01.00.00", "Minimalwert eingesetzt"},
        {4, 16, 0, 0, "12.00.00", "13.00.00", "Minimalwert eingesetzt"},
        {5, 16, 0, 0, "13.00.00", "13.00.00", ""},
        {3, 17, 1, 0, "11.00.01", "11.00.00", "Maximalwert eingesetzt"},
        {4, 17, 1, 0, "23.30.00", "23.00.00", "Maximalwert eingesetzt"},
        {2, 16, 0, 0, "20.00.00", "20.00.00", ""},
        {4, 17, 1, 0, "02.00.00", "02.00.00", ""},
    };
    for (const auto& c : faelle) {
        Astro_Felder f = felder(c.modus);
        // Flag n switches on field 16 + n. The offset has no flag, marked here by -1; it is
        // switched on by a versatzart other than 0.
        if (c.check >= 0) f.check[static_cast<std::size_t>(c.check)] = true;
        f.versatzart = c.versatz;
        f.feld(14) = "06.00.00";   // the plain modes need a time
        f.feld(c.feld) = c.ein;
        const auto r = Uhr_Astro_Eingaben_pruefen(f);
        // A clamp is a finding, not an error: fehler stays empty and the corrected value stands in
        // the field.
        EXPECT_EQ(r.fehler, "") << c.ein;
        EXPECT_EQ(f.feld(c.feld), c.aus) << c.ein;
        if (*c.meldung) {
            ASSERT_EQ(r.befunde.size(), 1u) << c.ein;
            EXPECT_EQ(r.befunde[0].meldung, c.meldung);
            EXPECT_EQ(r.befunde[0].feld, c.feld);
        } else {
            EXPECT_TRUE(r.befunde.empty()) << c.ein;
        }
    }
}

TEST(AstroEingaben, AFailedCheckStopsAfterEarlierClamps) {
    Astro_Felder f = felder(3);
    f.check[2] = true;
    f.feld(18) = "00.40.00";
    f.versatzart = 1;
    // The hour has one digit, which breaks the format. Unlike a value out of bounds this cannot be
    // clamped, so the message text replaces the input in the field and the check ends. The span in
    // field 18 was handled before it and keeps its clamped value.
    f.feld(15) = "2.00.00";
    f.check[1] = true;
    f.feld(17) = "12.00.00";   // would be clamped, but the check ends before it
    const auto r = Uhr_Astro_Eingaben_pruefen(f);
    EXPECT_EQ(r.fehler, "Richtig: hh.mm.ss");
    ASSERT_EQ(r.befunde.size(), 2u);
    EXPECT_EQ(r.befunde[0].meldung, "Maximalwert eingesetzt");
    EXPECT_EQ(r.befunde[1].meldung, "Bitte Eingabe korrigieren");
    EXPECT_EQ(f.feld(18), "00.30.00");
    EXPECT_EQ(f.feld(15), "Richtig: hh.mm.ss");
    EXPECT_EQ(f.feld(17), "12.00.00");

    Astro_Felder n = felder(0);   // "Normal" needs a time
    EXPECT_EQ(Uhr_Astro_Eingaben_pruefen(n).fehler, "Richtig: hh.mm.ss");
    EXPECT_EQ(n.feld(14), "Richtig: hh.mm.ss");
    n = felder(1);
    n.feld(14) = "06.30.00";
    EXPECT_EQ(Uhr_Astro_Eingaben_pruefen(n).fehler, "");
    // The suffix comes from the mode: neither random span is switched on here.
    EXPECT_EQ(Astro_Zeittext(n), "06.30.00 mit Zufall");
}

TEST(AstroVorschau, PlainModesPlaceTheTimeAndRandomBounds) {
    Astro_Felder f = felder(1);
    f.feld(14) = "06.00.00";
    f.check[2] = f.check[3] = true;
    f.feld(18) = "00.30.00";
    f.feld(19) = "00.15.00";
    const Vorschau v = Uhr_Astro_Vorschau(f, 2026, 1);
    EXPECT_FALSE(v.sonne);
    // The axis starts at 500 and gives each hour 400 units, so 06.00.00 lies at 2900. The random
    // bounds are the time less 30 min (5.5 h, 2700) and plus 15 min (6.25 h, 3000).
    EXPECT_FLOAT_EQ(*v.schaltzeit, 500 + 6 * 400);
    EXPECT_FLOAT_EQ(v.status_links, 2900);
    EXPECT_EQ(v.status, "06.00.00");
    EXPECT_FLOAT_EQ(*v.zufall_frueh, 500 + 5.5f * 400);
    EXPECT_FLOAT_EQ(*v.zufall_spaet, 500 + 6.25f * 400);
    EXPECT_FALSE(v.limite_frueh.has_value());
}

TEST(AstroVorschau, SunModesOffsetLimitsAndStatus) {
    // 1 January 2012: sunset 16:55:15 local.
    Astro_Felder f = felder(4);
    f.versatzart = 2;
    f.feld(15) = "01.00.00";
    Vorschau v = Uhr_Astro_Vorschau(f, 2012, 1);
    ASSERT_TRUE(v.sonne);
    EXPECT_FALSE(v.sommerzeit);
    EXPECT_EQ(v.untergang_text, "16.55.15");
    EXPECT_EQ(v.aufgang_text, "08.21.43");
    // Sunset 16:55:15 plus the offset of one hour, in seconds of the day. With a sun mode the
    // status text starts 500 units left of the marker, while in a plain mode it starts right at
    // it.
    const int T = 17 * 3600 + 55 * 60 + 15;
    EXPECT_FLOAT_EQ(*v.schaltzeit, Achse_x(T));
    EXPECT_FLOAT_EQ(v.status_links, Achse_x(T) - 500);
    EXPECT_EQ(v.status, "Schaltzeit ok");
    EXPECT_EQ(v.datum_text, "Datum: Sonntag 01.01.2012");

    struct Fall { bool l1; const char* t16; int art1; bool l2; const char* t17; int art2; const char* status; bool punkt; };
    // The computed time is 17:55:15 throughout. A limit acts only when the time lies strictly
    // beyond it; kind 0 then moves the switching to the limit, kind 1 drops it. In the last row
    // the time is both before 20.00.00 and after 14.00.00, and the kind of the early limit
    // decides.
    const Fall faelle[] = {
        {false, "", 0, true, "17.55.15", 1, "Schaltzeit ok", false},          // equal to the limit
        {false, "", 0, true, "17.00.00", 1, "Schaltzeit unterdrückt", true},
        {false, "", 0, true, "17.00.00", 0, "Schaltzeit bei Limite", true},
        {true, "18.00.00", 1, false, "", 0, "Schaltzeit unterdrückt", true},
        {true, "20.00.00", 0, true, "14.00.00", 1, "Schaltzeit bei Limite", true},   // both: the early one wins
    };
    for (const auto& c : faelle) {
        // A fresh copy for each row keeps the limits of the row before out of this one.
        Astro_Felder g = f;
        g.check[0] = c.l1;
        g.feld(16) = c.t16;
        g.limite_frueh_art = c.art1;
        g.check[1] = c.l2;
        g.feld(17) = c.t17;
        g.limite_spaet_art = c.art2;
        const Vorschau w = Uhr_Astro_Vorschau(g, 2012, 1);
        EXPECT_EQ(w.status, c.status) << c.t16 << c.t17;
        EXPECT_EQ(w.schaltzeit_gepunktet, c.punkt) << c.t16 << c.t17;
        EXPECT_FLOAT_EQ(*w.schaltzeit, Achse_x(T));   // the marker stays at the computed time
    }
}

TEST(AstroVorschau, RandomBoundBeyondTheAxisIsDottedWithoutLimits) {
    Astro_Felder f = felder(5);
    f.versatzart = 2;
    f.feld(15) = "02.00.00";
    f.check[3] = true;
    f.feld(19) = "00.30.00";
    // 21 June: sunset after 21:30 summer time, plus 2 h, plus 30 min ends after midnight.
    const Vorschau v = Uhr_Astro_Vorschau(f, 2012, Tag_im_Jahr(datum(2012, 6, 21)));
    EXPECT_TRUE(v.sommerzeit);
    EXPECT_TRUE(v.zufall_spaet_gepunktet);
    EXPECT_FALSE(v.zufall_frueh_gepunktet);
    // The bound is not cut off at the end of the axis; only its dotted flag tells that it lies
    // outside. The switching time itself is still before midnight and stays solid.
    EXPECT_GT(*v.zufall_spaet, kAchseEnde);
    EXPECT_FALSE(v.schaltzeit_gepunktet);
}

TEST(AstroVorschau, DayNumbersAndSummerTimeSundays) {
    // 2026 has 365 days, so day 366 runs over into the next year instead of failing.
    EXPECT_EQ(datum_text(Vorschau_Datum(2026, 366)), "01.01.2027");
    EXPECT_EQ(Vorschau_Datumtext(Vorschau_Datum(2026, 366)), "Datum: Freitag 01.01.2027");
    EXPECT_EQ(Tag_im_Jahr(datum(2024, 12, 31)), 366);
    // The time of day is the fraction of a date value, and 0.75 (18:00) must not push the day
    // number up.
    EXPECT_EQ(Tag_im_Jahr(datum(2026, 1, 1) + 0.75), 1);
    Astro_Felder f = felder(2);
    // Both switch Sundays already count as the new time for the whole day: summer time in March,
    // winter time in October.
    EXPECT_TRUE(Uhr_Astro_Vorschau(f, 2026, Tag_im_Jahr(letzter_Sonntag(2026, 3))).sommerzeit);
    EXPECT_FALSE(Uhr_Astro_Vorschau(f, 2026, Tag_im_Jahr(letzter_Sonntag(2026, 10))).sommerzeit);
}
