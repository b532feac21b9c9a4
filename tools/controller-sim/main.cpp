// controller-sim: the simulated controller on a TCP port (like a serial
// device server) or on a pseudo-terminal (like a serial line).
#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <vector>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "bootlader_konsole.h"
#include "busgeraete.h"
#include "steuergeraet.h"

using rir::sim::Steuergeraet;

namespace {

// The handlers write to end 1, and the notifier in main reads end 0. Both stay -1 until main has
// made the pair, which it does before it installs the handlers, so no handler writes to a
// descriptor that does not exist yet.
int signal_paar[2] = {-1, -1};

// The handlers only pass the signal on; the event loop acts on it.
constexpr char kBeenden = 'q';
constexpr char kTrennen = 't';

// A signal can interrupt the program at any point, also inside Qt or the allocator, so the handler
// does no more than write(), which is async-signal-safe. The result is dropped because a handler
// could do nothing about a failure.
void bei_signal(int) {
    const char c = kBeenden;
    [[maybe_unused]] auto n = ::write(signal_paar[1], &c, 1);
}

// Shares the socket pair with bei_signal; the byte written is what tells the notifier in main to
// drop the link instead of quitting.
void bei_trennsignal(int) {
    const char c = kTrennen;
    [[maybe_unused]] auto n = ::write(signal_paar[1], &c, 1);
}

// Writes bytes to the PC side and keeps the pending output flowing.
class Vorne : public QObject {
public:
    // The first pumpen() comes from the timer, once the event loop runs, and not from here: it
    // calls the virtual schreiben() and trennen(), which do not reach the derived class while the
    // base is still being constructed.
    Vorne(Steuergeraet& sim, QFile* log) : sim_(sim), log_(log) {
        uhr_.start();
        takt_.setSingleShot(true);
        takt_.setTimerType(Qt::PreciseTimer);
        connect(&takt_, &QTimer::timeout, this, [this] { pumpen(); });
        takt_.start(0);
    }
    // Nanoseconds since construction. The simulator is given this clock both with what arrives and
    // when output is fetched, so the due times it returns can be compared with it directly.
    std::int64_t jetzt_ns() const { return uhr_.nsecsElapsed(); }

    // The link drops now, as --drop-at does at its time.
    void jetzt_trennen() {
        // Cutting the simulated side closes nothing by itself; the pumpen() that follows sees
        // getrennt() and calls the trennen() of the derived class, without waiting for the next
        // timer tick.
        sim_.trennen();
        pumpen();
    }

