/*
 * Drives three settings dialogs the way a user would and checks what ends up in the project
 * reached through p(). A test seeds project fields, builds a dialog on k, finds widgets by object
 * name and index, and edits them. It then calls or clicks a closing handler and compares the
 * fields. Edits stay inside the dialog, across page changes too, until the accepting handler
 * writes them back; cancelling leaves the project as it was. Several tests seed values or names
 * outside what the widgets accept, which must survive unless the user edits them. The last test
 * checks registration by name.
 */
#include <QTest>

#include "actions/einstellfenster.h"
#include "actions/registrieren.h"
#include "fenster_fixture.h"
#include "platform/twips.h"
#include "tastatur.h"
#include "verwerfen.h"
#include "wiedergeladen.h"

using namespace rir;
using rir::test::FensterFall;

namespace {
// Adds nothing to the base fixture, but TEST_F uses the class name as the suite name, so these
// tests are grouped under it. GoogleTest builds a fresh fixture object for each test, so fields
// seeded in one test must not be relied on in another.
struct Einstellung_Fall : FensterFall {};
} // namespace

TEST_F(Einstellung_Fall, NeustartNeuesProjektUndAbbrechen) {
    p().Projekt_geaendert = 0;
    // Outputs are grouped by eight: 100 = 12 * 8 + 4 lies in module 12. That is why the loop below
    // expects a mark on button 12 and on no other of the 64.
    p().Init_Ausgang[100] = 1;
    {
        // The inner block destroys the dialog before the final checks, so a write made during
        // destruction would be noticed as well.
        Actmask_init f(k);
        EXPECT_EQ(f.windowTitle(), "Aktionen beim Einschalten");
        EXPECT_EQ(p().Projekt_geaendert, 0);
        EXPECT_EQ(text(finde(f, "Combo1", 0)), "Ausschalten");
        EXPECT_EQ(text(finde(f, "Intens", 0)), "Aus");
        EXPECT_EQ(text(finde(f, "Label1", 5)), "O0-5");
        EXPECT_EQ(text(finde(f, "Label2", 3)), "D0-3");
        for (int m = 0; m < 64; ++m) EXPECT_EQ(ist_markiert(finde(f, "Baugruppe", m)), m == 12) << m;
        // The edits touch output 0 and dimmer 0, both still 0 in the project, so a leak past the
        // cancel handler shows up as a nonzero value.
        waehlen(finde<QComboBox>(f, "Combo1", 0), 2);
        finde<QSlider>(f, "Slider1", 0)->setValue(40);
        f.Command6_Click();
    }
    EXPECT_EQ(p().Init_Ausgang[0], 0);
    EXPECT_EQ(p().Init_Dimmer[0], 0);
    EXPECT_EQ(p().Init_Ausgang[100], 1);
    EXPECT_EQ(p().Projekt_geaendert, 0);   // cancelled: nothing changed
}

