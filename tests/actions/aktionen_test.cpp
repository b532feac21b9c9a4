/*
 * Tests the logic behind the action editors for input, clock and timer events, along with the
 * smaller tables and texts their windows show. Most Projektfall tests follow one path: laden fills
 * an Aktionskopie from the project, the test edits it, uebernehmen writes it back, and the
 * project's values and row flags are compared. Some then save and reload the project, since a flag
 * that is wrong in memory shows up there as lost actions. The remaining tests call functions that
 * need no project and check them against tables of cases.
 */
#include <gtest/gtest.h>

#include "actions/aktionen.h"
#include "model/projektdatei.h"
#include "wiedergeladen.h"

using namespace rir;

namespace {
// GoogleTest builds a new fixture for each test, so edits never carry over from one to the next. z
// must stay declared before p: members are initialised in declaration order, and neues_projekt
// already uses z.
struct Projektfall : ::testing::Test {
    Zufall z{7};
    std::unique_ptr<Projekt> p = neues_projekt(z);
    std::unique_ptr<Arbeitsdaten> a = std::make_unique<Arbeitsdaten>();

    // The project as the next opening of its saved file shows it.
    std::unique_ptr<Projekt> gespeichert_und_geladen() { return test::gespeichert_und_geladen(*p); }
};
} // namespace

// A list position is also the code stored for the action, so the tests pin entries by index and
// the lists by length. The second argument decides whether the blind entry reads "auf" or "ab".
TEST(Codetabellen, ListenDerDreiEditoren) {
    const auto taste_gerade = Schaltfunktion_Liste(Aktionsart::Taste, false);
    ASSERT_EQ(taste_gerade.size(), 8u);
    EXPECT_EQ(taste_gerade[5], "Store auf");
    EXPECT_EQ(taste_gerade.back(), "Thermo");
    EXPECT_EQ(Schaltfunktion_Liste(Aktionsart::Taste, true)[5], "Store ab");

    const auto timer = Schaltfunktion_Liste(Aktionsart::Timer, true);
    // One entry fewer than the input list: "Thermo" is missing, so code 7 does not exist for timer
    // events. The Storenregel test relies on this.
    ASSERT_EQ(timer.size(), 7u);
    EXPECT_EQ(timer.back(), "Store stop");

    // The clock list repeats the switching actions with "und sperren" and again with "und
    // entsperren", each six positions further on: blind up is 11 with locking and 17 with
    // unlocking. 19 and 20 lock or unlock without switching.
    const auto uhr_g = Schaltfunktion_Liste(Aktionsart::Uhr, false);
    const auto uhr_u = Schaltfunktion_Liste(Aktionsart::Uhr, true);
    ASSERT_EQ(uhr_g.size(), 21u);
    ASSERT_EQ(uhr_u.size(), 21u);
    EXPECT_EQ(uhr_g[7], "Aus und sperren");
    EXPECT_EQ(uhr_g[10], "Um (Schrittsch.) und sperren");
    EXPECT_EQ(uhr_g[11], "Store auf und sperren");
    EXPECT_EQ(uhr_u[11], "Store ab und sperren");
    EXPECT_EQ(uhr_u[17], "Store ab und entsperren");
    EXPECT_EQ(uhr_g[18], "Store stop und entsperren");
    EXPECT_EQ(uhr_g[19], "Nur sperren");
    EXPECT_EQ(uhr_g[20], "Nur entsperren");

    EXPECT_EQ(Tempostufe_Liste().size(), 16u);
    EXPECT_EQ(Tempostufe_Liste()[6], "5 Sek.");
    EXPECT_EQ(Tempostufe_Liste()[15], "23 Sek.");
}

