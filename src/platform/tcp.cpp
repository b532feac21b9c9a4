/*
 * Runs blocking TCP client connections on QTcpSocket and hands them out as integer handles.
 * cscClient connects a socket and files it in the map in Impl; the calls for sending, waiting,
 * reading and closing look it up there by handle and answer CSC_HANDLE if it is gone. Progress
 * comes from Qt's waitFor functions in the calling thread, not from signals. Host names go through
 * cscResolve and cscMakeDotted first, because cscClient takes only a literal address.
 */
#include "platform/tcp.h"

#include <cstdio>
#include <map>
#include <memory>
#include <QHostAddress>
#include <QHostInfo>
#include <QTcpSocket>

namespace rir {

namespace {
constexpr std::int32_t kVersion = 0x0100;
constexpr std::int32_t kBuild = 0x0001;

// The cast to unsigned makes a negative result print as eight digits: CSC_PUFFER (-6) becomes
// FFFFFFFA.
std::string hex(std::int32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "%X", static_cast<unsigned>(v));
    return b;
}
} // namespace

// With the values QtTcp answers, 0x0100 and 0x0001, the line reads "CSC: 100-1"; there are no
// leading zeros.
std::string csc_versionszeile(TcpBibliothek& t) {
    return "CSC: " + hex(t.cscGetInteger(-1, 28)) + "-" + hex(t.cscGetInteger(-1, 29));
}

std::string dotted(std::uint32_t a) {
    return std::to_string((a >> 24) & 0xFF) + "." + std::to_string((a >> 16) & 0xFF) + "." +
           std::to_string((a >> 8) & 0xFF) + "." + std::to_string(a & 0xFF);
}

struct QtTcp::Impl {
    int connect_ms = 5000;
    std::int32_t naechster = 0;   // handles are never reused, so a kept stale handle closes nothing new
    std::map<std::int32_t, std::unique_ptr<QTcpSocket>> sockets;

    QTcpSocket* finden(std::int32_t h) {
        auto it = sockets.find(h);
        return it == sockets.end() ? nullptr : it->second.get();
    }
    // Polls the socket once without waiting, so that bytes which have arrived reach Qt's buffer
    // even if no event loop has run. A socket that is no longer connected is left alone; what it
    // has buffered stays readable.
    static void abholen(QTcpSocket* s) {
        if (s->state() == QAbstractSocket::ConnectedState) s->waitForReadyRead(0);
    }
};

QtTcp::QtTcp(int connect_ms) : d_(new Impl) { d_->connect_ms = connect_ms; }
QtTcp::~QtTcp() { delete d_; }

std::int32_t QtTcp::cscClient(const std::string& adresse, std::int32_t port) {
    if (port < 0 || port > 65535) return CSC_ADRESSE;
    QHostAddress a;
    if (!a.setAddress(QString::fromStdString(adresse))) return CSC_ADRESSE;
    auto s = std::make_unique<QTcpSocket>();
    s->connectToHost(a, static_cast<quint16>(port));
    // On failure the unique_ptr destroys the socket here, and no handle number is used up.
    if (!s->waitForConnected(d_->connect_ms)) return CSC_VERBINDUNG;
    s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const std::int32_t h = d_->naechster++;
    d_->sockets[h] = std::move(s);
    return h;
}

std::int32_t QtTcp::cscPutData(std::int32_t handle, const std::string& daten) {
    QTcpSocket* s = d_->finden(handle);
    if (!s) return CSC_HANDLE;
    if (s->state() != QAbstractSocket::ConnectedState) return CSC_GESCHLOSSEN;
    const qint64 n = s->write(daten.data(), static_cast<qint64>(daten.size()));
    if (n != static_cast<qint64>(daten.size())) return CSC_SCHREIBFEHLER;
    // write() only queues the data, so this loop pushes it out before returning. The 1000 ms limit
    // applies to each wait, not to the whole transfer: a slow peer that keeps accepting bytes is
    // not cut off.
    while (s->bytesToWrite() > 0)
        if (!s->waitForBytesWritten(1000)) return CSC_SCHREIBFEHLER;
    return static_cast<std::int32_t>(n);
}

