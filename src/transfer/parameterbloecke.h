#pragma once
// The six parameter blocks and the two short commands that every transfer
// sends whole: restart states, timer times, dimmer phases, thermostat inputs,
// blind parameters, the input lock and the catch-up flags.
#include <array>

#include "model/projekt.h"
#include "transfer/kodierung.h"

namespace rir {

inline constexpr std::size_t kGroesseA = 128, kGroesseQ = 256, kGroesseT = 96, kGroesseP = 256, kGroesseH = 128,
                             kGroesseM = 6;

Kodiert<Parameterbefehl> Befehl_Init_Aktoren(const Projekt& p);      // "A"
Kodiert<Parameterbefehl> Befehl_Init_Dimmer(const Projekt& p);       // "Q"
Kodiert<Parameterbefehl> Befehl_Timerzeiten(const Projekt& p);       // "T"
Kodiert<Parameterbefehl> Befehl_Dimmerphasen(const Projekt& p);      // "P"
Kodiert<Parameterbefehl> Befehl_Thermo_Parameter(const Projekt& p);  // "H"
Kodiert<Parameterbefehl> Befehl_Storen_Parameter(const Projekt& p);  // "M"

// "LD" 01 locks the controller's input and weather functions, 00 releases them.
Parameterbefehl Befehl_Eingaben_sperren(bool sperren);
// "LS": which clock commands the controller catches up after a restart.
Parameterbefehl Befehl_Nachholen(const Projekt& p);

// The six blocks in the order they are sent, with their progress line.
struct Parameterblock_Art {
    const char* name;
    const char* ueberschrift;
    Kodiert<Parameterbefehl> (*kodieren)(const Projekt&);
};
extern const std::array<Parameterblock_Art, 6> kParameterbloecke;

} // namespace rir
