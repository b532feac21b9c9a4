/*
 * Turns Qt mouse events into the optional callbacks in maus, with buttons and modifiers as small
 * integer codes, and draws a connecting line over its parent. Callbacks that are not set are
 * skipped.
 */
#include "tree/bildfeld.h"

#include <QPainter>

namespace rir {

int knopf_code(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int umschalt_code(Qt::KeyboardModifiers m) {
    // The codes add up: Shift with Alt gives 5.
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

Bildfeld::Bildfeld(QWidget* parent) : QLabel(parent) {
    setScaledContents(true);
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
}

void Bildfeld::rahmen_setzen(bool an) {
    setFrameShape(an ? QFrame::Box : QFrame::NoFrame);
    setLineWidth(1);
}

void Bildfeld::mousePressEvent(QMouseEvent* e) {
    gedrueckt_ = true;
    if (maus.gedrueckt) maus.gedrueckt(knopf_code(e->button()), umschalt_code(e->modifiers()), e->position().toPoint());
}

void Bildfeld::mouseReleaseEvent(QMouseEvent* e) {
    // The flag is cleared before any callback runs. A click needs an earlier press and a left
    // release inside the picture, and is reported after losgelassen.
    const bool war = gedrueckt_;
    gedrueckt_ = false;
    if (maus.losgelassen)
        maus.losgelassen(knopf_code(e->button()), umschalt_code(e->modifiers()), e->position().toPoint());
    if (war && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && maus.klick) maus.klick();
}

void Bildfeld::mouseDoubleClickEvent(QMouseEvent*) {
    // Qt sends this in place of the second press, so gedrueckt_ stays false and the release that
    // follows gives no second klick.
    if (maus.doppelklick) maus.doppelklick();
}

void Bildfeld::mouseMoveEvent(QMouseEvent* e) {
    if (maus.bewegt) maus.bewegt(0, umschalt_code(e->modifiers()), e->position().toPoint());
}

void Rahmen::mousePressEvent(QMouseEvent* e) {
    if (maus.gedrueckt) maus.gedrueckt(knopf_code(e->button()), umschalt_code(e->modifiers()), e->position().toPoint());
    QGroupBox::mousePressEvent(e);
}

void Rahmen::mouseReleaseEvent(QMouseEvent* e) {
    if (maus.losgelassen)
        maus.losgelassen(knopf_code(e->button()), umschalt_code(e->modifiers()), e->position().toPoint());
    QGroupBox::mouseReleaseEvent(e);
}

void Rahmen::mouseMoveEvent(QMouseEvent* e) {
    if (maus.bewegt)
        maus.bewegt(e->buttons() & Qt::LeftButton ? 1 : 0, umschalt_code(e->modifiers()), e->position().toPoint());
    QGroupBox::mouseMoveEvent(e);
}

Verbindungslinie::Verbindungslinie(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void Verbindungslinie::setzen(QPoint von, QPoint bis) {
    von_ = von;
    bis_ = bis;
    // The end points may come in any order. The margin gives a level line room for its pen:
    // (10,50) to (40,50) becomes a widget 35 by 5 pixels.
    const QRect r = QRect(von, bis).normalized().adjusted(-2, -2, 2, 2);
    setGeometry(r);
    // Swapping to the other diagonal can leave the geometry unchanged, so the repaint is requested
    // explicitly.
    update();
}

void Verbindungslinie::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setPen(QPen(Qt::red, breite));
    // The points are in parent coordinates; subtracting pos() makes them local.
    g.drawLine(von_ - pos(), bis_ - pos());
}

} // namespace rir
