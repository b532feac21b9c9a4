#pragma once
// The project documentation: a tab-separated text file that installers open in
// a spreadsheet or word processor and print.
#include <functional>
#include <optional>
#include <string>

#include "model/melder.h"
#include "model/projekt.h"

namespace rir {

class Ersetzte_Texte;

// The whole document as UTF-8, lines ending in CR LF, including the final
// CR LF that follows the last line. `ersetzt` (may be null) notes the
// project's texts that Windows-1252 cannot hold.
std::string Dokumentation_Text(const Projekt& p, Ersetzte_Texte* ersetzt = nullptr);

// What the save dialog is asked to show.
struct Dokumentation_Dialog {
    std::string ordner;          // initial folder: the project's, else the default folder
    std::string vorschlag;       // proposed name without extension: the project path, or the name refused last
};

enum class Dokumentation_Ergebnis {
    Abgebrochen,   // dialog cancelled: nothing written, the file window closes
    Fehler,        // file not written: reported, the file window stays open
    Geschrieben    // written and confirmed, the file window closes
};

// Runs the export: builds the text, asks for the name through `dialog`
// (nullopt = cancelled), writes the file as Windows-1252 and reports the
// outcome through `melder`. `Textdatei_Name` receives the name used.
// Only a ".txt" file is written (the ending is added to any other name); a
// project file, a backup or an existing file the user does not want replaced
// is refused and the dialog shown again. A failed write leaves the project's
// path alone; the project's own file is never touched by this export.
// The documentation's own title: its dialog and boxes are no project save.
inline constexpr const char* kDokumentation_Titel = "Drucken in Datei";

Dokumentation_Ergebnis Dokumentation_exportieren(
    const Projekt& p, const std::string& ordner, std::string& Textdatei_Name, Melder& melder,
    const std::function<std::optional<std::string>(const Dokumentation_Dialog&)>& dialog);

} // namespace rir
