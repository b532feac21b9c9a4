#include <gtest/gtest.h>

#include <csignal>
#include <map>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "link/can.h"
#include "link/dienste/monitorpanel.h"
#include "link/neustart.h"
#include "link/protokoll.h"
#include "sim_kontext.h"
#include "../link/skript_seriell.h"
#include "../sim_programm.h"

using namespace rir;
using namespace rir::testhilfe;

namespace {

QString ausgabe(Monitorpanel& p) { return p.findChild<QPlainTextEdit*>("Terminal_Fenster")->toPlainText(); }

int vorkommen(const QString& text, const QString& was) { return text.count(was); }

// How long a test against the simulator program waits for what it watches
// before it gives up: only a hung run reaches it.
constexpr std::int64_t kDecke_ms = 120000;

// Clicks "ZeriREV verlassen" once fertig() holds.
void verlassen_wenn(Monitorpanel& p, std::function<bool()> fertig) {
    solange(&p, std::move(fertig), [&p] { QTest::mouseClick(p.findChild<QPushButton*>("Command7"), Qt::LeftButton); });
}

} // namespace

TEST(Busmonitor, ShowsTheEventStreamOverTcpAndSwitchesItOffAgain) {
    SimKontext s(1);
    s.sim.ereignis_intervall_ms = 1000;
    Monitorpanel p(s.k);
    QSignalSpy laeuft(&p, &Monitorpanel::Monitor_laeuft);
    QSignalSpy probe(&p, &Monitorpanel::ComPorts_pruefen);
    bool sichtbar_beim_lauf = false;
    verlassen_wenn(p, [&] {
        sichtbar_beim_lauf = p.isVisible() || sichtbar_beim_lauf;
        return vorkommen(ausgabe(p), "-/-") >= 3;
    });
    p.protokoll_Click();

    const QString t = ausgabe(p);
    EXPECT_TRUE(t.startsWith("Protokollieren...\nF00\nK000 T1 -/-\nK001 T2 -/-\nK002 T3 -/-")) << t.toStdString();
    EXPECT_TRUE(s.melder.gezeigt.empty()) << s.melder.letzter_text();
    EXPECT_EQ(s.anzahl("I49"), 1);
    EXPECT_EQ(s.anzahl("i69"), 1);
    EXPECT_FALSE(s.sim.ereignisse_ein);
    EXPECT_EQ(s.anzahl("*"), 0);
    EXPECT_FALSE(s.tcp->verbunden());
    EXPECT_TRUE(sichtbar_beim_lauf);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(probe.count(), 0);   // no COM probe on a TCP link
    ASSERT_EQ(laeuft.count(), 2);
    EXPECT_TRUE(laeuft[0][0].toBool());
    EXPECT_FALSE(laeuft[1][0].toBool());
    EXPECT_FALSE(p.Timer1().isEnabled());
}

TEST(Busmonitor, ListModeRestartsAfterF00AndShowsTheBusMembers) {
    SimKontext s(0);
    s.sim.ereignis_intervall_ms = 0;
    Monitorpanel p(s.k);
    QSignalSpy probe(&p, &Monitorpanel::ComPorts_pruefen);
    verlassen_wenn(p, [&] { return ausgabe(p).contains("O000 gefunden"); });
    p.neustartlist_Click();

    EXPECT_EQ(ausgabe(p), "Neustart VEVavezov...\nF00\nNeustart REV 09.0.1\nK000 gefunden\nO000 gefunden\n");
    EXPECT_TRUE(p.findChild<QPlainTextEdit*>("Text1")->toPlainText().startsWith(
        "VEVavezov führt einen Neustart durch und zeigt alle gefundenen Busteilnehmer im Textfenster an. Ab sofort"));
    // "*" follows the accepted "I" and goes out bare.
    ASSERT_GE(s.sim.protokoll.size(), 3u);
    EXPECT_EQ(s.sim.protokoll[0], "I49");
    EXPECT_EQ(s.sim.protokoll[1], "*");
    EXPECT_EQ(s.sim.protokoll.back(), "i69");
    EXPECT_EQ(probe.count(), 1);
}

