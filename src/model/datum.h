#pragma once
// Date-time values count days since 30.12.1899 00:00, the time of day being
// the fraction of the day; a bare time of day is a value on day zero.
#include <cstdint>
#include <optional>
#include <string>

namespace rir {

using DatumZeit = double;

struct Kalendertag { int jahr = 1899; int monat = 12; int tag = 30; };
struct Tageszeit { int stunde = 0; int minute = 0; int sekunde = 0; };

// Days since 30.12.1899 for a proleptic Gregorian date.
std::int64_t tageszahl(int jahr, int monat, int tag);
DatumZeit datum(int jahr, int monat, int tag);
DatumZeit zeit(int stunde, int minute, int sekunde);
Kalendertag kalendertag(DatumZeit d);
// Time of day rounded to whole seconds, as the original date type does.
Tageszeit tageszeit(DatumZeit d);
// 1 Monday .. 7 Sunday
int iso_wochentag(DatumZeit d);
bool gueltiges_datum(int jahr, int monat, int tag);
int tage_im_monat(int jahr, int monat);
// "DD.MM.YYYY" (also D.M.YY forms, two-digit years 00-29 -> 20xx, 30-99 -> 19xx); nullopt if no date.
std::optional<DatumZeit> datum_aus_text(const std::string& text);
std::string datum_text(DatumZeit d);   // DD.MM.YYYY
std::string zeit_text(DatumZeit d, char trenner = ':');   // HH:MM:SS

} // namespace rir
