/*
 * Encodes the LED assignment of one bus address and the project identity as memory items, and
 * packs a year into an identity and reads it back. The year travels with a check part computed
 * from the other three, which is how the reader tells such an identity from one without a year.
 */
#include "transfer/leds_kennung.h"

#include <stdexcept>

#include "model/hex.h"
#include "model/projektdatei.h"
#include "text/cp1252.h"

namespace rir {

Speicherposten Speicher_Tasten_LEDs_kodieren(const Projekt& p, int a) {
    if (a < 0 || a >= kBusadressen) throw std::out_of_range("Speicher_Tasten_LEDs_kodieren: Adresse");
    const auto basis = static_cast<std::size_t>(4 * a);
    Speicherposten s{kAdresseTastenLeds + static_cast<std::uint32_t>(a) * kAbstandTastenLeds, {}};

    std::uint8_t ein = 0, aus = 0;
    // Four LEDs per address take bits 2 to 5 of both masks, so LED k=1 is 0x08.
    for (std::size_t k = 0; k < 4; ++k) {
        const i16 ziel = p.LedAusgang[basis + k];
        if (ziel == kLedEin) ein |= static_cast<std::uint8_t>(1u << (k + 2));
        if (ziel == kLedKeine) aus |= static_cast<std::uint8_t>(1u << (k + 2));
    }
    s.daten.reserve(kGroesseLedsLang);
    s.daten.push_back(ein);
    s.daten.push_back(aus);
    // The sum reaches 0x3C once each LED is in one of the masks, e.g. 0x0C + 0x30; the two bytes
    // then say it all and the table is omitted.
    if (ein + aus == 0x3C) return s;

    s.daten.resize(kGroesseLedsLang, 0x00);
    for (std::size_t k = 0; k < 4; ++k) {
        const i16 ziel = p.LedAusgang[basis + k];
        if (ziel < 0 || ziel >= 640) continue;
        const auto g = static_cast<std::size_t>(ziel / 16);
        const auto n = static_cast<unsigned>(ziel % 16);
        // Each group of 16 targets has four words, one per LED, high byte first. Target 37 for k=1
        // gives g=2, n=5, pos=20, so bit 5 of byte 21 is set.
        const std::size_t pos = 2 + 8 * g + 2 * k;
        if (n >= 8) s.daten[pos] |= static_cast<std::uint8_t>(1u << (n - 8));
        else s.daten[pos + 1] |= static_cast<std::uint8_t>(1u << n);
    }
    return s;
}

Kodiert<Speicherposten> Speicher_Projekt_ID_kodieren(const std::string& projekt_id, const std::string& projekt_pfad) {
    if (projekt_id.size() != 16) return ungueltig_hex("Projekt_ID");
    Speicherposten s{kAdresseProjektID, {}};
    s.daten.reserve(kGroesseProjektID);
    for (std::size_t i = 0; i < 16; i += 2) {
        const std::int32_t b = Hex_nach_Zahl(projekt_id.substr(i, 2));
        if (b < 0) return ungueltig_hex("Projekt_ID");
        s.daten.push_back(static_cast<std::uint8_t>(b));
    }
    // On this platform a path may also use "/"; the folders never appear.
    const std::size_t trenner = projekt_pfad.find_last_of("\\/");
    // Converted before the cut to 24, so that the limit counts single-byte characters and cannot
    // split a UTF-8 sequence.
    const std::string name = utf8_nach_cp1252(trenner == std::string::npos ? projekt_pfad : projekt_pfad.substr(trenner + 1));
    for (std::size_t i = 0; i < 24; ++i)
        s.daten.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0x20);
    return s;
}


// Keeps the first eight digits and replaces the rest with year and check part; 2024 is stored as
// "07E8". Unusable input comes back unchanged.
std::string Kennung_mit_Jahr(const std::string& projekt_id, int jahr) {
    if (projekt_id.size() != 16 || jahr < 0 || jahr > 0xFFFF) return projekt_id;
    const std::int32_t a = Hex_nach_Zahl(projekt_id.substr(0, 4)), b = Hex_nach_Zahl(projekt_id.substr(4, 4));
    if (a < 0 || b < 0) return projekt_id;
    return projekt_id.substr(0, 8) + *hex_fest(jahr, 4) + *hex_fest(Kennung_Pruefteil(a, b, jahr), 4);
}

// Reads only the first 16 digits; a bad digit or a mismatched check part means no year.
std::optional<int> Jahr_aus_Kennung(const std::string& kennung) {
    if (kennung.size() < 16) return std::nullopt;
    std::int32_t teil[4];
    for (std::size_t k = 0; k < 4; ++k) {
        teil[k] = Hex_nach_Zahl(kennung.substr(4 * k, 4));
        if (teil[k] < 0) return std::nullopt;
    }
    if (teil[3] != Kennung_Pruefteil(teil[0], teil[1], teil[2])) return std::nullopt;
    return teil[2];
}

} // namespace rir
