#include "devices/tastenlogik.h"

#include <algorithm>
#include <charconv>

#include "devices/geraetetypen.h"

namespace rir {

std::optional<int> Zahl_aus(const std::string& s) {
    // Leading and trailing blanks are tolerated as the number reading of old files does.
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return std::nullopt;
    std::size_t b = s.find_last_not_of(' ');
    int wert = 0;
    const char* anfang = s.data() + a;
    const char* ende = s.data() + b + 1;
    auto [ptr, ec] = std::from_chars(anfang, ende, wert);
    if (ec != std::errc{} || ptr != ende) return std::nullopt;
    return wert;
}

bool Hat_Aktion(const Projekt& p, int e) {
    if (e < 0 || e >= kEingaenge) return false;
    for (i16 c : p.Taste_Ausgang[e])
        if (c != 0) return true;
    for (const auto& kanal : p.Taste_Dimmer[e])
        for (i16 teil : kanal)
            if (teil != 0) return true;
    for (i32 t : p.Taste_Timer[e])
        if (t != 0) return true;
    return false;
}

std::array<bool, 24> Tasten_mit_Aktion(const Projekt& p, int d) {
    std::array<bool, 24> r{};
    if (d < 0 || d >= kApparate) return r;
    const auto a = Zahl_aus(p.Apparat_Adresse[d]);
    const auto n = Zahl_aus(p.Apparat_Anzahl[d]);
    if (!a || !n || *n <= 0) return r;
    const int tasten = std::min(24, 4 * *n);
    for (int k = 0; k < tasten; ++k) r[k] = Hat_Aktion(p, 4 * *a + k);
    return r;
}

std::vector<std::string> Ausgangsliste(const Projekt& p, const char* eintrag640, const char* eintrag641) {
    std::vector<std::string> v;
    v.reserve(642);
    for (int m = 0; m < 64; ++m)
        for (int o = 0; o < 8; ++o)
            v.push_back("O" + std::to_string(m) + "-" + std::to_string(o) + ": " + p.Ausgangsname[m * 8 + o]);
    for (int m = 0; m < 32; ++m)
        for (int c = 0; c < 4; ++c)
            v.push_back("D" + std::to_string(m) + "-" + std::to_string(c) + ": " + p.Dimmername[m * 4 + c]);
    v.emplace_back(eintrag640);
    v.emplace_back(eintrag641);
    return v;
}

void LED_Adressen_markieren(Projekt& p, int d) {
    const auto a = Zahl_aus(p.Apparat_Adresse[d]);
    const auto n = Zahl_aus(p.Apparat_Anzahl[d]);
    if (!a || !n) return;
    for (int x = *a; x < *a + *n; ++x)
        if (x >= 0 && x < kBusadressen) p.LedGeaendert[x] = 1;
}

void LED_waehlen(Projekt& p, int kombi, int pos, int k, int code) {
    const int d = kombi * 16 + pos;
    if (d < 0 || d >= kApparate || k < 0 || k > 7) return;
    const int slot = kombi * 128 + pos * 8 + k + Led_Slotversatz(p.Apparat_Typ[d]);
    if (slot < kTasten) p.Tasten_LED[slot] = static_cast<i16>(code);
    if (p.Apparat_Anzahl[d].empty() || p.Apparat_Adresse[d].empty()) return;
    LED_Adressen_markieren(p, d);
}

} // namespace rir
