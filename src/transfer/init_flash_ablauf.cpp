#include "transfer/init_flash_ablauf.h"

#include <cmath>

#include "link/fehlertabellen.h"
#include "link/kennung.h"
#include "link/neustart.h"
#include "link/protokoll.h"
#include "model/ableitungen.h"
#include "model/hex.h"
#include "text/cp1252.h"
#include "transfer/ereignisse.h"
#include "transfer/leds_kennung.h"
#include "transfer/parameterbloecke.h"
#include "transfer/schaltzeiten.h"
#include "transfer/sendepruefung.h"
#include "transfer/uhrdaten.h"
#include "transfer/wetterblock.h"

namespace rir {

namespace {

constexpr const char* kCRLF = "\r\n";
constexpr std::uint32_t kAdresseDateiname = 0x000808;
constexpr int kAntwort_Dateiname = 51;   // "R" of the 24 name bytes
constexpr int kLoeschfrist_ms = 15000;

const char* const kFreigegeben =
    "\r\n\r\nDie Eingangs- und Wetterfunktionen des VEVavezov wurden wieder freigegeben.";
const char* const kUnvollstaendig =
    "\r\n\r\nDie Übertragung wurde abgebrochen. Der VEVavezov ist nicht vollständig programmiert. Senden Sie die "
    "Daten erneut (\"Daten zum VEVavezov senden\"), um die Übertragung abzuschliessen: Es wird nachgeholt, was noch "
    "fehlt.";
const char* const kUnvollstaendig_Daten =
    "\r\n\r\nDer VEVavezov ist nicht vollständig programmiert. Korrigieren Sie bitte die Angabe und senden Sie die "
    "Daten erneut: Es wird nachgeholt, was noch fehlt.";
const char* const kNochGesperrt =
    "\r\n\r\nAchtung: Die Eingangs- und Wetterfunktionen des VEVavezov sind möglicherweise noch gesperrt. "
    "Bitte führen Sie einen Neustart des VEVavezov durch.";

bool passt_zur_version(const std::string& dateityp, const std::string& antwort) {
    const std::string rev = antwort.substr(0, 8);
    if (dateityp == "910" || dateityp == "900") return rev == "REV 09.0";
    if (dateityp == "800") return rev == "REV 08.0";
    return false;
}

// Whole-number percentage of index i of 0..n, a half to the even number.
double prozent(int i, int n) { return std::nearbyint(static_cast<double>(i) * 100.0 / n); }

} // namespace

// The refusal of a controller whose identity does not fit the project; it
// says why and the way on.
std::string Init_flash_Ablauf::nicht_synchron(const std::string& gelesen, const Kennungsabgleich& abgleich) const {
    return "PC und VEVavezov sind nicht synchronisiert. Bitte zuerst Initialisieren.\r\n\r\n" +
           Kennung_Grund(p_, gelesen, abgleich) +
           "\r\n\r\nWählen Sie \"Initialisieren\" und danach \"Daten zum VEVavezov senden\": Das Projekt wird "
           "dann vollständig übertragen.";
}

// The settings could not be written: a break would leave the controller
// holding what no file and no kept mark names after the program ends.
bool Init_flash_Ablauf::ohne_vermerke_senden() {
    const Knopf k = l_.melder.zeigen(Meldung{
        "Die Einstellungen von RIRazer können auf diesem Computer nicht gespeichert werden. Bricht die "
        "Übertragung ab, weiss RIRazer nach dem Beenden nicht mehr, welche Daten der VEVavezov dann enthält: "
        "Senden ist danach erst wieder nach \"Initialisieren\" möglich, das alle Daten im VEVavezov löscht.\r\n\r\n"
        "Trotzdem senden?",
        Knoepfe::JaNein, Symbol::Ausrufezeichen, "Senden", 1});
    return k == Knopf::Ja;
}

// The identity area: the project's identity or its in-progress form, with
// the project's name.
bool Init_flash_Ablauf::kennung_senden(const std::string& kennung) {
    const auto posten_kennung = Speicher_Projekt_ID_kodieren(kennung, p_.Projekt_Pfad);
    if (!posten_kennung) {
        ungueltig(posten_kennung.fehler());
        return false;
    }
    return posten(*posten_kennung);
}

Init_flash_Ablauf::Init_flash_Ablauf(Projekt& p, Arbeitsdaten& a, Leitung l, Zufall& z, Init_flash_Anzeige& anzeige)
    : p_(p), a_(a), l_(l), zufall_(z), anzeige_(anzeige) {}

Init_flash_Ablauf::~Init_flash_Ablauf() = default;

void Init_flash_Ablauf::log_setzen(std::string t) {
    text1_ = std::move(t);
    anzeige_.log(text1_);
}

void Init_flash_Ablauf::log_anhaengen(const std::string& t) {
    text1_ += t;
    anzeige_.log(text1_);
}

// One framed command; false (Kommfehler or a reply other than "F00") when
// pruefe_f00 asks for the code.
bool Init_flash_Ablauf::befehl(const std::string& text, int timeout_sek, int antwortlaenge, bool pruefe_f00) {
    Verbindung& v = l_.v;
    v.Sendebefehl = text;
    const int f07_vorher = v.F07_Zaehler, nachgefragt_vorher = v.Nachgefragt;
    Sende_Befehl(l_, v.Sendebefehl, timeout_sek, 1, antwortlaenge);
    // Every "F07" is followed by a "%" and the frame again; a damaged reply by the frame again.
    const int f07 = v.F07_Zaehler - f07_vorher;
    const int versuche = 1 + f07 + (v.Nachgefragt - nachgefragt_vorher);
    zaehler_.befehle += versuche;
    zaehler_.gesendet += static_cast<long>(v.Sendebefehl.size()) * versuche + f07;
    zaehler_.empfangen += static_cast<long>(antwortlaenge) * (v.Kommfehler ? versuche - 1 : versuche);
    for (int i = 0; i < versuche; ++i) anzeige_.befehl_gesendet(v.Sendebefehl);
    // Both are checksum errors that were corrected: the controller's about a
    // command, this computer's about a reply.
    anzeige_.pruefsummenfehler(v.F07_Zaehler + v.Nachgefragt);
    if (!pruefe_f00) return v.Kommfehler == 0;
    return v.Kommfehler == 0 && Antwort_ist(v, "F00");
}

std::function<bool(const std::string&, int, int, bool)> Init_flash_Ablauf::befehlsweg() {
    return [this](const std::string& text, int timeout_sek, int antwortlaenge, bool pruefe_f00) {
        return befehl(text, timeout_sek, antwortlaenge, pruefe_f00);
    };
}

bool Init_flash_Ablauf::posten_senden(const std::string& bereich, const std::string& schreiben) {
    if (befehl(bereich, kTimeout_Lang, kAntwort_Code) && befehl(schreiben, kTimeout_Lang, kAntwort_Code)) return true;
    // A write without the range selected right before it: the line may lead
    // to another controller now.
    if (!erwartet_.empty() && Antwort_ist(l_.v, "F06")) {
        const Gelesene_Kennung g = Kennung_nach_F06(l_, befehlsweg());
        if (g.gelesen && g.kennung != erwartet_) {
            anderes_geraet_ende(g.kennung);
            return false;
        }
        // The same controller: its code stands for itself.
        l_.v.Antwort = "F06\r";
    }
    fehlerende();
    return false;
}

void Init_flash_Ablauf::schlussschritte() {
    anzeige_.sanduhr(false);
    Verbindung_schliessen(l_);
    anzeige_.bedienung(Bedienzustand::alle(true));
}

// Releases the lock "LD" 01 that this transfer set; true when the controller
// acknowledged. The reply of the failure being handled is kept.
bool Init_flash_Ablauf::freigeben() {
    Verbindung& v = l_.v;
    const std::string antwort = v.Antwort;
    const std::int16_t kommfehler = v.Kommfehler;
    const bool ok = befehl(Befehl_Eingaben_sperren(false).befehl(), kTimeout_Lang, kAntwort_Code);
    if (ok) gesperrt_ = false;
    v.Antwort = antwort;
    v.Kommfehler = kommfehler;
    return ok;
}

// A transfer that ends part way says so in the log and on the bars, which
// stay where it stopped; the buttons come back with the closing steps.
void Init_flash_Ablauf::abbruch_zeigen() {
    if (!unvollstaendig_) return;
    const bool zeile_offen = text1_.size() >= 2 && text1_.compare(text1_.size() - 2, 2, kCRLF) != 0;
    log_anhaengen(std::string(zeile_offen ? kCRLF : "") + "Übertragung abgebrochen" + kCRLF);
    anzeige_.abgebrochen(true);
}

// A controller must not be left with its inputs locked without anyone being
// told: the release is tried first, and the message says how it went. One
// that holds part of the project is said to, with the way to complete it.
void Init_flash_Ablauf::fehlerende(bool freigabe_versuchen, const std::string& grund) {
    ausgang_ = Sendeausgang::Fehler;
    const std::string antwort = l_.v.Antwort;
    // A link that went away (a pulled adapter) is told as such, not only as a
    // controller that did not answer; the release below changes DLL_Status.
    const std::int32_t leitung = l_.v.DLL_Status;
    bool versucht = false;
    if (gesperrt_ && freigabe_versuchen) {
        versucht = true;
        freigeben();
    }
    abbruch_zeigen();
    schlussschritte();
    l_.melder.piep();
    auto box = Fehlertabelle_Speicher(antwort);
    if (!box) return;   // "portopen": the link procedure has said why
    if (!grund.empty()) box->text = grund;
    else if (antwort == "F98\r" && leitung < 0)
        box->text = "Die Verbindung zum VEVavezov ist unterbrochen: " + Leitungsfehler_Text(l_.v, leitung) + ".";
    if (unvollstaendig_) box->text += kUnvollstaendig;
    if (versucht || gesperrt_) box->text += gesperrt_ ? kNochGesperrt : kFreigegeben;
    l_.melder.zeigen(*box);
}

void Init_flash_Ablauf::ungueltig(const Ungueltig& u) {
    ausgang_ = Sendeausgang::Ungueltig;
    abbruch_zeigen();
    // Blocks may have gone out before the invalid value was found.
    Meldung m = u.meldung;
    if (unvollstaendig_) m.text += kUnvollstaendig_Daten;
    l_.melder.zeigen(m);
    if (gesperrt_ && !freigeben())
        l_.melder.zeigen(Meldung{std::string(kNochGesperrt).substr(4), Knoepfe::OK, Symbol::Kritisch, "Fehler", 0});
    schlussschritte();
}

bool Init_flash_Ablauf::oeffnen_oder_fehlerende(Ausgabe_aus wer) {
    Verbindung_oeffnen(l_, wer);
    if (l_.v.Com_Fehler == 0) return true;
    l_.v.Antwort = "portopen";
    fehlerende();
    return false;
}

// Up to one second by the time of day in whole seconds; the window system does
// not run meanwhile. The monotonic bound ends it also across midnight.
void Init_flash_Ablauf::pause_eine_sekunde() {
    auto sekunde = [this] { return std::lround(l_.uhr.jetzt().time().msecsSinceStartOfDay() / 1000.0); };
    const long frist = sekunde() + 1;
    const std::int64_t beginn = l_.uhr.monoton_ms();
    l_.v.Pausen_Frist = beginn + 1000;
    while (sekunde() < frist && l_.uhr.monoton_ms() - beginn < 1000) l_.uhr.warten(10, false);
}

Sendeausgang Init_flash_Ablauf::senden() {
    Verbindung& v = l_.v;
    zaehler_ = {};
    erwartet_.clear();
    stand_.reset();
    log_setzen("");
    anzeige_.dateiname("");
    const int j = jahr != 0 ? jahr : l_.uhr.jetzt().date().year();
    Init_flash_Schaltuhr_Zeiten_berechnen(p_, a_, j, zufall_);
    anzeige_.rahmen(true);
    if (p_.Projekt_Pfad == "Namenlos") {
        l_.melder.piep();
        l_.melder.zeigen(Meldung{"Sie sollten das aktuelle Projekt vorher speichern.\r\n\r\n", Knoepfe::OK,
                                 Symbol::Information, "Information", 0});
        return Sendeausgang::Namenlos;
    }
    // A value the controller would refuse is found before anything goes
    // out, not after the blocks before it were sent.
    if (const auto maengel = Sendedaten_pruefen(p_, a_, richt_mode, sowi_zeit); !maengel.empty()) {
        l_.melder.piep();
        l_.melder.zeigen(Sendemaengel_meldung(maengel));
        return Sendeausgang::Ungueltig;
    }
    anzeige_.bedienung(Bedienzustand::alle(false));
    anzeige_.sanduhr(true);
    // What is sent is derived here, whether or not the installation editor
    // was opened: the key LEDs of its devices, and a record whose flag hides
    // its actions.
    Ableitungen(p_, &a_);
    if (!tabellen_) tabellen_ = std::make_unique<Ereignistabellen>();
    Ereignistabellen_vorberechnen(p_, *tabellen_);
    v.F07_Zaehler = 0;
    v.Nachgefragt = 0;
    gesperrt_ = false;
    unvollstaendig_ = false;
    anzeige_.abgebrochen(false);

    // Gates: event output off, version, identity.
    if (!oeffnen_oder_fehlerende(Ausgabe_aus::selbst)) return Sendeausgang::Fehler;
    Roh_senden(l_, std::string(1, kRefresh_Zeichen));
    ++zaehler_.gesendet;
    pause_eine_sekunde();
    // Event lines may come before the reply while the output is on.
    if (!Ereignisausgabe_abschalten(l_, [&] { befehl("i", v.Timeout_Sek, kAntwort_Code, false); })) {
        fehlerende();
        return Sendeausgang::Fehler;
    }
    Verbindung_schliessen(l_);
    if (!oeffnen_oder_fehlerende()) return Sendeausgang::Fehler;

    if (!befehl("V", v.Timeout_Sek, kAntwort_Version, false)) {
        // Like every other unanswered command: the user is told, not left
        // with an empty log.
        Sende_Ergebnis = 2;
        fehlerende();
        return Sendeausgang::Abgelehnt;
    }
    p_.Master_Version = v.Antwort.substr(0, 10);
    anzeige_.version(p_.Master_Version);
    if (p_.Dateityp.empty() || !passt_zur_version(p_.Dateityp, v.Antwort)) {
        l_.melder.zeigen(Meldung{p_.Dateityp.empty() ? "Bitte die Konfiguration vorher speichern"
                                                     : "Version VEVavezov ist nicht kompatibel zur PC-Software RIRazer!",
                                 Knoepfe::OK, Symbol::Kritisch, "Fehler", 0});
        Sende_Ergebnis = 3;
        schlussschritte();
        return Sendeausgang::Abgelehnt;
    }
    Verbindung_schliessen(l_);
    if (!oeffnen_oder_fehlerende()) return Sendeausgang::Fehler;

    // Every transfer reads and checks the identity of the controller it is
    // talking to, on the link that then carries the project, also right after
    // an erase and after a failed transfer: see Kennung_pruefen.
    const Kennungspruefung pruefung = Kennung_pruefen(l_, p_, kennungen, befehlsweg());
    if (!pruefung.gelesen.gelesen) {
        fehlerende(true, Kennung_uneinig_Text(pruefung.gelesen).value_or(""));
        return Sendeausgang::Fehler;
    }
    log_anhaengen("Code holen: " + pruefung.gelesen.antwort + kCRLF);
    const std::string gelesen = pruefung.gelesen.kennung;
    const Kennungsabgleich& abgleich = pruefung.abgleich;
    if (!abgleich.angenommen) {
        l_.melder.zeigen(Meldung{nicht_synchron(gelesen, abgleich), Knoepfe::OK, Symbol::Keins, "", 0});
        schlussschritte();
        return Sendeausgang::Abgelehnt;
    }

    // The project's new identity, and its in-progress form, which the
    // controller holds from before the first block until the new identity
    // itself is acknowledged: a controller left in between is taken only
    // where this computer kept what the transfer was to send.
    const std::string alte_kennung = p_.Projekt_ID;
    Projekt_ID_erzeugen(p_, zufall_);
    // Every way to the end leaves the controller with the days of year j.
    const std::string neue_kennung = Kennung_mit_Jahr(p_.Projekt_ID, j);
    Projekt_ID_setzen(p_, alte_kennung);
    const std::string in_arbeit = Kennung_in_Arbeit(neue_kennung);
    // The days the controller holds of year j, computed from the clock
    // entries as they are now, are not sent again; the others are.
    Tagesstand tage = tage_im_geraet(gelesen, j, Schaltzeiten_Grundlage(p_), abgleich.vermerke_senden);
    if (kennungen) {
        Offene_Posten_vormerken(p_, gelesen, in_arbeit, tage, *kennungen);
        Kennung_vorher_eintragen(gelesen, neue_kennung, p_.Projekt_Pfad, *kennungen);
        const bool gesichert = kennungen->festschreiben();
        if (!gesichert && !ohne_vermerke_senden()) {
            // Nothing was sent: nothing of this transfer is kept either.
            Uebertragung_vergessen(neue_kennung, *kennungen);
            schlussschritte();
            return Sendeausgang::Abgelehnt;
        }
        p_.Vermerke_fluechtig = gesichert ? 0 : 1;
        if (abgleich.vermerke_senden) Offene_Posten_anwenden(p_, gelesen, *kennungen);
    }
    p_.Uhrdaten_geaendert = tage.monate == kAlle_Monate ? 0 : 1;

    // From now on the project's identity is the new one, whatever the
    // controller answers, so the project must be saved with it; no other
    // controller takes the flags this transfer lowers.
    p_.Projekt_ID_vorher = gelesen;
    Projekt_ID_setzen(p_, neue_kennung);
    p_.Projekt_ID_in_Arbeit = in_arbeit;
    p_.Projekt_geaendert = 1;
    p_.Kennung_ungespeichert = 1;
    unvollstaendig_ = true;
    erwartet_ = gelesen;
    stand_ = Sendestand{p_.Taste_geaendert, p_.Uhr_geaendert, p_.Timer_geaendert,
                        p_.LedGeaendert,    p_.Uhrdaten_geaendert, tage};
    if (!kennung_senden(in_arbeit)) return ausgang_;
    erwartet_ = in_arbeit;
    if (kennungen) {
        Kennung_in_Arbeit_quittiert(gelesen, in_arbeit, *kennungen);
        kennungen->festschreiben();
    }
    // What the controller holds of the days now goes with its new identity.
    p_.Schaltzeiten_Kennung = in_arbeit;
    p_.Schaltzeiten_Stand = tage;

    // The project, on the one open link.
    if (!bloecke_senden() || !schaltzeiten_senden(in_arbeit, tage)) return ausgang_;
    if (!ereignisse_senden() || !leds_senden()) return ausgang_;

    if (!noch_dasselbe_geraet() || !kennung_senden(p_.Projekt_ID)) return ausgang_;
    unvollstaendig_ = false;
    p_.Projekt_ID_vorher.clear();
    p_.Projekt_ID_in_Arbeit.clear();
    if (kennungen) {
        Kennung_vorher_quittiert(in_arbeit, *kennungen);
        kennungen->festschreiben();
    }
    p_.Schaltzeiten_Kennung.clear();
    p_.Schaltzeiten_Stand = {};
    p_.Vermerke_fluechtig = 0;
    log_anhaengen("Code senden: " + p_.Projekt_ID + kCRLF);
    // The controller holds the whole project: the bars say so, not the 99.9 %
    // the last LED step reaches.
    anzeige_.fortschritt(100, 100);

    if (gesperrt_) {
        if (!befehl(Befehl_Eingaben_sperren(false).befehl(), kTimeout_Lang, kAntwort_Code)) {
            fehlerende(false);
            return Sendeausgang::Fehler;
        }
        gesperrt_ = false;
    }
    if (p_.Dateityp == "900" || p_.Dateityp == "910") {
        anzeige_.sanduhr(false);
        Verbindung_schliessen(l_);
        bool empfaenger = false;
        for (auto e : p_.Empfaenger_vorhanden) empfaenger = empfaenger || e == 1;
        if (empfaenger) anzeige_.empfaenger_fenster();
    }
    schlussschritte();
    const Knopf k = l_.melder.zeigen(
        Meldung{"Im VEVavezov einen Neustart durchführen? 'Ja', wenn Schaltzeiten und Timer aktualisiert werden "
                "sollen. 'Nein', wenn nur Ausgangsverknüpfungen geändert wurden.",
                Knoepfe::JaNeinAbbrechen, Symbol::Frage, "Neustart VEVavezov?", 0});
    if (k == Knopf::Ja) neustart();
    return Sendeausgang::Fertig;
}

// The line may have moved since the in-progress identity went out (an adapter
// swapped, a server address reassigned): only the controller holding it got
// all this transfer sent, and only it gets the final identity.
bool Init_flash_Ablauf::noch_dasselbe_geraet() {
    const Kennungspruefung k = Kennung_pruefen(l_, p_, kennungen, befehlsweg(), erwartet_);
    if (k.abgleich.angenommen) return true;
    if (!k.gelesen.gelesen) {
        fehlerende(true, Kennung_uneinig_Text(k.gelesen).value_or(""));
        return false;
    }
    anderes_geraet_ende(k.gelesen.kennung);
    return false;
}

// Another controller got the rest of the transfer in the place of the one it
// began with: the flags and the days this transfer lowered are raised again,
// since the controller it began with lacks what went elsewhere, and its
// inputs may still be locked, since the release would reach the other one.
void Init_flash_Ablauf::anderes_geraet_ende(const std::string& gelesen) {
    if (stand_) {
        auto heben = [](auto& flags, const auto& vorher) {
            for (std::size_t i = 0; i < flags.size(); ++i) flags[i] |= vorher[i];
        };
        heben(p_.Taste_geaendert, stand_->taste);
        heben(p_.Uhr_geaendert, stand_->uhr);
        heben(p_.Timer_geaendert, stand_->timer);
        heben(p_.LedGeaendert, stand_->leds);
        p_.Uhrdaten_geaendert |= stand_->uhrdaten;
        p_.Schaltzeiten_Stand = stand_->tage;
        if (kennungen) {
            Tage_vermerken(p_.Projekt_ID_in_Arbeit, stand_->tage, *kennungen);
            kennungen->festschreiben();
        }
    }
    fehlerende(false, Anderes_Geraet_Grund(gelesen, erwartet_) +
                          " Er erhält die neue Projektkennung nicht. Verbinden Sie wieder den VEVavezov, mit dem die "
                          "Übertragung begann.");
}

// Parameter blocks, weather, summer time and sequencer, lock and catch-up.
bool Init_flash_Ablauf::bloecke_senden() {
    int schritt = 0;
    for (const auto& art : kParameterbloecke) {
        ++schritt;
        log_anhaengen(std::string(art.ueberschrift) + kCRLF);
        const auto b = art.kodieren(p_);
        if (!b) {
            ungueltig(b.fehler());
            return false;
        }
        if (!befehl(b->befehl(), kTimeout_Lang, kAntwort_Code)) {
            fehlerende();
            return false;
        }
        anzeige_.fortschritt(schritt, 11.0 * schritt);
    }

    log_anhaengen(std::string("W: Wetter-Parameter") + kCRLF);
    const auto wetter = Speicher_Wetter_kodieren(p_);
    if (!wetter) {
        ungueltig(wetter.fehler());
        return false;
    }
    if (!posten(*wetter)) return false;
    anzeige_.fortschritt(7, 77);

    log_anhaengen(std::string("Sommer-/Winterzeit, Sequenzer") + kCRLF);
    const auto sommer = Speicher_Sommerzeit_Sequenzer_kodieren(p_, richt_mode, sowi_zeit);
    if (!sommer) {
        ungueltig(sommer.fehler());
        return false;
    }
    if (!posten(*sommer)) return false;
    anzeige_.fortschritt(8, 88);

    if (sperren) {
        if (!befehl(Befehl_Eingaben_sperren(true).befehl(), kTimeout_Lang, kAntwort_Code)) {
            fehlerende();
            return false;
        }
        gesperrt_ = true;
    }
    if (!befehl(Befehl_Nachholen(p_).befehl(), kTimeout_Lang, kAntwort_Code)) {
        fehlerende();
        return false;
    }
    return true;
}

// The days of the months the controller does not hold yet, month by month:
// each month it acknowledged is kept with its identity (in memory and in
// this computer's marks), so a transfer after a break sends only the rest.
bool Init_flash_Ablauf::schaltzeiten_senden(const std::string& in_arbeit, Tagesstand& tage) {
    log_anhaengen(std::string("Schaltzeiten genau/Astro/Zufall") + kCRLF);
    if (p_.Uhrdaten_geaendert != 1) return true;
    for (int monat = 1; monat <= 12; ++monat) {
        const auto bit = static_cast<std::uint16_t>(1u << (monat - 1));
        for (int tag = 1; tag <= 31; ++tag) {
            if ((tage.monate & bit) == 0) {
                const auto s = Speicher_Schaltzeiten_kodieren(a_, monat, tag);
                if (!s) {
                    ungueltig(s.fehler());
                    return false;
                }
                if (!posten(*s)) return false;
            }
            const double pr = prozent((monat - 1) * 31 + tag, kTagesplaetze);
            anzeige_.fortschritt(11.1 + 0.111 * pr, pr);
        }
        if ((tage.monate & bit) != 0) continue;
        tage.monate = static_cast<std::uint16_t>(tage.monate | bit);
        p_.Schaltzeiten_Stand = tage;
        if (kennungen) {
            Tage_vermerken(in_arbeit, tage, *kennungen);
            kennungen->festschreiben();
        }
    }
    p_.Uhrdaten_geaendert = 0;
    return true;
}

// What the controller holding `gelesen` holds of the days of year `jahr`
// computed from clock entries of fingerprint `grundlage`: what this memory
// or this computer's marks say of it; for a final identity, which names the
// year of its days, all of them while the project's flag says the clock
// entries are unchanged since (and no marks say more may differ). Nothing
// else is taken for known.
Tagesstand Init_flash_Ablauf::tage_im_geraet(const std::string& gelesen, int jahr, std::uint64_t grundlage,
                                             bool mit_vermerken) const {
    std::optional<Tagesstand> bekannt;
    if (!p_.Schaltzeiten_Kennung.empty() && p_.Schaltzeiten_Kennung == gelesen) bekannt = p_.Schaltzeiten_Stand;
    else if (kennungen) bekannt = Tage_vermerkt(*kennungen, gelesen);
    if (!bekannt && !mit_vermerken && Kennung_aus_Arbeit(gelesen).empty() && Jahr_aus_Kennung(gelesen) &&
        p_.Uhrdaten_geaendert == 0)
        bekannt = Tagesstand{*Jahr_aus_Kennung(gelesen), grundlage, kAlle_Monate};
    Tagesstand t{jahr, grundlage, 0};
    if (bekannt && bekannt->jahr == jahr && bekannt->grundlage == grundlage) t.monate = bekannt->monate;
    return t;
}

// Six passes: switch parts, then dimmer parts, of the input events, the clock
// entries and the timer events. A record's flag is cleared only when its
// dimmer part, the second of its two parts, was acknowledged.
bool Init_flash_Ablauf::ereignisse_senden() {
    struct Durchgang {
        Ereignisfamilie familie;
        Ereignisteil teil;
        const char* titel;
        double basis;
    };
    static const Durchgang durchgaenge[] = {
        {Ereignisfamilie::Eingang, Ereignisteil::Switch, "Eingangsereignisse Switch: ", 22.2},
        {Ereignisfamilie::Eingang, Ereignisteil::Dimmer, "Eingangsereignisse Dimmer: ", 33.3},
        {Ereignisfamilie::Uhr, Ereignisteil::Switch, "Uhr-Ereignisse Switch: ", 44.4},
        {Ereignisfamilie::Uhr, Ereignisteil::Dimmer, "Uhr-Ereignisse Dimmer: ", 55.5},
        {Ereignisfamilie::Timer, Ereignisteil::Switch, "Timer-Ereignisse Switch: ", 66.6},
        {Ereignisfamilie::Timer, Ereignisteil::Dimmer, "Timer-Ereignisse Dimmer: ", 77.7},
    };
    for (const auto& d : durchgaenge) {
        std::uint8_t* flags = d.familie == Ereignisfamilie::Eingang ? p_.Taste_geaendert.data()
                              : d.familie == Ereignisfamilie::Uhr   ? p_.Uhr_geaendert.data()
                                                                    : p_.Timer_geaendert.data();
        const int n = Ereignisse_letzter_Index(d.familie);
        log_anhaengen(d.titel);
        int gesendet = 0;
        for (int r = 0; r <= n; ++r) {
            if (flags[r] == 1) {
                if (!posten(Ereignisteil_kodieren(p_, *tabellen_, d.familie, d.teil, r))) return false;
                ++gesendet;
                if (d.teil == Ereignisteil::Dimmer) flags[r] = 0;
            }
            const double pr = prozent(r, n);
            anzeige_.fortschritt(d.basis + pr * 0.111, pr);
        }
        log_anhaengen(std::to_string(gesendet) + kCRLF);
    }
    return true;
}

bool Init_flash_Ablauf::leds_senden() {
    log_anhaengen("Tasten-LEDs: ");
    int gesendet = 0;
    for (int a = 0; a < kBusadressen; ++a) {
        if (p_.LedGeaendert[static_cast<std::size_t>(a)] == 1) {
            if (!posten(Speicher_Tasten_LEDs_kodieren(p_, a))) return false;
            p_.LedGeaendert[static_cast<std::size_t>(a)] = 0;
            ++gesendet;
        }
        const double pr = prozent(a, kBusadressen - 1);
        anzeige_.fortschritt(88.8 + 0.111 * pr, pr);
    }
    log_anhaengen(std::to_string(gesendet) + kCRLF);
    return true;
}

void Init_flash_Ablauf::kennung_nach_loeschen(const std::string& kennung) {
    Projekt_ID_setzen(p_, kennung);
    p_.Projekt_ID_vorher.clear();
    p_.Projekt_ID_in_Arbeit.clear();
    p_.Schaltzeiten_Kennung.clear();
    p_.Schaltzeiten_Stand = {};
    p_.Vermerke_fluechtig = 0;
    p_.Projekt_geaendert = 1;
}

void Init_flash_Ablauf::loeschen() {
    Verbindung& v = l_.v;
    const Knopf k = l_.melder.zeigen(Meldung{"Der VEVavezov enthält anschliessend keine Daten mehr! Möchten Sie fortfahren?",
                                             Knoepfe::JaNeinAbbrechen, Symbol::Frage, "RIRazer", 2});
    if (k != Knopf::Ja) return;

    anzeige_.dateiname("");
    anzeige_.rahmen(true);
    anzeige_.fortschritt(0, 0);
    anzeige_.abgebrochen(false);
    Sende_Ergebnis = 0;
    anzeige_.bedienung(Bedienzustand::alle(false));
    log_setzen("Speicher im VEVavezov löschen und prüfen");
    anzeige_.sanduhr(true);

    // Before the controller is contacted: whatever happens next, the next
    // transfer sends every record that has actions, all key LEDs and days.
    // Marks are only added here: a record whose actions were removed keeps
    // its mark until the controller has confirmed that it holds nothing.
    // The flags say which records have actions once they agree with them.
    // They are saved with the project: one the erase raised leaves it
    // unsaved, or a project closed without saving would forget what the
    // emptied controller still needs.
    const Aenderungsmarke marke(p_);
    Ableitungen(p_, &a_);
    p_.LedGeaendert.fill(1);
    auto markieren = [](auto& geaendert, const auto& hat_funktion) {
        for (std::size_t i = 0; i < geaendert.size(); ++i) geaendert[i] |= hat_funktion[i];
    };
    markieren(p_.Taste_geaendert, p_.Taste_HatFunktion);
    markieren(p_.Uhr_geaendert, p_.Uhr_HatFunktion);
    markieren(p_.Timer_geaendert, p_.Timer_HatFunktion);
    p_.Uhrdaten_geaendert = 1;
    marke.nachfuehren(p_);

    Verbindung_oeffnen(l_);
    if (v.Com_Fehler != 0) {
        melden(l_.melder, "SIO: Fehler " + std::to_string(v.Com_Fehler) + " bei Open Port");
        anzeige_.bedienung(Bedienzustand::nur_schliessen());
        anzeige_.sanduhr(false);
        return;
    }

    // A status code in place of the version: the controller answers, and says why not.
    std::optional<Meldung> abgewiesen;
    // The link's code when it went away during the erase (a pulled adapter).
    std::int32_t leitung_weg = 0;
    std::string geloeschte_kennung;
    // The identity the erased controller is given: only it holds it, and the
    // project takes it, so the next transfer reads it as every transfer
    // reads the identity and takes no other controller for the flags the
    // erase lowers.
    std::string neue_kennung;
    bool ohne_marke = false;   // erased, but the mark was not acknowledged
    auto ablauf = [&] {
        if (!befehl("V", v.Timeout_Sek, kAntwort_Version, false)) {
            Sende_Ergebnis = 2;
            abgewiesen = Antwortcode_statt_Daten(v);
            if (!abgewiesen && v.DLL_Status < 0) leitung_weg = v.DLL_Status;
            return;
        }
        p_.Master_Version = v.Antwort.substr(0, 10);
        anzeige_.version(p_.Master_Version);
        if (p_.Dateityp.empty()) {
            l_.melder.zeigen(Meldung{"Bitte die Konfiguration vorher speichern", Knoepfe::OK, Symbol::Kritisch, "Fehler", 0});
            Sende_Ergebnis = 3;
            return;
        }
        if (!passt_zur_version(p_.Dateityp, v.Antwort)) {
            l_.melder.zeigen(Meldung{"Version VEVavezov (" + v.Antwort.substr(0, 9) +
                                         ") ist nicht kompatibel zur PC-Software " + kProgrammversion,
                                     Knoepfe::OK, Symbol::Kritisch, "Fehler", 0});
            Sende_Ergebnis = 3;
            return;
        }
        // The identity the controller holds goes with the erase: what this
        // computer kept of it can match nothing afterwards.
        const Gelesene_Kennung g = Kennung_lesen(l_, befehlsweg());
        if (g.gelesen) {
            geloeschte_kennung = g.kennung;
        } else if (const auto uneinig = Kennung_uneinig_Text(g)) {
            // Which controller's marks would go is not known: nothing is erased.
            Sende_Ergebnis = 2;
            abgewiesen = Meldung{*uneinig, Knoepfe::OK, Symbol::Kritisch, "Fehler", 0};
            return;
        } else if (const auto code = Kennung_Antwortcode(v)) {
            // The controller answers, but not with its identity (its memory
            // may be what is wrong): it can be erased all the same.
            const Knopf k = l_.melder.zeigen(Meldung{
                "Die Projektkennung im VEVavezov kann nicht gelesen werden. Der VEVavezov antwortet darauf mit\r\n" +
                    code->text +
                    "\r\n\r\nEr kann trotzdem initialisiert werden: Alle Daten im VEVavezov werden gelöscht. "
                    "Was dieser Computer zu abgebrochenen Übertragungen an ihn vermerkt hat, bleibt dann stehen, "
                    "passt aber zu keinem VEVavezov mehr.\r\n\r\nTrotzdem initialisieren?",
                Knoepfe::JaNein, Symbol::Frage, "Initialisieren", 1});
            if (k != Knopf::Ja) {
                Sende_Ergebnis = 3;
                return;
            }
        } else {
            Sende_Ergebnis = 2;
            if (v.DLL_Status < 0) leitung_weg = v.DLL_Status;
            return;
        }
        // As every command: what still waits (the rest of a reply longer
        // than asked, whose "F00" would end the stream at once) is discarded
        // first, so the stream read below is the erase's own.
        const bool geschrieben = Befehl_schreiben(l_, Befehlsrahmen("EI"));
        anzeige_.befehl_gesendet(Befehlsrahmen("EI"));
        if (!geschrieben) {
            Sende_Ergebnis = 2;
            if (v.DLL_Status < 0) leitung_weg = v.DLL_Status;
            return;
        }

        // Progress in hundredths, so 1.68 per step adds up exactly.
        int hundertstel = 0;
        for (;;) {
            const int c = Zeichen_lesen(l_, kLoeschfrist_ms);
            if (c < 0) {
                Sende_Ergebnis = 2;
                if (v.DLL_Status < 0) leitung_weg = v.DLL_Status;
                return;
            }
            std::string stueck;
            if (c == '\r') {
                stueck = std::string(kCRLF) + std::to_string(hundertstel / 100) + " %  ok ";
                hundertstel = std::min(hundertstel + 168, 10000);
                anzeige_.fortschritt(hundertstel / 100, hundertstel / 100);
            } else if (c != '.') {
                if (c == 'e' || c == 'E') Sende_Ergebnis = 1;
                stueck = std::string(1, static_cast<char>(c));
            }
            if (!stueck.empty()) log_anhaengen(cp1252_nach_utf8(stueck));
            if (text1_.size() >= 3 && text1_.compare(text1_.size() - 3, 3, "F00") == 0) break;
        }
        // The stream ends with a reply, "F00", its checksum characters and
        // CR: where the link can tell them ("F04" read as "F00" would take a
        // controller that was not erased for an empty one), they are read and
        // weighed as every reply is.
        if (v.Antwortsummen_bisher == Antwortsummen::Befehlssumme) {
            std::string rahmen = "F00";
            for (int c; rahmen.size() < static_cast<std::size_t>(kAntwort_Code) &&
                        (c = Zeichen_lesen(l_, v.Timeout_Sek * 1000)) >= 0;)
                rahmen += static_cast<char>(c);
            std::vector<std::string> verfaelscht;
            if (rahmen.size() == static_cast<std::size_t>(kAntwort_Code) &&
                Antwort_pruefen(l_, "EI", rahmen, verfaelscht) == Antwortwert::Verfaelscht) {
                Sende_Ergebnis = 2;
                abgewiesen = Meldung{std::string("Das Löschen des VEVavezov ist nicht bestätigt. ") + kVerfaelscht_Text +
                                         " Bitte initialisieren Sie ihn erneut.",
                                     Knoepfe::OK, Symbol::Kritisch, "Fehler", 0};
                return;
            }
        }
        if (Sende_Ergebnis != 0) return;
        // The mark of this erase, on the link the erase ran on.
        const std::string alte = p_.Projekt_ID;
        Projekt_ID_erzeugen(p_, zufall_);
        const std::string kennung = p_.Projekt_ID;
        Projekt_ID_setzen(p_, alte);
        Lesebefehl_D(v, kKennungsbereich, kKennungsbereich + 7);
        if (!befehl(v.Sendebefehl, kTimeout_Lang, kAntwort_Code) || !befehl("W" + kennung, kTimeout_Lang, kAntwort_Code)) {
            Sende_Ergebnis = 2;
            ohne_marke = true;
            abgewiesen = Kennung_Antwortcode(v);
            if (v.DLL_Status < 0) leitung_weg = v.DLL_Status;
            return;
        }
        neue_kennung = kennung;
    };
    ablauf();
    Verbindung_schliessen(l_);
    // The erase stream ran: the controller no longer holds its identity.
    if (kennungen && !geloeschte_kennung.empty() && (Sende_Ergebnis == 0 || Sende_Ergebnis == 1 || ohne_marke)) {
        Kennung_vorher_quittiert(geloeschte_kennung, *kennungen);
        kennungen->festschreiben();
    }

    Bedienzustand ohne_senden = Bedienzustand::alle(true);
    ohne_senden.command[2] = false;
    ohne_senden.check1 = false;
    switch (Sende_Ergebnis) {
    case 0:
        // The controller is empty now: records without actions need not be sent.
        p_.Taste_geaendert = p_.Taste_HatFunktion;
        p_.Uhr_geaendert = p_.Uhr_HatFunktion;
        p_.Timer_geaendert = p_.Timer_HatFunktion;
        // The flags now say what this empty controller lacks, not what a
        // controller holding the project's identity lacks: the project takes
        // the identity only this controller holds.
        kennung_nach_loeschen(neue_kennung);
        anzeige_.bedienung(Bedienzustand::alle(true));
        anzeige_.fokus(3);
        l_.melder.zeigen(Meldung{"Senden ist jetzt möglich", Knoepfe::OK, Symbol::Information, "Info", 0});
        break;
    case 1:
        // A memory that failed its check holds no known state: the identity
        // gate stays closed until an erase succeeds.
        anzeige_.bedienung(ohne_senden);
        anzeige_.fokus(2);
        l_.melder.zeigen(Meldung{"Fehler im Flash: Das Löschen des VEVavezov ist fehlgeschlagen. Bitte initialisieren "
                                 "Sie den VEVavezov erneut.",
                                 Knoepfe::OK, Symbol::Kritisch, "Fehler", 0});
        break;
    case 2:
        anzeige_.bedienung(ohne_senden);
        anzeige_.fokus(2);
        if (ohne_marke) {
            // Erased, but no identity acknowledged: no transfer takes it, so
            // the flags stay raised and the project keeps its identity.
            l_.melder.piep();
            l_.melder.zeigen(Meldung{
                "Der VEVavezov wurde gelöscht, hat seine neue Projektkennung aber nicht bestätigt (" +
                    (abgewiesen ? abgewiesen->text
                     : leitung_weg < 0 ? "die Verbindung ist unterbrochen: " + Leitungsfehler_Text(v, leitung_weg)
                                       : std::string("keine Antwort")) +
                    "). Bitte initialisieren Sie ihn erneut.",
                Knoepfe::OK, Symbol::Kritisch, "Fehler", 0});
        } else if (abgewiesen) {
            l_.melder.piep();
            l_.melder.zeigen(*abgewiesen);
        } else if (leitung_weg < 0) {
            l_.melder.zeigen(Meldung{"Keine Verbindung mit VEVavezov: " + Leitungsfehler_Text(v, leitung_weg) + ".",
                                     Knoepfe::OK, Symbol::Kritisch, "Info", 0});
        } else {
            l_.melder.zeigen(Meldung{"Timeout, keine Verbindung mit VEVavezov!", Knoepfe::OK, Symbol::Kritisch, "Info", 0});
        }
        break;
    default:
        anzeige_.bedienung(ohne_senden);
        anzeige_.fokus(2);
        break;
    }
    anzeige_.sanduhr(false);
}

bool Init_flash_Ablauf::neustart() {
    anzeige_.rahmen(false);
    anzeige_.bedienung(Bedienzustand::alle(false));
    anzeige_.fortschritt(0, 0);
    anzeige_.abgebrochen(false);
    Fortschritt_Anzeige a;
    a.status = [this](const std::string& t) {
        log_setzen(t + kCRLF);
        anzeige_.sanduhr(true);
    };
    a.fertig = [this] {
        anzeige_.sanduhr(false);
        anzeige_.bedienung(Bedienzustand::alle(true));
        anzeige_.fokus(2);
    };
    a.monitor_anhaengen = [this](const std::string& t) { log_anhaengen(t); };
    return Neustart_Master(l_, a);
}

void Init_flash_Ablauf::info() {
    Verbindung& v = l_.v;
    anzeige_.bedienung(Bedienzustand::alle(false));
    anzeige_.version("---");
    anzeige_.dateiname("---");
    Verbindung_oeffnen(l_);
    if (v.Com_Fehler != 0) {
        melden(l_.melder, "SIO: Fehler " + std::to_string(v.Com_Fehler) + " bei Open Port");
        anzeige_.bedienung(Bedienzustand::nur_schliessen());
        anzeige_.sanduhr(false);
        return;
    }
    anzeige_.sanduhr(true);
    [&] {
        if (!befehl("V", v.Timeout_Sek, kAntwort_Version, false)) {
            Antwortcode_oder_zeigen(l_.melder, v, kAbfrage_nicht_moeglich);
            return;
        }
        p_.Master_Version = v.Antwort.substr(0, 10);
        anzeige_.version(p_.Master_Version);
        Lesebefehl_D(v, kAdresseDateiname, kAdresseDateiname + 23);
        if (!befehl(v.Sendebefehl, kTimeout_Lang, kAntwort_Code)) return;
        if (!befehl("R", v.Timeout_Sek, kAntwort_Dateiname, false)) {
            Antwortcode_oder_zeigen(l_.melder, v, "");
            return;
        }
        anzeige_.dateiname(Dateiname_aus_Antwort(v.Antwort));
    }();
    Verbindung_schliessen(l_);
    anzeige_.sanduhr(false);
    anzeige_.bedienung(Bedienzustand::alle(true));
}

} // namespace rir
