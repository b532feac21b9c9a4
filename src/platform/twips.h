#pragma once
// Places and sizes given in twips (1440 per inch) at the screen's logical DPI.
#include <QRect>

class QWidget;

namespace rir {

int twips(int t);            // twips -> pixels at the primary screen's logical DPI
QRect twips_rect(int links, int oben, int breite, int hoehe);
void twips_setzen(QWidget* w, int links, int oben, int breite, int hoehe);

} // namespace rir
