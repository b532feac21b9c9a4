// A controller that answers nothing, met by each link user as the first of a
// run of the program (the event output may still be on, so "i" goes first):
// the operation waits for one answer and no longer, says that no answer came,
// and the next operation of the run does the same. On the in-process
// simulator and the test clock, over TCP and a serial line.
#include <gtest/gtest.h>

#include <algorithm>

#include "link/can.h"
#include "link/dienste/uhr_senden.h"
#include "link/neustart.h"
#include "link/protokoll.h"
#include "platform/meldung.h"
#include "shell/infofenster_abfrage.h"
#include "transfer/init_flash_hilfe.h"
#include "tree/tastenfunktionen.h"
#include "weather/enocean.h"
#include "weather/wetterwerte.h"
#include "../dienste/sim_kontext.h"

using namespace rir;
using rir::testhilfe::SimKontext;

namespace {

struct Nutzer {
    const char* name;
    // Runs the link user; true when it reported success.
    std::function<bool(SimKontext&, Leitung&)> ausfuehren;
    int pause_ms = 0;   // its own pause before its first command
};

// The commands the controller received since index ab, the refresh character left out.
std::vector<std::string> befehle_ab(const SimKontext& s, std::size_t ab) {
    std::vector<std::string> b;
    for (std::size_t i = ab; i < s.sim.protokoll.size(); ++i)
        if (s.sim.protokoll[i] != "%") b.push_back(s.sim.protokoll[i]);
    return b;
}

} // namespace

TEST(StummeLeitung, EveryOperationWaitsForOneAnswerOnly) {
    const Nutzer nutzer[] = {
        {"controller info", [](SimKontext& s, Leitung& l) { return Steuerung_abfragen(s.k.p(), l).version == "REV 09.0.1"; }},
        {"transfer window info",
         [](SimKontext& s, Leitung& l) {
             test::Beobachter b;
             Init_flash_Ablauf a(s.k.p(), *s.k.arbeit, l, s.k.zufall, b);
             a.info();
             return b.ver != "---";
         }},
        {"erase",
         [](SimKontext& s, Leitung& l) {
             test::Beobachter b;
             Init_flash_Ablauf a(s.k.p(), *s.k.arbeit, l, s.k.zufall, b);
             s.k.p().Dateityp = "910";
             s.melder.antworten = {Knopf::Ja};
             a.loeschen();
             return a.Sende_Ergebnis == 0;
         }},
        {"transfer",
         [](SimKontext& s, Leitung& l) {
             test::Beobachter b;
             Init_flash_Ablauf a(s.k.p(), *s.k.arbeit, l, s.k.zufall, b);
             s.k.p().Dateityp = "910";
             s.k.p().Projekt_Pfad = "Haus.qel";
             return a.senden() == Sendeausgang::Fertig;
         },
         1000},
        // Its pause of two seconds is not waited on a line the opening found silent.
        {"weather values", [](SimKontext&, Leitung& l) { return Wetterwerte_abfragen(l, nullptr).ok; }},
        {"live key",
         [](SimKontext& s, Leitung& l) {
             Taste_live_senden(l, Live_Felder(3, 0, 1, s.melder));
             return s.k.link.Kommfehler == 0;
         }},
        {"bus telegram",
         [](SimKontext& s, Leitung& l) {
             CAN_Telegramm_senden(l, "0205", "02", "5341000000000000");
             return s.k.link.Kommfehler == 0;
         }},
        {"coupler read",
         [](SimKontext&, Leitung& l) { return Einzelbefehl_senden(l, "x", kAntwort_Busantwort) == Einzelbefehl::Ok; }},
        {"restart", [](SimKontext&, Leitung& l) { return Neustart_Master(l); }},
        {"clock upload",
         [](SimKontext& s, Leitung& l) {
             Uhr_Auftrag a;
             a.felder = {"12:00:00", "24.03.2012", 5};
             a.Richt_Mode = s.k.einstellungen.Richt_Mode;
             a.Sowi_Zeit = s.k.einstellungen.Sowi_Zeit;
             return Uhr_senden(l, a) == Uhr_Ergebnis::Gesendet;
         },
         1000},
    };
    for (const int comart : {1, 0}) {
        for (const Nutzer& n : nutzer) {
            SCOPED_TRACE(std::string(comart == 1 ? "TCP, " : "serial, ") + n.name);
            SimKontext s(comart);
            s.sim.fehler.stumm = true;
            Leitung l = Leitung_holen(s.k.link, s.k.melder, s.k.uhr, &s.k.speicher);
            const std::int64_t eine_antwort = s.k.link.Timeout_Sek * 1000 + n.pause_ms + 100;
            for (const char* lauf : {"first operation of the run", "next operation"}) {
                SCOPED_TRACE(lauf);
                const std::size_t ab = s.sim.protokoll.size();
                s.melder.gezeigt.clear();
                const std::int64_t t0 = s.uhr.monoton_ms();
                EXPECT_FALSE(n.ausfuehren(s, l));
                EXPECT_LE(s.uhr.monoton_ms() - t0, eine_antwort);
                // Told, not left waiting without a word.
                EXPECT_FALSE(s.melder.gezeigt.empty());
                // Nothing more goes out on a line that left "i" unanswered.
                EXPECT_EQ(befehle_ab(s, ab), std::vector<std::string>{"i69"});
                EXPECT_TRUE(s.k.link.Ereignisausgabe_evtl_ein);
            }
        }
    }
}
