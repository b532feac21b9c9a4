#include "model/projektdatei_alt.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "model/konvertierung.h"
#include "model/zahltext.h"
#include "text/cp1252.h"
#include "text/textdatei.h"

namespace rir {

namespace {

// Name of the failing component in the title of a file-error box.
constexpr const char* kDateiQuelle = "Dateisystem";

// Lines of a file in order, split at CR LF only. Reading past the end yields
// nothing, so every element the file does not reach keeps its value.
class Leser {
public:
    explicit Leser(std::string_view bytes) : b_(bytes) {}

    std::optional<std::string_view> zeile() {
        if (pos_ >= b_.size()) {
            zu_kurz_ = true;
            return std::nullopt;
        }
        const std::size_t ende = b_.find("\r\n", pos_);
        std::string_view z;
        if (ende == std::string_view::npos) {
            z = b_.substr(pos_);
            pos_ = b_.size();
        } else {
            z = b_.substr(pos_, ende - pos_);
            pos_ = ende + 2;
        }
        ++gelesen_;
        // No value of these layouts holds a CR or LF of its own: one in a line
        // means damaged line ends, and the values after it are out of place.
        if (z.find_first_of("\r\n") != std::string_view::npos) versetzt(Versatz::Zeilenende);
        return z;
    }

    // The first line that does not fit its place; later ones add nothing.
    void versetzt(Versatz grund) { befund_.melden(grund, gelesen_); }

    void ueberspringen(int n) {
        for (int i = 0; i < n; ++i) zeile();
    }

    std::size_t gelesen() const { return gelesen_; }
    bool zu_kurz() const { return zu_kurz_; }
    std::string_view rest() const { return b_.substr(std::min(pos_, b_.size())); }
    const Versatzbefund& befund() const { return befund_; }

private:
    std::string_view b_;
    std::size_t pos_ = 0;
    std::size_t gelesen_ = 0;
    bool zu_kurz_ = false;
    Versatzbefund befund_;
};

// The value forms of the older layouts. A line that does not fit its form
// leaves the element as it is (the default of a new project).
struct Werte {
    Leser& l;

    void text(std::string& ziel) {
        if (auto z = l.zeile()) ziel = cp1252_nach_utf8(*z);
    }

    // Number; `leer` is what an empty line means (nothing: unchanged).
    template <class T> void zahl(T& ziel, std::optional<T> leer = T{0}) {
        auto z = l.zeile();
        if (!z) return;
        if (z->empty()) {
            if (leer) ziel = *leer;
            return;
        }
        T v{};
        if (zahl_lesen(*z, v)) ziel = v;
        else l.versetzt(Versatz::Keine_Zahl);
    }

    // Has-action flag, 0 to 255, stored into both the flag and the modified
    // flag of its record.
    void flag(u8& hat, u8& geaendert) {
        auto z = l.zeile();
        if (!z || z->empty()) return;
        u8 v{};
        if (zahl_lesen(*z, v)) hat = geaendert = v;
        else l.versetzt(Versatz::Keine_Zahl);
    }

    void wahl(i16& ziel) {
        if (auto z = l.zeile()) ziel = *z == "1" ? 1 : 0;
    }

    // A code that is in no row of its table is a number all the same (the
    // element keeps its value); only a line that is no number is out of place.
    void code(i16& ziel, std::optional<i16> (*tabelle)(std::string_view)) {
        auto z = l.zeile();
        if (!z) return;
        if (auto neu = tabelle(*z)) {
            ziel = *neu;
            return;
        }
        i16 v{};
        if (!z->empty() && !zahl_lesen(*z, v)) l.versetzt(Versatz::Keine_Zahl);
    }

