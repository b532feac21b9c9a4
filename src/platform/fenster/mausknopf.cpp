#include "platform/fenster/mausknopf.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace rir {

int umschaltzustand(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= 1;
    if (m & Qt::ControlModifier) s |= 2;
    if (m & Qt::AltModifier) s |= 4;
    return s;
}

MausKnopf::MausKnopf(const QString& text, QWidget* eltern) : Loslassknopf(text, eltern) {}

// With the keys held at Space or Return; the access key holds none.
void MausKnopf::tastenklick() {
    const int umschalt = tasten_;
    tasten_ = 0;
    emit losgelassen(Qt::LeftButton, umschalt, rect().center());
}

void MausKnopf::mousePressEvent(QMouseEvent* e) {
    // Every mouse button presses the button, not only the left one.
    if (e->button() != Qt::LeftButton) {
        setDown(true);
        e->accept();
        return;
    }
    QPushButton::mousePressEvent(e);
}

void MausKnopf::mouseReleaseEvent(QMouseEvent* e) {
    const bool darueber = rect().contains(e->position().toPoint());
    if (e->button() != Qt::LeftButton) {
        setDown(false);
        e->accept();
    } else {
        maus_loslassen(e);
    }
    if (darueber) emit losgelassen(e->button(), umschaltzustand(e->modifiers()), e->position().toPoint());
}

void MausKnopf::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
        tasten_ = umschaltzustand(e->modifiers());
        e->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void MausKnopf::keyReleaseEvent(QKeyEvent* e) {
    // Space clicks on its release; the keys held then are the ones that count.
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) tasten_ = umschaltzustand(e->modifiers());
    QPushButton::keyReleaseEvent(e);
    tasten_ = 0;
}

} // namespace rir
