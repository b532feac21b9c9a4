// The receiver download lowers the receivers' change flags, so it reads the
// identity of the controller on the line first: receivers behind a controller
// that does not hold the project (the line moved to another installation)
// get nothing, and their flags stay; a controller that answers the read with
// a status code is named as it answered.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "busgeraete.h"
#include "link/fehlertabellen.h"
#include "weather/enocean.h"
#include "weather_fixture.h"

using namespace rir;

namespace {
// Receiver 3 flagged, with one transmitter learnt into it.
void ein_empfaenger(Projekt& p) {
    p.Empfaenger_vorhanden[3] = p.Empfaenger_geaendert[3] = 1;
    p.Enocean_ID[300] = "0A0B0C0D";
    p.Enocean_Empfaenger[300] = 3;
    p.Apparat_Adresse[300] = "12";
}
} // namespace

TEST(DownloadKennung, OnlyAControllerThatHoldsTheProjectGetsTheReceivers) {
    struct Fall {
        const char* name;
        std::function<void(test::Wetterumgebung&)> geraet;
        const char* meldung;   // how the box begins
    };
    const std::string nicht = "Die Funkempfänger werden nicht aktualisiert: ";
    const std::vector<Fall> faelle = {
        {"another project", [](test::Wetterumgebung& u) { u.sim.projekt_id_setzen("1111222233334444"); },
         "Der VEVavezov an der Leitung hält dieses Projekt nicht."},
        {"an erased controller", [](test::Wetterumgebung& u) { u.sim.projekt_id_setzen("FFFFFFFFFFFFFFFF"); },
         "Der VEVavezov an der Leitung hält dieses Projekt nicht."},
        {"a status code to the read",
         [](test::Wetterumgebung& u) {
             u.sim.fehler.fehlercode = "F03";
             u.sim.fehler.fehlercode_bei = "D";
         },
         "Die Projektkennung des VEVavezov kann nicht gelesen werden. F03: Overrun-, Noise- oder Frame-Fehler auf RS 232"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        test::Wetterumgebung u;
        Projekt& p = u.p();
        ein_empfaenger(p);
        f.geraet(u);
        Leitung l = u.leitung();
        std::string status;
        EXPECT_EQ(Empfaenger_Download(p, l, false, {nullptr, [&status](const std::string& t) { status = t; }}), 0);
        EXPECT_EQ(status, "Die Funkempfänger wurden nicht aktualisiert.");
        ASSERT_EQ(u.melder.gezeigt.size(), 1u);
        EXPECT_EQ(u.melder.letzter_text().rfind(nicht + f.meldung, 0), 0u) << u.melder.letzter_text();
        EXPECT_TRUE(u.telegramme().empty());
        EXPECT_EQ(p.Empfaenger_geaendert[3], 1);
    }
}

// The line moves to another installation's controller while the download
// runs (an adapter swapped): its receivers get the tables and confirm them,
// but no flag goes down, since the identity read again before
// the flags are lowered is not the one the download began with; the words
// say the line reached another controller.
TEST(DownloadKennung, ALineThatMovesDuringTheDownloadLowersNoFlag) {
    test::Wetterumgebung u;
    Projekt& p = u.p();
    ein_empfaenger(p);
    sim::Busgeraete bus_a, bus_b;
    bus_a.empfaenger[3];
    bus_b.empfaenger[3];
    u.sim.busteilnehmer = [&bus_a](const std::string& t) { return bus_a.telegramm(t); };
    sim::Steuergeraet anderes;
    anderes.projekt_id_setzen("1111222233334444");
    anderes.busteilnehmer = [&bus_b](const std::string& t) { return bus_b.telegramm(t); };
    Leitung l = u.leitung();
    bool umgesteckt = false;
    std::string status;
    // Right after the identity check, before the first telegram.
    auto umstecken = [&](int) {
        if (!umgesteckt) std::swap(u.sim, anderes);
        umgesteckt = true;
    };
    const int e = Empfaenger_Download(p, l, false, {umstecken, [&status](const std::string& t) { status = t; }});
    ASSERT_TRUE(umgesteckt);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(status, "Die Funkempfänger bleiben zum Senden vorgemerkt.");
    EXPECT_EQ(p.Empfaenger_geaendert[3], 1);
    // The other controller's receiver took the table whole.
    EXPECT_NE(bus_b.empfaenger[3].tabelle, (std::array<std::uint8_t, 256>{}));
    ASSERT_FALSE(u.melder.gezeigt.empty());
    EXPECT_NE(u.melder.letzter_text().find("Die Leitung führt jetzt zu einem anderen VEVavezov. Er meldet die "
                                           "Projektkennung 1111222233334444"),
              std::string::npos)
        << u.melder.letzter_text();

    // On the line again, the controller the download began with takes it all.
    std::swap(u.sim, anderes);
    u.melder.gezeigt.clear();
    EXPECT_EQ(Empfaenger_Download(p, l, false, {nullptr, [&status](const std::string& t) { status = t; }}),
              kDownload_fertig)
        << u.melder.letzter_text();
    EXPECT_EQ(p.Empfaenger_geaendert[3], 0);
    EXPECT_EQ(bus_a.empfaenger[3].tabelle, bus_b.empfaenger[3].tabelle);
}

namespace {
// A device server whose line can be moved to another controller right
// before a command goes out.
struct Umsteckbar : sim::SimTcp {
    using sim::SimTcp::SimTcp;
    std::function<void(const std::string&)> vor_dem_senden;
    std::int32_t cscPutData(std::int32_t handle, const std::string& daten) override {
        if (vor_dem_senden) vor_dem_senden(daten);
        return sim::SimTcp::cscPutData(handle, daten);
    }
};
} // namespace

// The line moves to another installation's controller between the range and
// the read of the identity checked before the flags are lowered: the other
// one holds no range and answers "F06". The identity read again is another
// one, and the words say the line reached another controller, not what the
// code means; no flag goes down.
TEST(DownloadKennung, AnF06FromAnotherControllerIsNamedAsTheLineMoved) {
    test::Wetterumgebung u;
    Projekt& p = u.p();
    ein_empfaenger(p);
    sim::Busgeraete bus;
    bus.empfaenger[3];
    u.sim.busteilnehmer = [&bus](const std::string& t) { return bus.telegramm(t); };
    sim::Steuergeraet anderes;
    anderes.projekt_id_setzen("1111222233334444");
    Umsteckbar tcp(u.sim, u.uhr);
    Leitung l{u.v, *u.sio, tcp, u.melder, u.uhr};
    bool telegramme = false, umgesteckt = false;
    tcp.vor_dem_senden = [&](const std::string& d) {
        telegramme = telegramme || d[0] == 'X';
        if (telegramme && !umgesteckt && d[0] == 'R') {
            std::swap(u.sim, anderes);
            umgesteckt = true;
        }
    };
    std::string status;
    EXPECT_EQ(Empfaenger_Download(p, l, false, {nullptr, [&status](const std::string& t) { status = t; }}), 0);
    ASSERT_TRUE(umgesteckt);
    EXPECT_EQ(status, "Die Funkempfänger bleiben zum Senden vorgemerkt.");
    EXPECT_EQ(p.Empfaenger_geaendert[3], 1);
    ASSERT_EQ(u.melder.gezeigt.size(), 1u) << u.melder.letzter_text();
    const std::string t = u.melder.letzter_text();
    EXPECT_EQ(t.rfind("Die Funkempfänger bleiben zum Senden vorgemerkt: Die Leitung führt jetzt zu einem anderen "
                      "VEVavezov. Er meldet die Projektkennung 1111222233334444",
                      0),
              0u)
        << t;
    EXPECT_EQ(t.find("F06"), std::string::npos) << t;
}
