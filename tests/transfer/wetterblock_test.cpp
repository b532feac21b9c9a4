/*
 * Checks the bytes that Speicher_Wetter_kodieren makes of a project's weather settings. Each case
 * takes a project from neu(), changes a few fields, encodes it and compares slices of the result
 * with hex text. The block is a two-byte head followed by eight records of 25 bytes, one for each
 * weather function, so the tests address a value by function and by offset within its record. The
 * last test covers stored values out of range: some are limited to their field, others make the
 * encoder return an error that names the field.
 */
#include <gtest/gtest.h>

#include "hilfen.h"
#include "transfer/wetterblock.h"

using namespace rir;
using namespace rir::test;

namespace {
// Cuts out the record of function f, skipping the two head bytes: f = 2 starts at 2 + 25 * 2 = 52.
Bytes satz(const Speicherposten& s, int f) { return teil(s.daten, 2 + kGroesseWetterfunktion * static_cast<std::size_t>(f), kGroesseWetterfunktion); }
} // namespace

TEST(Wetterblock, NewProjectDefaults) {
    const auto p = neu();
    const auto w = Speicher_Wetter_kodieren(*p);
    ASSERT_TRUE(w.ok());
    EXPECT_EQ(w->start, kAdresseWetter);
    ASSERT_EQ(w->daten.size(), kGroesseWetter);
    // The command holds the first and last address, both inclusive: 2 + 8 * 25 = 202 bytes from
    // 006000 end at 0060C9.
    EXPECT_EQ(w->bereich_befehl(), "D0060000060C9");
    EXPECT_EQ(teil(w->daten, 0, 2), bytes("FC 00"));
    // Bytes 0 to 2 select the enabling output: its number divided by 16, then a 16-bit mask with
    // the bit of the remainder. 14 01 00 is therefore output 20 * 16 + 8 = 328.
    EXPECT_EQ(satz(*w, 0), bytes("14 01 00 FF 0A B4 01 01 01 01 01 00 0A 00 00 00 00 00 00 00 00 FF FF FF FF"));
    for (int f = 1; f < 8; ++f) {
        Bytes erwartet = satz(*w, 0);
        erwartet[1] = static_cast<std::uint8_t>(1u << f);   // 2^(8+f), high byte first
        erwartet[0] = 0x14;
        EXPECT_EQ(satz(*w, f), erwartet) << f;
    }
}

TEST(Wetterblock, StationAddressOfTheLastCombinationWithAStation) {
    auto p = neu();
    // Slots are combination * 16 + position. Combinations 3 and 10 both hold a station at position
    // 0, and the later one supplies head byte 0.
    p->Apparat_Typ[3 * 16] = kApparattypWetterstation;
    p->Apparat_Adresse[3 * 16] = "17";
    p->Apparat_Typ[10 * 16] = kApparattypWetterstation;
    p->Apparat_Adresse[10 * 16] = "42";
    p->Apparat_Typ[11 * 16 + 1] = kApparattypWetterstation;   // not at position 0
    p->Apparat_Adresse[11 * 16 + 1] = "99";
    EXPECT_EQ(Speicher_Wetter_kodieren(*p)->daten[0], 42);
}

