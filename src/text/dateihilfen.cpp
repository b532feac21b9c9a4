/*
 * Provides the file operations under the safe write: reading and writing whole contents, locking,
 * following links and creating files that get their name only when complete. A Neue_Datei goes
 * through anlegen, schreiben and benennen in that order, and ganz_anlegen runs all three. The data
 * is made durable before the name is given, and the folder after it, so a stop leaves no
 * half-written file under the target's name. Most functions return an errno value, with 0 for
 * success, and the destructor removes what was not named.
 */
#include "text/dateihilfen.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace rir::dateihilfe {

// Starts from a fresh Dateifehler, so that details of an earlier failure, such as the path of a
// copy, do not stay beside the new number.
void setze(Dateifehler* f, int nummer) {
    if (!f) return;
    *f = Dateifehler{};
    f->nummer = nummer;
    f->beschreibung = fehlerbeschreibung(nummer);
}

// write may take fewer bytes than asked, so the loop goes on from the count reached; a call
// interrupted by a signal is repeated.
int alles_schreiben(int fd, std::string_view bytes) {
    std::size_t geschrieben = 0;
    while (geschrieben < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + geschrieben, bytes.size() - geschrieben);
        if (n >= 0) geschrieben += static_cast<std::size_t>(n);
        else if (errno != EINTR) return errno;
    }
    return 0;
}

// pread with its own position reads from the start wherever the descriptor's offset stands, and
// leaves that offset alone. After an error inhalt may hold the part read so far.
int alles_lesen(int fd, std::string& inhalt) {
    inhalt.clear();
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) inhalt.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    bool strom = false;   // a pipe or a device: read as it comes
    for (off_t pos = 0;;) {
        const ssize_t n = strom ? ::read(fd, buf, sizeof buf) : ::pread(fd, buf, sizeof buf, pos);
        if (n < 0) {
            if (errno == EINTR) continue;
            // ESPIPE says that the descriptor cannot seek. The switch to read happens only before
            // the first byte, so nothing is read twice.
            if (errno == ESPIPE && !strom && pos == 0) {
                strom = true;
                continue;
            }
            return errno;
        }
        if (n == 0) return 0;
        inhalt.append(buf, static_cast<std::size_t>(n));
        pos += n;
    }
}

int zum_lesen_oeffnen(const std::string& pfad, int& fehler) {
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fehler = errno;
        return -1;
    }
    struct stat st {};
    // The folder test comes before the lock, so a folder is reported at once as EISDIR without
    // waiting for a lock.
    fehler = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? EISDIR : sperren(fd, LOCK_SH) ? 0 : EWOULDBLOCK;
    if (fehler == 0) return fd;
    ::close(fd);
    return -1;
}

