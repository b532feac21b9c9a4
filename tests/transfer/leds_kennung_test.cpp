/*
 * Checks the exact bytes laid down in controller memory for the LED links of one module's four
 * keys and for the project identity with its name. Each case encodes a fresh project or a literal
 * path and compares the result with bytes worked out by hand. The last test packs a year into an
 * identity and reads it back, without any memory record.
 */
#include <gtest/gtest.h>

#include "hilfen.h"
#include "transfer/leds_kennung.h"

using namespace rir;
using namespace rir::test;

TEST(TastenLeds, ShortForm) {
    auto p = neu();
    for (int a : {0, 17, 255}) {
        // Byte 0 marks the keys whose LED is on, byte 1 those that are off. Key k of module a is
        // entry 4*a+k and has bit 2+k, so entries 8 and 9 on give module 2 the bytes 0C 30.
        const auto s = Speicher_Tasten_LEDs_kodieren(*p, a);
        EXPECT_EQ(s.daten, bytes("00 3C")) << a;
        EXPECT_EQ(s.start, 0x3C0000u + static_cast<std::uint32_t>(a) * 0x400);
    }
    // 255 * 0x400 = 0x3FC00 puts the last module at 0x3FFC00. The command names the last byte of
    // the range itself, not the one after it.
    EXPECT_EQ(Speicher_Tasten_LEDs_kodieren(*p, 255).bereich_befehl(), "D3FFC003FFC01");
    for (int k = 0; k < 4; ++k) p->LedAusgang[static_cast<std::size_t>(4 + k)] = kLedEin;
    EXPECT_EQ(Speicher_Tasten_LEDs_kodieren(*p, 1).daten, bytes("3C 00"));
    p->LedAusgang[8] = p->LedAusgang[9] = kLedEin;
    EXPECT_EQ(Speicher_Tasten_LEDs_kodieren(*p, 2).daten, bytes("0C 30"));
    EXPECT_THROW(Speicher_Tasten_LEDs_kodieren(*p, 256), std::out_of_range);
}

TEST(TastenLeds, LongFormWithOutputsAndDimmerChannels) {
    auto p = neu();
    // A single link to an output brings the long form: the two mask bytes, then 40 groups of four
    // words, one per key, high byte first. The linked key is in neither mask, which leaves 0x38
    // for the other three.
    p->LedAusgang[4 * 9 + 0] = 0;
    auto s = Speicher_Tasten_LEDs_kodieren(*p, 9);
    ASSERT_EQ(s.daten.size(), kGroesseLedsLang);
    Bytes erwartet(kGroesseLedsLang, 0);
    erwartet[1] = 0x38;
    erwartet[3] = 0x01;
    EXPECT_EQ(s.daten, erwartet);
    EXPECT_EQ(s.ende(), 0x3C0000u + 9 * 0x400 + 321);

    p = neu();
    p->LedAusgang[3] = 511;
    p->LedAusgang[2] = 517;   // dimmer channel 5
    p->LedAusgang[1] = kLedEin;
    p->LedAusgang[0] = 100;   // output 100: group 6, bit 4
    s = Speicher_Tasten_LEDs_kodieren(*p, 0);
    erwartet.assign(kGroesseLedsLang, 0);
    erwartet[0] = 0x08;
    // Output 511 is group 31, bit 15; key 3's word starts at 2 + 8*31 + 2*3 = 256. Channels count
    // on after the 512 outputs, so 517 is group 32, bit 5.
    erwartet[256] = 0x80;
    erwartet[263] = 0x20;
    erwartet[2 + 8 * 6 + 1] = 0x10;
    EXPECT_EQ(s.daten, erwartet);

    // Two keys on one output: the same bit in each key's own word.
    p = neu();
    p->LedAusgang[0] = p->LedAusgang[2] = 639;   // last dimmer channel
    s = Speicher_Tasten_LEDs_kodieren(*p, 0);
    EXPECT_EQ(teil(s.daten, 2 + 8 * 39, 8), bytes("8000 0000 8000 0000"));
    EXPECT_EQ(teil(s.daten, 0, 2), bytes("00 28"));

    // A link no editor stores lights nothing and the item keeps its size.
    p = neu();
    p->LedAusgang[0] = 700;
    p->LedAusgang[1] = -3;
    s = Speicher_Tasten_LEDs_kodieren(*p, 0);
    erwartet.assign(kGroesseLedsLang, 0);
    erwartet[1] = 0x30;
    EXPECT_EQ(s.daten, erwartet);
}

TEST(ProjektKennung, IdentityAndName) {
    struct Fall { const char* pfad; const char* name; };
    // The name is what follows the last slash or backslash, cut or padded with spaces to 24
    // characters.
    const Fall faelle[] = {
        {"C:\\Projekte\\Kunden\\Villa Sonnenhang", "Villa Sonnenhang        "},
        {"/home/planer/Villa Sonnenhang", "Villa Sonnenhang        "},
        {"Namenlos", "Namenlos                "},
        {"C:\\a\\Ein sehr langer Projektname mit 30", "Ein sehr langer Projektn"},
        {"C:\\a\\", "                        "},
    };
    for (const auto& f : faelle) {
        const auto s = Speicher_Projekt_ID_kodieren("0123456789ABCDEF", f.pfad);
        ASSERT_TRUE(s.ok());
        ASSERT_EQ(s->daten.size(), kGroesseProjektID);
        EXPECT_EQ(s->bereich_befehl(), "D00080000081F");
        EXPECT_EQ(teil(s->daten, 0, 8), bytes("0123456789ABCDEF"));
        EXPECT_EQ(std::string(s->daten.begin() + 8, s->daten.end()), f.name) << f.pfad;
    }
    // One byte per character in Windows-1252.
    const auto s = Speicher_Projekt_ID_kodieren("752F752F752F752F", "C:\\Müller Ä€");
    EXPECT_EQ(teil(s->daten, 8, 10), bytes("4D FC 6C 6C 65 72 20 C4 80 20"));
    EXPECT_EQ(s->daten.size(), kGroesseProjektID);

    // Accepted are exactly 16 upper-case hex digits; lower case, 15 or 17 digits and a G are each
    // refused.
    for (const char* id : {"0123456789abcdef", "0123456789ABCDE", "0123456789ABCDEFA", "0123456789ABCDEG"}) {
        const auto r = Speicher_Projekt_ID_kodieren(id, "x");
        ASSERT_FALSE(r.ok()) << id;
        EXPECT_EQ(r.fehler().feld, "Projekt_ID");
    }
}

TEST(ProjektKennung, NamesTheYearOfTheDaySwitchingTimes) {
    const std::string k = Kennung_mit_Jahr("1A2B3C4D00010002", 2025);
    ASSERT_EQ(k.size(), 16u);
    // The year replaces the third group of four digits: 2025 = 0x07E9.
    EXPECT_EQ(k.substr(0, 12), "1A2B3C4D07E9");
    EXPECT_EQ(Jahr_aus_Kennung(k), 2025);
    // Identities that name no year: one drawn before (every part below
    // 0x7530), an erased controller, a damaged one.
    for (const char* keine : {"0001000200030004", "752F752F07E9752F", "FFFFFFFFFFFFFFFF", "", "1A2B3C4D07E9"})
        EXPECT_FALSE(Jahr_aus_Kennung(keine)) << keine;
    // The last group depends on the digits before it, so one changed digit is enough for the year
    // to be rejected.
    std::string veraendert = k;
    veraendert[0] = '2';
    EXPECT_FALSE(Jahr_aus_Kennung(veraendert));
}
