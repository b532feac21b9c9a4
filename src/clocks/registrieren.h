#pragma once
// Registers the windows of the switching clocks with the launcher under their
// window names: "Uhr", "Uhr_Astro", "Uhr_Astro_Rechner", "Form_Setup_uhr",
// "Timer_trepp".
namespace rir {

class Starter;
void clocks_registrieren(Starter& s);

} // namespace rir
