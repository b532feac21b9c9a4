/*
 * Feeds built project files of the older codes 710, 700, 600 and 500 to Projektdatei_alt_einlesen
 * and checks the table cells and the result it gives. A file starts as an AltDatei, a head plus
 * blocks of lines; a test overwrites single lines, turns it into bytes and reads them into a new
 * project, whose defaults stand wherever the file gives no usable value. In the 7.x and 600
 * layouts the flags decide how many action lines follow, so flag and action blocks must be built
 * to match. Format 500 has action lines for each input and clock entry, and the flags are derived
 * from the actions.
 */
#include <gtest/gtest.h>

#include <functional>

#include "altdatei_hilfe.h"
#include "model/projektdatei_alt.h"
#include "model/zufall.h"

using namespace rir;
using namespace rir::test;

namespace {

// Members are set up in the order of their declaration, so the generator must stay above p, whose
// initialiser uses it. Tests that read several files make a project q for each, because p would
// still hold values from the file before.
class AltLesen : public ::testing::Test {
protected:
    Zufall z{3};
    std::unique_ptr<Projekt> p = neues_projekt(z);

    Leseergebnis lesen(const AltDatei& d) { return Projektdatei_alt_einlesen(*p, d.bytes()); }
};

// Flags input event 5, clock entry 7 and timer event 9 in a 7.x file.
AltDatei sieben_mit_flags(const std::string& code) {
    // The three ones ask for the action lines of one flagged record per family, and the flag lines
    // set below must match that number. With one flag more or less, the blocks after the actions
    // would be read from the wrong lines.
    AltDatei d(code, bloecke_7x(1, 1, 1));
    d.block(6)[5] = "1";
    d.block(7)[7] = "1";
    d.block(8)[9] = "1";
    return d;
}

// Layout 600 lacks the three blocks that stand before the flags in 7.x. Its flag blocks are
// therefore 3 to 5 instead of 6 to 8, and the blocks after them are also numbered three lower.
AltDatei sechs_mit_flags() {
    AltDatei d("600", bloecke_600(1, 1, 1));
    d.block(3)[5] = "1";
    d.block(4)[7] = "1";
    d.block(5)[9] = "1";
    return d;
}

} // namespace

TEST_F(AltLesen, LineCountsOfTheLayouts) {
    struct Fall {
        const char* name;
        AltDatei datei;
        std::size_t zeilen;
    };
    // The counts follow from the block sizes. A flagged input has 512 output, 4 * 128 dimmer and
    // 16 timer lines, 1040 together; a clock entry has as many, and a timer event has 1024,
    // without timer lines. That makes 3104, the step from 9029 to 12133 and from 6719 to 9823. In
    // layout 500 four action blocks of 32768 lines each are present whether or not anything is
    // set.
    const Fall faelle[] = {
        {"7.10 ohne Flags", AltDatei("710", bloecke_7x()), 9029},
        {"7.00 ohne Flags", AltDatei("700", bloecke_7x()), 9029},
        {"7.10 je ein Flag", sieben_mit_flags("710"), 12133},
        {"6.00 ohne Flags", AltDatei("600", bloecke_600()), 6719},
        {"6.00 je ein Flag", sechs_mit_flags(), 9823},
        {"5.00", AltDatei("500", bloecke_500()), 132831},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_EQ(f.datei.zeilen(), f.zeilen);
        auto q = neues_projekt(z);
        const auto r = Projektdatei_alt_einlesen(*q, f.datei.bytes());
        EXPECT_TRUE(r.intakt());
        EXPECT_EQ(r.zeilen, f.zeilen);

        // One line less is an incomplete file; lines after the layout are not
        // read, but they are counted: the file is not whole.
        auto kurz = neues_projekt(z);
        const auto rk = Projektdatei_alt_einlesen(*kurz, erste_zeilen(f.datei.bytes(), f.zeilen - 1));
        EXPECT_FALSE(rk.vollstaendig);
        EXPECT_EQ(rk.zeilen, f.zeilen - 1);
        AltDatei laenger = f.datei;
        laenger.anhang = {"1", "2", "3"};
        auto lang = neues_projekt(z);
        const auto rl = Projektdatei_alt_einlesen(*lang, laenger.bytes());
        // vollstaendig says that the layout was filled, intakt also that nothing is left over.
        // Surplus lines are counted in uebrig and not in zeilen.
        EXPECT_TRUE(rl.vollstaendig);
        EXPECT_EQ(rl.zeilen, f.zeilen);
        EXPECT_EQ(rl.uebrig, 3u);
        EXPECT_FALSE(rl.intakt());
    }
}

