#pragma once
// The key panel of each device type as data: which key text boxes, LED lists,
// key buttons, headings and key lines show, where, and with which captions.
// The installation editor applies it after resetting the panel; tests read it
// without a window. Standard library only.
#include <optional>
#include <string>
#include <vector>

#include "devices/geraetetypen.h"

namespace rir {

// One shown control of an array (TTxt, Combo_LED, Command15, Label10..13);
// sizes below 0 keep the design size.
struct Steuerplatz {
    int index = 0;
    int links = 0, oben = 0;
    int breite = -1, hoehe = -1;
    std::string text;    // caption (buttons, headings)
    std::string tipp;    // tool tip (buttons)
};

struct Tastenlinie {
    int index = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Tastenfeld {
    std::string titel = "Diverse Apparate";   // Label3
    std::optional<std::string> anzahl;        // Text5; none keeps the stored count
    std::vector<Steuerplatz> texte;                 // TTxt
    std::vector<Steuerplatz> leds;                  // Combo_LED
    bool leds_eigene_spalte = false;   // the LED lists stand under headings of their own, not under key texts
    std::vector<Steuerplatz> knoepfe;               // Command15
    std::vector<Steuerplatz> ueberschriften;        // Label10..13 (index 10..13)
    std::vector<Tastenlinie> linien;                // Line1
    Suchpunkt suche = Suchpunkt::Unveraendert;
    bool texte_0_bis_23 = false;              // the layout loads all 24 boxes itself
    int enocean_typ = 0;                      // Enocean_Typ written on selection (0: none)
    bool enocean_felder = false;              // ID, key text, definition button
    bool lux = false;                         // Lux slider and its value
};

// The panel of a type; the address (decimal text, may be empty) only
// matters for the button captions of type 79.
Tastenfeld Tastenfeld_fuer(int typ, const std::string& adresse);

// Button caption of key k of a type-79 device: "GR " + n \ 16 + hex digit of
// n mod 16 with n = 4A + k; without address the key number.
std::string Touchpanel_Beschriftung(const std::string& adresse, int k);

} // namespace rir
