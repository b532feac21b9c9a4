#pragma once
// A project and a link to the in-process simulated controller, with scripted
// boxes and a test clock.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "link/leitung.h"
#include "model/projekt.h"
#include "platform/meldung.h"
#include "sim_link.h"

namespace rir::test {

struct Wetterumgebung {
    explicit Wetterumgebung(int comart = 1) {
        v.Sio = sio;
        v.Csc = tcp;
        v.ComArt = static_cast<std::int16_t>(comart);
        v.Comport = 1;
        v.HostName = v.HostNameIP = "127.0.0.1";
        v.HostPort = 4001;
        Schnittstelle_setzen(v);
    }
    Leitung leitung() { return Leitung{v, *sio, *tcp, melder, uhr}; }
    Projekt& p() { return *projekt; }

    // Telegrams the controller put on the bus, without the leading "X".
    const std::vector<std::string>& telegramme() const { return sim.can_telegramme; }
    // Commands the controller received that begin with the given text.
    int anzahl_befehle(const std::string& anfang) const {
        int n = 0;
        for (const auto& b : sim.protokoll) n += b.rfind(anfang, 0) == 0;
        return n;
    }
    std::vector<std::string> texte() const {
        std::vector<std::string> t;
        for (const auto& m : melder.gezeigt) t.push_back(m.text);
        return t;
    }

    Zufall zufall{5};
    std::unique_ptr<Projekt> projekt = neues_projekt(zufall);
    SkriptMelder melder;
    TestUhr uhr;
    sim::Steuergeraet sim;
    std::shared_ptr<sim::SimSeriell> sio = std::make_shared<sim::SimSeriell>(sim, uhr);
    std::shared_ptr<sim::SimTcp> tcp = std::make_shared<sim::SimTcp>(sim, uhr);
    Verbindung v;
};

} // namespace rir::test
