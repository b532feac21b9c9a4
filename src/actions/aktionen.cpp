/*
 * Holds the rules behind the action editors: which code each list text stands for, how a family of
 * action tables is edited apart from the project, and how codes and values are shown. An
 * Aktionskopie is loaded from the project into flat vectors, edited there, and then either
 * compared with the project or written back. Loading splits the +16 flags off the dimmer parts of
 * one input event, and writing back folds them in again, so both must be given the same row. The
 * remaining functions keep no state of their own and work on the values passed in.
 */
#include "actions/aktionen.h"

#include <algorithm>
#include <type_traits>

namespace rir {

namespace {
// Gives the number of rows of a family, which fixes the vector sizes in the constructor of
// Aktionskopie. The 0 at the end is reached only by a value outside the enum.
int zeilen_von(Aktionsart art) {
    switch (art) {
    case Aktionsart::Taste: return kEingaenge;
    case Aktionsart::Uhr: return kSchaltzeiten;
    case Aktionsart::Timer: return kTimerereignisse;
    }
    return 0;
}

// The index is the stored code, so the order must not change. Entry 5 is the text for even
// outputs; Schaltfunktion_Liste replaces it for odd ones.
const char* const kGrund[7] = {"-", "Aus", "Ein", "Impuls", "Um (Schrittschaltung)", "Store auf", "Store stop"};
// The same actions without "-", so each index is one lower than in kGrund: "Store auf" is 4 here
// and 5 there.
const char* const kKurz[6] = {"Aus", "Ein", "Impuls", "Um (Schrittsch.)", "Store auf", "Store stop"};

// Copies a project table into a flat copy of the same element type and back.
template <class Zeilen, class T> void nehmen(const Zeilen& tab, std::vector<T>& ziel) {
    // Without this check a vector of a narrower type would compile and silently cut the values.
    // The vector must already have the size of the table, since the loop writes by index and does
    // not grow it.
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(tab[0][0])>, T>);
    std::size_t n = 0;
    for (const auto& zeile : tab)
        for (const auto& v : zeile) ziel[n++] = v;
}
// Flattens row by row, then channel, then part, which is the order Dimmer_edit computes its index
// in. The two must stay in step.
template <class Zeilen> void nehmen3(const Zeilen& tab, std::vector<i16>& ziel) {
    std::size_t n = 0;
    for (const auto& zeile : tab)
        for (const auto& kanal : zeile)
            for (auto v : kanal) ziel[n++] = v;
}
// Writes back and tells whether any entry differed.
template <class Zeilen, class T> bool zurueck(Zeilen& tab, const std::vector<T>& quelle) {
    bool anders = false;
    std::size_t n = 0;
    for (auto& zeile : tab)
        for (auto& v : zeile) {
            // The comparison has to come before the assignment, and only the assignment moves n
            // on, so both look at the same entry.
            if (v != quelle[n]) anders = true;
            v = quelle[n++];
        }
    return anders;
}
// Counterpart of nehmen3 and bound to the same order. It writes every entry even after a
// difference has been found.
template <class Zeilen> bool zurueck3(Zeilen& tab, const std::vector<i16>& quelle) {
    bool anders = false;
    std::size_t n = 0;
    for (auto& zeile : tab)
        for (auto& kanal : zeile)
            for (auto& v : kanal) {
                if (v != quelle[n]) anders = true;
                v = quelle[n++];
            }
    return anders;
}
// Compares without writing, so that abweichend can ask about changes on a const project. It stops
// at the first difference.
template <class Zeilen, class T> bool gleich(const Zeilen& tab, const std::vector<T>& quelle) {
    std::size_t n = 0;
    for (const auto& zeile : tab)
        for (const auto& v : zeile)
            if (v != quelle[n++]) return false;
    return true;
}
template <class Zeilen> bool gleich3(const Zeilen& tab, const std::vector<i16>& quelle) {
    std::size_t n = 0;
    for (const auto& zeile : tab)
        for (const auto& kanal : zeile)
            for (auto v : kanal)
                if (v != quelle[n++]) return false;
    return true;
}
} // namespace

