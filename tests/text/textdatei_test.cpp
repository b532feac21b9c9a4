#include <gtest/gtest.h>
#include <filesystem>
#include <optional>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/fremder_nutzer.h"
#include "sicherungsordner.h"
#include "text/testordner.h"
#include "text/dateigrenze.h"
#include "text/textdatei.h"

using namespace rir;
namespace fs = std::filesystem;

using test::TempOrdner;

TEST(Textdatei, SplitsOnlyAtCrLf) {
    const auto z = zeilen_teilen("a\rb\r\nc\n\r\n\r\nd");
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0], "a\rb");
    EXPECT_EQ(z[1], "c\n");
    EXPECT_EQ(z[2], "");
    EXPECT_EQ(z[3], "d");
    EXPECT_EQ(zeilen_teilen("x\r\n").size(), 1u);
    EXPECT_TRUE(zeilen_teilen("").empty());
}

TEST(Textdatei, WritesCp1252WithCrLfAndReadsBack) {
    TempOrdner t;
    const std::string datei = (t.pfad / "a.txt").string();
    ASSERT_TRUE(textdatei_schreiben(datei, {"Grüße", "", "x\ry"}));
    EXPECT_EQ(*datei_lesen(datei), "Gr\xFC\xDF" "e\r\n\r\nx\ry\r\n");
    const auto zeilen = textdatei_lesen(datei);
    ASSERT_TRUE(zeilen);
    EXPECT_EQ(*zeilen, (std::vector<std::string>{"Grüße", "", "x\ry"}));
}

