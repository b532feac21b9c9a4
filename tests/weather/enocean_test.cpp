#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "model/hex.h"
#include "link/protokoll.h"
#include "weather/enocean.h"
#include "weather_fixture.h"

using namespace rir;

namespace {

struct Zuordnung : ::testing::Test {
    test::Wetterumgebung u;
    Enocean_Arbeitskopie a;
    Projekt& p = u.p();

    // Receivers built in and devices addressed unless a test says otherwise.
    Zuordnung() {
        p.Empfaenger_vorhanden.fill(1);
        for (std::size_t i = 0; i < kApparate; ++i) p.Apparat_Adresse[i] = std::to_string(i % kBusadressen);
    }

    void sender(int zeile, const std::string& id, int empf, const std::string& key = {}) {
        p.Enocean_ID[static_cast<std::size_t>(zeile)] = id;
        p.Enocean_Empfaenger[static_cast<std::size_t>(zeile)] = static_cast<i16>(empf);
        p.Enocean_Schluessel[static_cast<std::size_t>(zeile)] = key;
    }
};

} // namespace

TEST_F(Zuordnung, RefusalsInOrder) {
    struct Fall {
        const char* id;
        int empf;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"", 3, "Es muss eine ID definiert werden"},
        {"12AB34CD", 255, "Es muss ein Empfänger definiert werden"},
        {"", 255, "Es muss eine ID definiert werden"},
        {"12AB34C", 3, "Die ID muss 8 Zeichen lang sein"},
        {"12AB34CG", 3, "Die ID ist nicht korrekt (falsches Zahlenformat)"},
        {"12AB34CÄ", 3, "Die ID ist nicht korrekt (falsches Zahlenformat)"},   // eight characters
        {"12AB34Ä", 3, "Die ID muss 8 Zeichen lang sein"},
        {"12ab34cd", 3, "Die ID ist nicht korrekt (falsches Zahlenformat)"},
        {"---", 3, "Die ID muss 8 Zeichen lang sein"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.id);
        u.melder.gezeigt.clear();
        a.laden(p, 17);
        a.e.id = f.id;
        a.e.empfaenger = static_cast<i16>(f.empf);
        EXPECT_FALSE(a.uebernehmen(p, u.melder));
        EXPECT_TRUE(a.abgelehnt);
        ASSERT_EQ(u.melder.gezeigt.size(), 1u);
        EXPECT_EQ(u.melder.letzter_text(), f.meldung);
        EXPECT_EQ(p.Enocean_ID[17], "");
        EXPECT_EQ(p.Enocean_Empfaenger[17], 255);
    }
}

TEST_F(Zuordnung, StoresEntryAndReceiverTableButKeepsPanelFields) {
    p.Enocean_Typ[17] = 4;
    p.Enocean_Lux[17] = 120;
    p.Enocean_Ort[17] = "Flur";
    p.Enocean_Option3[17] = 7;
    a.laden(p, 17);
    a.e.id = "12AB34CD";
    a.e.schluessel = "Taste links";
    a.e.empfaenger = 3;
    a.vorhanden[3] = 1;
    a.empfaenger_ort[3] = "Keller";
    ASSERT_TRUE(a.uebernehmen(p, u.melder));
    EXPECT_TRUE(u.melder.gezeigt.empty());
    EXPECT_EQ(p.Enocean_ID[17], "12AB34CD");
    EXPECT_EQ(p.Enocean_Schluessel[17], "Taste links");
    EXPECT_EQ(p.Enocean_Empfaenger[17], 3);
    EXPECT_EQ(p.Enocean_Typ[17], 4);
    EXPECT_EQ(p.Enocean_Lux[17], 120);
    EXPECT_EQ(p.Enocean_Ort[17], "Flur");
    EXPECT_EQ(p.Enocean_Option3[17], 7);
    EXPECT_EQ(p.Empfaenger_vorhanden[3], 1);
    EXPECT_EQ(p.Empfaenger_Ort[3], "Keller");
    EXPECT_EQ(p.Empfaenger_geaendert[3], 0);   // the installation editor marks receivers
}

TEST_F(Zuordnung, ChangingTheIdAsksAndNoStoresNothing) {
    sender(17, "11111111", 2, "alt");
    a.laden(p, 17);
    a.e.id = "22222222";
    u.melder.antworten = {Knopf::Nein};
    EXPECT_FALSE(a.uebernehmen(p, u.melder));
    ASSERT_EQ(u.melder.gezeigt.size(), 1u);
    EXPECT_EQ(u.melder.gezeigt[0].titel, "Warnung");
    EXPECT_EQ(u.melder.gezeigt[0].knoepfe, Knoepfe::JaNeinAbbrechen);
    EXPECT_EQ(p.Enocean_ID[17], "11111111");

    u.melder.antworten = {Knopf::Ja};
    EXPECT_TRUE(a.uebernehmen(p, u.melder));
    EXPECT_EQ(p.Enocean_ID[17], "22222222");

    // Only the key text changed: no question.
    u.melder.gezeigt.clear();
    a.laden(p, 17);
    a.e.schluessel = "neu";
    EXPECT_TRUE(a.uebernehmen(p, u.melder));
    EXPECT_TRUE(u.melder.gezeigt.empty());
}

