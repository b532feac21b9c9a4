#include <gtest/gtest.h>

#include "tree/ablage.h"
#include "tree_fixture.h"

using namespace rir;
using rir::test::Anlage;

namespace {

// A push-button at address 5 at position 0 of combination 0 with texts,
// LEDs, EnOcean fields, actions and app records.
int knopf(Anlage& a) {
    a.kombi(0, "A", "B");
    const int d = a.geraet(0, 0, 14, "5", "1");
    for (int k = 0; k < 4; ++k) {
        a.p.Tasten_Text[k] = "T" + std::to_string(k);
        a.p.Tasten_LED[k] = static_cast<i16>(10 + k);
        a.p.App_Taste[20 + k].Anzeige = "3";
    }
    a.p.Taste_Ausgang[21][4] = 2;
    a.p.Taste_Dimmer[22][1][kHelligkeit] = 60;
    a.p.Taste_Timer[23][0] = 1;
    a.p.Enocean_ID[d] = "01020304";
    a.p.Enocean_Empfaenger[d] = 2;
    a.p.Enocean_Typ[d] = 2;
    a.p.Enocean_Lux[d] = 90;
    return d;
}

} // namespace

TEST(Ablage, RefusalsOfEmptyPositions) {
    Anlage a;
    EXPECT_EQ(Apparat_pruefen(a.p, 0, 'k'), "Nichts zu kopieren");
    EXPECT_EQ(Apparat_pruefen(a.p, 0, 'a'), "Nichts auszuschneiden");
    EXPECT_EQ(Apparat_pruefen(a.p, 0, 'l'), "Nichts zu löschen");
    a.p.Apparat_Anzahl[0] = "0";
    EXPECT_EQ(Apparat_pruefen(a.p, 0, 'k'), "Nichts zu kopieren, kein Apparat an dieser Stelle");
    EXPECT_EQ(Apparat_pruefen(a.p, 0, 'a'), "Nichts zu auszuschneiden, kein Apparat an dieser Stelle");
    EXPECT_EQ(Apparat_pruefen(a.p, 0, 'l'), "Nichts zu löschen, kein Apparat an dieser Stelle");
}

TEST(Ablage, CopyPastedAtANewAddressKeepsTheOriginal) {
    Anlage a;
    const int d = knopf(a);
    Apparat_Ablage ab;
    Apparat_kopieren(a.p, *a.arbeit, ab, 0, 0);
    EXPECT_EQ(ab.Modus, 1);
    EXPECT_EQ(a.p.Taste_Ausgang[21][4], 2);   // copying changes nothing
    ab.Adresse = "9";
    Ablage_Eingaenge_einsetzen(a.p, *a.arbeit, ab, 5, 9);
    Ablage_Apparat_einsetzen(a.p, ab, 0, 2);
    EXPECT_EQ(a.p.Taste_Ausgang[37][4], 2);
    EXPECT_EQ(a.p.Taste_Dimmer[38][1][kHelligkeit], 60);
    EXPECT_EQ(a.p.Taste_Timer[39][0], 1);
    EXPECT_EQ(a.p.App_Taste[36].Anzeige, "3");
    EXPECT_EQ(a.p.Taste_Ausgang[21][4], 2);
    EXPECT_EQ(a.p.Taste_geaendert[37], 1);
    EXPECT_EQ(a.p.LedGeaendert[5], 1);
    EXPECT_EQ(a.p.LedGeaendert[9], 1);
    const int z = 2;
    EXPECT_EQ(a.p.Apparat_Adresse[z], "9");
    EXPECT_EQ(a.p.Apparat_Typ[z], 14);
    EXPECT_EQ(a.p.Tasten_Text[16 + 3], "T3");
    EXPECT_EQ(a.p.Tasten_LED[16 + 3], 13);
    // The copy is no second radio sender, but keeps its kind and Lux value.
    EXPECT_EQ(a.p.Enocean_ID[z], "");
    EXPECT_EQ(a.p.Enocean_Empfaenger[z], 255);
    EXPECT_EQ(a.p.Enocean_Typ[z], 2);
    EXPECT_EQ(a.p.Enocean_Lux[z], 90);
    EXPECT_EQ(a.p.Enocean_ID[d], "01020304");
}

