#pragma once
// One check per kind of typed value that the transfer sends. The window that
// takes such a value and the check before a transfer use the same function,
// so nothing is stored that the transfer would have to refuse.
#include <optional>
#include <string>
#include <vector>

#include "model/datum.h"

namespace rir {

// ---- Time texts "HH.MM.SS" ----

// Every box that takes a time (clock entries, staircase timers, weather
// functions) and the check before a transfer read a time text alike: eight
// characters, "." as the third and the sixth, each part two digits (no sign,
// no blank), hours at most hoechste_stunde, minutes and seconds at most 59.
// The rules run in this order; the first that fails decides.
enum class Zeitfehler { Keiner, Form, Stunde, Minute, Sekunde };
struct Zeitlesung {
    Zeitfehler fehler = Zeitfehler::Keiner;
    int sekunden = 0;   // valid only without a fault
};
Zeitlesung Zeittext_lesen(const std::string& text, int hoechste_stunde = 23);
// "" without a fault, form for a wrong form (each window words it its own
// way), else "Stunde zu gross", "Minute zu gross" or "Sekunde zu gross".
std::string Zeitfehler_Text(Zeitfehler f, const std::string& form);

// ---- Times of a staircase timer ----

// A stored timer time: empty (no time) or a time up to 17.59.59.
inline constexpr int kTimerzeit_hoechste_Stunde = 17;
bool Timerzeit_gueltig(const std::string& text);

// ---- Waiting and repeat times of a weather function ----

inline constexpr const char* kNichtWarten = "nicht warten";
inline constexpr const char* kNichtWiederholen = "nicht wiederholen";

// Time-text form check: "" when the text is a time, else the first failed rule.
std::string Wetterlogik_Pruefe_Zeit(const std::string& t);

// What leaving a time box does with its text.
struct Zeitfeld_Ergebnis {
    enum Art { Angenommen, Fehler, Maximum, Minimum } art = Angenommen;
    std::string anzeige;   // shown on yellow while the message is up
    std::string meldung;
    std::string danach;    // the box's text afterwards; empty after a refused entry,
                           // where the box gets back what it held before it was typed
};
// wort: "nicht warten" or "nicht wiederholen", accepted as it stands.
// Accepted: "", wort, or a time from 00.00.01 to 01.59.59.
Zeitfeld_Ergebnis Zeitfeld_pruefen(const std::string& text, const std::string& wort);

// Threshold of a weather condition: a decimal whole number with an optional
// sign and blanks around it; nullopt for anything else.
std::optional<long> Wetterschwelle_lesen(const std::string& text);

// ---- Dates of the summer-time switch ----

// A date field "TT.MM.JJJJ" or "TT.MM.JJ" (two-digit years 00-29 -> 20xx,
// 30-99 -> 19xx) that names a calendar day; nullopt for anything else.
std::optional<Kalendertag> Datumsfeld_lesen(const std::string& text);
// A switch date as stored: empty (no switch) or a date field.
bool Umstelldatum_gueltig(const std::string& text);

// The characters of a UTF-8 text, each as its bytes; a stray byte is a
// character of its own.
std::vector<std::string> Zeichen_teilen(const std::string& t);

} // namespace rir