TEST(Codetabellen, AusgangstestNurFuerAlteFormateGesperrt) {
    EXPECT_TRUE(Ausgangstest_gesperrt("800"));
    EXPECT_TRUE(Ausgangstest_gesperrt("900"));
    // "90" and "9000" would slip through a prefix comparison, and "700" through a test for
    // everything older than 910. Only the two exact strings may block.
    for (const char* t : {"910", "", "700", "90", "9000"}) EXPECT_FALSE(Ausgangstest_gesperrt(t)) << t;
    EXPECT_EQ(Formatsperre_Text(),
              "Wenn Sie die neuen Funktionen von RIRazer-Version 9.102 nutzen möchten, wählen Sie 'Speichern unter' "
              "und den Dateityp 910. Achtung: Das Betriebssystem des VEVavezovs muss auf die Version 9 aufgerüstet "
              "werden.");
}

TEST_F(Projektfall, ArbeitskopieOhneAenderungSetztKeinFlag) {
    p->Taste_Ausgang[5][3] = 2;
    // Writing the table directly does not carry the action flag along, so it is set by hand. The
    // row then starts out consistent and the write-back has nothing to alter.
    p->Taste_HatFunktion[5] = 1;
    p->Taste_geaendert[5] = 0;
    p->Taste_geaendert[6] = 1;
    for (int zeile : {5, 6}) {
        Aktionskopie k(Aktionsart::Taste);
        k.laden(*p, *a, zeile);
        k.uebernehmen(*p, *a, zeile);
    }
    EXPECT_EQ(p->Taste_geaendert[5], 0);
    EXPECT_EQ(p->Taste_geaendert[6], 1);   // never cleared
    EXPECT_EQ(p->Taste_Ausgang[5][3], 2);
}

TEST_F(Projektfall, JedeAbweichungMarktNurDieBearbeiteteZeile) {
    Aktionskopie k(Aktionsart::Uhr);
    k.laden(*p, *a, 200);
    // 15 is the last of the row's timer positions used here, so a comparison that stops one short
    // would miss this edit.
    k.Timer_edit(200, 15) = 3;
    k.uebernehmen(*p, *a, 200);
    EXPECT_EQ(p->Uhr_Timer[200][15], 3);
    EXPECT_EQ(p->Uhr_geaendert[200], 1);

    // A difference in another row still marks only the edited row.
    Aktionskopie t(Aktionsart::Timer);
    t.laden(*p, *a, 9);
    // The copy spans the whole table, not just the row it was opened for. Row 40's value is
    // therefore stored too, though the change flag goes to row 9.
    t.Dimmer_edit(40, 3, kHelligkeit) = 50;
    t.uebernehmen(*p, *a, 9);
    EXPECT_EQ(p->Timer_geaendert[9], 1);
    EXPECT_EQ(p->Timer_geaendert[40], 0);
    EXPECT_EQ(p->Timer_Dimmer[40][3][kHelligkeit], 50);
}

TEST_F(Projektfall, JederEditorBehaeltWasErAlsAktionZeigt) {
    // A negative part (a damaged file's) is shown as an action by every
    // editor, so it is flagged and reaches the file in every family.
    struct Fall { Aktionsart art; int zeile; } faelle[] = {
        {Aktionsart::Taste, 7}, {Aktionsart::Uhr, 8}, {Aktionsart::Timer, 9}};
    for (const auto& f : faelle) {
        Aktionskopie k(f.art);
        k.laden(*p, *a, f.zeile);
        // Activity counts anything other than 0. Kanal_gesetzt on the dimmer page is stricter and
        // does not take negative parts as set, so the two tests must not be merged.
        k.Dimmer_edit(f.zeile, 2, kHelligkeit) = -3;
        EXPECT_TRUE(Aktivitaet_ermitteln(k, f.zeile).Dimmen_belegt);
        k.uebernehmen(*p, *a, f.zeile);
    }
    EXPECT_EQ(p->Taste_HatFunktion[7], 1);
    EXPECT_EQ(p->Uhr_HatFunktion[8], 1);
    EXPECT_EQ(p->Timer_HatFunktion[9], 1);
    auto b = gespeichert_und_geladen();
    EXPECT_EQ(b->Taste_Dimmer[7][2][kHelligkeit], -3);
    EXPECT_EQ(b->Uhr_Dimmer[8][2][kHelligkeit], -3);
    EXPECT_EQ(b->Timer_Dimmer[9][2][kHelligkeit], -3);
}

