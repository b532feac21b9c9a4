#pragma once
// Buttons that act when a mouse button is released over them. The keyboard
// presses them as the left button does: Space, the access key and Return.
#include <QMouseEvent>
#include <QPushButton>

namespace rir {

// What such buttons share: a click the mouse did not make is the keyboard's
// and stands for the left button (tastenklick); a mouse release handed to
// the button itself (maus_loslassen) makes no keyboard click.
class Loslassknopf : public QPushButton {
public:
    Loslassknopf(const QString& text, QWidget* eltern) : QPushButton(text, eltern) {
        connect(this, &QPushButton::clicked, this, [this] {
            if (!maus_) tastenklick();
        });
    }

protected:
    virtual void tastenklick() = 0;
    void maus_loslassen(QMouseEvent* e) {
        maus_ = true;
        QPushButton::mouseReleaseEvent(e);
        maus_ = false;
    }

private:
    bool maus_ = false;
};

// Left or right button; Return reaches it by the window rules.
class Losknopf : public Loslassknopf {
    Q_OBJECT
public:
    Losknopf(const QString& text, QWidget* eltern) : Loslassknopf(text, eltern) {}

signals:
    void losgelassen(Qt::MouseButton knopf);

protected:
    void tastenklick() override { emit losgelassen(Qt::LeftButton); }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::RightButton) return;   // the right button only acts on release
        QPushButton::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const bool drueber = rect().contains(e->position().toPoint());
        const Qt::MouseButton k = e->button();
        if (k != Qt::RightButton) maus_loslassen(e);
        if (drueber && isEnabled()) emit losgelassen(k);
    }
};

} // namespace rir
