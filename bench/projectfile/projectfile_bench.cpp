// Reading and writing a large project file.
//
//   bench_projectfile [benchmark options]   runs the benchmarks
//   bench_projectfile FILE.qel ...          round-trips each file: read, write
//                                           to a temporary file, compare bytes
//
// The round trip prints one line per file and exits 1 when a file of a
// current format ("910", "900", "800") does not come back byte for byte.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "grosses_projekt.h"
#include "model/projektdatei.h"
#include "model/projektdatei_alt.h"
#include "text/textdatei.h"

namespace {

using namespace rir;
using Uhr = std::chrono::steady_clock;

double ms_seit(Uhr::time_point t0) {
    return std::chrono::duration<double, std::milli>(Uhr::now() - t0).count();
}

const std::string& grosse_datei() {
    // The static is built on the first call and then kept, so the benchmarks share the same bytes
    // and the reference stays valid between calls.
    static const std::string bytes = [] {
        auto p = bench::grosses_projekt();
        // The camera window keeps the records in step with the fields.
        for (std::size_t c = 0; c < kKameras; ++c) {
            std::string r;
            // kKameraFelder holds pointers to members, each naming an array indexed by camera. A
            // record is each field's value followed by its number counted from 1, without
            // separators: values V and W in the first two fields give V@01#W@02#.
            for (std::size_t f = 0; f < Projekt::kKameraFelder.size(); ++f) {
                char tag[8];
                std::snprintf(tag, sizeof tag, "@%02zu#", f + 1);
                r += ((*p).*Projekt::kKameraFelder[f])[c] + tag;
            }
            p->Kamera_Datensatz[c] = r;
        }
        p->Notizen_Text = "Großes Wohnhaus\r\nmit Garten";
        return Projektdatei_erzeugen(*p, "910");
    }();
    return bytes;
}

// A line count over the same bytes: the least any reader has to do.
std::size_t zeilen_zaehlen(std::string_view b) {
    std::size_t n = 0;
    const char* pos = b.data();
    const char* ende = b.data() + b.size();
    // Counts line feeds, so a last line without one is not included. After a final line feed the
    // remaining length is 0, memchr finds nothing and the loop ends.
    while (const void* lf = std::memchr(pos, '\n', static_cast<std::size_t>(ende - pos))) {
        ++n;
        pos = static_cast<const char*>(lf) + 1;
    }
    return n;
}

void BM_Schreiben(benchmark::State& state) {
    Zufall z(1);
    auto p = neues_projekt(z);
    // Filling the project before the loop keeps both the generation of the bytes and the read out
    // of the measured time.
    Projektdatei_einlesen(*p, grosse_datei());
    for (auto _ : state) {
        auto b = Projektdatei_erzeugen(*p, "910");
        benchmark::DoNotOptimize(b.data());
    }
    // Throughput refers to the size of the input file, not to the length of each b.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * grosse_datei().size()));
    state.counters["Zeilen"] = static_cast<double>(zeilen_zaehlen(grosse_datei()));
}
BENCHMARK(BM_Schreiben)->Unit(benchmark::kMillisecond);

void BM_Lesen(benchmark::State& state) {
    Zufall z(1);
    auto p = neues_projekt(z);
    for (auto _ : state) {
        // The project is reused, so it is cleared before each read. The pause keeps that clearing
        // out of the measured time.
        state.PauseTiming();
        Projekt_loeschen(*p, z);
        state.ResumeTiming();
        auto erg = Projektdatei_einlesen(*p, grosse_datei());
        benchmark::DoNotOptimize(erg);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * grosse_datei().size()));
}
BENCHMARK(BM_Lesen)->Unit(benchmark::kMillisecond);

// The same bytes only scanned for line ends: the hardware's share of a read.
void BM_Zeilen_zaehlen(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(zeilen_zaehlen(grosse_datei()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * grosse_datei().size()));
}
BENCHMARK(BM_Zeilen_zaehlen)->Unit(benchmark::kMillisecond);

