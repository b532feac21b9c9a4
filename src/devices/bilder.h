#pragma once
// Pictures drawn in code: the device pictures (150 x 150 pixels, the keys
// drawn exactly over their click zones) and the layout pictures of the
// combination dialog.
#include <QPixmap>

namespace rir {

// Picture of device type 1..93; any other code gives the empty position's.
QPixmap Geraetebild(int typ);

// Picture of layout code 0..16: the grid shape of its positions.
QPixmap Layoutbild(int code);

// Tree symbols: a house for a location, a small panel for a combination.
QPixmap Baumsymbol(bool ort);

// App icon 0..20 in the off or on state, labelled by its short text.
QPixmap App_Iconbild(int index, const QString& label, bool an);

} // namespace rir
