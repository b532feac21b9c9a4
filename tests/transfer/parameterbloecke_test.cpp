/*
 * Checks the parameter commands sent to the controller as a letter code followed by hex data. Each
 * test changes fields of a fresh project, encodes one block and compares it with bytes set by
 * hand, so that a shifted bit or swapped byte shows up. Encoders whose values may not fit return
 * either the block or an error naming the field, and the last test goes through those refusals.
 */
#include <gtest/gtest.h>

#include "hilfen.h"
#include "transfer/parameterbloecke.h"

using namespace rir;
using namespace rir::test;

TEST(Parameterbloecke, NewProjectSizesAndPayloads) {
    const auto p = neu();
    const std::pair<const char*, std::size_t> groessen[] = {{"A", kGroesseA}, {"Q", kGroesseQ}, {"T", kGroesseT},
                                                            {"P", kGroesseP}, {"H", kGroesseH}, {"M", kGroesseM}};
    for (std::size_t i = 0; i < kParameterbloecke.size(); ++i) {
        const auto b = kParameterbloecke[i].kodieren(*p);
        ASSERT_TRUE(b.ok()) << kParameterbloecke[i].name;
        EXPECT_EQ(b->name, groessen[i].first);
        ASSERT_EQ(b->daten.size(), groessen[i].second) << b->name;
        // Apart from M, the blocks of a new project are all zeros, two hex digits per byte. M
        // carries defaults and is spelled out below.
        if (b->name != "M") {
            EXPECT_EQ(b->befehl(), b->name + std::string(2 * groessen[i].second, '0'));
        }
    }
    // In order: pause, up and down times in steps of 10 ms, run-off in hundredths of a second as
    // two bytes, then the count. 0x1E is 300 ms, 0x0B is 110 ms and 0x2EE0 = 12000 is 120 s.
    EXPECT_EQ(Befehl_Storen_Parameter(*p)->befehl(), "M1E0B0B2EE006");
    EXPECT_EQ(Befehl_Nachholen(*p).befehl(), "LS07");
    EXPECT_EQ(Befehl_Eingaben_sperren(true).befehl(), "LD01");
    EXPECT_EQ(Befehl_Eingaben_sperren(false).befehl(), "LD00");
    EXPECT_STREQ(kParameterbloecke[3].ueberschrift, "P: An-/Abschnittparameter der Dimmer");
}

TEST(Parameterbloecke, RestartStatesOfOutputsAsWordPairs) {
    struct Fall { std::size_t ausgang; i16 wert; std::size_t byte; std::uint8_t erwartet; };
    // Every 16 outputs share two words, high byte first: one for code 1, then one for code 2.
    // Output 511 is group 31, bit 15, so code 1 lands in byte 4*31 = 124 and code 2 in byte 126.
    // Output 16 opens group 1 and sets the low byte, 5.
    const Fall faelle[] = {
        {0, 1, 1, 0x01}, {8, 1, 0, 0x01}, {9, 2, 2, 0x02}, {511, 2, 126, 0x80}, {16, 1, 5, 0x01}, {511, 1, 124, 0x80},
    };
    for (const auto& f : faelle) {
        auto p = neu();
        p->Init_Ausgang[f.ausgang] = f.wert;
        const auto b = Befehl_Init_Aktoren(*p);
        Bytes erwartet(kGroesseA, 0);
        erwartet[f.byte] = f.erwartet;
        EXPECT_EQ(b->daten, erwartet) << f.ausgang << "=" << f.wert;
    }
    // "Ausschalten" and codes other than 1 and 2 leave both words clear.
    auto p = neu();
    p->Init_Ausgang.fill(3);
    p->Init_Ausgang[7] = -1;
    EXPECT_EQ(Befehl_Init_Aktoren(*p)->daten, Bytes(kGroesseA, 0));
}

