#include <functional>

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "link/leitung.h"
#include "link/protokoll.h"
#include "platform/meldung.h"
#include "sim_link.h"

using namespace rir;
using rir::sim::Steuergeraet;

namespace {
std::string rahmen(const std::string& t) { return t + Pruefsumme(t) + "\r"; }
// A reply as the simulator forms it by default: "00" for its checksum.
std::string antwort(const std::string& t) { return t + "00\r"; }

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
    EXPECT_EQ(frage(s, rahmen("R"), t), antwort("F06"));   // no range yet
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
    for (const auto& f : faelle) EXPECT_EQ(frage(s, rahmen(f.cmd), t), antwort(f.code)) << f.cmd;
    EXPECT_EQ(s.speicher[0x3FFFFC], 1);
    EXPECT_EQ(s.speicher[0x3FFFFF], 4);
    EXPECT_EQ(frage(s, rahmen("R"), t), antwort("01020304"));
    EXPECT_EQ(s.speicher[0x3FFFFB], 0xFF);
}

TEST(Simulator, FramingChecksumAndUnknownCommands) {
    Steuergeraet s;
    std::int64_t t = 0;
    EXPECT_EQ(frage(s, "V00\r", t), antwort("F07"));
    EXPECT_EQ(frage(s, "V\r", t), antwort("F01"));
    EXPECT_EQ(frage(s, rahmen("K"), t), antwort("F01"));
    EXPECT_EQ(frage(s, "%", t), "");
    EXPECT_EQ(frage(s, rahmen("V"), t), antwort("REV 09.0.1"));
    EXPECT_EQ(s.protokoll, (std::vector<std::string>{"V00", "V", "K4B", "%", "V56"}));
    Steuergeraet kurz("REV 08.0");
    EXPECT_EQ(frage(kurz, rahmen("V"), t), antwort("REV 08.0  "));
}

// Every reply of the controller, the erase's last "F00" and what an over-long
// reply carries behind it included, has its checksum characters in the
// chosen form. "F00" sums to A6, "REV 09.0.1" to 33.
TEST(Simulator, ReplyChecksumInEachForm) {
    using sim::Antwortsumme;
    struct Fall {
        Antwortsumme form;
        const char* f00;
        const char* version;
    };
    for (const Fall& f : {Fall{Antwortsumme::Null, "00", "00"}, Fall{Antwortsumme::Befehl, "A6", "33"},
                          Fall{Antwortsumme::Komplement, "5A", "CD"}, Fall{Antwortsumme::Rahmen, "B3", "40"}}) {
        SCOPED_TRACE(f.f00);
        Steuergeraet s;
        s.antwortsumme = f.form;
        std::int64_t t = 0;
        EXPECT_EQ(frage(s, rahmen("V"), t), std::string("REV 09.0.1") + f.version + "\r");
        EXPECT_EQ(frage(s, rahmen("i"), t), std::string("F00") + f.f00 + "\r");
        s.fehler.laenge_abweichung = 6;
        EXPECT_EQ(frage(s, rahmen("i"), t), std::string("F00") + f.f00 + "\rF00" + f.f00 + "\r");
        s.fehler.laenge_abweichung = 0;
        const std::string strom = frage(s, rahmen("EI"), t, 100000);
        EXPECT_EQ(strom.substr(strom.size() - 6), std::string("F00") + f.f00 + "\r");
    }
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
    EXPECT_EQ(strom.substr(strom.size() - 6), antwort("F00"));
    EXPECT_EQ(s.loeschungen, 1);
}