TEST(Ablage, CutAndPasteBackRestoresEverything) {
    Anlage a;
    const int d = knopf(a);
    Apparat_Ablage ab;
    Apparat_ausschneiden(a.p, *a.arbeit, ab, 0, 0);
    EXPECT_EQ(a.p.Apparat_Typ[d], kApparatLeer);
    EXPECT_EQ(a.p.Apparat_Adresse[d], "");
    EXPECT_EQ(a.p.Tasten_Text[2], "");
    EXPECT_EQ(a.p.Tasten_LED[2], kLedKeine);
    EXPECT_EQ(a.p.Enocean_Empfaenger[d], 255);
    EXPECT_EQ(a.p.Taste_Ausgang[21][4], 0);
    EXPECT_EQ(a.p.App_Taste[20].Anzeige, "0");
    EXPECT_EQ(a.p.Taste_geaendert[22], 1);
    EXPECT_EQ(a.p.LedGeaendert[5], 1);
    Ablage_Eingaenge_einsetzen(a.p, *a.arbeit, ab, 5, 5);
    Ablage_Apparat_einsetzen(a.p, ab, 0, 0);
    EXPECT_EQ(a.p.Apparat_Adresse[d], "5");
    EXPECT_EQ(a.p.Taste_Ausgang[21][4], 2);
    EXPECT_EQ(a.p.Taste_Timer[23][0], 1);
    EXPECT_EQ(a.p.App_Taste[20].Anzeige, "3");
    EXPECT_EQ(a.p.Enocean_ID[d], "01020304");
    EXPECT_EQ(a.p.Enocean_Empfaenger[d], 2);
    EXPECT_EQ(a.p.Tasten_Text[1], "T1");
}

// A transmitter whose kind is missing (a file without EnOcean fields) gets
// its type's kind wherever it is pasted, copied or cut; a device without a
// transmitter keeps the kind it carried.
TEST(Ablage, PastedTransmitterTakesTheKindOfItsType) {
    struct Fall {
        int typ;
        i16 kind_vorher;
        bool ausschneiden;
        i16 kind_nachher;
    };
    for (const Fall& f : {Fall{84, 0, false, 2}, Fall{84, 0, true, 2}, Fall{89, 2, false, 5}, Fall{81, 1, true, 1},
                          Fall{14, 2, false, 2}}) {
        Anlage a;
        a.kombi(0, "A", "B");
        const int d = a.geraet(0, 1, f.typ, "11", "1");
        a.p.Enocean_Typ[d] = f.kind_vorher;
        a.p.Enocean_Lux[d] = 121;
        Apparat_Ablage ab;
        if (f.ausschneiden) Apparat_ausschneiden(a.p, *a.arbeit, ab, 0, 1);
        else Apparat_kopieren(a.p, *a.arbeit, ab, 0, 1);
        Ablage_Apparat_einsetzen(a.p, ab, 0, 5);
        EXPECT_EQ(a.p.Enocean_Typ[5], f.kind_nachher) << "type " << f.typ;
        EXPECT_EQ(a.p.Enocean_Lux[5], 121) << "type " << f.typ;
        EXPECT_EQ(a.p.Enocean_Typ[d], f.ausschneiden ? 0 : f.kind_vorher) << "type " << f.typ;
    }
}

TEST(Ablage, DeviceWithoutAddressHasNoActions) {
    Anlage a;
    a.kombi(0, "A", "B");
    a.geraet(0, 0, 14, "", "1");
    a.p.Tasten_Text[0] = "ohne";
    a.p.Taste_Ausgang[0][1] = 2;   // input 0 belongs to nobody here
    Apparat_Ablage ab;
    Apparat_kopieren(a.p, *a.arbeit, ab, 0, 0);
    EXPECT_TRUE(ab.Zeilen.empty());
    Ablage_Apparat_einsetzen(a.p, ab, 0, 1);
    EXPECT_EQ(a.p.Tasten_Text[8], "ohne");
    EXPECT_EQ(a.p.Apparat_Adresse[1], "");
}

