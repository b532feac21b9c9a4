// The erase against the simulator program over TCP and a pseudo-terminal,
// with a controller that sends more than asked: every reply is followed by a
// complete "F00" frame, which must not be taken for the end of the erase.
#include <gtest/gtest.h>

#include "transfer/init_flash_hilfe.h"
#include "sim_programm.h"

using namespace rir;

#ifdef RIR_CONTROLLER_SIM
TEST(LoeschenSim, OnlyTheEraseStreamEndsTheErase) {
    struct Fall {
        const char* name;
        bool flash_fehler;
        int ergebnis;
        const char* meldung;
    } faelle[] = {
        {"erased", false, 0, "Senden ist jetzt möglich"},
        {"flash error", true, 1,
         "Fehler im Flash: Das Löschen des VEVavezov ist fehlgeschlagen. Bitte initialisieren Sie den VEVavezov erneut."},
    };
    for (const bool tcp : {true, false}) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(tcp ? "TCP, " : "pseudo-terminal, ") + f.name);
            QStringList argumente{"--wrong-length", "6", "--events-ms", "0"};
            if (f.flash_fehler) argumente << "--flash-error";
            test::SimProgramm sim(tcp, argumente);
            ASSERT_TRUE(sim.laeuft()) << "controller-sim did not start";
            sim.k.p().Dateityp = "910";
            sim.k.p().Projekt_Pfad = sim.dir.filePath("Haus.qel").toStdString();
            test::Beobachter anzeige;
            Init_flash_Ablauf a(sim.k.p(), *sim.k.arbeit, sim.leitung(), sim.k.zufall, anzeige);
            sim.melder.antworten = {Knopf::Ja};
            a.loeschen();

            EXPECT_EQ(a.Sende_Ergebnis, f.ergebnis);
            EXPECT_EQ(sim.melder.letzter_text(), f.meldung);
            // The whole progress stream was read: one line per step, then its "F00".
            std::size_t schritte = 0;
            for (std::size_t i = anzeige.text.find(" %  ok "); i != std::string::npos;
                 i = anzeige.text.find(" %  ok ", i + 1))
                ++schritte;
            EXPECT_EQ(schritte, 60u) << anzeige.text;
            EXPECT_EQ(anzeige.text.substr(anzeige.text.size() - 3), "F00");
        }
    }
}
#endif
