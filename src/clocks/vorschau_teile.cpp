/*
 * Small widgets that paint the parts of the switching-time preview. Strich keeps its place in
 * twips and derives its pixel geometry in platzieren whenever the position changes, while colour
 * and dotting only cause a repaint. Sonnenbild has a fixed size and draws itself in proportions of
 * it.
 */
#include "clocks/vorschau_teile.h"

#include <cmath>
#include <QPainter>
#include <QPainterPath>

#include "platform/twips.h"

namespace rir {

// Scales by the ratio taken from a long distance and rounds once at the end. If 14400 twips are
// 960 pixels, 100 twips are 6.67 and give 7.
int twips_px(float t) { return static_cast<int>(std::lround(static_cast<double>(t) * twips(14400) / 14400.0)); }

Strich::Strich(QWidget* eltern, const QString& name, QColor farbe, int breite, int oben, int unten, bool waagrecht)
    : QWidget(eltern), farbe_(farbe), breite_(breite), oben_(oben), unten_(unten), waagrecht_(waagrecht) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    platzieren();
}

void Strich::setze_x(float x) {
    x_ = x;
    platzieren();
}

void Strich::setze_bereich(float von, float bis) {
    x_ = von;
    bis_ = bis;
    platzieren();
}

void Strich::setze_farbe(const QColor& f) {
    farbe_ = f;
    update();
}

void Strich::setze_gepunktet(bool an) {
    gepunktet_ = an;
    update();
}

void Strich::platzieren() {
    const int b = std::max(breite_, 1);
    if (waagrecht_) {
        // At least one pixel long, also when bis_ is not beyond x_, as before the first
        // setze_bereich.
        setGeometry(twips_px(x_), twips_px(static_cast<float>(oben_)) - b / 2, std::max(1, twips_px(bis_) - twips_px(x_)), b);
    } else {
        const int y = twips_px(static_cast<float>(oben_));
        setGeometry(twips_px(x_) - b / 2, y, b, std::max(1, twips_px(static_cast<float>(unten_)) - y));
    }
    update();
}

void Strich::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen stift(farbe_, breite_);
    stift.setCapStyle(Qt::FlatCap);
    if (gepunktet_) stift.setStyle(Qt::DotLine);
    p.setPen(stift);
    if (waagrecht_) p.drawLine(QPointF(0, height() / 2.0), QPointF(width(), height() / 2.0));
    else p.drawLine(QPointF(width() / 2.0, 0), QPointF(width() / 2.0, height()));
}

Sonnenbild::Sonnenbild(QWidget* eltern, const QString& name, bool aufgang) : QWidget(eltern), aufgang_(aufgang) {
    setObjectName(name);
    setFixedSize(twips(540), twips(330));
}

void Sonnenbild::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width(), h = height();
    const double horizont = h * 0.8;
    // The circle's centre lies on the horizon line. Angles count in sixteenths of a degree, so 180
    // * 16 draws just the upper half.
    const QRectF kreis(w * 0.05, horizont - w * 0.28, w * 0.56, w * 0.56);
    p.setPen(QPen(QColor(200, 120, 0), 1));
    p.setBrush(QColor(255, 200, 0));
    p.drawChord(kreis, 0, 180 * 16);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(0, horizont), QPointF(w * 0.66, horizont));
    // The arrow beside the sun tells rising from setting.
    const double x = w * 0.82;
    const double spitze = aufgang_ ? h * 0.1 : h * 0.9;
    const double fuss = aufgang_ ? h * 0.9 : h * 0.1;
    p.drawLine(QPointF(x, fuss), QPointF(x, spitze));
    // Points from the tip back towards the foot: with h = 100 the head reaches from 10 to 30 when
    // rising, from 90 to 70 when setting.
    const double d = aufgang_ ? h * 0.2 : -h * 0.2;
    QPainterPath pfeil;
    pfeil.moveTo(x, spitze);
    pfeil.lineTo(x - w * 0.08, spitze + d);
    pfeil.lineTo(x + w * 0.08, spitze + d);
    pfeil.closeSubpath();
    p.setBrush(Qt::black);
    p.drawPath(pfeil);
}

} // namespace rir
