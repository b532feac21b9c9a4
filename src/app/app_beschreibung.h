#pragma once
// The XML descriptor from which the phone and tablet app learns the
// installation: title, global keys and scenes, the keys of every room, and
// the active IP cameras with the keys shown beside them.
#include <string>
#include <vector>

#include "model/projekt.h"

namespace rir {

// Builds the whole document (UTF-8 byte-order mark, CR LF line ends) from
// the project. An empty stream pool of a camera becomes "0" in the project;
// nothing else of the project changes. What the document leaves out of what
// the project asks for (an active camera whose stream pool is no port
// number, a camera key that is no input number) is named, one sentence
// each, in ausgelassen.
std::string App_Beschreibung_bilden(Projekt& p, std::vector<std::string>* ausgelassen = nullptr);

// Combinations 0..255 in room order: ascending location text without regard
// to case, equal texts in ascending combination number.
std::array<int, kKombis> Raumreihenfolge(const Projekt& p);

} // namespace rir
