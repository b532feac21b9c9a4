/*
 * Drives up to eight serial devices through QSerialPort and turns each outcome into a count, a
 * character or a negative code. Line settings stored under port -1 wait in Impl until SioReset
 * opens a port and applies them; reads, writes and line changes then find the open port through
 * Impl::offen. Bytes pass through two buffers, Qt's and the driver's, and the calls move them
 * along themselves with flush() and short waits. Whether a device is gone is judged from the
 * port's error state, so errors that mean something else are cleared on the way.
 */
#include "platform/seriell.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>

#include "platform/einstellungen.h"

namespace rir {

namespace {
constexpr std::int32_t kVersion = 0x0100;
constexpr std::int32_t kBuild = 0x0001;

// Baud codes of the original library, index = code.
constexpr std::array<qint32, 10> kBaudraten = {110, 300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// The cast makes a negative value print as its 32-bit pattern: 0x0100 gives "100", -8 gives
// "FFFFFFF8". Eight digits and the terminator fit the buffer.
std::string hex(std::int32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "%X", static_cast<unsigned>(v));
    return b;
}
} // namespace

// With the constants above, QtSeriell yields "WSC: 100-1"; there are no leading zeros.
std::string sio_versionszeile(SeriellePorts& s) {
    return "WSC: " + hex(s.SioInfo('V')) + "-" + hex(s.SioInfo('B'));
}

QString comdevice_schluessel(int comnummer) { return QStringLiteral("comdevice%1").arg(comnummer); }

// COM numbers start at 1 and ttyUSB numbers at 0, so COM 3 without a setting becomes /dev/ttyUSB2.
// A setting of blanks only is trimmed to nothing and falls back the same way.
std::string com_geraet(int comnummer, const Einstellungsspeicher* einstellungen) {
    const std::string standard = "/dev/ttyUSB" + std::to_string(comnummer - 1);
    if (!einstellungen) return standard;
    const QString pfad = einstellungen->lesen(comdevice_schluessel(comnummer), QString()).trimmed();
    return pfad.isEmpty() ? standard : pfad.toStdString();
}

std::vector<SeriellesGeraet> serielle_geraete() {
    std::vector<SeriellesGeraet> liste;
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts()) {
        QString text = p.description();
        // The maker is appended only when the description does not already contain it.
        if (!p.manufacturer().isEmpty() && !text.contains(p.manufacturer()))
            text = text.isEmpty() ? p.manufacturer() : text + QStringLiteral(", ") + p.manufacturer();
        liste.push_back({p.systemLocation().toStdString(), text.toStdString()});
    }
    // Paths compare as text, so /dev/ttyUSB10 comes before /dev/ttyUSB2.
    std::sort(liste.begin(), liste.end(), [](const auto& a, const auto& b) { return a.pfad < b.pfad; });
    return liste;
}

// Belegt is what remains after the two checks, not something tested by opening; the answer is
// therefore meaningful only after an open has failed.
Geraetegrund geraetegrund(const std::string& pfad) {
    const QFileInfo f(QString::fromStdString(pfad));
    if (!f.exists()) return Geraetegrund::Fehlt;
    if (!f.isReadable() || !f.isWritable()) return Geraetegrund::KeinZugriff;
    return Geraetegrund::Belegt;
}

struct QtSeriell::Impl {
    const Einstellungsspeicher* einstellungen = nullptr;
    qint32 baud = 115200;
    QSerialPort::Parity paritaet = QSerialPort::NoParity;
    QSerialPort::StopBits stopp = QSerialPort::OneStop;
    QSerialPort::DataBits daten = QSerialPort::Data8;
    std::array<std::unique_ptr<QSerialPort>, QtSeriell::kPorts> ports;

