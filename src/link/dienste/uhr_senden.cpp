/*
 * Uploads the clock time, the date and the switch-date table to the controller over the serial
 * link, then offers a restart. The dates are checked and the table text is built before the link
 * opens, so a refused date costs no traffic. After that each command goes out only if the previous
 * reply was F00, and the reply left in the shared connection state decides between the error
 * message and the restart question.
 */
#include "link/dienste/uhr_senden.h"

#include <cmath>

#include "link/fehlertabellen.h"
#include "link/protokoll.h"
#include "model/datumscode.h"
#include "model/hex.h"
#include "model/wertpruefung.h"

namespace rir {

namespace {

bool datum_fuer_code(const std::string& text) { return Umstelldatum_gueltig(text); }

// Up to one second: until the time of day, taken to the nearest whole second,
// reaches the next whole second. Computed as a length, so midnight does not
// stop it from ending.
void pause_bis_naechste_sekunde(Uhr& uhr) {
    // At 10.3 s the rounded second is 10, the deadline 10.5 s and the wait 200 ms; at 10.7 s it is
    // 11, 11.5 s and 800 ms. Exactly 10.5 s rounds to the even 10, which leaves nothing to wait
    // for.
    const QTime t = uhr.jetzt().time();
    const double ms = t.msecsSinceStartOfDay();
    const double jetzt = std::nearbyint(ms / 1000.0);   // halves to the even neighbour
    const double frist_ms = (jetzt + 1) * 1000.0 - 500.0;
    const int rest = static_cast<int>(std::ceil(frist_ms - ms));
    if (rest > 0) uhr.warten(std::min(rest, 1000), false);
}

bool f00(const Verbindung& v) { return v.Kommfehler != 1 && Antwort_ist(v, "F00"); }

} // namespace

int ungueltiges_datumsfeld(const Uhr_Auftrag& a) {
    // Field 0 is held to a stricter test than the switch dates: an empty controller date is
    // refused.
    if (!feld_datum(a.felder.Datum_Text)) return 0;
    for (int i = 1; i <= 20; ++i)
        if (!datum_fuer_code(a.Sowi_Zeit[i])) return i;
    return -1;
}

Meldung datumsfeld_meldung(int feld, const std::string& text) {
    std::string t;
    if (feld == 0)
        t = "Das Datum \"" + text + "\" für die Uhr des VEVavezovs ist ungültig. Bitte ein Datum im Format TT.MM.JJJJ eingeben.";
    else
        t = "Das Datum \"" + text + "\" für die Zeitumstellung (Feld " + std::to_string(feld) +
            ") ist ungültig. Bitte ein Datum im Format TT.MM.JJJJ eingeben oder das Feld leeren.";
    t += "\r\n\r\nEs wurde nichts zum VEVavezov gesendet.";
    return {t, Knoepfe::OK, Symbol::Kritisch, "Fehler"};
}

std::string sommerzeit_tabelle(const Uhr_Auftrag& a, Melder& m) {
    // Any mode other than 1 or 2 is sent as 0.
    const std::int32_t modus = a.Richt_Mode == 1 ? 1 : a.Richt_Mode == 2 ? 2 : 0;
    std::string r = Hex2(modus, m);
    for (int i = 1; i <= 20; ++i) {
        if (!datum_fuer_code(a.Sowi_Zeit[i])) return {};
        const auto code = Datumscode(a.Sowi_Zeit[i]);
        if (!code) return {};
        r += Hex4(*code, m);
    }
    return r;
}

Uhr_Ergebnis Uhr_senden(Leitung& l, const Uhr_Auftrag& auftrag, const Uhr_Sendeanzeige& anzeige) {
    Verbindung& v = l.v;
    // A private copy, because the clock fields are refreshed twice while the caller's order stays
    // untouched.
    Uhr_Auftrag a = auftrag;
    pc_uhr_einsetzen(a.felder, l.uhr.jetzt());
    auto sanduhr = [&](bool an) {
        if (anzeige.sanduhr) anzeige.sanduhr(an);
    };

    // A date that cannot become a day code would shift every later one in the
    // table: refuse before anything goes out.
    if (const int feld = ungueltiges_datumsfeld(a); feld >= 0) {
        l.melder.piep();
        l.melder.zeigen(datumsfeld_meldung(feld, feld == 0 ? a.felder.Datum_Text : a.Sowi_Zeit[feld]));
        return Uhr_Ergebnis::Abgelehnt;
    }
    const std::string tabelle = sommerzeit_tabelle(a, l.melder);

    sanduhr(true);
    bool ok = false;
    Verbindung_oeffnen(l, Ausgabe_aus::selbst);
    if (v.Com_Fehler == 1) {
        // No command ran, so this text stands in as the reply that selects the error message
        // below.
        v.Antwort = "portopen";
    } else {
        Roh_senden(l, std::string(1, kRefresh_Zeichen));
        pause_bis_naechste_sekunde(l.uhr);
        Ereignisausgabe_abschalten(l, v.Timeout_Sek);
        // What follows the computer's clock is taken when it goes out.
        pc_uhr_einsetzen(a.felder, l.uhr.jetzt());
        if (f00(v)) Befehl_senden(l, uhr_befehl(a.felder), kTimeout_Lang);
        if (f00(v)) {
            // Two digits make one byte: 82 digits are 41 bytes, so the inclusive end address is
            // the start plus 40.
            const std::int32_t ende = kSpeicher_Sommerzeit + static_cast<std::int32_t>(tabelle.size() / 2) - 1;
            Befehl_senden(l, adressbereich(kSpeicher_Sommerzeit, ende), kTimeout_Lang);
        }
        if (f00(v)) Befehl_senden(l, "W" + tabelle, kTimeout_Lang);
        ok = f00(v);
    }

    sanduhr(false);
    Verbindung_schliessen(l);
    if (!ok) {
        l.melder.piep();
        Fehlertabelle_Speicher_zeigen(l.melder, v.Antwort);
        return Uhr_Ergebnis::Fehler;
    }
    const Knopf k = l.melder.zeigen({"Im VEVavezov einen Neustart durchführen (nur so werden Änderungen wirksam)?",
                                     Knoepfe::JaNeinAbbrechen, Symbol::Frage, "Neustart VEVavezov?", 0});
    // No and Cancel skip the restart, yet the result is still Gesendet because the data has
    // already been accepted.
    if (k == Knopf::Ja) Neustart_Master(l, anzeige.neustart);
    return Uhr_Ergebnis::Gesendet;
}

} // namespace rir
