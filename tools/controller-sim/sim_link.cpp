/*
 * Connects the simulated controller directly to two communication interfaces, one in the manner of
 * a serial library and one in the manner of a TCP client library, with no real port or socket
 * between them. What the caller sends goes straight into the simulator with the time of the given
 * clock; what is due is fetched into rx_ whenever the caller asks, and read from there. Waiting
 * runs through the same clock. The two differ after a cut: the TCP side still hands out what it
 * has received before it reports the closing, while the serial side refuses further calls once the
 * device counts as removed.
 */
#include "sim_link.h"

#include <algorithm>

namespace rir::sim {

namespace {
// Waits until the controller's next byte is due, at most ms.
void bis_faellig_warten(const Steuergeraet& sim, Uhr& uhr, int ms) {
    // With nothing pending the full time is waited. Otherwise the wait ends at the due time: due
    // at 1050, now 1020 and ms 100 gives 30, and a time already past gives 0.
    const std::int64_t f = sim.naechste_faelligkeit();
    const std::int64_t jetzt = uhr.monoton_ms();
    uhr.warten(f < 0 ? ms : static_cast<int>(std::clamp<std::int64_t>(f - jetzt, 0, ms)), true);
}
} // namespace

// ---- serial ----

void SimSeriell::abholen() {
    rx_ += sim_.abholen(uhr_.monoton_ms());
    // Only with trennen_entfernt does a cut count as a removed device. Otherwise it stays
    // unacknowledged, and the port remains open but loses what is sent.
    if (sim_.getrennt() && trennen_entfernt) {
        sim_.getrennt_quittieren();
        entfernt = true;
    }
}

// The code is only checked and remembered; it does not change the pace of the simulator.
std::int32_t SimSeriell::SioBaud(int, int baudcode) {
    if (baudcode < 0 || baudcode > 9) return SIO_PARAMETER;
    sio_baud = baudcode;
    return 0;
}
std::int32_t SimSeriell::SioParms(int, int paritaet, int stoppbits, int datenbits) {
    return (paritaet >= 0 && paritaet <= 4 && (stoppbits == 0 || stoppbits == 1) && datenbits >= 5 && datenbits <= 8)
               ? 0
               : SIO_PARAMETER;
}
std::int32_t SimSeriell::SioReset(int port, int, int) {
    if (port < 0 || port > 7) return SIO_KEIN_PORT;
    // A valid number with no port behind it gets the same answer as a port in use.
    if (port != port_ && !weitere_ports.count(port)) return SIO_BELEGT;
    if (belegt.count(port) || offen_.count(port) || (port == port_ && entfernt)) return SIO_BELEGT;
    offen_.insert(port);
    // Only port_ leads to the controller. Opening it starts a new connection and discards bytes of
    // the previous one; the ports of weitere_ports open but stay silent.
    if (port == port_) {
        sim_.neue_verbindung();
        rx_.clear();
    }
    return 0;
}
std::int32_t SimSeriell::SioDone(int port) {
    offen_.erase(port);
    return 0;
}
std::int32_t SimSeriell::SioPuts(int port, const std::string& text) {
    if (!offen_.count(port)) return SIO_NICHT_OFFEN;
    if (port == port_ && entfernt) return SIO_GERAET_WEG;
    if (port == port_) {
        // Records what the program sent even if the cut line then loses it.
        gesendet += text;
        // A cut serial line just loses what is sent.
        if (!sim_.getrennt()) sim_.empfangen(text, uhr_.monoton_ms());
        // The text itself may have triggered the cut. This call still reports the full length; the
        // next one gets SIO_GERAET_WEG.
        if (sim_.getrennt() && trennen_entfernt) {
            sim_.getrennt_quittieren();
            entfernt = true;
        }
    }
    return static_cast<std::int32_t>(text.size());
}
std::int32_t SimSeriell::SioPutc(int port, char zeichen) { return SioPuts(port, std::string(1, zeichen)); }
std::int32_t SimSeriell::SioRxQue(int port) {
    if (!offen_.count(port)) return SIO_NICHT_OFFEN;
    if (port == port_ && entfernt) return SIO_GERAET_WEG;
    if (port == port_) abholen();
    return port == port_ ? static_cast<std::int32_t>(rx_.size()) : 0;
}
std::int32_t SimSeriell::SioRxWait(int port, int ms) {
    const std::int32_t n = SioRxQue(port);
    // Both waiting bytes and an error code return at once; only an empty queue is worth waiting
    // for.
    if (n != 0) return n;
    if (port == port_) bis_faellig_warten(sim_, uhr_, ms);
    else uhr_.warten(ms, true);
    return SioRxQue(port);
}
std::int32_t SimSeriell::SioGets(int port, std::string& puffer, int anzahl) {
    puffer.clear();
    if (!offen_.count(port)) return SIO_NICHT_OFFEN;
    if (port == port_ && entfernt) return SIO_GERAET_WEG;
    if (port != port_ || anzahl <= 0) return 0;
    abholen();
    // What does not fit stays for the next call: with 10 bytes waiting and anzahl 4, 4 are
    // returned and 6 remain.
    const std::size_t n = std::min(rx_.size(), static_cast<std::size_t>(anzahl));
    puffer = rx_.substr(0, n);
    rx_.erase(0, n);
    return static_cast<std::int32_t>(n);
}
std::int32_t SimSeriell::SioGetc(int port) {
    std::string c;
    const std::int32_t n = SioGets(port, c, 1);
    if (n < 0) return n;
    // The cast keeps a received byte FF at 255, apart from the -1 for no byte.
    return n == 0 ? -1 : static_cast<unsigned char>(c[0]);
}
std::int32_t SimSeriell::SioRxClear(int port) {
    if (!offen_.count(port)) return SIO_NICHT_OFFEN;
    if (port == port_) {
        // Fetched first, so that bytes already due are discarded too. Those due later still
        // arrive.
        abholen();
        rx_.clear();
    }
    return 0;
}
std::int32_t SimSeriell::SioDTR(int port, char) { return offen_.count(port) ? 0 : SIO_NICHT_OFFEN; }
std::int32_t SimSeriell::SioRTS(int port, char) { return offen_.count(port) ? 0 : SIO_NICHT_OFFEN; }
std::int32_t SimSeriell::SioInfo(char was) { return was == 'V' ? 0x0100 : was == 'B' ? 1 : SIO_PARAMETER; }

// ---- TCP ----

void SimTcp::abholen() {
    if (handle_ < 0) return;
    rx_ += sim_.abholen(uhr_.monoton_ms());
    if (sim_.getrennt()) {
        // The server has closed the connection.
        abgebrochen_ = true;
        sim_.getrennt_quittieren();
    }
}

std::int32_t SimTcp::cscClient(const std::string& adresse, std::int32_t port) {
    if (adresse != adresse_ || port != port_) return CSC_VERBINDUNG;
    // Each connection gets a new number, so a handle from an earlier one is refused afterwards.
    handle_ = naechster_++;
    abgebrochen_ = false;
    rx_.clear();
    sim_.neue_verbindung();
    ++verbindungen;
    return handle_;
}
std::int32_t SimTcp::cscPutData(std::int32_t handle, const std::string& daten) {
    // The test for negative values matters after cscClose: handle_ is then -1, and a caller
    // passing -1 would otherwise match it.
    if (handle != handle_ || handle < 0) return CSC_HANDLE;
    if (abgebrochen_) return CSC_GESCHLOSSEN;
    gesendet += daten;
    sim_.empfangen(daten, uhr_.monoton_ms());
    if (sim_.getrennt()) {
        abgebrochen_ = true;
        sim_.getrennt_quittieren();
    }
    return static_cast<std::int32_t>(daten.size());
}
std::int32_t SimTcp::cscAwaitData(std::int32_t handle, int ms) {
    if (handle != handle_ || handle < 0) return CSC_HANDLE;
    abholen();
    if (rx_.empty() && !abgebrochen_) {
        bis_faellig_warten(sim_, uhr_, ms);
        abholen();
    }
    // 0 also stands for a closed connection with nothing left; the closing itself is reported by
    // cscGetData.
    return rx_.empty() ? 0 : 1;
}
std::int32_t SimTcp::cscReadSize(std::int32_t handle) {
    if (handle != handle_ || handle < 0) return CSC_HANDLE;
    abholen();
    return static_cast<std::int32_t>(rx_.size());
}
std::int32_t SimTcp::cscGetData(std::int32_t handle, std::string& puffer, int anzahl) {
    puffer.clear();
    if (handle != handle_ || handle < 0) return CSC_HANDLE;
    if (anzahl <= 0) return CSC_PUFFER;
    abholen();
    // Bytes received before the cut are handed out first, and CSC_GESCHLOSSEN comes only when none
    // are left.
    if (rx_.empty()) return abgebrochen_ ? CSC_GESCHLOSSEN : 0;
    const std::size_t n = std::min(rx_.size(), static_cast<std::size_t>(anzahl));
    puffer = rx_.substr(0, n);
    rx_.erase(0, n);
    return static_cast<std::int32_t>(n);
}
// A second close gets CSC_HANDLE and is not counted. Leftover bytes stay in rx_ until cscClient
// clears it.
std::int32_t SimTcp::cscClose(std::int32_t handle) {
    if (handle != handle_ || handle < 0) return CSC_HANDLE;
    handle_ = -1;
    ++schliessungen;
    return 0;
}
std::uint32_t SimTcp::cscResolve(const std::string& name) {
    auto it = namen.find(name);
    return it == namen.end() ? 0 : it->second;
}
std::int32_t SimTcp::cscMakeDotted(std::uint32_t adresse, std::string& text) {
    text = dotted(adresse);
    return static_cast<std::int32_t>(text.size());
}
std::int32_t SimTcp::cscMakeDotted4(int a, int b, int c, int d, std::string& text) {
    // All four parts are checked before text is touched, so it keeps its old content on an error.
    for (int v : {a, b, c, d})
        if (v < 0 || v > 255) return CSC_ADRESSE;
    text = std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c) + "." + std::to_string(d);
    return static_cast<std::int32_t>(text.size());
}
std::int32_t SimTcp::cscGetInteger(int a, int b) {
    if (a != -1) return CSC_PUFFER;
    return b == 28 ? 0x0100 : b == 29 ? 1 : CSC_PUFFER;
}

} // namespace rir::sim
