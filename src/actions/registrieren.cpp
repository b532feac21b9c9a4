#include "actions/registrieren.h"

#include "actions/aktionsmaske.h"
#include "actions/einstellfenster.h"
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

void actions_registrieren(Starter& s) {
    s.registrieren("Actmask", fabrik<Actmask>());
    s.registrieren("Actmask_uhr", fabrik<Actmask_uhr>());
    s.registrieren("Actmask_timer", fabrik<Actmask_timer>());
    s.registrieren("Actmask_init", fabrik<Actmask_init>());
    s.registrieren("Dimmermode", fabrik<Dimmermode>());
    s.registrieren("Storentimer", fabrik<Storentimer>());
}

} // namespace rir
