#pragma once
// Event records: what every input event, clock entry and timer event does to
// the switch outputs (as bit planes), the dimmer channels (as 8-byte dimmer
// blocks) and the timers. All events are encoded once, before the link is
// opened; the records of the changed events are then laid out from these
// tables and sent.
#include <memory>

#include "model/projekt.h"
#include "transfer/kodierung.h"

namespace rir {

inline constexpr int kSchaltmodule = 64;
inline constexpr int kDimmermodule = 32;
inline constexpr int kEbenenTaste = 3;   // Ein, Aus, Um
inline constexpr int kEbenenUhr = 5;     // plus sperren, entsperren

// Schaltebenen and Dimmerblock of every event, event first, then module, then
// plane or byte.
struct Ereignistabellen {
    Tab3<std::uint8_t, kEingaenge, kSchaltmodule, kEbenenTaste> Taste_Ebenen{};
    Tab3<std::uint8_t, kSchaltzeiten, kSchaltmodule, kEbenenUhr> Uhr_Ebenen{};
    Tab3<std::uint8_t, kTimerereignisse, kSchaltmodule, kEbenenTaste> Timer_Ebenen{};
    Tab3<std::uint8_t, kEingaenge, kDimmermodule, 8> Taste_Dimmerblock{};
    Tab3<std::uint8_t, kSchaltzeiten, kDimmermodule, 8> Uhr_Dimmerblock{};
    Tab3<std::uint8_t, kTimerereignisse, kDimmermodule, 8> Timer_Dimmerblock{};
};

// Plane bits of one switch code; bit k stands for plane Pk.
std::uint8_t Schaltfunktion_Ebenen(int code);        // input events (0..7)
std::uint8_t Timer_Schaltfunktion_Ebenen(int code);  // timer events (0..6)
std::uint8_t Uhr_Schaltfunktion_Ebenen(int code);    // clock entries (0..20)

// Fills all six tables. A brightness or speed beyond its range (only from a
// damaged file) is limited to it so it cannot spill into the neighbouring
// channel; codes outside their tables set no bit.
void Ereignistabellen_vorberechnen(const Projekt& p, Ereignistabellen& t);

enum class Ereignisfamilie { Eingang, Uhr, Timer };
enum class Ereignisteil { Switch, Dimmer };

inline constexpr std::size_t kGroesseSwitchEingang = 204, kGroesseSwitchUhr = 364, kGroesseSwitchTimer = 204,
                             kGroesseDimmerteil = 256;

int Ereignisse_letzter_Index(Ereignisfamilie f);   // 1023, 255, 63
std::uint32_t Ereignisteil_Adresse(Ereignisfamilie f, Ereignisteil t, int r);

// The switch or dimmer part of record r, laid out from the tables (and, for
// the timer masks and dimmer locks, from the project).
Speicherposten Ereignisteil_kodieren(const Projekt& p, const Ereignistabellen& t, Ereignisfamilie f, Ereignisteil teil,
                                     int r);

} // namespace rir
