#pragma once
// What every file written under a name the user chose goes through: the
// project save under another name, the name export, the documentation and the
// app descriptor. An export never lands on a project file, a backup of one or
// the open project; an existing file is replaced only after the question that
// names it; a failed write says the cause that applies; texts that lost
// characters to the file's code page are named.
#include <string>
#include <string_view>
#include <vector>

#include "model/melder.h"
#include "model/projekt.h"
#include "text/textdatei.h"

namespace rir {

// `name` when it ends in `endung` (a letter's case not minded), else `name`
// followed by `endung`: what the user typed is never cut, so no other file
// of the same stem is hit.
std::string mit_endung(const std::string& name, std::string_view endung);

enum class Dateiziel {
    Projektdatei,   // the project saved under a name: a ".qel" file, the open one included
    Export          // documentation, name export, app descriptor: never a project file or a backup
};

// Whether `datei` must not be written (a box has said why): a name that is,
// or leads through a link to, a backup of an older project file, and for an
// export also a project file (".qel", the open project among them). Every
// name on the way counts: a ".qel" link to a backup is a backup. Every write
// under a name the user chose or kept asks it, the save into the project's
// own file included.
bool zieldatei_geschuetzt(const std::string& datei, Dateiziel ziel, Melder& m, const std::string& titel);

// Asked before `datei` is written under a name just chosen: what
// zieldatei_geschuetzt refuses is refused; an existing file is replaced only
// after the question "Die Datei ... existiert bereits" (titled `titel`) was
// answered 'Ja'. True: write it.
bool zieldatei_erlaubt(const std::string& datei, Dateiziel ziel, Melder& m, const std::string& titel);

// The sentence after the system's error description when a file could not be
// written: only the cause that applies (a write-protected file, a folder
// that takes no new file, a write-protected disk, no such folder, a folder of
// that name, a full disk, a name too long, the same file being written in
// place by another program), beginning with ". ", ending in
// ". "; just ". " when the number names none of these. Where the old content
// could not be put back, the copy that keeps it is named; where it could not
// be kept before a write in place, the folder of that copy.
std::string schreibfehler_grund(const Dateifehler& f);

// Texts that held characters Windows-1252 has no byte for, once each, in the
// order met.
class Ersetzte_Texte {
public:
    // `text` as written: with '?' for each such character; `anzeige` is what
    // the box names (the text as the user sees it).
    std::string kodieren(const std::string& text, const std::string& anzeige);
    // `text` unchanged, noted when it holds such characters: for a text that
    // is written as Windows-1252 later with others.
    const std::string& pruefen(const std::string& text);
    void merken(const std::string& anzeige);
    const std::vector<std::string>& texte() const { return texte_; }

private:
    std::vector<std::string> texte_;
};

// Names the texts whose characters a file could not hold, so no text is
// changed on disk without the user knowing which. `einleitung` says which
// file and which characters; the texts and the closing follow. No box for
// an empty list.
void ersetzte_texte_melden(Melder& m, const std::vector<std::string>& texte, const std::string& einleitung,
                           const std::string& schluss);
// The same for an export written as Windows-1252: "Im Projekt stehen sie unverändert."
void ersetzte_texte_im_export_melden(Melder& m, const std::vector<std::string>& texte, const std::string& datei);

} // namespace rir
