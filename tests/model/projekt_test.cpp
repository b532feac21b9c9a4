/*
 * Checks how a project is reset, how its identity is drawn, and how the has-action flags relate to
 * the action tables of inputs (Taste), clock entries (Uhr) and timer events (Timer). Cases that
 * need default values get them from Projekt_loeschen or neues_projekt, and both take a seeded
 * Zufall. A case writes a few cells, calls the function under test and compares fields afterwards.
 * A flag does not follow a written action cell by itself: Funktionsmarke_setzen or
 * Funktionsmarken_angleichen has to run after the write.
 */
#include <gtest/gtest.h>
#include <set>

#include "model/projekt.h"

using namespace rir;

TEST(Projekt, NewProjectDefaults) {
    Zufall z(1);
    auto p = std::make_unique<Projekt>();
    // Values other than the defaults go in first, so that a field the reset passes over shows up
    // below. The path, Dateityp and Projekt_geaendert are the exception and must come through
    // unchanged.
    p->Projekt_Pfad = "/tmp/haus";
    p->Dateityp = "900";
    p->Projekt_geaendert = 1;
    p->Apparat_Typ[17] = 3;
    p->Taste_Ausgang[1023][511] = 5;
    p->Kamera_Datensatz[3] = "abc@01#";
    p->Master_Version = "REV 09.0";
    Projekt_loeschen(*p, z);

    EXPECT_EQ(p->Apparat_Typ[0], 80);
    EXPECT_EQ(p->Apparat_Typ[17], 80);
    EXPECT_EQ(p->Apparat_Typ[4095], 80);
    EXPECT_EQ(p->Tasten_LED[32767], 640);
    EXPECT_EQ(p->LedAusgang[1023], 640);
    EXPECT_EQ(p->TasterTyp[255], 5);
    EXPECT_EQ(p->LedGeaendert[0], 1);
    EXPECT_EQ(p->LedGeaendert[255], 1);
    EXPECT_EQ(p->Kombi_belegt[0], 0);
    EXPECT_EQ(p->Taste_Ausgang[1023][511], 0);
    for (int w = 0; w < kWetterfunktionen; ++w) {
        EXPECT_EQ(p->Wetter_Aktiv[w], "1");
        EXPECT_EQ(p->Wetter_SonneOst[w], "1");
        EXPECT_EQ(p->Wetter_Wind[w], "1");
        EXPECT_EQ(p->Wetter_Reserve1[w], "1");
        EXPECT_EQ(p->Wetter_Reserve3[w], "0");
        EXPECT_EQ(p->Wetter_Wartezeit2[w], "nicht warten");
        EXPECT_EQ(p->Wetter_Wiederholzeit1[w], "nicht wiederholen");
        // The release outputs count up from 328, one per weather function: w = 0 gives 328, w = 1
        // gives 329.
        EXPECT_EQ(p->Wetter_Freigabeausgang[w], 328 + w);
    }
    for (const auto& k : p->Kamera_Datensatz) EXPECT_EQ(k, "X");
    EXPECT_EQ(p->Kamera_Aktiv[0], "0");
    EXPECT_EQ(p->Kamera_Titel[0], "");
    EXPECT_EQ(p->Enocean_Empfaenger[100], 255);
    // Part 0 of an old timer time starts at 1, not 0. Reading format 500 builds on this: a timer
    // with just the default parts gets no name there.
    EXPECT_EQ(p->Timer_Zeit_alt[7][0], 1);
    EXPECT_EQ(p->Timer_Zeit_alt[7][2], 0);
    EXPECT_EQ(p->Storen_Wipppause, 300);
    EXPECT_EQ(p->Nachholen_Timer, 1);
    EXPECT_EQ(p->App_Taste[5].Rueckmeldung_Ausgang, "640");
    EXPECT_EQ(p->App_Taste[5].Icon_Name, "0");
    EXPECT_EQ(p->App_Taste[5].Tastentext, "");
    EXPECT_EQ(p->Master_Version, "---");
    EXPECT_EQ(p->Foto_Auswahl, 1);
    EXPECT_EQ(p->TasterTypWahl, 5);
    // What the callers own stays as it was.
    EXPECT_EQ(p->Projekt_Pfad, "/tmp/haus");
    EXPECT_EQ(p->Dateityp, "900");
    EXPECT_EQ(p->Projekt_geaendert, 1);
}

