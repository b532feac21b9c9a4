/*
 * Supplies the texts, ranges and units of the weather conditions, together with small rules for
 * showing them. In the choice lists the position of a text is the code kept in the project, so
 * reordering a list changes what stored projects mean. Wetter_Schwelle and Wetter_Vergleich hand
 * out references into the project, so callers read and write through the same call. The other
 * functions change nothing and build captions from their arguments.
 */
#include "weather/wettercodes.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <vector>

namespace rir {

const std::array<const char*, 3> kWettervergleich_Liste = {"nicht prüfen", "kleiner als", "grösser als"};
const std::array<const char*, 3> kWettervergleich_Zusammenfassung = {"---", "kleiner als", "grösser als"};
const std::array<const char*, 9> kWindrichtung_Liste = {"nicht prüfen", "Ost",     "Süd",     "West",    "Nord",
                                                        "Südost",       "Südwest", "Nordost", "Nordwest"};
const std::array<const char*, 3> kNiederschlag_Liste = {"nicht prüfen", "ja", "nein"};
const std::array<const char*, 2> kSensordefekt_Liste = {"nein", "ja"};
const std::array<const char*, 2> kUndOder_Liste = {"ODER", "UND"};
const std::array<const char*, 2> kUndOder_Satz = {"ODER: Auslösen sobald EINE Bedingung erfüllt ist",
                                                  "UND: Auslösen nur wenn ALLE alle Bedingungen erfüllt sind"};
const std::array<const char*, 2> kStartmodus_Liste = {"Erst bei Zustandsänderung ausführen", "Sofort ausführen"};

// The order is the value index k used for thresholds and comparators; Schieber_Text also relies on
// the wind speed being entry 6.
const std::array<Wetterwert, 7> kWetterwerte = {{
    {"Sonne Ost", "Wenn Sonne Ost", "kLux", " kLux", 0, 95, 10},
    {"Sonne Süd", "wenn Sonne Süd", "kLux", " kLux", 0, 95, 10},
    {"Sonne West", "wenn Sonne West", "kLux", " kLux", 0, 95, 10},
    {"Tageslicht", "wenn Tageslicht", "Lux", " Lux", 0, 249, 10},
    {"Aussentemp.", "wenn Aussentemp.", "° C", " °C", -20, 50, 5},
    {"Innentemp.", "wenn Innentemp.", "° C", " °C", 0, 50, 5},
    {"Windgeschw.", "wenn Windgeschw.", "m/s", " m/s", 0, 20, 5},
}};

const std::array<const char*, 11> kBedingung_Zeilen = {"Sonne Ost",   "Sonne Süd",  "Sonne West",   "Tageslicht",
                                                       "Aussentemp.", "Innentemp.", "Windgeschw.",  "Windrichtung",
                                                       "Niederschlag", "Sensor defekt", "UND/ODER"};

// The first two entries of kWetterTexte are skipped: value 0 uses entry 2, value 6 entry 8.
// Neither k nor n is range-checked here.
std::string& Wetter_Schwelle(Projekt& p, int k, int n) {
    return (p.*Projekt::kWetterTexte[static_cast<std::size_t>(2 + k)])[static_cast<std::size_t>(n)];
}

i16& Wetter_Vergleich(Projekt& p, int k, int n) {
    return (p.*Projekt::kWetterZahlen[static_cast<std::size_t>(1 + k)])[static_cast<std::size_t>(n)];
}

// Eight outputs share one number before the dash: output 335 gives 335 / 8 = 41 and 335 % 8 = 7,
// hence "O41-7: ".
std::string Ausgang_Eintrag(const std::string& name, int ausgang) {
    return "O" + std::to_string(ausgang / 8) + "-" + std::to_string(ausgang % 8) + ": " + name;
}

std::string Zahl_Text(double wert, char dezimal) {
    char b[40];
    // Fifteen significant digits drop the binary rounding tail, so 7 * 3.6 reads 25.2.
    std::snprintf(b, sizeof b, "%.15g", wert);
    std::string s = b;
    if (s == "-0") s = "0";
    for (char& c : s)
        if (c == '.') c = dezimal;
    return s;
}

std::string Schieber_Text(int k, int wert, char dezimal) {
    std::string s = std::to_string(wert) + kWetterwerte[static_cast<std::size_t>(k)].einheit;
    if (k == 6) s += " = " + Zahl_Text(wert * 3.6, dezimal) + " km/h";
    return s;
}

std::size_t Zeichenzahl(const std::string& t) { return Zeichen_teilen(t).size(); }

// A row outside the input events gives no letters, which Verwendung_Text shows as "Funktion leer".
std::string Verwendung_Buchstaben(const Projekt& p, int zeile) {
    if (zeile < 0 || zeile >= kEingaenge) return {};
    const auto z = static_cast<std::size_t>(zeile);
    std::string b;
    for (i16 c : p.Taste_Ausgang[z])
        if (c != 0) {
            b += 'O';
            break;
        }
    // Dimmer parts count from 1 upwards, while outputs and timers count with any value except 0.
    bool d = false;
    for (const auto& kanal : p.Taste_Dimmer[z])
        for (i16 teil : kanal) d = d || teil > 0;
    if (d) b += 'D';
    for (i32 t : p.Taste_Timer[z])
        if (t != 0) {
            b += 'T';
            break;
        }
    return b;
}

std::string Verwendung_Text(const std::string& buchstaben) {
    return buchstaben.empty() ? std::string("Funktion leer") : "Verwendet: " + buchstaben;
}

} // namespace rir
