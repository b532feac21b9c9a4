/*
 * Turns a device type into the description of its key panel: which text boxes, LED lists, buttons,
 * headings and lines it has, where they stand and which number each carries. Tastenfeld_fuer takes
 * caption, address count and LED search from the type table, then passes the same Tastenfeld to
 * helpers that fill its lists. Push-buttons other than type 48 are placed from short text specs,
 * EnOcean types by a function of their own, the rest case by case. Where several buttons share a
 * text box, their numbers must agree with Textslot.
 */
#include "devices/tastenfeld.h"

#include <tuple>

#include "model/enocean_regeln.h"
#include "model/projekt.h"
#include "model/zahltext.h"

namespace rir {

namespace {

// Left edges of the two columns and tops of the four rows that specs such as "2L3" refer to: L or
// R picks the column, 1 to 4 the row.
constexpr int kLinks = 360, kRechts = 7560;
constexpr int kZeilen[4] = {840, 1800, 2760, 3720};

const char* const kPositiv = "Ereignis  bei positiver Flanke";
const char* const kNegativ = "Ereignis  bei negativer Flanke";
const char* const kElektronik = "Verhalten wie bei Elektroniktaster";

// A width or height of -1 means that none is given: text boxes, LED lists and headings are placed
// this way, while buttons state their size.
Steuerplatz platz(int i, int l, int o, int b = -1, int h = -1, std::string text = {}, std::string tipp = {}) {
    return Steuerplatz{i, l, o, b, h, std::move(text), std::move(tipp)};
}

// Keys given as "2L3,3R3": key number, column, row.
void tasten_standard(Tastenfeld& f, const char* spec, bool led) {
    // strtol stops at the column letter, the next character is the row digit, and ende + 2 steps
    // over both. "2L2,3R4" puts key 2 at 360, 1800 and key 3 at 7560, 3720, with LED lists at tops
    // 2160 and 4080. The spec must be well formed, with rows 1 to 4; an empty one adds nothing.
    const char* s = spec;
    while (*s) {
        char* ende = nullptr;
        const int k = static_cast<int>(std::strtol(s, &ende, 10));
        const int links = ende[0] == 'L' ? kLinks : kRechts;
        const int oben = kZeilen[ende[1] - '1'];
        f.texte.push_back(platz(k, links, oben));
        if (led) f.leds.push_back(platz(k, links, oben + 360));
        s = ende + 2;
        if (*s == ',') ++s;
    }
}

bool drucktaster(int t) { return (t >= 1 && t <= 32) || (t >= 46 && t <= 64) || (t >= 90 && t <= 92); }

const char* drucktaster_tasten(int t) {
    if (t <= 32) {
        // One spec per group of four types, since the LED and paper variants have the same keys:
        // type 23 gives 22 / 4 = 5 and so "0L2,1R2,2L4,3R4".
        static const char* const gruppen[] = {"2L3", "2L2,3L4", "1L2,2L3,3L4", "0L1,1L2,2L3,3L4", "2L3,3R3",
                                              "0L2,1R2,2L4,3R4", "2L2,3R2,4L3,5R3,6L4,7R4",
                                              "0L1,1R1,2L2,3R2,4L3,5R3,6L4,7R4"};
        return gruppen[(t - 1) / 4];
    }
    switch (t) {
    case 46: return "2L3,3R3";
    case 47: return "0L2,1L4,2R2,3R4";
    case 49: case 50: return "2R3";
    case 51: case 52: return "2R2,3R4";
    case 53: case 54: return "0L2,1L4,2R2,3R4";
    case 55: case 56: return "1L4,2R2,3R4";
    case 57: case 58: return "0L2,2R2,3R4";
    case 59: case 60: return "2L2";
    case 61: case 62: return "2L2,3R2";
    case 63: case 64: return "0L2,1L4,2R2,3R4";
    case 90: return "0L3";
    case 91: return "0L2,1L4";
    case 92: return "0L2,1L4,2R2,3R4";
    // Type 48 is a push-button too, but its places lie off the two columns and four rows, so
    // Tastenfeld_fuer sets them itself.
    default: return "";
    }
}

// The lists do not stand in index order: from the top they are 2, 3, 1 and 0, each 240 below its
// heading. A list moved on the panel must keep its number, which says what it is for. label11 is
// the one text that differs between type 39 and types 40 and 78.
void thermostat_listen(Tastenfeld& f, const char* label11) {
    f.leds_eigene_spalte = true;
    f.ueberschriften.push_back(platz(10, 7560, 480, -1, -1, "Absenkung: Aus = Nein, Ein = Ja"));
    f.leds.push_back(platz(2, 7560, 720));
    f.ueberschriften.push_back(platz(11, 7560, 1320, -1, -1, label11));
    f.leds.push_back(platz(3, 7560, 1560));
    f.ueberschriften.push_back(platz(12, 7560, 2160, -1, -1, "Betrieb: Aus = Heizen, Ein = Kühlen"));
    f.leds.push_back(platz(1, 7560, 2400));
    f.ueberschriften.push_back(platz(13, 7560, 3000, -1, -1, "Reserve"));
    f.leds.push_back(platz(0, 7560, 3240));
}

void melder_texte(Tastenfeld& f, const char* oben, const char* unten) {
    f.ueberschriften.push_back(platz(10, 7560, 840, -1, -1, oben));
    f.texte.push_back(platz(0, 7560, 1200));
    f.ueberschriften.push_back(platz(11, 7560, 2840, -1, -1, unten));
    f.texte.push_back(platz(1, 7560, 3200));
}

// Buttons 0 and 1 belong to text box 0, buttons 2 and 3 to text box 1; this is the k / 2 that
// Textslot gives for type 45.
void flanken_knoepfe(Tastenfeld& f) {
    f.knoepfe.push_back(platz(0, 7560, 1700, 1360, 375, "0 ---> 1", kPositiv));
    f.knoepfe.push_back(platz(1, 9100, 1700, 1360, 375, "1 ---> 0", kNegativ));
    f.knoepfe.push_back(platz(2, 7560, 3700, 1360, 375, "0 ---> 1", kPositiv));
    f.knoepfe.push_back(platz(3, 9100, 3700, 1360, 375, "1 ---> 0", kNegativ));
}

// Types 70 and 93 (buttons numbered "1".."24") and 79.
void zwei_spalten_24(Tastenfeld& f, int knopf_rechts, int breite, int hoehe, bool nummern) {
    f.texte_0_bis_23 = true;
    for (int k = 0; k < 24; ++k) {
        // Twelve rows per column: key 17 stands in the right column at 480 + 360 * 5 = 2280, and
        // its button reads "18" when nummern is set. For type 79 the button text stays empty here
        // and is filled in by Tastenfeld_fuer.
        const int oben = 480 + 360 * (k % 12);
        f.texte.push_back(platz(k, k < 12 ? 120 : 7800, oben));
        f.knoepfe.push_back(platz(k, k < 12 ? 3000 : knopf_rechts, oben, breite, hoehe,
                                  nummern ? std::to_string(k + 1) : std::string{}));
    }
}

void ir_mehrfachsender(Tastenfeld& f) {
    struct Z { int k, l, o, linie, x1, y1, x2, y2; };
    static const Z tab[] = {
        {0, 360, 960, 0, 3120, 1080, 5040, 1320},   {1, 360, 600, 1, 3120, 720, 5400, 1200},
        {2, 7560, 960, 2, 7560, 1080, 5760, 1320},  {3, 7560, 600, 14, 7560, 720, 5760, 960},
        {4, 120, 1440, 3, 2880, 1800, 4920, 1800},  {5, 120, 1800, -1, 0, 0, 0, 0},
        {6, 360, 2280, 4, 3120, 2640, 5220, 1800},  {7, 360, 2640, -1, 0, 0, 0, 0},
        {8, 7560, 2280, 5, 7560, 2640, 5520, 1800}, {9, 7560, 2640, -1, 0, 0, 0, 0},
        {10, 7800, 1440, 6, 7800, 1800, 5880, 1800}, {11, 7800, 1800, -1, 0, 0, 0, 0},
        {12, 120, 3120, 7, 2880, 3480, 4920, 2400}, {13, 120, 3480, -1, 0, 0, 0, 0},
        {14, 360, 3960, 8, 3120, 4320, 5280, 2400}, {15, 360, 4320, -1, 0, 0, 0, 0},
        {16, 7560, 3960, 9, 7560, 4320, 5520, 2400}, {17, 7560, 4320, -1, 0, 0, 0, 0},
        {18, 7800, 3120, 10, 7800, 3480, 5760, 2520}, {19, 7800, 3480, -1, 0, 0, 0, 0},
        {20, 840, 4920, 11, 3480, 4920, 5040, 2880}, {21, 3960, 4920, 12, 5400, 4920, 5400, 3000},
        {22, 7080, 4920, 13, 7320, 4920, 5640, 2880},
    };
    f.texte_0_bis_23 = true;
    for (const Z& z : tab) {
        f.texte.push_back(platz(z.k, z.l, z.o));
        if (z.linie >= 0) f.linien.push_back({z.linie, z.x1, z.y1, z.x2, z.y2});
    }
}

void beo4(Tastenfeld& f) {
    struct Z { int k, l, o, linie, x1, y1, x2, y2; };
    // Here each of the 20 keys has a line of its own, so no row has -1 and the loop adds the line
    // without a test.
    static const Z tab[] = {
        {0, 7800, 2280, 4, 7800, 2400, 5400, 2760},  {1, 120, 2280, 15, 2880, 2400, 4920, 2400},
        {2, 120, 2640, 14, 2880, 2760, 5400, 2520},  {3, 7800, 1800, 3, 7800, 1920, 5760, 2520},
        {4, 120, 1800, 16, 2880, 1920, 4800, 2160},  {5, 120, 1440, 17, 2880, 1560, 5400, 2160},
        {6, 7800, 1440, 2, 7800, 1560, 5760, 2160},  {7, 120, 960, 18, 2880, 1080, 4920, 1800},
        {8, 120, 600, 19, 2880, 720, 5280, 1800},    {9, 7800, 960, 1, 7800, 1080, 5760, 1800},
        {10, 7800, 600, 0, 7800, 720, 5400, 720},    {11, 7800, 3000, 5, 7800, 3120, 5880, 2760},
        {12, 120, 3000, 13, 2880, 3120, 5400, 3120}, {13, 3960, 4920, 9, 5400, 4920, 5400, 3840},
        {14, 120, 3960, 11, 2880, 4080, 4920, 3480}, {15, 7800, 3960, 7, 7800, 4080, 5760, 3480},
        {16, 120, 3600, 12, 2880, 3720, 4920, 3240}, {17, 120, 4320, 10, 2880, 4440, 5040, 3840},
        {18, 7800, 3600, 6, 7800, 3720, 5760, 3120}, {19, 7800, 4320, 8, 7800, 4440, 5760, 3840},
    };
    f.texte_0_bis_23 = true;
    for (const Z& z : tab) {
        f.texte.push_back(platz(z.k, z.l, z.o));
        f.linien.push_back({z.linie, z.x1, z.y1, z.x2, z.y2});
    }
}

// Types 72 and 76: eight inputs with a text box, two edge buttons and a
// push-button event each.
void achtfach(Tastenfeld& f, bool t8) {
    struct Z { int tl, to, x1, y1, x2, y2; };
    static const Z tab72[] = {
        {120, 480, 2880, 600, 4035, 1200},   {120, 1560, 2880, 1680, 4395, 1200},
        {120, 2640, 2880, 2760, 4785, 1200}, {120, 3720, 2880, 3840, 5160, 1200},
        {7800, 3720, 7800, 3840, 5670, 1200}, {7800, 2640, 7800, 2760, 6045, 1200},
        {7800, 1560, 7800, 1680, 6420, 1200}, {7800, 480, 7800, 600, 6780, 1200},
    };
    static const Z tab76[] = {
        {7800, 480, 7800, 600, 6240, 1080},  {7800, 1560, 7800, 1680, 5880, 1320},
        {7800, 2640, 7800, 2760, 5640, 1440}, {7800, 3720, 7800, 3840, 5280, 1440},
        {120, 3720, 2880, 3840, 4920, 1560},  {120, 2640, 2880, 2760, 4560, 1680},
        {120, 1560, 2880, 1680, 4320, 1800},  {120, 480, 2880, 600, 3960, 1680},
    };
    // Both tables hold the same eight text box places in a different order: type 72 starts at the
    // top left, type 76 at the top right; each goes down that side and comes back up the other.
    const Z* tab = t8 ? tab72 : tab76;
    for (int i = 0; i < 8; ++i) {
        const Z& z = tab[i];
        f.linien.push_back({i, z.x1, z.y1, z.x2, z.y2});
        f.texte.push_back(platz(i, z.tl, z.to));
        // Input 3 gets text box 3, the edge buttons 6 and 7 and the push-button event 19, which
        // Textslot maps back to 3. Its last button reads "In 4" for type 72 and "In 3" for type
        // 76, because the two types count their inputs from 1 and from 0.
        const int o = z.to + 360;
        f.knoepfe.push_back(platz(2 * i, z.tl, o, 855, 375, "0 ---> 1", kPositiv));
        f.knoepfe.push_back(platz(2 * i + 1, z.tl + 960, o, 855, 375, "1 ---> 0", kNegativ));
        f.knoepfe.push_back(
            platz(16 + i, z.tl + 1920, o, 855, 375, "In " + std::to_string(t8 ? i + 1 : i), kElektronik));
    }
}

void enocean(Tastenfeld& f, int typ) {
    f.enocean_typ = Enocean_Art(typ);
    f.enocean_felder = true;
    f.suche = Suchpunkt::Aus;
    // The branches test upper bounds, so they rely on typ being 81..89, which Tastenfeld_fuer
    // checks first. Each sets anzahl itself, replacing the count from the type table.
    if (typ <= 83) {
        f.anzahl = "1";
        f.texte = {platz(0, kLinks, 1800), platz(1, kLinks, 3720)};
    } else if (typ <= 87) {
        f.anzahl = "1";
        f.texte = {platz(0, kRechts, 1800), platz(1, kRechts, 3720), platz(2, kLinks, 1800), platz(3, kLinks, 3720)};
    } else if (typ == 88) {
        f.anzahl = "1";
        f.texte = {platz(0, 7560, 1200), platz(1, 7560, 3200)};
        f.ueberschriften = {platz(10, 7560, 840, -1, -1, "Magnetkontakt schliesst"),
                            platz(11, 7560, 2840, -1, -1, "Magnetkontakt öffnet")};
        f.knoepfe = {platz(0, 7560, 1700, 2775, 375, "Funktion beim Schliessen", "Ereignis beim Schliessen des Magnetkontakts"),
                     platz(1, 7560, 3700, 2775, 375, "Funktion beim Öffnen", "Ereignis beim Öffnen des Magnetkontakts")};
    } else {
        // Type 89: two sensors with two edge buttons each, so buttons 0 and 1 lead to text box 0
        // and buttons 2 and 3 to text box 1. This is the only branch that sets lux.
        f.anzahl = "2";
        f.texte = {platz(0, 7560, 1200), platz(1, 7560, 3200)};
        f.ueberschriften = {platz(10, 7560, 500, -1, -1, "Bewegungsmelder (mit Dämmerung in Lux)"),
                            platz(11, 7560, 2840, -1, -1, "Präsenzmelder (ohne Dämmerung)")};
        f.lux = true;
        f.knoepfe = {platz(0, 7560, 1700, 1360, 375, "0 ---> 1", "Ereignis bei positiver Flanke"),
                     platz(1, 9100, 1700, 1360, 375, "1 ---> 0", "Ereignis bei negativer Flanke"),
                     platz(2, 7560, 3700, 1360, 375, "0 ---> 1", "Ereignis bei positiver Flanke"),
                     platz(3, 9100, 3700, 1360, 375, "1 ---> 0", "Ereignis bei negativer Flanke")};
    }
}

} // namespace

std::string Touchpanel_Beschriftung(const std::string& adresse, int k) {
    // A key without a valid address, or beyond the last input event, has no
    // group address: it is captioned by its number.
    const auto a = Busadresse(adresse);
    if (!a || *a * 4 + k >= kEingaenge) return std::to_string(k);
    // Each address has four events, and higher keys run on into the following addresses. Address 5
    // with key 3 gives n = 23, which is 1 * 16 + 7, so the caption is "GR 17" as long as 23 is
    // below kEingaenge.
    const int n = *a * 4 + k;
    static const char* const hex = "0123456789ABCDEF";
    return "GR " + std::to_string(n / 16) + hex[n % 16];
}

Tastenfeld Tastenfeld_fuer(int typ, const std::string& adresse) {
    Tastenfeld f;
    const Geraetetyp* g = Geraetetyp_von(typ);
    if (!g) return f;   // no layout: empty panel, stored count kept
    f.titel = g->titel;
    f.anzahl = std::to_string(g->adressen);
    f.suche = g->suche;

    // Push-buttons and EnOcean types return before the switch, so it needs no cases for them.
    if (drucktaster(typ)) {
        if (typ == 48) {
            static const int pos[][3] = {{0, 120, 1080}, {1, 120, 2280}, {2, 7800, 1080},
                                         {3, 7800, 2280}, {6, 120, 3600}, {7, 7800, 3600}};
            for (const auto& p : pos) {
                f.texte.push_back(platz(p[0], p[1], p[2]));
                f.leds.push_back(platz(p[0], p[1], p[2] + 360));
            }
        } else {
            tasten_standard(f, drucktaster_tasten(typ), g->led);
        }
        return f;
    }
    if (typ >= 81 && typ <= 89) {
        enocean(f, typ);
        return f;
    }
    switch (typ) {
    case 39:
        thermostat_listen(f, "Reserve");
        f.texte.push_back(platz(0, 7560, 4000));
        f.knoepfe.push_back(platz(0, 7560, 4300, 2775, 375, "Heizventil verknüpfen"));
        break;
    case 40:
    case 78:
        thermostat_listen(f, "Display: Aus = Aktiv, Ein = Dunkel");
        // The valve button is number 8 here, not 0 as for type 39; on type 40 the numbers 0 to 2
        // belong to the three text boxes added below.
        f.knoepfe.push_back(platz(8, 7560, 4300, 2775, 375, "Heizventil verknüpfen"));
        if (typ == 40) {
            f.texte = {platz(0, 600, 5040), platz(1, 3600, 5040), platz(2, 6600, 5040)};
            f.linien = {{0, 3240, 5040, 4080, 3960}, {1, 4920, 5040, 4920, 3960}, {2, 6720, 5040, 5760, 3960}};
        }
        break;
    case 41:
        melder_texte(f, "Bewegungsmelder (mit Dämmerung)", "Präsenzmelder (ohne Dämmerung)");
        f.knoepfe.push_back(platz(0, 7560, 1700, 2775, 375, "Statische Funktion 1", "Ereignis  solange Eingang aktiv"));
        f.knoepfe.push_back(platz(1, 7560, 3700, 2775, 375, "Statische Funktion 2", "Ereignis  solange Eingang aktiv"));
        break;
    case 45:
        melder_texte(f, "Bewegungsmelder (mit Dämmerung)", "Präsenzmelder (ohne Dämmerung)");
        flanken_knoepfe(f);
        break;
    case 42:
        f.texte.push_back(platz(0, 360, 2760));
        break;
    case 66:
    case 67:
        f.texte = {platz(0, 360, 840), platz(1, 7560, 840), platz(2, 360, 2760), platz(3, 7560, 2760)};
        break;
    case 68: {
        static const int y1[] = {975, 1950, 2910, 3840}, x2[] = {4235, 4550, 4880, 5210};
        for (int k = 0; k < 4; ++k) {
            f.texte.push_back(platz(k, 360, 840 + 960 * k));
            f.leds.push_back(platz(k, 360, 1200 + 960 * k));
            f.linien.push_back({k, 3150, y1[k], x2[k], 1380});
        }
        break;
    }
    case 69: {
        // Buttons 2 * k and 2 * k + 1 share text box k, in line with Textslot. The tops are listed
        // one by one because their steps differ: 1080 twice, then 1180.
        static const int reihe[] = {960, 2040, 3120, 4300};
        f.ueberschriften.push_back(platz(10, 7560, 480, -1, -1, "Rückmeldung über LED-Ausgang"));
        for (int k = 0; k < 4; ++k) {
            f.texte.push_back(platz(k, 120, 600 + 1080 * k));
            f.leds.push_back(platz(k, 7560, 1050 + 960 * k));
            f.knoepfe.push_back(platz(2 * k, 120, reihe[k], 1360, 375, "0 ---> 1", kPositiv));
            f.knoepfe.push_back(platz(2 * k + 1, 1535, reihe[k], 1360, 375, "1 ---> 0", kNegativ));
        }
        break;
    }
    case 73:
        // Only the first entry names std::tuple, which fixes the element type for the other three.
        for (auto [k, l, o] : {std::tuple{0, 360, 1800}, {1, 7560, 1800}, {2, 360, 3720}, {3, 7560, 3720}}) {
            f.texte.push_back(platz(k, l, o));
            f.leds.push_back(platz(k, l, o + 360));
        }
        break;
    case 74:
        for (int r = 0; r < 4; ++r)
            for (int s = 0; s < 2; ++s) {
                // Even keys stand left and odd keys right, as in the click zones: r = 2 and s = 1
                // give key 5 at 7560, 2760, with its LED list at 3120.
                const int k = 2 * r + s, l = s ? 7560 : 360, o = 840 + 960 * r;
                f.texte.push_back(platz(k, l, o));
                f.leds.push_back(platz(k, l, o + 360));
            }
        break;
    case 77: {
        static const int x2[] = {5760, 5400, 5040, 4680}, y2[] = {1200, 1440, 1440, 1560};
        for (int k = 0; k < 4; ++k) {
            f.texte.push_back(platz(k, 7800, 480 + 1080 * k));
            f.knoepfe.push_back(platz(k, 7800, 840 + 1080 * k, 855, 375, "In " + std::to_string(k), kElektronik));
            f.linien.push_back({k, 7800, 600 + 1080 * k, x2[k], y2[k]});
        }
        break;
    }
    case 65:
        ir_mehrfachsender(f);
        break;
    case 70:
        zwei_spalten_24(f, 7200, 495, 255, true);
        break;
    case 71:
        beo4(f);
        break;
    case 72:
    case 76:
        achtfach(f, typ == 72);
        break;
    case 79:
        zwei_spalten_24(f, 6120, 1575, 310, false);
        // These captions are worked out from the address passed in, so the panel has to be
        // computed again for another address.
        for (auto& k : f.knoepfe) k.text = Touchpanel_Beschriftung(adresse, k.index);
        break;
    case 93:
        zwei_spalten_24(f, 7200, 495, 255, true);
        break;
    default:   // sockets, covers, gong, weather station, empty position
        break;
    }
    return f;
}

} // namespace rir
