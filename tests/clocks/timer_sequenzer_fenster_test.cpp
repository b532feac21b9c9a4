/*
 * Drives the staircase timer, clock sequencer and sun information windows as a user would, against
 * the fixture's scripted message boxes and test clock. A test fills the project, builds and shows
 * the window, then clicks, types or calls a handler, and compares controls, messages and project.
 * The sequencer edits a working copy that reaches the project with OK. The timer window stores
 * names and times when it closes, while step actions go from the action editor straight into the
 * project. Some tests save and reload the project to see what the file keeps.
 */
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "actions/aktionsmaske.h"
#include "actions/registrieren.h"
#include "platform/fenster/steuerelemente.h"
#include "clocks/form_setup_uhr.h"
#include "clocks/registrieren.h"
#include "clocks/timer_trepp.h"
#include "clocks/treppentimer.h"
#include "clocks/uhr_astro_rechner.h"
#include "fenster_fixture.h"
#include "sobald.h"
#include "tastatur.h"
#include "verwerfen.h"

using namespace rir;
using namespace rir::test;

namespace {
// The background expected on the selected timer row and on the date box for which the calendar is
// open.
const QColor kGelb_Test(255, 255, 0);   // light red: kHellrot of the editors
}

// Staircase timers

TEST_F(Fenster, TimerWindowShowsStepsAndMarksRowsWithActions) {
    p().Timername[1] = "Treppe";
    // Two index schemes meet in this window: each timer has three time boxes but four steps. Time
    // 4 is the middle time of timer 1 (4 / 3 = 1), and steps 4 to 7 all belong to timer 1 (4 / 4 =
    // 1).
    p().Timer_Zeit[4] = "00.03.00";
    p().Timer_Ausgang[4][7] = 1;             // timer 1, start
    p().Timer_Dimmer[6][3][kTempo] = 2;      // timer 1, step 3: speed only
    p().Timer_Ausgang[7][0] = 1;
    p().Timer_Dimmer[7][0][kHelligkeit] = 50;
    Timer_trepp w(k);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Timer Manager");
    EXPECT_EQ(p().Projekt_geaendert, 0);   // showing is no change
    EXPECT_EQ(finde<QLineEdit>(w, "Txtbox_timerbez", 1)->text(), "Treppe");
    EXPECT_EQ(finde<QLineEdit>(w, "Ttime", 4)->text(), "00.03.00");
    EXPECT_EQ(finde<QLabel>(w, "Tnr", 15)->text(), "T15");
    // The button text is derived from the stored actions: "O" for an output, "D" for a dimmer,
    // both letters for both. A dimmer entry with nothing but a speed counts too, as step 6 shows.
    EXPECT_EQ(finde<QPushButton>(w, "Tevent", 4)->text(), "O");
    EXPECT_EQ(finde<QPushButton>(w, "Tevent", 5)->text(), "");
    EXPECT_EQ(finde<QPushButton>(w, "Tevent", 6)->text(), "D");
    EXPECT_EQ(finde<QPushButton>(w, "Tevent", 7)->text(), "OD");
    // One step with an action is enough to mark its timer, with an italic name and a light red
    // number.
    EXPECT_TRUE(finde(w, "Txtbox_timerbez", 1)->font().italic());
    EXPECT_EQ(hintergrund_von(finde(w, "Tnr", 1)), kHellrot);
    EXPECT_FALSE(finde(w, "Txtbox_timerbez", 0)->font().italic());
    EXPECT_EQ(w.ausgewaehlte_Zeile(), 0);
    EXPECT_EQ(hintergrund_von(finde(w, "Txtbox_timerbez", 0)), kGelb_Test);
    EXPECT_EQ(hintergrund_von(finde(w, "Ttime", 2)), kGelb_Test);
    // Time box 5 belongs to row 1, which holds boxes 3 to 5. The yellow moves there from boxes 0
    // to 2, so box 3 gains it and box 2 loses it.
    w.Ttime_GotFocus(5);
    EXPECT_EQ(w.ausgewaehlte_Zeile(), 1);
    EXPECT_EQ(hintergrund_von(finde(w, "Ttime", 3)), kGelb_Test);
    EXPECT_NE(hintergrund_von(finde(w, "Ttime", 2)), kGelb_Test);
}

