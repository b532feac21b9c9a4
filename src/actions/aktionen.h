#pragma once
// What one event does to the outputs, dimmer channels and timers, as the
// action editors see it: the code tables and their list texts, the working
// copy of the action tables, the activity of an event, the blind-pair rule and
// the dimmer page's display rules. Standard library and model only, so tests
// drive all of it without a window.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/projekt.h"

namespace rir {

// Which family of action tables an editor works on.
enum class Aktionsart { Taste, Uhr, Timer };

// ---- Code tables (the position of a text in its list is the stored code) ----

// Schaltfunktion (input events: 0..7, timer events: 0..6) or
// Uhr_Schaltfunktion (clock entries: 0..20); even outputs read "Store auf",
// odd outputs "Store ab" where the blind moves.
std::vector<std::string> Schaltfunktion_Liste(Aktionsart art, bool ungerade);
const std::vector<std::string>& Tempostufe_Liste();      // 16 texts
const std::vector<std::string>& Timerfunktion_Liste();   // 4 texts
const std::vector<std::string>& Dimmsperre_Liste();      // 3 texts
const std::vector<std::string>& Neustartzustand_Liste(); // 3 texts

// The shared refusal of the output test for the old formats "800" and "900".
std::string Formatsperre_Text();
bool Ausgangstest_gesperrt(const std::string& dateityp);

// ---- Working copy ----

// Copies of one family of action tables, all rows, taken when an editor opens
// and written back only by its OK. For input events these are
// Taste_Ausgang_edit, Taste_Dimmer_edit and Taste_Timer_edit, for clock
// entries the Uhr_ tables, for timer events the Timer_ tables (no timer part).
class Aktionskopie {
public:
    explicit Aktionskopie(Aktionsart art);

    Aktionsart art() const { return art_; }
    int zeilen() const { return zeilen_; }
    bool hat_timer() const { return art_ != Aktionsart::Timer; }

    i16& Ausgang_edit(int zeile, int ausgang) { return ausgang_[zeile * kAusgaenge + ausgang]; }
    i16 Ausgang_edit(int zeile, int ausgang) const { return ausgang_[zeile * kAusgaenge + ausgang]; }
    i16& Dimmer_edit(int zeile, int kanal, int teil) { return dimmer_[(zeile * kDimmerkanaele + kanal) * 4 + teil]; }
    i16 Dimmer_edit(int zeile, int kanal, int teil) const { return dimmer_[(zeile * kDimmerkanaele + kanal) * 4 + teil]; }
    // The timer tables hold 32-bit values, and so does their copy: a value a
    // foreign file put into another event's row goes back exactly as it came.
    i32& Timer_edit(int zeile, int timer) { return timer_[zeile * kTimer + timer]; }
    i32 Timer_edit(int zeile, int timer) const { return timer_[zeile * kTimer + timer]; }

    Tab<std::string, kTimer> Timername_edit;
    // "Um" and "Mem" of the edited input event, held apart while the editor is open.
    Tab<i16, kDimmerkanaele> Um_Merker{};
    Tab<i16, kDimmerkanaele> Mem_Merker{};

