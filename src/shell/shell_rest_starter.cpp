/*
 * Ties four window names to factories for their dialogs; the names are plain strings, so a
 * caller's spelling must match exactly.
 */
#include "shell/shell_rest_starter.h"

#include "shell/backref_fenster.h"
#include "shell/fotos.h"
#include "shell/infofenster.h"
#include "kontext/starter.h"
#include "shell/touchpanel_fenster.h"

namespace rir {

void shell_rest_registrieren(Starter& s) {
    s.registrieren("Infofenster", modal_fabrik<Infofenster>());
    s.registrieren("Backref", modal_fabrik<Backref>());
    s.registrieren("Fotos", modal_fabrik<Fotos>());
    s.registrieren("Touchpanel_Referenz", modal_fabrik<Touchpanel_Referenz>());
}

} // namespace rir
