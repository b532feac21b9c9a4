#pragma once
// What the about box shows, and its query of the controller's version and of
// the project file name stored in the controller.
#include <string>

#include "link/leitung.h"
#include "link/protokoll.h"
#include "model/projekt.h"

namespace rir {

inline constexpr const char* kNichtAbgefragt = "---";
inline constexpr std::uint32_t kSpeicher_Dateiname_Start = 0x000808;
inline constexpr std::uint32_t kSpeicher_Dateiname_Ende = 0x00081F;
inline constexpr int kAntwort_Lesen_Dateiname = 51;   // 48 hex digits + checksum + CR

struct Infofenster_Inhalt {
    std::string Text5;     // program version
    std::string Text4;     // interface in use
    std::string Label11;   // version of the communication library
    std::string Text7;     // file format of the project
    std::string Text2 = kNichtAbgefragt;   // controller version
    std::string Text6 = kNichtAbgefragt;   // file name stored in the controller
};

// Fills the fields from the link settings without touching the controller.
// Link kinds other than serial and TCP leave interface and library empty.
Infofenster_Inhalt Infofenster_fuellen(const Projekt& p, Leitung& l);

struct Steuerung_Info {
    std::string version = kNichtAbgefragt;
    std::string dateiname = kNichtAbgefragt;
};

// Opens the link, asks "V", selects the stored name with "D" and reads it with
// "R", then closes the link again whatever happened. Sets Master_Version when
// the controller answered "V". Failures are told through the link's Melder.
Steuerung_Info Steuerung_abfragen(Projekt& p, Leitung& l);

// The click on the interface field: hides its text behind "----" and brings
// it back on the next click.
void Schnittstelle_umschalten(std::string& feld, std::string& gemerkt);

} // namespace rir
