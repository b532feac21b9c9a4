/*
 * Drives the weather display and the weather function editor through their real widgets, with a
 * simulated controller answering and scripted message boxes. Clicks, keys and focus changes go in;
 * the tests then read the widgets, the recorded messages and the project, in places after saving
 * and loading it. In the editor, edits wait in the widgets until a step such as changing the tab,
 * opening the condition page or closing stores them, so the order of steps decides what the
 * project holds. Time boxes are checked when they are left and again before such a step. The
 * action editor is replaced by a recorder.
 */
#include <algorithm>
#include <functional>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTest>

#include "fenster_fixture.h"
#include "weather/registrieren.h"
#include "weather/wettercodes.h"
#include "weather/wetterdisplay.h"
#include "weather/wetterlogik.h"
#include "deckende_flaeche.h"
#include "tastatur.h"
#include "wiedergeladen.h"
#include "verwerfen.h"

using namespace rir;

namespace {

std::string antwort(const std::string& aussen, const std::string& ost, const std::string& wind, char c1 = '1') {
    return std::string{c1, '0', '0'} + "000" + aussen + "14" + "0A" + ost + "64" + "15" + wind;
}

// Adds nothing to the shared window fixture; the name only groups the display tests.
struct Anzeige : test::Fenstertest {};

} // namespace

// The value labels stay hidden until a reading arrives, so that an empty bar is not taken for a
// measured zero. The bars themselves are visible from the start.
TEST_F(Anzeige, OpensWithEmptyBarsAndHiddenValues) {
    Wetterdisplay w(k);
    w.show();
    EXPECT_EQ(w.objectName(), "Wetterdisplay");
    EXPECT_EQ(w.windowTitle(), "Wetterdisplay");
    for (int r = 0; r < 9; ++r) EXPECT_FALSE(finde<QLabel>(&w, QStringLiteral("Label24(%1)").arg(r))->isVisible());
    EXPECT_FALSE(finde<QLineEdit>(&w, "Text2")->isVisible());
    EXPECT_FALSE(finde<QLabel>(&w, "Label1")->isVisible());
    EXPECT_FALSE(finde<QGroupBox>(&w, "Frame2")->isVisible());
    EXPECT_TRUE(finde<QProgressBar>(&w, "ProgressBar(6)")->isVisible());
    EXPECT_EQ(finde<QLabel>(&w, "Label26(1)")->text(), QString::fromUtf8("Sonne Süd"));
}

// Four queries in a row, good, good, failed, good, because the earlier value depends on what the
// bar held when the next reading came in.
TEST_F(Anzeige, ReadingsKeepThePreviousBarAndAFailureEmptiesIt) {
    Wetterdisplay w(k);
    w.show();
    sk.sim.wetter = antwort("0B0A", "20", "0035");
    QTest::mouseClick(finde<QPushButton>(&w, "Command10"), Qt::LeftButton);
    EXPECT_TRUE(sk.melder.gezeigt.empty());
    // The temperature bar starts at -20 °C, so 9,6 °C stands at 29.6 on it. The label and the tool
    // tip show the temperature itself.
    EXPECT_DOUBLE_EQ(w.balken(4), 29.6);
    EXPECT_DOUBLE_EQ(w.balken_vorher(4), 0);
    EXPECT_EQ(finde<QLabel>(&w, "Label24(4)")->text(), QString::fromUtf8("9,6 °C"));
    EXPECT_EQ(finde<QProgressBar>(&w, "ProgressBar(4)")->toolTip(), QString::fromUtf8("Aussentemperatur: 9,6 °C"));
    // 5.3 m/s * 3.6 = 19.08, shown with one decimal and a comma.
    EXPECT_EQ(finde<QLabel>(&w, "Label1")->text(), "19,1 km/h");
    EXPECT_TRUE(finde<QLabel>(&w, "Label1")->isVisible());
    EXPECT_TRUE(finde<QLabel>(&w, "Label24(8)")->isVisible());
    EXPECT_TRUE(finde<QPushButton>(&w, "Command3")->isEnabled());

    sk.sim.wetter = antwort("0B9A", "30", "0010");
    QTest::mouseClick(finde<QPushButton>(&w, "Command10"), Qt::LeftButton);
    // A good reading first moves the bar's value to the thin bar and then sets the new one: the
    // sun goes from 32 (hex 20) to 48 (hex 30), with 32 left as the earlier value.
    EXPECT_DOUBLE_EQ(w.balken_vorher(4), 29.6);
    EXPECT_DOUBLE_EQ(w.balken_vorher(0), 32);
    EXPECT_DOUBLE_EQ(w.balken(0), 48);

    // The same values again, but with the leading '8': the reply arrives and still counts as a
    // failure, so its 48 must not be drawn.
    sk.sim.wetter = antwort("0B9A", "30", "0010", '8');
    QTest::mouseClick(finde<QPushButton>(&w, "Command10"), Qt::LeftButton);
    EXPECT_EQ(sk.melder.letzter_text(), "Keine Daten von der Wetterstation");
    EXPECT_DOUBLE_EQ(w.balken(0), 0);
    EXPECT_DOUBLE_EQ(w.balken_vorher(0), 32);   // the thin bars keep what they show
    EXPECT_FALSE(finde<QLabel>(&w, "Label24(0)")->isVisible());
    EXPECT_TRUE(finde<QProgressBar>(&w, "ProgressBar(0)")->isVisible());
    EXPECT_EQ(finde<QLabel>(&w, "Label1")->text(), "5,8 km/h");   // 1.6 m/s of the second reading

    sk.sim.wetter = antwort("0B9A", "30", "0010");
    QTest::mouseClick(finde<QPushButton>(&w, "Command10"), Qt::LeftButton);
    // The failure left the bar at 0, and that 0 is what moves to the thin bar now. The 48 from
    // before the failure does not come back as the earlier value.
    EXPECT_DOUBLE_EQ(w.balken_vorher(0), 0);
    EXPECT_DOUBLE_EQ(w.balken(0), 48);
}

// The query by keys: its button rests while it runs and has the keys again
// afterwards, after a reading and after a failure alike.
TEST_F(Anzeige, AfterTheQueryItsButtonHasTheKeys) {
    Wetterdisplay w(k);
    test::aktiv_zeigen(w);
    auto* abfrage = finde<QPushButton>(&w, "Command10");
    // The button must hold the focus before the query. Qt takes the focus from a widget that is
    // disabled, so without being given it back the keyboard user would land on another control.
    ASSERT_TRUE(test::hin_tabben(w, abfrage));
    for (const char c1 : {'1', '8'}) {
        SCOPED_TRACE(c1);
        sk.sim.wetter = antwort("0B0A", "20", "0035", c1);
        test::tasten({Qt::Key_Space});
        EXPECT_EQ(QApplication::focusWidget(), abfrage);
    }
}

// ------------------------------------------------------------ editor

namespace {

// The editor tests share a station in the middle of the key rows and a project marked as
// unchanged, so that a set mark afterwards comes from the test itself.
struct Editor : test::Fenstertest {
    // The action editor stands in as a recorder that may add an action.
    std::vector<std::pair<int, std::string>> aufrufe;
    // Runs inside the recorded call, while the editor is waiting for the action editor to return.
    // A test uses it to change the project as a user would there; left empty, the call is only
    // recorded.
    std::function<void(Kontext&)> aktion;

