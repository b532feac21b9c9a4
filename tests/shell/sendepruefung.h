#pragma once
// Whether the transfer could send the project as it stands: the transfer's
// own check of every value before its first command (every parameter block,
// the weather block, the summer time and sequencer block with the program's
// switch dates and every day record of the switching clocks), then the
// identity. Returns the refused element, or nothing when all of it can be sent.
#include <memory>
#include <optional>
#include <string>

#include "kontext/kontext.h"
#include "transfer/leds_kennung.h"
#include "transfer/parameterbloecke.h"
#include "transfer/sendepruefung.h"
#include "transfer/schaltzeiten.h"
#include "transfer/uhrdaten.h"
#include "transfer/wetterblock.h"

namespace rir::test {

inline std::optional<std::string> nicht_sendbar(Kontext& k, bool mit_schaltzeiten = true) {
    const Projekt& p = k.p();
    auto a = std::make_unique<Arbeitsdaten>();
    if (mit_schaltzeiten) {
        Zufall z(1);
        Init_flash_Schaltuhr_Zeiten_berechnen(p, *a, 2026, z);
    }
    // The transfer's own check before its first command, then the identity it sends last.
    if (const auto m = Sendedaten_pruefen(p, *a, k.einstellungen.Richt_Mode, k.einstellungen.Sowi_Zeit); !m.empty())
        return m.front().element + " (" + m.front().fenster + ", " + m.front().feld + ": \"" + m.front().wert + "\")";
    if (const auto c = Speicher_Projekt_ID_kodieren(p.Projekt_ID, p.Projekt_Pfad); !c) return c.fehler().feld;
    return std::nullopt;
}

} // namespace rir::test
