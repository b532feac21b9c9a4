// Placing and deleting devices through the installation editor's handlers:
// another device's keys never change owner, and a deleted device leaves
// nothing of its inputs behind, whatever its stored count.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>

#include "einmask8_fixture.h"
#include "tree/installation.h"
#include "wiedergeladen.h"

using namespace rir;

namespace {

struct Platz : ::testing::Test, test::Editorumgebung {
    // Chooses key k of the shown device as a user does: a right-button
    // release on its key button or on its zone of the device picture.
    static void taste(Einmask8& e, int k) {
        if (!e.Command15[k]->isHidden()) {
            e.Command15_MouseUp(k, 2);
        } else {
            const int typ = e.Text1->text().toInt();
            for (const Zone& z : Zonen(typ))
                if (z.taste == k) {
                    e.Image2_MouseMove((z.x1 + z.x2) / 2, (z.y1 + z.y2) / 2);
                    e.Image2_MouseUp(2);
                    break;
                }
        }
        e.mnuCommand7->hide();
        ASSERT_EQ(e.Akt_Tastennummer, k);
    }

    // A touch panel's key events (24 keys, six addresses) at address a in
    // combination n, every key with its text, LED link and an action.
    void panel(int n, int layout, int a) {
        kombi(n, "Keller", "Panel", layout);
        geraet(n, 0, 79, std::to_string(a));
        for (int j = 0; j < 24; ++j) {
            p.Tasten_Text[n * 128 + j] = "P" + std::to_string(j + 1);
            p.Tasten_LED[n * 128 + j] = static_cast<i16>(100 + j);
            p.Taste_Ausgang[4 * a + j][j] = 2;
        }
    }
    static void panel_pruefen(const Projekt& q, int n, int a) {
        EXPECT_EQ(q.Apparat_Typ[n * 16], 79);
        for (int j = 0; j < 24; ++j) {
            EXPECT_EQ(q.Tasten_Text[n * 128 + j], "P" + std::to_string(j + 1)) << j;
            EXPECT_EQ(q.Tasten_LED[n * 128 + j], 100 + j) << j;
            EXPECT_EQ(q.LedAusgang[4 * a + j], 100 + j) << j;
            EXPECT_EQ(q.Taste_Ausgang[4 * a + j][j], 2) << j;
        }
    }
};

} // namespace