TEST(Simulator, BusAnswersLiveKeysAndEventStream) {
    Steuergeraet s;
    s.ereignis_intervall_ms = 1000;
    std::int64_t t = 0;
    EXPECT_EQ(frage(s, rahmen("x"), t), antwort(std::string(28, '0')));   // no answer yet
    // The identifier in front is the answer's form, whatever the device gave:
    // by default the device's own, the other one of its pair.
    struct Fall {
        const char* form;
        const char* kennung;
    };
    for (const Fall& f : {Fall{"", "0100"}, Fall{"own", "0100"}, Fall{"asked", "0101"}, Fall{"shared", "0000"}}) {
        SCOPED_TRACE(f.form);
        if (*f.form) ASSERT_TRUE(sim::antwortkennung_lesen(f.form, s.busantwort_kennung));
        s.busantworten["0101"] = {"010102418899AABB0042"};
        EXPECT_EQ(frage(s, rahmen("X0101024157000000000000"), t), antwort("F00"));
        EXPECT_EQ(frage(s, rahmen("x"), t), antwort(std::string(f.kennung) + "02418899AABB004200000000"));
        // without a further script the last answer stays
        frage(s, rahmen("X0101024157000000000000"), t);
        EXPECT_EQ(frage(s, rahmen("x"), t), antwort(std::string(f.kennung) + "02418899AABB004200000000"));
    }
    sim::Antwortkennung art = sim::Antwortkennung::Gefragt;
    EXPECT_FALSE(sim::antwortkennung_lesen("0101", art));
    EXPECT_EQ(art, sim::Antwortkennung::Gefragt);
    EXPECT_EQ(frage(s, rahmen("I"), t), antwort("F00"));
    EXPECT_EQ(frage(s, rahmen("Y042A0102"), t, 100), antwort("F00") + "K021 T2 -/+\r");
    EXPECT_EQ(s.abholen(t += 1000), "K000 T1 -/-\r");
    EXPECT_EQ(frage(s, rahmen("i"), t, 5000), antwort("F00"));
    EXPECT_EQ(s.tasten, std::vector<std::string>{"042A0102"});
}

// Each event line comes damaged: after an empty line and noise that ran past
// a line's length without its CR, with a stray line feed; the damage leaves
// the replies alone.
TEST(Simulator, NoisyEventLines) {
    Steuergeraet s;
    s.ereignis_intervall_ms = 1000;
    s.fehler.ereignisse_gestoert = true;
    std::int64_t t = 0;
    EXPECT_EQ(frage(s, rahmen("I"), t), antwort("F00"));
    const std::string rauschen = "\r" + std::string(1500, '~');
    EXPECT_EQ(s.abholen(t += 1000), rauschen + "K000\n T1 -/-\r");
    EXPECT_EQ(s.abholen(t += 1000), rauschen + "K001\n T2 -/-\r");
    EXPECT_EQ(frage(s, rahmen("i"), t, 5000), antwort("F00"));
}

