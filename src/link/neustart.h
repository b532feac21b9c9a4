#pragma once
// The COM-port probe and the controller restart, as the main window and the
// transfer window run them.
#include <functional>
#include <string>

#include "link/leitung.h"

namespace rir {

// Whether COM k (1..8) can be opened for exclusive use right now; the port is
// released at once. A port that cannot be opened counts as busy.
bool Com_Port_frei(SeriellePorts& sio, int k);

// What the windows show while a probe or a restart runs. Every member may be empty.
struct Fortschritt_Anzeige {
    std::function<void(const std::string&)> status;     // Text3 visible with this text, hourglass
    std::function<void()> fertig;                        // Text3 hidden, normal pointer
    std::function<void(const std::string&)> monitor_anhaengen; // appended to the monitor's Text1
};

// Probes COM1..COM8 unless Erstes_Senden_erledigt is set; fills Com_frei[1..8]
// and sets Erstes_Senden_erledigt. port_frei tells whether COM k opens.
void ComPorts_pruefen(Verbindung& v, const std::function<bool(int)>& port_frei,
                      const Fortschritt_Anzeige& anzeige = {});

// Restarts the controller ("*", then "i") and reports a failure or the "F99"
// outcome by Fehlertabelle_Neustart. True when both commands answered "F00".
bool Neustart_Master(Leitung& l, const Fortschritt_Anzeige& anzeige = {});

} // namespace rir
