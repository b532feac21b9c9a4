#pragma once
// The pictures of the main and welcome windows, drawn in code.
#include <functional>
#include <QWidget>

namespace rir {

enum class Bildart { Wetter, Touchpanel, Steuerung, Telefon, Kamera };

// A picture that can be clicked.
class Bild : public QWidget {
    Q_OBJECT
public:
    Bild(Bildart art, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {96, 72}; }

signals:
    void geklickt();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Bildart art_;
};

} // namespace rir
