/*
 * Checks the bytes that two encoders produce for the controller's memory: one block with the
 * summer time dates and the sequencer, and one record of switching times per day. The tests fill a
 * project or the work data, encode it, and compare slices of daten and the range command or, for
 * refused input, the field and message in fehler().
 */
#include <gtest/gtest.h>

#include "hilfen.h"
#include "transfer/uhrdaten.h"

using namespace rir;
using namespace rir::test;

namespace {
std::array<std::string, 21> leer() { return {}; }
} // namespace

TEST(Sommerzeit, ModeDatesAndLayout) {
    const auto p = neu();
    auto sowi = leer();
    auto s = Speicher_Sommerzeit_Sequenzer_kodieren(*p, 2, sowi);
    ASSERT_TRUE(s.ok());
    ASSERT_EQ(s->daten.size(), kGroesseSommerzeitSequenzer);
    // The end address is inclusive: 0x362000 to 0x362052 is 0x53 = 83 bytes, the 64 before offset
    // 0x40 and the 19 from there on.
    EXPECT_EQ(s->bereich_befehl(), "D362000362052");
    Bytes anfang{0x02};
    anfang.insert(anfang.end(), 40, 0xFF);
    EXPECT_EQ(teil(s->daten, 0, 41), anfang);
    EXPECT_EQ(teil(s->daten, 41, 23), Bytes(23, 0));
    // New project: no option, six empty sequencer entries.
    EXPECT_EQ(teil(s->daten, 0x40, 19), bytes("00 00FFFF 00FFFF 00FFFF 00FFFF 00FFFF 00FFFF"));

    sowi[1] = "25.03.2012";
    sowi[2] = "28.10.2012";
    sowi[20] = "25.03.12";
    s = Speicher_Sommerzeit_Sequenzer_kodieren(*p, 1, sowi);
    ASSERT_TRUE(s.ok());
    // A date takes two bytes, high byte first, with 31 days counted for every month: (year - 2000)
    // * 372 + (month - 1) * 31 + day - 1. So 25.03.2012 gives 4464 + 62 + 24 = 4550 = 0x11C6.
    // Entry n lies at byte 2n - 1, which puts entry 20 at byte 39.
    EXPECT_EQ(hex_text(teil(s->daten, 0, 5)), "0111C612A2");
    EXPECT_EQ(teil(s->daten, 39, 2), bytes("11 C6"));
    for (i16 modus : {0, 3, -1}) EXPECT_EQ(Speicher_Sommerzeit_Sequenzer_kodieren(*p, modus, sowi)->daten[0], 0) << modus;
}

TEST(Sommerzeit, ClockChoiceAndSequencer) {
    auto p = neu();
    p->Uhrwahl_manuell_erlaubt = 1;
    p->Uhrwahl_Mitternacht = 1;
    p->Uhrwahl_Neustart = 1;
    p->Sequenz_Uhr[0] = 2;
    p->Sequenz_Taeglich[0] = 1;
    p->Sequenz_MoSo[0] = 1;
    p->Sequenz_Datum[0] = "24.12.2013";
    p->Sequenz_Uhr[1] = 2;
    p->Sequenz_Taeglich[1] = 1;
    p->Sequenz_MoSo[1] = 1;
    p->Sequenz_Jaehrlich[1] = 1;
    p->Sequenz_Datum[1] = "24.12.2013";
    p->Sequenz_Uhr[2] = 1;
    p->Sequenz_Datum[2] = "01.01.00";
    p->Sequenz_Uhr[3] = 3;          // not a clock: no clock bit
    p->Sequenz_Jaehrlich[5] = 1;    // yearly without a date stays empty
    const auto s = Speicher_Sommerzeit_Sequenzer_kodieren(*p, 0, leer());
    ASSERT_TRUE(s.ok());
    // Entry 1 differs from entry 0 only in Sequenz_Jaehrlich: its year drops out and 0xE000 is
    // added, so 341 + 23 = 364 = 0x016C becomes 0xE16C.
    EXPECT_EQ(teil(s->daten, 0x40, 19), bytes("07 0E1450 0EE16C 010000 00FFFF 00FFFF 00FFFF"));
}

