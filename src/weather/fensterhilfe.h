#pragma once
// Small pieces the weather, radio and service windows share.
#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QString>
#include <string>

#include "model/melder.h"
#include "platform/meldung.h"

namespace rir {

inline QString q(const std::string& s) { return QString::fromStdString(s); }
inline std::string s(const QString& t) { return t.toStdString(); }

inline const QColor kHellgrau(224, 224, 224);
inline const QColor kGelb(255, 255, 0);

// A read-only text box on light grey.
inline void sperren_grau(QLineEdit* t) {
    t->setReadOnly(true);
    QPalette p = t->palette();
    p.setColor(QPalette::Base, kHellgrau);
    t->setPalette(p);
}

inline void hintergrund(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}


// The decimal separator of the user's locale.
inline char dezimaltrenner() {
    const QString p = QLocale().decimalPoint();
    return p.isEmpty() ? '.' : static_cast<char>(p.at(0).toLatin1());
}

} // namespace rir
