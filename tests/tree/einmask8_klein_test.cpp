// The installation editor on a screen of 1366 x 768 pixels, where it opens
// inside scroll bars: the scroll area is no stop of the keyboard, the tree
// has the first focus and the arrow keys move in it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "shell/shell_fixture.h"
#include "tree/einmask8.h"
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
