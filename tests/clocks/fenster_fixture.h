#pragma once
// A context with scripted boxes and a test clock (24.03.2012 12:00) for the
// clock windows, and a way to look at a control while a box is shown.
#include <functional>

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "model/projektdatei.h"

#include "platform/meldung.h"
#include "kontext/kontext.h"

namespace rir::test {

struct HakenMelder : SkriptMelder {
    std::function<void(const Meldung&)> beim_zeigen;
    Knopf zeigen(const Meldung& m) override {
        if (beim_zeigen) beim_zeigen(m);
        return SkriptMelder::zeigen(m);
    }
};

struct Fenster : ::testing::Test {
    QTemporaryDir dir;
    HakenMelder m;
    TestUhr u;
    Einstellungsspeicher s{dir.filePath("s.ini")};
    Kontext k{m, u, s, 7};

    Projekt& p() { return k.p(); }

    template <class T = QWidget> T* finde(QWidget& w, const QString& name) {
        auto* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    template <class T = QWidget> T* finde(QWidget& w, const char* name, int i) {
        return finde<T>(w, QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(i));
    }
    // The project as the next opening of its saved file shows it.
    std::unique_ptr<Projekt> gespeichert_und_geladen() {
        Zufall z{5};
        auto q = neues_projekt(z);
        Projektdatei_einlesen(*q, Projektdatei_erzeugen(p(), "910"));
        return q;
    }
    // An access key as the user types it: Alt and the letter press the one
    // button it belongs to, and the focus stays where it is. (The offscreen
    // platform does not route Alt+letter to the mnemonic, so the button the
    // mnemonic names is pressed the way the key would press it.)
    static void zugriff(QWidget& w, Qt::Key taste) {
        QAbstractButton* knopf = nullptr;
        for (auto* b : w.findChildren<QAbstractButton*>())
            if (b->isVisible() && b->shortcut() == QKeySequence(Qt::ALT | taste)) {
                EXPECT_EQ(knopf, nullptr) << "access key used twice";
                knopf = b;
            }
        ASSERT_NE(knopf, nullptr);
        knopf->click();   // moves no focus
    }
    std::vector<std::string> texte() const {
        std::vector<std::string> v;
        for (const auto& x : m.gezeigt) v.push_back(x.text);
        return v;
    }
};

} // namespace rir::test
