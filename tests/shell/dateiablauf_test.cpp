#include <deque>
#include <gtest/gtest.h>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "model/projektdatei.h"
#include "platform/fremder_nutzer.h"
#include "shell/datei.h"
#include "shell/dateidienst.h"
#include "shell/gruss.h"
#include "shell/start.h"
#include "shell_fixture.h"
#include "sicherungsordner.h"
#include "haken_melder.h"
#include "tastatur.h"
#include "text/dateihilfen.h"
#include "text/textdatei.h"
#include "zugriffstaste.h"

using namespace rir;
using namespace rir::test;

namespace {

struct Dateiablauf_Test : ::testing::Test {
    Umgebung u;
    SkriptDialoge d;
    Dateiablauf a{u.k, d};
    Projekt& p = u.k.p();

    // A saved project named `name` with one output name, format 910.
    std::string gespeichert(const std::string& name, const std::string& ausgang = "Licht Küche") {
        p.Ausgangsname[0] = ausgang;
        p.Projekt_Pfad = u.pfad(name);
        p.Dateityp = "910";
        projekt_speichern(u.k);
        EXPECT_EQ(p.Speicherfehler, 0);
        return u.pfad(name) + ".qel";
    }

    std::vector<std::string> texte() const {
        std::vector<std::string> t;
        for (const auto& m : u.melder.gezeigt) t.push_back(m.text);
        return t;
    }

    // Opens `datei` as an ordinary user by the file window's
    // "&Bestehendes Projekt öffnen...", the boxes answered with `antworten`.
    void als_nutzer_oeffnen(const std::string& datei, std::deque<Knopf> antworten) {
        u.melder.gezeigt.clear();
        u.melder.antworten = std::move(antworten);
        d.oeffnen_antworten.push_back(Oeffnen_Wahl{datei, false});
        Datei f(u.k, nullptr, &d);
        aktiv_zeigen(f);
        Fremder_Nutzer anderer;
        zugriff(f, Qt::Key_B);
    }

    // Saves the project as an ordinary user by the file window's
    // "Projekt &speichern".
    void als_nutzer_speichern() {
        Datei f(u.k, nullptr, &d);
        aktiv_zeigen(f);
        Fremder_Nutzer anderer;
        zugriff(f, Qt::Key_S);
    }
};

const std::string kTextA =
    "Es existieren möglicherweise ungespeicherte Projektdaten!\n\n\nMöchten Sie das aktuelle Projekt noch speichern?\n\n";

} // namespace

TEST_F(Dateiablauf_Test, SaveUnderWritesTheFormatOfTheChosenFilter) {
    for (int filter : {1, 2, 3}) {
        const std::string name = u.pfad("typ" + std::to_string(filter) + ".qel");
        d.speichern_antworten.push_back(Speichern_Wahl{name, filter});
        p.Projekt_geaendert = 1;
        EXPECT_TRUE(a.Speichern_unter(false));
        EXPECT_EQ(zeile(datei_inhalt(name), 2), dateityp_fuer_filter(filter));
        EXPECT_EQ(p.Dateityp, dateityp_fuer_filter(filter));
        EXPECT_EQ(p.Projekt_Pfad, name.substr(0, name.size() - 4));
        EXPECT_EQ(p.Projekt_geaendert, 0);
    }
    EXPECT_EQ(u.speicher.lesen("last_file_0", "---").toStdString(), u.pfad("typ3"));
    // The dialog proposes the filter of the project's own format.
    EXPECT_EQ(d.vorgewaehlt, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(filter_fuer_dateityp("800"), 3);
    EXPECT_EQ(filter_fuer_dateityp("710"), 1);
    EXPECT_EQ(filter_fuer_dateityp(""), 1);
}

TEST_F(Dateiablauf_Test, SaveWritesUnderTheProjectNameAndRefusesReadOnly) {
    const std::string datei = gespeichert("haus");
    p.Ausgangsname[0] = "Licht Bad";
    p.Projekt_geaendert = 1;
    EXPECT_TRUE(a.Speichern());
    EXPECT_EQ(p.Projekt_geaendert, 0);
    EXPECT_NE(datei_inhalt(datei).find("Licht Bad"), std::string::npos);

    u.k.sitzung.Schreibgeschuetzt = 1;
    p.Ausgangsname[0] = "Licht Flur";
    p.Projekt_geaendert = 1;
    EXPECT_FALSE(a.Speichern());
    EXPECT_EQ(u.melder.letzter_text(), "Diese Datei ist schreibgeschützt. Bitte speichern Sie sie unter anderem Namen "
                                       "mit 'Projekt speichern unter...'.");
    EXPECT_EQ(datei_inhalt(datei).find("Licht Flur"), std::string::npos);
    EXPECT_EQ(p.Projekt_geaendert, 1);

    // Save under writes it and ends the read-only state.
    d.speichern_antworten.push_back(Speichern_Wahl{u.pfad("kopie.qel"), 1});
    EXPECT_TRUE(a.Speichern_unter(false));
    EXPECT_EQ(u.k.sitzung.Schreibgeschuetzt, 0);
    EXPECT_NE(datei_inhalt(u.pfad("kopie.qel")).find("Licht Flur"), std::string::npos);
}

TEST_F(Dateiablauf_Test, SavingAnUntitledProjectAsksForANameAndTheFailureKeepsTheProjectUnsaved) {
    p.Projekt_geaendert = 1;
    EXPECT_EQ(p.Projekt_Pfad, "Namenlos");
    // The save dialog is cancelled: the window closes, nothing is marked saved.
    EXPECT_TRUE(a.Speichern());
    EXPECT_EQ(d.vorschlaege, (std::vector<std::string>{"Namenlos"}));
    EXPECT_EQ(p.Projekt_geaendert, 1);

    // A folder that does not exist: the write fails.
    p.Projekt_Pfad = u.pfad("haus");
    p.Dateityp = "900";
    d.speichern_antworten.push_back(Speichern_Wahl{u.pfad("fehlt/haus.qel"), 1});
    const std::size_t vorher = u.melder.gezeigt.size();
    EXPECT_FALSE(a.Speichern_unter(false));
    EXPECT_GT(u.melder.gezeigt.size(), vorher);   // the project file said why
    EXPECT_EQ(p.Projekt_geaendert, 1);
    EXPECT_EQ(p.Projekt_Pfad, u.pfad("haus"));
    EXPECT_EQ(p.Dateityp, "900");
    EXPECT_FALSE(gibt_es(u.pfad("fehlt/haus.qel")));
}

TEST_F(Dateiablauf_Test, TheWrittenNameIsTheConfirmedOne) {
    const std::string alt = gespeichert("x", "alter Inhalt");
    const std::string alt_bytes = datei_inhalt(alt);
    p.Ausgangsname[0] = "neuer Inhalt";

    d.speichern_antworten.push_back(Speichern_Wahl{u.pfad("x.txt"), 1});
    EXPECT_TRUE(a.Speichern_unter(false));
    EXPECT_EQ(datei_inhalt(alt), alt_bytes);
    EXPECT_EQ(p.Projekt_Pfad, u.pfad("x.txt"));
    EXPECT_NE(datei_inhalt(u.pfad("x.txt.qel")).find("neuer Inhalt"), std::string::npos);

    // That name exists now and was not what the dialog confirmed: ask first.
    p.Ausgangsname[0] = "dritter Inhalt";
    const std::size_t vorher = u.melder.gezeigt.size();
    u.melder.antworten.push_back(Knopf::Nein);
    d.speichern_antworten.push_back(Speichern_Wahl{u.pfad("x.txt"), 1});
    p.Projekt_geaendert = 1;
    EXPECT_TRUE(a.Speichern_unter(false));
    ASSERT_EQ(u.melder.gezeigt.size(), vorher + 1);
    EXPECT_NE(u.melder.letzter_text().find("existiert bereits"), std::string::npos);
    EXPECT_EQ(datei_inhalt(u.pfad("x.txt.qel")).find("dritter Inhalt"), std::string::npos);
    EXPECT_EQ(p.Projekt_geaendert, 1);
}

TEST_F(Dateiablauf_Test, NameExportLeavesTheProjectAlone) {
    const std::string datei = gespeichert("haus");
    const std::string bytes = datei_inhalt(datei);
    p.Projekt_geaendert = 1;
    d.export_antworten.push_back(u.pfad("namen.iel"));
    EXPECT_TRUE(a.Speichern_unter(true));
    EXPECT_TRUE(gibt_es(u.pfad("namen.iel")));
    EXPECT_FALSE(gibt_es(u.pfad("namen.qel")));
    EXPECT_EQ(p.Projekt_Pfad, u.pfad("haus"));
    EXPECT_EQ(p.Dateityp, "910");
    EXPECT_EQ(p.Projekt_geaendert, 1);
    EXPECT_EQ(datei_inhalt(datei), bytes);
    EXPECT_EQ(d.vorschlaege.back(), u.pfad("haus"));
}

TEST_F(Dateiablauf_Test, NameExportNeverLandsOnTheProjectAndAsksBeforeReplacing) {
    const std::string datei = gespeichert("haus");
    const std::string bytes = datei_inhalt(datei);
    std::filesystem::create_symlink(datei, u.pfad("verweis.iel"));
    {
        std::ofstream(u.pfad("alt.iel")) << "alt";
    }
    p.Ausgangsname[1] = "Sonne 🌞";

    // A link to the project is refused with a box that names it; the dialog
    // comes again with that name, and 'Nein' to replacing "alt.iel" brings it
    // once more; the third name is new.
    d.export_antworten = {u.pfad("verweis.iel"), u.pfad("alt.iel"), u.pfad("neu.iel")};
    u.melder.antworten = {Knopf::OK, Knopf::Nein};
    EXPECT_TRUE(a.Speichern_unter(true));
    const auto t = texte();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_NE(t[0].find("\"" + u.pfad("verweis.iel") + "\" führt zu \"" + datei + "\" und ist eine Projektdatei."),
              std::string::npos) << t[0];
    EXPECT_EQ(t[1], "Die Datei \"" + u.pfad("alt.iel") + "\" existiert bereits.\n\nMöchten Sie sie ersetzen?");
    // The replaced character is named, with the file.
    EXPECT_EQ(u.melder.gezeigt[2].titel, "Zeichen ersetzt");
    EXPECT_NE(t[2].find(u.pfad("neu.iel")), std::string::npos);
    EXPECT_NE(t[2].find("\"Sonne 🌞\""), std::string::npos);
    EXPECT_EQ(t[2].find("Licht K"), std::string::npos);
    // Last, the file written; the boxes of the export carry its own title.
    EXPECT_EQ(t[3], "Die Namen wurden in die Datei \"" + u.pfad("neu.iel") + "\" exportiert.");
    EXPECT_EQ(u.melder.gezeigt[3].titel, "Namen exportieren");
    EXPECT_EQ(u.melder.gezeigt[1].titel, "Namen exportieren");
    EXPECT_EQ(d.vorschlaege, (std::vector<std::string>{u.pfad("haus"), u.pfad("verweis"), u.pfad("alt")}));
    EXPECT_EQ(datei_inhalt(datei), bytes);
    EXPECT_EQ(datei_inhalt(u.pfad("alt.iel")), "alt");
    EXPECT_NE(datei_inhalt(u.pfad("neu.iel")).find("\"Sonne ?\""), std::string::npos);
    EXPECT_EQ(p.Projekt_Pfad, u.pfad("haus"));

    // Saving under an existing project's name asks first, naming it.
    u.melder = SkriptMelder{};
    u.melder.antworten = {Knopf::Nein};
    d.speichern_antworten = {Speichern_Wahl{u.pfad("haus.qel"), 1}};
    EXPECT_TRUE(a.Speichern_unter(false));
    EXPECT_EQ(u.melder.letzter_text(), "Die Datei \"" + datei + "\" existiert bereits.\n\nMöchten Sie sie ersetzen?");
    EXPECT_EQ(datei_inhalt(datei), bytes);
}

TEST_F(Dateiablauf_Test, DialogsStartInTheProjectsFolderElseInTheDefaultFolder) {
    ASSERT_TRUE(QDir(u.dir.path()).mkpath("standard"));
    ASSERT_TRUE(QDir(u.dir.path()).mkpath("projekte"));
    u.k.einstellungen.Standardordner = u.pfad("standard");
    struct Fall {
        std::string pfad;
        std::string ordner;
    } faelle[] = {
        {"Namenlos", u.pfad("standard")},
        {u.pfad("projekte/haus"), u.pfad("projekte")},
        {u.pfad("weg/haus"), u.pfad("standard")},   // its folder is gone
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.pfad);
        p.Projekt_Pfad = f.pfad;
        p.Projekt_geaendert = 0;
        d.ordner.clear();
        a.Oeffnen();
        p.Projekt_Pfad = f.pfad;
        a.Speichern_unter(false);
        a.Speichern_unter(true);
        EXPECT_EQ(d.ordner, (std::vector<std::string>{f.ordner, f.ordner, f.ordner}));
        EXPECT_EQ(dialog_ordner(u.k), f.ordner);
    }
}

