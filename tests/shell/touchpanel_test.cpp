/*
 * Compares the text lists built by Touchpanel_erstellen with exact expected lines. Each fixture
 * test fills name and device arrays of a fresh project, builds both lists once and compares whole
 * vectors, so order, headings, blank entries and separators all count. Panel_Adresse supplies the
 * address suffix and is tested on its own first. The expected numbers share one range: keys lie
 * below 1024, output feedback starts at 1024 and dimmer feedback at 1536.
 */
#include <gtest/gtest.h>

#include "shell/touchpanel.h"

using namespace rir;

namespace {
const std::string kRegel(32, '=');
const std::string kTrenner61 = "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -";
const std::string kTrenner69 = "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -";

// zufall must stay declared before p, because members are initialised in declaration order and
// neues_projekt takes it. GoogleTest builds a new fixture for each test, so entries set in one
// project never reach another.
struct Panel : ::testing::Test {
    Zufall zufall{9};
    std::unique_ptr<Projekt> p = neues_projekt(zufall);
};
} // namespace

// The number is split by 16: the quotient is printed in decimal, the remainder as one hex digit.
// 1034 gives 64 and 10, hence "64A"; 1663 gives 103 and 15, hence "103F". Plain hexadecimal would
// fail here.
TEST(PanelAdresse, GroupAndHexDigit) {
    struct Fall { int g; const char* text; };
    for (const Fall& f : {Fall{0, " ---> GR  00"}, Fall{22, " ---> GR  16"}, Fall{1024, " ---> GR  640"},
                          Fall{1535, " ---> GR  95F"}, Fall{1536 + 127, " ---> GR  103F"}, Fall{1034, " ---> GR  64A"}})
        EXPECT_EQ(Panel_Adresse(f.g), f.text) << f.g;
}

TEST_F(Panel, EmptyProjectShowsOnlyHeadings) {
    ASSERT_EQ(kTrenner61.size(), 61u);
    ASSERT_EQ(kTrenner69.size(), 69u);
    const auto b = Touchpanel_erstellen(*p);
    EXPECT_EQ(b.tasten, (std::vector<std::string>{kRegel, "TASTEN UND EINGAENGE", kRegel}));
    EXPECT_EQ(b.rueckmeldungen, (std::vector<std::string>{kRegel, "Rückmeldungen SWITCH/MOTOR", kRegel, "", "", kRegel,
                                                          "Rückmeldungen DIMMER", kRegel}));
    // The last line ends in CRLF too, not only the lines between.
    EXPECT_EQ(zeilen_mit_crlf(b.tasten), kRegel + "\r\nTASTEN UND EINGAENGE\r\n" + kRegel + "\r\n");
}

TEST_F(Panel, KeysNumberedFromTheDeviceAddress) {
    p->Kombi_Standort[0] = "OG";
    p->Kombi_Bezeichnung[0] = "Bad";
    p->Apparat_Typ[0 * 16 + 1] = 14;
    p->Apparat_Adresse[0 * 16 + 1] = "5";
    p->Apparat_Anzahl[0 * 16 + 1] = "1";
    // Key texts are indexed by combination * 128 + position * 8 + key. Address 5 starts at 5 * 4 =
    // 20, so key 2 is 22, shown as "16".
    p->Tasten_Text[0 * 128 + 1 * 8 + 2] = "Spiegel";
    p->Kombi_Standort[3] = "EG";              // a location without key texts
    // six-address device at address 20 in position 0; positions 1 and 2 without address
    p->Kombi_Standort[7] = "UG";
    p->Kombi_Bezeichnung[7] = "Keller";
    p->Apparat_Typ[7 * 16 + 0] = 71;
    p->Apparat_Adresse[7 * 16 + 0] = "20";
    p->Apparat_Anzahl[7 * 16 + 0] = "6";
    for (int s = 0; s < 24; ++s) p->Tasten_Text[7 * 128 + s] = "K" + std::to_string(s);
    const auto b = Touchpanel_erstellen(*p);

    std::vector<std::string> erwartet = {kRegel, "TASTEN UND EINGAENGE", kRegel, "OG - Bad", "   Spiegel ---> GR  16",
                                         kTrenner61, "EG - ", kTrenner61, "UG - Keller"};
    // Six addresses of four keys each give 24 numbers, from 20 * 4 = 80 to 103.
    for (int s = 0; s < 24; ++s) erwartet.push_back("   K" + std::to_string(s) + Panel_Adresse(80 + s));
    erwartet.push_back(kTrenner61);
    EXPECT_EQ(b.tasten, erwartet);
    // positions 1 and 2 continue at 88 to 103
    EXPECT_EQ(b.tasten[9 + 8], "   K8 ---> GR  58");
    // Literal text here checks the result independently of Panel_Adresse, which built the expected
    // lines. Index 9 skips the lines up to and including "UG - Keller"; 103 is 6 * 16 + 7.
    EXPECT_EQ(b.tasten[9 + 23], "   K23 ---> GR  67");
}