TEST_F(Projektfall, NamenAlleinSetzenKeinFlag) {
    Aktionskopie k(Aktionsart::Timer);
    k.laden(*p, *a, 3);
    // Names live in the Arbeitsdaten and belong to an output or dimmer, not to an event row.
    // uebernehmen copies them to the project but leaves them out of the comparison that sets the
    // row's flag.
    a->Ausgangsname_edit[100] = "Küche";
    a->Dimmername_edit[7] = "Flur";
    k.uebernehmen(*p, *a, 3);
    EXPECT_EQ(p->Ausgangsname[100], "Küche");
    EXPECT_EQ(p->Dimmername[7], "Flur");
    EXPECT_EQ(p->Timer_geaendert[3], 0);
}

TEST_F(Projektfall, UmUndMemWerdenAbgespaltenUndZurueckgelegt) {
    // part value before -> value while open, flag
    struct Fall { i16 vorher, offen, merker; };
    // Only 16 and 17 are split, into 0 or 1 plus a flag. 33 stays whole: a rule that took 16 off
    // every larger value would turn it into 17.
    const Fall faelle[] = {{0, 0, 0}, {1, 1, 0}, {16, 0, 1}, {17, 1, 1}, {2, 2, 0}, {33, 33, 0}};
    for (int ch = 0; ch < 6; ++ch) {
        p->Taste_Dimmer[12][ch][kAuf] = faelle[ch].vorher;
        p->Taste_Dimmer[12][ch][kAb] = faelle[ch].vorher;
    }
    p->Taste_Dimmer[13][0][kAuf] = 16;   // another event's row is not split
    p->Taste_HatFunktion[12] = p->Taste_HatFunktion[13] = 1;
    Aktionskopie k(Aktionsart::Taste);
    k.laden(*p, *a, 12);
    for (int ch = 0; ch < 6; ++ch) {
        EXPECT_EQ(k.Dimmer_edit(12, ch, kAuf), faelle[ch].offen) << ch;
        EXPECT_EQ(k.Dimmer_edit(12, ch, kAb), faelle[ch].offen) << ch;
        EXPECT_EQ(k.Um_Merker[ch], faelle[ch].merker) << ch;
        EXPECT_EQ(k.Mem_Merker[ch], faelle[ch].merker) << ch;
    }
    EXPECT_EQ(k.Dimmer_edit(13, 0, kAuf), 16);
    k.uebernehmen(*p, *a, 12);
    for (int ch = 0; ch < 6; ++ch) EXPECT_EQ(p->Taste_Dimmer[12][ch][kAuf], faelle[ch].vorher) << ch;
    // The comparison has to use the rejoined value. Comparing the open value 1 with the stored 17
    // would mark the row as changed without any edit.
    EXPECT_EQ(p->Taste_geaendert[12], 0);

    // Clearing the long-press part of 17 leaves 16; clearing the flag leaves 1.
    Aktionskopie b(Aktionsart::Taste);
    b.laden(*p, *a, 12);
    b.Dimmer_edit(12, 3, kAuf) = 0;
    // Up to here both parts held equal values, so swapped flags would go unnoticed. Now kAuf is 0
    // with its Um flag still set and gives 16, while kAb is 1 without its Mem flag and gives 1.
    b.Mem_Merker[3] = 0;
    b.uebernehmen(*p, *a, 12);
    EXPECT_EQ(p->Taste_Dimmer[12][3][kAuf], 16);
    EXPECT_EQ(p->Taste_Dimmer[12][3][kAb], 1);
    EXPECT_EQ(p->Taste_geaendert[12], 1);
}

