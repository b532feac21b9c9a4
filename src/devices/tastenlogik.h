#pragma once
// Key data of the selected device: which keys have actions (bold marking),
// the entries of the LED lists and a choice in one of them.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/projekt.h"
#include "model/zahltext.h"

namespace rir {

// Zahl_aus, Busadresse and Adressenzahl read the device table's numbers
// (model/zahltext.h).

// Types 40 and 78 keep the links of their LED lists in the key slots of the
// next position, which must therefore stay empty.
bool Braucht_Folgeposition(int typ);
// (A position holds a device when its type code is one of the 93 other than
// "Leer".)
// Whether the LED lists of the device at (kombi, pos) may be edited: always,
// except for a type 40 or 78 whose following position is taken or missing.
bool LED_Listen_frei(const Projekt& p, int kombi, int pos);
// The key slot that LED list k (0..7) of the device at (kombi, pos) shows and
// edits: k, or k + 8 for a 40 or 78; -1 while the lists are not free
// (LED_Listen_frei), since that slot is then another device's.
int LED_Listenslot(const Projekt& p, int kombi, int pos, int k);

// Taste_hat_Aktionen for any e; false outside the input events.
bool Hat_Aktion(const Projekt& p, int e);

// Keys 0..4n-1 of the device at slot d that have an action; all false when
// the device has no address or its count is empty or "0". Keys whose input
// event would lie beyond 1023 are skipped.
std::array<bool, 24> Tasten_mit_Aktion(const Projekt& p, int d);

// The 642 entries of an LED list (and of the app feedback list): the switch
// outputs "O<m>-<o>: <name>", the dimmer channels "D<m>-<c>: <name>", then
// the two fixed entries given.
std::vector<std::string> Ausgangsliste(const Projekt& p, const char* eintrag640, const char* eintrag641);

// Choice of code in the LED list of key k of the device at (kombi, pos):
// stores the link (slot k + 8 for types 40, 78) and flags every address of the
// device for the next transfer.
void LED_waehlen(Projekt& p, int kombi, int pos, int k, int code);

// LedGeaendert := 1 for every address of the device (when it has address
// and count); addresses beyond 255 are skipped.
void LED_Adressen_markieren(Projekt& p, int d);

} // namespace rir
