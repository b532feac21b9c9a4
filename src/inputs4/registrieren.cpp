#include "inputs4/registrieren.h"

#include "inputs4/auswahl_taster.h"
#include "inputs4/einmask.h"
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

void inputs4_registrieren(Starter& s) {
    s.registrieren("Einmask", fabrik<Einmask>());
    s.registrieren("Auswahl_Taster", fabrik<Auswahl_Taster>());
    s.registrieren("Auswahl_Taster_2", fabrik<Auswahl_Taster_2>());
}

} // namespace rir