// Splitting belongs to input events alone. In a clock row 16 is an ordinary part value: it stays
// in Dimmer_edit, the flag stays 0, and the write-back adds nothing.
TEST_F(Projektfall, UhrKopieLaesstDimmerteileUnveraendert) {
    p->Uhr_Dimmer[4][9][kAb] = 2;
    p->Uhr_Dimmer[4][9][kAuf] = 16;
    p->Uhr_HatFunktion[4] = 1;
    Aktionskopie k(Aktionsart::Uhr);
    k.laden(*p, *a, 4);
    EXPECT_EQ(k.Dimmer_edit(4, 9, kAuf), 16);
    EXPECT_EQ(k.Um_Merker[9], 0);
    k.uebernehmen(*p, *a, 4);
    EXPECT_EQ(p->Uhr_Dimmer[4][9][kAb], 2);
    EXPECT_EQ(p->Uhr_Dimmer[4][9][kAuf], 16);
    EXPECT_EQ(p->Uhr_geaendert[4], 0);
}

TEST_F(Projektfall, AktivitaetFindetNiedrigsteModule) {
    Aktionskopie k(Aktionsart::Taste);
    k.laden(*p, *a, 0);
    Aktivitaet leer = Aktivitaet_ermitteln(k, 0);
    // 0 is also the number of a real module, so Erste_Baugruppe says nothing by itself;
    // Schalten_belegt tells whether any output is in use.
    EXPECT_EQ(leer.Erste_Baugruppe, 0);
    EXPECT_EQ(leer.Schalten_belegt + leer.Dimmen_belegt + leer.Timer_belegt, 0);
    const auto t = Reiter_Texte(leer, Aktionsart::Taste);
    EXPECT_EQ(t[0], "&Schalten (---------)");
    EXPECT_EQ(t[1], "&Dimmen (---------)");
    EXPECT_EQ(t[2], "&Timer (---------)");

    // Eight outputs make a module: 322 lies in module 40 and 47 in module 5. The higher one is set
    // first, so the expected 5 is the lowest module and not merely the first one written.
    k.Ausgang_edit(0, 40 * 8 + 2) = 6;
    k.Ausgang_edit(0, 5 * 8 + 7) = 1;
    // Dimmers have four channels per module, so channel 37 belongs to module 9.
    k.Dimmer_edit(0, 9 * 4 + 1, kTempo) = 4;   // a tempo alone counts
    k.Timer_edit(0, 3) = 1;
    const Aktivitaet x = Aktivitaet_ermitteln(k, 0);
    EXPECT_TRUE(x.Baugruppe[5] && x.Baugruppe[40]);
    EXPECT_FALSE(x.Baugruppe[6]);
    EXPECT_EQ(x.Erste_Baugruppe, 5);
    EXPECT_EQ(x.Erste_Dimmbaugruppe, 9);
    EXPECT_TRUE(x.Timer[3]);
    EXPECT_EQ(Reiter_Texte(x, Aktionsart::Taste)[1], "&Dimmen (aktiviert)");

    // The Um flag alone marks nothing: it is held apart.
    Aktionskopie u(Aktionsart::Taste);
    u.laden(*p, *a, 1);
    u.Um_Merker[20] = 1;
    EXPECT_EQ(Aktivitaet_ermitteln(u, 1).Dimmen_belegt, 0);

    Aktionskopie tm(Aktionsart::Timer);
    tm.laden(*p, *a, 0);
    // The last output, 63 * 8 + 7, checks that the search reaches the final module.
    tm.Ausgang_edit(0, 511) = 1;
    const Aktivitaet y = Aktivitaet_ermitteln(tm, 0);
    EXPECT_EQ(y.Erste_Baugruppe, 63);
    // A timer event cannot start timers, so its third tab says so and also drops the "&" that
    // gives the other tabs their shortcut key.
    EXPECT_EQ(Reiter_Texte(y, Aktionsart::Timer)[2], "Timer (nicht möglich)");
}

