// The receiver download lowers the receivers' change flags, so it reads the
// identity of the controller on the line first: receivers behind a controller
// that does not hold the project (the line moved to another installation)
// get nothing, and their flags stay; a controller that answers the read with
// a status code is named as it answered.
#include <gtest/gtest.h>

#include "link/fehlertabellen.h"
#include "weather/enocean.h"
#include "weather_fixture.h"

using namespace rir;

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
        p.Empfaenger_vorhanden[3] = p.Empfaenger_geaendert[3] = 1;
        p.Enocean_ID[300] = "0A0B0C0D";
        p.Enocean_Empfaenger[300] = 3;
        p.Apparat_Adresse[300] = "12";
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
