// The way back of a write in place. Where the folder of a file takes no new
// file, the file is written where it stands; its content is first kept in a
// copy in the user's own folder, with a note that says which file the write
// cut and what it looks like once the write has begun. The next opening of
// that file, under whatever name, finds the note and offers the copy.
//
// Locks: a write in place holds a lock on its file (two writers of one file
// take turns) and a shared lock on the folder of the copies for as long as
// it writes; whoever judges or removes notes and copies of other writes
// holds the folder's lock alone, so no write's way back goes while that
// write runs.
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

int schritt(const char* name) { return g_beobachter ? g_beobachter(name) : 0; }

constexpr const char* kNotizKopf = "RIRazer Sicherung 2";
constexpr std::string_view kNotizEndung = ".ziel";
// File times may lag the clock read before the write by a tick of the
// kernel's coarse clock; a file older than this by more was not touched by
// the write.
constexpr std::int64_t kZeitSpielraum_ns = 2'000'000'000;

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
};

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
      << (n.genannt ? 1 : 0) << '\n';
    return o.str();
}

std::optional<Notiz> notiz_aus(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    std::string kopf, datei, kopie;
    if (!std::getline(in, kopf) || kopf != kNotizKopf || !std::getline(in, datei) || !std::getline(in, kopie))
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
    return n;
}

int notiz_schreiben(const std::string& ordner, const Notiz& n) {
    return ganz_anlegen(ordner, ordner + "/" + n.name, notiz_text(n), 0600, true);
}

bool endet_auf(std::string_view s, std::string_view e) { return s.size() > e.size() && s.ends_with(e); }

// The names in the folder (none when it cannot be read).
std::vector<std::string> eintraege(const std::string& ordner) {
    std::vector<std::string> namen;
    if (DIR* d = ::opendir(ordner.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") namen.push_back(name);
        }
        ::closedir(d);
    }
    return namen;
}

std::vector<Notiz> notizen(const std::string& ordner) {
    std::vector<Notiz> alle;
    for (const std::string& name : eintraege(ordner)) {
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

// Whether the write of note `n` cut the file `st` that holds `inhalt`: the
// file it wrote (under any name), with the length and a time from that
// write on, holding neither all of the old content nor all of the new one.
bool schneidet(const Notiz& n, const struct stat& st, std::string_view inhalt) {
    return n.geraet == st.st_dev && n.knoten == st.st_ino && static_cast<std::size_t>(st.st_size) == n.neu_n &&
           nanosekunden(st.st_mtim) >= n.beginn_ns - kZeitSpielraum_ns && !haelt(inhalt, n.neu_n, n.neu_h) &&
           !haelt(inhalt, n.alt_n, n.alt_h);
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

// The notes of the file `st`, holding `inhalt`, whose write cut it and whose
// copy is whole; the file's other notes go, with the copies no box named
// (a copy changed since is not ours to remove). `ganz`, asked once and only
// for a file with notes: the content reads as whole of its kind, so no write
// cut it.
std::vector<Notiz> schnitte(const std::string& ordner, const struct stat& st, std::string_view inhalt,
                            const std::function<bool(std::string_view)>& ganz) {
    std::vector<Notiz> bleiben;
    std::optional<bool> ist_ganz;
    for (Notiz& n : notizen(ordner)) {
        if (n.geraet != st.st_dev || n.knoten != st.st_ino) continue;
        if (!ist_ganz) ist_ganz = ganz && ganz(inhalt);
        const bool kopie_ganz = kopie_lesen(n).has_value();
        if (!*ist_ganz && kopie_ganz && schneidet(n, st, inhalt)) bleiben.push_back(std::move(n));
        else notiz_entfernen(ordner, n, kopie_ganz);
    }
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
    for (const std::string& name : eintraege(ordner))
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

// The content of an open file from its start; the error number.
int alles_lesen(int fd, std::string& inhalt) {
    inhalt.clear();
    char buf[65536];
    for (off_t pos = 0;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, pos);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return 0;
        inhalt.append(buf, static_cast<std::size_t>(n));
        pos += n;
    }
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
        const ssize_t n = ::pwrite(fd, bytes.data() + geschrieben, bytes.size() - geschrieben,
                                   static_cast<off_t>(geschrieben));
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
    // was written whole since, by us or another program) would name it
    // once this write has changed its time: they go now.
    schnitte(ordner, st, alt, {});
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
    schritt("kopie");

    if (const int e = an_ort_schreiben(datei.fd, bytes); e != 0) {
        // A write refused before it changed anything (a length over the
        // file-size limit) leaves nothing to put back.
        std::string jetzt_inhalt;
        const bool unveraendert = alles_lesen(datei.fd, jetzt_inhalt) == 0 && jetzt_inhalt == alt;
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

std::string sicherungsordner() {
    const char* daten = std::getenv("XDG_DATA_HOME");
    std::string basis;
    if (daten && daten[0] == '/') basis = daten;
    else if (const char* heim = std::getenv("HOME"); heim && *heim) basis = std::string(heim) + "/.local/share";
    else basis = "/tmp";
    return basis + "/RIRazer/Sicherungen";
}

std::optional<Unterbrochenes_Schreiben> unterbrochenes_schreiben(const std::string& pfad,
                                                                 const std::function<bool(std::string_view)>& ganz) {
    const std::string ordner = sicherungsordner();
    // While a write runs, its note and copy are not judged: they are its way back.
    Ordnersperre sperre;
    if (!sperre.nehmen(ordner, LOCK_EX)) return std::nullopt;
    reste_entfernen(ordner);
    struct stat st {};
    if (::stat(pfad.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    const auto alle = notizen(ordner);
    if (std::none_of(alle.begin(), alle.end(),
                     [&](const Notiz& n) { return n.geraet == st.st_dev && n.knoten == st.st_ino; }))
        return std::nullopt;
    const auto jetzt = datei_lesen(pfad);
    if (!jetzt) return std::nullopt;
    // The last write that cut it is the one whose content before it the
    // file held; an earlier one's copy is no way back from here.
    std::vector<Notiz> treffer = schnitte(ordner, st, *jetzt, ganz);
    if (treffer.empty()) return std::nullopt;
    std::sort(treffer.begin(), treffer.end(), [](const Notiz& a, const Notiz& b) { return a.beginn_ns > b.beginn_ns; });
    for (std::size_t i = 1; i < treffer.size(); ++i) notiz_entfernen(ordner, treffer[i], true);
    const Notiz& n = treffer.front();
    return Unterbrochenes_Schreiben{pfad, n.kopie, n.name, n.alt_n, n.alt_h};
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
    unterbrochenes_schreiben_vergessen(u);
    return datei_sicher_schreiben(u.datei, *alt, fehler);
}

} // namespace rir