TEST_F(Projektfall, UebernahmeFuehrtDasAktionsflagDerZeileMit) {
    // The project file keeps a row's actions only while its flag is 1: the
    // editor's write-back alone must keep them, whatever window comes after.
    struct Fall { Aktionsart art; int zeile; };
    for (const Fall f : {Fall{Aktionsart::Taste, 300}, Fall{Aktionsart::Uhr, 77}, Fall{Aktionsart::Timer, 41}}) {
        Aktionskopie k(f.art);
        k.laden(*p, *a, f.zeile);
        k.Ausgang_edit(f.zeile, 200) = 2;
        k.Dimmer_edit(f.zeile, 9, kTempo) = 4;
        k.uebernehmen(*p, *a, f.zeile);
    }
    // Uses a row of its own, because in row 300 the output and the tempo would already set the
    // flag and hide a timer code that was not counted.
    Aktionskopie t(Aktionsart::Taste);
    t.laden(*p, *a, 301);
    t.Timer_edit(301, 15) = 3;   // a timer code alone
    t.uebernehmen(*p, *a, 301);
    EXPECT_EQ(p->Taste_HatFunktion[300], 1);
    EXPECT_EQ(p->Taste_HatFunktion[301], 1);
    EXPECT_EQ(p->Uhr_HatFunktion[77], 1);
    EXPECT_EQ(p->Timer_HatFunktion[41], 1);

    // The flags alone do not prove the point; the reload shows that the values themselves survive
    // for all three families.
    auto q = gespeichert_und_geladen();
    EXPECT_EQ(q->Taste_Ausgang[300][200], 2);
    EXPECT_EQ(q->Taste_Dimmer[300][9][kTempo], 4);
    EXPECT_EQ(q->Taste_Timer[301][15], 3);
    EXPECT_EQ(q->Uhr_Ausgang[77][200], 2);
    EXPECT_EQ(q->Uhr_Dimmer[77][9][kTempo], 4);
    EXPECT_EQ(q->Timer_Ausgang[41][200], 2);
    EXPECT_EQ(q->Timer_Dimmer[41][9][kTempo], 4);

    // Every action taken away: the flag goes back to 0.
    Aktionskopie u(Aktionsart::Uhr);
    u.laden(*p, *a, 77);
    u.Ausgang_edit(77, 200) = 0;
    // Both actions have to go: the tempo left in place would count as an action and keep the flag
    // at 1.
    u.Dimmer_edit(77, 9, kTempo) = 0;
    u.uebernehmen(*p, *a, 77);
    EXPECT_EQ(p->Uhr_HatFunktion[77], 0);
}

TEST_F(Projektfall, ZweiunddreissigBitTimerwerteBleibenWieSieSind) {
    // Values only a foreign or damaged file holds, in rows the user does not edit.
    p->Taste_Timer[5][2] = 70000;
    p->Taste_Timer[6][0] = -1;
    p->Uhr_Timer[9][15] = 65536;
    p->Taste_geaendert[5] = 0;
    p->Uhr_geaendert[9] = 0;
    Aktionskopie t(Aktionsart::Taste);
    t.laden(*p, *a, 7);
    EXPECT_EQ(t.Timer_edit(5, 2), 70000);
    // A real edit in another row makes the write-back do its work. Since the copy carries all
    // rows, rows 5, 6 and 9 would be damaged here if it held them in fewer bits.
    t.Timer_edit(7, 1) = 1;
    t.uebernehmen(*p, *a, 7);
    Aktionskopie u(Aktionsart::Uhr);
    u.laden(*p, *a, 10);
    u.Timer_edit(10, 1) = 2;
    u.uebernehmen(*p, *a, 10);
    EXPECT_EQ(p->Taste_Timer[5][2], 70000);
    EXPECT_EQ(p->Taste_Timer[6][0], -1);
    EXPECT_EQ(p->Uhr_Timer[9][15], 65536);
    EXPECT_EQ(p->Taste_geaendert[5], 0);
    EXPECT_EQ(p->Uhr_geaendert[9], 0);
    EXPECT_EQ(p->Taste_geaendert[7], 1);
}