// A receiver's table holds an ID once and a transmitter serves one device:
// an ID another device has is asked about whether or not the receiver
// changes, and the device's own row only when its transmitter moves.
TEST_F(Zuordnung, DuplicateIdSearchWhetherOrNotTheReceiverChanges) {
    sender(40, "ABCDEF01", 5);
    sender(17, "12345678", 5);
    a.laden(p, 17);
    a.e.id = "ABCDEF01";
    const test::Enocean_Stand vorher(p);
    u.melder.antworten = {Knopf::Ja, Knopf::Nein};   // the changed-ID question, then the move
    EXPECT_FALSE(a.uebernehmen(p, u.melder));
    ASSERT_EQ(u.melder.gezeigt.size(), 2u);
    EXPECT_EQ(u.melder.gezeigt[1].text,
              "Diese ID existiert zur Zeit im Empfänger 5 bei einem anderen Gerät (Kombination 2, Position 8). Soll "
              "sie von dort zu diesem Gerät verschoben werden?");
    EXPECT_EQ(u.melder.gezeigt[1].knoepfe, Knoepfe::JaNeinAbbrechen);
    EXPECT_TRUE(test::Enocean_Stand(p) == vorher);
    u.melder.antworten = {Knopf::Ja, Knopf::Ja};
    EXPECT_TRUE(a.uebernehmen(p, u.melder));
    EXPECT_EQ(p.Enocean_ID[17], "ABCDEF01");
    EXPECT_EQ(p.Enocean_ID[40], "");
    EXPECT_EQ(p.Enocean_Empfaenger[40], 255);

    // The receiver kept and only the key text changed: its own ID is no duplicate.
    u.melder.gezeigt.clear();
    a.laden(p, 17);
    a.e.schluessel = "neu";
    EXPECT_TRUE(a.uebernehmen(p, u.melder));
    EXPECT_TRUE(u.melder.gezeigt.empty());

    // An older file with the ID twice: moving to receiver 3 asks about every
    // row with that ID, its own first; Cancel at the second row leaves both
    // rows as they were.
    sender(40, "ABCDEF01", 5);
    const test::Enocean_Stand doppelt(p);
    u.melder.gezeigt.clear();
    a.laden(p, 17);
    a.e.empfaenger = 3;
    u.melder.antworten = {Knopf::Ja, Knopf::Abbrechen};
    EXPECT_FALSE(a.uebernehmen(p, u.melder));
    ASSERT_EQ(u.melder.gezeigt.size(), 2u);
    EXPECT_EQ(u.melder.gezeigt[0].text,
              "Diese ID existiert zur Zeit im Empfänger 5. Soll diese auf den neuen Empfänger 3 verschoben werden?");
    EXPECT_EQ(u.melder.gezeigt[1].text, u.melder.gezeigt[0].text);
    EXPECT_TRUE(test::Enocean_Stand(p) == doppelt);

    // Yes to both: the other device loses the ID only with the accepted entry.
    u.melder.antworten = {Knopf::Ja, Knopf::Ja};
    EXPECT_TRUE(a.uebernehmen(p, u.melder));
    EXPECT_EQ(p.Enocean_ID[17], "ABCDEF01");
    EXPECT_EQ(p.Enocean_Empfaenger[17], 3);
    EXPECT_EQ(p.Enocean_ID[40], "");
    EXPECT_EQ(p.Enocean_Empfaenger[40], 255);
}

// Only built-in receivers are loaded: a transmitter for another one asks to
// tick it; without the tick nothing is stored.
TEST_F(Zuordnung, AReceiverNotBuiltInIsTickedOnlyWhenTheUserSays) {
    p.Empfaenger_vorhanden[6] = 0;
    a.laden(p, 17);
    a.e.id = "0000AB12";
    a.e.empfaenger = 6;
    const test::Enocean_Stand vorher(p);
    for (Knopf nein : {Knopf::Nein, Knopf::Abbrechen}) {
        u.melder.gezeigt.clear();
        u.melder.antworten = {nein};
        EXPECT_FALSE(a.uebernehmen(p, u.melder));
        EXPECT_TRUE(a.abgelehnt);
        ASSERT_EQ(u.melder.gezeigt.size(), 1u);
        EXPECT_EQ(u.melder.gezeigt[0].text.rfind("Der Empfänger 6 ist nicht als eingebauter Empfänger angekreuzt", 0),
                  0u);
        EXPECT_TRUE(test::Enocean_Stand(p) == vorher);
    }
    u.melder.antworten = {Knopf::Ja};
    EXPECT_TRUE(a.uebernehmen(p, u.melder));
    EXPECT_EQ(a.vorhanden[6], 1);
    EXPECT_EQ(p.Empfaenger_vorhanden[6], 1);
    EXPECT_EQ(p.Enocean_Empfaenger[17], 6);
}

TEST_F(Zuordnung, ThirtyThreeTransmittersAreRefusedAndNothingIsStored) {
    for (int i = 0; i < 32; ++i) sender(100 + i, Hex8(i), 6);
    sender(40, "AAAAAAAA", 2);   // the same ID on another device
    p.Enocean_Typ[17] = 2;
    p.Enocean_Lux[17] = 50;
    p.Enocean_Option3[17] = 9;
    p.Enocean_Ort[17] = "Bad";
    const test::Enocean_Stand vorher(p);
    a.laden(p, 17);
    a.e.id = "AAAAAAAA";
    a.e.empfaenger = 6;
    a.vorhanden[6] = 1;
    u.melder.antworten = {Knopf::Ja};   // move it away from device 40
    EXPECT_FALSE(a.uebernehmen(p, u.melder));
    EXPECT_EQ(u.melder.letzter_text(), "Es können maximal 32 Sender-IDs zu einem Empfänger zugewiesen werden");
    EXPECT_TRUE(test::Enocean_Stand(p) == vorher);
    EXPECT_EQ(a.e.id, "");
    EXPECT_EQ(a.e.empfaenger, 255);

    // A later entry for a free receiver keeps the fields the window does not edit.
    a.e.id = "BBBBBBBB";
    a.e.empfaenger = 7;
    EXPECT_TRUE(a.uebernehmen(p, u.melder));
    EXPECT_EQ(p.Enocean_ID[17], "BBBBBBBB");
    EXPECT_EQ(p.Enocean_Typ[17], 2);
    EXPECT_EQ(p.Enocean_Lux[17], 50);
    EXPECT_EQ(p.Enocean_Option3[17], 9);
    EXPECT_EQ(p.Enocean_Ort[17], "Bad");
    EXPECT_EQ(p.Enocean_ID[40], "AAAAAAAA");

    // A device that already belongs to the full receiver can still be edited.
    Enocean_Arbeitskopie b;
    b.laden(p, 105);
    b.e.schluessel = "bleibt";
    EXPECT_TRUE(b.uebernehmen(p, u.melder));
    EXPECT_EQ(p.Enocean_Schluessel[105], "bleibt");
}

