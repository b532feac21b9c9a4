#pragma once
// The editor's clipboard for whole devices and single keys.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "model/eingangstabellen.h"
#include "model/projekt.h"

namespace rir {

// What the controller does on one input event.
struct Aktionszeile {
    Tab<i16, kAusgaenge> Ausgang{};
    Tab2<i16, kDimmerkanaele, 4> Dimmer{};
    Tab<i32, kTimer> Timer{};
};

struct Apparat_Ablage {
    i16 Typ = 0;
    std::string Adresse, Anzahl;
    i16 Modus = 0;   // 0 cut, 1 copy
    std::array<std::string, 24> Tastentext;
    std::array<std::string, 24> Tasten_LED;   // LED_Ziel as decimal text
    std::string Enocean_ID, Enocean_Schluessel, Enocean_Ort;
    i16 Enocean_Empfaenger = 255, Enocean_Typ = 0, Enocean_Lux = 0, Enocean_Option3 = 0, Enocean_Option4 = 0;
    // What the device's inputs hold, by their own input numbers.
    std::map<int, Eingangsinhalt> Zeilen;
    // The camera keys that named its inputs when it was cut: they name the
    // inputs it gets at its paste. A copy takes none (a camera names one key).
    std::map<int, std::vector<Kameraverweis>> Kameratasten;
};

// The key clipboard, apart from the device clipboard: one copied key with
// its text, LED link, app record and actions, all from the same key.
struct Tasten_Ablage {
    bool voll = false;
    // A cut key not yet pasted: it lives only here, so its paste stays
    // offered and it is replaced only when the user says so.
    bool ausgeschnitten = false;
    std::string Tastentext;
    i16 Tasten_LED = kLedKeine;
    App_Eigenschaften App;
    Aktionszeile Zeile;
    // The camera keys that named a cut key: they name it where it is pasted.
    // A copy takes none (a camera names one key).
    std::vector<Kameraverweis> Kameratasten;
};

// The refusal of a device operation on slot d ("" when it may go on):
// art 'k' copy, 'a' cut, 'l' delete.
std::string Apparat_pruefen(const Projekt& p, int d, char art);

// Copy (nothing in the project changes) and cut (the slot and the inputs are
// emptied) of the device at (kombi, pos).
void Apparat_kopieren(const Projekt& p, Arbeitsdaten& a, Apparat_Ablage& ab, int kombi, int pos);
void Apparat_ausschneiden(Projekt& p, Arbeitsdaten& a, Apparat_Ablage& ab, int kombi, int pos);
// Deletes the device at (kombi, pos) as a cut does, clipboard untouched: its
// own key slots, the actions and app records of its inputs (Apparat_Adressen),
// its slot; flags its addresses. Every way a device goes (delete, cut, a
// paste over it) goes through here.
void Apparat_loeschen(Projekt& p, int kombi, int pos);

// The questions before the device at (kombi, pos) goes: by "Löschen", and
// by a paste over it. Each names the camera keys that go with it.
std::string Apparat_Loeschen_Frage(const Projekt& p, int kombi, int pos);
std::string Apparat_Ersetzen_Frage(const Projekt& p, int kombi, int pos);

// Paste: actions and app records from the rows of the address `alt` to the
// inputs at `neu` (flags both ranges), then the slot at (kombi, pos). The
// caller asks Platz_pruefen first, before a device there is deleted to make
// room, so no other device's keys change owner.
void Ablage_Eingaenge_einsetzen(Projekt& p, const Arbeitsdaten& a, const Apparat_Ablage& ab, int alt, int neu);
// The refusal of pasting the clipboard's device into slot d at first address
// `neu` ("" when it may go there; the clipboard keeps it): a thermostat
// would poll a page of a multi-sender, or a camera key a cut device carries
// for its first key could not follow it onto input 0.
std::string Ablage_Adresse_pruefen(const Projekt& p, const Apparat_Ablage& ab, int d, int neu);
void Ablage_Apparat_einsetzen(Projekt& p, const Apparat_Ablage& ab, int kombi, int pos);

// Key operations on key slot `slot` (its text and LED) and input event e; a
// slot of -1 (a key without a slot of its own) leaves the texts and LEDs.
// Every way a key leaves or moves takes its camera keys as a device's does:
// a delete clears them, a cut carries them to its paste.
void Taste_kopieren(const Projekt& p, Tasten_Ablage& ab, int slot, int e);
// A copy, with the camera keys that name the key, then its deletion.
void Taste_ausschneiden(Projekt& p, Tasten_Ablage& ab, int typ, int slot, int e);
// Steps of a key deletion, the camera keys that name it included; the text
// and LED of the shared slots of types 45, 69, 72, 76 and 89 stay.
void Taste_loeschen(Projekt& p, int typ, int slot, int e);
// The clipboard's key in place of the key at e, which goes with its camera
// keys; a cut key's camera keys name e (Kameraverweise_ohne_Eingang0 says
// why e = 0 cannot take them: the caller refuses first). False, and nothing
// changes, when no key was copied.
bool Taste_einfuegen(Projekt& p, Tasten_Ablage& ab, int slot, int e);
// The refusal of pasting the clipboard's key at input e ("" when it may go
// there): a cut key's camera keys cannot follow it onto input 0.
std::string Taste_Eingang_pruefen(const Tasten_Ablage& ab, int e);

// What a delete of key k (text slot `slot`, input e) of the device at bus
// address `adresse` would lose, as the question before it asks it ("" when
// it holds nothing a delete clears): the key named by its number, its text,
// its address and its input, then what it holds and the camera keys that
// name it. `was` says what becomes of
// it ("endgültig gelöscht", or what a paste puts in its place); a paste
// passes its clipboard, and a key that holds what the clipboard holds loses
// nothing.
std::string Taste_Loeschen_Frage(const Projekt& p, int typ, int slot, int e, int adresse, int k,
                                 const std::string& was, const Tasten_Ablage* statt = nullptr);

} // namespace rir
