// The checks after every step and on closing (see vertrag_regeln.h): the
// kinds of window they go by, what the project and the settings are now and
// were when last saved, and each check with what it holds.
#include "vertrag_regeln.h"

#include <algorithm>
#include <map>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/kamera.h"
#include "link/kennung.h"
#include "link/leitung.h"
#include "model/ableitungen.h"
#include "model/projektdatei.h"
#include "model/zahltext.h"
#include "projektsaetze.h"
#include "sendepruefung.h"
#include "vertrag_ablage.h"
#include "vertrag_ansicht.h"
#include "vertrag_bedeutung.h"
#include "vertrag_fall.h"
#include "vertrag_rahmen.h"
#include "vertrag_texte.h"
#include "weather/enocean.h"

namespace rir::vertrag {

namespace {

// Pages laid over a window that stores as it is edited
// (`kSpeichernBeimSchliessen`) that take their edits over with their own OK:
// Escape and the close box over them store nothing without a "Ja" (window,
// the page's name).
const std::map<std::string, std::string> kInnereSeiten = {{"Wetterlogik", "Frame1"}};

// Windows whose buttons act at once: the transfer window erases and sends
// when asked and keeps in the project what that changed (the flags of what
// the next transfer sends, the identity); the special functions reset the
// app properties of every key; the receivers' download lowers the change
// marks of the receivers it brought up to date. Closing them has nothing to
// cancel, so their closing must change nothing by itself.
const std::set<std::string> kWirktSofort = {"Init_flash", "Eingabehilfe", "Enocean_Send"};

// Questions whose "Nein" goes on without what was asked: "Noch speichern?"
// drops the unsaved changes for the project opened or made next; an older
// file's backup question opens the file without the backup copy; "Speichern
// unter" goes back to the file window for another name or type.
const std::set<std::string> kNeinGehtWeiter = {"Noch speichern?", "Datei mit alter Version sichern?",
                                               "Datei mit älterer Verion sichern?", "Speichern unter"};

// Boxes that say what a window did as it stored (a time put at its limit, a
// reminder), not what it refused.
const std::set<std::string> kHinweise = {"Maximalwert eingesetzt", "Minimalwert eingesetzt",
                                         "Bitte wenn nötig den Schaltuhr-Sequenzer anpassen"};

// The first event record whose actions differ between `vorher` and `jetzt`
// while its transfer flag in `jetzt` is down, by family and number.
std::optional<std::string> ohne_sendeflag(const Projekt& vorher, const Projekt& jetzt) {
    auto familie = [&](const char* name, const auto& flags, auto... tabellen) -> std::optional<std::string> {
        for (std::size_t i = 0; i < flags.size(); ++i)
            if (flags[i] != 1 && ((!((vorher.*tabellen)[i] == (jetzt.*tabellen)[i])) || ...))
                return std::string(name) + " " + std::to_string(i);
        return std::nullopt;
    };
    if (auto r = familie("input event", jetzt.Taste_geaendert, &Projekt::Taste_Ausgang, &Projekt::Taste_Dimmer,
                         &Projekt::Taste_Timer))
        return r;
    if (auto r = familie("clock entry", jetzt.Uhr_geaendert, &Projekt::Uhr_Ausgang, &Projekt::Uhr_Dimmer,
                         &Projekt::Uhr_Timer))
        return r;
    return familie("timer event", jetzt.Timer_geaendert, &Projekt::Timer_Ausgang, &Projekt::Timer_Dimmer);
}

} // namespace

bool ohne_eigene_daten(const std::string& fenster, const std::string& box) {
    if (fenster == "Enocean_Definition") return box == "Check2";
    return (fenster == "Actmask" || fenster == "Actmask_uhr" || fenster == "Actmask_timer") &&
           (box.rfind("Check1(", 0) == 0 || box.rfind("Check2(", 0) == 0 || box.rfind("Check4(", 0) == 0);
}

bool innere_seite_offen(QWidget* w, const std::string& fenster) {
    const auto i = kInnereSeiten.find(fenster);
    if (!w || i == kInnereSeiten.end()) return false;
    auto* seite = w->findChild<QWidget*>(QString::fromStdString(i->second));
    return seite && seite->isVisible();
}

bool abweisend(Knopf k, const std::string& titel) {
    return k == Knopf::Abbrechen || k == Knopf::Abbruch || (k == Knopf::Nein && !kNeinGehtWeiter.count(titel));
}

std::optional<std::string> anderswo_nicht_sendbar(const Projekt& p) {
    for (std::size_t c = 0; c < kKameras; ++c) {
        if (!Kamera_Streampool_Port(p.Kamera_Streampool[c]))
            return "camera " + std::to_string(c + 1) + "'s stream pool \"" + p.Kamera_Streampool[c] + "\"";
        for (const auto feld : Projekt::kKameraFelder)
            if (enthaelt_Kameratag((p.*feld)[c])) return "camera " + std::to_string(c + 1) + "'s \"" + (p.*feld)[c] + "\"";
    }
    std::array<int, kEmpfaenger> sender{};
    for (std::size_t i = 0; i < kApparate; ++i) {
        const int r = p.Enocean_Empfaenger[i];
        if (r < 0 || r >= kEmpfaenger) continue;
        if (Sendereintrag_pruefen(p.Enocean_ID[i], p.Apparat_Adresse[i], p.Enocean_Lux[i]) != Senderfehler::Keiner)
            return "the EnOcean transmitter \"" + p.Enocean_ID[i] + "\" of device " + std::to_string(i) +
                   " at address \"" + p.Apparat_Adresse[i] + "\" with Lux value " + std::to_string(p.Enocean_Lux[i]);
        if (++sender[static_cast<std::size_t>(r)] > kSender_pro_Empfaenger)
            return "EnOcean receiver " + std::to_string(r) + " with more than its transmitters";
    }
    return std::nullopt;
}

// ---- the project now and as last saved ----

Projekt& kopie_in(std::unique_ptr<Projekt>& puffer, const Projekt& p) {
    if (puffer) *puffer = p;
    else puffer = std::make_unique<Projekt>(p);
    return *puffer;
}

std::shared_ptr<const Projekt> Fall::stand_jetzt() {
    inhalt_jetzt();
    return gerendert_von;
}

const std::string& Fall::inhalt_jetzt() {
    Projekt& p = k.p();
    if (gerendert_von) {
        const i16 mark = p.Projekt_geaendert;
        p.Projekt_geaendert = gerendert_von->Projekt_geaendert;
        const bool gleich = test::projekte_gleich(p, *gerendert_von);
        p.Projekt_geaendert = mark;
        if (gleich) return gerendert;
    }
    // The state before is taken over when no check holds it any more.
    std::shared_ptr<Projekt> neu;
    if (gerendert_von && gerendert_von.use_count() == 1) {
        neu = std::const_pointer_cast<Projekt>(std::exchange(gerendert_von, nullptr));
        *neu = p;
    } else {
        neu = std::make_shared<Projekt>(p);
    }
    gerendert_von = std::move(neu);
    gerendert = inhalt(p);
    return gerendert;
}

void Fall::gespeichert_nachfuehren() {
    const Projekt& p = k.p();
    if (p.Projekt_Pfad == "Namenlos") {
        // A new project, or what is left when a file could not be read,
        // has no file: it is saved as it was made.
        if (!ohne_datei) {
            ohne_datei = true;
            kennung_der_alten_datei.reset();
            gespeichert = inhalt_jetzt();
        }
        return;
    }
    ohne_datei = false;
    const std::string pfad = p.Projekt_Pfad + ".qel";
    const std::string bytes = lesen(pfad);
    if (pfad == datei_pfad && bytes == datei_bytes) return;
    datei_pfad = pfad;
    datei_bytes = bytes;
    if (!ist_aktuelles_format(p.Dateityp)) {
        gespeichert = inhalt_jetzt();   // an older file: what its reader made of it
        kennung_der_alten_datei = std::make_pair(p.Projekt_ID, p.Projekt_ID_Teile);
        return;
    }
    kennung_der_alten_datei.reset();
    Zufall zz(1);
    auto q = neues_projekt(zz);
    Projekt_loeschen(*q, zz);
    Projektdatei_einlesen(*q, bytes);
    gespeichert = inhalt(*q);
}

bool Fall::wie_gespeichert(const std::string& jetzt) {
    if (jetzt == gespeichert) return true;
    if (!kennung_der_alten_datei || k.p().Projekt_ID == kennung_der_alten_datei->first) return false;
    Projekt q = k.p();
    q.Projekt_ID = kennung_der_alten_datei->first;
    q.Projekt_ID_Teile = kennung_der_alten_datei->second;
    return inhalt(q) == gespeichert;
}

// ---- the unsaved mark ----

void Fall::markierung_pruefen(const std::string& fenster, bool vorher_markiert, bool zurueck) {
    gespeichert_nachfuehren();
    const std::string& jetzt = inhalt_jetzt();
    zuletzt_markiert = k.p().Projekt_geaendert != 0;
    if (zurueck && (!ohne_aufrufer || kMarkiertSelbst.count(fenster)) && k.p().Projekt_geaendert == 0 &&
        !wie_gespeichert(jetzt))
        fehler(fenster, "Markierung", "the project differs from its file but is not marked (" + erste_abweichung(gespeichert, jetzt) + ")");
    if (k.p().Projekt_geaendert != 0 && !vorher_markiert && jetzt == gespeichert)
        fehler(fenster, "Markierung", "marked though nothing differs from the file",
               sitzung ? sitzung->handlung.name : std::string());
}

void Fall::scheinbar_speichern() {
    if (k.p().Projekt_geaendert == 0 || gescheitert()) return;
    markierung_pruefen(sitzung ? sitzung->name : "Haupt", true, false);
    k.p().Projekt_geaendert = 0;
    gespeichert = inhalt_jetzt();
    kennung_der_alten_datei.reset();
    zuletzt_markiert = false;
    notiz("  (als wäre eben gespeichert)");
}

// ---- what the transfer and the other senders take ----

void Fall::senden_pruefen(const std::string& fenster, bool ganz) {
    // The clock window stores an entry's mode and actions as it edits
    // them, but its purposes and time texts only when it closes: while it
    // is open the project holds the one without the other, which no
    // transfer can see (it waits for the window). Its closing step checks
    // what it stored.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Uhr" && w->isVisible()) return;
    if (const auto feld = test::nicht_sendbar(k, ganz))
        fehler(fenster, "Senden", "the transfer would refuse " + *feld);
    else if (const auto feld = anderswo_nicht_sendbar(k.p()))
        fehler(fenster, "Senden", "the export or download would refuse " + *feld);
}

void Fall::sendestand_nehmen() {
    kopie_in(sendestand, k.p());
    datei_geoeffnet = false;
}

void Fall::sendeflags_pruefen(const std::string& fenster) {
    const Projekt& p = k.p();
    if (!sendestand || datei_geoeffnet || kWirktSofort.count(fenster) || fenster == "Datei" ||
        sendestand->Projekt_ID != p.Projekt_ID || sendestand->Projekt_Pfad != p.Projekt_Pfad) {
        sendestand_nehmen();
        return;
    }
    if (const auto satz = ohne_sendeflag(*sendestand, p))
        fehler(fenster, "Senden", *satz + " changed with its transfer flag down: the next transfer would not send it");
}

// ---- refusals and the settings ----

void Fall::nein_pruefen(const Sitzung& s, const std::string& vorher, int ja, int nein) {
    if (gescheitert() || melder.nein == nein || eigenes_ja(s, ja)) return;
    if (const auto was = ablehnungsweg_aenderung(s, inhalt_bei_ablehnung.value_or(vorher)))
        fehler(s.name, "Nein", "a question answered \"Nein\" or \"Abbrechen\" " + *was);
}

std::optional<std::string> Fall::ablehnungsweg_aenderung(const Sitzung& s, const std::string& bei_ablehnung) {
    std::string von = bei_ablehnung;
    const auto abschnitt = [&](const std::string& bis, const char* wo) -> std::optional<std::string> {
        if (bis == von) return std::nullopt;
        return std::string("changed the project") + wo + " (" + erste_abweichung(von, bis) + ")";
    };
    // A start taken when one of those windows closed (an editor's OK
    // its opener takes over) begins after it.
    std::size_t ab = 0;
    for (std::size_t i = 0; i < s.ablehnungsfenster.size(); ++i)
        if (s.ablehnungsfenster[i].second == von) ab = i + 1;
    for (std::size_t i = ab; i < s.ablehnungsfenster.size(); ++i) {
        const auto& [auf, zu] = s.ablehnungsfenster[i];
        if (auto x = abschnitt(auf, " before the window its refusal opened")) return x;
        von = zu;
    }
    return abschnitt(inhalt_jetzt(), s.ablehnungsfenster.empty() ? "" : " after the window its refusal opened");
}

// ---- after a step ----

void Fall::nach_schritt(QPointer<QWidget> w, Sitzung& s, Art art, bool markiert, int boxen, int ja, bool panel) {
    if (gescheitert()) return;
    const bool zu = !w || !w->isVisible();
    // A window that stores as it is edited marks a choice changed and changed
    // back, though the data are as before: the mark stays until a save.
    const bool hin_und_her = art == Art::HinUndZurueck && kSpeichernBeimSchliessen.count(s.name);
    markierung_pruefen(s.name, markiert || hin_und_her, (zu && tiefe == 1) || kMarktSofort.count(s.name));
    senden_pruefen(s.name, false);
    sendeflags_pruefen(s.name);
    const std::string& jetzt = inhalt_jetzt();
    const bool abbruch = art == Art::Escape || art == Art::Schliessfeld || art == Art::Abbrechen;
    const bool ohne_frage_zu = art == Art::Escape || art == Art::Schliessfeld;
    const bool frage = melder.gezeigt != boxen;
    // Typing counts while its box still shows it: the window's own buttons may have replaced it.
    if (s.bearbeitet) {
        QString zeigt;
        if (auto* l = qobject_cast<QLineEdit*>(s.box.data())) zeigt = l->text();
        else if (auto* t = qobject_cast<QPlainTextEdit*>(s.box.data())) zeigt = t->toPlainText();
        else if (auto* b = qobject_cast<QAbstractButton*>(s.box.data()))
            zeigt = b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        if (!s.box || zeigt != s.getippt) s.bearbeitet = false;
    }
    const std::string boxname = s.box ? name_von(s.box) : std::string();
    // A box that answered what was typed with a box and shows something else
    // now refused it: storing must store the value it had, unless the user
    // emptied it.
    // A box that puts its limit in place of a time past it says so and keeps
    // the limit: that is no refusal. A refused text gives way to the value
    // the box had before the typing nothing has checked yet.
    // A step whose boxes all asked something (the window's own button asking
    // before it fills the boxes) refused nothing that was typed.
    bool nur_fragen = frage;
    for (std::size_t i = static_cast<std::size_t>(boxen); i < melder.fragen.size(); ++i)
        nur_fragen = nur_fragen && melder.fragen[i];
    if (frage && !nur_fragen && s.zuletzt && !s.zuletzt_getippt.isEmpty()) {
        const QString zeigt_jetzt = text_von(s.zuletzt);
        bool grenze = false;
        for (std::size_t i = static_cast<std::size_t>(boxen); i < melder.texte.size(); ++i)
            grenze = grenze || melder.texte[i] == "Maximalwert eingesetzt" || melder.texte[i] == "Minimalwert eingesetzt";
        grenze = grenze && sorte_von(zeigt_jetzt) == Sorte::Zeit;
        if (zeigt_jetzt != s.zuletzt_getippt && !grenze) {
            const QString hatte = zeigt_jetzt == s.zuletzt_hatte ? s.zuletzt_hatte : s.zuletzt_vorher;
            s.verweigert[s.zuletzt_ort] = {hatte.toStdString(), zeigt_jetzt.toStdString()};
            s.ungeprueft.erase(s.zuletzt_ort);
        }
        s.zuletzt = nullptr;
    } else if ((!frage || nur_fragen) && s.zuletzt && text_von(s.zuletzt) != s.zuletzt_getippt) {
        s.zuletzt = nullptr;   // the window's own button put another value there
    }
    if (abbruch && s.innen && !eigenes_ja(s, ja))
        if (const auto was = ablehnungsweg_aenderung(s, s.inhalt_vor_schritt))
            fehler(s.name, "Abbrechen", "Escape or the close box over its inner page, without a \"Ja\", " + *was);
    if (zu && !im_vergleich) {
        if (!s.bild_voll && w) s.bild = ansicht(w);
        // A box that only says what the window did is no refusal.
        bool sagt_ab = false;
        for (std::size_t i = static_cast<std::size_t>(boxen); i < melder.texte.size(); ++i)
            sagt_ab = sagt_ab || !kHinweise.count(melder.texte[i]);
        s.rueckweg = abschluss(s, art, sagt_ab, ja, boxen);
    }
    if (zu) {
        notiz("  (zu)");
        senden_pruefen(s.name, true);
        const std::string& basis = kWirktSofort.count(s.name) ? s.inhalt_vor_schritt : s.inhalt_vorher;
        if (abbruch && !eigenes_ja(s, ja) && !kSpeichernBeimSchliessen.count(s.name)) {
            auto was = ablehnungsweg_aenderung(s, basis);
            // The settings kept outside the project as well: since the window
            // opened, or where its buttons act at once (the file window's
            // too), by its closing step.
            const std::string& einst =
                kWirktSofort.count(s.name) || s.name == "Datei" ? s.einstellungen_vor_schritt : s.einstellungen_beim_oeffnen;
            if (!was && einstellungen_text() != einst)
                was = "changed the settings kept outside the project (" + erste_abweichung(einst, einstellungen_text()) + ")";
            if (was) fehler(s.name, "Abbrechen", "closing without \"Ja\" " + *was);
        }
        if (ohne_frage_zu && !frage && s.bearbeitet && kFragendeEditoren.count(s.name) && jetzt == s.inhalt_vorher)
            fehler(s.name, "Verwerfen", "edits in " + boxname + " dropped without a question", boxname);
        if (!abbruch && !frage && s.bearbeitet && kFragendeEditoren.count(s.name) && jetzt == s.inhalt_vorher &&
            k.einstellungen.Sowi_Zeit == s.sowi_vorher)
            fehler(s.name, "Anzeige", boxname + " took an edit that closing dropped without a word", boxname);
    } else if (jetzt != s.inhalt_vorher || frage) {
        s.bearbeitet = false;   // taken over, or the window said something about it
        // A refusal takes nothing over: the window still compares with what
        // its boxes showed before.
        if (jetzt != s.inhalt_vorher) s.anfang.clear();
    }
    (void)panel;
}

void Fall::rahmen_pruefen(QPointer<QWidget> w, Sitzung& s, const std::shared_ptr<const Projekt>& vorher,
                          const test::Fensterlage& lage) {
    const auto jetzt = stand_jetzt();
    if (gescheitert() || jetzt == vorher) return;
    const bool zu = !w || !w->isVisible();
    const test::Fensterlage nachher = test::fensterlage(s.name, w.data(), k);
    const bool wahl = test::nur_wahl(s.name, s.handlung.name) && !s.bearbeitet_vor_schritt && s.handlung.menue.empty() &&
                      std::all_of(s.handlung.tasten.begin(), s.handlung.tasten.end(), [](Qt::Key t) {
                          return t == Qt::Key_Up || t == Qt::Key_Down || t == Qt::Key_Left || t == Qt::Key_Right ||
                                 t == Qt::Key_Home || t == Qt::Key_End || t == Qt::Key_PageUp || t == Qt::Key_PageDown;
                      });
    const test::Rahmen r = test::rahmen({s.name, s.handlung.name, zu, *vorher, *jetzt, lage, nachher, wahl, s.satz, &s.benannt});
    for (const auto& a : test::geaenderte_saetze(*vorher, *jetzt)) {
        if (r.erlaubt(a) || s.saetze_innen.count(a.satz)) continue;
        fehler(s.name, "Rahmen",
               a.tabelle + " of " + test::satz_text(a.satz) + " changed by a step on " +
                   (s.handlung.name.empty() ? std::string("the window") : s.handlung.name) + ", which may change " + r.wie,
               a.tabelle);
        return;
    }
    // The erase and the transfer give the project an identity on purpose:
    // only the one the controller on the line now holds, or the next
    // transfer takes another controller for this one (or refuses this one).
    // A transfer the controller broke off keeps, beside the new identity,
    // the one it read and the one it was sending, so the next transfer
    // knows the controller by either.
    if (s.name == "Init_flash" && jetzt->Projekt_ID != vorher->Projekt_ID && !jetzt->Projekt_ID.empty()) {
        Verbindung v = k.link;
        Leitung l = Leitung_holen(v, melder, k.uhr, &k.speicher);
        Verbindung_oeffnen(l);
        const Gelesene_Kennung g = Kennung_lesen(l, Befehlsweg_einfach(l));
        Verbindung_schliessen(l);
        const bool unterbrochen = !jetzt->Projekt_ID_in_Arbeit.empty() &&
                                  (g.kennung == jetzt->Projekt_ID_vorher || g.kennung == jetzt->Projekt_ID_in_Arbeit);
        // A controller that fell silent tells nothing to hold the project to.
        if ((!g.gelesen && !gestoert) || (g.gelesen && g.kennung != jetzt->Projekt_ID && !unterbrochen))
            fehler(s.name, "Rahmen",
                   "the project took the identity " + jetzt->Projekt_ID + " by a step on " + s.handlung.name +
                       ", but the controller holds " + (g.gelesen ? g.kennung : std::string("none it could tell")),
                   "Projekt_ID");
        if (gescheitert()) return;
        // An erase empties the controller: the next transfer must send every
        // record with actions, every module's LEDs and the clock data.
        if (s.handlung.name == "Command1") {
            auto q = std::make_unique<Projekt>(*jetzt);
            Ableitungen(*q);
            std::string fehlt;
            auto pruefen = [&](const char* tabelle, const auto& geaendert, const auto& hat) {
                for (std::size_t i = 0; i < geaendert.size() && fehlt.empty(); ++i)
                    if (hat[i] != 0 && geaendert[i] == 0) fehlt = std::string(tabelle) + " of record " + std::to_string(i);
            };
            pruefen("Taste_geaendert", jetzt->Taste_geaendert, q->Taste_HatFunktion);
            pruefen("Uhr_geaendert", jetzt->Uhr_geaendert, q->Uhr_HatFunktion);
            pruefen("Timer_geaendert", jetzt->Timer_geaendert, q->Timer_HatFunktion);
            for (std::size_t i = 0; i < jetzt->LedGeaendert.size() && fehlt.empty(); ++i)
                if (jetzt->LedGeaendert[i] == 0) fehlt = "LedGeaendert of module " + std::to_string(i);
            if (fehlt.empty() && jetzt->Uhrdaten_geaendert == 0) fehlt = "Uhrdaten_geaendert";
            if (!fehlt.empty())
                fehler(s.name, "Rahmen", "the erase succeeded, but the next transfer would not send " + fehlt, fehlt);
            if (gescheitert()) return;
        }
    }
    // Every record follows its device: readdressed by the combination
    // dialog, the device shown holds all it held, at its new address.
    if (s.name == "Einmask8" && s.handlung.name == "Command2") {
        const int kombi = lage_von(lage, "Akt_Kombi"), pos = lage_von(lage, "Akt_Position");
        if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return;
        const auto d = static_cast<std::size_t>(kombi * 16 + pos);
        const std::string& von = vorher->Apparat_Adresse[d];
        const std::string& nach = jetzt->Apparat_Adresse[d];
        if (von == nach || !Busadresse(von) || !Busadresse(nach)) return;
        const std::string alt = apparat_abdruck(*vorher, kombi, pos, false), neu = apparat_abdruck(*jetzt, kombi, pos, false);
        if (alt != neu)
            fehler(s.name, "Rahmen",
                   "device " + std::to_string(d) + " moved from address " + von + " to " + nach +
                       " without what belongs to it (" + erste_abweichung(alt, neu) + ")",
                   "Apparat");
    }
}

void Fall::dimmhaken_nachhalten(QWidget* w, const Sitzung& s) {
    if (s.name != "Actmask" && s.name != "Actmask_uhr" && s.name != "Actmask_timer") return;
    std::set<std::string>& blosse = blosse_dimmhaken[s.name];
    const std::string& n = s.handlung.name;
    const std::size_t klammer = n.find('(');
    const std::string stamm = n.substr(0, klammer);
    const std::string zeile = klammer == std::string::npos ? std::string() : n.substr(klammer);
    // The controls of one dimmer row, and those that set all four.
    static const std::set<std::string> kZeile = {"Tempo", "Check_auf", "Check_ab", "Check3", "Check_mem",
                                                  "Combo3", "Slider1", "Command1", "Intens"};
    static const std::set<std::string> kAlleVier = {"Slider2", "Command19", "Check5", "Check6", "Check7", "Check8"};
    if (stamm == "Check2" && !zeile.empty()) {
        auto* b = w ? w->findChild<QAbstractButton*>(QString::fromStdString(n)) : nullptr;
        if (b && b->isChecked())
            blosse.insert(n);
        else
            blosse.erase(n);
    } else if (n == "Tempo(4)" || kAlleVier.count(n)) {
        blosse.clear();
    } else if (kZeile.count(stamm) && !zeile.empty()) {
        blosse.erase("Check2" + zeile);
    }
}

bool Fall::blosser_dimmhaken(const std::string& fenster, const std::string& element) const {
    const auto i = blosse_dimmhaken.find(fenster);
    return i != blosse_dimmhaken.end() && i->second.count(element_name(element)) != 0;
}

} // namespace rir::vertrag
