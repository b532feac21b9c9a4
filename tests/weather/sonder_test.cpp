/*
 * Checks the builders and input checks for bus telegrams against fixed texts, without opening a
 * window. The output, dimmer and coupler builders return an identifier, a length and padded data,
 * compared field by field. Sending joins these three and hands them to the simulated controller,
 * which records what went onto the bus. The Gateway tests cover the typed access code, the four
 * address boxes read ahead of the telegram, the grouped display of an answer and the reset of the
 * app keys.
 */
#include <gtest/gtest.h>

#include "weather/sonder.h"
#include "weather_fixture.h"

using namespace rir;

TEST(Ausgangssimulation, Telegrams) {
    struct Fall {
        const char* name;
        CAN_Telegramm t;
        const char* kennung;
        const char* laenge;
        const char* daten;
    };
    // The identifier carries the module number: a switch module gives 0x200 + 2 * n + 1, so 5
    // becomes 020B and 63 becomes 027F; a dimmer gives 0x600 + 8 * n + 4, so 2 becomes 0614.
    // Output -1 means all outputs. The length counts the bytes used, the rest of the eight being
    // zeros.
    const Fall faelle[] = {
        {"switch 5 out 3 on", Schalttelegramm(5, 3, true), "020B", "02", "5333000000000000"},
        {"switch 5 out 3 off", Schalttelegramm(5, 3, false), "020B", "02", "4333000000000000"},
        {"switch 0 all on", Schalttelegramm(0, -1, true), "0201", "02", "5341000000000000"},
        {"switch 63 all off", Schalttelegramm(63, -1, false), "027F", "02", "4341000000000000"},
        {"dimmer 2 ch 1 off", Dimmtelegramm(2, 1, false), "0614", "05", "5731303030000000"},
        {"dimmer 2 ch 3 on", Dimmtelegramm(2, 3, true), "0614", "05", "5733313030000000"},
        {"dimmer 31 all on", Dimmtelegramm(31, -1, true), "06FC", "06", "5758646464640000"},
        {"dimmer 0 all off", Dimmtelegramm(0, -1, false), "0604", "06", "5758000000000000"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.t.kennung, f.kennung);
        EXPECT_EQ(f.t.laenge, f.laenge);
        EXPECT_EQ(f.t.daten, f.daten);
    }
}

TEST(Ausgangssimulation, AcceptedAndRefusedTelegram) {
    test::Wetterumgebung u;
    Leitung l = u.leitung();
    EXPECT_TRUE(Telegramm_senden(l, Schalttelegramm(5, 3, true)));
    // The recorded text is identifier, length and data in one: 020B, 02, 5333000000000000.
    EXPECT_EQ(u.telegramme().back(), "020B025333000000000000");
    u.sim.fehler.stumm = true;
    EXPECT_FALSE(Telegramm_senden(l, Schalttelegramm(5, 3, true)));
    EXPECT_EQ(u.texte().front(), "Zeitüberschreitung, versuchen Sie es bitte noch einmal.");
}

TEST(Gateway, AccessCode) {
    struct Fall {
        const char* getippt;
        const char* code;
        bool richtig;
    };
    // The comparison is exact: a leading space or a trailing line end makes the right digits
    // wrong.
    const Fall faelle[] = {{"8362", "8362", true},  {"4711", "4711", true},  {"8362", "4711", false},
                           {"836", "8362", false},  {" 8362", "8362", false}, {"8362\r\n", "8362", false},
                           {"", "8362", false},     {"", "", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.getippt) + " / " + f.code);
        EXPECT_EQ(Zugangscode_richtig(f.getippt, f.code), f.richtig);
    }
    EXPECT_STREQ(kZugangscode_Standard, "8362");
}

TEST(Gateway, CouplerTelegramsWithDefaults) {
    Koppler_Adressen a;
    ASSERT_EQ(Koppler_Adressen_lesen("1", "200", "206", "32", a), "");
    // Box 1 goes into the identifier as 0x100 + 2 * n + 1, so 1 gives 0103 and 127 gives 01FF. The
    // others follow as four hex digits each: 200 is 00C8, 206 is 00CE, 32 is 0020.
    const auto t = Koppler_Adressen_Telegramm(a);
    EXPECT_EQ(t.kennung, "0103");
    EXPECT_EQ(t.laenge, "08");
    EXPECT_EQ(t.daten, "415800C800CE0020");
    const auto k = Koppler_Kontrolle_Telegramm(a);
    EXPECT_EQ(k.kennung + k.laenge + k.daten, "0103024178000000000000");
    ASSERT_EQ(Koppler_Adressen_lesen("127", "0", "250", "56", a), "");
    EXPECT_EQ(Koppler_Adressen_Telegramm(a).kennung, "01FF");
}

TEST(Gateway, AddressBoxesAreCheckedBeforeSending) {
    struct Fall {
        const char *t1, *t2, *t3, *t4;
        bool gut;
    };
    // One bad box refuses the whole set. 128, 251 and 57 each lie just above a limit, while blanks
    // around a number and a decimal comma are accepted.
    const Fall faelle[] = {
        {"128", "200", "206", "32", false}, {"-1", "200", "206", "32", false}, {"a", "200", "206", "32", false},
        {"1", "251", "206", "32", false},   {"1", "200", "", "32", false},     {"1", "200", "206", "57", false},
        {"1", "200", "206", "3x", false},   {" 5 ", "200", "206", "32", true}, {"1,4", "200", "206", "32", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.t1) + "/" + f.t2 + "/" + f.t3 + "/" + f.t4);
        Koppler_Adressen a;
        EXPECT_EQ(Koppler_Adressen_lesen(f.t1, f.t2, f.t3, f.t4, a).empty(), f.gut);
    }
}

TEST(Gateway, AnswerGroupedAndAppReset) {
    EXPECT_EQ(Busantwort_gruppiert("010308415800C800CE002000000000\r"), "0103 08 4158 00C8 00CE 0020");
    // A short answer still gets all five separators: the first group takes its four characters,
    // the empty groups leave only blanks.
    EXPECT_EQ(Busantwort_gruppiert("F98\r"), "F98\r     ");

    Zufall z{3};
    auto p = neues_projekt(z);
    p->App_Taste[0].Anzeige = "1";
    p->App_Taste[1023].Rueckmeldung_Ausgang = "5";
    p->App_Taste[1023].Tastentext = "Licht";
    p->Projekt_geaendert = 0;
    App_Eigenschaften_zuruecksetzen(*p);
    EXPECT_EQ(p->App_Taste[0].Anzeige, "0");
    EXPECT_EQ(p->App_Taste[1023].Rueckmeldung_Ausgang, "640");
    EXPECT_EQ(p->App_Taste[1023].Tastentext, "");
    // The reset leaves the changed mark to its caller.
    EXPECT_EQ(p->Projekt_geaendert, 0);
}
