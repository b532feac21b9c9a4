// Every window on a screen of 1366 x 768 pixels: it lies inside the screen's
// free area, with room for its frame, and every control in it can be
// reached, by scrolling where the window is larger than the screen.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>

#include "fenster_registrieren.h"
#include "platform/fenster/fensterregeln.h"
#include "shell/gruss.h"
#include "texte_passen.h"

using namespace rir;
using namespace rir::test;

namespace {

bool bedienbar(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QAbstractSlider*>(w);
}

std::vector<std::string> erreichbar(QWidget& fenster) {
    std::vector<std::string> befunde;
    const std::string name = fenster.objectName().toStdString();
    const QRect frei = QApplication::primaryScreen()->availableGeometry();
    // Room for the frame a window manager adds: the window's client area
    // must fit the free area less that frame.
    const QSize platz = frei.marginsRemoved(kFensterrahmen).size();
    if (fenster.width() > platz.width() || fenster.height() > platz.height() || !frei.contains(fenster.frameGeometry()))
        befunde.push_back(name + ": " + std::to_string(fenster.width()) + " x " + std::to_string(fenster.height()) +
                          " passt nicht auf den Bildschirm");
    auto* rollen = fenster.findChild<QScrollArea*>(QStringLiteral("Fensterrollen"));
    for (QWidget* w : fenster.findChildren<QWidget*>()) {
        if (!bedienbar(w) || !w->isVisibleTo(&fenster)) continue;
        if (rollen && rollen->widget()->isAncestorOf(w)) rollen->ensureWidgetVisible(w, 0, 0);
        const QRect wo(w->mapTo(&fenster, QPoint(0, 0)), w->size());
        if (!fenster.rect().contains(wo))
            befunde.push_back(name + "/" + w->objectName().toStdString() + " ist nicht zu erreichen");
    }
    return befunde;
}

TEST(KleinerSchirm, JedesFensterIstGanzErreichbar) {
    ASSERT_EQ(QApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
    jedes_fenster_pruefen(erreichbar);
}

// The astronomical window grows when a sun mode is chosen: it stays on the
// screen with every control in reach.
TEST(KleinerSchirm, DasGewachseneAstrofensterBleibtAufDemSchirm) { gewachsenes_astrofenster_pruefen(erreichbar); }

TEST(KleinerSchirm, DasWillkommensfensterPasst) {
    Umgebung u;
    Gruss g(u.k);
    g.show();
    for (const auto& b : erreichbar(g)) ADD_FAILURE() << b;
}

} // namespace

namespace {

// A window of fixed places, taller than the screen, with a tree at its top
// and a button at the given height.
struct Hohes_Fenster : QDialog {
    QTreeWidget* baum = new QTreeWidget(this);
    QPushButton* knopf = new QPushButton("Unten", this);
    explicit Hohes_Fenster(int unten) {
        setObjectName("Hohes_Fenster");
        resize(600, 1100);
        baum->setGeometry(8, 8, 300, 200);
        for (const char* t : {"eins", "zwei"}) new QTreeWidgetItem(baum, QStringList{t});
        knopf->setGeometry(8, unten, 100, 25);
    }
};

} // namespace

// A window larger than its controls need gives up the empty room instead of
// opening in scroll bars; one whose controls reach past the screen gets them,
// and an arrow key no control uses scrolls nothing.
TEST(KleinerSchirm, EmptyRoomGoesBeforeScrollBarsAndUnusedArrowsScrollNothing) {
    const QSize platz = QApplication::primaryScreen()->availableGeometry().marginsRemoved(kFensterrahmen).size();
    {
        Hohes_Fenster f(600);
        f.show();
        EXPECT_EQ(f.findChild<QScrollArea*>(QStringLiteral("Fensterrollen")), nullptr);
        EXPECT_LE(f.height(), platz.height());
        EXPECT_EQ(f.width(), 600);
        for (const auto& b : erreichbar(f)) ADD_FAILURE() << b;
    }
    Hohes_Fenster f(1000);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto* rollen = f.findChild<QScrollArea*>(QStringLiteral("Fensterrollen"));
    ASSERT_NE(rollen, nullptr);
    f.baum->setFocus();
    f.baum->setCurrentItem(f.baum->topLevelItem(1));
    rollen->verticalScrollBar()->setValue(0);
    for (Qt::Key t : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Right})
        QTest::keyClick(f.baum, t);
    EXPECT_EQ(rollen->verticalScrollBar()->value(), 0);
    // Moving the focus to a control beyond the edge still brings it into view.
    QTest::keyClick(f.baum, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.knopf);
    EXPECT_GT(rollen->verticalScrollBar()->value(), 0);
}
