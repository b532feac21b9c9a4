// The installation editor acts on the combination it shows, deletes what it
// shows whatever the numbering, and showing stores nothing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include <QApplication>
#include <QTest>

#include "einmask8_fixture.h"
#include "model/projektdatei.h"
#include "wiedergeladen.h"

using namespace rir;

namespace {

struct Kombis : ::testing::Test, test::Editorumgebung {
    bool gefragt(const std::string& titel) const {
        for (const Meldung& m : u.melder.gezeigt)
            if (m.titel == titel) return true;
        return false;
    }
};

} // namespace

// A cut device pasted after "Neu" and "Abbrechen" lands in the combination
// shown, "Ändern" changes that one, and a second "Neu" takes a free number.
TEST_F(Kombis, AfterNewAndCancelTheWindowActsOnTheShownCombination) {
    kombi(0, "EG", "Flur");
    geraet(0, 0, 14, "5");
    p.Tasten_Text[0] = "Licht";
    p.Taste_Ausgang[20][3] = 2;
    Einmask8 e(k);
    ASSERT_TRUE(oeffne(e, 0));
    e.Command11_Click();
    ASSERT_EQ(p.Apparat_Typ[0], kApparatLeer);
    e.Command9_Click();
    EXPECT_EQ(k.auswahl.Akt_Kombi, 1);
    e.Command14_Click();
    // The window shows combination 0 again, with its position selected.
    EXPECT_EQ(k.auswahl.Akt_Kombi, 0);
    EXPECT_EQ(e.Text6->text(), "0");
    EXPECT_EQ(e.Frame3->title(), "Kombination EG - Flur");
    EXPECT_FALSE(e.Image3[0]->isHidden());
    EXPECT_TRUE(e.Image3[0]->hat_rahmen());
    EXPECT_FALSE(e.Frame1->isHidden());
    e.Command4_Click();
    EXPECT_EQ(p.Apparat_Typ[0], 14);
    EXPECT_EQ(p.Apparat_Typ[16], kApparatLeer);
    e.Command6_Click();
    e.Text31->setText("Flur hinten");
    e.Command1_Click();
    EXPECT_EQ(p.Kombi_Bezeichnung[0], "Flur hinten");
    EXPECT_EQ(p.Kombi_Standort[1], "");
    EXPECT_EQ(p.Kombi_belegt[1], 0);
    e.Command9_Click();
    EXPECT_EQ(k.auswahl.Akt_Kombi, 1);
    EXPECT_EQ(p.Apparat_Typ[0], 14);
    e.Command14_Click();
    e.Command5_Click();

    const auto q = test::gespeichert_und_geladen(p);
    EXPECT_EQ(q->Kombi_Bezeichnung[0], "Flur hinten");
    EXPECT_EQ(q->Apparat_Typ[0], 14);
    EXPECT_EQ(q->Apparat_Adresse[0], "5");
    EXPECT_EQ(q->Tasten_Text[0], "Licht");
    EXPECT_EQ(q->Taste_Ausgang[20][3], 2);
    EXPECT_EQ(q->Kombi_Standort[1], "");
}

// "Neu" then "OK" opens the new combination; "Neu" from a window that shows
// nothing and "Abbrechen" leave it showing nothing.
TEST_F(Kombis, NewAndOkOpensTheNewCombinationCancelShowsWhatWasShown) {
    Einmask8 e(k);
    e.Command9_Click();
    e.Command14_Click();
    EXPECT_TRUE(e.Frame2->isHidden());
    EXPECT_FALSE(e.Command6->isEnabled());
    EXPECT_FALSE(e.Command13->isEnabled());
    for (auto* b : e.Image3) EXPECT_TRUE(b->isHidden());
    e.Command9_Click();
    e.Text21->setText("EG");
    e.Text31->setText("Bad");
    e.Image6_Click(9);
    e.Command1_Click();
    EXPECT_EQ(k.auswahl.Akt_Kombi, 0);
    EXPECT_FALSE(e.Frame2->isHidden());
    EXPECT_FALSE(e.Frame1->isHidden());
    EXPECT_TRUE(e.Command13->isEnabled());
    EXPECT_TRUE(e.Image3[0]->hat_rahmen());
    // The location box edits the combination shown.
    e.Text2->setFocus();
    QTest::keyClicks(e.Text2, "2");
    EXPECT_EQ(p.Kombi_Standort[0], "EG2");
}

