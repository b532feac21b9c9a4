// A complete first transfer (right after an erase) of a project into the
// simulator program, over loopback TCP (as to a serial device server) and over
// a pseudo-terminal (as on a serial line), each once with an unpaced line and
// once with the simulator pacing its line like a serial line. The transfer
// runs once as the bare sequence and once as the transfer window's own send
// button drives it (offscreen, with its progress bars and log), so the
// window's cost shows beside the loop. Beside it, on the same lines: the
// minimal transfer (the same project once more, nothing changed), and the
// repair of a first transfer that broke in one of its stretches (the
// parameter blocks, the days, the records, the key LEDs, the identity), and
// of a later one that broke in its blocks: the next transfer, to the
// controller as the break left it.
//
//   bench_transfer [PROJECT.qel] [--pace BAUD] [--log FILE] [--sim PATH] [benchmark options]
//
// Without a project file the generated large project is sent. --pace 0 skips
// the paced runs (default 115200). --log writes every framed command the bare
// sequence sent, one per line. Printed per run: commands, bytes sent and
// received, elapsed time, commands per second and the ratio of the elapsed
// time to the line time of those bytes at 115200 baud; at the end each window
// run against the loop run of the same line.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>

#include "grosses_projekt.h"
#include "kontext/kontext.h"
#include "link/leitung.h"
#include "model/projektdatei.h"
#include "platform/meldung.h"
#include "platform/seriell.h"
#include "text/textdatei.h"
#include "platform/uhr.h"
#include "transfer/init_flash.h"
#include "transfer/init_flash_ablauf.h"
#include "transfer/leds_kennung.h"
#include "transfer/uhrdaten.h"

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

enum class Strecke { Tcp, Pty };
enum class Art { Schleife, Fenster };

const char* name(Strecke s) { return s == Strecke::Tcp ? "tcp" : "pty"; }

// Prints every box instead of showing it, and answers "Nein" to the restart
// question; while an erase runs, "Ja" to its question. A transfer that breaks
// on purpose (a repair's set-up) prints nothing.
class Konsolenmelder : public Melder {
public:
    Knopf zeigen(const Meldung& m) override {
        if (loeschen) {
            if (m.knoepfe == Knoepfe::JaNeinAbbrechen) return Knopf::Ja;
            if (m.text == "Senden ist jetzt möglich") return Knopf::OK;
        }
        if (m.knoepfe == Knoepfe::JaNeinAbbrechen) return Knopf::Nein;
        if (still) return Knopf::OK;
        std::fprintf(stderr, "bench_transfer: %s\n", m.text.c_str());
        ++fehler;
        return Knopf::OK;
    }
    void piep() override {}
    int fehler = 0;
    bool loeschen = false;
    bool still = false;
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

// The controller erased as "Initialisieren" erases it: the next transfer
// takes it and sends everything with actions, all key LEDs and days.
bool loeschen(Konsolenmelder& melder, const std::function<void()>& loeschen_starten) {
    melder.loeschen = true;
    loeschen_starten();
    melder.loeschen = false;
    return melder.fehler == 0;
}

// The gates pause until the next whole second of the time of day, so between
// 0 and 1 s: every run starts at the beginning of a second, where the pause
// lasts its average half second, and the runs compare.
void am_sekundenbeginn() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1000 - QTime::currentTime().msec()));
}

// The simulator program on a free TCP port or a new pseudo-terminal; more
// arguments (--dump, --load) as given.
class Simulator {
public:
    Simulator(Strecke s, int baud, const QStringList& mehr = {}) {
        QStringList args{s == Strecke::Tcp ? "--tcp" : "--pty"};
        if (s == Strecke::Tcp) args << "0";
        args << "--events-ms" << "0";
        if (baud > 0) args << "--pace" << QString::number(baud);
        prozess_.start(QString::fromStdString(optionen.sim), args + mehr);
        if (prozess_.waitForStarted(5000) && prozess_.waitForReadyRead(5000))
            adresse_ = prozess_.readLine().trimmed().toStdString();
    }
    ~Simulator() { aus(); }
    // Switched off; with --dump it writes its memory on the way out.
    void aus() {
        if (prozess_.state() == QProcess::NotRunning) return;
        prozess_.terminate();
        prozess_.waitForFinished(30000);
    }
    // The port or the terminal's path; empty when it did not start.
    const std::string& adresse() const { return adresse_; }

private:
    QProcess prozess_;
    std::string adresse_;
};

