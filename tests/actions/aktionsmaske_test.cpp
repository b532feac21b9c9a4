/*
 * Drives three action editor dialogs, Actmask, Actmask_uhr and Actmask_timer, through their named
 * child widgets and checks what reaches the project tables. A test seeds the project p() and the
 * selection k.auswahl first, because an editor takes its event row, title and opening page from
 * them when it is built. It then works the widgets, looking at pending edits through f.kopie(),
 * and ends with OK (Command5_Click or the O key) to store or with Command6_Click to drop. After
 * that the checks read p() itself or a saved and reloaded copy. Message boxes are counted in
 * m.gezeigt and opened windows in geoeffnet, so a test can also prove that none appeared.
 */
#include <functional>
#include <memory>
#include <QApplication>
#include <QTest>

#include "actions/aktionsmaske.h"
#include "fenster_fixture.h"
#include "wiedergeladen.h"
#include "tastatur.h"
#include "verwerfen.h"
#include "zugriffstaste.h"
#include "model/projektdatei.h"
#include "platform/twips.h"

using namespace rir;
using rir::test::FensterFall;
using rir::test::gespeichert_und_geladen;
using rir::test::zugriff;

namespace {

// Selects row 77 of the Taste tables for the editor under test. Dateityp "910" is a value with
// which the output test buttons open their window; AusgangstestUndSchemas switches to other values
// to see them refuse.
struct Actmask_Fall : FensterFall {
    Actmask_Fall() {
        k.auswahl.Akt_Taste = 77;
        k.auswahl.Ereignis_Titel = "Taste 19-1";
        p().Dateityp = "910";
    }
    // Returns a reference, so one helper both seeds and checks: schalt(12, 3) is output 12 * 8 + 3
    // = 99. It addresses the project and not the editor's working copy, so edits show up here only
    // after OK.
    i16& schalt(int baugruppe, int row) { return p().Taste_Ausgang[77][baugruppe * 8 + row]; }
    // The index is the row on the page shown, 0 to 7, and not the output number. The same widgets
    // serve whichever module is chosen, so choose the module before using them.
    QComboBox* combo(QWidget& w, int i) { return finde<QComboBox>(w, "Combo1", i); }
    QCheckBox* check1(QWidget& w, int i) { return finde<QCheckBox>(w, "Check1", i); }
};

} // namespace

// Opening and cancelling change nothing, the unsaved mark included.
TEST_F(Actmask_Fall, AbbrechenLaesstAlles) {
    schalt(3, 1) = 2;
    p().Ausgangsname[5] = "alt";
    p().Projekt_geaendert = 0;
    {
        // The inner block destroys the editor before the project is checked, so a write made on
        // closing or in the destructor would be caught as well.
        Actmask f(k);
        EXPECT_EQ(f.objectName(), "Actmask");
        EXPECT_EQ(f.windowTitle(), "Funktionen für Ereignis: Taste 19-1");
        EXPECT_EQ(p().Projekt_geaendert, 0);
        // Output 25 is the one action set, so the editor opens on module 3 (25 / 8). Module 0 has
        // to be chosen first for row 0 to mean output 0 and for name field 5 to mean name 5.
        finde<QAbstractButton>(f, "Baugruppe", 0)->click();
        finde<QLineEdit>(f, "Text1", 5)->setText("neu");
        check1(f, 0)->click();
        // The entry number of a function list is also the code that is stored, so entry 2 would
        // become code 2 for output 0 if the edit were confirmed.
        waehlen(combo(f, 0), 2);
        f.Command6_Click();
        EXPECT_EQ(k.arbeit->Ausgangsname_edit[5], "neu");   // scratch keeps the discarded name
    }
    EXPECT_EQ(p().Ausgangsname[5], "alt");
    EXPECT_EQ(schalt(0, 0), 0);
    EXPECT_EQ(schalt(3, 1), 2);
    EXPECT_EQ(p().Taste_geaendert[77], 0);
    EXPECT_EQ(p().Projekt_geaendert, 0);
}

TEST_F(Actmask_Fall, OkOhneAenderungUndNachUmbenennenLaesstDasFlag) {
    // Both earlier values are tried because OK must neither set the mark nor clear one left by an
    // earlier edit.
    for (u8 vorher : {u8{0}, u8{1}}) {
        p().Taste_geaendert[77] = vorher;
        Actmask f(k);
        // Names belong to the project and not to the event's actions. OK stores them, yet they do
        // not count as a change of row 77.
        finde<QLineEdit>(f, "Text1", 2)->setText("Küchenlicht Decke");
        finde<QLineEdit>(f, "Txtbox_timerbez", 3)->setText("Treppe");
        f.Command5_Click();
        EXPECT_EQ(p().Taste_geaendert[77], vorher);
        EXPECT_EQ(p().Ausgangsname[2], "Küchenlicht Decke");
        EXPECT_EQ(p().Timername[3], "Treppe");
    }
}

TEST_F(Actmask_Fall, ErsterReiterUndErsteModule) {
    {
        Actmask f(k);   // no action at all
        EXPECT_EQ(finde<QTabBar>(f, "TabStrip1")->currentIndex(), 0);
        EXPECT_EQ(k.auswahl.Akt_Baugruppe, 0);
        EXPECT_EQ(k.auswahl.Akt_Dimmbaugruppe, 0);
        EXPECT_EQ(finde<QTabBar>(f, "TabStrip1")->tabText(0), "&Schalten (---------)");
        EXPECT_FALSE(ist_markiert(finde(f, "Label1")));
        EXPECT_TRUE(gezeigt(finde(f, "Frame5")));
        EXPECT_FALSE(gezeigt(finde(f, "Frame8")));
    }
    // Seeded between two editors, since a fresh editor picks its opening tab from the tables. With
    // no switch or dimmer action, the first tab that has something is the third, index 2.
    p().Taste_Timer[77][4] = 1;
    {
        Actmask f(k);   // timer codes only
        EXPECT_EQ(finde<QTabBar>(f, "TabStrip1")->currentIndex(), 2);
        EXPECT_TRUE(gezeigt(finde(f, "Frame8")));
        EXPECT_FALSE(gezeigt(finde(f, "Frame5")));
        EXPECT_TRUE(ist_markiert(finde(f, "Check4", 4)));
        EXPECT_TRUE(ist_markiert(finde(f, "Label3")));
    }
    // Outputs 96 and 62 now hold codes. The lowest module with an action wins, so the editor opens
    // on 62 / 8 = 7 and not on 12, whatever the order of writing. The switch tab also goes before
    // the timer code still set in slot 4.
    schalt(12, 0) = 1;
    schalt(7, 6) = 4;
    Actmask f(k);
    EXPECT_EQ(finde<QTabBar>(f, "TabStrip1")->currentIndex(), 0);
    EXPECT_EQ(k.auswahl.Akt_Baugruppe, 7);
    EXPECT_TRUE(ist_markiert(finde(f, "Baugruppe", 7)));
    // Module 12 holds an action too, and its button shows this by the italic font although the
    // page of module 7 is open.
    EXPECT_TRUE(finde(f, "Baugruppe", 12)->font().italic());
    EXPECT_FALSE(ist_markiert(finde(f, "Baugruppe", 8)));
    finde<QAbstractButton>(f, "Baugruppe", 20)->click();
    EXPECT_EQ(k.auswahl.Akt_Baugruppe, 20);
    // Leaving the tab and coming back picks the lowest module with an action again, so the user's
    // choice of 20 gives way to 7. Page labels and the pressed button must follow that number.
    reiter(f, 1);
    reiter(f, 0);
    EXPECT_EQ(k.auswahl.Akt_Baugruppe, 7);
    EXPECT_EQ(text(check1(f, 6)), "O7-6");
    EXPECT_TRUE(finde<QAbstractButton>(f, "Baugruppe", 7)->isChecked());
    // The tab already shown: nothing changes.
    finde<QAbstractButton>(f, "Baugruppe", 30)->click();
    // Calls the handler without a change of tab. It must tell this apart from a real change,
    // otherwise module 30 would jump back to 7.
    f.TabStrip1_Click();
    EXPECT_EQ(k.auswahl.Akt_Baugruppe, 30);
    // Tooltips of the number buttons only on the first 16 and 8.
    EXPECT_EQ(finde(f, "Baugruppe", 15)->toolTip(), "Nummernbereich auswählen");
    EXPECT_TRUE(finde(f, "Baugruppe", 16)->toolTip().isEmpty());
    EXPECT_EQ(finde(f, "Dimmbaugruppe", 7)->toolTip(), "Nummernbereich auswählen");
    EXPECT_TRUE(finde(f, "Dimmbaugruppe", 8)->toolTip().isEmpty());
}

