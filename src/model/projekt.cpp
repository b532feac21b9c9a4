/*
 * Fills a project with its defaults, keeps the has-action flags in step with the action tables,
 * answers whose bus addresses, inputs and key slots are whose in the installation tree, and
 * detects edits against a copy. The tree lookups build on each other: the stored count is checked
 * against the type first, and keys, slots and address runs follow from the result. Lookups take a
 * Projekt by reference and hold no state of their own, so an answer is good until the tables
 * change. Index arithmetic assumes 16 positions per combination, 8 slots per position and 4 inputs
 * per address.
 */
#include "model/projekt.h"

#include <algorithm>
#include <cmath>

#include "model/hex.h"
#include "model/zahltext.h"

namespace rir {

// Projekt_loeschen picks the default text by position in this table, so moving an entry gives its
// field another field's default.
const std::array<Tab<std::string, kWetterfunktionen> Projekt::*, 16> Projekt::kWetterTexte = {
    &Projekt::Wetter_Aktiv,       &Projekt::Wetter_Name,          &Projekt::Wetter_SonneOst,
    &Projekt::Wetter_SonneSued,   &Projekt::Wetter_SonneWest,     &Projekt::Wetter_Tageslicht,
    &Projekt::Wetter_Aussentemp,  &Projekt::Wetter_Innentemp,     &Projekt::Wetter_Wind,
    &Projekt::Wetter_Reserve1,    &Projekt::Wetter_Reserve2,      &Projekt::Wetter_Reserve3,
    &Projekt::Wetter_Wartezeit1,  &Projekt::Wetter_Wiederholzeit1, &Projekt::Wetter_Wartezeit2,
    &Projekt::Wetter_Wiederholzeit2};

const std::array<Tab<i16, kWetterfunktionen> Projekt::*, 13> Projekt::kWetterZahlen = {
    &Projekt::Wetter_UndOder,
    &Projekt::Wetter_Vergleich_SonneOst,
    &Projekt::Wetter_Vergleich_SonneSued,
    &Projekt::Wetter_Vergleich_SonneWest,
    &Projekt::Wetter_Vergleich_Tageslicht,
    &Projekt::Wetter_Vergleich_Aussentemp,
    &Projekt::Wetter_Vergleich_Innentemp,
    &Projekt::Wetter_Vergleich_Wind,
    &Projekt::Wetter_Windrichtung,
    &Projekt::Wetter_Niederschlag,
    &Projekt::Wetter_SensorDefekt,
    &Projekt::Wetter_Freigabeausgang,
    &Projekt::Wetter_Startmodus};

// The split after the eighth entry matters: Projekt_loeschen empties entries 0 to 7 and sets 8 to
// 13 to "0".
const std::array<Tab<std::string, kKameras> Projekt::*, 14> Projekt::kKameraFelder = {
    &Projekt::Kamera_Titel,       &Projekt::Kamera_Untertitel, &Projekt::Kamera_IP,
    &Projekt::Kamera_Port,        &Projekt::Kamera_Controlport, &Projekt::Kamera_Streampool,
    &Projekt::Kamera_Modell,      &Projekt::Kamera_Reserve,    &Projekt::Kamera_Aktiv,
    &Projekt::Kamera_Usecase,     &Projekt::Kamera_Taste1,     &Projekt::Kamera_Taste2,
    &Projekt::Kamera_Tastentext1, &Projekt::Kamera_Tastentext2};

std::string& App_Eigenschaften::feld(int i) {
    // Casting const away is allowed because this overload runs on a non-const object; the table of
    // fields then exists once, in the const overload.
    return const_cast<std::string&>(static_cast<const App_Eigenschaften&>(*this).feld(i));
}

const std::string& App_Eigenschaften::feld(int i) const {
    // The position here is the field number that App_Element_loeschen uses, so the order must stay
    // that of the declaration. The index is not checked: i has to be 0 to 21.
    static constexpr std::string App_Eigenschaften::*felder[kFelder] = {
        &App_Eigenschaften::Anzeige,          &App_Eigenschaften::Tastenart,
        &App_Eigenschaften::Eigener_Text,     &App_Eigenschaften::Mit_Icon,
        &App_Eigenschaften::Mit_Rueckmeldung, &App_Eigenschaften::Mit_Bestaetigung,
        &App_Eigenschaften::Als_Szene,        &App_Eigenschaften::Tastentext,
        &App_Eigenschaften::Icon_Index,       &App_Eigenschaften::Icon_Name,
        &App_Eigenschaften::Rueckmeldung_Text, &App_Eigenschaften::Rueckmeldung_Ausgang,
        &App_Eigenschaften::Bestaetigung_Modus, &App_Eigenschaften::Frage1_Text,
        &App_Eigenschaften::Frage1_OK,        &App_Eigenschaften::Frage1_Abbruch,
        &App_Eigenschaften::Frage2_Text,      &App_Eigenschaften::Frage2_OK,
        &App_Eigenschaften::Frage2_Abbruch,   &App_Eigenschaften::Reserve1,
        &App_Eigenschaften::Reserve2,         &App_Eigenschaften::Reserve3};
    return this->*felder[i];
}

// The member initialisers alone do not make an empty project: they leave the device types at 0
// rather than kApparatLeer and the LED links at 0 rather than kLedKeine. The reset supplies those
// values and the identity.
std::unique_ptr<Projekt> neues_projekt(Zufall& zufall) {
    auto p = std::make_unique<Projekt>();
    Projekt_loeschen(*p, zufall);
    return p;
}

void App_Element_loeschen(App_Eigenschaften& e) {
    // Clearing everything first leaves the texts not named below empty, such as Tastentext (7) and
    // Icon_Name (9).
    for (int f = 0; f < App_Eigenschaften::kFelder; ++f) e.feld(f).clear();
    for (int f : {0, 1, 2, 3, 4, 5, 6, 8, 9, 12}) e.feld(f) = "0";
    // Rueckmeldung_Ausgang gets the number of kLedKeine as text.
    e.feld(11) = "640";
}

// The index is not checked; i has to be an input event, 0 to 1023.
void App_Element_loeschen(Projekt& p, int i) { App_Element_loeschen(p.App_Taste[static_cast<std::size_t>(i)]); }

void Projekt_ID_erzeugen(Projekt& p, Zufall& zufall) {
    // One generator, four draws in a row: seeding anew for every part (as the
    // old program did) made the parts equal and identities collide.
    p.Projekt_ID.clear();
    for (auto& teil : p.Projekt_ID_Teile) {
        const auto r = static_cast<double>(zufall.naechste());
        // A draw of 0.5 gives floor(15000.0) = 15000, which hex_fest turns into a part of width 4.
        teil = *hex_fest(static_cast<std::int32_t>(std::floor(r * 30000.0)), 4);
        p.Projekt_ID += teil;
    }
}

std::string Titel_aus_Teilen(std::initializer_list<std::string> teile) {
    std::string t;
    for (const std::string& teil : teile) {
        if (teil.empty()) continue;
        // The test looks at the text built so far, not at the part's position, so an empty first
        // part leaves no leading separator: "", "A", "", "B" gives "A - B".
        if (!t.empty()) t += " - ";
        t += teil;
    }
    return t;
}

void Projekt_ID_setzen(Projekt& p, const std::string& id) {
    p.Projekt_ID = id;
    for (std::size_t k = 0; k < p.Projekt_ID_Teile.size(); ++k)
        p.Projekt_ID_Teile[k] = id.substr(std::min(id.size(), 4 * k), 4);
}

// Works in place on a project of any content, so a table added to Projekt needs its reset here
// too. The path, Dateityp, Datei_Kennung, Projekt_geaendert, Speicherfehler and Beschaedigte_Datei
// keep their values.
void Projekt_loeschen(Projekt& p, Zufall& zufall) {
    p.Notizen_Text.clear();

    p.Kombi_belegt.fill(0);
    for (auto& s : p.Kombi_Standort) s.clear();
    for (auto& s : p.Kombi_Bezeichnung) s.clear();
    p.Kombi_Layout.fill(0);
    p.Apparat_Typ.fill(kApparatLeer);
    for (auto& s : p.Apparat_Adresse) s.clear();
    for (auto& s : p.Apparat_Anzahl) s.clear();
    for (auto& s : p.Tasten_Text) s.clear();
    p.Tasten_LED.fill(kLedKeine);

    for (auto& s : p.BaugruppeText) s.clear();
    for (auto& s : p.EingangText) s.clear();
    p.TasterTyp.fill(5);
    p.LedAusgang.fill(kLedKeine);
    p.ThermoFlag.fill(0);

    for (auto& s : p.Ausgangsname) s.clear();
    for (auto& s : p.Dimmername) s.clear();
    p.Init_Ausgang.fill(0);
    p.Init_Dimmer.fill(0);
    p.DimmerPhase.fill(0);
    p.Ausgang_Reserve.fill(0);
    p.Storen_Nachlaufzeit = 120;
    p.Storen_Wippzeit_auf = 110;
    p.Storen_Wippzeit_ab = 110;
    p.Storen_Wipppause = 300;
    p.Storen_Wippanzahl = 6;

    for (auto& z : p.Taste_Ausgang) z.fill(0);
    for (auto& z : p.Taste_Dimmer) for (auto& k : z) k.fill(0);
    for (auto& z : p.Taste_Timer) z.fill(0);
    for (auto& z : p.Uhr_Ausgang) z.fill(0);
    for (auto& z : p.Uhr_Dimmer) for (auto& k : z) k.fill(0);
    for (auto& z : p.Uhr_Timer) z.fill(0);
    for (auto& z : p.Timer_Ausgang) z.fill(0);
    for (auto& z : p.Timer_Dimmer) for (auto& k : z) k.fill(0);

    p.Taste_HatFunktion.fill(0);
    p.Uhr_HatFunktion.fill(0);
    p.Timer_HatFunktion.fill(0);
    p.Taste_geaendert.fill(0);
    p.Uhr_geaendert.fill(0);
    p.Timer_geaendert.fill(0);
    // Unlike the other change marks, the LED marks start at 1.
    p.LedGeaendert.fill(1);
    p.Empfaenger_geaendert.fill(0);
    p.Uhrdaten_geaendert = 0;

    for (auto* t : {&p.Uhr_Zweck, &p.Uhr_Zeittext, &p.Uhr_Versatz, &p.Uhr_Limite_frueh, &p.Uhr_Limite_spaet,
                    &p.Uhr_Zufall_frueh, &p.Uhr_Zufall_spaet})
        for (auto& s : *t) s.clear();
    for (auto* t : {&p.Uhr_Astro_Modus, &p.Uhr_Versatz_Art, &p.Uhr_Limite_frueh_Art, &p.Uhr_Limite_spaet_Art})
        t->fill(0);
    for (auto& s : p.Sequenz_Datum) s.clear();
    for (auto* t : {&p.Sequenz_Uhr, &p.Sequenz_Taeglich, &p.Sequenz_MoSo, &p.Sequenz_Jaehrlich}) t->fill(0);
    p.Uhrwahl_manuell_erlaubt = 0;
    p.Uhrwahl_Mitternacht = 0;
    p.Uhrwahl_Neustart = 0;
    p.Nachholen_Switch = 1;
    p.Nachholen_Dimmer = 1;
    p.Nachholen_Timer = 1;

    for (auto& s : p.Timername) s.clear();
    for (auto& s : p.Timer_Zeit) s.clear();
    // Each old timer row starts as 1, 0, 0, not as zeros like its member initialiser.
    for (auto& t : p.Timer_Zeit_alt) t = {1, 0, 0};

    for (std::size_t f = 0; f < Projekt::kWetterTexte.size(); ++f) {
        // "1" is the default for every position not named below: Wetter_Aktiv (0) and the texts
        // from 2 to 9.
        const char* standard = "1";
        if (f == 1) standard = "";
        else if (f == 10 || f == 11) standard = "0";
        else if (f == 12 || f == 14) standard = "nicht warten";
        else if (f == 13 || f == 15) standard = "nicht wiederholen";
        (p.*Projekt::kWetterTexte[f]).fill(standard);
    }
    for (auto feld : Projekt::kWetterZahlen) (p.*feld).fill(0);
    // Has to follow the loop above, which zeroes this field along with the others. Function 0 gets
    // output 328, function 7 output 335.
    for (int w = 0; w < kWetterfunktionen; ++w) p.Wetter_Freigabeausgang[static_cast<std::size_t>(w)] = static_cast<i16>(328 + w);

    for (auto* t : {&p.Enocean_ID, &p.Enocean_Schluessel, &p.Enocean_Ort})
        for (auto& s : *t) s.clear();
    // The receiver starts at 255, since 0 would be a valid index into the sixteen receivers.
    p.Enocean_Empfaenger.fill(255);
    for (auto* t : {&p.Enocean_Typ, &p.Enocean_Lux, &p.Enocean_Option3, &p.Enocean_Option4}) t->fill(0);
    p.Empfaenger_vorhanden.fill(0);
    for (auto& s : p.Empfaenger_Ort) s.clear();

    p.App_Titel.clear();
    for (auto& s : p.App_Reserve) s.clear();
    for (auto& e : p.App_Taste) App_Element_loeschen(e);

    p.Kamera_Datensatz.fill("X");
    for (std::size_t f = 0; f < Projekt::kKameraFelder.size(); ++f) (p.*Projekt::kKameraFelder[f]).fill(f < 8 ? "" : "0");

    p.Master_Version = "---";
    p.Foto_Auswahl = 1;
    p.TasterTypWahl = 5;
    p.Enocean_Details = 0;
    p.AdrAktuell.clear();
    p.AdrNeu.clear();
    p.AdrAnzahl.clear();
    p.Akt_Position = 0;
    p.Projekt_ID_vorher.clear();
    p.Schaltzeiten_Kennung.clear();
    p.Schaltzeiten_Stand = {};
    p.Kennung_ungespeichert = 0;
    p.Vermerke_fluechtig = 0;
    p.Projekt_ID_in_Arbeit.clear();

    // Comes last, so a reset project has a new identity while all notes about earlier transfers
    // are already empty.
    Projekt_ID_erzeugen(p, zufall);
}

namespace {

template <class Reihe> bool nicht_null(const Reihe& r) {
    for (auto v : r)
        if (v != 0) return true;
    return false;
}

// One non-zero part is enough, so a channel with a brightness or tempo but no up or down value
// counts as an action too.
template <class Kanaele> bool dimmer_nicht_null(const Kanaele& kanaele) {
    for (const auto& k : kanaele)
        if (nicht_null(k)) return true;
    return false;
}

} // namespace

// The index is not checked here or in the two functions below; the flag functions test the range
// before they call them. A record without actions costs a scan of all its 512 outputs, 128 × 4
// dimmer parts and 16 timers.
bool Taste_hat_Aktionen(const Projekt& p, int e) {
    const auto i = static_cast<std::size_t>(e);
    return nicht_null(p.Taste_Ausgang[i]) || dimmer_nicht_null(p.Taste_Dimmer[i]) || nicht_null(p.Taste_Timer[i]);
}

bool Uhr_hat_Aktionen(const Projekt& p, int e) {
    const auto i = static_cast<std::size_t>(e);
    return nicht_null(p.Uhr_Ausgang[i]) || dimmer_nicht_null(p.Uhr_Dimmer[i]) || nicht_null(p.Uhr_Timer[i]);
}

// Timer events have no table of timer codes, so two tables decide.
bool Timer_hat_Aktionen(const Projekt& p, int e) {
    const auto i = static_cast<std::size_t>(e);
    return nicht_null(p.Timer_Ausgang[i]) || dimmer_nicht_null(p.Timer_Dimmer[i]);
}

namespace {

// One family's flags, change marks and rule, for a const or a changing project.
template <class P> auto familie(P& p, Ereignisart art) {
    struct Familie {
        bool (*hat)(const Projekt&, int);
        decltype(p.Taste_HatFunktion.data()) marke;
        decltype(p.Taste_geaendert.data()) geaendert;
        int anzahl;
    };
    switch (art) {
    case Ereignisart::Uhr: return Familie{Uhr_hat_Aktionen, p.Uhr_HatFunktion.data(), p.Uhr_geaendert.data(), kSchaltzeiten};
    case Ereignisart::Timer:
        return Familie{Timer_hat_Aktionen, p.Timer_HatFunktion.data(), p.Timer_geaendert.data(), kTimerereignisse};
    case Ereignisart::Taste: break;
    }
    // Taste is handled after the switch, so every path returns a value.
    return Familie{Taste_hat_Aktionen, p.Taste_HatFunktion.data(), p.Taste_geaendert.data(), kEingaenge};
}

// The functions that walk all records take their families from here; a new family needs an entry
// here and a case in familie.
constexpr Ereignisart kArten[] = {Ereignisart::Taste, Ereignisart::Uhr, Ereignisart::Timer};

// Actions that the record's flag does not show.
template <class F> bool versteckt(const Projekt& p, const F& f, int i) { return f.marke[i] != 1 && f.hat(p, i); }

} // namespace

void Funktionsmarke_setzen(Projekt& p, Ereignisart art, int i) {
    const auto f = familie(p, art);
    if (i < 0 || i >= f.anzahl) return;
    // Must run before the flag is overwritten, because it compares the old flag with the actions.
    // Flag 0 with an action gives change mark 1 and flag 1; flag 1 without one gives flag 0 and
    // leaves the change mark alone.
    if (versteckt(p, f, i)) f.geaendert[i] = 1;
    f.marke[i] = f.hat(p, i) ? 1 : 0;
}

void Funktionsmarke_anheben(Projekt& p, Ereignisart art, int i) {
    const auto f = familie(p, art);
    // An index out of range is ignored, and the range test has to stand before versteckt, which
    // reads the tables unchecked.
    if (i < 0 || i >= f.anzahl || !versteckt(p, f, i)) return;
    f.marke[i] = 1;
    f.geaendert[i] = 1;
}

bool Funktionsmarken_stimmen(const Projekt& p) {
    for (Ereignisart art : kArten) {
        const auto f = familie(p, art);
        for (int i = 0; i < f.anzahl; ++i)
            if (versteckt(p, f, i)) return false;
    }
    return true;
}

// A second call finds nothing, because every corrected record now has flag 1; it returns 0 and
// leaves Projekt_geaendert alone.
int Funktionsmarken_angleichen(Projekt& p) {
    int berichtigt = 0;
    for (Ereignisart art : kArten) {
        const auto f = familie(p, art);
        for (int i = 0; i < f.anzahl; ++i) {
            if (!versteckt(p, f, i)) continue;
            Funktionsmarke_anheben(p, art, i);
            ++berichtigt;
        }
    }
    if (berichtigt > 0) p.Projekt_geaendert = 1;
    return berichtigt;
}

const std::vector<std::string>& App_Sichtbarkeit() {
    static const std::vector<std::string> v = {"Nicht anzeigen", "Nur im Phone anzeigen", "Nur im Tablet anzeigen",
                                               "Im Phone und Tablet anzeigen"};
    return v;
}

const std::vector<std::string>& App_Tastenart() {
    static const std::vector<std::string> v = {"Normale Taste", "Globale Taste", "Normale und globale Taste",
                                               "-", "-", "-"};
    return v;
}

const std::vector<App_Icon>& App_Icons() {
    // The numbers in the names do not ascend (20004 stands before 20003), so an icon's place in
    // the list cannot be worked out from its name.
    static const std::vector<App_Icon> v = {
        {"icon_feedback_20000", "Glühlampe"},   {"icon_feedback_20001", "Sparlampe"},
        {"icon_feedback_20002", "LED-Lampe"},   {"icon_feedback_20004", "Halogenlampe"},
        {"icon_feedback_20003", "FL-Lampe"},    {"icon_feedback_02000", "Store auf"},
        {"icon_feedback_02001", "Store stopp"}, {"icon_feedback_02002", "Store ab"},
        {"icon_feedback_02100", "Auf"},         {"icon_feedback_02101", "Ab"},
        {"icon_feedback_02102", "Links"},       {"icon_feedback_02103", "Rechts"},
        {"icon_feedback_10000", "On-Off"},      {"icon_feedback_01000", "Panik 1"},
        {"icon_feedback_01001", "Panik 2"},     {"icon_feedback_40000", "Ventilator"},
        {"icon_feedback_50000", "Dampfabzug"},  {"icon_feedback_55000", "Filterkaffemaschine"},
        {"icon_feedback_55001", "Espressomaschine"}, {"icon_feedback_55002", "Nespressomaschine"},
        {"icon_feedback_55003", "Kaffeemaschine"}};
    return v;
}

bool Position_besetzt(const Projekt& p, int d) {
    if (d < 0 || d >= kApparate) return false;
    const int typ = p.Apparat_Typ[d];
    // Type 0, which a table holds before its reset, counts as empty just like kApparatLeer.
    return typ >= 1 && typ <= kApparattypen && typ != kApparatLeer;
}

std::vector<int> Apparate_vom_Typ(const Projekt& p, int typ) {
    std::vector<int> v;
    for (int d = 0; d < kApparate; ++d)
        if (p.Apparat_Typ[d] == typ && !p.Kombi_Standort[d / 16].empty()) v.push_back(d);
    return v;
}

// No type has more than 6 addresses, which makes 24 keys; the limits of 24 keys and 6 addresses in
// the functions below rest on that.
std::optional<int> Typ_Adressenzahl(int typ) {
    if (typ < 1 || typ > kApparattypen) return std::nullopt;
    // Push-buttons 1..32 in groups of four; six- and eight-fold from 25 on.
    if (typ <= 32) return typ >= 25 ? 2 : 1;
    switch (typ) {
    case 33: case 34: case 35: case 36: case 37: case 38: case 43: case 44: case kApparatLeer:
        return 0;
    case 45: case 48: case 69: case 74: case 89:
        return 2;
    case 40: case 75: case 78:
        return 4;
    case 65: case 70: case 71: case 72: case 76: case 79: case 93:
        return 6;
    // Every remaining code from 33 to 93 lands here, so a type with another count needs its own
    // case above.
    default:
        return 1;
    }
}

std::optional<int> Anzahl_fuer_Typ(int typ, const std::string& anzahl) {
    const auto n = Adressenzahl(anzahl);
    if (!n) return std::nullopt;
    const auto soll = Typ_Adressenzahl(typ);
    // Type 65 with "6" gives 6, with "4" nullopt. For type 0 there is no count to compare with, so
    // "3" gives 3.
    if (soll && *soll != *n) return std::nullopt;
    return n;
}

std::optional<int> Apparat_Adressenzahl(const Projekt& p, int d) {
    if (d < 0 || d >= kApparate) return std::nullopt;
    return Anzahl_fuer_Typ(p.Apparat_Typ[d], p.Apparat_Anzahl[d]);
}

// v is not compared with the type's count; callers limit it to the run. Of their four addresses,
// type 40 uses 0, 2 and 3, type 78 uses 2 and 3.
bool Typ_nutzt_Adresse(int typ, int v) {
    if (typ == 40) return v != 1;
    if (typ == 78) return v >= 2;
    return true;
}

std::vector<int> Genutzte_Adressen(int typ, int a, int n) {
    std::vector<int> v;
    // The run is cut to the bus at both ends, while x - a stays the distance from the true start,
    // so the skipped addresses remain right. Type 78 at 10 with 4 addresses gives 12 and 13; type
    // 75 at 254 gives 254 and 255.
    for (int x = std::max(a, 0); x < a + n && x < kBusadressen; ++x)
        if (Typ_nutzt_Adresse(typ, x - a)) v.push_back(x);
    return v;
}

// -1 matches no position, so the tree is taken as it stands.
int Eigene_Tastenslots(const Projekt& p, int kombi, int pos) { return Eigene_Tastenslots_wenn(p, kombi, pos, -1, false); }

int Eigene_Tastenslots_wenn(const Projekt& p, int kombi, int pos, int andere, bool besetzt) {
    if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return 0;
    const int d = kombi * 16 + pos;
    // A damaged or missing count becomes 0 here, and the device then owns no slots.
    int n = std::min(24, 4 * Apparat_Adressenzahl(p, d).value_or(0));
    // Stops at the end of the combination: from position 14 at most (16 - 14) × 8 = 16 slots are
    // left.
    n = std::min(n, (16 - pos) * 8);
    // Looks at the following positions whose first slot lies inside the run; the first occupied
    // one ends it. A device with 24 keys at position 3 keeps 8 slots if position 4 is occupied, 16
    // if position 5 is the first, otherwise 24.
    for (int q = pos + 1; q < 16 && q * 8 < pos * 8 + n; ++q)
        if (q == andere ? besetzt : Position_besetzt(p, kombi * 16 + q)) return (q - pos) * 8;
    return n;
}

int Eigener_Tastenslot(const Projekt& p, int kombi, int pos, int k) {
    // A combination or position out of range is caught here as well: Eigene_Tastenslots gives 0
    // for it, so no k passes.
    if (k < 0 || k >= Eigene_Tastenslots(p, kombi, pos)) return -1;
    // A combination has 16 × 8 = 128 slots. Key 9 at position 3 of combination 2 has slot 256 + 24
    // + 9 = 289.
    return kombi * 128 + pos * 8 + k;
}

int Tastenfeld_Slot(const Projekt& p, int kombi, int pos, int j) {
    if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15 || j < 0) return -1;
    // The first eight boxes map to the position's slots whatever device stands there, even none.
    // Later boxes go through the ownership test, which also turns j from 24 on into -1.
    return j < 8 ? kombi * 128 + pos * 8 + j : Eigener_Tastenslot(p, kombi, pos, j);
}

