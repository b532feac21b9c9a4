// The four-key editor and its pickers by keyboard alone: the key pictures
// open their keys, the picker pictures choose, and the buttons answer their
// access keys.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "inputs4/auswahl_taster.h"
#include "inputs4/einmask.h"
#include "inputs4/tasterbild.h"
#include "inputs4/treffer.h"
#include "platform/twips.h"
#include "shell/shell_fixture.h"
#include "tastatur.h"
#include "wiedergeladen.h"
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
    // Row r chosen as the user does: a click into its location text.
    static void zeile(Einmask& f, int r) {
        auto* t = finde<QLineEdit>(f, QStringLiteral("Etxt(%1)").arg(r));
        QTest::mouseClick(t, Qt::LeftButton);
        ASSERT_EQ(f.Akt_Zeile(), r);
    }
    static bool markiert(Einmask& f, int r) { return finde<QLabel>(f, QStringLiteral("E0(%1)").arg(r))->font().italic(); }
    // From a row to its key picture without passing other rows: Return in the
    // row's text leads to its first key text, Tab past the texts to the picture.
    static bool zum_bild(Einmask& f, Tasterbild* bild) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        for (int i = 0; i < 20 && QApplication::focusWidget() != bild; ++i) tab(f);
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
         {Qt::Key_Return, Qt::Key_Right, Qt::Key_Right, Qt::Key_Enter, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left,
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

// Tab from a row's name towards its key texts passes the later rows without
// choosing them: the key texts, the box above them and the LED lists stay
// those of the row the user named, and what is typed there goes to it. A row
// Tab reached becomes the chosen one when the user types in it or presses
// Return there.
TEST_F(VierTasten, TabToTheKeyTextsKeepsTheRowNamed) {
    p.BaugruppeText[3] = "Küche";
    p.BaugruppeText[15] = "Keller";
    p.EingangText[60] = "Kellerlicht";
    p.LedAusgang[12] = 5;
    p.LedAusgang[60] = 600;
    Einmask f(u.k);
    aktiv_zeigen(f);
    auto* ort = finde<QLineEdit>(f, "Etxt(3)");
    auto* info = finde<QLineEdit>(f, "Position_info");
    auto* stxt0 = finde<QLineEdit>(f, "Stxt(0)");
    zeile(f, 3);
    tasten({Qt::Key_End});
    QTest::keyClicks(ort, " hinten");
    ASSERT_TRUE(hin_tabben(f, stxt0));
    EXPECT_EQ(f.Akt_Zeile(), 3);
    EXPECT_EQ(info->text(), "Küche hinten");
    EXPECT_EQ(finde<QComboBox>(f, "Combo_LED(0)")->currentIndex(), 5);
    EXPECT_TRUE(stxt0->text().isEmpty());
    QTest::keyClicks(stxt0, "Licht");
    tab(f);
    EXPECT_EQ(p.EingangText[12], "Licht");
    EXPECT_EQ(p.EingangText[60], "Kellerlicht");
    EXPECT_EQ(p.BaugruppeText[3], "Küche hinten");

    // Back with Shift+Tab to row 15: passing it chooses nothing ...
    auto* keller = finde<QLineEdit>(f, "Etxt(15)");
    ASSERT_TRUE([&] {
        for (int i = 0; i < 60 && QApplication::focusWidget() != keller; ++i) tab(f, true);
        return QApplication::focusWidget() == keller;
    }());
    EXPECT_EQ(f.Akt_Zeile(), 3);
    EXPECT_EQ(info->text(), "Küche hinten");
    // ... Return there chooses it and leads to its own key texts.
    tasten({Qt::Key_Return});
    EXPECT_EQ(f.Akt_Zeile(), 15);
    EXPECT_EQ(QApplication::focusWidget(), stxt0);
    EXPECT_EQ(stxt0->text(), "Kellerlicht");
    EXPECT_EQ(info->text(), "Keller");
    // Typing in a row Tab reached chooses it too.
    auto* vier = finde<QLineEdit>(f, "Etxt(4)");
    vier->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.Akt_Zeile(), 15);
    QTest::keyClicks(vier, "Bad");
    EXPECT_EQ(f.Akt_Zeile(), 4);
    EXPECT_EQ(info->text(), "Bad");
    EXPECT_EQ(p.BaugruppeText[4], "Bad");
    EXPECT_EQ(p.BaugruppeText[15], "Keller");
}

