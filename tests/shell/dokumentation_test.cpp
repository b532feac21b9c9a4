/*
 * Checks the project document as text and as an exported file. The first tests fill a Projekt,
 * render it with Dokumentation_Text, split the result at CR LF and compare single lines by their
 * 1-based number, so a row added to a block shifts the expected position of what follows it. One
 * test goes the long way round: it makes a tick by keys in the clock window, saves and reloads the
 * project, and looks for the tick in the rendered text. The export tests put scripted dialog and
 * message answers in front of Dokumentation_exportieren and then read back the files, the messages
 * and the returned result.
 */
#include <gtest/gtest.h>
#include <deque>
#include <filesystem>
#include <fstream>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "clocks/form_setup_uhr.h"
#include "platform/meldung.h"
#include "text/textdatei.h"
#include "shell/dokumentation.h"
#include "shell_fixture.h"
#include "tastatur.h"
#include "wiedergeladen.h"
#include "zugriffstaste.h"

using namespace rir;

namespace {

// Splits at the pair CR LF only, so a lone CR or LF stays inside its line. Empty lines are kept,
// and a text that ends in CR LF yields a final empty entry: "a\r\n" gives "a" and "". The line
// count is therefore the number of CR LF pairs plus one.
std::vector<std::string> zeilen_von(const std::string& text) {
    std::vector<std::string> z;
    std::size_t start = 0;
    for (;;) {
        const auto p = text.find("\r\n", start);
        if (p == std::string::npos) break;
        z.push_back(text.substr(start, p - start));
        start = p + 2;
    }
    z.push_back(text.substr(start));   // what follows the last CR LF
    return z;
}

// Tests change p first and call bauen() afterwards; z is a snapshot, so later changes to the
// project don't show until it is built again.
struct Doku : ::testing::Test {
    Zufall zufall{3};
    std::unique_ptr<Projekt> p = neues_projekt(zufall);
    // 1-based line access, as the layout counts
    std::vector<std::string> z;
    // at() makes a line number outside the document throw, which fails the test instead of reading
    // past the vector. Before bauen() has run, every number is outside.
    const std::string& zeile(int n) const { return z.at(static_cast<std::size_t>(n - 1)); }
    void bauen() { z = zeilen_von(Dokumentation_Text(*p)); }
};

// First line of each block in a document whose notes are one line.
constexpr int kTimer1 = 9, kAusgang1 = 29, kDimmer1 = 545, kEingang1 = 677, kUhr1 = 1705, kSeq1 = 1965,
              kNotizen = 1975;

} // namespace

