// The installation editor by keyboard alone: a combination with its layout,
// a position and its device type, the keys of a device, and access keys that
// are unique in whatever the window shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

#include "devices/bilder.h"
#include "devices/geraetetypen.h"
#include "shell/shell_fixture.h"
#include "tree/dialog_kombination.h"
#include "tree/einmask8.h"
#include "einmask8_fixture.h"
#include "tastatur.h"
#include "tree_fixture.h"
#include "wiedergeladen.h"
#include "zugriffstaste.h"
#include "zugriffstasten.h"

using namespace rir;

namespace {

struct Tastatur : ::testing::Test {
    test::Umgebung u;
    Kontext& k = u.k;
    Projekt& p = *k.projekt;
    std::vector<int> aktionen;   // Akt_Taste of every action editor opened
    std::vector<std::string> titel;   // and its Ereignis_Titel
    std::vector<std::string> geoeffnet;

    Tastatur() {
        p.LedGeaendert.fill(0);
        k.starter.registrieren("Actmask", [this](Kontext& kk, QWidget*) {
            aktionen.push_back(kk.auswahl.Akt_Taste);
            titel.push_back(kk.auswahl.Ereignis_Titel);
        });
        k.starter.registrieren("Wetterlogik", [this](Kontext& kk, QWidget*) {
            geoeffnet.push_back("Wetterlogik:" + std::to_string(kk.auswahl.Akt_Taste));
        });
    }
    void kombi(int n, const std::string& ort, const std::string& bez, int layout) {
        test::kombi_setzen(p, n, ort, bez, layout);
    }
    void geraet(int kombi, int pos, int typ, const std::string& adresse) {
        test::geraet_setzen(p, kombi, pos, typ, adresse, std::to_string(Geraetetyp_von(typ)->adressen));
    }
    // Opens the first combination of the tree as the keys do.
    static void erste_oeffnen(Einmask8& e) {
        ASSERT_TRUE(test::hin_tabben(e, e.TreeView1));
        QTest::keyClick(e.TreeView1, Qt::Key_Down);
        if (e.TreeView1->currentItem() && e.TreeView1->currentItem()->childCount() > 0)
            QTest::keyClick(e.TreeView1, Qt::Key_Down);
        ASSERT_TRUE(e.Frame1->isVisible());
    }
};

// The editor shown on a project of its own with one device at the first
// position of combination "EG - Flur", opened there by the keys; the action
// editors it opens are recorded, and the project as saved before is kept.
struct Ein_Apparat {
    test::Umgebung u;
    Projekt& q = u.k.p();
    std::vector<int> geoeffnet;
    std::unique_ptr<Projekt> vorher;
    std::unique_ptr<Einmask8> e;

    Ein_Apparat(int typ, int layout, const std::string& adresse, const std::function<void(Projekt&)>& dazu = {}) {
        test::kombi_setzen(q, 0, "EG", "Flur", layout);
        test::geraet_setzen(q, 0, 0, typ, adresse, std::to_string(Geraetetyp_von(typ)->adressen));
        if (dazu) dazu(q);
        u.k.starter.registrieren("Actmask",
                                 [this](Kontext& kk, QWidget*) { geoeffnet.push_back(kk.auswahl.Akt_Taste); });
        vorher = test::gespeichert_und_geladen(q);
        e = std::make_unique<Einmask8>(u.k);
        test::aktiv_zeigen(*e);
        Tastatur::erste_oeffnen(*e);
    }
};

} // namespace

TEST_F(Tastatur, NewCombinationWithItsLayoutByKeys) {
    Einmask8 e(k);
    test::aktiv_zeigen(e);
    // Return presses the focused button; the access key presses its own.
    ASSERT_TRUE(test::hin_tabben(e, e.Command9));
    test::tasten({Qt::Key_Return});
    ASSERT_TRUE(e.Frame5->isVisible());
    ASSERT_TRUE(test::hin_tabben(e, e.Command14));
    test::tasten({Qt::Key_Return});
    ASSERT_FALSE(e.Frame5->isVisible());
    EXPECT_EQ(p.Kombi_belegt[0], 0);
    test::zugriff(e, Qt::Key_N);   // "&Neu"
    ASSERT_TRUE(e.Frame5->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), e.Text21);
    QTest::keyClicks(e.Text21, "Keller");
    test::tasten({Qt::Key_Tab});
    ASSERT_EQ(QApplication::focusWidget(), e.Text31);
    QTest::keyClicks(e.Text31, "Flur");
    // Each layout picture is reached by Tab; Space and Return choose it.
    ASSERT_TRUE(test::hin_tabben(e, e.Image6[4]));
    test::tasten({Qt::Key_Space});
    EXPECT_EQ(e.Layout_Auswahl, 4);
    ASSERT_TRUE(test::hin_tabben(e, e.Image6[7]));
    EXPECT_TRUE(test::fokus_sichtbar(e, e.Image6[7]));
    ASSERT_TRUE(test::hin_tabben(e, e.Image6[7]));
    test::tasten({Qt::Key_Return});
    EXPECT_EQ(e.Layout_Auswahl, 7);
    EXPECT_TRUE(e.Frame5->isVisible());   // Return chose; it did not confirm
    test::zugriff(e, Qt::Key_O);          // "&OK"
    EXPECT_FALSE(e.Frame5->isVisible());
    EXPECT_EQ(p.Kombi_Layout[0], 7);
    EXPECT_EQ(p.Kombi_Standort[0], "Keller");
    EXPECT_EQ(p.Kombi_Bezeichnung[0], "Flur");
}

