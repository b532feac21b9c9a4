#pragma once
// CAN telegrams put on the field bus by the controller.
#include <string>

#include "link/leitung.h"

namespace rir {

// "X" + identifier (4 hex) + length (2 hex) + data (16 hex).
std::string Befehl_CAN_Telegramm(const std::string& kennung, const std::string& laenge, const std::string& daten);

// Text shown after a failed telegram: the first three characters of Antwort
// and the table's text ("F80: Die CAN-Adresse ist nicht im gültigen Bereich").
std::string Fehlertabelle_CAN(const std::string& antwort);

// Opens the link, sends the telegram, expects "F00", reports any other
// outcome and closes the link. Kommfehler 0 only after "F00".
void CAN_Telegramm_senden(Leitung& l, const std::string& kennung, const std::string& laenge,
                          const std::string& daten);

} // namespace rir