    Editor() {
        weather_registrieren(k.starter);
        // Records the row and the title at the moment of the call, since both live in the shared
        // selection and change again with later steps.
        k.starter.registrieren("Actmask", [this](Kontext& kk, QWidget*) {
            aufrufe.emplace_back(kk.auswahl.Akt_Taste, kk.auswahl.Ereignis_Titel);
            if (aktion) aktion(kk);
        });
        // A bus address has four rows, so address 10 starts at row 40. The eight functions take
        // two rows each, one per case: row = 40 + 2 * function + case, which runs from 40 to 55.
        k.auswahl.Akt_Taste = 40;   // station at bus address 10
        p.Projekt_geaendert = 0;
    }
};

} // namespace

// The page of function 0 is not opened here, yet closing stores that function. The values set
// beforehand must therefore already be in the widgets, or closing would overwrite them with
// defaults.
TEST_F(Editor, OpenAndCloseAtOnceStoresFunctionZeroUnchanged) {
    p.Wetter_Wartezeit1[0] = "00.10.00";
    p.Wetter_Freigabeausgang[0] = 17;
    p.Wetter_Aktiv[0] = "0";
    Wetterlogik w(k);
    w.show();
    EXPECT_EQ(p.Projekt_geaendert, 0);   // showing is no change
    EXPECT_EQ(w.windowTitle(), "Wettersensor");
    EXPECT_TRUE(finde<QGroupBox>(&w, "Frame7")->isVisible());
    EXPECT_FALSE(finde<QGroupBox>(&w, "Frame2")->isVisible());
    EXPECT_FALSE(finde<QGroupBox>(&w, "Frame1")->isVisible());
    EXPECT_EQ(finde<QComboBox>(&w, "Combo2")->count(), 512);
    // Eight outputs to a module: 335 = 41 * 8 + 7, hence O41-7. The text after the colon is the
    // output's name, not set here.
    EXPECT_EQ(finde<QComboBox>(&w, "Combo2")->itemText(335), "O41-7: ");
    QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
    EXPECT_EQ(p.Wetter_Wartezeit1[0], "00.10.00");
    EXPECT_EQ(p.Wetter_Freigabeausgang[0], 17);
    EXPECT_EQ(p.Wetter_Aktiv[0], "0");
    EXPECT_EQ(p.Wetter_Wiederholzeit1[0], "nicht wiederholen");
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// The function page only sums up the conditions. The test sets one comparator to 0 with a
// threshold still stored, one in use and a wind direction, so that used and unused rows can be
// told apart.
TEST_F(Editor, SummaryOfAFunction) {
    p.Wetter_UndOder[2] = 1;
    p.Wetter_Vergleich_SonneSued[2] = 0;
    p.Wetter_SonneSued[2] = "70";
    p.Wetter_Vergleich_Wind[2] = 2;
    p.Wetter_Wind[2] = "12";
    p.Wetter_Windrichtung[2] = 6;
    p.Wetter_Name[2] = "Sturm";
    Wetterlogik w(k);
    w.show();
    w.tab_waehlen(2);
    EXPECT_TRUE(finde<QGroupBox>(&w, "Frame2")->isVisible());
    EXPECT_FALSE(finde<QGroupBox>(&w, "Frame7")->isVisible());
    EXPECT_EQ(finde<QGroupBox>(&w, "Frame2")->title(), "Wetterfunktion 2");
    // The eight labels follow the function's link, here 1 for UND. The ninth reads ODER although
    // the function is linked by UND.
    for (int r = 0; r < 8; ++r) EXPECT_EQ(finde<QLabel>(&w, QStringLiteral("Label1(%1)").arg(r))->text(), "UND");
    EXPECT_EQ(finde<QLabel>(&w, "Label1(8)")->text(), "ODER");
    // Comparator 0 means the condition is not used: the stored 70 stays out of sight and the row's
    // caption is upright. A condition in use shows its value and has an italic caption, as the
    // wind does below.
    EXPECT_FALSE(finde<QLineEdit>(&w, "Text0(1)")->isVisible());
    EXPECT_FALSE(finde<QLabel>(&w, "Label20(1)")->isVisible());
    EXPECT_FALSE(finde<QLabel>(&w, "Label7")->font().italic());
    EXPECT_TRUE(finde<QLineEdit>(&w, "Text0(6)")->isVisible());
    EXPECT_EQ(finde<QLineEdit>(&w, "Text0(6)")->text(), "12");
    EXPECT_EQ(finde<QLabel>(&w, "Label20(6)")->text(), QString::fromUtf8("grösser als"));
    EXPECT_TRUE(finde<QLabel>(&w, "Label4")->font().italic());
    // The wind direction is stored as a number and shown as a word, 6 being Südwest.
    EXPECT_EQ(finde<QLineEdit>(&w, "Text0(7)")->text(), QString::fromUtf8("Südwest"));
    EXPECT_TRUE(finde<QLabel>(&w, "Label3")->font().italic());
    EXPECT_FALSE(finde<QLineEdit>(&w, "Text0(8)")->isVisible());
    EXPECT_EQ(finde<QLineEdit>(&w, "Text0(9)")->text(), "nein");
    EXPECT_TRUE(finde<QLineEdit>(&w, "Text0(9)")->isVisible());
    EXPECT_EQ(finde<QLineEdit>(&w, "Text0(10)")->text(),
              QString::fromUtf8("UND: Auslösen nur wenn ALLE alle Bedingungen erfüllt sind"));
    EXPECT_TRUE(finde<QLineEdit>(&w, "Text0(10)")->isReadOnly());
    EXPECT_EQ(finde<QTabBar>(&w, "TabStrip1")->tabText(2), "2: Sturm");
    EXPECT_EQ(finde<QTabBar>(&w, "TabStrip1")->tabText(0), "0: ");
}

TEST_F(Editor, PageFollowsTheTabHoweverItIsChosen) {
    Wetterlogik w(k);
    w.show();
    auto* tabs = finde<QTabBar>(&w, "TabStrip1");
    // A click on the tab already chosen leaves the hint for the page of function 0.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    // The tab bar emits no currentChanged for a click on the tab already current, so the page must
    // react to the click itself. Otherwise function 0 could be reached only by way of another tab.
    EXPECT_FALSE(finde<QGroupBox>(&w, "Frame7")->isVisible());
    EXPECT_EQ(finde<QGroupBox>(&w, "Frame2")->title(), "Wetterfunktion 0");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(5).center());
    EXPECT_EQ(w.Akt_Wetterfunktion(), 5);
    // The arrow keys change the tab as well; the page must not stay behind.
    finde<QCheckBox>(&w, "Check1")->setChecked(false);
    // This changes the current tab without any mouse event, so a page tied only to clicks would
    // still show function 5 and a later store would go to the wrong function.
    QTest::keyClick(tabs, Qt::Key_Right);
    EXPECT_EQ(tabs->currentIndex(), 6);
    EXPECT_EQ(w.Akt_Wetterfunktion(), 6);
    EXPECT_EQ(finde<QGroupBox>(&w, "Frame2")->title(), "Wetterfunktion 6");
    EXPECT_EQ(p.Wetter_Aktiv[5], "0");   // the function left was stored
    // Function 6 has its own setting: the box switched off for function 5 must not be carried over
    // to the next one stored.
    EXPECT_EQ(p.Wetter_Aktiv[6], "1");
}

