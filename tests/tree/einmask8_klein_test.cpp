// The installation editor on a screen of 1366 x 768 pixels: it fits the
// screen's free area with every control of every panel in view, the tree has
// the first focus, and keys that no control uses move nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "platform/fenster/fensterregeln.h"
#include "shell/shell_fixture.h"
#include "tree/einmask8.h"
#include "tastatur.h"
#include "tree_fixture.h"

using namespace rir;

namespace {

// Whether the control lies wholly inside the window's client area.
bool im_fenster(QWidget& fenster, QWidget* w) {
    return fenster.rect().contains(QRect(w->mapTo(&fenster, QPoint(0, 0)), w->size()));
}

} // namespace

TEST(KleinerSchirm, TheEditorFitsAndEveryPanelIsInView) {
    ASSERT_EQ(QApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
    test::Umgebung u;
    Projekt& p = *u.k.projekt;
    test::kombi_setzen(p, 0, "Keller", "Abstellraum", 15);
    Einmask8 e(u.k);
    test::aktiv_zeigen(e);
    EXPECT_EQ(e.findChild<QScrollArea*>(QStringLiteral("Fensterrollen")), nullptr);
    const QSize platz = QApplication::primaryScreen()->availableGeometry().marginsRemoved(kFensterrahmen).size();
    EXPECT_LE(e.height(), platz.height());
    EXPECT_LE(e.width(), platz.width());
    EXPECT_TRUE(QApplication::primaryScreen()->availableGeometry().contains(e.frameGeometry()));
    // Every control of every panel, hidden ones as they will be shown.
    for (QWidget* w : e.findChildren<QWidget*>())
        if (!w->isWindow()) EXPECT_TRUE(im_fenster(e, w)) << w->objectName().toStdString();
    // The two the eye misses first: the type frame's "Schliessen" and the
    // "Diverse" layout picture.
    e.mnuChoose_Click();
    EXPECT_TRUE(e.Command8->isVisible());
    EXPECT_TRUE(im_fenster(e, e.Command8));
    e.Command8_Click();
    e.Command9_Click();
    EXPECT_TRUE(e.Image6[16]->isVisible());
    EXPECT_TRUE(im_fenster(e, e.Image6[16]));
    e.Command14_Click();
}

TEST(KleinerSchirm, EditorOpensWithTheFocusInTheTreeAndArrowsMoveOnlyThere) {
    ASSERT_EQ(QApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
    test::Umgebung u;
    Projekt& p = *u.k.projekt;
    test::kombi_setzen(p, 0, "Keller", "Abstellraum", 15);
    test::kombi_setzen(p, 1, "Keller", "Waschraum", 15);
    Einmask8 e(u.k);
    test::aktiv_zeigen(e);
    EXPECT_EQ(QApplication::focusWidget(), e.TreeView1);
    const QPoint baum = e.TreeView1->mapTo(&e, QPoint(0, 0));
    const QPoint ort = e.pos();
    // Down moves in the tree and opens what it selects; on the last node it
    // is used by nothing and moves nothing.
    for (auto [name, nummer] : {std::pair{"Abstellraum", 0}, std::pair{"Waschraum", 1}, std::pair{"Waschraum", 1}}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        ASSERT_NE(e.TreeView1->currentItem(), nullptr);
        EXPECT_EQ(e.TreeView1->currentItem()->text(0), name);
        EXPECT_EQ(u.k.auswahl.Akt_Kombi, nummer);
    }
    for (Qt::Key t : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Right}) QTest::keyClick(e.TreeView1, t);
    EXPECT_EQ(e.TreeView1->mapTo(&e, QPoint(0, 0)), baum);
    EXPECT_EQ(e.pos(), ort);
    EXPECT_EQ(QApplication::focusWidget(), e.TreeView1);
}