// Points the link at the simulator: COM1 is the pseudo-terminal.
void verbinden(Verbindung& v, Einstellungsspeicher& speicher, Strecke s, const std::string& adresse) {
    if (s == Strecke::Tcp) {
        v.ComArt = 1;
        v.HostName = v.HostNameIP = "127.0.0.1";
        v.HostPort = std::stoi(adresse);
    } else {
        v.ComArt = 0;
        v.Comport = 1;
        speicher.schreiben(comdevice_schluessel(1), QString::fromStdString(adresse));
    }
    Schnittstelle_setzen(v);
}

// Processor time of the program's one thread: what the window adds shows
// here even when a loaded machine makes the elapsed time vary.
double rechenzeit() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

struct Ergebnis {
    double sekunden = 0;
    double rechensekunden = 0;
    Init_flash_Ablauf::Zaehler z;
};
// Every completed run by its name, for the comparison at the end.
std::map<std::string, Ergebnis> ergebnisse;

std::string strecke_takt(Strecke s, int baud) { return std::string(name(s)) + "/" + (baud > 0 ? "getaktet" : "ungetaktet"); }

std::string lauf_name(Art a, Strecke s, int baud) {
    return std::string(a == Art::Schleife ? "Erste_Uebertragung" : "Fenster") + "/" + strecke_takt(s, baud);
}

double zeilenzeit(const Init_flash_Ablauf::Zaehler& z) { return (z.gesendet + z.empfangen) * 10.0 / 115200.0; }

void berichten(benchmark::State& state, const std::string& lauf, const Ergebnis& e, double nach_pause) {
    const auto& z = e.z;
    const double zz = zeilenzeit(z);
    state.counters["befehle"] = static_cast<double>(z.befehle);
    state.counters["gesendet_bytes"] = static_cast<double>(z.gesendet);
    state.counters["empfangen_bytes"] = static_cast<double>(z.empfangen);
    state.counters["verhaeltnis_zur_zeilenzeit"] = zz > 0 ? e.sekunden / zz : 0;
    state.counters["rechenzeit_s"] = e.rechensekunden;
    std::printf("%s: %ld commands, %ld bytes sent, %ld bytes received, %.3f s (processor %.3f s), ", lauf.c_str(),
                z.befehle, z.gesendet, z.empfangen, e.sekunden, e.rechensekunden);
    // The gates pause up to one second before the first command; the rate
    // counts the commands after it.
    if (nach_pause > 0) {
        const double rate = (z.befehle - 1) / nach_pause;
        state.counters["befehle_pro_s"] = rate;
        std::printf("%.0f commands/s after the gates' pause, ", rate);
    }
    std::printf("line time at 115200 baud %.3f s, ratio %.3f\n", zz, zz > 0 ? e.sekunden / zz : 0.0);
    std::fflush(stdout);
    ergebnisse[lauf] = e;
}

// What every run needs besides its project: a simulated controller and a
// settings store, a message sink and a clock of its own.
struct Bank {
    Simulator sim;
    QTemporaryDir dir;
    Einstellungsspeicher speicher;
    Konsolenmelder melder;
    SystemUhr uhr;
    Bank(Strecke s, int baud) : sim(s, baud), speicher(dir.filePath("einstellungen.ini")) {}
    bool bereit(benchmark::State& state) {
        if (!sim.adresse().empty()) return true;
        state.SkipWithError("controller-sim did not start");
        return false;
    }
};

// Runs one transfer from the start of a second and keeps its wall and
// processor time; gives the moment it ended.
template <class F>
std::chrono::steady_clock::time_point messen(benchmark::State& state, Ergebnis& e, F&& lauf) {
    am_sekundenbeginn();
    const double r0 = rechenzeit();
    const auto t0 = std::chrono::steady_clock::now();
    lauf();
    const auto t1 = std::chrono::steady_clock::now();
    e.rechensekunden = rechenzeit() - r0;
    e.sekunden = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(e.sekunden);
    return t1;
}

