#pragma once
// Link state and connection settings: one program-wide instance, held by the
// application context.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace rir {

class SeriellePorts;
class TcpBibliothek;

// What the controller's replies carried in their two checksum characters on
// this link so far: nothing seen yet, the command checksum of their payload
// in every one, or something else in at least one. The controller's form is
// not known; only while every reply carried the command checksum can a reply
// be found damaged by it (Sende_Befehl, link/protokoll.h).
enum class Antwortsummen : std::int8_t { Unbekannt, Befehlssumme, Andere };

struct Verbindung {
    // Connection settings (stored at shut-down)
    std::int16_t ComArt = 0;               // 0 serial, 1 wired Ethernet, 2 WLAN
    std::int16_t Comport = 1;              // 1..8
    std::string HostName = "192.168.000.000";
    std::string HostNameIP = "192.168.000.000";
    std::int32_t HostPort = 4001;

    // Derived link kind and answer time-out (Schnittstelle_setzen)
    std::int16_t TCP_Verbindung = 0;       // 0 serial, 1 TCP
    std::int16_t Timeout_Sek = 0;

    // State of the last operation
    std::int32_t TCP_Socket = -1;
    std::int16_t Com_Fehler = 0;
    std::int32_t DLL_Status = 0;
    std::string Sendebefehl;
    std::string Antwort;
    std::int16_t Kommfehler = 0;
    std::int16_t F07_Zaehler = 0;
    // Replies found damaged and asked for again (Sende_Befehl).
    std::int16_t Nachgefragt = 0;
    // Since the connection settings were last set (Schnittstelle_setzen).
    Antwortsummen Antwortsummen_bisher = Antwortsummen::Unbekannt;

    // COM probe
    std::int16_t Erstes_Senden_erledigt = 0;
    std::array<bool, 9> Com_frei{};        // [1..8]

    // While the bus monitor holds the link open: its token. Nobody else may
    // open or close the link meanwhile (Verbindung_oeffnen refuses).
    const void* Leitung_belegt_von = nullptr;

    // The controller's event output may be on: nothing is known of it yet in
    // this run of the program (an earlier run, or another program, may have
    // left it on), or "I" went out and no "i" has been acknowledged since (a
    // monitor whose link was lost). Event lines may then arrive in front of
    // any reply; the next opening of the link switches the output off first
    // (Verbindung_oeffnen).
    bool Ereignisausgabe_evtl_ein = true;

    // Deadlines of the current reply wait and pause, on the monotonic clock (ms)
    std::int64_t Antwort_Frist = 0;
    std::int64_t Pausen_Frist = 0;

    // The link libraries; created on first use by Leitung_holen (link/leitung.h),
    // or set beforehand by a test to plug in a simulator.
    std::shared_ptr<SeriellePorts> Sio;
    std::shared_ptr<TcpBibliothek> Csc;
};

} // namespace rir