TEST_F(Dateiablauf_Test, OpenReadOnlyAndOpenAfterSaving) {
    const std::string datei = gespeichert("haus", "Storen Süd");
    Projekt_loeschen(p, u.k.zufall);
    p.Projekt_Pfad = "Namenlos";
    p.Dateityp.clear();
    d.oeffnen_antworten.push_back(Oeffnen_Wahl{datei, true});
    EXPECT_TRUE(a.Oeffnen());
    EXPECT_EQ(p.Ausgangsname[0], "Storen Süd");
    EXPECT_EQ(p.Projekt_Pfad, u.pfad("haus"));
    EXPECT_EQ(p.Dateityp, "910");
    EXPECT_EQ(u.k.sitzung.Schreibgeschuetzt, 1);
    EXPECT_EQ(p.Projekt_geaendert, 0);

    // Unsaved changes, "Ja": saved under a new name before the other file is opened.
    p.Ausgangsname[0] = "Licht Garage";
    p.Projekt_geaendert = 1;
    u.melder.antworten.push_back(Knopf::Ja);
    d.speichern_antworten.push_back(Speichern_Wahl{u.pfad("neu.qel"), 1});
    d.oeffnen_antworten.push_back(Oeffnen_Wahl{datei, false});
    EXPECT_TRUE(a.Oeffnen());
    EXPECT_EQ(texte().back(), kTextA);
    EXPECT_NE(datei_inhalt(u.pfad("neu.qel")).find("Licht Garage"), std::string::npos);
    EXPECT_EQ(p.Ausgangsname[0], "Storen Süd");
    EXPECT_EQ(u.k.sitzung.Schreibgeschuetzt, 0);
}

TEST_F(Dateiablauf_Test, ABackupIsRefusedAndTheFileWindowStays) {
    const std::string datei = gespeichert("haus", "aktuell");
    // The backup of an older file lies beside the project file of that name.
    std::filesystem::copy_file(datei, u.pfad("haus.71l"));
    p.Ausgangsname[0] = "im Fenster";
    d.oeffnen_antworten.push_back(Oeffnen_Wahl{u.pfad("haus.71l"), true});
    EXPECT_FALSE(a.Oeffnen());
    ASSERT_EQ(u.melder.gezeigt.size(), 1u);
    EXPECT_NE(texte().back().find("Sicherungskopie"), std::string::npos);
    EXPECT_EQ(p.Ausgangsname[0], "im Fenster");
    EXPECT_EQ(p.Projekt_Pfad, u.pfad("haus"));
    EXPECT_EQ(u.k.sitzung.Schreibgeschuetzt, 0);
}

TEST_F(Dateiablauf_Test, DeclinedSaveThenCancelledOpenKeepsEverything) {
    gespeichert("haus");
    p.Ausgangsname[0] = "ungespeichert";
    p.Projekt_geaendert = 1;
    u.melder.antworten.push_back(Knopf::Nein);
    EXPECT_TRUE(a.Oeffnen());   // dialog cancelled
    EXPECT_EQ(d.oeffnen_gefragt, 1);
    EXPECT_EQ(p.Ausgangsname[0], "ungespeichert");
    EXPECT_EQ(p.Projekt_geaendert, 1);
    EXPECT_EQ(p.Projekt_Pfad, u.pfad("haus"));

    // "Abbrechen" keeps the file window open and shows no dialog.
    u.melder.antworten.push_back(Knopf::Abbrechen);
    EXPECT_FALSE(a.Oeffnen());
    EXPECT_EQ(d.oeffnen_gefragt, 1);
    EXPECT_EQ(p.Projekt_geaendert, 1);
}

TEST_F(Dateiablauf_Test, DeclinedNewProjectChangesNothing) {
    gespeichert("haus");
    p.Dateityp = "800";
    p.Ausgangsname[0] = "ungespeichert";
    p.Projekt_geaendert = 1;
    for (Knopf bestaetigung : {Knopf::Nein, Knopf::Abbrechen}) {
        u.melder.antworten = {Knopf::Nein, bestaetigung};
        EXPECT_TRUE(a.Neu());
        EXPECT_EQ(p.Dateityp, "800");
        EXPECT_EQ(p.Ausgangsname[0], "ungespeichert");
        EXPECT_EQ(p.Projekt_geaendert, 1);
    }
    const Meldung& frage = u.melder.gezeigt.back();
    EXPECT_EQ(frage.text, "Neues Projekt erstellen (Setzt alle Eingaben und Daten auf Standardwerte zurück)?");
    EXPECT_EQ(frage.titel, "Info");
    EXPECT_EQ(frage.knoepfe, Knoepfe::JaNeinAbbrechen);
    EXPECT_EQ(frage.standardknopf, 1);   // "Nein"
    EXPECT_EQ(u.melder.gezeigt[0].titel, "Noch speichern?");
    EXPECT_EQ(u.melder.gezeigt[0].knoepfe, Knoepfe::JaNein);
}

TEST_F(Dateiablauf_Test, NewProjectIsEmptyAndSavedUnderTheChosenName) {
    gespeichert("haus");
    p.Dateityp = "800";
    u.k.sitzung.Schreibgeschuetzt = 1;
    const std::string alte_id = p.Projekt_ID;
    u.melder.antworten = {Knopf::Ja};
    d.speichern_antworten.push_back(Speichern_Wahl{u.pfad("neu.qel"), 1});
    EXPECT_TRUE(a.Neu());
    EXPECT_EQ(p.Ausgangsname[0], "");
    EXPECT_NE(p.Projekt_ID, alte_id);
    EXPECT_EQ(d.vorschlaege.back(), "Namenlos");
    EXPECT_EQ(d.vorgewaehlt.back(), 1);
    EXPECT_EQ(p.Projekt_Pfad, u.pfad("neu"));
    EXPECT_EQ(zeile(datei_inhalt(u.pfad("neu.qel")), 2), "910");
    EXPECT_EQ(p.Projekt_geaendert, 0);
    EXPECT_EQ(u.k.sitzung.Schreibgeschuetzt, 0);

    // Name dialog cancelled: an untitled empty project.
    u.melder.antworten = {Knopf::Ja};
    EXPECT_TRUE(a.Neu());
    EXPECT_EQ(p.Projekt_Pfad, "Namenlos");
    EXPECT_EQ(p.Dateityp, "910");
    EXPECT_EQ(p.Projekt_geaendert, 0);
}

TEST_F(Dateiablauf_Test, AppExportIsGatedByTheFormat) {
    int geoeffnet = 0;
    u.k.starter.registrieren("RARodo_Form", [&](Kontext&, QWidget*) { ++geoeffnet; });
    for (const char* typ : {"800", "900"}) {
        p.Dateityp = typ;
        EXPECT_FALSE(a.App_Export());
        EXPECT_EQ(u.melder.letzter_text(),
                  "Wenn Sie die neuen Funktionen von RIRazer-Version 9.102 nutzen möchten, wählen Sie 'Speichern "
                  "unter' und den Dateityp 910. Achtung: Das Betriebssystem des VEVavezovs muss auf die Version 9 "
                  "aufgerüstet werden.");
    }
    EXPECT_EQ(geoeffnet, 0);
    for (const char* typ : {"910", "", "710"}) {
        p.Dateityp = typ;
        EXPECT_TRUE(a.App_Export());
    }
    EXPECT_EQ(geoeffnet, 3);
}

