#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "model/hex.h"
#include "model/projektdatei.h"
#include "model/projektdatei_alt.h"
#include "platform/fremder_nutzer.h"
#include "platform/meldung.h"
#include "platform/speicher_adapter.h"
#include "text/textdatei.h"

using namespace rir;
namespace fs = std::filesystem;

namespace {

// The recent-file list over a plain map; records every write.
class MapSpeicher : public Schluesselspeicher {
public:
    std::map<std::string, std::string> werte;
    int schreibvorgaenge = 0;
    std::string lesen(const std::string& k, const std::string& standard) const override {
        auto it = werte.find(k);
        return it == werte.end() ? standard : it->second;
    }
    void schreiben(const std::string& k, const std::string& w) override {
        werte[k] = w;
        ++schreibvorgaenge;
    }
    std::vector<std::string> liste() const {
        std::vector<std::string> l;
        for (int i = 0; i < 4; ++i) l.push_back(lesen("last_file_" + std::to_string(i), "---"));
        return l;
    }
};

std::vector<std::string> zeilen(const std::string& bytes) {
    std::vector<std::string> z;
    for (auto v : zeilen_teilen(bytes)) z.emplace_back(v);
    return z;
}

std::string verbinden(const std::vector<std::string>& z) {
    std::string s;
    for (const auto& l : z) s += l + "\r\n";
    return s;
}

std::size_t crlf_zahl(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == '\r' && s[i + 1] == '\n') ++n;
    return n;
}

// A project with something in every kind of block: umlauts, notes with line
// breaks, named combinations, flagged records, EnOcean, app properties, cameras.
void fuellen(Projekt& p) {
    p.Notizen_Text = "Erdgeschoß\r\nKüche: Licht über Tür\nEnde\r";
    p.Nachholen_Switch = 0;
    p.Nachholen_Timer = -3;
    p.Wetter_Name[2] = "Storen Süd";
    p.Wetter_Vergleich_Wind[7] = 12;
    p.Kombi_Standort[0] = "Wohnzimmer";
    p.Kombi_Standort[200] = "Bad Ö";
    p.Kombi_belegt[0] = 1;
    p.Kombi_Bezeichnung[0] = "Eingang";
    p.Kombi_Layout[200] = 4;
    p.Apparat_Typ[1] = 12;
    p.Apparat_Adresse[1] = "17";
    p.Apparat_Anzahl[200 * 16 + 15] = "4";
    p.Tasten_Text[200 * 128 + 127] = "Auf/Ab €";
    p.Tasten_LED[5] = 513;
    p.Kombi_Standort[7].clear();
    p.Apparat_Typ[7 * 16] = 33;   // unnamed combination: not in the file
    p.LedGeaendert[9] = 0;
    p.Taste_geaendert[1023] = 1;
    p.Uhr_geaendert[3] = 1;
    p.Timer_geaendert[63] = 1;
    p.Uhrdaten_geaendert = 1;
    p.BaugruppeText[4] = "Flur";
    p.EingangText[17] = "Taste «links»";
    p.Uhr_Astro_Modus[255] = 2;
    p.Uhr_Versatz[1] = "-00.15";
    p.Sequenz_Jaehrlich[5] = 1;
    p.Taste_HatFunktion[0] = 1;
    p.Taste_HatFunktion[1023] = 1;
    p.Taste_Ausgang[0][0] = 4;
    p.Taste_Ausgang[1023][511] = -7;
    p.Taste_Dimmer[0][127][kTempo] = 15;
    p.Taste_Dimmer[1023][0][kAuf] = 17;
    p.Taste_Timer[0][15] = 100000;   // 32-bit value
    p.Taste_HatFunktion[5] = 2;      // not exactly 1, yet an action
    p.Taste_Ausgang[5][3] = 9;
    p.Uhr_HatFunktion[128] = 1;
    p.Uhr_Ausgang[128][100] = 5;
    p.Uhr_Dimmer[128][3][kAb] = 2;
    p.Uhr_Timer[128][2] = -100000;
    p.Timer_HatFunktion[10] = 1;
    p.Timer_Ausgang[10][511] = 2;
    p.Timer_Dimmer[10][0][kHelligkeit] = 100;
    p.Ausgangsname[0] = "Stehlampe";
    p.Dimmername[127] = "Spots";
    p.Uhr_Zweck[0] = "Morgens";
    p.Uhr_Zeittext[0] = "06.30.00";
    p.Sequenz_Datum[0] = "24.12.2024";
    p.Timername[15] = "Treppe";
    p.Timer_Zeit[47] = "00.05.00";
    p.Init_Ausgang[7] = 1;
    p.Ausgang_Reserve[0] = 3;
    p.LedAusgang[0] = 0;      // output 0: a real link, written as "0"
    p.LedAusgang[1] = 641;
    p.Timer_Zeit_alt[7][2] = 2;
    p.DimmerPhase[3] = 1;
    p.ThermoFlag[1] = 1;
    p.Sequenz_Uhr[0] = 1;
    p.Sequenz_MoSo[5] = 7;
    p.Init_Dimmer[0] = 50;
    p.TasterTyp[0] = 0;
    p.Uhrwahl_Mitternacht = 1;
    p.Storen_Wippanzahl = 3;
    p.Storen_Nachlaufzeit = 0;
    p.Enocean_ID[200 * 16 + 1] = "0185A3F2";
    p.Enocean_Empfaenger[0] = 3;
    p.Enocean_Lux[200 * 16 + 15] = -1;
    p.Empfaenger_vorhanden[15] = 1;
    p.Empfaenger_geaendert[15] = 1;
    p.Empfaenger_Ort[15] = "Keller";
    p.App_Titel = "Haus Müller";
    p.App_Reserve[9] = "r9";
    p.App_Taste[0].Anzeige = "1";
    p.App_Taste[0].Tastentext = "Licht ein";
    p.App_Taste[1023].Reserve3 = "Ende";
    p.App_Taste[512].Frage1_Text = "Wirklich öffnen?";
    p.Kamera_Datensatz[0] = "Tor@01#Einfahrt@02#10.0.0.9@03#80@04#81@05#554@06#M@07#@08#1@09#3@10#7@11#8@12#"
                            "auf@13#zu@14#";
    p.Kamera_Datensatz[1] = "@01#@02#@03#@04#@05#@06#@07#@08#@09#@10#@11#@12#@13#@14#";
    p.Kamera_Datensatz[99] = "frei";
}

struct ProjektdateiTest : ::testing::Test {
    Zufall zufall{7};
    SkriptMelder melder;
    MapSpeicher speicher;
    Dateidienste dienste{melder, speicher, zufall};
    std::unique_ptr<Projekt> p = neues_projekt(zufall);
    fs::path ordner;