// x is the position just chosen and partner the one the paired output has. An empty optional means
// "leave as it is", which differs from 0, "set to no action". Switching on beside a running blind
// (2 with 5) resets the choice itself; choosing the blind (5 with 2) clears the partner instead.
// Stop (6) is copied to the partner. Code 7 is refused for inputs but ignored for timers, whose
// list ends at 6.
TEST(Storenregel, EingangsUndTimerereignisse) {
    struct Fall { Aktionsart art; int x, partner; std::optional<int> eigen, partner_neu; bool haken; const char* text; };
    const Fall faelle[] = {
        {Aktionsart::Taste, 2, 5, 0, {}, false, kStoren_Verboten},
        {Aktionsart::Taste, 7, 5, 0, {}, false, kStoren_Verboten},
        {Aktionsart::Taste, 3, 5, 0, {}, false, kStoren_Verboten},
        {Aktionsart::Taste, 2, 6, {}, {}, false, ""},
        {Aktionsart::Taste, 6, 0, {}, 6, true, ""},
        {Aktionsart::Taste, 5, 2, {}, 0, false, kStoren_Desaktiviert},
        {Aktionsart::Taste, 5, 6, {}, 0, false, kStoren_Desaktiviert},
        {Aktionsart::Taste, 5, 0, {}, {}, false, ""},
        {Aktionsart::Taste, 1, 5, {}, {}, false, ""},
        {Aktionsart::Taste, 0, 5, {}, {}, false, ""},
        {Aktionsart::Timer, 7, 5, {}, {}, false, ""},
        {Aktionsart::Timer, 4, 5, 0, {}, false, kStoren_Verboten},
    };
    for (const auto& f : faelle) {
        const auto e = Storenregel(f.art, f.x, f.partner);
        EXPECT_EQ(e.eigene_position, f.eigen) << f.x << "/" << f.partner;
        EXPECT_EQ(e.partner_position, f.partner_neu) << f.x << "/" << f.partner;
        EXPECT_EQ(e.partner_haken, f.haken) << f.x << "/" << f.partner;
        EXPECT_EQ(e.meldung, f.text) << f.x << "/" << f.partner;
    }
}

// The rule has to see through the lock variants: 8 and 14 behave like 2, and 11 and 17 like 5.
// What it copies to the partner keeps its variant, so 12 gives 12 and not the plain 6. 19 and 20
// switch nothing and pass beside a blind, yet 17 still clears a partner standing at 19.
TEST(Storenregel, UhrMitSperrvarianten) {
    struct Fall { int x, partner; std::optional<int> eigen, partner_neu; const char* text; };
    const Fall faelle[] = {
        {8, 17, 0, {}, kStoren_Verboten},
        {14, 11, 0, {}, kStoren_Verboten},
        // Impulse and toggle switch the relay on, in every variant.
        {3, 5, 0, {}, kStoren_Verboten},
        {4, 5, 0, {}, kStoren_Verboten},
        {9, 11, 0, {}, kStoren_Verboten},
        {10, 17, 0, {}, kStoren_Verboten},
        {15, 5, 0, {}, kStoren_Verboten},
        {16, 11, 0, {}, kStoren_Verboten},
        {3, 6, {}, {}, ""},
        {1, 5, {}, {}, ""},
        {7, 17, {}, {}, ""},
        {13, 11, {}, {}, ""},
        {12, 0, {}, 12, ""},
        {18, 5, {}, 18, ""},
        {17, 19, {}, 0, kStoren_Desaktiviert},
        {11, 0, {}, {}, ""},
        {19, 5, {}, {}, ""},
        {20, 11, {}, {}, ""},
        {2, 6, {}, {}, ""},
    };
    for (const auto& f : faelle) {
        const auto e = Storenregel(Aktionsart::Uhr, f.x, f.partner);
        EXPECT_EQ(e.eigene_position, f.eigen) << f.x << "/" << f.partner;
        EXPECT_EQ(e.partner_position, f.partner_neu) << f.x << "/" << f.partner;
        EXPECT_EQ(e.meldung, f.text) << f.x << "/" << f.partner;
    }
}

