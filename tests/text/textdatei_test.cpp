#include <gtest/gtest.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "text/textdatei.h"

using namespace rir;
namespace fs = std::filesystem;

namespace {
struct TempOrdner {
    fs::path pfad;
    TempOrdner() {
        pfad = fs::temp_directory_path() / ("rir-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(pfad);
        fs::create_directories(pfad);
    }
    ~TempOrdner() {
        fs::permissions(pfad, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(pfad);
    }
};
} // namespace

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

TEST(Textdatei, FailedWriteKeepsOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    TempOrdner t;
    const std::string datei = (t.pfad / "alt.qel").string();
    ASSERT_TRUE(datei_sicher_schreiben(datei, "alt\r\n"));
    fs::permissions(t.pfad, fs::perms::owner_read | fs::perms::owner_exec);
    Dateifehler f;
    EXPECT_FALSE(datei_sicher_schreiben(datei, "neu\r\n", &f));
    EXPECT_NE(f.nummer, 0);
    EXPECT_FALSE(f.beschreibung.empty());
    EXPECT_EQ(*datei_lesen(datei), "alt\r\n");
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
