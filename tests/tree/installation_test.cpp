#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "model/zahltext.h"
#include "tree/installation.h"
#include "tree_fixture.h"

using namespace rir;
using rir::test::Anlage;

TEST(Layouts, ShownPositions) {
    EXPECT_TRUE(Layout_zeigt(1, 4));
    EXPECT_FALSE(Layout_zeigt(1, 1));
    EXPECT_TRUE(Layout_zeigt(9, 1));
    EXPECT_FALSE(Layout_zeigt(9, 4));
    EXPECT_TRUE(Layout_zeigt(15, 15));
    EXPECT_TRUE(Layout_zeigt(16, 0));
    EXPECT_FALSE(Layout_zeigt(16, 1));
    EXPECT_FALSE(Layout_zeigt(17, 0));
    EXPECT_STREQ(Kombilayout_von(16)->name, "Fernbedienungen, Wettersensor, VEZuz-S8 usw.");
    EXPECT_STREQ(Kombilayout_von(0)->name, "Grösse 1");
    int gezeigt = 0;
    for (int pos = 0; pos < 16; ++pos) gezeigt += Layout_zeigt(8, pos);
    EXPECT_EQ(gezeigt, 12);
}

TEST(Baum, NewProjectHasOneEmptyLocation) {
    Anlage a;
    const auto orte = Baum_Daten(a.p);
    ASSERT_EQ(orte.size(), 1u);
    EXPECT_EQ(orte[0].text, "");
    EXPECT_TRUE(orte[0].kombis.empty());
    EXPECT_EQ(Naechste_freie_Kombi(a.p), 0);
}

TEST(Baum, LocationsGroupCombinationsExactly) {
    Anlage a;
    a.kombi(0, "Keller", "Treppe");
    a.kombi(1, "EG", "Küche");
    a.kombi(2, "Keller", "Waschen");
    a.kombi(3, "keller", "Tür");
    a.kombi(5, "Dach", "hinter einer Lücke");   // a gap hides nothing behind it
    const auto orte = Baum_Daten(a.p);
    ASSERT_EQ(orte.size(), 4u);
    EXPECT_EQ(orte[0].text, "Keller");
    ASSERT_EQ(orte[0].kombis.size(), 2u);
    EXPECT_EQ(orte[0].kombis[1].schluessel, "2key1547852");
    EXPECT_EQ(orte[0].kombis[1].text, "Waschen");
    EXPECT_EQ(orte[2].text, "keller");
    ASSERT_EQ(orte[3].kombis.size(), 1u);
    EXPECT_EQ(orte[3].kombis[0].nummer, 5);
    EXPECT_EQ(Naechste_freie_Kombi(a.p), 4);
    EXPECT_EQ(Kombi_aus_Schluessel("12key1547852"), 12);
    EXPECT_FALSE(Kombi_aus_Schluessel("Keller").has_value());
    for (int n = 0; n < kKombis; ++n) a.p.Kombi_belegt[n] = 1;
    EXPECT_FALSE(Naechste_freie_Kombi(a.p).has_value());
}

TEST(Kombidialog, LayoutThatHidesADeviceIsFound) {
    Anlage a;
    a.kombi(0, "A", "B", 15);
    a.geraet(0, 5, 30, "", "");
    EXPECT_EQ(Layout_verdeckt_Apparat(a.p, 0, 9), 5);
    EXPECT_FALSE(Layout_verdeckt_Apparat(a.p, 0, 4).has_value());
    a.p.Apparat_Typ[5] = kApparatLeer;
    a.geraet(0, 3, 2, "", "");
    EXPECT_EQ(Layout_verdeckt_Apparat(a.p, 0, 16), 3);
    EXPECT_FALSE(Layout_verdeckt_Apparat(a.p, 0, 15).has_value());
    a.p.Apparat_Typ[3] = kApparatLeer;
    a.geraet(0, 0, 75, "", "");
    EXPECT_FALSE(Layout_verdeckt_Apparat(a.p, 0, 16).has_value());
}