TEST_F(AltLesen, SevenXBlocksReachTheirTables) {
    AltDatei d = sieben_mit_flags("710");
    // The bytes FD FA stand for a line break in the notes, and FC becomes the UTF-8 pair C3 BC.
    // The literals are split because a hex escape swallows the hex digits after it: without the
    // gap, "cd" would become part of the escape FA.
    d.kopf[6] = "ab\xFD\xFA" "cd K\xFC" "che";
    d.block(1)[255] = "Modul 255";
    d.block(2)[1023] = "Eingang 1023";
    d.block(3)[4 * 255 + 3] = "2";        // Uhr_Limite_spaet_Art(255)
    d.block(4)[5 * 10 + 4] = "00.10.00";  // Uhr_Zufall_spaet(10)
    d.block(5)[5] = "1";
    d.block(9)[511] = "Ausgang 511";
    d.block(10)[127] = "Dimmer 127";
    d.block(11)[0] = "Zweck";
    d.block(12)[255] = "12.00.00";
    d.block(13)[5] = "01.02.2003";
    d.block(14)[511] = "4";               // Taste_Ausgang(5, 511)
    d.block(15)[4 * 127 + 3] = "15";      // Taste_Dimmer(5, 127, Tempo)
    d.block(16)[15] = "100000";           // Taste_Timer is 32-bit
    d.block(17)[0] = "7";                 // Uhr_Timer(7, 0)
    d.block(18)[15] = "Treppe";
    d.block(19)[47] = "00.05.00";
    d.block(20)[0] = "6";                 // Timer_Ausgang(9, 0)
    d.block(21)[2] = "55";                // Timer_Dimmer(9, 0, Helligkeit)
    d.block(22)[3] = "2";
    d.block(23)[4] = "-7";
    d.block(24)[6] = "515";
    d.block(25)[23] = "12";               // Timer_Zeit_alt(7, 2)
    d.block(26)[127] = "3";
    d.block(27)[255] = "1";
    d.block(28)[100] = "19";              // Uhr_Ausgang(7, 100)
    d.block(29)[1] = "2";                 // Uhr_Dimmer(7, 0, Ab)
    d.block(30)[5] = "1";
    d.block(31)[5] = "1";
    d.block(32)[5] = "1";
    d.block(33)[127] = "80";
    d.block(34)[255] = "9";
    d.block(35) = {"1", "0", "1"};
    // The values differ from the defaults 120, 110, 110, 300 and 6, and the two that share a
    // default differ from each other. A line that was skipped or swapped would therefore show.
    d.block(36) = {"121", "111", "112", "301", "7"};
    ASSERT_TRUE(lesen(d).vollstaendig);

    EXPECT_EQ(p->Notizen_Text, "ab\r\ncd K\xC3\xBC" "che");
    EXPECT_EQ(p->BaugruppeText[255], "Modul 255");
    EXPECT_EQ(p->EingangText[1023], "Eingang 1023");
    EXPECT_EQ(p->Uhr_Limite_spaet_Art[255], 2);
    EXPECT_EQ(p->Uhr_Zufall_spaet[10], "00.10.00");
    EXPECT_EQ(p->Sequenz_Jaehrlich[5], 1);
    EXPECT_EQ(p->Ausgangsname[511], "Ausgang 511");
    EXPECT_EQ(p->Dimmername[127], "Dimmer 127");
    EXPECT_EQ(p->Uhr_Zweck[0], "Zweck");
    EXPECT_EQ(p->Uhr_Zeittext[255], "12.00.00");
    EXPECT_EQ(p->Sequenz_Datum[5], "01.02.2003");
    EXPECT_EQ(p->Taste_Ausgang[5][511], 4);
    EXPECT_EQ(p->Taste_Dimmer[5][127][kTempo], 15);
    EXPECT_EQ(p->Taste_Timer[5][15], 100000);
    EXPECT_EQ(p->Uhr_Timer[7][0], 7);
    EXPECT_EQ(p->Timername[15], "Treppe");
    EXPECT_EQ(p->Timer_Zeit[47], "00.05.00");
    EXPECT_EQ(p->Timer_Ausgang[9][0], 6);
    EXPECT_EQ(p->Timer_Dimmer[9][0][kHelligkeit], 55);
    EXPECT_EQ(p->Init_Ausgang[3], 2);
    EXPECT_EQ(p->Ausgang_Reserve[4], -7);
    EXPECT_EQ(p->LedAusgang[6], 515);
    EXPECT_EQ(p->Timer_Zeit_alt[7][2], 12);
    EXPECT_EQ(p->DimmerPhase[127], 3);
    EXPECT_EQ(p->ThermoFlag[255], 1);
    EXPECT_EQ(p->Uhr_Ausgang[7][100], 19);
    EXPECT_EQ(p->Uhr_Dimmer[7][0][kAb], 2);
    EXPECT_EQ(p->Sequenz_Uhr[5], 1);
    EXPECT_EQ(p->Sequenz_Taeglich[5], 1);
    EXPECT_EQ(p->Sequenz_MoSo[5], 1);
    EXPECT_EQ(p->Init_Dimmer[127], 80);
    EXPECT_EQ(p->TasterTyp[255], 9);
    EXPECT_EQ(p->Uhrwahl_manuell_erlaubt, 1);
    EXPECT_EQ(p->Uhrwahl_Mitternacht, 0);
    EXPECT_EQ(p->Uhrwahl_Neustart, 1);
    EXPECT_EQ(p->Storen_Nachlaufzeit, 121);
    EXPECT_EQ(p->Storen_Wippzeit_auf, 111);
    EXPECT_EQ(p->Storen_Wippzeit_ab, 112);
    EXPECT_EQ(p->Storen_Wipppause, 301);
    EXPECT_EQ(p->Storen_Wippanzahl, 7);
}