// While the combination dialog hides the key panel, the key buttons that act
// on it are disabled; "Abbrechen" gives back the panel and the chosen key.
TEST_F(Kombis, KeyButtonsFollowTheKeyPanel) {
    kombi(0, "EG", "Flur");
    geraet(0, 0, 14, "5");
    Einmask8 e(k);
    ASSERT_TRUE(oeffne(e, 0));
    e.Command15_MouseUp(1, 2);
    e.mnuCommand7->hide();
    ASSERT_TRUE(e.Command31->isEnabled());
    ASSERT_TRUE(e.Command7[1]->isEnabled());
    for (auto oeffnen : {&Einmask8::Command6_Click, &Einmask8::Command9_Click}) {
        (e.*oeffnen)();
        for (QPushButton* b : {e.Command30, e.Command31, e.Command32, e.Command33, e.Command7[0], e.Command7[1]})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(e.Frame3->isEnabled());
        e.Command14_Click();
        EXPECT_TRUE(e.Frame3->isEnabled());
        EXPECT_TRUE(e.Command31->isEnabled());
        EXPECT_TRUE(e.Command7[1]->isEnabled());
        EXPECT_EQ(e.Akt_Tastennummer, 1);
    }
}

// "Löschen" deletes the combination shown whatever the numbering: a number
// without a mark, numbers with a gap; only the highest combination moves, into
// the deleted number, and a lower one never does.
TEST_F(Kombis, DeleteTheShownCombinationWhateverTheNumbering) {
    struct Fall {
        std::vector<int> belegt;
        int ohne_marke;   // -1: every number marked
        int loeschen;
        std::map<int, std::string> danach;
    } const faelle[] = {
        {{0, 1, 2, 3, 4, 5}, -1, 2, {{0, "K0"}, {1, "K1"}, {2, "K5"}, {3, "K3"}, {4, "K4"}}},
        {{0, 2}, -1, 2, {{0, "K0"}}},
        {{0, 2, 5}, -1, 0, {{0, "K5"}, {2, "K2"}}},
        {{0, 1}, 1, 1, {{0, "K0"}}},
        {{0, 1}, 0, 0, {{0, "K1"}}},
        {{3}, -1, 3, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.loeschen);
        test::Editorumgebung x;
        for (int n : f.belegt) x.kombi(n, "Ort", "K" + std::to_string(n));
        if (f.ohne_marke >= 0) x.p.Kombi_belegt[f.ohne_marke] = 0;
        x.u.melder.antworten.push_back(Knopf::Ja);
        Einmask8 e(x.k);
        ASSERT_TRUE(oeffne(e, f.loeschen));
        ASSERT_TRUE(e.Command13->isEnabled());
        e.Command13_Click();
        ASSERT_FALSE(x.u.melder.gezeigt.empty());
        EXPECT_EQ(x.u.melder.gezeigt.back().titel, "Löschen");
        EXPECT_FALSE(e.Command13->isEnabled());
        e.Command5_Click();
        const auto q = test::gespeichert_und_geladen(x.p);
        std::map<int, std::string> jetzt;
        for (int n = 0; n < kKombis; ++n)
            if (!q->Kombi_Standort[n].empty()) jetzt[n] = q->Kombi_Bezeichnung[n];
        EXPECT_EQ(jetzt, f.danach);
        // Every combination left can be deleted in turn.
        Einmask8 e2(x.k);
        for (std::size_t runde = 0; runde < f.danach.size(); ++runde) {
            int n = 0;
            while (n < kKombis && x.p.Kombi_Standort[n].empty()) ++n;
            ASSERT_LT(n, kKombis);
            x.u.melder.antworten.push_back(Knopf::Ja);
            ASSERT_TRUE(oeffne(e2, n));
            e2.Command13_Click();
        }
        for (int n = 0; n < kKombis; ++n) EXPECT_EQ(x.p.Kombi_Standort[n], "") << n;
    }
}