TEST(Busmonitor, FiltersAndStampsApplyFromTheNextLine) {
    SimKontext s(1);
    s.sim.ereignis_intervall_ms = 1000;
    Monitorpanel p(s.k);
    auto* filter3 = p.findChild<QLineEdit*>("Filter(3)");
    filter3->setText("K000");   // before the start: shown, but no criterion yet
    auto* check1 = p.findChild<QCheckBox*>("Check1");
    auto* check2 = p.findChild<QCheckBox*>("Check2");
    check1->setChecked(true);   // the start unticks it

    int phase = 0;
    solange(&p, [&] {
        const QString t = ausgabe(p);
        if (phase == 0 && vorkommen(t, "-/-") >= 2) {
            EXPECT_FALSE(check1->isChecked());
            filter3->setText("K001");
            check1->setChecked(true);
            check2->setChecked(true);
            phase = 1;
        }
        return phase == 1 && s.uhr.monoton_ms() > 9000;
    }, [&] { p.backtonormal_Click(); });
    p.protokoll_Click();

    const QStringList z = ausgabe(p).split('\n', Qt::SkipEmptyParts);
    // K000, K001 unfiltered; then only K001 lines, stamped with the PC's time and date.
    ASSERT_GE(z.size(), 5);
    EXPECT_EQ(z[2], "K000 T1 -/-");
    EXPECT_EQ(z[3], "K001 T2 -/-");
    for (int i = 4; i < z.size(); ++i) {
        EXPECT_TRUE(z[i].startsWith("K001 T2 -/-  ")) << z[i].toStdString();
        EXPECT_TRUE(QRegularExpression("^K001 T2 -/-  \\d\\d:\\d\\d:\\d\\d  24\\.03\\.2012$").match(z[i]).hasMatch())
            << z[i].toStdString();
    }
    EXPECT_EQ(filter3->text(), "K001");
}

TEST(Busmonitor, KeepAliveAfterTwentySecondsOfSilenceOnTcp) {
    SimKontext s(1);
    s.sim.ereignis_intervall_ms = 0;
    Monitorpanel p(s.k);
    std::int64_t start = -1;
    verlassen_wenn(p, [&] {
        if (start < 0) start = s.uhr.monoton_ms();
        return s.uhr.monoton_ms() - start >= 50000;
    });
    p.protokoll_Click();
    EXPECT_EQ(vorkommen(ausgabe(p), "---> Ethernet Refresh"), 2);
    EXPECT_EQ(s.anzahl("%"), 2);
}

TEST(Busmonitor, EveryReceiptStartsTheTwentySecondsAnew) {
    SimKontext s(1);
    s.sim.ereignis_intervall_ms = 15000;   // a line every 15 s: never 20 s of silence
    Monitorpanel p(s.k);
    verlassen_wenn(p, [&] { return s.uhr.monoton_ms() >= 61000; });
    p.protokoll_Click();
    EXPECT_EQ(vorkommen(ausgabe(p), "-/-"), 4);
    EXPECT_EQ(vorkommen(ausgabe(p), "Refresh"), 0);
    EXPECT_EQ(s.anzahl("%"), 0);
}

TEST(Busmonitor, NoKeepAliveOnASerialLink) {
    SimKontext s(0);
    s.sim.ereignis_intervall_ms = 0;
    Monitorpanel p(s.k);
    verlassen_wenn(p, [&] { return s.uhr.monoton_ms() >= 50000; });
    p.protokoll_Click();
    EXPECT_EQ(vorkommen(ausgabe(p), "Refresh"), 0);
    EXPECT_EQ(s.anzahl("%"), 0);
}

namespace {
struct ZaehlendesTcp : sim::SimTcp {
    using sim::SimTcp::SimTcp;
    int lesungen = 0;
    std::int32_t cscGetData(std::int32_t h, std::string& puffer, int anzahl) override {
        ++lesungen;
        return sim::SimTcp::cscGetData(h, puffer, anzahl);
    }
};
} // namespace

