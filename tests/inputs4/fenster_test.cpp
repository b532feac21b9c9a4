#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <fstream>

#include "actions/aktionsmaske.h"
#include "inputs4/auswahl_taster.h"
#include "inputs4/einmask.h"
#include "inputs4/registrieren.h"
#include "inputs4/tasterbild.h"
#include "inputs4/treffer.h"
#include "platform/twips.h"
#include "shell/shell_fixture.h"
#include "deckende_flaeche.h"
#include "tastatur.h"
#include "wiedergeladen.h"

using namespace rir;
using namespace rir::test;

namespace {

// A context whose action editor records what it was opened for and may give
// the input an action and an output a new name.
struct EinmaskUmgebung : Umgebung {
    struct Aufruf {
        int taste;
        std::string titel;
    };
    std::vector<Aufruf> aufrufe;
    bool aktion_setzen = false;
    std::optional<int> typwahl;   // what the fake picker chooses

    EinmaskUmgebung() {
        k.starter.registrieren("Actmask", [this](Kontext& kk, QWidget*) {
            aufrufe.push_back({kk.auswahl.Akt_Taste, kk.auswahl.Ereignis_Titel});
            if (aktion_setzen) {
                // As the action editor's OK stores a new action: with its flag.
                kk.p().Taste_Ausgang[static_cast<std::size_t>(kk.auswahl.Akt_Taste)][9] = 1;
                Funktionsmarke_setzen(kk.p(), Ereignisart::Taste, kk.auswahl.Akt_Taste);
                kk.p().Ausgangsname[9] = "Neu";
            }
        });
        for (const char* picker : {"Auswahl_Taster", "Auswahl_Taster_2"})
            k.starter.registrieren(picker, [this](Kontext& kk, QWidget*) {
                if (typwahl) kk.p().TasterTypWahl = static_cast<i16>(*typwahl);
            });
    }
    Projekt& p() { return k.p(); }
};

template <class T> T* finde(QWidget& w, const QString& name) {
    T* c = w.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}
template <class T> T* finde(QWidget& w, const char* basis, int i) {
    return finde<T>(w, QStringLiteral("%1(%2)").arg(QLatin1String(basis)).arg(i));
}

bool kursiv(QWidget* w) { return w->font().italic(); }
QColor grund(QWidget* w) { return w->palette().color(QPalette::Window); }

} // namespace

TEST(Einmask, LadenUndSchliessenOhneAenderung) {
    EinmaskUmgebung u;
    u.p().BaugruppeText[3] = "Küche";
    Einmask f(u.k);
    EXPECT_EQ(f.objectName(), "Einmask");
    EXPECT_EQ(f.windowTitle(), "Eingänge - Namenlos");
    EXPECT_EQ(u.p().Projekt_geaendert, 0);
    for (int r = 0; r < 16; ++r) EXPECT_EQ(finde<QLabel>(f, "E0", r)->text(), QStringLiteral("I%1").arg(r));
    EXPECT_EQ(finde<QRadioButton>(f, "Grp", 15)->text(), "240...255");
    EXPECT_TRUE(finde<QRadioButton>(f, "Grp", 0)->isChecked());
    EXPECT_EQ(finde<QLineEdit>(f, "Etxt", 3)->text(), "Küche");
    EXPECT_EQ(finde<QLabel>(f, "Label3")->text(), "Vierfachtaster mit LED");
    EXPECT_EQ(f.Akt_Zeile(), 0);
    EXPECT_FALSE(finde<QWidget>(f, "Frame2")->isVisibleTo(&f));
    EXPECT_EQ(finde<QComboBox>(f, "Combo_LED", 0)->count(), 642);
    EXPECT_EQ(finde<QComboBox>(f, "Combo_LED", 0)->itemText(641), "LED dauernd ein");
    f.close_Click();
    EXPECT_EQ(u.p().Projekt_geaendert, 0);   // opening and closing change nothing
    EXPECT_EQ(u.p().BaugruppeText[3], "Küche");
}

TEST(Einmask, SeitenwechselUndThermoflag) {
    EinmaskUmgebung u;
    u.p().BaugruppeText[250] = "Keller";
    u.p().ThermoFlag[241] = 1;
    u.p().TasterTyp[240] = 0;
    Einmask f(u.k);
    QTest::keyClicks(finde<QLineEdit>(f, "Etxt", 1), "Flur");
    f.Grp_Click(15);
    EXPECT_EQ(u.p().BaugruppeText[1], "Flur");
    EXPECT_EQ(u.k.auswahl.Akt_Gruppe, 15);
    EXPECT_EQ(finde<QLabel>(f, "E0", 0)->text(), "I240");
    EXPECT_EQ(finde<QLabel>(f, "E0", 15)->text(), "I255");
    EXPECT_EQ(finde<QLineEdit>(f, "Etxt", 10)->text(), "Keller");
    EXPECT_TRUE(finde<QCheckBox>(f, "Check1", 1)->isChecked());
    EXPECT_EQ(finde<QLabel>(f, "Label3")->text(), "Einfachtaster ohne LED");
    finde<QCheckBox>(f, "Check1", 2)->setChecked(true);
    EXPECT_EQ(u.p().ThermoFlag[242], 1);
    QTest::keyClicks(finde<QLineEdit>(f, "Etxt", 4), "Garage");
    EXPECT_EQ(u.p().BaugruppeText[244], "Garage");
    f.close_Click();
    EXPECT_EQ(u.k.auswahl.Akt_Gruppe, 15);
}