std::vector<Apparattaste> Apparat_Tasten(const Projekt& p, int kombi, int pos) {
    std::vector<Apparattaste> v;
    if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return v;
    const int d = kombi * 16 + pos;
    const auto a = Busadresse(p.Apparat_Adresse[d]);
    const auto c = Apparat_Adressenzahl(p, d);
    if (!a || !c) return v;
    const int n = std::min(24, 4 * *c);
    const int typ = p.Apparat_Typ[d];
    // The slot by the one rule every reader of a key's text and LED link asks.
    for (int k = 0; k < n && 4 * *a + k < kEingaenge; ++k)
        if (Typ_nutzt_Adresse(typ, k / 4)) v.push_back({k, 4 * *a + k, Eigener_Tastenslot(p, kombi, pos, k)});
    return v;
}

// Unlike Apparat_Tasten it does not ask for a valid bus address, so true does not mean that the
// key has an input event.
bool Apparat_hat_Taste(const Projekt& p, int d, int k) {
    if (d < 0 || d >= kApparate) return false;
    const int n = std::min(24, 4 * Apparat_Adressenzahl(p, d).value_or(0));
    return k >= 0 && k < n && Typ_nutzt_Adresse(p.Apparat_Typ[d], k / 4);
}

std::optional<Baumtaste> Baum_Eingang(const Projekt& p, int e) {
    std::optional<Baumtaste> r;
    if (e < 0 || e >= kEingaenge) return r;
    for (int d = 0; d < kApparate; ++d) {
        const auto a = Busadresse(p.Apparat_Adresse[d]);
        // Discards devices whose 24 possible inputs cannot include e, before the costlier list of
        // keys is built.
        if (!a || e < 4 * *a || e >= 4 * *a + 24) continue;
        for (const Apparattaste& t : Apparat_Tasten(p, d / 16, d % 16))
            if (t.eingang == e) r = Baumtaste{d, t};
    }
    return r;
}

