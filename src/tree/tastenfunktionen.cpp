/*
 * Fills the app records of keys and sends live key commands over the link. The automatic fill goes
 * through Eigenschaften_automatisch, which derives the icon from the outputs an event acts on and
 * the feedback from the key's LED link, or from LED_Rueckmeldungen when that link is fixed.
 * Records and lists share one numbering: switched outputs first, dimmer channels from 512. On the
 * live path, the strings from Live_Felder go into Taste_live_senden, and Fehlertext_Taste words a
 * reply other than success.
 */
#include "tree/tastenfunktionen.h"

#include "devices/geraetetypen.h"
#include "devices/tastenlogik.h"
#include "link/fehlertabellen.h"
#include "link/protokoll.h"
#include "model/hex.h"
#include "model/melder.h"
#include "model/zahltext.h"

namespace rir {

const std::vector<std::string>& Bestaetigungsmodus() {
    static const std::vector<std::string> v = {"Frage 1 bei jedem Tastendruck", "Frage 1 nur, wenn Rückmeldung aus ist",
                                               "Frage 2 nur, wenn Rückmeldung ein ist",
                                               "Frage 1 und 2 je nach Rückmeldung"};
    return v;
}

// Four keys share one address, so k may run past 3 into the next addresses: address 10 with k = 5
// gives address 11, key 2, event 45.
std::string Eigenschaften_Titel(int adresse, int k) {
    return "Eigenschaften für: Adresse  " + std::to_string(adresse + k / 4) + "  Taste " +
           std::to_string(k % 4 + 1) + " (internes Ereignis: " + std::to_string(adresse * 4 + k) + ")";
}

void Icon_waehlen(App_Eigenschaften& r, int index) {
    // An index outside the icon list leaves number and name untouched, so the two fields stay a
    // pair.
    if (index < 0 || index >= static_cast<int>(App_Icons().size())) return;
    r.Icon_Index = std::to_string(index);
    r.Icon_Name = App_Icons()[index].name;
}

namespace {
bool ist_rueckmeldung_schalt(i16 code) { return code >= 1 && code <= 4; }
} // namespace

void Szene_anwenden(App_Eigenschaften& r) {
    // The flags are overwritten, not hidden: taking the scene tick away later does not bring them
    // back.
    if (r.Als_Szene == "1") r.Mit_Icon = r.Mit_Rueckmeldung = r.Mit_Bestaetigung = "0";
}

void App_Haken_setzen(App_Eigenschaften& r, int haken, bool an) {
    if (haken < 0 || haken > 4) return;
    // Boxes 0 to 4 are fields 2 to 6. The field must be written before Szene_anwenden, which reads
    // the scene flag from the record.
    r.feld(haken + 2) = an ? "1" : "0";
    if (haken == 4) Szene_anwenden(r);
    // A cleared record holds the first icon's number but no icon's name,
    // which the app export would write as an empty icon.
    if (haken == 1 && an)
        if (const auto icon = Zahl_aus(r.Icon_Index)) Icon_waehlen(r, *icon);
}

void Eigenschaften_automatisch(Projekt& p, int kombi, int pos, int k, int e) {
    if (e < 0 || e >= kEingaenge) return;
    // Safe to compute early, but d may serve as an index only after the range check below.
    const int d = kombi * 16 + pos;
    if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15 || k < 0) return;
    // A key without a slot of its own has no LED link of its own either.
    const int t = Eigener_Tastenslot(p, kombi, pos, k);
    App_Eigenschaften& r = p.App_Taste[e];
    const int typ = p.Apparat_Typ[d];
    r.Anzeige = (typ == 45 || typ == 69 || typ == 72 || typ == 76 || typ == 89) ? "0" : "3";
    r.Tastenart = "0";
    r.Eigener_Text = "0";
    r.Tastentext = "0";
    r.Mit_Icon = "1";
    int icon = 1;
    const auto& aus = p.Taste_Ausgang[e];
    bool gefunden = false;
    for (int o = 0; o < kAusgaenge && !gefunden; ++o) gefunden = ist_rueckmeldung_schalt(aus[o]);
    // Icon 1 stays if an output has a code from 1 to 4 or no search hits. Otherwise the order
    // decides: code 5 on an even output, code 6 on any output, code 5 on an odd one. With code 5
    // on output 3 and code 6 on output 8 the icon is 6, as the second search hits before the third
    // is tried.
    if (!gefunden) {
        auto suche = [&](int start, int schritt, i16 code) {
            for (int o = start; o < kAusgaenge; o += schritt)
                if (aus[o] == code) return true;
            return false;
        };
        if (suche(0, 2, 5)) icon = 5;
        else if (suche(0, 1, 6)) icon = 6;
        else if (suche(1, 2, 5)) icon = 7;
    }
    Icon_waehlen(r, icon);

