// Replies changed on the line, against the simulator program on a
// pseudo-terminal that forms its replies' checksums as commands are formed:
// once the link has seen that form, every operation that reads asks again for
// a reply that does not carry it, and shows what the controller holds; a key
// press, a telegram, a write, the restart, which act each time or whose
// effect a second time is not known, go out once, and a damaged reply to one
// of them is told as a failure, never as done.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "link/dienste/uhr_senden.h"
#include "link/fehlertabellen.h"
#include "link/neustart.h"
#include "link/protokoll.h"
#include "platform/meldung.h"
#include "shell/infofenster_abfrage.h"
#include "transfer/init_flash_hilfe.h"
#include "tree/tastenfunktionen.h"
#include "weather/enocean.h"
#include "weather/sonder.h"
#include "weather/wetterwerte.h"
#include "sim_programm.h"

using namespace rir;

#ifdef RIR_CONTROLLER_SIM
namespace {

struct Fall {
    const char* name;
    QStringList fehler;   // the simulator's fault: which reply, which character
    // Runs the operation; true when it took the controller's true reply.
    std::function<bool(test::SimProgramm&, Leitung&)> ausfuehren;
    const char* befehl;   // the command as the simulator logs it
};

} // namespace

TEST(VerfaelschteAntwort, EveryReadingOperationAsksAgainAndShowsWhatTheControllerHolds) {
    const Fall faelle[] = {
        {"controller info, its version (\"REV 09.0.1\" read as \"REV 49.0.1\")",
         {"--corrupt-reply", "5", "--corrupt-on", "V"},
         [](test::SimProgramm& s, Leitung& l) {
             return Steuerung_abfragen(s.k.p(), l).version == "REV 09.0.1" && s.k.p().Master_Version == "REV 09.0.1";
         },
         "V56"},
        {"controller info, the stored file name",
         {"--corrupt-reply", "1", "--corrupt-on", "R"},
         [](test::SimProgramm& s, Leitung& l) { return Steuerung_abfragen(s.k.p(), l).dateiname != kNichtAbgefragt; },
         "R52"},
        {"transfer window info, the version",
         {"--corrupt-reply", "5", "--corrupt-on", "V"},
         [](test::SimProgramm& s, Leitung& l) {
             test::Beobachter b;
             Init_flash_Ablauf a(s.k.p(), *s.k.arbeit, l, s.k.zufall, b);
             a.info();
             return b.ver == "REV 09.0.1";
         },
         "V56"},
        {"weather values (24 °C read as 126.4 °C)",
         {"--corrupt-reply", "8", "--corrupt-on", "s"},
         [](test::SimProgramm&, Leitung& l) {
             const Wetterabfrage w = Wetterwerte_abfragen(l, nullptr);
             return w.ok && w.werte.aussen == 24;
         },
         "s73"},
        {"bus answer of the coupler check",
         {"--corrupt-reply", "3", "--corrupt-on", "x"},
         [](test::SimProgramm& s, Leitung& l) {
             return Einzelbefehl_senden(l, "x", kAntwort_Busantwort) == Einzelbefehl::Ok &&
                    s.k.link.Antwort == std::string(28, '0') + "\r";
         },
         "x78"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        test::SimProgramm s(false, QStringList{"--reply-checksum", "command"} + f.fehler);
        ASSERT_TRUE(s.laeuft()) << "controller-sim did not start";
        // The first opening of the run switches the event output off: its
        // reply shows the link the checksum form.
        Leitung l = s.leitung();
        EXPECT_TRUE(f.ausfuehren(s, l));
        EXPECT_EQ(s.k.link.Kommfehler, 0);
        EXPECT_EQ(s.melder.pieps, 0);
        EXPECT_TRUE(s.melder.gezeigt.empty()) << s.melder.letzter_text();
        const auto befehle = s.befehle();
        EXPECT_EQ(std::count(befehle.begin(), befehle.end(), f.befehl), 2);
    }
}

// A command that acts each time it arrives, or whose effect a second time
// is not known, goes out once: a reply to it damaged on the line ("F00" read
// as "F40") fails its operation, told in words that say the reply came
// damaged, never as done and never as the code it reads. The key press, a
// switching telegram of the output simulation, the restart, the clock's
// summer-time table, the pre-query of the receiver check.
TEST(VerfaelschteAntwort, ACommandThatActsGoesOutOnceAndItsDamagedReplyFailsIt) {
    struct Akt {
        const char* name;
        const char* buchstabe;   // the command's first letter, as --corrupt-on takes it
        std::function<bool(test::SimProgramm&, Leitung&)> ausfuehren;   // true when it reported success
    };
    const Akt akte[] = {
        {"live key", "Y",
         [](test::SimProgramm& s, Leitung& l) {
             Taste_live_senden(l, Live_Felder(3, 0, 1, s.melder));
             return s.k.link.Kommfehler == 0;
         }},
        {"output simulation", "X", [](test::SimProgramm&, Leitung& l) { return Telegramm_senden(l, Schalttelegramm(0, 1, true)); }},
        {"restart", "*", [](test::SimProgramm&, Leitung& l) { return Neustart_Master(l); }},
        {"clock upload", "W",
         [](test::SimProgramm& s, Leitung& l) {
             Uhr_Auftrag a;
             a.felder = {"12:00:00", "24.03.2012", 5};
             a.Richt_Mode = s.k.einstellungen.Richt_Mode;
             a.Sowi_Zeit = s.k.einstellungen.Sowi_Zeit;
             return Uhr_senden(l, a) == Uhr_Ergebnis::Gesendet;
         }},
        {"pre-query", "&",
         [](test::SimProgramm&, Leitung& l) { return Einzelbefehl_senden(l, "&", kAntwort_Code) == Einzelbefehl::Ok; }},
    };
    for (const Akt& a : akte) {
        SCOPED_TRACE(a.name);
        test::SimProgramm s(false, {"--reply-checksum", "command", "--corrupt-reply", "2", "--corrupt-on", a.buchstabe});
        ASSERT_TRUE(s.laeuft()) << "controller-sim did not start";
        Leitung l = s.leitung();
        EXPECT_FALSE(a.ausfuehren(s, l));
        EXPECT_EQ(s.k.link.Kommfehler, 1);
        EXPECT_GE(s.melder.pieps, 1);
        ASSERT_EQ(s.melder.gezeigt.size(), 1u) << s.melder.letzter_text();
        EXPECT_NE(s.melder.letzter_text().find(kVerfaelscht_Text), std::string::npos) << s.melder.letzter_text();
        const auto befehle = s.befehle();
        EXPECT_EQ(std::count_if(befehle.begin(), befehle.end(),
                                [&](const std::string& b) { return b[0] == a.buchstabe[0]; }),
                  1);
    }
}
#endif
