#pragma once

namespace rir {

class Starter;

// Makes the action editors and the settings windows of this folder reachable
// by their names: "Actmask", "Actmask_uhr", "Actmask_timer", "Actmask_init",
// "Dimmermode", "Storentimer".
void actions_registrieren(Starter& s);

} // namespace rir
