#include "programm.h"

#include <QApplication>

#include "fenster_registrieren.h"

#include "kontext/kontext.h"
#include "platform/einstellungen.h"
#include "platform/meldung.h"
#include "platform/oberflaeche.h"
#include "platform/uhr.h"
#include "shell/haupt.h"
#include "text/dateigrenze.h"

namespace rir {

int Programm_ausfuehren(int argc, char** argv) {
    // Before any file is written: a save beyond the file-size limit fails with
    // its message and the open project stays, instead of the program ending.
    Dateigrenze_als_Schreibfehler();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RIRazer"));
    QApplication::setOrganizationName(QStringLiteral("RIRazer"));
    // Without the font the windows still work; their texts may be cut off.
    const auto oberflaeche = oberflaeche_einrichten(app);
    if (!oberflaeche.schrift_gefunden)
        qWarning("RIRazer: font \"%s\" not installed (Debian package fonts-liberation2); texts may not fit",
                 qPrintable(kSchriftfamilie));
    if (!oberflaeche.uebersetzung_geladen)
        qWarning("RIRazer: Qt's German translations not installed (Debian package qt6-translations-l10n); "
                 "standard dialogs stay English");
    // Until the main window shows, closing the welcome window must not end the event loop.
    QApplication::setQuitOnLastWindowClosed(false);

    QtMelder melder;
    SystemUhr uhr;
    Einstellungsspeicher speicher;
    Kontext kontext(melder, uhr, speicher, static_cast<std::uint32_t>(uhr.monoton_ms()));
    fenster_registrieren(kontext);

    Haupt haupt(kontext);
    // "&Beenden" in the welcome window: the program ends at once, nothing is stored.
    if (!haupt.Form_Load()) return 0;
    haupt.show();
    QApplication::setQuitOnLastWindowClosed(true);
    return app.exec();
}

} // namespace rir
