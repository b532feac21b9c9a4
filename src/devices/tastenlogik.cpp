/*
 * Finds where a device's LED links are kept and which of its keys have actions, and stores a
 * choice made in an LED list. A choice first gets its slot, which exists only while the lists are
 * free, is then written to Tasten_LED, and last flags the device's bus addresses in LedGeaendert.
 * Devices are numbered kombi * 16 + pos throughout.
 */
#include "devices/tastenlogik.h"

#include <algorithm>

#include "devices/geraetetypen.h"

namespace rir {

bool Braucht_Folgeposition(int typ) { return typ == 40 || typ == 78; }

bool LED_Listen_frei(const Projekt& p, int kombi, int pos) {
    if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return false;
    if (!Braucht_Folgeposition(p.Apparat_Typ[kombi * 16 + pos])) return true;
    // Position 15 ends its kombi, so the range test must come first; otherwise position 0 of the
    // next kombi would be consulted.
    return pos < 15 && !Position_besetzt(p, kombi * 16 + pos + 1);
}

int LED_Listenslot(const Projekt& p, int kombi, int pos, int k) {
    if (k < 0 || k > 7 || !LED_Listen_frei(p, kombi, pos)) return -1;
    // Each position has eight slots: list 3 at kombi 1, pos 2 gives 128 + 16 + 3 = 147, before the
    // type's offset.
    return kombi * 128 + pos * 8 + k + Led_Slotversatz(p.Apparat_Typ[kombi * 16 + pos]);
}

bool Hat_Aktion(const Projekt& p, int e) { return e >= 0 && e < kEingaenge && Taste_hat_Aktionen(p, e); }

std::array<bool, 24> Tasten_mit_Aktion(const Projekt& p, int d) {
    std::array<bool, 24> r{};
    if (d < 0 || d >= kApparate) return r;
    const auto a = Busadresse(p.Apparat_Adresse[d]);
    const auto n = Apparat_Adressenzahl(p, d);
    if (!a || !n || *n <= 0) return r;
    // Six addresses fill all 24 flags; a larger count is cut off here to stay inside the array.
    const int tasten = std::min(24, 4 * *n);
    for (int k = 0; k < tasten; ++k) r[k] = Hat_Aktion(p, 4 * *a + k);
    return r;
}

std::vector<std::string> Ausgangsliste(const Projekt& p, const char* eintrag640, const char* eintrag641) {
    std::vector<std::string> v;
    v.reserve(642);
    // The order fixes the entry numbers: outputs take 0..511 and dimmer channels 512..639, so D5-2
    // is entry 512 + 22 = 534.
    for (int m = 0; m < 64; ++m)
        for (int o = 0; o < 8; ++o)
            v.push_back("O" + std::to_string(m) + "-" + std::to_string(o) + ": " + p.Ausgangsname[m * 8 + o]);
    for (int m = 0; m < 32; ++m)
        for (int c = 0; c < 4; ++c)
            v.push_back("D" + std::to_string(m) + "-" + std::to_string(c) + ": " + p.Dimmername[m * 4 + c]);
    v.emplace_back(eintrag640);
    v.emplace_back(eintrag641);
    return v;
}

void LED_Adressen_markieren(Projekt& p, int d) {
    if (d < 0 || d >= kApparate) return;
    const auto a = Busadresse(p.Apparat_Adresse[d]);
    const auto n = Adressenzahl(p.Apparat_Anzahl[d]);
    if (!a || !n) return;
    for (int x = *a; x < *a + *n; ++x)
        if (x >= 0 && x < kBusadressen) p.LedGeaendert[x] = 1;
}

void LED_waehlen(Projekt& p, int kombi, int pos, int k, int code) {
    // The lists of a 40 or 78 edit the next position's slots, which are
    // another device's while one sits there.
    const int slot = LED_Listenslot(p, kombi, pos, k);
    if (slot < 0) return;
    const int d = kombi * 16 + pos;
    p.Tasten_LED[slot] = static_cast<i16>(code);
    // The link above is stored even without count or address; only the flagging is left out.
    if (p.Apparat_Anzahl[d].empty() || p.Apparat_Adresse[d].empty()) return;
    LED_Adressen_markieren(p, d);
}

} // namespace rir
