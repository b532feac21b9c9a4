#include <functional>
// The transfer sequence, the erase, the restart and the info query against the
// simulated controller in the same process.
#include <gtest/gtest.h>

#include "link/can.h"
#include "link/fehlertabellen.h"
#include "link/kennung.h"
#include "link/protokoll.h"
#include "transfer/init_flash_hilfe.h"
#include "transfer/sendepruefung.h"
#include "transfer/uhrdaten.h"

using namespace rir;
using namespace rir::test;

namespace {

bool endet_mit(const std::string& t, const std::string& ende) {
    return t.size() >= ende.size() && t.compare(t.size() - ende.size(), ende.size(), ende) == 0;
}

bool enthaelt(const std::string& t, const std::string& teil) { return t.find(teil) != std::string::npos; }

Bedienzustand ohne_senden() {
    Bedienzustand z = Bedienzustand::alle(true);
    z.command[2] = false;
    z.check1 = false;
    return z;
}

} // namespace

// A new project and a filled one reach an erased controller whole.
TEST(Uebertragung, FirstTransferAfterEraseWritesWhatTheEncodersGive) {
    for (const bool gefuellt : {false, true}) {
        SCOPED_TRACE(gefuellt ? "filled project" : "new project");
        Anlage an;
        if (gefuellt) fuellen(*an.p);
        const std::string alte_id = an.p->Projekt_ID;
        an.loeschen();
        ASSERT_EQ(an.ablauf->Sende_Ergebnis, 0);
        // the erased controller holds the identity the project took
        ASSERT_EQ(an.sim.projekt_id(), an.p->Projekt_ID);
        EXPECT_NE(an.p->Projekt_ID, alte_id);
        const std::string geloescht = an.p->Projekt_ID;
        EXPECT_EQ(an.melder.letzter_text(), "Senden ist jetzt möglich");
        EXPECT_EQ(an.anzeige.fokus_auf, 3);

        an.sim.protokoll.clear();
        an.melder.gezeigt.clear();
        ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        ASSERT_EQ(an.melder.gezeigt.size(), 1u);   // only the restart question
        EXPECT_EQ(an.melder.gezeigt[0].titel, "Neustart VEVavezov?");

        pruefe_speicher(an, *an.p, *an.a);
        EXPECT_NE(an.p->Projekt_ID, alte_id);
        EXPECT_EQ(an.sim.projekt_id(), an.p->Projekt_ID);
        EXPECT_EQ(an.sim.hex_lesen(0x808, 24), hex_text(Bytes(std::begin("Villa Sonnenhang        "),
                                                                 std::begin("Villa Sonnenhang        ") + 24)));
        EXPECT_EQ(an.p->Projekt_geaendert, 1);
        EXPECT_EQ(an.p->Uhrdaten_geaendert, 0);
        for (auto f : an.p->Taste_geaendert) ASSERT_EQ(f, 0);
        for (auto f : an.p->Uhr_geaendert) ASSERT_EQ(f, 0);
        for (auto f : an.p->Timer_geaendert) ASSERT_EQ(f, 0);
        for (auto f : an.p->LedGeaendert) ASSERT_EQ(f, 0);

        // order of the gates, no lock without the option
        ASSERT_GE(an.sim.protokoll.size(), 6u);
        EXPECT_EQ(std::vector<std::string>(an.sim.protokoll.begin(), an.sim.protokoll.begin() + 5),
                  (std::vector<std::string>{"%", "i69", "V56", "D0008000008079B", "R52"}));
        EXPECT_EQ(an.anzahl_mit('L'), 1);   // "LS" only
        EXPECT_EQ(an.anzahl("*"), 0);

        const std::string n = gefuellt ? "3" : "0";
        const std::string erwartet_ende = "Eingangsereignisse Switch: " + n + "\r\nEingangsereignisse Dimmer: " + n +
                                          "\r\nUhr-Ereignisse Switch: " + (gefuellt ? "1" : "0") +
                                          "\r\nUhr-Ereignisse Dimmer: " + (gefuellt ? "1" : "0") +
                                          "\r\nTimer-Ereignisse Switch: " + (gefuellt ? "1" : "0") +
                                          "\r\nTimer-Ereignisse Dimmer: " + (gefuellt ? "1" : "0") +
                                          "\r\nTasten-LEDs: 256\r\nCode senden: " + an.p->Projekt_ID + "\r\n";
        EXPECT_TRUE(endet_mit(an.anzeige.text, erwartet_ende)) << an.anzeige.text;
        EXPECT_TRUE(an.anzeige.text.rfind("Code holen: " + geloescht + "\r\r\n", 0) == 0) << an.anzeige.text;
        EXPECT_EQ(an.anzeige.bedienzustand, Bedienzustand::alle(true));
        EXPECT_FALSE(an.anzeige.sanduhr_an);
        EXPECT_FALSE(an.tcp.verbunden());
    }
}

TEST(Uebertragung, ProgressBarsFollowBlocksAndLoops) {
    Anlage an;
    an.loeschen();
    an.anzeige.balken.clear();
    ASSERT_EQ(an.senden(), Sendeausgang::Fertig);
    const auto& b = an.anzeige.balken;
    ASSERT_GE(b.size(), 8u);
    for (int s = 1; s <= 8; ++s) {
        EXPECT_DOUBLE_EQ(b[static_cast<std::size_t>(s - 1)].first, s);
        EXPECT_DOUBLE_EQ(b[static_cast<std::size_t>(s - 1)].second, 11.0 * s);
    }
    // the first day (1 January) is 0 %, the last 100 %
    EXPECT_DOUBLE_EQ(b[8].second, 0);
    EXPECT_DOUBLE_EQ(b[8 + 371].second, 100);
    EXPECT_NEAR(b[8 + 371].first, 22.2, 1e-9);
    // each record loop ends at its base + 11.1, the key LEDs at 99.9; the
    // acknowledged identity completes the whole operation
    EXPECT_NEAR(b[8 + 372 + 1023].first, 33.3, 1e-9);
    EXPECT_NEAR(b[b.size() - 2].first, 99.9, 1e-9);
    EXPECT_DOUBLE_EQ(b.back().first, 100);
    EXPECT_DOUBLE_EQ(b.back().second, 100);
}

// After a complete transfer only what changed goes out again, with the fixed items.
TEST(Uebertragung, SecondTransferSendsOnlyTheChangedRecord) {
    Anlage an;
    fuellen(*an.p);
    an.loeschen();
    ASSERT_EQ(an.senden(), Sendeausgang::Fertig);
    const std::string erste_id = an.p->Projekt_ID;

    an.neu_oeffnen();   // identity gate closed again
    an.p->Taste_Ausgang[7][40] = 1;
    an.p->Taste_geaendert[7] = 1;
    an.sim.protokoll.clear();
    ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();

    std::vector<std::string> bereiche;
    for (const auto& b : an.sim.protokoll)
        if (b[0] == 'D') bereiche.push_back(b.substr(0, 13));
    // The identity read twice before the project and twice again before the
    // new identity is written; the identity area written twice: its
    // in-progress form before the project, the new identity after it.
    const std::string lesen = "D000800000807";
    EXPECT_EQ(bereiche, (std::vector<std::string>{lesen, lesen, "D00080000081F", "D006000006" + std::string("0C9"),
                                                  "D362000362052", "D00B80000B8CB", "D00BC0000BCFF", lesen, lesen,
                                                  "D00080000081F"}));
    EXPECT_EQ(an.anzahl_mit('W'), 6);
    for (const char* block : {"A", "Q", "T", "P", "H", "M"}) EXPECT_EQ(an.anzahl_mit(block[0]), 1) << block;
    EXPECT_NE(an.p->Projekt_ID, erste_id);
    pruefe_speicher(an, *an.p, *an.a);
}

