#pragma once
// Key LEDs of one input module, and the project identity with the file name
// that the next transfer reads back before it sends anything.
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

} // namespace rir
