/*
 * Drives the link to the controller over a serial port or TCP behind the same calls.
 * Schnittstelle_setzen chooses the kind through TCP_Verbindung, on which opening, closing, sending
 * and receiving branch. A caller takes a Leitung from Leitung_holen, opens it, checks Com_Fehler,
 * sends and reads, and closes it. Driver results land in the shared DLL_Status, which closing
 * overwrites too, so an error code must be saved before the next call. While Leitung_belegt_von
 * names another holder, the link can be neither opened nor closed here.
 */
#include "link/leitung.h"

#include <algorithm>
#include <cstdint>

#include "link/protokoll.h"
#include "platform/einstellungen.h"

namespace rir {

namespace {
// The serial calls count ports from 0: COM1 is index 0.
int port_index(const Verbindung& v) { return v.Comport - 1; }

void zeigen(Melder& m, const std::string& text) { melden(m, text); }

// Polling step of every wait: short enough to take a reply at once, long
// enough not to spin.
constexpr int kPoll_ms = 5;
} // namespace

// The drivers live in Verbindung and are made on first use, so later calls share them.
// einstellungen counts only in the call that creates the serial driver.
Leitung Leitung_holen(Verbindung& v, Melder& m, Uhr& u, const Einstellungsspeicher* einstellungen) {
    if (!v.Sio) v.Sio = std::make_shared<QtSeriell>(einstellungen);
    if (!v.Csc) v.Csc = std::make_shared<QtTcp>();
    return Leitung{v, *v.Sio, *v.Csc, m, u};
}

void Schnittstelle_setzen(Verbindung& v) {
    // ComArt 0 is the serial port, 1 and 2 are TCP with longer time-outs; another value leaves
    // kind and time-out as they were.
    switch (v.ComArt) {
    case 0: v.TCP_Verbindung = 0; v.Timeout_Sek = 2; break;
    case 1: v.TCP_Verbindung = 1; v.Timeout_Sek = 10; break;
    case 2: v.TCP_Verbindung = 1; v.Timeout_Sek = 15; break;
    default: break;
    }
    // Another line may be in use now: what its replies carry is not known yet.
    v.Antwortsummen_bisher = Antwortsummen::Unbekannt;
}

// Another operation's opening would replace (TCP) or reset (serial) the
// holder's link, which would then die without a word.
static bool fremd_belegt(const Leitung& l) { return l.v.Leitung_belegt_von && l.v.Leitung_belegt_von != l.inhaber; }

static void oeffnen(Leitung& l);

// After a successful opening this also switches off the controller's event output when it may be
// on. Com_Fehler alone tells whether the link is open: a failed switching-off does not close it.
void Verbindung_oeffnen(Leitung& l, Ausgabe_aus wer) {
    l.stumm = false;
    oeffnen(l);
    Verbindung& v = l.v;
    // The monitor, holder of the link, sets the output itself.
    const bool inhaber = v.Leitung_belegt_von && v.Leitung_belegt_von == l.inhaber;
    if (v.Com_Fehler != 0 || !v.Ereignisausgabe_evtl_ein || !l.befehle || inhaber || wer == Ausgabe_aus::selbst)
        return;
    // Switching the output off is an exchange of its own that can change both fields. They are put
    // back afterwards, so the caller finds the reply from before the opening.
    const std::string antwort = v.Antwort;
    const std::int16_t kommfehler = v.Kommfehler;
    // No answer at all: the caller's own command would only wait as long again.
    if (!Ereignisausgabe_abschalten(l, v.Timeout_Sek) && v.Kommfehler == 1) l.stumm = true;
    v.Antwort = antwort;
    v.Kommfehler = kommfehler;
}

static void oeffnen(Leitung& l) {
    Verbindung& v = l.v;
    // Cleared first, so that it speaks of this attempt only.
    v.Com_Fehler = 0;
    if (fremd_belegt(l)) {
        zeigen(l.melder, "Die Verbindung zum VEVavezov ist durch den ZeriREV belegt. Bitte zuerst "
                         "'ZeriREV verlassen' wählen.");
        v.Com_Fehler = 1;
        return;
    }
    if (v.TCP_Verbindung == 0) {
        std::string fehler;
        // Baud rate and parameters are set with port -1 before SioReset opens the real port. The
        // first step that fails ends the chain, so at most one message appears.
        v.DLL_Status = l.sio.SioBaud(-1, 9);
        if (v.DLL_Status < 0) {
            fehler = "SIO-Fehler " + std::to_string(v.DLL_Status) + ": Fehler Baudrate";
        } else {
            v.DLL_Status = l.sio.SioParms(-1, 0, 0, 8);
            if (v.DLL_Status < 0) {
                fehler = "SIO-Fehler " + std::to_string(v.DLL_Status) + ": Fehler Parameter";
            } else {
                v.DLL_Status = l.sio.SioReset(port_index(v), 128, 1100);
                if (v.DLL_Status < 0)
                    fehler = "SIO-Fehler " + std::to_string(v.DLL_Status) +
                             " --- F97: COM-Port kann nicht geöffnet werden. Eventuell ist es bereits durch ein "
                             "anderes Programm belegt.";
            }
        }
        if (!fehler.empty()) {
            zeigen(l.melder, fehler);
            v.Com_Fehler = 1;
        }
        return;
    }
    ereignisse_verarbeiten();
    v.TCP_Socket = l.csc.cscClient(v.HostNameIP, v.HostPort);
    if (v.TCP_Socket < 0) {
        zeigen(l.melder, "TCP-Fehler " + std::to_string(v.TCP_Socket) + ": Fehler beim Öffnen");
        v.Com_Fehler = 1;
        // A failed opening releases the TCP layer itself, because a caller such as
        // Geraet_gehoert_zum_Projekt returns on Com_Fehler without closing. TCP_Socket stays
        // negative, so a later closing skips cscClose.
        v.DLL_Status = l.csc.cscRelease();
    }
}

void Verbindung_schliessen(Leitung& l) {
    Verbindung& v = l.v;
    // An operation that was refused the link may still call this, and must not close the holder's.
    if (fremd_belegt(l)) return;
    l.stumm = false;
    if (v.TCP_Verbindung == 0) {
        v.DLL_Status = l.sio.SioDone(port_index(v));
        return;
    }
    if (v.TCP_Socket >= 0) v.DLL_Status = l.csc.cscClose(v.TCP_Socket);
    v.DLL_Status = l.csc.cscRelease();
}

namespace {

enum class Zahl { Ok, Leer, Ueberlauf };

// Decimal digits to a number no greater than grenze; Ueberlauf beyond it.
Zahl zahl_lesen(const std::string& t, std::int64_t grenze, std::int64_t& wert) {
    if (t.empty()) return Zahl::Leer;
    wert = 0;
    for (char c : t) {
        // The limit is tested after each digit, so a long text cannot overflow 64 bits. With a
        // limit of 32767, "32768" fails on its last digit. The text must hold digits only, which
        // ip_pruefen ensures through nur.
        wert = wert * 10 + (c - '0');
        if (wert > grenze) return Zahl::Ueberlauf;
    }
    return Zahl::Ok;
}

bool nur(const std::string& t, const char* erlaubt) {
    // An empty text passes, so ip_pruefen tests for emptiness itself. A null erlaubt admits digits
    // only.
    return std::all_of(t.begin(), t.end(), [&](char c) {
        return (c >= '0' && c <= '9') || (erlaubt && std::string(erlaubt).find(c) != std::string::npos);
    });
}

// Checks the port, then the host. On success it returns the dotted address and writes it to host
// as well; on an error it shows a message, returns errPORT, errIP or errDIV, and leaves host as
// typed.
std::string ip_pruefen(Leitung& l, std::string& host, const std::string& port) {
    Melder& m = l.melder;
    if (port.empty()) { zeigen(m, "Eingabefeld ist leer"); return "errPORT"; }
    if (!nur(port, nullptr)) { zeigen(m, "Nur Zahlen erlaubt"); return "errPORT"; }
    std::int64_t p = 0;
    // 70000 still fits and gets the range message on the next line; 3000000000 exceeds INT32_MAX
    // and ends here.
    if (zahl_lesen(port, INT32_MAX, p) != Zahl::Ok) { zeigen(m, "Undefinierbarer Fehler"); return "errDIV"; }
    if (p > 65535) { zeigen(m, "TCP Port muss im Bereich von 0...65535 sein"); return "errPORT"; }
    if (host.empty()) { zeigen(m, "Eingabefeld ist leer"); return "errIP"; }

    if (nur(host, ".")) {
        const auto punkte = std::count(host.begin(), host.end(), '.');
        if (punkte > 3) { zeigen(m, "Zuviele Punkte"); return "errIP"; }
        if (punkte < 3) { zeigen(m, "Zuwenig Punkte"); return "errIP"; }
        int teile[4];
        std::size_t anfang = 0;
        // All four parts become 16-bit numbers before any is looked at: an
        // empty part or 32768 and more anywhere is no address at all, even
        // behind a part that is merely too large.
        for (int i = 0; i < 4; ++i) {
            // Exactly three dots are certain by now, so find succeeds for the first three parts.
            // "10..0.1" gives an empty second part and with it errDIV.
            const std::size_t ende = i < 3 ? host.find('.', anfang) : host.size();
            std::int64_t w = 0;
            if (zahl_lesen(host.substr(anfang, ende - anfang), 32767, w) != Zahl::Ok) {
                zeigen(m, "Undefinierbarer Fehler");
                return "errDIV";
            }
            teile[i] = static_cast<int>(w);
            anfang = ende + 1;
        }
        for (int teil : teile)
            if (teil > 255) { zeigen(m, "Zahl zu gross"); return "errIP"; }
        std::string text;
        if (l.csc.cscMakeDotted4(teile[0], teile[1], teile[2], teile[3], text) <= 0) {
            zeigen(m, "Undefinierbarer Fehler");
            return "errDIV";
        }
        host = text;
        return text;
    }

    zeigen(m, "IP Adresse enthält Buchstaben - es wird versucht die Adresse über das Internet aufzulösen. Dies "
              "kann einige Sekunden dauern.");
    const std::uint32_t a = l.csc.cscResolve(host);
    if (a == 0) { zeigen(m, "Hostname kann nicht aufgelöst werden"); return "errIP"; }
    std::string text;
    const std::int32_t n = l.csc.cscMakeDotted(a, text);
    if (n <= 0) { zeigen(m, "Fehler beim Umwandeln in Punkte-Darstellung"); return "errIP"; }
    // The text is cut to the length reported and to 20 characters at most.
    text = text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(n), 20));
    host = text;
    return text;
}

} // namespace

