// A write through a new file stopped after the new file was whole and before
// it replaced its target: what it leaves beside the target, which rests the
// opening of the target offers, which go, and which it leaves alone.
#include <gtest/gtest.h>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "text/dateihilfen.h"
#include "text/kindprozess.h"
#include "text/testordner.h"
#include "text/textdatei.h"

using namespace rir;
using namespace rir::test;
namespace fs = std::filesystem;

namespace {

const char* g_stopp = nullptr;
int g_melden = -1, g_warten = -1;

int im_kind(const char* schritt) {
    if (g_warten >= 0) Kindprozess::anhalten(g_melden, g_warten);
    if (g_stopp && std::strcmp(schritt, g_stopp) == 0) ::raise(SIGKILL);
    return 0;
}

// `bytes` written into `datei` by a child process, killed at the step
// "benannt" of the new file; with `anhalten` it first waits there until
// weiter().
class Schreiber : public Kindprozess {
public:
    Schreiber(const std::string& datei, const std::string& bytes, bool anhalten = false)
        : Kindprozess([&](int melden, int warten) {
              g_stopp = "benannt";
              if (anhalten) {
                  g_melden = melden;
                  g_warten = warten;
              }
              neue_dateien_beobachten(im_kind);
              datei_sicher_schreiben(datei, bytes);
          }) {}
};

std::vector<std::string> namen(const fs::path& ordner) {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(ordner)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
}

std::string inhalt(const fs::path& datei) { return datei_lesen(datei.string()).value_or("<fehlt>"); }

// `bytes` in `datei`, last changed `sekunden` after the start of the test.
const std::time_t g_start = ::time(nullptr);
void anlegen(const fs::path& datei, const std::string& bytes, int sekunden) {
    std::ofstream(datei, std::ios::binary | std::ios::trunc) << bytes;
    const timespec t[2] = {{0, UTIME_OMIT}, {g_start + sekunden, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, datei.c_str(), t, 0), 0);
}

bool alles_ganz(std::string_view) { return true; }

} // namespace

