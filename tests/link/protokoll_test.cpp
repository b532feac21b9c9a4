#include <algorithm>
#include <cctype>
#include <functional>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <QCursor>
#include <QGuiApplication>

#include "link/can.h"
#include "link/fehlertabellen.h"
#include "link/protokoll.h"
#include "platform/meldung.h"
#include "sim_link.h"
#include "skript_seriell.h"

using namespace rir;
using rir::sim::SimSeriell;
using rir::sim::SimTcp;
using rir::sim::Steuergeraet;

namespace {

std::string rahmen(const std::string& t) { return t + Pruefsumme(t) + "\r"; }

std::string klein(std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// One controller, reached over the serial or the TCP layer.
struct Aufbau {
    explicit Aufbau(int tcp) {
        v.ComArt = tcp ? 1 : 0;
        Schnittstelle_setzen(v);
        v.HostNameIP = "127.0.0.1";
        v.HostPort = 4001;
        v.Ereignisausgabe_evtl_ein = false;   // switched off earlier in this run
    }
    Steuergeraet sim;
    TestUhr uhr;
    SkriptMelder melder;
    SimSeriell sio{sim, uhr};
    SimTcp csc{sim, uhr};
    Verbindung v;
    Leitung l{v, sio, csc, melder, uhr};
    std::string gesendet() const { return v.TCP_Verbindung ? csc.gesendet : sio.gesendet; }
};

// A serial link whose replies are scripted byte for byte, opened, its event
// output switched off earlier in this run.
struct Skriptleitung {
    Skriptleitung() {
        v.Ereignisausgabe_evtl_ein = false;
        Verbindung_oeffnen(l);
    }
    test::SkriptSeriell sio;
    sim::Steuergeraet sim;
    TestUhr uhr;
    SkriptMelder m;
    sim::SimTcp csc{sim, uhr};
    Verbindung v;
    Leitung l{v, sio, csc, m, uhr};
    auto teile() { return std::tie(sio, uhr, m, v, l); }
};

class Beide : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Leitungsart, Beide, ::testing::Values(0, 1),
                         [](const auto& i) { return i.param ? std::string("TCP") : std::string("Seriell"); });

} // namespace

TEST(Pruefsumme, ExamplesAndFrames) {
    struct { const char* text; const char* summe; } faelle[] = {
        {"i", "69"}, {"V", "56"}, {"D000800000807", "9B"}, {"", "00"}, {"EI", "8E"},
        {"U30051416250312", "16"}, {"Y042A0102", "F3"},
        // bytes above 127 count as unsigned
        {"\xFF\xFF\xFF", "FD"},
    };
    for (const auto& f : faelle) EXPECT_EQ(Pruefsumme(f.text), f.summe) << f.text;
    EXPECT_EQ(Befehlsrahmen("i"), "i69\r");
    EXPECT_EQ(Befehlsrahmen("D000800000807"), "D0008000008079B\r");
    EXPECT_EQ(Pruefsumme(std::string(200, '\xFF')), "38");
}

TEST(Lesebefehl, SixDigitsEach) {
    Verbindung v;
    Lesebefehl_D(v, 2048, 2055);
    EXPECT_EQ(v.Sendebefehl, "D000800000807");
    Lesebefehl_D(v, 0x362000, 0xFFFFFF);
    EXPECT_EQ(v.Sendebefehl, "D362000FFFFFF");
}

TEST(Schnittstelle, KindAndTimeoutByConnectionType) {
    struct { int art; int tcp; int timeout; } faelle[] = {{0, 0, 2}, {1, 1, 10}, {2, 1, 15}};
    for (const auto& f : faelle) {
        Verbindung v;
        v.ComArt = static_cast<std::int16_t>(f.art);
        Schnittstelle_setzen(v);
        EXPECT_EQ(v.TCP_Verbindung, f.tcp);
        EXPECT_EQ(v.Timeout_Sek, f.timeout);
    }
    Verbindung v;
    v.ComArt = 2;
    Schnittstelle_setzen(v);
    v.ComArt = 7;
    Schnittstelle_setzen(v);
    EXPECT_EQ(v.TCP_Verbindung, 1);
    EXPECT_EQ(v.Timeout_Sek, 15);
}

TEST_P(Beide, EveryCommandGetsItsReplyLength) {
    Aufbau a(GetParam());
    Verbindung_oeffnen(a.l);
    ASSERT_EQ(a.v.Com_Fehler, 0);
    struct { std::string text; int n; std::string erwartet; } faelle[] = {
        {"V", 13, "REV 09.0.1\r"},
        {"s", 27, "1000000B9A140A0564150023\r"},
        {"x", 31, std::string(28, '0') + "\r"},
        {"I", 6, "F00\r"},
        {"i", 6, "F00\r"},
        {"U30051416250312", 6, "F00\r"},
        {"A0102", 6, "F00\r"},
        {"LD01", 6, "F00\r"},
        {"LS0000", 6, "F00\r"},
        {"X0205025341000000000000", 6, "F00\r"},
        {"Y042A0102", 6, "F00\r"},
        {"&", 6, "F00\r"},
        {"D000800000807", 6, "F00\r"},
        {"WA1B2C3D4E5F60718", 6, "F00\r"},
        {"R", 19, "A1B2C3D4E5F60718\r"},
        {"D000800000817", 6, "F00\r"},
        {"R", 51, "A1B2C3D4E5F60718" + std::string(32, 'F') + "\r"},
        {"Q", 6, "F05\r"},
    };
    for (const auto& f : faelle) {
        Befehl_senden(a.l, f.text, kTimeout_Lang, f.n);
        EXPECT_EQ(a.v.Antwort, f.erwartet) << f.text;
        EXPECT_EQ(a.v.Kommfehler, 0) << f.text;
    }
    EXPECT_EQ(a.sim.projekt_id(), "A1B2C3D4E5F60718");
    EXPECT_EQ(a.melder.pieps, 0);
    Verbindung_schliessen(a.l);
}

