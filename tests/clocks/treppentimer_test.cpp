/*
 * Tests a table of typed times against Timerzeit_pruefen, then checks that the recalculated
 * Timer_HatFunktion flags match the captions of the timer steps.
 */
#include <gtest/gtest.h>

#include "clocks/treppentimer.h"

using namespace rir;

TEST(Timerzeit, CheckCompletesShortFormsAndNamesTheFirstWrongPart) {
    struct Fall { const char* ein; bool ok; const char* text; const char* kurz; };
    // Empty input is accepted and stays empty. A missing seconds part is filled in even on
    // refusal: "18.00" comes back as "18.00.00" with the hour named, since 17.59.59 still passes
    // and hour 18 does not. Text in the wrong layout comes back unchanged.
    const Fall faelle[] = {
        {"", true, "", ""},
        {"12.30", true, "12.30.00", ""},
        {"17.59.59", true, "17.59.59", ""},
        {"00.00.00", true, "00.00.00", ""},
        {"18.00", false, "18.00.00", "Stunde zu gross"},
        {"17.60.00", false, "17.60.00", "Minute zu gross"},
        {"17.00.60", false, "17.00.60", "Sekunde zu gross"},
        {"7.30.00", false, "7.30.00", "HH.MM.SS"},
        {"12:30:00", false, "12:30:00", "HH.MM.SS"},
        {"12:30", false, "12:30", "HH.MM.SS"},
        {"1a.00.00", false, "1a.00.00", "Stunde zu gross"},
        {"-1.00.00", false, "-1.00.00", "Stunde zu gross"},
        {"10. 5.00", false, "10. 5.00", "Minute zu gross"},
    };
    for (const auto& f : faelle) {
        const auto b = Timerzeit_pruefen(f.ein);
        EXPECT_EQ(b.ok, f.ok) << f.ein;
        EXPECT_EQ(b.text, f.text) << f.ein;
        EXPECT_EQ(b.kurztext, f.kurz) << f.ein;
    }
}

TEST(Timerschritte, CaptionAndFlagAgree) {
    Zufall z{2};
    auto p = neues_projekt(z);
    p->Timer_Ausgang[4][100] = 1;
    p->Timer_Dimmer[9][127][kTempo] = 3;
    p->Timer_Ausgang[63][0] = 2;
    p->Timer_Dimmer[63][5][kAuf] = 1;
    // A stale flag: step 20 has no output or dimmer entry, so the recalculation has to clear it,
    // or the loop fails at e = 20, where the caption is empty.
    p->Timer_HatFunktion[20] = 1;
    Timer_HatFunktion_berechnen(*p);
    for (int e = 0; e < kTimerereignisse; ++e) {
        const std::string c = Timer_Schrittbeschriftung(*p, e);
        EXPECT_EQ(p->Timer_HatFunktion[static_cast<std::size_t>(e)], c.empty() ? 0 : 1) << e;
    }
    EXPECT_EQ(Timer_Schrittbeschriftung(*p, 4), "O");
    EXPECT_EQ(Timer_Schrittbeschriftung(*p, 9), "D");
    EXPECT_EQ(Timer_Schrittbeschriftung(*p, 63), "OD");
    EXPECT_EQ(Timer_Schrittbeschriftung(*p, 20), "");
}
