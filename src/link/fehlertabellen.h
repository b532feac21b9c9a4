#pragma once
// Messages for the reply codes of memory commands and of a restart.
#include <functional>
#include <optional>
#include <string>

#include "kontext/verbindung.h"
#include "model/melder.h"

namespace rir {

// The words for a reply the link showed damaged (kAntwort_verfaelscht,
// link/protokoll.h), in every table below and wherever a caller tells it.
extern const char* const kVerfaelscht_Text;

// The box for a reply after a memory command; none for "portopen".
std::optional<Meldung> Fehlertabelle_Speicher(const std::string& antwort);
// Shows it (when there is one).
void Fehlertabelle_Speicher_zeigen(Melder& m, const std::string& antwort);

// The plain message of a query that got no reply.
inline constexpr const char* kAbfrage_nicht_moeglich = "Abfrage nicht möglich. Versuchen Sie es bitte noch einmal.";
inline constexpr const char* kKommunikation_nicht_moeglich = "Kommunikation nicht möglich. Versuchen Sie es bitte noch einmal.";

// After a command that awaited data ("V", "R" ...) failed (Kommfehler 1): the
// box for the status code the controller sent in place of the data, with the
// code's own text; none when no reply came at all ("F98").
std::optional<Meldung> Antwortcode_statt_Daten(const Verbindung& v);
// Shows that box, or else `ohne_antwort` as a plain message (nothing when it
// is empty).
void Antwortcode_oder_zeigen(Melder& m, const Verbindung& v, const std::string& ohne_antwort);

// The box for a restart that did not end with "F00" twice; none for "portopen".
std::optional<Meldung> Fehlertabelle_Neustart(const std::string& antwort);
// Sets Kommfehler 1, appends "ok" to the monitor text on "F99" (through
// monitor_anhaengen, may be empty) and shows the box.
void Fehlertabelle_Neustart_zeigen(Verbindung& v, Melder& m,
                                   const std::function<void(const std::string&)>& monitor_anhaengen);

} // namespace rir