TEST(Busmonitor, IdlePassesWaitInsteadOfSpinning) {
    SimKontext s(1);
    s.sim.ereignis_intervall_ms = 0;
    auto tcp = std::make_shared<ZaehlendesTcp>(s.sim, s.uhr);
    s.k.link.Csc = tcp;
    Monitorpanel p(s.k);
    // With a loop that never waits the clock would stand still and this never end.
    verlassen_wenn(p, [&] { return tcp->lesungen >= 200; });
    p.protokoll_Click();
    EXPECT_GE(s.uhr.monoton_ms(), 150 * Busmonitor::kLeerlauf_ms);
}

TEST(Busmonitor, OutputKeepsABoundedHistory) {
    SimKontext s(1);
    s.sim.ereignis_intervall_ms = 1;
    Monitorpanel p(s.k);
    auto* t = p.findChild<QPlainTextEdit*>("Terminal_Fenster");
    verlassen_wenn(p, [&] { return s.sim.protokoll.size() >= 1 && s.uhr.monoton_ms() > 3 * Monitorpanel::kMax_Zeilen; });
    p.protokoll_Click();
    EXPECT_LE(t->blockCount(), Monitorpanel::kMax_Zeilen);
    EXPECT_FALSE(t->toPlainText().startsWith("Protokollieren..."));   // the oldest lines went first
    EXPECT_TRUE(t->toPlainText().endsWith("-/-\n"));
}

TEST(Busmonitor, ClearButtonAndRestartKeepFilterTextsButNoCriteria) {
    SimKontext s(1);
    s.sim.ereignis_intervall_ms = 1000;
    Monitorpanel p(s.k);
    verlassen_wenn(p, [&] { return vorkommen(ausgabe(p), "-/-") >= 1; });
    p.protokoll_Click();
    QTest::mouseClick(p.findChild<QPushButton*>("Command9"), Qt::LeftButton);
    EXPECT_EQ(ausgabe(p), "Anzeige gelöscht...\n");

    p.findChild<QLineEdit*>("Filter(0)")->setText("K003");
    verlassen_wenn(p, [&] { return vorkommen(ausgabe(p), "-/-") >= 2; });
    p.protokoll_Click();
    EXPECT_EQ(p.findChild<QLineEdit*>("Filter(0)")->text(), "K003");
    EXPECT_TRUE(ausgabe(p).startsWith("Protokollieren...\nF00\nK"));   // unfiltered
}

TEST(Busmonitor, StopRequestBeforeTheFirstRunIsHarmless) {
    SimKontext s(1);
    s.sim.ereignis_intervall_ms = 1000;
    Monitorpanel p(s.k);
    p.monitor().Stop_Monitor = 1;   // the main window's unload, monitor never started
    p.backtonormal_Click();
    verlassen_wenn(p, [&] { return vorkommen(ausgabe(p), "-/-") >= 1; });
    p.protokoll_Click();
    EXPECT_TRUE(ausgabe(p).contains("K000 T1 -/-"));
}

TEST(Busmonitor, OtherLinkUsersAreRefusedWhileItRuns) {
    // A restart or a bus telegram from another window would take the link:
    // over TCP a new connection replaces the monitor's, on a serial line the
    // port is reset; the monitor would show nothing more and say nothing.
    for (const int comart : {1, 0}) {
        SCOPED_TRACE(comart == 1 ? "TCP" : "serial");
        SimKontext s(comart);
        s.sim.ereignis_intervall_ms = 1000;
        Monitorpanel p(s.k);
        int phase = 0;
        std::size_t gezeigt_vorher = 0;
        solange(&p, [&] {
            if (phase == 0 && vorkommen(ausgabe(p), "-/-") >= 1) {
                Leitung l = Leitung_holen(s.k.link, s.k.melder, s.k.uhr, &s.k.speicher);
                EXPECT_FALSE(Neustart_Master(l, {}));
                CAN_Telegramm_senden(l, "0103", "02", "4178000000000000");
                EXPECT_EQ(s.k.link.Kommfehler, 1);
                gezeigt_vorher = s.melder.gezeigt.size();
                phase = 1;
            }
            return phase == 1 && vorkommen(ausgabe(p), "-/-") >= 3;
        }, [&] { p.backtonormal_Click(); });
        p.protokoll_Click();

        EXPECT_EQ(s.anzahl("*"), 0);
        EXPECT_TRUE(s.sim.can_telegramme.empty());
        EXPECT_EQ(s.anzahl("i69"), 1);   // only the monitor's own stop
        ASSERT_GE(gezeigt_vorher, 1u);
        EXPECT_EQ(s.melder.gezeigt[0].text,
                  "Die Verbindung zum VEVavezov ist durch den ZeriREV belegt. Bitte zuerst 'ZeriREV verlassen' wählen.");
        EXPECT_EQ(s.melder.gezeigt.size(), gezeigt_vorher);   // the monitor itself ended without a message
        if (comart == 1) {
            EXPECT_EQ(s.tcp->verbindungen, 2);   // its own start and stop
        }
        EXPECT_FALSE(s.sim.ereignisse_ein);
        // Once it has ended the link is free again.
        Leitung l = Leitung_holen(s.k.link, s.k.melder, s.k.uhr, &s.k.speicher);
        EXPECT_TRUE(Neustart_Master(l, {}));
    }
}

