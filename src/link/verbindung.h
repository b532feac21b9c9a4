#pragma once
// Link state and connection settings: one program-wide instance, held by the
// application context.
#include <array>
#include <cstdint>
#include <string>

namespace rir {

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

    // COM probe
    std::int16_t Erstes_Senden_erledigt = 0;
    std::array<bool, 9> Com_frei{};        // [1..8]
};

} // namespace rir
