/*
 * Answers lookups by device code and by layout code from constant tables. The type data and the
 * click zones are built once, in function-local statics on first use, and not changed afterwards,
 * so the pointers and references handed out stay valid while the program runs. Codes outside the
 * tables are answered rather than rejected: with nullptr, an empty zone list, 255 for no key, or a
 * default. Textslot and Fett_fuer hold the numbering by which several events of one input share a
 * text box, and the panel layouts have to number their buttons to match.
 */
#include "devices/geraetetypen.h"

#include <array>

namespace rir {

namespace {

using S = Suchpunkt;

// The type table, indexed directly by code; entry 0 stays at its defaults and cannot be reached
// through Geraetetyp_von. It must not be copied: the bildtext pointers lead into this object's own
// strings, and those of a copy would still point into the original.
struct Typtabelle {
    std::array<Geraetetyp, kGeraetetypen + 1> t{};
    std::array<std::string, kGeraetetypen + 1> bild;   // owns the tags built from parts

    // The address count is the model's (Typ_Adressenzahl), which reads the
    // stored counts of the project.
    void setze(int c, const char* titel, bool led, S suche, const char* bildtext = nullptr) {
        // Captions are kept as bare pointers and so must be literals or other static text, while
        // tags are copied into bild. Without a tag argument bild[c] is left for the caller to
        // fill, as happens for codes 1..32. A type for which the model gives no count gets 0
        // addresses.
        Geraetetyp& g = t[c];
        g.code = c;
        g.titel = titel;
        g.adressen = Typ_Adressenzahl(c).value_or(0);
        g.led = led;
        g.suche = suche;
        if (bildtext) bild[c] = bildtext;
    }

