#pragma once
// The code tables, captions and units of the weather functions, and the rules
// the weather editor applies to what it shows and what the user types.
#include <array>
#include <string>

#include "model/projekt.h"
#include "model/wertpruefung.h"   // the time boxes' check

namespace rir {

// Wettervergleich, list items and summary texts ("---" for "nicht prüfen").
extern const std::array<const char*, 3> kWettervergleich_Liste;
extern const std::array<const char*, 3> kWettervergleich_Zusammenfassung;
extern const std::array<const char*, 9> kWindrichtung_Liste;
extern const std::array<const char*, 3> kNiederschlag_Liste;
extern const std::array<const char*, 2> kSensordefekt_Liste;
extern const std::array<const char*, 2> kUndOder_Liste;
extern const std::array<const char*, 2> kUndOder_Satz;
extern const std::array<const char*, 2> kStartmodus_Liste;

// One of the seven measured values that have a threshold.
struct Wetterwert {
    const char* bedingung;      // caption on the condition page
    const char* zusammenfassung;// caption of the summary row
    const char* einheit_kurz;   // unit label of the summary row
    const char* einheit;        // unit after a value (with a leading blank)
    int minimum, maximum, grosser_schritt;
};
extern const std::array<Wetterwert, 7> kWetterwerte;
// Captions of the condition rows 7 to 10.
extern const std::array<const char*, 11> kBedingung_Zeilen;

// Thresholds and comparators of function n by value index k (0..6).
std::string& Wetter_Schwelle(Projekt& p, int k, int n);
i16& Wetter_Vergleich(Projekt& p, int k, int n);

// "O41-7: " followed by the output's name.
std::string Ausgang_Eintrag(const std::string& name, int ausgang);

// Slider text while it moves: "5 m/s = 18 km/h" for the wind, else "5 kLux".
std::string Schieber_Text(int k, int wert, char dezimal);

// Letters "O", "D", "T" of the actions in one input-event row, in that order.
std::string Verwendung_Buchstaben(const Projekt& p, int zeile);
// Caption of an action button: "Funktion leer" or "Verwendet: OT".
std::string Verwendung_Text(const std::string& buchstaben);

// Number of characters of a UTF-8 text (a stray byte counts as one), as
// the user sees them in a box.
std::size_t Zeichenzahl(const std::string& t);

// Decimal text of a number in its shortest form (at most 15 significant
// digits), with the given decimal separator.
std::string Zahl_Text(double wert, char dezimal);

} // namespace rir