// Sets a few values in each block, chosen so that their position proves the numbering: first and
// last rows, rows beyond the first module, and states that have no text. Rows left untouched show
// the defaults between them.
TEST_F(Doku, SmallProjectLineByLine) {
    p->Projekt_Pfad = "/home/anlage/Haus Müller";
    p->Timername[0] = "Treppe";
    p->Timername[15] = "Garage";
    p->Ausgangsname[0] = "Küche";
    p->Init_Ausgang[0] = 1;
    p->Ausgangsname[9] = "Bad";
    p->Init_Ausgang[9] = 2;
    // 511 is the last relay output. Its state 7 must leave the column empty while both tabs stay,
    // so the row keeps its three fields.
    p->Init_Ausgang[511] = 7;          // no text for an unknown state
    p->Dimmername[5] = "Wohnen";
    p->DimmerPhase[5] = 1;
    p->Init_Dimmer[5] = 37;
    // For a dimmer the start value 1 is not one per cent: it stands for "Zustand wie vorher", as 2
    // does for a relay output. 0 prints "aus" and 37 prints "37 %".
    p->Init_Dimmer[6] = 1;
    p->DimmerPhase[7] = 3;
    p->ThermoFlag[2] = 1;
    p->BaugruppeText[2] = "Flur";
    p->EingangText[9] = "Licht";
    // The index is clock * 128 + day * 16 + switching, all counted from 0: 128 + 96 + 3 = 227. The
    // row prints clock and switching counted from 1 but the day from 0, hence "2", "6", "4".
    p->Uhr_Zweck[128 + 6 * 16 + 3] = "Storen zu";
    p->Uhr_Zeittext[128 + 6 * 16 + 3] = "Untergang + Zufall";
    p->Sequenz_Datum[1] = "01.04.2013";
    p->Sequenz_Uhr[1] = 2;
    p->Sequenz_Taeglich[1] = 1;   // the sequencer's "Mo-So" tick
    p->Sequenz_MoSo[1] = 0;
    p->Sequenz_Datum[2] = "01.05.2013";
    p->Sequenz_Uhr[2] = 1;
    p->Sequenz_MoSo[2] = 1;       // its "Täglich" tick
    p->Notizen_Text = "Zeile eins";
    bauen();

    EXPECT_EQ(zeile(1), "");
    EXPECT_EQ(zeile(2), "");
    EXPECT_EQ(zeile(3), "DOKUMENTATION PROJEKT /home/anlage/Haus Müller");
    // "DOKUMENTATION PROJEKT " has 22 characters and the path 24. In UTF-8 the path takes 25
    // bytes, so an underline measured with size() would come out one too long.
    EXPECT_EQ(zeile(4), std::string(22 + 24, '='));   // one per character, "ü" included
    EXPECT_EQ(zeile(5), "RIRazer-Version 9.102");
    EXPECT_EQ(zeile(6), "");
    EXPECT_EQ(zeile(7), "");
    EXPECT_EQ(zeile(8), "TIMER");
    EXPECT_EQ(zeile(kTimer1), "Timer  0:Treppe");
    EXPECT_EQ(zeile(kTimer1 + 1), "Timer  1:");
    EXPECT_EQ(zeile(kTimer1 + 15), "Timer  15:Garage");
    EXPECT_EQ(zeile(25), "");
    EXPECT_EQ(zeile(26), "");
    EXPECT_EQ(zeile(27), "RELAISAUSGAENGE QELswitch/QELmotor");
    EXPECT_EQ(zeile(28), "Ausgangs-Nr.\tAusgangsbezeichnung\tBei Neustart");
    EXPECT_EQ(zeile(kAusgang1), "Ausgang O0-0\tKüche\tEIN");
    EXPECT_EQ(zeile(kAusgang1 + 1), "Ausgang O0-1\t\taus");
    // Eight relay outputs share a module number: output 9 is 9 / 8 = 1 and 9 % 8 = 1, so O1-1. The
    // last one, 511, is 63 * 8 + 7, so O63-7.
    EXPECT_EQ(zeile(kAusgang1 + 9), "Ausgang O1-1\tBad\tZustand wie vorher");
    EXPECT_EQ(zeile(kAusgang1 + 511), "Ausgang O63-7\t\t");
    EXPECT_EQ(zeile(541), "");
    EXPECT_EQ(zeile(543), "DIMMERAUSGAENGE QELdimmer/QELmodul");
    EXPECT_EQ(zeile(544), "Ausgangs-Nr.\tAusgangsbezeichnung\tAn- / Abschnitt\tIntensität bei Neustart");
    EXPECT_EQ(zeile(kDimmer1), "Ausgang D0-0\t\tanschnitt\taus");
    // Dimmers count four to a module: 5 is 1 * 4 + 1, so D1-1, and 127 is D31-3.
    EXPECT_EQ(zeile(kDimmer1 + 5), "Ausgang D1-1\tWohnen\tABSCHNITT\t37 %");
    EXPECT_EQ(zeile(kDimmer1 + 6), "Ausgang D1-2\t\tanschnitt\tZustand wie vorher");
    // Phase 3 has no text, so its field stays empty. The start value next to it is still printed.
    EXPECT_EQ(zeile(kDimmer1 + 7), "Ausgang D1-3\t\t\taus");
    EXPECT_EQ(zeile(kDimmer1 + 127), "Ausgang D31-3\t\tanschnitt\taus");
    EXPECT_EQ(zeile(675), "EINGAENGE VEZuz");
    EXPECT_EQ(zeile(676), "Eingangs-Nr.\tPosition - Tastenbezeichnung\tInstallationsbaum: Standort - Bezeichnung - Taste");
    EXPECT_EQ(zeile(kEingang1), "I0-0 <Normal> \t - ");
    EXPECT_EQ(zeile(kEingang1 + 1), "I0-1\t - ");
    // The mode in angle brackets stands only on the first input of each group of four.
    // ThermoFlag[2] and BaugruppeText[2] belong to group 2, inputs 8 to 11, so input 9 repeats
    // "Flur" but not the mode.
    EXPECT_EQ(zeile(kEingang1 + 8), "I2-0 <Thermo> \tFlur - ");
    EXPECT_EQ(zeile(kEingang1 + 9), "I2-1\tFlur - Licht");
    EXPECT_EQ(zeile(kEingang1 + 1023), "I255-3\t - ");
    EXPECT_EQ(zeile(1703), "SCHALTUHR AUF RELAISAUSGÄNGE WIRKEND");
    EXPECT_EQ(zeile(1704), "Schaltuhr-Nr.\tWochentag-Nr. (Mo=0)\tSchalt-Nr.\tBezeichnung\tSchaltzeit\t"
                           "Ausgangs-Nr.\tAusgangsbezeichnung\tFunktion");
    EXPECT_EQ(zeile(kUhr1), "1\t0\t1\t\t");
    EXPECT_EQ(zeile(kUhr1 + 128 + 6 * 16 + 3), "2\t6\t4\tStoren zu\tUntergang + Zufall");
    // Row 255 is the last of 2 * 8 * 16 switchings. Each clock has eight day numbers, so day 7
    // exists beside the seven weekdays 0 to 6.
    EXPECT_EQ(zeile(kUhr1 + 255), "2\t7\t16\t\t");
    EXPECT_EQ(zeile(1963), "SCHALTUHR-SEQUENZER");
    EXPECT_EQ(zeile(1964), "Seq.-Nr.\tAb Datum\tSchaltuhr-Nr.\tMo-So\tTäglich");
    EXPECT_EQ(zeile(kSeq1), "0\t\t0\t0\t0");
    // each tick under the heading of the column it was made in
    EXPECT_EQ(zeile(kSeq1 + 1), "1\t01.04.2013\t2\t1\t0");
    EXPECT_EQ(zeile(kSeq1 + 2), "2\t01.05.2013\t1\t0\t1");
    EXPECT_EQ(zeile(kSeq1 + 5), "5\t\t0\t0\t0");
    // The sequencer has six rows, 1965 to 1970; four empty lines part it from the notes heading at
    // 1975.
    for (int n = 1971; n <= 1974; ++n) EXPECT_EQ(zeile(n), "") << n;
    EXPECT_EQ(zeile(kNotizen), "NOTIZEN");
    EXPECT_EQ(zeile(kNotizen + 1), "Zeile eins");
    EXPECT_EQ(zeile(kNotizen + 2), "");
    EXPECT_EQ(zeile(kNotizen + 3), "ENDE *** ENDE *** ENDE *** ENDE *** ENDE *** ENDE *** ENDE *** ENDE *** ");
    EXPECT_EQ(zeile(kNotizen + 4), "");   // the write-line's own CR LF
    EXPECT_EQ(zeile(kNotizen + 5), "");   // and nothing after it
    EXPECT_EQ(z.size(), static_cast<std::size_t>(kNotizen + 5));
}

