#pragma once
// The Tab order of every window follows what it draws. The window rules lay
// it when a window is first shown and again before a Tab once controls were
// shown, hidden or moved; no window sets an order of its own.
//
// The order, in each frame (a group box or any other widget holding controls)
// on its own, a frame being read as a whole where it stands:
// - rows top to bottom, left to right within a row: a field beside a choice
//   (beside a tick, beside a list, beside a group of option buttons) comes
//   right after it; a tall control beside several rows (a tree, a picture)
//   comes before the rows to its right and after those to its left;
// - of option buttons that exclude each other Qt's Tab stops at the first
//   in the order only: the first drawn;
// - frames side by side whose controls stand on the same rows are one table:
//   Tab goes along each row through both;
// - the controls of a key panel (marked by `tastenfeld_teil`, and frames that
//   hold only such) come after the other controls of their frame, by key
//   number as the keys are counted, not as drawn: the key texts, then the LED
//   lists (those in a headed column of their own, apart from the texts, as
//   drawn), then the device picture, then the key buttons. So Tab goes from
//   one key text on to the next, as Return does, never to a key's button or
//   picture, where Return opens the key, nor to an LED list, where a letter
//   picks a link.
#include <vector>

class QWidget;

namespace rir {

// The controls of the window the keys can reach, now or once the window
// gives them the keys, in the order the window draws them; hidden ones left
// out. Disabled ones stay in (Tab passes over them, as over those of the
// wrong kind).
std::vector<QWidget*> gezeichnete_folge(QWidget& fenster);

// Lays the window's Tab chain in that order.
void tabfolge_ordnen(QWidget& fenster);

// The stop Tab treats `w` as: the group of option buttons that exclude each
// other it belongs to (Tab stops at its first button in the order only),
// else `w` itself.
const void* tabstopp_von(const QWidget* w);

// What a control is in a key panel, in the order Tab reaches them.
enum class Tastenfeldteil { Text, Led, Bild, Knopf };

// Marks a control of a key panel: the part it is, and the number of the key
// it belongs to (counted as the panel counts its keys). Controls of one part
// given one number (a picture; lists under headings of their own rather than
// under their keys' texts) are read as drawn.
void tastenfeld_teil(QWidget* w, Tastenfeldteil teil, int taste = 0);

} // namespace rir
