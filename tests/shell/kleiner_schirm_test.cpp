// Every window on a screen of 1366 x 768 pixels: it lies inside the screen's
// free area, with room for its frame, and every control in it can be
// reached, by scrolling where the window is larger than the screen.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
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
