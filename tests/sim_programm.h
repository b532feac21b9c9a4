#pragma once
// The simulator program as a child process, over TCP (as a serial device
// server) or on a pseudo-terminal (as COM1), and a program context whose link
// reaches it. Needs RIR_CONTROLLER_SIM, the program's path.
#include <algorithm>
#include <string>
#include <vector>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "kontext/kontext.h"
#include "link/leitung.h"
#include "platform/einstellungen.h"
#include "platform/meldung.h"
#include "platform/uhr.h"

namespace rir::test {

// The computer's clock, which a test may put forward (the wall clock only:
// waits and time-outs stay real).
class VerstellbareUhr : public SystemUhr {
public:
    QDateTime jetzt() const override { return SystemUhr::jetzt().addMSecs(versatz_ms); }
    std::int64_t versatz_ms = 0;
};

// The simulator program as a child process; `ort` is what it printed on
// start: the TCP port or the pseudo-terminal's path.
struct Simprozess {
    QProcess p;
    std::string ort;

    // How long a start or a stop may take on a busy machine before the
    // simulator counts as hung; every wait ends as soon as it is done.
    static constexpr int kGeduld_ms = 60000;

    bool starten(bool tcp, const QStringList& argumente) {
        const QStringList art = tcp ? QStringList{"--tcp", "0"} : QStringList{"--pty"};
        p.start(QStringLiteral(RIR_CONTROLLER_SIM), art + argumente);
        if (!p.waitForStarted(kGeduld_ms)) return false;
        const QDeadlineTimer frist(kGeduld_ms);
        while (!p.canReadLine() && !frist.hasExpired() && p.state() == QProcess::Running)
            p.waitForReadyRead(static_cast<int>(std::min<qint64>(frist.remainingTime(), 100)));
        ort = p.readLine().trimmed().toStdString();
        return !ort.empty();
    }
    // Switched off (on a pseudo-terminal: the adapter pulled). It writes its
    // memory image (--dump) on the way out, so it is given time for that.
    void aus() {
        if (p.state() == QProcess::NotRunning) return;
        p.terminate();
        if (!p.waitForFinished(kGeduld_ms)) {
            p.kill();
            p.waitForFinished(kGeduld_ms);
        }
    }
    ~Simprozess() { aus(); }
};

struct SimProgramm {
    SimProgramm(bool tcp, const QStringList& argumente) : tcp(tcp) {
        log = dir.filePath("befehle.log");
        if (!prozess.starten(tcp, QStringList{"--log", log} + argumente)) return;
        k.link.HostName = k.link.HostNameIP = "127.0.0.1";
        k.link.Comport = 1;
        if (tcp) {
            k.link.ComArt = 1;
            k.link.HostPort = std::stoi(ort);
        } else {
            k.link.ComArt = 0;
            speicher.schreiben("comdevice1", QString::fromStdString(ort));
        }
        Schnittstelle_setzen(k.link);
    }
    ~SimProgramm() { prozess.aus(); }
    bool laeuft() const { return !ort.empty(); }
    Leitung leitung() { return Leitung_holen(k.link, melder, uhr, &speicher); }
    // Commands the simulator received so far, one a line as --log writes them.
    std::vector<std::string> befehle() const {
        std::vector<std::string> b;
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly)) return b;
        for (const QByteArray& z : f.readAll().split('\n'))
            if (!z.isEmpty()) b.push_back(z.toStdString());
        return b;
    }
    std::vector<std::string> texte() const {
        std::vector<std::string> t;
        for (const auto& m : melder.gezeigt) t.push_back(m.text);
        return t;
    }

    bool tcp;
    QTemporaryDir dir;
    QString log;
    Simprozess prozess;
    QProcess& p = prozess.p;
    std::string& ort = prozess.ort;
    SkriptMelder melder;
    VerstellbareUhr uhr;
    Einstellungsspeicher speicher{dir.filePath("s.ini")};
    Kontext k{melder, uhr, speicher, 7};
};

// A later run of the program against the same simulator: a context of its
// own whose link state is that of a fresh start, with the connection
// settings the run before stored.
struct Programmlauf {
    explicit Programmlauf(const SimProgramm& vorher) {
        k.link.ComArt = vorher.k.link.ComArt;
        k.link.Comport = vorher.k.link.Comport;
        k.link.HostName = vorher.k.link.HostName;
        k.link.HostNameIP = vorher.k.link.HostNameIP;
        k.link.HostPort = vorher.k.link.HostPort;
        if (!vorher.tcp) speicher.schreiben("comdevice1", QString::fromStdString(vorher.ort));
        Schnittstelle_setzen(k.link);
    }
    Leitung leitung() { return Leitung_holen(k.link, melder, uhr, &speicher); }

    QTemporaryDir dir;
    SkriptMelder melder;
    VerstellbareUhr uhr;
    Einstellungsspeicher speicher{dir.filePath("s.ini")};
    Kontext k{melder, uhr, speicher, 8};
};

} // namespace rir::test