TEST_F(Zuordnung, ListOfTheReceiversTransmitters) {
    sender(9, "00000009", 4, "a");
    sender(3, "00000003", 4, "b");
    sender(5, "00000005", 2, "c");
    EXPECT_EQ(Andere_IDs(p, 4),
              "Andere Sender-IDs, die diesem Empfänger bereits zugewiesen sind:\r\n\r\n"
              "Empfänger-Nr.: 4\r\n1: 00000003  b\r\n2: 00000009  a\r\n");
    EXPECT_EQ(Andere_IDs(p, 255),
              "Andere Sender-IDs, die diesem Empfänger bereits zugewiesen sind:\r\n\r\nEmpfänger-Nr.: 255\r\n");
}

TEST(EnoceanArt, KindOfADeviceType) {
    EXPECT_EQ(Enocean_Art(81), 1);
    EXPECT_EQ(Enocean_Art(86), 2);
    EXPECT_EQ(Enocean_Art(87), 3);
    EXPECT_EQ(Enocean_Art(89), 5);
    EXPECT_EQ(Enocean_Art(90), 0);
    EXPECT_EQ(Enocean_Art(75), 0);
}

// ------------------------------------------------------------ learning

TEST(Lernen, SignalDisplay) {
    struct Fall {
        const char* feld;
        int balken;
        const char* text;
    };
    const Fall faelle[] = {{"01F4", 100, "100"}, {"03E8", 0, "---"}, {"0320", 100, "160"},
                           {"0007", 1, "1"},     {"03E3", 100, "199"}, {"zz00", 0, "0"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.feld);
        Lernzeile z;
        Signal_anzeigen(f.feld, z);
        EXPECT_EQ(z.balken, f.balken);
        EXPECT_EQ(z.signal_text, f.text);
    }
    EXPECT_EQ(Lerntelegramm(0, 'W'), "X0101024157000000000000");
    EXPECT_EQ(Lerntelegramm(15, 'V'), "X011F024156000000000000");
}

namespace {

struct Lernen_Sim : ::testing::Test {
    test::Wetterumgebung u;
    std::array<bool, 16> check1{};
    bool check2 = false, check3 = false;
    std::map<int, Lernzeile> zeilen;
    int stumm_bei = -1;   // receiver whose ID request the controller leaves unanswered

    Lernen_Sim() {
        u.v.Ereignisausgabe_evtl_ein = false;   // switched off earlier in this run
        u.sim.busteilnehmer = [this](const std::string& t) -> std::string {
            const int r = (Hex_nach_Zahl(t.substr(0, 4)) - 0x101) / 2;
            if (r == stumm_bei) u.sim.fehler.stumm = true;
            const char art = static_cast<char>(Hex_nach_Zahl(t.substr(8, 2)));
            const std::string nr = Hex8(r).substr(6);
            if (art == 'W') return t.substr(0, 4) + "06" + "4157" + "ABCD00" + nr + "01F4" + "00";
            return t.substr(0, 4) + "06" + "4156" + "0102030405" + nr;
        };
    }
    void fragen() {
        Leitung l = u.leitung();
        Lernabfrage(l, {[this](int i) { return check1[static_cast<std::size_t>(i)]; }, [this] { return check2; },
                        [this] { return check3; }, [this](int i, const Lernzeile& z) { zeilen[i] = z; }});
    }
};

} // namespace

TEST_F(Lernen_Sim, NothingTickedSendsNothing) {
    fragen();
    EXPECT_TRUE(u.sim.protokoll.empty());
    EXPECT_TRUE(zeilen.empty());
    EXPECT_TRUE(u.melder.gezeigt.empty());
    EXPECT_EQ(u.tcp->verbindungen, 1);
    EXPECT_FALSE(u.tcp->verbunden());
}

TEST_F(Lernen_Sim, TickedReceiversAreAskedInOrder) {
    check1[2] = check1[5] = true;
    fragen();
    ASSERT_EQ(u.telegramme().size(), 2u);
    EXPECT_EQ(u.telegramme()[0], "0105024157000000000000");
    EXPECT_EQ(u.telegramme()[1], "010B024157000000000000");
    // Each: what the controller holds, the question, the answer.
    EXPECT_EQ(u.sim.protokoll.size(), 6u);
    EXPECT_EQ(u.sim.protokoll[0].substr(0, 1), "x");
    EXPECT_EQ(u.sim.protokoll[2].substr(0, 1), "x");
    EXPECT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[5].id, "ABCD0005");
    EXPECT_EQ(zeilen[5].signal_text, "100");
    EXPECT_EQ(zeilen[5].version, "---");
    EXPECT_TRUE(u.melder.gezeigt.empty());
}

TEST_F(Lernen_Sim, DetailsAskTheVersionToo) {
    check1[1] = true;
    check3 = true;
    fragen();
    ASSERT_EQ(u.telegramme().size(), 2u);
    EXPECT_EQ(u.telegramme()[1], "0103024156000000000000");
    EXPECT_EQ(u.sim.protokoll.size(), 6u);
    EXPECT_EQ(zeilen[1].version, "01 02 03 04 05 01");
}

TEST_F(Lernen_Sim, TimeOutStopsTheQueryAndKeepsEarlierRows) {
    check2 = true;
    stumm_bei = 3;
    fragen();
    EXPECT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[2].id, "ABCD0002");
    ASSERT_EQ(u.texte().size(), 1u);
    EXPECT_EQ(u.melder.letzter_text(), "Kommunikation nicht möglich. Versuchen Sie es bitte noch einmal.");
    EXPECT_FALSE(u.tcp->verbunden());
}

TEST_F(Lernen_Sim, AStatusCodeInPlaceOfTheBusAnswerIsShownWithItsText) {
    // Through the query and through a single command: the same rule for both.
    check1[0] = true;
    u.sim.fehler.fehlercode = "F61";
    u.sim.fehler.fehlercode_bei = "x";
    fragen();
    EXPECT_TRUE(zeilen.empty());
    ASSERT_EQ(u.texte().size(), 1u);
    EXPECT_EQ(u.melder.letzter_text(), "F61: Pagegrösse überschritten.");

    u.melder.gezeigt.clear();
    u.sim.fehler.fehlercode = "F62";
    u.sim.fehler.fehlercode_bei = "x";
    Leitung l = u.leitung();
    EXPECT_EQ(Einzelbefehl_senden(l, "x", kAntwort_Busantwort), Einzelbefehl::Keine_Antwort);
    ASSERT_EQ(u.texte().size(), 1u);
    EXPECT_EQ(u.melder.letzter_text().substr(0, 4), "F62:");
}

