#pragma once
// Conversions of data read from older project files.
#include "model/projekt.h"

namespace rir {

// Brings the dimmer parts of input events of files without the "ETB" marker in
// line 3 (Datei_Kennung) to the current coding. Does nothing when
// Datei_Kennung is exactly "ETB". Not idempotent: call it once per file read.
void Tastenfunktionen_konvertieren(Projekt& p);

} // namespace rir
