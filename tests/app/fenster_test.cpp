#include <QGroupBox>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/app_beschreibung.h"
#include "app/ip_kameras.h"
#include "app/kamera.h"
#include "app/rarodo_form.h"
#include "app/registrieren.h"
#include "app_fixture.h"
#include "model/exporte.h"
#include "model/projektdatei.h"
#include "shell/shell_fixture.h"
#include "tastatur.h"
#include "wiedergeladen.h"
#include "verwerfen.h"

using namespace rir;
using namespace rir::test;

namespace {

struct SkriptXmlDialog : Xml_Ordnerdialog {
    std::deque<std::optional<std::string>> antworten;
    std::vector<std::string> starts;
    std::optional<std::string> ordner_waehlen(const std::string& start) override {
        starts.push_back(start);
        if (antworten.empty()) return std::nullopt;
        auto a = antworten.front();
        antworten.pop_front();
        return a;
    }
};

template <class T> T* finde(QWidget& w, const QString& name) {
    T* c = w.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

} // namespace

TEST(RARodoForm, TitelWirdBeimTippenUebernommen) {
    Umgebung u;
    u.k.p().App_Titel = "Alt";
    RARodo_Form f(u.k);
    EXPECT_EQ(f.objectName(), "RARodo_Form");
    auto* t = finde<QLineEdit>(f, "Text1");
    EXPECT_EQ(t->text(), "Alt");
    t->clear();
    QTest::keyClicks(t, QStringLiteral("Mein H"));
    t->insert(QStringLiteral("äuschen"));
    EXPECT_EQ(u.k.p().App_Titel, "Mein Häuschen");
    f.Command2_Click();
    EXPECT_EQ(u.k.p().App_Titel, "Mein Häuschen");
    EXPECT_EQ(u.k.p().Projekt_geaendert, 1);
}

// The title is project data: typed, it leaves the project unsaved however
// the window is closed, so quitting asks and the saved file keeps it. Typed
// and taken back, or only exported (which sets an empty stream pool to "0"
// and changes no file), it leaves the mark as it was.
TEST(RARodoForm, GetippterTitelMarkiertDasProjekt) {
    enum class Weg { Schliessen, Escape, Schliessfeld };
    for (Weg weg : {Weg::Schliessen, Weg::Escape, Weg::Schliessfeld}) {
        SCOPED_TRACE(static_cast<int>(weg));
        for (const bool zuruecknehmen : {false, true}) {
            Umgebung u;
            u.k.p().App_Titel = "Haus";
            SkriptXmlDialog d;   // cancels: the export writes nothing
            RARodo_Form f(u.k, nullptr, &d);
            aktiv_zeigen(f);
            auto* t = finde<QLineEdit>(f, "Text1");
            t->setFocus();
            QTest::keyClick(t, Qt::Key_End);
            QTest::keyClicks(t, QStringLiteral(" Nord"));
            if (zuruecknehmen)
                for (int i = 0; i < 5; ++i) QTest::keyClick(t, Qt::Key_Backspace);
            QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
            switch (weg) {
            case Weg::Schliessen: QTest::mouseClick(finde<QPushButton>(f, "Command2"), Qt::LeftButton); break;
            case Weg::Escape: QTest::keyClick(t, Qt::Key_Escape); break;
            case Weg::Schliessfeld: f.close(); break;
            }
            ASSERT_FALSE(f.isVisible());
            EXPECT_EQ(u.k.p().Projekt_geaendert, zuruecknehmen ? 0 : 1);
            EXPECT_EQ(gespeichert_und_geladen(u.k.p())->App_Titel, zuruecknehmen ? "Haus" : "Haus Nord");
        }
    }
}

// By the keys: the export writes its file under its own name into the
// folder chosen, and says where, since the name is not the one typed.
TEST(RARodoForm, ExportSchreibtUnterEigenemNamenInDenGewaehltenOrdner) {
    Umgebung u;
    u.k.einstellungen.Standardordner = u.pfad("");
    u.k.p().App_Titel = "";
    SkriptXmlDialog d;
    d.antworten.push_back(u.pfad("ziel"));
    QDir(QString::fromStdString(u.pfad(""))).mkdir("ziel");
    RARodo_Form f(u.k, nullptr, &d);
    aktiv_zeigen(f);
    ASSERT_TRUE(hin_tabben(f, finde<QPushButton>(f, "Command1")));
    tasten({Qt::Key_Space});   // "Jetzt exportieren für RARodo"
    EXPECT_EQ(d.starts, std::vector<std::string>{u.pfad("")});
    const std::string inhalt = datei_inhalt(u.pfad("ziel/vudarezuroriredu.xml"));
    EXPECT_EQ(inhalt, u.k.arbeit->App_Xml + "\r\n");
    EXPECT_NE(inhalt.find("\r\n<title></title>\r\n"), std::string::npos);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // No file there: no question, and one word of what was written where.
    ASSERT_EQ(u.melder.gezeigt.size(), 1u);
    EXPECT_EQ(u.melder.gezeigt[0].text, "Die Beschreibung für RARodo wurde in die Datei \"" +
                                            u.pfad("ziel/vudarezuroriredu.xml") + "\" exportiert.");
    EXPECT_EQ(u.melder.gezeigt[0].symbol, Symbol::Information);
}

TEST(RARodoForm, VorhandeneDateiWirdNurNachFrageErsetzt) {
    Umgebung u;
    u.k.p().App_Titel = "Neu";
    {
        std::ofstream alt(u.pfad("vudarezuroriredu.xml"), std::ios::binary);
        alt << "alt";
    }
    QDialog datei;
    datei.setObjectName("Datei");
    datei.show();
    SkriptXmlDialog d;
    d.antworten = {u.pfad(""), u.pfad("")};
    RARodo_Form f(u.k, &datei, &d);
    f.show();

    u.melder.antworten = {Knopf::Nein};
    QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
    ASSERT_EQ(u.melder.gezeigt.size(), 1u);
    const Meldung& frage = u.melder.gezeigt[0];
    EXPECT_EQ(frage.knoepfe, Knoepfe::JaNein);
    EXPECT_EQ(frage.standardknopf, 1);
    EXPECT_NE(frage.text.find("vudarezuroriredu.xml\" existiert bereits.\n\nMöchten Sie sie ersetzen?"),
              std::string::npos);
    EXPECT_EQ(datei_inhalt(u.pfad("vudarezuroriredu.xml")), "alt");
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(datei.isVisible());   // as after a cancelled dialog

    u.melder.antworten = {Knopf::Ja};
    QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
    EXPECT_EQ(datei_inhalt(u.pfad("vudarezuroriredu.xml")), u.k.arbeit->App_Xml + "\r\n");
    EXPECT_FALSE(f.isVisible());
}

TEST(RARodoForm, AbbruchSchliesstDasDateifensterUndLaesstDenExportOffen) {
    Umgebung u;
    QDialog datei;
    datei.setObjectName("Datei");
    datei.show();
    SkriptXmlDialog d;
    RARodo_Form f(u.k, &datei, &d);
    f.show();
    u.k.p().Kamera_Streampool[0] = "";
    f.Command1_Click();
    EXPECT_FALSE(datei.isVisible());
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(gibt_es(u.pfad("vudarezuroriredu.xml")));
    // The document was built all the same, with its side effect.
    EXPECT_NE(u.k.arbeit->App_Xml.find("<camsector>"), std::string::npos);
    EXPECT_EQ(u.k.p().Kamera_Streampool[0], "0");

    // A second try builds anew.
    finde<QLineEdit>(f, "Text1")->setText("Neu");
    d.antworten.push_back(u.pfad(""));
    QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
    EXPECT_EQ(d.starts.size(), 2u);
    EXPECT_NE(datei_inhalt(u.pfad("vudarezuroriredu.xml")).find("<title>Neu</title>"), std::string::npos);
}

TEST(RARodoForm, EnterImTitelfeldExportiertNicht) {
    Umgebung u;
    SkriptXmlDialog d;
    RARodo_Form f(u.k, nullptr, &d);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto* t = finde<QLineEdit>(f, "Text1");
    t->setFocus();
    QTest::keyClicks(t, QStringLiteral("Haus"));
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_TRUE(d.starts.empty());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(u.k.p().App_Titel, "Haus");
}

TEST(RARodoForm, NichtSchreibbarerOrdnerWirdGemeldetUndDasFensterBleibt) {
    Umgebung u;
    SkriptXmlDialog d;
    d.antworten = {u.pfad("fehlt/unter"), std::string(), u.pfad("")};
    RARodo_Form f(u.k, nullptr, &d);
    f.show();
    finde<QLineEdit>(f, "Text1")->setText("Mein Haus");
    // The box asks for another folder: the window stays for that, title kept.
    for (int versuch = 1; versuch <= 2; ++versuch) {
        SCOPED_TRACE(versuch);
        QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
        ASSERT_EQ(u.melder.gezeigt.size(), static_cast<std::size_t>(versuch));
        EXPECT_EQ(u.melder.gezeigt.back().symbol, Symbol::Kritisch);
        // A missing folder and an empty folder name: no such folder, nothing write-protected.
        EXPECT_NE(u.melder.gezeigt.back().text.find("Den Ordner dieser Datei gibt es nicht."), std::string::npos)
            << u.melder.gezeigt.back().text;
        EXPECT_EQ(u.melder.gezeigt.back().text.find("schreibgeschützt"), std::string::npos);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(finde<QLineEdit>(f, "Text1")->text(), "Mein Haus");
    }
    QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
    EXPECT_NE(datei_inhalt(u.pfad("vudarezuroriredu.xml")).find("<title>Mein Haus</title>"), std::string::npos);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

namespace {

struct KameraUmgebung : Umgebung {
    KameraUmgebung() {
        Projekt& p = k.p();
        std::vector<std::string> texte(24);
        texte[5] = "Tor";
        texte[6] = "Licht";
        p.Kombi_Standort[4] = "Eingang";
        geraet(p, 4, 0, 40, 6, texte, kKameraseiten_Tasten);
    }
    QLineEdit* text(IP_Kameras& f, int n, int c) { return finde<QLineEdit>(f, QStringLiteral("Text%1(%2)").arg(n).arg(c)); }
    QCheckBox* check(IP_Kameras& f, int n, int c) { return finde<QCheckBox>(f, QStringLiteral("Check%1(%2)").arg(n).arg(c)); }
    QComboBox* combo(IP_Kameras& f, int n, int c) { return finde<QComboBox>(f, QStringLiteral("Combo%1(%2)").arg(n).arg(c)); }
};

QColor grund(QWidget* w) { return w->palette().color(QPalette::Base); }

} // namespace

TEST(IPKameras, LadenZeigtDieGespeichertenWerte) {
    KameraUmgebung u;
    Projekt& p = u.k.p();
    p.Kamera_Modell[0] = "axis.m1054.w";
    p.Kamera_Aktiv[0] = "1";
    p.Kamera_Usecase[0] = "20736";  // Pan+Tilt, Presets and the greyed Video In
    p.Kamera_Taste1[0] = "166";
    p.Kamera_Taste2[0] = "999";     // no longer in the installation
    p.Kamera_Taste1[1] = "";
    IP_Kameras f(u.k);
    EXPECT_EQ(u.combo(f, 1, 0)->currentText(), "-");
    EXPECT_EQ(u.text(f, 7, 0)->text(), "axis.m1054.w");
    EXPECT_TRUE(u.check(f, 1, 0)->isChecked());
    EXPECT_TRUE(u.check(f, 2, 0)->isChecked());
    EXPECT_FALSE(u.check(f, 2, 0)->isEnabled());
    EXPECT_TRUE(u.check(f, 5, 0)->isChecked());
    EXPECT_FALSE(u.check(f, 6, 0)->isChecked());
    EXPECT_TRUE(u.check(f, 7, 0)->isChecked());
    ASSERT_EQ(u.combo(f, 2, 0)->count(), 3);
    EXPECT_EQ(u.combo(f, 2, 0)->currentText(), "Licht");
    // A stored key no longer in the installation is shown as what the export writes.
    EXPECT_EQ(u.combo(f, 3, 0)->currentText(), "I249-4");
    EXPECT_EQ(u.text(f, 10, 0)->text(), "999");
    EXPECT_EQ(u.text(f, 9, 1)->text(), "0");
    // Camera 1 is marked from the start.
    EXPECT_EQ(grund(u.text(f, 1, 0)), QColor(255, 255, 0));
    EXPECT_NE(grund(u.text(f, 1, 1)), QColor(255, 255, 0));

    f.Command1_Click();
    EXPECT_EQ(p.Kamera_Modell[0], "axis.m1054.w");
    EXPECT_EQ(p.Kamera_Usecase[0], "20736");
    EXPECT_EQ(p.Kamera_Taste2[0], "999");
    EXPECT_EQ(p.Kamera_Taste1[1], "");   // shown as "0", stored as it was
    EXPECT_EQ(p.Projekt_geaendert, 0);
}

// OK writes only the cameras the user changed, and the unsaved mark follows
// that: nothing changed keeps the file byte for byte, a change made and taken
// back again too; a changed camera gets its whole record, the others keep
// theirs (here the placeholder of a slot never filled).
TEST(IPKameras, OkSchreibtNurGeaenderteKameras) {
    KameraUmgebung u;
    Projekt& p = u.k.p();
    p.Kamera_Datensatz[1] = "Hof@01#@02#10.0.0.9@03#80@04#@05#@06#@07#@08#1@09#0@10#@11#@12#@13#@14#";
    Kameras_entpacken(p);
    p.Projekt_geaendert = 0;
    const std::string datei = Projektdatei_erzeugen(p, "910");
    const struct {
        const char* name;
        std::function<void(KameraUmgebung&, IP_Kameras&)> eingabe;
    } unveraendert[] = {
        {"nothing typed", [](KameraUmgebung&, IP_Kameras&) {}},
        {"typed and taken back",
         [](KameraUmgebung& u, IP_Kameras& f) {
             u.text(f, 1, 1)->setFocus();
             QTest::keyClicks(u.text(f, 1, 1), "x");
             QTest::keyClick(u.text(f, 1, 1), Qt::Key_Backspace);
             QTest::mouseClick(u.check(f, 5, 2), Qt::LeftButton);
             QTest::mouseClick(u.check(f, 5, 2), Qt::LeftButton);
         }},
        {"camera type chosen and put back",
         [](KameraUmgebung& u, IP_Kameras& f) {
             f.Command3_Click();
             u.combo(f, 1, 3)->setCurrentIndex(0);
             f.Combo1_Click(3);
         }},
    };
    for (const auto& fall : unveraendert) {
        SCOPED_TRACE(fall.name);
        IP_Kameras f(u.k);
        aktiv_zeigen(f);
        fall.eingabe(u, f);
        QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(p.Projekt_geaendert, 0);
        EXPECT_EQ(Projektdatei_erzeugen(p, "910"), datei);
    }

    IP_Kameras f(u.k);
    aktiv_zeigen(f);
    u.text(f, 2, 2)->setFocus();
    QTest::keyClicks(u.text(f, 2, 2), "Garten");
    QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
    EXPECT_EQ(p.Projekt_geaendert, 1);
    const auto wieder = gespeichert_und_geladen(p);
    EXPECT_EQ(wieder->Kamera_Datensatz[2], "@01#Garten@02#@03#@04#@05#@06#@07#@08#0@09#0@10#0@11#0@12#0@13#0@14#");
    EXPECT_EQ(wieder->Kamera_Untertitel[2], "Garten");
    EXPECT_EQ(wieder->Kamera_Datensatz[1], p.Kamera_Datensatz[1]);
    EXPECT_EQ(wieder->Kamera_Datensatz[1], "Hof@01#@02#10.0.0.9@03#80@04#@05#@06#@07#@08#1@09#0@10#@11#@12#@13#@14#");
    for (int c : {0, 3}) EXPECT_EQ(wieder->Kamera_Datensatz[static_cast<std::size_t>(c)], "X");
}

TEST(IPKameras, OkLaesstEinenBeschaedigtenDatensatzWieGespeichert) {
    KameraUmgebung u;
    Projekt& p = u.k.p();
    const std::string beschaedigt = "Garage@01#Tor@02#10.0.0.7@03#";   // ends after field 3
    const std::string heil = "Hof@01#@02#10.0.0.9@03#80@04#@05#@06#@07#@08#1@09#0@10#0@11#0@12#0@13#0@14#";
    p.Kamera_Datensatz[1] = beschaedigt;
    p.Kamera_Datensatz[2] = heil;
    Kameras_entpacken(p);
    {
        IP_Kameras f(u.k);
        EXPECT_EQ(u.text(f, 1, 2)->text(), "Hof");   // the camera after the damaged one is shown
        QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
    }
    EXPECT_EQ(p.Kamera_Datensatz[1], beschaedigt);
    EXPECT_EQ(p.Kamera_Datensatz[2], heil);
    EXPECT_EQ(p.Kamera_IP[2], "10.0.0.9");

    // Once the user changes the damaged camera, it is written whole.
    IP_Kameras f(u.k);
    u.text(f, 1, 1)->setText("Garage Nord");
    QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
    EXPECT_EQ(p.Kamera_Datensatz[1], "Garage Nord@01#Tor@02#10.0.0.7@03#@04#@05#@06#@07#@08#0@09#0@10#0@11#0@12#0@13#0@14#");
}

TEST(IPKameras, AbbrechenSpeichertNichts) {
    KameraUmgebung u;
    IP_Kameras f(u.k);
    u.text(f, 1, 2)->setText("Garten");
    QTest::mouseClick(finde<QPushButton>(f, "Command6"), Qt::LeftButton);
    EXPECT_EQ(u.k.p().Kamera_Titel[2], "");
    EXPECT_EQ(u.k.p().Kamera_Datensatz[2], "X");
    EXPECT_EQ(u.k.p().Projekt_geaendert, 0);
}

TEST(IPKameras, KameratypFuelltModellUndPorts) {
    KameraUmgebung u;
    IP_Kameras f(u.k);
    f.show();
    QComboBox* typ = u.combo(f, 1, 3);
    typ->setCurrentIndex(3);
    f.Combo1_Click(3);
    EXPECT_EQ(u.text(f, 7, 3)->text(), "panasonic.bb.hcm5xx");
    EXPECT_EQ(u.text(f, 6, 3)->text(), "60026");
    EXPECT_EQ(u.text(f, 5, 3)->text(), "60024");
    typ->setCurrentIndex(0);
    f.Combo1_Click(3);
    EXPECT_EQ(u.text(f, 7, 3)->text(), "");
    EXPECT_EQ(u.text(f, 6, 3)->text(), "");
    EXPECT_EQ(u.text(f, 5, 3)->text(), "");
}

TEST(IPKameras, TastenwahlUndStrich) {
    KameraUmgebung u;
    IP_Kameras f(u.k);
    QComboBox* liste = u.combo(f, 3, 2);
    liste->setCurrentIndex(1);
    f.Combo3_Click(2);
    EXPECT_EQ(u.text(f, 10, 2)->text(), "165");
    EXPECT_EQ(u.text(f, 12, 2)->text(), "Tor");
    liste->setCurrentIndex(0);
    f.Combo3_Click(2);
    EXPECT_EQ(u.text(f, 10, 2)->text(), "0");
    EXPECT_EQ(u.text(f, 12, 2)->text(), "-");
}

TEST(IPKameras, OhneKameraseitengeraetNurStrich) {
    Umgebung u;
    IP_Kameras f(u.k);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(f.findChild<QComboBox*>(QStringLiteral("Combo2(%1)").arg(c))->count(), 1);
        EXPECT_EQ(f.findChild<QComboBox*>(QStringLiteral("Combo3(%1)").arg(c))->count(), 1);
    }
}

TEST(IPKameras, IPCheckFaerbtUndSetztZustaende) {
    KameraUmgebung u;
    IP_Kameras f(u.k);
    f.show();
    f.Command3_Click();
    struct Fall {
        const char* adresse;
        const char* port;
        int ip, portstatus;
        QColor ip_farbe, port_farbe;
    } faelle[] = {
        {"192.168.1.30", "", 0, 1, QColor(255, 255, 0), QColor(255, 192, 192)},
        {"192.168.1.300", "80", 1, 0, QColor(255, 192, 192), QColor(255, 255, 0)},
        {"192.168.1.30", "80", 2, 2, QColor(192, 255, 192), QColor(192, 255, 192)},
    };
    for (const auto& fall : faelle) {
        u.text(f, 3, 1)->setText(fall.adresse);
        u.text(f, 4, 1)->setText(fall.port);
        u.melder.gezeigt.clear();
        f.Command5_Click(1);
        EXPECT_EQ(f.IP_Pruefstatus(1), fall.ip) << fall.adresse << ":" << fall.port;
        EXPECT_EQ(f.Port_Pruefstatus(1), fall.portstatus) << fall.adresse << ":" << fall.port;
        EXPECT_EQ(grund(u.text(f, 3, 1)), fall.ip_farbe) << fall.adresse;
        EXPECT_EQ(grund(u.text(f, 4, 1)), fall.port_farbe) << fall.port;
        EXPECT_EQ(u.melder.gezeigt.size(), fall.ip == 2 ? 0u : 1u);
    }
    // The text boxes keep what was typed.
    EXPECT_EQ(u.text(f, 3, 1)->text(), "192.168.1.30");
    // Typing resets the state; the colour follows at the next marking.
    QTest::keyClicks(u.text(f, 3, 1), "1");
    EXPECT_EQ(f.IP_Pruefstatus(1), 0);
    EXPECT_EQ(grund(u.text(f, 3, 1)), QColor(192, 255, 192));
    f.Aktualisiere_Kamerafelder(1);
    EXPECT_EQ(grund(u.text(f, 3, 1)), QColor(255, 255, 0));
    EXPECT_EQ(grund(u.text(f, 4, 1)), QColor(192, 255, 192));
    // Colours show only in the marked row.
    f.Aktualisiere_Kamerafelder(0);
    EXPECT_NE(grund(u.text(f, 4, 1)), QColor(192, 255, 192));
    EXPECT_EQ(u.k.p().Kamera_IP[1], "");
}

TEST(IPKameras, IPCheckSetztDenFokusAufDasAbgewieseneFeld) {
    KameraUmgebung u;
    IP_Kameras f(u.k);
    f.show();
    f.Command3_Click();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    u.text(f, 3, 2)->setText("192.168.1.30");
    u.text(f, 4, 2)->setText("");
    f.Command5_Click(2);
    EXPECT_TRUE(u.text(f, 4, 2)->hasFocus());
    EXPECT_EQ(f.IP_Pruefstatus(2), 0);
    // A number missing between two dots: both fields rejected, the focus ends in the port.
    u.text(f, 3, 2)->setText("1..2.3");
    u.text(f, 4, 2)->setText("80");
    f.Command5_Click(2);
    EXPECT_EQ(f.IP_Pruefstatus(2), 1);
    EXPECT_EQ(f.Port_Pruefstatus(2), 1);
    EXPECT_TRUE(u.text(f, 4, 2)->hasFocus());
    EXPECT_EQ(u.melder.letzter_text(), "Undefinierbarer Fehler");
}

TEST(IPKameras, Loeschen) {
    KameraUmgebung u;
    Projekt& p = u.k.p();
    p.Kamera_Titel[1] = "Hof";
    p.Kamera_Aktiv[1] = "1";
    p.Kamera_Usecase[1] = "1792";  // the three greyed features
    p.Kamera_Taste1[1] = "165";
    p.Kamera_Tastentext1[1] = "Tor";
    IP_Kameras f(u.k);
    u.combo(f, 1, 1)->setCurrentIndex(2);
    u.melder.antworten.push_back(Knopf::Abbrechen);
    f.Command4_Click(1);
    EXPECT_EQ(u.text(f, 1, 1)->text(), "Hof");
    EXPECT_EQ(u.combo(f, 2, 1)->currentIndex(), 1);
    ASSERT_EQ(u.melder.gezeigt.size(), 1u);
    EXPECT_EQ(u.melder.gezeigt[0].text, "Wollen Sie diese Kamera und alle Einstellungen wirklich löschen?");
    EXPECT_EQ(u.melder.gezeigt[0].knoepfe, Knoepfe::OKAbbrechen);

    u.melder.antworten.push_back(Knopf::OK);
    f.Command4_Click(1);
    EXPECT_EQ(u.text(f, 1, 1)->text(), "");
    EXPECT_FALSE(u.check(f, 1, 1)->isChecked());
    EXPECT_FALSE(u.check(f, 2, 1)->isChecked());
    EXPECT_EQ(u.text(f, 9, 1)->text(), "0");
    EXPECT_EQ(u.text(f, 11, 1)->text(), "-");
    EXPECT_EQ(u.text(f, 10, 1)->text(), "0");
    EXPECT_EQ(u.text(f, 12, 1)->text(), "-");
    EXPECT_EQ(u.combo(f, 1, 1)->currentIndex(), 2);
    EXPECT_EQ(p.Kamera_Titel[1], "Hof");  // only OK stores
    f.Command1_Click();
    EXPECT_EQ(p.Kamera_Datensatz[1], "@01#@02#@03#@04#@05#@06#@07#@08#0@09#0@10#0@11#0@12#-@13#-@14#");
}

TEST(IPKameras, TagImFeldWirdAbgewiesen) {
    KameraUmgebung u;
    IP_Kameras f(u.k);
    u.text(f, 2, 3)->setText("Nord@03#");
    f.Command1_Click();
    ASSERT_EQ(u.melder.gezeigt.size(), 1u);
    EXPECT_NE(u.melder.gezeigt[0].text.find("Kamera 4"), std::string::npos);
    EXPECT_EQ(u.k.p().Kamera_Datensatz[3], "X");
    EXPECT_EQ(u.k.p().Projekt_geaendert, 0);
    u.text(f, 2, 3)->setText("Nord");
    f.Command1_Click();
    EXPECT_EQ(u.k.p().Kamera_Untertitel[3], "Nord");
}

TEST(IPKameras, NetzwerkteilEinUndAus) {
    KameraUmgebung u;
    IP_Kameras f(u.k);
    const int klein = f.height();
    f.Command3_Click();
    EXPECT_GT(f.height(), klein);
    f.Command2_Click();
    EXPECT_EQ(f.height(), klein);
}

TEST(IPKameras, GehalteneFelderSindInKeinerHoeheZuSehen) {
    KameraUmgebung u;
    IP_Kameras f(u.k);
    f.show();
    for (bool gross : {false, true}) {
        if (gross) f.Command3_Click();
        for (const char* kopf : {"Reserve", "Taste 1", "Taste 2", "Tastentext 1", "Tastentext 2"}) {
            for (QLabel* l : f.findChildren<QLabel*>()) {
                if (l->text() != QString::fromUtf8(kopf)) continue;
                EXPECT_TRUE(!l->isVisible() || l->mapTo(&f, QPoint(0, 0)).y() >= f.height()) << kopf << " " << gross;
            }
        }
        for (int n = 8; n <= 12; ++n)
            for (int c = 0; c < 4; ++c) {
                QLineEdit* t = u.text(f, n, c);
                EXPECT_TRUE(!t->isVisible() || t->mapTo(&f, QPoint(0, 0)).y() >= f.height()) << n << " " << c;
            }
    }
}

TEST(AppRegistrieren, BeideFensterSindBekannt) {
    Starter s;
    app_registrieren(s);
    EXPECT_TRUE(s.vorhanden("RARodo_Form"));
    EXPECT_TRUE(s.vorhanden("IP_Kameras"));
}

TEST(IPKameras, EnterInEinemTextfeldLoestKeinenKnopfAus) {
    KameraUmgebung u;
    IP_Kameras f(u.k);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (int c = 0; c < 4; ++c) {
        QLineEdit* t = u.text(f, 1, c);
        t->setFocus();
        QTest::keyClick(t, Qt::Key_Return);
        QTest::keyClick(u.text(f, 3, c), Qt::Key_Enter);
    }
    EXPECT_TRUE(u.melder.gezeigt.empty());
    EXPECT_TRUE(f.isVisible());
}

// The window's sizes are outer sizes: at the small one the network frame lies
// wholly below the client area, at the large one wholly inside it.
TEST(IPKameras, NetzwerkrahmenNurInDerGrossenHoehe) {
    KameraUmgebung u;
    IP_Kameras f(u.k);
    f.show();
    auto* netz = f.findChild<QGroupBox*>("Frame1");
    ASSERT_NE(netz, nullptr);
    EXPECT_GE(netz->geometry().top(), f.height());
    f.Command3_Click();
    EXPECT_TRUE(f.rect().contains(netz->geometry()));
    f.Command2_Click();
    EXPECT_GE(netz->geometry().top(), f.height());
}

// Addresses and counts a damaged project file can hold give no keys: the
// export leaves such a device out, the key lists of the cameras offer none of
// its keys, and a key past input 1023 is none either.
TEST(RARodoForm, BeschaedigteAdressenUndAnzahlenGebenKeineTasten) {
    Umgebung u;
    Projekt& p = u.k.p();
    p.Kombi_Standort[0] = "R";
    const std::vector<std::string> texte = {"a", "b", "c", "d"};
    geraet(p, 0, 0, 5, 1, texte);
    p.Apparat_Anzahl[0] = "1000000000";
    geraet(p, 0, 1, 7, 1, texte);
    p.Apparat_Adresse[1] = "-1";
    geraet(p, 0, 2, 9, 1, texte);
    for (int e : {20, 21, 28, 36}) app(p, e);
    SkriptXmlDialog d;
    RARodo_Form f(u.k, nullptr, &d);
    f.Command1_Click();
    const std::string& xml = u.k.arbeit->App_Xml;
    EXPECT_EQ(xml.find("<address>I5-"), std::string::npos);
    EXPECT_EQ(xml.find("<address>I-"), std::string::npos);
    EXPECT_NE(xml.find("<address>I9-1</address>"), std::string::npos);

    for (const char* adresse : {"-1", "1000000000", "255"}) {
        SCOPED_TRACE(adresse);
        Umgebung v;
        std::vector<std::string> tasten(24);
        tasten[3] = "Letzte";
        tasten[4] = "Dahinter";
        v.k.p().Kombi_Standort[2] = "Eingang";
        geraet(v.k.p(), 2, 0, 0, 6, tasten, kKameraseiten_Tasten);
        v.k.p().Apparat_Adresse[2 * 16] = adresse;
        IP_Kameras k(v.k);
        QComboBox* liste = finde<QComboBox>(k, "Combo2(0)");
        const bool gilt = std::string(adresse) == "255";
        ASSERT_EQ(liste->count(), gilt ? 2 : 1);
        if (gilt) {
            liste->setCurrentIndex(1);
            k.Combo2_Click(0);
            EXPECT_EQ(finde<QLineEdit>(k, "Text9(0)")->text(), "1023");
        }
    }
}

// Escape and the close box drop typed camera settings only when the user
// says so; an unchanged window closes at once.
TEST(IPKameras, EscapeAsksBeforeDroppingEdits) {
    KameraUmgebung u;
    u.k.p().Kamera_Modell[0] = "axis.m1054.w";
    verwerfen_pruefen<IP_Kameras>(u.k, u.melder, [&u](IP_Kameras& f) {
        auto* t = u.text(f, 3, 0);
        t->setFocus();
        QTest::keyClicks(t, "192.168.1.9");
    });
    EXPECT_EQ(u.k.p().Kamera_Modell[0], "axis.m1054.w");
}

namespace {

// The camera part of the descriptor the export window writes.
std::vector<std::string> kamerateil(const std::string& xml) {
    const auto z = zeilen(xml);
    auto a = std::find(z.begin(), z.end(), "<camsector>");
    auto b = std::find(a, z.end(), "</camsector>");
    return {a, b};
}

bool enthaelt(const std::vector<std::string>& z, const std::string& teil) {
    return std::any_of(z.begin(), z.end(), [&](const std::string& l) { return l.find(teil) != std::string::npos; });
}

} // namespace

// A stream pool is the first of six ports: the window takes nothing else, in
// a row it shows even when the network part was hidden, and the typed value
// that passes reaches the file and the descriptor.
TEST(IPKameras, StreampoolMussEinePortnummerSein) {
    for (const char* falsch : {"60.002", "6000x", "65531", "-5", " 60002"}) {
        SCOPED_TRACE(falsch);
        KameraUmgebung u;
        IP_Kameras f(u.k);
        aktiv_zeigen(f);
        f.Command3_Click();
        QTest::mouseClick(u.check(f, 1, 1), Qt::LeftButton);   // camera 2 active
        u.text(f, 6, 1)->setFocus();
        QTest::keyClicks(u.text(f, 6, 1), QString::fromLatin1(falsch));
        f.Command2_Click();   // network part hidden again
        QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        ASSERT_EQ(u.melder.gezeigt.size(), 1u);
        EXPECT_NE(u.melder.gezeigt[0].text.find("Streampool von Kamera 2"), std::string::npos);
        EXPECT_TRUE(u.text(f, 6, 1)->isVisible());
        EXPECT_TRUE(u.text(f, 6, 1)->hasFocus());
        EXPECT_EQ(u.k.p().Kamera_Datensatz[1], "X");
        EXPECT_EQ(u.k.p().Projekt_geaendert, 0);

        QTest::keyClick(u.text(f, 6, 1), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(u.text(f, 6, 1), QStringLiteral("60010"));
        QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(u.k.p().Projekt_geaendert, 1);
        auto wieder = gespeichert_und_geladen(u.k.p());
        EXPECT_EQ(wieder->Kamera_Streampool[1], "60010");
        EXPECT_TRUE(enthaelt(kamerateil(App_Beschreibung_bilden(*wieder)), "streamportpool=\"60010-60015\""));
    }
}

// What the key lists show is what the export writes: "-" (stored "0") gives
// no button, not one for input 0; a stored key whose device is gone is shown
// by its address and exported. An active camera the export has to leave out
// (a pool from a file that is no port number) or a key that is no input
// number is named before anything is written.
TEST(IPKameras, TastenlisteZeigtWasExportiertWird) {
    KameraUmgebung u;
    Projekt& p = u.k.p();
    app(p, 0);     // input 0 shown in the app: a "-" key must not reach it
    app(p, 165);   // "Tor"
    app(p, 999);
    p.Kamera_Taste1[0] = "999";   // its device is gone
    p.Kamera_Tastentext1[0] = "Garage";
    {
        IP_Kameras f(u.k);
        aktiv_zeigen(f);
        QTest::mouseClick(u.check(f, 1, 0), Qt::LeftButton);
        QTest::mouseClick(u.check(f, 1, 1), Qt::LeftButton);
        EXPECT_EQ(u.combo(f, 2, 0)->currentText(), "Garage (I249-4)");
        // Camera 2: key 1 "Tor", then "-" again; key 2 left at its default.
        auto waehlen = [&](QComboBox* liste, int i) {
            liste->setCurrentIndex(i);
            emit liste->activated(i);
        };
        waehlen(u.combo(f, 2, 1), 1);
        EXPECT_EQ(u.text(f, 9, 1)->text(), "165");
        waehlen(u.combo(f, 2, 1), 0);
        EXPECT_EQ(u.text(f, 9, 1)->text(), "0");
        // Camera 1 keeps its stored key when its entry is chosen again.
        waehlen(u.combo(f, 2, 0), 0);
        waehlen(u.combo(f, 2, 0), u.combo(f, 2, 0)->count() - 1);
        EXPECT_EQ(u.text(f, 9, 0)->text(), "999");
        EXPECT_EQ(u.text(f, 11, 0)->text(), "Garage");
        QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
        ASSERT_FALSE(f.isVisible());
    }
    const auto wieder = gespeichert_und_geladen(p);
    EXPECT_EQ(wieder->Kamera_Taste1[1], "0");
    const auto kam = kamerateil(App_Beschreibung_bilden(*wieder));
    EXPECT_FALSE(enthaelt(kam, "<address>I0-1</address>"));
    EXPECT_TRUE(enthaelt(kam, "<address>I249-4</address>"));
    EXPECT_EQ(std::count_if(kam.begin(), kam.end(), [](const std::string& l) { return l.find("<address>") != std::string::npos; }),
              1);

    // Left out by the export: named, and written only when the user says so.
    wieder->Kamera_Streampool[1] = "6000x";
    wieder->Kamera_Taste2[0] = "4000";
    u.k.projekt = std::make_unique<Projekt>(*wieder);
    u.k.einstellungen.Standardordner = u.pfad("");
    SkriptXmlDialog d;
    d.antworten = {u.pfad("")};
    RARodo_Form f(u.k, nullptr, &d);
    aktiv_zeigen(f);
    u.melder.gezeigt.clear();
    u.melder.antworten = {Knopf::Nein};
    QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
    ASSERT_EQ(u.melder.gezeigt.size(), 1u);
    const Meldung& frage = u.melder.gezeigt[0];
    EXPECT_EQ(frage.knoepfe, Knoepfe::JaNein);
    EXPECT_EQ(frage.standardknopf, 1);
    EXPECT_NE(frage.text.find("Kamera 2: Der Streampool \"6000x\" ist keine Portnummer"), std::string::npos) << frage.text;
    EXPECT_NE(frage.text.find("Kamera 1, REZadi-Taste 2: \"4000\" ist keine Eingangsnummer"), std::string::npos);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(gibt_es(u.pfad("vudarezuroriredu.xml")));
    EXPECT_TRUE(d.starts.empty());

    u.melder.antworten = {Knopf::Ja};
    QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    const auto geschrieben = kamerateil(datei_inhalt(u.pfad("vudarezuroriredu.xml")));
    EXPECT_TRUE(enthaelt(geschrieben, "cid=\"0\""));
    EXPECT_FALSE(enthaelt(geschrieben, "cid=\"1\""));
}

namespace {

// Chooses entry i of a key list as the user does.
void waehle(QComboBox* liste, int i) {
    liste->setCurrentIndex(i);
    emit liste->activated(i);
}

// Presses the export button; the folder dialog answers `ordner` when it is asked.
// Exports into `ordner`; the word that says where the file went, after a
// written file, is checked and taken from the boxes shown, so the callers
// see only what else was said.
void exportieren(Umgebung& u, SkriptXmlDialog& d, const std::string& ordner) {
    d.antworten = {ordner};
    RARodo_Form f(u.k, nullptr, &d);
    aktiv_zeigen(f);
    QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
    if (f.result() != QDialog::Accepted) return;
    ASSERT_FALSE(u.melder.gezeigt.empty());
    EXPECT_EQ(u.melder.gezeigt.back().text, "Die Beschreibung für RARodo wurde in die Datei \"" +
                                                App_Beschreibung_Pfad(ordner) + "\" exportiert.");
    u.melder.gezeigt.pop_back();
}

} // namespace

// A key chosen for a camera whose app record does not show it beside a camera
// (every new device's record says "Nicht anzeigen"; a global key appears only
// among the global keys) is named by the export before anything is written;
// once the record shows it, the file holds it beside the camera.
TEST(IPKameras, KameratasteOhneAnzeigeWirdBeimExportGenannt) {
    struct Fall {
        const char* anzeige;
        const char* tastenart;
        const char* grund;   // nullptr: the key is written
    };
    const Fall faelle[] = {
        {"0", "0", "In ihren App-Eigenschaften steht \"Nicht anzeigen\"."},
        {"3", "1", "Ihre Tastenart in den App-Eigenschaften ist \"Globale Taste\"; neben einer Kamera erscheinen nur "
                   "die Tastenarten \"Normale Taste\" und \"Normale und globale Taste\"."},
        {"3", "4", "Ihre Tastenart in den App-Eigenschaften ist \"-\""},
        {"1", "2", nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.anzeige) + "/" + fall.tastenart);
        KameraUmgebung u;
        {
            IP_Kameras f(u.k);
            aktiv_zeigen(f);
            QTest::mouseClick(u.check(f, 1, 0), Qt::LeftButton);
            waehle(u.combo(f, 2, 0), 1);
            ASSERT_EQ(u.text(f, 9, 0)->text(), "165");
            QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
            ASSERT_FALSE(f.isVisible());
        }
        u.k.projekt = std::make_unique<Projekt>(*gespeichert_und_geladen(u.k.p()));
        if (std::string(fall.anzeige) != "0") app(u.k.p(), 165, fall.tastenart, "0", fall.anzeige);
        u.k.projekt = std::make_unique<Projekt>(*gespeichert_und_geladen(u.k.p()));
        ASSERT_EQ(u.k.p().Kamera_Taste1[0], "165");

        SkriptXmlDialog d;
        u.melder.antworten = {Knopf::Nein};
        exportieren(u, d, u.pfad(""));
        const std::string datei = u.pfad("vudarezuroriredu.xml");
        if (fall.grund) {
            ASSERT_EQ(u.melder.gezeigt.size(), 1u);
            EXPECT_NE(u.melder.gezeigt[0].text.find(std::string("Kamera 1, REZadi-Taste 1 \"Tor\" (I41-2): ") +
                                                    fall.grund),
                      std::string::npos)
                << u.melder.gezeigt[0].text;
            EXPECT_EQ(u.melder.gezeigt[0].knoepfe, Knoepfe::JaNein);
            EXPECT_FALSE(gibt_es(datei));
            EXPECT_TRUE(d.starts.empty());
        } else {
            EXPECT_TRUE(u.melder.gezeigt.empty()) << u.melder.letzter_text();
            EXPECT_TRUE(enthaelt(kamerateil(datei_inhalt(datei)), "<address>I41-2</address>"));
        }
    }
}

// The active box and the export read the stored active field by one rule: a
// camera whose box is ticked is in the file, one whose box is not is not, also
// for values only a file brings ("01"); a window left alone keeps them.
TEST(IPKameras, AktivfeldGiltImFensterUndImExportGleich) {
    const std::pair<const char*, bool> faelle[] = {{"1", true},  {"01", true}, {" 1", true}, {"0", false},
                                                   {"", false},  {"2", false}, {"x", false}, {"10", false}};
    for (const auto& [wert, aktiv] : faelle) {
        SCOPED_TRACE(std::string("\"") + wert + "\"");
        KameraUmgebung u;
        u.k.p().Kamera_Datensatz[0] = std::string("Hof@01#@02#@03#@04#@05#60002@06#@07#@08#") + wert +
                                      "@09#0@10#0@11#0@12#0@13#0@14#";
        u.k.projekt = std::make_unique<Projekt>(*gespeichert_und_geladen(u.k.p()));
        ASSERT_EQ(u.k.p().Kamera_Aktiv[0], wert);
        {
            IP_Kameras f(u.k);
            aktiv_zeigen(f);
            EXPECT_EQ(u.check(f, 1, 0)->isChecked(), aktiv);
            QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
            ASSERT_FALSE(f.isVisible());
        }
        const auto wieder = gespeichert_und_geladen(u.k.p());
        EXPECT_EQ(wieder->Kamera_Aktiv[0], wert);
        u.k.projekt = std::make_unique<Projekt>(*wieder);
        SkriptXmlDialog d;
        exportieren(u, d, u.pfad(""));
        EXPECT_TRUE(u.melder.gezeigt.empty()) << u.melder.letzter_text();
        EXPECT_EQ(enthaelt(kamerateil(datei_inhalt(u.pfad("vudarezuroriredu.xml"))), "cid=\"0\""), aktiv);
    }
}

// Camera-page keys of a device an older project holds beyond position 0 of a
// 'Diverse' combination are offered as those at position 0 are, and the key
// chosen reaches the file and the descriptor.
TEST(IPKameras, TastenEinesGeraetsHinterPositionNull) {
    Umgebung u;
    {
        Projekt& p = u.k.p();
        std::vector<std::string> texte(24);
        texte[5] = "Tor";
        texte[23] = "Letzte";
        p.Kombi_Standort[2] = "Eingang";
        p.Kombi_Bezeichnung[2] = "Kamera";
        p.Kombi_Layout[2] = 16;
        geraet(p, 2, 1, 40, 6, texte, kKameraseiten_Tasten);
        app(p, 165);
    }
    u.k.projekt = std::make_unique<Projekt>(*gespeichert_und_geladen(u.k.p()));
    {
        IP_Kameras f(u.k);
        aktiv_zeigen(f);
        QComboBox* liste = finde<QComboBox>(f, "Combo2(0)");
        ASSERT_EQ(liste->count(), 3);
        EXPECT_EQ(liste->itemText(1), "Tor");
        EXPECT_EQ(liste->itemText(2), "Letzte");
        QTest::mouseClick(finde<QCheckBox>(f, "Check1(0)"), Qt::LeftButton);
        waehle(liste, 1);
        QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
        ASSERT_FALSE(f.isVisible());
    }
    u.k.projekt = std::make_unique<Projekt>(*gespeichert_und_geladen(u.k.p()));
    EXPECT_EQ(u.k.p().Kamera_Taste1[0], "165");
    EXPECT_EQ(u.k.p().Kamera_Tastentext1[0], "Tor");
    SkriptXmlDialog d;
    exportieren(u, d, u.pfad(""));
    EXPECT_TRUE(u.melder.gezeigt.empty()) << u.melder.letzter_text();
    const auto kam = kamerateil(datei_inhalt(u.pfad("vudarezuroriredu.xml")));
    EXPECT_TRUE(enthaelt(kam, "<title>Tor</title>"));
    EXPECT_TRUE(enthaelt(kam, "<address>I41-2</address>"));
}
