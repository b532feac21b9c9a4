#pragma once
// What an EnOcean transmitter assignment must be to reach its receiver. The
// receiver download refuses a receiver whose table holds an entry that
// Sendereintrag_pruefen refuses, or more than 32 entries; the assignment
// window and the installation editor's paste store an assignment only when
// Enocean_Zuordnung_pruefen lets it through, so nothing either of them
// stores is refused by the download.
#include <string>
#include <vector>

#include "model/projekt.h"

namespace rir {

inline constexpr i16 kKeinEmpfaenger = 255;
inline constexpr int kSender_pro_Empfaenger = 32;

// One transmitter as a receiver's table takes it: the ID as 8 upper-case
// hexadecimal digits (counted as characters, so an umlaut is one and then a
// wrong digit), the device's bus address 0..255 and the Lux threshold 0..255
// (a byte each). The rules run in this order; the first that fails decides.
enum class Senderfehler { Keiner, ID_Laenge, ID_Format, Adresse, Lux };
Senderfehler Sendereintrag_pruefen(const std::string& id, const std::string& adresse, int lux);
// The reason in the assignment window's words ("" for Keiner).
std::string Senderfehler_Text(Senderfehler f);

// The EnOcean kind (Enocean_Typ) of a device type: 81 to 83 give 1, 84 to 86
// give 2, 87 gives 3, 88 gives 4, 89 gives 5. Every other type gives 0: it has
// no radio transmitter, so a device of it holds no transmitter assignment.
int Enocean_Art(int typ);

// Gives device slot d the EnOcean kind of its type, wherever a type is chosen,
// a definition confirmed or a device pasted; a device whose type is no
// transmitter keeps the kind it holds.
void Enocean_Art_setzen(Projekt& p, int d);

// Whether device slot d holds a transmitter assignment: an ID or a receiver
// (0 to 15), what the download sends. A key or location text alone is sent
// nowhere and stays with the device.
bool Sender_zugeordnet(const Projekt& p, int d);
// Clears the assignment of device slot d: ID, key text and location text
// empty, no receiver. Its kind, Lux value and options stay with the device.
void Sender_Zuordnung_leeren(Projekt& p, int d);
// "ID 0A0B0C01, Empfänger 5" ("ohne ID", "ohne Empfänger"): how a message
// names a transmitter.
std::string Sender_nennen(const std::string& id, int empfaenger);

// "Kombination 2, Position 5": the device slot as the messages name it.
std::string Enocean_Platz(int zeile);

// How many transmitters receiver r holds once device slot `zeile` names it
// and the slots in `frei` (their transmitters move to `zeile`) name none.
int Sender_nach_Zuordnung(const Projekt& p, int r, int zeile, const std::vector<int>& frei);

// Whether device slot `zeile`, at bus address `adresse`, may be stored with
// the transmitter `id` assigned to receiver r (0..15) and Lux value `lux`,
// once the slots in `frei` have given the ID up: the entry as the download
// takes it; room in the receiver (only when `neuer_empfaenger`: a slot that
// keeps its receiver takes no further place in it); and no other slot with
// the same ID, as a transmitter serves one device. The first rule that fails
// decides; text is the reason in the assignment window's words.
enum class Zuordnungsfehler { Keiner, Eintrag, Voll, Doppelt };
struct Zuordnung_Pruefung {
    Zuordnungsfehler art = Zuordnungsfehler::Keiner;
    std::string text;
};
Zuordnung_Pruefung Enocean_Zuordnung_pruefen(const Projekt& p, int zeile, const std::string& adresse,
                                             const std::string& id, int r, int lux, const std::vector<int>& frei,
                                             bool neuer_empfaenger);

} // namespace rir
