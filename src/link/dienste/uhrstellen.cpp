/*
 * Checks the typed clock fields and builds the texts the controller gets from them. zeit_pruefen
 * and feld_datum accept or refuse a field, pc_uhr_einsetzen refreshes those that still follow the
 * computer, and uhr_befehl forms the command from the same Uhrfelder. No state is kept here, and a
 * refusal comes back as a value.
 */
#include "link/dienste/uhrstellen.h"

#include <cstdio>

#include "model/datum.h"
#include "model/sonne.h"
#include "model/wertpruefung.h"
#include "model/zahltext.h"

namespace rir {

namespace {

// Characters [pos, pos+n) of t (0-based), shorter or empty beyond its end.
std::string teil(const std::string& t, std::size_t pos, std::size_t n) {
    return pos < t.size() ? t.substr(pos, n) : std::string{};
}

bool ziffern(const std::string& t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// Digits only, as a number; 0 for anything else.
int ziffernwert(const std::string& t) { return ziffern(t) ? feldzahl(t).value_or(0) : 0; }

} // namespace

std::optional<int> feldzahl(const std::string& t) {
    // A sign alone leaves an empty rest, which ziffern refuses: "-" is no number, "-5" gives -5.
    const bool vorzeichen = !t.empty() && (t[0] == '-' || t[0] == '+');
    int wert = 0;
    // The shared reader also takes blanks around a number; a field does not.
    if (!ziffern(t.substr(vorzeichen ? 1 : 0)) || !zahl_lesen(t, wert)) return std::nullopt;
    return wert;
}

const char* wochentag_name(int iso) {
    static const char* const namen[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag",
                                        "Freitag", "Samstag", "Sonntag"};
    return (iso >= 1 && iso <= 7) ? namen[iso - 1] : "";
}

Zeitpruefung zeit_pruefen(const std::string& eingabe) {
    Zeitpruefung r;
    std::string t = eingabe;
    if (t.empty()) return r;
    r.art = Zeitpruefung::Falsch;
    if (t.size() == 5) {
        if (t[2] != '.') {
            r.grund = "HH.MM.SS";
            return r;
        }
        // "07.30" becomes "07.30.00" and runs through the same checks; "7.30" has only four
        // characters and fails the length test below.
        t += ".00";
    }
    if (t.size() != 8 || t[2] != '.' || t[5] != '.') {
        r.grund = "HH.MM.SS";
        return r;
    }
    struct Feld { std::size_t pos; int max; const char* name; };
    // The first bad field from the left gives the reason: "24.61" reports the hour, not the
    // minute. A pair that feldzahl cannot read, such as "1x", is reported as too large as well.
    for (const Feld& f : {Feld{0, 23, "Stunde"}, Feld{3, 59, "Minute"}, Feld{6, 59, "Sekunde"}}) {
        const auto v = feldzahl(t.substr(f.pos, 2));
        if (!v || *v > f.max) {
            r.grund = std::string(f.name) + " zu gross";
            return r;
        }
        if (*v < 0) {
            r.grund = std::string(f.name) + " zu klein";
            return r;
        }
        // The field goes into the clock command as typed, so a sign or a
        // blank ("+1", " 1") would reach the controller: only two digits pass.
        if (!ziffern(t.substr(f.pos, 2))) {
            r.grund = std::string(f.name) + " zu gross";
            return r;
        }
    }
    r.art = Zeitpruefung::Gueltig;
    r.text = t;
    return r;
}

std::optional<Feld_Datum> feld_datum(const std::string& t) {
    const auto d = Datumsfeld_lesen(t);
    if (!d) return std::nullopt;
    return Feld_Datum{d->tag, d->monat, d->jahr};
}

std::optional<int> feld_wochentag(const std::string& text) {
    const auto d = feld_datum(text);
    if (!d) return std::nullopt;
    return iso_wochentag(datum(d->jahr, d->monat, d->tag));
}

std::array<std::string, 21> umstelldaten_berechnen(int jahr) {
    std::array<std::string, 21> r;
    for (int i = 0; i < 10; ++i) {
        // i = 0 fills 1 and 2, i = 9 fills 19 and 20, so March dates have odd indices and October
        // dates even ones.
        r[2 * i + 1] = datum_text(letzter_Sonntag(jahr + i, 3));
        r[2 * i + 2] = datum_text(letzter_Sonntag(jahr + i, 10));
    }
    return r;
}

std::string uhr_befehl(const Uhrfelder& f) {
    const std::string& z = f.Zeit_Text;
    const std::string& d = f.Datum_Text;
    std::string jahr = "00";
    // "21.04.2024" and "21.04.24" both give "24"; a date text of another length leaves "00".
    if (d.size() == 10) jahr = d.substr(8, 2);
    else if (d.size() == 8) jahr = d.substr(6, 2);
    const std::string tag = teil(d, 0, 2), monat = teil(d, 3, 2);

    // The flag is taken from the same fields the command carries, the time of
    // day included: on a change day it depends on the hour.
    const int jj = ziffernwert(jahr);
    const int t = ziffernwert(tag);
    const int m = ziffernwert(monat);
    const int sekunden = ziffernwert(teil(z, 0, 2)) * 3600 + ziffernwert(teil(z, 3, 2)) * 60;
    int sommer = 0;
    // Years below 30 count as 20xx, the others as 19xx: 29 is 2029, 30 is 1930. A date that does
    // not exist keeps the flag at 0.
    if (gueltiges_datum(jj < 30 ? 2000 + jj : 1900 + jj, m, t))
        sommer = Ist_Sommerzeit_um(datum(jj < 30 ? 2000 + jj : 1900 + jj, m, t), sekunden);

    // 14:30:05 on 21.04.2024 with Wochentag 6 and flag 1 gives "U05301416210424". The pieces are
    // cut by position, so HH.MM.SS and HH:MM:SS give the same digits.
    return "U" + teil(z, 6, 2) + teil(z, 3, 2) + teil(z, 0, 2) + std::to_string(sommer) +
           std::to_string(f.Wochentag) + tag + monat + jahr;
}

void pc_uhr_einsetzen(Uhrfelder& f, const QDateTime& jetzt) {
    if (f.Zeit_vom_PC) f.Zeit_Text = jetzt.toString(QStringLiteral("HH:mm:ss")).toStdString();
    if (f.Datum_vom_PC) {
        // Date and weekday must change together, since uhr_befehl sends Wochentag as it stands and
        // does not derive it from the date.
        f.Datum_Text = jetzt.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
        f.Wochentag = wochentag_nummer(jetzt.date().dayOfWeek());
    }
}

std::string adressbereich(std::int32_t start, std::int32_t ende) {
    char b[16];
    // The masks hold each address to six digits, even for a negative value, so the text and its
    // terminator take 14 of the 16 bytes.
    std::snprintf(b, sizeof b, "D%06X%06X", static_cast<unsigned>(start) & 0xFFFFFFu,
                  static_cast<unsigned>(ende) & 0xFFFFFFu);
    return b;
}

} // namespace rir