// Through the file window: opening a damaged file warns, the first
// "Projekt speichern" keeps the file as it was beside it and names the copy,
// the next save replaces the file as usual.
TEST_F(Dateiablauf_Test, DamagedFileIsKeptBesideItByTheFirstSave) {
    const std::string datei = gespeichert("haus", "Licht Küche");
    const std::string beschaedigt = datei_inhalt(datei) + "X\r\n";
    std::ofstream(datei, std::ios::binary | std::ios::trunc) << beschaedigt;
    p.Projekt_geaendert = 0;
    u.melder.gezeigt.clear();

    Datei f(u.k, nullptr, &d);
    f.show();
    d.oeffnen_antworten.push_back(Oeffnen_Wahl{datei, false});
    f.findChild<QPushButton*>("Command2")->click();
    ASSERT_EQ(u.melder.gezeigt.size(), 1u);
    EXPECT_EQ(u.melder.gezeigt[0].titel, "Beschädigte Datei");
    EXPECT_EQ(p.Ausgangsname[0], "Licht Küche");
    EXPECT_EQ(p.Projekt_geaendert, 0);

    Datei g(u.k, nullptr, &d);
    g.show();
    p.Ausgangsname[0] = "Licht Bad";
    p.Projekt_geaendert = 1;
    g.findChild<QPushButton*>("Command3")->click();
    const std::string kopie = u.pfad("haus.beschaedigt.qel");
    EXPECT_EQ(datei_inhalt(kopie), beschaedigt);
    ASSERT_EQ(u.melder.gezeigt.size(), 2u);
    EXPECT_NE(u.melder.letzter_text().find("\"" + kopie + "\""), std::string::npos);
    EXPECT_NE(datei_inhalt(datei).find("Licht Bad"), std::string::npos);
    EXPECT_EQ(p.Projekt_geaendert, 0);
    EXPECT_TRUE(d.vorschlaege.empty());   // no name was asked for

    Datei h(u.k, nullptr, &d);
    h.show();
    p.Ausgangsname[0] = "Licht Flur";
    p.Projekt_geaendert = 1;
    h.findChild<QPushButton*>("Command3")->click();
    EXPECT_EQ(u.melder.gezeigt.size(), 2u);
    EXPECT_FALSE(gibt_es(u.pfad("haus.beschaedigt2.qel")));
    EXPECT_NE(datei_inhalt(datei).find("Licht Flur"), std::string::npos);
    EXPECT_EQ(datei_inhalt(kopie), beschaedigt);
}

namespace {

// App settings and EnOcean data, which only "REZadi 910" files hold (the
// EnOcean data also "REZadi 90x").
void app_und_enocean(Projekt& p) {
    p.App_Titel = "Villa Sonnenhang";
    p.App_Taste[3].Tastentext = "Licht Küche";
    p.Kombi_Standort[0] = "Keller";
    p.Enocean_ID[0] = "0180A1B2";
    p.Empfaenger_vorhanden[2] = 1;
}

} // namespace

// "Speichern unter" through the file window with a type that cannot hold all
// of the project names what the file would lack. "Nein" writes nothing and
// leads back to the dialog; "Ja" writes the file and the project stays
// unsaved, so closing asks. A type that holds everything asks nothing.
TEST_F(Dateiablauf_Test, SaveUnderAnOlderTypeSaysWhatIsLostAndKeepsTheMark) {
    struct Fall {
        int filter;
        std::vector<std::string> verloren;
    };
    const std::vector<Fall> faelle = {
        {2, {"die Einstellungen für die App (Titel und Tasteneigenschaften)"}},
        {3, {"die EnOcean-Daten (Sender und Funkempfänger)", "die Einstellungen für die App (Titel und Tasteneigenschaften)"}},
        {1, {}},
    };
    for (const auto& fall : faelle) {
        for (const Knopf antwort : {Knopf::Nein, Knopf::Ja}) {
            SCOPED_TRACE(std::to_string(fall.filter) + (antwort == Knopf::Ja ? " Ja" : " Nein"));
            if (fall.verloren.empty() && antwort == Knopf::Nein) continue;
            Umgebung u;
            SkriptDialoge d;
            Projekt& p = u.k.p();
            app_und_enocean(p);
            p.Projekt_Pfad = u.pfad("haus");
            p.Dateityp = "910";
            p.Projekt_geaendert = 1;
            const std::string name = u.pfad("alt.qel");
            d.speichern_antworten.push_back(Speichern_Wahl{name, fall.filter});
            u.melder.antworten = {antwort};

            Datei fenster(u.k, nullptr, &d);
            fenster.Form_Load();
            QTest::mouseClick(fenster.findChild<QPushButton*>("Command1"), Qt::LeftButton);

            if (fall.verloren.empty()) {
                EXPECT_TRUE(u.melder.gezeigt.empty());
                EXPECT_EQ(p.Projekt_geaendert, 0);
                continue;
            }
            ASSERT_EQ(u.melder.gezeigt.size(), 1u);
            const Meldung& m = u.melder.gezeigt[0];
            EXPECT_NE(m.text.find(fall.filter == 2 ? "\"REZadi 90x\"" : "\"REZadi 8xx\""), std::string::npos) << m.text;
            for (const auto& v : fall.verloren) EXPECT_NE(m.text.find("- " + v), std::string::npos) << v;
            if (fall.filter == 2) {
                EXPECT_EQ(m.text.find("EnOcean"), std::string::npos) << m.text;
            }
            EXPECT_EQ(m.knoepfe, Knoepfe::JaNein);
            EXPECT_EQ(m.standardknopf, 1);
            EXPECT_EQ(p.App_Titel, "Villa Sonnenhang");
            if (antwort == Knopf::Nein) {
                // Back to the dialog (cancelled there): nothing written, nothing changed.
                EXPECT_EQ(d.vorgewaehlt.size(), 2u);
                EXPECT_FALSE(gibt_es(name));
                EXPECT_EQ(p.Projekt_Pfad, u.pfad("haus"));
                EXPECT_EQ(p.Dateityp, "910");
                EXPECT_EQ(p.Projekt_geaendert, 1);
                continue;
            }
            EXPECT_EQ(zeile(datei_inhalt(name), 2), dateityp_fuer_filter(fall.filter));
            EXPECT_EQ(p.Projekt_Pfad, u.pfad("alt"));
            EXPECT_EQ(p.Projekt_geaendert, 1) << "memory holds more than the file";
            // Closing asks; "Abbrechen" keeps the program with the data.
            u.melder.gezeigt.clear();
            u.melder.antworten = {Knopf::Abbrechen};
            EXPECT_FALSE(Schliessen_erlaubt(p, u.melder));
            EXPECT_EQ(u.melder.gezeigt.size(), 1u);
            // The plain save of that type asks again, and "Nein" writes nothing.
            u.melder.gezeigt.clear();
            u.melder.antworten = {Knopf::Nein};
            p.Ausgangsname[1] = "Licht Flur";
            Dateiablauf a(u.k, d);
            EXPECT_FALSE(a.Speichern());
            EXPECT_EQ(u.melder.gezeigt.size(), 1u);
            EXPECT_EQ(datei_inhalt(name).find("Licht Flur"), std::string::npos);
            // Saved as 910 again, nothing is lost and the mark goes.
            d.speichern_antworten.push_back(Speichern_Wahl{u.pfad("neu.qel"), 1});
            u.melder.gezeigt.clear();
            EXPECT_TRUE(a.Speichern_unter(false));
            EXPECT_TRUE(u.melder.gezeigt.empty());
            EXPECT_EQ(p.Projekt_geaendert, 0);
            u.k.p().Projekt_Pfad = u.pfad("neu.qel");
            ASSERT_TRUE(projekt_laden(u.k));
            EXPECT_EQ(u.k.p().App_Titel, "Villa Sonnenhang");
            EXPECT_EQ(u.k.p().Enocean_ID[0], "0180A1B2");
        }
    }
}

// Without data that the chosen type drops, no type asks.
TEST_F(Dateiablauf_Test, TypeLossIsNamedOnlyForDataTheProjectHolds) {
    EXPECT_TRUE(Dateityp_Verlust(p, "800").empty());
    EXPECT_TRUE(Dateityp_Verlust(p, "900").empty());
    p.Empfaenger_vorhanden[2] = 1;
    EXPECT_EQ(Dateityp_Verlust(p, "800"), std::vector<std::string>{"die EnOcean-Daten (Sender und Funkempfänger)"});
    EXPECT_TRUE(Dateityp_Verlust(p, "900").empty());
    EXPECT_TRUE(Dateityp_Verlust(p, "910").empty());
    // EnOcean data of a combination without a location is not kept by any type.
    p.Empfaenger_vorhanden[2] = 0;
    p.Enocean_ID[16 * 5] = "0180A1B2";
    EXPECT_TRUE(Dateityp_Verlust(p, "800").empty());
}