TEST_F(Tastatur, PositionAndDeviceTypeByKeys) {
    kombi(0, "EG", "Flur", 4);
    Einmask8 e(k);
    test::aktiv_zeigen(e);
    erste_oeffnen(e);
    // A position is reached by Tab and chosen by Space.
    ASSERT_TRUE(test::hin_tabben(e, e.Image3[5]));
    EXPECT_TRUE(test::fokus_sichtbar(e, e.Image3[5]));
    ASSERT_TRUE(test::hin_tabben(e, e.Image3[5]));
    test::tasten({Qt::Key_Space});
    EXPECT_EQ(p.Akt_Position, 5);
    EXPECT_TRUE(e.Image3[5]->hat_rahmen());
    // Shift+F10 and the menu key open the position's menu, as the right button does.
    for (auto [t, m] : {std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)},
                        std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()}}) {
        ASSERT_TRUE(test::hin_tabben(e, e.Image3[1]));
        test::tasten({t}, m);
        EXPECT_EQ(p.Akt_Position, 1);
        ASSERT_TRUE(e.mnuImage3->isVisible());
        QTest::keyClick(e.mnuImage3, Qt::Key_Escape);
        EXPECT_FALSE(e.mnuImage3->isVisible());
    }
    ASSERT_TRUE(test::hin_tabben(e, e.Image3[1]));
    test::tasten({Qt::Key_Menu});
    ASSERT_TRUE(e.mnuImage3->isVisible());
    QTest::keyClick(e.mnuImage3, Qt::Key_Down);
    ASSERT_EQ(e.mnuImage3->activeAction(), e.mnuChoose);
    QTest::keyClick(e.mnuImage3, Qt::Key_Return);
    ASSERT_TRUE(e.Frame4->isVisible());
    // The type pictures: Tab reaches them, Return places the type.
    ASSERT_TRUE(test::hin_tabben(e, e.Image4[13]));
    test::tasten({Qt::Key_Return});
    EXPECT_EQ(p.Apparat_Typ[1], 14);
    EXPECT_EQ(e.Text1->text(), "14");
    // The motion detector's hint shows when the keys reach its picture.
    ASSERT_TRUE(test::hin_tabben(e, e.Image4[40]));
    EXPECT_TRUE(e.Label18->isVisible());
    test::zugriff(e, Qt::Key_S);   // "&Schliessen" of the choice
    EXPECT_FALSE(e.Frame4->isVisible());
    EXPECT_TRUE(e.Frame7->isVisible());
}

TEST_F(Tastatur, KeysOfTheDevicePictureAndTheKeyButtons) {
    kombi(0, "EG", "Flur", 4);
    geraet(0, 0, 14, "10");   // four keys, reached on the picture only
    Einmask8 e(k);
    test::aktiv_zeigen(e);
    erste_oeffnen(e);
    ASSERT_TRUE(e.Command15[0]->isHidden());
    ASSERT_TRUE(test::hin_tabben(e, e.Image2));
    EXPECT_TRUE(test::fokus_sichtbar(e, e.Image2));
    ASSERT_TRUE(test::hin_tabben(e, e.Image2));
    // The arrows walk the keys (round at the ends); Return opens the one pointed at.
    test::tasten({Qt::Key_Return, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return,   //
                  Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Enter});
    EXPECT_EQ(aktionen, (std::vector<int>{40, 42, 43}));
    // The menu key opens the key menu for that key, as the right button does.
    test::tasten({Qt::Key_Up, Qt::Key_Menu});
    EXPECT_TRUE(e.mnuCommand7->isVisible());
    EXPECT_EQ(e.Akt_Tastennummer, 2);
    e.mnuCommand7->hide();
    EXPECT_EQ(aktionen.size(), 3u);

    // A socket has no keys: its picture is no Tab stop.
    geraet(0, 1, 33, "");
    e.Image3_Click(1);
    EXPECT_FALSE(e.Image2->focusPolicy() & Qt::TabFocus);
    // The weather station's picture opens its weather functions.
    kombi(1, "Dach", "Wetter", 16);
    geraet(1, 0, 75, "30");
    k.auswahl.Akt_Kombi = 1;
    e.Image3_Click(0);
    ASSERT_TRUE(test::hin_tabben(e, e.Image2));
    test::tasten({Qt::Key_Return});
    EXPECT_EQ(geoeffnet, (std::vector<std::string>{"Wetterlogik:120"}));
}