// Opening every combination and position, the app properties of a key and
// the EnOcean device of a project stores nothing and marks nothing.
TEST_F(Kombis, ShowingStoresNothing) {
    kombi(0, "EG", "Flur");
    geraet(0, 0, 14, "5");
    geraet(0, 1, 40, "20");
    geraet(0, 3, 30, "8", false);   // an addressed device without its count
    geraet(0, 4, 86, "");
    p.Enocean_Typ[4] = 0;
    p.Tasten_Text[24] = "ohne Anzahl";
    kombi(1, "OG", "Panel", 16);
    geraet(1, 0, 79, "40");
    p.Dateityp = "910";
    p.Projekt_geaendert = 0;
    const std::string vorher = Projektdatei_erzeugen(p, "910");
    {
        Einmask8 e(k);
        for (int n : {0, 1}) {
            ASSERT_TRUE(oeffne(e, n));
            for (int pos = 0; pos < 16; ++pos)
                if (!e.Image3[pos]->isHidden()) e.Image3_Click(pos);
        }
        ASSERT_TRUE(oeffne(e, 0));
        EXPECT_EQ(e.Text5->text(), "1");
        e.Image3_Click(3);
        EXPECT_EQ(e.Text5->text(), "");
        e.Image3_Click(0);
        e.Command15_MouseUp(1, 2);
        e.mnuCommand7->hide();
        e.mnuEigenschaften_Click();
        ASSERT_FALSE(e.Frame11->isHidden());
        EXPECT_EQ(e.Combo1->currentText(), "---");
        e.Command23_Click();
        EXPECT_EQ(Projektdatei_erzeugen(p, "910"), vorher);
        EXPECT_EQ(p.Projekt_geaendert, 0);
        EXPECT_TRUE(aktionen.empty());
        // The first edit after looking marks the project unsaved.
        e.TTxt[1]->setFocus();
        QTest::keyClicks(e.TTxt[1], "x");
        EXPECT_EQ(p.Projekt_geaendert, 1);
    }
}

// A device whose count is missing or damaged gets its type's count only by
// the user's "Ja", where a count is needed; deleting it clears the key slots
// of its type's count, so a device placed there later starts empty.
TEST_F(Kombis, MissingCountIsSetOnlyByTheUser) {
    kombi(0, "EG", "Flur");
    geraet(0, 0, 30, "8", false);   // an eight-key push-button: two addresses
    p.Apparat_Anzahl[0] = "x";
    for (int j = 0; j < 8; ++j) p.Tasten_Text[j] = "T" + std::to_string(j);
    Einmask8 e(k);
    ASSERT_TRUE(oeffne(e, 0));
    // Copy and a key click ask; "Nein" leaves it as it is.
    u.melder.antworten = {Knopf::Nein, Knopf::Nein};
    e.Command12_Click();
    EXPECT_TRUE(gefragt("Adressen-Anzahl"));
    EXPECT_FALSE(e.mnuPaste->isEnabled());
    e.Command15_MouseUp(5, 1);
    EXPECT_TRUE(aktionen.empty());
    EXPECT_EQ(p.Apparat_Anzahl[0], "x");
    // "Ja" stores the type's count, and the key opens.
    u.melder.antworten = {Knopf::Ja};
    e.Command15_MouseUp(5, 1);
    EXPECT_EQ(p.Apparat_Anzahl[0], "2");
    EXPECT_EQ(aktionen, std::vector<int>{37});
    EXPECT_EQ(p.Projekt_geaendert, 1);

    // Deleting a device without a count clears its type's slots.
    p.Apparat_Anzahl[0] = "";
    u.melder.antworten = {Knopf::Ja};
    e.Command3_Click();
    EXPECT_EQ(p.Apparat_Typ[0], kApparatLeer);
    for (int j = 0; j < 8; ++j) EXPECT_EQ(p.Tasten_Text[j], "") << j;
    e.Command5_Click();
    const auto q = test::gespeichert_und_geladen(p);
    for (int j = 0; j < 8; ++j) EXPECT_EQ(q->Tasten_Text[j], "") << j;
}