// Whether a position holds a device decides where the nearest device before
// it ends: which of that device's keys a placement (or an emptying) there
// would hand over, counted from 0.
TEST(Platzierung, KeysThatWouldChangeOwner) {
    Anlage a;
    a.kombi(0, "Keller", "Panel", 14);
    a.geraet(0, 0, 79, "40", "6");   // slots 0..23, positions 0 to 2
    a.kombi(1, "EG", "Wohnen", 15);
    a.geraet(1, 0, 40, "20", "4");   // slots 0..15
    a.geraet(1, 4, 14, "5", "1");
    a.geraet(1, 6, 14, "", "1");
    a.p.Tasten_Text[128 + 6 * 8] = "Eigen";
    struct Fall {
        int kombi, pos, typ;
        std::optional<Tastenwechsel> erwartet;
    };
    const Fall faelle[] = {
        {0, 1, 14, Tastenwechsel{0, 8, 23, true}},  {0, 2, 14, Tastenwechsel{0, 16, 23, true}},
        {0, 2, 43, Tastenwechsel{0, 16, 23, true}},   // a cover without address ends the run as well
        {0, 3, 14, std::nullopt},                     // beyond the panel's keys
        {0, 2, kApparatLeer, std::nullopt},           // none where none is
        {1, 1, 14, Tastenwechsel{0, 8, 15, true}},  {1, 2, 14, std::nullopt},
        {1, 5, 30, std::nullopt},                     // a push-button's run ends with its own position
        {1, 4, 30, std::nullopt},                     // another type where a device is
        {1, 7, kApparatLeer, std::nullopt},
        {1, 6, kApparatLeer, std::nullopt},           // the push-button before it has one address
    };
    for (const Fall& f : faelle) {
        const auto w = Tasten_wechseln(a.p, f.kombi, f.pos, f.typ);
        ASSERT_EQ(w.has_value(), f.erwartet.has_value()) << f.kombi << "/" << f.pos << "/" << f.typ;
        if (!w) continue;
        EXPECT_EQ(w->position, f.erwartet->position);
        EXPECT_EQ(w->erste, f.erwartet->erste) << f.kombi << "/" << f.pos;
        EXPECT_EQ(w->letzte, f.erwartet->letzte) << f.kombi << "/" << f.pos;
        EXPECT_EQ(w->verliert, f.erwartet->verliert);
        EXPECT_FALSE(Platz_pruefen(a.p, f.kombi, f.pos, f.typ).empty());
    }
    // Emptying a position inside another device's run (an older project)
    // would give that device the texts stored there: only then it counts.
    a.geraet(0, 2, 14, "", "1");
    EXPECT_FALSE(Tasten_wechseln(a.p, 0, 2, kApparatLeer).has_value());
    a.p.Tasten_LED[19] = 5;
    const auto w = Tasten_wechseln(a.p, 0, 2, kApparatLeer);
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->erste, 16);
    EXPECT_EQ(w->letzte, 23);
    EXPECT_FALSE(w->verliert);
    EXPECT_EQ(Platz_pruefen(a.p, 0, 2, kApparatLeer),
              "Ohne Apparat an dieser Position erhielten die Tasten 17 bis 24 des Apparats Typ 79 (Tasten-Ereignisse "
              "von Touchpanel, Adresse 40) die Tastentexte und LED-Verknüpfungen, die hier gespeichert sind. Bitte "
              "löschen Sie den Apparat mit 'Löschen', dann werden sie mit ihm gelöscht.");
    EXPECT_FALSE(Typ_setzen(a.p, 0, 2, kApparatLeer));
    EXPECT_EQ(a.p.Apparat_Typ[2], 14);
    EXPECT_TRUE(Typ_setzen(a.p, 0, 2, 13));
}

