#pragma once
// Clock data in the controller: the summer-time mode with its 20 switch dates,
// the manual clock choice, the date sequencer, and for every one of the 372 day
// slots the switching time of each of the 256 clock entries.
#include <array>
#include <string>

#include "model/projekt.h"
#include "transfer/kodierung.h"

namespace rir {

inline constexpr std::uint32_t kAdresseSommerzeitSequenzer = 0x362000;
inline constexpr std::size_t kGroesseSommerzeitSequenzer = 83;
inline constexpr std::uint32_t kAdresseSchaltzeiten = 0x362800;
inline constexpr std::uint32_t kAbstandSchaltzeiten = 0x400;
inline constexpr std::size_t kGroesseSchaltzeiten = 528;
inline constexpr int kTagesplaetze = 372;   // 12 months of 31 day slots

// sowi_zeit holds the switch dates at [1..20]. A switch date that is no date is
// refused with the hex conversion's box "Ungültige Daten", a sequencer date
// with "Ungültige Daten!" (title "Senden").
Kodiert<Speicherposten> Speicher_Sommerzeit_Sequenzer_kodieren(const Projekt& p, std::int16_t richt_mode,
                                                               const std::array<std::string, 21>& sowi_zeit);

// Day slot (month - 1) * 31 + (day - 1), 0..371.
inline int Tagesplatz(int monat, int tag) { return (monat - 1) * 31 + (tag - 1); }

// Record of month 1..12 and day 1..31 from Schaltzeit_Tabelle; refused when a
// value there is no whole number from 0 to 65535.
Kodiert<Speicherposten> Speicher_Schaltzeiten_kodieren(const Arbeitsdaten& a, int monat, int tag);

} // namespace rir
