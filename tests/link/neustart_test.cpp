/*
 * Checks two operations on the controller link: probing COM ports 1 to 8 for free ones, and a
 * restart that sends a bare "*" and, once that is answered with "F00", an "i" frame.
 * Neustart_Master runs against a scripted serial line for exact replies, a simulated serial
 * controller for the command log, and simulated TCP for slow restarts and a failed open. Results
 * are read from the shared Verbindung, the recorded messages and the progress callbacks, and waits
 * are measured on the test clock.
 */
#include <gtest/gtest.h>

#include "link/fehlertabellen.h"
#include "link/neustart.h"
#include "link/protokoll.h"
#include "platform/meldung.h"
#include "sim_link.h"
#include "skript_seriell.h"

using namespace rir;

TEST(ComProbe, MarksMissingAndBusyPortsAndRunsOnce) {
    sim::Steuergeraet sim;
    TestUhr uhr;
    sim::SimSeriell sio(sim, uhr);   // COM1 is the controller
    sio.weitere_ports = {2, 4, 5};   // COM3, COM5, COM6 exist
    sio.belegt = {4};                // COM5 is held by another program
    Verbindung v;
    std::vector<std::string> status;
    int fertig = 0;
    // The callbacks go by position: status text, end of the operation, monitor text. The probe has
    // to manage with the third one empty.
    Fortschritt_Anzeige anzeige{[&](const std::string& t) { status.push_back(t); }, [&] { ++fertig; }, {}};
    auto frei = [&](int k) { return Com_Port_frei(sio, k); };
    ComPorts_pruefen(v, frei, anzeige);
    // Index 0 is padding so that the index equals the COM number, while the simulated ports count
    // from 0. Entry 5 is port 4, which exists but is held, so it is false like the absent ones.
    const bool erwartet[9] = {false, true, false, true, false, false, true, false, false};
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(v.Com_frei[static_cast<std::size_t>(k)], erwartet[k]) << k;
    EXPECT_EQ(v.Erstes_Senden_erledigt, 1);
    EXPECT_EQ(fertig, 1);
    // One text before the probe and one per port make nine. The numbers accumulate and name the
    // ports tried, busy or absent ones included.
    ASSERT_EQ(status.size(), 9u);
    EXPECT_EQ(status.front(), "Freie COM-Ports 1 - 8 werden gesucht...bitte um einen Moment Geduld: ");
    EXPECT_EQ(status.back(), status.front() + "1, 2, 3, 4, 5, 6, 7, 8, ");
    for (int p = 0; p < 8; ++p) EXPECT_FALSE(sio.offen(p)) << "port " << p << " left open";

    // A second request changes nothing; resetting the flag probes anew.
    sio.belegt = {0};
    // COM1 is held by now, but Erstes_Senden_erledigt is still 1, so the earlier result stands.
    ComPorts_pruefen(v, frei, anzeige);
    EXPECT_TRUE(v.Com_frei[1]);
    v.Erstes_Senden_erledigt = 0;
    ComPorts_pruefen(v, frei, anzeige);
    EXPECT_FALSE(v.Com_frei[1]);
}

// An exception from the checker stays inside the probe and marks only that port; port 3 is still
// tried.
TEST(ComProbe, CheckerThatThrowsCountsAsBusy) {
    Verbindung v;
    ComPorts_pruefen(v, [](int k) -> bool {
        if (k == 2) throw std::runtime_error("kaputt");
        return true;
    });
    EXPECT_TRUE(v.Com_frei[1]);
    EXPECT_FALSE(v.Com_frei[2]);
    EXPECT_TRUE(v.Com_frei[3]);
}

