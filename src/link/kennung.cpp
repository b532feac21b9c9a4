/*
 * Finds out which controller is on the line and decides whether it is taken for the given project.
 * Kennung_lesen reads the identity until two readings agree, Kennung_pruefen repeats that after
 * "F06" and compares the result with project and expectation, and the text functions explain a
 * refusal. Geraet_gehoert_zum_Projekt wraps this in opening and closing the link; the reading
 * functions need one that is already open. Antwort and Kommfehler in the shared Verbindung
 * describe the last exchange, so a failure has to be explained before another command goes out.
 */
#include "link/kennung.h"

#include "link/fehlertabellen.h"
#include "link/protokoll.h"

#include <algorithm>
#include <vector>

namespace rir {

namespace {
// 16 hexadecimal digits and three more characters, the CR among them; Kennung_lesen keeps the
// first 16.
constexpr int kAntwort_Kennung = 19;   // "R" of the 8 identity bytes
} // namespace

Befehlsweg Befehlsweg_einfach(Leitung& l) {
    // The lambda holds the Leitung by reference and must not outlive it.
    return [&l](const std::string& text, int timeout_sek, int antwortlaenge, bool pruefe_f00) {
        Befehl_senden(l, text, timeout_sek, antwortlaenge);
        return l.v.Kommfehler == 0 && (!pruefe_f00 || Antwort_ist(l.v, "F00"));
    };
}

// Readings A, A end after two; A, B, A take A on the third; A, B, C fill uneinig. A failed
// exchange returns at once with gelesen false and uneinig empty, and Verbindung still holds the
// cause.
Gelesene_Kennung Kennung_lesen(Leitung& l, const Befehlsweg& befehl) {
    Verbindung& v = l.v;
    Gelesene_Kennung g;
    std::vector<std::string> lesungen;
    for (int i = 0; i < 3; ++i) {
        // Each reading selects the range anew: whether a controller keeps it
        // after "R" is not known.
        Lesebefehl_D(v, kKennungsbereich, kKennungsbereich + 7);
        // "R" goes out only after "D" was answered "F00"; its own good reply is data, so there
        // "F00" is not asked for.
        if (!befehl(v.Sendebefehl, kTimeout_Lang, kAntwort_Code, true) ||
            !befehl("R", v.Timeout_Sek, kAntwort_Kennung, false))
            return g;
        const std::string k = v.Antwort.substr(0, 16);
        if (std::find(lesungen.begin(), lesungen.end(), k) != lesungen.end()) {
            g.gelesen = true;
            g.antwort = v.Antwort;
            g.kennung = k;
            return g;
        }
        lesungen.push_back(k);
    }
    // Reached only when all three exchanges succeeded and their readings differ, so the three
    // entries exist.
    g.uneinig = lesungen[0] + ", " + lesungen[1] + ", " + lesungen[2];
    return g;
}

Gelesene_Kennung Kennung_nach_F06(Leitung& l, const Befehlsweg& befehl) {
    if (!Antwort_ist(l.v, "F06")) return {};
    return Kennung_lesen(l, befehl);
}

std::optional<std::string> Kennung_uneinig_Text(const Gelesene_Kennung& g) {
    if (g.gelesen || g.uneinig.empty()) return std::nullopt;
    return "Die Projektkennung des VEVavezov kam bei drei Lesungen verschieden an (" + g.uneinig +
           "): Die Verbindung ist gestört, oder die Leitung führt inzwischen zu einem anderen VEVavezov. Prüfen Sie "
           "die Verbindung und versuchen Sie es bitte noch einmal.";
}

std::optional<Meldung> Kennung_Antwortcode(const Verbindung& v) {
    // "D" answers with a code and no Kommfehler; "R" with a code in place of
    // its data and Kommfehler 1: the controller is there either way.
    if (!Antwort_ist_Code(v.Antwort) || v.Antwort == "F98\r" || v.Antwort == "F00\r") return std::nullopt;
    // Only codes that can explain a failed read get here: "F98" stands for no reply, "F00" for
    // success.
    return Fehlertabelle_Speicher(v.Antwort);
}

Kennungspruefung Kennung_pruefen(Leitung& l, const Projekt& p, const Schluesselspeicher* kennungen,
                                 const Befehlsweg& befehl, const std::string& erwartet) {
    Kennungspruefung k;
    k.gelesen = Kennung_lesen(l, befehl);
    // The read is repeated once only; if that fails too, the check ends below with angenommen
    // false.
    if (!k.gelesen.gelesen && Antwort_ist(l.v, "F06")) k.gelesen = Kennung_nach_F06(l, befehl);
    if (!k.gelesen.gelesen) return k;
    k.abgleich = Kennung_abgleichen(p, k.gelesen.kennung, kennungen);
    k.anderes_geraet = !erwartet.empty() && k.gelesen.kennung != erwartet;
    // The expectation outweighs the project: a controller whose identity suits p is still refused
    // when it is not the one the operation began with.
    if (k.anderes_geraet) k.abgleich.angenommen = false;
    return k;
}

std::string Anderes_Geraet_Grund(const std::string& gelesen, const std::string& erwartet) {
    return "Die Leitung führt jetzt zu einem anderen VEVavezov. Er meldet die Projektkennung " + gelesen +
           ", der VEVavezov, mit dem dieser Vorgang begann, hält " + erwartet + ".";
}

std::string Kennung_Grund(const Projekt& p, const std::string& gelesen, const Kennungsabgleich& abgleich) {
    // The two flags come before the general wording, which would otherwise report no more than two
    // differing identities and hide the interrupted or unconfirmed transfer.
    if (abgleich.in_arbeit)
        return "Eine Übertragung zum VEVavezov wurde abgebrochen (Projektkennung " + gelesen +
               "): Der VEVavezov ist nicht vollständig programmiert, und welche Daten er enthält, ist nur auf dem "
               "Computer vermerkt, von dem aus gesendet wurde, und nur für die Projektdatei dieser Übertragung oder "
               "eine frühere. Hier fehlt dieser Vermerk (die Einstellungen fehlen, sie konnten nicht gespeichert "
               "werden, oder es wurde von einem anderen Computer aus gesendet), oder die Projektdatei gehört nicht "
               "dazu.";
    if (abgleich.unbestaetigt)
        return "Eine Übertragung von diesem Computer aus hat dem VEVavezov die Projektkennung " + gelesen +
               " gegeben; ihre Bestätigung blieb aus. Die Projektdatei (Kennung " + p.Projekt_ID +
               ") ist weder der Stand dieser Übertragung noch einer, aus dem er hervorging.";
    std::string t = "Der VEVavezov meldet die Projektkennung " + gelesen + ", die Projektdatei hat die Kennung " +
                    p.Projekt_ID;
    if (!p.Projekt_ID_vorher.empty())
        return t + " (nach einer abgebrochenen Übertragung auch " + p.Projekt_ID_vorher +
               "). Der VEVavezov hat zuletzt ein anderes Projekt oder einen anderen Stand erhalten.";
    return t + ". Entweder hat der VEVavezov zuletzt ein anderes Projekt oder einen anderen Stand erhalten, oder "
               "die Projektdatei wurde nach \"Initialisieren\" eines anderen VEVavezov gespeichert.";
}

bool Geraet_gehoert_zum_Projekt(Leitung& l, const Projekt& p, const Schluesselspeicher* kennungen,
                                const std::string& was, const std::string& erwartet, std::string* kennung) {
    Verbindung_oeffnen(l);
    if (l.v.Com_Fehler != 0) return false;   // the opening has said why
    const Kennungspruefung k = Kennung_pruefen(l, p, kennungen, Befehlsweg_einfach(l), erwartet);
    // Saved now because Verbindung_schliessen overwrites DLL_Status. Antwort survives the closing
    // and is still needed by Kennung_Antwortcode below.
    const std::int32_t leitung = l.v.DLL_Status;
    Verbindung_schliessen(l);
    // The caller gets the identity on a refusal too. It is empty when no two readings agreed, and
    // stays untouched when the opening failed.
    if (kennung) *kennung = k.gelesen.kennung;
    if (k.abgleich.angenommen) return true;
    l.melder.piep();
    // This must precede the next branch, since another controller was also read successfully and
    // would be reported there as holding the wrong project.
    if (k.anderes_geraet) {
        melden(l.melder, was + ": " + Anderes_Geraet_Grund(k.gelesen.kennung, erwartet));
    } else if (k.gelesen.gelesen) {
        melden(l.melder, was + ": Der VEVavezov an der Leitung hält dieses Projekt nicht.\r\n\r\n" +
                             Kennung_Grund(p, k.gelesen.kennung, k.abgleich) +
                             "\r\n\r\nSenden Sie zuerst das Projekt zum VEVavezov (\"Daten zum VEVavezov senden\").");
    } else if (const auto uneinig = Kennung_uneinig_Text(k.gelesen)) {
        melden(l.melder, was + ": " + *uneinig);
    } else if (auto box = Kennung_Antwortcode(l.v)) {
        box->text = was + ": Die Projektkennung des VEVavezov kann nicht gelesen werden. " + box->text;
        l.melder.zeigen(*box);
    } else {
        melden(l.melder, was + ": " +
                             (leitung < 0 ? "Die Verbindung zum VEVavezov ist unterbrochen: " +
                                                Leitungsfehler_Text(l.v, leitung) + "."
                                          : std::string(kKommunikation_nicht_moeglich)));
    }
    return false;
}

} // namespace rir
