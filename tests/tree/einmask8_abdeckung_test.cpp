// The installation editor's raised panels by keyboard: what a panel covers
// is neither reached by Tab nor acts while the panel is shown, and comes back
// when the panel closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegion>
#include <QTest>

#include "devices/geraetetypen.h"
#include "einmask8_fixture.h"
#include "model/projektdatei.h"
#include "shell/shell_fixture.h"
#include "tree/einmask8.h"
#include "tastatur.h"
#include "tree_fixture.h"

using namespace rir;

namespace {

struct Abdeckung : ::testing::Test {
    test::Umgebung u;
    Kontext& k = u.k;
    Projekt& p = *k.projekt;

    Abdeckung() {
        p.LedGeaendert.fill(0);
        p.Dateityp = "910";
        for (const char* n : {"Actmask", "Backref", "Touchpanel_Referenz", "Wetterdisplay", "Init_flash"})
            k.starter.registrieren(n, [](Kontext&, QWidget*) {});
        test::kombi_setzen(p, 0, "EG", "Flur", 4);
        // An eight-key push-button with LED: key texts and LED lists in two columns.
        test::geraet_setzen(p, 0, 0, 30, "10", std::to_string(Geraetetyp_von(30)->adressen));
        p.Tasten_Text[0] = "Licht";
        p.App_Taste[40].Anzeige = "3";
    }

    static void oeffnen(Einmask8& e) {
        ASSERT_TRUE(test::hin_tabben(e, e.TreeView1));
        QTest::keyClick(e.TreeView1, Qt::Key_Down);
        if (e.TreeView1->currentItem() && e.TreeView1->currentItem()->childCount() > 0)
            QTest::keyClick(e.TreeView1, Qt::Key_Down);
        ASSERT_TRUE(e.Frame1->isVisible());
    }

    // Every Tab stop outside the panel lies clear of it; the names of the
    // controls beneath it that Tab reached.
    static std::vector<std::string> darunter_erreicht(Einmask8& e, QWidget* panel, bool ganzes_fenster = false) {
        std::vector<std::string> fehler;
        const QRect flaeche(panel->mapTo(&e, QPoint(0, 0)), panel->size());
        for (QWidget* w : test::tab_runde(e)) {
            if (panel->isAncestorOf(w)) continue;
            const QRect feld(w->mapTo(&e, QPoint(0, 0)), w->size());
            if (ganzes_fenster || feld.intersects(flaeche)) fehler.push_back(w->objectName().toStdString());
        }
        return fehler;
    }
};

} // namespace