// A 'Diverse' combination keeps its touch panel: a larger layout is refused
// at "OK"; where a project already shows the panel's further positions, a
// type choice or a paste there is refused with the device and keys named,
// and the panel's texts, links and actions reach the file untouched.
TEST_F(Platz, NoPlacementTakesAnotherDevicesKeys) {
    panel(0, 16, 40);
    panel(1, 14, 100);   // as an older project holds it
    geraet(1, 4, 14, "5");
    p.Tasten_Text[128 + 32] = "Quelle";
    Einmask8 e(k);
    ASSERT_TRUE(oeffne(e, 0));
    e.Command6_Click();
    e.Image6_Click(14);
    e.Command1_Click();
    EXPECT_EQ(u.melder.letzter_text(),
              "Der Apparat Typ 79 (Tasten-Ereignisse von Touchpanel, Adresse 40) passt nur in eine Kombination "
              "'Diverse'. In der gewünschten Kombination lägen die Tasten 9 bis 24 auf Positionen, die einen weiteren "
              "Apparat aufnehmen könnten. Bitte wählen Sie für diesen Apparat die Kombination 'Diverse'.");
    EXPECT_FALSE(e.Frame5->isHidden());   // the dialog stays open for another choice
    EXPECT_EQ(p.Kombi_Layout[0], 16);
    e.Command14_Click();

    ASSERT_TRUE(oeffne(e, 1));
    struct Fall {
        int pos;
        const char* tasten;
    };
    for (const Fall f : {Fall{2, "die Tasten 17 bis 24"}, Fall{1, "die Tasten 9 bis 24"}}) {
        e.Image3_MouseUp(f.pos, 1, 0);
        e.mnuChoose_Click();
        e.Image4_Click(13);   // a four-key push-button
        EXPECT_EQ(u.melder.letzter_text(),
                  std::string("An dieser Position liegen ") + f.tasten +
                      " des Apparats Typ 79 (Tasten-Ereignisse von Touchpanel, Adresse 100) mit Text und "
                      "LED-Verknüpfung. Ein Apparat hier würde sie ihm wegnehmen. Bitte wählen Sie eine andere "
                      "Position.")
            << f.pos;
        EXPECT_EQ(p.Apparat_Typ[16 + f.pos], kApparatLeer) << f.pos;
        EXPECT_EQ(e.Text1->text(), QString::number(kApparatLeer)) << f.pos;
        e.Command8_Click();
    }
    // A paste there is refused before the address window opens, and the
    // clipboard keeps the device.
    e.Image3_MouseUp(4, 1, 0);
    e.Command12_Click();
    e.Image3_MouseUp(2, 1, 0);
    adresse_neu = "60";
    e.Command4_Click();
    EXPECT_NE(u.melder.letzter_text().find("die Tasten 17 bis 24 des Apparats Typ 79"), std::string::npos);
    EXPECT_EQ(p.Apparat_Typ[18], kApparatLeer);
    EXPECT_TRUE(p.Apparat_Adresse[18].empty());
    EXPECT_TRUE(e.Command4->isEnabled());
    // Beyond the panel's keys a device may go.
    e.Image3_MouseUp(3, 1, 0);
    e.Command4_Click();
    EXPECT_EQ(p.Apparat_Typ[19], 14);
    EXPECT_EQ(p.Apparat_Adresse[19], "60");
    EXPECT_EQ(p.Tasten_Text[128 + 24], "Quelle");
    e.Command5_Click();
    const auto q = test::gespeichert_und_geladen(p);
    panel_pruefen(*q, 0, 40);
    panel_pruefen(*q, 1, 100);
    EXPECT_EQ(q->Kombi_Layout[0], 16);
    for (int pos : {1, 2}) EXPECT_EQ(q->Apparat_Typ[16 + pos], kApparatLeer) << pos;
}

// A key without a slot of its own (a panel key whose slot a device placed
// beside it in an older project holds) takes no cut key: the paste says why,
// and the key stays in the clipboard, pasteable with its text and LED link.
TEST_F(Platz, AKeyWithoutItsOwnSlotRefusesACutKey) {
    panel(0, 14, 40);
    geraet(0, 2, 14, "60");   // slots 16..23: keys 17..24 of the panel have none
    geraet(0, 3, 14, "61");
    p.Tasten_Text[3 * 8 + 1] = "Quelle";
    p.Tasten_LED[3 * 8 + 1] = 7;
    p.Taste_Ausgang[245][4] = 2;
    Einmask8 e(k);
    ASSERT_TRUE(oeffne(e, 0));
    e.Image3_MouseUp(3, 1, 0);
    taste(e, 1);
    e.Command30_Click();
    ASSERT_EQ(p.Tasten_Text[25], "");
    e.Image3_MouseUp(0, 1, 0);
    taste(e, 20);
    const std::size_t boxen = u.melder.gezeigt.size();
    e.Command32_Click();
    ASSERT_EQ(u.melder.gezeigt.size(), boxen + 1);
    EXPECT_EQ(u.melder.letzter_text(),
              "Diese Taste hat keinen eigenen Platz für Tastentext und LED-Verknüpfung: er gehört dem Apparat Typ 14 "
              "(Feller: Vierfachtaster mit LED, Adresse 60). Text und LED-Verknüpfung der Taste in der Zwischenablage "
              "gingen hier verloren. Bitte fügen Sie sie bei einer anderen Taste ein.");
    EXPECT_EQ(p.Taste_Ausgang[180][4], 0);
    EXPECT_TRUE(e.Tastenablage.ausgeschnitten);
    EXPECT_EQ(e.Tastenablage.Tastentext, "Quelle");
    EXPECT_EQ(e.Tastenablage.Tasten_LED, 7);
    EXPECT_TRUE(e.mnuKeyPaste->isEnabled());
    // Its own key takes it back whole.
    e.Image3_MouseUp(3, 1, 0);
    taste(e, 1);
    e.Command32_Click();
    e.Command5_Click();
    const auto q = test::gespeichert_und_geladen(p);
    EXPECT_EQ(q->Tasten_Text[25], "Quelle");
    EXPECT_EQ(q->Tasten_LED[25], 7);
    EXPECT_EQ(q->LedAusgang[245], 7);
    EXPECT_EQ(q->Taste_Ausgang[245][4], 2);
    EXPECT_EQ(q->Taste_Ausgang[180][4], 0);
    for (int j = 0; j < 16; ++j) EXPECT_EQ(q->Tasten_Text[j], "P" + std::to_string(j + 1)) << j;
}