TEST(SendeBefehl, PayloadTakenExtraBytesLeft) {
    Skriptleitung a;
    auto [sio, uhr, m, v, l] = a.teile();
    sio.antworten = {rahmen("F00"), rahmen("REV 09.0.1") + "junk"};
    Befehl_senden(l, "i", 2);
    EXPECT_EQ(v.Antwort, "F00\r");
    EXPECT_EQ(v.Kommfehler, 0);
    Befehl_senden(l, "V", 2, 13);
    EXPECT_EQ(v.Antwort, "REV 09.0.1\r");
    EXPECT_EQ(sio.SioRxQue(0), 4);
    // the caller's variable keeps the frame
    EXPECT_EQ(v.Sendebefehl, "V56\r");
    // the bare restart character
    v.Sendebefehl = "*";
    sio.antworten = {rahmen("F00")};
    sio.gesendet.clear();
    Sende_Befehl(l, v.Sendebefehl, 15, 0, 6);
    EXPECT_EQ(sio.gesendet, "*");
    EXPECT_EQ(v.Antwort, "F00\r");
}

// How the controller forms its replies' two checksum characters is not
// known: a reply whatever they hold is taken, the first reply of a link
// telling what the link's replies carry. Only where every reply so far
// carried the command checksum of its payload does one without it count as
// damaged on the line (one character of the weather reply reads 24 °C as
// 126.4 °C): a read or a state set again is asked for again, and the true
// reply taken; the same damaged payload twice is the controller's own form
// (the line may reach another now); three different ones count as no reply.
// A command that acts each time (a telegram, a key press, a write, the
// restart) is not sent again: its damaged reply fails it ("F95"), whatever
// the payload says, once the version shows the link still carrying the
// command checksum; a version in another form, the same twice, shows a
// controller that forms it otherwise, whose reply is then taken.
TEST(SendeBefehl, AReplyIsTakenWhateverItsChecksumUnlessTheLinkShowsItDamaged) {
    auto garble = [](std::string r, std::size_t stelle) {
        r[stelle] = static_cast<char>(r[stelle] ^ 0x04);
        return r;
    };
    auto null = [](const std::string& t) { return t + "00\r"; };
    const std::string wetter = "1000000B9A140A0564150023";
    const std::string version = "REV 09.0.1";
    using A = Antwortsummen;
    struct Fall {
        const char* name;
        A vorher;
        std::vector<std::string> eingang;   // one reply per send
        const char* befehl;
        int n;
        std::string antwort;
        int kommfehler;
        int sendungen;
        A nachher;
        int versionen = 0;   // "V" sent after the command to weigh its reply
    };
    const Fall faelle[] = {
        {"first reply \"00\": taken, the link's replies carry something else", A::Unbekannt, {null("F00")}, "i", 6,
         "F00\r", 0, 1, A::Andere},
        {"first reply with the command checksum", A::Unbekannt, {rahmen("F00")}, "i", 6, "F00\r", 0, 1,
         A::Befehlssumme},
        {"first reply damaged: nothing tells it", A::Unbekannt, {garble(rahmen(wetter), 7)}, "s", kAntwort_Wetter,
         garble(wetter, 7) + "\r", 0, 1, A::Andere},
        {"another form seen before: taken", A::Andere, {rahmen(version), null(version)}, "V", 13,
         version + "\r", 0, 1, A::Andere},
        {"weather damaged, asked again", A::Befehlssumme, {garble(rahmen(wetter), 7), rahmen(wetter)}, "s",
         kAntwort_Wetter, wetter + "\r", 0, 2, A::Befehlssumme},
        {"checksum characters damaged, asked again", A::Befehlssumme, {garble(rahmen("F00"), 4), rahmen("F00")}, "i",
         6, "F00\r", 0, 2, A::Befehlssumme},
        {"code in place of data damaged, asked again", A::Befehlssumme, {garble(rahmen("F61"), 2), rahmen("F61")},
         "V", 13, "F61\r", 1, 2, A::Befehlssumme},
        {"the same without the checksum twice: the controller's own form", A::Befehlssumme,
         {null(version), null(version)}, "V", 13, version + "\r", 0, 2, A::Andere},
        {"damaged three times over: no reply", A::Befehlssumme,
         {garble(rahmen("0102030405060708"), 0), garble(rahmen("0102030405060708"), 3),
          garble(rahmen("0102030405060708"), 9)},
         "R", 19, "F98\r", 1, 3, A::Befehlssumme},
        {"a refused write read as done (\"F04\" as \"F00\"): failed, not sent again", A::Befehlssumme,
         {garble(rahmen("F04"), 2), rahmen(version)}, "W0123456789ABCDEF", 6, "F95\r", 1, 1, A::Befehlssumme, 1},
        {"a telegram is not sent twice: its damaged reply fails it", A::Befehlssumme,
         {garble(rahmen("F00"), 2), rahmen(version)}, "X0205025341000000000000", 6, "F95\r", 1, 1, A::Befehlssumme,
         1},
        {"the version asked after it damaged as well, then true: the reply stays damaged", A::Befehlssumme,
         {garble(rahmen("F00"), 1), garble(rahmen(version), 3), rahmen(version)}, "Y042A0102", 6, "F95\r", 1, 1,
         A::Befehlssumme, 2},
        {"no version after it: the reply stays damaged", A::Befehlssumme, {garble(rahmen("F00"), 2)}, "&", 6,
         "F95\r", 1, 1, A::Befehlssumme, 1},
        {"a key press answered by a controller of another form: taken", A::Befehlssumme,
         {null("F00"), null(version), null(version)}, "Y042A0102", 6, "F00\r", 0, 1, A::Andere, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Skriptleitung a;
        auto [sio, uhr, m, v, l] = a.teile();
        v.Antwortsummen_bisher = f.vorher;
        sio.antworten.assign(f.eingang.begin(), f.eingang.end());
        sio.gesendet.clear();
        const auto t0 = uhr.monoton_ms();
        Befehl_senden(l, f.befehl, 2, f.n);
        EXPECT_EQ(v.Antwort, f.antwort);
        EXPECT_EQ(v.Kommfehler, f.kommfehler);
        EXPECT_EQ(sio.gesendet, [&] {
            std::string t;
            for (int i = 0; i < f.sendungen; ++i) t += Befehlsrahmen(f.befehl);
            for (int i = 0; i < f.versionen; ++i) t += Befehlsrahmen("V");
            return t;
        }());
        EXPECT_EQ(v.Nachgefragt, f.sendungen - 1 + std::max(f.versionen - 1, 0));
        EXPECT_EQ(v.Antwortsummen_bisher, f.nachher);
        // One beep for a command that failed, none for the version asked for it.
        EXPECT_EQ(m.pieps, f.antwort == "F98\r" || f.antwort == "F95\r" ? 1 : 0);
        EXPECT_EQ(Antwort_verfaelscht(v), f.antwort == "F95\r");
        EXPECT_TRUE(m.gezeigt.empty());
        // A damaged reply costs no wait when the version answers.
        if (f.eingang.size() > static_cast<std::size_t>(f.sendungen)) EXPECT_LT(uhr.monoton_ms() - t0, 1000);
    }
}

// Which commands are asked again after a damaged reply: reads, and states
// set again to the same; never a command that acts each time it is carried
// out (a telegram that toggles an output, a key press, the restart), nor one
// whose effect is not known: those fail instead, after the version showed
// that the link still carries the command checksum.
TEST(SendeBefehl, OnlyReadsAndStatesAreAskedAgain) {
    struct Fall {
        const char* befehl;
        int pruefsumme;
        int n;
        bool nochmals;
    };
    const Fall faelle[] = {
        {"V", 1, 13, true}, {"R", 1, 19, true}, {"s", 1, kAntwort_Wetter, true}, {"x", 1, kAntwort_Busantwort, true},
        {"D000800000807", 1, 6, true}, {"i", 1, 6, true}, {"I", 1, 6, true}, {"U30051416250312", 1, 6, true},
        {"A00", 1, 6, true}, {"M1E0B0B2EE006", 1, 6, true}, {"LD01", 1, 6, true}, {"LS07", 1, 6, true},
        {"X0205025341000000000000", 1, 6, false}, {"Y042A0102", 1, 6, false}, {"*", 0, 6, false},
        {"&", 1, 6, false}, {"W0123456789ABCDEF", 1, 6, false}, {"EI", 1, 6, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befehl);
        Skriptleitung a;
        auto [sio, uhr, m, v, l] = a.teile();
        v.Antwortsummen_bisher = Antwortsummen::Befehlssumme;
        // Data whose checksum is not "00": the two forms must differ.
        const std::string daten = f.n == 6 ? "F00" : std::string(static_cast<std::size_t>(f.n - 3), '1');
        const std::string version = "REV 09.0.1";
        sio.antworten = {daten + "00\r", f.nochmals ? rahmen(daten) : rahmen(version)};
        sio.gesendet.clear();
        v.Sendebefehl = f.befehl;
        Sende_Befehl(l, v.Sendebefehl, 2, f.pruefsumme, f.n);
        const std::string einmal = f.pruefsumme ? Befehlsrahmen(f.befehl) : std::string(f.befehl);
        EXPECT_EQ(sio.gesendet, einmal + (f.nochmals ? einmal : Befehlsrahmen("V")));
        EXPECT_EQ(v.Antwort, f.nochmals ? daten + "\r" : std::string("F95\r"));
        EXPECT_EQ(v.Kommfehler, f.nochmals ? 0 : 1);
    }
}

TEST(Antwortrahmen, ChecksumOfThePayload) {
    EXPECT_TRUE(Antwortrahmen_stimmt(rahmen("F00")));
    EXPECT_TRUE(Antwortrahmen_stimmt(rahmen("")));
    EXPECT_TRUE(Antwortrahmen_stimmt(rahmen("\xFF\xFF")));
    EXPECT_EQ(rahmen("F00"), "F00A6\r");
    EXPECT_FALSE(Antwortrahmen_stimmt("F00" + klein(Pruefsumme("F00")) + "\r"));   // "a6"
    EXPECT_FALSE(Antwortrahmen_stimmt("F04A6\r"));
    EXPECT_FALSE(Antwortrahmen_stimmt(rahmen("F00").substr(0, 5)));   // no CR
    EXPECT_FALSE(Antwortrahmen_stimmt("6\r"));
}

// Every line the controller ends with CR that is not the reply (an event
// line while the output is on, the rest of one whose beginning was discarded
// before the send) is passed over: the reply behind it is taken, and nothing
// after the reply.
TEST(SendeBefehl, OnlyTheReplyIsTakenLinesInFrontOfItArePassedOver) {
    const std::string f00 = rahmen("F00"), version = rahmen("REV 09.0.1");
    struct Fall {
        const char* name;
        std::string eingang;
        const char* befehl;
        int n;
        const char* antwort;
        int kommfehler;
        int rest;   // bytes left waiting
    };
    const Fall faelle[] = {
        {"event line before a code", "K000 T1 -/-\r" + f00, "i", 6, "F00\r", 0, 0},
        {"event lines before a version", "K000 T1 -/-\rK001 T2 -/-\r" + version, "V", 13, "REV 09.0.1\r", 0, 0},
        {"rest of a cut line, as long as a code", "1 -/-\r" + f00, "i", 6, "F00\r", 0, 0},
        {"rest of a cut line before a version", "T1 -/-\r" + version, "V", 13, "REV 09.0.1\r", 0, 0},
        {"line longer than the reply before a code in its place", "K000 gefunden\r" + rahmen("F61"), "V", 13, "F61\r",
         1, 0},
        {"line longer than any reply", std::string(300, '.') + "\r" + f00, "i", 6, "F00\r", 0, 0},
        {"what follows the reply stays", "K000 T1 -/-\r" + f00 + "K001 T2 -/-\r", "i", 6, "F00\r", 0, 12},
        {"a code follows a code at once", f00 + f00, "i", 6, "F00\r", 0, 6},
        {"event lines only", "K000 T1 -/-\rK001 T2 -/-\r", "i", 6, "F98\r", 1, 0},
        {"data where a code is due", version, "i", 6, "F98\r", 1, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Skriptleitung a;
        auto [sio, uhr, m, v, l] = a.teile();
        sio.antworten = {f.eingang};
        Befehl_senden(l, f.befehl, 2, f.n);
        EXPECT_EQ(v.Antwort, f.antwort);
        EXPECT_EQ(v.Kommfehler, f.kommfehler);
        EXPECT_EQ(sio.SioRxQue(0), f.rest);
    }
}

TEST_P(Beide, TimeoutGivesF98AfterTheFullTime) {
    Aufbau a(GetParam());
    a.sim.fehler.stumm = true;
    Verbindung_oeffnen(a.l);
    const auto t0 = a.uhr.monoton_ms();
    Befehl_senden(a.l, "V", a.v.Timeout_Sek, 13);
    const auto dauer = a.uhr.monoton_ms() - t0;
    EXPECT_EQ(a.v.Antwort, "F98\r");
    EXPECT_EQ(a.v.Kommfehler, 1);
    EXPECT_EQ(a.melder.pieps, 1);
    EXPECT_TRUE(a.melder.gezeigt.empty());
    EXPECT_GE(dauer, a.v.Timeout_Sek * 1000);
    EXPECT_LT(dauer, a.v.Timeout_Sek * 1000 + 100);
}

// Both links wait for the reply itself, not in polling steps: the command
// ends when its reply is complete.
TEST_P(Beide, ReplyIsTakenWhenItIsComplete) {
    Aufbau a(GetParam());
    Verbindung_oeffnen(a.l);
    for (int spaeter : {0, 1, 3, 7}) {
        SCOPED_TRACE(spaeter);
        a.sim.fehler.antwort_verzoegerung_ms = spaeter;
        const auto t0 = a.uhr.monoton_ms();
        Befehl_senden(a.l, "i", 2);
        EXPECT_EQ(a.v.Antwort, "F00\r");
        EXPECT_EQ(a.uhr.monoton_ms() - t0, spaeter);
    }
}

TEST_P(Beide, LateReplyTakenUntilTheDeadlineAndNeverAfterwards) {
    Aufbau a(GetParam());
    Verbindung_oeffnen(a.l);
    // complete shortly before the time-out ends: taken
    a.sim.fehler.antwort_verzoegerung_ms = 1990;
    Befehl_senden(a.l, "i", 2);
    EXPECT_EQ(a.v.Antwort, "F00\r");
    EXPECT_EQ(a.v.Kommfehler, 0);
    // too late: F98, and the late "F00" must not answer the next command
    a.sim.fehler.antwort_verzoegerung_ms = 2500;
    Befehl_senden(a.l, "i", 2);
    EXPECT_EQ(a.v.Antwort, "F98\r");
    a.uhr.vorstellen(1000);
    a.sim.fehler.antwort_verzoegerung_ms = 0;
    Befehl_senden(a.l, "V", 2, 13);
    EXPECT_EQ(a.v.Antwort, "REV 09.0.1\r");
}

TEST_P(Beide, OverlongReplyDoesNotAnswerTheNextCommand) {
    Aufbau a(GetParam());
    Verbindung_oeffnen(a.l);
    // the reply to "Z" is followed by a complete "F00" frame
    a.sim.fehler.laenge_abweichung = 6;
    Befehl_senden(a.l, "Z", 2);
    EXPECT_EQ(a.v.Antwort, "F01\r");
    a.sim.fehler.laenge_abweichung = 0;
    a.sim.fehler.stumm = true;
    Befehl_senden(a.l, "i", 2);
    EXPECT_EQ(a.v.Antwort, "F98\r");
    EXPECT_EQ(a.v.Kommfehler, 1);
}

TEST_P(Beide, ShortReplyIsATimeout) {
    Aufbau a(GetParam());
    Verbindung_oeffnen(a.l);
    a.sim.fehler.laenge_abweichung = -1;
    Befehl_senden(a.l, "i", 2);
    EXPECT_EQ(a.v.Antwort, "F98\r");
    EXPECT_EQ(a.v.Kommfehler, 1);
}

TEST_P(Beide, ChecksumComplaintRepeatsTheFrameUpToTenTimes) {
    struct { int f07; int sendungen; const char* antwort; int zaehler; } faelle[] = {
        {1, 2, "F00\r", 1},
        {9, 10, "F00\r", 9},
        {10, 10, "F07\r", 10},
        {12, 10, "F07\r", 10},
    };
    for (const auto& f : faelle) {
        Aufbau a(GetParam());
        Verbindung_oeffnen(a.l);
        a.v.F07_Zaehler = 3;
        a.sim.fehler.f07_mal = f.f07;
        Befehl_senden(a.l, "i", 2);
        std::string erwartet;
        for (int i = 0; i < f.sendungen; ++i) erwartet += (i ? "%" : "") + rahmen("i");
        EXPECT_EQ(a.gesendet(), erwartet) << f.f07;
        EXPECT_EQ(a.v.Antwort, f.antwort);
        EXPECT_EQ(a.v.Kommfehler, 0);
        EXPECT_EQ(a.v.F07_Zaehler, 3 + f.zaehler);
        EXPECT_EQ(a.melder.pieps, 0);
    }
}

// A command that awaits data and is refused with a status code does not wait
// for the longer reply: the code is its outcome, at once and without a beep,
// and nothing of it is left for the next command. "F07" is repeated as always.
TEST_P(Beide, StatusCodeInPlaceOfDataEndsTheWaitAtOnce) {
    struct Fall {
        const char* befehl;
        int n;
        const char* code;
        int f07;                 // checksum complaints before it
        const char* antwort;
        int sendungen;
    } faelle[] = {
        {"V", kAntwort_Version, "F61", 0, "F61\r", 1},
        {"R", 19, "F63", 0, "F63\r", 1},
        {"R", 51, "F03", 0, "F03\r", 1},
        {"s", kAntwort_Wetter, "F04", 0, "F04\r", 1},
        {"V", kAntwort_Version, "", 10, "F07\r", 10},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.befehl) + " " + f.code);
        Aufbau a(GetParam());
        Verbindung_oeffnen(a.l);
        a.sim.fehler.fehlercode = f.code;
        a.sim.fehler.fehlercode_bei = f.befehl;
        a.sim.fehler.f07_mal = f.f07;
        const auto t0 = a.uhr.monoton_ms();
        Befehl_senden(a.l, f.befehl, a.v.Timeout_Sek, f.n);
        EXPECT_EQ(a.v.Antwort, f.antwort);
        EXPECT_EQ(a.v.Kommfehler, 1);
        EXPECT_EQ(a.v.F07_Zaehler, f.f07);
        EXPECT_EQ(a.melder.pieps, 0);
        EXPECT_LT(a.uhr.monoton_ms() - t0, 1000 * f.sendungen);
        EXPECT_EQ(a.sim.protokoll.size(), static_cast<std::size_t>(2 * f.sendungen - 1));   // with the "%" between
        a.sim.fehler = {};
        Befehl_senden(a.l, "V", a.v.Timeout_Sek, kAntwort_Version);
        EXPECT_EQ(a.v.Antwort, "REV 09.0.1\r");
        EXPECT_EQ(a.v.Kommfehler, 0);
    }
}

