/*
 * Drives the clock panel against a simulated controller in the same process and compares three
 * places: the panel's fields, the session and settings behind them, and the commands and memory on
 * the controller's side. Upload tests prepare a time, a date and switch dates, script the answer
 * to the restart question, press the send button and then read the simulator's log. Panel tests
 * call the handlers directly where no focus is needed. Those that depend on focus, visibility or
 * position put the panel in a shown main window first, because Qt delivers focus changes only
 * there. The clock is simulated too, so expected times are exact.
 */
#include <functional>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "link/dienste/uhrpanel.h"
#include "link/protokoll.h"
#include "sim_kontext.h"
#include "transfer/sendepruefung.h"

using namespace rir;
using namespace rir::testhilfe;

namespace {

// The context is a base class and not a member, so link, clock and settings are complete before
// the panel is built on k, and are still there when the panel is destroyed.
struct Panel : SimKontext {
    // Communication type 1 makes the panel use the TCP link, which is why the tests look at tcp
    // and never at sio. laden() fills the fields but does not show the panel.
    explicit Panel(QDateTime start = QDateTime(QDate(2012, 3, 24), QTime(12, 0, 0))) : SimKontext(1, start), p(k) {
        p.laden();
    }
    // The lookups go by Qt object name, and findChild gives null for a name that does not exist.
    // Renaming a widget in the panel therefore crashes these tests instead of failing an
    // expectation.
    QLineEdit* feld(const char* name) { return p.findChild<QLineEdit*>(name); }
    QLineEdit* dat(int i) { return p.findChild<QLineEdit*>(QStringLiteral("Dat(%1)").arg(i)); }
    QLineEdit* wotag(int i) { return p.findChild<QLineEdit*>(QStringLiteral("Wotag(%1)").arg(i)); }
    QPushButton* knopf(const char* name) { return p.findChild<QPushButton*>(name); }
    QCalendarWidget* kalender() { return p.findChild<QCalendarWidget*>("MonthView1"); }
    // setText moves no focus, so the check that runs on leaving the field is called by hand. This
    // also works while the panel is not shown.
    void zeit_tippen(const QString& t) {
        feld("Akt_zeit")->setText(t);
        p.Akt_zeit_LostFocus();
    }
    // The example: 14.05.30 on Sunday 25.03.2012, automatic switching with
    // the two dates of 2012 and 18 empty fields.
    void beispiel() {
        // Sending this state gives the clock command U 30 05 14 1 6 25 03 12 plus two closing
        // digits: seconds, minutes, hours, summer time flag, weekday (0 is Monday), day, month,
        // year.
        zeit_tippen("14.05.30");
        dat(0)->setText("25.03.2012");
        p.Option1_Click(1);
        dat(1)->setText("25.03.2012");
        dat(2)->setText("28.10.2012");
        // Fields 3 to 20 are emptied explicitly so that the table sent does not depend on what
        // loading put into them.
        for (int i = 3; i <= 20; ++i) dat(i)->clear();
    }
    // Declared in the derived struct, the panel is destroyed before the context members it refers
    // to.
    Uhrpanel p;
};

// The panel inside a main window, as the program shows it. The window is
// made first, so it outlives the panel whatever way a test ends.
struct PanelImFenster {
    // Members are destroyed in reverse order, so t goes first and its panel takes itself off the
    // window's child list. The other way round the window would delete a child that was never
    // allocated with new. The tests unpack this struct as [haupt, t], so the order of the two
    // members also fixes those names.
    QWidget haupt;
    Panel t;
    explicit PanelImFenster(QDateTime start = QDateTime(QDate(2012, 3, 24), QTime(12, 0, 0))) : t(start) {
        t.p.setParent(&haupt);
    }
};

} // namespace

// Follows one complete upload from the button to the simulator: the exact order of commands, the
// clock set, the table written to memory, and the closed link afterwards.
TEST(Uhrupload, SendsTheExampleAndLandsInTheControllersMemory) {
    Panel t;
    t.beispiel();
    // 25.03.2012 is a Sunday, which is 6 when counting from Monday as 0.
    EXPECT_EQ(t.k.sitzung.uhrfelder.Wochentag, 6);
    t.melder.antworten = {Knopf::Nein};
    QTest::mouseClick(t.knopf("Command3"), Qt::LeftButton);

    // One byte and twenty date entries of two bytes make 41 bytes, or 82 hex digits. The first ten
    // digits cover the leading byte and the two dates; the 18 empty fields fill the remaining 72
    // digits with F.
    const std::string tabelle = "0111C612A2" + std::string(72, 'F');
    // The D command names the first and last address inclusive: 362000 to 362028 is 0x29, that is
    // 41 bytes, the length of the table in the W command after it.
    const std::vector<std::string> erwartet = {
        "%", "i69", "U3005141625031216", "D362000362028" + Pruefsumme("D362000362028"),
        "W" + tabelle + Pruefsumme("W" + tabelle)};
    EXPECT_EQ(t.sim.protokoll, erwartet);
    // The simulator keeps 14 characters of the clock command, without the letter and the two
    // closing digits.
    EXPECT_EQ(t.sim.uhr, "30051416250312");
    EXPECT_EQ(t.sim.hex_lesen(0x362000, 41), tabelle);
    EXPECT_EQ(t.sim.hex_lesen(0x362029, 1), "FF");   // nothing beyond the table

    // Stops here if there was no message, since the next line takes a reference to the first one.
    ASSERT_EQ(t.melder.gezeigt.size(), 1u);
    const Meldung& frage = t.melder.gezeigt[0];
    EXPECT_EQ(frage.text, "Im VEVavezov einen Neustart durchführen (nur so werden Änderungen wirksam)?");
    EXPECT_EQ(frage.titel, "Neustart VEVavezov?");
    EXPECT_EQ(frage.knoepfe, Knoepfe::JaNeinAbbrechen);
    EXPECT_EQ(t.sim.neustarts, 0);
    EXPECT_FALSE(t.tcp->verbunden());
    EXPECT_EQ(t.melder.pieps, 0);
}

