#pragma once
// Windows-1252 <-> UTF-8. Every one of the 256 bytes maps to one character and
// back; the five bytes Windows-1252 leaves unassigned map to the C1 controls of
// the same value, so a file read and written again is byte-identical.
#include <string>
#include <string_view>

namespace rir {

std::string cp1252_nach_utf8(std::string_view bytes);
// Characters without a Windows-1252 byte become '?'; `ersetzt` (when given) is
// set to true when that happened, and left alone otherwise.
std::string utf8_nach_cp1252(std::string_view utf8, bool* ersetzt = nullptr);
// Unicode code point of one Windows-1252 byte.
char32_t cp1252_zeichen(unsigned char b);

} // namespace rir