TEST_F(Actmask_Fall, SeiteEinesModulsUndAktivitaetsbox) {
    // Output 99 gets code 3, which the list shows as "Impuls". The names start at 96 because
    // module 12 covers outputs 96 to 103.
    schalt(12, 3) = 3;
    for (int i = 0; i < 8; ++i) k.p().Ausgangsname[96 + i] = "Name " + std::to_string(i);
    Actmask f(k);
    finde<QAbstractButton>(f, "Baugruppe", 12)->click();
    EXPECT_EQ(text(finde(f, "Frame1")), "Baugruppe 12");
    EXPECT_EQ(text(check1(f, 0)), "O12-0");
    EXPECT_EQ(text(check1(f, 7)), "O12-7");
    EXPECT_EQ(text(finde(f, "Text1", 7)), "Name 7");
    EXPECT_TRUE(check1(f, 3)->isChecked());
    EXPECT_EQ(text(combo(f, 3)), "Impuls");
    EXPECT_FALSE(gezeigt(combo(f, 4)));

    // Ticking a cleared box shows "-", keeps code 0 and marks nothing yet.
    check1(f, 5)->click();
    EXPECT_TRUE(gezeigt(combo(f, 5)));
    EXPECT_EQ(combo(f, 5)->currentIndex(), 0);
    EXPECT_EQ(f.kopie().Ausgang_edit(77, 101), 0);
    // Going to another module and back fills the page from the working copy again, where row 3
    // still holds code 3 and row 5 still holds 0 (output 12 * 8 + 5 = 101).
    finde<QAbstractButton>(f, "Baugruppe", 0)->click();
    finde<QAbstractButton>(f, "Baugruppe", 12)->click();
    check1(f, 3)->click();   // clear: code 0, module unmarked
    EXPECT_FALSE(ist_markiert(finde(f, "Baugruppe", 12)));
    // Output 99 held the only code of the event, so clearing it takes away the mark of the module
    // and the tab's own state together.
    EXPECT_EQ(f.Schalten_belegt, 0);
    // Clearing wrote code 0 and did not keep the 3 anywhere, so a new tick starts from "-".
    check1(f, 3)->click();   // ticked again shows "-", not "Impuls"
    EXPECT_EQ(combo(f, 3)->currentIndex(), 0);
    // Code 1 is "Aus", which is an action like the others. Only code 0 means none, so the module
    // and the tab are marked again.
    waehlen(combo(f, 5), 1);
    EXPECT_EQ(f.kopie().Ausgang_edit(77, 101), 1);
    EXPECT_TRUE(ist_markiert(finde(f, "Baugruppe", 12)));
    EXPECT_EQ(finde<QTabBar>(f, "TabStrip1")->tabText(0), "&Schalten (aktiviert)");
    f.Command5_Click();
    EXPECT_EQ(schalt(12, 5), 1);
    EXPECT_EQ(schalt(12, 3), 0);
    EXPECT_EQ(p().Taste_geaendert[77], 1);
}

TEST_F(Actmask_Fall, StorenpaarRegel) {
    Actmask f(k);
    // "Ein" next to "Store ab": refused with the information icon.
    check1(f, 3)->click();
    // Outputs are paired as 0/1, 2/3 and so on. Code 5 reads "Store auf" on the even row and
    // "Store ab" on the odd one, so the direction lies in which row of the pair carries the code.
    waehlen(combo(f, 3), 5);
    check1(f, 2)->click();
    // A plain switching function may not stand beside a blind direction already chosen. The
    // refused row falls back to "-" with code 0 but keeps its tick, and the partner keeps its 5.
    waehlen(combo(f, 2), 2);
    ASSERT_EQ(m.gezeigt.size(), 1u);
    EXPECT_EQ(m.gezeigt.back().text, kStoren_Verboten);
    EXPECT_EQ(m.gezeigt.back().symbol, Symbol::Information);
    EXPECT_TRUE(m.gezeigt.back().titel.empty());
    EXPECT_EQ(combo(f, 2)->currentIndex(), 0);
    EXPECT_TRUE(check1(f, 2)->isChecked());
    EXPECT_EQ(f.kopie().Ausgang_edit(77, 2), 0);
    EXPECT_EQ(f.kopie().Ausgang_edit(77, 3), 5);
    waehlen(combo(f, 2), 7);   // "Thermo" too
    EXPECT_EQ(f.kopie().Ausgang_edit(77, 2), 0);
    EXPECT_EQ(m.gezeigt.size(), 2u);

    // "Store auf" on row 2 makes row 3 give way.
    waehlen(combo(f, 3), 2);
    // The order of choices decides who yields. A blind direction chosen now wins: the codes go
    // from 0/2 to 5/0, and a message tells the user that the partner was reset. The reverse order
    // above was refused.
    waehlen(combo(f, 2), 5);
    EXPECT_EQ(m.letzter_text(), kStoren_Desaktiviert);
    EXPECT_EQ(combo(f, 3)->currentIndex(), 0);
    EXPECT_TRUE(check1(f, 3)->isChecked());
    EXPECT_EQ(f.kopie().Ausgang_edit(77, 2), 5);
    EXPECT_EQ(f.kopie().Ausgang_edit(77, 3), 0);

    // "Store stop" ticks the inactive partner.
    const auto boxen = m.gezeigt.size();
    check1(f, 5)->click();
    // Stopping a blind needs both outputs. Code 6 chosen on row 5 is therefore written to row 4 as
    // well, which also gets its tick and shows its list.
    waehlen(combo(f, 5), 6);
    EXPECT_TRUE(check1(f, 4)->isChecked());
    EXPECT_TRUE(gezeigt(combo(f, 4)));
    EXPECT_EQ(combo(f, 4)->currentIndex(), 6);
    EXPECT_EQ(f.kopie().Ausgang_edit(77, 4), 6);
    EXPECT_EQ(f.kopie().Ausgang_edit(77, 5), 6);
    EXPECT_EQ(m.gezeigt.size(), boxen);
    // "Ein" next to "Store stop" and "Aus" next to a blind change nothing.
    waehlen(combo(f, 4), 2);
    EXPECT_EQ(f.kopie().Ausgang_edit(77, 5), 6);
    EXPECT_EQ(m.gezeigt.size(), boxen);
}

TEST_F(Actmask_Fall, Schnellknoepfe) {
    // The codes on rows 1 and 3 are there to be overwritten by the quick buttons. Output 72 lies
    // on module 9, off the page, and shows later whether a button reaches beyond the page.
    schalt(0, 1) = 2;
    schalt(0, 3) = 4;
    schalt(9, 0) = 1;
    Actmask f(k);
    // Writes 5 to the even rows and 0 to the odd ones, so the codes 2 and 4 seeded on rows 1 and 3
    // disappear along with their ticks and lists.
    finde<QPushButton>(f, "Command7")->click();   // "Alle 4 Storen auf"
    EXPECT_EQ(text(finde(f, "Command7")), "Alle 4 Storen auf");
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(f.kopie().Ausgang_edit(77, i), i % 2 == 0 ? 5 : 0) << i;
        EXPECT_EQ(check1(f, i)->isChecked(), i % 2 == 0) << i;
        EXPECT_EQ(gezeigt(combo(f, i)), i % 2 == 0) << i;
    }
    finde<QPushButton>(f, "Command9")->click();   // "Alle 4 Storen stop"
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f.kopie().Ausgang_edit(77, i), 6);
    // The quick buttons set whole pairs at once to a valid combination, so they raise none of the
    // messages that single choices do.
    EXPECT_TRUE(m.gezeigt.empty());
    // Works on all modules and not just the page shown: output 72 on module 9 loses its code while
    // page 0 is open.
    finde<QPushButton>(f, "Command11")->click();   // "Alle 512 Ausgänge neutral"
    EXPECT_FALSE(ist_markiert(finde(f, "Baugruppe", 9)));
    EXPECT_EQ(f.Schalten_belegt, 0);
    finde<QPushButton>(f, "Command10")->click();   // "Alle 512 Ausgänge aus"
    EXPECT_EQ(k.auswahl.Akt_Baugruppe, 0);
    f.Command5_Click();
    // ASSERT stops at the first wrong output instead of reporting hundreds. The neighbouring row
    // 78 is checked afterwards to show that the button stayed within the edited event.
    for (int o = 0; o < kAusgaenge; ++o) ASSERT_EQ(p().Taste_Ausgang[77][o], 1) << o;
    EXPECT_EQ(p().Taste_Ausgang[78][0], 0);
}

TEST_F(Actmask_Fall, AusgangstestUndSchemas) {
    Actmask f(k);
    finde<QAbstractButton>(f, "Baugruppe", 4)->click();
    // The name is typed but never confirmed. The test window must still receive it, so it has to
    // be given the edited names and not those of the project.
    finde<QLineEdit>(f, "Text1", 1)->setText("getippt");
    // The type is changed after the editor was built and still takes effect, so it is read at the
    // click. The refusal is one message, and no window opens.
    p().Dateityp = "900";
    finde<QPushButton>(f, "Command17")->click();
    ASSERT_EQ(m.gezeigt.size(), 1u);
    EXPECT_EQ(m.gezeigt[0].text, Formatsperre_Text());
    EXPECT_EQ(m.gezeigt[0].symbol, Symbol::Keins);
    EXPECT_EQ(m.gezeigt[0].knoepfe, Knoepfe::OK);
    EXPECT_TRUE(geoeffnet.empty());
    p().Dateityp = "";
    finde<QPushButton>(f, "Command17")->click();
    ASSERT_EQ(geoeffnet.size(), 1u);
    EXPECT_EQ(geoeffnet[0].name, "Ausgangssimulation_Switch");
    EXPECT_EQ(geoeffnet[0].baugruppe, 4);
    EXPECT_EQ(geoeffnet[0].namen[1], "getippt");
    finde<QPushButton>(f, "Command14")->click();
    EXPECT_EQ(geoeffnet.back().foto, 1);
    finde<QPushButton>(f, "Command15")->click();
    EXPECT_EQ(geoeffnet.back().foto, 4);
    p().Dateityp = "800";
    finde<QPushButton>(f, "Command16")->click();
    // Still three windows: the switch test and the two pictures. The dimmer test applies the same
    // check of the type as the switch test.
    EXPECT_EQ(geoeffnet.size(), 3u);
    p().Dateityp = "910";
    // click() works on a button whose tab is not in front. The dimmer test must take this module
    // number, 6, and not the 4 chosen on the switch page.
    finde<QAbstractButton>(f, "Dimmbaugruppe", 6)->click();
    finde<QPushButton>(f, "Command16")->click();
    EXPECT_EQ(geoeffnet.back().name, "Ausgangssimulation_Dim");
    EXPECT_EQ(geoeffnet.back().baugruppe, 6);
}

