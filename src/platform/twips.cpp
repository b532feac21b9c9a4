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

QSize twips_innenmass(int breite, int hoehe) {
    // A fixed dialog's caption bar with its top and bottom border, and the
    // two side borders, on the desktop the sizes were taken from.
    constexpr int kRahmen_senkrecht = 420, kRahmen_waagrecht = 90;
    return {twips(breite - kRahmen_waagrecht), twips(hoehe - kRahmen_senkrecht)};
}

} // namespace rir
