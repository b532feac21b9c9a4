#include "platform/twips.h"

#include <cmath>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace rir {

int twips(int t) {
    double dpi = 96.0;
    if (auto* s = QGuiApplication::primaryScreen()) dpi = s->logicalDotsPerInch();
    return static_cast<int>(std::lround(t * dpi / 1440.0));
}

QRect twips_rect(int links, int oben, int breite, int hoehe) {
    return QRect(twips(links), twips(oben), twips(breite), twips(hoehe));
}

void twips_setzen(QWidget* w, int links, int oben, int breite, int hoehe) {
    w->setGeometry(twips_rect(links, oben, breite, hoehe));
}

} // namespace rir
