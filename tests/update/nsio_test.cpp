// The device-server driver against ser2net in RFC 2217 mode: what it sets
// must arrive on the serial side, and it must never report what did not happen.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/nsio.h"
#include "geschlossener_port.h"
#include "roh_pty.h"
#include "ser2net.h"

namespace rir {
namespace {

using test::RohPty;
using test::Ser2net;

// Gives each test a fresh pseudo-terminal with its own ser2net and a driver whose port 1 leads to
// that server. The members are destroyed in reverse order: first the driver, then the server, and
// the terminal it uses last.
struct NsioMitSer2net : ::testing::Test {
    RohPty pty;
    std::unique_ptr<Ser2net> server;
    std::unique_ptr<Nsio> nsio;
    void SetUp() override {
        ASSERT_FALSE(pty.pfad().empty());
        server = std::make_unique<Ser2net>(pty.pfad());
        if (!server->ok()) GTEST_SKIP() << "ser2net startet nicht: " << server->fehler();
        nsio = std::make_unique<Nsio>(nsio_basisport(server->port()));
    }
    // Opens port 1 for a test. A failed open is recorded but does not stop the caller, which then
    // goes on with the negative handle.
    int oeffnen() {
        const int h = nsio->nsio_open("127.0.0.1", 1, 3000);
        EXPECT_GE(h, 0);
        return h;
    }
};

TEST_F(NsioMitSer2net, LineSettingsOfTheUpdateReachTheSerialSide) {
    const int h = oeffnen();
    // The rate is passed as a code, not in baud: 16 stands for 115200.
    EXPECT_EQ(nsio->nsio_ioctl(h, 16, NSIO_BIT8 | NSIO_STOP1 | NSIO_KEINE), 0);
    EXPECT_EQ(nsio->nsio_flowctrl(h, NSIO_TX_XONXOFF | NSIO_RX_XONXOFF), 0);
    // Read without any wait, so a result of 0 has to mean that the server has already applied the
    // setting.
    termios t = pty.leitung();
    EXPECT_EQ(cfgetospeed(&t), B115200);
    EXPECT_FALSE(t.c_cflag & CSTOPB);
    EXPECT_TRUE(t.c_iflag & IXON);
    EXPECT_TRUE(t.c_iflag & IXOFF);
    EXPECT_FALSE(t.c_cflag & CRTSCTS);

    // Flow control 0 must clear both directions, not merely leave them as they are.
    EXPECT_EQ(nsio->nsio_flowctrl(h, 0), 0);
    t = pty.leitung();
    EXPECT_FALSE(t.c_iflag & IXON);
    EXPECT_FALSE(t.c_iflag & IXOFF);

    EXPECT_EQ(nsio->nsio_flowctrl(h, NSIO_CTS_FLUSS), 0);
    EXPECT_TRUE(pty.leitung().c_cflag & CRTSCTS);
}

// A pseudo-terminal always keeps 8 data bits without parity, so those two
// are read from the server's confirmation; rate and stop bits from the line.
TEST_F(NsioMitSer2net, LineModeAndBaudRate) {
    const int h = oeffnen();
    struct Fall { int modus; bool zwei_stopp; };
    // The stop bits go one, two, one, two, so every step has to change CSTOPB, and the third case
    // proves that a second stop bit is taken back.
    for (const Fall f : {Fall{NSIO_BIT8 | NSIO_GERADE, false}, Fall{NSIO_BIT8 | NSIO_GERADE | NSIO_STOP2, true},
                         Fall{NSIO_BIT7 | NSIO_UNGERADE, false}, Fall{NSIO_BIT5 | NSIO_SPACE | NSIO_STOP2, true}}) {
        SCOPED_TRACE(f.modus);
        EXPECT_EQ(nsio->nsio_ioctl(h, 12, f.modus), 0);
        const termios t = pty.leitung();
        EXPECT_EQ(cfgetospeed(&t), B9600);
        EXPECT_EQ(static_cast<bool>(t.c_cflag & CSTOPB), f.zwei_stopp);
    }
    // Unlike nsio_ioctl with its code 12 for 9600, nsio_baud takes the rate itself.
    EXPECT_EQ(nsio->nsio_baud(h, 57600), 0);
    const termios neu = pty.leitung();
    EXPECT_EQ(cfgetospeed(&neu), B57600);
    // Rate code 16 is valid, so the refusal can only come from the mode value.
    EXPECT_EQ(nsio->nsio_ioctl(h, 16, 0x40), NSIO_PARAMETER);
}

TEST_F(NsioMitSer2net, DataPassesUnchangedBothWaysIncludingTelnetEscape) {
    const int h = oeffnen();
    // The length is given because the text holds a zero byte. "ende" is added separately, since
    // its first letter is a hex digit and would be read as part of \xfe. Byte 0xff introduces
    // Telnet commands and has to be escaped on the network, but must arrive here as one byte.
    const std::string hin = std::string("S1\r\n\xff\x00\xfe", 7) + "ende";
    ASSERT_EQ(nsio->nsio_write(h, hin.data(), static_cast<int>(hin.size())), static_cast<int>(hin.size()));
    EXPECT_EQ(pty.lesen(hin.size()), hin);

    // Two 0xff in a row must stay two; a driver that unescaped once too often would deliver one.
    const std::string zurueck = std::string("\xff\xffmenu\r\n\x00", 9);
    pty.schreiben(zurueck);
    std::string gelesen;
    // A read may return 0 while nothing has come in, so the bytes are collected over up to 200
    // rounds of 10 ms.
    for (int i = 0; i < 200 && gelesen.size() < zurueck.size(); ++i) {
        char b[16];
        const int n = nsio->nsio_read(h, b, 16);
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 16);
        gelesen.append(b, static_cast<std::size_t>(n));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(gelesen, zurueck);
}

// What the server has not taken counts as queued, wherever it waits: here
// or in the connection. A device that holds the flow back with XOFF keeps a
// file of 1 MB mostly on this computer, and once it lets it go the queue
// empties.
TEST_F(NsioMitSer2net, OutputQueueHoldsWhatTheServerHasNotTaken) {
    const int h = oeffnen();
    ASSERT_EQ(nsio->nsio_flowctrl(h, NSIO_TX_XONXOFF | NSIO_RX_XONXOFF), 0);
    // 0x13 is XOFF, sent by the device. The pause lets the server act on it before the first block
    // is written.
    pty.schreiben("\x13");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string block(4096, 'S');
    std::size_t geschrieben = 0;
    for (int i = 0; i < 5000 && geschrieben < (1u << 20); ++i) {
        const int n = nsio->nsio_write(h, block.data(), static_cast<int>(block.size()));
        // NSIO_VOLL means that nothing of the block was taken, so the whole block is offered again
        // after a short wait. Otherwise a write takes all 4096 bytes, and 256 blocks make up
        // exactly 1 MB.
        if (n == NSIO_VOLL) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        ASSERT_EQ(n, static_cast<int>(block.size()));
        geschrieben += block.size();
    }
    ASSERT_EQ(geschrieben, 1u << 20);
    // Gives the server time to take what fits into its buffers, so that the queue is measured once
    // it has settled.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::int32_t offen = nsio->nsio_oqueue(h);
    // The server takes a few hundred KB into its buffers at most.
    EXPECT_GT(offen, static_cast<std::int32_t>(geschrieben / 2));
    EXPECT_LE(offen, static_cast<std::int32_t>(geschrieben));

    // 0x11 is XON and releases the line. From here the device side has to be read steadily, or the
    // transfer would stall on a full terminal.
    pty.schreiben("\x11");
    std::size_t angekommen = 0;
    for (int i = 0; i < 400 && angekommen < geschrieben; ++i) {
        angekommen += pty.lesen(geschrieben - angekommen, 20).size();
        nsio->nsio_oqueue(h);
    }
    // The full count has to arrive and the queue has to end at 0; one without the other would mean
    // lost bytes or a wrong count.
    EXPECT_EQ(angekommen, geschrieben);
    EXPECT_EQ(nsio->nsio_oqueue(h), 0);
}

TEST_F(NsioMitSer2net, RefusesWhatItCannotDo) {
    const int h = oeffnen();
    EXPECT_EQ(nsio->nsio_resetserver("127.0.0.1", ""), NSIO_NICHT_UNTERSTUETZT);
    // Hardware and software flow control at once in one direction.
    EXPECT_EQ(nsio->nsio_flowctrl(h, 15), NSIO_NICHT_UNTERSTUETZT);
    EXPECT_EQ(nsio->nsio_baud(h, 0), NSIO_PARAMETER);
    // The rate codes end at 19, so 20 is refused even though mode 3 is valid.
    EXPECT_EQ(nsio->nsio_ioctl(h, 20, 3), NSIO_PARAMETER);
    EXPECT_EQ(nsio->nsio_checkalive("127.0.0.1", 3000), 0);
    EXPECT_EQ(nsio->nsio_close(h), 0);
    // A closed handle stays invalid: closing it again, writing and reading all answer NSIO_HANDLE.
    EXPECT_EQ(nsio->nsio_close(h), NSIO_HANDLE);
    char c = 'x';
    EXPECT_EQ(nsio->nsio_write(h, &c, 1), NSIO_HANDLE);
    EXPECT_EQ(nsio->nsio_read(h, &c, 1), NSIO_HANDLE);
}

TEST_F(NsioMitSer2net, ModemLinesAPseudoTerminalLacksAreNotReportedAsSet) {
    // This test opens the port through a driver of its own with a shorter time than the fixture's.
    Nsio kurz(nsio_basisport(server->port()), 300);
    const int h = kurz.nsio_open("127.0.0.1", 1, 3000);
    ASSERT_GE(h, 0);
    EXPECT_NE(kurz.nsio_DTR(h, 1), 0);
    EXPECT_NE(kurz.nsio_RTS(h, 0), 0);
    // The refused modem lines must not cost the connection; the port stays open and can be
    // queried.
    EXPECT_GE(kurz.nsio_lstatus(h), 0);
}

TEST_F(NsioMitSer2net, ServerGoneIsReportedNotHidden) {
    const int h = oeffnen();
    server->beenden();
    char c = 0;
    std::int32_t r = 0;
    // The loss of the server may show only after some reads, so reading goes on until the first
    // negative result, for about a second at most. That first error must already be
    // NSIO_GESCHLOSSEN.
    for (int i = 0; i < 100 && r >= 0; ++i) {
        r = nsio->nsio_read(h, &c, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(r, NSIO_GESCHLOSSEN);
    EXPECT_LT(nsio->nsio_write(h, &c, 1), 0);
    EXPECT_LT(nsio->nsio_DTR(h, 1), 0);
}

TEST(Nsio, NoServerMeansNoPort) {
    // Has to live as long as the calls below, because it keeps other programs from taking the
    // port.
    test::GeschlossenerPort zu;
    ASSERT_GT(zu.port(), 0);
    Nsio nsio(zu.port());
    EXPECT_LT(nsio.nsio_open("127.0.0.1", 1, 500), 0);
    EXPECT_LT(nsio.nsio_checkalive("127.0.0.1", 500), 0);
    EXPECT_LT(nsio.nsio_open("", 1, 500), 0);
    // No open succeeded on this driver, so even handle 0 is unknown to it.
    EXPECT_EQ(nsio.nsio_DTR(0, 1), NSIO_HANDLE);
}

// Checks both ends of the code table, 0 and 19, and the codes just outside it. Those give 0, a
// rate that nsio_baud refuses. Code 3 is the nominal 134.5 baud, held as the whole number 134.
TEST(Nsio, BaudCodes) {
    EXPECT_EQ(nsio_baudrate(0), 50);
    EXPECT_EQ(nsio_baudrate(3), 134);
    EXPECT_EQ(nsio_baudrate(14), 38400);
    EXPECT_EQ(nsio_baudrate(16), 115200);
    EXPECT_EQ(nsio_baudrate(19), 921600);
    EXPECT_EQ(nsio_baudrate(20), 0);
    EXPECT_EQ(nsio_baudrate(-1), 0);
}

} // namespace
} // namespace rir
