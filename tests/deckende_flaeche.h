#pragma once
// Whether a panel raised over other controls hides them: it paints its own
// background over its whole area and takes the clicks there.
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
    return fehler;
}

} // namespace rir::test
