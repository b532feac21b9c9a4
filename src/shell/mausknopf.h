#pragma once
// A button that acts only when a mouse button is released over it, with the
// button and the state of Shift (1), Ctrl (2) and Alt (4), as the handlers of
// the input button and of "speichern unter" expect. Keyboard activation does
// nothing.
#include <QPushButton>

namespace rir {

int umschaltzustand(Qt::KeyboardModifiers m);

class MausKnopf : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

signals:
    void losgelassen(Qt::MouseButton knopf, int umschalt, QPoint wo);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

} // namespace rir
