/*
 * Turns project settings into the payload bytes of the controller's parameter commands. Each
 * encoder reads the project alone, fills a fresh byte buffer and shares no state with the others,
 * so they can run in any order and more than once. Numeric settings are range-checked before they
 * are narrowed, and a refusal carries the name of the offending table element. Flag settings are
 * packed into bits and cannot be refused. The table at the end lets a caller run the six blocks
 * through one common signature.
 */
#include "transfer/parameterbloecke.h"

#include <cmath>

#include "model/hex.h"

namespace rir {

namespace {
std::string element(const char* tabelle, std::size_t i) { return std::string(tabelle) + "(" + std::to_string(i) + ")"; }

std::uint8_t bit(bool gesetzt, int n) { return gesetzt ? static_cast<std::uint8_t>(1u << n) : 0; }
} // namespace

Kodiert<Parameterbefehl> Befehl_Init_Aktoren(const Projekt& p) {
    Parameterbefehl b{"A", Bytes(kGroesseA, 0)};
    // Pair q of switch modules gives the words "Einschalten" and "Zustand wie
    // vorher"; each word goes out high byte (module 2q+1) first.
    for (std::size_t q = 0; q < 32; ++q) {
        // Eight outputs fill one byte, output n in bit n. For q = 1 and n = 3, lo is
        // Init_Ausgang[19] and hi is Init_Ausgang[27]; hi == 1 sets bit 3 of byte 4, lo == 2 sets
        // bit 3 of byte 7. Values other than 1 and 2 leave the bits clear.
        for (int n = 0; n < 8; ++n) {
            const auto lo = p.Init_Ausgang[16 * q + static_cast<std::size_t>(n)];
            const auto hi = p.Init_Ausgang[16 * q + 8 + static_cast<std::size_t>(n)];
            b.daten[4 * q] |= bit(hi == 1, n);
            b.daten[4 * q + 1] |= bit(lo == 1, n);
            b.daten[4 * q + 2] |= bit(hi == 2, n);
            b.daten[4 * q + 3] |= bit(lo == 2, n);
        }
    }
    return b;
}

Kodiert<Parameterbefehl> Befehl_Init_Dimmer(const Projekt& p) {
    Parameterbefehl b{"Q", Bytes(kGroesseQ, 0)};
    for (std::size_t k = 0; k < kDimmerkanaele; ++k) {
        const auto wert = p.Init_Dimmer[k];
        if (wert < 0 || wert > 255) return ungueltig_senden(element("Init_Dimmer", k));
        // Four channels share a group of eight bytes and use its bytes 1 to 4; the rest stay 0.
        // Channel 5 lands in byte 8 + 1 + 1 = 10.
        b.daten[8 * (k / 4) + 1 + k % 4] = static_cast<std::uint8_t>(wert);
    }
    return b;
}

Kodiert<Parameterbefehl> Befehl_Timerzeiten(const Projekt& p) {
    Parameterbefehl b{"T", {}};
    b.daten.reserve(kGroesseT);
    for (std::size_t i = 0; i < kTimerzeiten; ++i) {
        const std::string& text = p.Timer_Zeit[i];
        std::int64_t sekunden = 0;
        // An empty text is a valid timer time and goes out as 0.
        if (!text.empty()) {
            const auto s = Zeit_nach_Sekunden(text);
            // The comparison is made on the unrounded value, so the cast below cannot overflow the
            // 16-bit word; it drops any fraction. The longest time is 18:12:15, which is 65535
            // seconds.
            if (!s || *s > 65535.0) return ungueltig_senden(element("Timer_Zeit", i));
            sekunden = static_cast<std::int64_t>(*s);
        }
        wort_anhaengen(b.daten, static_cast<std::uint16_t>(sekunden));
    }
    return b;
}

Kodiert<Parameterbefehl> Befehl_Dimmerphasen(const Projekt& p) {
    Parameterbefehl b{"P", Bytes(kGroesseP, 0)};
    // Uses the same groups of eight bytes as the dimmer start values, but byte 0 of each: channel
    // 6 sets bit 2 of byte 8.
    for (std::size_t k = 0; k < kDimmerkanaele; ++k)
        b.daten[8 * (k / 4)] |= bit(p.DimmerPhase[k] == 1, static_cast<int>(k % 4));
    return b;
}

Kodiert<Parameterbefehl> Befehl_Thermo_Parameter(const Projekt& p) {
    Parameterbefehl b{"H", Bytes(kGroesseH, 0)};
    // Two flags go into one byte, in bits 0 and 4: byte 5 holds flags 10 and 11.
    for (std::size_t k = 0; k < kGroesseH; ++k)
        b.daten[k] = bit(p.ThermoFlag[2 * k] == 1, 0) | bit(p.ThermoFlag[2 * k + 1] == 1, 4);
    return b;
}

Kodiert<Parameterbefehl> Befehl_Storen_Parameter(const Projekt& p) {
    // Milliseconds to the controller's 10 ms steps, halves to the even step.
    auto zehntel = [](std::int32_t ms) { return static_cast<std::int64_t>(std::nearbyint(ms / 10.0)); };
    // With the default rounding mode 125 ms becomes 12 and 135 ms becomes 14. The range check sees
    // the rounded value, so 2554 ms still passes as 255 while 2555 ms becomes 256 and is refused.
    const std::int64_t pause = zehntel(p.Storen_Wipppause);
    const std::int64_t auf = zehntel(p.Storen_Wippzeit_auf);
    const std::int64_t ab = zehntel(p.Storen_Wippzeit_ab);
    // Widened before the multiplication, so a large stored value reaches the range check without
    // overflowing. The highest setting that passes is 655, sent as 65500.
    const std::int64_t nachlauf = std::int64_t{p.Storen_Nachlaufzeit} * 100;
    const std::int64_t anzahl = p.Storen_Wippanzahl;

    auto byte_passt = [](std::int64_t v) { return v >= 0 && v <= 255; };
    if (!byte_passt(pause)) return ungueltig_senden("Storen_Wipppause");
    if (!byte_passt(auf)) return ungueltig_senden("Storen_Wippzeit_auf");
    if (!byte_passt(ab)) return ungueltig_senden("Storen_Wippzeit_ab");
    if (nachlauf < 0 || nachlauf > 65535) return ungueltig_senden("Storen_Nachlaufzeit");
    if (!byte_passt(anzahl)) return ungueltig_senden("Storen_Wippanzahl");

    Parameterbefehl b{"M", {}};
    // The byte order is fixed: pause, up, down, the run-on word, then the count, six bytes in all.
    b.daten = {static_cast<std::uint8_t>(pause), static_cast<std::uint8_t>(auf), static_cast<std::uint8_t>(ab)};
    wort_anhaengen(b.daten, static_cast<std::uint16_t>(nachlauf));
    b.daten.push_back(static_cast<std::uint8_t>(anzahl));
    return b;
}

Parameterbefehl Befehl_Eingaben_sperren(bool sperren) { return {"LD", {static_cast<std::uint8_t>(sperren ? 1 : 0)}}; }

Parameterbefehl Befehl_Nachholen(const Projekt& p) {
    // Switch and timer set without dimmer gives 1 + 4 = 5.
    return {"LS", {static_cast<std::uint8_t>(bit(p.Nachholen_Switch != 0, 0) | bit(p.Nachholen_Dimmer != 0, 1) |
                                             bit(p.Nachholen_Timer != 0, 2))}};
}

const std::array<Parameterblock_Art, 6> kParameterbloecke = {{
    {"A", "A: Initialisierungswerte Aktoren", &Befehl_Init_Aktoren},
    {"Q", "Q: Initialisierungswerte Dimmer", &Befehl_Init_Dimmer},
    {"T", "T: Zeitwerte der Timer", &Befehl_Timerzeiten},
    {"P", "P: An-/Abschnittparameter der Dimmer", &Befehl_Dimmerphasen},
    {"H", "H: Normal-/Thermo-Parameter", &Befehl_Thermo_Parameter},
    {"M", "M: Storen-Parameter", &Befehl_Storen_Parameter},
}};

} // namespace rir