std::string IP_Adresse_pruefen(Leitung& l, std::string& host, const std::string& port) {
    std::string ergebnis;
    // An exception becomes errDIV like other unexplained failures, and the release below runs
    // after success and failure alike.
    try {
        ergebnis = ip_pruefen(l, host, port);
    } catch (...) {
        zeigen(l.melder, "Undefinierbarer Fehler");
        ergebnis = "errDIV";
    }
    l.v.DLL_Status = l.csc.cscRelease();
    return ergebnis;
}

std::int32_t Roh_senden(Leitung& l, const std::string& bytes) {
    Verbindung& v = l.v;
    v.DLL_Status = v.TCP_Verbindung == 0 ? l.sio.SioPuts(port_index(v), bytes) : l.csc.cscPutData(v.TCP_Socket, bytes);
    return v.DLL_Status;
}

std::string Empfangenes_holen(Leitung& l, int max_bytes) {
    Verbindung& v = l.v;
    std::string puffer;
    // Returns before DLL_Status is touched, so a request for nothing keeps the last status.
    if (max_bytes <= 0) return puffer;
    const std::int32_t n = v.TCP_Verbindung == 0 ? l.sio.SioGets(port_index(v), puffer, max_bytes)
                                                 : l.csc.cscGetData(v.TCP_Socket, puffer, max_bytes);
    // A negative result is a line error, 0 only means that nothing has arrived. Both return an
    // empty text, and the caller tells them apart by DLL_Status.
    v.DLL_Status = n;
    if (n <= 0) puffer.clear();
    return puffer;
}

