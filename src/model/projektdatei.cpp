#include "model/projektdatei.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <limits>
#include <type_traits>

#include "model/ableitungen.h"
#include "model/dateiziel.h"
#include "model/konvertierung.h"
#include "model/projektdatei_alt.h"
#include "model/zahltext.h"
#include "text/cp1252.h"
#include "text/textdatei.h"

namespace rir {

namespace {

constexpr std::string_view kKennung = "ETB";
constexpr char kNotizCR = static_cast<char>(253);
constexpr char kNotizLF = static_cast<char>(250);
constexpr int kAppWerte = kEingaenge * App_Eigenschaften::kFelder;

// Name of the failing component in the titles of file error boxes.
constexpr const char* kKomponente = "Dateisystem";

bool hat_enocean(std::string_view typ) { return typ == "900" || typ == "910"; }
bool hat_app(std::string_view typ) { return typ == "910"; }

bool ist_ascii_einzeilig(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\r' || c == '\n') return false;
    return true;
}

bool ist_ascii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// ---------------------------------------------------------------- writing

class Schreiber {
public:
    explicit Schreiber(std::string& aus) : aus_(aus) {}

    // One value per line: a CR or LF inside would shift every later value, so
    // each becomes a blank.
    void text(const std::string& s) {
        roh(s);
        ende();
    }
    template <class T> void zahl(const T& v) {
        nummer(v);
        ende();
    }
    template <class T> void zahl_oder_leer(const T& v) {
        if (v != 0) nummer(v);
        ende();
    }
    template <class T> void zahl_null(const T& v) { zahl(v); }
    void led(const i16& v) {
        if (v != kLedKeine) nummer(v);
        ende();
    }
    void wahl(const i16& v) { zahl(v); }
    void storen(const i16& v, i16) { zahl(v); }
    template <class T> void app_zeile(T& tasten) {
        for (const auto& t : tasten)
            for (int f = 0; f < App_Eigenschaften::kFelder; ++f) {
                roh(t.feld(f));
                aus_.push_back('\r');
            }
        ende();
    }
    void ende() { aus_.append("\r\n", 2); }

    void roh(const std::string& s) {
        if (ist_ascii_einzeilig(s)) {
            aus_.append(s);
            return;
        }
        std::string kopie = s;
        for (char& c : kopie)
            if (c == '\r' || c == '\n') c = ' ';
        aus_.append(kodiert(s, kopie));
    }

    // `text` in the file's code page; `roh_text` is what the user sees and
    // what a replacement is reported as.
    std::string kodiert(const std::string& roh_text, const std::string& text) {
        return ersetzt_.kodieren(text, roh_text);
    }
    void ersetzt_melden(const std::string& roh_text) { ersetzt_.merken(roh_text); }
    // The texts that held characters the file's code page has no byte for.
    const std::vector<std::string>& ersetzt() const { return ersetzt_.texte(); }

private:
    template <class T> void nummer(T v) {
        char buf[16];
        const auto [ende, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
        (void)ec;
        aus_.append(buf, static_cast<std::size_t>(ende - buf));
    }

    std::string& aus_;
    Ersetzte_Texte ersetzt_;
};

// ---------------------------------------------------------------- reading

class Leser {
public:
    Leser(const char* anfang, const char* ende) : pos_(anfang), ende_(ende) {}

    // Next line up to CR LF; a CR without LF belongs to the line. No value
    // this program writes holds a CR or LF of its own (the app line only its
    // CR separators), so one in a line means the line ends were damaged and
    // the values after it are out of place.
    bool zeile(std::string_view& z, bool cr_erlaubt = false) {
        if (pos_ >= ende_) {
            abgebrochen_ = true;
            return false;
        }
        const char* such = pos_;
        bool einzelnes_cr = false;
        for (;;) {
            const void* cr = std::memchr(such, '\r', static_cast<std::size_t>(ende_ - such));
            if (!cr) {
                z = std::string_view(pos_, static_cast<std::size_t>(ende_ - pos_));
                pos_ = ende_;
                break;
            }
            const char* c = static_cast<const char*>(cr);
            if (c + 1 < ende_ && c[1] == '\n') {
                z = std::string_view(pos_, static_cast<std::size_t>(c - pos_));
                pos_ = c + 2;
                break;
            }
            einzelnes_cr = true;
            such = c + 1;
        }
        ++zeilen_;
        if ((einzelnes_cr && !cr_erlaubt) || std::memchr(z.data(), '\n', z.size()))
            versetzt(Versatz::Zeilenende);
        return true;
    }

    void text(std::string& s) {
        std::string_view z;
        if (zeile(z)) als_text(z, s);
    }
    // Number: an empty line or one without a number of the element's range
    // leaves the element as it is.
    template <class T> void zahl(T& v) {
        std::string_view z;
        if (zeile(z) && !z.empty()) zahl_setzen(z, v);
    }
    template <class T> void zahl_oder_leer(T& v) {
        std::string_view z;
        if (!zeile(z)) return;
        if (z.empty()) v = 0;
        else zahl_setzen(z, v);
    }
    template <class T> void zahl_null(T& v) { zahl_oder_leer(v); }
    void led(i16& v) {
        std::string_view z;
        if (!zeile(z)) return;
        if (z.empty()) v = kLedKeine;
        else zahl_setzen(z, v);
    }
    void wahl(i16& v) {
        std::string_view z;
        if (zeile(z)) v = z == "1" ? 1 : 0;
    }
    void storen(i16& v, i16 standard) {
        std::string_view z;
        if (!zeile(z)) return;
        if (z.empty()) v = standard;
        else zahl_setzen(z, v);
    }
    template <class T> void app_zeile(T& tasten) {
        std::string_view z;
        if (!zeile(z, true)) return;
        int n = 0;
        std::size_t start = 0;
        while (n < kAppWerte) {
            const std::size_t cr = z.find('\r', start);
            const bool letzter = cr == std::string_view::npos;
            // A value cut off by a short line is still taken; the records
            // after it keep their defaults.
            if (letzter && start >= z.size()) break;
            const auto wert = z.substr(start, letzter ? std::string_view::npos : cr - start);
            als_text(wert, tasten[static_cast<std::size_t>(n / App_Eigenschaften::kFelder)].feld(
                                n % App_Eigenschaften::kFelder));
            ++n;
            if (letzter) break;
            start = cr + 1;
        }
        if (n < kAppWerte) app_kurz_ = true;
    }

