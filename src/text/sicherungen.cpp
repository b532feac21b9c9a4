// The way back of a write in place. Where the folder of a file takes no new
// file, the file is written where it stands; its content is first kept in a
// copy in the user's own folder, with a note that says which file the write
// cut and what it writes: its length and a fingerprint of the whole and of
// each piece of kEinheit bytes. The next opening of that file, under
// whatever name, reads it and judges it by what it holds: a file that holds
// nothing but pieces of the content before and of the content written is
// the stopped write's, and the copy is offered.
//
// Locks: a write in place holds a lock on its file (two writers of one file
// take turns, and nobody reads it meanwhile) and a shared lock on the folder
// of the copies for as long as it writes. Whoever judges the notes of a file
// holds a shared lock on that file, so no write of it runs meanwhile; only
// half-written files in the folder of the copies are removed under the
// folder's lock alone, so no write's copy goes while it is written.
#include "text/dateihilfen.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rir {

using namespace dateihilfe;

namespace {

int (*g_beobachter)(const char*) = nullptr;
int (*g_stuecke)(std::size_t, std::size_t, std::size_t&) = nullptr;

int schritt(const char* name) { return g_beobachter ? g_beobachter(name) : 0; }

constexpr const char* kNotizKopf = "RIRazer Sicherung 3";
// A note of an earlier version: without the fingerprints of the pieces.
constexpr const char* kNotizKopf_frueher = "RIRazer Sicherung 2";
constexpr std::string_view kNotizEndung = ".ziel";
// The pieces a note fingerprints: a sector of the disk, the least a write
// stopped by a power loss leaves whole (pages go back in any order, a
// page itself may be torn between its sectors).
constexpr std::size_t kEinheit = 512;

// The note of a write in place.
struct Notiz {
    std::string name;                        // its own name in the folder
    std::string datei;                       // the file as it was named when written
    std::string kopie;                       // the copy of its content before
    std::uint64_t geraet = 0, knoten = 0;    // what identifies the file
    std::int64_t beginn_ns = 0;              // when the write began
    std::size_t alt_n = 0, neu_n = 0;        // old and new content: length ...
    std::uint64_t alt_h = 0, neu_h = 0;      // ... and fingerprint
    bool genannt = false;                    // a box named the copy: it stays when the note goes
    bool zurueck = false;                    // the write failed and puts the content before back
    std::string wiederherstellung;           // the copy whose content the write puts back (a "Ja" to an offer)
    std::size_t einheit = 0;                 // the pieces of the new content (0: a note of an earlier version) ...
    std::vector<std::uint64_t> teile;        // ... and their fingerprints
};

// What a put-back of a copy (unterbrochenes_schreiben_zuruecknehmen) tells
// the write in place it runs through: the copy of what the file holds now,
// which the user was told of, serves as that write's copy, and the note
// names the copy it puts back. Set only while that write runs.
struct Zuruecknahme {
    std::string jetzt_kopie;
    std::size_t jetzt_n = 0;
    std::uint64_t jetzt_h = 0;
    std::string quelle;
};
thread_local const Zuruecknahme* g_zuruecknahme = nullptr;

// A path on one line of a note: "%" and line ends written as "%25", "%0A", "%0D".
std::string maskiert(const std::string& s) {
    std::string a;
    for (char c : s) {
        if (c == '%') a += "%25";
        else if (c == '\n') a += "%0A";
        else if (c == '\r') a += "%0D";
        else a += c;
    }
    return a;
}

std::string unmaskiert(const std::string& s) {
    std::string a;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 3, "%25") == 0) a += '%', i += 2;
        else if (s.compare(i, 3, "%0A") == 0) a += '\n', i += 2;
        else if (s.compare(i, 3, "%0D") == 0) a += '\r', i += 2;
        else a += s[i];
    }
    return a;
}