TEST_F(Lernen_Sim, AStaleAnswerIsNotShownForAReceiverThatDidNotAnswer) {
    // Receiver 3 hears nothing and stays silent: "x" then still returns
    // receiver 2's answer, which must not appear in row 3.
    auto alt = u.sim.busteilnehmer;
    u.sim.busteilnehmer = [alt](const std::string& t) { return t.substr(0, 4) == "0107" ? std::string{} : alt(t); };
    check1[2] = check1[3] = check1[4] = true;
    check3 = true;
    fragen();
    EXPECT_EQ(zeilen[2].id, "ABCD0002");
    EXPECT_EQ(zeilen.count(3), 0u);
    EXPECT_EQ(zeilen[4].id, "ABCD0004");
    EXPECT_EQ(zeilen[4].version, "01 02 03 04 05 04");
    EXPECT_TRUE(u.melder.gezeigt.empty());
    // 2 with version; 3 asked for its ID and, as nothing new came, for its
    // version (the held answer might have been its own); 4 with version, each
    // answer asked twice with the other question between, as 3's answer may
    // still come and land in a later wait.
    EXPECT_EQ(u.telegramme().size(), 2u + 2u + 6u);
}

TEST_F(Lernen_Sim, AReceiverThatFallsSilentShowsNoEarlierAnswer) {
    check1[2] = true;
    check3 = true;
    fragen();
    ASSERT_EQ(zeilen[2].id, "ABCD0002");
    EXPECT_EQ(zeilen[2].version, "01 02 03 04 05 02");

    // Asked again and again it answers the same: still shown, the version
    // asked between two equal answers.
    check3 = false;
    for (int mal = 0; mal < 2; ++mal) {
        zeilen.clear();
        fragen();
        EXPECT_EQ(zeilen[2].id, "ABCD0002") << mal;
    }
    EXPECT_EQ(u.telegramme().back(), "0105024157000000000000");
    EXPECT_EQ(u.telegramme()[u.telegramme().size() - 2], "0105024156000000000000");

    // Now it hears the request no more: "x" still holds its last answer.
    zeilen.clear();
    u.sim.fehler.bus_stumm_nach = 0;
    fragen();
    EXPECT_EQ(zeilen.count(2), 0u);
    check3 = true;
    fragen();
    EXPECT_EQ(zeilen.count(2), 0u);
    EXPECT_TRUE(u.melder.gezeigt.empty());
}

TEST_F(Lernen_Sim, AnAnswerLaterThanTheBoundIsNotShownInTheNextRow) {
    // Only receiver 2 is on the bus, and it answers later than any bus
    // takes: its answers land in the waits for receiver 3, which heard
    // nothing. Neither row shows an ID a click would assign to it.
    auto alt = u.sim.busteilnehmer;
    u.sim.busteilnehmer = [alt](const std::string& t) { return t.substr(0, 4) == "0105" ? alt(t) : std::string{}; };
    u.sim.fehler.bus_verzoegerung_ms = kBusantwort_Frist_ms + 1000;
    check1[2] = check1[3] = true;
    fragen();
    EXPECT_EQ(zeilen.count(2), 0u);
    EXPECT_EQ(zeilen.count(3), 0u) << zeilen[3].id;
    EXPECT_TRUE(u.melder.gezeigt.empty()) << u.melder.letzter_text();
}

TEST_F(Lernen_Sim, AnAnswerLaterThanTheQuestionsPauseIsAwaited) {
    // The receiver answers 250 ms after the request; learning pauses 100 ms.
    u.sim.fehler.bus_verzoegerung_ms = 250;
    check1[2] = true;
    check3 = true;
    fragen();
    EXPECT_EQ(zeilen[2].id, "ABCD0002");
    EXPECT_EQ(zeilen[2].version, "01 02 03 04 05 02");
    EXPECT_TRUE(u.melder.gezeigt.empty());
}

TEST_F(Lernen_Sim, SerialLinkIsClearedAndClosed) {
    test::Wetterumgebung s(0);
    s.sim.busteilnehmer = u.sim.busteilnehmer;
    u.sim.busteilnehmer = nullptr;
    Leitung l = s.leitung();
    std::map<int, Lernzeile> z;
    Lernabfrage(l, {[](int i) { return i == 0; }, nullptr, nullptr, [&z](int i, const Lernzeile& r) { z[i] = r; }});
    EXPECT_EQ(z[0].id, "ABCD0000");
    EXPECT_FALSE(s.sio->offen(0));
}

// ------------------------------------------------------------ download

namespace {

// Receivers on the bus: they keep the blocks they are sent and answer the
// check with the sum of what they stored.
struct Empfaenger_Bus {
    std::map<int, std::string> tabelle;    // receiver -> 512 digits as stored
    std::map<int, std::string> puffer;
    std::map<int, int> inits;
    int falsch_r = -1, falsch_b = -1;      // this block answers a wrong sum
    int letzte_pruefung = 0;
    std::vector<std::string> folge;        // kinds of telegrams in order

    std::string operator()(const std::string& t) {
        const int r = (Hex_nach_Zahl(t.substr(0, 4)) - 0x101) / 2;
        const char art = static_cast<char>(Hex_nach_Zahl(t.substr(8, 2)));
        folge.push_back(std::string(1, art));
        auto& tab = tabelle[r];
        if (tab.empty()) tab.assign(512, '?');
        switch (art) {
        case 'C': puffer[r].clear(); break;
        case 'P': puffer[r] += t.substr(10, 8); break;
        case 'T': tab.replace(static_cast<std::size_t>(Hex_nach_Zahl(t.substr(10, 4)) * 2), 128, puffer[r]); break;
        case 'I': ++inits[r]; break;
        case 't': letzte_pruefung = Hex_nach_Zahl(t.substr(10, 4)); break;
        case 'R': {
            std::string summe = Block_Pruefsumme(tab, letzte_pruefung / 64);
            if (r == falsch_r && letzte_pruefung / 64 == falsch_b) summe = "FFFF";
            return t.substr(0, 4) + "06" + "4152" + summe;
        }
        case 'V': return t.substr(0, 4) + "08" + "4156" + "0102030405" + Hex8(r).substr(6);
        }
        return {};
    }
};

// The in-process controller with the receivers on its bus, and a project.
struct Empfaengeranlage {
    test::Wetterumgebung u;
    Projekt& p = u.p();
    Empfaenger_Bus bus;
    std::vector<int> fortschritt;
    std::vector<std::string> status;