TEST(SendeBefehl, RefusedTcpSendEndsAtOnceWithoutBeep) {
    Aufbau a(1);
    a.sim.fehler.trennen_nach = 1;
    Verbindung_oeffnen(a.l);
    Befehl_senden(a.l, "i", 10);
    EXPECT_EQ(a.v.Antwort, "F00\r");
    Befehl_senden(a.l, "i", 10);   // dropped on arrival
    const auto t0 = a.uhr.monoton_ms();
    Befehl_senden(a.l, "V", 10, 13);
    EXPECT_EQ(a.v.Antwort, "F98\r");
    EXPECT_EQ(a.v.Kommfehler, 1);
    EXPECT_LT(a.v.DLL_Status, 0);
    EXPECT_EQ(a.uhr.monoton_ms() - t0, 0);
    EXPECT_EQ(a.melder.pieps, 1);   // only the unanswered second command beeped
}

// As a refused TCP send: the caller's one message says what happened.
TEST(SendeBefehl, FailedSerialPutEndsAtOnceInF98WithoutABoxOfItsOwn) {
    Aufbau a(0);
    // the port was never opened, so no reply can come
    Befehl_senden(a.l, "i", 2);
    EXPECT_TRUE(a.melder.gezeigt.empty()) << a.melder.letzter_text();
    EXPECT_EQ(a.v.Antwort, "F98\r");
    EXPECT_EQ(a.v.Kommfehler, 1);
    EXPECT_EQ(a.v.DLL_Status, SIO_NICHT_OFFEN);
    EXPECT_EQ(a.melder.pieps, 0);
    EXPECT_EQ(a.uhr.monoton_ms(), 0);
}

