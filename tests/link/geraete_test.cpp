// The link on real devices: the simulator on a pseudo-terminal as a serial
// line, and the same behind Debian's ser2net as a serial device server.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include "link/leitung.h"
#include "link/neustart.h"
#include "link/protokoll.h"
#include "platform/einstellungen.h"
#include "platform/meldung.h"
#include "update/roh_pty.h"

using namespace rir;

namespace {

// A child process that is always ended with the test.
struct Prozess {
    QProcess p;
    ~Prozess() {
        if (p.state() != QProcess::NotRunning) {
            p.terminate();
            if (!p.waitForFinished(3000)) {
                p.kill();
                p.waitForFinished(3000);
            }
        }
    }
};

// Starts the simulator, by default on a pseudo-terminal; what it prints (the
// slave path, or the TCP port with "--tcp"), "" on failure.
std::string sim_starten(Prozess& sim, const QStringList& weitere = {}, const QStringList& art = {"--pty"}) {
    sim.p.setProgram(QStringLiteral(RIR_CONTROLLER_SIM));
    sim.p.setArguments(art + weitere);
    sim.p.start();
    if (!sim.p.waitForStarted(5000)) return {};
    for (int i = 0; i < 50 && !sim.p.canReadLine(); ++i) sim.p.waitForReadyRead(100);
    return sim.p.readLine().trimmed().toStdString();
}

quint16 freier_port() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

bool nimmt_an(quint16 port) {
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    const bool ok = s.waitForConnected(200);
    s.abort();
    return ok;
}

// A few commands end to end; the controller is then asked for what it got.
void einige_befehle(Leitung& l) {
    Verbindung& v = l.v;
    Verbindung_oeffnen(l);
    ASSERT_EQ(v.Com_Fehler, 0);
    Befehl_senden(l, "i", v.Timeout_Sek);
    EXPECT_EQ(v.Antwort, "F00\r");
    Befehl_senden(l, "V", v.Timeout_Sek, kAntwort_Version);
    EXPECT_EQ(v.Antwort, "REV 09.0.1\r");
    Lesebefehl_D(v, 0x800, 0x807);
    Sende_Befehl(l, v.Sendebefehl, kTimeout_Lang, 1, kAntwort_Code);
    EXPECT_EQ(v.Antwort, "F00\r");
    Befehl_senden(l, "W0123456789ABCDEF", kTimeout_Lang);
    EXPECT_EQ(v.Antwort, "F00\r");
    Befehl_senden(l, "R", v.Timeout_Sek, 19);
    EXPECT_EQ(v.Antwort, "0123456789ABCDEF\r");
    EXPECT_EQ(v.Kommfehler, 0);
    Verbindung_schliessen(l);
}

} // namespace

TEST(Geraete, SerialLinkOnAPseudoTerminal) {
    QTemporaryDir dir;
    Prozess sim;
    const QString log = dir.filePath("befehle.log");
    const std::string pfad = sim_starten(sim, {"--log", log});
    ASSERT_FALSE(pfad.empty()) << "controller-sim did not start";

    Einstellungsspeicher einstellungen(dir.filePath("rir.ini"));
    einstellungen.schreiben("comdevice1", QString::fromStdString(pfad));
    EXPECT_EQ(com_geraet(1, &einstellungen), pfad);
    EXPECT_EQ(com_geraet(2, &einstellungen), "/dev/ttyUSB1");

    SkriptMelder m;
    SystemUhr uhr;
    Verbindung v;
    Schnittstelle_setzen(v);
    Leitung l = Leitung_holen(v, m, uhr, &einstellungen);
    einige_befehle(l);
    EXPECT_TRUE(m.gezeigt.empty()) << m.letzter_text();

    // While the program holds the port, the probe finds it busy.
    Verbindung_oeffnen(l);
    ASSERT_EQ(v.Com_Fehler, 0);
    QtSeriell zweite(&einstellungen);
    EXPECT_FALSE(Com_Port_frei(zweite, 1));
    Verbindung_schliessen(l);
    EXPECT_TRUE(Com_Port_frei(zweite, 1));

    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first opening of the run switched the event output off.
    EXPECT_EQ(f.readAll().toStdString(), "i69\ni69\nV56\nD0008000008079B\nW0123456789ABCDEF" + Pruefsumme("W0123456789ABCDEF") + "\nR52\n");
}