TEST_F(Actmask_Fall, DimmerseiteMitUmUndMem) {
    auto& d = p().Taste_Dimmer[77];
    // A module has four dimmer channels, so channel 20 is 5 * 4 + 0. The value 17 joins two things
    // in one field: 1 for the long press up and 16 for the Um flag, which the page shows as two
    // separate boxes.
    d[20][kAuf] = 17;   // module 5, channel 0
    d[20][kHelligkeit] = 50;
    d[21][kAuf] = 16;   // Um alone: unticked row
    Actmask f(k);
    // No switch code is set, so the dimmer tab opens first, and on module 5 because channels 20
    // and 21 are the only ones with values.
    EXPECT_EQ(finde<QTabBar>(f, "TabStrip1")->currentIndex(), 1);
    EXPECT_EQ(k.auswahl.Akt_Dimmbaugruppe, 5);
    EXPECT_EQ(text(finde(f, "Check2", 0)), "D5-0");
    EXPECT_EQ(text(finde(f, "Frame3")), "Baugruppe 5");
    EXPECT_TRUE(finde<QCheckBox>(f, "Check2", 0)->isChecked());
    EXPECT_TRUE(finde<QCheckBox>(f, "Check_auf", 0)->isChecked());
    EXPECT_TRUE(finde<QCheckBox>(f, "Check3", 0)->isChecked());
    EXPECT_TRUE(gezeigt(finde(f, "Check3", 0)));
    EXPECT_EQ(text(finde(f, "Intens", 0)), "50");
    EXPECT_FALSE(finde<QCheckBox>(f, "Check2", 1)->isChecked());
    EXPECT_FALSE(gezeigt(finde(f, "Slider1", 1)));

    // "<>": 50 -> "Keine Änderung" (wide, tempo hidden) -> "Aus".
    finde<QPushButton>(f, "Command1", 0)->click();
    EXPECT_EQ(text(finde(f, "Intens", 0)), "Keine Änderung");
    EXPECT_EQ(finde(f, "Intens", 0)->width(), twips(1815));
    EXPECT_FALSE(gezeigt(finde(f, "Tempo", 0)));
    EXPECT_FALSE(gezeigt(finde(f, "Check3", 0)));
    finde<QPushButton>(f, "Command1", 0)->click();
    EXPECT_EQ(text(finde(f, "Intens", 0)), "Aus");
    EXPECT_EQ(finde(f, "Intens", 0)->width(), twips(495));
    EXPECT_TRUE(gezeigt(finde(f, "Tempo", 0)));
    EXPECT_EQ(f.kopie().Dimmer_edit(77, 20, kHelligkeit), 1);

    // All-4 tempo: every channel of the module, unticked ones included.
    EXPECT_FALSE(gezeigt(finde(f, "Tempo", 4)));
    // Index 4 of Tempo is the list for all four channels; 0 to 3 belong to the rows. It appears
    // once the common slider has given the channels a brightness.
    finde<QSlider>(f, "Slider2")->setValue(30);
    EXPECT_TRUE(gezeigt(finde(f, "Tempo", 4)));
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(finde<QCheckBox>(f, "Check2", c)->isChecked());
    // One choice writes code 6 to channels 20 to 23 and updates their own lists, while the
    // brightness of 30 set by the slider stays.
    waehlen(finde<QComboBox>(f, "Tempo", 4), 6);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(f.kopie().Dimmer_edit(77, 20 + c, kTempo), 6);
        EXPECT_EQ(text(finde(f, "Tempo", c)), "5 Sek.");
        EXPECT_EQ(f.kopie().Dimmer_edit(77, 20 + c, kHelligkeit), 30);
    }
    // Ticking or clearing a row hides the all-4 controls again.
    finde<QCheckBox>(f, "Check2", 3)->click();
    EXPECT_FALSE(gezeigt(finde(f, "Tempo", 4)));
    EXPECT_EQ(finde<QSlider>(f, "Slider2")->value(), 0);
    EXPECT_EQ(f.kopie().Dimmer_edit(77, 23, kTempo), 0);

    f.Command5_Click();
    // The working copy keeps the flag apart from the long press, and OK joins them again: 1 + 16 =
    // 17 for channel 20 and 0 + 16 = 16 for channel 21.
    EXPECT_EQ(p().Taste_Dimmer[77][20][kAuf], 17);
    EXPECT_EQ(p().Taste_Dimmer[77][21][kAuf], 16);   // the hidden Um flag comes back
    EXPECT_EQ(p().Taste_Dimmer[77][21][kHelligkeit], 30);
}

TEST_F(Actmask_Fall, DimmerseiteAlleVierUndAlle128) {
    p().Taste_Dimmer[77][9][kAb] = 17;    // module 2, channel 1: long press down and Mem
    // A value in the neighbouring event's row, which must outlast the buttons that act on all 128
    // channels.
    p().Taste_Dimmer[78][0][kHelligkeit] = 40;
    Actmask f(k);
    // The mouse and key events further down are sent to the widgets as real input, so the window
    // has to be visible, unlike for click().
    f.show();
    // Ticking the row of an all-zero channel writes nothing.
    finde<QAbstractButton>(f, "Dimmbaugruppe", 3)->click();
    finde<QCheckBox>(f, "Check2", 2)->click();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(f.kopie().Dimmer_edit(77, 14, t), 0);
    // The tick is worked out from the record each time a page is shown. Channel 14 (3 * 4 + 2) is
    // still all zero, so its tick is gone on return.
    finde<QAbstractButton>(f, "Dimmbaugruppe", 0)->click();
    finde<QAbstractButton>(f, "Dimmbaugruppe", 3)->click();
    EXPECT_FALSE(finde<QCheckBox>(f, "Check2", 2)->isChecked());

    // All-4 slider at 0 ticks every row with "Keine Änderung"; Um then reaches
    // the hidden boxes by the mouse, not by the keyboard.
    finde<QSlider>(f, "Slider2")->setValue(10);
    finde<QSlider>(f, "Slider2")->setValue(0);
    for (int c = 0; c < 4; ++c) {
        EXPECT_TRUE(finde<QCheckBox>(f, "Check2", c)->isChecked());
        EXPECT_EQ(text(finde(f, "Intens", c)), "Keine Änderung");
        EXPECT_FALSE(gezeigt(finde(f, "Check3", c)));
    }
    auto* um_alle = finde<QCheckBox>(f, "Check5");
    ASSERT_TRUE(gezeigt(um_alle));
    um_alle->setFocus();
    // The space key ticks the common Um box itself, but the flags of channels 12 to 15 stay 0,
    // because their own boxes are hidden at brightness 0.
    QTest::keyClick(um_alle, Qt::Key_Space);
    EXPECT_TRUE(um_alle->isChecked());
    for (int c = 0; c < 4; ++c) EXPECT_EQ(f.kopie().Um_Merker[12 + c], 0);
    // Two clicks are needed: the key press left the box ticked, so the first click unticks it and
    // the second ticks it and sets the flags. The point lies close to the left edge, on the tick
    // box itself.
    QTest::mouseClick(um_alle, Qt::LeftButton, {}, QPoint(4, um_alle->height() / 2));
    QTest::mouseClick(um_alle, Qt::LeftButton, {}, QPoint(4, um_alle->height() / 2));
    EXPECT_TRUE(um_alle->isChecked());
    for (int c = 0; c < 4; ++c) EXPECT_EQ(f.kopie().Um_Merker[12 + c], 1) << c;
    // Channels without a long press show unticked at the next showing.
    finde<QAbstractButton>(f, "Dimmbaugruppe", 0)->click();
    finde<QAbstractButton>(f, "Dimmbaugruppe", 3)->click();
    EXPECT_FALSE(finde<QCheckBox>(f, "Check2", 0)->isChecked());

    // "Alle 128 Dimmer aus": brightness "Aus", tempo 0, no long press, flags kept.
    finde<QPushButton>(f, "Command12")->click();
    for (int ch = 0; ch < kDimmerkanaele; ++ch) {
        ASSERT_EQ(f.kopie().Dimmer_edit(77, ch, kHelligkeit), 1) << ch;
        ASSERT_EQ(f.kopie().Dimmer_edit(77, ch, kAb), 0) << ch;
    }
    // The 17 seeded on channel 9 was split on loading. The button clears the long press part, 1,
    // while the Mem flag stays set, just as the Um flag set by mouse on channel 13 does.
    EXPECT_EQ(f.kopie().Mem_Merker[9], 1);
    EXPECT_EQ(f.kopie().Um_Merker[13], 1);
    EXPECT_EQ(f.kopie().Dimmer_edit(78, 0, kHelligkeit), 40);
    for (int c = 0; c < 4; ++c) {
        EXPECT_TRUE(finde<QCheckBox>(f, "Check2", c)->isChecked());
        EXPECT_EQ(text(finde(f, "Intens", c)), "Aus");
        EXPECT_EQ(text(finde(f, "Tempo", c)), "Sehr hoch");
    }
    // "Alle 128 Dimmer neutral" leaves no flag behind unticked rows either.
    finde<QPushButton>(f, "Command13")->click();
    f.Command5_Click();
    // Without clearing the flags, OK would add 16 again to channel 9 and to channels 12 to 15, and
    // fields of rows shown unticked would not be zero.
    for (int ch = 0; ch < kDimmerkanaele; ++ch)
        for (int t = 0; t < 4; ++t) ASSERT_EQ(p().Taste_Dimmer[77][ch][t], 0) << ch << "/" << t;
    EXPECT_EQ(p().Taste_Dimmer[78][0][kHelligkeit], 40);
}

