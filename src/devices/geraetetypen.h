#pragma once
// The 93 device types of the installation tree: caption, picture tag, number
// of bus addresses, LED lists, LED search, the layout rule, the key-to-text
// rule, bold marking and the click zones of the device picture. Standard
// library and model only.
#include <optional>
#include <string>
#include <vector>

#include "model/projekt.h"

namespace rir {

inline constexpr int kGeraetetypen = kApparattypen;

// ---- Layouts of a combination: the one table of their shapes ----
struct Kombilayout {
    const char* name;
    const char* gruppe;
    int zeilen, spalten;
};
inline constexpr int kLayouts = 17;
const Kombilayout* Kombilayout_von(int code);   // nullptr outside 0..16
// Whether position 0..15 is shown by layout code (false outside 0..16).
bool Layout_zeigt(int code, int position);

// What selecting a device of a type does to "LED-Rückmeldung finden".
enum class Suchpunkt { Aus, Ein, Unveraendert };

struct Geraetetyp {
    int code = 0;
    const char* titel = "";      // Label3 of the key panel
    const char* bildtext = "";   // tag of the picture in ImageList1
    int adressen = 0;            // consecutive bus addresses
    bool led = false;            // the panel shows LED lists
    Suchpunkt suche = Suchpunkt::Aus;
    bool nur_diverse = false;    // only in a combination of layout 16
};

// nullptr for a code outside 1..93.
const Geraetetyp* Geraetetyp_von(int code);
// Whether a device of type `code` may stand in a combination of `layout`:
// some fit only one of layout 16 ('Diverse').
bool Passt_in_Layout(int code, int layout);
// Whether the type's picture stands in the EnOcean picker ("Enocean und
// Diverse") rather than the wired one ("Feller und Diverse").
bool Im_Enocean_Waehler(int code);

// Tool tip of picture Image4(index) of the type choice (index = code - 1).
std::string Typwahl_Tipp(int index);

// Address count the type choice requires of an addressed device (1 for the
// types without addresses).
int Typwahl_Adressen(int code);
// Types that occupy no bus address (sockets, covers, gong, empty).
bool Ohne_Adresse(int code);

// Text slot of key k (the box that carries its text, its marking, the text in
// the action editor's caption): two events per text for 45, 69, 89; for 72
// and 76 the edge events share one box per input, the push-button events
// 16..23 have box k - 16.
int Textslot(int typ, int k);

// LED lists of types 40 and 78 edit the second set of key slots.
int Led_Slotversatz(int typ);

// Bold marking of key k: the key button (when true) and the key text box
// (index, or -1 for none).
struct Fettmarke {
    bool knopf = false;
    int textfeld = -1;
};
Fettmarke Fett_fuer(int typ, int k);

// A click zone of the device picture in twips (both bounds exclusive).
struct Zone {
    int taste, x1, x2, y1, y2;
    bool trifft(int x, int y) const { return x > x1 && x < x2 && y > y1 && y < y2; }
};
const std::vector<Zone>& Zonen(int typ);
// The key whose zone holds the point, 255 for none (types 57 and 58: the zone
// of key 3 is tested last and wins).
int Zone_treffen(int typ, int x, int y);

} // namespace rir
