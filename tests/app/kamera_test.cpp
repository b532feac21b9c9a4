/*
 * Checks the functions that pack a camera's settings into one tagged text record and split it
 * again, and the helpers around them: type presets, the function code, number parsing and the list
 * of camera page keys. The project holds both the records and the unpacked fields, so the tests
 * write Kamera_Datensatz first and call Kameras_entpacken before they read a field.
 */
#include <gtest/gtest.h>

#include "app/kamera.h"
#include "app_fixture.h"
#include "model/projektdatei.h"

using namespace rir;
using namespace rir::test;

TEST(Kamera, DatensatzUndZurueck) {
    auto p = leeres_projekt();
    p->Kamera_Titel[0] = "Garten";
    // Tag @NN# closes field NN-1: "Garten" is field 0 and ends at @01#. Fields 8 to 13 read "0" in
    // an otherwise empty camera, the others stay empty.
    EXPECT_EQ(Kamera_Datensatz_bilden(*p, 0), "Garten@01#@02#@03#@04#@05#@06#@07#@08#0@09#0@10#0@11#0@12#0@13#0@14#");

    // Round trip of every field through the record and the unpacking.
    Kamera_Einstellungen e;
    // Ending a value in "@" puts it right before the next tag, as in "w0 ä@@01#", so the search
    // must not stop at the first "@". Field 3, the port, stays plain.
    for (std::size_t f = 0; f < e.size(); ++f) e[f] = "w" + std::to_string(f) + (f == 3 ? "" : " ä@");
    p->Kamera_Datensatz[2] = Kamera_Datensatz_bilden(e);
    Kameras_entpacken(*p);
    EXPECT_EQ(Kamera_lesen(*p, 2), e);
    EXPECT_EQ(p->Kamera_Datensatz[4], "X");
}

TEST(Kamera, FehlenderTagEndetDasEntpacken) {
    auto p = leeres_projekt();
    Kamera_Einstellungen e;
    for (std::size_t f = 0; f < e.size(); ++f) e[f] = "n" + std::to_string(f);
    std::string r = Kamera_Datensatz_bilden(e);
    // Without @05# field 4, the control port, has no end. Unpacking of this camera stops there:
    // field 3 still arrives as "n3", the later fields do not.
    r.erase(r.find("@05#"), 4);
    p->Kamera_Datensatz[1] = r;
    p->Kamera_Datensatz[2] = Kamera_Datensatz_bilden(e);
    Kameras_entpacken(*p);
    EXPECT_EQ(p->Kamera_Port[1], "n3");
    EXPECT_EQ(p->Kamera_Controlport[1], "");
    EXPECT_EQ(p->Kamera_Tastentext2[1], "0");
    EXPECT_EQ(p->Kamera_Titel[2], "n0");  // the cameras after it are unpacked all the same
    EXPECT_EQ(p->Kamera_Datensatz[1], r);  // the damaged record stays as stored
}

TEST(Kamera, TagImWert) {
    // Only the complete form with a number the record uses, 01 to 14, counts as a tag. A lone "@"
    // or "#" is ordinary text.
    EXPECT_TRUE(enthaelt_Kameratag("a@07#b"));
    EXPECT_TRUE(enthaelt_Kameratag("@14#"));
    EXPECT_FALSE(enthaelt_Kameratag("@15#"));
    EXPECT_FALSE(enthaelt_Kameratag("mail@host#1"));
}

TEST(Kamera, Kameratypen) {
    struct Fall {
        int code, c;
        Kameratyp_Felder f;
    } faelle[] = {
        {2, 2, {"mobotix.t24", "60016", "60018"}},
        {3, 3, {"panasonic.bb.hcm5xx", "60024", "60026"}},
        {1, 0, {"axis.m1054.w", "60000", "60002"}},
        {0, 1, {"", "", ""}},
        {-1, 1, {"", "", ""}},
    };
    for (const auto& f : faelle) {
        const auto r = Kameratyp_anwenden(f.code, f.c);
        EXPECT_EQ(r.Modell, f.f.Modell);
        EXPECT_EQ(r.Controlport, f.f.Controlport);
        EXPECT_EQ(r.Streampool, f.f.Streampool);
    }
    EXPECT_STREQ(Kameratyp_Text(3), "Panasonic");
}

TEST(Kamera, Funktionen) {
    Kamerafunktionen pt_presets{false, false, false, true, false, true};
    // The six flags weigh 256, 512, 1024, 4096, 8192 and 16384, here 4096 + 16384. The values 2048
    // and 40000 below are no sums of these weights, and decoding treats them as whole sets: the
    // first three flags, and all six.
    EXPECT_EQ(Kamerafunktionen_kodieren(pt_presets), 20480);
    EXPECT_EQ(Kamerafunktionen_dekodieren(20480), pt_presets);
    EXPECT_EQ(Kamerafunktionen_dekodieren(2048), (Kamerafunktionen{true, true, true, false, false, false}));
    EXPECT_EQ(Kamerafunktionen_dekodieren(40000), (Kamerafunktionen{true, true, true, true, true, true}));
    EXPECT_EQ(Kamerafunktionen_dekodieren(0), Kamerafunktionen{});
    EXPECT_EQ(Kamerafunktionen_kodieren({true, true, true, true, true, true}), 256 + 512 + 1024 + 4096 + 8192 + 16384);
}

TEST(Kamera, ZahlAusText) {
    EXPECT_EQ(Kamera_Zahl("165"), 165);
    EXPECT_EQ(Kamera_Zahl(" 12x"), 12);
    EXPECT_EQ(Kamera_Zahl("abc"), 0);
    EXPECT_EQ(Kamera_Zahl(""), 0);
    EXPECT_EQ(Kamera_Zahl("-3"), -3);
}

TEST(Kamera, TastenDerKameraseitengeraete) {
    auto p = leeres_projekt();
    std::vector<std::string> texte(24);
    texte[5] = "Tor";
    texte[23] = "Letzte";
    p->Kombi_Standort[4] = "Eingang";
    geraet(*p, 4, 0, 40, 6, texte, kKameraseiten_Tasten);
    // Not counted: no location, other type.
    geraet(*p, 5, 0, 60, 6, texte, kKameraseiten_Tasten);
    p->Kombi_Standort[7] = "y";
    geraet(*p, 7, 0, 80, 6, texte, 1);
    // Counted wherever the device stands, each key from its own slots.
    p->Kombi_Standort[6] = "x";
    geraet(*p, 6, 1, 70, 6, texte, kKameraseiten_Tasten);
    // A key's number is four times the device's fourth argument plus its text index: 4 * 40 + 5 =
    // 165, 4 * 70 + 23 = 303. Keys without text are left out, so two of 24 remain per counted
    // device.
    const auto t = Kameratasten(*p);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].wert, 165);
    EXPECT_EQ(t[0].text, "Tor");
    EXPECT_EQ(t[1].wert, 183);
    EXPECT_EQ(t[2].wert, 285);
    EXPECT_EQ(t[3].wert, 303);
    EXPECT_EQ(t[3].text, "Letzte");
}