TEST_F(Actmask_Fall, DimmerseiteNeutralUndRegler) {
    Actmask f(k);
    reiter(f, 1);
    finde<QCheckBox>(f, "Check2", 0)->click();
    finde<QCheckBox>(f, "Check_auf", 0)->click();
    finde<QCheckBox>(f, "Check_mem", 0)->click();
    EXPECT_TRUE(ist_markiert(finde(f, "Dimmbaugruppe", 0)));
    // The field holds just the long press, 1. The Mem tick is kept in Mem_Merker until OK.
    EXPECT_EQ(f.kopie().Dimmer_edit(77, 0, kAuf), 1);
    finde<QSlider>(f, "Slider1", 0)->setValue(1);
    EXPECT_EQ(text(finde(f, "Intens", 0)), "Aus");
    // A tempo is chosen while its list can be seen, so that the next step can show that hiding the
    // list does not erase the 9.
    waehlen(finde<QComboBox>(f, "Tempo", 0), 9);
    finde<QSlider>(f, "Slider1", 0)->setValue(0);   // tempo and flags stay behind the hidden controls
    EXPECT_FALSE(gezeigt(finde(f, "Tempo", 0)));
    EXPECT_EQ(f.kopie().Dimmer_edit(77, 0, kTempo), 9);
    EXPECT_EQ(f.kopie().Mem_Merker[0], 1);
    finde<QPushButton>(f, "Command19")->click();   // page neutral
    EXPECT_FALSE(finde<QCheckBox>(f, "Check2", 0)->isChecked());
    for (int t = 0; t < 4; ++t) EXPECT_EQ(f.kopie().Dimmer_edit(77, 0, t), 0);
    EXPECT_EQ(f.kopie().Mem_Merker[0], 0);
    EXPECT_FALSE(ist_markiert(finde(f, "Dimmbaugruppe", 0)));
    EXPECT_EQ(finde<QTabBar>(f, "TabStrip1")->tabText(1), "&Dimmen (---------)");
    f.Command5_Click();
    // The record went from all zero through several edits back to all zero. OK compares the result
    // with what was stored, so the passing edits leave no mark.
    EXPECT_EQ(p().Taste_geaendert[77], 0);
}

TEST_F(Actmask_Fall, Timerseite) {
    p().Taste_Timer[77][5] = 2;
    p().Taste_Timer[77][6] = 1;
    {
        Actmask f(k);
        EXPECT_TRUE(finde<QCheckBox>(f, "Check4", 5)->isChecked());
        EXPECT_EQ(text(finde(f, "Check4", 5)), "T5");
        EXPECT_EQ(text(finde(f, "Combo_timerfkt", 5)), "Stop & Reset");
        EXPECT_FALSE(gezeigt(finde(f, "Combo_timerfkt", 0)));
        EXPECT_EQ(finde<QTabBar>(f, "TabStrip1")->tabText(2), "&Timer (aktiviert)");
        // Clearing drops code 2 for good, as on the switch page, so the second tick starts at "-"
        // and slot 5 ends as 0.
        finde<QCheckBox>(f, "Check4", 5)->click();   // clear
        finde<QCheckBox>(f, "Check4", 5)->click();   // tick again: "-"
        EXPECT_EQ(text(finde(f, "Combo_timerfkt", 5)), "-");
        finde<QCheckBox>(f, "Check4", 9)->click();   // ticked without a function
        EXPECT_FALSE(ist_markiert(finde(f, "Check4", 9)));
        // The function is chosen without ticking the box first. The code alone makes slot 15 an
        // action, and OK stores 3.
        waehlen(finde<QComboBox>(f, "Combo_timerfkt", 15), 3);
        EXPECT_TRUE(ist_markiert(finde(f, "Check4", 15)));
        f.Command5_Click();
    }
    EXPECT_EQ(p().Taste_Timer[77][5], 0);
    EXPECT_EQ(p().Taste_Timer[77][9], 0);
    EXPECT_EQ(p().Taste_Timer[77][15], 3);
    EXPECT_EQ(p().Taste_Timer[77][6], 1);
    EXPECT_EQ(p().Taste_geaendert[77], 1);
    // Slot 9 was ticked without a function, so 0 was stored, and a new editor has nothing from
    // which to show a tick.
    Actmask f(k);
    EXPECT_FALSE(finde<QCheckBox>(f, "Check4", 9)->isChecked());
}

namespace {
// Selects row 200 of the Uhr tables. The title given here appears after the fixed text in the
// window title.
struct Uhr_Fall : FensterFall {
    Uhr_Fall() {
        k.auswahl.Akt_Schaltzeit = 200;
        k.auswahl.Ereignis_Titel = "Licht - 07:30";
    }
};
} // namespace

TEST_F(Uhr_Fall, LadenListenUndSperren) {
    // In the switching time tables, field kAb of a dimmer holds a lock code instead of a long
    // press. Channel 22 carries the code and nothing else; channel 23 has a brightness too.
    p().Uhr_Dimmer[200][5 * 4 + 2][kAb] = 1;
    p().Uhr_Dimmer[200][5 * 4 + 3][kAb] = 2;
    p().Uhr_Dimmer[200][5 * 4 + 3][kHelligkeit] = 60;
    // Output 73 is module 9, row 1. Code 10 is one of the functions that also lock the output, for
    // which this editor's list has 21 entries.
    p().Uhr_Ausgang[200][9 * 8 + 1] = 10;
    p().Uhr_Ausgang[201][0] = 3;
    Actmask_uhr f(k);
    EXPECT_EQ(f.objectName(), "Actmask_uhr");
    EXPECT_EQ(f.windowTitle(), "Funktionen für Schaltzeit: Licht - 07:30");
    EXPECT_EQ(text(finde(f, "Frame7")), "Szenenlicht einstellen und Ausgänge sperren");
    EXPECT_EQ(finde<QComboBox>(f, "Combo1", 0)->count(), 21);
    EXPECT_EQ(finde<QComboBox>(f, "Combo1", 1)->itemText(17), "Store ab und entsperren");
    EXPECT_EQ(finde<QComboBox>(f, "Combo1", 0)->toolTip(), "Funktion für diesen Ausgang, zur programmierten Schaltzeit");
    EXPECT_EQ(k.auswahl.Akt_Baugruppe, 9);
    EXPECT_EQ(text(finde(f, "Combo1", 1)), "Um (Schrittsch.) und sperren");

    reiter(f, 1);
    EXPECT_EQ(k.auswahl.Akt_Dimmbaugruppe, 5);
    auto* row2 = finde<QCheckBox>(f, "Check2", 2);
    // A lock code by itself counts as an action, so the row is ticked and its lock list is shown,
    // although the brightness is 0 and the tempo list is hidden.
    EXPECT_TRUE(row2->isChecked());
    EXPECT_EQ(text(finde(f, "Intens", 2)), "Keine Änderung");
    EXPECT_FALSE(gezeigt(finde(f, "Tempo", 2)));
    EXPECT_TRUE(gezeigt(finde(f, "Combo3", 2)));
    EXPECT_EQ(text(finde(f, "Combo3", 2)), "Sperre ein");
    EXPECT_FALSE(gezeigt(finde(f, "Combo3", 0)));
    // "-" in the lock list: the row stays ticked now, unticked at the next showing.
    waehlen(finde<QComboBox>(f, "Combo3", 2), 0);
    EXPECT_TRUE(row2->isChecked());
    EXPECT_EQ(f.kopie().Dimmer_edit(200, 22, kAb), 0);
    finde<QAbstractButton>(f, "Dimmbaugruppe", 0)->click();
    finde<QAbstractButton>(f, "Dimmbaugruppe", 5)->click();
    EXPECT_FALSE(row2->isChecked());
    f.Command5_Click();
    EXPECT_EQ(p().Uhr_Dimmer[200][23][kAb], 2);   // passes through unchanged
    EXPECT_EQ(p().Uhr_Dimmer[200][22][kAb], 0);
    EXPECT_EQ(p().Uhr_geaendert[200], 1);
    // The neighbouring row 201 has a code of its own; neither that code nor its change mark may be
    // touched by storing row 200.
    EXPECT_EQ(p().Uhr_geaendert[201], 0);
    EXPECT_EQ(p().Uhr_Ausgang[201][0], 3);
}

