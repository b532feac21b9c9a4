#pragma once
// Text between the logic (std::string, UTF-8) and the windows (QString).
#include <string>

#include <QLocale>
#include <QString>

namespace rir {

inline QString q(const std::string& s) { return QString::fromStdString(s); }
inline std::string s(const QString& t) { return t.toStdString(); }

// The decimal separator of the user's locale.
inline char dezimaltrenner() {
    const QString p = QLocale().decimalPoint();
    return p.isEmpty() ? '.' : static_cast<char>(p.at(0).toLatin1());
}

} // namespace rir
