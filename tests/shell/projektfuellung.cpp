/*
 * Fills chosen records of a project with valid test values and then checks that none was missed.
 * Both halves walk the same table list through the macros T and G, so a table in the list is
 * filled by fuellen and looked at by pruefen under one name. fuellen takes a value from regeln, or
 * a generic text where no rule exists; pruefen compares the result with a new project and between
 * records. Some rules and kann_halten read other tables of the same project, so devices must be
 * set first and the list order matters. Weather and camera fields run beside the list, by field
 * index.
 */
#include "projektfuellung.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <type_traits>

#include "model/enocean_regeln.h"
#include "projektsaetze.h"

namespace rir::test {

namespace {

// Pads to two digits, so zwei(7) gives "07". A value of 100 or more is not cut to two digits, so
// callers keep their numbers below that to preserve the fixed width of times and dates.
std::string zwei(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// A valid value of record r, the n-th of the records chosen: each rule
// gives every record a value of its own where its range has room.
using Regel = std::function<void(Projekt& p, std::size_t r, int n)>;

template <class Z> void schalten(Z& zeile, int n, int hoechster) {
    // The factor 7 moves each next record to another column, so rows stay different even when the
    // value repeats. With hoechster 7, n = 0 and n = 7 both write 1, but at 3 and 52 before the
    // modulo. The value stays within 1 to hoechster.
    zeile[static_cast<std::size_t>((7 * n + 3) % kAusgaenge)] = static_cast<i16>(1 + n % hoechster);
}
template <class Z> void dimmen(Z& kanaele, int n, bool tasten) {
    // One channel per record is set, 5 further on for each n and wrapped at the channel count. For
    // n = 2 that is position 12 before the modulo, with brightness 22 and tempo 3. Brightness
    // stays within 20 to 99 and tempo within 1 to 15; keys get the fixed pair 1 and 16, clocks and
    // timers 0 and then 1 or 2.
    auto& a = kanaele[static_cast<std::size_t>((5 * n + 2) % kDimmerkanaele)];
    a[kAuf] = tasten ? 1 : 0;
    a[kAb] = tasten ? 16 : static_cast<i16>(1 + n % 2);
    a[kHelligkeit] = static_cast<i16>(20 + n % 80);
    a[kTempo] = static_cast<i16>(1 + n % 15);
}

const std::map<std::string, Regel>& regeln() {
    // The key must be the member's exact name, because the macros in saetze_fuellen turn that name
    // into the lookup text. A rule that does nothing still counts as found: it keeps fuellen from
    // writing its generic text over what the caller put there. The argument n is the place among
    // the chosen records, not the record number r.
    static const std::map<std::string, Regel> r = {
        {"Notizen_Text", [](Projekt& p, std::size_t, int) { p.Notizen_Text = "Notiz zur Anlage"; }},
        // The devices are the fixture's own.
        {"Apparat_Typ", [](Projekt&, std::size_t, int) {}},
        {"Apparat_Adresse", [](Projekt&, std::size_t, int) {}},
        {"Apparat_Anzahl", [](Projekt&, std::size_t, int) {}},
        {"Kombi_belegt", [](Projekt& p, std::size_t r, int) { p.Kombi_belegt[r] = 1; }},
        // Layouts with room for the positions the fixture uses.
        {"Kombi_Layout", [](Projekt& p, std::size_t r, int n) { p.Kombi_Layout[r] = static_cast<i16>(1 + n); }},
        {"Tasten_LED", [](Projekt& p, std::size_t r, int n) { p.Tasten_LED[r] = static_cast<i16>(100 + n); }},
        {"TasterTyp", [](Projekt& p, std::size_t r, int n) { p.TasterTyp[r] = static_cast<i16>(1 + n % 4); }},
        {"LedAusgang", [](Projekt& p, std::size_t r, int n) { p.LedAusgang[r] = static_cast<i16>(200 + n); }},
        {"Init_Ausgang", [](Projekt& p, std::size_t r, int n) { p.Init_Ausgang[r] = static_cast<i16>(1 + n % 2); }},
        {"Init_Dimmer", [](Projekt& p, std::size_t r, int n) { p.Init_Dimmer[r] = static_cast<i16>(10 + n); }},
        {"DimmerPhase", [](Projekt& p, std::size_t r, int) { p.DimmerPhase[r] = 1; }},
        {"Storen_Nachlaufzeit", [](Projekt& p, std::size_t, int) { p.Storen_Nachlaufzeit = 90; }},
        {"Storen_Wippzeit_auf", [](Projekt& p, std::size_t, int) { p.Storen_Wippzeit_auf = 150; }},
        {"Storen_Wippzeit_ab", [](Projekt& p, std::size_t, int) { p.Storen_Wippzeit_ab = 200; }},
        {"Storen_Wipppause", [](Projekt& p, std::size_t, int) { p.Storen_Wipppause = 500; }},
        {"Storen_Wippanzahl", [](Projekt& p, std::size_t, int) { p.Storen_Wippanzahl = 3; }},
        {"Taste_Ausgang", [](Projekt& p, std::size_t r, int n) { schalten(p.Taste_Ausgang[r], n, 7); }},
        {"Taste_Dimmer", [](Projekt& p, std::size_t r, int n) { dimmen(p.Taste_Dimmer[r], n, true); }},
        {"Taste_Timer", [](Projekt& p, std::size_t r, int n) { p.Taste_Timer[r][static_cast<std::size_t>(n % kTimer)] = 1 + n % 3; }},
        {"Uhr_Ausgang", [](Projekt& p, std::size_t r, int n) { schalten(p.Uhr_Ausgang[r], n, 20); }},
        {"Uhr_Dimmer", [](Projekt& p, std::size_t r, int n) { dimmen(p.Uhr_Dimmer[r], n, false); }},
        {"Uhr_Timer", [](Projekt& p, std::size_t r, int n) { p.Uhr_Timer[r][static_cast<std::size_t>(n % kTimer)] = 1 + n % 3; }},
        {"Timer_Ausgang", [](Projekt& p, std::size_t r, int n) { schalten(p.Timer_Ausgang[r], n, 6); }},
        {"Timer_Dimmer", [](Projekt& p, std::size_t r, int n) { dimmen(p.Timer_Dimmer[r], n, false); }},
        // A clock entry in a sun mode of its own, with every astronomical
        // field set within the bounds of its sun; the purpose beside it.
        // The first four entries in the four sun modes, the others at a time of their own.
        {"Uhr_Astro_Modus", [](Projekt& p, std::size_t r, int n) { p.Uhr_Astro_Modus[r] = static_cast<i16>(n < 4 ? 2 + n : 0); }},
        {"Uhr_Zeittext",
         [](Projekt& p, std::size_t r, int n) {
             // The position in this array is the mode minus 2, so "Aufgang" goes with mode 2 and
             // "Untergang + Zufall" with mode 5. Reordering it would break the pairing with the
             // mode and the sunrise test of the limit rules. From n = 4 on a time is written
             // instead: "10.15.00", then "11.15.00".
             static const char* sonne[] = {"Aufgang", "Aufgang + Zufall", "Untergang", "Untergang + Zufall"};
             p.Uhr_Astro_Modus[r] = static_cast<i16>(n < 4 ? 2 + n : 0);   // the fields after it follow the mode
             p.Uhr_Zeittext[r] = n < 4 ? sonne[n] : zwei(6 + n) + ".15.00";
         }},
        {"Uhr_Versatz", [](Projekt& p, std::size_t r, int n) { p.Uhr_Versatz[r] = "00." + zwei(10 + n) + ".00"; }},
        {"Uhr_Versatz_Art", [](Projekt& p, std::size_t r, int n) { p.Uhr_Versatz_Art[r] = static_cast<i16>(1 + n % 2); }},
        {"Uhr_Zufall_frueh", [](Projekt& p, std::size_t r, int n) { p.Uhr_Zufall_frueh[r] = "00." + zwei(5 + n) + ".00"; }},
        {"Uhr_Zufall_spaet", [](Projekt& p, std::size_t r, int n) { p.Uhr_Zufall_spaet[r] = "00." + zwei(20 + n) + ".00"; }},
        {"Uhr_Limite_frueh",
         [](Projekt& p, std::size_t r, int n) {
             // Modes 2 and 3 are the sunrise ones, 4 and 5 the sunset ones. Mode 0 does not get
             // here from fuellen, since kann_halten turns it away first. Entry n = 0 gets
             // "05.00.00", entry n = 2 "16.02.00"; the minutes keep the entries apart.
             const bool aufgang = p.Uhr_Astro_Modus[r] <= 3;
             p.Uhr_Limite_frueh[r] = (aufgang ? "05." : "16.") + zwei(n) + ".00";
         }},
        {"Uhr_Limite_spaet",
         [](Projekt& p, std::size_t r, int n) {
             // Must split the modes exactly as the early limit does, or a late limit could fall
             // before its early one. As it stands the late limit lies four hours after the early
             // one at sunrise and six at sunset: "16.03.00" and "22.03.00" for n = 3.
             const bool aufgang = p.Uhr_Astro_Modus[r] <= 3;
             p.Uhr_Limite_spaet[r] = (aufgang ? "09." : "22.") + zwei(n) + ".00";
         }},
        {"Uhr_Limite_frueh_Art", [](Projekt& p, std::size_t r, int) { p.Uhr_Limite_frueh_Art[r] = 1; }},
        {"Uhr_Limite_spaet_Art", [](Projekt& p, std::size_t r, int) { p.Uhr_Limite_spaet_Art[r] = 1; }},
        {"Sequenz_Datum", [](Projekt& p, std::size_t r, int n) { p.Sequenz_Datum[r] = zwei(1 + n) + "." + zwei(1 + n) + ".2025"; }},
        {"Sequenz_Uhr", [](Projekt& p, std::size_t r, int n) { p.Sequenz_Uhr[r] = static_cast<i16>(1 + n % 2); }},
        // A row runs daily or Monday to Sunday: one tick of the two.
        {"Sequenz_Taeglich", [](Projekt& p, std::size_t r, int n) { p.Sequenz_Taeglich[r] = static_cast<i16>(n % 2); }},
        {"Sequenz_MoSo", [](Projekt& p, std::size_t r, int n) { p.Sequenz_MoSo[r] = static_cast<i16>(1 - n % 2); }},
        {"Sequenz_Jaehrlich", [](Projekt& p, std::size_t r, int) { p.Sequenz_Jaehrlich[r] = 1; }},
        {"Uhrwahl_manuell_erlaubt", [](Projekt& p, std::size_t, int) { p.Uhrwahl_manuell_erlaubt = 1; }},
        {"Uhrwahl_Mitternacht", [](Projekt& p, std::size_t, int) { p.Uhrwahl_Mitternacht = 1; }},
        {"Uhrwahl_Neustart", [](Projekt& p, std::size_t, int) { p.Uhrwahl_Neustart = 1; }},
        {"Nachholen_Switch", [](Projekt& p, std::size_t, int) { p.Nachholen_Switch = 0; }},
        {"Nachholen_Dimmer", [](Projekt& p, std::size_t, int) { p.Nachholen_Dimmer = 0; }},
        {"Nachholen_Timer", [](Projekt& p, std::size_t, int) { p.Nachholen_Timer = 0; }},
        {"Timer_Zeit",
         [](Projekt& p, std::size_t r, int n) { p.Timer_Zeit[r] = zwei(n % 18) + "." + zwei(n % 60) + "." + zwei((7 * n) % 60); }},
        // The EnOcean fields of a radio transmitter (the others hold none).
        {"Enocean_ID", [](Projekt& p, std::size_t r, int n) { p.Enocean_ID[r] = "0012AB" + zwei(30 + n); }},
        {"Enocean_Schluessel", [](Projekt& p, std::size_t r, int n) { p.Enocean_Schluessel[r] = "Schlüssel " + std::to_string(n); }},
        {"Enocean_Ort", [](Projekt& p, std::size_t r, int n) { p.Enocean_Ort[r] = "Flur " + std::to_string(n); }},
        {"Enocean_Empfaenger", [](Projekt& p, std::size_t r, int n) { p.Enocean_Empfaenger[r] = static_cast<i16>(3 + n); }},
        {"Enocean_Typ", [](Projekt& p, std::size_t r, int) { p.Enocean_Typ[r] = static_cast<i16>(Enocean_Art(p.Apparat_Typ[r])); }},
        {"Enocean_Lux", [](Projekt& p, std::size_t r, int n) { p.Enocean_Lux[r] = static_cast<i16>(120 + n); }},
        {"Enocean_Option3", [](Projekt& p, std::size_t r, int) { p.Enocean_Option3[r] = 1; }},
        {"Enocean_Option4", [](Projekt& p, std::size_t r, int) { p.Enocean_Option4[r] = 1; }},
        {"Empfaenger_vorhanden", [](Projekt& p, std::size_t r, int) { p.Empfaenger_vorhanden[r] = 1; }},
        {"App_Titel", [](Projekt& p, std::size_t, int) { p.App_Titel = "Mein Haus"; }},
        {"App_Taste",
         [](Projekt& p, std::size_t r, int n) {
             App_Eigenschaften& a = p.App_Taste[r];
             const std::string k = std::to_string(n);
             // Skips icon 0 and wraps over the rest, so the icon list needs at least two entries;
             // with one, the modulo would divide by zero. Index and name are taken from the same
             // entry below so that they agree.
             const std::size_t icon = 1 + static_cast<std::size_t>(n) % (App_Icons().size() - 1);
             a.Anzeige = std::to_string(1 + n % 3);
             a.Tastenart = std::to_string(1 + n % 2);
             a.Eigener_Text = a.Mit_Icon = a.Mit_Rueckmeldung = a.Mit_Bestaetigung = a.Als_Szene = "1";
             a.Tastentext = "App-Taste " + k;
             a.Icon_Index = std::to_string(icon);
             a.Icon_Name = App_Icons()[icon].name;
             a.Rueckmeldung_Text = "Rückmeldung " + k;
             a.Rueckmeldung_Ausgang = std::to_string(1 + n);
             a.Bestaetigung_Modus = std::to_string(1 + n % 2);
             a.Frage1_Text = "Erste Frage " + k;
             a.Frage1_OK = "Ja " + k;
             a.Frage1_Abbruch = "Nein " + k;
             a.Frage2_Text = "Zweite Frage " + k;
             a.Frage2_OK = "Weiter " + k;
             a.Frage2_Abbruch = "Zurück " + k;
         }},
    };
    return r;
}

// Tables no fixture fills, with the reason: the file's administration, what
// the program derives or the next transfer sends, what only older files hold.
const std::map<std::string, const char*>& ohne_wert() {
    // Being named here takes a table out of both the filling and the check, so a wrong entry hides
    // a table that nobody fills. The code only looks up the key; the reason is for the reader.
    static const std::map<std::string, const char*> o = {
        {"Projekt_ID", "the identity is drawn when the project is made"},
        {"Projekt_ID_Teile", "the identity is drawn when the project is made"},
        {"ThermoFlag", "derived from the devices of the tree"},
        {"Taste_HatFunktion", "follows the actions"},
        {"Uhr_HatFunktion", "follows the actions"},
        {"Timer_HatFunktion", "follows the actions"},
        {"Taste_geaendert", "what the next transfer sends"},
        {"Uhr_geaendert", "what the next transfer sends"},
        {"Timer_geaendert", "what the next transfer sends"},
        {"LedGeaendert", "what the next transfer sends"},
        {"Empfaenger_geaendert", "what the next receiver download sends"},
        {"Uhrdaten_geaendert", "what the next transfer sends"},
        {"Timer_Zeit_alt", "the timer times of older files, which their reader converts"},
        {"Kamera_Datensatz", "derived from the camera fields"},
        {"Ausgang_Reserve", "reserved: no window shows or stores it"},
        {"App_Reserve", "reserved: no window shows or stores it"},
    };
    return o;
}

// Records of a family that cannot hold a table's value, by a rule of the
// model: only radio transmitters carry EnOcean fields; only the sun modes
// shift, limit and draw; the four-key editor's LED choice of an input a
// device of the tree holds is that device's key slot's.
bool kann_halten(const std::string& tabelle, const Projekt& p, std::size_t r) {
    static const std::set<std::string> funk = {"Enocean_ID", "Enocean_Schluessel", "Enocean_Ort", "Enocean_Empfaenger",
                                               "Enocean_Typ", "Enocean_Option3", "Enocean_Option4"};
    // Reads the device type of the same slot, so the types have to be in the project before the
    // filling starts. Otherwise these tables are passed over, in fuellen and again in pruefen.
    if (funk.count(tabelle)) return Enocean_Art(p.Apparat_Typ[r]) != 0;
    static const std::set<std::string> sonne = {"Uhr_Versatz",      "Uhr_Versatz_Art",  "Uhr_Limite_frueh",     "Uhr_Limite_spaet",
                                                "Uhr_Limite_frueh_Art", "Uhr_Limite_spaet_Art", "Uhr_Zufall_frueh", "Uhr_Zufall_spaet"};
    // The mode has to be written before any of these tables comes up in the list, since a record
    // whose mode is still below 2 is skipped. That is why the rule for Uhr_Zeittext sets the mode
    // as well.
    if (sonne.count(tabelle)) return p.Uhr_Astro_Modus[r] >= 2;
    // The dot tells a time such as "10.15.00" from a sun text such as "Aufgang + Zufall", which
    // has none.
    if (tabelle == "Uhr_Astro_Modus") return p.Uhr_Zeittext[r].find('.') == std::string::npos;   // a time: mode 0
    if (tabelle == "LedAusgang") return !Baum_Eingang(p, static_cast<int>(r));
    // Each of the two ticks asks only whether the other is clear, so the pair can be filled in
    // either order. If both are clear, both tables count as able to hold a value and pruefen looks
    // at both, so an untouched row does not slip through.
    if (tabelle == "Sequenz_Taeglich") return p.Sequenz_MoSo[r] == 0;
    if (tabelle == "Sequenz_MoSo") return p.Sequenz_Taeglich[r] == 0;
    return true;
}

// The generic value of a text without a rule: the table's name and the record's number.
std::string text_fuer(const std::string& tabelle, int n) {
    // Cuts the name to 12 characters to keep the text short, then adds the place counted from 1.
    // "Uhr_Zeittext" with n = 2 would become "Uhr Zeittext 3".
    std::string kurz = tabelle.substr(0, 12);
    for (char& c : kurz)
        if (c == '_') c = ' ';
    return kurz + " " + std::to_string(n + 1);
}

// Tells tables of elements from single values at compile time. A std::string can be indexed too,
// so without this distinction a single text could be mistaken for a table of records.
template <class T> struct ist_feld : std::false_type {};
template <class T, std::size_t N> struct ist_feld<std::array<T, N>> : std::true_type {};

// Fills one table for the chosen records of its family. `einzeln` says whether the table is
// indexed by record or belongs as a whole to the family's one record. A family that `w` does not
// name leaves the table untouched.
template <class T>
void fuellen(Projekt& p, const char* tabelle, const char* familie, bool einzeln, T& feld, const Satzwahl& w) {
    const auto s = w.find(familie);
    if (s == w.end() || ohne_wert().count(tabelle)) return;
    const auto regel = regeln().find(tabelle);
    int n = -1;
    for (const int r : s->second) {
        ++n;   // the record's place among those chosen, so each keeps its value whatever the others hold
        // Record numbers from 0 up belong to indexed tables, -1 to whole ones; a mismatch is
        // skipped but has already been counted in n. For {0, 1, 16}, record 16 therefore has n = 2
        // even if record 1 cannot hold the value.
        if (einzeln != (r >= 0)) continue;
        // Turns -1 into index 0, so the index stays valid for a table taken as a whole. If such a
        // table is an array of texts without a rule, its first element gets the generic text.
        const auto i = static_cast<std::size_t>(std::max(r, 0));
        if (r >= 0 && !kann_halten(tabelle, p, i)) continue;
        // A table of numbers without a rule matches none of these branches and stays as it was,
        // without a message here. It is pruefen that then reports it as still holding a new
        // project's value.
        if (regel != regeln().end()) regel->second(p, i, n);
        else if constexpr (ist_feld<T>::value) {
            if constexpr (std::is_same_v<typename T::value_type, std::string>) feld[i] = text_fuer(tabelle, n);
        } else if constexpr (std::is_same_v<T, std::string>) {
            feld = text_fuer(tabelle, n);
        }
    }
}

// The counterpart of fuellen: it applies the same family lookup, exceptions and kann_halten, so it
// demands a value just where one could be written. It adds its findings to r and changes nothing
// in the project.
template <class T>
void pruefen(const Projekt& p, const char* tabelle, const char* familie, bool einzeln, const T& feld, const T& leer,
             const Satzwahl& w, std::vector<std::string>& r) {
    const auto s = w.find(familie);
    if (s == w.end() || ohne_wert().count(tabelle) || verwaltungstabelle(tabelle)) return;
    if constexpr (ist_feld<T>::value) {
        if (einzeln) {
            // Maps each content to the first record that held it. emplace does not replace an
            // existing entry, so the message below can name that first record.
            std::map<std::string, int> gesehen;
            for (const int x : s->second) {
                if (x < 0) continue;
                const auto i = static_cast<std::size_t>(x);
                if (!kann_halten(tabelle, p, i)) continue;
                // A record left at the new project's value is reported once and not remembered, so
                // several empty records are not reported as duplicates of each other as well.
                if (feld[i] == leer[i]) {
                    r.push_back(std::string(tabelle) + " of " + familie + " " + std::to_string(x) + ": as in a new project");
                    continue;
                }
                // Two records holding one text or one row: a swap would not show.
                using E = typename T::value_type;
                // Stays empty for element types none of the branches handles, such as plain
                // numbers, and an empty key is not compared. Ticks and small choices may therefore
                // repeat between records.
                std::string schluessel;
                if constexpr (std::is_same_v<E, std::string>) schluessel = feld[i];
                else if constexpr (std::is_same_v<E, App_Eigenschaften>) {
                    // The tab keeps the field borders in the key: "ab" then "c" must not equal "a"
                    // then "bc".
                    for (int f = 0; f < App_Eigenschaften::kFelder; ++f) schluessel += feld[i].feld(f) + '\t';
                } else if constexpr (ist_feld<E>::value && std::has_unique_object_representations_v<E>) {
                    // Raw bytes can serve as a key only because the condition above admits types
                    // whose equal values have equal bytes, with no padding.
                    schluessel.assign(reinterpret_cast<const char*>(&feld[i]), sizeof(E));
                }
                // A device's count follows its type.
                if (std::string_view(tabelle) != "Apparat_Anzahl" && !schluessel.empty() && !gesehen.emplace(schluessel, x).second)
                    r.push_back(std::string(tabelle) + " of " + familie + " " + std::to_string(x) + ": the same as record " +
                                std::to_string(gesehen[schluessel]));
            }
            // Indexed tables are finished here; the comparison of the whole table below is for
            // those that form one record.
            return;
        }
    }
    if (feld == leer) r.push_back(std::string(tabelle) + ": as in a new project");
}

// The weather functions' fields in file order (Projekt::kWetterTexte, then
// kWetterZahlen) and the cameras' (Projekt::kKameraFelder): a value of
// function or camera n, "" where a field holds none on purpose (reserved,
// or on already in a new project).
std::string wettertext(std::size_t f, int n) {
    // The tens separate the fields and n the functions. Field 3 with n = 2 gives "22"; field 13
    // with n = 2 gives 1 + 10 + 2, so "00.13.00". An empty result has a meaning for both callers:
    // nothing is written, and nothing is demanded. Whether a field is empty must depend on f
    // alone, since ungefuellt asks with n = 0 only.
    switch (f) {
    case 1: return "Wetter " + std::to_string(n + 1);
    case 2: case 3: case 4: return std::to_string(10 + 10 * static_cast<int>(f - 2) + n);   // sun east, south, west
    case 5: return std::to_string(40 + n);   // daylight
    case 6: return std::to_string(5 + n);    // outside
    case 7: return std::to_string(18 + n);   // inside
    case 8: return std::to_string(3 + n);    // wind
    case 12: case 13: case 14: case 15: return "00." + zwei(1 + static_cast<int>(f - 12) * 10 + n) + ".00";
    default: return {};   // active (on in a new project), the reserves
    }
}
// Every path returns a number, and saetze_fuellen relies on that when it dereferences the result
// unchecked. An empty result added here would need a test there first.
std::optional<i16> wetterzahl(std::size_t f, int n) {
    if (f == 11) return static_cast<i16>(300 + n);   // the release output
    if (f >= 1 && f <= 7) return static_cast<i16>(1 + n % 2);   // the comparisons
    return static_cast<i16>(1);
}
std::string kamerafeld(std::size_t f, int n) {
    // The number is appended as text, not added: n = 2 gives "8083" and "60003". From n = 9 on it
    // takes two digits and makes these values one digit longer.
    const std::string k = std::to_string(n + 1);
    switch (f) {
    case 0: return "Kamera " + k;
    case 1: return "Eingang " + k;
    case 2: return "192.168.1.2" + k;
    case 3: return "808" + k;
    case 4: return "909" + k;
    case 5: return "6000" + k;
    case 6: return "Modell " + k;
    case 8: return "1";
    case 12: return "Auf " + k;
    case 13: return "Zu " + k;
    default: return {};   // the reserve, the use and the key references
    }
}

// A field of records `saetze` that must hold a value other than a new
// project's (`gewollt`), one of its own in each (`verschieden`: a text, not a tick).
template <class Feld>
void einzeln_pruefen(const std::string& name, const std::vector<int>& saetze, const Feld& feld, const Feld& leer,
                     bool gewollt, bool verschieden, std::vector<std::string>& r) {
    if (!gewollt) return;
    // Values are entered even when repeats are allowed; `verschieden` only decides whether a
    // repeat is reported. The record numbers index the field directly, so a list passed here must
    // not contain -1.
    std::map<typename Feld::value_type, int> gesehen;
    for (const int x : saetze) {
        const auto i = static_cast<std::size_t>(x);
        if (feld[i] == leer[i]) r.push_back(name + " of " + std::to_string(x) + ": as in a new project");
        else if (!gesehen.emplace(feld[i], x).second && verschieden)
            r.push_back(name + " of " + std::to_string(x) + ": the same as " + std::to_string(gesehen[feld[i]]));
    }
}

} // namespace

Satzwahl typische_saetze() {
    Satzwahl w;
    // Both ends are included, which is why the calls with a count pass the count minus 1.
    auto bereich = [](int von, int bis) {
        std::vector<int> v;
        for (int i = von; i <= bis; ++i) v.push_back(i);
        return v;
    };
    // The family names must match those in the table list letter for letter. A misspelled one
    // raises no error: fuellen and pruefen both find no records for the family and skip its
    // tables.
    w["Kombi"] = {0, 1, 2};
    w["Apparat"] = {0, 1, 16};
    // The first four key slots of each device chosen above, at eight slots a device: 0, 1 and 16
    // times 8 give 0, 8 and 128.
    w["Tastenslot"] = {0, 1, 2, 3, 8, 9, 10, 11, 128, 129, 130, 131};
    w["Baugruppe"] = {0, 1, 2, 3, 10, 11, 12};
    std::vector<int> eingaenge = bereich(0, 15);
    // These inputs continue the count of places: input 40 is the 17th chosen, so n = 16 and a rule
    // such as 200 + n gives it 216, not 240.
    for (int e = 40; e < 52; ++e) eingaenge.push_back(e);
    w["Eingang"] = eingaenge;
    w["Ausgang"] = bereich(0, 5);
    w["Dimmer"] = bereich(0, 5);
    w["Timer"] = bereich(0, 3);
    // The time rule repeats its first part after 18 places and its second after 60, so the two
    // together first repeat after 180.
    w["Timerzeit"] = bereich(0, kTimerzeiten - 1);
    w["Timerereignis"] = {0, 6, 13, 63};
    // Six entries cover every case of the clock rules: places 0 to 3 take the four sun modes, 4
    // and 5 a fixed time.
    w["Uhr"] = bereich(0, 5);
    // The date rule uses the place plus 1 as day and as month, so it yields calendar dates for at
    // most twelve rows.
    w["Sequenz"] = bereich(0, kSequenzen - 1);
    w["Empfaenger"] = bereich(0, kEmpfaenger - 1);
    w["Wetter"] = bereich(0, kWetterfunktionen - 1);
    w["Kamera"] = bereich(0, kKameras - 1);
    for (const char* f : {"Notizen", "Storen", "Uhrwahl", "App", "Kennung"}) w[f] = {-1};
    return w;
}

void saetze_fuellen(Projekt& p, const Satzwahl& w) {
// #x hands over the member's name as text, the key for regeln, ohne_wert and kann_halten. Renaming
// a member therefore means renaming it there too. The list's order is the order of filling, on
// which rules that read another table depend.
#define T(familie, x) fuellen(p, #x, familie, true, p.x, w)
#define G(familie, x) fuellen(p, #x, familie, false, p.x, w)
#include "projektsaetze_liste.inc"
#undef T
#undef G
    int n = 0;
    if (const auto x = w.find("Wetter"); x != w.end())
        for (const int r : x->second) {
            const auto i = static_cast<std::size_t>(r);
            // A field with an empty text is left as the project had it, not cleared.
            for (std::size_t f = 0; f < Projekt::kWetterTexte.size(); ++f)
                if (const std::string t = wettertext(f, n); !t.empty()) (p.*Projekt::kWetterTexte[f])[i] = t;
            for (std::size_t f = 0; f < Projekt::kWetterZahlen.size(); ++f) (p.*Projekt::kWetterZahlen[f])[i] = *wetterzahl(f, n);
            ++n;
        }
    // Cameras count their places from 0 again, independent of how many weather functions were
    // chosen.
    n = 0;
    if (const auto x = w.find("Kamera"); x != w.end())
        for (const int r : x->second) {
            for (std::size_t f = 0; f < Projekt::kKameraFelder.size(); ++f)
                if (const std::string t = kamerafeld(f, n); !t.empty()) (p.*Projekt::kKameraFelder[f])[static_cast<std::size_t>(r)] = t;
            ++n;
        }
}

void typisch_fuellen(Projekt& p) {
    // A push-button at address 10 whose keys switch and dim, an EnOcean
    // four-key transmitter at 11 beside it, a push-button at 12 in the next combination.
    p.Apparat_Typ[0] = 1;
    p.Apparat_Adresse[0] = "10";
    p.Apparat_Anzahl[0] = "1";
    p.Apparat_Typ[1] = 84;
    p.Apparat_Adresse[1] = "11";
    p.Apparat_Anzahl[1] = "1";
    p.Apparat_Typ[16] = 14;
    p.Apparat_Adresse[16] = "12";
    p.Apparat_Anzahl[16] = "1";
    // Comes last because the EnOcean type is derived from the device types set above, and
    // kann_halten reads them to decide which slots take radio fields.
    saetze_fuellen(p, typische_saetze());
}

std::vector<std::string> ungefuellt(const Projekt& p, const Satzwahl& w) {
    Zufall z(1);
    // The yardstick is a freshly made project, not zeros and empty texts, so a default that is set
    // from the start also counts as unfilled.
    const auto leer = neues_projekt(z);
    std::vector<std::string> r;
#define T(familie, x) pruefen(p, #x, familie, true, p.x, leer->x, w, r)
#define G(familie, x) pruefen(p, #x, familie, false, p.x, leer->x, w, r)
#include "projektsaetze_liste.inc"
#undef T
#undef G
    if (const auto x = w.find("Wetter"); x != w.end()) {
        for (std::size_t f = 0; f < Projekt::kWetterTexte.size(); ++f)
            einzeln_pruefen("weather text field " + std::to_string(f), x->second, p.*Projekt::kWetterTexte[f],
                            leer.get()->*Projekt::kWetterTexte[f], !wettertext(f, 0).empty(), true, r);
        // Numbers must differ from the new project's in every field but may repeat between
        // functions, since most are a 1 or a choice of 1 and 2.
        for (std::size_t f = 0; f < Projekt::kWetterZahlen.size(); ++f)
            einzeln_pruefen("weather number field " + std::to_string(f), x->second, p.*Projekt::kWetterZahlen[f],
                            leer.get()->*Projekt::kWetterZahlen[f], true, false, r);
    }
    // Field 8 is "1" for every camera, so it alone is excused from being different in each record.
    if (const auto x = w.find("Kamera"); x != w.end())
        for (std::size_t f = 0; f < Projekt::kKameraFelder.size(); ++f)
            einzeln_pruefen("camera field " + std::to_string(f), x->second, p.*Projekt::kKameraFelder[f],
                            leer.get()->*Projekt::kKameraFelder[f], !kamerafeld(f, 0).empty(), f != 8, r);
    return r;
}

} // namespace rir::test
