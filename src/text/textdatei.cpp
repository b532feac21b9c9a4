#include "text/textdatei.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "text/cp1252.h"
#include "text/dateihilfen.h"

namespace rir {

std::string fehlerbeschreibung(int nummer) {
    switch (nummer) {
    case ENOENT: return "Datei nicht gefunden";
    case EACCES:
    case EPERM: return "Zugriff verweigert";
    case EROFS: return "Schreibgeschützter Datenträger";
    case ENOSPC: return "Datenträger voll";
    case EISDIR: return "Pfad ist ein Ordner";
    case ENOTDIR: return "Pfad nicht gefunden";
    case EIO: return "Ein-/Ausgabefehler";
    case ENAMETOOLONG: return "Dateiname zu lang";
    case ELOOP: return "Zu viele Verknüpfungen hintereinander";
    case EEXIST: return "Datei existiert bereits";
    case EDQUOT: return "Speicherkontingent erschöpft";
    case EFBIG: return "Datei zu gross";
    case EWOULDBLOCK: return "Die Datei wird gerade von einem anderen RIRazer gespeichert";
    default: return std::strerror(nummer);
    }
}

using dateihilfe::setze;

std::vector<std::string_view> zeilen_teilen(std::string_view b) {
    std::vector<std::string_view> z;
    std::size_t start = 0;
    for (;;) {
        const std::size_t p = b.find("\r\n", start);
        if (p == std::string_view::npos) break;
        z.push_back(b.substr(start, p - start));
        start = p + 2;
    }
    if (start < b.size()) z.push_back(b.substr(start));
    return z;
}

std::optional<std::vector<std::string>> textdatei_lesen(const std::string& pfad, Dateifehler* fehler) {
    auto roh = datei_lesen(pfad, fehler);
    if (!roh) return std::nullopt;
    std::vector<std::string> zeilen;
    for (auto z : zeilen_teilen(*roh)) zeilen.push_back(cp1252_nach_utf8(z));
    return zeilen;
}

namespace {

// Of the permissions `gewuenscht`, those the user's umask allows.
mode_t erlaubte_rechte(mode_t gewuenscht) {
    const mode_t m = ::umask(0);
    ::umask(m);
    return gewuenscht & ~m;
}

// What a new file of ours may do: read for all, write for the user, as the
// user's umask allows.
mode_t rechte_neuer_datei() { return erlaubte_rechte(0644); }

} // namespace

namespace {

// The content of `pfad` and, in `rechte`, its permission bits, both of the
// one file that was opened; read under the shared lock, so never half
// written by a write in place of ours.
std::optional<std::string> lesen_mit_rechten(const std::string& pfad, mode_t& rechte, Dateifehler* fehler) {
    int e = 0;
    const int fd = dateihilfe::zum_lesen_oeffnen(pfad, e);
    std::string daten;
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0) rechte = st.st_mode & 07777;
        else e = errno;
        if (e == 0) e = dateihilfe::alles_lesen(fd, daten);
        ::close(fd);
    }
    if (e == 0) return daten;
    setze(fehler, e);
    return std::nullopt;
}

} // namespace

std::optional<std::string> datei_lesen(const std::string& pfad, Dateifehler* fehler) {
    mode_t rechte = 0;
    return lesen_mit_rechten(pfad, rechte, fehler);
}

bool datei_sicher_schreiben(const std::string& pfad, std::string_view bytes, Dateifehler* fehler) {
    std::string ziel;
    int linkfehler = 0;
    if (!dateihilfe::link_aufloesen(pfad, ziel, linkfehler)) {
        setze(fehler, linkfehler);
        return false;
    }
    // The rename below needs only the folder's permission; whether the file
    // itself may be replaced is the user's effective right to write it.
    struct stat alt {};
    const bool gibt_es = ::stat(ziel.c_str(), &alt) == 0;
    if (gibt_es && S_ISDIR(alt.st_mode)) {
        setze(fehler, EISDIR);
        return false;
    }
    // A file without any write permission bit carries the read-only mark: it
    // is kept for everybody, also for a user whose rights would override it.
    if (gibt_es && (alt.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        setze(fehler, EACCES);
        return false;
    }
    if (gibt_es && ::faccessat(AT_FDCWD, ziel.c_str(), W_OK, AT_EACCESS) != 0) {
        setze(fehler, errno);
        return false;
    }
    // A file with more names than this one (hard links) is written where it
    // stands: a new file would take this name alone, and the other names
    // would keep the old content without a word.
    if (gibt_es && alt.st_nlink > 1) {
        const bool ok = dateihilfe::an_ort_ersetzen(ziel, bytes, fehler);
        if (!ok && fehler) fehler->mehrere_namen = true;
        return ok;
    }
    const std::string ordner = dateihilfe::ordner_von(ziel);
    dateihilfe::Neue_Datei neu;
    // A replaced file keeps the permissions an existing one had.
    const mode_t modus = gibt_es ? alt.st_mode & 07777 : rechte_neuer_datei();
    if (const int e = neu.anlegen(ordner, modus, ziel); e != 0) {
        // A folder that takes no new file may still hold a file the user may write.
        if ((e == EACCES || e == EPERM) && gibt_es) return dateihilfe::an_ort_ersetzen(ziel, bytes, fehler);
        setze(fehler, e);
        if (fehler && (e == EACCES || e == EPERM)) fehler->im_ordner = true;
        return false;
    }
    if (const int e = neu.schreiben(bytes); e != 0) {
        setze(fehler, e);
        return false;
    }
    if (const int e = neu.benennen(ziel, true); e != 0) {
        setze(fehler, e);
        return false;
    }
    // The file a write in place may have cut is gone with its name: no note
    // of it is a way back any more.
    if (gibt_es && alt.st_nlink == 1) dateihilfe::ersetzte_datei_vergessen(alt.st_dev, alt.st_ino);
    return true;
}

bool textdatei_schreiben(const std::string& pfad, const std::vector<std::string>& zeilen, Dateifehler* fehler) {
    std::string bytes;
    for (const auto& z : zeilen) {
        bytes += utf8_nach_cp1252(z);
        bytes += "\r\n";
    }
    return datei_sicher_schreiben(pfad, bytes, fehler);
}

bool datei_kopieren_neu(const std::string& von, const std::string& nach, Dateifehler* fehler) {
    // A copy lets nobody do more with the content than the file it copies
    // does, and no more than the umask allows.
    mode_t rechte = 0;
    auto daten = lesen_mit_rechten(von, rechte, fehler);
    if (!daten) return false;
    const mode_t modus = erlaubte_rechte(rechte & 0666);
    if (const int e = dateihilfe::ganz_anlegen(dateihilfe::ordner_von(nach), nach, *daten, modus, false); e != 0) {
        setze(fehler, e);
        return false;
    }
    return true;
}

bool datei_kopieren_frei(const std::string& von, const std::function<std::string(int)>& name, std::string& kopie,
                         Dateifehler* fehler) {
    Dateifehler f;
    for (int n = 1; n <= 999; ++n) {
        kopie = name(n);
        if (datei_kopieren_neu(von, kopie, &f)) return true;
        if (f.nummer != EEXIST) break;
    }
    if (fehler) *fehler = f;
    return false;
}

} // namespace rir
