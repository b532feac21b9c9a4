// Copies and pastes (see vertrag_ablage.h): the print of each kind of
// record a copy takes, and the check of every copy, cut, paste and delete.
#include "vertrag_ablage.h"

#include <set>
#include <sstream>

#include <QLineEdit>
#include <QWidget>

#include "clocks/uhr_eintrag.h"
#include "devices/geraetetypen.h"
#include "model/eingangstabellen.h"
#include "model/enocean_regeln.h"
#include "model/zahltext.h"
#include "projektsaetze.h"
#include "tree/installation.h"
#include "vertrag_ansicht.h"
#include "vertrag_fall.h"
#include "vertrag_rahmen.h"

namespace rir::vertrag {

namespace {

template <class T> void drucken(std::ostringstream& o, const T& x) {
    if constexpr (std::is_same_v<T, std::string>) {
        o << '"' << x << '"';
    } else if constexpr (std::is_same_v<T, App_Eigenschaften>) {
        for (int i = 0; i < App_Eigenschaften::kFelder; ++i) drucken(o, x.feld(i));
    } else if constexpr (std::is_arithmetic_v<T>) {
        o << static_cast<long long>(x) << ',';
    } else {
        o << '[';
        for (const auto& y : x) drucken(o, y);
        o << ']';
    }
}

// A cut device's transmitter assignment, on a line of its own.
std::string funk_abdruck(const std::string& id, const std::string& schluessel, const std::string& ort, i16 empfaenger) {
    std::ostringstream o;
    o << "\nFunk ";
    drucken(o, id);
    drucken(o, schluessel);
    drucken(o, ort);
    drucken(o, empfaenger);
    return o.str();
}

// The print of a cut device with its transmitter assignment taken off.
std::string ohne_zuordnung(const std::string& abdruck) {
    const std::size_t a = abdruck.find("\nFunk ");
    if (a == std::string::npos) return abdruck;
    const std::size_t e = abdruck.find('\n', a + 1);
    return abdruck.substr(0, a) + funk_abdruck({}, {}, {}, kKeinEmpfaenger) +
           (e == std::string::npos ? std::string() : abdruck.substr(e));
}

// The print of a cut device with another address.
std::string mit_adresse(const std::string& abdruck, const std::string& adresse) {
    const std::string vor = " Adresse \"";
    const std::size_t a = abdruck.find(vor);
    if (a == std::string::npos) return abdruck;
    const std::size_t e = abdruck.find('"', a + vor.size());
    return abdruck.substr(0, a + vor.size()) + adresse + (e == std::string::npos ? std::string() : abdruck.substr(e));
}

// A clock entry as the clock window shows and its clipboard carries it: its
// purpose and time as the boxes show them, its astronomical fields and its actions.
std::string uhrzeile_abdruck(const Projekt& p, int e, const std::string& zweck, const std::string& zeit) {
    if (e < 0 || e >= kSchaltzeiten) return "-";
    const auto i = static_cast<std::size_t>(e);
    std::ostringstream o;
    o << "Zweck ";
    drucken(o, zweck);
    o << "\nZeit ";
    drucken(o, zeit);
    o << "\nAstro ";
    for (const auto* t : {&p.Uhr_Astro_Modus, &p.Uhr_Versatz_Art, &p.Uhr_Limite_frueh_Art, &p.Uhr_Limite_spaet_Art}) drucken(o, (*t)[i]);
    for (const auto* t : {&p.Uhr_Versatz, &p.Uhr_Limite_frueh, &p.Uhr_Limite_spaet, &p.Uhr_Zufall_frueh, &p.Uhr_Zufall_spaet})
        drucken(o, (*t)[i]);
    o << "\nAusgaenge ";
    drucken(o, p.Uhr_Ausgang[i]);
    o << "\nDimmer ";
    drucken(o, p.Uhr_Dimmer[i]);
    o << "\nTimer ";
    drucken(o, p.Uhr_Timer[i]);
    return o.str();
}

// What an input event holds: its actions and app properties.
void eingang_drucken(std::ostringstream& o, const Projekt& p, int e) {
    if (e < 0 || e >= kEingaenge) return;
    const auto i = static_cast<std::size_t>(e);
    o << "\n  Ausgaenge ";
    drucken(o, p.Taste_Ausgang[i]);
    o << "\n  Dimmer ";
    drucken(o, p.Taste_Dimmer[i]);
    o << "\n  Timer ";
    drucken(o, p.Taste_Timer[i]);
    o << "\n  App ";
    drucken(o, p.App_Taste[i]);
}

// The camera keys that name input e, with their texts: a cut key or device
// carries them along.
void kameras_drucken(std::ostringstream& o, const Projekt& p, int e) {
    for (const Kameraverweis& v : Kameraverweise(p, e)) {
        o << "\n  Kamera " << v.kamera << '/' << v.taste << ' ';
        drucken(o, v.text);
    }
}

// A key of a device: its text and LED link (none where it has no slot of
// its own: it carries none, and takes none), its actions and app properties
// and, cut, its camera keys.
std::string taste_abdruck(const Projekt& p, int kombi, int pos, int knr, bool ausgeschnitten) {
    if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return "-";
    const int d = kombi * 16 + pos;
    const auto a = Busadresse(p.Apparat_Adresse[static_cast<std::size_t>(d)]);
    if (!a) return "-";
    std::ostringstream o;
    const int t = Eigener_Tastenslot(p, kombi, pos, Textslot(p.Apparat_Typ[static_cast<std::size_t>(d)], knr));
    o << "Text ";
    drucken(o, t >= 0 ? p.Tasten_Text[static_cast<std::size_t>(t)] : std::string());
    o << " LED " << (t >= 0 ? p.Tasten_LED[static_cast<std::size_t>(t)] : kLedKeine);
    eingang_drucken(o, p, *a * 4 + knr);
    if (ausgeschnitten) kameras_drucken(o, p, *a * 4 + knr);
    return o.str();
}

// The steps that copy, cut, paste or delete, by the control or menu entry
// they act on: what they take ('k' copy, 'a' cut, 'e' paste, 'l' delete).
struct Ablageschritt {
    const char* fenster;
    const char* element;
    const char* art;
    char was;
};
const std::vector<Ablageschritt> kAblageschritte = {
    {"Uhr", "Copy", "Uhrzeile", 'k'},          {"Uhr", "Cut", "Uhrzeile", 'a'},
    {"Uhr", "Paste", "Uhrzeile", 'e'},         {"Uhr", "Copy_day", "Uhrtag", 'k'},
    {"Uhr", "Paste_day", "Uhrtag", 'e'},       {"Einmask8", "Command12", "Apparat", 'k'},
    {"Einmask8", "mnuCopy", "Apparat", 'k'},   {"Einmask8", "Command11", "Apparat", 'a'},
    {"Einmask8", "mnuCut", "Apparat", 'a'},    {"Einmask8", "Command4", "Apparat", 'e'},
    {"Einmask8", "mnuPaste", "Apparat", 'e'},  {"Einmask8", "Command3", "Apparat", 'l'},
    {"Einmask8", "mnuDelete", "Apparat", 'l'}, {"Einmask8", "Command31", "Taste", 'k'},
    {"Einmask8", "mnuKeyCopy", "Taste", 'k'},  {"Einmask8", "Command30", "Taste", 'a'},
    {"Einmask8", "mnuKeyCut", "Taste", 'a'},   {"Einmask8", "Command32", "Taste", 'e'},
    {"Einmask8", "mnuKeyPaste", "Taste", 'e'},
};

// The print of the record a step of kind `art` takes or fills, and where it is.
std::pair<std::string, std::string> abdruck(const std::string& art, const Projekt& p,
                                            const std::map<std::string, std::string>& texte,
                                            const test::Fensterlage& l, bool ausgeschnitten) {
    auto text = [&](const std::string& n) {
        const auto i = texte.find(n);
        return i == texte.end() ? std::string() : i->second;
    };
    const int uhr = lage_von(l, "Uhr"), tag = lage_von(l, "Tag"), zeile = lage_von(l, "Zeile");
    auto uhrzeile = [&](int z) {
        return uhrzeile_abdruck(p, Schaltzeit_Index(uhr, tag, z), text("Schaltzweck_txt(" + std::to_string(z) + ")"),
                                text("Schaltzeit_txt(" + std::to_string(z) + ")"));
    };
    if (art == "Uhrzeile")
        return {uhrzeile(zeile), "clock " + std::to_string(uhr + 1) + ", day " + std::to_string(tag) + ", row " + std::to_string(zeile)};
    if (art == "Uhrtag") {
        std::string r;
        for (int z = 0; z < kUhrZeilen; ++z) r += "Zeile " + std::to_string(z) + "\n" + uhrzeile(z) + "\n";
        return {r, "clock " + std::to_string(uhr + 1) + ", day " + std::to_string(tag)};
    }
    const int kombi = lage_von(l, "Akt_Kombi"), pos = lage_von(l, "Akt_Position");
    const std::string ort = "combination " + std::to_string(kombi) + ", position " + std::to_string(pos);
    if (art == "Apparat") return {apparat_abdruck(p, kombi, pos, ausgeschnitten), ort};
    return {taste_abdruck(p, kombi, pos, lage_von(l, "Taste"), ausgeschnitten),
            ort + ", key " + std::to_string(lage_von(l, "Taste"))};
}

// The first difference of two projects beyond the marks of what the next
// transfer sends, the tables derived from the tree at every save and
// transfer (a device pasted back gets them at the next derivation) and a
// transmitter's kind b gives it from its type.
std::optional<std::string> anders_als_marken(const Projekt& a, const Projekt& b) {
    static const std::set<std::string> marken = [] {
        std::set<std::string> m = {"Taste_geaendert", "Uhr_geaendert", "Timer_geaendert",
                                   "LedGeaendert", "Empfaenger_geaendert", "Uhrdaten_geaendert"};
        for (const Eingangstabelle& t : Eingangstabellen())
            if (t.folge == Tabellenfolge::Abgeleitet) m.insert(t.name);
        return m;
    }();
    for (const auto& x : test::geaenderte_saetze(a, b)) {
        if (marken.count(x.tabelle) || test::verwaltungstabelle(x.tabelle)) continue;
        if (x.tabelle == "Enocean_Typ" && x.satz.nr >= 0 && x.satz.nr < kApparate) {
            const auto d = static_cast<std::size_t>(x.satz.nr);
            if (const int art = Enocean_Art(b.Apparat_Typ[d]); art != 0 && b.Enocean_Typ[d] == art) continue;
        }
        return x.tabelle + " of " + test::satz_text(x.satz);
    }
    return std::nullopt;
}

} // namespace

std::map<std::string, std::string> alle_texte(QWidget* w) {
    std::map<std::string, std::string> r;
    if (w)
        for (QLineEdit* c : w->findChildren<QLineEdit*>()) r[name_von(c)] = c->text().toStdString();
    return r;
}

std::string apparat_abdruck(const Projekt& p, int kombi, int pos, bool ausgeschnitten) {
    if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return "-";
    const auto d = static_cast<std::size_t>(kombi * 16 + pos);
    std::ostringstream o;
    o << "Typ " << p.Apparat_Typ[d] << " Anzahl ";
    drucken(o, p.Apparat_Anzahl[d]);
    if (ausgeschnitten) {
        o << " Adresse ";
        drucken(o, p.Apparat_Adresse[d]);
        o << funk_abdruck(p.Enocean_ID[d], p.Enocean_Schluessel[d], p.Enocean_Ort[d], p.Enocean_Empfaenger[d]);
    }
    // A transmitter holds the kind of its type once it is placed (one from a
    // file without EnOcean fields holds none until then).
    const int art = Enocean_Art(p.Apparat_Typ[d]);
    o << "\nEnOcean " << (art != 0 ? art : p.Enocean_Typ[d]) << ',';
    for (const auto* t : {&p.Enocean_Lux, &p.Enocean_Option3, &p.Enocean_Option4}) drucken(o, (*t)[d]);
    for (const Apparattaste& t : Apparat_Tasten(p, kombi, pos)) {
        o << "\nTaste " << t.k;
        if (t.slot >= 0) {
            o << " Text ";
            drucken(o, p.Tasten_Text[static_cast<std::size_t>(t.slot)]);
            o << " LED " << p.Tasten_LED[static_cast<std::size_t>(t.slot)];
        }
        eingang_drucken(o, p, t.eingang);
        if (ausgeschnitten) kameras_drucken(o, p, t.eingang);
    }
    return o.str();
}

void Fall::ablage_pruefen(QPointer<QWidget> w, Sitzung& s, const std::shared_ptr<const Projekt>& vorher_stand,
                          const std::map<std::string, std::string>& texte, const test::Fensterlage& lage, int boxen) {
    const Projekt& vorher = *vorher_stand;
    if (gescheitert() || !w) return;
    const std::string schritt = s.handlung.menue.empty() ? s.handlung.name : s.handlung.menue;
    const Ablageschritt* a = nullptr;
    for (const Ablageschritt& x : kAblageschritte)
        if (s.name == x.fenster && schritt == x.element) a = &x;
    if (!a) return;
    // A button takes the left mouse button only: a right click on it copies,
    // cuts and pastes nothing.
    if (s.handlung.menue.empty() && s.handlung.weg == Handlung::Weg::Klick && s.handlung.knopf != Qt::LeftButton) return;
    // A copy that a box refused or that said why it takes nothing took nothing.
    bool abgelehnt = false;
    for (std::size_t i = static_cast<std::size_t>(boxen); i < melder.antworten.size(); ++i)
        abgelehnt = abgelehnt || melder.antworten[i] != Knopf::Ja;
    const auto jetzt_stand = stand_jetzt();
    // The clock window keeps the texts of its entries in its boxes until it
    // closes. The scratch fields a paste fills for the address window (and
    // leaves so when that window is cancelled) are no paste.
    const auto daten_geaendert = [&] {
        for (const auto& x : test::geaenderte_saetze(vorher, *jetzt_stand))
            if (!test::verwaltungstabelle(x.tabelle)) return true;
        return false;
    };
    const std::string art = a->art;
    // The boxes of the installation editor show the position chosen, which a
    // paste by a position's menu changes: only the clock's texts are data.
    const bool geaendert =
        (jetzt_stand != vorher_stand && daten_geaendert()) || (art.rfind("Uhr", 0) == 0 && alle_texte(w) != texte);
    // The step chose the record it takes (a key by the keyboard, a row):
    // the record as it was before the step, where the window shows it after.
    const test::Fensterlage lage_nachher = test::fensterlage(s.name, w, k);
    (void)lage;
    // A device whose count is damaged is taken with its type's count, which
    // the user agreed to before the copy or cut (else it took nothing): the
    // project as it stood when taken.
    std::shared_ptr<Projekt> genommen_stand;
    const Projekt* genommen = &vorher;
    if (art == "Apparat") {
        const int kombi = lage_von(lage_nachher, "Akt_Kombi"), pos = lage_von(lage_nachher, "Akt_Position");
        const int d = kombi * 16 + pos;
        if (kombi >= 0 && kombi < kKombis && pos >= 0 && pos < 16 && !Apparat_Adressenzahl(vorher, d))
            if (const auto n = Typ_Adressenzahl(vorher.Apparat_Typ[static_cast<std::size_t>(d)])) {
                genommen_stand = std::make_shared<Projekt>(vorher);
                genommen_stand->Apparat_Anzahl[static_cast<std::size_t>(d)] = std::to_string(*n);
                genommen = genommen_stand.get();
            }
    }
    switch (a->was) {
    case 'k':
        if (abgelehnt) return;
        ablage[art] = {abdruck(art, *genommen, texte, lage_nachher, false).first, false, {}, nullptr, nullptr};
        // A row copied holds no whole day any more; a day copied counts as its first row.
        if (art == "Uhrzeile") ablage.erase("Uhrtag");
        if (art == "Uhrtag") {
            test::Fensterlage erste = lage_nachher;
            erste["Zeile"] = 0;
            ablage["Uhrzeile"] = {abdruck("Uhrzeile", vorher, texte, erste, false).first, false, {}, nullptr, nullptr};
        }
        notiz("  (Ablage: " + art + " kopiert)");
        return;
    case 'a': {
        if (!geaendert) return;
        const auto d = abdruck(art, *genommen, texte, lage_nachher, true);
        // Pasted back, it is held to the project as it stood when taken.
        const int kombi = lage_von(lage_nachher, "Akt_Kombi"), pos = lage_von(lage_nachher, "Akt_Position");
        ablage[art] = {d.first, true, d.second, genommen_stand ? genommen_stand : vorher_stand, jetzt_stand,
                       art == "Apparat" ? kombi * 16 + pos : -1};
        if (art == "Uhrzeile") ablage.erase("Uhrtag");
        notiz("  (Ablage: " + art + " ausgeschnitten)");
        return;
    }
    case 'l':
        if (geaendert) ablage.erase(art);   // a deleted device is not pasted again
        return;
    default: break;
    }
    const auto i = ablage.find(art);
    if (!geaendert || i == ablage.end()) return;
    const Ablagestand st = i->second;
    // Pasted once: a device or key clipboard is used up, the clock's stays.
    if (art == "Apparat" || art == "Taste") ablage.erase(i);
    const auto jetzt = abdruck(art, k.p(), alle_texte(w), lage_nachher, st.ausgeschnitten);
    // A cut transmitter whose assignment could not come with it comes
    // without ID, key and receiver where the user said "Ja" to that.
    std::string erwartet = st.abdruck;
    for (std::size_t b = static_cast<std::size_t>(boxen); b < melder.texte.size(); ++b)
        if (art == "Apparat" && st.ausgeschnitten && melder.antworten[b] == Knopf::Ja &&
            melder.texte[b].rfind("Der Funksender des Apparats", 0) == 0)
            erwartet = ohne_zuordnung(erwartet);
    // A cut device whose addresses another device took meanwhile comes with
    // the free run the address window gave for it.
    if (st.ausgeschnitten && st.apparat >= 0 && st.apparat < kApparate) {
        const Projekt& g = *st.vor_schnitt;
        const auto d = static_cast<std::size_t>(st.apparat);
        const int n = Anzahl_fuer_Typ(g.Apparat_Typ[d], g.Apparat_Anzahl[d]).value_or(0);
        const auto frei = [&](const std::string& adr) {
            const auto a = Busadresse(adr);
            return a && Adresse_pruefen(Adresszellen(vorher, "", ""), *a, n).empty();
        };
        if (Busadresse(g.Apparat_Adresse[d]) && !frei(g.Apparat_Adresse[d])) {
            const std::string neu = k.p().AdrNeu;
            if (!frei(neu)) {
                fehler(s.name, "Einfuegen",
                       "the device cut at i" + g.Apparat_Adresse[d] + ", an address another device took meanwhile, was pasted at " +
                           jetzt.second + " with i" + neu + ", which is not free",
                       schritt);
                return;
            }
            erwartet = mit_adresse(erwartet, neu);
        }
    }
    if (jetzt.first != erwartet) {
        fehler(s.name, "Einfuegen",
               "the " + art + " pasted at " + jetzt.second + " differs from the one " +
                   (st.ausgeschnitten ? "cut" : "copied") + " (" + erste_abweichung(erwartet, jetzt.first) + ")",
               schritt);
        return;
    }
    if (st.ausgeschnitten && jetzt.second == st.ort && !anders_als_marken(*st.nach_schnitt, vorher))
        if (const auto x = anders_als_marken(*st.vor_schnitt, k.p()))
            fehler(s.name, "Einfuegen", "a " + art + " cut and pasted back at " + st.ort + " left " + *x + " changed", schritt);
}

} // namespace rir::vertrag
