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
#include "haken_melder.h"
#include "wiedergeladen.h"
#include "zugriffstaste.h"

namespace rir::test {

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
    std::unique_ptr<Projekt> gespeichert_und_geladen() { return test::gespeichert_und_geladen(p()); }
    static void zugriff(QWidget& w, Qt::Key taste) { test::zugriff(w, taste); }
    std::vector<std::string> texte() const {
        std::vector<std::string> v;
        for (const auto& x : m.gezeigt) v.push_back(x.text);
        return v;
    }
};

} // namespace rir::test
