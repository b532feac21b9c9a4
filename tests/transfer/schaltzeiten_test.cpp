#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "hilfen.h"
#include "model/datum.h"
#include "model/hex.h"
#include "model/sonne.h"
#include "transfer/schaltzeiten.h"

using namespace rir;
using namespace rir::test;

namespace {
struct Rechnung {
    std::unique_ptr<Projekt> p = neu();
    std::unique_ptr<Arbeitsdaten> a = std::make_unique<Arbeitsdaten>();

    void rechnen(int jahr, std::uint32_t saat = 7) {
        Zufall z(saat);
        Init_flash_Schaltuhr_Zeiten_berechnen(*p, *a, jahr, z);
    }
    double wert(int m, int d, int e) const {
        return a->Schaltzeit_Tabelle[static_cast<std::size_t>(m)][static_cast<std::size_t>(d)][static_cast<std::size_t>(e)];
    }
    std::set<double> alle_werte(int e) const {
        std::set<double> s;
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d) s.insert(wert(m, d, e));
        return s;
    }
    int sek(const std::string& t) const { return static_cast<int>(*Zeit_nach_Sekunden(t)); }
    int aufgang(int m, int d) const { return sek(a->Sonnenaufgang_Tabelle[static_cast<std::size_t>(m)][static_cast<std::size_t>(d)]); }
    int untergang(int m, int d) const { return sek(a->Sonnenuntergang_Tabelle[static_cast<std::size_t>(m)][static_cast<std::size_t>(d)]); }
    void eintrag(int e, const char* zeit, i16 modus) {
        p->Uhr_Zeittext[static_cast<std::size_t>(e)] = zeit;
        p->Uhr_Astro_Modus[static_cast<std::size_t>(e)] = modus;
    }
};
} // namespace

TEST(Schaltzeiten, EmptyTimeNeverSwitchesAndPlainTimeIsHalved) {
    Rechnung r;
    for (i16 modus = 0; modus <= 5; ++modus) r.p->Uhr_Astro_Modus[static_cast<std::size_t>(modus)] = modus;
    r.eintrag(10, "07.30.01", 0);
    // Limits and offsets do not apply to a plain time.
    r.p->Uhr_Limite_frueh[10] = "08.00.00";
    r.p->Uhr_Versatz_Art[10] = 1;
    r.p->Uhr_Versatz[10] = "01.00.00";
    r.eintrag(11, "18:12:15", 0);
    r.rechnen(2012);
    for (int e = 0; e <= 5; ++e) EXPECT_EQ(r.alle_werte(e), std::set<double>{65535.0}) << e;
    EXPECT_EQ(r.alle_werte(10), std::set<double>{13500.0});
    EXPECT_EQ(r.alle_werte(11), std::set<double>{32767.0});
    EXPECT_EQ(r.alle_werte(255), std::set<double>{65535.0});
}

TEST(Schaltzeiten, SunTablesFollowSummerTimeAndRunOverMonthEnds) {
    Rechnung r;
    r.rechnen(2012);
    auto lokal = [](DatumZeit tag, bool aufgang) {
        DatumZeit t = aufgang ? Sonnenaufgang(kStandortLaenge, kStandortBreite, tag)
                              : Sonnenuntergang(kStandortLaenge, kStandortBreite, tag);
        return zeit_text(t);
    };
    // The March switch day is summer time already, the October one winter time.
    EXPECT_EQ(r.a->Sonnenaufgang_Tabelle[3][25], lokal(datum(2012, 3, 25), true));
    EXPECT_EQ(r.a->Sonnenaufgang_Tabelle[3][24], zeit_text(Sonnenaufgang(kStandortLaenge, kStandortBreite, datum(2012, 3, 24)) - 1.0 / 24));
    EXPECT_EQ(r.a->Sonnenuntergang_Tabelle[10][28],
              zeit_text(Sonnenuntergang(kStandortLaenge, kStandortBreite, datum(2012, 10, 28)) - 1.0 / 24));
    EXPECT_EQ(r.a->Sonnenuntergang_Tabelle[10][27], lokal(datum(2012, 10, 27), false));
    // 1 January 2012: 09:21:43 in summer time, one hour earlier in winter.
    EXPECT_EQ(r.a->Sonnenaufgang_Tabelle[1][1], "08:21:43");
    EXPECT_EQ(r.a->Sonnenuntergang_Tabelle[1][1], "16:55:15");

    // Leap year: 30 February is 1 March; otherwise 29 February is 1 March and
    // 30 February 2 March.
    EXPECT_EQ(r.a->Sonnenaufgang_Tabelle[2][30], r.a->Sonnenaufgang_Tabelle[3][1]);
    EXPECT_EQ(r.a->Sonnenaufgang_Tabelle[4][31], r.a->Sonnenaufgang_Tabelle[5][1]);
    Rechnung s;
    s.rechnen(2013);
    EXPECT_EQ(s.a->Sonnenaufgang_Tabelle[2][29], s.a->Sonnenaufgang_Tabelle[3][1]);
    EXPECT_EQ(s.a->Sonnenaufgang_Tabelle[2][30], s.a->Sonnenaufgang_Tabelle[3][2]);
    EXPECT_EQ(s.a->Sonnenuntergang_Tabelle[2][30], s.a->Sonnenuntergang_Tabelle[3][2]);
}