namespace {
// Splits one row at its tabs and keeps empty fields, so that a value has the same index as its
// heading: "0\t\t0" gives "0", "" and "0". Dropping the empty date would shift the later columns
// to the left.
std::vector<std::string> felder(const std::string& zeile) {
    std::vector<std::string> f;
    std::size_t a = 0;
    for (std::size_t t; (t = zeile.find('\t', a)) != std::string::npos; a = t + 1) f.push_back(zeile.substr(a, t - a));
    f.push_back(zeile.substr(a));
    return f;
}
} // namespace

// A tick made by keys in the sequencer window stands, in the document of the
// saved and reopened project, under the heading of the column the window
// showed it in, and the other column of the row stays empty.
TEST(DokuSequenzer, ATickStandsUnderTheHeadingOfItsColumn) {
    // Each round starts with a fresh environment and sets one tick only, so a swap of the two
    // columns can't cancel itself out.
    for (const std::string spalte : {"Mo-So", "Täglich"}) {
        SCOPED_TRACE(spalte);
        test::Umgebung u;
        {
            // The window lives only in this inner block, so it is destroyed before the project is
            // saved and read back below.
            Form_Setup_uhr w(u.k);
            test::aktiv_zeigen(w);
            // The tick box of the first row under the column's heading.
            QLineEdit* kopf = nullptr;
            // The heading is found by its visible text, not by a fixed index, because the test is
            // about what the user reads above the tick box.
            for (auto* t : w.findChildren<QLineEdit*>())
                if (t->objectName().startsWith("Text2(") && t->text() == QString::fromStdString(spalte)) kopf = t;
            ASSERT_NE(kopf, nullptr);
            auto* uhr = w.findChild<QComboBox*>("Combo1(0)");
            ASSERT_NE(uhr, nullptr);
            ASSERT_TRUE(test::hin_tabben(w, uhr));
            QTest::keyClick(uhr, Qt::Key_Down);   // "Schaltuhr 1"
            QCheckBox* haken = nullptr;
            for (auto* c : w.findChildren<QCheckBox*>()) {
                // Both rectangles are mapped to window coordinates, since the positions of widgets
                // with different parents can't be compared directly.
                const QRect r(c->mapTo(&w, QPoint()), c->size());
                const QRect k(kopf->mapTo(&w, QPoint()), kopf->size());
                // The box must start below the heading, within two box heights of it, which keeps
                // to the first row. Its centre must lie between the left and right edge of the
                // heading, which picks the column.
                if (c->isVisible() && r.top() > k.bottom() && r.top() < k.bottom() + 2 * r.height() &&
                    k.left() <= r.center().x() && r.center().x() <= k.right())
                    haken = c;
            }
            ASSERT_NE(haken, nullptr);
            ASSERT_TRUE(test::hin_tabben(w, haken));
            QTest::keyClick(haken, Qt::Key_Space);
            test::zugriff(w, Qt::Key_O);   // "&OK"
        }
        const auto q = test::gespeichert_und_geladen(u.k.p());
        const std::vector<std::string> z = zeilen_von(Dokumentation_Text(*q));
        const auto kopf = std::find(z.begin(), z.end(), "Seq.-Nr.\tAb Datum\tSchaltuhr-Nr.\tMo-So\tTäglich");
        ASSERT_NE(kopf, z.end());
        ASSERT_NE(std::next(kopf), z.end());
        // The line right after the headings is sequencer row 0, the row whose clock and tick were
        // set above.
        const auto namen = felder(*kopf), werte = felder(*std::next(kopf));
        ASSERT_EQ(werte.size(), namen.size()) << *std::next(kopf);
        // The first three fields are row number, date and clock number; the tick columns begin at
        // index 3. One must read "1" and the other "0".
        for (std::size_t i = 3; i < namen.size(); ++i)
            EXPECT_EQ(werte[i], namen[i] == spalte ? "1" : "0") << namen[i];
    }
}