    void SetUp() override {
        ordner = fs::temp_directory_path() /
                 ("projektdatei_test_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ordner);
        fs::create_directories(ordner);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(ordner, fs::perms::owner_all, ec);
        fs::remove_all(ordner, ec);
    }

    std::unique_ptr<Projekt> lesen(const std::string& bytes, Leseergebnis* erg = nullptr) {
        auto q = neues_projekt(zufall);
        auto e = Projektdatei_einlesen(*q, bytes);
        if (erg) *erg = e;
        return q;
    }
    std::string datei(const std::string& name, const std::string& bytes) {
        const auto pfad = (ordner / name).string();
        std::ofstream(pfad, std::ios::binary) << bytes;
        return pfad;
    }
    // Line number (1-based) where a change made by `aendern` shows in a file.
    std::size_t zeile_von(std::string_view typ, const std::function<void(Projekt&)>& aendern) {
        auto a = neues_projekt(zufall);
        auto b = neues_projekt(zufall);
        b->Projekt_ID = a->Projekt_ID;
        aendern(*b);
        const auto za = zeilen(Projektdatei_erzeugen(*a, typ));
        const auto zb = zeilen(Projektdatei_erzeugen(*b, typ));
        for (std::size_t i = 0; i < std::min(za.size(), zb.size()); ++i)
            if (za[i] != zb[i]) return i + 1;
        return 0;
    }
};

// ---------------------------------------------------------------- round trip

TEST_F(ProjektdateiTest, RoundTripIsByteIdentical) {
    for (const char* typ : {"800", "900", "910"}) {
        for (bool gefuellt : {false, true}) {
            SCOPED_TRACE(std::string(typ) + (gefuellt ? " gefüllt" : " neu"));
            auto a = neues_projekt(zufall);
            if (gefuellt) fuellen(*a);
            const auto erste = Projektdatei_erzeugen(*a, typ);
            Leseergebnis erg;
            auto b = lesen(erste, &erg);
            EXPECT_TRUE(erg.intakt());
            EXPECT_EQ(erg.zeilen, crlf_zahl(erste));
            EXPECT_EQ(b->Dateityp, typ);
            EXPECT_EQ(b->Datei_Kennung, "ETB");
            EXPECT_EQ(b->Projekt_ID, a->Projekt_ID);
            const auto zweite = Projektdatei_erzeugen(*b, typ);
            EXPECT_TRUE(erste == zweite);
        }
    }
}

TEST_F(ProjektdateiTest, FilledProjectReadsBackEveryValueTheFormatHolds) {
    fuellen(*p);
    auto b = lesen(Projektdatei_erzeugen(*p, "910"));
    EXPECT_EQ(b->Notizen_Text, p->Notizen_Text);
    EXPECT_EQ(b->Nachholen_Timer, -3);
    EXPECT_EQ(b->Wetter_Name[2], "Storen Süd");
    EXPECT_EQ(b->Kombi_Standort[200], "Bad Ö");
    EXPECT_EQ(b->Tasten_Text[200 * 128 + 127], "Auf/Ab €");
    EXPECT_EQ(b->Apparat_Typ[7 * 16], kApparatLeer);   // unnamed combination is not stored
    EXPECT_EQ(b->Taste_Timer[0][15], 100000);
    EXPECT_EQ(b->Uhr_Timer[128][2], -100000);
    EXPECT_EQ(b->Taste_Ausgang[1023][511], -7);
    EXPECT_EQ(b->Taste_HatFunktion[5], 1);             // flag 2 beside an action: stored as flagged
    EXPECT_EQ(b->Taste_Ausgang[5][3], 9);
    EXPECT_EQ(b->Timer_Dimmer[10][0][kHelligkeit], 100);
    EXPECT_EQ(b->LedAusgang[0], 0);
    EXPECT_EQ(b->LedAusgang[1], 641);
    EXPECT_EQ(b->LedAusgang[2], kLedKeine);
    EXPECT_EQ(b->Storen_Nachlaufzeit, 0);
    EXPECT_EQ(b->Enocean_Lux[200 * 16 + 15], -1);
    EXPECT_EQ(b->Enocean_Empfaenger[0], 3);
    EXPECT_EQ(b->Empfaenger_Ort[15], "Keller");
    EXPECT_EQ(b->App_Titel, "Haus Müller");
    EXPECT_EQ(b->App_Reserve[9], "r9");
    EXPECT_EQ(b->App_Taste[512].Frage1_Text, "Wirklich öffnen?");
    EXPECT_EQ(b->App_Taste[1023].Reserve3, "Ende");
    EXPECT_EQ(b->Kamera_Datensatz[99], "frei");
    EXPECT_EQ(b->Kamera_Titel[0], "Tor");
    EXPECT_EQ(b->Kamera_Tastentext2[0], "zu");
    EXPECT_EQ(b->Kamera_Aktiv[1], "");
    EXPECT_EQ(b->Projekt_ID_Teile[3], p->Projekt_ID.substr(12, 4));
}

TEST_F(ProjektdateiTest, FormatsWithoutEnoceanOrAppBlocksLeaveTheirDefaults) {
    fuellen(*p);
    auto b800 = lesen(Projektdatei_erzeugen(*p, "800"));
    EXPECT_EQ(b800->Enocean_Empfaenger[0], 255);
    EXPECT_EQ(b800->Empfaenger_vorhanden[15], 0);
    EXPECT_EQ(b800->App_Titel, "");
    EXPECT_EQ(b800->Kamera_Titel[0], "Tor");   // cameras are in every format
    auto b900 = lesen(Projektdatei_erzeugen(*p, "900"));
    EXPECT_EQ(b900->Enocean_Empfaenger[0], 3);
    EXPECT_EQ(b900->App_Taste[0].Tastentext, "");
    EXPECT_EQ(b900->App_Taste[0].Rueckmeldung_Ausgang, "640");
}

// ---------------------------------------------------------------- layout

TEST_F(ProjektdateiTest, LineCountsOfTheLayout) {
    struct Fall {
        const char* typ;
        std::function<void(Projekt&)> aendern;
        std::size_t zeilen;
    } faelle[] = {
        {"800", [](Projekt&) {}, 11222},
        {"900", [](Projekt&) {}, 11270},
        {"910", [](Projekt&) {}, 11281},
        {"800", [](Projekt& q) { q.Kombi_Standort[3] = "A"; }, 11222 + 307},
        {"900", [](Projekt& q) { q.Kombi_Standort[3] = "A"; }, 11270 + 435},
        {"910", [](Projekt& q) { q.Kombi_Standort[255] = "A"; }, 11281 + 435},
        {"800", [](Projekt& q) { q.Taste_HatFunktion[1] = 1; }, 11222 + 1040},
        {"800", [](Projekt& q) { q.Uhr_HatFunktion[255] = 1; }, 11222 + 1040},
        {"900", [](Projekt& q) { q.Timer_HatFunktion[0] = 1; }, 11270 + 1024},
        {"910", [](Projekt& q) { q.Taste_HatFunktion[1] = 255; q.Uhr_HatFunktion[0] = 2; }, 11281},
    };
    for (auto& f : faelle) {
        auto q = neues_projekt(zufall);
        f.aendern(*q);
        EXPECT_EQ(crlf_zahl(Projektdatei_erzeugen(*q, f.typ)), f.zeilen) << f.typ;
    }
}

TEST_F(ProjektdateiTest, NewProjectAs800) {
    const auto bytes = Projektdatei_erzeugen(*p, "800");
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    const auto z = zeilen(bytes);
    ASSERT_EQ(z.size(), 11222u);
    EXPECT_EQ(z[0], "RIRazer-Version 9.102");
    EXPECT_EQ(z[1], "800");
    EXPECT_EQ(z[2], "ETB");
    for (int i = 3; i <= 6; ++i) EXPECT_EQ(z[i], "") << i;
    EXPECT_EQ(z[7], p->Projekt_ID);
    EXPECT_EQ(z[8], "1");
    for (int i = 243; i < 499; ++i) EXPECT_EQ(z[i], "") << "Standort " << i;
    EXPECT_EQ(z[499], "1");   // LedGeaendert(0) follows at once
    const auto led = zeile_von("800", [](Projekt& q) { q.LedAusgang[0] = 5; });
    ASSERT_EQ(led, 9281u);
    for (std::size_t i = led - 1; i < led - 1 + 1024; ++i) EXPECT_EQ(z[i], "") << i;
    for (std::size_t i = z.size() - 100; i < z.size(); ++i) EXPECT_EQ(z[i], "X");
}

TEST_F(ProjektdateiTest, ValueFormsOnTheLine) {
    struct Fall {
        std::function<void(Projekt&)> aendern;
        const char* zeile;
    } faelle[] = {
        {[](Projekt& q) { q.Init_Ausgang[4] = 0; q.Init_Ausgang[3] = 9; }, "9"},  // Number or empty
        {[](Projekt& q) { q.Sequenz_Uhr[2] = 1; }, "1"},
        {[](Projekt& q) { q.LedAusgang[7] = 0; }, "0"},                          // LED 0 is an output
        {[](Projekt& q) { q.Nachholen_Dimmer = -32768; }, "-32768"},
        {[](Projekt& q) { q.Taste_HatFunktion[2] = 255; }, "255"},
        {[](Projekt& q) { q.Storen_Wipppause = 32767; }, "32767"},
    };
    for (auto& f : faelle) {
        auto q = neues_projekt(zufall);
        auto a = neues_projekt(zufall);
        q->Projekt_ID = a->Projekt_ID;
        f.aendern(*q);
        const auto n = zeile_von("800", f.aendern);
        ASSERT_GT(n, 0u);
        EXPECT_EQ(zeilen(Projektdatei_erzeugen(*q, "800"))[n - 1], f.zeile);
    }
    // Number, empty 0: a 0 is written as "0".
    const auto z = zeilen(Projektdatei_erzeugen(*p, "800"));
    const auto seq = zeile_von("800", [](Projekt& q) { q.Sequenz_Uhr[0] = 1; });
    EXPECT_EQ(z[seq - 1], "0");
    EXPECT_EQ(z[seq - 1 + 6 * 3 + 128], "5");   // TasterTyp(0) default 5
}

TEST_F(ProjektdateiTest, NotesKeepLineBreaksAsMarkerCharacters) {
    p->Notizen_Text = "a\r\nb";
    const auto z = zeilen(Projektdatei_erzeugen(*p, "910"));
    EXPECT_EQ(z[6], "a\xFD\xFA" "b");
    auto b = lesen(Projektdatei_erzeugen(*p, "910"));
    EXPECT_EQ(b->Notizen_Text, "a\r\nb");
}

TEST_F(ProjektdateiTest, CharactersTheFileCannotHoldAreNamedWhenSaving) {
    // "ý" and "ú" are the notes' line-break marks; "☀", "Ω" and "€" a
    // typed or pasted text may hold, of which only "€" is in Windows-1252.
    p->Notizen_Text = "Herr Novotný, Zimmer Ú2\r\nú";
    p->Ausgangsname[3] = "Licht ☀ Süd";
    p->Tasten_Text[0] = "Ω";
    p->Kombi_Standort[0] = "Küche";
    p->Dimmername[0] = "5 €";
    p->App_Taste[1].Tastentext = "Ω";
    std::vector<std::string> ersetzt;
    const auto bytes = Projektdatei_erzeugen(*p, "910", &ersetzt);
    EXPECT_EQ(ersetzt, (std::vector<std::string>{"Herr Novotný, Zimmer Ú2\r\nú", "Ω", "Licht ☀ Süd"}));
    EXPECT_EQ(zeilen(bytes)[6], "Herr Novotn?, Zimmer \xDA" "2\xFD\xFA?");
    auto b = lesen(bytes);
    EXPECT_EQ(b->Notizen_Text, "Herr Novotn?, Zimmer Ú2\r\n?");
    EXPECT_EQ(b->Dimmername[0], "5 €");

    // Saving writes the file and names what changed; the project keeps its texts.
    p->Projekt_Pfad = (ordner / "Haus").string();
    p->Dateityp = "910";
    Projekt_speichern(*p, dienste);
    EXPECT_EQ(p->Speicherfehler, 0);
    EXPECT_EQ(datei_lesen((ordner / "Haus.qel").string()), bytes);
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    const std::string& text = melder.gezeigt[0].text;
    for (const char* t : {"\"Licht ☀ Süd\"", "\"Ω\"", "Novotný"}) EXPECT_NE(text.find(t), std::string::npos) << t;
    EXPECT_EQ(text.find("Küche"), std::string::npos);
    EXPECT_EQ(p->Ausgangsname[3], "Licht ☀ Süd");

    // Texts the file holds as they are: no box.
    melder.gezeigt.clear();
    auto c = neues_projekt(zufall);
    fuellen(*c);
    c->Projekt_Pfad = (ordner / "Haus2").string();
    c->Dateityp = "910";
    Projekt_speichern(*c, dienste);
    EXPECT_TRUE(melder.gezeigt.empty());
}

TEST_F(ProjektdateiTest, RecordsWithActionsAreWrittenWhateverTheirFlag) {
    // A damaged file's flag (0, or 2) beside actions, and negative parts:
    // everything an editor shows as an action reaches the file.
    p->Taste_Dimmer[5][3][kAb] = -2;
    p->Taste_HatFunktion[5] = 0;
    p->Uhr_Dimmer[9][0][kTempo] = -1;
    p->Uhr_HatFunktion[9] = 2;
    p->Timer_Dimmer[4][1][kHelligkeit] = -7;
    p->Timer_Ausgang[4][3] = 1;
    p->Timer_HatFunktion[4] = 0;
    p->Taste_HatFunktion[6] = 2;   // no actions: stays as stored
    const std::string bytes = Projektdatei_erzeugen(*p, "910");
    EXPECT_EQ(p->Taste_HatFunktion[5], 0);   // the bytes alone change no table
    auto b = lesen(bytes);
    EXPECT_EQ(b->Taste_Dimmer[5][3][kAb], -2);
    EXPECT_EQ(b->Uhr_Dimmer[9][0][kTempo], -1);
    EXPECT_EQ(b->Timer_Dimmer[4][1][kHelligkeit], -7);
    EXPECT_EQ(b->Timer_Ausgang[4][3], 1);
    // The flags agree with the actions and the corrected records are marked
    // for the next transfer: in the file, and after saving in memory too,
    // where the erase and the transfer read them.
    auto angeglichen = [](const Projekt& q) {
        EXPECT_EQ(q.Taste_HatFunktion[5], 1);
        EXPECT_EQ(q.Uhr_HatFunktion[9], 1);
        EXPECT_EQ(q.Timer_HatFunktion[4], 1);
        EXPECT_EQ(q.Taste_HatFunktion[6], 2);
        EXPECT_EQ(q.Taste_geaendert[5] + q.Uhr_geaendert[9] + q.Timer_geaendert[4], 3);
        EXPECT_EQ(q.Taste_geaendert[6], 0);
    };
    angeglichen(*b);
    p->Projekt_Pfad = (ordner / "Flaggen").string();
    p->Dateityp = "910";
    p->Projekt_geaendert = 0;
    Projekt_speichern(*p, dienste);
    EXPECT_EQ(datei_lesen((ordner / "Flaggen.qel").string()), bytes);
    angeglichen(*p);
    EXPECT_EQ(p->Projekt_geaendert, 1);   // memory changed; the caller clears it after the save
    // Nothing is left to correct: a second save writes the same bytes.
    EXPECT_TRUE(Funktionsmarken_stimmen(*p));
    EXPECT_EQ(Funktionsmarken_angleichen(*p), 0);
    Projekt_speichern(*p, dienste);
    EXPECT_EQ(datei_lesen((ordner / "Flaggen.qel").string()), bytes);
}

// Saving derives the key LEDs of the installation tree, as the transfer
// does, whether or not the installation editor was opened: the file holds
// the link that will be sent, flagged for the next transfer, and reads back
// as memory holds it.
TEST_F(ProjektdateiTest, SavingWritesTheDerivedKeyLedsOfTheTree) {
    p->Kombi_belegt[0] = 1;
    p->Kombi_Standort[0] = "Keller";
    p->Kombi_Layout[0] = 16;
    p->Apparat_Typ[0] = 79;   // 24 keys from input 80 on
    p->Apparat_Adresse[0] = "20";
    p->Apparat_Anzahl[0] = "6";
    p->Apparat_Typ[1] = 73;   // slots 8..11 are its own
    p->Apparat_Adresse[1] = "40";
    p->Apparat_Anzahl[1] = "1";
    p->Tasten_LED[8] = 33;
    p->LedAusgang[160] = 33;
    p->LedAusgang[88] = 33;   // an older program's link from the neighbour's slot
    p->LedGeaendert.fill(0);
    p->Projekt_Pfad = (ordner / "Tree").string();
    p->Dateityp = "910";
    p->Projekt_geaendert = 0;
    Projekt_speichern(*p, dienste);
    ASSERT_EQ(p->Speicherfehler, 0);
    EXPECT_EQ(p->LedAusgang[88], 640);
    EXPECT_EQ(p->LedGeaendert[22], 1);
    EXPECT_EQ(p->Projekt_geaendert, 1);   // memory changed; the caller clears it after the save
    const auto bytes = datei_lesen((ordner / "Tree.qel").string());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, Projektdatei_erzeugen(*p, "910"));
    const auto b = lesen(*bytes);
    EXPECT_EQ(b->LedAusgang[88], 640);
    EXPECT_EQ(b->LedGeaendert[22], 1);
    EXPECT_EQ(b->LedAusgang[160], 33);
}

