/*
 * Checks the device type table, the click zones and the key logic against literal expected values.
 * The table tests look up captions, counts and flags by code, and the zone tests turn a point on a
 * device picture into a key number, with 255 for no key. The key logic tests build their own
 * Projekt, set type, address and count at a device index, then compare what the functions read
 * from it or write to it. Its arrays share one scheme: a page has 16 device positions, a position
 * has 8 key slots, and an address covers 4 input events.
 */
#include <gtest/gtest.h>

#include "devices/geraetetypen.h"
#include "devices/tastenlogik.h"

using namespace rir;

TEST(Geraetetypen, CaptionsCountsAndLedFlags) {
    struct Fall { int code; const char* titel; int adressen; bool led; Suchpunkt suche; };
    const Fall faelle[] = {
        {1, "Feller: Einfachtaster ohne LED", 1, false, Suchpunkt::Aus},
        {3, "Feller: Einfachtaster ohne LED", 1, false, Suchpunkt::Aus},
        {18, "Feller: Zweifachtaster mit LED", 1, true, Suchpunkt::Ein},
        {28, "Feller: Sechsfachtaster mit LED", 2, true, Suchpunkt::Ein},
        {39, "VERoveru Dreh-Thermostat", 1, true, Suchpunkt::Aus},
        {40, "VERoveru Display-Thermostat", 4, true, Suchpunkt::Aus},
        {45, "Feller Bewegungsmelder mit NEUEM Buskoppler (ab Januar 2009)", 2, false, Suchpunkt::Aus},
        {57, "Feller (alt): Dreifachtaster ohne LED", 1, false, Suchpunkt::Aus},
        {68, "VEZuz-S4U", 1, true, Suchpunkt::Aus},
        {69, "VEZuz-S4U/Universalbaugruppe mit Flanken-Eingängen", 2, true, Suchpunkt::Aus},
        {74, "Universal-Eingang 8 mit LED", 2, true, Suchpunkt::Ein},
        {75, "Wetterstation", 4, false, Suchpunkt::Aus},
        {78, "Touchpanel", 4, true, Suchpunkt::Aus},
        {80, "Leer", 0, false, Suchpunkt::Unveraendert},
        {89, "EnOcean: Bewegungs-/Präsenzmelder", 2, false, Suchpunkt::Aus},
        {93, "Bedientasten für Kameraseiten", 6, false, Suchpunkt::Aus},
    };
    for (const auto& f : faelle) {
        // The lookup returns a pointer that may be null, so the ASSERT has to end the test before
        // the fields are read.
        const Geraetetyp* g = Geraetetyp_von(f.code);
        ASSERT_NE(g, nullptr) << f.code;
        EXPECT_STREQ(g->titel, f.titel) << f.code;
        EXPECT_EQ(g->adressen, f.adressen) << f.code;
        EXPECT_EQ(g->led, f.led) << f.code;
        EXPECT_EQ(g->suche, f.suche) << f.code;
    }
    // Codes start at 1, and both neighbours of the range 1 to 93 give null instead of a default
    // type.
    EXPECT_EQ(Geraetetyp_von(0), nullptr);
    EXPECT_EQ(Geraetetyp_von(94), nullptr);
}

TEST(Geraetetypen, ChoiceTipsAndLayoutRule) {
    EXPECT_EQ(Typwahl_Tipp(0), "Einfachtaster ohne LED (Bild: 0)");
    EXPECT_EQ(Typwahl_Tipp(2), "Einfachtaster ohne LED, mit Papier (Bild: 2)");
    EXPECT_EQ(Typwahl_Tipp(19), "Einfachtaster mit Zweifachbedienung mit LED links, mit Papier (Bild: 19)");
    // The choice number is not the type code: choice 40 is a motion detector, while code 40 in the
    // table above is a thermostat.
    EXPECT_EQ(Typwahl_Tipp(40), "Bewegungsmelder \"alt\" (Bild: 40)");
    // A choice without a caption still gets the picture suffix, including its leading space.
    EXPECT_EQ(Typwahl_Tipp(72), " (Bild: 72)");
    // Runs over the whole table and reads each entry without a null check, so every code from 1 to
    // kGeraetetypen needs an entry.
    for (int c = 1; c <= kGeraetetypen; ++c) {
        const bool erwartet = c == 65 || c == 70 || c == 71 || c == 72 || c == 75 || c == 76 || c == 77 || c == 79 || c == 93;
        EXPECT_EQ(Geraetetyp_von(c)->nur_diverse, erwartet) << c;
    }
    EXPECT_EQ(Typwahl_Adressen(33), 1);
    EXPECT_EQ(Typwahl_Adressen(65), 6);
}

