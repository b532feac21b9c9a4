/*
 * Follows a weather reply from its raw characters to what the user sees. The first tests pass
 * hand-built replies through Wetterantwort_lesen and Wetteranzeige_berechnen and compare label,
 * bar and tooltip, with no link involved. The Abfrage tests run Wetterwerte_abfragen against a
 * simulated controller: they set its reply or fault first, then query, then check the result, the
 * messages and the switching of the info frame.
 */
#include <gtest/gtest.h>

#include "weather/wetterwerte.h"
#include "weather_fixture.h"

using namespace rir;

namespace {

// 24 payload characters: state, precipitation, sensor, 3 unused, outside (4),
// south, west, east, daylight, inside (2 each), wind (4).
std::string antwort(const std::string& aussen = "0B9A", const std::string& sued = "14", const std::string& west = "0A",
                    const std::string& ost = "05", const std::string& tag = "64", const std::string& innen = "15",
                    const std::string& wind = "0023", char c1 = '1', char c2 = '0', char c3 = '0') {
    // The pieces are joined without padding, so an argument of another length shifts the fields
    // after it. Outside temperature and wind count in tenths: 0B9A is 2970, less 2730 leaves 240,
    // or 24 °C; 0023 is 35, or 3.5 m/s.
    return std::string{c1, c2, c3} + "000" + aussen + sued + west + ost + tag + innen + wind;
}

} // namespace

