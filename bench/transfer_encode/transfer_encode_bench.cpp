// Encoding every block and record of a large project, as one transfer after
// an erase does: switching times, event tables, parameter blocks, weather,
// clock data, all 372 day records, both parts of every event, every key LED
// item and the identity, each turned into its command text.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "grosses_projekt.h"
#include "transfer/ereignisse.h"
#include "transfer/leds_kennung.h"
#include "transfer/parameterbloecke.h"
#include "transfer/schaltzeiten.h"
#include "transfer/uhrdaten.h"
#include "transfer/wetterblock.h"

using namespace rir;

namespace {
// Input shared by all benchmarks: one project, plus the work data and event tables that the
// precomputing calls fill. These tables outlive a single benchmark, so a later run overwrites what
// an earlier one left. The generator starts from the fixed seed 77.
struct Umgebung {
    std::unique_ptr<Projekt> p = bench::grosses_projekt();
    std::unique_ptr<Arbeitsdaten> a = std::make_unique<Arbeitsdaten>();
    std::unique_ptr<Ereignistabellen> t = std::make_unique<Ereignistabellen>();
    std::array<std::string, 21> sowi{};
    Zufall zufall{77};
    Umgebung() {
        // Fills slots 1 to 20 in pairs and leaves slot 0 empty: the odd slot gets 27.03., the even
        // slot after it 30.10. of the same year. i = 1 gives 2020 in slots 1 and 2; i = 19 gives
        // 19 / 2 = 9, so 2029 in slots 19 and 20.
        for (int i = 1; i <= 20; i += 2) {
            char datum[16];
            std::snprintf(datum, sizeof datum, "27.03.20%02d", 20 + i / 2);
            sowi[static_cast<std::size_t>(i)] = datum;
            std::snprintf(datum, sizeof datum, "30.10.20%02d", 20 + i / 2);
            sowi[static_cast<std::size_t>(i + 1)] = datum;
        }
    }
};

// Built on the first call and reused after that. The benchmarks call it ahead of their timing
// loops, so building the project is not measured.
Umgebung& umgebung() {
    static Umgebung u;
    return u;
}

std::size_t posten(const Speicherposten& s) { return s.bereich_befehl().size() + s.schreib_befehl().size(); }

// Reads the tables in u.a and u.t, so both precomputing calls must have run before it. Adding up
// the text lengths gives every encoded command a use, and the callers hand the total to
// DoNotOptimize.
std::size_t alle_posten(Umgebung& u) {
    std::size_t n = 0;
    for (const auto& art : kParameterbloecke) n += art.kodieren(*u.p)->befehl().size();
    n += posten(*Speicher_Wetter_kodieren(*u.p));
    n += posten(*Speicher_Sommerzeit_Sequenzer_kodieren(*u.p, 1, u.sowi));
    n += Befehl_Nachholen(*u.p).befehl().size();
    // 12 times 31 gives the 372 records, so days no calendar has, such as 30 February, are encoded
    // too.
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d) n += posten(*Speicher_Schaltzeiten_kodieren(*u.a, m, d));
    // The last index is itself a valid row, hence <= in the row loop.
    for (auto f : {Ereignisfamilie::Eingang, Ereignisfamilie::Uhr, Ereignisfamilie::Timer})
        for (auto teil : {Ereignisteil::Switch, Ereignisteil::Dimmer})
            for (int r = 0; r <= Ereignisse_letzter_Index(f); ++r) n += posten(Ereignisteil_kodieren(*u.p, *u.t, f, teil, r));
    for (int a = 0; a < kBusadressen; ++a) n += posten(Speicher_Tasten_LEDs_kodieren(*u.p, a));
    n += posten(*Speicher_Projekt_ID_kodieren(u.p->Projekt_ID, u.p->Projekt_Pfad));
    return n;
}
} // namespace

static void BM_Schaltzeiten(benchmark::State& state) {
    auto& u = umgebung();
    for (auto _ : state) {
        Init_flash_Schaltuhr_Zeiten_berechnen(*u.p, *u.a, 2025, u.zufall);
        benchmark::DoNotOptimize(u.a->Schaltzeit_Tabelle[6][21][0]);
    }
}
BENCHMARK(BM_Schaltzeiten)->Unit(benchmark::kMillisecond);

static void BM_Ereignistabellen(benchmark::State& state) {
    auto& u = umgebung();
    for (auto _ : state) {
        Ereignistabellen_vorberechnen(*u.p, *u.t);
        benchmark::DoNotOptimize(u.t->Taste_Ebenen[0][0][0]);
    }
}
BENCHMARK(BM_Ereignistabellen)->Unit(benchmark::kMillisecond);

static void BM_Posten(benchmark::State& state) {
    auto& u = umgebung();
    // Both tables are filled once, outside the loop, so the timing covers the encoding alone.
    Init_flash_Schaltuhr_Zeiten_berechnen(*u.p, *u.a, 2025, u.zufall);
    Ereignistabellen_vorberechnen(*u.p, *u.t);
    for (auto _ : state) benchmark::DoNotOptimize(alle_posten(u));
}
BENCHMARK(BM_Posten)->Unit(benchmark::kMillisecond);

// The whole encoding of one complete transfer.
static void BM_Alles(benchmark::State& state) {
    auto& u = umgebung();
    for (auto _ : state) {
        // Here the tables are refilled in every pass, and before alle_posten, which reads them.
        Init_flash_Schaltuhr_Zeiten_berechnen(*u.p, *u.a, 2025, u.zufall);
        Ereignistabellen_vorberechnen(*u.p, *u.t);
        benchmark::DoNotOptimize(alle_posten(u));
    }
}
BENCHMARK(BM_Alles)->Unit(benchmark::kMillisecond);
