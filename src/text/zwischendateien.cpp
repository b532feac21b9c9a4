// What a write through a new file leaves beside its target when it is
// stopped before the rename: a hidden file marked whole (the new content,
// complete and durable, that never replaced the target) or marked partial
// (a file system without unnamed files writes under the hidden name from
// the start). Only the first can hold anything worth offering.
#include "text/dateihilfen.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rir {

using namespace dateihilfe;

namespace {

std::int64_t geaendert_ns(const struct stat& st) {
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

// A rest opened and locked for us alone; false when another process still
// holds its lock (its write runs) or it is no plain file of its own.
bool rest_nehmen(const std::string& pfad, std::shared_ptr<const int>& sperre, struct stat& st) {
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    sperre = std::shared_ptr<const int>(new int(fd), [](const int* f) {
        ::close(*f);
        delete f;
    });
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        // A file system without such locks cannot tell: the rest is judged.
        return errno != EWOULDBLOCK;
    }
}

} // namespace

std::optional<Liegengebliebenes_Speichern> liegengebliebenes_speichern(
    const std::string& pfad, const std::function<bool(std::string_view)>& ganz) {
    Liegengebliebenes_Speichern l;
    l.datei = pfad;
    int linkfehler = 0;
    if (!link_aufloesen(pfad, l.ziel, linkfehler)) return std::nullopt;
    struct stat st {};
    if (::stat(l.ziel.c_str(), &st) != 0) {
        if (errno != ENOENT) return std::nullopt;
        l.datei_fehlt = true;
    } else if (!S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    std::string jetzt;
    if (!l.datei_fehlt) {
        auto inhalt = datei_lesen(l.ziel);
        if (!inhalt) return std::nullopt;
        jetzt = std::move(*inhalt);
    }
    const std::string ordner = ordner_von(l.ziel);
    const std::string anfang = verborgener_anfang(l.ziel);
    std::optional<Liegengebliebenes_Speichern> bester;
    std::int64_t bester_ns = 0;
    bool entfernt = false;
    for (const std::string& name : namen_im_ordner(ordner)) {
        if (!name.starts_with(anfang)) continue;
        const std::string art = name.substr(anfang.size(), 5);
        if (art != "ganz-" && art != "teil-") continue;
        Liegengebliebenes_Speichern r = l;
        r.rest = ordner + "/" + name;
        struct stat rs {};
        if (!rest_nehmen(r.rest, r.sperre, rs)) continue;
        // A rest that cannot be read is left as it is.
        if (art == "ganz-" && alles_lesen(*r.sperre, r.inhalt) != 0) continue;
        // A rest older than the file was followed by a later write of it.
        // One of the same time is offered: file times are coarse, and a
        // question loses nothing.
        const bool anbieten = art == "ganz-" && ganz && ganz(r.inhalt) &&
                              (l.datei_fehlt || (r.inhalt != jetzt && geaendert_ns(rs) >= geaendert_ns(st)));
        if (anbieten && (!bester || geaendert_ns(rs) > bester_ns)) {
            // An earlier stopped write that a later one followed.
            if (bester) entfernt |= ::unlink(bester->rest.c_str()) == 0;
            bester = std::move(r);
            bester_ns = geaendert_ns(rs);
        } else {
            entfernt |= ::unlink(r.rest.c_str()) == 0;
        }
    }
    if (entfernt) ordner_festschreiben(ordner);
    return bester;
}

bool liegengebliebenes_speichern_beenden(const Liegengebliebenes_Speichern& l, Dateifehler* fehler) {
    if (!datei_sicher_schreiben(l.datei, l.inhalt, fehler)) return false;
    ::unlink(l.rest.c_str());
    ordner_festschreiben(ordner_von(l.rest));
    return true;
}

bool liegengebliebenes_speichern_behalten(const Liegengebliebenes_Speichern& l,
                                          const std::function<std::string(int)>& name, std::string& kopie,
                                          Dateifehler* fehler) {
    int e = EEXIST;
    for (int n = 1; n <= 999 && e == EEXIST; ++n) {
        kopie = name(n);
        e = umbenennen_ohne_ersetzen(l.rest, kopie);
    }
    if (e != 0) {
        setze(fehler, e);
        return false;
    }
    ordner_festschreiben(ordner_von(kopie));
    // Under its new name it is a copy like any other, which a reader may
    // open at once.
    if (l.sperre) ::flock(*l.sperre, LOCK_UN);
    return true;
}

} // namespace rir