// The program was closed after a monitor lost its link: it does not know
// that the event output is on, and on a busy bus an event line comes before
// the reply to the transfer's "i". The transfer takes the reply behind it,
// as every other user of the link does.
TEST(Uebertragung, EventLineBeforeTheReplyToItsFirstCommandIsNotTakenForIt) {
    Anlage an;
    fuellen(*an.p);
    an.loeschen();
    ASSERT_EQ(an.senden(), Sendeausgang::Fertig);
    an.neu_oeffnen();
    an.sim.ereignisse_ein = true;
    an.sim.ereignis_vor_antwort = true;
    an.p->Taste_Ausgang[7][40] = 1;
    an.p->Taste_geaendert[7] = 1;
    an.sim.protokoll.clear();
    ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
    EXPECT_EQ(an.anzahl_mit('i'), 1);
    EXPECT_FALSE(an.sim.ereignisse_ein);
    pruefe_speicher(an, *an.p, *an.a);
}

TEST(Uebertragung, TwoTransfersWithoutEditSendNoRecords) {
    Anlage an;
    fuellen(*an.p);
    an.loeschen();
    ASSERT_EQ(an.senden(), Sendeausgang::Fertig);
    an.p->Projekt_geaendert = 0;
    an.sim.protokoll.clear();
    ASSERT_EQ(an.senden(), Sendeausgang::Fertig);
    EXPECT_EQ(an.anzahl_mit('W'), 4);   // in-progress identity, weather, summer time, identity
    EXPECT_EQ(an.anzahl_mit('L'), 1);
    EXPECT_EQ(an.p->Projekt_geaendert, 1);
}

TEST(Uebertragung, UntitledProjectIsRefusedBeforeAnythingIsSent) {
    Anlage an;
    an.p->Projekt_Pfad = "Namenlos";
    EXPECT_EQ(an.senden(), Sendeausgang::Namenlos);
    EXPECT_TRUE(an.sim.protokoll.empty());
    ASSERT_EQ(an.melder.gezeigt.size(), 1u);
    EXPECT_EQ(an.melder.gezeigt[0].text, "Sie sollten das aktuelle Projekt vorher speichern.\r\n\r\n");
    EXPECT_EQ(an.melder.gezeigt[0].titel, "Information");
    EXPECT_EQ(an.melder.gezeigt[0].symbol, Symbol::Information);
    EXPECT_EQ(an.melder.pieps, 1);
    EXPECT_TRUE(an.anzeige.rahmen_sichtbar);
    EXPECT_EQ(an.anzeige.bedienzustand, Bedienzustand::alle(true));
    // the switching times were computed all the same
    EXPECT_FALSE(an.a->Sonnenaufgang_Tabelle[6][21].empty());
}

TEST(Uebertragung, DifferentIdentityIsRefusedUntilAnErase) {
    Anlage an;
    fuellen(*an.p);
    EXPECT_EQ(an.senden(), Sendeausgang::Abgelehnt);
    ASSERT_FALSE(an.melder.gezeigt.empty());
    const Meldung& m = an.melder.gezeigt.back();
    // It says why, and the way on.
    EXPECT_EQ(m.text, "PC und VEVavezov sind nicht synchronisiert. Bitte zuerst Initialisieren.\r\n\r\n"
                      "Der VEVavezov meldet die Projektkennung FFFFFFFFFFFFFFFF, die Projektdatei hat die Kennung " +
                          an.p->Projekt_ID +
                          ". Entweder hat der VEVavezov zuletzt ein anderes Projekt oder einen anderen Stand "
                          "erhalten, oder die Projektdatei wurde nach \"Initialisieren\" eines anderen VEVavezov "
                          "gespeichert.\r\n\r\nWählen Sie \"Initialisieren\" und danach \"Daten zum VEVavezov "
                          "senden\": Das Projekt wird dann vollständig übertragen.");
    EXPECT_EQ(m.symbol, Symbol::Keins);
    EXPECT_TRUE(m.titel.empty());
    EXPECT_EQ(an.anzahl_mit('A'), 0);
    EXPECT_EQ(an.anzahl_mit('W'), 0);
    EXPECT_EQ(an.anzeige.text, "Code holen: FFFFFFFFFFFFFFFF\r\r\n");
    EXPECT_EQ(an.p->Taste_geaendert[5], 1);
    EXPECT_EQ(an.anzeige.bedienzustand, Bedienzustand::alle(true));
    EXPECT_FALSE(an.tcp.verbunden());

    // the erase opens the gate for this opening of the window only
    an.loeschen();
    ASSERT_EQ(an.senden(), Sendeausgang::Fertig);
    an.neu_oeffnen();
    an.p->Projekt_ID = "0001000200030004";
    EXPECT_EQ(an.senden(), Sendeausgang::Abgelehnt);
    EXPECT_EQ(an.melder.letzter_text().rfind("PC und VEVavezov sind nicht synchronisiert. Bitte zuerst Initialisieren.", 0), 0u);
}

TEST(Uebertragung, DaySwitchingTimesAreSentAgainInANewYear) {
    // A sunrise entry: its times, and the summer-time shift around the change
    // days, move from one year to the next.
    Anlage an;
    fuellen(*an.p);
    an.p->Uhr_Zeittext[131] = "06.00.00";
    an.p->Uhr_Astro_Modus[131] = 2;
    an.loeschen();
    ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
    const std::string tag1 = "D362800362A0F";   // 1 January
    EXPECT_EQ(an.anzahl(tag1 + Pruefsumme(tag1)), 1);
    EXPECT_EQ(Jahr_aus_Kennung(an.sim.projekt_id()), 2013);
    EXPECT_EQ(an.p->Uhrdaten_geaendert, 0);

    auto tage_gesendet = [&an](int jahr) {
        an.sim.protokoll.clear();
        an.neu_oeffnen();
        an.ablauf->jahr = jahr;
        EXPECT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        // besides: two identity reads, in-progress identity, weather, summer
        // time, two identity reads, identity write
        return an.anzahl_mit('D') - 8;
    };
    // The same year, unedited: no days.
    EXPECT_EQ(tage_gesendet(2013), 0);
    // A year later, unedited: all 372 days of the new year, and the controller
    // then holds them.
    EXPECT_EQ(tage_gesendet(2014), kTagesplaetze);
    EXPECT_EQ(an.p->Uhrdaten_geaendert, 0);
    EXPECT_EQ(Jahr_aus_Kennung(an.sim.projekt_id()), 2014);
    EXPECT_EQ(Jahr_aus_Kennung(an.p->Projekt_ID), 2014);
    for (int monat : {3, 10})
        for (int tag = 20; tag <= 31; ++tag) {
            const auto s = Speicher_Schaltzeiten_kodieren(*an.a, monat, tag);
            ASSERT_TRUE(s.ok());
            EXPECT_EQ(an.speicher(s->start, s->daten.size()), s->daten) << tag << "." << monat;
        }
    EXPECT_EQ(tage_gesendet(2014), 0);

    // An identity written before the year was kept names none: the days go again.
    an.p->Projekt_ID = "0001000200030004";
    for (int i = 0; i < 8; ++i) an.sim.speicher[0x800 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % 2 ? i / 2 + 1 : 0);
    ASSERT_EQ(an.sim.projekt_id(), "0001000200030004");
    EXPECT_FALSE(Jahr_aus_Kennung(an.p->Projekt_ID));
    EXPECT_EQ(tage_gesendet(2014), kTagesplaetze);
}

TEST(Uebertragung, VersionGate) {
    struct Fall {
        const char* dateityp;
        const char* version;
        const char* meldung;   // nullptr: passes the gate
    };
    const char* inkompatibel = "Version VEVavezov ist nicht kompatibel zur PC-Software RIRazer!";
    for (const Fall& f : {Fall{"910", "REV 09.0.1", nullptr}, Fall{"900", "REV 09.0xyzw", nullptr},
                          Fall{"800", "REV 08.0.3", nullptr}, Fall{"800", "REV 09.0.1", inkompatibel},
                          Fall{"910", "REV 08.0.3", inkompatibel}, Fall{"710", "REV 09.0.1", inkompatibel},
                          Fall{"", "REV 09.0.1", "Bitte die Konfiguration vorher speichern"}}) {
        SCOPED_TRACE(std::string(f.dateityp) + " / " + f.version);
        Anlage an(f.version);
        an.p->Dateityp = f.dateityp;
        an.haelt_kennung();
        const auto e = an.senden();
        EXPECT_EQ(an.p->Master_Version, std::string(f.version).substr(0, 10));
        EXPECT_EQ(an.anzeige.ver, an.p->Master_Version);
        if (f.meldung) {
            EXPECT_EQ(e, Sendeausgang::Abgelehnt);
            EXPECT_EQ(an.ablauf->Sende_Ergebnis, 3);
            ASSERT_EQ(an.melder.gezeigt.size(), 1u);
            EXPECT_EQ(an.melder.gezeigt[0].text, f.meldung);
            EXPECT_EQ(an.melder.gezeigt[0].titel, "Fehler");
            EXPECT_EQ(an.anzahl("D0008000008079B"), 0);
        } else {
            EXPECT_EQ(e, Sendeausgang::Fertig) << an.melder.letzter_text();
            EXPECT_EQ(an.ablauf->Sende_Ergebnis, 0);
        }
    }
}