// The temporary file stands beside the target only where the folder takes a
// new file and the name leaves room for its suffix. A file the user may write
// is saved also where the folder takes no new file (in place, once its old
// content is kept elsewhere) and under a name near the folder's limit; a new
// file in such a folder is refused, naming the folder.
TEST(Textdatei, WhatTheFileAllowsIsSavedWhereverTheTemporaryFileCannotGo) {
    TempOrdner t;
    // The copies of the old content go to the user's data folder.
    test::Sicherungsordner_im_Test daten(t.pfad / "daten");
    auto leer = [&] { return daten.eintraege() == 0; };

    // A writable file, a folder that takes no new file.
    const fs::path ordner = t.pfad / "geschützt";
    fs::create_directories(ordner);
    const std::string datei = (ordner / "Haus.qel").string();
    ASSERT_TRUE(datei_sicher_schreiben(datei, "alt\r\n"));
    if (::geteuid() == 0) ASSERT_EQ(::chown(datei.c_str(), test::kFremderNutzer, test::kFremdeGruppe), 0);
    fs::permissions(datei, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    fs::permissions(ordner, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    struct stat vorher {};
    ASSERT_EQ(::stat(datei.c_str(), &vorher), 0);
    Dateifehler f;
    bool ok;
    {
        test::Fremder_Nutzer anderer;
        ok = datei_sicher_schreiben(datei, "neu und länger\r\n", &f);
    }
    EXPECT_TRUE(ok) << f.beschreibung;
    EXPECT_EQ(*datei_lesen(datei), "neu und länger\r\n");
    struct stat nachher {};
    ASSERT_EQ(::stat(datei.c_str(), &nachher), 0);
    EXPECT_EQ(nachher.st_ino, vorher.st_ino);
    EXPECT_EQ(nachher.st_mode, vorher.st_mode);
    EXPECT_TRUE(leer());   // the copy of the old content and its note are gone
    {
        test::Fremder_Nutzer anderer;
        ok = datei_sicher_schreiben(datei, "kurz\r\n", &f);
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(*datei_lesen(datei), "kurz\r\n");

    // A new file there is refused, and the folder is named as the cause.
    f = {};
    {
        test::Fremder_Nutzer anderer;
        EXPECT_FALSE(datei_sicher_schreiben((ordner / "Neu.qel").string(), "neu\r\n", &f));
    }
    EXPECT_EQ(f.nummer, EACCES);
    EXPECT_TRUE(f.im_ordner);
    EXPECT_FALSE(fs::exists(ordner / "Neu.qel"));

    // A write that fails half-way in place puts the old content back.
    {
        struct rlimit alt {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
        // The limit is a write error as in the program, by the program's own
        // set-up at its start (without it the signal ends this test).
        struct sigaction signal_vorher {};
        ::sigaction(SIGXFSZ, nullptr, &signal_vorher);
        Dateigrenze_als_Schreibfehler();
        struct rlimit eng = alt;
        eng.rlim_cur = 64;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &eng), 0);
        {
            test::Fremder_Nutzer anderer;
            ok = datei_sicher_schreiben(datei, std::string(200, 'x'), &f);
        }
        ::setrlimit(RLIMIT_FSIZE, &alt);
        ::sigaction(SIGXFSZ, &signal_vorher, nullptr);
        EXPECT_FALSE(ok);
        EXPECT_EQ(f.nummer, EFBIG);
        EXPECT_TRUE(f.sicherung.empty());
        EXPECT_EQ(*datei_lesen(datei), "kurz\r\n");
        EXPECT_TRUE(leer());
    }
    fs::permissions(ordner, fs::perms::owner_all);

    // A name near the folder's limit leaves no room for the temporary file's
    // suffix: it is written all the same, and nothing is left beside it.
    for (const std::size_t laenge : {245u, 255u}) {
        SCOPED_TRACE(laenge);
        const fs::path lang = t.pfad / (std::string(laenge - 4, 'n') + ".qel");
        ASSERT_TRUE(datei_sicher_schreiben(lang.string(), "alt\r\n", &f)) << f.beschreibung;
        ASSERT_TRUE(datei_sicher_schreiben(lang.string(), "neu\r\n", &f)) << f.beschreibung;
        EXPECT_EQ(*datei_lesen(lang.string()), "neu\r\n");
        fs::remove(lang);
    }
    // One past the limit cannot be a name: it is said in German.
    EXPECT_FALSE(datei_sicher_schreiben((t.pfad / (std::string(252, 'n') + ".qel")).string(), "x", &f));
    EXPECT_EQ(f.nummer, ENAMETOOLONG);
    EXPECT_EQ(f.beschreibung, "Dateiname zu lang");
    std::vector<std::string> eintraege;
    for (const auto& e : fs::directory_iterator(t.pfad)) eintraege.push_back(e.path().filename().string());
    std::sort(eintraege.begin(), eintraege.end());
    EXPECT_EQ(eintraege, (std::vector<std::string>{"daten", "geschützt"}));   // nothing left beside them

}

TEST(Textdatei, MissingFileIsReported) {
    Dateifehler f;
    EXPECT_FALSE(datei_lesen("/nonexistent/dir/x.qel", &f));
    EXPECT_EQ(f.beschreibung, "Datei nicht gefunden");
    TempOrdner t;
    EXPECT_FALSE(datei_lesen(t.pfad.string(), &f));
}

TEST(Textdatei, TargetInMissingFolderFailsCleanly) {
    TempOrdner t;
    Dateifehler f;
    EXPECT_FALSE(datei_sicher_schreiben((t.pfad / "fehlt" / "x.qel").string(), "a", &f));
    EXPECT_EQ(f.nummer, ENOENT);
    EXPECT_TRUE(fs::is_empty(t.pfad));
}

TEST(Textdatei, FailedRenameLeavesNoTemporaryFile) {
    TempOrdner t;
    // A folder of the target's name cannot be replaced by a file.
    fs::create_directories(t.pfad / "ziel.qel" / "inhalt");
    Dateifehler f;
    EXPECT_FALSE(datei_sicher_schreiben((t.pfad / "ziel.qel").string(), "neu", &f));
    EXPECT_NE(f.nummer, 0);
    EXPECT_TRUE(fs::is_directory(t.pfad / "ziel.qel" / "inhalt"));
    int eintraege = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(t.pfad)) ++eintraege;
    EXPECT_EQ(eintraege, 1);
}

// Whether a file may be replaced is the user's own right to write it, not the
// owner's bit and not the folder's right to take a new file.
TEST(Textdatei, RefusesExactlyWhatTheUserMayNotWrite) {
    struct Fall {
        const char* name;
        fs::perms rechte;
        bool fremde_datei;   // owned by root, written by the other user: needs root
        gid_t gruppe;        // group of the file when it is foreign
        bool erlaubt;
    };
    const auto r = fs::perms::owner_read, w = fs::perms::owner_write, gr = fs::perms::group_read,
               gw = fs::perms::group_write, o = fs::perms::others_read, ow = fs::perms::others_write;
    const Fall faelle[] = {
        {"eigene Datei ohne Schreibrecht", r | gr | o, false, 0, false},
        {"eigene Datei", r | w | gr | o, false, 0, true},
        {"fremde Datei, nur der Besitzer schreibt", r | w | gr | o, true, 0, false},
        {"fremde Datei, die Gruppe schreibt", r | gr | gw, true, test::kFremdeGruppe, true},
        {"fremde Datei, alle schreiben", r | o | ow, true, 0, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.fremde_datei && ::geteuid() != 0) continue;   // a second owner needs root
        TempOrdner t;
        fs::permissions(t.pfad, fs::perms::all);   // the folder itself would take the file
        const std::string datei = (t.pfad / "Haus.qel").string();
        ASSERT_TRUE(datei_sicher_schreiben(datei, "alt\r\n"));
        if (f.fremde_datei) {
            ASSERT_EQ(::chown(datei.c_str(), 0, f.gruppe), 0);
        } else if (::geteuid() == 0) {
            ASSERT_EQ(::chown(datei.c_str(), test::kFremderNutzer, test::kFremdeGruppe), 0);
        }
        fs::permissions(datei, f.rechte);
        Dateifehler fehler;
        bool ok;
        {
            test::Fremder_Nutzer anderer;
            ok = datei_sicher_schreiben(datei, "neu\r\n", &fehler);
        }
        EXPECT_EQ(ok, f.erlaubt);
        EXPECT_EQ(*datei_lesen(datei), f.erlaubt ? "neu\r\n" : "alt\r\n");
        if (!f.erlaubt) {
            EXPECT_EQ(fehler.nummer, EACCES);
            EXPECT_EQ(fehler.beschreibung, "Zugriff verweigert");
        }
        int eintraege = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(t.pfad)) ++eintraege;
        EXPECT_EQ(eintraege, 1);   // no temporary file left
    }
    if (::geteuid() != 0) GTEST_SKIP() << "files of another owner need root to set up; own files were tested";
}

