#pragma once
// Readers of the older project file formats, one function per format code.
// Projekt_laden hands a file to them after it has reset the project with
// Projekt_loeschen, cut the extension from Projekt_Pfad (the file is
// Projekt_Pfad + ".qel"), read the file's bytes and set Dateityp to line 2.
//
// Each reader makes its own calls and boxes (backup copy, recent-file list,
// conversions, Projekt_geaendert) and sets Projekt_Pfad to "Namenlos" when it
// gives up. `datei` holds the file's raw bytes as read by the dispatch; a
// reader that first writes a backup copy may read the file anew.
#include <cstddef>
#include <string>
#include <string_view>

#include "model/projektdatei.h"

namespace rir {

void Projekt_laden_710(Projekt& p, Dateidienste& d, std::string_view datei);
void Projekt_laden_700(Projekt& p, Dateidienste& d, std::string_view datei);
void Projekt_laden_600(Projekt& p, Dateidienste& d, std::string_view datei);
void Projekt_laden_500(Projekt& p, Dateidienste& d, std::string_view datei);

// Refuses a file whose code no reader knows: a box naming the code (when it
// has exactly three characters), then Projekt_Pfad = "Namenlos".
// `zeile2` is line 2 as read (UTF-8).
void Format_ablehnen(Projekt& p, Dateidienste& d, const std::string& zeile2);

// ---- Without the disk (tests, benchmarks) ----

// Reads the bytes of a file of format "710", "700", "600" or "500" (taken from
// its line 2) into p, which the caller has reset with Projekt_loeschen, and
// runs the conversions of that format. Sets Datei_Kennung and Notizen_Text;
// shows nothing and touches neither the recent-file list, Projekt_geaendert
// nor Dateityp. Bytes of any other code read nothing (zeilen 0, vollstaendig
// false). Any bytes are safe to pass.
Leseergebnis Projektdatei_alt_einlesen(Projekt& p, std::string_view bytes);

} // namespace rir
