/*
 * Hands the launcher one start function per window name; each builds its dialog on the stack and
 * stays in exec() until it closes.
 */
#include "tree/registrieren.h"

#include "kontext/starter.h"
#include "tree/dialog_kombination.h"
#include "tree/einmask8.h"

namespace rir {

void tree_registrieren(Starter& s) {
    s.registrieren("Einmask8", [](Kontext& k, QWidget* parent) {
        Einmask8 f(k, parent);
        f.exec();
    });
    s.registrieren("Dialog_Kombination", [](Kontext& k, QWidget* parent) {
        Dialog_Kombination f(k, parent);
        f.exec();
    });
}

} // namespace rir
