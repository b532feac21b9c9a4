#pragma once
// What a controller's memory holds after the project was sent, item by item
// as the transfer's encoders give it. The transfer's tests and the contract
// test of every window hold a controller to it; it is built from the encoders
// alone, never by a transfer, so a transfer that leaves an item out or writes
// it elsewhere shows.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "steuergeraet.h"
#include "transfer/ereignisse.h"
#include "transfer/kodierung.h"
#include "transfer/leds_kennung.h"
#include "transfer/parameterbloecke.h"
#include "transfer/uhrdaten.h"
#include "transfer/wetterblock.h"

namespace rir::test {

// Every part (switch, dimmer) of every event record of the project as the
// transfer encodes it, with the record's number and whether it has a function.
inline void Ereignisteile_durchgehen(const Projekt& p,
                                     const std::function<void(const Speicherposten&, int, bool)>& tun) {
    auto tab = std::make_unique<Ereignistabellen>();
    Ereignistabellen_vorberechnen(p, *tab);
    struct F { Ereignisfamilie f; const std::uint8_t* hat; };
    for (const F f : {F{Ereignisfamilie::Eingang, p.Taste_HatFunktion.data()}, F{Ereignisfamilie::Uhr, p.Uhr_HatFunktion.data()},
                      F{Ereignisfamilie::Timer, p.Timer_HatFunktion.data()}})
        for (int r = 0; r <= Ereignisse_letzter_Index(f.f); ++r)
            for (const auto teil : {Ereignisteil::Switch, Ereignisteil::Dimmer})
                tun(Ereignisteil_kodieren(p, *tab, f.f, teil, r), r, f.hat[r] != 0);
}

// What the memory is compared with besides the project: the parameter blocks
// the controller got (none: not compared), the summer-time settings, the
// switching times of the days (none: not compared), and whether a record
// without actions may hold the record that does nothing (as a transfer writes
// a record whose actions were removed) instead of staying erased.
struct Abbildwahl {
    const std::map<std::string, std::string>* bloecke = nullptr;
    std::int16_t richt_mode = 0;
    std::array<std::string, 21> sowi{};
    const Arbeitsdaten* tage = nullptr;
    bool leer_erlaubt = false;
};

// "" when the memory holds exactly what the encoders give for p: the blocks,
// the weather, clock and identity items, the days, every event record that has
// actions (those without stay erased, or hold the record that does nothing)
// and every module's key LEDs; else each item that differs, by name.
inline std::string speicher_abweichung(const std::vector<std::uint8_t>& speicher, const Projekt& p, const Abbildwahl& w) {
    if (speicher.size() != sim::kSpeichergroesse) return "Speichergröße " + std::to_string(speicher.size());
    std::string r;
    int n = 0;
    auto abweichung = [&](const std::string& was) {
        if (++n <= 20) r += (r.empty() ? "" : "; ") + was;
    };
    auto lesen = [&](std::size_t start, std::size_t laenge) {
        return Bytes(speicher.begin() + static_cast<std::ptrdiff_t>(start),
                     speicher.begin() + static_cast<std::ptrdiff_t>(start + laenge));
    };
    auto gleich = [&](const Kodiert<Speicherposten>& s, const std::string& was) {
        if (!s.ok()) return abweichung(was + ": nicht kodierbar");
        if (lesen(s->start, s->daten.size()) != s->daten) abweichung(was);
    };
    if (w.bloecke) {
        for (const auto& art : kParameterbloecke) {
            const auto b = art.kodieren(p);
            const auto it = w.bloecke->find(art.name);
            if (!b.ok() || it == w.bloecke->end() || it->second != hex_text(b->daten)) abweichung(std::string("Block ") + art.name);
        }
        const auto ls = w.bloecke->find("LS");
        if (ls == w.bloecke->end() || ls->second != hex_text(Befehl_Nachholen(p).daten)) abweichung("Block LS");
    }
    gleich(Speicher_Wetter_kodieren(p), "Wetter");
    gleich(Speicher_Sommerzeit_Sequenzer_kodieren(p, w.richt_mode, w.sowi), "Sommerzeit");
    if (w.tage)
        for (int m = 1; m <= 12; ++m)
            for (int t = 1; t <= 31; ++t)
                gleich(Speicher_Schaltzeiten_kodieren(*w.tage, m, t), "Tag " + std::to_string(m) + "." + std::to_string(t));
    Ereignisteile_durchgehen(p, [&](const Speicherposten& s, int e, bool hat) {
        const Bytes ist = lesen(s.start, s.daten.size());
        if (hat ? ist != s.daten : ist != Bytes(s.daten.size(), 0xFF) && (!w.leer_erlaubt || ist != s.daten))
            abweichung("Ereignis " + std::to_string(e) + (hat ? "" : " (ohne Aktionen)"));
    });
    for (int m = 0; m < kBusadressen; ++m) gleich(Speicher_Tasten_LEDs_kodieren(p, m), "LEDs " + std::to_string(m));
    gleich(Speicher_Projekt_ID_kodieren(p.Projekt_ID, p.Projekt_Pfad), "Kennung");
    if (n > 20) r += "; ... (" + std::to_string(n) + " in all)";
    return r;
}

} // namespace rir::test
