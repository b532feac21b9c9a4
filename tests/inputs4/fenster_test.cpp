#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "inputs4/auswahl_taster.h"
#include "inputs4/einmask.h"
#include "inputs4/registrieren.h"
#include "inputs4/tasterbild.h"
#include "shell/shell_fixture.h"
#include "deckende_flaeche.h"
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
                kk.p().Taste_Ausgang[static_cast<std::size_t>(kk.auswahl.Akt_Taste)][9] = 1;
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
    EXPECT_EQ(u.p().Projekt_geaendert, 1);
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
    EXPECT_EQ(u.p().Projekt_geaendert, 1);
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

TEST(Einmask, MehrfachsenderZeilenHabenKeinThermoflag) {
    EinmaskUmgebung u;
    for (int k = 0; k < 6; ++k) u.p().TasterTyp[20 + k] = static_cast<i16>(70 + k);
    u.p().ThermoFlag[22] = 1;
    Einmask f(u.k);
    EXPECT_EQ(f.Mehrfachsender().baugruppe, 20);
    f.Grp_Click(1);
    EXPECT_TRUE(finde<QCheckBox>(f, "Check1", 6)->isChecked());
    f.Etxt_GotFocus(0);
    EXPECT_EQ(u.p().ThermoFlag[22], 0);
    EXPECT_FALSE(finde<QCheckBox>(f, "Check1", 6)->isChecked());
    EXPECT_GT(finde<QLineEdit>(f, "Etxt", 6)->width(), finde<QLineEdit>(f, "Etxt", 0)->width());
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
    EXPECT_EQ(u.aufrufe[0].titel, " - Decke");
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
    EXPECT_EQ(u.p().Taste_HatFunktion[64 * 2 + 14], 1);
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
    EXPECT_EQ(u.p().Taste_HatFunktion[64 * 2 + 14], 0);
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
    EXPECT_EQ(finde<QLabel>(f, "Label3")->text(), "Mehrfachsender für IR-Fernbedienung");
    EXPECT_TRUE(finde<Tasterbild>(f, "Image1", 7)->isVisibleTo(&f));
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

    // Typing stops at 25 characters; a longer stored text stays whole.
    QTest::keyClicks(e0, QString(30, 'a'));
    EXPECT_EQ(e0->text().size(), 25);
    EXPECT_EQ(finde<QLineEdit>(f, "Etxt", 1)->text().size(), 30);
    EXPECT_EQ(u.p().BaugruppeText[1].size(), 30u);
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
    u.p().TasterTyp[16 + 5] = 9;
    Einmask f(u.k);
    EXPECT_EQ(f.Fokus_gesetzt(), 0);
    QTest::mouseClick(finde<QLabel>(f, "E0", 5), Qt::LeftButton);
    EXPECT_EQ(f.Akt_Zeile(), 5);
    f.Grp_Click(1);
    EXPECT_EQ(f.Akt_Zeile(), 0);
    EXPECT_EQ(f.Fokus_Zeile(), 5);
    // A key button acts on the row that last had the focus, selecting it first.
    f.Switch_Click(2);
    ASSERT_EQ(u.aufrufe.size(), 1u);
    EXPECT_EQ(u.aufrufe[0].taste, 64 + 5 * 4 + 2);
    EXPECT_EQ(f.Akt_Zeile(), 5);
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
