/*
 * Moves the sequencer's entries and options from the project into a working copy and back, and
 * sorts them by date. Sequenz_laden repairs values that are out of range, and nothing changes in
 * the project until Sequenz_speichern writes the copy. The save keeps the order it is given, so
 * the caller sorts beforehand if it wants sorted rows.
 */
#include "clocks/sequenzer.h"

#include <utility>

#include "clocks/zeittext.h"

namespace rir {

Sequenz_Arbeit Sequenz_laden(const Projekt& p) {
    Sequenz_Arbeit w;
    for (std::size_t i = 0; i < kSequenzen; ++i) {
        auto& x = w.e[i];
        x.datum = p.Sequenz_Datum[i];
        x.uhr = p.Sequenz_Uhr[i];
        if (x.uhr < 0 || x.uhr > 2) x.uhr = 0;   // damaged file: no clock
        // The flags of an entry without a clock stay at the 0 they were initialised with.
        if (x.uhr != 0) {
            x.taeglich = p.Sequenz_Taeglich[i];
            x.moso = p.Sequenz_MoSo[i];
            x.jaehrlich = p.Sequenz_Jaehrlich[i];
        }
    }
    w.manuell = p.Uhrwahl_manuell_erlaubt == 1 ? 1 : 0;
    w.mitternacht = p.Uhrwahl_Mitternacht != 0 ? 1 : 0;
    w.neustart = p.Uhrwahl_Neustart != 0 ? 1 : 0;
    return w;
}

// The factor 372 is 12 x 31, so a later day gives a larger key: "24.12.25" gives 25 * 372 + 11 *
// 31 + 23 = 9664. The ten-character form reads its last two digits and gives the same key.
long Sequenz_Schluessel(const std::string& d) {
    if (d.empty()) return 0;
    const long dd = zweistellig(d, 0).value_or(0);
    const long mm = zweistellig(d, 3).value_or(0);
    long yy = 0;
    if (d.size() == 8) yy = zweistellig(d, 6).value_or(0);
    else if (d.size() == 10) yy = zweistellig(d, 8).value_or(0);
    return yy * 372 + (mm - 1) * 31 + (dd - 1);
}

void Form_Setup_uhr_Sequenz_sortieren(std::array<Sequenz_Eintrag, kSequenzen>& e,
                                      std::array<int, kSequenzen>* herkunft) {
    std::array<int, kSequenzen> von{};
    for (int i = 0; i < kSequenzen; ++i) von[static_cast<std::size_t>(i)] = i;
    for (int pass = 0; pass < kSequenzen; ++pass) {
        std::array<long, kSequenzen> k{};
        for (std::size_t i = 0; i < kSequenzen; ++i) k[i] = Sequenz_Schluessel(e[i].datum);
        for (std::size_t j = 0; j + 1 < kSequenzen; ++j) {
            // Emptiness is tested on the text, since "01.01.00" has the key 0 as well. Empty rows
            // sink to the end, and equal keys are not swapped, so they keep their order.
            const bool oben_leer = e[j].datum.empty(), unten_leer = e[j + 1].datum.empty();
            const bool tauschen = (oben_leer && !unten_leer) || (!oben_leer && !unten_leer && k[j] > k[j + 1]);
            if (!tauschen) continue;
            std::swap(e[j], e[j + 1]);
            std::swap(k[j], k[j + 1]);
            std::swap(von[j], von[j + 1]);
        }
    }
    if (herkunft) *herkunft = von;
}

void Sequenz_speichern(Projekt& p, const Sequenz_Arbeit& w, i16 n_switch, i16 n_dimmer, i16 n_timer) {
    for (std::size_t i = 0; i < kSequenzen; ++i) {
        p.Sequenz_Datum[i] = w.e[i].datum;
        p.Sequenz_Uhr[i] = w.e[i].uhr;
        p.Sequenz_Taeglich[i] = w.e[i].taeglich;
        p.Sequenz_MoSo[i] = w.e[i].moso;
        p.Sequenz_Jaehrlich[i] = w.e[i].jaehrlich;
    }
    p.Uhrwahl_manuell_erlaubt = w.manuell;
    p.Uhrwahl_Mitternacht = w.mitternacht;
    p.Uhrwahl_Neustart = w.neustart;
    p.Nachholen_Switch = n_switch;
    p.Nachholen_Dimmer = n_dimmer;
    p.Nachholen_Timer = n_timer;
}

} // namespace rir