TEST_F(ProjektdateiTest, OneLineTextsWithLineBreaksCannotShiftLaterValues) {
    p->Ausgangsname[3] = "Licht\r\nKüche";
    p->Kombi_Standort[1] = "Flur\n";
    p->App_Taste[0].Tastentext = "a\rb";
    p->Kamera_Datensatz[50] = "x\r\ny";
    for (const char* typ : {"800", "910"}) {
        const auto bytes = Projektdatei_erzeugen(*p, typ);
        auto leer = neues_projekt(zufall);
        leer->Kombi_Standort[1] = "x";
        EXPECT_EQ(crlf_zahl(bytes), crlf_zahl(Projektdatei_erzeugen(*leer, typ)));
        Leseergebnis erg;
        auto b = lesen(bytes, &erg);
        EXPECT_TRUE(erg.vollstaendig);
        EXPECT_EQ(b->Ausgangsname[3], "Licht  Küche");
        EXPECT_EQ(b->Kombi_Standort[1], "Flur ");
        EXPECT_EQ(b->Kamera_Datensatz[50], "x  y");
        EXPECT_EQ(b->Kamera_Datensatz[99], "X");
        if (std::string(typ) == "910") {
            EXPECT_EQ(b->App_Taste[0].Tastentext, "a b");
            EXPECT_EQ(b->App_Taste[0].Icon_Index, "0");
            EXPECT_EQ(b->App_Taste[1023].Rueckmeldung_Ausgang, "640");
        }
    }
}

TEST_F(ProjektdateiTest, AppLineHoldsEveryValueFollowedByBareCR) {
    p->App_Taste[0].Anzeige = "1";
    const auto z = zeilen(Projektdatei_erzeugen(*p, "910"));
    const auto app = z[z.size() - 101];
    EXPECT_EQ(std::count(app.begin(), app.end(), '\r'), 22528);
    EXPECT_EQ(app.back(), '\r');
    EXPECT_EQ(app.substr(0, 8), "1\r0\r0\r0\r");
    EXPECT_EQ(z[z.size() - 102], "");   // App_Reserve9
    EXPECT_EQ(z[z.size() - 100], "X");
}

// ---------------------------------------------------------------- reading values

TEST_F(ProjektdateiTest, EmptyAndInvalidLinesByForm) {
    const auto basis = zeilen(Projektdatei_erzeugen(*p, "800"));
    struct Fall {
        const char* name;
        std::function<void(Projekt&)> finde;   // locates the line
        std::string zeile;
        std::function<bool(const Projekt&)> pruefe;
        bool keine_zahl = false;               // the line is reported as out of place
    } faelle[] = {
        {"LedGeaendert leer", [](Projekt& q) { q.LedGeaendert[0] = 0; }, "",
         [](const Projekt& q) { return q.LedGeaendert[0] == 1; }},
        {"LedAusgang leer", [](Projekt& q) { q.LedAusgang[3] = 0; }, "",
         [](const Projekt& q) { return q.LedAusgang[3] == kLedKeine; }},
        {"Uhrwahl leer", [](Projekt& q) { q.Uhrwahl_Neustart = 1; }, "",
         [](const Projekt& q) { return q.Uhrwahl_Neustart == 0; }},
        {"Uhrwahl nicht genau 1", [](Projekt& q) { q.Uhrwahl_Neustart = 1; }, " 1",
         [](const Projekt& q) { return q.Uhrwahl_Neustart == 0; }},
        {"Storen leer", [](Projekt& q) { q.Storen_Wipppause = 1; }, "",
         [](const Projekt& q) { return q.Storen_Wipppause == 300; }},
        {"Buchstaben", [](Projekt& q) { q.Nachholen_Switch = 0; }, "1a",
         [](const Projekt& q) { return q.Nachholen_Switch == 1; }, true},
        {"Bruch", [](Projekt& q) { q.TasterTyp[2] = 0; }, "2.5",
         [](const Projekt& q) { return q.TasterTyp[2] == 5; }, true},
        {"zu gross", [](Projekt& q) { q.TasterTyp[2] = 0; }, "32768",
         [](const Projekt& q) { return q.TasterTyp[2] == 5; }, true},
        {"riesig", [](Projekt& q) { q.TasterTyp[2] = 0; }, "99999999999999999999999",
         [](const Projekt& q) { return q.TasterTyp[2] == 5; }, true},
        {"Flag 257", [](Projekt& q) { q.Taste_geaendert[8] = 1; }, "257",
         [](const Projekt& q) { return q.Taste_geaendert[8] == 0; }, true},
        {"Flag negativ", [](Projekt& q) { q.Taste_geaendert[8] = 1; }, "-1",
         [](const Projekt& q) { return q.Taste_geaendert[8] == 0; }, true},
        {"Blanks und Plus", [](Projekt& q) { q.TasterTyp[2] = 0; }, " +7 ",
         [](const Projekt& q) { return q.TasterTyp[2] == 7; }},
        {"Number, empty 0", [](Projekt& q) { q.TasterTyp[2] = 0; }, "",
         [](const Projekt& q) { return q.TasterTyp[2] == 0; }},
        {"Binärbytes", [](Projekt& q) { q.Init_Dimmer[0] = 1; }, std::string("\x00\xff\x01", 3),
         [](const Projekt& q) { return q.Init_Dimmer[0] == 0; }, true},
        {"Text mit Binärbytes", [](Projekt& q) { q.Ausgangsname[0] = "x"; }, std::string("\x00\xff\x01", 3),
         [](const Projekt& q) { return q.Ausgangsname[0] == std::string("\x00\xC3\xBF\x01", 4); }},
    };
    for (auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto n = zeile_von("800", f.finde);
        ASSERT_GT(n, 0u);
        auto z = basis;
        z[n - 1] = f.zeile;
        Leseergebnis erg;
        auto b = lesen(verbinden(z), &erg);
        EXPECT_TRUE(erg.vollstaendig);
        EXPECT_EQ(erg.uebrig, 0u);
        EXPECT_EQ(erg.versetzt_ab, f.keine_zahl ? n : 0u);
        EXPECT_EQ(erg.versatz, f.keine_zahl ? Versatz::Keine_Zahl : Versatz::Keiner);
        EXPECT_TRUE(f.pruefe(*b));
        EXPECT_EQ(b->Kamera_Datensatz[99], "X");   // nothing after it shifted
    }
}

// Truncated inside each kind of block: what was read stays, the rest keeps the
// defaults, and the load tells the user.
TEST_F(ProjektdateiTest, TruncatedFilesAreReadAsFarAsTheyGo) {
    fuellen(*p);
    const auto voll = zeilen(Projektdatei_erzeugen(*p, "910"));
    const auto zeile_mit = [&](const std::function<void(Projekt&)>& f) {
        // Positions in the filled file: change the filled project and compare.
        auto q = neues_projekt(zufall);
        fuellen(*q);
        q->Projekt_ID = p->Projekt_ID;
        f(*q);
        const auto z = zeilen(Projektdatei_erzeugen(*q, "910"));
        for (std::size_t i = 0; i < z.size(); ++i)
            if (z[i] != voll[i]) return i + 1;
        return std::size_t{0};
    };
    struct Fall {
        const char* name;
        std::size_t zeilen;
        std::function<bool(const Projekt&)> pruefe;
    } faelle[] = {
        {"Kopf", 2, [](const Projekt& q) { return q.Notizen_Text.empty() && q.Nachholen_Switch == 1; }},
        {"Wetter", zeile_mit([](Projekt& q) { q.Wetter_Name[2] = "x"; }),
         [](const Projekt& q) { return q.Wetter_Name[1].empty() && q.Wetter_Name[2].empty() &&
                                       q.Nachholen_Switch == 0; }},
        {"Kombination", zeile_mit([](Projekt& q) { q.Apparat_Anzahl[200 * 16 + 15] = "x"; }),
         [](const Projekt& q) { return q.Apparat_Typ[1] == 12 && q.Apparat_Anzahl[200 * 16 + 15].empty() &&
                                       q.Tasten_Text[200 * 128 + 127].empty(); }},
        {"Aktionen", zeile_mit([](Projekt& q) { q.Taste_Ausgang[1023][511] = 1; }),
         [](const Projekt& q) { return q.Taste_Ausgang[0][0] == 4 && q.Taste_Ausgang[1023][511] == 0 &&
                                       q.Taste_Dimmer[0][127][kTempo] == 0; }},
        {"EnOcean", zeile_mit([](Projekt& q) { q.Empfaenger_Ort[15] = "x"; }),
         [](const Projekt& q) { return q.Enocean_ID[200 * 16 + 1] == "0185A3F2" && q.Empfaenger_Ort[15].empty() &&
                                       q.App_Titel.empty(); }},
        {"Kameras", zeile_mit([](Projekt& q) { q.Kamera_Datensatz[1] = "x"; }),
         [](const Projekt& q) { return q.Kamera_Titel[0] == "Tor" && q.Kamera_Datensatz[1] == "X" &&
                                       q.App_Taste[512].Frage1_Text == "Wirklich öffnen?"; }},
    };
    for (auto& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_GT(f.zeilen, 0u);
        std::vector<std::string> kurz(voll.begin(), voll.begin() + static_cast<long>(f.zeilen - 1));
        Leseergebnis erg;
        auto b = lesen(verbinden(kurz), &erg);
        EXPECT_FALSE(erg.vollstaendig);
        EXPECT_EQ(erg.zeilen, f.zeilen - 1);
        EXPECT_TRUE(f.pruefe(*b));
    }

    // Through Projekt_laden the user is told, and the project counts as read.
    std::vector<std::string> kurz(voll.begin(), voll.begin() + 5000);
    p->Projekt_Pfad = datei("kurz.qel", verbinden(kurz));
    p->Projekt_geaendert = 1;
    Projekt_laden(*p, dienste);
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    EXPECT_EQ(melder.gezeigt[0].titel, "Unvollständige Datei");
    EXPECT_NE(melder.gezeigt[0].text.find("unvollständig"), std::string::npos);
    EXPECT_EQ(p->Projekt_geaendert, 0);
    EXPECT_EQ(p->Projekt_Pfad, (ordner / "kurz").string());
}