TEST(Geraetetypen, TextSlotsAndBoldTargets) {
    EXPECT_EQ(Textslot(89, 3), 1);
    // Several keys can share one text: keys 18 and 5 of type 76 both lead to slot 2, whereas type
    // 5 keeps the key number as the slot.
    EXPECT_EQ(Textslot(76, 18), 2);
    EXPECT_EQ(Textslot(76, 5), 2);
    EXPECT_EQ(Textslot(72, 17), 1);
    EXPECT_EQ(Textslot(5, 5), 5);
    const Fettmarke m89 = Fett_fuer(89, 3);
    EXPECT_TRUE(m89.knopf);
    EXPECT_EQ(m89.textfeld, 1);
    EXPECT_EQ(Fett_fuer(72, 17).textfeld, 1);
    EXPECT_TRUE(Fett_fuer(79, 5).knopf);
    EXPECT_FALSE(Fett_fuer(30, 5).knopf);
    // The offset moves the LED links of type 40 into a second block of eight slots; LED_waehlen
    // below depends on it.
    EXPECT_EQ(Led_Slotversatz(40), 8);
    EXPECT_EQ(Led_Slotversatz(39), 0);
}

TEST(Klickzonen, BordersAreExclusiveAndOverlapGoesToKeyThree) {
    EXPECT_EQ(Zone_treffen(5, 1000, 2115), 255);      // on the border between keys 2 and 3
    EXPECT_EQ(Zone_treffen(5, 1000, 2114), 2);
    EXPECT_EQ(Zone_treffen(5, 1000, 2116), 3);
    EXPECT_EQ(Zone_treffen(5, 300, 1000), 255);
    EXPECT_EQ(Zone_treffen(57, 1000, 2130), 3);       // 2116 < Y < 2160: key 3 wins over key 0
    EXPECT_EQ(Zone_treffen(58, 2500, 2150), 3);
    EXPECT_EQ(Zone_treffen(57, 1000, 2000), 0);
    EXPECT_EQ(Zone_treffen(29, 2500, 3500), 7);
    EXPECT_EQ(Zone_treffen(48, 1000, 3000), 6);
    EXPECT_EQ(Zone_treffen(65, 1700, 800), 0);        // 1685 < X < 1885, 755 < Y < 955
    // The limits are strict in X as well: 1685 is the edge itself and misses, while 1700 at the
    // same height hits key 0.
    EXPECT_EQ(Zone_treffen(65, 1685, 800), 255);
    EXPECT_EQ(Zone_treffen(71, 2100, 300), 10);
    EXPECT_EQ(Zone_treffen(68, 1157, 1000), 255);     // gap between keys 0 and 1
    for (int t : {33, 41, 45, 69, 70, 72, 75, 76, 77, 78, 79, 80, 88, 89, 93})
        EXPECT_TRUE(Zonen(t).empty()) << t;
}

TEST(Tastenlogik, KeysWithActionsOfAnAddressedDevice) {
    auto p = std::make_unique<Projekt>();
    p->Apparat_Adresse[5] = "10";
    p->Apparat_Anzahl[5] = "2";
    // Address 10 with a count of 2 covers events 10 * 4 = 40 to 47, so event 41 is key 1, event 47
    // is key 7 and event 48 lies just outside.
    p->Taste_Dimmer[41][127][kTempo] = 3;   // a speed part alone counts
    p->Taste_Timer[47][15] = 1;
    p->Taste_Ausgang[48][0] = 2;            // address 12: not the device's
    auto r = Tasten_mit_Aktion(*p, 5);
    EXPECT_TRUE(r[1]);
    EXPECT_TRUE(r[7]);
    EXPECT_FALSE(r[0]);
    EXPECT_FALSE(r[8]);
    p->Apparat_Anzahl[5] = "0";
    EXPECT_FALSE(Tasten_mit_Aktion(*p, 5)[1]);
    p->Apparat_Anzahl[5] = "2";
    // A valid count is not enough: without an address there are no events to assign to the device.
    p->Apparat_Adresse[5].clear();
    EXPECT_FALSE(Tasten_mit_Aktion(*p, 5)[1]);
    // A damaged count that runs past the last input event reads nothing beyond it.
    p->Apparat_Adresse[5] = "255";
    p->Apparat_Anzahl[5] = "6";
    // Event 255 * 4 + 3 = 1023 is the last one and belongs to key 3; key 4 would need event 1024,
    // so it must report no action.
    p->Taste_Ausgang[1023][0] = 1;
    auto s = Tasten_mit_Aktion(*p, 5);
    EXPECT_TRUE(s[3]);
    EXPECT_FALSE(s[4]);
}