namespace {
// Members are initialised from earlier ones, so their order must stay. The scripted serial line
// does not reach the simulated controller; only csc does. The callbacks capture this, so a copy
// would still write into the original object.
struct Neustart {
    test::SkriptSeriell sio;
    sim::Steuergeraet sim;
    TestUhr uhr;
    SkriptMelder m;
    sim::SimTcp csc{sim, uhr};
    Verbindung v;
    Leitung l{v, sio, csc, m, uhr};
    std::string monitor;
    std::vector<std::string> status;
    int fertig = 0;
    Fortschritt_Anzeige anzeige{[this](const std::string& t) { status.push_back(t); }, [this] { ++fertig; },
                                [this](const std::string& t) { monitor += t; }};
    Neustart() {
        Schnittstelle_setzen(v);
        // If this were true, an "i" frame would go out before the "*", changing gesendet and using
        // up the first scripted reply.
        v.Ereignisausgabe_evtl_ein = false;   // switched off earlier in this run
    }
};
} // namespace

TEST(Neustart, OutcomesByTable) {
    struct Fall {
        std::vector<std::string> antworten;
        bool ok;
        std::string gesendet;
        std::string meldung;
        Symbol symbol;
        std::string titel;
        std::string monitor;
        std::int64_t min_dauer_ms;
    };
    // The checksum of "i" (0x69) is "69", which makes the frame "i69\r"; the "*" carries neither
    // checksum nor CR.
    const std::string i = std::string("i") + Pruefsumme("i") + "\r";
    // The "xx" fills the checksum places, which a link without earlier replies accepts. "F99"
    // reports a successful restart, yet the call returns false and sends no "i". An unanswered "i"
    // fails like an unanswered "*", after at least 15 s.
    const Fall faelle[] = {
        {{"F00xx\r", "F00xx\r"}, true, "*" + i, "", Symbol::Keins, "", "", 0},
        {{"F99xx\r"}, false, "*", "F99: Neustart im VEVavezov war erfolgreich", Symbol::Information, "Info", "ok", 0},
        {{""}, false, "*", "F98: Keine Antwort vom VEVavezov", Symbol::Kritisch, "Fehler", "", 15000},
        {{"F00xx\r", ""}, false, "*" + i, "F98: Keine Antwort vom VEVavezov", Symbol::Kritisch, "Fehler", "", 15000},
        {{"F05xx\r"}, false, "*", "Fxx: Undefinierbarer Fehler", Symbol::Kritisch, "Fehler", "", 0},
    };
    for (const auto& f : faelle) {
        Neustart n;
        n.sio.antworten.assign(f.antworten.begin(), f.antworten.end());
        EXPECT_EQ(Neustart_Master(n.l, n.anzeige), f.ok);
        EXPECT_EQ(n.sio.gesendet, f.gesendet);
        EXPECT_FALSE(n.sio.offen);
        EXPECT_EQ(n.fertig, 1);
        EXPECT_EQ(n.status, std::vector<std::string>{"Neustart VEVavezov...bitte 10 bis 15 Sekunden warten"});
        EXPECT_EQ(n.monitor, f.monitor);
        EXPECT_GE(n.uhr.monoton_ms(), f.min_dauer_ms);
        if (f.ok) {
            EXPECT_EQ(n.m.pieps, 0);
            EXPECT_TRUE(n.m.gezeigt.empty());
            EXPECT_EQ(n.v.Kommfehler, 0);
            continue;
        }
        EXPECT_EQ(n.v.Kommfehler, 1);
        EXPECT_GE(n.m.pieps, 1);
        // ASSERT leaves the whole test, so a wrong count skips the remaining rows but keeps
        // gezeigt[0] from reading an empty vector.
        ASSERT_EQ(n.m.gezeigt.size(), 1u);
        EXPECT_EQ(n.m.gezeigt[0].text, f.meldung);
        EXPECT_EQ(n.m.gezeigt[0].symbol, f.symbol);
        EXPECT_EQ(n.m.gezeigt[0].titel, f.titel);
    }
}

