// A controller whose event output an earlier run of the program left on
// (a monitor whose adapter was pulled, a program that died), on a busy bus
// where an event line comes in front of every reply: in the next run every
// link user, as the first of the run, gets its own reply and no event line.
// Against the simulator program over TCP and a pseudo-terminal; each run
// builds its context from the settings file the run before wrote.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "link/can.h"
#include "link/dienste/uhr_senden.h"
#include "link/neustart.h"
#include "link/protokoll.h"
#include "platform/meldung.h"
#include "shell/infofenster_abfrage.h"
#include "shell/start.h"
#include "transfer/init_flash_hilfe.h"
#include "tree/tastenfunktionen.h"
#include "weather/enocean.h"
#include "weather/wetterwerte.h"
#include "sim_programm.h"

using namespace rir;

#ifdef RIR_CONTROLLER_SIM
namespace {

struct SimProgramm : test::Simprozess {
    bool starten(bool tcp, const QString& log) {
        return Simprozess::starten(tcp, {"--busy-bus", "--events-ms", "0", "--log", log});
    }
};

// One run of the program: the context is built and its settings read as at
// start-up, and written back at its end.
struct Lauf {
    explicit Lauf(const QString& ini) : speicher(ini), k(melder, uhr, speicher, 3) {
        Einstellungen_lesen(k);
        Schnittstelle_setzen(k.link);
    }
    ~Lauf() { Einstellungen_schreiben(k); }
    Leitung leitung() { return Leitung_holen(k.link, melder, uhr, &speicher); }

    SkriptMelder melder;
    SystemUhr uhr;
    Einstellungsspeicher speicher;
    Kontext k;
};

// The commands the simulator logged, one a line.
QStringList befehle(const QString& log) {
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList b = QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
    b.removeAll(QStringLiteral("%"));
    return b;
}

struct Nutzer {
    const char* name;
    // Runs the link user as the first of its run; true when its result is
    // what the controller holds.
    std::function<bool(Lauf&, Leitung&)> ausfuehren;
};

} // namespace

TEST(Programmlauf, EveryLinkUserSwitchesAnEventOutputLeftOnByAnEarlierRunOff) {
    const std::string wetter = sim::Steuergeraet{}.wetter;
    const Nutzer nutzer[] = {
        {"controller info",
         [](Lauf& r, Leitung& l) { return Steuerung_abfragen(r.k.p(), l).version == "REV 09.0.1"; }},
        {"transfer window info",
         [](Lauf& r, Leitung& l) {
             test::Beobachter b;
             Init_flash_Ablauf a(r.k.p(), *r.k.arbeit, l, r.k.zufall, b);
             a.info();
             return b.ver == "REV 09.0.1";
         }},
        {"erase",
         [](Lauf& r, Leitung& l) {
             test::Beobachter b;
             Init_flash_Ablauf a(r.k.p(), *r.k.arbeit, l, r.k.zufall, b);
             r.k.p().Dateityp = "910";
             r.melder.antworten = {Knopf::Ja};
             a.loeschen();
             r.melder.gezeigt.clear();   // "Senden ist jetzt möglich"
             return a.Sende_Ergebnis == 0;
         }},
        {"weather values",
         [&wetter](Lauf&, Leitung& l) {
             const Wetterabfrage e = Wetterwerte_abfragen(l, nullptr);
             return e.ok && e.Text2 == wetter;
         }},
        {"live key",
         [](Lauf& r, Leitung& l) {
             Taste_live_senden(l, Live_Felder(3, 0, 1, r.melder));
             return r.k.link.Kommfehler == 0;
         }},
        {"bus telegram (receiver download, output test, coupler addresses)",
         [](Lauf& r, Leitung& l) {
             CAN_Telegramm_senden(l, "0205", "02", "5341000000000000");
             return r.k.link.Kommfehler == 0;
         }},
        {"coupler read",
         [](Lauf& r, Leitung& l) {
             return Einzelbefehl_senden(l, "x", kAntwort_Busantwort) == Einzelbefehl::Ok &&
                    r.k.link.Antwort == std::string(28, '0') + "\r";
         }},
        {"restart", [](Lauf&, Leitung& l) { return Neustart_Master(l); }},
        {"clock upload",
         [](Lauf& r, Leitung& l) {
             Uhr_Auftrag a;
             a.felder = {"12:00:00", "24.03.2012", 5};
             a.Richt_Mode = r.k.einstellungen.Richt_Mode;
             a.Sowi_Zeit = r.k.einstellungen.Sowi_Zeit;
             r.melder.antworten = {Knopf::Nein};   // no restart
             const bool gesendet = Uhr_senden(l, a) == Uhr_Ergebnis::Gesendet;
             // its only box: the question about a restart
             const bool nur_frage = r.melder.gezeigt.size() == 1 &&
                                    r.melder.letzter_text().rfind("Im VEVavezov einen Neustart", 0) == 0;
             r.melder.gezeigt.clear();
             return gesendet && nur_frage;
         }},
    };
    for (const bool tcp : {true, false}) {
        for (const Nutzer& n : nutzer) {
            SCOPED_TRACE(std::string(tcp ? "TCP, " : "pseudo-terminal, ") + n.name);
            QTemporaryDir dir;
            const QString ini = dir.filePath("RIRazer.ini"), log = dir.filePath("befehle.log");
            SimProgramm sim;
            ASSERT_TRUE(sim.starten(tcp, log)) << "controller-sim did not start";
            {
                // What the options window stored in a run before.
                Einstellungsspeicher s(ini);
                s.schreiben("ComArt", tcp ? "1" : "0");
                s.schreiben("comport", "1");
                s.schreiben("HostName", "127.0.0.1");
                s.schreiben("HostNameIP", "127.0.0.1");
                s.schreiben("HostPort", tcp ? QString::fromStdString(sim.ort) : QStringLiteral("4001"));
                s.schreiben("comdevice1", tcp ? QStringLiteral("/dev/null") : QString::fromStdString(sim.ort));
            }
            {
                // A run that switches the output on and ends without switching it off.
                Lauf vorher(ini);
                Leitung l = vorher.leitung();
                Verbindung_oeffnen(l);
                ASSERT_EQ(vorher.k.link.Com_Fehler, 0);
                Befehl_senden(l, "I", kTimeout_Lang);
                Verbindung_schliessen(l);
                ASSERT_EQ(vorher.k.link.Antwort, "F00\r");
            }
            const qsizetype ab = befehle(log).size();
            Lauf lauf(ini);
            Leitung l = lauf.leitung();
            EXPECT_TRUE(n.ausfuehren(lauf, l));
            EXPECT_TRUE(lauf.melder.gezeigt.empty()) << lauf.melder.letzter_text();
            EXPECT_FALSE(lauf.k.link.Ereignisausgabe_evtl_ein);
            const QStringList b = befehle(log);
            ASSERT_GT(b.size(), ab);
            EXPECT_EQ(b[ab].toStdString(), "i69");
        }
    }
}
#endif
