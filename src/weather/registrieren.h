#pragma once

namespace rir {

class Starter;

// Registers the weather, radio and service windows with the launcher under
// their names: "Wetterdisplay", "Wetterlogik", "Enocean_Definition",
// "Enocean_Send", "Ausgangssimulation_Switch", "Ausgangssimulation_Dim",
// "Eingabehilfe".
void weather_registrieren(Starter& s);

} // namespace rir
