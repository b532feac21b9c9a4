#include "model/konvertierung.h"

#include <array>
#include <string>

namespace rir {

namespace {

// Looks a line up in a table of old codes "0", "1", ... given as the new code
// of each; the empty line is code 0.
template <std::size_t N>
std::optional<i16> nachschlagen(std::string_view zeile, const std::array<i16, N>& neu) {
    if (zeile.empty()) return 0;
    for (std::size_t alt = 0; alt < N; ++alt)
        if (zeile == std::to_string(alt)) return neu[alt];
    return std::nullopt;
}

} // namespace

std::optional<i16> Schaltfunktion_alt(std::string_view zeile) {
    static constexpr std::array<i16, 7> neu = {0, 2, 1, 4, 3, 5, 7};
    return nachschlagen(zeile, neu);
}

std::optional<i16> Timer_Schaltfunktion_alt(std::string_view zeile) {
    static constexpr std::array<i16, 7> neu = {0, 2, 1, 5, 3, 4, 6};
    return nachschlagen(zeile, neu);
}

std::optional<i16> Uhr_Schaltfunktion_alt(std::string_view zeile) {
    static constexpr std::array<i16, 12> neu = {0, 2, 1, 5, 8, 7, 11, 20, 19, 14, 13, 17};
    return nachschlagen(zeile, neu);
}

std::optional<i16> Schaltfunktion_alt_V5(std::string_view zeile) {
    // 6 to 13 are timer references in this format, not the thermo code 6
    // of the later ones.
    static constexpr std::array<i16, 14> neu = {0, 2, 1, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    return nachschlagen(zeile, neu);
}

i16 LED_Ziel_alt(i16 alt) {
    if (alt == 160) return kLedKeine;
    if (alt == 161) return kLedEin;
    if (alt >= 128 && alt <= 639) return static_cast<i16>(alt + 384);
    return alt;
}

void Tastenfunktionen_konvertieren(Projekt& p) {
    if (p.Datei_Kennung == "ETB") return;
    for (int e = 0; e < kEingaenge; ++e) {
        if (p.Taste_HatFunktion[e] != 1) continue;
        for (auto& kanal : p.Taste_Dimmer[e]) {
            const i16 a = kanal[kAuf];
            i16& b = kanal[kAb];
            if (a == 1 || a == 17) {
                // A damaged file may hold the largest value already; it stays.
                if (b < 32767) ++b;
                p.Taste_geaendert[e] = 1;
            }
            if (b == 2) b = 1;
            if (b == 18) b = 17;
        }
    }
    // The data now have the coding of files that carry the marker.
    p.Datei_Kennung = "ETB";
}

namespace {

std::string zweistellig(int wert) {
    std::string s = std::to_string(wert);
    return s.size() == 1 ? "0" + s : s;
}

} // namespace

void Konvertiere_V5(Projekt& p) {
    for (int e = 0; e < kEingaenge; ++e) {
        for (int o = 0; o < kAusgaenge; ++o) {
            i16& c = p.Taste_Ausgang[e][o];
            if (c >= 6 && c <= 13) {
                const int t = c - 6;
                p.Taste_Timer[e][t] = 1;            // "Start & Restart"
                p.Timer_Ausgang[4 * t][o] = 1;      // start step switches off
                p.Timer_Ausgang[4 * t + 3][o] = 2;  // end step switches on
                c = 0;
            }
        }
        // The code moved into a timer action, so the event keeps an action.
        const u8 hat = Taste_hat_Aktionen(p, e) ? 1 : 0;
        p.Taste_HatFunktion[e] = hat;
        p.Taste_geaendert[e] = hat;
    }

    for (int u = 0; u < kSchaltzeiten; ++u) {
        const u8 hat = Uhr_hat_Aktionen(p, u) ? 1 : 0;
        p.Uhr_HatFunktion[u] = hat;
        p.Uhr_geaendert[u] = hat;
    }

    // After the input events, so that the timer steps made there count.
    for (int v = 0; v < kTimerereignisse; ++v) {
        const u8 hat = Timer_hat_Aktionen(p, v) ? 1 : 0;
        p.Timer_HatFunktion[v] = hat;
        p.Timer_geaendert[v] = hat;
    }

    for (int t = 0; t < 8; ++t) {
        const auto& z = p.Timer_Zeit_alt[t];
        const std::string text = zweistellig(z[2]) + "." + zweistellig(z[1]) + "." + zweistellig(z[0]);
        // 1 s is what a new project gives every timer: such a timer was never set.
        if (text != "00.00.01") {
            p.Timer_Zeit[3 * t] = text;
            p.Timername[t] = "Timer " + std::to_string(t);
        } else {
            p.Timer_Zeit[3 * t].clear();
            p.Timername[t].clear();
        }
    }
}

} // namespace rir
