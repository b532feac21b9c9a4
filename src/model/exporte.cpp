#include "model/exporte.h"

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

bool schreiben(const std::string& pfad, std::string_view bytes, Melder& m) {
    Dateifehler f;
    if (!datei_sicher_schreiben(pfad, bytes, &f)) {
        nicht_schreibbar(m, f);
        return false;
    }
    return true;
}

} // namespace

std::vector<std::string> Export_iel_zeilen(const Projekt& p, Ersetzte_Texte* ersetzt) {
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
    for (int k = 0; k < kKombis; ++k) {
        const int geraet = 16 * k;
        if (p.Kombi_Standort[k].empty() || p.Apparat_Typ[geraet] != kTouchpanelTasten) continue;
        // An address that is no bus address names no keys.
        const auto a = Busadresse(p.Apparat_Adresse[geraet]);
        if (!a) continue;
        // Every input of the device gets its line; a key whose slot is not
        // the device's own has no text (the slot holds a neighbour's), and
        // there is no input past 1023.
        for (int j = 0; j < 24 && 4 * *a + j < kEingaenge; ++j) {
            const int n = 4 * *a + j;
            std::string gruppe = nummer("GR ", n / 16);
            gruppe.push_back("0123456789ABCDEF"[n % 16]);
            const int slot = Eigener_Tastenslot(p, k, 0, j);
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
    if (!textdatei_schreiben(pfad, Export_iel_zeilen(p, &ersetzt), &f)) {
        nicht_schreibbar(m, f);
        return;
    }
    ersetzte_texte_im_export_melden(m, ersetzt.texte(), pfad);
    m.zeigen(Meldung{"Die Namen wurden in die Datei \"" + pfad + "\" exportiert.", Knoepfe::OK, Symbol::Information,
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