TEST_F(Uhr_Fall, StorenregelMitSperrvarianten) {
    Actmask_uhr f(k);
    auto combo = [&](int i) { return finde<QComboBox>(f, "Combo1", i); };
    finde<QCheckBox>(f, "Check1", 3)->click();
    waehlen(combo(3), 17);
    finde<QCheckBox>(f, "Check1", 2)->click();
    // The pair rule looks at what a function does to the relay and not at the bare codes 2 and 5,
    // so the variants with locking or unlocking fall under it as well.
    waehlen(combo(2), 8);   // "Ein und sperren" next to "Store ab und entsperren"
    ASSERT_EQ(m.gezeigt.size(), 1u);
    EXPECT_EQ(m.gezeigt[0].text, kStoren_Verboten);
    // The same text as in Actmask, but this editor shows it without an icon.
    EXPECT_EQ(m.gezeigt[0].symbol, Symbol::Keins);
    EXPECT_EQ(f.kopie().Ausgang_edit(200, 2), 0);
    EXPECT_EQ(f.kopie().Ausgang_edit(200, 3), 17);
    EXPECT_TRUE(finde<QCheckBox>(f, "Check1", 2)->isChecked());
    // "Impuls" and "Um ... und entsperren" switch the relay on as "Ein" does.
    for (int x : {3, 16}) {
        waehlen(combo(2), x);
        EXPECT_EQ(m.letzter_text(), kStoren_Verboten) << x;
        EXPECT_EQ(combo(2)->currentIndex(), 0) << x;
        EXPECT_EQ(f.kopie().Ausgang_edit(200, 2), 0) << x;
        EXPECT_EQ(f.kopie().Ausgang_edit(200, 3), 17) << x;
    }
    EXPECT_EQ(m.gezeigt.size(), 3u);
    // Row 2 may take 19 beside the blind direction on row 3, because this function leaves the
    // relay alone.
    waehlen(combo(2), 19);   // only locking switches nothing
    EXPECT_EQ(f.kopie().Ausgang_edit(200, 2), 19);
    EXPECT_EQ(m.gezeigt.size(), 3u);

    finde<QCheckBox>(f, "Check1", 5)->click();
    // The partner receives the same variant, 12, and not the plain stop code 6, so both outputs of
    // the blind are locked together.
    waehlen(combo(5), 12);   // "Store stop und sperren" ticks row 4
    EXPECT_TRUE(finde<QCheckBox>(f, "Check1", 4)->isChecked());
    EXPECT_EQ(f.kopie().Ausgang_edit(200, 4), 12);
    EXPECT_EQ(f.kopie().Ausgang_edit(200, 5), 12);

    finde<QCheckBox>(f, "Check1", 1)->click();
    waehlen(combo(1), 19);
    finde<QCheckBox>(f, "Check1", 0)->click();
    // Here the locking came first and the blind direction second. In this order the partner is
    // reset from 19 to 0 and the user is told, although 19 was accepted on row 2 beside a
    // direction chosen earlier.
    waehlen(combo(0), 17);   // "Store auf und entsperren" next to "Nur sperren"
    EXPECT_EQ(m.letzter_text(), kStoren_Desaktiviert);
    EXPECT_EQ(m.gezeigt.back().symbol, Symbol::Keins);
    EXPECT_EQ(f.kopie().Ausgang_edit(200, 0), 17);
    EXPECT_EQ(f.kopie().Ausgang_edit(200, 1), 0);
    EXPECT_TRUE(finde<QCheckBox>(f, "Check1", 1)->isChecked());

    finde<QPushButton>(f, "Command3")->click();   // "Alle 8 Ausgänge ein": plain "Ein"
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f.kopie().Ausgang_edit(200, i), 2);
    // The button names do not have the same meaning in all editors: Command7 is "stop" and
    // Command9 is "auf" here, the other way round from Actmask. Check the caption before reusing a
    // name.
    EXPECT_EQ(text(finde(f, "Command7")), "Alle 4 Storen stop");
    finde<QPushButton>(f, "Command7")->click();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f.kopie().Ausgang_edit(200, i), 6);
    EXPECT_EQ(text(finde(f, "Command9")), "Alle 4 Storen auf");
    finde<QPushButton>(f, "Command9")->click();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f.kopie().Ausgang_edit(200, i), i % 2 == 0 ? 5 : 0);
}

TEST_F(Uhr_Fall, AlleDimmerAusZeigtSperreStrich) {
    // An action of a different switching time, row 17, that the button for all dimmers must leave
    // as it is while row 200 is edited.
    p().Uhr_Dimmer[17][0][kHelligkeit] = 80;
    Actmask_uhr f(k);
    reiter(f, 1);
    finde<QPushButton>(f, "Command12")->click();
    for (int c = 0; c < 4; ++c) {
        EXPECT_TRUE(finde<QCheckBox>(f, "Check2", c)->isChecked());
        // "Aus" ticks the rows and brings up their lock lists, but sets no lock, so the lists read
        // "-".
        EXPECT_EQ(text(finde(f, "Combo3", c)), "-");
        EXPECT_TRUE(gezeigt(finde(f, "Combo3", c)));
    }
    EXPECT_EQ(f.kopie().Dimmer_edit(17, 0, kHelligkeit), 80);
    finde<QPushButton>(f, "Command13")->click();
    for (int c = 0; c < 4; ++c) EXPECT_FALSE(finde<QCheckBox>(f, "Check2", c)->isChecked());
}

namespace {
// Selects row 13 of the Timer tables for the tests of Actmask_timer.
struct Timer_Fall : FensterFall {
    Timer_Fall() {
        k.auswahl.Akt_Timerereignis = 13;
        k.auswahl.Ereignis_Titel = "Treppe";
    }
};
} // namespace

TEST_F(Timer_Fall, DritterReiterUndSperrcodes) {
    // Lock codes are placed in channels 22 and 21 although this editor offers no list for them.
    // They show what happens to values that the page cannot display.
    p().Timer_Dimmer[13][5 * 4 + 2][kAb] = 1;
    p().Timer_Dimmer[13][5 * 4 + 1][kAb] = 2;
    Actmask_timer f(k);
    EXPECT_EQ(f.objectName(), "Actmask_timer");
    EXPECT_EQ(f.windowTitle(), "Funktionen für Timer-Ereignis: Treppe");
    auto* tabs = finde<QTabBar>(f, "TabStrip1");
    // Channels 21 and 22 hold nothing but lock codes, yet these are enough to open the editor on
    // the dimmer tab.
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(tabs->tabText(2), "Timer (nicht möglich)");
    EXPECT_EQ(tabs->tabText(0), "&Schalten (---------)");
    // Seven entries, so the codes 0 to 6 can be chosen here, against 21 entries in Actmask_uhr.
    EXPECT_EQ(finde<QComboBox>(f, "Combo1", 0)->count(), 7);
    EXPECT_EQ(text(finde(f, "Command9")), "Alle 4 Storen auf");
    EXPECT_EQ(text(finde(f, "Command7")), "Alle 4 Storen stop");
    EXPECT_TRUE(finde<QCheckBox>(f, "Check2", 2)->isChecked());
    for (int c = 0; c < 4; ++c) EXPECT_FALSE(gezeigt(finde(f, "Combo3", c)));
    EXPECT_EQ(f.findChild<QWidget*>("Text3"), nullptr);

    reiter(f, 2);
    EXPECT_EQ(text(finde(f, "Text7")), "Die Timerfunktion kann kein neues Timer-Ereignis auslösen");
    EXPECT_FALSE(ist_markiert(finde(f, "Label3")));
    reiter(f, 1);
    finde<QCheckBox>(f, "Check2", 2)->click();   // clear: lock code goes with the record
    for (int t = 0; t < 4; ++t) EXPECT_EQ(f.kopie().Dimmer_edit(13, 22, t), 0);
    reiter(f, 0);
    finde<QPushButton>(f, "Command9")->click();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f.kopie().Ausgang_edit(13, i), i % 2 == 0 ? 5 : 0);
    // setText goes past the keyboard but not past the field's length limit: 30 characters arrive
    // as 25 in the scratch names.
    finde<QLineEdit>(f, "Text1", 0)->setText(QString(30, QChar('x')));
    EXPECT_EQ(k.arbeit->Ausgangsname_edit[0].size(), 25u);
    f.Command5_Click();
    // Channel 21 was never touched and keeps its code 2, while the cleared channel 22 stays at 0.
    EXPECT_EQ(p().Timer_Dimmer[13][21][kAb], 2);
    EXPECT_EQ(p().Timer_Dimmer[13][22][kAb], 0);
    EXPECT_EQ(p().Timer_Ausgang[13][0], 5);
    EXPECT_EQ(p().Timer_geaendert[13], 1);
}

TEST_F(Timer_Fall, AbbrechenUndOkOhneAenderung) {
    p().Timer_Ausgang[13][40] = 2;
    p().Timer_HatFunktion[13] = 1;
    p().Timer_geaendert[13] = 0;
    {
        Actmask_timer f(k);
        EXPECT_EQ(k.auswahl.Akt_Baugruppe, 5);
        // The button for all outputs clears the working copy, after which cancelling must leave
        // code 2 on output 40 in the project.
        finde<QPushButton>(f, "Command11")->click();
        f.Command6_Click();
    }
    EXPECT_EQ(p().Timer_Ausgang[13][40], 2);
    Actmask_timer f(k);
    // The editor opened on module 5, so row 0 is output 40, which holds 2. It goes to 1 and back
    // to 2, and since OK compares contents, nothing counts as changed.
    waehlen(finde<QComboBox>(f, "Combo1", 0), 1);   // changed and changed back
    waehlen(finde<QComboBox>(f, "Combo1", 0), 2);
    f.Command5_Click();
    EXPECT_EQ(p().Timer_geaendert[13], 0);
}