std::int32_t QtTcp::cscAwaitData(std::int32_t handle, int ms) {
    QTcpSocket* s = d_->finden(handle);
    if (!s) return CSC_HANDLE;
    // Buffered bytes are checked before the connection state, so data received just before the
    // server closed is still reported.
    if (s->bytesAvailable() > 0) return 1;
    if (s->state() != QAbstractSocket::ConnectedState) return 0;
    // 0 covers both a time-out and a connection lost while waiting; cscGetData tells them apart.
    return s->waitForReadyRead(ms) ? 1 : 0;
}

std::int32_t QtTcp::cscReadSize(std::int32_t handle) {
    QTcpSocket* s = d_->finden(handle);
    if (!s) return CSC_HANDLE;
    Impl::abholen(s);
    return static_cast<std::int32_t>(s->bytesAvailable());
}

std::int32_t QtTcp::cscGetData(std::int32_t handle, std::string& puffer, int anzahl) {
    puffer.clear();
    QTcpSocket* s = d_->finden(handle);
    if (!s) return CSC_HANDLE;
    if (anzahl <= 0) return CSC_PUFFER;
    if (s->bytesAvailable() < anzahl) Impl::abholen(s);
    // An empty buffer means 0 while the connection is open and CSC_GESCHLOSSEN once it is not. The
    // closing is thus reported only after the remaining bytes have been read.
    if (s->bytesAvailable() == 0)
        return s->state() == QAbstractSocket::ConnectedState ? 0 : CSC_GESCHLOSSEN;
    const QByteArray b = s->read(anzahl);
    puffer.assign(b.constData(), static_cast<std::size_t>(b.size()));
    return static_cast<std::int32_t>(b.size());
}

std::int32_t QtTcp::cscClose(std::int32_t handle) {
    auto it = d_->sockets.find(handle);
    if (it == d_->sockets.end()) return CSC_HANDLE;
    QTcpSocket* s = it->second.get();
    if (s->state() == QAbstractSocket::ConnectedState) {
        s->flush();
        s->disconnectFromHost();
        // Disconnecting may finish at once; waiting is only for a socket still sending or closing,
        // and for at most 500 ms. abort() then drops whatever is left, so that closing cannot hang
        // on a silent peer.
        if (s->state() != QAbstractSocket::UnconnectedState) s->waitForDisconnected(500);
    }
    s->abort();
    d_->sockets.erase(it);
    return 0;
}

// Connections are released when they are closed; nothing else is held.
std::int32_t QtTcp::cscRelease() { return 0; }

std::uint32_t QtTcp::cscResolve(const std::string& name) {
    const QHostInfo info = QHostInfo::fromName(QString::fromStdString(name));
    if (info.error() != QHostInfo::NoError) return 0;
    // The first address that can be expressed as IPv4 wins; pure IPv6 addresses are skipped.
    for (const QHostAddress& a : info.addresses()) {
        bool ok = false;
        const quint32 v4 = a.toIPv4Address(&ok);
        if (ok) return v4;
    }
    return 0;
}

std::int32_t QtTcp::cscMakeDotted(std::uint32_t adresse, std::string& text) {
    text = dotted(adresse);
    return static_cast<std::int32_t>(text.size());
}

std::int32_t QtTcp::cscMakeDotted4(int a, int b, int c, int d, std::string& text) {
    for (int v : {a, b, c, d})
        if (v < 0 || v > 255) {
            text.clear();
            return CSC_ADRESSE;
        }
    text = dotted((static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(b) << 16) |
                  (static_cast<std::uint32_t>(c) << 8) | static_cast<std::uint32_t>(d));
    return static_cast<std::int32_t>(text.size());
}

std::int32_t QtTcp::cscGetInteger(int a, int b) {
    if (a != -1) return CSC_PUFFER;
    if (b == 28) return kVersion;
    if (b == 29) return kBuild;
    return CSC_PUFFER;
}

} // namespace rir