// The serial wait returns with the first character that comes and at once
// when the device has gone; only a quiet line lets it run out.
TEST(Geraete, SerialWaitTakesTheFirstCharacterAndSeesTheDeviceGo) {
    test::RohPty pty;
    ASSERT_FALSE(pty.pfad().empty());
    QTemporaryDir dir;
    Einstellungsspeicher einstellungen(dir.filePath("rir.ini"));
    einstellungen.schreiben("comdevice1", QString::fromStdString(pty.pfad()));
    QtSeriell sio(&einstellungen);
    ASSERT_EQ(sio.SioReset(0, 128, 1100), 0);
    EXPECT_EQ(sio.SioRxWait(0, 20), 0);
    pty.schreiben("F00");
    EXPECT_GT(sio.SioRxWait(0, 10000), 0);
    std::string b;
    for (int i = 0; i < 100 && b.size() < 3; ++i) {
        std::string stueck;
        EXPECT_GE(sio.SioGets(0, stueck, 3 - static_cast<int>(b.size())), 0);
        b += stueck;
        if (b.size() < 3) sio.SioRxWait(0, 100);
    }
    EXPECT_EQ(b, "F00");
    pty.beenden();
    EXPECT_EQ(sio.SioRxWait(0, 10000), SIO_GERAET_WEG);
    EXPECT_EQ(sio.SioRxWait(1, 0), SIO_NICHT_OFFEN);
    sio.SioDone(0);
}

TEST(Geraete, MissingSerialDeviceFailsToOpen) {
    QTemporaryDir dir;
    Einstellungsspeicher einstellungen(dir.filePath("rir.ini"));
    einstellungen.schreiben("comdevice1", dir.filePath("kein-geraet"));
    SkriptMelder m;
    SystemUhr uhr;
    Verbindung v;
    Schnittstelle_setzen(v);
    Leitung l = Leitung_holen(v, m, uhr, &einstellungen);
    Verbindung_oeffnen(l);
    EXPECT_EQ(v.Com_Fehler, 1);
    EXPECT_NE(m.letzter_text().find("F97: COM-Port kann nicht geöffnet werden."), std::string::npos);
    Verbindung_schliessen(l);
    EXPECT_FALSE(Com_Port_frei(*v.Sio, 1));
}

TEST(Geraete, TcpLinkThroughSer2net) {
    const QString ser2net = QStandardPaths::findExecutable("ser2net", {"/usr/sbin", "/usr/bin", "/sbin"});
    if (ser2net.isEmpty()) GTEST_SKIP() << "ser2net is not installed";
    QTemporaryDir dir;
    Prozess sim;
    const std::string pfad = sim_starten(sim);
    ASSERT_FALSE(pfad.empty()) << "controller-sim did not start";

    const quint16 port = freier_port();
    const QString conf = dir.filePath("ser2net.yaml");
    {
        QFile f(conf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("%YAML 1.1\n---\n"
                               "connection: &steuergeraet\n"
                               "  accepter: tcp,127.0.0.1,%1\n"
                               "  connector: serialdev,%2,115200n81,local\n"
                               "  options:\n"
                               "    kickolduser: true\n")
                    .arg(port)
                    .arg(QString::fromStdString(pfad))
                    .toUtf8());
    }
    Prozess server;
    server.p.setProcessChannelMode(QProcess::MergedChannels);
    server.p.start(ser2net, {"-n", "-d", "-c", conf});
    if (!server.p.waitForStarted(5000)) GTEST_SKIP() << "ser2net cannot be started";
    bool bereit = false;
    for (int i = 0; i < 50 && !bereit && server.p.state() == QProcess::Running; ++i) {
        bereit = nimmt_an(port);
        if (!bereit) QThread::msleep(100);
    }
    // It started: a server that then refuses our configuration is a fault here, not a reason to skip.
    ASSERT_TRUE(bereit) << "ser2net did not accept on port " << port << ": " << server.p.readAll().toStdString();

    SkriptMelder m;
    SystemUhr uhr;
    Verbindung v;
    v.ComArt = 1;
    Schnittstelle_setzen(v);
    v.HostNameIP = "127.0.0.1";
    v.HostPort = port;
    Leitung l = Leitung_holen(v, m, uhr, nullptr);
    einige_befehle(l);
    // and a second operation on a new connection
    einige_befehle(l);
    EXPECT_TRUE(m.gezeigt.empty()) << m.letzter_text();
}