// By the keys alone: Space on the tab "0:" the window opens on shows its
// page; the time boxes show their words whole, also when the focus comes
// into them; the action list of a function without a name is titled by the
// function and its case; "Schliessen" stores, and the file keeps it.
TEST_F(Editor, TheFirstPageOpensByTheKeysAndItsTimeWordsShowWhole) {
    Wetterlogik w(k);
    test::aktiv_zeigen(w);
    auto* tabs = finde<QTabBar>(&w, "TabStrip1");
    ASSERT_TRUE(test::hin_tabben(w, tabs));
    EXPECT_EQ(tabs->currentIndex(), 0);
    test::tasten({Qt::Key_Space});
    EXPECT_TRUE(finde<QGroupBox>(&w, "Frame2")->isVisible());
    EXPECT_FALSE(finde<QGroupBox>(&w, "Frame7")->isVisible());
    EXPECT_EQ(finde<QGroupBox>(&w, "Frame2")->title(), "Wetterfunktion 0");
    // The focus stays on the tab bar, so the arrow keys can go on choosing functions.
    EXPECT_EQ(QApplication::focusWidget(), tabs);

    // The boxes alternate: 10 and 12 hold the wait times, 11 and 13 the repeat times. In a new
    // project they show words rather than times, and these words are what has to fit.
    for (int box = 10; box <= 13; ++box) {
        auto* t = finde<QLineEdit>(&w, QStringLiteral("Text%1").arg(box));
        SCOPED_TRACE(t->text().toStdString());
        ASSERT_TRUE(test::hin_tabben(w, t));
        // Two pixels of margin each side, and the text with one more.
        QStyleOptionFrame opt;
        // The frame is taken off by the style itself, so the measured width holds for whatever
        // style is running.
        opt.initFrom(t);
        opt.rect = t->rect();
        opt.lineWidth = t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, t);
        const QRect innen = t->style()->subElementRect(QStyle::SE_LineEditContents, &opt, t);
        // The two margins of two pixels make the 4, the extra pixel of the text is the 1. A wider
        // text would scroll in the box and lose its beginning or end.
        EXPECT_LE(t->fontMetrics().horizontalAdvance(t->text()) + 1, innen.width() - 4);
    }

    auto* leer = finde<QPushButton>(&w, "Command5(0)");
    ASSERT_TRUE(test::hin_tabben(w, leer));
    test::tasten({Qt::Key_Space});
    ASSERT_EQ(aufrufe.size(), 1u);
    // With no name to use, the title is made from the function number and the case belonging to
    // the button pressed.
    EXPECT_EQ(aufrufe[0].second, "Wetterfunktion 0 - Prüfbedingung erfüllt");

    p.Projekt_geaendert = 0;
    ASSERT_TRUE(test::hin_tabben(w, finde<QCheckBox>(&w, "Check1")));
    test::tasten({Qt::Key_Space});   // "Diese Wetterfunktion grundsätzlich ausführen" off
    ASSERT_TRUE(test::hin_tabben(w, finde<QPushButton>(&w, "Command1")));
    test::tasten({Qt::Key_Space});   // "Schliessen"
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Read back from a saved copy, so a value that only the window or the project in memory held
    // would not pass.
    const auto g = test::gespeichert_und_geladen(p);
    EXPECT_EQ(g->Wetter_Aktiv[0], "0");
    EXPECT_EQ(g->Wetter_Wiederholzeit1[0], "nicht wiederholen");
    EXPECT_EQ(g->Wetter_Wartezeit2[0], "nicht warten");
}

// Switching a condition off and changing its threshold are separate: the comparator goes to 0
// while the number stays in the project, ready for when the condition is used again.
TEST_F(Editor, UncheckedComparatorKeepsItsThresholdThroughOk) {
    p.Wetter_SonneSued[0] = "70";
    p.Wetter_Vergleich_SonneSued[0] = 1;
    Wetterlogik w(k);
    w.show();
    w.tab_waehlen(0);
    QTest::mouseClick(finde<QPushButton>(&w, "Command2"), Qt::LeftButton);
    EXPECT_TRUE(finde<QGroupBox>(&w, "Frame1")->isVisible());
    // The condition page takes the place of the tab bar. With the tabs gone the function cannot
    // change while its conditions are being edited.
    EXPECT_FALSE(finde<QTabBar>(&w, "TabStrip1")->isVisible());
    EXPECT_FALSE(finde<QProgressBar>(&w, "ProgressBar(0)")->isVisible());
    auto* combo = finde<QComboBox>(&w, "Combo1(1)");
    EXPECT_EQ(finde<QSlider>(&w, "Slider1(1)")->value(), 70);
    combo->setCurrentIndex(0);
    // Setting the index from code emits no activated signal as a user's choice does, so the test
    // calls the handler itself. It is what hides the slider, the box and the unit label.
    w.Combo1_Click(1);
    EXPECT_FALSE(finde<QSlider>(&w, "Slider1(1)")->isVisible());
    EXPECT_FALSE(finde<QLineEdit>(&w, "Text1(1)")->isVisible());
    EXPECT_FALSE(finde<QLabel>(&w, "Label25(1)")->isVisible());
    QTest::mouseClick(finde<QPushButton>(&w, "Command3"), Qt::LeftButton);
    EXPECT_EQ(p.Wetter_Vergleich_SonneSued[0], 0);
    // OK stores the comparator and the threshold of a condition not in use alike; a hidden box
    // must not write an empty or zero value.
    EXPECT_EQ(p.Wetter_SonneSued[0], "70");
    EXPECT_FALSE(finde<QLineEdit>(&w, "Text0(1)")->isVisible());
    EXPECT_FALSE(finde<QLabel>(&w, "Label7")->font().italic());
    EXPECT_TRUE(finde<QTabBar>(&w, "TabStrip1")->isVisible());

    // Setting it again brings the threshold back.
    QTest::mouseClick(finde<QPushButton>(&w, "Command2"), Qt::LeftButton);
    // The combo box pointer is still good: the page is hidden and shown again, not rebuilt.
    combo->setCurrentIndex(2);
    w.Combo1_Click(1);
    EXPECT_EQ(finde<QLineEdit>(&w, "Text1(1)")->text(), "70");
    QTest::mouseClick(finde<QPushButton>(&w, "Command3"), Qt::LeftButton);
    EXPECT_EQ(p.Wetter_Vergleich_SonneSued[0], 2);
    EXPECT_EQ(finde<QLineEdit>(&w, "Text0(1)")->text(), "70");
}