TEST_F(ProjektdateiTest, ShortAppLineKeepsLaterRecordsAtDefaults) {
    fuellen(*p);
    auto z = zeilen(Projektdatei_erzeugen(*p, "910"));
    auto& app = z[z.size() - 101];
    // Cut inside record 1 (after its 8th value, in the middle of the 9th).
    std::size_t pos = 0;
    for (int i = 0; i < 22 + 8; ++i) pos = app.find('\r', pos) + 1;
    app = app.substr(0, pos) + "4";
    Leseergebnis erg;
    auto b = lesen(verbinden(z), &erg);
    EXPECT_FALSE(erg.vollstaendig);
    EXPECT_EQ(b->App_Taste[0].Tastentext, "Licht ein");
    EXPECT_EQ(b->App_Taste[1].Icon_Index, "4");
    EXPECT_EQ(b->App_Taste[1].Icon_Name, "0");
    EXPECT_EQ(b->App_Taste[1023].Reserve3, "");
    EXPECT_EQ(b->Kamera_Titel[0], "Tor");   // the lines after the app line are still read
}

// ---------------------------------------------------------------- lines out of place

// Line ends other than CR LF, a doubled or a lost line: the values after them
// no longer sit where the layout puts them, and the reader says where.
TEST_F(ProjektdateiTest, LinesOutOfPlaceAreFound) {
    fuellen(*p);
    const auto bytes = Projektdatei_erzeugen(*p, "910");
    const auto voll = zeilen(bytes);
    // The lines numbered in `nummern` (from 1) end in `ende` instead of CR LF.
    auto mit_enden = [&](const std::vector<std::size_t>& nummern, const std::string& ende) {
        std::string s;
        for (std::size_t i = 0; i < voll.size(); ++i)
            s += voll[i] + (std::find(nummern.begin(), nummern.end(), i + 1) != nummern.end() ? ende : "\r\n");
        return s;
    };
    std::vector<std::size_t> jede_zehnte;
    for (std::size_t n = 10; n < voll.size(); n += 10) jede_zehnte.push_back(n);
    auto doppelt = [&](std::size_t n) {
        auto z = voll;
        z.insert(z.begin() + static_cast<long>(n), z[n - 1]);
        return verbinden(z);
    };
    auto ohne = [&](std::size_t n) {
        auto z = voll;
        z.erase(z.begin() + static_cast<long>(n - 1));
        return verbinden(z);
    };
    // An empty line inside the action row of input event 0.
    std::size_t aktion = 0;
    {
        auto q = neues_projekt(zufall);
        fuellen(*q);
        q->Projekt_ID = p->Projekt_ID;
        q->Taste_Ausgang[0][1] = 3;
        const auto zq = zeilen(Projektdatei_erzeugen(*q, "910"));
        while (aktion < zq.size() && zq[aktion] == voll[aktion]) ++aktion;
        ++aktion;
    }
    ASSERT_EQ(voll[aktion - 1], "");

    struct Fall {
        const char* name;
        std::string bytes;
        bool intakt;
        std::size_t versetzt_ab;   // checked when the file is not intakt
        Versatz versatz;
    };
    const Fall faelle[] = {
        {"jede zehnte Zeile mit LF allein", mit_enden(jede_zehnte, "\n"), false, 10, Versatz::Zeilenende},
        {"CR CR LF", mit_enden({9}, "\r\r\n"), false, 9, Versatz::Zeilenende},
        {"einzelnes CR am Dateiende", bytes.substr(0, bytes.size() - 1), false, voll.size(), Versatz::Zeilenende},
        {"Zeile doppelt", doppelt(300), false, 0, Versatz::Keiner},
        {"Zeile einer Aktionsreihe doppelt", doppelt(aktion), false, 0, Versatz::Keiner},
        {"Zeile fehlt", ohne(300), false, 0, Versatz::Keiner},
        {"Zeile nach den Daten", bytes + "X\r\n", false, 0, Versatz::Keiner},
        {"Leerzeilen am Ende", bytes + "\r\n \r\n\r\n", true, 0, Versatz::Keiner},
        {"letzte Zeile ohne Zeilenende", bytes.substr(0, bytes.size() - 2), true, 0, Versatz::Keiner},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Leseergebnis erg;
        lesen(f.bytes, &erg);
        EXPECT_EQ(erg.intakt(), f.intakt);
        if (f.versetzt_ab != 0) {
            EXPECT_EQ(erg.versetzt_ab, f.versetzt_ab);
            EXPECT_EQ(erg.versatz, f.versatz);
        }
    }

    // Lines after the data are counted; the ones before them are all in place.
    Leseergebnis erg;
    lesen(bytes + "X\r\nY\r\n\r\n", &erg);
    EXPECT_TRUE(erg.vollstaendig);
    EXPECT_EQ(erg.versetzt_ab, 0u);
    EXPECT_EQ(erg.zeilen, voll.size());
    EXPECT_EQ(erg.uebrig, 2u);
    // A doubled line that moves no gate shows as one line too many at the end.
    lesen(doppelt(voll.size() - 50), &erg);
    EXPECT_TRUE(erg.vollstaendig);
    EXPECT_EQ(erg.versetzt_ab, 0u);
    EXPECT_EQ(erg.uebrig, 1u);
}

// What the user sees when such a file is opened: a warning naming the
// problem; the project is read as far as it goes and the file is remembered
// for the first save over it.
TEST_F(ProjektdateiTest, DamagedFilesAreReportedWhenOpened) {
    fuellen(*p);
    const auto bytes = Projektdatei_erzeugen(*p, "910");
    const auto voll = zeilen(bytes);
    struct Fall {
        const char* name;
        std::string bytes;
        const char* titel;
        std::string text;   // the box starts with it
    } faelle[] = {
        {"Zeilenende", verbinden(std::vector<std::string>(voll.begin(), voll.begin() + 20)) + "0\r\r\n" +
                           verbinden(std::vector<std::string>(voll.begin() + 21, voll.end())),
         "Beschädigte Datei",
         "Die Datei ist beschädigt: Zeile 21 enthält ein Zeilenende, das nicht CR LF ist (LF allein oder ein "
         "einzelnes CR). Ab dort stehen die Werte vermutlich nicht mehr an ihrem Platz. "},
        {"keine Zahl", [&] {
             auto z = voll;
             z[8] = "eins";
             return verbinden(z);
         }(),
         "Beschädigte Datei",
         "Die Datei ist beschädigt: in Zeile 9 steht keine gültige Zahl, wo eine Zahl stehen muss. Ab dort stehen "
         "die Werte vermutlich nicht mehr an ihrem Platz. "},
        {"Zeilen übrig", bytes + "X\r\nX\r\n", "Beschädigte Datei",
         "Die Datei ist beschädigt: nach dem Ende der Projektdaten (Zeile " + std::to_string(voll.size()) +
             ") folgen noch 2 Zeilen. Vermutlich sind Zeilen doppelt oder verschoben, und Werte stehen nicht an "
             "ihrem Platz. "},
        {"zu kurz", verbinden(std::vector<std::string>(voll.begin(), voll.begin() + 5000)), "Unvollständige Datei",
         "Die Datei ist unvollständig: sie endet vor dem Ende der Projektdaten (5000 Zeilen gelesen). Was fehlt, hat "
         "die Vorgaben eines neuen Projekts. "},
    };
    const std::string schluss = "Prüfen Sie das Projekt, bevor Sie es speichern. Beim ersten Speichern über diese "
                                "Datei bleibt sie als Kopie daneben erhalten.";
    for (auto& f : faelle) {
        SCOPED_TRACE(f.name);
        melder.gezeigt.clear();
        const auto pfad = datei("Haus.qel", f.bytes);
        p->Projekt_Pfad = pfad;
        p->Projekt_geaendert = 1;
        Projekt_laden(*p, dienste);
        ASSERT_EQ(melder.gezeigt.size(), 1u);
        EXPECT_EQ(melder.gezeigt[0].titel, f.titel);
        EXPECT_EQ(melder.gezeigt[0].text, f.text + schluss);
        EXPECT_EQ(melder.gezeigt[0].symbol, Symbol::Ausrufezeichen);
        EXPECT_EQ(p->Projekt_Pfad, (ordner / "Haus").string());
        EXPECT_EQ(p->Projekt_geaendert, 0);
        EXPECT_EQ(p->Beschaedigte_Datei, pfad);
        EXPECT_EQ(speicher.liste()[0], p->Projekt_Pfad);
    }

    // A whole file says nothing and forgets the damaged one.
    melder.gezeigt.clear();
    p->Projekt_Pfad = datei("Ganz.qel", bytes);
    Projekt_laden(*p, dienste);
    EXPECT_TRUE(melder.gezeigt.empty());
    EXPECT_EQ(p->Beschaedigte_Datei, "");
}

// The first save over a file that was reported damaged keeps the file as it
// was beside it, under a name that no earlier copy holds; later saves, and
// saves under other names, make no copy.
TEST_F(ProjektdateiTest, FirstSaveOverADamagedFileKeepsACopy) {
    fuellen(*p);
    const std::string beschaedigt = Projektdatei_erzeugen(*p, "910") + "X\r\n";
    const auto pfad = datei("Haus.qel", beschaedigt);
    datei("Haus.beschaedigt.qel", "frühere Kopie");
    p->Projekt_Pfad = pfad;
    Projekt_laden(*p, dienste);
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    p->Ausgangsname[0] = "nach dem Öffnen";

    // Saved under another name first: the damaged file is not touched.
    const std::string eigener = p->Projekt_Pfad;
    p->Projekt_Pfad = (ordner / "Anders").string();
    Projekt_speichern(*p, dienste);
    EXPECT_EQ(p->Speicherfehler, 0);
    EXPECT_EQ(melder.gezeigt.size(), 1u);
    EXPECT_EQ(*datei_lesen(pfad), beschaedigt);

    p->Projekt_Pfad = eigener;
    Projekt_speichern(*p, dienste);
    EXPECT_EQ(p->Speicherfehler, 0);
    const auto kopie = (ordner / "Haus.beschaedigt2.qel").string();
    ASSERT_EQ(melder.gezeigt.size(), 2u);
    EXPECT_EQ(melder.gezeigt[1].text, "Die Datei \"" + pfad + "\" war beim Öffnen beschädigt oder unvollständig. "
                                      "Bevor sie ersetzt wird, bleibt sie als \"" + kopie + "\" erhalten.");
    EXPECT_EQ(melder.gezeigt[1].titel, "Beschädigte Datei");
    EXPECT_EQ(melder.gezeigt[1].symbol, Symbol::Information);
    EXPECT_EQ(*datei_lesen(kopie), beschaedigt);
    EXPECT_EQ(*datei_lesen((ordner / "Haus.beschaedigt.qel").string()), "frühere Kopie");
    EXPECT_TRUE(*datei_lesen(pfad) == Projektdatei_erzeugen(*p, "910"));
    EXPECT_EQ(p->Beschaedigte_Datei, "");

    Projekt_speichern(*p, dienste);
    EXPECT_EQ(melder.gezeigt.size(), 2u);
    EXPECT_FALSE(fs::exists(ordner / "Haus.beschaedigt3.qel"));

    // The copy is a project file of its own: it opens (and is reported again).
    p->Projekt_Pfad = kopie;
    Projekt_laden(*p, dienste);
    EXPECT_EQ(p->Ausgangsname[0], "Stehlampe");
    EXPECT_EQ(melder.gezeigt.back().titel, "Beschädigte Datei");
}

