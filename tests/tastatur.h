#pragma once
// The keyboard as a user uses it on a window: Tab through the controls and
// whether the one holding the focus can be seen.
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace rir::test {

// Shows the window and makes it the active one, so keys reach its focus. The
// first window of a test program may take seconds to come up on a busy
// machine; the wait ends as soon as it is active.
inline void aktiv_zeigen(QWidget& fenster) {
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    fenster.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&fenster, 60000));
}

// One Tab, as the key reaches the control that has the focus.
inline QWidget* tab(QWidget& fenster, bool zurueck = false) {
    QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : &fenster;
    QTest::keyClick(ziel, zurueck ? Qt::Key_Backtab : Qt::Key_Tab, zurueck ? Qt::ShiftModifier : Qt::NoModifier);
    return QApplication::focusWidget();
}

// Keys as the user types them: the control that has the focus takes each.
inline void tasten(std::initializer_list<Qt::Key> folge, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    for (Qt::Key t : folge) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), t, mod);
    }
}

// The controls Tab visits from the current focus until it comes round again.
inline std::vector<QWidget*> tab_runde(QWidget& fenster, int hoechstens = 400) {
    std::vector<QWidget*> besucht;
    QWidget* start = tab(fenster);
    if (!start) return besucht;
    besucht.push_back(start);
    for (int i = 0; i < hoechstens; ++i) {
        QWidget* w = tab(fenster);
        if (!w || w == start) break;
        besucht.push_back(w);
    }
    return besucht;
}

// Tabs until `ziel` has the focus; false when Tab never reaches it.
inline bool hin_tabben(QWidget& fenster, QWidget* ziel, int hoechstens = 400) {
    for (int i = 0; i < hoechstens && QApplication::focusWidget() != ziel; ++i) tab(fenster);
    return QApplication::focusWidget() == ziel;
}

// Whether the focus on `ziel` shows: its picture (with a margin for frames
// drawn around it) differs with the focus on it and after Tab moved it on.
inline bool fokus_sichtbar(QWidget& fenster, QWidget* ziel) {
    if (!hin_tabben(fenster, ziel)) {
        ADD_FAILURE() << ziel->objectName().toStdString() << " wird mit Tab nicht erreicht";
        return false;
    }
    const QRect feld(ziel->mapTo(&fenster, QPoint(-2, -2)), ziel->size() + QSize(4, 4));
    const QImage mit = fenster.grab(feld).toImage();
    tab(fenster);
    const QImage ohne = fenster.grab(feld).toImage();
    return mit != ohne;
}

} // namespace rir::test
