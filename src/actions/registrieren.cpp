/*
 * Ties six window names to factories for their classes; a window is reachable only under the exact
 * string given here, so a renamed class must keep its string.
 */
#include "actions/registrieren.h"

#include "actions/aktionsmaske.h"
#include "actions/einstellfenster.h"
#include "kontext/starter.h"

namespace rir {

void actions_registrieren(Starter& s) {
    s.registrieren("Actmask", modal_fabrik<Actmask>());
    s.registrieren("Actmask_uhr", modal_fabrik<Actmask_uhr>());
    s.registrieren("Actmask_timer", modal_fabrik<Actmask_timer>());
    s.registrieren("Actmask_init", modal_fabrik<Actmask_init>());
    s.registrieren("Dimmermode", modal_fabrik<Dimmermode>());
    s.registrieren("Storentimer", modal_fabrik<Storentimer>());
}

} // namespace rir
