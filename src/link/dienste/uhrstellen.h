#pragma once
// The controller clock: the rules of the clock panel (time check, switch dates,
// weekdays) and the texts the upload sends. Window-free so tests drive it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <QDateTime>

#include "kontext/uhrfelder.h"

namespace rir {

// Weekday name and number of a date, from 1 Monday .. 7 Sunday.
const char* wochentag_name(int iso_wochentag);
inline std::int16_t wochentag_nummer(int iso_wochentag) { return static_cast<std::int16_t>(iso_wochentag - 1); }

// A number in a clock field: decimal digits with an optional sign, nothing
// else; nullopt for any other text and for a number beyond int. Every number
// the clock rules read goes through it; it never throws.
std::optional<int> feldzahl(const std::string& t);

// Result of checking the typed controller time.
struct Zeitpruefung {
    enum Art { Leer, Gueltig, Falsch } art = Leer;
    std::string text;    // Gueltig: the time as it stands in the field afterwards (HH.MM gets ".00")
    std::string grund;   // Falsch: "HH.MM.SS", "Stunde zu gross", "Stunde zu klein", ...
};
Zeitpruefung zeit_pruefen(const std::string& t);

// A date text as the clock fields hold it: DD.MM.YYYY or DD.MM.YY with digits
// at their places and a real calendar day. nullopt when it is no such date.
struct Feld_Datum { int tag = 0; int monat = 0; int jahr = 0; };
std::optional<Feld_Datum> feld_datum(const std::string& text);
// ISO weekday 1..7 of a date text, nullopt when it is no date.
std::optional<int> feld_wochentag(const std::string& text);

// Switch dates of ten years from the given year on: [2i+1] the last Sunday of
// March, [2i+2] the last Sunday of October of year + i; [0] stays empty.
std::array<std::string, 21> umstelldaten_berechnen(int jahr);

// "U" and 14 digits: seconds, minutes, hours, summer flag, weekday, day, month, year.
std::string uhr_befehl(const Uhrfelder& f);

// The fields that follow the computer's clock (Zeit_vom_PC, Datum_vom_PC)
// from its time jetzt: the time as HH:MM:SS, the date as DD.MM.YYYY with its
// weekday. The others keep what the user set.
void pc_uhr_einsetzen(Uhrfelder& f, const QDateTime& jetzt);

// "D" with two six-digit upper-case hexadecimal addresses.
std::string adressbereich(std::int32_t start, std::int32_t ende);

inline constexpr std::int32_t kSpeicher_Sommerzeit = 0x362000;

} // namespace rir
