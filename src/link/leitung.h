#pragma once
// Opening and closing the controller link, the link kind, the address check,
// and the direct byte access that the streaming callers need (erase progress,
// refresh character, bus monitor, receive-queue clearing).
#include <string>

#include "kontext/verbindung.h"
#include "model/melder.h"
#include "platform/seriell.h"
#include "platform/tcp.h"
#include "platform/uhr.h"

namespace rir {

class Einstellungsspeicher;

// Everything one controller operation needs, bundled.
struct Leitung {
    Verbindung& v;
    SeriellePorts& sio;
    TcpBibliothek& csc;
    Melder& melder;
    Uhr& uhr;
    // Who operates: the holder named by Verbindung::Leitung_belegt_von may
    // open and close a held link, nobody else.
    const void* inhaber = nullptr;
    // False for a link that speaks no controller commands (the boot loader's
    // dialogue of the firmware update): its opening sends nothing.
    bool befehle = true;
    // The opening's "i" went unanswered: the controller is silent or the line
    // dead. Until the link is closed no command goes out on it (each fails at
    // once with "F98"), so a dead line costs an operation one wait, not two.
    bool stumm = false;
};

// The program's link: uses v.Sio and v.Csc, creating the real libraries
// (QtSeriell with the "comdevice<N>" settings, QtTcp) when they are not set.
Leitung Leitung_holen(Verbindung& v, Melder& m, Uhr& u, const Einstellungsspeicher* einstellungen);

// TCP_Verbindung and Timeout_Sek from ComArt (0 serial/2 s, 1 Ethernet/10 s,
// 2 WLAN/15 s); any other ComArt changes nothing.
void Schnittstelle_setzen(Verbindung& v);

// Who switches off an event output that may still be on.
enum class Ausgabe_aus {
    beim_Oeffnen,   // the opening, before the caller's first command
    selbst,         // the caller: its first command is Ereignisausgabe_abschalten (transfer, clock upload)
};

// Opens the link of kind TCP_Verbindung; Com_Fehler 1 after a failure, which
// has then been shown. While another holder keeps the link (the bus monitor)
// the opening is refused with a message and Com_Fehler 1. When the event
// output may still be on (Ereignisausgabe_evtl_ein, so always on the first
// opening of a run of the program), it is switched off before the caller's
// first command (Ereignisausgabe_abschalten, link/protokoll.h), unless the
// caller does that itself; Antwort and Kommfehler are left as they were, and a
// failure of it is left to the caller's own first command to show. When that
// "i" gets no answer at all, the link counts as dead until it is closed
// (Leitung::stumm): the caller's first command then fails at once.
void Verbindung_oeffnen(Leitung& l, Ausgabe_aus wer = Ausgabe_aus::beim_Oeffnen);

// Closes the link; harmless when it is not open, and a no-op while another
// holder keeps it. The next opening tries the line anew.
void Verbindung_schliessen(Leitung& l);

// Checks a typed server address and port. Result: the dotted address (host is
// then replaced by it), "errIP", "errPORT" or "errDIV"; every failure has
// been shown.
std::string IP_Adresse_pruefen(Leitung& l, std::string& host, const std::string& port);

// Direct access on the open link, by link kind.
// Writes bytes as they are, without discarding what waits (the refresh
// character "%", the monitor's restart character "*"); the library result,
// also kept in DLL_Status. A command goes out by Befehl_schreiben (link/protokoll.h).
std::int32_t Roh_senden(Leitung& l, const std::string& bytes);
// Next received byte 0..255, waiting up to timeout_ms on the monotonic clock
// while the window system runs; -1 after the time-out, and at once when the
// link reports itself closed or gone (DLL_Status then holds its error).
int Zeichen_lesen(Leitung& l, int timeout_ms);
// Bytes waiting right now (without waiting), at most max_bytes; "" when none.
// DLL_Status takes the library's result: negative when the link is closed or gone.
std::string Empfangenes_holen(Leitung& l, int max_bytes = 4096);
// Discards every byte waiting on the link.
void Empfang_leeren(Leitung& l);

// What a link library's negative result on the open link means, in words for
// the user, followed by the code in parentheses: "Das serielle Gerät von COM1
// ist nicht mehr vorhanden ... (Fehler -3)".
std::string Leitungsfehler_Text(const Verbindung& v, std::int32_t code);
// The same for a serial-port library result on COM comport (1..8), for the
// callers that drive a port without the link (the firmware download).
std::string Sio_Fehlertext(int comport, std::int32_t code);

} // namespace rir
