// The update window: how it starts, what it shows, and that closing it
// during an update stops cleanly, asking first once the old system is erased.
#include <gtest/gtest.h>

#include <functional>

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "bootlader_pty.h"
#include "link/update/bootloader.h"
#include "platform/einstellungen.h"
#include "platform/meldung.h"
#include "platform/seriell.h"
#include "update_hilfe.h"

namespace rir {
namespace {

template <typename T>
T* kind(QWidget& w, const char* name) {
    T* k = w.findChild<T*>(name);
    EXPECT_NE(k, nullptr) << name;
    return k;
}

struct BootloaderFenster : ::testing::Test {
    test::Testordner ordner;
    sim::BootladerPty geraet;
    std::unique_ptr<Einstellungsspeicher> speicher;
    SkriptMelder melder;
    test::SchnellUhr uhr;
    Verbindung v;
    int dateiwahlen = 0;
    std::string gewaehlt;

    void SetUp() override {
        speicher = std::make_unique<Einstellungsspeicher>(QString::fromStdString(ordner.pfad() + "/rir.ini"));
        speicher->schreiben("comdevice3", QString::fromStdString(geraet.pfad()));
        v.TCP_Verbindung = 0;
        v.Comport = 3;
        v.HostName = "steuerung.local";
        v.HostPort = 4001;
        v.Timeout_Sek = 2;
    }
    std::unique_ptr<Bootloader> oeffnen() {
        auto w = std::make_unique<Bootloader>(v, ordner.pfad(), melder, uhr, speicher.get());
        w->setze_dateiwahl([this](const std::string& o, const std::string& f) {
            ++dateiwahlen;
            EXPECT_EQ(o, ordner.pfad());
            EXPECT_EQ(f, "Update VEVavezov (*.s19)|*.s19|Alles (*.*)|*.*");
            return gewaehlt;
        });
        w->show();
        return w;
    }
    static void loslassen(QWidget* b, Qt::KeyboardModifiers m) {
        QTest::mouseRelease(b, Qt::LeftButton, m, b->rect().center());
    }
};

TEST_F(BootloaderFenster, LoadShowsTheButtonOfTheLinkKind) {
    auto w = oeffnen();
    EXPECT_TRUE(kind<QPushButton>(*w, "Command9")->isVisible());
    EXPECT_FALSE(kind<QPushButton>(*w, "Command10")->isVisible());
    EXPECT_FALSE(kind<QProgressBar>(*w, "ProgressBar1")->isVisible());
    EXPECT_FALSE(kind<QGroupBox>(*w, "Frame2")->isVisible());
    EXPECT_TRUE(kind<QRadioButton>(*w, "Option1(1)")->isChecked());
    EXPECT_EQ(kind<QLineEdit>(*w, "Text4")->text(), "COM3");
    EXPECT_TRUE(kind<QLabel>(*w, "Label11")->text().startsWith("WSC: "));
    EXPECT_EQ(kind<QLabel>(*w, "Label6")->text(), "6.");

    // Text4 hides and shows the interface.
    auto* text4 = kind<QLineEdit>(*w, "Text4");
    QTest::mouseClick(text4, Qt::LeftButton);
    EXPECT_EQ(text4->text(), "----");
    QTest::mouseClick(text4, Qt::LeftButton);
    EXPECT_EQ(text4->text(), "COM3");

    v.TCP_Verbindung = 1;
    auto t = oeffnen();
    EXPECT_FALSE(kind<QPushButton>(*t, "Command9")->isVisible());
    EXPECT_TRUE(kind<QPushButton>(*t, "Command10")->isVisible());
    EXPECT_TRUE(kind<QProgressBar>(*t, "ProgressBar1")->isVisible());
    EXPECT_EQ(kind<QLineEdit>(*t, "Text4")->text(), "steuerung.local : 4001");
    EXPECT_TRUE(kind<QLabel>(*t, "Label11")->text().startsWith("CSC: "));
}

TEST_F(BootloaderFenster, CtrlAltShowsTheDelayOptionsAndStartsNothing) {
    auto w = oeffnen();
    auto* c9 = kind<QPushButton>(*w, "Command9");
    loslassen(c9, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(kind<QGroupBox>(*w, "Frame2")->isVisible());
    EXPECT_EQ(dateiwahlen, 0);
    EXPECT_TRUE(c9->isEnabled());

    // With Shift as well the update starts; a cancelled choice ends it, and
    // the button stays disabled until the window is opened again.
    loslassen(c9, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(dateiwahlen, 1);
    EXPECT_EQ(melder.letzter_text(), "Ungültige Update-Datei");
    EXPECT_FALSE(c9->isEnabled());
    loslassen(c9, Qt::NoModifier);
    EXPECT_EQ(dateiwahlen, 1);
}

// Keyboard only: the focused update button starts as a click does, and
// Ctrl+Alt with Space shows the delay options as Ctrl+Alt with the mouse.
TEST_F(BootloaderFenster, KeysStartTheUpdateAsAClickDoes) {
    struct Fall {
        int tcp;
        const char* knopf;
        Qt::Key taste;
    };
    for (const Fall f : {Fall{0, "Command9", Qt::Key_Space}, Fall{0, "Command9", Qt::Key_Return},
                         Fall{1, "Command10", Qt::Key_Space}, Fall{1, "Command10", Qt::Key_Enter}}) {
        SCOPED_TRACE(std::string(f.knopf) + " " + QKeySequence(f.taste).toString().toStdString());
        v.TCP_Verbindung = f.tcp;
        dateiwahlen = 0;
        auto w = oeffnen();
        auto* b = kind<QPushButton>(*w, f.knopf);
        w->activateWindow();
        b->setFocus();
        QTest::keyClick(b, f.taste);
        EXPECT_EQ(dateiwahlen, 1);
        EXPECT_EQ(melder.letzter_text(), "Ungültige Update-Datei");
        EXPECT_FALSE(b->isEnabled());
    }
    v.TCP_Verbindung = 0;
    dateiwahlen = 0;
    auto w = oeffnen();
    auto* c9 = kind<QPushButton>(*w, "Command9");
    w->activateWindow();
    c9->setFocus();
    QTest::keyClick(c9, Qt::Key_Space, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(kind<QGroupBox>(*w, "Frame2")->isVisible());
    EXPECT_EQ(dateiwahlen, 0);
}

// The clock of the closing wait: while the window waits its 2 s, the user
// types Space, to the window and to the main window's focused button below
// it (where the window system hands keys that wait until the window is gone).
struct TippendeUhr : test::SchnellUhr {
    std::function<void()> beim_schliessen;
    int schliesswarten = 0;
    void warten(int ms, bool mit_ereignissen = true) override {
        if (ms == 2000 && ++schliesswarten == 1 && beim_schliessen) beim_schliessen();
        test::SchnellUhr::warten(ms, mit_ereignissen);
    }
};

void leertaste_posten(QWidget* w) {
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
}

// Keyboard only: once the update starts, the keys go to "&Schliessen", not
// to a box that only shows; a refused file says in the log and on the grey
// button how to try again; keys typed while the window closes reach neither
// it nor the main window.
TEST_F(BootloaderFenster, KeysDuringTheUpdateAndWhileTheWindowCloses) {
    QWidget haupt;
    auto* installation = new QPushButton("Installation", &haupt);
    int geoeffnet = 0;
    QObject::connect(installation, &QPushButton::clicked, [&] { ++geoeffnet; });
    haupt.show();
    installation->setFocus();

    TippendeUhr tippen;
    Bootloader w(v, ordner.pfad(), melder, tippen, speicher.get(), &haupt);
    w.setze_dateiwahl([](const std::string&, const std::string&) { return std::string(); });
    w.show();
    w.activateWindow();
    auto* c9 = kind<QPushButton>(w, "Command9");
    auto* c8 = kind<QPushButton>(w, "Command8");
    c9->setFocus();
    QTest::keyClick(c9, Qt::Key_Space);
    EXPECT_EQ(melder.letzter_text(), "Ungültige Update-Datei");
    EXPECT_FALSE(c9->isEnabled());
    EXPECT_EQ(w.focusWidget(), c8);
    const QString neu = QString::fromUtf8("Für einen neuen Versuch das Fenster schliessen und wieder öffnen.");
    EXPECT_TRUE(c9->toolTip().contains(neu)) << c9->toolTip().toStdString();
    EXPECT_TRUE(kind<QPlainTextEdit>(w, "Text1")->toPlainText().contains(neu));

    tippen.beim_schliessen = [&] {
        leertaste_posten(c8);
        leertaste_posten(installation);
    };
    QTest::keyClick(w.focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(tippen.schliesswarten, 1);   // no second "&Schliessen"
    EXPECT_EQ(geoeffnet, 0);
}

// Over COM too the bar shows what left for the line; the window shows the
// version the restarted controller reports on the command link.
TEST_F(BootloaderFenster, UpdateOverComWithTheChosenDelay) {
    const std::string inhalt = test::srecord_datei(15);
    gewaehlt = ordner.datei("VEVavezov_neu.s19", inhalt);
    auto w = oeffnen();
    auto* c9 = kind<QPushButton>(*w, "Command9");
    auto* balken = kind<QProgressBar>(*w, "ProgressBar1");
    loslassen(c9, Qt::ControlModifier | Qt::AltModifier);
    kind<QRadioButton>(*w, "Option1(2)")->click();
    bool balken_im_lauf = false;
    int hoechster = 0;
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, [&] {
        if (kind<QLabel>(*w, "Label5")->text().startsWith("5. ") && kind<QLabel>(*w, "Label6")->text() == "6.") {
            balken_im_lauf = balken_im_lauf || balken->isVisible();
            hoechster = std::max(hoechster, balken->value());
        }
    });
    wache.start(0);
    geraet.einschalten(800);
    loslassen(c9, Qt::NoModifier);
    wache.stop();
    ASSERT_EQ(w->letztes_ergebnis(), Bootloader_Dialog::Ergebnis::Erfolgreich)
        << kind<QPlainTextEdit>(*w, "Text1")->toPlainText().toStdString();
    EXPECT_EQ(geraet.datei(), inhalt);
    EXPECT_TRUE(balken_im_lauf);
    EXPECT_GT(hoechster, 0);
    EXPECT_EQ(kind<QLabel>(*w, "Label6")->text(), "6. Update erfolgreich, VEVavezov meldet Version REV 09.0.1");
    EXPECT_EQ(kind<QLineEdit>(*w, "Text2")->text().toStdString(), gewaehlt);
    EXPECT_TRUE(kind<QPlainTextEdit>(*w, "Text1")->toPlainText().startsWith("Ablauf-Info"));
    EXPECT_TRUE(kind<QPlainTextEdit>(*w, "Text1")->toPlainText().contains("\nDatenübertragung fertig\n"));
    EXPECT_FALSE(c9->isEnabled());
    EXPECT_TRUE(kind<QPushButton>(*w, "Command8")->isEnabled());
    // After the restart wait the keys are back on "&Schliessen".
    EXPECT_EQ(w->focusWidget(), kind<QPushButton>(*w, "Command8"));
    EXPECT_EQ(balken->value(), balken->maximum());
    EXPECT_TRUE(w->isVisible());
}

// A restarted controller that does not answer: the window says so and what
// to do, and claims no success.
TEST_F(BootloaderFenster, SilentRestartedControllerIsToldWithWhatToDo) {
    gewaehlt = ordner.datei("VEVavezov_neu.s19", test::srecord_datei(5));
    geraet.nach_start_stumm(true);
    auto w = oeffnen();
    geraet.einschalten(800);
    loslassen(kind<QPushButton>(*w, "Command9"), Qt::NoModifier);
    EXPECT_EQ(w->letztes_ergebnis(), Bootloader_Dialog::Ergebnis::Unbestaetigt);
    EXPECT_EQ(kind<QLabel>(*w, "Label6")->text(), "6. Update nicht bestätigt: VEVavezov antwortet nicht");
    ASSERT_EQ(melder.gezeigt.size(), 2u);
    EXPECT_NE(melder.letzter_text().find("antwortet nach dem Neustart nicht"), std::string::npos)
        << melder.letzter_text();
    EXPECT_TRUE(kind<QPlainTextEdit>(*w, "Text1")->toPlainText().contains("Der VEVavezov antwortet nach dem Neustart nicht."));
    EXPECT_TRUE(kind<QPushButton>(*w, "Command8")->isEnabled());
}

TEST_F(BootloaderFenster, ClosingBeforeTheEraseStopsWithoutAQuestion) {
    gewaehlt = ordner.datei("VEVavezov_neu.s19", test::srecord_datei(3));
    auto w = oeffnen();
    // The controller is never switched on: the window waits for the menu, and
    // the controller still has its old system.
    int geschlossen = 0;
    QTimer::singleShot(200, w.get(), [&] { ++geschlossen; w->close(); });
    loslassen(kind<QPushButton>(*w, "Command9"), Qt::NoModifier);
    EXPECT_EQ(geschlossen, 1);
    EXPECT_TRUE(melder.gezeigt.empty());
    EXPECT_EQ(w->letztes_ergebnis(), Bootloader_Dialog::Ergebnis::Abgebrochen);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(geraet.tasten(), "");
    // The port was given back: it opens again.
    QtSeriell sio(speicher.get());
    EXPECT_GE(sio.SioReset(2, 128, 1100), 0);
    sio.SioDone(2);
}

// A boot loader that shows its menu after the power cycle and, when it is
// told to, again after the erase (otherwise it falls silent after "a"), and
// confirms the file.
struct Skriptlader : Updatetransport {
    struct Stand {
        bool antwortet_nach_loeschen = false;
        std::function<void(char)> bei_taste;
        std::string tasten;
        int verzoegerung = -1;
        bool aufgeraeumt = false;
    };
    explicit Skriptlader(Stand& s) : s_(s) {}
    bool oeffnen() override { return true; }
    void empfang_leeren() override {}
    int byte_lesen() override {
        if (pos_ < aus_.size()) return static_cast<unsigned char>(aus_[pos_++]);
        return kKeins;
    }
    bool taste_senden(char t) override {
        s_.tasten += t;
        if (t == 'a' && s_.antwortet_nach_loeschen) aus_ += menue();
        if (s_.bei_taste) s_.bei_taste(t);
        return true;
    }
    Sendeergebnis datei_senden(const std::string&, int verzoegerung_ms, const std::int16_t&, Updateanzeige&, Uhr&,
                               int) override {
        s_.verzoegerung = verzoegerung_ms;
        return {};
    }
    bool leitungen_abwerfen() override { return true; }
    void aufraeumen() override { s_.aufgeraeumt = true; }

protected:
    void senden_vorbereiten(const std::string&, int, Updateanzeige&) override {}
    std::int64_t senden_weiter() override { return 0; }
    std::int64_t ausgegangen() override { return 0; }
    std::string senden_beenden(Updateanzeige&, bool) override { return {}; }
    std::string getrennt_text() const override { return {}; }

private:
    static std::string menue() { return std::string(" ") + Bootloader_Dialog::Bootloader_Menuezeile + "\r\n"; }
    Stand& s_;
    std::string aus_ = menue();
    std::size_t pos_ = 0;
};

TEST_F(BootloaderFenster, TheDelayIsTakenWhenTheFileGoesOut) {
    gewaehlt = ordner.datei("VEVavezov_neu.s19", test::srecord_datei(3));
    auto w = oeffnen();
    auto* c9 = kind<QPushButton>(*w, "Command9");
    loslassen(c9, Qt::ControlModifier | Qt::AltModifier);
    Skriptlader::Stand stand;
    stand.antwortet_nach_loeschen = true;
    // The options stay usable during the update: a change while the old
    // system is erased counts for the transfer.
    stand.bei_taste = [&](char t) {
        if (t == 'a') kind<QRadioButton>(*w, "Option1(0)")->click();
    };
    w->setze_transportfabrik([&](bool) { return std::make_unique<Skriptlader>(stand); });
    loslassen(c9, Qt::NoModifier);
    // The scripted boot loader starts no controller on the line: the file is
    // out, the restart unconfirmed.
    ASSERT_EQ(w->letztes_ergebnis(), Bootloader_Dialog::Ergebnis::Unbestaetigt);
    EXPECT_EQ(stand.tasten, "ab*");
    EXPECT_EQ(stand.verzoegerung, 0);
}

TEST_F(BootloaderFenster, ClosingAfterTheEraseAsksFirst) {
    gewaehlt = ordner.datei("VEVavezov_neu.s19", test::srecord_datei(3));
    auto w = oeffnen();
    Skriptlader::Stand stand;
    w->setze_transportfabrik([&](bool) { return std::make_unique<Skriptlader>(stand); });
    melder.antworten = {Knopf::Nein, Knopf::Ja};
    int fragen = 0;
    // Close only once "a" has gone out, whatever the machine's speed: the
    // question belongs to an erased controller.
    stand.bei_taste = [&](char t) {
        if (t != 'a') return;
        QTimer::singleShot(0, w.get(), [&] {
            ++fragen;
            w->close();
            QTimer::singleShot(50, w.get(), [&] {
                ++fragen;
                EXPECT_TRUE(w->laeuft());          // 'Nein' let it run on
                w->close();
            });
        });
    };
    loslassen(kind<QPushButton>(*w, "Command9"), Qt::NoModifier);
    EXPECT_EQ(fragen, 2);
    EXPECT_EQ(stand.tasten, "a");
    EXPECT_TRUE(stand.aufgeraeumt);
    ASSERT_GE(melder.gezeigt.size(), 2u);
    EXPECT_NE(melder.gezeigt[0].text.find("wirklich abbrechen"), std::string::npos);
    EXPECT_NE(melder.gezeigt[1].text.find("wirklich abbrechen"), std::string::npos);
    EXPECT_EQ(w->letztes_ergebnis(), Bootloader_Dialog::Ergebnis::Fehlgeschlagen);
    EXPECT_FALSE(w->isVisible());
}

} // namespace
} // namespace rir