// The copy kept beside a damaged file lets nobody read more than the file
// did: a project for its owner alone stays so in its copy.
TEST_F(ProjektdateiTest, TheCopyOfADamagedFileHasTheFilesRights) {
    const mode_t umask_vorher = ::umask(022);
    for (const mode_t rechte : {mode_t{0600}, mode_t{0640}}) {
        SCOPED_TRACE(::testing::Message() << std::oct << rechte);
        const std::string name = "Haus" + std::to_string(rechte);
        const auto pfad = datei(name + ".qel", Projektdatei_erzeugen(*p, "910") + "X\r\n");
        ASSERT_EQ(::chmod(pfad.c_str(), rechte), 0);
        p->Projekt_Pfad = pfad;
        Projekt_laden(*p, dienste);
        ASSERT_EQ(p->Beschaedigte_Datei, pfad);
        Projekt_speichern(*p, dienste);
        EXPECT_EQ(p->Speicherfehler, 0);
        struct stat kopie {}, datei {};
        ASSERT_EQ(::stat((ordner / (name + ".beschaedigt.qel")).c_str(), &kopie), 0);
        ASSERT_EQ(::stat(pfad.c_str(), &datei), 0);
        EXPECT_EQ(kopie.st_mode & 07777, rechte);
        EXPECT_EQ(datei.st_mode & 07777, rechte);
    }
    ::umask(umask_vorher);
}

// A copy that cannot be made leaves the damaged file as it is: nothing is
// replaced, and the caller asks for another name.
TEST_F(ProjektdateiTest, NoCopyNoReplacement) {
    // A name one step below the limit of the file system: the copy's longer
    // name is refused.
    const std::string name(240, 'h');
    const std::string beschaedigt = Projektdatei_erzeugen(*p, "900") + "X\r\n";
    const auto pfad = datei(name + ".qel", beschaedigt);
    p->Projekt_Pfad = pfad;
    Projekt_laden(*p, dienste);
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    p->Projekt_geaendert = 1;
    Projekt_speichern(*p, dienste);
    EXPECT_EQ(p->Speicherfehler, 1);
    EXPECT_EQ(p->Projekt_Pfad, pfad.substr(0, pfad.size() - 4));   // still the file's project
    EXPECT_EQ(p->Beschaedigte_Datei, pfad);   // a later save over it tries again
    ASSERT_EQ(melder.gezeigt.size(), 2u);
    const auto& m = melder.gezeigt[1];
    EXPECT_EQ(m.symbol, Symbol::Kritisch);
    EXPECT_EQ(m.titel, "Dateisystem: Fehler " + std::to_string(ENAMETOOLONG));
    EXPECT_NE(m.text.find("keine Kopie \"" + (ordner / name).string() + ".beschaedigt.qel\" angelegt werden; sie "
                          "wurde deshalb nicht ersetzt."),
              std::string::npos)
        << m.text;
    EXPECT_EQ(*datei_lesen(pfad), beschaedigt);
    int eintraege = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(ordner)) ++eintraege;
    EXPECT_EQ(eintraege, 1);
}

// Whatever the bytes, reading ends cleanly, and what was read is a fixed point
// of writing and reading again.
TEST_F(ProjektdateiTest, SeededMutationsEndCleanly) {
    fuellen(*p);
    const auto original = Projektdatei_erzeugen(*p, "910");
    std::mt19937 rng(20240611);
    auto zufallszahl = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const std::string bausteine[] = {"\r\n", "\r", "1\r\n", "-", "99999", "@14#", std::string(1, '\0'),
                                     "\xFD\xFA", "\r\n\r\n\r\n"};
    auto q = neues_projekt(zufall);
    for (int runde = 0; runde < 300; ++runde) {
        std::string b = original;
        const int schritte = 1 + static_cast<int>(zufallszahl(6));
        for (int s = 0; s < schritte && !b.empty(); ++s) {
            const std::size_t pos = zufallszahl(b.size());
            switch (zufallszahl(7)) {
            case 0: b.resize(pos); break;
            case 1: b.erase(pos, zufallszahl(5000) + 1); break;
            case 2: b[pos] = static_cast<char>(zufallszahl(256)); break;
            case 3: b.insert(pos, bausteine[zufallszahl(std::size(bausteine))]); break;
            case 4: b.insert(pos, std::string(zufallszahl(3) == 0 ? 2'000'000 : 300, 'A')); break;
            case 5: for (std::size_t i = pos; i < std::min(b.size(), pos + 64); ++i) b[i] = static_cast<char>(zufallszahl(256)); break;
            default: { // flag a record without rows, or unflag one with rows
                const auto f = b.find("\r\n0\r\n", pos);
                if (f != std::string::npos) b[f + 2] = '1';
            }
            }
        }
        Projekt_loeschen(*q, zufall);
        Projektdatei_einlesen(*q, b);
        const auto typ = ist_aktuelles_format(q->Dateityp) ? q->Dateityp : std::string("910");
        const auto einmal = Projektdatei_erzeugen(*q, typ);
        Projekt_loeschen(*q, zufall);
        Leseergebnis erg;
        erg = Projektdatei_einlesen(*q, einmal);
        EXPECT_TRUE(erg.intakt()) << runde;
        EXPECT_TRUE(Projektdatei_erzeugen(*q, typ) == einmal) << "Runde " << runde;
    }
}

// ---------------------------------------------------------------- Projekt_laden

TEST_F(ProjektdateiTest, SaveThenLoadThroughTheDisk) {
    fuellen(*p);
    p->Dateityp = "910";
    p->Projekt_Pfad = (ordner / "Haus").string();
    p->Projekt_geaendert = 1;
    Projekt_speichern(*p, dienste);
    EXPECT_EQ(p->Speicherfehler, 0);
    EXPECT_EQ(p->Projekt_geaendert, 1);   // the caller clears it
    EXPECT_TRUE(melder.gezeigt.empty());
    EXPECT_EQ(speicher.liste()[0], p->Projekt_Pfad);
    const auto geschrieben = datei_lesen(p->Projekt_Pfad + ".qel");
    ASSERT_TRUE(geschrieben);
    EXPECT_TRUE(*geschrieben == Projektdatei_erzeugen(*p, "910"));

    auto q = neues_projekt(zufall);
    q->Projekt_Pfad = (ordner / "Haus.qel").string();
    q->Projekt_geaendert = 1;
    q->App_Taste[3].Tastentext = "alt";
    Projekt_laden(*q, dienste);
    EXPECT_TRUE(melder.gezeigt.empty());
    EXPECT_EQ(q->Projekt_Pfad, (ordner / "Haus").string());
    EXPECT_EQ(q->Projekt_geaendert, 0);
    EXPECT_EQ(q->Projekt_ID, p->Projekt_ID);
    EXPECT_EQ(q->App_Taste[3].Tastentext, "");
    EXPECT_EQ(q->Kamera_Untertitel[0], "Einfahrt");
    const int vorher = speicher.schreibvorgaenge;
    Projekt_speichern(*q, dienste);   // read and saved again: once, first, nothing written
    EXPECT_EQ(speicher.schreibvorgaenge, vorher);
    EXPECT_EQ(speicher.liste(), (std::vector<std::string>{q->Projekt_Pfad, "---", "---", "---"}));
    EXPECT_TRUE(*datei_lesen(q->Projekt_Pfad + ".qel") == *geschrieben);
}

TEST_F(ProjektdateiTest, LoadOf800ShowsTheNoticeOnce) {
    p->Kombi_Standort[0] = "A";
    p->Enocean_Empfaenger[0] = 1;
    datei("alt.qel", Projektdatei_erzeugen(*p, "800"));
    p->Projekt_Pfad = (ordner / "alt.qel").string();
    Projekt_laden(*p, dienste);
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    EXPECT_EQ(melder.pieps, 1);
    const auto& m = melder.gezeigt[0];
    EXPECT_EQ(m.text, "Diese Datei wurde mit RIRazer 8 erstellt und wird weiterhin so gespeichert. Wenn Sie die neuen "
                      "Funktionen von RIRazer-Version 9.102 nutzen möchten, wählen Sie 'Speichern unter' und den "
                      "Dateityp 9. Achtung: Das Betriebssystem des VEVavezovs muss auf die Version 9 aufgerüstet "
                      "werden.");
    EXPECT_EQ(m.titel, "Öffnen mit der neuen Version von RIRazer");
    EXPECT_EQ(m.symbol, Symbol::Information);
    EXPECT_EQ(p->Dateityp, "800");
    EXPECT_EQ(p->Kombi_Standort[0], "A");
    EXPECT_EQ(p->Enocean_Empfaenger[0], 255);
}

TEST_F(ProjektdateiTest, OlderCodesGoToTheirReaders) {
    datei("alt.qel", "RIRazer 7\r\n710\r\nETB\r\n");
    melder.antworten.push_back(Knopf::Nein);   // no backup copy
    p->Projekt_Pfad = (ordner / "alt.qel").string();
    Projekt_laden(*p, dienste);
    ASSERT_FALSE(melder.gezeigt.empty());
    EXPECT_EQ(melder.gezeigt[0].titel, "Datei mit alter Version sichern?");
    EXPECT_EQ(p->Dateityp, "710");
}

TEST_F(ProjektdateiTest, KeyFunctionsOf800FilesWithoutMarkerAreConverted) {
    p->Taste_HatFunktion[4] = 1;
    p->Taste_Dimmer[4][2][kAuf] = 1;
    p->Taste_Dimmer[4][2][kAb] = 0;
    for (const char* typ : {"800", "900", "910"}) {
        for (const char* kennung : {"ETB", "etb"}) {
            auto z = zeilen(Projektdatei_erzeugen(*p, typ));
            z[2] = kennung;
            auto b = lesen(verbinden(z));
            const bool konvertiert = std::string(typ) == "800" && std::string(kennung) == "etb";
            EXPECT_EQ(b->Taste_Dimmer[4][2][kAb], konvertiert ? 1 : 0) << typ << kennung;
            EXPECT_EQ(b->Taste_geaendert[4], konvertiert ? 1 : 0) << typ << kennung;
        }
    }
}

TEST_F(ProjektdateiTest, LoadRefusalsAndFailures) {
    struct Fall {
        const char* name;
        std::string inhalt;   // empty optional: no file
        bool datei;
        const char* titel;
        const char* text;
        const char* dateityp;
    } faelle[] = {
        {"unbekannter Code", "v\r\n911\r\nETB\r\n", true, "Info",
         "Öffnen nicht möglich: diese Datei wurde evtl. mit einer neueren Version von RIRazer erstellt und "
         "gespeichert.\r\n\r\nDie Dateiversion ist: 911",
         "911"},
        {"leere Datei", "", true, "Info",
         "Öffnen nicht möglich: diese Datei wurde evtl. mit einer neueren Version von RIRazer erstellt und "
         "gespeichert.\r\n\r\n",
         ""},
        {"Code nicht dreistellig", "v\r\n9100\r\n", true, "Info",
         "Öffnen nicht möglich: diese Datei wurde evtl. mit einer neueren Version von RIRazer erstellt und "
         "gespeichert.\r\n\r\n",
         "9100"},
        {"Binärbytes", std::string("\x00\x01\xff\r\n\x80\x81\x82\r\n\xfe", 11), true, "Info",
         "Öffnen nicht möglich: diese Datei wurde evtl. mit einer neueren Version von RIRazer erstellt und "
         "gespeichert.\r\n\r\nDie Dateiversion ist: €\xC2\x81‚",
         "€\xC2\x81‚"},
        {"fehlt", "", false, "Dateisystem: Fehler 2", "Datei nicht gefunden", "vorher"},
        {"Zeilenenden nur LF", "RIRazer-Version 9.102\n910\nETB\n\n", true, "Beschädigte Datei",
         "Öffnen nicht möglich: die Datei ist beschädigt. Ihre ersten Zeilen enden nicht mit CR LF (LF allein oder "
         "ein einzelnes CR), so dass ihr Dateityp nicht gelesen werden kann.",
         ""},
        {"Code mit CR CR LF", "RIRazer-Version 9.102\r\n910\r\r\nETB\r\n", true, "Beschädigte Datei",
         "Öffnen nicht möglich: die Datei ist beschädigt. Ihre ersten Zeilen enden nicht mit CR LF (LF allein oder "
         "ein einzelnes CR), so dass ihr Dateityp nicht gelesen werden kann.",
         "910\r"},
    };
    for (auto& f : faelle) {
        SCOPED_TRACE(f.name);
        melder.gezeigt.clear();
        auto q = neues_projekt(zufall);
        q->Dateityp = "vorher";
        q->Projekt_geaendert = 1;
        q->Ausgangsname[0] = "alt";
        const std::string alte_id = q->Projekt_ID;
        if (f.datei) datei("f.qel", f.inhalt);
        else fs::remove(ordner / "f.qel");
        q->Projekt_Pfad = (ordner / "f.qel").string();
        Projekt_laden(*q, dienste);
        ASSERT_EQ(melder.gezeigt.size(), 1u);
        EXPECT_EQ(melder.gezeigt[0].titel, f.titel);
        EXPECT_EQ(melder.gezeigt[0].text, f.text);
        EXPECT_EQ(q->Projekt_Pfad, "Namenlos");
        EXPECT_EQ(q->Dateityp, f.dateityp);
        EXPECT_EQ(q->Projekt_geaendert, 1);
        EXPECT_EQ(q->Ausgangsname[0], "");      // a new project
        EXPECT_NE(q->Projekt_ID, alte_id);
        EXPECT_TRUE(speicher.werte.empty());
    }
}