// The flag must follow from the time and date in the fields, not from the simulated computer
// clock, which stands at noon on 24.03.2012 in all these cases.
TEST(Uhrupload, SummerTimeFlagIsJudgedForTheTimeSentOnAChangeDay) {
    // The clock goes from 02:00 to 03:00 on 25.03.2012 and from 03:00 back to
    // 02:00 on 28.10.2012; the flag is character 7 of what the controller got.
    struct Fall { const char* zeit; const char* datum; char flag; };
    // The times lie on both sides of each change, including the last second of the day before and
    // the first of the day after. None falls between 02:00 and 03:00 on a change day, the hour
    // that is skipped in March and runs twice in October.
    for (const Fall& f : {Fall{"01.30.00", "25.03.2012", '0'}, Fall{"03.30.00", "25.03.2012", '1'},
                          Fall{"23.59.59", "24.03.2012", '0'}, Fall{"00.00.00", "26.03.2012", '1'},
                          Fall{"01.30.00", "28.10.2012", '1'}, Fall{"03.00.00", "28.10.2012", '0'},
                          Fall{"23.59.59", "27.10.2012", '1'}, Fall{"14.05.30", "28.10.2012", '0'}}) {
        SCOPED_TRACE(std::string(f.datum) + " " + f.zeit);
        // A new panel and simulator for each case, so a clock value left by the case before cannot
        // satisfy the check.
        Panel t;
        t.beispiel();
        t.zeit_tippen(f.zeit);
        t.dat(0)->setText(f.datum);
        t.melder.antworten = {Knopf::Nein};
        QTest::mouseClick(t.knopf("Command3"), Qt::LeftButton);
        // Guards the index below: with no clock command received, the string would be too short to
        // read the flag from.
        ASSERT_EQ(t.sim.uhr.size(), 14u) << t.melder.letzter_text();
        // Six digits of seconds, minutes and hours come first, so the flag is at index 6.
        EXPECT_EQ(t.sim.uhr[6], f.flag) << t.sim.uhr;
    }
}

// The restart adds two entries to the log, "*" and then another "i69", after the commands of the
// upload itself.
TEST(Uhrupload, RestartWhenTheUserAgrees) {
    Panel t;
    t.beispiel();
    t.melder.antworten = {Knopf::Ja};
    t.p.Command3_Click();
    EXPECT_EQ(t.sim.neustarts, 1);
    // size() is unsigned, so subtracting 2 from a shorter log would wrap round to a huge index.
    ASSERT_GE(t.sim.protokoll.size(), 2u);
    EXPECT_EQ(t.sim.protokoll[t.sim.protokoll.size() - 2], "*");
    EXPECT_EQ(t.sim.protokoll.back(), "i69");
    EXPECT_EQ(t.melder.gezeigt.size(), 1u);   // the question only
}

// The upload processes events while it waits, so a user can reach the button again in the middle
// of it. The second click must leave no trace in the log.
TEST(Uhrupload, SecondClickWhileWaitingStartsNoSecondUpload) {
    Panel t;
    t.beispiel();
    t.melder.antworten = {Knopf::Nein};
    bool geklickt = false;
    // Has to be set up before Command3_Click, which returns only when the upload is over. The
    // condition comes true while the upload is running, and the second click is made from inside
    // its event loop.
    solange(&t.p, [&] { return t.tcp->verbunden(); }, [&] {
        geklickt = true;
        QTest::mouseClick(t.knopf("Command3"), Qt::LeftButton);
    });
    t.p.Command3_Click();
    // Without this the counts below would also hold if the second click had never been made.
    EXPECT_TRUE(geklickt);
    EXPECT_EQ(t.anzahl("U3005141625031216"), 1);
    // Five commands are exactly one upload, as in the example test.
    EXPECT_EQ(t.sim.protokoll.size(), 5u);
    EXPECT_EQ(t.melder.gezeigt.size(), 1u);
}

