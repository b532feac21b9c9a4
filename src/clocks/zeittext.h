#pragma once
// Reading the two-digit parts of a time text "HH.MM.SS". A part counts only
// when both its characters are digits: a sign or a blank in a part is refused
// the same way as a value that is too large.
#include <optional>
#include <string>

namespace rir {

std::optional<int> zweistellig(const std::string& text, std::size_t pos);
// Seconds since midnight of a text that passed a time check; 0 for one that
// cannot be read (only possible for a field that was not checked).
int sekunden_von(const std::string& text);

} // namespace rir
