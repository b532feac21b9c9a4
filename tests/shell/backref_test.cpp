#include <algorithm>
#include <gtest/gtest.h>

#include "shell/backref.h"

using namespace rir;

namespace {
struct Suche : ::testing::Test {
    Zufall zufall{5};
    std::unique_ptr<Projekt> p = neues_projekt(zufall);

    // A device at combination b, position pos.
    void geraet(int b, int pos, const char* adresse, const char* anzahl, i16 typ = 1) {
        p->Kombi_Standort[b] = "EG";
        p->Kombi_Bezeichnung[b] = "Flur";
        p->Apparat_Adresse[b * 16 + pos] = adresse;
        p->Apparat_Anzahl[b * 16 + pos] = anzahl;
        p->Apparat_Typ[b * 16 + pos] = typ;
    }
};
} // namespace

TEST_F(Suche, TargetListOrderAndTexts) {
    p->Ausgangsname[9] = "Bad";
    p->Dimmername[127] = "Terrasse";
    p->Timername[15] = "Garage";
    const auto l = Backref_Zielliste(*p);
    ASSERT_EQ(l.size(), 656u);
    EXPECT_EQ(l[0], "O0-0: ");
    EXPECT_EQ(l[9], "O1-1: Bad");
    EXPECT_EQ(l[511], "O63-7: ");
    EXPECT_EQ(l[512], "D0-0: ");
    EXPECT_EQ(l[639], "D31-3: Terrasse");
    EXPECT_EQ(l[640], "T0: ");
    EXPECT_EQ(l[655], "T15: Garage");
}

TEST_F(Suche, OneOutputUsedByKeyClockAndTimerStep) {
    const int o = 13;
    geraet(2, 3, "10", "1");
    p->Tasten_Text[2 * 128 + 3 * 8 + 1] = "Licht";
    p->Taste_Ausgang[4 * 10 + 1][o] = 3;
    // an event whose bus address belongs to no device is listed after the devices'
    p->Taste_Ausgang[4 * 50 + 2][o] = 1;
    p->EingangText[4 * 50 + 2] = "Vierfach";
    p->Uhr_Zweck[128 + 6 * 16 + 0] = "Abends";
    p->Uhr_Zeittext[128 + 6 * 16 + 0] = "Untergang";
    p->Uhr_Ausgang[128 + 6 * 16 + 0][o] = 2;
    p->Uhr_Ausgang[7 * 16 + 15][o] = 1;
    p->Timername[4] = "Treppe";
    p->Timer_Ausgang[4 * 4 + 2][o] = 1;
    // another output's actions are no hits
    p->Taste_Ausgang[4 * 10][o + 1] = 1;

    const std::vector<std::string> erwartet = {
        "i10: EG - Flur - Licht",
        "i50: Eingang ohne Apparat im Baum - Taste 3 - Vierfach",
        "Uhr 1, Täglich, Zeit 15:  - ",
        "Uhr 2, Sonntag, Zeit 0: Abends - Untergang",
        "T4-3: Treppe",
    };
    EXPECT_EQ(Backref_suchen(*p, o), erwartet);
    EXPECT_TRUE(Backref_suchen(*p, o + 2).empty());
}

TEST_F(Suche, DimmerPartsAndTimers) {
    geraet(0, 0, "1", "1");
    p->Taste_Dimmer[4][7][kTempo] = 5;            // speed alone counts
    p->Uhr_Dimmer[3][7][kAb] = 1;                 // a lock code alone counts
    p->Timer_Dimmer[0][7][kHelligkeit] = 2;
    p->Taste_Timer[5][2] = 1;
    p->Uhr_Timer[0][2] = 4;
    p->Timer_Ausgang[0][0] = 1;                   // timer steps act on no timer
    p->Timername[0] = "T";
    EXPECT_EQ(Backref_suchen(*p, 512 + 7),
              (std::vector<std::string>{"i1: EG - Flur - ", "Uhr 1, Montag, Zeit 3:  - ", "T0-1: T"}));
    EXPECT_EQ(Backref_suchen(*p, 640 + 2),
              (std::vector<std::string>{"i1: EG - Flur - ", "Uhr 1, Montag, Zeit 0:  - "}));
}