TEST(Uebertragung, SilentControllerGivesNoVersionReply) {
    Anlage an;
    bool erstes = true;
    an.anzeige.bei_befehl = [&](const std::string&) {
        if (erstes) an.sim.fehler.stumm = true;   // "i" answered, then silence
        erstes = false;
    };
    EXPECT_EQ(an.senden(), Sendeausgang::Abgelehnt);
    EXPECT_EQ(an.ablauf->Sende_Ergebnis, 2);
    // the same end as every other unanswered command
    ASSERT_EQ(an.melder.gezeigt.size(), 1u);
    EXPECT_EQ(an.melder.gezeigt[0].text, "F98: Keine Antwort vom VEVavezov");
    EXPECT_EQ(an.melder.gezeigt[0].symbol, Symbol::Kritisch);
    EXPECT_EQ(an.melder.gezeigt[0].titel, "Fehler");
    EXPECT_GE(an.melder.pieps, 1);
    EXPECT_EQ(an.anzeige.bedienzustand, Bedienzustand::alle(true));
    EXPECT_FALSE(an.tcp.verbunden());
}

TEST(Uebertragung, ChecksumRepetitionsAreCountedAndShown) {
    Anlage an;
    an.loeschen();
    an.sim.fehler.f07_mal = 3;
    ASSERT_EQ(an.senden(), Sendeausgang::Fertig);
    EXPECT_EQ(an.v.F07_Zaehler, 3);
    EXPECT_EQ(an.anzeige.pruef, 3);
    pruefe_speicher(an, *an.p, *an.a);
}

// A failure part way: what was acknowledged stays done, everything else is
// sent by the next transfer, and the lock is released before the link closes.
TEST(Uebertragung, FailureInTheRecordsKeepsFlagsAndReleasesTheLock) {
    struct Fall {
        const char* name;
        bool bleibt_stumm;         // the controller stays silent (the release fails too)
        int f07;                   // or: this many checksum complaints
        const char* meldung_anfang;
        bool freigegeben;
    };
    for (const Fall& f : {Fall{"time-out, release acknowledged", false, 0, "F98: Keine Antwort vom VEVavezov", true},
                          Fall{"time-out, controller gone", true, 0, "F98: Keine Antwort vom VEVavezov", false},
                          Fall{"F07 ten times", false, 10, "F07: Prüfsumme im VEVavezov falsch.", true}}) {
        SCOPED_TRACE(f.name);
        Anlage an;
        fuellen(*an.p);
        an.loeschen();
        an.ablauf->sperren = true;
        // The switch part of input event 5 is written, then the fault hits:
        // for the time-outs on the range of its dimmer part, for F07 on that
        // part's write.
        bool an_der_reihe = false, getroffen = false;
        an.anzeige.bei_befehl = [&](const std::string& r) {
            if (getroffen) {
                if (!f.bleibt_stumm) an.sim.fehler.stumm = false;
                return;
            }
            if (r.rfind("D00A800", 0) == 0) an_der_reihe = true;   // switch part of input event 5
            if (!an_der_reihe) return;
            if (f.f07 == 0 && r.rfind("W", 0) == 0) {
                an.sim.fehler.stumm = true;
                getroffen = true;
            }
            if (f.f07 > 0 && r.rfind("D00AC00", 0) == 0) {
                an.sim.fehler.f07_mal = f.f07;
                getroffen = true;
            }
        };
        an.melder.gezeigt.clear();
        EXPECT_EQ(an.senden(), Sendeausgang::Fehler);
        ASSERT_EQ(an.melder.gezeigt.size(), 1u);
        const Meldung& m = an.melder.gezeigt[0];
        EXPECT_EQ(m.text.rfind(f.meldung_anfang, 0), 0u) << m.text;
        EXPECT_EQ(enthaelt(m.text, "wurden wieder freigegeben"), f.freigegeben) << m.text;
        EXPECT_EQ(enthaelt(m.text, "möglicherweise noch gesperrt"), !f.freigegeben) << m.text;
        EXPECT_EQ(an.ablauf->noch_gesperrt(), !f.freigegeben);
        EXPECT_EQ(an.sim.protokoll.back().substr(0, 4), "LD00");
        if (f.freigegeben) {
            EXPECT_EQ(an.sim.bloecke.at("LD"), "00");
        }
        EXPECT_EQ(an.anzeige.bedienzustand, Bedienzustand::alle(true));
        EXPECT_FALSE(an.tcp.verbunden());
        // the line of the pass that failed has no count
        EXPECT_TRUE(endet_mit(an.anzeige.text, std::string(f.f07 ? "Eingangsereignisse Dimmer: " : "Eingangsereignisse Switch: ") +
                                                   "\r\nÜbertragung abgebrochen\r\n"))
            << an.anzeige.text;
        // switch parts leave every flag set; nothing after is cleared
        EXPECT_EQ(an.p->Taste_geaendert[5], 1);
        EXPECT_EQ(an.p->Taste_geaendert[7], 1);
        EXPECT_EQ(an.p->Uhr_geaendert[130], 1);
        EXPECT_EQ(an.p->LedGeaendert[9], 1);
        EXPECT_EQ(an.p->Uhrdaten_geaendert, 0);   // all days were acknowledged before
        // the project's new identity came before the first block
        EXPECT_EQ(an.p->Projekt_geaendert, 1);

        // the next transfer of the same opening sends what is missing
        an.sim.fehler = {};
        an.anzeige.bei_befehl = nullptr;
        an.sim.protokoll.clear();
        ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        EXPECT_EQ(an.anzahl_mit('W'), 1 + 2 + 6 + 2 + 2 + 256 + 1);
        pruefe_speicher(an, *an.p, *an.a);
    }
}

TEST(Uebertragung, FailureInTheDimmerPassClearsEarlierRecordsOnly) {
    Anlage an;
    fuellen(*an.p);
    an.loeschen();
    bool fertig = false;
    an.anzeige.bei_befehl = [&](const std::string& r) {
        // the dimmer part of input event 5 is acknowledged, that of 7 is refused
        if (!fertig && r.rfind("D00BC00", 0) == 0) {
            an.sim.fehler.stumm = true;
            fertig = true;
        }
    };
    EXPECT_EQ(an.senden(), Sendeausgang::Fehler);
    EXPECT_EQ(an.p->Taste_geaendert[5], 0);
    EXPECT_EQ(an.p->Taste_geaendert[7], 1);
    EXPECT_EQ(an.p->Taste_geaendert[1023], 1);
    EXPECT_EQ(an.p->Timer_geaendert[63], 1);
    // the refused write was the last command: no lock was set, so nothing follows
    ASSERT_GE(an.sim.protokoll.size(), 2u);
    EXPECT_EQ(an.sim.protokoll.back().size(), 1u + 512u + 2u);
    EXPECT_EQ(an.sim.protokoll[an.sim.protokoll.size() - 2].substr(0, 7), "D00BC00");
}

