/*
 * Checks how the event tables of a project become the bytes and memory commands sent to the
 * controller. Each case starts from a new project, edits raw codes, precomputes the bit planes and
 * then encodes single parts, comparing them byte by byte. The planes are derived from the project,
 * so an edit has to come before the precomputation. Switch parts draw on these planes, while the
 * dimmer cases pin the eight-byte block of each four-channel module.
 */
#include <gtest/gtest.h>

#include "hilfen.h"
#include "transfer/ereignisse.h"

using namespace rir;
using namespace rir::test;

namespace {
using F = Ereignisfamilie;
using T = Ereignisteil;

struct Kodierung {
    std::unique_ptr<Projekt> p = neu();
    std::unique_ptr<Ereignistabellen> t = std::make_unique<Ereignistabellen>();
    // Call this after the last edit to p and before teil_, which encodes with the tables filled
    // here.
    void rechnen() { Ereignistabellen_vorberechnen(*p, *t); }
    Speicherposten teil_(F f, T s, int r) const { return Ereignisteil_kodieren(*p, *t, f, s, r); }
};
} // namespace

TEST(Ereignisse, EventWithoutActions) {
    Kodierung k;
    k.rechnen();
    const Bytes leerer_block = bytes("00 01 01 01 01 00 00 00");
    for (F f : {F::Eingang, F::Uhr, F::Timer}) {
        const auto sw = k.teil_(f, T::Switch, 0);
        EXPECT_EQ(sw.daten, Bytes(sw.daten.size(), 0));
        const auto dim = k.teil_(f, T::Dimmer, 0);
        ASSERT_EQ(dim.daten.size(), kGroesseDimmerteil);
        // 32 modules of 8 bytes fill the 256-byte part. Without actions the four value bytes are
        // 01, not 00, because 00 is what a stored "off" sends.
        for (std::size_t d = 0; d < 32; ++d) EXPECT_EQ(teil(dim.daten, 8 * d, 8), leerer_block);
    }
}

TEST(Ereignisse, SizesAddressesAndRangeCommands) {
    Kodierung k;
    k.rechnen();
    struct Fall { F f; T s; int r; std::size_t groesse; std::uint32_t start; };
    // Records lie 0x800 apart, the dimmer part 0x400 above its switch part. A switch part has 12
    // timer bytes and 32 groups of 6, so 204; clock entries add 32 groups of 4 and 32 lock bytes,
    // so 364.
    const Fall faelle[] = {
        {F::Eingang, T::Switch, 0, 204, 0x008000},         {F::Eingang, T::Dimmer, 0, 256, 0x008400},
        {F::Eingang, T::Switch, 1023, 204, 0x008000 + 1023 * 0x800},
        {F::Eingang, T::Dimmer, 1023, 256, 0x008400 + 1023 * 0x800},
        {F::Uhr, T::Switch, 0, 364, 0x248000},             {F::Uhr, T::Dimmer, 255, 256, 0x248400 + 255 * 0x800},
        {F::Timer, T::Switch, 0, 204, 0x208000},           {F::Timer, T::Dimmer, 63, 256, 0x208400 + 63 * 0x800},
    };
    for (const auto& f : faelle) {
        const auto s = k.teil_(f.f, f.s, f.r);
        EXPECT_EQ(s.daten.size(), f.groesse) << f.r;
        EXPECT_EQ(s.start, f.start) << f.r;
    }
    // The end address is inclusive: 0x8000 + 204 - 1 = 0x80CB.
    EXPECT_EQ(k.teil_(F::Eingang, T::Switch, 0).bereich_befehl(), "D0080000080CB");
    EXPECT_EQ(k.teil_(F::Eingang, T::Dimmer, 0).bereich_befehl(), "D0084000084FF");
    // One command letter plus two hex digits per byte: 1 + 2 * 204 = 409.
    EXPECT_EQ(k.teil_(F::Eingang, T::Switch, 5).schreib_befehl().size(), 409u);
    EXPECT_EQ(k.teil_(F::Timer, T::Switch, 5).schreib_befehl().size(), 409u);
    EXPECT_EQ(k.teil_(F::Uhr, T::Switch, 5).schreib_befehl().size(), 729u);
    EXPECT_EQ(k.teil_(F::Uhr, T::Dimmer, 5).schreib_befehl().size(), 513u);
    // The last input-event part ends just below the timer events, the last
    // timer-event part below the clock entries.
    EXPECT_LT(k.teil_(F::Eingang, T::Dimmer, 1023).ende(), 0x208000u);
    EXPECT_LT(k.teil_(F::Timer, T::Dimmer, 63).ende(), 0x248000u);
    EXPECT_EQ(Ereignisse_letzter_Index(F::Uhr), 255);
    // Timer events end at index 63, so 64 is the first one refused.
    EXPECT_THROW(k.teil_(F::Timer, T::Switch, 64), std::out_of_range);
}

