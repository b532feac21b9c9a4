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

// The transmitter and receiver fields of a project, to show that a window
// left them exactly as they were.
struct Enocean_Stand {
    explicit Enocean_Stand(const Projekt& p)
        : id(p.Enocean_ID), schluessel(p.Enocean_Schluessel), ort(p.Enocean_Ort), empfaenger(p.Enocean_Empfaenger),
          typ(p.Enocean_Typ), lux(p.Enocean_Lux), option3(p.Enocean_Option3), option4(p.Enocean_Option4),
          vorhanden(p.Empfaenger_vorhanden), empfaenger_ort(p.Empfaenger_Ort), geaendert(p.Empfaenger_geaendert) {}
    bool operator==(const Enocean_Stand&) const = default;

    Tab<std::string, kApparate> id, schluessel, ort;
    Tab<i16, kApparate> empfaenger, typ, lux, option3, option4;
    Tab<u8, kEmpfaenger> vorhanden;
    Tab<std::string, kEmpfaenger> empfaenger_ort;
    Tab<u8, kEmpfaenger> geaendert;
};

struct Wetterumgebung {
    explicit Wetterumgebung(int comart = 1) {
        v.Sio = sio;
        v.Csc = tcp;
        v.ComArt = static_cast<std::int16_t>(comart);
        v.Comport = 1;
        v.HostName = v.HostNameIP = "127.0.0.1";
        v.HostPort = 4001;
        Schnittstelle_setzen(v);
        // The controller holds the project, as after its transfer.
        sim.projekt_id_setzen(projekt->Projekt_ID);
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