TEST(Tastenlogik, LedChoiceStoresAndFlagsEveryAddress) {
    auto p = std::make_unique<Projekt>();
    // Page 3, position 2 is device 50, and its LED slots start at 3 * 128 + 2 * 8 = 400, which
    // puts key 2 at slot 402.
    const int d = 3 * 16 + 2;
    p->Apparat_Typ[d] = 30;
    p->Apparat_Adresse[d] = "254";
    p->Apparat_Anzahl[d] = "2";
    LED_waehlen(*p, 3, 2, 2, 13);
    EXPECT_EQ(p->Tasten_LED[3 * 128 + 2 * 8 + 2], 13);
    // Both addresses of the device are flagged, although key 2 falls under the first one.
    EXPECT_EQ(p->LedGeaendert[254], 1);
    EXPECT_EQ(p->LedGeaendert[255], 1);
    p->Apparat_Typ[d] = 40;
    LED_waehlen(*p, 3, 2, 0, 512);
    // Key 0 of type 40 is stored at 400 + 8 = 408, which is the first slot of position 3. That is
    // allowed only while no other device sits there.
    EXPECT_EQ(p->Tasten_LED[3 * 128 + 2 * 8 + 8], 512);
    // With a device on the next position those slots are its own.
    p->Apparat_Typ[d + 1] = 14;
    LED_waehlen(*p, 3, 2, 0, 7);
    // The slot still holds the 512 from the call before, so the 7 was not written over the
    // neighbour's link.
    EXPECT_EQ(p->Tasten_LED[3 * 128 + 2 * 8 + 8], 512);
    // Without an address the link is stored, nothing is flagged.
    auto q = std::make_unique<Projekt>();
    q->Apparat_Anzahl[0] = "1";
    LED_waehlen(*q, 0, 0, 1, 641);
    EXPECT_EQ(q->Tasten_LED[1], 641);
    for (auto f : q->LedGeaendert) EXPECT_EQ(f, 0);
}

TEST(Tastenlogik, KeySlotsOfADevice) {
    auto p = std::make_unique<Projekt>();
    p->Apparat_Typ.fill(kApparatLeer);
    struct Fall {
        int pos, typ;
        const char* anzahl;
        int folgetyp;   // type at pos + 1 (and pos + 2)
        int slots;
    } const faelle[] = {
        {0, 14, "1", kApparatLeer, 4}, {0, 40, "4", kApparatLeer, 16}, {0, 40, "4", 14, 8},
        {3, 70, "6", kApparatLeer, 24}, {3, 70, "6", 14, 8},       {14, 70, "6", kApparatLeer, 16},
        {15, 40, "4", kApparatLeer, 8}, {0, 40, "99999", kApparatLeer, 0}, {0, 40, "4", 0, 16},
    };
    // A device wants four slots per address, cut to what is free. Four addresses give 16 slots
    // over two positions, but only 8 if type 14 follows. Six addresses at position 14 give 16
    // instead of 24, because the page ends at 15. Type 0 counts as free like kApparatLeer, and the
    // count 99999 yields no slots.
    for (const Fall& f : faelle) {
        // Clears the neighbours set by the previous case, which would otherwise limit this one.
        p->Apparat_Typ.fill(kApparatLeer);
        p->Apparat_Typ[16 + f.pos] = static_cast<i16>(f.typ);
        p->Apparat_Anzahl[16 + f.pos] = f.anzahl;
        // Two following positions are filled because 24 slots span three; the bound of 16 keeps
        // the loop from reaching devices of the next page.
        for (int q = f.pos + 1; q < 16 && q <= f.pos + 2; ++q) p->Apparat_Typ[16 + q] = static_cast<i16>(f.folgetyp);
        EXPECT_EQ(Eigene_Tastenslots(*p, 1, f.pos), f.slots) << f.pos << "/" << f.typ << "/" << f.folgetyp;
        // Only type 40 loses its LED lists here, when its shifted slots would run past the page or
        // into the device that follows; type 70 keeps them beside the same neighbour.
        EXPECT_EQ(LED_Listen_frei(*p, 1, f.pos), !(f.typ == 40 && (f.pos == 15 || f.folgetyp == 14)));
    }
}

TEST(Tastenlogik, OutputListEntries) {
    auto p = std::make_unique<Projekt>();
    p->Ausgangsname[13] = "Küche";
    const auto v = Ausgangsliste(*p, "LED dauernd aus", "LED dauernd ein");
    // 64 * 8 outputs, 32 * 4 entries with D and the two fixed LED states make 642. The ASSERT
    // protects the indexing below.
    ASSERT_EQ(v.size(), 642u);
    EXPECT_EQ(v[0], "O0-0: ");
    // Index 13 is 1 * 8 + 5, hence O1-5; the D entries count in fours from 512, so D31-3 is 512 +
    // 31 * 4 + 3 = 639.
    EXPECT_EQ(v[13], "O1-5: Küche");
    EXPECT_EQ(v[511], "O63-7: ");
    EXPECT_EQ(v[512], "D0-0: ");
    EXPECT_EQ(v[639], "D31-3: ");
    EXPECT_EQ(v[640], "LED dauernd aus");
    EXPECT_EQ(v[641], "LED dauernd ein");
}
