#pragma once
// The project file (".qel"): writer and reader of the current formats "800",
// "900" and "910", the camera records and the recent-file list.
//
// The file is positional: one value per line, CR LF line ends, Windows-1252.
// Texts in memory are UTF-8. Nothing here shows a cursor: the caller shows the
// wait cursor around Projekt_speichern and Projekt_laden.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/melder.h"
#include "model/projekt.h"
#include "model/zufall.h"
#include "text/textdatei.h"

namespace rir {

// Version text of this program: line 1 of every file it writes.
inline constexpr const char* kProgrammversion = "RIRazer-Version 9.102";

// The piece of the per-user settings store (application "RIRazer", section
// "Startup") that the recent-file list needs. The program passes an adapter
// over its settings store (platform/speicher_adapter.h); tests pass a map.
class Schluesselspeicher {
public:
    virtual ~Schluesselspeicher() = default;
    // The stored value, or `standard` when the key does not exist.
    virtual std::string lesen(const std::string& schluessel, const std::string& standard) const = 0;
    // Writes at once (every assignment of the list is an immediate write).
    virtual void schreiben(const std::string& schluessel, const std::string& wert) = 0;
    // Brings what was written to the disk; false when the store could not
    // keep it (it is then known only until the program ends).
    virtual bool festschreiben() { return true; }
    // Removes the key; a store that cannot remove keeps it empty, which reads
    // as missing to every reader here.
    virtual void entfernen(const std::string& schluessel) { schreiben(schluessel, ""); }
};

// What the file procedures need besides the project: boxes (with their beep),
// the recent-file list, and the generator for the new identity of a reset.
struct Dateidienste {
    Melder& melder;
    Schluesselspeicher& speicher;
    Zufall& zufall;
};

// Saves the project into Projekt_Pfad + ".qel" in the format Dateityp.
// Before: Projekt_Pfad = path without extension ("Namenlos": no file name yet),
//         Dateityp = "910", "900" or "800", Speicherfehler = 0.
// After, on success: the file is complete on disk, Projekt_Pfad is first in the
//         recent-file list. Projekt_geaendert is not touched: the caller
//         clears it when Speicherfehler is still 0.
// After, on failure: Speicherfehler = 1 and a box has told the user.
//   - untitled project ("Namenlos"): nothing written;
//   - Dateityp is no current format (a file of an older format was read, or
//     no type was chosen yet): nothing written, the user is asked to choose a
//     type with "Projekt speichern unter..."; Projekt_Pfad is kept;
//   - the name leads through a link to a backup of an older project file
//     (zieldatei_geschuetzt): nothing written, Projekt_Pfad is kept;
//   - the file cannot be written (the user may not write it, create, write,
//     full disk, rename): the previous file stays exactly as it was,
//     Projekt_Pfad is kept, the recent-file list is unchanged.
//   - the file is the one named in Beschaedigte_Datei and no copy of it can
//     be made: as a file that cannot be written.
// A file named in Beschaedigte_Datei (reported damaged when it was read) is
// first copied to Projekt_Pfad + ".beschaedigt.qel" (or "...beschaedigt2.qel"
// and on; an existing copy is never replaced), a box names the copy, and
// Beschaedigte_Datei is cleared. Where the file's folder takes no new file,
// the copy of that name goes into the user's folder of copies
// (sicherungsordner()), and the box says so. A symbolic link is written
// through to its file and stays a link.
// The caller then continues with "Projekt speichern unter..." and leaves
// Projekt_geaendert set, so the user is asked again at shut-down.
// Texts holding characters the file cannot store are written with "?" in
// their place and named in a box after the file was written.
// The tables are never changed.
void Projekt_speichern(Projekt& p, Dateidienste& d);

// Replaces the project in memory by the one stored in a file.
// Before: Projekt_Pfad = file name including its extension ".qel", or empty
//         when the user chose no file; Projekt_Pfad_alt = the path before the
//         open dialog (used when no file was chosen).
// Returns false when the project was left untouched (no file chosen, a
// name refused, or a file another RIRazer is saving not waited for), true
// when it was replaced (by the file's content, or by a new project after a
// failure).
// After:
//   - no file chosen: a beep; the project is untouched, Projekt_Pfad =
//     Projekt_Pfad_alt (or "Namenlos" when that is empty);
//   - a name that does not end in ".qel" (a backup ".71l", for one): a box
//     says why it is not opened; the project is untouched, Projekt_Pfad as
//     when no file was chosen;
//   - file read (current format): tables = the file's content (what the file
//     does not hold at new-project defaults), Projekt_Pfad = path without the
//     extension, Dateityp = line 2, Datei_Kennung = line 3, Notizen_Text,
//     camera fields unpacked, Projekt_geaendert = 0, path first in the
//     recent-file list. A file that ends early, holds lines after the
//     project data, or whose lines are out of place (line ends other than
//     CR LF, no number where one belongs) is read as far as it goes, a box
//     names the problem and Beschaedigte_Datei remembers the file; otherwise
//     Beschaedigte_Datei is empty;
//   - the file cannot be opened: a box; a new, empty project, Projekt_Pfad =
//     "Namenlos", Dateityp unchanged;
//   - older or unknown format code: handed to the reader of that code
//     (projektdatei_alt.h); Dateityp = line 2 as read.
//   - the file is being saved in place by another RIRazer: a box says so
//     and offers "Wiederholen"; "Abbrechen" leaves the project untouched
//     (false), Projekt_Pfad as when no file was chosen.
// The file is read through Projektdatei_lesen (as the older formats read it
// again). Before it is read: when a save was stopped after its new file was
// complete and before it replaced the file (liegengebliebenes_speichern; the
// rest holds a whole project newer than the file, or the file is missing), a
// box asks whether that save is finished now: "Ja" makes the new content the
// file (through the safe write) and it is read, "Nein" reads the file as it
// stands and keeps the new content as "<path>.ungespeichert.qel" (or
// "...ungespeichert2.qel" and on) beside it, which a second box names. Other
// rests of its saves go without a word. Then a save in place stopped part way
// that cut it is offered back.
// Nothing is thrown to the caller.
bool Projekt_laden(Projekt& p, Dateidienste& d);

// Every read of a project file for opening goes through here. The bytes of
// the file `datei`, never half written: while another RIRazer saves it in
// place the read waits, and a box (Datei_belegt_wiederholen) lets the user
// try again. When a save in place was stopped part way and cut the file (it
// holds nothing but parts of its content before and of what that save
// wrote; datei_pruefen_und_lesen), a box says so and names the copy of its
// content before: "Ja" keeps what the file holds now in another copy and
// writes that content back, "Nein" takes the file as it stands; the copies
// stay. Then the file is read as it stands. nullopt: the file could not be
// read, `f` says why (EWOULDBLOCK: the user chose "Abbrechen" in that box,
// which said all there is to say).
std::optional<std::string> Projektdatei_lesen(const std::string& datei, Melder& m, Dateifehler& f);
// The box for a file `datei` that another RIRazer is saving in place: true
// when the user chose "Wiederholen".
bool Datei_belegt_wiederholen(Melder& m, const std::string& datei);

// Splits Kamera_Datensatz slots 0 to 3 into the 14 camera field tables.
// For a damaged record what was cut so far is kept and the rest of that camera
// keeps its previous values; the record itself stays as stored, and the
// cameras after it are unpacked. Returns which cameras were damaged.
std::array<bool, kKameras> Kameras_entpacken(Projekt& p);
// The fields of a camera record as far as its tags go (14 for an intact one).
std::vector<std::string> Kamera_Datensatz_schneiden(const std::string& datensatz);
// A record other than "X" that does not hold all 14 tags in order.
bool Kamera_Datensatz_beschaedigt(const std::string& datensatz);

// Puts `pfad` (a path as held in Projekt_Pfad) first in the list
// "last_file_0" to "last_file_3"; writes nothing when it already is first.
void Zuletzt_geoeffnet_merken(const std::string& pfad, Schluesselspeicher& speicher);

// ---- What this computer keeps of transfers that broke off ----
//
// A transfer first writes the in-progress form of the project's new identity
// into the controller, then the project, then the new identity itself. A
// controller left in between holds an identity no file holds, so no file is
// taken for it without what this computer kept of the transfer.
//
// Kennung_Pruefteil: group 4 of an identity that names a year (groups 1 and 2
// random, group 3 the year). Kennung_in_Arbeit: the in-progress form of such
// an identity: its first three groups, group 4 turned so that it is neither
// the check part of a year identity nor a plain random group (top bit set);
// empty for a text that is no identity. Kennung_aus_Arbeit: the identity whose
// in-progress form `gelesen` is, else empty.
std::int32_t Kennung_Pruefteil(std::int32_t a, std::int32_t b, std::int32_t jahr);
std::string Kennung_in_Arbeit(const std::string& kennung);
std::string Kennung_aus_Arbeit(const std::string& gelesen);

// Entries "Projekt_ID_vorher_<n>" = "<old> <new> <path>": a transfer that
// read <old> from the controller gave the project the identity <new>; the
// path is for the reader only. The file has no line for it, and the new
// identity (random) names the saved state, so an entry belongs to every file
// that holds it: a copy, a renamed or moved file alike.
// Kennung_vorher_eintragen stores one (replacing only an entry of the same new
// identity); Kennung_vorher_merken stores that of Projekt_ID with
// Projekt_ID_vorher (nothing while the latter is empty).
// Kennung_vorher_holen, after a file was read: Projekt_ID_vorher := the
// stored old identity of the file's Projekt_ID, else it stays empty.
void Kennung_vorher_eintragen(const std::string& vorher, const std::string& kennung, const std::string& pfad,
                              Schluesselspeicher& speicher);
void Kennung_vorher_merken(const Projekt& p, Schluesselspeicher& speicher);
void Kennung_vorher_holen(Projekt& p, const Schluesselspeicher& speicher);

// Marks "Projekt_ID_offen_<n>" = "<identity> <count> <digits>": under the
// in-progress identity of a transfer, one bit per event record, key LED item
// and the day switching times that the controller holding it may hold in a
// state no file of the project names: what that transfer was to send, added
// to the marks of the controller it started from.
// The marks of a controller holding a final identity whose acknowledgement
// was lost are those of its in-progress form.
// Offene_Posten_vormerken writes the marks of in_arbeit: those of gelesen and
// every record p flags, with what the controller holds of the days; p is not
// changed. Offene_Posten_anwenden sets p's flags of everything the marks of
// gelesen name. Tage_vermerken rewrites what the marks of in_arbeit say of
// the days; Tage_vermerkt reads it for the controller holding gelesen
// (nullopt: nothing known). Uebertragung_vergessen takes back the entry and
// the marks a transfer to `kennung` wrote before it sent anything.
void Offene_Posten_vormerken(const Projekt& p, const std::string& gelesen, const std::string& in_arbeit,
                             const Tagesstand& tage, Schluesselspeicher& speicher);
void Offene_Posten_anwenden(Projekt& p, const std::string& gelesen, const Schluesselspeicher& speicher);
void Tage_vermerken(const std::string& in_arbeit, const Tagesstand& tage, Schluesselspeicher& speicher);
std::optional<Tagesstand> Tage_vermerkt(const Schluesselspeicher& speicher, const std::string& gelesen);
void Uebertragung_vergessen(const std::string& kennung, Schluesselspeicher& speicher);

// Whether the controller holding `gelesen` may take project p without an
// erase, and whether the marks of gelesen must be sent again first.
// Taken: p's identity; the identity the controller held before p's (its
// in-progress form not yet acknowledged); the in-progress form of p's
// identity that this computer (or p in memory) knows; an in-progress
// identity this computer keeps marks of, or a final one whose
// acknowledgement was lost, of a transfer that started from p or from a
// later state of it (then the marks are sent again).
struct Kennungsabgleich {
    bool angenommen = false;
    bool in_arbeit = false;          // gelesen is an in-progress identity
    bool unbestaetigt = false;       // gelesen: a final identity from here whose acknowledgement was lost
    bool vermerke_senden = false;    // Offene_Posten_anwenden first
};
Kennungsabgleich Kennung_abgleichen(const Projekt& p, const std::string& gelesen, const Schluesselspeicher* speicher);

// The controller that held `gehalten` acknowledged a new identity, or was
// erased: every entry and mark of identities it held (gehalten, the identities
// its entries say it held before, and their in-progress and final forms) can
// no longer match and goes; those of other controllers stay.
void Kennung_vorher_quittiert(const std::string& gehalten, Schluesselspeicher& speicher);
// The controller that held `gelesen` acknowledged the in-progress identity
// in_arbeit: the marks of gelesen (and of its other form) go, since those of
// in_arbeit hold them; the entries stay for the files saved before.
void Kennung_in_Arbeit_quittiert(const std::string& gelesen, const std::string& in_arbeit,
                                 Schluesselspeicher& speicher);

// ---- Without the disk (tests, benchmarks, the round-trip tool) ----

// The exact bytes Projekt_speichern writes for a current format `dateityp`
// ("910", "900" or "800"), which becomes line 2.
// `ersetzte_texte` (may be null) receives, once each, the texts that hold
// characters the file cannot store (none of Windows-1252, or "ý" and "ú" in
// the notes, whose codes mark its line breaks); they are written as "?".
// Written as the project would be after Funktionsmarken_angleichen, which
// Projekt_speichern runs on memory first.
std::string Projektdatei_erzeugen(const Projekt& p, std::string_view dateityp,
                                  std::vector<std::string>* ersetzte_texte = nullptr);

// Why the lines of a file no longer sit where the layout expects them.
enum class Versatz {
    Keiner,
    Zeilenende,   // a line holds a CR or LF of its own (LF-only or CR CR LF line ends, merged lines)
    Keine_Zahl,   // a line where a number belongs holds something else
};

// The first line that does not fit its place, and why; later ones add nothing.
struct Versatzbefund {
    std::size_t ab = 0;   // line from 1; 0: none
    Versatz grund = Versatz::Keiner;
    void melden(Versatz g, std::size_t zeile) {
        if (ab != 0) return;
        ab = zeile;
        grund = g;
    }
};

struct Leseergebnis {
    bool vollstaendig = true;       // false: the file ended before its last block
    std::size_t zeilen = 0;         // lines of the layout that the file held
    std::size_t uebrig = 0;         // lines after the end of the project data (blank ones at the end not counted)
    std::size_t versetzt_ab = 0;    // first line (from 1) that does not fit its place; 0: none
    Versatz versatz = Versatz::Keiner;
    // Camera records that could not be unpacked; they are kept as stored, so
    // they do not make the file damaged, but the user is told.
    std::array<bool, kKameras> kamera_beschaedigt{};