TEST(Sommerzeit, DatesThatAreNoDatesRefuseTheItem) {
    auto p = neu();
    auto sowi = leer();
    sowi[7] = "00.00.2012";
    auto s = Speicher_Sommerzeit_Sequenzer_kodieren(*p, 1, sowi);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.fehler().feld, "Sowi_Zeit(7)");
    EXPECT_EQ(s.fehler().meldung.text, "Ungültige Daten");
    EXPECT_TRUE(s.fehler().meldung.titel.empty());

    for (const char* datum : {"32.01.2013", "1.1.2013", "xx.yy.zzzz", "15.13.2013"}) {
        p->Sequenz_Datum[4] = datum;
        // The empty dates keep the bad sowi[7] above from causing the refusal.
        s = Speicher_Sommerzeit_Sequenzer_kodieren(*p, 1, leer());
        ASSERT_FALSE(s.ok()) << datum;
        EXPECT_EQ(s.fehler().feld, "Sequenz_Datum(4)");
        EXPECT_EQ(s.fehler().meldung.text, "Ungültige Daten!");
        EXPECT_EQ(s.fehler().meldung.titel, "Senden");
    }
}

TEST(Tagesschaltzeiten, RecordsOfAllDaySlots) {
    auto a = std::make_unique<Arbeitsdaten>();
    for (auto& monat : a->Schaltzeit_Tabelle)
        for (auto& tag : monat) tag.fill(65535.0);
    a->Schaltzeit_Tabelle[2][30][0] = 13500;
    a->Schaltzeit_Tabelle[2][30][255] = 43199;
    a->Schaltzeit_Tabelle[12][31][1] = 0;

    const auto erster = Speicher_Schaltzeiten_kodieren(*a, 1, 1);
    ASSERT_TRUE(erster.ok());
    ASSERT_EQ(erster->daten.size(), kGroesseSchaltzeiten);
    EXPECT_EQ(erster->bereich_befehl(), "D362800362A0F");
    EXPECT_EQ(erster->daten, Bytes(kGroesseSchaltzeiten, 0xFF));

    const auto feb30 = Speicher_Schaltzeiten_kodieren(*a, 2, 30);
    // Every month has 31 places, so even 30 February has one: 31 + 29 = 60.
    EXPECT_EQ(Tagesplatz(2, 30), 60);
    EXPECT_EQ(feb30->start, 0x362800u + 60 * 0x400);
    EXPECT_EQ(teil(feb30->daten, 0, 4), bytes("34BC FFFF"));
    // Slot n lies at byte 2n, so slot 255 is at 510; the 16 bytes after it stay 0xFF.
    EXPECT_EQ(teil(feb30->daten, 510, 18), bytes("A8BF FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"));

    const auto letzter = Speicher_Schaltzeiten_kodieren(*a, 12, 31);
    EXPECT_EQ(letzter->start, 0x362800u + 371 * 0x400);
    EXPECT_EQ(letzter->bereich_befehl(), "D3BF4003BF60F");
    EXPECT_EQ(teil(letzter->daten, 2, 2), bytes("0000"));

    // A slot must be a whole number that fits 16 bits; 65535 itself marks an empty one.
    for (double schlecht : {65536.0, -1.0, 12.5}) {
        a->Schaltzeit_Tabelle[5][5][9] = schlecht;
        const auto r = Speicher_Schaltzeiten_kodieren(*a, 5, 5);
        ASSERT_FALSE(r.ok()) << schlecht;
        EXPECT_EQ(r.fehler().feld, "Schaltzeit_Tabelle(5, 5, 9)");
        EXPECT_EQ(r.fehler().meldung.titel, "Senden");
    }
}
