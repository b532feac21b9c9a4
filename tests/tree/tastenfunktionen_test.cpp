#include <gtest/gtest.h>

#include "link/protokoll.h"
#include "platform/meldung.h"
#include "sim_link.h"
#include "tree/tastenfunktionen.h"
#include "tree_fixture.h"

using namespace rir;
using rir::test::Anlage;

TEST(AppEigenschaften, CaptionAndIcons) {
    EXPECT_EQ(Eigenschaften_Titel(12, 5), "Eigenschaften für: Adresse  13  Taste 2 (internes Ereignis: 53)");
    ASSERT_EQ(App_Icons().size(), 21u);
    App_Eigenschaften r;
    Icon_waehlen(r, 3);
    EXPECT_EQ(r.Icon_Index, "3");
    EXPECT_EQ(r.Icon_Name, "icon_feedback_20004");
    EXPECT_EQ(App_Tastenart().size(), 6u);
}

// The boxes of an app record: the icon ticked is named as its number says
// (a cleared record holds number 0 and no name), a damaged number names
// nothing, unticking keeps the choice, and a scene clears what it has none of.
TEST(AppEigenschaften, BoxesTickedByTheRecordsRules) {
    App_Eigenschaften r;
    r.Icon_Index = "0";
    App_Haken_setzen(r, 1, true);
    EXPECT_EQ(r.Mit_Icon, "1");
    EXPECT_EQ(r.Icon_Name, App_Icons()[0].name);
    App_Haken_setzen(r, 1, false);
    EXPECT_EQ(r.Mit_Icon, "0");
    EXPECT_EQ(r.Icon_Index, "0");
    EXPECT_EQ(r.Icon_Name, App_Icons()[0].name);
    for (const char* kaputt : {"x", "99", ""}) {
        App_Eigenschaften d;
        d.Icon_Index = kaputt;
        d.Icon_Name = "eigener";
        App_Haken_setzen(d, 1, true);
        EXPECT_EQ(d.Mit_Icon, "1");
        EXPECT_EQ(d.Icon_Index, kaputt);
        EXPECT_EQ(d.Icon_Name, "eigener") << kaputt;
    }
    App_Haken_setzen(r, 1, true);
    App_Haken_setzen(r, 2, true);
    App_Haken_setzen(r, 3, true);
    App_Haken_setzen(r, 0, true);
    EXPECT_EQ(r.Eigener_Text, "1");
    App_Haken_setzen(r, 4, true);
    EXPECT_EQ(r.Als_Szene, "1");
    EXPECT_EQ(r.Mit_Icon + r.Mit_Rueckmeldung + r.Mit_Bestaetigung, "000");
    EXPECT_EQ(r.Eigener_Text, "1");
}

TEST(AppEigenschaften, AutomaticIconAndFeedback) {
    Anlage a;
    a.kombi(0, "A", "B");
    a.geraet(0, 0, 14, "5", "1");
    // Output 17 switched on, LED always off: feedback 17.
    a.p.Taste_Ausgang[20][17] = 2;
    Eigenschaften_automatisch(a.p, 0, 0, 0, 20);
    const auto& r = a.p.App_Taste[20];
    EXPECT_EQ(r.Anzeige, "3");
    EXPECT_EQ(r.Icon_Index, "1");
    EXPECT_EQ(r.Mit_Icon, "1");
    EXPECT_EQ(r.Tastentext, "0");
    EXPECT_EQ(r.Mit_Rueckmeldung, "1");
    EXPECT_EQ(r.Rueckmeldung_Ausgang, "17");
    // Only "Store ab" on output 511.
    a.p.Taste_Ausgang[21][511] = 5;
    Eigenschaften_automatisch(a.p, 0, 0, 1, 21);
    EXPECT_EQ(a.p.App_Taste[21].Icon_Index, "7");
    EXPECT_EQ(a.p.App_Taste[21].Mit_Rueckmeldung, "0");
    EXPECT_EQ(a.p.App_Taste[21].Rueckmeldung_Ausgang, "640");
    // Blind up on output 4 and stop on 6: blind up wins.
    a.p.Taste_Ausgang[22][4] = 5;
    a.p.Taste_Ausgang[22][6] = 6;
    Eigenschaften_automatisch(a.p, 0, 0, 2, 22);
    EXPECT_EQ(a.p.App_Taste[22].Icon_Index, "5");
    // LED link to dimmer channel 127.
    a.p.Tasten_LED[3] = 639;
    Eigenschaften_automatisch(a.p, 0, 0, 3, 23);
    EXPECT_EQ(a.p.App_Taste[23].Rueckmeldung_Ausgang, "639");
    // No LED link, dimmer channel 127 set to 50 %.
    a.p.Tasten_LED[3] = 640;
    a.p.Taste_Dimmer[23][127][kHelligkeit] = 50;
    Eigenschaften_automatisch(a.p, 0, 0, 3, 23);
    EXPECT_EQ(a.p.App_Taste[23].Rueckmeldung_Ausgang, "639");
    EXPECT_EQ(a.p.App_Taste[23].Mit_Rueckmeldung, "1");
    // Motion detector with the new coupler: not shown.
    a.geraet(0, 1, 45, "8", "2");
    Eigenschaften_automatisch(a.p, 0, 1, 0, 32);
    EXPECT_EQ(a.p.App_Taste[32].Anzeige, "0");
}

