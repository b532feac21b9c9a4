#include <gtest/gtest.h>

#include "link/leitung.h"
#include "link/protokoll.h"
#include "platform/meldung.h"
#include "sim_link.h"

using namespace rir;
using rir::sim::Steuergeraet;

namespace {
std::string rahmen(const std::string& t) { return t + Pruefsumme(t) + "\r"; }

// Feeds one frame and collects everything due within ms.
std::string frage(Steuergeraet& s, const std::string& roh, std::int64_t& t, int ms = 0) {
    s.empfangen(roh, t);
    t += ms;
    return s.abholen(t);
}
} // namespace

TEST(Simulator, MemoryRangesWriteAndRead) {
    Steuergeraet s;
    std::int64_t t = 0;
    EXPECT_EQ(s.speicher.size(), 4u * 1024 * 1024);
    EXPECT_EQ(frage(s, rahmen("R"), t), rahmen("F06"));   // no range yet
    struct { const char* cmd; const char* code; } faelle[] = {
        {"D000810000800", "F60"},   // end before start
        {"D3FFFF0400000", "F06"},   // beyond the 4 MiB
        {"D000000000210", "F64"},   // 529 bytes
        {"D00000000020E", "F00"},   // 527 bytes
        {"D00080G000807", "F05"},
        {"D3FFFFC3FFFFF", "F00"},
        {"W0102", "F06"},           // payload shorter than the range
        {"W01020X04", "F05"},
        {"W01020304", "F00"},
    };
    for (const auto& f : faelle) EXPECT_EQ(frage(s, rahmen(f.cmd), t), rahmen(f.code)) << f.cmd;
    EXPECT_EQ(s.speicher[0x3FFFFC], 1);
    EXPECT_EQ(s.speicher[0x3FFFFF], 4);
    EXPECT_EQ(frage(s, rahmen("R"), t), rahmen("01020304"));
    EXPECT_EQ(s.speicher[0x3FFFFB], 0xFF);
}

TEST(Simulator, FramingChecksumAndUnknownCommands) {
    Steuergeraet s;
    std::int64_t t = 0;
    EXPECT_EQ(frage(s, "V00\r", t), rahmen("F07"));
    EXPECT_EQ(frage(s, "V\r", t), rahmen("F01"));
    EXPECT_EQ(frage(s, rahmen("K"), t), rahmen("F01"));
    EXPECT_EQ(frage(s, "%", t), "");
    EXPECT_EQ(frage(s, rahmen("V"), t), rahmen("REV 09.0.1"));
    EXPECT_EQ(s.protokoll, (std::vector<std::string>{"V00", "V", "K4B", "%", "V56"}));
    Steuergeraet kurz("REV 08.0");
    EXPECT_EQ(frage(kurz, rahmen("V"), t), rahmen("REV 08.0  "));
}

TEST(Simulator, EraseStreamsProgressAndEmptiesMemory) {
    Steuergeraet s;
    std::int64_t t = 0;
    frage(s, rahmen("D000800000801"), t);
    frage(s, rahmen("W1234"), t);
    s.fehler.flash_fehler = true;
    s.empfangen(rahmen("EI"), t);
    EXPECT_EQ(s.speicher[0x800], 0xFF);
    std::string strom;
    for (int i = 0; i < 10000 && s.naechste_faelligkeit() >= 0; ++i) strom += s.abholen(t += 1);
    EXPECT_EQ(std::count(strom.begin(), strom.end(), '\r'), 61);   // 60 steps and the closing frame
    EXPECT_NE(strom.find('E'), std::string::npos);
    EXPECT_EQ(strom.substr(strom.size() - 6), rahmen("F00"));
    EXPECT_EQ(s.loeschungen, 1);
}

TEST(Simulator, BusAnswersLiveKeysAndEventStream) {
    Steuergeraet s;
    s.ereignis_intervall_ms = 1000;
    std::int64_t t = 0;
    s.busantworten["0101"] = {"010102418899AABB0042"};
    EXPECT_EQ(frage(s, rahmen("X0101024157000000000000"), t), rahmen("F00"));
    EXPECT_EQ(frage(s, rahmen("x"), t), rahmen("010102418899AABB004200000000"));
    // without a further script the last answer stays
    frage(s, rahmen("X0101024157000000000000"), t);
    EXPECT_EQ(frage(s, rahmen("x"), t), rahmen("010102418899AABB004200000000"));
    EXPECT_EQ(frage(s, rahmen("I"), t), rahmen("F00"));
    EXPECT_EQ(frage(s, rahmen("Y042A0102"), t, 100), rahmen("F00") + "K021 T2 -/+\r");
    EXPECT_EQ(s.abholen(t += 1000), "K000 T1 -/-\r");
    EXPECT_EQ(frage(s, rahmen("i"), t, 5000), rahmen("F00"));
    EXPECT_EQ(s.tasten, std::vector<std::string>{"042A0102"});
}

TEST(Simulator, PacedOutputTakesLineTime) {
    Steuergeraet s;
    s.takt_setzen(115200);
    s.empfangen(rahmen("V"), 0);
    // 13 bytes at 11520 bytes per second take a little over one millisecond
    EXPECT_EQ(s.abholen(0), "");
    EXPECT_EQ(s.abholen(2), rahmen("REV 09.0.1"));
}

TEST(Simulator, EraseThroughTheLinkCharacterByCharacter) {
    Steuergeraet s;
    TestUhr uhr;
    SkriptMelder m;
    sim::SimSeriell sio(s, uhr);
    sim::SimTcp csc(s, uhr);
    Verbindung v;
    v.ComArt = 1;
    Schnittstelle_setzen(v);
    v.HostNameIP = "127.0.0.1";
    Leitung l{v, sio, csc, m, uhr};
    Verbindung_oeffnen(l);
    ASSERT_EQ(v.Com_Fehler, 0);
    ASSERT_GT(Roh_senden(l, Befehlsrahmen("EI")), 0);
    std::string log;
    int c;
    while ((c = Zeichen_lesen(l, 15000)) >= 0) {
        log += static_cast<char>(c);
        if (log.size() >= 3 && log.substr(log.size() - 3) == "F00") break;
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), '\r'), 60);
    // what follows "F00" is left and discarded before the next command
    Befehl_senden(l, "V", 10, 13);
    EXPECT_EQ(v.Antwort, "REV 09.0.1\r");
    Verbindung_schliessen(l);
}