// Showing a multi-sender's rows changes no thermostat flag (the wide box
// covers the check box); setting a multi-sender up clears the six flags.
TEST(Einmask, MehrfachsenderZeilenHabenKeinThermoflag) {
    EinmaskUmgebung u;
    for (int k = 0; k < 6; ++k) u.p().TasterTyp[20 + k] = static_cast<i16>(70 + k);
    u.p().ThermoFlag[22] = 1;
    u.p().ThermoFlag[33] = 1;
    Einmask f(u.k);
    EXPECT_EQ(f.Mehrfachsender().baugruppe, 20);
    f.Grp_Click(1);
    EXPECT_TRUE(finde<QCheckBox>(f, "Check1", 6)->isChecked());
    for (int r = 0; r < 16; ++r) f.Etxt_GotFocus(r);
    EXPECT_EQ(u.p().ThermoFlag[22], 1);
    EXPECT_GT(finde<QLineEdit>(f, "Etxt", 6)->width(), finde<QLineEdit>(f, "Etxt", 0)->width());
    // The covered box is out of use: no key reaches it, so a sender's module
    // is never made a thermostat.
    for (const int r : {6, 7}) {
        auto* haken = finde<QCheckBox>(f, "Check1", r);
        EXPECT_FALSE(haken->isEnabled());
        haken->setFocus(Qt::TabFocusReason);
        QTest::keyClick(haken, Qt::Key_Space);
    }
    EXPECT_EQ(u.p().ThermoFlag[22], 1);
    EXPECT_EQ(u.p().ThermoFlag[23], 0);
    EXPECT_TRUE(u.melder.gezeigt.empty());
    EXPECT_TRUE(finde<QCheckBox>(f, "Check1", 10)->isEnabled());
    f.Etxt_GotFocus(4);
    u.melder.antworten = {Knopf::Ja};
    f.Command1_Click();
    f.Grp_Click(2);
    f.Etxt_GotFocus(0);
    u.melder.antworten = {Knopf::OK};
    f.Auswahl_Click(7);
    EXPECT_EQ(u.p().TasterTyp[32], 70);
    EXPECT_EQ(u.p().ThermoFlag[33], 0);
    EXPECT_FALSE(finde<QCheckBox>(f, "Check1", 1)->isChecked());
    f.close_Click();
    const auto q = gespeichert_und_geladen(u.p());
    EXPECT_EQ(q->ThermoFlag[22], 1);
    EXPECT_EQ(q->ThermoFlag[33], 0);
}

TEST(Einmask, MehrfachsenderSeitenSperrenDieTypknoepfe) {
    EinmaskUmgebung u;
    for (int k = 0; k < 6; ++k) u.p().TasterTyp[20 + k] = static_cast<i16>(70 + k);
    Einmask f(u.k);
    f.Grp_Click(1);
    // Row 4 is page 70 of the sender: its layout disables the type buttons.
    f.Etxt_GotFocus(4);
    EXPECT_EQ(finde<QLabel>(f, "Label3")->text(), "Mehrfachsender, obere Tasten A, B, C und OFF");
    EXPECT_TRUE(finde<QPushButton>(f, "Command1")->isVisibleTo(&f));
    EXPECT_FALSE(finde<QPushButton>(f, "Auswahl", 10)->isEnabled());
    f.Etxt_GotFocus(13);
    EXPECT_FALSE(finde<QPushButton>(f, "Command1")->isVisibleTo(&f));
    EXPECT_TRUE(finde<QPushButton>(f, "Auswahl", 10)->isEnabled());
}

TEST(Einmask, TastenknopfOeffnetDenAktionseditor) {
    EinmaskUmgebung u;
    u.p().TasterTyp[2] = 9;
    u.p().EingangText[2 * 4 + 1] = "Decke";
    Einmask f(u.k);
    f.Etxt_GotFocus(2);
    EXPECT_TRUE(finde<QPushButton>(f, "Switch", 1)->isVisibleTo(&f));
    u.aktion_setzen = true;
    f.Switch_Click(1);
    ASSERT_EQ(u.aufrufe.size(), 1u);
    EXPECT_EQ(u.aufrufe[0].taste, 9);
    EXPECT_EQ(u.aufrufe[0].titel, "I2, Eingang 2: Decke");   // the module has no name
    // The new action is marked and flagged; the lists show the new name.
    EXPECT_EQ(u.p().Taste_HatFunktion[9], 1);
    EXPECT_TRUE(kursiv(finde<QLabel>(f, "E0", 2)));
    EXPECT_EQ(grund(finde<QLabel>(f, "E0", 2)), QColor(255, 192, 192));
    EXPECT_TRUE(kursiv(finde<QLineEdit>(f, "Stxt", 1)));
    EXPECT_EQ(finde<QComboBox>(f, "Combo_LED", 0)->itemText(9), "O1-1: Neu");
}

TEST(Einmask, MarkenEinerSeite) {
    EinmaskUmgebung u;
    u.p().Taste_Timer[64 * 2 + 4 * 3 + 2][5] = 11;    // page 2, row 3, key 2: only a timer
    u.p().Taste_Ausgang[0][0] = 1;                    // page 0, row 0
    Einmask f(u.k);
    // The load marks every page button.
    EXPECT_TRUE(kursiv(finde<QRadioButton>(f, "Grp", 2)));
    EXPECT_TRUE(kursiv(finde<QRadioButton>(f, "Grp", 0)));
    EXPECT_FALSE(kursiv(finde<QRadioButton>(f, "Grp", 1)));
    f.Grp_Click(2);
    f.Etxt_GotFocus(3);
    EXPECT_TRUE(kursiv(finde<QLineEdit>(f, "Etxt", 3)));
    EXPECT_TRUE(kursiv(finde<QLineEdit>(f, "Stxt", 2)));
    EXPECT_FALSE(kursiv(finde<QLineEdit>(f, "Stxt", 1)));
    EXPECT_TRUE(kursiv(finde<QLineEdit>(f, "Position_info")));
    // Without actions the page loses its mark; other pages keep theirs.
    u.p().Taste_Timer[64 * 2 + 14][5] = 0;
    f.Etxt_GotFocus(3);
    EXPECT_FALSE(kursiv(finde<QRadioButton>(f, "Grp", 2)));
    EXPECT_TRUE(kursiv(finde<QRadioButton>(f, "Grp", 0)));
}

TEST(Einmask, LedWahl) {
    EinmaskUmgebung u;
    u.p().LedAusgang[4 * 5 + 3] = 517;
    Einmask f(u.k);
    f.Etxt_GotFocus(5);
    QComboBox* liste = finde<QComboBox>(f, "Combo_LED", 3);
    EXPECT_EQ(liste->currentIndex(), 517);
    EXPECT_EQ(u.p().LedGeaendert[5], 1);  // a new project sends every module
    u.p().LedGeaendert[5] = 0;
    liste->setCurrentIndex(641);
    f.Combo_LED_Click(3);
    EXPECT_EQ(u.p().LedAusgang[23], 641);
    EXPECT_EQ(u.p().LedGeaendert[5], 1);
    // Filling the lists writes nothing.
    u.p().LedGeaendert[5] = 0;
    f.FuelleLedListen();
    EXPECT_EQ(liste->currentIndex(), -1);
    EXPECT_EQ(u.p().LedGeaendert[5], 0);
}