// A page change by the arrow keys shows the marks of the page it shows, as a
// click does: rows with actions marked, the others not.
TEST_F(VierTasten, PageChangeByKeysMarksTheRowsOfThePageShown) {
    p.Taste_Ausgang[2 * 4][0] = 1;              // page 0, row 2
    p.Taste_Ausgang[(16 + 5) * 4 + 1][3] = 1;   // page 1, row 5
    p.Taste_Timer[(32 + 7) * 4 + 3][2] = 1;     // page 2, row 7
    Einmask f(u.k);
    aktiv_zeigen(f);
    auto* grp0 = finde<QRadioButton>(f, "Grp(0)");
    ASSERT_TRUE(hin_tabben(f, grp0));
    EXPECT_TRUE(markiert(f, 2));
    const struct {
        Qt::Key taste;
        int seite, zeile;
    } schritte[] = {{Qt::Key_Down, 1, 5}, {Qt::Key_Down, 2, 7}, {Qt::Key_Up, 1, 5}, {Qt::Key_Up, 0, 2}};
    for (const auto& s : schritte) {
        SCOPED_TRACE(s.seite);
        tasten({s.taste});
        ASSERT_EQ(u.k.auswahl.Akt_Gruppe, s.seite);
        for (int r = 0; r < 16; ++r) EXPECT_EQ(markiert(f, r), r == s.zeile) << r;
    }
}

// "IR-Sender Feller gross", confirmed, lays out the sender's page at once, as
// choosing one of its rows does: the type buttons are disabled and "IR-Sender
// löschen" is offered; it takes the sender away again.
TEST_F(VierTasten, MultiSenderIsLaidOutAtOnce) {
    Einmask f(u.k);
    aktiv_zeigen(f);
    zeile(f, 2);
    auto* loeschen = finde<QPushButton>(f, "Command1");
    u.melder.antworten = {Knopf::OK};
    zugriff(f, Qt::Key_G);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(p.TasterTyp[static_cast<std::size_t>(2 + k)], 70 + k);
    EXPECT_TRUE(loeschen->isVisible());
    EXPECT_TRUE(loeschen->isEnabled());
    for (int n = 6; n < 12; ++n) EXPECT_FALSE(finde<QPushButton>(f, QStringLiteral("Auswahl(%1)").arg(n))->isEnabled()) << n;
    EXPECT_EQ(finde<QLabel>(f, "Label3")->text(), "Mehrfachsender, obere Tasten A, B, C und OFF");
    EXPECT_TRUE(finde<Tasterbild>(f, "Image1(7)")->isVisible());
    EXPECT_FALSE(finde<QWidget>(f, "Switch(0)")->isVisible());
    EXPECT_EQ(u.melder.gezeigt.size(), 1u);

    u.melder.antworten = {Knopf::Ja};
    zugriff(f, Qt::Key_L);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(p.TasterTyp[static_cast<std::size_t>(2 + k)], 2);
    EXPECT_FALSE(loeschen->isVisible());
    EXPECT_TRUE(finde<QPushButton>(f, "Auswahl(8)")->isEnabled());
    EXPECT_EQ(finde<QLabel>(f, "Label3")->text(), "Vierfachtaster ohne LED");
}

// A key opened by the mouse is the key the picture's focus frame shows: Return
// on the picture opens it again, and the arrows go on from it.
TEST_F(VierTasten, TheKeyClickedIsTheKeyFramed) {
    for (int m = 0; m < 3; ++m) p.TasterTyp[static_cast<std::size_t>(m)] = 5;
    Einmask f(u.k);
    aktiv_zeigen(f);
    zeile(f, 2);
    auto* bild = finde<Tasterbild>(f, "Image1(5)");
    ASSERT_TRUE(bild->isVisible());
    const auto flaeche = Tastenflaechen(5)[2];
    ASSERT_TRUE(flaeche.has_value());
    const QPoint mitte(twips((flaeche->links + flaeche->rechts) / 2), twips((flaeche->oben + flaeche->unten) / 2));
    QTest::mouseMove(bild, mitte);
    QTest::mouseClick(bild, Qt::LeftButton, {}, mitte);
    ASSERT_EQ(aktionen, std::vector<int>{10});
    ASSERT_TRUE(zum_bild(f, bild));
    tasten({Qt::Key_Return, Qt::Key_Right, Qt::Key_Enter});
    EXPECT_EQ(aktionen, (std::vector<int>{10, 10, 11}));
}

