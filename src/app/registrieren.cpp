/*
 * Ties two window names to callbacks for the launcher; a callback builds its dialog on the stack
 * and returns once exec() ends.
 */
#include "app/registrieren.h"

#include "app/ip_kameras.h"
#include "app/rarodo_form.h"
#include "kontext/starter.h"

namespace rir {

void app_registrieren(Starter& s) {
    s.registrieren("RARodo_Form", [](Kontext& k, QWidget* parent) {
        RARodo_Form f(k, parent);
        f.exec();
    });
    s.registrieren("IP_Kameras", [](Kontext& k, QWidget* parent) {
        IP_Kameras f(k, parent);
        f.exec();
    });
}

} // namespace rir
