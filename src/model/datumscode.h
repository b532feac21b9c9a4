#pragma once
// Day code of a date text as the controller counts days: twelve months of 31
// day slots per year, counted from 1 January of the year 00.
#include <cstdint>
#include <optional>
#include <string>

namespace rir {

inline constexpr std::uint16_t kDatumscodeLeer = 0xFFFF;   // no date

// Fields of a date text "DD.MM.YYYY" or "DD.MM.YY", taken by position: day from
// characters 1-2, month from 4-5, the two-digit year from 9-10 of a 10-character
// text or 7-8 of an 8-character text; any other length gives the year 0.
struct Datumsfelder {
    int tag = 0;
    int monat = 0;
    int jahr = 0;   // 0..99
};

// nullopt when a field is no decimal number or day and month are no calendar
// day (day 1..31, month 1..12): day or month 0 can give a code below 0, and a
// day or month beyond them the slot of another date, so callers must refuse it.
std::optional<Datumsfelder> Datum_zerlegen(const std::string& text);

// yy * 372 + (MM - 1) * 31 + (DD - 1); 0xFFFF for the empty text; nullopt for
// a text that Datum_zerlegen refuses.
std::optional<std::uint16_t> Datumscode(const std::string& text);

} // namespace rir
