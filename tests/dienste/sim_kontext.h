#pragma once
// A program context whose link reaches the in-process simulated controller.
#include <algorithm>
#include <memory>

#include <QTemporaryDir>
#include <QTimer>

#include "link/leitung.h"
#include "platform/meldung.h"
#include "kontext/kontext.h"
#include "sim_link.h"
#include "sobald.h"

namespace rir::testhilfe {

struct SimKontext {
    explicit SimKontext(int comart = 1, QDateTime start = QDateTime(QDate(2012, 3, 24), QTime(12, 0, 0)))
        : uhr(start), speicher(dir.filePath("s.ini")), k(melder, uhr, speicher, 7),
          sio(std::make_shared<sim::SimSeriell>(sim, uhr)), tcp(std::make_shared<sim::SimTcp>(sim, uhr)) {
        k.link.Sio = sio;
        k.link.Csc = tcp;
        k.link.ComArt = static_cast<std::int16_t>(comart);
        k.link.Comport = 1;
        k.link.HostName = k.link.HostNameIP = "127.0.0.1";
        k.link.HostPort = 4001;
        Schnittstelle_setzen(k.link);
    }

    int anzahl(const std::string& befehl) const {
        return static_cast<int>(std::count(sim.protokoll.begin(), sim.protokoll.end(), befehl));
    }

    QTemporaryDir dir;
    SkriptMelder melder;
    TestUhr uhr;
    Einstellungsspeicher speicher;
    Kontext k;
    sim::Steuergeraet sim;
    std::shared_ptr<sim::SimSeriell> sio;
    std::shared_ptr<sim::SimTcp> tcp;
};

// Runs pruefen between the passes of a loop that processes events, until it
// returns true; then runs danach once.
inline void solange(QObject* eltern, std::function<bool()> fertig, std::function<void()> danach) {
    test::sobald(eltern, std::move(fertig), std::move(danach));
}

} // namespace rir::testhilfe
