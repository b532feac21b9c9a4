#include <gtest/gtest.h>

#include "inputs4/bildtypen.h"
#include "inputs4/einmask_logik.h"
#include "inputs4/treffer.h"
#include "model/ableitungen.h"
#include "model/zufall.h"
#include "platform/meldung.h"
#include "tree/tree_fixture.h"

using namespace rir;

namespace {
std::unique_ptr<Projekt> projekt() {
    Zufall z(3);
    return neues_projekt(z);
}
} // namespace

TEST(Bildtypen, JederTypMitZweigHatSeinLayout) {
    for (int t = 0; t <= 80; ++t) {
        const bool zweig = (t <= 50 && t != 7) || (t >= 70 && t <= 75);
        EXPECT_EQ(Tasterbild_Layout_von(t) != nullptr, zweig) << t;
    }
    EXPECT_EQ(Tasterbild_Layout_von(-1), nullptr);
}

TEST(Bildtypen, TastentexteStehenWoDieBilderIhreTastenHaben) {
    // A key text is shown exactly for the keys the picture has, and an LED
    // list only beside a shown key text.
    for (int t = 0; t <= 50; ++t) {
        if (t == 7 || t == 9) continue;
        const auto* l = Tasterbild_Layout_von(t);
        const auto flaechen = Tastenflaechen(t);
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(l->text[k].has_value(), flaechen[k].has_value()) << "Typ " << t << " Taste " << k;
            if (l->led[k]) {
                EXPECT_TRUE(l->text[k].has_value()) << "Typ " << t << " Taste " << k;
            }
        }
        const std::string titel = l->titel;
        if (titel.find(" ohne LED") != std::string::npos || t == 6 || t == 8 || (t >= 26 && t <= 30)) {
            for (const auto& led : l->led) EXPECT_FALSE(led.has_value()) << t;
        }
        EXPECT_EQ(l->bild, t);
    }
}

TEST(Bildtypen, Einzelne) {
    const auto* t0 = Tasterbild_Layout_von(0);
    const auto* t10 = Tasterbild_Layout_von(10);
    EXPECT_STREQ(t0->titel, t10->titel);
    EXPECT_EQ(*t0->text[2], (Platz{5280, 1080}));
    EXPECT_EQ(*t10->text[2], (Platz{120, 1080}));
    const auto* t44 = Tasterbild_Layout_von(44);
    EXPECT_TRUE(t44->led[2].has_value());
    EXPECT_FALSE(t44->led[3].has_value());
    EXPECT_EQ(*Tasterbild_Layout_von(47)->led[1], (Platz{5280, 1680}));
    EXPECT_EQ(*Tasterbild_Layout_von(50)->led[3], (Platz{5280, 3120}));
    const auto* s75 = Tasterbild_Layout_von(75);
    EXPECT_TRUE(s75->mehrfachseite);
    EXPECT_EQ(s75->bild, 7);
    EXPECT_FALSE(s75->linie70[3].has_value());
    EXPECT_FALSE(s75->text[3].has_value());
    EXPECT_TRUE(Tasterbild_Layout_von(8)->linie1);
    EXPECT_TRUE(Tasterbild_Layout_von(9)->tasten);
    EXPECT_EQ(Tasterbild_Layout_von(9)->bild, -1);
    EXPECT_EQ(Bildgroesse(7), (Platz{1200, 3060}));
}

