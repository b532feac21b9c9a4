/*
 * Gives the launcher a factory for each window, so that a caller can open "Uhr_Astro" or another
 * by its text without including its class; both spellings must match.
 */
#include "clocks/registrieren.h"

#include "clocks/form_setup_uhr.h"
#include "clocks/timer_trepp.h"
#include "clocks/uhr.h"
#include "clocks/uhr_astro.h"
#include "clocks/uhr_astro_rechner.h"
#include "kontext/starter.h"

namespace rir {

void clocks_registrieren(Starter& s) {
    s.registrieren("Uhr", modal_fabrik<Uhrfenster>());
    s.registrieren("Uhr_Astro", modal_fabrik<Uhr_Astro>());
    s.registrieren("Uhr_Astro_Rechner", modal_fabrik<Uhr_Astro_Rechner>());
    s.registrieren("Form_Setup_uhr", modal_fabrik<Form_Setup_uhr>());
    s.registrieren("Timer_trepp", modal_fabrik<Timer_trepp>());
}

} // namespace rir