TEST(Busmonitor, ALinkThatGoesAwayIsReportedAtOnce) {
    // In words, by what happened; the library's code stays in parentheses.
    const std::map<int, std::string> meldung = {
        {1, "Die Verbindung zum VEVavezov ist unterbrochen: Der Server 127.0.0.1:4001 hat die Verbindung geschlossen "
            "(Fehler -4). Der ZeriREV wird beendet."},
        {0, "Die Verbindung zum VEVavezov ist unterbrochen: Das serielle Gerät von COM1 ist nicht mehr vorhanden "
            "(Adapter abgezogen oder ausgeschaltet) (Fehler -3). Der ZeriREV wird beendet."},
    };
    for (const int comart : {1, 0}) {
        SCOPED_TRACE(comart == 1 ? "TCP" : "serial");
        SimKontext s(comart);
        s.sio->trennen_entfernt = true;   // an unplugged adapter
        s.sim.ereignis_intervall_ms = 1000;
        s.sim.fehler.trennen_um_ms = 3500;
        Monitorpanel p(s.k);
        // Only a monitor that keeps polling a dead link gets this far.
        verlassen_wenn(p, [&] { return s.uhr.monoton_ms() >= 120000; });
        p.protokoll_Click();
        EXPECT_LT(s.uhr.monoton_ms(), 60000);
        ASSERT_FALSE(s.melder.gezeigt.empty());
        EXPECT_EQ(s.melder.gezeigt[0].text, meldung.at(comart));
        EXPECT_EQ(s.melder.gezeigt[0].titel, "Fehler");
        EXPECT_EQ(s.melder.gezeigt.size(), 1u);   // told once, no reopening of the dead link
        EXPECT_TRUE(ausgabe(p).contains("K002 T3 -/-"));
        EXPECT_FALSE(p.isVisible());
        EXPECT_FALSE(p.monitor().laeuft());
    }
}