// Without a path the title uses "Namenlos": 22 + 8 gives the 30 signs of the underline. The loops
// go through the timer, relay, dimmer and input rows, so a default that is wrong in a single row
// is found and named by its index.
TEST_F(Doku, UntitledNewProjectHasEveryRow) {
    bauen();
    EXPECT_EQ(zeile(3), "DOKUMENTATION PROJEKT Namenlos");
    EXPECT_EQ(zeile(4), std::string(30, '='));
    for (int t = 0; t < 16; ++t) EXPECT_EQ(zeile(kTimer1 + t), "Timer  " + std::to_string(t) + ":");
    for (int n = 0; n < 512; ++n) {
        const auto& l = zeile(kAusgang1 + n);
        ASSERT_EQ(l.substr(l.size() - 5), "\t\taus") << n;
    }
    for (int d = 0; d < 128; ++d) ASSERT_TRUE(zeile(kDimmer1 + d).ends_with("\t\tanschnitt\taus")) << d;
    for (int e = 0; e < 1024; ++e) {
        const std::string kopf = "I" + std::to_string(e / 4) + "-" + std::to_string(e % 4);
        // The expected row is built from the index: 677 is not a multiple of 4, so it prints
        // "I169-1" without a mode, while 676 prints "I169-0 <Normal> ".
        ASSERT_EQ(zeile(kEingang1 + e), kopf + (e % 4 == 0 ? " <Normal> " : "") + "\t - ") << e;
    }
    EXPECT_EQ(zeile(kNotizen + 1), "");
}