    // A missing slot is negative and must not index Tasten_LED; it counts as an LED without a
    // link.
    const int led = t >= 0 ? p.Tasten_LED[t] : kLedKeine;
    if (led >= 0 && led <= 639) {
        r.Mit_Rueckmeldung = "1";
        r.Rueckmeldung_Ausgang = std::to_string(led);
    } else if (led == kLedKeine || led == kLedEin) {
        r.Mit_Rueckmeldung = "0";
        // 640 lies just past the feedback codes 0 to 639 and stays only if the search finds
        // nothing.
        r.Rueckmeldung_Ausgang = "640";
        const auto treffer = LED_Rueckmeldungen(p, e);
        if (!treffer.empty()) {
            r.Mit_Rueckmeldung = "1";
            // The list ascends, so the first hit is the lowest code, and a switched output wins
            // over a dimmer channel.
            r.Rueckmeldung_Ausgang = std::to_string(treffer.front());
        }
    }
    // Must come last: the steps above set icon and feedback to "1", which a scene has to lose
    // again.
    Szene_anwenden(r);
}

void Eigenschaften_alle(Projekt& p) {
    for (int c = 0; c < kKombis; ++c) {
        if (p.Kombi_Standort[c].empty()) continue;
        // The slot test comes before the text lookup because a key without a slot has no valid
        // index into Tasten_Text.
        for (int pos = 0; pos < 16; ++pos)
            for (const Apparattaste& t : Apparat_Tasten(p, c, pos))
                if (t.slot >= 0 && !p.Tasten_Text[t.slot].empty()) Eigenschaften_automatisch(p, c, pos, t.k, t.eingang);
    }
}

std::vector<int> LED_Rueckmeldungen(const Projekt& p, int e) {
    std::vector<int> v;
    if (e < 0 || e >= kEingaenge) return v;
    for (int o = 0; o < kAusgaenge; ++o)
        if (ist_rueckmeldung_schalt(p.Taste_Ausgang[e][o])) v.push_back(o);
    // A brightness above 0 makes the channel feedback; channel 5 is entered as 517.
    for (int c = 0; c < kDimmerkanaele; ++c)
        if (p.Taste_Dimmer[e][c][kHelligkeit] > 0) v.push_back(512 + c);
    return v;
}

// Expects a code of 0 or more. Output 13 reads "O1-5"; code 517 is channel 5 and reads "D1-1".
std::string Rueckmeldung_Text(const Projekt& p, int code) {
    if (code < kAusgaenge)
        return "O" + std::to_string(code / 8) + "-" + std::to_string(code % 8) + ": " + p.Ausgangsname[code];
    if (code < 640) {
        const int c = code - 512;
        return "D" + std::to_string(c / 4) + "-" + std::to_string(c % 4) + ": " + p.Dimmername[c];
    }
    return code == kLedKeine ? "LED dauernd aus" : "LED dauernd ein";
}

Livefelder Live_Felder(int adresse, int k, int aktion, Melder& m) {
    // Uses the same split of k as the caption: address 10 with k = 5 gives 1024 + 2 * 11 = 1046
    // and key 2.
    return {Hex4(1024 + 2 * (adresse + k / 4), m), Hex2(aktion, m), Hex2(k % 4 + 1, m)};
}

std::string Fehlertext_Taste(const std::string& antwort) {
    // The garbled marker is compared whole, with its carriage return, before the reply is cut to
    // its three-character code.
    if (antwort == std::string(kAntwort_verfaelscht) + '\r') return kVerfaelscht_Text;
    const std::string code = antwort.substr(0, 3);
    static const std::pair<const char*, const char*> tab[] = {
        {"F02", ": Ereignis kann nicht erzeugt werden"},
        {"F05", ": Argumente haben falsches Format"},
        {"F06", ": Argumente sind nicht im Wertebereich"},
        {"F07", ": Prüfsumme der gesendeten Meldung ist falsch"},
        {"F68", ": Anzahl Argumente der gesendeten Meldung ist falsch"},
        {"F80", ": Die CAN-Adresse ist nicht im gültigen Bereich"},
        {"F98", ": Keine Antwort vom VEVavezov"}};
    for (const auto& [c, t] : tab)
        if (code == c) return code + t;
    return code + ": Undefinierbarer Fehler";
}

void Taste_live_senden(Leitung& l, const Livefelder& f) {
    Verbindung& v = l.v;
    Verbindung_oeffnen(l);
    if (v.Com_Fehler) {
        v.Antwort = "portopen";
    } else {
        v.Sendebefehl = std::string(kTasteLive) + f.adresse + f.aktion + f.taste;
        Sende_Befehl(l, v.Sendebefehl, v.Timeout_Sek, 1, kAntwort_Code);
        // A garbled reply is no timeout; it falls through to its own text in Fehlertext_Taste.
        if (v.Kommfehler == 1 && !Antwort_verfaelscht(v))
            melden(l.melder, "Zeitüberschreitung, versuchen Sie es bitte noch einmal.");
        else if (Antwort_ist(v, "F00")) {
            Verbindung_schliessen(l);
            return;
        }
    }
    // Failures meet here, a port that did not open included, so the link is closed on this path as
    // on the successful one.
    Verbindung_schliessen(l);
    l.melder.piep();
    // An error code is still an answer, so the caller learns of the failure only through this
    // flag.
    v.Kommfehler = 1;
    if (v.Antwort == "portopen") return;
    melden(l.melder, Fehlertext_Taste(v.Antwort), Symbol::Kritisch, "Fehler");
}

} // namespace rir