TEST_F(AltLesen, SevenXLeavesWhatItDoesNotCarryAtTheDefaults) {
    const std::string id = p->Projekt_ID;
    AltDatei d = sieben_mit_flags("710");
    lesen(d);
    EXPECT_EQ(p->Projekt_ID, id);
    EXPECT_EQ(p->Nachholen_Switch, 1);
    EXPECT_EQ(p->Wetter_Aktiv[7], "1");
    EXPECT_EQ(p->Apparat_Typ[0], 80);
    EXPECT_EQ(p->Kombi_Standort[0], "");
    EXPECT_EQ(p->LedGeaendert[200], 1);
    EXPECT_EQ(p->Enocean_Empfaenger[0], 255);
    EXPECT_EQ(p->App_Taste[0].Rueckmeldung_Ausgang, "640");
    EXPECT_EQ(p->Kamera_Datensatz[0], "X");
    // Reading marks just the flagged records as changed. ASSERT stops at the first difference and
    // names its index, instead of reporting one for each record.
    for (int i = 0; i < kEingaenge; ++i) ASSERT_EQ(p->Taste_geaendert[i], p->Taste_HatFunktion[i]) << i;
    for (int e = 0; e < kSchaltzeiten; ++e) ASSERT_EQ(p->Uhr_geaendert[e], p->Uhr_HatFunktion[e]) << e;
    for (int m = 0; m < kTimerereignisse; ++m) ASSERT_EQ(p->Timer_geaendert[m], p->Timer_HatFunktion[m]) << m;
}

