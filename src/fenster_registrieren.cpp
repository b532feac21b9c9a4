/*
 * Fills the context's launcher with window names and the functions that open them. Most areas add
 * their own names through a helper that gets the launcher; three windows are added directly.
 */
#include "fenster_registrieren.h"

#include "actions/registrieren.h"
#include "app/registrieren.h"
#include "clocks/registrieren.h"
#include "inputs4/registrieren.h"
#include "link/dienste/setup.h"
#include "link/update/bootloader.h"
#include "kontext/kontext.h"
#include "shell/shell_rest_starter.h"
#include "transfer/init_flash.h"
#include "tree/registrieren.h"
#include "weather/registrieren.h"

namespace rir {

// Every window that another window opens by its name; a name nobody
// registered answers "not available yet".
void fenster_registrieren(Kontext& k) {
    rir::shell_rest_registrieren(k.starter);
    rir::tree_registrieren(k.starter);
    rir::actions_registrieren(k.starter);
    rir::clocks_registrieren(k.starter);
    rir::weather_registrieren(k.starter);
    rir::app_registrieren(k.starter);
    rir::inputs4_registrieren(k.starter);
    k.starter.registrieren("Init_flash", rir::Init_flash_zeigen);
    k.starter.registrieren("Setup", [](rir::Kontext& k, QWidget* p) {
        // Setup gets a callback that opens Infofenster through the launcher by name. It holds k by
        // reference, so the context must outlive it.
        rir::Setup_zeigen(k, p, [&k, p] { k.starter.oeffnen("Infofenster", k, p); });
    });
    k.starter.registrieren("Bootloader", [](rir::Kontext& k, QWidget* p) {
        // The window lives on the stack; exec() returns only after it closes, so nothing has to be
        // deleted.
        rir::Bootloader fenster(k.link, k.einstellungen.Standardordner, k.melder, k.uhr, &k.speicher, p);
        fenster.exec();
    });
}

} // namespace rir