TEST(Treffer, GewoehnlicheBilder) {
    struct Fall {
        int bild, x, y;
        std::vector<int> tasten;
    } faelle[] = {
        {0, 420, 1000, {}},       {0, 1800, 1000, {}},      {0, 421, 436, {2}},
        {2, 1095, 500, {}},       {2, 1140, 500, {}},       {2, 500, 1140, {}},
        {2, 500, 1155, {}},       {2, 500, 1160, {1}},      {2, 1500, 1500, {3}},
        {24, 500, 810, {}},       {24, 500, 811, {}},       {24, 500, 812, {1}},
        {26, 500, 2100, {}},      {26, 501, 2100, {}},      {26, 700, 2500, {0}},
        {11, 1155, 1000, {}},     {8, 1185, 525, {0}},      {8, 1260, 525, {}},
        {8, 436, 736, {3}},       {9, 1000, 1000, {}},      {51, 1000, 1000, {}},
        {18, 1500, 500, {0}},     {30, 1500, 1500, {3}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Tasten_getroffen(f.bild, f.x, f.y), f.tasten) << f.bild << " @ " << f.x << "/" << f.y;
}

TEST(Treffer, Mehrfachsender) {
    EXPECT_EQ(Mehrfachsender_Seite(315, 1335), 73);
    EXPECT_EQ(Mehrfachsender_Seite(885, 720), 72);
    EXPECT_EQ(Mehrfachsender_Seite(500, 705), std::nullopt);
    EXPECT_EQ(Mehrfachsender_Seite(645, 1000), std::nullopt);
    EXPECT_EQ(Mehrfachsender_Seite(500, 2000), std::nullopt);
    EXPECT_EQ(Mehrfachsender_Seite(500, 2500), std::nullopt);
    EXPECT_EQ(Mehrfachsender_Tasten(71, 300, 950), (std::vector<int>{0, 1}));
    EXPECT_EQ(Mehrfachsender_Tasten(73, 315, 1335), (std::vector<int>{0}));
    EXPECT_EQ(Mehrfachsender_Tasten(74, 877, 1335), (std::vector<int>{0, 2}));
    EXPECT_EQ(Mehrfachsender_Tasten(75, 1000, 1900), std::vector<int>{});
}

TEST(Treffer, RundenZurGeradenNachbarzahl) {
    EXPECT_EQ(Twips_runden(420.5), 420);
    EXPECT_EQ(Twips_runden(421.5), 422);
    EXPECT_EQ(Twips_runden(420.4), 420);
    EXPECT_EQ(Twips_runden(-0.5), 0);
}

TEST(Einmask, MarkenUndHatFunktion) {
    auto p = projekt();
    p->Taste_Timer[64 * 3 + 4 * 2 + 1][15] = 7;    // page 3, row 2, key 1: only a timer code
    p->Taste_Dimmer[64 * 3 + 4 * 5 + 3][127][3] = 1;
    p->Taste_HatFunktion[64 * 3 + 0] = 1;         // a flag without actions, as older files hold
    const Seitenmarken m = Seite_markieren(*p, 3);
    EXPECT_TRUE(m.taste[2][1]);
    EXPECT_TRUE(m.zeile(2));
    EXPECT_TRUE(m.taste[5][3]);
    EXPECT_FALSE(m.zeile(0));
    EXPECT_TRUE(m.seite());
    // The marks are the actions'; the flags stay as they were: showing
    // changes nothing, the save corrects them.
    EXPECT_EQ(p->Taste_HatFunktion[64 * 3 + 9], 0);
    EXPECT_EQ(p->Taste_geaendert[64 * 3 + 9], 0);
    EXPECT_EQ(p->Taste_HatFunktion[64 * 3 + 0], 1);
    EXPECT_FALSE(Seite_markieren(*p, 4).seite());
}

TEST(Einmask, LedEintraege) {
    auto p = projekt();
    p->Ausgangsname[9] = "Decke";
    p->Dimmername[127] = "Bar";
    EXPECT_EQ(Led_Eintrag(*p, 0), "O0-0: ");
    EXPECT_EQ(Led_Eintrag(*p, 9), "O1-1: Decke");
    EXPECT_EQ(Led_Eintrag(*p, 512), "D0-0: ");
    EXPECT_EQ(Led_Eintrag(*p, 639), "D31-3: Bar");
    EXPECT_EQ(Led_Eintrag(*p, 640), "LED dauernd aus");
    EXPECT_EQ(Led_Eintrag(*p, 641), "LED dauernd ein");
    EXPECT_EQ(Seiten_Titel(0), "0...15");
    EXPECT_EQ(Seiten_Titel(15), "240...255");
}

TEST(Einmask, BaugruppeLoeschenLaesstTypUndThermoflag) {
    auto p = projekt();
    const int m = 37;
    p->TasterTyp[m] = 23;
    p->ThermoFlag[m] = 1;
    p->EingangText[m * 4 + 2] = "Licht";
    p->Taste_Ausgang[m * 4 + 2][100] = 3;
    p->LedAusgang[m * 4] = 5;
    p->Taste_Ausgang[m * 4 + 4][0] = 1;  // next module stays
    p->Timer_Ausgang[0][0] = 2;
    p->LedGeaendert[m] = 0;
    Baugruppe_loeschen(*p, m);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(p->Taste_geaendert[m * 4 + k], 1);
        EXPECT_EQ(p->LedAusgang[m * 4 + k], kLedKeine);
        EXPECT_FALSE(Taste_hat_Aktionen(*p, m * 4 + k));
        EXPECT_EQ(p->EingangText[m * 4 + k], "");
    }
    EXPECT_EQ(p->LedGeaendert[m], 1);
    EXPECT_EQ(p->TasterTyp[m], 23);
    EXPECT_EQ(p->ThermoFlag[m], 1);
    EXPECT_TRUE(Taste_hat_Aktionen(*p, m * 4 + 4));
    EXPECT_EQ(p->Timer_Ausgang[0][0], 2);
}

