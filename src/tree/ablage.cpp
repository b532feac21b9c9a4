#include "tree/ablage.h"

#include <vector>

#include "devices/geraetetypen.h"
#include "devices/tastenlogik.h"
#include "model/enocean_regeln.h"
#include "tree/installation.h"

namespace rir {

namespace {

bool eingang_ok(int e) { return e >= 0 && e < kEingaenge; }

i16 led_aus(const std::string& s) {
    const auto n = Zahl_aus(s);
    return static_cast<i16>(n ? *n : kLedKeine);
}

Aktionszeile zeile_von(const Projekt& p, int e) {
    Aktionszeile z;
    z.Ausgang = p.Taste_Ausgang[e];
    z.Dimmer = p.Taste_Dimmer[e];
    z.Timer = p.Taste_Timer[e];
    return z;
}

void zeile_leeren(Projekt& p, int e) {
    p.Taste_Timer[e].fill(0);
    p.Taste_Ausgang[e].fill(0);
    for (auto& k : p.Taste_Dimmer[e]) k.fill(0);
}

// Type, address, count, key texts and LEDs and the EnOcean fields.
void kopf_kopieren(const Projekt& p, Apparat_Ablage& ab, int kombi, int pos) {
    const int d = kombi * 16 + pos;
    ab.Typ = p.Apparat_Typ[d];
    ab.Adresse = p.Apparat_Adresse[d];
    ab.Anzahl = p.Apparat_Anzahl[d];
    const int slots = Eigene_Tastenslots(p, kombi, pos);
    for (int j = 0; j < 24; ++j) {
        ab.Tastentext[j].clear();
        ab.Tasten_LED[j] = std::to_string(kLedKeine);
    }
    for (int j = 0; j < slots; ++j) {
        const int t = kombi * 128 + pos * 8 + j;
        ab.Tastentext[j] = p.Tasten_Text[t];
        ab.Tasten_LED[j] = std::to_string(p.Tasten_LED[t]);
    }
    ab.Enocean_ID = p.Enocean_ID[d];
    ab.Enocean_Schluessel = p.Enocean_Schluessel[d];
    ab.Enocean_Ort = p.Enocean_Ort[d];
    ab.Enocean_Empfaenger = p.Enocean_Empfaenger[d];
    ab.Enocean_Typ = p.Enocean_Typ[d];
    ab.Enocean_Lux = p.Enocean_Lux[d];
    ab.Enocean_Option3 = p.Enocean_Option3[d];
    ab.Enocean_Option4 = p.Enocean_Option4[d];
}

} // namespace

std::string Apparat_pruefen(const Projekt& p, int d, char art) {
    // A device whose count is missing is still a device: the window offers
    // its type's count before a copy or cut, and a delete takes it as one
    // of its type.
    const bool geraet = p.Apparat_Typ[d] != kApparatLeer;
    if (p.Apparat_Anzahl[d].empty() && !geraet)
        return art == 'k' ? "Nichts zu kopieren" : art == 'a' ? "Nichts auszuschneiden" : "Nichts zu löschen";
    if (!geraet)
        return art == 'k'   ? "Nichts zu kopieren, kein Apparat an dieser Stelle"
               : art == 'a' ? "Nichts zu auszuschneiden, kein Apparat an dieser Stelle"
                            : "Nichts zu löschen, kein Apparat an dieser Stelle";
    return {};
}

void Apparat_kopieren(const Projekt& p, Arbeitsdaten& a, Apparat_Ablage& ab, int kombi, int pos) {
    ab.Modus = 1;
    kopf_kopieren(p, ab, kombi, pos);
    ab.Zeilen.clear();
    ab.Kameratasten.clear();
    const auto adr = Busadresse(ab.Adresse);
    if (!adr) return;
    auto& ablage = a.App_Taste_Ablage;
    for (auto& e : ablage) App_Element_loeschen(e);
    // Only the inputs of the addresses it uses: those of a thermostat's free
    // address are the device's placed there, and a copy does not take them.
    for (const Apparattaste& t : Apparat_Tasten(p, kombi, pos)) {
        ab.Zeilen[t.eingang] = Eingang_lesen(p, t.eingang);
        ablage[t.k] = p.App_Taste[t.eingang];
    }
}

void Apparat_ausschneiden(Projekt& p, Arbeitsdaten& a, Apparat_Ablage& ab, int kombi, int pos) {
    Apparat_kopieren(p, a, ab, kombi, pos);
    ab.Modus = 0;
    for (const auto& [e, inhalt] : ab.Zeilen)
        if (auto v = Kameraverweise(p, e); !v.empty()) ab.Kameratasten[e] = std::move(v);
    Apparat_loeschen(p, kombi, pos);
}

void Apparat_loeschen(Projekt& p, int kombi, int pos) {
    if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return;
    const int d = kombi * 16 + pos;
    // Its inputs are those of its count, or of its type's when its own is
    // missing or damaged, so a device placed at its address later starts
    // without its actions; an address another device holds stays that one's.
    const std::vector<int> adressen = Apparat_Adressen(p, d);
    // Its key slots are those of its type's count when its own count is
    // missing or one its type cannot have (what the key panel showed), so a
    // device placed here later starts empty.
    if (!Apparat_Adressenzahl(p, d))
        if (const Geraetetyp* g = Geraetetyp_von(p.Apparat_Typ[d])) p.Apparat_Anzahl[d] = std::to_string(g->adressen);
    // Only its own key slots: a following device keeps its texts and LEDs.
    const int slots = Eigene_Tastenslots(p, kombi, pos);
    for (int j = 0; j < slots; ++j) {
        const int t = kombi * 128 + pos * 8 + j;
        p.Tasten_Text[t].clear();
        p.Tasten_LED[t] = kLedKeine;
    }
    p.Apparat_Typ[d] = kApparatLeer;
    p.Apparat_Adresse[d].clear();
    p.Apparat_Anzahl[d].clear();
    Enocean_Felder_leeren(p, d);
    for (const int x : adressen) {
        for (int e = 4 * x; e < 4 * x + 4; ++e) Eingang_freigeben(p, e);
        p.LedGeaendert[x] = 1;
    }
}

std::string Apparat_Loeschen_Frage(const Projekt& p, int kombi, int pos) {
    const int d = kombi * 16 + pos;
    // The question names the device: the keys may have moved since the user
    // chose it.
    return "Der Apparat " + Apparat_benennen(p, d) + " wird endgültig gelöscht." +
           Kameraverweise_nennen(p, Apparat_Adressen(p, d)) + " Wollen Sie das?";
}

std::string Apparat_Ersetzen_Frage(const Projekt& p, int kombi, int pos) {
    return "An dieser Stelle ist schon ein Apparat. Er wird mit seinen Tastentexten, Aktionen und Eigenschaften "
           "endgültig gelöscht und durch den Apparat aus der Zwischenablage ersetzt." +
           Kameraverweise_nennen(p, Apparat_Adressen(p, kombi * 16 + pos)) + " Wollen Sie das?";
}

void Ablage_Eingaenge_einsetzen(Projekt& p, const Arbeitsdaten& a, const Apparat_Ablage& ab, int alt, int neu) {
    if (alt < 0 || neu < 0 || alt >= kBusadressen || neu >= kBusadressen) return;
    const int c = Anzahl_fuer_Typ(ab.Typ, ab.Anzahl).value_or(0);
    for (int i = 0; i < 4 * c && i < 24; ++i) {
        const int o = 4 * alt + i, n = 4 * neu + i;
        if (!eingang_ok(n)) break;
        // An address the device leaves to another keeps that one's inputs.
        if (!Typ_nutzt_Adresse(ab.Typ, i / 4)) continue;
        const auto z = ab.Zeilen.find(o);
        Eingangsinhalt q = z == ab.Zeilen.end() ? Eingangsinhalt{} : z->second;
        // The app record comes from the shared store, which a key copied
        // since may have changed.
        q.App = a.App_Taste_Ablage[i];
        Eingang_schreiben(p, n, q);
        if (ab.Modus == 0)
            if (const auto k = ab.Kameratasten.find(o); k != ab.Kameratasten.end())
                for (const Kameraverweis& v : k->second) Kameraverweis_setzen(p, v, n);
    }
    for (const int x : Genutzte_Adressen(ab.Typ, alt, c)) p.LedGeaendert[x] = 1;
    for (const int x : Genutzte_Adressen(ab.Typ, neu, c)) p.LedGeaendert[x] = 1;
}

std::string Ablage_Adresse_pruefen(const Projekt& p, const Apparat_Ablage& ab, int d, int neu) {
    if (auto nein = Thermostat_pruefen(p, d, ab.Typ, neu)) return *nein;
    const auto alt = Busadresse(ab.Adresse);
    if (ab.Modus == 0 && alt && *alt != 0 && neu == 0 && Typ_nutzt_Adresse(ab.Typ, 0))
        if (const auto k = ab.Kameratasten.find(4 * *alt); k != ab.Kameratasten.end())
            if (const std::string nein =
                    Kameraverweise_ohne_Eingang0(k->second, "Die Taste 1 des Apparats in der Zwischenablage");
                !nein.empty())
                return nein + " Bitte wählen Sie eine andere Adresse.";
    return {};
}

void Ablage_Apparat_einsetzen(Projekt& p, const Apparat_Ablage& ab, int kombi, int pos) {
    if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return;
    const int d = kombi * 16 + pos;
    p.Apparat_Typ[d] = ab.Typ;
    p.Apparat_Adresse[d] = ab.Adresse;
    p.Apparat_Anzahl[d] = ab.Anzahl;
    const int slots = Eigene_Tastenslots(p, kombi, pos);
    for (int j = 0; j < slots; ++j) {
        const int t = kombi * 128 + pos * 8 + j;
        p.Tasten_Text[t] = ab.Tastentext[j];
        p.Tasten_LED[t] = led_aus(ab.Tasten_LED[j]);
    }
    if (ab.Modus == 1) {
        // A copy is no second radio sender.
        Sender_Zuordnung_leeren(p, d);
    } else {
        p.Enocean_ID[d] = ab.Enocean_ID;
        p.Enocean_Schluessel[d] = ab.Enocean_Schluessel;
        p.Enocean_Ort[d] = ab.Enocean_Ort;
        p.Enocean_Empfaenger[d] = ab.Enocean_Empfaenger;
    }
    // The kind follows the type, as when the type is chosen: a transmitter
    // from a file that holds no EnOcean fields carries none of its own.
    p.Enocean_Typ[d] = ab.Enocean_Typ;
    Enocean_Art_setzen(p, d);
    p.Enocean_Lux[d] = ab.Enocean_Lux;
    p.Enocean_Option3[d] = ab.Enocean_Option3;
    p.Enocean_Option4[d] = ab.Enocean_Option4;
}

void Taste_kopieren(const Projekt& p, Tasten_Ablage& ab, int slot, int e) {
    if (!eingang_ok(e)) return;
    const bool eigen = slot >= 0 && slot < kTasten;
    ab.Tastentext = eigen ? p.Tasten_Text[slot] : std::string();
    ab.Tasten_LED = eigen ? p.Tasten_LED[slot] : kLedKeine;
    ab.App = p.App_Taste[e];
    ab.Zeile = zeile_von(p, e);
    ab.Kameratasten.clear();
    ab.voll = true;
    ab.ausgeschnitten = false;
}

void Taste_ausschneiden(Projekt& p, Tasten_Ablage& ab, int typ, int slot, int e) {
    if (!eingang_ok(e)) return;
    Taste_kopieren(p, ab, slot, e);
    ab.Kameratasten = Kameraverweise(p, e);
    ab.ausgeschnitten = true;
    Taste_loeschen(p, typ, slot, e);
}

void Taste_loeschen(Projekt& p, int typ, int slot, int e) {
    if (!eingang_ok(e)) return;
    if (slot >= 0 && slot < kTasten && typ != 45 && typ != 69 && typ != 72 && typ != 76 && typ != 89) {
        p.Tasten_Text[slot].clear();
        p.Tasten_LED[slot] = kLedKeine;
    }
    App_Element_loeschen(p, e);
    zeile_leeren(p, e);
    // The has-action flag follows the actions as they go, not only when the
    // editor derives its tables on closing.
    Funktionsmarke_setzen(p, Ereignisart::Taste, e);
    for (const Kameraverweis& v : Kameraverweise(p, e)) Kameraverweis_setzen(p, v, -1);
}

bool Taste_einfuegen(Projekt& p, Tasten_Ablage& ab, int slot, int e) {
    if (!ab.voll || !eingang_ok(e)) return false;
    if (slot >= 0 && slot < kTasten) {
        p.Tasten_Text[slot] = ab.Tastentext;
        p.Tasten_LED[slot] = ab.Tasten_LED;
    }
    p.App_Taste[e] = ab.App;
    p.Taste_Timer[e] = ab.Zeile.Timer;
    p.Taste_Ausgang[e] = ab.Zeile.Ausgang;
    p.Taste_Dimmer[e] = ab.Zeile.Dimmer;
    Funktionsmarke_setzen(p, Ereignisart::Taste, e);
    // The key it replaces goes with its camera keys; a cut key brings its
    // own, once: a camera names one key.
    for (const Kameraverweis& v : Kameraverweise(p, e)) Kameraverweis_setzen(p, v, -1);
    for (const Kameraverweis& v : ab.Kameratasten) Kameraverweis_setzen(p, v, e);
    ab.Kameratasten.clear();
    return true;
}

std::string Taste_Eingang_pruefen(const Tasten_Ablage& ab, int e) {
    if (e != 0) return {};
    const std::string nein = Kameraverweise_ohne_Eingang0(ab.Kameratasten, "Die Taste in der Zwischenablage");
    return nein.empty() ? nein : nein + " Bitte fügen Sie sie bei einer anderen Taste ein.";
}

std::string Taste_Loeschen_Frage(const Projekt& p, int typ, int slot, int e, int adresse, int k,
                                 const std::string& was, const Tasten_Ablage* statt) {
    if (!eingang_ok(e)) return {};
    const bool eigen = slot >= 0 && slot < kTasten;
    // A paste writes the slot's text and LED; a delete leaves those of the
    // slots several events share.
    const bool geteilt = typ == 45 || typ == 69 || typ == 72 || typ == 76 || typ == 89;
    const bool slot_weg = eigen && (statt || !geteilt);
    const std::string text = eigen ? p.Tasten_Text[slot] : std::string();
    const Aktionszeile leer{}, zeile = zeile_von(p, e), neu = statt ? statt->Zeile : leer;
    App_Eigenschaften app_leer;
    App_Element_loeschen(app_leer);
    const App_Eigenschaften& app = p.App_Taste[e];
    const App_Eigenschaften& app_neu = statt ? statt->App : app_leer;
    // Two records alike; the empty one and the defaults are both "none".
    auto gleich = [](const App_Eigenschaften& a, const App_Eigenschaften& b) {
        App_Eigenschaften x;
        App_Element_loeschen(x);
        return a == b || ((a == App_Eigenschaften{} || a == x) && (b == App_Eigenschaften{} || b == x));
    };
    std::vector<std::string> teile;
    if (slot_weg && !text.empty() && text != (statt ? statt->Tastentext : std::string())) teile.push_back("Tastentext");
    if (slot_weg && p.Tasten_LED[slot] != kLedKeine && p.Tasten_LED[slot] != (statt ? statt->Tasten_LED : kLedKeine))
        teile.push_back("LED-Verknüpfung");
    if ((zeile.Ausgang != leer.Ausgang || zeile.Dimmer != leer.Dimmer || zeile.Timer != leer.Timer) &&
        (zeile.Ausgang != neu.Ausgang || zeile.Dimmer != neu.Dimmer || zeile.Timer != neu.Timer))
        teile.push_back("Aktionen");
    if (!gleich(app, app_leer) && !gleich(app, app_neu)) teile.push_back("RARodo-Eigenschaften");
    // The camera keys that name it go with it, whatever takes its place.
    const std::string kameras = Kameraverweise_nennen(Kameraverweise(p, e));
    if (teile.empty() && kameras.empty()) return {};
    std::string liste;
    for (std::size_t i = 0; i < teile.size(); ++i)
        liste += (i == 0 ? "" : i + 1 == teile.size() ? " und " : ", ") + teile[i];
    const std::string taste = "Die Taste " + std::to_string(k + 1) +
                              (text.empty() ? std::string() : " \"" + text + "\"") + " (Adresse " +
                              std::to_string(adresse + k / 4) + ", internes Ereignis " + std::to_string(e) + ")";
    return (teile.empty() ? taste + " wird " + was + "." : taste + " hat " + liste + ". Das wird " + was + ".") +
           kameras + " Wollen Sie das?";
}

} // namespace rir
