#pragma once
// Clock entries: function letters, has-action flags, the clipboard rows and
// the sort of one day page. Purpose and time texts of the shown page live in
// the window's rows, so the operations take them as a page of texts.
#include <array>
#include <string>

#include "actions/aktionen.h"
#include "model/projekt.h"

namespace rir {

inline constexpr int kUhrZeilen = 16;

int Schaltzeit_Index(int uhr, int tag, int zeile);

// "O", "D", "T" in this order, for the kinds of actions the entry has.
std::string Uhr_Funktionsbuchstaben(const Projekt& p, int e);
// Recomputes Uhr_HatFunktion of all 256 entries.
void Uhr_HatFunktion_berechnen(Projekt& p);

struct Uhr_Seitentexte {
    std::array<std::string, kUhrZeilen> zweck, zeit;
};

// Clears actions and astronomical fields of the entry and marks it changed;
// the texts are the caller's.
void Uhr_Eintrag_loeschen(Projekt& p, int e);
// The entry with the texts its row shows, as a clipboard row.
void Uhr_Eintrag_ablegen(const Projekt& p, int e, const std::string& zweck, const std::string& zeit,
                         Uhr_Ablagezeile& ziel);
// Whether the entry, with the texts its row shows, holds anything a paste
// over it would lose: a text, an action or an astronomical setting.
bool Uhr_Eintrag_belegt(const Projekt& p, int e, const std::string& zweck, const std::string& zeit);
// The question before a paste replaces such an entry, or a day that holds
// one (as before a device paste replaces a device): the same buttons, title
// and safe default for both; Ja replaces.
Meldung Uhr_Ersetzen_Frage(bool ganzer_tag = false);
// Actions and astronomical fields from a clipboard row; marks the entry changed.
// The row's texts are the caller's to show.
void Uhr_Eintrag_einsetzen(Projekt& p, int e, const Uhr_Ablagezeile& quelle);

// What an editing button of the clock window may change on one day page:
// its 16 entries with the texts their rows show, and their change flags.
struct Uhr_Seitenstand {
    std::array<Uhr_Ablagezeile, kUhrZeilen> zeilen;
    std::array<u8, kUhrZeilen> geaendert{};
    i16 uhrdaten_geaendert = 0;
};
Uhr_Seitenstand Uhr_Seite_festhalten(const Projekt& p, int basis, const Uhr_Seitentexte& texte);
// After an editing button the flags follow what it changed, not what it
// did: an entry whose row holds what it held keeps the change flag it had
// (a copy, a refused delete, a sort that moved nothing, a paste of the same),
// a changed one is marked, and Uhrdaten_geaendert is set only when a row
// changed, else it keeps its value.
void Uhr_Aenderungen_markieren(Projekt& p, int basis, const Uhr_Seitentexte& texte, const Uhr_Seitenstand& vorher);

// True when the row with time text s belongs below the row with time text u.
bool Uhr_Zeittext_nachher(const std::string& s, const std::string& u);
// Bubble sort of the 16 rows of the page whose row 0 is entry basis; marks all
// 16 entries changed and sets Uhrdaten_geaendert.
void Uhr_Seite_sortieren(Projekt& p, int basis, Uhr_Seitentexte& texte);

} // namespace rir
