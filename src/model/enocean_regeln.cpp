/*
 * Checks transmitter assignments and keeps the assignment fields of a device slot.
 * Enocean_Zuordnung_pruefen is the full check: it takes the entry's own rules from
 * Sendereintrag_pruefen, then the receiver's room from Sender_nach_Zuordnung, then looks for the
 * same ID in other slots. Slots listed in `frei` are passed over in the last two steps, as their
 * transmitter is about to move. A receiver outside 0 to kEmpfaenger - 1 means none.
 */
#include "model/enocean_regeln.h"

#include <algorithm>

#include "model/wertpruefung.h"
#include "model/zahltext.h"

namespace rir {

Senderfehler Sendereintrag_pruefen(const std::string& id, const std::string& adresse, int lux) {
    const std::vector<std::string> z = Zeichen_teilen(id);
    if (z.size() != 8) return Senderfehler::ID_Laenge;
    // The size test comes first because a character may span several bytes and c[0] would see only
    // one. Lower case fails: "0a0b0c01" has the right length but gives ID_Format.
    for (const std::string& c : z)
        if (c.size() != 1 || !((c[0] >= '0' && c[0] <= '9') || (c[0] >= 'A' && c[0] <= 'F')))
            return Senderfehler::ID_Format;
    if (!Busadresse(adresse)) return Senderfehler::Adresse;
    if (lux < 0 || lux > 255) return Senderfehler::Lux;
    return Senderfehler::Keiner;
}

std::string Senderfehler_Text(Senderfehler f) {
    switch (f) {
    case Senderfehler::Keiner: return {};
    case Senderfehler::ID_Laenge: return "Die ID muss 8 Zeichen lang sein";
    case Senderfehler::ID_Format: return "Die ID ist nicht korrekt (falsches Zahlenformat)";
    case Senderfehler::Adresse:
        return "Das Gerät hat keine gültige Adresse (nur Zahlen von 0 bis 255 erlaubt), und der Empfänger meldet "
               "seine Tasten unter dieser Adresse. Bitte Adresse definieren";
    case Senderfehler::Lux: return "Der Lux-Wert des Geräts ist ungültig (nur Zahlen von 0 bis 255 erlaubt)";
    }
    return {};
}

int Enocean_Art(int typ) {
    if (typ >= 81 && typ <= 83) return 1;
    if (typ >= 84 && typ <= 86) return 2;
    if (typ >= 87 && typ <= 89) return typ - 84;
    return 0;
}

// Needs d from 0 to kApparate - 1. Kind 0 makes the condition false, which keeps the stored kind.
void Enocean_Art_setzen(Projekt& p, int d) {
    const auto i = static_cast<std::size_t>(d);
    if (const int art = Enocean_Art(p.Apparat_Typ[i])) p.Enocean_Typ[i] = static_cast<i16>(art);
}

namespace {
bool slot_ok(int d) { return d >= 0 && d < kApparate; }
} // namespace

bool Sender_zugeordnet(const Projekt& p, int d) {
    if (!slot_ok(d)) return false;
    const auto i = static_cast<std::size_t>(d);
    const int r = p.Enocean_Empfaenger[i];
    // Either half is enough: a receiver without an ID counts, and so does an ID whose receiver is
    // kKeinEmpfaenger.
    return !p.Enocean_ID[i].empty() || (r >= 0 && r < kEmpfaenger);
}

void Sender_Zuordnung_leeren(Projekt& p, int d) {
    if (!slot_ok(d)) return;
    const auto i = static_cast<std::size_t>(d);
    p.Enocean_ID[i].clear();
    p.Enocean_Schluessel[i].clear();
    p.Enocean_Ort[i].clear();
    // Not 0, which is a valid receiver.
    p.Enocean_Empfaenger[i] = kKeinEmpfaenger;
}

std::string Sender_nennen(const std::string& id, int empfaenger) {
    return (id.empty() ? std::string("ohne ID") : "ID " + id) + ", " +
           (empfaenger >= 0 && empfaenger < kEmpfaenger ? "Empfänger " + std::to_string(empfaenger)
                                                        : std::string("ohne Empfänger"));
}

// Both numbers count from 0: slot 37 is "Kombination 2, Position 5".
std::string Enocean_Platz(int zeile) {
    return "Kombination " + std::to_string(zeile / 16) + ", Position " + std::to_string(zeile % 16);
}

int Sender_nach_Zuordnung(const Projekt& p, int r, int zeile, const std::vector<int>& frei) {
    // Starts at 1 for `zeile` itself, which the loop skips so that it is not counted twice. With
    // 31 other slots on r the result is 32, or 31 if one of them is in `frei`.
    int n = 1;
    for (int i = 0; i < kApparate; ++i)
        if (i != zeile && p.Enocean_Empfaenger[static_cast<std::size_t>(i)] == r &&
            std::find(frei.begin(), frei.end(), i) == frei.end())
            ++n;
    return n;
}

Zuordnung_Pruefung Enocean_Zuordnung_pruefen(const Projekt& p, int zeile, const std::string& adresse,
                                             const std::string& id, int r, int lux, const std::vector<int>& frei,
                                             bool neuer_empfaenger) {
    if (const Senderfehler f = Sendereintrag_pruefen(id, adresse, lux); f != Senderfehler::Keiner)
        return {Zuordnungsfehler::Eintrag, Senderfehler_Text(f)};
    // The count already includes this slot, so 32 passes and 33 is refused.
    if (neuer_empfaenger && Sender_nach_Zuordnung(p, r, zeile, frei) > kSender_pro_Empfaenger)
        return {Zuordnungsfehler::Voll, "Es können maximal 32 Sender-IDs zu einem Empfänger zugewiesen werden"};
    for (int i = 0; i < kApparate; ++i) {
        // The entry check above has ensured eight characters, so slots with an empty ID cannot
        // match here. The lowest matching slot is the one named.
        if (i == zeile || p.Enocean_ID[static_cast<std::size_t>(i)] != id ||
            std::find(frei.begin(), frei.end(), i) != frei.end())
            continue;
        const int bei = p.Enocean_Empfaenger[static_cast<std::size_t>(i)];
        const std::string empfaenger =
            bei >= 0 && bei < kEmpfaenger ? ", Empfänger " + std::to_string(bei) : std::string();
        return {Zuordnungsfehler::Doppelt,
                "Die ID " + id + " hat schon ein anderes Gerät (" + Enocean_Platz(i) + empfaenger + ")"};
    }
    return {};
}

} // namespace rir
