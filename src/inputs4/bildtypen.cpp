/*
 * Describes, for each button type, the editor layout: title, picture number and place, and the
 * places of up to four key texts, LED lists and lines. One function builds the whole table from a
 * few shared corner positions and small helpers, and special cases are adjusted before they are
 * entered. Lookups build the table on first use and then return pointers into it. In the
 * four-element arrays the index is the key and an empty value means that the key has no such
 * control.
 */
#include "inputs4/bildtypen.h"

#include <map>

namespace rir {

namespace {

using P = std::optional<Platz>;
// The four standard corners as left and top; the rows are 1200 apart, which leaves room for an LED
// list 360 below each text.
constexpr Platz UL{120, 1080}, LL{120, 2280}, UR{5280, 1080}, LR{5280, 2280};
// Marks a key without a control, so the arrays below keep their index order.
constexpr P _ = std::nullopt;

// The LED list of a key text stands 360 below it.
P unter(P t) { return t ? P(Platz{t->links, t->oben + 360}) : _; }

// A list appears only if its key is enabled in mit and has a text; a text at 120, 1080 puts its
// list at 120, 1440.
std::array<P, 4> leds_zu(const std::array<P, 4>& t, std::array<bool, 4> mit = {true, true, true, true}) {
    std::array<P, 4> r;
    for (std::size_t i = 0; i < 4; ++i) r[i] = mit[i] ? unter(t[i]) : _;
    return r;
}

Tasterbild_Layout taster(const char* titel, int bild, std::array<P, 4> text, bool led,
                         Platz ort = Platz{2640, 240}) {
    // The values are matched to the fields by position, so a field added to or moved within
    // Tasterbild_Layout must be followed here. The flags start false and are set by the callers
    // that need them.
    Tasterbild_Layout l{titel, bild, ort, text, {}, {}, false, false, false};
    if (led) l.led = leds_zu(text);
    return l;
}

std::map<int, Tasterbild_Layout> tabelle() {
    // emplace keeps an existing entry, so a second entry for the same type would be dropped
    // without notice.
    std::map<int, Tasterbild_Layout> t;
    // Keys 0 and 1 stand on the left and 2 and 3 on the right. Types with one or two keys use only
    // key 2, or keys 2 and 3, so a text must not be moved to index 0 just because it is the first
    // one shown.
    const std::array<P, 4> eigene = {UL, LL, UR, LR};
    const std::array<P, 4> nur3 = {_, _, UR, _};
    const std::array<P, 4> nur34 = {_, _, UR, LR};
    t.emplace(0, taster("Einfachtaster ohne LED", 0, nur3, false));
    t.emplace(1, taster("Zweifachtaster ohne LED", 1, nur34, false));
    t.emplace(2, taster("Vierfachtaster ohne LED", 2, eigene, false));
    t.emplace(3, taster("Einfachtaster mit LED", 3, nur3, true));
    t.emplace(4, taster("Zweifachtaster mit LED", 4, nur34, true));
    t.emplace(5, taster("Vierfachtaster mit LED", 5, eigene, true));
    // Same four corners but in another key order: here key 1 is at the upper right and key 2 at
    // the lower left.
    t.emplace(6, taster("Handsender für IR-Fernbedienung", 6, {UL, UR, LL, LR}, false, {3120, 360}));
    {
        Tasterbild_Layout l = taster("Eingangsbaugruppe für Bewegungsmelder und andere Signale mit 230 V-Pegel."
                                     " Zum Bestimmen der Schaltfunktionen klicken Sie auf die gewünschte Schraubklemme.",
                                     8, {UR, LR, LL, UL}, false, {2880, 240});
        l.linie1 = true;
        t.emplace(8, l);
    }
    {
        // This type has -1 as its picture number and sets tasten; Bildgroesse answers -1 with its
        // default size.
        Tasterbild_Layout l = taster("Universelle Eingangsbaugruppe für Schalter anderer Hersteller oder spezielle"
                                     " Anwendungen.",
                                     -1, eigene, true);
        l.tasten = true;
        t.emplace(9, l);
    }
    const std::array<P, 4> ul3 = {_, _, UL, _};
    const std::array<P, 4> nebeneinander = {_, _, UL, UR};
    t.emplace(10, taster("Einfachtaster ohne LED", 10, ul3, false));
    t.emplace(11, taster("Zweifachtaster ohne LED", 11, nebeneinander, false));
    t.emplace(12, taster("Vierfachtaster ohne LED", 12, eigene, false));
    t.emplace(13, taster("Einfachtaster mit LED", 13, ul3, true));
    t.emplace(14, taster("Zweifachtaster mit LED", 14, nebeneinander, true));
    t.emplace(15, taster("Vierfachtaster mit LED", 15, eigene, true));
    // The upright layout turned clockwise by a quarter: key 0 moves from upper left to upper
    // right, key 1 from lower left to upper left, key 2 to the lower right and key 3 to the lower
    // left. The one- and two-key types below follow the same turn, from ul3 to nur3 and from
    // nebeneinander to nur34.
    const std::array<P, 4> gedreht = {UR, UL, LR, LL};
    t.emplace(16, taster("Einfachtaster ohne LED, 90° gedreht", 16, nur3, false));
    t.emplace(17, taster("Zweifachtaster ohne LED, 90° gedreht", 17, nur34, false));
    t.emplace(18, taster("Vierfachtaster ohne LED, 90° gedreht", 18, gedreht, false));
    t.emplace(19, taster("Einfachtaster mit LED, 90° gedreht", 19, nur3, true));
    t.emplace(20, taster("Zweifachtaster mit LED, 90° gedreht", 20, nur34, true));
    t.emplace(21, taster("Vierfachtaster mit LED, 90° gedreht", 21, gedreht, true));
    t.emplace(22, taster("Zweifachtaster mit LED", 22, nebeneinander, true));
    t.emplace(23, taster("Vierfachtaster mit LED", 23, eigene, true));
    t.emplace(24, taster("Sechsfachtaster mit LED, obere 4 Tasten", 24, eigene, true));
    {
        Tasterbild_Layout l = taster("Sechsfachtaster mit LED, untere 2 Tasten", 25, {_, _, LL, LR}, true);
        // The line places use the same key index as the texts, so only keys 2 and 3 have one.
        l.linie70 = {_, Platz{2880, 1920}, _, Platz{4560, 1920}};
        t.emplace(25, l);
    }
    // For these types the picture number equals the type. Texts and lines are both given in key
    // order, so swapping two keys means swapping them in both arrays.
    auto beo = [&](int typ, Platz ort, std::array<P, 4> text, std::array<P, 4> linien) {
        Tasterbild_Layout l = taster("Fernbedienung Beo4", typ, text, false, ort);
        l.linie70 = linien;
        t.emplace(typ, l);
    };
    beo(26, {3000, 240}, {LR, LL, UL, UR}, {Platz{3720, 2400}, Platz{3240, 2400}, Platz{4200, 2350}, Platz{3960, 2860}});
    beo(27, {3000, 240}, {LL, UR, LR, UL}, {Platz{3240, 1600}, Platz{3000, 2080}, Platz{3720, 1960}, Platz{4440, 2080}});
    beo(28, {3000, 240}, {LL, UR, UL, LR}, {Platz{3480, 380}, Platz{3600, 1700}, Platz{4200, 1580}, Platz{4440, 2780}});
    beo(29, {2640, 240}, {UL, LR, LL, UR}, {Platz{3480, 480}, Platz{3000, 1440}, Platz{4560, 1080}, Platz{3960, 2040}});
    // The empty braces give four empty places, so this type has texts but no line places.
    beo(30, {2640, 240}, eigene, {});
    // The three-key types differ in which key is missing: 31 and 33 leave out key 0, 32 and 34
    // leave out key 1.
    t.emplace(31, taster("Dreifachtaster ohne LED", 31, {_, LL, UR, LR}, false));
    t.emplace(32, taster("Dreifachtaster ohne LED", 32, {UL, _, UR, LR}, false));
    t.emplace(33, taster("Dreifachtaster mit LED", 33, {_, LL, UR, LR}, true));
    t.emplace(34, taster("Dreifachtaster mit LED", 34, {UL, _, UR, LR}, true));

    // Feller Edizio Due: places of their own.
    const std::array<P, 4> d35 = {_, _, Platz{120, 2040}, _};
    const std::array<P, 4> d36 = {_, _, Platz{120, 2040}, Platz{5280, 2040}};
    // Texts in one column need a larger gap when lists go beneath them: the list of the first
    // stands at 1920, before the next text at 2520.
    const std::array<P, 4> d37 = {_, _, Platz{120, 1560}, Platz{120, 2520}};
    const std::array<P, 4> d38 = {Platz{120, 1560}, Platz{5280, 1560}, Platz{120, 2520}, Platz{5280, 2520}};
    // At 480 apart a list 360 below its text would start only 120 above the next one, so type 47
    // does not use leds_zu.
    const std::array<P, 4> d39 = {_, Platz{120, 1680}, Platz{120, 2160}, Platz{120, 2640}};
    const std::array<P, 4> d40 = {_, _, Platz{120, 1560}, Platz{5280, 1560}};
    const std::array<P, 4> d41 = {Platz{120, 1200}, Platz{120, 1680}, Platz{120, 2160}, Platz{120, 2640}};
    const std::array<P, 4> d42 = {Platz{120, 1920}, Platz{5280, 1920}, Platz{120, 2760}, Platz{5280, 2760}};
    t.emplace(35, taster("Einfachtaster ohne LED", 35, d35, false));
    t.emplace(36, taster("Zweifachtaster ohne LED", 36, d36, false));
    t.emplace(37, taster("Zweifachtaster ohne LED", 37, d37, false));
    t.emplace(38, taster("Vierfachtaster ohne LED", 38, d38, false));
    t.emplace(39, taster("Dreifachtaster ohne LED", 39, d39, false));
    t.emplace(40, taster("Sechsfachtaster ohne LED, obere 2 Tasten", 40, d40, false));
    t.emplace(41, taster("Vierfachtaster ohne LED", 41, d41, false));
    t.emplace(42, taster("Sechsfachtaster ohne LED, untere 4 Tasten", 42, d42, false));
    t.emplace(43, taster("Einfachtaster mit LED", 43, d35, true));
    {
        Tasterbild_Layout l = taster("Zweifachtaster mit LED", 44, d36, false);
        // Both keys have a text but only key 2 gets a list. That is why taster is called with led
        // false and the lists are set here.
        l.led = leds_zu(d36, {false, false, true, false});
        t.emplace(44, l);
    }
    t.emplace(45, taster("Zweifachtaster mit LED", 45, d37, true));
    {
        Tasterbild_Layout l = taster("Vierfachtaster mit LED", 46, d38, false);
        // Only keys 0 and 2, the left column, get lists, at heights 1920 and 2880.
        l.led = leds_zu(d38, {true, false, true, false});
        t.emplace(46, l);
    }
    {
        // One column of keys: the lists stand to the right of their texts.
        Tasterbild_Layout l = taster("Dreifachtaster mit LED", 47, d39, false);
        l.led = {_, Platz{5280, 1680}, Platz{5280, 2160}, Platz{5280, 2640}};
        t.emplace(47, l);
    }
    t.emplace(48, taster("Sechsfachtaster mit LED, obere 2 Tasten", 48, d40, true));
    {
        Tasterbild_Layout l = taster("Vierfachtaster mit LED", 49, d41, false);
        // As with type 47, each list shares the height of its text, and the tops must be kept
        // equal to those in d41.
        l.led = {Platz{5280, 1200}, Platz{5280, 1680}, Platz{5280, 2160}, Platz{5280, 2640}};
        t.emplace(49, l);
    }
    t.emplace(50, taster("Sechsfachtaster mit LED, untere 4 Tasten", 50, d42, true));

    // The pages of this transmitter share one picture, kMehrfachsender, so the type cannot serve
    // as picture number as it does for the Beo4. What differs between pages is the title, the
    // texts and the line places.
    auto seite = [&](int typ, const char* titel, std::array<P, 4> text, std::array<P, 4> linien) {
        Tasterbild_Layout l = taster(titel, kMehrfachsender, text, false, {3240, 240});
        l.linie70 = linien;
        l.mehrfachseite = true;
        t.emplace(typ, l);
    };
    seite(70, "Mehrfachsender, obere Tasten A, B, C und OFF", {UL, LL, LR, UR},
          {Platz{3600, 840}, Platz{3840, 840}, Platz{4200, 600}, Platz{4200, 960}});
    seite(71, "Mehrfachsender, Wipptasten 1 und 2", eigene,
          {Platz{3480, 1080}, Platz{3480, 1320}, Platz{3840, 1080}, Platz{3840, 1320}});
    seite(72, "Mehrfachsender, Wipptasten 3 und 4", eigene,
          {Platz{3960, 1080}, Platz{3960, 1320}, Platz{4200, 1080}, Platz{4200, 1320}});
    seite(73, "Mehrfachsender, Wipptasten 5 und 6", eigene,
          {Platz{3480, 1560}, Platz{3480, 1800}, Platz{3840, 1560}, Platz{3840, 1800}});
    seite(74, "Mehrfachsender, Wipptasten 7 und 8", eigene,
          {Platz{3960, 1560}, Platz{3960, 1800}, Platz{4200, 1560}, Platz{4200, 1800}});
    // With three keys on this page, key 3 is empty in both arrays.
    seite(75, "Mehrfachsender, Tasten D, E, F", {UL, LL, UR, _},
          {Platz{3600, 1920}, Platz{3840, 2160}, Platz{4200, 1920}, _});
    return t;
}

} // namespace

// The table is built once, on the first call, and not changed afterwards, so a returned pointer
// stays valid until the program ends. An unknown type such as 7 or 60 gives nullptr, which the
// caller must check.
const Tasterbild_Layout* Tasterbild_Layout_von(int bildtyp) {
    static const std::map<int, Tasterbild_Layout> t = tabelle();
    const auto it = t.find(bildtyp);
    return it == t.end() ? nullptr : &it->second;
}

// Takes the picture number from the layout, not the type: the two differ for type 9 and for the
// pages 70..75. Numbers without a case of their own get 2250 by 2250.
Platz Bildgroesse(int bild) {
    switch (bild) {
    case 6: return {1245, 1875};
    case 7: return {1200, 3060};
    case 8: return {1935, 2955};
    case 26:
    case 27:
    case 28: return {1530, 2700};
    case 29:
    case 30: return {2250, 2070};
    default: return {2250, 2250};
    }
}

} // namespace rir
