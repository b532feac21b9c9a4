/*
 * Turns the controller's reply codes into message boxes. One lookup serves memory commands,
 * another restarts; both compare the whole reply, CR included, and return nullopt when no box is
 * due, which the showing functions take as nothing to do. Antwortcode_statt_Daten picks out data
 * queries that were answered by a code and passes them to the memory lookup.
 */
#include "link/fehlertabellen.h"

#include "link/protokoll.h"

namespace rir {

namespace {
Meldung fehler(std::string text) { return Meldung{std::move(text), Knoepfe::OK, Symbol::Kritisch, "Fehler", 0}; }

const char* kAbbruch_F97 =
    "F97: Sie haben die Übertragung zum VEVavezov abgebrochen. Die Daten im VEVavezov sind "
    "jetzt ungültig und es kann zu undefinierten Schaltzuständen kommen."
    "\r\n\r\n"
    "Drücken Sie anschliessend die Schaltfläche 'Neustart VEVavezov' oder "
    "unterbrechen Sie für einige Sekunden die Stromzufuhr von REZadi. Senden Sie "
    "raschmöglichst eine korrekte Datei zum VEVavezov, damit die gewünschte "
    "Funktion gewährleistet ist."
    "\r\n\r\n";
} // namespace

// Both lookups use this one text, so a damaged reply reads the same after a memory command and
// after a restart.
const char* const kVerfaelscht_Text =
    "F95: Die Antwort des VEVavezov kam verfälscht an (ihre Prüfsumme stimmt nicht). Ob der Befehl ausgeführt "
    "wurde, ist nicht bekannt: Er gilt als nicht ausgeführt.";

std::optional<Meldung> Fehlertabelle_Speicher(const std::string& antwort) {
    struct Zeile { const char* code; const char* text; };
    static const Zeile tabelle[] = {
        {"F01", "F01: Unbekannter Befehl oder letztes Zeichen nicht <CR>"},
        {"F02", "F02: Buffer Overrun im RAM"},
        {"F03", "F03: Overrun-, Noise- oder Frame-Fehler auf RS 232"},
        {"F04", "F04: Schreibfehler ins EEPROM. Verwenden Sie VEVavezov-K2b mit eingebauter Uhr."},
        {"F05", "F05: Ungültiges Zeichen (nicht im hexadezimalen Bereich)."},
        {"F06", "F06: Wertebereich der Buffer-/Pageadresse falsch oder Endadresse kleiner als Startadresse."},
        {"F07", "F07: Prüfsumme im VEVavezov falsch."},
        {"F60", "F60: Endadresse ist kleiner als Startadresse."},
        {"F61", "F61: Pagegrösse überschritten."},
        {"F62", "F62: Pagegrösse überschritten."},
        {"F63", "F63: Startadresse und Endadresse nicht in der gleichen Page."},
        {"F64", "F64: Buffer ist grösser als 527."},
        {"F65", "F65: Buffer ist grösser als 527."},
        {"F98", "F98: Keine Antwort vom VEVavezov"},
        {kAntwort_verfaelscht, kVerfaelscht_Text},
    };
    if (antwort == "portopen") return std::nullopt;
    if (antwort == "F97\r") return Meldung{kAbbruch_F97, Knoepfe::OK, Symbol::Kritisch, "Abbruch der Übermittlung", 0};
    if (antwort == "F99\r")
        return Meldung{"F99: Neustart im VEVavezov wurde durchgeführt", Knoepfe::OK, Symbol::Information, "Fehler", 0};
    // The codes in the table carry no CR, so it is added for the comparison: "F07\r" finds its
    // row, "F07" alone does not.
    for (const auto& z : tabelle)
        if (antwort == std::string(z.code) + '\r') return fehler(z.text);
    // Whatever has no row ends here, "F00\r" included, so a reply that reports success must not be
    // passed in.
    return fehler("Fxx: Undefinierbarer Fehler " + antwort);
}

void Fehlertabelle_Speicher_zeigen(Melder& m, const std::string& antwort) {
    if (auto box = Fehlertabelle_Speicher(antwort)) m.zeigen(*box);
}

std::optional<Meldung> Antwortcode_statt_Daten(const Verbindung& v) {
    // A box needs a failed command and a reply that is a code other than "F98". For "F98"
    // Antwortcode_oder_zeigen therefore falls back to the caller's own message.
    if (v.Kommfehler != 1 || !Antwort_ist_Code(v.Antwort) || v.Antwort == "F98\r") return std::nullopt;
    return Fehlertabelle_Speicher(v.Antwort);
}

void Antwortcode_oder_zeigen(Melder& m, const Verbindung& v, const std::string& ohne_antwort) {
    if (auto box = Antwortcode_statt_Daten(v)) m.zeigen(*box);
    else if (!ohne_antwort.empty()) melden(m, ohne_antwort);
}

std::optional<Meldung> Fehlertabelle_Neustart(const std::string& antwort) {
    if (antwort == "portopen") return std::nullopt;
    if (antwort == "F98\r") return fehler("F98: Keine Antwort vom VEVavezov");
    if (antwort == std::string(kAntwort_verfaelscht) + '\r') return fehler(kVerfaelscht_Text);
    if (antwort == "F99\r")
        return Meldung{"F99: Neustart im VEVavezov war erfolgreich", Knoepfe::OK, Symbol::Information, "Info", 0};
    // Unlike the memory lookup, this one does not show the reply: "F01\r" ends here too, without
    // its code or meaning.
    return fehler("Fxx: Undefinierbarer Fehler");
}

void Fehlertabelle_Neustart_zeigen(Verbindung& v, Melder& m,
                                   const std::function<void(const std::string&)>& monitor_anhaengen) {
    // Set before the reply is looked at, so Kommfehler is 1 even after "F99", and the outcome has
    // to be told by Antwort.
    v.Kommfehler = 1;
    // Calling an empty std::function would throw, hence the second test.
    if (v.Antwort == "F99\r" && monitor_anhaengen) monitor_anhaengen("ok");
    if (auto box = Fehlertabelle_Neustart(v.Antwort)) m.zeigen(*box);
}

} // namespace rir
