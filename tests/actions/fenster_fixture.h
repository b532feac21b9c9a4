/*
 * Lets a window test run an editor without opening the windows behind it. The constructor
 * registers three handlers in the starter of the Kontext; when an editor asks for one of those
 * names, the handler adds a Geoeffnet to the list geoeffnet. A test works the widgets through
 * finde, waehlen and reiter, then reads that list, the project or the shown text.
 */
#pragma once
// A context over a temporary settings file and scripted boxes; the windows
// that the editors open are stand-ins that record what they were shown.
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTemporaryDir>

#include "platform/fenster/steuerelemente.h"
#include "platform/meldung.h"
#include "kontext/kontext.h"

namespace rir::test {

// A field the handler has no value for stays at -1: Fotos fills only foto, the two simulations
// only baugruppe.
struct Geoeffnet {
    std::string name;
    int baugruppe = -1;
    int foto = -1;
    std::vector<std::string> namen;   // the scratch names of the shown module
};

struct FensterFall : ::testing::Test {
    QTemporaryDir dir;
    SkriptMelder m;
    TestUhr u;
    // Members are built in the order they are declared: the path needs dir, and k is built from m,
    // u and s.
    Einstellungsspeicher s{dir.filePath("s.ini")};
    Kontext k{m, u, s, 11};
    std::vector<Geoeffnet> geoeffnet;

    FensterFall() {
        k.starter.registrieren("Fotos", [this](Kontext& kk, QWidget*) {
            geoeffnet.push_back({"Fotos", -1, kk.p().Foto_Auswahl, {}});
        });
        k.starter.registrieren("Ausgangssimulation_Switch", [this](Kontext& kk, QWidget*) {
            Geoeffnet g{"Ausgangssimulation_Switch", kk.auswahl.Akt_Baugruppe, -1, {}};
            // Module 2 reads entries 16 to 23; the names are copied, so later edits leave the
            // record alone.
            for (int i = 0; i < 8; ++i) g.namen.push_back(kk.arbeit->Ausgangsname_edit[kk.auswahl.Akt_Baugruppe * 8 + i]);
            geoeffnet.push_back(g);
        });
        k.starter.registrieren("Ausgangssimulation_Dim", [this](Kontext& kk, QWidget*) {
            Geoeffnet g{"Ausgangssimulation_Dim", kk.auswahl.Akt_Dimmbaugruppe, -1, {}};
            for (int c = 0; c < 4; ++c) g.namen.push_back(kk.arbeit->Dimmername_edit[kk.auswahl.Akt_Dimmbaugruppe * 4 + c]);
            geoeffnet.push_back(g);
        });
    }

    Projekt& p() { return k.p(); }

    template <class T = QWidget> static T* finde(QWidget& w, const QString& name) {
        auto* c = w.findChild<T*>(name);
        // A missing widget is reported by name, but the null pointer is still returned.
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    template <class T = QWidget> static T* finde(QWidget& w, const char* name, int i) {
        return finde<T>(w, feldname(name, i));
    }
    template <class T = QWidget> static T* finde(QWidget& w, const char* name) {
        return finde<T>(w, QString::fromLatin1(name));
    }

    // A choice of the user in a list.
    static void waehlen(QComboBox* c, int i) {
        // Setting the index in code does not raise activated, so the signal is sent by hand.
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    static void reiter(QWidget& w, int i) { finde<QTabBar>(w, "TabStrip1")->setCurrentIndex(i); }
    // Asks only for the widget's own hidden flag, so it also works while the window itself was
    // never shown.
    static bool gezeigt(QWidget* w) { return !w->isHidden(); }
    static std::string text(QWidget* w) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
        if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title().toStdString();
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
        return {};
    }
};

} // namespace rir::test
