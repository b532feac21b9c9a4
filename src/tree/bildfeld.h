#pragma once
// Small widgets the installation editor needs: a picture that reports clicks,
// releases and moves; a frame that does the same; a red key line.
#include <functional>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace rir {

// Mouse button and Shift argument as the handlers take them: 1 left, 2 right,
// 4 middle; Shift 1, Ctrl 2, Alt 4.
int knopf_code(Qt::MouseButton b);
int umschalt_code(Qt::KeyboardModifiers m);

struct Mausereignisse {
    std::function<void()> klick, doppelklick;
    std::function<void(int knopf, int umschalt, QPoint pos)> gedrueckt, losgelassen, bewegt;
};

class Bildfeld : public QLabel {
public:
    explicit Bildfeld(QWidget* parent = nullptr);
    Mausereignisse maus;
    void rahmen_setzen(bool an);
    bool hat_rahmen() const { return frameShape() != QFrame::NoFrame; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    bool gedrueckt_ = false;
};

class Rahmen : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    Mausereignisse maus;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

// A straight red line between two points of its parent (pixels).
class Verbindungslinie : public QWidget {
public:
    explicit Verbindungslinie(QWidget* parent = nullptr);
    void setzen(QPoint von, QPoint bis);
    QPoint von() const { return von_; }
    QPoint bis() const { return bis_; }
    int breite = 1;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPoint von_, bis_;
};

} // namespace rir