// An input that a device of the installation tree holds is named by it as
// well: its combination and the key's own text; the four-key names stay in
// their column.
TEST_F(Doku, InputLinesNameTheKeysOfTheInstallationTree) {
    p->Kombi_belegt[0] = 1;
    p->Kombi_Standort[0] = "EG";
    p->Kombi_Bezeichnung[0] = "Küche";
    p->Kombi_Layout[0] = 4;
    p->Apparat_Typ[0] = 14;   // four keys on address 10: inputs 40 to 43
    p->Apparat_Adresse[0] = "10";
    p->Apparat_Anzahl[0] = "1";
    p->Tasten_Text[0] = "Licht Decke";
    p->Tasten_Text[3] = "Storen";
    p->BaugruppeText[10] = "alt";
    p->EingangText[40] = "Decke";
    bauen();
    // The tree text is an additional third field. It appears only on inputs a device holds; the
    // neighbours 39 and 44 end after their second field.
    EXPECT_EQ(zeile(kEingang1 + 40), "I10-0 <Normal> \talt - Decke\tEG - Küche - Licht Decke");
    // The second key has no text of its own, yet the field is written with place, name and the
    // last separator, so the device remains recognisable.
    EXPECT_EQ(zeile(kEingang1 + 41), "I10-1\talt - \tEG - Küche - ");
    EXPECT_EQ(zeile(kEingang1 + 43), "I10-3\talt - \tEG - Küche - Storen");
    EXPECT_EQ(zeile(kEingang1 + 44), "I11-0 <Normal> \t - ");   // no device there
    EXPECT_EQ(zeile(kEingang1 + 39), "I9-3\t - ");
}

TEST_F(Doku, NotesKeepTheirOwnLineBreaks) {
    p->Notizen_Text = "a\r\nb\rc\nd";
    // Searches the raw text, because zeilen_von would not show the lone CR and LF as breaks. All
    // three kinds must come out unchanged, followed by one CR LF, an empty line and the closing
    // line.
    const std::string t = Dokumentation_Text(*p);
    EXPECT_NE(t.find("NOTIZEN\r\na\r\nb\rc\nd\r\n\r\nENDE *** "), std::string::npos);
}

namespace {
// Runs the export without any real dialog. gefragt keeps the last dialog request and vorschlaege
// the proposed name of each one, in order; m collects the messages and supplies the answers to
// questions.
struct Export : ::testing::Test {
    QTemporaryDir dir;
    Zufall zufall{3};
    std::unique_ptr<Projekt> p = neues_projekt(zufall);
    SkriptMelder m;
    std::string Textdatei_Name;
    std::optional<Dokumentation_Dialog> gefragt;
    std::vector<std::string> vorschlaege;