TEST(Simulator, PacedOutputTakesLineTime) {
    Steuergeraet s;
    s.takt_setzen(115200);
    s.empfangen(rahmen("V"), 0);
    // 13 bytes at 11520 bytes per second take a little over one millisecond
    EXPECT_EQ(s.abholen(0), "");
    EXPECT_EQ(s.abholen(2), antwort("REV 09.0.1"));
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

// Faults that begin at a chosen command, counted as the controller counts
// (the refresh character not included).
TEST(Simulator, FaultsFromAChosenCommandOn) {
    struct Fall {
        const char* name;
        std::function<void(Steuergeraet&)> setzen;
        std::vector<std::string> antworten;   // to i, V, D, W, R in turn
    };
    const std::string v = antwort("REV 09.0.1");
    const std::vector<Fall> faelle = {
        {"silent after two", [](Steuergeraet& s) { s.fehler.stumm_nach = 2; }, {antwort("F00"), v, "", "", ""}},
        {"F07 from the third on, twice",
         [](Steuergeraet& s) {
             s.fehler.f07_mal = 2;
             s.fehler.f07_nach = 2;
         },
         {antwort("F00"), v, antwort("F07"), antwort("F07"), antwort("F06")}},
        {"page error on the first range",
         [](Steuergeraet& s) {
             s.fehler.fehlercode = "F63";
             s.fehler.fehlercode_bei = "D";
         },
         {antwort("F00"), v, antwort("F63"), antwort("F06"), antwort("F06")}},
        {"EEPROM error on the write", [](Steuergeraet& s) {
             s.fehler.fehlercode = "F04";
             s.fehler.fehlercode_bei = "WU";
         },
         {antwort("F00"), v, antwort("F00"), antwort("F04"), antwort("FFFF")}},
        {"line error on the fourth command, whatever it is",
         [](Steuergeraet& s) {
             s.fehler.fehlercode = "F03";
             s.fehler.fehlercode_nach = 3;
         },
         {antwort("F00"), v, antwort("F00"), antwort("F03"), antwort("FFFF")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Steuergeraet s;
        f.setzen(s);
        std::int64_t t = 0;
        std::vector<std::string> antworten;
        for (const char* b : {"i", "%", "V", "D000800000801", "W1234", "R"})
            if (std::string(b) != "%") antworten.push_back(frage(s, rahmen(b), t, 10));
            else frage(s, "%", t);
        EXPECT_EQ(antworten, f.antworten);
        EXPECT_EQ(s.befehle(), 5);
    }
}

TEST(Simulator, RestartTakesTimeAndHearsNothingMeanwhile) {
    Steuergeraet s;
    s.fehler.neustart_ms = 12000;
    std::int64_t t = 0;
    EXPECT_EQ(frage(s, "*", t, 11000), "");
    EXPECT_EQ(frage(s, rahmen("V"), t, 999), "");   // lost
    EXPECT_EQ(s.abholen(t += 1), antwort("F00"));
    EXPECT_EQ(frage(s, rahmen("V"), t), antwort("REV 09.0.1"));
    EXPECT_EQ(s.neustarts, 1);

    s.fehler.neustart_ms = 0;
    s.fehler.neustart_antwort = "F99";
    EXPECT_EQ(frage(s, "*", t), antwort("F99"));
}

// The image holds the memory and the parameter blocks; anything else is
// refused and changes nothing.
TEST(Simulator, MemoryImageRoundTrip) {
    Steuergeraet s;
    std::int64_t t = 0;
    frage(s, rahmen("D000800000801"), t);
    frage(s, rahmen("WA1B2"), t);
    frage(s, rahmen("A0102"), t);
    frage(s, rahmen("LD01"), t);
    const std::string bild = s.abbild();
    EXPECT_EQ(bild.size(), sim::kSpeichergroesse + std::string("A=0102\nLD=01\n").size());

    Steuergeraet neu;
    ASSERT_TRUE(neu.abbild_laden(bild));
    EXPECT_EQ(neu.speicher, s.speicher);
    EXPECT_EQ(neu.bloecke, s.bloecke);
    // the bare memory, as an older dump holds it
    Steuergeraet nur_speicher;
    ASSERT_TRUE(nur_speicher.abbild_laden(bild.substr(0, sim::kSpeichergroesse)));
    EXPECT_EQ(nur_speicher.projekt_id().substr(0, 4), "A1B2");
    EXPECT_TRUE(nur_speicher.bloecke.empty());

    for (const std::string& kaputt : {bild.substr(0, sim::kSpeichergroesse - 1), bild + "A=01", bild + "A=0G\n",
                                      bild + "=01\n", bild + "ABC=01\n", bild + "a=01\n", bild + "A=012\n"}) {
        Steuergeraet x;
        x.bloecke["M"] = "00";
        EXPECT_FALSE(x.abbild_laden(kaputt)) << kaputt.substr(sim::kSpeichergroesse - 1);
        EXPECT_EQ(x.speicher[0x800], 0xFF);
        EXPECT_EQ(x.bloecke.size(), 1u);
    }
}

// The program refuses an image that --dump did not write, and malformed codes.
TEST(Simulator, ProgramRefusesBadLoadAndCodes) {
    QTemporaryDir dir;
    QFile f(dir.filePath("kaputt.bin"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kein Abbild");
    f.close();
    const QStringList faelle[] = {
        {"--load", dir.filePath("kaputt.bin")},
        {"--load", dir.filePath("fehlt.bin")},
        {"--error", "63"},
        {"--restart-reply", "F9"},
    };
    for (const QStringList& args : faelle) {
        QProcess p;
        p.start(QStringLiteral(RIR_CONTROLLER_SIM), QStringList{"--tcp", "0"} + args);
        ASSERT_TRUE(p.waitForFinished(10000)) << args.join(' ').toStdString();
        EXPECT_EQ(p.exitCode(), 2) << args.join(' ').toStdString();
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());   // it never listened
    }
}