// Moving the slider updates its text box, label and tool tip at once, but the project is written
// only by OK. Cancel needs to undo nothing in it.
TEST_F(Editor, WindSliderAndCancelOfTheConditionPage) {
    Wetterlogik w(k);
    w.show();
    w.tab_waehlen(1);
    QTest::mouseClick(finde<QPushButton>(&w, "Command2"), Qt::LeftButton);
    finde<QComboBox>(&w, "Combo1(6)")->setCurrentIndex(1);
    w.Combo1_Click(6);
    finde<QSlider>(&w, "Slider1(6)")->setValue(5);
    EXPECT_EQ(finde<QLineEdit>(&w, "Text1(6)")->text(), "5");
    EXPECT_EQ(finde<QLabel>(&w, "Label25(6)")->text(), "5 m/s");
    // 5 m/s * 3.6 = 18 km/h; the slider works in whole metres per second.
    EXPECT_EQ(finde<QSlider>(&w, "Slider1(6)")->toolTip(), "5 m/s = 18 km/h");
    EXPECT_EQ(finde<QSlider>(&w, "Slider1(4)")->minimum(), -20);
    EXPECT_EQ(finde<QSlider>(&w, "Slider1(3)")->pageStep(), 10);
    QTest::mouseClick(finde<QPushButton>(&w, "Command4"), Qt::LeftButton);
    // The values of an untouched function: the 5 from the slider and comparator 1 were both
    // dropped.
    EXPECT_EQ(p.Wetter_Wind[1], "1");
    EXPECT_EQ(p.Wetter_Vergleich_Wind[1], 0);
    EXPECT_FALSE(finde<QGroupBox>(&w, "Frame1")->isVisible());
}

// Covers the two outcomes of the check: a time below the minimum is replaced by the limit, and a
// text that is no time for this box is refused and the stored one put back. Both tell the user.
TEST_F(Editor, TimeBoxesCheckWhenLeft) {
    Wetterlogik w(k);
    w.show();
    w.tab_waehlen(0);
    auto* t10 = finde<QLineEdit>(&w, "Text10");
    auto* t11 = finde<QLineEdit>(&w, "Text11");
    t10->setText("00.00.00");
    // The handler is called directly, so the check runs without an active window and real focus
    // changes.
    w.Zeit_LostFocus(10);
    EXPECT_EQ(sk.melder.letzter_text(), "Minimalwert eingesetzt");
    EXPECT_EQ(t10->text(), "00.00.01");
    // After the correction the box has the normal background again, with no error colour left
    // behind.
    EXPECT_EQ(t10->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    // The word of the wait boxes is refused in a repeat box; each kind accepts only its own word
    // besides a time.
    t11->setText("nicht warten");
    w.Zeit_LostFocus(11);
    EXPECT_EQ(sk.melder.letzter_text(), "Bitte Eingabe korrigieren");
    EXPECT_EQ(t11->text(), "nicht wiederholen");   // the stored repeat time is back
    EXPECT_EQ(k.auswahl.Zeitpruefung_Fehler, "Richtig: hh.mm.ss");
    QTest::mouseClick(finde<QPushButton>(&w, "Command9"), Qt::LeftButton);
    EXPECT_EQ(finde<QLineEdit>(&w, "Text13")->text(), "nicht wiederholen");
    // The texts reach the project with the general fields.
    EXPECT_EQ(p.Wetter_Wartezeit1[0], "nicht warten");
    // Changing the tab stores the function being left. Up to here the corrected 00.00.01 was only
    // in its box.
    w.tab_waehlen(1);
    EXPECT_EQ(p.Wetter_Wartezeit1[0], "00.00.01");
    EXPECT_EQ(p.Wetter_Wiederholzeit1[0], "nicht wiederholen");
    // Storing checks the boxes again. As they now hold accepted texts, no third message may
    // appear.
    EXPECT_EQ(sk.melder.gezeigt.size(), 2u);
}

// The name is the exception among the fields: each keystroke goes to the project. The tab's
// caption is rebuilt only when a page is shown, here by choosing the same tab again.
TEST_F(Editor, NameGoesToTheProjectAtOnceAndToTheTabLater) {
    Wetterlogik w(k);
    w.show();
    w.tab_waehlen(4);
    auto* name = finde<QLineEdit>(&w, "Text3");
    QTest::keyClicks(name, "Markise");
    EXPECT_EQ(p.Wetter_Name[4], "Markise");
    EXPECT_EQ(finde<QTabBar>(&w, "TabStrip1")->tabText(4), "4: ");
    w.tab_waehlen(4);
    EXPECT_EQ(finde<QTabBar>(&w, "TabStrip1")->tabText(4), "4: Markise");
}

TEST_F(Editor, ActionButtonsOpenTheActionEditorOnTheStationRows) {
    Wetterlogik w(k);
    w.show();
    w.tab_waehlen(3);
    EXPECT_EQ(finde<QPushButton>(&w, "Command5(0)")->text(), "Funktion leer");
    EXPECT_EQ(finde<QPushButton>(&w, "Command5(1)")->text(), "Funktion leer");
    EXPECT_FALSE(finde<QLineEdit>(&w, "Text3")->font().italic());
    // Showing the page looks up both cases to label the buttons and leaves the selection on the
    // second one, row 40 + 2 * 3 + 1 = 47. A click must therefore set the row for its own button.
    EXPECT_EQ(k.auswahl.Akt_Taste, 40 + 7);

    finde<QLineEdit>(&w, "Text3")->setText("Regen");
    finde<QComboBox>(&w, "Combo2")->setCurrentIndex(99);   // edited, not yet stored
    // Stands for the user's work in the action editor: a timer action on the row passed in, and a
    // new name for the output chosen in the window but not yet stored.
    aktion = [](Kontext& kk) {
        kk.p().Taste_Timer[static_cast<std::size_t>(kk.auswahl.Akt_Taste)][3] = 1;
        kk.p().Ausgangsname[99] = "Regenmelder";
    };
    // The pending output must be stored before the action editor opens, and the page read again
    // after it returns. Otherwise 99 would be lost on reading, or the new name and the button's
    // caption would be missing.
    QTest::mouseClick(finde<QPushButton>(&w, "Command5(1)"), Qt::LeftButton);
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].first, 40 + 2 * 3 + 1);
    EXPECT_EQ(aufrufe[0].second, "Regen");
    EXPECT_EQ(p.Wetter_Freigabeausgang[3], 99);
    // 99 = 12 * 8 + 3, hence O12-3, now followed by the name given during the call.
    EXPECT_EQ(finde<QComboBox>(&w, "Combo2")->currentText(), "O12-3: Regenmelder");
    EXPECT_EQ(finde<QPushButton>(&w, "Command5(1)")->text(), "Verwendet: T");
    EXPECT_EQ(finde<QPushButton>(&w, "Command5(0)")->text(), "Funktion leer");
    // Italic marks a function with an action in at least one of its cases; the first case is still
    // empty here.
    EXPECT_TRUE(finde<QLineEdit>(&w, "Text3")->font().italic());

    // Another function is upright again.
    w.tab_waehlen(4);
    EXPECT_FALSE(finde<QLineEdit>(&w, "Text3")->font().italic());
}