namespace {
int laufanzahl(int typ, const std::string& adresse, const std::string& anzahl) {
    if (!Busadresse(adresse)) return 0;
    // The stored count wins if the type can have it, then the type's own, then 0. Type 70 with "9"
    // gives 6; a code outside 1 to 93 with an unreadable count gives 0.
    return Anzahl_fuer_Typ(typ, anzahl).value_or(Typ_Adressenzahl(typ).value_or(0));
}
} // namespace

int Apparat_Laufanzahl(const Projekt& p, int d) {
    if (d < 0 || d >= kApparate) return 0;
    return laufanzahl(p.Apparat_Typ[d], p.Apparat_Adresse[d], p.Apparat_Anzahl[d]);
}

std::vector<int> Belegte_Adressen(int typ, const std::string& adresse, const std::string& anzahl) {
    const int n = laufanzahl(typ, adresse, anzahl);
    // This return also protects the dereference below: a count other than 0 means that the address
    // was readable.
    if (n == 0) return {};
    return Genutzte_Adressen(typ, *Busadresse(adresse), n);
}

std::vector<int> Apparat_Belegung(const Projekt& p, int d) {
    if (d < 0 || d >= kApparate) return {};
    return Belegte_Adressen(p.Apparat_Typ[d], p.Apparat_Adresse[d], p.Apparat_Anzahl[d]);
}