TEST_F(Abdeckung, AppPropertiesLeaveTheDeviceAndTheKeyClipboardAtRest) {
    Einmask8 e(k);
    test::aktiv_zeigen(e);
    oeffnen(e);
    // The first key of the picture, its menu by the menu key, "RARodo-Eigenschaften".
    ASSERT_TRUE(test::hin_tabben(e, e.Image2));
    test::tasten({Qt::Key_Menu});
    ASSERT_TRUE(e.mnuCommand7->isVisible());
    QTest::keyClick(e.mnuCommand7, Qt::Key_Down);
    ASSERT_EQ(e.mnuCommand7->activeAction(), e.mnuEigenschaften);
    QTest::keyClick(e.mnuCommand7, Qt::Key_Return);
    ASSERT_TRUE(e.Frame11->isVisible());
    ASSERT_EQ(e.Akt_Eingang, 40);
    // The focus lay on the picture beneath the frame: it went into the frame.
    EXPECT_TRUE(e.Frame11->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(darunter_erreicht(e, e.Frame11), std::vector<std::string>{});
    for (QWidget* w : {static_cast<QWidget*>(e.Command2), static_cast<QWidget*>(e.Command11),
                       static_cast<QWidget*>(e.Command12), static_cast<QWidget*>(e.Command3),
                       static_cast<QWidget*>(e.Image2), static_cast<QWidget*>(e.Text2)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The key clipboard rests with its menu items: a cut and a paste behind
    // the frame's back would leave it showing a record memory no longer holds.
    for (QPushButton* b : {e.Command30, e.Command31, e.Command32, e.Command33}) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        b->click();
    }
    EXPECT_EQ(p.Tasten_Text[0], "Licht");
    EXPECT_EQ(p.App_Taste[40].Anzeige, "3");
    EXPECT_FALSE(e.Tastenablage.voll);
    EXPECT_EQ(e.Combo2->currentIndex(), 3);

    // Escape closes it: everything is back, the focus on the picture again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_FALSE(e.Frame11->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), e.Image2);
    for (QWidget* w : {static_cast<QWidget*>(e.Command2), static_cast<QWidget*>(e.Command11),
                       static_cast<QWidget*>(e.Command30), static_cast<QWidget*>(e.Command31),
                       static_cast<QWidget*>(e.Image2), static_cast<QWidget*>(e.Text2), static_cast<QWidget*>(e.TTxt[0])})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(e.Command32->isEnabled());   // nothing was cut or copied
    EXPECT_TRUE(test::hin_tabben(e, e.Command2));
}

TEST_F(Abdeckung, TypeChoiceCoversTheKeyPanel) {
    Einmask8 e(k);
    test::aktiv_zeigen(e);
    oeffnen(e);
    e.Akt_Tastennummer = 0;
    e.Command15_MouseUp(0, 1);   // a key chosen: its clipboard buttons are on
    ASSERT_TRUE(e.Command30->isEnabled());
    ASSERT_TRUE(e.TTxt[0]->isVisible());
    ASSERT_TRUE(test::hin_tabben(e, e.Image3[0]));
    test::tasten({Qt::Key_Menu});
    ASSERT_TRUE(e.mnuImage3->isVisible());
    QTest::keyClick(e.mnuImage3, Qt::Key_Down);
    ASSERT_EQ(e.mnuImage3->activeAction(), e.mnuChoose);
    QTest::keyClick(e.mnuImage3, Qt::Key_Return);
    ASSERT_TRUE(e.Frame4->isVisible());
    EXPECT_EQ(darunter_erreicht(e, e.Frame4), std::vector<std::string>{});
    for (QWidget* w : {static_cast<QWidget*>(e.TTxt[0]), static_cast<QWidget*>(e.Combo_LED[0]),
                       static_cast<QWidget*>(e.Command30), static_cast<QWidget*>(e.Image2)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Typing reaches no covered key text.
    QTest::keyClicks(QApplication::focusWidget(), "xy");
    EXPECT_EQ(p.Tasten_Text[0], "Licht");

    ASSERT_TRUE(test::hin_tabben(e, e.Command8));
    test::tasten({Qt::Key_Space});
    ASSERT_FALSE(e.Frame4->isVisible());
    for (QWidget* w : {static_cast<QWidget*>(e.TTxt[0]), static_cast<QWidget*>(e.Combo_LED[0]),
                       static_cast<QWidget*>(e.Command30), static_cast<QWidget*>(e.Image2)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(test::hin_tabben(e, e.TTxt[0]));
}

TEST_F(Abdeckung, TheCombinationDialogKeepsTheWindowWaiting) {
    Einmask8 e(k);
    test::aktiv_zeigen(e);
    oeffnen(e);
    e.Frame3_MouseUp(1, 6);   // the details frame, as Ctrl+Alt on the grid shows it
    ASSERT_TRUE(e.Frame6->isVisible());
    ASSERT_TRUE(e.Command10->isEnabled());
    ASSERT_TRUE(test::hin_tabben(e, e.Command9));
    test::tasten({Qt::Key_Return});   // "Neu"
    ASSERT_TRUE(e.Frame5->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), e.Text21);
    // Only the dialog is reached; "Import" beside it rests, so it cannot act
    // on the number not yet stored.
    EXPECT_EQ(darunter_erreicht(e, e.Frame5, true), std::vector<std::string>{});
    EXPECT_FALSE(e.Command10->isEnabled());
    const std::size_t meldungen = u.melder.gezeigt.size();
    e.Command10->click();
    EXPECT_EQ(u.melder.gezeigt.size(), meldungen);
    EXPECT_EQ(p.Kombi_belegt[1], 0);

    ASSERT_TRUE(test::hin_tabben(e, e.Command14));
    test::tasten({Qt::Key_Return});   // "Abbrechen"
    ASSERT_FALSE(e.Frame5->isVisible());
    EXPECT_TRUE(e.Command10->isEnabled());
    EXPECT_TRUE(e.Frame3->isEnabled());
    EXPECT_TRUE(test::hin_tabben(e, e.Command10));
}

// Help opened first lies beneath the properties opened after it: Escape
// closes the frame on top, then the help.
TEST_F(Abdeckung, EscapeClosesThePanelOnTop) {
    Einmask8 e(k);
    test::aktiv_zeigen(e);
    oeffnen(e);
    e.Image9_Click();
    ASSERT_TRUE(e.Frame15->isVisible());
    e.Akt_Tastennummer = 0;
    e.Command15_MouseUp(0, 2);
    e.mnuCommand7->hide();
    e.mnuEigenschaften_Click();
    ASSERT_TRUE(e.Frame11->isVisible());
    EXPECT_FALSE(e.Command27->isEnabled());
    auto escape = [&] {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f ? f : static_cast<QWidget*>(&e), Qt::Key_Escape);
    };
    escape();
    EXPECT_FALSE(e.Frame11->isVisible());
    EXPECT_TRUE(e.Frame15->isVisible());
    EXPECT_TRUE(e.Command27->isEnabled());
    escape();
    EXPECT_FALSE(e.Frame15->isVisible());
    EXPECT_TRUE(e.isVisible());
}

namespace {

// A key button that a raised panel covers only in part: its visible part,
// in the button's own coordinates; none when no button lies so.
struct Teilweise {
    int k = -1;
    QPoint wo;
};
Teilweise teilweise_bedeckt(Einmask8& e, QWidget* panel) {
    const QRect flaeche(panel->mapTo(&e, QPoint(0, 0)), panel->size());
    for (int k = 0; k < 24; ++k) {
        QPushButton* b = e.Command15[k];
        if (!b->isVisible()) continue;
        const QRect feld(b->mapTo(&e, QPoint(0, 0)), b->size());
        if (!feld.intersects(flaeche) || flaeche.contains(feld)) continue;
        const QRegion frei = QRegion(feld) - QRegion(flaeche);
        return {k, b->mapFrom(&e, frei.begin()->center())};
    }
    return {};
}

} // namespace

// The mouse on the visible part of a key button that the app properties or
// the help lie over: neither button does anything, as by a covered control.
TEST(AbdeckungMaus, PartlyCoveredKeyButtonsTakeNoClick) {
    struct Fall {
        int typ;
        bool hilfe;   // the help frame, else the app properties of key 0
    };
    for (const Fall f : {Fall{79, false}, Fall{93, false}, Fall{70, false}, Fall{79, true}, Fall{76, true},
                         Fall{45, true}, Fall{69, true}}) {
        SCOPED_TRACE(std::to_string(f.typ) + (f.hilfe ? " Hilfe" : " Eigenschaften"));
        test::Editorumgebung u;
        u.p.Dateityp = "910";
        u.kombi(0, "EG", "Panel", 16);
        u.geraet(0, 0, f.typ, "20");
        for (int j = 0; j < 24; ++j) u.p.Tasten_Text[j] = "T" + std::to_string(j + 1);
        u.p.App_Taste[80].Tastentext = "Erste";
        Einmask8 e(u.k);
        test::aktiv_zeigen(e);
        ASSERT_TRUE(test::Editorumgebung::oeffne(e, 0));
        QWidget* panel = e.Frame15;
        if (f.hilfe) {
            e.Image9_Click();
        } else {
            QTest::mouseClick(e.Command15[0], Qt::RightButton);
            ASSERT_TRUE(e.mnuCommand7->isVisible());
            e.mnuCommand7->hide();
            e.mnuEigenschaften_Click();
            panel = e.Frame11;
        }
        ASSERT_TRUE(panel->isVisible());
        const Teilweise t = teilweise_bedeckt(e, panel);
        ASSERT_GE(t.k, 0) << "kein Tastenknopf liegt teilweise unter der Fläche";
        const std::string datei = Projektdatei_erzeugen(u.p, "910");
        const int taste = e.Akt_Tastennummer, eingang = e.Akt_Eingang;
        const QString titel = e.Frame11->title();
        for (Qt::MouseButton knopf : {Qt::LeftButton, Qt::RightButton}) {
            QTest::mouseClick(e.Command15[t.k], knopf, {}, t.wo);
            EXPECT_FALSE(e.mnuCommand7->isVisible()) << "Tastenmenü von Taste " << t.k;
            e.mnuCommand7->hide();
        }
        EXPECT_EQ(u.aktionen, std::vector<int>{});
        EXPECT_EQ(e.Akt_Tastennummer, taste);
        EXPECT_EQ(e.Akt_Eingang, eingang);
        EXPECT_EQ(e.Frame11->title(), titel);
        EXPECT_EQ(e.Frame11->isVisible(), !f.hilfe);
        EXPECT_EQ(Projektdatei_erzeugen(u.p, "910"), datei);
    }
}


// The help stays open while the user goes from device to device: the key
// buttons laid out beneath it for the device now shown rest as well, by
// either mouse button on their visible part and by Tab; controls laid out
// beside it are in use. Closed, it gives everything back as the window set
// it last: the LED lists of a 40 beside another device stay locked, the key
// buttons act again.
TEST(AbdeckungMaus, KeyButtonsLaidOutBeneathTheOpenHelpRest) {
    for (const int typ : {79, 76, 45, 69}) {
        SCOPED_TRACE(typ);
        test::Editorumgebung u;
        u.p.Dateityp = "910";
        u.kombi(0, "EG", "Panel", 16);
        u.geraet(0, 0, 40, "30");   // its LED lists lie on position 1, which holds a device
        u.geraet(0, 1, 14, "40");
        u.geraet(0, 4, 30, "10");   // no key buttons, its texts and lists partly beneath the help
        u.geraet(0, 8, typ, "20");
        for (int j = 0; j < 128; ++j) u.p.Tasten_Text[j] = "T" + std::to_string(j + 1);
        Einmask8 e(u.k);
        test::aktiv_zeigen(e);
        ASSERT_TRUE(test::Editorumgebung::oeffne(e, 0));
        auto position = [&](int i) {
            QTest::mouseClick(e.Image3[i], Qt::LeftButton);
            ASSERT_EQ(u.p.Akt_Position, i);
        };
        position(4);
        QTest::mouseClick(e.Image9, Qt::LeftButton);
        ASSERT_TRUE(e.Frame15->isVisible());

        position(8);
        const Teilweise t = teilweise_bedeckt(e, e.Frame15);
        ASSERT_GE(t.k, 0) << "kein Tastenknopf liegt teilweise unter der Hilfe";
        const int taste = e.Akt_Tastennummer;
        for (Qt::MouseButton knopf : {Qt::LeftButton, Qt::RightButton}) {
            QTest::mouseClick(e.Command15[t.k], knopf, {}, t.wo);
            EXPECT_FALSE(e.mnuCommand7->isVisible()) << "Tastenmenü von Taste " << t.k;
            e.mnuCommand7->hide();
        }
        EXPECT_EQ(u.aktionen, std::vector<int>{});
        EXPECT_EQ(e.Akt_Tastennummer, taste);
        EXPECT_EQ(Abdeckung::darunter_erreicht(e, e.Frame15), std::vector<std::string>{});

        // Back to the 30: what came beneath for the other device and lies
        // beside the help now is in use.
        position(4);
        for (QWidget* w : {static_cast<QWidget*>(e.TTxt[6]), static_cast<QWidget*>(e.TTxt[7]),
                           static_cast<QWidget*>(e.Combo_LED[6]), static_cast<QWidget*>(e.Combo_LED[7])})
            EXPECT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(test::hin_tabben(e, e.TTxt[7]));
        EXPECT_EQ(Abdeckung::darunter_erreicht(e, e.Frame15), std::vector<std::string>{});

        // The 40 beside a device: the window locks its lists beneath the help.
        position(0);
        QTest::mouseClick(e.Command27, Qt::LeftButton);
        ASSERT_FALSE(e.Frame15->isVisible());
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(e.Combo_LED[i]->isVisible());
            EXPECT_FALSE(e.Combo_LED[i]->isEnabled()) << i;
        }

        position(8);
        ASSERT_TRUE(e.Command15[t.k]->isEnabled());
        QTest::mouseClick(e.Command15[t.k], Qt::LeftButton, {}, t.wo);
        EXPECT_EQ(u.aktionen.size(), 1u);
        EXPECT_EQ(e.Akt_Tastennummer, t.k);
        QTest::mouseClick(e.Command15[t.k], Qt::RightButton, {}, t.wo);
        EXPECT_TRUE(e.mnuCommand7->isVisible());
        e.mnuCommand7->hide();
    }
}