// Deleting a device whose stored count is missing or damaged clears the
// inputs of its type's count as for a valid one, so a device placed at its
// address later starts empty; the way it goes (delete, or a paste over it)
// makes no difference. An address another device holds stays that one's.
TEST_F(Platz, DeletingADeviceWithADamagedCountClearsItsTypesInputs) {
    struct Fall {
        const char* anzahl;
        bool ueber_einfuegen;
        bool nachbar;   // a device at address 6, inside the type's run
    };
    for (const Fall f : {Fall{"99", false, false}, Fall{"x", false, false}, Fall{"", false, false},
                         Fall{"x", true, false}, Fall{"99", false, true}, Fall{"x", true, true}}) {
        SCOPED_TRACE(std::string("Anzahl \"") + f.anzahl + "\"" + (f.ueber_einfuegen ? ", Einfügen" : ", Löschen") +
                     (f.nachbar ? ", Nachbar" : ""));
        test::Editorumgebung x;
        Projekt& pp = x.p;
        x.kombi(0, "EG", "Flur");
        test::geraet_setzen(pp, 0, 0, 30, "5", f.anzahl);   // an eight-key push-button: inputs 20..27
        pp.Tasten_Text[0] = "Weg";
        for (int e = 20; e < 28; ++e) {
            pp.Taste_Ausgang[e][1] = 2;
            pp.Taste_Timer[e][0] = 1;
            pp.App_Taste[e].Anzeige = "3";
        }
        if (f.nachbar) x.geraet(0, 2, 14, "6");
        x.geraet(0, 1, 14, "9");
        pp.Taste_geaendert.fill(0);
        Einmask8 e(x.k);
        ASSERT_TRUE(x.oeffne(e, 0));
        if (f.ueber_einfuegen) {
            e.Image3_MouseUp(1, 1, 0);
            e.Command12_Click();
            e.Image3_MouseUp(0, 1, 0);
            x.adresse_neu = "12";
        }
        x.u.melder.antworten.push_back(Knopf::Ja);
        f.ueber_einfuegen ? e.Command4_Click() : e.Command3_Click();
        ASSERT_TRUE(std::any_of(x.u.melder.gezeigt.begin(), x.u.melder.gezeigt.end(),
                                [&](const Meldung& m) { return m.titel == (f.ueber_einfuegen ? "Einfügen" : "Löschen"); }));
        ASSERT_EQ(pp.Apparat_Typ[0], f.ueber_einfuegen ? 14 : kApparatLeer);
        // The inputs it cleared go to the controller again, and only those
        // (closing then derives the has-action flags, which marks others).
        const auto geaendert = pp.Taste_geaendert;
        e.Command5_Click();
        const auto q = test::gespeichert_und_geladen(pp);
        EXPECT_EQ(q->Tasten_Text[0], "");
        const int ende = f.nachbar ? 24 : 28;
        for (int i = 20; i < 28; ++i) {
            const bool weg = i < ende;
            EXPECT_EQ(q->Taste_Ausgang[i][1], weg ? 0 : 2) << i;
            EXPECT_EQ(q->Taste_Timer[i][0], weg ? 0 : 1) << i;
            EXPECT_EQ(q->App_Taste[i].Anzeige, weg ? "0" : "3") << i;
            EXPECT_EQ(geaendert[i], weg ? 1 : 0) << i;
        }
        EXPECT_EQ(pp.LedGeaendert[5], 1);
    }
}

