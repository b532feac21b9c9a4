#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "link/dienste/setup.h"
#include "sim_kontext.h"
#include "zugriffstaste.h"

using namespace rir;
using namespace rir::testhilfe;

namespace {

struct Optionen : SimKontext {
    explicit Optionen(int comart = 0) : SimKontext(comart) {
        k.link.HostName = "192.168.000.000";
        k.link.HostNameIP = "192.168.000.000";
        k.link.Com_frei = {false, true, false, true, true, true, true, true, true};   // COM2 busy
        k.link.Comport = 2;
    }
    void oeffnen() {
        s = std::make_unique<Setup>(k, [this] { ++infofenster; });
        s->show();
    }
    template <class T = QWidget> T* c(const QString& name) { return s->findChild<T*>(name); }
    // Near the left edge: a radio button reacts only on its indicator and text.
    void klick(const QString& name) { QTest::mouseClick(c(name), Qt::LeftButton, {}, QPoint(6, c(name)->height() / 2)); }
    QColor farbe(const char* feld) { return c<QLineEdit>(feld)->palette().color(QPalette::Base); }
    void tippen(const char* feld, const QString& text) {
        klick(feld);
        c<QLineEdit>(feld)->clear();
        QTest::keyClicks(c<QLineEdit>(feld), text);
    }

    std::unique_ptr<Setup> s;
    int infofenster = 0;
};

} // namespace

TEST(Setup, LoadShowsBusyPortGreyedButSelected) {
    Optionen o(0);
    o.oeffnen();
    EXPECT_EQ(o.s->windowTitle(), "Optionen");
    EXPECT_FALSE(o.c("CBCOM2")->isEnabled());
    EXPECT_TRUE(o.c<QRadioButton>("CBCOM2")->isChecked());
    EXPECT_TRUE(o.c("CBCOM1")->isEnabled() && o.c("CBCOM3")->isEnabled());
    EXPECT_TRUE(o.c<QRadioButton>("Option1(0)")->isChecked());
    EXPECT_TRUE(o.c("Frame3")->isVisible());
    EXPECT_FALSE(o.c("Frame4")->isVisible());
    EXPECT_EQ(o.c<QLineEdit>("Text1")->text(), QDir::toNativeSeparators(QDir::homePath()));
    EXPECT_EQ(o.c<QLineEdit>("Text3")->text(), "4001");
    EXPECT_TRUE(o.s->host_pruefung_offen());
}

TEST(Setup, EthernetAndOkStoresTheCheckedAddress) {
    Optionen o(0);
    o.oeffnen();
    o.klick("Option1(1)");
    EXPECT_EQ(o.k.link.TCP_Verbindung, 1);
    EXPECT_EQ(o.k.link.ComArt, 0);   // applied only by a button
    EXPECT_TRUE(o.c("Frame4")->isVisible());
    o.tippen("Text2", "192.168.001.010");
    o.tippen("Text3", "4001");
    o.klick("OK");
    EXPECT_EQ(o.s->result(), QDialog::Accepted);
    EXPECT_EQ(o.k.link.HostName, "192.168.001.010");
    EXPECT_EQ(o.k.link.HostNameIP, "192.168.1.10");
    EXPECT_EQ(o.k.link.HostPort, 4001);
    EXPECT_EQ(o.k.link.ComArt, 1);
    EXPECT_EQ(o.k.link.Timeout_Sek, 10);
    EXPECT_EQ(o.k.link.Comport, 2);
    EXPECT_TRUE(o.melder.gezeigt.empty());
}

TEST(Setup, BadPortTurnsRedAndKeepsTheWindowOpen) {
    Optionen o(1);
    o.oeffnen();
    o.tippen("Text3", "70000");
    o.klick("OK");
    EXPECT_EQ(o.melder.letzter_text(), "TCP Port muss im Bereich von 0...65535 sein");
    EXPECT_TRUE(o.s->isVisible());
    EXPECT_EQ(o.farbe("Text3"), Setup::kRot);
    EXPECT_EQ(o.k.link.HostPort, 4001);
    o.klick("Text3");
    EXPECT_NE(o.farbe("Text3"), Setup::kRot);

    o.tippen("Text2", "1.2.3.400");
    o.tippen("Text3", "4001");
    o.klick("Command3");
    EXPECT_EQ(o.melder.letzter_text(), "Zahl zu gross");
    EXPECT_EQ(o.farbe("Text2"), Setup::kRot);
    EXPECT_NE(o.farbe("Text3"), Setup::kRot);
}

