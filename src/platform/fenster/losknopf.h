#pragma once
// A button that acts when a mouse button (left or right) is released over
// it. The keyboard presses it as the left button does: Space, its access key
// and Return (by the window rules).
#include <QMouseEvent>
#include <QPushButton>

namespace rir {

class Losknopf : public QPushButton {
    Q_OBJECT
public:
    Losknopf(const QString& text, QWidget* eltern) : QPushButton(text, eltern) {
        // A click the mouse did not make is the keyboard's (Space, the
        // access key): it stands for the left button.
        connect(this, &QPushButton::clicked, this, [this] {
            if (!maus_) emit losgelassen(Qt::LeftButton);
        });
    }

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
        maus_ = true;
        if (k != Qt::RightButton) QPushButton::mouseReleaseEvent(e);
        maus_ = false;
        if (drueber && isEnabled()) emit losgelassen(k);
    }

private:
    bool maus_ = false;
};

} // namespace rir