TEST(Busmonitor, AfterALostLinkTheNextUserSwitchesTheEventOutputOffFirst) {
    // The lost monitor could not send "i": the controller goes on writing
    // event lines, on a busy bus one in front of every reply. Whoever uses
    // the link next must not take such a line for its reply.
    struct Nutzer {
        const char* name;
        std::function<bool(Leitung&)> ausfuehren;   // true when it went well
        std::string erster_befehl;                  // its first command as the controller logs it
    };
    const Nutzer nutzer[] = {
        {"CAN telegram",
         [](Leitung& l) {
             CAN_Telegramm_senden(l, "0103", "02", "4178000000000000");
             return l.v.Kommfehler == 0;
         },
         "X010302417800000000000092"},
        {"restart", [](Leitung& l) { return Neustart_Master(l, {}); }, "*"},
    };
    for (const int comart : {1, 0}) {
        for (const Nutzer& n : nutzer) {
            SCOPED_TRACE(std::string(comart == 1 ? "TCP, " : "serial, ") + n.name);
            SimKontext s(comart);
            s.sio->trennen_entfernt = true;
            s.sim.ereignis_intervall_ms = 1000;
            s.sim.ereignis_vor_antwort = true;
            s.sim.fehler.trennen_um_ms = 2500;
            {
                Monitorpanel p(s.k);
                verlassen_wenn(p, [&] { return s.uhr.monoton_ms() >= 60000; });
                p.protokoll_Click();
            }
            ASSERT_EQ(s.melder.gezeigt.size(), 1u);   // the lost link
            ASSERT_TRUE(s.sim.ereignisse_ein);
            s.sio->entfernt = false;                  // the adapter is plugged in again
            s.melder.gezeigt.clear();
            const std::size_t vorher = s.sim.protokoll.size();

            Leitung l = Leitung_holen(s.k.link, s.k.melder, s.k.uhr, &s.k.speicher);
            EXPECT_TRUE(n.ausfuehren(l));
            EXPECT_TRUE(s.melder.gezeigt.empty()) << s.melder.letzter_text();
            EXPECT_FALSE(s.sim.ereignisse_ein);
            EXPECT_FALSE(s.k.link.Ereignisausgabe_evtl_ein);
            // "i" first (again when an event line took its reply), then the user's own command.
            const std::vector<std::string> neu(s.sim.protokoll.begin() + static_cast<long>(vorher), s.sim.protokoll.end());
            ASSERT_GE(neu.size(), 2u);
            EXPECT_EQ(neu[0], "i69");
            const auto eigen = std::find(neu.begin(), neu.end(), n.erster_befehl);
            ASSERT_NE(eigen, neu.end());
            EXPECT_TRUE(std::all_of(neu.begin(), eigen, [](const std::string& b) { return b == "i69"; }));

            // Once off, nothing more is sent ahead of the next user.
            const std::size_t danach = s.sim.protokoll.size();
            EXPECT_TRUE(n.ausfuehren(l));
            ASSERT_GT(s.sim.protokoll.size(), danach);
            EXPECT_EQ(s.sim.protokoll[danach], n.erster_befehl);
        }
    }
}

TEST(Busmonitor, LinkThatDoesNotOpenIsReportedAndNothingStarts) {
    SimKontext s(1);
    s.k.link.HostNameIP = "10.9.8.7";   // nobody there
    Monitorpanel p(s.k);
    QSignalSpy laeuft(&p, &Monitorpanel::Monitor_laeuft);
    p.protokoll_Click();
    ASSERT_EQ(s.melder.gezeigt.size(), 2u);
    EXPECT_EQ(s.melder.gezeigt[0].text.rfind("TCP-Fehler ", 0), 0u);
    EXPECT_EQ(s.melder.gezeigt[1].text,
              "F97: COM-Port kann nicht geöffnet werden. Eventuell ist es bereits durch ein anderes Programm belegt.");
    EXPECT_EQ(s.melder.gezeigt[1].titel, "Fehler");
    EXPECT_EQ(s.melder.pieps, 1);
    EXPECT_TRUE(s.sim.protokoll.empty());
    EXPECT_FALSE(p.isVisible());
    ASSERT_EQ(laeuft.count(), 2);
    EXPECT_FALSE(laeuft[1][0].toBool());
    EXPECT_FALSE(p.monitor().laeuft());
}

TEST(Busmonitor, SilentControllerEndsTheStartWithF98) {
    SimKontext s(1);
    s.sim.fehler.stumm = true;
    Monitorpanel p(s.k);
    p.protokoll_Click();
    ASSERT_FALSE(s.melder.gezeigt.empty());
    EXPECT_EQ(s.melder.letzter_text(), "F98: Keine Antwort vom VEVavezov");
    EXPECT_EQ(s.k.link.Kommfehler, 1);
    EXPECT_EQ(s.anzahl("i69"), 0);   // the loop was never entered
    EXPECT_FALSE(s.tcp->verbunden());
    EXPECT_EQ(ausgabe(p), "Protokollieren...\n");
}