// Works from the top down: for a missing /a/b/c it first makes sure of /a/b, then creates c. The
// test p > 0 ends the recursion below the root.
int ordner_anlegen(const std::string& ordner) {
    struct stat st {};
    if (::stat(ordner.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT) return errno;
    if (auto p = ordner.find_last_of('/'); p != std::string::npos && p > 0)
        if (const int e = ordner_anlegen(ordner.substr(0, p)); e != 0) return e;
    // EEXIST counts as success, since another process may have made the folder after the stat
    // above.
    if (::mkdir(ordner.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    return 0;
}

// Syncing a file does not make its folder entry durable; the folder needs its own fsync. A failure
// is not reported.
void ordner_festschreiben(const std::string& ordner) {
    const int dfd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

std::string ordner_von(const std::string& pfad) {
    const auto p = pfad.find_last_of('/');
    if (p == std::string::npos) return ".";
    return p == 0 ? "/" : pfad.substr(0, p);
}

std::vector<std::string> namen_im_ordner(const std::string& ordner) {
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

namespace {

int (*g_neue_beobachter)(const char*) = nullptr;

// The first 12 of 16 hex digits, which is 48 random bits. Each thread has its own generator, so no
// lock is needed.
std::string zufallsteil() {
    thread_local std::mt19937_64 z{std::random_device{}() ^
                                   static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    return hex16(z()).substr(0, 12);
}

std::string zufallsname() { return std::string(kVerborgen) + zufallsteil(); }

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so a bare name comes back
// whole.
std::string name_von(const std::string& pfad) { return pfad.substr(pfad.find_last_of('/') + 1); }

// The lock of a file being written: taken at once (nobody else knows the
// file yet); a file system without such locks writes without.
void schreibsperre(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EINTR) {
    }
}

} // namespace

bool link_aufloesen(const std::string& pfad, std::string& ziel, int& fehler) {
    ziel = pfad;
    // The limit of 40 links ends a loop of links, which is then reported as ELOOP.
    for (int schritt = 0; schritt < 40; ++schritt) {
        struct stat st {};
        if (::lstat(ziel.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        // Some file systems report length 0 for a link, hence the 255. The two spare bytes let a
        // link that grew since lstat show itself below by filling the buffer.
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
        // A relative link counts from the folder of the link itself: /a/b pointing to ../c gives
        // /a/../c.
        if (weiter.front() != '/') {
            const auto p = ziel.find_last_of('/');
            if (p != std::string::npos) weiter = ziel.substr(0, p + 1) + weiter;
        }
        ziel = std::move(weiter);
    }
    fehler = ELOOP;
    return false;
}

// The fingerprint makes the mark a fixed 16 digits. A full hidden name has 9 + 16 + 1 + 5 + 12 =
// 43 bytes, whatever the length of the target's name.
std::string verborgener_anfang(const std::string& ziel) {
    return std::string(kVerborgen) + hex16(fingerabdruck(name_von(ziel))) + "-";
}

std::string verborgener_name(const std::string& ziel, bool ganz) {
    return verborgener_anfang(ziel) + (ganz ? "ganz-" : "teil-") + zufallsteil();
}

// The kernel's rename without replacing checks and renames in one step. The other ways are tried
// only when the error says that the file system or kernel lacks the one before; a real failure
// such as EEXIST is returned at once.
int umbenennen_ohne_ersetzen(const std::string& von, const std::string& nach) {
    if (::renameat2(AT_FDCWD, von.c_str(), AT_FDCWD, nach.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system that knows no such rename: a second link, then the
    // first one goes.
    if (::link(von.c_str(), nach.c_str()) == 0) {
        ::unlink(von.c_str());
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP) return errno;
    // Nor links (a memory stick's file system): a rename after a look.
    struct stat st {};
    if (::lstat(nach.c_str(), &st) == 0) return EEXIST;
    return ::rename(von.c_str(), nach.c_str()) == 0 ? 0 : errno;
}

int neuer_schritt(const char* name) { return g_neue_beobachter ? g_neue_beobachter(name) : 0; }

// benennen clears name_ on success, so only a leftover hidden name is unlinked here. An unnamed
// file vanishes when its descriptor is closed.
Neue_Datei::~Neue_Datei() {
    if (fd_ >= 0) ::close(fd_);
    if (!name_.empty()) ::unlink(name_.c_str());
}

int Neue_Datei::anlegen(const std::string& ordner, mode_t modus, const std::string& ziel) {
    ordner_ = ordner;
    fd_ = ::open(ordner.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, modus);
    if (fd_ < 0) {
        // Only a file system without unnamed files gets a named one.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
        for (int versuch = 0; versuch < 100 && fd_ < 0; ++versuch) {
            const std::string name = ordner + "/" + (ziel.empty() ? zufallsname() : verborgener_name(ziel, false));
            // O_EXCL makes a name already taken fail with EEXIST, and the loop then draws another.
            // The mode stays 0600 until fchmod below sets the wanted one.
            fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd_ >= 0) name_ = name;
            else if (errno != EEXIST) return errno;
        }
        if (fd_ < 0) return EEXIST;
    }
    // Locked before any content is written. The fchmod after it is needed because open reduces the
    // mode by the umask.
    schreibsperre(fd_);
    ::fchmod(fd_, modus);
    return 0;
}

// The fsync belongs before benennen: otherwise a power loss could leave the final name on a file
// whose data never reached the disk.
int Neue_Datei::schreiben(std::string_view bytes) {
    if (const int e = alles_schreiben(fd_, bytes); e != 0) return e;
    return ::fsync(fd_) == 0 ? 0 : errno;
}

int Neue_Datei::benennen(const std::string& ziel, bool ersetzen) {
    if (name_.empty()) {
        const std::string fd_name = "/proc/self/fd/" + std::to_string(fd_);
        if (!ersetzen) {
            // linkat does not replace an existing target, so EEXIST comes back from here and the
            // caller may try another name with the same object.
            if (::linkat(AT_FDCWD, fd_name.c_str(), AT_FDCWD, ziel.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                ordner_festschreiben(ordner_);
                return 0;
            }
            if (errno != ENOENT) return errno;   // ENOENT: no /proc to name it through
        }
        // Replacing: a hidden name first, renamed over the target below.
        for (int versuch = 0; versuch < 100 && name_.empty(); ++versuch) {
            const std::string name = ordner_ + "/" + verborgener_name(ziel, true);
            if (::linkat(AT_FDCWD, fd_name.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) name_ = name;
            else if (errno != EEXIST) return errno;
        }
        if (name_.empty()) return EEXIST;
        ganz_ = true;
    } else if (ersetzen && !ganz_) {
        // Written under a name of its own from the start: once whole, the
        // name says so, before it replaces the target.
        const std::string name = ordner_ + "/" + verborgener_name(ziel, true);
        if (const int e = umbenennen_ohne_ersetzen(name_, name); e != 0) return e;
        name_ = name;
        ganz_ = true;
    }
    // A value other than 0 from the observer stops the write here like an error: the target is
    // untouched, and the destructor removes the hidden file.
    if (ersetzen)
        if (const int e = neuer_schritt("benannt"); e != 0) return e;
    const int e = ersetzen ? (::rename(name_.c_str(), ziel.c_str()) == 0 ? 0 : errno)
                           : umbenennen_ohne_ersetzen(name_, ziel);
    if (e != 0) return e;
    // The hidden name no longer exists, so the destructor must have nothing to unlink. The lock is
    // released only after the folder is synced.
    name_.clear();
    ordner_festschreiben(ordner_);
    ::flock(fd_, LOCK_UN);
    return 0;
}

int ganz_anlegen(const std::string& ordner, const std::string& ziel, std::string_view bytes, mode_t modus,
                 bool ersetzen) {
    Neue_Datei d;
    if (const int e = d.anlegen(ordner, modus, ziel); e != 0) return e;
    if (const int e = d.schreiben(bytes); e != 0) return e;
    return d.benennen(ziel, ersetzen);
}

// Polls every 10 ms for up to 2 seconds, because flock itself has no time limit. The steady clock
// keeps the wait independent of changes to the system time.
bool sperren(int fd, int art) {
    using namespace std::chrono;
    const auto bis = steady_clock::now() + seconds(2);
    for (;;) {
        if (::flock(fd, art | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return true;
        if (steady_clock::now() >= bis) return false;
        std::this_thread::sleep_for(milliseconds(10));
    }
}

// The multiplication wraps modulo 2^64, which is well defined for unsigned values. Notes on disk
// store these results, so other constants would make existing notes match nothing.
std::uint64_t fingerabdruck(std::string_view b) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : b) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool haelt(std::string_view inhalt, std::size_t n, std::uint64_t h) {
    return inhalt.size() == n && fingerabdruck(inhalt) == h;
}

// Sixteen digits and the closing null fill the 17 bytes. Leading zeros are kept, so the width is
// fixed and zufallsteil can cut 12 digits from it.
std::string hex16(std::uint64_t h) {
    char b[17];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(h));
    return b;
}

} // namespace rir::dateihilfe

namespace rir {

// Passing nullptr ends the observation; neuer_schritt then returns 0 and writes go on undisturbed.
void neue_dateien_beobachten(int (*beobachter)(const char* schritt)) { dateihilfe::g_neue_beobachter = beobachter; }

} // namespace rir
