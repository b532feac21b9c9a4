#include <QApplication>

#include "actions/registrieren.h"
#include "app/registrieren.h"
#include "clocks/registrieren.h"
#include "inputs4/registrieren.h"
#include "link/dienste/setup.h"
#include "link/update/bootloader.h"
#include "platform/einstellungen.h"
#include "platform/meldung.h"
#include "platform/uhr.h"
#include "shell/haupt.h"
#include "kontext/kontext.h"
#include "shell/shell_rest_starter.h"
#include "transfer/init_flash.h"
#include "tree/registrieren.h"
#include "weather/registrieren.h"

namespace {

// Every window that another window opens by its name; a name nobody
// registered answers "not available yet".
void fenster_registrieren(rir::Kontext& k) {
    rir::shell_rest_registrieren(k.starter);
    rir::tree_registrieren(k.starter);
    rir::actions_registrieren(k.starter);
    rir::clocks_registrieren(k.starter);
    rir::weather_registrieren(k.starter);
    rir::app_registrieren(k.starter);
    rir::inputs4_registrieren(k.starter);
    k.starter.registrieren("Init_flash", rir::Init_flash_zeigen);
    k.starter.registrieren("Setup", [](rir::Kontext& k, QWidget* p) {
        rir::Setup_zeigen(k, p, [&k, p] { k.starter.oeffnen("Infofenster", k, p); });
    });
    k.starter.registrieren("Bootloader", [](rir::Kontext& k, QWidget* p) {
        rir::Bootloader fenster(k.link, k.einstellungen.Standardordner, k.melder, k.uhr, &k.speicher, p);
        fenster.exec();
    });
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RIRazer"));
    QApplication::setOrganizationName(QStringLiteral("RIRazer"));
    // Until the main window shows, closing the welcome window must not end the event loop.
    QApplication::setQuitOnLastWindowClosed(false);

    rir::QtMelder melder;
    rir::SystemUhr uhr;
    rir::Einstellungsspeicher speicher;
    rir::Kontext kontext(melder, uhr, speicher, static_cast<std::uint32_t>(uhr.monoton_ms()));
    fenster_registrieren(kontext);

    rir::Haupt haupt(kontext);
    // "&Beenden" in the welcome window: the program ends at once, nothing is stored.
    if (!haupt.Form_Load()) return 0;
    haupt.show();
    QApplication::setQuitOnLastWindowClosed(true);
    return app.exec();
}