    Empfaengeranlage() {
        u.sim.busteilnehmer = [this](const std::string& t) { return bus(t); };
    }
    Empfaengeranlage(const Empfaengeranlage&) = delete;
    void sender(int zeile, const std::string& id, int empf, const std::string& adresse, int lux) {
        const auto z = static_cast<std::size_t>(zeile);
        p.Enocean_ID[z] = id;
        p.Enocean_Empfaenger[z] = static_cast<i16>(empf);
        p.Apparat_Adresse[z] = adresse;
        p.Enocean_Lux[z] = static_cast<i16>(lux);
    }
    int laden(bool alle = false) {
        Leitung l = u.leitung();
        return Empfaenger_Download(p, l, alle, {[this](int w) { fortschritt.push_back(w); },
                                                [this](const std::string& s) { status.push_back(s); }});
    }
};

struct Download : ::testing::Test, Empfaengeranlage {};

} // namespace

TEST_F(Download, TableFromAssignments) {
    sender(300, "0A0B0C0D", 3, "12", 200);
    sender(20, "01020304", 3, "255", 0);
    sender(21, "FFFFFFFF", 4, "1", 1);
    std::string t, f;
    ASSERT_TRUE(Empfaenger_Tabelle_bilden(p, 3, t, f));
    ASSERT_EQ(t.size(), 512u);
    EXPECT_EQ(t.substr(0, 32), "01020304FF0000000A0B0C0D0CC80000");
    EXPECT_EQ(t.substr(32), std::string(480, '0'));
    EXPECT_EQ(Block_Pruefsumme(t, 0), Hex4(1 + 2 + 3 + 4 + 255 + 10 + 11 + 12 + 13 + 12 + 200, u.melder));
    EXPECT_EQ(Block_Pruefsumme(t, 1), "0000");
    EXPECT_EQ(Block_Pruefsumme(std::string(512, 'F'), 3), "3FC0");   // 64 x 255 = 16320
}

TEST_F(Download, MoreThanThirtyTwoTransmittersAreNoTable) {
    for (int i = 0; i < 32; ++i) sender(i, Hex8(i + 1), 0, "7", 0);
    std::string t, f;
    ASSERT_TRUE(Empfaenger_Tabelle_bilden(p, 0, t, f));
    EXPECT_EQ(t.size(), 512u);
    EXPECT_EQ(t.substr(31 * 16, 8), "00000020");

    sender(40, "00000021", 0, "7", 0);
    EXPECT_FALSE(Empfaenger_Tabelle_bilden(p, 0, t, f));
    EXPECT_EQ(f, "Empfänger-Nr. 0 wird nicht gesendet: 33 Sender-IDs zugewiesen. Es können maximal 32 Sender-IDs zu "
                 "einem Empfänger zugewiesen werden.");
}

