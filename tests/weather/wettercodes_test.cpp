/*
 * Checks the helpers behind the weather functions of a project: defaults, access to thresholds by
 * position, texts for lists and sliders, the check of a typed time and the usage letters of an
 * action row. Tests that need a project build their own with neues_projekt, so nothing carries
 * over from one to the next. The number helpers take the decimal separator as an argument, which
 * keeps the expected texts independent of the locale.
 */
#include <gtest/gtest.h>

#include "model/projekt.h"
#include "weather/wettercodes.h"

using namespace rir;

TEST(Wetterfunktion, NewProjectDefaults) {
    Zufall z{1};
    auto p = neues_projekt(z);
    for (int n = 0; n < kWetterfunktionen; ++n) {
        const auto i = static_cast<std::size_t>(n);
        EXPECT_EQ(p->Wetter_Aktiv[i], "1");
        EXPECT_EQ(p->Wetter_Name[i], "");
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(Wetter_Schwelle(*p, k, n), "1");
            EXPECT_EQ(Wetter_Vergleich(*p, k, n), 0);
        }
        EXPECT_EQ(p->Wetter_Wartezeit1[i], "nicht warten");
        EXPECT_EQ(p->Wetter_Wiederholzeit2[i], "nicht wiederholen");
        // 328 is 41 * 8, so function 0 gets the output that Ausgang_Eintrag writes as O41-0; 335
        // below is O41-7.
        EXPECT_EQ(p->Wetter_Freigabeausgang[i], 328 + n);
    }
}

// The second argument picks the measured value (4 outside temperature, 6 wind, as in
// Schieber_Text) and the third the weather function. An assignment to the result must land in the
// project's own field.
TEST(Wetterfunktion, ThresholdAndComparatorPairByPosition) {
    Zufall z{1};
    auto p = neues_projekt(z);
    Wetter_Schwelle(*p, 4, 3) = "-5";
    Wetter_Vergleich(*p, 6, 2) = 2;
    EXPECT_EQ(p->Wetter_Aussentemp[3], "-5");
    EXPECT_EQ(p->Wetter_Vergleich_Wind[2], 2);
}

TEST(Wetterfunktion, OutputListItemAndWindSlider) {
    EXPECT_EQ(Ausgang_Eintrag("Markise", 335), "O41-7: Markise");
    EXPECT_EQ(Ausgang_Eintrag("", 0), "O0-0: ");
    // km/h is m/s times 3.6: 5 gives a plain 18, 3 gives 10,8.
    EXPECT_EQ(Schieber_Text(6, 5, ','), "5 m/s = 18 km/h");
    EXPECT_EQ(Schieber_Text(6, 3, ','), "3 m/s = 10,8 km/h");
    EXPECT_EQ(Schieber_Text(4, -5, ','), "-5 °C");
    EXPECT_EQ(Schieber_Text(0, 50, ','), "50 kLux");
}

