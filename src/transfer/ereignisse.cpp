/*
 * Turns a project's event settings into the records sent to the controller, in two steps.
 * Ereignistabellen_vorberechnen encodes every event into bit planes and dimmer blocks;
 * Ereignisteil_kodieren then lays out one part of one record from them, with its address. The
 * tables must be filled from the same project first, since timer masks and dimmer locks are still
 * read from the project itself.
 */
#include "transfer/ereignisse.h"

#include <algorithm>
#include <stdexcept>

namespace rir {

namespace {
constexpr std::uint8_t P0 = 1, P1 = 2, P2 = 4, P3 = 8, P4 = 16;

std::uint8_t grundcode(int code) {
    switch (code) {
    case 1: return P1;
    case 2: return P0;
    case 3: case 5: case 6: return P0 | P1;   // Impuls, Store auf/ab, Store stop
    case 4: return P2;
    default: return 0;
    }
}

// Turns the codes sideways: output 8m+b becomes bit b in every plane its code selects. Code 3 at
// output 10 gives m=1, b=2 and planes 0 and 1, so the first two bytes of module 1 each get 0x04.
// Plane bits at N or above would be lost.
template <std::size_t N>
void ebenen_fuellen(const std::array<i16, kAusgaenge>& codes, std::array<std::array<std::uint8_t, N>, kSchaltmodule>& ziel,
                    std::uint8_t (*ebenen)(int)) {
    for (std::size_t m = 0; m < kSchaltmodule; ++m) {
        std::array<std::uint8_t, N> bytes{};
        for (std::size_t b = 0; b < 8; ++b) {
            const std::uint8_t e = ebenen(codes[8 * m + b]);
            for (std::size_t k = 0; k < N; ++k)
                if (e & (1u << k)) bytes[k] |= static_cast<std::uint8_t>(1u << b);
        }
        ziel[m] = bytes;
    }
}

// Stored brightness to the wire: "no change" (0) goes out as 1, "off" (1) as 0.
std::uint8_t helligkeit(i16 wert) {
    // Limited before the swap: -5 counts as 0 and goes out as 1, 250 goes out as 100.
    const int w = std::clamp<int>(wert, 0, 100);
    return static_cast<std::uint8_t>(w == 0 ? 1 : w == 1 ? 0 : w);
}

std::uint8_t tempo(i16 wert) { return static_cast<std::uint8_t>(std::clamp<int>(wert, 0, 15)); }

// Byte 0 holds the auf and ab bits in pairs, bytes 1 to 4 the brightness, 5 and 6 the speeds, 7
// the bits for values 16 and 17. Without `tasten`, bytes 0 and 7 stay 0: in a clock entry kAb is a
// dimmer lock, which Ereignisteil_kodieren sends separately.
void dimmerbloecke_fuellen(const std::array<std::array<i16, 4>, kDimmerkanaele>& aktionen,
                           std::array<std::array<std::uint8_t, 8>, kDimmermodule>& ziel, bool tasten) {
    for (std::size_t d = 0; d < kDimmermodule; ++d) {
        auto& blk = ziel[d];
        blk.fill(0);
        for (std::size_t c = 0; c < 4; ++c) {
            const auto& a = aktionen[4 * d + c];
            if (tasten) {
                // 17 means 1 and 16 together: on channel 2, auf = 17 sets bit 4 of byte 0 and bit
                // 2 of byte 7.
                const i16 auf = a[kAuf], ab = a[kAb];
                if (auf == 1 || auf == 17) blk[0] |= static_cast<std::uint8_t>(1u << (2 * c));
                if (ab == 1 || ab == 17) blk[0] |= static_cast<std::uint8_t>(1u << (2 * c + 1));
                if (auf == 16 || auf == 17) blk[7] |= static_cast<std::uint8_t>(1u << c);
                if (ab == 16 || ab == 17) blk[7] |= static_cast<std::uint8_t>(1u << (c + 4));
            }
            blk[1 + c] = helligkeit(a[kHelligkeit]);
        }
        blk[5] = static_cast<std::uint8_t>(tempo(aktionen[4 * d][kTempo]) << 4 | tempo(aktionen[4 * d + 1][kTempo]));
        blk[6] = static_cast<std::uint8_t>(tempo(aktionen[4 * d + 2][kTempo]) << 4 | tempo(aktionen[4 * d + 3][kTempo]));
    }
}

// Ausgangswort n of a plane: module 2n+1 first, so bit j is output 16n + j.
template <std::size_t N>
void ebenenwoerter(Bytes& b, const std::array<std::array<std::uint8_t, N>, kSchaltmodule>& ebenen, std::size_t von,
                   std::size_t bis) {
    for (std::size_t n = 0; n < kSchaltmodule / 2; ++n)
        for (std::size_t k = von; k < bis; ++k) {
            b.push_back(ebenen[2 * n + 1][k]);
            b.push_back(ebenen[2 * n][k]);
        }
}

// Code 3 sets both masks: code 1 on timer 0 and code 3 on timer 2 give start 0x0005 and stop
// 0x0004.
void timermasken(Bytes& b, const std::array<i32, kTimer>& codes) {
    std::uint16_t start = 0, stop = 0;
    for (std::size_t t = 0; t < kTimer; ++t) {
        if (codes[t] == 1 || codes[t] == 3) start |= static_cast<std::uint16_t>(1u << t);
        if (codes[t] == 2 || codes[t] == 3) stop |= static_cast<std::uint16_t>(1u << t);
    }
    wort_anhaengen(b, start);
    wort_anhaengen(b, stop);
    b.insert(b.end(), 8, 0x00);
}
} // namespace

std::uint8_t Schaltfunktion_Ebenen(int code) { return code == 7 ? (P0 | P1) : grundcode(code); }

std::uint8_t Timer_Schaltfunktion_Ebenen(int code) { return grundcode(code); }

// Codes 7 to 18 repeat the six basic codes with plane 3 or 4 added: 9 is basic code 3 with P3
// (0x0B), 15 the same with P4 (0x13).
std::uint8_t Uhr_Schaltfunktion_Ebenen(int code) {
    if (code >= 0 && code <= 6) return grundcode(code);
    if (code >= 7 && code <= 12) return grundcode(code - 6) | P3;
    if (code >= 13 && code <= 18) return grundcode(code - 12) | P4;
    if (code == 19) return P3;
    if (code == 20) return P4;
    return 0;
}

void Ereignistabellen_vorberechnen(const Projekt& p, Ereignistabellen& t) {
    for (std::size_t i = 0; i < kEingaenge; ++i) ebenen_fuellen(p.Taste_Ausgang[i], t.Taste_Ebenen[i], &Schaltfunktion_Ebenen);
    for (std::size_t i = 0; i < kSchaltzeiten; ++i) ebenen_fuellen(p.Uhr_Ausgang[i], t.Uhr_Ebenen[i], &Uhr_Schaltfunktion_Ebenen);
    for (std::size_t i = 0; i < kTimerereignisse; ++i)
        ebenen_fuellen(p.Timer_Ausgang[i], t.Timer_Ebenen[i], &Timer_Schaltfunktion_Ebenen);
    for (std::size_t i = 0; i < kEingaenge; ++i) dimmerbloecke_fuellen(p.Taste_Dimmer[i], t.Taste_Dimmerblock[i], true);
    for (std::size_t i = 0; i < kSchaltzeiten; ++i) dimmerbloecke_fuellen(p.Uhr_Dimmer[i], t.Uhr_Dimmerblock[i], false);
    for (std::size_t i = 0; i < kTimerereignisse; ++i) dimmerbloecke_fuellen(p.Timer_Dimmer[i], t.Timer_Dimmerblock[i], false);
}

int Ereignisse_letzter_Index(Ereignisfamilie f) {
    switch (f) {
    case Ereignisfamilie::Eingang: return kEingaenge - 1;
    case Ereignisfamilie::Uhr: return kSchaltzeiten - 1;
    case Ereignisfamilie::Timer: return kTimerereignisse - 1;
    }
    // Reached only with a value outside the enum; Ereignisteil_kodieren then refuses every r.
    return -1;
}

// Records lie 0x800 apart, and even the longest switch part (364 bytes) ends before the dimmer
// part at 0x400. Input record 1023 starts at 0x207800, so the inputs end exactly where the timer
// events begin. The caller checks r.
std::uint32_t Ereignisteil_Adresse(Ereignisfamilie f, Ereignisteil t, int r) {
    std::uint32_t basis = 0;
    switch (f) {
    case Ereignisfamilie::Eingang: basis = 0x008000; break;
    case Ereignisfamilie::Uhr: basis = 0x248000; break;
    case Ereignisfamilie::Timer: basis = 0x208000; break;
    }
    return basis + static_cast<std::uint32_t>(r) * 0x800 + (t == Ereignisteil::Dimmer ? 0x400 : 0);
}

Speicherposten Ereignisteil_kodieren(const Projekt& p, const Ereignistabellen& t, Ereignisfamilie f, Ereignisteil teil,
                                     int r) {
    if (r < 0 || r > Ereignisse_letzter_Index(f)) throw std::out_of_range("Ereignisteil_kodieren: Index");
    const auto i = static_cast<std::size_t>(r);
    Speicherposten s{Ereignisteil_Adresse(f, teil, static_cast<int>(i)), {}};
    Bytes& b = s.daten;

    if (teil == Ereignisteil::Dimmer) {
        const auto& bloecke = f == Ereignisfamilie::Eingang ? t.Taste_Dimmerblock[i]
                              : f == Ereignisfamilie::Uhr   ? t.Uhr_Dimmerblock[i]
                                                            : t.Timer_Dimmerblock[i];
        b.reserve(kGroesseDimmerteil);
        for (const auto& blk : bloecke) b.insert(b.end(), blk.begin(), blk.end());
        return s;
    }

    switch (f) {
    case Ereignisfamilie::Eingang:
        b.reserve(kGroesseSwitchEingang);
        timermasken(b, p.Taste_Timer[i]);
        ebenenwoerter(b, t.Taste_Ebenen[i], 0, 3);
        break;
    case Ereignisfamilie::Timer:
        b.reserve(kGroesseSwitchTimer);
        // No timer masks here; the zeros keep the planes at byte 12, as in the other records.
        b.insert(b.end(), 12, 0x00);
        ebenenwoerter(b, t.Timer_Ebenen[i], 0, 3);
        break;
    case Ereignisfamilie::Uhr: {
        b.reserve(kGroesseSwitchUhr);
        timermasken(b, p.Uhr_Timer[i]);
        ebenenwoerter(b, t.Uhr_Ebenen[i], 0, 3);
        // Planes 3 and 4 form a run of their own, so the first 204 bytes are laid out as in an
        // input record; 128 bytes here and 32 of locks make up the 364.
        ebenenwoerter(b, t.Uhr_Ebenen[i], 3, 5);
        // Dimmer locks: channel c of module 2q in bit c, of module 2q+1 in bit 4+c.
        for (std::size_t q = 0; q < kDimmermodule / 2; ++q) {
            std::uint8_t ein = 0, aus = 0;
            for (std::size_t k = 0; k < 8; ++k) {
                // Channel 13 gives q=1, k=5, so its lock sets 0x20 in the second pair; values
                // other than 1 and 2 set nothing.
                const i16 sperre = p.Uhr_Dimmer[i][8 * q + k][kAb];
                if (sperre == 1) ein |= static_cast<std::uint8_t>(1u << k);
                if (sperre == 2) aus |= static_cast<std::uint8_t>(1u << k);
            }
            b.push_back(ein);
            b.push_back(aus);
        }
        break;
    }
    }
    return s;
}

} // namespace rir
