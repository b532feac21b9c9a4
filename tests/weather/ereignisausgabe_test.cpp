// The services of this folder on a controller whose event output was left on
// by a bus monitor that lost its link.
#include <gtest/gtest.h>

#include "link/protokoll.h"
#include "model/hex.h"
#include "weather/enocean.h"
#include "weather/wetterwerte.h"
#include "weather_fixture.h"

using namespace rir;

namespace {

// What a monitor leaves behind when its link goes away: "I" accepted, no "i";
// on a busy bus an event line then comes in front of every reply.
void ausgabe_bleibt_an(test::Wetterumgebung& u) {
    u.sim.ereignis_vor_antwort = true;
    u.sim.ereignis_intervall_ms = 300;
    Leitung l = u.leitung();
    Verbindung_oeffnen(l);
    Befehl_senden(l, "I", kTimeout_Lang);
    Verbindung_schliessen(l);
    ASSERT_TRUE(u.sim.ereignisse_ein);
    ASSERT_TRUE(u.v.Ereignisausgabe_evtl_ein);
}

// What an earlier run of the program left behind: the output is on, and this
// run's link state, new, knows nothing of it.
void frueherer_lauf(test::Wetterumgebung& u) {
    u.sim.ereignis_vor_antwort = true;
    u.sim.ereignis_intervall_ms = 300;
    u.sim.ereignisse_ein = true;
}

// Answers of receivers: the ID request and the block check (empty tables).
std::string empfaenger(const std::string& t) {
    const char art = static_cast<char>(Hex_nach_Zahl(t.substr(8, 2)));
    if (art == 'W') return t.substr(0, 4) + "06" + "4157" + "ABCD0001" + "01F4" + "00";
    if (art == 'R') return t.substr(0, 4) + "06" + "4152" + "0000";
    if (art == 'V') return t.substr(0, 4) + "08" + "4156" + "010203040500";
    return {};
}

} // namespace

TEST(Ereignisausgabe, EveryServiceSwitchesItOffBeforeItsFirstCommand) {
    struct Dienst {
        const char* name;
        std::function<bool(test::Wetterumgebung&, Leitung&)> ausfuehren;   // true when its result is right
    };
    const Dienst dienste[] = {
        {"weather values",
         [](test::Wetterumgebung& u, Leitung& l) {
             const Wetterabfrage e = Wetterwerte_abfragen(l, nullptr);
             return e.ok && e.Text2 == u.sim.wetter;
         }},
        {"learning",
         [](test::Wetterumgebung&, Leitung& l) {
             std::string id;
             Lernabfrage(l, {[](int i) { return i == 0; }, nullptr, nullptr,
                             [&id](int, const Lernzeile& z) { id = z.id; }});
             return id == "ABCD0001";
         }},
        {"receiver download",
         [](test::Wetterumgebung& u, Leitung& l) {
             u.p().Empfaenger_vorhanden[0] = u.p().Empfaenger_geaendert[0] = 1;
             return Empfaenger_Download(u.p(), l, false, {}) == kDownload_fertig &&
                    u.p().Empfaenger_geaendert[0] == 0;
         }},
        {"bus answer of the coupler",
         [](test::Wetterumgebung& u, Leitung& l) {
             return Einzelbefehl_senden(l, "x", kAntwort_Busantwort) == Einzelbefehl::Ok &&
                    u.v.Antwort == u.sim.letzte_busantwort + "\r";
         }},
    };
    for (const bool dieser_lauf : {true, false})
    for (const int comart : {1, 0}) {
        for (const Dienst& d : dienste) {
            SCOPED_TRACE(std::string(dieser_lauf ? "monitor of this run, " : "earlier run, ") +
                         (comart == 1 ? "TCP, " : "serial, ") + d.name);
            test::Wetterumgebung u(comart);
            u.sim.busteilnehmer = empfaenger;
            const std::size_t ab = dieser_lauf ? 2 : 0;   // "i" and "I" of the monitor
            if (dieser_lauf) ausgabe_bleibt_an(u);
            else frueherer_lauf(u);
            Leitung l = u.leitung();
            EXPECT_TRUE(d.ausfuehren(u, l));
            EXPECT_TRUE(u.melder.gezeigt.empty()) << u.melder.letzter_text();
            EXPECT_FALSE(u.sim.ereignisse_ein);
            EXPECT_FALSE(u.v.Ereignisausgabe_evtl_ein);
            ASSERT_GE(u.sim.protokoll.size(), ab + 2);
            EXPECT_EQ(u.sim.protokoll[ab], "i69");
        }
    }
}
