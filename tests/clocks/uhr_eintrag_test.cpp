/*
 * Exercises the functions that work on one entry or one page of clock entries in a project:
 * deriving the action letters, recomputing the stored flags, moving an entry through a clipboard
 * row and sorting a page. Each test gets a fresh project, and entries are told apart by a number
 * written into their fields, so a field left behind by a move shows up as a wrong number. The
 * functions change the project directly, while purpose and time texts travel beside it in the page
 * or clipboard structure.
 */
#include <gtest/gtest.h>

#include "clocks/uhr_eintrag.h"
#include "model/projekt.h"

using namespace rir;

namespace {
struct Eintraege : ::testing::Test {
    // Must stay declared before p, because members are initialised in order and p's initialiser
    // draws on it.
    Zufall z{1};
    std::unique_ptr<Projekt> p = neues_projekt(z);
    Uhr_Seitentexte seite;

    // A recognisable entry: every field carries n.
    void fuellen(int e, int n) {
        const auto i = static_cast<std::size_t>(e);
        // n is both position and value, so pass at least 1: n = 0 would store 0, which looks like
        // an empty slot. It must also be a valid dimmer index.
        p->Uhr_Ausgang[i][static_cast<std::size_t>(n)] = static_cast<i16>(n);
        p->Uhr_Dimmer[i][static_cast<std::size_t>(n)][kTempo] = static_cast<i16>(n);
        p->Uhr_Timer[i][static_cast<std::size_t>(n % 16)] = 3;
        p->Uhr_Astro_Modus[i] = static_cast<i16>(n % 6);
        p->Uhr_Versatz_Art[i] = 2;
        // n % 10 keeps the text at one digit: n = 9 gives "00.09.00".
        p->Uhr_Versatz[i] = "00.0" + std::to_string(n % 10) + ".00";
        p->Uhr_Limite_frueh[i] = "13.00.0" + std::to_string(n % 10);
        p->Uhr_Limite_spaet[i] = "22.00.00";
        p->Uhr_Limite_frueh_Art[i] = 1;
        p->Uhr_Limite_spaet_Art[i] = 1;
        p->Uhr_Zufall_frueh[i] = "00.10.00";
        p->Uhr_Zufall_spaet[i] = "00.20.0" + std::to_string(n % 10);
    }
};
} // namespace

TEST_F(Eintraege, FunctionLettersFollowTheKindsOfActionsInFixedOrder) {
    EXPECT_EQ(Uhr_Funktionsbuchstaben(*p, 5), "");
    p->Uhr_Dimmer[5][127][kTempo] = 1;   // only a speed part counts as a dimmer action
    EXPECT_EQ(Uhr_Funktionsbuchstaben(*p, 5), "D");
    // The timer is set before the output, yet the letters read "OT", so their order does not
    // depend on the order of writing.
    p->Uhr_Timer[7][15] = 2;
    p->Uhr_Ausgang[7][511] = 20;
    EXPECT_EQ(Uhr_Funktionsbuchstaben(*p, 7), "OT");
    p->Uhr_Dimmer[9][0][kAb] = -1;       // any part other than 0 counts, as the editor shows it
    EXPECT_EQ(Uhr_Funktionsbuchstaben(*p, 9), "D");

    p->Uhr_HatFunktion[200] = 1;         // stale flag of an entry that lost its actions
    // The recomputation has to clear flags as well as set them, hence the flag of entry 200.
    Uhr_HatFunktion_berechnen(*p);
    EXPECT_EQ(p->Uhr_HatFunktion[5], 1);
    EXPECT_EQ(p->Uhr_HatFunktion[7], 1);
    EXPECT_EQ(p->Uhr_HatFunktion[9], 1);
    EXPECT_EQ(p->Uhr_HatFunktion[200], 0);
}

