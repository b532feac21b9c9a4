/*
 * Opens project files of older formats and checks what the user is asked, which backup is made and
 * what state the project is left in. Most tests put a .qel file into a folder of their own, queue
 * the answers to the coming message boxes in melder and then run one reader directly or the whole
 * dispatch through Projekt_laden. The boxes are answered while the load runs, so the queue has to
 * be filled before it. Afterwards the boxes recorded in their order, the project's fields, the
 * last_file_0 entry and the files on disk are compared with what that course of answers has to
 * give.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "altdatei_hilfe.h"
#include "model/projektdatei_alt.h"
#include "model/zufall.h"
#include "platform/fremder_nutzer.h"
#include "text/textdatei.h"

using namespace rir;
using namespace rir::test;
namespace fs = std::filesystem;

namespace {

// The stream is a temporary that closes the file at the end of the statement, so the bytes are on
// disk before the caller opens, locks or protects it. Binary mode keeps them as given, which the
// byte-for-byte comparison of the backups needs.
void schreiben(const fs::path& pfad, const std::string& bytes) {
    std::ofstream(pfad, std::ios::binary) << bytes;
}

std::string inhalt(const fs::path& pfad) { return datei_lesen(pfad.string()).value_or("<fehlt>"); }

// Gives each test its own folder, project, message recorder and settings store. The tests go on
// changing melder and speicher after dienste was built from them, even assigning a whole new
// TestMelder, and count on the readers seeing the change.
class AltLaden : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep runs going on at the same time out of each other's
        // folders.
        ordner = fs::temp_directory_path() /
                 ("rir_alt_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left; an old backup there
        // would shift the name of the next one.
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        // A known earlier entry, so that a load that replaces it can be told from one that leaves
        // it alone.
        speicher.werte["last_file_0"] = "/frueher/projekt";
    }
    void TearDown() override {
        std::error_code ec;
        // FailedBackupStopsTheReading takes the write right from the folder, and without it the
        // entries in it could not be removed. The error_code overloads keep a failure here from
        // throwing out of the clean-up.
        fs::permissions(ordner, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(ordner, ec);
    }

    // Writes the file, then enters the reader as the dispatch does: project
    // reset, Projekt_Pfad without the extension, Dateityp = line 2.
    void laden(const AltDatei& d, const std::string& code, void (*leser)(Projekt&, Dateidienste&, std::string_view)) {
        // The bytes go to disk as well as into the call below, because the reader opens the file
        // again after the backup question.
        schreiben(basis().string() + ".qel", d.bytes());
        p->Projekt_Pfad = basis().string();
        p->Dateityp = code;
        // Starts as changed, so that the 0 after a finished load and the 1 after a stopped one can
        // be told apart.
        p->Projekt_geaendert = 1;
        leser(*p, dienste, d.bytes());
    }

    // The path without extension: the opened file is this plus ".qel", a backup this plus an
    // ending such as ".6el", and a finished load leaves just this in Projekt_Pfad.
    fs::path basis() const { return ordner / "haus"; }

    fs::path ordner;
    // Has to stand before p and dienste: members are initialised in the order of their
    // declaration, and both are built from z.
    Zufall z{5};
    std::unique_ptr<Projekt> p = neues_projekt(z);
    TestMelder melder;
    MapSpeicher speicher;
    Dateidienste dienste{melder, speicher, z};
};

// A complete file of format 600 with one marked entry. The first entry of block 1 ends up in
// BaugruppeText[0], which is empty in a new project, so "gelesen" there proves that the content
// was taken over.
AltDatei kleine_600() {
    AltDatei d("600", bloecke_600());
    d.block(1)[0] = "gelesen";
    return d;
}

} // namespace

// Answers "Nein" for each of the four formats. The load then goes on without a copy, so the
// question stays the one box and the one beep, and the project ends up loaded and unchanged.
TEST_F(AltLaden, QuestionTextsAndTitles) {
    struct Fall {
        const char* code;
        void (*leser)(Projekt&, Dateidienste&, std::string_view);
        std::vector<int> bloecke;
        const char* version;
        const char* endung;
        const char* titel;
    };
    // Each format has its own reader, version text and backup ending; the question is put together
    // from the last two and compared letter for letter.
    const Fall faelle[] = {
        {"710", Projekt_laden_710, bloecke_7x(), "7.100", ".71l", "Datei mit alter Version sichern?"},
        {"700", Projekt_laden_700, bloecke_7x(), "7.001", ".70l", "Datei mit alter Version sichern?"},
        {"600", Projekt_laden_600, bloecke_600(), "6.xxx", ".6el", "Datei mit alter Version sichern?"},
        {"500", Projekt_laden_500, bloecke_500(), "5.xxx", ".5el", "Datei mit älterer Verion sichern?"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.code);
        // Project and recorder are shared by the rounds, so boxes and beeps of the round before
        // have to go before the counts below mean anything.
        melder.gezeigt.clear();
        melder.pieps = 0;
        melder.antworten = {Knopf::Nein};
        laden(AltDatei(f.code, f.bloecke), f.code, f.leser);
        ASSERT_EQ(melder.gezeigt.size(), 1u);
        const Meldung& m = melder.gezeigt[0];
        EXPECT_EQ(m.text, std::string("Diese Datei wurde mit RIRazer ") + f.version +
                              " erstellt und gespeichert. Sie wird nun in der neuen RIRazer-Version 9.102 geöffnet. "
                              "Wenn Sie 'Ja' wählen, wird sie vorher unter dem gleichem Namen mit der Erweiterung " +
                              f.endung + " gespeichert (empfohlen)?");
        EXPECT_EQ(m.titel, f.titel);
        EXPECT_EQ(m.knoepfe, Knoepfe::JaNein);
        EXPECT_EQ(m.symbol, Symbol::Frage);
        EXPECT_EQ(melder.pieps, 1);
        EXPECT_FALSE(fs::exists(basis().string() + f.endung));
        EXPECT_EQ(p->Projekt_Pfad, basis().string());
        EXPECT_EQ(p->Dateityp, f.code);
        EXPECT_EQ(p->Projekt_geaendert, 0);
        // The entry is written without ".qel", in the same form as Projekt_Pfad.
        EXPECT_EQ(speicher.werte["last_file_0"], basis().string());
    }
}

TEST_F(AltLaden, AgreeingMakesTheBackupAndNeverReplacesAnEarlierOne) {
    // A taken name gets a number, counted from 2, between base name and ending: with haus.6el and
    // haus.2.6el there, the copy becomes haus.3.6el. A folder of that name counts as taken just as
    // a file does.
    struct Fall {
        const char* name;
        std::vector<std::string> vorhanden;   // names that exist already ("/" at the end: a folder)
        std::string kopie;                    // where the backup must land
    } faelle[] = {
        {"frei", {}, "haus.6el"},
        {"Sicherung gibt es", {"haus.6el"}, "haus.2.6el"},
        {"zwei gibt es", {"haus.6el", "haus.2.6el"}, "haus.3.6el"},
        {"Ordner dieses Namens", {"haus.6el/"}, "haus.2.6el"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The backup of the round before would take a name and push this round's copy on to the
        // next number.
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        for (const auto& n : f.vorhanden) {
            if (n.back() == '/') fs::create_directories(ordner / n);
            else schreiben(ordner / n, "frühere Sicherung " + n);
        }
        melder = TestMelder{};
        // "OK" is for the second box, which comes up when the copy had to take another name. In
        // the round with the free name it stays in the queue.
        melder.antworten = {Knopf::Ja, Knopf::OK};
        const AltDatei d = kleine_600();
        laden(d, "600", Projekt_laden_600);
        EXPECT_EQ(inhalt(ordner / f.kopie), d.bytes());
        // The earlier backups must still hold their old text; the folder has no content to
        // compare.
        for (const auto& n : f.vorhanden)
            if (n.back() != '/') EXPECT_EQ(inhalt(ordner / n), "frühere Sicherung " + n);
        EXPECT_EQ(p->BaugruppeText[0], "gelesen");
        // The project stays with the opened file and does not move to the backup.
        EXPECT_EQ(p->Projekt_Pfad, basis().string());
        // A backup under another name than the question said is named.
        if (f.vorhanden.empty()) {
            EXPECT_EQ(melder.gezeigt.size(), 1u);
        } else {
            ASSERT_EQ(melder.gezeigt.size(), 2u);
            // The second box has to hold the full path of the copy, as the question before it
            // named an ending whose name was already taken.
            EXPECT_NE(melder.gezeigt[1].text.find((ordner / f.kopie).string()), std::string::npos)
                << melder.gezeigt[1].text;
        }
        EXPECT_EQ(speicher.werte["last_file_0"], basis().string());
    }
}

TEST_F(AltLaden, FailedBackupStopsTheReading) {
    melder.antworten = {Knopf::Ja};
    AltDatei d("700", bloecke_7x());
    d.block(1)[0] = "gelesen";
    // Has to be written before the folder loses its write right, since laden() could not create it
    // afterwards. That laden() writes it once more changes nothing, as the bytes are the same.
    schreiben(basis().string() + ".qel", d.bytes());
    ::chmod(ordner.c_str(), 0555);   // no new file can be made in the folder
    {
        Fremder_Nutzer anderer;   // root may write into any folder
        laden(d, "700", Projekt_laden_700);
    }

    // Box 0 is the question, box 1 the failure. Each of them beeps, hence the 2 below.
    ASSERT_EQ(melder.gezeigt.size(), 2u);
    const Meldung& m = melder.gezeigt[1];
    EXPECT_EQ(m.text, fehlerbeschreibung(EACCES) + ". Die Sicherungsdatei \"" + basis().string() +
                          ".70l\" konnte nicht angelegt werden. Bitte sichern Sie die Datei manuell.");
    EXPECT_EQ(m.titel, "Dateisystem: Fehler " + std::to_string(EACCES));
    EXPECT_EQ(m.symbol, Symbol::Kritisch);
    EXPECT_EQ(melder.pieps, 2);
    EXPECT_FALSE(fs::exists(basis().string() + ".70l"));
    // The reader stops before it takes over content: the marked entry did not arrive, the path
    // falls back to "Namenlos", and the changed flag and the last_file_0 entry stay as they were.
    // Dateityp keeps the code of the file.
    EXPECT_EQ(p->BaugruppeText[0], "");
    EXPECT_EQ(p->Projekt_Pfad, "Namenlos");
    EXPECT_EQ(p->Dateityp, "700");
    EXPECT_EQ(p->Projekt_geaendert, 1);
    EXPECT_EQ(speicher.werte["last_file_0"], "/frueher/projekt");
}

TEST_F(AltLaden, FileGoneBeforeReadingAgain) {
    // The dispatch has read the file, but it is gone when the reader opens it anew.
    p->Projekt_Pfad = basis().string();
    // The fields are set by hand because laden() would write the file, and here it must be
    // missing.
    p->Dateityp = "710";
    p->Projekt_geaendert = 1;
    melder.antworten = {Knopf::Nein};
    Projekt_laden_710(*p, dienste, AltDatei("710", bloecke_7x()).bytes());
    // With "Nein" no backup is tried, so the second box comes from opening the file and carries
    // the plain system text without a word about a backup. The project ends as after a failed
    // backup.
    ASSERT_EQ(melder.gezeigt.size(), 2u);
    EXPECT_EQ(melder.gezeigt[1].text, fehlerbeschreibung(ENOENT));
    EXPECT_EQ(melder.gezeigt[1].titel, "Dateisystem: Fehler " + std::to_string(ENOENT));
    EXPECT_EQ(p->Projekt_Pfad, "Namenlos");
    EXPECT_EQ(p->Projekt_geaendert, 1);
    EXPECT_EQ(speicher.werte["last_file_0"], "/frueher/projekt");
}

TEST_F(AltLaden, IncompleteFileIsReadAndReported) {
    AltDatei d = kleine_600();
    // The first 5000 lines still hold the marked entry of block 1, so the test can see that the
    // part that is there gets read.
    const std::string kurz = erste_zeilen(d.bytes(), 5000);
    schreiben(basis().string() + ".qel", kurz);
    p->Projekt_Pfad = basis().string();
    p->Dateityp = "600";
    melder.antworten = {Knopf::Nein};
    // Called directly, since laden() would put the complete file on disk and the reader takes its
    // content from there.
    Projekt_laden_600(*p, dienste, kurz);
    ASSERT_EQ(melder.gezeigt.size(), 2u);
    EXPECT_EQ(melder.gezeigt[1].titel, "Unvollständige Datei");
    EXPECT_NE(melder.gezeigt[1].text.find("5000 Zeilen gelesen"), std::string::npos);
    EXPECT_EQ(p->Beschaedigte_Datei, basis().string() + ".qel");   // the first save over it keeps a copy
    EXPECT_EQ(p->BaugruppeText[0], "gelesen");
    // Apart from the report and Beschaedigte_Datei, which holds the path with its ending, a cut
    // file ends like a complete one: path set, flag 0, entry in last_file_0.
    EXPECT_EQ(p->Projekt_Pfad, basis().string());
    EXPECT_EQ(p->Projekt_geaendert, 0);
    EXPECT_EQ(speicher.werte["last_file_0"], basis().string());
}

TEST_F(AltLaden, UnknownFormatCodes) {
    struct Fall {
        std::string zeile2;
        bool mit_code;
    };
    // The code is named in the box when it has exactly three characters: "1000" has four, "91"
    // two. Characters are counted, not bytes, so "9ü0" passes although its ü takes two bytes in
    // UTF-8.
    const Fall faelle[] = {{"920", true}, {"1000", false}, {"", false}, {"9ü0", true}, {"91", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile2);
        melder.gezeigt.clear();
        p->Projekt_Pfad = basis().string();
        Format_ablehnen(*p, dienste, f.zeile2);
        ASSERT_EQ(melder.gezeigt.size(), 1u);
        std::string text = "Öffnen nicht möglich: diese Datei wurde evtl. mit einer neueren Version von RIRazer "
                           "erstellt und gespeichert.\r\n\r\n";
        if (f.mit_code) text += "Die Dateiversion ist: " + f.zeile2;
        EXPECT_EQ(melder.gezeigt[0].text, text);
        EXPECT_EQ(melder.gezeigt[0].titel, "Info");
        EXPECT_EQ(melder.gezeigt[0].symbol, Symbol::Information);
        // A refused file leaves no path behind, so the project does not point at a file it has not
        // read.
        EXPECT_EQ(p->Projekt_Pfad, "Namenlos");
    }
    EXPECT_EQ(speicher.werte["last_file_0"], "/frueher/projekt");
}

// The backup copy of an older file lets nobody read more than the file did.
TEST_F(AltLaden, TheBackupHasTheFilesRights) {
    // With this mask a newly created file would usually get 0644, which others can read. Both
    // modes tried below are narrower, so a copy that merely took the default would show. The old
    // mask is put back at the end because it holds for the whole process.
    const mode_t umask_vorher = ::umask(022);
    for (const mode_t rechte : {mode_t{0600}, mode_t{0640}}) {
        SCOPED_TRACE(::testing::Message() << std::oct << rechte);
        // Left in place, the copy of the first round would send the second one to haus.2.71l.
        fs::remove(basis().string() + ".71l");
        AltDatei d("710", bloecke_7x());
        schreiben(basis().string() + ".qel", d.bytes());
        ASSERT_EQ(::chmod((basis().string() + ".qel").c_str(), rechte), 0);
        // The dispatch takes the path with its ending, unlike the readers called through laden().
        p->Projekt_Pfad = basis().string() + ".qel";
        melder.antworten = {Knopf::Ja};
        Projekt_laden(*p, dienste);
        struct stat kopie {};
        ASSERT_EQ(::stat((basis().string() + ".71l").c_str(), &kopie), 0);
        // The mask cuts off the file type that st_mode also holds: a regular file with 0100600
        // gives 0600.
        EXPECT_EQ(kopie.st_mode & 07777, rechte);
        EXPECT_EQ(inhalt(basis().string() + ".71l"), d.bytes());
    }
    ::umask(umask_vorher);
}

TEST_F(AltLaden, OpeningThroughTheDispatch) {
    AltDatei d("710", bloecke_7x());
    d.block(1)[0] = "gelesen";
    schreiben(basis().string() + ".qel", d.bytes());
    // Something left from the project before; it has to be gone after the load.
    p->Ausgangsname[0] = "voriges Projekt";
    p->Projekt_Pfad = basis().string() + ".qel";
    melder.antworten = {Knopf::Ja};
    Projekt_laden(*p, dienste);
    // One box although a backup was made: its name was free, so there is nothing more to tell.
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    EXPECT_EQ(melder.gezeigt[0].titel, "Datei mit alter Version sichern?");
    EXPECT_EQ(inhalt(basis().string() + ".71l"), d.bytes());
    EXPECT_EQ(p->BaugruppeText[0], "gelesen");
    EXPECT_EQ(p->Ausgangsname[0], "");
    EXPECT_EQ(p->Dateityp, "710");
    EXPECT_EQ(p->Projekt_Pfad, basis().string());

    melder.gezeigt.clear();
    // A code with no reader, in a file without blocks, put in the place of the file just loaded.
    AltDatei neuer("920", {});
    schreiben(basis().string() + ".qel", neuer.bytes());
    p->Projekt_Pfad = basis().string() + ".qel";
    Projekt_laden(*p, dienste);
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    EXPECT_EQ(melder.gezeigt[0].titel, "Info");
    // Even a refused file has its effects: Dateityp takes the unknown code and the content loaded
    // before is cleared, while last_file_0 keeps the entry of the load that succeeded.
    EXPECT_EQ(p->Dateityp, "920");
    EXPECT_EQ(p->Projekt_Pfad, "Namenlos");
    EXPECT_EQ(p->BaugruppeText[0], "");
    EXPECT_EQ(speicher.werte["last_file_0"], basis().string());
}

// Another RIRazer saving a file in place holds a lock on it for as long as
// it writes. Opening a file of an older format reads it three times: to see
// its format, to copy it into its backup and again after the backup. Each
// read that meets such a save waits, says that another RIRazer is saving
// the file and reads it whole once the user chose "Wiederholen" (the save
// ended meanwhile); none reads it while it is written.
TEST_F(AltLaden, EveryReadOfAnOlderFileWaitsForASaveOfAnotherRIRazer) {
    struct Fall {
        const char* wo;
        const char* sperren_bei;   // the start of the box during which the other save begins; nullptr: before the opening
        std::deque<Knopf> antworten;
    };
    // The answers follow the order of the boxes, so the place of "Wiederholen" tells which read
    // met the lock: before the question, right after it, or after the box that names the copy.
    const Fall faelle[] = {
        {"Format", nullptr, {Knopf::Wiederholen, Knopf::Ja}},
        {"Sicherung", "Diese Datei wurde mit RIRazer", {Knopf::Ja, Knopf::Wiederholen}},
        {"erneut gelesen", "Die Sicherungsdatei", {Knopf::Ja, Knopf::OK, Knopf::Wiederholen}},
    };
    const std::string datei = basis().string() + ".qel";
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wo);
        fs::remove(basis().string() + ".6el");
        fs::remove(basis().string() + ".2.6el");
        // The taken name makes the reader show the box that names the copy. The third case needs
        // that box as the moment between copying and reading again; the copy itself lands in
        // haus.2.6el.
        schreiben(basis().string() + ".6el", "eine frühere Sicherung");
        const AltDatei d = kleine_600();
        schreiben(datei, d.bytes());
        // flock ties a lock to the opening of the file and not to the process, so a lock taken
        // through this descriptor stands in the way of the loader's own opening although both run
        // in one process.
        const int andere = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(andere, 0);
        // Waits until the lock is free, as LOCK_NB is not given. The loader must therefore hold no
        // lock on the file while it shows a box, or the test would hang here.
        auto sperren = [&] { ASSERT_EQ(::flock(andere, LOCK_EX), 0); };
        if (!f.sperren_bei) sperren();
        int belegt = 0;
        melder.gezeigt.clear();
        melder.antworten = f.antworten;
        // Runs while a box is shown. At the box named by the case it starts the other save; at the
        // box about the busy file it counts and ends that save, so that the repeated read finds
        // the file free.
        melder.beim_zeigen = [&](const Meldung& m) {
            if (f.sperren_bei && m.text.rfind(f.sperren_bei, 0) == 0) sperren();
            if (m.knoepfe != Knoepfe::WiederholenAbbrechen) return;
            ++belegt;
            EXPECT_EQ(m.text.find("Die Datei \"" + datei + "\" wird gerade von einem anderen RIRazer gespeichert"), 0u)
                << m.text;
            ::flock(andere, LOCK_UN);
        };
        p->Projekt_Pfad = datei;
        Projekt_laden(*p, dienste);
        // The function holds references to variables of this round, and boxes shown later would
        // still call it after these are gone.
        melder.beim_zeigen = nullptr;
        ::close(andere);
        EXPECT_EQ(belegt, 1);
        // An answer left over would mean that one of the expected boxes did not come up.
        EXPECT_TRUE(melder.antworten.empty());
        EXPECT_EQ(p->BaugruppeText[0], "gelesen");
        EXPECT_EQ(p->Projekt_Pfad, basis().string());
        EXPECT_EQ(inhalt(basis().string() + ".2.6el"), d.bytes());
    }

    // "Abbrechen" before the file was read leaves the project as it was.
    const int andere = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
    // Locked before the opening, so the very first read meets the save.
    ASSERT_EQ(::flock(andere, LOCK_EX), 0);
    p->BaugruppeText[0] = "im Speicher";
    // The path Projekt_laden goes back to when the user gives up; Projekt_Pfad already names the
    // file to be opened.
    p->Projekt_Pfad_alt = "/vorher/haus";
    p->Projekt_Pfad = datei;
    melder.gezeigt.clear();
    melder.antworten = {Knopf::Abbrechen};
    EXPECT_FALSE(Projekt_laden(*p, dienste));
    ::close(andere);
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    EXPECT_EQ(melder.gezeigt[0].knoepfe, Knoepfe::WiederholenAbbrechen);
    // Giving up at this point comes before the project is reset, so what is in memory survives.
    EXPECT_EQ(p->BaugruppeText[0], "im Speicher");
    EXPECT_EQ(p->Projekt_Pfad, "/vorher/haus");
}
