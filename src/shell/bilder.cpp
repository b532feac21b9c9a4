/*
 * Draws the clickable pictures from vector shapes instead of image files. paintEvent picks the
 * drawing function for the widget's art_ and hands it the painter and the whole widget area. Main
 * shapes scale with that area, while small details such as gaps, lamps and corner radii are fixed
 * in pixels. Pen and brush stay set from one shape to the next, so the order of the set and draw
 * calls matters.
 */
#include "shell/bilder.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace rir {

namespace {

// m is the centre and r the radius of the disc. The eight rays stand 45 degrees apart and run from
// 1.25 r to 1.7 r: with r = 20 they start 25 from the centre and end at 34, clear of the disc.
void sonne(QPainter& g, QPointF m, qreal r) {
    g.setPen(QPen(QColor(230, 160, 0), r * 0.18, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        const qreal w = i * M_PI / 4;
        g.drawLine(m + QPointF(std::cos(w), std::sin(w)) * r * 1.25, m + QPointF(std::cos(w), std::sin(w)) * r * 1.7);
    }
    // The wide ray pen would otherwise draw a border around the disc.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 200, 0));
    g.drawEllipse(m, r, r);
}

void wolke(QPainter& g, QRectF r) {
    QPainterPath p;
    // The three ellipses overlap; with the default odd-even rule the overlaps could turn into
    // holes.
    p.setFillRule(Qt::WindingFill);
    p.addEllipse(QRectF(r.left(), r.top() + r.height() * 0.35, r.width() * 0.45, r.height() * 0.65));
    p.addEllipse(QRectF(r.left() + r.width() * 0.25, r.top(), r.width() * 0.5, r.height() * 0.85));
    p.addEllipse(QRectF(r.left() + r.width() * 0.55, r.top() + r.height() * 0.3, r.width() * 0.45, r.height() * 0.7));
    g.setPen(QPen(QColor(120, 130, 150), 1.2));
    g.setBrush(QColor(235, 240, 248));
    // simplified() merges the ellipses into one outline, so no arcs show inside the cloud.
    g.drawPath(p.simplified());
}

// The cloud is drawn second so that it covers the lower right of the sun. In a 100 x 100 area the
// sun's disc reaches down to 56, while the cloud begins at 42.
void wetter(QPainter& g, QRectF f) {
    sonne(g, QPointF(f.left() + f.width() * 0.38, f.top() + f.height() * 0.38), f.height() * 0.18);
    wolke(g, QRectF(f.left() + f.width() * 0.3, f.top() + f.height() * 0.42, f.width() * 0.6, f.height() * 0.42));
}

void touchpanel(QPainter& g, QRectF f) {
    const QRectF gehaeuse = f.adjusted(f.width() * 0.12, f.height() * 0.06, -f.width() * 0.12, -f.height() * 0.06);
    g.setPen(QPen(QColor(60, 60, 60), 1.5));
    g.setBrush(QColor(70, 70, 78));
    g.drawRoundedRect(gehaeuse, 6, 6);
    const QRectF schirm = gehaeuse.adjusted(6, 6, -6, -6);
    g.setBrush(QColor(40, 90, 150));
    g.drawRect(schirm);
    // Key grid of the panel
    g.setBrush(QColor(210, 225, 245));
    g.setPen(Qt::NoPen);
    // Each key is inset by 3 on all sides of its cell: a screen 66 wide gives cells of 22 and keys
    // of 16, with gaps of 6 between them.
    const qreal bw = schirm.width() / 3, bh = schirm.height() / 3;
    for (int z = 0; z < 3; ++z)
        for (int s = 0; s < 3; ++s)
            g.drawRoundedRect(QRectF(schirm.left() + s * bw + 3, schirm.top() + z * bh + 3, bw - 6, bh - 6), 2, 2);
}

void steuerung(QPainter& g, QRectF f) {
    // The 18 % margin above and below leaves room for the terminal rows, which lie outside the
    // box.
    const QRectF kasten = f.adjusted(f.width() * 0.08, f.height() * 0.18, -f.width() * 0.08, -f.height() * 0.18);
    g.setPen(QPen(QColor(50, 50, 50), 1.5));
    g.setBrush(QColor(225, 225, 215));
    g.drawRect(kasten);
    // Terminal rows on top and bottom
    g.setBrush(QColor(40, 120, 60));
    for (int i = 0; i < 8; ++i) {
        // Eight blocks share the width less 4 at each end. A box 88 wide gives a pitch of 10, so
        // blocks of 8 with gaps of 2.
        const qreal x = kasten.left() + 4 + i * (kasten.width() - 8) / 8;
        g.drawRect(QRectF(x, kasten.top() - 6, (kasten.width() - 8) / 8 - 2, 6));
        g.drawRect(QRectF(x, kasten.bottom(), (kasten.width() - 8) / 8 - 2, 6));
    }
    // Status LEDs
    const QColor farben[] = {QColor(0, 200, 0), QColor(255, 170, 0), QColor(220, 0, 0)};
    for (int i = 0; i < 3; ++i) {
        g.setBrush(farben[i]);
        g.drawEllipse(QPointF(kasten.left() + 12 + i * 12, kasten.center().y()), 3.5, 3.5);
    }
    // Text takes its colour from the pen, not from the brush last used for the lamps.
    g.setPen(QColor(30, 30, 30));
    g.drawText(kasten.adjusted(kasten.width() * 0.55, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("K10"));
}

void telefon(QPainter& g, QRectF f) {
    // The width follows from the height, so the phone keeps its proportions in a wide widget: in
    // 200 x 100 it is 50 x 88, centred.
    const qreal b = f.height() * 0.5;
    const QRectF gehaeuse(f.center().x() - b / 2, f.top() + f.height() * 0.06, b, f.height() * 0.88);
    g.setPen(QPen(QColor(30, 30, 30), 1.5));
    g.setBrush(QColor(45, 45, 50));
    g.drawRoundedRect(gehaeuse, 6, 6);
    const QRectF schirm = gehaeuse.adjusted(4, 10, -4, -12);
    g.setBrush(QColor(250, 250, 250));
    g.drawRect(schirm);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(70, 140, 210));
    // Four bars, each 5 shorter than its quarter of the screen. With a screen 66 high the pitch is
    // 16.5 and the last bar ends at 64, just inside the lower edge.
    for (int i = 0; i < 4; ++i)
        g.drawRect(QRectF(schirm.left() + 3, schirm.top() + 3 + i * schirm.height() / 4, schirm.width() - 6,
                          schirm.height() / 4 - 5));
}

void kamera(QPainter& g, QRectF f) {
    const QRectF koerper(f.left() + f.width() * 0.12, f.top() + f.height() * 0.3, f.width() * 0.6, f.height() * 0.38);
    g.setPen(QPen(QColor(40, 40, 40), 1.5));
    g.setBrush(QColor(235, 235, 235));
    g.drawRoundedRect(koerper, 4, 4);
    g.setBrush(QColor(30, 30, 40));
    // The lens sits near the right end: for a body 40 high its centre is 18 from the edge and its
    // radius 12, leaving 6 of the body visible.
    g.drawEllipse(QPointF(koerper.right() - koerper.height() * 0.45, koerper.center().y()), koerper.height() * 0.3,
                  koerper.height() * 0.3);
    // Wall mount
    g.drawLine(QPointF(koerper.center().x(), koerper.bottom()), QPointF(koerper.center().x(), f.bottom() - 4));
    g.drawLine(QPointF(koerper.center().x() - 10, f.bottom() - 4), QPointF(koerper.center().x() + 10, f.bottom() - 4));
}

} // namespace

Bild::Bild(Bildart art, QWidget* parent) : QWidget(parent), art_(art) { setCursor(Qt::PointingHandCursor); }

// Everything is redrawn from the current rect(), so a resized widget needs no stored picture to be
// updated.
void Bild::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF f = rect();
    switch (art_) {
    case Bildart::Wetter: wetter(g, f); break;
    case Bildart::Touchpanel: touchpanel(g, f); break;
    case Bildart::Steuerung: steuerung(g, f); break;
    case Bildart::Telefon: telefon(g, f); break;
    case Bildart::Kamera: kamera(g, f); break;
    }
}

// Qt sends the release to the widget where the button was pressed, even if the pointer has left
// it. The position check therefore lets the user cancel a click by dragging out before letting go.
void Bild::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit geklickt();
}

} // namespace rir