// Returns one byte as 0 to 255, or -1 on a time-out or a line error. A time-out of 0 still reads,
// since the line is looked at before the deadline.
int Zeichen_lesen(Leitung& l, int timeout_ms) {
    const std::int64_t frist = l.uhr.monoton_ms() + timeout_ms;
    for (;;) {
        ereignisse_verarbeiten();
        const std::string c = Empfangenes_holen(l, 1);
        // Without the cast, 0xFF would become -1 where char is signed and pass for a time-out.
        if (!c.empty()) return static_cast<unsigned char>(c[0]);
        // A link that reports itself closed or gone brings nothing more.
        if (l.v.DLL_Status < 0) return -1;
        const std::int64_t rest = frist - l.uhr.monoton_ms();
        if (rest <= 0) break;
        // With 3 ms left it waits 3, not 5, so the last step does not overshoot the deadline by
        // design.
        l.uhr.warten(static_cast<int>(std::min<std::int64_t>(rest, kPoll_ms)), true);
    }
    // One last look: a character that came with the deadline still counts.
    const std::string c = Empfangenes_holen(l, 1);
    return c.empty() ? -1 : static_cast<unsigned char>(c[0]);
}

void Empfang_leeren(Leitung& l) {
    Verbindung& v = l.v;
    if (v.TCP_Verbindung == 0) {
        v.DLL_Status = l.sio.SioRxClear(port_index(v));
        return;
    }
    // On TCP, waiting bytes are read away until a read brings none. The limit of 1000 rounds, at
    // most 4096000 bytes, ends the loop even when the server keeps sending.
    for (int i = 0; i < 1000; ++i)
        if (Empfangenes_holen(l, 4096).empty()) break;
}

