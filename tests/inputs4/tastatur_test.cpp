// The four-key editor and its pickers by keyboard alone: the key pictures
// open their keys, the picker pictures choose, and the buttons answer their
// access keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "inputs4/auswahl_taster.h"
#include "inputs4/einmask.h"
#include "inputs4/tasterbild.h"
#include "shell/shell_fixture.h"
#include "tastatur.h"
#include "zugriffstaste.h"
#include "zugriffstasten.h"

using namespace rir;
using namespace rir::test;

namespace {

struct VierTasten : ::testing::Test {
    Umgebung u;
    Projekt& p = u.k.p();
    std::vector<int> aktionen;   // Akt_Taste of every action editor opened

    VierTasten() {
        u.k.starter.registrieren("Actmask", [this](Kontext& kk, QWidget*) { aktionen.push_back(kk.auswahl.Akt_Taste); });
    }
    template <class T> static T* finde(QWidget& w, const QString& name) {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // Row r chosen as the user does: the focus into its location text.
    static void zeile(Einmask& f, int r) {
        auto* t = finde<QLineEdit>(f, QStringLiteral("Etxt(%1)").arg(r));
        t->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(f.Akt_Zeile(), r);
    }
    // From a row to its key picture without passing other rows: Return in the
    // row's text leads to its first key text, Shift+Tab back to the picture.
    static bool zum_bild(Einmask& f, Tasterbild* bild) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        for (int i = 0; i < 20 && QApplication::focusWidget() != bild; ++i) tab(f, true);
        return QApplication::focusWidget() == bild;
    }
};

} // namespace

TEST_F(VierTasten, KeyPictureOpensTheKeyPointedAt) {
    struct Fall {
        const char* name;
        std::vector<i16> typen;   // TasterTyp of modules 0, 1, ...
        int zeile;
        const char* bild;
        std::initializer_list<Qt::Key> tasten;
        std::vector<int> aktionen;
    };
    const Fall faelle[] = {
        // Four keys; the arrows go round at the ends.
        {"Vierfachtaster", {5, 5, 5}, 2, "Image1(5)",
         {Qt::Key_Return, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left,
          Qt::Key_Return},
         {8, 10, 11}},
        // The multi-sender picture: the keys of the row's own page.
        {"Mehrfachsender", {70, 71, 72, 73, 74, 75}, 3, "Image1(7)", {Qt::Key_Down, Qt::Key_Return}, {13}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        for (std::size_t m = 0; m < fall.typen.size(); ++m) p.TasterTyp[m] = fall.typen[m];
        aktionen.clear();
        Einmask f(u.k);
        aktiv_zeigen(f);
        zeile(f, fall.zeile);
        auto* bild = finde<Tasterbild>(f, fall.bild);
        ASSERT_TRUE(bild->isVisible());
        ASSERT_TRUE(zum_bild(f, bild));
        EXPECT_EQ(f.Akt_Zeile(), fall.zeile);
        tasten(fall.tasten);
        EXPECT_EQ(aktionen, fall.aktionen);
        EXPECT_TRUE(fokus_sichtbar(f, bild));
    }
}

TEST_F(VierTasten, PickerPicturesChooseByKeys) {
    {
        Auswahl_Taster a(u.k);
        aktiv_zeigen(a);
        ASSERT_TRUE(hin_tabben(a, finde<Tasterbild>(a, "Tasterbild(12)")));
        tasten({Qt::Key_Space});
        EXPECT_EQ(p.TasterTypWahl, 12);
        EXPECT_EQ(a.result(), QDialog::Accepted);
    }
    {
        Auswahl_Taster_2 a(u.k);
        aktiv_zeigen(a);
        ASSERT_TRUE(hin_tabben(a, finde<Tasterbild>(a, "Tasterbild(3)")));
        tasten({Qt::Key_Return});
        EXPECT_EQ(p.TasterTypWahl, 38);
        EXPECT_EQ(a.result(), QDialog::Accepted);
    }
}

TEST_F(VierTasten, ButtonsAnswerTheirAccessKeys) {
    for (int m = 0; m < 6; ++m) p.TasterTyp[static_cast<std::size_t>(m)] = static_cast<i16>(70 + m);
    Einmask f(u.k);
    aktiv_zeigen(f);
    zeile(f, 0);
    auto knopf = [&](const char* n) { return finde<QPushButton>(f, QString::fromLatin1(n)); };
    zugriffstasten_pruefen(f, {{Qt::Key_S, knopf("close")},
                               {Qt::Key_K, knopf("Command2")},
                               {Qt::Key_L, knopf("Command1")}});
    zugriff(f, Qt::Key_K);
    ASSERT_TRUE(finde<QWidget>(f, "Frame2")->isVisible());
    zugriffstasten_pruefen(f, {{Qt::Key_C, knopf("Command3")}, {Qt::Key_S, knopf("close")}});
    zugriff(f, Qt::Key_C);
    EXPECT_FALSE(finde<QWidget>(f, "Frame2")->isVisible());
    zeile(f, 8);
    zugriffstasten_pruefen(f, {{Qt::Key_D, knopf("Auswahl(11)")},
                               {Qt::Key_V, knopf("Auswahl(10)")},
                               {Qt::Key_E, knopf("Auswahl(6)")},
                               {Qt::Key_G, knopf("Auswahl(7)")},
                               {Qt::Key_H, knopf("Auswahl(8)")},
                               {Qt::Key_U, knopf("Auswahl(9)")}});
    zugriff(f, Qt::Key_U);
    EXPECT_EQ(p.TasterTyp[8], 9);
    zugriff(f, Qt::Key_S);
    EXPECT_EQ(f.result(), QDialog::Accepted);
}