TEST(Setup, IpCheckIsNotRepeatedUnlessAFieldChanges) {
    Optionen o(1);
    o.oeffnen();
    o.tippen("Text2", "192.168.001.010");
    o.klick("Command3");
    EXPECT_EQ(o.c<QLabel>("Label4")->text(), "IP Adresse = 192.168.1.10");
    EXPECT_EQ(o.farbe("Text2"), Setup::kGruen);
    EXPECT_EQ(o.farbe("Text3"), Setup::kGruen);
    EXPECT_FALSE(o.s->host_pruefung_offen());
    const int pruefungen = o.tcp->freigaben;
    o.klick("OK");
    EXPECT_EQ(o.tcp->freigaben, pruefungen);   // no second check
    EXPECT_EQ(o.k.link.HostNameIP, "192.168.1.10");
}

TEST(Setup, FieldReachedWithTabAfterACheckIsCheckedAgain) {
    Optionen o(1);
    o.oeffnen();
    o.tippen("Text2", "192.168.001.010");
    o.klick("Command3");
    ASSERT_FALSE(o.s->host_pruefung_offen());
    // Typed into without a click.
    o.c("Text2")->setFocus();
    o.c<QLineEdit>("Text2")->selectAll();
    QTest::keyClicks(o.c("Text2"), "10.0.0.300");
    EXPECT_TRUE(o.s->host_pruefung_offen());
    EXPECT_NE(o.farbe("Text2"), Setup::kGruen);
    o.klick("OK");
    EXPECT_EQ(o.melder.letzter_text(), "Zahl zu gross");
    EXPECT_TRUE(o.s->isVisible());
    EXPECT_EQ(o.k.link.HostNameIP, "192.168.1.10");   // what the check stored stays
}

TEST(Setup, CancelAfterCommunicationCheckRestoresEverything) {
    Optionen o(0);
    Schnittstelle_setzen(o.k.link);
    o.k.link.HostNameIP = "192.168.0.5";
    o.oeffnen();
    o.klick("Option1(2)");
    o.klick("CBCOM3");
    o.tippen("Text2", "10.1.2.3");
    o.tippen("Text3", "4002");
    o.klick("Command1");
    EXPECT_EQ(o.infofenster, 1);
    EXPECT_EQ(o.c<QLabel>("Label4")->text(), "IP Adresse = 10.1.2.3");
    EXPECT_EQ(o.k.link.ComArt, 2);
    EXPECT_EQ(o.k.link.Timeout_Sek, 15);
    EXPECT_EQ(o.k.link.Comport, 3);
    EXPECT_EQ(o.k.link.HostPort, 4002);

    o.klick("Command4");
    EXPECT_EQ(o.s->result(), QDialog::Rejected);
    EXPECT_EQ(o.k.link.ComArt, 0);
    EXPECT_EQ(o.k.link.TCP_Verbindung, 0);
    EXPECT_EQ(o.k.link.Timeout_Sek, 2);
    EXPECT_EQ(o.k.link.Comport, 2);
    EXPECT_EQ(o.k.link.HostName, "192.168.000.000");
    EXPECT_EQ(o.k.link.HostNameIP, "192.168.0.5");
    EXPECT_EQ(o.k.link.HostPort, 4001);
}

TEST(Setup, CloseBoxCancelsTheConnectionChoice) {
    Optionen o(0);
    o.oeffnen();
    o.klick("Option1(1)");
    ASSERT_EQ(o.k.link.TCP_Verbindung, 1);
    o.s->close();
    EXPECT_EQ(o.k.link.TCP_Verbindung, 0);
}

TEST(Setup, SerialOkKeepsTheStoredAddressAndTakesTheFolder) {
    Optionen o(0);
    o.k.link.HostNameIP = "192.168.1.10";
    o.oeffnen();
    o.klick("CBCOM4");
    o.s->Dir1_Change(o.dir.path());
    o.tippen("Text2", "server.local");
    o.tippen("Text3", "40o1");   // unchecked with the serial type
    o.klick("OK");
    EXPECT_EQ(o.s->result(), QDialog::Accepted);
    EXPECT_TRUE(o.melder.gezeigt.empty());
    EXPECT_EQ(o.k.link.HostName, "server.local");
    EXPECT_EQ(o.k.link.HostNameIP, "192.168.1.10");
    EXPECT_EQ(o.k.link.HostPort, 4001);   // no port number: the stored one stays
    EXPECT_EQ(o.k.link.Comport, 4);
    EXPECT_EQ(o.k.einstellungen.Standardordner, o.dir.path().toStdString());
}