TEST(Kombidialog, DeletingMovesTheLastCombinationIntoTheGap) {
    Anlage a;
    for (int n = 0; n < 6; ++n) a.kombi(n, "Ort", "K" + std::to_string(n), 13);
    const int d = a.geraet(5, 1, 30, "40", "2");
    a.p.Tasten_Text[5 * 128 + 8 + 3] = "Licht";
    a.p.Tasten_LED[5 * 128 + 8 + 3] = 17;
    a.p.Enocean_Empfaenger[d] = 4;
    a.p.Enocean_ID[d] = "0180AB12";
    a.p.Taste_Ausgang[163][3] = 2;
    Kombi_verschieben(a.p, 2, 5);
    EXPECT_EQ(a.p.Kombi_Bezeichnung[2], "K5");
    EXPECT_EQ(a.p.Kombi_Layout[2], 13);
    EXPECT_EQ(a.p.Apparat_Typ[2 * 16 + 1], 30);
    EXPECT_EQ(a.p.Apparat_Adresse[2 * 16 + 1], "40");
    EXPECT_EQ(a.p.Enocean_ID[2 * 16 + 1], "0180AB12");
    EXPECT_EQ(a.p.Enocean_Empfaenger[2 * 16 + 1], 4);
    EXPECT_EQ(a.p.Tasten_Text[2 * 128 + 8 + 3], "Licht");
    EXPECT_EQ(a.p.Tasten_LED[2 * 128 + 8 + 3], 17);
    EXPECT_EQ(a.p.Kombi_belegt[5], 0);
    EXPECT_EQ(a.p.Kombi_Standort[5], "");
    EXPECT_EQ(a.p.Apparat_Typ[d], kApparatLeer);
    EXPECT_EQ(a.p.Enocean_Empfaenger[d], 255);
    EXPECT_EQ(a.p.Tasten_LED[5 * 128 + 8 + 3], kLedKeine);
    EXPECT_EQ(a.p.Taste_Ausgang[163][3], 2);   // actions belong to the bus address
    EXPECT_EQ(Naechste_freie_Kombi(a.p), 5);
    // Deleting the last one just clears it.
    Kombi_verschieben(a.p, 4, 4);
    EXPECT_EQ(a.p.Kombi_belegt[4], 0);
    EXPECT_EQ(a.p.Kombi_Bezeichnung[4], "");
}

TEST(Typwahl, RulesInOrder) {
    Anlage a;
    a.kombi(0, "A", "B", 4);
    a.kombi(1, "A", "Wetter", 16);
    EXPECT_EQ(Typwahl_pruefen(a.p, 0, 0, 75), "Bitte wählen Sie für diesen Apparat die Kombination 'Diverse'");
    EXPECT_EQ(Typwahl_pruefen(a.p, 1, 16, 75), "");
    a.geraet(1, 0, 75, "", "4");
    EXPECT_EQ(Typwahl_pruefen(a.p, 1, 16, 75),
              "Es ist bereits ein Wettersensor definiert. Pro VEVavezov kann nur EIN Wettersensor definiert werden.");
    const int d = a.geraet(0, 1, 5, "12", "1");
    EXPECT_EQ(Typwahl_pruefen(a.p, 0, d, 13), "");
    EXPECT_EQ(Typwahl_pruefen(a.p, 0, d, 25),
              "Bitte löschen Sie zuerst den alten Apparat, da der neue nicht gleich viele Adressen belegt.");
    EXPECT_EQ(Typwahl_pruefen(a.p, 0, d, 33),
              "Bitte löschen Sie zuerst den alten Apparat, da der neue keine Adressen belegt.");
    EXPECT_EQ(Typwahl_pruefen(a.p, 0, d, 80),
              "Bitte löschen Sie zuerst den alten Apparat, da der neue keine Adressen belegt.");
    const int s = a.geraet(0, 4, 25, "20", "2");
    EXPECT_EQ(Typwahl_pruefen(a.p, 0, s, 33),
              "Bitte löschen Sie zuerst den alten Apparat, da der neue nicht gleich viele Adressen belegt.");
    // A damaged count does not let an addressed device change its type.
    a.p.Apparat_Anzahl[s] = "x";
    EXPECT_NE(Typwahl_pruefen(a.p, 0, s, 25), "");
    // Without address every type fits, those of layout 16 only there.
    const int leer = a.geraet(0, 5, 80, "", "0");
    EXPECT_EQ(Typwahl_pruefen(a.p, 0, leer, 40), "");
    EXPECT_NE(Typwahl_pruefen(a.p, 0, leer, 93), "");
}

