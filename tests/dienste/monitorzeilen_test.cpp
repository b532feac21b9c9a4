/*
 * Feeds raw chunks of received text to Monitorzeilen and checks the lines it hands back. A CR
 * completes a line; the unfinished rest stays in puffer() for the next call, so successive calls
 * on one object depend on each other. Criteria set in Durchlass hold back lines that match none of
 * them.
 */
#include <gtest/gtest.h>

#include "link/dienste/monitor.h"

using namespace rir;

TEST(Monitorzeilen, LineSplitOverTwoReadsIsShownOnceAndWhole) {
    Monitorzeilen z;
    EXPECT_TRUE(z.verarbeiten("K000 T").empty());
    const auto r = z.verarbeiten("1 -/-\r\nK001");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], "K000 T1 -/-");
    EXPECT_EQ(z.puffer(), "K001");   // the LF is dropped, the next line waits
}

TEST(Monitorzeilen, ControlCharactersAreDroppedAndEmptyLinesBecomeASpace) {
    Monitorzeilen z;
    // The literal is split so that C is not read as another hex digit of \x0c. The first CR ends
    // ABC, the second an empty line.
    const auto r = z.verarbeiten(std::string("A\tB\x01\x0c" "C\r\r", 8));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], "ABC");
    EXPECT_EQ(r[1], " ");
}

TEST(Monitorzeilen, Criteria) {
    struct Fall { int index; const char* kriterium; const char* zeile; bool gezeigt; };
    const Fall faelle[] = {
        {3, "K000", "K000 T1 -/-", true},
        {3, "K000", "K001 T1 -/-", false},
        {3, "K000", "k000 T1 -/-", false},        // case matters
        {0, "K000 T1 -/-", "K000 T1 -/-", true},
        {0, "K000 T1 -/-", "K000 T1 +/+", false},
        {7, " ", "K000 T1", true},                 // not trimmed: a space is a criterion
    };
    for (const Fall& f : faelle) {
        Monitorzeilen z;
        z.Durchlass[f.index] = f.kriterium;
        const auto r = z.verarbeiten(std::string(f.zeile) + "\r");
        EXPECT_EQ(r.size(), f.gezeigt ? 1u : 0u) << f.kriterium << " / " << f.zeile;
    }
}

TEST(Monitorzeilen, LineWithTwoCriteriaIsShownOnce) {
    Monitorzeilen z;
    z.Durchlass[1] = "K000";
    z.Durchlass[5] = "T1";
    // The first line meets both criteria, the third only T1: 2 lines, where one per match would
    // give 3.
    EXPECT_EQ(z.verarbeiten("K000 T1 -/-\rK002 T2\rK003 T1\r").size(), 2u);
}

TEST(Monitorzeilen, EndlessLineIsBoundedAndTheNextLineIsWhole) {
    Monitorzeilen z;
    // 100000 characters without a CR overrun the limit.
    for (int i = 0; i < 100; ++i) z.verarbeiten(std::string(1000, 'x'));
    EXPECT_EQ(z.puffer().size(), Monitorzeilen::kMax_Zeile);
    const auto r = z.verarbeiten("\rK000\r");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].size(), Monitorzeilen::kMax_Zeile);
    EXPECT_EQ(r[1], "K000");
}
