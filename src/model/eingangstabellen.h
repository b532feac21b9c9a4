#pragma once
// Every table of the project that holds something per input event or per bus
// address, and the one set of functions through which the inputs of a device
// of the installation tree move, are copied, cleared and re-typed. Each path
// of the installation editor that changes what a device holds (type choice,
// count, address, clipboard, delete) goes through these functions, so no
// table is forgotten on one path, and a device never touches the inputs of
// an address it leaves to another (Typ_nutzt_Adresse).
#include <string>
#include <vector>

#include "model/projekt.h"

namespace rir {

// How a table follows a device of the installation tree.
enum class Tabellenfolge {
    Eingang,     // what an input event holds: moved, copied and cleared with the input
    Verweis,     // names an input event: follows its move, is cleared with it; a copy does not take it
    Marke,       // marks for the next transfer: set on every input and address a path touches
    Abgeleitet,  // derived from the tree at every derivation (model/ableitungen.h)
    Tastenslot,  // per key slot: follows the device's position in the tree, not its address
    Apparat,     // per device slot: follows the device's slot, not its address
    Vierer,      // the four-key model: the addresses the tree does not hold are that editor's
};

struct Eingangstabelle {
    const char* name;
    Tabellenfolge folge;
    // How a question names what the table holds of the inputs (Eingang) or
    // key slots (Tastenslot) it is about to clear, with whether it holds
    // anything at input or slot i. None for the tables a clearing leaves or
    // derives (marks, derived, the four-key editor's, the device's own) and
    // for the camera keys, which a question names camera by camera.
    const char* wort = nullptr;
    bool (*belegt)(const Projekt&, int) = nullptr;
};
// The list, one entry per table of the project kept per input event, bus
// address, key slot of the tree or device slot.
const std::vector<Eingangstabelle>& Eingangstabellen();

// What input e holds in the tables of Tabellenfolge::Eingang.
struct Eingangsinhalt {
    Tab<i16, kAusgaenge> Ausgang{};
    Tab2<i16, kDimmerkanaele, 4> Dimmer{};
    Tab<i32, kTimer> Timer{};      // the element type of Taste_Timer, so a move changes no value
    App_Eigenschaften App = App_leer();
    u8 HatFunktion = 0;
    bool operator==(const Eingangsinhalt&) const = default;