TEST(Adressen, CellsMarkOccupiedFreedAndOwnAddresses) {
    Anlage a;
    a.kombi(0, "Keller", "Treppe");
    a.geraet(0, 0, 78, "20", "4");
    a.geraet(0, 1, 30, "10", "2");
    a.geraet(0, 2, 39, "30", "1");
    const auto z = Adresszellen(a.p, "10", "2");
    EXPECT_FALSE(z[20].besetzt);
    EXPECT_FALSE(z[21].besetzt);
    EXPECT_EQ(z[20].text, "20   Keller - Treppe");   // freed cells keep the device's caption
    EXPECT_TRUE(z[22].besetzt);
    EXPECT_TRUE(z[22].schmal);
    EXPECT_TRUE(z[23].besetzt);
    EXPECT_TRUE(z[30].schmal);
    EXPECT_TRUE(z[10].gelb && z[11].gelb && z[10].besetzt);
    EXPECT_EQ(z[12].text, "12");
    EXPECT_EQ(Adresse_pruefen(z, 11, 2), "Überschneidet besetzte Adressen, Vorgang wird nicht ausgeführt");
    EXPECT_EQ(Adresse_pruefen(z, 12, 2), "");
    EXPECT_EQ(Adresse_pruefen(z, 251, 6), "Überschreitet Adressbereich, Vorgang wird nicht ausgeführt");
    EXPECT_EQ(Adresse_pruefen(z, 250, 6), "");
    const auto f = Adresse_Frage(z, "10", "2", 12);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->text, "Adressengruppe ab 10 wirklich auf 12 ändern?");
    EXPECT_EQ(f->titel, "Ändern einer Adressengruppe");
    EXPECT_EQ(Adresse_Frage(z, "5", "1", 12)->text, "Adresse 5 wirklich auf 12 ändern?");
    EXPECT_FALSE(Adresse_Frage(z, "", "1", 12));
    // A damaged file naming addresses beyond 255 marks no cell beyond the table.
    a.geraet(0, 3, 30, "255", "6");
    EXPECT_EQ(Adresszellen(a.p, "", "1").size(), 256u);
}

TEST(Adressen, MovingAnAddressTakesActionsAndAppRecordsAlong) {
    Anlage a;
    a.p.Taste_Ausgang[21][7] = 2;
    a.p.Taste_Dimmer[22][3][kHelligkeit] = 50;
    a.p.Taste_Timer[23][4] = 1;
    a.p.App_Taste[20].Anzeige = "3";
    Eingaenge_verschieben(a.p, 14, 5, 9, 1);
    EXPECT_EQ(a.p.Taste_Ausgang[37][7], 2);
    EXPECT_EQ(a.p.Taste_Dimmer[38][3][kHelligkeit], 50);
    EXPECT_EQ(a.p.Taste_Timer[39][4], 1);
    EXPECT_EQ(a.p.App_Taste[36].Anzeige, "3");
    EXPECT_EQ(a.p.Taste_Ausgang[21][7], 0);
    EXPECT_EQ(a.p.Taste_Dimmer[22][3][kHelligkeit], 0);
    EXPECT_EQ(a.p.Taste_Timer[23][4], 0);
    EXPECT_EQ(a.p.App_Taste[20].Anzeige, "0");
    EXPECT_EQ(a.p.App_Taste[20].Rueckmeldung_Ausgang, "640");
    for (int e : {20, 21, 22, 23, 36, 37, 38, 39}) EXPECT_EQ(a.p.Taste_geaendert[e], 1) << e;
    EXPECT_EQ(a.p.Taste_geaendert[24], 0);
    EXPECT_EQ(a.p.LedGeaendert[5], 1);
    EXPECT_EQ(a.p.LedGeaendert[9], 1);
    EXPECT_EQ(a.p.LedGeaendert[6], 0);
}

