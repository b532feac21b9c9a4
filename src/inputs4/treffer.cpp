/*
 * Holds the key rectangles of the pictures and answers which keys lie under a position. Ordinary
 * pictures have one table entry each, while the multi-sender picture is split into pages 70 to 75
 * with their own key squares, so there the page is found first and then the key. The index in an
 * array is the key number, and an empty entry means that the picture lacks that key. Bounds are
 * exclusive throughout, so a position exactly on an edge hits nothing.
 */
#include "inputs4/treffer.h"

#include "inputs4/bildtypen.h"

#include <cfenv>
#include <cmath>

namespace rir {

namespace {

using F = std::optional<Trefferflaeche>;
constexpr F _ = std::nullopt;
constexpr F R(int l, int o, int r, int u) { return Trefferflaeche{l, o, r, u}; }
// A square given by centre and half side: Q(1185, 525, 75) spans 1110 to 1260 across and 450 to
// 600 down.
constexpr F Q(int cx, int cy, int h) { return Trefferflaeche{cx - h, cy - h, cx + h, cy + h}; }

using Tasten = std::array<F, 4>;

// Pictures with one or two keys use indexes 2 and 3 and leave 0 and 1 empty. The order of four
// keys differs between pictures: in picture 2 they run down the columns, in picture 38 along the
// rows, and in picture 18 key 0 is top right. The position in the braces must therefore be kept
// when an entry is edited.
Tasten tabelle(int bild) {
    switch (bild) {
    case 0: case 3: case 10: case 13: case 16: case 19:
        return {_, _, R(420, 435, 1800, 1830), _};
    case 1: case 4: case 17: case 20:
        return {_, _, R(420, 435, 1800, 1110), R(420, 1155, 1800, 1815)};
    case 2: case 5: case 12: case 15:
        return {R(420, 435, 1095, 1140), R(420, 1155, 1095, 1815), R(1140, 435, 1800, 1140), R(1140, 1155, 1800, 1815)};
    case 6:
        return {R(330, 315, 580, 570), R(690, 315, 960, 570), R(330, 675, 580, 945), R(690, 675, 960, 945)};
    case 8:
        // The four screw terminals.
        return {Q(1185, 525, 75), Q(930, 615, 75), Q(690, 660, 75), Q(435, 735, 75)};
    case 11: case 14:
        return {_, _, R(450, 450, 1155, 1875), R(1155, 360, 1785, 1800)};
    case 18: case 21:
        return {R(1140, 435, 1800, 1140), R(420, 435, 1095, 1140), R(1140, 1155, 1800, 1815), R(420, 1155, 1095, 1815)};
    case 22:
        return {_, _, R(100, 100, 1140, 2055), R(1150, 100, 2055, 2055)};
    case 23:
        return {R(100, 100, 1140, 1140), R(100, 1150, 1140, 2055), R(1150, 100, 2055, 1140), R(1150, 1150, 2055, 2055)};
    case 24:
        return {R(100, 100, 1140, 810), R(100, 811, 1140, 1440), R(1150, 100, 2055, 810), R(1150, 811, 2055, 1440)};
    case 25:
        return {_, _, R(100, 1441, 1140, 2055), R(1150, 1441, 2055, 2055)};
    case 26:
        // Pictures 26, 27 and 28 have four keys each, and no area of one overlaps an area of the
        // others.
        return {R(501, 2400, 975, 2625), R(0, 2040, 500, 2265), R(501, 2040, 975, 2265), R(976, 2040, 1485, 2265)};
    case 27:
        return {R(0, 1650, 500, 1905), R(501, 1650, 975, 1905), R(976, 1650, 1485, 1905), R(0, 1320, 500, 1515)};
    case 28:
        return {R(501, 1320, 975, 1515), R(976, 1320, 1485, 1515), R(501, 30, 975, 255), R(976, 2400, 1485, 2625)};
    case 29:
        return {R(850, 30, 1365, 530), R(850, 1410, 1365, 1965), R(30, 690, 700, 1230), R(1545, 690, 2100, 1230)};
    case 30:
        return {R(75, 100, 705, 705), R(75, 1200, 705, 1965), R(1380, 100, 2000, 705), R(1380, 1200, 2000, 1965)};
    case 31: case 33:
        return {_, R(420, 1155, 1095, 1815), R(420, 435, 1800, 1110), R(1140, 1155, 1800, 1815)};
    case 32: case 34:
        return {R(420, 435, 1095, 1140), _, R(1140, 435, 1800, 1140), R(420, 1155, 1800, 1815)};
    case 35: case 43:
        return {_, _, R(210, 210, 2055, 2055), _};
    // Both keys share the edge at 1125, so x = 1125 hits neither of them.
    case 36: case 44:
        return {_, _, R(210, 210, 1125, 2055), R(1125, 210, 2055, 2055)};
    case 37: case 45:
        return {_, _, R(210, 210, 2055, 1140), R(210, 1140, 2055, 2055)};
    case 38: case 46:
        return {R(210, 210, 1125, 1140), R(1125, 210, 2055, 1140), R(210, 1140, 1125, 2055), R(1125, 1140, 2055, 2055)};
    case 39: case 47:
        return {_, R(210, 210, 2055, 1140), R(210, 1140, 2055, 1620), R(210, 1620, 2055, 2055)};
    case 40: case 48:
        return {_, _, R(210, 210, 1125, 1140), R(1125, 210, 2055, 1140)};
    case 41: case 49:
        return {R(210, 210, 2055, 690), R(210, 690, 2055, 1140), R(210, 1140, 2055, 1620), R(210, 1620, 2055, 2055)};
    case 42: case 50:
        return {R(210, 1140, 1125, 1620), R(1125, 1140, 2055, 1620), R(210, 1620, 1125, 2055), R(1125, 1620, 2055, 2055)};
    default:
        // Four empty entries, so an index without a table entry simply has no keys.
        return {};
    }
}

} // namespace

std::array<std::optional<Trefferflaeche>, 4> Tastenflaechen(int bild) { return tabelle(bild); }

// The areas of one ordinary picture do not overlap, so the result holds at most one key; it is
// empty between keys and for pictures without areas.
std::vector<int> Tasten_getroffen(int bild, int x, int y) {
    std::vector<int> r;
    const Tasten t = tabelle(bild);
    for (int k = 0; k < 4; ++k)
        if (t[static_cast<std::size_t>(k)] && t[static_cast<std::size_t>(k)]->enthaelt(x, y)) r.push_back(k);
    return r;
}

Trefferflaeche Mehrfachsender_Bereich(int seite) {
    static const Trefferflaeche b[6] = {{0, 0, 1185, 705},     {0, 705, 645, 1180},    {645, 705, 1180, 1180},
                                        {0, 1180, 645, 1650},  {645, 1180, 1180, 1650}, {0, 1650, 1185, 2000}};
    // Guards the index into b. The empty rectangle it returns contains no position, as nothing
    // lies strictly between 0 and 0.
    if (seite < 70 || seite > 75) return {0, 0, 0, 0};
    return b[seite - 70];
}

// The regions do not overlap, so the order of the search does not matter. A position on a shared
// border, such as y = 705, belongs to no page.
std::optional<int> Mehrfachsender_Seite(int x, int y) {
    for (int s = 70; s <= 75; ++s)
        if (Mehrfachsender_Bereich(s).enthaelt(x, y)) return s;
    return std::nullopt;
}

// A square may reach beyond its page's region: key 2 of page 70 goes down to y = 745, though the
// region ends at 705. At (885, 720) Mehrfachsender_Seite therefore answers 72, not 70.
std::array<std::optional<Trefferflaeche>, 4> Mehrfachsender_Tastenflaechen(int seite) {
    switch (seite) {
    case 70: return {Q(390, 600, 100), Q(645, 555, 100), Q(885, 645, 100), Q(915, 345, 100)};
    case 71: return {Q(285, 870, 100), Q(300, 1020, 100), Q(525, 870, 100), Q(525, 1020, 100)};
    case 72: return {Q(750, 870, 100), Q(750, 1020, 100), Q(1005, 870, 100), Q(1005, 1050, 100)};
    case 73: return {Q(315, 1335, 100), Q(315, 1500, 100), Q(550, 1335, 100), Q(550, 1500, 100)};
    case 74: return {Q(780, 1335, 100), Q(780, 1500, 100), Q(975, 1335, 100), Q(975, 1500, 100)};
    case 75: return {Q(435, 1770, 100), Q(645, 1875, 100), Q(870, 1785, 100), _};
    default: return {};
    }
}

// Can return two keys, because neighbouring squares overlap on some pages. On page 71 the position
// (300, 950) lies in key 0 (y 770 to 970) and in key 1 (y 920 to 1120), which gives 0 and 1.
std::vector<int> Mehrfachsender_Tasten(int seite, int x, int y) {
    std::vector<int> r;
    const auto t = Mehrfachsender_Tastenflaechen(seite);
    for (int k = 0; k < 4; ++k)
        if (t[static_cast<std::size_t>(k)] && t[static_cast<std::size_t>(k)]->enthaelt(x, y)) r.push_back(k);
    return r;
}

// typ matters only for the multi-sender, where it is taken as the page number.
std::array<std::optional<Trefferflaeche>, 4> Bildflaechen(int bild, int typ) {
    return bild == kMehrfachsender ? Mehrfachsender_Tastenflaechen(typ) : Tastenflaechen(bild);
}

// Limits to the 16-bit range before the cast, since converting a double that int cannot hold is
// undefined. 40000 gives 32767, 2.5 gives 2 and 3.5 gives 4.
int Twips_runden(double t) {
    // The default rounding mode sends a half to the even neighbour.
    if (t > 32767.0) return 32767;
    if (t < -32768.0) return -32768;
    return static_cast<int>(std::nearbyint(t));
}

} // namespace rir