std::optional<int> Baum_Apparat_an_Adresse(const Projekt& p, int x) {
    std::optional<int> r;
    if (x < 0 || x >= kBusadressen) return r;
    for (int d = 0; d < kApparate; ++d) {
        const auto a = Busadresse(p.Apparat_Adresse[d]);
        // Six addresses are the longest run, so a device starting further away cannot hold x.
        if (!a || x < *a || x >= *a + 6) continue;
        // Goes by the run, not by the keys: a device with a damaged count is found here, although
        // Baum_Eingang finds no key of it.
        for (const int y : Apparat_Belegung(p, d))
            if (y == x) r = d;
    }
    return r;
}

bool Eingang_LED_setzen(Projekt& p, int e, i16 code) {
    if (e < 0 || e >= kEingaenge) return false;
    if (const auto b = Baum_Eingang(p, e)) {
        // The refusal stands before both writes, so a false result leaves both tables as they
        // were. For an input that no device holds, LedAusgang alone is set. Neither change marks
        // nor Projekt_geaendert are touched here.
        if (b->taste.slot < 0) return false;
        p.Tasten_LED[b->taste.slot] = code;
    }
    p.LedAusgang[e] = code;
    return true;
}

// Takes a full copy of the project, on the heap because of its size.
Aenderungsmarke::Aenderungsmarke(const Projekt& p) : vorher_(std::make_unique<Projekt>(p)) {}

