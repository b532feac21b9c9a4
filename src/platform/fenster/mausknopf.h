#pragma once
// A button that acts when a mouse button is released over it, with the
// button and the state of Shift (1), Ctrl (2) and Alt (4), as the handlers of
// the input button and of "speichern unter" expect. The keyboard reaches it
// as well: its access key, Space and Return report the left button with the
// keys held then, so Ctrl+Alt+Space acts as Ctrl+Alt with the mouse.
#include "platform/fenster/losknopf.h"

namespace rir {

int umschaltzustand(Qt::KeyboardModifiers m);

class MausKnopf : public Loslassknopf {
    Q_OBJECT
public:
    explicit MausKnopf(const QString& text, QWidget* eltern = nullptr);

signals:
    void losgelassen(Qt::MouseButton knopf, int umschalt, QPoint wo);

protected:
    void tastenklick() override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    int tasten_ = 0;       // keys held with the keyboard's Space or Return
};

} // namespace rir
