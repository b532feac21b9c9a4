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
// - controls marked `nach_den_texten` (and frames that hold only such) come
//   after the other controls of their frame: in the key panels Tab goes from
//   one key text on to the next, never to a key's button or picture, where a
//   typed Space opens the key, nor to an LED list, where a letter picks a link.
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

// Marks a control of a key panel that Tab reaches after the key texts of its
// frame: the key's LED list, its button, the device picture.
void nach_den_texten(QWidget* w);

} // namespace rir
