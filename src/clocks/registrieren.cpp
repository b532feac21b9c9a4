#include "clocks/registrieren.h"

#include "clocks/form_setup_uhr.h"
#include "clocks/timer_trepp.h"
#include "clocks/uhr.h"
#include "clocks/uhr_astro.h"
#include "clocks/uhr_astro_rechner.h"
#include "shell/starter.h"

namespace rir {

namespace {
template <class Fenster> Fensterfabrik fabrik() {
    return [](Kontext& k, QWidget* parent) {
        Fenster f(k, parent);
        f.exec();
    };
}
} // namespace

void clocks_registrieren(Starter& s) {
    s.registrieren("Uhr", fabrik<uhrfenster::Uhr>());
    s.registrieren("Uhr_Astro", fabrik<Uhr_Astro>());
    s.registrieren("Uhr_Astro_Rechner", fabrik<Uhr_Astro_Rechner>());
    s.registrieren("Form_Setup_uhr", fabrik<Form_Setup_uhr>());
    s.registrieren("Timer_trepp", fabrik<Timer_trepp>());
}

} // namespace rir