// The action buttons do not store the check box, while opening the condition page does. After the
// action editor returns, the unchecked box must still show the user's edit although the project
// says "1".
TEST_F(Editor, EnableBoxEditReachesTheProjectOnlyAtTheNextStore) {
    Wetterlogik w(k);
    w.show();
    w.tab_waehlen(0);
    finde<QCheckBox>(&w, "Check1")->setChecked(false);
    finde<QComboBox>(&w, "Combo3")->setCurrentIndex(1);
    QTest::mouseClick(finde<QPushButton>(&w, "Command5(0)"), Qt::LeftButton);
    EXPECT_EQ(p.Wetter_Aktiv[0], "1");
    EXPECT_FALSE(finde<QCheckBox>(&w, "Check1")->isChecked());
    QTest::mouseClick(finde<QPushButton>(&w, "Command2"), Qt::LeftButton);
    EXPECT_EQ(p.Wetter_Aktiv[0], "0");
    EXPECT_EQ(p.Wetter_Startmodus[0], 1);
}

// This page works in whole numbers where the display keeps decimals. The test also covers leaving
// the page and a query that gets no answer.
TEST_F(Editor, WeatherValuesOnTheConditionPageAreRounded) {
    sk.sim.wetter = antwort("0B0A", "A0", "0035");
    Wetterlogik w(k);
    w.show();
    w.tab_waehlen(0);
    QTest::mouseClick(finde<QPushButton>(&w, "Command2"), Qt::LeftButton);
    QTest::mouseClick(finde<QPushButton>(&w, "Command10"), Qt::LeftButton);
    EXPECT_TRUE(sk.melder.gezeigt.empty());
    EXPECT_EQ(finde<QLineEdit>(&w, "Text2")->text(), QString::fromStdString(sk.sim.wetter));
    // The reply is shown, not typed: nothing typed there would ever be read.
    EXPECT_TRUE(finde<QLineEdit>(&w, "Text2")->isReadOnly());
    // 29.6 on the scale from -20 °C is rounded to 30. The sun field A0 is 160: the bar stops at
    // 95, but the label keeps the real 160 kLux. The wind's 5.3 m/s becomes 5 before it is
    // converted, so 18 km/h and not 19,1.
    EXPECT_EQ(finde<QProgressBar>(&w, "ProgressBar(4)")->value(), 30);
    EXPECT_EQ(finde<QProgressBar>(&w, "ProgressBar(0)")->value(), 95);
    EXPECT_EQ(finde<QLabel>(&w, "Label24(0)")->text(), "160 kLux");
    EXPECT_EQ(finde<QProgressBar>(&w, "ProgressBar(6)")->toolTip(), "Windgeschwindigkeit: 5 m/s = 18 km/h");
    EXPECT_TRUE(finde<QLabel>(&w, "Label24(7)")->isVisible());
    EXPECT_FALSE(finde<QGroupBox>(&w, "Frame8")->isVisible());
    // Leaving and coming back hides the values again.
    QTest::mouseClick(finde<QPushButton>(&w, "Command4"), Qt::LeftButton);
    QTest::mouseClick(finde<QPushButton>(&w, "Command2"), Qt::LeftButton);
    EXPECT_FALSE(finde<QLabel>(&w, "Label24(0)")->isVisible());

    // From here the controller gives no answer. The failed query has to clear the old reply and
    // bars, and release OK again so that the conditions can still be stored.
    sk.sim.fehler.stumm = true;
    QTest::mouseClick(finde<QPushButton>(&w, "Command10"), Qt::LeftButton);
    EXPECT_EQ(sk.melder.letzter_text(), "Abfrage nicht möglich. Versuchen Sie es bitte noch einmal.");
    EXPECT_EQ(finde<QLineEdit>(&w, "Text2")->text(), "---");
    EXPECT_EQ(finde<QProgressBar>(&w, "ProgressBar(0)")->value(), 0);
    EXPECT_TRUE(finde<QPushButton>(&w, "Command3")->isEnabled());
}

// Windows are opened by name through the launcher, so a name left out of the registration shows up
// only when it is asked for. The fixture's constructor has done the registration.
TEST_F(Editor, LauncherKnowsEveryWindow) {
    for (const char* n : {"Wetterdisplay", "Wetterlogik", "Enocean_Definition", "Enocean_Send",
                          "Ausgangssimulation_Switch", "Ausgangssimulation_Dim", "Eingabehilfe"})
        EXPECT_TRUE(k.starter.vorhanden(n)) << n;
}

TEST_F(Editor, MovingTheFocusOnChecksTheBoxLeft) {
    Wetterlogik w(k);
    w.show();
    QApplication::setActiveWindow(&w);
    // Focus events reach only an active window. Without this wait the box would not notice that it
    // is left, and the check under test would not run.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.tab_waehlen(0);
    auto* t12 = finde<QLineEdit>(&w, "Text12");
    t12->setFocus(Qt::MouseFocusReason);
    t12->setText("24.00.00");
    finde<QLineEdit>(&w, "Text3")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(sk.melder.letzter_text(), "Bitte Eingabe korrigieren");
    EXPECT_EQ(k.auswahl.Zeitpruefung_Fehler, "Stunde zu gross");
    EXPECT_EQ(t12->text(), "nicht warten");   // what the box held before
    // The focus returns to the refused box although another field was clicked for it, so the user
    // can correct the entry right away.
    EXPECT_TRUE(t12->hasFocus());
}

TEST_F(Editor, StationRowsBeyondTheInputEventsOpenNoActionEditor) {
    // Address 254 starts at row 1016. Function 3 ends at 1016 + 2 * 3 + 1 = 1023, the last row
    // there is; the second case of function 7 would be row 1031.
    k.auswahl.Akt_Taste = 1016;   // functions 4 to 7 would lie beyond row 1023
    Wetterlogik w(k);
    w.show();
    w.tab_waehlen(7);
    EXPECT_EQ(finde<QPushButton>(&w, "Command5(1)")->text(), "Funktion leer");
    QTest::mouseClick(finde<QPushButton>(&w, "Command5(1)"), Qt::LeftButton);
    EXPECT_TRUE(aufrufe.empty());
    // The click is refused with its reason, not swallowed.
    ASSERT_EQ(sk.melder.gezeigt.size(), 1u);
    EXPECT_NE(sk.melder.letzter_text().find("Zeile 1031"), std::string::npos) << sk.melder.letzter_text();
    // Address 252 is the last one that fits whole: it starts at row 1008 and its sixteen rows end
    // at 1023.
    EXPECT_NE(sk.melder.letzter_text().find("bis Adresse 252"), std::string::npos) << sk.melder.letzter_text();
    w.tab_waehlen(3);
    QTest::mouseClick(finde<QPushButton>(&w, "Command5(1)"), Qt::LeftButton);
    ASSERT_EQ(aufrufe.size(), 1u);
    // The same station with a function inside the range: the second case of function 3 lies
    // exactly on the last row and opens as usual.
    EXPECT_EQ(aufrufe[0].first, 1023);
}

