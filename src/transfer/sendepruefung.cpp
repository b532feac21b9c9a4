/*
 * Collects the values that would make a transfer fail or go out other than shown, and words them
 * for the user. Sendedaten_pruefen first applies the checks of the editing windows to each
 * element, then runs the encoders and keeps what they refuse. Encoder refusals arrive as element
 * names such as "Timer_Zeit(7)"; beschreiben splits them and looks up window, field and stored
 * value. An element is listed once, with its first finding. Sendemaengel_meldung turns the list
 * into one message box. The day table in Arbeitsdaten must already be filled when the check runs.
 */
#include "transfer/sendepruefung.h"

#include <algorithm>
#include <cstdio>

#include "model/uhrzeitpruefung.h"
#include "model/wertpruefung.h"
#include "model/zahltext.h"
#include "transfer/parameterbloecke.h"
#include "transfer/uhrdaten.h"
#include "transfer/wetterblock.h"

namespace rir {

namespace {

// Caps the lines in the message box; further findings are only counted there, while the list
// itself stays complete.
constexpr std::size_t kZeilenImKasten = 10;

const char* const kUhrpanel = "Zeit, Datum und Zeitumstellung im VEVavezov stellen";
const char* const kWettersensor = "Wettersensor";
const char* const kInstallation = "Eingänge";   // the installation editor by its title

// The pointer to member names a table without tying it to one project, so the same rows serve both
// the checking loops and the lookup in beschreiben. name must match the element name the encoders
// use, because the lookup compares the text; feld is what the user reads.
struct Wetterfeld {
    Tab<std::string, kWetterfunktionen> Projekt::*tab;
    const char* name;
    const char* feld;
};
// Times of the function page, then thresholds of the condition page.
const Wetterfeld kWetterzeiten[] = {
    {&Projekt::Wetter_Wartezeit1, "Wetter_Wartezeit1", "Wartezeit 1"},
    {&Projekt::Wetter_Wiederholzeit1, "Wetter_Wiederholzeit1", "Wiederholzeit 1"},
    {&Projekt::Wetter_Wartezeit2, "Wetter_Wartezeit2", "Wartezeit 2"},
    {&Projekt::Wetter_Wiederholzeit2, "Wetter_Wiederholzeit2", "Wiederholzeit 2"},
};
const Wetterfeld kWetterschwellen[] = {
    {&Projekt::Wetter_SonneOst, "Wetter_SonneOst", "Prüfbedingungen, Sonne Ost"},
    {&Projekt::Wetter_SonneSued, "Wetter_SonneSued", "Prüfbedingungen, Sonne Süd"},
    {&Projekt::Wetter_SonneWest, "Wetter_SonneWest", "Prüfbedingungen, Sonne West"},
    {&Projekt::Wetter_Tageslicht, "Wetter_Tageslicht", "Prüfbedingungen, Tageslicht"},
    {&Projekt::Wetter_Aussentemp, "Wetter_Aussentemp", "Prüfbedingungen, Aussentemp."},
    {&Projekt::Wetter_Innentemp, "Wetter_Innentemp", "Prüfbedingungen, Innentemp."},
    {&Projekt::Wetter_Wind, "Wetter_Wind", "Prüfbedingungen, Windgeschw."},
};

// A clock entry as the clock window shows it: the window by its title, then
// the day page and the row ("Montag, U3 (Licht Garten)").
const char* const kUhrtage[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag",
                                "Täglich"};
// A clock has 128 entries: 8 day pages of 16 rows. Entry 200 is on clock 200 / 128 + 1 = 2; its
// remainder 72 gives page 72 / 16 = 4, "Freitag", and row 200 % 16 = 8, "U8".
std::string uhrfenster(int e) { return "Schaltuhr " + std::to_string(e / 128 + 1); }
std::string uhrzeile(const Projekt& p, int e) {
    std::string z = std::string(kUhrtage[e % 128 / 16]) + ", U" + std::to_string(e % 16);
    const std::string& zweck = p.Uhr_Zweck[static_cast<std::size_t>(e)];
    return zweck.empty() ? z : z + " (" + zweck + ")";
}

// The times of a clock entry by the number of their box in the window its
// "Zeit" button opens, 14 to 19; the mode first.
struct Uhrfeld {
    // element is the project table the finding is filed under, name the label shown to the user.
    const char* element;
    const char* name;
};
// The order is load-bearing: uhrzeit_beschreiben indexes this array by box number, so a row moved
// or inserted would mislabel the fields.
const Uhrfeld kUhrfelder[] = {
    {"Uhr_Astro_Modus", "Beeinflussung"},    {"Uhr_Zeittext", "Schaltzeit"},
    {"Uhr_Versatz", "Zeitversatz"},          {"Uhr_Limite_frueh", "Wenn früher als"},
    {"Uhr_Limite_spaet", "Wenn später als"}, {"Uhr_Zufall_frueh", "Zufallswert früher"},
    {"Uhr_Zufall_spaet", "Zufallswert später"},
};

// Expects u.feld to be 0 or 14 to 19, as there is no range check here. 0 picks the mode, 14
// becomes index 1 and 16 becomes index 3, "Wenn früher als". The reason goes into the field text
// and grund stays empty, so Sendemaengel_meldung still prints the stored value and counts the
// entry as one that breaks the transfer.
Sendemangel uhrzeit_beschreiben(const Projekt& p, int e, const Uhrzeit_Mangel& u) {
    const Uhrfeld& f = kUhrfelder[u.feld == 0 ? 0 : u.feld - 13];
    std::string feld = uhrzeile(p, e) + ", Zeit, " + f.name;
    if (!u.grund.empty()) feld += " (" + u.grund + ")";
    return {std::string(f.element) + "(" + std::to_string(e) + ")", uhrfenster(e), feld, u.text, {}};
}

// "Name(1, 2, 3)" into the name and its indices.
std::string zerlegen(const std::string& element, std::vector<int>& indizes) {
    // "Schaltzeit_Tabelle(3, 12, 200)" returns "Schaltzeit_Tabelle" and appends 3, 12 and 200. A
    // name without a bracket comes back whole and leaves indizes untouched.
    const std::size_t auf = element.find('(');
    if (auf == std::string::npos) return element;
    int zahl = 0;
    bool ziffern = false;
    for (std::size_t i = auf + 1; i < element.size(); ++i) {
        const char c = element[i];
        if (c >= '0' && c <= '9') {
            // A number is stored when a comma or the closing bracket follows it; blanks are
            // skipped.
            zahl = zahl * 10 + (c - '0');
            ziffern = true;
        } else if ((c == ',' || c == ')') && ziffern) {
            indizes.push_back(zahl);
            zahl = 0;
            ziffern = false;
        }
    }
    return element.substr(0, auf);
}

std::string nr(int i) { return std::to_string(i); }

// Prints whole numbers without decimals, 65535 as "65535", but keeps the fraction of a value
// refused for having one, such as 12.5.
std::string zahl_text(double w) {
    char b[40];
    std::snprintf(b, sizeof b, "%.15g", w);
    return b;
}

// The table is passed just so that its length N can be deduced. The -1 that beschreiben uses for a
// missing index fails here, so no table is read without a valid index.
template <class T, std::size_t N> bool im_bereich(const Tab<T, N>&, int i) { return i >= 0 && static_cast<std::size_t>(i) < N; }

// Window, field and value of an element an encoder refused.
Sendemangel beschreiben(const std::string& element, const Projekt& p, const Arbeitsdaten& a,
                        const std::array<std::string, 21>& sowi_zeit) {
    // Starts with a usable fallback: the element name doubles as the field and the window stays
    // empty. An element that matches no branch below is therefore still reported, and the message
    // leaves out the window part.
    Sendemangel m{element, {}, element, {}, {}};
    std::vector<int> i;
    const std::string name = zerlegen(element, i);
    const int i0 = i.empty() ? -1 : i[0];
    // Two dates make one row, the odd one for the change to summer time. Element 7 is row (7 + 1)
    // / 2 = 4, "Winterzeit auf Sommerzeit"; element 8 is the other date of that row.
    if (name == "Sowi_Zeit" && i0 >= 1 && i0 <= 20) {
        m.fenster = kUhrpanel;
        m.feld = std::string("Datum für die automatische Zeitumstellung, ") +
                 (i0 % 2 == 1 ? "Winterzeit auf Sommerzeit" : "Sommerzeit auf Winterzeit") + ", Zeile " +
                 nr((i0 + 1) / 2);
        m.wert = sowi_zeit[static_cast<std::size_t>(i0)];
        return m;
    }
    // Both arrays decay to pointers to their first row here, which loses their lengths; the end is
    // therefore picked by comparing the start pointer.
    for (const auto& tabelle : {std::begin(kWetterzeiten), std::begin(kWetterschwellen)}) {
        const Wetterfeld* ende = tabelle == std::begin(kWetterzeiten) ? std::end(kWetterzeiten) : std::end(kWetterschwellen);
        for (const Wetterfeld* w = tabelle; w != ende; ++w)
            if (name == w->name && im_bereich(p.*(w->tab), i0)) {
                m.fenster = kWettersensor;
                m.feld = "Wetterfunktion " + nr(i0) + ", " + w->feld;
                m.wert = (p.*(w->tab))[static_cast<std::size_t>(i0)];
                return m;
            }
    }
    if (name == "Wetter_Freigabeausgang" && im_bereich(p.Wetter_Freigabeausgang, i0)) {
        m.fenster = kWettersensor;
        m.feld = "Wetterfunktion " + nr(i0) + ", Freigabeausgang";
        m.wert = nr(p.Wetter_Freigabeausgang[static_cast<std::size_t>(i0)]);
    } else if (name == "Apparat_Adresse") {
        // The name is matched without using an index, and wert stays empty, so the message shows
        // an empty value for this field.
        m.fenster = kInstallation;
        m.feld = "Busadresse der Wetterstation";
    } else if (name == "Init_Dimmer" && im_bereich(p.Init_Dimmer, i0)) {
        m.fenster = "Grundeinstellungen Dimmer";
        m.feld = "Dimmerkanal " + nr(i0) + ", Wert nach dem Einschalten";
        m.wert = nr(p.Init_Dimmer[static_cast<std::size_t>(i0)]);
    } else if (name == "Timer_Zeit" && im_bereich(p.Timer_Zeit, i0)) {
        m.fenster = "Timer Manager";
        // Each timer has three times in a row: index 7 is timer 2, time 2.
        m.feld = "Timer " + nr(i0 / 3) + ", Zeit " + nr(i0 % 3 + 1);
        m.wert = p.Timer_Zeit[static_cast<std::size_t>(i0)];
    } else if (name.rfind("Storen_", 0) == 0) {
        m.fenster = "Storenparameter (global)";
        // Cuts off the seven characters of "Storen_", so the field reads for example "Wipppause".
        // A name missing from the list below would keep an empty value.
        m.feld = name.substr(7);
        const std::pair<const char*, std::int32_t> werte[] = {
            {"Storen_Wipppause", p.Storen_Wipppause},       {"Storen_Wippzeit_auf", p.Storen_Wippzeit_auf},
            {"Storen_Wippzeit_ab", p.Storen_Wippzeit_ab},   {"Storen_Nachlaufzeit", p.Storen_Nachlaufzeit},
            {"Storen_Wippanzahl", p.Storen_Wippanzahl}};
        for (const auto& [n, w] : werte)
            if (name == n) m.wert = nr(w);
    } else if (name == "Sequenz_Datum" && im_bereich(p.Sequenz_Datum, i0)) {
        m.fenster = "Schaltuhr-Sequenzer";
        m.feld = "Sequenz " + nr(i0) + ", Datum";
        m.wert = p.Sequenz_Datum[static_cast<std::size_t>(i0)];
    } else if (name == "Schaltzeit_Tabelle" && i.size() == 3 && i[0] >= 1 && i[0] <= 12 && i[1] >= 1 && i[1] <= 31 &&
               i[2] >= 0 && i[2] < kSchaltzeiten) {
        // The element lists month before day, while the user sees day before month: (3, 12, 200)
        // reads "Schaltzeit am 12.3.".
        m.fenster = uhrfenster(i[2]);
        m.feld = uhrzeile(p, i[2]) + ", Schaltzeit am " + nr(i[1]) + "." + nr(i[0]) + ".";
        m.wert = zahl_text(a.Schaltzeit_Tabelle[static_cast<std::size_t>(i[0])][static_cast<std::size_t>(i[1])]
                                               [static_cast<std::size_t>(i[2])]);
    }
    return m;
}

} // namespace

std::vector<Sendemangel> Sendedaten_pruefen(const Projekt& p, const Arbeitsdaten& a, std::int16_t richt_mode,
                                            const std::array<std::string, 21>& sowi_zeit) {
    std::vector<Sendemangel> maengel;
    // The first finding for an element wins. As the window checks run before the encoders, an
    // encoder refusing the same element adds nothing, and a reason given earlier is not lost.
    auto eintragen = [&](Sendemangel neu) {
        for (const auto& m : maengel)
            if (m.element == neu.element) return;
        maengel.push_back(std::move(neu));
    };
    auto dazu = [&](const std::string& element) { eintragen(beschreiben(element, p, a, sowi_zeit)); };

    // Each element as its window checks it: every one, not only the first
    // an encoder stops at.
    for (int f = 0; f < kWetterfunktionen; ++f) {
        const auto i = static_cast<std::size_t>(f);
        // The parity of z picks the kind of time: kWetterzeiten must keep alternating between
        // waiting and repeat times, or a field would be checked with the wrong special text.
        for (std::size_t z = 0; z < std::size(kWetterzeiten); ++z)
            if (Zeitfeld_pruefen((p.*(kWetterzeiten[z].tab))[i], z % 2 == 0 ? kNichtWarten : kNichtWiederholen).art !=
                Zeitfeld_Ergebnis::Angenommen)
                dazu(std::string(kWetterzeiten[z].name) + "(" + nr(f) + ")");
        for (const auto& w : kWetterschwellen)
            if (!Wetterschwelle_lesen((p.*(w.tab))[i])) dazu(std::string(w.name) + "(" + nr(f) + ")");
    }
    // A weather station the controller would not be told of: the project
    // would go out with none, its weather functions on no station's values.
    for (const int d : Wetterstationen_ungelesen(p)) {
        const auto i = static_cast<std::size_t>(d);
        // Inside this loop a is the bus address read from the text, not the Arbeitsdaten
        // parameter; without a readable address the text says "ohne Adresse".
        const auto a = Busadresse(p.Apparat_Adresse[i]);
        // Built here and not through dazu, because beschreiben has no branch for Apparat_Typ and
        // could not supply the reason. Sixteen devices form a combination: d = 35 is position 35 %
        // 16 + 1 = 4 of combination 35 / 16 = 2.
        eintragen({"Apparat_Typ(" + nr(d) + ")", kInstallation,
                   "Wetterstation (" + (a ? "Adresse " + nr(*a) : std::string("ohne Adresse")) + ") an Position " +
                       nr(d % 16 + 1) + " der Kombination \"" + p.Kombi_Standort[i / 16] + " - " +
                       p.Kombi_Bezeichnung[i / 16] + "\"",
                   p.Apparat_Adresse[i],
                   "Der VEVavezov erhält nur eine Wetterstation auf der ersten Position ihrer Kombination, diese "
                   "bliebe ungesendet. Bitte setzen Sie sie in eine Kombination 'Diverse'."});
    }
    // Goes through the whole table, so several bad timers are reported at once; Befehl_Timerzeiten
    // would stop at the first.
    for (int i = 0; i < kTimerzeiten; ++i)
        if (!Timerzeit_gueltig(p.Timer_Zeit[static_cast<std::size_t>(i)])) dazu("Timer_Zeit(" + nr(i) + ")");
    // Index 0 of sowi_zeit is not used; the dates are in 1 to 20.
    for (int n = 1; n <= 20; ++n)
        if (!Umstelldatum_gueltig(sowi_zeit[static_cast<std::size_t>(n)])) dazu("Sowi_Zeit(" + nr(n) + ")");
    // The day switching times are worked out from these: a time the clock
    // window would not take is never read some other way.
    for (int e = 0; e < kSchaltzeiten; ++e)
        for (const Uhrzeit_Mangel& u : Uhr_Eintrag_Zeiten_pruefen(p, e)) eintragen(uhrzeit_beschreiben(p, e, u));

    // Then every encoder as the transfer runs it.
    for (const auto& art : kParameterbloecke)
        if (const auto b = art.kodieren(p); !b) dazu(b.fehler().feld);
    // An encoder returns one refused element per run, so this pass adds at most one finding per
    // block. It catches what the window checks above did not cover.
    if (const auto w = Speicher_Wetter_kodieren(p); !w) dazu(w.fehler().feld);
    if (const auto s = Speicher_Sommerzeit_Sequenzer_kodieren(p, richt_mode, sowi_zeit); !s) dazu(s.fehler().feld);
    // Covers all 372 day slots, including those past a month's end, and needs the switching times
    // already computed in a. A slot with several bad entries yields its first one.
    for (int monat = 1; monat <= 12; ++monat)
        for (int tag = 1; tag <= 31; ++tag)
            if (const auto s = Speicher_Schaltzeiten_kodieren(a, monat, tag); !s) dazu(s.fehler().feld);

    return maengel;
}

// Meant for a list with findings: an empty one would still produce the text saying nothing was
// sent. A single entry with its own reason is enough to drop the wording about breaking off.
Meldung Sendemaengel_meldung(const std::vector<Sendemangel>& maengel) {
    // Where every entry would break the transfer the box says so; an entry
    // that would go out other than the window shows it says its own why.
    const bool abbrechen =
        std::all_of(maengel.begin(), maengel.end(), [](const Sendemangel& m) { return m.grund.empty(); });
    std::string t = abbrechen ? "Es wurde nichts zum VEVavezov gesendet: Diese Angaben sind ungültig und würden die "
                                "Übertragung abbrechen.\r\n"
                              : "Es wurde nichts zum VEVavezov gesendet: Diese Angaben sind ungültig.\r\n";
    // With 13 findings the box shows the first ten and then "... und 3 weitere".
    for (std::size_t n = 0; n < maengel.size() && n < kZeilenImKasten; ++n) {
        const Sendemangel& m = maengel[n];
        t += "\r\n";
        if (!m.fenster.empty()) t += "Fenster \"" + m.fenster + "\", ";
        // A reason replaces the stored value; without one the value is shown in quotes, so an
        // empty value appears as "".
        t += m.feld + (m.grund.empty() ? ": \"" + m.wert + "\"" : ": " + m.grund);
    }
    if (maengel.size() > kZeilenImKasten)
        t += "\r\n... und " + nr(static_cast<int>(maengel.size() - kZeilenImKasten)) + " weitere";
    t += "\r\n\r\nBitte korrigieren Sie die Angaben im genannten Fenster und senden Sie danach erneut.";
    return Meldung{t, Knoepfe::OK, Symbol::Kritisch, "Senden", 0};
}

} // namespace rir