TEST_F(Panel, OutputAndDimmerFeedbackWithSeparators) {
    p->Ausgangsname[0] = "Küche";
    p->Ausgangsname[3] = "Bad";
    // Index 47 becomes O5-7 and 1024 + 47 = 1071, shown as "66F". The unnamed modules between O0
    // and O5 add no separators of their own.
    p->Ausgangsname[5 * 8 + 7] = "Flur";
    p->Ausgangsname[511] = "Letzter";
    p->Dimmername[1] = "Wohnen";
    // Dimmers count in fours: 127 is D31-3, and 1536 + 127 = 1663.
    p->Dimmername[127] = "Terrasse";
    const auto b = Touchpanel_erstellen(*p);
    EXPECT_EQ(b.rueckmeldungen,
              (std::vector<std::string>{kRegel, "Rückmeldungen SWITCH/MOTOR", kRegel,
                                        "O0-0: Küche ---> GR  640", "O0-3: Bad ---> GR  643", kTrenner61,
                                        "O5-7: Flur ---> GR  66F", kTrenner61, "O63-7: Letzter ---> GR  95F", "", "",
                                        kRegel, "Rückmeldungen DIMMER", kRegel, "D0-1: Wohnen ---> GR  961",
                                        kTrenner69, "D31-3: Terrasse ---> GR  103F"}));
}

// Numbering runs on only inside the key slots of the last device with an
// address: a key of a device without one reaches no input and shows none.
TEST_F(Panel, KeysOutsideAnAddressedDeviceHaveNoAddress) {
    p->Kombi_Standort[0] = "EG";
    p->Kombi_Bezeichnung[0] = "Flur";
    const struct {
        int pos, typ;
        // Addresses are text, so the empty one and "x" can both stand for a device without a
        // usable number.
        const char* adresse;
        const char* anzahl;
    } geraete[] = {{0, 14, "10", "1"}, {1, 14, "", "1"}, {2, 14, "12", "1"}, {3, 40, "x", "4"}, {4, 65, "254", "6"}};
    for (const auto& g : geraete) {
        p->Apparat_Typ[g.pos] = static_cast<i16>(g.typ);
        p->Apparat_Adresse[g.pos] = g.adresse;
        p->Apparat_Anzahl[g.pos] = g.anzahl;
    }
    p->Tasten_Text[0] = "Zehn";
    p->Tasten_Text[5] = "Ohne Taste";     // a one-address device has keys 0 to 3
    p->Tasten_Text[8] = "Dazwischen";
    p->Tasten_Text[16] = "Zwoelf";
    p->Tasten_Text[24] = "Defekt";
    // Address 254 starts at 1016, so key 7 gets 1023. The next key is refused although the
    // device's six addresses would cover it, since 1024 is already the first output's number.
    p->Tasten_Text[4 * 8 + 7] = "Bus-Ende";   // input 1023
    p->Tasten_Text[5 * 8 + 0] = "Dahinter";   // would be input 1024
    const auto b = Touchpanel_erstellen(*p);
    const std::vector<std::string> erwartet = {
        kRegel,           "TASTEN UND EINGAENGE", kRegel,
        "EG - Flur",      "   Zehn ---> GR  28",  "   Ohne Taste ---> keine Adresse",
        "   Dazwischen ---> keine Adresse",       "   Zwoelf ---> GR  30",
        "   Defekt ---> keine Adresse",           "   Bus-Ende ---> GR  63F",
        "   Dahinter ---> keine Adresse",         kTrenner61};
    EXPECT_EQ(b.tasten, erwartet);
}
