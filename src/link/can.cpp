/*
 * Sends one CAN telegram through the controller and reports a failure to the user. Each call opens
 * the link, sends, and closes the link again on every path. The outcome stays in the link state,
 * where Kommfehler and Antwort tell the caller how it went.
 */
#include "link/can.h"

#include <QGuiApplication>

#include "link/fehlertabellen.h"
#include "link/protokoll.h"

namespace rir {

namespace {
// The caller's hourglass ends with a failed telegram: its series stops here
// and the message must not sit under a busy pointer.
void mauszeiger_normal() {
    // Override cursors form a stack, so one restore would not be enough if several were set.
    if (!qGuiApp) return;
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}
} // namespace

std::string Befehl_CAN_Telegramm(const std::string& kennung, const std::string& laenge, const std::string& daten) {
    return "X" + kennung + laenge + daten;
}

std::string Fehlertabelle_CAN(const std::string& antwort) {
    struct Zeile { const char* code; const char* text; };
    static const Zeile tabelle[] = {
        {"F05", ": Argumente haben falsches Format"},
        {"F07", ": Prüfsumme der gesendeten Meldung ist falsch"},
        {"F66", ": Nicht genügend Argumente erhalten"},
        {"F68", ": Anzahl Argumente der gesendeten Meldung ist falsch"},
        {"F80", ": Die CAN-Adresse ist nicht im gültigen Bereich"},
        {"F81", ": Die CAN-Telegrammlänge ist ungültig"},
        {"F98", ": Keine Antwort vom VEVavezov"},
    };
    if (antwort == std::string(kAntwort_verfaelscht) + '\r') return kVerfaelscht_Text;
    // The code must match together with its closing carriage return: "F80" without it gets the
    // text for an undefined error. An empty reply leaves the code part empty.
    const std::string code = antwort.substr(0, 3);
    for (const auto& z : tabelle)
        if (antwort == std::string(z.code) + '\r') return code + z.text;
    return code + ": Undefinierbarer Fehler";
}

void CAN_Telegramm_senden(Leitung& l, const std::string& kennung, const std::string& laenge,
                          const std::string& daten) {
    Verbindung& v = l.v;
    Verbindung_oeffnen(l);
    if (v.Com_Fehler == 0) {
        v.Sendebefehl = Befehl_CAN_Telegramm(kennung, laenge, daten);
        Sende_Befehl(l, v.Sendebefehl, v.Timeout_Sek, 1, kAntwort_Code);
        // The only way out that leaves Kommfehler untouched; everything below counts as failure.
        if (v.Kommfehler != 1 && Antwort_ist(v, "F00")) {
            Verbindung_schliessen(l);
            return;
        }
        if (v.Kommfehler == 1 && !Antwort_verfaelscht(v))
            melden(l.melder, "Zeitüberschreitung, versuchen Sie es bitte noch einmal.");
    } else {
        // A marker in place of a reply, so that the end of the function skips the error box when
        // the link could not be opened.
        v.Antwort = "portopen";
    }
    Verbindung_schliessen(l);
    mauszeiger_normal();
    l.melder.piep();
    v.Kommfehler = 1;
    if (v.Antwort == "portopen") return;
    l.melder.zeigen(Meldung{Fehlertabelle_CAN(v.Antwort), Knoepfe::OK, Symbol::Kritisch, "Fehler", 0});
}

} // namespace rir