// The condition page lies over the function page: nothing of it shows through
// and the clicks in its area reach the page.
TEST_F(Editor, ConditionPageHidesTheFunctionPage) {
    Wetterlogik w(k);
    w.show();
    w.tab_waehlen(0);
    QTest::mouseClick(finde<QPushButton>(&w, "Command2"), Qt::LeftButton);
    QApplication::processEvents();
    // The helper returns one text for each place where the page fails to cover, so each is
    // reported by itself.
    for (const auto& f : rir::test::deckt_ab(w, *finde<QGroupBox>(&w, "Frame1"))) ADD_FAILURE() << f;
    // The keyboard stays on the conditions: Tab never reaches the page beneath.
    rir::test::aktiv_zeigen(w);
    auto* bedingungen = finde<QGroupBox>(&w, "Frame1");
    EXPECT_TRUE(bedingungen->isAncestorOf(QApplication::focusWidget()));
    // Walks the whole Tab cycle. A single control of the function page in it would let the
    // keyboard change fields the user cannot see.
    for (QWidget* z : rir::test::tab_runde(w))
        EXPECT_FALSE(finde<QGroupBox>(&w, "Frame2")->isAncestorOf(z)) << z->objectName().toStdString();
    // Back to the function: its page works again, the focus on the button that left it.
    QTest::mouseClick(finde<QPushButton>(&w, "Command4"), Qt::LeftButton);
    EXPECT_TRUE(finde<QGroupBox>(&w, "Frame2")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), finde<QPushButton>(&w, "Command2"));
}

// The thin bar under each bar draws the earlier reading only: before any
// reading nothing of it shows, with one it is a strip as long as its value.
TEST_F(Anzeige, ThinBarShowsOnlyTheEarlierValue) {
    Wetterdisplay w(k);
    w.show();
    QApplication::processEvents();
    auto* duenn = finde<QProgressBar>(&w, "ProgressBar2(0)");
    const QColor grund = w.palette().color(QPalette::Window);
    // Counts the pixels in the thin bar's area that differ from the window's background,
    // separately for the left quarter and the rest. The picture is taken from the window, so
    // anything drawn behind the bar counts as well.
    auto farben = [&] {
        const QImage bild = w.grab(duenn->geometry()).toImage();
        int fremd_links = 0, fremd_rechts = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (bild.pixelColor(x, y) != grund) ++(x < bild.width() / 4 ? fremd_links : fremd_rechts);
        return std::pair{fremd_links, fremd_rechts};
    };
    EXPECT_EQ(farben(), std::pair(0, 0)) << "a bar shows before any reading";
    // A fifth of the range ends before the first quarter does. Coloured pixels must thus appear on
    // the left and none on the right; a groove or frame along the whole bar would show up there.
    duenn->setValue(duenn->maximum() / 5);
    const auto [links, rechts] = farben();
    EXPECT_GT(links, 0);
    EXPECT_EQ(rechts, 0);
}

