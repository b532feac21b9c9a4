// The device-server port test window on ser2net: what its lists and buttons
// set must show on the serial side, and its messages must tell the truth.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "link/update/ipserial_form1.h"
#include "platform/meldung.h"
#include "roh_pty.h"
#include "ser2net.h"

namespace rir {
namespace {

// Looks a widget up by its Qt object name and its type. A wrong name or type is recorded as a
// failure that carries the name, and the null pointer is still returned, because a fatal ASSERT is
// possible only in a function returning void.
template <typename T>
T* kind(QWidget& w, const char* name) {
    T* k = w.findChild<T*>(name);
    EXPECT_NE(k, nullptr) << name;
    return k;
}

TEST(IPSerial_Form1, NumbersAsTheBoxesGiveThem) {
    struct Fall { const char* text; double wert; };
    for (const Fall f : {Fall{"134.5", 134}, Fall{"135.5", 136}, Fall{"115200", 115200}, Fall{"abc", 0},
                         Fall{"", 0}, Fall{"  9600 baud", 9600}, Fall{"2.5", 2}, Fall{"-3", -3},
                         Fall{"99999999999", 99999999999.0}}) {
        EXPECT_EQ(IPSerial_Form1::zahl_lesen(f.text), f.wert) << f.text;
    }
}

// Chain under test: the window drives Nsio, Nsio talks to ser2net over loopback, and ser2net holds
// the pseudo-terminal whose settings and data the tests inspect. The window gets references to
// nsio and melder, so it is declared last and goes first.
struct IPSerialPort : ::testing::Test {
    test::RohPty pty;
    std::unique_ptr<test::Ser2net> server;
    std::unique_ptr<Nsio> nsio;
    SkriptMelder melder;
    std::unique_ptr<IPSerial_Form1> w;

