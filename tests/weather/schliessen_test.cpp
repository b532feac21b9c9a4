// The receiver download and the output test close by keyboard too: their
// "&Schliessen" answers its access key, Space and Return as the left mouse
// button does, and Escape presses it, except while the download runs.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "fenster_fixture.h"
#include "tastatur.h"
#include "weather/ausgangssimulation.h"
#include "weather/enocean_send.h"
#include "zugriffstaste.h"

using namespace rir;

namespace {

struct Schliessen : test::Fenstertest {
    // Receiver 0 built in and changed; it answers the check and the version.
    void empfaenger() {
        p.Empfaenger_vorhanden[0] = 1;
        p.Empfaenger_geaendert[0] = 1;
        sk.sim.busteilnehmer = [this](const std::string& t) -> std::string {
            if (waehrenddessen) waehrenddessen();
            if (t.substr(6, 4) == "4156") return t.substr(0, 4) + "0641560102";
            return t.substr(6, 4) == "4152" ? t.substr(0, 4) + "0641520000" : std::string{};
        };
    }
    std::function<void()> waehrenddessen;
};

// The ways a keyboard user closes: the access key, Space and Return on the
// focused button, Escape anywhere.
enum class Weg { Zugriffstaste, Leertaste, Eingabe, Escape };
const Weg kWege[] = {Weg::Zugriffstaste, Weg::Leertaste, Weg::Eingabe, Weg::Escape};

void schliessen(QWidget& w, Weg weg) {
    auto* knopf = w.findChild<QPushButton*>(QStringLiteral("Command5"));
    ASSERT_NE(knopf, nullptr);
    switch (weg) {
    case Weg::Zugriffstaste: test::zugriff(w, Qt::Key_S); break;
    case Weg::Leertaste:
        if (knopf->isEnabled()) ASSERT_TRUE(test::hin_tabben(w, knopf));   // a disabled one is no Tab stop
        QTest::keyClick(knopf, Qt::Key_Space);
        break;
    case Weg::Eingabe:
        if (knopf->isEnabled()) ASSERT_TRUE(test::hin_tabben(w, knopf));
        QTest::keyClick(knopf, Qt::Key_Return);
        break;
    case Weg::Escape: QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape); break;
    }
}

} // namespace

TEST_F(Schliessen, DownloadWindowClosesByEveryKey) {
    empfaenger();
    for (Weg weg : kWege) {
        SCOPED_TRACE(static_cast<int>(weg));
        Enocean_Send w(k);
        test::aktiv_zeigen(w);
        schliessen(w, weg);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
    }
}