// Empty wait and repeat texts are kept as empty: they mean the same as "nicht
// warten" and "nicht wiederholen", and showing them writes neither word back.
// Every way in and out of the window leaves the file as it was and the
// unsaved mark unset.
TEST_F(Editor, EmptyTimesStayEmptyHoweverTheWindowIsShownAndClosed) {
    for (int f = 0; f < 8; ++f) {
        const auto i = static_cast<std::size_t>(f);
        p.Wetter_Wartezeit1[i] = p.Wetter_Wiederholzeit1[i] = p.Wetter_Wartezeit2[i] = p.Wetter_Wiederholzeit2[i] = "";
    }
    // The file text before any window is opened is the yardstick. Comparing whole files also
    // catches a change in a field the test does not name.
    const std::string vorher = Projektdatei_erzeugen(p, "910");
    struct Fall {
        const char* name;
        std::function<void(Wetterlogik&)> wege;
    };
    const std::vector<Fall> faelle = {
        {"Schliessen at once", [&](Wetterlogik& w) { QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton); }},
        {"Escape at once", [](Wetterlogik& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"tabs, then Schliessen",
         [&](Wetterlogik& w) {
             // Each change of tab stores the function being left, so functions 0, 3 and 7 all pass
             // from the widgets back to the project, and 0 is shown a second time.
             for (int f : {0, 3, 7, 0}) w.tab_waehlen(f);
             QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
         }},
        {"tab, conditions OK, Schliessen",
         [&](Wetterlogik& w) {
             w.tab_waehlen(0);
             QTest::mouseClick(finde<QPushButton>(&w, "Command2"), Qt::LeftButton);
             QTest::mouseClick(finde<QPushButton>(&w, "Command3"), Qt::LeftButton);
             QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
         }},
        {"tab, conditions Abbrechen, Escape",
         [&](Wetterlogik& w) {
             w.tab_waehlen(1);
             QTest::mouseClick(finde<QPushButton>(&w, "Command2"), Qt::LeftButton);
             QTest::mouseClick(finde<QPushButton>(&w, "Command4"), Qt::LeftButton);
             QTest::keyClick(&w, Qt::Key_Escape);
         }},
        {"through every time box by Tab, then Schliessen",
         [&](Wetterlogik& w) {
             rir::test::aktiv_zeigen(w);
             w.tab_waehlen(0);
             finde<QLineEdit>(&w, "Text10")->setFocus(Qt::TabFocusReason);
             // Starting at the first time box, the steps lead past the others too, so each is
             // checked on being left while empty. An empty box must be accepted without a message
             // and without its word being filled in.
             for (int n = 0; n < 12; ++n) rir::test::tab(w);
             QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
         }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The cases share one project, so each starts with the mark cleared; otherwise a change
        // made by one would be blamed on the next.
        p.Projekt_geaendert = 0;
        {
            Wetterlogik w(k);
            w.show();
            fall.wege(w);
            EXPECT_FALSE(w.isVisible());
        }
        EXPECT_EQ(p.Projekt_geaendert, 0);
        EXPECT_TRUE(sk.melder.gezeigt.empty());
        // The saved file is loaded and written once more, which shows that loading does not turn
        // an empty text into the word either.
        const auto wieder = rir::test::gespeichert_und_geladen(p);
        EXPECT_EQ(wieder->Wetter_Wiederholzeit1[0], "");
        EXPECT_EQ(wieder->Wetter_Wartezeit1[0], "");
        EXPECT_EQ(Projektdatei_erzeugen(*wieder, "910"), vorher);
    }
}

// Escape and the close box close the editor as "Schliessen" does, storing the
// settings typed on its page; over the condition page they leave that page
// and drop its edits only when the user says so.
TEST_F(Editor, EscapeAndCloseBoxKeepWhatWasTyped) {
    for (bool schliessfeld : {false, true}) {
        SCOPED_TRACE(schliessfeld);
        p.Wetter_Wartezeit1[0] = "00.10.00";
        p.Wetter_Aktiv[0] = "0";
        Wetterlogik w(k);
        test::aktiv_zeigen(w);
        auto* aktiv = finde<QCheckBox>(&w, "Check1");
        aktiv->setFocus();
        // Switches the function from "0" on by key. Opening the condition page next already stores
        // this, so the "1" at the end also shows that neither the dropped conditions nor the
        // closing takes it back.
        QTest::keyClick(aktiv, Qt::Key_Space);

        QTest::mouseClick(finde<QPushButton>(&w, "Command2"), Qt::LeftButton);   // condition page
        auto* vergleich = finde<QComboBox>(&w, "Combo1(0)");
        vergleich->setFocus();
        QTest::keyClick(vergleich, Qt::Key_Down);
        sk.melder.gezeigt.clear();
        // The first answer keeps the page and its edit, the second gives them up. Both come from
        // the same key, so the question must be asked anew each time.
        sk.melder.antworten = {Knopf::Nein};
        test::escape_oder_schliessfeld(w, false);
        ASSERT_EQ(sk.melder.gezeigt.size(), 1u);
        EXPECT_EQ(sk.melder.gezeigt[0].text, Verwerfen_Frage().text);
        EXPECT_EQ(sk.melder.gezeigt[0].standardknopf, 1);
        EXPECT_TRUE(finde<QGroupBox>(&w, "Frame1")->isVisible());
        sk.melder.antworten = {Knopf::Ja};
        test::escape_oder_schliessfeld(w, false);
        EXPECT_FALSE(finde<QGroupBox>(&w, "Frame1")->isVisible());
        EXPECT_TRUE(w.isVisible());
        // The comparator moved by the Down key was not stored: Ja drops the edits of the condition
        // page only, and the editor itself stays open.
        EXPECT_EQ(Wetter_Vergleich(p, 0, 0), 0);

        sk.melder.gezeigt.clear();
        // Now on the function page, the same key or the close box ends the editor without a
        // question, as nothing is thrown away there.
        test::escape_oder_schliessfeld(w, schliessfeld);
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(sk.melder.gezeigt.empty());
        EXPECT_EQ(p.Wetter_Aktiv[0], "1");
        EXPECT_EQ(p.Wetter_Wartezeit1[0], "00.10.00");
    }
}

// A time typed into a box and left by a way that does not move the focus
// (Escape, the close box, another tab, an access key) is checked as leaving
// the box checks it: one out of range is corrected with a word, one that is
// no time keeps the window and the page, the box back at its stored time.
// What is stored is what the next transfer accepts; the file keeps it.
TEST_F(Editor, TimeLeftWithoutLeavingItsBoxIsCheckedAsLeavingIt) {
    // One entry in one box, left in one way. A refused entry keeps the window where it is and the
    // old time stored; a corrected one lets the way out go on and stores the limit.
    struct Fall {
        const char* box;
        const char* getippt;
        const char* weg;
        std::function<void(Wetterlogik&)> verlassen;
        bool bleibt_offen;
        const char* wort;
        const char* gespeichert;   // Wartezeit1 .. Wiederholzeit2 of function 2, the one typed into
    };
    auto tab3 = [&](Wetterlogik& w) {
        auto* leiste = finde<QTabBar>(&w, "TabStrip1");
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(3).center());
    };
    auto escape = [](Wetterlogik& w) { test::escape_oder_schliessfeld(w, false); };
    auto schliessfeld = [](Wetterlogik& w) { test::escape_oder_schliessfeld(w, true); };
    // The first three are no times in the form hh.mm.ss and are refused. The others have the form
    // but lie outside the limits: 05.00.00 becomes 01.59.59, 00.00.00 becomes 00.00.01.
    const std::vector<Fall> faelle = {
        {"Text10", "1.30", "Escape", escape, true, "Bitte Eingabe korrigieren", "00.10.00"},
        {"Text11", "5", "close box", schliessfeld, true, "Bitte Eingabe korrigieren", "00.20.00"},
        {"Text12", "abc", "tab", tab3, true, "Bitte Eingabe korrigieren", "00.30.00"},
        {"Text10", "05.00.00", "Escape", escape, false, "Maximalwert eingesetzt", "01.59.59"},
        {"Text13", "02.00.00", "close box", schliessfeld, false, "Maximalwert eingesetzt", "01.59.59"},
        {"Text11", "05.00.00", "tab", tab3, false, "Maximalwert eingesetzt", "01.59.59"},
        {"Text12", "00.00.00", "tab", tab3, false, "Minimalwert eingesetzt", "00.00.01"},
    };
    const char* const boxen[] = {"Text10", "Text11", "Text12", "Text13"};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.box) + " \"" + fall.getippt + "\" " + fall.weg);
        p.Wetter_Wartezeit1[2] = "00.10.00";
        p.Wetter_Wiederholzeit1[2] = "00.20.00";
        p.Wetter_Wartezeit2[2] = "00.30.00";
        p.Wetter_Wiederholzeit2[2] = "00.40.00";
        std::string erwartet[] = {"00.10.00", "00.20.00", "00.30.00", "00.40.00"};
        // The box's place in the list is also the place of its time in the expected values: Text12
        // is 2, the second wait time. Only this entry changes, so a value stored into a
        // neighbouring field is noticed.
        const int b = static_cast<int>(std::find_if(std::begin(boxen), std::end(boxen),
                                                    [&](const char* n) { return std::string(n) == fall.box; }) -
                                       std::begin(boxen));
        if (!fall.bleibt_offen) erwartet[b] = fall.gespeichert;
        sk.melder.gezeigt.clear();
        {
            Wetterlogik w(k);
            test::aktiv_zeigen(w);
            w.tab_waehlen(2);
            auto* box = finde<QLineEdit>(&w, fall.box);
            // Typing goes to the focused box, and the selection makes the new text replace the old
            // one. Nothing here moves the focus on, so the check has to come from the way out
            // itself.
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            QTest::keyClicks(box, QString::fromUtf8(fall.getippt));
            fall.verlassen(w);

            ASSERT_FALSE(sk.melder.gezeigt.empty());
            EXPECT_EQ(sk.melder.gezeigt[0].text, fall.wort);
            // A tab click leaves the window open even when the time was corrected; Escape and the
            // close box close it then.
            EXPECT_EQ(w.isVisible(), fall.bleibt_offen || std::string(fall.weg) == "tab");
            if (fall.bleibt_offen) {
                // One refusal, one message: giving the focus back to the box must not set off a
                // second check that reports the same entry again.
                EXPECT_EQ(sk.melder.gezeigt.size(), 1u);
                EXPECT_EQ(w.Akt_Wetterfunktion(), 2);
                EXPECT_EQ(finde<QTabBar>(&w, "TabStrip1")->currentIndex(), 2);
                EXPECT_TRUE(box->hasFocus());
                EXPECT_EQ(box->text().toStdString(), erwartet[b]);
            }
        }
        const std::string gespeichert[] = {p.Wetter_Wartezeit1[2], p.Wetter_Wiederholzeit1[2], p.Wetter_Wartezeit2[2],
                                           p.Wetter_Wiederholzeit2[2]};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(gespeichert[i], erwartet[i]) << boxen[i];
            // What is stored must pass the same check the boxes use. Even places are wait times
            // and take the word for no waiting, odd ones are repeat times and take the word for no
            // repeating.
            EXPECT_EQ(Zeitfeld_pruefen(gespeichert[i], i % 2 == 0 ? kNichtWarten : kNichtWiederholen).art,
                      Zeitfeld_Ergebnis::Angenommen)
                << boxen[i];
        }
        const auto wieder = test::gespeichert_und_geladen(p);
        EXPECT_EQ(wieder->Wetter_Wartezeit1[2], erwartet[0]);
        EXPECT_EQ(wieder->Wetter_Wiederholzeit2[2], erwartet[3]);
    }
}

