#include "shell/notizen.h"

#include <algorithm>

namespace rir {

namespace {
constexpr QChar kY(u'\u00FD');   // "ý", code 253
constexpr QChar kU(u'\u00FA');   // "ú", code 250
} // namespace

Notizeinfuegung Notiz_einfuegen(const QString& text, int laenge, int markiert, int max) {
    Notizeinfuegung r;
    r.text.reserve(text.size());
    for (QChar c : text) {
        if (c == kY || c == kU) r.zeichen_entfernt = true;
        else r.text.append(c);
    }
    // A note longer than the box (read from a file) may keep its length; it
    // only may not grow.
    const int platz = std::max(0, std::max(max, laenge) - (laenge - markiert));
    if (r.text.size() > platz) {
        r.text.truncate(platz);
        r.gekuerzt = true;
    }
    return r;
}

std::string Notizen_aus_Feld(const QString& roh) {
    QString t;
    t.reserve(roh.size() + 16);
    for (QChar c : roh) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\n'))
            t.append(QLatin1String("\r\n"));
        else t.append(c);
    }
    return t.toStdString();
}

} // namespace rir
