// The transfer window, and the whole transfer over real links: the simulator
// program behind TCP and behind a pseudo-terminal.
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "haken_melder.h"
#include "model/projektdatei.h"
#include "kontext/kontext.h"
#include "transfer/init_flash.h"
#include "transfer/init_flash_hilfe.h"
#include "sim_programm.h"

using namespace rir;
using namespace rir::test;

namespace {

struct Fenster {
    explicit Fenster(int comart = 1)
        : speicher(dir.filePath("s.ini")), k(melder, uhr, speicher, 7), sio(std::make_shared<sim::SimSeriell>(sim, uhr)),
          tcp(std::make_shared<sim::SimTcp>(sim, uhr)) {
        k.link.Sio = sio;
        k.link.Csc = tcp;
        k.link.ComArt = static_cast<std::int16_t>(comart);
        k.link.Comport = 3;
        k.link.HostName = k.link.HostNameIP = "127.0.0.1";
        k.link.HostPort = 4001;
        Schnittstelle_setzen(k.link);
        k.p().Projekt_Pfad = "C:\\Projekte\\Villa";
        k.p().Dateityp = "910";
    }
    template <class T> T* c(const char* name) {
        T* w = f->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void oeffnen() { f = std::make_unique<Init_flash>(k); }

    QTemporaryDir dir;
    HakenMelder melder;
    TestUhr uhr;
    Einstellungsspeicher speicher;
    Kontext k;
    sim::Steuergeraet sim;
    std::shared_ptr<sim::SimSeriell> sio;
    std::shared_ptr<sim::SimTcp> tcp;
    std::unique_ptr<Init_flash> f;
};

} // namespace

TEST(Init_flash, DisplaysOnOpening) {
    Fenster w;
    w.k.einstellungen.EventSperr = 1;
    w.oeffnen();
    EXPECT_EQ(w.f->objectName(), "Init_flash");
    EXPECT_EQ(w.f->windowTitle(), "Daten ---> VEVavezov senden");
    EXPECT_EQ(w.c<QLineEdit>("Text4")->text(), "127.0.0.1 : 4001");
    EXPECT_TRUE(w.c<QLabel>("Label11")->text().startsWith("CSC: "));
    EXPECT_NE(w.c<QLabel>("Label11")->text(), "CSC: XXX-X");
    EXPECT_EQ(w.c<QLineEdit>("Text5")->text(), "RIRazer-Version 9.102");
    EXPECT_EQ(w.c<QLineEdit>("Text2")->text(), "---");
    EXPECT_EQ(w.c<QLineEdit>("Text3")->text(), "0");
    EXPECT_TRUE(w.c<QCheckBox>("Check1")->isChecked());
    EXPECT_TRUE(w.c<QGroupBox>("Frame1")->isHidden());
    EXPECT_EQ(w.c<QPlainTextEdit>("Text1")->toPlainText(), "Fortschritts- und Fehleranzeige\n");
    for (const char* n : {"Command1", "Command2", "Command3", "Command4", "Command5", "Frame2", "Frame3", "Label1",
                          "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9", "Label10",
                          "Line1", "ProgressBar1", "ProgressBar2", "Text6"})
        EXPECT_NE(w.f->findChild<QWidget*>(QLatin1String(n)), nullptr) << n;
    EXPECT_TRUE(w.sim.protokoll.empty());   // nothing is sent on opening

    // the interface text hides on a click and comes back on the next
    QTest::mouseClick(w.c<QLineEdit>("Text4"), Qt::LeftButton);
    EXPECT_EQ(w.c<QLineEdit>("Text4")->text(), "----");
    QTest::mouseClick(w.c<QLineEdit>("Text4"), Qt::LeftButton);
    EXPECT_EQ(w.c<QLineEdit>("Text4")->text(), "127.0.0.1 : 4001");
}

TEST(Init_flash, SerialLinkShowsTheComPort) {
    Fenster w(0);
    w.oeffnen();
    EXPECT_EQ(w.c<QLineEdit>("Text4")->text(), "COM3");
    EXPECT_TRUE(w.c<QLabel>("Label11")->text().startsWith("WSC: "));
}

TEST(Init_flash, LockOptionIsStoredOnlyByTheCloseButton) {
    Fenster w;
    w.oeffnen();
    w.c<QCheckBox>("Check1")->setChecked(true);
    w.f->reject();   // the close box
    EXPECT_EQ(w.k.einstellungen.EventSperr, 0);
    w.oeffnen();
    w.c<QCheckBox>("Check1")->setChecked(true);
    QTest::mouseClick(w.c<QPushButton>("Command2"), Qt::LeftButton);
    EXPECT_EQ(w.k.einstellungen.EventSperr, 1);
    EXPECT_EQ(w.f->result(), QDialog::Accepted);
}

// Erase, then send, by the buttons; the receiver window opens while the
// buttons are still disabled, and the window cannot be closed meanwhile.
TEST(Init_flash, EraseAndSendThroughTheButtons) {
    Fenster w;
    fuellen(w.k.p());
    w.k.p().Empfaenger_vorhanden[0] = 1;
    std::vector<bool> waehrenddessen;
    bool noch_offen = false;
    w.k.starter.registrieren("Enocean_Send", [&](Kontext&, QWidget*) {
        for (const char* n : {"Command1", "Command2", "Command3", "Command4", "Command5", "Check1"})
            waehrenddessen.push_back(w.f->findChild<QWidget*>(QLatin1String(n))->isEnabled());
        w.f->reject();
        noch_offen = w.f->isVisible();
    });
    w.oeffnen();
    w.f->show();
    w.c<QCheckBox>("Check1")->setChecked(true);

    w.melder.antworten = {Knopf::Ja};
    QTest::mouseClick(w.c<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_EQ(w.melder.letzter_text(), "Senden ist jetzt möglich");
    EXPECT_FALSE(w.c<QGroupBox>("Frame1")->isHidden());
    EXPECT_TRUE(w.c<QPlainTextEdit>("Text1")->toPlainText().endsWith("99 %  ok F00"));

    w.melder.antworten = {Knopf::Nein};
    QTest::mouseClick(w.c<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_EQ(w.melder.letzter_text().rfind("Im VEVavezov einen Neustart", 0), 0u);
    EXPECT_EQ(waehrenddessen, std::vector<bool>(6, false));
    EXPECT_TRUE(noch_offen);
    EXPECT_TRUE(w.f->isVisible());
    EXPECT_EQ(w.c<QLineEdit>("Text2")->text(), "REV 09.0.1");
    // Finished: the whole operation shows as complete.
    EXPECT_EQ(w.c<QProgressBar>("ProgressBar1")->value(), 100);
    EXPECT_EQ(w.c<QProgressBar>("ProgressBar2")->value(), 100);
    EXPECT_EQ(w.sim.bloecke.at("LD"), "00");
    EXPECT_TRUE(w.c<QPlainTextEdit>("Text1")->toPlainText().endsWith("Code senden: " + QString::fromStdString(w.k.p().Projekt_ID) + "\n"));
    for (const char* n : {"Command1", "Command2", "Command3", "Command4", "Command5", "Check1"})
        EXPECT_TRUE(w.f->findChild<QWidget*>(QLatin1String(n))->isEnabled()) << n;
    EXPECT_EQ(w.k.p().Projekt_geaendert, 1);
    // The new identity is in the controller, not yet in the file.
    EXPECT_EQ(w.k.p().Kennung_ungespeichert, 1);
    pruefe_speicher(w.sim.speicher, &w.sim.bloecke, w.k.p(), *w.k.arbeit, w.k.einstellungen.Sowi_Zeit);

    // the info query reads the name back
    QTest::mouseClick(w.c<QPushButton>("Command5"), Qt::LeftButton);
    EXPECT_EQ(w.c<QLineEdit>("Text6")->text(), "Villa" + QString(19, ' '));
}

// "Info holen" by keys: its button has the keyboard again afterwards; an
// erased controller's name area says that no project is stored.
TEST(Init_flash, InfoByKeysKeepsTheFocusOnItsButton) {
    Fenster w;
    w.oeffnen();
    w.f->show();
    QApplication::setActiveWindow(w.f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.f.get()));
    auto* knopf = w.c<QPushButton>("Command5");
    knopf->setFocus();
    QTest::keyClick(knopf, Qt::Key_Return);
    EXPECT_EQ(w.c<QLineEdit>("Text2")->text(), "REV 09.0.1");
    EXPECT_EQ(w.c<QLineEdit>("Text6")->text(), "(kein Projekt gespeichert)");
    EXPECT_EQ(QApplication::focusWidget(), knopf);
}

// The bars and the count of corrected checksum errors follow the transfer at
// their own pace; a message that ends it shows over what it last reported.
TEST(Init_flash, FailureMessageShowsOverTheLastProgress) {
    Fenster w;
    fuellen(w.k.p());
    // "i" twice answered F07; then the first day's "W" (command 23, after
    // the identity read twice) fails after the summer-time item set the bars
    // to 8 and 88.
    w.sim.fehler.f07_mal = 2;
    w.sim.fehler.fehlercode = "F04";
    w.sim.fehler.fehlercode_bei = "W";
    w.sim.fehler.fehlercode_nach = 20;
    w.oeffnen();
    w.f->show();
    w.sim.projekt_id_setzen(w.k.p().Projekt_ID);
    struct Stand {
        int gesamt, aktuell;
        QString korrigiert;
    };
    std::vector<Stand> bei_meldung;
    w.melder.beim_zeigen = [&](const Meldung&) {
        bei_meldung.push_back({w.c<QProgressBar>("ProgressBar1")->value(), w.c<QProgressBar>("ProgressBar2")->value(),
                               w.c<QLineEdit>("Text3")->text()});
    };
    QTest::mouseClick(w.c<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_EQ(w.melder.letzter_text().rfind("F04", 0), 0u) << w.melder.letzter_text();
    ASSERT_EQ(bei_meldung.size(), 1u);
    EXPECT_EQ(bei_meldung[0].gesamt, 8);
    EXPECT_EQ(bei_meldung[0].aktuell, 88);
    EXPECT_EQ(bei_meldung[0].korrigiert, "2");
}

// A transfer broken by a lost link: the message says the controller holds
// part of the project and how to complete it; the window shows that nothing
// runs any more, and the bars where it stopped. Sending again completes it.
TEST(Init_flash, LinkLostPartWayEndsVisiblyAndSendingAgainCompletes) {
    Fenster w;
    fuellen(w.k.p());
    w.sim.fehler.trennen_nach = 400;   // among the day items
    w.oeffnen();
    w.f->show();
    w.sim.projekt_id_setzen(w.k.p().Projekt_ID);
    QTest::mouseClick(w.c<QPushButton>("Command3"), Qt::LeftButton);
    const std::string meldung = w.melder.letzter_text();
    EXPECT_EQ(meldung.rfind("Die Verbindung zum VEVavezov ist unterbrochen: Der Server 127.0.0.1:4001 hat die "
                            "Verbindung geschlossen (Fehler -4).\r\n\r\nDie Übertragung wurde abgebrochen. Der "
                            "VEVavezov ist nicht vollständig programmiert. Senden Sie die Daten erneut (\"Daten zum "
                            "VEVavezov senden\"), um die Übertragung abzuschliessen",
                            0),
              0u)
        << meldung;
    for (const char* n : {"Command1", "Command2", "Command3", "Command4", "Command5", "Check1"})
        EXPECT_TRUE(w.f->findChild<QWidget*>(QLatin1String(n))->isEnabled()) << n;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w.c<QPlainTextEdit>("Text1")->toPlainText().endsWith("Übertragung abgebrochen\n"));
    for (const char* n : {"ProgressBar1", "ProgressBar2"}) {
        const QProgressBar* b = w.c<QProgressBar>(n);
        EXPECT_GT(b->value(), 0) << n;
        EXPECT_EQ(b->text(), QStringLiteral("abgebrochen bei %1%").arg(b->value())) << n;
    }

    w.sim.fehler = {};
    w.sim.getrennt_quittieren();
    w.melder.antworten = {Knopf::Nein};
    QTest::mouseClick(w.c<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_EQ(w.melder.letzter_text().rfind("Im VEVavezov einen Neustart", 0), 0u) << w.melder.letzter_text();
    EXPECT_EQ(w.c<QProgressBar>("ProgressBar1")->text(), "100%");
    pruefe_speicher(w.sim.speicher, &w.sim.bloecke, w.k.p(), *w.k.arbeit, w.k.einstellungen.Sowi_Zeit);
}

TEST(Init_flash, FailedEraseLeavesOnlyTheSafeButtons) {
    Fenster w;
    w.sim.fehler.stumm = true;
    w.oeffnen();
    w.melder.antworten = {Knopf::Ja};
    w.f->Command1_Click();
    EXPECT_EQ(w.melder.letzter_text(), "Timeout, keine Verbindung mit VEVavezov!");
    EXPECT_FALSE(w.c<QPushButton>("Command3")->isEnabled());
    EXPECT_FALSE(w.c<QCheckBox>("Check1")->isEnabled());
    EXPECT_TRUE(w.c<QPushButton>("Command2")->isEnabled());
    EXPECT_TRUE(w.c<QPushButton>("Command1")->isEnabled());
}

// The erase raises the flags that tell the next transfer what the emptied
// controller needs; they are saved with the project, so a saved project is
// left unsaved by an erase that raised any (whether the controller answers or
// not), and the file saved afterwards holds them. Refusing the question
// changes nothing.
TEST(Init_flash, EraseLeavesTheProjectUnsavedWithTheFlagsItRaised) {
    struct Fall {
        Knopf antwort;
        bool stumm;   // the controller does not answer
        bool markiert;
    };
    for (const Fall f : {Fall{Knopf::Ja, false, true}, Fall{Knopf::Ja, true, true}, Fall{Knopf::Nein, false, false},
                         Fall{Knopf::Abbrechen, false, false}}) {
        SCOPED_TRACE(::testing::Message() << knopf_text(f.antwort) << (f.stumm ? ", stumm" : ""));
        Fenster w;
        w.sim.fehler.stumm = f.stumm;
        Projekt& p = w.k.p();
        fuellen(p);
        // As the last transfer and the save after it left it.
        p.Taste_geaendert.fill(0);
        p.Uhr_geaendert.fill(0);
        p.Timer_geaendert.fill(0);
        p.LedGeaendert.fill(0);
        p.Uhrdaten_geaendert = 0;
        p.Projekt_geaendert = 0;
        const std::string datei = Projektdatei_erzeugen(p, "910");
        w.oeffnen();
        w.f->show();
        w.melder.antworten = {f.antwort};
        QTest::mouseClick(w.c<QPushButton>("Command1"), Qt::LeftButton);
        w.f->reject();
        EXPECT_EQ(p.Projekt_geaendert, f.markiert ? 1 : 0);
        const std::string gespeichert = Projektdatei_erzeugen(p, "910");
        EXPECT_EQ(gespeichert != datei, f.markiert);
        Zufall z(3);
        auto wieder = neues_projekt(z);
        Projektdatei_einlesen(*wieder, gespeichert);
        EXPECT_EQ(wieder->Taste_geaendert[5], f.markiert ? 1 : 0);
        EXPECT_EQ(wieder->Uhr_geaendert[130], f.markiert ? 1 : 0);
        EXPECT_EQ(wieder->LedGeaendert[200], f.markiert ? 1 : 0);
        EXPECT_EQ(wieder->Uhrdaten_geaendert, f.markiert ? 1 : 0);
    }
    // Nothing to raise: the erase of a project whose flags are up leaves them
    // as they were, but gives the project an identity no controller holds,
    // which must be saved.
    Fenster w;
    fuellen(w.k.p());
    w.k.p().LedGeaendert.fill(1);
    w.k.p().Projekt_geaendert = 0;
    w.oeffnen();
    w.melder.antworten = {Knopf::Ja};
    w.f->Command1_Click();
    EXPECT_EQ(w.melder.letzter_text(), "Senden ist jetzt möglich");
    EXPECT_EQ(w.k.p().Projekt_geaendert, 1);
}

#ifdef RIR_CONTROLLER_SIM
namespace {

// The simulator program, ended with the test; its memory image is dumped on exit.
struct SimProzess {
    test::Simprozess prozess;
    QProcess& p = prozess.p;
    QString dump;
    std::string starten(bool tcp, const QStringList& weitere, const QString& dumpdatei) {
        dump = dumpdatei;
        if (!prozess.starten(tcp, weitere + QStringList{"--dump", dump, "--events-ms", "0"})) return {};
        return prozess.ort;
    }
    // The controller as the image left it (empty memory when there is none).
    sim::Steuergeraet beenden() {
        prozess.aus();
        sim::Steuergeraet s;
        s.speicher.clear();
        QFile f(dump);
        if (f.open(QIODevice::ReadOnly)) {
            EXPECT_TRUE(s.abbild_laden(f.readAll().toStdString()));
        }
        return s;
    }
};

// Erase and first transfer of a filled project on the real link libraries.
void erase_und_senden(Kontext& k, SkriptMelder& melder) {
    fuellen(k.p());
    Init_flash f(k);
    melder.antworten = {Knopf::Ja};
    f.Command1_Click();
    ASSERT_EQ(f.ablauf().Sende_Ergebnis, 0) << melder.letzter_text();
    melder.antworten = {Knopf::Nein};
    ASSERT_EQ(f.ablauf().senden(), Sendeausgang::Fertig) << melder.letzter_text();
}

} // namespace

TEST(Init_flash_Geraet, TransferOverTcpToTheSimulatorProgram) {
    QTemporaryDir dir;
    SimProzess sim;
    const std::string port = sim.starten(true, {}, dir.filePath("speicher.bin"));
    ASSERT_FALSE(port.empty()) << "controller-sim did not start";
    SkriptMelder melder;
    SystemUhr uhr;
    Einstellungsspeicher speicher(dir.filePath("s.ini"));
    Kontext k(melder, uhr, speicher, 7);
    k.link.ComArt = 1;
    Schnittstelle_setzen(k.link);
    k.link.HostName = k.link.HostNameIP = "127.0.0.1";
    k.link.HostPort = std::stoi(port);
    k.p().Projekt_Pfad = "C:\\Projekte\\Villa";
    k.p().Dateityp = "910";
    erase_und_senden(k, melder);
    const sim::Steuergeraet s = sim.beenden();
    pruefe_speicher(s.speicher, &s.bloecke, k.p(), *k.arbeit, k.einstellungen.Sowi_Zeit);
}

TEST(Init_flash_Geraet, TransferOverAPseudoTerminal) {
    QTemporaryDir dir;
    SimProzess sim;
    const std::string pfad = sim.starten(false, {}, dir.filePath("speicher.bin"));
    ASSERT_FALSE(pfad.empty()) << "controller-sim did not start";
    SkriptMelder melder;
    SystemUhr uhr;
    Einstellungsspeicher speicher(dir.filePath("s.ini"));
    speicher.schreiben("comdevice1", QString::fromStdString(pfad));
    Kontext k(melder, uhr, speicher, 7);
    k.link.ComArt = 0;
    k.link.Comport = 1;
    Schnittstelle_setzen(k.link);
    k.p().Projekt_Pfad = "/home/monteur/Villa";
    k.p().Dateityp = "910";
    erase_und_senden(k, melder);
    const sim::Steuergeraet s = sim.beenden();
    pruefe_speicher(s.speicher, &s.bloecke, k.p(), *k.arbeit, k.einstellungen.Sowi_Zeit);
}
#endif

#ifdef RIR_CONTROLLER_SIM
// The link drops in the middle of the key LEDs; the controller's memory goes
// to a file and a new simulator starts from it. The next transfer of the same
// opening sends only the key LEDs that were not acknowledged, the items that
// are always sent and the identity, and the controller then holds the project.
TEST(Init_flash_Geraet, BrokenTransferHealsOnASimulatorStartedFromItsImage) {
    QTemporaryDir dir;
    SkriptMelder melder;
    SystemUhr uhr;
    Einstellungsspeicher speicher(dir.filePath("s.ini"));
    Kontext k(melder, uhr, speicher, 7);
    k.link.ComArt = 1;
    Schnittstelle_setzen(k.link);
    k.link.HostName = k.link.HostNameIP = "127.0.0.1";
    k.p().Projekt_Pfad = "C:\\Projekte\\Villa";
    k.p().Dateityp = "910";
    fuellen(k.p());
    Init_flash f(k);

    // Erase ("i" as the first command of the run, "V", the identity read
    // twice ("D", "R" each), "EI", and the erased controller's identity "D",
    // "W"), then the transfer up to the middle of the key LEDs: "i", "V", the
    // identity read twice, the in-progress identity, six blocks, weather and
    // summer time, "LS", 372 days, five records of two parts, and 150 of the
    // 256 LED items.
    const int bis_mitte_der_leds = 9 + 6 + 2 + 6 + 4 + 1 + 2 * 372 + 4 * 5 + 2 * 150;
    {
        SimProzess sim;
        const std::string port = sim.starten(true, {"--drop-after", QString::number(bis_mitte_der_leds)},
                                             dir.filePath("gebrochen.bin"));
        ASSERT_FALSE(port.empty()) << "controller-sim did not start";
        k.link.HostPort = std::stoi(port);
        melder.antworten = {Knopf::Ja};
        f.Command1_Click();
        ASSERT_EQ(f.ablauf().Sende_Ergebnis, 0) << melder.letzter_text();
        EXPECT_EQ(f.ablauf().senden(), Sendeausgang::Fehler);
        EXPECT_EQ(melder.letzter_text().rfind("Die Verbindung zum VEVavezov ist unterbrochen: Der Server 127.0.0.1:" + port +
                                                  " hat die Verbindung geschlossen (Fehler -4).\r\n\r\nDie Übertragung "
                                                  "wurde abgebrochen.",
                                              0),
                  0u)
            << melder.letzter_text();
        sim.beenden();
    }
    int noch_offen = 0;
    for (auto g : k.p().LedGeaendert) noch_offen += g;
    EXPECT_EQ(noch_offen, 256 - 150);
    EXPECT_EQ(k.p().Uhrdaten_geaendert, 0);

    SimProzess sim;
    const QString log = dir.filePath("befehle.log");
    const std::string port =
        sim.starten(true, {"--load", dir.filePath("gebrochen.bin"), "--log", log}, dir.filePath("geheilt.bin"));
    ASSERT_FALSE(port.empty()) << "controller-sim did not start";
    k.link.HostPort = std::stoi(port);
    melder.antworten = {Knopf::Nein};
    ASSERT_EQ(f.ablauf().senden(), Sendeausgang::Fertig) << melder.letzter_text();
    const sim::Steuergeraet s = sim.beenden();
    pruefe_speicher(s.speicher, &s.bloecke, k.p(), *k.arbeit, k.einstellungen.Sowi_Zeit);

    QFile f_log(log);
    ASSERT_TRUE(f_log.open(QIODevice::ReadOnly));
    int leds = 0, andere = 0;
    for (const QByteArray& zeile : f_log.readAll().split('\n')) {
        if (!zeile.startsWith('D')) continue;
        const std::uint32_t start = zeile.mid(1, 6).toUInt(nullptr, 16);
        if (start >= kAdresseTastenLeds) ++leds;
        else ++andere;
    }
    EXPECT_EQ(leds, 256 - 150);
    // the identity read twice, in-progress identity, weather, summer time,
    // the identity read twice again, identity write
    EXPECT_EQ(andere, 8);
}
#endif

// The window watched during every transfer keeps its layout when the progress
// frame appears: the info rows stay readable and the log stays inside.
TEST(Init_flash, LayoutStaysWhenTheProgressFrameAppears) {
    Fenster w;
    fuellen(w.k.p());
    w.oeffnen();
    w.f->show();
    QApplication::processEvents();
    auto* info = w.c<QGroupBox>("Frame2");
    auto* log = w.c<QPlainTextEdit>("Text1");
    const QRect info_vorher = info->geometry();
    const QRect log_vorher = log->geometry();
    const QSize groesse_vorher = w.f->size();

    w.melder.antworten = {Knopf::Ja};
    QTest::mouseClick(w.c<QPushButton>("Command1"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(w.c<QGroupBox>("Frame1")->isHidden());

    EXPECT_EQ(info->geometry(), info_vorher);
    EXPECT_EQ(log->geometry(), log_vorher);
    EXPECT_EQ(w.f->size(), groesse_vorher);
    EXPECT_TRUE(w.f->rect().contains(log->geometry()))
        << log->geometry().bottom() << " " << w.f->height() << " min " << w.f->minimumSizeHint().height();
    for (auto* rahmen : {info, w.c<QGroupBox>("Frame1")})
        for (auto* l : rahmen->findChildren<QLabel*>()) {
            if (l->text().isEmpty()) continue;
            EXPECT_GE(l->width(), l->minimumSizeHint().width()) << l->objectName().toStdString();
            EXPECT_GE(l->height(), l->minimumSizeHint().height()) << l->objectName().toStdString();
        }
}