TEST_F(ProjektdateiTest, LoadWithoutChosenFileLeavesEverythingAsItWas) {
    for (const char* alt : {"/x/vorher", ""}) {
        p->Projekt_Pfad = "";
        p->Projekt_Pfad_alt = alt;
        p->Projekt_geaendert = 1;
        p->Ausgangsname[0] = "bleibt";
        Projekt_laden(*p, dienste);
        EXPECT_EQ(p->Projekt_Pfad, *alt ? alt : "Namenlos");
        EXPECT_EQ(p->Ausgangsname[0], "bleibt");
        EXPECT_EQ(p->Projekt_geaendert, 1);
    }
    EXPECT_EQ(melder.pieps, 2);
    EXPECT_TRUE(melder.gezeigt.empty());
}

TEST_F(ProjektdateiTest, LoadOpensExactlyTheChosenFileOrRefusesIt) {
    // Beside each chosen name lies "<name without its ending>.qel": it must not be read instead.
    datei("Büro.qel", Projektdatei_erzeugen(*p, "910"));
    datei("Haus.qel", Projektdatei_erzeugen(*p, "910"));
    struct Fall {
        const char* name;
        bool sicherung;
    } faelle[] = {{"Büro.äöü", false}, {"Haus.71l", true}, {"Haus.2.5el", true}, {"Haus.QEL", false}, {"qel", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        melder.gezeigt.clear();
        datei(f.name, "anderer Inhalt\r\n");
        p->Projekt_Pfad = (ordner / f.name).string();
        p->Projekt_Pfad_alt = "/x/vorher";
        p->Projekt_geaendert = 1;
        p->Ausgangsname[0] = "bleibt";
        EXPECT_FALSE(Projekt_laden(*p, dienste));
        ASSERT_EQ(melder.gezeigt.size(), 1u);
        const std::string& text = melder.gezeigt[0].text;
        EXPECT_NE(text.find((ordner / f.name).string()), std::string::npos) << text;
        EXPECT_NE(text.find("\".qel\""), std::string::npos) << text;
        EXPECT_EQ(text.find("Sicherungskopie") != std::string::npos, f.sicherung) << text;
        EXPECT_EQ(p->Projekt_Pfad, "/x/vorher");
        EXPECT_EQ(p->Ausgangsname[0], "bleibt");
        EXPECT_EQ(p->Projekt_geaendert, 1);
        EXPECT_TRUE(speicher.werte.empty());
    }
    melder.gezeigt.clear();
    p->Projekt_Pfad = (ordner / "Büro.qel").string();
    EXPECT_TRUE(Projekt_laden(*p, dienste));
    EXPECT_TRUE(melder.gezeigt.empty());
    EXPECT_EQ(p->Projekt_Pfad, (ordner / "Büro").string());
    EXPECT_EQ(speicher.liste()[0], p->Projekt_Pfad);
}

// ---------------------------------------------------------------- Projekt_speichern failures

TEST_F(ProjektdateiTest, SaveWithoutNameOrCurrentFormatWritesNothing) {
    p->Projekt_Pfad = "Namenlos";
    p->Dateityp = "910";
    Projekt_speichern(*p, dienste);
    EXPECT_EQ(p->Speicherfehler, 1);
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    EXPECT_EQ(melder.gezeigt[0].text, "Der Speicherort ist unvollständig. Speichern Sie diese Datei bitte mit "
                                      "'Projekt speichern unter...'.");
    EXPECT_EQ(melder.gezeigt[0].titel, "Unvollständige Dateiinformation");
    EXPECT_EQ(melder.gezeigt[0].symbol, Symbol::Information);

    for (const char* typ : {"710", "500", ""}) {
        melder.gezeigt.clear();
        p->Speicherfehler = 0;
        p->Projekt_Pfad = (ordner / "alt").string();
        p->Dateityp = typ;
        Projekt_speichern(*p, dienste);
        EXPECT_EQ(p->Speicherfehler, 1);
        EXPECT_EQ(melder.gezeigt.size(), 1u);
        EXPECT_EQ(p->Projekt_Pfad, (ordner / "alt").string());
        EXPECT_FALSE(fs::exists(ordner / "alt.qel"));
    }
    EXPECT_TRUE(speicher.werte.empty());
}

TEST_F(ProjektdateiTest, FailedSaveKeepsTheOldFileAndTellsTheCaller) {
    using fs::perms;
    struct Fall {
        const char* name;
        std::function<bool(const fs::path&)> vorbereiten;   // false: skip
        // the cause the box gives: only the one that applies
        const char* grund = ". Die Datei mit diesem Namen ist möglicherweise schreibgeschützt. ";
    } faelle[] = {
        {"Zielname ist ein Ordner",
         [](const fs::path& ziel) { fs::create_directory(ziel); return true; }, ". Unter diesem Namen steht ein Ordner. "},
        {"Ordner fehlt", [](const fs::path&) { return true; }, ". Den Ordner dieser Datei gibt es nicht. "},
        // The saves below run as an ordinary user (see Fremder_Nutzer): the
        // folders let everyone in, so only the file or the folder's own
        // protection stops the save.
        {"schreibgeschützte Datei",
         [](const fs::path& ziel) {
             std::ofstream(ziel, std::ios::binary) << "ALT\r\n";
             fs::permissions(ziel, perms::owner_read | perms::others_read);
             fs::permissions(ziel.parent_path(), perms::all);
             return true;
         }},
        {"Datei eines anderen Nutzers",
         [](const fs::path& ziel) {
             if (::geteuid() != 0) return false;   // a second owner needs root
             std::ofstream(ziel, std::ios::binary) << "ALT\r\n";
             fs::permissions(ziel, perms::owner_read | perms::owner_write | perms::others_read);
             fs::permissions(ziel.parent_path(), perms::all);
             return true;
         }},
        // A folder that takes no new file: the folder is the cause, not a
        // file. (A file that is there and may be written is saved: see the
        // test after this one.)
        {"neue Datei in schreibgeschütztem Ordner",
         [](const fs::path& ziel) {
             fs::permissions(ziel.parent_path(), perms::owner_read | perms::owner_exec | perms::others_read |
                                                      perms::others_exec);
             return true;
         },
         ". In den Ordner dieser Datei dürfen keine neuen Dateien geschrieben werden. "},
        {"Name zu lang",
         [](const fs::path& ziel) { fs::permissions(ziel.parent_path(), perms::all); return true; },
         ". Der Name ist für diesen Datenträger zu lang. "},
    };
    for (auto& f : faelle) {
        SCOPED_TRACE(f.name);
        melder.gezeigt.clear();
        const auto unter = ordner / f.name;
        fs::path ziel;
        const std::string stamm = std::string(f.name) == "Name zu lang" ? std::string(260, 'h') : "Haus";
        if (std::string(f.name) == "Ordner fehlt") {
            ziel = unter / "fehlt" / "Haus.qel";
        } else if (std::string(f.name) == "Name zu lang") {
            fs::create_directories(unter);
            ziel = unter / (stamm + ".qel");
        } else {
            fs::create_directories(unter);
            ziel = unter / "Haus.qel";
        }
        if (!f.vorbereiten(ziel)) continue;
        std::error_code kein_name;   // a name too long is no file at all
        const auto vorher_inhalt = fs::is_regular_file(ziel, kein_name) ? datei_lesen(ziel.string()) : std::nullopt;
        p->Dateityp = "910";
        p->Projekt_Pfad = (ziel.parent_path() / stamm).string();
        p->Speicherfehler = 0;
        p->Projekt_geaendert = 1;
        {
            test::Fremder_Nutzer anderer;
            Projekt_speichern(*p, dienste);
        }
        EXPECT_EQ(p->Speicherfehler, 1);
        EXPECT_EQ(p->Projekt_geaendert, 1);
        // The project keeps its name: the caller asks for another one, and
        // what is cancelled there leaves the project as it was.
        EXPECT_EQ(p->Projekt_Pfad, (ziel.parent_path() / stamm).string());
        ASSERT_EQ(melder.gezeigt.size(), 1u);
        const auto& m = melder.gezeigt[0];
        EXPECT_EQ(m.symbol, Symbol::Kritisch);
        EXPECT_EQ(m.titel.rfind("Dateisystem: Fehler ", 0), 0u) << m.titel;
        EXPECT_NE(m.text.find(std::string(f.grund) + "Speichern Sie sie mit 'Projekt speichern unter...' mit einem "
                                                     "anderen Namen oder in einen anderen Ordner."),
                  std::string::npos)
            << m.text;
        if (std::string(f.grund).find("schreibgeschützt") == std::string::npos) {
            EXPECT_EQ(m.text.find("schreibgeschützt"), std::string::npos) << m.text;
        }
        EXPECT_TRUE(speicher.werte.empty());
        if (vorher_inhalt) {
            EXPECT_EQ(datei_lesen(ziel.string()), vorher_inhalt);
        }
        // No temporary file is left behind.
        if (fs::is_directory(ziel.parent_path())) {
            for (auto& e : fs::directory_iterator(ziel.parent_path())) {
                EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos);
                EXPECT_EQ(e.path().filename().string().find(".rirazer"), std::string::npos);
            }
        }
        std::error_code ec;
        fs::permissions(unter, fs::perms::owner_all, ec);
    }
}

