#pragma once
// Messages for the reply codes of memory commands and of a restart.
#include <functional>
#include <optional>
#include <string>

#include "kontext/verbindung.h"
#include "model/melder.h"

namespace rir {

// The box for a reply after a memory command; none for "portopen".
std::optional<Meldung> Fehlertabelle_Speicher(const std::string& antwort);
// Shows it (when there is one).
void Fehlertabelle_Speicher_zeigen(Melder& m, const std::string& antwort);

// The box for a restart that did not end with "F00" twice; none for "portopen".
std::optional<Meldung> Fehlertabelle_Neustart(const std::string& antwort);
// Sets Kommfehler 1, appends "ok" to the monitor text on "F99" (through
// monitor_anhaengen, may be empty) and shows the box.
void Fehlertabelle_Neustart_zeigen(Verbindung& v, Melder& m,
                                   const std::function<void(const std::string&)>& monitor_anhaengen);

} // namespace rir
