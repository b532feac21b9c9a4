#pragma once
// Window tests: a program context whose link reaches the simulated
// controller, German number formats, and helpers to find controls by name.
#include <gtest/gtest.h>
#include <QLocale>
#include <QWidget>

#include "dienste/sim_kontext.h"

namespace rir::test {

struct Fenstertest : ::testing::Test {
    testhilfe::SimKontext sk{1};
    Kontext& k = sk.k;
    Projekt& p = sk.k.p();

    Fenstertest() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        sk.sim.projekt_id_setzen(p.Projekt_ID);   // the controller holds the project
    }
    ~Fenstertest() override { QLocale::setDefault(QLocale::c()); }

    template <class T> static T* finde(QWidget* w, const QString& name) {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    std::vector<std::string> texte() const {
        std::vector<std::string> t;
        for (const auto& m : sk.melder.gezeigt) t.push_back(m.text);
        return t;
    }
};

} // namespace rir::test
