/*
 * Checks how data of older formats is brought to the present meaning. Code tables renumber
 * switching functions and LED targets; Tastenfunktionen_konvertieren adjusts the dimmer actions of
 * keys once per project; Konvertiere_V5 turns references to timers into timer actions and derives
 * flags, times and names anew. The last two change the project in place, so the tests fill in
 * fields, run the conversion and look at the same fields again.
 */
#include <gtest/gtest.h>

#include "model/konvertierung.h"
#include "model/zufall.h"

using namespace rir;

namespace {

// One old code as it stands in the file, with the number each of the four tables has to give for
// it; no value means that the table does not know the code.
struct Code {
    const char* zeile;
    std::optional<i16> taste, timer, uhr, taste_v5;
};

constexpr std::nullopt_t keiner = std::nullopt;

} // namespace

TEST(AlteCodes, RenumberingTables) {
    // The same code means different things depending on where it stands: "6" becomes 7 for a key,
    // 6 for a timer, 11 for a clock entry and 6 in the V5 table. The tables also end at different
    // codes, and an empty line counts as 0.
    const Code faelle[] = {
        {"", 0, 0, 0, 0},
        {"0", 0, 0, 0, 0},
        {"1", 2, 2, 2, 2},
        {"2", 1, 1, 1, 1},
        {"3", 4, 5, 5, 4},
        {"4", 3, 3, 8, 3},
        {"5", 5, 4, 7, 5},
        {"6", 7, 6, 11, 6},
        {"7", keiner, keiner, 20, 7},
        {"8", keiner, keiner, 19, 8},
        {"9", keiner, keiner, 14, 9},
        {"10", keiner, keiner, 13, 10},
        {"11", keiner, keiner, 17, 11},
        {"12", keiner, keiner, keiner, 12},
        {"13", keiner, keiner, keiner, 13},
        {"14", keiner, keiner, keiner, keiner},
        // Matched as text: other notations of a code are in no row.
        {"01", keiner, keiner, keiner, keiner},
        {" 1", keiner, keiner, keiner, keiner},
        {"1 ", keiner, keiner, keiner, keiner},
        {"-1", keiner, keiner, keiner, keiner},
        {"x", keiner, keiner, keiner, keiner},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string("Zeile '") + f.zeile + "'");
        EXPECT_EQ(Schaltfunktion_alt(f.zeile), f.taste);
        EXPECT_EQ(Timer_Schaltfunktion_alt(f.zeile), f.timer);
        EXPECT_EQ(Uhr_Schaltfunktion_alt(f.zeile), f.uhr);
        EXPECT_EQ(Schaltfunktion_alt_V5(f.zeile), f.taste_v5);
    }
}

TEST(AlteCodes, LedTargetsOfFormat500) {
    // The pairs lie around the limits. Up to 127 a target stays, 128 to 159 move up by 384, 160
    // jumps to 640, and from 640 on, as with a negative number, nothing changes.
    const std::pair<i16, i16> faelle[] = {
        {0, 0},     {127, 127}, {128, 512}, {130, 514}, {159, 543},
        {160, 640}, {161, 641}, {639, 1023}, {640, 640}, {641, 641}, {-3, -3},
    };
    for (auto [alt, neu] : faelle) EXPECT_EQ(LED_Ziel_alt(alt), neu) << "alt " << alt;
}

class Konvertierung : public ::testing::Test {
protected:
    Zufall z{7};
    std::unique_ptr<Projekt> p = neues_projekt(z);
};

TEST_F(Konvertierung, KeyFunctionTable) {
    struct Fall {
        i16 a, b_vorher, b_nachher;
        bool markiert;
    };
    // If kAuf is 1 or 17, kAb goes up by one unless it is already 1 or 17: 3 becomes 4 and 100
    // becomes 101, while 32767 stays because one more would not fit into 16 bits. The event is
    // marked as changed even where kAb stays. With another kAuf, a kAb of 2 becomes 1 and 18
    // becomes 17, without a mark.
    const Fall faelle[] = {
        {1, 0, 1, true},    {1, 1, 1, true},    {17, 0, 1, true},  {17, 16, 17, true}, {1, 17, 17, true},
        {1, 3, 4, true},    {17, 100, 101, true}, {0, 2, 1, false}, {0, 18, 17, false}, {16, 0, 0, false},
        {0, 5, 5, false},   {1, 32767, 32767, true},
    };
    p->Datei_Kennung = "";
    for (std::size_t k = 0; k < std::size(faelle); ++k) {
        p->Taste_HatFunktion[k] = 1;
        p->Taste_Dimmer[k][9][kAuf] = faelle[k].a;
        p->Taste_Dimmer[k][9][kAb] = faelle[k].b_vorher;
    }
    Tastenfunktionen_konvertieren(*p);
    for (std::size_t k = 0; k < std::size(faelle); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(p->Taste_Dimmer[k][9][kAuf], faelle[k].a);
        EXPECT_EQ(p->Taste_Dimmer[k][9][kAb], faelle[k].b_nachher);
        EXPECT_EQ(p->Taste_geaendert[k], faelle[k].markiert ? 1 : 0);
    }
}

