#pragma once
// Places and sizes given in twips (1440 per inch) at the screen's logical DPI.
#include <QRect>
#include <QSize>

class QWidget;

namespace rir {

int twips(int t);            // twips -> pixels at the primary screen's logical DPI
QRect twips_rect(int links, int oben, int breite, int hoehe);
void twips_setzen(QWidget* w, int links, int oben, int breite, int hoehe);
// Client size in pixels of a window whose outer size (caption bar and
// borders included, as window sizes are given) is breite x hoehe twips.
QSize twips_innenmass(int breite, int hoehe);

} // namespace rir