TEST_F(Tastatur, TouchPanelButtonsAnswerTheKeysAndTheMouseOnce) {
    kombi(0, "EG", "Panel", 16);
    geraet(0, 0, 79, "20");
    p.Tasten_Text[11] = "Licht";
    Einmask8 e(k);
    test::aktiv_zeigen(e);
    erste_oeffnen(e);
    ASSERT_EQ(e.Command15[10]->text(), "GR 5A");
    ASSERT_TRUE(test::hin_tabben(e, e.Command15[10]));
    test::tasten({Qt::Key_Return});
    ASSERT_TRUE(test::hin_tabben(e, e.Command15[11]));
    test::tasten({Qt::Key_Space});
    EXPECT_EQ(aktionen, (std::vector<int>{90, 91}));
    // The action editor's title names the key; one without a text by its number.
    EXPECT_EQ(titel, (std::vector<std::string>{"EG - Panel - Taste 11", "EG - Panel - Licht"}));
    for (auto [t, m] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                        std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        ASSERT_TRUE(test::hin_tabben(e, e.Command15[12]));
        test::tasten({t}, m);
        EXPECT_TRUE(e.mnuCommand7->isVisible());
        EXPECT_EQ(e.Akt_Tastennummer, 12);
        e.mnuCommand7->hide();
    }
    EXPECT_EQ(aktionen.size(), 2u);
    // The mouse keeps its way: one click, one action editor.
    QTest::mouseClick(e.Command15[13], Qt::LeftButton);
    EXPECT_EQ(aktionen, (std::vector<int>{90, 91, 93}));
}

TEST_F(Tastatur, AccessKeysAreUniqueInWhatTheWindowShows) {
    kombi(0, "EG", "Flur", 4);
    geraet(0, 0, 14, "10");
    p.Dateityp = "910";
    Einmask8 e(k);
    test::aktiv_zeigen(e);
    erste_oeffnen(e);
    auto pruefen = [&](const char* zustand, const std::map<Qt::Key, QAbstractButton*>& erwartet) {
        SCOPED_TRACE(zustand);
        test::zugriffstasten_pruefen(e, erwartet);
    };
    // The key itself, as Qt routes it: a key two buttons share presses neither.
    auto alt = [&](Qt::Key t) { QTest::keyClick(&e, t, Qt::AltModifier); };
    e.Frame6->show();   // the details frame beside the rest
    pruefen("Kombination",
            {{Qt::Key_N, e.Command9}, {Qt::Key_D, e.Command6}, {Qt::Key_L, e.Command13}, {Qt::Key_S, e.Command5},
             {Qt::Key_R, e.Command2}, {Qt::Key_C, e.Command16}, {Qt::Key_I, e.Command10}});
    e.Image9_Click();   // the help frame over it
    pruefen("Hilfe", {{Qt::Key_S, e.Command27}, {Qt::Key_N, e.Command9}});
    alt(Qt::Key_S);
    QTRY_VERIFY(!e.Frame15->isVisible());
    EXPECT_TRUE(e.isVisible());
    pruefen("Hilfe zu", {{Qt::Key_S, e.Command5}});
    e.Command6_Click();
    pruefen("Dialog", {{Qt::Key_O, e.Command1}, {Qt::Key_B, e.Command14}});
    test::zugriff(e, Qt::Key_B);
    e.mnuChoose_Click();
    pruefen("Typwahl", {{Qt::Key_S, e.Command8}});
    test::zugriff(e, Qt::Key_S);
    EXPECT_FALSE(e.Frame4->isVisible());
    e.Akt_Tastennummer = 0;
    e.Command15_MouseUp(0, 2);
    e.mnuCommand7->hide();
    e.mnuEigenschaften_Click();
    ASSERT_TRUE(e.Frame11->isVisible());
    pruefen("Eigenschaften", {{Qt::Key_S, e.Command23}, {Qt::Key_D, e.Command21}, {Qt::Key_L, e.Command25}});
    e.Image9_Click();
    pruefen("Hilfe über den Eigenschaften", {{Qt::Key_S, e.Command27}});
    alt(Qt::Key_S);
    QTRY_VERIFY(!e.Frame15->isVisible());
    EXPECT_TRUE(e.Frame11->isVisible());
    pruefen("Eigenschaften wieder", {{Qt::Key_S, e.Command23}});
    alt(Qt::Key_S);
    QTRY_VERIFY(!e.Frame11->isVisible());
    EXPECT_TRUE(e.isVisible());
    pruefen("Kombination wieder", {{Qt::Key_S, e.Command5}, {Qt::Key_L, e.Command13}});
}

