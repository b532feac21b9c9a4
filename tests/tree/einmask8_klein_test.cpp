// The installation editor on a screen of 1366 x 768 pixels: it fits the
// screen's free area with every control of every panel in view, the tree has
// the first focus, and keys that no control uses move nothing.
#include <gtest/gtest.h>

#include <set>

#include <QApplication>
#include <QMenu>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include "platform/fenster/fensterregeln.h"
#include "shell/shell_fixture.h"
#include "tree/einmask8.h"
#include "tree/registrieren.h"
#include "zugriffstaste.h"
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

// The position menu and the key menu by the keys: every item has an access
// key of its own, and the position menu's "F" opens the type choice. A type
// picture reached by the keys names its type before it is chosen, as the
// mouse over it does; Return then chooses it.
TEST(KleinerSchirm, MenusHaveAccessKeysAndTypePicturesAreNamedWhenReached) {
    test::Umgebung u;
    Projekt& p = *u.k.projekt;
    test::kombi_setzen(p, 0, "EG", "Flur", 4);
    Einmask8 e(u.k);
    test::aktiv_zeigen(e);
    for (QMenu* m : {e.mnuImage3, e.mnuCommand7}) {
        SCOPED_TRACE(m->objectName().toStdString());
        std::set<int> tasten;
        for (QAction* a : m->actions()) {
            if (a->isSeparator()) continue;
            const QKeySequence k = QKeySequence::mnemonic(a->text());
            EXPECT_FALSE(k.isEmpty()) << a->text().toStdString();
            if (!k.isEmpty()) EXPECT_TRUE(tasten.insert(k[0].toCombined()).second) << a->text().toStdString();
        }
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_TRUE(e.Frame1->isVisible());
    ASSERT_TRUE(test::hin_tabben(e, e.Image3[1]));
    taste(Qt::Key_Menu);
    ASSERT_TRUE(e.mnuImage3->isVisible());
    taste(Qt::Key_F);   // "&Feller + Diverse auswählen"
    ASSERT_FALSE(e.mnuImage3->isVisible());
    ASSERT_TRUE(e.Frame4->isVisible());

    const int typ = p.Apparat_Typ[1];
    ASSERT_TRUE(test::hin_tabben(e, e.Image4[13]));
    const QString name = e.Image4[13]->toolTip();
    EXPECT_EQ(name, QString::fromUtf8("Vierfachtaster mit LED (Bild: 13)"));
    auto* zeile = e.Frame4->findChild<QLabel*>(QStringLiteral("Typname"));
    ASSERT_NE(zeile, nullptr);
    EXPECT_TRUE(zeile->isVisible());
    EXPECT_EQ(zeile->text(), name);
    EXPECT_EQ(e.Image4[13]->accessibleName(), name);
    EXPECT_EQ(p.Apparat_Typ[1], typ);   // reached, not chosen
    taste(Qt::Key_Return);
    EXPECT_EQ(p.Apparat_Typ[1], 14);
}