    // Null for an index out of range, an empty slot or a closed port, so callers report all three
    // as SIO_NICHT_OFFEN.
    QSerialPort* offen(int port) {
        if (port < 0 || port >= QtSeriell::kPorts) return nullptr;
        QSerialPort* p = ports[static_cast<std::size_t>(port)].get();
        return (p && p->isOpen()) ? p : nullptr;
    }
    // Moves whatever the device holds into Qt's buffer without waiting.
    static void abholen(QSerialPort* p) { p->waitForReadyRead(0); }
    // The device failed a read: it was unplugged, or the terminal behind it
    // ended. Nothing more will come; what was received before is still read.
    static bool weg(const QSerialPort* p) {
        // A wait that merely ran out leaves a timeout error, which does not count as a lost
        // device.
        return p->error() == QSerialPort::ReadError || p->error() == QSerialPort::ResourceError;
    }
    // A failed write: a device that went away is told as such (a read
    // shows it), any other failure as a write error.
    // A driver queue that is full refuses a write for now; Qt takes that for
    // a failure of the device. While the device is still there it is none.
    static void stau_vergessen(QSerialPort* p) {
        if (p->error() != QSerialPort::ResourceError && p->error() != QSerialPort::WriteError) return;
        // No events are requested: poll reports hang-up, error and invalid descriptor regardless,
        // and the zero timeout keeps it from waiting.
        pollfd f{static_cast<int>(p->handle()), 0, 0};
        if (::poll(&f, 1, 0) >= 0 && !(f.revents & (POLLHUP | POLLERR | POLLNVAL))) p->clearError();
    }
    static std::int32_t schreibfehler(QSerialPort* p) {
        // The read attempt refreshes the error state, so a vanished device can show itself before
        // the code is chosen.
        if (!weg(p)) abholen(p);
        return weg(p) ? SIO_GERAET_WEG : SIO_SCHREIBFEHLER;
    }
};

// The settings object is not owned and must outlive this one. It is consulted at each SioReset, so
// a changed device path takes effect at the next opening.
QtSeriell::QtSeriell(const Einstellungsspeicher* einstellungen) : d_(new Impl) { d_->einstellungen = einstellungen; }
QtSeriell::~QtSeriell() { delete d_; }

// Port -1 changes only the default for later openings; ports already open keep their rate. An
// index 0 to 7 changes that open port and leaves the default alone. Code 5 is 9600 baud.
std::int32_t QtSeriell::SioBaud(int port, int baudcode) {
    if (baudcode < 0 || baudcode >= static_cast<int>(kBaudraten.size())) return SIO_PARAMETER;
    const qint32 baud = kBaudraten[static_cast<std::size_t>(baudcode)];
    if (port == -1) {
        d_->baud = baud;
        return 0;
    }
    QSerialPort* p = d_->offen(port);
    if (!p) return SIO_NICHT_OFFEN;
    return p->setBaudRate(baud) ? 0 : SIO_PARAMETER;
}

// All three codes are checked before anything is stored or sent to a port, so an unknown code
// changes nothing. Port -1 sets the defaults, as in SioBaud.
std::int32_t QtSeriell::SioParms(int port, int paritaet, int stoppbits, int datenbits) {
    QSerialPort::Parity pa;
    switch (paritaet) {
    case 0: pa = QSerialPort::NoParity; break;
    case 1: pa = QSerialPort::OddParity; break;
    case 2: pa = QSerialPort::EvenParity; break;
    case 3: pa = QSerialPort::MarkParity; break;
    case 4: pa = QSerialPort::SpaceParity; break;
    default: return SIO_PARAMETER;
    }
    QSerialPort::StopBits st;
    switch (stoppbits) {
    case 0: st = QSerialPort::OneStop; break;
    case 1: st = QSerialPort::TwoStop; break;
    default: return SIO_PARAMETER;
    }
    if (datenbits < 5 || datenbits > 8) return SIO_PARAMETER;
    // The DataBits enumerators have the values 5 to 8, so after the range check the cast always
    // yields a valid one.
    const auto da = static_cast<QSerialPort::DataBits>(datenbits);
    if (port == -1) {
        d_->paritaet = pa;
        d_->stopp = st;
        d_->daten = da;
        return 0;
    }
    QSerialPort* p = d_->offen(port);
    if (!p) return SIO_NICHT_OFFEN;
    return (p->setParity(pa) && p->setStopBits(st) && p->setDataBits(da)) ? 0 : SIO_PARAMETER;
}