// After a break past the in-progress identity, the next transfer sends again
// only the days that may differ from what the controller holds: none when the
// clock entries did not change since it got its days, the months it did not
// acknowledge when the break came among them, all of them for clock entries
// changed since or another year. The controller then holds the project.
TEST(Uebertragung, ARepairSendsOnlyTheDaysThatMayDiffer) {
    auto ist_tag = [](const std::string& r) {
        if (r.size() < 7 || r[0] != 'D') return false;
        const long a = std::stol(r.substr(1, 6), nullptr, 16);
        return a >= static_cast<long>(kAdresseSchaltzeiten) && a < static_cast<long>(kAdresseTastenLeds);
    };
    struct Fall {
        const char* name;
        bool uhr_bearbeitet;   // the transfer that breaks has days to send
        int quittierte_tage;   // the break: after this many days; -1 in the blocks, -2 among the records
        std::function<void(Anlage&)> dazwischen;
        int tage;              // the days the next transfer sends
    };
    const std::vector<Fall> faelle = {
        {"blocks, clock entries unchanged", false, -1, [](Anlage&) {}, 0},
        {"blocks, clock entries changed", true, -1, [](Anlage&) {}, 372},
        {"among the days", true, 100, [](Anlage&) {}, 372 - 93},
        {"among the days, a clock entry changed again", true, 100,
         [](Anlage& an) {
             an.p->Uhr_Zeittext[130] = "08.00.00";
             an.p->Uhrdaten_geaendert = 1;
         },
         372},
        {"among the days, another year", true, 100, [](Anlage& an) { an.ablauf->jahr = 2014; }, 372},
        {"among the records", true, -2, [](Anlage&) {}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Anlage an;
        fuellen(*an.p);
        an.loeschen();
        ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        an.p->Taste_Ausgang[5][40] = 1;
        an.p->Taste_geaendert[5] = 1;
        if (f.uhr_bearbeitet) {
            an.p->Uhr_Zeittext[130] = "07.45.00";
            an.p->Uhr_geaendert[130] = 1;
            an.p->Uhrdaten_geaendert = 1;
        }
        int tage = 0;
        an.anzeige.bei_befehl = [&](const std::string& r) {
            const bool bruch = f.quittierte_tage == -1   ? r.rfind("M", 0) == 0
                               : f.quittierte_tage == -2 ? r.rfind("D00A800", 0) == 0
                                                         : ist_tag(r) && tage++ == f.quittierte_tage;
            if (bruch) an.sim.fehler.stumm = true;
        };
        EXPECT_EQ(an.senden(), Sendeausgang::Fehler);
        an.anzeige.bei_befehl = nullptr;
        an.sim.fehler = {};
        f.dazwischen(an);
        const std::size_t ab = an.sim.protokoll.size();
        ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        EXPECT_EQ(std::count_if(an.sim.protokoll.begin() + static_cast<std::ptrdiff_t>(ab), an.sim.protokoll.end(), ist_tag),
                  f.tage);
        pruefe_speicher(an, *an.p, *an.a, true);
        EXPECT_EQ(an.p->Uhrdaten_geaendert, 0);
    }
}

TEST(Uebertragung, NewIdentityMarksTheProjectEvenWhenItsWriteFails) {
    Anlage an;
    an.loeschen();
    const std::string alt = an.p->Projekt_ID;
    an.anzeige.bei_befehl = [&](const std::string& r) {
        if (r.rfind("D00080000081F", 0) == 0) an.sim.fehler.stumm = true;
    };
    EXPECT_EQ(an.senden(), Sendeausgang::Fehler);
    EXPECT_NE(an.p->Projekt_ID, alt);
    EXPECT_EQ(an.p->Projekt_geaendert, 1);
    EXPECT_FALSE(enthaelt(an.anzeige.text, "Code senden"));
}

// The identity write goes out but the link drops: the controller may hold the
// old identity or the new one, and the next transfer accepts either, but no
// third one.
TEST(Uebertragung, UnacknowledgedIdentityWriteAcceptsTheOldIdentityOnly) {
    Anlage an;
    fuellen(*an.p);
    an.loeschen();
    ASSERT_EQ(an.senden(), Sendeausgang::Fertig);
    const std::string alt = an.p->Projekt_ID;
    an.neu_oeffnen();
    an.anzeige.bei_befehl = [&](const std::string& r) {
        if (r.rfind("D00080000081F", 0) == 0) an.sim.fehler.trennen_nach = an.sim.befehle();
    };
    EXPECT_EQ(an.senden(), Sendeausgang::Fehler);
    EXPECT_NE(an.p->Projekt_ID, alt);
    EXPECT_EQ(an.sim.projekt_id(), alt);
    EXPECT_EQ(an.p->Projekt_geaendert, 1);
    an.anzeige.bei_befehl = nullptr;

    an.neu_oeffnen();
    an.sim.speicher[0x807] ^= 0x01;   // another project's identity
    an.melder.gezeigt.clear();
    EXPECT_EQ(an.senden(), Sendeausgang::Abgelehnt);
    EXPECT_EQ(an.melder.letzter_text().rfind("PC und VEVavezov sind nicht synchronisiert. Bitte zuerst Initialisieren.", 0), 0u);

    an.sim.speicher[0x807] ^= 0x01;
    an.neu_oeffnen();
    ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
    EXPECT_EQ(an.sim.projekt_id(), an.p->Projekt_ID);
    EXPECT_TRUE(an.p->Projekt_ID_vorher.empty());
    // and from now on only the new identity passes
    an.sim.speicher[0x807] ^= 0x01;
    an.neu_oeffnen();
    EXPECT_EQ(an.senden(), Sendeausgang::Abgelehnt);
}

TEST(Uebertragung, LinkThatCannotBeOpenedEndsQuietly) {
    Anlage an;
    an.v.HostNameIP = "127.0.0.2";
    EXPECT_EQ(an.senden(), Sendeausgang::Fehler);
    EXPECT_TRUE(an.sim.protokoll.empty());
    ASSERT_EQ(an.melder.gezeigt.size(), 1u);   // the link's own message only
    EXPECT_EQ(an.melder.gezeigt[0].text.rfind("TCP-Fehler", 0), 0u);
    EXPECT_EQ(an.melder.pieps, 1);
    EXPECT_EQ(an.anzeige.bedienzustand, Bedienzustand::alle(true));
}

TEST(Uebertragung, ReceiverWindowOnlyForFormatsWithReceivers) {
    struct Fall { const char* dateityp; bool empfaenger; int fenster; };
    for (const Fall& f : {Fall{"910", true, 1}, Fall{"900", true, 1}, Fall{"800", true, 0}, Fall{"910", false, 0}}) {
        Anlage an(std::string(f.dateityp) == "800" ? "REV 08.0.1" : "REV 09.0.1");
        an.p->Dateityp = f.dateityp;
        an.p->Empfaenger_vorhanden[3] = f.empfaenger ? 1 : 0;
        an.haelt_kennung();
        ASSERT_EQ(an.senden(), Sendeausgang::Fertig);
        EXPECT_EQ(an.anzeige.empfaenger, f.fenster) << f.dateityp;
    }
}

TEST(Uebertragung, RestartQuestionAnsweredYesRestarts) {
    for (const Knopf k : {Knopf::Ja, Knopf::Nein, Knopf::Abbrechen}) {
        Anlage an;
        an.haelt_kennung();
        ASSERT_EQ(an.senden(k), Sendeausgang::Fertig);
        EXPECT_EQ(an.anzahl("*"), k == Knopf::Ja ? 1 : 0);
    }
}

// Whatever the transfer would refuse part way is found before its first
// command: nothing reaches the controller, and one box names each value by
// window and field. Corrected, the same project goes out whole.
TEST(Uebertragung, InvalidValueIsFoundBeforeAnythingIsSent) {
    struct Fall {
        const char* name;
        std::function<void(Projekt&, std::array<std::string, 21>&)> verderben;
        std::vector<std::string> zeilen;   // what the box names, in order
    };
    const std::vector<Fall> faelle = {
        {"switch date as typed", [](Projekt&, auto& sowi) { sowi[1] = "30.3.2025"; },
         {"Fenster \"Zeit, Datum und Zeitumstellung im VEVavezov stellen\", Datum für die automatische "
          "Zeitumstellung, Winterzeit auf Sommerzeit, Zeile 1: \"30.3.2025\""}},
        {"switch date that is no day", [](Projekt&, auto& sowi) { sowi[4] = "31.04.2025"; },
         {"Sommerzeit auf Winterzeit, Zeile 2: \"31.04.2025\""}},
        {"weather times",
         [](Projekt& p, auto&) {
             p.Wetter_Wartezeit1[2] = "1.30";
             p.Wetter_Wiederholzeit1[5] = "5";
             p.Wetter_Wartezeit2[7] = "05.00.00";
         },
         {"Fenster \"Wettersensor\", Wetterfunktion 2, Wartezeit 1: \"1.30\"",
          "Fenster \"Wettersensor\", Wetterfunktion 5, Wiederholzeit 1: \"5\"",
          "Fenster \"Wettersensor\", Wetterfunktion 7, Wartezeit 2: \"05.00.00\""}},
        {"weather threshold", [](Projekt& p, auto&) { p.Wetter_Wind[3] = "viel"; },
         {"Wetterfunktion 3, Prüfbedingungen, Windgeschw.: \"viel\""}},
        {"dimmer block", [](Projekt& p, auto&) { p.Init_Dimmer[5] = 300; },
         {"Fenster \"Grundeinstellungen Dimmer\", Dimmerkanal 5, Wert nach dem Einschalten: \"300\""}},
        {"timer time", [](Projekt& p, auto&) { p.Timer_Zeit[7] = "25.00.00"; },
         {"Fenster \"Timer Manager\", Timer 2, Zeit 2: \"25.00.00\""}},
        {"sequencer date", [](Projekt& p, auto&) { p.Sequenz_Datum[1] = "32.12.2013"; },
         {"Fenster \"Schaltuhr-Sequenzer\", Sequenz 1, Datum: \"32.12.2013\""}},
        // A file may hold a weather station where the transfer does not look
        // for one; the project would go out without a station.
        {"weather station away from the first position",
         [](Projekt& p, auto&) {
             p.Kombi_belegt[2] = 1;
             p.Kombi_Standort[2] = "Dach";
             p.Kombi_Bezeichnung[2] = "Wetter";
             p.Kombi_Layout[2] = 4;
             p.Apparat_Typ[2 * 16 + 3] = 75;
             p.Apparat_Adresse[2 * 16 + 3] = "30";
             p.Apparat_Anzahl[2 * 16 + 3] = "4";
         },
         {"Fenster \"Eingänge\", Wetterstation (Adresse 30) an Position 4 der Kombination \"Dach - Wetter\": Der "
          "VEVavezov erhält nur eine Wetterstation auf der ersten Position ihrer Kombination"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Anlage an;
        fuellen(*an.p);
        an.haelt_kennung();
        an.ablauf->sowi_zeit[1] = "30.03.2025";
        an.ablauf->sowi_zeit[2] = "26.10.2025";
        const auto gut = std::make_unique<Projekt>(*an.p);
        const auto sowi_gut = an.ablauf->sowi_zeit;
        fall.verderben(*an.p, an.ablauf->sowi_zeit);

        const auto maengel = Sendedaten_pruefen(*an.p, *an.a, an.ablauf->richt_mode, an.ablauf->sowi_zeit);
        EXPECT_EQ(maengel.size(), fall.zeilen.size());
        EXPECT_EQ(an.senden(), Sendeausgang::Ungueltig);
        EXPECT_TRUE(an.sim.protokoll.empty());
        EXPECT_TRUE(an.anzeige.befehle.empty());
        EXPECT_EQ(an.tcp.verbindungen, 0);
        ASSERT_EQ(an.melder.gezeigt.size(), 1u);
        const Meldung& m = an.melder.gezeigt[0];
        EXPECT_EQ(m.titel, "Senden");
        EXPECT_EQ(m.text.rfind("Es wurde nichts zum VEVavezov gesendet", 0), 0u) << m.text;
        std::size_t ab = 0;
        for (const auto& z : fall.zeilen) {
            const std::size_t bei = m.text.find(z, ab);
            EXPECT_NE(bei, std::string::npos) << z << "\n" << m.text;
            if (bei != std::string::npos) ab = bei + z.size();
        }
        EXPECT_EQ(m.text.find("nicht vollständig programmiert"), std::string::npos);
        EXPECT_EQ(an.anzeige.bedienzustand, Bedienzustand::alle(true));

        // Corrected, the next transfer sends everything.
        *an.p = *gut;
        an.ablauf->sowi_zeit = sowi_gut;
        an.melder.gezeigt.clear();
        EXPECT_TRUE(Sendedaten_pruefen(*an.p, *an.a, 0, sowi_gut).empty());
        ASSERT_EQ(an.senden(), Sendeausgang::Fertig);
        pruefe_speicher(an.sim.speicher, &an.sim.bloecke, *an.p, *an.a, sowi_gut);
    }
}

TEST(Uebertragung, InvalidDayAfterTheLockReleasesIt) {
    Anlage an;
    an.haelt_kennung();
    an.ablauf->sperren = true;
    an.p->Uhrdaten_geaendert = 1;
    an.p->Uhr_Zeittext[0] = "06.30.00";
    // a table value that no 16-bit field holds (possible only from a damaged file)
    an.anzeige.bei_befehl = [&](const std::string& r) {
        if (r.rfind("LS", 0) == 0) an.a->Schaltzeit_Tabelle[1][1][0] = 70000;
    };
    EXPECT_EQ(an.senden(), Sendeausgang::Ungueltig);
    EXPECT_EQ(an.sim.bloecke.at("LD"), "00");
    EXPECT_EQ(an.anzahl_mit('W'), 3);   // in-progress identity, weather, summer time
    EXPECT_FALSE(an.ablauf->noch_gesperrt());
    EXPECT_EQ(an.p->Uhrdaten_geaendert, 1);
}

TEST(Loeschen, ProgressStreamAndLog) {
    Anlage an;
    an.loeschen();
    const std::string& t = an.anzeige.text;
    EXPECT_EQ(t.rfind("Speicher im VEVavezov löschen und prüfen\r\n0 %  ok \r\n1 %  ok \r\n3 %  ok \r\n5 %  ok \r\n", 0), 0u) << t;
    EXPECT_TRUE(endet_mit(t, "\r\n97 %  ok \r\n99 %  ok F00")) << t;
    // the bars show the value after each step: 1, 3, 5, 6 ... 99.12 after 59, 100 after 60
    const auto& b = an.anzeige.balken;
    ASSERT_EQ(b.size(), 61u);   // reset, then one per step
    EXPECT_EQ(b[1].first, 1);
    EXPECT_EQ(b[2].first, 3);
    EXPECT_EQ(b[3].first, 5);
    EXPECT_EQ(b[4].first, 6);
    EXPECT_EQ(b[59].second, 99);
    EXPECT_EQ(b[60].second, 100);
    EXPECT_EQ(an.sim.loeschungen, 1);
}

TEST(Loeschen, Outcomes) {
    struct Fall {
        const char* name;
        std::function<void(Anlage&)> vorher;
        int ergebnis;
        std::string meldung;
        std::uint8_t frisch;
    };
    const std::vector<Fall> faelle = {
        {"erased", [](Anlage&) {}, 0, "Senden ist jetzt möglich", 1},
        {"flash error", [](Anlage& a) { a.sim.fehler.flash_fehler = true; }, 1,
         "Fehler im Flash: Das Löschen des VEVavezov ist fehlgeschlagen. Bitte initialisieren Sie den VEVavezov erneut.", 0},
        {"no version reply", [](Anlage& a) { a.sim.fehler.stumm = true; }, 2, "Timeout, keine Verbindung mit VEVavezov!", 0},
        {"stream stops",
         [](Anlage& a) {
             a.anzeige.bei_befehl = [&a](const std::string& r) {
                 if (r.rfind("V", 0) == 0) a.sim.fehler.stumm = true;
             };
         },
         2, "Timeout, keine Verbindung mit VEVavezov!", 0},
        // a controller that refuses the version query answers all the same
        {"version refused with a code",
         [](Anlage& a) {
             a.sim.fehler.fehlercode = "F61";
             a.sim.fehler.fehlercode_bei = "V";
         },
         2, "F61: Pagegrösse überschritten.", 0},
        // The stream ends with a reply: "F04" read as "F00", where the link
        // shows it, is no erase. The controller keeps what it held, and the
        // project its identity and flags.
        {"the end of the stream damaged",
         [](Anlage& a) {
             a.sim.antwortsumme = sim::Antwortsumme::Befehl;
             a.sim.fehler.fehlercode = "F04";
             a.sim.fehler.fehlercode_bei = "E";
             a.sim.fehler.verfaelscht_stelle = 3;
             a.sim.fehler.verfaelscht_bei = "E";
         },
         2, std::string("Das Löschen des VEVavezov ist nicht bestätigt. ") + kVerfaelscht_Text +
                " Bitte initialisieren Sie ihn erneut.",
         0},
        {"format 800 on a 9.0 controller", [](Anlage& a) { a.p->Dateityp = "800"; }, 3,
         "Version VEVavezov (REV 09.0.) ist nicht kompatibel zur PC-Software RIRazer-Version 9.102", 0},
        {"never saved", [](Anlage& a) { a.p->Dateityp = ""; }, 3, "Bitte die Konfiguration vorher speichern", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Anlage an;
        fuellen(*an.p);
        an.p->Taste_geaendert[8] = 1;   // flagged, but without actions
        an.p->LedGeaendert.fill(0);
        an.p->Uhrdaten_geaendert = 0;
        f.vorher(an);
        an.loeschen();
        EXPECT_EQ(an.ablauf->Sende_Ergebnis, f.ergebnis);
        // only an erase that ran to its end leaves its identity, the project's
        EXPECT_EQ(an.sim.projekt_id() == an.p->Projekt_ID, f.frisch == 1);
        ASSERT_FALSE(an.melder.gezeigt.empty());
        EXPECT_EQ(an.melder.letzter_text(), f.meldung);
        EXPECT_EQ(an.anzeige.bedienzustand, f.ergebnis == 0 ? Bedienzustand::alle(true) : ohne_senden());
        EXPECT_FALSE(an.anzeige.sanduhr_an);
        EXPECT_FALSE(an.tcp.verbunden());
        // marked before the controller was asked, whatever it answered; a
        // mark without actions goes only once the controller is empty
        EXPECT_EQ(an.p->Taste_geaendert[8], f.ergebnis == 0 ? 0 : 1);
        EXPECT_EQ(an.p->Taste_geaendert[5], 1);
        EXPECT_EQ(an.p->LedGeaendert[200], 1);
        EXPECT_EQ(an.p->Uhrdaten_geaendert, 1);
        if (f.ergebnis == 1) {
            // not an erase: the identity is compared again
            an.melder.gezeigt.clear();
            an.sim.fehler = {};
            EXPECT_EQ(an.senden(), Sendeausgang::Abgelehnt);
            EXPECT_EQ(an.melder.letzter_text().rfind("PC und VEVavezov sind nicht synchronisiert. Bitte zuerst Initialisieren.", 0), 0u);
        }
    }
}

// A controller that answers the read of its identity with a status code is
// there: the erase names the code as what it is and asks before it erases.
// "Ja" erases it, and it then takes the project; "Nein" leaves it as it was.
TEST(Loeschen, AnIdentityThatCannotBeReadIsNamedAndTheEraseAsksFirst) {
    struct Fall {
        const char* code;
        const char* bei;   // the identity read's "D" or its "R"
        Knopf antwort;
    };
    for (const Fall& f : {Fall{"F03", "D", Knopf::Ja}, Fall{"F03", "D", Knopf::Nein}, Fall{"F61", "R", Knopf::Ja}}) {
        SCOPED_TRACE(std::string(f.code) + " to " + f.bei + (f.antwort == Knopf::Ja ? ", Ja" : ", Nein"));
        Anlage an;
        fuellen(*an.p);
        an.sim.fehler.fehlercode = f.code;
        an.sim.fehler.fehlercode_bei = f.bei;
        const std::string kennung = an.p->Projekt_ID;
        an.melder.antworten = {Knopf::Ja, f.antwort};
        an.ablauf->loeschen();
        ASSERT_GE(an.melder.gezeigt.size(), 2u);
        const Meldung& frage = an.melder.gezeigt[1];
        EXPECT_NE(frage.text.find(Fehlertabelle_Speicher(std::string(f.code) + "\r")->text), std::string::npos)
            << frage.text;
        EXPECT_EQ(frage.text.find("Timeout"), std::string::npos) << frage.text;
        EXPECT_NE(frage.text.find("Trotzdem initialisieren?"), std::string::npos) << frage.text;
        EXPECT_EQ(frage.knoepfe, Knoepfe::JaNein);
        if (f.antwort == Knopf::Nein) {
            EXPECT_EQ(an.melder.gezeigt.size(), 2u) << an.melder.letzter_text();
            EXPECT_EQ(an.sim.loeschungen, 0);
            EXPECT_EQ(an.p->Projekt_ID, kennung);
            EXPECT_EQ(an.anzeige.bedienzustand, ohne_senden());
            continue;
        }
        EXPECT_EQ(an.ablauf->Sende_Ergebnis, 0);
        EXPECT_EQ(an.melder.letzter_text(), "Senden ist jetzt möglich");
        EXPECT_EQ(an.sim.loeschungen, 1);
        EXPECT_EQ(an.sim.projekt_id(), an.p->Projekt_ID);
        ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        pruefe_speicher(an, *an.p, *an.a);
    }
}

TEST(Loeschen, AFailedEraseKeepsTheMarkOfARecordWhoseActionsWereRemoved) {
    // The controller holds the project; then key 5 loses its actions. An
    // erase that gets no reply must not drop that key's mark: the controller
    // still switches what the installer removed.
    for (const bool verbindung_verweigert : {false, true}) {
        SCOPED_TRACE(verbindung_verweigert ? "link refused" : "no reply");
        Anlage an;
        fuellen(*an.p);
        an.loeschen();
        ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        auto taste5 = [&an] {
            auto tab = std::make_unique<Ereignistabellen>();
            Ereignistabellen_vorberechnen(*an.p, *tab);
            return Ereignisteil_kodieren(*an.p, *tab, Ereignisfamilie::Eingang, Ereignisteil::Switch, 5);
        };
        const Speicherposten vorher = taste5();
        ASSERT_EQ(an.speicher(vorher.start, vorher.daten.size()), vorher.daten);

        an.p->Taste_Ausgang[5] = {};
        an.p->Taste_Timer[5] = {};
        an.p->Taste_HatFunktion[5] = 0;
        an.p->Taste_geaendert[5] = 1;
        if (verbindung_verweigert) an.v.HostPort = 4002;
        else an.sim.fehler.stumm = true;
        const std::string kennung = an.p->Projekt_ID;
        an.loeschen();
        EXPECT_EQ(an.p->Projekt_ID, kennung);
        EXPECT_EQ(an.p->Taste_geaendert[5], 1);

        // the next transfer, with the identity still matching, rewrites the key
        an.v.HostPort = 4001;
        an.sim.fehler = {};
        an.neu_oeffnen();
        ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        const Speicherposten leer = taste5();
        ASSERT_NE(leer.daten, vorher.daten);
        EXPECT_EQ(an.speicher(leer.start, leer.daten.size()), leer.daten);
        EXPECT_EQ(an.p->Taste_geaendert[5], 0);
    }
}

TEST(Loeschen, NoOrCancelChangesNothing) {
    for (const Knopf k : {Knopf::Nein, Knopf::Abbrechen}) {
        Anlage an;
        fuellen(*an.p);
        an.p->Taste_geaendert[8] = 1;
        an.melder.antworten.push_back(k);
        an.ablauf->loeschen();
        EXPECT_EQ(an.p->Taste_geaendert[8], 1);
        EXPECT_TRUE(an.sim.protokoll.empty());
        EXPECT_EQ(an.anzeige.text, "");
        EXPECT_FALSE(an.anzeige.rahmen_sichtbar);
        const Meldung& m = an.melder.gezeigt.at(0);
        EXPECT_EQ(m.knoepfe, Knoepfe::JaNeinAbbrechen);
        EXPECT_EQ(m.standardknopf, 2);
    }
}

TEST(Neustart, Outcomes) {
    {
        Anlage an;
        EXPECT_TRUE(an.ablauf->neustart());
        EXPECT_TRUE(an.melder.gezeigt.empty());
        EXPECT_EQ(an.anzeige.text, "Neustart VEVavezov...bitte 10 bis 15 Sekunden warten\r\n");
        EXPECT_EQ(an.sim.protokoll, (std::vector<std::string>{"*", "i69"}));
        EXPECT_EQ(an.anzeige.bedienzustand, Bedienzustand::alle(true));
        EXPECT_EQ(an.anzeige.fokus_auf, 2);
    }
    {
        Anlage an;
        an.sim.fehler.stumm = true;
        EXPECT_FALSE(an.ablauf->neustart());
        EXPECT_EQ(an.melder.letzter_text(), "F98: Keine Antwort vom VEVavezov");
        EXPECT_EQ(an.anzeige.bedienzustand, Bedienzustand::alle(true));
        EXPECT_FALSE(an.tcp.verbunden());
    }
    {
        Anlage an;
        an.sim.fehler.f07_mal = 10;   // "i" refused
        EXPECT_FALSE(an.ablauf->neustart());
        EXPECT_EQ(an.melder.letzter_text(), "Fxx: Undefinierbarer Fehler");
    }
}

TEST(Info, VersionAndStoredFileName) {
    Anlage an;
    an.loeschen();
    an.p->Projekt_Pfad = "/home/monteur/Büro";   // the other separator, a character outside ASCII
    ASSERT_EQ(an.senden(), Sendeausgang::Fertig);
    an.neu_oeffnen();
    an.melder.gezeigt.clear();
    an.ablauf->info();
    EXPECT_EQ(an.anzeige.ver, "REV 09.0.1");
    EXPECT_EQ(an.anzeige.datei, "Büro" + std::string(20, ' '));
    EXPECT_EQ(an.anzeige.bedienzustand, Bedienzustand::alle(true));
    EXPECT_TRUE(an.melder.gezeigt.empty()) << an.melder.letzter_text();
}

// A status code in place of the version or the name is shown with its own
// text, at once; what was not read keeps its dashes.
TEST(Info, StatusCodeInPlaceOfVersionOrNameIsShownWithItsText) {
    struct Fall { const char* bei; const char* code; const char* meldung; const char* ver; } faelle[] = {
        {"V", "F61", "F61: Pagegrösse überschritten.", "---"},
        {"R", "F63", "F63: Startadresse und Endadresse nicht in der gleichen Page.", "REV 09.0.1"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.bei);
        Anlage an;
        an.sim.fehler.fehlercode = f.code;
        an.sim.fehler.fehlercode_bei = f.bei;
        const auto t0 = an.uhr.monoton_ms();
        an.ablauf->info();
        EXPECT_LT(an.uhr.monoton_ms() - t0, an.v.Timeout_Sek * 1000);
        ASSERT_EQ(an.melder.gezeigt.size(), 1u);
        EXPECT_EQ(an.melder.letzter_text(), f.meldung);
        EXPECT_EQ(an.anzeige.ver, f.ver);
        EXPECT_EQ(an.anzeige.datei, "---");
        EXPECT_EQ(an.anzeige.bedienzustand, Bedienzustand::alle(true));
    }
}

TEST(Info, ControllerOffShowsTheMessageAndKeepsDashes) {
    Anlage an;
    an.sim.fehler.stumm = true;
    an.ablauf->info();
    EXPECT_EQ(an.melder.letzter_text(), "Abfrage nicht möglich. Versuchen Sie es bitte noch einmal.");
    EXPECT_EQ(an.anzeige.ver, "---");
    EXPECT_EQ(an.anzeige.datei, "---");
    EXPECT_EQ(an.anzeige.bedienzustand, Bedienzustand::alle(true));
}

// A record whose has-action flag hides its actions (a damaged file, actions
// moved without their flag): the erase and the transfer read the flags, so
// they are made to agree with the actions first and the record is marked;
// the controller receives it, with and without an erase.
TEST(Uebertragung, ARecordWhoseFlagHidesItsActionsReachesTheController) {
    struct Fall {
        Ereignisfamilie familie;
        int r;
    };
    const Fall faelle[] = {{Ereignisfamilie::Eingang, 9}, {Ereignisfamilie::Uhr, 17}, {Ereignisfamilie::Timer, 6}};
    auto verstecken = [](Projekt& p) {
        p.Taste_Ausgang[9][3] = 1;
        p.Uhr_Ausgang[17][3] = 2;
        p.Timer_Ausgang[6][4] = 1;
        p.Taste_HatFunktion[9] = 0;
        p.Uhr_HatFunktion[17] = 0;
        p.Timer_HatFunktion[6] = 2;   // a damaged file's value
        p.Taste_geaendert[9] = p.Uhr_geaendert[17] = p.Timer_geaendert[6] = 0;
    };
    auto pruefen = [&](Anlage& an) {
        auto tab = std::make_unique<Ereignistabellen>();
        Ereignistabellen_vorberechnen(*an.p, *tab);
        for (const Fall& f : faelle) {
            const Speicherposten soll = Ereignisteil_kodieren(*an.p, *tab, f.familie, Ereignisteil::Switch, f.r);
            EXPECT_EQ(an.speicher(soll.start, soll.daten.size()), soll.daten) << f.r;
        }
        EXPECT_EQ(an.p->Taste_HatFunktion[9], 1);
        EXPECT_EQ(an.p->Uhr_HatFunktion[17], 1);
        EXPECT_EQ(an.p->Timer_HatFunktion[6], 1);
    };
    {
        SCOPED_TRACE("erase, then transfer");
        Anlage an;
        verstecken(*an.p);
        an.loeschen();
        EXPECT_EQ(an.p->Taste_geaendert[9], 1);
        EXPECT_EQ(an.p->Uhr_geaendert[17], 1);
        EXPECT_EQ(an.p->Timer_geaendert[6], 1);
        ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        pruefen(an);
    }
    {
        SCOPED_TRACE("transfer of changes only");
        Anlage an;
        an.loeschen();
        ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        verstecken(*an.p);
        an.p->Projekt_geaendert = 0;
        an.neu_oeffnen();
        ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        pruefen(an);
        EXPECT_EQ(an.p->Taste_geaendert[9] + an.p->Uhr_geaendert[17] + an.p->Timer_geaendert[6], 0);
    }
}

// The transfer derives the key LEDs of the installation tree itself, so the
// controller gets the right links whether or not the installation editor was
// opened: a link an older program left from a neighbour's slot is sent
// corrected, and the project holds what was sent.
TEST(Uebertragung, TheKeyLedsOfTheInstallationTreeAreDerivedWithoutTheEditor) {
    Anlage an;
    Projekt& p = *an.p;
    p.Kombi_belegt[0] = 1;
    p.Kombi_Standort[0] = "Keller";
    p.Kombi_Bezeichnung[0] = "Diverse";
    p.Kombi_Layout[0] = 16;
    p.Apparat_Typ[0] = 79;   // 24 keys, inputs 80..103, key slots 0..23
    p.Apparat_Adresse[0] = "20";
    p.Apparat_Anzahl[0] = "6";
    p.Tasten_LED[8] = 33;
    auto im_steuergeraet = [&](int a) {
        const Speicherposten soll = Speicher_Tasten_LEDs_kodieren(p, a);
        return an.speicher(soll.start, soll.daten.size()) == soll.daten;
    };
    an.loeschen();
    ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
    EXPECT_EQ(p.LedAusgang[88], 33);
    EXPECT_TRUE(im_steuergeraet(22));
    const Bytes mit_33 = Speicher_Tasten_LEDs_kodieren(p, 22).daten;
    // An older program put a device at the next position, whose slots 8..11
    // are now its own, and changed neither the panel's links nor their flag.
    p.Apparat_Typ[1] = 73;
    p.Apparat_Adresse[1] = "40";
    p.Apparat_Anzahl[1] = "1";
    p.LedAusgang[160] = 33;
    p.LedGeaendert.fill(0);
    p.LedGeaendert[40] = 1;
    an.neu_oeffnen();
    ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
    EXPECT_EQ(p.LedAusgang[88], 640);
    EXPECT_TRUE(im_steuergeraet(22));
    EXPECT_NE(Speicher_Tasten_LEDs_kodieren(p, 22).daten, mit_33);
    EXPECT_TRUE(im_steuergeraet(40));
    EXPECT_EQ(p.LedGeaendert[22], 0);
    EXPECT_EQ(p.Projekt_geaendert, 1);
}

// How the controller forms its replies' checksums is not known: the
// exchanges the program depends on most work with each form the simulator
// offers: the erase with its identity read, the transfer with its identity
// reads (the first after the erase, and the next through the identity gate),
// the version and file name of "Info holen", the restart, a CAN telegram and
// the download's identity check.
TEST(Antwortsummen, TheMainExchangesWorkWithEveryForm) {
    using sim::Antwortsumme;
    for (const Antwortsumme form :
         {Antwortsumme::Null, Antwortsumme::Befehl, Antwortsumme::Komplement, Antwortsumme::Rahmen}) {
        SCOPED_TRACE(static_cast<int>(form));
        Anlage an;
        an.sim.antwortsumme = form;
        fuellen(*an.p);
        an.loeschen();
        EXPECT_EQ(an.ablauf->Sende_Ergebnis, 0) << an.melder.letzter_text();
        ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        an.neu_oeffnen();
        an.p->Taste_Ausgang[5][18] = 1;
        an.p->Taste_geaendert[5] = 1;
        ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        pruefe_speicher(an, *an.p, *an.a);
        an.ablauf->info();
        EXPECT_EQ(an.anzeige.ver, "REV 09.0.1");
        EXPECT_EQ(an.anzeige.datei, "Villa Sonnenhang        ");
        EXPECT_TRUE(an.ablauf->neustart());
        EXPECT_EQ(an.sim.neustarts, 1);
        Leitung l{an.v, an.sio, an.tcp, an.melder, an.uhr};
        CAN_Telegramm_senden(l, "0205", "02", "5341000000000000");
        EXPECT_EQ(an.v.Kommfehler, 0);
        EXPECT_EQ(an.sim.can_telegramme, (std::vector<std::string>{"0205025341000000000000"}));
        EXPECT_TRUE(Geraet_gehoert_zum_Projekt(l, *an.p, nullptr, "Test"));
        for (const Meldung& m : an.melder.gezeigt) EXPECT_NE(m.symbol, Symbol::Kritisch) << m.text;
        EXPECT_EQ(an.melder.pieps, 0);
    }
}

// A write goes out once: a reply changed on the line is not asked for again.
// Where the link shows it damaged (the controller forms its replies'
// checksums as commands are formed), the transfer fails with words that say
// so, whatever the reply reads: a key record's write refused with "F04" and
// read as "F00" lowers no flag. With every form, an accepted write whose
// "F00" reads "F04" fails the transfer as well. Either way the record's flag
// stays raised and the next transfer sends it, and the controller then holds
// what a clean transfer gives.
TEST(Antwortsummen, ADamagedReplyToAWriteFailsTheTransferAndTheNextSendsTheRecord) {
    using sim::Antwortsumme;
    const std::string verfaelscht = std::string(kVerfaelscht_Text).substr(0, 20);
    struct Fall {
        const char* name;
        Antwortsumme form;
        bool abgelehnt;        // the controller refuses the write with "F04"
        std::string meldung;   // how the box begins
    };
    const Fall faelle[] = {
        {"command form, a refusal read as done", Antwortsumme::Befehl, true, verfaelscht},
        {"command form, done read as a refusal", Antwortsumme::Befehl, false, verfaelscht},
        {"\"00\", done read as a refusal", Antwortsumme::Null, false, "F04: Schreibfehler ins EEPROM."},
        {"complement, done read as a refusal", Antwortsumme::Komplement, false, "F04: Schreibfehler ins EEPROM."},
        {"frame, done read as a refusal", Antwortsumme::Rahmen, false, "F04: Schreibfehler ins EEPROM."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Anlage an;
        an.sim.antwortsumme = f.form;
        fuellen(*an.p);
        an.loeschen();
        ASSERT_EQ(an.ablauf->Sende_Ergebnis, 0) << an.melder.letzter_text();
        // The write of input event 5's dimmer part, after which its flag goes down.
        std::string bereich, schreiben;
        an.anzeige.bei_befehl = [&](const std::string& r) {
            if (!bereich.empty() && schreiben.empty() && r[0] == 'W') schreiben = r;
            if (!bereich.empty() || r.rfind("D00AC00", 0) != 0) return;
            bereich = r;
            an.sim.fehler.verfaelscht_stelle = 3;   // "F00" and "F04" differ in one bit
            an.sim.fehler.verfaelscht_bei = "W";
            an.sim.fehler.verfaelscht_nach = an.sim.befehle();
            if (!f.abgelehnt) return;
            an.sim.fehler.fehlercode = "F04";
            an.sim.fehler.fehlercode_bei = "W";
            an.sim.fehler.fehlercode_nach = an.sim.befehle();
        };
        auto tabellen = std::make_unique<Ereignistabellen>();
        Ereignistabellen_vorberechnen(*an.p, *tabellen);
        const Speicherposten teil =
            Ereignisteil_kodieren(*an.p, *tabellen, Ereignisfamilie::Eingang, Ereignisteil::Dimmer, 5);
        ASSERT_NE(an.speicher(teil.start, teil.daten.size()), teil.daten);
        an.melder.gezeigt.clear();
        EXPECT_EQ(an.senden(), Sendeausgang::Fehler);
        an.anzeige.bei_befehl = nullptr;
        ASSERT_EQ(bereich.rfind(teil.bereich_befehl(), 0), 0u);
        ASSERT_FALSE(schreiben.empty());
        EXPECT_EQ(an.speicher(teil.start, teil.daten.size()) == teil.daten, !f.abgelehnt);
        ASSERT_EQ(an.melder.gezeigt.size(), 1u);
        const std::string t = an.melder.letzter_text();
        EXPECT_EQ(t.rfind(f.meldung, 0), 0u) << t;
        EXPECT_TRUE(enthaelt(t, "Senden Sie die Daten erneut")) << t;
        EXPECT_FALSE(enthaelt(an.anzeige.text, "Code senden"));
        // sent once, and nothing of the transfer after it
        EXPECT_EQ(an.anzahl(schreiben.substr(0, schreiben.size() - 1)), 1);
        EXPECT_EQ(an.sim.protokoll.back(), f.form == Antwortsumme::Befehl ? "V56" : schreiben.substr(0, schreiben.size() - 1));
        EXPECT_EQ(an.p->Taste_geaendert[5], 1);
        EXPECT_EQ(an.p->Taste_geaendert[7], 1);

        an.sim.fehler = {};
        an.sim.protokoll.clear();
        ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        EXPECT_EQ(an.anzahl(bereich.substr(0, bereich.size() - 1)), 1);
        EXPECT_EQ(an.p->Taste_geaendert[5], 0);
        pruefe_speicher(an, *an.p, *an.a);
    }
}

// The identity decides what a transfer sends: it counts only when two
// readings agree. One reading changed on the line is outvoted by the two
// that follow; readings that keep changing stop the transfer before it sends
// anything, with words that say so.
TEST(Uebertragung, TheIdentityCountsOnlyWhenTwoReadingsAgree) {
    {
        SCOPED_TRACE("the first reading changed on the line");
        Anlage an;
        fuellen(*an.p);
        an.loeschen();
        ASSERT_EQ(an.senden(), Sendeausgang::Fertig);
        an.neu_oeffnen();
        an.sim.fehler.verfaelscht_stelle = 1;
        an.sim.fehler.verfaelscht_bei = "R";
        an.sim.fehler.verfaelscht_nach = an.sim.befehle();
        an.sim.protokoll.clear();
        EXPECT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        EXPECT_EQ(an.anzahl_mit('R'), 3 + 2);   // three readings, two again before the new identity
    }
    {
        SCOPED_TRACE("every reading differs");
        Anlage an;
        fuellen(*an.p);
        an.loeschen();
        ASSERT_EQ(an.senden(), Sendeausgang::Fertig);
        an.neu_oeffnen();
        an.anzeige.bei_befehl = [&an](const std::string& r) {
            if (r[0] == 'R') ++an.sim.speicher[0x800];
        };
        an.sim.protokoll.clear();
        EXPECT_EQ(an.senden(), Sendeausgang::Fehler);
        EXPECT_EQ(an.anzahl_mit('R'), 3);
        EXPECT_EQ(an.anzahl_mit('W'), 0);
        EXPECT_NE(an.melder.letzter_text().find("kam bei drei Lesungen verschieden an"), std::string::npos)
            << an.melder.letzter_text();
    }
}
