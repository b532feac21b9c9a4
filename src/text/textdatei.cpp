#include "text/textdatei.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "text/cp1252.h"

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
    default: return std::strerror(nummer);
    }
}

namespace {
void setze(Dateifehler* f, int nummer) {
    if (!f) return;
    *f = Dateifehler{};
    f->nummer = nummer;
    f->beschreibung = fehlerbeschreibung(nummer);
}
} // namespace

std::optional<std::string> datei_lesen(const std::string& pfad, Dateifehler* fehler) {
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        setze(fehler, errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        setze(fehler, EISDIR);
        return std::nullopt;
    }
    std::string daten;
    if (st.st_size > 0) daten.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            setze(fehler, errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        daten.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return daten;
}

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

// The file a path leads to: links are followed one by one (a relative link
// from its own folder), so the file is replaced and the links stay. A link
// that leads nowhere names the file to create.
bool link_aufloesen(const std::string& pfad, std::string& ziel, int& fehler) {
    ziel = pfad;
    for (int schritt = 0; schritt < 40; ++schritt) {
        struct stat st {};
        if (::lstat(ziel.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 2);
        const ssize_t n = ::readlink(ziel.c_str(), buf.data(), buf.size());
        if (n < 0) {
            fehler = errno;
            return false;
        }
        if (static_cast<std::size_t>(n) >= buf.size()) {
            fehler = ENAMETOOLONG;
            return false;
        }
        std::string weiter(buf.data(), static_cast<std::size_t>(n));
        if (weiter.empty()) {
            fehler = ENOENT;
            return false;
        }
        if (weiter.front() != '/') {
            const auto p = ziel.find_last_of('/');
            if (p != std::string::npos) weiter = ziel.substr(0, p + 1) + weiter;
        }
        ziel = std::move(weiter);
    }
    fehler = ELOOP;
    return false;
}

// Writes all bytes, makes them durable and closes the file. On failure the
// file is closed and removed, and the error number is returned (0: written).
int schreiben_und_schliessen(int fd, const std::string& name, std::string_view bytes) {
    std::size_t geschrieben = 0;
    int fehler = 0;
    while (geschrieben < bytes.size() && fehler == 0) {
        const ssize_t n = ::write(fd, bytes.data() + geschrieben, bytes.size() - geschrieben);
        if (n >= 0) geschrieben += static_cast<std::size_t>(n);
        else if (errno != EINTR) fehler = errno;
    }
    if (fehler == 0 && ::fsync(fd) != 0) fehler = errno;
    if (::close(fd) != 0 && fehler == 0) fehler = errno;
    if (fehler != 0) ::unlink(name.c_str());
    return fehler;
}

// All bytes at the file's start, then cut to their length and made durable.
// Returns the error number (0: written).
int an_ort_schreiben(int fd, std::string_view bytes) {
    std::size_t geschrieben = 0;
    while (geschrieben < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + geschrieben, bytes.size() - geschrieben,
                                   static_cast<off_t>(geschrieben));
        if (n >= 0) geschrieben += static_cast<std::size_t>(n);
        else if (errno != EINTR) return errno;
    }
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return errno;
    if (::fsync(fd) != 0) return errno;
    return 0;
}

// A new file named after `muster` (its last six characters "XXXXXX" made
// unique); -1 and errno on failure.
int temporaer_anlegen(const std::string& muster, std::string& name) {
    std::vector<char> n(muster.begin(), muster.end());
    n.push_back('\0');
    const int fd = ::mkstemp(n.data());
    if (fd >= 0) name = n.data();
    return fd;
}

// A fingerprint of a content, to tell whether a file holds it.
std::uint64_t fingerabdruck(std::string_view b) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : b) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex16(std::uint64_t h) {
    char b[17];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(h));
    return b;
}

