/*
 * Finds out which COM ports are free and restarts the controller. The probe runs once per
 * Verbindung and leaves its result in Com_frei; the restart opens the link, sends its two commands
 * and closes the link again on either outcome.
 */
#include "link/neustart.h"

#include "link/fehlertabellen.h"
#include "link/protokoll.h"

namespace rir {

bool Com_Port_frei(SeriellePorts& sio, int k) {
    // The library counts ports from 0, so COM1 is port 0. A negative result leaves nothing to
    // release.
    if (sio.SioReset(k - 1, 128, 1100) < 0) return false;
    sio.SioDone(k - 1);
    return true;
}

void ComPorts_pruefen(Verbindung& v, const std::function<bool(int)>& port_frei, const Fortschritt_Anzeige& anzeige) {
    if (v.Erstes_Senden_erledigt != 0) return;
    std::string text = "Freie COM-Ports 1 - 8 werden gesucht...bitte um einen Moment Geduld: ";
    if (anzeige.status) anzeige.status(text);
    ereignisse_verarbeiten();
    for (int k = 1; k <= 8; ++k) {
        bool frei = false;
        try {
            // An empty port_frei or one that throws counts as busy, so the scan still reaches
            // COM8.
            frei = port_frei && port_frei(k);
        } catch (...) {
            frei = false;
        }
        v.Com_frei[static_cast<std::size_t>(k)] = frei;
        text += std::to_string(k) + ", ";
        if (anzeige.status) anzeige.status(text);
        ereignisse_verarbeiten();
    }
    if (anzeige.fertig) anzeige.fertig();
    v.Erstes_Senden_erledigt = 1;
}

bool Neustart_Master(Leitung& l, const Fortschritt_Anzeige& anzeige) {
    Verbindung& v = l.v;
    auto ende_anzeigen = [&] {
        if (anzeige.fertig) anzeige.fertig();
    };
    Verbindung_oeffnen(l);
    if (v.Com_Fehler == 1) {
        // Replaces an earlier command's reply, which the failure table would otherwise evaluate.
        v.Antwort = "portopen";
    } else {
        if (anzeige.status) anzeige.status("Neustart VEVavezov...bitte 10 bis 15 Sekunden warten");
        v.Sendebefehl = std::string(1, kBefehl_Neustart);
        // With pruefsumme 0 the character goes out bare, without checksum or CR; the reply is
        // still awaited as a status code.
        Sende_Befehl(l, v.Sendebefehl, kTimeout_Lang, 0, kAntwort_Code);
        if (v.Kommfehler != 1 && Antwort_ist(v, "F00")) {
            // With the event output on, the controller lists its bus
            // members after the restart, in front of this reply.
            if (Ereignisausgabe_abschalten(l, kTimeout_Lang)) {
                ende_anzeigen();
                Verbindung_schliessen(l);
                return true;
            }
        }
    }
    ende_anzeigen();
    Verbindung_schliessen(l);
    l.melder.piep();
    Fehlertabelle_Neustart_zeigen(v, l.melder, anzeige.monitor_anhaengen);
    return false;
}

} // namespace rir
