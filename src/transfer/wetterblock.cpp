/*
 * Builds the byte record from which the controller evaluates the weather functions, and lists
 * weather stations that record passes over. The encoder settles the station address first, writes
 * two header bytes, then appends one 25-byte block per function, so the order of the appends is
 * the format itself. Stored texts are parsed, limited to what their field holds and written as
 * numbers. A text that cannot be parsed ends the encoding with a refusal naming the table and the
 * function's index from 0.
 */
#include "transfer/wetterblock.h"

#include <algorithm>
#include <optional>

#include "model/hex.h"
#include "model/wertpruefung.h"
#include "model/zahltext.h"

namespace rir {

namespace {
std::string element(const char* tabelle, int f) { return std::string(tabelle) + "(" + std::to_string(f) + ")"; }

// A waiting or repeat time goes out as seconds - 1; "no time" has its own code.
// A time the field cannot hold is limited to it; a repeat time never reaches
// 0xFFFF, which would read as "nicht wiederholen".
std::optional<std::uint16_t> zeitfeld(const std::string& text, const char* keine, std::uint16_t code_keine) {
    if (text.empty() || text == keine) return code_keine;
    const auto s = Zeit_nach_Sekunden(text);
    if (!s) return std::nullopt;
    // The lower limit of 1 keeps the subtraction from going below zero: 90 s gives 89, 0 s gives
    // 0. The upper limits give at most 65535 for a wait and 65534 for a repeat.
    const double hoechster = code_keine == 0xFFFF ? 65535.0 : 65536.0;
    const double sek = std::clamp(*s, 1.0, hoechster);
    return static_cast<std::uint16_t>(sek - 1);
}
} // namespace

std::vector<int> Wetterstationen_ungelesen(const Projekt& p) {
    std::vector<int> d;
    // Slot 35 belongs to combination 35 / 16 = 2, whose station is read from slot 32, so a station
    // at 35 is listed.
    for (int i = 0; i < kApparate; ++i)
        if (p.Apparat_Typ[static_cast<std::size_t>(i)] == kApparattypWetterstation && i != Wetterstation_Slot(i / 16))
            d.push_back(i);
    return d;
}

Kodiert<Speicherposten> Speicher_Wetter_kodieren(const Projekt& p) {
    std::string adresse;
    // The last combination with a station in its first slot wins, since each hit overwrites the
    // one before. 252 steps in when none was found or the winning one has an empty address.
    for (int k = 0; k < kKombis; ++k) {
        const auto d = static_cast<std::size_t>(Wetterstation_Slot(k));
        if (p.Apparat_Typ[d] == kApparattypWetterstation) adresse = p.Apparat_Adresse[d];
    }
    if (adresse.empty()) adresse = "252";
    const auto station = Busadresse(adresse);
    if (!station) return ungueltig_senden("Apparat_Adresse");

    Speicherposten s{kAdresseWetter, {}};
    s.daten.reserve(kGroesseWetter);
    s.daten.push_back(static_cast<std::uint8_t>(*station));
    s.daten.push_back(0x00);

    for (int f = 0; f < kWetterfunktionen; ++f) {
        const auto i = static_cast<std::size_t>(f);
        const auto ausgang = p.Wetter_Freigabeausgang[i];
        if (ausgang < 0 || ausgang >= kAusgaenge) return ungueltig_senden(element("Wetter_Freigabeausgang", f));

        // Thresholds go out as stored; one its field cannot hold is limited to
        // the field (outside temperature: (t + 273) * 10 in 16 bits; wind:
        // tenths of m/s in 16 bits; the others one byte).
        struct Schwelle { const Tab<std::string, kWetterfunktionen>* tab; const char* name; long min, max; };
        // Row order matters, as the values are picked by index below: 0 outside temperature, 1 to
        // 5 the one-byte fields, 6 wind. The limits apply before scaling: (6280 + 273) * 10 and
        // 6553 * 10 both give 65530, and one step more would overflow 16 bits.
        const Schwelle schwellen[] = {
            {&p.Wetter_Aussentemp, "Wetter_Aussentemp", -273, 6280}, {&p.Wetter_SonneSued, "Wetter_SonneSued", 0, 255},
            {&p.Wetter_SonneWest, "Wetter_SonneWest", 0, 255},      {&p.Wetter_SonneOst, "Wetter_SonneOst", 0, 255},
            {&p.Wetter_Tageslicht, "Wetter_Tageslicht", 0, 255},    {&p.Wetter_Innentemp, "Wetter_Innentemp", 0, 255},
            {&p.Wetter_Wind, "Wetter_Wind", 0, 6553},
        };
        long wert[7];
        for (int w = 0; w < 7; ++w) {
            const auto z = Wetterschwelle_lesen((*schwellen[w].tab)[i]);
            if (!z) return ungueltig_senden(element(schwellen[w].name, f));
            wert[w] = std::clamp(*z, schwellen[w].min, schwellen[w].max);
        }

        // Output 37 goes out as group 2 with the mask 1 << 5 = 0x0020.
        s.daten.push_back(static_cast<std::uint8_t>(ausgang / 16));
        wort_anhaengen(s.daten, static_cast<std::uint16_t>(1u << (ausgang % 16)));
        s.daten.push_back(0xFF);
        wort_anhaengen(s.daten, static_cast<std::uint16_t>((wert[0] + 273) * 10));
        for (int w = 1; w <= 5; ++w) s.daten.push_back(static_cast<std::uint8_t>(wert[w]));
        wort_anhaengen(s.daten, static_cast<std::uint16_t>(wert[6] * 10));

        std::uint8_t optionen = 0, groesser = 0, nein = 0, kleiner = 0;
        // A function that is not active sends these four bytes as zero, yet its output, thresholds
        // and times are still checked and sent.
        if (p.Wetter_Aktiv[i] == "1") {
            if (p.Wetter_Niederschlag[i] == 1) optionen |= 0x01;
            if (p.Wetter_UndOder[i] == 1) optionen |= 0x20;
            if (p.Wetter_Startmodus[i] == 1) optionen |= 0x40;
            if (p.Wetter_SensorDefekt[i] == 1) optionen |= 0x80;
            if (p.Wetter_Niederschlag[i] == 2) nein = 0x01;
            // Bits run in the reverse order of the threshold table, from bit 0 for wind to bit 6
            // for outside temperature. A stored 2 sets the bit in groesser, a 1 in kleiner,
            // anything else in neither.
            const i16 vergleiche[7] = {p.Wetter_Vergleich_Wind[i],       p.Wetter_Vergleich_Innentemp[i],
                                       p.Wetter_Vergleich_Tageslicht[i], p.Wetter_Vergleich_SonneOst[i],
                                       p.Wetter_Vergleich_SonneWest[i],  p.Wetter_Vergleich_SonneSued[i],
                                       p.Wetter_Vergleich_Aussentemp[i]};
            for (int b = 0; b < 7; ++b) {
                if (vergleiche[b] == 2) groesser |= static_cast<std::uint8_t>(1u << b);
                if (vergleiche[b] == 1) kleiner |= static_cast<std::uint8_t>(1u << b);
            }
        }
        s.daten.insert(s.daten.end(), {optionen, groesser, nein, kleiner});

        struct Zeit { const Tab<std::string, kWetterfunktionen>* tab; const char* name; bool wiederholen; };
        const Zeit zeiten[] = {{&p.Wetter_Wartezeit1, "Wetter_Wartezeit1", false},
                               {&p.Wetter_Wartezeit2, "Wetter_Wartezeit2", false},
                               {&p.Wetter_Wiederholzeit1, "Wetter_Wiederholzeit1", true},
                               {&p.Wetter_Wiederholzeit2, "Wetter_Wiederholzeit2", true}};
        for (const auto& z : zeiten) {
            const auto code = z.wiederholen ? zeitfeld((*z.tab)[i], "nicht wiederholen", 0xFFFF)
                                            : zeitfeld((*z.tab)[i], "nicht warten", 0x0000);
            if (!code) return ungueltig_senden(element(z.name, f));
            wort_anhaengen(s.daten, *code);
        }
    }
    return s;
}

} // namespace rir
