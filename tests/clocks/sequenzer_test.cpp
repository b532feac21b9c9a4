/*
 * Checks the clock sequencer's data functions without a window: sorting the entries, the sort key
 * made from a date text, and loading from and saving to the project. Loading yields a working copy
 * that is already tidied, so loading and then saving changes the project even without an edit.
 */
#include <gtest/gtest.h>

#include "clocks/sequenzer.h"

using namespace rir;

namespace {
// Numbers the clocks 0, 1, 2, 0, 1, 2 by position, so a test can tell after a sort where an entry
// came from. The list may hold at most kSequenzen dates; the remaining entries stay at their
// defaults.
std::array<Sequenz_Eintrag, kSequenzen> mit_daten(std::initializer_list<const char*> d) {
    std::array<Sequenz_Eintrag, kSequenzen> e;
    std::size_t i = 0;
    for (const char* x : d) {
        e[i].datum = x;
        e[i].uhr = static_cast<i16>(i % 3);
        ++i;
    }
    return e;
}
std::vector<std::string> daten(const std::array<Sequenz_Eintrag, kSequenzen>& e) {
    std::vector<std::string> v;
    for (const auto& x : e) v.push_back(x.datum);
    return v;
}
} // namespace

TEST(Sequenzer, SortPutsDatesInOrderAndEmptyEntriesLast) {
    auto e = mit_daten({"15.06.2013", "", "01.01.2013"});
    e[0].jaehrlich = 1;
    // An empty date has key 0, less than that of any date here, so sorting by the key alone would
    // put it first. Empty entries must go behind the dated ones.
    Form_Setup_uhr_Sequenz_sortieren(e);
    EXPECT_EQ(daten(e), (std::vector<std::string>{"01.01.2013", "15.06.2013", "", "", "", ""}));
    EXPECT_EQ(e[1].jaehrlich, 1);   // the whole entry moves with its date
    EXPECT_EQ(e[1].uhr, 0);
    EXPECT_EQ(e[0].uhr, 2);

    auto f = mit_daten({"", "01.01.2030", "31.12.2026", "", "05.05.13", "31.12.2026"});
    f[2].moso = 1;
    Form_Setup_uhr_Sequenz_sortieren(f);
    EXPECT_EQ(daten(f), (std::vector<std::string>{"05.05.13", "31.12.2026", "31.12.2026", "01.01.2030", "", ""}));
    EXPECT_EQ(f[1].moso, 1);        // equal dates keep their order
    EXPECT_EQ(f[2].moso, 0);
}

TEST(Sequenzer, KeysAndUnreadableDates) {
    EXPECT_EQ(Sequenz_Schluessel(""), 0);
    // The key is year * 372 + (month - 1) * 31 + (day - 1) with a two-digit year, 372 being 12 *
    // 31. For 15.06.13 that is 4836 + 155 + 14 = 5005. Day and month read as 0 give -31 - 1 = -32.
    EXPECT_EQ(Sequenz_Schluessel("01.01.2013"), 13 * 372);
    EXPECT_EQ(Sequenz_Schluessel("15.06.13"), 13 * 372 + 5 * 31 + 14);
    EXPECT_EQ(Sequenz_Schluessel("xx.yy.zzzz"), -32);   // parts that are no number count as 0
    EXPECT_EQ(Sequenz_Schluessel("1.01.2013"), -32);   // neither 8 nor 10 long: no year
    EXPECT_EQ(Sequenz_Schluessel("1.1.2013"), 13 * 372 - 32);
}

TEST(Sequenzer, LoadClearsFlagsOfEntriesWithoutClockAndSaveWritesEverything) {
    Zufall z{3};
    auto p = neues_projekt(z);
    p->Sequenz_Datum[0] = "01.02.2027";
    p->Sequenz_Uhr[0] = 0;
    p->Sequenz_Taeglich[0] = 1;
    p->Sequenz_Jaehrlich[0] = 1;
    p->Sequenz_Uhr[1] = 2;
    p->Sequenz_MoSo[1] = 1;
    p->Uhrwahl_Mitternacht = 5;
    auto w = Sequenz_laden(*p);
    EXPECT_EQ(w.e[0].taeglich, 0);
    EXPECT_EQ(w.e[0].jaehrlich, 0);
    EXPECT_EQ(w.e[1].moso, 1);
    // A value other than 0 or 1 comes out of loading as 1, and saving writes that 1 back over the
    // 5.
    EXPECT_EQ(w.mitternacht, 1);
    Sequenz_speichern(*p, w, 0, 1, 0);
    EXPECT_EQ(p->Sequenz_Taeglich[0], 0);
    EXPECT_EQ(p->Sequenz_Jaehrlich[0], 0);
    EXPECT_EQ(p->Sequenz_Uhr[1], 2);
    EXPECT_EQ(p->Nachholen_Switch, 0);
    EXPECT_EQ(p->Nachholen_Dimmer, 1);
    EXPECT_EQ(p->Uhrwahl_Mitternacht, 1);
}
