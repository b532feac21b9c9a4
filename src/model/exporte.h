#pragma once
// Files other than the project file: the name export (".iel") and the app
// descriptor ("vudarezuroriredu.xml").
#include <string>
#include <vector>

#include "model/melder.h"
#include "model/projekt.h"

namespace rir {

// Writes the name export into p.Projekt_Pfad + ".iel" (the caller sets
// Projekt_Pfad to the path chosen in its save dialog, without extension).
// A file that cannot be written is reported in a box; nothing else changes
// and the caller is not told. Texts written with "?" for characters
// Windows-1252 has not are named in a box, and so is the file written,
// together with what it lacks.
void Export_iel(const Projekt& p, Melder& m);
// The name export's own title: its dialog and boxes are no project save.
inline constexpr const char* kNamensexport_Titel = "Namen exportieren";

class Ersetzte_Texte;

// The lines of the name export, UTF-8, without line ends. `ersetzt` (may be
// null) notes the texts Windows-1252 cannot hold; `ausgelassen` (may be null)
// gets one sentence for each touch-panel key device whose keys the file
// lacks (no bus address, inputs past 1023).
std::vector<std::string> Export_iel_zeilen(const Projekt& p, Ersetzte_Texte* ersetzt = nullptr,
                                           std::vector<std::string>* ausgelassen = nullptr);

// The app descriptor always has this name; the user chooses only its folder.
inline constexpr const char* kApp_Beschreibung_Datei = "vudarezuroriredu.xml";
// The descriptor's path in `ordner`; empty for an empty folder name.
std::string App_Beschreibung_Pfad(const std::string& ordner);

// Writes `app_xml` (the bytes of the UTF-8 document with its byte-order mark,
// as the app export builds it) unchanged, followed by CR LF, into
// App_Beschreibung_Pfad(ordner). A file that cannot be written (an empty
// folder name among them) is reported in a box, and false is returned.
bool App_Beschreibung_schreiben(const std::string& app_xml, const std::string& ordner, Melder& m);

} // namespace rir