// The key clipboard and the device clipboard never mix: a key paste gives the
// one copied key whole, a device paste the copied device whole.
TEST(Ablage, KeyAndDeviceClipboardsStayApart) {
    Anlage a;
    knopf(a);
    Apparat_Ablage ab;
    Tasten_Ablage taste;
    EXPECT_FALSE(Taste_einfuegen(a.p, taste, 40 * 8 + 1, 100));   // nothing copied yet
    EXPECT_EQ(a.p.App_Taste[100].Anzeige, "0");
    Apparat_kopieren(a.p, *a.arbeit, ab, 0, 0);
    a.p.Tasten_Text[3] = "Einzeln";
    a.p.App_Taste[23].Tastenart = "2";
    Taste_kopieren(a.p, taste, 3, 23);
    EXPECT_TRUE(taste.voll);
    // A device copied after the key leaves the key as it was copied.
    Apparat_kopieren(a.p, *a.arbeit, ab, 0, 0);
    ASSERT_TRUE(Taste_einfuegen(a.p, taste, 40 * 8 + 1, 100));
    EXPECT_EQ(a.p.Tasten_Text[321], "Einzeln");
    EXPECT_EQ(a.p.Tasten_LED[321], 13);
    EXPECT_EQ(a.p.Taste_Timer[100][0], 1);
    EXPECT_EQ(a.p.Taste_Ausgang[100][4], 0);
    EXPECT_EQ(a.p.App_Taste[100].Tastenart, "2");
    // The device pasted now is the device as it was copied.
    EXPECT_EQ(ab.Tastentext[0], "T0");
    ab.Adresse = "30";
    Ablage_Eingaenge_einsetzen(a.p, *a.arbeit, ab, 5, 30);
    Ablage_Apparat_einsetzen(a.p, ab, 0, 5);
    EXPECT_EQ(a.p.Tasten_Text[40], "T0");
    EXPECT_EQ(a.p.Tasten_Text[43], "Einzeln");
    EXPECT_EQ(a.p.App_Taste[120].Anzeige, "3");
    EXPECT_EQ(a.p.Taste_Ausgang[121][4], 2);
}

// The has-action flag of a key's input follows what the key clipboard does
// to its actions at once: a key deleted or cut holds none, a key pasted
// holds the actions it brings, as the editor's closing derivation would say.
TEST(Ablage, KeyFlagFollowsItsActions) {
    Anlage a;
    a.p.Taste_Ausgang[43][0] = 1;
    a.p.Taste_HatFunktion[43] = 1;
    Tasten_Ablage taste;
    Taste_ausschneiden(a.p, taste, 14, 1, 43);
    EXPECT_EQ(a.p.Taste_HatFunktion[43], 0);
    ASSERT_TRUE(Taste_einfuegen(a.p, taste, 9, 100));
    EXPECT_EQ(a.p.Taste_Ausgang[100][0], 1);
    EXPECT_EQ(a.p.Taste_HatFunktion[100], 1);
    Taste_loeschen(a.p, 14, 9, 100);
    EXPECT_EQ(a.p.Taste_HatFunktion[100], 0);
    // A key without actions pasted over one with them leaves no flag behind.
    a.p.Taste_Dimmer[7][3][kHelligkeit] = 50;
    a.p.Taste_HatFunktion[7] = 1;
    ASSERT_TRUE(Taste_einfuegen(a.p, taste, 10, 7));
    EXPECT_EQ(a.p.Taste_HatFunktion[7], 1);
    Tasten_Ablage leer;
    Taste_kopieren(a.p, leer, 11, 44);
    ASSERT_TRUE(Taste_einfuegen(a.p, leer, 10, 7));
    EXPECT_EQ(a.p.Taste_HatFunktion[7], 0);
}

TEST(Ablage, KeyDeleteKeepsSharedTexts) {
    Anlage a;
    a.p.Tasten_Text[1] = "Präsenz";
    a.p.Tasten_LED[1] = 7;
    a.p.Taste_Ausgang[43][0] = 1;
    a.p.App_Taste[43].Anzeige = "2";
    Taste_loeschen(a.p, 89, 1, 43);
    EXPECT_EQ(a.p.Tasten_Text[1], "Präsenz");
    EXPECT_EQ(a.p.Tasten_LED[1], 7);
    EXPECT_EQ(a.p.Taste_Ausgang[43][0], 0);
    EXPECT_EQ(a.p.App_Taste[43].Anzeige, "0");
    Taste_loeschen(a.p, 14, 1, 43);
    EXPECT_EQ(a.p.Tasten_Text[1], "");
    EXPECT_EQ(a.p.Tasten_LED[1], kLedKeine);
}
