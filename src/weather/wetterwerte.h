#pragma once
// The weather value query "s": the decoding of its reply and what the two
// windows that show it display.
#include <array>
#include <functional>
#include <string>

#include "link/leitung.h"

namespace rir {

// The measured values as decoded from the 24 payload characters.
struct Wetterwerte {
    double sonne_ost = 0, sonne_sued = 0, sonne_west = 0, tageslicht = 0;
    double aussen = 0, innen = 0, wind = 0;   // °C, °C, m/s
    bool niederschlag = false;
};
Wetterwerte Wetterantwort_lesen(const std::string& nutzdaten);

// The display rows 0 to 8 after a good reply.
struct Wetteranzeige {
    std::array<std::string, 9> Label24;   // value texts
    std::array<double, 7> balken{};       // bar values, clamped to 0..maximum
    std::array<std::string, 7> tooltip;
    std::string Label1;                   // wind in km/h (display window)
};
inline constexpr std::array<int, 7> kBalken_Maximum = {95, 95, 95, 249, 71, 50, 20};
extern const std::array<const char*, 9> kWetter_Zeilen;   // Label26 captions

// runden: the editor rounds the bar values to whole numbers (halves to even);
// the display window keeps their fractions.
Wetteranzeige Wetteranzeige_berechnen(const Wetterwerte& w, bool runden, char dezimal);

// Outcome of one query.
struct Wetterabfrage {
    bool ok = false;
    std::string Text2 = "---";            // raw payload once a reply came
    std::string niederschlag_text;        // Label24(8), set before the sensor test
    Wetterwerte werte;
};

// Opens the link, waits about two seconds with the info frame shown, sends
// "s" and checks the reply; every message is shown here. info(true/false)
// shows and hides the info frame.
Wetterabfrage Wetterwerte_abfragen(Leitung& l, const std::function<void(bool)>& info);

} // namespace rir