std::string notiz_text(const Notiz& n) {
    std::ostringstream o;
    o << kNotizKopf << '\n'
      << maskiert(n.datei) << '\n'
      << maskiert(n.kopie) << '\n'
      << n.geraet << ' ' << n.knoten << ' ' << n.beginn_ns << '\n'
      << n.alt_n << ' ' << hex16(n.alt_h) << '\n'
      << n.neu_n << ' ' << hex16(n.neu_h) << '\n'
      << (n.genannt ? 1 : 0) << '\n'
      << (n.zurueck ? 1 : 0) << '\n'
      << maskiert(n.wiederherstellung) << '\n'
      << n.einheit << ' ' << n.teile.size() << '\n';
    for (const std::uint64_t h : n.teile) o << hex16(h) << '\n';
    return o.str();
}

// The pieces of kEinheit bytes a content of `n` bytes has.
std::size_t teilzahl(std::size_t n, std::size_t einheit) { return (n + einheit - 1) / einheit; }

std::optional<Notiz> notiz_aus(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    std::string kopf, datei, kopie, zeile;
    if (!std::getline(in, kopf) || (kopf != kNotizKopf && kopf != kNotizKopf_frueher) || !std::getline(in, datei) ||
        !std::getline(in, kopie))
        return std::nullopt;
    Notiz n;
    n.name = name;
    n.datei = unmaskiert(datei);
    n.kopie = unmaskiert(kopie);
    int genannt = 0;
    in >> n.geraet >> n.knoten >> n.beginn_ns >> n.alt_n >> std::hex >> n.alt_h >> std::dec >> n.neu_n >> std::hex >>
        n.neu_h >> std::dec >> genannt;
    if (!in || n.kopie.empty()) return std::nullopt;
    n.genannt = genannt != 0;
    if (kopf == kNotizKopf_frueher) return n;
    int zurueck = 0;
    std::size_t anzahl = 0;
    in >> zurueck;
    in.ignore(1);
    if (!in || !std::getline(in, zeile)) return std::nullopt;
    n.zurueck = zurueck != 0;
    n.wiederherstellung = unmaskiert(zeile);
    // A note of an earlier version that was written again (a box named its
    // copy) has no pieces.
    in >> n.einheit >> anzahl;
    if (!in || anzahl != (n.einheit == 0 ? 0 : teilzahl(n.neu_n, n.einheit))) return std::nullopt;
    n.teile.resize(anzahl);
    for (auto& h : n.teile) in >> std::hex >> h;
    if (!in) return std::nullopt;
    return n;
}

int notiz_schreiben(const std::string& ordner, const Notiz& n) {
    return ganz_anlegen(ordner, ordner + "/" + n.name, notiz_text(n), 0600, true);
}

bool endet_auf(std::string_view s, std::string_view e) { return s.size() > e.size() && s.ends_with(e); }

std::vector<Notiz> notizen(const std::string& ordner) {
    std::vector<Notiz> alle;
    for (const std::string& name : namen_im_ordner(ordner)) {
        if (name.starts_with('.') || !endet_auf(name, kNotizEndung)) continue;
        if (const auto text = datei_lesen(ordner + "/" + name))
            if (auto n = notiz_aus(*text, name)) alle.push_back(std::move(*n));
    }
    return alle;
}

// The copy of a note, when it holds what the note says.
std::optional<std::string> kopie_lesen(const Notiz& n) {
    auto k = datei_lesen(n.kopie);
    if (!k || !haelt(*k, n.alt_n, n.alt_h)) return std::nullopt;
    return k;
}

