/*
 * Puts the factories of three modal windows into the launcher, which then opens them by these
 * names.
 */
#include "inputs4/registrieren.h"

#include "inputs4/auswahl_taster.h"
#include "inputs4/einmask.h"
#include "kontext/starter.h"

namespace rir {

void inputs4_registrieren(Starter& s) {
    s.registrieren("Einmask", modal_fabrik<Einmask>());
    s.registrieren("Auswahl_Taster", modal_fabrik<Auswahl_Taster>());
    s.registrieren("Auswahl_Taster_2", modal_fabrik<Auswahl_Taster_2>());
}

} // namespace rir
