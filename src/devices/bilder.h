#pragma once
// Pictures drawn in code: the device pictures (150 x 150 pixels, the keys
// drawn exactly over their click zones) and the layout pictures of the
// combination dialog.
#include <QFont>
#include <QPixmap>
#include <QStringList>

namespace rir {

// Picture of device type 1..93; any other code gives the empty position's.
QPixmap Geraetebild(int typ);

// Picture of layout code 0..16: the grid shape of its positions.
QPixmap Layoutbild(int code);

// Tree symbols: a house for a location, a small panel for a combination.
QPixmap Baumsymbol(bool ort);

// App icon 0..20 in the off or on state, labelled by its whole label.
QPixmap App_Iconbild(int index, const QString& label, bool an);

// How an app icon's label is written into its picture: the font and the
// lines, each as wide as the picture's text area at most. A word too long
// for a line is broken after a hyphen, before a part of a compound, or
// else where it must, with a hyphen at the end of the line.
struct Iconbeschriftung {
    QFont schrift;
    QStringList zeilen;
};
Iconbeschriftung App_Iconbeschriftung(const QString& label);
// The text area of an icon picture (pixels).
constexpr int kIconTextbreite = 44;
constexpr int kIconTexthoehe = 44;

} // namespace rir