std::int64_t nanosekunden(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The fingerprints of the pieces of a content.
std::vector<std::uint64_t> teile_von(std::string_view b, std::size_t einheit) {
    std::vector<std::uint64_t> h;
    h.reserve(teilzahl(b.size(), einheit));
    for (std::size_t a = 0; a < b.size(); a += einheit) h.push_back(fingerabdruck(b.substr(a, einheit)));
    return h;
}

// What a file is to the write of a note.
enum class Befund {
    Vorher,       // it holds the content before the write whole
    Geschrieben,  // it holds what the write wrote whole: the write finished
    Geschnitten,  // the write was stopped and cut it
    Anders,       // another program wrote it
};

// The piece at `ab` holds what the file held there before the write: the
// content before up to `bis`, and zeros after it where the file was
// lengthened.
bool wie_vorher(std::string_view teil, std::size_t ab, std::string_view vorher, std::size_t bis) {
    const std::size_t gleich = ab < bis ? std::min(teil.size(), bis - ab) : 0;
    if (teil.substr(0, gleich) != vorher.substr(std::min(ab, vorher.size()), gleich)) return false;
    return teil.find_first_not_of('\0', gleich) == std::string_view::npos;
}

// The piece at `ab` holds what the write of `n` wrote there.
bool wie_geschrieben(const Notiz& n, std::string_view teil, std::size_t ab) {
    const std::size_t i = ab / n.einheit;
    return ab < n.neu_n && i < n.teile.size() && teil.size() == std::min(n.einheit, n.neu_n - ab) &&
           fingerabdruck(teil) == n.teile[i];
}

// What the file holding `inhalt` is to the write of note `n`, whose copy
// holds `vorher`. A write sets the file's length first, then writes from
// its start; a stop leaves each piece as it was or as written, but one: a
// kill can come at any byte, and a power loss tears pages at a sector, so
// one piece may be part of each. A write that failed and puts back what the
// file held starts again at the old length and may be stopped too: one
// piece more may be torn, and where the first write had cut the content
// before off, the lengthening leaves zeros.
// A note of an earlier version knows the whole content only: a file of the
// written length is taken as cut, and its copy offered.
Befund befund(const Notiz& n, std::string_view inhalt, std::string_view vorher) {
    if (inhalt == vorher) return Befund::Vorher;
    if (haelt(inhalt, n.neu_n, n.neu_h)) return Befund::Geschrieben;
    if (inhalt.size() != n.neu_n && !(n.zurueck && inhalt.size() == n.alt_n)) return Befund::Anders;
    if (n.einheit == 0) return Befund::Geschnitten;
    const std::size_t erlaubt = n.zurueck ? 2 : 1;
    std::size_t fremd = 0;
    for (std::size_t ab = 0; ab < inhalt.size(); ab += n.einheit) {
        const std::string_view teil = inhalt.substr(ab, n.einheit);
        if (wie_vorher(teil, ab, vorher, vorher.size()) || wie_geschrieben(n, teil, ab)) continue;
        if (n.zurueck && wie_vorher(teil, ab, vorher, std::min(n.neu_n, vorher.size()))) continue;
        if (++fremd > erlaubt) return Befund::Anders;
    }
    return Befund::Geschnitten;
}

// The note goes, and with `kopie_auch` its copy, unless a box named it. The
// copy first: a stop in between leaves a note without its copy, which the
// next look removes, never a copy that nothing names.
void notiz_entfernen(const std::string& ordner, const Notiz& n, bool kopie_auch) {
    if (kopie_auch && !n.genannt) {
        ::unlink(n.kopie.c_str());
        schritt("kopie_weg");
    }
    ::unlink((ordner + "/" + n.name).c_str());
    ordner_festschreiben(ordner);
}

// The notes of the file `st`, holding `inhalt`, whose write cut it, the
// newest first. The file's other notes go: with their copy where the file
// holds the copy's content or what their write wrote whole (a save that
// finished); else the copy stays, for no file holds what it holds. A copy
// changed since is not ours to remove.
std::vector<Notiz> schnitte(const std::string& ordner, const struct stat& st, std::string_view inhalt) {
    std::vector<Notiz> bleiben;
    for (Notiz& n : notizen(ordner)) {
        if (n.geraet != st.st_dev || n.knoten != st.st_ino) continue;
        const auto vorher = kopie_lesen(n);
        const Befund b = vorher ? befund(n, inhalt, *vorher) : Befund::Anders;
        if (b == Befund::Geschnitten) bleiben.push_back(std::move(n));
        else notiz_entfernen(ordner, n, b != Befund::Anders);
    }
    std::sort(bleiben.begin(), bleiben.end(), [](const Notiz& a, const Notiz& b) { return a.beginn_ns > b.beginn_ns; });
    return bleiben;
}

// A lock on the folder of the copies; released when it goes.
class Ordnersperre {
public:
    // False when the folder is missing or another process holds the lock.
    bool nehmen(const std::string& ordner, int art) {
        fd_ = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return fd_ >= 0 && sperren(fd_, art);
    }
    // The same without waiting.
    bool versuchen(const std::string& ordner, int art) {
        fd_ = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return fd_ >= 0 && ::flock(fd_, art | LOCK_NB) == 0;
    }
    ~Ordnersperre() {
        if (fd_ >= 0) ::close(fd_);
    }

private:
    int fd_ = -1;
};

// Files of ours left half written in the folder by a stopped write (where
// the file system has no unnamed files). Only while the folder's lock is
// held alone: then nothing is being written there.
void reste_entfernen(const std::string& ordner) {
    bool entfernt = false;
    for (const std::string& name : namen_im_ordner(ordner))
        if (name.starts_with(kVerborgen)) entfernt |= ::unlink((ordner + "/" + name).c_str()) == 0;
    if (entfernt) ordner_festschreiben(ordner);
}

// Where a note may name the copy of `datei`: the start of its name (at most
// 40 bytes of whole characters, without leading dots), the time of the
// write, a number after the first, and the file's ending when it is short.
// However long the file's name, the copy's stays short.
std::string kopiename(const std::string& datei, const std::string& zeit, int nummer) {
    std::string name = datei.substr(datei.find_last_of('/') + 1);
    std::string endung;
    if (const auto p = name.find_last_of('.'); p != std::string::npos && p > 0 && name.size() - p <= 8) {
        endung = name.substr(p);
        name.resize(p);
    }
    name.erase(0, name.find_first_not_of('.') == std::string::npos ? name.size() : name.find_first_not_of('.'));
    if (name.size() > 40) {
        std::size_t ende = 40;
        while (ende > 0 && (static_cast<unsigned char>(name[ende]) & 0xC0) == 0x80) --ende;
        name.resize(ende);
    }
    if (!name.empty()) name += ' ';
    name += zeit;
    if (nummer > 1) name += " (" + std::to_string(nummer) + ")";
    return name + endung;
}

// `inhalt` kept in a new copy in `ordner`, complete or not at all, under a
// name no other copy has; `kopie` names it. `vorher` runs with each name
// before the copy takes it (and, should another copy take it first, again
// with the next one): it writes the note that names the copy, so a stop
// leaves no copy that nothing names. The error number.
int kopie_ablegen(const std::string& ordner, const std::string& datei, std::string_view inhalt, std::string& kopie,
                  const std::function<int(const std::string&)>& vorher = {}) {
    const std::time_t jetzt = std::time(nullptr);
    std::tm t {};
    ::localtime_r(&jetzt, &t);
    char zeit[32];
    std::strftime(zeit, sizeof zeit, "%Y-%m-%d %H-%M-%S", &t);
    Neue_Datei d;
    if (const int e = d.anlegen(ordner, 0600); e != 0) return e;
    if (const int e = d.schreiben(inhalt); e != 0) return e;
    for (int nummer = 1; nummer <= 999; ++nummer) {
        kopie = ordner + "/" + kopiename(datei, zeit, nummer);
        struct stat st {};
        if (::lstat(kopie.c_str(), &st) == 0) continue;
        if (vorher)
            if (const int e = vorher(kopie); e != 0) return e;
        const int e = d.benennen(kopie, false);
        if (e != EEXIST) return e;
    }
    return EEXIST;
}

// The file a name leads to, as one absolute path.
std::string absolut(const std::string& pfad) {
    char buf[PATH_MAX];
    return ::realpath(pfad.c_str(), buf) ? std::string(buf) : pfad;
}

// The bytes over the file's content. The length first, with the time, made
// durable: from then on the file has the length and a time the note
// foresaw, however the write stops. Then the bytes, made durable too.
int an_ort_schreiben(int fd, std::string_view bytes) {
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return errno;
    const timespec jetzt[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
    if (::futimens(fd, jetzt) != 0) return errno;
    if (::fsync(fd) != 0) return errno;
    if (const int e = schritt("laenge"); e != 0) return e;
    std::size_t geschrieben = 0;
    while (geschrieben < bytes.size()) {
        std::size_t stueck = bytes.size() - geschrieben;
        if (g_stuecke)
            if (const int e = g_stuecke(geschrieben, bytes.size(), stueck); e != 0) return e;
        stueck = std::clamp<std::size_t>(stueck, 1, bytes.size() - geschrieben);
        const ssize_t n = ::pwrite(fd, bytes.data() + geschrieben, stueck, static_cast<off_t>(geschrieben));
        if (n >= 0) geschrieben += static_cast<std::size_t>(n);
        else if (errno != EINTR) return errno;
    }
    if (const int e = schritt("geschrieben"); e != 0) return e;
    if (::fsync(fd) != 0) return errno;
    return 0;
}

// Closes a file when it goes (its locks go with it).
struct Offen {
    int fd;
    ~Offen() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

namespace dateihilfe {

bool an_ort_ersetzen(const std::string& ziel, std::string_view bytes, Dateifehler* fehler) {
    const Offen datei{::open(ziel.c_str(), O_RDWR | O_CLOEXEC)};
    if (datei.fd < 0) {
        setze(fehler, errno);
        return false;
    }
    // Another program of ours writing this file in place finishes first.
    if (!sperren(datei.fd, LOCK_EX)) {
        setze(fehler, EWOULDBLOCK);
        return false;
    }
    const std::string ordner = sicherungsordner();
    // Without a copy the old content would not be safe: nothing is written,
    // and where the copy failed is named.
    auto ohne_kopie = [&](int e) {
        setze(fehler, e);
        if (fehler) fehler->sicherungsordner = ordner;
        return false;
    };
    if (const int e = ordner_anlegen(ordner); e != 0) return ohne_kopie(e);
    Ordnersperre sperre;
    if (!sperre.nehmen(ordner, LOCK_SH)) return ohne_kopie(EWOULDBLOCK);
    schritt("gesperrt");

    // The way back is what the file holds now, whatever an earlier note says.
    std::string alt;
    struct stat st {};
    if (const int e = alles_lesen(datei.fd, alt); e != 0) {
        setze(fehler, e);
        return false;
    }
    if (::fstat(datei.fd, &st) != 0) {
        setze(fehler, errno);
        return false;
    }
    // Notes of earlier writes that did not cut what the file holds now (it
    // was written whole since, by us or another program) go now: the
    // newest note that cuts the file is this write's from here on.
    schnitte(ordner, st, alt);
    Notiz n;
    n.datei = absolut(ziel);
    n.geraet = st.st_dev;
    n.knoten = st.st_ino;
    timespec jetzt {};
    ::clock_gettime(CLOCK_REALTIME, &jetzt);
    n.beginn_ns = nanosekunden(jetzt);
    n.alt_n = alt.size();
    n.alt_h = fingerabdruck(alt);
    n.neu_n = bytes.size();
    n.neu_h = fingerabdruck(bytes);
    n.einheit = kEinheit;
    n.teile = teile_von(bytes, kEinheit);
    const Zuruecknahme* z = g_zuruecknahme;
    if (z) n.wiederherstellung = z->quelle;
    if (z && alt.size() == z->jetzt_n && fingerabdruck(alt) == z->jetzt_h) {
        // A put-back: what the file holds is kept already, in the copy the
        // user was told of, which stays.
        n.kopie = z->jetzt_kopie;
        n.name = n.kopie.substr(n.kopie.find_last_of('/') + 1) + std::string(kNotizEndung);
        n.genannt = true;
        if (const int e = notiz_schreiben(ordner, n); e != 0) return ohne_kopie(e);
        schritt("notiz");
    } else {
        // The note before the copy has its name: one without the other is a
        // note without copy, which the next look removes.
        auto notiz_fuer = [&](const std::string& kopie) {
            if (!n.name.empty()) ::unlink((ordner + "/" + n.name).c_str());
            n.kopie = kopie;
            n.name = kopie.substr(ordner.size() + 1) + std::string(kNotizEndung);
            const int e = notiz_schreiben(ordner, n);
            if (e == 0) schritt("notiz");
            return e;
        };
        if (const int e = kopie_ablegen(ordner, n.datei, alt, n.kopie, notiz_fuer); e != 0) {
            if (!n.name.empty()) ::unlink((ordner + "/" + n.name).c_str());
            return ohne_kopie(e);
        }
    }
    schritt("kopie");

    if (const int e = an_ort_schreiben(datei.fd, bytes); e != 0) {
        // A write refused before it changed anything (a length over the
        // file-size limit) leaves nothing to put back.
        std::string jetzt_inhalt;
        const bool unveraendert = alles_lesen(datei.fd, jetzt_inhalt) == 0 && jetzt_inhalt == alt;
        // The note says so before the content goes back: a stop while it
        // does leaves pieces of both writes.
        if (!unveraendert) {
            n.zurueck = true;
            notiz_schreiben(ordner, n);
        }
        if (unveraendert || an_ort_schreiben(datei.fd, alt) == 0) {
            // Put back: the file holds what it held, as its earlier notes say.
            notiz_entfernen(ordner, n, true);
            setze(fehler, e);
            return false;
        }
        // Neither: the error box names the copy, so it stays when its note
        // goes; the note stays for the next opening.
        n.genannt = true;
        notiz_schreiben(ordner, n);
        setze(fehler, e);
        if (fehler) fehler->sicherung = n.kopie;
        return false;
    }
    schritt("fertig");
    // The file holds all of the new content: no note of this file, of this
    // write or an earlier one, is a way back any more.
    for (const Notiz& frueher : notizen(ordner))
        if (frueher.geraet == n.geraet && frueher.knoten == n.knoten) notiz_entfernen(ordner, frueher, true);
    return true;
}

void ersetzte_datei_vergessen(std::uint64_t geraet, std::uint64_t knoten) {
    const std::string ordner = sicherungsordner();
    Ordnersperre sperre;
    if (!sperre.nehmen(ordner, LOCK_EX)) return;
    for (const Notiz& n : notizen(ordner))
        if (n.geraet == geraet && n.knoten == knoten) notiz_entfernen(ordner, n, true);
}

} // namespace dateihilfe

void schreibschritte_beobachten(int (*beobachter)(const char* schritt)) { g_beobachter = beobachter; }

void schreibstuecke_beobachten(int (*beobachter)(std::size_t geschrieben, std::size_t gesamt, std::size_t& stueck)) {
    g_stuecke = beobachter;
}

std::string sicherungsordner() {
    const char* daten = std::getenv("XDG_DATA_HOME");
    std::string basis;
    if (daten && daten[0] == '/') basis = daten;
    else if (const char* heim = std::getenv("HOME"); heim && *heim) basis = std::string(heim) + "/.local/share";
    else basis = "/tmp";
    return basis + "/RIRazer/Sicherungen";
}

std::optional<Gepruefte_Datei> datei_pruefen_und_lesen(const std::string& pfad, Dateifehler* fehler) {
    // The shared lock keeps every write in place of the file away while it
    // is read and its notes are judged: no running write's way back goes.
    int e = 0;
    const Offen datei{zum_lesen_oeffnen(pfad, e)};
    Gepruefte_Datei g;
    struct stat st {};
    if (datei.fd >= 0) e = alles_lesen(datei.fd, g.inhalt);
    if (e == 0 && ::fstat(datei.fd, &st) != 0) e = errno;
    if (e != 0) {
        setze(fehler, e);
        return std::nullopt;
    }
    const std::string ordner = sicherungsordner();
    {
        Ordnersperre allein;
        if (allein.versuchen(ordner, LOCK_EX)) reste_entfernen(ordner);
    }
    std::vector<Notiz> treffer = schnitte(ordner, st, g.inhalt);
    if (treffer.empty()) return g;
    // The last write that cut it is the one whose content before it the
    // file held; an earlier one's copy is no way back from here, and stays.
    for (std::size_t i = 1; i < treffer.size(); ++i) notiz_entfernen(ordner, treffer[i], false);
    Notiz& n = treffer.front();
    // The box names its copy from now on: it stays when the note goes.
    if (!n.genannt) {
        n.genannt = true;
        notiz_schreiben(ordner, n);
    }
    Unterbrochenes_Schreiben u{pfad, n.kopie, n.name, n.alt_n, n.alt_h, false};
    // A stopped put-back offers again the copy it was putting back.
    if (!n.wiederherstellung.empty())
        if (const auto q = datei_lesen(n.wiederherstellung); q && haelt(*q, n.neu_n, n.neu_h))
            u = Unterbrochenes_Schreiben{pfad, n.wiederherstellung, n.name, n.neu_n, n.neu_h, true};
    g.unterbrochen = std::move(u);
    return g;
}

void unterbrochenes_schreiben_vergessen(const Unterbrochenes_Schreiben& u) {
    const std::string ordner = sicherungsordner();
    Ordnersperre sperre;
    sperre.nehmen(ordner, LOCK_SH);
    ::unlink((ordner + "/" + u.notiz).c_str());
    ordner_festschreiben(ordner);
}

bool unterbrochenes_schreiben_zuruecknehmen(const Unterbrochenes_Schreiben& u, std::string& jetzt_kopie,
                                           Dateifehler* fehler) {
    const auto alt = datei_lesen(u.kopie);
    if (!alt || !haelt(*alt, u.kopie_n, u.kopie_h)) {
        setze(fehler, ENOENT);
        return false;
    }
    const auto jetzt = datei_lesen(u.datei, fehler);
    if (!jetzt) return false;
    // What the file holds now is no one's way back yet: it is kept as well.
    const std::string ordner = sicherungsordner();
    {
        Ordnersperre sperre;
        if (!sperre.nehmen(ordner, LOCK_SH)) {
            setze(fehler, EWOULDBLOCK);
            if (fehler) fehler->sicherungsordner = ordner;
            return false;
        }
        if (const int e = kopie_ablegen(ordner, absolut(u.datei), *jetzt, jetzt_kopie); e != 0) {
            setze(fehler, e);
            if (fehler) fehler->sicherungsordner = ordner;
            return false;
        }
    }
    // The note of the stopped write stays until the content is back: a
    // put-back stopped before its own note is written leaves the file as it
    // was, still cut by that write.
    const Zuruecknahme z{jetzt_kopie, jetzt->size(), fingerabdruck(*jetzt), u.kopie};
    g_zuruecknahme = &z;
    const bool zurueck = datei_sicher_schreiben(u.datei, *alt, fehler);
    g_zuruecknahme = nullptr;
    if (zurueck) unterbrochenes_schreiben_vergessen(u);
    return zurueck;
}

bool datei_sichern_frei(const std::string& von, const std::function<std::string(int)>& name, std::string& kopie,
                        Dateifehler* fehler) {
    const std::string ordner = sicherungsordner();
    kopie = ordner + "/" + name(1);
    if (const int e = ordner_anlegen(ordner); e != 0) {
        setze(fehler, e);
        return false;
    }
    // Shared, as a write in place holds it: the copy is not taken for a
    // half-written file while it is written.
    Ordnersperre sperre;
    sperre.nehmen(ordner, LOCK_SH);
    return datei_kopieren_frei(von, [&](int n) { return ordner + "/" + name(n); }, kopie, fehler);
}

} // namespace rir