// A project file that is a link: the file behind it gets the project, the
// link stays, and the link's name is what the recent-file list keeps.
TEST_F(ProjektdateiTest, SaveThroughALinkKeepsTheLink) {
    fs::create_directories(ordner / "ablage");
    const auto echt = datei("ablage/Haus.qel", "ALT\r\n");
    fs::permissions(echt, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("ablage/Haus.qel", ordner / "Haus.qel");
    fuellen(*p);
    p->Dateityp = "910";
    p->Projekt_Pfad = (ordner / "Haus").string();
    Projekt_speichern(*p, dienste);
    EXPECT_EQ(p->Speicherfehler, 0);
    EXPECT_TRUE(melder.gezeigt.empty());
    ASSERT_TRUE(fs::is_symlink(ordner / "Haus.qel"));
    EXPECT_EQ(fs::read_symlink(ordner / "Haus.qel").string(), "ablage/Haus.qel");
    EXPECT_TRUE(*datei_lesen(echt) == Projektdatei_erzeugen(*p, "910"));
    EXPECT_EQ(fs::status(echt).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(speicher.liste()[0], p->Projekt_Pfad);

    // Opened through the link and damaged: the copy lies beside the link.
    std::ofstream(echt, std::ios::app | std::ios::binary) << "X\r\n";
    p->Projekt_Pfad = (ordner / "Haus.qel").string();
    Projekt_laden(*p, dienste);
    Projekt_speichern(*p, dienste);
    EXPECT_TRUE(fs::is_symlink(ordner / "Haus.qel"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(ordner / "Haus.beschaedigt.qel")));
    EXPECT_EQ(datei_lesen(echt)->size() + 3, datei_lesen((ordner / "Haus.beschaedigt.qel").string())->size());
}

// ---------------------------------------------------------------- cameras

TEST(Kameras, RecordsAreCutByTheirTags) {
    Zufall z(3);
    auto p = neues_projekt(z);
    const std::string alle = "@01#@02#@03#@04#@05#@06#@07#@08#@09#@10#@11#@12#@13#@14#";
    struct Fall {
        const char* name;
        std::array<std::string, 4> saetze;
        std::size_t kamera;
        std::array<const char*, 14> erwartet;
    } faelle[] = {
        {"X", {"X", "X", "X", "X"}, 0, {"", "", "", "", "", "", "", "", "0", "0", "0", "0", "0", "0"}},
        {"leere Felder", {alle, "X", "X", "X"}, 0, {"", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
        {"Text danach", {"a@01#b@02#c@03#d@04#e@05#f@06#g@07#h@08#1@09#2@10#3@11#4@12#5@13#6@14#Rest", "X", "X", "X"}, 0,
         {"a", "b", "c", "d", "e", "f", "g", "h", "1", "2", "3", "4", "5", "6"}},
        {"eigenes Tag im Wert", {"a@01#b@02#@02#@03#@04#@05#@06#@07#@08#@09#@10#@11#@12#@13#@14#", "X", "X", "X"}, 0,
         {"a", "b", "@02#", "", "", "", "", "", "", "", "", "", "", ""}},
        {"kleines x", {"x", "X", "X", "X"}, 0, {"v", "v", "v", "v", "v", "v", "v", "v", "v", "v", "v", "v", "v", "v"}},
        {"ohne @07#", {"X", "X", "1@01#2@02#3@03#4@04#5@05#6@06#7@08#", "X"}, 2,
         {"1", "2", "3", "4", "5", "6", "v", "v", "v", "v", "v", "v", "v", "v"}},
    };
    for (auto& f : faelle) {
        SCOPED_TRACE(f.name);
        for (std::size_t c = 0; c < 4; ++c) {
            p->Kamera_Datensatz[c] = f.saetze[c];
            for (auto feld : Projekt::kKameraFelder) ((*p).*feld)[c] = "v";
        }
        Kameras_entpacken(*p);
        for (std::size_t k = 0; k < 14; ++k) EXPECT_EQ(((*p).*Projekt::kKameraFelder[k])[f.kamera], f.erwartet[k]) << k;
        if (f.kamera == 2) {
            EXPECT_EQ(p->Kamera_Titel[3], "");   // later cameras are unpacked all the same
        }
    }
}

TEST(Kameras, DamagedRecordIsKeptAndTheCamerasAfterItAreUnpacked) {
    Zufall z(3);
    auto p = neues_projekt(z);
    p->Kamera_Datensatz.fill("X");
    p->Kamera_Datensatz[0] = "T@01#@02#@03#@04#@05#@06#@07#@08#1@09#@10#@11#@12#@13#@14#";
    p->Kamera_Datensatz[1] = "";
    p->Kamera_Datensatz[2] = "Hof@01#@02#10.0.0.9@03#@04#";   // ends after field 4
    p->Kamera_Datensatz[3] = "Z@01#@02#@03#@04#@05#@06#@07#@08#1@09#@10#@11#@12#@13#@14#";
    p->Kamera_Datensatz[4] = "Q@01#@02#@03#@04#@05#@06#@07#@08#@09#@10#@11#@12#@13#@14#";
    const auto beschaedigt = Kameras_entpacken(*p);
    EXPECT_EQ(beschaedigt, (std::array<bool, kKameras>{false, true, true, false}));
    EXPECT_EQ(p->Kamera_Titel[0], "T");
    EXPECT_EQ(p->Kamera_Aktiv[0], "1");
    EXPECT_EQ(p->Kamera_Titel[1], "");       // nothing to cut: the new-project defaults
    EXPECT_EQ(p->Kamera_Aktiv[1], "0");
    EXPECT_EQ(p->Kamera_IP[2], "10.0.0.9");  // cut as far as the record goes
    EXPECT_EQ(p->Kamera_Aktiv[2], "0");
    EXPECT_EQ(p->Kamera_Titel[3], "Z");      // after the damaged ones, unpacked
    EXPECT_EQ(p->Kamera_Aktiv[3], "1");
    EXPECT_EQ(p->Kamera_Datensatz[1], "");   // the damaged records stay as stored
    EXPECT_EQ(p->Kamera_Datensatz[2], "Hof@01#@02#10.0.0.9@03#@04#");
}

TEST_F(ProjektdateiTest, DamagedCameraRecordIsReportedAndWrittenBackAsStored) {
    p->Kamera_Datensatz[1] = "Garage@01#@02#";
    p->Kamera_Datensatz[2] = "Hof@01#@02#@03#@04#@05#@06#@07#@08#1@09#@10#@11#@12#@13#@14#";
    const std::string bytes = Projektdatei_erzeugen(*p, "910");
    Leseergebnis erg;
    auto b = lesen(bytes, &erg);
    EXPECT_TRUE(erg.intakt());
    EXPECT_EQ(erg.kamera_beschaedigt, (std::array<bool, kKameras>{false, true, false, false}));
    EXPECT_EQ(b->Kamera_Titel[2], "Hof");
    EXPECT_EQ(Projektdatei_erzeugen(*b, "910"), bytes);

    b->Projekt_Pfad = "/x/haus";
    Lesebefund_melden(*b, melder, erg);
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    EXPECT_NE(melder.gezeigt[0].text.find("Kamera 2 "), std::string::npos) << melder.gezeigt[0].text;
    EXPECT_EQ(b->Beschaedigte_Datei, "");   // nothing is lost, so no copy is needed
}

TEST(Kameras, TagBeyondPosition32767EndsTheUnpacking) {
    Zufall z(3);
    auto p = neues_projekt(z);
    const std::string rest = "@02#@03#@04#@05#@06#@07#@08#@09#@10#@11#@12#@13#@14#";
    // Tag 1 at position 32767 is still found; tag 2 behind it is not.
    p->Kamera_Datensatz[0] = "c@01#" + rest;
    p->Kamera_Datensatz[1] = std::string(32766, 'a') + "@01#" + rest;
    p->Kamera_Datensatz[2] = "d@01#" + rest;
    Kameras_entpacken(*p);
    EXPECT_EQ(p->Kamera_Titel[0], "c");
    EXPECT_EQ(p->Kamera_Titel[1].size(), 32766u);
    EXPECT_EQ(p->Kamera_Aktiv[1], "0");
    EXPECT_EQ(p->Kamera_Titel[2], "d");   // the camera after it is unpacked all the same
    // Tag 1 at position 32768 is not found at all.
    p->Kamera_Datensatz[0] = std::string(32767, 'b') + "@01#" + rest;
    p->Kamera_Titel[0] = "vorher";
    Kameras_entpacken(*p);
    EXPECT_EQ(p->Kamera_Titel[0], "vorher");
}

// ---------------------------------------------------------------- recent files

// The identity a controller may still hold after a broken transfer lives in
// the settings store under the file's identity, never in the file: the file
// stays byte for byte what it is without it, and every file with that
// identity (a copy, a renamed or moved one) finds it.
TEST_F(ProjektdateiTest, OldIdentityOutlivesTheProgramWithTheIdentity) {
    const std::string V = "0001000200038003", N = "0A0B0C0D0E0F8F00";
    const std::string pfad = (ordner / "Haus").string();
    const std::string fremd = "0123456789ABCDEF 1111222233334444 /anderswo/Haus";
    speicher.werte["Projekt_ID_vorher_0"] = fremd;             // another project's entry
    speicher.werte["Projekt_ID_vorher_1"] = "von Hand geändert";   // unreadable: kept, never matches
    p->Projekt_Pfad = pfad;
    p->Dateityp = "910";
    Projekt_ID_setzen(*p, N);
    const std::string ohne = Projektdatei_erzeugen(*p, "910");
    p->Projekt_ID_vorher = V;
    EXPECT_EQ(Projektdatei_erzeugen(*p, "910"), ohne);
    Projekt_speichern(*p, dienste);
    ASSERT_EQ(p->Speicherfehler, 0);

    auto oeffnen = [&](const std::string& datei) {
        auto q = neues_projekt(zufall);
        q->Projekt_Pfad = datei + ".qel";
        EXPECT_TRUE(Projekt_laden(*q, dienste));
        return q;
    };
    EXPECT_EQ(oeffnen(pfad)->Projekt_ID_vorher, V);

    // A copy, and a file moved into another folder, hold the same identity.
    fs::copy_file(pfad + ".qel", (ordner / "Kopie.qel").string());
    EXPECT_EQ(oeffnen((ordner / "Kopie").string())->Projekt_ID_vorher, V);
    fs::create_directory(ordner / "neu");
    fs::rename(pfad + ".qel", (ordner / "neu" / "Haus.qel").string());
    EXPECT_EQ(oeffnen((ordner / "neu" / "Haus").string())->Projekt_ID_vorher, V);

    // A file with another identity finds nothing, wherever it lies; saving it
    // (without an old identity) leaves the entry for the copies.
    Projekt_ID_setzen(*p, "5555666677778888");
    p->Projekt_ID_vorher.clear();
    Projekt_speichern(*p, dienste);
    EXPECT_EQ(oeffnen(pfad)->Projekt_ID_vorher, "");
    EXPECT_EQ(oeffnen((ordner / "Kopie").string())->Projekt_ID_vorher, V);

    // Once the controller that held V acknowledged a new identity, the
    // entries that name V go; the others stay.
    Kennung_vorher_quittiert(V, speicher);
    EXPECT_EQ(oeffnen((ordner / "Kopie").string())->Projekt_ID_vorher, "");
    EXPECT_EQ(speicher.werte["Projekt_ID_vorher_0"], fremd);
    EXPECT_EQ(speicher.werte["Projekt_ID_vorher_1"], "von Hand geändert");
    EXPECT_TRUE(speicher.werte["Projekt_ID_vorher_2"].empty());
}

// The in-progress form of an identity is neither an identity that names a
// year nor a drawn one, and leads back to the identity it came from.
TEST(KennungInArbeit, NoFileIdentityHasTheInProgressForm) {
    const std::string Y = "12D80ACC07DD" + *hex_fest(Kennung_Pruefteil(0x12D8, 0x0ACC, 2013), 4);
    const std::string I = Kennung_in_Arbeit(Y);
    ASSERT_EQ(I.size(), 16u);
    EXPECT_EQ(I.substr(0, 12), Y.substr(0, 12));
    EXPECT_NE(I, Y);
    EXPECT_EQ(Kennung_aus_Arbeit(I), Y);
    for (const std::string& keine : {Y, std::string("0001000200030004"), std::string("FFFFFFFFFFFFFFFF"),
                                     std::string("7530752F00000000"), std::string("kein")})
        EXPECT_EQ(Kennung_aus_Arbeit(keine), "") << keine;
    EXPECT_EQ(Kennung_in_Arbeit("kein"), "");
}

// Which controller a project is taken by, from what this computer kept: a
// transfer from X broke (the controller holds I(Y) or still X), then a
// transfer of the file saved after it broke again (I(Y2)).
TEST(KennungVorher, WhatIsKeptDecidesWhichControllerTakesWhichFile) {
    MapSpeicher s;
    Zufall z(3);
    // Identities as a transfer makes them: the year 2013 in group 3.
    auto jahrform = [](std::int32_t a, std::int32_t b) {
        return *hex_fest(a, 4) + *hex_fest(b, 4) + "07DD" + *hex_fest(Kennung_Pruefteil(a, b, 2013), 4);
    };
    const std::string X = "0001000200038003", Y = jahrform(0x1111, 0x2222), Y2 = jahrform(0x3333, 0x4444),
                      fremd = jahrform(0x5555, 0x6666), fremd_neu = jahrform(0x7777, 0x0888);
    const std::string IY = Kennung_in_Arbeit(Y), IY2 = Kennung_in_Arbeit(Y2);
    auto datei = [&](const std::string& id) {
        auto p = neues_projekt(z);
        Projekt_ID_setzen(*p, id);
        p->LedGeaendert.fill(0);
        Kennung_vorher_holen(*p, s);
        return p;
    };
    auto x = datei(X);
    x->Taste_geaendert[4] = 1;
    Offene_Posten_vormerken(*x, X, IY, {}, s);
    Kennung_vorher_eintragen(X, Y, "/daten/Haus", s);
    EXPECT_EQ(x->Taste_geaendert[4], 1);   // not changed by the marks it writes

    struct Fall {
        std::string datei, gelesen;
        bool angenommen, vermerke, in_arbeit;
    };
    const Fall erste[] = {
        {X, X, true, false, false},      // the in-progress form never reached it
        {Y, X, true, false, false},      // the file saved after, the same controller
        {Y, IY, true, false, true},      // its own flags say what is missing
        {X, IY, true, true, false},      // the file saved before: the marks go again
        // the new identity whose acknowledgement was lost: the marks of its
        // in-progress form go again
        {X, Y, true, true, false},
        {fremd, IY, false, false, true}, // another project
        {fremd, Y, false, false, false},
    };
    for (const Fall& f : erste) {
        SCOPED_TRACE(f.datei + " / " + f.gelesen);
        const Kennungsabgleich b = Kennung_abgleichen(*datei(f.datei), f.gelesen, &s);
        EXPECT_EQ(b.angenommen, f.angenommen);
        EXPECT_EQ(b.vermerke_senden, f.vermerke);
        EXPECT_EQ(b.in_arbeit, f.in_arbeit || f.gelesen == IY);
        EXPECT_EQ(b.unbestaetigt, f.gelesen == Y && f.datei != Y);
    }
    // Without what this computer kept, no in-progress identity is taken.
    EXPECT_FALSE(Kennung_abgleichen(*datei(Y), IY, nullptr).angenommen);
    MapSpeicher leer;
    EXPECT_FALSE(Kennung_abgleichen(*datei(X), IY, &leer).angenommen);
    EXPECT_TRUE(Kennung_abgleichen(*datei(X), X, &leer).angenommen);

    // The second transfer, of the file Y, from the controller holding I(Y);
    // its in-progress form acknowledged: the marks of I(Y) are in I(Y2)'s.
    auto y = datei(Y);
    y->Uhr_geaendert[9] = 1;
    Offene_Posten_vormerken(*y, IY, IY2, {}, s);
    Kennung_vorher_eintragen(IY, Y2, "/daten/Haus", s);
    Kennung_in_Arbeit_quittiert(IY, IY2, s);
    EXPECT_EQ(s.werte["Projekt_ID_offen_0"].substr(0, 16), IY2);
    EXPECT_TRUE(s.werte["Projekt_ID_offen_1"].empty());
    for (const std::string& d : {X, Y}) {
        SCOPED_TRACE(d);
        auto p = datei(d);
        const Kennungsabgleich b = Kennung_abgleichen(*p, IY2, &s);
        EXPECT_TRUE(b.angenommen);
        EXPECT_TRUE(b.vermerke_senden);
        Offene_Posten_anwenden(*p, IY2, s);
        EXPECT_EQ(p->Taste_geaendert[4], 1);
        EXPECT_EQ(p->Uhr_geaendert[9], 1);
        EXPECT_EQ(p->Taste_geaendert[5], 0);
    }

    // Another controller's chain, then the first one acknowledges: only its
    // own entries and marks go.
    auto f = datei(fremd);
    Offene_Posten_vormerken(*f, fremd, Kennung_in_Arbeit(fremd_neu), {}, s);
    Kennung_vorher_eintragen(fremd, fremd_neu, "/daten/Anderes", s);
    Kennung_vorher_quittiert(IY2, s);
    EXPECT_EQ(s.werte["Projekt_ID_vorher_0"].substr(0, 16), fremd);
    EXPECT_TRUE(s.werte["Projekt_ID_vorher_1"].empty());
    EXPECT_EQ(s.werte["Projekt_ID_offen_0"].substr(0, 16), Kennung_in_Arbeit(fremd_neu));
    EXPECT_TRUE(s.werte["Projekt_ID_offen_1"].empty());
    EXPECT_FALSE(Kennung_abgleichen(*datei(X), IY2, &s).angenommen);
    // An unreadable slot stays as it is.
    s.werte["Projekt_ID_offen_1"] = "0123456789ABCDEF x";
    Kennung_vorher_quittiert(Kennung_in_Arbeit(fremd_neu), s);
    EXPECT_EQ(s.werte["Projekt_ID_offen_0"], "0123456789ABCDEF x");
    EXPECT_TRUE(s.werte["Projekt_ID_vorher_0"].empty());
}

// What the marks say of the day switching times: written with them, rewritten
// month by month, read for the in-progress identity and for the final one
// whose acknowledgement was lost; marks of an older program (without it) and
// damaged ones say nothing. A transfer that never started takes back its
// entry and marks, and leaves those before it.
TEST(KennungVorher, TheMarksKeepWhatTheControllerHoldsOfTheDays) {
    MapSpeicher s;
    Zufall z(3);
    auto p = neues_projekt(z);
    const std::string X = "0001000200038003";
    const std::string Y = "11112222" + std::string("07DD") + *hex_fest(Kennung_Pruefteil(0x1111, 0x2222, 2013), 4);
    const std::string IY = Kennung_in_Arbeit(Y);
    const Tagesstand anfang{2013, 0x0123456789ABCDEFull, 0};
    p->Taste_geaendert[4] = 1;
    Offene_Posten_vormerken(*p, X, IY, anfang, s);
    Kennung_vorher_eintragen(X, Y, "/daten/Haus", s);
    EXPECT_EQ(Tage_vermerkt(s, IY), anfang);
    const Tagesstand fuenf{2013, 0x0123456789ABCDEFull, 0x01F};
    Tage_vermerken(IY, fuenf, s);
    EXPECT_EQ(Tage_vermerkt(s, IY), fuenf);
    EXPECT_EQ(Tage_vermerkt(s, Y), fuenf);   // Y written, its acknowledgement lost
    EXPECT_FALSE(Tage_vermerkt(s, X));
    const std::string text = s.werte["Projekt_ID_offen_0"];
    EXPECT_EQ(text.substr(text.size() - 26), " 2013 0123456789ABCDEF 01F") << text;

    // Another transfer's marks beside them, then one that never started.
    const std::string fremd = "5555666677778888";
    Offene_Posten_vormerken(*p, fremd, Kennung_in_Arbeit("9999AAAA07DD" + *hex_fest(Kennung_Pruefteil(0x9999, 0xAAAA, 2013), 4)),
                            {}, s);
    const auto vorher = s.werte;
    const std::string Z = "3333444407DD" + *hex_fest(Kennung_Pruefteil(0x3333, 0x4444, 2013), 4);
    Offene_Posten_vormerken(*p, IY, Kennung_in_Arbeit(Z), fuenf, s);
    Kennung_vorher_eintragen(IY, Z, "/daten/Haus", s);
    Uebertragung_vergessen(Z, s);
    auto ohne_leere = [](std::map<std::string, std::string> w) {
        std::erase_if(w, [](const auto& e) { return e.second.empty(); });
        return w;
    };
    EXPECT_EQ(ohne_leere(s.werte), ohne_leere(vorher));

    // Marks of an older program, and one whose day part is damaged.
    const std::string alt = text.substr(0, text.size() - 26);
    for (const std::string& t : {alt, alt + " 2013 0123456789ABCDEF 1FFF", alt + " 13 0123 01F"}) {
        SCOPED_TRACE(t);
        MapSpeicher a;
        a.werte["Projekt_ID_offen_0"] = t;
        EXPECT_FALSE(Tage_vermerkt(a, IY));
    }
    MapSpeicher a;
    a.werte["Projekt_ID_offen_0"] = alt;
    auto q = neues_projekt(z);
    Offene_Posten_anwenden(*q, IY, a);   // the older marks still count
    EXPECT_EQ(q->Taste_geaendert[4], 1);
}

TEST(ZuletztGeoeffnet, ListMovesThePathToTheFront) {
    struct Fall {
        std::vector<std::string> vorher;   // empty: empty store
        std::string pfad;
        std::vector<std::string> nachher;
        bool schreibt;
    } faelle[] = {
        {{}, "P", {"P", "---", "---", "---"}, true},
        {{"A", "B", "C", "D"}, "C", {"C", "A", "B", "D"}, true},
        {{"A", "B", "C", "D"}, "E", {"E", "A", "B", "C"}, true},
        {{"A", "B", "C", "D"}, "D", {"D", "A", "B", "C"}, true},
        {{"A", "B", "C", "D"}, "A", {"A", "B", "C", "D"}, false},
        {{"a", "B", "C", "D"}, "A", {"A", "a", "B", "C"}, true},
    };
    for (auto& f : faelle) {
        MapSpeicher s;
        for (std::size_t i = 0; i < f.vorher.size(); ++i) s.werte["last_file_" + std::to_string(i)] = f.vorher[i];
        Zuletzt_geoeffnet_merken(f.pfad, s);
        EXPECT_EQ(s.liste(), f.nachher) << f.pfad;
        EXPECT_EQ(s.schreibvorgaenge > 0, f.schreibt) << f.pfad;
        if (f.vorher.empty()) {
            EXPECT_EQ(s.werte.size(), 4u);   // "---" is written into the other three
        }
    }
}

TEST(ZuletztGeoeffnet, AdapterWritesIntoTheSettingsStore) {
    const auto ini = fs::temp_directory_path() / ("zuletzt_" + std::to_string(::getpid()) + ".ini");
    fs::remove(ini);
    {
        Einstellungsspeicher es(QString::fromStdString(ini.string()));
        Speicher_Adapter a(es);
        Zuletzt_geoeffnet_merken("/häuser/Müller", a);
        Zuletzt_geoeffnet_merken("/häuser/Meier", a);
        es.sync();
    }
    Einstellungsspeicher es(QString::fromStdString(ini.string()));
    EXPECT_EQ(es.lesen("last_file_0", "---").toStdString(), "/häuser/Meier");
    EXPECT_EQ(es.lesen("last_file_1", "---").toStdString(), "/häuser/Müller");
    EXPECT_EQ(es.lesen("last_file_2", "x").toStdString(), "---");
    fs::remove(ini);
}

} // namespace
