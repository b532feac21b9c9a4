/*
 * Reports the release of whichever mouse button over the widget through one signal. QPushButton
 * reacts to the left button alone, so the others are sunk and raised by hand.
 */
#include "shell/mausknopf.h"

#include <QMouseEvent>

namespace rir {

// The bits add up: Shift with Alt gives 1 + 4 = 5.
int umschaltzustand(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= 1;
    if (m & Qt::ControlModifier) s |= 2;
    if (m & Qt::AltModifier) s |= 4;
    return s;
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
        QPushButton::mouseReleaseEvent(e);
    }
    // Sent last, when the button is up again, so a handler that opens a window does not leave it
    // pressed.
    if (darueber) emit losgelassen(e->button(), umschaltzustand(e->modifiers()), e->position().toPoint());
}

} // namespace rir
