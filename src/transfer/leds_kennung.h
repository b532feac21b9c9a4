#pragma once
// Key LEDs of one input module, and the project identity with the file name
// that the next transfer reads back before it sends anything.
#include <optional>
#include <string>

#include "model/projekt.h"
#include "transfer/kodierung.h"

namespace rir {

inline constexpr std::uint32_t kAdresseTastenLeds = 0x3C0000;
inline constexpr std::uint32_t kAbstandTastenLeds = 0x400;
inline constexpr std::size_t kGroesseLedsKurz = 2, kGroesseLedsLang = 322;
inline constexpr std::uint32_t kAdresseProjektID = 0x000800;
inline constexpr std::size_t kGroesseProjektID = 32;   // 8 identity bytes + 24 name bytes

// Module a (0..255): the short form when all four keys are permanently on or
// off, else the long form with 40 target groups per key. A link outside
// 0..641 (damaged file) lights nothing.
Speicherposten Speicher_Tasten_LEDs_kodieren(const Projekt& p, int a);

// The identity (16 hex digits, made by Projekt_ID_erzeugen just before) and
// the project name: the part of the path after its last separator, in
// Windows-1252, cut or filled with blanks to 24 bytes. Refused when the
// identity is not 16 hex digits.
Kodiert<Speicherposten> Speicher_Projekt_ID_kodieren(const std::string& projekt_id, const std::string& projekt_pfad);

// The identity a transfer writes also names the calendar year of the day
// switching times the controller then holds, so a transfer in another year
// sends them again without anything new in the project file: groups 1 and 2
// (4 hex digits each) stay random, group 3 is the year, group 4 a check of the
// first three with its top bit set. A group that Projekt_ID_erzeugen draws
// never has that bit, so an older identity never seems to name a year.
std::string Kennung_mit_Jahr(const std::string& projekt_id, int jahr);
// The year an identity names; nullopt for an identity that names none.
std::optional<int> Jahr_aus_Kennung(const std::string& kennung);

} // namespace rir
