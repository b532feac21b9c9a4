/*
 * Checks the controller query and the info window against a simulated controller, with no real
 * hardware. The fixture wires one simulated controller to a serial and a TCP link and puts both
 * into the context that the code under test receives. Some tests call the query directly and read
 * the result, the messages shown and the controller's log. Others drive the window by keys or
 * mouse and read its fields. The remaining ones check the text helpers alone or fill the field
 * texts over TCP.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "link/leitung.h"
#include "platform/meldung.h"
#include "shell/infofenster.h"
#include "shell/infofenster_abfrage.h"
#include "sim_link.h"

using namespace rir;

namespace {

// Member order matters, since C++ constructs members in the order declared: the settings store
// needs the directory, the context needs m, u and s, and both links need the simulated controller.
struct Info : ::testing::Test {
    QTemporaryDir dir;
    SkriptMelder m;
    TestUhr u;
    Einstellungsspeicher s{dir.filePath("s.ini")};
    Kontext k{m, u, s, 11};
    sim::Steuergeraet sim{"REV 09.0.7"};
    // The port index counts from zero, so 2 here belongs to Comport 3 below. The same 2 is used
    // with offen() and belegt.
    std::shared_ptr<sim::SimSeriell> sio = std::make_shared<sim::SimSeriell>(sim, u, 2);   // COM3
    std::shared_ptr<sim::SimTcp> tcp = std::make_shared<sim::SimTcp>(sim, u, "192.168.1.20", 4001);

    Info() {
        k.link.Sio = sio;
        k.link.Csc = tcp;
        k.link.Comport = 3;
        k.link.ComArt = 0;
        // Comes after the link fields are filled in. A test that changes ComArt afterwards has to
        // call it again, as the TCP test does.
        Schnittstelle_setzen(k.link);
        k.link.Ereignisausgabe_evtl_ein = false;   // switched off earlier in this run
    }
    Leitung leitung() { return Leitung_holen(k.link, m, u, &s); }
    // Fills all 24 bytes at 0x808 to 0x81F: a shorter name is padded with blanks, a longer one is
    // cut. The bytes are CP1252, while the expected texts are UTF-8, so ü goes in as the single
    // byte FC.
    void name_speichern(const std::string& cp1252) {
        for (std::size_t i = 0; i < 24; ++i)
            sim.speicher[0x808 + i] = static_cast<std::uint8_t>(i < cp1252.size() ? cp1252[i] : ' ');
    }
};

} // namespace

TEST_F(Info, AsksVersionAndStoredName) {
    name_speichern("C:\\Haus M\xFCller");
    Leitung l = leitung();
    const auto info = Steuerung_abfragen(k.p(), l);
    EXPECT_EQ(info.version, "REV 09.0.7");
    EXPECT_EQ(k.p().Master_Version, "REV 09.0.7");
    // The padding is kept: 14 characters of name plus 10 blanks make 24.
    EXPECT_EQ(info.dateiname, "C:\\Haus Müller" + std::string(10, ' '));
    EXPECT_TRUE(m.gezeigt.empty());
    ASSERT_EQ(sim.protokoll.size(), 3u);
    EXPECT_EQ(sim.protokoll[0].substr(0, 1), "V");
    // The request carries the first and last address, 000808 and 00081F, both inclusive: 0x18 = 24
    // bytes.
    EXPECT_EQ(sim.protokoll[1].substr(0, 13), "D00080800081F");
    EXPECT_EQ(sim.protokoll[2].substr(0, 1), "R");
    EXPECT_FALSE(sio->offen(2));
}

// Erased memory (every byte 0xFF) holds no name: the window says so rather
// than showing 24 "ÿ". A name that merely contains a "ÿ" is shown as stored.
TEST_F(Info, ErasedNameAreaSaysNoProjectIsStored) {
    Leitung l = leitung();
    // Nothing has been written yet, so this relies on the simulated memory starting out erased.
    EXPECT_EQ(Steuerung_abfragen(k.p(), l).dateiname, "(kein Projekt gespeichert)");
    name_speichern("Haus\xFF");
    EXPECT_EQ(Steuerung_abfragen(k.p(), l).dateiname, "Hausÿ" + std::string(19, ' '));
}

// "Version holen" by keys: the button has the keyboard again when the answer
// (or the message that none came) is shown, so the window can be closed or
// asked again by keys.
TEST_F(Info, QueryByKeysKeepsTheFocusOnItsButton) {
    for (const bool stumm : {false, true}) {
        SCOPED_TRACE(stumm ? "stumm" : "antwortet");
        sim.fehler.stumm = stumm;
        // A new window for each pass, so no text from the answered query is left when the silent
        // pass checks for "---".
        Infofenster w(k);
        w.show();
        QApplication::setActiveWindow(&w);
        // Keyboard focus can only be checked in an active window, so the test stops here if
        // activation fails.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        auto* knopf = w.findChild<QPushButton*>("Command5");
        knopf->setFocus();
        QTest::keyClick(knopf, Qt::Key_Return);
        EXPECT_EQ(w.findChild<QLineEdit*>("Text2")->text(), stumm ? "---" : "REV 09.0.7");
        EXPECT_EQ(w.findChild<QLineEdit*>("Text6")->text(), stumm ? "---" : "(kein Projekt gespeichert)");
        EXPECT_EQ(QApplication::focusWidget(), knopf);
    }
}

TEST_F(Info, SilentControllerLeavesBothFieldsAndSaysSo) {
    sim.fehler.stumm = true;
    // A recognisable old value, to show that a failed query leaves the stored version alone.
    k.p().Master_Version = "alt";
    Leitung l = leitung();
    const auto info = Steuerung_abfragen(k.p(), l);
    EXPECT_EQ(info.version, "---");
    EXPECT_EQ(info.dateiname, "---");
    EXPECT_EQ(k.p().Master_Version, "alt");
    ASSERT_FALSE(m.gezeigt.empty());
    EXPECT_EQ(m.letzter_text(), "Abfrage nicht möglich. Versuchen Sie es bitte noch einmal.");
    EXPECT_EQ(m.gezeigt.back().titel, "");
    EXPECT_FALSE(sio->offen(2));
}

TEST_F(Info, StatusCodeInPlaceOfTheVersionIsShownWithItsText) {
    sim.fehler.fehlercode = "F07";
    sim.fehler.f07_mal = 9;   // the tenth complaint ends the repetitions
    sim.fehler.fehlercode_bei = "V";
    Leitung l = leitung();
    const auto info = Steuerung_abfragen(k.p(), l);
    EXPECT_EQ(info.version, "---");
    EXPECT_EQ(m.letzter_text(), "F07: Prüfsumme im VEVavezov falsch.");
    EXPECT_FALSE(sio->offen(2));
}

TEST_F(Info, PortThatDoesNotOpenIsReportedWithSioAndOne) {
    // Index 2 is COM3. As the open fails, nothing reaches the controller and its log stays empty.
    sio->belegt.insert(2);
    Leitung l = leitung();
    const auto info = Steuerung_abfragen(k.p(), l);
    EXPECT_EQ(info.version, "---");
    EXPECT_EQ(m.letzter_text(), "SIO: Fehler 1 bei Open Port");
    EXPECT_TRUE(sim.protokoll.empty());
}

TEST_F(Info, ShortReplyPairsThatAreNoHexShowAsQuestionMarks) {
    // Two characters make one byte: 41 gives A, zz gives a question mark, 42 gives B. The closing
    // carriage return adds nothing, and a short reply is not padded to 24.
    EXPECT_EQ(Dateiname_aus_Antwort("41zz42\r"), "A?B");
    EXPECT_EQ(Dateiname_aus_Antwort(std::string(48, '4') + "\r"), std::string(24, 'D'));
    EXPECT_EQ(Dateiname_aus_Antwort(""), "");
}

TEST_F(Info, InterfaceTextToggles) {
    std::string feld = "COM3", gemerkt;
    // The first call keeps "COM3" in gemerkt and shows dashes; the second brings it back from
    // there.
    Schnittstelle_umschalten(feld, gemerkt);
    EXPECT_EQ(feld, "----");
    Schnittstelle_umschalten(feld, gemerkt);
    EXPECT_EQ(feld, "COM3");
    // a field that already reads "----" shows the empty remembered text
    std::string strich = "----", leer;
    Schnittstelle_umschalten(strich, leer);
    EXPECT_EQ(strich, "");
}

TEST_F(Info, WindowOpensWithoutTouchingTheController) {
    k.p().Dateityp = "";
    Infofenster w(k);
    EXPECT_EQ(w.objectName(), "Infofenster");
    EXPECT_EQ(w.windowTitle(), "Info zu RIRazer");
    // Children are looked up by object name, so these names must stay the same in the window.
    auto feld = [&](const char* n) { return w.findChild<QLineEdit*>(n)->text().toStdString(); };
    EXPECT_EQ(feld("Text5"), "RIRazer-Version 9.102");
    EXPECT_EQ(feld("Text4"), "COM3");
    EXPECT_EQ(feld("Text7"), "");
    EXPECT_EQ(feld("Text2"), "---");
    EXPECT_EQ(feld("Text6"), "---");
    EXPECT_EQ(w.findChild<QLabel*>("Label11")->text(), "WSC: 100-1");
    EXPECT_TRUE(sim.protokoll.empty());

    QTest::mouseClick(w.findChild<QLineEdit*>("Text4"), Qt::LeftButton);
    EXPECT_EQ(feld("Text4"), "----");
    QTest::mouseClick(w.findChild<QLineEdit*>("Text4"), Qt::LeftButton);
    EXPECT_EQ(feld("Text4"), "COM3");

    // Stored after the window was built, so the name can only appear through the query that the
    // click starts.
    name_speichern("Anlage");
    QTest::mouseClick(w.findChild<QPushButton*>("Command5"), Qt::LeftButton);
    EXPECT_EQ(feld("Text2"), "REV 09.0.7");
    EXPECT_EQ(feld("Text6"), "Anlage" + std::string(18, ' '));
    EXPECT_TRUE(w.findChild<QPushButton*>("Command5")->isEnabled());
    EXPECT_TRUE(w.findChild<QPushButton*>("Command2")->isEnabled());
    // Saves a picture only when the environment variable names a folder; no expectation depends on
    // it.
    if (const QByteArray ordner = qgetenv("RIR_BILDER"); !ordner.isEmpty())
        w.grab().save(QString::fromLocal8Bit(ordner) + "/infofenster.png");
}

TEST_F(Info, TcpLinkShowsHostPortAndLibraryVersion) {
    k.link.ComArt = 1;
    k.link.HostName = "steuerung.local";
    k.link.HostPort = 4001;
    Schnittstelle_setzen(k.link);
    Leitung l = leitung();
    const auto i = Infofenster_fuellen(k.p(), l);
    EXPECT_EQ(i.Text4, "steuerung.local : 4001");
    EXPECT_TRUE(i.Label11.starts_with("CSC: ")) << i.Label11;
    // Getting the version text releases the library once and opens no connection.
    EXPECT_EQ(tcp->freigaben, 1);
    EXPECT_EQ(tcp->verbindungen, 0);
}
