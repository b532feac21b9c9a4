// A write in place, as an ordinary user, stopped at each of its steps (a
// child process killed there, or by the file-size limit while it writes the
// copy) or failing: the file is whole or is offered what it held before, the
// way back is what the file held when the write began, and nothing half
// written stays behind.
#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <sstream>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/fremder_nutzer.h"
#include "sicherungsordner.h"
#include "text/kindprozess.h"
#include "text/testordner.h"
#include "text/textdatei.h"

using namespace rir;
using namespace rir::test;
namespace fs = std::filesystem;

namespace {

// How a child's write is stopped.
struct Stopp {
    const char* schritt = nullptr;        // killed at this step
    std::optional<std::size_t> bei{};     // killed before byte `bei` of its write in place number `schreiben`
    int schreiben = 1;
    std::optional<std::size_t> fehler_bei{};   // its first write in place fails (EIO) before this byte
    rlim_t grenze = 0;                    // the file-size limit (0: none)
    const char* halt = nullptr;           // it waits at this step for weiter()
};

Stopp g_stopp;
int g_halt_melden = -1, g_halt_warten = -1;
int g_schreiben = 0;   // the writes in place the child began

int schritt_im_kind(const char* schritt) {
    if (g_stopp.halt && std::strcmp(schritt, g_stopp.halt) == 0) Kindprozess::anhalten(g_halt_melden, g_halt_warten);
    if (g_stopp.schritt && std::strcmp(schritt, g_stopp.schritt) == 0) ::raise(SIGKILL);
    return 0;
}

int stueck_im_kind(std::size_t geschrieben, std::size_t, std::size_t& stueck) {
    if (geschrieben == 0) ++g_schreiben;
    // Pieces end where the test stops or fails the write: exactly there.
    auto bis = [&](std::size_t grenze) {
        if (geschrieben < grenze) stueck = std::min(stueck, grenze - geschrieben);
    };
    if (g_schreiben == 1 && g_stopp.fehler_bei) {
        if (geschrieben >= *g_stopp.fehler_bei) return EIO;
        bis(*g_stopp.fehler_bei);
    }
    if (g_schreiben == g_stopp.schreiben && g_stopp.bei) {
        if (geschrieben >= *g_stopp.bei) ::raise(SIGKILL);
        bis(*g_stopp.bei);
    }
    return 0;
}

// The other user does `tun` in a child process, stopped as `stopp` says. As
// root the child acts as the other user; the file-size limit binds root as
// well.
class Kind : public Kindprozess {
public:
    Kind(const Stopp& stopp, const std::function<void()>& tun)
        : Kindprozess([&](int melden, int warten) {
              std::signal(SIGXFSZ, SIG_DFL);
              g_stopp = stopp;
              g_halt_melden = melden;
              g_halt_warten = warten;
              schreibschritte_beobachten(schritt_im_kind);
              schreibstuecke_beobachten(stueck_im_kind);
              Fremder_Nutzer anderer;
              if (stopp.grenze != 0) {
                  const struct rlimit eng {stopp.grenze, stopp.grenze};
                  ::setrlimit(RLIMIT_FSIZE, &eng);
              }
              tun();
          }) {}
};

// The other user writes `bytes` into `datei`, stopped as `stopp` says.
bool gestoppt_schreiben(const std::string& datei, const std::string& bytes, const Stopp& stopp) {
    return Kind(stopp, [&] { datei_sicher_schreiben(datei, bytes); }).gestoppt();
}
bool gestoppt_schreiben(const std::string& datei, const std::string& bytes, const char* schritt, rlim_t grenze = 0) {
    return gestoppt_schreiben(datei, bytes, Stopp{.schritt = schritt, .grenze = grenze});
}

bool als_anderer(const std::function<bool()>& f) {
    Fremder_Nutzer anderer;
    return f();
}

// What the next opening (of the other user) reads and is offered.
std::optional<Gepruefte_Datei> geoeffnet(const std::string& datei) {
    std::optional<Gepruefte_Datei> g;
    als_anderer([&] { return (g = datei_pruefen_und_lesen(datei)).has_value(); });
    EXPECT_TRUE(g) << datei;
    return g;
}
std::optional<Unterbrochenes_Schreiben> unterbrochen(const std::string& datei) {
    const auto g = geoeffnet(datei);
    return g ? g->unterbrochen : std::nullopt;
}

// The user's answer to the offer: "Ja" puts the copy back as the other user
// (what the file holds now kept in another copy), "Nein" keeps the file as
// it stands.
void antworten(const Unterbrochenes_Schreiben& u, bool ja) {
    if (!ja) {
        als_anderer([&] {
            unterbrochenes_schreiben_vergessen(u);
            return true;
        });
        return;
    }
    std::string jetzt_kopie;
    Dateifehler fehler;
    EXPECT_TRUE(als_anderer([&] { return unterbrochenes_schreiben_zuruecknehmen(u, jetzt_kopie, &fehler); }))
        << fehler.beschreibung;
}

std::string inhalt(const std::string& datei) { return datei_lesen(datei).value_or("<fehlt>"); }

std::vector<std::string> namen(const fs::path& ordner) {
    std::vector<std::string> n;
    std::error_code f;
    for (fs::directory_iterator i(ordner, f), ende; !f && i != ende; i.increment(f))
        n.push_back(i->path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
}

// What the folder of the copies holds: the contents of its copies, sorted,
// and how many notes.
struct Ablage {
    std::vector<std::string> kopien;
    int notizen = 0;
};
Ablage ablage(const Sicherungsordner_im_Test& daten) {
    Ablage a;
    for (const std::string& n : namen(daten.ordner())) {
        if (n.ends_with(".ziel")) ++a.notizen;
        else a.kopien.push_back(inhalt((daten.ordner() / n).string()));
    }
    std::sort(a.kopien.begin(), a.kopien.end());
    return a;
}
std::vector<std::string> sortiert(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Old and new content, told apart at any length.
std::string alter_inhalt() {
    std::string a;
    for (int i = 0; i < 40; ++i) a += "alter Inhalt " + std::to_string(i) + "\r\n";
    return a;
}
const std::string kNeu(8000, 'n');

} // namespace

// Killed at each step of the write, or while it writes the copy: the file
// holds the old or the new content whole and nothing is offered, or it was
// cut and its old content is offered. Then nothing is left in the folder of
// the copies but what the box names; putting back keeps the cut content too.
TEST(Schreiben_an_Ort, AStopAtEveryStepLeavesAWholeFileOrOffersItsContentBefore) {
    struct Fall {
        const char* stopp;
        rlim_t grenze;
        enum { Alt, Neu, Geschnitten } danach;
    };
    const std::string alt = alter_inhalt();
    const Fall faelle[] = {
        {nullptr, 512, Fall::Alt},   // the limit stops the write of the copy part way
        {"gesperrt", 0, Fall::Alt},
        {"notiz", 0, Fall::Alt},     // a note whose copy has no name yet
        {"kopie", 0, Fall::Alt},
        {"laenge", 0, Fall::Geschnitten},
        {"geschrieben", 0, Fall::Neu},
        {"fertig", 0, Fall::Neu},
        {"kopie_weg", 0, Fall::Neu}, // a note whose copy is gone
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.stopp ? f.stopp : "Dateigrösse");
        TempOrdner t;
        Sicherungsordner_im_Test daten(t.pfad / "daten");
        Ordner_ohne_neue_Dateien o(t.pfad, alt);
        ASSERT_TRUE(gestoppt_schreiben(o.datei, kNeu, f.stopp, f.grenze));
        if (!f.stopp) {
            EXPECT_EQ(namen(daten.ordner()), std::vector<std::string>{});   // no part of a copy
        }
        const std::string jetzt = inhalt(o.datei);
        auto u = unterbrochen(o.datei);
        if (f.danach != Fall::Geschnitten) {
            EXPECT_EQ(jetzt, f.danach == Fall::Alt ? alt : kNeu);
            EXPECT_FALSE(u);
            EXPECT_EQ(namen(daten.ordner()), std::vector<std::string>{});
            continue;
        }
        EXPECT_EQ(jetzt.size(), kNeu.size());
        EXPECT_NE(jetzt, kNeu);
        ASSERT_TRUE(u);
        EXPECT_EQ(inhalt(u->kopie), alt);
        EXPECT_EQ(fs::path(u->kopie).parent_path(), daten.ordner());
        EXPECT_EQ(namen(daten.ordner()).size(), 2u);   // the copy and its note

        // Put back as the other user: the file holds its old content; the
        // copy the box named stays, the cut content is kept beside it.
        std::string kopie_jetzt;
        Dateifehler fehler;
        ASSERT_TRUE(als_anderer([&] { return unterbrochenes_schreiben_zuruecknehmen(*u, kopie_jetzt, &fehler); }))
            << fehler.beschreibung;
        EXPECT_EQ(inhalt(o.datei), alt);
        EXPECT_EQ(inhalt(u->kopie), alt);
        EXPECT_EQ(inhalt(kopie_jetzt), jetzt);
        EXPECT_EQ(namen(daten.ordner()).size(), 2u);   // both copies, no note
        EXPECT_FALSE(unterbrochen(o.datei));
    }
}

// After the stop another program puts its own file there (a backup, a
// colleague's project). It is not the file the stop cut: another length,
// another file, or pieces that are neither the content before nor the one
// written. It is offered nothing, and it is what the next save keeps: a
// failing save puts it back, a stopped one offers it. The copy of the
// content before the first stop stays, for no file holds that content; only
// a save of ours that replaced the file as a whole took it.
TEST(Schreiben_an_Ort, AFileReplacedAfterTheStopIsTheWayBackFromThenOn) {
    struct Fall {
        const char* wie;
        bool umbenannt;   // a new file renamed over it (by a save of ours), else written into it
        std::function<std::string(const std::string& geschnitten)> anders;
    };
    const std::string alt = alter_inhalt();
    const Fall faelle[] = {
        {"hineingeschrieben, andere Länge", false, [](const std::string&) { return std::string(3000, 'd'); }},
        {"hineingeschrieben, Länge des neuen Inhalts", false,
         [](const std::string&) { return std::string(kNeu.size(), 'd'); }},
        {"hineingeschrieben, zwei Stücke anders als vorher und als geschrieben", false,
         [](std::string g) {
             g[3] = 'd';
             g[3000] = 'd';
             return g;
         }},
        {"umbenannt darüber, Länge des neuen Inhalts", true,
         [](const std::string&) { return std::string(kNeu.size(), 'd'); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        TempOrdner t;
        Sicherungsordner_im_Test daten(t.pfad / "daten");
        Ordner_ohne_neue_Dateien o(t.pfad, alt);
        ASSERT_TRUE(gestoppt_schreiben(o.datei, kNeu, "laenge"));
        const std::string anders = f.anders(inhalt(o.datei));
        if (f.umbenannt) {
            o.oeffnen();
            ASSERT_TRUE(datei_sicher_schreiben(o.datei, anders));
            EXPECT_EQ(::chown(o.datei.c_str(), kFremderNutzer, kFremdeGruppe), ::geteuid() == 0 ? 0 : -1);
            o.schliessen();
        } else {
            std::ofstream(o.datei, std::ios::binary | std::ios::trunc) << anders;
        }

        // A save (of a program that had the project open) that fails once it
        // has changed the file puts back what the file held, not the content
        // before the stopped save.
        static int fehlschlaege;
        fehlschlaege = 0;
        schreibschritte_beobachten(+[](const char* s) {
            return std::strcmp(s, "geschrieben") == 0 && fehlschlaege++ == 0 ? EIO : 0;
        });
        Dateifehler fehler;
        EXPECT_FALSE(als_anderer([&] { return datei_sicher_schreiben(o.datei, kNeu, &fehler); }));
        schreibschritte_beobachten(nullptr);
        EXPECT_EQ(fehler.nummer, EIO);
        EXPECT_TRUE(fehler.sicherung.empty());
        EXPECT_EQ(inhalt(o.datei), anders);

        // The next opening offers nothing.
        EXPECT_FALSE(unterbrochen(o.datei));
        EXPECT_EQ(inhalt(o.datei), anders);

        // A save stopped part way offers what the file held before it.
        ASSERT_TRUE(gestoppt_schreiben(o.datei, kNeu + "länger", "laenge"));
        const auto u = unterbrochen(o.datei);
        ASSERT_TRUE(u);
        EXPECT_EQ(inhalt(u->kopie), anders);
        const Ablage a = ablage(daten);
        EXPECT_EQ(a.notizen, 1);
        EXPECT_EQ(a.kopien, f.umbenannt ? std::vector<std::string>{anders} : sortiert({alt, anders}));
    }
}

// A cut file renamed (by its owner) is still the file the stop cut: it is
// offered its copy under its new name.
TEST(Schreiben_an_Ort, ARenamedCutFileIsOfferedItsCopy) {
    TempOrdner t;
    Sicherungsordner_im_Test daten(t.pfad / "daten");
    const std::string alt = alter_inhalt();
    Ordner_ohne_neue_Dateien o(t.pfad, alt);
    ASSERT_TRUE(gestoppt_schreiben(o.datei, kNeu, "laenge"));
    const std::string neuer_name = (o.ordner / "Haus beschädigt.qel").string();
    o.oeffnen();
    fs::rename(o.datei, neuer_name);
    o.schliessen();
    const auto u = unterbrochen(neuer_name);
    ASSERT_TRUE(u);
    EXPECT_EQ(inhalt(u->kopie), alt);
    std::string kopie_jetzt;
    ASSERT_TRUE(als_anderer([&] { return unterbrochenes_schreiben_zuruecknehmen(*u, kopie_jetzt); }));
    EXPECT_EQ(inhalt(neuer_name), alt);
    EXPECT_FALSE(fs::exists(o.datei));
}

// While one program writes in place, another never reads half of it: a
// read (an opening's included) waits for the write, and is refused
// (EWOULDBLOCK) when it does not end in time; a save is refused too. The
// first one's note and copy stay: when it is then stopped, its copy is
// offered.
TEST(Schreiben_an_Ort, ASecondProgramNeverReadsARunningWriteAndLeavesItsWayBack) {
    TempOrdner t;
    Sicherungsordner_im_Test daten(t.pfad / "daten");
    const std::string alt = alter_inhalt();
    Ordner_ohne_neue_Dateien o(t.pfad, alt);
    {
        // The write has set the new length and waits there: a read started
        // now gets the whole new content once it goes on.
        Kind erster(Stopp{.halt = "laenge"}, [&] { datei_sicher_schreiben(o.datei, kNeu); });
        ASSERT_TRUE(erster.angehalten());
        auto gelesen = std::async(std::launch::async, [&] { return datei_lesen(o.datei); });
        EXPECT_EQ(gelesen.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
        erster.weiter();
        EXPECT_EQ(gelesen.get().value_or("<fehlt>"), kNeu);
        EXPECT_FALSE(erster.gestoppt());
    }
    ASSERT_TRUE(als_anderer([&] { return datei_sicher_schreiben(o.datei, alt); }));

    Kind erster(Stopp{.schritt = "laenge", .halt = "kopie"}, [&] { datei_sicher_schreiben(o.datei, kNeu); });
    ASSERT_TRUE(erster.angehalten());
    const auto waehrenddessen = namen(daten.ordner());
    Dateifehler fehler;
    EXPECT_FALSE(datei_pruefen_und_lesen(o.datei, &fehler));
    EXPECT_EQ(fehler.nummer, EWOULDBLOCK);
    EXPECT_EQ(fehler.beschreibung, "Die Datei wird gerade von einem anderen RIRazer gespeichert");
    fehler = {};
    EXPECT_FALSE(datei_lesen(o.datei, &fehler));
    EXPECT_EQ(fehler.nummer, EWOULDBLOCK);
    fehler = {};
    EXPECT_FALSE(als_anderer([&] { return datei_sicher_schreiben(o.datei, "zweiter\r\n", &fehler); }));
    EXPECT_EQ(fehler.nummer, EWOULDBLOCK);
    EXPECT_EQ(namen(daten.ordner()), waehrenddessen);
    erster.weiter();
    ASSERT_TRUE(erster.gestoppt());
    const auto u = unterbrochen(o.datei);
    ASSERT_TRUE(u);
    EXPECT_EQ(inhalt(u->kopie), alt);
}

// A name as long as a name may be saves in place too: the copy's name does
// not grow with it, and the stopped write is offered back.
TEST(Schreiben_an_Ort, LongNamesSaveAndTheirCopiesStayShort) {
    for (const std::size_t laenge : {240u, 250u, 255u}) {
        SCOPED_TRACE(laenge);
        TempOrdner t;
        Sicherungsordner_im_Test daten(t.pfad / "daten");
        const std::string alt = alter_inhalt();
        Ordner_ohne_neue_Dateien o(t.pfad, alt, std::string(laenge - 6, 'l') + "ä.qel");
        Dateifehler fehler;
        ASSERT_TRUE(als_anderer([&] { return datei_sicher_schreiben(o.datei, "kurz\r\n", &fehler); }))
            << fehler.beschreibung;
        EXPECT_EQ(inhalt(o.datei), "kurz\r\n");
        ASSERT_TRUE(gestoppt_schreiben(o.datei, kNeu, "laenge"));
        const auto u = unterbrochen(o.datei);
        ASSERT_TRUE(u);
        EXPECT_EQ(inhalt(u->kopie), "kurz\r\n");
        EXPECT_LE(fs::path(u->kopie).filename().string().size(), 80u);
        EXPECT_TRUE(fs::path(u->kopie).filename().string().ends_with(".qel"));
    }
}

// A copy a box named keeps its name: the next writes of that file, whole or
// stopped, neither reuse its name nor remove it. A copy no box named goes
// with the note once a save wrote the file whole.
TEST(Schreiben_an_Ort, ACopyTheUserWasToldAboutStays) {
    TempOrdner t;
    Sicherungsordner_im_Test daten(t.pfad / "daten");
    const std::string alt = alter_inhalt();
    Ordner_ohne_neue_Dateien o(t.pfad, alt);
    ASSERT_TRUE(gestoppt_schreiben(o.datei, kNeu, "laenge"));
    const auto genannt = unterbrochen(o.datei);
    ASSERT_TRUE(genannt);
    antworten(*genannt, false);   // "Nein": opened as it stands
    EXPECT_FALSE(unterbrochen(o.datei));

    // Stopped, not opened, then saved whole: that copy was no one's.
    ASSERT_TRUE(als_anderer([&] { return datei_sicher_schreiben(o.datei, "ganz\r\n"); }));
    ASSERT_TRUE(gestoppt_schreiben(o.datei, kNeu, "laenge"));
    EXPECT_EQ(ablage(daten).kopien, sortiert({alt, "ganz\r\n"}));
    ASSERT_TRUE(als_anderer([&] { return datei_sicher_schreiben(o.datei, "wieder ganz\r\n"); }));
    EXPECT_EQ(ablage(daten).kopien, std::vector<std::string>{alt});

    // Stopped, offered (the box named its copy), then saved whole.
    ASSERT_TRUE(gestoppt_schreiben(o.datei, kNeu, "laenge"));
    const auto u = unterbrochen(o.datei);
    ASSERT_TRUE(u);
    EXPECT_NE(u->kopie, genannt->kopie);
    EXPECT_EQ(inhalt(u->kopie), "wieder ganz\r\n");
    ASSERT_TRUE(als_anderer([&] { return datei_sicher_schreiben(o.datei, "zum dritten\r\n"); }));
    EXPECT_EQ(inhalt(genannt->kopie), alt);
    EXPECT_EQ(namen(daten.ordner()), sortiert({fs::path(genannt->kopie).filename().string(),
                                               fs::path(u->kopie).filename().string()}));
}

// Where the old content cannot be kept, nothing is written, and the error
// names the folder of the copy and the cause there, not the file's folder.
TEST(Schreiben_an_Ort, WhereTheOldContentCannotBeKeptNothingIsWritten) {
    TempOrdner t;
    Ordner_ohne_neue_Dateien o(t.pfad, "alt\r\n");
    const fs::path gesperrt = t.pfad / "gesperrt";
    Sicherungsordner_im_Test daten(gesperrt);
    fs::permissions(gesperrt, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                  fs::perms::others_exec);
    Dateifehler f;
    const bool ok = als_anderer([&] { return datei_sicher_schreiben(o.datei, "neu\r\n", &f); });
    fs::permissions(gesperrt, fs::perms::owner_all);
    EXPECT_FALSE(ok);
    EXPECT_EQ(f.nummer, EACCES);
    EXPECT_FALSE(f.im_ordner);
    EXPECT_EQ(f.sicherungsordner, daten.ordner().string());
    EXPECT_EQ(*datei_lesen(o.datei), "alt\r\n");
}

namespace {

// Contents told apart at every byte: the one before in capitals, the one
// written in small letters.
std::string vorher_inhalt(std::size_t n) {
    std::string s(n, ' ');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('A' + i % 23);
    return s;
}
std::string neuer_inhalt(std::size_t n) {
    std::string s(n, ' ');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 19);
    return s;
}

// What a file holding `alt` holds once a write of `neu` was stopped before
// its byte `k`: the new length first (zeros where it grew), then the bytes.
std::string geschnitten(std::string alt, const std::string& neu, std::size_t k) {
    alt.resize(neu.size(), '\0');
    return alt.replace(0, k, neu, 0, k);
}

// Where a write is stopped: the edges of the pieces a note fingerprints,
// the first and last bytes, and every 397th.
std::vector<std::size_t> stellen(std::size_t n) {
    std::set<std::size_t> s{0, 1, 511, 512, 513, 1023, 1024, n / 2, n - 513, n - 512, n - 1};
    for (std::size_t k = 0; k < n; k += 397) s.insert(k);
    std::vector<std::size_t> v;
    for (const std::size_t k : s)
        if (k < n) v.push_back(k);
    return v;
}

struct Laengen {
    const char* wie;
    std::size_t alt, neu;
};

// One run of a sweep: a fresh folder that takes no new file, with a file
// holding `alt`, and the folder of the copies.
struct Lauf {
    TempOrdner t{schneller_ordner()};
    Sicherungsordner_im_Test daten{t.pfad / "daten"};
    Ordner_ohne_neue_Dateien o;
    explicit Lauf(const std::string& alt) : o(t.pfad, alt) {}
};

// `fall` for the content before and the one written at each length (the
// same, longer, shorter), for each byte `stellen(gestoppt(...))` gives of
// the write that is stopped, and each answer.
void jeder_fall(const std::function<std::size_t(const std::string& alt, const std::string& neu)>& gestoppt,
                const std::function<void(const std::string& alt, const std::string& neu, std::size_t k, bool ja)>& fall) {
    const Laengen laengen[] = {{"gleich lang", 4100, 4100}, {"länger", 3000, 4700}, {"kürzer", 4700, 2100}};
    for (const Laengen& l : laengen) {
        const std::string alt = vorher_inhalt(l.alt), neu = neuer_inhalt(l.neu);
        for (const std::size_t k : stellen(gestoppt(alt, neu)))
            for (const bool ja : {true, false}) {
                SCOPED_TRACE(std::string(l.wie) + ", Byte " + std::to_string(k) + (ja ? ", Ja" : ", Nein"));
                fall(alt, neu, k, ja);
            }
    }
}
std::size_t neue_laenge(const std::string&, const std::string& neu) { return neu.size(); }
std::size_t alte_laenge(const std::string& alt, const std::string&) { return alt.size(); }

} // namespace

// A write in place killed before any of its bytes: the file holds the new
// content up to there and the content before from there (or zeros where the
// write lengthened it). Whatever that reads as, it is offered back, and
// either answer keeps every content: "Ja" puts the content before back and
// keeps the cut one in a copy, "Nein" keeps the file and the copy. No note
// is left, and nothing is offered again.
TEST(Schreiben_an_Ort, AStopAtAnyByteIsOfferedBackAndEitherAnswerKeepsEveryContent) {
    jeder_fall(neue_laenge, [](const std::string& alt, const std::string& neu, std::size_t k, bool ja) {
        Lauf l(alt);
        ASSERT_TRUE(gestoppt_schreiben(l.o.datei, neu, Stopp{.bei = k}));
        const std::string g = geschnitten(alt, neu, k);
        ASSERT_EQ(inhalt(l.o.datei), g);
        const auto gelesen = geoeffnet(l.o.datei);
        ASSERT_TRUE(gelesen);
        EXPECT_EQ(gelesen->inhalt, g);
        if (g == alt) {   // nothing changed yet: nothing to offer, nothing kept
            EXPECT_FALSE(gelesen->unterbrochen);
            EXPECT_EQ(l.daten.eintraege(), 0);
            return;
        }
        ASSERT_TRUE(gelesen->unterbrochen);
        const Unterbrochenes_Schreiben& u = *gelesen->unterbrochen;
        EXPECT_FALSE(u.wiederherstellung);
        EXPECT_EQ(inhalt(u.kopie), alt);
        antworten(u, ja);
        EXPECT_EQ(inhalt(l.o.datei), ja ? alt : g);
        const Ablage a = ablage(l.daten);
        EXPECT_EQ(a.notizen, 0);
        EXPECT_EQ(a.kopien, ja ? sortiert({alt, g}) : std::vector<std::string>{alt});
        EXPECT_FALSE(unterbrochen(l.o.datei));
    });
}

// "Ja" to a cut file, and the put-back is killed before any of its bytes:
// the next opening offers the content before the first write again (the
// file it put back from), or, where the put-back changed nothing yet, that
// write's own offer comes back. Each answer keeps the content before, the
// first cut content and the second.
TEST(Schreiben_an_Ort, APutBackStoppedAtAnyByteIsOfferedAgain) {
    jeder_fall(alte_laenge, [](const std::string& alt, const std::string& neu, std::size_t k2, bool ja) {
        Lauf l(alt);
        const std::size_t k1 = neu.size() / 2 + 100;
        ASSERT_TRUE(gestoppt_schreiben(l.o.datei, neu, Stopp{.bei = k1}));
        ASSERT_TRUE(Kind(Stopp{.bei = k2}, [&] {
                         const auto g = datei_pruefen_und_lesen(l.o.datei);
                         std::string jetzt_kopie;
                         if (g && g->unterbrochen) unterbrochenes_schreiben_zuruecknehmen(*g->unterbrochen, jetzt_kopie);
                     }).gestoppt());
        const std::string m = geschnitten(alt, neu, k1), m2 = geschnitten(m, alt, k2);
        ASSERT_EQ(inhalt(l.o.datei), m2);
        EXPECT_EQ(ablage(l.daten).kopien, sortiert({alt, m}));
        const auto u = unterbrochen(l.o.datei);
        if (m2 == alt) {   // what was left to put back was the content before already
            EXPECT_FALSE(u);
            EXPECT_EQ(ablage(l.daten).notizen, 0);
            EXPECT_EQ(ablage(l.daten).kopien, sortiert({alt, m}));
            return;
        }
        ASSERT_TRUE(u);
        EXPECT_EQ(inhalt(u->kopie), alt);
        EXPECT_EQ(u->wiederherstellung, m2 != m);
        antworten(*u, ja);
        EXPECT_EQ(inhalt(l.o.datei), ja ? alt : m2);
        const Ablage a = ablage(l.daten);
        EXPECT_EQ(a.notizen, 0);
        EXPECT_EQ(a.kopien, ja ? sortiert({alt, m, m2}) : sortiert({alt, m}));
        EXPECT_FALSE(unterbrochen(l.o.datei));
    });
}

// A write that fails part way puts the content before back; killed while it
// does, the file holds pieces of both writes and zeros where the put-back
// lengthened it: it is offered back all the same.
TEST(Schreiben_an_Ort, AFailedWriteWhosePutBackIsStoppedIsOfferedBack) {
    jeder_fall(alte_laenge, [](const std::string& alt, const std::string& neu, std::size_t k2, bool ja) {
        Lauf l(alt);
        const std::size_t k1 = neu.size() / 2 + 100;
        ASSERT_TRUE(gestoppt_schreiben(l.o.datei, neu, Stopp{.bei = k2, .schreiben = 2, .fehler_bei = k1}));
        const std::string g = geschnitten(geschnitten(alt, neu, k1), alt, k2);
        ASSERT_EQ(inhalt(l.o.datei), g);
        const auto u = unterbrochen(l.o.datei);
        if (g == alt) {
            EXPECT_FALSE(u);
            EXPECT_EQ(l.daten.eintraege(), 0);
            return;
        }
        ASSERT_TRUE(u);
        EXPECT_EQ(inhalt(u->kopie), alt);
        antworten(*u, ja);
        EXPECT_EQ(inhalt(l.o.datei), ja ? alt : g);
        EXPECT_EQ(ablage(l.daten).kopien, ja ? sortiert({alt, g}) : std::vector<std::string>{alt});
        EXPECT_EQ(ablage(l.daten).notizen, 0);
    });
}

// After a power loss the pages of a write reach the disk in any order, and
// one may be torn: a file of the new length whose pieces are each as before
// or as written, but one, is the stopped write's. With two pieces that are
// neither it is another program's: not offered, and the copy stays, since
// no file holds its content. A file holding the written or the earlier
// content whole lets note and copy go.
TEST(Schreiben_an_Ort, PiecesInAnyOrderAreTheStoppedWritesTwoForeignOnesAreNot) {
    const std::string alt = vorher_inhalt(5000), neu = neuer_inhalt(6000);
    std::string vorher = alt;
    vorher.resize(neu.size(), '\0');
    // Piece i as written where `geschrieben(i)`, else as before.
    auto stuecke = [&](const std::function<bool(std::size_t)>& geschrieben) {
        std::string s = vorher;
        for (std::size_t i = 0; i * 512 < s.size(); ++i)
            if (geschrieben(i)) s.replace(i * 512, 512, neu, i * 512, 512);
        return s;
    };
    auto zerrissen = [&](std::string s, std::size_t stueck) {   // half written
        s.replace(stueck * 512, 200, neu, stueck * 512, 200);
        return s;
    };
    const std::string gemischt = stuecke([](std::size_t i) { return i % 3 == 0 || i == 7; });
    struct Fall {
        const char* wie;
        std::string datei;
        enum { Angeboten, Kopie_bleibt, Nichts_bleibt } danach;
    };
    const Fall faelle[] = {
        {"Stücke in beliebiger Folge", gemischt, Fall::Angeboten},
        {"ein Stück zerrissen", zerrissen(gemischt, 4), Fall::Angeboten},
        {"ein Stück fremd", std::string(gemischt).replace(1030, 1, "#"), Fall::Angeboten},
        {"nur die neue Länge", vorher, Fall::Angeboten},
        {"zwei Stücke zerrissen", zerrissen(zerrissen(gemischt, 4), 8), Fall::Kopie_bleibt},
        {"andere Länge", gemischt + "x", Fall::Kopie_bleibt},
        {"ganz geschrieben", neu, Fall::Nichts_bleibt},
        {"wie vorher", alt, Fall::Nichts_bleibt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        Lauf l(alt);
        ASSERT_TRUE(gestoppt_schreiben(l.o.datei, neu, "kopie"));
        std::ofstream(l.o.datei, std::ios::binary | std::ios::trunc) << f.datei;
        const auto u = unterbrochen(l.o.datei);
        EXPECT_EQ(u.has_value(), f.danach == Fall::Angeboten);
        if (u) {
            EXPECT_EQ(inhalt(u->kopie), alt);
        }
        const Ablage a = ablage(l.daten);
        EXPECT_EQ(a.notizen, f.danach == Fall::Angeboten ? 1 : 0);
        EXPECT_EQ(a.kopien, f.danach == Fall::Nichts_bleibt ? std::vector<std::string>{} : std::vector<std::string>{alt});
        EXPECT_EQ(inhalt(l.o.datei), f.datei);
    }
}

// A note an earlier version left knows the whole contents only: a file of the
// length it wrote is offered its copy (only the user can tell), one of
// another length is not and the copy stays; the written or the earlier
// content whole lets both go.
TEST(Schreiben_an_Ort, ANoteOfTheEarlierVersionNeverLosesItsCopy) {
    const std::string alt = vorher_inhalt(3000), neu = neuer_inhalt(4000);
    struct Fall {
        std::string datei;
        bool angeboten;
        bool kopie_bleibt;
    };
    const Fall faelle[] = {
        {geschnitten(alt, neu, 1700), true, true},
        {std::string(neu.size(), 'x'), true, true},
        {std::string(100, 'x'), false, true},
        {neu, false, false},
        {alt, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei.substr(0, 20));
        Lauf l(alt);
        auto& [t, daten, o] = l;
        ASSERT_TRUE(gestoppt_schreiben(o.datei, neu, "kopie"));
        // The note as the earlier version wrote it: its first seven lines.
        for (const std::string& n : namen(daten.ordner())) {
            if (!n.ends_with(".ziel")) continue;
            const std::string pfad = (daten.ordner() / n).string();
            std::istringstream ein(inhalt(pfad));
            std::string zeile, frueher;
            for (int i = 0; i < 7 && std::getline(ein, zeile); ++i) frueher += (i == 0 ? "RIRazer Sicherung 2" : zeile) + "\n";
            std::ofstream(pfad, std::ios::binary | std::ios::trunc) << frueher;
        }
        std::ofstream(o.datei, std::ios::binary | std::ios::trunc) << f.datei;
        const auto u = unterbrochen(o.datei);
        EXPECT_EQ(u.has_value(), f.angeboten);
        if (u) {
            EXPECT_EQ(inhalt(u->kopie), alt);
            EXPECT_TRUE(unterbrochen(o.datei));   // not answered yet: offered again
            antworten(*u, false);
        }
        EXPECT_EQ(ablage(daten).kopien, f.kopie_bleibt ? std::vector<std::string>{alt} : std::vector<std::string>{});
        EXPECT_EQ(ablage(daten).notizen, 0);
    }
}