    // The dialog answers the names in turn, then is cancelled.
    Dokumentation_Ergebnis exportieren(std::deque<std::optional<std::string>> antworten) {
        // The callback stands for the file dialog and may be called several times in one export.
        // Once the queue is empty it returns no name, which counts as cancelling, so a name that
        // is refused can't keep the test asking for ever.
        return Dokumentation_exportieren(*p, "/ordner", Textdatei_Name, m, [&](const Dokumentation_Dialog& d) {
            gefragt = d;
            vorschlaege.push_back(d.vorschlag);
            std::optional<std::string> a;
            if (!antworten.empty()) {
                a = antworten.front();
                antworten.pop_front();
            }
            return a;
        });
    }
    Dokumentation_Ergebnis exportieren(std::optional<std::string> antwort) {
        // A nullopt becomes a queue with one empty entry, not an empty queue; either way the first
        // dialog is cancelled.
        return exportieren(std::deque<std::optional<std::string>>{antwort});
    }
    std::string pfad(const char* name) const { return dir.filePath(name).toStdString(); }
};
} // namespace

TEST_F(Export, WritesWindows1252AndConfirms) {
    p->Projekt_Pfad = pfad("Haus");
    p->Ausgangsname[0] = "Küche";
    const auto ziel = pfad("Haus.txt");
    EXPECT_EQ(exportieren(ziel), Dokumentation_Ergebnis::Geschrieben);
    ASSERT_TRUE(gefragt);
    EXPECT_EQ(gefragt->ordner, "/ordner");
    EXPECT_EQ(gefragt->vorschlag, pfad("Haus"));
    EXPECT_EQ(Textdatei_Name, ziel);
    const auto bytes = datei_lesen(ziel);
    ASSERT_TRUE(bytes);
    // The literal is cut in two after \xFC because a hex escape takes every hex digit that
    // follows, and the "c" of "che" is one. "Intensit\xE4t" needs no cut, as "t" is no hex digit.
    EXPECT_NE(bytes->find("Ausgang O0-0\tK\xFC" "che\taus\r\n"), std::string::npos);
    EXPECT_NE(bytes->find("Intensit\xE4t"), std::string::npos);
    EXPECT_TRUE(bytes->ends_with("ENDE *** \r\n\r\n"));
    ASSERT_EQ(m.gezeigt.size(), 1u);
    EXPECT_EQ(m.gezeigt[0].symbol, Symbol::Information);
    EXPECT_EQ(m.gezeigt[0].knoepfe, Knoepfe::OK);
    // The box names the file written.
    EXPECT_EQ(m.letzter_text(), "Die Dokumentation wurde in die Datei \"" + ziel +
                                    "\" geschrieben. Die TXT-Datei kann nun in Excel oder Word geöffnet werden. Die "
                                    "Daten sind getrennt durch Tabulatoren: dies müssen Sie beim Öffnen eventuell "
                                    "angeben.");
    EXPECT_EQ(m.pieps, 1);
    EXPECT_EQ(p->Projekt_Pfad, pfad("Haus"));
}

TEST_F(Export, UntitledProjectProposesNamenlos) {
    exportieren(std::nullopt);
    ASSERT_TRUE(gefragt);
    EXPECT_EQ(gefragt->vorschlag, "Namenlos");
}