    // Takes every row of the project's tables and the names (the output and
    // channel names into the shared scratch tables); for input events the
    // +16 flags of row `zeile` are split off.
    void laden(const Projekt& p, Arbeitsdaten& a, int zeile);
    // Writes everything back; sets the modified flag of row `zeile` when any
    // entry differs from the project's table, never clears it. The has-action
    // flag of row `zeile` follows the row as written: the project file keeps
    // the actions of a row only while that flag is 1, so no way of closing the
    // window that opened the editor may leave it behind.
    void uebernehmen(Projekt& p, const Arbeitsdaten& a, int zeile);
    // Whether uebernehmen would change an action or a name: the edits the
    // window would drop.
    bool abweichend(const Projekt& p, const Arbeitsdaten& a, int zeile) const;

private:
    // Puts the held "Um" and "Mem" flags of row `zeile` back into its parts.
    void merker_einfalten(int zeile);
    Aktionsart art_;
    int zeilen_;
    std::vector<i16> ausgang_, dimmer_;
    std::vector<i32> timer_;
};

// ---- Activity of an event ----

struct Aktivitaet {
    std::array<bool, 64> Baugruppe{};       // switch module carries an action
    std::array<bool, 32> Dimmbaugruppe{};
    std::array<bool, kTimer> Timer{};
    i16 Erste_Baugruppe = 0;
    i16 Erste_Dimmbaugruppe = 0;
    i16 Schalten_belegt = 0;
    i16 Dimmen_belegt = 0;
    i16 Timer_belegt = 0;                   // never set for timer events
};

Aktivitaet Aktivitaet_ermitteln(const Aktionskopie& kopie, int zeile);
// Tab captions for the result; tab 3 of timer events keeps its design caption.
std::array<std::string, 3> Reiter_Texte(const Aktivitaet& a, Aktionsart art);

// ---- Blind-pair rule ----

inline int Partnerzeile(int zeile) { return zeile % 2 == 0 ? zeile + 1 : zeile - 1; }

// What a choice x in a row does to that row and its partner, given the
// partner list's position. nullopt fields stay as they are.
struct Storenentscheid {
    std::optional<int> eigene_position;   // the choice refused: back to this
    std::optional<int> partner_position;  // partner list (and code) set to this
    bool partner_haken = false;           // partner box ticked
    std::string meldung;                  // "" for none
};
Storenentscheid Storenregel(Aktionsart art, int x, int partner_position);

inline const char* const kStoren_Verboten =
    "Bei Storen nicht möglich: es dürfen nie beide Ausgänge gleichzeitig eingeschaltet sein.";
inline const char* const kStoren_Desaktiviert =
    "Desaktiviert den anderen Ausgang, damit nicht beide Ausgänge gleichzeitig eingeschaltet sind.";

// ---- Dimmer page ----

// A channel row is ticked when Auf, Ab or Helligkeit is above 0.
bool Kanal_gesetzt(i16 auf, i16 ab, i16 helligkeit);
// Brightness text of the value box and whether the box is wide (1815 twips).
struct Helligkeitsanzeige {
    std::string text;
    bool breit = false;
    bool tempo_sichtbar = false;
};
Helligkeitsanzeige Helligkeit_anzeigen(int h);
// The "<>" toggle: any brightness to "Keine Änderung", that one to "Aus".
inline int Umschalter(int slider) { return slider != 0 ? 0 : 1; }

// ---- Restart states ----
Helligkeitsanzeige Neustarthelligkeit_anzeigen(int v);   // breit: 1695 twips
bool Neustart_Baugruppe_markiert(const Tab<i16, kAusgaenge>& zustand, int baugruppe);
bool Neustart_Dimmbaugruppe_markiert(const Tab<i16, kDimmerkanaele>& hell, int baugruppe);

// ---- Blind parameters ----
std::string Storentimer_Wert_Text(int i, int w);
struct Storenparameter_Bereich { int min, max, gross, tick, standard; };
const std::array<Storenparameter_Bereich, 5>& Storenparameter_Bereiche();

// ---- Key texts and lux threshold of the installation editor's panel ----

// Stores the text of key box `box` (0..23) of the shown device into
// Tasten_Text; false, and nothing stored, when the box has no slot of the
// device (Tastenfeld_Slot): a following device's slot, or one beyond the
// combination (a damaged file can put a 24-key device at its last positions).
bool Tasten_Text_speichern(Projekt& p, int kombi, int position, int box, const std::string& text);
// Stores the lux threshold of the shown device; returns the slider's pop-up text.
std::string Lux_speichern(Projekt& p, int kombi, int position, int wert);

} // namespace rir