TEST(Einmask, ZeileLoeschen) {
    EinmaskUmgebung u;
    u.p().BaugruppeText[7] = "Bad";
    u.p().EingangText[29] = "Spiegel";
    u.p().Taste_Ausgang[29][3] = 2;
    u.p().TasterTyp[7] = 23;
    Einmask f(u.k);
    u.melder.antworten = {Knopf::Nein};
    f.Delete_Click(7);
    ASSERT_EQ(u.melder.gezeigt.size(), 1u);
    EXPECT_EQ(u.melder.gezeigt[0].titel, "Warnung vor dem Löschen");
    EXPECT_EQ(u.melder.gezeigt[0].standardknopf, 1);
    EXPECT_EQ(u.p().BaugruppeText[7], "Bad");
    EXPECT_EQ(u.p().Taste_Ausgang[29][3], 2);

    u.melder.antworten = {Knopf::Ja};
    f.Delete_Click(7);
    EXPECT_EQ(u.p().BaugruppeText[7], "");
    EXPECT_EQ(finde<QLineEdit>(f, "Etxt", 7)->text(), "");
    EXPECT_EQ(u.p().EingangText[29], "");
    EXPECT_EQ(u.p().Taste_Ausgang[29][3], 0);
    EXPECT_EQ(u.p().Taste_HatFunktion[29], 0);
    EXPECT_EQ(u.p().TasterTyp[7], 23);
    EXPECT_EQ(f.Akt_Zeile(), 7);
    EXPECT_EQ(finde<QComboBox>(f, "Combo_LED", 1)->currentText(), "LED dauernd aus");
}

TEST(Einmask, BildKlickOeffnetDieGetroffeneTaste) {
    EinmaskUmgebung u;
    u.p().TasterTyp[0] = 0;
    Einmask f(u.k);
    f.Etxt_GotFocus(0);
    f.Image1_MouseMove(0, 420.0, 436.0);
    f.Image1_Click(0);
    EXPECT_TRUE(u.aufrufe.empty());
    f.Image1_MouseMove(0, 420.5, 436.0);   // a half rounds to the even 420
    f.Image1_Click(0);
    EXPECT_TRUE(u.aufrufe.empty());
    f.Image1_MouseMove(0, 421.4, 436.0);
    f.Image1_Click(0);
    ASSERT_EQ(u.aufrufe.size(), 1u);
    EXPECT_EQ(u.aufrufe[0].taste, 2);
    f.Image1_Click(9);
    f.Image1_Click(60);
    EXPECT_EQ(u.aufrufe.size(), 1u);
}

TEST(Einmask, BildKlickAufDenMehrfachsender) {
    EinmaskUmgebung u;
    for (int k = 0; k < 6; ++k) u.p().TasterTyp[3 + k] = static_cast<i16>(70 + k);
    Einmask f(u.k);
    f.Etxt_GotFocus(3);   // page 70
    f.Image1_MouseMove(7, 315, 1335);
    f.Image1_Click(7);
    EXPECT_TRUE(u.aufrufe.empty());
    EXPECT_EQ(f.Akt_Zeile(), 6);   // the row of page 73
    EXPECT_EQ(finde<QLabel>(f, "Label3")->text(), "Mehrfachsender, Wipptasten 5 und 6");
    f.Image1_Click(7);
    ASSERT_EQ(u.aufrufe.size(), 1u);
    EXPECT_EQ(u.aufrufe[0].taste, 6 * 4 + 0);

    // Overlapping squares of page 71 open both keys.
    f.Etxt_GotFocus(4);
    u.aufrufe.clear();
    f.Image1_MouseMove(7, 300, 950);
    f.Image1_Click(7);
    ASSERT_EQ(u.aufrufe.size(), 2u);
    EXPECT_EQ(u.aufrufe[0].taste, 16);
    EXPECT_EQ(u.aufrufe[1].taste, 17);

    // Below page 70's region, inside page 72's: only the row changes.
    f.Etxt_GotFocus(3);
    u.aufrufe.clear();
    f.Image1_MouseMove(7, 885, 720);
    f.Image1_Click(7);
    EXPECT_TRUE(u.aufrufe.empty());
    EXPECT_EQ(f.Akt_Zeile(), 5);
}

TEST(Einmask, Typknoepfe) {
    EinmaskUmgebung u;
    Einmask f(u.k);
    f.Etxt_GotFocus(1);
    f.Auswahl_Click(8);
    EXPECT_EQ(u.p().TasterTyp[1], 8);
    EXPECT_TRUE(finde<QWidget>(f, "Line1", 4)->isVisibleTo(&f));
    EXPECT_FALSE(finde<QWidget>(f, "Combo_LED", 0)->isVisibleTo(&f));

    // The picker's choice is stored and laid out.
    u.typwahl = 22;
    f.Auswahl_Click(10);
    EXPECT_EQ(u.p().TasterTyp[1], 22);
    EXPECT_TRUE(finde<Tasterbild>(f, "Image1", 22)->isVisibleTo(&f));
    EXPECT_FALSE(finde<Tasterbild>(f, "Image1", 8)->isVisibleTo(&f));
    // Closing the picker without a choice keeps the type.
    u.typwahl.reset();
    f.Auswahl_Click(11);
    EXPECT_EQ(u.p().TasterTyp[1], 22);

    // The multi-sender question: cancel changes nothing, OK sets it up.
    u.melder.antworten = {Knopf::Abbrechen};
    f.Auswahl_Click(7);
    EXPECT_EQ(u.p().TasterTyp[1], 22);
    EXPECT_EQ(u.melder.gezeigt.back().titel, "Mehrfachsender");
    u.melder.antworten = {Knopf::OK};
    f.Auswahl_Click(7);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(u.p().TasterTyp[1 + k], 70 + k);
    EXPECT_EQ(finde<QLabel>(f, "Label3")->text(), "Mehrfachsender, obere Tasten A, B, C und OFF");
    EXPECT_TRUE(finde<Tasterbild>(f, "Image1", 7)->isVisibleTo(&f));
    EXPECT_TRUE(finde<QPushButton>(f, "Command1")->isVisibleTo(&f));
    // A second one is refused; the row keeps its type.
    f.Etxt_GotFocus(9);
    f.Auswahl_Click(9);
    u.melder.antworten = {Knopf::OK};
    const auto boxen = u.melder.gezeigt.size();
    f.Auswahl_Click(7);
    EXPECT_EQ(u.melder.gezeigt.size(), boxen + 2);
    EXPECT_EQ(u.melder.gezeigt.back().text.rfind("Es ist bereits ein Mehrfachsender ab I1 definiert.", 0), 0u);
    EXPECT_EQ(u.p().TasterTyp[9], 9);

    // "IR-Sender löschen": No keeps it, Yes turns the six rows into type 2.
    f.Etxt_GotFocus(2);
    u.melder.antworten = {Knopf::Nein};
    f.Command1_Click();
    EXPECT_EQ(u.p().TasterTyp[2], 71);
    u.melder.antworten = {Knopf::Ja};
    f.Command1_Click();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(u.p().TasterTyp[1 + k], 2);
    EXPECT_FALSE(f.Mehrfachsender().vorhanden());
    EXPECT_EQ(finde<QLabel>(f, "Label3")->text(), "Vierfachtaster ohne LED");
}

