#pragma once
// The touch-panel address reference: under which panel address the panel
// reaches each named key, output and dimmer channel of the project.
#include <string>
#include <vector>

#include "model/projekt.h"

namespace rir {

// " ---> GR  " followed by g \ 16 in decimal and g mod 16 as one hex digit.
std::string Panel_Adresse(int g);

struct Touchpanel_Bericht {
    std::vector<std::string> tasten;          // left box, one entry per line
    std::vector<std::string> rueckmeldungen;  // right box
};

Touchpanel_Bericht Touchpanel_erstellen(const Projekt& p);

// Lines as a text box holds them: every line followed by CR LF.
std::string zeilen_mit_crlf(const std::vector<std::string>& zeilen);

} // namespace rir
