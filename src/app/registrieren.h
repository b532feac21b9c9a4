#pragma once
// Registers the app export window ("RARodo_Form") and the IP cameras window
// ("IP_Kameras") with the launcher.
namespace rir {

class Starter;
void app_registrieren(Starter& s);

} // namespace rir