    // Every value was where the layout puts it, and the file ended with it.
    bool intakt() const { return vollstaendig && uebrig == 0 && versetzt_ab == 0; }
};

// Lines in `rest`, the bytes after the end of a layout, without the blank
// lines at its very end.
std::size_t uebrige_zeilen(std::string_view rest);

// After a file was read: when `r` is not intakt, a warning box naming what is
// wrong (after a beep), and Beschaedigte_Datei = Projekt_Pfad + ".qel", so that
// the first save over the file keeps a copy of it. Nothing when intakt.
void Lesebefund_melden(Projekt& p, Melder& m, const Leseergebnis& r);

// Reads the bytes of a file of format "910", "900" or "800" (line 2) into p,
// which the caller has reset with Projekt_loeschen. Sets Dateityp,
// Datei_Kennung, Notizen_Text and the tables, unpacks the cameras and, for
// "800", converts the key functions of files without the "ETB" marker.
// Shows nothing and touches neither the recent-file list nor
// Projekt_geaendert. Any bytes are safe to pass.
Leseergebnis Projektdatei_einlesen(Projekt& p, std::string_view bytes);

// What a file of format `dateityp` would not hold of the project that a file
// of format "910" holds, one phrase per part ("die EnOcean-Daten ..."), as a
// save box names it. Empty: nothing is lost.
std::vector<std::string> Dateityp_Verlust(const Projekt& p, std::string_view dateityp);

// True for the codes this program writes: "910", "900", "800".
bool ist_aktuelles_format(std::string_view dateityp);

// Endings of the backup copies kept of files of formats "710", "700", "600"
// and "500".
inline constexpr std::string_view kSicherungsendungen[] = {".71l", ".70l", ".6el", ".5el"};

// True for a file name Projekt_laden opens: it ends in ".qel".
bool ist_projektdateiname(std::string_view name);

} // namespace rir