TEST_F(Einstellung_Fall, NeustartMarkenUmschalterUndOk) {
    // 97 = 12 * 8 + 1, so this name must appear in row 1 once module 12 is selected.
    p().Ausgangsname[97] = "Bad";
    Actmask_init f(k);
    finde<QAbstractButton>(f, "Baugruppe", 12)->click();
    EXPECT_EQ(text(finde(f, "Frame1")), "Baugruppe 12");
    EXPECT_EQ(text(finde(f, "Label1", 1)), "O12-1");
    EXPECT_EQ(text(finde(f, "Text1", 1)), "Bad");
    // The mark follows the edit at once, before OK: a nonzero state in any row marks the module
    // button, and setting the row back to 0 clears it again.
    waehlen(finde<QComboBox>(f, "Combo1", 1), 1);
    EXPECT_TRUE(ist_markiert(finde(f, "Baugruppe", 12)));
    EXPECT_TRUE(finde(f, "Baugruppe", 12)->font().italic());
    waehlen(finde<QComboBox>(f, "Combo1", 1), 0);
    EXPECT_FALSE(ist_markiert(finde(f, "Baugruppe", 12)));

    // Dimmer modules hold four channels, so module 3 covers channels 12 to 15 and slider 2 now
    // stands for channel 14.
    finde<QAbstractButton>(f, "Dimmbaugruppe", 3)->click();
    auto* s = finde<QSlider>(f, "Slider1", 2);
    s->setValue(37);
    EXPECT_EQ(text(finde(f, "Intens", 2)), "37");
    // The button alternates between two special states and does not return to the slider value: 37
    // becomes "Aus", then "Zustand wie vorher", then "Aus" again. Moving the slider afterwards
    // puts a number back.
    finde<QPushButton>(f, "Command1", 2)->click();
    EXPECT_EQ(text(finde(f, "Intens", 2)), "Aus");
    finde<QPushButton>(f, "Command1", 2)->click();
    EXPECT_EQ(text(finde(f, "Intens", 2)), "Zustand wie vorher");
    EXPECT_EQ(finde(f, "Intens", 2)->width(), twips(1695));
    finde<QPushButton>(f, "Command1", 2)->click();
    EXPECT_EQ(text(finde(f, "Intens", 2)), "Aus");
    s->setValue(2);
    EXPECT_EQ(text(finde(f, "Intens", 2)), "2");
    // Acts on all four channels of the shown dimmer module, replacing the value 2 just set on
    // channel 14. After OK, channels 12 to 15 therefore all hold 100.
    finde<QPushButton>(f, "Command8")->click();   // "E&inschalten"
    EXPECT_TRUE(ist_markiert(finde(f, "Dimmbaugruppe", 3)));
    finde<QLineEdit>(f, "ausgangsbez_dimmer", 0)->setText("Spots");
    // The output module and the dimmer module are selected independently. The next button sets the
    // eight outputs of module 7, 56 to 63, to code 2 and leaves the dimmer values at 100.
    finde<QAbstractButton>(f, "Baugruppe", 7)->click();
    finde<QPushButton>(f, "Command4")->click();   // "&Zustand wie vorher"
    // Leaving module 3 and coming back reloads the widgets from the dialog's own pending values.
    // Without that buffer, the 100 and the name "Spots" would be lost before OK.
    finde<QAbstractButton>(f, "Dimmbaugruppe", 0)->click();
    finde<QAbstractButton>(f, "Dimmbaugruppe", 3)->click();
    EXPECT_EQ(text(finde(f, "Intens", 1)), "100");
    EXPECT_EQ(text(finde(f, "ausgangsbez_dimmer", 0)), "Spots");
    f.Command5_Click();
    for (int c = 0; c < 4; ++c) EXPECT_EQ(p().Init_Dimmer[12 + c], 100);
    for (int o = 0; o < 8; ++o) EXPECT_EQ(p().Init_Ausgang[56 + o], 2);
    EXPECT_EQ(p().Dimmername[12], "Spots");
    // The modules viewed last are kept in the shared selection, outside the dialog.
    EXPECT_EQ(k.auswahl.Akt_Baugruppe, 7);
    EXPECT_EQ(k.auswahl.Akt_Dimmbaugruppe, 3);
    EXPECT_EQ(p().Taste_geaendert[0], 0);
}

TEST_F(Einstellung_Fall, NeustartFremdeWerteBleiben) {
    // Values only a damaged file holds: shown as stored, kept unless edited.
    p().Init_Ausgang[3] = 7;
    p().Init_Dimmer[1] = 250;
    p().Init_Dimmer[2] = 150;
    p().Init_Dimmer[3] = -3;
    // 4 * 5 = 20 is the first channel of dimmer module 5, so slider 0 edits it once that module is
    // selected.
    p().Init_Dimmer[4 * 5] = 120;
    Actmask_init f(k);
    // No list entry matches 7, so nothing is selected. Writing the index back on OK would store -1
    // in place of 7, hence untouched rows must keep their stored value.
    EXPECT_EQ(finde<QComboBox>(f, "Combo1", 3)->currentIndex(), -1);
    EXPECT_EQ(text(finde(f, "Intens", 1)), "250");
    EXPECT_EQ(text(finde(f, "Intens", 2)), "150");
    EXPECT_EQ(text(finde(f, "Intens", 3)), "-3");
    finde<QAbstractButton>(f, "Dimmbaugruppe", 5)->click();
    finde<QSlider>(f, "Slider1", 0)->setValue(60);   // edited: the user's value goes in
    // Returning to module 0 must show 150 again, so a page change may not replace an unedited
    // value with whatever the slider can represent.
    finde<QAbstractButton>(f, "Dimmbaugruppe", 0)->click();
    EXPECT_EQ(text(finde(f, "Intens", 2)), "150");
    f.Command5_Click();
    EXPECT_EQ(p().Init_Ausgang[3], 7);
    EXPECT_EQ(p().Init_Dimmer[1], 250);
    EXPECT_EQ(p().Init_Dimmer[2], 150);
    EXPECT_EQ(p().Init_Dimmer[3], -3);
    EXPECT_EQ(p().Init_Dimmer[20], 60);
}

