/*
 * Drives the main window, the welcome window and the file window by clicks, keys and direct
 * handler calls, and checks what they show, store and send. The fixture owns a test environment,
 * and its hooks answer the windows that would otherwise wait for a user. A test first puts
 * settings or project files into that environment, because the start reads them, then calls the
 * start helper and works on the window it created. Tests of the welcome or file window alone build
 * it directly on the same environment. Results are read from controls, the project in memory,
 * recorded messages and files on disk.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include "shell/datei.h"
#include "shell/dateidienst.h"
#include "link/dienste/monitorpanel.h"
#include "link/dienste/uhrpanel.h"
#include "shell/haupt.h"
#include "shell/touchpanel.h"
#include "shell/touchpanel_fenster.h"
#include "shell_fixture.h"
#include "tastatur.h"
#include "wiedergeladen.h"
#include "zugriffstaste.h"
#include "../link/skript_seriell.h"

using namespace rir;
using namespace rir::test;

namespace {

// C++ destroys members in reverse order of declaration, so the main window goes before `d`, to
// which it holds a plain pointer, and before `u`, on whose context it was built. Keep `h` declared
// after both.
struct Haupt_Test : ::testing::Test {
    Umgebung u;
    // Scripted file dialogs: a test queues the answers it wants and afterwards reads in
    // `vorschlaege` which paths were proposed. With no answer queued, a save dialog counts as
    // cancelled.
    SkriptDialoge d;
    std::unique_ptr<Haupt> h;
    // The counter and the two lists below are never cleared. A second start in the same test adds
    // four more labels and button states, so comparing a whole list with four entries holds after
    // a single start.
    int gruss_gezeigt = 0;
    std::vector<QString> gruss_labels;
    std::vector<bool> gruss_knoepfe;
    // Window names in the order the launcher was asked for them. It stays empty for names not
    // passed to `fenster_aufzeichnen`, so `back()` needs a window opened before it.
    std::vector<std::string> geoeffnet;

    // Starts the main window; `wahl` plays the user's part in the welcome window.
    bool starten(const std::function<void(Gruss&)>& wahl) {
        // The new window is built while the one from an earlier start still exists; the assignment
        // then destroys the old one. Both work on the same context, so the project loaded by the
        // first start is still there for the second.
        h = std::make_unique<Haupt>(u.k);
        h->anzeige.dialoge = &d;
        // The hooks have to be in place before `Form_Load`, which runs the welcome window through
        // this one. `wahl` is captured by copy because the hook stays in the window after this
        // function has returned, when a reference to the parameter may no longer be valid.
        h->anzeige.gruss = [&, wahl](Gruss& g) {
            ++gruss_gezeigt;
            for (int i = 0; i < 4; ++i) {
                // Labels and button states are read before `wahl` acts, so they show the window as
                // it opened and not what the choice made of it.
                gruss_labels.push_back(g.findChild<QLabel*>(QStringLiteral("Label1(%1)").arg(i))->text());
                gruss_knoepfe.push_back(g.findChild<QPushButton*>(QStringLiteral("Command1(%1)").arg(i))->isEnabled());
            }
            wahl(g);
            return g.ausgang();
        };
        // True when the user went on, with or without a file; false when he ended the program in
        // the welcome window.
        return h->Form_Load();
    }

    // Looks a control up by object name through the whole tree below the main window, so `starten`
    // must have run. A missing name is reported but does not stop the test: gtest's ASSERT macros
    // cannot be used in a function that returns a value, and the caller gets null.
    template <class T = QWidget> T* kind(const QString& name) {
        auto* w = h->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    // Replaces the launcher's entries for these names by recorders, so no real window opens. The
    // lambda keeps the bare pointer `n`, which is valid because the callers pass string literals.
    // It may be called after the main window exists, since the launcher looks a name up when the
    // window is requested.
    void fenster_aufzeichnen(std::initializer_list<const char*> namen) {
        for (const char* n : namen)
            u.k.starter.registrieren(n, [this, n](Kontext&, QWidget*) { geoeffnet.emplace_back(n); });
    }

    // A project file on disk, listed as recent entry 0.
    std::string projektdatei(const std::string& name, const std::string& notizen) {
        // Fills the project in memory, saves it and empties it again, so the start that follows
        // finds an untitled project. Each save puts its file at the front of the recent list:
        // after "altbau" and then "neubau", entry 0 is "neubau" and entry 1 "altbau". The path
        // comes back without ".qel", which the tests add when they touch the file itself.
        Projekt& p = u.k.p();
        p.Projekt_Pfad = u.pfad(name);
        p.Dateityp = "910";
        p.Notizen_Text = notizen;
        projekt_speichern(u.k);
        Projekt_loeschen(p, u.k.zufall);
        p.Projekt_Pfad = "Namenlos";
        p.Dateityp.clear();
        return u.pfad(name);
    }
};

} // namespace

TEST_F(Haupt_Test, FirstStartShowsTheWelcomeWindowWithTheDefaults) {
    ASSERT_TRUE(starten([](Gruss& g) { g.OK_Click(); }));
    EXPECT_EQ(gruss_gezeigt, 1);
    // "---" stands for an unused recent entry, in the labels as in the stored `last_file_`
    // settings, and the button beside it is disabled.
    EXPECT_EQ(gruss_labels, (std::vector<QString>(4, QStringLiteral("---"))));
    EXPECT_EQ(gruss_knoepfe, (std::vector<bool>(4, false)));
    EXPECT_EQ(h->windowTitle(), "RIRazer Hauptmenu  -  Namenlos.qel");
    EXPECT_EQ(u.k.link.Comport, 1);
    EXPECT_EQ(u.k.link.TCP_Verbindung, 0);
    EXPECT_EQ(u.k.link.Timeout_Sek, 2);
    EXPECT_EQ(u.k.link.HostPort, 4001);
    EXPECT_TRUE(kind<QRadioButton>("Option1(0)")->isChecked());
    EXPECT_FALSE(kind<QLineEdit>("Dat(1)")->isEnabled());
    EXPECT_EQ(kind<QLineEdit>("Dat(20)")->text(), "02.02.2002");
    EXPECT_EQ(kind<QLineEdit>("Wotag(20)")->text(), "Samstag");
    // The test clock stands at 24.03.2012 12:00:00, a Saturday.
    EXPECT_EQ(kind<QLineEdit>("Akt_zeit")->text(), "12.00.00");
    EXPECT_EQ(kind<QLineEdit>("Dat(0)")->text(), "24.03.2012");
    // Weekdays count from Monday as 0, so Saturday is 5. The session keeps the time with colons,
    // while the field on the screen shows the same time with dots.
    EXPECT_EQ(u.k.sitzung.uhrfelder.Wochentag, 5);
    EXPECT_EQ(u.k.sitzung.uhrfelder.Zeit_Text, "12:00:00");
    // The window is not shown in this test, so `isVisible` would be false for any control.
    // `isVisibleTo` asks whether the control would appear if the window did.
    EXPECT_FALSE(kind("Frame4")->isVisibleTo(h.get()));
    EXPECT_FALSE(kind("Text3")->isVisibleTo(h.get()));
    EXPECT_TRUE(u.k.p().Dateityp.empty());
    EXPECT_EQ(u.k.p().Projekt_geaendert, 0);
    EXPECT_EQ(u.k.link.Erstes_Senden_erledigt, 0);
    EXPECT_TRUE(u.melder.gezeigt.empty());
}

TEST_F(Haupt_Test, StoredSettingsAndDamagedDatesAtStartUp) {
    // Settings have to be written before the start, because `Form_Load` reads them. "ComArt" 1
    // selects TCP, which also raises the timeout from the 2 seconds of the serial default to 10
    // and enables the host field.
    u.speicher.schreiben("ComArt", "1");
    u.speicher.schreiben("HostPort", "4010");
    u.speicher.schreiben("richt_mode", "1");
    u.speicher.schreiben("sowi_zeit4_txt", "kein Datum");
    u.speicher.schreiben("sowi_zeit5_txt", "25.03.2012");
    ASSERT_TRUE(starten([](Gruss& g) { g.OK_Click(); }));
    EXPECT_EQ(u.k.link.TCP_Verbindung, 1);
    EXPECT_EQ(u.k.link.Timeout_Sek, 10);
    EXPECT_EQ(u.k.link.HostPort, 4010);
    EXPECT_TRUE(kind<QRadioButton>("Option1(1)")->isChecked());
    EXPECT_TRUE(kind<QLineEdit>("Dat(1)")->isEnabled());
    // A stored text that is no date leaves its field empty instead of stopping the start. Field 5
    // holds the day after the test clock's Saturday, hence "Sonntag", and field 6, with nothing
    // stored, takes the default date.
    EXPECT_EQ(kind<QLineEdit>("Dat(4)")->text(), "");
    EXPECT_EQ(kind<QLineEdit>("Wotag(5)")->text(), "Sonntag");
    EXPECT_EQ(kind<QLineEdit>("Dat(6)")->text(), "02.02.2002");
}

TEST_F(Haupt_Test, OpeningARecentProjectLoadsItAndNamesItInTheCaption) {
    const std::string a = projektdatei("altbau", "Notiz Altbau");
    const std::string b = projektdatei("neubau", "Notiz Neubau");
    // Recent list now: neubau, altbau.
    ASSERT_TRUE(starten([](Gruss& g) { g.Command1_Click(1); }));
    EXPECT_EQ(gruss_knoepfe, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(gruss_labels[0].toStdString(), b);
    EXPECT_EQ(h->windowTitle().toStdString(), "RIRazer Hauptmenu  -  " + a + ".qel");
    EXPECT_EQ(kind<QPlainTextEdit>("Notizen")->toPlainText(), "Notiz Altbau");
    EXPECT_EQ(u.k.p().Projekt_geaendert, 0);
    // Opening a project moves it to the front of the recent list: "altbau" was entry 1 and is now
    // 0, and "neubau" drops from 0 to 1.
    EXPECT_EQ(u.speicher.lesen("last_file_0", "---").toStdString(), a);
    EXPECT_EQ(u.speicher.lesen("last_file_1", "---").toStdString(), b);
}

// After a restart the welcome window frames "&1", the newest project, and
// Return opens what the focus frames; with the focus moved on by Tab to
// "&Weiter, ohne eine Datei zu öffnen", Return continues without a file.
TEST_F(Haupt_Test, ReturnInTheWelcomeWindowPressesTheFramedButton) {
    const std::string a = projektdatei("altbau", "Notiz Altbau");
    bool gerahmt_ist_vorgabe = false;
    // An ASSERT that fails inside this lambda leaves the lambda alone; the start then goes on with
    // whatever outcome the window has.
    ASSERT_TRUE(starten([&](Gruss& g) {
        aktiv_zeigen(g);
        auto* eins = g.findChild<QPushButton*>(QStringLiteral("Command1(0)"));
        ASSERT_EQ(QApplication::focusWidget(), eins);
        // Read before Return is sent, because that key closes the window. The focused button must
        // also be the default one, so that the frame the user sees and the button Return presses
        // are the same.
        gerahmt_ist_vorgabe = eins->isDefault();
        tasten({Qt::Key_Return});
    }));
    EXPECT_TRUE(gerahmt_ist_vorgabe);
    EXPECT_EQ(h->windowTitle().toStdString(), "RIRazer Hauptmenu  -  " + a + ".qel");
    EXPECT_EQ(kind<QPlainTextEdit>("Notizen")->toPlainText(), "Notiz Altbau");

    // The context still holds "altbau" from the first start, so the untitled caption at the end
    // shows that going on without a file also drops the loaded project.
    ASSERT_TRUE(starten([&](Gruss& g) {
        aktiv_zeigen(g);
        auto* weiter = g.findChild<QPushButton*>(QStringLiteral("OK"));
        ASSERT_TRUE(hin_tabben(g, weiter));
        gerahmt_ist_vorgabe = weiter->isDefault();
        tasten({Qt::Key_Return});
    }));
    EXPECT_TRUE(gerahmt_ist_vorgabe);
    EXPECT_EQ(h->windowTitle(), "RIRazer Hauptmenu  -  Namenlos.qel");
}

// A save that fails, and the dialog it then opens cancelled: the caption
// still names the project's file, which the next save writes.
TEST_F(Haupt_Test, AFailedSaveLeavesTheCaptionOnTheProjectsFile) {
    const std::string haus = projektdatei("haus", "Notiz");
    ASSERT_TRUE(starten([](Gruss& g) { g.Command1_Click(0); }));
    const std::string titel = "RIRazer Hauptmenu  -  " + haus + ".qel";
    ASSERT_EQ(h->windowTitle().toStdString(), titel);
    // Clears the session's write protection, so the save below can fail for one reason: the file
    // itself may not be written.
    u.k.sitzung.Schreibgeschuetzt = 0;
    u.k.p().Notizen_Text = "neu notiert";
    u.k.p().Projekt_geaendert = 1;
    // Leaves the owner the read right alone, so opening the file for writing fails. This works for
    // an ordinary user; root may write to such a file all the same.
    std::filesystem::permissions(haus + ".qel", std::filesystem::perms::owner_read);
    h->anzeige.datei = [](Datei& f) { zugriff(f, Qt::Key_S); };   // "Projekt &speichern"
    h->Dateien_Click();
    // The failed save falls through to the "save under" dialog, which proposes the project's own
    // path. No answer is queued, so it counts as cancelled, and neither the caption nor the
    // changed flag may move.
    EXPECT_EQ(d.vorschlaege, std::vector<std::string>{haus});
    EXPECT_EQ(h->windowTitle().toStdString(), titel);
    EXPECT_EQ(u.k.p().Projekt_geaendert, 1);
    std::filesystem::permissions(haus + ".qel", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The same hook presses Alt+S again. Now the file can be written, so the save clears the flag
    // without changing the caption, and the new note is on disk.
    h->Dateien_Click();
    EXPECT_EQ(u.k.p().Projekt_geaendert, 0);
    EXPECT_EQ(h->windowTitle().toStdString(), titel);
    EXPECT_NE(datei_inhalt(haus + ".qel").find("neu notiert"), std::string::npos);
}

TEST_F(Haupt_Test, ARecentFileThatIsGoneLeavesAnEmptyUntitledProject) {
    // The entry names a file that was never written. Its button is still usable, since the welcome
    // window goes by the stored text, and the failure shows when the file is opened.
    u.speicher.schreiben("last_file_0", QString::fromStdString(u.pfad("weg")));
    ASSERT_TRUE(starten([](Gruss& g) { g.Command1_Click(0); }));
    EXPECT_EQ(u.melder.gezeigt.size(), 1u);   // the project file's own message
    EXPECT_EQ(h->windowTitle(), "RIRazer Hauptmenu  -  Namenlos.qel");
}

TEST_F(Haupt_Test, EndingInTheWelcomeWindowWritesNothing) {
    u.speicher.schreiben("comport", "3");
    // Brings the setting to disk, so that the bytes read next are the complete file. The second
    // `sync` after closing does the same for anything the close might have stored; without it a
    // pending write would go unnoticed.
    u.speicher.sync();
    const QByteArray vorher = QByteArray::fromStdString(datei_inhalt(u.ini.toStdString()));
    EXPECT_FALSE(starten([](Gruss& g) { g.Command5_Click(); }));
    h->close();
    u.speicher.sync();
    EXPECT_EQ(QByteArray::fromStdString(datei_inhalt(u.ini.toStdString())), vorher);
    EXPECT_TRUE(u.melder.gezeigt.empty());
}

TEST_F(Haupt_Test, ClosingWithUnsavedDataWalksBothQuestionsAndStoresOnlyOnARealClose) {
    ASSERT_TRUE(starten([](Gruss& g) { g.OK_Click(); }));
    h->show();
    u.k.link.HostNameIP = "10.1.2.3";
    QTest::keyClicks(kind<QPlainTextEdit>("Notizen"), "Zaehler im Keller");
    EXPECT_EQ(u.k.p().Projekt_geaendert, 1);
    EXPECT_EQ(u.k.p().Notizen_Text, "Zaehler im Keller");

    // The three ways to stay: Ja to the first question, Nein and then Ja to the second, or
    // Abbrechen at once. Two times Nein, further down, is the way out.
    for (const std::vector<Knopf>& bleiben : {std::vector<Knopf>{Knopf::Ja}, {Knopf::Nein, Knopf::Ja}, {Knopf::Abbrechen}}) {
        // Reset in each pass, because even a refused close stops the monitor: the flag must go
        // from 0 to 1 again every time.
        h->monitorpanel().monitor().Stop_Monitor = 0;
        u.melder.antworten.assign(bleiben.begin(), bleiben.end());
        EXPECT_FALSE(h->close());
        EXPECT_TRUE(h->isVisible());
        EXPECT_EQ(h->monitorpanel().monitor().Stop_Monitor, 1);
        // Read through a separate settings object on the same file, so the check sees what was
        // stored and not what the program holds in memory. A refused close must not store the host
        // name set above.
        EXPECT_FALSE(QSettings(u.ini, QSettings::IniFormat).contains("Startup/HostNameIP"));
    }
    // One beep for each attempt to close, not for each question: the three passes ask 1 + 2 + 1 =
    // 4 questions.
    EXPECT_EQ(u.melder.pieps, 3);

    u.melder.antworten = {Knopf::Nein, Knopf::Nein};
    EXPECT_TRUE(h->close());
    QSettings roh(u.ini, QSettings::IniFormat);
    EXPECT_EQ(roh.value("Startup/HostNameIP").toString(), "10.1.2.3");
    EXPECT_EQ(roh.value("Startup/comport").toString(), "1");
    EXPECT_EQ(roh.value("Startup/sowi_zeit20_txt").toString(), "02.02.2002");
}

TEST_F(Haupt_Test, ClosingWithoutChangesAsksNothing) {
    ASSERT_TRUE(starten([](Gruss& g) { g.OK_Click(); }));
    h->show();
    EXPECT_TRUE(h->close());
    EXPECT_TRUE(u.melder.gezeigt.empty());
    // No question is asked, but the settings are still stored on closing: the default port 4001 is
    // now in the file.
    EXPECT_EQ(QSettings(u.ini, QSettings::IniFormat).value("Startup/HostPort").toString(), "4001");
}

TEST_F(Haupt_Test, ProgramWrittenNotesChangeNothing) {
    // Line breaks of any kind, as a file may hold them, are shown and kept.
    const std::string gespeichert = "eins\r\nzwei\rdrei\nvier";
    projektdatei("haus", gespeichert);
    ASSERT_TRUE(starten([](Gruss& g) { g.Command1_Click(0); }));
    auto* notizen = kind<QPlainTextEdit>("Notizen");
    // The text box knows one kind of line break and gives each of the three back as "\n". The
    // project must keep the original bytes. If filling the box counted as typing, the breaks would
    // be rewritten and the project marked as changed just by opening it.
    EXPECT_EQ(notizen->toPlainText(), "eins\nzwei\ndrei\nvier");
    EXPECT_EQ(u.k.p().Notizen_Text, gespeichert);

    // After the file window the notes of the opened project are shown, unchanged.
    const std::string datei = projektdatei("haus2", "aus der Datei");
    // The scripted choice takes the path with ".qel"; its second value opens the file
    // write-protected, which the caption then says.
    d.oeffnen_antworten.push_back(Oeffnen_Wahl{datei + ".qel", true});
    // Cleared first, so that the check after the load speaks of the load alone and not of what
    // `projektdatei` did to the project in memory.
    u.k.p().Projekt_geaendert = 0;
    h->anzeige.datei = [](Datei& f) { f.Command2_Click(); };
    h->Dateien_Click();
    EXPECT_EQ(notizen->toPlainText(), "aus der Datei");
    EXPECT_EQ(u.k.p().Projekt_geaendert, 0);
    EXPECT_EQ(h->windowTitle().toStdString(), "RIRazer Hauptmenu  -  " + datei + ".qel (Schreibgeschützt)");
}

namespace {

// The main window shown and active, with the focus in the notes box.
QPlainTextEdit* notizen_bereit(Haupt& h) {
    // Key events need a control with the focus, and Qt gives the focus to controls of the active
    // window. So the window is shown, activated and waited for before the box is focused.
    h.show();
    QApplication::setActiveWindow(&h);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&h));
    auto* n = h.findChild<QPlainTextEdit*>(QStringLiteral("Notizen"));
    n->setFocus();
    return n;
}

// Types `text` key by key, as a keyboard with these letters would.
void tippen(QWidget* w, const QString& text) {
    // ASCII goes through `keyClick`, which derives the key from the character. Other letters need
    // the text sent along with the key code; Qt's codes for Latin-1 letters equal the upper-case
    // character, so "ý" (U+00FD) is sent as key 0xDD with the text "ý".
    for (QChar c : text) {
        if (c.unicode() < 0x80) QTest::keyClick(w, c.toLatin1());
        else QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

void cursor_auf(QPlainTextEdit* n, int pos) {
    // `textCursor` returns a copy, so moving it has no effect until it is set back. `setPosition`
    // also drops any selection.
    QTextCursor c = n->textCursor();
    c.setPosition(pos);
    n->setTextCursor(c);
}

} // namespace

// Reading a note leaves its breaks alone, but the first edit rewrites all of them: the stored
// "a\r\nb\nc" becomes "a\r\nb\r\nc\r\nd" after Return and "d", including the lone "\n" that was
// not touched.
TEST_F(Haupt_Test, NotesStoreEveryLineBreakAsCrLf) {
    projektdatei("haus", "a\r\nb\nc");
    ASSERT_TRUE(starten([](Gruss& g) { g.Command1_Click(0); }));
    auto* n = notizen_bereit(*h);
    n->moveCursor(QTextCursor::End);
    QTest::keyClick(n, Qt::Key_Return);
    QTest::keyClicks(n, "d");
    EXPECT_EQ(u.k.p().Notizen_Text, "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(u.k.p().Projekt_geaendert, 1);
    // Shift+Return is a line break too, and a no-break space stays one.
    QTest::keyClick(n, Qt::Key_Return, Qt::ShiftModifier);
    // `QTextDocument::toPlainText` turns U+00A0 into an ordinary space, so storing its result
    // unchanged would lose the character. Shift+Return puts a line separator into the document
    // instead of a new paragraph, and that has to end up as "\r\n" too.
    n->insertPlainText(QString(QChar(0x00A0)));
    EXPECT_EQ(u.k.p().Notizen_Text, "a\r\nb\r\nc\r\nd\r\n\u00A0");
}

TEST_F(Haupt_Test, NotesRefuseTheTwoLineBreakMarkersAndSayWhyOnce) {
    ASSERT_TRUE(starten([](Gruss& g) { g.OK_Click(); }));
    auto* n = notizen_bereit(*h);
    tippen(n, QString::fromUtf8("Novotný, Zimmer Ú2"));
    // The small "ý" is dropped and the rest of the typing goes through. The capital "Ú" is another
    // character and stays.
    EXPECT_EQ(u.k.p().Notizen_Text, "Novotn, Zimmer Ú2");
    ASSERT_EQ(u.melder.gezeigt.size(), 1u);
    EXPECT_NE(u.melder.gezeigt[0].text.find("\"ý\" und \"ú\""), std::string::npos);
    tippen(n, QString::fromUtf8("ú"));
    QApplication::clipboard()->setText(QString::fromUtf8(" ú-ý."));
    QTest::keyClick(n, Qt::Key_V, Qt::ControlModifier);
    // A paste is filtered, not refused: " ú-ý." loses its two markers and arrives as " -.".
    EXPECT_EQ(u.k.p().Notizen_Text, "Novotn, Zimmer Ú2 -.");
    EXPECT_EQ(u.melder.gezeigt.size(), 1u);   // told once; afterwards a beep
    // Four marker letters were refused in three inputs, the typed "ý", the typed "ú" and the paste
    // with both; the beeps number three, not four.
    EXPECT_EQ(u.melder.pieps, 3);
}

TEST_F(Haupt_Test, NotesRefuseAKeyThatDoesNotFitAndKeepALongerStoredNoteWhole) {
    // The limit for typing is 999 characters. One note stands exactly at it and the other, 1200
    // long, is already beyond, as a loaded file may be. The "Z" at the end shows whether a note
    // was cut: shortening it to fit would lose that letter first.
    for (int laenge : {999, 1200}) {
        SCOPED_TRACE(laenge);
        const std::string gespeichert = std::string(static_cast<std::size_t>(laenge) - 1, 'a') + "Z";
        projektdatei("haus" + std::to_string(laenge), gespeichert);
        ASSERT_TRUE(starten([](Gruss& g) { g.Command1_Click(0); }));
        auto* n = notizen_bereit(*h);
        EXPECT_EQ(n->toPlainText().size(), laenge);   // shown whole
        // The environment is shared by both passes, so the count starts again here. The letter and
        // the Return that follow are both refused, which makes 2.
        u.melder.pieps = 0;
        cursor_auf(n, 10);
        QTest::keyClicks(n, "x");
        QTest::keyClick(n, Qt::Key_Return);
        EXPECT_EQ(u.k.p().Notizen_Text, gespeichert);
        EXPECT_EQ(u.k.p().Projekt_geaendert, 0);
        EXPECT_EQ(u.melder.pieps, 2);
        // Shortening is taken, and the note keeps its tail.
        QTest::keyClick(n, Qt::Key_Backspace);
        // Backspace at position 10 leaves 998 or 1199 characters and the caret at 9. The longer
        // note is still over the limit, but an edit that shortens it must be taken, or it could
        // never be brought down to size.
        EXPECT_EQ(u.k.p().Notizen_Text.size(), static_cast<std::size_t>(laenge) - 1);
        EXPECT_EQ(u.k.p().Notizen_Text.back(), 'Z');
        // A selection may be typed over; a paste takes what fits.
        QTest::keyClick(n, Qt::Key_Right, Qt::ShiftModifier);
        // Shift+Right has selected the character at 9, and "y" replaces it. The length does not
        // grow, so this is allowed even at 1199 characters.
        QTest::keyClicks(n, "y");
        EXPECT_EQ(u.k.p().Notizen_Text.substr(9, 1), "y");
        EXPECT_EQ(u.k.p().Notizen_Text.size(), static_cast<std::size_t>(laenge) - 1);
        QApplication::clipboard()->setText(QStringLiteral("123"));
        QTest::keyClick(n, Qt::Key_V, Qt::ControlModifier);
        // For the first note 998 + 3 does not fit, so one character of "123" is taken and it ends
        // at 999. For the second nothing fits and it stays at 1199. Hence the larger of `laenge -
        // 1` and 999.
        EXPECT_EQ(u.k.p().Notizen_Text.size(), static_cast<std::size_t>(std::max(laenge - 1, 999)));
        EXPECT_EQ(u.k.p().Notizen_Text.back(), 'Z');
        // The window goes before the next pass lets `projektdatei` refill and empty the project
        // this window shows.
        h.reset();
    }
}

TEST_F(Haupt_Test, TabLeavesTheNotesAndCtrlTabTypesATab) {
    ASSERT_TRUE(starten([](Gruss& g) { g.OK_Click(); }));
    auto* n = notizen_bereit(*h);
    QTest::keyClicks(n, "ab");
    ASSERT_TRUE(n->hasFocus());
    // Plain Tab and Shift+Tab have to move the focus, or a keyboard user could not leave the box.
    // Ctrl+Tab is therefore the way to type a tab character.
    QTest::keyClick(n, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(u.k.p().Notizen_Text, "ab\t");
    EXPECT_TRUE(n->hasFocus());
    QTest::keyClick(n, Qt::Key_Tab);
    EXPECT_FALSE(n->hasFocus());
    EXPECT_EQ(u.k.p().Notizen_Text, "ab\t");
    n->setFocus();
    QTest::keyClick(n, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(n->hasFocus());
    EXPECT_EQ(n->toPlainText(), "ab\t");
}

TEST_F(Haupt_Test, InputButtonOpensByMouseAndKeyboardAndCtrlAltChoosesTheOlderEditor) {
    ASSERT_TRUE(starten([](Gruss& g) { g.OK_Click(); }));
    aktiv_zeigen(*h);
    fenster_aufzeichnen({"Einmask", "Einmask8"});
    auto* knopf = kind<QPushButton>("Eingaenge");
    const QPoint mitte = knopf->rect().center();
    QTest::mouseClick(knopf, Qt::LeftButton, {}, mitte);
    // A `QPushButton` does not react to the right mouse button by itself, so this click opens a
    // window only because the program handles the release of any button it is given.
    QTest::mouseClick(knopf, Qt::RightButton, {}, mitte);
    QTest::mouseClick(knopf, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, mitte);
    // The older editor needs exactly Ctrl+Alt. With Shift added, the click counts as an ordinary
    // one and opens "Einmask8".
    QTest::mouseClick(knopf, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, mitte);
    EXPECT_EQ(geoeffnet, (std::vector<std::string>{"Einmask8", "Einmask8", "Einmask", "Einmask8"}));

    // The keyboard: Space and Return on the focused button, with Ctrl+Alt the
    // older editor; the access key opens the installation editor.
    geoeffnet.clear();
    knopf->setFocus();
    QTest::keyClick(knopf, Qt::Key_Space);
    QTest::keyClick(knopf, Qt::Key_Return);
    QTest::keyClick(knopf, Qt::Key_Space, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(knopf, Qt::Key_Enter, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(knopf->shortcut(), QKeySequence(Qt::ALT | Qt::Key_E));
    zugriff(*h, Qt::Key_E);
    ASSERT_EQ(geoeffnet.size(), 5u);
    EXPECT_EQ(geoeffnet, (std::vector<std::string>{"Einmask8", "Einmask8", "Einmask", "Einmask", "Einmask8"}));
    EXPECT_FALSE(kind("Text3")->isVisibleTo(h.get()));
}

TEST_F(Haupt_Test, ControlsUnderAPanelCannotBeReachedWhileItCoversThem) {
    ASSERT_TRUE(starten([](Gruss& g) { g.OK_Click(); }));
    aktiv_zeigen(*h);
    int datei_fenster = 0;
    h->anzeige.datei = [&](Datei&) { ++datei_fenster; };
    auto* daten = kind<QPushButton>("Dateien");
    // The casts give both panels one common type, which the list in braces needs. They are opened
    // and closed differently: the monitor has its own start and end calls, the clock panel is
    // shown and simply hidden.
    for (QWidget* panel : {static_cast<QWidget*>(&h->monitorpanel()), static_cast<QWidget*>(&h->uhrpanel())}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        if (panel == &h->monitorpanel()) h->monitorpanel().start_anzeigen();
        else h->uhrpanel().anzeigen();
        ASSERT_TRUE(panel->isVisible());
        EXPECT_FALSE(daten->isEnabled());
        // Neither Tab nor Space reach "&Daten..." beneath the panel.
        for (QWidget* w : tab_runde(*h)) EXPECT_FALSE(kind("Frame2")->isAncestorOf(w)) << w->objectName().toStdString();
        // The key and the click go straight to the covered button, past any focus. A disabled Qt
        // button ignores both, so the counter in the hook stays at 0; merely taking it out of the
        // Tab order would not be enough.
        QTest::keyClick(daten, Qt::Key_Space);
        daten->click();
        EXPECT_EQ(datei_fenster, 0);
        if (panel == &h->monitorpanel()) h->monitorpanel().ende_anzeigen();
        else panel->hide();
        EXPECT_TRUE(daten->isEnabled());
    }
    // "Daten senden..." stays disabled only while the monitor runs.
    EXPECT_TRUE(kind("Command1")->isEnabled());
}

TEST_F(Haupt_Test, MonitorKeepsTheWindowStateAndStaysOnTheScreen) {
    ASSERT_TRUE(starten([](Gruss& g) { g.OK_Click(); }));
    const QRect frei = QApplication::primaryScreen()->availableGeometry();
    h->showMaximized();
    // Geometry is settled once the window system's events are processed, so sizes are read after
    // `processEvents` here and below.
    QApplication::processEvents();
    const QRect vorher = h->geometry();
    h->monitorpanel().start_anzeigen();
    QApplication::processEvents();
    EXPECT_TRUE(h->windowState() & Qt::WindowMaximized);
    // A maximized window has no room to grow, so the panel's space must come from the layout
    // inside it: the outer geometry stays the same while the notes still fit below the panel.
    EXPECT_EQ(h->geometry(), vorher);
    EXPECT_TRUE(frei.contains(h->frameGeometry())) << h->frameGeometry().height();
    // The notes stand whole below the panel.
    auto* notizen = kind("Frame1");
    EXPECT_GT(notizen->y(), h->monitorpanel().geometry().bottom());
    EXPECT_LE(notizen->mapTo(h.get(), QPoint(0, notizen->height())).y(), h->height());
    h->monitorpanel().ende_anzeigen();
    EXPECT_TRUE(h->windowState() & Qt::WindowMaximized);

    // A normal window near the bottom of the screen grows upwards from there
    // and takes its place again afterwards.
    h->showNormal();
    QApplication::processEvents();
    // Leaves about ten pixels between the frame and the bottom of the free area. The panel makes
    // the window taller than that gap allows, so it has to move up to stay on the screen, and
    // closing the panel must undo both the size and the move.
    h->move(frei.left() + 10, frei.bottom() - h->frameGeometry().height() - 10);
    QApplication::processEvents();
    const QSize normal = h->size();
    const QPoint da = h->pos();
    h->monitorpanel().start_anzeigen();
    QApplication::processEvents();
    EXPECT_GT(h->height(), normal.height());
    EXPECT_TRUE(frei.contains(h->frameGeometry())) << h->frameGeometry().bottom() << " > " << frei.bottom();
    h->monitorpanel().ende_anzeigen();
    QApplication::processEvents();
    EXPECT_EQ(h->size(), normal);
    EXPECT_EQ(h->pos(), da);
}

TEST_F(Haupt_Test, ButtonsAndMenusReachTheirWindowsThroughTheLauncher) {
    ASSERT_TRUE(starten([](Gruss& g) { g.OK_Click(); }));
    fenster_aufzeichnen({"Uhr", "Form_Setup_uhr", "Timer_trepp", "Actmask_init", "Dimmermode", "Wetterdisplay",
                         "Touchpanel_Referenz", "Backref", "Eingabehilfe", "Storentimer", "Fotos", "Uhr_Astro_Rechner",
                         "IP_Kameras", "Infofenster"});
    const std::vector<std::pair<const char*, const char*>> knoepfe = {
        {"Uhr_button", "Uhr"}, {"Setup_uhr", "Form_Setup_uhr"}, {"Timer_button", "Timer_trepp"},
        {"Command6", "Actmask_init"}, {"Dimmer", "Dimmermode"}};
    for (const auto& [knopf, fenster] : knoepfe) {
        kind<QPushButton>(knopf)->click();
        // `back()` on an empty vector is undefined, so this stops the test if the first button
        // opened nothing. Later, a click without effect leaves the previous name at the end;
        // neighbouring entries expect different windows, so the comparison would then fail.
        ASSERT_FALSE(geoeffnet.empty());
        EXPECT_EQ(geoeffnet.back(), fenster) << knopf;
    }
    const std::vector<std::pair<const char*, const char*>> menue = {
        {"backref_command", "Backref"}, {"Sonderfunktionen", "Eingabehilfe"}, {"start_storentimer", "Storentimer"},
        {"mnu_Zeige_Fotos", "Fotos"}, {"Sonnenrechner", "Uhr_Astro_Rechner"},
        {"Touchpanel_Mnu", "Touchpanel_Referenz"}, {"IP_Kameras_Mnu", "IP_Kameras"}, {"InfoRIRazer", "Infofenster"}};
    for (const auto& [eintrag, fenster] : menue) {
        h->findChild<QAction*>(eintrag)->trigger();
        EXPECT_EQ(geoeffnet.back(), fenster) << eintrag;
    }
    h->Image1_Click();
    EXPECT_EQ(geoeffnet.back(), "Wetterdisplay");
    h->Image2_Click();
    EXPECT_EQ(geoeffnet.back(), "Touchpanel_Referenz");
    EXPECT_TRUE(u.melder.gezeigt.empty());

    // A window nobody registered yet.
    kind<QPushButton>("Command1")->click();
    // A name without an entry in the launcher ends in this message instead of a window. "Command1"
    // was left out of the recorded names for that reason.
    EXPECT_EQ(u.melder.letzter_text(), "Diese Funktion ist noch nicht verfügbar.");
}

TEST_F(Haupt_Test, ComProbeBeforeOptionsOnAnyLinkAndBeforeUpdateOnlyOnSerial) {
    u.speicher.schreiben("ComArt", "1");
    ASSERT_TRUE(starten([](Gruss& g) { g.OK_Click(); }));
    fenster_aufzeichnen({"Setup", "Bootloader"});
    // The update comes first because the flag, once 1, stays so: after the options it could no
    // longer show that the update on TCP skips the probe. With "ComArt" 1 the flag is still 0 here
    // and becomes 1 only through the options.
    h->Update_Click();
    EXPECT_EQ(u.k.link.Erstes_Senden_erledigt, 0);
    EXPECT_EQ(geoeffnet.back(), "Bootloader");
    h->System_Optionen_Click();
    EXPECT_EQ(u.k.link.Erstes_Senden_erledigt, 1);
    EXPECT_EQ(geoeffnet.back(), "Setup");
    EXPECT_FALSE(kind("Text3")->isVisibleTo(h.get()));
}

TEST_F(Haupt_Test, GrussShowsOneTextAtATime) {
    // Two used entries enable the buttons 0 and 1; 2 and 3 stay disabled. They are written before
    // the window is built, which reads them.
    u.speicher.schreiben("last_file_0", "/a/b");
    u.speicher.schreiben("last_file_1", "/a/c");
    Gruss g(u.k);
    g.show();
    auto sichtbar = [&](const char* n) { return g.findChild<QWidget*>(n)->isVisible(); };
    EXPECT_TRUE(g.findChild<QPushButton*>("Command1(1)")->isEnabled());
    EXPECT_FALSE(g.findChild<QPushButton*>("Command1(2)")->isEnabled());
    EXPECT_EQ(g.findChild<QLineEdit*>("Text2")->text(), "RIRazer-Version 9.102");
    EXPECT_FALSE(sichtbar("Text1"));
    EXPECT_FALSE(sichtbar("Text4"));
    EXPECT_FALSE(sichtbar("Command3"));
    EXPECT_FALSE(sichtbar("Label5"));
    // `Command2` shows `Text1`, `Command4` puts `Text4` in its place, and `Command3` hides
    // whichever is open and then itself. A hidden text box keeps its content, which is why `Text1`
    // can be read at the end.
    g.Command2_Click();
    EXPECT_TRUE(sichtbar("Text1"));
    EXPECT_FALSE(sichtbar("Text4"));
    g.Command4_Click();
    EXPECT_FALSE(sichtbar("Text1"));
    EXPECT_TRUE(sichtbar("Text4"));
    EXPECT_TRUE(sichtbar("Command3"));
    g.Command3_Click();
    EXPECT_FALSE(sichtbar("Text1"));
    EXPECT_FALSE(sichtbar("Text4"));
    EXPECT_FALSE(sichtbar("Command3"));
    EXPECT_TRUE(g.findChild<QPlainTextEdit*>("Text1")->toPlainText().startsWith("HAFTUNGSAUSSCHLUSS"));
}

TEST_F(Haupt_Test, FileWindowSaveUnderRunsOnMouseReleaseAndByKeyboard) {
    ASSERT_TRUE(starten([](Gruss& g) { g.OK_Click(); }));
    Datei f(u.k, nullptr, &d);
    aktiv_zeigen(f);
    EXPECT_EQ(f.findChild<QLabel*>("Label1")->text(), "");
    auto* knopf = f.findChild<QPushButton*>("Command1");
    // Space on the focused button: the save dialog, cancelled here.
    knopf->setFocus();
    QTest::keyClick(knopf, Qt::Key_Space);
    ASSERT_EQ(d.vorschlaege.size(), 1u);
    // Its access key does the same; with Ctrl+Alt the keyboard writes the name export.
    EXPECT_EQ(knopf->shortcut(), QKeySequence(Qt::ALT | Qt::Key_R));
    Datei f2(u.k, nullptr, &d);
    aktiv_zeigen(f2);
    zugriff(f2, Qt::Key_R);
    EXPECT_EQ(d.vorschlaege.size(), 2u);
    // Without Ctrl+Alt no export is written. This also makes the later check on the same path
    // meaningful, because the file does not exist yet.
    EXPECT_FALSE(gibt_es(u.pfad("namen.iel")));
    Datei f3(u.k, nullptr, &d);
    aktiv_zeigen(f3);
    auto* knopf3 = f3.findChild<QPushButton*>("Command1");
    knopf3->setFocus();
    // The answer has to be queued before the key is sent, because the dialog asks for it while
    // `keyClick` is still running.
    d.export_antworten.push_back(u.pfad("namen.iel"));
    QTest::keyClick(knopf3, Qt::Key_Space, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(gibt_es(u.pfad("namen.iel")));
    // The name export is a by-product: the project keeps its own path and does not take over that
    // of the exported file.
    EXPECT_EQ(u.k.p().Projekt_Pfad, "Namenlos");
    // The mouse as before.
    Datei f4(u.k, nullptr, &d);
    f4.show();
    auto* knopf4 = f4.findChild<QPushButton*>("Command1");
    d.export_antworten.push_back(u.pfad("namen2.iel"));
    QTest::mouseClick(knopf4, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, knopf4->rect().center());
    EXPECT_TRUE(gibt_es(u.pfad("namen2.iel")));
    // The list counts both kinds of dialog: Space and Alt+R proposed a project path, and the two
    // runs with Ctrl+Alt an export path, 2 + 2 = 4.
    EXPECT_EQ(d.vorschlaege.size(), 4u);
}

// The touch-panel keys of a device an older project holds beyond position 0
// of a 'Diverse' combination reach the name export, written from the file
// window, under the numbers the touch-panel reference shows for them; a
// device whose keys the file cannot hold is named in the box that reports it.
TEST_F(Haupt_Test, NameExportListsATouchPanelBeyondPositionZero) {
    ASSERT_TRUE(starten([](Gruss& g) { g.OK_Click(); }));
    {
        // The block ends the life of this reference before the project object is replaced below;
        // used after that, it would refer to a destroyed object.
        Projekt& p = u.k.p();
        p.Kombi_Standort[0] = "Keller";
        p.Kombi_Bezeichnung[0] = "Panel";
        p.Kombi_Layout[0] = 16;
        p.Apparat_Typ[2] = 79;
        p.Apparat_Adresse[2] = "20";
        p.Apparat_Anzahl[2] = "6";
        p.Tasten_Text[16] = "Licht";
        p.Tasten_Text[16 + 10] = "Rollo";
        p.Kombi_Standort[1] = "Flur";
        p.Kombi_Bezeichnung[1] = "Panel2";
        p.Kombi_Layout[1] = 16;
        // The first device of the second combination, which the message calls "Position 1": the
        // array counts from 0, the text for the user from 1.
        p.Apparat_Typ[16] = 79;   // no address yet
        p.Apparat_Anzahl[16] = "6";
    }
    // Sends the project through a file and back, so the export works on what loading makes of such
    // data and not on the values just set in memory.
    u.k.projekt = std::make_unique<Projekt>(*gespeichert_und_geladen(u.k.p()));
    Datei f(u.k, nullptr, &d);
    f.show();
    auto* knopf = f.findChild<QPushButton*>("Command1");
    const std::string ziel = u.pfad("namen.iel");
    d.export_antworten.push_back(ziel);
    QTest::mouseClick(knopf, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, knopf->rect().center());
    const std::string datei = datei_inhalt(ziel);
    // The numbers belong together: address "20" gives 80 for the first key (4 x 20), which is hex
    // 50. The text ten places on gets 90, hex 5A. The last line, 103 or hex 67, is the 24th key
    // (80 + 23); it has no text and is still listed. The CR LF in the pattern checks that the line
    // ends there.
    for (const char* z : {"\"I80\";\"GR 50\";\"Keller\";\"Panel\";\"Licht\"\r\n",
                          "\"I90\";\"GR 5A\";\"Keller\";\"Panel\";\"Rollo\"\r\n",
                          "\"I103\";\"GR 67\";\"Keller\";\"Panel\";\"\"\r\n"})
        EXPECT_NE(datei.find(z), std::string::npos) << z;
    const Meldung& box = u.melder.gezeigt.back();
    EXPECT_NE(box.text.find("Die Namen wurden in die Datei \"" + ziel + "\" exportiert."), std::string::npos);
    EXPECT_NE(box.text.find("Der Apparat Typ 79 an Position 1 der Kombination \"Flur - Panel2\" hat keine "
                            "Busadresse: Seine Tasten fehlen in der Datei."),
              std::string::npos)
        << box.text;
    // The export succeeded, but a device was left out, so the box carries the exclamation mark.
    EXPECT_EQ(box.symbol, Symbol::Ausrufezeichen);

    Touchpanel_Referenz t(u.k);
    const std::string referenz = t.findChild<QPlainTextEdit*>("Text1")->toPlainText().toStdString();
    // The reference window must show the same 80 and 90 as the export, since both describe the
    // same keys.
    EXPECT_NE(referenz.find("   Licht" + Panel_Adresse(80)), std::string::npos) << referenz;
    EXPECT_NE(referenz.find("   Rollo" + Panel_Adresse(90)), std::string::npos) << referenz;
}

TEST_F(Haupt_Test, WelcomeWindowStartsOnTheNewestProjectAndSkipsDisplayFields) {
    for (bool mit_datei : {true, false}) {
        SCOPED_TRACE(mit_datei);
        // Written in both passes, because the settings outlive the window: without the "---" the
        // second pass would still find the first one's entry.
        u.speicher.schreiben("last_file_0", mit_datei ? "/a/b" : "---");
        Gruss g(u.k);
        aktiv_zeigen(g);
        EXPECT_EQ(QApplication::focusWidget(),
                  g.findChild<QWidget*>(mit_datei ? QStringLiteral("Command1(0)") : QStringLiteral("OK")));
        for (QWidget* w : tab_runde(g)) {
            auto* feld = qobject_cast<QLineEdit*>(w);
            // `feld` is null for anything but a line edit, so the check applies to line edits
            // alone. Read-only fields and the text boxes display something and must not cost the
            // user a Tab step.
            EXPECT_FALSE(feld && feld->isReadOnly()) << w->objectName().toStdString();
            EXPECT_FALSE(qobject_cast<QPlainTextEdit*>(w)) << w->objectName().toStdString();
        }
        g.hide();
    }
}

TEST_F(Haupt_Test, ReturnInTheWelcomeWindowPressesTheFocusedButton) {
    // A saved project as the newest recent file.
    Projekt& p = u.k.p();
    p.Ausgangsname[0] = "Licht Flur";
    p.Projekt_Pfad = u.pfad("haus");
    p.Dateityp = "910";
    projekt_speichern(u.k);
    Projekt_loeschen(p, u.k.zufall);
    p.Projekt_Pfad = "Namenlos";

    // "Haftungsausschluss" with the focus: Return shows the text, the window stays.
    {
        Gruss g(u.k);
        aktiv_zeigen(g);
        auto* haftung = g.findChild<QPushButton*>("Command2");
        haftung->setFocus();
        // Return belongs to the button with the focus. If it went to the default button instead,
        // the window would close here and the text would never be seen.
        QTest::keyClick(haftung, Qt::Key_Return);
        EXPECT_TRUE(g.isVisible());
        EXPECT_TRUE(g.findChild<QWidget*>("Text1")->isVisible());
        g.hide();
    }
    // "&1" has the focus when the window opens: Return opens that file, not an empty project.
    Gruss g(u.k);
    aktiv_zeigen(g);
    ASSERT_EQ(QApplication::focusWidget(), g.findChild<QWidget*>("Command1(0)"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(p.Projekt_Pfad, u.pfad("haus"));
    EXPECT_EQ(p.Ausgangsname[0], "Licht Flur");
    // With the focus in no button, Return still continues as the default button does.
    Gruss g2(u.k);
    aktiv_zeigen(g2);
    g2.findChild<QWidget*>("Text3")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(g2.isVisible());
    // "haus" was loaded a moment ago, so the untitled path shows that Return pressed the default
    // button, which goes on with an empty project.
    EXPECT_EQ(p.Projekt_Pfad, "Namenlos");
}

TEST_F(Haupt_Test, RestartAsksFirstAndOnlyJaGoesOn) {
    ASSERT_TRUE(starten([](Gruss& g) { g.OK_Click(); }));
    for (Knopf a : {Knopf::Nein, Knopf::Abbrechen}) {
        u.melder.antworten = {a};
        h->findChild<QAction*>("mnu_ResetMaster")->trigger();
    }
    // One question per pass and nothing more: after Nein or Abbrechen no report of a restart may
    // follow.
    ASSERT_EQ(u.melder.gezeigt.size(), 2u);
    for (const Meldung& m : u.melder.gezeigt) {
        EXPECT_EQ(m.text, "Im VEVavezov einen Neustart durchführen?");
        EXPECT_EQ(m.titel, "Neustart VEVavezov?");
        EXPECT_EQ(m.knoepfe, Knoepfe::JaNeinAbbrechen);
    }
}

TEST_F(Haupt_Test, RestartAnsweredF99LeavesOkInTheMonitorsHelpText) {
    auto port = std::make_shared<SkriptSeriell>();
    // The link and the test share the port, so the test can still queue answers and read what was
    // sent. It is set before the start, while no window is using the link.
    u.k.link.Sio = port;
    ASSERT_TRUE(starten([](Gruss& g) { g.OK_Click(); }));
    auto* text1 = h->monitorpanel().findChild<QPlainTextEdit*>("Text1");
    auto* terminal = h->monitorpanel().findChild<QPlainTextEdit*>("Terminal_Fenster");
    ASSERT_TRUE(text1 && terminal);
    // The texts before the restart are kept for comparison, so the test depends on what is added
    // and not on the wording of the help.
    const QString hilfe = text1->toPlainText(), ausgabe = terminal->toPlainText();
    // The first command of the run switches the event output off first.
    port->antworten = {"F00xx\r", "F99xx\r"};
    u.melder.antworten = {Knopf::Ja};
    h->findChild<QAction*>("mnu_ResetMaster")->trigger();
    // Two commands, matching the two queued answers: "i69" with its CR switches the output off,
    // then "*" asks for the restart and receives the F99.
    EXPECT_EQ(port->gesendet, "i69\r*");
    EXPECT_EQ(text1->toPlainText(), hilfe + "ok");
    EXPECT_EQ(terminal->toPlainText(), ausgabe);
    EXPECT_EQ(u.melder.letzter_text(), "F99: Neustart im VEVavezov war erfolgreich");
}

TEST_F(Haupt_Test, ARunningMonitorGreysTheSendAndClockButtonsAndItsMenuItems) {
    ASSERT_TRUE(starten([](Gruss& g) { g.OK_Click(); }));
    // Checks one state in both directions: controls that would compete for the link are off while
    // the monitor runs, those that do not need it stay on, and "backtonormal" is the reverse,
    // usable during the run alone.
    auto pruefen = [&](bool laeuft) {
        EXPECT_EQ(kind<QPushButton>("Command1")->isEnabled(), !laeuft);
        EXPECT_EQ(kind<QPushButton>("Command5")->isEnabled(), !laeuft);
        // with the items whose operations would take the monitor's link
        for (const char* n : {"neustartlist", "protokoll", "backref_command", "Sonderfunktionen", "System_Optionen",
                              "mnu_ResetMaster", "Update", "InfoRIRazer"})
            EXPECT_EQ(h->findChild<QAction*>(n)->isEnabled(), !laeuft) << n;
        for (const char* n : {"start_storentimer", "mnu_Zeige_Fotos", "Sonnenrechner", "Touchpanel_Mnu", "IP_Kameras_Mnu"})
            EXPECT_TRUE(h->findChild<QAction*>(n)->isEnabled()) << n;
        EXPECT_EQ(h->findChild<QAction*>("backtonormal")->isEnabled(), laeuft);
    };
    pruefen(false);
    // The signal is sent by hand, so no monitor and no port are needed. The main window must
    // therefore take its state from the signal.
    emit h->monitorpanel().Monitor_laeuft(true);
    pruefen(true);
    emit h->monitorpanel().Monitor_laeuft(false);
    pruefen(false);
}

// While the monitor runs its panel covers "Hauptfunktionen" and the notes and
// infos stay whole below it; afterwards everything is back in its place.
TEST_F(Haupt_Test, TheMonitorPanelLeavesTheNotesAndInfosVisible) {
    ASSERT_TRUE(starten([](Gruss& g) { g.OK_Click(); }));
    h->show();
    QApplication::processEvents();
    auto* notizen = kind<QGroupBox>("Frame1");
    auto* infos = kind<QGroupBox>("Frame6");
    auto* panel = &h->monitorpanel();
    const QRect notizen_vorher = notizen->geometry(), infos_vorher = infos->geometry();
    const QSize groesse_vorher = h->size();

    panel->start_anzeigen();
    QApplication::processEvents();
    ASSERT_TRUE(panel->isVisible());
    // The panel and the frames share the central widget's coordinates, so their rectangles can be
    // compared directly.
    EXPECT_TRUE(panel->geometry().contains(kind<QGroupBox>("Frame2")->geometry()));
    for (QWidget* w : {static_cast<QWidget*>(notizen), static_cast<QWidget*>(infos)}) {
        EXPECT_FALSE(panel->geometry().intersects(w->geometry())) << w->objectName().toStdString();
        EXPECT_TRUE(h->centralWidget()->rect().contains(w->geometry())) << w->objectName().toStdString();
    }
    EXPECT_TRUE(h->centralWidget()->rect().contains(panel->geometry()));

    panel->ende_anzeigen();
    QApplication::processEvents();
    EXPECT_EQ(notizen->geometry(), notizen_vorher);
    EXPECT_EQ(infos->geometry(), infos_vorher);
    EXPECT_EQ(h->height(), groesse_vorher.height());
}

// The welcome window keeps its width while "Verbergen" comes and goes.
TEST_F(Haupt_Test, GrussKeepsItsWidthWhenVerbergenAppears) {
    Gruss g(u.k);
    g.show();
    QApplication::processEvents();
    const int breite = g.width();
    // The order matters for the mouse: `Command3` is hidden at first, the click on `Command2`
    // brings it up, its own click hides it, and `Command4` brings it back. The width is checked
    // after each of these changes.
    for (QPushButton* b : {g.findChild<QPushButton*>("Command2"), g.findChild<QPushButton*>("Command3"),
                           g.findChild<QPushButton*>("Command4")}) {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(g.width(), breite) << b->objectName().toStdString();
    }
}


// "Uhr stellen..." by keys: the panel takes the focus on its time field, and
// the notes it covers are no Tab stop until it closes.
TEST_F(Haupt_Test, ClockPanelTakesTheFocusAndTheNotesBeneathRest) {
    ASSERT_TRUE(starten([](Gruss& g) { g.OK_Click(); }));
    u.k.link.Erstes_Senden_erledigt = 1;   // the serial ports were probed already
    aktiv_zeigen(*h);
    auto* knopf = kind<QPushButton>("Command5");
    auto* notizen = kind<QPlainTextEdit>("Notizen");
    auto* panel = &h->uhrpanel();
    auto* zeit = panel->findChild<QLineEdit*>(QStringLiteral("Akt_zeit"));
    ASSERT_NE(zeit, nullptr);
    ASSERT_TRUE(hin_tabben(*h, knopf));
    QTest::keyClick(knopf, Qt::Key_Space);
    ASSERT_TRUE(panel->isVisible());
    // A precondition, not a result: the checks on the notes below mean something only if the panel
    // really lies over them.
    ASSERT_TRUE(panel->geometry().intersects(notizen->parentWidget()->geometry()));
    EXPECT_EQ(QApplication::focusWidget(), zeit);
    EXPECT_FALSE(notizen->isEnabled());
    for (QWidget* w : tab_runde(*h)) {
        EXPECT_NE(w, notizen);
        EXPECT_FALSE(kind("Frame2")->isAncestorOf(w)) << w->objectName().toStdString();
    }
    // The first Tab from the time field stays on the panel; typing there
    // never reaches the notes.
    zeit->setFocus();
    QWidget* naechstes = tab(*h);
    // `tab` may return null, hence the guard in the message; `isAncestorOf` is then false and the
    // check fails without a crash.
    EXPECT_TRUE(panel->isAncestorOf(naechstes)) << (naechstes ? naechstes->objectName().toStdString() : "");
    const std::string notiz_vorher = u.k.p().Notizen_Text;
    zeit->setFocus();
    QTest::keyClicks(zeit, "1");
    EXPECT_EQ(u.k.p().Notizen_Text, notiz_vorher);

    auto* schliessen = panel->findChild<QPushButton*>(QStringLiteral("Command4"));
    ASSERT_NE(schliessen, nullptr);
    // Selects the whole field, so the next keys replace the stray "1" typed above and a complete
    // time stands there again before Tab leaves the field.
    QTest::keyClick(zeit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(zeit, "12.00.00");
    ASSERT_TRUE(hin_tabben(*h, schliessen));
    QTest::keyClick(schliessen, Qt::Key_Space);
    ASSERT_FALSE(panel->isVisible());
    EXPECT_TRUE(notizen->isEnabled());
    EXPECT_TRUE(kind("Dateien")->isEnabled());
    // Closing gives the focus back to the button that opened the panel, and the notes are a Tab
    // stop again.
    EXPECT_EQ(QApplication::focusWidget(), knopf);
    EXPECT_TRUE(hin_tabben(*h, notizen));
}

// Saving through the file window leaves the notes box as the user left it:
// the caret stays where he was typing; another project's notes start anew.
TEST_F(Haupt_Test, NotesKeepTheirCaretThroughASave) {
    projektdatei("haus", "erste Zeile\r\nzweite Zeile");
    ASSERT_TRUE(starten([](Gruss& g) { g.Command1_Click(0); }));
    u.k.sitzung.Schreibgeschuetzt = 0;
    auto* n = notizen_bereit(*h);
    cursor_auf(n, 5);
    QTest::keyClicks(n, "x");
    ASSERT_EQ(u.k.p().Notizen_Text, "erstex Zeile\r\nzweite Zeile");
    h->anzeige.datei = [](Datei& f) { f.Command3_Click(); };
    h->Dateien_Click();
    ASSERT_EQ(u.k.p().Projekt_geaendert, 0) << u.melder.letzter_text();
    // "x" typed at 5 put the caret at 6. Filling the box again after the save would send it back
    // to 0, and the "y" below would land in front of "erstex" and not behind it.
    EXPECT_EQ(n->textCursor().position(), 6);
    QTest::keyClicks(n, "y");
    EXPECT_EQ(u.k.p().Notizen_Text, "erstexy Zeile\r\nzweite Zeile");
}