TEST_F(Actmask_Fall, FremdeWerteUeberstehenAnzeigeUndOk) {
    // Values only a file written elsewhere can hold: shown without an entry, kept.
    schalt(2, 4) = 9;
    auto& d = p().Taste_Dimmer[77][8];
    // 33 is none of the values 1, 16 and 17 that the page itself produces, so it shows whether
    // splitting the field on loading and joining it on OK loses anything.
    d[kAuf] = 33;
    d[kHelligkeit] = 250;
    d[kTempo] = 40;
    Actmask f(k);
    finde<QAbstractButton>(f, "Baugruppe", 2)->click();
    EXPECT_TRUE(finde<QCheckBox>(f, "Check1", 4)->isChecked());
    EXPECT_EQ(finde<QComboBox>(f, "Combo1", 4)->currentIndex(), -1);
    waehlen(finde<QComboBox>(f, "Combo1", 5), 1);   // a choice on the partner row leaves it alone
    EXPECT_EQ(f.kopie().Ausgang_edit(77, 20), 9);
    finde<QAbstractButton>(f, "Dimmbaugruppe", 2)->click();
    EXPECT_TRUE(finde<QCheckBox>(f, "Check2", 0)->isChecked());
    EXPECT_EQ(text(finde(f, "Intens", 0)), "250");
    EXPECT_EQ(finde<QComboBox>(f, "Tempo", 0)->currentIndex(), -1);
    f.Command5_Click();
    EXPECT_EQ(schalt(2, 4), 9);
    EXPECT_EQ(p().Taste_Dimmer[77][8][kAuf], 33);
    EXPECT_EQ(p().Taste_Dimmer[77][8][kHelligkeit], 250);
    EXPECT_EQ(p().Taste_Dimmer[77][8][kTempo], 40);
}

TEST_F(Actmask_Fall, ZweiunddreissigBitTimercodesUeberstehenOk) {
    // Both numbers exceed 16 bits. Cut to 16 bits, 70000 would become 4464 and 65539 would become
    // 3, which is a valid function code and would pass unnoticed.
    p().Taste_Timer[77][4] = 70000;   // the edited event: shown without an entry
    p().Taste_Timer[78][0] = 65539;   // another event's row
    p().Taste_geaendert[78] = 0;
    Actmask f(k);
    reiter(f, 2);
    EXPECT_TRUE(finde<QCheckBox>(f, "Check4", 4)->isChecked());
    EXPECT_EQ(finde<QComboBox>(f, "Combo_timerfkt", 4)->currentIndex(), -1);
    // A real change in slot 9 makes OK write the row, so slot 4 is tested on the way through and
    // not merely left unwritten.
    finde<QCheckBox>(f, "Check4", 9)->click();
    waehlen(finde<QComboBox>(f, "Combo_timerfkt", 9), 2);
    f.Command5_Click();
    EXPECT_EQ(p().Taste_Timer[77][4], 70000);
    EXPECT_EQ(p().Taste_Timer[77][9], 2);
    EXPECT_EQ(p().Taste_Timer[78][0], 65539);
    EXPECT_EQ(p().Taste_geaendert[78], 0);
}

