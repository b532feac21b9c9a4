#pragma once
// Registers the four-key editor ("Einmask") and its two push-button pickers
// ("Auswahl_Taster", "Auswahl_Taster_2") with the launcher.
namespace rir {

class Starter;
void inputs4_registrieren(Starter& s);

} // namespace rir
