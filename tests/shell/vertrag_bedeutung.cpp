// Values held to their meaning (see vertrag_bedeutung.h): the rules of the
// model a step must leave true for the records it changed, the choices whose
// item a step must store as the control drew it, and the settings the program
// keeps outside the project.
#include "vertrag_bedeutung.h"
#include "vertrag_regeln.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

#include "clocks/astro.h"
#include "devices/geraetetypen.h"
#include "devices/tastenlogik.h"
#include "inputs4/tasterbild.h"
#include "model/ableitungen.h"
#include "model/enocean_regeln.h"
#include "model/zahltext.h"
#include "platform/seriell.h"
#include "projektsaetze.h"
#include "shell/start.h"
#include "tree/installation.h"
#include "tree/tastenfunktionen.h"
#include "vertrag_abdeckung.h"
#include "vertrag_ansicht.h"
#include "vertrag_fall.h"

namespace rir::vertrag {

namespace {

// A box nobody sees: the settings' print writes through the program's own
// writer into a store of its own, which must not count as a box shown.
struct Stumm : Melder {
    Knopf zeigen(const Meldung&) override { return Knopf::OK; }
    void piep() override {}
};

} // namespace

struct Bedeutungsstand {
    // Every choice of the case, in the order its events came in.
    std::vector<Gewaehlt> gewaehlt;
    // The project the derivation was last held to, and whether it agreed
    // with what the derivation gives: a step is held to it only from a
    // project that did.
    std::shared_ptr<const Projekt> abgeleitet_von;
    std::shared_ptr<const Projekt> anfang;   // the project the case opened
    // App records that broke their rule in the project the case opened or
    // after a step that changed them without breaking it (an older record
    // edited in another field): a paste that carries one elsewhere brings
    // what it held.
    std::vector<App_Eigenschaften> app_schon_gebrochen;
    bool abgeleitet_stimmt = false;
    // A received ID taken over by a click on its row, until the window
    // stores it or the user types another ID or chooses another receiver.
    std::optional<Gewaehlt> empfangen;
    // The settings as the program's writer puts them into a store.
    Stumm stumm;
    std::unique_ptr<Einstellungsspeicher> abdruck_speicher;
    std::unique_ptr<Kontext> abdruck_kontext;
};

std::shared_ptr<Bedeutungsstand> neuer_bedeutungsstand() { return std::make_shared<Bedeutungsstand>(); }

namespace {

using Aenderungen = std::vector<test::Satzaenderung>;

// The records of `familie` in which one of `tabellen` differs.
std::set<int> geaendert(const Aenderungen& a, const char* familie, std::initializer_list<const char*> tabellen) {
    std::set<int> r;
    for (const auto& x : a)
        if (x.satz.familie == familie && std::find(tabellen.begin(), tabellen.end(), x.tabelle) != tabellen.end())
            r.insert(x.satz.nr);
    return r;
}
bool tabelle_geaendert(const Aenderungen& a, const char* familie, int nr, const char* tabelle) {
    for (const auto& x : a)
        if (x.satz.familie == familie && x.satz.nr == nr && x.tabelle == tabelle) return true;
    return false;
}

std::string zahl(int n) { return std::to_string(n); }
std::string in_anfuehrung(const std::string& t) { return "\"" + t + "\""; }
std::string in_anfuehrung(const QString& t) { return in_anfuehrung(t.toStdString()); }

// ---- the rules: what a record must hold, through the model's one function ----
// Each says what is wrong with record i of p, nothing where it holds.

// The EnOcean kind follows the type (Enocean_Art); a type without a radio
// transmitter leaves the kind as it is.
std::optional<std::string> funkart_regel(const Projekt& p, int d) {
    const int art = Enocean_Art(p.Apparat_Typ[static_cast<std::size_t>(d)]);
    if (art == 0 || p.Enocean_Typ[static_cast<std::size_t>(d)] == art) return std::nullopt;
    return "device " + zahl(d) + " of type " + zahl(p.Apparat_Typ[static_cast<std::size_t>(d)]) + " holds the EnOcean kind " +
           zahl(p.Enocean_Typ[static_cast<std::size_t>(d)]) + ", where its type gives " + zahl(art);
}

// A device stands in a combination whose layout it fits (Passt_in_Layout).
std::optional<std::string> layout_regel(const Projekt& p, int d) {
    const int typ = p.Apparat_Typ[static_cast<std::size_t>(d)], layout = p.Kombi_Layout[static_cast<std::size_t>(d / 16)];
    if (Passt_in_Layout(typ, layout)) return std::nullopt;
    return "device " + zahl(d) + " of type " + zahl(typ) + " stands in combination " + zahl(d / 16) + " of layout " +
           zahl(layout) + ", which it does not fit";
}

// A weather station is the project's only one (Wettersensor_pruefen).
std::optional<std::string> wetter_regel(const Projekt& p, int d) {
    if (p.Apparat_Typ[static_cast<std::size_t>(d)] != 75 || Wettersensor_pruefen(p, d).empty()) return std::nullopt;
    return "device " + zahl(d) + " is a weather station beside another one";
}

// A device given its type holds the type's address count (Typ_Adressenzahl,
// read as every reader reads the count, Apparat_Adressenzahl).
std::optional<std::string> anzahl_regel(const Projekt& p, int d) {
    if (!Position_besetzt(p, d)) return std::nullopt;
    const auto soll = Typ_Adressenzahl(p.Apparat_Typ[static_cast<std::size_t>(d)]);
    if (!soll || Apparat_Adressenzahl(p, d) == soll) return std::nullopt;
    return "device " + zahl(d) + " of type " + zahl(p.Apparat_Typ[static_cast<std::size_t>(d)]) + " holds the address count " +
           in_anfuehrung(p.Apparat_Anzahl[static_cast<std::size_t>(d)]) + ", where its type gives " + zahl(*soll);
}

// An app record's scene holds no icon, feedback or confirmation of its own
// (Szene_anwenden); the icon it shows is named as its number names it
// (Icon_waehlen).
std::optional<std::string> app_regel(const Projekt& p, int e) {
    const App_Eigenschaften& r = p.App_Taste[static_cast<std::size_t>(e)];
    App_Eigenschaften szene = r;
    Szene_anwenden(szene);
    if (!(szene == r))
        return "the app record of input " + zahl(e) + " is a scene with an icon, feedback or confirmation of its own";
    // (A record whose icon is not shown keeps what it held, a cleared one "0".)
    if (const auto i = Zahl_aus(r.Icon_Index); r.Mit_Icon == "1" && i && *i >= 0 && *i < static_cast<int>(App_Icons().size())) {
        App_Eigenschaften icon = r;
        Icon_waehlen(icon, *i);
        if (!(icon == r))
            return "the app record of input " + zahl(e) + " holds icon " + r.Icon_Index + " named " + in_anfuehrung(r.Icon_Name) +
                   ", whose name is " + in_anfuehrung(icon.Icon_Name);
    }
    return std::nullopt;
}

// A clock entry holds only the fields its mode and its ticks use
// (Astro_im_Modus): a limit or a random shift is ticked when it holds a time.
Astro_Felder astro_felder(const Projekt& p, int e) {
    const auto i = static_cast<std::size_t>(e);
    Astro_Felder f;
    f.modus = p.Uhr_Astro_Modus[i];
    f.feld(15) = p.Uhr_Versatz[i];
    f.feld(16) = p.Uhr_Limite_frueh[i];
    f.feld(17) = p.Uhr_Limite_spaet[i];
    f.feld(18) = p.Uhr_Zufall_frueh[i];
    f.feld(19) = p.Uhr_Zufall_spaet[i];
    f.check = {!f.feld(16).empty(), !f.feld(17).empty(), !f.feld(18).empty(), !f.feld(19).empty()};
    f.versatzart = p.Uhr_Versatz_Art[i];
    f.limite_frueh_art = p.Uhr_Limite_frueh_Art[i];
    f.limite_spaet_art = p.Uhr_Limite_spaet_Art[i];
    return f;
}
std::optional<std::string> astro_regel(const Projekt& p, int e) {
    const Astro_Felder f = astro_felder(p, e);
    const Astro_Felder soll = Astro_im_Modus(f);
    if (soll == f) return std::nullopt;
    static const char* namen[] = {"", "offset", "early limit", "late limit", "earlier random shift", "later random shift"};
    std::string was;
    for (std::size_t n = 1; n < 6 && was.empty(); ++n)
        if (f.text[n] != soll.text[n]) was = std::string(namen[n]) + " " + in_anfuehrung(f.text[n]);
    if (was.empty()) was = "offset direction " + zahl(f.versatzart) + ", limit kinds " + zahl(f.limite_frueh_art) + " and " +
                           zahl(f.limite_spaet_art);
    return "clock entry " + zahl(e) + " in mode " + zahl(f.modus) + " holds the " + was + ", which its mode and ticks do not use";
}

// A rule broken by the step: it held for the record before and does not now.
// (A record that broke it already, as an older file may, is not the step's.)
template <class Regel>
std::optional<std::string> gebrochen(Regel regel, const Projekt& vorher, const Projekt& jetzt, const std::set<int>& saetze) {
    for (const int i : saetze)
        if (const auto x = regel(jetzt, i); x && !regel(vorher, i)) return x;
    return std::nullopt;
}

// The has-action flags of the event records the step changed, each as
// Funktionsmarke_setzen gives it from the record's actions (called on a copy).
struct Familie {
    const char* name;
    Ereignisart art;
    std::initializer_list<const char*> tabellen;
};
const Familie kFamilien[] = {
    {"Eingang", Ereignisart::Taste, {"Taste_Ausgang", "Taste_Dimmer", "Taste_Timer", "Taste_HatFunktion"}},
    {"Uhr", Ereignisart::Uhr, {"Uhr_Ausgang", "Uhr_Dimmer", "Uhr_Timer", "Uhr_HatFunktion"}},
    {"Timerereignis", Ereignisart::Timer, {"Timer_Ausgang", "Timer_Dimmer", "Timer_HatFunktion"}},
};
u8 marke_von(const Projekt& p, Ereignisart art, int i) {
    const auto n = static_cast<std::size_t>(i);
    return art == Ereignisart::Taste ? p.Taste_HatFunktion[n] : art == Ereignisart::Uhr ? p.Uhr_HatFunktion[n] : p.Timer_HatFunktion[n];
}
// The records of `saetze` (by family) whose flag is not what the rule gives.
std::vector<std::set<int>> falsche_marken(const Projekt& p, const std::vector<std::set<int>>& saetze) {
    static std::unique_ptr<Projekt> puffer;
    Projekt* q = &kopie_in(puffer, p);
    std::vector<std::set<int>> r(std::size(kFamilien));
    for (std::size_t f = 0; f < std::size(kFamilien); ++f)
        for (const int i : saetze[f]) {
            Funktionsmarke_setzen(*q, kFamilien[f].art, i);
            if (marke_von(*q, kFamilien[f].art, i) != marke_von(p, kFamilien[f].art, i)) r[f].insert(i);
        }
    return r;
}

// Whether the derivation (Ableitungen, on a copy) leaves p as it is; where
// not, the first record it changes.
std::optional<std::string> ableitung_aendert(const Projekt& p) {
    static std::unique_ptr<Projekt> puffer;
    Projekt* q = &kopie_in(puffer, p);
    if (!Ableitungen(*q)) return std::nullopt;
    q->Projekt_geaendert = p.Projekt_geaendert;
    for (const auto& a : test::geaenderte_saetze(p, *q))
        if (!test::verwaltungstabelle(a.tabelle)) return a.tabelle + " of " + test::satz_text(a.satz);
    return std::string("a table");
}

// ---- the choices: what the control drew, and what must be stored ----

struct Wahlpruefung {
    const Gewaehlt& g;
    const Projekt& vorher;
    const Projekt& jetzt;
    const test::Fensterlage& lage;   // the window the step was taken in, before it
    QWidget* fenster;                // that window, where it is still open
    bool frage;                      // the step showed a box
    Fall& f;
};

// The entry of a list of texts that a stored number names; none where it names none.
std::optional<std::string> eintrag(const std::vector<std::string>& liste, const std::string& gespeichert) {
    const auto i = Zahl_aus(gespeichert);
    if (!i || *i < 0 || *i >= static_cast<int>(liste.size())) return std::nullopt;
    return liste[static_cast<std::size_t>(*i)];
}
std::optional<std::string> eintrag(const std::vector<std::string>& liste, int gespeichert) {
    return eintrag(liste, std::to_string(gespeichert));
}
std::optional<std::string> nennt_nicht(const std::optional<std::string>& gespeichert, const QString& gezeigt,
                                       const std::string& was) {
    if (gespeichert && QString::fromStdString(*gespeichert) == gezeigt) return std::nullopt;
    return was + " names " + (gespeichert ? in_anfuehrung(*gespeichert) : std::string("no entry")) + ", where the entry chosen showed " +
           in_anfuehrung(gezeigt);
}

int apparat_der_lage(const test::Fensterlage& l) {
    const int kombi = lage_von(l, "Akt_Kombi"), pos = lage_von(l, "Akt_Position");
    return kombi >= 0 && kombi < kKombis && pos >= 0 && pos < 16 ? kombi * 16 + pos : -1;
}

// The app record whose properties the panel's title names.
int app_eingang(const test::Fensterlage& l) {
    const int e = lage_von(l, "Eingang_gezeigt");
    return e >= 0 && e < kEingaenge ? e : -1;
}

struct Wahlregel {
    const char* fenster;   // the window of the control
    const char* element;   // the control's name's beginning
    const char* pruefer;   // the window whose step stores the choice
    std::optional<std::string> (*pruefen)(const Wahlpruefung&);
};

// A push-button picture of the four-key editor's pickers hands on the type
// it draws, and the module of the row takes it.
std::optional<std::string> bild_weitergegeben(const Wahlpruefung& w) {
    if (w.jetzt.TasterTypWahl == w.g.bild) return std::nullopt;
    return "the picker handed on type " + zahl(w.jetzt.TasterTypWahl) + " for the picture of type " + zahl(w.g.bild);
}
std::optional<std::string> bild_genommen(const Wahlpruefung& w) {
    const int m = lage_von(w.lage, "Akt_Gruppe") * 16 + lage_von(w.lage, "Zeile");
    if (m < 0 || m >= kBusadressen || w.jetzt.TasterTyp[static_cast<std::size_t>(m)] == w.g.bild) return std::nullopt;
    return "module " + zahl(m) + " holds type " + zahl(w.jetzt.TasterTyp[static_cast<std::size_t>(m)]) +
           " after the picture of type " + zahl(w.g.bild) + " was chosen for it";
}

const std::vector<Wahlregel> kWahlregeln = {
    // A type's tile of the installation editor's pickers: the position takes
    // the type whose tool tip (Typwahl_Tipp) the tile showed.
    {"Einmask8", "Image4(", "Einmask8",
     [](const Wahlpruefung& w) -> std::optional<std::string> {
         const int d = apparat_der_lage(w.lage);
         if (d < 0 || w.jetzt.Apparat_Typ[static_cast<std::size_t>(d)] == w.vorher.Apparat_Typ[static_cast<std::size_t>(d)])
             return std::nullopt;
         const int typ = w.jetzt.Apparat_Typ[static_cast<std::size_t>(d)];
         return nennt_nicht(Typwahl_Tipp(typ - 1), w.g.tipp, "the type " + zahl(typ) + " device " + zahl(d) + " took");
     }},
    // A push-button picture of the four-key editor's pickers.
    {"Auswahl_Taster", "Tasterbild(", "Auswahl_Taster", bild_weitergegeben},
    {"Auswahl_Taster_2", "Tasterbild(", "Auswahl_Taster_2", bild_weitergegeben},
    {"Auswahl_Taster", "Tasterbild(", "Einmask", bild_genommen},
    {"Auswahl_Taster_2", "Tasterbild(", "Einmask", bild_genommen},
    // An icon's tile of a key's app properties: the record names the icon
    // whose tag and caption the tile showed (App_Icons).
    {"Einmask8", "Image5(", "Einmask8",
     [](const Wahlpruefung& w) -> std::optional<std::string> {
         const int e = app_eingang(w.lage);
         if (e < 0) return std::nullopt;
         const App_Eigenschaften& r = w.jetzt.App_Taste[static_cast<std::size_t>(e)];
         std::optional<std::string> beschriftung;
         if (const auto i = Zahl_aus(r.Icon_Index); i && *i >= 0 && *i < static_cast<int>(App_Icons().size()))
             beschriftung = App_Icons()[static_cast<std::size_t>(*i)].label;
         if (auto x = nennt_nicht(beschriftung, w.g.tipp, "the icon of input " + zahl(e) + "'s app record")) return x;
         return nennt_nicht(r.Icon_Name, w.g.marke.toString(), "the icon name of input " + zahl(e) + "'s app record");
     }},
    // The lists of a key's app properties: the list index is the stored number.
    {"Einmask8", "Combo2", "Einmask8",
     [](const Wahlpruefung& w) -> std::optional<std::string> {
         const int e = app_eingang(w.lage);
         if (e < 0) return std::nullopt;
         return nennt_nicht(eintrag(App_Sichtbarkeit(), w.jetzt.App_Taste[static_cast<std::size_t>(e)].Anzeige), w.g.text,
                            "the display of input " + zahl(e) + "'s app record");
     }},
    {"Einmask8", "Combo3", "Einmask8",
     [](const Wahlpruefung& w) -> std::optional<std::string> {
         const int e = app_eingang(w.lage);
         if (e < 0) return std::nullopt;
         return nennt_nicht(eintrag(App_Tastenart(), w.jetzt.App_Taste[static_cast<std::size_t>(e)].Tastenart), w.g.text,
                            "the key kind of input " + zahl(e) + "'s app record");
     }},
    {"Einmask8", "Combo1", "Einmask8",
     [](const Wahlpruefung& w) -> std::optional<std::string> {
         const int e = app_eingang(w.lage);
         if (e < 0) return std::nullopt;
         const App_Eigenschaften& r = w.jetzt.App_Taste[static_cast<std::size_t>(e)];
         if (auto x = nennt_nicht(eintrag(Ausgangsliste(w.jetzt, "---", "---"), r.Rueckmeldung_Ausgang), w.g.text,
                                  "the feedback output of input " + zahl(e) + "'s app record"))
             return x;
         return nennt_nicht(r.Rueckmeldung_Text, w.g.text, "the feedback text of input " + zahl(e) + "'s app record");
     }},
    // The feedbacks the LED search found: the key of the search (marked)
    // takes the LED whose row text (Rueckmeldung_Text) was chosen.
    {"Einmask8", "Combo4", "Einmask8",
     [](const Wahlpruefung& w) -> std::optional<std::string> {
         const int taste = lage_von(w.lage, "Taste_gezeigt");
         const int kombi = lage_von(w.lage, "Akt_Kombi"), pos = lage_von(w.lage, "Akt_Position");
         if (taste < 0 || taste > 7 || kombi < 0 || pos < 0) return std::nullopt;
         const int slot = kombi * 128 + pos * 8 + taste;
         if (slot >= kTasten) return std::nullopt;
         return nennt_nicht(Rueckmeldung_Text(w.jetzt, w.jetzt.Tasten_LED[static_cast<std::size_t>(slot)]), w.g.text,
                            "the LED link of key " + zahl(taste) + " (slot " + zahl(slot) + ")");
     }},
    // A key's LED list: the list index is the LED code of the slot it edits.
    {"Einmask8", "Combo_LED(", "Einmask8",
     [](const Wahlpruefung& w) -> std::optional<std::string> {
         // (A device whose count is damaged asks first; refused, the list goes back.)
         const int k = std::atoi(w.g.element.c_str() + std::string("Combo_LED(").size());
         const int kombi = lage_von(w.lage, "Akt_Kombi"), pos = lage_von(w.lage, "Akt_Position");
         if (w.frage || kombi < 0 || pos < 0) return std::nullopt;
         const int slot = LED_Listenslot(w.vorher, kombi, pos, k);
         if (slot < 0) return std::nullopt;
         return nennt_nicht(eintrag(Ausgangsliste(w.jetzt, "LED dauernd aus", "LED dauernd ein"),
                                    w.jetzt.Tasten_LED[static_cast<std::size_t>(slot)]),
                            w.g.text, "the LED link of key " + zahl(k) + " (slot " + zahl(slot) + ")");
     }},
    // The device a COM number opens, from the options window's list: the
    // store holds the path the entry carried for the number ticked.
    {"Setup", "Combo1", "Setup",
     [](const Wahlpruefung& w) -> std::optional<std::string> {
         if (w.g.marke.toString().isEmpty() || !w.fenster) return std::nullopt;
         int n = 0;
         for (int i = 1; i <= 8; ++i)
             if (auto* b = w.fenster->findChild<QAbstractButton*>(QStringLiteral("CBCOM%1").arg(i)); b && b->isChecked()) n = i;
         if (n == 0) return std::nullopt;
         const QString pfad = w.f.k.speicher.lesen(comdevice_schluessel(n), QString());
         if (pfad == w.g.marke.toString()) return std::nullopt;
         return "COM " + zahl(n) + " opens " + in_anfuehrung(pfad) + ", where the entry chosen named " + in_anfuehrung(w.g.marke.toString());
     }},
};

// Where a choice comes from: what a control draws for the item an event names.
bool wahl_gemeint(const std::string& fenster, const std::string& element) {
    for (const Wahlregel& r : kWahlregeln)
        if (fenster == r.fenster && element.rfind(r.element, 0) == 0) return true;
    // A received ID's row of the EnOcean window (held until the window stores).
    return fenster == "Enocean_Definition" && element.rfind("Label3(", 0) == 0;
}

// The entry a key moves a closed list to, as the list itself moves: the next
// or the one before that is enabled, the first or the last; -1 for none.
int naechster_eintrag(const QComboBox* cb, const QKeyEvent* k) {
    const int n = cb->count();
    auto frei = [cb](int i) { return (cb->model()->flags(cb->model()->index(i, cb->modelColumn(), cb->rootModelIndex())) & Qt::ItemIsEnabled) != 0; };
    int i = cb->currentIndex();
    switch (k->key()) {
    case Qt::Key_Up:
        if (k->modifiers() & Qt::ControlModifier) return -1;
        [[fallthrough]];
    case Qt::Key_PageUp:
        for (--i; i >= 0 && !frei(i); --i) {}
        break;
    case Qt::Key_Down:
        if (k->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return -1;
        [[fallthrough]];
    case Qt::Key_PageDown:
        for (++i; i < n && !frei(i); ++i) {}
        break;
    case Qt::Key_Home:
        if (cb->isEditable()) return -1;
        for (i = 0; i < n && !frei(i); ++i) {}
        break;
    case Qt::Key_End:
        if (cb->isEditable()) return -1;
        for (i = n - 1; i >= 0 && !frei(i); --i) {}
        break;
    default:
        return -1;
    }
    return i >= 0 && i < n && i != cb->currentIndex() ? i : -1;
}

// What stands on the line of `c` in its window: the option button whose
// middle lies nearest its middle's height (the receiver of a received ID's row).
QString daneben(QWidget* c) {
    QWidget* w = c->window();
    const int y = c->mapTo(w, c->rect().center()).y();
    QString text;
    int abstand = c->height();
    for (QRadioButton* b : w->findChildren<QRadioButton*>()) {
        if (!b->isVisible()) continue;
        const int d = std::abs(b->mapTo(w, b->rect().center()).y() - y);
        if (d < abstand) {
            abstand = d;
            text = b->text();
        }
    }
    return text;
}

} // namespace

// ---- choices as the events name them ----

void Fall::wahl_merken(QObject* o, QEvent* e) {
    if (im_vergleich || !o->isWidgetType()) return;
    auto* x = static_cast<QWidget*>(o);
    Sitzung* s = nullptr;
    for (const auto& [fw, fs] : sitzungen)
        if ((fw == x || fw->isAncestorOf(x)) && (!s || s->fenster->isAncestorOf(fw))) s = fs;
    if (!s) return;
    // The control the event names: the one it reached or holds it, as
    // operated (a list's inner parts are the list's), or a row a hook of
    // the window takes clicks and keys for (a received ID's).
    QWidget* c = nullptr;
    for (QWidget* y = x; y && !c; y = y->isWindow() ? nullptr : y->parentWidget())
        if (wahl_gemeint(s->name, name_von(y)) && (y == bedienelement(x) || qobject_cast<QLabel*>(y))) c = y;
    if (!c) return;
    Gewaehlt g;
    g.fenster = s->name;
    g.element = name_von(c);
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<const QKeyEvent*>(e);
        if (auto* cb = qobject_cast<QComboBox*>(c)) {
            if (x != cb) return;   // the key reaches the list itself after its line box
            const int i = naechster_eintrag(cb, k);
            if (i < 0) return;
            g.text = cb->itemText(i);
            g.marke = cb->itemData(i);
        } else {
            const int t = k->key();
            if (t != Qt::Key_Space && t != Qt::Key_Return && t != Qt::Key_Enter && t != Qt::Key_Select) return;
        }
    } else {
        if (static_cast<const QMouseEvent*>(e)->button() != Qt::LeftButton) return;
        if (auto* v = qobject_cast<QAbstractItemView*>(c)) {
            const QModelIndex i = v->indexAt(static_cast<const QMouseEvent*>(e)->position().toPoint());
            if (!i.isValid()) return;
            g.text = i.data().toString();
            g.marke = i.data(Qt::UserRole);
        } else if (qobject_cast<QComboBox*>(c)) {
            return;   // a click opens the list; the choice is made in it
        }
    }
    if (!qobject_cast<QComboBox*>(c) && !qobject_cast<QAbstractItemView*>(c)) {
        if (auto* l = qobject_cast<QLabel*>(c)) g.text = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(c)) g.text = b->text();
        g.tipp = c->toolTip();
        g.marke = c->property("Tag");
        if (auto* t = qobject_cast<Tasterbild*>(c)) g.bild = t->bild();
        // A received ID is taken over only where its row shows it can be.
        if (g.element.rfind("Label3(", 0) == 0) {
            if (c->cursor().shape() != Qt::PointingHandCursor) return;
            g.daneben = daneben(c);
        }
    }
    bedeutung->gewaehlt.push_back(std::move(g));
}