TEST_F(Einstellung_Fall, LangeNamenBleibenGanzBisSieBearbeitetWerden) {
    const std::string lang = "Wohnzimmer Decke Fensterseite links";   // 35 characters
    p().Ausgangsname[1] = lang;
    // 8 * 4 + 2 = 34: module 4, row 2. Its name has 37 characters and is only looked at, not
    // edited, so it must come back whole after the module change and OK.
    p().Ausgangsname[8 * 4 + 2] = lang + " 2";
    p().Dimmername[0] = lang;
    p().Dimmername[4 * 3 + 1] = lang;
    Actmask_init f(k);
    EXPECT_EQ(text(finde(f, "Text1", 1)), lang);
    finde<QAbstractButton>(f, "Baugruppe", 4)->click();
    EXPECT_EQ(text(finde(f, "Text1", 2)), lang + " 2");
    finde<QAbstractButton>(f, "Dimmbaugruppe", 3)->click();
    auto* t = finde<QLineEdit>(f, "ausgangsbez_dimmer", 1);
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);   // the user types over this one
    // Real key events pass through the field's input limit. Of the 40 characters typed, 25 are
    // stored, while the longer names nobody edited stay complete.
    QTest::keyClicks(t, QString(40, QChar('y')));
    f.Command5_Click();
    EXPECT_EQ(p().Ausgangsname[1], lang);
    EXPECT_EQ(p().Ausgangsname[34], lang + " 2");
    EXPECT_EQ(p().Dimmername[0], lang);
    EXPECT_EQ(p().Dimmername[13], std::string(25, 'y'));
}

TEST_F(Einstellung_Fall, Phasenmodi) {
    p().Projekt_geaendert = 0;
    // Channels are shown 32 to a page: 37 = 32 + 5 is page 1, row 5, and 64 is page 2, row 0.
    // Labels count in fours, so channel 37 reads D9-1 (9 * 4 + 1).
    p().Dimmername[37] = "Wand";
    p().DimmerPhase[64] = 1;
    {
        Dimmermode f(k);
        EXPECT_EQ(f.windowTitle(), "Grundeinstellungen Dimmer");
        EXPECT_EQ(p().Projekt_geaendert, 0);
        for (int r = 0; r < 32; ++r) {
            EXPECT_TRUE(finde<QCheckBox>(f, "Check1", r)->isChecked());
            EXPECT_FALSE(finde<QCheckBox>(f, "Check2", r)->isChecked());
        }
        EXPECT_EQ(text(finde(f, "Label1", 16)), "D4-0");
        // A plain QCheckBox would untick on this click. The two boxes of a row act as a choice of
        // one, so the dialog has to keep the tick and leave the code at 0.
        finde<QCheckBox>(f, "Check1", 0)->click();   // the ticked box stays ticked
        EXPECT_TRUE(finde<QCheckBox>(f, "Check1", 0)->isChecked());
        EXPECT_EQ(f.DimmerPhase_edit[0], 0);
        f.abbrechen_Click();
    }
    EXPECT_EQ(p().DimmerPhase[0], 0);
    EXPECT_EQ(p().Projekt_geaendert, 0);

    Dimmermode f(k);
    reiter(f, 1);
    EXPECT_EQ(text(finde(f, "Label1", 5)), "D9-1");
    EXPECT_EQ(text(finde(f, "Text1", 5)), "Wand");
    finde<QCheckBox>(f, "Check2", 5)->click();
    EXPECT_EQ(f.DimmerPhase_edit[37], 1);
    EXPECT_FALSE(finde<QCheckBox>(f, "Check1", 5)->isChecked());
    reiter(f, 2);
    EXPECT_TRUE(finde<QCheckBox>(f, "Check2", 0)->isChecked());   // channel 64
    EXPECT_TRUE(finde<QCheckBox>(f, "Check1", 5)->isChecked());   // channel 69
    // The same 32 rows of widgets serve every page. Row 0 was ticked for channel 64 and must now
    // show channel 32, which has code 0.
    reiter(f, 1);
    EXPECT_TRUE(finde<QCheckBox>(f, "Check2", 5)->isChecked());
    EXPECT_FALSE(finde<QCheckBox>(f, "Check2", 0)->isChecked());
    // setText bypasses the block on typing, so this shows that OK does not store the name field
    // even when its text differs.
    finde<QLineEdit>(f, "Text1", 5)->setText("getippt");
    f.OK_Click();
    EXPECT_EQ(p().Projekt_geaendert, 1);
    EXPECT_EQ(p().DimmerPhase[37], 1);
    EXPECT_EQ(p().DimmerPhase[64], 1);
    EXPECT_EQ(p().Dimmername[37], "Wand");
}