TEST(Ereignisse, SwitchPlanesOfInputEvents) {
    Kodierung k;
    k.p->Taste_Ausgang[3][0] = 2;   // Ein
    k.p->Taste_Ausgang[3][9] = 1;   // Aus
    k.p->Taste_Ausgang[3][20] = 4;  // Um
    k.p->Taste_Ausgang[3][511] = 9; // no code: no bit
    for (i16 code : {3, 5, 6, 7}) k.p->Taste_Ausgang[4][static_cast<std::size_t>(code)] = code;
    k.p->Taste_Timer[3][15] = 3;
    k.p->Taste_Timer[3][0] = 1;
    k.p->Taste_Timer[3][1] = 2;
    k.p->Taste_Timer[3][2] = 4;     // no code
    k.rechnen();
    EXPECT_EQ(k.t->Taste_Ebenen[3][0][0], 0x01);
    EXPECT_EQ(k.t->Taste_Ebenen[3][1][1], 0x02);
    // Output 511 falls in byte 63, as 511 / 8 = 63.
    EXPECT_EQ(k.t->Taste_Ebenen[3][63][0] | k.t->Taste_Ebenen[3][63][1] | k.t->Taste_Ebenen[3][63][2], 0);
    const auto s = k.teil_(F::Eingang, T::Switch, 3);
    // Timer codes fill the words the other way round from output codes: 1 sets the first word, 2
    // the second, 3 both. Timers 0 and 15 therefore give 8001, timers 1 and 15 give 8002.
    EXPECT_EQ(teil(s.daten, 0, 12), bytes("8001 8002 0000000000000000"));
    // Words go out high byte first: output 0 is bit 0 of P0 (0001), output 9 is bit 9 of P1
    // (0200).
    EXPECT_EQ(teil(s.daten, 12, 6), bytes("0001 0200 0000"));   // Ausgangswort 0 of P0, P1, P2
    EXPECT_EQ(teil(s.daten, 18, 6), bytes("0000 0000 0010"));   // output 20 toggles
    // Impuls, Store auf, Store stop and Thermo: the same planes.
    EXPECT_EQ(k.t->Taste_Ebenen[4][0][0], 0b11101000);
    EXPECT_EQ(k.t->Taste_Ebenen[4][0][1], 0b11101000);
    EXPECT_EQ(k.t->Taste_Ebenen[4][0][2], 0);
}

