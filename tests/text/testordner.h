#pragma once
// Folders of the file tests: a fresh one per test, and a folder that takes no
// new file, whose file the other user may write, so that a write goes in place.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/fremder_nutzer.h"
#include "text/textdatei.h"

namespace rir::test {

struct TempOrdner {
    std::filesystem::path pfad;
    explicit TempOrdner(const std::filesystem::path& basis = std::filesystem::temp_directory_path()) {
        pfad = basis / ("rir-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(pfad);
        std::filesystem::create_directories(pfad);
    }
    ~TempOrdner() {
        std::error_code f;
        std::filesystem::permissions(pfad, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, f);
        for (std::filesystem::recursive_directory_iterator i(pfad, f), ende; !f && i != ende; i.increment(f))
            if (i->is_directory(f)) std::filesystem::permissions(i->path(), std::filesystem::perms::owner_all,
                                                                 std::filesystem::perm_options::add, f);
        std::filesystem::remove_all(pfad, f);
    }
};

// Where a test that writes a file hundreds of times puts its folders: a
// file system in memory where there is one, on which making a write durable
// costs nothing (what such a test checks does not depend on the disk).
inline std::filesystem::path schneller_ordner() {
    std::error_code f;
    return std::filesystem::is_directory("/dev/shm", f) && ::access("/dev/shm", W_OK) == 0
               ? std::filesystem::path("/dev/shm")
               : std::filesystem::temp_directory_path();
}

// A file its owner lets the other user write, in a folder that takes no new
// file (named `name` in it).
struct Ordner_ohne_neue_Dateien {
    std::filesystem::path ordner;
    std::string datei;
    Ordner_ohne_neue_Dateien(const std::filesystem::path& basis, const std::string& inhalt,
                             const std::string& name = "Haus.qel")
        : ordner(basis / "geschützt") {
        namespace fs = std::filesystem;
        fs::create_directories(ordner);
        datei = (ordner / name).string();
        EXPECT_TRUE(datei_sicher_schreiben(datei, inhalt));
        if (::geteuid() == 0) {
            EXPECT_EQ(::chown(datei.c_str(), kFremderNutzer, kFremdeGruppe), 0);
        }
        fs::permissions(datei, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
        schliessen();
    }
    ~Ordner_ohne_neue_Dateien() { oeffnen(); }
    // The owner opens the folder for a while (to rename in it), and closes it again.
    void oeffnen() { std::filesystem::permissions(ordner, std::filesystem::perms::owner_all); }
    void schliessen() {
        namespace fs = std::filesystem;
        fs::permissions(ordner, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    }
};

} // namespace rir::test
