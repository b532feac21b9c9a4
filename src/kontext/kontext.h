#pragma once
// The application context: the project, the link state, the current selection
// and the settings read at start-up, plus the services every window uses.
// main() builds one; every window gets a reference. There are no globals.
#include <array>
#include <memory>
#include <string>

#include "kontext/starter.h"
#include "kontext/uhrfelder.h"
#include "kontext/verbindung.h"
#include "model/melder.h"
#include "model/projekt.h"
#include "model/zufall.h"
#include "platform/einstellungen.h"
#include "platform/uhr.h"

namespace rir {

// Settings read at start-up that are not connection settings.
struct Programmeinstellungen {
    std::string Standardordner = heimordner();
    std::array<std::string, 21> Sowi_Zeit;   // [1..20]
    std::int16_t Richt_Mode = 0;
    std::int16_t Epson = 0;
    std::int16_t EventSperr = 0;
};

// State of the running program that is neither project data nor a setting.
struct Sitzung {
    std::int16_t Schreibgeschuetzt = 0;   // project opened with the read-only box ticked
    Uhrfelder uhrfelder;                  // what the clock panel prepares for the upload
    std::string Textdatei_Name;           // file of the last documentation export
    bool Notizzeichen_erklaert = false;   // the notes box told why it refuses "ý" and "ú"
};

struct Kontext {
    Kontext(Melder& m, Uhr& u, Einstellungsspeicher& s, std::uint32_t saat)
        : melder(m), uhr(u), speicher(s), zufall(saat), projekt(neues_projekt(zufall)),
          arbeit(std::make_unique<Arbeitsdaten>()) {}

    Melder& melder;
    Uhr& uhr;
    Einstellungsspeicher& speicher;
    Zufall zufall;

    std::unique_ptr<Projekt> projekt;
    std::unique_ptr<Arbeitsdaten> arbeit;
    Auswahl auswahl;
    Verbindung link;
    Programmeinstellungen einstellungen;
    Sitzung sitzung;
    Starter starter;

    Projekt& p() { return *projekt; }
};

} // namespace rir
