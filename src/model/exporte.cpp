#include "model/exporte.h"

#include <algorithm>
#include <cerrno>

#include "model/dateiziel.h"
#include "model/projektdatei.h"
#include "model/zahltext.h"
#include "text/textdatei.h"

namespace rir {

namespace {

constexpr const char* kDateiQuelle = "Dateisystem";
constexpr i16 kTouchpanelTasten = 79;  // Apparattyp "Tasten-Ereignisse von Touchpanel"

// Fields in double quotes, joined by ";". Quotes and semicolons inside a value
// stay as they are: the readers of this file expect it so.
std::string zeile(std::initializer_list<std::string> felder) {
    std::string z;
    for (const auto& f : felder) {
        if (!z.empty()) z += ';';
        z += '"';
        z += f;
        z += '"';
    }
    return z;
}

std::string nummer(const char* vorsatz, int n) {
    std::string s(vorsatz);
    s.append(std::to_string(n));
    return s;
}

void nicht_schreibbar(Melder& m, const Dateifehler& f) {
    m.piep();
    m.zeigen(Meldung{f.beschreibung + schreibfehler_grund(f) +
                         "Speichern Sie sie mit einem anderen Namen oder in einen anderen Ordner.",
                     Knoepfe::OK, Symbol::Kritisch, std::string(kDateiQuelle) + ": Fehler " + std::to_string(f.nummer),
                     0});
}

// "Typ 79 an Position 3 der Kombination "Keller - Panel"".
std::string touchpanel_nennen(const Projekt& p, int d) {
    return "Typ " + std::to_string(p.Apparat_Typ[d]) + " an Position " + std::to_string(d % 16 + 1) +
           " der Kombination \"" + p.Kombi_Standort[d / 16] + " - " + p.Kombi_Bezeichnung[d / 16] + "\"";
}

bool schreiben(const std::string& pfad, std::string_view bytes, Melder& m) {
    Dateifehler f;
    if (!datei_sicher_schreiben(pfad, bytes, &f)) {
        nicht_schreibbar(m, f);
        return false;
    }
    return true;
}

} // namespace

std::vector<std::string> Export_iel_zeilen(const Projekt& p, Ersetzte_Texte* ersetzt,
                                           std::vector<std::string>* ausgelassen) {
    Ersetzte_Texte unbeachtet;
    Ersetzte_Texte& e = ersetzt ? *ersetzt : unbeachtet;
    std::vector<std::string> z;
    z.push_back(zeile({"Comment", kProgrammversion}));
    // The export is read by tools that know the names of format 800 only.
    z.push_back(zeile({"Comment", "800"}));
    for (int i = 0; i < 4; ++i) z.push_back(zeile({"Comment", "-"}));

    for (int o = 0; o < kAusgaenge; ++o) {
        if (p.Ausgangsname[o].empty()) continue;
        z.push_back(zeile({nummer("O", o), nummer("O", o / 8) + nummer("-", o % 8), e.pruefen(p.Ausgangsname[o])}));
    }
    for (int d = 0; d < kDimmerkanaele; ++d) {
        if (p.Dimmername[d].empty()) continue;
        z.push_back(zeile({nummer("D", d), nummer("D", d / 4) + nummer("-", d % 4), e.pruefen(p.Dimmername[d])}));
    }
    // Every touch-panel key device of a combination in use, wherever it
    // stands: an older project may hold one beyond position 0.
    for (const int geraet : Apparate_vom_Typ(p, kTouchpanelTasten)) {
        const int k = geraet / 16, pos = geraet % 16;
        // A device without a bus address has no inputs to name; the user is
        // told so, as of every input the file cannot hold.
        const auto a = Busadresse(p.Apparat_Adresse[geraet]);
        if (!a) {
            if (ausgelassen)
                ausgelassen->push_back("Der Apparat " + touchpanel_nennen(p, geraet) +
                                       " hat keine Busadresse: Seine Tasten fehlen in der Datei.");
            continue;
        }
        // Every input of the device gets its line; a key whose slot is not
        // the device's own has no text (the slot holds a neighbour's), and
        // there is no input past 1023.
        const int ende = std::min(24, kEingaenge - 4 * *a);
        if (ende < 24 && ausgelassen)
            ausgelassen->push_back("Der Apparat " + touchpanel_nennen(p, geraet) + ": Die Tasten " +
                                   std::to_string(ende + 1) + " bis 24 hätten Eingänge über 1023 und fehlen in der Datei.");
        for (int j = 0; j < ende; ++j) {
            const int n = 4 * *a + j;
            std::string gruppe = nummer("GR ", n / 16);
            gruppe.push_back("0123456789ABCDEF"[n % 16]);
            const int slot = Eigener_Tastenslot(p, k, pos, j);
            z.push_back(zeile({nummer("I", n), gruppe, e.pruefen(p.Kombi_Standort[k]), e.pruefen(p.Kombi_Bezeichnung[k]),
                               slot >= 0 ? e.pruefen(p.Tasten_Text[slot]) : std::string()}));
        }
    }
    return z;
}

void Export_iel(const Projekt& p, Melder& m) {
    Dateifehler f;
    const std::string pfad = p.Projekt_Pfad + ".iel";
    Ersetzte_Texte ersetzt;
    std::vector<std::string> ausgelassen;
    if (!textdatei_schreiben(pfad, Export_iel_zeilen(p, &ersetzt, &ausgelassen), &f)) {
        nicht_schreibbar(m, f);
        return;
    }
    ersetzte_texte_im_export_melden(m, ersetzt.texte(), pfad);
    // The file is written; what it lacks is named in the same box.
    std::string text = "Die Namen wurden in die Datei \"" + pfad + "\" exportiert.";
    if (!ausgelassen.empty()) {
        text += "\r\n\r\nNicht alles konnte exportiert werden:\r\n";
        for (const auto& a : ausgelassen) text += "\r\n" + a;
    }
    m.zeigen(Meldung{text, Knoepfe::OK, ausgelassen.empty() ? Symbol::Information : Symbol::Ausrufezeichen,
                     kNamensexport_Titel, 0});
}

std::string App_Beschreibung_Pfad(const std::string& ordner) {
    if (ordner.empty()) return {};
    std::string pfad = ordner;
    if (pfad.back() != '/') pfad += '/';
    return pfad + kApp_Beschreibung_Datei;
}

bool App_Beschreibung_schreiben(const std::string& app_xml, const std::string& ordner, Melder& m) {
    if (ordner.empty()) {
        nicht_schreibbar(m, Dateifehler{ENOENT, fehlerbeschreibung(ENOENT)});
        return false;
    }
    return schreiben(App_Beschreibung_Pfad(ordner), app_xml + "\r\n", m);
}

} // namespace rir