// The clock passes midnight 300 ms after the start. A pause measured by time of day would see the
// value fall back to zero and miss its end, so the bound is put on the monotonic clock, which
// keeps rising.
TEST(Uhrupload, PauseJustBeforeMidnightEnds) {
    Panel t(QDateTime(QDate(2012, 3, 24), QTime(23, 59, 59, 700)));
    t.beispiel();
    t.melder.antworten = {Knopf::Nein};
    t.p.Command3_Click();
    EXPECT_EQ(t.anzahl("i69"), 1);
    EXPECT_LE(t.uhr.monoton_ms(), 2000);   // "%", at most a second, then the commands
}

// Three ways to fail, each with a panel of its own: the controller complains, it stays silent, or
// the link does not open. In each the upload ends before the clock command.
TEST(Uhrupload, FirstFailingCommandEndsTheUploadWithItsMessage) {
    {   // ten checksum complaints to "i"
        Panel t;
        t.beispiel();
        t.sim.fehler.f07_mal = 10;
        t.p.Command3_Click();
        EXPECT_EQ(t.melder.letzter_text(), "F07: Prüfsumme im VEVavezov falsch.");
        EXPECT_EQ(t.melder.gezeigt.size(), 1u);   // no restart question
        // The complaints answer "i", which precedes the clock command, so the controller's clock
        // stays untouched.
        EXPECT_EQ(t.anzahl("U3005141625031216"), 0);
        EXPECT_EQ(t.melder.pieps, 1);
        EXPECT_FALSE(t.tcp->verbunden());
    }
    {   // no answer at all
        Panel t;
        t.beispiel();
        t.sim.fehler.stumm = true;
        t.p.Command3_Click();
        EXPECT_EQ(t.melder.letzter_text(), "F98: Keine Antwort vom VEVavezov");
        EXPECT_EQ(t.anzahl("U3005141625031216"), 0);
    }
    {   // a link that does not open: only its own message
        Panel t;
        t.beispiel();
        // The simulated link does not open for this host, so the failure comes before any command.
        t.k.link.HostNameIP = "10.9.8.7";
        t.p.Command3_Click();
        ASSERT_EQ(t.melder.gezeigt.size(), 1u);
        // rfind with position 0 can match only at the start of the text, so this tests for a
        // prefix; the rest of the message is left open.
        EXPECT_EQ(t.melder.gezeigt[0].text.rfind("TCP-Fehler ", 0), 0u);
        EXPECT_EQ(t.k.link.Antwort, "portopen");
        EXPECT_EQ(t.melder.pieps, 1);
    }
}

// All dates are checked before the link is opened, so one bad field can never leave the controller
// with half an upload. The cases are day zero, month zero, a day the month does not have, plain
// text, and a date without leading zeros.
TEST(Uhrupload, DateThatCannotBecomeADayCodeIsRefusedBeforeAnythingIsSent) {
    for (const char* falsch : {"00.03.2015", "25.00.2015", "31.02.2015", "Ostern", "1.3.2015"}) {
        Panel t;
        t.beispiel();
        t.dat(5)->setText(falsch);
        // The handler is called directly and no field loses the focus, so it is the check at
        // sending that refuses the text, not the one on leaving a field.
        t.p.Command3_Click();
        ASSERT_EQ(t.melder.gezeigt.size(), 1u) << falsch;
        EXPECT_NE(t.melder.gezeigt[0].text.find(std::string("\"") + falsch + "\""), std::string::npos);
        EXPECT_NE(t.melder.gezeigt[0].text.find("(Feld 5)"), std::string::npos);
        EXPECT_EQ(t.melder.gezeigt[0].titel, "Fehler");
        // Not even a connection is attempted; an empty log alone would not show that.
        EXPECT_EQ(t.tcp->verbindungen, 0) << falsch;
        EXPECT_TRUE(t.sim.protokoll.empty());
    }
    Panel t;   // the controller date must be a date
    t.beispiel();
    // There is no month 13. Field 0 is the date for the controller's clock, not a switch date, and
    // its message says so instead of giving a field number.
    t.dat(0)->setText("25.13.2012");
    t.p.Command3_Click();
    ASSERT_EQ(t.melder.gezeigt.size(), 1u);
    EXPECT_NE(t.melder.gezeigt[0].text.find("für die Uhr des VEVavezovs"), std::string::npos);
    EXPECT_EQ(t.tcp->verbindungen, 0);
}

// An accepted time goes to both the field and the session, with the missing seconds filled in as
// 00. A refused one resets the field to 00.00.00 but leaves the last accepted time in the session.
TEST(Uhrpanel, TimeFieldCheck) {
    Panel t;
    t.zeit_tippen("07.30");
    EXPECT_EQ(t.feld("Akt_zeit")->text(), "07.30.00");
    EXPECT_EQ(t.k.sitzung.uhrfelder.Zeit_Text, "07.30.00");

    // In turn: wrong separator, hour with one digit, hour and minute just past their range,
    // letters, and a sign in place of a digit.
    for (const char* falsch : {"07:30", "7.30", "24.00.00", "23.60.00", "ab.00.00", "-1.00.00"}) {
        t.melder.gezeigt.clear();
        t.zeit_tippen(falsch);
        EXPECT_EQ(t.feld("Akt_zeit")->text(), "00.00.00") << falsch;
        EXPECT_EQ(t.k.sitzung.uhrfelder.Zeit_Text, "07.30.00") << falsch;
        ASSERT_EQ(t.melder.gezeigt.size(), 1u);
        EXPECT_EQ(t.melder.gezeigt[0].text, "Eingabe in Stunden, Minuten und Sekunden im Format HH.MM.SS oder HH.MM");
    }
    t.melder.gezeigt.clear();
    // An empty field counts as no entry: there is no message and the session keeps its time.
    t.zeit_tippen("");
    EXPECT_TRUE(t.melder.gezeigt.empty());
    EXPECT_EQ(t.k.sitzung.uhrfelder.Zeit_Text, "07.30.00");
}