TEST_F(AltLesen, SwitchCodesByFormat) {
    // The same line "3" (and "7", "01") in the three switch blocks of each format.
    struct Fall {
        const char* code;
        i16 taste, timer, uhr;
    };
    // Code 710 takes the lines as plain numbers. The other two translate them by table, and the
    // tables differ per family: "3" becomes 4 for an input but 5 for a timer event or clock entry.
    const Fall faelle[] = {{"710", 3, 3, 3}, {"700", 4, 5, 5}, {"600", 4, 5, 5}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.code);
        const bool sechs = std::string(f.code) == "600";
        AltDatei d = sechs ? sechs_mit_flags() : sieben_mit_flags(f.code);
        const int b_taste = sechs ? 11 : 14, b_timer = sechs ? 17 : 20, b_uhr = sechs ? 25 : 28;
        d.block(b_taste)[0] = "3";
        d.block(b_timer)[0] = "3";
        d.block(b_uhr)[0] = "3";
        d.block(b_taste)[1] = "7";
        d.block(b_uhr)[1] = "7";
        d.block(b_taste)[2] = "01";
        d.block(b_timer)[2] = "01";
        d.block(b_uhr)[2] = "01";
        d.block(b_uhr)[3] = "12";
        auto q = neues_projekt(z);
        ASSERT_TRUE(Projektdatei_alt_einlesen(*q, d.bytes()).vollstaendig);
        EXPECT_EQ(q->Taste_Ausgang[5][0], f.taste);
        EXPECT_EQ(q->Timer_Ausgang[9][0], f.timer);
        EXPECT_EQ(q->Uhr_Ausgang[7][0], f.uhr);
        const bool alt = std::string(f.code) != "710";
        EXPECT_EQ(q->Taste_Ausgang[5][1], alt ? 0 : 7);
        // The clock table knows "7" and turns it into 20, while the input table has no such row
        // and gives 0. The lookup goes by text, so "01" is not found either, although 710 reads it
        // as 1.
        EXPECT_EQ(q->Uhr_Ausgang[7][1], alt ? 20 : 7);
        EXPECT_EQ(q->Taste_Ausgang[5][2], alt ? 0 : 1);
        EXPECT_EQ(q->Timer_Ausgang[9][2], alt ? 0 : 1);
        EXPECT_EQ(q->Uhr_Ausgang[7][2], alt ? 0 : 1);
        EXPECT_EQ(q->Uhr_Ausgang[7][3], alt ? 0 : 12);
    }
}

TEST_F(AltLesen, EmptyAndMalformedLines) {
    AltDatei d = sieben_mit_flags("710");
    d.block(14)[0] = "";          // Taste_Ausgang: 0
    d.block(24)[0] = "";          // LedAusgang: 640
    d.block(24)[1] = "x";         // no number: keeps 640
    d.block(24)[2] = "99999";     // out of range: keeps 640
    d.block(24)[3] = " 12 ";      // blanks around a number are allowed
    d.block(24)[4] = "+13";
    d.block(24)[5] = "1.5";
    d.block(34)[0] = "";          // TasterTyp: 0, not the default 5
    d.block(34)[1] = "abc";       // keeps 5
    // These switches compare the text: " 1" and "01" count as off, and the exact "1" as on. The
    // number lines above are more lenient and accept blanks and a plus sign.
    d.block(35) = {" 1", "01", "1"};
    d.block(36) = {"", "", "", "", ""};
    const auto r = lesen(d);
    // Skipped all the same, but the first of them is named.
    EXPECT_EQ(r.versetzt_ab, d.zeile(24, 1));
    EXPECT_EQ(r.versatz, Versatz::Keine_Zahl);
    EXPECT_TRUE(r.vollstaendig);
    EXPECT_EQ(p->Taste_Ausgang[5][0], 0);
    EXPECT_EQ(p->LedAusgang[0], 640);
    EXPECT_EQ(p->LedAusgang[1], 640);
    EXPECT_EQ(p->LedAusgang[2], 640);
    EXPECT_EQ(p->LedAusgang[3], 12);
    EXPECT_EQ(p->LedAusgang[4], 13);
    EXPECT_EQ(p->LedAusgang[5], 640);
    EXPECT_EQ(p->TasterTyp[0], 0);
    EXPECT_EQ(p->TasterTyp[1], 5);
    EXPECT_EQ(p->Uhrwahl_manuell_erlaubt, 0);
    EXPECT_EQ(p->Uhrwahl_Mitternacht, 0);
    EXPECT_EQ(p->Uhrwahl_Neustart, 1);
    EXPECT_EQ(p->Storen_Nachlaufzeit, 120);
    EXPECT_EQ(p->Storen_Wippzeit_auf, 110);
    EXPECT_EQ(p->Storen_Wippzeit_ab, 110);
    EXPECT_EQ(p->Storen_Wipppause, 300);
    EXPECT_EQ(p->Storen_Wippanzahl, 6);
}