// The label shows the value as read, while bar and tooltip stay within the scale: A0 is 160 kLux
// on the label but 95 on the bar. The temperature bar starts at -20 °C, so 9.6 °C stands at 29.6,
// or at 30 with rounding. A field with a lower-case or non-hex character reads as -1, hence (-1 -
// 2730) / 10 = -273.1 °C.
TEST(Wetteranzeige, ValuesBarsAndTooltips) {
    struct Fall {
        const char* name;
        std::string a;
        bool runden;
        int zeile;
        const char* text;
        double balken;
        const char* tooltip;
    };
    const Fall faelle[] = {
        {"sun above the bar", antwort("0B9A", "14", "0A", "A0"), true, 0, "160 kLux", 95, "Sonne Ost: 95 kLux"},
        {"cold", antwort("09B0"), true, 4, "-25 °C", 0, "Aussentemperatur: -20 °C"},
        {"editor rounds", antwort("0B0A"), true, 4, "9,6 °C", 30, "Aussentemperatur: 10 °C"},
        {"display keeps fraction", antwort("0B0A"), false, 4, "9,6 °C", 29.6, "Aussentemperatur: 9,6 °C"},
        {"editor wind", antwort("0B9A", "14", "0A", "05", "64", "15", "0035"), true, 6, "5,3 m/s", 5,
         "Windgeschwindigkeit: 5 m/s = 18 km/h"},
        {"display wind", antwort("0B9A", "14", "0A", "05", "64", "15", "0035"), false, 6, "5,3 m/s", 5.3,
         "Windgeschwindigkeit: 5,3 m/s = 19,1 km/h"},
        {"lower-case hex sun", antwort("0B9A", "14", "0A", "0a"), true, 0, "-1 kLux", 0, "Sonne Ost: 0 kLux"},
        {"lower-case hex outside", antwort("0b9a"), false, 4, "-273,1 °C", 0, "Aussentemperatur: -20 °C"},
        {"lower-case hex wind", antwort("0B9A", "14", "0A", "05", "64", "15", "00x3"), false, 6, "-0,1 m/s", 0,
         "Windgeschwindigkeit: 0 m/s = 0 km/h"},
        {"daylight", antwort("0B9A", "14", "0A", "05", "FF"), true, 3, "255 Lux", 249, "Tageslicht: 249 Lux"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto a = Wetteranzeige_berechnen(Wetterantwort_lesen(f.a), f.runden, ',');
        const auto r = static_cast<std::size_t>(f.zeile);
        EXPECT_EQ(a.Label24[r], f.text);
        EXPECT_DOUBLE_EQ(a.balken[r], f.balken);
        EXPECT_EQ(a.tooltip[r], f.tooltip);
    }
    const auto a = Wetteranzeige_berechnen(
        Wetterantwort_lesen(antwort("0B9A", "14", "0A", "05", "64", "15", "0035", '1', '1')), false, ',');
    EXPECT_EQ(a.Label1, "19,1 km/h");
    EXPECT_EQ(a.Label24[7], "---");
    EXPECT_EQ(a.Label24[8], "Niederschlag");
    EXPECT_EQ(Wetteranzeige_berechnen(Wetterantwort_lesen(antwort("0B9A", "14", "0A", "05", "64", "15", "0035", '1', '2')),
                                      true, ',')
                  .Label24[8],
              "Trocken");
}

TEST(Wetteranzeige, HalvesRoundToEven) {
    // 2755 -> 2.5 °C -> bar 22.5 rounds to 22; 2765 -> 3.5 °C -> 23.5 rounds to 24
    EXPECT_DOUBLE_EQ(Wetteranzeige_berechnen(Wetterantwort_lesen(antwort("0AC3")), true, ',').balken[4], 22);
    // Rounding half up would turn the 22.5 above into 23, and cutting off would give 23 here, so
    // only both values together pin the rule.
    EXPECT_DOUBLE_EQ(Wetteranzeige_berechnen(Wetterantwort_lesen(antwort("0ACD")), true, ',').balken[4], 24);
}

struct Abfrage : ::testing::Test {
    test::Wetterumgebung u;
    std::vector<bool> info;
    Abfrage() { u.v.Ereignisausgabe_evtl_ein = false; }   // switched off earlier in this run
    // Each call takes a new line object, so a setting changed between two queries reaches the
    // second. The info list keeps growing until a test clears it.
    Wetterabfrage fragen() {
        Leitung l = u.leitung();
        return Wetterwerte_abfragen(l, [this](bool an) { info.push_back(an); });
    }
};

TEST_F(Abfrage, GoodReplyWaitsTwoSecondsThenSendsS) {
    u.sim.wetter = antwort("0B0A", "14", "0A", "05", "64", "15", "0035", '1', '1');
    const auto start = u.uhr.monoton_ms();
    const auto e = fragen();
    ASSERT_TRUE(e.ok);
    EXPECT_GE(u.uhr.monoton_ms() - start, 2000);
    EXPECT_EQ(e.Text2, u.sim.wetter);
    EXPECT_TRUE(e.werte.niederschlag);
    EXPECT_DOUBLE_EQ(e.werte.aussen, 9.6);
    EXPECT_EQ(info, (std::vector<bool>{true, false}));
    ASSERT_EQ(u.sim.protokoll.size(), 1u);
    EXPECT_EQ(u.sim.protokoll[0], "s73");
    EXPECT_TRUE(u.melder.gezeigt.empty());
    EXPECT_FALSE(u.tcp->verbunden());
}

// The third character is judged together with the first: C gives the no-station message after 0
// but the defect message after 1. The second is 1 in each row, yet its text is filled in only for
// the defect rows. Text2 keeps the raw reply although the query failed.
TEST_F(Abfrage, StationStatesEndTheQueryWithTheirMessage) {
    struct Fall {
        char c1, c3;
        const char* meldung;
        const char* niederschlag;
    };
    const Fall faelle[] = {
        {'0', 'C', "Keine oder defekte Wetterstation", ""},
        {'8', '0', "Keine Daten von der Wetterstation", ""},
        {'1', '8', "Wetterstation defekt", "Niederschlag"},
        {'1', 'C', "Wetterstation defekt", "Niederschlag"},
        {'1', 'E', "Wetterstation defekt", "Niederschlag"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.meldung);
        u.melder.gezeigt.clear();
        u.sim.wetter = antwort("0B9A", "14", "0A", "05", "64", "15", "0023", f.c1, '1', f.c3);
        const auto e = fragen();
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.Text2, u.sim.wetter);
        EXPECT_EQ(e.niederschlag_text, f.niederschlag);
        // ASSERT ends the test if the count is wrong, so gezeigt[0] is not read from an empty
        // list.
        ASSERT_EQ(u.melder.gezeigt.size(), 1u);
        EXPECT_EQ(u.melder.letzter_text(), f.meldung);
        EXPECT_EQ(u.melder.gezeigt[0].titel, "");
        EXPECT_EQ(u.melder.gezeigt[0].symbol, Symbol::Keins);
    }
}

TEST_F(Abfrage, NoAnswerAndNoLink) {
    u.sim.fehler.stumm = true;
    auto e = fragen();
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.Text2, "---");
    EXPECT_EQ(u.melder.letzter_text(), "Abfrage nicht möglich. Versuchen Sie es bitte noch einmal.");

    u.melder.gezeigt.clear();
    // Whatever the first query recorded must go, or the check below could not tell that the second
    // one left the info frame alone.
    info.clear();
    u.v.HostNameIP = "10.9.9.9";   // nobody listens there
    e = fragen();
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(info.empty());     // the info frame is not shown
    ASSERT_GE(u.melder.gezeigt.size(), 2u);
    EXPECT_EQ(u.melder.letzter_text(), "SIO: Fehler 1 bei Open Port");
}
