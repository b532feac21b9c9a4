// Replies changed on the line, against the simulator program on a
// pseudo-terminal: every operation that reads from the controller takes a
// reply whose checksum does not fit its payload for no reply, and says so in
// its own words, instead of showing or using what the line made of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "link/protokoll.h"
#include "platform/meldung.h"
#include "shell/infofenster_abfrage.h"
#include "transfer/init_flash_hilfe.h"
#include "tree/tastenfunktionen.h"
#include "weather/enocean.h"
#include "weather/wetterwerte.h"
#include "sim_programm.h"

using namespace rir;

#ifdef RIR_CONTROLLER_SIM
namespace {

struct Fall {
    const char* name;
    QStringList fehler;   // the simulator's fault: which reply, which character
    // Runs the operation; true when it took the garbled reply as data.
    std::function<bool(test::SimProgramm&, Leitung&)> ausfuehren;
    const char* meldung;   // its words for a missing reply ("": it says nothing)
};

bool enthaelt(const std::vector<std::string>& texte, const std::string& t) {
    return std::find(texte.begin(), texte.end(), t) != texte.end();
}

} // namespace

TEST(VerfaelschteAntwort, EveryReadingOperationTakesItForNoReply) {
    const Fall faelle[] = {
        {"controller info, its version (\"REV 09.0.1\" read as \"REV 49.0.1\")",
         {"--corrupt-reply", "5", "--corrupt-on", "V"},
         [](test::SimProgramm& s, Leitung& l) {
             const Steuerung_Info i = Steuerung_abfragen(s.k.p(), l);
             return i.version != kNichtAbgefragt || s.k.p().Master_Version != "---";
         },
         "Abfrage nicht möglich. Versuchen Sie es bitte noch einmal."},
        {"controller info, the stored file name",
         {"--corrupt-reply", "1", "--corrupt-on", "R"},
         [](test::SimProgramm& s, Leitung& l) {
             const Steuerung_Info i = Steuerung_abfragen(s.k.p(), l);
             return i.dateiname != kNichtAbgefragt;
         },
         ""},
        {"transfer window info, the version",
         {"--corrupt-reply", "5", "--corrupt-on", "V"},
         [](test::SimProgramm& s, Leitung& l) {
             test::Beobachter b;
             Init_flash_Ablauf a(s.k.p(), *s.k.arbeit, l, s.k.zufall, b);
             a.info();
             return b.ver != "---";
         },
         nullptr},
        {"weather values (24 °C read as 126.4 °C)",
         {"--corrupt-reply", "8", "--corrupt-on", "s"},
         [](test::SimProgramm&, Leitung& l) { return Wetterwerte_abfragen(l, nullptr).ok; },
         "Abfrage nicht möglich. Versuchen Sie es bitte noch einmal."},
        {"bus answer of the coupler check",
         {"--corrupt-reply", "3", "--corrupt-on", "x"},
         [](test::SimProgramm&, Leitung& l) {
             return Einzelbefehl_senden(l, "x", kAntwort_Busantwort) == Einzelbefehl::Ok;
         },
         "Kommunikation nicht möglich. Versuchen Sie es bitte noch einmal."},
        {"status code of a live key (\"F00\" read as \"F40\")",
         {"--corrupt-reply", "2", "--corrupt-on", "Y"},
         [](test::SimProgramm& s, Leitung& l) {
             Taste_live_senden(l, Live_Felder(3, 0, 1, s.melder));
             return s.k.link.Antwort != "F98\r";
         },
         "Zeitüberschreitung, versuchen Sie es bitte noch einmal."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        test::SimProgramm s(false, f.fehler);
        ASSERT_TRUE(s.laeuft()) << "controller-sim did not start";
        // An earlier operation of this run switched the event output off.
        s.k.link.Ereignisausgabe_evtl_ein = false;
        Leitung l = s.leitung();
        EXPECT_FALSE(f.ausfuehren(s, l));
        EXPECT_EQ(s.k.link.Kommfehler, 1);
        EXPECT_GE(s.melder.pieps, 1);
        if (f.meldung && *f.meldung) {
            EXPECT_TRUE(enthaelt(s.texte(), f.meldung)) << s.melder.letzter_text();
        } else if (f.meldung) {
            EXPECT_TRUE(s.melder.gezeigt.empty()) << s.melder.letzter_text();
        }
        // The controller answers truly the next time.
        s.melder.gezeigt.clear();
        EXPECT_TRUE(f.ausfuehren(s, l));
        EXPECT_TRUE(s.melder.gezeigt.empty()) << s.melder.letzter_text();
    }
}
#endif
