#include <gtest/gtest.h>

#include "model/datumscode.h"

using namespace rir;

TEST(Datumscode, KnownDatesAndShortYear) {
    const std::pair<const char*, int> faelle[] = {
        {"02.02.2002", 776},   {"25.03.2012", 4550},  {"25.03.12", 4550},  {"28.10.2012", 0x12A2},
        {"24.12.2013", 5200},  {"01.01.2000", 0},     {"31.12.2099", 99 * 372 + 371},
        {"31.02.2012", 12 * 372 + 31 + 30},   // a day that does not exist still has its slot
        {"25.03.2012x", 2 * 31 + 24},         // neither 8 nor 10 characters: year 0
        {" 5.03.2012", 12 * 372 + 2 * 31 + 4}, // blanks around a field's digits are read
    };
    for (const auto& [text, code] : faelle) {
        const auto c = Datumscode(text);
        ASSERT_TRUE(c.has_value()) << text;
        EXPECT_EQ(*c, code) << text;
    }
    EXPECT_EQ(Datumscode(""), std::optional<std::uint16_t>(0xFFFF));
}

TEST(Datumscode, NoCalendarDayIsRefused) {
    // Day or month 00 would give a negative code, month 13 a code among the
    // next year's; texts with letters or a cut year are no date at all.
    for (const char* text : {"00.00.2012", "00.03.2012", "15.00.2012", "32.01.2012", "01.13.2012", "ab.03.2012",
                             "25.03.20xx", "5.3.2012", "25.3.2012", "2", "1x.03.2012"}) {
        EXPECT_FALSE(Datumscode(text).has_value()) << text;
        EXPECT_FALSE(Datum_zerlegen(text).has_value()) << text;
    }
}

TEST(Datumscode, FieldsByPosition) {
    const auto f = Datum_zerlegen("24.12.2013");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->tag, 24);
    EXPECT_EQ(f->monat, 12);
    EXPECT_EQ(f->jahr, 13);
    // The separators are not looked at.
    const auto g = Datum_zerlegen("24/12/13");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->jahr, 13);
}