// A link that closes or goes away while a reply is awaited fails the command
// at once with the link's error; a controller that is silent on an open link
// still gets the whole time-out.
TEST(SendeBefehl, LinkThatGoesAwayFailsAtOnceSilenceWaitsTheTimeOut) {
    struct Fall {
        const char* name;
        int tcp;
        std::function<void(Aufbau&)> stoerung;   // set before the second command
        bool wartet;                             // the time-out runs out
        std::int32_t status;                     // DLL_Status afterwards (when not waiting)
        int pieps;                               // 0 when the send itself failed
    };
    const std::vector<Fall> faelle = {
        {"server closes on the command", 1, [](Aufbau& a) { a.sim.fehler.trennen_nach = a.sim.befehle(); }, false,
         CSC_GESCHLOSSEN, 1},
        {"device unplugged on the command", 0,
         [](Aufbau& a) {
             a.sio.trennen_entfernt = true;
             a.sim.fehler.trennen_nach = a.sim.befehle();
         },
         false, SIO_GERAET_WEG, 1},
        {"device unplugged before the command", 0, [](Aufbau& a) { a.sio.entfernt = true; }, false, SIO_GERAET_WEG, 0},
        {"silent controller on TCP", 1, [](Aufbau& a) { a.sim.fehler.stumm = true; }, true, 0, 1},
        {"silent controller on a serial line", 0, [](Aufbau& a) { a.sim.fehler.stumm = true; }, true, 0, 1},
        {"serial line cut", 0, [](Aufbau& a) { a.sim.fehler.trennen_nach = a.sim.befehle(); }, true, 0, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Aufbau a(f.tcp);
        Verbindung_oeffnen(a.l);
        ASSERT_EQ(a.v.Com_Fehler, 0);
        Befehl_senden(a.l, "i", kTimeout_Lang);
        ASSERT_EQ(a.v.Antwort, "F00\r");
        f.stoerung(a);
        const std::int64_t t0 = a.uhr.monoton_ms();
        Befehl_senden(a.l, "V", kTimeout_Lang, kAntwort_Version);
        const std::int64_t dauer = a.uhr.monoton_ms() - t0;
        EXPECT_EQ(a.v.Antwort, "F98\r");
        EXPECT_EQ(a.v.Kommfehler, 1);
        EXPECT_EQ(a.melder.pieps, f.pieps);
        if (f.wartet) {
            EXPECT_GE(dauer, kTimeout_Lang * 1000);
        } else {
            EXPECT_LT(dauer, kTimeout_Lang * 1000);
            EXPECT_EQ(a.v.DLL_Status, f.status);
        }
        // The caller says what happened; the command itself shows nothing.
        EXPECT_TRUE(a.melder.gezeigt.empty()) << a.melder.letzter_text();
        Verbindung_schliessen(a.l);
    }
}

TEST(Oeffnen, SerialPortIndexAndBusyPort) {
    Aufbau a(0);
    a.sio.weitere_ports = {2};
    a.v.Comport = 3;
    Verbindung_oeffnen(a.l);
    EXPECT_EQ(a.v.Com_Fehler, 0);
    EXPECT_TRUE(a.sio.offen(2));
    EXPECT_EQ(a.sio.sio_baud, 9);
    Verbindung_schliessen(a.l);
    EXPECT_FALSE(a.sio.offen(2));

    a.sio.belegt = {2};
    Verbindung_oeffnen(a.l);
    EXPECT_EQ(a.v.Com_Fehler, 1);
    ASSERT_EQ(a.melder.gezeigt.size(), 1u);
    EXPECT_EQ(a.melder.gezeigt[0].text,
              "SIO-Fehler " + std::to_string(SIO_BELEGT) +
                  " --- F97: COM-Port kann nicht geöffnet werden. Eventuell ist es bereits durch ein anderes "
                  "Programm belegt.");
    EXPECT_EQ(a.melder.gezeigt[0].titel, "");
    EXPECT_EQ(a.melder.gezeigt[0].symbol, Symbol::Keins);
    Verbindung_schliessen(a.l);
    Verbindung_schliessen(a.l);
    EXPECT_EQ(a.melder.gezeigt.size(), 1u);
}

TEST(Oeffnen, FailedTcpConnectShowsAndClosesNothing) {
    Aufbau a(1);
    a.v.HostPort = 4002;
    Verbindung_oeffnen(a.l);
    EXPECT_EQ(a.v.Com_Fehler, 1);
    EXPECT_LT(a.v.TCP_Socket, 0);
    EXPECT_EQ(a.melder.letzter_text(), "TCP-Fehler " + std::to_string(CSC_VERBINDUNG) + ": Fehler beim Öffnen");
    const int freigaben = a.csc.freigaben;
    EXPECT_GE(freigaben, 1);
    Verbindung_schliessen(a.l);
    EXPECT_EQ(a.csc.schliessungen, 0);
    EXPECT_EQ(a.csc.freigaben, freigaben + 1);
    EXPECT_EQ(a.melder.gezeigt.size(), 1u);
}

TEST(IpAdresse, ChecksInOrder) {
    struct { std::string host, port, ergebnis, meldung, host_danach; } faelle[] = {
        {"192.168.001.010", "4001", "192.168.1.10", "", "192.168.1.10"},
        {"192.168.1.1", "", "errPORT", "Eingabefeld ist leer", "192.168.1.1"},
        {"", "", "errPORT", "Eingabefeld ist leer", ""},
        {"192.168.1.1", "40o1", "errPORT", "Nur Zahlen erlaubt", "192.168.1.1"},
        {"192.168.1.1", "65536", "errPORT", "TCP Port muss im Bereich von 0...65535 sein", "192.168.1.1"},
        {"192.168.1.1", "0", "192.168.1.1", "", "192.168.1.1"},
        {"192.168.1.1", "65535", "192.168.1.1", "", "192.168.1.1"},
        {"192.168.1.1", "99999999999", "errDIV", "Undefinierbarer Fehler", "192.168.1.1"},
        {"", "4001", "errIP", "Eingabefeld ist leer", ""},
        {"192.168.1", "4001", "errIP", "Zuwenig Punkte", "192.168.1"},
        {"1.2.3.4.5", "4001", "errIP", "Zuviele Punkte", "1.2.3.4.5"},
        {"192.168.1.256", "4001", "errIP", "Zahl zu gross", "192.168.1.256"},
        {"192.168..1", "4001", "errDIV", "Undefinierbarer Fehler", "192.168..1"},
        {"1.2.3.", "4001", "errDIV", "Undefinierbarer Fehler", "1.2.3."},
        {"1.2.3.40000", "4001", "errDIV", "Undefinierbarer Fehler", "1.2.3.40000"},
        {"1.2.3.32767", "4001", "errIP", "Zahl zu gross", "1.2.3.32767"},
        // every part is a number before the first is range-checked
        {"300.2.3.40000", "4001", "errDIV", "Undefinierbarer Fehler", "300.2.3.40000"},
        {"300..3.4", "4001", "errDIV", "Undefinierbarer Fehler", "300..3.4"},
        {"300.2.3.4", "4001", "errIP", "Zahl zu gross", "300.2.3.4"},
    };
    for (auto f : faelle) {
        Aufbau a(1);
        const int vorher = a.csc.freigaben;
        EXPECT_EQ(IP_Adresse_pruefen(a.l, f.host, f.port), f.ergebnis) << f.host << " " << f.port;
        EXPECT_EQ(a.melder.letzter_text(), f.meldung) << f.host << " " << f.port;
        EXPECT_EQ(f.host, f.host_danach);
        EXPECT_EQ(a.csc.freigaben, vorher + 1);
    }
}

TEST(IpAdresse, HostNameIsResolvedAfterTheNote) {
    Aufbau a(1);
    a.csc.namen["server.local"] = 0x0A000105;
    std::string host = "server.local";
    EXPECT_EQ(IP_Adresse_pruefen(a.l, host, "4001"), "10.0.1.5");
    EXPECT_EQ(host, "10.0.1.5");
    ASSERT_EQ(a.melder.gezeigt.size(), 1u);
    EXPECT_EQ(a.melder.gezeigt[0].text.rfind("IP Adresse enthält Buchstaben", 0), 0u);
    host = "nirgends.local";
    EXPECT_EQ(IP_Adresse_pruefen(a.l, host, "4001"), "errIP");
    EXPECT_EQ(a.melder.letzter_text(), "Hostname kann nicht aufgelöst werden");
    EXPECT_EQ(host, "nirgends.local");
}

TEST(Can, FrameAndOutcomes) {
    EXPECT_EQ(Befehl_CAN_Telegramm("0205", "02", "5341000000000000"), "X0205025341000000000000");
    {
        Aufbau a(0);
        CAN_Telegramm_senden(a.l, "0205", "02", "5341000000000000");
        EXPECT_EQ(a.sio.gesendet, rahmen("X0205025341000000000000"));
        EXPECT_EQ(a.v.Kommfehler, 0);
        EXPECT_EQ(a.melder.pieps, 0);
        EXPECT_TRUE(a.melder.gezeigt.empty());
        EXPECT_FALSE(a.sio.offen(0));
        EXPECT_EQ(a.sim.can_telegramme.back(), "0205025341000000000000");
    }
    struct { const char* laenge; const char* id; const char* text; } abgelehnt[] = {
        {"09", "0205", "F81: Die CAN-Telegrammlänge ist ungültig"},
        {"02", "0800", "F80: Die CAN-Adresse ist nicht im gültigen Bereich"},
        {"0G", "0205", "F05: Argumente haben falsches Format"},
    };
    for (const auto& f : abgelehnt) {
        Aufbau a(0);
        CAN_Telegramm_senden(a.l, f.id, f.laenge, "5341000000000000");
        EXPECT_EQ(a.v.Kommfehler, 1);
        EXPECT_EQ(a.melder.pieps, 1);
        ASSERT_EQ(a.melder.gezeigt.size(), 1u);
        EXPECT_EQ(a.melder.gezeigt[0].text, f.text);
        EXPECT_EQ(a.melder.gezeigt[0].titel, "Fehler");
        EXPECT_EQ(a.melder.gezeigt[0].symbol, Symbol::Kritisch);
    }
    EXPECT_EQ(Fehlertabelle_CAN("F02\r"), "F02: Undefinierbarer Fehler");
    EXPECT_EQ(Fehlertabelle_CAN("F66\r"), "F66: Nicht genügend Argumente erhalten");
}

TEST(Can, FailureTakesBackTheCallersHourglassSuccessKeepsIt) {
    struct { bool stumm; bool belegt; bool sanduhr_danach; } faelle[] = {
        {false, false, true},   // "F00": the caller's series goes on under its pointer
        {true, false, false},   // no reply
        {false, true, false},   // link did not open
    };
    for (const auto& f : faelle) {
        Aufbau a(0);
        a.sim.fehler.stumm = f.stumm;
        if (f.belegt) a.sio.belegt = {0};
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        CAN_Telegramm_senden(a.l, "0205", "02", "5341000000000000");
        EXPECT_EQ(QGuiApplication::overrideCursor() != nullptr, f.sanduhr_danach) << f.stumm << f.belegt;
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }
}

TEST(Can, TimeoutAndClosedLink) {
    {
        Aufbau a(0);
        a.sim.fehler.stumm = true;
        CAN_Telegramm_senden(a.l, "0205", "02", "5341000000000000");
        EXPECT_EQ(a.v.Kommfehler, 1);
        ASSERT_EQ(a.melder.gezeigt.size(), 2u);
        EXPECT_EQ(a.melder.gezeigt[0].text, "Zeitüberschreitung, versuchen Sie es bitte noch einmal.");
        EXPECT_EQ(a.melder.gezeigt[1].text, "F98: Keine Antwort vom VEVavezov");
        EXPECT_FALSE(a.sio.offen(0));
    }
    {
        Aufbau a(0);
        a.sio.belegt = {0};
        CAN_Telegramm_senden(a.l, "0205", "02", "5341000000000000");
        EXPECT_EQ(a.v.Kommfehler, 1);
        EXPECT_EQ(a.v.Antwort, "portopen");
        EXPECT_EQ(a.melder.gezeigt.size(), 1u);   // the opening's own message only
        EXPECT_EQ(a.melder.pieps, 1);
    }
}

TEST(FehlertabelleSpeicher, MessagesByReply) {
    struct { const char* antwort; const char* text; Symbol s; const char* titel; } faelle[] = {
        {"F01\r", "F01: Unbekannter Befehl oder letztes Zeichen nicht <CR>", Symbol::Kritisch, "Fehler"},
        {"F64\r", "F64: Buffer ist grösser als 527.", Symbol::Kritisch, "Fehler"},
        {"F98\r", "F98: Keine Antwort vom VEVavezov", Symbol::Kritisch, "Fehler"},
        {"F99\r", "F99: Neustart im VEVavezov wurde durchgeführt", Symbol::Information, "Fehler"},
        {"F42\r", "Fxx: Undefinierbarer Fehler F42\r", Symbol::Kritisch, "Fehler"},
        {"F00", "Fxx: Undefinierbarer Fehler F00", Symbol::Kritisch, "Fehler"},
    };
    for (const auto& f : faelle) {
        auto m = Fehlertabelle_Speicher(f.antwort);
        ASSERT_TRUE(m) << f.antwort;
        EXPECT_EQ(m->text, f.text);
        EXPECT_EQ(m->symbol, f.s);
        EXPECT_EQ(m->titel, f.titel);
        EXPECT_EQ(m->knoepfe, Knoepfe::OK);
    }
    EXPECT_FALSE(Fehlertabelle_Speicher("portopen"));
    auto f97 = Fehlertabelle_Speicher("F97\r");
    ASSERT_TRUE(f97);
    EXPECT_EQ(f97->titel, "Abbruch der Übermittlung");
    EXPECT_NE(f97->text.find("Schaltzuständen kommen.\r\n\r\nDrücken Sie"), std::string::npos);
    EXPECT_EQ(f97->text.substr(f97->text.size() - 4), "\r\n\r\n");
}
