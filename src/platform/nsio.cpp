/*
 * Drives the serial ports of a device server over TCP, speaking Telnet with the COM-port control
 * option (RFC 2217). Opening a port connects, negotiates that option and hands out an index into
 * ports_ as handle; the other port calls look the Port up by it. Outgoing data and commands share
 * one queue, tx, which pumpen sends, while whatever arrives runs through a state machine that
 * parts data from answers. No thread works in the background: bytes move only inside calls, so a
 * caller must keep calling, and nothing here locks, so calls must not overlap.
 */
#include "platform/nsio.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <thread>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rir {

namespace {

// Telnet
constexpr std::uint8_t IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;
constexpr std::uint8_t OPT_BINAER = 0, OPT_SGA = 3, OPT_COMPORT = 44;
// COM-port option commands (client to server; the server answers with +100)
constexpr int SET_BAUDRATE = 1, SET_DATASIZE = 2, SET_PARITY = 3, SET_STOPSIZE = 4, SET_CONTROL = 5;
// These four come from the server and change the port's state in unterverhandlung; replies to any
// other command are filed in antworten, where setzen looks for them.
constexpr int NOTIFY_LINESTATE = 6, NOTIFY_MODEMSTATE = 7, FLOWCONTROL_SUSPEND = 8, FLOWCONTROL_RESUME = 9;
constexpr int SET_LINESTATE_MASK = 10, SET_MODEMSTATE_MASK = 11, PURGE_DATA = 12;

// Compared with the queue before a write is added, not after: with 65535 bytes waiting, the next
// write is still taken whole, and only the one after it may get NSIO_VOLL.
constexpr std::size_t kMaxAusgang = 64 * 1024;

// The steady clock never jumps when the system time is set, so deadlines built on it hold.
std::int64_t jetzt_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A connected, non-blocking TCP socket, or -1.
int verbinden(const std::string& server, int tcpport, int timeout_ms) {
    if (server.empty() || tcpport <= 0 || tcpport > 65535) return -1;
    addrinfo hinweis{};
    hinweis.ai_family = AF_UNSPEC;
    hinweis.ai_socktype = SOCK_STREAM;
    addrinfo* liste = nullptr;
    if (getaddrinfo(server.c_str(), std::to_string(tcpport).c_str(), &hinweis, &liste) != 0) return -1;
    // One deadline for all addresses of the name together, counted from the end of the name
    // lookup. An address that uses it up leaves later ones no time to wait.
    const auto ende = jetzt_ms() + std::max(timeout_ms, 1);
    int fd = -1;
    for (addrinfo* a = liste; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int r = ::connect(fd, a->ai_addr, a->ai_addrlen);
        // A non-blocking connect normally reports EINPROGRESS. The socket turns writable on
        // success and on failure alike, so only SO_ERROR tells which it was; after a timeout r
        // stays nonzero and the socket is closed below.
        if (r != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            const auto rest = ende - jetzt_ms();
            if (rest > 0 && ::poll(&p, 1, static_cast<int>(rest)) == 1) {
                int fehler = 0;
                socklen_t l = sizeof fehler;
                getsockopt(fd, SOL_SOCKET, SO_ERROR, &fehler, &l);
                r = fehler == 0 ? 0 : -1;
            }
        }
        if (r != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(liste);
    if (fd >= 0) {
        int eins = 1;
        // Commands are a few bytes long and setzen waits for each answer, so they must not be held
        // back to be gathered into larger packets.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &eins, sizeof eins);
    }
    return fd;
}

} // namespace

// The code is an index into the table: 12 gives 9600. A code outside it gives 0, which nsio_ioctl
// refuses as a bad parameter.
std::int32_t nsio_baudrate(int code) {
    static constexpr std::array<std::int32_t, 20> raten{50,   75,   110,  134,   150,   300,   600,
                                                        1200, 1800, 2400, 4800,  7200,  9600,  19200,
                                                        38400, 57600, 115200, 230400, 460800, 921600};
    return code >= 0 && code < static_cast<int>(raten.size()) ? raten[static_cast<std::size_t>(code)] : 0;
}

// State of one open connection, created in nsio_open and deleted in nsio_close. Stream positions
// count every byte queued, data positions only the caller's bytes; both only grow, and the
// difference between them is what laeufe records.
struct Nsio::Port {
    int fd = -1;
    bool getrennt = false;
    // Where the data bytes stand in the byte stream to the server: the stream
    // also carries the driver's own commands, and a data byte 255 goes out
    // twice. One entry per run of data written in one piece (a byte 255 a run
    // of its own); entries leave once the server has acknowledged them.
    struct Lauf {
        // Start and length of a run in both countings. With the stream at 100 and the data at 10,
        // the bytes "AB", 255, "C" give {100,10,2,2}, {102,12,2,1} and {104,13,1,1}.
        std::uint64_t strom_ab, daten_ab;
        std::uint32_t strom, daten;
    };
    std::deque<Lauf> laeufe;
    std::uint64_t strom_eingereiht = 0;   // bytes of the stream queued so far
    std::uint64_t strom_gesendet = 0;     // ... handed to the connection
    std::uint64_t daten_eingereiht = 0, daten_weg = 0;
    bool com_ja = false, com_nein = false;
    bool angehalten = false;                 // the server asked us to hold our data back
    std::string rx, tx;
    enum { DATEN, NACH_IAC, OPTION, UNTER, UNTER_IAC } zustand = DATEN;
    std::uint8_t verhandlung = 0;
    std::string unter;
    std::map<int, std::pair<unsigned, std::string>> antworten;   // command -> (counter, value)
    unsigned zaehler = 0;
    std::uint8_t modem = 0;
    int brueche = 0;
    std::array<bool, 256> abgelehnt{};

    // Queues bytes exactly as given, without doubling a 255, so it suits the framing of commands.
    // Everything added to tx must also raise strom_eingereiht, or the positions in laeufe no
    // longer match the stream.
    void senden_roh(std::initializer_list<std::uint8_t> b) {
        for (auto c : b) tx.push_back(static_cast<char>(c));
        strom_eingereiht += b.size();
    }
    void strom_anhaengen(const std::string& roh) {
        tx += roh;
        strom_eingereiht += roh.size();
    }
    // Queues the caller's data with each byte 255 doubled, since a single one would start a Telnet
    // command at the server, and notes where the data stands in the stream.
    void daten_anhaengen(const char* puffer, int laenge) {
        for (int i = 0; i < laenge;) {
            if (static_cast<std::uint8_t>(puffer[i]) == IAC) {
                laeufe.push_back({strom_eingereiht, daten_eingereiht, 2, 1});
                strom_anhaengen(std::string(2, static_cast<char>(IAC)));
                ++daten_eingereiht;
                ++i;
                continue;
            }
            int j = i;
            while (j < laenge && static_cast<std::uint8_t>(puffer[j]) != IAC) ++j;
            const auto n = static_cast<std::uint32_t>(j - i);
            Lauf* letzter = laeufe.empty() ? nullptr : &laeufe.back();
            // A run may grow only if it holds no doubled byte and ends exactly where the stream
            // ends now, so that no command lies between. The size limit keeps its 32-bit lengths
            // from overflowing.
            if (letzter && letzter->strom == letzter->daten &&
                letzter->strom_ab + letzter->strom == strom_eingereiht && letzter->strom < (1u << 30)) {
                letzter->strom += n;
                letzter->daten += n;
            } else {
                laeufe.push_back({strom_eingereiht, daten_eingereiht, n, n});
            }
            strom_anhaengen(std::string(puffer + i, n));
            daten_eingereiht += n;
            i = j;
        }
    }
    // Data bytes the server has acknowledged, given the stream position it acknowledged.
    void bestaetigt_bis(std::uint64_t strom) {
        // With the runs {100,10,2,2} and {102,12,2,1}, position 101 gives 11 data bytes. Position
        // 103 drops the first run and gives 12: half of a doubled 255 does not count as a byte
        // delivered.
        while (!laeufe.empty()) {
            const Lauf& l = laeufe.front();
            if (l.strom_ab + l.strom <= strom) {
                daten_weg = l.daten_ab + l.daten;
                laeufe.pop_front();
                continue;
            }
            if (strom > l.strom_ab && l.strom == l.daten) daten_weg = l.daten_ab + (strom - l.strom_ab);
            break;
        }
    }

    // Answers the server's option requests. For the COM-port option only its DO or DONT matters,
    // which nsio_open waits for.
    void verhandeln(std::uint8_t befehl, std::uint8_t option) {
        if (option == OPT_COMPORT) {
            if (befehl == DO) com_ja = true;
            if (befehl == DONT) com_nein = true;
            return;
        }
        const bool gewollt = option == OPT_BINAER || option == OPT_SGA;
        // Binary and SGA were already offered in nsio_open, so another reply would be superfluous.
        // The rest are refused at most once per option number, which keeps the two sides from
        // answering each other endlessly.
        if (gewollt || abgelehnt[option]) return;        // already offered or refused once
        if (befehl == DO) { senden_roh({IAC, WONT, option}); abgelehnt[option] = true; }
        if (befehl == WILL) { senden_roh({IAC, DONT, option}); abgelehnt[option] = true; }
    }

    // Evaluates a finished subnegotiation: option byte, command byte, then the value, with doubled
    // 255s already reduced to one. Server codes start at 100, so 101 belongs to command 1;
    // anything shorter, lower or for another option is ignored.
    void unterverhandlung() {
        if (unter.size() < 2 || static_cast<std::uint8_t>(unter[0]) != OPT_COMPORT) return;
        const int code = static_cast<std::uint8_t>(unter[1]);
        const std::string wert = unter.substr(2);
        if (code < 100) return;
        const int c = code - 100;
        const std::uint8_t erstes = wert.empty() ? 0 : static_cast<std::uint8_t>(wert[0]);
        switch (c) {
        case NOTIFY_LINESTATE: if (erstes & 0x10) ++brueche; break;
        case NOTIFY_MODEMSTATE: modem = erstes; break;
        case FLOWCONTROL_SUSPEND: angehalten = true; break;
        case FLOWCONTROL_RESUME: angehalten = false; break;
        // The counter makes every answer distinguishable, even one with the same value as the
        // last. It is raised before use, so 0 is free to mean that no answer has come yet.
        default: antworten[c] = {++zaehler, wert}; break;
        }
    }

    // Splits the received bytes into data for rx and Telnet commands. The state lives in the Port
    // because a received block can end in the middle of a command, which the next block then
    // continues.
    void empfangen(const char* daten, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            const auto b = static_cast<std::uint8_t>(daten[i]);
            switch (zustand) {
            case DATEN:
                if (b == IAC) zustand = NACH_IAC; else rx.push_back(static_cast<char>(b));
                break;
            case NACH_IAC:
                // The order of the tests matters: 255 is also at least WILL, so the doubled data
                // byte has to be caught before the four commands 251 to 254, which are followed by
                // an option byte.
                if (b == IAC) { rx.push_back(static_cast<char>(b)); zustand = DATEN; }
                else if (b >= WILL) { verhandlung = b; zustand = OPTION; }
                else if (b == SB) { unter.clear(); zustand = UNTER; }
                else zustand = DATEN;            // NOP, GA and the like
                break;
            case OPTION: verhandeln(verhandlung, b); zustand = DATEN; break;
            case UNTER:
                if (b == IAC) zustand = UNTER_IAC; else unter.push_back(static_cast<char>(b));
                break;
            case UNTER_IAC:
                if (b == SE) { unterverhandlung(); zustand = DATEN; }
                else if (b == IAC) { unter.push_back(static_cast<char>(b)); zustand = UNTER; }
                else zustand = DATEN;
                break;
            }
        }
    }
};

Nsio::Nsio(int basisport, int antwort_ms) : basis_(basisport), antwort_ms_(antwort_ms) {}

Nsio::~Nsio() { nsio_end(); }

std::int32_t Nsio::nsio_init() { return 0; }

std::int32_t Nsio::nsio_end() {
    // Closing may wait for queued output on each port in turn, up to the answer time per port.
    for (std::size_t i = 0; i < ports_.size(); ++i)
        if (ports_[i]) nsio_close(static_cast<int>(i));
    ports_.clear();
    return 0;
}

// Gives nullptr for a handle out of range and for one already closed, whose slot stays in the list
// empty.
Nsio::Port* Nsio::port_von(int handle) {
    if (handle < 0 || handle >= static_cast<int>(ports_.size())) return nullptr;
    return ports_[static_cast<std::size_t>(handle)];
}

// Moves whatever can move now without waiting, and returns false once the connection is lost.
// Bytes received before the loss stay in rx for nsio_read.
bool Nsio::pumpen(Port& p) {
    if (p.fd < 0) return false;
    char puffer[4096];
    // Receiving comes first so that a request to hold back, if it has just arrived, already
    // applies to the sending below.
    while (!p.getrennt) {
        const ssize_t n = ::recv(p.fd, puffer, sizeof puffer, MSG_DONTWAIT);
        if (n > 0) { p.empfangen(puffer, static_cast<std::size_t>(n)); continue; }
        // A result of 0 means the server closed the connection. Having nothing to read, or an
        // interrupted call, only ends this round.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) p.getrennt = true;
        break;
    }
    // While the server holds the flow back nothing goes out: settings queue
    // behind the data, in the order they were given.
    while (!p.getrennt && !p.tx.empty() && !p.angehalten) {
        const ssize_t n = ::send(p.fd, p.tx.data(), p.tx.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            p.tx.erase(0, static_cast<std::size_t>(n));
            p.strom_gesendet += static_cast<std::uint64_t>(n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
        p.getrennt = true;
    }
    return !p.getrennt;
}

// Sends one COM-port command and waits up to antwort_ms_ for its answer, pumping meanwhile, so
// data received during the wait lands in rx. With wert_pruefen the answer must repeat the value
// sent, otherwise the setting counts as refused.
std::int32_t Nsio::setzen(Port& p, int befehl, const std::vector<std::uint8_t>& wert, bool wert_pruefen) {
    if (p.getrennt) return NSIO_GESCHLOSSEN;
    // Taken before the command is queued, so that an answer left from an earlier call is not
    // mistaken for the new one.
    const unsigned vorher = p.antworten.count(befehl) ? p.antworten[befehl].first : 0;
    p.senden_roh({IAC, SB, OPT_COMPORT, static_cast<std::uint8_t>(befehl)});
    std::string erwartet;
    for (auto b : wert) {
        // On the wire a 255 inside the value is doubled; erwartet keeps it single, because the
        // receiving side has already undone the doubling in the answer.
        p.strom_anhaengen(std::string(b == IAC ? 2 : 1, static_cast<char>(b)));
        erwartet.push_back(static_cast<char>(b));
    }
    p.senden_roh({IAC, SE});
    const auto ende = jetzt_ms() + antwort_ms_;
    for (;;) {
        pumpen(p);
        auto it = p.antworten.find(befehl);
        if (it != p.antworten.end() && it->second.first != vorher) {
            if (!wert_pruefen || it->second.second == erwartet) return 0;
            return NSIO_ABGELEHNT;
        }
        if (p.getrennt) return NSIO_GESCHLOSSEN;
        const auto rest = ende - jetzt_ms();
        if (rest <= 0) return NSIO_KEINE_BESTAETIGUNG;
        // POLLOUT is asked for only when something may be sent. A socket is nearly always
        // writable, so otherwise poll would return at once and the loop would spin.
        pollfd pf{p.fd, static_cast<short>(POLLIN | (p.tx.empty() || p.angehalten ? 0 : POLLOUT)), 0};
        ::poll(&pf, 1, static_cast<int>(std::min<std::int64_t>(rest, 50)));
    }
}

// SET_CONTROL serves flow control, break, DTR and RTS alike. The comparison is done here instead
// of in setzen, and looks at the first byte of the answer only.
std::int32_t Nsio::steuern(Port& p, int wert, int erwartet) {
    if (p.getrennt) return NSIO_GESCHLOSSEN;
    const std::int32_t r = setzen(p, SET_CONTROL, {static_cast<std::uint8_t>(wert)}, false);
    if (r != 0) return r;
    const std::string& antwort = p.antworten[SET_CONTROL].second;
    return !antwort.empty() && static_cast<std::uint8_t>(antwort[0]) == erwartet ? 0 : NSIO_ABGELEHNT;
}

// Port numbers count from 1 upwards from the base: with a base of 4000, port 3 is reached at TCP
// port 4002. Returns a handle of 0 or more, or an error code.
std::int32_t Nsio::nsio_open(const std::string& server, int port, int timeout_ms) {
    if (port < 1 || basis_ + port - 1 > 65535) return NSIO_PARAMETER;
    // Set before connecting, so the time covers the connection and the negotiation together.
    const auto ende = jetzt_ms() + std::max(timeout_ms, 1);
    const int fd = verbinden(server, basis_ + port - 1, timeout_ms);
    if (fd < 0) return NSIO_VERBINDUNG;
    auto* p = new Port;
    p->fd = fd;
    p->senden_roh({IAC, WILL, OPT_COMPORT, IAC, WILL, OPT_BINAER, IAC, DO, OPT_BINAER, IAC, WILL, OPT_SGA,
                   IAC, DO, OPT_SGA});
    while (!p->com_ja && !p->com_nein && pumpen(*p)) {
        const auto rest = ende - jetzt_ms();
        if (rest <= 0) break;
        pollfd pf{fd, static_cast<short>(POLLIN | (p->tx.empty() ? 0 : POLLOUT)), 0};
        ::poll(&pf, 1, static_cast<int>(std::min<std::int64_t>(rest, 50)));
    }
    // Refused, lost or out of time: without the COM-port option no line setting could be made, so
    // a plain connection is not accepted as an open port.
    if (!p->com_ja) {
        ::close(fd);
        delete p;
        return NSIO_VERBINDUNG;
    }
    // Report breaks and the modem lines CTS, DSR, RI and DCD.
    p->senden_roh({IAC, SB, OPT_COMPORT, SET_LINESTATE_MASK, 0x10, IAC, SE});
    p->senden_roh({IAC, SB, OPT_COMPORT, SET_MODEMSTATE_MASK, 0xF0, IAC, SE});
    pumpen(*p);
    // A freed slot is used again before the list grows, so the number of a closed handle can come
    // back for a different port.
    for (std::size_t i = 0; i < ports_.size(); ++i)
        if (!ports_[i]) { ports_[i] = p; return static_cast<std::int32_t>(i); }
    ports_.push_back(p);
    return static_cast<std::int32_t>(ports_.size() - 1);
}

std::int32_t Nsio::nsio_close(int handle) {
    Port* p = port_von(handle);
    if (!p) return NSIO_HANDLE;
    // What is still queued goes out first, as far as the server takes it.
    const auto ende = jetzt_ms() + antwort_ms_;
    while (pumpen(*p) && !p->tx.empty() && jetzt_ms() < ende) {
        pollfd pf{p->fd, POLLOUT, 0};
        ::poll(&pf, 1, 20);
    }
    ::close(p->fd);
    // The slot is emptied, not erased: handles are indices, and erasing would shift those of the
    // ports behind it.
    delete p;
    ports_[static_cast<std::size_t>(handle)] = nullptr;
    return 0;
}

// Sets rate, data bits, parity and stop bits from one mode byte. All parameters are checked before
// the first command goes out. The four settings then follow one by one, and a failure leaves those
// already made in force.
std::int32_t Nsio::nsio_ioctl(int handle, int baudcode, int modus) {
    Port* p = port_von(handle);
    if (!p) return NSIO_HANDLE;
    const std::int32_t baud = nsio_baudrate(baudcode);
    if (baud == 0 || (modus & ~0x3F) != 0) return NSIO_PARAMETER;
    std::uint8_t paritaet = 0;
    switch (modus & 0x38) {
    case NSIO_KEINE: paritaet = 1; break;
    case NSIO_UNGERADE: paritaet = 2; break;
    case NSIO_GERADE: paritaet = 3; break;
    case NSIO_MARK: paritaet = 4; break;
    case NSIO_SPACE: paritaet = 5; break;
    default: return NSIO_PARAMETER;
    }
    if (auto r = nsio_baud(handle, baud); r != 0) return r;
    // The low two bits hold the data bits less five: 0 means 5, 3 means 8.
    if (auto r = setzen(*p, SET_DATASIZE, {static_cast<std::uint8_t>(5 + (modus & 3))}); r != 0) return r;
    if (auto r = setzen(*p, SET_PARITY, {paritaet}); r != 0) return r;
    return setzen(*p, SET_STOPSIZE, {static_cast<std::uint8_t>((modus & NSIO_STOP2) ? 2 : 1)});
}

std::int32_t Nsio::nsio_baud(int handle, std::int32_t baud) {
    Port* p = port_von(handle);
    if (!p) return NSIO_HANDLE;
    // 0 would ask the server for its rate instead of setting one.
    if (baud <= 0) return NSIO_PARAMETER;
    const auto b = static_cast<std::uint32_t>(baud);
    // The rate travels as four bytes, highest first: 9600 is 0x2580 and goes out as 0, 0, 0x25,
    // 0x80. A server that picks another rate answers with that one, which yields NSIO_ABGELEHNT.
    return setzen(*p, SET_BAUDRATE,
                  {static_cast<std::uint8_t>(b >> 24), static_cast<std::uint8_t>(b >> 16),
                   static_cast<std::uint8_t>(b >> 8), static_cast<std::uint8_t>(b)});
}

std::int32_t Nsio::nsio_flowctrl(int handle, int code) {
    Port* p = port_von(handle);
    if (!p) return NSIO_HANDLE;
    if (code & ~0x0F) return NSIO_PARAMETER;
    const bool cts = code & NSIO_CTS_FLUSS, txx = code & NSIO_TX_XONXOFF;
    const bool rts = code & NSIO_RTS_FLUSS, rxx = code & NSIO_RX_XONXOFF;
    // The protocol sets one kind of flow control per direction.
    if ((cts && txx) || (rts && rxx)) return NSIO_NICHT_UNTERSTUETZT;
    const int aus = cts ? 3 : txx ? 2 : 1;
    const int ein = rts ? 16 : rxx ? 15 : 14;
    if (auto r = steuern(*p, aus, aus); r != 0) return r;
    // The outbound values stand for both directions; the inbound direction
    // is set on its own only where it differs.
    if (ein == aus + 13) return 0;
    return steuern(*p, ein, ein);
}

std::int32_t Nsio::nsio_DTR(int handle, int ein) {
    Port* p = port_von(handle);
    if (!p) return NSIO_HANDLE;
    const int wert = ein ? 8 : 9;
    return steuern(*p, wert, wert);
}

std::int32_t Nsio::nsio_RTS(int handle, int ein) {
    Port* p = port_von(handle);
    if (!p) return NSIO_HANDLE;
    const int wert = ein ? 11 : 12;
    return steuern(*p, wert, wert);
}

// The duration counts in quarter seconds, from 1 to 40, so 4 holds the break for one second and 40
// for ten. The call blocks for that time but keeps pumping; a lost connection ends the wait early.
std::int32_t Nsio::nsio_break(int handle, int dauer) {
    Port* p = port_von(handle);
    if (!p) return NSIO_HANDLE;
    if (dauer <= 0 || dauer > 40) return NSIO_PARAMETER;
    if (auto r = steuern(*p, 5, 5); r != 0) return r;
    const auto ende = jetzt_ms() + 250LL * dauer;
    while (jetzt_ms() < ende && pumpen(*p))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return steuern(*p, 6, 6);
}

// Returns the breaks reported since the previous call and starts again at zero.
std::int32_t Nsio::nsio_breakcount(int handle) {
    Port* p = port_von(handle);
    if (!p) return NSIO_HANDLE;
    pumpen(*p);
    const int n = p->brueche;
    p->brueche = 0;
    return n;
}

// Moves the upper four bits of the last modem report down to bits 0 to 3: 0x30 gives 3. Until the
// server has sent a report the result is 0.
std::int32_t Nsio::nsio_lstatus(int handle) {
    Port* p = port_von(handle);
    if (!p) return NSIO_HANDLE;
    pumpen(*p);
    std::int32_t bits = 0;
    if (p->modem & 0x10) bits |= 1;
    if (p->modem & 0x20) bits |= 2;
    if (p->modem & 0x40) bits |= 4;
    if (p->modem & 0x80) bits |= 8;
    return bits;
}

std::int32_t Nsio::nsio_read(int handle, char* puffer, int laenge) {
    Port* p = port_von(handle);
    if (!p) return NSIO_HANDLE;
    if (!puffer || laenge <= 0) return NSIO_PARAMETER;
    pumpen(*p);
    // Data that came before the connection was lost is handed out first; only an empty buffer
    // reports the loss. On a live connection 0 means nothing is there yet.
    if (p->rx.empty()) return p->getrennt ? NSIO_GESCHLOSSEN : 0;
    const auto n = std::min(p->rx.size(), static_cast<std::size_t>(laenge));
    std::memcpy(puffer, p->rx.data(), n);
    p->rx.erase(0, n);
    return static_cast<std::int32_t>(n);
}

// Takes the whole buffer or none of it. Returning laenge means the bytes are queued, not that they
// have been sent; nsio_oqueue tells how many are still on their way.
std::int32_t Nsio::nsio_write(int handle, const char* puffer, int laenge) {
    Port* p = port_von(handle);
    if (!p) return NSIO_HANDLE;
    if (!puffer || laenge < 0) return NSIO_PARAMETER;
    if (!pumpen(*p)) return NSIO_GESCHLOSSEN;
    if (p->tx.size() >= kMaxAusgang) return NSIO_VOLL;
    p->daten_anhaengen(puffer, laenge);
    return pumpen(*p) ? laenge : NSIO_SCHREIBFEHLER;
}

// Counts the data bytes the server has not yet acknowledged, whether they wait in tx or in the
// kernel. Commands and the second byte of a doubled 255 are left out.
std::int32_t Nsio::nsio_oqueue(int handle) {
    Port* p = port_von(handle);
    if (!p) return NSIO_HANDLE;
    if (!pumpen(*p)) return NSIO_GESCHLOSSEN;
    // What the connection holds unacknowledged has not reached the server.
    int offen = 0;
    if (::ioctl(p->fd, SIOCOUTQ, &offen) != 0) offen = 0;
    // Limited to what was handed over, since the unsigned subtraction below would otherwise wrap
    // round. With 500 bytes sent and 120 open, the server has acknowledged the stream up to 380.
    const std::uint64_t unbestaetigt = std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max(offen, 0)),
                                                                p->strom_gesendet);
    p->bestaetigt_bis(p->strom_gesendet - unbestaetigt);
    const std::uint64_t rest = p->daten_eingereiht - p->daten_weg;
    return static_cast<std::int32_t>(std::min<std::uint64_t>(rest, 0x7FFFFFFF));
}

std::int32_t Nsio::nsio_resetport(int handle, const std::string&) {
    Port* p = port_von(handle);
    if (!p) return NSIO_HANDLE;
    // The value 3 asks the server to purge its buffers in both directions. The command queues
    // behind tx, and what already stands in rx remains readable.
    return setzen(*p, PURGE_DATA, {3});
}

std::int32_t Nsio::nsio_resetserver(const std::string&, const std::string&) { return NSIO_NICHT_UNTERSTUETZT; }

// Only tests whether the base port accepts a TCP connection; no Telnet negotiation takes place and
// no handle is used.
std::int32_t Nsio::nsio_checkalive(const std::string& server, int timeout_ms) {
    const int fd = verbinden(server, basis_, timeout_ms);
    if (fd < 0) return NSIO_VERBINDUNG;
    ::close(fd);
    return 0;
}

} // namespace rir
