/*
 * Pins the small text helpers of the app export with tables of input and expected output. They
 * escape text for XML, split a name into title and subtitle, name an output by its code and indent
 * a line. The helpers are called on their own, without a project.
 */
#include <gtest/gtest.h>

#include "app/app_text.h"

using namespace rir;

// A character outside the accepted set becomes one dot, however many bytes it has: the euro sign
// takes three bytes and gives a single dot.
TEST(AppText, XmlText) {
    struct Fall {
        std::string ein, aus;
    } faelle[] = {
        {"", ""},
        {"Müller & Söhne", "M\xC3\xBCller &amp; S\xC3\xB6hne"},
        {"&amp;", "&amp;amp;"},
        {"Straße", "Stra.e"},
        {"a\tb\r\nc", "a.b..c"},
        {"<\"'>", "&lt;&quot;&apos;&gt;"},
        {"ÄÖÜéèà", "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA9\xC3\xA8\xC3\xA0"},
        {"ç€ñâ", "...."},
        {"\x7f", "\x7f"},
        {std::string("x\0y", 3), "x.y"},
        {"\xC3", "."},      // a cut-off sequence
        {"\x80z", ".z"},    // a stray continuation byte
    };
    for (const auto& f : faelle) EXPECT_EQ(RARodo_Form_XmlText(f.ein), f.aus) << f.ein;
}

// Only the first double dash splits, and not at the very start, where the whole text stays the
// title.
TEST(AppText, TitelUndUntertitel) {
    struct Fall {
        std::string ein, vor, nach;
    } faelle[] = {
        {"EG--Küche--links", "EG", "Küche--links"},
        {"EG--", "EG", ""},
        {"--Garten", "--Garten", ""},
        {"Küche", "Küche", ""},
        {"Haus -- EG", "Haus ", " EG"},
        {"", "", ""},
        {"a-b", "a-b", ""},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(RARodo_Form_Text_vor_Strichen(f.ein), f.vor) << f.ein;
        EXPECT_EQ(RARodo_Form_Text_nach_Strichen(f.ein), f.nach) << f.ein;
    }
}

// 511 is 63 * 8 + 7; 639 is 512 + 31 * 4 + 3.
TEST(AppText, Ausgangsadresse) {
    struct Fall {
        int code;
        const char* aus;
    } faelle[] = {{0, "O0-0"}, {9, "O1-1"}, {511, "O63-7"}, {512, "D0-0"}, {517, "D1-1"},
                  {639, "D31-3"}, {640, "-"}, {641, "-"}, {642, ""}, {-1, ""}};
    for (const auto& f : faelle)
        EXPECT_EQ(RARodo_Form_Ausgangsadresse(static_cast<std::int16_t>(f.code)), f.aus) << f.code;
}

TEST(AppText, Einrueckung) {
    EXPECT_EQ(RARodo_Form_Einrueckung(1), "    ");
    EXPECT_EQ(RARodo_Form_Einrueckung(7), std::string(16, ' '));
    EXPECT_EQ(RARodo_Form_Einrueckung(0), "  ");
}
