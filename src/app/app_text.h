#pragma once
// Small conversions for the app descriptor: XML text, title and subtitle of a
// name split at "--", the address text of a feedback output, indentation.
#include <cstdint>
#include <string>
#include <string_view>

namespace rir {

// The text as the descriptor carries it: the five XML characters as entities,
// the nine letters the app knows (äöüÄÖÜéèà) as their UTF-8 byte pairs, every
// other character outside printable ASCII as ".". Input is UTF-8.
std::string RARodo_Form_XmlText(std::string_view text);

// The part before the first "--" (the whole text when there is none or when
// the text starts with it).
std::string RARodo_Form_Text_vor_Strichen(std::string_view text);
// The part after the first "--" (empty when there is none or when the text
// starts with it).
std::string RARodo_Form_Text_nach_Strichen(std::string_view text);

// "O<module>-<output>", "D<module>-<channel>", "-" for 640 and 641, "" else.
std::string RARodo_Form_Ausgangsadresse(std::int16_t code);

// 2 * level + 2 blanks.
std::string RARodo_Form_Einrueckung(std::int16_t ebene);

} // namespace rir