    static App_Eigenschaften App_leer();
};
Eingangsinhalt Eingang_lesen(const Projekt& p, int e);
// Whether the content holds anything a clearing would lose: an action or an
// app record other than the reset one (an empty record is none either).
bool Eingang_belegt(const Eingangsinhalt& i);
// Writes the content to input e and marks it changed (Taste_geaendert).
void Eingang_schreiben(Projekt& p, int e, const Eingangsinhalt& i);
// Empties input e: its content, and the camera keys that name it.
void Eingang_leeren(Projekt& p, int e);
// Empties input e as a device of the tree leaves it to no device (a delete,
// a cut, a re-typing, the old run of a move): also its LED link, which the
// derivation no longer writes, so no link of a device gone is sent for it.
void Eingang_freigeben(Projekt& p, int e);
// Moves input `von` to `nach`: content and camera keys; `von` is freed.
void Eingang_verschieben(Projekt& p, int von, int nach);

// How a question names what the inputs `eingaenge` and the key slots
// `tastenslots` hold that clearing them would lose, table by table of
// Eingangstabellen() in its order ("Tastentexte, LED-Verknüpfungen und
// Aktionen"); "" for nothing. The camera keys are named apart
// (Kameraverweise_nennen).
std::string Inhalt_nennen(const Projekt& p, const std::vector<int>& eingaenge, const std::vector<int>& tastenslots);

// A camera key ("REZadi-Taste" 1 or 2 of camera `kamera`) that names an input event.
struct Kameraverweis {
    int kamera = 0;
    int taste = 0;   // 0: key 1, 1: key 2
    // The camera's text of the key as it was read: a key that goes and
    // comes back (cut and pasted) brings it along, as the text a key
    // without one of its own could not give it again.
    std::string text = {};
    bool operator==(const Kameraverweis&) const = default;
};
// The input event a stored camera key names (1 to 1023); nullopt for "0",
// an empty value and anything that is no input number.
std::optional<int> Kameratasten_Eingang(const std::string& wert);
// The camera keys that name input e (a camera without a record, "X", has none).
std::vector<Kameraverweis> Kameraverweise(const Projekt& p, int e);
// How a question names camera keys that go ("" for none): " Die IP-Kamera 1
// verliert ihre REZadi-Taste 2."; those that name an input of these bus
// addresses.
std::string Kameraverweise_nennen(const std::vector<Kameraverweis>& v);
std::string Kameraverweise_nennen(const Projekt& p, const std::vector<int>& adressen);
// Input 0 is no camera key: a stored "0" stands for none. Why the camera
// keys v cannot follow their key (named by `taste`: "Die Taste 1 dieses
// Apparats") onto input 0, "" for none: the refusal of every way a key
// moves there.
std::string Kameraverweise_ohne_Eingang0(const std::vector<Kameraverweis>& v, const std::string& taste);
// The camera keys that the move of a device of type `typ` from first
// address `alt` to `neu` (Eingaenge_verschieben) could not carry: those of
// its input that would be input 0.
std::vector<Kameraverweis> Kameraverweise_vor_Eingang0(const Projekt& p, int typ, int alt, int neu);
// Lets camera key v name input e, or none (e < 0: key and text "0"), with
// its text when it brings one; the
// camera's record is rewritten with it, so the file holds what the fields
// say. A damaged record is left as it is: it would be rewritten with fields
// it lost.
void Kameraverweis_setzen(Projekt& p, const Kameraverweis& v, int e);
// Gives every camera key that names an input of a device of the tree with a
// text in its own key slot that text, as the camera window lists the key:
// a key renamed in the installation editor is named so in the app. Returns
// whether a record changed.
bool Kameratexte_nachfuehren(Projekt& p);

// The addresses a device of type `alt` at first address a over n addresses
// uses and one of type `neu` would not.
std::vector<int> Umtypen_freie_Adressen(int alt, int neu, int a, int n);
// What re-typing the device at (kombi, pos) to type `neu` takes from it: the
// addresses its type used and the new one leaves to other devices, their
// inputs, and the key slots of its keys there (texts and LED links). The
// types that leave an address of their run (40, 78) have four addresses, as
// the types they come from, whose keys keep their text and link at slot k.
// And its transmitter assignment, when it holds one and the new type has no
// radio transmitter (Enocean_Art 0): the download would send it for a
// device that no longer takes it.
struct Umtypen_Freigabe {
    std::vector<int> adressen, eingaenge, tastenslots;
    bool sender = false;
};
Umtypen_Freigabe Umtypen_freigeben(const Projekt& p, int kombi, int pos, int neu);
// What of it a re-typing would lose, as its question names it: the tables
// (Inhalt_nennen), the camera keys and the transmitter assignment; "" when
// it loses nothing.
std::string Umtypen_Verlust(const Projekt& p, int kombi, int pos, int neu);
// Frees all of it, every table of Eingangstabellen(): the inputs
// (Eingang_freigeben), the key slots, and marks those addresses; and clears
// the transmitter assignment (Sender_Zuordnung_leeren), whose receiver the
// editor's derivation then marks to be sent again.
void Eingaenge_umtypen(Projekt& p, int kombi, int pos, int neu);
// Moves the inputs a device of type `typ` with n addresses holds from first
// address alt to neu, marks both runs (Taste_geaendert, LedGeaendert).
void Eingaenge_verschieben(Projekt& p, int typ, int alt, int neu, int anzahl);

} // namespace rir