TEST_F(Export, CancellingWritesNothingAndSaysNothing) {
    p->Projekt_Pfad = pfad("Haus");
    EXPECT_EQ(exportieren(std::nullopt), Dokumentation_Ergebnis::Abgebrochen);
    EXPECT_TRUE(m.gezeigt.empty());
    EXPECT_EQ(m.pieps, 0);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Export, AFailedWriteSaysOnlyItsCauseAndKeepsTheProjectPath) {
    p->Projekt_Pfad = pfad("Haus");
    ASSERT_TRUE(QDir(dir.path()).mkdir("Ordner.txt"));
    {
        std::ofstream(pfad("geschuetzt.txt")) << "alt";
    }
    // Takes away the write permission, so that opening the file for writing fails. This needs a
    // user whom file permissions bind; root could write the file all the same.
    std::filesystem::permissions(pfad("geschuetzt.txt"), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::group_read);
    const std::string schluss = "Wählen Sie bitte einen anderen Namen oder einen anderen Ordner.";
    struct Fall {
        const char* name;
        std::string text;
    } faelle[] = {
        {"Ordner.txt", "Pfad ist ein Ordner. Unter diesem Namen steht ein Ordner. " + schluss},
        {"fehlt/Haus.txt", "Datei nicht gefunden. Den Ordner dieser Datei gibt es nicht. " + schluss},
        {"geschuetzt.txt", "Zugriff verweigert. Die Datei mit diesem Namen ist möglicherweise schreibgeschützt. " +
                               schluss},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new SkriptMelder for each case, because the shown messages and the beeps add up and
        // are counted below.
        m = SkriptMelder{};
        m.antworten = {Knopf::Ja};   // replace the protected file: only the write refuses it
        EXPECT_EQ(exportieren(pfad(f.name)), Dokumentation_Ergebnis::Fehler);
        ASSERT_FALSE(m.gezeigt.empty());
        // The last message is the error. The protected file exists, so a question about replacing
        // it can come first.
        const Meldung& b = m.gezeigt.back();
        EXPECT_EQ(b.symbol, Symbol::Kritisch);
        EXPECT_TRUE(b.titel.starts_with("RIRazer: Fehler ")) << b.titel;
        EXPECT_EQ(b.text, f.text);
        EXPECT_EQ(m.pieps, 1);
        EXPECT_EQ(p->Projekt_Pfad, pfad("Haus"));
    }
    EXPECT_EQ(datei_lesen(pfad("geschuetzt.txt")), "alt");
    EXPECT_TRUE(QFileInfo(pfad("Ordner.txt").c_str()).isDir());
}

TEST_F(Export, OnlyATextFileIsWrittenNeverTheProjectOrABackup) {
    p->Projekt_Pfad = pfad("Haus");
    {
        std::ofstream(pfad("Haus.qel")) << "Projekt";
        std::ofstream(pfad("Haus.71l")) << "Sicherung";
    }
    namespace fs = std::filesystem;
    fs::create_symlink(pfad("Haus.qel"), pfad("zum_projekt.txt"));
    // This link has a relative target, which resolves against the folder of the link; the one
    // above is absolute. Both forms must be recognised as leading to a protected file.
    fs::create_symlink("Haus.71l", pfad("zur_sicherung.txt"));

    // The project's own name, typed and confirmed: the document gets ".txt".
    EXPECT_EQ(exportieren(pfad("Haus.qel")), Dokumentation_Ergebnis::Geschrieben);
    EXPECT_EQ(Textdatei_Name, pfad("Haus.qel.txt"));
    EXPECT_TRUE(datei_lesen(pfad("Haus.qel.txt"))->starts_with("\r\n\r\nDOKUMENTATION PROJEKT "));
    // A name ending in ".TXT" is kept as typed.
    EXPECT_EQ(exportieren(pfad("Liste.TXT")), Dokumentation_Ergebnis::Geschrieben);
    EXPECT_EQ(Textdatei_Name, pfad("Liste.TXT"));

    // A link to the project or to a backup is refused, and the dialog comes
    // again with that name; cancelling it then writes nothing.
    for (const char* link : {"zum_projekt.txt", "zur_sicherung.txt"}) {
        SCOPED_TRACE(link);
        m = SkriptMelder{};
        vorschlaege.clear();
        // The single answer is used up by the refused link, so the second dialog finds the queue
        // empty and the export ends as cancelled.
        EXPECT_EQ(exportieren(pfad(link)), Dokumentation_Ergebnis::Abgebrochen);
        ASSERT_EQ(m.gezeigt.size(), 1u);
        EXPECT_NE(m.gezeigt[0].text.find("\"" + pfad(link) + "\""), std::string::npos) << m.gezeigt[0].text;
        EXPECT_NE(m.gezeigt[0].text.find("wird hier nicht überschrieben"), std::string::npos);
        const std::string stamm = pfad(link);
        // The first proposal comes from the project path, even though earlier exports set
        // Textdatei_Name. The second is the refused name without its four characters ".txt":
        // "zum_projekt.txt" is proposed as "zum_projekt".
        EXPECT_EQ(vorschlaege, (std::vector<std::string>{pfad("Haus"), stamm.substr(0, stamm.size() - 4)}));
    }
    EXPECT_EQ(datei_lesen(pfad("Haus.qel")), "Projekt");
    EXPECT_EQ(datei_lesen(pfad("Haus.71l")), "Sicherung");
}