// Builds its context by hand because the stored settings must be in place before laden() reads
// them, and Panel already loads in its constructor.
TEST(Uhrpanel, StartUpAndPcClock) {
    QTemporaryDir dir;
    SkriptMelder melder;
    TestUhr uhr(QDateTime(QDate(2012, 6, 15), QTime(8, 9, 10)));
    Einstellungsspeicher speicher(dir.filePath("s.ini"));
    Kontext k(melder, uhr, speicher, 7);
    k.einstellungen.Sowi_Zeit[1] = "25.03.2012";
    // The text must disappear from the settings as well as from the field, otherwise a later
    // transfer would still find it.
    k.einstellungen.Sowi_Zeit[2] = "kein Datum";
    k.einstellungen.Richt_Mode = 2;
    Uhrpanel p(k);
    p.laden();
    auto dat = [&](int i) { return p.findChild<QLineEdit*>(QStringLiteral("Dat(%1)").arg(i)); };
    auto wotag = [&](int i) { return p.findChild<QLineEdit*>(QStringLiteral("Wotag(%1)").arg(i))->text(); };
    EXPECT_EQ(p.findChild<QLineEdit*>("Akt_zeit")->text(), "08.09.10");
    // A time taken from the computer is kept with colons, a typed one with dots, as the time field
    // check shows. Code that reads Zeit_Text has to cope with both.
    EXPECT_EQ(k.sitzung.uhrfelder.Zeit_Text, "08:09:10");
    EXPECT_EQ(k.sitzung.uhrfelder.Datum_Text, "15.06.2012");
    EXPECT_EQ(wotag(0), "Freitag");
    EXPECT_EQ(k.sitzung.uhrfelder.Wochentag, 4);
    EXPECT_EQ(wotag(1), "Sonntag");
    EXPECT_EQ(dat(2)->text(), "");   // a stored text that is no date is dropped
    EXPECT_EQ(k.einstellungen.Sowi_Zeit[2], "");
    EXPECT_TRUE(p.findChild<QRadioButton*>("Option1(2)")->isChecked());
    EXPECT_FALSE(dat(1)->isEnabled());
    EXPECT_FALSE(p.isVisible());

    uhr.vorstellen(3600 * 1000);
    // A date that differs from the computer's shows that the button replaces the date too and not
    // just the time.
    dat(0)->setText("01.01.2000");
    p.Command2_Click();
    EXPECT_EQ(p.findChild<QLineEdit*>("Akt_zeit")->text(), "09.09.10");
    EXPECT_EQ(k.sitzung.uhrfelder.Zeit_Text, "09:09:10");
    EXPECT_EQ(dat(0)->text(), "15.06.2012");
    EXPECT_EQ(p.aktives_feld(), 0);
}

// Opened later than the program started, the panel offers the computer's
// time of the opening, and the controller gets that; a panel that is open
// keeps what the user prepared in it.
TEST(Uhrpanel, OpeningTakesTheComputersTimeNow) {
    PanelImFenster f(QDateTime(QDate(2012, 3, 24), QTime(6, 22, 38)));
    auto& [haupt, t] = f;
    haupt.show();
    // started 06:22:38 on Saturday 24.03.2012; opened, changed and closed once
    t.p.anzeigen();
    // Typed before closing, to show that the next opening discards it.
    t.zeit_tippen("05.00.00");
    QTest::mouseClick(t.knopf("Command4"), Qt::LeftButton);
    // 15 min 27 s on top of 06:22:38 gives 06:38:05, and the added 24 hours move the date on to
    // the 25th.
    t.uhr.vorstellen((15 * 60 + 27) * 1000 + 24 * 3600 * 1000);   // Sunday 06:38:05
    t.p.anzeigen();
    EXPECT_EQ(t.feld("Akt_zeit")->text(), "06.38.05");
    EXPECT_EQ(t.dat(0)->text(), "25.03.2012");
    EXPECT_EQ(t.wotag(0)->text(), "Sonntag");

    t.uhr.vorstellen(60 * 1000);
    t.zeit_tippen("06.40.00");
    t.p.anzeigen();   // "U&hr stellen..." again while it is open
    EXPECT_EQ(t.feld("Akt_zeit")->text(), "06.40.00");

    t.melder.antworten = {Knopf::Nein};
    QTest::mouseClick(t.knopf("Command3"), Qt::LeftButton);
    // The computer's clock stands at 06:39:05 by now, so 00 40 06 proves that the typed time was
    // sent.
    EXPECT_EQ(t.sim.uhr, "00400616250312");
}

