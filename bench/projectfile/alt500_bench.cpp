// Reading a file of format 5.00: always about 133,000 lines, every action row
// present, followed by the conversion of its timer codes and flags.
#include <benchmark/benchmark.h>

#include <string>

#include "model/projektdatei_alt.h"
#include "model/zufall.h"

namespace {

using namespace rir;

// A deterministic 5.00 file as an installation of that time left it: most
// action lines empty, a few hundred switch codes (timer references among
// them), some dimmer actions, names and LED links.
const std::string& datei_500() {
    static const std::string bytes = [] {
        Zufall z(500);
        auto wurf = [&](int n) { return static_cast<int>(z.naechste() * static_cast<float>(n)) % n; };
        std::string b;
        b.reserve(1 << 19);
        auto zeile = [&](const std::string& s) {
            b += s;
            b += "\r\n";
        };
        auto zeilen = [&](int n, auto wert) {
            for (int i = 0; i < n; ++i) zeile(wert(i));
        };
        auto leer = [](int) { return std::string(); };
        auto selten = [&](int promille, int hoechster) {
            return [&, promille, hoechster](int) {
                return wurf(1000) < promille ? std::to_string(1 + wurf(hoechster)) : std::string();
            };
        };

        for (const char* k : {"RIRazer 5", "500", "", "", "", "", "Altbau\xFD\xFAKeller"}) zeile(k);
        zeilen(64, [](int a) { return "Modul " + std::to_string(a); });
        zeilen(256, [](int i) { return "Taste " + std::to_string(i); });
        zeilen(128, [](int o) { return "Ausgang " + std::to_string(o); });
        zeilen(32, [](int d) { return "Dimmer " + std::to_string(d); });
        zeilen(256, [](int e) { return e % 16 < 4 ? "Zweck " + std::to_string(e) : std::string(); });
        zeilen(256, [](int e) { return e % 16 < 4 ? std::string("06.30.00") : std::string(); });
        zeilen(6, leer);
        zeilen(32768, selten(12, 13));              // switch codes incl. timer references
        zeilen(32768, selten(8, 100));              // dimmer parts
        zeilen(128, selten(200, 2));
        zeilen(128, leer);
        zeilen(256, [&](int) { return std::to_string(wurf(162)); });
        zeilen(24, [](int k) { return k % 3 == 0 ? std::string("30") : std::string("0"); });
        zeilen(32, leer);
        zeilen(64, leer);
        zeilen(32768, selten(3, 11));               // clock switch codes
        zeilen(32768, selten(2, 100));
        zeilen(18, leer);
        zeilen(32, leer);
        zeilen(64, [](int) { return std::string("5"); });
        for (const char* k : {"1", "0", "0", "120", "110", "110", "300", "6"}) zeile(k);
        return b;
    }();
    return bytes;
}

void BM_Lesen_500(benchmark::State& state) {
    Zufall z(1);
    auto p = neues_projekt(z);
    Leseergebnis erg;
    for (auto _ : state) {
        state.PauseTiming();
        Projekt_loeschen(*p, z);
        state.ResumeTiming();
        erg = Projektdatei_alt_einlesen(*p, datei_500());
        benchmark::DoNotOptimize(erg);
    }
    if (!erg.vollstaendig) state.SkipWithError("the 5.00 file is incomplete");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * datei_500().size()));
    state.counters["Zeilen"] = static_cast<double>(erg.zeilen);
}
BENCHMARK(BM_Lesen_500)->Unit(benchmark::kMillisecond);

} // namespace