// The boxes that only show a channel name or a slider's value take no
// typing: what a user types there would never be stored. Through the keys,
// then OK or "&Schliessen", saved and read back.
TEST_F(Einstellung_Fall, AnzeigefelderNehmenKeineEingabe) {
    p().Dimmername[5] = "Wand";
    {
        Dimmermode f(k);
        test::aktiv_zeigen(f);
        auto* name = finde<QLineEdit>(f, "Text1", 5);
        EXPECT_EQ(name->toolTip(), "Keine Eingabe möglich");
        name->setFocus();
        // With the cursor at the end, an editable field would go from "Wand" to "Wandx", back to
        // "Wand" and then to "Wan". The second Backspace is what exposes a field that accepts
        // deletion.
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, "x");
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClick(name, Qt::Key_Backspace);
        EXPECT_EQ(name->text(), "Wand");
        QTest::mouseClick(finde<QPushButton>(f, "OK"), Qt::LeftButton);
    }
    {
        Storentimer f(k);
        test::aktiv_zeigen(f);
        auto* wert = finde<QLineEdit>(f, "Text1", 0);
        wert->setFocus();
        QTest::keyClick(wert, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(wert, "90");
        EXPECT_EQ(wert->text(), "2  Minuten, 0  Sekunden");
        QTest::mouseClick(finde<QPushButton>(f, "Command1"), Qt::LeftButton);
    }
    const auto q = test::gespeichert_und_geladen(p());
    EXPECT_EQ(q->Dimmername[5], "Wand");
    EXPECT_EQ(q->Storen_Nachlaufzeit, 120);
}

TEST_F(Einstellung_Fall, PhasenmodusAusserhalbDerListeZeigtKeinenHaken) {
    p().DimmerPhase[32 + 3] = 5;
    p().DimmerPhase[32 + 4] = -1;
    Dimmermode f(k);
    // Ticks Check2 in row 3 just before the page change, so a tick left over from page 0 would be
    // seen on channel 35, whose code 5 matches neither box.
    finde<QCheckBox>(f, "Check2", 3)->click();   // page 0 row 3: the other box
    reiter(f, 1);
    for (int r : {3, 4}) {
        EXPECT_FALSE(finde<QCheckBox>(f, "Check1", r)->isChecked()) << r;
        EXPECT_FALSE(finde<QCheckBox>(f, "Check2", r)->isChecked()) << r;
    }
    EXPECT_TRUE(finde<QCheckBox>(f, "Check1", 5)->isChecked());
    finde<QCheckBox>(f, "Check1", 4)->click();   // ticked by the user: now code 0
    f.OK_Click();
    EXPECT_EQ(p().DimmerPhase[3], 1);
    EXPECT_EQ(p().DimmerPhase[35], 5);
    EXPECT_EQ(p().DimmerPhase[36], 0);
}

TEST_F(Einstellung_Fall, StorenparameterAusserhalbDerReglerBleiben) {
    p().Storen_Nachlaufzeit = 700;   // beyond 600
    p().Storen_Wippzeit_auf = 20;    // below 30
    p().Storen_Wippanzahl = 17;      // beyond 16
    Storentimer f(k);
    // 700 seconds is 11 * 60 + 40. The text comes from the stored value, since a slider ending at
    // 600 could not hold it.
    EXPECT_EQ(text(finde(f, "Text1", 0)), "11  Minuten, 40  Sekunden");
    EXPECT_EQ(text(finde(f, "Text1", 1)), "20  Millisekunden");
    EXPECT_EQ(text(finde(f, "Text1", 4)), "17  Wippungen");
    finde<QSlider>(f, "Slider1", 4)->setValue(3);   // only this one is changed
    f.Command1_Click();
    EXPECT_EQ(p().Storen_Nachlaufzeit, 700);
    EXPECT_EQ(p().Storen_Wippzeit_auf, 20);
    EXPECT_EQ(p().Storen_Wippzeit_ab, 110);
    EXPECT_EQ(p().Storen_Wippanzahl, 3);
}

