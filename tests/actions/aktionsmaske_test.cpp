#include <QTest>

#include "actions/aktionsmaske.h"
#include "fenster_fixture.h"
#include "platform/twips.h"

using namespace rir;
using rir::test::FensterFall;

namespace {

struct Actmask_Fall : FensterFall {
    Actmask_Fall() {
        k.auswahl.Akt_Taste = 77;
        k.auswahl.Ereignis_Titel = "Taste 19-1";
        p().Dateityp = "910";
    }
    i16& schalt(int baugruppe, int row) { return p().Taste_Ausgang[77][baugruppe * 8 + row]; }
    QComboBox* combo(QWidget& w, int i) { return finde<QComboBox>(w, "Combo1", i); }
    QCheckBox* check1(QWidget& w, int i) { return finde<QCheckBox>(w, "Check1", i); }
};

} // namespace

TEST_F(Actmask_Fall, AbbrechenLaesstAllesAusserDemAenderungsflag) {
    schalt(3, 1) = 2;
    p().Ausgangsname[5] = "alt";
    p().Projekt_geaendert = 0;
    {
        Actmask f(k);
        EXPECT_EQ(f.objectName(), "Actmask");
        EXPECT_EQ(f.windowTitle(), "Funktionen für Ereignis: Taste 19-1");
        EXPECT_EQ(p().Projekt_geaendert, 1);
        finde<QRadioButton>(f, "Baugruppe", 0)->click();
        finde<QLineEdit>(f, "Text1", 5)->setText("neu");
        check1(f, 0)->click();
        waehlen(combo(f, 0), 2);
        f.Command6_Click();
        EXPECT_EQ(k.arbeit->Ausgangsname_edit[5], "neu");   // scratch keeps the discarded name
    }
    EXPECT_EQ(p().Ausgangsname[5], "alt");
    EXPECT_EQ(schalt(0, 0), 0);
    EXPECT_EQ(schalt(3, 1), 2);
    EXPECT_EQ(p().Taste_geaendert[77], 0);
    EXPECT_EQ(p().Projekt_geaendert, 1);
}

