/*
 * Clears, moves and re-types what the project's parallel tables hold for an input event, with four
 * inputs to a bus address. Content is read and written as one Eingangsinhalt, and clearing,
 * freeing and moving all end in Eingang_schreiben, which sets the change mark. Camera keys point
 * at inputs by number, so they are found by scanning the cameras and rewritten in the split fields
 * and the raw record together. A re-typing is planned by Umtypen_freigeben, and both the question
 * and the clearing follow that plan; it reads the old type from the project, so both must run
 * before the new type is stored.
 */
#include "model/eingangstabellen.h"

#include <algorithm>

#include "model/enocean_regeln.h"
#include "model/projektdatei.h"
#include "model/zahltext.h"

namespace rir {

namespace {
bool eingang_ok(int e) { return e >= 0 && e < kEingaenge; }

// Indices into Projekt::kKameraFelder for key 1; key 2 lies one further, hence the "+ t" with t 0
// or 1. The tag closing a field is numbered one higher: field 10 ends with "@11#".
constexpr std::size_t kFeld_Taste1 = 10, kFeld_Tastentext1 = 12;

// Two digits, so f must stay below 100; 7 gives "@07#". The fixed length of four is what
// kamerafeld_setzen skips after the last tag.
std::string kameratag(std::size_t f) {
    return {'@', static_cast<char>('0' + f / 10), static_cast<char>('0' + f % 10), '#'};
}

// Whether a table holds anything at input e or key slot t, as a clearing
// would lose it.
bool aktionen_belegt(const Projekt& p, int e) { return eingang_ok(e) && Taste_hat_Aktionen(p, e); }
// Two states count as empty, the reset record and the default-constructed one; with only one of
// them tested, an untouched input could be reported as holding app properties.
bool app_belegt(const Projekt& p, int e) {
    if (!eingang_ok(e)) return false;
    const App_Eigenschaften& a = p.App_Taste[e];
    return !(a == Eingangsinhalt::App_leer() || a == App_Eigenschaften{});
}
bool slot_ok(int t) { return t >= 0 && t < kTasten; }
bool text_belegt(const Projekt& p, int t) { return slot_ok(t) && !p.Tasten_Text[t].empty(); }
bool led_belegt(const Projekt& p, int t) { return slot_ok(t) && p.Tasten_LED[t] != kLedKeine; }
} // namespace

const std::vector<Eingangstabelle>& Eingangstabellen() {
    using F = Tabellenfolge;
    // Built once, on the first call. The order of entries is the order of the words in
    // Inhalt_nennen, and tables sharing a word also share the check behind it.
    static const std::vector<Eingangstabelle> liste = {
        // per key slot of the tree: first, as the key panel shows a key
        {"Tasten_Text", F::Tastenslot, "Tastentexte", text_belegt},
        {"Tasten_LED", F::Tastenslot, "LED-Verknüpfungen", led_belegt},
        // per input event
        {"Taste_Ausgang", F::Eingang, "Aktionen", aktionen_belegt},
        {"Taste_Dimmer", F::Eingang, "Aktionen", aktionen_belegt},
        {"Taste_Timer", F::Eingang, "Aktionen", aktionen_belegt},
        {"App_Taste", F::Eingang, "RARodo-Eigenschaften", app_belegt},
        {"Taste_HatFunktion", F::Eingang},
        {"Kamera_Taste1", F::Verweis},
        {"Kamera_Taste2", F::Verweis},
        {"Kamera_Tastentext1", F::Verweis},
        {"Kamera_Tastentext2", F::Verweis},
        {"Taste_geaendert", F::Marke},
        {"LedAusgang", F::Abgeleitet},
        {"EingangText", F::Vierer},
        // per bus address
        {"LedGeaendert", F::Marke},
        {"ThermoFlag", F::Abgeleitet},
        {"BaugruppeText", F::Vierer},
        {"TasterTyp", F::Vierer},
        // per device slot
        {"Enocean_ID", F::Apparat},
        {"Enocean_Schluessel", F::Apparat},
        {"Enocean_Ort", F::Apparat},
        {"Enocean_Empfaenger", F::Apparat},
        {"Enocean_Typ", F::Apparat},
        {"Enocean_Lux", F::Apparat},
        {"Enocean_Option3", F::Apparat},
        {"Enocean_Option4", F::Apparat},
    };
    return liste;
}

std::string Inhalt_nennen(const Projekt& p, const std::vector<int>& eingaenge, const std::vector<int>& tastenslots) {
    std::vector<std::string> woerter;
    for (const Eingangstabelle& t : Eingangstabellen()) {
        if (!t.wort || !t.belegt) continue;
        // The list holds std::string, so this compares the text and not the pointers. Three tables
        // say "Aktionen", and the word appears once.
        if (std::find(woerter.begin(), woerter.end(), t.wort) != woerter.end()) continue;
        const auto& stellen = t.folge == Tabellenfolge::Tastenslot ? tastenslots : eingaenge;
        if (std::any_of(stellen.begin(), stellen.end(), [&](int i) { return t.belegt(p, i); }))
            woerter.emplace_back(t.wort);
    }
    std::string s;
    // One word stands alone, two give "A und B", three give "A, B und C": only the last joint
    // takes " und ".
    for (std::size_t i = 0; i < woerter.size(); ++i)
        s += (i == 0 ? "" : i + 1 == woerter.size() ? " und " : ", ") + woerter[i];
    return s;
}

App_Eigenschaften Eingangsinhalt::App_leer() {
    App_Eigenschaften e;
    App_Element_loeschen(e);
    return e;
}

// An input out of range reads as empty content, which a caller cannot tell from an input that
// holds nothing.
Eingangsinhalt Eingang_lesen(const Projekt& p, int e) {
    Eingangsinhalt i;
    if (!eingang_ok(e)) return i;
    i.Ausgang = p.Taste_Ausgang[e];
    i.Dimmer = p.Taste_Dimmer[e];
    i.Timer = p.Taste_Timer[e];
    i.App = p.App_Taste[e];
    i.HatFunktion = p.Taste_HatFunktion[e];
    return i;
}

// HatFunktion is not compared: an input with only that flag set counts as empty, though
// Eingang_lesen and Eingang_schreiben carry the flag along.
bool Eingang_belegt(const Eingangsinhalt& i) {
    static const Eingangsinhalt leer;
    return i.Ausgang != leer.Ausgang || i.Dimmer != leer.Dimmer || i.Timer != leer.Timer ||
           !(i.App == leer.App || i.App == App_Eigenschaften{});
}

// The mark is set even when the content equals what was there. The LED link and the camera keys
// are not touched here.
void Eingang_schreiben(Projekt& p, int e, const Eingangsinhalt& i) {
    if (!eingang_ok(e)) return;
    p.Taste_Ausgang[e] = i.Ausgang;
    p.Taste_Dimmer[e] = i.Dimmer;
    p.Taste_Timer[e] = i.Timer;
    p.App_Taste[e] = i.App;
    p.Taste_HatFunktion[e] = i.HatFunktion;
    p.Taste_geaendert[e] = 1;
}

void Eingang_leeren(Projekt& p, int e) {
    if (!eingang_ok(e)) return;
    Eingang_schreiben(p, e, Eingangsinhalt{});
    // Kameraverweise returns its own list, so the camera records can be rewritten while the loop
    // runs over it.
    for (const Kameraverweis& v : Kameraverweise(p, e)) Kameraverweis_setzen(p, v, -1);
}

void Eingang_freigeben(Projekt& p, int e) {
    if (!eingang_ok(e)) return;
    Eingang_leeren(p, e);
    p.LedAusgang[e] = kLedKeine;
}

// The previous content of `nach` is overwritten, while camera keys that already named `nach` go on
// naming it. The LED link of `von` is dropped and not carried over.
void Eingang_verschieben(Projekt& p, int von, int nach) {
    if (!eingang_ok(von) || !eingang_ok(nach) || von == nach) return;
    // Keys and content must be collected before `von` is freed: freeing sets those camera keys to
    // "0", and a later search would find none.
    const auto verweise = Kameraverweise(p, von);
    const Eingangsinhalt i = Eingang_lesen(p, von);
    Eingang_freigeben(p, von);
    Eingang_schreiben(p, nach, i);
    // With `nach` 0 this writes "0", so the keys are lost; Kameraverweise_vor_Eingang0 finds them
    // beforehand.
    for (const Kameraverweis& v : verweise) Kameraverweis_setzen(p, v, nach);
}

std::optional<int> Kameratasten_Eingang(const std::string& wert) {
    int n = 0;
    if (wert.empty() || wert == "0" || !zahl_lesen(wert, n) || n < 1 || n >= kEingaenge) return std::nullopt;
    return n;
}

// Ordered by camera, then key; a camera whose two keys name the same input appears twice. An empty
// optional equals no number, so input 0 has no entries.
std::vector<Kameraverweis> Kameraverweise(const Projekt& p, int e) {
    std::vector<Kameraverweis> v;
    if (!eingang_ok(e)) return v;
    for (int c = 0; c < kKameras; ++c) {
        if (p.Kamera_Datensatz[c] == "X") continue;
        if (Kameratasten_Eingang(p.Kamera_Taste1[c]) == e) v.push_back({c, 0, p.Kamera_Tastentext1[c]});
        if (Kameratasten_Eingang(p.Kamera_Taste2[c]) == e) v.push_back({c, 1, p.Kamera_Tastentext2[c]});
    }
    return v;
}

// Cameras and keys count from 0 inside and from 1 in the text. Each sentence starts with a space
// so that it can be appended to a question.
std::string Kameraverweise_nennen(const std::vector<Kameraverweis>& v) {
    std::string s;
    for (const Kameraverweis& k : v)
        s += " Die IP-Kamera " + std::to_string(k.kamera + 1) + " verliert ihre REZadi-Taste " +
             std::to_string(k.taste + 1) + ".";
    return s;
}

std::string Kameraverweise_nennen(const Projekt& p, const std::vector<int>& adressen) {
    std::string s;
    for (const int x : adressen)
        for (int e = 4 * x; e < 4 * x + 4; ++e) s += Kameraverweise_nennen(Kameraverweise(p, e));
    return s;
}

std::string Kameraverweise_ohne_Eingang0(const std::vector<Kameraverweis>& v, const std::string& taste) {
    if (v.empty()) return {};
    std::string s = taste + " ist";
    for (std::size_t i = 0; i < v.size(); ++i)
        s += (i == 0 ? " " : i + 1 == v.size() ? " und " : ", ") + std::string("die REZadi-Taste ") +
             std::to_string(v[i].taste + 1) + " der IP-Kamera " + std::to_string(v[i].kamera + 1);
    return s + ". Auf dem Eingang 0 (Adresse 0, Taste 1) kann keine Kamera eine Taste nennen, denn 0 steht dort "
               "für keine Taste.";
}

std::vector<Kameraverweis> Kameraverweise_vor_Eingang0(const Projekt& p, int typ, int alt, int neu) {
    // Only the first input of the run can land on input 0, and only when the device uses its first
    // address. From address 5, that is input 20.
    if (neu != 0 || alt == 0 || !Typ_nutzt_Adresse(typ, 0)) return {};
    return Kameraverweise(p, 4 * alt);
}

namespace {
// Field f of camera c, in the fields and in the record.
void kamerafeld_setzen(Projekt& p, int c, std::size_t f, const std::string& wert) {
    std::string& r = p.Kamera_Datensatz[c];
    auto felder = Kamera_Datensatz_schneiden(r);
    // Too few pieces cannot be joined into a full record again. The check stands before both
    // writes, so field and record stay in step.
    if (felder.size() < Projekt::kKameraFelder.size()) return;
    (p.*Projekt::kKameraFelder[f])[c] = wert;
    felder[f] = wert;
    // What followed the last tag stays as it was read.
    std::size_t ende = 0;
    // Each search starts at the tag found before, so the tags are taken in ascending order and
    // `ende` stops at the start of the last one.
    for (std::size_t g = 1; g <= felder.size(); ++g) ende = r.find(kameratag(g), ende);
    const std::string rest = r.substr(ende + 4);
    r.clear();
    for (std::size_t g = 0; g < felder.size(); ++g) r += felder[g] + kameratag(g + 1);
    r += rest;
}
} // namespace

void Kameraverweis_setzen(Projekt& p, const Kameraverweis& v, int e) {
    if (v.kamera < 0 || v.kamera >= kKameras || v.taste < 0 || v.taste > 1) return;
    if (p.Kamera_Datensatz[v.kamera] == "X" || Kamera_Datensatz_beschaedigt(p.Kamera_Datensatz[v.kamera])) return;
    const std::size_t t = static_cast<std::size_t>(v.taste);
    kamerafeld_setzen(p, v.kamera, kFeld_Taste1 + t, eingang_ok(e) && e > 0 ? std::to_string(e) : "0");
    // Input 0 is treated like no input. An empty v.text on a real input leaves the camera's stored
    // text as it is.
    if (!eingang_ok(e) || e == 0) kamerafeld_setzen(p, v.kamera, kFeld_Tastentext1 + t, "0");
    else if (!v.text.empty()) kamerafeld_setzen(p, v.kamera, kFeld_Tastentext1 + t, v.text);
}

bool Kameratexte_nachfuehren(Projekt& p) {
    bool anders = false;
    for (int c = 0; c < kKameras; ++c) {
        if (p.Kamera_Datensatz[c] == "X" || Kamera_Datensatz_beschaedigt(p.Kamera_Datensatz[c])) continue;
        for (std::size_t t = 0; t < 2; ++t) {
            const auto e = Kameratasten_Eingang((p.*Projekt::kKameraFelder[kFeld_Taste1 + t])[c]);
            if (!e) continue;
            const auto b = Baum_Eingang(p, *e);
            // An input without a device in the tree, or whose key has no slot of its own, gives no
            // name; the camera keeps its text.
            if (!b || b->taste.slot < 0) continue;
            const std::string& text = p.Tasten_Text[b->taste.slot];
            // An empty key text does not erase the camera's text, and an equal one counts as no
            // change.
            if (text.empty() || text == (p.*Projekt::kKameraFelder[kFeld_Tastentext1 + t])[c]) continue;
            kamerafeld_setzen(p, c, kFeld_Tastentext1 + t, text);
            anders = true;
        }
    }
    return anders;
}

std::vector<int> Umtypen_freie_Adressen(int alt, int neu, int a, int n) {
    std::vector<int> v;
    // The addresses are absolute, but Typ_nutzt_Adresse wants the offset in the run: for a device
    // at 10, address 12 is offset 2.
    for (const int x : Genutzte_Adressen(alt, a, n))
        if (!Typ_nutzt_Adresse(neu, x - a)) v.push_back(x);
    return v;
}

Umtypen_Freigabe Umtypen_freigeben(const Projekt& p, int kombi, int pos, int neu) {
    Umtypen_Freigabe f;
    if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return f;
    const int d = kombi * 16 + pos;
    // Set before the address is looked at: a device without a valid address has no inputs to free
    // but can still lose its transmitter.
    f.sender = Enocean_Art(neu) == 0 && Sender_zugeordnet(p, d);
    const auto a = Busadresse(p.Apparat_Adresse[d]);
    if (!a) return f;
    f.adressen = Umtypen_freie_Adressen(p.Apparat_Typ[d], neu, *a, Apparat_Laufanzahl(p, d));
    for (const int x : f.adressen)
        for (int e = 4 * x; e < 4 * x + 4 && eingang_ok(e); ++e) f.eingaenge.push_back(e);
    // A key belongs to a freed address by its input: input 14 divided by 4 is address 3. Keys
    // without a slot of their own carry a negative one and are skipped.
    for (const Apparattaste& t : Apparat_Tasten(p, kombi, pos))
        if (t.slot >= 0 && std::find(f.adressen.begin(), f.adressen.end(), t.eingang / 4) != f.adressen.end())
            f.tastenslots.push_back(t.slot);
    return f;
}

std::string Umtypen_Verlust(const Projekt& p, int kombi, int pos, int neu) {
    // The same plan Eingaenge_umtypen carries out, so the question names what the clearing takes.
    const Umtypen_Freigabe f = Umtypen_freigeben(p, kombi, pos, neu);
    const std::string inhalt = Inhalt_nennen(p, f.eingaenge, f.tastenslots);
    std::vector<Kameraverweis> kameras;
    for (const int e : f.eingaenge)
        for (const Kameraverweis& v : Kameraverweise(p, e)) kameras.push_back(v);
    std::string s;
    if (!inhalt.empty()) s = " Die " + inhalt + " ihrer Tasten werden gelöscht.";
    s += Kameraverweise_nennen(kameras);
    if (f.sender) {
        const int d = kombi * 16 + pos;
        s += " Als Typ " + std::to_string(neu) + " hat der Apparat keinen Funksender: seine Sender-Zuordnung (" +
             Sender_nennen(p.Enocean_ID[d], p.Enocean_Empfaenger[d]) + ") wird gelöscht.";
    }
    return s;
}

void Eingaenge_umtypen(Projekt& p, int kombi, int pos, int neu) {
    // The plan is complete before the first table changes; the slots in it are already known to be
    // non-negative.
    const Umtypen_Freigabe f = Umtypen_freigeben(p, kombi, pos, neu);
    for (const int e : f.eingaenge) Eingang_freigeben(p, e);
    for (const int t : f.tastenslots) {
        p.Tasten_Text[t].clear();
        p.Tasten_LED[t] = kLedKeine;
    }
    for (const int x : f.adressen) p.LedGeaendert[x] = 1;
    if (f.sender) Sender_Zuordnung_leeren(p, kombi * 16 + pos);
}

void Eingaenge_verschieben(Projekt& p, int typ, int alt, int neu, int anzahl) {
    // Only whole runs inside the bus: a damaged address or count moves nothing.
    if (alt < 0 || neu < 0 || anzahl < 0 || anzahl > 6 || alt >= kBusadressen || neu >= kBusadressen || alt == neu)
        return;
    // The inputs of an address the device leaves to another (a thermostat's
    // free one) are that device's, at the old run and at the new. Runs that
    // overlap move from the far end first, so none is overwritten before it
    // has moved.
    std::vector<int> eigene;
    for (int i = 0; i < 4 * anzahl; ++i)
        if (Typ_nutzt_Adresse(typ, i / 4) && eingang_ok(4 * alt + i) && eingang_ok(4 * neu + i)) eigene.push_back(i);
    // From address 10 to 11 with two addresses, inputs 40 to 47 go to 44 to 51. Input 47 moves
    // first; in ascending order 40 would overwrite 44 before it had moved.
    if (neu > alt) std::reverse(eigene.begin(), eigene.end());
    for (const int i : eigene) Eingang_verschieben(p, 4 * alt + i, 4 * neu + i);
    // Eingang_verschieben marks the inputs at both ends; the address marks are set here for both
    // runs.
    for (const int x : Genutzte_Adressen(typ, alt, anzahl)) p.LedGeaendert[x] = 1;
    for (const int x : Genutzte_Adressen(typ, neu, anzahl)) p.LedGeaendert[x] = 1;
}

} // namespace rir