    static void als_text(std::string_view z, std::string& s) {
        if (ist_ascii(z)) s.assign(z.data(), z.size());
        else s = cp1252_nach_utf8(z);
    }

    std::size_t zeilen() const { return zeilen_; }
    bool abgebrochen() const { return abgebrochen_; }
    bool app_kurz() const { return app_kurz_; }
    std::string_view rest() const { return {pos_, static_cast<std::size_t>(ende_ - pos_)}; }
    const Versatzbefund& befund() const { return befund_; }

private:
    // The value is skipped as before; a line that is no number where the
    // layout puts one is also the first sign of shifted lines.
    template <class T> void zahl_setzen(std::string_view z, T& v) {
        T x{};
        if (zahl_lesen(z, x)) v = x;
        else versetzt(Versatz::Keine_Zahl);
    }
    void versetzt(Versatz grund) { befund_.melden(grund, zeilen_); }

    const char* pos_;
    const char* ende_;
    std::size_t zeilen_ = 0;
    bool abgebrochen_ = false;
    bool app_kurz_ = false;
    Versatzbefund befund_;
};

// ---------------------------------------------------------------- layout

// Blocks 1 to 51 in file order. The same walk writes and reads, so the two
// cannot drift apart. The gating tests look at the tables as far as they have
// been read: location texts (block 4) before block 5 and 47, the has-action
// flags (blocks 16 to 18) before the action blocks.
template <class P, class V> void bloecke(P& p, V& v, std::string_view typ) {
    using std::size_t;
    // 1, 2
    v.text(p.Projekt_ID);
    v.zahl(p.Nachholen_Switch);
    v.zahl(p.Nachholen_Dimmer);
    v.zahl(p.Nachholen_Timer);
    // 3
    for (size_t w = 0; w < kWetterfunktionen; ++w) {
        for (auto f : Projekt::kWetterTexte) v.text((p.*f)[w]);
        for (auto f : Projekt::kWetterZahlen) v.zahl((p.*f)[w]);
    }
    // 4
    for (auto& s : p.Kombi_Standort) v.text(s);
    // 5
    for (size_t k = 0; k < kKombis; ++k) {
        if (p.Kombi_Standort[k].empty()) continue;
        v.zahl(p.Kombi_belegt[k]);
        v.text(p.Kombi_Bezeichnung[k]);
        v.zahl(p.Kombi_Layout[k]);
        for (size_t d = 16 * k; d < 16 * k + 16; ++d) {
            v.zahl(p.Apparat_Typ[d]);
            v.text(p.Apparat_Adresse[d]);
            v.text(p.Apparat_Anzahl[d]);
        }
        for (size_t t = 128 * k; t < 128 * k + 128; ++t) {
            v.text(p.Tasten_Text[t]);
            v.zahl(p.Tasten_LED[t]);
        }
    }
    // 6 to 10
    for (auto& x : p.LedGeaendert) v.zahl(x);
    for (auto& x : p.Taste_geaendert) v.zahl(x);
    for (auto& x : p.Uhr_geaendert) v.zahl(x);
    for (auto& x : p.Timer_geaendert) v.zahl(x);
    v.zahl(p.Uhrdaten_geaendert);
    // 11, 12
    for (auto& s : p.BaugruppeText) v.text(s);
    for (auto& s : p.EingangText) v.text(s);
    // 13, 14
    for (size_t e = 0; e < kSchaltzeiten; ++e) {
        v.zahl(p.Uhr_Astro_Modus[e]);
        v.zahl(p.Uhr_Versatz_Art[e]);
        v.zahl(p.Uhr_Limite_frueh_Art[e]);
        v.zahl(p.Uhr_Limite_spaet_Art[e]);
    }
    for (size_t e = 0; e < kSchaltzeiten; ++e) {
        v.text(p.Uhr_Versatz[e]);
        v.text(p.Uhr_Limite_frueh[e]);
        v.text(p.Uhr_Limite_spaet[e]);
        v.text(p.Uhr_Zufall_frueh[e]);
        v.text(p.Uhr_Zufall_spaet[e]);
    }
    // 15 to 18
    for (auto& x : p.Sequenz_Jaehrlich) v.zahl(x);
    for (auto& x : p.Taste_HatFunktion) v.zahl(x);
    for (auto& x : p.Uhr_HatFunktion) v.zahl(x);
    for (auto& x : p.Timer_HatFunktion) v.zahl(x);
    // 19 to 23
    for (auto& s : p.Ausgangsname) v.text(s);
    for (auto& s : p.Dimmername) v.text(s);
    for (auto& s : p.Uhr_Zweck) v.text(s);
    for (auto& s : p.Uhr_Zeittext) v.text(s);
    for (auto& s : p.Sequenz_Datum) v.text(s);
    // 24 to 27
    for (size_t i = 0; i < kEingaenge; ++i)
        if (p.Taste_HatFunktion[i] == 1)
            for (auto& x : p.Taste_Ausgang[i]) v.zahl_oder_leer(x);
    for (size_t i = 0; i < kEingaenge; ++i)
        if (p.Taste_HatFunktion[i] == 1)
            for (auto& kanal : p.Taste_Dimmer[i])
                for (auto& x : kanal) v.zahl_oder_leer(x);
    for (size_t i = 0; i < kEingaenge; ++i)
        if (p.Taste_HatFunktion[i] == 1)
            for (auto& x : p.Taste_Timer[i]) v.zahl_oder_leer(x);
    for (size_t e = 0; e < kSchaltzeiten; ++e)
        if (p.Uhr_HatFunktion[e] == 1)
            for (auto& x : p.Uhr_Timer[e]) v.zahl_oder_leer(x);
    // 28, 29
    for (auto& s : p.Timername) v.text(s);
    for (auto& s : p.Timer_Zeit) v.text(s);
    // 30, 31
    for (size_t m = 0; m < kTimerereignisse; ++m)
        if (p.Timer_HatFunktion[m] == 1)
            for (auto& x : p.Timer_Ausgang[m]) v.zahl_oder_leer(x);
    for (size_t m = 0; m < kTimerereignisse; ++m)
        if (p.Timer_HatFunktion[m] == 1)
            for (auto& kanal : p.Timer_Dimmer[m])
                for (auto& x : kanal) v.zahl_oder_leer(x);
    // 32 to 37
    for (auto& x : p.Init_Ausgang) v.zahl_oder_leer(x);
    for (auto& x : p.Ausgang_Reserve) v.zahl_oder_leer(x);
    for (auto& x : p.LedAusgang) v.led(x);
    for (auto& t : p.Timer_Zeit_alt)
        for (auto& x : t) v.zahl_oder_leer(x);
    for (auto& x : p.DimmerPhase) v.zahl_oder_leer(x);
    for (auto& x : p.ThermoFlag) v.zahl_oder_leer(x);
    // 38, 39
    for (size_t e = 0; e < kSchaltzeiten; ++e)
        if (p.Uhr_HatFunktion[e] == 1)
            for (auto& x : p.Uhr_Ausgang[e]) v.zahl_oder_leer(x);
    for (size_t e = 0; e < kSchaltzeiten; ++e)
        if (p.Uhr_HatFunktion[e] == 1)
            for (auto& kanal : p.Uhr_Dimmer[e])
                for (auto& x : kanal) v.zahl_oder_leer(x);
    // 40 to 44
    for (auto& x : p.Sequenz_Uhr) v.zahl_null(x);
    for (auto& x : p.Sequenz_Taeglich) v.zahl_null(x);
    for (auto& x : p.Sequenz_MoSo) v.zahl_null(x);
    for (auto& x : p.Init_Dimmer) v.zahl_null(x);
    for (auto& x : p.TasterTyp) v.zahl_null(x);
    // 45, 46
    v.wahl(p.Uhrwahl_manuell_erlaubt);
    v.wahl(p.Uhrwahl_Mitternacht);
    v.wahl(p.Uhrwahl_Neustart);
    v.storen(p.Storen_Nachlaufzeit, 120);
    v.storen(p.Storen_Wippzeit_auf, 110);
    v.storen(p.Storen_Wippzeit_ab, 110);
    v.storen(p.Storen_Wipppause, 300);
    v.storen(p.Storen_Wippanzahl, 6);
    // 47, 48
    if (hat_enocean(typ)) {
        for (size_t k = 0; k < kKombis; ++k) {
            if (p.Kombi_Standort[k].empty()) continue;
            for (size_t d = 16 * k; d < 16 * k + 16; ++d) {
                v.text(p.Enocean_ID[d]);
                v.text(p.Enocean_Schluessel[d]);
                v.text(p.Enocean_Ort[d]);
                v.zahl(p.Enocean_Empfaenger[d]);
                v.zahl(p.Enocean_Typ[d]);
                v.zahl(p.Enocean_Lux[d]);
                v.zahl(p.Enocean_Option3[d]);
                v.zahl(p.Enocean_Option4[d]);
            }
        }
        for (size_t r = 0; r < kEmpfaenger; ++r) {
            v.zahl(p.Empfaenger_vorhanden[r]);
            v.zahl(p.Empfaenger_geaendert[r]);
            v.text(p.Empfaenger_Ort[r]);
        }
    }
    // 49, 50
    if (hat_app(typ)) {
        v.text(p.App_Titel);
        for (size_t r = 1; r <= 9; ++r) v.text(p.App_Reserve[r]);
        v.app_zeile(p.App_Taste);
    }
    // 51
    for (auto& s : p.Kamera_Datensatz) v.text(s);
}

std::string ohne_letzte_zeichen(const std::string& s, int n) {
    // Characters, not bytes: the path is UTF-8.
    std::size_t ende = s.size();
    for (int i = 0; i < n && ende > 0; ++i) {
        --ende;
        while (ende > 0 && (static_cast<unsigned char>(s[ende]) & 0xC0) == 0x80) --ende;
    }
    return s.substr(0, ende);
}

// Both names lead to one file (through links or differently written paths).
bool gleiche_datei(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

// Copies the file `datei` to "<basis>.beschaedigt.qel", or to the first of
// "<basis>.beschaedigt2.qel", "...3.qel" and on that does not exist yet: an
// earlier copy is never replaced. Where the file's folder takes no new file
// (a file written in place), the copy goes by that name into the user's own
// folder of copies. `kopie` names the copy (or the last name tried when it
// failed). The name ends in ".qel", so the copy can be opened.
bool kopie_anlegen(const std::string& datei, const std::string& basis, std::string& kopie, Dateifehler& f) {
    const auto name = [&](const std::string& b, int n) {
        return b + ".beschaedigt" + (n == 1 ? std::string() : std::to_string(n)) + ".qel";
    };
    if (datei_kopieren_frei(datei, [&](int n) { return name(basis, n); }, kopie, &f)) return true;
    if (f.nummer != EACCES && f.nummer != EPERM) return false;
    const std::string ohne_ordner = basis.substr(basis.find_last_of('/') + 1);
    return datei_sichern_frei(datei, [&](int n) { return name(ohne_ordner, n); }, kopie, &f);
}

void projekt_ersetzte_texte_melden(Melder& m, const std::vector<std::string>& texte) {
    ersetzte_texte_melden(m, texte,
                          "Die Projektdatei kann nur Zeichen des Zeichensatzes Windows-1252 speichern (in den Notizen "
                          "auch nicht \"ý\" und \"ú\"). In diesen Texten wurden andere Zeichen als \"?\" "
                          "gespeichert:",
                          "Im Projekt stehen sie unverändert. Ändern Sie diese Texte bitte und speichern Sie erneut.");
}

// A name of something before the ending, and that ending.
bool name_mit_endung(std::string_view name, std::string_view endung) {
    return name.size() > endung.size() && name.ends_with(endung);
}

// Tells why a file whose name does not end in ".qel" is not opened; a backup
// of an older format gets the way to open it.
void name_ablehnen(Melder& m, const std::string& name) {
    std::string text = "Öffnen nicht möglich: \"" + name + "\" endet nicht auf \".qel\". RIRazer öffnet und "
                       "speichert Projekte nur unter Namen mit der Endung \".qel\".";
    const bool sicherung = std::any_of(std::begin(kSicherungsendungen), std::end(kSicherungsendungen),
                                       [&](std::string_view e) { return name_mit_endung(name, e); });
    if (sicherung)
        text += " Diese Datei ist eine Sicherungskopie einer älteren Projektdatei. Um sie zu öffnen, benennen Sie "
                "sie bitte zuerst so um, dass ihr Name auf \".qel\" endet (zum Beispiel \"Haus-alt.qel\"), und "
                "öffnen Sie dann diese Datei.";
    else
        text += " Wenn die Datei ein Projekt enthält, benennen Sie sie bitte zuerst so um, dass ihr Name auf "
                "\".qel\" endet.";
    m.piep();
    m.zeigen(Meldung{std::move(text), Knoepfe::OK, Symbol::Ausrufezeichen, "Datei öffnen", 0});
}

void dateifehler_melden(Melder& m, const Dateifehler& f, std::string hinweis) {
    m.piep();
    m.zeigen(Meldung{f.beschreibung + hinweis, Knoepfe::OK, Symbol::Kritisch,
                     std::string(kKomponente) + ": Fehler " + std::to_string(f.nummer), 0});
}

// A save in place that was stopped part way (the program killed, the machine
// off) cut the file; its content before is kept in a copy. The user is told
// and decides whether that content comes back before the file is read: "Ja"
// keeps what the file holds now in a copy too, "Nein" reads the file as it
// stands. Either way the copies stay where the box says. A put-back that was
// stopped itself is offered again.
void unterbrochenes_speichern_anbieten(const Unterbrochenes_Schreiben& u, Melder& m) {
    const std::string ordner = u.kopie.substr(0, u.kopie.find_last_of('/'));
    const std::string danach = "Der jetzige Inhalt der Datei bleibt dann ebenfalls in \"" + ordner +
                               "\" erhalten. Mit 'Nein' wird die Datei geöffnet, wie sie ist; ";
    m.piep();
    const Knopf a = m.zeigen(
        u.wiederherstellung
            ? Meldung{"Das Wiederherstellen der Datei \"" + u.datei + "\" aus \"" + u.kopie + "\" wurde nicht "
                      "beendet; die Datei ist unvollständig.\r\n\r\nSoll der Inhalt aus \"" + u.kopie + "\" erneut "
                      "wiederhergestellt werden? " + danach + "die Kopien bleiben erhalten.",
                      Knoepfe::JaNein, Symbol::Ausrufezeichen, "Wiederherstellen nicht beendet", 0}
            : Meldung{"Das letzte Speichern der Datei \"" + u.datei + "\" wurde nicht beendet; die Datei ist "
                      "unvollständig. Ihr Inhalt vor diesem Speichern ist in \"" + u.kopie + "\" erhalten.\r\n\r\n"
                      "Soll dieser Inhalt wiederhergestellt werden? " + danach + "die Kopie bleibt erhalten.",
                      Knoepfe::JaNein, Symbol::Ausrufezeichen, "Speichern nicht beendet", 0});
    if (a != Knopf::Ja) {
        unterbrochenes_schreiben_vergessen(u);
        return;
    }
    Dateifehler f;
    std::string jetzt;
    if (!unterbrochenes_schreiben_zuruecknehmen(u, jetzt, &f))
        dateifehler_melden(m, f,
                           schreibfehler_grund(f) + "Der vorherige Inhalt konnte nicht wiederhergestellt werden; er "
                           "bleibt in \"" + u.kopie + "\" erhalten. Die Datei wird geöffnet, wie sie ist.");
}

// Whether bytes read as a whole project file of a format the program reads:
// every value where its layout puts it, and nothing after the end.
bool liest_sich_ganz(std::string_view bytes) {
    Zufall z;
    auto p = neues_projekt(z);
    Leser kopf(bytes.data(), bytes.data() + bytes.size());
    std::string_view z1, z2;
    kopf.zeile(z1);
    kopf.zeile(z2);
    if (kopf.befund().ab != 0) return false;
    const Leseergebnis r =
        ist_aktuelles_format(z2) ? Projektdatei_einlesen(*p, bytes) : Projektdatei_alt_einlesen(*p, bytes);
    return r.zeilen > 0 && r.intakt();
}

// A save stopped after its new file was complete and before that file
// replaced the project left the newer content in a hidden file beside it
// (or, for a first save, in place of it). The user decides whether that
// save is finished now; "Nein" keeps the newer content in a copy beside the
// file that a box names. Rests not worth asking about go without a word.
void liegengebliebenes_speichern_anbieten(const std::string& datei, Melder& m) {
    const auto l = liegengebliebenes_speichern(datei, liest_sich_ganz);
    if (!l) return;
    m.piep();
    const std::string frage =
        l->datei_fehlt
            ? "hat die Datei aber nicht mehr angelegt.\r\n\r\nSoll das Speichern jetzt beendet werden? Mit 'Ja' "
              "wird die Datei mit dem neuen Inhalt angelegt und geöffnet. Mit 'Nein' wird sie nicht angelegt; "
            : "hat die Datei aber nicht mehr ersetzt. Die Datei enthält noch den Stand davor.\r\n\r\nSoll das "
              "Speichern jetzt beendet werden? Mit 'Ja' erhält die Datei den neuen Inhalt und wird geöffnet. Mit "
              "'Nein' wird die Datei geöffnet, wie sie ist; ";
    const Knopf a = m.zeigen(Meldung{
        "Das letzte Speichern der Datei \"" + datei + "\" wurde nicht beendet: sein neuer Inhalt wurde vollständig "
        "geschrieben, " + frage + "der neue Inhalt bleibt dann in einer Kopie im selben Ordner erhalten.",
        Knoepfe::JaNein, Symbol::Ausrufezeichen, "Speichern nicht beendet", 0});
    if (a == Knopf::Ja) {
        Dateifehler f;
        if (liegengebliebenes_speichern_beenden(*l, &f)) return;
        dateifehler_melden(m, f, schreibfehler_grund(f) + "Das Speichern konnte nicht beendet werden.");
    }
    // The copy ends in ".qel", so it can be opened; it lies beside the file
    // the name leads to, where the rest lies.
    const std::string basis =
        name_mit_endung(l->ziel, ".qel") ? l->ziel.substr(0, l->ziel.size() - 4) : l->ziel;
    Dateifehler f;
    std::string kopie;
    if (liegengebliebenes_speichern_behalten(
            *l, [&](int n) { return basis + ".ungespeichert" + (n == 1 ? std::string() : std::to_string(n)) + ".qel"; },
            kopie, &f)) {
        m.piep();
        m.zeigen(Meldung{"Der neue Inhalt des nicht beendeten Speicherns bleibt als \"" + kopie + "\" erhalten.",
                         Knoepfe::OK, Symbol::Information, "Speichern nicht beendet", 0});
        return;
    }
    dateifehler_melden(m, f,
                       ". Der neue Inhalt des nicht beendeten Speicherns konnte nicht als \"" + kopie +
                           "\" abgelegt werden; er bleibt in \"" + l->rest + "\" erhalten.");
}

} // namespace

bool ist_aktuelles_format(std::string_view t) { return t == "910" || t == "900" || t == "800"; }

bool ist_projektdateiname(std::string_view name) { return name_mit_endung(name, ".qel"); }

bool Datei_belegt_wiederholen(Melder& m, const std::string& datei) {
    m.piep();
    return m.zeigen(Meldung{"Die Datei \"" + datei + "\" wird gerade von einem anderen RIRazer gespeichert und kann "
                            "erst danach gelesen werden. Warten Sie bitte, bis das Speichern beendet ist, und wählen "
                            "Sie dann 'Wiederholen'.",
                            Knoepfe::WiederholenAbbrechen, Symbol::Ausrufezeichen, "Datei öffnen", 0}) ==
           Knopf::Wiederholen;
}

std::optional<std::string> Projektdatei_lesen(const std::string& datei, Melder& m, Dateifehler& f) {
    // One offer per opening: after the answer the file is read as it then
    // stands (a put-back that failed said so), whatever notes are left.
    bool angeboten = false;
    // A save stopped before its complete new file replaced this one comes
    // first: its answer decides what the file holds.
    liegengebliebenes_speichern_anbieten(datei, m);
    for (;;) {
        auto g = datei_pruefen_und_lesen(datei, &f);
        if (!g) {
            if (f.nummer == EWOULDBLOCK && Datei_belegt_wiederholen(m, datei)) continue;
            return std::nullopt;
        }
        if (!g->unterbrochen || angeboten) return std::move(g->inhalt);
        angeboten = true;
        unterbrochenes_speichern_anbieten(*g->unterbrochen, m);
    }
}

std::string Projektdatei_erzeugen(const Projekt& projekt, std::string_view dateityp,
                                 std::vector<std::string>* ersetzte_texte) {
    // Projekt_speichern makes the flags agree in memory first. A caller that
    // did not gets the bytes of the project as that would make it: a record
    // whose flag hides its actions would have no rows and lose them.
    std::unique_ptr<Projekt> angeglichen;
    if (!Funktionsmarken_stimmen(projekt)) {
        angeglichen = std::make_unique<Projekt>(projekt);
        Funktionsmarken_angleichen(*angeglichen);
    }
    const Projekt& p = angeglichen ? *angeglichen : projekt;
    // One allocation for the whole file: most lines of an action row are
    // empty (two bytes), so the rows give a close estimate.
    std::size_t zeilen = 12000;
    for (auto f : p.Taste_HatFunktion) zeilen += f == 1 ? 1040 : 0;
    for (auto f : p.Uhr_HatFunktion) zeilen += f == 1 ? 1040 : 0;
    for (auto f : p.Timer_HatFunktion) zeilen += f == 1 ? 1024 : 0;
    for (const auto& s : p.Kombi_Standort) zeilen += s.empty() ? 0 : 435;
    std::string aus;
    aus.reserve(zeilen * 2 + zeilen / 4 + (1 << 17));
    Schreiber s(aus);
    s.text(kProgrammversion);
    s.text(std::string(dateityp));
    s.text(std::string(kKennung));
    s.ende();
    s.ende();
    s.ende();
    // The notes keep their line breaks as the characters 253 (CR) and 250 (LF),
    // so the letters of those codes ("ý", "ú") cannot be stored in them.
    std::string notizen = s.kodiert(p.Notizen_Text, p.Notizen_Text);
    for (char& c : notizen) {
        if (c == kNotizCR || c == kNotizLF) {
            c = '?';
            s.ersetzt_melden(p.Notizen_Text);
        } else if (c == '\r') {
            c = kNotizCR;
        } else if (c == '\n') {
            c = kNotizLF;
        }
    }
    aus.append(notizen);
    s.ende();
    bloecke(p, s, dateityp);
    if (ersetzte_texte) *ersetzte_texte = s.ersetzt();
    return aus;
}

std::vector<std::string> Dateityp_Verlust(const Projekt& p, std::string_view dateityp) {
    if (!ist_aktuelles_format(dateityp) || dateityp == "910") return {};
    // Both files read back as the program reads them: what the full format
    // keeps and the chosen one does not is lost.
    Zufall z;
    auto voll = neues_projekt(z);
    auto eng = neues_projekt(z);
    Projektdatei_einlesen(*voll, Projektdatei_erzeugen(p, "910"));
    Projektdatei_einlesen(*eng, Projektdatei_erzeugen(p, dateityp));
    const Projekt& a = *voll;
    const Projekt& b = *eng;
    std::vector<std::string> verlust;
    if (a.Enocean_ID != b.Enocean_ID || a.Enocean_Schluessel != b.Enocean_Schluessel || a.Enocean_Ort != b.Enocean_Ort ||
        a.Enocean_Empfaenger != b.Enocean_Empfaenger || a.Enocean_Typ != b.Enocean_Typ || a.Enocean_Lux != b.Enocean_Lux ||
        a.Enocean_Option3 != b.Enocean_Option3 || a.Enocean_Option4 != b.Enocean_Option4 ||
        a.Empfaenger_vorhanden != b.Empfaenger_vorhanden || a.Empfaenger_geaendert != b.Empfaenger_geaendert ||
        a.Empfaenger_Ort != b.Empfaenger_Ort)
        verlust.emplace_back("die EnOcean-Daten (Sender und Funkempfänger)");
    if (a.App_Titel != b.App_Titel || a.App_Reserve != b.App_Reserve || a.App_Taste != b.App_Taste)
        verlust.emplace_back("die Einstellungen für die App (Titel und Tasteneigenschaften)");
    return verlust;
}

Leseergebnis Projektdatei_einlesen(Projekt& p, std::string_view bytes) {
    Leser l(bytes.data(), bytes.data() + bytes.size());
    std::string_view z;
    l.zeile(z);
    if (l.zeile(z)) Leser::als_text(z, p.Dateityp);
    l.text(p.Datei_Kennung);
    for (int i = 0; i < 3; ++i) l.zeile(z);
    if (l.zeile(z)) {
        std::string roh(z);
        for (char& c : roh) {
            if (c == kNotizCR) c = '\r';
            else if (c == kNotizLF) c = '\n';
        }
        p.Notizen_Text = cp1252_nach_utf8(roh);
    }
    const std::string typ = p.Dateityp;
    bloecke(p, l, typ);

    // The identity's four parts follow the identity that was read.
    Projekt_ID_setzen(p, p.Projekt_ID);

    const auto kameras = Kameras_entpacken(p);
    // Only "800" files can predate the marker; "900" and "910" never convert.
    if (typ == "800") Tastenfunktionen_konvertieren(p);
    return Leseergebnis{!l.abgebrochen() && !l.app_kurz(), l.zeilen(), uebrige_zeilen(l.rest()), l.befund().ab,
                        l.befund().grund, kameras};
}

std::size_t uebrige_zeilen(std::string_view rest) {
    // Blank lines at the very end (an editor's extra line end) hide nothing.
    const auto letztes = rest.find_last_not_of(" \t\r\n\x1a");
    if (letztes == std::string_view::npos) return 0;
    return zeilen_teilen(rest.substr(0, letztes + 1)).size();
}

void Lesebefund_melden(Projekt& p, Melder& m, const Leseergebnis& r) {
    std::string kameras;
    int anzahl = 0;
    for (std::size_t c = 0; c < r.kamera_beschaedigt.size(); ++c)
        if (r.kamera_beschaedigt[c]) kameras += (anzahl++ ? ", " : "") + std::to_string(c + 1);
    if (anzahl > 0) {
        m.piep();
        m.zeigen(Meldung{std::string(anzahl == 1 ? "Die Einstellungen der Kamera " : "Die Einstellungen der Kameras ") +
                             kameras + " sind in der Datei beschädigt und konnten nicht vollständig gelesen werden. Sie bleiben "
                             "so gespeichert, wie sie in der Datei stehen, bis Sie sie im Fenster der IP-Kameras "
                             "ändern. Prüfen Sie dort bitte ihre Einstellungen.",
                         Knoepfe::OK, Symbol::Ausrufezeichen, "Beschädigte Kameradaten", 0});
    }
    if (r.intakt()) return;
    p.Beschaedigte_Datei = p.Projekt_Pfad + ".qel";
    std::string text;
    std::string titel = "Beschädigte Datei";
    const std::string ab = "Ab dort stehen die Werte vermutlich nicht mehr an ihrem Platz. ";
    if (r.versetzt_ab != 0 && r.versatz == Versatz::Zeilenende) {
        text = "Die Datei ist beschädigt: Zeile " + std::to_string(r.versetzt_ab) +
               " enthält ein Zeilenende, das nicht CR LF ist (LF allein oder ein einzelnes CR). " + ab;
    } else if (r.versetzt_ab != 0) {
        text = "Die Datei ist beschädigt: in Zeile " + std::to_string(r.versetzt_ab) +
               " steht keine gültige Zahl, wo eine Zahl stehen muss. " + ab;
    } else if (!r.vollstaendig) {
        titel = "Unvollständige Datei";
        text = "Die Datei ist unvollständig: sie endet vor dem Ende der Projektdaten (" + std::to_string(r.zeilen) +
               " Zeilen gelesen). Was fehlt, hat die Vorgaben eines neuen Projekts. ";
    } else {
        text = "Die Datei ist beschädigt: nach dem Ende der Projektdaten (Zeile " + std::to_string(r.zeilen) +
               ") folgen noch " + std::to_string(r.uebrig) + (r.uebrig == 1 ? " Zeile" : " Zeilen") +
               ". Vermutlich sind Zeilen doppelt oder verschoben, und Werte stehen nicht an ihrem Platz. ";
    }
    text += "Prüfen Sie das Projekt, bevor Sie es speichern. Beim ersten Speichern über diese Datei bleibt sie "
            "als Kopie daneben erhalten.";
    m.piep();
    m.zeigen(Meldung{std::move(text), Knoepfe::OK, Symbol::Ausrufezeichen, std::move(titel), 0});
}

void Projekt_speichern(Projekt& p, Dateidienste& d) {
    if (p.Projekt_Pfad == "Namenlos") {
        d.melder.piep();
        d.melder.zeigen(Meldung{"Der Speicherort ist unvollständig. Speichern Sie diese Datei bitte mit "
                                "'Projekt speichern unter...'.",
                                Knoepfe::OK, Symbol::Information, "Unvollständige Dateiinformation", 0});
        p.Speicherfehler = 1;
        return;
    }
    // A project read from an older format (or one without a chosen type)
    // would be written under a code whose layout differs from this one, and
    // guessing a current code could drop data or lock out the controller the
    // project belongs to: the user chooses the type.
    if (!ist_aktuelles_format(p.Dateityp)) {
        const std::string text =
            p.Dateityp.empty()
                ? "Für dieses Projekt ist noch kein Dateityp gewählt. Speichern Sie es bitte mit "
                  "'Projekt speichern unter...' und wählen Sie dabei den Dateityp."
                : "Das Dateiformat " + p.Dateityp +
                      " dieses Projekts kann nicht mehr geschrieben werden. Speichern Sie es bitte mit "
                      "'Projekt speichern unter...' und wählen Sie dabei den Dateityp.";
        d.melder.piep();
        d.melder.zeigen(Meldung{text, Knoepfe::OK, Symbol::Information, "Unvollständige Dateiinformation", 0});
        p.Speicherfehler = 1;
        return;
    }
    const std::string ziel = p.Projekt_Pfad + ".qel";
    // The project's own name may have become a link to a backup since it was
    // chosen: the backup is not replaced, and the caller asks for a name.
    if (zieldatei_geschuetzt(ziel, Dateiziel::Projektdatei, d.melder, "Projekt speichern")) {
        p.Speicherfehler = 1;
        return;
    }
    // The file keeps the actions of every record and the tables derived from
    // the installation tree, and memory the same flags and marks as the file:
    // the erase and the transfer read them there.
    Ableitungen(p);
    std::vector<std::string> ersetzt;
    const std::string bytes = Projektdatei_erzeugen(p, p.Dateityp, &ersetzt);
    Dateifehler f;
    // What the user was told is damaged may still hold values the project
    // lost in reading: it is kept beside it before it is first replaced.
    if (!p.Beschaedigte_Datei.empty() && gleiche_datei(ziel, p.Beschaedigte_Datei)) {
        std::string kopie;
        if (!kopie_anlegen(ziel, p.Projekt_Pfad, kopie, f)) {
            dateifehler_melden(d.melder, f,
                               ". Die Datei war beim Öffnen beschädigt oder unvollständig, und von ihr konnte keine "
                               "Kopie \"" + kopie + "\" angelegt werden; sie wurde deshalb nicht ersetzt. "
                               "Speichern Sie das Projekt mit 'Projekt speichern unter...' mit einem anderen "
                               "Namen oder in einen anderen Ordner.");
            p.Speicherfehler = 1;
            return;
        }
        p.Beschaedigte_Datei.clear();
        std::string wo;
        if (kopie.rfind(sicherungsordner() + "/", 0) == 0)
            wo = " Der Ordner der Datei nimmt keine neuen Dateien auf; die Kopie liegt deshalb im Ordner der "
                 "Sicherungskopien von RIRazer.";
        d.melder.piep();
        d.melder.zeigen(Meldung{"Die Datei \"" + ziel + "\" war beim Öffnen beschädigt oder unvollständig. Bevor "
                                "sie ersetzt wird, bleibt sie als \"" + kopie + "\" erhalten." + wo,
                                Knoepfe::OK, Symbol::Information, "Beschädigte Datei", 0});
    }
    // The new file replaces the old one only once it is complete; a file the
    // user may not write is not replaced at all.
    if (!datei_sicher_schreiben(ziel, bytes, &f)) {
        dateifehler_melden(d.melder, f,
                           schreibfehler_grund(f) +
                               "Speichern Sie sie mit 'Projekt speichern unter...' mit einem anderen "
                               "Namen oder in einen anderen Ordner.");
        // The project is still the file's: the caption, the next save and a
        // transfer go on naming it, and "Speichern unter" proposes it.
        p.Speicherfehler = 1;
        return;
    }
    Zuletzt_geoeffnet_merken(p.Projekt_Pfad, d.speicher);
    // The file names the identity whose predecessor the controller may still
    // hold; its entry is kept for it (again, should the settings have lost it).
    Kennung_vorher_merken(p, d.speicher);
    p.Kennung_ungespeichert = 0;
    projekt_ersetzte_texte_melden(d.melder, ersetzt);
}

bool Projekt_laden(Projekt& p, Dateidienste& d) {
    auto pfad_zurueck = [&p] {
        p.Projekt_Pfad = p.Projekt_Pfad_alt.empty() ? std::string("Namenlos") : p.Projekt_Pfad_alt;
    };
    if (p.Projekt_Pfad.empty()) {
        d.melder.piep();
        pfad_zurueck();
        return false;
    }
    // The project is read from, and saved to, its path + ".qel": a file of any
    // other name would be read as another file, or saved over one.
    if (!ist_projektdateiname(p.Projekt_Pfad)) {
        name_ablehnen(d.melder, p.Projekt_Pfad);
        pfad_zurueck();
        return false;
    }
    // The file is read before the project is reset: a file another RIRazer
    // is saving, which the user does not wait for, leaves everything as it
    // was.
    const std::string basis = ohne_letzte_zeichen(p.Projekt_Pfad, 4);
    Dateifehler f;
    const auto bytes = Projektdatei_lesen(basis + ".qel", d.melder, f);
    if (!bytes && f.nummer == EWOULDBLOCK) {
        pfad_zurueck();
        return false;
    }
    p.Projekt_Pfad = basis;
    p.Beschaedigte_Datei.clear();
    Projekt_loeschen(p, d.zufall);
    if (!bytes) {
        dateifehler_melden(d.melder, f, "");
        p.Projekt_Pfad = "Namenlos";
        return true;
    }

    Leser kopf(bytes->data(), bytes->data() + bytes->size());
    std::string_view z1, z2;
    kopf.zeile(z1);
    kopf.zeile(z2);
    std::string zeile2;
    Leser::als_text(z2, zeile2);
    p.Dateityp = zeile2;

    // Line ends other than CR LF before the format code (a file whose line
    // ends were all turned into LF, for one) leave no code to go by; the user
    // is told that, not that a newer program wrote the file.
    if (kopf.befund().ab != 0) {
        d.melder.piep();
        d.melder.zeigen(Meldung{"Öffnen nicht möglich: die Datei ist beschädigt. Ihre ersten Zeilen enden nicht mit "
                                "CR LF (LF allein oder ein einzelnes CR), so dass ihr Dateityp nicht gelesen werden "
                                "kann.",
                                Knoepfe::OK, Symbol::Ausrufezeichen, "Beschädigte Datei", 0});
        p.Projekt_Pfad = "Namenlos";
        return true;
    }

    if (!ist_aktuelles_format(zeile2)) {
        if (zeile2 == "710") Projekt_laden_710(p, d, *bytes);
        else if (zeile2 == "700") Projekt_laden_700(p, d, *bytes);
        else if (zeile2 == "600") Projekt_laden_600(p, d, *bytes);
        else if (zeile2 == "500") Projekt_laden_500(p, d, *bytes);
        else Format_ablehnen(p, d, zeile2);
        return true;
    }

    if (zeile2 == "800") {
        d.melder.piep();
        d.melder.zeigen(Meldung{std::string("Diese Datei wurde mit RIRazer 8 erstellt und wird weiterhin so "
                                            "gespeichert. Wenn Sie") +
                                    " die neuen Funktionen von " + kProgrammversion +
                                    " nutzen möchten, wählen Sie 'Speichern unter' und den Dateityp 9." +
                                    " Achtung: Das Betriebssystem des VEVavezovs muss auf die Version 9 "
                                    "aufgerüstet werden.",
                                Knoepfe::OK, Symbol::Information, "Öffnen mit der neuen Version von RIRazer", 0});
    }

    Lesebefund_melden(p, d.melder, Projektdatei_einlesen(p, *bytes));
    Zuletzt_geoeffnet_merken(p.Projekt_Pfad, d.speicher);
    Kennung_vorher_holen(p, d.speicher);
    p.Projekt_geaendert = 0;
    return true;
}

} // namespace rir