bool Aenderungsmarke::geaendert(const Projekt& p) const {
    // The copy is changed although the method is const, since constness does not reach through the
    // unique_ptr. Values that are no project data are taken over from p so that they compare
    // equal; project data in the copy stay as first taken, so repeated calls compare with the same
    // state. Two threads must not call this on one object.
    Projekt& v = *vorher_;
    v.Projekt_Pfad = p.Projekt_Pfad;
    v.Projekt_Pfad_alt = p.Projekt_Pfad_alt;
    v.Projekt_geaendert = p.Projekt_geaendert;
    v.Speicherfehler = p.Speicherfehler;
    v.Beschaedigte_Datei = p.Beschaedigte_Datei;
    v.Master_Version = p.Master_Version;
    v.Foto_Auswahl = p.Foto_Auswahl;
    v.TasterTypWahl = p.TasterTypWahl;
    v.Enocean_Details = p.Enocean_Details;
    v.AdrAktuell = p.AdrAktuell;
    v.AdrNeu = p.AdrNeu;
    v.AdrAnzahl = p.AdrAnzahl;
    v.Akt_Position = p.Akt_Position;
    v.Projekt_ID_vorher = p.Projekt_ID_vorher;
    v.Schaltzeiten_Kennung = p.Schaltzeiten_Kennung;
    v.Schaltzeiten_Stand = p.Schaltzeiten_Stand;
    v.Kennung_ungespeichert = p.Kennung_ungespeichert;
    v.Vermerke_fluechtig = p.Vermerke_fluechtig;
    v.Projekt_ID_in_Arbeit = p.Projekt_ID_in_Arbeit;
    // The cameras reach the file through their records (Kamera_Datensatz),
    // which every editor of them rewrites; the fields alone, such as the
    // export's "0" for an empty stream pool, change no file.
    for (const auto feld : Projekt::kKameraFelder) v.*feld = p.*feld;
    // Compares every member, so a new field of Projekt counts as project data unless it is copied
    // over above. Dateityp and Datei_Kennung are compared too.
    return !(v == p);
}

void Aenderungsmarke::nachfuehren(Projekt& p) const {
    // A mark already set needs no comparison of the whole project.
    if (p.Projekt_geaendert != 1 && geaendert(p)) p.Projekt_geaendert = 1;
}

} // namespace rir