TEST_F(Einstellung_Fall, Storenparameter) {
    p().Projekt_geaendert = 0;
    {
        Storentimer f(k);
        EXPECT_EQ(f.windowTitle(), "Storenparameter (global)");
        EXPECT_EQ(p().Projekt_geaendert, 0);
        EXPECT_EQ(text(finde(f, "Text1", 0)), "2  Minuten, 0  Sekunden");
        EXPECT_EQ(text(finde(f, "Text1", 3)), "300  Millisekunden");
        EXPECT_EQ(text(finde(f, "Text1", 4)), "6  Wippungen");
        // The display rounds to tens but the stored value does not: 35 reads as 40 and is saved as
        // 35.
        finde<QSlider>(f, "Slider1", 1)->setValue(35);
        EXPECT_EQ(text(finde(f, "Text1", 1)), "40  Millisekunden");
        finde<QSlider>(f, "Slider1", 4)->setValue(0);
        EXPECT_EQ(text(finde(f, "Text1", 4)), "Kein Wippen");
        f.Command1_Click();
    }
    EXPECT_EQ(p().Storen_Wippzeit_auf, 35);
    EXPECT_EQ(p().Projekt_geaendert, 1);
    // Cleared again so that the second window has to set the flag by itself.
    p().Projekt_geaendert = 0;
    {
        Storentimer f(k);
        finde<QSlider>(f, "Slider1", 1)->setValue(45);
        finde<QSlider>(f, "Slider1", 0)->setValue(599);
        f.Command1_Click();
    }
    EXPECT_EQ(p().Storen_Wippzeit_auf, 45);
    EXPECT_EQ(p().Storen_Nachlaufzeit, 599);
    EXPECT_EQ(p().Projekt_geaendert, 1);
    Storentimer f(k);
    // Loads the default values into the dialog only. The project still holds 45 until the closing
    // handler runs, which then stores 120, 110, 110, 300 and 6.
    finde<QPushButton>(f, "Command2")->click();
    EXPECT_EQ(text(finde(f, "Text1", 1)), "110  Millisekunden");
    EXPECT_EQ(p().Storen_Wippzeit_auf, 45);
    f.Command1_Click();
    EXPECT_EQ(p().Storen_Nachlaufzeit, 120);
    EXPECT_EQ(p().Storen_Wippzeit_auf, 110);
    EXPECT_EQ(p().Storen_Wippzeit_ab, 110);
    EXPECT_EQ(p().Storen_Wipppause, 300);
    EXPECT_EQ(p().Storen_Wippanzahl, 6);
}

// The restart states and the phase modes have OK and "Abbrechen", the blind
// parameters "&Schliessen": Escape and the close box drop their edits only
// when the user says so, and store nothing.
TEST_F(Einstellung_Fall, EscapeFragtVorDemVerwerfen) {
    p().Projekt_geaendert = 0;
    {
        SCOPED_TRACE("Actmask_init");
        // The helper is shared by all three dialogs; the lambda supplies one edit made by
        // keyboard, so that there is something to discard.
        rir::test::verwerfen_pruefen<Actmask_init>(k, m, [](Actmask_init& f) {
            auto* c = finde<QComboBox>(f, "Combo1", 3);
            c->setFocus();
            QTest::keyClick(c, Qt::Key_Down);
        });
    }
    {
        SCOPED_TRACE("Dimmermode");
        rir::test::verwerfen_pruefen<Dimmermode>(k, m, [](Dimmermode& f) {
            auto* c = finde<QCheckBox>(f, "Check2", 5);
            c->setFocus();
            QTest::keyClick(c, Qt::Key_Space);
        });
    }
    {
        SCOPED_TRACE("Storentimer");
        rir::test::verwerfen_pruefen<Storentimer>(k, m, [](Storentimer& f) {
            auto* r = finde<QSlider>(f, "Slider1", 3);
            r->setFocus();
            QTest::keyClick(r, Qt::Key_Right);
        });
    }
    EXPECT_EQ(p().Projekt_geaendert, 0);
}

TEST_F(Einstellung_Fall, AlleFensterSindBeimStarterAngemeldet) {
    Starter s;
    actions_registrieren(s);
    // Windows are looked up by string, so the compiler would not notice a renamed or forgotten
    // entry; this list does.
    for (const char* n : {"Actmask", "Actmask_uhr", "Actmask_timer", "Actmask_init", "Dimmermode", "Storentimer"})
        EXPECT_TRUE(s.vorhanden(n)) << n;
}