// The same bytes read from a file (page cache).
void BM_Datei_lesen(benchmark::State& state) {
    // The process id keeps runs at the same time from sharing a file.
    const auto pfad = (std::filesystem::temp_directory_path() /
                       ("bench_projectfile_" + std::to_string(::getpid()) + ".qel"))
                          .string();
    datei_sicher_schreiben(pfad, grosse_datei());
    for (auto _ : state) {
        auto b = datei_lesen(pfad);
        benchmark::DoNotOptimize(b);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * grosse_datei().size()));
    std::filesystem::remove(pfad);
}
BENCHMARK(BM_Datei_lesen)->Unit(benchmark::kMillisecond);

// Gives the line, counted from 1, in which the first differing byte lies. "A\r\nB" against
// "A\r\nC" differs at index 3 with one line end before it, so the result is 2. If one text is the
// beginning of the other, the position is where the shorter one ends.
std::size_t erste_abweichende_zeile(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    std::size_t zeile = 1;
    // Only CR LF pairs count as line ends here, unlike in zeilen_zaehlen, where a bare LF is
    // enough.
    for (std::size_t k = 0; k < i; ++k)
        if (a[k] == '\r' && k + 1 < a.size() && a[k + 1] == '\n') ++zeile;
    return zeile;
}

int rundlauf(int argc, char** argv) {
    Zufall z(1);
    auto p = neues_projekt(z);
    const auto tmp = (std::filesystem::temp_directory_path() /
                      ("rundlauf_" + std::to_string(::getpid()) + ".qel"))
                         .string();
    // Stays 1 once a file has failed, while the loop goes on to the remaining files.
    int ergebnis = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string pfad = argv[i];
        Dateifehler f;
        auto t0 = Uhr::now();
        const auto bytes = datei_lesen(pfad, &f);
        const double roh = ms_seit(t0);
        if (!bytes) {
            std::printf("%s: cannot be read: %s\n", pfad.c_str(), f.beschreibung.c_str());
            ergebnis = 1;
            continue;
        }
        // One project serves all files, so what the previous file left must go first. The clock
        // restarts afterwards and leaves the clearing out of the read time.
        Projekt_loeschen(*p, z);
        t0 = Uhr::now();
        const auto erg = Projektdatei_einlesen(*p, *bytes);
        const double lesen = ms_seit(t0);
        // The format is known only after the current reader has run, since it is taken from the
        // project. For an older format the project is cleared again before the other reader fills
        // it, and the exit code is left as it was.
        if (!ist_aktuelles_format(p->Dateityp)) {
            Projekt_loeschen(*p, z);
            const auto alt = Projektdatei_alt_einlesen(*p, *bytes);
            std::printf("%s: format \"%s\" is read only (%zu lines%s), not compared\n", pfad.c_str(),
                        p->Dateityp.c_str(), alt.zeilen, alt.vollstaendig ? "" : ", incomplete");
            continue;
        }
        t0 = Uhr::now();
        // Writing in the format that was read is what makes a byte comparison meaningful: a "900"
        // file is written as "900" again.
        const auto neu = Projektdatei_erzeugen(*p, p->Dateityp);
        const double schreiben = ms_seit(t0);
        // A failure here ends the whole run, as later files would need the same temporary path.
        if (!datei_sicher_schreiben(tmp, neu, &f)) {
            std::printf("%s: temporary file cannot be written: %s\n", pfad.c_str(), f.beschreibung.c_str());
            return 1;
        }
        const auto zurueck = datei_lesen(tmp);
        const bool gleich = zurueck && *zurueck == *bytes;
        if (gleich) std::printf("%s: identical", pfad.c_str());
        else std::printf("%s: differs at line %zu", pfad.c_str(), erste_abweichende_zeile(*bytes, zurueck ? *zurueck : ""));
        std::printf(" (format %s, %zu lines%s; read %.2f ms, write %.2f ms, plain read %.2f ms)\n",
                    p->Dateityp.c_str(), erg.zeilen, erg.vollstaendig ? "" : ", incomplete", lesen, schreiben, roh);
        if (!gleich) ergebnis = 1;
    }
    // When no file was of a current format there is nothing to delete; remove then just returns
    // false.
    std::filesystem::remove(tmp);
    return ergebnis;
}

} // namespace

int main(int argc, char** argv) {
    // The first argument alone decides the mode. After a file name, all further arguments are
    // taken as file names, even those starting with "--".
    if (argc > 1 && std::strncmp(argv[1], "--", 2) != 0) return rundlauf(argc, argv);
    // Initialize takes the options it knows out of argv, so whatever is left over is reported as
    // unrecognized and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
