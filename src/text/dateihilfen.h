#pragma once
// What the safe write and the way back of a write in place share: files that
// appear under their name only once complete, advisory locks that wait a
// little, and the small pieces around them. Used inside this folder only.
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "text/textdatei.h"

namespace rir::dateihilfe {

void setze(Dateifehler* f, int nummer);

// All bytes written through `fd` from its current position; the error
// number, 0 when written.
int alles_schreiben(int fd, std::string_view bytes);
// The content of an open file from its start; the error number.
int alles_lesen(int fd, std::string& inhalt);
// `pfad` opened for reading under a shared lock, which goes when the file is
// closed: while it is held no write in place of the file runs, so what is
// read is never half written. The descriptor, or -1 with `fehler` the error
// number (EWOULDBLOCK: another program of ours is writing it in place and
// did not finish in time; EISDIR: a folder).
int zum_lesen_oeffnen(const std::string& pfad, int& fehler);

// The folder and the folders above it, each made for the user alone when
// missing; the error number, 0 when it stands.
int ordner_anlegen(const std::string& ordner);
// Makes the names of a folder durable (after a rename, a link, an unlink).
void ordner_festschreiben(const std::string& ordner);
// The folder of a path ("." for a bare name).
std::string ordner_von(const std::string& pfad);
// The names in a folder, without "." and ".." (none when it cannot be read).
std::vector<std::string> namen_im_ordner(const std::string& ordner);

// The file a path leads to: links are followed one by one (a relative link
// from its own folder), so that a write replaces the file and the links
// stay. A link that leads nowhere names the file to create. False, with the
// error number in `fehler`, for a loop or a link that cannot be read.
bool link_aufloesen(const std::string& pfad, std::string& ziel, int& fehler);

// The hidden name, in its folder, that a new file written to replace `ziel`
// has until it takes that name: kVerborgen, a mark of the target's name (the
// opening of a file finds what the writes of that file left, and only
// that), "ganz-" for a file written whole and made durable or "teil-" for
// one still being written, and a random part. Short however long the
// target's name is.
std::string verborgener_name(const std::string& ziel, bool ganz);
// What every such hidden name of `ziel` starts with.
std::string verborgener_anfang(const std::string& ziel);

// A new file that has no name while it is written, where the file system
// allows (else a hidden name of our own in the same folder), so that a write
// stopped part way leaves nothing under the name it was meant for. While it
// is written and until it has its name, it holds a lock (LOCK_EX): the
// opening of its target leaves it alone meanwhile.
class Neue_Datei {
public:
    Neue_Datei() = default;
    ~Neue_Datei();   // a file not named yet goes
    Neue_Datei(const Neue_Datei&) = delete;
    Neue_Datei& operator=(const Neue_Datei&) = delete;

    // Made in `ordner` with exactly the permissions `modus`; the error
    // number (EACCES: the folder takes no new file), 0 when made. `ziel`,
    // when known, marks the hidden names the file may have (none: plain
    // random ones).
    int anlegen(const std::string& ordner, mode_t modus, const std::string& ziel = {});
    // `bytes` written and made durable; the error number.
    int schreiben(std::string_view bytes);
    // The file given the name `ziel` in its folder: `ersetzen` replaces a
    // file of that name (the complete file has its hidden "ganz-" name
    // first, so a stop before the rename leaves it whole beside the target),
    // else an existing `ziel` is kept and EEXIST returned (another name may
    // then be tried). The error number, 0 when named.
    int benennen(const std::string& ziel, bool ersetzen);

private:
    int fd_ = -1;
    std::string ordner_;
    std::string name_;   // the hidden name, empty while the file has none
    bool ganz_ = false;  // name_ is a "ganz-" name
};

// `von` renamed to `nach`, which must not exist yet (EEXIST); the error number.
int umbenennen_ohne_ersetzen(const std::string& von, const std::string& nach);

// The step `name` of a write through a new file reached (for tests,
// neue_dateien_beobachten); what the observer returns, 0 without one.
int neuer_schritt(const char* name);

// `bytes` into a new file `ziel` of `ordner` (Neue_Datei); the error number.
int ganz_anlegen(const std::string& ordner, const std::string& ziel, std::string_view bytes, mode_t modus,
                 bool ersetzen);

// The start of the hidden names this program gives files being written.
inline constexpr std::string_view kVerborgen = ".rirazer-";

// A lock (LOCK_SH or LOCK_EX) on `fd`, waited for a short while: a write in
// place holds its locks for as long as it takes to write one file. False
// when another process still holds it; a file system without such locks
// counts as held.
bool sperren(int fd, int art);

// A fingerprint of a content, to tell whether a file holds it.
std::uint64_t fingerabdruck(std::string_view b);
bool haelt(std::string_view inhalt, std::size_t n, std::uint64_t h);
std::string hex16(std::uint64_t h);

// ---- The way back of a write in place (sicherungen.cpp) ----

// The file `ziel` (an existing one the user may write, in a folder that
// takes no new file) written where it stands: its content is first kept in
// a copy with a note in sicherungsordner(), and both go once it is complete.
bool an_ort_ersetzen(const std::string& ziel, std::string_view bytes, Dateifehler* fehler);
// The file of device `geraet`, number `knoten` was replaced as a whole (a
// renamed new file took its name, and it had no other): the notes of writes
// in place that cut it go, with the copies no box has named.
void ersetzte_datei_vergessen(std::uint64_t geraet, std::uint64_t knoten);

} // namespace rir::dateihilfe