// The user gives a COM number one of the machine's serial devices; a greyed
// number tells why it is greyed.
struct Geraetewahl : Optionen {
    Geraetewahl() {
        weg = dir.filePath("ttyUSB0-fehlt").toStdString();
        QFile besetzt_datei(dir.filePath("ttyS3"));
        besetzt_datei.open(QIODevice::WriteOnly);
        besetzt = besetzt_datei.fileName().toStdString();
        speicher.schreiben("comdevice1", QString::fromStdString(weg));
        speicher.schreiben("comdevice3", QString::fromStdString(besetzt));
        sio->geraete = {{"/dev/ttyACM0", "USB ACM"}, {"/dev/ttyS0", ""}};
        k.link.Com_frei = {false, false, true, false, true, true, true, true, true};   // COM1 and COM3 greyed
        k.link.Comport = 1;
    }
    QComboBox* liste() { return c<QComboBox>("Combo1"); }
    // "&Gerät:" leads to the list, and Down picks the next device, as the keyboard does.
    void naechstes_geraet() {
        auto* label = c<QLabel>("Label5");
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(label->text().startsWith("&G"));
        ASSERT_EQ(label->buddy(), liste());
        liste()->setFocus();
        QTest::keyClick(liste(), Qt::Key_Down);
    }
    std::string weg, besetzt;
};

TEST(Setup, GreyedComNumberSaysWhy) {
    Geraetewahl o;
    o.oeffnen();
    ASSERT_NE(o.c("Label6"), nullptr);
    ASSERT_NE(o.liste(), nullptr);
    EXPECT_FALSE(o.c("CBCOM1")->isEnabled());
    const QString grund1 = o.c<QLabel>("Label6")->text();
    EXPECT_TRUE(grund1.startsWith("Com 1 ist grau: Das Gerät " + QString::fromStdString(o.weg) + " gibt es nicht"))
        << grund1.toStdString();
    EXPECT_EQ(o.c("CBCOM1")->toolTip(), grund1);
    EXPECT_TRUE(o.c("CBCOM3")->toolTip().contains("anderes Programm belegt")) << o.c("CBCOM3")->toolTip().toStdString();
    EXPECT_EQ(o.c("CBCOM2")->toolTip(), "Serielle Schnittstelle des PCs zur Kommunikation mit VEVavezov");

    // The list holds the number's device (missing here) and the machine's devices.
    ASSERT_EQ(o.liste()->count(), 3);
    EXPECT_EQ(o.liste()->currentText(), QString::fromStdString(o.weg) + "  (nicht vorhanden)");
    EXPECT_EQ(o.liste()->itemText(1), "/dev/ttyACM0  (USB ACM)");
    EXPECT_EQ(o.liste()->itemText(2), "/dev/ttyS0");

    // Another number shows its own device; an enabled one needs no reason.
    o.klick("CBCOM2");
    EXPECT_EQ(o.liste()->currentData().toString(), "/dev/ttyUSB1");
    EXPECT_TRUE(o.c<QLabel>("Label6")->text().isEmpty());
}

TEST(Setup, ChosenDeviceIsStoredProbedAndKeptByOk) {
    Geraetewahl o;
    o.oeffnen();
    o.naechstes_geraet();
    EXPECT_EQ(o.speicher.lesen("comdevice1", {}), "/dev/ttyACM0");
    // Probed again with its new device: COM1 opens now.
    EXPECT_TRUE(o.c("CBCOM1")->isEnabled());
    EXPECT_TRUE(o.k.link.Com_frei[1]);
    EXPECT_TRUE(o.c<QLabel>("Label6")->text().isEmpty());
    EXPECT_EQ(o.liste()->currentData().toString(), "/dev/ttyACM0");
    o.klick("OK");
    EXPECT_EQ(o.s->result(), QDialog::Accepted);
    EXPECT_EQ(o.speicher.lesen("comdevice1", {}), "/dev/ttyACM0");
    EXPECT_EQ(o.k.link.Comport, 1);
}