TEST(Parameterbloecke, DimmerPhasesAndThermostats) {
    auto p = neu();
    p->Init_Dimmer[5] = 1;
    p->Init_Dimmer[127] = 100;
    p->Init_Dimmer[4] = 255;
    const auto q = Befehl_Init_Dimmer(*p);
    Bytes erwartet_q(kGroesseQ, 0);
    // Four channels share eight bytes, and their brightness sits in bytes 1 to 4 of these. Channel
    // 5 is group 1, place 1: 8 + 1 + 1 = 10; channel 127 is group 31, place 3: 248 + 1 + 3 = 252.
    erwartet_q[10] = 0x01;
    erwartet_q[252] = 0x64;
    erwartet_q[9] = 0xFF;
    EXPECT_EQ(q->daten, erwartet_q);

    p->DimmerPhase[5] = 1;
    p->DimmerPhase[127] = 1;
    p->DimmerPhase[6] = 2;   // not trailing edge
    Bytes erwartet_p(kGroesseP, 0);
    // The phases use the same groups of eight bytes but only one bit per channel in the first
    // byte: channel 5 is bit 1 of byte 8, channel 127 bit 3 of byte 248.
    erwartet_p[8] = 0x02;
    erwartet_p[248] = 0x08;
    EXPECT_EQ(Befehl_Dimmerphasen(*p)->daten, erwartet_p);

    p->ThermoFlag[1] = 1;
    p->ThermoFlag[254] = 1;
    p->ThermoFlag[255] = 1;
    p->ThermoFlag[2] = 2;    // counts as not set
    Bytes erwartet_h(kGroesseH, 0);
    // Two thermostats share a byte, the even one in the low half and the odd one in the high half,
    // so 254 and 255 together give 0x11.
    erwartet_h[0] = 0x10;
    erwartet_h[127] = 0x11;
    EXPECT_EQ(Befehl_Thermo_Parameter(*p)->daten, erwartet_h);
}

TEST(Parameterbloecke, TimerTimes) {
    auto p = neu();
    p->Timer_Zeit[0] = "00.01.30";
    p->Timer_Zeit[5] = "17.59.59";   // third time of timer 1
    p->Timer_Zeit[47] = "18.12.15";  // the largest time the field holds
    const auto t = Befehl_Timerzeiten(*p);
    ASSERT_TRUE(t.ok());
    // Seconds as two bytes, high byte first, at twice the index: 90 s = 0x005A. A time left empty,
    // such as entry 1, is sent as zero.
    EXPECT_EQ(teil(t->daten, 0, 2), bytes("005A"));
    EXPECT_EQ(teil(t->daten, 2, 2), bytes("0000"));
    EXPECT_EQ(teil(t->daten, 10, 2), bytes("FD1F"));   // 64799
    EXPECT_EQ(teil(t->daten, 94, 2), bytes("FFFF"));
}

TEST(Parameterbloecke, BlindParameters) {
    struct Fall { i16 nachlauf, auf, ab, pause, anzahl; const char* erwartet; };
    // The run-off goes out unsigned: 327 s is 0x7FBC, and 328 s = 32800 goes past the signed
    // 16-bit range as 0x8020 without being refused. Halves round to the even step, so 35 and 45 ms
    // both become 4.
    const Fall faelle[] = {
        {600, 110, 110, 300, 6, "1E0B0BEA6006"},
        {327, 110, 110, 300, 6, "1E0B0B7FBC06"},
        {328, 110, 110, 300, 6, "1E0B0B802006"},
        {120, 30, 300, 305, 0, "1E031E2EE000"},   // 305 ms: halfway, to the even step
        {1, 35, 45, 315, 16, "20 04 04 00 64 10"},    // 315 -> 32, 35 -> 4, 45 -> 4
    };
    for (const auto& f : faelle) {
        auto p = neu();
        p->Storen_Nachlaufzeit = f.nachlauf;
        p->Storen_Wippzeit_auf = f.auf;
        p->Storen_Wippzeit_ab = f.ab;
        p->Storen_Wipppause = f.pause;
        p->Storen_Wippanzahl = f.anzahl;
        const auto m = Befehl_Storen_Parameter(*p);
        ASSERT_TRUE(m.ok());
        EXPECT_EQ(m->daten, bytes(f.erwartet)) << f.erwartet;
    }
}