TEST(Einmask, UnbekannterTypZeigtNichts) {
    EinmaskUmgebung u;
    Einmask f(u.k);
    f.ZeigeTasterbild(60);
    EXPECT_EQ(u.p().TasterTyp[0], 5);
    EXPECT_EQ(finde<QLabel>(f, "Label3")->text(), "Vierfachtaster mit LED");
    for (int i = 0; i < 51; ++i) EXPECT_FALSE(finde<Tasterbild>(f, "Image1", i)->isVisibleTo(&f)) << i;
}

TEST(Einmask, TastaturUndTextlaenge) {
    EinmaskUmgebung u;
    u.p().TasterTyp[0] = 31;   // key texts 2, 3 and 4 only
    u.p().BaugruppeText[1] = std::string(30, 'x');
    Einmask f(u.k);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QLineEdit* e0 = finde<QLineEdit>(f, "Etxt", 0);
    e0->setFocus();
    QApplication::processEvents();
    f.Etxt_GotFocus(0);
    QTest::keyClick(e0, Qt::Key_Return);
    EXPECT_TRUE(finde<QLineEdit>(f, "Stxt", 1)->hasFocus());
    QTest::keyClicks(finde<QLineEdit>(f, "Stxt", 1), "Licht");
    QTest::keyClick(finde<QLineEdit>(f, "Stxt", 1), Qt::Key_Return);
    EXPECT_TRUE(finde<QLineEdit>(f, "Stxt", 2)->hasFocus());
    EXPECT_EQ(u.p().EingangText[1], "Licht");
    QTest::keyClick(finde<QLineEdit>(f, "Stxt", 2), Qt::Key_Return);
    QTest::keyClick(finde<QLineEdit>(f, "Stxt", 3), Qt::Key_Return);
    EXPECT_TRUE(e0->hasFocus());

    // A longer stored text stays whole.
    EXPECT_EQ(finde<QLineEdit>(f, "Etxt", 1)->text().size(), 30);
    EXPECT_EQ(u.p().BaugruppeText[1].size(), 30u);
}