TEST(Schaltzeiten, SunModesWithOffsetAndClamping) {
    Rechnung r;
    r.eintrag(0, "Aufgang", 2);
    r.eintrag(1, "Untergang", 4);
    r.p->Uhr_Versatz_Art[1] = 2;
    r.p->Uhr_Versatz[1] = "00.30.00";
    r.eintrag(2, "Aufgang", 2);   // sunrise minus nine hours lies before midnight
    r.p->Uhr_Versatz_Art[2] = 1;
    r.p->Uhr_Versatz[2] = "09.00.00";
    r.eintrag(3, "Untergang", 4);  // sunset plus nine hours lies after midnight
    r.p->Uhr_Versatz_Art[3] = 2;
    r.p->Uhr_Versatz[3] = "09.00.00";
    r.rechnen(2012);
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d) {
            ASSERT_EQ(r.wert(m, d, 0), r.aufgang(m, d) / 2) << m << "." << d;
            ASSERT_EQ(r.wert(m, d, 1), (r.untergang(m, d) + 1800) / 2) << m << "." << d;
        }
    EXPECT_EQ(r.alle_werte(2), std::set<double>{0.0});
    EXPECT_EQ(r.alle_werte(3), std::set<double>{43199.0});
}

TEST(Schaltzeiten, EarlyAndLateLimits) {
    // 21 June 2012: sunrise 05:37:28, sunset 21:34:40 (summer time).
    Rechnung r;
    for (int e = 0; e < 4; ++e) r.eintrag(e, "Aufgang", 2);
    for (int e = 0; e < 4; ++e) r.p->Uhr_Limite_frueh[static_cast<std::size_t>(e)] = "06.00.00";
    r.p->Uhr_Limite_frueh_Art[1] = 1;
    // Not looked at once the early limit has refused the day:
    r.p->Uhr_Limite_spaet[1] = "05.00.00";
    // A late limit before the early one: the late one wins (checked last).
    r.p->Uhr_Limite_spaet[2] = "05.00.00";
    r.p->Uhr_Limite_spaet[3] = "05.00.00";
    r.p->Uhr_Limite_spaet_Art[3] = 1;
    r.eintrag(4, "Untergang", 4);
    r.rechnen(2012);
    ASSERT_EQ(r.a->Sonnenaufgang_Tabelle[6][21], "05:37:28");
    EXPECT_EQ(r.wert(6, 21, 0), 10800);
    EXPECT_EQ(r.wert(6, 21, 1), 65535);
    EXPECT_EQ(r.wert(6, 21, 2), 9000);
    EXPECT_EQ(r.wert(6, 21, 3), 65535);
    // In winter the sun rises after six: no limit applies.
    EXPECT_EQ(r.wert(1, 1, 0), r.aufgang(1, 1) / 2);
    EXPECT_EQ(r.wert(1, 1, 1), 9000);   // the late limit applies when the early one does not refuse

    // A sunset exactly at the late limit is kept; a later one is refused.
    Rechnung s;
    s.eintrag(0, "Untergang", 4);
    std::string grenze = "21.34.40";
    s.p->Uhr_Limite_spaet[0] = grenze;
    s.p->Uhr_Limite_spaet_Art[0] = 1;
    s.rechnen(2012);
    ASSERT_EQ(s.a->Sonnenuntergang_Tabelle[6][21], "21:34:40");
    EXPECT_EQ(s.wert(6, 21, 0), (21 * 3600 + 34 * 60 + 40) / 2);
    EXPECT_EQ(s.wert(1, 1, 0), s.untergang(1, 1) / 2);
    bool abgelehnt = false;
    for (int d = 1; d <= 31; ++d) abgelehnt |= s.wert(7, d, 0) == 65535 || s.wert(6, d, 0) == 65535;
    EXPECT_TRUE(abgelehnt);
}