    // Entry point for all bytes from the PC, stamped with their time of arrival. The log is
    // written and flushed before pumpen() sends anything, so a client that has its reply can
    // already find the command in the log.
    void hinein(const QByteArray& b) {
        sim_.empfangen_ns(std::string_view(b.constData(), static_cast<std::size_t>(b.size())), jetzt_ns());
        protokollieren();
        pumpen();
    }
    // A paced line hands each byte over when its time on the line is up. A
    // timer of whole milliseconds would add up to one to every reply, so the
    // timer only comes close and the rest is slept here: the run of bytes that
    // then begins (a reply, back to back on the line) goes out together when
    // its last byte is due, as a receive buffer hands it over, so no reply is
    // complete before its time.
    void pumpen() {
        // Up to this distance from the due time pumpen() sleeps; beyond it the timer takes over
        // and the event loop stays free.
        constexpr std::int64_t kBald_ns = 2'000'000;
        // Each round sends what is due and then looks at the next due time. The loop ends only by
        // handing over to the timer, either because nothing is pending or because the next byte is
        // more than kBald_ns away.
        for (;;) {
            const std::string aus = sim_.abholen_ns(jetzt_ns());
            if (!aus.empty()) schreiben(aus);
            // Checked after the write, so bytes that were due before the cut still go out. The cut
            // is acknowledged first so that it is acted on once and not again in the next round.
            if (sim_.getrennt()) {
                sim_.getrennt_quittieren();
                trennen();
            }
            // A negative due time means nothing is pending. The timer still comes back after 100
            // ms, so the simulator is asked regularly even while the client sends nothing.
            const std::int64_t f = sim_.naechste_faelligkeit_ns();
            if (f < 0) {
                takt_.start(100);
                return;
            }
            const std::int64_t jetzt = jetzt_ns();
            if (f - jetzt > kBald_ns) {
                // Wakes about 2 ms early and never waits more than 100 ms. A byte due in 50 ms
                // gives a 48 ms timer; one due in 2.5 ms gives 0 after the division, which is
                // raised to 1, and the rest is slept in the next call; one due in 400 ms gives
                // 100.
                takt_.start(static_cast<int>(std::clamp<std::int64_t>((f - jetzt - kBald_ns) / 1'000'000, 1, 100)));
                return;
            }
            // Sleeps to the end of the run, not just to its first byte. When that time has already
            // passed the duration is negative and sleep_for returns at once. The event loop stands
            // still meanwhile, so input is read only afterwards.
            std::this_thread::sleep_for(std::chrono::nanoseconds(sim_.schubende_ns() - jetzt));
        }
    }

protected:
    // Called from pumpen() with a run that is already due, never with an empty string. The
    // implementation has to cope with there being no one on the other side.
    virtual void schreiben(const std::string& bytes) = 0;
    virtual void trennen() {}
    Steuergeraet& sim_;

private:
    // Writes the entries the simulator has added since the last call and flushes each one, so that
    // another program can follow the log while the simulator runs.
    void protokollieren() {
        while (geloggt_ < sim_.protokoll.size()) {
            if (log_) {
                log_->write(QByteArray::fromStdString(sim_.protokoll[geloggt_]) + '\n');
                log_->flush();
            }
            // Counts on without a log file too. The index relies on protokoll only growing: if it
            // were emptied, new entries would be skipped until it had passed its old length.
            ++geloggt_;
        }
    }
    // Not owned and may be null. main declares the file before the front end, so it is still there
    // when the front end goes.
    QFile* log_;
    QElapsedTimer uhr_;
    QTimer takt_;
    std::size_t geloggt_ = 0;
};

// Serves the simulator on a local TCP port. The listening socket outlives each client, so after a
// dropped link a client can connect again.
class TcpVorne : public Vorne {
public:
    TcpVorne(Steuergeraet& sim, QFile* log) : Vorne(sim, log) {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting connections, so the queue is
            // emptied; the last one taken stays as the client.
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                // One client at a time, as a device server port: a new client takes over.
                if (client_) client_->abort();
                // Set only after the abort above: abort() emits disconnected at once, and the old
                // socket's handler clears client_. In the reverse order the old socket would no
                // longer be reachable here to be aborted.
                client_ = s;
                client_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                sim_.neue_verbindung();
                connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    // A displaced socket may still signal data; the comparison keeps its bytes
                    // from mixing into the new client's commands.
                    if (s == client_) hinein(s->readAll());
                });
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    // Only the current client clears the pointer, so the late end of a displaced
                    // socket does not cut off its successor.
                    if (s == client_) client_ = nullptr;
                    // The socket is still emitting this signal, so it must not be deleted before
                    // control is back in the event loop.
                    s->deleteLater();
                });
            }
        });
    }
    // Bound to the loopback address only. With port 0 the system picks a free port, which port()
    // then returns.
    bool lauschen(quint16 port) { return server_.listen(QHostAddress::LocalHost, port); }
    quint16 port() const { return server_.serverPort(); }

protected:
    void schreiben(const std::string& b) override {
        // Without a client the bytes are lost, as on a line nobody listens to; they are not kept
        // for the next one.
        if (!client_) return;
        client_->write(b.data(), static_cast<qint64>(b.size()));
        // At once: a client that half-closes after its command (printf | nc)
        // must still get the reply before Qt tears the socket down.
        client_->flush();
    }
    void trennen() override {
        if (client_) {
            // disconnectFromHost() closes only when pending data is written, so a reply sent just
            // before the cut still arrives. client_ is cleared by the disconnected handler, not
            // here.
            client_->flush();
            client_->disconnectFromHost();
        }
    }