// MonthView1_DateClick is given no field number: the date goes to the field last made active by
// Dat_Click. A switch date ends up in the settings, field 0 in the session.
TEST(Uhrpanel, CalendarWritesTheActiveField) {
    Panel t;
    t.p.Option1_Click(1);
    const std::string datum_vorher = t.k.sitzung.uhrfelder.Datum_Text;
    const auto wochentag_vorher = t.k.sitzung.uhrfelder.Wochentag;
    t.p.Dat_Click(3);
    // The panel is never shown here, so isVisible() would be false in any case. isVisibleTo tells
    // whether the calendar would show along with its panel.
    EXPECT_TRUE(t.kalender()->isVisibleTo(&t.p));
    t.p.MonthView1_DateClick(QDate(2014, 3, 30));
    EXPECT_EQ(t.dat(3)->text(), "30.03.2014");
    EXPECT_EQ(t.wotag(3)->text(), "Sonntag");
    EXPECT_EQ(t.k.einstellungen.Sowi_Zeit[3], "30.03.2014");
    // Choosing a switch date must not change the date meant for the controller's clock.
    EXPECT_EQ(t.k.sitzung.uhrfelder.Datum_Text, datum_vorher);
    EXPECT_EQ(t.k.sitzung.uhrfelder.Wochentag, wochentag_vorher);
    EXPECT_FALSE(t.kalender()->isVisibleTo(&t.p));

    t.p.Dat_Click(0);
    t.p.MonthView1_DateClick(QDate(2012, 3, 27));
    EXPECT_EQ(t.k.sitzung.uhrfelder.Datum_Text, "27.03.2012");
    EXPECT_EQ(t.wotag(0)->text(), "Dienstag");
    EXPECT_EQ(t.k.sitzung.uhrfelder.Wochentag, 1);
}

// keyClicks sends single keys, so the weekday is worked out again after each character, as for a
// real user.
TEST(Uhrpanel, TypedDateUpdatesTheWeekday) {
    Panel t;
    t.dat(0)->clear();
    QTest::keyClicks(t.dat(0), "26.03.2012");
    EXPECT_EQ(t.wotag(0)->text(), "Montag");
    EXPECT_EQ(t.k.sitzung.uhrfelder.Wochentag, 0);
    EXPECT_EQ(t.k.sitzung.uhrfelder.Datum_Text, "26.03.2012");
    t.p.Option1_Click(1);
    // A two-digit year already makes a complete date: 31.10.20 is read as 31.10.2020, a Saturday.
    QTest::keyClicks(t.dat(4), "31.10.20");
    EXPECT_EQ(t.wotag(4)->text(), "Samstag");
    // What remains, "31.10.2", is no date, so the weekday must be emptied and not left at the last
    // valid one.
    QTest::keyClick(t.dat(4), Qt::Key_Backspace);
    EXPECT_EQ(t.wotag(4)->text(), "");
}

// Odd fields take the start of summer time and even ones its end, two for each year beginning with
// the year in field 0. Fields 19 and 20 therefore belong to 2012 + 9 = 2021.
TEST(Uhrpanel, TenYearsOfSwitchDates) {
    Panel t;
    t.p.Option1_Click(1);
    t.dat(0)->setText("15.06.2012");
    t.melder.antworten = {Knopf::Nein};
    t.p.Command8_Click();
    EXPECT_EQ(t.dat(1)->text(), "");
    EXPECT_EQ(t.melder.gezeigt[0].text, "Für die nächsten 10 Jahre die Daten für die Zeitumstellung berechnen?");
    // The preselected button is the harmless one, since agreeing overwrites all twenty dates.
    EXPECT_EQ(t.melder.gezeigt[0].standardknopf, 2);   // Abbrechen

    t.melder.antworten = {Knopf::Ja};
    t.p.Command8_Click();
    EXPECT_EQ(t.dat(1)->text(), "25.03.2012");
    EXPECT_EQ(t.dat(2)->text(), "28.10.2012");
    EXPECT_EQ(t.dat(3)->text(), "31.03.2013");
    EXPECT_EQ(t.dat(20)->text(), "31.10.2021");
    EXPECT_EQ(t.k.einstellungen.Sowi_Zeit[19], "28.03.2021");
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(t.wotag(i)->text(), "Sonntag");
    EXPECT_EQ(t.k.sitzung.uhrfelder.Datum_Text, "15.06.2012");
}

// Mode 2 disables the switch dates but does not erase them, so going back to mode 1 brings them
// back unchanged.
TEST(Uhrpanel, ModeEnablesTheSwitchDates) {
    Panel t;
    t.p.Option1_Click(1);
    t.dat(7)->setText("27.03.2016");
    t.p.Option1_Click(2);
    EXPECT_EQ(t.k.einstellungen.Richt_Mode, 2);
    EXPECT_FALSE(t.dat(7)->isEnabled());
    EXPECT_FALSE(t.knopf("Command8")->isEnabled());
    t.p.Option1_Click(1);
    EXPECT_TRUE(t.dat(7)->isEnabled());
    EXPECT_TRUE(t.knopf("Command8")->isEnabled());
    EXPECT_EQ(t.dat(7)->text(), "27.03.2016");
}