std::vector<std::string> Schaltfunktion_Liste(Aktionsart art, bool ungerade) {
    std::vector<std::string> l(std::begin(kGrund), std::end(kGrund));
    // Code 5 is the moving command, the only basic text that depends on the side of the blind.
    if (ungerade) l[5] = "Store ab";
    if (art == Aktionsart::Taste) l.emplace_back("Thermo");
    if (art == Aktionsart::Uhr) {
        // Appends the clock codes 7 to 18: b + 7 for "und sperren" and b + 13 for "und
        // entsperren". With b = 4 the blind's move becomes 11 and 17, with b = 5 its stop becomes
        // 12 and 18; Storenregel relies on these numbers. The two texts after the loop become 19
        // and 20.
        for (const char* art_text : {" und sperren", " und entsperren"})
            for (int b = 0; b < 6; ++b) {
                std::string t = kKurz[b];
                if (b == 4 && ungerade) t = "Store ab";
                l.push_back(t + art_text);
            }
        l.emplace_back("Nur sperren");
        l.emplace_back("Nur entsperren");
    }
    return l;
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& Tempostufe_Liste() {
    static const std::vector<std::string> l{"Sehr hoch", "Hoch",     "Ambiance", "2 Sek.",  "3 Sek.",  "4 Sek.",
                                            "5 Sek.",    "7 Sek.",   "9 Sek.",   "11 Sek.", "13 Sek.", "15 Sek.",
                                            "17 Sek.",   "19 Sek.",  "21 Sek.",  "23 Sek."};
    return l;
}

const std::vector<std::string>& Timerfunktion_Liste() {
    static const std::vector<std::string> l{"-", "Start & Restart", "Stop & Reset", "Start/Reset (um)"};
    return l;
}

const std::vector<std::string>& Dimmsperre_Liste() {
    static const std::vector<std::string> l{"-", "Sperre ein", "Sperre aus"};
    return l;
}

const std::vector<std::string>& Neustartzustand_Liste() {
    static const std::vector<std::string> l{"Ausschalten", "Einschalten", "Zustand wie vorher"};
    return l;
}

std::string Formatsperre_Text() {
    return std::string("Wenn Sie") + " die neuen Funktionen von " + "RIRazer-Version 9.102" +
           " nutzen möchten, wählen Sie 'Speichern unter' und den Dateityp 910." +
           " Achtung: Das Betriebssystem des VEVavezovs muss auf die Version 9 aufgerüstet werden.";
}

// Compares the exact text, so every other file type, including an empty one, leaves the test open.
bool Ausgangstest_gesperrt(const std::string& dateityp) { return dateityp == "800" || dateityp == "900"; }

// ---- Working copy ----

Aktionskopie::Aktionskopie(Aktionsart art)
    : art_(art), zeilen_(zeilen_von(art)), ausgang_(static_cast<std::size_t>(zeilen_) * kAusgaenge),
      dimmer_(static_cast<std::size_t>(zeilen_) * kDimmerkanaele * 4),
      timer_(art == Aktionsart::Timer ? 0 : static_cast<std::size_t>(zeilen_) * kTimer) {}

// Fetches all rows, though only row zeile is edited, because uebernehmen writes all of them back.
// For timer events timer_ stays empty and Timername_edit is not touched.
void Aktionskopie::laden(const Projekt& p, Arbeitsdaten& a, int zeile) {
    a.Ausgangsname_edit = p.Ausgangsname;
    a.Dimmername_edit = p.Dimmername;
    switch (art_) {
    case Aktionsart::Taste:
        nehmen(p.Taste_Timer, timer_);
        Timername_edit = p.Timername;
        nehmen(p.Taste_Ausgang, ausgang_);
        nehmen3(p.Taste_Dimmer, dimmer_);
        break;
    case Aktionsart::Uhr:
        nehmen(p.Uhr_Timer, timer_);
        Timername_edit = p.Timername;
        nehmen(p.Uhr_Ausgang, ausgang_);
        nehmen3(p.Uhr_Dimmer, dimmer_);
        break;
    case Aktionsart::Timer:
        nehmen(p.Timer_Ausgang, ausgang_);
        nehmen3(p.Timer_Dimmer, dimmer_);
        break;
    }
    // Cleared before the early return, so no flag of an earlier load survives, whichever family is
    // loaded.
    Um_Merker.fill(0);
    Mem_Merker.fill(0);
    if (art_ != Aktionsart::Taste) return;
    // Only the exact values 16 and 17 carry the flag; anything else a foreign
    // file may hold stays in the part as it is and gets nothing added back.
    for (int ch = 0; ch < kDimmerkanaele; ++ch) {
        // These are references into the working copy, so the subtraction below changes the copy
        // and not the project.
        i16& auf = Dimmer_edit(zeile, ch, kAuf);
        i16& ab = Dimmer_edit(zeile, ch, kAb);
        // 17 becomes the part 1 with the flag set, 16 becomes 0 with the flag set, and 1 stays 1
        // without a flag.
        if (auf == 16 || auf == 17) { Um_Merker[ch] = 1; auf = static_cast<i16>(auf - 16); }
        if (ab == 16 || ab == 17) { Mem_Merker[ch] = 1; ab = static_cast<i16>(ab - 16); }
    }
}

void Aktionskopie::uebernehmen(Projekt& p, const Arbeitsdaten& a, int zeile) {
    // The has-action flag follows actions the user changed; a confirm
    // without a change leaves a flag that disagrees (an older file's flag
    // without actions) for the save to judge, so the file stays as it was.
    bool anders = false;
    // In each case the tables go back before the flags are set, because the has-action flag has to
    // follow the row as written. Names are copied without touching anders, so a changed name alone
    // marks no row.
    switch (art_) {
    case Aktionsart::Taste:
        // The |= always evaluates its right side. A short-circuiting || would skip the write-back
        // of the later tables once one difference had been found.
        anders |= zurueck(p.Taste_Timer, timer_);
        p.Timername = Timername_edit;
        p.Ausgangsname = a.Ausgangsname_edit;
        anders |= zurueck(p.Taste_Ausgang, ausgang_);
        p.Dimmername = a.Dimmername_edit;
        // Must run before the dimmer table is compared and written. Otherwise a stored 17 would go
        // back as 1, lose its flag and count as a change.
        merker_einfalten(zeile);
        anders |= zurueck3(p.Taste_Dimmer, dimmer_);
        if (anders) {
            p.Taste_geaendert[zeile] = 1;
            Funktionsmarke_setzen(p, Ereignisart::Taste, zeile);
        }
        break;
    case Aktionsart::Uhr:
        anders |= zurueck(p.Uhr_Timer, timer_);
        p.Timername = Timername_edit;
        p.Ausgangsname = a.Ausgangsname_edit;
        anders |= zurueck(p.Uhr_Ausgang, ausgang_);
        p.Dimmername = a.Dimmername_edit;
        anders |= zurueck3(p.Uhr_Dimmer, dimmer_);
        if (anders) {
            p.Uhr_geaendert[zeile] = 1;
            Funktionsmarke_setzen(p, Ereignisart::Uhr, zeile);
        }
        break;
    case Aktionsart::Timer:
        p.Ausgangsname = a.Ausgangsname_edit;
        anders |= zurueck(p.Timer_Ausgang, ausgang_);
        p.Dimmername = a.Dimmername_edit;
        anders |= zurueck3(p.Timer_Dimmer, dimmer_);
        if (anders) {
            p.Timer_geaendert[zeile] = 1;
            Funktionsmarke_setzen(p, Ereignisart::Timer, zeile);
        }
        break;
    }
}

// Reverses the split made by laden: a part of 1 with its flag set becomes 17 again. Only flags
// equal to 1 count.
void Aktionskopie::merker_einfalten(int zeile) {
    for (int ch = 0; ch < kDimmerkanaele; ++ch) {
        if (Um_Merker[ch] == 1) Dimmer_edit(zeile, ch, kAuf) = static_cast<i16>(Dimmer_edit(zeile, ch, kAuf) + 16);
        if (Mem_Merker[ch] == 1) Dimmer_edit(zeile, ch, kAb) = static_cast<i16>(Dimmer_edit(zeile, ch, kAb) + 16);
    }
    // The flags now live in the parts again; a second write-back must not add them twice.
    Um_Merker.fill(0);
    Mem_Merker.fill(0);
}

bool Aktionskopie::abweichend(const Projekt& p, const Arbeitsdaten& a, int zeile) const {
    if (p.Ausgangsname != a.Ausgangsname_edit || p.Dimmername != a.Dimmername_edit) return true;
    switch (art_) {
    case Aktionsart::Taste: {
        // Folding changes the parts and clears the flags, so it is done on a throwaway copy and
        // the open editor keeps its state. Comparing dimmer_ directly would report a stored 17,
        // held here as 1 plus flag, as an edit.
        Aktionskopie k = *this;
        k.merker_einfalten(zeile);
        return p.Timername != Timername_edit || !gleich(p.Taste_Timer, timer_) || !gleich(p.Taste_Ausgang, ausgang_) ||
               !gleich3(p.Taste_Dimmer, k.dimmer_);
    }
    case Aktionsart::Uhr:
        return p.Timername != Timername_edit || !gleich(p.Uhr_Timer, timer_) || !gleich(p.Uhr_Ausgang, ausgang_) ||
               !gleich3(p.Uhr_Dimmer, dimmer_);
    case Aktionsart::Timer:
        // Timer events have no timer part, so neither timer_ nor the timer names are compared,
        // just as uebernehmen does not write them.
        return !gleich(p.Timer_Ausgang, ausgang_) || !gleich3(p.Timer_Dimmer, dimmer_);
    }
    return false;
}

// ---- Activity ----

Aktivitaet Aktivitaet_ermitteln(const Aktionskopie& kopie, int zeile) {
    Aktivitaet a;
    // Counts downwards so that the last module to write Erste_Baugruppe is the lowest one: with
    // actions in modules 3 and 10 it ends at 3. With no action it stays 0, so the value means
    // something only together with Schalten_belegt.
    for (int m = 63; m >= 0; --m)
        for (int o = 0; o < 8; ++o)
            if (kopie.Ausgang_edit(zeile, m * 8 + o) != 0) {
                a.Baugruppe[m] = true;
                a.Erste_Baugruppe = static_cast<i16>(m);
                a.Schalten_belegt = 1;
            }
    // The same downward scan over 32 modules of four channels; one nonzero part out of four is
    // enough to mark the module.
    for (int d = 31; d >= 0; --d)
        for (int c = 0; c < 4; ++c)
            for (int t = 0; t < 4; ++t)
                if (kopie.Dimmer_edit(zeile, d * 4 + c, t) != 0) {
                    a.Dimmbaugruppe[d] = true;
                    a.Erste_Dimmbaugruppe = static_cast<i16>(d);
                    a.Dimmen_belegt = 1;
                }
    // For timer events timer_ is empty, so Timer_edit must not be called at all.
    if (kopie.hat_timer())
        for (int t = 0; t < kTimer; ++t)
            if (kopie.Timer_edit(zeile, t) != 0) {
                a.Timer[t] = true;
                a.Timer_belegt = 1;
            }
    return a;
}

std::array<std::string, 3> Reiter_Texte(const Aktivitaet& a, Aktionsart art) {
    const char* const an = " (aktiviert)";
    const char* const aus = " (---------)";
    std::array<std::string, 3> r;
    r[0] = std::string("&Schalten") + (a.Schalten_belegt ? an : aus);
    r[1] = std::string("&Dimmen") + (a.Dimmen_belegt ? an : aus);
    r[2] = art == Aktionsart::Timer ? std::string("Timer (nicht möglich)")
                                    : std::string("&Timer") + (a.Timer_belegt ? an : aus);
    return r;
}

// ---- Blind-pair rule ----

Storenentscheid Storenregel(Aktionsart art, int x, int partner) {
    // Starts out as "nothing changes", and at most one branch fills it in. Codes in none of the
    // lists, such as 0 and 1, leave both rows alone.
    Storenentscheid e;
    auto in = [](int v, std::initializer_list<int> l) { return std::find(l.begin(), l.end(), v) != l.end(); };
    if (art == Aktionsart::Uhr) {
        // The clock family has each action three times: plain, +6 with "sperren" and +12 with
        // "entsperren". A moving blind is therefore 5, 11 or 17.
        const bool partner_faehrt = in(partner, {5, 11, 17});
        // Impulse and toggle switch the relay on as "Ein" does, in every
        // variant: beside a moving partner they would drive both relays of
        // the motor at once.
        if (in(x, {2, 3, 4, 8, 9, 10, 14, 15, 16}) && partner_faehrt) {
            e.eigene_position = 0;
            e.meldung = kStoren_Verboten;
        } else if (in(x, {6, 12, 18})) {
            // A stop is passed on to the partner with the same code, so 12 here also sets 12
            // there, lock included.
            e.partner_position = x;
            e.partner_haken = true;
        } else if (in(x, {5, 11, 17}) && partner != 0) {
            // A move wins over whatever the partner holds: x = 5 beside partner 2 sets the partner
            // to 0 and reports it. Beside a partner of 0 there is nothing to clear and no message.
            e.partner_position = 0;
            e.meldung = kStoren_Desaktiviert;
        }
        return e;
    }
    // Code 7 is "Thermo" and exists only in the list for input events; the list for timer events
    // ends at 6.
    const bool schaltet = art == Aktionsart::Taste ? in(x, {2, 3, 4, 7}) : in(x, {2, 3, 4});
    if (schaltet && partner == 5) {
        e.eigene_position = 0;
        e.meldung = kStoren_Verboten;
    } else if (x == 6) {
        e.partner_position = 6;
        e.partner_haken = true;
    } else if (x == 5 && partner != 0) {
        e.partner_position = 0;
        e.meldung = kStoren_Desaktiviert;
    }
    return e;
}

// ---- Dimmer page ----

bool Kanal_gesetzt(i16 auf, i16 ab, i16 helligkeit) { return auf > 0 || ab > 0 || helligkeit > 0; }

Helligkeitsanzeige Helligkeit_anzeigen(int h) {
    // 0 and 1 are codes, not brightness values. Only "no change" hides the tempo, since nothing is
    // dimmed then.
    if (h == 0) return {"Keine Änderung", true, false};
    if (h == 1) return {"Aus", false, true};
    return {std::to_string(h), false, true};
}

Helligkeitsanzeige Neustarthelligkeit_anzeigen(int v) {
    // The codes differ from those of Helligkeit_anzeigen: here 0 is off and 1 restores the earlier
    // state. The tempo is hidden in every case.
    if (v == 0) return {"Aus", false, false};
    if (v == 1) return {"Zustand wie vorher", true, false};
    return {std::to_string(v), false, false};
}

bool Neustart_Baugruppe_markiert(const Tab<i16, kAusgaenge>& zustand, int m) {
    // Module m covers the outputs m * 8 to m * 8 + 7, so module 2 looks at 16 to 23.
    for (int o = 0; o < 8; ++o)
        if (zustand[m * 8 + o] != 0) return true;
    return false;
}

bool Neustart_Dimmbaugruppe_markiert(const Tab<i16, kDimmerkanaele>& hell, int d) {
    // Module d covers four channels, so module 3 looks at 12 to 15. Unlike the output check above,
    // a negative value does not mark it.
    for (int c = 0; c < 4; ++c)
        if (hell[d * 4 + c] >= 1) return true;
    return false;
}

// ---- Blind parameters ----

const std::array<Storenparameter_Bereich, 5>& Storenparameter_Bereiche() {
    // The row index is the i of Storentimer_Wert_Text: row 0 is in seconds, rows 1 to 3 in
    // milliseconds, row 4 a count. The order of both must match.
    static const std::array<Storenparameter_Bereich, 5> b{{
        {1, 600, 1, 60, 120},
        {30, 300, 10, 10, 110},
        {30, 300, 10, 10, 110},
        {300, 1000, 10, 100, 300},
        {0, 16, 1, 1, 6},
    }};
    return b;
}

std::string Storentimer_Wert_Text(int i, int w) {
    if (i == 0) {
        // 59 stays in seconds, while 125 reads 2 minutes and 5 seconds.
        if (w < 60) return std::to_string(w) + "  Sekunden";
        return std::to_string(w / 60) + "  Minuten, " + std::to_string(w % 60) + "  Sekunden";
    }
    if (i == 4) return w == 0 ? std::string("Kein Wippen") : std::to_string(w) + "  Wippungen";
    // Tens, halves to the even ten: 115 and 125 both read 120.
    int q = w / 10;
    const int r = w % 10;
    // 115 gives q = 11 and r = 5; 11 is odd, so q becomes 12. 125 gives q = 12, which is even and
    // stays. 126 has r = 6 and goes up to 130.
    if (r > 5 || (r == 5 && q % 2 != 0)) ++q;
    return std::to_string(q * 10) + "  Millisekunden";
}

// ---- Key texts and lux threshold ----

bool Tasten_Text_speichern(Projekt& p, int kombi, int position, int box, const std::string& text) {
    const int slot = Tastenfeld_Slot(p, kombi, position, box);
    // Has to precede the cast below, which would turn a negative slot into a huge index.
    if (slot < 0) return false;
    p.Tasten_Text[static_cast<std::size_t>(slot)] = text;
    return true;
}

std::string Lux_speichern(Projekt& p, int kombi, int position, int wert) {
    // Each combination owns 16 consecutive slots, so combination 2, position 3 is slot 35. Outside
    // the table nothing is stored, but the text is still returned.
    const int slot = kombi * 16 + position;
    if (slot >= 0 && slot < kApparate) p.Enocean_Lux[slot] = static_cast<i16>(wert);
    return std::to_string(wert) + " Lux";
}

} // namespace rir
