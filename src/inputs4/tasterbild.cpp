/*
 * Draws push-button pictures from the tables of key areas and wraps one picture in a widget that
 * turns mouse events into signals. Drawing happens at the picture's natural pixel size and the
 * painter scales it to the target, so smaller copies need no tables of their own. The widget
 * reports positions in twips, the unit of the tables, and leaves finding the key to the receiver.
 * As geklickt carries no position, the receiver has to keep the last one from bewegt.
 */
#include "inputs4/tasterbild.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "inputs4/bildtypen.h"
#include "inputs4/treffer.h"
#include "platform/twips.h"

namespace rir {

// An inch has 1440 twips, so at 96 dpi 10 pixels give 150 twips. The 96 also serves when there is
// no primary screen.
double pixel_nach_twips(double px) {
    double dpi = 96.0;
    if (auto* s = QGuiApplication::primaryScreen()) dpi = s->logicalDotsPerInch();
    return px * 1440.0 / dpi;
}

QRectF flaeche_px(const Trefferflaeche& f) {
    return QRectF(twips(f.links), twips(f.oben), twips(f.rechts - f.links), twips(f.unten - f.oben));
}

namespace {

// Goes by the picture's title; a picture without a layout counts as having no LED.
bool mit_led(int bild) {
    const auto* l = Tasterbild_Layout_von(bild);
    return l && std::string(l->titel).find("mit LED") != std::string::npos;
}

} // namespace

Tasterbild::Tasterbild(int bild, QWidget* parent) : QWidget(parent), bild_(bild) {
    setObjectName(QStringLiteral("Image1(%1)").arg(bild));
    const Platz g = Bildgroesse(bild);
    // In this Platz, links and oben hold the picture's width and height, not a position.
    resize(twips(g.links), twips(g.oben));
    // Without tracking, Qt reports moves only while a button is held, and bewegt would miss plain
    // hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void Tasterbild::umranden(bool ja) {
    umrandet_ = ja;
    update();
}

void Tasterbild_zeichnen(QPainter& p, int bild_, const QRectF& ziel) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The pickers and the type buttons show the pictures smaller than the editor does.
    const Platz g = Bildgroesse(bild_);
    const QRectF natur(0, 0, twips(g.links), twips(g.oben));
    p.translate(ziel.topLeft());
    p.scale(ziel.width() / natur.width(), ziel.height() / natur.height());
    // Half a pixel inwards, so that the one-pixel outline lies fully inside the picture.
    const QRectF rand = natur.adjusted(0.5, 0.5, -0.5, -0.5);
    if (bild_ == 9) {
        // The universal module: four plain key buttons.
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(QColor(225, 225, 220));
        // Keys run down the columns: i / 2 is the column and i % 2 the row, so key 1 is bottom
        // left and key 2 top right.
        const double h = natur.height() / 2;
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF((i / 2) * h + h * 0.1, (i % 2) * h + h * 0.1, h * 0.8, h * 0.8));
        p.restore();
        return;
    }
    const bool fernbedienung = bild_ == 6 || bild_ == 7 || (bild_ >= 26 && bild_ <= 30);
    const QColor koerper = fernbedienung ? QColor(60, 60, 60) : QColor(245, 245, 240);
    const QColor taste = fernbedienung ? QColor(150, 150, 150) : QColor(225, 225, 220);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(koerper);
    if (bild_ == 8) {
        // Input module with its four screw terminals on the upper edge.
        p.drawRect(rand.adjusted(0, twips(300), 0, 0));
        p.setBrush(QColor(200, 200, 200));
        for (const auto& f : Tastenflaechen(8)) {
            if (!f) continue;
            const QRectF r = flaeche_px(*f);
            p.drawEllipse(r.adjusted(-2, -2, 2, 2));
            p.drawLine(r.center() - QPointF(r.width() / 2, 0), r.center() + QPointF(r.width() / 2, 0));
        }
    } else if (bild_ == 7) {
        p.drawRoundedRect(rand, twips(120), twips(120));
        p.setPen(QPen(QColor(90, 90, 90), 1, Qt::DotLine));
        // The page outlines are filled with the body colour as well, so they must come before the
        // keys or they would paint over them.
        for (int s = 70; s <= 75; ++s) p.drawRect(flaeche_px(Mehrfachsender_Bereich(s)));
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.setBrush(taste);
        for (int s = 70; s <= 75; ++s)
            for (const auto& f : Mehrfachsender_Tastenflaechen(s))
                if (f) p.drawEllipse(flaeche_px(*f).adjusted(2, 2, -2, -2));
    } else {
        p.drawRoundedRect(rand, twips(fernbedienung ? 150 : 60), twips(fernbedienung ? 150 : 60));
        p.setBrush(taste);
        const bool led = mit_led(bild_);
        for (const auto& f : Tastenflaechen(bild_)) {
            if (!f) continue;
            const QRectF r = flaeche_px(*f).adjusted(1, 1, -1, -1);
            p.setPen(QPen(QColor(90, 90, 90), 1));
            // Set again for each key, because the LED of the key before leaves the brush green.
            p.setBrush(taste);
            p.drawRoundedRect(r, 3, 3);
            if (led) {
                p.setBrush(QColor(80, 190, 80));
                const double d = twips(90);
                p.drawEllipse(QRectF(r.left() + d, r.top() + d, d, d));
            }
        }
    }
    p.restore();
}

void Tasterbild::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Picture 9 stays blank in the widget; its four plain keys appear only where
    // Tasterbild_zeichnen is called directly.
    if (bild_ != 9) Tasterbild_zeichnen(p, bild_, QRectF(rect()));
    if (umrandet_) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void Tasterbild::mouseMoveEvent(QMouseEvent* e) {
    emit bewegt(pixel_nach_twips(e->position().x()), pixel_nach_twips(e->position().y()));
}

void Tasterbild::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // The position goes out before gedrueckt, so a receiver already knows where the press
    // happened.
    emit bewegt(pixel_nach_twips(e->position().x()), pixel_nach_twips(e->position().y()));
    gedrueckt_ = true;
    emit gedrueckt();
}

// Counts only after a left press on this widget. losgelassen comes in any case, geklickt after it
// and only if the pointer is still inside; dragging off the picture therefore cancels the click.
void Tasterbild::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !gedrueckt_) return;
    gedrueckt_ = false;
    emit losgelassen();
    if (rect().contains(e->position().toPoint())) emit geklickt();
}

} // namespace rir