TEST(Uhrpanel, OpenAndClose) {
    PanelImFenster f;
    auto& [haupt, t] = f;
    haupt.show();
    t.p.anzeigen();
    EXPECT_TRUE(t.p.isVisible());
    t.p.Dat_GotFocus(1);
    QTest::mouseClick(t.knopf("Command4"), Qt::LeftButton);
    EXPECT_FALSE(t.p.isVisible());
    // Asked relative to the panel, this shows that the calendar itself was hidden and would not
    // reappear with the next opening.
    EXPECT_FALSE(t.kalender()->isVisibleTo(&t.p));
}

// The time is checked when the focus leaves the field, by whatever route. The first half leaves by
// moving the focus, the second by clicking the send button.
TEST(Uhrpanel, LeavingTheTimeFieldChecksIt) {
    PanelImFenster f;
    auto& [haupt, t] = f;
    haupt.show();
    t.p.anzeigen();
    // Without an active window, setFocus only notes the wish and no focus events are delivered, so
    // the check would not run.
    QApplication::setActiveWindow(&haupt);
    t.feld("Akt_zeit")->setFocus(Qt::TabFocusReason);
    t.feld("Akt_zeit")->setText("24.00.00");
    t.dat(0)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(t.feld("Akt_zeit")->text(), "00.00.00");
    EXPECT_EQ(t.melder.gezeigt.size(), 1u);

    // A click that leaves the field holding a refused time stops at the
    // refusal: nothing is sent. The next click sends.
    t.feld("Akt_zeit")->setFocus(Qt::MouseFocusReason);
    t.feld("Akt_zeit")->setText("24.00.00");
    QTest::mouseClick(t.knopf("Command3"), Qt::LeftButton);
    // Two in total: one from the first half and one for this click. The refusal also puts the
    // focus back into the field, which the next line relies on.
    EXPECT_EQ(t.melder.gezeigt.size(), 2u);
    EXPECT_TRUE(t.feld("Akt_zeit")->hasFocus());
    EXPECT_TRUE(t.sim.protokoll.empty());
    t.melder.antworten = {Knopf::Nein};
    QTest::mouseClick(t.knopf("Command3"), Qt::LeftButton);
    EXPECT_FALSE(t.sim.protokoll.empty());
}

// A switch date refused as the click on "send" leaves its field stops that
// click alike: the box said the field shows its former date again, and the
// user sends that date only by a click of their own.
TEST(Uhrpanel, LeavingARefusedSwitchDateByTheSendButtonSendsNothing) {
    // Field 17 starts out empty, so empty is also the former date it must return to.
    PanelImFenster f;
    auto& [haupt, t] = f;
    haupt.show();
    t.p.anzeigen();
    QApplication::setActiveWindow(&haupt);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&haupt));
    t.p.Option1_Click(1);
    t.dat(17)->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(t.dat(17)->hasFocus());
    // The space before the first dot makes this no date, although all its digits are right.
    t.dat(17)->setText("11 .11.2042");
    QTest::mouseClick(t.knopf("Command3"), Qt::LeftButton);
    // Collects all message texts so that a wrong count reports what was shown.
    std::string boxen;
    for (const auto& m : t.melder.gezeigt) boxen += m.text + "\n";
    // One message means that the check on leaving dealt with it and the check at sending did not
    // run as well.
    ASSERT_EQ(t.melder.gezeigt.size(), 1u) << boxen;
    EXPECT_NE(t.melder.gezeigt[0].text.find("(Feld 17)"), std::string::npos) << t.melder.gezeigt[0].text;
    EXPECT_TRUE(t.sim.protokoll.empty());
    EXPECT_EQ(t.dat(17)->text(), "");
    t.melder.antworten = {Knopf::Nein};
    QTest::mouseClick(t.knopf("Command3"), Qt::LeftButton);
    EXPECT_FALSE(t.sim.protokoll.empty());
}