std::size_t Fall::wahlen_bisher() const { return bedeutung->gewaehlt.size(); }

// ---- after a step ----

void Fall::bedeutung_pruefen(QPointer<QWidget> w, Sitzung& s, const std::shared_ptr<const Projekt>& vorher_p,
                             const test::Fensterlage& lage, std::size_t wahlen_ab, int boxen) {
    if (gescheitert()) return;
    Bedeutungsstand& b = *bedeutung;
    const auto jetzt_p = stand_jetzt();
    const Projekt& vorher = *vorher_p;
    const Projekt& jetzt = *jetzt_p;
    const bool zu = !w || !w->isVisible();
    const bool frage = melder.gezeigt != boxen;
    const std::string wo = s.handlung.name.empty() ? std::string("the window") : s.handlung.name;

    // Markierung: a window that marks the project itself when it closes does
    // so wherever it was opened, when it changed anything the file holds.
    if (zu && s.haelt_eigene_marke && !im_vergleich) {
        s.haelt_eigene_marke = false;
        if (k.p().Projekt_geaendert == 0 && inhalt_jetzt() != s.inhalt_beim_oeffnen) {
            fehler(s.name, "Markierung",
                   "closed having changed the project but left it unmarked (" +
                       erste_abweichung(s.inhalt_beim_oeffnen, inhalt_jetzt()) + ")");
            return;
        }
    }

    // Regel: the rules of the model for the records the step changed.
    if (jetzt_p != vorher_p) {
        const Aenderungen a = test::geaenderte_saetze(vorher, jetzt);
        std::set<int> typ_neu, funk, wahl;
        for (const int d : geaendert(a, "Apparat", {"Apparat_Typ"})) {
            typ_neu.insert(d);
            // A type chosen: the device stays where it was on the bus.
            if (!tabelle_geaendert(a, "Apparat", d, "Apparat_Adresse")) wahl.insert(d);
        }
        funk = typ_neu;
        // The installation editor gives a device whose EnOcean definition
        // it confirmed the kind of its type.
        if (s.name == "Einmask8")
            for (const int d : geaendert(a, "Apparat", {"Enocean_ID", "Enocean_Schluessel", "Enocean_Ort", "Enocean_Empfaenger",
                                                         "Enocean_Typ", "Enocean_Lux", "Enocean_Option3", "Enocean_Option4"}))
                funk.insert(d);
        std::optional<std::string> x = gebrochen(funkart_regel, vorher, jetzt, funk);
        if (!x) x = gebrochen(anzahl_regel, vorher, jetzt, wahl);
        if (!x) {
            // Devices placed and the devices of combinations given another
            // layout; a type and layout that stood together already (an
            // older or random project, a combination moved) are not the step's.
            std::set<int> platz = typ_neu;
            for (const int c : geaendert(a, "Kombi", {"Kombi_Layout"}))
                for (int pos = 0; pos < 16; ++pos) platz.insert(c * 16 + pos);
            const auto paar = [](const Projekt& p, int d) {
                return std::pair{int{p.Apparat_Typ[static_cast<std::size_t>(d)]}, int{p.Kombi_Layout[static_cast<std::size_t>(d / 16)]}};
            };
            if (!platz.empty()) {
                std::set<std::pair<int, int>> schon;
                for (int d = 0; d < kApparate; ++d)
                    if (const auto [typ, layout] = paar(vorher, d); !Passt_in_Layout(typ, layout)) schon.insert({typ, layout});
                std::erase_if(platz, [&](int d) { return schon.count(paar(jetzt, d)) != 0; });
            }
            x = gebrochen(layout_regel, vorher, jetzt, platz);
        }
        // (A project that held two stations already, a combination of it moved, is not the step's.)
        if (!x && std::count(vorher.Apparat_Typ.begin(), vorher.Apparat_Typ.end(), 75) < 2)
            x = gebrochen(wetter_regel, vorher, jetzt, typ_neu);
        if (!x) {
            // A record pasted brings what it held: one that broke the rule
            // in the project the case opened is not this step's.
            const std::set<int> geaenderte_app = geaendert(a, "Eingang", {"App_Taste"});
            auto& schon = b.app_schon_gebrochen;
            auto mitgebracht = [&](const App_Eigenschaften& r) {
                return (b.anfang && std::find(b.anfang->App_Taste.begin(), b.anfang->App_Taste.end(), r) != b.anfang->App_Taste.end()) ||
                       std::find(schon.begin(), schon.end(), r) != schon.end();
            };
            std::set<int> app = geaenderte_app;
            std::erase_if(app, [&](int e) { return mitgebracht(jetzt.App_Taste[static_cast<std::size_t>(e)]); });
            x = gebrochen(app_regel, vorher, jetzt, app);
            if (!x)
                for (const int e : geaenderte_app)
                    if (const App_Eigenschaften& r = jetzt.App_Taste[static_cast<std::size_t>(e)]; app_regel(jetzt, e) && !mitgebracht(r))
                        schon.push_back(r);
        }
        // The fields of a clock entry as its mode uses them are the
        // astronomical window's to store.
        if (!x && s.name == "Uhr_Astro")
            x = gebrochen(astro_regel, vorher, jetzt,
                          geaendert(a, "Uhr", {"Uhr_Astro_Modus", "Uhr_Versatz", "Uhr_Versatz_Art", "Uhr_Limite_frueh",
                                               "Uhr_Limite_frueh_Art", "Uhr_Limite_spaet", "Uhr_Limite_spaet_Art",
                                               "Uhr_Zufall_frueh", "Uhr_Zufall_spaet"}));
        if (!x) {
            std::vector<std::set<int>> saetze;
            bool welche = false;
            for (const Familie& f : kFamilien) {
                saetze.push_back(geaendert(a, f.name, f.tabellen));
                welche = welche || !saetze.back().empty();
            }
            if (welche) {
                const auto falsch_jetzt = falsche_marken(jetzt, saetze);
                const auto falsch_vorher = falsche_marken(vorher, saetze);
                for (std::size_t f = 0; f < std::size(kFamilien) && !x; ++f)
                    for (const int i : falsch_jetzt[f])
                        if (!falsch_vorher[f].count(i)) {
                            x = std::string(kFamilien[f].name) + " " + zahl(i) + " holds the has-action flag " +
                                zahl(marke_von(jetzt, kFamilien[f].art, i)) + ", where its actions give another";
                            break;
                        }
            }
        }
        if (x) {
            fehler(s.name, "Regel", *x + " after a step on " + wo);
            return;
        }
    }
    // Regel: the tables derived from the installation tree, wherever they
    // were before. Within the installation editor they are its to derive
    // when it closes; a project the file window brings is held from there on.
    bool im_baum = s.name == "Einmask8" && !zu;
    for (const auto& [fw, fs] : sitzungen) im_baum = im_baum || (fs != &s && fs->name == "Einmask8");
    if (!im_baum && b.abgeleitet_von && jetzt_p != b.abgeleitet_von) {
        const bool anderes_projekt = s.name == "Datei" || b.abgeleitet_von->Projekt_Pfad != jetzt.Projekt_Pfad;
        const auto x = ableitung_aendert(jetzt);
        if (x && b.abgeleitet_stimmt && !anderes_projekt) {
            fehler(s.name, "Regel", "the derivation from the installation tree would change " + *x + " after a step on " + wo);
            return;
        }
        b.abgeleitet_von = jetzt_p;
        b.abgeleitet_stimmt = !x;
    }

    // Wahl: the last item each control named in the step.
    std::map<std::string, const Gewaehlt*> letzte;
    for (std::size_t i = wahlen_ab; i < b.gewaehlt.size(); ++i) letzte[b.gewaehlt[i].fenster + "/" + b.gewaehlt[i].element] = &b.gewaehlt[i];
    for (const auto& [schluessel, g] : letzte) {
        (void)schluessel;
        for (const Wahlregel& r : kWahlregeln) {
            if (g->fenster != r.fenster || g->element.rfind(r.element, 0) != 0 || s.name != r.pruefer) continue;
            if (const auto x = r.pruefen(Wahlpruefung{*g, vorher, jetzt, lage, w.data(), frage, *this})) {
                fehler(s.name, "Wahl", *x + " (" + g->fenster + " " + g->element + ")", g->element);
                return;
            }
        }
    }
    // A received ID taken over by its row's click is stored, when the EnOcean
    // window stores its device, with the receiver the row stands beside.
    if (s.name == "Enocean_Definition") {
        for (const auto& [schluessel, g] : letzte)
            if (g->fenster == s.name && g->element.rfind("Label3(", 0) == 0) b.empfangen = *g;
        if (s.handlung.name.rfind("ID_Text", 0) == 0 || s.handlung.name.rfind("Option1(", 0) == 0) b.empfangen.reset();
        const int d = std::clamp(lage_von(s.lage_anfang, "Akt_Kombi") * 16 + lage_von(s.lage_anfang, "Akt_Position"), 0,
                                 kApparate - 1);
        const auto i = static_cast<std::size_t>(d);
        if (b.empfangen && (jetzt.Enocean_ID[i] != vorher.Enocean_ID[i] || jetzt.Enocean_Empfaenger[i] != vorher.Enocean_Empfaenger[i])) {
            const std::string id = b.empfangen->text.toStdString(), bei = b.empfangen->daneben.toStdString();
            if (jetzt.Enocean_ID[i] != id || std::to_string(jetzt.Enocean_Empfaenger[i]) != bei) {
                fehler(s.name, "Wahl",
                       "device " + zahl(d) + " stored " + Sender_nennen(jetzt.Enocean_ID[i], jetzt.Enocean_Empfaenger[i]) +
                           " after the received ID " + in_anfuehrung(id) + " was taken over from the row of receiver " + bei,
                       b.empfangen->element);
                return;
            }
            b.empfangen.reset();
        }
        if (zu) b.empfangen.reset();
    }
}

