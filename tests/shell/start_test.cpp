/*
 * Checks how the shell starts and ends a session: settings read from and written to an ini file,
 * the questions asked before unsaved project data is dropped, the main window's caption, and the
 * launcher that opens windows by name. Most tests build their own Umgebung, whose context k
 * carries the settings and whose melder replays scripted answers and records each message shown. A
 * test therefore queues its answers first, calls the function, then reads the recorded messages.
 * Settings travel from the store through Einstellungen_lesen into the context and back through
 * Einstellungen_schreiben.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "link/dienste/setup.h"
#include "shell/dateidienst.h"
#include "shell/start.h"
#include "shell_fixture.h"

using namespace rir;
using namespace rir::test;

TEST(Einstellungen, FirstStartGivesTheDefaults) {
    Umgebung u;
    Einstellungen_lesen(u.k);
    EXPECT_EQ(u.k.link.Comport, 1);
    EXPECT_EQ(u.k.einstellungen.Standardordner, QDir::homePath().toStdString());
    // The switch dates are counted from 1 to 20, matching the numbers in their keys; index 0 is
    // not checked.
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(u.k.einstellungen.Sowi_Zeit[static_cast<std::size_t>(n)], "02.02.2002");
    EXPECT_EQ(u.k.einstellungen.Richt_Mode, 0);
    EXPECT_EQ(u.k.einstellungen.Epson, 0);
    EXPECT_EQ(u.k.link.ComArt, 0);
    EXPECT_EQ(u.k.einstellungen.EventSperr, 0);
    EXPECT_EQ(u.k.link.HostName, "192.168.000.000");
    EXPECT_EQ(u.k.link.HostNameIP, "192.168.000.000");
    EXPECT_EQ(u.k.link.HostPort, 4001);
}

TEST(Einstellungen, WrittenValuesAreReadBackUnderTheirKeys) {
    Umgebung u;
    u.k.link.Comport = 4;
    // The space and the umlaut are deliberate: the path must come back from the ini file
    // unchanged.
    u.k.einstellungen.Standardordner = "/home/kunde/Projekte Müller";
    u.k.einstellungen.Sowi_Zeit[7] = "31.03.2013";
    u.k.einstellungen.Richt_Mode = 2;
    u.k.einstellungen.Epson = 1;
    u.k.link.ComArt = 2;
    u.k.einstellungen.EventSperr = 1;
    u.k.link.HostName = "server.local";
    u.k.link.HostNameIP = "10.0.0.7";
    u.k.link.HostPort = 4002;
    Einstellungen_schreiben(u.k);

    // Reads the file past the program's own store, so a renamed key shows up here even if reading
    // and writing still agree with each other.
    QSettings roh(u.ini, QSettings::IniFormat);
    EXPECT_EQ(roh.value("Startup/comport").toString(), "4");
    EXPECT_EQ(roh.value("Startup/sowi_zeit7_txt").toString(), "31.03.2013");
    EXPECT_EQ(roh.value("Startup/HostName").toString(), "server.local");
    // The resolved address, not the typed name.
    EXPECT_EQ(roh.value("Startup/HostNameIP").toString(), "10.0.0.7");
    EXPECT_EQ(roh.value("Startup/HostPort").toString(), "4002");
    // Twenty switch dates plus nine single values, Comport, Standardordner, Richt_Mode, Epson,
    // ComArt, EventSperr, HostName, HostNameIP and HostPort, make 29. A new setting changes this
    // count.
    EXPECT_EQ(roh.allKeys().size(), 29);

    Umgebung v;
    // The second store opens the first one's file, while v lends only its message sink and clock.
    // What k2 holds after reading can then only come from the file, not from values left in u.k.
    Einstellungsspeicher zweiter(u.ini);
    Kontext k2(v.melder, v.uhr, zweiter, 1);
    Einstellungen_lesen(k2);
    EXPECT_EQ(k2.einstellungen.Standardordner, "/home/kunde/Projekte Müller");
    EXPECT_EQ(k2.einstellungen.Richt_Mode, 2);
    EXPECT_EQ(k2.link.ComArt, 2);
    EXPECT_EQ(k2.einstellungen.EventSperr, 1);
    EXPECT_EQ(k2.link.HostPort, 4002);
}

TEST(Einstellungen, DamagedIntegersFallBackToTheirDefaults) {
    struct Fall {
        const char* schluessel;
        const char* wert;
    };
    // One damaged entry per pass, each in a fresh environment. The cases cover text that is no
    // number, a letter o among digits, an empty value, and numbers outside the range: Richt_Mode 2
    // is accepted above, 3 and -1 are not.
    for (const Fall f : {Fall{"comport", "x"}, Fall{"comport", "70000"}, Fall{"richt_mode", "3"},
                         Fall{"richt_mode", "-1"}, Fall{"ComArt", "5"}, Fall{"HostPort", "40o1"},
                         Fall{"HostPort", ""}}) {
        Umgebung u;
        u.speicher.schreiben(f.schluessel, f.wert);
        Einstellungen_lesen(u.k);
        SCOPED_TRACE(std::string(f.schluessel) + "=" + f.wert);
        EXPECT_EQ(u.k.link.Comport, 1);
        EXPECT_EQ(u.k.einstellungen.Richt_Mode, 0);
        EXPECT_EQ(u.k.link.ComArt, 0);
        EXPECT_EQ(u.k.link.HostPort, 4001);
    }
    // The arguments are text, default, lowest and highest value. Blanks around the number and a
    // plus sign are accepted, but "3.5" gives the default 1 and is not cut to 3.
    EXPECT_EQ(ganzzahl_lesen(" 7 ", 1, 0, 10), 7);
    EXPECT_EQ(ganzzahl_lesen("+3", 1, 0, 10), 3);
    EXPECT_EQ(ganzzahl_lesen("3.5", 1, 0, 10), 1);
}

TEST(Schliessen, AnswersToTheTwoQuestions) {
    struct Fall {
        std::vector<Knopf> antworten;
        bool schliesst;
        int fragen;
    };
    // Ja means going back to save in both questions, so it never closes. Only Nein twice closes,
    // and Ja or Abbrechen at the first question means the second is not asked.
    const std::vector<Fall> faelle = {
        {{Knopf::Ja}, false, 1},
        {{Knopf::Abbrechen}, false, 1},
        {{Knopf::Nein, Knopf::Ja}, false, 2},
        {{Knopf::Nein, Knopf::Nein}, true, 2},
    };
    for (const auto& f : faelle) {
        SkriptMelder m;
        m.antworten.assign(f.antworten.begin(), f.antworten.end());
        Zufall z(1);
        auto p = neues_projekt(z);
        p->Projekt_geaendert = 1;
        EXPECT_EQ(Schliessen_erlaubt(*p, m), f.schliesst);
        // Stops the test on a wrong count, because the messages are accessed by index below.
        ASSERT_EQ(static_cast<int>(m.gezeigt.size()), f.fragen);
        // One beep per attempt to close, even when two questions follow.
        EXPECT_EQ(m.pieps, 1);
        // Agreeing to drop the changes also clears the changed mark; a refused close must leave it
        // set, or the next attempt would ask nothing.
        EXPECT_EQ(p->Projekt_geaendert, f.schliesst ? 0 : 1);
        const Meldung& erste = m.gezeigt[0];
        EXPECT_EQ(erste.titel, "QEL-Datei");
        EXPECT_EQ(erste.knoepfe, Knoepfe::JaNeinAbbrechen);
        EXPECT_EQ(erste.symbol, Symbol::Frage);
        EXPECT_EQ(erste.text, "Es existieren ungespeicherte Projektdaten! Speichern?\n\nMit 'Ja' gelangen Sie zurück "
                              "ins Hauptmenu und können die Datei wie gewohnt speichern.\n\n");
        if (f.fragen == 2) {
            EXPECT_EQ(m.gezeigt[1].text, "Wirklich nicht speichern? Mit 'Ja' gelangen Sie zurück ins Hauptmenu und "
                                         "können die Datei wie gewohnt speichern.");
            EXPECT_EQ(m.gezeigt[1].knoepfe, Knoepfe::JaNein);
            EXPECT_EQ(m.gezeigt[1].symbol, Symbol::Kritisch);
        }
    }
    // An unchanged project closes without a question or a beep, so no answer is queued.
    SkriptMelder m;
    Zufall z(1);
    auto p = neues_projekt(z);
    EXPECT_TRUE(Schliessen_erlaubt(*p, m));
    EXPECT_TRUE(m.gezeigt.empty());
    EXPECT_EQ(m.pieps, 0);
}

// After a transfer gave the project a new identity and before it was saved,
// dropping the changes leaves a file the controller no longer takes: the
// question that drops them says so. Saving ends it.
TEST(Schliessen, AfterATransferTheQuestionSaysTheFileNoLongerMatches) {
    Umgebung u;
    Projekt& p = u.k.p();
    p.Projekt_Pfad = u.pfad("haus");
    p.Dateityp = "910";
    p.Projekt_geaendert = 1;
    p.Kennung_ungespeichert = 1;
    const std::string hinweis = "Die Daten wurden zum VEVavezov gesendet; ohne Speichern passt diese Projektdatei "
                                "nicht mehr zum VEVavezov";
    // Ending with Ja keeps the project open and unsaved, so the same state can be asked about
    // again below.
    u.melder.antworten = {Knopf::Nein, Knopf::Ja};
    EXPECT_FALSE(Schliessen_erlaubt(p, u.melder));
    ASSERT_EQ(u.melder.gezeigt.size(), 2u);
    // rfind with start position 0 matches only at the very beginning: the notice must come before
    // the usual question, which the next check finds after it.
    EXPECT_EQ(u.melder.gezeigt[1].text.rfind(hinweis, 0), 0u) << u.melder.gezeigt[1].text;
    EXPECT_NE(u.melder.gezeigt[1].text.find("Wirklich nicht speichern?"), std::string::npos);
    // The transfer broke: the file fits only where its marks were kept, and
    // the question says so.
    p.Projekt_ID_in_Arbeit = "0001000200038003";
    // The recorded messages add up over calls; without clearing, the count below would be 4
    // instead of 2.
    u.melder.gezeigt.clear();
    u.melder.antworten = {Knopf::Nein, Knopf::Ja};
    EXPECT_FALSE(Schliessen_erlaubt(p, u.melder));
    ASSERT_EQ(u.melder.gezeigt.size(), 2u);
    EXPECT_EQ(u.melder.gezeigt[1].text.rfind("Die Übertragung zum VEVavezov wurde abgebrochen. Ohne Speichern passt "
                                             "diese Projektdatei nur noch auf diesem Computer zum VEVavezov",
                                             0),
              0u)
        << u.melder.gezeigt[1].text;
    EXPECT_NE(u.melder.gezeigt[1].text.find("Von einem anderen Computer aus"), std::string::npos);
    EXPECT_NE(u.melder.gezeigt[1].text.find("\"Initialisieren\""), std::string::npos);
    projekt_speichern(u.k);
    EXPECT_EQ(p.Kennung_ungespeichert, 0);
    // Set again because without unsaved changes no question would appear, and the missing notice
    // would prove nothing.
    p.Projekt_geaendert = 1;
    u.melder.gezeigt.clear();
    u.melder.antworten = {Knopf::Nein, Knopf::Nein};
    EXPECT_TRUE(Schliessen_erlaubt(p, u.melder));
    ASSERT_EQ(u.melder.gezeigt.size(), 2u);
    EXPECT_EQ(u.melder.gezeigt[1].text.find(hinweis), std::string::npos);
}

TEST(Startwerte, Caption) {
    // The extension is added by the caption itself; the name is passed without it.
    EXPECT_EQ(haupt_titel("Namenlos"), "RIRazer Hauptmenu  -  Namenlos.qel");
    EXPECT_EQ(haupt_titel("/p/Haus", true), "RIRazer Hauptmenu  -  /p/Haus.qel (Schreibgeschützt)");
}

TEST(Starter, UnregisteredWindowsSayNotAvailableRegisteredOnesOpen) {
    Umgebung u;
    EXPECT_FALSE(u.k.starter.oeffnen("Init_flash", u.k));
    ASSERT_EQ(u.melder.gezeigt.size(), 1u);
    EXPECT_EQ(u.melder.gezeigt[0].text, "Diese Funktion ist noch nicht verfügbar.");
    EXPECT_EQ(u.melder.gezeigt[0].symbol, Symbol::Information);

    int geoeffnet = 0;
    u.k.starter.registrieren("Init_flash", [&](Kontext& k, QWidget*) {
        // The opener must get the caller's own context, not a copy, so that what a window changes
        // reaches the program.
        EXPECT_EQ(&k, &u.k);
        ++geoeffnet;
    });
    EXPECT_TRUE(u.k.starter.vorhanden("Init_flash"));
    EXPECT_TRUE(u.k.starter.oeffnen("Init_flash", u.k));
    EXPECT_EQ(geoeffnet, 1);
    // Still the one message from the failed attempt: opening a registered window adds none.
    EXPECT_EQ(u.melder.gezeigt.size(), 1u);
}

// "C:", the default folder earlier versions stored, is no folder here: the
// options window shows the user's home folder, and "&OK" keeps it.
TEST(Einstellungen, DriveCBecomesTheHomeFolderInTheOptionsWindow) {
    for (const char* gespeichert : {"C:", ""}) {
        SCOPED_TRACE(gespeichert);
        Umgebung u;
        u.speicher.schreiben("standarddir", gespeichert);
        Einstellungen_lesen(u.k);
        // The rir:: is needed: inside a TEST body the plain name Setup finds a member of
        // GoogleTest's own Test class first.
        rir::Setup fenster(u.k, {});
        fenster.show();
        EXPECT_EQ(fenster.findChild<QLineEdit*>("Text1")->text(), QDir::toNativeSeparators(QDir::homePath()));
        QTest::mouseClick(fenster.findChild<QPushButton*>("OK"), Qt::LeftButton);
        // The box shows the path with the platform's separators, but it is stored with Qt's
        // forward slashes.
        EXPECT_EQ(u.k.einstellungen.Standardordner, QDir::homePath().toStdString());
    }
    // Counter-check: a real path is taken over as stored and not replaced by the home folder.
    Umgebung u;
    u.speicher.schreiben("standarddir", "/srv/projekte");
    Einstellungen_lesen(u.k);
    EXPECT_EQ(u.k.einstellungen.Standardordner, "/srv/projekte");
}