// The calendar of a date field at the bottom of the screen opens above the
// field, whole on the screen, at the field's date; one near the top opens below.
TEST(Uhrpanel, CalendarOpensWholeOnTheScreenAtTheFieldsDate) {
    PanelImFenster f;
    auto& [haupt, t] = f;
    t.p.anzeigen();
    // Makes the window just large enough for the panel, so that putting its lower edge on the
    // screen's edge puts the last field there too.
    haupt.resize(t.p.geometry().bottomRight().x() + 10, t.p.geometry().bottom() + 10);
    const QRect frei = QApplication::primaryScreen()->availableGeometry();
    // QRect::bottom() is top + height - 1, hence the + 1 to bring the two edges level.
    haupt.move(frei.left(), frei.bottom() - haupt.height() + 1);
    haupt.show();
    QApplication::setActiveWindow(&haupt);

    struct Fall { int feld; QString datum; bool oberhalb; };
    t.dat(20)->setText("24.12.2013");
    t.dat(0)->setText("01.02.2011");
    for (const Fall& f : {Fall{20, "24.12.2013", true}, Fall{0, "01.02.2011", false}}) {
        SCOPED_TRACE(f.feld);
        // the window is placed so that only the last field sits at the bottom edge
        if (f.feld == 0) haupt.move(frei.left(), frei.top());
        // Lets the move take effect before the calendar works out its place from the field's
        // position on the screen.
        QApplication::processEvents();
        t.p.Dat_Click(f.feld);
        QApplication::processEvents();
        auto* k = t.kalender();
        EXPECT_TRUE(k->isVisible());
        if (!k->isVisible()) continue;
        EXPECT_TRUE(frei.contains(k->frameGeometry())) << "calendar outside the screen";
        // The calendar's frame is compared in screen coordinates, so the field's rectangle has to
        // be mapped to them first.
        const QRect feld(t.dat(f.feld)->mapToGlobal(QPoint(0, 0)), t.dat(f.feld)->size());
        EXPECT_FALSE(k->frameGeometry().intersects(feld)) << "calendar covers its field";
        EXPECT_EQ(k->geometry().bottom() < feld.top(), f.oberhalb);
        EXPECT_EQ(k->selectedDate().toString("dd.MM.yyyy"), f.datum);
        // QCalendarWidget keeps the selected date and the page shown apart, so the page is checked
        // on its own.
        EXPECT_EQ(QDate(k->yearShown(), k->monthShown(), 1), QDate(k->selectedDate().year(), k->selectedDate().month(), 1));
        // Choosing the date it already shows closes the calendar for the next case without
        // altering the field.
        t.p.MonthView1_DateClick(k->selectedDate());
        EXPECT_FALSE(k->isVisible());
    }
}