TEST(Setup, EscapeAfterAChosenDevicePutsTheSettingsBack) {
    Geraetewahl o;
    o.oeffnen();
    o.naechstes_geraet();
    ASSERT_EQ(o.speicher.lesen("comdevice1", {}), "/dev/ttyACM0");
    ASSERT_TRUE(o.k.link.Com_frei[1]);
    o.klick("CBCOM5");
    o.naechstes_geraet();
    ASSERT_EQ(o.speicher.lesen("comdevice5", {}), "/dev/ttyACM0");
    QTest::keyClick(o.liste(), Qt::Key_Escape);
    EXPECT_EQ(o.s->result(), QDialog::Rejected);
    EXPECT_EQ(o.speicher.lesen("comdevice1", {}).toStdString(), o.weg);
    EXPECT_FALSE(o.speicher.enthaelt("comdevice5"));   // not set before: not set after
    EXPECT_EQ(o.speicher.lesen("comdevice3", {}).toStdString(), o.besetzt);
    EXPECT_FALSE(o.k.link.Com_frei[1]);
    EXPECT_EQ(o.k.link.Comport, 1);
}

TEST(Setup, ATypedDeviceIsCheckedAsAListedOneAndARefusalSaysWhy) {
    Geraetewahl o;
    o.oeffnen();
    QLineEdit* feld = o.liste()->lineEdit();
    ASSERT_NE(feld, nullptr);
    auto eintippen = [&](const QString& text) {
        o.liste()->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, text);
        QTest::keyClick(feld, Qt::Key_Return);
    };

    // A device the list does not know, such as a pseudo-terminal: stored and
    // probed as a chosen one; Return takes it and does not close the window.
    const QString pty = o.dir.filePath("pts-7");
    QFile(pty).open(QIODevice::WriteOnly);
    eintippen(pty);
    EXPECT_TRUE(o.s->isVisible());
    EXPECT_EQ(o.speicher.lesen("comdevice1", {}), pty);
    EXPECT_TRUE(o.k.link.Com_frei[1]);
    EXPECT_TRUE(o.c("CBCOM1")->isEnabled());
    EXPECT_EQ(o.liste()->currentData().toString(), pty);

    // A listed device typed as the list shows it counts as that device.
    eintippen("/dev/ttyACM0  (USB ACM)");
    EXPECT_EQ(o.speicher.lesen("comdevice1", {}), "/dev/ttyACM0");

    // No path: nothing stored, and the window says why.
    eintippen("ttyUSB9");
    EXPECT_EQ(o.speicher.lesen("comdevice1", {}), "/dev/ttyACM0");
    EXPECT_TRUE(o.c<QLabel>("Label6")->text().contains("kein vollständiger Pfad")) << o.c<QLabel>("Label6")->text().toStdString();
    EXPECT_EQ(o.liste()->currentData().toString(), "/dev/ttyACM0");

    // A device that cannot be opened: COM3 greys, and the reason is shown.
    o.klick("CBCOM5");
    const QString fehlt = o.dir.filePath("ttyUSB-weg");
    eintippen(fehlt);
    EXPECT_EQ(o.speicher.lesen("comdevice5", {}), fehlt);
    EXPECT_FALSE(o.c("CBCOM5")->isEnabled());
    EXPECT_EQ(o.c<QLabel>("Label6")->text(),
              "Com 5 ist grau: Das Gerät " + fehlt + " gibt es nicht. Unter \"Gerät\" ein vorhandenes wählen.");

    // Typed and left by the access key of "&OK": taken before the window closes;
    // text that is no path keeps the window open.
    o.klick("CBCOM1");
    o.liste()->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, "falsch");
    rir::test::zugriff(*o.s, Qt::Key_O);
    EXPECT_TRUE(o.s->isVisible());
    // Clicked, "&OK" takes the focus from the box, which refuses the text
    // first: the button must not close the window over the reason.
    QTest::mouseClick(o.c<QPushButton>("OK"), Qt::LeftButton);
    EXPECT_TRUE(o.s->isVisible());
    EXPECT_EQ(feld->text().toStdString(), "falsch");
    EXPECT_TRUE(o.c<QLabel>("Label6")->text().contains("kein vollständiger Pfad")) << o.c<QLabel>("Label6")->text().toStdString();
    EXPECT_EQ(o.speicher.lesen("comdevice1", {}), "/dev/ttyACM0");
    o.liste()->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, pty);
    rir::test::zugriff(*o.s, Qt::Key_O);
    EXPECT_EQ(o.s->result(), QDialog::Accepted);
    EXPECT_EQ(o.speicher.lesen("comdevice1", {}), pty);

    // Escape in the box still cancels the window and puts the settings back.
    o.oeffnen();
    o.liste()->setFocus();
    QTest::keyClick(o.liste()->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(o.s->result(), QDialog::Rejected);
}

