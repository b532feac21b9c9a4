/*
 * Checks the name export and the writing of the app descriptor. Export_iel_zeilen turns a project
 * into text lines, six comment lines followed by those for named outputs, dimmer channels and the
 * keys of touch panels; Export_iel writes such lines to a .iel file beside the project.
 * App_Beschreibung_schreiben puts a given text into a chosen folder. The tests set fields of a new
 * project and compare lines, bytes on disk and the boxes recorded by melder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "altdatei_hilfe.h"
#include "model/exporte.h"
#include "model/zufall.h"
#include "platform/fremder_nutzer.h"
#include "text/textdatei.h"

using namespace rir;
using namespace rir::test;
namespace fs = std::filesystem;

namespace {

// The lines that open each export, also that of an empty project.
const std::vector<std::string> kKommentare = {
    "\"Comment\";\"RIRazer-Version 9.102\"", "\"Comment\";\"800\"", "\"Comment\";\"-\"",
    "\"Comment\";\"-\"",                     "\"Comment\";\"-\"",   "\"Comment\";\"-\""};

// A new project and a folder of its own for each test; the tests that write files point
// Projekt_Pfad or the target folder at it.
class Exporte : public ::testing::Test {
protected:
    void SetUp() override {
        ordner = fs::temp_directory_path() /
                 ("rir_export_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ordner);
        fs::create_directories(ordner);
    }
    void TearDown() override { fs::remove_all(ordner); }

    // A touch-panel key-event device at position 0 of combination k.
    void touchpanel(int k, const std::string& adresse) {
        // Each combination has 16 device places, so 16 * k is the first one of combination k. The
        // address is kept as text, which lets the tests put in an empty one or one that is no
        // number.
        p->Kombi_Standort[k] = "Haus";
        p->Kombi_Bezeichnung[k] = "Panel";
        p->Apparat_Typ[16 * k] = 79;
        p->Apparat_Adresse[16 * k] = adresse;
        p->Apparat_Anzahl[16 * k] = "6";
    }

    // Checks the six opening lines on the way and hands back the rest, so that the tests can count
    // and compare from index 0.
    std::vector<std::string> ohne_kommentare() {
        auto z = Export_iel_zeilen(*p);
        EXPECT_GE(z.size(), 6u);
        EXPECT_EQ(std::vector<std::string>(z.begin(), z.begin() + 6), kKommentare);
        return std::vector<std::string>(z.begin() + 6, z.end());
    }

    fs::path ordner;
    Zufall z{2};
    std::unique_ptr<Projekt> p = neues_projekt(z);
    TestMelder melder;
};

} // namespace

TEST_F(Exporte, EmptyProjectGivesTheSixCommentLines) {
    // A code other than the "800" in the second comment line, which shows that the line does not
    // follow the project's format.
    p->Dateityp = "910";
    EXPECT_EQ(Export_iel_zeilen(*p), kKommentare);
}

TEST_F(Exporte, NamedOutputsAndChannels) {
    p->Ausgangsname[10] = "Licht";
    // An empty name gives no line, while the single blank on output 12 counts as a name.
    p->Ausgangsname[11] = "";
    p->Ausgangsname[12] = " ";
    // Quotes and semicolons inside a name go into the line as they are, without being doubled or
    // escaped.
    p->Ausgangsname[511] = "a;b\"c";
    p->Dimmername[13] = "Dimmer";
    p->Dimmername[0] = "Null";
    // The second field splits the number into groups, by 8 for outputs and by 4 for dimmer
    // channels: output 10 is 1-2 because 10 = 1 * 8 + 2, channel 13 is 3-1 because 13 = 3 * 4 + 1.
    EXPECT_EQ(ohne_kommentare(), (std::vector<std::string>{
                                     "\"O10\";\"O1-2\";\"Licht\"",
                                     "\"O12\";\"O1-4\";\" \"",
                                     "\"O511\";\"O63-7\";\"a;b\"c\"",
                                     "\"D0\";\"D0-0\";\"Null\"",
                                     "\"D13\";\"D3-1\";\"Dimmer\"",
                                 }));
}

TEST_F(Exporte, TouchPanelKeyEvents) {
    // Each address stands for four inputs, so the panel at 25 begins at input 100, and its 24 keys
    // reach to input 123.
    touchpanel(3, "25");
    // Each combination has 128 key texts, so combination 3 starts at 384.
    p->Tasten_Text[128 * 3 + 0] = "Erste";
    p->Tasten_Text[128 * 3 + 23] = "Letzte";
    const auto z = ohne_kommentare();
    ASSERT_EQ(z.size(), 24u);
    EXPECT_EQ(z[0], "\"I100\";\"GR 64\";\"Haus\";\"Panel\";\"Erste\"");
    // Unlike an output, a key without text still gets its line, with an empty last field.
    EXPECT_EQ(z[15], "\"I115\";\"GR 73\";\"Haus\";\"Panel\";\"\"");
    EXPECT_EQ(z[23], "\"I123\";\"GR 7B\";\"Haus\";\"Panel\";\"Letzte\"");
}

TEST_F(Exporte, GroupNumbering) {
    // The group number counts in blocks of 160 inputs. The rest within the block is written as two
    // hex digits, with the block number in front unless it is 0. Address 50 gives input 200 = 160
    // + 40, so "1" and "28"; address 255 gives 1020 = 6 * 160 + 60, so "6" and "3C".
    const std::pair<int, const char*> faelle[] = {{7, "GR 1F"}, {50, "GR 128"}, {0, "GR 00"}, {255, "GR 63C"}};
    for (auto [adresse, erste] : faelle) {
        SCOPED_TRACE(adresse);
        // A project of its own for each round, so no panel of an earlier round adds lines.
        auto q = neues_projekt(z);
        q->Kombi_Standort[0] = "Ort";
        q->Apparat_Typ[0] = 79;
        q->Apparat_Adresse[0] = std::to_string(adresse);
        q->Apparat_Anzahl[0] = "6";
        // A panel has 24 keys, but the inputs end at 1023: at address 255 it begins at 1020 and
        // just four lines remain.
        const auto zeilen = Export_iel_zeilen(*q);
        // No line for an input past 1023 (a damaged project puts the panel there).
        ASSERT_EQ(zeilen.size(), 6u + std::min(24, kEingaenge - 4 * adresse));
        // n = 4a + j; the fourth key of address 7 is n = 31.
        const std::string& zeile = zeilen[6 + (adresse == 7 ? 3 : 0)];
        EXPECT_NE(zeile.find(std::string(";\"") + erste + "\";"), std::string::npos) << zeile;
    }
}

TEST_F(Exporte, DevicesThatGiveNoLines) {
    touchpanel(1, "10");
    // Has to come after touchpanel(), which fills in the place.
    p->Kombi_Standort[1] = "";          // combination not in use
    touchpanel(2, "");                  // no address
    touchpanel(4, "zehn");              // no number
    // One past 255, the highest address that GroupNumbering still exports.
    touchpanel(5, "256");               // no bus address
    touchpanel(7, "1");
    // The same data with another device type gives neither a line nor a message.
    p->Apparat_Typ[16 * 7] = 78;
    EXPECT_TRUE(ohne_kommentare().empty());
    // Those without a bus address are named; one not in use is no device.
    std::vector<std::string> ausgelassen;
    Export_iel_zeilen(*p, nullptr, &ausgelassen);
    // Three equal messages, for combinations 2, 4 and 5, which share place and name. The position
    // is counted from 1 in the text, so index 0 reads "Position 1".
    EXPECT_EQ(ausgelassen, (std::vector<std::string>{
                               "Der Apparat Typ 79 an Position 1 der Kombination \"Haus - Panel\" hat keine "
                               "Busadresse: Seine Tasten fehlen in der Datei.",
                               "Der Apparat Typ 79 an Position 1 der Kombination \"Haus - Panel\" hat keine "
                               "Busadresse: Seine Tasten fehlen in der Datei.",
                               "Der Apparat Typ 79 an Position 1 der Kombination \"Haus - Panel\" hat keine "
                               "Busadresse: Seine Tasten fehlen in der Datei.",
                           }));
}

// A device an older project holds beyond position 0 of its combination
// exports its keys as one at position 0 does, each text from the device's own
// slots, which end at the next device; inputs past 1023 are named.
TEST_F(Exporte, TouchPanelBeyondPositionZero) {
    p->Kombi_Standort[6] = "Keller";
    p->Kombi_Bezeichnung[6] = "Panel";
    p->Kombi_Layout[6] = 16;
    // Index 1, the second place of combination 6.
    p->Apparat_Typ[16 * 6 + 1] = 79;
    p->Apparat_Adresse[16 * 6 + 1] = "3";
    p->Apparat_Anzahl[16 * 6 + 1] = "6";
    p->Apparat_Typ[16 * 6 + 3] = 14;     // a push-button where key 16 would lie
    p->Apparat_Adresse[16 * 6 + 3] = "40";
    p->Apparat_Anzahl[16 * 6 + 3] = "1";
    // The 128 key texts are shared out as 8 for each of the 16 places, so the device at place 1
    // begins at 8. Its 24 keys would run on to 31, but the device at place 3 owns the texts from
    // 24.
    p->Tasten_Text[128 * 6 + 8] = "Erste";
    p->Tasten_Text[128 * 6 + 8 + 15] = "Sechzehnte";
    p->Tasten_Text[128 * 6 + 8 + 16] = "Taster";
    auto z = ohne_kommentare();
    ASSERT_EQ(z.size(), 24u);
    EXPECT_EQ(z[0], "\"I12\";\"GR 0C\";\"Keller\";\"Panel\";\"Erste\"");
    EXPECT_EQ(z[15], "\"I27\";\"GR 1B\";\"Keller\";\"Panel\";\"Sechzehnte\"");
    // The 17th key keeps its line and input, but its text stays empty: "Taster" belongs to the
    // push-button at place 3.
    EXPECT_EQ(z[16], "\"I28\";\"GR 1C\";\"Keller\";\"Panel\";\"\"");

    // Address 254 begins at input 1016. Keys 1 to 8 take the inputs up to 1023; keys 9 to 24 have
    // none left and are named in one message.
    p->Apparat_Adresse[16 * 6 + 1] = "254";
    std::vector<std::string> ausgelassen;
    z = Export_iel_zeilen(*p, nullptr, &ausgelassen);
    EXPECT_EQ(z.size(), 6u + 8u);
    EXPECT_EQ(ausgelassen, (std::vector<std::string>{
                               "Der Apparat Typ 79 an Position 2 der Kombination \"Keller - Panel\": Die Tasten 9 "
                               "bis 24 hätten Eingänge über 1023 und fehlen in der Datei."}));
}

TEST_F(Exporte, NameExportFile) {
    p->Projekt_Pfad = (ordner / "namen").string();
    p->Ausgangsname[0] = "Küche";
    // An existing export is replaced without a question, which the single box below confirms.
    std::ofstream(ordner / "namen.iel") << "alt";
    Export_iel(*p, melder);
    // The one box names the file written, under the export's own title.
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    EXPECT_EQ(melder.gezeigt[0].text, "Die Namen wurden in die Datei \"" + (ordner / "namen.iel").string() +
                                          "\" exportiert.");
    EXPECT_EQ(melder.gezeigt[0].titel, "Namen exportieren");
    EXPECT_EQ(melder.gezeigt[0].symbol, Symbol::Information);
    std::string erwartet;
    for (const auto& k : kKommentare) erwartet += k + "\r\n";
    // The file holds ü as the single byte FC, not as UTF-8, and its lines end in \r\n. The literal
    // is split because the c of "che" is a hex digit and would otherwise be read as part of the
    // escape.
    erwartet += "\"O0\";\"O0-0\";\"K\xFC" "che\"\r\n";
    EXPECT_EQ(datei_lesen((ordner / "namen.iel").string()), erwartet);
}

TEST_F(Exporte, WriteProtectedNameExport) {
    p->Projekt_Pfad = (ordner / "namen").string();
    const std::string pfad = (ordner / "namen.iel").string();
    // Old content in the target, to see that a refused export leaves it alone.
    std::ofstream(pfad) << "alt";
    ::chmod(pfad.c_str(), 0444);
    ::chmod(ordner.c_str(), 0777);   // the folder would take a new file
    {
        Fremder_Nutzer anderer;   // root may write any file
        Export_iel(*p, melder);
    }
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    EXPECT_EQ(melder.gezeigt[0].text, fehlerbeschreibung(EACCES) +
                                          ". Die Datei mit diesem Namen ist möglicherweise schreibgeschützt. "
                                          "Speichern Sie sie mit einem anderen Namen oder in einen anderen Ordner.");
    EXPECT_EQ(melder.gezeigt[0].titel, "Dateisystem: Fehler " + std::to_string(EACCES));
    EXPECT_EQ(melder.gezeigt[0].symbol, Symbol::Kritisch);
    EXPECT_EQ(melder.pieps, 1);
    // The folder's rights would allow the old file to be swapped for a new one; the write
    // protection of the file has to count nevertheless.
    EXPECT_EQ(datei_lesen(pfad), "alt");
}

TEST_F(Exporte, AppDescriptorBytesGoIntoTheChosenFolder) {
    const fs::path anderswo = ordner / "anderswo";
    fs::create_directories(anderswo);
    const fs::path vorher = fs::current_path();
    // The current folder differs from the chosen one, so a file written by its bare name would
    // turn up in anderswo.
    fs::current_path(anderswo);
    // A byte order mark and a two-byte ä: the text has to arrive byte for byte, with nothing but a
    // line end added.
    const std::string xml = "\xEF\xBB\xBF<?xml version=\"1.0\"?><a>\xC3\xA4</a>";
    std::ofstream(ordner / "vudarezuroriredu.xml") << "alt";
    App_Beschreibung_schreiben(xml, ordner.string(), melder);
    // Put back before the checks, since TearDown removes the folder that is current until then.
    fs::current_path(vorher);

    // A written descriptor brings up no box, unlike the name export.
    EXPECT_TRUE(melder.gezeigt.empty());
    EXPECT_EQ(datei_lesen((ordner / "vudarezuroriredu.xml").string()), xml + "\r\n");
    EXPECT_FALSE(fs::exists(anderswo / "vudarezuroriredu.xml"));

    // A slash at the end of the folder is accepted, and an empty text leaves just the line end in
    // place of the longer old content.
    App_Beschreibung_schreiben("", ordner.string() + "/", melder);
    EXPECT_EQ(datei_lesen((ordner / "vudarezuroriredu.xml").string()), "\r\n");
}

TEST_F(Exporte, AppDescriptorThatCannotBeWritten) {
    const std::string pfad = (ordner / "vudarezuroriredu.xml").string();
    std::ofstream(pfad) << "alt";
    ::chmod(pfad.c_str(), 0444);
    ::chmod(ordner.c_str(), 0777);   // the folder would take a new file
    {
        Fremder_Nutzer anderer;   // root may write any file
        App_Beschreibung_schreiben("<neu/>", ordner.string(), melder);
    }
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    EXPECT_EQ(melder.gezeigt[0].titel, "Dateisystem: Fehler " + std::to_string(EACCES));
    // As with the name export, the protected file keeps its content although the folder would take
    // a new one.
    EXPECT_EQ(datei_lesen(pfad), "alt");

    melder.gezeigt.clear();
    // A folder that does not exist is reported and not created.
    EXPECT_FALSE(App_Beschreibung_schreiben("<neu/>", (ordner / "fehlt").string(), melder));
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    EXPECT_EQ(melder.gezeigt[0].titel, "Dateisystem: Fehler " + std::to_string(ENOENT));

    // No folder at all: no path is made of it, and the write is refused.
    melder.gezeigt.clear();
    EXPECT_EQ(App_Beschreibung_Pfad(""), "");
    EXPECT_FALSE(App_Beschreibung_schreiben("<neu/>", "", melder));
    EXPECT_EQ(melder.gezeigt.size(), 1u);
}