// The condition page's OK stores no threshold that is no whole number.
TEST_F(Editor, ThresholdThatIsNoWholeNumberIsNotStored) {
    // The condition has to be in use, or its threshold box would be hidden and there would be
    // nothing to type into.
    p.Wetter_Vergleich_SonneWest[1] = 1;
    Wetterlogik w(k);
    test::aktiv_zeigen(w);
    w.tab_waehlen(1);
    QTest::mouseClick(finde<QPushButton>(&w, "Command2"), Qt::LeftButton);
    auto* schwelle = finde<QLineEdit>(&w, "Text1(2)");
    schwelle->setFocus(Qt::TabFocusReason);
    schwelle->setText("4,5");
    QTest::mouseClick(finde<QPushButton>(&w, "Command3"), Qt::LeftButton);
    // The message names the condition, since several thresholds can be open at once. The page
    // stays, with the focus in the box concerned.
    ASSERT_EQ(sk.melder.gezeigt.size(), 1u);
    EXPECT_NE(sk.melder.gezeigt[0].text.find("Sonne West"), std::string::npos);
    EXPECT_TRUE(finde<QGroupBox>(&w, "Frame1")->isVisible());
    EXPECT_TRUE(schwelle->hasFocus());
    // Still the value from before the page was opened; the refused OK did not store a shortened or
    // rounded 4,5.
    EXPECT_EQ(p.Wetter_SonneWest[1], "1");
    schwelle->setText("45");
    QTest::mouseClick(finde<QPushButton>(&w, "Command3"), Qt::LeftButton);
    EXPECT_FALSE(finde<QGroupBox>(&w, "Frame1")->isVisible());
    EXPECT_EQ(p.Wetter_SonneWest[1], "45");
}

// A time box refused twice, the first text never checked (another box's
// refusal kept the page), gets back its stored time both times, not the
// earlier text it was never allowed to keep; closing then stores the times
// the function had.
TEST_F(Editor, RefusedTimeGoesBackToTheStoredTimeNotToAnEarlierTypedText) {
    p.Wetter_Wiederholzeit1[1] = "00.20.00";
    p.Wetter_Wartezeit2[1] = "00.30.00";
    Wetterlogik w(k);
    w.show();
    w.tab_waehlen(1);
    auto* wiederholen = finde<QLineEdit>(&w, "Text11");
    auto* warten = finde<QLineEdit>(&w, "Text12");
    wiederholen->setText("abc");
    warten->setText("Feld 3");
    // The boxes are checked in order and the first refusal ends the check, so "Feld 3" stays in
    // Text12 without having been looked at.
    test::escape_oder_schliessfeld(w, false);   // Text11 is checked first and refused
    ASSERT_EQ(sk.melder.gezeigt.size(), 1u);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(wiederholen->text(), "00.20.00");
    EXPECT_EQ(warten->text(), "Feld 3");

    for (const char* getippt : {"-", "25.00.00"}) {
        SCOPED_TRACE(getippt);
        sk.melder.gezeigt.clear();
        warten->setText(QString::fromLatin1(getippt));
        test::escape_oder_schliessfeld(w, true);
        ASSERT_EQ(sk.melder.gezeigt.size(), 1u);
        EXPECT_EQ(sk.melder.gezeigt[0].text, "Bitte Eingabe korrigieren");
        EXPECT_TRUE(w.isVisible());
        // The stored 00.30.00 comes back, not "Feld 3", which was the box's text before this
        // entry. Going back to that would make the next closing fail over a text the program
        // itself had put there.
        EXPECT_EQ(warten->text(), "00.30.00");
    }
    sk.melder.gezeigt.clear();
    test::escape_oder_schliessfeld(w, false);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(sk.melder.gezeigt.empty());
    const auto wieder = test::gespeichert_und_geladen(p);
    EXPECT_EQ(wieder->Wetter_Wiederholzeit1[1], "00.20.00");
    EXPECT_EQ(wieder->Wetter_Wartezeit2[1], "00.30.00");
}

// A click that leaves a time box holding an entry the box answers with a
// message (refused, or a limit put in its place) stops at the message: the
// box shows its earlier time or the limit, the button did nothing, and what
// is stored is what the window shows. The next click is carried out.
TEST_F(Editor, TimeAnsweredWithAMessageStopsTheClickThatLeftItsBox) {
    // Each case clicks the same button twice: the first click is used up by the message, the
    // second has its effect, which the last member checks.
    struct Fall {
        const char* getippt;
        const char* wort;
        const char* zeigt;   // the box after the message
        const char* knopf;
        std::function<void(Wetterlogik&)> danach;   // after the second click
    };
    // Command8 puts the word for no waiting into Text12 but stores nothing yet; only closing the
    // window carries it into the project.
    auto wort_gespeichert = [&](Wetterlogik& w) {   // "X": the word, stored by closing
        EXPECT_EQ(finde<QLineEdit>(&w, "Text12")->text().toStdString(), "nicht warten");
        QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
        EXPECT_EQ(p.Wetter_Wartezeit2[1], "nicht warten");
    };
    const std::vector<Fall> faelle = {
        {"-1", "Bitte Eingabe korrigieren", "00.24.00", "Command8", wort_gespeichert},
        {"02.05.37", "Maximalwert eingesetzt", "01.59.59", "Command8", wort_gespeichert},
        {"-1", "Bitte Eingabe korrigieren", "00.24.00", "Command1", [&](Wetterlogik& w) {   // "Schliessen"
             EXPECT_FALSE(w.isVisible());
             EXPECT_EQ(p.Wetter_Wartezeit2[1], "00.24.00");
         }},
        {"-1", "Bitte Eingabe korrigieren", "00.24.00", "Command2", [&](Wetterlogik& w) {   // the condition page
             EXPECT_TRUE(finde<QGroupBox>(&w, "Frame1")->isVisible());
         }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.getippt) + " " + fall.knopf);
        // Set anew for each case, since the cases before may have stored the word "nicht warten"
        // for this function.
        p.Wetter_Wartezeit2[1] = "00.24.00";
        sk.melder.gezeigt.clear();
        Wetterlogik w(k);
        test::aktiv_zeigen(w);
        w.tab_waehlen(1);
        auto* box = finde<QLineEdit>(&w, "Text12");
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, fall.getippt);
        auto* knopf = finde<QPushButton>(&w, fall.knopf);
        // The press takes the focus from the time box, which starts the check before the button's
        // own action would run. After the message that action must not follow.
        QTest::mouseClick(knopf, Qt::LeftButton);
        ASSERT_EQ(texte(), std::vector<std::string>{fall.wort});
        EXPECT_EQ(box->text().toStdString(), fall.zeigt);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(finde<QGroupBox>(&w, "Frame1")->isVisible());
        // Holds for the corrected entry too: the box shows 01.59.59, but the limit reaches the
        // project only with the next store.
        EXPECT_EQ(p.Wetter_Wartezeit2[1], "00.24.00");

        QTest::mouseClick(knopf, Qt::LeftButton);
        // The box now holds an accepted time, so leaving it again raises no message and the click
        // goes through.
        EXPECT_EQ(sk.melder.gezeigt.size(), 1u);
        fall.danach(w);
    }
}
