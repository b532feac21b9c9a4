// A transfer that breaks, and the question that drops the unsaved project
// afterwards: it says where the file still fits. What this computer kept of
// the broken transfer lets the file fit here; where the settings could not be
// written (the user sent all the same), nothing is kept once the program ends,
// and the question promises nothing for this computer either.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/speicher_adapter.h"
#include "shell/start.h"
#include "transfer/init_flash_hilfe.h"
#include "../dienste/sim_kontext.h"

using namespace rir;
using rir::testhilfe::SimKontext;

TEST(AbbruchHinweis, TheClosingQuestionPromisesOnlyWhatThisComputerKeeps) {
    for (const bool schreibbar : {true, false}) {
        SCOPED_TRACE(schreibbar ? "settings written" : "settings that cannot be written");
        SimKontext s;
        QTemporaryDir dir;
        if (!schreibbar) {
            // A file stands where the settings' folder should be.
            QFile versperrt(dir.filePath("einstellungen"));
            ASSERT_TRUE(versperrt.open(QIODevice::WriteOnly));
        }
        Einstellungsspeicher einstellungen(dir.filePath("einstellungen/RIRazer.ini"));
        Speicher_Adapter kennungen(einstellungen);
        Projekt& p = s.k.p();
        p.Projekt_Pfad = dir.filePath("Haus").toStdString();
        p.Dateityp = "910";
        test::fuellen(p);
        test::Beobachter anzeige;
        Leitung l{s.k.link, *s.sio, *s.tcp, s.melder, s.uhr};
        Init_flash_Ablauf ablauf(p, *s.k.arbeit, l, s.k.zufall, anzeige);
        ablauf.jahr = 2013;
        ablauf.kennungen = &kennungen;
        s.melder.antworten = {Knopf::Ja};
        ablauf.loeschen();
        ASSERT_EQ(ablauf.Sende_Ergebnis, 0) << s.melder.letzter_text();

        // Sent all the same where asked; the line drops among the records.
        s.melder.gezeigt.clear();
        s.melder.antworten.clear();
        if (!schreibbar) s.melder.antworten = {Knopf::Ja};
        anzeige.bei_befehl = [&s](const std::string& r) {
            if (r.rfind("D00A", 0) == 0) s.sim.fehler.stumm = true;
        };
        EXPECT_EQ(ablauf.senden(), Sendeausgang::Fehler);
        EXPECT_EQ(s.melder.gezeigt.front().text.find("nicht gespeichert werden") != std::string::npos, !schreibbar)
            << s.melder.gezeigt.front().text;

        s.melder.gezeigt.clear();
        s.melder.antworten = {Knopf::Nein, Knopf::Ja};
        EXPECT_FALSE(Schliessen_erlaubt(p, s.melder));
        ASSERT_EQ(s.melder.gezeigt.size(), 2u);
        const std::string& t = s.melder.gezeigt[1].text;
        EXPECT_EQ(t.find("auf diesem Computer") != std::string::npos, schreibbar) << t;
        EXPECT_NE(t.find("\"Initialisieren\""), std::string::npos) << t;
        if (!schreibbar) EXPECT_NE(t.find("keine Projektdatei mehr zum VEVavezov"), std::string::npos) << t;
    }
}