TEST_F(Suche, DeviceOfTwoAddressesAndDeviceEnteredTwice) {
    geraet(1, 0, "10", "2", 25);   // a six-fold push-button: two addresses
    geraet(5, 2, "10", "2", 25);
    for (int k = 0; k < 8; ++k) {
        p->Tasten_Text[128 + k] = "K" + std::to_string(k);
        p->Taste_Ausgang[40 + k][0] = 1;
    }
    const auto z = Backref_suchen(*p, 0);
    ASSERT_EQ(z.size(), 16u);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(z[k], "i10: EG - Flur - K" + std::to_string(k));
    EXPECT_EQ(z[8], "i10: EG - Flur - ");
}

// A device of more than eight inputs beside another device: its inputs past
// its own key slots are listed as its own, never with the neighbour's texts.
TEST_F(Suche, KeysPastTheOwnSlotsTakeNoNeighboursText) {
    geraet(1, 0, "10", "6", 65);   // six addresses, 24 inputs
    geraet(1, 1, "20", "1");
    for (int k = 0; k < 12; ++k) {
        p->Tasten_Text[128 + k] = "T" + std::to_string(k);
        p->Taste_Ausgang[40 + k][0] = 1;
    }
    const auto z = Backref_suchen(*p, 0);
    ASSERT_EQ(z.size(), 12u);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(z[k], "i10: EG - Flur - T" + std::to_string(k));
    for (int k = 8; k < 12; ++k) EXPECT_EQ(z[k], "i10: EG - Flur - ");
}

TEST_F(Suche, WeatherStationRows) {
    geraet(0, 1, "60", "4", 75);
    p->Taste_Ausgang[246][0] = 1;
    p->Taste_Ausgang[247][0] = 1;
    p->Tasten_Text[8 + 7] = "Regen";
    EXPECT_EQ(Backref_suchen(*p, 0),
              (std::vector<std::string>{"i60: EG - Flur -  Wetterfunktion 3 - Prüfbedingung erfüllt",
                                        "i60: EG - Flur - Regen Wetterfunktion 3 - Prüfbedingung nicht erfüllt"}));
}

TEST_F(Suche, KeysBeyondTheTablesAreSkipped) {
    // the last position of the last combination: key slots end at 32767
    geraet(255, 15, "0", "6", 65);
    // the top of the bus: address 254 with six addresses reaches past 255
    geraet(3, 0, "254", "6", 65);
    // texts that are no address or count
    geraet(4, 0, "x7", "1");
    geraet(4, 1, "5", "viele");
    geraet(4, 2, "-3", "1");
    for (int e = 0; e < kEingaenge; ++e) p->Taste_Ausgang[e][1] = 1;
    const auto z = Backref_suchen(*p, 1);
    // The last position's 24 inputs are its own (only 8 have a key slot, so
    // none borrows a text from beyond the table); 8 of the 16 at 254 exist;
    // the devices with damaged texts carry none, so all other inputs are
    // listed as inputs without a device, and every input with a hit is
    // listed exactly once.
    EXPECT_EQ(std::count(z.begin(), z.end(), "i0: EG - Flur - "), 24);
    EXPECT_EQ(std::count(z.begin(), z.end(), "i254: EG - Flur - "), 8);
    const auto ohne = std::count_if(z.begin(), z.end(), [](const std::string& l) {
        return l.find(": Eingang ohne Apparat im Baum - Taste ") != std::string::npos;
    });
    EXPECT_EQ(ohne, kEingaenge - 24 - 8);
    EXPECT_EQ(z.size(), static_cast<std::size_t>(kEingaenge));
    EXPECT_TRUE(Backref_suchen(*p, -1).empty());
    EXPECT_TRUE(Backref_suchen(*p, 656).empty());
}
