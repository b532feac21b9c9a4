/*
 * Sets font, window rules and locale, then tries to load Qt's German texts; a missing font or
 * translation does not stop it but is reported in the returned flags.
 */
#include "platform/oberflaeche.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/fenster/fensterregeln.h"

namespace rir {

Oberflaeche_Stand oberflaeche_einrichten(QApplication& app) {
    Oberflaeche_Stand stand;
    QFont schrift(kSchriftfamilie, kSchriftpunkte);
    schrift.setStyleHint(QFont::SansSerif);
    QApplication::setFont(schrift);
    // QFontInfo names the family really matched, so a substituted font yields false here.
    stand.schrift_gefunden = QFontInfo(schrift).family() == kSchriftfamilie;
    fensterregeln_einrichten(app);

    const QLocale deutsch(QLocale::German, QLocale::Germany);
    QLocale::setDefault(deutsch);
    // The application owns the translator once it is installed; one that failed to load is deleted
    // at once.
    auto* uebersetzer = new QTranslator(&app);
    stand.uebersetzung_geladen =
        uebersetzer->load(deutsch, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (stand.uebersetzung_geladen)
        QCoreApplication::installTranslator(uebersetzer);
    else
        delete uebersetzer;
    return stand;
}

} // namespace rir
