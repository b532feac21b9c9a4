#pragma once
// Text files as the program keeps them: Windows-1252 bytes, CR LF line ends,
// no byte-order mark. Lines split only at CR LF; a bare CR is data.
#include <cstdint>
#include <functional>
#include <memory>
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
    bool mehrere_namen = false;   // the file has other names (hard links), so it was to be written in place
};

// Whole file as raw bytes. Never half written: while another program of
// ours writes the file in place, the read waits for it a little and then
// fails (EWOULDBLOCK).
std::optional<std::string> datei_lesen(const std::string& pfad, Dateifehler* fehler = nullptr);
// Split raw bytes at CR LF. A last line without CR LF is kept; a file that ends
// with CR LF yields no empty last line.
std::vector<std::string_view> zeilen_teilen(std::string_view bytes);
// Whole file as UTF-8 lines.
std::optional<std::vector<std::string>> textdatei_lesen(const std::string& pfad, Dateifehler* fehler = nullptr);

// Writes raw bytes so that the old file survives any failure: a new file in
// the same folder, without a name while it is written, is written and
// flushed, then given a hidden name beside the target (see
// liegengebliebenes_speichern) and renamed over it. Where the folder takes
// no new file but the file itself may be written, or the file has other
// names too (hard links, which all must get the new content, `mehrere_namen`
// in a failure), it is written in place: first what it
// holds now is kept in a copy in the user's own folder (sicherungsordner()),
// with a note that says which file the write cuts and what the content it
// writes is, piece by piece; copy and note go once the file is complete. A
// failure puts back what the file held (the copy stays, named in
// `sicherung`, only when that failed too); a write stopped part way (the
// program killed, the machine off) leaves copy and note for the next opening
// of the file (datei_pruefen_und_lesen). Where the copy cannot be made,
// nothing is written and `sicherungsordner` names where it failed; while
// another program writes the same file in place, nothing is written
// (EWOULDBLOCK). A file the user may not write, or one without any write
// permission bit (the read-only mark, refused also for root), is refused
// (EACCES), whatever its folder allows; a new file in a folder that takes
// none is refused with `im_ordner`. A symbolic link is written through: the
// file it leads to is replaced and the link stays a link. Every file the
// program writes goes through here.
bool datei_sicher_schreiben(const std::string& pfad, std::string_view bytes, Dateifehler* fehler = nullptr);

// Where a file written in place keeps its old content until the write is
// complete: "RIRazer/Sicherungen" in the user's data folder ($XDG_DATA_HOME,
// else ~/.local/share), which outlives a restart of the machine. A copy
// there is named after the start of its file's name and the time, short
// however long that name is.
std::string sicherungsordner();

// A write in place that was stopped part way and cut the file `datei`: the
// copy of what the file held before that write, and the note of the write.
// A write that put a copy back (a "Ja" to such a write) and was stopped
// itself offers that copy again (`wiederherstellung`).
struct Unterbrochenes_Schreiben {
    std::string datei;       // the file as asked for (it may have been renamed since)
    std::string kopie;       // the content offered back
    std::string notiz;
    std::size_t kopie_n = 0; // length and fingerprint of the copy's content
    std::uint64_t kopie_h = 0;
    bool wiederherstellung = false;
};
// What an opening reads of a file: its bytes, and the stopped write in place
// that cut them, if one did.
struct Gepruefte_Datei {
    std::string inhalt;
    std::optional<Unterbrochenes_Schreiben> unterbrochen;
};
// Reads the file `pfad` as datei_lesen does (EWOULDBLOCK while another
// program of ours writes it in place) and, while no write in place of it can
// run, judges the notes of writes in place that name it (by what identifies
// it, so also after a rename) by what it holds, whatever that reads as: a
// file of the written length that holds nothing but pieces of the content
// before a write (with zeros where the write lengthened it) and pieces of
// the content that write wrote was cut by that write. One piece may hold
// part of each (a stop can come at any byte), two while a failed write put
// its content before back. The newest write that cut the file is returned
// in `unterbrochen`, and its copy is kept from then on. A note whose write
// the file holds whole, or whose content before it holds, goes with its
// copy; any other note goes and its copy stays, since no file holds that
// content. Half-written files of stopped writes in the folder of the copies
// go too.
std::optional<Gepruefte_Datei> datei_pruefen_und_lesen(const std::string& pfad, Dateifehler* fehler = nullptr);
// Puts the copy's content back into the file. What the file holds now is
// kept first in another copy, named in `jetzt_kopie`, that stays; the note
// goes once the content is back, the copy stays (a box named it). Through
// datei_sicher_schreiben: a put-back stopped part way is offered again.
bool unterbrochenes_schreiben_zuruecknehmen(const Unterbrochenes_Schreiben& u, std::string& jetzt_kopie,
                                           Dateifehler* fehler = nullptr);