TEST_F(Eintraege, CopyAndPasteMoveTheWholeEntry) {
    fuellen(3, 9);
    Uhr_Ablagezeile a;
    Uhr_Eintrag_ablegen(*p, 3, "Licht", "Untergang", a);
    // Deleting the source before the paste shows that the clipboard row holds its own copy of the
    // data.
    Uhr_Eintrag_loeschen(*p, 3);
    EXPECT_EQ(p->Uhr_geaendert[3], 1);
    EXPECT_EQ(Uhr_Funktionsbuchstaben(*p, 3), "");
    EXPECT_EQ(p->Uhr_Versatz[3], "");
    EXPECT_EQ(p->Uhr_Limite_spaet_Art[3], 0);

    Uhr_Eintrag_einsetzen(*p, 140, a);
    fuellen(3, 9);   // the original contents, for comparison
    EXPECT_EQ(p->Uhr_geaendert[140], 1);
    EXPECT_EQ(p->Uhr_Ausgang[140], p->Uhr_Ausgang[3]);
    EXPECT_EQ(p->Uhr_Dimmer[140], p->Uhr_Dimmer[3]);
    EXPECT_EQ(p->Uhr_Timer[140], p->Uhr_Timer[3]);
    EXPECT_EQ(p->Uhr_Astro_Modus[140], p->Uhr_Astro_Modus[3]);
    EXPECT_EQ(p->Uhr_Versatz[140], p->Uhr_Versatz[3]);
    EXPECT_EQ(p->Uhr_Limite_frueh[140], p->Uhr_Limite_frueh[3]);
    EXPECT_EQ(p->Uhr_Limite_spaet[140], p->Uhr_Limite_spaet[3]);
    EXPECT_EQ(p->Uhr_Limite_frueh_Art[140], 1);
    EXPECT_EQ(p->Uhr_Limite_spaet_Art[140], 1);
    EXPECT_EQ(p->Uhr_Zufall_frueh[140], "00.10.00");
    EXPECT_EQ(p->Uhr_Zufall_spaet[140], p->Uhr_Zufall_spaet[3]);
    EXPECT_EQ(a.Zweck, "Licht");
    EXPECT_EQ(a.Zeittext, "Untergang");
    EXPECT_EQ(p->Uhr_Zweck[140], "");   // texts are the window's business
}

TEST_F(Eintraege, SortOrdersByCharacterCodeWithEmptyTextsLast) {
    const int b = Schaltzeit_Index(1, 3, 0);
    const char* zeiten[] = {"18.00.00", "", "06.30.00 mit Zufall", "Aufgang", "06.30.00"};
    for (int j = 0; j < 5; ++j) {
        seite.zeit[static_cast<std::size_t>(j)] = zeiten[j];
        seite.zweck[static_cast<std::size_t>(j)] = "Z" + std::to_string(j);
        // Row j carries n = j + 1, so after the sort each entry still tells which row it came
        // from.
        fuellen(b + j, j + 1);
    }
    Uhr_Seite_sortieren(*p, b, seite);
    // Digits sort before letters, and a text sorts before a longer one that starts with it.
    const char* erwartet[] = {"06.30.00", "06.30.00 mit Zufall", "18.00.00", "Aufgang", ""};
    const char* zweck[] = {"Z4", "Z2", "Z0", "Z3", "Z1"};
    // The n values expected per row: sorted row 0 comes from old row 4, hence 5 next to "Z4".
    const int herkunft[] = {5, 3, 1, 4, 2};
    for (int j = 0; j < 5; ++j) {
        const auto i = static_cast<std::size_t>(b + j);
        EXPECT_EQ(seite.zeit[static_cast<std::size_t>(j)], erwartet[j]);
        EXPECT_EQ(seite.zweck[static_cast<std::size_t>(j)], zweck[j]);
        EXPECT_EQ(p->Uhr_Ausgang[i][static_cast<std::size_t>(herkunft[j])], herkunft[j]) << j;
        EXPECT_EQ(p->Uhr_Dimmer[i][static_cast<std::size_t>(herkunft[j])][kTempo], herkunft[j]) << j;
        EXPECT_EQ(p->Uhr_Astro_Modus[i], herkunft[j] % 6) << j;
    }
    // All 16 rows are marked, even rows 5 to 15 that were empty before and after. These marks
    // alone do not prove that a row differs.
    for (int j = 0; j < 16; ++j) EXPECT_EQ(p->Uhr_geaendert[static_cast<std::size_t>(b + j)], 1);
    EXPECT_EQ(p->Uhr_geaendert[static_cast<std::size_t>(b + 16)], 0);
    EXPECT_EQ(p->Uhrdaten_geaendert, 1);
}

TEST_F(Eintraege, SortKeepsEqualAndAllEmptyPagesInPlace) {
    // Equal times must keep their order, so the sort has to be stable.
    seite.zeit[0] = "07.00.00";
    seite.zeit[1] = "07.00.00";
    seite.zweck[0] = "erst";
    seite.zweck[1] = "dann";
    Uhr_Seite_sortieren(*p, 0, seite);
    EXPECT_EQ(seite.zweck[0], "erst");
    EXPECT_EQ(seite.zweck[1], "dann");

    Uhr_Seitentexte leer;
    leer.zweck[4] = "bleibt";
    Uhr_Seite_sortieren(*p, 16, leer);
    EXPECT_EQ(leer.zweck[4], "bleibt");
    // The comparison is strict: equal texts are not "after" each other, which keeps equal rows
    // from being swapped.
    EXPECT_FALSE(Uhr_Zeittext_nachher("", ""));
    EXPECT_TRUE(Uhr_Zeittext_nachher("", "Aufgang"));
    EXPECT_FALSE(Uhr_Zeittext_nachher("Aufgang", ""));
    EXPECT_TRUE(Uhr_Zeittext_nachher("Untergang", "Aufgang + Zufall"));
}