TEST(Busmonitor, StartOrStopAnsweredWithAnotherCodeIsReportedByItsTable) {
    struct Fall {
        std::vector<std::string> antworten;   // to "I", then to "i"
        std::string gesendet;
        std::string meldung;
        Symbol symbol;
        std::string titel;
    };
    const std::string I = "I49\r", i = "i69\r";
    const Fall faelle[] = {
        // "I" refused: no loop, no "i"
        {{"F05xx\r"}, I, "Fxx: Undefinierbarer Fehler", Symbol::Kritisch, "Fehler"},
        {{"F99xx\r"}, I, "F99: Neustart im VEVavezov war erfolgreich", Symbol::Information, "Info"},
        // stream text in front of the reply to "i" is passed over: the code
        // behind it is the reply
        {{"F00xx\r", "K000 T1\rK001 T2\rF05xx\r"}, I + i, "Fxx: Undefinierbarer Fehler", Symbol::Kritisch,
         "Fehler"},
    };
    for (const Fall& f : faelle) {
        SimKontext s(0);
        auto port = std::make_shared<test::SkriptSeriell>();
        port->antworten.assign(f.antworten.begin(), f.antworten.end());
        s.k.link.Sio = port;
        Monitorpanel p(s.k);
        verlassen_wenn(p, [&] { return port->gesendet.size() >= I.size(); });
        p.protokoll_Click();
        EXPECT_EQ(port->gesendet, f.gesendet) << f.meldung;
        ASSERT_EQ(s.melder.gezeigt.size(), 1u) << f.meldung;
        EXPECT_EQ(s.melder.gezeigt[0].text, f.meldung);
        EXPECT_EQ(s.melder.gezeigt[0].symbol, f.symbol);
        EXPECT_EQ(s.melder.gezeigt[0].titel, f.titel);
        EXPECT_EQ(s.melder.pieps, 1);
        EXPECT_EQ(s.k.link.Kommfehler, 1);
        EXPECT_FALSE(port->offen);
        EXPECT_FALSE(p.isVisible());
    }
}

TEST(Busmonitor, StreamTextInFrontOfTheStopReplyIsNotTakenForIt) {
    SimKontext s(0);
    auto port = std::make_shared<test::SkriptSeriell>();
    port->antworten = {"F00xx\r", "K000 T1\rF00xx\r"};
    s.k.link.Sio = port;
    Monitorpanel p(s.k);
    verlassen_wenn(p, [&] { return port->gesendet.size() >= 4; });
    p.protokoll_Click();
    EXPECT_EQ(port->gesendet, "I49\ri69\r");
    EXPECT_TRUE(s.melder.gezeigt.empty()) << s.melder.letzter_text();
    EXPECT_FALSE(s.k.link.Ereignisausgabe_evtl_ein);
}

#ifdef RIR_CONTROLLER_SIM
// The real serial path: COM1 is a pseudo-terminal served by the simulator program.
TEST(Busmonitor, ShowsTheEventStreamOnAPseudoTerminal) {
    // The stop follows the third line at once; with lines this far apart no
    // new line can slip in front of the reply to "i", even on a loaded machine.
    test::SimProgramm sim(false, {"--events-ms", "600"});
    ASSERT_TRUE(sim.laeuft()) << "controller-sim did not start";

    Monitorpanel p(sim.k);
    const auto beginn = sim.uhr.monoton_ms();
    verlassen_wenn(p, [&] { return vorkommen(ausgabe(p), "-/-") >= 3 || sim.uhr.monoton_ms() - beginn > kDecke_ms; });
    p.protokoll_Click();

    EXPECT_TRUE(sim.melder.gezeigt.empty()) << sim.melder.letzter_text();
    EXPECT_TRUE(ausgabe(p).startsWith("Protokollieren...\nF00\nK000 T1 -/-\nK001 T2 -/-\nK002 T3 -/-"))
        << ausgabe(p).toStdString();
    sim.prozess.aus();
    const std::vector<std::string> befehle = sim.befehle();
    ASSERT_GE(befehle.size(), 2u);
    EXPECT_EQ(befehle.front(), "I49");
    EXPECT_EQ(befehle.back(), "i69");
}

