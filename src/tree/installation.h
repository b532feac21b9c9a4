#pragma once
// The installation tree as the editor works on it: the tree of
// locations and combinations, the combination dialog's rules, the device type
// choice, the address window's cells and the moving of input events (the
// tables derived from it: model/ableitungen.h). Standard library, model and
// device types only.
#include <optional>
#include <string>
#include <vector>

#include "devices/geraetetypen.h"
#include "model/ableitungen.h"
#include "model/eingangstabellen.h"
#include "model/enocean_regeln.h"
#include "model/projekt.h"

namespace rir {

class Melder;

// ---- Tree ----
inline constexpr const char* kKombiMarke = "key1547852";

struct Baumkombi {
    std::string schluessel;   // number + marker
    std::string text;         // Kombi_Bezeichnung
    int nummer;
};
struct Baumort {
    std::string text;         // location text, also key and tag
    std::vector<Baumkombi> kombis;
};
// The location nodes in the order they were added (the view sorts them), each
// with its combinations; location 0 is always present, also when empty. A
// number without a location is no combination and is passed over.
std::vector<Baumort> Baum_Daten(const Projekt& p);
// Whether number n is free: not marked in use, no location and no device.
bool Kombi_frei(const Projekt& p, int n);
// First free combination number, nullopt when all 256 are in use.
std::optional<int> Naechste_freie_Kombi(const Projekt& p);
// Combination number of a node key, nullopt for a location node.
std::optional<int> Kombi_aus_Schluessel(const std::string& schluessel);

// ---- Combination dialog ----
// First position that the layout hides and that holds a device, or nullopt.
std::optional<int> Layout_verdeckt_Apparat(const Projekt& p, int kombi, int layout);
// Clears the device at slot d (type kept) as "Neu" does at the current position.
void Apparat_Felder_leeren(Projekt& p, int d);
// Clears the EnOcean transmitter fields of slot d (no receiver, kind 0).
void Enocean_Felder_leeren(Projekt& p, int d);
// Moves combination `letzte` into number `ziel` and clears `letzte`.
void Kombi_verschieben(Projekt& p, int ziel, int letzte);
void Kombi_leeren(Projekt& p, int n);
// Deletes combination g whatever the numbering: only the highest-numbered
// combination (the highest number with a location) moves, into g, when it
// lies above g; no other combination changes its number.
void Kombi_loeschen(Projekt& p, int g);

// ---- Device type choice ----
// The refusal text of choosing type `code` for slot d of combination kombi,
// or "" when the choice is allowed; an addressed device also passes the
// four-key editor's multi-senders (Thermostat_pruefen).
std::string Typwahl_pruefen(const Projekt& p, int kombi, int d, int code);
// The refusal text when a weather station would be the project's second: a
// slot other than `ersetzt` (the one a paste replaces) holds one already.
std::string Wettersensor_pruefen(const Projekt& p, int ersetzt = -1);

// The question before type `code` is given to the device at slot d, "" when
// the re-typing loses nothing: the addresses the new type leaves to other
// devices and what their keys hold, table by table, and a transmitter
// assignment the new type cannot carry (Umtypen_Verlust), all of which goes
// on "Ja".
std::string Umtypen_Frage(const Projekt& p, int d, int code);

// The choice of type `code` for the device at (kombi, pos): its type and the
// type's address count. Key slots of following positions that the device
// owned and the new type does not (those of a 40 or 78) leave with it, and
// so do the inputs and key slots of an address the old type used and the
// new one leaves to other devices, and a transmitter assignment the new type
// cannot carry (Eingaenge_umtypen).
// False, and nothing changes, when Platz_pruefen refuses the type there (it
// would take another device's keys, or a thermostat's next position).
bool Typ_setzen(Projekt& p, int kombi, int pos, int code);

// ---- Placing a device ----
// A device's key slots end at the next position that holds a device
// (Eigene_Tastenslots). So whether position pos holds a device decides how
// many slots the nearest device before it owns: placing one there takes the
// slots of that device's later keys, emptying it gives that device the slots
// the emptied one leaves behind. The keys of the other device (numbers from
// 0) whose slot would change owner if pos held a device of type `typ` (80:
// none), or nullopt when no key changes owner.
struct Tastenwechsel {
    int position = -1;           // the other device's position
    int erste = 0, letzte = 0;   // its keys that change owner
    bool verliert = true;        // true: they lose their slots to pos; false: they would take those at pos
};
std::optional<Tastenwechsel> Tasten_wechseln(const Projekt& p, int kombi, int pos, int typ);
// The refusal naming the device and its keys, "" when no key changes owner.
std::string Tastenwechsel_meldung(const Projekt& p, int kombi, int pos, int typ);
// How the messages name a device: type, caption and address.
std::string Apparat_benennen(const Projekt& p, int d);

// The refusal of placing a device of type `typ` (by the type choice or a
// paste) at position pos of combination kombi, "" when allowed: the position
// after a type 40 or 78 stays empty, such a type needs the next position of
// its combination empty, and no key of another device changes owner.
std::string Platz_pruefen(const Projekt& p, int kombi, int pos, int typ);
// The refusal of layout `layout` for combination kombi at the combination
// dialog's "OK", "" when allowed: it hides no device, and a device that fits
// only a 'Diverse' combination keeps one.
std::string Layout_pruefen(const Projekt& p, int kombi, int layout);

// The bus addresses whose inputs are the device's at slot d, as a delete
// clears them: those it uses (Genutzte_Adressen) of its run from its address
// over its count, or over its type's count when the stored one is missing or
// one its type cannot have; an address of that run that another device
// holds (one the address window shows occupied by it) is that device's and
// not in the list.
std::vector<int> Apparat_Adressen(const Projekt& p, int d);

// The refusal of giving the device at slot d first address `neu` ("" when it
// may go there), as the address window returns it: a thermostat would poll
// a page of a multi-sender (Thermostat_pruefen), or a camera key of its
// first key could not follow it onto input 0 (Kameraverweise_vor_Eingang0).
std::string Adresswechsel_pruefen(const Projekt& p, int d, int neu);

// ---- Address window ----
struct Adresszelle {
    std::string text;          // caption and, when occupied, tool tip
    bool besetzt = false;      // marker "besetzt" / "frei"
    bool gelb = false;         // the device's own current addresses
    bool schmal = false;       // 1400 twips: the thermostat address
    bool belegt_farbe = false; // light red (occupied) background
    std::string tipp;
};
// The cells as the devices other than slot `ohne` mark them.
std::vector<Adresszelle> Adresszellen(const Projekt& p, const std::string& aktuell, const std::string& anzahl,
                                      int ohne = -1);
// Refusal text for choosing cell x, "" when the choice may go on to the question.
std::string Adresse_pruefen(const std::vector<Adresszelle>& zellen, int x, int anzahl);
// The confirmation question (text, title) before moving an addressed device.
struct Frage {
    std::string text, titel;
};
std::optional<Frage> Adresse_Frage(const std::vector<Adresszelle>& zellen, const std::string& aktuell,
                                   const std::string& anzahl, int x);
// ---- Formats ----
// The shared refusal for formats "800" and "900"; "" for every other code.
std::string Formatmeldung(const std::string& dateityp);

// ---- Import of the four-key model ----
// Converts the modules with a text into combinations "IMPORT" 0, 1, ...;
// a module whose device would reach past bus address 255, or would be a
// thermostat polling a page of the multi-sender (Thermostat_pruefen), is
// left out. Returns what was left out and why, one line per module.
std::vector<std::string> Import_alte_Eingaenge(Projekt& p);

} // namespace rir
