/*
 * Checks the control layout that Tastenfeld_fuer builds from a type code and an address text. Each
 * result holds separate lists of text fields, LED lists, buttons, headings and lines, whose items
 * carry a key index, so the tests find an item by index and not by its place in the list. Two
 * helpers do this: one compares which keys are present, the other fetches a single item to check
 * its position or caption. The tests run from plain push buttons over special devices and large
 * panels to the types with a radio kind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "devices/tastenfeld.h"

using namespace rir;

namespace {

// Returns the first item with this index, or null if there is none. The pointer refers into the
// passed vector, so it is valid only as long as the layout that owns it.
const Steuerplatz* finde(const std::vector<Steuerplatz>& v, int index) {
    auto it = std::find_if(v.begin(), v.end(), [&](const Steuerplatz& p) { return p.index == index; });
    return it == v.end() ? nullptr : &*it;
}

// A set drops order and duplicates, so it shows which keys are present but not how many items the
// list has; tests that need the number check size() as well.
std::set<int> indizes(const std::vector<Steuerplatz>& v) {
    std::set<int> s;
    for (const auto& p : v) s.insert(p.index);
    return s;
}

} // namespace

TEST(Tastenfeld, PushButtonsShowTheirKeysBesideThePicture) {
    struct Fall { int typ; std::set<int> tasten; bool led; const char* anzahl; };
    const Fall faelle[] = {
        {1, {2}, false, "1"}, {4, {2}, true, "1"}, {5, {2, 3}, false, "1"}, {17, {2, 3}, false, "1"},
        {9, {1, 2, 3}, false, "1"}, {26, {2, 3, 4, 5, 6, 7}, true, "2"}, {32, {0, 1, 2, 3, 4, 5, 6, 7}, true, "2"},
        {48, {0, 1, 2, 3, 6, 7}, true, "2"}, {55, {1, 2, 3}, false, "1"}, {57, {0, 2, 3}, false, "1"},
        {90, {0}, true, "1"},
    };
    for (const auto& f : faelle) {
        const Tastenfeld t = Tastenfeld_fuer(f.typ, "");
        EXPECT_EQ(indizes(t.texte), f.tasten) << f.typ;
        // LED lists are all or nothing for these types: either exactly the keys that have a text
        // field, or none.
        EXPECT_EQ(indizes(t.leds), f.led ? f.tasten : std::set<int>{}) << f.typ;
        // The count is optional; the fallback turns a missing one into a readable mismatch instead
        // of an access to an empty optional.
        EXPECT_EQ(t.anzahl.value_or("?"), f.anzahl) << f.typ;
        EXPECT_EQ(t.suche, f.led ? Suchpunkt::Ein : Suchpunkt::Aus) << f.typ;
        // Each LED list sits 360 units below the text field of the same key, so every LED index
        // must also occur among the texts.
        for (const auto& l : t.leds) EXPECT_EQ(l.oben, finde(t.texte, l.index)->oben + 360) << f.typ;
        EXPECT_TRUE(t.knoepfe.empty()) << f.typ;
    }
    // Type 5 stacks keys 2 and 3 on the left, type 17 puts them side by side.
    const Tastenfeld t5 = Tastenfeld_fuer(5, ""), t17 = Tastenfeld_fuer(17, "");
    EXPECT_EQ(finde(t5.texte, 3)->links, 360);
    EXPECT_EQ(finde(t5.texte, 3)->oben, 3720);
    EXPECT_EQ(finde(t17.texte, 3)->links, 7560);
    EXPECT_EQ(finde(t17.texte, 3)->oben, 2760);
    // Types c and c + 2 share the panel.
    const Tastenfeld a = Tastenfeld_fuer(29, ""), b = Tastenfeld_fuer(31, "");
    EXPECT_EQ(a.titel, b.titel);
    // The loop indexes both lists together, so unequal lengths have to stop the test first.
    ASSERT_EQ(a.texte.size(), b.texte.size());
    for (std::size_t i = 0; i < a.texte.size(); ++i) EXPECT_EQ(a.texte[i].oben, b.texte[i].oben);
}

TEST(Tastenfeld, SpecialDevices) {
    const Tastenfeld t39 = Tastenfeld_fuer(39, "20");
    EXPECT_EQ(indizes(t39.leds), (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(finde(t39.ueberschriften, 10)->text, "Absenkung: Aus = Nein, Ein = Ja");
    EXPECT_EQ(finde(t39.leds, 2)->oben, 720);
    EXPECT_EQ(finde(t39.knoepfe, 0)->text, "Heizventil verknüpfen");
    const Tastenfeld t40 = Tastenfeld_fuer(40, "20");
    EXPECT_EQ(finde(t40.ueberschriften, 11)->text, "Display: Aus = Aktiv, Ein = Dunkel");
    EXPECT_NE(finde(t40.knoepfe, 8), nullptr);
    EXPECT_EQ(t40.linien.size(), 3u);
    EXPECT_EQ(*t40.anzahl, "4");
    const Tastenfeld t78 = Tastenfeld_fuer(78, "20");
    EXPECT_TRUE(t78.texte.empty());
    // Button 8 exists although this type has no text fields at all; the lists are filled
    // independently of each other.
    EXPECT_NE(finde(t78.knoepfe, 8), nullptr);
    const Tastenfeld t41 = Tastenfeld_fuer(41, "");
    EXPECT_EQ(finde(t41.knoepfe, 1)->text, "Statische Funktion 2");
    EXPECT_EQ(finde(t41.knoepfe, 1)->tipp, "Ereignis  solange Eingang aktiv");
    const Tastenfeld t69 = Tastenfeld_fuer(69, "");
    EXPECT_EQ(t69.knoepfe.size(), 8u);
    EXPECT_EQ(finde(t69.knoepfe, 7)->oben, 4300);
    EXPECT_EQ(finde(t69.knoepfe, 5)->text, "1 ---> 0");
    EXPECT_EQ(indizes(t69.leds), (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(Tastenfeld_fuer(73, "").suche, Suchpunkt::Ein);
    EXPECT_EQ(Tastenfeld_fuer(80, "").suche, Suchpunkt::Unveraendert);
    // An explicit "0" is a count of its own and differs from the empty optional that an unknown
    // code gives further down.
    EXPECT_EQ(*Tastenfeld_fuer(80, "").anzahl, "0");
    for (int t : {33, 38, 43, 44, 75, 80}) {
        const Tastenfeld f = Tastenfeld_fuer(t, "");
        // These types get a layout without texts, LED lists and buttons, which is a valid result
        // and not a failed lookup.
        EXPECT_TRUE(f.texte.empty() && f.leds.empty() && f.knoepfe.empty()) << t;
    }
    const Tastenfeld t77 = Tastenfeld_fuer(77, "");
    EXPECT_EQ(finde(t77.knoepfe, 3)->text, "In 3");
    // A code outside 1..93 has no layout and keeps the stored count.
    const Tastenfeld fremd = Tastenfeld_fuer(120, "");
    EXPECT_EQ(fremd.titel, "Diverse Apparate");
    EXPECT_FALSE(fremd.anzahl.has_value());
}

TEST(Tastenfeld, TwentyFourKeyPanels) {
    const Tastenfeld t65 = Tastenfeld_fuer(65, "");
    EXPECT_EQ(t65.texte.size(), 23u);
    EXPECT_EQ(t65.linien.size(), 15u);
    EXPECT_TRUE(t65.knoepfe.empty());
    // The index after the last expected key must be absent: 23 texts, but none for key 23.
    EXPECT_EQ(finde(t65.texte, 23), nullptr);
    const Tastenfeld t71 = Tastenfeld_fuer(71, "");
    EXPECT_EQ(t71.texte.size(), 20u);
    EXPECT_EQ(t71.linien.size(), 20u);
    const Tastenfeld t70 = Tastenfeld_fuer(70, "");
    EXPECT_EQ(t70.knoepfe.size(), 24u);
    // Type 70 numbers its buttons from 1, so index 23 reads "24".
    EXPECT_EQ(finde(t70.knoepfe, 23)->text, "24");
    EXPECT_EQ(finde(t70.knoepfe, 12)->links, 7200);
    EXPECT_TRUE(t70.texte_0_bis_23);
    const Tastenfeld t72 = Tastenfeld_fuer(72, "20");
    // The caption does not follow from the index alone: button 18 is "In 3" here, while button 16
    // of type 76 below is "In 0".
    EXPECT_EQ(finde(t72.knoepfe, 18)->text, "In 3");
    EXPECT_EQ(finde(t72.knoepfe, 18)->links, 2040);
    const Tastenfeld t76 = Tastenfeld_fuer(76, "20");
    EXPECT_EQ(finde(t76.knoepfe, 16)->text, "In 0");
    EXPECT_EQ(finde(t76.knoepfe, 16)->links, 9720);
    // Counts distinct keys, so a key listed twice would not make up for a missing one.
    EXPECT_EQ(indizes(t76.texte).size(), 8u);
    const Tastenfeld t79 = Tastenfeld_fuer(79, "20");
    // With an address the captions are hexadecimal event numbers: 20 * 4 = 80 is 50 in hex, button
    // 10 gives 5A, and button 16 carries over to 60.
    EXPECT_EQ(finde(t79.knoepfe, 0)->text, "GR 50");
    EXPECT_EQ(finde(t79.knoepfe, 10)->text, "GR 5A");
    EXPECT_EQ(finde(t79.knoepfe, 15)->text, "GR 5F");
    EXPECT_EQ(finde(t79.knoepfe, 16)->text, "GR 60");
    EXPECT_EQ(finde(t79.knoepfe, 23)->text, "GR 67");
    // Without an address there is no event number to show, so the plain index is the caption. The
    // temporary layout lives until the end of the full expression, long enough for the pointer
    // from finde.
    EXPECT_EQ(finde(Tastenfeld_fuer(79, "").knoepfe, 23)->text, "23");
    // Type 93 counts from 1 and its first caption stays "1" even though an address is given.
    EXPECT_EQ(finde(Tastenfeld_fuer(93, "7").knoepfe, 0)->text, "1");
}

TEST(Tastenfeld, EnOceanKindsAndFields) {
    // The kind is a separate number from 1 to 5 and not an offset from the type code: 82 gives 1,
    // but 86 already gives 2.
    EXPECT_EQ(Tastenfeld_fuer(82, "").enocean_typ, 1);
    EXPECT_EQ(Tastenfeld_fuer(86, "").enocean_typ, 2);
    EXPECT_EQ(Tastenfeld_fuer(87, "").enocean_typ, 3);
    EXPECT_EQ(Tastenfeld_fuer(88, "").enocean_typ, 4);
    const Tastenfeld t89 = Tastenfeld_fuer(89, "");
    EXPECT_EQ(t89.enocean_typ, 5);
    EXPECT_TRUE(t89.lux);
    EXPECT_TRUE(t89.enocean_felder);
    EXPECT_EQ(*t89.anzahl, "2");
    EXPECT_EQ(finde(t89.knoepfe, 0)->tipp, "Ereignis bei positiver Flanke");
    // The lux field does not come with every radio kind: 89 has it, its neighbour 88 does not.
    EXPECT_FALSE(Tastenfeld_fuer(88, "").lux);
    EXPECT_FALSE(Tastenfeld_fuer(30, "").enocean_felder);
}