// Without a count the device occupied no addresses: taking its type's run
// is refused where another device holds part of it.
TEST_F(Kombis, TypeCountThatWouldOverlapIsRefused) {
    kombi(0, "EG", "Flur");
    geraet(0, 0, 30, "8", false);
    geraet(0, 1, 14, "9");
    Einmask8 e(k);
    ASSERT_TRUE(oeffne(e, 0));
    u.melder.antworten = {Knopf::Ja};
    e.Command2_Click();
    EXPECT_EQ(p.Apparat_Anzahl[0], "");
    EXPECT_NE(u.melder.letzter_text().find("Überschneidet besetzte Adressen"), std::string::npos);
}

// A cut device lives only in the clipboard: copying or cutting another one,
// or closing the window, lets it go only after the user's "Ja".
TEST_F(Kombis, ACutDeviceIsLostOnlyAfterAQuestion) {
    kombi(0, "EG", "Flur");
    geraet(0, 0, 14, "5");
    geraet(0, 1, 14, "6");
    p.Tasten_Text[0] = "Licht";
    Einmask8 e(k);
    ASSERT_TRUE(oeffne(e, 0));
    e.Command11_Click();
    e.Image3_Click(1);
    u.melder.antworten = {Knopf::Nein};
    e.Command12_Click();
    EXPECT_TRUE(gefragt("Zwischenablage"));
    EXPECT_EQ(e.Ablage.Adresse, "5");
    u.melder.antworten = {Knopf::Nein};
    e.Command11_Click();
    EXPECT_EQ(p.Apparat_Typ[1], 14);
    u.melder.antworten = {Knopf::Nein};
    e.Command5_Click();
    EXPECT_NE(e.result(), QDialog::Accepted);
    e.Image3_Click(0);
    e.Command4_Click();
    EXPECT_EQ(p.Tasten_Text[0], "Licht");
    const std::size_t boxen = u.melder.gezeigt.size();
    e.Command5_Click();   // nothing waits in the clipboard: no question
    EXPECT_EQ(u.melder.gezeigt.size(), boxen);
    EXPECT_EQ(e.result(), QDialog::Accepted);
}

// The window may go while a box of it has the focus.
TEST_F(Kombis, DestroyedWhileTheLocationHasTheFocus) {
    kombi(0, "EG", "Flur");
    auto e = std::make_unique<Einmask8>(k);
    e->show();
    QApplication::setActiveWindow(e.get());
    ASSERT_TRUE(oeffne(*e, 0));
    e->Text2->setFocus();
    QApplication::processEvents();
    e.reset();
    EXPECT_EQ(p.Kombi_Standort[0], "EG");
}

// While the app properties of a key are open the combination cannot change:
// "Neu", "Ändern" and "Löschen" wait with the tree and the grid.
TEST_F(Kombis, PropertiesFrameHoldsTheCombination) {
    kombi(0, "EG", "Flur");
    geraet(0, 0, 14, "5");
    p.Dateityp = "910";
    Einmask8 e(k);
    ASSERT_TRUE(oeffne(e, 0));
    e.Command15_MouseUp(1, 2);
    e.mnuCommand7->hide();
    e.mnuEigenschaften_Click();
    ASSERT_FALSE(e.Frame11->isHidden());
    EXPECT_FALSE(e.Command6->isEnabled() && e.Frame7->isEnabled());
    EXPECT_FALSE(e.Command9->isEnabled() && e.Frame7->isEnabled());
    e.Command23_Click();
    EXPECT_TRUE(e.Frame7->isEnabled());
    EXPECT_FALSE(e.TreeView1->isHidden());
}

