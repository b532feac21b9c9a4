#pragma once
// Whether the texts of a window fit their controls in the window's fonts.
#include <string>
#include <vector>

class QWidget;

namespace rir::test {

// One line per control whose text does not fit, "Fenster/Name: ...". Tab bars
// are switched through every tab, so controls of every page are seen.
std::vector<std::string> texte_pruefen(QWidget& fenster);

} // namespace rir::test