// One weather station per controller, however one comes: a copy pasted while
// the original stands, or a cut one pasted after another station took its
// place meanwhile, is refused and the clipboard keeps it; pasted over the
// project's one station, it replaces it.
TEST_F(Platz, AWeatherStationPastedNeverBecomesTheSecond) {
    for (const bool ausschneiden : {false, true}) {
        SCOPED_TRACE(ausschneiden ? "ausgeschnitten" : "kopiert");
        test::Editorumgebung x;
        Projekt& pp = x.p;
        x.kombi(0, "Dach", "Wetter", 16);
        x.geraet(0, 0, 75, "30");
        x.kombi(1, "Garten", "Wetter 2", 16);
        x.kombi(2, "Hof", "Wetter 3", 16);
        Einmask8 e(x.k);
        ASSERT_TRUE(x.oeffne(e, 0));
        e.Image3_MouseUp(0, 1, 0);
        ausschneiden ? e.Command11_Click() : e.Command12_Click();
        ASSERT_EQ(pp.Apparat_Typ[0], ausschneiden ? kApparatLeer : 75);
        if (ausschneiden) {
            // Its place taken: another station placed in the next combination.
            ASSERT_TRUE(x.oeffne(e, 1));
            e.Image3_MouseUp(0, 1, 0);
            e.mnuChoose_Click();
            e.Image4_Click(74);
            e.Command8_Click();
            ASSERT_EQ(pp.Apparat_Typ[16], 75);
        }
        ASSERT_TRUE(x.oeffne(e, 2));
        e.Image3_MouseUp(0, 1, 0);
        x.adresse_neu = "40";
        const std::size_t boxen = x.u.melder.gezeigt.size();
        e.Command4_Click();
        ASSERT_EQ(x.u.melder.gezeigt.size(), boxen + 1);
        EXPECT_EQ(x.u.melder.letzter_text(),
                  "Es ist bereits ein Wettersensor definiert. Pro VEVavezov kann nur EIN Wettersensor definiert werden.");
        EXPECT_EQ(pp.Apparat_Typ[32], kApparatLeer);
        EXPECT_TRUE(e.Command4->isEnabled());
        // Over the one station there is, it takes that one's place.
        ASSERT_TRUE(x.oeffne(e, ausschneiden ? 1 : 0));
        e.Image3_MouseUp(0, 1, 0);
        x.u.melder.antworten.push_back(Knopf::Ja);   // "An dieser Stelle ist schon ein Apparat …"
        const std::size_t vor_ersetzen = x.u.melder.gezeigt.size();
        e.Command4_Click();
        ASSERT_GT(x.u.melder.gezeigt.size(), vor_ersetzen);
        EXPECT_EQ(x.u.melder.gezeigt[vor_ersetzen].titel, "Einfügen");
        EXPECT_FALSE(e.Command4->isEnabled());
        e.Command5_Click();
        const auto q = test::gespeichert_und_geladen(pp);
        EXPECT_EQ(std::count(q->Apparat_Typ.begin(), q->Apparat_Typ.end(), 75), 1);
        EXPECT_EQ(q->Apparat_Typ[ausschneiden ? 16 : 0], 75);
    }
}