    void SetUp() override {
        server = std::make_unique<test::Ser2net>(pty.pfad());
        // Skipping here also keeps the test body from running, so no test meets the null nsio and
        // w.
        if (!server->ok()) GTEST_SKIP() << "ser2net startet nicht: " << server->fehler();
        nsio = std::make_unique<Nsio>(nsio_basisport(server->port()), 500);
        w = std::make_unique<IPSerial_Form1>(*nsio, melder);
        kind<QLineEdit>(*w, "ServerIP")->setText("127.0.0.1");
        w->show();
    }
    void TearDown() override { w.reset(); }
    // Picks an entry as a user would. setCurrentIndex alone does not emit activated, which Qt
    // reserves for user choices, so the signal is sent by hand. An entry that is not in the list
    // ends only this helper; the calling test runs on.
    void waehlen(const char* combo, const char* eintrag) {
        auto* c = kind<QComboBox>(*w, combo);
        const int i = c->findText(eintrag);
        ASSERT_GE(i, 0) << eintrag;
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    void tippen(const char* text) { QTest::keyClicks(kind<QPlainTextEdit>(*w, "Text3"), text); }
    bool aktiv(const char* name) { return kind<QWidget>(*w, name)->isEnabled(); }
};

TEST_F(IPSerialPort, OpenWithUntouchedListsSetsTheDefaultLine) {
    QTest::mouseClick(kind<QPushButton>(*w, "Command1"), Qt::LeftButton);
    ASSERT_EQ(melder.letzter_text(), "Open port OK!");
    EXPECT_EQ(melder.gezeigt.back().titel, "Open Port");
    // Opening also sets rate, mode and flow control, yet the user gets a single message for all of
    // it.
    EXPECT_EQ(melder.gezeigt.size(), 1u);
    const termios t = pty.leitung();
    EXPECT_EQ(cfgetospeed(&t), B115200);
    EXPECT_FALSE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_iflag & IXON);
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    // The three codes are separate bit fields of one mode value; the untouched lists together give
    // 3.
    EXPECT_EQ(w->DataBitsCode | w->StopBitsCode | w->ParityCode, 3);
    // With the port open, the controls for opening, resetting the server and changing its address
    // are locked, while closing and the line settings become available.
    EXPECT_FALSE(aktiv("Command1"));
    EXPECT_FALSE(aktiv("Command4"));
    EXPECT_FALSE(aktiv("ServerIP"));
    EXPECT_TRUE(aktiv("Command2"));
    EXPECT_TRUE(aktiv("Combo1"));
    EXPECT_TRUE(w->findChild<QTimer*>("Timer1")->isActive());
}

TEST_F(IPSerialPort, ListChoicesReachTheLine) {
    w->Command1_Click();
    ASSERT_TRUE(w->port_offen());
    waehlen("Combo5", "EVEN");
    EXPECT_EQ(melder.letzter_text(), "Parity changed OK!");
    // EVEN adds 8 to the default 3. The pseudo-terminal does not show parity, so the window's
    // codes and its message are checked instead.
    EXPECT_EQ(w->DataBitsCode | w->StopBitsCode | w->ParityCode, 11);
    waehlen("Combo2", "2");
    EXPECT_EQ(melder.letzter_text(), "Stop bits changed OK!");
    // The second stop bit adds 4 to 11; the parity chosen before must survive.
    EXPECT_EQ(w->DataBitsCode | w->StopBitsCode | w->ParityCode, 15);
    EXPECT_TRUE(pty.leitung().c_cflag & CSTOPB);

    waehlen("Combo1", "9600");
    EXPECT_EQ(melder.letzter_text(), "Baud rate changed OK!");
    termios t = pty.leitung();
    EXPECT_EQ(cfgetospeed(&t), B9600);
    // The line mode goes out with the rate the box shows.
    waehlen("Combo4", "7");
    // Seven data bits cannot be seen on a pseudo-terminal, so the message stands for them and the
    // line is read only for the rate.
    EXPECT_EQ(melder.letzter_text(), "Data bits changed OK!");
    t = pty.leitung();
    EXPECT_EQ(cfgetospeed(&t), B9600);

    waehlen("Combo3", "RTS/CTS");
    EXPECT_EQ(melder.letzter_text(), "Flow control changed OK!");
    EXPECT_TRUE(pty.leitung().c_cflag & CRTSCTS);
    waehlen("Combo3", "BOTH");      // one kind per direction only
    EXPECT_EQ(melder.letzter_text(), "Flow control changed fail!");

    // A rate text without leading digits passes 0, which no line can take.
    kind<QComboBox>(*w, "Combo1")->setEditText("schnell");
    // Changing the edit text emits no activated signal, so the handler is called directly.
    w->Combo1_Click();
    EXPECT_EQ(melder.letzter_text(), "Baud rate changed fail!");
}

TEST_F(IPSerialPort, TerminalSendsOnlyToAnOpenPortAndShowsWhatComesBack) {
    // These keys reach the box but not the line; they are still there at the start of the text
    // expected below.
    tippen("vorher");
    EXPECT_EQ(pty.lesen(1, 300), "");
    w->Command1_Click();
    tippen("x\r");
    EXPECT_EQ(pty.lesen(2), "x\r");
    pty.schreiben("hallo");
    auto* text3 = kind<QPlainTextEdit>(*w, "Text3");
    // Polls for about a second at most. Calling the timer handler directly makes the result
    // independent of the timer's interval.
    for (int i = 0; i < 100 && !text3->toPlainText().endsWith("hallo"); ++i) {
        QTest::qWait(10);
        w->Timer1_Timer();
    }
    // Rewritten from the text before the last key: the port's answer replaces the echo.
    EXPECT_EQ(text3->toPlainText(), "vorherxhallo");
    EXPECT_EQ(kind<QLineEdit>(*w, "Text7")->text(), " 0");
    EXPECT_EQ(kind<QLineEdit>(*w, "Text4")->text(), "OFF");

    w->Command2_Click();
    EXPECT_EQ(melder.letzter_text(), "Close port OK!");
    EXPECT_FALSE(w->findChild<QTimer*>("Timer1")->isActive());
    tippen("nachher");
    EXPECT_EQ(pty.lesen(1, 300), "");
}

TEST_F(IPSerialPort, ServerButtonsAndFailedOpen) {
    w->Command5_Click();
    EXPECT_EQ(melder.letzter_text(), "Server is alived!");
    w->Command4_Click();
    EXPECT_EQ(melder.letzter_text(), "Reset Server fail!");
    EXPECT_EQ(melder.gezeigt.back().titel, "Reset Server");

    // Emptied so that the count below covers the failed open alone.
    melder.gezeigt.clear();
    kind<QLineEdit>(*w, "PortID")->setText("40000");   // no server behind it
    w->Command1_Click();
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    EXPECT_EQ(melder.letzter_text(), "Open port fail!");
    // A failed open leaves the window as it was when closed: settings locked, opening possible
    // again, no polling.
    EXPECT_FALSE(aktiv("Combo1"));
    EXPECT_TRUE(aktiv("Command1"));
    EXPECT_FALSE(w->findChild<QTimer*>("Timer1")->isActive());
}

TEST_F(IPSerialPort, ExitClosesTheOpenPort) {
    w->Command1_Click();
    // The handle is kept before the click, so that the driver itself can be asked about it
    // afterwards. NSIO_HANDLE then shows that the port was really closed, not just the window.
    const int handle = w->PortHandle;
    ASSERT_GE(nsio->nsio_lstatus(handle), 0);
    QTest::mouseClick(kind<QPushButton>(*w, "Command8"), Qt::LeftButton);
    EXPECT_EQ(nsio->nsio_lstatus(handle), NSIO_HANDLE);
}

} // namespace
} // namespace rir