TEST(Ableitungen, LedTableAndThermostatFlags) {
    Anlage a;
    a.kombi(0, "A", "B");
    a.geraet(0, 1, 30, "10", "2");
    for (int k = 0; k < 8; ++k) a.p.Tasten_LED[8 + k] = static_cast<i16>(100 + k);
    a.geraet(0, 2, 40, "20", "4");
    a.geraet(0, 3, 39, "30", "1");
    a.geraet(0, 4, 30, "", "2");   // no address: contributes nothing
    a.p.Tasten_LED[32] = 5;
    a.p.LedAusgang[200] = 7;        // an input of no device keeps its link
    a.p.ThermoFlag[100] = 1;        // the four-key editor's flag of an address no device takes
    a.p.ThermoFlag[11] = 1;         // a flag inside a device's run that is no thermostat
    LED_Tabelle_ableiten(a.p);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(a.p.LedAusgang[40 + k], 100 + k);
    EXPECT_EQ(a.p.LedAusgang[200], 7);
    EXPECT_EQ(a.p.ThermoFlag[22], 1);
    EXPECT_EQ(a.p.ThermoFlag[20], 0);
    EXPECT_EQ(a.p.ThermoFlag[30], 1);
    EXPECT_EQ(a.p.ThermoFlag[100], 1);
    EXPECT_EQ(a.p.ThermoFlag[11], 0);
    // Only the addresses whose links changed are sent again.
    for (int x = 0; x < kBusadressen; ++x) EXPECT_EQ(a.p.LedGeaendert[x], x == 10 || x == 11 ? 1 : 0) << x;
    a.p.LedGeaendert.fill(0);
    LED_Tabelle_ableiten(a.p);
    for (auto f : a.p.LedGeaendert) EXPECT_EQ(f, 0);
}

// Within the editor's session a thermostat that was moved or deleted gives
// up its flag; outside it the flags of addresses no device takes stay.
TEST(Ableitungen, ThermostatFlagOfADeviceThatLeftInTheSession) {
    Anlage a;
    a.kombi(0, "A", "B");
    a.geraet(0, 0, 39, "50", "1");
    a.geraet(0, 1, 40, "60", "4");
    LED_Tabelle_ableiten(a.p);
    ASSERT_EQ(a.p.ThermoFlag[50], 1);
    ASSERT_EQ(a.p.ThermoFlag[62], 1);
    Schnappschuss_nehmen(a.p, *a.arbeit);
    a.p.Apparat_Adresse[0] = "51";   // moved
    a.p.Apparat_Typ[1] = kApparatLeer;   // deleted
    a.p.Apparat_Adresse[1].clear();
    a.p.Apparat_Anzahl[1].clear();
    LED_Tabelle_ableiten(a.p);
    EXPECT_EQ(a.p.ThermoFlag[50], 1) << "without the session the address is no device's";
    LED_Tabelle_ableiten(a.p, a.arbeit.get());
    EXPECT_EQ(a.p.ThermoFlag[50], 0);
    EXPECT_EQ(a.p.ThermoFlag[51], 1);
    EXPECT_EQ(a.p.ThermoFlag[62], 0);
}

