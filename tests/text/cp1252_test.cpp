#include <gtest/gtest.h>

#include "text/cp1252.h"

using namespace rir;

TEST(Cp1252, AllBytesRoundTrip) {
    std::string alle;
    for (int b = 0; b < 256; ++b) alle.push_back(static_cast<char>(b));
    const std::string utf8 = cp1252_nach_utf8(alle);
    EXPECT_EQ(utf8_nach_cp1252(utf8), alle);
}

TEST(Cp1252, KnownCharacters) {
    EXPECT_EQ(cp1252_nach_utf8("\xE4\xF6\xFC\xDF\x80"), "äöüß€");
    EXPECT_EQ(utf8_nach_cp1252("Zurück €"), "Zur\xFC" "ck \x80");
    // The unassigned bytes map to the C1 controls of the same value.
    EXPECT_EQ(cp1252_zeichen(0x81), U'\u0081');
    EXPECT_EQ(cp1252_zeichen(0x9D), U'\u009D');
    // Characters outside the code page and broken sequences become '?'.
    EXPECT_EQ(utf8_nach_cp1252("\xE2\x82"), "?");
    EXPECT_EQ(utf8_nach_cp1252("\xE6\x97\xA5"), "?");
}
