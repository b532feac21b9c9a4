#pragma once
// The look every window is built for. The twips geometry of the windows was
// laid out for a narrow 8-point sans; Liberation Sans (Debian: fonts-liberation2)
// has the widths of that family's metric twin, so its texts fit the controls.
// Standard dialogs and calendars speak German through Qt's own translations
// (Debian: qt6-translations-l10n) and a German default locale.
#include <QString>

class QApplication;

namespace rir {

inline const QString kSchriftfamilie = QStringLiteral("Liberation Sans");
inline constexpr int kSchriftpunkte = 8;

struct Oberflaeche_Stand {
    bool schrift_gefunden = false;       // fontconfig resolved the family itself, not a substitute
    bool uebersetzung_geladen = false;   // qtbase_de from Qt's translation folder
};

// Sets the application font, installs the German Qt translator, the German
// default locale and the rules every window follows (fensterregeln.h). Call
// once, right after the QApplication exists.
Oberflaeche_Stand oberflaeche_einrichten(QApplication& app);

} // namespace rir