TEST(Dimmerseite, GesetztUndAnzeige) {
    EXPECT_FALSE(Kanal_gesetzt(0, 0, 0));
    EXPECT_TRUE(Kanal_gesetzt(1, 0, 0));
    EXPECT_TRUE(Kanal_gesetzt(0, 2, 0));
    // Only parts above 0 count as set, so two negative ones leave the channel unset.
    EXPECT_FALSE(Kanal_gesetzt(-1, 0, -5));
    const auto k = Helligkeit_anzeigen(0);
    EXPECT_EQ(k.text, "Keine Änderung");
    EXPECT_TRUE(k.breit);
    EXPECT_FALSE(k.tempo_sichtbar);
    EXPECT_EQ(Helligkeit_anzeigen(1).text, "Aus");
    EXPECT_EQ(Helligkeit_anzeigen(50).text, "50");
    EXPECT_TRUE(Helligkeit_anzeigen(50).tempo_sichtbar);
    // Any brightness goes back to 0, not to 1: 0 is "Keine Änderung" here, whereas 1 would be
    // "Aus".
    EXPECT_EQ(Umschalter(57), 0);
    EXPECT_EQ(Umschalter(1), 0);
    EXPECT_EQ(Umschalter(0), 1);
}

TEST(Neustart, MarkenUndAnzeige) {
    Tab<i16, kAusgaenge> z{};
    EXPECT_FALSE(Neustart_Baugruppe_markiert(z, 12));
    // Index 103 is the last output of module 12, and module 13 starts at 104, so an error of one
    // at the border would mark the wrong module.
    z[12 * 8 + 7] = 2;
    EXPECT_TRUE(Neustart_Baugruppe_markiert(z, 12));
    EXPECT_FALSE(Neustart_Baugruppe_markiert(z, 13));
    Tab<i16, kDimmerkanaele> h{};
    h[5 * 4] = 1;
    EXPECT_TRUE(Neustart_Dimmbaugruppe_markiert(h, 5));
    // The codes mean something else than in Helligkeit_anzeigen: here 0 is "Aus" and 1 restores
    // the earlier state, while there 0 is no change and 1 is "Aus". The two functions cannot stand
    // in for each other.
    EXPECT_EQ(Neustarthelligkeit_anzeigen(1).text, "Zustand wie vorher");
    EXPECT_TRUE(Neustarthelligkeit_anzeigen(1).breit);
    EXPECT_EQ(Neustarthelligkeit_anzeigen(0).text, "Aus");
    EXPECT_EQ(Neustarthelligkeit_anzeigen(2).text, "2");
}

// Index 0 is in seconds and shows minutes from 60 on. Indexes 1 to 3 are milliseconds rounded to
// tens with halves going to the even ten: 115 and 125 both give 120, 35 and 45 both give 40. Index
// 4 is a count with its own text for 0.
TEST(Storenparameter, Werttexte) {
    struct Fall { int i, w; const char* text; };
    const Fall faelle[] = {
        {0, 120, "2  Minuten, 0  Sekunden"}, {0, 150, "2  Minuten, 30  Sekunden"}, {0, 59, "59  Sekunden"},
        {0, 600, "10  Minuten, 0  Sekunden"}, {0, 1, "1  Sekunden"},           {0, 60, "1  Minuten, 0  Sekunden"},
        {1, 110, "110  Millisekunden"},       {1, 115, "120  Millisekunden"},   {2, 125, "120  Millisekunden"},
        {2, 35, "40  Millisekunden"},         {3, 45, "40  Millisekunden"},     {3, 300, "300  Millisekunden"},
        {1, 36, "40  Millisekunden"},         {1, 34, "30  Millisekunden"},     {4, 0, "Kein Wippen"},
        {4, 1, "1  Wippungen"},               {4, 6, "6  Wippungen"},
    };
    for (const auto& f : faelle) EXPECT_EQ(Storentimer_Wert_Text(f.i, f.w), f.text) << f.i << "/" << f.w;
}