TEST(Einmask, MehrfachsenderEinrichtenSuchenAufheben) {
    auto p = projekt();
    SkriptMelder melder;
    Mehrfachsender_Ort m;
    ASSERT_TRUE(Mehrfachsender_einrichten(*p, melder, m, 15, 10, 5));
    for (int k = 0; k < 6; ++k) EXPECT_EQ(p->TasterTyp[250 + k], 70 + k);
    EXPECT_EQ(m.baugruppe, 250);
    EXPECT_EQ(m.zeile, 10);
    EXPECT_TRUE(melder.gezeigt.empty());

    // A second one is refused and the module gets its type back.
    p->TasterTyp[42] = kMehrfachsender;
    EXPECT_FALSE(Mehrfachsender_einrichten(*p, melder, m, 2, 10, 31));
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    EXPECT_EQ(melder.gezeigt[0].text,
              "Es ist bereits ein Mehrfachsender ab I250 definiert. Wie Sie mehrere Mehrfachsender definieren können, "
              "finden Sie in der Anleitung zum IR-Empfänger.");
    EXPECT_EQ(melder.gezeigt[0].titel, "Info");
    EXPECT_EQ(p->TasterTyp[42], 31);

    EXPECT_EQ(Mehrfachsender_suchen(*p).baugruppe, 250);
    p->TasterTyp[20] = 70;
    EXPECT_EQ(Mehrfachsender_suchen(*p).baugruppe, 250);   // the higher one wins
    // Removing the one a module belongs to leaves the other recorded.
    Mehrfachsender_aufheben(*p, m, 253);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(p->TasterTyp[250 + k], 2);
    EXPECT_EQ(m.baugruppe, 20);
    EXPECT_EQ(m.zeile, 4);
}

TEST(Einmask, MehrfachsenderInDenLetztenFuenfZeilenSchreibtNichtUeberAdresse255) {
    for (int zeile = 11; zeile <= 15; ++zeile) {
        SCOPED_TRACE(zeile);
        auto p = projekt();
        SkriptMelder melder;
        Mehrfachsender_Ort m;
        const auto typen = p->TasterTyp;
        const auto thermo = p->ThermoFlag;   // a table behind it in the project
        p->TasterTyp[static_cast<std::size_t>(240 + zeile)] = kMehrfachsender;
        EXPECT_FALSE(Mehrfachsender_einrichten(*p, melder, m, 15, zeile, 5));
        EXPECT_EQ(p->TasterTyp, typen);
        EXPECT_EQ(p->ThermoFlag, thermo);
        EXPECT_FALSE(m.vorhanden());
    }
}

TEST(Einmask, MehrfachsenderPasstNichtMehrAufDieSeite) {
    auto p = projekt();
    SkriptMelder melder;
    Mehrfachsender_Ort m;
    p->TasterTyp[251] = kMehrfachsender;
    EXPECT_FALSE(Mehrfachsender_einrichten(*p, melder, m, 15, 11, 23));
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    EXPECT_EQ(melder.gezeigt[0].text, "Der Mehrfachsender belegt 6 aufeinanderfolgende QELnummern. Die höchste "
                                      "wählbare Nummer in dieser Gruppe ist somit die I250");
    EXPECT_EQ(p->TasterTyp[251], 23);
    EXPECT_FALSE(m.vorhanden());
    EXPECT_EQ(p->TasterTyp[252], 5);
}

