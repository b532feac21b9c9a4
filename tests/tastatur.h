#pragma once
// The keyboard as a user uses it on a window: Tab through the controls and
// whether the one holding the focus can be seen.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "platform/fenster/tabfolge.h"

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

// A control Tab stops at now, as Qt decides it.
inline bool tabhalt(QWidget* w, QWidget& fenster) {
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisibleTo(&fenster) &&
           !w->focusProxy();
}

// The stops Tab should take, as the window draws them: of a group of option
// buttons the first.
inline std::vector<const void*> gezeichnete_stopps(QWidget& fenster) {
    std::vector<const void*> stopps;
    for (QWidget* w : gezeichnete_folge(fenster))
        if (tabhalt(w, fenster) && std::find(stopps.begin(), stopps.end(), tabstopp_von(w)) == stopps.end())
            stopps.push_back(tabstopp_von(w));
    return stopps;
}

inline std::string stopp_name(QWidget& fenster, const QWidget* w) {
    if (!w) return "(niemand)";
    const QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return fenster.objectName().toStdString() + "/" + n.toStdString();
}

// Walks Tab once round the window from the first stop it draws: each Tab
// must reach the next stop drawn (Tab from the last goes round to the
// first), so none is skipped. What a Tab's focus handlers show or hide is
// taken into account for the next. One line per finding.
inline std::vector<std::string> tabfolge_befunde(QWidget& fenster) {
    std::vector<const void*> stopps = gezeichnete_stopps(fenster);
    if (stopps.empty()) return {};
    QWidget* start = nullptr;
    for (QWidget* w : gezeichnete_folge(fenster))
        if (!start && tabhalt(w, fenster)) start = w;
    start->setFocus(Qt::TabFocusReason);
    if (fenster.focusWidget() != start) return {stopp_name(fenster, start) + ": nimmt den Fokus nicht an"};
    const void* anfang = tabstopp_von(start);
    auto naechster = [&stopps](const void* jetzt) -> const void* {
        const auto hier = std::find(stopps.begin(), stopps.end(), jetzt);
        if (hier == stopps.end()) return nullptr;
        return std::next(hier) == stopps.end() ? stopps.front() : *std::next(hier);
    };
    const int hoechstens = 2 * static_cast<int>(stopps.size()) + 10;
    for (int i = 0; i < hoechstens; ++i) {
        QWidget* jetzt = fenster.focusWidget();
        QTest::keyClick(jetzt, Qt::Key_Tab);
        QWidget* danach = fenster.focusWidget();
        const void* ist = danach ? tabstopp_von(danach) : nullptr;
        if (ist == nullptr || ist != naechster(tabstopp_von(jetzt))) {
            // The Tab may have shown or hidden controls: drawn as they are now.
            stopps = gezeichnete_stopps(fenster);
            const void* soll = naechster(tabstopp_von(jetzt));
            if (!soll) return {stopp_name(fenster, jetzt) + ": hatte den Fokus, ist aber kein gezeichneter Tab-Halt"};
            if (ist != soll) {
                QWidget* gemeint = nullptr;
                for (QWidget* w : gezeichnete_folge(fenster))
                    if (tabstopp_von(w) == soll && tabhalt(w, fenster)) gemeint = w;
                return {stopp_name(fenster, jetzt) + ": Tab führt zu " + stopp_name(fenster, danach) +
                        ", gezeichnet folgt " + stopp_name(fenster, gemeint)};
            }
        }
        if (ist == anfang) return {};
    }
    return {fenster.objectName().toStdString() + ": Tab kommt nicht zum Anfang zurück"};
}

} // namespace rir::test