TEST_F(Actmask_Fall, OkOhneAenderungUndNachUmbenennenLaesstDasFlag) {
    for (u8 vorher : {u8{0}, u8{1}}) {
        p().Taste_geaendert[77] = vorher;
        Actmask f(k);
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
    p().Taste_Timer[77][4] = 1;
    {
        Actmask f(k);   // timer codes only
        EXPECT_EQ(finde<QTabBar>(f, "TabStrip1")->currentIndex(), 2);
        EXPECT_TRUE(gezeigt(finde(f, "Frame8")));
        EXPECT_FALSE(gezeigt(finde(f, "Frame5")));
        EXPECT_TRUE(ist_markiert(finde(f, "Check4", 4)));
        EXPECT_TRUE(ist_markiert(finde(f, "Label3")));
    }
    schalt(12, 0) = 1;
    schalt(7, 6) = 4;
    Actmask f(k);
    EXPECT_EQ(finde<QTabBar>(f, "TabStrip1")->currentIndex(), 0);
    EXPECT_EQ(k.auswahl.Akt_Baugruppe, 7);
    EXPECT_TRUE(ist_markiert(finde(f, "Baugruppe", 7)));
    EXPECT_TRUE(finde(f, "Baugruppe", 12)->font().italic());
    EXPECT_FALSE(ist_markiert(finde(f, "Baugruppe", 8)));
    finde<QRadioButton>(f, "Baugruppe", 20)->click();
    EXPECT_EQ(k.auswahl.Akt_Baugruppe, 20);
    reiter(f, 1);
    reiter(f, 0);
    EXPECT_EQ(k.auswahl.Akt_Baugruppe, 7);
    EXPECT_EQ(text(check1(f, 6)), "O7-6");
    EXPECT_TRUE(finde<QRadioButton>(f, "Baugruppe", 7)->isChecked());
    // The tab already shown: nothing changes.
    finde<QRadioButton>(f, "Baugruppe", 30)->click();
    f.TabStrip1_Click();
    EXPECT_EQ(k.auswahl.Akt_Baugruppe, 30);
    // Tooltips of the number buttons only on the first 16 and 8.
    EXPECT_EQ(finde(f, "Baugruppe", 15)->toolTip(), "Nummernbereich auswählen");
    EXPECT_TRUE(finde(f, "Baugruppe", 16)->toolTip().isEmpty());
    EXPECT_EQ(finde(f, "Dimmbaugruppe", 7)->toolTip(), "Nummernbereich auswählen");
    EXPECT_TRUE(finde(f, "Dimmbaugruppe", 8)->toolTip().isEmpty());
}

TEST_F(Actmask_Fall, SeiteEinesModulsUndAktivitaetsbox) {
    schalt(12, 3) = 3;
    for (int i = 0; i < 8; ++i) k.p().Ausgangsname[96 + i] = "Name " + std::to_string(i);
    Actmask f(k);
    finde<QRadioButton>(f, "Baugruppe", 12)->click();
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
    finde<QRadioButton>(f, "Baugruppe", 0)->click();
    finde<QRadioButton>(f, "Baugruppe", 12)->click();
    check1(f, 3)->click();   // clear: code 0, module unmarked
    EXPECT_FALSE(ist_markiert(finde(f, "Baugruppe", 12)));
    EXPECT_EQ(f.Schalten_belegt, 0);
    check1(f, 3)->click();   // ticked again shows "-", not "Impuls"
    EXPECT_EQ(combo(f, 3)->currentIndex(), 0);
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
    waehlen(combo(f, 3), 5);
    check1(f, 2)->click();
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
    waehlen(combo(f, 2), 5);
    EXPECT_EQ(m.letzter_text(), kStoren_Desaktiviert);
    EXPECT_EQ(combo(f, 3)->currentIndex(), 0);
    EXPECT_TRUE(check1(f, 3)->isChecked());
    EXPECT_EQ(f.kopie().Ausgang_edit(77, 2), 5);
    EXPECT_EQ(f.kopie().Ausgang_edit(77, 3), 0);

    // "Store stop" ticks the inactive partner.
    const auto boxen = m.gezeigt.size();
    check1(f, 5)->click();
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
    schalt(0, 1) = 2;
    schalt(0, 3) = 4;
    schalt(9, 0) = 1;
    Actmask f(k);
    finde<QPushButton>(f, "Command7")->click();   // "Alle 4 Storen auf"
    EXPECT_EQ(text(finde(f, "Command7")), "Alle 4 Storen auf");
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(f.kopie().Ausgang_edit(77, i), i % 2 == 0 ? 5 : 0) << i;
        EXPECT_EQ(check1(f, i)->isChecked(), i % 2 == 0) << i;
        EXPECT_EQ(gezeigt(combo(f, i)), i % 2 == 0) << i;
    }
    finde<QPushButton>(f, "Command9")->click();   // "Alle 4 Storen stop"
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f.kopie().Ausgang_edit(77, i), 6);
    EXPECT_TRUE(m.gezeigt.empty());
    finde<QPushButton>(f, "Command11")->click();   // "Alle 512 Ausgänge neutral"
    EXPECT_FALSE(ist_markiert(finde(f, "Baugruppe", 9)));
    EXPECT_EQ(f.Schalten_belegt, 0);
    finde<QPushButton>(f, "Command10")->click();   // "Alle 512 Ausgänge aus"
    EXPECT_EQ(k.auswahl.Akt_Baugruppe, 0);
    f.Command5_Click();
    for (int o = 0; o < kAusgaenge; ++o) ASSERT_EQ(p().Taste_Ausgang[77][o], 1) << o;
    EXPECT_EQ(p().Taste_Ausgang[78][0], 0);
}

TEST_F(Actmask_Fall, AusgangstestUndSchemas) {
    Actmask f(k);
    finde<QRadioButton>(f, "Baugruppe", 4)->click();
    finde<QLineEdit>(f, "Text1", 1)->setText("getippt");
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
    EXPECT_EQ(geoeffnet.size(), 3u);
    p().Dateityp = "910";
    finde<QRadioButton>(f, "Dimmbaugruppe", 6)->click();
    finde<QPushButton>(f, "Command16")->click();
    EXPECT_EQ(geoeffnet.back().name, "Ausgangssimulation_Dim");
    EXPECT_EQ(geoeffnet.back().baugruppe, 6);
}

TEST_F(Actmask_Fall, DimmerseiteMitUmUndMem) {
    auto& d = p().Taste_Dimmer[77];
    d[20][kAuf] = 17;   // module 5, channel 0
    d[20][kHelligkeit] = 50;
    d[21][kAuf] = 16;   // Um alone: unticked row
    Actmask f(k);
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
    finde<QSlider>(f, "Slider2")->setValue(30);
    EXPECT_TRUE(gezeigt(finde(f, "Tempo", 4)));
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(finde<QCheckBox>(f, "Check2", c)->isChecked());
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
    EXPECT_EQ(p().Taste_Dimmer[77][20][kAuf], 17);
    EXPECT_EQ(p().Taste_Dimmer[77][21][kAuf], 16);   // the hidden Um flag comes back
    EXPECT_EQ(p().Taste_Dimmer[77][21][kHelligkeit], 30);
}