// Damaged line ends and doubled lines in the older layouts; valid codes that
// no table row knows are no damage.
TEST_F(AltLesen, LinesOutOfPlaceAreFound) {
    struct Fall {
        const char* name;
        AltDatei datei;
        std::function<std::string(const AltDatei&)> bytes;
        std::size_t versetzt_ab;
        Versatz versatz;
        std::size_t uebrig;
    };
    auto ende_ersetzen = [](std::size_t zeile, std::string ende) {
        return [zeile, ende](const AltDatei& d) {
            std::string b = d.bytes();
            std::size_t pos = 0;
            for (std::size_t i = 1; i < zeile; ++i) pos = b.find("\r\n", pos) + 2;
            pos = b.find("\r\n", pos);
            return b.replace(pos, 2, ende);
        };
    };
    auto doppelt = [](int block, std::size_t i) {
        return [block, i](const AltDatei& d) {
            AltDatei e = d;
            auto& z = e.block(block);
            z.insert(z.begin() + static_cast<long>(i), z[i]);
            return e.bytes();
        };
    };
    // Files end in a blind parameter, as the program wrote them; a blank line
    // at the end is taken for an editor's extra line end.
    auto mit_ende = [](AltDatei d) {
        d.bloecke.back().back() = "6";
        return d;
    };
    const AltDatei d710 = mit_ende(sieben_mit_flags("710"));
    const AltDatei d600 = mit_ende(sechs_mit_flags());
    const AltDatei d500 = mit_ende(AltDatei("500", bloecke_500()));
    AltDatei d700 = mit_ende(sieben_mit_flags("700"));
    d700.block(14)[0] = "7";   // a code no row of its table knows
    d700.block(14)[1] = "01";
    // A broken line end is reported with its position. After a doubled line the lines that moved
    // down still read as valid, so the one sign is the line left over, and versetzt_ab stays 0.
    const Fall faelle[] = {
        {"7.10 LF allein", d710, ende_ersetzen(d710.zeile(2, 0), "\n"), d710.zeile(2, 0), Versatz::Zeilenende, 0},
        {"6.00 CR CR LF", d600, ende_ersetzen(d600.zeile(6, 3), "\r\r\n"), d600.zeile(6, 3), Versatz::Zeilenende, 0},
        {"5.00 LF allein", d500, ende_ersetzen(d500.zeile(8, 0), "\n"), d500.zeile(8, 0), Versatz::Zeilenende, 0},
        {"7.10 Textzeile doppelt", d710, doppelt(9, 3), 0, Versatz::Keiner, 1},
        {"5.00 Zeile doppelt", d500, doppelt(16, 100), 0, Versatz::Keiner, 1},
        {"7.00 unbekannte Codes", d700, [](const AltDatei& d) { return d.bytes(); }, 0, Versatz::Keiner, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        auto q = neues_projekt(z);
        const auto r = Projektdatei_alt_einlesen(*q, f.bytes(f.datei));
        EXPECT_EQ(r.versetzt_ab, f.versetzt_ab);
        EXPECT_EQ(r.versatz, f.versatz);
        EXPECT_EQ(r.uebrig, f.uebrig);
        EXPECT_EQ(r.intakt(), f.versetzt_ab == 0 && f.uebrig == 0);
    }
}

TEST_F(AltLesen, FlagsOtherThanOneHaveNoActionLines) {
    // Flag 2, an unreadable flag and a flag out of range: none of them has
    // lines in the action blocks, so the blind parameters at the end still
    // come from the right lines.
    for (const char* code : {"710", "600"}) {
        SCOPED_TRACE(code);
        const bool sechs = std::string(code) == "600";
        AltDatei d(code, sechs ? bloecke_600() : bloecke_7x());
        const int b_flag = sechs ? 3 : 6;
        d.block(b_flag)[1] = "2";
        d.block(b_flag)[2] = "x";
        d.block(b_flag)[3] = "256";
        d.block(b_flag)[4] = "-1";
        // 9 differs from the default 6. Had one of these flags claimed action lines, the reader
        // would have run out of lines before it got here.
        d.bloecke.back().back() = "9";
        auto q = neues_projekt(z);
        ASSERT_TRUE(Projektdatei_alt_einlesen(*q, d.bytes()).vollstaendig);
        EXPECT_EQ(q->Taste_HatFunktion[1], 2);
        // The change mark takes over the value of the flag, here 2, and is not simply set to 1.
        EXPECT_EQ(q->Taste_geaendert[1], 2);
        for (int i : {2, 3, 4}) {
            EXPECT_EQ(q->Taste_HatFunktion[i], 0) << i;
            EXPECT_EQ(q->Taste_geaendert[i], 0) << i;
        }
        EXPECT_EQ(q->Storen_Wippanzahl, 9);
    }
}

TEST_F(AltLesen, MarkerDecidesTheKeyFunctionConversion) {
    for (const char* kennung : {"ETB", "etb", ""}) {
        SCOPED_TRACE(kennung);
        AltDatei d = sieben_mit_flags("710");
        // The marker is compared with regard to case. "ETB" leaves the parts as they stand, while
        // "etb" or an empty line brings the conversion, in which the empty Ab becomes 1.
        d.kopf[2] = kennung;
        d.block(15)[0] = "1";  // Taste_Dimmer(5, 0, Auf) = 1, Ab empty
        auto q = neues_projekt(z);
        Projektdatei_alt_einlesen(*q, d.bytes());
        EXPECT_EQ(q->Taste_Dimmer[5][0][kAb], std::string(kennung) == "ETB" ? 0 : 1);
    }
}

TEST_F(AltLesen, Format600HasNoAstronomicalBlocks) {
    AltDatei d = sechs_mit_flags();
    d.block(2)[0] = "E0";
    d.block(6)[0] = "A0";          // Ausgangsname follows the flags at once
    // 24 lines are 8 timers with 3 parts each. If they were converted as in format 500, timer 7
    // would appear in Timer_Zeit from index 7 * 3 = 21 and would get a name.
    d.block(22) = std::vector<std::string>(24, "4");
    lesen(d);
    EXPECT_EQ(p->EingangText[0], "E0");
    EXPECT_EQ(p->Ausgangsname[0], "A0");
    EXPECT_EQ(p->Uhr_Astro_Modus[0], 0);
    EXPECT_EQ(p->Uhr_Versatz[0], "");
    // Read and kept, not turned into timer times in this format.
    EXPECT_EQ(p->Timer_Zeit_alt[7][2], 4);
    EXPECT_EQ(p->Timer_Zeit[21], "");
    EXPECT_EQ(p->Timername[7], "");
}

TEST_F(AltLesen, Format500) {
    AltDatei d("500", bloecke_500());
    d.block(1)[63] = "Modul 63";
    d.block(2)[255] = "Eingang 255";
    d.block(3)[127] = "Ausgang 127";
    d.block(4)[31] = "Dimmer 31";
    d.block(8)[5 * 128 + 100] = "8";    // input 5 follows timer 2 on output 100
    d.block(8)[6 * 128 + 0] = "3";      // toggle: 4
    d.block(8)[6 * 128 + 1] = "5";
    d.block(8)[6 * 128 + 2] = "14";     // in no row: stays 0
    d.block(8)[255 * 128 + 127] = "1";
    d.block(9)[(7 * 32 + 31) * 4 + 3] = "9";  // Taste_Dimmer(7, 31, Tempo)
    // Old output numbers move to new ranges: 160 and 161 go up by 480 to 640 and 641, 130 goes up
    // by 384 to 514, and 127 stays. The empty line gives 640.
    d.block(12)[0] = "160";
    d.block(12)[1] = "161";
    d.block(12)[2] = "130";
    d.block(12)[3] = "127";
    d.block(12)[4] = "";
    // The file has seconds, minutes, hours; the project text has them the other way round, so 5,
    // 30, 2 becomes "02.30.05".
    d.block(13)[2 * 3 + 0] = "5";       // timer 2: 2 h 30 min 5 s
    d.block(13)[2 * 3 + 1] = "30";
    d.block(13)[2 * 3 + 2] = "2";
    // A timer equal to the defaults gets neither name nor time. Timer 1 is converted because its
    // empty lines mean 0 s, which differs from the default of 1 s.
    d.block(13)[0] = "1";               // timer 0: 1 s, as a new project has it
    d.block(16)[255 * 128 + 127] = "7";
    d.block(17)[(3 * 32 + 0) * 4 + 3] = "2";  // Uhr_Dimmer(3, 0, Tempo)
    d.block(22)[0] = "";
    d.bloecke.back().back() = "4";
    ASSERT_TRUE(lesen(d).vollstaendig);

    EXPECT_EQ(p->BaugruppeText[63], "Modul 63");
    EXPECT_EQ(p->EingangText[255], "Eingang 255");
    EXPECT_EQ(p->Ausgangsname[127], "Ausgang 127");
    EXPECT_EQ(p->Dimmername[31], "Dimmer 31");
    EXPECT_EQ(p->Taste_Ausgang[5][100], 0);
    EXPECT_EQ(p->Taste_Timer[5][2], 1);
    EXPECT_EQ(p->Timer_Ausgang[8][100], 1);
    EXPECT_EQ(p->Timer_Ausgang[11][100], 2);
    EXPECT_EQ(p->Timer_HatFunktion[8], 1);
    EXPECT_EQ(p->Timer_geaendert[11], 1);
    EXPECT_EQ(p->Taste_Ausgang[6][0], 4);
    EXPECT_EQ(p->Taste_Ausgang[6][1], 5);
    EXPECT_EQ(p->Taste_Ausgang[6][2], 0);
    EXPECT_EQ(p->Taste_Ausgang[255][127], 2);
    EXPECT_EQ(p->Taste_Dimmer[7][31][kTempo], 9);
    // This test writes no flags; they come from the actions found. Input 5 is flagged through its
    // timer alone, input 7 through a single Tempo part.
    for (int e : {5, 6, 7, 255}) {
        EXPECT_EQ(p->Taste_HatFunktion[e], 1) << e;
        EXPECT_EQ(p->Taste_geaendert[e], 1) << e;
    }
    EXPECT_EQ(p->Taste_HatFunktion[8], 0);
    EXPECT_EQ(p->LedAusgang[0], 640);
    EXPECT_EQ(p->LedAusgang[1], 641);
    EXPECT_EQ(p->LedAusgang[2], 514);
    EXPECT_EQ(p->LedAusgang[3], 127);
    EXPECT_EQ(p->LedAusgang[4], 640);
    EXPECT_EQ(p->Timer_Zeit[6], "02.30.05");
    EXPECT_EQ(p->Timername[2], "Timer 2");
    EXPECT_EQ(p->Timername[0], "");
    EXPECT_EQ(p->Timer_Zeit[0], "");
    EXPECT_EQ(p->Timername[1], "Timer 1");  // empty lines are 0 h 0 min 0 s
    EXPECT_EQ(p->Timer_Zeit[3], "00.00.00");
    EXPECT_EQ(p->Uhr_Ausgang[255][127], 20);
    EXPECT_EQ(p->Uhr_HatFunktion[255], 1);
    EXPECT_EQ(p->Uhr_HatFunktion[3], 1);  // a Tempo part alone
    EXPECT_EQ(p->TasterTyp[0], 0);
    EXPECT_EQ(p->TasterTyp[64], 5);
    EXPECT_EQ(p->Storen_Wippanzahl, 4);
    // Rows beyond the old sizes keep their defaults.
    EXPECT_EQ(p->EingangText[256], "");
    EXPECT_EQ(p->Ausgangsname[128], "");
    EXPECT_EQ(p->LedAusgang[256], 640);
    EXPECT_EQ(p->Taste_HatFunktion[256], 0);
}

TEST_F(AltLesen, DamagedBytesNeverCrash) {
    // Short, odd and random files of every older code.
    Zufall r(99);
    for (const char* code : {"710", "700", "600", "500"}) {
        std::vector<std::string> proben = {
            std::string("x\r\n") + code,
            std::string("x\r\n") + code + "\r\n",
            std::string("x\r\n") + code + "\r\nETB\r\n\r\n\r\n\r\n\xFD\xFA\xFD",
            std::string("x\r\n") + code + "\r\n\r\r\n\n\n\r\n",
        };
        // The valid head gets the reader past the code and into the layout. Mixing in line ends
        // and "1" makes short lines, some of which can pass as flags.
        std::string zufall = std::string("x\r\n") + code + "\r\n";
        for (int i = 0; i < 200000; ++i) {
            const int w = static_cast<int>(r.naechste() * 8);
            zufall += w == 0 ? "\r\n" : w == 1 ? "1" : w == 2 ? "-" : w == 3 ? "\r" : std::string(1, static_cast<char>(r.naechste() * 256));
        }
        for (const auto& b : proben) {
            auto q = neues_projekt(z);
            EXPECT_FALSE(Projektdatei_alt_einlesen(*q, b).vollstaendig) << code;
        }
        auto q = neues_projekt(z);
        Projektdatei_alt_einlesen(*q, zufall);
    }
    auto q = neues_projekt(z);
    // For a code that is not one of the older ones, and for an empty file, no line is counted as
    // read.
    EXPECT_EQ(Projektdatei_alt_einlesen(*q, "x\r\n910\r\n").zeilen, 0u);
    EXPECT_EQ(Projektdatei_alt_einlesen(*q, "").zeilen, 0u);
}
