/*
 * Checks the conversions between numbers, hex text and time text, including what each does with
 * input it cannot convert. Hex2 and Hex4 show a box and return an empty text, Hex_nach_Zahl
 * returns -1 and Zeit_nach_Sekunden returns no value.
 */
#include <gtest/gtest.h>

#include "model/hex.h"
#include "platform/meldung.h"

using namespace rir;

TEST(Hex, FixedWidthAndOverflow) {
    struct Fall { int stellen; std::int32_t wert; const char* erwartet; bool meldung; };
    // A value that needs more digits than the width is refused and not cut: 3547136 is 362000 in
    // hex, two digits too many for Hex4. Negative values are refused as well.
    const Fall faelle[] = {
        {2, 0, "00", false},        {2, 10, "0A", false},      {2, 255, "FF", false},
        {2, 256, "", true},         {2, -1, "", true},         {4, 0, "0000", false},
        {4, 65535, "FFFF", false},  {4, 3547136, "", true},    {4, -1, "", true},
    };
    for (const auto& f : faelle) {
        SkriptMelder m;
        const std::string s = f.stellen == 2 ? Hex2(f.wert, m) : Hex4(f.wert, m);
        EXPECT_EQ(s, f.erwartet) << f.wert;
        ASSERT_EQ(m.gezeigt.size(), f.meldung ? 1u : 0u) << f.wert;
        if (f.meldung) {
            EXPECT_EQ(m.gezeigt[0].text, "Ungültige Daten");
            EXPECT_EQ(m.gezeigt[0].symbol, Symbol::Kritisch);
            EXPECT_TRUE(m.gezeigt[0].titel.empty());
        }
    }
    EXPECT_EQ(Hex8(0), "00000000");
    // Hex8 has room for every 32-bit value, so -1 appears as its two's complement.
    EXPECT_EQ(Hex8(-1), "FFFFFFFF");
    EXPECT_EQ(Hex8(3547136), "00362000");
}

TEST(Hex, HexToNumber) {
    // Just the digits 0 to 9 and capital A to F count. 80000000 is one past the largest
    // std::int32_t and gives -1 too.
    const std::pair<const char*, std::int32_t> faelle[] = {
        {"", -1}, {"1G", -1}, {"ff", -1}, {" 1", -1}, {"-1", -1}, {"00FF", 255}, {"FFFF", 65535},
        {"7FFFFFFF", 2147483647}, {"80000000", -1}, {"123456789", -1}, {"0", 0},
    };
    for (const auto& [text, wert] : faelle) EXPECT_EQ(Hex_nach_Zahl(text), wert) << text;
}

TEST(Zeit, TimeTextToSeconds) {
    EXPECT_EQ(Zeit_nach_Sekunden("00.00.00"), 0.0);
    EXPECT_EQ(Zeit_nach_Sekunden("23.59.59"), 86399.0);
    // The fields are not held to the range of a clock: 25 * 3600 + 70 * 60 + 99 = 94299.
    EXPECT_EQ(Zeit_nach_Sekunden("25.70.99"), 94299.0);
    EXPECT_EQ(Zeit_nach_Sekunden("12:30:15"), 45015.0);
    // Fields that are no number are reported, not read as zero.
    EXPECT_FALSE(Zeit_nach_Sekunden("12.30").has_value());
    EXPECT_FALSE(Zeit_nach_Sekunden("ab.cd.ef").has_value());
    EXPECT_FALSE(Zeit_nach_Sekunden("").has_value());
}

TEST(Zeit, FormatHintBeepsAndInforms) {
    SkriptMelder m;
    Zeitformat_Hinweis(m);
    EXPECT_EQ(m.pieps, 1);
    ASSERT_EQ(m.gezeigt.size(), 1u);
    EXPECT_EQ(m.gezeigt[0].text, "Eingabe in Stunden, Minuten und Sekunden im Format HH.MM.SS oder HH.MM");
    EXPECT_EQ(m.gezeigt[0].titel, "Info");
    EXPECT_EQ(m.gezeigt[0].symbol, Symbol::Information);
}
