#pragma once
// One push-button picture, drawn from the key areas that also decide which
// key a click hits.
#include <QRectF>
#include <QWidget>

#include "inputs4/treffer.h"

class QPainter;

namespace rir {

class Tasterbild : public QWidget {
    Q_OBJECT
public:
    // bild: Image1 index 0..50 (9 has no picture).
    Tasterbild(int bild, QWidget* parent);

    int bild() const { return bild_; }
    void umranden(bool ja);
    bool umrandet() const { return umrandet_; }

signals:
    // Position in twips from the picture's top left corner.
    void bewegt(double x_twips, double y_twips);
    void gedrueckt();
    void losgelassen();
    void geklickt();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int bild_;
    bool umrandet_ = false;
    bool gedrueckt_ = false;
};

// Draws picture `bild` scaled into `ziel` (9: four plain keys).
void Tasterbild_zeichnen(QPainter& p, int bild, const QRectF& ziel);

// Pixels to twips at the screen's logical DPI.
double pixel_nach_twips(double px);
// A key area in the picture's pixels, where it is drawn.
QRectF flaeche_px(const Trefferflaeche& f);

} // namespace rir
