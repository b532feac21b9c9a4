#pragma once
// Whether a panel raised over other controls hides them: it paints its own
// background over its whole area, takes the clicks there, and no control
// beneath it can be worked or reached by Tab.
#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

namespace rir::test {

// One line per fault; empty when the panel covers what lies beneath it. The
// window is drawn twice, with and without each control beneath the panel:
// inside the panel the two pictures must be the same.
inline std::vector<std::string> deckt_ab(QWidget& fenster, QWidget& flaeche) {
    std::vector<std::string> fehler;
    const std::string name = flaeche.objectName().toStdString();
    if (!flaeche.isVisible()) return {name + " nicht sichtbar"};
    if (!flaeche.autoFillBackground()) fehler.push_back(name + " füllt seinen Hintergrund nicht");
    int darunter_gefunden = 0;
    for (QWidget* darunter : fenster.findChildren<QWidget*>()) {
        if (darunter == &flaeche || darunter->parentWidget() != flaeche.parentWidget() || !darunter->isVisible())
            continue;
        const QRect schnitt = darunter->geometry().intersected(flaeche.geometry());
        if (schnitt.isEmpty()) continue;
        ++darunter_gefunden;
        const QRect im_fenster(flaeche.parentWidget()->mapTo(&fenster, schnitt.topLeft()), schnitt.size());
        const QImage mit = fenster.grab(im_fenster).toImage();
        darunter->hide();
        const QImage ohne = fenster.grab(im_fenster).toImage();
        darunter->show();
        if (mit != ohne) fehler.push_back(name + ": " + darunter->objectName().toStdString() + " scheint durch");
        // a click in the middle of the overlap reaches the panel or one of its controls
        QWidget* getroffen = fenster.childAt(im_fenster.center());
        if (getroffen != &flaeche && !flaeche.isAncestorOf(getroffen))
            fehler.push_back(name + ": ein Klick über " + darunter->objectName().toStdString() +
                             " trifft die Fläche nicht");
    }
    if (darunter_gefunden == 0) fehler.push_back(name + " liegt über keinem anderen Element");
    // Controls beneath it, also inside a frame that lies only partly beneath,
    // are out of use; a panel shown later lies above it.
    QWidget* eltern = flaeche.parentWidget();
    const QRect im_fenster(eltern->mapTo(&fenster, flaeche.pos()), flaeche.size());
    const QObjectList geschwister = eltern->children();
    const auto rang = [&](QWidget* w) {
        while (w && w->parentWidget() != eltern) w = w->parentWidget();
        return w ? geschwister.indexOf(w) : -1;
    };
    for (QWidget* w : fenster.findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus) continue;
        if (w == &flaeche || flaeche.isAncestorOf(w) || w->isAncestorOf(&flaeche)) continue;
        if (rang(w) > geschwister.indexOf(&flaeche)) continue;
        if (QRect(w->mapTo(&fenster, QPoint(0, 0)), w->size()).intersects(im_fenster))
            fehler.push_back(name + ": " + w->objectName().toStdString() + " ist darunter bedienbar");
    }
    return fehler;
}

} // namespace rir::test
