// A write in place, as an ordinary user, stopped at each of its steps (a
// child process killed there, or by the file-size limit while it writes the
// copy) or failing: the file is whole or is offered what it held before, the
// way back is what the file held when the write began, and nothing half
// written stays behind.
#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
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
#include "text/testordner.h"
#include "text/textdatei.h"

using namespace rir;
using namespace rir::test;
namespace fs = std::filesystem;

namespace {

const char* g_stopp = nullptr;   // the step a child is killed at
const char* g_halt = nullptr;    // the step a child waits at
int g_halt_melden = -1, g_halt_warten = -1;

int im_kind(const char* schritt) {
    if (g_halt && std::strcmp(schritt, g_halt) == 0) {
        char c = 1;
        (void)::write(g_halt_melden, &c, 1);
        (void)::read(g_halt_warten, &c, 1);
    }
    if (g_stopp && std::strcmp(schritt, g_stopp) == 0) ::raise(SIGKILL);
    return 0;
}

// The other user writes `bytes` into `datei` in a child process. It is
// killed at the step `stopp`, or by the file-size limit `grenze` (0: none);
// at the step `halt` it waits for weiter(). As root the child acts as the
// other user; the file-size limit binds root as well.
class Schreiber {
public:
    Schreiber(const std::string& datei, const std::string& bytes, const char* stopp, rlim_t grenze = 0,
              const char* halt = nullptr) {
        int melden[2], warten[2];
        EXPECT_EQ(::pipe(melden), 0);
        EXPECT_EQ(::pipe(warten), 0);
        kind_ = ::fork();
        if (kind_ == 0) {
            const struct rlimit kein_abbild {0, 0};
            ::setrlimit(RLIMIT_CORE, &kein_abbild);
            std::signal(SIGXFSZ, SIG_DFL);
            g_stopp = stopp;
            g_halt = halt;
            g_halt_melden = melden[1];
            g_halt_warten = warten[0];
            schreibschritte_beobachten(im_kind);
            Fremder_Nutzer anderer;
            if (grenze != 0) {
                const struct rlimit eng {grenze, grenze};
                ::setrlimit(RLIMIT_FSIZE, &eng);
            }
            datei_sicher_schreiben(datei, bytes);
            ::_exit(0);
        }
        ::close(melden[1]);
        ::close(warten[0]);
        melden_ = melden[0];
        weiter_ = warten[1];
    }
    ~Schreiber() {
        if (kind_ > 0) {
            ::kill(kind_, SIGKILL);
            ::waitpid(kind_, nullptr, 0);
        }
        ::close(melden_);
        ::close(weiter_);
    }
    // Waits until the child stands at its `halt` step.
    bool angehalten() {
        char c;
        return ::read(melden_, &c, 1) == 1;
    }
    void weiter() {
        char c = 1;
        (void)::write(weiter_, &c, 1);
    }
    // True when the child was stopped (killed) rather than finishing.
    bool gestoppt() {
        int status = 0;
        ::waitpid(kind_, &status, 0);
        kind_ = -1;
        return WIFSIGNALED(status);
    }

private:
    pid_t kind_ = -1;
    int melden_ = -1, weiter_ = -1;
};

bool gestoppt_schreiben(const std::string& datei, const std::string& bytes, const char* stopp, rlim_t grenze = 0) {
    return Schreiber(datei, bytes, stopp, grenze).gestoppt();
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

// Old and new content, told apart at any length.
std::string alter_inhalt() {
    std::string a;
    for (int i = 0; i < 40; ++i) a += "alter Inhalt " + std::to_string(i) + "\r\n";
    return a;
}
const std::string kNeu(8000, 'n');

bool als_anderer(const std::function<bool()>& f) {
    Fremder_Nutzer anderer;
    return f();
}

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
        auto u = unterbrochenes_schreiben(o.datei);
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
        EXPECT_FALSE(unterbrochenes_schreiben(o.datei));
    }
}