TEST_F(FensterFall, AktionenUeberstehenSpeichernNachOkPerZugriffstaste) {
    // The has-action flag follows the editor's write-back, whatever the
    // window that opened it does afterwards: the file keeps the actions.
    k.auswahl.Akt_Taste = 500;
    k.auswahl.Akt_Schaltzeit = 140;
    k.auswahl.Akt_Timerereignis = 22;
    {
        Actmask f(k);
        finde<QCheckBox>(f, "Check1", 6)->click();
        waehlen(finde<QComboBox>(f, "Combo1", 6), 2);
        // Confirms with the access key instead of calling the slot, so the path of the keyboard to
        // the OK button is tested too.
        zugriff(f, Qt::Key_O);
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    {
        Actmask_uhr f(k);
        reiter(f, 2);
        finde<QCheckBox>(f, "Check4", 7)->click();
        waehlen(finde<QComboBox>(f, "Combo_timerfkt", 7), 1);
        zugriff(f, Qt::Key_O);
    }
    {
        Actmask_timer f(k);
        reiter(f, 1);
        finde<QCheckBox>(f, "Check2", 1)->click();
        finde<QSlider>(f, "Slider1", 1)->setValue(40);
        zugriff(f, Qt::Key_O);
    }
    EXPECT_EQ(p().Taste_HatFunktion[500], 1);
    EXPECT_EQ(p().Uhr_HatFunktion[140], 1);
    EXPECT_EQ(p().Timer_HatFunktion[22], 1);
    // The flag matters for the file: the reloaded project must still hold the actions, which the
    // flags in memory alone would not prove.
    auto q = gespeichert_und_geladen(p());
    EXPECT_EQ(q->Taste_Ausgang[500][6], 2);
    EXPECT_EQ(q->Uhr_Timer[140][7], 1);
    EXPECT_EQ(q->Timer_Dimmer[22][1][kHelligkeit], 40);

    // Taken away again and confirmed: the flag follows back to 0.
    Actmask_uhr f(k);
    reiter(f, 2);
    // The editor loaded code 1 for slot 7, so this one click unticks it and takes away the last
    // action of the event.
    finde<QCheckBox>(f, "Check4", 7)->click();
    zugriff(f, Qt::Key_O);
    EXPECT_EQ(p().Uhr_HatFunktion[140], 0);
    EXPECT_EQ(p().Uhr_Timer[140][7], 0);
}

TEST_F(Actmask_Fall, VierAusgaengeNeutralLaesstKeineVersteckteAktion) {
    auto& d = p().Taste_Dimmer[77];
    d[4 * 3 + 0][kHelligkeit] = 50;   // a ticked row
    d[4 * 3 + 0][kAuf] = 16;          // with its Um flag
    d[4 * 3 + 1][kAuf] = 16;          // Um alone: the row shows unticked
    d[4 * 3 + 2][kAb] = 16;           // Mem alone
    d[4 * 3 + 3][kTempo] = 5;         // a tempo alone
    d[4 * 7 + 0][kHelligkeit] = 30;   // another module keeps its action
    {
        Actmask f(k);
        reiter(f, 1);
        finde<QAbstractButton>(f, "Dimmbaugruppe", 3)->click();
        EXPECT_FALSE(finde<QCheckBox>(f, "Check2", 1)->isChecked());
        // Unticking row by row could not reach channels 13 to 15 as long as their rows show no
        // tick. The button has to clear all four records, flags and tempo included.
        finde<QPushButton>(f, "Command19")->click();
        for (int c = 0; c < 4; ++c) EXPECT_FALSE(finde<QCheckBox>(f, "Check2", c)->isChecked()) << c;
        EXPECT_FALSE(ist_markiert(finde(f, "Dimmbaugruppe", 3)));
        f.Command5_Click();
    }
    for (int c = 0; c < 4; ++c)
        for (int t = 0; t < 4; ++t) EXPECT_EQ(p().Taste_Dimmer[77][12 + c][t], 0) << c << "/" << t;
    EXPECT_EQ(p().Taste_Dimmer[77][28][kHelligkeit], 30);

    // With nothing left on the page the tab reads "(---------)", and OK stores nothing.
    d[4 * 7 + 0][kHelligkeit] = 0;
    d[4 * 7 + 1][kAuf] = 16;
    Actmask f(k);
    reiter(f, 1);
    finde<QAbstractButton>(f, "Dimmbaugruppe", 7)->click();
    finde<QPushButton>(f, "Command19")->click();
    EXPECT_EQ(finde<QTabBar>(f, "TabStrip1")->tabText(1), "&Dimmen (---------)");
    f.Command5_Click();
    EXPECT_EQ(p().Taste_Dimmer[77][29][kAuf], 0);
    // The flag follows the cleared tables, so an event left with nothing but zeros counts as
    // having no action.
    EXPECT_EQ(p().Taste_HatFunktion[77], 0);
}

TEST_F(Actmask_Fall, LangeNamenAendernSichNurDurchBearbeiten) {
    const std::string lang = "Wohnzimmer Decke Fensterseite links";   // 35 characters
    p().Ausgangsname[3] = lang;            // on the page the load shows
    p().Ausgangsname[8 * 9 + 0] = lang;
    // Names 72 and 73 are on the same page; just 73 is typed over, so 72 shows that displaying a
    // long name does not shorten it.
    p().Ausgangsname[8 * 9 + 1] = lang;
    p().Dimmername[4 * 2 + 3] = lang;
    Actmask f(k);
    EXPECT_EQ(text(finde(f, "Text1", 3)), lang);
    finde<QAbstractButton>(f, "Baugruppe", 9)->click();
    EXPECT_EQ(text(finde(f, "Text1", 0)), lang);
    auto* t = finde<QLineEdit>(f, "Text1", 1);
    // Select all and delete first, so the 30 letters replace the long name. Typed text is subject
    // to the limit, and 25 of them remain.
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(t, Qt::Key_Backspace);
    QTest::keyClicks(t, QString(30, QChar('z')));   // typed in its place: limited again
    // Leaves module 9 before OK, so the typed name has to be kept with its own module while other
    // pages are shown.
    finde<QAbstractButton>(f, "Baugruppe", 0)->click();
    reiter(f, 1);
    finde<QAbstractButton>(f, "Dimmbaugruppe", 2)->click();
    EXPECT_EQ(text(finde(f, "ausgangsbez_dimmer", 3)), lang);
    f.Command5_Click();
    EXPECT_EQ(p().Ausgangsname[3], lang);
    EXPECT_EQ(p().Ausgangsname[72], lang);
    EXPECT_EQ(p().Ausgangsname[73], std::string(25, 'z'));
    EXPECT_EQ(p().Dimmername[11], lang);
}

// The activity strip of each tab lies over that tab, also when the tab
// strip has to scroll to show the tab chosen.
TEST_F(Timer_Fall, AktivitaetsstreifenBleibenUeberIhremReiter) {
    Actmask_timer f(k);
    f.show();
    auto* tabs = finde<QTabBar>(f, "TabStrip1");
    auto pruefen = [&](const char* wann) {
        // Scrolling and moving the strips may be pending as events, so they are dealt with before
        // positions are compared.
        QApplication::processEvents();
        for (int i = 0; i < 3; ++i) {
            QWidget* streifen = finde(f, QStringLiteral("Label%1").arg(i + 1));
            // tabRect counts from the tab bar's own corner. Adding its position puts it in the
            // coordinates of the strips, and cutting it to the bar leaves the part of the tab that
            // can be seen after scrolling.
            const QRect reiter = tabs->tabRect(i).translated(tabs->pos()).intersected(tabs->geometry());
            // A tab scrolled away, or with 4 pixels or fewer in view, has no room for a strip and
            // is not checked.
            if (reiter.width() <= 4) continue;
            EXPECT_TRUE(streifen->isVisibleTo(&f)) << wann << " " << i;
            EXPECT_GE(streifen->x(), reiter.left()) << wann << " " << i;
            EXPECT_LE(streifen->geometry().right(), reiter.right()) << wann << " " << i;
        }
    };
    pruefen("beim Öffnen");
    tabs->resize(tabs->width() / 2, tabs->height());   // too narrow: the strip scrolls
    reiter(f, 2);
    pruefen("nach dem Blättern");
    reiter(f, 0);
    pruefen("zurück");
}

TEST_F(Actmask_Fall, TabGoesAlongEachRowAndTheModuleButtonsShowTheirFocus) {
    Actmask f(k);
    // Tab moves the focus only in an active window, so showing the editor is not enough here.
    rir::test::aktiv_zeigen(f);
    // A user ticks an output with Space, and Tab then goes along its row: name,
    // function (in the next frame), the quick button drawn on that row, then
    // the next output's tick box.
    auto zeile = [&](QWidget* haken, const std::vector<QWidget*>& rest) {
        ASSERT_TRUE(rir::test::hin_tabben(f, haken)) << haken->objectName().toStdString();
        // Ticking has to come before the walk, because it brings up the function list, which then
        // becomes a stop of its own.
        QTest::keyClick(haken, Qt::Key_Space);
        for (QWidget* e : rest) {
            if (!e->isVisible()) continue;   // what the row does not offer now
            QWidget* w = rir::test::tab(f);
            ASSERT_EQ(w, e) << (w ? w->objectName().toStdString() : "-") << " statt " << e->objectName().toStdString();
        }
    };
    const char* schnell[] = {"Command2", "Command3"};
    for (int i = 0; i < 2; ++i)
        zeile(check1(f, i), {finde(f, "Text1", i), combo(f, i), finde(f, schnell[i]), check1(f, i + 1)});
    EXPECT_TRUE(check1(f, 1)->isChecked());
    // The module button of the shown module (Tab reaches the chosen one of the group).
    EXPECT_TRUE(rir::test::fokus_sichtbar(f, finde(f, "Baugruppe", 0)));

    // Dimming: a channel's row runs from its tick box through both frames.
    f.findChild<QTabBar*>("TabStrip1")->setCurrentIndex(1);
    for (int c = 0; c < 2; ++c) {
        std::vector<QWidget*> rest;
        for (const char* n : {"ausgangsbez_dimmer", "Check_auf", "Check_ab", "Slider1", "Command1", "Tempo", "Check3",
                              "Check_mem"})
            rest.push_back(finde(f, n, c));
        // The tick box of the next channel closes the list, which proves that nothing else lies
        // between two rows.
        rest.push_back(finde(f, "Check2", c + 1));
        zeile(finde(f, "Check2", c), rest);
        EXPECT_TRUE(finde(f, "Slider1", c)->isVisible());
    }
    EXPECT_TRUE(rir::test::fokus_sichtbar(f, finde(f, "Dimmbaugruppe", 0)));
    // The display of the brightness is no stop.
    for (QWidget* w : rir::test::tab_runde(f)) EXPECT_FALSE(w->objectName().startsWith("Intens"));
}

// Escape and the close box drop the edits of each action editor only when the
// user says so; an unchanged editor closes at once.
TEST_F(Actmask_Fall, EscapeFragtVorDemVerwerfen) {
    k.auswahl.Akt_Schaltzeit = 40;
    k.auswahl.Akt_Timerereignis = 6;
    // Taking the editor by auto& lets the same steps run on three unrelated dialog types that
    // share their widget names.
    const auto haken = [](auto& f) {   // output 2 ticked, then "Aus" chosen for it
        auto* c = finde<QCheckBox>(f, "Check1", 2);
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Space);
        auto* l = finde<QComboBox>(f, "Combo1", 2);
        l->setFocus();
        QTest::keyClick(l, Qt::Key_Down);
    };
    const auto name = [](auto& f) {
        auto* t = finde<QLineEdit>(f, "Text1", 1);
        t->setFocus();
        QTest::keyClicks(t, "x");
    };
    {
        SCOPED_TRACE("Actmask");
        rir::test::verwerfen_pruefen<Actmask>(k, m, haken);
        // A typed name on its own, without any action, must also count as an edit worth asking
        // about.
        rir::test::verwerfen_pruefen<Actmask>(k, m, name);
    }
    {
        SCOPED_TRACE("Actmask_uhr");
        rir::test::verwerfen_pruefen<Actmask_uhr>(k, m, haken);
    }
    {
        SCOPED_TRACE("Actmask_timer");
        rir::test::verwerfen_pruefen<Actmask_timer>(k, m, haken);
    }
    EXPECT_EQ(p().Projekt_geaendert, 0);
}

// A name typed and the all-4 slider moved on a module the user chose stay with
// that module when the tab pages are changed and changed back (each change of
// page shows the lowest module with an action again): after OK the editor,
// opened again on the same modules, shows them, and the saved file keeps them,
// with nothing put into the module shown after the change of page.
TEST_F(FensterFall, NameUndReglerBleibenBeimModulUeberReiterwechselUndOk) {
    k.auswahl.Akt_Taste = 77;
    k.auswahl.Akt_Schaltzeit = 140;
    k.auswahl.Akt_Timerereignis = 13;
    p().Dateityp = "910";
    // The editors are different classes with different tables. The factory and the reference to a
    // brightness hide this, and the reference serves to clear, to check and to read the reloaded
    // project alike.
    struct Fall {
        const char* fenster;
        std::function<std::unique_ptr<QDialog>()> oeffnen;
        std::function<i16&(Projekt&, int kanal)> helligkeit;
    };
    const Fall faelle[] = {
        {"Actmask", [&] { return std::make_unique<Actmask>(k); },
         [](Projekt& q, int c) -> i16& { return q.Taste_Dimmer[77][c][kHelligkeit]; }},
        {"Actmask_uhr", [&] { return std::make_unique<Actmask_uhr>(k); },
         [](Projekt& q, int c) -> i16& { return q.Uhr_Dimmer[140][c][kHelligkeit]; }},
        {"Actmask_timer", [&] { return std::make_unique<Actmask_timer>(k); },
         [](Projekt& q, int c) -> i16& { return q.Timer_Dimmer[13][c][kHelligkeit]; }},
    };
    auto klick = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); };
    auto reiter_klick = [&](QWidget& f, int i) {
        auto* t = finde<QTabBar>(f, "TabStrip1");
        QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(i).center());
        ASSERT_EQ(t->currentIndex(), i);
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.fenster);
        // Names are shared by all three editors, so "Flur" stored in one pass would make the next
        // pass succeed without doing anything. They are reset for each pass.
        p().Ausgangsname[0] = "Diele";
        p().Ausgangsname[5 * 8] = "alt";
        for (int c = 0; c < 16; ++c) fall.helligkeit(p(), c) = 0;
        {
            auto f = fall.oeffnen();
            rir::test::aktiv_zeigen(*f);
            reiter_klick(*f, 0);
            klick(finde(*f, "Baugruppe", 5));
            auto* name = finde<QLineEdit>(*f, "Text1", 0);
            klick(name);
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(name, "Flur");
            reiter_klick(*f, 1);
            klick(finde(*f, "Dimmbaugruppe", 3));
            auto* regler = finde<QSlider>(*f, "Slider2");
            regler->setFocus();
            // Each key press moves the slider by its page step, so four of them take it from 0 to
            // 20; the ASSERT below makes sure of this before the value is relied on.
            for (int i = 0; i < 4; ++i) QTest::keyClick(regler, Qt::Key_PageUp);
            ASSERT_EQ(regler->value(), 20);
            // Back on the switch tab there is no action, so module 0 with "Diele" is shown. "Flur"
            // must stay with name 40 (5 * 8) and not be taken over into name 0.
            reiter_klick(*f, 0);
            reiter_klick(*f, 1);
            reiter_klick(*f, 0);
            zugriff(*f, Qt::Key_O);
            EXPECT_EQ(f->result(), QDialog::Accepted);
        }
        EXPECT_EQ(p().Ausgangsname[5 * 8], "Flur");
        EXPECT_EQ(p().Ausgangsname[0], "Diele");
        // Module 3 covers channels 12 to 15, so just these have 20. Channels 0 to 11 would show a
        // slider value that slipped into another module.
        for (int c = 0; c < 16; ++c) EXPECT_EQ(fall.helligkeit(p(), c), c >= 12 ? 20 : 0) << "Kanal " << c;
        {
            // Opened again on the same modules, it shows what it stored.
            auto f = fall.oeffnen();
            rir::test::aktiv_zeigen(*f);
            reiter_klick(*f, 0);
            klick(finde(*f, "Baugruppe", 5));
            EXPECT_EQ(finde<QLineEdit>(*f, "Text1", 0)->text(), "Flur");
            // Also shows that module 0 has kept its own name and that the page really changes
            // between the two.
            klick(finde(*f, "Baugruppe", 0));
            EXPECT_EQ(finde<QLineEdit>(*f, "Text1", 0)->text(), "Diele");
            reiter_klick(*f, 1);
            klick(finde(*f, "Dimmbaugruppe", 3));
            for (int c = 0; c < 4; ++c) {
                EXPECT_TRUE(finde<QCheckBox>(*f, "Check2", c)->isChecked()) << c;
                EXPECT_EQ(finde<QSlider>(*f, "Slider1", c)->value(), 20) << c;
            }
            zugriff(*f, Qt::Key_O);
        }
        auto q = gespeichert_und_geladen(p());
        EXPECT_EQ(q->Ausgangsname[5 * 8], "Flur");
        EXPECT_EQ(q->Ausgangsname[0], "Diele");
        for (int c = 0; c < 16; ++c) EXPECT_EQ(fall.helligkeit(*q, c), c >= 12 ? 20 : 0) << "Kanal " << c;
    }
}