// The read-only mark (no write bit for anyone) holds for every user, root
// too; a file with a write bit follows the user's effective right, and root's
// overrides the owner's.
TEST(Textdatei, ReadOnlyMarkIsRefusedForEverybody) {
    struct Fall {
        const char* name;
        fs::perms rechte;
        bool erlaubt;
    } faelle[] = {
        {"ohne Schreibbit", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, false},
        {"gar keine Rechte", fs::perms::none, false},
        {"nur der Besitzer schreibt", fs::perms::owner_read | fs::perms::owner_write, ::geteuid() == 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TempOrdner t;
        const std::string datei = (t.pfad / "Haus.qel").string();
        ASSERT_TRUE(datei_sicher_schreiben(datei, "alt\r\n"));
        if (::geteuid() == 0) ASSERT_EQ(::chown(datei.c_str(), test::kFremderNutzer, test::kFremdeGruppe), 0);
        fs::permissions(datei, f.rechte);
        Dateifehler fehler;
        const bool ok = datei_sicher_schreiben(datei, "neu\r\n", &fehler);
        EXPECT_EQ(ok, f.erlaubt);
        fs::permissions(datei, fs::perms::owner_read);
        EXPECT_EQ(*datei_lesen(datei), f.erlaubt ? "neu\r\n" : "alt\r\n");
        if (!f.erlaubt) EXPECT_EQ(fehler.nummer, EACCES);
    }
}

// A link is written through: the file it leads to gets the new bytes and
// keeps its rights, the link stays a link, and the temporary file lives
// beside the file, not beside the link.
TEST(Textdatei, SymbolicLinksAreWrittenThrough) {
    struct Fall {
        const char* name;
        const char* link;                 // relative to the test folder
        std::vector<std::pair<std::string, std::string>> links;   // name, what it points to
        const char* datei;                // the file that must get the bytes
        bool gibt_es;                     // the file exists before
    };
    const Fall faelle[] = {
        {"relativ im selben Ordner", "Haus.qel", {{"Haus.qel", "echt.qel"}}, "echt.qel", true},
        {"relativ in einen anderen Ordner", "Haus.qel", {{"Haus.qel", "ablage/echt.qel"}}, "ablage/echt.qel", true},
        {"Link aus einem Unterordner", "sicht/Haus.qel", {{"sicht/Haus.qel", "../ablage/echt.qel"}}, "ablage/echt.qel",
         true},
        {"Kette", "Haus.qel", {{"Haus.qel", "zwischen.qel"}, {"zwischen.qel", "ablage/echt.qel"}}, "ablage/echt.qel",
         true},
        {"absolut", "Haus.qel", {{"Haus.qel", "@/ablage/echt.qel"}}, "ablage/echt.qel", true},
        {"Ziel fehlt noch", "Haus.qel", {{"Haus.qel", "ablage/neu.qel"}}, "ablage/neu.qel", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TempOrdner t;
        fs::create_directories(t.pfad / "ablage");
        fs::create_directories(t.pfad / "sicht");
        const fs::path datei = t.pfad / f.datei;
        if (f.gibt_es) {
            ASSERT_TRUE(datei_sicher_schreiben(datei.string(), "alt\r\n"));
            fs::permissions(datei, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        }
        for (const auto& [name, ziel] : f.links) {
            const std::string z = ziel.starts_with("@") ? t.pfad.string() + ziel.substr(1) : ziel;
            fs::create_symlink(z, t.pfad / name);
        }
        Dateifehler fehler;
        ASSERT_TRUE(datei_sicher_schreiben((t.pfad / f.link).string(), "neu\r\n", &fehler)) << fehler.beschreibung;
        EXPECT_EQ(*datei_lesen(datei.string()), "neu\r\n");
        for (const auto& [name, ziel] : f.links) {
            ASSERT_TRUE(fs::is_symlink(t.pfad / name)) << name;
            const std::string z = ziel.starts_with("@") ? t.pfad.string() + ziel.substr(1) : ziel;
            EXPECT_EQ(fs::read_symlink(t.pfad / name).string(), z);
        }
        if (f.gibt_es) {
            EXPECT_EQ(fs::status(datei).permissions(),
                      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        }
        for (const auto& e : fs::recursive_directory_iterator(t.pfad))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
}

TEST(Textdatei, LinkLoopIsReportedAndChangesNothing) {
    TempOrdner t;
    fs::create_symlink("b.qel", t.pfad / "a.qel");
    fs::create_symlink("a.qel", t.pfad / "b.qel");
    Dateifehler f;
    EXPECT_FALSE(datei_sicher_schreiben((t.pfad / "a.qel").string(), "neu", &f));
    EXPECT_EQ(f.nummer, ELOOP);
    EXPECT_TRUE(fs::is_symlink(t.pfad / "a.qel"));
    int eintraege = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(t.pfad)) ++eintraege;
    EXPECT_EQ(eintraege, 2);
}

// A write killed part way (here by the file-size limit, which binds root as
// well) leaves the folder as it was: no part of the new content under the
// target's name or under any other.
TEST(Textdatei, AWriteStoppedPartWayLeavesNoPartOfIt) {
    struct Fall {
        const char* name;
        std::function<void(const std::string& von, const std::string& nach)> schreiben;
        bool gibt_es;   // the target exists before
    };
    const std::string gross(4000, 'g');
    const Fall faelle[] = {
        {"eine Datei ersetzen", [&](const std::string&, const std::string& nach) { datei_sicher_schreiben(nach, gross); },
         true},
        {"eine neue Datei", [&](const std::string&, const std::string& nach) { datei_sicher_schreiben(nach, gross); },
         false},
        {"eine Kopie anlegen", [](const std::string& von, const std::string& nach) { datei_kopieren_neu(von, nach); },
         false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TempOrdner t;
        const std::string von = (t.pfad / "Haus.qel").string();
        const std::string nach = (t.pfad / "Haus.71l").string();
        ASSERT_TRUE(datei_sicher_schreiben(von, gross));
        if (f.gibt_es) ASSERT_TRUE(datei_sicher_schreiben(nach, "alt\r\n"));
        const pid_t kind = ::fork();
        if (kind == 0) {
            const struct rlimit kein_abbild {0, 0};
            ::setrlimit(RLIMIT_CORE, &kein_abbild);
            std::signal(SIGXFSZ, SIG_DFL);
            const struct rlimit eng {1000, 1000};
            ::setrlimit(RLIMIT_FSIZE, &eng);
            f.schreiben(von, nach);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(kind, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
        std::vector<std::string> namen;
        for (const auto& e : fs::directory_iterator(t.pfad)) namen.push_back(e.path().filename().string());
        std::sort(namen.begin(), namen.end());
        const std::vector<std::string> erwartet =
            f.gibt_es ? std::vector<std::string>{"Haus.71l", "Haus.qel"} : std::vector<std::string>{"Haus.qel"};
        EXPECT_EQ(namen, erwartet);
        if (f.gibt_es) EXPECT_EQ(*datei_lesen(nach), "alt\r\n");
    }
}

TEST(Textdatei, CopyIntoANewFileNeverReplacesOne) {
    TempOrdner t;
    const std::string von = (t.pfad / "Haus.qel").string();
    const std::string nach = (t.pfad / "Haus.kopie.qel").string();
    ASSERT_TRUE(datei_sicher_schreiben(von, std::string("a\r\n\0b\r", 6)));
    ASSERT_TRUE(datei_kopieren_neu(von, nach));
    EXPECT_EQ(*datei_lesen(nach), std::string("a\r\n\0b\r", 6));

    ASSERT_TRUE(datei_sicher_schreiben(von, "anders"));
    Dateifehler f;
    EXPECT_FALSE(datei_kopieren_neu(von, nach, &f));
    EXPECT_EQ(f.nummer, EEXIST);
    EXPECT_EQ(*datei_lesen(nach), std::string("a\r\n\0b\r", 6));

    // A link of that name counts as taken, even when it leads nowhere.
    fs::create_symlink("nirgends", t.pfad / "Link.qel");
    EXPECT_FALSE(datei_kopieren_neu(von, (t.pfad / "Link.qel").string(), &f));
    EXPECT_EQ(f.nummer, EEXIST);
    EXPECT_FALSE(fs::exists(t.pfad / "nirgends"));
}

// A copy lets nobody do more with the content than the file it copies: it
// takes the file's rights (without execution), as far as the umask allows.
TEST(Textdatei, ACopyNeverGetsWiderRightsThanItsFile) {
    struct Fall {
        mode_t datei, umask, kopie;
    } faelle[] = {
        {0600, 022, 0600}, {0640, 022, 0640}, {0660, 022, 0640}, {0644, 077, 0600},
        {0755, 022, 0644}, {0400, 022, 0400}, {0666, 0, 0666},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(::testing::Message() << std::oct << f.datei << " umask " << f.umask);
        TempOrdner t;
        const std::string von = (t.pfad / "Haus.qel").string();
        ASSERT_TRUE(datei_sicher_schreiben(von, "inhalt\r\n"));
        ASSERT_EQ(::chmod(von.c_str(), f.datei), 0);
        const mode_t vorher = ::umask(f.umask);
        std::string kopie;
        const bool ok = datei_kopieren_frei(
            von, [&](int n) { return (t.pfad / ("Haus." + std::to_string(n) + ".71l")).string(); }, kopie);
        ::umask(vorher);
        ASSERT_TRUE(ok);
        struct stat st {};
        ASSERT_EQ(::stat(kopie.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, f.kopie);
        EXPECT_EQ(*datei_lesen(kopie), "inhalt\r\n");
    }
}

// A file with a second name (a hard link, also in another folder) is written
// where it stands: every name holds the new content, the file stays one
// file with its rights, and no copy of the old content stays behind.
TEST(Textdatei, EveryNameOfAFileWithSeveralNamesGetsTheNewContent) {
    TempOrdner t;
    test::Sicherungsordner_im_Test daten(t.pfad / "daten");
    fs::create_directories(t.pfad / "ablage");
    const fs::path a = t.pfad / "Haus.qel";
    const fs::path b = t.pfad / "ablage" / "Zweitname.qel";
    ASSERT_TRUE(datei_sicher_schreiben(a.string(), "alt\r\n"));
    fs::permissions(a, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_hard_link(a, b);
    struct stat vorher {};
    ASSERT_EQ(::stat(a.c_str(), &vorher), 0);
    for (const fs::path& name : {a, b}) {
        SCOPED_TRACE(name.string());
        const std::string neu = "neu über " + name.filename().string() + "\r\n";
        Dateifehler f;
        ASSERT_TRUE(datei_sicher_schreiben(name.string(), neu, &f)) << f.beschreibung;
        EXPECT_EQ(*datei_lesen(a.string()), neu);
        EXPECT_EQ(*datei_lesen(b.string()), neu);
        struct stat nachher {};
        ASSERT_EQ(::stat(b.c_str(), &nachher), 0);
        EXPECT_EQ(nachher.st_ino, vorher.st_ino);
        EXPECT_EQ(nachher.st_nlink, 2u);
        EXPECT_EQ(nachher.st_mode, vorher.st_mode);
        EXPECT_EQ(daten.eintraege(), 0);
    }
    EXPECT_EQ(fs::hard_link_count(a), 2u);
    int eintraege = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(t.pfad)) ++eintraege;
    EXPECT_EQ(eintraege, 3);   // Haus.qel, ablage, daten: nothing left beside the file
}