// After the stop another program puts its own file there (a backup, a
// colleague's project). It is not the file the stop cut: another length,
// another file, a time before the write, or a content that reads as whole.
// It is offered nothing, and it is what the next save keeps: a failing save
// puts it back, a stopped one offers it.
TEST(Schreiben_an_Ort, AFileReplacedAfterTheStopIsTheWayBackFromThenOn) {
    struct Fall {
        const char* wie;
        bool umbenannt;     // a new file renamed over it, else written into it
        std::size_t laenge; // of the other program's content
        bool ganz;          // it reads as a whole file of its kind
        bool alte_zeit;     // written with a time from before the stopped write
    };
    const std::string alt = alter_inhalt();
    const Fall faelle[] = {
        {"hineingeschrieben, andere Länge", false, 3000, false, false},
        {"hineingeschrieben, Länge des neuen Inhalts, ganz", false, kNeu.size(), true, false},
        {"hineingeschrieben, Länge des neuen Inhalts, alte Zeit", false, kNeu.size(), false, true},
        {"umbenannt darüber, Länge des neuen Inhalts", true, kNeu.size(), false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        TempOrdner t;
        Sicherungsordner_im_Test daten(t.pfad / "daten");
        Ordner_ohne_neue_Dateien o(t.pfad, alt);
        const std::string anders(f.laenge, 'd');
        auto ganz = [&](std::string_view b) { return f.ganz && b == anders; };
        struct stat vorher {};
        ASSERT_EQ(::stat(o.datei.c_str(), &vorher), 0);
        ASSERT_TRUE(gestoppt_schreiben(o.datei, kNeu, "laenge"));
        if (f.umbenannt) {
            o.oeffnen();
            ASSERT_TRUE(datei_sicher_schreiben(o.datei, anders));
            EXPECT_EQ(::chown(o.datei.c_str(), kFremderNutzer, kFremdeGruppe), ::geteuid() == 0 ? 0 : -1);
            o.schliessen();
        } else {
            std::ofstream(o.datei, std::ios::binary | std::ios::trunc) << anders;
        }
        if (f.alte_zeit) {
            const timespec zeiten[2] = {vorher.st_atim, {vorher.st_mtim.tv_sec - 3600, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, o.datei.c_str(), zeiten, 0), 0);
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
        EXPECT_FALSE(unterbrochenes_schreiben(o.datei, ganz));
        EXPECT_EQ(inhalt(o.datei), anders);

        // A save stopped part way offers what the file held before it.
        ASSERT_TRUE(gestoppt_schreiben(o.datei, kNeu + "länger", "laenge"));
        const auto u = unterbrochenes_schreiben(o.datei, ganz);
        ASSERT_TRUE(u);
        EXPECT_EQ(inhalt(u->kopie), anders);
        EXPECT_EQ(namen(daten.ordner()).size(), 2u);   // no older copy beside it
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
    const auto u = unterbrochenes_schreiben(neuer_name);
    ASSERT_TRUE(u);
    EXPECT_EQ(inhalt(u->kopie), alt);
    std::string kopie_jetzt;
    ASSERT_TRUE(als_anderer([&] { return unterbrochenes_schreiben_zuruecknehmen(*u, kopie_jetzt); }));
    EXPECT_EQ(inhalt(neuer_name), alt);
    EXPECT_FALSE(fs::exists(o.datei));
}

// While one program writes in place, another that opens the file, or saves
// it, leaves the first one's note and copy alone: when the first is then
// stopped, its copy is offered.
TEST(Schreiben_an_Ort, ASecondProgramLeavesTheWayBackOfARunningWrite) {
    {
        TempOrdner t;
        Sicherungsordner_im_Test daten(t.pfad / "daten");
        const std::string alt = alter_inhalt();
        Ordner_ohne_neue_Dateien o(t.pfad, alt);
        Schreiber erster(o.datei, kNeu, "laenge", 0, "kopie");
        ASSERT_TRUE(erster.angehalten());
        const auto waehrenddessen = namen(daten.ordner());
        EXPECT_FALSE(unterbrochenes_schreiben(o.datei));   // the file is being written
        Dateifehler fehler;
        EXPECT_FALSE(als_anderer([&] { return datei_sicher_schreiben(o.datei, "zweiter\r\n", &fehler); }));
        EXPECT_EQ(fehler.nummer, EWOULDBLOCK);
        EXPECT_EQ(fehler.beschreibung, "Die Datei wird gerade von einem anderen RIRazer gespeichert");
        EXPECT_EQ(namen(daten.ordner()), waehrenddessen);
        erster.weiter();
        ASSERT_TRUE(erster.gestoppt());
        const auto u = unterbrochenes_schreiben(o.datei);
        ASSERT_TRUE(u);
        EXPECT_EQ(inhalt(u->kopie), alt);
    }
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
        const auto u = unterbrochenes_schreiben(o.datei);
        ASSERT_TRUE(u);
        EXPECT_EQ(inhalt(u->kopie), "kurz\r\n");
        EXPECT_LE(fs::path(u->kopie).filename().string().size(), 80u);
        EXPECT_TRUE(fs::path(u->kopie).filename().string().ends_with(".qel"));
    }
}

// A copy a box named keeps its name: the next writes of that file, whole or
// stopped, neither reuse its name nor remove it.
TEST(Schreiben_an_Ort, ACopyTheUserWasToldAboutStays) {
    TempOrdner t;
    Sicherungsordner_im_Test daten(t.pfad / "daten");
    const std::string alt = alter_inhalt();
    Ordner_ohne_neue_Dateien o(t.pfad, alt);
    ASSERT_TRUE(gestoppt_schreiben(o.datei, kNeu, "laenge"));
    const auto genannt = unterbrochenes_schreiben(o.datei);
    ASSERT_TRUE(genannt);
    unterbrochenes_schreiben_vergessen(*genannt);   // "Nein": opened as it stands
    EXPECT_FALSE(unterbrochenes_schreiben(o.datei));

    ASSERT_TRUE(als_anderer([&] { return datei_sicher_schreiben(o.datei, "ganz\r\n"); }));
    ASSERT_TRUE(gestoppt_schreiben(o.datei, kNeu, "laenge"));
    const auto u = unterbrochenes_schreiben(o.datei);
    ASSERT_TRUE(u);
    EXPECT_NE(u->kopie, genannt->kopie);
    EXPECT_EQ(inhalt(u->kopie), "ganz\r\n");
    ASSERT_TRUE(als_anderer([&] { return datei_sicher_schreiben(o.datei, "wieder ganz\r\n"); }));
    EXPECT_EQ(inhalt(genannt->kopie), alt);
    EXPECT_EQ(namen(daten.ordner()), std::vector<std::string>{fs::path(genannt->kopie).filename().string()});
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