std::string Sio_Fehlertext(int comport, std::int32_t code) {
    const std::string com = "COM" + std::to_string(comport);
    std::string text;
    switch (code) {
    case SIO_GERAET_WEG:
        text = "Das serielle Gerät von " + com + " ist nicht mehr vorhanden (Adapter abgezogen oder ausgeschaltet)";
        break;
    case SIO_NICHT_OFFEN: text = "Die serielle Schnittstelle " + com + " ist nicht mehr geöffnet"; break;
    // A write the line did not take within its time: nothing reads at the
    // other end, or the flow is held back there.
    case SIO_SCHREIBFEHLER: text = "Die serielle Schnittstelle " + com + " nimmt keine Daten mehr an"; break;
    default: text = "Die serielle Schnittstelle " + com + " antwortet nicht mehr"; break;
    }
    return text + " (Fehler " + std::to_string(code) + ")";
}

std::string Leitungsfehler_Text(const Verbindung& v, std::int32_t code) {
    // Serial and TCP codes are separate sets, so TCP_Verbindung must still be that of the link on
    // which the code arose.
    if (v.TCP_Verbindung == 0) return Sio_Fehlertext(v.Comport, code);
    std::string text;
    {
        const std::string server = v.HostNameIP + ":" + std::to_string(v.HostPort);
        switch (code) {
        case CSC_GESCHLOSSEN: text = "Der Server " + server + " hat die Verbindung geschlossen"; break;
        case CSC_HANDLE: text = "Die Verbindung zum Server " + server + " besteht nicht mehr"; break;
        default: text = "Der Server " + server + " antwortet nicht mehr"; break;
        }
    }
    return text + " (Fehler " + std::to_string(code) + ")";
}

} // namespace rir
