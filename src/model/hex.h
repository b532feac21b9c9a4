#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "model/melder.h"

namespace rir {

// Fixed-width upper-case hex. Hex2/Hex4 refuse values that do not fit with the
// box "Ungültige Daten" and give "" (callers build commands from the result).
std::string Hex2(std::int32_t wert, Melder& melder);
std::string Hex4(std::int32_t wert, Melder& melder);
std::string Hex8(std::int32_t wert);
// Same as Hex2/Hex4 without a box: nullopt when the value does not fit.
std::optional<std::string> hex_fest(std::int32_t wert, int stellen);

// -1 for an empty text or any character outside 0-9 and A-F. Texts whose value
// does not fit into 31 bits also give -1, so -1 stays unambiguous.
std::int32_t Hex_nach_Zahl(const std::string& text);

// "HH.MM.SS" -> seconds since midnight, no range check; nullopt when a field
// is no decimal number (including texts shorter than 8 characters).
std::optional<double> Zeit_nach_Sekunden(const std::string& text);

void Zeitformat_Hinweis(Melder& melder);

} // namespace rir