TEST(Neustart, LinkThatDoesNotOpenShowsOnlyItsOwnMessage) {
    Neustart n;
    n.v.ComArt = 1;
    // Needed again because the constructor derived the link kind from the previous ComArt.
    Schnittstelle_setzen(n.v);
    n.v.HostNameIP = "10.9.9.9";
    EXPECT_FALSE(Neustart_Master(n.l, n.anzeige));
    EXPECT_EQ(n.v.Antwort, "portopen");
    EXPECT_EQ(n.v.Kommfehler, 1);
    EXPECT_EQ(n.m.pieps, 1);
    ASSERT_EQ(n.m.gezeigt.size(), 1u);
    EXPECT_EQ(n.m.gezeigt[0].text.rfind("TCP-Fehler", 0), 0u);
    // The waiting text appears only once the link is open.
    EXPECT_TRUE(n.status.empty());
}

TEST(Neustart, AgainstTheSimulatedController) {
    sim::Steuergeraet sim;
    TestUhr uhr;
    SkriptMelder m;
    sim::SimSeriell sio(sim, uhr);
    sim::SimTcp csc(sim, uhr);
    Verbindung v;
    Schnittstelle_setzen(v);
    Leitung l{v, sio, csc, m, uhr};
    EXPECT_TRUE(Neustart_Master(l));
    EXPECT_EQ(sim.neustarts, 1);
    // The first command of a run of the program switches the event output
    // off first: an earlier run may have left it on.
    EXPECT_EQ(sim.protokoll, (std::vector<std::string>{"i69", "*", "i69"}));
    // The event output is already off for this Verbindung, so the second restart adds just "*" and
    // "i69".
    EXPECT_TRUE(Neustart_Master(l));
    EXPECT_EQ(sim.protokoll, (std::vector<std::string>{"i69", "*", "i69", "*", "i69"}));
}

// A restart takes the controller some seconds, and its reply comes when it is
// up again: within the restart's 15 s it succeeds, beyond them it counts as
// no answer; a controller that reports the restart with "F99" gets no "i".
TEST(Neustart, RestartThatTakesTime) {
    struct Fall {
        int dauer_ms;
        const char* antwort;
        bool ok;
        std::vector<std::string> befehle;
        const char* meldung;
    };
    const Fall faelle[] = {
        {12000, "F00", true, {"*", "i69"}, nullptr},
        {14000, "F99", false, {"*"}, "F99: Neustart im VEVavezov war erfolgreich"},
        {16000, "F00", false, {"*"}, "F98: Keine Antwort vom VEVavezov"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.dauer_ms);
        sim::Steuergeraet sim;
        sim.fehler.neustart_ms = f.dauer_ms;
        sim.fehler.neustart_antwort = f.antwort;
        TestUhr uhr;
        SkriptMelder m;
        sim::SimSeriell sio(sim, uhr);
        sim::SimTcp csc(sim, uhr);
        Verbindung v;
        v.ComArt = 1;
        Schnittstelle_setzen(v);
        v.HostNameIP = "127.0.0.1";
        v.Ereignisausgabe_evtl_ein = false;   // switched off earlier in this run
        Leitung l{v, sio, csc, m, uhr};
        std::string monitor;
        Fortschritt_Anzeige anzeige{{}, {}, [&](const std::string& t) { monitor += t; }};
        EXPECT_EQ(Neustart_Master(l, anzeige), f.ok);
        EXPECT_EQ(sim.protokoll, f.befehle);
        // Holds for the 16 s row too: "F98" means that no reply came in time, not that the
        // controller did not restart.
        EXPECT_EQ(sim.neustarts, 1);
        // The wait ends with the reply or the time-out, whichever is first: 12000, 14000, and
        // 15000 for the 16000 row.
        EXPECT_GE(uhr.monoton_ms(), std::min(f.dauer_ms, kTimeout_Lang * 1000));
        EXPECT_EQ(monitor, std::string(f.antwort) == "F99" ? "ok" : "");
        if (f.meldung) {
            ASSERT_EQ(m.gezeigt.size(), 1u);
            EXPECT_EQ(m.gezeigt[0].text, f.meldung);
        } else {
            EXPECT_TRUE(m.gezeigt.empty()) << m.letzter_text();
        }
    }
}