// A text typed while the key picture has the keys is the framed key's text,
// whole, as typed in its box: the box takes it and the keys that follow, a
// Space is a space of it, and no action editor opens. So also when the keys
// were typed ahead and all reach the picture.
TEST_F(VierTasten, TextTypedOnTheKeyPictureIsTheFramedKeysText) {
    for (const bool vorausgetippt : {false, true}) {
        SCOPED_TRACE(vorausgetippt ? "typed ahead, every key to the picture" : "each key where the focus is");
        for (int m = 0; m < 3; ++m) p.TasterTyp[static_cast<std::size_t>(m)] = 5;
        for (int i = 8; i < 12; ++i) p.EingangText[static_cast<std::size_t>(i)] = "";
        p.EingangText[9] = "Licht";
        aktionen.clear();
        const auto vorher = gespeichert_und_geladen(p);
        Einmask f(u.k);
        aktiv_zeigen(f);
        zeile(f, 2);
        auto* bild = finde<Tasterbild>(f, "Image1(5)");
        ASSERT_TRUE(zum_bild(f, bild));
        tasten({Qt::Key_Right});   // the second key framed
        for (const QChar c : QStringLiteral(" Decke Süd")) {
            QWidget* ziel = vorausgetippt ? bild : QApplication::focusWidget();
            if (c == QLatin1Char(' '))
                QTest::keyClick(ziel, Qt::Key_Space);
            else
                QTest::sendKeyEvent(QTest::Click, ziel, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        EXPECT_EQ(QApplication::focusWidget(), finde<QLineEdit>(f, "Stxt(1)"));
        EXPECT_EQ(aktionen, std::vector<int>{});
        const auto nachher = gespeichert_und_geladen(p);
        EXPECT_EQ(nachher->EingangText[9], "Licht Decke Süd");
        for (int i : {8, 10, 11}) EXPECT_EQ(nachher->EingangText[static_cast<std::size_t>(i)], "");
        EXPECT_EQ(nachher->Taste_Ausgang, vorher->Taste_Ausgang);
        EXPECT_EQ(nachher->LedAusgang, vorher->LedAusgang);
    }
}

// Key texts typed one after another, by keys only: Return in the row's name
// leads to the first key text, and from each Tab goes on to the next by key
// number, as Return does, wherever the picture places them; then the LED
// lists in the same order, then the picture, then the key buttons by number.
// No action editor opens, and the saved file holds the texts as typed.
TEST_F(VierTasten, KeyTextsAndLinksGoByKeyNumber) {
    const struct {
        const char* was;
        i16 typ;
    } faelle[] = {
        {"four keys with LEDs, 1 and 2 drawn on the left, 3 and 4 on the right", 5},
        {"the IR sender, its texts crosswise", 6},
        {"the input module's terminals, drawn 4, 1, 3, 2", 8},
        {"universal, a button per key between the texts", 9},
        {"two keys side by side", 14},
        {"four keys turned by 90 degrees, drawn 2, 1, 4, 3", 18},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        for (std::size_t m = 0; m < 4; ++m) p.TasterTyp[m] = fall.typ;
        for (int i = 8; i < 12; ++i) p.EingangText[static_cast<std::size_t>(i)] = "";
        aktionen.clear();
        const auto vorher = gespeichert_und_geladen(p);
        Einmask f(u.k);
        aktiv_zeigen(f);
        zeile(f, 2);
        std::vector<QWidget*> folge;
        for (const char* name : {"Stxt(%1)", "Combo_LED(%1)"})
            for (int kk = 0; kk < 4; ++kk)
                if (auto* w = finde<QWidget>(f, QString::fromLatin1(name).arg(kk)); w->isVisible()) folge.push_back(w);
        for (auto* b : f.findChildren<Tasterbild*>())
            if (b->isVisible()) folge.push_back(b);
        for (int kk = 0; kk < 4; ++kk)
            if (auto* w = finde<QWidget>(f, QStringLiteral("Switch(%1)").arg(kk)); w->isVisible()) folge.push_back(w);
        ASSERT_FALSE(folge.empty());
        tasten({Qt::Key_Return});
        std::vector<int> getippt;
        for (std::size_t i = 0; i < folge.size(); ++i) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_EQ(w, folge[i]) << "after " << (i ? folge[i - 1]->objectName().toStdString() : "Return") << ": "
                                   << (w ? w->objectName().toStdString() : "-");
            if (auto* box = qobject_cast<QLineEdit*>(w)) {
                QTest::keyClicks(box, box->objectName().replace("Stxt", "Licht ") + " Nord");
                getippt.push_back(box->objectName().mid(5, 1).toInt());
            }
            tab(f);
        }
        EXPECT_EQ(aktionen, std::vector<int>{});
        const auto nachher = gespeichert_und_geladen(p);
        for (int kk = 0; kk < 4; ++kk)
            EXPECT_EQ(nachher->EingangText[static_cast<std::size_t>(8 + kk)],
                      std::find(getippt.begin(), getippt.end(), kk) != getippt.end()
                          ? "Licht (" + std::to_string(kk) + ") Nord"
                          : vorher->EingangText[static_cast<std::size_t>(8 + kk)]);
        EXPECT_EQ(nachher->LedAusgang, vorher->LedAusgang);
        EXPECT_EQ(nachher->Taste_Ausgang, vorher->Taste_Ausgang);
    }
}
