#include "shell/shell_rest_starter.h"

#include "shell/backref_fenster.h"
#include "shell/fotos.h"
#include "shell/infofenster.h"
#include "shell/starter.h"
#include "shell/touchpanel_fenster.h"

namespace rir {

namespace {
template <class Fenster> Fensterfabrik fabrik() {
    return [](Kontext& k, QWidget* parent) {
        Fenster f(k, parent);
        f.exec();
    };
}
} // namespace

void shell_rest_registrieren(Starter& s) {
    s.registrieren("Infofenster", fabrik<Infofenster>());
    s.registrieren("Backref", fabrik<Backref>());
    s.registrieren("Fotos", fabrik<Fotos>());
    s.registrieren("Touchpanel_Referenz", fabrik<Touchpanel_Referenz>());
}

} // namespace rir
