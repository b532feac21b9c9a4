/*
 * Turns the fields of a clock entry into a checked set of values and into a preview for one day.
 * Uhr_Astro_Eingaben_pruefen comes first: it puts bounds and error texts straight into the fields,
 * and the preview then reads those fields without checking them again. The preview works in whole
 * seconds since midnight and converts to twips through Achse_x at the end. Nothing is kept between
 * calls; the caller owns the fields.
 */
#include "clocks/astro.h"

#include <cmath>

#include "clocks/zeittext.h"
#include "model/sonne.h"

namespace rir {

std::string Uhr_Astro_Zeittext_pruefen(const std::string& text) {
    return Uhrzeit_pruefen(text, {14, Zeitgrenze::Keine, ""}).fehler;
}

Pruefergebnis Uhr_Astro_Eingaben_pruefen(Astro_Felder& f, bool mit_reihenfolge) {
    Pruefergebnis r;
    // The loop below may overwrite both limits, so the typed values are saved first. If 07.00.00
    // and 08.00.00 were typed and a rule lowered the late limit to 06.00.00, the typed pair is in
    // order and begrenzt stays 17, so the message blames the bound.
    const std::string frueh_ein = f.feld(16), spaet_ein = f.feld(17);   // as typed
    int begrenzt = 0;   // the limit a bound was put into (16 or 17), 0: none
    for (const Uhrzeit_Regel& g : Uhrzeit_Regeln(f.modus, f.versatzart, f.check)) {
        std::string& t = f.feld(g.feld);
        const Uhrzeit_Befund b = Uhrzeit_pruefen(t, g);
        // A failed rule ends the check at once: its message replaces the field's text, later
        // fields stay unchecked, and bounds already put into earlier fields remain.
        if (!b.fehler.empty()) {
            t = b.fehler;
            r.befunde.push_back({g.feld, t, "Bitte Eingabe korrigieren", true});
            r.fehler = b.fehler;
            return r;
        }
        if (!b.grenze.empty()) {
            t = b.grenze;
            r.befunde.push_back({g.feld, t, b.meldung, false});
            if (g.feld == 16 || g.feld == 17) begrenzt = g.feld;
        }
    }
    // An early limit after the late one cannot both hold: the controller
    // would switch at neither where the preview says.
    if (mit_reihenfolge && Limiten_verkehrt(f.modus, f.check, f.feld(16), f.feld(17))) {
        // The limits as typed may be in order: then the bound this mode puts
        // into one of them is the cause, and the box names it.
        if (sekunden_von(frueh_ein) > sekunden_von(spaet_ein)) begrenzt = 0;
        const std::string modus =
            std::string("\"") + kAstromodus_Texte[static_cast<std::size_t>(f.modus)] + "\"";
        if (begrenzt == 17)
            r.fehler = "Bitte Eingabe korrigieren: Bei " + modus + " kann die Zeitlimite \"Wenn später als\" höchstens " +
                       f.feld(17) + " sein, und die Zeitlimite \"Wenn früher als\" (" + f.feld(16) +
                       ") darf nicht später sein als sie.";
        else if (begrenzt == 16)
            r.fehler = "Bitte Eingabe korrigieren: Bei " + modus + " muss die Zeitlimite \"Wenn früher als\" mindestens " +
                       f.feld(16) + " sein, und die Zeitlimite \"Wenn später als\" (" + f.feld(17) +
                       ") darf nicht früher sein als sie.";
        else
            r.fehler = kLimiten_Reihenfolge;
        // The empty text leaves the field's time standing, and the error flag lets abgelehnt()
        // return this finding. Without a bound to blame it points to field 16.
        r.befunde.push_back({begrenzt != 0 ? begrenzt : 16, {}, r.fehler, true});
    }
    return r;
}

Astro_Felder Astro_im_Modus(Astro_Felder f) {
    if (!ist_sonnenmodus(f.modus)) {
        f.versatzart = 0;
        f.feld(15).clear();
        f.check[0] = f.check[1] = false;
        f.feld(16).clear();
        f.feld(17).clear();
        f.limite_frueh_art = f.limite_spaet_art = 0;
    }
    // Without an offset direction the offset is not used: stored empty.
    if (f.versatzart == 0) f.feld(15).clear();
    if (!ist_zufallsmodus(f.modus)) {
        f.check[2] = f.check[3] = false;
        f.feld(18).clear();
        f.feld(19).clear();
    }
    return f;
}

std::string Astro_Zeittext(const Astro_Felder& f) {
    return f.modus == 1 ? f.feld(14) + " mit Zufall" : f.feld(14);
}

// One twip stands for 9 seconds: 06.00.00 is 21600 s and lands at 500 + 2400 = 2900, midnight at
// the day's end at 10100.
float Achse_x(int sekunden) { return kAchseAnfang + static_cast<float>(sekunden) / 9.0f; }

DatumZeit Vorschau_Datum(int jahr, int tag) { return datum(jahr, 1, 1) + (tag - 1); }

// floor drops the time of day, so 1 February gives 31 + 1 = 32 at any hour.
int Tag_im_Jahr(DatumZeit d) {
    const int jahr = kalendertag(d).jahr;
    return static_cast<int>(std::floor(d) - datum(jahr, 1, 1)) + 1;
}

std::string Vorschau_Datumtext(DatumZeit d) {
    static const char* const kTage[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag",
                                        "Samstag"};
    // The remainder turns weekday 7 into index 0, where the table has Sunday; 1 to 6 stay Monday
    // to Saturday.
    return std::string("Datum: ") + kTage[iso_wochentag(d) % 7] + " " + datum_text(d);
}

namespace {
std::string punkt_text(const Tageszeit& z) {
    std::string s = Sonnenzeit_Text(z);
    for (char& c : s)
        if (c == ':') c = '.';
    return s;
}
} // namespace

Vorschau Uhr_Astro_Vorschau(const Astro_Felder& f, int jahr, int tag) {
    Vorschau v;
    v.sichtbar = {f.check[2], f.check[3], f.check[0], f.check[1]};
    const bool l1 = f.check[0], l2 = f.check[1];
    const int L1 = l1 ? sekunden_von(f.feld(16)) : 0;
    const int L2 = l2 ? sekunden_von(f.feld(17)) : 0;
    if (l1) v.limite_frueh = Achse_x(L1);
    if (l2) v.limite_spaet = Achse_x(L2);
    // An unticked shift counts as 0, so the early and late times below then equal the switching
    // time itself.
    const int R1 = f.check[2] ? sekunden_von(f.feld(18)) : 0;
    const int R2 = f.check[3] ? sekunden_von(f.feld(19)) : 0;

    // Modes without the sun end here: the typed time is the switching time, and the limits are not
    // compared with it.
    if (!ist_sonnenmodus(f.modus)) {
        const int t0 = sekunden_von(f.feld(14));
        v.schaltzeit = Achse_x(t0);
        v.status = f.feld(14);
        v.status_links = Achse_x(t0);
        if (f.modus == 1) {
            if (f.check[2]) v.zufall_frueh = Achse_x(t0 - R1);
            if (f.check[3]) v.zufall_spaet = Achse_x(t0 + R2);
        }
        return v;
    }

    v.sonne = true;
    const DatumZeit d = Vorschau_Datum(jahr, tag);
    const Tageszeit auf = Sonnenzeit_Ortszeit(true, d);
    const Tageszeit unter = Sonnenzeit_Ortszeit(false, d);
    v.sommerzeit = Ist_Sommerzeit(d) != 0;
    v.aufgang_text = punkt_text(auf);
    v.untergang_text = punkt_text(unter);
    // Read back from the displayed text, so that marker and caption show the same second.
    const int SR = sekunden_von(v.aufgang_text);
    const int SS = sekunden_von(v.untergang_text);
    v.aufgang = Achse_x(SR);
    v.untergang = Achse_x(SS);
    v.datum_text = Vorschau_Datumtext(d);

    const int S = ist_aufgangsmodus(f.modus) ? SR : SS;
    const int V = f.versatzart != 0 ? sekunden_von(f.feld(15)) : 0;
    // Direction 1 subtracts the offset, 2 adds it. Sunrise at 06.30.00 (23400 s) less 00.30.00
    // (1800 s) gives 21600 s.
    const int T = f.versatzart == 1 ? S - V : f.versatzart == 2 ? S + V : S;
    v.schaltzeit = Achse_x(T);
    v.status_links = Achse_x(T) - 500.0f;
    v.status = "Schaltzeit ok";
    if (f.check[2]) v.zufall_frueh = Achse_x(T - R1);
    if (f.check[3]) v.zufall_spaet = Achse_x(T + R2);

    // A time exactly on a limit still counts as ok. Beyond it the line stays at the computed time
    // and is dotted; the limit's kind picks the status text. While the early limit is not after
    // the late one, at most one of these two tests holds.
    if (l2 && T > L2) {
        v.schaltzeit_gepunktet = true;
        v.status = f.limite_spaet_art == 0 ? "Schaltzeit bei Limite" : "Schaltzeit unterdrückt";
    }
    if (l1 && T < L1) {
        v.schaltzeit_gepunktet = true;
        v.status = f.limite_frueh_art == 0 ? "Schaltzeit bei Limite" : "Schaltzeit unterdrückt";
    }
    // The shifted ends are tested against both limits, because a shift can carry a permitted
    // switching time across either one.
    const int spaet = T + R2, frueh = T - R1;
    // The end of the axis line lies at 24:01:48.
    v.zufall_spaet_gepunktet = (l2 && spaet > L2) || (l1 && spaet < L1) || spaet > 86508;
    v.zufall_frueh_gepunktet = (l2 && frueh > L2) || (l1 && frueh < L1);
    return v;
}

} // namespace rir
