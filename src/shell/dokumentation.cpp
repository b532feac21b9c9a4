#include "shell/dokumentation.h"

#include "model/dateiziel.h"
#include "text/cp1252.h"
#include "text/textdatei.h"

namespace rir {

namespace {

constexpr const char* kZeilenende = "\r\n";
// The column of the input lines that names the device of the installation
// tree holding the input: its combination and the key's text.
constexpr const char* kBaumspalte = "Installationsbaum: Standort - Bezeichnung - Taste";
constexpr char kTab = '\t';

// The Windows number-to-text conversion: a blank stands where a minus sign would.
std::string zahl_mit_vorzeichenstelle(int n) { return (n >= 0 ? " " : "") + std::to_string(n); }

const char* neustart_ausgang(i16 z) {
    switch (z) {
    case 0: return "aus";
    case 1: return "EIN";
    case 2: return "Zustand wie vorher";
    default: return "";
    }
}

const char* phase_text(i16 z) {
    switch (z) {
    case 0: return "anschnitt";
    case 1: return "ABSCHNITT";
    default: return "";
    }
}

std::string neustart_dimmer(i16 z) {
    if (z == 0) return "aus";
    if (z == 1) return "Zustand wie vorher";
    return std::to_string(z) + " %";
}

// Counts characters, not bytes, so the underline matches what the reader sees.
std::size_t zeichenzahl(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

class Dokument {
public:
    void zeile(const std::string& z = {}) {
        text_ += z;
        text_ += kZeilenende;
    }
    void leer(int n) {
        for (int i = 0; i < n; ++i) zeile();
    }
    std::string& text() { return text_; }

private:
    std::string text_;
};

} // namespace

std::string Dokumentation_Text(const Projekt& p, Ersetzte_Texte* ersetzt) {
    Ersetzte_Texte unbeachtet;
    Ersetzte_Texte& e = ersetzt ? *ersetzt : unbeachtet;
    Dokument d;
    d.text().reserve(160 * 1024);
    d.leer(2);
    const std::string titel = "DOKUMENTATION PROJEKT " + e.pruefen(p.Projekt_Pfad);
    d.zeile(titel);
    d.zeile(std::string(zeichenzahl(titel), '='));
    d.zeile("RIRazer-Version 9.102");
    d.leer(2);

    d.zeile("TIMER");
    for (int t = 0; t < kTimer; ++t) d.zeile("Timer " + zahl_mit_vorzeichenstelle(t) + ":" + e.pruefen(p.Timername[t]));
    d.leer(2);

    d.zeile("RELAISAUSGAENGE QELswitch/QELmotor");
    d.zeile(std::string("Ausgangs-Nr.") + kTab + "Ausgangsbezeichnung" + kTab + "Bei Neustart");
    for (int m = 0; m < kAusgaenge / 8; ++m)
        for (int o = 0; o < 8; ++o) {
            const int n = 8 * m + o;
            d.zeile("Ausgang O" + std::to_string(m) + "-" + std::to_string(o) + kTab + e.pruefen(p.Ausgangsname[n]) + kTab +
                    neustart_ausgang(p.Init_Ausgang[n]));
        }
    d.leer(2);

    d.zeile("DIMMERAUSGAENGE QELdimmer/QELmodul");
    d.zeile(std::string("Ausgangs-Nr.") + kTab + "Ausgangsbezeichnung" + kTab + "An- / Abschnitt" + kTab +
            "Intensität bei Neustart");
    for (int m = 0; m < kDimmerkanaele / 4; ++m)
        for (int c = 0; c < 4; ++c) {
            const int n = 4 * m + c;
            d.zeile("Ausgang D" + std::to_string(m) + "-" + std::to_string(c) + kTab + e.pruefen(p.Dimmername[n]) + kTab +
                    phase_text(p.DimmerPhase[n]) + kTab + neustart_dimmer(p.Init_Dimmer[n]));
        }
    d.leer(2);

    d.zeile("EINGAENGE VEZuz");
    d.zeile(std::string("Eingangs-Nr.") + kTab + "Position - Tastenbezeichnung" + kTab + kBaumspalte);
    for (int a = 0; a < kBusadressen; ++a)
        for (int k = 0; k < 4; ++k) {
            std::string z = "I" + std::to_string(a) + "-" + std::to_string(k);
            if (k == 0) z += p.ThermoFlag[a] != 0 ? " <Thermo> " : " <Normal> ";
            z += kTab + e.pruefen(p.BaugruppeText[a]) + " - " + e.pruefen(p.EingangText[4 * a + k]);
            // The four-key texts are only one of the project's names for an
            // input: a device of the installation tree names it too.
            if (const auto b = Baum_Eingang(p, 4 * a + k)) {
                const int c = b->d / 16;
                const std::string& taste = b->taste.slot >= 0 ? p.Tasten_Text[b->taste.slot] : std::string();
                z += kTab + e.pruefen(p.Kombi_Standort[c]) + " - " + e.pruefen(p.Kombi_Bezeichnung[c]) + " - " +
                     e.pruefen(taste);
            }
            d.zeile(z);
        }
    d.leer(2);

    d.zeile("SCHALTUHR AUF RELAISAUSGÄNGE WIRKEND");
    d.zeile(std::string("Schaltuhr-Nr.") + kTab + "Wochentag-Nr. (Mo=0)" + kTab + "Schalt-Nr." + kTab +
            "Bezeichnung" + kTab + "Schaltzeit" + kTab + "Ausgangs-Nr." + kTab + "Ausgangsbezeichnung" + kTab +
            "Funktion");
    for (int u = 0; u < 2; ++u)
        for (int w = 0; w < 8; ++w)
            for (int r = 0; r < 16; ++r) {
                const int n = 128 * u + 16 * w + r;
                d.zeile(std::to_string(u + 1) + kTab + std::to_string(w) + kTab + std::to_string(r + 1) + kTab +
                        e.pruefen(p.Uhr_Zweck[n]) + kTab + e.pruefen(p.Uhr_Zeittext[n]));
            }
    d.leer(2);

    d.zeile("SCHALTUHR-SEQUENZER");
    d.zeile(std::string("Seq.-Nr.") + kTab + "Ab Datum" + kTab + "Schaltuhr-Nr." + kTab + "Mo-So" + kTab + "Täglich");
    // Each tick stands under the heading of the sequencer's column it was
    // made in. The tables pair crosswise with those headings: the "Mo-So"
    // column stores into Sequenz_Taeglich, the "Täglich" column into
    // Sequenz_MoSo (as the project file and the transfer read them).
    for (int s = 0; s < kSequenzen; ++s)
        d.zeile(std::to_string(s) + kTab + e.pruefen(p.Sequenz_Datum[s]) + kTab + std::to_string(p.Sequenz_Uhr[s]) + kTab +
                std::to_string(p.Sequenz_Taeglich[s]) + kTab + std::to_string(p.Sequenz_MoSo[s]));
    d.leer(4);

    d.zeile("NOTIZEN");
    d.zeile(e.pruefen(p.Notizen_Text));
    d.zeile();
    std::string ende;
    for (int i = 0; i < 8; ++i) ende += "ENDE *** ";
    d.zeile(ende);
    // The file is written with one write-line operation, which ends in a CR LF
    // of its own: the document's last line is empty.
    d.zeile();
    return std::move(d.text());
}

Dokumentation_Ergebnis Dokumentation_exportieren(
    const Projekt& p, const std::string& ordner, std::string& Textdatei_Name, Melder& melder,
    const std::function<std::optional<std::string>(const Dokumentation_Dialog&)>& dialog) {
    Ersetzte_Texte ersetzt;
    const std::string text = utf8_nach_cp1252(Dokumentation_Text(p, &ersetzt));
    Textdatei_Name = p.Projekt_Pfad;
    std::string vorschlag = p.Projekt_Pfad;
    for (;;) {
        const auto gewaehlt = dialog(Dokumentation_Dialog{ordner, vorschlag});
        if (!gewaehlt) return Dokumentation_Ergebnis::Abgebrochen;
        // Only a text file is written; any other name gets the ending, so a
        // project file typed by mistake stays untouched.
        Textdatei_Name = mit_endung(*gewaehlt, ".txt");
        if (zieldatei_erlaubt(Textdatei_Name, Dateiziel::Export, melder, kDokumentation_Titel)) break;
        // Refused or not to be replaced: the dialog again, with that name.
        vorschlag = Textdatei_Name.substr(0, Textdatei_Name.size() - 4);
    }

    Dateifehler fehler;
    // Written to a temporary file and renamed, so a failure never leaves a
    // half-written document in place of an older one; a file the user may not
    // write is refused there.
    if (!datei_sicher_schreiben(Textdatei_Name, text, &fehler)) {
        melder.piep();
        melder.zeigen(Meldung{fehler.beschreibung + schreibfehler_grund(fehler) +
                                  "Wählen Sie bitte einen anderen Namen oder einen anderen Ordner.",
                              Knoepfe::OK, Symbol::Kritisch, "RIRazer: Fehler " + std::to_string(fehler.nummer), 0});
        return Dokumentation_Ergebnis::Fehler;
    }
    ersetzte_texte_im_export_melden(melder, ersetzt.texte(), Textdatei_Name);
    melder.piep();
    melder.zeigen(Meldung{"Die Dokumentation wurde in die Datei \"" + Textdatei_Name +
                              "\" geschrieben. Die TXT-Datei kann nun in Excel oder Word geöffnet werden. Die Daten "
                              "sind getrennt durch Tabulatoren: dies müssen Sie beim Öffnen eventuell angeben.",
                          Knoepfe::OK, Symbol::Information, {}, 0});
    return Dokumentation_Ergebnis::Geschrieben;
}

} // namespace rir