    Typtabelle() {
        // Push-buttons 1..32: codes c and c + 2 share caption, count and panel.
        static const char* const titel_ohne[] = {"Feller: Einfachtaster ohne LED", "Feller: Zweifachtaster ohne LED",
                                                 "Feller: Dreifachtaster ohne LED", "Feller: Vierfachtaster ohne LED",
                                                 "Feller: Zweifachtaster ohne LED", "Feller: Vierfachtaster ohne LED",
                                                 "Feller: Sechsfachtaster ohne LED", "Feller: Achtfachtaster ohne LED"};
        static const char* const titel_mit[] = {"Feller: Einfachtaster mit LED", "Feller: Zweifachtaster mit LED",
                                                "Feller: Dreifachtaster mit LED", "Feller: Vierfachtaster mit LED",
                                                "Feller: Zweifachtaster mit LED", "Feller: Vierfachtaster mit LED",
                                                "Feller: Sechsfachtaster mit LED", "Feller: Achtfachtaster mit LED"};
        static const char* const bild_basis[] = {"Einfachtaster", "Zweifachtaster", "Dreifachtaster", "Vierfachtaster",
                                                 "Einfachtaster mit Zweifachbedienung",
                                                 "Zweifachtaster mit Zweifachbedienung", "Sechsfachtaster",
                                                 "Achtfachtaster"};
        for (int c = 1; c <= 32; ++c) {
            // Within a group r runs: without LED, with LED, then the same two with paper. Code 23
            // has gruppe 22 / 4 = 5 and r 22 % 4 = 2, so its caption is "Feller: Vierfachtaster
            // ohne LED" and its tag "Zweifachtaster mit Zweifachbedienung ohne LED, mit Papier".
            const int gruppe = (c - 1) / 4, r = (c - 1) % 4;
            const bool mit = (r % 2) == 1;
            setze(c, mit ? titel_mit[gruppe] : titel_ohne[gruppe], mit, mit ? S::Ein : S::Aus);
            std::string b = bild_basis[gruppe];
            b += mit ? (gruppe == 4 || gruppe == 5 ? " mit LED links" : " mit LED") : " ohne LED";
            if (r >= 2) b += ", mit Papier";
            bild[c] = b;
        }
        setze(33, "Steckdose Typ 12", false, S::Aus, "Steckdose 1 x T12");
        setze(34, "Steckdose 2 x Typ 12", false, S::Aus, "Steckdose 2 x T12");
        setze(35, "Steckdose 3 x Typ 12", false, S::Aus, "Steckdose 3 x T12");
        setze(36, "Steckdose Typ 13", false, S::Aus, "Steckdose 1 x T13");
        setze(37, "Steckdose 2 x Typ 13", false, S::Aus, "Steckdose 2 x T13");
        setze(38, "Steckdose 3 x Typ 13", false, S::Aus, "Steckdose 3 x T13");
        setze(39, "VERoveru Dreh-Thermostat", true, S::Aus, "VERoveru-1-pot");
        setze(40, "VERoveru Display-Thermostat", true, S::Aus, "VERoveru-4-disp");
        setze(41, "Feller Bewegungsmelder mit ALTEM Buskoppler (bis Dezember 2008)", false, S::Aus,
              "Bewegungsmelder \"alt\"");
        setze(42, "Feller: Klingeltaste", false, S::Aus, "Klingeltaste");
        setze(43, "Blindabdeckung", false, S::Aus, "Blindabdeckung");
        setze(44, "Einbau-Gong für Kombinationen", false, S::Aus, "Lautsprecherabdeckung (Gong oder Radio)");
        setze(45, "Feller Bewegungsmelder mit NEUEM Buskoppler (ab Januar 2009)", false, S::Aus,
              "Bewegungsmelder \"neu\"");
        setze(46, "Levy: Zweifachtaster mit LED", true, S::Ein, "Levy-Taster 2-fach");
        setze(47, "Levy: Vierfachtaster mit LED", true, S::Ein, "Levy-Taster 4-fach");
        setze(48, "Levy: Sechsfachtaster mit LED", true, S::Ein, "Levy-Taster 6-fach");
        // Indexed by c - 49. The variants alternate from 49, without LED, so even codes have one.
        // Codes 55 and 57 share a caption and differ in their keys, as their click zones show.
        static const char* const alt[] = {"Feller (alt): Einfachtaster ohne LED", "Feller (alt): Einfachtaster mit LED",
                                          "Feller (alt): Zweifachtaster ohne LED", "Feller (alt): Zweifachtaster mit LED",
                                          "Feller (alt): Vierfachtaster ohne LED", "Feller (alt): Vierfachtaster mit LED",
                                          "Feller (alt): Dreifachtaster ohne LED", "Feller (alt): Dreifachtaster mit LED",
                                          "Feller (alt): Dreifachtaster ohne LED", "Feller (alt): Dreifachtaster mit LED"};
        for (int c = 49; c <= 58; ++c) {
            const bool mit = (c % 2) == 0;
            setze(c, alt[c - 49], mit, mit ? S::Ein : S::Aus, "Alte Feller-Taster");
        }
        setze(59, "TORVANE: Einfachtaster ohne LED", false, S::Aus, "VAVadav-a1 ohne LED");
        setze(60, "TORVANE: Einfachtaster mit LED", true, S::Ein, "VAVadav-a1 mit LED");
        setze(61, "TORVANE: Zweifachtaster ohne LED", false, S::Aus, "VAVadav-a2 ohne LED");
        setze(62, "TORVANE: Zweifachtaster mit LED", true, S::Ein, "VAVadav-a2 mit LED");
        setze(63, "TORVANE: Vierfachtaster ohne LED", false, S::Aus, "VAVadav-a4 ohne LED");
        setze(64, "TORVANE: Vierfachtaster mit LED", true, S::Ein, "VAVadav-a4 mit LED");
        setze(65, "Feller: IR-Mehrfachsender", false, S::Aus, "IR-Mehrfachsender Feller");
        setze(66, "Feller: IR-Handsender", false, S::Aus, "IR-Handsender Feller");
        setze(67, "Feller: IR-Tisch- und Wandsender", false, S::Aus, "IR-Wandsender \"alt\"");
        setze(68, "VEZuz-S4U", true, S::Aus, "VEZuz-S4U");
        setze(69, "VEZuz-S4U/Universalbaugruppe mit Flanken-Eingängen", true, S::Aus,
              "Universalbaugruppe mit Flanken-Eingängen");
        setze(70, "Philips: Pronto/Universal RC5-Code", false, S::Aus, "IR-Sender Philips Pronto");
        setze(71, "Bang&Olufsen: IR-Sender Beo4", false, S::Aus, "IR-Sender B&O");
        setze(72, "VEZuz-T8", false, S::Aus, "Eingangsbaugruppe VEZuz-T8 ...");
        setze(73, "Universal-Eingang 4 mit LED", true, S::Ein, "");
        setze(74, "Universal-Eingang 8 mit LED", true, S::Ein, "");
        setze(75, "Wetterstation", false, S::Aus, "Wetterstation");
        setze(76, "VEZuz-S8...", false, S::Aus, "Eingangsbaugruppe VEZuz-S8h ...");
        setze(77, "VEZuz-S4...", false, S::Aus, "Eingangsbaugruppe VEZuz-S4 \"alt\"");
        setze(78, "Touchpanel", true, S::Aus, "Touchpanel-Thermostat");
        setze(79, "Tasten-Ereignisse von Touchpanel", false, S::Aus, "Touchpanel-Funktionen");
        // The one type with Unveraendert: choosing an empty position leaves the LED search as it
        // is.
        setze(80, "Leer", false, S::Unveraendert, "Leer");
        for (int c = 81; c <= 83; ++c) setze(c, "EnOcean: Zweifachtaster senkrecht", false, S::Aus, "Zweifachtaster EnOcean");
        for (int c = 84; c <= 86; ++c) setze(c, "EnOcean: Vierfachtaster senkrecht", false, S::Aus, "Vierfachtaster EnOcean");
        setze(87, "EnOcean: Handsender", false, S::Aus, "Handsender EnOcean");
        setze(88, "EnOcean: Magnetkontakt", false, S::Aus, "Magnetkontakt EnOcean");
        setze(89, "EnOcean: Bewegungs-/Präsenzmelder", false, S::Aus, "Bewegungs-/Präsenzmelder EnOcean");
        setze(90, "Feller Elegance: Einfachtaster mit LED", true, S::Ein, "Einfachtaster Elegance mit LED");
        setze(91, "Feller Elegance: Zweifachtaster mit LED", true, S::Ein, "Zweifachtaster Elegance mit LED");
        setze(92, "Feller Elegance: Vierfachtaster mit LED", true, S::Ein, "Vierfachtaster Elegance mit LED");
        setze(93, "Bedientasten für Kameraseiten", false, S::Aus, "Bedientasten für Kameraseiten");
        for (int c : {65, 70, 71, 72, 75, 76, 77, 79, 93}) t[c].nur_diverse = true;
        // Taken last, when no string in bild changes any more: an assignment may move the
        // characters and leave an earlier c_str() pointer dangling.
        for (int c = 1; c <= kGeraetetypen; ++c) t[c].bildtext = bild[c].c_str();
    }
};

// Built at the first call; the language guarantees that simultaneous first calls build it once.
// Typ_Adressenzahl must be able to answer by then, because its counts are kept from that moment
// and not asked for again.
const Typtabelle& tabelle() {
    static const Typtabelle tab;
    return tab;
}

} // namespace

namespace {
// The index is the layout code, so the rows must keep their order. Go by the two numbers, rows
// then columns, and not by the name: "Grösse 1-1 senkrecht" has 2 rows and 1 column, while "Grösse
// 1-2 waagrecht" has 1 row and 2 columns.
const Kombilayout kLayouttabelle[kLayouts] = {
    {"Grösse 1", "Senkrecht", 1, 1},
    {"Grösse 1-1 senkrecht", "Senkrecht", 2, 1},
    {"Grösse 3 senkrecht", "Senkrecht", 3, 1},
    {"Grösse 4 senkrecht", "Senkrecht", 4, 1},
    {"Grösse 2-2 quadratisch", "Quadratisch", 2, 2},
    {"Grösse 3-2 senkrecht", "Senkrecht", 3, 2},
    {"Grösse 4-2 senkrecht", "Senkrecht", 4, 2},
    {"Grösse 3-3 quadratisch", "Quadratisch", 3, 3},
    {"Grösse 4-3 senkrecht", "Senkrecht", 4, 3},
    {"Grösse 1-2 waagrecht", "Waagrecht", 1, 2},
    {"Grösse 1-3 waagrecht", "Waagrecht", 1, 3},
    {"Grösse 1-4 waagrecht", "Waagrecht", 1, 4},
    {"Grösse 2-3 waagrecht", "Waagrecht", 2, 3},
    {"Grösse 2-4 waagrecht", "Waagrecht", 2, 4},
    {"Grösse 3-4 waagrecht", "Waagrecht", 3, 4},
    {"Grösse 4-4 quadratisch (nicht Standard!)", "Quadratisch", 4, 4},
    {"Fernbedienungen, Wettersensor, VEZuz-S8 usw.", "Diverse", 1, 1},
};

} // namespace

const Kombilayout* Kombilayout_von(int code) {
    return (code >= 0 && code < kLayouts) ? &kLayouttabelle[code] : nullptr;
}

// Positions lie on a grid four wide whatever the layout, so those shown need not be consecutive.
// Code 5 has 3 rows and 2 columns: position 9 is row 2, column 1 and is shown; position 2 is row
// 0, column 2 and is not.
bool Layout_zeigt(int code, int position) {
    const Kombilayout* l = Kombilayout_von(code);
    if (!l || position < 0 || position > 15) return false;
    return position / 4 < l->zeilen && position % 4 < l->spalten;
}

const Geraetetyp* Geraetetyp_von(int code) {
    if (code < 1 || code > kGeraetetypen) return nullptr;
    return &tabelle().t[code];
}

// An unknown code fits everywhere; a known one is refused only if it is marked nur_diverse and the
// layout is not 16.
bool Passt_in_Layout(int code, int layout) {
    const Geraetetyp* g = Geraetetyp_von(code);
    return !g || !g->nur_diverse || layout == 16;
}

bool Im_Enocean_Waehler(int code) { return (code >= 49 && code <= 64) || (code >= 81 && code <= 89); }

// Index 32 is code 33 and gives "Steckdose 1 x T12 (Bild: 32)". Outside the table the tag is left
// out, but the number still appears.
std::string Typwahl_Tipp(int index) {
    const Geraetetyp* g = Geraetetyp_von(index + 1);
    return std::string(g ? g->bildtext : "") + " (Bild: " + std::to_string(index) + ")";
}

bool Ohne_Adresse(int code) {
    return (code >= 33 && code <= 38) || code == 43 || code == 44 || code == 80;
}

// Types without an address are answered first, so the count the table holds for them does not
// matter. Unknown codes also give 1, whereas an addressed type without a count in the model gives
// 0.
int Typwahl_Adressen(int code) {
    if (Ohne_Adresse(code)) return 1;
    const Geraetetyp* g = Geraetetyp_von(code);
    return g ? g->adressen : 1;
}

// For type 72, input 2 has the edge events 4 and 5 and the push-button event 18, and all three
// give slot 2. For type 45, events 2 and 3 give slot 1. The remaining types use the key number
// itself, with no range check on k.
int Textslot(int typ, int k) {
    if (typ == 45 || typ == 69 || typ == 89) return k / 2;
    if (typ == 72 || typ == 76) return k < 16 ? k / 2 : k - 16;
    return k;
}

int Led_Slotversatz(int typ) { return (typ == 40 || typ == 78) ? 8 : 0; }

// The text box index follows the same rule as Textslot for the types that share boxes, so a change
// to one must be made in both. In the default case the button is not marked, just text box k.
Fettmarke Fett_fuer(int typ, int k) {
    switch (typ) {
    case 39: case 40: case 41: case 70: case 77: case 78: case 79: case 93:
        return {true, k};
    case 45: case 69: case 89:
        return {true, k / 2};
    case 72: case 76:
        return {true, k < 16 ? k / 2 : k - 16};
    default:
        return {false, k};
    }
}

namespace {

std::vector<Zone> raster(std::initializer_list<Zone> z) { return std::vector<Zone>(z); }

// Two columns of keys: even key left, odd key right, rows given by Y bounds.
std::vector<Zone> zwei_spalten(std::initializer_list<std::array<int, 3>> zeilen) {
    // Each row is {y1, y2, even key}: {300, 2115, 2} becomes key 2 from x 300 to 2100 and key 3
    // from 2100 to 4000.
    std::vector<Zone> z;
    for (const auto& r : zeilen) {
        z.push_back({r[2], 300, 2100, r[0], r[1]});
        z.push_back({r[2] + 1, 2100, 4000, r[0], r[1]});
    }
    return z;
}

// Zones of 200 x 200 twips above and right of their lower corner.
std::vector<Zone> kleine(std::initializer_list<std::array<int, 3>> z) {
    std::vector<Zone> v;
    for (const auto& e : z) v.push_back({e[0], e[1], e[1] + 200, e[2], e[2] + 200});
    return v;
}

// Click zones by type code. Types not named here keep an empty list, for which Geraetebild draws
// no keys. For the push-button types the key numbers are those for which the panel in
// tastenfeld.cpp has text boxes, so a number changed here must change there too.
struct Zonentabelle {
    std::array<std::vector<Zone>, kGeraetetypen + 1> z;
    void fuer(std::initializer_list<int> typen, const std::vector<Zone>& zonen) {
        for (int t : typen) z[t] = zonen;
    }
    Zonentabelle() {
        fuer({1, 2, 3, 4, 59, 60}, raster({{2, 300, 4000, 300, 4000}}));
        fuer({5, 6, 7, 8}, raster({{2, 300, 4000, 300, 2115}, {3, 300, 4000, 2115, 4000}}));
        // Numbers do not start at 0 in these groups: a single key is number 2, two keys are 2 and
        // 3, three keys are 1 to 3.
        fuer({9, 10, 11, 12},
             raster({{1, 300, 4000, 300, 2115}, {2, 300, 4000, 2115, 3090}, {3, 300, 4000, 3090, 4000}}));
        fuer({13, 14, 15, 16}, raster({{0, 300, 4000, 300, 1170}, {1, 300, 4000, 1170, 2115},
                                       {2, 300, 4000, 2115, 3090}, {3, 300, 4000, 3090, 4000}}));
        fuer({17, 18, 19, 20, 46, 61, 62}, raster({{2, 300, 2100, 300, 4000}, {3, 2100, 4000, 300, 4000}}));
        fuer({21, 22, 23, 24, 73}, raster({{0, 300, 2100, 300, 2115}, {1, 2100, 4000, 300, 2115},
                                           {2, 300, 2100, 2115, 4000}, {3, 2100, 4000, 2115, 4000}}));
        fuer({25, 26, 27, 28}, zwei_spalten({{300, 2115, 2}, {2115, 3090, 4}, {3090, 4000, 6}}));
        fuer({29, 30, 31, 32, 74},
             zwei_spalten({{300, 1170, 0}, {1170, 2115, 2}, {2115, 3090, 4}, {3090, 4000, 6}}));
        fuer({39, 42}, raster({{0, 300, 4000, 300, 4000}}));
        fuer({40}, raster({{0, 615, 1300, 3150, 3650}, {1, 1300, 2110, 3150, 3650}, {2, 2110, 2900, 3150, 3650}}));
        // Numbered down the columns, with key 1 below key 0; types 21..24 and 73 number across the
        // rows.
        fuer({47, 63, 64}, raster({{0, 300, 2100, 300, 2115}, {1, 300, 2100, 2115, 4000},
                                   {2, 2100, 4000, 300, 2115}, {3, 2100, 4000, 2115, 4000}}));
        fuer({48}, zwei_spalten({{300, 1515, 0}, {1515, 2730, 2}, {2730, 4000, 6}}));
        fuer({49, 50}, raster({{2, 840, 3420, 840, 3420}}));
        fuer({51, 52}, raster({{2, 840, 3420, 840, 2160}, {3, 840, 3420, 2160, 3420}}));
        fuer({53, 54}, raster({{0, 840, 2115, 840, 2160}, {1, 840, 2115, 2160, 3420},
                               {2, 2115, 3420, 840, 2160}, {3, 2115, 3420, 2160, 3420}}));
        fuer({55, 56}, raster({{2, 840, 3420, 840, 2160}, {1, 840, 2115, 2160, 3420}, {3, 2115, 3420, 2160, 3420}}));
        // Key 3 overlaps the two keys above it between y 2116 and 2160 and has to stay last in the
        // list: at (1000, 2140) both key 0 and key 3 match, and Zone_treffen returns the later
        // one.
        fuer({57, 58}, raster({{0, 840, 2115, 840, 2160}, {2, 2115, 3420, 840, 2160}, {3, 840, 3420, 2116, 3420}}));
        fuer({66}, raster({{0, 1425, 2040, 735, 1350}, {1, 2115, 2730, 735, 1350},
                           {2, 1425, 2040, 1470, 2085}, {3, 2115, 2730, 1470, 2085}}));
        fuer({67}, raster({{0, 945, 2145, 960, 2160}, {1, 2146, 3405, 960, 2160},
                           {2, 945, 2145, 2161, 3405}, {3, 2146, 3405, 2161, 3405}}));
        fuer({68}, raster({{0, 870, 1155, 690, 2340}, {1, 1160, 1500, 690, 2340},
                           {2, 1505, 1815, 690, 2340}, {3, 1820, 2145, 690, 2340}}));
        fuer({81, 82, 83}, raster({{0, 300, 4000, 300, 2115}, {1, 300, 4000, 2115, 4000}}));
        // The numbering starts in the right column here: 0 and 1 on the right, 2 and 3 on the
        // left. The text boxes set in enocean stand on the same sides.
        fuer({84, 85, 86}, raster({{0, 2130, 4000, 300, 2130}, {1, 2130, 4000, 2130, 4000},
                                   {2, 300, 2130, 300, 2130}, {3, 300, 2130, 2130, 4000}}));
        fuer({87}, raster({{0, 2050, 4000, 300, 1590}, {1, 2050, 4000, 1590, 4000},
                           {2, 300, 2050, 300, 1590}, {3, 300, 2050, 1590, 4000}}));
        fuer({90}, raster({{0, 1500, 2715, 1380, 2670}}));
        fuer({91}, raster({{0, 1500, 2715, 660, 1890}, {1, 1500, 2715, 2325, 3525}}));
        fuer({92}, raster({{0, 660, 1815, 660, 1890}, {1, 660, 1815, 2325, 3525},
                           {2, 2325, 3550, 660, 1890}, {3, 2325, 3550, 2325, 3525}}));
        fuer({65}, kleine({{0, 1685, 755}, {1, 2015, 650}, {2, 2360, 770}, {3, 2390, 365}, {4, 1535, 1100},
                           {5, 1535, 1310}, {6, 1865, 1100}, {7, 1865, 1310}, {8, 2195, 1100}, {9, 2195, 1310},
                           {10, 2510, 1115}, {11, 2510, 1340}, {12, 1580, 1760}, {13, 1580, 1985},
                           {14, 1895, 1760}, {15, 1895, 1985}, {16, 2195, 1760}, {17, 2195, 1985},
                           {18, 2480, 1775}, {19, 2480, 2000}, {20, 1745, 2360}, {21, 2060, 2465},
                           {22, 2345, 2345}}));
        fuer({71}, kleine({{0, 2000, 2165}, {1, 1625, 1865}, {2, 2000, 1865}, {3, 2375, 1865}, {4, 1625, 1585},
                           {5, 2000, 1585}, {6, 2375, 1585}, {7, 1625, 1265}, {8, 2000, 1265}, {9, 2375, 1265},
                           {10, 2000, 260}, {11, 2510, 2165}, {12, 2000, 2540}, {13, 2000, 3260},
                           {14, 1625, 2885}, {15, 2375, 2885}, {16, 1625, 2540}, {17, 1625, 3260},
                           {18, 2375, 2540}, {19, 2375, 3260}}));
    }
};

const Zonentabelle& zonentabelle() {
    static const Zonentabelle t;
    return t;
}

} // namespace

const std::vector<Zone>& Zonen(int typ) {
    // A lasting empty list, because a reference has to be returned even for a code outside the
    // table.
    static const std::vector<Zone> keine;
    if (typ < 1 || typ > kGeraetetypen) return keine;
    return zonentabelle().z[typ];
}

// Runs through the whole list so that the last matching zone decides. A click exactly on the
// border shared by two keys hits neither and gives 255.
int Zone_treffen(int typ, int x, int y) {
    int treffer = 255;
    for (const Zone& z : Zonen(typ))
        if (z.trifft(x, y)) treffer = z.taste;   // later zones win (key 3 of types 57, 58)
    return treffer;
}

} // namespace rir