TEST_F(Tastatur, AddressCellIsChosenByKeys) {
    kombi(0, "EG", "Flur", 4);
    // Without an address the keys start on "Abbrechen"; Tab leads to the
    // cells, the arrows along them, Space chooses.
    p.AdrAktuell = "";
    p.AdrAnzahl = "1";
    {
        Dialog_Kombination d(k);
        test::aktiv_zeigen(d);
        EXPECT_EQ(QApplication::focusWidget(), d.Command1);
        test::tasten({Qt::Key_Tab});
        EXPECT_EQ(QApplication::focusWidget(), d.Label1[0]);
        EXPECT_TRUE(test::fokus_sichtbar(d, d.Label1[0]));
        ASSERT_TRUE(test::hin_tabben(d, d.Label1[0]));
        test::tasten({Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down});
        EXPECT_EQ(QApplication::focusWidget(), d.Label1[4]);
        test::tasten({Qt::Key_Space});
        EXPECT_EQ(p.AdrNeu, "4");
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    // With one they start on its own cell; Escape keeps it.
    p.AdrAktuell = "7";
    Dialog_Kombination d(k);
    test::aktiv_zeigen(d);
    EXPECT_EQ(QApplication::focusWidget(), d.Label1[7]);
    test::tasten({Qt::Key_Escape});
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(p.AdrNeu, "7");
}

// The key framed by the arrows on the device picture is the key the key
// buttons, their access keys and the orange mark work on; a key that holds
// something goes only by the question that names it.
TEST_F(Tastatur, TheFramedKeyIsTheChosenKey) {
    kombi(0, "EG", "Küche", 4);
    geraet(0, 0, 14, "10");   // four keys on the picture, inputs 40 to 43
    p.Dateityp = "910";
    p.Tasten_Text[0] = "Licht Decke";
    p.Taste_Ausgang[40][3] = 2;
    App_Element_loeschen(p, 40);
    p.App_Taste[40].Eigener_Text = "1";
    p.App_Taste[40].Tastentext = "Decke Küche";
    p.Tasten_Text[3] = "Tür";
    Einmask8 e(k);
    test::aktiv_zeigen(e);
    erste_oeffnen(e);
    auto markiert = [&](int box) { return test::markierte_box(e) == box; };
    auto gewaehlt = [&](int t) {
        EXPECT_EQ(e.Akt_Tastennummer, t);
        for (int j = 0; j < 4; ++j) EXPECT_EQ(markiert(j), j == t) << "Tastenfeld " << j;
    };
    ASSERT_TRUE(test::hin_tabben(e, e.Image2));
    gewaehlt(0);
    test::zugriff(e, Qt::Key_K);   // "&Kopieren"
    ASSERT_EQ(e.Tastenablage.Tastentext, "Licht Decke");
    test::tasten({Qt::Key_Down});
    gewaehlt(1);
    test::zugriff(e, Qt::Key_E);   // "&Einfügen": into the framed key, which is empty
    EXPECT_EQ(p.Tasten_Text[1], "Licht Decke");
    EXPECT_EQ(p.App_Taste[41].Tastentext, "Decke Küche");
    EXPECT_EQ(p.Taste_Ausgang[41][3], 2);
    ASSERT_EQ(p.Tasten_Text[0], "Licht Decke");   // the key it came from keeps it all
    EXPECT_EQ(u.melder.gezeigt.size(), 0u);

    // Deleting a key that holds something asks, naming it; "Nein" keeps it.
    test::tasten({Qt::Key_Up});
    gewaehlt(0);
    u.melder.antworten = {Knopf::Nein};
    test::zugriff(e, Qt::Key_H);   // "Lösc&hen"
    ASSERT_EQ(u.melder.gezeigt.size(), 1u);
    const Meldung& frage = u.melder.gezeigt.back();
    EXPECT_EQ(frage.titel, "Löschen");
    EXPECT_EQ(frage.knoepfe, Knoepfe::JaNeinAbbrechen);
    EXPECT_NE(frage.text.find("Taste 1 \"Licht Decke\""), std::string::npos) << frage.text;
    EXPECT_NE(frage.text.find("Adresse 10"), std::string::npos) << frage.text;
    EXPECT_EQ(p.Tasten_Text[0], "Licht Decke");
    EXPECT_EQ(p.App_Taste[40].Tastentext, "Decke Küche");
    u.melder.antworten = {Knopf::Ja};
    test::zugriff(e, Qt::Key_H);
    EXPECT_EQ(p.Tasten_Text[0], "");
    EXPECT_EQ(p.Taste_Ausgang[40][3], 0);
    // An empty key goes without a question.
    test::tasten({Qt::Key_Left});
    gewaehlt(3);
    test::tasten({Qt::Key_Left});
    gewaehlt(2);
    const std::size_t boxen = u.melder.gezeigt.size();
    test::zugriff(e, Qt::Key_H);
    EXPECT_EQ(u.melder.gezeigt.size(), boxen);

    // Return opens the framed key; the arrow moves the choice on, and the
    // copy takes the key now framed.
    test::tasten({Qt::Key_Return, Qt::Key_Down});
    EXPECT_EQ(aktionen, std::vector<int>{42});
    gewaehlt(3);
    test::zugriff(e, Qt::Key_K);
    EXPECT_EQ(e.Tastenablage.Tastentext, "Tür");
    // Pasting over a key that holds something asks first, titled after the
    // paste; "Nein" keeps the key.
    test::tasten({Qt::Key_Down, Qt::Key_Down});
    gewaehlt(1);
    u.melder.antworten = {Knopf::Nein};
    const std::size_t vor_einfuegen = u.melder.gezeigt.size();
    test::zugriff(e, Qt::Key_E);
    ASSERT_EQ(u.melder.gezeigt.size(), vor_einfuegen + 1);
    EXPECT_EQ(u.melder.gezeigt.back().titel, "Einfügen");
    EXPECT_EQ(u.melder.gezeigt.back().knoepfe, Knoepfe::JaNeinAbbrechen);
    EXPECT_EQ(p.Tasten_Text[1], "Licht Decke");

    // The saved file holds what the keys did.
    const auto q = test::gespeichert_und_geladen(p);
    EXPECT_EQ(q->Tasten_Text[0], "");
    EXPECT_EQ(q->Taste_Ausgang[40][3], 0);
    EXPECT_NE(q->App_Taste[40].Tastentext, "Decke Küche");
    EXPECT_EQ(q->Tasten_Text[1], "Licht Decke");
    EXPECT_EQ(q->Taste_Ausgang[41][3], 2);
    EXPECT_EQ(q->App_Taste[41].Tastentext, "Decke Küche");
    EXPECT_EQ(q->Tasten_Text[3], "Tür");
}

// Key texts typed one after another, by keys only: from the tree Tab reaches
// the first key text of the panel without passing a key's picture or button,
// and from each key text Tab goes on to the next by key number, as the keys
// are counted, whatever the panel draws where; then the LED lists in the same
// order (a column of lists under headings of their own as it stands), then
// the picture, then the key buttons by number. A Space typed in a
// text is a space of the text: no action editor opens, and what the keys set
// (texts and links) is what the saved file holds, nothing else.
TEST_F(Tastatur, KeyTextsAndLinksGoByKeyNumberInEveryPanel) {
    struct Panel {
        const char* was;
        int typ, layout;
        int texte;                // TTxt(0) .. TTxt(texte - 1)
        std::vector<int> leds;    // the Combo_LEDs as Tab reaches them; list k edits key slot led_slot + k
        int led_slot;
        bool bild;                // the picture has key zones
        std::vector<int> knoepfe;
    };
    std::vector<int> alle24(24);
    for (int k = 0; k < 24; ++k) alle24[static_cast<std::size_t>(k)] = k;
    const Panel panels[] = {
        {"four keys in one column beside the picture", 14, 4, 4, {0, 1, 2, 3}, 0, true, {}},
        {"two keys each side of the picture", 22, 4, 4, {0, 1, 2, 3}, 0, true, {}},
        {"radio rocker, keys 3 and 4 drawn left of 1 and 2", 84, 4, 4, {}, 0, true, {}},
        // Its LED lists stand under headings of their own, not under the
        // key texts: as they stand.
        {"display thermostat", 40, 4, 3, {2, 3, 1, 0}, 8, true, {8}},
        {"camera keys in two columns, a button beside each text", 93, 16, 24, {}, 0, false, alle24},
        {"eight inputs, 1 to 4 down the left, 5 to 8 up the right", 72, 16, 8, {}, 0, false, alle24},
        {"infrared sender, keys all over the picture", 71, 16, 20, {}, 0, true, {}},
    };
    for (const Panel& panel : panels) {
        SCOPED_TRACE(panel.was);
        Ein_Apparat a(panel.typ, panel.layout, "20");
        Einmask8& e = *a.e;
        // From the tree to the first key text: the keys are on no key's
        // picture or button on the way, nor when the panel shows.
        for (int i = 0; i < 100 && QApplication::focusWidget() != e.TTxt[0]; ++i) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, e.Image2) << "the keys are on the key picture before the key texts";
            ASSERT_TRUE(std::find(e.Command15.begin(), e.Command15.end(), w) == e.Command15.end())
                << "the keys are on " << w->objectName().toStdString() << " before the key texts";
            test::tab(e);
        }
        std::vector<QWidget*> folge;
        for (int k = 0; k < panel.texte; ++k) folge.push_back(e.TTxt[static_cast<std::size_t>(k)]);
        for (int k : panel.leds) folge.push_back(e.Combo_LED[static_cast<std::size_t>(k)]);
        if (panel.bild) folge.push_back(e.Image2);
        for (int k : panel.knoepfe) folge.push_back(e.Command15[static_cast<std::size_t>(k)]);
        for (std::size_t i = 0; i < folge.size(); ++i) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_EQ(w, folge[i]) << "after " << (i ? folge[i - 1]->objectName().toStdString() : "the tree") << ": "
                                   << (w ? w->objectName().toStdString() : "-");
            if (auto* box = qobject_cast<QLineEdit*>(w))
                QTest::keyClicks(box, box->objectName().replace("TTxt", "Licht ") + " Nord");
            else if (qobject_cast<QComboBox*>(w))
                QTest::keyClick(w, Qt::Key_Down);   // from "LED dauernd aus" to "LED dauernd ein"
            test::tab(e);
        }
        EXPECT_EQ(a.geoeffnet, std::vector<int>{});
        const auto& vorher = a.vorher;
        const auto nachher = test::gespeichert_und_geladen(a.q);
        for (int t = 0; t < kTasten; ++t) {
            const auto i = static_cast<std::size_t>(t);
            EXPECT_EQ(nachher->Tasten_Text[i], t < panel.texte ? "Licht (" + std::to_string(t) + ") Nord"
                                                               : vorher->Tasten_Text[i])
                << "key slot " << t;
            const bool gewaehlt = std::find(panel.leds.begin(), panel.leds.end(), t - panel.led_slot) != panel.leds.end();
            EXPECT_EQ(nachher->Tasten_LED[i], gewaehlt ? kLedEin : vorher->Tasten_LED[i])
                << "key slot " << t;
        }
        EXPECT_EQ(nachher->Taste_Ausgang, vorher->Taste_Ausgang);
        EXPECT_EQ(nachher->Taste_Dimmer, vorher->Taste_Dimmer);
    }
}

