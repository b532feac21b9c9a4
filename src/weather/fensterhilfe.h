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

// The hourglass while the window waits for the controller; boxes shown
// meanwhile get the normal pointer.
class Sanduhr {
public:
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

class Zeiger_Melder : public Melder {
public:
    explicit Zeiger_Melder(Melder& m) : m_(m) {}
    Knopf zeigen(const Meldung& m) override {
        const bool sanduhr = QApplication::overrideCursor() != nullptr;
        if (sanduhr) QApplication::restoreOverrideCursor();
        const Knopf k = m_.zeigen(m);
        if (sanduhr) QApplication::setOverrideCursor(Qt::WaitCursor);
        return k;
    }
    void piep() override { m_.piep(); }

private:
    Melder& m_;
};

// The decimal separator of the user's locale.
inline char dezimaltrenner() {
    const QString p = QLocale().decimalPoint();
    return p.isEmpty() ? '.' : static_cast<char>(p.at(0).toLatin1());
}

} // namespace rir