// The calendar of a date field goes with Escape and when the focus leaves the
// field; Escape closes nothing else.
TEST(Uhrpanel, CalendarClosesOnEscapeAndWhenTheFocusLeavesItsField) {
    PanelImFenster f;
    auto& [haupt, t] = f;
    t.p.anzeigen();
    haupt.show();
    QApplication::setActiveWindow(&haupt);
    t.p.Option1_Click(1);

    t.dat(3)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(t.dat(3), Qt::Key_F4);
    ASSERT_TRUE(t.kalender()->isVisible());
    QTest::keyClick(t.dat(3), Qt::Key_Escape);
    EXPECT_FALSE(t.kalender()->isVisible());
    EXPECT_TRUE(t.p.isVisible());
    EXPECT_TRUE(t.dat(3)->hasFocus());
    EXPECT_EQ(t.dat(3)->text(), "");   // nothing chosen

    t.dat(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(t.dat(0), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(t.kalender()->isVisible());
    t.dat(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(t.dat(0), Qt::Key_Backtab, Qt::ShiftModifier);
    // If the focus had stayed, the next check would say nothing about losing it.
    ASSERT_FALSE(t.dat(0)->hasFocus());
    EXPECT_FALSE(t.kalender()->isVisible());

    // Into the next date field: its own calendar opens there.
    t.dat(1)->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(t.dat(2), Qt::LeftButton);
    EXPECT_TRUE(t.dat(2)->hasFocus());
    EXPECT_TRUE(t.kalender()->isVisible());
    t.p.MonthView1_DateClick(QDate(2014, 3, 30));
    EXPECT_EQ(t.dat(2)->text(), "30.03.2014");
}

// Tab passes through the date fields without a calendar over the buttons
// below; asked for, it opens at the field's date and follows a typed date.
TEST(Uhrpanel, CalendarOpensOnlyWhenAskedForAndFollowsTheTypedDate) {
    PanelImFenster f;
    auto& [haupt, t] = f;
    t.p.anzeigen();
    haupt.show();
    QApplication::setActiveWindow(&haupt);
    t.p.Option1_Click(1);
    t.dat(0)->setText("01.02.2011");

    t.feld("Akt_zeit")->setFocus(Qt::TabFocusReason);
    // 25 presses are more than the 21 date fields. Each goes to the widget that has the focus at
    // that moment, as Tab moves it on.
    for (int i = 0; i < 25; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_FALSE(t.kalender()->isVisible()) << QApplication::focusWidget()->objectName().toStdString();
    }

    t.dat(0)->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(t.kalender()->isVisible());
    QTest::keyClick(t.dat(0), Qt::Key_F4);
    ASSERT_TRUE(t.kalender()->isVisible());
    EXPECT_EQ(t.kalender()->selectedDate(), QDate(2011, 2, 1));
    QTest::keyClick(t.dat(0), Qt::Key_Escape);
    EXPECT_FALSE(t.kalender()->isVisible());

    // Typed, the calendar shows the new date when it opens, and while open.
    t.dat(0)->setFocus(Qt::TabFocusReason);
    t.dat(0)->selectAll();
    QTest::keyClicks(t.dat(0), "24.12.2013");
    QTest::mouseClick(t.dat(0), Qt::LeftButton);
    ASSERT_TRUE(t.kalender()->isVisible());
    EXPECT_EQ(t.kalender()->selectedDate(), QDate(2013, 12, 24));
    t.dat(0)->setFocus(Qt::TabFocusReason);
    // With everything selected, the first key replaces the old date, and the calendar, still open,
    // has to pass over the incomplete texts until a date results.
    t.dat(0)->selectAll();
    QTest::keyClicks(t.dat(0), "03.04.2015");
    EXPECT_EQ(t.kalender()->selectedDate(), QDate(2015, 4, 3));
    EXPECT_EQ(QDate(t.kalender()->yearShown(), t.kalender()->monthShown(), 1), QDate(2015, 4, 1));
}

// A switch date is a program setting every transfer sends: a text typed on
// the way to a date is never stored, and however the field or the panel is
// left, an invalid text goes back to the stored date with a word, so the next
// transfer finds nothing to refuse.
TEST(Uhrpanel, SwitchDateThatIsNoDateIsNeverStored) {
    struct Fall {
        const char* name;
        std::function<void(Panel&)> verlassen;
    };
    const std::vector<Fall> faelle = {
        {"Tab", [](Panel& t) { QTest::keyClick(t.dat(1), Qt::Key_Tab); }},
        {"Schliessen", [](Panel& t) { QTest::mouseClick(t.knopf("Command4"), Qt::LeftButton); }},
        {"hidden by the main window", [](Panel& t) { t.p.hide(); }},
    };
    for (const auto& fall : faelle)
        for (const char* getippt : {"30.3.2025", "31.04.2025", "Ostern"}) {
            SCOPED_TRACE(std::string(fall.name) + " " + getippt);
            PanelImFenster f;
            auto& [haupt, t] = f;
            haupt.show();
            QApplication::setActiveWindow(&haupt);
            t.p.anzeigen();
            t.p.Option1_Click(1);
            t.dat(1)->setText("30.03.2025");
            t.dat(1)->setFocus(Qt::TabFocusReason);
            t.dat(1)->selectAll();
            QTest::keyClicks(t.dat(1), QString::fromUtf8(getippt));
            EXPECT_EQ(t.dat(1)->text(), QString::fromUtf8(getippt));
            // Still in the middle of typing: the field shows the invalid text while the settings
            // keep the last valid date.
            EXPECT_EQ(t.k.einstellungen.Sowi_Zeit[1], "30.03.2025");

            fall.verlassen(t);
            ASSERT_EQ(t.melder.gezeigt.size(), 1u);
            const std::string& text = t.melder.gezeigt[0].text;
            EXPECT_NE(text.find(std::string("\"") + getippt + "\""), std::string::npos) << text;
            EXPECT_NE(text.find("(Feld 1)"), std::string::npos) << text;
            EXPECT_EQ(t.melder.pieps, 1);
            EXPECT_EQ(t.dat(1)->text(), "30.03.2025");
            EXPECT_EQ(t.wotag(1)->text(), "Sonntag");
            EXPECT_EQ(t.k.einstellungen.Sowi_Zeit[1], "30.03.2025");
            // The check used before a transfer must have nothing to report on the restored dates;
            // an empty result means no objection.
            const auto a = std::make_unique<Arbeitsdaten>();
            EXPECT_TRUE(Sendedaten_pruefen(t.k.p(), *a, 1, t.k.einstellungen.Sowi_Zeit).empty());
        }
}

// A typing passes through dates on its way ("21.04.24" before "21.04.249"),
// which the field stores as they come: refused, the field and the stored
// date are the ones it had before the typing, not one seen on the way.
TEST(Uhrpanel, RefusedSwitchDateTakesBackWhatItsTypingStoredOnTheWay) {
    for (const char* getippt : {"21.04.249", "01.01.20x"}) {
        SCOPED_TRACE(getippt);
        PanelImFenster f;
        auto& [haupt, t] = f;
        haupt.show();
        QApplication::setActiveWindow(&haupt);
        t.p.anzeigen();
        t.p.Option1_Click(1);
        t.dat(1)->setText("30.03.2025");
        // Leaving and entering again makes 30.03.2025 the date the field had before the typing,
        // which is the one to return to.
        QTest::keyClick(t.dat(1), Qt::Key_Tab);
        t.dat(1)->setFocus(Qt::TabFocusReason);
        t.dat(1)->selectAll();
        QTest::keyClicks(t.dat(1), QString::fromUtf8(getippt));
        QTest::keyClick(t.dat(1), Qt::Key_Tab);
        ASSERT_EQ(t.melder.gezeigt.size(), 1u);
        EXPECT_NE(t.melder.gezeigt[0].text.find("\"30.03.2025\""), std::string::npos) << t.melder.gezeigt[0].text;
        EXPECT_EQ(t.dat(1)->text(), "30.03.2025");
        EXPECT_EQ(t.k.einstellungen.Sowi_Zeit[1], "30.03.2025");
    }
}
