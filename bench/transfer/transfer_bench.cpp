// A complete first transfer (as right after an erase) of a project into the
// simulator program over loopback TCP, once with an unpaced line and once
// with the simulator pacing its line like a serial line.
//
//   bench_transfer [PROJECT.qel] [--pace BAUD] [--log FILE] [--sim PATH] [benchmark options]
//
// Without a project file the generated large project is sent. --pace 0 skips
// the paced run (default 115200). --log writes every framed command sent, one
// per line. Printed per run: commands, bytes sent and received, elapsed time,
// commands per second and the ratio of the elapsed time to the line time of
// those bytes at the paced baud rate.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QProcess>

#include "grosses_projekt.h"
#include "link/leitung.h"
#include "model/projektdatei.h"
#include "platform/meldung.h"
#include "text/textdatei.h"
#include "platform/uhr.h"
#include "transfer/init_flash_ablauf.h"

using namespace rir;

namespace {

struct Optionen {
    std::string projekt;
    int baud = 115200;
    std::string log;
    std::string sim =
#ifdef RIR_CONTROLLER_SIM
        RIR_CONTROLLER_SIM;
#else
        "controller-sim";
#endif
};
Optionen optionen;

// Prints every box instead of showing it, and answers "Nein" to the restart question.
class Konsolenmelder : public Melder {
public:
    Knopf zeigen(const Meldung& m) override {
        if (m.knoepfe == Knoepfe::JaNeinAbbrechen) return Knopf::Nein;
        std::fprintf(stderr, "bench_transfer: %s\n", m.text.c_str());
        ++fehler;
        return Knopf::OK;
    }
    void piep() override {}
    int fehler = 0;
};

class Protokoll : public Init_flash_Anzeige {
public:
    std::ofstream* datei = nullptr;
    // When the first command ("i", after the gates' one-second pause) was answered.
    std::chrono::steady_clock::time_point erster;
    bool hat_ersten = false;
    void befehl_gesendet(const std::string& rahmen) override {
        if (!hat_ersten) {
            erster = std::chrono::steady_clock::now();
            hat_ersten = true;
        }
        if (!datei) return;
        // the frame ends in CR: one line per command
        datei->write(rahmen.data(), static_cast<std::streamsize>(rahmen.size() - (rahmen.empty() ? 0 : 1)));
        datei->put('\n');
    }
};

std::unique_ptr<Projekt> projekt_laden() {
    if (optionen.projekt.empty()) return bench::grosses_projekt();
    Zufall z(1);
    auto p = neues_projekt(z);
    Dateifehler f;
    const auto bytes = datei_lesen(optionen.projekt, &f);
    if (!bytes) {
        std::fprintf(stderr, "bench_transfer: %s: %s\n", optionen.projekt.c_str(), f.beschreibung.c_str());
        std::exit(1);
    }
    Projektdatei_einlesen(*p, *bytes);
    p->Projekt_Pfad = optionen.projekt.substr(0, optionen.projekt.size() > 4 ? optionen.projekt.size() - 4 : 0);
    if (!ist_aktuelles_format(p->Dateityp)) {
        std::fprintf(stderr, "bench_transfer: %s is no project of format 910, 900 or 800\n", optionen.projekt.c_str());
        std::exit(1);
    }
    return p;
}

// What an erase leaves for the next transfer: everything with actions.
void wie_nach_dem_loeschen(Projekt& p) {
    p.LedGeaendert.fill(1);
    p.Taste_geaendert = p.Taste_HatFunktion;
    p.Uhr_geaendert = p.Uhr_HatFunktion;
    p.Timer_geaendert = p.Timer_HatFunktion;
    p.Uhrdaten_geaendert = 1;
}

void erste_uebertragung(benchmark::State& state, int baud) {
    QProcess sim;
    QStringList args{"--tcp", "0", "--events-ms", "0"};
    if (baud > 0) args << "--pace" << QString::number(baud);
    sim.start(QString::fromStdString(optionen.sim), args);
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000)) {
        state.SkipWithError("controller-sim did not start");
        return;
    }
    const int port = sim.readLine().trimmed().toInt();

    Konsolenmelder melder;
    SystemUhr uhr;
    Verbindung v;
    v.ComArt = 1;
    Schnittstelle_setzen(v);
    v.HostName = v.HostNameIP = "127.0.0.1";
    v.HostPort = port;
    Leitung l = Leitung_holen(v, melder, uhr, nullptr);
    auto p = projekt_laden();
    auto a = std::make_unique<Arbeitsdaten>();
    Zufall zufall(5);
    Protokoll anzeige;
    std::ofstream log;
    if (!optionen.log.empty()) {
        log.open(optionen.log, std::ios::binary | std::ios::trunc);
        anzeige.datei = &log;
    }

    Init_flash_Ablauf::Zaehler z;
    double sekunden = 0, nach_pause = 0;
    for (auto _ : state) {
        anzeige.hat_ersten = false;
        wie_nach_dem_loeschen(*p);
        Init_flash_Ablauf ablauf(*p, *a, l, zufall, anzeige);
        ablauf.Frisch_initialisiert = 1;
        const auto t0 = std::chrono::steady_clock::now();
        const auto ausgang = ablauf.senden();
        const auto t1 = std::chrono::steady_clock::now();
        sekunden = std::chrono::duration<double>(t1 - t0).count();
        nach_pause = std::chrono::duration<double>(t1 - anzeige.erster).count();
        state.SetIterationTime(sekunden);
        if (ausgang != Sendeausgang::Fertig || melder.fehler) {
            state.SkipWithError("the transfer did not complete");
            break;
        }
        z = ablauf.zaehler();
    }
    sim.terminate();
    sim.waitForFinished(5000);

    const double zeilenzeit = (z.gesendet + z.empfangen) * 10.0 / 115200.0;
    state.counters["befehle"] = static_cast<double>(z.befehle);
    state.counters["gesendet_bytes"] = static_cast<double>(z.gesendet);
    state.counters["empfangen_bytes"] = static_cast<double>(z.empfangen);
    // The gates pause up to one second before the first command; the rate
    // counts the commands after it.
    const double rate = nach_pause > 0 ? (z.befehle - 1) / nach_pause : 0;
    state.counters["befehle_pro_s"] = rate;
    state.counters["verhaeltnis_zur_zeilenzeit"] = zeilenzeit > 0 ? sekunden / zeilenzeit : 0;
    std::printf("%s: %ld commands, %ld bytes sent, %ld bytes received, %.3f s, "
                "%.0f commands/s after the gates' pause, line time at 115200 baud %.3f s, ratio %.3f\n",
                baud > 0 ? "paced" : "unpaced", z.befehle, z.gesendet, z.empfangen, sekunden, rate, zeilenzeit,
                zeilenzeit > 0 ? sekunden / zeilenzeit : 0.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto wert = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "bench_transfer: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--pace") optionen.baud = std::atoi(wert().c_str());
        else if (a == "--log") optionen.log = wert();
        else if (a == "--sim") optionen.sim = wert();
        else if (a.rfind("--", 0) != 0) optionen.projekt = a;
        else rest.push_back(argv[i]);
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RegisterBenchmark("Erste_Uebertragung/ungetaktet", [](benchmark::State& s) { erste_uebertragung(s, 0); })
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
    if (optionen.baud > 0)
        benchmark::RegisterBenchmark("Erste_Uebertragung/getaktet", [](benchmark::State& s) { erste_uebertragung(s, optionen.baud); })
            ->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