// Index 0 is COM 1, hence port + 1 for the device path. The two queue sizes are ignored. Any
// failed opening returns SIO_BELEGT, whatever the cause; geraetegrund can narrow it down.
std::int32_t QtSeriell::SioReset(int port, int, int) {
    if (port < 0 || port >= kPorts) return SIO_KEIN_PORT;
    auto& slot = d_->ports[static_cast<std::size_t>(port)];
    // A port this program already holds is as busy as one held by another.
    if (slot && slot->isOpen()) return SIO_BELEGT;
    slot = std::make_unique<QSerialPort>();
    slot->setPortName(QString::fromStdString(com_geraet(port + 1, d_->einstellungen)));
    if (!slot->open(QIODevice::ReadWrite)) {
        // An empty slot lets a later SioReset start afresh.
        slot.reset();
        return SIO_BELEGT;
    }
    slot->setBaudRate(d_->baud);
    slot->setParity(d_->paritaet);
    slot->setStopBits(d_->stopp);
    slot->setDataBits(d_->daten);
    slot->setFlowControl(QSerialPort::NoFlowControl);
    // Drops what had gathered in the buffers before the settings were applied.
    slot->clear(QSerialPort::AllDirections);
    return 0;
}

std::int32_t QtSeriell::SioDone(int port) {
    if (port < 0 || port >= kPorts) return SIO_KEIN_PORT;
    auto& slot = d_->ports[static_cast<std::size_t>(port)];
    if (!slot) return 0;
    if (slot->isOpen()) {
        // Makes one attempt to hand over buffered bytes without waiting for the line; SioTxQue
        // tells beforehand whether anything is still pending.
        slot->flush();
        slot->close();
    }
    slot.reset();
    return 0;
}

std::int32_t QtSeriell::SioPuts(int port, const std::string& text) {
    QSerialPort* p = d_->offen(port);
    if (!p) return SIO_NICHT_OFFEN;
    const qint64 n = p->write(text.data(), static_cast<qint64>(text.size()));
    if (n != static_cast<qint64>(text.size())) return Impl::schreibfehler(p);
    p->flush();
    // The frame must be on its way before the reply wait starts.
    while (p->bytesToWrite() > 0)
        if (!p->waitForBytesWritten(1000)) return Impl::schreibfehler(p);
    return static_cast<std::int32_t>(n);
}

std::int32_t QtSeriell::SioPutc(int port, char zeichen) { return SioPuts(port, std::string(1, zeichen)); }

// The count returned is what Qt's buffer accepted, not what was sent. SioTxQue both reports and
// pushes on the remainder.
std::int32_t QtSeriell::SioQueue(int port, const std::string& text) {
    QSerialPort* p = d_->offen(port);
    if (!p) return SIO_NICHT_OFFEN;
    const qint64 n = p->write(text.data(), static_cast<qint64>(text.size()));
    if (n != static_cast<qint64>(text.size())) return Impl::schreibfehler(p);
    // Hands to the driver what it takes now, without waiting for the rest.
    p->flush();
    // Without this, a driver queue that is merely full would leave an error that weg() reads as a
    // lost device.
    Impl::stau_vergessen(p);
    return static_cast<std::int32_t>(n);
}

std::int32_t QtSeriell::SioTxQue(int port) {
    QSerialPort* p = d_->offen(port);
    if (!p) return SIO_NICHT_OFFEN;
    // Each query also hands more of Qt's buffer to the driver, so polling until 0 moves the text
    // out.
    if (p->bytesToWrite() > 0) {
        p->flush();
        Impl::stau_vergessen(p);
    }
    int im_treiber = 0;
    if (::ioctl(static_cast<int>(p->handle()), TIOCOUTQ, &im_treiber) != 0) {
        Impl::abholen(p);
        return SIO_GERAET_WEG;
    }
    if (Impl::weg(p)) return SIO_GERAET_WEG;
    // With 300 bytes in Qt's buffer and 200 in the driver's queue the result is 500.
    return static_cast<std::int32_t>(p->bytesToWrite()) + im_treiber;
}