TEST(Wetterblock, TestsAndOptionsOfAnEnabledFunction) {
    auto p = neu();
    p->Wetter_Vergleich_Wind[2] = 2;
    p->Wetter_Vergleich_Innentemp[2] = 1;
    p->Wetter_Vergleich_Tageslicht[2] = 2;
    p->Wetter_Vergleich_SonneOst[2] = 1;
    p->Wetter_Vergleich_SonneWest[2] = 2;
    p->Wetter_Vergleich_SonneSued[2] = 1;
    p->Wetter_Vergleich_Aussentemp[2] = 2;
    p->Wetter_Niederschlag[2] = 1;
    p->Wetter_UndOder[2] = 1;
    p->Wetter_Startmodus[2] = 1;
    p->Wetter_SensorDefekt[2] = 1;
    p->Wetter_Niederschlag[3] = 2;
    p->Wetter_UndOder[4] = 1;   // no test at all: masks zero, options still sent
    const auto w = Speicher_Wetter_kodieren(*p);
    // Seven comparisons share two masks. The four set to 2 match the four bits of 55, the three
    // set to 1 the three bits of 2A. The precipitation test has bit 8 of a mask: at 1 it is the
    // low bit of E1, at 2 it is the 01 in the third byte, as function 3 shows.
    EXPECT_EQ(teil(satz(*w, 2), 13, 4), bytes("E1 55 00 2A"));
    EXPECT_EQ(teil(satz(*w, 3), 13, 4), bytes("00 00 01 00"));
    EXPECT_EQ(teil(satz(*w, 4), 13, 4), bytes("20 00 00 00"));

    // Disabled: thresholds and times as stored, but no test byte.
    p->Wetter_Aktiv[2] = "0";
    p->Wetter_Wind[2] = "20";
    const auto v = Speicher_Wetter_kodieren(*p);
    EXPECT_EQ(teil(satz(*v, 2), 13, 4), bytes("00 00 00 00"));
    // Wind is sent in tenths: 20 * 10 = 200 = 00 C8.
    EXPECT_EQ(teil(satz(*v, 2), 11, 2), bytes("00 C8"));
}

TEST(Wetterblock, ThresholdsOutputsAndTimes) {
    auto p = neu();
    // 511 = 31 * 16 + 15 gives 1F and mask 80 00; output 0 below gives 00 and mask 00 01.
    p->Wetter_Freigabeausgang[0] = 511;
    p->Wetter_Freigabeausgang[1] = 0;
    // Outdoor temperature is sent as tenths above -273: (-20 + 273) * 10 = 2530 = 09 E2.
    p->Wetter_Aussentemp[0] = "-20";
    p->Wetter_Aussentemp[1] = "50";
    p->Wetter_SonneSued[0] = "95";
    p->Wetter_SonneWest[0] = "7";
    p->Wetter_SonneOst[0] = "8";
    p->Wetter_Tageslicht[0] = "249";
    p->Wetter_Innentemp[0] = "21";
    p->Wetter_Wartezeit1[0] = "00.00.01";
    // Times are sent as seconds minus one: 7199 - 1 = 7198 = 1C 1E.
    p->Wetter_Wartezeit2[0] = "01.59.59";
    p->Wetter_Wiederholzeit1[0] = "00.00.01";
    // An empty repeat time becomes FF FF, whereas an empty waiting time, as for function 1 below,
    // becomes 00 00.
    p->Wetter_Wiederholzeit2[0] = "";
    p->Wetter_Wartezeit1[1] = "";
    const auto w = Speicher_Wetter_kodieren(*p);
    EXPECT_EQ(satz(*w, 0), bytes("1F 80 00 FF 09 E2 5F 07 08 F9 15 00 0A 00 00 00 00 00 00 1C 1E 00 00 FF FF"));
    EXPECT_EQ(teil(satz(*w, 1), 0, 6), bytes("00 00 01 FF 0C 9E"));
    EXPECT_EQ(teil(satz(*w, 1), 17, 2), bytes("00 00"));
}

