/*
 * Edits clock entries, which are stored as parallel arrays in Projekt: one index e picks the same
 * entry in each of them. Uhr_Ablagezeile gathers an entry's actions, astronomical fields and two
 * texts in one value, used for copying and for comparing. The page functions work on 16
 * consecutive entries from basis, with the texts passed in beside them. An editing step is
 * bracketed by Uhr_Seite_festhalten before it and Uhr_Aenderungen_markieren after it, which
 * replaces the broad change marks set in between by exact ones.
 */
#include "clocks/uhr_eintrag.h"

#include <algorithm>
#include <utility>

namespace rir {

namespace {
// Index cast for the arrays; a negative i would become a huge index, so callers must pass 0 or
// more.
std::size_t z(int i) { return static_cast<std::size_t>(i); }

bool schaltteil(const Projekt& p, int e) {
    const auto& a = p.Uhr_Ausgang[z(e)];
    return std::any_of(a.begin(), a.end(), [](i16 v) { return v != 0; });
}
// Any part other than 0, as the has-action rule counts it.
bool dimmteil(const Projekt& p, int e) {
    for (const auto& kanal : p.Uhr_Dimmer[z(e)])
        for (i16 v : kanal)
            if (v != 0) return true;
    return false;
}
bool timerteil(const Projekt& p, int e) {
    const auto& t = p.Uhr_Timer[z(e)];
    return std::any_of(t.begin(), t.end(), [](i32 v) { return v != 0; });
}

// Each array that describes the entry has to be listed here, or its value stays behind while the
// rest moves. Uhr_geaendert is left out because the sort marks the whole page anyway.
void tauschen(Projekt& p, std::size_t a, std::size_t b) {
    std::swap(p.Uhr_Ausgang[a], p.Uhr_Ausgang[b]);
    std::swap(p.Uhr_Dimmer[a], p.Uhr_Dimmer[b]);
    std::swap(p.Uhr_Timer[a], p.Uhr_Timer[b]);
    std::swap(p.Uhr_HatFunktion[a], p.Uhr_HatFunktion[b]);
    std::swap(p.Uhr_Astro_Modus[a], p.Uhr_Astro_Modus[b]);
    std::swap(p.Uhr_Versatz_Art[a], p.Uhr_Versatz_Art[b]);
    std::swap(p.Uhr_Versatz[a], p.Uhr_Versatz[b]);
    std::swap(p.Uhr_Limite_frueh[a], p.Uhr_Limite_frueh[b]);
    std::swap(p.Uhr_Limite_spaet[a], p.Uhr_Limite_spaet[b]);
    std::swap(p.Uhr_Limite_frueh_Art[a], p.Uhr_Limite_frueh_Art[b]);
    std::swap(p.Uhr_Limite_spaet_Art[a], p.Uhr_Limite_spaet_Art[b]);
    std::swap(p.Uhr_Zufall_frueh[a], p.Uhr_Zufall_frueh[b]);
    std::swap(p.Uhr_Zufall_spaet[a], p.Uhr_Zufall_spaet[b]);
}
} // namespace

// 128 entries per clock and 16 per day, so tag runs from 0 to 7: clock 1, day 2, row 3 gives 128 +
// 32 + 3 = 163. Nothing is range checked; a row of 16 would land in the next day.
int Schaltzeit_Index(int uhr, int tag, int zeile) { return uhr * 128 + tag * 16 + zeile; }

// An entry with outputs and timers but no dimmer part gives "OT"; one without actions gives an
// empty string.
std::string Uhr_Funktionsbuchstaben(const Projekt& p, int e) {
    std::string s;
    if (schaltteil(p, e)) s += 'O';
    if (dimmteil(p, e)) s += 'D';
    if (timerteil(p, e)) s += 'T';
    return s;
}

void Uhr_HatFunktion_berechnen(Projekt& p) {
    for (int e = 0; e < kSchaltzeiten; ++e) Funktionsmarke_setzen(p, Ereignisart::Uhr, e);
}

void Uhr_Eintrag_loeschen(Projekt& p, int e) {
    const std::size_t i = z(e);
    p.Uhr_geaendert[i] = 1;
    p.Uhr_Ausgang[i].fill(0);
    for (auto& kanal : p.Uhr_Dimmer[i]) kanal.fill(0);
    p.Uhr_Timer[i].fill(0);
    // Can be set directly, as the three action arrays have just been zeroed.
    p.Uhr_HatFunktion[i] = 0;
    p.Uhr_Astro_Modus[i] = 0;
    p.Uhr_Versatz_Art[i] = 0;
    p.Uhr_Limite_frueh_Art[i] = 0;
    p.Uhr_Limite_spaet_Art[i] = 0;
    p.Uhr_Versatz[i].clear();
    p.Uhr_Limite_frueh[i].clear();
    p.Uhr_Limite_spaet[i].clear();
    p.Uhr_Zufall_frueh[i].clear();
    p.Uhr_Zufall_spaet[i].clear();
}

void Uhr_Eintrag_ablegen(const Projekt& p, int e, const std::string& zweck, const std::string& zeit,
                         Uhr_Ablagezeile& ziel) {
    const std::size_t i = z(e);
    ziel.Zweck = zweck;
    ziel.Zeittext = zeit;
    ziel.Ausgang = p.Uhr_Ausgang[i];
    ziel.Dimmer = p.Uhr_Dimmer[i];
    ziel.Timer = p.Uhr_Timer[i];
    ziel.Astro_Modus = p.Uhr_Astro_Modus[i];
    ziel.Versatz_Art = p.Uhr_Versatz_Art[i];
    ziel.Versatz = p.Uhr_Versatz[i];
    ziel.Limite_frueh = p.Uhr_Limite_frueh[i];
    ziel.Limite_spaet = p.Uhr_Limite_spaet[i];
    ziel.Limite_frueh_Art = p.Uhr_Limite_frueh_Art[i];
    ziel.Limite_spaet_Art = p.Uhr_Limite_spaet_Art[i];
    ziel.Zufall_frueh = p.Uhr_Zufall_frueh[i];
    ziel.Zufall_spaet = p.Uhr_Zufall_spaet[i];
}

void Uhr_Eintrag_einsetzen(Projekt& p, int e, const Uhr_Ablagezeile& q) {
    const std::size_t i = z(e);
    p.Uhr_geaendert[i] = 1;
    p.Uhr_Ausgang[i] = q.Ausgang;
    p.Uhr_Dimmer[i] = q.Dimmer;
    p.Uhr_Timer[i] = q.Timer;
    // The flag follows the actions at once: the project file keeps an entry's
    // actions only while it is 1, whatever way the clock window is left.
    Funktionsmarke_setzen(p, Ereignisart::Uhr, e);
    p.Uhr_Astro_Modus[i] = q.Astro_Modus;
    p.Uhr_Versatz_Art[i] = q.Versatz_Art;
    p.Uhr_Versatz[i] = q.Versatz;
    p.Uhr_Limite_frueh[i] = q.Limite_frueh;
    p.Uhr_Limite_spaet[i] = q.Limite_spaet;
    p.Uhr_Limite_frueh_Art[i] = q.Limite_frueh_Art;
    p.Uhr_Limite_spaet_Art[i] = q.Limite_spaet_Art;
    p.Uhr_Zufall_frueh[i] = q.Zufall_frueh;
    p.Uhr_Zufall_spaet[i] = q.Zufall_spaet;
}

// Packs the entry and compares it with a default-built row. The change flag and Uhr_HatFunktion
// are not packed, so they do not make an entry count as occupied. The local z hides the index
// helper of that name.
bool Uhr_Eintrag_belegt(const Projekt& p, int e, const std::string& zweck, const std::string& zeit) {
    Uhr_Ablagezeile z;
    Uhr_Eintrag_ablegen(p, e, zweck, zeit, z);
    return !(z == Uhr_Ablagezeile{});
}

Meldung Uhr_Ersetzen_Frage(bool ganzer_tag) {
    return Meldung{ganzer_tag ? "Mit 'Einfügen' werden alle bestehenden Einträge dieses Tages unwiderruflich "
                                "überschrieben!\r\n\r\nWollen Sie das?"
                              : "An dieser Stelle ist schon ein Eintrag. Er wird mit Bezeichnung, Schaltzeit und "
                                "Funktionen endgültig gelöscht und durch den Eintrag aus der Zwischenablage ersetzt. "
                                "Wollen Sie das?",
                   Knoepfe::JaNeinAbbrechen, Symbol::Frage, "Löschen", 1};
}

// Takes copies, so it must run before the edit; later changes to the project or the texts do not
// reach the snapshot.
Uhr_Seitenstand Uhr_Seite_festhalten(const Projekt& p, int basis, const Uhr_Seitentexte& texte) {
    Uhr_Seitenstand st;
    for (int r = 0; r < kUhrZeilen; ++r) {
        Uhr_Eintrag_ablegen(p, basis + r, texte.zweck[z(r)], texte.zeit[z(r)], st.zeilen[z(r)]);
        st.geaendert[z(r)] = p.Uhr_geaendert[z(basis + r)];
    }
    st.uhrdaten_geaendert = p.Uhrdaten_geaendert;
    return st;
}

// Needs the same basis as the snapshot and the texts as they stand after the edit.
void Uhr_Aenderungen_markieren(Projekt& p, int basis, const Uhr_Seitentexte& texte, const Uhr_Seitenstand& vorher) {
    bool anders = false;
    for (int r = 0; r < kUhrZeilen; ++r) {
        Uhr_Ablagezeile jetzt;
        Uhr_Eintrag_ablegen(p, basis + r, texte.zweck[z(r)], texte.zeit[z(r)], jetzt);
        const bool zeile_anders = !(jetzt == vorher.zeilen[z(r)]);
        // Overwrites what the edit itself set. A sort that moves nothing leaves every flag at 1;
        // here an entry whose flag was 0 before gets its 0 back.
        p.Uhr_geaendert[z(basis + r)] = zeile_anders ? 1 : vorher.geaendert[z(r)];
        anders = anders || zeile_anders;
    }
    p.Uhrdaten_geaendert = anders ? 1 : vorher.uhrdaten_geaendert;
}

// Plain text comparison, which matches time order only for zero-padded parts: "18.00.00" goes
// below "07.30.00", but "9.00.00" would go below both. An empty text goes below a filled one.
// Equal texts give false, so rows with the same time keep their order.
bool Uhr_Zeittext_nachher(const std::string& s, const std::string& u) {
    if (u.empty() || s == u) return false;
    return s.empty() || s.compare(u) > 0;
}

void Uhr_Seite_sortieren(Projekt& p, int basis, Uhr_Seitentexte& texte) {
    // Each pass carries the latest remaining row to the bottom, so 16 passes are enough for 16
    // rows. The counter also serves as the row number for the change mark.
    for (int pass = 0; pass < kUhrZeilen; ++pass) {
        p.Uhr_geaendert[z(basis + pass)] = 1;
        for (int j = 0; j + 1 < kUhrZeilen; ++j) {
            if (!Uhr_Zeittext_nachher(texte.zeit[z(j)], texte.zeit[z(j + 1)])) continue;
            std::swap(texte.zeit[z(j)], texte.zeit[z(j + 1)]);
            std::swap(texte.zweck[z(j)], texte.zweck[z(j + 1)]);
            // Texts and project data must swap together, or a time would end up beside another
            // entry's actions. Uhr_HatFunktion travels along and needs no recomputing.
            tauschen(p, z(basis + j), z(basis + j + 1));
        }
    }
    p.Uhrdaten_geaendert = 1;
}

} // namespace rir
