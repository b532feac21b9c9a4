/*
 * Asks the weather station for its readings and turns the reply into display texts and bar values.
 * Wetterwerte_abfragen opens the link, sends "s", tests the status characters and only then hands
 * the payload to Wetterantwort_lesen. Wetteranzeige_berechnen works on the decoded values alone
 * and needs no link. Each way out of the query closes the link, and werte holds readings only when
 * ok is true.
 */
#include "weather/wetterwerte.h"

#include <algorithm>
#include <cmath>

#include "link/fehlertabellen.h"
#include "link/protokoll.h"
#include "model/hex.h"
#include "weather/wettercodes.h"

namespace rir {

// Same row order as Label24, so a caption and its value share one index. The extern declaration in
// the header gives this const array external linkage; without it the name would be local to this
// unit.
const std::array<const char*, 9> kWetter_Zeilen = {"Sonne Ost",  "Sonne Süd",   "Sonne West",
                                                   "Tageslicht", "Aussentemp.", "Innentemp.",
                                                   "Windgeschw.", "Windrichtung", "Niederschlag"};

namespace {
// The length test comes first because substr throws when the start lies past the end. A field that
// is cut short is passed on as an empty string, not as its remaining digits.
double feld(const std::string& t, std::size_t von, std::size_t n) {
    return Hex_nach_Zahl(t.size() >= von + n ? t.substr(von, n) : std::string{});
}
} // namespace

Wetterwerte Wetterantwort_lesen(const std::string& a) {
    Wetterwerte w;
    w.niederschlag = a.size() > 1 && a[1] == '1';
    // Tenths of a degree counted from 2730: "0B72" is 2930, which gives 20 °C.
    w.aussen = (feld(a, 6, 4) - 2730) / 10;
    w.sonne_sued = feld(a, 10, 2);
    w.sonne_west = feld(a, 12, 2);
    w.sonne_ost = feld(a, 14, 2);
    w.tageslicht = feld(a, 16, 2);
    w.innen = feld(a, 18, 2);
    w.wind = feld(a, 20, 4) / 10;
    return w;
}

Wetteranzeige Wetteranzeige_berechnen(const Wetterwerte& w, bool runden, char dezimal) {
    Wetteranzeige a;
    auto z = [dezimal](double v) { return Zahl_Text(v, dezimal); };
    a.Label24[0] = z(w.sonne_ost) + " kLux";
    a.Label24[1] = z(w.sonne_sued) + " kLux";
    a.Label24[2] = z(w.sonne_west) + " kLux";
    a.Label24[3] = z(w.tageslicht) + " Lux";
    a.Label24[4] = z(w.aussen) + " °C";
    a.Label24[5] = z(w.innen) + " °C";
    a.Label24[6] = z(w.wind) + " m/s";
    a.Label24[7] = "---";
    a.Label24[8] = w.niederschlag ? "Niederschlag" : "Trocken";

    // The bar cannot go below 0, so the outside temperature is shifted by 20: 0..71 stands for
    // -20..51 °C. The tooltip takes the 20 off again.
    const std::array<double, 7> roh = {w.sonne_ost, w.sonne_sued, w.sonne_west, w.tageslicht,
                                       w.aussen + 20, w.innen, w.wind};
    for (std::size_t r = 0; r < 7; ++r) {
        double v = runden ? std::nearbyint(roh[r]) : roh[r];
        a.balken[r] = std::clamp(v, 0.0, static_cast<double>(kBalken_Maximum[r]));
    }
    // Uses the clamped and perhaps rounded bar value, unlike Label24[6]: 10.5 m/s gives 37.8 km/h,
    // but 36 when runden has made it 10. Above 20 m/s it stays at 72.
    const double kmh = std::nearbyint(a.balken[6] * 36) / 10;
    a.tooltip[0] = "Sonne Ost: " + z(a.balken[0]) + " kLux";
    a.tooltip[1] = "Sonne Süd: " + z(a.balken[1]) + " kLux";
    a.tooltip[2] = "Sonne West: " + z(a.balken[2]) + " kLux";
    a.tooltip[3] = "Tageslicht: " + z(a.balken[3]) + " Lux";
    a.tooltip[4] = "Aussentemperatur: " + z(a.balken[4] - 20) + " °C";
    a.tooltip[5] = "Innentemperatur: " + z(a.balken[5]) + " °C";
    a.tooltip[6] = "Windgeschwindigkeit: " + z(a.balken[6]) + " m/s = " + z(kmh) + " km/h";
    a.Label1 = z(kmh) + " km/h";
    return a;
}

Wetterabfrage Wetterwerte_abfragen(Leitung& l, const std::function<void(bool)>& info) {
    Wetterabfrage e;
    Verbindung& v = l.v;
    Verbindung_oeffnen(l);
    if (v.Com_Fehler != 0) {
        melden(l.melder, "SIO: Fehler " + std::to_string(v.Com_Fehler) + " bei Open Port");
        Verbindung_schliessen(l);
        return e;
    }
    // About two seconds on the monotonic clock, so a wait across midnight ends
    // too. When the opening already waited in vain for the controller, the
    // query fails at once: a dead line costs one wait, as in every operation.
    if (!l.stumm) {
        if (info) info(true);
        const std::int64_t ende = l.uhr.monoton_ms() + 2000;
        while (l.uhr.monoton_ms() < ende)
            l.uhr.warten(static_cast<int>(std::min<std::int64_t>(50, ende - l.uhr.monoton_ms())));
        if (info) info(false);
    }

    Befehl_senden(l, "s", v.Timeout_Sek, kAntwort_Wetter);
    if (v.Kommfehler == 1) {
        Antwortcode_oder_zeigen(l.melder, v, kAbfrage_nicht_moeglich);
        Verbindung_schliessen(l);
        return e;
    }
    // Drops the reply's last character and keeps at most 24. The size test stops size() - 1 from
    // wrapping round on an empty reply.
    const std::string a = v.Antwort.substr(0, std::min<std::size_t>(24, v.Antwort.size() ? v.Antwort.size() - 1 : 0));
    e.Text2 = a;
    const char c1 = a.empty() ? '\0' : a[0];
    if (c1 == '0' || c1 == '8') {
        melden(l.melder, c1 == '0' ? "Keine oder defekte Wetterstation" : "Keine Daten von der Wetterstation");
        Verbindung_schliessen(l);
        return e;
    }
    e.niederschlag_text = a.size() > 1 && a[1] == '1' ? "Niederschlag" : "Trocken";
    const char c3 = a.size() > 2 ? a[2] : '\0';
    if (c3 == '8' || c3 == 'C' || c3 == 'E') {
        melden(l.melder, "Wetterstation defekt");
        Verbindung_schliessen(l);
        return e;
    }
    e.werte = Wetterantwort_lesen(a);
    e.ok = true;
    Verbindung_schliessen(l);
    return e;
}

} // namespace rir