namespace {

// The project as the file on disk reads back.
std::unique_ptr<Projekt> von_platte(const std::string& datei) {
    Zufall z{5};
    auto q = neues_projekt(z);
    const auto bytes = datei_lesen(datei);
    EXPECT_TRUE(bytes) << datei;
    if (bytes) Projektdatei_einlesen(*q, *bytes);
    return q;
}

// Releases the left mouse button over "P&rojekt speichern unter...", which
// only that release runs.
void speichern_unter_klicken(Datei& f) {
    auto* b = f.findChild<QPushButton*>("Command1");
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

} // namespace

// Where the temporary file of the save cannot go, what the file allows is
// saved all the same: a name near the folder's limit, and a writable file in
// a folder that takes no new file. Saved through the file window and read
// back from disk.
TEST_F(Dateiablauf_Test, WhatTheFileAllowsIsSavedThroughTheFileWindow) {
    Sicherungsordner_im_Test daten(u.pfad("daten"));
    const std::string lang = u.pfad(std::string(246, 'l') + ".qel");
    p.Ausgangsname[2] = "Licht Keller";
    p.Projekt_geaendert = 1;
    d.speichern_antworten.push_back(Speichern_Wahl{lang, 1});
    {
        Datei f(u.k, nullptr, &d);
        f.show();
        speichern_unter_klicken(f);
    }
    EXPECT_TRUE(u.melder.gezeigt.empty()) << u.melder.letzter_text();
    EXPECT_EQ(p.Projekt_Pfad, lang.substr(0, lang.size() - 4));
    EXPECT_EQ(p.Projekt_geaendert, 0);
    EXPECT_EQ(von_platte(lang)->Ausgangsname[2], "Licht Keller");

    // A folder that takes no new file, with a project file the user may write.
    namespace fs = std::filesystem;
    const fs::path ordner = fs::path(u.pfad("geschützt"));
    fs::create_directories(ordner);
    const std::string datei = (ordner / "haus.qel").string();
    p.Projekt_Pfad = (ordner / "haus").string();
    projekt_speichern(u.k);
    ASSERT_EQ(p.Speicherfehler, 0);
    if (::geteuid() == 0) ASSERT_EQ(::chown(datei.c_str(), test::kFremderNutzer, test::kFremdeGruppe), 0);
    fs::permissions(datei, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    fs::permissions(ordner, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    fs::permissions(u.dir.path().toStdString(), fs::perms::all);
    p.Ausgangsname[2] = "Licht Estrich";
    p.Projekt_geaendert = 1;
    d.vorschlaege.clear();
    {
        Datei f(u.k, nullptr, &d);
        f.show();
        test::Fremder_Nutzer anderer;
        zugriff(f, Qt::Key_S);   // "Projekt &speichern"
    }
    fs::permissions(ordner, fs::perms::owner_all);
    EXPECT_EQ(p.Projekt_geaendert, 0) << u.melder.letzter_text();
    EXPECT_EQ(p.Projekt_Pfad, (ordner / "haus").string());
    EXPECT_TRUE(d.vorschlaege.empty());   // no other name was asked for
    EXPECT_EQ(von_platte(datei)->Ausgangsname[2], "Licht Estrich");
    int eintraege = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(ordner)) ++eintraege;
    EXPECT_EQ(eintraege, 1);
    EXPECT_EQ(daten.eintraege(), 0);   // the copy of the old content is gone
}

namespace {

constexpr const char* kAbbruchDatei = "RIR_ABBRUCH_DATEI";
constexpr const char* kAbbruchSchritt = "RIR_ABBRUCH_SCHRITT";
constexpr const char* kAbbruchHalt = "RIR_ABBRUCH_HALT";
constexpr const char* kAbbruchMarke = "RIR_ABBRUCH_MARKE";
constexpr const char* kAbbruchByte = "RIR_ABBRUCH_BYTE";
constexpr const char* kAbbruchArt = "RIR_ABBRUCH_ART";

// A project file the other user may write, in a folder that takes no new
// file: a save goes in place. The settings file may be written by that user.
struct Geschuetzte_Datei {
    std::filesystem::path ordner;
    std::string datei;
    template <class U>
    Geschuetzte_Datei(U& u, const std::string& ausgang, const std::string& ordnername = "geschützt")
        : ordner(u.pfad(ordnername)) {
        namespace fs = std::filesystem;
        fs::create_directories(ordner);
        Projekt& p = u.k.p();
        p.Ausgangsname[0] = ausgang;
        p.Projekt_Pfad = (ordner / "haus").string();
        p.Dateityp = "910";
        projekt_speichern(u.k);
        EXPECT_EQ(p.Speicherfehler, 0);
        datei = p.Projekt_Pfad + ".qel";
        if (::geteuid() == 0) EXPECT_EQ(::chown(datei.c_str(), kFremderNutzer, kFremdeGruppe), 0);
        fs::permissions(datei, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
        fs::permissions(ordner, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
        fs::permissions(u.dir.path().toStdString(), fs::perms::all);
        fs::permissions(u.ini.toStdString(), fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                                                  fs::perms::others_exec));
    }
    ~Geschuetzte_Datei() { std::filesystem::permissions(ordner, std::filesystem::perms::owner_all); }
};

// A project file of the other user (for the owner alone), in a folder that
// takes new files: a save writes a new file and renames it over the project.
struct Offene_Datei {
    std::filesystem::path ordner;
    std::string datei;
    Offene_Datei(Umgebung& u, const std::string& ausgang, const std::string& name = "haus")
        : ordner(u.pfad("offen")) {
        namespace fs = std::filesystem;
        fs::create_directories(ordner);
        fs::permissions(ordner, fs::perms::all);
        Projekt& p = u.k.p();
        p.Ausgangsname[0] = ausgang;
        p.Projekt_Pfad = (ordner / name).string();
        p.Dateityp = "910";
        projekt_speichern(u.k);
        EXPECT_EQ(p.Speicherfehler, 0);
        datei = p.Projekt_Pfad + ".qel";
        if (::geteuid() == 0) EXPECT_EQ(::chown(datei.c_str(), kFremderNutzer, kFremdeGruppe), 0);
        fs::permissions(datei, fs::perms::owner_read | fs::perms::owner_write);
        fs::permissions(u.dir.path().toStdString(), fs::perms::all);
        fs::permissions(u.ini.toStdString(), fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                                                  fs::perms::others_exec));
    }
};

// The save that is stopped: this test program again, in a child process
// that runs Speichern_Abbruch.DISABLED_Kind on the file, killed at the step
// `schritt` of the write (in place, or "benannt" of a new file), or before
// its byte `byte` of a write in place. With `halt`,
// it first waits at that step until told to go on (the marker file `marke`
// says it waits; removing it lets it go on). `art` says what it does (see
// there).
class Abgebrochenes_Speichern {
public:
    Abgebrochenes_Speichern(const std::string& datei, const char* schritt, const char* halt = nullptr,
                            const std::string& marke = {}, std::optional<std::size_t> byte = {},
                            const char* art = "speichern") {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QString::fromLatin1(kAbbruchDatei), QString::fromStdString(datei));
        umgebung.insert(QString::fromLatin1(kAbbruchSchritt), QString::fromLatin1(schritt));
        umgebung.insert(QString::fromLatin1(kAbbruchArt), QString::fromLatin1(art));
        if (byte) umgebung.insert(QString::fromLatin1(kAbbruchByte), QString::number(*byte));
        if (halt) {
            umgebung.insert(QString::fromLatin1(kAbbruchHalt), QString::fromLatin1(halt));
            umgebung.insert(QString::fromLatin1(kAbbruchMarke), QString::fromStdString(marke));
        }
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        kind_.setProcessEnvironment(umgebung);
        kind_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        kind_.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=Speichern_Abbruch.DISABLED_Kind"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
    }
    ~Abgebrochenes_Speichern() {
        if (kind_.state() != QProcess::NotRunning) {
            kind_.kill();
            kind_.waitForFinished();
        }
    }
    // True when the child was killed part way.
    bool gestoppt() {
        if (!kind_.waitForFinished(120000)) return false;
        return kind_.exitStatus() == QProcess::CrashExit;
    }

private:
    QProcess kind_;
};

bool speichern_abbrechen(const std::string& datei, const char* schritt = "laenge") {
    return Abgebrochenes_Speichern(datei, schritt).gestoppt();
}
// Stopped before the byte `byte` of what it writes in place.
bool abbrechen_bei(const std::string& datei, std::size_t byte, const char* art = "speichern") {
    return Abgebrochenes_Speichern(datei, "", nullptr, {}, byte, art).gestoppt();
}

bool warten_bis(const std::function<bool()>& bedingung) {
    for (int i = 0; i < 12000; ++i) {
        if (bedingung()) return true;
        QTest::qWait(10);
    }
    return false;
}

const char* g_abbruch_schritt = nullptr;
const char* g_abbruch_halt = nullptr;
std::string g_abbruch_marke;

std::size_t g_abbruch_byte = 0;

int abbruch_beobachter(const char* schritt) {
    if (g_abbruch_halt && std::strcmp(schritt, g_abbruch_halt) == 0) {
        std::ofstream(g_abbruch_marke) << "wartet";
        while (gibt_es(g_abbruch_marke)) ::usleep(10000);
    }
    if (std::strcmp(schritt, g_abbruch_schritt) == 0) ::raise(SIGKILL);
    return 0;
}

// The write in place goes in pieces that end at the byte it is stopped at.
int abbruch_stuecke(std::size_t geschrieben, std::size_t, std::size_t& stueck) {
    if (geschrieben >= g_abbruch_byte) ::raise(SIGKILL);
    stueck = std::min(stueck, g_abbruch_byte - geschrieben);
    return 0;
}

// Every output named "Ausgang <n> <wort>": as long as with any other word
// of three letters.
void ausgaenge_benennen(Projekt& p, const std::string& wort) {
    for (int i = 0; i < kAusgaenge; ++i)
        p.Ausgangsname[static_cast<std::size_t>(i)] = "Ausgang " + std::to_string(i) + " " + wort;
}

} // namespace

// The child of the tests below, as the other user, killed at the step of
// the write in place that the test names or before its byte. "speichern":
// the program has the file open, every output gets a longer name, and
// "Projekt &speichern" in the file window writes it. "gleich": the same
// with names of the same length ("Ausgang <n> neu"). "oeffnen": the file
// window opens the file and the offer of a stopped save is answered "Ja":
// the put-back is what is stopped.
TEST(Speichern_Abbruch, DISABLED_Kind) {
    const char* datei = std::getenv(kAbbruchDatei);
    g_abbruch_schritt = std::getenv(kAbbruchSchritt);
    if (!datei || !g_abbruch_schritt) GTEST_SKIP() << "runs only as the child of a stopped save";
    g_abbruch_halt = std::getenv(kAbbruchHalt);
    if (const char* m = std::getenv(kAbbruchMarke)) g_abbruch_marke = m;
    const char* byte = std::getenv(kAbbruchByte);
    if (byte) g_abbruch_byte = std::stoul(byte);
    const std::string art = std::getenv(kAbbruchArt) ? std::getenv(kAbbruchArt) : "speichern";
    Umgebung u;
    SkriptDialoge d;
    Projekt& p = u.k.p();
    if (art != "oeffnen") {
        p.Projekt_Pfad = datei;
        ASSERT_TRUE(projekt_laden(u.k));
        if (art == "gleich") ausgaenge_benennen(p, "neu");
        else
            for (int i = 0; i < kAusgaenge; ++i)
                p.Ausgangsname[static_cast<std::size_t>(i)] = "Ausgang " + std::to_string(i) + " nach dem Umbau";
        p.Projekt_geaendert = 1;
    } else {
        u.melder.antworten = {Knopf::Ja};
        d.oeffnen_antworten.push_back(Oeffnen_Wahl{datei, false});
    }
    Datei f(u.k, nullptr, &d);
    f.show();
    const struct rlimit kein_abbild {0, 0};
    ::setrlimit(RLIMIT_CORE, &kein_abbild);
    schreibschritte_beobachten(abbruch_beobachter);
    if (byte) schreibstuecke_beobachten(abbruch_stuecke);
    neue_dateien_beobachten(abbruch_beobachter);
    Fremder_Nutzer anderer;
    zugriff(f, art == "oeffnen" ? Qt::Key_B : Qt::Key_S);   // "&Bestehendes Projekt öffnen...", "Projekt &speichern"
    ADD_FAILURE() << "the write was not stopped: " << u.melder.letzter_text();
}

namespace {
// The copies in the folder of the copies, each named by what it holds (a
// name of `inhalte`, else "?"), in order.
std::vector<std::string> kopien(const Sicherungsordner_im_Test& daten,
                                const std::vector<std::pair<std::string, std::string>>& inhalte) {
    std::vector<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(daten.ordner())) {
        if (e.path().extension() != ".qel") continue;
        const std::string inhalt = datei_inhalt(e.path().string());
        std::string name = "?";
        for (const auto& [n, i] : inhalte)
            if (i == inhalt) name = n;
        namen.push_back(name);
    }
    std::sort(namen.begin(), namen.end());
    return namen;
}
} // namespace

