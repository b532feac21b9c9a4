#pragma once
// Conversions of data read from older project files, and the old code tables
// those files use.
#include <optional>
#include <string_view>

#include "model/projekt.h"

namespace rir {

// Brings the dimmer parts of input events of files without the "ETB" marker in
// line 3 (Datei_Kennung) to the current coding. Does nothing when
// Datei_Kennung is exactly "ETB". The table is not idempotent, so converted
// data carry the marker: Datei_Kennung becomes "ETB" afterwards and a second
// call changes nothing.
void Tastenfunktionen_konvertieren(Projekt& p);

// After a "500" file: switch codes 6 to 13 of input events become timer
// actions, every has-action and modified flag is derived from the action
// tables, and the eight old timer times become time texts and names.
// Runs once per file read: the codes 6 to 13 are gone afterwards.
void Konvertiere_V5(Projekt& p);

// ---- Old code tables ----
// An old switch code, matched as the text of its line, turned into the
// current code; nullopt when the line is in no row (the element keeps its
// value). An empty line gives 0.
std::optional<i16> Schaltfunktion_alt(std::string_view zeile);        // into Taste_Ausgang
std::optional<i16> Timer_Schaltfunktion_alt(std::string_view zeile);  // into Timer_Ausgang
std::optional<i16> Uhr_Schaltfunktion_alt(std::string_view zeile);    // into Uhr_Ausgang
// Taste_Ausgang of a "500" file: "" and "0" to "5" as Schaltfunktion_alt,
// "6" to "13" kept as 6 to 13 (the output follows timer 0 to 7) until
// Konvertiere_V5 turns them into timer actions.
std::optional<i16> Schaltfunktion_alt_V5(std::string_view zeile);
// LED link of a "500" file (0..127 output, 128..159 dimmer channel, 160 off,
// 161 on) as LED_Ziel.
i16 LED_Ziel_alt(i16 alt);

} // namespace rir
