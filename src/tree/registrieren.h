#pragma once
// Registers the installation editor ("Einmask8") and its address window
// ("Dialog_Kombination") with the launcher.
namespace rir {

class Starter;
void tree_registrieren(Starter& s);

} // namespace rir