TEST(Parameterbloecke, CatchUpFlags) {
    auto p = neu();
    p->Nachholen_Dimmer = 0;
    // The switch flag is bit 0, dimmer bit 1 and timer bit 2. A new project has all three set,
    // hence LS07 above; without dimmer 5 remains.
    EXPECT_EQ(Befehl_Nachholen(*p).befehl(), "LS05");
    p->Nachholen_Switch = 0;
    p->Nachholen_Timer = 7;   // any value other than 0 counts
    EXPECT_EQ(Befehl_Nachholen(*p).befehl(), "LS04");
}

// A value from a hand-edited file that does not fit its field refuses the
// whole block with "Ungültige Daten!" (title "Senden"); nothing goes out short.
TEST(Parameterbloecke, ValuesThatDoNotFitRefuseTheBlock) {
    struct Fall { const char* name; void (*setzen)(Projekt&); Kodiert<Parameterbefehl> (*kodieren)(const Projekt&);
                  const char* feld; };
    // Each case spoils one value of an otherwise valid project, so the named field can only be
    // that one. Several sit just past the limit: 18.12.16 is 65536 s, 656 s gives 65600 hundredths
    // and 2560 ms gives 256 steps.
    const Fall faelle[] = {
        {"brightness 256", [](Projekt& p) { p.Init_Dimmer[3] = 256; }, &Befehl_Init_Dimmer, "Init_Dimmer(3)"},
        {"brightness -1", [](Projekt& p) { p.Init_Dimmer[0] = -1; }, &Befehl_Init_Dimmer, "Init_Dimmer(0)"},
        {"timer 65536 s", [](Projekt& p) { p.Timer_Zeit[7] = "18.12.16"; }, &Befehl_Timerzeiten, "Timer_Zeit(7)"},
        {"timer no time", [](Projekt& p) { p.Timer_Zeit[2] = "ab.cd.ef"; }, &Befehl_Timerzeiten, "Timer_Zeit(2)"},
        {"timer short", [](Projekt& p) { p.Timer_Zeit[2] = "12.30"; }, &Befehl_Timerzeiten, "Timer_Zeit(2)"},
        {"run-off 656 s", [](Projekt& p) { p.Storen_Nachlaufzeit = 656; }, &Befehl_Storen_Parameter,
         "Storen_Nachlaufzeit"},
        {"run-off negative", [](Projekt& p) { p.Storen_Nachlaufzeit = -1; }, &Befehl_Storen_Parameter,
         "Storen_Nachlaufzeit"},
        {"pause 2560 ms", [](Projekt& p) { p.Storen_Wipppause = 2560; }, &Befehl_Storen_Parameter, "Storen_Wipppause"},
        {"count 300", [](Projekt& p) { p.Storen_Wippanzahl = 300; }, &Befehl_Storen_Parameter, "Storen_Wippanzahl"},
    };
    for (const auto& f : faelle) {
        auto p = neu();
        f.setzen(*p);
        const auto b = f.kodieren(*p);
        ASSERT_FALSE(b.ok()) << f.name;
        EXPECT_EQ(b.fehler().feld, f.feld);
        EXPECT_EQ(b.fehler().meldung.text, "Ungültige Daten!");
        EXPECT_EQ(b.fehler().meldung.titel, "Senden");
        EXPECT_EQ(b.fehler().meldung.symbol, Symbol::Kritisch);
    }
    // 2554 ms rounds to 255 and still fits.
    auto p = neu();
    p->Storen_Wipppause = 2554;
    EXPECT_EQ(Befehl_Storen_Parameter(*p)->daten[0], 0xFF);
}