// The folder and the folders above it, each made for the user alone when
// missing; the error number, 0 when it stands.
int ordner_anlegen(const std::string& ordner) {
    struct stat st {};
    if (::stat(ordner.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT) return errno;
    if (auto p = ordner.find_last_of('/'); p != std::string::npos && p > 0)
        if (const int e = ordner_anlegen(ordner.substr(0, p)); e != 0) return e;
    if (::mkdir(ordner.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    return 0;
}

void ordner_festschreiben(const std::string& ordner) {
    const int dfd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// Bytes into a file of the folder under `name`, complete or not at all (a
// temporary file renamed over it); the error number, 0 when written.
int ganz_ablegen(const std::string& ordner, const std::string& name, std::string_view bytes) {
    std::string tmp;
    const int fd = temporaer_anlegen(ordner + "/.neu-XXXXXX", tmp);
    if (fd < 0) return errno;
    if (const int e = schreiben_und_schliessen(fd, tmp, bytes); e != 0) return e;
    if (::rename(tmp.c_str(), (ordner + "/" + name).c_str()) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        return e;
    }
    ordner_festschreiben(ordner);
    return 0;
}

// The note of a write in place: the file, the copy of what it held before,
// and length and fingerprint of the old and of the new content.
struct Notiz {
    std::string datei, kopie;
    std::size_t alt_n = 0, neu_n = 0;
    std::uint64_t alt_h = 0, neu_h = 0;
};

constexpr const char* kNotizKopf = "RIRazer Sicherung 1";

// The file a name leads to, as one absolute path: the key of its note.
std::optional<std::string> absolut(const std::string& pfad) {
    char buf[PATH_MAX];
    if (!::realpath(pfad.c_str(), buf)) return std::nullopt;
    return std::string(buf);
}

std::string notizname(const std::string& datei) { return hex16(fingerabdruck(datei)) + ".ziel"; }

std::optional<Notiz> notiz_lesen(const std::string& datei) {
    const auto text = datei_lesen(sicherungsordner() + "/" + notizname(datei));
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    std::string kopf;
    Notiz n;
    if (!std::getline(in, kopf) || kopf != kNotizKopf || !std::getline(in, n.datei) || !std::getline(in, n.kopie))
        return std::nullopt;
    in >> n.alt_n >> std::hex >> n.alt_h >> std::dec >> n.neu_n >> std::hex >> n.neu_h;
    if (!in || n.datei != datei) return std::nullopt;
    return n;
}

int notiz_schreiben(const Notiz& n) {
    std::ostringstream o;
    o << kNotizKopf << '\n' << n.datei << '\n' << n.kopie << '\n' << n.alt_n << ' ' << hex16(n.alt_h) << '\n'
      << n.neu_n << ' ' << hex16(n.neu_h) << '\n';
    return ganz_ablegen(sicherungsordner(), notizname(n.datei), o.str());
}

void notiz_entfernen(const Notiz& n, bool kopie_loeschen) {
    ::unlink((sicherungsordner() + "/" + notizname(n.datei)).c_str());
    if (kopie_loeschen) ::unlink(n.kopie.c_str());
    ordner_festschreiben(sicherungsordner());
}

bool haelt(std::string_view inhalt, std::size_t n, std::uint64_t h) {
    return inhalt.size() == n && fingerabdruck(inhalt) == h;
}

// The copy of a note, when it is whole.
std::optional<std::string> kopie_lesen(const Notiz& n) {
    auto k = datei_lesen(n.kopie);
    if (!k || !haelt(*k, n.alt_n, n.alt_h)) return std::nullopt;
    return k;
}

// The folder takes no new file, but the file may be written: the old content
// goes to a copy in the user's folder first, with a note naming the file,
// then the file is written where it stands, and copy and note go. A failure
// puts the old content back; only when that fails too do copy and note stay,
// and the error names the copy. A write stopped before its end leaves them
// for the next opening.
bool an_ort_ersetzen(const std::string& ziel, std::string_view bytes, Dateifehler* fehler) {
    Dateifehler f;
    const auto alt = datei_lesen(ziel, &f);
    if (!alt) {
        if (fehler) *fehler = f;
        return false;
    }
    const int fd = ::open(ziel.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        setze(fehler, errno);
        return false;
    }
    const std::string ordner = sicherungsordner();
    // Without a copy the old content would not be safe: nothing is written,
    // and where the copy failed is named.
    auto ohne_kopie = [&](int e) {
        ::close(fd);
        setze(fehler, e);
        if (fehler) fehler->sicherungsordner = ordner;
        return false;
    };
    const std::string datei = absolut(ziel).value_or(ziel);
    Notiz n;
    std::string zurueck = *alt;   // what a failure puts back
    // An earlier write that was stopped left the file cut: its copy stays the
    // way back, since what the file holds now is worth less.
    const auto frueher = notiz_lesen(datei);
    std::optional<std::string> frueher_kopie;
    if (frueher && !haelt(*alt, frueher->alt_n, frueher->alt_h) && !haelt(*alt, frueher->neu_n, frueher->neu_h))
        frueher_kopie = kopie_lesen(*frueher);
    if (frueher_kopie) {
        n = *frueher;
        zurueck = *frueher_kopie;
    } else {
        if (frueher) notiz_entfernen(*frueher, true);
        if (const int e = ordner_anlegen(ordner); e != 0) return ohne_kopie(e);
        const std::string name = hex16(fingerabdruck(datei)) + "-" + datei.substr(datei.find_last_of('/') + 1);
        if (const int e = ganz_ablegen(ordner, name, *alt); e != 0) return ohne_kopie(e);
        n.datei = datei;
        n.kopie = ordner + "/" + name;
        n.alt_n = alt->size();
        n.alt_h = fingerabdruck(*alt);
    }
    n.neu_n = bytes.size();
    n.neu_h = fingerabdruck(bytes);
    if (const int e = notiz_schreiben(n); e != 0) {
        if (!frueher_kopie) ::unlink(n.kopie.c_str());
        return ohne_kopie(e);
    }
    int e = an_ort_schreiben(fd, bytes);
    if (e != 0 && an_ort_schreiben(fd, zurueck) != 0) {
        setze(fehler, e);
        if (fehler) fehler->sicherung = n.kopie;
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0 && e == 0) e = errno;
    if (e != 0) {
        // Put back (or, after a close that failed, perhaps not): the note
        // stays only while the file may still be cut.
        const auto jetzt = datei_lesen(ziel);
        if (jetzt && haelt(*jetzt, n.alt_n, n.alt_h)) notiz_entfernen(n, true);
        setze(fehler, e);
        return false;
    }
    notiz_entfernen(n, true);
    return true;
}

} // namespace

std::string sicherungsordner() {
    const char* daten = std::getenv("XDG_DATA_HOME");
    std::string basis;
    if (daten && daten[0] == '/') basis = daten;
    else if (const char* heim = std::getenv("HOME"); heim && *heim) basis = std::string(heim) + "/.local/share";
    else basis = "/tmp";
    return basis + "/RIRazer/Sicherungen";
}

std::optional<Unterbrochenes_Schreiben> unterbrochenes_schreiben(const std::string& pfad) {
    const auto datei = absolut(pfad);
    if (!datei) return std::nullopt;
    const auto n = notiz_lesen(*datei);
    if (!n || !kopie_lesen(*n)) return std::nullopt;
    const auto jetzt = datei_lesen(*datei);
    Unterbrochenes_Schreiben u{n->datei, n->kopie, false};
    u.unfertig = !jetzt || (!haelt(*jetzt, n->alt_n, n->alt_h) && !haelt(*jetzt, n->neu_n, n->neu_h));
    return u;
}

bool unterbrochenes_schreiben_zuruecknehmen(const Unterbrochenes_Schreiben& u, Dateifehler* fehler) {
    const auto n = notiz_lesen(u.datei);
    const auto alt = n ? kopie_lesen(*n) : std::nullopt;
    if (!alt) {
        setze(fehler, ENOENT);
        return false;
    }
    // The write goes as any other: in place it keeps this same copy as its
    // way back, and once it is complete the copy and the note go.
    return datei_sicher_schreiben(u.datei, *alt, fehler);
}

void unterbrochenes_schreiben_vergessen(const Unterbrochenes_Schreiben& u, bool kopie_loeschen) {
    if (const auto n = notiz_lesen(u.datei)) notiz_entfernen(*n, kopie_loeschen);
}

namespace {
// A complete write leaves no note of an earlier one that was stopped: the
// file holds what was written last.
void notiz_erledigt(const std::string& ziel) {
    if (const auto datei = absolut(ziel))
        if (const auto n = notiz_lesen(*datei)) notiz_entfernen(*n, true);
}
} // namespace

bool datei_sicher_schreiben(const std::string& pfad, std::string_view bytes, Dateifehler* fehler) {
    std::string ziel;
    int linkfehler = 0;
    if (!link_aufloesen(pfad, ziel, linkfehler)) {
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
    std::string ordner = ".";
    if (auto p = ziel.find_last_of('/'); p != std::string::npos) ordner = p == 0 ? "/" : ziel.substr(0, p);
    std::string tmpname;
    int fd = temporaer_anlegen(ziel + ".tmp-XXXXXX", tmpname);
    // A name near the folder's limit leaves no room for the suffix: a short
    // name of our own in the same folder serves as well.
    if (fd < 0 && errno == ENAMETOOLONG) fd = temporaer_anlegen(ordner + "/.rirazer-XXXXXX", tmpname);
    if (fd < 0) {
        const int e = errno;
        // A folder that takes no new file may still hold a file the user may write.
        if ((e == EACCES || e == EPERM) && gibt_es) return an_ort_ersetzen(ziel, bytes, fehler);
        setze(fehler, e);
        if (fehler && (e == EACCES || e == EPERM)) fehler->im_ordner = true;
        return false;
    }
    // A replaced file keeps the permissions an existing one had.
    if (gibt_es) ::fchmod(fd, alt.st_mode & 07777);
    else ::fchmod(fd, 0644 & ~[] { mode_t m = ::umask(0); ::umask(m); return m; }());
    if (const int e = schreiben_und_schliessen(fd, tmpname, bytes); e != 0) {
        setze(fehler, e);
        return false;
    }
    if (::rename(tmpname.c_str(), ziel.c_str()) != 0) {
        const int e = errno;
        ::unlink(tmpname.c_str());
        setze(fehler, e);
        return false;
    }
    // Make the rename itself durable.
    ordner_festschreiben(ordner);
    notiz_erledigt(ziel);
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
    auto daten = datei_lesen(von, fehler);
    if (!daten) return false;
    const int fd = ::open(nach.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        setze(fehler, errno);
        return false;
    }
    if (const int e = schreiben_und_schliessen(fd, nach, *daten); e != 0) {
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
