#pragma once
// Registers every window with the context's launcher, as the program does at
// start-up (the window tests open the same set).

namespace rir {

struct Kontext;

void fenster_registrieren(Kontext& k);

} // namespace rir