private:
    QTcpServer server_;
    // The current client or null. The server is the parent of the socket, and the disconnected
    // handler deletes it.
    QTcpSocket* client_ = nullptr;
};

class PtyVorne : public Vorne {
public:
    PtyVorne(Steuergeraet& sim, QFile* log) : Vorne(sim, log) {}
    // trennen() sets both descriptors to -1, so a line that was already dropped is not closed a
    // second time.
    ~PtyVorne() override {
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
    }
    // Opens the pair and puts the path for the client into pfad. On false some descriptors may
    // already be open; they stay in the members and the destructor closes them.
    bool oeffnen(std::string& pfad) {
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of this process,
        // which could otherwise get signals from it.
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return false;
        const char* n = ::ptsname(master_);
        if (!n) return false;
        // Copied at once, because ptsname() returns static storage that a later call may
        // overwrite.
        pfad = n;
        // Holding the slave open keeps the master readable when the client
        // closes, and lets the line be raw before anyone opens it.
        slave_ = ::open(n, O_RDWR | O_NOCTTY);
        if (slave_ < 0) return false;
        termios t{};
        // Raw mode switches off echo, line buffering and the translation of CR and LF. Otherwise
        // the terminal would send replies back to the simulator as input and alter the line ends
        // of the protocol.
        if (::tcgetattr(slave_, &t) == 0) {
            ::cfmakeraw(&t);
            ::cfsetspeed(&t, B115200);
            ::tcsetattr(slave_, TCSANOW, &t);
        }
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
            char b[512];
            // The master does not block, so a wake-up without data returns -1 and is ignored. More
            // than 512 waiting bytes need no loop here: the notifier fires again as long as
            // something is left to read.
            const ssize_t n = ::read(master_, b, sizeof b);
            if (n > 0) hinein(QByteArray(b, static_cast<int>(n)));
        });
        return true;
    }