// A save in place stopped part way leaves the file cut. When the program
// starts again and the welcome window opens that file, a box says that its
// last save did not finish and where its content before is kept; "Ja" puts
// that content back and opens it, and the cut content is kept as well.
// "Nein" opens the file as it stands. The copies stay where the boxes said.
// All as an ordinary user.
TEST_F(Dateiablauf_Test, AStoppedSaveIsOfferedBackWhenTheFileIsOpenedAgain) {
    Sicherungsordner_im_Test daten(u.pfad("daten"));
    Geschuetzte_Datei g(u, "Licht Küche");
    const std::string alt = datei_inhalt(g.datei);
    ASSERT_TRUE(speichern_abbrechen(g.datei));
    const std::string geschnitten = datei_inhalt(g.datei);
    EXPECT_GT(geschnitten.size(), alt.size());

    // The program starts again; the welcome window opens the newest file.
    u.melder.gezeigt.clear();
    u.melder.antworten = {Knopf::Ja};
    {
        Gruss w(u.k);
        aktiv_zeigen(w);
        Fremder_Nutzer anderer;
        zugriff(w, Qt::Key_1);
    }
    ASSERT_EQ(u.melder.gezeigt.size(), 1u) << u.melder.letzter_text();
    const Meldung& frage = u.melder.gezeigt[0];
    EXPECT_EQ(frage.titel, "Speichern nicht beendet");
    EXPECT_EQ(frage.knoepfe, Knoepfe::JaNein);
    EXPECT_NE(frage.text.find("Das letzte Speichern der Datei \"" + g.datei + "\" wurde nicht beendet"),
              std::string::npos)
        << frage.text;
    EXPECT_NE(frage.text.find(daten.ordner().string()), std::string::npos) << frage.text;
    EXPECT_TRUE(datei_inhalt(g.datei) == alt);
    EXPECT_EQ(p.Ausgangsname[0], "Licht Küche");
    EXPECT_EQ(p.Projekt_Pfad, (g.ordner / "haus").string());
    EXPECT_EQ(p.Projekt_geaendert, 0);
    const std::vector<std::pair<std::string, std::string>> inhalte{{"alt", alt}, {"geschnitten", geschnitten}};
    EXPECT_EQ(kopien(daten, inhalte), (std::vector<std::string>{"alt", "geschnitten"}));

    // Stopped again; this time "Nein": the file opens as it stands (the
    // reader says it is incomplete), and the copy stays.
    ASSERT_TRUE(speichern_abbrechen(g.datei));
    als_nutzer_oeffnen(g.datei, {Knopf::Nein});
    ASSERT_GE(u.melder.gezeigt.size(), 2u) << u.melder.letzter_text();
    EXPECT_EQ(u.melder.gezeigt[0].titel, "Speichern nicht beendet");
    EXPECT_EQ(p.Beschaedigte_Datei, g.datei);
    EXPECT_EQ(datei_inhalt(g.datei).size(), geschnitten.size());
    EXPECT_EQ(kopien(daten, inhalte), (std::vector<std::string>{"alt", "alt", "geschnitten"}));
    EXPECT_EQ(daten.eintraege(), 3);   // no note left
}

// After the stop another program puts a whole project there (a backup, a
// colleague's file). Opening it shows no box and reads it; nothing is written
// over it.
TEST_F(Dateiablauf_Test, AWholeProjectPutThereAfterAStopIsOpenedAsItIs) {
    Sicherungsordner_im_Test daten(u.pfad("daten"));
    Geschuetzte_Datei g(u, "Licht Küche");
    ASSERT_TRUE(speichern_abbrechen(g.datei));
    // The other project, written into the file, as long as the cut file (its
    // notes fill it up), so that only what it holds tells it apart.
    const std::size_t laenge = datei_inhalt(g.datei).size();
    auto anderes = neues_projekt(u.k.zufall);
    for (int i = 0; i < kAusgaenge; ++i)
        anderes->Ausgangsname[static_cast<std::size_t>(i)] = "Ausgang " + std::to_string(i) + " vom Kollegen";
    const std::size_t ohne_notizen = Projektdatei_erzeugen(*anderes, "910").size();
    ASSERT_LT(ohne_notizen, laenge);
    anderes->Notizen_Text = std::string(laenge - ohne_notizen, 'n');
    const std::string bytes = Projektdatei_erzeugen(*anderes, "910");
    ASSERT_EQ(bytes.size(), laenge);
    std::ofstream(g.datei, std::ios::binary | std::ios::trunc) << bytes;

    als_nutzer_oeffnen(g.datei, {Knopf::Ja});
    EXPECT_TRUE(u.melder.gezeigt.empty()) << u.melder.letzter_text();
    EXPECT_TRUE(datei_inhalt(g.datei) == bytes);
    EXPECT_EQ(p.Ausgangsname[0], "Ausgang 0 vom Kollegen");
    EXPECT_TRUE(p.Beschaedigte_Datei.empty());
}

// A second program opens the file while the first one saves it in place:
// it never reads the half-written file. A box says that another RIRazer is
// saving it; "Abbrechen" leaves the project and the file window as they
// were, "Wiederholen" once that save ended (here: killed part way) reads
// the file, and the stopped save is offered back.
TEST(Dateiablauf_Zweites_Programm, OpeningWhileAnotherProgramSavesWaitsAndNeverReadsHalfOfIt) {
    Umgebung_mit<HakenMelder> u;
    SkriptDialoge d;
    Projekt& p = u.k.p();
    Sicherungsordner_im_Test daten(u.pfad("daten"));
    Geschuetzte_Datei g(u, "Licht Küche");
    const std::string alt = datei_inhalt(g.datei);
    p.Ausgangsname[0] = "im Speicher";
    const std::string marke = u.pfad("wartet");
    Abgebrochenes_Speichern erster(g.datei, "laenge", "kopie", marke);
    ASSERT_TRUE(warten_bis([&] { return gibt_es(marke); }));
    auto oeffnen = [&](std::deque<Knopf> antworten) {
        u.melder.gezeigt.clear();
        u.melder.antworten = std::move(antworten);
        d.oeffnen_antworten.push_back(Oeffnen_Wahl{g.datei, false});
        Datei f(u.k, nullptr, &d);
        aktiv_zeigen(f);
        Fremder_Nutzer anderer;
        zugriff(f, Qt::Key_B);   // "&Bestehendes Projekt öffnen..."
        return f.isVisible();
    };

    EXPECT_TRUE(oeffnen({Knopf::Abbrechen}));   // the file window stays for another choice
    ASSERT_EQ(u.melder.gezeigt.size(), 1u) << u.melder.letzter_text();
    const Meldung& belegt = u.melder.gezeigt[0];
    EXPECT_EQ(belegt.knoepfe, Knoepfe::WiederholenAbbrechen);
    EXPECT_EQ(belegt.titel, "Datei öffnen");
    EXPECT_NE(belegt.text.find("\"" + g.datei + "\" wird gerade von einem anderen RIRazer gespeichert"),
              std::string::npos)
        << belegt.text;
    EXPECT_EQ(p.Ausgangsname[0], "im Speicher");
    EXPECT_EQ(p.Projekt_Pfad, (g.ordner / "haus").string());

    // While the box is up the other save goes on and is stopped.
    u.melder.beim_zeigen = [&](const Meldung& m) {
        if (m.knoepfe != Knoepfe::WiederholenAbbrechen) return;
        std::filesystem::remove(marke);
        EXPECT_TRUE(erster.gestoppt());
    };
    oeffnen({Knopf::Wiederholen, Knopf::Ja});
    ASSERT_EQ(u.melder.gezeigt.size(), 2u) << u.melder.letzter_text();
    EXPECT_EQ(u.melder.gezeigt[0].knoepfe, Knoepfe::WiederholenAbbrechen);
    EXPECT_EQ(u.melder.gezeigt[1].titel, "Speichern nicht beendet");
    EXPECT_TRUE(datei_inhalt(g.datei) == alt);
    EXPECT_EQ(p.Ausgangsname[0], "Licht Küche");
    EXPECT_EQ(p.Projekt_geaendert, 0);
}