// One run of every derivation says whether a table changed and then leaves
// the project unsaved; a run that changes nothing leaves the mark alone.
TEST(Ableitungen, ARunMarksTheProjectOnlyWhenATableChanged) {
    Anlage a;
    a.kombi(0, "Keller", "Diverse", 16);
    a.geraet(0, 0, 79, "20", "6");
    a.geraet(0, 1, 73, "40", "1");
    a.p.Tasten_LED[8] = 33;
    a.p.LedAusgang[160] = 33;
    a.p.Projekt_geaendert = 0;
    EXPECT_FALSE(Ableitungen(a.p));
    EXPECT_EQ(a.p.Projekt_geaendert, 0);
    // An older program gave the panel's key 9 the link of its neighbour's slot.
    a.p.LedAusgang[88] = 33;
    EXPECT_TRUE(Ableitungen(a.p));
    EXPECT_EQ(a.p.LedAusgang[88], 640);
    EXPECT_EQ(a.p.LedGeaendert[22], 1);
    EXPECT_EQ(a.p.Projekt_geaendert, 1);
    // Hidden actions outside the session: raised and marked, a stale flag stays.
    a.p.Projekt_geaendert = 0;
    a.p.Taste_Ausgang[90][1] = 1;
    a.p.Taste_HatFunktion[91] = 1;
    EXPECT_TRUE(Ableitungen(a.p));
    EXPECT_EQ(a.p.Taste_HatFunktion[90], 1);
    EXPECT_EQ(a.p.Taste_HatFunktion[91], 1);
    EXPECT_EQ(a.p.Projekt_geaendert, 1);
    // In the session the stale flag is lowered, and that is a change too.
    a.p.Projekt_geaendert = 0;
    Schnappschuss_nehmen(a.p, *a.arbeit);
    EXPECT_TRUE(Ableitungen(a.p, a.arbeit.get()));
    EXPECT_EQ(a.p.Taste_HatFunktion[91], 0);
    EXPECT_EQ(a.p.Projekt_geaendert, 1);
    // A changed transmitter marks its receiver once: after a receiver
    // download cleared the mark, the next run of the same session does not
    // set it again.
    a.p.Enocean_Empfaenger[5] = 2;
    a.p.Enocean_ID[5] = "0000000A";
    a.p.Projekt_geaendert = 0;
    EXPECT_TRUE(Ableitungen(a.p, a.arbeit.get()));
    EXPECT_EQ(a.p.Empfaenger_geaendert[2], 1);
    a.p.Empfaenger_geaendert[2] = 0;
    a.p.Projekt_geaendert = 0;
    EXPECT_FALSE(Ableitungen(a.p, a.arbeit.get()));
    EXPECT_EQ(a.p.Empfaenger_geaendert[2], 0);
    EXPECT_EQ(a.p.Projekt_geaendert, 0);
    // Without the session there is nothing to compare with.
    Schnappschuss_verwerfen(*a.arbeit);
    a.p.Enocean_Lux[5] = 3;
    EXPECT_FALSE(Ableitungen(a.p, a.arbeit.get()));
    EXPECT_EQ(a.p.Empfaenger_geaendert[2], 0);
}

TEST(Ableitungen, HasActionFlags) {
    Anlage a;
    a.p.Taste_Timer[81][3] = 2;
    a.p.Taste_Dimmer[82][0][kTempo] = 1;
    a.p.Taste_HatFunktion[500] = 1;
    a.p.Taste_HatFunktion[82] = 1;
    Hat_Funktion_berechnen(a.p);
    EXPECT_EQ(a.p.Taste_HatFunktion[81], 1);
    EXPECT_EQ(a.p.Taste_HatFunktion[82], 1);
    EXPECT_EQ(a.p.Taste_HatFunktion[500], 0);
    // Only the input whose flag hid its actions is sent again.
    EXPECT_EQ(a.p.Taste_geaendert[81], 1);
    EXPECT_EQ(a.p.Taste_geaendert[82], 0);
    EXPECT_EQ(a.p.Taste_geaendert[500], 0);
}