TEST_F(Konvertierung, KeyFunctionsOnlyForFlaggedEventsAndWithoutTheMarker) {
    // The flag has to be exactly 1; with 2 the event is passed over, although its action would
    // otherwise be converted.
    p->Taste_HatFunktion[3] = 2;
    p->Taste_Dimmer[3][0][kAuf] = 1;
    p->Taste_HatFunktion[4] = 1;
    p->Taste_Dimmer[4][0][kAuf] = 1;

    p->Datei_Kennung = "ETB";
    Tastenfunktionen_konvertieren(*p);
    EXPECT_EQ(p->Taste_Dimmer[4][0][kAb], 0);

    // The marker is compared with regard to case: "ETB" stops the conversion, "etb" does not.
    p->Datei_Kennung = "etb";
    Tastenfunktionen_konvertieren(*p);
    EXPECT_EQ(p->Taste_Dimmer[3][0][kAb], 0);
    EXPECT_EQ(p->Taste_geaendert[3], 0);
    EXPECT_EQ(p->Taste_Dimmer[4][0][kAb], 1);
    // Clock entries and timer events are never touched.
    p->Uhr_HatFunktion[0] = 1;
    p->Uhr_Dimmer[0][0][kAuf] = 1;
    EXPECT_EQ(p->Uhr_Dimmer[0][0][kAb], 0);
}

TEST_F(Konvertierung, KeyFunctionsAreNeverConvertedTwice) {
    p->Datei_Kennung = "";
    p->Taste_HatFunktion[0] = 1;
    // A second pass over the result would turn the 4 into 5. What prevents it is the marker "ETB",
    // which the first pass sets.
    p->Taste_Dimmer[0][0] = {1, 3, 0, 0};
    Tastenfunktionen_konvertieren(*p);
    ASSERT_EQ(p->Taste_Dimmer[0][0][kAb], 4);
    Tastenfunktionen_konvertieren(*p);
    EXPECT_EQ(p->Taste_Dimmer[0][0][kAb], 4);
    EXPECT_EQ(p->Datei_Kennung, "ETB");
}

TEST_F(Konvertierung, V5TimerReferencesBecomeTimerActions) {
    p->Taste_Ausgang[5][100] = 8;  // follows timer 2
    Konvertiere_V5(*p);
    EXPECT_EQ(p->Taste_Ausgang[5][100], 0);
    EXPECT_EQ(p->Taste_Timer[5][2], 1);
    // Each timer has four events, so timer 2 owns 8 to 11. The output gets action 1 at the first
    // and 2 at the last of them, and the key that used to follow the timer now triggers it through
    // Taste_Timer.
    EXPECT_EQ(p->Timer_Ausgang[8][100], 1);
    EXPECT_EQ(p->Timer_Ausgang[11][100], 2);
    EXPECT_EQ(p->Taste_HatFunktion[5], 1);
    EXPECT_EQ(p->Taste_geaendert[5], 1);
    // The two events in between get no action and therefore no flag.
    for (int v = 0; v < kTimerereignisse; ++v) {
        const int erwartet = v == 8 || v == 11;
        EXPECT_EQ(p->Timer_HatFunktion[v], erwartet) << v;
        EXPECT_EQ(p->Timer_geaendert[v], erwartet) << v;
    }
}

TEST_F(Konvertierung, V5EveryTimerCodeAndTheCodesItLeaves) {
    // Codes 6 to 13 name timers 0 to 7; 1 to 5 and 14 up stay, and all set the flags.
    for (i16 c = 1; c <= 15; ++c) p->Taste_Ausgang[c][c] = c;
    Konvertiere_V5(*p);
    for (i16 c = 1; c <= 15; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(p->Taste_HatFunktion[c], 1);
        EXPECT_EQ(p->Taste_geaendert[c], 1);
        if (c >= 6 && c <= 13) {
            // Event c uses output c, so the cases stay apart. Code 13 names timer 7, whose first
            // and last events are 28 and 31.
            const int t = c - 6;
            EXPECT_EQ(p->Taste_Ausgang[c][c], 0);
            EXPECT_EQ(p->Taste_Timer[c][t], 1);
            EXPECT_EQ(p->Timer_Ausgang[4 * t][c], 1);
            EXPECT_EQ(p->Timer_Ausgang[4 * t + 3][c], 2);
        } else {
            EXPECT_EQ(p->Taste_Ausgang[c][c], c);
        }
    }
    // The neighbours on both sides have no action and must stay without a flag.
    EXPECT_EQ(p->Taste_HatFunktion[0], 0);
    EXPECT_EQ(p->Taste_HatFunktion[16], 0);
}

