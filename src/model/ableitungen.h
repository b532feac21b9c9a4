#pragma once
// The per-input tables the controller and the project file read, derived
// from the installation tree, which keeps LED links per key of a device and
// EnOcean data per device: the LED link of every input (LedAusgang), the
// thermostat flag of a bus address (ThermoFlag), the has-action flag of every
// input event (Taste_HatFunktion), the change marks of the EnOcean
// receivers (Empfaenger_geaendert) and the texts of the camera keys
// (Kameratexte_nachfuehren).
#include <optional>
#include <string>

#include "model/projekt.h"

namespace rir {

// The installation editor's session: the EnOcean fields and the addresses
// and counts of every device as it opened, so that closing can tell which
// receivers' transmitters changed and which addresses lost their device.
void Schnappschuss_nehmen(const Projekt& p, Arbeitsdaten& a);
void Schnappschuss_verwerfen(Arbeitsdaten& a);

// LedAusgang and ThermoFlag of every bus address a device with an address
// uses (Genutzte_Adressen; with a valid snapshot also those it used then),
// each input from the one device that holds it (Apparat_Tasten): a key
// without a slot of its own gets "none" (640), an input whose link changes
// gets its LedGeaendert. The inputs and flags of addresses no device of the
// tree occupies are the four-key editor's and keep their values.
void LED_Tabelle_ableiten(Projekt& p, const Arbeitsdaten* sitzung = nullptr);
// The thermostat flag LED_Tabelle_ableiten gives bus address x from the tree
// outside the installation editor's session, with the device that decides
// it: a thermostat that has x polled (flag 1), else the device that uses x
// (flag 0). nullopt where no device of the tree decides it: there the flag
// is the four-key editor's.
struct Baum_Thermo {
    int d;
    i16 flag;
};
std::optional<Baum_Thermo> Baum_Thermoflag(const Projekt& p, int x);
// How a message names the device at slot d as type `typ` at first address a:
// "Typ 40 an Adresse 16 der Kombination "EG - Flur"".
std::string Baumapparat_nennen(const Projekt& p, int d, int typ, int a);
// The bus address whose first input a device of type `typ` at first address
// a has the controller poll as a thermostat: a for a 39, a + 2 for a 40 or
// 78; nullopt for the other types and past the bus.
std::optional<int> Thermostat_Adresse(int typ, int a);
// The first module of the four-key editor's multi-sender that module
// `baugruppe` is a page of (TasterTyp 70 to 75), wherever it starts: a file
// may place a sender across two pages. Below 0 when a damaged file holds a
// page whose first module would lie before I0; nullopt when the module is
// none.
std::optional<int> Mehrfachsender_Anfang(const Projekt& p, int baugruppe);
// One module, one description of its first input: a module the tree has
// polled as a thermostat is never a page of a multi-sender, which has no
// thermostat input. The one check of that rule, which both editors ask
// before they would make a module both, and which names the module, the
// device and the sender: the installation editor before a type choice, an
// address or a paste gives the device at slot d type `typ` at first address
// a (Thermostat_pruefen), the four-key editor before it sets a sender up
// from module `anfang` over the next six (Mehrfachsender_pruefen). nullopt
// when the two do not meet.
std::optional<std::string> Thermostat_pruefen(const Projekt& p, int d, int typ, int a);
std::optional<std::string> Mehrfachsender_pruefen(const Projekt& p, int anfang);
// Taste_HatFunktion from the actions of each input event; a flag raised over
// hidden actions also marks the record for the next transfer.
void Hat_Funktion_berechnen(Projekt& p);
// Empfaenger_geaendert of every receiver whose transmitters differ from the
// snapshot (old and new receiver of a moved one); clears none.
void Empfaenger_Aenderungen_markieren(Projekt& p, const Arbeitsdaten& a);

// Every derivation, run when the installation editor closes or sends and
// before a save, a transfer or an erase reads the tables: the has-action
// flags are made to agree with the actions (Funktionsmarken_angleichen), then
// the LED table is derived. Within the editor's session (a valid snapshot)
// the input flags are derived whole (Hat_Funktion_berechnen, which also
// lowers a flag without actions) and the receivers are compared with the
// snapshot, which is then taken anew, so the next run marks only what
// changed since. Returns whether any derived table changed; then the project
// is unsaved, since the file would hold something else.
bool Ableitungen(Projekt& p, Arbeitsdaten* sitzung = nullptr);

} // namespace rir
