#pragma once
// The project model's file procedures as the shell calls them: with the
// program's boxes, its recent-file list and the hourglass pointer.
#include "kontext/kontext.h"

namespace rir {

bool projekt_laden(Kontext& k);       // Projekt_Pfad: file name with extension, or ""; as Projekt_laden
void projekt_speichern(Kontext& k);   // Projekt_Pfad + ".qel"; Speicherfehler tells a failure
void namen_exportieren(Kontext& k);   // Projekt_Pfad + ".iel"

} // namespace rir
