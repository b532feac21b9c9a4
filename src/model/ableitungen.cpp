#include "model/ableitungen.h"

#include "model/eingangstabellen.h"
#include "model/zahltext.h"

namespace rir {

namespace {

int thermostatadresse(int typ, int a) { return Thermostat_Adresse(typ, a).value_or(-1); }

// The refusal of module x as both: polled by the device at slot d as type
// `typ` at address a, and page of the sender from module `anfang`.
std::string doppelt_beschrieben(const Projekt& p, int x, int d, int typ, int a, int anfang) {
    return "Die Baugruppe I" + std::to_string(x) + " wäre zugleich die Thermostat-Adresse des Apparats " +
           Baumapparat_nennen(p, d, typ, a) + " im Installationsbaum und die Seite " + std::to_string(x - anfang + 1) +
           " des Mehrfachsenders ab I" + std::to_string(anfang) +
           " im Fenster der Baugruppen (Eingänge mit Strg+Alt). Ein Mehrfachsender hat keinen Thermostat-Eingang, "
           "der Thermostat ließe ihren Eingang 1 abfragen. Bitte geben Sie dem Apparat eine andere Adresse oder "
           "einen anderen Typ, oder löschen Sie zuerst den Mehrfachsender (\"IR-Sender löschen\").";
}

} // namespace

std::string Baumapparat_nennen(const Projekt& p, int d, int typ, int a) {
    const auto c = static_cast<std::size_t>(d / 16);
    return "Typ " + std::to_string(typ) + " an Adresse " + std::to_string(a) + " der Kombination \"" +
           p.Kombi_Standort[c] + " - " + p.Kombi_Bezeichnung[c] + "\"";
}

std::optional<int> Thermostat_Adresse(int typ, int a) {
    int x = -1;
    if (typ == 39) x = a;
    if (typ == 40 || typ == 78) x = a + 2;
    if (a < 0 || x < 0 || x >= kBusadressen) return std::nullopt;
    return x;
}

std::optional<int> Mehrfachsender_Anfang(const Projekt& p, int baugruppe) {
    if (baugruppe < 0 || baugruppe >= kBusadressen) return std::nullopt;
    const int typ = p.TasterTyp[static_cast<std::size_t>(baugruppe)];
    if (typ < 70 || typ > 75) return std::nullopt;
    return baugruppe - (typ - 70);
}

std::optional<std::string> Thermostat_pruefen(const Projekt& p, int d, int typ, int a) {
    if (d < 0 || d >= kApparate) return std::nullopt;
    const auto x = Thermostat_Adresse(typ, a);
    if (!x) return std::nullopt;
    const auto anfang = Mehrfachsender_Anfang(p, *x);
    if (!anfang) return std::nullopt;
    return doppelt_beschrieben(p, *x, d, typ, a, *anfang);
}

std::optional<std::string> Mehrfachsender_pruefen(const Projekt& p, int anfang) {
    for (int x = anfang; x < anfang + 6 && x < kBusadressen; ++x) {
        const auto t = Baum_Thermoflag(p, x);
        if (!t || t->flag == 0) continue;
        const auto a = Busadresse(p.Apparat_Adresse[static_cast<std::size_t>(t->d)]);
        if (a) return doppelt_beschrieben(p, x, t->d, p.Apparat_Typ[static_cast<std::size_t>(t->d)], *a, anfang);
    }
    return std::nullopt;
}

void Schnappschuss_nehmen(const Projekt& p, Arbeitsdaten& a) {
    a.Enocean_ID_vorher = p.Enocean_ID;
    a.Enocean_Schluessel_vorher = p.Enocean_Schluessel;
    a.Enocean_Ort_vorher = p.Enocean_Ort;
    a.Enocean_Empfaenger_vorher = p.Enocean_Empfaenger;
    a.Enocean_Typ_vorher = p.Enocean_Typ;
    a.Enocean_Lux_vorher = p.Enocean_Lux;
    a.Enocean_Option3_vorher = p.Enocean_Option3;
    a.Enocean_Option4_vorher = p.Enocean_Option4;
    a.Apparat_Adresse_vorher = p.Apparat_Adresse;
    a.Apparat_Anzahl_vorher = p.Apparat_Anzahl;
    a.Apparat_Typ_vorher = p.Apparat_Typ;
    a.Schnappschuss_gilt = true;
}

void Schnappschuss_verwerfen(Arbeitsdaten& a) { a.Schnappschuss_gilt = false; }

void LED_Tabelle_ableiten(Projekt& p, const Arbeitsdaten* sitzung) {
    // The tree decides the flags of the addresses its devices take, and of
    // those a device left during the editor's session; the others belong to
    // the four-key editor.
    for (int d = 0; d < kApparate; ++d) {
        const auto a = Busadresse(p.Apparat_Adresse[d]);
        if (!a) continue;
        for (const int x : Apparat_Belegung(p, d)) p.ThermoFlag[x] = 0;
        if (const int x = thermostatadresse(p.Apparat_Typ[d], *a); x >= 0) p.ThermoFlag[x] = 0;
    }
    if (sitzung && sitzung->Schnappschuss_gilt)
        for (int d = 0; d < kApparate; ++d)
            for (const int x : Belegte_Adressen(sitzung->Apparat_Typ_vorher[d], sitzung->Apparat_Adresse_vorher[d],
                                                sitzung->Apparat_Anzahl_vorher[d]))
                p.ThermoFlag[x] = 0;
    for (int c = 0; c < kKombis; ++c)
        for (int pos = 0; pos < 16; ++pos) {
            const int d = c * 16 + pos;
            const auto a = Busadresse(p.Apparat_Adresse[d]);
            if (!a) continue;
            // A key without a slot of its own has no LED link: the slot it
            // would read is a neighbour's. An input on an address the device
            // leaves to another (a thermostat's free one) is not among its
            // keys, so each input is written by the one device that holds it.
            // An input whose link changes here (one taken from a neighbour
            // before) is sent again.
            for (const Apparattaste& t : Apparat_Tasten(p, c, pos)) {
                const i16 led = t.slot >= 0 ? p.Tasten_LED[t.slot] : kLedKeine;
                if (p.LedAusgang[t.eingang] == led) continue;
                p.LedAusgang[t.eingang] = led;
                p.LedGeaendert[t.eingang / 4] = 1;
            }
            if (const int x = thermostatadresse(p.Apparat_Typ[d], *a); x >= 0) p.ThermoFlag[x] = 1;
        }
}

std::optional<Baum_Thermo> Baum_Thermoflag(const Projekt& p, int x) {
    std::optional<Baum_Thermo> r;
    if (x < 0 || x >= kBusadressen) return r;
    // As the derivation: every address a device uses is cleared first, then
    // every thermostat sets its own, whatever device uses that address.
    for (int d = 0; d < kApparate; ++d) {
        const auto a = Busadresse(p.Apparat_Adresse[d]);
        if (!a) continue;
        if (thermostatadresse(p.Apparat_Typ[d], *a) == x) r = Baum_Thermo{d, 1};
        if (r && r->flag == 1) continue;
        for (const int y : Apparat_Belegung(p, d))
            if (y == x) r = Baum_Thermo{d, 0};
    }
    return r;
}

void Hat_Funktion_berechnen(Projekt& p) {
    for (int e = 0; e < kEingaenge; ++e) Funktionsmarke_setzen(p, Ereignisart::Taste, e);
}

void Empfaenger_Aenderungen_markieren(Projekt& p, const Arbeitsdaten& a) {
    auto setze = [&](int r) {
        if (r >= 0 && r < kEmpfaenger) p.Empfaenger_geaendert[r] = 1;
    };
    for (int i = 0; i < kApparate; ++i) {
        const int r = p.Enocean_Empfaenger[i];
        if (r >= 0 && r <= 15) {
            if (p.Enocean_ID[i] != a.Enocean_ID_vorher[i] || p.Enocean_Schluessel[i] != a.Enocean_Schluessel_vorher[i] ||
                p.Enocean_Ort[i] != a.Enocean_Ort_vorher[i] || p.Enocean_Typ[i] != a.Enocean_Typ_vorher[i] ||
                p.Enocean_Lux[i] != a.Enocean_Lux_vorher[i] || p.Enocean_Option3[i] != a.Enocean_Option3_vorher[i] ||
                p.Enocean_Option4[i] != a.Enocean_Option4_vorher[i] ||
                p.Apparat_Adresse[i] != a.Apparat_Adresse_vorher[i])
                setze(r);
        }
        if (p.Enocean_Empfaenger[i] != a.Enocean_Empfaenger_vorher[i]) {
            if (a.Enocean_Empfaenger_vorher[i] != 255) setze(a.Enocean_Empfaenger_vorher[i]);
            if (p.Enocean_Empfaenger[i] != 255) setze(p.Enocean_Empfaenger[i]);
        }
    }
}

bool Ableitungen(Projekt& p, Arbeitsdaten* sitzung) {
    const auto led = p.LedAusgang;
    const auto led_geaendert = p.LedGeaendert;
    const auto thermo = p.ThermoFlag;
    const auto hat = p.Taste_HatFunktion;
    const auto taste_geaendert = p.Taste_geaendert;
    const auto empfaenger = p.Empfaenger_geaendert;
    bool anders = Funktionsmarken_angleichen(p) > 0;
    anders = Kameratexte_nachfuehren(p) || anders;
    const bool mit_sitzung = sitzung && sitzung->Schnappschuss_gilt;
    LED_Tabelle_ableiten(p, mit_sitzung ? sitzung : nullptr);
    // The editor derives the input flags whole, lowering a flag without
    // actions too; outside it a stale flag of an older file stays, and the
    // file keeps its rows.
    if (mit_sitzung) {
        Hat_Funktion_berechnen(p);
        Empfaenger_Aenderungen_markieren(p, *sitzung);
        // The marks now hold what changed so far; a receiver download that
        // clears them is not undone by the next run.
        Schnappschuss_nehmen(p, *sitzung);
    }
    anders = anders || led != p.LedAusgang || led_geaendert != p.LedGeaendert || thermo != p.ThermoFlag ||
             hat != p.Taste_HatFunktion || taste_geaendert != p.Taste_geaendert ||
             empfaenger != p.Empfaenger_geaendert;
    if (anders) p.Projekt_geaendert = 1;
    return anders;
}

} // namespace rir