TEST_F(Schliessen, RunningDownloadIsNotInterruptedByTheKeys) {
    empfaenger();
    Enocean_Send w(k);
    test::aktiv_zeigen(w);
    int versucht = 0;
    waehrenddessen = [&] {
        if (versucht++) return;
        for (Weg weg : kWege) schliessen(w, weg);
    };
    QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
    waehrenddessen = nullptr;
    EXPECT_GT(versucht, 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(finde<QLabel>(&w, "Label1")->text(), QString::fromUtf8("Alle Empfänger sind jetzt aktualisiert."));
    EXPECT_EQ(p.Empfaenger_geaendert[0], 0);
    schliessen(w, Weg::Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Schliessen, OutputTestClosesByEveryKeyAndSwitchesOffWhatItSwitched) {
    k.auswahl.Akt_Baugruppe = 5;
    for (Weg weg : kWege) {
        SCOPED_TRACE(static_cast<int>(weg));
        Ausgangssimulation_Switch w(k);
        test::aktiv_zeigen(w);
        QTest::mouseClick(finde<QPushButton>(&w, "Command16(3)"), Qt::LeftButton);
        sk.sim.can_telegramme.clear();
        schliessen(w, weg);
        EXPECT_FALSE(w.isVisible());
        // As the left button: "Alle aus" once before the window goes.
        EXPECT_EQ(sk.sim.can_telegramme, (std::vector<std::string>{"020B024341000000000000"}));
    }
    // Opened and closed at once, by keyboard: nothing is sent.
    Ausgangssimulation_Dim w(k);
    test::aktiv_zeigen(w);
    sk.sim.can_telegramme.clear();
    schliessen(w, Weg::Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(sk.sim.can_telegramme.empty());
}

TEST_F(Schliessen, MouseClosesOnceAsBefore) {
    k.auswahl.Akt_Baugruppe = 5;
    Ausgangssimulation_Switch w(k);
    w.show();
    QTest::mouseClick(finde<QPushButton>(&w, "Command16(3)"), Qt::LeftButton);
    sk.sim.can_telegramme.clear();
    QTest::mouseClick(finde<QPushButton>(&w, "Command5"), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(sk.sim.can_telegramme.size(), 1u);   // one "Alle aus", not one per way the click is reported
}

// Every close but the right button on "&Schliessen" switches off what the
// window switched on, the close box too; a close that sends nothing is one
// after nothing was switched, or the deliberate right button.
TEST_F(Schliessen, OutputTestSwitchesOffByEveryCloseButTheRightButton) {
    k.auswahl.Akt_Baugruppe = 5;
    k.auswahl.Akt_Dimmbaugruppe = 2;
    enum class Zu { Schliessfeld, Escape, LinksSchliessen, RechtsSchliessen };
    for (const bool dimmer : {false, true}) {
        const std::string alle_aus = dimmer ? "0614065758000000000000" : "020B024341000000000000";
        for (Zu zu : {Zu::Schliessfeld, Zu::Escape, Zu::LinksSchliessen, Zu::RechtsSchliessen}) {
            SCOPED_TRACE(std::string(dimmer ? "Dim " : "Switch ") + std::to_string(static_cast<int>(zu)));
            std::unique_ptr<Ausgangssimulation> w;
            if (dimmer) w = std::make_unique<Ausgangssimulation_Dim>(k);
            else w = std::make_unique<Ausgangssimulation_Switch>(k);
            test::aktiv_zeigen(*w);
            QTest::mouseClick(finde<QPushButton>(w.get(), "Command16(1)"), Qt::LeftButton);
            ASSERT_EQ(w->Ausgang_geschaltet(), 1);
            sk.sim.can_telegramme.clear();
            switch (zu) {
            case Zu::Schliessfeld: w->close(); break;
            case Zu::Escape: QTest::keyClick(w.get(), Qt::Key_Escape); break;
            case Zu::LinksSchliessen: QTest::mouseClick(finde<QPushButton>(w.get(), "Command5"), Qt::LeftButton); break;
            case Zu::RechtsSchliessen: QTest::mouseClick(finde<QPushButton>(w.get(), "Command5"), Qt::RightButton); break;
            }
            EXPECT_FALSE(w->isVisible());
            if (zu == Zu::RechtsSchliessen) EXPECT_TRUE(sk.sim.can_telegramme.empty());
            else EXPECT_EQ(sk.sim.can_telegramme, std::vector<std::string>{alle_aus});
        }
    }
    // Opened and closed by the close box at once: nothing to switch off.
    Ausgangssimulation_Switch w(k);
    test::aktiv_zeigen(w);
    sk.sim.can_telegramme.clear();
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(sk.sim.can_telegramme.empty());
}

// A switch-on that reached the controller unconfirmed (no answer, or an
// answer garbled on the line) may still have switched the outputs on: the
// lamps stay as they were, but closing switches everything off, as after a
// confirmed one.
TEST_F(Schliessen, OutputTestSwitchesOffAfterAnUnconfirmedSwitchOn) {
    k.auswahl.Akt_Baugruppe = 5;
    const std::string alle_aus = "020B024341000000000000";
    // The commands one telegram takes, the link's own included, so that the
    // fault meets the telegram, the last of them.
    int je_telegramm = 0;
    {
        Ausgangssimulation_Switch w(k);
        test::aktiv_zeigen(w);
        QTest::mouseClick(finde<QPushButton>(&w, "Command17(1)"), Qt::LeftButton);
        const int vorher = sk.sim.befehle();
        QTest::mouseClick(finde<QPushButton>(&w, "Command17(1)"), Qt::LeftButton);
        je_telegramm = sk.sim.befehle() - vorher;
        QTest::mouseClick(finde<QPushButton>(&w, "Command5"), Qt::RightButton);
    }
    for (const bool stumm : {true, false}) {
        SCOPED_TRACE(stumm ? "no answer" : "garbled answer");
        Ausgangssimulation_Switch w(k);
        test::aktiv_zeigen(w);
        sk.sim.fehler = {};
        const int x = sk.sim.befehle() + je_telegramm - 1;
        if (stumm) {
            sk.sim.fehler.stumm_nach = x;
        } else {
            sk.sim.fehler.verfaelscht_stelle = 2;
            sk.sim.fehler.verfaelscht_nach = x;
        }
        sk.sim.can_telegramme.clear();
        QTest::mouseClick(finde<QPushButton>(&w, "Command16(1)"), Qt::LeftButton);
        ASSERT_EQ(sk.sim.can_telegramme.size(), 1u);
        const std::string ein = sk.sim.can_telegramme.front();
        EXPECT_EQ(w.lampe(1).rgb(), QColor(255, 255, 255).rgb());
        sk.sim.fehler = {};
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(sk.sim.can_telegramme, (std::vector<std::string>{ein, alle_aus}));
    }
}
