#pragma once
// The marks of the switching-time preview: lines that are moved, shown,
// coloured and dotted at run time, and the two sun pictures.
#include <QColor>
#include <QWidget>

namespace rir {

// Pixels of a position given in twips, for places held as fractions.
int twips_px(float t);

class Strich : public QWidget {
    Q_OBJECT
public:
    // A vertical line from oben to unten (twips) or, waagrecht, a horizontal
    // line at oben from x to bis.
    Strich(QWidget* eltern, const QString& name, QColor farbe, int breite, int oben, int unten, bool waagrecht = false);

    void setze_x(float x);
    void setze_bereich(float von, float bis);   // horizontal lines
    void setze_farbe(const QColor& f);
    void setze_gepunktet(bool an);

    float x_twips() const { return x_; }
    float bis_twips() const { return bis_; }
    QColor farbe() const { return farbe_; }
    bool gepunktet() const { return gepunktet_; }
    int breite() const { return breite_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void platzieren();

    QColor farbe_;
    int breite_;
    int oben_, unten_;
    bool waagrecht_;
    float x_ = 0, bis_ = 0;
    bool gepunktet_ = false;
};

// A sun on the horizon with an arrow up (rising) or down (setting).
class Sonnenbild : public QWidget {
    Q_OBJECT
public:
    Sonnenbild(QWidget* eltern, const QString& name, bool aufgang);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool aufgang_;
};

} // namespace rir