TEST(Schaltzeiten, RandomShiftsAreDrawnInLoopOrderEarlyBeforeLate) {
    Rechnung r;
    r.eintrag(0, "12.00.00 mit Zufall", 1);
    r.p->Uhr_Zufall_frueh[0] = "00.10.00";
    r.p->Uhr_Zufall_spaet[0] = "00.05.00";
    r.eintrag(1, "Aufgang + Zufall", 3);   // no maxima: no shift, no draw
    r.eintrag(2, "13.00.00 mit Zufall", 1);
    r.p->Uhr_Zufall_frueh[2] = "00.10.00";
    r.rechnen(2012, 99);

    Zufall z(99);
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d) {
            const int frueh = static_cast<int>(std::floor(601.0 * static_cast<double>(z.naechste())));
            const int spaet = static_cast<int>(std::floor(301.0 * static_cast<double>(z.naechste())));
            ASSERT_EQ(r.wert(m, d, 0), (43200 - frueh + spaet) / 2) << m << "." << d;
            ASSERT_EQ(r.wert(m, d, 1), r.aufgang(m, d) / 2);
            const int frueh2 = static_cast<int>(std::floor(601.0 * static_cast<double>(z.naechste())));
            ASSERT_EQ(r.wert(m, d, 2), (46800 - frueh2) / 2);
        }
    // Only an early maximum: between 600 s before and exactly the time.
    const auto werte = r.alle_werte(2);
    EXPECT_GE(*werte.begin(), (46800 - 600) / 2);
    EXPECT_LE(*werte.rbegin(), 46800 / 2);
    EXPECT_GT(werte.size(), 50u);

    // Another transfer draws anew.
    Rechnung s;
    s.eintrag(0, "12.00.00 mit Zufall", 1);
    s.p->Uhr_Zufall_frueh[0] = "00.10.00";
    s.rechnen(2012, 100);
    r.rechnen(2012, 101);
    int gleich = 0;
    for (int d = 1; d <= 31; ++d) gleich += s.wert(1, d, 0) == r.wert(1, d, 0);
    EXPECT_LT(gleich, 31);
}

TEST(Schaltzeiten, DamagedEntriesNeverLeaveTheDay) {
    Rechnung r;
    r.eintrag(0, "99.99.99", 0);      // beyond the day: kept at its end
    r.eintrag(1, "ab.cd.ef", 0);      // no time: does not switch
    r.eintrag(2, "07.00.00", 9);      // unknown mode: does not switch
    r.eintrag(3, "Aufgang", 2);       // unreadable offset counts as none
    r.p->Uhr_Versatz_Art[3] = 1;
    r.p->Uhr_Versatz[3] = "";
    r.eintrag(4, "07.00.00 mit Zufall", 1);
    r.p->Uhr_Zufall_frueh[4] = "xx";   // unreadable maximum counts as none
    r.rechnen(2012);
    EXPECT_EQ(r.alle_werte(0), std::set<double>{43199.0});
    EXPECT_EQ(r.alle_werte(1), std::set<double>{65535.0});
    EXPECT_EQ(r.alle_werte(2), std::set<double>{65535.0});
    EXPECT_EQ(r.wert(6, 21, 3), r.aufgang(6, 21) / 2);
    EXPECT_EQ(r.alle_werte(4), std::set<double>{12600.0});
}