TEST_F(Konvertierung, V5DerivesEveryFlagFromTheActions) {
    // Stale flags of a record without actions are cleared.
    p->Taste_HatFunktion[1] = 1;
    p->Taste_geaendert[1] = 1;
    p->Uhr_geaendert[2] = 1;
    p->Timer_HatFunktion[3] = 1;
    // Each kind of action on its own.
    p->Taste_Dimmer[10][127][kTempo] = 4;
    p->Taste_Dimmer[11][0][kAb] = -1;   // every family counts any non-zero part, as the editors show it
    p->Taste_Timer[12][15] = 3;
    p->Uhr_Ausgang[20][511] = 2;
    p->Uhr_Dimmer[21][5][kTempo] = 7;   // only a Tempo part
    p->Uhr_Dimmer[22][5][kHelligkeit] = -4;
    p->Uhr_Timer[23][0] = 1;
    p->Timer_Dimmer[40][1][kHelligkeit] = 50;
    p->Timer_Dimmer[41][1][kAuf] = -2;
    // Both flags are worked out from the actions alone, for keys, clock entries and timer events
    // alike: one part other than zero sets them, negative ones included, and a record without
    // actions loses what was set before.
    Konvertiere_V5(*p);

    EXPECT_EQ(p->Taste_HatFunktion[1], 0);
    EXPECT_EQ(p->Taste_geaendert[1], 0);
    EXPECT_EQ(p->Uhr_geaendert[2], 0);
    EXPECT_EQ(p->Timer_HatFunktion[3], 0);
    for (int e : {10, 11, 12}) {
        EXPECT_EQ(p->Taste_HatFunktion[e], 1) << e;
        EXPECT_EQ(p->Taste_geaendert[e], 1) << e;
    }
    for (int u : {20, 21, 22, 23}) {
        EXPECT_EQ(p->Uhr_HatFunktion[u], 1) << u;
        EXPECT_EQ(p->Uhr_geaendert[u], 1) << u;
    }
    for (int m : {40, 41}) {
        EXPECT_EQ(p->Timer_HatFunktion[m], 1) << m;
        EXPECT_EQ(p->Timer_geaendert[m], 1) << m;
    }
}

TEST_F(Konvertierung, V5TimerTimesAndNames) {
    struct Fall {
        int timer;
        i16 s, m, h;
        const char* zeit;
        const char* name;
    };
    // The old time is stored seconds first, the text begins with the hours: 5, 30, 2 becomes
    // "02.30.05". A time of 0, 0, 0 counts as set and gets a name, while 1, 0, 0 does not.
    const Fall faelle[] = {
        {0, 1, 0, 0, "", ""},                 // the time of a new project: never set
        {3, 0, 0, 0, "00.00.00", "Timer 3"},
        {5, 5, 30, 2, "02.30.05", "Timer 5"},
        {6, 30, 5, 1, "01.05.30", "Timer 6"},
        {7, 59, 59, 23, "23.59.59", "Timer 7"},
    };
    for (const auto& f : faelle) p->Timer_Zeit_alt[f.timer] = {f.s, f.m, f.h};
    // Old entries for the timer that was never set; both have to be emptied.
    p->Timername[0] = "alt";
    p->Timer_Zeit[0] = "09.00.00";
    // Each timer has three times, so timer 5 owns 15 to 17, and the conversion writes the first of
    // them.
    p->Timer_Zeit[16] = "bleibt";   // second time of timer 5
    // The V5 codes know timers 0 to 7, so the name of timer 8 is outside the conversion.
    p->Timername[8] = "bleibt";
    Konvertiere_V5(*p);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.timer);
        EXPECT_EQ(p->Timer_Zeit[3 * f.timer], f.zeit);
        EXPECT_EQ(p->Timername[f.timer], f.name);
    }
    EXPECT_EQ(p->Timer_Zeit[16], "bleibt");
    EXPECT_EQ(p->Timername[8], "bleibt");
}
