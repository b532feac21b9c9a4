/*
 * Supplies the about box with its texts and does the talking to the controller. The first function
 * picks its source by connection kind and asks only the communication library; the second opens
 * the link and sends "V", "D" and "R" in that order, since "R" reads the range that "D" selected.
 * Every exit after the opening closes the link, and a value not obtained stays "---".
 */
#include "shell/infofenster_abfrage.h"

#include "model/hex.h"
#include "text/cp1252.h"
#include "link/fehlertabellen.h"
#include "link/protokoll.h"

namespace rir {

namespace {
// Takes the lowest four bits first and puts each digit in front: 1091 gives 3, 4, 4 and so "443".
// The unsigned copy lets the shift bring in zeros, so a negative number ends too, and the do loop
// turns 0 into "0".
std::string hex_text(std::int32_t n) {
    static const char ziffern[] = "0123456789ABCDEF";
    auto u = static_cast<std::uint32_t>(n);
    std::string t;
    do {
        t.insert(t.begin(), ziffern[u & 0xF]);
        u >>= 4;
    } while (u != 0);
    return t;
}
} // namespace

Infofenster_Inhalt Infofenster_fuellen(const Projekt& p, Leitung& l) {
    Infofenster_Inhalt i;
    i.Text7 = p.Dateityp;
    i.Text5 = "RIRazer-Version 9.102";
    Verbindung& v = l.v;
    if (v.TCP_Verbindung == 1) {
        i.Text4 = v.HostName + " : " + std::to_string(v.HostPort);
        i.Label11 = "CSC: XXX-X";
        const std::int32_t version = v.DLL_Status = l.csc.cscGetInteger(-1, 28);
        // A negative result leaves the placeholder in Label11 and skips the question for the
        // build.
        if (version >= 0) {
            const std::int32_t build = v.DLL_Status = l.csc.cscGetInteger(-1, 29);
            i.Label11 = "CSC: " + hex_text(version) + "-" + hex_text(build);
        }
        v.DLL_Status = l.csc.cscRelease();
    } else if (v.TCP_Verbindung == 0) {
        i.Text4 = "COM" + std::to_string(v.Comport);
        i.Label11 = "WSC: XXX-X";
        const std::int32_t version = v.DLL_Status = l.sio.SioInfo('V');
        if (version >= 0) {
            const std::int32_t build = v.DLL_Status = l.sio.SioInfo('B');
            i.Label11 = "WSC: " + hex_text(version) + "-" + hex_text(build);
        }
    }
    return i;
}

Steuerung_Info Steuerung_abfragen(Projekt& p, Leitung& l) {
    Steuerung_Info info;
    Verbindung& v = l.v;
    Verbindung_oeffnen(l);
    if (v.Com_Fehler != 0) {
        melden(l.melder, "SIO: Fehler " + std::to_string(v.Com_Fehler) + " bei Open Port");
        Verbindung_schliessen(l);
        return info;
    }

    Befehl_senden(l, "V", v.Timeout_Sek, kAntwort_Version);
    if (v.Kommfehler == 1) {
        // Closed before the message, so the link is not held while the failure is reported.
        Verbindung_schliessen(l);
        Antwortcode_oder_zeigen(l.melder, v, kAbfrage_nicht_moeglich);
        return info;
    }
    // Takes at most ten characters; a shorter answer is taken whole. The project keeps the version
    // even if reading the name fails afterwards.
    p.Master_Version = v.Antwort.substr(0, 10);
    info.version = p.Master_Version;

    // The range includes both ends: 0x00081F - 0x000808 + 1 = 24 bytes, which come back as the 48
    // hex digits counted in kAntwort_Lesen_Dateiname.
    Lesebefehl_D(v, kSpeicher_Dateiname_Start, kSpeicher_Dateiname_Ende);
    Sende_Befehl(l, v.Sendebefehl, kTimeout_Lang, 1, kAntwort_Code);
    if (v.Kommfehler == 1 || !Antwort_ist(v, "F00")) {
        Verbindung_schliessen(l);
        return info;
    }

    Befehl_senden(l, "R", v.Timeout_Sek, kAntwort_Lesen_Dateiname);
    if (v.Kommfehler != 1) info.dateiname = Dateiname_aus_Antwort(v.Antwort);
    Verbindung_schliessen(l);
    // Tested after closing, so this relies on Verbindung_schliessen leaving Kommfehler as it was.
    if (v.Kommfehler == 1) Antwortcode_oder_zeigen(l.melder, v, "");
    return info;
}

// The text "----" is itself the mark for hidden: "COM3" moves to gemerkt and returns from there on
// the next call.
void Schnittstelle_umschalten(std::string& feld, std::string& gemerkt) {
    if (feld != "----") {
        gemerkt = feld;
        feld = "----";
    } else {
        feld = gemerkt;
    }
}

} // namespace rir