// The bare sequence with a silent display.
void schleife(benchmark::State& state, Strecke s, int baud, const std::string& lauf) {
    Bank b(s, baud);
    if (!b.bereit(state)) return;
    auto& melder = b.melder;
    Verbindung v;
    verbinden(v, b.speicher, s, b.sim.adresse());
    Leitung l = Leitung_holen(v, melder, b.uhr, &b.speicher);
    auto p = projekt_laden();
    auto a = std::make_unique<Arbeitsdaten>();
    Zufall zufall(5);
    Protokoll anzeige;
    std::ofstream log;
    if (!optionen.log.empty()) {
        log.open(optionen.log, std::ios::binary | std::ios::trunc);
        anzeige.datei = &log;
    }

    Ergebnis e;
    double nach_pause = 0;
    for (auto _ : state) {
        Init_flash_Ablauf ablauf(*p, *a, l, zufall, anzeige);
        std::ofstream* datei = anzeige.datei;
        anzeige.datei = nullptr;   // the erase's commands are not the transfer's
        if (!loeschen(melder, [&] { ablauf.loeschen(); })) {
            state.SkipWithError("the erase did not complete");
            return;
        }
        anzeige.datei = datei;
        anzeige.hat_ersten = false;
        Sendeausgang ausgang{};
        const auto t1 = messen(state, e, [&] { ausgang = ablauf.senden(); });
        nach_pause = std::chrono::duration<double>(t1 - anzeige.erster).count();
        if (ausgang != Sendeausgang::Fertig || melder.fehler) {
            state.SkipWithError("the transfer did not complete");
            return;
        }
        e.z = ablauf.zaehler();
    }
    berichten(state, lauf, e, nach_pause);
}

// The transfer window, shown offscreen, sending through its own button.
void fenster(benchmark::State& state, Strecke s, int baud, const std::string& lauf) {
    Bank b(s, baud);
    if (!b.bereit(state)) return;
    auto& melder = b.melder;
    Kontext k(melder, b.uhr, b.speicher, 5);
    k.projekt = projekt_laden();
    verbinden(k.link, b.speicher, s, b.sim.adresse());
    // The loop shows no receiver window either.
    k.starter.registrieren("Enocean_Send", [](Kontext&, QWidget*) {});

    Ergebnis e;
    for (auto _ : state) {
        Init_flash f(k);
        f.show();
        ereignisse_verarbeiten();
        if (!loeschen(melder, [&] { f.Command1_Click(); })) {
            state.SkipWithError("the erase did not complete");
            return;
        }
        messen(state, e, [&] { f.Command3_Click(); });
        // Only a completed transfer logs the new identity.
        if (f.ablauf().text1().find("Code senden: ") == std::string::npos || melder.fehler) {
            state.SkipWithError("the transfer did not complete");
            return;
        }
        e.z = f.ablauf().zaehler();
    }
    berichten(state, lauf, e, 0);
}

// The same project once more into the controller that holds it, nothing
// changed: the blocks that always go, the identity twice.
void minimal(benchmark::State& state, Strecke s, int baud, const std::string& lauf) {
    Bank b(s, baud);
    if (!b.bereit(state)) return;
    Verbindung v;
    verbinden(v, b.speicher, s, b.sim.adresse());
    Leitung l = Leitung_holen(v, b.melder, b.uhr, &b.speicher);
    auto p = projekt_laden();
    auto a = std::make_unique<Arbeitsdaten>();
    Zufall zufall(5);
    Protokoll anzeige;
    Ergebnis e;
    for (auto _ : state) {
        Init_flash_Ablauf erste(*p, *a, l, zufall, anzeige);
        if (!loeschen(b.melder, [&] { erste.loeschen(); }) || erste.senden() != Sendeausgang::Fertig) {
            state.SkipWithError("the first transfer did not complete");
            return;
        }
        Init_flash_Ablauf ablauf(*p, *a, l, zufall, anzeige);
        Sendeausgang ausgang{};
        messen(state, e, [&] { ausgang = ablauf.senden(); });
        if (ausgang != Sendeausgang::Fertig || b.melder.fehler) {
            state.SkipWithError("the transfer did not complete");
            return;
        }
        e.z = ablauf.zaehler();
    }
    berichten(state, lauf, e, 0);
}

