// The installation editor on a screen of 1366 x 768 pixels, where it opens
// inside scroll bars: the scroll area is no stop of the keyboard, the tree
// has the first focus and the arrow keys move in it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "shell/shell_fixture.h"
#include "tree/einmask8.h"
#include "tree/registrieren.h"
#include "zugriffstaste.h"
#include "tastatur.h"
#include "tree_fixture.h"

using namespace rir;

TEST(KleinerSchirm, EditorOpensWithTheFocusInTheTree) {
    ASSERT_EQ(QApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
    test::Umgebung u;
    Projekt& p = *u.k.projekt;
    test::kombi_setzen(p, 0, "Keller", "Abstellraum", 15);
    test::kombi_setzen(p, 1, "Keller", "Waschraum", 15);
    Einmask8 e(u.k);
    test::aktiv_zeigen(e);
    auto* rollen = e.findChild<QScrollArea*>(QStringLiteral("Fensterrollen"));
    ASSERT_NE(rollen, nullptr) << "the editor fits this screen: the case is gone";
    EXPECT_EQ(rollen->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(QApplication::focusWidget(), e.TreeView1);
    // Down moves in the tree and opens what it selects; the window stays put.
    rollen->verticalScrollBar()->setValue(0);
    for (auto [name, nummer] : {std::pair{"Abstellraum", 0}, std::pair{"Waschraum", 1}}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        ASSERT_NE(e.TreeView1->currentItem(), nullptr);
        EXPECT_EQ(e.TreeView1->currentItem()->text(0), name);
        EXPECT_EQ(u.k.auswahl.Akt_Kombi, nummer);
    }
    EXPECT_EQ(rollen->verticalScrollBar()->value(), 0);
    // Every Tab stop is a control of the window, none the scroll area.
    for (QWidget* w : test::tab_runde(e)) EXPECT_FALSE(w == rollen || w == rollen->viewport());
}

namespace {

// Whatever key the user types goes to the control that has the focus, in
// the window on top.
void taste(Qt::Key t) {
    QWidget* ziel = QApplication::activePopupWidget();
    if (!ziel) ziel = QApplication::focusWidget();
    if (!ziel) ziel = QApplication::activeModalWidget();
    ASSERT_NE(ziel, nullptr);
    QTest::keyClick(ziel, t);
}

// What the window system does once a window closed (activation) is done.
void nachlaufen() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Keys typed into the next modal window once it is up, to the control in
// it that has the keys.
void im_naechsten_fenster(std::vector<Qt::Key> tasten) {
    QTimer::singleShot(0, [tasten] {
        QApplication::processEvents();
        QWidget* fenster = QApplication::activeModalWidget();
        ASSERT_NE(fenster, nullptr);
        for (Qt::Key t : tasten) {
            QWidget* f = fenster->focusWidget();
            QTest::keyClick(f ? f : fenster, t);
        }
    });
}

} // namespace

// The address window and the type choice give the keyboard back to the
// control that opened them, not to the first control of the window.
TEST(KleinerSchirm, AdressfensterUndTypwahlGebenDenFokusZurueck) {
    test::Umgebung u;
    Projekt& p = *u.k.projekt;
    tree_registrieren(u.k.starter);
    test::kombi_setzen(p, 0, "EG", "Flur", 4);
    test::geraet_setzen(p, 0, 0, 5, "5", "1");
    Einmask8 e(u.k);
    test::aktiv_zeigen(e);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_TRUE(e.Frame1->isVisible());
    ASSERT_TRUE(test::hin_tabben(e, e.Image3[0]));
    taste(Qt::Key_Space);

    // "Adresse", Escape in the address window.
    ASSERT_TRUE(test::hin_tabben(e, e.Command2));
    im_naechsten_fenster({Qt::Key_Escape});
    taste(Qt::Key_Return);
    nachlaufen();
    EXPECT_EQ(QApplication::activeWindow(), &e);
    EXPECT_EQ(QApplication::focusWidget(), e.Command2);
    // Again, choosing another address with the keys.
    im_naechsten_fenster({Qt::Key_Down, Qt::Key_Space});
    taste(Qt::Key_Return);
    nachlaufen();
    EXPECT_EQ(p.Apparat_Adresse[0], "6");
    EXPECT_EQ(QApplication::focusWidget(), e.Command2);

    // The type choice from the position's menu, closed by its "Schliessen".
    ASSERT_TRUE(test::hin_tabben(e, e.Image3[1]));
    taste(Qt::Key_Menu);
    ASSERT_TRUE(e.mnuImage3->isVisible());
    taste(Qt::Key_Down);
    ASSERT_EQ(e.mnuImage3->activeAction(), e.mnuChoose);
    taste(Qt::Key_Return);
    ASSERT_TRUE(e.Frame4->isVisible());
    ASSERT_TRUE(test::hin_tabben(e, e.Image4[13]));
    taste(Qt::Key_Return);
    EXPECT_EQ(p.Apparat_Typ[1], 14);
    ASSERT_TRUE(test::hin_tabben(e, e.Command8));
    taste(Qt::Key_Return);
    ASSERT_FALSE(e.Frame4->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), e.Image3[1]);
    // Its access key closes it the same way.
    ASSERT_TRUE(test::hin_tabben(e, e.Image3[0]));
    taste(Qt::Key_Menu);
    taste(Qt::Key_Down);
    ASSERT_EQ(e.mnuImage3->activeAction(), e.mnuChoose);
    taste(Qt::Key_Return);
    ASSERT_TRUE(e.Frame4->isVisible());
    test::zugriff(e, Qt::Key_S);   // "&Schliessen"
    ASSERT_FALSE(e.Frame4->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), e.Image3[0]);
}
