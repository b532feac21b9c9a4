/*
 * Finds everything in a project that acts on one chosen target. Backref_Zielliste builds the
 * target list, and Backref_suchen turns an index of that list back into a kind and a number, so
 * both must keep the same order. The search then scans key inputs, clock entries and timer steps
 * in turn and appends one text line per hit. It only reads the project and keeps nothing between
 * calls.
 */
#include "shell/backref.h"

#include <array>

#include "model/zahltext.h"

namespace rir {

namespace {

// Indexed by the clock entry's row w; the eighth row is the daily one, not a weekday.
constexpr const char* kTagname[8] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag",
                                     "Freitag", "Samstag", "Sonntag", "Täglich"};
constexpr i16 kWetterstation = 75;

enum class Zielart { Ausgang, Dimmer, Timer };

// A dimmer action has four parts, and one nonzero part is enough to count as a hit.
bool dimmer_wirkt(const std::array<i16, 4>& teile) {
    for (i16 t : teile)
        if (t != 0) return true;
    return false;
}

} // namespace

// Outputs and dimmer channels are numbered by group and place: output 13 appears as "O1-5", dimmer
// channel 6 as "D1-2". The order must fit kBackref_Dimmer_Start and kBackref_Timer_Start.
std::vector<std::string> Backref_Zielliste(const Projekt& p) {
    std::vector<std::string> liste;
    liste.reserve(kBackref_Eintraege);
    for (int n = 0; n < kAusgaenge; ++n)
        liste.push_back("O" + std::to_string(n / 8) + "-" + std::to_string(n % 8) + ": " + p.Ausgangsname[n]);
    for (int d = 0; d < kDimmerkanaele; ++d)
        liste.push_back("D" + std::to_string(d / 4) + "-" + std::to_string(d % 4) + ": " + p.Dimmername[d]);
    for (int t = 0; t < kTimer; ++t) liste.push_back("T" + std::to_string(t) + ": " + p.Timername[t]);
    return liste;
}

std::vector<std::string> Backref_suchen(const Projekt& p, int listenindex) {
    std::vector<std::string> zeilen;
    // Also catches the -1 that a combo box reports when nothing is selected.
    if (listenindex < 0 || listenindex >= kBackref_Eintraege) return zeilen;
    Zielart art;
    int ziel;
    // Index 518, for example, lies between 512 and 640 and so means dimmer channel 518 - 512 = 6.
    if (listenindex < kBackref_Dimmer_Start) {
        art = Zielart::Ausgang;
        ziel = listenindex;
    } else if (listenindex < kBackref_Timer_Start) {
        art = Zielart::Dimmer;
        ziel = listenindex - kBackref_Dimmer_Start;
    } else {
        art = Zielart::Timer;
        ziel = listenindex - kBackref_Timer_Start;
    }

    // Tests whether input e acts on the chosen target; used for the inputs of devices and for
    // those without one.
    auto trifft = [&](int e) {
        switch (art) {
        case Zielart::Ausgang: return p.Taste_Ausgang[e][ziel] != 0;
        case Zielart::Dimmer: return dimmer_wirkt(p.Taste_Dimmer[e][ziel]);
        case Zielart::Timer: return p.Taste_Timer[e][ziel] != 0;
        }
        return false;
    };

    // Key events of every device in the installation tree.
    std::array<bool, kEingaenge> getragen{};
    for (int b = 0; b < kKombis; ++b)
        for (int pos = 0; pos < 16; ++pos) {
            // Devices are stored flat, 16 positions per combination: combination 2, position 3 is
            // device 35.
            const int a = b * 16 + pos;
            // Every input of the device is its own, but only its own key
            // slots hold its texts: beyond them a slot belongs to the next
            // device or combination.
            for (const Apparattaste& t : Apparat_Tasten(p, b, pos)) {
                // Remembers that a device carries this input, so the loop over the remaining
                // inputs does not list it a second time.
                getragen[t.eingang] = true;
                if (!trifft(t.eingang)) continue;
                // A negative slot means the key has no text of its own; the hit is still listed,
                // with the text left empty.
                const std::string& text = t.slot >= 0 ? p.Tasten_Text[t.slot] : std::string();
                // Taking off t.k before dividing by 4 labels the line by where the device's inputs
                // start: input 22 with k = 2 gives 20 / 4, so "i5".
                std::string z = "i" + std::to_string((t.eingang - t.k) / 4) + ": " + p.Kombi_Standort[b] + " - " +
                                p.Kombi_Bezeichnung[b] + " - " + text;
                // For this device type, inputs come in pairs, one for the condition being met and
                // one for it not being met: k = 4 and k = 5 both belong to Wetterfunktion 2.
                if (p.Apparat_Typ[a] == kWetterstation)
                    z += " Wetterfunktion " + std::to_string(t.k / 2) +
                         (t.k % 2 == 0 ? " - Prüfbedingung erfüllt" : " - Prüfbedingung nicht erfüllt");
                zeilen.push_back(std::move(z));
            }
        }

    // Actions stay with their input when no device of the tree carries it
    // (set in the four-key editor, or left by a deleted device); they act
    // all the same once a module sends that input.
    for (int e = 0; e < kEingaenge; ++e)
        if (!getragen[e] && trifft(e))
            zeilen.push_back("i" + std::to_string(e / 4) + ": Eingang ohne Apparat im Baum - Taste " +
                             std::to_string(e % 4 + 1) + " - " + p.EingangText[e]);

    // Clock entries.
    for (int c = 0; c < 2; ++c)
        for (int w = 0; w < 8; ++w)
            for (int r = 0; r < 16; ++r) {
                // Flat index over 2 clocks, 8 rows and 16 times: c = 1, w = 2, r = 5 gives 128 +
                // 32 + 5 = 165, shown as "Uhr 2, Mittwoch, Zeit 5".
                const int e = c * 128 + w * 16 + r;
                bool treffer = false;
                switch (art) {
                case Zielart::Ausgang: treffer = p.Uhr_Ausgang[e][ziel] != 0; break;
                case Zielart::Dimmer: treffer = dimmer_wirkt(p.Uhr_Dimmer[e][ziel]); break;
                case Zielart::Timer: treffer = p.Uhr_Timer[e][ziel] != 0; break;
                }
                if (treffer)
                    zeilen.push_back("Uhr " + std::to_string(c + 1) + ", " + kTagname[w] + ", Zeit " +
                                     std::to_string(r) + ": " + p.Uhr_Zweck[e] + " - " + p.Uhr_Zeittext[e]);
            }

    // Timer steps act on outputs and dimmer channels only.
    if (art == Zielart::Timer) return zeilen;
    for (int t = 0; t < kTimer; ++t)
        for (int s = 0; s < 4; ++s) {
            // Four steps per timer: timer 3, s = 1 is entry 13 and appears as "T3-2", because
            // steps are shown counting from 1.
            const int e = t * 4 + s;
            const bool treffer = art == Zielart::Ausgang ? p.Timer_Ausgang[e][ziel] != 0
                                                         : dimmer_wirkt(p.Timer_Dimmer[e][ziel]);
            if (treffer) zeilen.push_back("T" + std::to_string(t) + "-" + std::to_string(s + 1) + ": " + p.Timername[t]);
        }
    return zeilen;
}

} // namespace rir
