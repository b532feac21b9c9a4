#pragma once
// A button that acts when a mouse button (left or right) is released over
// it; the keyboard cannot close a window through it.
#include <QMouseEvent>
#include <QPushButton>

namespace rir {

class Losknopf : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

signals:
    void losgelassen(Qt::MouseButton knopf);

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::RightButton) return;   // the right button only acts on release
        QPushButton::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const bool drueber = rect().contains(e->position().toPoint());
        const Qt::MouseButton k = e->button();
        if (k != Qt::RightButton) QPushButton::mouseReleaseEvent(e);
        if (drueber && isEnabled()) emit losgelassen(k);
    }
};

} // namespace rir