TEST(Ereignisse, ClockCodesToPlanes) {
    // Planes P0..P4 as bits 0..4 for each Uhr_Schaltfunktion.
    const std::uint8_t erwartet[21] = {0,       2,  1,  3,  4,  3,  3,  2 | 8, 1 | 8, 3 | 8, 4 | 8,
                                       3 | 8,   3 | 8, 2 | 16, 1 | 16, 3 | 16, 4 | 16, 3 | 16, 3 | 16, 8, 16};
    for (int c = 0; c <= 20; ++c) EXPECT_EQ(Uhr_Schaltfunktion_Ebenen(c), erwartet[c]) << c;
    for (int c : {-1, 21, 100}) EXPECT_EQ(Uhr_Schaltfunktion_Ebenen(c), 0) << c;
    // The same code means different planes per family: 7 gives none for timers, P0 and P1 for
    // inputs, P1 and P3 for the clock.
    EXPECT_EQ(Timer_Schaltfunktion_Ebenen(7), 0);
    EXPECT_EQ(Schaltfunktion_Ebenen(7), 3);

    Kodierung k;
    k.p->Uhr_Ausgang[200][511] = 9;    // Impuls und sperren
    k.p->Uhr_Ausgang[200][16] = 20;    // Nur entsperren
    k.p->Uhr_Timer[200][4] = 1;
    k.p->Uhr_Dimmer[200][5 * 4 + 2][kAb] = 1;   // channel 2 of module 5: Sperre ein
    k.p->Uhr_Dimmer[200][4 * 4 + 0][kAb] = 2;   // channel 0 of module 4: Sperre aus
    k.p->Uhr_Dimmer[200][127][kAb] = 3;         // no code
    k.p->Timer_Ausgang[1][0] = 7;               // not a timer code
    k.rechnen();
    EXPECT_EQ(k.t->Uhr_Ebenen[200][63][0], 0x80);
    EXPECT_EQ(k.t->Uhr_Ebenen[200][63][1], 0x80);
    EXPECT_EQ(k.t->Uhr_Ebenen[200][63][2], 0x00);
    EXPECT_EQ(k.t->Uhr_Ebenen[200][63][3], 0x80);
    EXPECT_EQ(k.t->Uhr_Ebenen[200][63][4], 0x00);
    const auto s = k.teil_(F::Uhr, T::Switch, 200);
    EXPECT_EQ(teil(s.daten, 0, 4), bytes("0010 0000"));
    EXPECT_EQ(teil(s.daten, 12 + 6 * 31, 6), bytes("8000 8000 0000"));
    EXPECT_EQ(teil(s.daten, 204 + 4 * 31, 4), bytes("8000 0000"));   // P3, P4 of pair 31
    EXPECT_EQ(teil(s.daten, 204 + 4 * 1, 4), bytes("0000 0001"));    // output 16 unlocked only
    // Two modules share a word, the odd one in the high byte. Locks use the upper nibble, unlocks
    // the lower: channel 2 of module 5 gives 0x40, channel 0 of module 4 gives 0x01.
    EXPECT_EQ(teil(s.daten, 332, 32), bytes("0000 0000 4001 0000 0000 0000 0000 0000"
                                            "0000 0000 0000 0000 0000 0000 0000 0000"));
    EXPECT_EQ(k.teil_(F::Timer, T::Switch, 1).daten, Bytes(204, 0));
}

TEST(Ereignisse, DimmerBlocks) {
    Kodierung k;
    auto& kanal = k.p->Taste_Dimmer[7];
    kanal[1] = {17, 0, 0, 0};         // module 0, channel 1: up on long press, "Um"
    kanal[3] = {0, 16, 0, 0};         // channel 3: "Mem"
    kanal[4] = {1, 1, 2, 15};         // module 1, channel 0
    kanal[5] = {0, 17, 100, 3};
    kanal[6] = {5, 2, 1, 0};          // other codes set no bit; "off" goes out as 0
    k.p->Uhr_Dimmer[9][0] = {17, 17, 50, 1};   // clock entries carry no key bits
    k.p->Timer_Dimmer[9][0] = {1, 16, 50, 1};
    k.rechnen();
    const auto s = k.teil_(F::Eingang, T::Dimmer, 7);
    // Byte 0 has two bits per channel, one for each key field; byte 7 holds the long-press marks,
    // first field in the low nibble, second in the high one. Code 17 sets both bytes (04 and bit
    // 1), code 16 only byte 7 (bit 7).
    EXPECT_EQ(teil(s.daten, 0, 8), bytes("04 01 01 01 01 00 00 82"));
    // Values follow in channel order: 2, 100, "off" as 00, and an unset 0 as 01. Bytes 5 and 6
    // pack the fourth field in nibbles, the lower channel first, so 15 and 3 become F3.
    EXPECT_EQ(teil(s.daten, 8, 8), bytes("0B 02 64 00 01 F3 00 20"));
    EXPECT_EQ(teil(k.teil_(F::Uhr, T::Dimmer, 9).daten, 0, 8), bytes("00 32 01 01 01 10 00 00"));
    EXPECT_EQ(teil(k.teil_(F::Timer, T::Dimmer, 9).daten, 0, 8), bytes("00 32 01 01 01 10 00 00"));
}

// Values no editor stores stay within their byte or nibble, so they cannot
// change the neighbouring channel.
TEST(Ereignisse, DamagedDimmerValuesStayInTheirField) {
    Kodierung k;
    k.p->Taste_Dimmer[0][0] = {0, 0, 300, 20};
    k.p->Taste_Dimmer[0][1] = {0, 0, -4, -1};
    k.rechnen();
    // 300 is limited to 100 (64) and 20 to 15 (F). Both negatives count as 0, which a value byte
    // sends as 01.
    EXPECT_EQ(teil(k.teil_(F::Eingang, T::Dimmer, 0).daten, 0, 8), bytes("00 64 01 01 01 F0 00 00"));
}
