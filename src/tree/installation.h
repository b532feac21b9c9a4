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
// or "" when the choice is allowed.
std::string Typwahl_pruefen(const Projekt& p, int kombi, int d, int code);

// The choice of type `code` for the device at (kombi, pos): its type and the
// type's address count. Key slots of following positions that the device
// owned and the new type does not (those of a 40 or 78) leave with it.
void Typ_setzen(Projekt& p, int kombi, int pos, int code);

// The EnOcean kind (Enocean_Typ) of a device type, 0 for a type without one.
int Enocean_Art(int typ);

// The refusal of placing a device of type `typ` (by the type choice or a
// paste) at position pos of combination kombi, "" when allowed: the position
// after a type 40 or 78 stays empty, and such a type needs the next position
// of its combination empty.
std::string Platz_pruefen(const Projekt& p, int kombi, int pos, int typ);

// ---- Address window ----
struct Adresszelle {
    std::string text;          // caption and, when occupied, tool tip
    bool besetzt = false;      // marker "besetzt" / "frei"
    bool gelb = false;         // the device's own current addresses
    bool schmal = false;       // 1400 twips: the thermostat address
    bool belegt_farbe = false; // light red (occupied) background
    std::string tipp;
};
std::vector<Adresszelle> Adresszellen(const Projekt& p, const std::string& aktuell, const std::string& anzahl);
// Refusal text for choosing cell x, "" when the choice may go on to the question.
std::string Adresse_pruefen(const std::vector<Adresszelle>& zellen, int x, int anzahl);
// The confirmation question (text, title) before moving an addressed device.
struct Frage {
    std::string text, titel;
};
std::optional<Frage> Adresse_Frage(const std::vector<Adresszelle>& zellen, const std::string& aktuell,
                                   const std::string& anzahl, int x);
// Moves the actions and app records of m = 4n inputs from old to new first
// address, flags Taste_geaendert and LedGeaendert of both ranges.
void Eingaenge_verschieben(Projekt& p, int alt, int neu, int anzahl);

// ---- Formats ----
// The shared refusal for formats "800" and "900"; "" for every other code.
std::string Formatmeldung(const std::string& dateityp);

// ---- Import of the four-key model ----
// Converts the modules with a text into combinations "IMPORT" 0, 1, ...;
// a module whose device would reach past bus address 255 is left out (see
// the comment in the source).
void Import_alte_Eingaenge(Projekt& p);

} // namespace rir