TEST(Ableitungen, ReceiverMarksAgainstTheSnapshot) {
    Anlage a;
    a.p.Enocean_Empfaenger[1] = 3;
    a.p.Enocean_Empfaenger[3] = 7;
    a.p.Apparat_Adresse[3] = "12";
    Schnappschuss_nehmen(a.p, *a.arbeit);
    Empfaenger_Aenderungen_markieren(a.p, *a.arbeit);
    for (auto f : a.p.Empfaenger_geaendert) EXPECT_EQ(f, 0);
    a.p.Enocean_Empfaenger[1] = 5;    // moved from 3 to 5
    a.p.Enocean_Empfaenger[2] = 4;    // from none to 4
    a.p.Apparat_Adresse[3] = "14";    // address change of a device with a receiver
    Empfaenger_Aenderungen_markieren(a.p, *a.arbeit);
    EXPECT_EQ(a.p.Empfaenger_geaendert[3], 1);
    EXPECT_EQ(a.p.Empfaenger_geaendert[5], 1);
    EXPECT_EQ(a.p.Empfaenger_geaendert[4], 1);
    EXPECT_EQ(a.p.Empfaenger_geaendert[7], 1);
    EXPECT_EQ(a.p.Empfaenger_geaendert[0], 0);
}

TEST(Ableitungen, ReceiverMarksOnlyWhereATransmitterChanged) {
    Anlage a;
    auto sender = [&](int i, const char* id, int empfaenger) {
        a.p.Enocean_ID[i] = id;
        a.p.Enocean_Empfaenger[i] = static_cast<i16>(empfaenger);
    };
    sender(10, "0000000A", 2);
    sender(11, "0000000B", 3);
    sender(12, "0000000C", 4);
    Schnappschuss_nehmen(a.p, *a.arbeit);
    a.p.Enocean_Lux[10] = 9;                 // same receiver: only it
    a.p.Enocean_Empfaenger[11] = 7;          // moved: old and new
    a.p.Enocean_Empfaenger[12] = 255;        // removed: only the old one
    a.p.Apparat_Adresse[50] = "3";           // no transmitter: nothing to mark
    Empfaenger_Aenderungen_markieren(a.p, *a.arbeit);
    std::vector<int> markiert;
    for (int r = 0; r < kEmpfaenger; ++r)
        if (a.p.Empfaenger_geaendert[static_cast<std::size_t>(r)]) markiert.push_back(r);
    EXPECT_EQ(markiert, (std::vector<int>{2, 3, 4, 7}));
}

TEST(Formate, OnlyEightHundredAndNineHundredAreRefused) {
    EXPECT_EQ(Formatmeldung("910"), "");
    EXPECT_EQ(Formatmeldung(""), "");
    EXPECT_EQ(Formatmeldung("7.100"), "");
    EXPECT_EQ(Formatmeldung("900"),
              "Wenn Sie die neuen Funktionen von RIRazer-Version 9.102 nutzen möchten, wählen Sie 'Speichern unter' "
              "und den Dateityp 910. Achtung: Das Betriebssystem des VEVavezovs muss auf die Version 9 aufgerüstet "
              "werden.");
    EXPECT_EQ(Formatmeldung("800"), Formatmeldung("900"));
}