    void storen(Projekt& p) {
        zahl(p.Storen_Nachlaufzeit, std::optional<i16>(120));
        zahl(p.Storen_Wippzeit_auf, std::optional<i16>(110));
        zahl(p.Storen_Wippzeit_ab, std::optional<i16>(110));
        zahl(p.Storen_Wipppause, std::optional<i16>(300));
        zahl(p.Storen_Wippanzahl, std::optional<i16>(6));
    }
};

std::string notizen_dekodieren(std::string_view z) {
    std::string n;
    std::size_t start = 0;
    for (std::size_t i = 0; i < z.size(); ++i) {
        const auto b = static_cast<unsigned char>(z[i]);
        if (b != 250 && b != 253) continue;
        n += cp1252_nach_utf8(z.substr(start, i - start));
        n += b == 250 ? '\n' : '\r';
        start = i + 1;
    }
    n += cp1252_nach_utf8(z.substr(start));
    return n;
}

void kopf_lesen(Leser& l, Projekt& p) {
    l.ueberspringen(2);
    auto z3 = l.zeile();
    p.Datei_Kennung = z3 ? cp1252_nach_utf8(*z3) : std::string{};
    l.ueberspringen(3);
    p.Notizen_Text.clear();
    if (auto z7 = l.zeile()) p.Notizen_Text = notizen_dekodieren(*z7);
}

// Formats "710", "700" and "600" share one layout; "600" lacks the
// astronomical parameters and Sequenz_Jaehrlich, "700" and "600" number the
// switch functions in the old way.
void layout_7x_6_lesen(Leser& l, Projekt& p, bool mit_astro, bool alte_codes) {
    Werte w{l};
    const std::optional<i16> unveraendert;

    for (auto& s : p.BaugruppeText) w.text(s);
    for (auto& s : p.EingangText) w.text(s);
    if (mit_astro) {
        for (int e = 0; e < kSchaltzeiten; ++e) {
            w.zahl(p.Uhr_Astro_Modus[e], unveraendert);
            w.zahl(p.Uhr_Versatz_Art[e], unveraendert);
            w.zahl(p.Uhr_Limite_frueh_Art[e], unveraendert);
            w.zahl(p.Uhr_Limite_spaet_Art[e], unveraendert);
        }
        for (int e = 0; e < kSchaltzeiten; ++e) {
            w.text(p.Uhr_Versatz[e]);
            w.text(p.Uhr_Limite_frueh[e]);
            w.text(p.Uhr_Limite_spaet[e]);
            w.text(p.Uhr_Zufall_frueh[e]);
            w.text(p.Uhr_Zufall_spaet[e]);
        }
        for (auto& v : p.Sequenz_Jaehrlich) w.zahl(v, unveraendert);
    }
    for (int i = 0; i < kEingaenge; ++i) w.flag(p.Taste_HatFunktion[i], p.Taste_geaendert[i]);
    for (int e = 0; e < kSchaltzeiten; ++e) w.flag(p.Uhr_HatFunktion[e], p.Uhr_geaendert[e]);
    for (int m = 0; m < kTimerereignisse; ++m) w.flag(p.Timer_HatFunktion[m], p.Timer_geaendert[m]);
    for (auto& s : p.Ausgangsname) w.text(s);
    for (auto& s : p.Dimmername) w.text(s);
    for (auto& s : p.Uhr_Zweck) w.text(s);
    for (auto& s : p.Uhr_Zeittext) w.text(s);
    for (auto& s : p.Sequenz_Datum) w.text(s);

    auto schaltcodes = [&](auto& zeile, std::optional<i16> (*tabelle)(std::string_view)) {
        for (auto& v : zeile) {
            if (alte_codes) w.code(v, tabelle);
            else w.zahl(v);
        }
    };
    auto dimmer = [&](auto& kanaele) {
        for (auto& k : kanaele)
            for (auto& teil : k) w.zahl(teil);
    };
    auto zahlen = [&](auto& zeile) {
        for (auto& v : zeile) w.zahl(v);
    };

    // Only records whose flag is exactly 1 have lines in the action blocks.
    for (int i = 0; i < kEingaenge; ++i)
        if (p.Taste_HatFunktion[i] == 1) schaltcodes(p.Taste_Ausgang[i], Schaltfunktion_alt);
    for (int i = 0; i < kEingaenge; ++i)
        if (p.Taste_HatFunktion[i] == 1) dimmer(p.Taste_Dimmer[i]);
    for (int i = 0; i < kEingaenge; ++i)
        if (p.Taste_HatFunktion[i] == 1) zahlen(p.Taste_Timer[i]);
    for (int e = 0; e < kSchaltzeiten; ++e)
        if (p.Uhr_HatFunktion[e] == 1) zahlen(p.Uhr_Timer[e]);
    for (auto& s : p.Timername) w.text(s);
    for (auto& s : p.Timer_Zeit) w.text(s);
    for (int m = 0; m < kTimerereignisse; ++m)
        if (p.Timer_HatFunktion[m] == 1) schaltcodes(p.Timer_Ausgang[m], Timer_Schaltfunktion_alt);
    for (int m = 0; m < kTimerereignisse; ++m)
        if (p.Timer_HatFunktion[m] == 1) dimmer(p.Timer_Dimmer[m]);
    zahlen(p.Init_Ausgang);
    zahlen(p.Ausgang_Reserve);
    for (auto& v : p.LedAusgang) w.zahl(v, std::optional<i16>(kLedKeine));
    for (auto& t : p.Timer_Zeit_alt) zahlen(t);
    zahlen(p.DimmerPhase);
    zahlen(p.ThermoFlag);
    for (int e = 0; e < kSchaltzeiten; ++e)
        if (p.Uhr_HatFunktion[e] == 1) schaltcodes(p.Uhr_Ausgang[e], Uhr_Schaltfunktion_alt);
    for (int e = 0; e < kSchaltzeiten; ++e)
        if (p.Uhr_HatFunktion[e] == 1) dimmer(p.Uhr_Dimmer[e]);
    zahlen(p.Sequenz_Uhr);
    zahlen(p.Sequenz_Taeglich);
    zahlen(p.Sequenz_MoSo);
    zahlen(p.Init_Dimmer);
    zahlen(p.TasterTyp);
    w.wahl(p.Uhrwahl_manuell_erlaubt);
    w.wahl(p.Uhrwahl_Mitternacht);
    w.wahl(p.Uhrwahl_Neustart);
    w.storen(p);
}

// Format "500": smaller tables, every row present, no flags and no timer
// tables; rows keep the numbers they have in the current tables.
void layout_5_lesen(Leser& l, Projekt& p) {
    constexpr int kAdressen5 = 64, kEingaenge5 = 256, kAusgaenge5 = 128, kDimmer5 = 32;
    Werte w{l};

    for (int a = 0; a < kAdressen5; ++a) w.text(p.BaugruppeText[a]);
    for (int i = 0; i < kEingaenge5; ++i) w.text(p.EingangText[i]);
    for (int o = 0; o < kAusgaenge5; ++o) w.text(p.Ausgangsname[o]);
    for (int d = 0; d < kDimmer5; ++d) w.text(p.Dimmername[d]);
    for (auto& s : p.Uhr_Zweck) w.text(s);
    for (auto& s : p.Uhr_Zeittext) w.text(s);
    for (auto& s : p.Sequenz_Datum) w.text(s);
    for (int i = 0; i < kEingaenge5; ++i)
        for (int o = 0; o < kAusgaenge5; ++o) w.code(p.Taste_Ausgang[i][o], Schaltfunktion_alt_V5);
    for (int i = 0; i < kEingaenge5; ++i)
        for (int d = 0; d < kDimmer5; ++d)
            for (auto& teil : p.Taste_Dimmer[i][d]) w.zahl(teil);
    for (int o = 0; o < kAusgaenge5; ++o) w.zahl(p.Init_Ausgang[o]);
    for (int o = 0; o < kAusgaenge5; ++o) w.zahl(p.Ausgang_Reserve[o]);
    for (int i = 0; i < kEingaenge5; ++i) {
        w.zahl(p.LedAusgang[i], std::optional<i16>(kLedKeine));
        p.LedAusgang[i] = LED_Ziel_alt(p.LedAusgang[i]);
    }
    for (auto& t : p.Timer_Zeit_alt)
        for (auto& v : t) w.zahl(v);
    for (int d = 0; d < kDimmer5; ++d) w.zahl(p.DimmerPhase[d]);
    for (int a = 0; a < kAdressen5; ++a) w.zahl(p.ThermoFlag[a]);
    for (int u = 0; u < kSchaltzeiten; ++u)
        for (int o = 0; o < kAusgaenge5; ++o) w.code(p.Uhr_Ausgang[u][o], Uhr_Schaltfunktion_alt);
    for (int u = 0; u < kSchaltzeiten; ++u)
        for (int d = 0; d < kDimmer5; ++d)
            for (auto& teil : p.Uhr_Dimmer[u][d]) w.zahl(teil);
    for (auto& v : p.Sequenz_Uhr) w.zahl(v);
    for (auto& v : p.Sequenz_Taeglich) w.zahl(v);
    for (auto& v : p.Sequenz_MoSo) w.zahl(v);
    for (int d = 0; d < kDimmer5; ++d) w.zahl(p.Init_Dimmer[d]);
    for (int a = 0; a < kAdressen5; ++a) w.zahl(p.TasterTyp[a]);
    w.wahl(p.Uhrwahl_manuell_erlaubt);
    w.wahl(p.Uhrwahl_Mitternacht);
    w.wahl(p.Uhrwahl_Neustart);
    w.storen(p);
}

std::string_view zeile2_von(std::string_view bytes) {
    Leser l(bytes);
    l.zeile();
    return l.zeile().value_or(std::string_view{});
}

Leseergebnis einlesen(Projekt& p, std::string_view bytes, std::string_view code) {
    Leser l(bytes);
    kopf_lesen(l, p);
    if (code == "710") layout_7x_6_lesen(l, p, true, false);
    else if (code == "700") layout_7x_6_lesen(l, p, true, true);
    else if (code == "600") layout_7x_6_lesen(l, p, false, true);
    else layout_5_lesen(l, p);
    const Leseergebnis r{!l.zu_kurz(), l.gelesen(), uebrige_zeilen(l.rest()), l.befund().ab, l.befund().grund};
    // Konvertiere_V5 derives the has-action flags that the key-function
    // conversion then looks at, so it must come first.
    if (code == "500") Konvertiere_V5(p);
    Tastenfunktionen_konvertieren(p);
    return r;
}

void dateifehler_melden(Dateidienste& d, std::string text, const Dateifehler& f) {
    d.melder.piep();
    d.melder.zeigen(Meldung{std::move(text), Knoepfe::OK, Symbol::Kritisch,
                            std::string(kDateiQuelle) + ": Fehler " + std::to_string(f.nummer), 0});
}

struct AltesFormat {
    const char* code;
    const char* version;    // the writing program as the question names it
    std::string_view endung; // of the backup copy
    const char* titel;
};

void laden(Projekt& p, Dateidienste& d, const AltesFormat& fmt) {
    const std::string datei = p.Projekt_Pfad + ".qel";

    d.melder.piep();
    const Knopf antwort = d.melder.zeigen(
        Meldung{std::string("Diese Datei wurde mit RIRazer ") + fmt.version +
                    " erstellt und gespeichert. Sie wird nun in der neuen " + kProgrammversion +
                    " geöffnet. Wenn Sie 'Ja' wählen, wird sie vorher unter dem gleichem Namen mit der Erweiterung " +
                    std::string(fmt.endung) + " gespeichert (empfohlen)?",
                Knoepfe::JaNein, Symbol::Frage, fmt.titel, 0});

    if (antwort == Knopf::Ja) {
        // An earlier backup of that name may be the only copy of an earlier
        // state of the file: it is never replaced, the copy takes the next
        // free name "<name>.2<ending>", "<name>.3<ending>", ...
        const std::string erster = p.Projekt_Pfad + std::string(fmt.endung);
        auto name = [&](int n) {
            return n == 1 ? erster : p.Projekt_Pfad + "." + std::to_string(n) + std::string(fmt.endung);
        };
        Dateifehler f;
        std::string kopie;
        // A file another RIRazer is saving is copied once that save is done.
        while (!datei_kopieren_frei(datei, name, kopie, &f)) {
            if (f.nummer == EWOULDBLOCK && Datei_belegt_wiederholen(d.melder, datei)) continue;
            if (f.nummer != EWOULDBLOCK)
                dateifehler_melden(d,
                                   f.beschreibung + ". Die Sicherungsdatei \"" + kopie +
                                       "\" konnte nicht angelegt werden. Bitte sichern Sie die Datei manuell.",
                                   f);
            p.Projekt_Pfad = "Namenlos";
            return;
        }
        if (kopie != erster) {
            d.melder.piep();
            d.melder.zeigen(Meldung{"Die Sicherungsdatei \"" + erster + "\" gibt es bereits; sie bleibt erhalten. "
                                    "Die Datei wurde deshalb als \"" + kopie + "\" gesichert.",
                                    Knoepfe::OK, Symbol::Information, fmt.titel, 0});
        }
    }

    // Read anew: what is read is what the backup holds.
    Dateifehler f;
    const auto bytes = Projektdatei_lesen(datei, d.melder, f);
    if (!bytes) {
        // A file another RIRazer is saving, not waited for: the box said so.
        if (f.nummer != EWOULDBLOCK) dateifehler_melden(d, f.beschreibung, f);
        p.Projekt_Pfad = "Namenlos";
        return;
    }

    const Leseergebnis r = einlesen(p, *bytes, fmt.code);
    Zuletzt_geoeffnet_merken(p.Projekt_Pfad, d.speicher);
    p.Projekt_geaendert = 0;
    Lesebefund_melden(p, d.melder, r);
}

constexpr AltesFormat k710{"710", "7.100", kSicherungsendungen[0], "Datei mit alter Version sichern?"};
constexpr AltesFormat k700{"700", "7.001", kSicherungsendungen[1], "Datei mit alter Version sichern?"};
constexpr AltesFormat k600{"600", "6.xxx", kSicherungsendungen[2], "Datei mit alter Version sichern?"};
constexpr AltesFormat k500{"500", "5.xxx", kSicherungsendungen[3], "Datei mit älterer Verion sichern?"};

} // namespace

Leseergebnis Projektdatei_alt_einlesen(Projekt& p, std::string_view bytes) {
    const std::string_view code = zeile2_von(bytes);
    if (code != "710" && code != "700" && code != "600" && code != "500") return Leseergebnis{false, 0};
    return einlesen(p, bytes, code);
}

// The dispatch's bytes are not used: the file is read anew after the backup.
void Projekt_laden_710(Projekt& p, Dateidienste& d, std::string_view) { laden(p, d, k710); }
void Projekt_laden_700(Projekt& p, Dateidienste& d, std::string_view) { laden(p, d, k700); }
void Projekt_laden_600(Projekt& p, Dateidienste& d, std::string_view) { laden(p, d, k600); }
void Projekt_laden_500(Projekt& p, Dateidienste& d, std::string_view) { laden(p, d, k500); }

void Format_ablehnen(Projekt& p, Dateidienste& d, const std::string& zeile2) {
    std::string text = "Öffnen nicht möglich: diese Datei wurde evtl. mit einer neueren Version von RIRazer "
                       "erstellt und gespeichert.\r\n\r\n";
    std::size_t zeichen = 0;
    for (unsigned char c : zeile2)
        if ((c & 0xC0) != 0x80) ++zeichen;
    if (zeichen == 3) text += "Die Dateiversion ist: " + zeile2;
    d.melder.piep();
    d.melder.zeigen(Meldung{std::move(text), Knoepfe::OK, Symbol::Information, "Info", 0});
    p.Projekt_Pfad = "Namenlos";
}

} // namespace rir