// The close box and Escape put a typed device back while the device box
// still holds the focus: the box left as the window closes takes nothing.
TEST(Setup, ClosingWithTheFocusInTheDeviceBoxKeepsNoTypedDevice) {
    const std::vector<std::function<void(Optionen&)>> schliessen = {
        [](Optionen& o) { o.s->close(); },
        [](Optionen& o) { QTest::keyClick(o.c<QComboBox>("Combo1")->lineEdit(), Qt::Key_Escape); },
    };
    for (std::size_t i = 0; i < schliessen.size(); ++i) {
        for (const bool mit_return : {true, false}) {
            Geraetewahl o;
            o.oeffnen();
            o.s->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(o.s.get()));
            QLineEdit* feld = o.liste()->lineEdit();
            feld->setFocus();
            feld->selectAll();
            QTest::keyClicks(feld, o.dir.filePath("pts-8"));
            if (mit_return) QTest::keyClick(feld, Qt::Key_Return);
            ASSERT_TRUE(o.s->isVisible());
            ASSERT_TRUE(feld->hasFocus());
            schliessen[i](o);
            EXPECT_FALSE(o.s->isVisible());
            EXPECT_EQ(o.s->result(), QDialog::Rejected);
            EXPECT_EQ(o.speicher.lesen("comdevice1", {}).toStdString(), o.weg) << "way " << i << ", Return " << mit_return;
        }
    }
}

// The keys start on the connection type chosen; Tab walks on from there.
TEST(Setup, OpensWithTheFocusOnTheChosenConnectionType) {
    for (int art : {0, 1, 2}) {
        SCOPED_TRACE(art);
        Optionen o(art);
        o.oeffnen();
        QApplication::setActiveWindow(o.s.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(o.s.get()));
        EXPECT_EQ(QApplication::focusWidget(), o.c(QStringLiteral("Option1(%1)").arg(art)));
        // Space keeps the choice: the connection shown stays the one stored.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(o.k.link.TCP_Verbindung, art == 0 ? 0 : 1);
    }
}

// Return in the address fields is "&OK", not "IP Check": the window closes
// with the address checked and stored.
TEST(Setup, ReturnInTheAddressFieldsIsOk) {
    for (const char* feld : {"Text3", "Text2"}) {
        SCOPED_TRACE(feld);
        Optionen o(1);
        o.oeffnen();
        o.tippen("Text2", "192.168.001.010");
        o.tippen("Text3", "4002");
        QTest::keyClick(o.c(feld), Qt::Key_Return);
        EXPECT_EQ(o.s->result(), QDialog::Accepted);
        EXPECT_FALSE(o.s->isVisible());
        EXPECT_EQ(o.k.link.HostNameIP, "192.168.1.10");
        EXPECT_EQ(o.k.link.HostPort, 4002);
        EXPECT_EQ(o.k.link.ComArt, 1);
    }
    // A port the check refuses keeps the window open, as "&OK" does.
    Optionen o(1);
    o.oeffnen();
    o.tippen("Text3", "70000");
    QTest::keyClick(o.c("Text3"), Qt::Key_Return);
    EXPECT_TRUE(o.s->isVisible());
    EXPECT_EQ(o.melder.letzter_text(), "TCP Port muss im Bereich von 0...65535 sein");
    EXPECT_EQ(o.k.link.HostPort, 4001);
}

// Switching the connection type fits the window to the frame now shown, as
// a window opened on that type is.
TEST(Setup, TheWindowFitsTheConnectionTypeChosen) {
    int hoehe[2] = {};
    for (int art : {0, 1}) {
        Optionen o(art);
        o.oeffnen();
        hoehe[art] = o.s->height();
    }
    ASSERT_NE(hoehe[0], hoehe[1]);
    for (int art : {0, 1}) {
        SCOPED_TRACE(art);
        Optionen o(art);
        o.oeffnen();
        const int andere = 1 - art;
        o.klick(QStringLiteral("Option1(%1)").arg(andere));
        EXPECT_EQ(o.s->height(), hoehe[andere]);
        o.klick(QStringLiteral("Option1(%1)").arg(art));
        EXPECT_EQ(o.s->height(), hoehe[art]);
    }
}