// Where a transfer breaks: after the framed command for which bricht says so
// was answered, the controller is switched off. The first transfer after the
// erase, or (spaeter) the next one, nothing changed.
struct Bruchstelle {
    const char* name;
    std::function<bool(const std::string& rahmen, int& gezaehlt, int ereignisteile)> bricht;
    bool spaeter = false;
};

bool bereich_ab(const std::string& rahmen, std::uint32_t adresse) {
    char b[8];
    std::snprintf(b, sizeof b, "D%06X", adresse);
    return rahmen.rfind(b, 0) == 0;
}

const std::vector<Bruchstelle>& bruchstellen() {
    static const std::vector<Bruchstelle> b = {
        {"Bloecke", [](const std::string& r, int&, int) { return r.rfind("M", 0) == 0; }},
        {"Tage",
         [](const std::string& r, int&, int) {
             return bereich_ab(r, kAdresseSchaltzeiten + static_cast<std::uint32_t>(Tagesplatz(7, 1)) * kAbstandSchaltzeiten);
         }},
        {"Ereignisse",
         [](const std::string& r, int& gezaehlt, int teile) {
             if (r.size() < 7 || r[0] != 'D') return false;
             const std::uint32_t a = static_cast<std::uint32_t>(std::stoul(r.substr(1, 6), nullptr, 16));
             return a >= 0x008000 && a < kAdresseSommerzeitSequenzer && ++gezaehlt == teile / 2;
         }},
        {"LEDs", [](const std::string& r, int&, int) { return bereich_ab(r, kAdresseTastenLeds + 128 * kAbstandTastenLeds); }},
        {"Kennung", [](const std::string& r, int& gezaehlt, int) { return r.rfind("D00080000081F", 0) == 0 && ++gezaehlt == 2; }},
        {"Bloecke_spaeter", [](const std::string& r, int&, int) { return r.rfind("M", 0) == 0; }, true},
    };
    return b;
}

// A simulator and the link to it.
struct Anschluss {
    Anschluss(Strecke s, int baud, const QStringList& mehr) : sim(s, baud, mehr) {}
    Simulator sim;
    Verbindung v;
    std::optional<Leitung> l;
};
std::unique_ptr<Anschluss> anschliessen(benchmark::State& state, Strecke s, int baud, const QStringList& mehr,
                                        Einstellungsspeicher& speicher, Melder& melder, Uhr& uhr) {
    auto a = std::make_unique<Anschluss>(s, baud, mehr);
    if (a->sim.adresse().empty()) {
        state.SkipWithError("controller-sim did not start");
        return nullptr;
    }
    verbinden(a->v, speicher, s, a->sim.adresse());
    a->l.emplace(Leitung_holen(a->v, melder, uhr, &speicher));
    return a;
}