TEST(Projekt, AppElementReset) {
    App_Eigenschaften e;
    // feld(f) reaches the text fields by index, so the loop dirties kFelder fields without naming
    // them. What the reset puts back differs by field: "640", "0" or an empty text.
    for (int f = 0; f < App_Eigenschaften::kFelder; ++f) e.feld(f) = "x";
    e.Rueckmeldung_Ausgang = "17";
    e.Icon_Index = "4";
    App_Element_loeschen(e);
    EXPECT_EQ(e.Rueckmeldung_Ausgang, "640");
    EXPECT_EQ(e.Icon_Index, "0");
    EXPECT_EQ(e.Bestaetigung_Modus, "0");
    EXPECT_EQ(e.Rueckmeldung_Text, "");
    EXPECT_EQ(e.Reserve3, "");
    EXPECT_EQ(e.Als_Szene, "0");
}

TEST(Projekt, IdentityHasFourDistinctBoundedParts) {
    Zufall z(12345);
    auto p = std::make_unique<Projekt>();
    std::set<std::string> ids;
    for (int n = 0; n < 200; ++n) {
        Projekt_ID_erzeugen(*p, z);
        ASSERT_EQ(p->Projekt_ID.size(), 16u);
        std::string zusammen;
        for (const auto& t : p->Projekt_ID_Teile) {
            ASSERT_EQ(t.size(), 4u);
            // 0x752F is 29999, so a part "7530" would fail. Base 16 is needed because a part may
            // contain letters.
            EXPECT_LE(std::stoi(t, nullptr, 16), 0x752F);
            zusammen += t;
        }
        EXPECT_EQ(zusammen, p->Projekt_ID);
        ids.insert(p->Projekt_ID);
        // Drawn in a row from one generator, the parts are not all equal.
        const auto& t = p->Projekt_ID_Teile;
        EXPECT_FALSE(t[0] == t[1] && t[1] == t[2] && t[2] == t[3]);
    }
    // A set keeps one copy of equal texts, so 200 entries mean that no identity came up twice.
    EXPECT_EQ(ids.size(), 200u);
}

TEST(Projekt, OneHasActionRuleForEveryFamily) {
    // Any part other than 0 is an action, in every family and of any sign:
    // that is what the action editors show as one.
    Zufall z(1);
    auto p = neues_projekt(z);
    EXPECT_FALSE(Taste_hat_Aktionen(*p, 0));
    EXPECT_FALSE(Uhr_hat_Aktionen(*p, 0));
    EXPECT_FALSE(Timer_hat_Aktionen(*p, 0));
    for (int wert : {1, -1}) {
        for (int teil = 0; teil < 4; ++teil) {
            SCOPED_TRACE(std::to_string(wert) + " Teil " + std::to_string(teil));
            // A fresh project for each part: in a shared one the cells set for part 0 would keep
            // the checks true for parts 1 to 3.
            auto q = neues_projekt(z);
            q->Taste_Dimmer[1023][127][teil] = static_cast<i16>(wert);
            q->Uhr_Dimmer[255][127][teil] = static_cast<i16>(wert);
            q->Timer_Dimmer[63][127][teil] = static_cast<i16>(wert);
            EXPECT_TRUE(Taste_hat_Aktionen(*q, 1023));
            EXPECT_TRUE(Uhr_hat_Aktionen(*q, 255));
            EXPECT_TRUE(Timer_hat_Aktionen(*q, 63));
            EXPECT_FALSE(Taste_hat_Aktionen(*q, 1022));
        }
        auto q = neues_projekt(z);
        // Five records get one cell each, in an output or a timer table. A rule that looked at the
        // dimmer parts alone would miss them.
        q->Taste_Ausgang[2][511] = static_cast<i16>(wert);
        q->Taste_Timer[3][15] = wert;
        q->Uhr_Ausgang[4][0] = static_cast<i16>(wert);
        q->Uhr_Timer[5][0] = wert;
        q->Timer_Ausgang[6][7] = static_cast<i16>(wert);
        EXPECT_TRUE(Taste_hat_Aktionen(*q, 2));
        EXPECT_TRUE(Taste_hat_Aktionen(*q, 3));
        EXPECT_TRUE(Uhr_hat_Aktionen(*q, 4));
        EXPECT_TRUE(Uhr_hat_Aktionen(*q, 5));
        EXPECT_TRUE(Timer_hat_Aktionen(*q, 6));
    }
}