namespace {
// The three editors over one event each, with their switch and dimmer tables.
struct Editorart {
    const char* fenster;
    std::function<std::unique_ptr<QDialog>(Kontext&)> oeffnen;
    std::function<i16&(Projekt&, int ausgang)> schalt;
    std::function<i16&(Projekt&, int kanal)> helligkeit;
};
// Besides building the table it sets the selection. The rows 77, 140 and 13 must match those
// inside the accessors, and the call has to come before an editor is opened.
std::vector<Editorart> editorarten(Kontext& k) {
    k.auswahl.Akt_Taste = 77;
    k.auswahl.Akt_Schaltzeit = 140;
    k.auswahl.Akt_Timerereignis = 13;
    k.p().Dateityp = "910";
    return {
        {"Actmask", [](Kontext& kk) { return std::make_unique<Actmask>(kk); },
         [](Projekt& q, int o) -> i16& { return q.Taste_Ausgang[77][o]; },
         [](Projekt& q, int c) -> i16& { return q.Taste_Dimmer[77][c][kHelligkeit]; }},
        {"Actmask_uhr", [](Kontext& kk) { return std::make_unique<Actmask_uhr>(kk); },
         [](Projekt& q, int o) -> i16& { return q.Uhr_Ausgang[140][o]; },
         [](Projekt& q, int c) -> i16& { return q.Uhr_Dimmer[140][c][kHelligkeit]; }},
        {"Actmask_timer", [](Kontext& kk) { return std::make_unique<Actmask_timer>(kk); },
         [](Projekt& q, int o) -> i16& { return q.Timer_Ausgang[13][o]; },
         [](Projekt& q, int c) -> i16& { return q.Timer_Dimmer[13][c][kHelligkeit]; }},
    };
}
void klick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
// The ASSERT ends this function and not the calling test, but the failure is still recorded.
void reiter_klick(QWidget& f, int i) {
    auto* t = f.findChild<QTabBar*>(QStringLiteral("TabStrip1"));
    QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(i).center());
    ASSERT_EQ(t->currentIndex(), i);
}
} // namespace

// A dimmer row the all-4 slider ticked and its own "<>" then set to "Keine
// Änderung" holds no action: it shows no tick either, so what the page shows
// is what OK stores and what the editor shows when opened again.
TEST_F(FensterFall, DimmerzeileOhneAktionZeigtKeinenHaken) {
    for (const Editorart& art : editorarten(k)) {
        SCOPED_TRACE(art.fenster);
        for (int c = 0; c < 16; ++c) art.helligkeit(p(), c) = 0;
        // Keeps the ticks seen before OK, so that the reopened editor can be compared with what
        // the user saw and not with fixed values.
        std::array<bool, 4> haken{};
        {
            auto f = art.oeffnen(k);
            rir::test::aktiv_zeigen(*f);
            reiter_klick(*f, 1);
            klick(finde(*f, "Dimmbaugruppe", 3));
            auto* regler = finde<QSlider>(*f, "Slider2");
            regler->setFocus();
            for (int i = 0; i < 4; ++i) QTest::keyClick(regler, Qt::Key_PageUp);
            // Command1 on row 2 changes channel 14 (3 * 4 + 2) from 20 to 0. The other three rows
            // keep 20 and their ticks.
            klick(finde(*f, "Command1", 2));   // 20 -> "Keine Änderung"
            for (int c = 0; c < 4; ++c) haken[static_cast<std::size_t>(c)] = finde<QCheckBox>(*f, "Check2", c)->isChecked();
            EXPECT_FALSE(haken[2]);
            EXPECT_FALSE(gezeigt(finde(*f, "Slider1", 2)));
            zugriff(*f, Qt::Key_O);
        }
        for (int c = 0; c < 16; ++c) EXPECT_EQ(art.helligkeit(p(), c), c >= 12 && c != 14 ? 20 : 0) << "Kanal " << c;
        auto f = art.oeffnen(k);
        rir::test::aktiv_zeigen(*f);
        reiter_klick(*f, 1);
        klick(finde(*f, "Dimmbaugruppe", 3));
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(finde<QCheckBox>(*f, "Check2", c)->isChecked(), haken[static_cast<std::size_t>(c)]) << c;
        f->reject();
    }
}

// A blind function chosen on one output of a pair gives its partner the
// pair's function; taken back before OK (another function chosen, or the row
// unticked), the partner gets back the function it had. A function the user
// chose on the partner himself stays.
TEST_F(FensterFall, StorenwahlZurueckGibtDemPartnerSeineFunktion) {
    for (const Editorart& art : editorarten(k)) {
        SCOPED_TRACE(art.fenster);
        // The first four pairs start from a known state: outputs 1 and 7 have "Ein", and the
        // partners 3 and 5 have nothing.
        for (int o = 0; o < 8; ++o) art.schalt(p(), o) = 0;
        art.schalt(p(), 1) = 2;   // "Ein"
        art.schalt(p(), 7) = 2;
        {
            auto f = art.oeffnen(k);
            rir::test::aktiv_zeigen(*f);
            auto combo = [&](int i) { return finde<QComboBox>(*f, "Combo1", i); };
            auto check1 = [&](int i) { return finde<QCheckBox>(*f, "Check1", i); };
            for (int i : {0, 2, 4, 6}) klick(check1(i));
            // Chosen and taken back by another function: "Ein" comes back.
            waehlen(combo(0), 6);   // "Store stop"
            EXPECT_EQ(combo(1)->currentIndex(), 6);
            waehlen(combo(0), 1);
            EXPECT_EQ(combo(1)->currentIndex(), 2);
            // An unticked partner is unticked again.
            waehlen(combo(2), 6);
            EXPECT_TRUE(check1(3)->isChecked());
            waehlen(combo(2), 2);
            EXPECT_FALSE(check1(3)->isChecked());
            // The partner's own choice in between stays.
            waehlen(combo(4), 6);
            // Once the user picks "Aus" on row 5, the function remembered for it no longer
            // applies, so changing row 4 to 2 does not reset it.
            waehlen(combo(5), 1);
            waehlen(combo(4), 2);
            EXPECT_EQ(combo(5)->currentIndex(), 1);
            // Unticking the row takes its choice back too.
            waehlen(combo(6), 6);
            // Unticking sets row 6 to 0 and, like choosing another function, returns the
            // remembered 2 to row 7.
            klick(check1(6));
            EXPECT_EQ(combo(7)->currentIndex(), 2);
            zugriff(*f, Qt::Key_O);
        }
        // Read in pairs: 1/2 with the partner restored, 2/0 with the partner unticked again, 2/1
        // with the partner's own choice kept, and 0/2 after unticking.
        const i16 erwartet[8] = {1, 2, 2, 0, 2, 1, 0, 2};
        for (int o = 0; o < 8; ++o) EXPECT_EQ(art.schalt(p(), o), erwartet[o]) << o;
        auto q = gespeichert_und_geladen(p());
        for (int o = 0; o < 8; ++o) EXPECT_EQ(art.schalt(*q, o), erwartet[o]) << o;
    }
}