TEST(Geraete, TcpConnectToAClosedPortFails) {
    SkriptMelder m;
    SystemUhr uhr;
    Verbindung v;
    v.ComArt = 1;
    Schnittstelle_setzen(v);
    v.HostNameIP = "127.0.0.1";
    v.HostPort = freier_port();
    Leitung l = Leitung_holen(v, m, uhr, nullptr);
    Verbindung_oeffnen(l);
    EXPECT_EQ(v.Com_Fehler, 1);
    EXPECT_EQ(m.letzter_text(), "TCP-Fehler " + std::to_string(v.TCP_Socket) + ": Fehler beim Öffnen");
    Verbindung_schliessen(l);
}

// A link that goes away while a reply is awaited fails the command at once:
// the TCP connection that the device server closes, and the serial device
// that disappears. The waits run on a test clock, which reaches the time-out
// only if the link's state is not noticed.
TEST(Geraete, LinkThatGoesAwayFailsBeforeTheTimeOut) {
    for (const bool tcp : {true, false}) {
        SCOPED_TRACE(tcp ? "TCP" : "serial");
        QTemporaryDir dir;
        Prozess sim;
        const std::string ort =
            tcp ? sim_starten(sim, {"--drop-after", "1"}, {"--tcp", "0"}) : sim_starten(sim);
        ASSERT_FALSE(ort.empty()) << "controller-sim did not start";
        Einstellungsspeicher einstellungen(dir.filePath("rir.ini"));
        einstellungen.schreiben("comdevice1", QString::fromStdString(ort));
        SkriptMelder m;
        SystemUhr uhr;
        Verbindung v;
        v.ComArt = tcp ? 1 : 0;
        Schnittstelle_setzen(v);
        v.HostNameIP = "127.0.0.1";
        if (tcp) v.HostPort = std::stoi(ort);
        v.Ereignisausgabe_evtl_ein = false;   // switched off earlier in this run
        Leitung l = Leitung_holen(v, m, uhr, &einstellungen);
        Verbindung_oeffnen(l);
        ASSERT_EQ(v.Com_Fehler, 0);
        Befehl_senden(l, "i", kTimeout_Lang);
        ASSERT_EQ(v.Antwort, "F00\r");

        // The server closes on the second command; the serial device goes
        // away with the simulator.
        if (!tcp) {
            sim.p.kill();
            ASSERT_TRUE(sim.p.waitForFinished(5000));
        }
        TestUhr testuhr;
        Leitung auf_probe{v, l.sio, l.csc, m, testuhr};
        Befehl_senden(auf_probe, "V", kTimeout_Lang, kAntwort_Version);
        EXPECT_EQ(v.Antwort, "F98\r");
        EXPECT_EQ(v.Kommfehler, 1);
        EXPECT_LT(v.DLL_Status, 0);
        EXPECT_LT(testuhr.monoton_ms(), kTimeout_Lang * 1000);
        Verbindung_schliessen(l);
    }
}
