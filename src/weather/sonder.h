#pragma once
// Hand switching of outputs and dimmer channels, and the bus coupler of the
// audio gateway behind the access code.
#include <string>

#include "link/leitung.h"
#include "model/projekt.h"

namespace rir {

struct CAN_Telegramm {
    std::string kennung, laenge, daten;
};

// Output simulation. k: output 0..7 or channel 0..3; -1 for "Alle".
CAN_Telegramm Schalttelegramm(int modul, int k, bool ein);
CAN_Telegramm Dimmtelegramm(int modul, int k, bool ein);
// Sends it; true when the controller accepted it (Kommfehler 0).
bool Telegramm_senden(Leitung& l, const CAN_Telegramm& t);

// Gateway coupler and the reset behind the access code. The code lives in the
// settings store under this key; the default stands for a store without it.
inline constexpr const char* kZugangscode_Schluessel = "Sonderfunktionen_Zugangscode";
inline constexpr const char* kZugangscode_Standard = "8362";
// The typed text against the stored code; an empty text never passes.
bool Zugangscode_richtig(const std::string& text, const std::string& code);

// The four address boxes as typed. Result "" when all are usable, else the
// message to show; the numbers are then in the out-parameters.
struct Koppler_Adressen {
    int tunnel = 0, block1 = 0, block2 = 0, switch_adresse = 0;
};
std::string Koppler_Adressen_lesen(const std::string& t1, const std::string& t2, const std::string& t3,
                                   const std::string& t4, Koppler_Adressen& a);
CAN_Telegramm Koppler_Adressen_Telegramm(const Koppler_Adressen& a);
CAN_Telegramm Koppler_Kontrolle_Telegramm(const Koppler_Adressen& a);

// The controller may still hold the coupler's earlier report, and a new one
// could not be told from it: another device is asked a harmless question
// first, the version of an EnOcean receiver of the project ('A' 'V'). The
// receiver: the first one built in that does not share the coupler's
// identifier (tunnelling address), as the question would reach the coupler
// too; -1 when the project has none.
int Empfaenger_fuer_Zwischenfrage(const Projekt& p, int tunnel);
CAN_Telegramm Versionsfrage_Telegramm(int empfaenger);

// Text9: identifier, length and the data bytes in pairs of bytes.
std::string Busantwort_gruppiert(const std::string& antwort);

// The coupler's report in words: whether it names the addresses sent (block
// 1, block 2, switch). Nothing fixes the report's layout; it is read as
// 'A' 'x', then the three addresses, two bytes each, and a report in another
// form is said to be one the words cannot read (the boxes show it as it came).
std::string Koppler_Bericht(const std::string& antwort, const Koppler_Adressen& gesendet);

// The reset of all app properties.
void App_Eigenschaften_zuruecksetzen(Projekt& p);

} // namespace rir
