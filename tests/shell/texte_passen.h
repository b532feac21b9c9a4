#pragma once
// Whether the texts of a window fit their controls in the window's fonts.
#include <functional>
#include <string>
#include <vector>

#include "shell_fixture.h"

class QWidget;

namespace rir::test {

// A small project, as an installer has it after the first evening.
void kleines_projekt(Umgebung& u);

// Opens the launcher's window `name`, runs `pruefung` on it once it is up and
// closes it again (and any window it left open).
std::vector<std::string> fenster_pruefen(Kontext& k, const std::string& name,
                                         const std::function<std::vector<std::string>(QWidget&)>& pruefung);

// Every window of the launcher, opened in turn over a small project: a test
// failure for each line `pruefung` gives.
void jedes_fenster_pruefen(const std::function<std::vector<std::string>(QWidget&)>& pruefung);
// The astronomical time window, grown (astro_wachsen) before `pruefung` runs.
void gewachsenes_astrofenster_pruefen(const std::function<std::vector<std::string>(QWidget&)>& pruefung);

// The astronomical time window grown to its full height: "Sonnenuntergang +
// Zufall" chosen in its mode list by keyboard (End), as the user does.
void astro_wachsen(QWidget& fenster);

// One line per control whose text does not fit, "Fenster/Name: ...". Tab bars
// are switched through every tab, so controls of every page are seen.
std::vector<std::string> texte_pruefen(QWidget& fenster);

} // namespace rir::test