// A text typed while the device picture has the keys is the framed key's
// text, whole, as typed in its box: the box takes it and the keys that
// follow, a Space is a space of it, and no action editor opens to take the
// rest (Down, Tab, Space there would press an output button). So also when
// the keys were typed ahead and all reach the picture. Return on the picture
// still opens the framed key.
TEST_F(Tastatur, TextTypedOnTheDevicePictureIsTheFramedKeysText) {
    for (const bool vorausgetippt : {false, true}) {
        SCOPED_TRACE(vorausgetippt ? "typed ahead, every key to the picture" : "each key where the focus is");
        // Four keys on the picture, inputs 40 to 43.
        Ein_Apparat a(14, 4, "10", [](Projekt& q) { q.Tasten_Text[1] = "Licht"; });
        Einmask8& e = *a.e;
        const auto& geoeffnet = a.geoeffnet;
        ASSERT_TRUE(test::hin_tabben(e, e.Image2));
        test::tasten({Qt::Key_Down});   // the second key framed
        ASSERT_EQ(e.Akt_Tastennummer, 1);
        // Key by key, the Space as its key, the letters QTest has no key code for as typed.
        for (const QChar c : QStringLiteral(" Decke Süd")) {
            QWidget* ziel = vorausgetippt ? e.Image2 : QApplication::focusWidget();
            if (c == QLatin1Char(' '))
                QTest::keyClick(ziel, Qt::Key_Space);
            else
                QTest::sendKeyEvent(QTest::Click, ziel, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        EXPECT_EQ(QApplication::focusWidget(), e.TTxt[1]);
        EXPECT_EQ(e.TTxt[1]->text(), QStringLiteral("Licht Decke Süd"));
        EXPECT_EQ(geoeffnet, std::vector<int>{});
        // On from the text as from any key text; back on the picture Return opens the framed key.
        EXPECT_EQ(test::tab(e), e.TTxt[2]);
        ASSERT_TRUE(test::hin_tabben(e, e.Image2));
        test::tasten({Qt::Key_Return});
        EXPECT_EQ(geoeffnet, std::vector<int>{41});
        const auto nachher = test::gespeichert_und_geladen(a.q);
        EXPECT_EQ(nachher->Tasten_Text[1], "Licht Decke Süd");
        for (int t : {0, 2, 3})
            EXPECT_EQ(nachher->Tasten_Text[static_cast<std::size_t>(t)], a.vorher->Tasten_Text[static_cast<std::size_t>(t)]);
        EXPECT_EQ(nachher->Taste_Ausgang, a.vorher->Taste_Ausgang);
        EXPECT_EQ(nachher->Taste_Dimmer, a.vorher->Taste_Dimmer);
        EXPECT_EQ(nachher->Tasten_LED, a.vorher->Tasten_LED);
    }
}

// The chosen key's mark stands beside its text box and leaves the box as it
// is: a box that looks marked is the one the keys type into, and while the
// picture has the keys the chosen key's box must not look so.
TEST_F(Tastatur, TheChosenKeysMarkDoesNotLookLikeTheFocus) {
    kombi(0, "EG", "Flur", 4);
    geraet(0, 0, 14, "10");
    p.Tasten_Text[0] = p.Tasten_Text[1] = "Licht";
    Einmask8 e(k);
    test::aktiv_zeigen(e);
    erste_oeffnen(e);
    ASSERT_TRUE(test::hin_tabben(e, e.Image2));   // the picture frames its first key and chooses it
    ASSERT_EQ(e.Akt_Tastennummer, 0);
    EXPECT_EQ(test::markierte_box(e), 0);
    // The chosen key's box and the next one, alike in text and size, look alike.
    auto bild = [&](QWidget* w) { return w->grab().toImage(); };
    EXPECT_EQ(bild(e.TTxt[0]), bild(e.TTxt[1]));
    // The box with the keys looks other than both.
    e.TTxt[1]->setFocus(Qt::TabFocusReason);
    EXPECT_NE(bild(e.TTxt[1]), bild(e.TTxt[0]));
}

// A window opened by a key drops the keys typed ahead of it: a text typed on
// after the Space on a camera key's button, still waiting when the action
// editor opens, acts on neither window (it would open the editor again).
TEST_F(Tastatur, KeysTypedAheadOfAWindowOpenedByAKeyGoNowhere) {
    kombi(0, "EG", "Kamera", 16);
    geraet(0, 0, 93, "20");
    Einmask8 e(k);
    test::aktiv_zeigen(e);
    erste_oeffnen(e);
    ASSERT_TRUE(test::hin_tabben(e, e.Command15[0]));
    QPushButton* knopf = e.Command15[0];
    for (auto [t, text] : {std::pair{Qt::Key_T, "t"}, std::pair{Qt::Key_Space, " "}, std::pair{Qt::Key_O, "o"}}) {
        QCoreApplication::postEvent(knopf, new QKeyEvent(QEvent::KeyPress, t, Qt::NoModifier, text));
        QCoreApplication::postEvent(knopf, new QKeyEvent(QEvent::KeyRelease, t, Qt::NoModifier, text));
    }
    // The Space that opens the editor comes first; what was typed after it waits.
    QTest::keyClick(knopf, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(aktionen, std::vector<int>{80});
    EXPECT_EQ(p.Tasten_Text[0], "");
}

// The key buttons of a touch panel: the button the focus frames is the key
// chosen; the numbered buttons choose the key they open.
TEST_F(Tastatur, TheFocusedKeyButtonIsTheChosenKey) {
    kombi(0, "EG", "Panel", 16);
    geraet(0, 0, 79, "20");
    for (int j = 0; j < 24; ++j) p.Tasten_Text[j] = "P" + std::to_string(j + 1);
    Einmask8 e(k);
    test::aktiv_zeigen(e);
    erste_oeffnen(e);
    for (int k : {10, 12, 3}) {
        ASSERT_TRUE(test::hin_tabben(e, e.Command15[k]));
        EXPECT_EQ(e.Akt_Tastennummer, k);
        test::zugriff(e, Qt::Key_K);
        EXPECT_EQ(e.Tastenablage.Tastentext, "P" + std::to_string(k + 1));
    }
    EXPECT_EQ(aktionen, std::vector<int>{});
    e.Frame6->show();
    e.Command7[4]->click();   // "5"
    EXPECT_EQ(e.Akt_Tastennummer, 4);
    EXPECT_EQ(aktionen.back(), 84);
    test::zugriff(e, Qt::Key_K);
    EXPECT_EQ(e.Tastenablage.Tastentext, "P5");
}

// The app properties by keys: each field follows its tick, the icons are one
// stop that the arrows walk and Space chooses, and what the keys set is saved.
TEST_F(Tastatur, AppPropertiesFieldsFollowTheirTicks) {
    kombi(0, "EG", "Flur", 4);
    geraet(0, 0, 14, "10");
    p.Dateityp = "910";
    Einmask8 e(k);
    test::aktiv_zeigen(e);
    erste_oeffnen(e);
    ASSERT_TRUE(test::hin_tabben(e, e.Image2));
    test::tasten({Qt::Key_Menu});
    ASSERT_TRUE(e.mnuCommand7->isVisible());
    QTest::keyClick(e.mnuCommand7, Qt::Key_Down);
    ASSERT_EQ(e.mnuCommand7->activeAction(), e.mnuEigenschaften);
    QTest::keyClick(e.mnuCommand7, Qt::Key_Return);
    ASSERT_TRUE(e.Frame11->isVisible());
    ASSERT_EQ(e.Akt_Eingang, 40);
    auto* const haken = e.Check5_9.data();   // Check5 .. Check9
    auto weiter = [&] { return test::tab(e); };
    ASSERT_TRUE(test::hin_tabben(e, haken[0]));   // "Anderer Tastentext"
    test::tasten({Qt::Key_Space});
    ASSERT_EQ(weiter(), e.Text12);
    QTest::keyClicks(e.Text12, "Decke");
    EXPECT_EQ(p.App_Taste[40].Tastentext, "Decke");
    EXPECT_EQ(p.App_Taste[40].Mit_Icon, "0");
    // "Automatisch suchen" stands beside the first rows, at their right.
    ASSERT_EQ(weiter(), e.Command21);
    ASSERT_EQ(weiter(), e.Command25);
    ASSERT_EQ(weiter(), haken[1]);                // "Icon"
    test::tasten({Qt::Key_Space});
    // The icons: one stop, the marked one; the arrows walk, Space chooses.
    ASSERT_EQ(weiter(), e.Image5[0]);
    test::tasten({Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left});
    ASSERT_EQ(QApplication::focusWidget(), e.Image5[2]);
    EXPECT_TRUE(e.Image5[0]->hat_rahmen());
    test::tasten({Qt::Key_Space});
    EXPECT_TRUE(e.Image5[2]->hat_rahmen());
    EXPECT_EQ(p.App_Taste[40].Icon_Index, "2");
    EXPECT_TRUE(test::fokus_sichtbar(e, e.Image5[2]));
    // Back to the group: the chosen icon has the stop now.
    EXPECT_EQ(test::tab(e, true), e.Image5[2]);
    EXPECT_EQ(weiter(), haken[2]);                // "Rückmeldung"
    test::tasten({Qt::Key_Space});
    EXPECT_EQ(weiter(), e.Combo1);
    EXPECT_EQ(weiter(), haken[3]);                // "Bestätigung"
    test::tasten({Qt::Key_Space});
    QWidget* w = weiter();
    EXPECT_TRUE(std::find(e.Option1.begin(), e.Option1.end(), w) != e.Option1.end()) << w->objectName().toStdString();
    ASSERT_TRUE(test::hin_tabben(e, e.Text15));
    QTest::keyClicks(e.Text15, "Sicher?");
    EXPECT_EQ(weiter(), e.Text16);
    EXPECT_EQ(weiter(), e.Text17);
    EXPECT_EQ(weiter(), haken[4]);                // "Als Szene zeigen", after the questions
    EXPECT_EQ(weiter(), e.Command26);
    // Escape closes the frame; the saved file holds what the keys set.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_FALSE(e.Frame11->isVisible());
    const auto q = test::gespeichert_und_geladen(p);
    const App_Eigenschaften& r = q->App_Taste[40];
    EXPECT_EQ(r.Eigener_Text, "1");
    EXPECT_EQ(r.Tastentext, "Decke");
    EXPECT_EQ(r.Mit_Icon, "1");
    EXPECT_EQ(r.Icon_Index, "2");
    EXPECT_EQ(r.Icon_Name, "icon_feedback_20002");
    EXPECT_EQ(r.Mit_Rueckmeldung, "1");
    EXPECT_EQ(r.Mit_Bestaetigung, "1");
    EXPECT_EQ(r.Frage1_Text, "Sicher?");
}

// Every icon's label is written whole into its picture, in lines that fit.
TEST(AppIcons, LabelsAreWhole) {
    for (const App_Icon& ic : App_Icons()) {
        const QString label = QString::fromUtf8(ic.label);
        const Iconbeschriftung b = App_Iconbeschriftung(label);
        const QFontMetrics fm(b.schrift);
        QString ohne_bruch = b.zeilen.join(QString());
        ohne_bruch.remove('-').remove(' ');
        EXPECT_EQ(ohne_bruch, QString(label).remove('-').remove(' ')) << ic.label;
        for (const QString& z : b.zeilen)
            EXPECT_LE(fm.horizontalAdvance(z), kIconTextbreite) << ic.label << ": " << z.toStdString();
        EXPECT_LE(b.zeilen.size() * fm.height(), kIconTexthoehe) << ic.label;
    }
}

// The combination dialog's end, by OK and by "Abbrechen": the button that
// opened it has the keys again, never "<--", which would move the combination.
TEST_F(Tastatur, AfterTheCombinationDialogTheOpeningButtonHasTheKeys) {
    kombi(0, "EG", "Flur", 4);
    Einmask8 e(k);
    test::aktiv_zeigen(e);
    erste_oeffnen(e);
    struct Fall {
        QPushButton* oeffner;
        Qt::Key ende;   // access key of the dialog's end
    };
    for (const Fall f : {Fall{e.Command9, Qt::Key_O}, Fall{e.Command6, Qt::Key_B}, Fall{e.Command9, Qt::Key_B},
                         Fall{e.Command6, Qt::Key_O}}) {
        SCOPED_TRACE(f.oeffner->objectName().toStdString() + (f.ende == Qt::Key_O ? " OK" : " Abbrechen"));
        ASSERT_TRUE(test::hin_tabben(e, f.oeffner));
        test::tasten({Qt::Key_Return});
        ASSERT_TRUE(e.Frame5->isVisible());
        if (e.Text21->text().isEmpty()) QTest::keyClicks(e.Text21, "OG");
        if (e.Text31->text().isEmpty()) QTest::keyClicks(e.Text31, "Bad");
        test::zugriff(e, f.ende);
        ASSERT_FALSE(e.Frame5->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), f.oeffner);
        EXPECT_NE(QApplication::focusWidget(), e.Command28);
    }
}

// A device pasted by keys: the paste button rests, and the keys go to the
// pasted device's position, not to the button that deletes it; the delete
// question names the device.
TEST_F(Tastatur, AfterAPasteTheKeysAreOnThePositionAndDeleteNamesTheDevice) {
    kombi(0, "EG", "Flur", 4);
    geraet(0, 0, 14, "10");
    Einmask8 e(k);
    test::aktiv_zeigen(e);
    erste_oeffnen(e);
    e.Image3_Click(0);
    ASSERT_TRUE(test::hin_tabben(e, e.Command11));   // cut
    test::tasten({Qt::Key_Space});
    ASSERT_EQ(p.Apparat_Typ[0], kApparatLeer);
    ASSERT_TRUE(test::hin_tabben(e, e.Command4));    // paste
    test::tasten({Qt::Key_Space});
    ASSERT_EQ(p.Apparat_Typ[0], 14);
    EXPECT_FALSE(e.Command4->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), e.Image3[0]);
    EXPECT_NE(QApplication::focusWidget(), e.Command3);

    u.melder.antworten = {Knopf::Nein};
    ASSERT_TRUE(test::hin_tabben(e, e.Command3));
    test::tasten({Qt::Key_Space});
    ASSERT_FALSE(u.melder.gezeigt.empty());
    EXPECT_EQ(u.melder.letzter_text(), "Der Apparat Typ 14 (" + std::string(Geraetetyp_von(14)->titel) +
                                           ", Adresse 10) wird endgültig gelöscht. Wollen Sie das?");
    EXPECT_EQ(p.Apparat_Typ[0], 14);
}
