/*
 * Encodes clock data as memory blocks, each an address with the bytes to store there. One function
 * packs the summer-time mode, its switch dates and the sequencer into a single block; the other
 * writes one day slot of the switching table, which must have been computed beforehand. Both stop
 * at the first value they cannot encode and return its element name, which Sendedaten_pruefen
 * translates for the user.
 */
#include "transfer/uhrdaten.h"

#include <cmath>

#include "model/datumscode.h"

namespace rir {

Kodiert<Speicherposten> Speicher_Sommerzeit_Sequenzer_kodieren(const Projekt& p, std::int16_t richt_mode,
                                                               const std::array<std::string, 21>& sowi_zeit) {
    Speicherposten s{kAdresseSommerzeitSequenzer, {}};
    s.daten.reserve(kGroesseSommerzeitSequenzer);
    // Any mode other than 1 or 2 is sent as 0.
    s.daten.push_back(richt_mode == 1 || richt_mode == 2 ? static_cast<std::uint8_t>(richt_mode) : 0);
    for (std::size_t i = 1; i <= 20; ++i) {
        const auto code = Datumscode(sowi_zeit[i]);
        if (!code) return ungueltig_hex("Sowi_Zeit(" + std::to_string(i) + ")");
        wort_anhaengen(s.daten, *code);
    }
    // The mode byte and twenty date words take 41 bytes; zeros fill up to 0x40, where the
    // sequencer part has to begin.
    s.daten.resize(0x40, 0x00);

    s.daten.push_back(static_cast<std::uint8_t>((p.Uhrwahl_manuell_erlaubt == 1 ? 1 : 0) |
                                                (p.Uhrwahl_Mitternacht == 1 ? 2 : 0) |
                                                (p.Uhrwahl_Neustart == 1 ? 4 : 0)));
    // Three bytes per sequence: the flags, then the date word. Clock 2 with the daily flag gives 2
    // + 4 = 6.
    for (std::size_t j = 0; j < kSequenzen; ++j) {
        s.daten.push_back(static_cast<std::uint8_t>((p.Sequenz_Uhr[j] == 1 ? 1 : 0) | (p.Sequenz_Uhr[j] == 2 ? 2 : 0) |
                                                    (p.Sequenz_Taeglich[j] == 1 ? 4 : 0) |
                                                    (p.Sequenz_MoSo[j] == 1 ? 8 : 0)));
        const std::string& datum = p.Sequenz_Datum[j];
        std::uint16_t code = kDatumscodeLeer;
        if (!datum.empty()) {
            // Parsed for yearly entries too, since they need day and month. A yearly 1 March
            // becomes 0xE000 + 2 * 31 + 0 = 0xE03E; every month counts as 31 days, so codes never
            // collide.
            const auto f = Datum_zerlegen(datum);
            if (!f) return ungueltig_senden("Sequenz_Datum(" + std::to_string(j) + ")");
            // A yearly entry ignores the year and lies above every dated code.
            code = p.Sequenz_Jaehrlich[j] == 1 ? static_cast<std::uint16_t>(0xE000 + (f->monat - 1) * 31 + f->tag - 1)
                                               : *Datumscode(datum);
        }
        wort_anhaengen(s.daten, code);
    }
    return s;
}

Kodiert<Speicherposten> Speicher_Schaltzeiten_kodieren(const Arbeitsdaten& a, int monat, int tag) {
    Speicherposten s{kAdresseSchaltzeiten + static_cast<std::uint32_t>(Tagesplatz(monat, tag)) * kAbstandSchaltzeiten,
                     {}};
    s.daten.reserve(kGroesseSchaltzeiten);
    const auto& zeile = a.Schaltzeit_Tabelle[static_cast<std::size_t>(monat)][static_cast<std::size_t>(tag)];
    for (std::size_t e = 0; e < kSchaltzeiten; ++e) {
        const double w = zeile[e];
        // Written as a negated range so that NaN is refused as well. Fractions are refused instead
        // of rounded; 65535, the mark for not switching, passes.
        if (!(w >= 0.0 && w <= 65535.0) || w != std::floor(w))
            return ungueltig_senden("Schaltzeit_Tabelle(" + std::to_string(monat) + ", " + std::to_string(tag) + ", " +
                                    std::to_string(e) + ")");
        wort_anhaengen(s.daten, static_cast<std::uint16_t>(w));
    }
    // The rest of the record is filled with 0xFF, so a padding word reads 65535, the same as an
    // entry that does not switch.
    s.daten.resize(kGroesseSchaltzeiten, 0xFF);
    return s;
}

} // namespace rir