protected:
    // As an unplugged adapter: the device side goes away, the program that
    // holds the line gets read errors, and the path is gone.
    void trennen() override {
        // Called from the notifier's own handler too: deleted later.
        if (notifier_) {
            // Switched off before the descriptors are closed, so that it does not go on watching a
            // number the system may hand out again. release() takes it from the unique_ptr, which
            // would otherwise delete it a second time.
            notifier_->setEnabled(false);
            notifier_.release()->deleteLater();
        }
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
        // From here on schreiben() returns at once, so pumpen() can go on running. The line is not
        // opened again in this run.
        slave_ = master_ = -1;
        std::fprintf(stderr, "controller-sim: pseudo-terminal closed (link dropped)\n");
    }
    void schreiben(const std::string& b) override {
        if (master_ < 0) return;
        std::size_t weg = 0;
        // write() may take only part of the bytes, or none while the terminal's buffer is full.
        // Every call counts as a try and a failed one waits 1 ms, so a client that does not read
        // holds the simulator up for about a second at most per call before the rest is dropped.
        for (int versuche = 0; weg < b.size() && versuche < 1000; ++versuche) {
            const ssize_t n = ::write(master_, b.data() + weg, b.size() - weg);
            if (n > 0) weg += static_cast<std::size_t>(n);
            else ::usleep(1000);
        }
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace

// Turns the options into the simulator's settings, opens one of the two front ends, runs the event
// loop and writes the dump at the end. Wrong options end with 2, failures of the system such as a
// file or port that cannot be opened with 1. The settings are complete before the first client can
// send anything.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("controller-sim");
    QCommandLineParser p;
    p.setApplicationDescription("Simulated controller for RIRazer");
    p.addHelpOption();
    p.addOptions({
        {"tcp", "Listen on 127.0.0.1:<port> (0: any free port, printed).", "port"},
        {"pty", "Serve on a pseudo-terminal; its path is printed."},
        {"log", "Write every received command to <file>, one per line.", "file"},
        {"dump", "Write the memory image (memory and parameter blocks) to <file> on exit.", "file"},
        {"load", "Start from a memory image that --dump wrote.", "file"},
        {"project-id", "Hold the project identity <hex> (16 hexadecimal digits), as after that project's transfer.",
         "hex"},
        {"version", "Version text of \"V\" (10 characters).", "text"},
        {"pace", "Pace the replies as a serial line of <baud>.", "baud"},
        {"silent", "Answer nothing."},
        {"silent-after", "Answer nothing from command <n>+1 on.", "n"},
        {"f07", "Answer the first <k> framed commands with F07.", "k"},
        {"f07-after", "Begin the F07 replies of --f07 with command <n>+1.", "n"},
        {"wrong-length", "Make every reply <d> bytes longer (or shorter when negative).", "d"},
        {"drop-after", "Drop the link when command <n>+1 arrives (on --pty: the pseudo-terminal is closed, as an "
                       "unplugged adapter).", "n"},
        {"drop-at", "Drop the link <ms> after the start, whatever is going on (on --pty as --drop-after). "
                    "SIGUSR1 drops it at once.", "ms"},
        {"receivers", "EnOcean receivers on the bus, by number: \"0-15\" (default), \"0,3\" or \"none\". Each keeps "
                      "the transmitter tables it is sent and answers their check, the ID request and the version.",
         "list"},
        {"coupler", "The gateway's bus coupler at tunnelling address <a> (default 1; \"none\": no coupler). It "
                    "keeps the addresses \"AX\" sends and reports them on \"Ax\".", "a"},
        {"bus-answer-id", "The identifier a bus answer carries in \"x\": \"own\" (default: the other one of the "
                          "device's pair, 0100 for a telegram to 0101), \"asked\" (the one the telegram was sent to) "
                          "or \"shared\" (0000 for every device).", "form"},
        {"bus-silent-after", "The bus devices give no answer after their <n>-th: \"x\" keeps the last one.", "n"},
        {"bus-delay", "The bus devices answer <ms> after the telegram; \"x\" returns the earlier answer until then.",
         "ms"},
        {"flash-error", "Report a flash error in the erase stream."},
        {"delay", "Answer every command <ms> late.", "ms"},
        {"error", "Answer one command with <code> instead of carrying it out: F03 (line error), F04 (EEPROM "
                  "write error), F61 or F62 (page size exceeded), F63 (range across two pages), ...", "code"},
        {"error-on", "... the first command that begins with one of <letters> (D, W, U ...; default any).", "letters"},
        {"error-after", "... not before command <n>+1.", "n"},
        {"corrupt-reply", "Garble one reply on the line: one bit of its payload character <pos> (counted from 1) "
                          "flipped after the checksum was formed (\"s\" at 8: the outside temperature 0B9A reads 0F9A).", "pos"},
        {"corrupt-on", "... the reply to the first command that begins with one of <letters> (s, V, R, x, W, * ...; "
                       "default any).", "letters"},
        {"corrupt-after", "... not before command <n>+1.", "n"},
        {"noisy-events", "Every event line comes damaged by the line: after an empty line and a run of noise longer "
                         "than a line whose CR was lost, with a stray line feed inside."},
        {"reply-checksum", "How the two checksum characters of every reply are formed: \"00\" (default), \"command\" "
                           "(the command checksum of the payload), \"complement\" (the two's complement of the payload's "
                           "sum) or \"frame\" (the sum over the payload and its CR).", "form"},
        {"restart-ms", "A restart takes <ms>: its reply comes at the end, what arrives meanwhile is lost.", "ms"},
        {"restart-reply", "Answer the restart with <code> (default F00; F99 reports the restart).", "code"},
        {"events-ms", "Interval of event lines while the event output is on (0: none).", "ms"},
        {"busy-bus", "While the event output is on, an event line comes in front of every reply."},
        {"bootloader", "Serve the boot loader on a pseudo-terminal instead; Enter switches the controller off and on, "
                       "--dump names the file the received update is written to. It prints its menu after switching "
                       "on and after \"a\", takes the file after \"b\" without a word (pausing the sender by "
                       "XON/XOFF when its buffer fills), and after \"*\" the controller answers on the same line "
                       "(with --version) when the file came whole."},
        {"bootloader-marks", "The boot loader answers every record it took with \".\"."},
        {"bootloader-end-line", "The boot loader answers the end record with \"Empfang beendet\" and its menu."},
        {"bootloader-echo", "The boot loader sends back every byte it receives."},
        {"bootloader-baud", "The boot loader's line carries <baud> (default 115200; 0: as fast as the "
                            "pseudo-terminal).", "baud"},
        {"bootloader-rate", "The boot loader takes <n> characters a second from its buffer (default 8000; 0: as fast "
                            "as they come).", "n"},
        {"bootloader-silent-start", "The controller the boot loader starts answers nothing."},
    });
    p.process(app);
    // A mode of its own that is served before all other checks: it needs neither --tcp nor --pty,
    // and the controller object below is never created.
    if (p.isSet("bootloader")) {
        rir::sim::Bootlader_Optionen o;
        o.art.marken = p.isSet("bootloader-marks");
        o.art.endzeile = p.isSet("bootloader-end-line");
        o.art.echo = p.isSet("bootloader-echo");
        bool ok = true;
        if (p.isSet("bootloader-baud")) o.baud = p.value("bootloader-baud").toInt(&ok);
        // Converted only if the first number was good, because toInt() sets ok anew each time and
        // would hide an earlier failure.
        if (ok && p.isSet("bootloader-rate")) o.zeichen_pro_s = p.value("bootloader-rate").toInt(&ok);
        if (!ok || o.baud < 0 || o.zeichen_pro_s < 0) {
            std::fprintf(stderr, "controller-sim: --bootloader-baud and --bootloader-rate need a number\n");
            return 2;
        }
        if (p.isSet("version")) o.version = p.value("version").toStdString();
        o.nach_start_stumm = p.isSet("bootloader-silent-start");
        if (p.isSet("dump")) o.dateiausgabe = p.value("dump").toStdString();
        return rir::sim::bootlader_konsole(o);
    }
    // The two are equal both when neither is given and when both are, so one comparison rejects
    // either case.
    if (p.isSet("tcp") == p.isSet("pty")) {
        std::fprintf(stderr, "controller-sim: give either --tcp PORT or --pty\n");
        return 2;
    }

    Steuergeraet sim(p.isSet("version") ? p.value("version").toStdString() : std::string("REV 09.0.1"));
    // Returns the default when the option is absent. Text that is not a whole number, such as
    // "12ms", ends the program right here, so callers need no check of their own.
    auto zahl = [&](const char* name, int standard) {
        bool ok = true;
        const int v = p.isSet(name) ? p.value(name).toInt(&ok) : standard;
        if (!ok) {
            std::fprintf(stderr, "controller-sim: --%s needs a number\n", name);
            std::exit(2);
        }
        return v;
    };
    auto code = [&](const char* name, const char* standard) {
        const std::string c = p.isSet(name) ? p.value(name).toStdString() : std::string(standard);
        // The length is tested first, so the three characters exist when they are looked at. The
        // casts are needed because isdigit() is undefined for negative char values.
        if (c.size() != 3 || c[0] != 'F' || !std::isdigit(static_cast<unsigned char>(c[1])) ||
            !std::isdigit(static_cast<unsigned char>(c[2]))) {
            std::fprintf(stderr, "controller-sim: --%s needs a code F and two digits\n", name);
            std::exit(2);
        }
        return c;
    };
    if (p.isSet("load")) {
        QFile f(p.value("load"));
        if (!f.open(QIODevice::ReadOnly) || !sim.abbild_laden(f.readAll().toStdString())) {
            std::fprintf(stderr, "controller-sim: %s is no memory image of --dump\n", qPrintable(p.value("load")));
            return 2;
        }
    }
    // Comes after --load, so that with both options the identity is set on the loaded image and
    // not replaced by it.
    if (p.isSet("project-id") && !sim.projekt_id_setzen(p.value("project-id").toStdString())) {
        std::fprintf(stderr, "controller-sim: --project-id needs 16 hexadecimal digits\n");
        return 2;
    }
    sim.fehler.stumm = p.isSet("silent");
    // The default is -1 because 0 is a meaningful value here: --silent-after 0 means silence from
    // the first command on.
    sim.fehler.stumm_nach = zahl("silent-after", -1);
    sim.fehler.f07_mal = zahl("f07", 0);
    sim.fehler.f07_nach = zahl("f07-after", 0);
    sim.fehler.laenge_abweichung = zahl("wrong-length", 0);
    sim.fehler.trennen_nach = zahl("drop-after", -1);
    sim.fehler.trennen_um_ms = zahl("drop-at", -1);
    // Captured by reference in busteilnehmer below, so it has to live as long as the simulator may
    // ask the bus. As a local of main it lasts beyond the event loop.
    rir::sim::Busgeraete bus;
    {
        std::vector<int> nummern;
        const std::string liste = p.isSet("receivers") ? p.value("receivers").toStdString() : std::string("0-15");
        if (!rir::sim::Busgeraete::empfaenger_lesen(liste, nummern)) {
            std::fprintf(stderr, "controller-sim: --receivers needs numbers 0 to 15 (\"0-15\", \"0,3\") or \"none\"\n");
            return 2;
        }
        // The bare index is the statement: operator[] creates the receiver with an empty table. A
        // number given twice yields one receiver.
        for (int r : nummern) bus.empfaenger[r];
        // Without the option the value is not "none", so zahl() supplies address 1. The identifier
        // is 0x101 + 2 * address: address 1 gives 0x103, and the upper limit 127 gives 0x1FF.
        if (p.value("coupler") != QStringLiteral("none")) {
            const int a = zahl("coupler", 1);
            if (a < 0 || a > 127) {
                std::fprintf(stderr, "controller-sim: --coupler needs an address 0 to 127 or \"none\"\n");
                return 2;
            }
            bus.koppler = rir::sim::Busgeraete::Koppler{a};
        }
    }
    sim.busteilnehmer = [&bus](const std::string& t) { return bus.telegramm(t); };
    if (p.isSet("bus-answer-id") &&
        !rir::sim::antwortkennung_lesen(p.value("bus-answer-id").toStdString(), sim.busantwort_kennung)) {
        std::fprintf(stderr, "controller-sim: --bus-answer-id needs \"own\", \"asked\" or \"shared\"\n");
        return 2;
    }
    sim.fehler.bus_stumm_nach = zahl("bus-silent-after", -1);
    sim.fehler.bus_verzoegerung_ms = zahl("bus-delay", 0);
    sim.fehler.flash_fehler = p.isSet("flash-error");
    sim.fehler.antwort_verzoegerung_ms = zahl("delay", 0);
    // Guarded by isSet because the empty default would not pass the check in code() and would end
    // the program.
    if (p.isSet("error")) sim.fehler.fehlercode = code("error", "");
    sim.fehler.fehlercode_bei = p.value("error-on").toStdString();
    sim.fehler.fehlercode_nach = zahl("error-after", 0);
    sim.fehler.verfaelscht_stelle = zahl("corrupt-reply", 0);
    sim.fehler.verfaelscht_bei = p.value("corrupt-on").toStdString();
    sim.fehler.verfaelscht_nach = zahl("corrupt-after", 0);
    sim.fehler.ereignisse_gestoert = p.isSet("noisy-events");
    {
        static const std::pair<const char*, rir::sim::Antwortsumme> formen[] = {
            {"00", rir::sim::Antwortsumme::Null}, {"command", rir::sim::Antwortsumme::Befehl},
            {"complement", rir::sim::Antwortsumme::Komplement}, {"frame", rir::sim::Antwortsumme::Rahmen}};
        const QString form = p.isSet("reply-checksum") ? p.value("reply-checksum") : QStringLiteral("00");
        const auto it = std::find_if(std::begin(formen), std::end(formen),
                                     [&](const auto& f) { return form == QLatin1String(f.first); });
        if (it == std::end(formen)) {
            std::fprintf(stderr, "controller-sim: --reply-checksum needs 00, command, complement or frame\n");
            return 2;
        }
        sim.antwortsumme = it->second;
    }
    sim.fehler.neustart_ms = zahl("restart-ms", 0);
    sim.fehler.neustart_antwort = code("restart-reply", "F00");
    sim.ereignis_intervall_ms = zahl("events-ms", 2000);
    sim.ereignis_vor_antwort = p.isSet("busy-bus");
    sim.takt_setzen(zahl("pace", 0));

    // Declared before vorne, which keeps a plain pointer to it, so it is destroyed later. Each run
    // starts the file anew.
    std::unique_ptr<QFile> log;
    if (p.isSet("log")) {
        log = std::make_unique<QFile>(p.value("log"));
        if (!log->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "controller-sim: cannot write %s\n", qPrintable(p.value("log")));
            return 1;
        }
    }

    // Still null while the notifier below is set up, and filled only when a front end is open. The
    // notifier's function holds a reference to it and therefore tests it before use.
    std::unique_ptr<Vorne> vorne;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signal_paar) != 0) return 1;
    QSocketNotifier sn(signal_paar[0], QSocketNotifier::Read);
    QObject::connect(&sn, &QSocketNotifier::activated, &app, [&vorne] {
        // Preset to quit, so that a read that fails ends the program instead of being taken for a
        // request to drop the link.
        char c = kBeenden;
        if (::read(signal_paar[0], &c, 1) == 1 && c == kTrennen) {
            if (vorne) vorne->jetzt_trennen();
            return;
        }
        // Only leaves the event loop. exec() then returns and main still writes the dump, which a
        // signal's default action would prevent.
        QCoreApplication::quit();
    });
    std::signal(SIGINT, bei_signal);
    std::signal(SIGTERM, bei_signal);
    // A test drops the link at the moment it chooses, as a user pulls the plug.
    std::signal(SIGUSR1, bei_trennsignal);
    // Writing to a connection the other side has closed would otherwise kill the process; now the
    // write just returns an error.
    std::signal(SIGPIPE, SIG_IGN);

    if (p.isSet("tcp")) {
        auto t = std::make_unique<TcpVorne>(sim, log.get());
        if (!t->lauschen(static_cast<quint16>(zahl("tcp", 4001)))) {
            std::fprintf(stderr, "controller-sim: cannot listen on 127.0.0.1:%s\n", qPrintable(p.value("tcp")));
            return 1;
        }
        // Prints the port really in use, which differs from the option when that was 0.
        std::printf("%u\n", t->port());
        vorne = std::move(t);
    } else {
        auto t = std::make_unique<PtyVorne>(sim, log.get());
        std::string pfad;
        if (!t->oeffnen(pfad)) {
            std::perror("controller-sim: pseudo-terminal");
            return 1;
        }
        std::printf("%s\n", pfad.c_str());
        vorne = std::move(t);
    }
    // Output into a pipe is held in a buffer, and a program that starts the simulator and waits
    // for the port or path would not see it before the exit.
    std::fflush(stdout);

    const int rc = app.exec();
    // Closes the link before the image is taken, while the log and the simulator it refers to
    // still exist.
    vorne.reset();
    if (p.isSet("dump")) {
        QFile f(p.value("dump"));
        const std::string bild = sim.abbild();
        // The number of bytes written is compared too, so a write that stops short is reported and
        // not taken for a complete image.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(bild.data(), static_cast<qint64>(bild.size())) != static_cast<qint64>(bild.size())) {
            std::fprintf(stderr, "controller-sim: cannot write %s\n", qPrintable(p.value("dump")));
            return 1;
        }
    }
    return rc;
}