// A click that leaves a time box holding a refused time stops at the
// refusal: the window stays open with the time the box held. The next click
// is carried out.
TEST_F(Fenster, TimerRefusedTimeStopsTheClickThatLeftItsBox) {
    p().Timer_Zeit[10] = "00.03.00";
    Timer_trepp w(k);
    aktiv_zeigen(w);
    auto* f = finde<QLineEdit>(w, "Ttime", 10);
    f->setFocus(Qt::MouseFocusReason);
    // Selecting everything makes the typed text replace the stored time instead of adding to it.
    // "18.00" has a valid form but lies above the maximum of 17.59.59.
    f->selectAll();
    QTest::keyClicks(f, "18.00");
    auto* schliessen = finde<QPushButton>(w, "OK");
    QTest::mouseClick(schliessen, Qt::LeftButton);
    EXPECT_EQ(m.gezeigt.size(), 1u);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(f->hasFocus());
    EXPECT_EQ(f->text().toStdString(), "00.03.00");
    // The time put back is valid, so leaving the box again raises no second message and the click
    // reaches the button.
    QTest::mouseClick(schliessen, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(m.gezeigt.size(), 1u);
    EXPECT_EQ(p().Timer_Zeit[10], "00.03.00");
}

TEST_F(Fenster, TimerTimeCheckOnLeavingTheBox) {
    Timer_trepp w(k);
    w.show();
    auto* f = finde<QLineEdit>(w, "Ttime", 10);
    f->setText("12.30");
    // The handler is called directly, so the check runs without a real change of focus. A time
    // without seconds is completed with ".00", and this completed text is what a later refusal
    // restores.
    w.Ttime_LostFocus(10);
    EXPECT_EQ(f->text(), "12.30.00");
    EXPECT_TRUE(m.gezeigt.empty());

    struct Fall { const char* ein; const char* kurz; };
    const Fall faelle[] = {{"18.00", "Stunde zu gross"}, {"17.60.00", "Minute zu gross"}, {"7.30.00", "HH.MM.SS"},
                           {"12:30:00", "HH.MM.SS"}};
    for (const auto& c : faelle) {
        m.gezeigt.clear();
        QString beim_zeigen;
        // The short reason stands in the box only while the message is shown and is replaced by
        // the old time afterwards. It has to be caught from inside the message hook.
        m.beim_zeigen = [&](const Meldung&) { beim_zeigen = f->text(); };
        f->setText(QString::fromLatin1(c.ein));
        const int pieps = m.pieps;
        w.Ttime_LostFocus(10);
        ASSERT_EQ(m.gezeigt.size(), 1u) << c.ein;
        EXPECT_EQ(m.gezeigt[0].text, "Eingabe im Format HH.MM.SS oder HH.MM, Maximalwert 17.59.59");
        EXPECT_EQ(m.gezeigt[0].symbol, Symbol::Information);
        EXPECT_EQ(beim_zeigen.toStdString(), c.kurz);
        EXPECT_EQ(m.pieps, pieps + 1);
        EXPECT_EQ(f->text(), "12.30.00");   // the time it held before the slip
    }
    // The hook refers to a local variable of the loop above that no longer exists, so it must be
    // gone before another message could call it.
    m.beim_zeigen = nullptr;
    m.gezeigt.clear();
    w.Ttime_LostFocus(10);   // the time put back passes without a message
    EXPECT_TRUE(m.gezeigt.empty());
    f->clear();
    w.Ttime_LostFocus(10);   // so does a box the user emptied
    EXPECT_TRUE(m.gezeigt.empty());
    EXPECT_EQ(f->text(), "");
}

TEST_F(Fenster, TimerStepOpensTheEditorWithTheStoredName) {
    p().Timername[2] = "Keller";
    p().Timer_Ausgang[9][1] = 1;   // the timer's only action
    std::string titel;
    int ereignis = -1;
    // Stands in for the action editor: it records what the window hands over in k.auswahl and
    // removes the action, as a user could. The window must then refresh the button and the row
    // marks after the editor returns.
    k.starter.registrieren("Actmask_timer", [&](Kontext& kk, QWidget*) {
        titel = kk.auswahl.Ereignis_Titel;
        ereignis = kk.auswahl.Akt_Timerereignis;
        kk.p().Timer_Ausgang[9][1] = 0;
    });
    Timer_trepp w(k);
    w.show();
    // The typed name is not stored yet, so the editor is titled with the project's "Keller". Step
    // 9 belongs to timer 2, as 9 / 4 = 2.
    finde<QLineEdit>(w, "Txtbox_timerbez", 2)->setText("Neu getippt");
    QTest::mouseClick(finde<QPushButton>(w, "Tevent", 9), Qt::LeftButton);
    EXPECT_EQ(titel, "Keller");
    EXPECT_EQ(ereignis, 9);
    EXPECT_EQ(w.ausgewaehlte_Zeile(), 2);
    EXPECT_EQ(finde<QPushButton>(w, "Tevent", 9)->text(), "");
    EXPECT_FALSE(finde(w, "Txtbox_timerbez", 2)->font().italic());
    EXPECT_NE(hintergrund_von(finde(w, "Tnr", 2)), kHellrot);
}

// A step of a timer without a name, opened by the keys: the action editor
// is titled by the timer and the step, not by a bare colon.
TEST_F(Fenster, TimerStepOfATimerWithoutANameTitlesItsEditor) {
    actions_registrieren(k.starter);
    Timer_trepp w(k);
    aktiv_zeigen(w);
    QString titel;
    // Set up before the key press, because the modal editor keeps that call from returning until
    // it is closed. The action reads the title and closes the editor with Escape, so the test can
    // go on.
    sobald(&w, [] { return QApplication::activeModalWidget() &&
                           QApplication::activeModalWidget()->objectName() == QStringLiteral("Actmask_timer"); },
           [&] {
               QWidget* editor = QApplication::activeModalWidget();
               titel = editor->windowTitle();
               QTest::keyClick(editor, Qt::Key_Escape);
           });
    finde<QPushButton>(w, "Tevent", 13)->setFocus(Qt::TabFocusReason);   // timer 3, "Zwischenfunktion 2"
    tasten({Qt::Key_Space});
    // Step 13 is 3 * 4 + 1, so timer 3 and its second step; the number T3 takes the place of the
    // empty name.
    EXPECT_EQ(titel, QString::fromUtf8("Funktionen für Timer-Ereignis: T3 - Zwischenfunktion 2"));
    EXPECT_TRUE(m.gezeigt.empty());
}

TEST_F(Fenster, TimerNamesAndTimesReachTheProjectOnlyThroughClosing) {
    // Both flags contradict the actions on purpose: step 63 has an action but no flag, step 0 a
    // flag but no action. Closing works the flags out anew from the actions.
    p().Timer_Dimmer[63][0][kAuf] = 1;
    p().Timer_HatFunktion[0] = 1;
    Timer_trepp w(k);
    w.show();
    finde<QLineEdit>(w, "Txtbox_timerbez", 3)->setText("Garage");
    finde<QLineEdit>(w, "Ttime", 47)->setText("01.00.00");
    EXPECT_EQ(p().Timername[3], "");
    EXPECT_EQ(p().Timer_Zeit[47], "");
    EXPECT_EQ(p().Timer_HatFunktion[63], 0);
    QTest::mouseClick(finde<QPushButton>(w, QStringLiteral("OK")), Qt::LeftButton);
    EXPECT_EQ(p().Timername[3], "Garage");
    EXPECT_EQ(p().Timer_Zeit[47], "01.00.00");
    EXPECT_EQ(p().Timer_HatFunktion[63], 1);
    EXPECT_EQ(p().Timer_HatFunktion[0], 0);
    // Its flag hid its actions: the controller may lack them, it is sent again.
    EXPECT_EQ(p().Timer_geaendert[63], 1);
    // Only a flag that had been missing marks its step as changed. Dropping a flag without an
    // action behind it does not.
    EXPECT_EQ(p().Timer_geaendert[0], 0);
}

// Clock sequencer

TEST_F(Fenster, SequencerLoadClearsFlagsOfEntriesWithoutClock) {
    p().Sequenz_Datum[0] = "01.05.2013";
    p().Sequenz_Uhr[0] = 0;
    p().Sequenz_Taeglich[0] = 1;
    p().Sequenz_Uhr[1] = 1;
    p().Sequenz_MoSo[1] = 1;
    p().Uhrwahl_manuell_erlaubt = 1;
    p().Uhrwahl_Neustart = 1;
    Form_Setup_uhr w(k);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Schaltuhr-Sequenzer");
    EXPECT_EQ(p().Projekt_geaendert, 0);   // showing is no change
    EXPECT_FALSE(finde(w, "Check1", 0)->isVisible());
    EXPECT_TRUE(finde(w, "Check1", 1)->isVisible());
    EXPECT_TRUE(finde<QCheckBox>(w, "Check2", 1)->isChecked());
    // The flag is cleared in the working copy on loading. The project keeps its old value until OK
    // writes the copy back, which the check after the click shows.
    EXPECT_EQ(w.arbeit().e[0].taeglich, 0);
    EXPECT_TRUE(finde<QRadioButton>(w, "Option2", 1)->isChecked());
    // The frame with the Option2 buttons is enabled because Uhrwahl_manuell_erlaubt is set; with
    // it off the frame is greyed out.
    EXPECT_TRUE(finde(w, QStringLiteral("Frame3"))->isEnabled());
    EXPECT_FALSE(finde(w, QStringLiteral("Kalender"))->isVisible());
    QTest::mouseClick(finde<QPushButton>(w, QStringLiteral("ok_button")), Qt::LeftButton);
    EXPECT_EQ(p().Sequenz_Taeglich[0], 0);
    EXPECT_EQ(p().Sequenz_Datum[0], "01.05.2013");   // the dated entry stays above the empty one
    EXPECT_EQ(p().Sequenz_MoSo[1], 1);
}

TEST_F(Fenster, SequencerNoClockHidesAndClearsTheFlags) {
    p().Sequenz_Uhr[2] = 2;
    p().Sequenz_Jaehrlich[2] = 1;
    Form_Setup_uhr w(k);
    w.show();
    auto* combo = finde<QComboBox>(w, "Combo1", 2);
    // Index 0 means no clock. The flags are not just hidden but cleared, so choosing a clock again
    // brings the boxes back unchecked and the earlier yearly flag is lost.
    combo->setCurrentIndex(0);
    EXPECT_FALSE(finde(w, "Check4", 2)->isVisible());
    EXPECT_EQ(w.arbeit().e[2].jaehrlich, 0);
    combo->setCurrentIndex(1);
    EXPECT_TRUE(finde(w, "Check4", 2)->isVisible());
    EXPECT_FALSE(finde<QCheckBox>(w, "Check4", 2)->isChecked());
}

TEST_F(Fenster, SequencerDeleteAsksAndSortsWhateverTheAnswer) {
    p().Sequenz_Datum[0] = "15.06.2013";
    p().Sequenz_Uhr[0] = 1;
    p().Sequenz_Datum[2] = "01.01.2013";
    p().Sequenz_Uhr[2] = 2;
    Form_Setup_uhr w(k);
    w.show();
    // Even a "Nein" sorts the entries: 01.01.2013 moves from row 2 to row 0 and 15.06.2013 to row
    // 1, together with its clock 1.
    m.antworten = {Knopf::Nein};
    QTest::mouseClick(finde<QPushButton>(w, "Command1", 0), Qt::LeftButton);
    ASSERT_EQ(m.gezeigt.size(), 1u);
    EXPECT_EQ(m.gezeigt[0].text,
              "Die Schaltuhr wird aus der Sequenz gelöscht. Alle programmieren Zeiten und Funktionen bleiben aber in "
              "der Schaltuhr selber erhalten.\r\n\r\nMöchten Sie die Schaltuhr aus der Sequenz löschen?\r\n");
    EXPECT_EQ(m.gezeigt[0].standardknopf, 1);
    EXPECT_EQ(m.gezeigt[0].titel, "Warnung vor dem Löschen");
    EXPECT_EQ(finde<QLineEdit>(w, "Text_dat", 0)->text(), "01.01.2013");
    EXPECT_EQ(finde<QLineEdit>(w, "Text_dat", 1)->text(), "15.06.2013");
    EXPECT_EQ(finde<QComboBox>(w, "Combo1", 1)->currentIndex(), 1);

    m.antworten = {Knopf::Ja};
    // After that sort the same button in row 0 belongs to 01.01.2013. This entry is deleted, and
    // 15.06.2013 moves up to row 0.
    QTest::mouseClick(finde<QPushButton>(w, "Command1", 0), Qt::LeftButton);
    EXPECT_EQ(finde<QLineEdit>(w, "Text_dat", 0)->text(), "15.06.2013");
    EXPECT_EQ(finde<QLineEdit>(w, "Text_dat", 5)->text(), "");
    EXPECT_EQ(w.arbeit().e[5].uhr, 0);
    EXPECT_EQ(p().Sequenz_Datum[2], "01.01.2013");   // nothing stored before OK
}

TEST_F(Fenster, SequencerCalendarWritesTheChosenDay) {
    Form_Setup_uhr w(k);
    w.show();
    auto* kal = finde<QCalendarWidget>(w, QStringLiteral("Kalender"));
    w.Text_dat_Click(3);
    EXPECT_TRUE(kal->isVisible());
    // "Today" comes from the test clock of the fixture, not from the system, so the expected day
    // is fixed.
    EXPECT_EQ(kal->selectedDate(), QDate(2012, 3, 24));   // today for an empty entry
    EXPECT_EQ(hintergrund_von(finde(w, "Text_dat", 3)), kGelb_Test);
    w.Kalender_DateClick(QDate(2026, 12, 5));
    EXPECT_FALSE(kal->isVisible());
    EXPECT_EQ(finde<QLineEdit>(w, "Text_dat", 3)->text(), "05.12.2026");
    EXPECT_NE(hintergrund_von(finde(w, "Text_dat", 3)), kGelb_Test);
    w.Text_dat_Click(3);
    EXPECT_EQ(kal->selectedDate(), QDate(2026, 12, 5));
    // A click on the bare form closes the calendar without choosing a day; the date in row 3
    // remains.
    w.Form_Click();
    EXPECT_FALSE(kal->isVisible());
    QTest::mouseClick(finde<QPushButton>(w, QStringLiteral("ok_button")), Qt::LeftButton);
    // OK sorts before it stores, so the only dated entry moves from row 3 to row 0.
    EXPECT_EQ(p().Sequenz_Datum[0], "05.12.2026");
}

// The calendar stays with the entry it was opened for: a sort by
// "&Sortieren" or after a delete answered "Nein" moves the entry, and the day
// picked next goes to it, not to the entry that moved into its row.
TEST_F(Fenster, SequencerCalendarFollowsItsEntryThroughASort) {
    // Each case is one way to trigger a sort while the calendar is open. The second presses delete
    // on the empty row 4 and declines, which leaves the entries alone but still sorts them.
    struct Fall { const char* was; std::function<void(Form_Setup_uhr&)> sortieren; };
    const Fall faelle[] = {
        {"Sortieren", [this](Form_Setup_uhr& w) {
             QTest::mouseClick(finde<QPushButton>(w, QStringLiteral("SortButton")), Qt::LeftButton);
         }},
        {"X, Nein", [this](Form_Setup_uhr& w) {
             m.antworten = {Knopf::Nein};
             QTest::mouseClick(finde<QPushButton>(w, "Command1", 4), Qt::LeftButton);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // The pass before has stored its sorted result with OK, so the first three entries are set
        // again, the empty one included.
        p().Sequenz_Datum[0] = "15.06.2013";
        p().Sequenz_Uhr[0] = 1;
        p().Sequenz_Datum[1] = "";
        p().Sequenz_Uhr[1] = 0;
        p().Sequenz_Datum[2] = "01.01.2013";
        p().Sequenz_Uhr[2] = 2;
        Form_Setup_uhr w(k);
        w.show();
        auto* kal = finde<QCalendarWidget>(w, QStringLiteral("Kalender"));
        QTest::mouseClick(finde(w, "Text_dat", 0), Qt::LeftButton);
        ASSERT_TRUE(kal->isVisible());
        EXPECT_EQ(kal->selectedDate(), QDate(2013, 6, 15));
        // The calendar was opened for row 0 with 15.06.2013. Behind 01.01.2013 that entry becomes
        // row 1, and the yellow mark has to move along with it.
        f.sortieren(w);
        EXPECT_EQ(finde<QLineEdit>(w, "Text_dat", 0)->text(), "01.01.2013");
        EXPECT_EQ(finde<QLineEdit>(w, "Text_dat", 1)->text(), "15.06.2013");
        ASSERT_TRUE(kal->isVisible());
        EXPECT_EQ(hintergrund_von(finde(w, "Text_dat", 1)), kGelb_Test);
        EXPECT_NE(hintergrund_von(finde(w, "Text_dat", 0)), kGelb_Test);
        // The new day goes to row 1. It is still later than 01.01.2013, so the sort at OK keeps
        // the order, and clock 1 in the file shows that the right entry was changed.
        w.Kalender_DateClick(QDate(2014, 2, 3));
        EXPECT_EQ(finde<QLineEdit>(w, "Text_dat", 0)->text(), "01.01.2013");
        EXPECT_EQ(finde<QLineEdit>(w, "Text_dat", 1)->text(), "03.02.2014");
        QTest::mouseClick(finde<QPushButton>(w, QStringLiteral("ok_button")), Qt::LeftButton);
        auto q = gespeichert_und_geladen();
        EXPECT_EQ(q->Sequenz_Datum[0], "01.01.2013");
        EXPECT_EQ(q->Sequenz_Uhr[0], 2);
        EXPECT_EQ(q->Sequenz_Datum[1], "03.02.2014");
        EXPECT_EQ(q->Sequenz_Uhr[1], 1);
        EXPECT_EQ(q->Sequenz_Datum[2], "");
    }
}

TEST_F(Fenster, SequencerOptionsAreStoredEvenWhenGreyedOut) {
    p().Uhrwahl_manuell_erlaubt = 1;
    Form_Setup_uhr w(k);
    w.show();
    // Switches the manual choice of a clock off, which greys out Frame3 and the Option2 buttons in
    // it. OK must still store the options.
    QTest::mouseClick(finde<QRadioButton>(w, "Option1", 1), Qt::LeftButton);
    QTest::mouseClick(finde<QCheckBox>(w, QStringLiteral("Check3")), Qt::LeftButton);
    EXPECT_FALSE(finde(w, QStringLiteral("Frame3"))->isEnabled());
    EXPECT_FALSE(finde(w, "Option2", 0)->isEnabled());
    // Check11 belongs to Nachholen_Dimmer. Nachholen_Switch is not touched and keeps its 1, so the
    // two boxes must not be mixed up when stored.
    finde<QCheckBox>(w, QStringLiteral("Check11"))->setChecked(false);
    QTest::mouseClick(finde<QPushButton>(w, QStringLiteral("ok_button")), Qt::LeftButton);
    EXPECT_EQ(p().Uhrwahl_manuell_erlaubt, 0);
    EXPECT_EQ(p().Uhrwahl_Mitternacht, 1);
    EXPECT_EQ(p().Nachholen_Dimmer, 0);
    EXPECT_EQ(p().Nachholen_Switch, 1);
}

TEST_F(Fenster, SequencerCancelKeepsEverything) {
    p().Sequenz_Datum[0] = "02.02.2022";
    p().Sequenz_Uhr[0] = 1;
    Form_Setup_uhr w(k);
    w.show();
    // Both edits stay in the window. After "Abbrechen" the project has its old clock 1 and is not
    // marked as changed.
    finde<QComboBox>(w, "Combo1", 0)->setCurrentIndex(2);
    finde<QCheckBox>(w, QStringLiteral("Check10"))->setChecked(false);
    QTest::mouseClick(finde<QPushButton>(w, QStringLiteral("cancel_button")), Qt::LeftButton);
    EXPECT_EQ(p().Sequenz_Uhr[0], 1);
    EXPECT_EQ(p().Nachholen_Switch, 1);
    EXPECT_EQ(p().Projekt_geaendert, 0);
}

// Sun information

TEST_F(Fenster, SunInformationShowsTheDayAndListsAChosenYear) {
    Uhr_Astro_Rechner w(k);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Sonnen-Info");
    EXPECT_EQ(finde<QLineEdit>(w, QStringLiteral("Text1"))->text(), "24.03.2012");
    // 24.03.2012 is the day before the switch Sunday, so it still counts as winter time.
    EXPECT_EQ(finde<QLineEdit>(w, QStringLiteral("Text8"))->text(), "Winterzeit");
    EXPECT_EQ(finde<QLineEdit>(w, QStringLiteral("Text6"))->text(), "25.03.2012");
    EXPECT_EQ(finde<QLineEdit>(w, QStringLiteral("Text7"))->text(), "28.10.2012");
    EXPECT_TRUE(finde<QPlainTextEdit>(w, QStringLiteral("Text9"))->toPlainText().startsWith("Listet alle Schaltzeiten"));
    EXPECT_FALSE(finde(w, QStringLiteral("Kalender"))->isVisible());

    w.Text1_Click();
    EXPECT_TRUE(finde(w, QStringLiteral("Kalender"))->isVisible());
    // The last Sunday of March 2013, and so the first day of summer time. The switch dates follow
    // the year of the chosen day.
    w.Kalender_DateClick(QDate(2013, 3, 31));
    EXPECT_FALSE(finde(w, QStringLiteral("Kalender"))->isVisible());
    EXPECT_EQ(finde<QLineEdit>(w, QStringLiteral("Text8"))->text(), "Sommerzeit");
    EXPECT_EQ(finde<QLineEdit>(w, QStringLiteral("Text7"))->text(), "27.10.2013");
    // Lists the year of the chosen day, 2013, not that of the test clock. The same run fills the
    // tables in the shared work data, where 29 February of a common year holds the times of 1
    // March.
    QTest::mouseClick(finde<QPushButton>(w, QStringLiteral("Command3")), Qt::LeftButton);
    const QString liste = finde<QPlainTextEdit>(w, QStringLiteral("Text9"))->toPlainText();
    EXPECT_TRUE(liste.contains("Januar 2013"));
    EXPECT_FALSE(liste.contains("29.02.2013"));
    EXPECT_EQ(k.arbeit->Sonnenaufgang_Tabelle[2][29], k.arbeit->Sonnenaufgang_Tabelle[3][1]);
    EXPECT_EQ(k.arbeit->Sonnenaufgang_Tabelle[1][1].substr(0, 5), "08:21");
}

// Escape with the calendar open closes the calendar; the next Escape the window.
TEST_F(Fenster, SunInformationEscapeClosesTheCalendarFirst) {
    Uhr_Astro_Rechner w(k);
    w.show();
    QApplication::setActiveWindow(&w);
    auto* datum = finde<QPushButton>(w, QStringLiteral("Command5"));
    datum->setFocus();
    QTest::keyClick(datum, Qt::Key_Space);   // "&Datum auswählen"
    auto* kalender = finde<QCalendarWidget>(w, QStringLiteral("Kalender"));
    ASSERT_TRUE(kalender->isVisible());
    // Closing the calendar can leave no widget with the focus. The key then goes to the window
    // itself, so the second Escape has a receiver.
    auto fokus = [&] { QWidget* f = QApplication::focusWidget(); return f ? f : static_cast<QWidget*>(&w); };
    QTest::keyClick(fokus(), Qt::Key_Escape);
    EXPECT_FALSE(kalender->isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(finde<QLineEdit>(w, QStringLiteral("Text1"))->text(), "24.03.2012");
    QTest::keyClick(fokus(), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Fenster, LauncherKnowsEveryClockWindow) {
    Starter s;
    clocks_registrieren(s);
    // Windows are looked up by these texts, so the compiler cannot notice a missing or misspelt
    // name.
    for (const char* n : {"Uhr", "Uhr_Astro", "Uhr_Astro_Rechner", "Form_Setup_uhr", "Timer_trepp"})
        EXPECT_TRUE(s.vorhanden(n)) << n;
}

TEST_F(Fenster, TimerWindowClosingChecksTheBoxThatHasTheFocus) {
    // "&Schliessen" by its access key leaves the focus in the box: the time
    // is checked as leaving the box would, and a slip keeps the window open
    // with the box's stored time back in it.
    p().Timer_Zeit[0] = "00.02.00";
    // A time in another row, which must come through the refused and the accepted closing
    // unchanged.
    p().Timer_Zeit[5] = "00.01.00";
    auto w = std::make_unique<Timer_trepp>(k);
    w->show();
    QApplication::setActiveWindow(w.get());
    auto* f = finde<QLineEdit>(*w, "Ttime", 0);
    f->setFocus();
    ASSERT_TRUE(f->hasFocus());
    f->setText("99.99");
    zugriff(*w, Qt::Key_S);
    ASSERT_EQ(texte(), std::vector<std::string>{kTimerzeit_Meldung});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f->text(), "00.02.00");
    EXPECT_TRUE(f->hasFocus());
    EXPECT_EQ(p().Timer_Zeit[0], "00.02.00");
    m.gezeigt.clear();
    // Closing runs the same completion as leaving the box: "00.05" is stored as "00.05.00".
    f->setText("00.05");
    zugriff(*w, Qt::Key_S);
    EXPECT_TRUE(m.gezeigt.empty());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(p().Timer_Zeit[0], "00.05.00");
    EXPECT_EQ(p().Timer_Zeit[5], "00.01.00");

    // Torn down while still shown and focused: nothing reaches the half-destroyed window.
    w = std::make_unique<Timer_trepp>(k);
    w->show();
    QApplication::setActiveWindow(w.get());
    f = finde<QLineEdit>(*w, "Ttime", 0);
    f->setFocus();
    ASSERT_TRUE(f->hasFocus());
    f->setText("99.99");
    m.gezeigt.clear();
    // Destroying the window takes the focus from a box holding a bad time. The check must not run
    // at that moment, so no message may appear.
    w.reset();
    EXPECT_TRUE(m.gezeigt.empty());
}

TEST_F(Fenster, TimerWindowEscapeDropsNamesAndTimesButKeepsTheStepActions) {
    // An action stored through the real editor, then Escape: names and times
    // typed are dropped after the question, the action stays and the file
    // keeps it.
    k.starter.registrieren("Actmask_timer", [&](Kontext& kk, QWidget* eltern) {
        Actmask_timer f(kk, eltern);
        finde<QCheckBox>(f, "Check1", 4)->click();
        auto* c = finde<QComboBox>(f, "Combo1", 4);
        c->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user.
        // The test sends it itself so that the editor sees the choice.
        emit c->activated(2);
        f.Command5_Click();
    });
    Timer_trepp w(k);
    w.show();
    QTest::keyClicks(finde<QLineEdit>(w, "Txtbox_timerbez", 3), QStringLiteral("Treppe Ost"));
    QTest::keyClicks(finde<QLineEdit>(w, "Ttime", 9), QStringLiteral("00.03"));
    // Step 13 belongs to timer 3, the one whose name and first time were just typed. The action is
    // stored when the editor closes, before the timer window itself is closed.
    QTest::mouseClick(finde<QPushButton>(w, "Tevent", 13), Qt::LeftButton);
    EXPECT_EQ(finde<QPushButton>(w, "Tevent", 13)->text(), "O");
    m.gezeigt.clear();
    m.antworten = {Knopf::Ja};
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(texte(), std::vector<std::string>{Verwerfen_Frage().text});
    EXPECT_FALSE(w.isVisible());
    auto q = gespeichert_und_geladen();
    // Entry 4 holds the 2 chosen in the editor, and the step's flag is set although the window was
    // left without storing names and times.
    EXPECT_EQ(q->Timer_Ausgang[13][4], 2);
    EXPECT_EQ(q->Timer_HatFunktion[13], 1);
    EXPECT_EQ(q->Timername[3], "");
    EXPECT_EQ(q->Timer_Zeit[9], "");
}

// The sequencer has OK and "Abbrechen": Escape and the close box drop its
// edits only when the user says so; an unchanged window closes at once.
TEST_F(Fenster, SequencerEscapeAsksBeforeDroppingEdits) {
    p().Sequenz_Datum[0] = "01.05.2012";
    p().Sequenz_Uhr[0] = 2;
    verwerfen_pruefen<Form_Setup_uhr>(k, m, [this](Form_Setup_uhr& w) {
        QTest::mouseClick(finde<QCheckBox>(w, QStringLiteral("Check3")), Qt::LeftButton);
    });
    verwerfen_pruefen<Form_Setup_uhr>(k, m, [this](Form_Setup_uhr& w) {
        auto* c = finde<QComboBox>(w, "Combo1", 0);
        c->setFocus();
        // The entry starts with clock 2, so the Up key really changes the choice, to clock 1. From
        // index 0 it would change nothing and there would be no edit to ask about.
        QTest::keyClick(c, Qt::Key_Up);
    });
}
