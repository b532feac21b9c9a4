#pragma once
// How a clock entry forms its switching time: the modes, the checks and
// clamps of the time fields, the time text handed back, and the preview of
// the effective switching time on one day.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/datum.h"
#include "model/uhrzeitpruefung.h"

namespace rir {

inline constexpr std::array<const char*, 6> kAstromodus_Texte = {
    "Normal", "Normal + Zufall", "Sonnenaufgang", "Sonnenaufgang + Zufall", "Sonnenuntergang",
    "Sonnenuntergang + Zufall"};

// "" for a valid "HH.MM.SS", else the message of the first failed rule.
std::string Uhr_Astro_Zeittext_pruefen(const std::string& text);

// The fields of the window as they stand (not yet stored in the entry).
struct Astro_Felder {
    int modus = 0;                       // Combo_Astro
    std::array<std::string, 6> text;     // Text14 .. Text19
    std::array<bool, 4> check{};         // Check1 .. Check4
    int versatzart = 0;                  // Option3
    int limite_frueh_art = 0;            // Option4
    int limite_spaet_art = 0;            // Option5

    std::string& feld(int nr) { return text[static_cast<std::size_t>(nr - 14)]; }
    const std::string& feld(int nr) const { return text[static_cast<std::size_t>(nr - 14)]; }
    bool operator==(const Astro_Felder&) const = default;
};

// The fields as the chosen mode uses them, as "&OK" stores them: in the
// modes without the sun no offset and no limits, without an offset direction
// no offset, in the modes without random no random shifts. The window keeps
// what the user typed in the other fields while another mode is looked at.
Astro_Felder Astro_im_Modus(Astro_Felder f);

// One finding of the input check: field nr (14..19) now shows text (an
// empty text leaves the field as it is); the box shows meldung ("Bitte
// Eingabe korrigieren" after a failed time check).
struct Pruefbefund {
    int feld = 14;
    std::string text;
    std::string meldung;
    bool fehler = false;   // a failed time check ends the check
};

// Checks and clamps the fields the mode uses, in their fixed order, applying
// every replacement to f: each field through the check the transfer makes
// of the stored entry (Uhrzeit_Regeln, Uhrzeit_pruefen, Limiten_verkehrt).
// Fehler holds "" or the failed rule's message. Both limits ticked in a sun
// mode (mit_reihenfolge): the early one must not lie after the late one, as
// the mode's bounds leave them; where a bound put in is what brings them out
// of order, the message names that bound.
struct Pruefergebnis {
    std::vector<Pruefbefund> befunde;
    std::string fehler;
    // The finding that refused (the last one), or nullptr.
    const Pruefbefund* abgelehnt() const {
        return !fehler.empty() && !befunde.empty() && befunde.back().fehler ? &befunde.back() : nullptr;
    }
};
Pruefergebnis Uhr_Astro_Eingaben_pruefen(Astro_Felder& f, bool mit_reihenfolge = true);
inline constexpr const char* kLimiten_Reihenfolge =
    "Bitte Eingabe korrigieren: Die Zeitlimite \"Wenn früher als\" darf nicht später sein als die Zeitlimite "
    "\"Wenn später als\".";

// The time text the clock window shows for the fields.
std::string Astro_Zeittext(const Astro_Felder& f);

// What the preview puts where. Positions are twips from Frame1's left edge;
// an empty optional leaves the control where it was.
struct Vorschau {
    std::optional<float> schaltzeit;     // Line11
    std::string status;                  // Label10 caption
    float status_links = 0;              // Label10 left edge
    std::array<bool, 4> sichtbar{};      // Line2, Line3, Line6, Line7
    std::optional<float> zufall_frueh, zufall_spaet, limite_frueh, limite_spaet;   // Line2, Line3, Line6, Line7
    bool sonne = false;                  // sun modes: slider, sun markers and the rest below are valid
    float aufgang = 0, untergang = 0;    // Line4, Line5
    std::string aufgang_text, untergang_text;
    bool sommerzeit = false;
    std::string datum_text;              // Label2
    bool schaltzeit_gepunktet = false;   // Line11
    bool zufall_frueh_gepunktet = false; // Line2
    bool zufall_spaet_gepunktet = false; // Line3
};

inline constexpr float kAchseAnfang = 500.0f;
inline constexpr float kAchseEnde = 10112.0f;
float Achse_x(int sekunden);

// Day tag (1..366) of the year; a day beyond the year's end falls into the next.
DatumZeit Vorschau_Datum(int jahr, int tag);
// Day number in its year of a date (1 January is 1).
int Tag_im_Jahr(DatumZeit d);
// "Datum: " + weekday + " " + date.
std::string Vorschau_Datumtext(DatumZeit d);

// The fields must have passed Uhr_Astro_Eingaben_pruefen.
Vorschau Uhr_Astro_Vorschau(const Astro_Felder& f, int jahr, int tag);

} // namespace rir