// Stopped between the two steps, the write leaves the file as it was and the
// whole new content beside it, under a short hidden name marked with the
// file's name and as whole, with the file's rights. Finishing it makes that
// content the file, and nothing stays beside it.
TEST(Zwischendateien, AWriteStoppedBeforeItsRenameLeavesItsWholeContentBesideTheFile) {
    for (const std::string& name : {std::string("Haus.qel"), std::string(200, 'l') + ".qel"}) {
        SCOPED_TRACE(name.size());
        TempOrdner t;
        const fs::path datei = t.pfad / name;
        ASSERT_TRUE(datei_sicher_schreiben(datei.string(), "alt\r\n"));
        fs::permissions(datei, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        ASSERT_TRUE(Schreiber(datei.string(), "neu\r\n").gestoppt());

        EXPECT_EQ(inhalt(datei), "alt\r\n");
        const auto n = namen(t.pfad);
        ASSERT_EQ(n.size(), 2u);
        const std::string& rest = n[0] == name ? n[1] : n[0];
        EXPECT_EQ(rest.rfind(dateihilfe::verborgener_anfang(datei.string()) + "ganz-", 0), 0u) << rest;
        EXPECT_LT(rest.size(), 50u);
        EXPECT_EQ(fs::status(t.pfad / rest).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

        const auto l = liegengebliebenes_speichern(datei.string(), alles_ganz);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->rest, (t.pfad / rest).string());
        EXPECT_EQ(l->inhalt, "neu\r\n");
        EXPECT_FALSE(l->datei_fehlt);
        ASSERT_TRUE(liegengebliebenes_speichern_beenden(*l));
        EXPECT_EQ(inhalt(datei), "neu\r\n");
        EXPECT_EQ(namen(t.pfad), std::vector<std::string>{name});
        EXPECT_EQ(fs::status(datei).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
}

// Only a whole rest of this file's writes, holding something whole of its
// kind that the file does not hold, and not older than the file, is offered;
// the file's other rests go; what is not a rest of this file stays.
TEST(Zwischendateien, OnlyAWholeNewerRestIsOfferedTheFilesOtherRestsGo) {
    struct Fall {
        const char* name;
        std::function<std::string(const fs::path& datei)> rest;   // its name
        std::string bytes;
        int sekunden;        // when changed (the file: -100)
        bool ist_ganz;       // what the reader of its kind says
        bool angeboten, bleibt;
    };
    auto ganz = [](const fs::path& d) { return dateihilfe::verborgener_name(d.string(), true); };
    auto teil = [](const fs::path& d) { return dateihilfe::verborgener_name(d.string(), false); };
    const Fall faelle[] = {
        {"ganz und neuer", ganz, "neu\r\n", 0, true, true, true},
        {"ganz, so alt wie die Datei", ganz, "neu\r\n", -100, true, true, true},
        {"ganz, aber älter als die Datei", ganz, "neu\r\n", -200, true, false, false},
        {"ganz, hält, was die Datei hält", ganz, "alt\r\n", 0, true, false, false},
        {"ganz, aber kein Ganzes seiner Art", ganz, "neu\r\n", 0, false, false, false},
        {"nur zum Teil geschrieben", teil, "neu\r\n", 0, true, false, false},
        {"einer anderen Datei",
         [](const fs::path& d) { return dateihilfe::verborgener_name((d.parent_path() / "Garten.qel").string(), true); },
         "neu\r\n", 0, true, false, true},
        {"fremder verborgener Name", [](const fs::path&) { return std::string(".rirazer-0123456789ab"); }, "neu\r\n",
         0, true, false, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TempOrdner t;
        const fs::path datei = t.pfad / "Haus.qel";
        anlegen(datei, "alt\r\n", -100);
        const fs::path rest = t.pfad / f.rest(datei);
        anlegen(rest, f.bytes, f.sekunden);
        const auto l = liegengebliebenes_speichern(datei.string(), [&](std::string_view) { return f.ist_ganz; });
        EXPECT_EQ(l.has_value(), f.angeboten);
        if (l) {
            EXPECT_EQ(l->rest, rest.string());
        }
        EXPECT_EQ(fs::exists(rest), f.bleibt);
        EXPECT_EQ(inhalt(datei), "alt\r\n");
    }
}

// Of two stopped writes the later one is offered; a file that is missing
// (its first write was stopped) is made by finishing it.
TEST(Zwischendateien, TheLaterOfTwoRestsIsOfferedAndMakesAMissingFile) {
    TempOrdner t;
    const fs::path datei = t.pfad / "Haus.qel";
    const fs::path frueher = t.pfad / dateihilfe::verborgener_name(datei.string(), true);
    const fs::path spaeter = t.pfad / dateihilfe::verborgener_name(datei.string(), true);
    anlegen(frueher, "erster\r\n", -20);
    anlegen(spaeter, "zweiter\r\n", -10);
    const auto l = liegengebliebenes_speichern(datei.string(), alles_ganz);
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->datei_fehlt);
    EXPECT_EQ(l->inhalt, "zweiter\r\n");
    EXPECT_FALSE(fs::exists(frueher));
    ASSERT_TRUE(liegengebliebenes_speichern_beenden(*l));
    EXPECT_EQ(inhalt(datei), "zweiter\r\n");
    EXPECT_EQ(namen(t.pfad), std::vector<std::string>{"Haus.qel"});
}

// A write that still runs holds its new file: the opening neither offers nor
// removes it; once that write is stopped, its rest is offered.
TEST(Zwischendateien, TheNewFileOfAWriteThatStillRunsIsLeftAlone) {
    TempOrdner t;
    const fs::path datei = t.pfad / "Haus.qel";
    anlegen(datei, "alt\r\n", -100);
    Schreiber s(datei.string(), "neu\r\n", true);
    ASSERT_TRUE(s.angehalten());
    ASSERT_EQ(namen(t.pfad).size(), 2u);
    EXPECT_FALSE(liegengebliebenes_speichern(datei.string(), alles_ganz));
    EXPECT_EQ(namen(t.pfad).size(), 2u);
    s.weiter();
    ASSERT_TRUE(s.gestoppt());
    // Now it is a rest like any other.
    EXPECT_TRUE(liegengebliebenes_speichern(datei.string(), alles_ganz));
}

// Kept instead: the rest becomes the first free name, with its content; an
// earlier copy under the first name stays as it was.
TEST(Zwischendateien, AKeptRestTakesTheFirstFreeName) {
    TempOrdner t;
    const fs::path datei = t.pfad / "Haus.qel";
    anlegen(datei, "alt\r\n", -100);
    anlegen(t.pfad / "Haus.ungespeichert.qel", "frühere Kopie", -50);
    const fs::path rest = t.pfad / dateihilfe::verborgener_name(datei.string(), true);
    anlegen(rest, "neu\r\n", 0);
    const auto l = liegengebliebenes_speichern(datei.string(), alles_ganz);
    ASSERT_TRUE(l);
    std::string kopie;
    auto name = [&](int n) {
        return (t.pfad / ("Haus.ungespeichert" + (n == 1 ? std::string() : std::to_string(n)) + ".qel")).string();
    };
    ASSERT_TRUE(liegengebliebenes_speichern_behalten(*l, name, kopie));
    EXPECT_EQ(kopie, name(2));
    EXPECT_EQ(inhalt(kopie), "neu\r\n");
    EXPECT_EQ(inhalt(t.pfad / "Haus.ungespeichert.qel"), "frühere Kopie");
    EXPECT_EQ(inhalt(datei), "alt\r\n");
    EXPECT_EQ(namen(t.pfad),
              (std::vector<std::string>{"Haus.qel", "Haus.ungespeichert.qel", "Haus.ungespeichert2.qel"}));
}
