#pragma once
// Driver of the serial device server: one serial port of the server per
// handle, spoken as the Telnet COM-port control protocol (RFC 2217) over TCP.
// Serial port n of a server is reached at TCP port basisport + n - 1.
//
// Every result is a 32-bit number, negative on failure; a setting reports 0
// only once the server has confirmed the value it now uses. What the protocol
// has no counterpart for (resetting the whole server) reports failure.
//
// Nothing here waits with the window system running: reads and writes never
// block, and a confirmation is awaited at most antwort_ms.
#include <cstdint>
#include <string>
#include <vector>

namespace rir {

enum NsioFehler : std::int32_t {
    NSIO_HANDLE = -1,            // no open port under this handle
    NSIO_VERBINDUNG = -2,        // server not reachable, or it refused the COM-port option
    NSIO_GESCHLOSSEN = -3,       // the server closed the connection
    NSIO_PARAMETER = -4,         // value the driver does not know
    NSIO_KEINE_BESTAETIGUNG = -5,// the server did not confirm in time
    NSIO_ABGELEHNT = -6,         // the server confirmed another value than asked for
    NSIO_NICHT_UNTERSTUETZT = -7,// the protocol offers no such operation
    NSIO_SCHREIBFEHLER = -8,
    NSIO_VOLL = -9,              // output queue full (flow stopped); try again later
};

// Line mode bits of nsio_ioctl.
constexpr int NSIO_BIT5 = 0, NSIO_BIT6 = 1, NSIO_BIT7 = 2, NSIO_BIT8 = 3;
constexpr int NSIO_STOP1 = 0, NSIO_STOP2 = 4;
constexpr int NSIO_KEINE = 0, NSIO_GERADE = 8, NSIO_UNGERADE = 16, NSIO_MARK = 24, NSIO_SPACE = 32;
// Flow-control bits of nsio_flowctrl.
constexpr int NSIO_CTS_FLUSS = 1, NSIO_RTS_FLUSS = 2, NSIO_TX_XONXOFF = 4, NSIO_RX_XONXOFF = 8;

// The driver reaches a server's serial port 1 at the TCP port that follows
// the port of the command link (the connection options' "TCP Port"), so the
// server can serve the plain command link and the driver side by side.
constexpr int nsio_basisport(int tcp_port) { return tcp_port + 1; }

// Baud rate of a baud-rate code (0: 50 ... 16: 115200 ... 19: 921600); 0 for an unknown code.
std::int32_t nsio_baudrate(int code);

class Nsio {
public:
    explicit Nsio(int basisport = 4001, int antwort_ms = 3000);
    ~Nsio();
    Nsio(const Nsio&) = delete;
    Nsio& operator=(const Nsio&) = delete;

    std::int32_t nsio_init();
    // Closes every port still open.
    std::int32_t nsio_end();

    // Connects to the server and agrees on the COM-port option within timeout_ms.
    std::int32_t nsio_open(const std::string& server, int port, int timeout_ms);
    std::int32_t nsio_close(int handle);
    // Baud-rate code and line mode (data bits | stop bits | parity).
    std::int32_t nsio_ioctl(int handle, int baudcode, int modus);
    std::int32_t nsio_baud(int handle, std::int32_t baud);
    std::int32_t nsio_flowctrl(int handle, int code);
    std::int32_t nsio_DTR(int handle, int ein);
    std::int32_t nsio_RTS(int handle, int ein);
    // A break of dauer times 250 ms on the port's line.
    std::int32_t nsio_break(int handle, int dauer);
    // Breaks received since the last call.
    std::int32_t nsio_breakcount(int handle);
    // Line-status bits: 1 CTS, 2 DSR, 4 RI, 8 DCD (the last state the server reported).
    std::int32_t nsio_lstatus(int handle);
    // Up to laenge received bytes; 0 when none waits; negative once the
    // connection is gone and nothing is left to read.
    std::int32_t nsio_read(int handle, char* puffer, int laenge);
    // Queues the bytes and sends what the network takes; the count queued,
    // NSIO_VOLL when the queue is full (the server holds the flow back).
    std::int32_t nsio_write(int handle, const char* puffer, int laenge);
    // Data bytes written that the server has not yet taken: still queued
    // here, or sent on the connection and not yet acknowledged by the server.
    // Negative when the connection is gone.
    std::int32_t nsio_oqueue(int handle);
    // Empties the server's receive and send buffers of the port.
    std::int32_t nsio_resetport(int handle, const std::string& passwort);
    std::int32_t nsio_resetserver(const std::string& server, const std::string& passwort);
    // 0 when the server accepts a connection within timeout_ms.
    std::int32_t nsio_checkalive(const std::string& server, int timeout_ms);

    int basisport() const { return basis_; }

private:
    struct Port;
    Port* port_von(int handle);
    bool pumpen(Port& p);                       // reads what is waiting, sends what is queued
    std::int32_t setzen(Port& p, int befehl, const std::vector<std::uint8_t>& wert, bool wert_pruefen = true);
    std::int32_t steuern(Port& p, int wert, int erwartet);

    int basis_;
    int antwort_ms_;
    std::vector<Port*> ports_;
};

} // namespace rir
