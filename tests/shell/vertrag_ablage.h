#pragma once
// Copies and pastes (Einfuegen): the steps that copy, cut, paste or delete a
// clock entry, a clock day, a device or a key (`kAblageschritte`), and the
// print of such a record with all that belongs to it, which a paste must
// bring back whole. `Fall::ablage_pruefen` (declared in vertrag_fall.h) holds
// every paste to what was copied or cut; the frame's check of a readdressed
// device (vertrag_regeln.cpp) compares its print too.
#include <map>
#include <string>

#include "model/projekt.h"

class QWidget;

namespace rir::vertrag {

// The text of every line box of a window by its name, read-only ones too.
std::map<std::string, std::string> alle_texte(QWidget* w);

// A device of the installation editor with all that belongs to it: type,
// count, EnOcean fields (a copy is no second radio sender: it leaves the ID,
// key, location and receiver behind; a cut takes them, and its address), and
// per key its text, LED link, actions and app properties.
std::string apparat_abdruck(const Projekt& p, int kombi, int pos, bool ausgeschnitten);

} // namespace rir::vertrag