// The first 25 characters typed stay; every further key is refused with a
// beep, in the module text and in a key text alike; a paste keeps what fits.
TEST(Einmask, TexteHaltenDieErsten25Zeichen) {
    EinmaskUmgebung u;
    u.p().TasterTyp[2] = 5;
    const QString getippt = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123");
    const std::string erste25 = "abcdefghijklmnopqrstuvwxy";
    {
        Einmask f(u.k);
        aktiv_zeigen(f);
        QLineEdit* e2 = finde<QLineEdit>(f, "Etxt", 2);
        QTest::mouseClick(e2, Qt::LeftButton);
        QTest::keyClicks(e2, getippt);
        EXPECT_EQ(e2->text().toStdString(), erste25);
        EXPECT_EQ(u.p().BaugruppeText[2], erste25);
        EXPECT_EQ(u.melder.pieps, 5);

        QLineEdit* s1 = finde<QLineEdit>(f, "Stxt", 1);
        QTest::mouseClick(s1, Qt::LeftButton);
        QTest::keyClicks(s1, getippt);
        EXPECT_EQ(s1->text().toStdString(), erste25);
        EXPECT_EQ(u.melder.pieps, 10);
        // Shortened by one, the box takes exactly one key again.
        QTest::keyClick(s1, Qt::Key_Backspace);
        QTest::keyClicks(s1, "YZ");
        EXPECT_EQ(s1->text().toStdString(), "abcdefghijklmnopqrstuvwxY");
        EXPECT_EQ(u.melder.pieps, 11);

        QLineEdit* s2 = finde<QLineEdit>(f, "Stxt", 2);
        QTest::mouseClick(s2, Qt::LeftButton);
        QGuiApplication::clipboard()->setText(getippt);
        QTest::keyClick(s2, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(s2->text().toStdString(), erste25);
        EXPECT_EQ(u.melder.pieps, 12);
        f.close_Click();
    }
    const auto q = gespeichert_und_geladen(u.p());
    EXPECT_EQ(q->BaugruppeText[2], erste25);
    EXPECT_EQ(q->EingangText[2 * 4 + 1], "abcdefghijklmnopqrstuvwxY");
    EXPECT_EQ(q->EingangText[2 * 4 + 2], erste25);
}

TEST(Einmask, EnterInStxt0MitVerborgenemStxt1) {
    EinmaskUmgebung u;
    u.p().TasterTyp[0] = 32;   // key texts 1, 3, 4
    Einmask f(u.k);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Etxt_GotFocus(0);
    QLineEdit* s0 = finde<QLineEdit>(f, "Stxt", 0);
    s0->setFocus();
    QApplication::processEvents();
    QTest::keyClick(s0, Qt::Key_Return);
    EXPECT_TRUE(finde<QLineEdit>(f, "Etxt", 0)->hasFocus());
}

TEST(Einmask, ErsteMausbewegungUndFokuszeileNachSeitenwechsel) {
    EinmaskUmgebung u;
    u.p().TasterTyp[16] = 9;
    Einmask f(u.k);
    EXPECT_EQ(f.Fokus_gesetzt(), 0);
    QTest::mouseClick(finde<QLabel>(f, "E0", 5), Qt::LeftButton);
    EXPECT_EQ(f.Akt_Zeile(), 5);
    f.Grp_Click(1);
    EXPECT_EQ(f.Akt_Zeile(), 0);
    EXPECT_EQ(f.Fokus_Zeile(), 5);
    // The key buttons shown are row 0's: a key button selects that row and acts on it.
    f.Switch_Click(2);
    ASSERT_EQ(u.aufrufe.size(), 1u);
    EXPECT_EQ(u.aufrufe[0].taste, 64 + 0 * 4 + 2);
    EXPECT_EQ(f.Akt_Zeile(), 0);
    EXPECT_EQ(f.Fokus_Zeile(), 0);
    // The first mouse movement over a frame after a page change selects row 0, once.
    f.Grp_Click(2);
    f.Maus_ueber_Rahmen();
    EXPECT_EQ(f.Akt_Zeile(), 0);
    EXPECT_EQ(f.Fokus_gesetzt(), 1);
    f.Etxt_GotFocus(7);
    f.Maus_ueber_Rahmen();
    EXPECT_EQ(f.Akt_Zeile(), 7);
}

TEST(Einmask, TastentexteGehoerenErstNachDerZeilenwahlEinerZeile) {
    EinmaskUmgebung u;
    u.p().EingangText[64] = "Licht";      // page 1, row 0, key 1
    u.p().EingangText[64 + 12] = "Rollo"; // page 1, row 3, key 1
    Einmask f(u.k);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Etxt_GotFocus(2);
    QLineEdit* s0 = finde<QLineEdit>(f, "Stxt", 0);
    EXPECT_TRUE(s0->isEnabled());
    QTest::mouseClick(finde<QRadioButton>(f, "Grp", 1), Qt::LeftButton);
    ASSERT_EQ(u.k.auswahl.Akt_Gruppe, 1);
    // The emptied boxes take no input until a row is chosen.
    EXPECT_TRUE(s0->isVisible());
    EXPECT_EQ(s0->text(), "");
    EXPECT_FALSE(s0->isEnabled());
    QTest::mouseClick(s0, Qt::LeftButton);
    QTest::keyClicks(s0, "weg");
    QTest::mouseClick(finde<QLineEdit>(f, "Etxt", 3), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(u.p().EingangText[64], "Licht");
    EXPECT_EQ(f.Akt_Zeile(), 3);
    EXPECT_TRUE(s0->isEnabled());
    EXPECT_EQ(s0->text(), "Rollo");

    // A key text being typed when the page changes stays with its own row.
    QTest::mouseClick(s0, Qt::LeftButton);
    s0->selectAll();
    QTest::keyClicks(s0, "Storen");
    f.Grp_Click(2);
    EXPECT_EQ(u.p().EingangText[64 + 12], "Storen");
    EXPECT_EQ(u.p().EingangText[128], "");
    EXPECT_EQ(u.p().EingangText[64], "Licht");
}

TEST(Einmask, MehrfachsenderAbZeile11WirdAbgewiesen) {
    // Rows 11 to 15 of the last page leave fewer than six modules up to
    // address 255: refused, and no module beyond the row changes.
    for (int zeile = 11; zeile <= 15; ++zeile) {
        SCOPED_TRACE(zeile);
        EinmaskUmgebung u;
        u.p().TasterTyp[240 + zeile] = 22;
        const auto typen = u.p().TasterTyp;
        const auto thermo = u.p().ThermoFlag;
        Einmask f(u.k);
        f.Grp_Click(15);
        f.Etxt_GotFocus(zeile);
        u.melder.antworten = {Knopf::OK};
        f.Auswahl_Click(7);
        EXPECT_EQ(u.melder.gezeigt.back().text,
                  "Der Mehrfachsender belegt 6 aufeinanderfolgende QELnummern. Die höchste wählbare Nummer in dieser "
                  "Gruppe ist somit die I250");
        EXPECT_FALSE(f.Mehrfachsender().vorhanden());
        EXPECT_EQ(u.p().TasterTyp, typen);
        EXPECT_EQ(u.p().ThermoFlag, thermo);
    }
}

TEST(Einmask, KonvertierHilfe) {
    EinmaskUmgebung u;
    Einmask f(u.k);
    f.show();
    f.Command2_Click();
    EXPECT_TRUE(finde<QWidget>(f, "Frame2")->isVisibleTo(&f));
    EXPECT_EQ(finde<QLabel>(f, "Label10", 0)->text(), "@qe   für VEZuz-S8h");
    // the help lies over the editor's rows and hides them
    QApplication::processEvents();
    for (const auto& fehler : deckt_ab(f, *finde<QWidget>(f, "Frame2"))) ADD_FAILURE() << fehler;
    f.Command3_Click();
    EXPECT_FALSE(finde<QWidget>(f, "Frame2")->isVisibleTo(&f));
}

TEST(AuswahlTaster, RahmenUndWahl) {
    EinmaskUmgebung u;
    u.p().TasterTypWahl = 5;
    {
        Auswahl_Taster a(u.k);
        EXPECT_TRUE(finde<Tasterbild>(a, "Tasterbild", 5)->umrandet());
        EXPECT_FALSE(finde<Tasterbild>(a, "Tasterbild", 6)->isVisibleTo(&a));
        a.Tasterbild_MouseDown(12);
        EXPECT_TRUE(finde<Tasterbild>(a, "Tasterbild", 12)->umrandet());
        a.Tasterbild_MouseUp(12);
        EXPECT_FALSE(finde<Tasterbild>(a, "Tasterbild", 12)->umrandet());
        a.Exit_Click();
        EXPECT_EQ(u.p().TasterTypWahl, 5);
        a.Tasterbild_Click(27);
        EXPECT_EQ(u.p().TasterTypWahl, 27);
    }
    u.p().TasterTypWahl = 5;
    {
        Auswahl_Taster_2 a(u.k);
        for (int i = 0; i < 16; ++i) EXPECT_FALSE(finde<Tasterbild>(a, "Tasterbild", i)->umrandet());
        a.Tasterbild_Click(3);
        EXPECT_EQ(u.p().TasterTypWahl, 38);
    }
    u.p().TasterTypWahl = 46;
    Auswahl_Taster_2 b(u.k);
    EXPECT_TRUE(finde<Tasterbild>(b, "Tasterbild", 11)->umrandet());
    EXPECT_EQ(b.windowTitle(), "Taster Feller Edizio Due ab März 2005");
}

TEST(Inputs4Registrieren, FensterSindBekannt) {
    Starter s;
    inputs4_registrieren(s);
    for (const char* n : {"Einmask", "Auswahl_Taster", "Auswahl_Taster_2"}) EXPECT_TRUE(s.vorhanden(n)) << n;
}

// Showing a module text never changes it: a text longer than its box holds
// stays whole through page changes and closing, and only typing stores.
TEST(Einmask, LangerModultextBleibtGanz) {
    EinmaskUmgebung u;
    const std::string lang(40000, 'L');
    u.p().BaugruppeText[3] = lang;
    u.p().BaugruppeText[17] = lang;
    {
        Einmask f(u.k);
        f.Grp_Click(1);
        QTest::keyClicks(finde<QLineEdit>(f, "Etxt", 2), "Bad");
        f.Grp_Click(0);
        f.close_Click();
    }
    const auto q = gespeichert_und_geladen(u.p());
    EXPECT_EQ(q->BaugruppeText[3], lang);
    EXPECT_EQ(q->BaugruppeText[17], lang);
    EXPECT_EQ(q->BaugruppeText[18], "Bad");
}

// The LED lists belong to the highlighted row: after a page change, also to
// the page already shown, they are empty and take no choice until a row is
// selected, and a choice goes to that row only.
TEST(Einmask, LedListenGehoerenZurMarkiertenZeile) {
    EinmaskUmgebung u;
    u.p().LedAusgang[7 * 4 + 3] = 100;
    u.p().LedAusgang[18 * 4 + 3] = 525;
    u.p().Dimmername[14] = "Dimmer Eingang";
    const auto vorher = u.p().LedAusgang;
    {
        Einmask f(u.k);
        aktiv_zeigen(f);
        QComboBox* led3 = finde<QComboBox>(f, "Combo_LED", 3);
        EXPECT_FALSE(led3->isEnabled());   // nothing selected after the load
        QTest::mouseClick(finde<QLabel>(f, "E0", 7), Qt::LeftButton);
        ASSERT_TRUE(led3->isEnabled());
        EXPECT_EQ(led3->currentIndex(), 100);

        for (int seite : {0, 1}) {
            SCOPED_TRACE(seite);
            QTest::mouseClick(finde<QRadioButton>(f, "Grp", seite), Qt::LeftButton);
            for (int kk = 0; kk < 4; ++kk) {
                QComboBox* c = finde<QComboBox>(f, "Combo_LED", kk);
                EXPECT_FALSE(c->isEnabled());
                EXPECT_EQ(c->currentIndex(), -1);
            }
            QTest::keyClick(led3, Qt::Key_Down);
            EXPECT_EQ(u.p().LedAusgang, vorher);
        }

        QTest::mouseClick(finde<QLabel>(f, "E0", 2), Qt::LeftButton);   // I18
        ASSERT_TRUE(led3->isEnabled());
        EXPECT_EQ(led3->currentIndex(), 525);
        led3->setFocus();
        QTest::keyClick(led3, Qt::Key_Down);
        EXPECT_EQ(led3->currentText(), "D3-2: Dimmer Eingang");
        f.close_Click();
    }
    auto erwartet = vorher;
    erwartet[18 * 4 + 3] = 526;
    const auto q = gespeichert_und_geladen(u.p());
    EXPECT_EQ(q->LedAusgang, erwartet);
    EXPECT_EQ(q->LedGeaendert[18], 1);
}

// A click on the picture opens the action editor for the module whose picture
// is shown, also right after a page change, and the title names it.
TEST(Einmask, BildKlickNachSeitenwechselOeffnetDasGezeigteModul) {
    EinmaskUmgebung u;
    u.p().TasterTyp[80] = 4;   // two keys: inputs 3 and 4
    u.p().BaugruppeText[80] = "Küche";
    u.p().EingangText[80 * 4 + 2] = "Licht";
    {
        Einmask f(u.k);
        aktiv_zeigen(f);
        QTest::mouseClick(finde<QLabel>(f, "E0", 11), Qt::LeftButton);
        QTest::mouseClick(finde<QRadioButton>(f, "Grp", 5), Qt::LeftButton);
        Tasterbild* bild = finde<Tasterbild>(f, "Image1", 4);
        ASSERT_TRUE(bild->isVisible());
        u.aktion_setzen = true;
        QTest::mouseClick(bild, Qt::LeftButton, {}, QPoint(twips(1000), twips(700)));
        ASSERT_EQ(u.aufrufe.size(), 1u);
        EXPECT_EQ(u.aufrufe[0].taste, 80 * 4 + 2);
        EXPECT_EQ(u.aufrufe[0].titel, "I80, Eingang 3: Küche - Licht");
        EXPECT_EQ(f.Akt_Zeile(), 0);
        EXPECT_EQ(finde<QLineEdit>(f, "Stxt", 2)->text(), "Licht");
        f.close_Click();
    }
    const auto q = gespeichert_und_geladen(u.p());
    EXPECT_EQ(q->Taste_Ausgang[80 * 4 + 2][9], 1);
    for (int e = 91 * 4; e < 92 * 4; ++e) EXPECT_EQ(q->Taste_Ausgang[static_cast<std::size_t>(e)][9], 0) << e;
}

// "IR-Sender löschen" removes the multi-sender whose page is shown, whichever
// the load recorded, and is offered only on a multi-sender's pages.
TEST(Einmask, IrSenderLoeschenGiltDemGezeigtenSender) {
    EinmaskUmgebung u;
    for (int k = 0; k < 6; ++k) {
        u.p().TasterTyp[36 + k] = static_cast<i16>(70 + k);
        u.p().TasterTyp[50 + k] = static_cast<i16>(70 + k);
    }
    {
        Einmask f(u.k);
        aktiv_zeigen(f);
        QPushButton* loeschen = finde<QPushButton>(f, "Command1");
        QTest::mouseClick(finde<QRadioButton>(f, "Grp", 2), Qt::LeftButton);
        EXPECT_FALSE(loeschen->isVisible());           // row 0: I32
        QTest::mouseClick(finde<QLabel>(f, "E0", 4), Qt::LeftButton);   // I36
        ASSERT_TRUE(loeschen->isVisible());
        u.melder.antworten = {Knopf::Ja};
        QTest::mouseClick(loeschen, Qt::LeftButton);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(u.p().TasterTyp[static_cast<std::size_t>(36 + k)], 2) << k;
            EXPECT_EQ(u.p().TasterTyp[static_cast<std::size_t>(50 + k)], 70 + k) << k;
        }
        EXPECT_FALSE(loeschen->isVisible());
        EXPECT_EQ(f.Mehrfachsender().baugruppe, 50);   // still there: a second set-up stays refused

        QTest::mouseClick(finde<QRadioButton>(f, "Grp", 3), Qt::LeftButton);
        QTest::mouseClick(finde<QLabel>(f, "E0", 5), Qt::LeftButton);   // I53, page 73
        ASSERT_TRUE(loeschen->isVisible());
        u.melder.antworten = {Knopf::Ja};
        QTest::mouseClick(loeschen, Qt::LeftButton);
        EXPECT_FALSE(f.Mehrfachsender().vorhanden());
        EXPECT_FALSE(loeschen->isVisible());
        f.close_Click();
    }
    const auto q = gespeichert_und_geladen(u.p());
    for (int a = 36; a < 56; ++a)
        EXPECT_EQ(q->TasterTyp[static_cast<std::size_t>(a)], a < 42 || a >= 50 ? 2 : 5) << a;
}

// The unsaved mark follows a change, not the window: selecting rows and
// pages, opening the action editor without a change and closing set nothing
// and leave the saved bytes; a typed location sets it.
TEST(Einmask, ZeigenSetztKeineAenderungsmarke) {
    EinmaskUmgebung u;
    for (int k = 0; k < 6; ++k) u.p().TasterTyp[20 + k] = static_cast<i16>(70 + k);
    u.p().ThermoFlag[22] = 1;
    u.p().TasterTyp[16] = 9;
    u.p().Taste_Ausgang[16 * 4 + 1][3] = 1;
    u.p().Taste_HatFunktion[16 * 4 + 1] = 1;
    u.p().Taste_HatFunktion[70] = 1;   // a flag without actions, as older files hold
    const std::string vorher = Projektdatei_erzeugen(u.p(), "910");
    {
        Einmask f(u.k);
        for (int g : {0, 1, 15, 1}) {
            f.Grp_Click(g);
            for (int r = 0; r < 16; ++r) f.Etxt_GotFocus(r);
        }
        f.Etxt_GotFocus(0);
        f.Switch_Click(1);   // the action editor, closed without a change
        f.Command2_Click();
        f.Command3_Click();
        f.close_Click();
    }
    EXPECT_EQ(u.p().Projekt_geaendert, 0);
    EXPECT_EQ(Projektdatei_erzeugen(u.p(), "910"), vorher);

    Einmask f(u.k);
    QTest::keyClicks(finde<QLineEdit>(f, "Etxt", 2), "Bad");
    f.close_Click();
    EXPECT_EQ(u.p().Projekt_geaendert, 1);
}

// Has-action flags that disagree with the actions (0 over actions a table
// moved without its flag, 1 without actions as older files hold): paging,
// selecting rows, the action editor confirmed without a change and Escape
// change nothing and set no unsaved mark; the save then keeps every action.
TEST(Einmask, FlagsDieDenAktionenWidersprechenBleibenBeimZeigen) {
    EinmaskUmgebung u;
    u.k.starter.registrieren("Actmask", [](Kontext& kk, QWidget* eltern) {
        Actmask a(kk, eltern);
        a.Command5_Click();   // "OK" without a change
    });
    Projekt& p = u.p();
    p.TasterTyp[16] = 9;
    p.TasterTyp[17] = 9;
    p.Taste_Ausgang[16 * 4 + 1][3] = 1;   // flag 0 over an action
    p.Taste_Timer[16 * 4 + 3][2] = 4;     // an action with its flag
    p.Taste_HatFunktion[16 * 4 + 3] = 1;
    p.Taste_HatFunktion[17 * 4 + 2] = 1;  // flag 1 without actions
    p.Projekt_geaendert = 0;
    const auto vorher = std::make_unique<Projekt>(p);
    {
        Einmask f(u.k);
        for (int g : {1, 0, 1}) {
            finde<QRadioButton>(f, "Grp", g)->click();
            for (int r = 0; r < 16; ++r) f.Etxt_GotFocus(r);
        }
        f.Etxt_GotFocus(0);
        f.Switch_Click(1);
        f.Etxt_GotFocus(1);
        f.Switch_Click(2);
        EXPECT_TRUE(kursiv(finde<QRadioButton>(f, "Grp", 1)));   // the page shows its actions
        QTest::keyClick(&f, Qt::Key_Escape);
    }
    EXPECT_EQ(p.Projekt_geaendert, 0);
    EXPECT_TRUE(*vorher == p);
    // The save gives the hidden action its flag and keeps the others.
    const auto q = test::gespeichert_und_geladen(p);
    EXPECT_EQ(q->Taste_Ausgang[16 * 4 + 1][3], 1);
    EXPECT_EQ(q->Taste_HatFunktion[16 * 4 + 1], 1);
    EXPECT_EQ(q->Taste_Timer[16 * 4 + 3][2], 4);
    EXPECT_EQ(q->Taste_HatFunktion[17 * 4 + 2], 1);
}

// The type buttons belong to the picture shown: after a page change they set
// the type of row 0, whose picture is shown, and never that of a multi-sender
// module in the row that had the focus on the page left.
TEST(Einmask, TypknopfNachSeitenwechselGiltDerGezeigtenZeile) {
    EinmaskUmgebung u;
    for (int k = 0; k < 6; ++k) u.p().TasterTyp[17 + k] = static_cast<i16>(70 + k);
    {
        Einmask f(u.k);
        aktiv_zeigen(f);
        QTest::mouseClick(finde<QLabel>(f, "E0", 3), Qt::LeftButton);
        QTest::mouseClick(finde<QRadioButton>(f, "Grp", 1), Qt::LeftButton);
        QPushButton* typ8 = finde<QPushButton>(f, "Auswahl", 8);
        ASSERT_TRUE(typ8->isEnabled());   // row 0 (I16) is a push-button
        QTest::mouseClick(typ8, Qt::LeftButton);
        EXPECT_EQ(f.Akt_Zeile(), 0);
        f.close_Click();
    }
    const auto q = gespeichert_und_geladen(u.p());
    EXPECT_EQ(q->TasterTyp[16], 8);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(q->TasterTyp[static_cast<std::size_t>(17 + k)], 70 + k) << k;
}

TEST(Einmask, ZeilennamenZeigenIhrenAnfang) {
    EinmaskUmgebung u;
    const std::string lang = "Wohnung Obergeschoss Wohnzimmer unten links";   // longer than the box
    u.p().BaugruppeText[2] = lang;
    u.p().BaugruppeText[16 * 3 + 5] = lang;
    Einmask f(u.k);
    f.show();
    auto* zeile2 = finde<QLineEdit>(f, "Etxt", 2);
    ASSERT_GT(zeile2->fontMetrics().horizontalAdvance(zeile2->text()), zeile2->width());
    EXPECT_EQ(zeile2->cursorPosition(), 0);
    // Also after a page change.
    f.Grp_Click(3);
    EXPECT_EQ(finde<QLineEdit>(f, "Etxt", 5)->text(), QString::fromStdString(lang));
    EXPECT_EQ(finde<QLineEdit>(f, "Etxt", 5)->cursorPosition(), 0);
    // Typing keeps its place: the letters follow each other.
    auto* leer = finde<QLineEdit>(f, "Etxt", 6);
    QTest::keyClicks(leer, "Flur");
    EXPECT_EQ(leer->text(), "Flur");
    EXPECT_EQ(leer->cursorPosition(), 4);
}

// The key texts as the module texts: clicking into a box and out again,
// a page change and closing store nothing; only typing does.
TEST(Einmask, LangerTastentextBleibtGanz) {
    EinmaskUmgebung u;
    const std::string lang(40000, 'T');   // more than a QLineEdit holds
    u.p().EingangText[4 + 1] = lang;   // row 1, key 1
    {
        Einmask f(u.k);
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.Etxt_GotFocus(1);
        QLineEdit* s1 = finde<QLineEdit>(f, "Stxt", 1);
        s1->setFocus();
        QApplication::processEvents();
        finde<QLineEdit>(f, "Etxt", 2)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(u.p().EingangText[5], lang);
        f.Etxt_GotFocus(1);
        s1->setFocus();
        f.Grp_Click(1);
        f.Grp_Click(0);
        f.Etxt_GotFocus(1);
        QLineEdit* s2 = finde<QLineEdit>(f, "Stxt", 2);
        s2->setFocus();
        QTest::keyClicks(s2, "Rollo");
        f.close_Click();
    }
    const auto q = gespeichert_und_geladen(u.p());
    EXPECT_EQ(q->EingangText[5], lang);
    EXPECT_EQ(q->EingangText[6], "Rollo");
}

// A project file may place a multi-sender across two pages (I45 to I50): the
// editor says so when it opens, and "IR-Sender löschen" removes the whole
// sender from any of its rows, on either page; a click on a part of its
// picture that lies on the other page opens nothing and says where it is.
TEST(Einmask, MehrfachsenderUeberZweiSeitenAusDerDatei) {
    const struct {
        int seite, zeile;
    } faelle[] = {{2, 13}, {2, 15}, {3, 0}, {3, 2}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.seite * 16 + fall.zeile);
        EinmaskUmgebung u;
        {
            auto q = std::make_unique<Projekt>(u.p());
            for (int k = 0; k < 6; ++k) q->TasterTyp[static_cast<std::size_t>(45 + k)] = static_cast<i16>(70 + k);
            q->BaugruppeText[45] = "@me Wohnen";
            const std::string pfad = u.pfad("zwei_seiten.qel");
            std::ofstream(pfad, std::ios::binary) << Projektdatei_erzeugen(*q, "910");
            Projektdatei_einlesen(u.p(), datei_inhalt(pfad));
        }
        {
            Einmask f(u.k);
            ASSERT_EQ(u.melder.gezeigt.size(), 1u);
            const std::string& t = u.melder.gezeigt[0].text;
            EXPECT_NE(t.find("Der Mehrfachsender ab I45 liegt auf zwei Seiten: I45 bis I47 auf der Seite \"32...47\", "
                             "I48 bis I50 auf der Seite \"48...63\"."),
                      std::string::npos)
                << t;
            aktiv_zeigen(f);
            QTest::mouseClick(finde<QRadioButton>(f, "Grp", fall.seite), Qt::LeftButton);
            QTest::mouseClick(finde<QLabel>(f, "E0", fall.zeile), Qt::LeftButton);
            // The part of the picture that belongs to the other page opens nothing.
            const int andere = fall.seite == 2 ? 74 : 70;
            const Trefferflaeche b = Mehrfachsender_Bereich(andere);
            auto* bild = finde<Tasterbild>(f, "Image1", 7);
            ASSERT_TRUE(bild->isVisible());
            QTest::mouseClick(bild, Qt::LeftButton, {},
                              QPoint(twips((b.links + b.rechts) / 2), twips((b.oben + b.unten) / 2)));
            EXPECT_TRUE(u.aufrufe.empty());
            ASSERT_EQ(u.melder.gezeigt.size(), 2u);
            EXPECT_EQ(u.melder.gezeigt[1].text, andere == 74 ? "Dieser Teil des Mehrfachsenders gehört zu I49 auf der Seite \"48...63\"."
                                                             : "Dieser Teil des Mehrfachsenders gehört zu I45 auf der Seite \"32...47\".");
            EXPECT_EQ(f.Akt_Zeile(), fall.zeile);

            auto* loeschen = finde<QPushButton>(f, "Command1");
            ASSERT_TRUE(loeschen->isVisible());
            u.melder.antworten = {Knopf::Ja};
            QTest::mouseClick(loeschen, Qt::LeftButton);
            for (int a = 45; a <= 50; ++a) EXPECT_EQ(u.p().TasterTyp[static_cast<std::size_t>(a)], 2) << a;
            EXPECT_FALSE(loeschen->isVisible());
            EXPECT_FALSE(f.Mehrfachsender().vorhanden());
            f.close_Click();
        }
        EXPECT_EQ(u.p().Projekt_geaendert, 1);
        const auto q = gespeichert_und_geladen(u.p());
        for (int a = 44; a <= 51; ++a)
            EXPECT_EQ(q->TasterTyp[static_cast<std::size_t>(a)], a == 44 || a == 51 ? 5 : 2) << a;
        EXPECT_EQ(q->BaugruppeText[45], "@me Wohnen");
        EXPECT_FALSE(Mehrfachsender_Seitenhinweis(*q).has_value());
    }
}