TEST_F(Export, AnExistingTextFileIsReplacedOnlyAfterTheQuestionThatNamesIt) {
    p->Projekt_Pfad = pfad("Haus");
    {
        std::ofstream(pfad("Haus.txt")) << "alt";
    }
    // 'Nein' shows the dialog again; the second name is new and written.
    m.antworten = {Knopf::Nein};
    EXPECT_EQ(exportieren({pfad("Haus.txt"), pfad("Haus2")}), Dokumentation_Ergebnis::Geschrieben);
    // The two messages are the question about the first name and the confirmation for the second.
    ASSERT_EQ(m.gezeigt.size(), 2u);
    EXPECT_EQ(m.gezeigt[0].text, "Die Datei \"" + pfad("Haus.txt") + "\" existiert bereits.\n\nMöchten Sie sie ersetzen?");
    EXPECT_EQ(m.gezeigt[0].knoepfe, Knoepfe::JaNein);
    EXPECT_EQ(m.gezeigt[0].standardknopf, 1);
    EXPECT_EQ(datei_lesen(pfad("Haus.txt")), "alt");
    EXPECT_EQ(Textdatei_Name, pfad("Haus2.txt"));

    m = SkriptMelder{};
    m.antworten = {Knopf::Ja};
    EXPECT_EQ(exportieren(pfad("Haus.txt")), Dokumentation_Ergebnis::Geschrieben);
    EXPECT_NE(datei_lesen(pfad("Haus.txt")), "alt");
}

TEST_F(Export, TextsWithCharactersOutsideWindows1252AreNamed) {
    p->Projekt_Pfad = pfad("Haus");
    p->Ausgangsname[3] = "Licht 🌞 Süd";
    p->EingangText[8] = "Tür ☐";
    p->Ausgangsname[4] = "Küche";   // Windows-1252 holds it: not named
    EXPECT_EQ(exportieren(pfad("Haus.txt")), Dokumentation_Ergebnis::Geschrieben);
    // The warning about replaced characters comes first, the usual confirmation second; the file
    // is written in spite of the warning.
    ASSERT_EQ(m.gezeigt.size(), 2u);
    const std::string& t = m.gezeigt[0].text;
    EXPECT_EQ(m.gezeigt[0].titel, "Zeichen ersetzt");
    EXPECT_NE(t.find(pfad("Haus.txt")), std::string::npos);
    EXPECT_NE(t.find("\"Licht 🌞 Süd\""), std::string::npos);
    EXPECT_NE(t.find("\"Tür ☐\""), std::string::npos);
    EXPECT_EQ(t.find("Küche"), std::string::npos);
    // The sun takes four bytes in UTF-8 but becomes one "?", so replacement goes by character and
    // not by byte. The literal is cut because "d" would otherwise belong to the hex escape.
    EXPECT_NE(datei_lesen(pfad("Haus.txt"))->find("Licht ? S\xFC" "d"), std::string::npos);
}