// Values from a hand-edited file beyond what the weather editor allows: sent as
// stored while the field holds them, limited to the field where it cannot;
// what addresses a device or is no number refuses the item.
TEST(Wetterblock, DamagedValues) {
    struct Wert { void (*setzen)(Projekt&); std::size_t offset, laenge; const char* erwartet; };
    // Scaled values stop at the largest multiple of ten that 16 bits hold, 65530 = FF FA, not at
    // FF FF. A time of zero stays 0 instead of wrapping to -1.
    const Wert werte[] = {
        {[](Projekt& q) { q.Wetter_SonneSued[0] = "100"; }, 6, 1, "64"},
        {[](Projekt& q) { q.Wetter_SonneOst[0] = "300"; }, 8, 1, "FF"},
        {[](Projekt& q) { q.Wetter_Tageslicht[0] = "255"; }, 9, 1, "FF"},
        {[](Projekt& q) { q.Wetter_Innentemp[0] = "-5"; }, 10, 1, "00"},
        {[](Projekt& q) { q.Wetter_Aussentemp[0] = " 99 "; }, 4, 2, "0E 88"},     // (99 + 273) * 10
        {[](Projekt& q) { q.Wetter_Aussentemp[0] = "-300"; }, 4, 2, "00 00"},
        {[](Projekt& q) { q.Wetter_Aussentemp[0] = "7000"; }, 4, 2, "FF FA"},
        {[](Projekt& q) { q.Wetter_Wind[0] = "40"; }, 11, 2, "01 90"},
        {[](Projekt& q) { q.Wetter_Wind[0] = "7000"; }, 11, 2, "FF FA"},
        {[](Projekt& q) { q.Wetter_Wartezeit1[0] = "05.00.00"; }, 17, 2, "46 4F"},  // 18000 s - 1
        {[](Projekt& q) { q.Wetter_Wartezeit2[0] = "00.00.00"; }, 19, 2, "00 00"},
        {[](Projekt& q) { q.Wetter_Wiederholzeit1[0] = "00.00.00"; }, 21, 2, "00 00"},
        {[](Projekt& q) { q.Wetter_Wartezeit1[0] = "99.99.99"; }, 17, 2, "FF FF"},
        // A repeat time stays clear of the code of "nicht wiederholen".
        {[](Projekt& q) { q.Wetter_Wiederholzeit2[0] = "99.99.99"; }, 23, 2, "FF FE"},
    };
    for (const auto& w : werte) {
        // A fresh project for each row keeps one damaged value from affecting the next.
        auto p = neu();
        w.setzen(*p);
        const auto r = Speicher_Wetter_kodieren(*p);
        ASSERT_TRUE(r.ok()) << w.erwartet;
        ASSERT_EQ(r->daten.size(), kGroesseWetter);
        EXPECT_EQ(teil(satz(*r, 0), w.offset, w.laenge), bytes(w.erwartet)) << "offset " << w.offset;
    }

    struct Fall { void (*setzen)(Projekt&); const char* feld; };
    // The error names array field and index, but a bad station address is reported without its
    // slot. An empty wind value is refused, unlike an empty time.
    const Fall faelle[] = {
        {[](Projekt& q) { q.Wetter_Tageslicht[5] = "hell"; }, "Wetter_Tageslicht(5)"},
        {[](Projekt& q) { q.Wetter_Wind[1] = ""; }, "Wetter_Wind(1)"},
        {[](Projekt& q) { q.Wetter_Freigabeausgang[7] = 512; }, "Wetter_Freigabeausgang(7)"},
        {[](Projekt& q) { q.Wetter_Freigabeausgang[0] = -1; }, "Wetter_Freigabeausgang(0)"},
        {[](Projekt& q) { q.Wetter_Wartezeit2[6] = "bald"; }, "Wetter_Wartezeit2(6)"},
        {[](Projekt& q) {
             q.Apparat_Typ[0] = kApparattypWetterstation;
             q.Apparat_Adresse[0] = "300";
         }, "Apparat_Adresse"},
        {[](Projekt& q) {
             q.Apparat_Typ[0] = kApparattypWetterstation;
             q.Apparat_Adresse[0] = "x1";
         }, "Apparat_Adresse"},
    };
    for (const auto& f : faelle) {
        auto q = neu();
        f.setzen(*q);
        const auto r = Speicher_Wetter_kodieren(*q);
        ASSERT_FALSE(r.ok()) << f.feld;
        EXPECT_EQ(r.fehler().feld, f.feld);
        EXPECT_EQ(r.fehler().meldung.text, "Ungültige Daten!");
        EXPECT_EQ(r.fehler().meldung.titel, "Senden");
    }
}