TEST_F(Projektfall, TastentexteUndLuxschwelle) {
    EXPECT_TRUE(Tasten_Text_speichern(*p, 7, 2, 3, "Licht"));
    // Slots run 128 to a combination and 8 to a position: 7 * 128 + 2 * 8 + 3 = 915.
    EXPECT_EQ(p->Tasten_Text[915], "Licht");
    EXPECT_TRUE(Tasten_Text_speichern(*p, 7, 2, 3, ""));
    EXPECT_EQ(p->Tasten_Text[915], "");
    EXPECT_TRUE(Tasten_Text_speichern(*p, 255, 15, 7, "Letzte"));
    EXPECT_EQ(p->Tasten_Text[32767], "Letzte");
    // Boxes past the position's eight store into the device's own slots only.
    p->Apparat_Typ[16] = 70;
    p->Apparat_Anzahl[16] = "6";
    // Box 23 lands in slot 128 + 23 = 151, which lies in position 2's range. It is accepted only
    // because no device sits there yet, so this call must come before the next device is entered.
    EXPECT_TRUE(Tasten_Text_speichern(*p, 1, 0, 23, "x"));
    EXPECT_EQ(p->Tasten_Text[151], "x");
    p->Apparat_Typ[18] = 14;            // a device at position 2 owns slots 16 and up
    EXPECT_FALSE(Tasten_Text_speichern(*p, 1, 0, 16, "Nachbar"));
    EXPECT_EQ(p->Tasten_Text[144], "");
    EXPECT_TRUE(Tasten_Text_speichern(*p, 1, 0, 15, "noch eigen"));
    p->Apparat_Typ[3 * 16 + 14] = 40;
    p->Apparat_Anzahl[3 * 16 + 14] = "4";
    // Beyond the device's own combination nothing is written: not past the
    // last slot, and not into the next combination's first texts either.
    EXPECT_FALSE(Tasten_Text_speichern(*p, 255, 15, 8, "zu weit"));
    // The start slot is valid but the box is not: 255 * 128 + 14 * 8 + 23 = 32775, past the last
    // slot 32767. The check must cover the sum, not just the position.
    EXPECT_FALSE(Tasten_Text_speichern(*p, 255, 14, 23, "zu weit"));
    EXPECT_FALSE(Tasten_Text_speichern(*p, 0, 15, 8, "zu weit"));
    // 3 * 128 + 14 * 8 + 16 = 512 is the first slot of combination 4, so it is refused; box 15
    // gives 511 and still belongs to the device.
    EXPECT_FALSE(Tasten_Text_speichern(*p, 3, 14, 16, "zu weit"));
    EXPECT_EQ(p->Tasten_Text[128], "");
    EXPECT_EQ(p->Tasten_Text[4 * 128], "");
    EXPECT_TRUE(Tasten_Text_speichern(*p, 3, 14, 15, "eigene"));
    EXPECT_EQ(p->Tasten_Text[4 * 128 - 1], "eigene");

    // Thresholds have 16 slots per combination, so 3 * 16 + 4 = 52 and the last one is 4095. 0 is
    // stored and shown like any other value, not as an empty text.
    EXPECT_EQ(Lux_speichern(*p, 3, 4, 120), "120 Lux");
    EXPECT_EQ(p->Enocean_Lux[52], 120);
    EXPECT_EQ(Lux_speichern(*p, 3, 4, 0), "0 Lux");
    EXPECT_EQ(p->Enocean_Lux[52], 0);
    Lux_speichern(*p, 255, 15, 255);
    EXPECT_EQ(p->Enocean_Lux[4095], 255);
}
