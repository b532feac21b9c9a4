/*
 * Drives the clock window through clicks, keys and direct handler calls and checks both what it
 * shows and what reaches the project. Actions, astronomical settings and change flags are written
 * to the project at once, whereas purpose and time texts stay in the window's working copies until
 * it closes. Windows opened from a row are replaced by handlers registered with the starter, which
 * exchange data through the context's selection fields. Messages are recorded and answered by the
 * fixture, so a test queues its answer before the click that asks. Entries are numbered by clock,
 * day and row: 128 per clock, 16 per day.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "actions/aktionsmaske.h"
#include "platform/fenster/steuerelemente.h"
#include "clocks/uhr.h"
#include "fenster_fixture.h"
#include "tastatur.h"

using namespace rir;
using namespace rir::test;

namespace {
// Yellow is the selection colour of the first clock, cyan that of the second.
const QColor kGelb_Test(255, 255, 0), kCyan_Test(0, 255, 255);   // light red: kHellrot of the editors

// Ticks output 2 of the editor's first module and chooses code x for it.
void ausgang2_waehlen(QWidget& f, int x) {
    f.findChild<QCheckBox*>(QStringLiteral("Check1(2)"))->click();
    auto* c = f.findChild<QComboBox*>(QStringLiteral("Combo1(2)"));
    c->setCurrentIndex(x);
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex, so it is
    // sent by hand.
    emit c->activated(x);
}

struct UhrFenster : Fenster {
    QLineEdit* zweck(Uhrfenster& w, int i) { return finde<QLineEdit>(w, "Schaltzweck_txt", i); }
    QLineEdit* zeit(Uhrfenster& w, int i) { return finde<QLineEdit>(w, "Schaltzeit_txt", i); }
    QPushButton* funktion(Uhrfenster& w, int i) { return finde<QPushButton>(w, "Funktion", i); }
    QLabel* label(Uhrfenster& w, int i) { return finde<QLabel>(w, "Label1", i); }
    // The click goes through Qt's event handling, so a disabled button ignores it. Calling a
    // handler such as Paste_Click directly bypasses that check.
    void klick(Uhrfenster& w, const char* name) { QTest::mouseClick(finde<QPushButton>(w, QString::fromLatin1(name)), Qt::LeftButton); }
};
} // namespace

TEST_F(UhrFenster, LoadShowsThePageWithFunctionLettersAndMarks) {
    p().Uhr_Zweck[0] = "Aussenlicht";
    p().Uhr_Zeittext[0] = "18.00.00";
    p().Uhr_Ausgang[0][3] = 1;
    p().Uhr_Timer[0][2] = 1;
    p().Uhr_Dimmer[1][127][kTempo] = 5;          // only a speed part
    p().Uhr_Zeittext[2] = "";                     // actions but no time
    p().Uhr_Ausgang[2][0] = 2;
    // Entry 128 is the first row of the second clock; its text must not turn up on the page shown
    // at the start.
    p().Uhr_Zweck[128] = "Uhr 2";
    Uhrfenster w(k);
    EXPECT_EQ(w.objectName(), "Uhr");
    EXPECT_EQ(w.windowTitle(), "Schaltuhr 1");
    EXPECT_EQ(p().Projekt_geaendert, 0);   // showing is no change
    EXPECT_EQ(zweck(w, 0)->text(), "Aussenlicht");
    EXPECT_EQ(zeit(w, 0)->text(), "18.00.00");
    EXPECT_TRUE(zeit(w, 0)->isReadOnly());
    EXPECT_EQ(funktion(w, 0)->text(), "OT");
    EXPECT_EQ(funktion(w, 1)->text(), "D");
    EXPECT_EQ(funktion(w, 3)->text(), "");
    EXPECT_EQ(label(w, 15)->text(), "U15");
    // Row 1 has only a speed part and row 2 has no time, yet both are marked: holding actions is
    // enough.
    for (int i : {0, 1, 2}) {
        EXPECT_TRUE(zweck(w, i)->font().italic()) << i;
        EXPECT_TRUE(zeit(w, i)->font().italic()) << i;
        EXPECT_EQ(hintergrund_von(label(w, i)), kHellrot) << i;
    }
    EXPECT_FALSE(zweck(w, 3)->font().italic());
    EXPECT_NE(hintergrund_von(label(w, 3)), kHellrot);
    EXPECT_EQ(hintergrund_von(zweck(w, 0)), kGelb_Test);   // row 0 selected and marked: it takes what is typed
    EXPECT_EQ(hintergrund_von(finde(w, "Uhr_auswahl", 0)), kGelb_Test);
}

TEST_F(UhrFenster, TypedTextsLiveInTheWorkingCopiesUntilClosing) {
    // Entry 250 is 128 + 7 * 16 + 10, so its flag can only be right if closing recomputes entries
    // of pages that were not opened.
    p().Uhr_Timer[250][0] = 1;   // clock 2, never shown
    p().Uhr_HatFunktion[17] = 1; // stale flag
    Uhrfenster w(k);
    w.show();
    zweck(w, 4)->setText("Wecken");
    auto* tabs = finde<QTabBar>(w, QStringLiteral("TabStrip1"));
    // A reload from the project here would wipe "Wecken", which has not been stored yet.
    tabs->setCurrentIndex(0);   // the shown day: nothing happens
    EXPECT_EQ(zweck(w, 4)->text(), "Wecken");
    tabs->setCurrentIndex(3);
    EXPECT_EQ(w.Gezeigter_Tag(), 3);
    EXPECT_EQ(zweck(w, 4)->text(), "");
    zweck(w, 4)->setText("Donnerstag");
    // Returning to the day must read the working copy, since the project still holds an empty text
    // for this row.
    tabs->setCurrentIndex(0);
    EXPECT_EQ(zweck(w, 4)->text(), "Wecken");
    EXPECT_EQ(p().Uhr_Zweck[4], "");   // not yet project data

    std::string zweck_beim_hinweis;
    // Reads the project at the moment the message appears, which proves that the texts are stored
    // before the user is told anything. The index is 52, day 3, row 4.
    m.beim_zeigen = [&](const Meldung&) { zweck_beim_hinweis = p().Uhr_Zweck[3 * 16 + 4]; };
    klick(w, "OK");
    EXPECT_EQ(p().Uhr_Zweck[4], "Wecken");
    EXPECT_EQ(p().Uhr_Zweck[3 * 16 + 4], "Donnerstag");
    EXPECT_EQ(zweck_beim_hinweis, "Donnerstag");
    // Closing recomputes the flags in both directions: set for entry 250, cleared for entry 17,
    // which has no actions.
    EXPECT_EQ(p().Uhr_HatFunktion[250], 1);
    EXPECT_EQ(p().Uhr_HatFunktion[17], 0);
    ASSERT_EQ(m.gezeigt.size(), 1u);
    EXPECT_EQ(m.gezeigt[0].text, "Bitte wenn nötig den Schaltuhr-Sequenzer anpassen");
    EXPECT_EQ(m.gezeigt[0].symbol, Symbol::Keins);
    EXPECT_EQ(m.gezeigt[0].titel, "");
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(UhrFenster, SecondClockTurnsTheSelectionCyanOnTheSameRow) {
    // Same day and row as entry 5 of the first clock, so only the clock differs when the button is
    // pressed.
    p().Uhr_Zweck[128 + 5] = "Ferien";
    Uhrfenster w(k);
    w.show();
    w.Label1_Click(5);
    EXPECT_EQ(w.Markierte_Zeile(), 5);
    EXPECT_EQ(hintergrund_von(zweck(w, 5)), kGelb_Test);
    klick(w, "Uhr_auswahl(1)");
    EXPECT_EQ(w.windowTitle(), "Schaltuhr 2");
    // Switching the clock changes the page and the colour but keeps the selected row number.
    EXPECT_EQ(w.Markierte_Zeile(), 5);
    EXPECT_EQ(hintergrund_von(zweck(w, 5)), kCyan_Test);
    EXPECT_EQ(zweck(w, 5)->text(), "Ferien");
    EXPECT_EQ(hintergrund_von(finde(w, "Uhr_auswahl", 1)), kCyan_Test);
    EXPECT_NE(hintergrund_von(finde(w, "Uhr_auswahl", 0)), kGelb_Test);
}

TEST_F(UhrFenster, ANameTypedAtOnceGoesIntoRowZeroAndAMouseMoveTakesNothingAway) {
    Uhrfenster w(k);
    // The window has to be active for a widget to own the focus; the keys below go to whichever
    // widget has it.
    aktiv_zeigen(w);
    EXPECT_EQ(QApplication::focusWidget(), zweck(w, 0));
    EXPECT_EQ(w.Markierte_Zeile(), 0);
    EXPECT_EQ(hintergrund_von(zweck(w, 0)), kGelb_Test);
    QTest::keyClicks(QApplication::focusWidget(), "Licht");
    EXPECT_EQ(zweck(w, 0)->text(), "Licht");
    // A row chosen before the mouse moves keeps the mark.
    zweck(w, 7)->setFocus();
    // Giving row 7 the focus is what moved the mark there. Neither mouse handler may send it back
    // to row 0.
    w.Form_MouseMove();
    w.Frame1_MouseMove();
    EXPECT_EQ(w.Markierte_Zeile(), 7);
    EXPECT_EQ(hintergrund_von(zweck(w, 7)), kGelb_Test);
    EXPECT_NE(hintergrund_von(zweck(w, 0)), kGelb_Test);
}

TEST_F(UhrFenster, TimeButtonHandsTheTextToTheAstronomicalWindowAndBack) {
    p().Uhr_Zweck[2] = "Licht";
    p().Uhr_Zeittext[2] = "07.00.00";
    std::string titel, uebergabe;
    int aufrufe = 0;
    // Captured by reference, so the one handler acts as a confirmed window first and as a
    // cancelled one after the flag is flipped.
    bool ok = true;
    k.starter.registrieren("Uhr_Astro", [&](Kontext& kk, QWidget*) {
        ++aufrufe;
        titel = kk.auswahl.Ereignis_Titel;
        uebergabe = kk.auswahl.Zeittext_Uebergabe;
        // On the first clock's first day the entry number equals the row number.
        EXPECT_EQ(kk.auswahl.Akt_Schaltzeit, 2);
        if (ok) kk.auswahl.Zeittext_Uebergabe = "Aufgang";
    });
    Uhrfenster w(k);
    w.show();
    // Pressing a row's button also selects that row, although nothing selected it before.
    QTest::mouseClick(finde<QPushButton>(w, "Zeitsetz", 2), Qt::LeftButton);
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(titel, "Licht");
    EXPECT_EQ(uebergabe, "07.00.00");
    EXPECT_EQ(w.Markierte_Zeile(), 2);
    EXPECT_EQ(zeit(w, 2)->text(), "Aufgang");
    EXPECT_EQ(p().Uhr_Zeittext[2], "07.00.00");   // reaches the project on closing
    ok = false;                                    // cancelled
    QTest::mouseClick(finde<QPushButton>(w, "Zeitsetz", 2), Qt::LeftButton);
    // The handler left the handover text alone this time, so the row must keep "Aufgang" and not
    // fall back to the project's "07.00.00".
    EXPECT_EQ(zeit(w, 2)->text(), "Aufgang");
}

TEST_F(UhrFenster, FunctionButtonOpensTheActionEditorAndRedrawsTheRows) {
    // Entry 33: first clock, tab 2, row 1. The row buttons have to add the page offset before they
    // hand over the entry number.
    p().Uhr_Zweck[16 * 2 + 1] = "Aussenlicht";
    p().Uhr_Zeittext[16 * 2 + 1] = "18.00.00";
    std::string titel;
    k.starter.registrieren("Actmask_uhr", [&](Kontext& kk, QWidget*) {
        titel = kk.auswahl.Ereignis_Titel;
        // Writes straight into the project, so the window can learn of the new action only by
        // rereading the entry once the handler returns.
        kk.p().Uhr_Ausgang[static_cast<std::size_t>(kk.auswahl.Akt_Schaltzeit)][9] = 4;
        kk.p().Uhr_geaendert[static_cast<std::size_t>(kk.auswahl.Akt_Schaltzeit)] = 1;
    });
    Uhrfenster w(k);
    w.show();
    finde<QTabBar>(w, QStringLiteral("TabStrip1"))->setCurrentIndex(2);
    QTest::mouseClick(funktion(w, 1), Qt::LeftButton);
    // Purpose and time are joined by " - " when the row has both.
    EXPECT_EQ(titel, "Aussenlicht - 18.00.00");
    EXPECT_EQ(p().Uhr_Ausgang[33][9], 4);
    EXPECT_EQ(funktion(w, 1)->text(), "O");
    EXPECT_TRUE(zweck(w, 1)->font().italic());
}

// A row without purpose and time: the windows it opens by the keys name it
// by its place, so no caption ends in a bare colon.
TEST_F(UhrFenster, ARowWithoutTextsIsNamedByItsPlace) {
    std::vector<std::string> titel;
    for (const char* name : {"Actmask_uhr", "Uhr_Astro"})
        k.starter.registrieren(name, [&](Kontext& kk, QWidget*) { titel.push_back(kk.auswahl.Ereignis_Titel); });
    Uhrfenster w(k);
    aktiv_zeigen(w);
    auto* tage = finde<QTabBar>(w, QStringLiteral("TabStrip1"));
    tage->setFocus(Qt::TabFocusReason);
    // Two steps to the right from the first tab reach index 2, the Wednesday named in the titles
    // below.
    tasten({Qt::Key_Right, Qt::Key_Right});
    ASSERT_EQ(tage->currentIndex(), 2);
    // Row index 1 appears as "Zeile 2": the place shown to the user counts from 1. Space presses
    // the focused button.
    for (QPushButton* b : {funktion(w, 1), finde<QPushButton>(w, "Zeitsetz", 1)}) {
        b->setFocus(Qt::TabFocusReason);
        tasten({Qt::Key_Space});
    }
    EXPECT_EQ(titel, (std::vector<std::string>{"Schaltuhr 1 - Mittwoch - Zeile 2", "Schaltuhr 1 - Mittwoch - Zeile 2"}));
}

// Nothing is pasted from an empty clipboard: "&Einfügen" stays disabled
// until a row or a day was copied, "GanzenTag einfügen" until a day was, also
// in a later opening.
TEST_F(UhrFenster, PasteIsDisabledUntilSomethingWasCopied) {
    p().Uhr_Ausgang[3][1] = 1;
    p().Uhr_Versatz[3] = "00.10.00";
    p().Uhr_Zweck[3] = "alt";
    {
        Uhrfenster w(k);
        w.show();
        w.Schaltzweck_txt_GotFocus(3);
        for (const char* b : {"Paste", "Paste_day"}) {
            EXPECT_FALSE(finde<QPushButton>(w, b)->isEnabled()) << b;
            klick(w, b);
        }
        // Called directly, past the disabled buttons: the handlers must refuse an empty clipboard
        // themselves, without a message and without marking the entry.
        w.Paste_Click();
        w.Paste_day_Click();
        EXPECT_EQ(zweck(w, 3)->text(), "alt");
        EXPECT_EQ(p().Uhr_Versatz[3], "00.10.00");
        EXPECT_EQ(p().Uhr_geaendert[3], 0);
        EXPECT_TRUE(m.gezeigt.empty());
        klick(w, "Copy");
        EXPECT_TRUE(finde<QPushButton>(w, "Paste")->isEnabled());
        EXPECT_FALSE(finde<QPushButton>(w, "Paste_day")->isEnabled());
        // One copied row does not make a day. If this went through, it would write to row 0 of the
        // shown page.
        w.Paste_day_Click();
        EXPECT_EQ(zweck(w, 0)->text(), "");
        EXPECT_EQ(p().Uhr_geaendert[0], 0);
        klick(w, "OK");
    }
    // A new window on the same context finds the copied row, so the button state has to be set
    // from the clipboard when the window opens.
    Uhrfenster w(k);
    EXPECT_TRUE(finde<QPushButton>(w, "Paste")->isEnabled());
    EXPECT_FALSE(finde<QPushButton>(w, "Paste_day")->isEnabled());
}

// A paste over an entry that holds anything asks first, as a device paste
// does; into an empty entry it asks nothing.
TEST_F(UhrFenster, PasteOverAnEntryWithDataAsksFirst) {
    p().Uhr_Zweck[1] = "Licht";
    p().Uhr_Ausgang[1][4] = 1;
    // Neither target shows a function letter, so the decision to ask cannot rest on the letters
    // alone. It has to look at astronomical settings and texts too.
    p().Uhr_Astro_Modus[2] = 2;                 // only an astronomical setting
    p().Uhr_Zweck[3] = "Rollo";                 // only a text
    {
        Uhrfenster w(k);
        w.show();
        w.Schaltzweck_txt_GotFocus(1);
        klick(w, "Copy");
        for (int zeile : {2, 3}) {
            SCOPED_TRACE(zeile);
            // "Nein" and "Abbrechen" must both leave the target as it was.
            for (Knopf antwort : {Knopf::Nein, Knopf::Abbrechen}) {
                m.gezeigt.clear();
                m.antworten = {antwort};
                w.Schaltzweck_txt_GotFocus(zeile);
                klick(w, "Paste");
                ASSERT_EQ(m.gezeigt.size(), 1u);
                EXPECT_EQ(m.gezeigt[0].text, Uhr_Ersetzen_Frage().text);
                EXPECT_EQ(m.gezeigt[0].knoepfe, Knoepfe::JaNeinAbbrechen);
                // Counted from 0 among Ja, Nein and Abbrechen, so 1 is "Nein".
                EXPECT_EQ(m.gezeigt[0].standardknopf, 1);
                // A paste that went ahead would show "O" here, from output 4 of the copied row.
                EXPECT_EQ(funktion(w, zeile)->text(), "");
                EXPECT_EQ(p().Uhr_geaendert[static_cast<std::size_t>(zeile)], 0);
            }
        }
        EXPECT_EQ(p().Uhr_Astro_Modus[2], 2);
        EXPECT_EQ(zweck(w, 3)->text(), "Rollo");

        // Row 3 is still selected from the last pass of the loop.
        m.gezeigt.clear();
        m.antworten = {Knopf::Ja};
        klick(w, "Paste");   // row 3
        EXPECT_EQ(zweck(w, 3)->text(), "Licht");
        EXPECT_EQ(p().Uhr_geaendert[3], 1);
        w.Schaltzweck_txt_GotFocus(9);   // empty: no question
        klick(w, "Paste");
        // The one message is the question for row 3; the paste into row 9 added none.
        EXPECT_EQ(m.gezeigt.size(), 1u);
        EXPECT_EQ(zweck(w, 9)->text(), "Licht");
        klick(w, "OK");
    }
    const auto q = gespeichert_und_geladen();
    for (std::size_t e : {1u, 3u, 9u}) {
        EXPECT_EQ(q->Uhr_Zweck[e], "Licht") << e;
        EXPECT_EQ(q->Uhr_Ausgang[e][4], 1) << e;
    }
    EXPECT_EQ(q->Uhr_Astro_Modus[2], 2);
    // Entry 2 was refused twice, so it keeps its astronomical mode and has no trace of the copied
    // output.
    EXPECT_EQ(q->Uhr_Ausgang[2][4], 0);
}

TEST_F(UhrFenster, CutAndPasteMoveTheEntryAcrossPagesAndOpenings) {
    p().Uhr_Zweck[1] = "Jalousie";
    p().Uhr_Zeittext[1] = "Untergang + Zufall";
    p().Uhr_Dimmer[1][40][kTempo] = 7;
    p().Uhr_Astro_Modus[1] = 5;
    p().Uhr_Zufall_spaet[1] = "00.20.00";
    p().Uhr_Limite_spaet_Art[1] = 1;
    {
        Uhrfenster w(k);
        w.show();
        w.Schaltzweck_txt_GotFocus(1);
        klick(w, "Cut");
        EXPECT_EQ(zweck(w, 1)->text(), "");
        EXPECT_EQ(zeit(w, 1)->text(), "");
        EXPECT_EQ(w.Markierte_Zeile(), 1);
        EXPECT_EQ(hintergrund_von(zweck(w, 1)), kGelb_Test);
        // The cut clears the actions and settings in the project right away, without waiting for
        // the window to close.
        EXPECT_EQ(p().Uhr_Dimmer[1][40][kTempo], 0);
        EXPECT_EQ(p().Uhr_Astro_Modus[1], 0);
        EXPECT_TRUE(m.gezeigt.empty());   // cutting asks nothing
        klick(w, "OK");
    }
    // Reset so that the check at the end sees only what the paste marks, not the earlier cut.
    p().Uhrdaten_geaendert = 0;
    Uhrfenster w(k);   // the clipboard outlives the window
    w.show();
    klick(w, "Uhr_auswahl(1)");
    finde<QTabBar>(w, QStringLiteral("TabStrip1"))->setCurrentIndex(7);
    w.Schaltzweck_txt_GotFocus(9);
    klick(w, "Paste");
    // 128 + 112 + 9 = 249: second clock, tab 7, row 9. Entry 1 thus moves to another clock, day
    // and row.
    const std::size_t e = 128 + 7 * 16 + 9;
    EXPECT_EQ(zweck(w, 9)->text(), "Jalousie");
    EXPECT_EQ(zeit(w, 9)->text(), "Untergang + Zufall");
    EXPECT_EQ(p().Uhr_Dimmer[e][40][kTempo], 7);
    EXPECT_EQ(p().Uhr_Astro_Modus[e], 5);
    EXPECT_EQ(p().Uhr_Zufall_spaet[e], "00.20.00");
    EXPECT_EQ(p().Uhr_Limite_spaet_Art[e], 1);
    EXPECT_EQ(p().Uhr_geaendert[e], 1);
    EXPECT_EQ(p().Uhrdaten_geaendert, 1);
    EXPECT_EQ(funktion(w, 9)->text(), "D");
}

// The day paste pastes a day copied whole: a row copied or cut afterwards
// takes its first row, so the day is no longer offered. Over a day that
// holds anything it asks the question of the row paste, "Nein" as default,
// here reached by keys; into an empty day it asks nothing.
TEST_F(UhrFenster, DayPasteAsksFirstAndFillsAllRowsFromTheClipboard) {
    p().Uhr_Zweck[0] = "Tag0";
    p().Uhr_Zweck[5] = "Tag5";
    p().Uhr_Ausgang[5][0] = 1;
    // Entry 20 is 16 + 4, row 4 of the second day.
    p().Uhr_Zweck[20] = "Zeile";
    // Entry 105, in a row the copied day leaves empty. It shows that a day paste also empties
    // rows.
    p().Uhr_Zweck[6 * 16 + 9] = "Sonntag";
    Uhrfenster w(k);
    aktiv_zeigen(w);
    auto* tag_einfuegen = finde<QPushButton>(w, "Paste_day");
    klick(w, "Copy_day");
    EXPECT_TRUE(tag_einfuegen->isEnabled());
    finde<QTabBar>(w, QStringLiteral("TabStrip1"))->setCurrentIndex(1);
    w.Schaltzweck_txt_GotFocus(4);
    klick(w, "Copy");   // row 4 of Tuesday into clipboard row 0
    EXPECT_FALSE(tag_einfuegen->isEnabled());
    EXPECT_TRUE(finde<QPushButton>(w, "Paste")->isEnabled());
    finde<QTabBar>(w, QStringLiteral("TabStrip1"))->setCurrentIndex(0);
    // Copying the day again makes the clipboard whole, so the button comes back for the paste
    // below.
    klick(w, "Copy_day");

    finde<QTabBar>(w, QStringLiteral("TabStrip1"))->setCurrentIndex(6);
    // Cleared so that the refused pastes can be checked for leaving no mark.
    p().Uhrdaten_geaendert = 0;
    for (Knopf antwort : {Knopf::Nein, Knopf::Abbrechen}) {
        m.gezeigt.clear();
        m.antworten = {antwort};
        // The keys work only while the button has the focus, and it keeps it after the message is
        // answered. The later key presses rely on that.
        ASSERT_TRUE(hin_tabben(w, tag_einfuegen));
        tasten({Qt::Key_Space});
        ASSERT_EQ(m.gezeigt.size(), 1u);
        const Meldung& frage = m.gezeigt[0];
        EXPECT_EQ(frage.text, Uhr_Ersetzen_Frage(true).text);
        EXPECT_EQ(frage.knoepfe, Uhr_Ersetzen_Frage().knoepfe);
        EXPECT_EQ(frage.standardknopf, 1);
        EXPECT_EQ(frage.knoepfe, Knoepfe::JaNeinAbbrechen);
        EXPECT_EQ(frage.titel, Uhr_Ersetzen_Frage().titel);
        EXPECT_EQ(zweck(w, 5)->text(), "");
        EXPECT_EQ(zweck(w, 9)->text(), "Sonntag");
        EXPECT_EQ(p().Uhrdaten_geaendert, 0);
        EXPECT_EQ(p().Uhr_geaendert[6 * 16 + 5], 0);
    }

    m.gezeigt.clear();
    m.antworten = {Knopf::Ja};
    // Presses the same button again; this time the queued answer is "Ja".
    tasten({Qt::Key_Space});
    EXPECT_EQ(zweck(w, 0)->text(), "Tag0");
    EXPECT_EQ(zweck(w, 5)->text(), "Tag5");
    EXPECT_EQ(zweck(w, 9)->text(), "");
    EXPECT_EQ(funktion(w, 5)->text(), "O");
    // Marked are the entries the paste changed: rows 0 and 5 filled, row 9 emptied.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(p().Uhr_geaendert[static_cast<std::size_t>(6 * 16 + i)], i == 0 || i == 5 || i == 9 ? 1 : 0) << i;
    EXPECT_EQ(p().Uhrdaten_geaendert, 1);

    // An empty day takes the copy without a question.
    m.gezeigt.clear();
    finde<QTabBar>(w, QStringLiteral("TabStrip1"))->setCurrentIndex(3);
    // Changing the tab in code does not take the focus from the paste button, so the space key
    // still reaches it.
    tasten({Qt::Key_Space});
    EXPECT_TRUE(m.gezeigt.empty());
    EXPECT_EQ(zweck(w, 5)->text(), "Tag5");
}

TEST_F(UhrFenster, DeleteAsksWithNoAsDefault) {
    p().Uhr_Zweck[2] = "weg";
    p().Uhr_Zeittext[2] = "Aufgang";
    p().Uhr_Ausgang[2][2] = 1;
    p().Uhr_Astro_Modus[2] = 2;
    Uhrfenster w(k);
    w.show();
    w.Schaltzweck_txt_GotFocus(2);
    // No answer is queued, so the fixture replies with the message's default button.
    klick(w, "Delete");   // the default answer is No
    ASSERT_EQ(m.gezeigt.size(), 1u);
    EXPECT_EQ(m.gezeigt[0].text,
              "Alle Schalt-, Dimm- und Sperrfunktionen dieses Ereignisses werden unwiderruflich gelöscht.\r\n\r\n"
              "Möchten Sie das?");
    EXPECT_EQ(m.gezeigt[0].knoepfe, Knoepfe::JaNeinAbbrechen);
    EXPECT_EQ(m.gezeigt[0].symbol, Symbol::Kritisch);
    EXPECT_EQ(m.gezeigt[0].standardknopf, 1);
    EXPECT_EQ(m.gezeigt[0].titel, "Warnung vor dem Löschen");
    EXPECT_EQ(zweck(w, 2)->text(), "weg");
    EXPECT_EQ(p().Uhr_Ausgang[2][2], 1);
    EXPECT_EQ(p().Uhr_geaendert[2], 0);
    EXPECT_EQ(p().Uhrdaten_geaendert, 0);   // nothing was deleted

    m.antworten = {Knopf::Ja};
    // The same click with "Ja" queued: texts, actions and astronomical mode go together, and the
    // entry is marked.
    klick(w, "Delete");
    EXPECT_EQ(zweck(w, 2)->text(), "");
    EXPECT_EQ(zeit(w, 2)->text(), "");
    EXPECT_EQ(p().Uhr_Ausgang[2][2], 0);
    EXPECT_EQ(p().Uhr_Astro_Modus[2], 0);
    EXPECT_EQ(funktion(w, 2)->text(), "");
    EXPECT_EQ(p().Uhr_geaendert[2], 1);
}

TEST_F(UhrFenster, SortMovesRowsWithTheirEntriesAndKeepsTheSelectedRowNumber) {
    const char* zeiten[] = {"18.00.00", "", "06.30.00 mit Zufall", "Aufgang", "06.30.00"};
    for (int j = 0; j < 5; ++j) {
        // Entries 16 to 20 are rows 0 to 4 of the second day.
        p().Uhr_Zeittext[static_cast<std::size_t>(16 + j)] = zeiten[j];
        p().Uhr_Zweck[static_cast<std::size_t>(16 + j)] = "Z" + std::to_string(j);
    }
    p().Uhr_Timer[16 + 4][0] = 1;   // goes with 06.30.00
    Uhrfenster w(k);
    w.show();
    finde<QTabBar>(w, QStringLiteral("TabStrip1"))->setCurrentIndex(1);
    // Selects row 4 before sorting, the row whose content will move to row 0.
    w.Schaltzweck_txt_GotFocus(4);
    klick(w, "Command1");
    const char* erwartet[] = {"06.30.00", "06.30.00 mit Zufall", "18.00.00", "Aufgang", ""};
    for (int j = 0; j < 5; ++j) EXPECT_EQ(zeit(w, j)->text().toStdString(), erwartet[j]);
    EXPECT_EQ(zweck(w, 0)->text(), "Z4");
    // The timer went with its time from row 4 to row 0, and row 4 has no letter left.
    EXPECT_EQ(funktion(w, 0)->text(), "T");
    EXPECT_EQ(funktion(w, 4)->text(), "");
    // The mark stays on the number and does not follow the content: row 4 now holds "Z1", the row
    // without a time.
    EXPECT_EQ(w.Markierte_Zeile(), 4);
    EXPECT_EQ(p().Uhrdaten_geaendert, 1);
    EXPECT_EQ(p().Uhr_geaendert[16], 1);   // took the entry of row 4
    // Entry 31 is row 15 of the page. Through the window only rows whose content changed carry a
    // mark.
    EXPECT_EQ(p().Uhr_geaendert[31], 0);   // empty before and after: unchanged
}

TEST_F(UhrFenster, LongPurposeFromAFileSurvivesAndTypingStaysLimited) {
    // Longer than the 25 characters that can be typed. QLineEdit cuts a set text to its maximum
    // length, so a limit of 25 on this row would shorten the purpose, and closing would store the
    // shortened text.
    const std::string lang(40, 'x');
    p().Uhr_Zweck[0] = lang;
    p().Uhr_Zeittext[0] = "6 Uhr";   // a foreign form is kept as it is
    Uhrfenster w(k);
    w.show();
    EXPECT_EQ(zweck(w, 0)->text().toStdString(), lang);
    // A row without an overlong text has the normal limit.
    EXPECT_EQ(zweck(w, 1)->maxLength(), 25);
    klick(w, "OK");
    EXPECT_EQ(p().Uhr_Zweck[0], lang);
    EXPECT_EQ(p().Uhr_Zeittext[0], "6 Uhr");
}

TEST_F(UhrFenster, PurposeKeepsTheFirst25CharactersAndBeepsAtEveryFurtherKey) {
    {
        Uhrfenster w(k);
        w.show();
        // 30 keys: 25 are kept and the remaining 5 each cause one beep.
        QTest::keyClicks(zweck(w, 3), QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));
        EXPECT_EQ(zweck(w, 3)->text(), "abcdefghijklmnopqrstuvwxy");
        EXPECT_EQ(m.pieps, 5);
        klick(w, "OK");
    }
    EXPECT_EQ(gespeichert_und_geladen()->Uhr_Zweck[3], "abcdefghijklmnopqrstuvwxy");
}

// The unsaved mark follows a change: paging, selecting and an action editor
// or astronomical window closed without a change leave it and the saved
// bytes as they were; a typed purpose sets it.
TEST_F(UhrFenster, ShowingAndCancellingSetNoUnsavedMark) {
    p().Uhr_Zweck[1] = "Licht";
    p().Uhr_Ausgang[1][2] = 1;
    // Already matches the action, so the recomputation on closing has nothing to change in this
    // entry.
    p().Uhr_HatFunktion[1] = 1;
    // Runs the real action editor, makes a choice in it and cancels, so the choice must not get
    // through to the project.
    k.starter.registrieren("Actmask_uhr", [&](Kontext& kk, QWidget* eltern) {
        Actmask_uhr f(kk, eltern);
        ausgang2_waehlen(f, 3);
        f.Command6_Click();   // "&Abbrechen"
    });
    // Does nothing, like an astronomical window closed without a choice: the handover text stays
    // what the clock window put there.
    k.starter.registrieren("Uhr_Astro", [](Kontext&, QWidget*) {});
    // Saved form before anything is opened. Comparing whole files also catches changes in fields
    // that no check names.
    const std::string vorher = Projektdatei_erzeugen(p(), "910");
    {
        Uhrfenster w(k);
        w.show();
        QTest::mouseClick(funktion(w, 1), Qt::LeftButton);
        QTest::mouseClick(finde<QPushButton>(w, "Zeitsetz", 1), Qt::LeftButton);
        finde<QTabBar>(w, QStringLiteral("TabStrip1"))->setCurrentIndex(3);
        klick(w, "Uhr_auswahl(1)");
        klick(w, "OK");
    }
    EXPECT_EQ(p().Projekt_geaendert, 0);
    EXPECT_EQ(Projektdatei_erzeugen(p(), "910"), vorher);

    // Counterpart to the block above: one typed purpose is enough to set the mark.
    Uhrfenster w(k);
    w.show();
    QTest::keyClicks(zweck(w, 4), QStringLiteral("Weck-Szene"));
    klick(w, "OK");
    EXPECT_EQ(p().Projekt_geaendert, 1);
}

TEST_F(UhrFenster, ScheduleLabelOpensTheSchemaOfTheManualClockChoice) {
    int wahl = 0;
    // Reads the choice when the photo window opens, so the clock window has to set it before
    // calling the starter.
    k.starter.registrieren("Fotos", [&](Kontext& kk, QWidget*) { wahl = kk.p().Foto_Auswahl; });
    Uhrfenster w(k);
    w.Label2_Click();
    EXPECT_EQ(wahl, 11);
}

TEST_F(UhrFenster, EscapeAndTheCloseBoxCloseAsSchliessenAndNothingIsLostOnSaving) {
    // Row 5 of Monday, then row 6: an action stored through the real editor,
    // a typed purpose and a time text from the astronomical window.
    k.starter.registrieren("Actmask_uhr", [&](Kontext& kk, QWidget* eltern) {
        Actmask_uhr f(kk, eltern);
        // Entry 5 gets code 2 and entry 6 code 1, so an action stored for the wrong row would show
        // after loading.
        ausgang2_waehlen(f, kk.auswahl.Akt_Schaltzeit == 5 ? 2 : 1);
        f.Command5_Click();
    });
    k.starter.registrieren("Uhr_Astro", [&](Kontext& kk, QWidget*) {
        // The mode goes straight to the project while the text returns through the handover field
        // and waits in the working copy. Closing must store the text, or mode and text would
        // disagree.
        kk.p().Uhr_Astro_Modus[static_cast<std::size_t>(kk.auswahl.Akt_Schaltzeit)] = 2;
        kk.p().Uhrdaten_geaendert = 1;
        kk.auswahl.Zeittext_Uebergabe = "Aufgang";
    });
    struct Fall { int zeile; bool escape; };
    // Both ways of closing work on one project, and the file is written only after the second, so
    // the second window must also keep what the first one stored.
    for (const Fall f : {Fall{5, true}, Fall{6, false}}) {
        m.gezeigt.clear();
        Uhrfenster w(k);
        w.show();
        QTest::keyClicks(zweck(w, f.zeile), QStringLiteral("Weck-Szene"));
        QTest::mouseClick(funktion(w, f.zeile), Qt::LeftButton);
        QTest::mouseClick(finde<QPushButton>(w, "Zeitsetz", f.zeile), Qt::LeftButton);
        EXPECT_EQ(funktion(w, f.zeile)->text(), "O");
        if (f.escape) QTest::keyClick(&w, Qt::Key_Escape);
        else w.close();   // what the close box sends
        EXPECT_FALSE(w.isVisible()) << f.zeile;
        // A plain QDialog ends Escape as Rejected; here both ways count as accepted, like the
        // button.
        EXPECT_EQ(w.result(), QDialog::Accepted) << f.zeile;
        // Exactly one message per closing, since the list is emptied at the start of each pass.
        EXPECT_EQ(texte(), std::vector<std::string>{"Bitte wenn nötig den Schaltuhr-Sequenzer anpassen"});
    }
    auto q = gespeichert_und_geladen();
    EXPECT_EQ(q->Uhr_Ausgang[5][2], 2);
    EXPECT_EQ(q->Uhr_Ausgang[6][2], 1);
    for (std::size_t e : {5u, 6u}) {
        EXPECT_EQ(q->Uhr_HatFunktion[e], 1) << e;
        EXPECT_EQ(q->Uhr_Zweck[e], "Weck-Szene") << e;
        EXPECT_EQ(q->Uhr_Zeittext[e], "Aufgang") << e;   // in step with the mode
        EXPECT_EQ(q->Uhr_Astro_Modus[e], 2) << e;
    }
}

// The change flags and the unsaved mark follow what an editing button
// changed: a copy, a refused delete, a sort of a sorted page, a cut of an
// empty row and a paste of what a row already holds change nothing, so the
// next transfer resends nothing and closing leaves the project saved. Each
// way is closed another way; the file read back holds no flag.
TEST_F(UhrFenster, ButtonsThatChangeNothingMarkNothing) {
    struct Fall {
        const char* name;
        // The fixture is passed in because the cases need its click helper and its queue of
        // answers.
        std::function<void(UhrFenster&, Uhrfenster&)> tun;
    };
    auto zeile = [](Uhrfenster& w, int r) { w.Label1_Click(r); };
    const Fall faelle[] = {
        {"Kopieren", [&](UhrFenster& t, Uhrfenster& w) { zeile(w, 1); t.klick(w, "Copy"); }},
        {"Ganzen Tag kopieren", [&](UhrFenster& t, Uhrfenster& w) { t.klick(w, "Copy_day"); }},
        {"Löschen, Nein", [&](UhrFenster& t, Uhrfenster& w) {
             zeile(w, 1);
             t.m.antworten = {Knopf::Nein};
             t.klick(w, "Delete");
         }},
        {"Löschen, Abbrechen", [&](UhrFenster& t, Uhrfenster& w) {
             zeile(w, 0);
             t.m.antworten = {Knopf::Abbrechen};
             t.klick(w, "Delete");
         }},
        {"Sortieren, schon sortiert", [&](UhrFenster& t, Uhrfenster& w) { t.klick(w, "Command1"); }},
        {"Ausschneiden, leere Zeile", [&](UhrFenster& t, Uhrfenster& w) { zeile(w, 9); t.klick(w, "Cut"); }},
        {"Einfügen, gleicher Inhalt", [&](UhrFenster& t, Uhrfenster& w) {
             zeile(w, 1);
             t.klick(w, "Copy");
             // Row 1 holds data, so this paste asks even though the content is the same. Without
             // "Ja" the case would only repeat a refusal.
             t.m.antworten = {Knopf::Ja};
             t.klick(w, "Paste");
         }},
    };
    // Three ways of closing times seven cases gives 21 runs, each named in the trace.
    for (int weg = 0; weg < 3; ++weg) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.name) + ", Weg " + std::to_string(weg));
            Zufall z{3};
            // A new project for each run, put in place before the window is built, so no mark from
            // an earlier case can carry over.
            k.projekt = neues_projekt(z);
            p().Uhr_Zweck[0] = "Morgen";
            p().Uhr_Zeittext[0] = "06.00.00";
            p().Uhr_Zweck[1] = "Abend";
            p().Uhr_Zeittext[1] = "18.00.00";
            p().Uhr_Ausgang[1][4] = 1;
            // Set to match output 4 beforehand, so closing finds the flag already right.
            p().Uhr_HatFunktion[1] = 1;
            Uhrfenster w(k);
            w.show();
            f.tun(*this, w);
            if (weg == 0) klick(w, "OK");
            else if (weg == 1) QTest::keyClick(&w, Qt::Key_Escape);
            else w.close();   // what the close box sends
            ASSERT_FALSE(w.isVisible());
            EXPECT_EQ(p().Uhrdaten_geaendert, 0);
            // Goes through the entries of both clocks, so a mark set on the wrong page is found
            // too.
            for (std::size_t e = 0; e < kSchaltzeiten; ++e) ASSERT_EQ(p().Uhr_geaendert[e], 0) << e;
            EXPECT_EQ(p().Projekt_geaendert, 0);
            const auto q = gespeichert_und_geladen();
            EXPECT_EQ(q->Uhrdaten_geaendert, 0);
            EXPECT_EQ(q->Uhr_geaendert, p().Uhr_geaendert);
            EXPECT_EQ(q->Uhr_Zweck[1], "Abend");
            EXPECT_EQ(q->Uhr_Ausgang[1][4], 1);
        }
    }

    // What does change is marked, and the file keeps the marks for the transfer.
    Uhrfenster w(k);
    w.show();
    // Works on the project left by the last run of the loop, in which row 1 still holds "Abend"
    // and its output.
    w.Label1_Click(1);
    m.antworten = {Knopf::Ja};
    klick(w, "Delete");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(p().Uhr_geaendert[1], 1);
    // Only the deleted entry is marked; its neighbour on the same page stays unmarked.
    EXPECT_EQ(p().Uhr_geaendert[0], 0);
    EXPECT_EQ(p().Uhrdaten_geaendert, 1);
    EXPECT_EQ(p().Projekt_geaendert, 1);
    const auto q = gespeichert_und_geladen();
    EXPECT_EQ(q->Uhrdaten_geaendert, 1);
    EXPECT_EQ(q->Uhr_geaendert[1], 1);
    EXPECT_EQ(q->Uhr_Zweck[1], "");
    EXPECT_EQ(q->Uhr_Ausgang[1][4], 0);
}
