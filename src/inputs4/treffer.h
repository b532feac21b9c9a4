#pragma once
// Where the keys lie on the pictures of the four-key editor: rectangles with
// exclusive bounds, in twips from the picture's top left corner. The
// pictures are drawn from the same tables.
#include <array>
#include <optional>
#include <vector>

namespace rir {

struct Trefferflaeche {
    int links, oben, rechts, unten;
    bool enthaelt(int x, int y) const { return links < x && x < rechts && oben < y && y < unten; }
};

// Key areas of picture `bild` (key 0..3; nullopt = no such key). Pictures 7
// and 9 and indexes above 50 have none here.
std::array<std::optional<Trefferflaeche>, 4> Tastenflaechen(int bild);

// Keys hit on an ordinary picture (every picture but 7), in key order.
std::vector<int> Tasten_getroffen(int bild, int x, int y);

// The multi-sender picture: the page 70..75 whose region holds the position,
// or nullopt.
std::optional<int> Mehrfachsender_Seite(int x, int y);
Trefferflaeche Mehrfachsender_Bereich(int seite);
// The key squares of one page (half side 100).
std::array<std::optional<Trefferflaeche>, 4> Mehrfachsender_Tastenflaechen(int seite);
// Keys of page `seite` whose squares hold the position, in key order.
std::vector<int> Mehrfachsender_Tasten(int seite, int x, int y);

// Key areas of picture `bild` as the four-key editor draws it for a module
// of type `typ`: the multi-sender's picture shows that module's page.
std::array<std::optional<Trefferflaeche>, 4> Bildflaechen(int bild, int typ);

// Twips rounded to the nearest whole number, a half to the even neighbour.
int Twips_runden(double t);

} // namespace rir