TEST(AppEigenschaften, AllKeysOnlyTheKeysOfEachDevice) {
    Anlage a;
    a.kombi(0, "A", "B");
    a.geraet(0, 0, 30, "10", "2");
    for (int k = 0; k < 9; ++k) a.p.Tasten_Text[k] = "x";   // slot 8 belongs to position 1
    a.p.Tasten_Text[5].clear();
    Eigenschaften_alle(a.p);
    EXPECT_EQ(a.p.App_Taste[40].Anzeige, "3");
    EXPECT_EQ(a.p.App_Taste[47].Anzeige, "3");
    EXPECT_EQ(a.p.App_Taste[45].Anzeige, "0");   // no key text
    EXPECT_EQ(a.p.App_Taste[48].Anzeige, "0");

    // Every scene key keeps the scene rule, not only the key the window shows.
    a.p.App_Taste[41].Als_Szene = "1";
    a.p.App_Taste[46].Als_Szene = "1";
    a.p.Tasten_LED[6] = 12;
    Eigenschaften_alle(a.p);
    for (int e : {41, 46}) {
        EXPECT_EQ(a.p.App_Taste[e].Mit_Icon, "0") << e;
        EXPECT_EQ(a.p.App_Taste[e].Mit_Rueckmeldung, "0") << e;
        EXPECT_EQ(a.p.App_Taste[e].Mit_Bestaetigung, "0") << e;
    }
    EXPECT_EQ(a.p.App_Taste[40].Mit_Icon, "1");
}

TEST(LedSuche, OutputsBeforeDimmerChannels) {
    Anlage a;
    a.p.Ausgangsname[12] = "Decke";
    a.p.Taste_Ausgang[81][12] = 2;
    a.p.Taste_Ausgang[81][13] = 5;   // blinds do not count
    a.p.Taste_Ausgang[81][14] = 7;   // nor the thermostat
    a.p.Taste_Dimmer[81][5][kHelligkeit] = 50;
    a.p.Taste_Dimmer[81][6][kAuf] = 1;   // dimming alone does not count
    EXPECT_EQ(LED_Rueckmeldungen(a.p, 81), (std::vector<int>{12, 517}));
    EXPECT_EQ(Rueckmeldung_Text(a.p, 12), "O1-4: Decke");
    EXPECT_EQ(Rueckmeldung_Text(a.p, 517), "D1-1: ");
    EXPECT_EQ(Rueckmeldung_Text(a.p, 99), "O12-3: ");
    EXPECT_EQ(Rueckmeldung_Text(a.p, 641), "LED dauernd ein");
    a.p.Taste_Ausgang[82][3] = 3;
    a.p.Taste_Dimmer[82][0][kHelligkeit] = 1;
    EXPECT_EQ(LED_Rueckmeldungen(a.p, 82), (std::vector<int>{3, 512}));
}

namespace {

struct Live {
    sim::Steuergeraet sim;
    TestUhr uhr;
    SkriptMelder melder;
    sim::SimSeriell sio{sim, uhr};
    sim::SimTcp csc{sim, uhr};
    Verbindung v;
    Leitung l{v, sio, csc, melder, uhr};
    Live() {
        v.ComArt = 1;
        Schnittstelle_setzen(v);
        v.HostNameIP = "127.0.0.1";
        v.Ereignisausgabe_evtl_ein = false;   // switched off earlier in this run
    }
};

} // namespace

TEST(LiveTasten, CommandFieldsAndReplies) {
    SkriptMelder m;
    const Livefelder f = Live_Felder(20, 5, 1, m);
    EXPECT_EQ(f.adresse + f.aktion + f.taste, "042A0102");
    const Livefelder g = Live_Felder(250, 23, 2, m);
    EXPECT_EQ(g.adresse, "05FE");
    EXPECT_EQ(g.taste, "04");
    EXPECT_EQ(Fehlertext_Taste("F06\r"), "F06: Argumente sind nicht im Wertebereich");
    EXPECT_EQ(Fehlertext_Taste("F42\r"), "F42: Undefinierbarer Fehler");

    Live ok;
    Taste_live_senden(ok.l, f);
    EXPECT_EQ(ok.v.Kommfehler, 0);
    ASSERT_EQ(ok.sim.tasten.size(), 1u);
    EXPECT_EQ(ok.sim.tasten[0], "042A0102");
    EXPECT_EQ(ok.csc.gesendet, "Y042A0102F3\r");
    EXPECT_TRUE(ok.melder.gezeigt.empty());
}

TEST(LiveTasten, ErrorReplyAndSilenceAreReported) {
    // A release before any press sends empty fields; the controller refuses them.
    Live fehler;
    Taste_live_senden(fehler.l, Livefelder{"", "00", ""});
    EXPECT_EQ(fehler.v.Kommfehler, 1);
    EXPECT_EQ(fehler.melder.pieps, 1);
    ASSERT_EQ(fehler.melder.gezeigt.size(), 1u);
    EXPECT_EQ(fehler.melder.gezeigt[0].text, "F05: Argumente haben falsches Format");
    EXPECT_EQ(fehler.melder.gezeigt[0].titel, "Fehler");
    EXPECT_EQ(fehler.melder.gezeigt[0].symbol, Symbol::Kritisch);

    Live still;
    still.sim.fehler.stumm = true;
    SkriptMelder m;
    Taste_live_senden(still.l, Live_Felder(1, 0, 2, m));
    EXPECT_EQ(still.v.Kommfehler, 1);
    ASSERT_EQ(still.melder.gezeigt.size(), 2u);
    EXPECT_EQ(still.melder.gezeigt[0].text, "Zeitüberschreitung, versuchen Sie es bitte noch einmal.");
    EXPECT_EQ(still.melder.gezeigt[1].text, "F98: Keine Antwort vom VEVavezov");
}
