#pragma once
// Whether the transfer could send the project as it stands: every parameter
// block, the weather block, the summer time and sequencer block with the
// program's switch dates, the identity and every day record of the switching
// clocks, each through the encoder the transfer uses. Returns the refused
// field, or nothing when all of it can be sent.
#include <memory>
#include <optional>
#include <string>

#include "kontext/kontext.h"
#include "transfer/leds_kennung.h"
#include "transfer/parameterbloecke.h"
#include "transfer/schaltzeiten.h"
#include "transfer/uhrdaten.h"
#include "transfer/wetterblock.h"

namespace rir::test {

inline std::optional<std::string> nicht_sendbar(Kontext& k, bool mit_schaltzeiten = true) {
    const Projekt& p = k.p();
    for (const auto& art : kParameterbloecke)
        if (const auto b = art.kodieren(p); !b) return b.fehler().feld;
    if (const auto w = Speicher_Wetter_kodieren(p); !w) return w.fehler().feld;
    if (const auto s = Speicher_Sommerzeit_Sequenzer_kodieren(p, k.einstellungen.Richt_Mode, k.einstellungen.Sowi_Zeit);
        !s)
        return s.fehler().feld;
    if (const auto c = Speicher_Projekt_ID_kodieren(p.Projekt_ID, p.Projekt_Pfad); !c) return c.fehler().feld;
    if (!mit_schaltzeiten) return std::nullopt;
    auto a = std::make_unique<Arbeitsdaten>();
    Zufall z(1);
    Init_flash_Schaltuhr_Zeiten_berechnen(p, *a, 2026, z);
    for (int monat = 1; monat <= 12; ++monat)
        for (int tag = 1; tag <= 31; ++tag)
            if (const auto s = Speicher_Schaltzeiten_kodieren(*a, monat, tag); !s) return s.fehler().feld;
    return std::nullopt;
}

} // namespace rir::test
