#pragma once
// Text files as the program keeps them: Windows-1252 bytes, CR LF line ends,
// no byte-order mark. Lines split only at CR LF; a bare CR is data.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rir {

struct Dateifehler {
    int nummer = 0;               // system error number (errno)
    std::string beschreibung;     // the system's description, German where we know it
    bool im_ordner = false;       // the folder refused: no new file may be made in it
    std::string sicherung;        // where the old content was kept when it could not be put back
    std::string sicherungsordner; // the copy of the old content could not be made there (the cause is nummer)
};

// Whole file as raw bytes.
std::optional<std::string> datei_lesen(const std::string& pfad, Dateifehler* fehler = nullptr);
// Split raw bytes at CR LF. A last line without CR LF is kept; a file that ends
// with CR LF yields no empty last line.
std::vector<std::string_view> zeilen_teilen(std::string_view bytes);
// Whole file as UTF-8 lines.
std::optional<std::vector<std::string>> textdatei_lesen(const std::string& pfad, Dateifehler* fehler = nullptr);

// Writes raw bytes so that the old file survives any failure: a temporary file
// in the same folder is written and flushed, then renamed over the target.
// The temporary name is the target's with a suffix, or a short one where that
// would be longer than the folder allows. Where the folder takes no new file
// but the file itself may be written, the old content is first kept in a copy
// in the user's own folder (sicherungsordner()), with a note that names the
// file; then the file is written in place, and copy and note go once it is
// complete. A failure puts the old content back (the copy stays, named in
// `sicherung`, only when that failed too); a write stopped part way (the
// program killed, the machine off) leaves copy and note for the next opening
// of the file (unterbrochenes_schreiben). Where the copy cannot be made,
// nothing is written and `sicherungsordner` names where it failed. A file
// the user may not write, or one without any write permission bit (the
// read-only mark, refused also for root), is refused (EACCES), whatever its
// folder allows; a new file in a folder that takes none is refused with
// `im_ordner`. A symbolic link is written through: the file it leads to is
// replaced and the link stays a link.
bool datei_sicher_schreiben(const std::string& pfad, std::string_view bytes, Dateifehler* fehler = nullptr);

// Where a file written in place keeps its old content until the write is
// complete: "RIRazer/Sicherungen" in the user's data folder ($XDG_DATA_HOME,
// else ~/.local/share), which outlives a restart of the machine.
std::string sicherungsordner();

// A write in place that did not finish: the file, the copy of what it held
// before, and whether the file is as that write left it (`unfertig`: it holds
// neither all of the old content nor all of the new one).
struct Unterbrochenes_Schreiben {
    std::string datei;
    std::string kopie;
    bool unfertig = false;
};
// The unfinished write of the file `pfad` leads to, if a note names it and
// its copy is whole.
std::optional<Unterbrochenes_Schreiben> unterbrochenes_schreiben(const std::string& pfad);
// Writes the copy back into the file; then note and copy go.
bool unterbrochenes_schreiben_zuruecknehmen(const Unterbrochenes_Schreiben& u, Dateifehler* fehler = nullptr);
// The note goes; the copy only when `kopie_loeschen`.
void unterbrochenes_schreiben_vergessen(const Unterbrochenes_Schreiben& u, bool kopie_loeschen);
// UTF-8 lines, each followed by CR LF, as Windows-1252.
bool textdatei_schreiben(const std::string& pfad, const std::vector<std::string>& zeilen,
                         Dateifehler* fehler = nullptr);

// Copies a file byte for byte into a new file; an existing `nach` is never
// touched (EEXIST).
bool datei_kopieren_neu(const std::string& von, const std::string& nach, Dateifehler* fehler = nullptr);
// Copies a file into the first of name(1), name(2), ... (up to name(999)) that
// does not exist yet, created exclusively: an earlier copy is never replaced.
// `kopie` is the name of the copy, or the last name tried when it failed.
bool datei_kopieren_frei(const std::string& von, const std::function<std::string(int)>& name, std::string& kopie,
                         Dateifehler* fehler = nullptr);

std::string fehlerbeschreibung(int nummer);

} // namespace rir