namespace {
// The names in a folder, in order.
std::vector<std::string> namen_in(const std::filesystem::path& ordner) {
    std::vector<std::string> n;
    for (const auto& e : std::filesystem::directory_iterator(ordner)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
}
// The hidden files in a folder.
std::vector<std::filesystem::path> verborgene(const std::filesystem::path& ordner) {
    std::vector<std::filesystem::path> n;
    for (const auto& e : std::filesystem::directory_iterator(ordner))
        if (e.path().filename().string().starts_with(".")) n.push_back(e.path());
    return n;
}
std::filesystem::perms rechte(const std::string& datei) { return std::filesystem::status(datei).permissions(); }
} // namespace

// A save stopped after its new file was whole and before it replaced the
// project leaves the newer content beside it. The next opening asks whether
// that save is finished: "Ja" makes that content the file and opens it;
// "Nein" opens the file as it stands and keeps the newer content in a copy
// beside it that a box names, with the file's rights. As an ordinary user.
TEST_F(Dateiablauf_Test, ASaveStoppedBeforeItReplacedTheFileIsOfferedWhenItIsOpenedAgain) {
    namespace fs = std::filesystem;
    Offene_Datei g(u, "Licht Küche");
    const std::string alt = datei_inhalt(g.datei);
    ASSERT_TRUE(speichern_abbrechen(g.datei, "benannt"));
    EXPECT_TRUE(datei_inhalt(g.datei) == alt);
    ASSERT_EQ(verborgene(g.ordner).size(), 1u);
    const std::string neu = datei_inhalt(verborgene(g.ordner)[0].string());

    als_nutzer_oeffnen(g.datei, {Knopf::Ja});
    ASSERT_EQ(u.melder.gezeigt.size(), 1u) << u.melder.letzter_text();
    const Meldung& frage = u.melder.gezeigt[0];
    EXPECT_EQ(frage.titel, "Speichern nicht beendet");
    EXPECT_EQ(frage.knoepfe, Knoepfe::JaNein);
    EXPECT_EQ(frage.text,
              "Das letzte Speichern der Datei \"" + g.datei + "\" wurde nicht beendet: sein neuer Inhalt wurde "
              "vollständig geschrieben, hat die Datei aber nicht mehr ersetzt. Die Datei enthält noch den Stand "
              "davor.\r\n\r\nSoll das Speichern jetzt beendet werden? Mit 'Ja' erhält die Datei den neuen Inhalt "
              "und wird geöffnet. Mit 'Nein' wird die Datei geöffnet, wie sie ist; der neue Inhalt bleibt dann in "
              "einer Kopie im selben Ordner erhalten.");
    EXPECT_TRUE(datei_inhalt(g.datei) == neu);
    EXPECT_EQ(p.Ausgangsname[0], "Ausgang 0 nach dem Umbau");
    EXPECT_EQ(p.Projekt_Pfad, (g.ordner / "haus").string());
    EXPECT_EQ(p.Projekt_geaendert, 0);
    EXPECT_EQ(namen_in(g.ordner), std::vector<std::string>{"haus.qel"});
    EXPECT_EQ(rechte(g.datei), fs::perms::owner_read | fs::perms::owner_write);

    // The older content again, stopped again; this time "Nein".
    std::ofstream(g.datei, std::ios::binary | std::ios::trunc) << alt;
    ASSERT_TRUE(speichern_abbrechen(g.datei, "benannt"));
    als_nutzer_oeffnen(g.datei, {Knopf::Nein});
    ASSERT_EQ(u.melder.gezeigt.size(), 2u) << u.melder.letzter_text();
    EXPECT_EQ(u.melder.gezeigt[0].titel, "Speichern nicht beendet");
    const std::string kopie = (g.ordner / "haus.ungespeichert.qel").string();
    EXPECT_EQ(u.melder.gezeigt[1].text,
              "Der neue Inhalt des nicht beendeten Speicherns bleibt als \"" + kopie + "\" erhalten.");
    EXPECT_EQ(u.melder.gezeigt[1].knoepfe, Knoepfe::OK);
    EXPECT_TRUE(datei_inhalt(g.datei) == alt);
    EXPECT_EQ(p.Ausgangsname[0], "Licht Küche");
    EXPECT_TRUE(datei_inhalt(kopie) == neu);
    EXPECT_EQ(rechte(kopie), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(namen_in(g.ordner), (std::vector<std::string>{"haus.qel", "haus.ungespeichert.qel"}));

    // Nothing is left to ask about; the copy opens as a project.
    als_nutzer_oeffnen(g.datei, {});
    EXPECT_TRUE(u.melder.gezeigt.empty()) << u.melder.letzter_text();
    als_nutzer_oeffnen(kopie, {});
    EXPECT_TRUE(u.melder.gezeigt.empty()) << u.melder.letzter_text();
    EXPECT_EQ(p.Ausgangsname[0], "Ausgang 0 nach dem Umbau");
}

// What holds nothing worth asking about goes without a word: the rest of a
// stopped save that a later save of the file followed, one written part way,
// and one that holds no whole project. The rest of another file's stopped save in the same folder stays for
// that file, whose opening offers it.
TEST_F(Dateiablauf_Test, RestsNotWorthAskingAboutGoAndAnotherFilesRestStays) {
    namespace fs = std::filesystem;
    Offene_Datei garten(u, "Licht Garten", "garten");
    ASSERT_TRUE(speichern_abbrechen(garten.datei, "benannt"));
    ASSERT_EQ(verborgene(garten.ordner).size(), 1u);
    const fs::path garten_rest = verborgene(garten.ordner)[0];

    Offene_Datei g(u, "Licht Küche");
    ASSERT_TRUE(speichern_abbrechen(g.datei, "benannt"));
    ASSERT_EQ(verborgene(g.ordner).size(), 2u);
    // A later save of the project, as the user.
    p.Ausgangsname[0] = "später gespeichert";
    p.Projekt_geaendert = 1;
    {
        Datei f(u.k, nullptr, &d);
        aktiv_zeigen(f);
        Fremder_Nutzer anderer;
        zugriff(f, Qt::Key_S);   // "Projekt &speichern"
    }
    ASSERT_EQ(p.Projekt_geaendert, 0) << u.melder.letzter_text();
    for (const auto& r : verborgene(g.ordner))
        ASSERT_LT(fs::last_write_time(r), fs::last_write_time(g.datei)) << r;
    // One written part way (where the file system has no unnamed files), and
    // one marked whole whose content is no whole project, both newer.
    const std::string ganz = datei_inhalt(g.datei);
    std::ofstream(g.ordner / dateihilfe::verborgener_name(g.datei, false), std::ios::binary)
        << ganz.substr(0, ganz.size() / 2);
    std::ofstream(g.ordner / dateihilfe::verborgener_name(g.datei, true), std::ios::binary)
        << ganz.substr(0, ganz.size() - 100);

    als_nutzer_oeffnen(g.datei, {});
    EXPECT_TRUE(u.melder.gezeigt.empty()) << u.melder.letzter_text();
    EXPECT_EQ(p.Ausgangsname[0], "später gespeichert");
    EXPECT_EQ(namen_in(g.ordner),
              (std::vector<std::string>{garten_rest.filename().string(), "garten.qel", "haus.qel"}));

    als_nutzer_oeffnen(garten.datei, {Knopf::Ja});
    ASSERT_EQ(u.melder.gezeigt.size(), 1u) << u.melder.letzter_text();
    EXPECT_EQ(u.melder.gezeigt[0].titel, "Speichern nicht beendet");
    EXPECT_EQ(p.Ausgangsname[0], "Ausgang 0 nach dem Umbau");
    EXPECT_EQ(namen_in(g.ordner), (std::vector<std::string>{"garten.qel", "haus.qel"}));
}

// A project with a second name (a hard link): a save through either name
// gives both the new content, and a save stopped part way there (it is
// written in place) is offered back at the next opening under either name.
TEST_F(Dateiablauf_Test, AProjectWithTwoNamesIsSavedUnderBothWithItsWayBack) {
    namespace fs = std::filesystem;
    Sicherungsordner_im_Test daten(u.pfad("daten"));
    Offene_Datei g(u, "Licht Küche");
    const std::string zweit = (g.ordner / "zweitname.qel").string();
    fs::create_hard_link(g.datei, zweit);
    auto speichern = [&](const std::string& ausgang) {
        p.Ausgangsname[0] = ausgang;
        p.Projekt_geaendert = 1;
        Datei f(u.k, nullptr, &d);
        aktiv_zeigen(f);
        Fremder_Nutzer anderer;
        zugriff(f, Qt::Key_S);   // "Projekt &speichern"
    };
    speichern("Licht Bad");
    EXPECT_EQ(p.Projekt_geaendert, 0) << u.melder.letzter_text();
    EXPECT_EQ(von_platte(g.datei)->Ausgangsname[0], "Licht Bad");
    EXPECT_EQ(von_platte(zweit)->Ausgangsname[0], "Licht Bad");
    EXPECT_EQ(fs::hard_link_count(g.datei), 2u);
    als_nutzer_oeffnen(zweit, {});
    speichern("Licht Flur");
    EXPECT_EQ(von_platte(g.datei)->Ausgangsname[0], "Licht Flur");
    EXPECT_EQ(fs::hard_link_count(zweit), 2u);
    const std::string gespeichert = datei_inhalt(g.datei);

    struct Fall {
        const std::string& gespeichert_unter;
        const std::string& geoeffnet_unter;
    } faelle[] = {{g.datei, zweit}, {zweit, g.datei}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.gespeichert_unter);
        ASSERT_TRUE(speichern_abbrechen(f.gespeichert_unter, "laenge"));
        EXPECT_FALSE(datei_inhalt(zweit) == gespeichert);
        als_nutzer_oeffnen(f.geoeffnet_unter, {Knopf::Ja});
        ASSERT_GE(u.melder.gezeigt.size(), 1u) << u.melder.letzter_text();
        EXPECT_EQ(u.melder.gezeigt[0].titel, "Speichern nicht beendet");
        EXPECT_TRUE(datei_inhalt(g.datei) == gespeichert);
        EXPECT_TRUE(datei_inhalt(zweit) == gespeichert);
        EXPECT_EQ(fs::hard_link_count(g.datei), 2u);
        EXPECT_EQ(p.Ausgangsname[0], "Licht Flur");
    }

    // Where the old content cannot be kept, nothing is written, and the box
    // says why the file was to be written in place.
    fs::permissions(daten.ordner(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
    u.melder.gezeigt.clear();
    speichern("Licht Keller");
    fs::permissions(daten.ordner(), fs::perms::all);
    ASSERT_EQ(texte().size(), 1u);
    EXPECT_NE(texte()[0].find("Diese Datei hat noch weitere Namen (feste Verknüpfungen), die alle den neuen Inhalt "
                              "erhalten sollen, deshalb wird sie an ihrem Platz überschrieben; ihr bisheriger Inhalt "
                              "konnte aber nicht in \"" + daten.ordner().string() + "\" gesichert werden."),
              std::string::npos)
        << texte()[0];
    EXPECT_EQ(p.Projekt_geaendert, 1);
    EXPECT_TRUE(datei_inhalt(zweit) == gespeichert);
}

// Where the copy of the old content cannot be made, the save writes nothing,
// and its box names where the copy failed and why, not the file's folder
// alone.
TEST_F(Dateiablauf_Test, WhereTheOldContentCannotBeKeptTheSaveNamesWhy) {
    namespace fs = std::filesystem;
    const fs::path gesperrt = u.pfad("gesperrt");
    Sicherungsordner_im_Test daten(gesperrt);
    Geschuetzte_Datei g(u, "Licht Küche");
    fs::permissions(gesperrt, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                  fs::perms::others_exec);
    p.Ausgangsname[0] = "Licht Bad";
    p.Projekt_geaendert = 1;
    u.melder.gezeigt.clear();
    {
        Datei f(u.k, nullptr, &d);
        aktiv_zeigen(f);
        Fremder_Nutzer anderer;
        zugriff(f, Qt::Key_S);   // "Projekt &speichern"
    }
    fs::permissions(gesperrt, fs::perms::owner_all);
    ASSERT_EQ(texte().size(), 1u);
    EXPECT_EQ(texte()[0].rfind("Zugriff verweigert. ", 0), 0u) << texte()[0];
    EXPECT_NE(texte()[0].find("ihr bisheriger Inhalt konnte aber nicht in \"" + daten.ordner().string() +
                              "\" gesichert werden. Die Datei wurde nicht verändert."),
              std::string::npos)
        << texte()[0];
    EXPECT_EQ(p.Projekt_geaendert, 1);
    EXPECT_EQ(von_platte(g.datei)->Ausgangsname[0], "Licht Küche");
}

// "Projekt speichern" that fails asks for another name; cancelling that
// dialog leaves the project the file's: the next save writes it there.
TEST_F(Dateiablauf_Test, AFailedSaveKeepsTheProjectsName) {
    const std::string datei = gespeichert("haus", "Licht Küche");
    p.Ausgangsname[0] = "Licht Bad";
    p.Projekt_geaendert = 1;
    std::filesystem::permissions(datei, std::filesystem::perms::owner_read);   // write-protected
    {
        Datei f(u.k, nullptr, &d);
        f.show();
        zugriff(f, Qt::Key_S);   // "Projekt &speichern"
    }
    ASSERT_EQ(u.melder.gezeigt.size(), 1u);
    EXPECT_NE(texte()[0].find("möglicherweise schreibgeschützt"), std::string::npos) << texte()[0];
    // The dialog proposed the project's own name and was cancelled.
    EXPECT_EQ(d.vorschlaege, std::vector<std::string>{u.pfad("haus")});
    EXPECT_EQ(p.Projekt_Pfad, u.pfad("haus"));
    EXPECT_EQ(p.Projekt_geaendert, 1);
    EXPECT_EQ(von_platte(datei)->Ausgangsname[0], "Licht Küche");

    std::filesystem::permissions(datei, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    {
        Datei f(u.k, nullptr, &d);
        f.show();
        zugriff(f, Qt::Key_S);
    }
    EXPECT_EQ(p.Projekt_geaendert, 0);
    EXPECT_EQ(von_platte(datei)->Ausgangsname[0], "Licht Bad");
}

// A ".qel" name that is a link to a backup of an older file leads to the
// backup: neither "Speichern unter" nor "Projekt speichern" replaces it.
TEST_F(Dateiablauf_Test, ALinkToABackupIsRefusedUnderEveryName) {
    const std::string datei = gespeichert("haus", "aktuell");
    const std::string sicherung = u.pfad("haus.71l");
    {
        std::ofstream(sicherung, std::ios::binary) << "RIRazer-Version 7\r\n710\r\n";
    }
    const std::string alt = datei_inhalt(sicherung);
    std::filesystem::create_symlink(sicherung, u.pfad("verweis.qel"));
    p.Ausgangsname[0] = "neu";
    p.Projekt_geaendert = 1;

    // Save under the link: refused, the dialog comes again (cancelled).
    d.speichern_antworten.push_back(Speichern_Wahl{u.pfad("verweis.qel"), 1});
    {
        Datei f(u.k, nullptr, &d);
        f.show();
        speichern_unter_klicken(f);
    }
    ASSERT_EQ(u.melder.gezeigt.size(), 1u);
    EXPECT_NE(texte()[0].find("führt zu \"" + sicherung + "\" und ist eine Sicherungskopie"), std::string::npos)
        << texte()[0];
    EXPECT_EQ(d.vorschlaege, (std::vector<std::string>{u.pfad("haus"), u.pfad("verweis")}));
    EXPECT_EQ(datei_inhalt(sicherung), alt);
    EXPECT_EQ(p.Projekt_Pfad, u.pfad("haus"));

    // The project's own file replaced by such a link since it was saved.
    std::filesystem::remove(datei);
    std::filesystem::create_symlink(sicherung, datei);
    u.melder.gezeigt.clear();
    {
        Datei f(u.k, nullptr, &d);
        f.show();
        zugriff(f, Qt::Key_S);
    }
    ASSERT_GE(u.melder.gezeigt.size(), 1u);
    EXPECT_NE(texte()[0].find("ist eine Sicherungskopie"), std::string::npos) << texte()[0];
    EXPECT_EQ(datei_inhalt(sicherung), alt);
    EXPECT_TRUE(std::filesystem::is_symlink(datei));
    EXPECT_EQ(p.Projekt_Pfad, u.pfad("haus"));
    EXPECT_EQ(p.Projekt_geaendert, 1);
    EXPECT_EQ(d.vorschlaege.back(), u.pfad("haus"));   // a name was asked for
}

// "&Drucken in Datei..." from the file window: the input lines name the keys
// the installation tree gives them.
TEST_F(Dateiablauf_Test, ThePrintedDocumentNamesTheTreesKeys) {
    gespeichert("haus");
    p.Kombi_belegt[0] = 1;
    p.Kombi_Standort[0] = "EG";
    p.Kombi_Bezeichnung[0] = "Flur";
    p.Kombi_Layout[0] = 4;
    p.Apparat_Typ[0] = 14;
    p.Apparat_Adresse[0] = "10";
    p.Apparat_Anzahl[0] = "1";
    p.Tasten_Text[0] = "Licht";
    const std::string doku = u.pfad("doku.txt");
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(QString::fromStdString(doku));
        static_cast<QDialog*>(dialog)->accept();   // as the dialog's own button does
    });
    Datei f(u.k, nullptr, &d);
    f.show();
    zugriff(f, Qt::Key_D);   // "&Drucken in Datei..."
    const std::string text = datei_inhalt(doku);
    EXPECT_NE(text.find("\r\nI10-0 <Normal> \t - \tEG - Flur - Licht\r\n"), std::string::npos) << text.substr(0, 200);
    EXPECT_FALSE(f.isVisible());
}

namespace {
// A project file the other user may write, in a folder that takes no new
// file (with a folder of the copies of its own; `name` tells them apart),
// whose save was killed inside its bytes. `gleich_lang`: the project's
// outputs are named "Ausgang <n> alt" (ausgaenge_benennen), the save was to
// name them "Ausgang <n> neu" and was killed where the name of output 300
// begins, so the file keeps its length. Else every output was to get a
// longer name, killed 100 bytes before the end of the content before.
struct Geschnittene_Datei {
    Sicherungsordner_im_Test daten;
    Geschuetzte_Datei g;
    std::string alt, geschnitten;
    Geschnittene_Datei(Umgebung& u, const std::string& name, bool gleich_lang)
        : daten(u.pfad("daten " + name)), g(u, gleich_lang ? "Ausgang 0 alt" : "Licht Küche", "geschützt " + name),
          alt(datei_inhalt(g.datei)) {
        const std::size_t k = gleich_lang ? alt.find("Ausgang 300 alt") : alt.size() - 100;
        EXPECT_TRUE(k < alt.size() && abbrechen_bei(g.datei, k, gleich_lang ? "gleich" : "speichern"));
        geschnitten = datei_inhalt(g.datei);
    }
};

// Whether bytes read as a whole project.
bool liest_sich_ganz(const std::string& bytes) {
    Zufall z{5};
    return Projektdatei_einlesen(*neues_projekt(z), bytes).intakt();
}
} // namespace

// The save of a project whose new content is as long as the old one (output
// names of the same length change) is killed inside its bytes: the file
// holds the new names up to there and the old ones after, and reads as a
// whole project. The next opening through the file window, as an ordinary
// user, says that the save did not finish all the same: "Ja" opens the
// project as it was before and keeps the mixed file in a copy, "Nein" opens
// the mixed file as it stands. The copy of the content before stays.
TEST_F(Dateiablauf_Test, AnEqualLengthSaveStoppedInsideItsBytesIsOfferedThoughItReadsWhole) {
    for (const Knopf antwort : {Knopf::Ja, Knopf::Nein}) {
        const bool ja = antwort == Knopf::Ja;
        SCOPED_TRACE(ja ? "Ja" : "Nein");
        ausgaenge_benennen(p, "alt");
        Geschnittene_Datei c(u, ja ? "ja" : "nein", true);
        const auto& [daten, g, alt, gemischt] = c;
        ASSERT_EQ(gemischt.size(), alt.size());
        {
            Zufall z{5};
            auto q = neues_projekt(z);
            EXPECT_TRUE(Projektdatei_einlesen(*q, gemischt).intakt());
            EXPECT_EQ(q->Ausgangsname[299], "Ausgang 299 neu");
            EXPECT_EQ(q->Ausgangsname[300], "Ausgang 300 alt");
        }

        als_nutzer_oeffnen(g.datei, {antwort});
        ASSERT_EQ(u.melder.gezeigt.size(), 1u) << u.melder.letzter_text();
        EXPECT_EQ(u.melder.gezeigt[0].titel, "Speichern nicht beendet");
        EXPECT_EQ(p.Ausgangsname[0], ja ? "Ausgang 0 alt" : "Ausgang 0 neu");
        EXPECT_EQ(p.Ausgangsname[511], "Ausgang 511 alt");
        EXPECT_EQ(p.Projekt_Pfad, (g.ordner / "haus").string());
        EXPECT_TRUE(p.Beschaedigte_Datei.empty());
        EXPECT_TRUE(datei_inhalt(g.datei) == (ja ? alt : gemischt));
        const std::vector<std::pair<std::string, std::string>> inhalte{{"alt", alt}, {"gemischt", gemischt}};
        const auto erwartet = ja ? std::vector<std::string>{"alt", "gemischt"} : std::vector<std::string>{"alt"};
        EXPECT_EQ(kopien(daten, inhalte), erwartet);
        EXPECT_EQ(daten.eintraege(), static_cast<int>(erwartet.size()));   // no note left

        // Opened again: nothing more is asked.
        als_nutzer_oeffnen(g.datei, {});
        EXPECT_TRUE(u.melder.gezeigt.empty()) << u.melder.letzter_text();
    }
}

// A save that lengthens the file is killed inside its bytes; the next
// opening offers the content before. "Ja" opens the project as it was.
// "Nein" opens the cut file, which the reader calls incomplete; the first
// save over it then keeps it as it is, and since its folder takes no new
// file, that copy goes into the folder of the copies, where the box says.
TEST_F(Dateiablauf_Test, ALongerSaveStoppedInsideItsBytesIsOfferedAndAfterNeinTheNextSaveKeepsTheCutFile) {
    namespace fs = std::filesystem;
    for (const Knopf antwort : {Knopf::Ja, Knopf::Nein}) {
        const bool ja = antwort == Knopf::Ja;
        SCOPED_TRACE(ja ? "Ja" : "Nein");
        Geschnittene_Datei c(u, ja ? "ja" : "nein", false);
        const auto& [daten, g, alt, geschnitten] = c;
        ASSERT_GT(geschnitten.size(), alt.size());

        als_nutzer_oeffnen(g.datei, {antwort});
        ASSERT_GE(u.melder.gezeigt.size(), 1u);
        EXPECT_EQ(u.melder.gezeigt[0].titel, "Speichern nicht beendet");
        const std::vector<std::pair<std::string, std::string>> inhalte{{"alt", alt}, {"geschnitten", geschnitten}};
        if (ja) {
            EXPECT_EQ(u.melder.gezeigt.size(), 1u) << u.melder.letzter_text();
            EXPECT_EQ(p.Ausgangsname[0], "Licht Küche");
            EXPECT_TRUE(datei_inhalt(g.datei) == alt);
            EXPECT_EQ(kopien(daten, inhalte), (std::vector<std::string>{"alt", "geschnitten"}));
            continue;
        }
        ASSERT_GE(u.melder.gezeigt.size(), 2u);   // and the reader's
        EXPECT_EQ(p.Beschaedigte_Datei, g.datei);
        EXPECT_EQ(kopien(daten, inhalte), std::vector<std::string>{"alt"});

        u.melder.gezeigt.clear();
        p.Ausgangsname[0] = "Licht Bad";
        p.Projekt_geaendert = 1;
        als_nutzer_speichern();
        const std::string kopie = (daten.ordner() / "haus.beschaedigt.qel").string();
        ASSERT_EQ(u.melder.gezeigt.size(), 1u) << u.melder.letzter_text();
        EXPECT_EQ(u.melder.gezeigt[0].titel, "Beschädigte Datei");
        EXPECT_NE(u.melder.letzter_text().find("bleibt sie als \"" + kopie + "\" erhalten"), std::string::npos)
            << u.melder.letzter_text();
        EXPECT_TRUE(datei_inhalt(kopie) == geschnitten);
        EXPECT_EQ(p.Projekt_geaendert, 0);
        EXPECT_EQ(von_platte(g.datei)->Ausgangsname[0], "Licht Bad");
        EXPECT_TRUE(p.Beschaedigte_Datei.empty());

        // The next save writes at once, and keeps no other copy.
        u.melder.gezeigt.clear();
        p.Ausgangsname[0] = "Licht Flur";
        p.Projekt_geaendert = 1;
        als_nutzer_speichern();
        EXPECT_TRUE(u.melder.gezeigt.empty()) << u.melder.letzter_text();
        EXPECT_EQ(von_platte(g.datei)->Ausgangsname[0], "Licht Flur");
        EXPECT_FALSE(fs::exists(daten.ordner() / "haus.beschaedigt2.qel"));
        EXPECT_EQ(kopien(daten, inhalte), (std::vector<std::string>{"alt", "geschnitten"}));
        p.Projekt_geaendert = 0;
    }
}

// "Ja" to a stopped save of content of the same length, and the program
// putting the content back is killed inside its bytes: the file holds the
// old names, then new ones, then old ones again, and reads as a whole
// project. The next opening says that the restoring did not finish and
// offers the content before again. "Ja" opens the project as it was; "Nein"
// opens the file as it stands. The copies of the content before and of the
// first cut file stay either way.
TEST_F(Dateiablauf_Test, APutBackStoppedInsideItsBytesIsOfferedAgain) {
    for (const Knopf antwort : {Knopf::Ja, Knopf::Nein}) {
        const bool ja = antwort == Knopf::Ja;
        SCOPED_TRACE(ja ? "Ja" : "Nein");
        ausgaenge_benennen(p, "alt");
        Geschnittene_Datei c(u, ja ? "ja" : "nein", true);
        const auto& [daten, g, alt, geschnitten] = c;
        const std::size_t k = alt.find("Ausgang 100 alt");
        ASSERT_TRUE(abbrechen_bei(g.datei, k, "oeffnen"));
        const std::string halb = alt.substr(0, k) + geschnitten.substr(k);
        ASSERT_TRUE(datei_inhalt(g.datei) == halb);
        EXPECT_TRUE(liest_sich_ganz(halb));

        als_nutzer_oeffnen(g.datei, {antwort});
        ASSERT_EQ(u.melder.gezeigt.size(), 1u) << u.melder.letzter_text();
        const Meldung& frage = u.melder.gezeigt[0];
        EXPECT_EQ(frage.titel, "Wiederherstellen nicht beendet");
        EXPECT_NE(frage.text.find("aus \"" + daten.ordner().string() + "/"), std::string::npos) << frage.text;
        const std::vector<std::pair<std::string, std::string>> inhalte{
            {"alt", alt}, {"geschnitten", geschnitten}, {"halb", halb}};
        const auto erwartet = ja ? std::vector<std::string>{"alt", "geschnitten", "halb"}
                                 : std::vector<std::string>{"alt", "geschnitten"};
        EXPECT_EQ(kopien(daten, inhalte), erwartet);
        EXPECT_EQ(daten.eintraege(), static_cast<int>(erwartet.size()));   // no note left
        EXPECT_TRUE(datei_inhalt(g.datei) == (ja ? alt : halb));
        EXPECT_EQ(p.Ausgangsname[99], "Ausgang 99 alt");
        EXPECT_EQ(p.Ausgangsname[100], ja ? "Ausgang 100 alt" : "Ausgang 100 neu");
        EXPECT_EQ(p.Ausgangsname[300], "Ausgang 300 alt");
        EXPECT_EQ(p.Projekt_Pfad, (g.ordner / "haus").string());
        EXPECT_TRUE(p.Beschaedigte_Datei.empty());
    }
}

// "Ja" to a stopped save whose put-back fails before it changed anything
// (the file has lost its write permission meanwhile): a box says so and
// names the copy, the file is opened as it stands and not offered again in
// that opening; the next opening offers it again.
TEST_F(Dateiablauf_Test, APutBackThatFailsLeavesTheOfferForTheNextOpening) {
    namespace fs = std::filesystem;
    Geschnittene_Datei c(u, "fehlschlag", false);
    const auto& [daten, g, alt, geschnitten] = c;
    fs::permissions(g.datei, fs::perms::owner_read | fs::perms::others_read);
    als_nutzer_oeffnen(g.datei, {Knopf::Ja});
    fs::permissions(g.datei, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    ASSERT_GE(u.melder.gezeigt.size(), 3u) << u.melder.letzter_text();   // the offer, the failure, the reader's
    EXPECT_EQ(u.melder.gezeigt[0].titel, "Speichern nicht beendet");
    EXPECT_NE(u.melder.gezeigt[1].text.find("Der vorherige Inhalt konnte nicht wiederhergestellt werden; er bleibt in \"" +
                                            daten.ordner().string() + "/"),
              std::string::npos)
        << u.melder.gezeigt[1].text;
    for (std::size_t i = 2; i < u.melder.gezeigt.size(); ++i) EXPECT_NE(u.melder.gezeigt[i].titel, "Speichern nicht beendet");
    EXPECT_TRUE(datei_inhalt(g.datei) == geschnitten);
    EXPECT_EQ(p.Beschaedigte_Datei, g.datei);

    als_nutzer_oeffnen(g.datei, {Knopf::Ja});
    ASSERT_EQ(u.melder.gezeigt.size(), 1u) << u.melder.letzter_text();
    EXPECT_EQ(u.melder.gezeigt[0].titel, "Speichern nicht beendet");
    EXPECT_TRUE(datei_inhalt(g.datei) == alt);
    EXPECT_EQ(p.Ausgangsname[0], "Licht Küche");
}