// Setting one record's flag and making all flags agree: a record whose flag
// hid its actions is marked for the next transfer; nothing else is.
TEST(Projekt, HasActionFlagsFollowTheActions) {
    // A row is one record with its flag before and the marks expected after. The two functions
    // differ where a flag is set without an action: input 8 goes from 1 to 0 with
    // Funktionsmarke_setzen but keeps its 1 with Funktionsmarken_angleichen.
    struct Fall {
        Ereignisart art;
        int i;
        bool aktion;
        u8 marke;             // flag before
        u8 marke_setzen;      // after Funktionsmarke_setzen
        u8 marke_angleichen;  // after Funktionsmarken_angleichen
        u8 geaendert;         // change mark after either
    } const faelle[] = {
        {Ereignisart::Taste, 1023, true, 0, 1, 1, 1},  {Ereignisart::Taste, 7, true, 1, 1, 1, 0},
        {Ereignisart::Taste, 8, false, 1, 0, 1, 0},    {Ereignisart::Taste, 9, false, 2, 0, 2, 0},
        {Ereignisart::Uhr, 255, true, 2, 1, 1, 1},     {Ereignisart::Uhr, 3, false, 0, 0, 0, 0},
        {Ereignisart::Timer, 63, true, 0, 1, 1, 1},    {Ereignisart::Timer, 5, true, 1, 1, 1, 0},
    };
    Zufall z(1);
    for (const bool alle : {false, true}) {
        auto p = neues_projekt(z);
        for (const Fall& f : faelle) {
            switch (f.art) {
            case Ereignisart::Taste:
                p->Taste_Timer[f.i][2] = f.aktion ? 1 : 0;
                p->Taste_HatFunktion[f.i] = f.marke;
                break;
            case Ereignisart::Uhr:
                p->Uhr_Dimmer[f.i][4][kAb] = f.aktion ? 2 : 0;
                p->Uhr_HatFunktion[f.i] = f.marke;
                break;
            case Ereignisart::Timer:
                p->Timer_Ausgang[f.i][9] = f.aktion ? 1 : 0;
                p->Timer_HatFunktion[f.i] = f.marke;
                break;
            }
        }
        p->Projekt_geaendert = 0;
        // The result counts the corrected records: input 1023, clock entry 255 and timer event 63
        // have an action but a flag other than 1. Entry 255 shows that flag 2 hides actions just
        // as 0 does.
        if (alle) EXPECT_EQ(Funktionsmarken_angleichen(*p), 3);
        else
            for (const Fall& f : faelle) Funktionsmarke_setzen(*p, f.art, f.i);
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::to_string(static_cast<int>(f.art)) + "/" + std::to_string(f.i) + (alle ? " alle" : ""));
            const u8 marke = f.art == Ereignisart::Taste ? p->Taste_HatFunktion[f.i]
                             : f.art == Ereignisart::Uhr ? p->Uhr_HatFunktion[f.i]
                                                         : p->Timer_HatFunktion[f.i];
            const u8 geaendert = f.art == Ereignisart::Taste ? p->Taste_geaendert[f.i]
                                 : f.art == Ereignisart::Uhr ? p->Uhr_geaendert[f.i]
                                                             : p->Timer_geaendert[f.i];
            EXPECT_EQ(marke, alle ? f.marke_angleichen : f.marke_setzen);
            EXPECT_EQ(geaendert, f.geaendert);
        }
        if (alle) {
            EXPECT_EQ(p->Projekt_geaendert, 1);
            // Agreement is one-sided: inputs 8 and 9 still carry a flag without an action here,
            // and the check holds all the same.
            EXPECT_TRUE(Funktionsmarken_stimmen(*p));
        }
    }
}