// The unsaved mark follows a change, not a click: opening the combination
// dialog and leaving it without storing, a deletion refused or answered
// "Nein", a copy to the clipboard, "OK" that stores the same texts again and
// an app property chosen again store nothing and mark nothing. The first real
// change marks, and what is saved reads back as the window left it.
TEST_F(Kombis, ClicksThatStoreNothingMarkNothing) {
    kombi(0, "EG", "Flur");
    geraet(0, 0, 14, "5");
    p.Tasten_Text[0] = "Licht";
    kombi(1, "OG", "Bad");
    p.Dateityp = "910";
    const std::string datei = Projektdatei_erzeugen(p, "910");
    Einmask8 e(k);
    e.show();
    QApplication::setActiveWindow(&e);
    auto klick = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); };
    const struct {
        const char* name;
        std::function<void()> klicks;
    } faelle[] = {
        {"Neu, Abbrechen", [&] { klick(e.Command9); klick(e.Command14); }},
        {"Neu, Abbrechen by the keyboard",
         [&] {
             klick(e.Command9);
             e.Command14->setFocus(Qt::TabFocusReason);
             QTest::keyClick(e.Command14, Qt::Key_Space);
         }},
        {"Ändern, Abbrechen", [&] { oeffne(e, 0); klick(e.Command6); klick(e.Command14); }},
        {"Ändern, OK unchanged", [&] { oeffne(e, 1); klick(e.Command6); klick(e.Command1); }},
        {"Löschen of a combination with a device", [&] { oeffne(e, 0); klick(e.Command13); }},
        {"Löschen of a combination answered Nein",
         [&] { oeffne(e, 1); u.melder.antworten = {Knopf::Nein}; klick(e.Command13); }},
        {"device Löschen answered Nein",
         [&] { oeffne(e, 0); e.Image3_Click(0); u.melder.antworten = {Knopf::Nein}; klick(e.Command3); }},
        {"device copy", [&] { oeffne(e, 0); e.Image3_Click(0); klick(e.Command12); }},
        {"device copy refused on an empty position", [&] { oeffne(e, 0); e.Image3_Click(1); klick(e.Command12); }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        p.Projekt_geaendert = 0;
        fall.klicks();
        EXPECT_TRUE(e.Frame5->isHidden());
        EXPECT_EQ(p.Projekt_geaendert, 0);
        EXPECT_EQ(Projektdatei_erzeugen(p, "910"), datei);
    }
    EXPECT_TRUE(e.mnuPaste->isEnabled());   // the copy is in the clipboard

    // The pasted copy is a change: it marks, and the file keeps it.
    ASSERT_TRUE(oeffne(e, 1));
    e.Image3_Click(1);
    adresse_neu = "9";
    klick(e.Command4);
    EXPECT_EQ(p.Apparat_Typ[16 + 1], 14);
    EXPECT_EQ(p.Projekt_geaendert, 1);
    const auto wieder = test::gespeichert_und_geladen(p);
    EXPECT_EQ(wieder->Apparat_Typ[16 + 1], 14);
    EXPECT_EQ(wieder->Apparat_Adresse[16 + 1], "9");
    EXPECT_EQ(wieder->Kombi_Bezeichnung[1], "Bad");
    EXPECT_EQ(wieder->Apparat_Typ[0], 14);
}

// After "Ändern" and "OK" the tree marks the node of the combination shown,
// number 0 as any other ("Neu" and "OK" the new one), and Return in the tree
// opens the marked node again.
TEST_F(Kombis, TheTreeMarksTheCombinationShownNumberZeroIncluded) {
    kombi(0, "EG", "Flur");
    kombi(1, "OG", "Bad");
    Einmask8 e(k);
    for (int n : {0, 1}) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(oeffne(e, n));
        e.Command6_Click();
        e.Text31->setText(n == 0 ? "Flur hinten" : "Bad oben");
        e.Command1_Click();
        ASSERT_NE(e.TreeView1->currentItem(), nullptr);
        EXPECT_EQ(e.TreeView1->currentItem(), knoten(e, n));
        EXPECT_EQ(e.TreeView1->currentItem()->text(0), n == 0 ? "Flur hinten" : "Bad oben");
        // Return opens it again: the grid starts at its first position.
        e.Image3_Click(3);
        ASSERT_EQ(p.Akt_Position, 3);
        QTest::keyClick(e.TreeView1, Qt::Key_Return);
        EXPECT_EQ(k.auswahl.Akt_Kombi, n);
        EXPECT_EQ(p.Akt_Position, 0);
    }
    e.Command9_Click();
    e.Text21->setText("Dach");
    e.Text31->setText("Wetter");
    e.Command1_Click();
    ASSERT_NE(e.TreeView1->currentItem(), nullptr);
    EXPECT_EQ(e.TreeView1->currentItem(), knoten(e, 2));
}