// An empty box or the box's own word passes as it is. Otherwise the form is checked before the
// parts, and the parts before the range 00.00.01 to 01.59.59. So 24.00.00 is an error because 24
// is no hour, while 02.00.00 is a proper time above the limit and is replaced by 01.59.59.
TEST(Wetterfunktion, TimeBoxChecks) {
    struct Fall {
        const char* eingabe;
        const char* wort;
        Zeitfeld_Ergebnis::Art art;
        const char* anzeige;
        const char* meldung;
        const char* danach;
    };
    const Fall faelle[] = {
        {"00.00.00", "nicht warten", Zeitfeld_Ergebnis::Minimum, "00.00.01", "Minimalwert eingesetzt", "00.00.01"},
        {"02.00.00", "nicht warten", Zeitfeld_Ergebnis::Maximum, "01.59.59", "Maximalwert eingesetzt", "01.59.59"},
        {"01.59.59", "nicht warten", Zeitfeld_Ergebnis::Angenommen, "", "", "01.59.59"},
        {"00.00.01", "nicht warten", Zeitfeld_Ergebnis::Angenommen, "", "", "00.00.01"},
        {"1.00.00", "nicht warten", Zeitfeld_Ergebnis::Fehler, "Richtig: hh.mm.ss", "Bitte Eingabe korrigieren", ""},
        {"00:00:10", "nicht warten", Zeitfeld_Ergebnis::Fehler, "Richtig: hh.mm.ss", "Bitte Eingabe korrigieren", ""},
        {"00.00x10", "nicht warten", Zeitfeld_Ergebnis::Fehler, "Richtig: hh.mm.ss", "Bitte Eingabe korrigieren", ""},
        {"24.00.00", "nicht warten", Zeitfeld_Ergebnis::Fehler, "Stunde zu gross", "Bitte Eingabe korrigieren", ""},
        {"ab.00.00", "nicht warten", Zeitfeld_Ergebnis::Fehler, "Stunde zu gross", "Bitte Eingabe korrigieren", ""},
        {"00.60.00", "nicht warten", Zeitfeld_Ergebnis::Fehler, "Minute zu gross", "Bitte Eingabe korrigieren", ""},
        {"00.00.6x", "nicht warten", Zeitfeld_Ergebnis::Fehler, "Sekunde zu gross", "Bitte Eingabe korrigieren", ""},
        // An umlaut is one character: the form holds, the field is no number.
        {"0ä.00.00", "nicht warten", Zeitfeld_Ergebnis::Fehler, "Stunde zu gross", "Bitte Eingabe korrigieren", ""},
        {"00.00.1ü", "nicht warten", Zeitfeld_Ergebnis::Fehler, "Sekunde zu gross", "Bitte Eingabe korrigieren", ""},
        {"00.00.1üx", "nicht warten", Zeitfeld_Ergebnis::Fehler, "Richtig: hh.mm.ss", "Bitte Eingabe korrigieren", ""},
        // A sign or a blank in a part is no number, as the transfer reads it.
        {"-1.00.00", "nicht warten", Zeitfeld_Ergebnis::Fehler, "Stunde zu gross", "Bitte Eingabe korrigieren", ""},
        {"+1.00.00", "nicht warten", Zeitfeld_Ergebnis::Fehler, "Stunde zu gross", "Bitte Eingabe korrigieren", ""},
        {"01.-1.00", "nicht warten", Zeitfeld_Ergebnis::Fehler, "Minute zu gross", "Bitte Eingabe korrigieren", ""},
        {"00.00. 5", "nicht warten", Zeitfeld_Ergebnis::Fehler, "Sekunde zu gross", "Bitte Eingabe korrigieren", ""},
        {"", "nicht warten", Zeitfeld_Ergebnis::Angenommen, "", "", ""},
        {"nicht warten", "nicht warten", Zeitfeld_Ergebnis::Angenommen, "", "", "nicht warten"},
        {"nicht warten", "nicht wiederholen", Zeitfeld_Ergebnis::Fehler, "Richtig: hh.mm.ss",
         "Bitte Eingabe korrigieren", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        const auto e = Zeitfeld_pruefen(f.eingabe, f.wort);
        EXPECT_EQ(e.art, f.art);
        EXPECT_EQ(e.anzeige, f.anzeige);
        EXPECT_EQ(e.meldung, f.meldung);
        EXPECT_EQ(e.danach, f.danach);
    }
}

// The letters keep the order O, D, T although the timer is set first here. Row 41 collects its
// entries from step to step, so the negative dimmer part is tried on row 40, where nothing else
// was set.
TEST(Wetterfunktion, UsageLettersOfAnActionRow) {
    Zufall z{1};
    auto p = neues_projekt(z);
    EXPECT_EQ(Verwendung_Text(Verwendung_Buchstaben(*p, 41)), "Funktion leer");
    p->Taste_Timer[41][15] = 2;
    EXPECT_EQ(Verwendung_Text(Verwendung_Buchstaben(*p, 41)), "Verwendet: T");
    p->Taste_Dimmer[41][127][kTempo] = 3;   // a tempo alone counts as a dimmer action
    p->Taste_Ausgang[41][511] = 1;
    EXPECT_EQ(Verwendung_Text(Verwendung_Buchstaben(*p, 41)), "Verwendet: ODT");
    p->Taste_Dimmer[40][0][kAuf] = -1;      // only positive dimmer parts count
    EXPECT_EQ(Verwendung_Buchstaben(*p, 40), "");
}

TEST(Wetterfunktion, NumbersInShortestForm) {
    EXPECT_EQ(Zahl_Text(9.6, ','), "9,6");
    // In double arithmetic this difference is 9.600000000000001, and that tail must not reach the
    // text.
    EXPECT_EQ(Zahl_Text(29.6 - 20, ','), "9,6");
    EXPECT_EQ(Zahl_Text(-273.1, '.'), "-273.1");
    EXPECT_EQ(Zahl_Text(18.000000000000004, ','), "18");
    // Negative zero equals zero but carries a sign, which would otherwise show as "-0".
    EXPECT_EQ(Zahl_Text(-0.0, ','), "0");
}