// A transfer broken at a stretch on an unpaced simulator, which keeps its
// memory; the next transfer, measured, to a simulator started from that
// memory on the run's line and pace.
void reparatur(benchmark::State& state, Strecke s, int baud, const Bruchstelle& stelle, const std::string& lauf) {
    QTemporaryDir dir;
    const QString abbild = dir.filePath("gebrochen.bin");
    Einstellungsspeicher speicher(dir.filePath("einstellungen.ini"));
    Konsolenmelder melder;
    SystemUhr uhr;
    auto p = projekt_laden();
    auto a = std::make_unique<Arbeitsdaten>();
    Zufall zufall(5);
    Ergebnis e;
    for (auto _ : state) {
        {
            const auto vorher = anschliessen(state, s, 0, {"--dump", abbild}, speicher, melder, uhr);
            if (!vorher) return;
            Protokoll anzeige;
            Init_flash_Ablauf ablauf(*p, *a, *vorher->l, zufall, anzeige);
            if (!loeschen(melder, [&] { ablauf.loeschen(); })) {
                state.SkipWithError("the erase did not complete");
                return;
            }
            if (stelle.spaeter && ablauf.senden() != Sendeausgang::Fertig) {
                state.SkipWithError("the first transfer did not complete");
                return;
            }
            // Two parts of every record still marked.
            int teile = 0;
            for (auto g : p->Taste_geaendert) teile += 2 * g;
            for (auto g : p->Uhr_geaendert) teile += 2 * g;
            for (auto g : p->Timer_geaendert) teile += 2 * g;
            int gezaehlt = 0;
            struct Brecher : Init_flash_Anzeige {
                std::function<void(const std::string&)> bei;
                void befehl_gesendet(const std::string& r) override { bei(r); }
            } brecher;
            brecher.bei = [&](const std::string& r) {
                if (stelle.bricht(r, gezaehlt, teile)) vorher->sim.aus();
            };
            Init_flash_Ablauf gebrochen(*p, *a, *vorher->l, zufall, brecher);
            melder.still = true;
            const Sendeausgang ausgang = gebrochen.senden();
            melder.still = false;
            if (ausgang == Sendeausgang::Fertig) {
                state.SkipWithError("the first transfer did not break");
                return;
            }
        }
        const auto danach = anschliessen(state, s, baud, {"--load", abbild}, speicher, melder, uhr);
        if (!danach) return;
        Protokoll anzeige;
        Init_flash_Ablauf ablauf(*p, *a, *danach->l, zufall, anzeige);
        Sendeausgang ausgang{};
        messen(state, e, [&] { ausgang = ablauf.senden(); });
        if (ausgang != Sendeausgang::Fertig || melder.fehler) {
            state.SkipWithError("the repair did not complete");
            return;
        }
        e.z = ablauf.zaehler();
    }
    berichten(state, lauf, e, 0);
}

void registrieren(Art a, Strecke s, int baud) {
    const std::string lauf = lauf_name(a, s, baud);
    benchmark::RegisterBenchmark(lauf.c_str(),
                                 [=](benchmark::State& st) {
                                     if (a == Art::Schleife) schleife(st, s, baud, lauf);
                                     else fenster(st, s, baud, lauf);
                                 })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
}

// Each window run against the loop run of the same line and pace.
void vergleichen() {
    for (const auto& [lauf, e] : ergebnisse) {
        if (lauf.rfind("Fenster/", 0) != 0) continue;
        const auto schleife = ergebnisse.find("Erste_Uebertragung/" + lauf.substr(std::strlen("Fenster/")));
        if (schleife == ergebnisse.end() || schleife->second.sekunden <= 0) continue;
        const Ergebnis& s = schleife->second;
        std::printf("%s: %.3f s against the loop's %.3f s, %+.1f %%; processor %.3f s against %.3f s\n", lauf.c_str(),
                    e.sekunden, s.sekunden, (e.sekunden / s.sekunden - 1) * 100, e.rechensekunden, s.rechensekunden);
    }
}

} // namespace

int main(int argc, char** argv) {
    // The window runs offscreen unless a platform is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
    std::vector<int> takte{0};
    if (optionen.baud > 0) takte.push_back(optionen.baud);
    // The window right after the loop of the same line, under the same load.
    for (Strecke s : {Strecke::Tcp, Strecke::Pty})
        for (int baud : takte)
            for (Art a : {Art::Schleife, Art::Fenster}) registrieren(a, s, baud);
    for (Strecke s : {Strecke::Tcp, Strecke::Pty})
        for (int baud : takte) {
            const std::string minimal_name = "Minimale_Uebertragung/" + strecke_takt(s, baud);
            benchmark::RegisterBenchmark(minimal_name.c_str(),
                                         [=](benchmark::State& st) { minimal(st, s, baud, minimal_name); })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kSecond);
            for (const Bruchstelle& stelle : bruchstellen()) {
                const std::string n = std::string("Reparatur_nach_Bruch/") + stelle.name + "/" + strecke_takt(s, baud);
                benchmark::RegisterBenchmark(n.c_str(), [=, &stelle](benchmark::State& st) { reparatur(st, s, baud, stelle, n); })
                    ->Iterations(1)
                    ->UseManualTime()
                    ->Unit(benchmark::kSecond);
            }
        }
    benchmark::RunSpecifiedBenchmarks();
    vergleichen();
    benchmark::Shutdown();
    return 0;
}