// "IR-Sender löschen" removes the whole sender a row belongs to, wherever it
// starts: across two pages, and the part a damaged file left of a sender
// whose start would lie before I0. Only sender pages in their own places
// change; the note at opening names the senders across two pages.
TEST(Einmask, MehrfachsenderWirdGanzAufgehoben) {
    auto p = projekt();
    for (int k = 0; k < 6; ++k) p->TasterTyp[static_cast<std::size_t>(45 + k)] = static_cast<i16>(70 + k);
    p->TasterTyp[1] = 74;
    p->TasterTyp[2] = 75;
    p->TasterTyp[44] = 73;   // not a page of the sender at I45
    EXPECT_EQ(Mehrfachsender_Anfang(*p, 50), 45);
    EXPECT_EQ(Mehrfachsender_Anfang(*p, 2), -3);
    EXPECT_FALSE(Mehrfachsender_Anfang(*p, 51).has_value());
    const auto hinweis = Mehrfachsender_Seitenhinweis(*p);
    ASSERT_TRUE(hinweis.has_value());
    EXPECT_EQ(hinweis->text.find("Der Mehrfachsender ab I45 liegt auf zwei Seiten"), 0u);
    EXPECT_EQ(hinweis->text.find("Der Mehrfachsender ab I", 1), std::string::npos);

    Mehrfachsender_Ort m;
    Mehrfachsender_aufheben(*p, m, 49);
    for (int a = 45; a <= 50; ++a) EXPECT_EQ(p->TasterTyp[static_cast<std::size_t>(a)], 2) << a;
    EXPECT_EQ(p->TasterTyp[44], 73);
    Mehrfachsender_aufheben(*p, m, 1);
    EXPECT_EQ(p->TasterTyp[1], 2);
    EXPECT_EQ(p->TasterTyp[2], 2);
    EXPECT_FALSE(m.vorhanden());
    EXPECT_FALSE(Mehrfachsender_Seitenhinweis(*p).has_value());
}

// The "Thermo" check lets through exactly the flags the save's derivation
// keeps: a module the tree uses has its type's flag (a thermostat's polled
// address 1, the others 0), also where a damaged count leaves the thermostat
// no address of its own; every other module is the editor's. A page of a
// multi-sender takes no flag but 0.
TEST(Einmask, ThermoPruefungFolgtDerAbleitung) {
    auto p = projekt();
    test::kombi_setzen(*p, 0, "EG", "Flur");
    test::geraet_setzen(*p, 0, 0, 40, "0", "4");     // uses 0, 2, 3; polls 2
    test::geraet_setzen(*p, 0, 4, 14, "1", "1");     // on the 40's free address
    test::geraet_setzen(*p, 0, 5, 78, "20", "4");    // uses 22, 23; polls 22
    test::geraet_setzen(*p, 0, 6, 39, "30", "1");    // polls 30
    test::geraet_setzen(*p, 0, 7, 40, "40", "9");    // damaged count: uses none, still polls 42
    test::geraet_setzen(*p, 0, 8, 40, "253", "4");   // runs past I255: uses 253, 255; polls 255
    for (int k = 0; k < 6; ++k) p->TasterTyp[static_cast<std::size_t>(60 + k)] = static_cast<i16>(70 + k);
    for (const i16 flag : {i16{0}, i16{1}}) {
        SCOPED_TRACE(flag);
        auto q = std::make_unique<Projekt>(*p);
        q->ThermoFlag.fill(flag);
        Ableitungen(*q);
        for (int a = 0; a < kBusadressen; ++a) {
            const bool sender = a >= 60 && a <= 65;
            const bool behalten = q->ThermoFlag[static_cast<std::size_t>(a)] == flag && !(sender && flag != 0);
            const auto nein = Thermo_gesperrt(*p, a, flag);
            EXPECT_EQ(!nein.has_value(), behalten) << "I" << a;
            if (nein && !sender) {
                EXPECT_EQ(nein->titel, "Thermo");
            }
        }
    }
    // The refusal names the device whose type decides.
    const struct {
        int a;
        i16 flag;
        const char* teil;
    } namen[] = {{2, 0, "die Thermostat-Adresse des Apparats Typ 40 an Adresse 0 "},
                 {1, 1, "der Apparat Typ 14 an Adresse 1 "},
                 {42, 0, "Typ 40 an Adresse 40 "}};
    for (const auto& n : namen) {
        const auto nein = Thermo_gesperrt(*p, n.a, n.flag);
        ASSERT_TRUE(nein.has_value()) << "I" << n.a;
        EXPECT_NE(nein->text.find(n.teil), std::string::npos) << nein->text;
    }
    // Choosing writes only what the check lets through.
    p->ThermoFlag[2] = 1;
    EXPECT_TRUE(Thermo_waehlen(*p, 2, 0).has_value());
    EXPECT_EQ(p->ThermoFlag[2], 1);
    EXPECT_FALSE(Thermo_waehlen(*p, 50, 1).has_value());
    EXPECT_EQ(p->ThermoFlag[50], 1);
}
