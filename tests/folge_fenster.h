#pragma once
// What the window sequence tests share: a context with scripted boxes, a way
// to find a window's controls by name and to click them as a user can (only
// visible, enabled and uncovered controls), and one step: act, then compare
// the window with the model after the step (vergleichen(model, sut), found
// beside each test's model).
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

#include "folge.h"
#include "kontext/kontext.h"
#include "platform/meldung.h"
#include "tastatur.h"

namespace rir::test {

// A value in [von, bis), drawn from the whole range at every case size:
// RapidCheck scales inRange with the size, which would keep the early cases
// on row 0 and page 0.
inline int wahl(int von, int bis) { return *rc::gen::resize(100, rc::gen::inRange(von, bis)); }

template <class Fenster> struct Folgeumgebung {
    QTemporaryDir dir;
    SkriptMelder melder;
    TestUhr uhr;
    Einstellungsspeicher speicher{dir.filePath("s.ini")};
    Kontext k{melder, uhr, speicher, 3};
    std::unique_ptr<Fenster> w;

    void oeffnen() {
        w = std::make_unique<Fenster>(k);
        aktiv_zeigen(*w);
        RC_ASSERT(w->isActiveWindow());
    }
    template <class T = QWidget> T* finde(const QString& name) const {
        T* c = w->template findChild<T*>(name);
        RC_ASSERT(c != nullptr);
        return c;
    }
    template <class T = QWidget> T* finde(const char* name, int i) const {
        return finde<T>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
    }
    void klick(QWidget* c, QPoint wo = {}) const {
        RC_ASSERT(c->isVisible());
        RC_ASSERT(c->isEnabled());
        if (wo.isNull()) wo = c->rect().center();
        RC_ASSERT(w->childAt(c->mapTo(w.get(), wo)) == c);
        QTest::mouseClick(c, Qt::LeftButton, {}, wo);
    }
};

template <class Schritt, class Modell, class Sut> void ausfuehren(const Schritt& c, const Modell& m, Sut& s) {
    c.handeln(m, s);
    Modell n = m;
    c.apply(n);
    vergleichen(n, s);
}

} // namespace rir::test