TEST(Import, ModulesBecomeCombinations) {
    Anlage a;
    a.p.BaugruppeText[3] = "Flur";
    a.p.TasterTyp[3] = 42;   // a code the tables do not name
    a.p.BaugruppeText[5] = "Bad";
    a.p.TasterTyp[5] = 45;
    a.p.BaugruppeText[12] = "@me Wohnen";
    for (int m = 13; m <= 17; ++m) a.p.BaugruppeText[m] = "verbraucht";
    a.p.BaugruppeText[18] = "@ME gross";
    a.p.TasterTyp[18] = 0;
    a.p.BaugruppeText[30] = "@no Modul";
    for (int e = 0; e < 24; ++e) {
        a.p.EingangText[48 + e] = "T" + std::to_string(e);
        a.p.EingangText[120 + e] = "N" + std::to_string(e);
        a.p.LedAusgang[120 + e] = static_cast<i16>(300 + e);
    }
    a.p.BaugruppeText[200] = "Levy";
    a.p.TasterTyp[200] = 24;
    a.p.BaugruppeText[201] = "verbraucht";
    a.p.BaugruppeText[255] = "am Ende";
    a.p.TasterTyp[255] = 40;   // two addresses from 255: reaches past the range
    a.p.Taste_Ausgang[12][0] = 3;
    // A display thermostat that would poll a page of the four-key model's
    // multi-sender from I222 on is left out, and the modules it would have
    // taken come on their own.
    a.p.BaugruppeText[220] = "@di Heizung";
    a.p.BaugruppeText[221] = "Licht";
    for (int k = 0; k < 6; ++k) a.p.TasterTyp[222 + k] = static_cast<i16>(70 + k);
    const auto ausgelassen = Import_alte_Eingaenge(a.p);
    ASSERT_EQ(ausgelassen.size(), 2u);
    EXPECT_EQ(ausgelassen[0], "I220 (\"@di Heizung\"): Ein Thermostat hier ließe die Baugruppe I222 abfragen, die "
                              "eine Seite des Mehrfachsenders ab I222 ist.");
    EXPECT_EQ(ausgelassen[1], "I255 (\"am Ende\"): Der Apparat reichte über die Adresse 255 hinaus.");
    for (int d = 0; d < kApparate; ++d)
        if (const auto x = Busadresse(a.p.Apparat_Adresse[d])) {
            EXPECT_NE(*x, 220);
            const auto t = Thermostat_Adresse(a.p.Apparat_Typ[d], *x);
            EXPECT_FALSE(t && Mehrfachsender_Anfang(a.p, *t)) << d;
        }
    EXPECT_EQ(a.p.Kombi_Bezeichnung[0], "i003: Flur");
    EXPECT_EQ(a.p.Apparat_Typ[0], 73);
    EXPECT_EQ(a.p.Kombi_Standort[0], "IMPORT");
    EXPECT_EQ(a.p.Kombi_Layout[0], 16);
    EXPECT_EQ(a.p.Kombi_Bezeichnung[1], "i005: Bad");
    EXPECT_EQ(a.p.Apparat_Typ[16], 6);
    EXPECT_EQ(a.p.Kombi_Bezeichnung[2], "i012: @me Wohnen");
    EXPECT_EQ(a.p.Apparat_Typ[32], 65);
    EXPECT_EQ(a.p.Apparat_Anzahl[32], "6");
    EXPECT_EQ(a.p.Apparat_Adresse[32], "12");
    EXPECT_EQ(a.p.Tasten_Text[2 * 128 + 23], "T23");
    EXPECT_EQ(a.p.Kombi_Bezeichnung[3], "i018: @ME gross");
    EXPECT_EQ(a.p.Apparat_Typ[48], 49);
    EXPECT_EQ(a.p.Apparat_Typ[64], 76);
    EXPECT_EQ(a.p.Tasten_Text[4 * 128 + 0], "N16");
    EXPECT_EQ(a.p.Tasten_LED[4 * 128 + 0], 300);
    EXPECT_EQ(a.p.Tasten_Text[4 * 128 + 7], "N23");
    EXPECT_EQ(a.p.Tasten_Text[4 * 128 + 8], "");
    EXPECT_EQ(a.p.Kombi_Bezeichnung[5], "i200: Levy");
    EXPECT_EQ(a.p.Apparat_Typ[80], 48);
    EXPECT_EQ(a.p.Kombi_Bezeichnung[6], "i221: Licht");
    EXPECT_EQ(a.p.Kombi_belegt[7], 0);   // 201 consumed, 255 does not fit
    EXPECT_EQ(Naechste_freie_Kombi(a.p), 7);
    EXPECT_EQ(a.p.Taste_Ausgang[12][0], 3);
    EXPECT_EQ(a.p.EingangText[48], "T0");
}