std::int32_t QtSeriell::SioRxQue(int port) { return SioRxWait(port, 0); }

std::int32_t QtSeriell::SioRxWait(int port, int ms) {
    QSerialPort* p = d_->offen(port);
    if (!p) return SIO_NICHT_OFFEN;
    // Blocks on the device itself, so it returns with the first character
    // that comes and not at the end of a polling step.
    p->waitForReadyRead(p->bytesAvailable() == 0 ? std::max(ms, 0) : 0);
    // Loss is reported only once the buffer is empty, so characters received before it can still
    // be fetched.
    if (p->bytesAvailable() == 0 && Impl::weg(p)) return SIO_GERAET_WEG;
    return static_cast<std::int32_t>(p->bytesAvailable());
}

std::int32_t QtSeriell::SioGets(int port, std::string& puffer, int anzahl) {
    // Emptied first, so a caller never finds old characters after an error or a result of 0.
    puffer.clear();
    QSerialPort* p = d_->offen(port);
    if (!p) return SIO_NICHT_OFFEN;
    if (anzahl <= 0) return 0;
    // The device is asked only when the buffer cannot fill the request; fewer than anzahl
    // characters may still come back.
    if (p->bytesAvailable() < anzahl) Impl::abholen(p);
    if (p->bytesAvailable() == 0 && Impl::weg(p)) return SIO_GERAET_WEG;
    const QByteArray b = p->read(anzahl);
    puffer.assign(b.constData(), static_cast<std::size_t>(b.size()));
    return static_cast<std::int32_t>(b.size());
}

std::int32_t QtSeriell::SioGetc(int port) {
    QSerialPort* p = d_->offen(port);
    if (!p) return SIO_NICHT_OFFEN;
    if (p->bytesAvailable() == 0) Impl::abholen(p);
    if (p->bytesAvailable() == 0 && Impl::weg(p)) return SIO_GERAET_WEG;
    char c;
    if (!p->getChar(&c)) return -1;
    // The cast keeps byte 0xFF at 255; as a signed char it would be -1, the sign for no character.
    return static_cast<unsigned char>(c);
}

std::int32_t QtSeriell::SioRxClear(int port) {
    QSerialPort* p = d_->offen(port);
    if (!p) return SIO_NICHT_OFFEN;
    // Three stages: fetch what the device holds, discard Qt's buffer, then discard what reached
    // the driver meanwhile.
    Impl::abholen(p);
    p->readAll();
    p->clear(QSerialPort::Input);
    return 0;
}

std::int32_t QtSeriell::SioDTR(int port, char befehl) {
    QSerialPort* p = d_->offen(port);
    if (!p) return SIO_NICHT_OFFEN;
    if (befehl != 'S' && befehl != 'C') return SIO_PARAMETER;
    const bool ok = p->setDataTerminalReady(befehl == 'S');
    // A refused line change must not leave its error on the port, where later calls judge by it
    // whether the device is gone.
    p->clearError();
    return ok ? 0 : SIO_NICHT_UNTERSTUETZT;
}

// Works as SioDTR does, including the cleared error; the letters are case-sensitive, so 's'
// returns SIO_PARAMETER.
std::int32_t QtSeriell::SioRTS(int port, char befehl) {
    QSerialPort* p = d_->offen(port);
    if (!p) return SIO_NICHT_OFFEN;
    if (befehl != 'S' && befehl != 'C') return SIO_PARAMETER;
    const bool ok = p->setRequestToSend(befehl == 'S');
    p->clearError();
    return ok ? 0 : SIO_NICHT_UNTERSTUETZT;
}

// Needs no open port.
std::int32_t QtSeriell::SioInfo(char was) {
    if (was == 'V') return kVersion;
    if (was == 'B') return kBuild;
    return SIO_PARAMETER;
}

} // namespace rir
