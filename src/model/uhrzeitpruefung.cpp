/*
 * Works out which time fields a clock entry's mode uses and holds each text against its bound.
 * Uhrzeit_Regeln builds the list of rules, Uhrzeit_pruefen applies one rule to one text, and
 * Uhr_Eintrag_Zeiten_pruefen runs both over a stored entry and collects what does not hold. The
 * two limits are compared with each other only when no single field had a fault.
 */
#include "model/uhrzeitpruefung.h"

#include "model/wertpruefung.h"

namespace rir {

std::vector<Uhrzeit_Regel> Uhrzeit_Regeln(int modus, int versatzart, const std::array<bool, 4>& haken) {
    std::vector<Uhrzeit_Regel> r;
    const bool sonne = ist_sonnenmodus(modus);
    const bool aufgang = ist_aufgangsmodus(modus);
    if (modus == 0 || modus == 1) r.push_back({14, Zeitgrenze::Keine, ""});
    if (ist_zufallsmodus(modus) && haken[2]) r.push_back({18, Zeitgrenze::Maximum, "00.30.00"});
    if (ist_zufallsmodus(modus) && haken[3]) r.push_back({19, Zeitgrenze::Maximum, "00.30.00"});
    if (sonne && versatzart != 0) r.push_back({15, Zeitgrenze::Maximum, "02.00.00"});
    // Each limit is bounded on its outer side only: modes 2 and 3 take an early limit from
    // 01.00.00, modes 4 and 5 from 13.00.00. So 12.00.00 passes as an early limit in mode 2.
    if (sonne && haken[0]) r.push_back({16, Zeitgrenze::Minimum, aufgang ? "01.00.00" : "13.00.00"});
    if (sonne && haken[1]) r.push_back({17, Zeitgrenze::Maximum, aufgang ? "11.00.00" : "23.00.00"});
    return r;
}

Uhrzeit_Befund Uhrzeit_pruefen(const std::string& text, const Uhrzeit_Regel& regel) {
    Uhrzeit_Befund b;
    const Zeitlesung l = Zeittext_lesen(text);
    b.fehler = Zeitfehler_Text(l.fehler, "Richtig: hh.mm.ss");
    // A faulty text leaves sekunden at 0, so going on could report a minimum breach on top of the
    // fault.
    if (!b.fehler.empty() || regel.art == Zeitgrenze::Keine) return b;
    const int grenze = Zeittext_lesen(regel.grenze).sekunden;
    // The bound itself passes: 02.00.00 is 7200 seconds and stays, 02.00.01 is 7201 and gets the
    // bound.
    if (regel.art == Zeitgrenze::Maximum && l.sekunden > grenze) {
        b.grenze = regel.grenze;
        b.meldung = "Maximalwert eingesetzt";
    } else if (regel.art == Zeitgrenze::Minimum && l.sekunden < grenze) {
        b.grenze = regel.grenze;
        b.meldung = "Minimalwert eingesetzt";
    }
    return b;
}

bool Limiten_verkehrt(int modus, const std::array<bool, 4>& haken, const std::string& frueh,
                      const std::string& spaet) {
    if (!ist_sonnenmodus(modus) || !haken[0] || !haken[1]) return false;
    const Zeitlesung f = Zeittext_lesen(frueh), s = Zeittext_lesen(spaet);
    return f.fehler == Zeitfehler::Keiner && s.fehler == Zeitfehler::Keiner && f.sekunden > s.sekunden;
}

std::vector<Uhrzeit_Mangel> Uhr_Eintrag_Zeiten_pruefen(const Projekt& p, int e) {
    std::vector<Uhrzeit_Mangel> m;
    const auto i = static_cast<std::size_t>(e);
    const std::string& zeittext = p.Uhr_Zeittext[i];
    if (zeittext.empty()) return m;
    const int modus = p.Uhr_Astro_Modus[i];
    // Must come before the rules: mode 6 matches none of them and would yield an empty list, as if
    // nothing were wrong.
    if (modus < 0 || modus > 5) {
        m.push_back({0, std::to_string(modus), "keine der sechs Arten"});
        return m;
    }
    const int versatzart = p.Uhr_Versatz_Art[i] >= 0 && p.Uhr_Versatz_Art[i] <= 2 ? p.Uhr_Versatz_Art[i] : 0;
    // The order follows the field numbers 14 to 19, so feld - 14 is the index below. Mode 1 keeps
    // only the first eight bytes: "06.30.00 mit Zufall" is checked as "06.30.00".
    const std::array<std::string, 6> text = {modus == 1 ? zeittext.substr(0, 8) : zeittext,
                                             p.Uhr_Versatz[i],      p.Uhr_Limite_frueh[i], p.Uhr_Limite_spaet[i],
                                             p.Uhr_Zufall_frueh[i], p.Uhr_Zufall_spaet[i]};
    const std::array<bool, 4> haken = {!text[2].empty(), !text[3].empty(), !text[4].empty(), !text[5].empty()};
    for (const Uhrzeit_Regel& g : Uhrzeit_Regeln(modus, versatzart, haken)) {
        const std::string& t = text[static_cast<std::size_t>(g.feld - 14)];
        const Uhrzeit_Befund b = Uhrzeit_pruefen(t, g);
        const std::string gespeichert = g.feld == 14 ? zeittext : t;
        if (!b.fehler.empty())
            m.push_back({g.feld, gespeichert, ""});
        else if (!b.grenze.empty())
            m.push_back({g.feld, gespeichert,
                         (g.art == Zeitgrenze::Maximum ? "höchstens " : "frühestens ") + std::string(g.grenze)});
    }
    // Both limits can pass alone and still be reversed, such as 10.00.00 and 09.00.00 in mode 2;
    // equal limits are accepted.
    if (m.empty() && Limiten_verkehrt(modus, haken, text[2], text[3]))
        m.push_back({16, text[2], "später als \"Wenn später als\" " + text[3]});
    return m;
}

} // namespace rir