// The note goes; the copy stays where the box said.
void unterbrochenes_schreiben_vergessen(const Unterbrochenes_Schreiben& u);

// For tests of stopped and failing writes: called with the name of each step
// a write in place reaches ("gesperrt", "notiz", "kopie", "laenge",
// "geschrieben", "fertig", "kopie_weg"); an error number returned at
// "laenge" or "geschrieben" fails that step with it. nullptr: none.
void schreibschritte_beobachten(int (*beobachter)(const char* schritt));
// For tests of writes stopped inside their bytes: called before each piece
// of the bytes a write in place writes (its content, or after a failure the
// content it puts back), with how many of them are written and how many
// there are. It may set `stueck` to how many to write next (else all that
// are left) and may stop the program; an error number returned fails the
// write there. nullptr: none. Nothing but tests sets either.
void schreibstuecke_beobachten(int (*beobachter)(std::size_t geschrieben, std::size_t gesamt, std::size_t& stueck));
// The same for a write through a new file: "benannt" once the complete new
// file has its hidden name beside the target, before it replaces it (an
// error number returned fails the write there). nullptr: none.
void neue_dateien_beobachten(int (*beobachter)(const char* schritt));

// A write through a new file that was stopped after the new file was whole
// and before it replaced its target leaves the new content in a hidden file
// beside the target (the name marks the target and that it is whole; one
// stopped while it was still written is marked partial).
struct Liegengebliebenes_Speichern {
    std::string datei;   // the file as asked for
    std::string ziel;    // the file its links lead to, beside which the rest lies
    std::string rest;    // the hidden file with the new content
    std::string inhalt;  // what it holds
    bool datei_fehlt = false;   // there is no such file (its first write was stopped)
    std::shared_ptr<const int> sperre;   // the rest's lock, held while the offer is open
};
// The rest of a stopped write of `pfad` worth offering: whole, holding what
// `ganz` takes as whole of its kind, other than what the file holds and not
// older than it (or the file is missing). The newest such rest counts. The
// other rests of writes of this file go: partial ones, older ones, ones the
// file holds already or that are not whole of their kind. A rest another
// process still writes is left alone, and so is every rest of another
// file. Nothing is found or removed when the file cannot be read.
std::optional<Liegengebliebenes_Speichern> liegengebliebenes_speichern(
    const std::string& pfad, const std::function<bool(std::string_view)>& ganz);
// Finishes that write: the rest's content becomes the file, through
// datei_sicher_schreiben, and the rest goes.
bool liegengebliebenes_speichern_beenden(const Liegengebliebenes_Speichern& l, Dateifehler* fehler = nullptr);
// Keeps the rest's content beside the file instead: the rest takes the first
// of name(1), name(2), ... (up to name(999)) that does not exist yet.
// `kopie` names it, or the last name tried when that failed.
bool liegengebliebenes_speichern_behalten(const Liegengebliebenes_Speichern& l,
                                          const std::function<std::string(int)>& name, std::string& kopie,
                                          Dateifehler* fehler = nullptr);

// UTF-8 lines, each followed by CR LF, as Windows-1252.
bool textdatei_schreiben(const std::string& pfad, const std::vector<std::string>& zeilen,
                         Dateifehler* fehler = nullptr);

// Copies a file byte for byte into a new file that appears only complete; an
// existing `nach` is never touched (EEXIST). The copy gets the permissions
// of the file it copies (without execution), as far as the umask allows:
// never more than the file. Every copy made beside a file goes through here.
bool datei_kopieren_neu(const std::string& von, const std::string& nach, Dateifehler* fehler = nullptr);
// Copies a file into the first of name(1), name(2), ... (up to name(999)) that
// does not exist yet, created exclusively: an earlier copy is never replaced.
// `kopie` is the name of the copy, or the last name tried when it failed.
bool datei_kopieren_frei(const std::string& von, const std::function<std::string(int)>& name, std::string& kopie,
                         Dateifehler* fehler = nullptr);
// As datei_kopieren_frei, into the user's own folder of copies
// (sicherungsordner(), made when missing): `name` gives the copy's file name
// there. For a copy that the file's own folder does not take.
bool datei_sichern_frei(const std::string& von, const std::function<std::string(int)>& name, std::string& kopie,
                        Dateifehler* fehler = nullptr);

std::string fehlerbeschreibung(int nummer);

} // namespace rir