// A run of the program that left the controller's event output on (the
// monitor of a program that died): in the next run, on a busy bus, an event
// line comes in front of every reply. The monitor takes the reply to its "I"
// behind it, runs, and its stop takes the reply to "i" the same way.
TEST(Busmonitor, StartsInARunAfterOneThatLeftTheEventOutputOn) {
    for (const bool tcp : {true, false}) {
        SCOPED_TRACE(tcp ? "TCP" : "pseudo-terminal");
        test::SimProgramm sim(tcp, {"--busy-bus", "--events-ms", "0"});
        ASSERT_TRUE(sim.laeuft()) << "controller-sim did not start";
        {
            Leitung l = sim.leitung();
            Verbindung_oeffnen(l);
            Befehl_senden(l, "I", kTimeout_Lang);
            Verbindung_schliessen(l);
            ASSERT_EQ(sim.k.link.Antwort, "F00\r");
        }
        const std::size_t ab = sim.befehle().size();

        test::Programmlauf lauf(sim);
        Monitorpanel p(lauf.k);
        const auto beginn = lauf.uhr.monoton_ms();
        verlassen_wenn(p, [&] { return ausgabe(p).contains("F00") || lauf.uhr.monoton_ms() - beginn > 20000; });
        p.protokoll_Click();

        EXPECT_TRUE(lauf.melder.gezeigt.empty()) << lauf.melder.letzter_text();
        EXPECT_EQ(ausgabe(p), "Protokollieren...\nF00\n");
        EXPECT_FALSE(lauf.k.link.Ereignisausgabe_evtl_ein);
        const std::vector<std::string> b = sim.befehle();
        EXPECT_EQ(std::vector<std::string>(b.begin() + static_cast<long>(std::min(ab, b.size())), b.end()),
                  (std::vector<std::string>{"I49", "i69"}));
    }
}

// The simulator's dropped link on a pseudo-terminal is an unplugged adapter:
// the monitor says so and ends, instead of running on over a dead line. The
// plug is pulled once the monitor shows an event, however long a busy machine
// takes to get there.
TEST(Busmonitor, ADroppedPseudoTerminalEndsTheMonitor) {
    test::SimProgramm s(false, {"--events-ms", "300"});
    ASSERT_TRUE(s.laeuft()) << "controller-sim did not start";
    Monitorpanel p(s.k);
    const auto beginn = s.uhr.monoton_ms();
    solange(&p, [&] { return ausgabe(p).contains("K000 T1 -/-") || s.uhr.monoton_ms() - beginn > kDecke_ms; },
            [&s] { ::kill(static_cast<pid_t>(s.p.processId()), SIGUSR1); });
    verlassen_wenn(p, [&] { return s.uhr.monoton_ms() - beginn > kDecke_ms; });
    p.protokoll_Click();

    EXPECT_LT(s.uhr.monoton_ms() - beginn, kDecke_ms);
    ASSERT_EQ(s.melder.gezeigt.size(), 1u);
    EXPECT_EQ(s.melder.gezeigt[0].text, "Die Verbindung zum VEVavezov ist unterbrochen: Das serielle Gerät von COM1 ist "
                                        "nicht mehr vorhanden (Adapter abgezogen oder ausgeschaltet) (Fehler -3). Der "
                                        "ZeriREV wird beendet.");
    EXPECT_TRUE(ausgabe(p).contains("K000 T1 -/-"));
    EXPECT_FALSE(p.monitor().laeuft());
}

TEST(Busmonitor, LinkDroppedAtACommandOnAPseudoTerminalIsGoneForGood) {
    test::SimProgramm s(false, {"--drop-after", "0"});
    ASSERT_TRUE(s.laeuft()) << "controller-sim did not start";
    Leitung l = Leitung_holen(s.k.link, s.k.melder, s.k.uhr, &s.k.speicher);
    CAN_Telegramm_senden(l, "0103", "02", "4178000000000000");
    EXPECT_EQ(s.k.link.Kommfehler, 1);
    // Unplugged: the device cannot be opened again.
    s.melder.gezeigt.clear();
    Verbindung_oeffnen(l);
    EXPECT_EQ(s.k.link.Com_Fehler, 1);
    Verbindung_schliessen(l);
}
#endif