// ---- a window that opens ----

void Fall::bedeutung_beginnen(Sitzung& s) {
    s.einstellungen_beim_oeffnen = einstellungen_text();
    if (im_vergleich) return;
    Bedeutungsstand& b = *bedeutung;
    // The derivation is held to from the project the case opened.
    if (!b.abgeleitet_von) {
        b.anfang = s.projekt_beim_oeffnen;
        b.abgeleitet_von = s.projekt_beim_oeffnen;
        b.abgeleitet_stimmt = !ableitung_aendert(*b.abgeleitet_von);
    }
    if (!kMarkiertSelbst.count(s.name)) return;
    // Begun as if the user had just saved, so its closing shows whether it
    // marks; but not over what a window around it that marks on closing has
    // stored unmarked so far: that window's closing is to mark it.
    bool offen_aussen = false;
    for (const auto& [fw, fs] : sitzungen)
        offen_aussen = offen_aussen || (fs != &s && kMarkiertSelbst.count(fs->name) && inhalt_jetzt() != fs->inhalt_beim_oeffnen);
    if (!offen_aussen && !marke_behalten) scheinbar_speichern();
    s.haelt_eigene_marke = k.p().Projekt_geaendert == 0;
}

// ---- the settings kept outside the project ----

std::string Fall::einstellungen_text() {
    Bedeutungsstand& b = *bedeutung;
    if (!b.abdruck_kontext) {
        b.abdruck_speicher = std::make_unique<Einstellungsspeicher>(dir.filePath(QStringLiteral("abdruck.ini")));
        b.abdruck_kontext = std::make_unique<Kontext>(b.stumm, uhr, *b.abdruck_speicher, 1);
    }
    Kontext& a = *b.abdruck_kontext;
    a.link = k.link;
    a.einstellungen = k.einstellungen;
    Einstellungen_schreiben(a);
    speicher.sync();
    return lesen(b.abdruck_speicher->datei().toStdString()) + "\n" + lesen(speicher.datei().toStdString());
}

} // namespace rir::vertrag