// A receiver whose table cannot be built (one device it cannot send, or too
// many) is named and keeps its mark; it holds back no other receiver, which
// is sent, checked and cleared as ever.
TEST_F(Download, AReceiverThatCannotBeSentHoldsBackNoOther) {
    struct Fall {
        const char* name;
        std::function<void(Empfaengeranlage&)> fehler;   // puts the fault into receiver 1
        const char* kasten;
    };
    const Fall faelle[] = {
        {"an ID of seven digits", [](Empfaengeranlage& d) { d.sender(33, "0102030", 1, "4", 0); },
         "Empfänger-Nr. 1 wird nicht gesendet: Sender-ID \"0102030\" (Kombination 2, Position 1): Die ID muss 8 "
         "Zeichen lang sein."},
        {"a device without an address", [](Empfaengeranlage& d) { d.sender(33, "01020304", 1, "", 0); },
         "Empfänger-Nr. 1 wird nicht gesendet: Sender-ID \"01020304\" (Kombination 2, Position 1): Das Gerät hat "
         "keine gültige Adresse (nur Zahlen von 0 bis 255 erlaubt), und der Empfänger meldet seine Tasten unter "
         "dieser Adresse. Bitte Adresse definieren."},
        {"an address past 255", [](Empfaengeranlage& d) { d.sender(33, "01020304", 1, "256", 0); }, nullptr},
        {"a negative address", [](Empfaengeranlage& d) { d.sender(33, "01020304", 1, "-1", 0); }, nullptr},
        {"a Lux value past 255", [](Empfaengeranlage& d) { d.sender(33, "01020304", 1, "4", 256); },
         "Empfänger-Nr. 1 wird nicht gesendet: Sender-ID \"01020304\" (Kombination 2, Position 1): Der Lux-Wert des "
         "Geräts ist ungültig (nur Zahlen von 0 bis 255 erlaubt)."},
        {"33 transmitters",
         [](Empfaengeranlage& d) {
             for (int i = 0; i < 33; ++i) d.sender(100 + i, Hex8(0x100 + i), 1, "9", 0);
         },
         nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Empfaengeranlage d;
        d.sender(7, "0A0B0C0D", 0, "12", 200);   // receiver 0 comes first, receiver 2 after
        d.sender(8, "0A0B0C0E", 2, "13", 0);
        f.fehler(d);
        for (std::size_t r : {0u, 1u, 2u}) d.p.Empfaenger_vorhanden[r] = d.p.Empfaenger_geaendert[r] = 1;
        EXPECT_EQ(d.laden(), kDownload_unbestaetigt);
        ASSERT_EQ(d.u.texte().size(), 1u);
        if (f.kasten) EXPECT_EQ(d.u.texte()[0], f.kasten);
        else EXPECT_EQ(d.u.texte()[0].rfind("Empfänger-Nr. 1 wird nicht gesendet: ", 0), 0u) << d.u.texte()[0];
        EXPECT_EQ(d.status.back(), "Nicht alle Empfänger sind aktualisiert. Nicht gesendet: Empfänger-Nr. 1.");
        // Nothing went to receiver 1; the others hold their tables.
        for (const std::string& t : d.u.telegramme()) EXPECT_NE(t.substr(0, 4), "0103") << t;
        EXPECT_EQ(d.bus.tabelle[0].substr(0, 16), "0A0B0C0D0CC80000");
        EXPECT_EQ(d.bus.tabelle[2].substr(0, 16), "0A0B0C0E0D000000");
        EXPECT_EQ(d.p.Empfaenger_geaendert[0], 0);
        EXPECT_EQ(d.p.Empfaenger_geaendert[1], 1);
        EXPECT_EQ(d.p.Empfaenger_geaendert[2], 0);
        EXPECT_EQ(d.fortschritt.size(), 48u);
    }
}

TEST_F(Download, WritesInitialisesChecksAndClearsTheFlag) {
    sender(300, "0A0B0C0D", 3, "12", 200);
    sender(20, "01020304", 3, "255", 0);
    p.Empfaenger_vorhanden[3] = 1;
    p.Empfaenger_geaendert[3] = 1;
    p.Empfaenger_vorhanden[4] = 1;   // built in, unchanged: not sent
    EXPECT_EQ(laden(), kDownload_fertig);
    EXPECT_TRUE(u.melder.gezeigt.empty());
    EXPECT_EQ(bus.tabelle[3].substr(0, 32), "01020304FF0000000A0B0C0D0CC80000");
    EXPECT_EQ(bus.tabelle[3].substr(32), std::string(480, '0'));
    EXPECT_EQ(bus.inits[3], 1);
    EXPECT_EQ(bus.tabelle.count(4), 0u);
    EXPECT_EQ(p.Empfaenger_geaendert[3], 0);
    // 4 x (C, 16 P, T), I, 4 x (t, R); blocks 2 and 3 have the sum of block 1,
    // so the version is asked between, and they are checked once more.
    EXPECT_EQ(u.telegramme().size(), 4u * 18u + 1u + 8u + 2u * 3u);
    EXPECT_EQ(u.telegramme()[17], "0107054154000040000000");
    EXPECT_EQ(u.telegramme()[2 * 18 + 17], "0107054154008040000000");
    EXPECT_EQ(u.telegramme()[1], "0107064150010203040000");
    EXPECT_EQ(u.anzahl_befehle("&"), 6);
    ASSERT_EQ(fortschritt.size(), 48u);
    EXPECT_EQ(fortschritt.front(), 1);
    EXPECT_EQ(fortschritt.back(), 48);
    EXPECT_NE(std::find(status.begin(), status.end(), "Empfänger-Nr. 3 Meldung 505 von 505 in Arbeit..."), status.end());
    EXPECT_NE(std::find(status.begin(), status.end(), "Empfänger-Nr. 3 initialisieren..."), status.end());
    EXPECT_NE(std::find(status.begin(), status.end(), "Daten von Empfänger-Nr. 3  überprüfen..."), status.end());
    EXPECT_EQ(status.back(), "Alle Empfänger sind jetzt aktualisiert.");
    EXPECT_FALSE(u.tcp->verbunden());
}

TEST_F(Download, NothingSelectedSendsNothing) {
    EXPECT_EQ(laden(true), kDownload_fertig);
    EXPECT_TRUE(u.sim.protokoll.empty());
    EXPECT_EQ(fortschritt.size(), 48u);
    EXPECT_EQ(status, (std::vector<std::string>{"Alle Empfänger sind jetzt aktualisiert."}));
}

// A receiver not built in is never loaded; with transmitters and changes
// waiting it is named, its mark stays, and the download is no success.
TEST_F(Download, AReceiverNotBuiltInIsNamedAsNotUpdated) {
    sender(1, "01020304", 2, "1", 0);
    p.Empfaenger_geaendert[2] = 1;
    p.Empfaenger_geaendert[7] = 1;   // marked, but no transmitter left: nothing to load
    for (bool alle : {false, true}) {
        status.clear();
        EXPECT_EQ(laden(alle), kDownload_unbestaetigt);
        EXPECT_TRUE(u.sim.protokoll.empty());
        EXPECT_EQ(status.back(), "Nicht alle Empfänger sind aktualisiert. Nicht eingebaut: Empfänger-Nr. 2.");
        EXPECT_EQ(p.Empfaenger_geaendert[2], 1);
    }
}

TEST_F(Download, AllBuiltInReceiversWhenTicked) {
    p.Empfaenger_vorhanden[0] = p.Empfaenger_vorhanden[9] = 1;
    EXPECT_EQ(laden(true), kDownload_fertig);
    EXPECT_EQ(bus.inits.size(), 2u);
    EXPECT_EQ(bus.tabelle[9], std::string(512, '0'));
}

TEST_F(Download, WrongChecksumKeepsTheReceiverMarkedAndEndsAsAFailure) {
    p.Empfaenger_vorhanden[3] = p.Empfaenger_geaendert[3] = 1;
    p.Empfaenger_vorhanden[5] = p.Empfaenger_geaendert[5] = 1;
    p.Empfaenger_vorhanden[7] = p.Empfaenger_geaendert[7] = 1;
    bus.falsch_r = 3;
    bus.falsch_b = 1;
    EXPECT_EQ(laden(), kDownload_unbestaetigt);
    EXPECT_EQ(u.texte(), (std::vector<std::string>{"Prüfsumme falsch in EnOcean-Empfänger 3!"}));
    // Blocks 2 and 3 of receiver 3 are still checked, and so are the others.
    const auto& t = u.telegramme();
    EXPECT_NE(std::find(t.begin(), t.end(), "010705417400C040000000"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "010F05417400C040000000"), t.end());
    EXPECT_EQ(p.Empfaenger_geaendert[3], 1);
    EXPECT_EQ(p.Empfaenger_geaendert[5], 0);
    EXPECT_EQ(p.Empfaenger_geaendert[7], 0);
    EXPECT_EQ(status.back(), "Nicht alle Empfänger sind aktualisiert. Fehlerhaft: Empfänger-Nr. 3.");

    // The next download sends receiver 3 again, and only it.
    bus.falsch_r = -1;
    bus.inits.clear();
    EXPECT_EQ(laden(), kDownload_fertig);
    EXPECT_EQ(bus.inits, (std::map<int, int>{{3, 1}}));
    EXPECT_EQ(p.Empfaenger_geaendert[3], 0);
    EXPECT_EQ(status.back(), "Alle Empfänger sind jetzt aktualisiert.");
}

TEST_F(Download, AnAnswerOfAnotherReceiverConfirmsNothing) {
    // Both tables are empty, so both block sums are "0000"; receiver 3 never
    // answers the check, and "x" still holds receiver 2's last answer, which
    // nothing tells from one of receiver 3 with the same sum.
    p.Empfaenger_vorhanden[2] = p.Empfaenger_geaendert[2] = 1;
    p.Empfaenger_vorhanden[3] = p.Empfaenger_geaendert[3] = 1;
    auto alt = u.sim.busteilnehmer;
    u.sim.busteilnehmer = [alt](const std::string& t) {
        const std::string a = alt(t);
        return t.substr(0, 4) == "0107" ? std::string{} : a;
    };
    EXPECT_EQ(laden(), kDownload_unbestaetigt);
    EXPECT_EQ(p.Empfaenger_geaendert[2], 0);
    EXPECT_EQ(p.Empfaenger_geaendert[3], 1);
    // Not confirmed, neither called silent nor invalid.
    ASSERT_EQ(u.texte().size(), 1u);
    EXPECT_EQ(u.melder.letzter_text(), "Die Daten von EnOcean-Empfänger 3 sind nicht bestätigt: Die Antwort auf die "
                                       "Prüfung eines Blocks war von der Busantwort davor nicht sicher zu "
                                       "unterscheiden. Er wird beim nächsten Senden wieder aktualisiert.");
    EXPECT_EQ(status.back(), "Nicht alle Empfänger sind aktualisiert. Nicht bestätigt: Empfänger-Nr. 3.");
}

TEST_F(Download, AReceiverThatFallsSilentIsNeverReportedAsUpdated) {
    // Up to 8 transmitters: blocks 1 to 3 all sum to "0000". The receiver
    // answers the checks of blocks 0 and 1 and then nothing more, so "x"
    // keeps returning its answer for block 1, whose sum is right for 2 and 3.
    sender(10, "0A0B0C0D", 3, "12", 200);
    sender(11, "01020304", 3, "7", 0);
    p.Empfaenger_vorhanden[3] = p.Empfaenger_geaendert[3] = 1;
    u.sim.fehler.bus_stumm_nach = 2;
    EXPECT_EQ(laden(), kDownload_unbestaetigt);
    EXPECT_EQ(p.Empfaenger_geaendert[3], 1);
    EXPECT_EQ(status.back(), "Nicht alle Empfänger sind aktualisiert. Nicht bestätigt: Empfänger-Nr. 3.");
    ASSERT_EQ(u.texte().size(), 1u);   // once for the receiver, not for each block
    EXPECT_EQ(u.melder.letzter_text().rfind("Die Daten von EnOcean-Empfänger 3 sind nicht bestätigt:", 0), 0u);
    u.melder.gezeigt.clear();

    // Answering again, it is confirmed; twice in a row too, although every
    // answer of the second run equals one the controller held before.
    u.sim.fehler.bus_stumm_nach = -1;
    for (int lauf = 0; lauf < 2; ++lauf) {
        p.Empfaenger_geaendert[3] = 1;
        EXPECT_EQ(laden(), kDownload_fertig) << lauf;
        EXPECT_EQ(p.Empfaenger_geaendert[3], 0);
        EXPECT_EQ(status.back(), "Alle Empfänger sind jetzt aktualisiert.");
    }
}

TEST_F(Download, BlocksOfOneSumAreNotConfirmedWithoutAnAnswerBetween) {
    // The receiver answers its checks but not the version: blocks 1 to 3 are
    // empty, so their answers are alike and nothing tells the answer to
    // block 2 from the one to block 1 still held. Not confirmed, and not
    // called silent: it answered.
    sender(10, "0A0B0C0D", 3, "12", 200);
    p.Empfaenger_vorhanden[3] = p.Empfaenger_geaendert[3] = 1;
    auto alt = u.sim.busteilnehmer;
    u.sim.busteilnehmer = [alt](const std::string& t) { return t.substr(6, 4) == "4156" ? std::string{} : alt(t); };
    EXPECT_EQ(laden(), kDownload_unbestaetigt);
    EXPECT_EQ(status.back(), "Nicht alle Empfänger sind aktualisiert. Nicht bestätigt: Empfänger-Nr. 3.");
    EXPECT_EQ(u.texte(), (std::vector<std::string>{
                             "Die Daten von EnOcean-Empfänger 3 sind nicht bestätigt: Die Antwort auf die Prüfung eines "
                             "Blocks war von der Busantwort davor nicht sicher zu unterscheiden. Er wird beim nächsten "
                             "Senden wieder aktualisiert."}));
    EXPECT_EQ(p.Empfaenger_geaendert[3], 1);
    // Blocks 0 and 1 confirmed, block 2 asked once and the version in vain,
    // block 3 not asked.
    EXPECT_EQ(std::count(bus.folge.begin(), bus.folge.end(), "R"), 3);
    EXPECT_EQ(std::count(u.telegramme().begin(), u.telegramme().end(), "0107024156000000000000"), 1);
}

TEST_F(Download, AReceiverThatAnswersLateIsAwaitedForABoundedTime) {
    // Blocks 1 to 3 sum to "0000", so blocks 2 and 3 need the version asked
    // in between: every answer is awaited, the first and the later ones.
    sender(10, "0A0B0C0D", 3, "12", 200);
    struct Fall {
        int verzoegerung_ms;
        int ergebnis;
        const char* status;
    };
    const Fall faelle[] = {
        {150, kDownload_fertig, "Alle Empfänger sind jetzt aktualisiert."},
        {kBusantwort_Frist_ms - 2 * kBusantwort_Schritt_ms, kDownload_fertig, "Alle Empfänger sind jetzt aktualisiert."},
        // Later than the bound: not waited for without end, and never taken
        // as confirmed (a late answer may land in a later block's check).
        {3000, kDownload_unbestaetigt, "Nicht alle Empfänger sind aktualisiert."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.verzoegerung_ms);
        p.Empfaenger_vorhanden[3] = p.Empfaenger_geaendert[3] = 1;
        u.sim.fehler.bus_verzoegerung_ms = f.verzoegerung_ms;
        const auto beginn = u.uhr.monoton_ms();
        EXPECT_EQ(laden(), f.ergebnis);
        EXPECT_EQ(status.back().rfind(f.status, 0), 0u) << status.back();
        EXPECT_EQ(p.Empfaenger_geaendert[3], f.ergebnis == kDownload_fertig ? 0 : 1);
        if (f.ergebnis == kDownload_fertig) EXPECT_TRUE(u.melder.gezeigt.empty()) << u.melder.letzter_text();
        // At most three bounded waits per block.
        EXPECT_LE(u.uhr.monoton_ms() - beginn, 4 * 3 * (kBusantwort_Frist_ms + kBusantwort_Schritt_ms));
        u.uhr.warten(5000);   // what is still under way has come before the next case
    }
}

TEST_F(Download, AnAnswerLaterThanTheBoundIsTakenForNoLaterCheck) {
    // Both receivers answer later than any bus takes, so receiver 3's
    // answers land in the checks of receiver 5, whose sums differ. Neither
    // receiver is called wrong, nor confirmed.
    sender(10, "0A0B0C0D", 3, "12", 200);
    sender(11, "01020304", 5, "7", 0);
    for (std::size_t r : {3u, 5u}) p.Empfaenger_vorhanden[r] = p.Empfaenger_geaendert[r] = 1;
    u.sim.fehler.bus_verzoegerung_ms = kBusantwort_Frist_ms + 1000;
    EXPECT_EQ(laden(), kDownload_unbestaetigt);
    EXPECT_EQ(status.back(), "Nicht alle Empfänger sind aktualisiert. Nicht bestätigt: Empfänger-Nr. 3, 5.");
    for (const std::string& t : u.texte()) EXPECT_EQ(t.find("Prüfsumme falsch"), std::string::npos) << t;
    EXPECT_EQ(p.Empfaenger_geaendert[3], 1);
    EXPECT_EQ(p.Empfaenger_geaendert[5], 1);
}

TEST(Busfrage, AnAnswerLaterThanTheBoundIsNeverTakenForALaterQuestion) {
    // One device that answers every question d ms after it was asked; the
    // controller holds its answer to the same question from before, so the
    // first wait sees nothing new and the version is asked in between. The
    // identifier in front is not the one asked: it is never looked at.
    const std::string summe_alt = "0106044152111100000000000000", summe = "0106044152222200000000000000";
    const std::string version = "0106084156010200030000000000";
    struct Fall {
        int d;
        bool frisch;
    };
    for (const Fall& f : {Fall{300, true}, Fall{kBusantwort_Frist_ms - 100, true}, Fall{kBusantwort_Frist_ms + 900, false},
                          Fall{2 * kBusantwort_Frist_ms + 500, false}}) {
        SCOPED_TRACE(f.d);
        TestUhr uhr;
        std::vector<std::pair<std::int64_t, std::string>> unterwegs;   // due time, answer
        std::string gehalten = summe_alt;
        Busfrage_Wege wege;
        wege.ausloesen = [&](char was) {
            unterwegs.emplace_back(uhr.monoton_ms() + f.d, was == 't' ? summe : version);
            return true;
        };
        wege.holen = [&](std::string& a) {
            for (const auto& [faellig, antwort] : unterwegs)
                if (faellig <= uhr.monoton_ms()) gehalten = antwort;
            std::erase_if(unterwegs, [&](const auto& u) { return u.first <= uhr.monoton_ms(); });
            a = gehalten;
            return true;
        };
        std::string antwort, vorher;
        const Busantwort art = Busfrage(uhr, wege, 't', 'V', antwort, vorher);
        EXPECT_EQ(art == Busantwort::Frisch, f.frisch) << static_cast<int>(art);
        if (art == Busantwort::Frisch) EXPECT_EQ(antwort, summe);
        EXPECT_EQ(vorher, summe_alt);
    }
}

TEST_F(Download, FailedInitialisingKeepsEveryFlag) {
    p.Empfaenger_vorhanden[3] = p.Empfaenger_geaendert[3] = 1;
    p.Empfaenger_vorhanden[5] = p.Empfaenger_geaendert[5] = 1;
    auto alt = u.sim.busteilnehmer;
    u.sim.busteilnehmer = [this, alt](const std::string& t) {
        if (t.substr(6, 4) == "4149") u.sim.fehler.stumm = true;
        return alt(t);
    };
    EXPECT_EQ(laden(), 13);
    EXPECT_EQ(status.back(), "Fehler 13 bei der Kommunikation.");
    EXPECT_EQ(p.Empfaenger_geaendert[3], 1);
    EXPECT_EQ(p.Empfaenger_geaendert[5], 1);
    EXPECT_FALSE(u.tcp->verbunden());
}

TEST_F(Download, RefusedTelegramGivesItsStepCode) {
    p.Empfaenger_vorhanden[0] = p.Empfaenger_geaendert[0] = 1;
    int n = 0;
    auto alt = u.sim.busteilnehmer;
    // The third data piece of block 1 goes unanswered.
    u.sim.busteilnehmer = [&, alt](const std::string& t) {
        if (++n == 18 + 4) u.sim.fehler.stumm = true;
        return alt(t);
    };
    EXPECT_EQ(laden(), 5);
    EXPECT_EQ(status.back(), "Fehler 5 bei der Kommunikation.");
    EXPECT_EQ(p.Empfaenger_geaendert[0], 1);
}

TEST_F(Download, UnansweredFetchEndsWithCodeZero) {
    p.Empfaenger_vorhanden[2] = p.Empfaenger_geaendert[2] = 1;
    auto alt = u.sim.busteilnehmer;
    u.sim.busteilnehmer = [this, alt](const std::string& t) {
        const std::string a = alt(t);
        // The link drops at the next command, the "x" that fetches the block sum.
        if (t.substr(6, 4) == "4152") u.sim.fehler.trennen_nach = static_cast<int>(u.sim.protokoll.size());
        return a;
    };
    EXPECT_EQ(laden(), 0);
    EXPECT_EQ(u.melder.letzter_text(), "Kommunikation nicht möglich. Versuchen Sie es bitte noch einmal.");
    EXPECT_EQ(status.back(), "Fehler 0 bei der Kommunikation.");
    EXPECT_EQ(p.Empfaenger_geaendert[2], 1);
}
