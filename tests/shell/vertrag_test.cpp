// What every window promises, whatever the window is: a random user opens it
// from the main window (its buttons and menus) or through the window launcher,
// on a project of each kind the program reads, and types, chooses, ticks,
// presses, tabs, escapes and closes, answering every box with any of its
// buttons. After every step and on closing:
//   Markierung  the unsaved mark tells the truth (unmarked: memory equals the
//               file as read back; a step that marks has changed something);
//   Abbrechen   Escape, the close box and "Abbrechen" without a "Ja" leave the
//               project and the program settings as the window found them
//               (except the windows that store on closing);
//   Verwerfen   an editor that takes its edits over with OK never drops typed
//               edits on Escape or the close box without asking;
//   Anzeige     an editor's box that took typing stores it on OK, or says why not;
//   Senden      the transfer's encoders accept the whole project and the
//               switch dates, the app export every camera and the EnOcean
//               download every receiver's table;
//   Speichern   saving in the project's type and reading back gives the same
//               project, or the project stays marked and a box told the user;
//   Ableiten    the derivation the save runs changes nothing a window set, and
//               deriving again changes nothing;
//   Blockiert   no window stays open after Escape, the close box and its
//               buttons were tried;
//   Nein        a step whose questions were answered "Nein" or "Abbrechen"
//               (none "Ja") changes nothing, but where "Nein" means "go on
//               without" (kNeinGehtWeiter).
// Besides the random steps, some openings take aimed steps first (`Ziel`):
// the ways a user reaches the places a random walk seldom finds.
// Windows that talk to the controller reach the simulator program.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <deque>
#include <fstream>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>

#include "../../bench/common/grosses_projekt.h"
#include "../model/altdatei_hilfe.h"
#include "app/kamera.h"
#include "clocks/uhr.h"
#include "clocks/uhr_eintrag.h"
#include "devices/geraetetypen.h"
#include "fenster_registrieren.h"
#include "folge.h"
#include "model/ableitungen.h"
#include "model/eingangstabellen.h"
#include "model/projektdatei.h"
#include "model/zahltext.h"
#include "platform/fenster/abdeckung.h"
#include "platform/speicher_adapter.h"
#include "projektfuellung.h"
#include "projektsaetze.h"
#include "sendepruefung.h"
#include "shell/dateiablauf.h"
#include "shell/haupt.h"
#include "shell/start.h"
#include "link/dienste/uhrpanel.h"
#include "link/kennung.h"
#include "link/leitung.h"
#include "sim_programm.h"
#include "tastatur.h"
#include "tree/einmask8.h"
#include "tree/installation.h"
#include "inputs4/tasterbild.h"
#include "platform/fenster/tastenbedienung.h"
#include "tree/bildfeld.h"
#include "vertrag_abdeckung.h"
#include "vertrag_rahmen.h"
#include "weather/enocean.h"
#include "vertrag_ansicht.h"
#include "vertrag_texte.h"
#include "vertrag_fall.h"
#include "vertrag_ablage.h"
#include "vertrag_regeln.h"

namespace rir::vertrag {

// Fault classes known open: a case whose first finding is one of these is
// not counted as failed. Each entry names why it is still open;
// RIR_VERTRAG_ALLE=1 ignores the list.
struct Offen {
    const char* fenster;
    const char* pruefung;
    const char* element;   // the box concerned (its name's beginning), "" for any
    const char* was;
};
const std::vector<Offen> kOffen = {
    // The location and description of a combination are stored as they are
    // typed, and each keystroke sets the unsaved mark: typed again as they
    // were saved, the project holds what its file holds but is marked. The
    // mark is a flag; to drop it again the program would have to keep what
    // the file holds and compare, which is the editor's decision.
    {"Einmask8", "Markierung", "Text2", "a combination's location typed again as it was saved"},
    {"Einmask8", "Markierung", "Text3", "a combination's description typed again as it was saved"},
};

// Panels laid over a window that show one record (a window, its panel,
// whether the panel stores as it is edited or by its own OK, the control
// that closes it without storing, and the one that opens it again on a
// record its OK stored, where that is not the one that opened it): they are
// opened again the same way and compared, as windows are.
struct Tafel {
    const char* fenster;
    const char* name;
    bool sofort;
    const char* zu;
    const char* wieder = nullptr;
};
const std::vector<Tafel> kTafeln = {
    {"Einmask8", "Frame11", true, "Command23"},              // a key's app properties
    {"Einmask8", "Frame5", false, "Command14", "Command6"},  // the combination dialog ("Neu" stored is "Ändern"d)
    {"Wetterlogik", "Frame1", false, "Command4"},           // a weather function's conditions
};

// Types as the keyboard does; a character QTest has no key for comes as its text.
void tippen(QWidget* c, const QString& text) {
    for (const QChar ch : text) {
        if (!c) return;
        if (ch.unicode() < 128) {
            QTest::keyClick(c, ch.toLatin1());
            continue;
        }
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(c, &druck);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(c, &los);
    }
}

// Questions of a window's store button whose "Ja" stores a value other than
// a control shows: the window closes with it, so the control shows the
// value only when the window opens again (window, the question's beginning,
// the control's place's beginning).
struct Ja_setzt {
    const char* fenster;
    const char* frage;
    const char* element;
};
const std::vector<Ja_setzt> kJaSetzt = {
    // "… ist nicht als eingebauter Empfänger angekreuzt …: Soll er als eingebaut angekreuzt werden?"
    {"Enocean_Definition", "Der Empfänger ", "Frame1/Check1("},
};

// An answer that says yes to what the box offers.
bool zustimmend(Knopf k, const std::vector<Knopf>& knoepfe, const std::string& titel) {
    return knoepfe.size() > 1 && !abweisend(k, titel);
}

Knopf Zufallsmelder::zeigen(const Meldung& m) {
    ++gezeigt;
    texte.push_back(m.text);
    const auto knoepfe = knoepfe_von(m.knoepfe);
    fragen.push_back(std::find(knoepfe.begin(), knoepfe.end(), Knopf::Ja) != knoepfe.end());
    Knopf k = knoepfe.front();
    // Drawn for every box, so a step taken again draws as it did.
    const int zufall = f->z(static_cast<int>(knoepfe.size()));
    Fall::Erkundung& e = f->erkundung;
    const bool erkunden = e.an && !schliessen && vorgegeben.empty() && !f->im_vergleich && f->sitzung == e.sitzung &&
                          f->fenster_gezaehlt == e.fenster;
    if (erkunden) {
        const std::size_t j = e.box++;
        if (e.probe) {
            // After a refusal, what follows is refused too where it can be.
            for (Knopf b : knoepfe)
                if (abweisend(b, m.titel)) {
                    k = b;
                    break;
                }
        } else if (j < e.plan.size()) {
            if (std::find(knoepfe.begin(), knoepfe.end(), e.plan[j]) != knoepfe.end()) k = e.plan[j];
        } else {
            if (e.gegeben.size() <= j) e.gegeben.resize(j + 1);
            std::vector<Knopf> noch, sonst;
            const bool schliesst = kAblehnungSchliesst.count(m.text) > 0;
            // Of what the box offers, one this question has not had yet in
            // the cases of the opening, where there is one.
            const auto& gegeben = abdeckung().fragen[f->sitzung ? f->sitzung->name : "Haupt"][test::frage_schluessel(m.text)];
            auto gefuehrt = [&](const std::vector<Knopf>& aus) {
                std::vector<Knopf> neu;
                for (const Knopf b : aus)
                    if (!(gegeben.second & (1 << static_cast<int>(b)))) neu.push_back(b);
                const std::vector<Knopf>& v = neu.empty() ? aus : neu;
                return v[static_cast<std::size_t>(zufall) % v.size()];
            };
            const Knopf gezogen = gefuehrt(knoepfe);
            for (const Knopf b : {Knopf::Abbrechen, Knopf::Abbruch, Knopf::Nein})
                if (knoepfe.size() > 1 && std::find(knoepfe.begin(), knoepfe.end(), b) != knoepfe.end() &&
                    abweisend(b, m.titel) && !e.gegeben[j].count(b) &&
                    // A refusal that closes the window leaves no window to ask
                    // again: the draw picks the one answer this step gives.
                    (!schliesst || b == gezogen))
                    noch.push_back(b);
            for (Knopf b : knoepfe)
                if (!abweisend(b, m.titel)) sonst.push_back(b);
            if (!noch.empty()) {
                k = noch.front();
                e.gegeben[j].insert(k);
                e.probe = j;
                e.zugestimmt_davor = std::find(e.zustimmung.begin(), e.zustimmung.end(), true) != e.zustimmung.end();
                e.frage = "\"" + m.text.substr(0, 70) + "\" answered \"" + knopf_text(k) + "\"";
                e.inhalt_bei_frage = f->inhalt_jetzt();
                e.einstellungen_bei_frage = f->einstellungen_text();
                e.offen_bei_frage = e.w && e.w->isVisible();
                e.schliesst = schliesst;
                e.erste = j == 0;
            } else {
                // Every refusal was given: now what the box offers.
                k = sonst.empty() ? gezogen : schliesst && !abweisend(gezogen, m.titel) ? gezogen : gefuehrt(sonst);
                e.plan.push_back(k);
                e.zustimmung.push_back(zustimmend(k, knoepfe, m.titel));
            }
        }
    } else if (!vorgegeben.empty() && std::find(knoepfe.begin(), knoepfe.end(), vorgegeben.front()) != knoepfe.end()) {
        k = vorgegeben.front();
        vorgegeben.pop_front();
    } else if (schliessen) {
        for (Knopf b : knoepfe)
            if (b == Knopf::Ja) k = b;
    } else if (f->im_vergleich) {
        // Opened again only to be looked at: what its questions offer to
        // change ("… berechnen?") is declined, as a user who only looks does.
        const bool nein = std::find(knoepfe.begin(), knoepfe.end(), Knopf::Nein) != knoepfe.end();
        const bool abbrechen = std::find(knoepfe.begin(), knoepfe.end(), Knopf::Abbrechen) != knoepfe.end();
        if (nein) k = Knopf::Nein;
        else if (abbrechen) k = Knopf::Abbrechen;
    } else {
        k = knoepfe[static_cast<std::size_t>(zufall)];
    }
    if (k == Knopf::Ja) ++ja;
    if (knoepfe.size() > 1 && abweisend(k, m.titel)) {
        ++nein;
        if (!f->inhalt_bei_ablehnung) f->inhalt_bei_ablehnung = f->inhalt_jetzt();
    }
    antworten.push_back(k);
    if (knoepfe.size() > 1 && !f->im_vergleich) {
        auto& q = abdeckung().fragen[f->sitzung ? f->sitzung->name : "Haupt"][test::frage_schluessel(m.text)];
        for (const Knopf b : knoepfe) q.first |= 1 << static_cast<int>(b);
        q.second |= 1 << static_cast<int>(k);
    }
    f->notiz("  Box \"" + m.text.substr(0, 70) + "\" -> " + knopf_text(k));
    return k;
}

std::optional<Oeffnen_Wahl> Zufallsdialoge::oeffnen(const std::string&) {
    if (f->z(2) == 0 || f->datei_pfad.empty()) return std::nullopt;
    f->datei_geoeffnet = true;
    return Oeffnen_Wahl{f->datei_pfad, false};
}
std::optional<Speichern_Wahl> Zufallsdialoge::speichern_unter(const std::string&, const std::string&, int) {
    if (fest) return fest;
    if (filter) {
        const int t = *filter;
        filter.reset();
        return Speichern_Wahl{f->datei("unter" + std::to_string(f->z(2)) + ".qel"), t};
    }
    if (f->z(4) == 0) return std::nullopt;
    return Speichern_Wahl{f->datei("unter" + std::to_string(f->z(2)) + ".qel"), 1 + f->z(3)};
}
std::optional<std::string> Zufallsdialoge::export_iel(const std::string&, const std::string&) {
    if (f->z(2) == 0) return std::nullopt;
    return f->datei("export.iel");
}

void Fall::treiben(QPointer<QWidget> w, bool panel) {
    if (!w || getrieben.count(w.data()) || gescheitert()) return;
    QWidget* const roh = w.data();
    if (auto* d = qobject_cast<QFileDialog*>(roh)) {   // a file dialog the user cancels
        notiz("  Dateidialog abgebrochen");
        d->reject();
        return;
    }
    getrieben.insert(roh);
    ++tiefe;
    ++fenster_gezaehlt;
    // The questions of a window opened by a step belong to that window's own
    // steps, not to the step that opened it.
    const int nein_vorher = melder.nein;
    const auto ablehnung_vorher = inhalt_bei_ablehnung;
    const int ja_beim_oeffnen = melder.ja;
    const std::string inhalt_beim_oeffnen = inhalt_jetzt();
    Sitzung s;
    s.name = name_von(w);
    s.inhalt_vorher = inhalt_jetzt();
    s.sowi_vorher = k.einstellungen.Sowi_Zeit;
    s.verbindung_vorher = verbindung_von(k);
    s.fenster = roh;
    sitzungen[roh] = &s;
    Sitzung* const aeussere = sitzung;
    sitzung = &s;
    notiz("Fenster " + s.name);
    markierung_pruefen(s.name, zuletzt_markiert, false);   // opening marks nothing
    s.bild_anfang = ansicht(w);
    s.lage_anfang = test::fensterlage(s.name, w, k);
    // The record it shows, as the user's action named it: the test's choice
    // for a window it opened itself, else the control of the step that opened it.
    if (tiefe == 1) {
        if (const auto i = satzwahl.find(s.name); i != satzwahl.end()) s.satz = i->second;
    } else if (aeussere) {
        // Where on its control the user acted: the click's point, or for
        // keys where the control showed the focus as its last key went in.
        std::optional<QPoint> wo;
        const Handlung& h = aeussere->handlung;
        if (h.weg != Handlung::Weg::Keiner) wo = h.wo;
        s.satz = test::satz_des_elements(aeussere->name, h.name, s.name, test::fensterlage(aeussere->name, aeussere->fenster, k),
                                         k.p(), wo);
    }
    s.inhalt_beim_oeffnen = s.inhalt_vorher;
    s.projekt_beim_oeffnen = stand_jetzt();
    if (!im_vergleich) blosse_dimmhaken.erase(s.name);
    if (im_vergleich) {
        // Opened again for the round trip: compared, then left.
        if (tiefe == vergleich_tiefe && rueckweg && rueckweg->fenster == s.name) vergleichen(w, s, panel);
    } else {
        // The aimed steps of this window come first; the next one may belong
        // to a window this step opens.
        const bool mit_weg = !weg.empty();
        while (weg_i < weg.size() && weg[weg_i].front().fenster == s.name && w && w->isVisible() && !gescheitert()) {
            const auto& wahl = weg[weg_i++];
            // A choice whose menu entry or controls in reach the cases of
            // its opening have not operated yet, where there is one.
            erreicht = abdeckung().elemente[s.name];
            std::vector<std::size_t> neu;
            for (std::size_t j = 0; j < wahl.size(); ++j) {
                const Ziel& x = wahl[j];
                bool offen = false;
                if (!x.menue.empty()) {
                    const auto i = erreicht.find("Menü " + x.menue);
                    offen = i == erreicht.end() || !(i->second & test::kBedient);
                } else {
                    for (const std::string& e : x.elemente)
                        for (QWidget* c : w->findChildren<QWidget*>(QString::fromStdString(e)))
                            offen = offen || (erreichbar(c) && !schon_bedient(erreicht, c, s.fenster, s.veraendert));
                }
                if (offen) neu.push_back(j);
            }
            const int gezogen = z(static_cast<int>(wahl.size()));
            const Ziel& ziel = wahl[neu.empty() ? static_cast<std::size_t>(gezogen) : neu[static_cast<std::size_t>(gezogen) % neu.size()]];
            bool gefunden = true;
            schritt_tun(w, s, panel, [&] {
                const std::optional<Art> a = gezielt(w, s, ziel);
                gefunden = a.has_value();
                return a;
            });
            if (!gefunden) {
                fehler(s.name, "Ziel", "the aimed step finds none of its controls");
                break;
            }
        }
        int n = tiefe > 3 ? 0 : 1 + z(12);
        // A few random steps before every box is set on purpose: the
        // questions, the windows and panels they open, the copies and pastes.
        if (tiefe == 1 && !mit_weg) {
            for (int i = z(4); i > 0 && n > 0 && budget > 0 && w && w->isVisible() && !gescheitert(); --i, --n) {
                --budget;
                schritt_tun(w, s, panel, [&]() -> std::optional<Art> { return schritt_oder_luecke(w, s, panel); });
            }
            if (w && w->isVisible() && !gescheitert()) alle_felder(w, s, panel);
        }
        for (int i = 0; i < n && budget > 0 && w && w->isVisible() && !gescheitert(); ++i) {
            --budget;
            schritt_tun(w, s, panel, [&]() -> std::optional<Art> { return schritt_oder_luecke(w, s, panel); });
        }
    }
    if (w && w->isVisible()) schliessen(w, s, panel);
    melder.nein = nein_vorher;
    inhalt_bei_ablehnung = ablehnung_vorher;
    sitzung = aeussere;
    const bool auf_ablehnungsweg = !im_vergleich && ablehnung_geht_weiter(aeussere);
    if (auf_ablehnungsweg) {
        aeussere->ablehnungsfenster.emplace_back(inhalt_beim_oeffnen, inhalt_jetzt());
        aeussere->ja_innen += melder.ja - ja_beim_oeffnen;
    }
    // What an editor opened from this window took over by its own OK is
    // stored: cancelling this window afterwards drops only its own edits.
    if (aeussere && kFragendeEditoren.count(s.name) && inhalt_jetzt() != s.inhalt_vorher)
        aeussere->inhalt_vorher = inhalt_jetzt();
    // The window that opened it sees it again the same way (its step is
    // taken again) and holds none of its records to its own frame.
    if (!im_vergleich && s.rueckweg) {
        if (tiefe == 1) {
            rueckweg = s.rueckweg;
        } else if (aeussere) {
            aeussere->geoeffnet = s.rueckweg;
            aeussere->nur_geoeffnet = s.inhalt_beim_oeffnen == aeussere->inhalt_vor_schritt;
            aeussere->inhalt_nach_innen = inhalt_jetzt();
        }
    }
    if (aeussere && !auf_ablehnungsweg && s.projekt_beim_oeffnen && stand_jetzt() != s.projekt_beim_oeffnen)
        for (const auto& a : test::geaenderte_saetze(*s.projekt_beim_oeffnen, *stand_jetzt())) aeussere->saetze_innen.insert(a.satz);
    --tiefe;
    // A window opened later may get the address of this one.
    getrieben.erase(roh);
    sitzungen.erase(roh);
}

void Fall::schritt_tun(QPointer<QWidget> w, Sitzung& s, bool panel, const std::function<std::optional<Art>()>& tun,
                       bool leicht) {
    if (kMarktSofort.count(s.name) && !im_vergleich) scheinbar_speichern();
    const bool markiert = k.p().Projekt_geaendert != 0;
    const std::string vorher = inhalt_jetzt();
    s.inhalt_vor_schritt = vorher;
    s.innen = innere_seite_offen(w, s.name);
    s.handlung = {};
    s.bearbeitet_vor_schritt = s.bearbeitet;
    s.saetze_innen.clear();
    s.geoeffnet.reset();
    const auto projekt_vorher = stand_jetzt();
    const test::Fensterlage lage_vorher = test::fensterlage(s.name, w, k);
    const std::string einstellungen_vorher = einstellungen_text();
    const Ansicht bild_vorher = w ? ansicht(w) : Ansicht{};
    const auto tafeln_vorher = tafeln_offen(w, s.name);
    // What the open panels show before the step: what the user saw when
    // the step closed one (its OK may fill it again from what it stored).
    std::map<std::string, Ansicht> tafelbilder;
    for (const auto& [name, offen] : tafeln_vorher)
        if (auto* t = w->findChild<QWidget*>(QString::fromStdString(name)); offen && t)
            tafelbilder[name] = ansicht(t, ort(t, w) + "/");
    const auto texte_vorher = alle_texte(w);
    veraendert_nehmen(s, vorher, bild_vorher);
    erfassen(w, s);
    const std::map<std::string, int> erreicht_vorher = abdeckung().elemente[s.name];
    // Every question answered in turn: a step whose box was refused changed
    // nothing and is taken again, until the box gets its other answer.
    erkundung = {};
    erkundung.an = !im_vergleich && !melder.schliessen;
    erkundung.sitzung = &s;
    erkundung.fenster = fenster_gezaehlt;
    erkundung.w = w;
    const std::size_t z_anfang = z.i;
    int boxen = 0, ja = 0, nein = 0;
    std::optional<Art> a;
    for (;;) {
        boxen = melder.gezeigt;
        ja = melder.ja;
        nein = melder.nein;
        erkundung.box = 0;
        erkundung.probe.reset();
        schritt_anfangen(s);
        erreicht = erreicht_vorher;
        a = tun();
        if (!erkundung.probe || !a || gescheitert()) break;
        const bool offen = w && w->isVisible();
        // Refused, the question changed nothing from where it asked; asked
        // before its button did anything, every box is as before the button.
        const bool zuerst_gefragt = erkundung.inhalt_bei_frage == vorher && erkundung.einstellungen_bei_frage == einstellungen_vorher;
        std::string was;
        if (const auto x = ablehnungsweg_aenderung(s, erkundung.inhalt_bei_frage)) {
            was = *x;
        } else if (einstellungen_text() != erkundung.einstellungen_bei_frage) {
            was = "changed the settings (" + erste_abweichung(erkundung.einstellungen_bei_frage, einstellungen_text()) + ")";
        } else if (erkundung.offen_bei_frage && erkundung.schliesst && offen) {
            was = "kept the window that asked open, which its refusal closes";
        } else if (erkundung.offen_bei_frage && !erkundung.schliesst && !offen) {
            // A refused question keeps the window that asked, with what it holds.
            was = "closed the window that asked";
        } else if (offen && zuerst_gefragt && erkundung.erste && fenster_gezaehlt == erkundung.fenster) {
            // (A box before the question may have refused a typed text and
            // put the value before it back.)
            const std::string getippt = *a == Art::Tippen ? s.zuletzt_ort : std::string();
            if (const auto u = unterschied(bild_vorher, ansicht(w), [&](const std::string& e) {
                    return ungleich_erlaubt(s.name, e) || e == getippt;
                }))
                was = "changed " + u->element + ", which shows " + kurz(u->gezeigt) + " where it showed " + kurz(u->erwartet);
        }
        if (!was.empty()) {
            if (!erkundung.zugestimmt_davor) fehler(s.name, "Frage", erkundung.frage + " " + was, s.handlung.name);
            break;
        }
        // Taken again only from where it began.
        if (!offen || !zuerst_gefragt || fenster_gezaehlt != erkundung.fenster) break;
        notiz("  (dieselbe Frage noch einmal)");
        z.i = z_anfang;
    }
    erkundung.an = false;
    if (a) {
        const bool ruhig = leicht && melder.gezeigt == boxen && w && w->isVisible() &&
                           (k.p().Projekt_geaendert != 0) == markiert && inhalt_jetzt() == vorher;
        if (!ruhig) {
            nach_schritt(w, s, *a, markiert, boxen, ja, panel);
            nein_pruefen(s, vorher, ja, nein);
        }
        dimmhaken_nachhalten(w, s);
        s.benannt.merge(test::benannte_saetze(s.name, s.handlung.name, lage_vorher));
        rahmen_pruefen(w, s, projekt_vorher, lage_vorher);
        ablage_pruefen(w, s, projekt_vorher, texte_vorher, lage_vorher, boxen);
        if (!gescheitert()) tafeln_pruefen(w, s, tafeln_vorher, tafelbilder, inhalt_jetzt() != vorher);
        if (!gescheitert()) innen_wieder_oeffnen(w, s);
    }
    s.bild_voll = false;
}

bool Fall::wiederholen(const Handlung& h) {
    QWidget* c = h.element.data();
    if (!c || h.weg == Handlung::Weg::Keiner || !c->isVisible() || !c->isEnabled()) return false;
    menue_wahl = h.menue;
    QPointer<QWidget> q = c;
    switch (h.weg) {
    case Handlung::Weg::Klick: QTest::mouseClick(c, h.knopf, {}, h.wo); break;
    case Handlung::Weg::Doppelklick:
        QTest::mouseClick(c, h.knopf, {}, h.wo);
        if (q && q->isVisible()) QTest::mouseDClick(q, h.knopf, {}, h.wo);
        break;
    case Handlung::Weg::Tasten:
        for (const Qt::Key taste : h.tasten) {
            if (!q || !q->isVisible()) break;
            q->setFocus(Qt::TabFocusReason);
            QTest::keyClick(q, taste);
        }
        break;
    case Handlung::Weg::Keiner: break;
    }
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    menue_wahl.clear();
    return true;
}

void Fall::innen_wieder_oeffnen(QPointer<QWidget> w, Sitzung& s) {
    if (!s.geoeffnet) return;
    const Rueckweg r = std::move(*s.geoeffnet);
    s.geoeffnet.reset();
    // Only a step that did nothing but open the window is taken again: its
    // record is still the one chosen.
    if (!w || !w->isVisible() || im_vergleich || gescheitert() || !s.nur_geoeffnet || s.inhalt_nach_innen != inhalt_jetzt())
        return;
    const std::string vorher = inhalt_jetzt();
    const std::string einstellungen_vorher = einstellungen_text();
    notiz("  (" + r.fenster + " wieder öffnen über " + s.handlung.name + ")");
    rueckweg = r;
    vergleich_tiefe = tiefe + 1;
    im_vergleich = true;
    const bool ging = wiederholen(s.handlung);
    im_vergleich = false;
    vergleich_tiefe = 1;
    if (rueckweg) {
        notiz(ging ? "  (nicht wieder geöffnet)" : "  (nicht wieder erreichbar)");
        rueckweg.reset();
    }
    if (!gescheitert() && (inhalt_jetzt() != vorher || einstellungen_text() != einstellungen_vorher))
        fehler(s.name, "Rueckweg", r.fenster + " opened again only to be looked at changed the project or the settings",
               s.handlung.name);
}

std::map<std::string, bool> Fall::tafeln_offen(QWidget* w, const std::string& fenster) const {
    std::map<std::string, bool> r;
    if (!w) return r;
    for (const Tafel& t : kTafeln)
        if (fenster == t.fenster)
            if (auto* x = w->findChild<QWidget*>(QString::fromLatin1(t.name))) r[t.name] = x->isVisible();
    return r;
}

// Boxes of a panel that keep what was typed last when the panel was left
// without storing, for its next opening.
using Letzte_Eingabe = Element_mit_Grund;
const std::vector<Letzte_Eingabe> kLetzteEingabe = {
    {"Einmask8", "Frame5/Text21", "the location typed last, for the next new combination"},
};

QString tafeltitel(QWidget* tafel) {
    if (auto* g = qobject_cast<QGroupBox*>(tafel)) return g->title();
    return {};
}

void Fall::tafeln_pruefen(QPointer<QWidget> w, Sitzung& s, const std::map<std::string, bool>& vorher,
                          const std::map<std::string, Ansicht>& bilder, bool gespeichert) {
    if (!w || !w->isVisible() || im_vergleich) return;
    const auto jetzt = tafeln_offen(w, s.name);
    for (const Tafel& t : kTafeln) {
        if (s.name != t.fenster || !jetzt.count(t.name) || gescheitert()) continue;
        const bool war = vorher.count(t.name) && vorher.at(t.name), ist = jetzt.at(t.name);
        QWidget* tafel = w->findChild<QWidget*>(QString::fromLatin1(t.name));
        const std::string vorsatz = ort(tafel, w) + "/";
        if (!war && ist) {
            s.tafeln[t.name] = {s.handlung, ansicht(tafel, vorsatz), tafeltitel(tafel)};
            continue;
        }
        const auto i = s.tafeln.find(t.name);
        if (!war || ist || i == s.tafeln.end()) continue;
        const Sitzung::Tafelstand stand = i->second;
        s.tafeln.erase(i);
        // What it must show opened again: what it showed when it closed, or,
        // left without its OK storing, what it showed when it opened.
        const bool verworfen = !t.sofort && !gespeichert;
        const auto bild = bilder.find(t.name);
        const Ansicht erwartet = verworfen ? stand.anfang : bild != bilder.end() ? bild->second : ansicht(tafel, vorsatz);
        Handlung h = stand.handlung;
        if (t.wieder && !verworfen) {
            h = {};
            h.element = w->findChild<QWidget*>(QString::fromLatin1(t.wieder));
            h.name = t.wieder;
            h.weg = Handlung::Weg::Klick;
            if (h.element) h.wo = h.element->rect().center();
        }
        const std::string inhalt_vorher = inhalt_jetzt();
        notiz("  (" + std::string(t.name) + " wieder öffnen über " + h.name + (h.menue.empty() ? "" : ", " + h.menue) + ")");
        im_vergleich = true;
        const bool ging = wiederholen(h);
        im_vergleich = false;
        if (!w || !tafel || !ging || !tafel->isVisible()) {
            notiz("  (nicht wieder geöffnet)");
            continue;
        }
        if (tafeltitel(tafel) == stand.titel) {
            const auto u = unterschied(erwartet, ansicht(tafel, vorsatz), [&](const std::string& e) {
                if (ungleich_erlaubt(s.name, e)) return true;
                for (const Letzte_Eingabe& x : kLetzteEingabe)
                    if (verworfen && s.name == x.fenster && e.rfind(x.element, 0) == 0) return true;
                return false;
            });
            if (u)
                fehler(s.name, "Rueckweg",
                       std::string(t.name) + " opened again on the same record, " + u->element + " shows " +
                           kurz(u->gezeigt) + " where it showed " + kurz(u->erwartet) + " when it was " +
                           (verworfen ? "opened (it was left without storing)" : "left"),
                       element_name(u->element));
        }
        // Left again without storing.
        im_vergleich = true;
        QWidget* zu = w ? w->findChild<QWidget*>(QString::fromLatin1(t.zu)) : nullptr;
        if (zu && erreichbar(zu)) QTest::mouseClick(zu, Qt::LeftButton, {}, zu->rect().center());
        else if (w) QTest::keyClick(w, Qt::Key_Escape);
        im_vergleich = false;
        if (!gescheitert() && inhalt_jetzt() != inhalt_vorher)
            fehler(s.name, "Rueckweg", std::string(t.name) + " opened again only to be looked at changed the project", t.name);
    }
}

// A list entry chosen by the keyboard, as a user steps through a closed list.
void waehlen(QComboBox* cb, int ziel) {
    cb->setFocus(Qt::MouseFocusReason);
    const Qt::Key taste = ziel < cb->currentIndex() ? Qt::Key_Up : Qt::Key_Down;
    for (int i = 0; i < 60 && cb->currentIndex() != ziel && cb->isVisible(); ++i) {
        const int war = cb->currentIndex();
        QTest::keyClick(cb, taste);
        if (cb->currentIndex() == war) break;
    }
}

QTabBar* seitenwahl(QWidget* w) {
    for (QTabBar* t : erreichbare<QTabBar>(w))
        if (t->count() > 1) return t;
    return nullptr;
}

void reiter_klicken(QTabBar* t, int i) { QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(i).center()); }

// An option button or a tick reacts only on its mark and caption: a click in
// the empty rest of a button wider than its caption does nothing, so a user
// clicks the mark.
QPoint klickpunkt(QAbstractButton* b) {
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    if (qobject_cast<QRadioButton*>(b)) return b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &o, b).center();
    if (qobject_cast<QCheckBox*>(b)) return b->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, b).center();
    return b->rect().center();
}

// The window's own button that stores what it shows and closes.
QAbstractButton* speicherknopf(QWidget* w) {
    for (const char* text : {"OK", "Übernehmen", "Schliessen", "Schließen", "Speichern", "Fertig"})
        for (QAbstractButton* c : erreichbare<QAbstractButton>(w))
            if (!c->isCheckable() && ohne_kaufmannsund(c->text()) == text) return c;
    return nullptr;
}

Ansicht Fall::ansicht_aller_seiten(QWidget* w, const std::string& fenster) {
    QPointer<QTabBar> t = seitenwahl(w);
    if (!t) return ansicht(w);
    const int zurueck = t->currentIndex();
    const int boxen = melder.gezeigt;
    const std::string vorher = inhalt_jetzt();
    const Ansicht erst = ansicht(w);
    Ansicht a;
    a.reiter = erst.reiter;
    notiz("  (alle Reiter " + name_von(t) + ")");
    for (int i = 0; t && i < t->count() && t->isVisible() && melder.gezeigt == boxen; ++i) {
        if (!t->isTabEnabled(i) || !t->isTabVisible(i)) continue;
        reiter_klicken(t, i);
        if (!t || t->currentIndex() != i) continue;
        const Ansicht seite = ansicht(w, "Reiter " + std::to_string(i) + "|");
        a.werte.insert(seite.werte.begin(), seite.werte.end());
    }
    if (t && t->isVisible() && t->currentIndex() != zurueck) reiter_klicken(t, zurueck);
    if (melder.gezeigt == boxen && !gescheitert() && w->isVisible()) satz_wieder_waehlen(w, fenster, erst);
    // A page visited and left again changes nothing, shown or stored (a
    // window that stores as it is edited may store what its page showed).
    if (melder.gezeigt == boxen && !gescheitert() && w->isVisible()) {
        if (inhalt_jetzt() != vorher && !kSpeichernBeimSchliessen.count(fenster))
            fehler(fenster, "Auswahl", "visiting the tab pages changed the project");
        else if (const auto u = unterschied(erst, ansicht(w), [&](const std::string& e) { return ungleich_erlaubt(fenster, e); }))
            fehler(fenster, "Auswahl",
                   "after visiting the tab pages " + u->element + " shows " + kurz(u->gezeigt) + " where it showed " +
                       kurz(u->erwartet),
                   element_name(u->element));
    }
    return a;
}

void Fall::alle_felder(QPointer<QWidget> w, Sitzung& s, bool panel) {
    static const char* wege[] = {"gültig, dann speichern", "gültig, dann Escape", "gültig, dann Schliessfeld",
                                 "ein Wert ungültig, dann speichern", "gültig, dann Abbrechen"};
    const int modus = fall_nr % 5;
    notiz("  (alle Felder: " + std::string(wege[modus]) + ")");
    QPointer<QTabBar> t = seitenwahl(w);
    const int seiten = t ? t->count() : 1;
    // One page per case, each way out on every page over the cases.
    const int seite_des_falls = (fall_nr + fall_nr / 5) % seiten;
    int n = 0;
    auto noch = [&] { return w && w->isVisible() && !gescheitert(); };
    for (int seite = 0; seite < seiten && noch(); ++seite) {
        if (seite != seite_des_falls) continue;
        if (t) {
            if (!t->isVisible() || !t->isTabEnabled(seite)) continue;
            schritt_tun(w, s, panel, [&]() -> std::optional<Art> {
                notiz("  Reiter " + name_von(t) + " #" + std::to_string(seite));
                reiter_klicken(t, seite);
                return Art::Waehlen;
            });
        }
        if (modus == 3) {
            const std::vector<QWidget*> boxen = tippbare(w);
            if (boxen.empty()) break;
            QPointer<QWidget> c = boxen[static_cast<std::size_t>(z(static_cast<int>(boxen.size())))];
            schritt_tun(w, s, panel, [&]() -> std::optional<Art> {
                const QString jetzt = text_von(c);
                const Sorte sorte = sorte_der_box(c, s.name).value_or(static_cast<Sorte>(z(static_cast<int>(Sorte::Anzahl))));
                return tippen_in(c, s, nahe(sorte, jetzt, maxlaenge(c), [this](int m) { return z(m); }, true));
            });
            break;
        }
        // The choices first: they may change what the boxes show.
        for (QPointer<QComboBox> cb : erreichbare<QComboBox>(w)) {
            if (!noch() || !cb || !erreichbar(cb) || cb->count() < 2) continue;
            schritt_tun(w, s, panel, [&]() -> std::optional<Art> {
                const int ziel = (cb->currentIndex() + 1) % cb->count();
                notiz("  Wählen " + name_von(cb) + " #" + std::to_string(ziel));
                s.handlung.name = name_von(cb);
                waehlen(cb, ziel);
                return Art::Waehlen;
            }, true);
        }
        std::set<QObject*> gruppen;   // one option per group of option buttons
        for (QPointer<QAbstractButton> b : erreichbare<QAbstractButton>(w)) {
            if (!noch() || !b || !erreichbar(b) || !b->isCheckable()) continue;
            if (b->autoExclusive() && (b->isChecked() || !gruppen.insert(b->parent()).second)) continue;
            schritt_tun(w, s, panel, [&]() -> std::optional<Art> { return ankreuzen(b, s); }, true);
        }
        // Each slider moved by its own number of pages, so no two that showed
        // one value show one value again (a value stored into its neighbour shows).
        int schieber = 0;
        for (QPointer<QAbstractSlider> sl : erreichbare<QAbstractSlider>(w)) {
            if (!noch() || !sl || !erreichbar(sl) || qobject_cast<QScrollBar*>(sl.data())) continue;
            const int seiten = 1 + schieber++ % 3;
            schritt_tun(w, s, panel, [&]() -> std::optional<Art> {
                notiz("  Schieben " + name_von(sl) + " um " + std::to_string(seiten) + " Seiten");
                s.handlung.name = name_von(sl);
                sl->setFocus(Qt::MouseFocusReason);
                const bool hoch = sl->value() + seiten * sl->pageStep() <= sl->maximum();
                for (int i = 0; i < seiten && sl; ++i) QTest::keyClick(sl, hoch ? Qt::Key_PageUp : Qt::Key_PageDown);
                return Art::Waehlen;
            }, true);
        }
        for (QPointer<QWidget> c : tippbare(w)) {
            if (!noch() || !c || !erreichbar(c)) continue;
            schritt_tun(w, s, panel, [&]() -> std::optional<Art> {
                const QString jetzt = text_von(c);
                return tippen_in(c, s, gueltig_anders(sorte_der_box(c, s.name).value_or(Sorte::Text), jetzt, maxlaenge(c), n++));
            }, true);
        }
    }
    if (!noch()) return;
    // Out: what every page shows now is what the window must show when it is
    // opened again, or, left without storing, what it showed on opening.
    s.bild = ansicht_aller_seiten(w, s.name);
    if (!noch()) return;
    s.bild_voll = true;
    schritt_tun(w, s, panel, [&]() -> std::optional<Art> {
        QWidget* fokus = QApplication::focusWidget();
        if (!fokus || fokus->window() != w->window()) fokus = w;
        // The window's own cancel button, where it has one.
        if (modus == 4)
            for (QAbstractButton* b : erreichbare<QAbstractButton>(w))
                if (const std::string t = ohne_kaufmannsund(b->text()); !b->isCheckable() && (t == "Abbrechen" || t == "Abbruch")) {
                    notiz("  Knopf " + name_von(b) + " \"" + t + "\"");
                    s.handlung = {b, name_von(b), Handlung::Weg::Klick, Qt::LeftButton, b->rect().center(), {}, {}};
                    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
                    return Art::Abbrechen;
                }
        if (modus == 1 || modus == 4 || (modus == 2 && panel)) {
            notiz("  Escape");
            QTest::keyClick(fokus, Qt::Key_Escape);
            return Art::Escape;
        }
        if (modus == 2) {
            notiz("  Schliessfeld");
            w->close();
            return Art::Schliessfeld;
        }
        if (QAbstractButton* b = speicherknopf(w)) {
            notiz("  Knopf " + name_von(b) + " \"" + ohne_kaufmannsund(b->text()) + "\"");
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            return Art::Knopf;
        }
        notiz("  Return");
        QTest::keyClick(fokus, Qt::Key_Return);
        return Art::Return;
    });
    // Still open (the clock panel stays on Escape, a question kept the
    // window): the steps after this one may change what it shows, so what it
    // shows when it does close is taken then.
    if (w && w->isVisible()) s.bild_voll = false;
}

std::optional<Rueckweg> Fall::abschluss(Sitzung& s, Art art, bool frage, int ja, int boxen) {
    const bool abbruch = art == Art::Escape || art == Art::Schliessfeld || art == Art::Abbrechen;
    Rueckweg r;
    r.fenster = s.name;
    for (std::size_t i = static_cast<std::size_t>(boxen); i < melder.texte.size(); ++i)
        for (const Ja_setzt& j : kJaSetzt)
            if (s.name == j.fenster && melder.antworten[i] == Knopf::Ja && melder.texte[i].rfind(j.frage, 0) == 0)
                r.ja_gesetzt.insert(j.element);
    r.lage = test::fensterlage(s.name, s.fenster, k);
    // Left by Escape, the close box or "Abbrechen": without a "Ja" it stores
    // nothing; with one it stored what it showed, or dropped it whole (the
    // question may have asked either).
    // An editor that asks before Escape drops its edits and whose closing
    // step itself changed nothing dropped them, though windows it opened may
    // have stored meanwhile.
    // A window a refusal of its step opened may have stored what it shows:
    // what it shows again is then not known.
    const bool ohne_ja = !eigenes_ja(s, ja);
    bool innen_gespeichert = false;
    for (const auto& [auf, zu] : s.ablehnungsfenster) innen_gespeichert = innen_gespeichert || auf != zu;
    if (abbruch && ohne_ja && innen_gespeichert && !kSpeichernBeimSchliessen.count(s.name)) return std::nullopt;
    const bool verworfen = abbruch && !kSpeichernBeimSchliessen.count(s.name) &&
                           (ohne_ja || inhalt_jetzt() == s.inhalt_vorher ||
                            (kFragendeEditoren.count(s.name) && inhalt_jetzt() == s.inhalt_vor_schritt));
    if (verworfen) {
        r.lage = s.lage_anfang;
        r.erwartet = s.bild_anfang;
        r.wie = "opened (it was left without storing)";
        r.verworfen = true;
    } else if (frage && ohne_ja) {
        return std::nullopt;   // the window said what it did not store
    } else {
        r.erwartet = s.bild;
        r.voll = s.bild_voll;
        r.wie = "left";
        // A box that refused a typed text and still shows what it showed
        // then stores the value it had.
        for (const auto& [wo, werte] : s.verweigert)
            for (auto& [schluessel, wert] : r.erwartet.werte) {
                const std::size_t teil = schluessel.find('|');
                const std::string ort_ohne = teil == std::string::npos ? schluessel : schluessel.substr(teil + 1);
                if (ort_ohne == wo && wert == werte.second) wert = werte.first;
            }
    }
    return r;
}

void Fall::satz_wieder_waehlen(QPointer<QWidget> w, const std::string& fenster, const Ansicht& erwartet) {
    if (!w) return;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!w || !seitenwahl_element(fenster, name_von(c)) || !erreichbar(c)) continue;
        const std::string wo = ort(c, w);
        auto e = erwartet.werte.find(wo);
        for (auto i = erwartet.werte.begin(); e == erwartet.werte.end() && i != erwartet.werte.end(); ++i)
            if (i->first.size() > wo.size() && i->first.compare(i->first.size() - wo.size() - 1, std::string::npos, "|" + wo) == 0) e = i;
        if (e == erwartet.werte.end() || zeigt(c) == e->second) continue;
        if (auto* cb = qobject_cast<QComboBox*>(c)) {
            const int ziel = std::stoi(e->second.substr(e->second.rfind('#') + 1));
            notiz("  Wählen " + name_von(c) + " #" + std::to_string(ziel));
            cb->setCurrentIndex(ziel);
            emit cb->activated(ziel);
        } else if (auto* b = qobject_cast<QAbstractButton*>(c); b && e->second == "1") {
            notiz("  Ankreuzen " + name_von(c));
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        }
    }
}

void Fall::satz_klicken(QPointer<QWidget> w, const std::string& fenster, const test::Fensterlage& lage) {
    if (!w) return;
    // The installation editor shows a combination chosen in its tree.
    const test::Fensterlage jetzt = test::fensterlage(fenster, w, k);
    if (fenster == "Einmask8" && lage_von(lage, "Kombi_offen") == 1 &&
        (lage_von(jetzt, "Kombi_offen") != 1 || lage_von(jetzt, "Akt_Kombi") != lage_von(lage, "Akt_Kombi")))
        if (auto* baum = w->findChild<QTreeWidget*>(QStringLiteral("TreeView1")); baum && erreichbar(baum))
            if (QTreeWidgetItem* knoten = kombi_knoten(baum, lage_von(lage, "Akt_Kombi"))) {
                baum->scrollToItem(knoten);
                notiz("  Wählen TreeView1 Kombination " + std::to_string(lage_von(lage, "Akt_Kombi")));
                QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, baum->visualItemRect(knoten).center());
            }
    for (const Satzknopf& b : kSatzknoepfe) {
        if (!w || fenster != b.fenster) continue;
        const int soll = lage_von(lage, b.lage);
        if (soll < 0 || lage_von(test::fensterlage(fenster, w, k), b.lage) == soll) continue;
        auto* c = w->findChild<QWidget*>(QStringLiteral("%1(%2)").arg(QLatin1String(b.element)).arg(soll));
        if (!c || !erreichbar(c)) continue;
        notiz("  Klick " + name_von(c));
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    }
}

void Fall::vergleichen(QPointer<QWidget> w, Sitzung& s, bool panel) {
    (void)s;
    (void)panel;
    const Rueckweg r = std::move(*rueckweg);
    rueckweg.reset();
    notiz("  (Rückweg: zeigt es, was es zeigte, als es " + r.wie + "?)");
    satz_klicken(w, r.fenster, r.lage);
    satz_wieder_waehlen(w, r.fenster, r.erwartet);
    if (!w) return;
    Ansicht jetzt;
    if (r.voll) {
        jetzt = ansicht_aller_seiten(w, r.fenster);
    } else {
        // The tab pages as they were in sight.
        for (QTabBar* t : w->findChildren<QTabBar*>()) {
            const auto i = r.erwartet.reiter.find(ort(t, w));
            if (i == r.erwartet.reiter.end() || !erreichbar(t) || i->second < 0 || i->second >= t->count() ||
                t->currentIndex() == i->second)
                continue;
            notiz("  Reiter " + name_von(t) + " #" + std::to_string(i->second));
            reiter_klicken(t, i->second);
        }
        satz_klicken(w, r.fenster, r.lage);
        if (w) jetzt = ansicht(w);
    }
    if (gescheitert() || !w) return;
    const auto ja_gesetzt = [&](const std::string& e) {
        const std::string wo = e.substr(e.find('|') + 1);
        for (const std::string& x : r.ja_gesetzt)
            if (wo.rfind(x, 0) == 0) return true;
        return false;
    };
    if (const auto u = unterschied(r.erwartet, jetzt, [&](const std::string& e) { return ungleich_erlaubt(r.fenster, e) || ja_gesetzt(e); }))
        fehler(r.fenster, "Rueckweg",
               "opened again on the same record, " + u->element + " shows " + kurz(u->gezeigt) + " where it showed " +
                   kurz(u->erwartet) + " when it was " + r.wie,
               element_name(u->element));
}

// List entries whose choice is data, not a view: choosing one takes away
// what the record held beside it, as the window says it does, so a change
// and change back goes to another entry (window, list's name's beginning,
// the entry).
struct Datenwahl {
    const char* fenster;
    const char* element;
    int eintrag;
    const char* warum;
};
const std::vector<Datenwahl> kDatenwahl = {
    {"Form_Setup_uhr", "Combo1(", 0, "\"Keine\" takes the row's clock away and clears the row's three programme ticks with it"},
    {"Setup", "Combo1", -1, "the device list names a device set for the COM number but missing only while it is set"},
};

// Entry -1: every entry of the list.
bool datenwahl(const std::string& fenster, const std::string& name, int eintrag) {
    for (const Datenwahl& d : kDatenwahl)
        if (fenster == d.fenster && name.rfind(d.element, 0) == 0 && (eintrag == d.eintrag || d.eintrag < 0)) return true;
    return false;
}

Fall::Art Fall::satz_hin_und_zurueck(QWidget* w, Sitzung& s, const std::vector<QWidget*>& andere,
                                     const test::Fensterlage& lage) {
    QPointer<QWidget> c = andere[static_cast<std::size_t>(z(static_cast<int>(andere.size())))];
    const Ansicht vorher = ansicht(w);
    const std::string inhalt_v = inhalt_jetzt();
    const int boxen = melder.gezeigt;
    std::string name = name_von(c);
    s.handlung.name = name;
    if (auto* baum = qobject_cast<QTreeWidget*>(c.data())) {
        std::vector<QTreeWidgetItem*> knoten;
        for (QTreeWidgetItemIterator i(baum); *i; ++i)
            if ((*i)->data(0, Qt::UserRole + 1).toString() == QLatin1String("wetter") && !baum->visualItemRect(*i).isEmpty() &&
                *i != kombi_knoten(baum, lage_von(lage, "Akt_Kombi")))
                knoten.push_back(*i);
        QTreeWidgetItem* hin = knoten[static_cast<std::size_t>(z(static_cast<int>(knoten.size())))];
        name = "TreeView1 " + hin->text(0).toStdString();
        notiz("  Hin und zurück " + name);
        QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, baum->visualItemRect(hin).center());
    } else {
        notiz("  Hin und zurück " + name);
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    }
    if (melder.gezeigt == boxen && w->isVisible() && !gescheitert()) satz_klicken(w, s.name, lage);
    if (melder.gezeigt != boxen || !w->isVisible() || gescheitert()) return Art::HinUndZurueck;
    if (inhalt_jetzt() != inhalt_v && !kSpeichernBeimSchliessen.count(s.name))
        fehler(s.name, "Auswahl", name + " chosen and the record before chosen again changed the project", name);
    else if (inhalt_jetzt() != inhalt_v && kMarktSofort.count(s.name))
        fehler(s.name, "Auswahl", name + " chosen and the record before chosen again changed the project", name);
    else if (const auto u = unterschied(vorher, ansicht(w), [&](const std::string& e) { return ungleich_erlaubt(s.name, e); }))
        fehler(s.name, "Auswahl",
               name + " chosen and the record before chosen again: " + u->element + " shows " + kurz(u->gezeigt) +
                   " where it showed " + kurz(u->erwartet),
               element_name(u->element));
    return Art::HinUndZurueck;
}

Fall::Art Fall::hin_und_zurueck(QWidget* w, Sitzung& s) {
    auto genannt = [](const std::vector<std::string>& namen, const std::string& n) {
        return namen.empty() || std::find(namen.begin(), namen.end(), n) != namen.end();
    };
    const std::vector<std::string> nur = hin_ziel ? hin_ziel->elemente : std::vector<std::string>{};
    const std::vector<std::string> nach = hin_ziel ? hin_ziel->texte : std::vector<std::string>{};
    std::vector<QWidget*> wahl;
    for (QComboBox* c : erreichbare<QComboBox>(w))
        // A text typed into an editable list is no entry to change back to.
        if (c->count() > 1 && !vorlage(s.name, name_von(c)) && genannt(nur, name_von(c)) &&
            !(c->isEditable() && c->currentText() != c->itemText(c->currentIndex())))
            wahl.push_back(c);
    for (QTabBar* c : erreichbare<QTabBar>(w))
        if (c->count() > 1 && genannt(nur, name_von(c))) wahl.push_back(c);
    for (QAbstractButton* c : erreichbare<QAbstractButton>(w))
        if (c->autoExclusive() && c->isChecked() && genannt(nur, name_von(c))) wahl.push_back(c);
    // The controls that choose the record in sight by a click (another one
    // chosen, then the one chosen before), and the installation editor's tree.
    const test::Fensterlage lage = test::fensterlage(s.name, w, k);
    std::vector<QWidget*> andere_saetze;
    for (const Satzknopf& b : kSatzknoepfe) {
        if (s.name != b.fenster || lage_von(lage, b.lage) < 0) continue;
        for (QWidget* c : erreichbare<QWidget>(w)) {
            const std::string n = name_von(c);
            if (n.rfind(std::string(b.element) + "(", 0) == 0 && n != std::string(b.element) + "(" + std::to_string(lage_von(lage, b.lage)) + ")" &&
                genannt(nur, n))
                andere_saetze.push_back(c);
        }
    }
    if (s.name == "Einmask8" && lage_von(lage, "Kombi_offen") == 1 && nur.empty())
        if (auto* baum = w->findChild<QTreeWidget*>(QStringLiteral("TreeView1")); baum && erreichbar(baum))
            for (QTreeWidgetItemIterator i(baum); *i; ++i)
                if ((*i)->data(0, Qt::UserRole + 1).toString() == QLatin1String("wetter") && !baum->visualItemRect(*i).isEmpty() &&
                    *i != kombi_knoten(baum, lage_von(lage, "Akt_Kombi")))
                    andere_saetze.push_back(baum);
    if (wahl.empty() && andere_saetze.empty()) return Art::HinUndZurueck;
    const std::size_t wahl_nr = static_cast<std::size_t>(z(static_cast<int>(wahl.size() + (andere_saetze.empty() ? 0 : 1))));
    if (wahl_nr == wahl.size()) return satz_hin_und_zurueck(w, s, andere_saetze, lage);
    QPointer<QWidget> c = wahl[wahl_nr];
    const Ansicht vorher = ansicht(w);
    const std::string inhalt_v = inhalt_jetzt();
    const int boxen = melder.gezeigt;
    const std::string name = name_von(c);
    s.handlung.name = name;
    if (auto* cb = qobject_cast<QComboBox*>(c.data())) {
        const int war = cb->currentIndex();
        std::vector<int> ziele;
        for (int i = 0; i < cb->count(); ++i)
            if (i != war && !datenwahl(s.name, name, i) && genannt(nach, cb->itemText(i).toStdString())) ziele.push_back(i);
        if (ziele.empty()) return Art::HinUndZurueck;
        const int hin = ziele[static_cast<std::size_t>(z(static_cast<int>(ziele.size())))];
        notiz("  Hin und zurück " + name + " #" + std::to_string(hin) + " #" + std::to_string(war));
        waehlen(cb, hin);
        if (c && melder.gezeigt == boxen) waehlen(cb, war);
    } else if (auto* t = qobject_cast<QTabBar*>(c.data())) {
        const int war = t->currentIndex();
        const int hin = (war + 1 + z(t->count() - 1)) % t->count();
        notiz("  Hin und zurück " + name + " #" + std::to_string(hin) + " #" + std::to_string(war));
        reiter_klicken(t, hin);
        if (c && melder.gezeigt == boxen && c->isVisible()) reiter_klicken(t, war);
        if (melder.gezeigt == boxen && w->isVisible() && !gescheitert()) satz_wieder_waehlen(w, s.name, vorher);
    } else {
        std::vector<QAbstractButton*> andere;
        for (QAbstractButton* b : erreichbare<QAbstractButton>(w))
            if (b != c && b->autoExclusive() && b->parent() == c->parent() && genannt(nach, name_von(b))) andere.push_back(b);
        if (andere.empty()) return Art::HinUndZurueck;
        QPointer<QAbstractButton> hin = andere[static_cast<std::size_t>(z(static_cast<int>(andere.size())))];
        notiz("  Hin und zurück " + name_von(hin) + ", " + name);
        QTest::mouseClick(hin, Qt::LeftButton, {}, klickpunkt(hin));
        if (c && melder.gezeigt == boxen && erreichbar(c))
            QTest::mouseClick(c, Qt::LeftButton, {}, klickpunkt(static_cast<QAbstractButton*>(c.data())));
    }
    // An aimed change and change back follows valid values only: a message
    // on the way says the window lost or changed one of them.
    if (hin_ziel && melder.gezeigt != boxen && !gescheitert())
        fehler(s.name, "Auswahl", name + " changed and changed back showed a message after valid values only", name);
    // A question on the way makes it a step of its own kind.
    if (melder.gezeigt != boxen || !w->isVisible() || gescheitert()) return Art::HinUndZurueck;
    if (inhalt_jetzt() != inhalt_v && !kSpeichernBeimSchliessen.count(s.name))
        fehler(s.name, "Auswahl", name + " changed and changed back changed the project", name);
    else if (const auto u = unterschied(vorher, ansicht(w), [&](const std::string& e) { return ungleich_erlaubt(s.name, e); }))
        fehler(s.name, "Auswahl",
               name + " changed and changed back: " + u->element + " shows " + kurz(u->gezeigt) + " where it showed " +
                   kurz(u->erwartet),
               element_name(u->element));
    return Art::HinUndZurueck;
}

Fall::Art Fall::schritt(QWidget* w, Sitzung& s, bool panel) {
    static const Art arten[] = {Art::Tippen, Art::Tippen,    Art::Tippen, Art::Tippen, Art::Waehlen, Art::Waehlen,
                                Art::Waehlen, Art::Ankreuzen, Art::Ankreuzen, Art::Knopf, Art::Knopf,  Art::Knopf,
                                Art::Knopf,  Art::Klick,     Art::Klick,  Art::Tab,    Art::Escape, Art::Schliessfeld,
                                Art::Return, Art::HinUndZurueck, Art::HinUndZurueck};
    const Art a = arten[z(static_cast<int>(std::size(arten)))];
    switch (a) {
    case Art::Tippen: {
        std::vector<QWidget*> boxen;
        for (QLineEdit* c : erreichbare<QLineEdit>(w))
            if (!c->isReadOnly()) boxen.push_back(c);
        for (QPlainTextEdit* c : erreichbare<QPlainTextEdit>(w))
            if (!c->isReadOnly()) boxen.push_back(c);
        if (boxen.empty()) break;
        QWidget* c = waehle(boxen, s);
        // Mostly a text near a valid one of the kind the box shows.
        if (z(3) == 0) return tippen_in(c, s, kTexte[static_cast<std::size_t>(z(static_cast<int>(kTexte.size())))]);
        const QString jetzt = text_von(c);
        const Sorte sorte = sorte_der_box(c, s.name).value_or(static_cast<Sorte>(z(static_cast<int>(Sorte::Anzahl))));
        return tippen_in(c, s, nahe(sorte, jetzt, maxlaenge(c), [this](int m) { return z(m); }));
    }
    case Art::Waehlen: {
        std::vector<QWidget*> listen;
        for (QComboBox* c : erreichbare<QComboBox>(w)) listen.push_back(c);
        for (QAbstractItemView* c : erreichbare<QAbstractItemView>(w)) listen.push_back(c);
        for (QTabBar* c : erreichbare<QTabBar>(w)) listen.push_back(c);
        if (listen.empty()) break;
        QWidget* c = waehle(listen, s);
        s.handlung.name = name_von(c);
        if (auto* reiter = qobject_cast<QTabBar*>(c)) {
            if (reiter->count() == 0) break;
            // Mostly a page the cases so far have not chosen.
            std::vector<int> neu;
            const auto& e = erreicht;
            for (int i = 0; i < reiter->count(); ++i) {
                const auto x = e.find(abdeckungsort(reiter, w) + " #" + std::to_string(i));
                if (reiter->isTabEnabled(i) && (x == e.end() || !(x->second & test::kBedient))) neu.push_back(i);
            }
            int ziel = z(reiter->count());
            if (z(3) != 0 && !neu.empty()) ziel = neu[static_cast<std::size_t>(ziel) % neu.size()];
            notiz("  Reiter " + name_von(c) + " #" + std::to_string(ziel));
            QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(ziel).center());
        } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
            if (cb->count() == 0) break;
            const int ziel = z(cb->count());
            notiz("  Wählen " + name_von(c) + " #" + std::to_string(ziel));
            cb->setFocus(Qt::MouseFocusReason);
            const Qt::Key taste = ziel < cb->currentIndex() ? Qt::Key_Up : Qt::Key_Down;
            for (int i = 0; i < 40 && cb->currentIndex() != ziel && cb->isVisible(); ++i) {
                const int war = cb->currentIndex();
                QTest::keyClick(cb, taste);
                if (cb->currentIndex() == war) break;
            }
        } else {
            auto* v = static_cast<QAbstractItemView*>(c);
            if (!v->model() || v->model()->rowCount(v->rootIndex()) == 0) break;
            const int zeile = z(v->model()->rowCount(v->rootIndex()));
            const QModelIndex i = v->model()->index(zeile, 0, v->rootIndex());
            v->scrollTo(i);
            const QRect r = v->visualRect(i);
            if (!r.isValid()) break;
            const bool doppelt = z(4) == 0;
            notiz(std::string("  ") + (doppelt ? "Doppelklick " : "Wählen ") + name_von(c) + " Zeile " +
                          std::to_string(zeile));
            s.handlung = {v->viewport(), name_von(c), doppelt ? Handlung::Weg::Doppelklick : Handlung::Weg::Klick,
                          Qt::LeftButton, r.center(), {}, {}};
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
            if (doppelt && v->isVisible()) QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
        }
        break;
    }
    case Art::Ankreuzen: {
        std::vector<QAbstractButton*> kaesten;
        for (QAbstractButton* c : erreichbare<QAbstractButton>(w))
            if (c->isCheckable()) kaesten.push_back(c);
        if (kaesten.empty()) break;
        return ankreuzen(waehle(kaesten, s), s);
    }
    case Art::HinUndZurueck:
        return hin_und_zurueck(w, s);
    case Art::Abbrechen:
    case Art::Tasten:
        break;
    case Art::Knopf: {
        std::vector<QAbstractButton*> knoepfe;
        for (QAbstractButton* c : erreichbare<QAbstractButton>(w))
            if (!c->isCheckable()) knoepfe.push_back(c);
        if (knoepfe.empty()) break;
        QAbstractButton* c = waehle(knoepfe, s);
        notiz("  Knopf " + name_von(c) + " \"" + ohne_kaufmannsund(c->text()) + "\"");
        s.handlung = {c, name_von(c), Handlung::Weg::Klick, Qt::LeftButton, c->rect().center(), {}, {}};
        const std::string text = ohne_kaufmannsund(c->text());
        if (text == "Abbrechen" || text == "Abbruch") {
            QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
            return Art::Abbrechen;
        }
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
        break;
    }
    case Art::Klick: {
        std::vector<QWidget*> alle;
        for (QWidget* c : erreichbare<QWidget>(w))
            if (c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) alle.push_back(c);
        if (alle.empty()) break;
        // Mostly a control that takes the mouse and that the cases so far
        // have not operated.
        std::vector<QWidget*> bedienbare;
        for (QWidget* x : alle)
            if (QWidget* b = bedienelement(x); b && !schon_bedient(erreicht, b, w, s.veraendert)) bedienbare.push_back(x);
        QWidget* c = z(2) == 0 && !bedienbare.empty() ? waehle(bedienbare, s) : alle[static_cast<std::size_t>(z(static_cast<int>(alle.size())))];
        const QPoint wo(z(c->width()), z(c->height()));
        const bool rechts = z(3) == 0;
        notiz(std::string("  Klick ") + (rechts ? "rechts " : "") + name_von(c));
        s.handlung = {c, name_von(c), Handlung::Weg::Klick, rechts ? Qt::RightButton : Qt::LeftButton, wo, {}, {}};
        // A left click on "Abbrechen" cancels, as pressing it does.
        const auto* b = qobject_cast<QAbstractButton*>(c);
        const std::string text = b ? ohne_kaufmannsund(b->text()) : std::string();
        QTest::mouseClick(c, rechts ? Qt::RightButton : Qt::LeftButton, {}, wo);
        if (!rechts && (text == "Abbrechen" || text == "Abbruch")) return Art::Abbrechen;
        break;
    }
    case Art::Tab: {
        notiz("  Tab");
        s.handlung.name = "Tab";
        QWidget* ziel = QApplication::focusWidget();
        QTest::keyClick(ziel && ziel->window() == w->window() ? ziel : w, Qt::Key_Tab);
        break;
    }
    case Art::Escape:
    case Art::Return: {
        notiz(a == Art::Escape ? "  Escape" : "  Return");
        QWidget* ziel = QApplication::focusWidget();
        if (!ziel || ziel->window() != w->window()) ziel = w;
        // Return presses the button that has the focus; Escape closes the
        // window whatever has it, and is no step of that control (an Escape
        // from the paste button pastes nothing).
        s.handlung = {ziel, a == Art::Escape ? std::string("Escape") : name_von(ziel), Handlung::Weg::Tasten,
                      Qt::LeftButton, fokusfeld(ziel).center(), {a == Art::Escape ? Qt::Key_Escape : Qt::Key_Return}, {}};
        QTest::keyClick(ziel, a == Art::Escape ? Qt::Key_Escape : Qt::Key_Return);
        break;
    }
    case Art::Schliessfeld:
        if (panel) break;
        notiz("  Schliessfeld");
        s.handlung.name = "Schliessfeld";
        w->close();
        break;
    }
    return a;
}

std::optional<Fall::Art> Fall::luecke(QWidget* w, Sitzung& s) {
    std::vector<QWidget*> offen;
    bool knopf_wartet = false;   // a button not yet pressed after a change
    for (QWidget* c : erreichbare<QWidget>(w)) {
        if (innerer_teil(c) || !bedienbar(c)) continue;
        if (auto* t = qobject_cast<QTabBar*>(c)) {
            for (int i = 0; i < t->count(); ++i) {
                const auto x = erreicht.find(abdeckungsort(t, w) + " #" + std::to_string(i));
                if (t->isTabEnabled(i) && i != t->currentIndex() && (x == erreicht.end() || !(x->second & test::kBedient))) {
                    offen.push_back(c);
                    break;
                }
            }
            continue;
        }
        auto* b = qobject_cast<QAbstractButton*>(c);
        if (b && !b->isCheckable() && !s.veraendert && !schon_bedient(erreicht, c, w, true)) knopf_wartet = true;
        if (!schon_bedient(erreicht, c, w, s.veraendert)) offen.push_back(c);
    }
    // A button waits for a change: one made first, by a box given a valid
    // value other than its own or a tick.
    if (knopf_wartet && z(2) == 0) {
        const std::vector<QWidget*> boxen = tippbare(w);
        if (!boxen.empty()) {
            QWidget* c = boxen[static_cast<std::size_t>(z(static_cast<int>(boxen.size())))];
            notiz("  (Lücke: erst eine Änderung)");
            return tippen_in(c, s, gueltig_anders(sorte_der_box(c, s.name).value_or(Sorte::Text), text_von(c), maxlaenge(c), z(50)));
        }
        std::vector<QAbstractButton*> haken;
        for (QCheckBox* c : erreichbare<QCheckBox>(w)) haken.push_back(c);
        if (!haken.empty()) {
            notiz("  (Lücke: erst eine Änderung)");
            return ankreuzen(haken[static_cast<std::size_t>(z(static_cast<int>(haken.size())))], s);
        }
    }
    if (offen.empty()) return std::nullopt;
    QWidget* c = offen[static_cast<std::size_t>(z(static_cast<int>(offen.size())))];
    notiz("  (Lücke)");
    s.handlung.name = name_von(c);
    if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        if (b->isCheckable()) return ankreuzen(b, s);
        const std::string text = ohne_kaufmannsund(b->text());
        notiz("  Knopf " + name_von(c) + " \"" + text + "\"");
        s.handlung = {c, name_von(c), Handlung::Weg::Klick, Qt::LeftButton, c->rect().center(), {}, {}};
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
        return text == "Abbrechen" || text == "Abbruch" ? Art::Abbrechen : Art::Knopf;
    }
    if (qobject_cast<QLineEdit*>(c) || qobject_cast<QPlainTextEdit*>(c)) {
        const Sorte sorte = sorte_der_box(c, s.name).value_or(static_cast<Sorte>(z(static_cast<int>(Sorte::Anzahl))));
        return tippen_in(c, s, nahe(sorte, text_von(c), maxlaenge(c), [this](int m) { return z(m); }));
    }
    if (auto* cb = qobject_cast<QComboBox*>(c)) {
        if (cb->count() < 2) return std::nullopt;
        const int ziel = (cb->currentIndex() + 1 + z(cb->count() - 1)) % cb->count();
        notiz("  Wählen " + name_von(c) + " #" + std::to_string(ziel));
        waehlen(cb, ziel);
        return Art::Waehlen;
    }
    if (auto* t = qobject_cast<QTabBar*>(c)) {
        std::vector<int> neu;
        for (int i = 0; i < t->count(); ++i) {
            const auto x = erreicht.find(abdeckungsort(t, w) + " #" + std::to_string(i));
            if (t->isTabEnabled(i) && i != t->currentIndex() && (x == erreicht.end() || !(x->second & test::kBedient))) neu.push_back(i);
        }
        const int i = neu[static_cast<std::size_t>(z(static_cast<int>(neu.size())))];
        notiz("  Reiter " + name_von(c) + " #" + std::to_string(i));
        reiter_klicken(t, i);
        return Art::Waehlen;
    }
    if (auto* sl = qobject_cast<QAbstractSlider*>(c)) {
        notiz("  Schieben " + name_von(c));
        sl->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(sl, sl->value() < sl->maximum() ? Qt::Key_PageUp : Qt::Key_PageDown);
        return Art::Waehlen;
    }
    if (auto* sb = qobject_cast<QAbstractSpinBox*>(c)) {
        notiz("  Schritt " + name_von(c));
        sb->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(sb, z(2) ? Qt::Key_Up : Qt::Key_Down);
        return Art::Waehlen;
    }
    if (auto* v = qobject_cast<QAbstractItemView*>(c)) {
        if (!v->model() || v->model()->rowCount(v->rootIndex()) == 0) return std::nullopt;
        const QModelIndex i = v->model()->index(z(v->model()->rowCount(v->rootIndex())), 0, v->rootIndex());
        v->scrollTo(i);
        const QRect r = v->visualRect(i);
        if (!r.isValid()) return std::nullopt;
        notiz("  Wählen " + name_von(c) + " Zeile " + std::to_string(i.row()));
        s.handlung = {v->viewport(), name_von(c), Handlung::Weg::Klick, Qt::LeftButton, r.center(), {}, {}};
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        return Art::Waehlen;
    }
    // A picture or a label that takes the mouse: a click of either button;
    // on a device picture of the four-key editor, on one of the keys it
    // draws for the row marked, or between them.
    const Qt::MouseButton knopf = z(3) == 0 ? Qt::RightButton : Qt::LeftButton;
    const QPoint wo = bildpunkt(w, s, c, false);
    notiz(std::string("  Klick ") + (knopf == Qt::RightButton ? "rechts " : "") + name_von(c));
    s.handlung = {c, name_von(c), Handlung::Weg::Klick, knopf, wo, {}, {}};
    QTest::mouseClick(c, knopf, {}, wo);
    return Art::Klick;
}

QPoint Fall::bildpunkt(QWidget* w, const Sitzung& s, QWidget* c, bool taste) {
    auto* b = dynamic_cast<Tasterbild*>(c);
    if (!b || s.name != "Einmask") return c->rect().center();
    const test::Fensterlage l = test::fensterlage(s.name, w, k);
    std::vector<QRect> felder;
    for (const QRect& r : test::bildtasten_felder(k.p(), b->bild(), 16 * lage_von(l, "Gruppe_gezeigt") + lage_von(l, "Zeile_gezeigt")))
        if (!r.isEmpty()) felder.push_back(r);
    const int n = static_cast<int>(felder.size());
    if (n == 0) return c->rect().center();
    const int i = z(taste ? n : n + 1);
    return i < n ? felder[static_cast<std::size_t>(i)].center() : c->rect().center();
}

Fall::Art Fall::ankreuzen(QAbstractButton* c, Sitzung& s) {
    notiz("  Ankreuzen " + name_von(c));
    const int boxen_vorher = melder.gezeigt;
    const bool war = c->isChecked();
    QPointer<QAbstractButton> b = c;
    s.handlung = {c, name_von(c), Handlung::Weg::Klick, Qt::LeftButton, klickpunkt(c), {}, {}};
    QTest::mouseClick(c, Qt::LeftButton, {}, klickpunkt(c));
    if (b && b->isChecked() != war && melder.gezeigt == boxen_vorher && qobject_cast<QCheckBox*>(c) &&
        !ohne_eigene_daten(s.name, name_von(c)))
        s.bearbeiten(c, war ? QStringLiteral("1") : QStringLiteral("0"),
                     c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return Art::Ankreuzen;
}

Fall::Art Fall::tippen_in(QWidget* c, Sitzung& s, const std::string& t) {
    auto text = [c] {
        if (auto* l = qobject_cast<QLineEdit*>(c)) return l->text();
        return static_cast<QPlainTextEdit*>(c)->toPlainText();
    };
    const QString vorher = text();
    const int boxen_vorher = melder.gezeigt;
    notiz("  Tippen " + name_von(c) + " \"" + t.substr(0, 20) + "\"");
    s.handlung.element = c;
    s.handlung.name = name_von(c);
    c->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
    if (t.empty())
        QTest::keyClick(c, Qt::Key_Delete);
    else
        tippen(c, QString::fromStdString(t));
    if (text() != vorher && text() == QString::fromStdString(t) && melder.gezeigt == boxen_vorher)
        s.bearbeiten(c, vorher, text());
    s.zuletzt = c;
    s.zuletzt_vorher = vorher;
    s.zuletzt_getippt = text();
    s.zuletzt_ort = s.fenster ? ort(c, s.fenster) : std::string();
    s.verweigert.erase(s.zuletzt_ort);
    const auto offen = s.ungeprueft.find(s.zuletzt_ort);
    s.zuletzt_hatte = offen != s.ungeprueft.end() && offen->second.second == vorher ? offen->second.first : vorher;
    s.ungeprueft[s.zuletzt_ort] = {s.zuletzt_hatte, text()};
    return Art::Tippen;
}

std::optional<Fall::Art> Fall::gezielt(QWidget* w, Sitzung& s, const Ziel& ziel) {
    std::vector<QWidget*> kandidaten;
    for (const std::string& e : ziel.elemente)
        for (QWidget* c : w->findChildren<QWidget*>(QString::fromStdString(e)))
            if (erreichbar(c)) kandidaten.push_back(c);
    if (kandidaten.empty() && !ziel.elemente.empty()) {
        // Why not, for the log of the failing case.
        for (const std::string& e : ziel.elemente) {
            const QList<QWidget*> da = w->findChildren<QWidget*>(QString::fromStdString(e));
            if (da.isEmpty()) notiz("  (" + e + ": none)");
            for (QWidget* c : da) {
                QWidget* oben = w->childAt(c->mapTo(w, c->rect().center()));
                notiz("  (" + e + ": " + (c->isVisible() ? "" : "hidden ") + (c->isEnabled() ? "" : "disabled ") +
                      (oben && oben != c && !c->isAncestorOf(oben) ? "under " + ort(oben, w) : "") + ")");
            }
        }
        return std::nullopt;
    }
    // One the cases before did not operate where there is one: the choices
    // of an aimed step are all reached by design, not by the luck of the draw.
    std::vector<QWidget*> neu;
    for (QWidget* c : kandidaten)
        if (!schon_bedient(erreicht, c, s.fenster, s.veraendert)) neu.push_back(c);
    const std::vector<QWidget*>& aus = neu.empty() ? kandidaten : neu;
    QWidget* c = aus.empty() ? nullptr : aus[static_cast<std::size_t>(z(static_cast<int>(aus.size())))];
    if (!ziel.antworten.empty())
        melder.vorgegeben = {ziel.antworten[static_cast<std::size_t>(z(static_cast<int>(ziel.antworten.size())))]};
    if (!ziel.filter.empty())
        dialoge.filter = ziel.filter[static_cast<std::size_t>(z(static_cast<int>(ziel.filter.size())))];
    notiz("  (gezielt)");
    Art a = ziel.art;
    switch (ziel.art) {
    case Art::Tippen:
        tippen_in(c, s, ziel.texte[static_cast<std::size_t>(z(static_cast<int>(ziel.texte.size())))]);
        break;
    case Art::Waehlen: {
        if (c) s.handlung.name = name_von(c);
        if (auto* cb = qobject_cast<QComboBox*>(c); cb && cb->count() > 1) {
            // The entry named by one of the texts (by its text, else by its
            // number), else another one.
            int i = (cb->currentIndex() + 1 + z(cb->count() - 1)) % cb->count();
            if (!ziel.texte.empty()) {
                const std::string& text = ziel.texte[static_cast<std::size_t>(z(static_cast<int>(ziel.texte.size())))];
                i = cb->findText(QString::fromStdString(text));
                if (i < 0 && !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
                    i = std::stoi(text);
            }
            if (i < 0 || i >= cb->count()) return std::nullopt;
            notiz("  Wählen " + name_von(c) + " #" + std::to_string(i));
            waehlen(cb, i);
            break;
        }
        auto* reiter = qobject_cast<QTabBar*>(c);
        if (!reiter || reiter->count() == 0) return std::nullopt;
        // A page named by its number in `texte`, else any.
        const int i = ziel.texte.empty() ? z(reiter->count())
                                         : std::stoi(ziel.texte[static_cast<std::size_t>(z(static_cast<int>(ziel.texte.size())))]);
        if (i < 0 || i >= reiter->count()) return std::nullopt;
        notiz("  Reiter " + name_von(c) + " #" + std::to_string(i));
        QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(i).center());
        break;
    }
    case Art::Knopf: {
        auto* b = qobject_cast<QAbstractButton*>(c);
        if (!b) return std::nullopt;
        const std::string text = ohne_kaufmannsund(b->text());
        notiz("  Knopf " + name_von(c) + " \"" + text + "\"");
        if (text == "Abbrechen" || text == "Abbruch") a = Art::Abbrechen;
        s.handlung = {b, name_von(b), Handlung::Weg::Klick, Qt::LeftButton, b->rect().center(), {}, {}};
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        break;
    }
    case Art::Tasten: {
        QPointer<QWidget> ziel_c = c;
        menue_wahl = ziel.menue;
        s.handlung = {c, c ? name_von(c) : std::string(), Handlung::Weg::Tasten, Qt::LeftButton, {}, ziel.tasten, {}};
        for (const Qt::Key taste : ziel.tasten) {
            if (!ziel_c || !ziel_c->isVisible()) break;
            notiz("  Taste " + QKeySequence(taste).toString().toStdString() + " in " + name_von(ziel_c));
            ziel_c->setFocus(Qt::TabFocusReason);
            s.handlung.wo = fokusfeld(ziel_c).center();
            QTest::keyClick(ziel_c, taste);
        }
        // A menu the keys opened is answered before the next step.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        menue_wahl.clear();
        break;
    }
    case Art::Escape: {
        notiz("  Escape");
        QWidget* fokus = QApplication::focusWidget();
        QTest::keyClick(fokus && fokus->window() == w->window() ? fokus : w, Qt::Key_Escape);
        break;
    }
    case Art::Schliessfeld:
        notiz("  Schliessfeld");
        w->close();
        break;
    case Art::Klick: {
        // A click on the control; with a popup menu's entry named, a click
        // of the right button that chooses it.
        if (!c) return std::nullopt;
        const Qt::MouseButton knopf = ziel.menue.empty() ? Qt::LeftButton : Qt::RightButton;
        notiz(std::string("  Klick ") + (ziel.menue.empty() ? "" : "rechts ") + (ziel.umschalt ? "mit Umschalttasten " : "") +
              name_von(c));
        const QPoint wo = bildpunkt(w, s, c, true);
        s.handlung = {c, name_von(c), Handlung::Weg::Klick, knopf, wo, {}, {}};
        menue_wahl = ziel.menue;
        QTest::mouseClick(c, knopf, ziel.umschalt, wo);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        menue_wahl.clear();
        break;
    }
    case Art::Ankreuzen: {
        // Ticked, or the option chosen: clicked on its mark unless it shows so already.
        auto* b = qobject_cast<QAbstractButton*>(c);
        if (!b || !b->isCheckable()) return std::nullopt;
        if (b->isChecked()) notiz("  Ankreuzen " + name_von(c) + " (schon)");
        else ankreuzen(b, s);
        break;
    }
    case Art::HinUndZurueck:
        hin_ziel = &ziel;
        hin_und_zurueck(w, s);
        hin_ziel = nullptr;
        break;
    default:
        return std::nullopt;
    }
    melder.vorgegeben.clear();
    dialoge.filter.reset();
    return a;
}

void Fall::schliessen(QPointer<QWidget> w, Sitzung& s, bool panel) {
    melder.schliessen = true;
    for (int versuch = 0; versuch < 6 && w && w->isVisible(); ++versuch) {
        const bool markiert = k.p().Projekt_geaendert != 0;
        const int boxen = melder.gezeigt, ja = melder.ja;
        schritt_anfangen(s);
        s.inhalt_vor_schritt = inhalt_jetzt();
        s.innen = innere_seite_offen(w, s.name);
        s.handlung = {};
        s.saetze_innen.clear();
        const auto projekt_vorher = stand_jetzt();
        const test::Fensterlage lage_vorher = test::fensterlage(s.name, w, k);
        veraendert_nehmen(s, s.inhalt_vor_schritt, ansicht(w));
        erfassen(w, s);
        Art a = Art::Escape;
        if (versuch == 1 && !panel) {
            a = Art::Schliessfeld;
            notiz("  Schliessfeld (Ende)");
            s.handlung.name = "Schliessfeld";
            w->close();
        } else if (versuch >= 2) {
            // The window's own way out.
            for (QAbstractButton* c : erreichbare<QAbstractButton>(w)) {
                const std::string t = ohne_kaufmannsund(c->text());
                if (t == "Abbrechen" || t == "OK" || t == "Schliessen" || t == "Schließen" || t == "Zurück" ||
                    t == "Ende" || t == "Beenden" || t == "Abbruch") {
                    notiz("  Knopf \"" + t + "\" (Ende)");
                    s.handlung.name = name_von(c);
                    a = (t == "Abbrechen" || t == "Abbruch") ? Art::Abbrechen : Art::Knopf;
                    QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
                    break;
                }
            }
        } else {
            notiz("  Escape (Ende)");
            QWidget* ziel = QApplication::focusWidget();
            if (!ziel || ziel->window() != w->window()) ziel = w;
            QTest::keyClick(ziel, Qt::Key_Escape);
        }
        nach_schritt(w, s, a, markiert, boxen, ja, panel);
        rahmen_pruefen(w, s, projekt_vorher, lage_vorher);
    }
    melder.schliessen = false;
    if (w && w->isVisible()) {
        fehler(s.name, "Blockiert", "the window stays open after Escape, the close box and its buttons");
        // Past the window's own refusal, so the case can go on.
        if (auto* d = qobject_cast<QDialog*>(w.data()))
            d->QDialog::done(QDialog::Rejected);
        else
            w->hide();
    }
}

// A popup menu's entry by its name, or its text where it has none.
std::string menue_eintrag(const QAction* a) {
    return a->objectName().isEmpty() ? "Text " + ohne_kaufmannsund(a->text()) : a->objectName().toStdString();
}

// Hands every window that opens, and every popup menu, to the driver.
struct Wache : QObject {
    Fall* f = nullptr;
    QWidget* haupt = nullptr;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::KeyPress) f->bedient_melden(o, e);
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || w == haupt) return false;
        QPointer<QWidget> pw = w;
        Fall* fall = f;
        if (auto* m = qobject_cast<QMenu*>(w)) {
            QTimer::singleShot(0, m, [fall, pw] {
                auto* m = qobject_cast<QMenu*>(pw.data());
                if (!m || !m->isVisible()) return;
                std::vector<QAction*> a;
                for (QAction* x : m->actions())
                    if (x->isEnabled() && x->isVisible() && !x->isSeparator()) a.push_back(x);
                // A popup menu's entries are controls of the window it opened
                // over; the menus of a calendar's own parts (its months) are
                // the calendar's, which counts as one control.
                const bool zaehlt = fall->sitzung && !fall->im_vergleich && !(m->parentWidget() && innerer_teil(m->parentWidget()));
                if (zaehlt)
                    for (QAction* x : a)
                        abdeckung().elemente[fall->sitzung->name]["Menü " + menue_eintrag(x)] |=
                            test::kVorhanden | test::kErreichbar;
                int i = -1;
                for (std::size_t j = 0; j < a.size() && !fall->menue_wahl.empty(); ++j)
                    if (menue_eintrag(a[j]) == fall->menue_wahl) i = static_cast<int>(j);
                fall->menue_wahl.clear();
                if (i < 0) {
                    // Mostly an entry the cases so far have not chosen.
                    std::vector<int> neu;
                    if (zaehlt)
                        for (std::size_t j = 0; j < a.size(); ++j)
                            if (const auto x = fall->erreicht.find("Menü " + menue_eintrag(a[j]));
                                x == fall->erreicht.end() || !(x->second & test::kBedient))
                                neu.push_back(static_cast<int>(j));
                    i = fall->z(static_cast<int>(a.size()) + 1);
                    if (fall->z(3) != 0 && !neu.empty()) i = neu[static_cast<std::size_t>(i) % neu.size()];
                }
                if (i == static_cast<int>(a.size())) {
                    fall->notiz("  Menü: Escape");
                    QTest::keyClick(m, Qt::Key_Escape);
                    return;
                }
                // Taken again the same way, the step chooses this entry again.
                if (fall->sitzung && fall->sitzung->handlung.menue.empty())
                    fall->sitzung->handlung.menue = menue_eintrag(a[static_cast<std::size_t>(i)]);
                if (zaehlt)
                    abdeckung().elemente[fall->sitzung->name]["Menü " + menue_eintrag(a[static_cast<std::size_t>(i)])] |=
                        test::kBedient;
                fall->notiz("  Menü: " + ohne_kaufmannsund(a[static_cast<std::size_t>(i)]->text()));
                m->setActiveAction(a[static_cast<std::size_t>(i)]);
                QTest::keyClick(m, Qt::Key_Return);
            });
            return false;
        }
        if (w->windowFlags().testFlag(Qt::Popup)) {
            QTimer::singleShot(0, w, [pw] {
                if (pw && pw->isVisible()) pw->hide();
            });
            return false;
        }
        QTimer::singleShot(0, fall->h.get(), [fall, pw] { fall->treiben(pw); });
        return false;
    }
};

// ---- projects ----

enum class Fuellung { Leer, Typisch, Voll, Alt };

struct Projektwahl {
    Fuellung fuellung;
    std::string typ;   // the type it is saved in
};

std::string beschreiben(const Projektwahl& w) {
    static const char* namen[] = {"leer", "typisch", "voll", "alt"};
    return std::string(namen[static_cast<int>(w.fuellung)]) + " " + w.typ;
}

// The records of the full project that hold a value of their own in every
// field: those of the typical one but its devices (the full project's own
// devices stand there).
test::Satzwahl volle_saetze() {
    test::Satzwahl w = test::typische_saetze();
    for (const char* f : {"Apparat", "Tastenslot", "Baugruppe"}) w.erase(f);
    return w;
}

// Writes the project of the chosen kind as a file and opens it, as a user
// opens a project from the file window.
void projekt_oeffnen(Fall& f, const Projektwahl& w) {
    const std::string pfad = f.datei("projekt.qel");
    std::string bytes;
    if (w.fuellung == Fuellung::Alt) {
        test::AltDatei d("710", test::bloecke_7x());
        bytes = d.bytes();
    } else {
        Zufall z(5);
        std::unique_ptr<Projekt> p = w.fuellung == Fuellung::Voll ? bench::grosses_projekt(7) : neues_projekt(z);
        if (w.fuellung == Fuellung::Typisch) test::typisch_fuellen(*p);
        if (w.fuellung == Fuellung::Voll) {
            test::saetze_fuellen(*p, volle_saetze());
            // Keys for the camera pages, which only a combination of any
            // devices holds, over the addresses of the devices it replaces
            // (no other device has them): the camera window offers them.
            const int d = 16 * 30;
            p->Kombi_Layout[30] = 16;
            p->Apparat_Typ[d] = kKameraseiten_Tasten;
            p->Apparat_Anzahl[d] = std::to_string(*Typ_Adressenzahl(kKameraseiten_Tasten));
            for (int pos = 1; pos < 6; ++pos) {
                p->Apparat_Typ[d + pos] = kApparatLeer;
                p->Apparat_Adresse[d + pos].clear();
                p->Apparat_Anzahl[d + pos].clear();
            }
        }
        Ableitungen(*p);
        bytes = Projektdatei_erzeugen(*p, w.typ);
    }
    {
        std::ofstream o(pfad, std::ios::binary);
        o << bytes;
    }
    Projekt& p = f.k.p();
    p.Projekt_Pfad = pfad;
    Speicher_Adapter sa(f.k.speicher);
    Dateidienste d{f.k.melder, sa, f.k.zufall};
    Projekt_laden(p, d);
    p.Projekt_geaendert = 0;
    f.datei_pfad.clear();
    f.gespeichert_nachfuehren();
    if (p.Projekt_Pfad == "Namenlos") f.gespeichert = inhalt(p);
    f.zuletzt_markiert = p.Projekt_geaendert != 0;
    f.sendestand_nehmen();
}

// ---- the windows ----

struct Oeffner {
    const char* name;
    std::function<void(Fall&)> oeffnen;
    bool ohne_aufrufer = false;   // a window the program opens from another window only
    // Aimed steps taken first, per step one of its choices, and the projects
    // they need (none named: every kind).
    std::vector<std::vector<Fall::Ziel>> weg = {};
    std::vector<std::size_t> projekte = {};
    // The aimed steps chose a record (a tree's entry) that opening the window
    // again does not choose: no round trip.
    bool ohne_rueckweg = false;
};

using A = Fall::Art;
using Z = Fall::Ziel;
// Times a weather box must not take as they are: no time, out of range, empty.
const std::vector<std::string> kFalscheZeiten = {"abc", "99.99.99", "25.61.00", "1.30", "", "-1", "6000x", "12:00"};

// The names of a control array's elements von..bis: "Image3(0)", "Image3(1)" ...
std::vector<std::string> reihe(const char* name, int von, int bis) {
    std::vector<std::string> r;
    for (int i = von; i <= bis; ++i) r.push_back(std::string(name) + "(" + std::to_string(i) + ")");
    return r;
}
std::vector<std::string> und(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The installation editor's tree walked down by the keyboard by n entries
// (2: the typical project's first device).
Z baum_hinab(int n) {
    return Z{"Einmask8", A::Tasten, {"TreeView1"}, {}, {}, {}, std::vector<Qt::Key>(static_cast<std::size_t>(n), Qt::Key_Down)};
}
// An entry of the key menu, opened by the menu key on the device's picture.
Z tastenmenue(const char* eintrag) { return Z{"Einmask8", A::Tasten, {"Image2"}, {}, {}, {}, {Qt::Key_Menu}, eintrag}; }

std::function<void(Fall&)> knopf(const char* name, Qt::KeyboardModifiers m = {}) {
    return [name, m](Fall& f) {
        auto* c = f.h->findChild<QWidget*>(QString::fromLatin1(name));
        RC_ASSERT(c != nullptr);
        QTest::mouseClick(c, Qt::LeftButton, m, c->rect().center());
    };
}
std::function<void(Fall&)> menue(const char* name) {
    return [name](Fall& f) {
        auto* a = f.h->findChild<QAction*>(QString::fromLatin1(name));
        RC_ASSERT(a != nullptr);
        if (a->isEnabled()) a->trigger();
    };
}
// The clock panel over the main window, driven as a window of its own.
std::function<void(Fall&)> uhrfeld() {
    return [](Fall& f) {
        knopf("Command5")(f);
        QApplication::processEvents();
        QWidget* panel = &f.h->uhrpanel();
        if (panel->isVisible()) f.treiben(panel, true);
    };
}
// The windows the launcher opens on a record of the selection: the test
// chooses the record (the first ones, which the typical project fills, or
// one far on) and opens the window on it, so a window that shows or stores
// another record is held to the one chosen.
std::function<void(Fall&)> starter(const char* name) {
    return [name](Fall& f) {
        struct Wahl {
            const char* fenster;
            i16 Auswahl::*feld;
            int anzahl;
        };
        static const Wahl wahlen[] = {{"Actmask", &Auswahl::Akt_Taste, kEingaenge},
                                      {"Actmask_uhr", &Auswahl::Akt_Schaltzeit, kSchaltzeiten},
                                      {"Actmask_timer", &Auswahl::Akt_Timerereignis, kTimerereignisse},
                                      {"Uhr_Astro", &Auswahl::Akt_Schaltzeit, kSchaltzeiten}};
        for (const Wahl& w : wahlen)
            if (std::string_view(name) == w.fenster) {
                if (!f.satzwahl.count(name)) {
                    const int kandidaten[] = {0, 1, 2, 5, w.anzahl - 1};
                    f.satzwahl[name] = kandidaten[f.z(static_cast<int>(std::size(kandidaten)))];
                }
                f.k.auswahl.*w.feld = static_cast<i16>(f.satzwahl[name]);
            }
        // The EnOcean window shows the device at the combination and
        // position chosen: the typical project's devices (its EnOcean
        // transmitter among them) or the last slot.
        if (std::string_view(name) == "Enocean_Definition") {
            if (!f.satzwahl.count(name)) {
                const int kandidaten[] = {0, 1, 16, static_cast<int>(kApparate) - 1};
                f.satzwahl[name] = kandidaten[f.z(static_cast<int>(std::size(kandidaten)))];
            }
            f.k.auswahl.Akt_Kombi = static_cast<i16>(f.satzwahl[name] / 16);
            f.k.p().Akt_Position = static_cast<i16>(f.satzwahl[name] % 16);
        }
        f.k.starter.oeffnen(name, f.k, f.h.get());
    };
}

const std::vector<Oeffner>& oeffner() {
    static const std::vector<Oeffner> o = {
        // The main window's buttons and pictures.
        {"Dateien", knopf("Dateien")},
        {"Eingaenge", knopf("Eingaenge")},
        {"Eingaenge_4", knopf("Eingaenge", Qt::ControlModifier | Qt::AltModifier)},
        {"Uhr_button", knopf("Uhr_button")},
        {"Setup_uhr", knopf("Setup_uhr")},
        {"Timer_button", knopf("Timer_button")},
        {"Command6", knopf("Command6")},
        {"Dimmer", knopf("Dimmer")},
        {"Command1", knopf("Command1")},
        {"Command5", uhrfeld()},
        {"Image1", knopf("Image1")},
        {"Image2", knopf("Image2")},
        // Its menus.
        {"backref_command", menue("backref_command")},
        {"Sonderfunktionen", menue("Sonderfunktionen")},
        {"start_storentimer", menue("start_storentimer")},
        {"System_Optionen", menue("System_Optionen")},
        {"mnu_ResetMaster", menue("mnu_ResetMaster")},
        {"mnu_Zeige_Fotos", menue("mnu_Zeige_Fotos")},
        {"Sonnenrechner", menue("Sonnenrechner")},
        {"Touchpanel_Mnu", menue("Touchpanel_Mnu")},
        {"IP_Kameras_Mnu", menue("IP_Kameras_Mnu")},
        {"InfoRIRazer", menue("InfoRIRazer")},
        // Windows the editors open, through the launcher as they do.
        {"Actmask", starter("Actmask"), true},
        {"Actmask_uhr", starter("Actmask_uhr"), true},
        {"Actmask_timer", starter("Actmask_timer"), true},
        {"Dialog_Kombination", starter("Dialog_Kombination"), true},
        {"RARodo_Form", starter("RARodo_Form"), true},
        {"Auswahl_Taster", starter("Auswahl_Taster"), true},
        {"Auswahl_Taster_2", starter("Auswahl_Taster_2"), true},
        {"Uhr_Astro", starter("Uhr_Astro"), true},
        {"Uhr_Astro_Rechner", starter("Uhr_Astro_Rechner"), true},
        {"Wetterlogik", starter("Wetterlogik"), true},
        {"Wetterdisplay", starter("Wetterdisplay"), true},
        {"Enocean_Definition", starter("Enocean_Definition"), true},
        {"Enocean_Send", starter("Enocean_Send"), true},
        {"Ausgangssimulation_Switch", starter("Ausgangssimulation_Switch"), true},
        {"Ausgangssimulation_Dim", starter("Ausgangssimulation_Dim"), true},
        {"Eingabehilfe", starter("Eingabehilfe"), true},
        {"Infofenster", starter("Infofenster"), true},
        {"Touchpanel_Referenz", starter("Touchpanel_Referenz"), true},
        // Aimed: a weather time typed on a function's page, then the window
        // left by Escape or the close box with the focus still in the box.
        {"Wetterzeit_Escape", starter("Wetterlogik"), true,
         {{Z{"Wetterlogik", A::Waehlen, {"TabStrip1"}}},
          {Z{"Wetterlogik", A::Tippen, {"Text10", "Text11", "Text12", "Text13"}, kFalscheZeiten}},
          {Z{"Wetterlogik", A::Escape}, Z{"Wetterlogik", A::Schliessfeld}}}},
        // Aimed: the app title typed in the app export, reached from the
        // main window's file window as a user reaches it.
        {"RARodo_ueber_Dateien", knopf("Dateien"), false,
         {{Z{"Datei", A::Knopf, {"Command4"}}},
          {Z{"RARodo_Form", A::Tippen, {"Text1"}, {"Mein Haus", "x", "", std::string(300, 'W'), "Küche Süd"}}}},
         {0, 1, 3, 6}},
        // Aimed: the clock window's "Löschen" refused.
        {"Uhr_Loeschen_Nein", knopf("Uhr_button"), false,
         {{Z{"Uhr", A::Knopf, {"Delete"}, {}, {Knopf::Nein, Knopf::Abbrechen}}}}},
        // Aimed: the blind parameters set to their defaults, then left by
        // Escape or the close box, on the typical projects, whose parameters
        // are others.
        {"Storen_Standard_Escape", menue("start_storentimer"), false,
         {{Z{"Storentimer", A::Knopf, {"Command2"}}},
          {Z{"Storentimer", A::Escape}, Z{"Storentimer", A::Schliessfeld}}},
         {1, 2}},
        // Aimed: a sun mode with random shifts, every field of it set to a
        // distinct valid value, a mode and an offset direction changed and
        // changed back, then stored: opened again it shows every field where
        // it was typed.
        {"Astro_alle_Felder", starter("Uhr_Astro"), true,
         {{Z{"Uhr_Astro", A::Waehlen, {"Combo_Astro"}, {"Sonnenaufgang + Zufall"}}},
          {Z{"Uhr_Astro", A::Ankreuzen, {"Option3(1)", "Option3(2)"}}},
          {Z{"Uhr_Astro", A::Tippen, {"Text15"}, {"00.45.00", "01.10.00"}}},
          {Z{"Uhr_Astro", A::Ankreuzen, {"Check1"}}},
          {Z{"Uhr_Astro", A::Tippen, {"Text16"}, {"05.00.00", "06.15.00"}}},
          {Z{"Uhr_Astro", A::Ankreuzen, {"Option4(1)"}}},
          {Z{"Uhr_Astro", A::Ankreuzen, {"Check2"}}},
          {Z{"Uhr_Astro", A::Tippen, {"Text17"}, {"09.00.00", "10.45.00"}}},
          {Z{"Uhr_Astro", A::Ankreuzen, {"Check3"}}},
          {Z{"Uhr_Astro", A::Tippen, {"Text18"}, {"00.10.00", "00.12.30"}}},
          {Z{"Uhr_Astro", A::Ankreuzen, {"Check4"}}},
          {Z{"Uhr_Astro", A::Tippen, {"Text19"}, {"00.20.00", "00.25.00"}}},
          {Z{"Uhr_Astro", A::HinUndZurueck, {"Combo_Astro"}, {"Normal", "Normal + Zufall", "Sonnenaufgang"}}},
          {Z{"Uhr_Astro", A::HinUndZurueck, {"Option3(1)", "Option3(2)"}, {"Option3(0)"}}},
          {Z{"Uhr_Astro", A::Knopf, {"Command1"}}}}},
        // Aimed: the connection type and the server's address changed, then
        // "Abbrechen": the settings stay as they were.
        {"Optionen_Abbrechen", menue("System_Optionen"), false,
         {{Z{"Setup", A::Ankreuzen, {"Option1(0)", "Option1(2)"}}},
          {Z{"Setup", A::Ankreuzen, {"Option1(1)", "Option1(2)"}}},
          {Z{"Setup", A::Tippen, {"Text2"}, {"192.168.1.20", "127.0.0.2"}}},
          {Z{"Setup", A::Tippen, {"Text3"}, {"4002", "5001"}}},
          {Z{"Setup", A::Knopf, {"Command4"}}}}},
        // Aimed: "Speichern unter" an older type from the file window, on
        // projects that hold app data and EnOcean data.
        {"Speichern_unter_alt", knopf("Dateien"), false,
         {{Z{"Datei", A::Knopf, {"Command1"}, {}, {}, {2, 3}}}},
         {3}},
        // Aimed: a condition of a weather function changed, then its page
        // left by Escape or the close box, the question answered either way.
        {"Wetterbedingung_Escape", starter("Wetterlogik"), true,
         {{Z{"Wetterlogik", A::Waehlen, {"TabStrip1"}}},
          {Z{"Wetterlogik", A::Knopf, {"Command2"}}},
          {Z{"Wetterlogik", A::Waehlen, {"Combo1(7)", "Combo1(8)", "Combo1(9)", "Combo1(10)"}}},
          {Z{"Wetterlogik", A::Escape, {}, {}, {Knopf::Nein, Knopf::Ja}},
           Z{"Wetterlogik", A::Schliessfeld, {}, {}, {Knopf::Nein, Knopf::Ja}}}}},
        // Aimed: the conditions of a weather function changed and taken over
        // by their OK (the page is opened again and compared).
        {"Wetterbedingung_OK", starter("Wetterlogik"), true,
         {{Z{"Wetterlogik", A::Waehlen, {"TabStrip1"}}},
          {Z{"Wetterlogik", A::Knopf, {"Command2"}}},
          {Z{"Wetterlogik", A::Waehlen, {"Combo1(7)", "Combo1(8)", "Combo1(9)", "Combo1(10)"}}},
          {Z{"Wetterlogik", A::Waehlen, {"Combo1(7)", "Combo1(8)", "Combo1(9)", "Combo1(10)"}}},
          {Z{"Wetterlogik", A::Knopf, {"Command3"}}}}},
        // Aimed: a staircase timer time past its limit or no time at all
        // typed, then "Schliessen", refused, and "Schliessen" again, on
        // projects whose timers hold times.
        {"Timerzeit_Schliessen", knopf("Timer_button"), false,
         {{Z{"Timer_trepp", A::Tippen, {"Ttime(0)", "Ttime(4)", "Ttime(47)"},
             {"99.00.00", "18.00.00", "24.00", "99.59", "17.60.00", "abc", "7.30"}}},
          {Z{"Timer_trepp", A::Knopf, {"OK"}}},
          {Z{"Timer_trepp", A::Knopf, {"OK"}}}},
         {3, 4, 5}},
        // Aimed: the timer event shown given actions by a quick button and
        // stored by OK, opened by the launcher (the round trip shows the same
        // event again) and from the Timer Manager's event buttons.
        {"Timerereignis_OK", starter("Actmask_timer"), true,
         {{Z{"Actmask_timer", A::Waehlen, {"TabStrip1"}, {"0"}}},
          {Z{"Actmask_timer", A::Knopf, {"Command2", "Command3"}}},
          {Z{"Actmask_timer", A::Knopf, {"Command5"}}}}},
        {"Timer_Manager_Ereignis_OK", knopf("Timer_button"), false,
         {{Z{"Timer_trepp", A::Knopf, {"Tevent(0)", "Tevent(6)", "Tevent(13)", "Tevent(63)"}}},
          {Z{"Actmask_timer", A::Waehlen, {"TabStrip1"}, {"0"}}},
          {Z{"Actmask_timer", A::Knopf, {"Command2", "Command3"}}},
          {Z{"Actmask_timer", A::Knopf, {"Command5"}}}}},
        // Aimed: dimmer names typed on the dimmer page of the input-event
        // editor and stored by OK, on projects with and without dimmers.
        {"Dimmernamen_OK", starter("Actmask"), true,
         {{Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"1"}}},
          {Z{"Actmask", A::Tippen, {"ausgangsbez_dimmer(0)", "ausgangsbez_dimmer(1)", "ausgangsbez_dimmer(2)"},
             {"Flur", "Küche Süd", std::string(20, 'D')}}},
          {Z{"Actmask", A::Tippen, {"ausgangsbez_dimmer(3)"}, {"Bad", "x"}}},
          {Z{"Actmask", A::Knopf, {"Command5"}}}}},
        // Aimed: a long app title (the title has no limit of its own) typed
        // in the app export, then the window left every way; the round trip
        // shows it whole.
        {"RARodo_Titel", starter("RARodo_Form"), true,
         {{Z{"RARodo_Form", A::Tippen, {"Text1"},
             {std::string(21, 'T'), "Mein Haus am See mit Garten", "Küche Süd und Wohnzimmer Ost", std::string(300, 'W')}}},
          {Z{"RARodo_Form", A::Escape}, Z{"RARodo_Form", A::Schliessfeld}, Z{"RARodo_Form", A::Knopf, {"Command2"}}}}},
        // Aimed: a clock chosen in a sequencer row, then one of the daily
        // and Mo-So ticks set apart from the other, stored by OK.
        {"Sequenz_Haken", knopf("Setup_uhr"), false,
         {{Z{"Form_Setup_uhr", A::Waehlen, {"Combo1(0)", "Combo1(1)", "Combo1(2)", "Combo1(3)", "Combo1(4)", "Combo1(5)"}, {"1", "2"}}},
          {Z{"Form_Setup_uhr", A::Knopf, {"Check1(0)", "Check1(1)", "Check1(2)", "Check1(3)", "Check1(4)", "Check1(5)",
                                           "Check2(0)", "Check2(1)", "Check2(2)", "Check2(3)", "Check2(4)", "Check2(5)"}}},
          {Z{"Form_Setup_uhr", A::Knopf, {"ok_button"}}}}},
        // Aimed: a camera's stream pool typed in the network settings, valid
        // or one the app export refuses, then "OK".
        {"Kamera_Streampool_OK", menue("IP_Kameras_Mnu"), false,
         {{Z{"IP_Kameras", A::Knopf, {"Command3"}}},
          {Z{"IP_Kameras", A::Tippen, {"Text6(0)", "Text6(1)", "Text6(2)", "Text6(3)"},
             {"60.002", "65531", "-1", "6000x", "1,5", " 7 ", "8000", "0"}}},
          {Z{"IP_Kameras", A::Knopf, {"Command1"}}}}},
        // Aimed: a transmitter ID typed, valid or not, a receiver ticked as
        // built in and chosen (so taking the entry over asks nothing), then
        // "OK" (any question answered "Ja") or "Abbrechen".
        {"Enocean_ID_OK_Abbrechen", starter("Enocean_Definition"), true,
         {{Z{"Enocean_Definition", A::Tippen, {"ID_Text"},
             {"0012ABGH", "0012AB 4", "12-45678", "ÄÖ12AB34", "0012AB34", "FFFFFFFE", "0012AB345"}}},
          {Z{"Enocean_Definition", A::Ankreuzen, {"Check1(3)"}}},
          {Z{"Enocean_Definition", A::Ankreuzen, {"Option1(3)"}}},
          {Z{"Enocean_Definition", A::Knopf, {"Command1"}, {}, {Knopf::Ja}},
           Z{"Enocean_Definition", A::Knopf, {"Command2"}}}}},
        // Aimed: the app properties of the first device's first key, reached
        // by the keyboard from the tree and the key's menu, on the typical
        // project (unmarked), then its key type chosen...
        {"App_Tastenart", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {tastenmenue("mnuEigenschaften")},
          {Z{"Einmask8", A::Waehlen, {"Combo3"}}}},
         {1}, true},
        // ... or the properties of all keys found ("Alle Tasten", then its warning's button).
        {"App_Alle_Eigenschaften", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {tastenmenue("mnuEigenschaften")},
          {Z{"Einmask8", A::Knopf, {"Command25"}}},
          {Z{"Einmask8", A::Knopf, {"Command22"}}}},
         {1}, true},
        // Aimed: a clock entry deleted, its question answered in turn, on
        // projects with entries.
        {"Uhr_Zeile_loeschen", knopf("Uhr_button"), false,
         {{Z{"Uhr", A::Klick, {"Label1(0)", "Label1(1)", "Label1(2)", "Label1(3)"}}},
          {Z{"Uhr", A::Knopf, {"Delete"}}}},
         {3, 4, 5}},
        // Aimed: an entry's astronomical time set from the clock window (the
        // window opened from a row is opened again from it and compared).
        {"Uhr_Astro_ueber_Uhr", knopf("Uhr_button"), false,
         {{Z{"Uhr", A::Knopf, {"Zeitsetz(0)", "Zeitsetz(1)", "Zeitsetz(2)", "Zeitsetz(7)"}}},
          {Z{"Uhr_Astro", A::Waehlen, {"Combo_Astro"}, {"Sonnenaufgang + Zufall", "Sonnenuntergang"}}},
          {Z{"Uhr_Astro", A::Ankreuzen, {"Check1"}}},
          {Z{"Uhr_Astro", A::Tippen, {"Text16"}, {"05.00.00", "06.15.00"}}},
          {Z{"Uhr_Astro", A::Ankreuzen, {"Check2"}}},
          {Z{"Uhr_Astro", A::Tippen, {"Text17"}, {"20.00.00", "21.45.00"}}},
          {Z{"Uhr_Astro", A::Knopf, {"Command1"}}}}},
        // Aimed: the special functions behind their access code, and there
        // the app properties of every key reset, its question answered in
        // turn, on projects whose keys have properties of their own.
        {"Sonderfunktionen_Zugang", menue("Sonderfunktionen"), false,
         {{Z{"Eingabehilfe", A::Tippen, {"Text5"}, {"8362"}}},
          {Z{"Eingabehilfe", A::Knopf, {"Command4"}}}}},
        {"Sonderfunktionen_Zuruecksetzen", menue("Sonderfunktionen"), false,
         {{Z{"Eingabehilfe", A::Tippen, {"Text5"}, {"8362"}}},
          {Z{"Eingabehilfe", A::Knopf, {"Command4"}}},
          {Z{"Eingabehilfe", A::Waehlen, {"TabStrip1"}, {"1"}}},
          {Z{"Eingabehilfe", A::Knopf, {"Command6"}}}},
         {1, 2, 3}},
        // Aimed: the controller's clock set from the clock panel, the restart
        // question after it answered in turn.
        {"Uhr_stellen", uhrfeld(), false, {{Z{"Frame4", A::Knopf, {"Command3"}}}}},
        // Aimed: the gateway's coupler given its addresses, checked, and its
        // report fetched, behind the special functions' access code.
        {"Koppler_pruefen", menue("Sonderfunktionen"), false,
         {{Z{"Eingabehilfe", A::Tippen, {"Text5"}, {"8362"}}},
          {Z{"Eingabehilfe", A::Knopf, {"Command4"}}},
          {Z{"Eingabehilfe", A::Knopf, {"Command1(0)"}}},
          {Z{"Eingabehilfe", A::Knopf, {"Command1(1)"}}},
          {Z{"Eingabehilfe", A::Knopf, {"Command1(2)"}}}}},
        // Aimed: a transmitter's ID learned from the receivers on the bus
        // (every receiver asked), a received one taken over by its click and
        // stored by OK, its questions answered in turn.
        {"Enocean_lernen", starter("Enocean_Definition"), true,
         {{Z{"Enocean_Definition", A::Ankreuzen, {"Check2"}}},
          {Z{"Enocean_Definition", A::Knopf, {"Command5"}}},
          {Z{"Enocean_Definition", A::Klick, reihe("Label3", 0, 15)}},
          {Z{"Enocean_Definition", A::Knopf, {"Command1"}}}},
         {1, 2, 3}},
        // Aimed: the weather station's values queried from the weather display.
        {"Wetter_abfragen", starter("Wetterdisplay"), true, {{Z{"Wetterdisplay", A::Knopf, {"Command10"}}}}},
        // Aimed: the server's address and port typed and checked ("Prüfen"),
        // then "Abbrechen": the settings stay as they were.
        {"Optionen_Pruefen_Abbrechen", menue("System_Optionen"), false,
         {{Z{"Setup", A::Ankreuzen, {"Option1(1)", "Option1(2)"}}},
          {Z{"Setup", A::Tippen, {"Text2"}, {"127.0.0.2", "192.168.1.20"}}},
          {Z{"Setup", A::Tippen, {"Text3"}, {"4002", "5001"}}},
          {Z{"Setup", A::Knopf, {"Command3"}}},
          {Z{"Setup", A::Knopf, {"Command4"}}}}},
        // Aimed: the controller erased from the transfer window, its question
        // answered in turn.
        {"Transfer_Initialisieren", knopf("Command1"), false,
         {{Z{"Init_flash", A::Knopf, {"Command1"}}}}},
        // Aimed: a clock entry copied or cut and pasted into a row of the
        // page, on projects with and without entries; a row cut and pasted
        // back at once; a day copied and pasted into another day.
        {"Uhr_Zeile_Ablage", knopf("Uhr_button"), false,
         {{Z{"Uhr", A::Klick, {"Label1(0)", "Label1(1)", "Label1(2)", "Label1(5)"}}},
          {Z{"Uhr", A::Knopf, {"Copy"}}, Z{"Uhr", A::Knopf, {"Cut"}}},
          {Z{"Uhr", A::Klick, {"Label1(0)", "Label1(1)", "Label1(3)", "Label1(15)"}}},
          {Z{"Uhr", A::Knopf, {"Paste"}}}},
         {1, 3, 5}},
        {"Uhr_Ausschneiden_zurueck", knopf("Uhr_button"), false,
         {{Z{"Uhr", A::Klick, {"Label1(0)", "Label1(1)", "Label1(4)"}}},
          {Z{"Uhr", A::Knopf, {"Cut"}}},
          {Z{"Uhr", A::Knopf, {"Paste"}}}},
         {3, 4, 5}},
        {"Uhr_Tag_Ablage", knopf("Uhr_button"), false,
         {{Z{"Uhr", A::Knopf, {"Copy_day"}}},
          {Z{"Uhr", A::Waehlen, {"TabStrip1"}}},
          {Z{"Uhr", A::Knopf, {"Paste_day"}}}},
         {3, 4, 5}},
        // Aimed: the first device of the typical project copied or cut and
        // pasted at its place (a copy gets a new address), and one of its
        // keys copied or cut by the key menu and pasted onto a key (or the
        // editor left with the cut key still in the clipboard).
        {"Apparat_Ablage", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {Z{"Einmask8", A::Knopf, {"Command12"}}, Z{"Einmask8", A::Knopf, {"Command11"}}},
          {Z{"Einmask8", A::Knopf, {"Command4"}}}},
         {1, 2}},
        // Aimed: the first device of the typical project given another
        // address by the combination dialog (its question answered "Ja").
        {"Apparat_Adresse", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {Z{"Einmask8", A::Knopf, {"Command2"}}},
          {Z{"Dialog_Kombination", A::Klick, {"Label1(200)", "Label1(220)", "Label1(240)"}, {}, {Knopf::Ja}}}},
         {1}},
        {"Taste_Ablage", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {tastenmenue("mnuKeyCopy"),
           Z{"Einmask8", A::Tasten, {"Image2"}, {}, {}, {}, {Qt::Key_Right, Qt::Key_Menu}, "mnuKeyCopy"},
           tastenmenue("mnuKeyCut")},
          {tastenmenue("mnuKeyPaste"),
           Z{"Einmask8", A::Tasten, {"Image2"}, {}, {}, {}, {Qt::Key_Right, Qt::Key_Menu}, "mnuKeyPaste"},
           Z{"Einmask8", A::Escape}, Z{"Einmask8", A::Schliessfeld}}},
         {1, 2}},
        // Aimed: the panel of each device type the first combination holds
        // (the typical project's push-buttons and EnOcean transmitter, the
        // full project's random types), its position clicked, then steps in it.
        {"Apparat_Tafel", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {Z{"Einmask8", A::Klick, reihe("Image3", 0, 5)}}},
         {1, 2, 3, 4, 5}, true},
        // Aimed: a type picker from a position's menu, a type clicked in it
        // (the position then holds it), and the picker closed.
        {"Apparat_Typwahl", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {Z{"Einmask8", A::Klick, reihe("Image3", 0, 7), {}, {}, {}, {}, "mnuChoose"},
           Z{"Einmask8", A::Klick, reihe("Image3", 0, 7), {}, {}, {}, {}, "mnuChooseEnocean"}},
          {Z{"Einmask8", A::Klick, reihe("Image4", 0, kGeraetetypen - 1)}},
          {Z{"Einmask8", A::Knopf, {"Command8", "Command19"}}}},
         {1, 3}, true},
        // Aimed: a position's menu, each entry chosen, on the typical project.
        {"Positionsmenue", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {Z{"Einmask8", A::Klick, reihe("Image3", 0, 2), {}, {}, {}, {}, "mnuCut"},
           Z{"Einmask8", A::Klick, reihe("Image3", 0, 2), {}, {}, {}, {}, "mnuCopy"},
           Z{"Einmask8", A::Klick, reihe("Image3", 0, 2), {}, {}, {}, {}, "mnuDelete"},
           Z{"Einmask8", A::Klick, reihe("Image3", 0, 2), {}, {}, {}, {}, "mnuClose3"}}},
         {1}, true},
        // Aimed: a key's menu, each entry chosen (those that reach the
        // controller among them), on the typical project.
        {"Tastenmenue", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {tastenmenue("mnuKeyDelete"),
           tastenmenue("mnuShort"),
           tastenmenue("mnuOn"),
           tastenmenue("mnuOff"),
           tastenmenue("mnuSend"),
           tastenmenue("mnuClose7")}},
         {1}, true},
        // Aimed: the installation editor's service panel, opened by a click
        // on the combination's frame with Ctrl and Alt held.
        {"Dienstfeld", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {Z{"Einmask8", A::Klick, {"Frame3"}, {}, {}, {}, {}, {}, Qt::ControlModifier | Qt::AltModifier}}},
         {1, 3}, true},
        // Aimed: an output or dimmer module chosen in the settings at start,
        // then a button that sets all of it.
        {"Startwerte_Knoepfe", knopf("Command6"), false,
         {{Z{"Actmask_init", A::Klick, und(reihe("Baugruppe", 0, kBusadressen - 1), reihe("Dimmbaugruppe", 0, 31))}},
          {Z{"Actmask_init", A::Knopf, {"Command2", "Command3", "Command4", "Command7", "Command8", "Command9"}}}}},
        // Aimed: the same, taken over with OK, so what the button set is
        // stored and held to the module it was pressed on.
        {"Startwerte_Knoepfe_OK", knopf("Command6"), false,
         {{Z{"Actmask_init", A::Klick, und(reihe("Baugruppe", 0, kBusadressen - 1), reihe("Dimmbaugruppe", 0, 31))}},
          {Z{"Actmask_init", A::Knopf, {"Command2", "Command3", "Command4", "Command7", "Command8", "Command9"}}},
          {Z{"Actmask_init", A::Knopf, {"Command5"}}}}},
        // Aimed: a key's actions opened in the installation editor by the
        // keyboard on the device's picture, a row set and taken over with OK.
        {"Taste_Aktionen", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {Z{"Einmask8", A::Tasten, {"Image2"}, {}, {}, {}, {Qt::Key_Return}},
           Z{"Einmask8", A::Tasten, {"Image2"}, {}, {}, {}, {Qt::Key_Right, Qt::Key_Return}}},
          {Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"0"}}},
          {Z{"Actmask", A::Waehlen, reihe("Combo1", 0, 7)}},
          {Z{"Actmask", A::Knopf, {"Command5"}}}},
         {1}, true},
        // Aimed: the project sent to the controller that holds it, then the
        // receivers' download the transfer window offers after it (every
        // receiver, so there is one to send), and the restart question
        // answered in turn.
        {"Senden_und_Empfaenger", knopf("Command1"), false,
         {{Z{"Init_flash", A::Knopf, {"Command3"}}},
          {Z{"Enocean_Send", A::Ankreuzen, {"Check1"}}},
          {Z{"Enocean_Send", A::Knopf, {"Command1"}}},
          {Z{"Enocean_Send", A::Knopf, {"Command5"}}}},
         {1, 3}},
        // Aimed: every receiver downloaded from the receivers' window alone,
        // to the controller that holds the project.
        {"Empfaenger_Download", starter("Enocean_Send"), true,
         {{Z{"Enocean_Send", A::Ankreuzen, {"Check1"}}}, {Z{"Enocean_Send", A::Knopf, {"Command1"}}}},
         {1, 3}},
        // Aimed: a sequencer row's date box clicked, which opens the
        // calendar, then steps in it.
        {"Sequenz_Kalender", knopf("Setup_uhr"), false, {{Z{"Form_Setup_uhr", A::Klick, reihe("Text_dat", 0, 5)}}}},
        // Aimed: the file window's buttons that neither open nor make a project.
        {"Datei_Knoepfe", knopf("Dateien"), false,
         {{Z{"Datei", A::Knopf, {"Cancel", "Command3", "Drucken"}}, Z{"Datei", A::Knopf, {"New"}}}}},
        // Aimed: a key of the four-key editor's picture opened by a click on
        // it or by the keyboard (the next key), a row of its actions set and
        // taken over with OK: the actions are the key's the user chose.
        {"Vierer_Bildtasten", knopf("Eingaenge", Qt::ControlModifier | Qt::AltModifier), false,
         {{Z{"Einmask", A::Klick, reihe("Etxt", 0, 15)}},
          {Z{"Einmask", A::Klick, reihe("Image1", 0, 50)},
           Z{"Einmask", A::Tasten, reihe("Image1", 0, 50), {}, {}, {}, {Qt::Key_Right, Qt::Key_Return}}},
          {Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"0"}}},
          {Z{"Actmask", A::Waehlen, reihe("Combo1", 0, 7)}},
          {Z{"Actmask", A::Knopf, {"Command5"}}}},
         {1, 3}},
        // Aimed: the pages of the four-key editor, four in a row.
        {"Vierer_Seiten", knopf("Eingaenge", Qt::ControlModifier | Qt::AltModifier), false,
         {{Z{"Einmask", A::Ankreuzen, reihe("Grp", 2, 5)}},
          {Z{"Einmask", A::Ankreuzen, reihe("Grp", 6, 9)}},
          {Z{"Einmask", A::Ankreuzen, reihe("Grp", 10, 12)}},
          {Z{"Einmask", A::Ankreuzen, reihe("Grp", 13, 15)}}}},
        // Aimed: each page of the action editors and a button of it that
        // sets every row of the page at once, then steps on that page.
        {"Aktionsseiten", starter("Actmask"), true,
         {{Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"0", "1"}}},
          {Z{"Actmask", A::Knopf, und({"Command11", "Command12", "Command13", "Command14", "Command15", "Command16", "Command19"},
                                       reihe("Command1", 0, 7))}}}},
        // Aimed: the four dimmer rows given a brightness by the slider of all
        // four, one row's own "<>" then taking it back to no change, stored by
        // OK: opened again, the row shows what it holds.
        {"Dimmzeile_Umschalter", starter("Actmask"), true,
         {{Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"1"}}},
          {Z{"Actmask", A::Tasten, {"Slider2"}, {}, {}, {}, {Qt::Key_PageUp}}},
          {Z{"Actmask", A::Knopf, reihe("Command1", 0, 3)}},
          {Z{"Actmask", A::Knopf, {"Command5"}}}}},
        {"Aktionsseiten_uhr", starter("Actmask_uhr"), true,
         {{Z{"Actmask_uhr", A::Waehlen, {"TabStrip1"}, {"1"}}},
          {Z{"Actmask_uhr", A::Knopf, und({"Command12", "Command13", "Command15", "Command16", "Command19"}, reihe("Command1", 0, 7))}}}},
        {"Aktionsseiten_timer", starter("Actmask_timer"), true,
         {{Z{"Actmask_timer", A::Waehlen, {"TabStrip1"}, {"0", "1"}}},
          {Z{"Actmask_timer", A::Knopf, und({"Command4", "Command9", "Command12", "Command13", "Command14", "Command15",
                                             "Command16", "Command19"},
                                            reihe("Command1", 0, 7))}}}},
        // Aimed: a timer of the timer page ticked and its function chosen.
        {"Timerseite", starter("Actmask"), true,
         {{Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"2"}}},
          {Z{"Actmask", A::Ankreuzen, reihe("Check4", 0, kTimer - 1)}},
          {Z{"Actmask", A::Waehlen, reihe("Combo_timerfkt", 0, kTimer - 1)}}}},
        {"Timerseite_uhr", starter("Actmask_uhr"), true,
         {{Z{"Actmask_uhr", A::Waehlen, {"TabStrip1"}, {"2"}}},
          {Z{"Actmask_uhr", A::Ankreuzen, reihe("Check4", 0, kTimer - 1)}},
          {Z{"Actmask_uhr", A::Waehlen, reihe("Combo_timerfkt", 0, kTimer - 1)}}}},
        // Aimed: places the random walk does not reach.
        {"Dimmer_alle_vier", starter("Actmask"), true,
         {{Z{"Actmask", A::Waehlen, {"TabStrip1"}, {"1"}}},
          {Z{"Actmask", A::Tasten, {"Slider2"}, {}, {}, {}, {Qt::Key_Right}}},
          {Z{"Actmask", A::Ankreuzen, {"Check5", "Check6", "Check7", "Check8"}}},
          {Z{"Actmask", A::Ankreuzen, {"Check5", "Check6", "Check7", "Check8"}}}}},
        {"Backref_Grobauswahl", menue("backref_command"), false,
         {{Z{"Backref", A::Waehlen, {"Combo1"}}}, {Z{"Backref", A::Knopf, {"Command3", "Command4", "Command5"}}}}},
        {"Astro_Rechner_Knoepfe", starter("Uhr_Astro_Rechner"), true,
         {{Z{"Uhr_Astro_Rechner", A::Knopf, {"Command5"}}}, {Z{"Uhr_Astro_Rechner", A::Knopf, {"Command3", "Command5"}}}}},
        {"Kamera_Tasten", menue("IP_Kameras_Mnu"), false,
         {{Z{"IP_Kameras", A::Waehlen, reihe("Combo2", 0, 3)}},
          {Z{"IP_Kameras", A::Knopf, {"Command1", "Command6"}}, Z{"IP_Kameras", A::Escape}}},
         {3, 4, 5}},
        // The four-key editor's type buttons that lay out keys of their own or
        // a multi-sender, the conversion help, then what each shows.
        {"Vierer_Bildtypen", knopf("Eingaenge", Qt::ControlModifier | Qt::AltModifier), false,
         {{Z{"Einmask", A::Knopf, {"Auswahl(9)"}}, Z{"Einmask", A::Knopf, {"Auswahl(7)"}}},
          {Z{"Einmask", A::Knopf, {"Command2"}}},
          {Z{"Einmask", A::Knopf, und(reihe("Switch", 0, 3), {"Command1", "Command3"})}}}},
        // The LED search of a push-button's key and a choice from what it found.
        {"LED_Suche", knopf("Eingaenge"), false,
         {{baum_hinab(4)},
          {tastenmenue("mnuRucksuch")},
          {Z{"Einmask8", A::Waehlen, {"Combo4"}}}},
         {1}, true},
        // A key's confirmation with its second question, typed (the typical
        // project's keys are scenes, which rest it: the scene unticked first).
        {"App_Bestaetigung", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {tastenmenue("mnuEigenschaften")},
          {Z{"Einmask8", A::Knopf, {"Check9"}}},
          {Z{"Einmask8", A::Ankreuzen, {"Check8"}}},
          {Z{"Einmask8", A::Ankreuzen, {"Option1(2)", "Option1(3)"}}},
          {Z{"Einmask8", A::Tippen, {"Text18", "Text19", "Text22"}, {"Wirklich?", "Ja", "Nein", "", std::string(60, 'F')}}}},
         {1}, true},
        // A motion detector placed from the EnOcean picker: its lux slider,
        // its edge buttons and its EnOcean definition.
        {"EnOcean_Melder", knopf("Eingaenge"), false,
         {{baum_hinab(2)},
          {Z{"Einmask8", A::Klick, reihe("Image3", 2, 7), {}, {}, {}, {}, "mnuChooseEnocean"}},
          {Z{"Einmask8", A::Klick, {"Image4(88)"}}},
          {Z{"Einmask8", A::Knopf, {"Command8", "Command19"}}},
          {Z{"Einmask8", A::Tasten, {"Slider20"}, {}, {}, {}, {Qt::Key_Right}},
           Z{"Einmask8", A::Tasten, {"Slider20"}, {}, {}, {}, {Qt::Key_End}}},
          {Z{"Einmask8", A::Knopf, und(reihe("Command15", 0, 3), {"Command20"})}}},
         {1}, true},
        // An older file opened again from the file window, with and without its backup.
        {"Alte_Datei_oeffnen", knopf("Dateien"), false, {{Z{"Datei", A::Knopf, {"Command2"}}}}, {6}},
        // The sequencer's choices after midnight and after a restart, each way.
        {"Sequenz_Optionen", knopf("Setup_uhr"), false,
         {{Z{"Form_Setup_uhr", A::Ankreuzen, {"Check3"}}},
          {Z{"Form_Setup_uhr", A::Ankreuzen, {"Option1(0)", "Option1(1)"}}},
          {Z{"Form_Setup_uhr", A::Ankreuzen, {"Option1(0)", "Option1(1)"}}},
          {Z{"Form_Setup_uhr", A::Ankreuzen, {"Option2(0)", "Option2(1)"}}},
          {Z{"Form_Setup_uhr", A::Ankreuzen, {"Option2(0)", "Option2(1)"}}},
          {Z{"Form_Setup_uhr", A::Knopf, {"ok_button"}}, Z{"Form_Setup_uhr", A::Escape}}}},
        // Receivers chosen for a transmitter given an ID, then OK, "Abbrechen" or Escape.
        {"Enocean_Empfaenger", starter("Enocean_Definition"), true,
         {{Z{"Enocean_Definition", A::Tippen, {"ID_Text"}, {"0012AB34", "01A2B3C4"}}},
          {Z{"Enocean_Definition", A::Ankreuzen, reihe("Option1", 0, 15)}},
          {Z{"Enocean_Definition", A::Ankreuzen, reihe("Option1", 0, 15)}},
          {Z{"Enocean_Definition", A::Ankreuzen, reihe("Option1", 0, 15)}},
          {Z{"Enocean_Definition", A::Knopf, {"Command1", "Command2"}}, Z{"Enocean_Definition", A::Escape}}}},
    };
    return o;
}

// The simulated controller of a case. It holds the project the case opened,
// as after that project's transfer, so the windows that check the
// controller's identity before they store (the receiver download) go their
// whole way; a project without an identity meets an erased controller. Its
// bus holds the receivers and the gateway's coupler the program talks to.
std::unique_ptr<test::Simprozess> simulator(const std::string& kennung) {
    QStringList argumente;
    if (kennung.size() == 16 && kennung.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
        argumente = {QStringLiteral("--project-id"), QString::fromStdString(kennung)};
    // A loaded machine may start it slowly: a few tries.
    for (int versuch = 0; versuch < 4; ++versuch) {
        auto p = std::make_unique<test::Simprozess>();
        if (p->starten(true, argumente)) return p;
    }
    return nullptr;
}

bool offen_bekannt(const std::string& fenster, const std::string& pruefung, const std::string& element) {
    if (const char* alle = std::getenv("RIR_VERTRAG_ALLE"); alle && *alle == '1') return false;
    for (const Offen& o : kOffen)
        if (fenster == o.fenster && pruefung == o.pruefung && element.rfind(o.element, 0) == 0) return true;
    return false;
}

void fall_ausfuehren(const Oeffner& o) {
    static const Projektwahl wahlen[] = {{Fuellung::Leer, "910"},  {Fuellung::Typisch, "910"}, {Fuellung::Typisch, "800"},
                                         {Fuellung::Voll, "910"},  {Fuellung::Voll, "900"},    {Fuellung::Voll, "800"},
                                         {Fuellung::Alt, "910"}};
    const std::size_t nr = o.projekte.empty() ? *rc::gen::inRange<std::size_t>(0, std::size(wahlen))
                                              : o.projekte[*rc::gen::inRange<std::size_t>(0, o.projekte.size())];
    const Projektwahl wahl = wahlen[nr];
    Fall f;
    f.weg = o.weg;
    // Counted when a case passes, so RapidCheck's repeat of a failing case
    // takes the same aimed steps.
    // A shard of the sweep goes on where the shard before it ends.
    static std::map<std::string, int> faelle;
    static const int versatz = [] {
        const char* saat = std::getenv("RIR_FOLGE_SAAT");
        const char* anzahl = std::getenv("RIR_FOLGE_FAELLE");
        return saat && anzahl ? std::max(0, (std::atoi(saat) - 20261214) * std::atoi(anzahl)) : 0;
    }();
    f.fall_nr = versatz + faelle[o.name];
    abdeckungsstand().fall = abdeckungsstand().je_oeffner[o.name];
    f.z.v = *rc::gen::resize(400, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, 1 << 20)));
    f.notiz("Projekt " + beschreiben(wahl));

    fenster_registrieren(f.k);
    f.h = std::make_unique<Haupt>(f.k);
    f.h->anzeige.gruss = [](Gruss&) { return Gruss::Ausgang::Weiter; };
    f.h->anzeige.dialoge = &f.dialoge;
    RC_ASSERT(f.h->Form_Load());
    projekt_oeffnen(f, wahl);
    const std::unique_ptr<test::Simprozess> sim = simulator(f.k.p().Projekt_ID);
    const bool sim_laeuft = sim != nullptr;
    RC_ASSERT(sim_laeuft);
    f.k.link.ComArt = 1;
    f.k.link.HostName = f.k.link.HostNameIP = "127.0.0.1";
    f.k.link.HostPort = std::stoi(sim->ort);
    Schnittstelle_setzen(f.k.link);
    test::aktiv_zeigen(*f.h);
    if (const auto feld = test::nicht_sendbar(f.k)) RC_FAIL("the project as opened cannot be sent: " + *feld);
    if (const auto feld = anderswo_nicht_sendbar(f.k.p())) RC_FAIL("the project as opened cannot be exported: " + *feld);

    Wache wache;
    wache.f = &f;
    wache.haupt = f.h.get();
    qApp->installEventFilter(&wache);
    f.notiz("Öffnen über " + std::string(o.name));
    f.ohne_aufrufer = o.ohne_aufrufer;
    o.oeffnen(f);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    // A window left without its own loop is driven as well.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != f.h.get() && w->isVisible() && !w->windowFlags().testFlag(Qt::Popup) && !f.getrieben.count(w))
            f.treiben(w);
    // The round trip: opened again on the same record, the window shows what
    // it showed when it closed (or, left without storing, when it opened).
    if (!f.gescheitert() && f.rueckweg && !o.ohne_rueckweg && !QApplication::activeModalWidget()) {
        f.im_vergleich = true;
        f.notiz("Wieder öffnen über " + std::string(o.name));
        o.oeffnen(f);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != f.h.get() && w->isVisible() && !w->windowFlags().testFlag(Qt::Popup) && !f.getrieben.count(w))
                f.treiben(w);
        f.im_vergleich = false;
    }
    qApp->removeEventFilter(&wache);
    if (!f.gescheitert() && f.weg_i < f.weg.size())
        f.fehler(f.weg[f.weg_i].front().fenster, "Ziel", "the aimed steps did not reach this window");
    if (QWidget* rest = QApplication::activeModalWidget()) f.fehler(name_von(rest), "Blockiert", "a modal window is left open");

    // What the main window's "Speichern" does now, then read back and derive again.
    if (!f.gescheitert()) {
        // What the main window did after the last check (a menu item that
        // only talks to the controller, the restart) marks nothing by itself.
        f.markierung_pruefen("Haupt", f.zuletzt_markiert, true);
        Projekt& p = f.k.p();
        const std::string vor = inhalt(p);
        const std::string typ = ist_aktuelles_format(p.Dateityp) ? p.Dateityp : "910";
        f.dialoge.fest = Speichern_Wahl{f.datei("gespeichert.qel"), typ == "910" ? 1 : typ == "900" ? 2 : 3};
        const int boxen = f.melder.gezeigt;
        f.melder.schliessen = true;
        f.notiz("Speichern (" + typ + ")");
        Dateiablauf(f.k, f.dialoge, f.h.get()).Speichern();
        f.melder.schliessen = false;
        const std::string nach = inhalt(p);
        if (nach != vor) f.fehler("Haupt", "Ableiten", "the save's derivation changed the project (" + erste_abweichung(vor, nach) + ")");
        // Read back whatever it wrote: a save that writes the bytes the file
        // held already still ends what a window's step took as if saved.
        f.datei_bytes.clear();
        f.gespeichert_nachfuehren();
        if (!f.gescheitert() && nach != f.gespeichert && (p.Projekt_geaendert == 0 || f.melder.gezeigt == boxen))
        {
            // The record the file lost, by the list of the project's tables.
            Zufall zz(1);
            auto q = neues_projekt(zz);
            Projekt_loeschen(*q, zz);
            Projektdatei_einlesen(*q, f.datei_bytes);
            std::string satz;
            for (const auto& a : test::geaenderte_saetze(*q, p))
                if (satz.empty() && !test::verwaltungstabelle(a.tabelle)) satz = a.tabelle + " of " + test::satz_text(a.satz) + "; ";
            f.fehler("Haupt", "Speichern",
                     "the file holds less than memory and nobody was told (" + satz + erste_abweichung(f.gespeichert, nach) + ")");
        }
        if (!f.gescheitert()) {
            Ableitungen(p);
            if (inhalt(p) != nach) f.fehler("Haupt", "Ableiten", "deriving the saved project changed it");
        }
    }
    f.h.reset();

    abdeckungsstand().lauf.dazu(abdeckung());
    if (!f.gescheitert()) {
        ++faelle[o.name];
        abdeckungsstand().je_oeffner[o.name] = abdeckung();
    }
    if (f.gescheitert()) {
        // The first finding names the window it happened in; the save's
        // findings belong to the window the case opened.
        std::string fenster = f.fehler_fenster == "Haupt" ? std::string() : f.fehler_fenster;
        bool bekannt = offen_bekannt(fenster, f.fehler_pruefung, f.fehler_element);
        if (fenster.empty())
            for (const std::string& zeile : f.log)
                for (const Offen& x : kOffen)
                    if (zeile == std::string("Fenster ") + x.fenster && offen_bekannt(x.fenster, f.fehler_pruefung, f.fehler_element))
                        bekannt = true;
        if (bekannt) {
            ++faelle[o.name];
            abdeckungsstand().je_oeffner[o.name] = abdeckung();
            return;
        }
        std::string text;
        for (const std::string& zeile : f.log) text += zeile + "\n";
        RC_FAIL(f.fehler_fenster + " / " + f.fehler_pruefung + ": " + f.fehler_text + "\n" + text);
    }
}

// The typical and the full project hold a value of their own in every field
// of the records their windows show and their pastes carry, and the file
// and the transfer take them as they are.
TEST(Projektfuellung, JedesFeldHaeltEinenEigenenWert) {
    for (const Fuellung art : {Fuellung::Typisch, Fuellung::Voll}) {
        SCOPED_TRACE(art == Fuellung::Typisch ? "typisch" : "voll");
        Zufall z(5);
        std::unique_ptr<Projekt> p = art == Fuellung::Voll ? bench::grosses_projekt(7) : neues_projekt(z);
        if (art == Fuellung::Typisch) test::typisch_fuellen(*p);
        else test::saetze_fuellen(*p, volle_saetze());
        Ableitungen(*p);
        for (const std::string& feld : test::ungefuellt(*p, art == Fuellung::Typisch ? test::typische_saetze() : volle_saetze()))
            ADD_FAILURE() << feld;
        Zufall zz(1);
        auto q = neues_projekt(zz);
        Projekt_loeschen(*q, zz);
        Projektdatei_einlesen(*q, Projektdatei_erzeugen(*p, "910"));
        EXPECT_EQ(inhalt(*q), inhalt(*p)) << erste_abweichung(inhalt(*p), inhalt(*q));
        SkriptMelder melder;
        TestUhr uhr;
        QTemporaryDir dir;
        Einstellungsspeicher speicher(dir.filePath("s.ini"));
        Kontext k(melder, uhr, speicher, 3);
        k.p() = *p;
        EXPECT_EQ(test::nicht_sendbar(k), std::nullopt);
        EXPECT_EQ(anderswo_nicht_sendbar(*p), std::nullopt);
    }
}

// What this run reached, written when it ends (RIR_VERTRAG_ABDECKUNG names
// the folder, each run a file of its own).
struct Abdeckung_schreiben : ::testing::Environment {
    void TearDown() override {
        const char* ordner = std::getenv("RIR_VERTRAG_ABDECKUNG");
        if (!ordner || !*ordner) return;
        std::ofstream(std::string(ordner) + "/" + std::to_string(QCoreApplication::applicationPid()) + ".txt")
            << abdeckungsstand().lauf.text();
    }
};
[[maybe_unused]] ::testing::Environment* const abdeckung_schreiben =
    ::testing::AddGlobalTestEnvironment(new Abdeckung_schreiben);

// After the sweep (RIR_VERTRAG_ABDECKUNG_PRUEFEN names the folder of its
// runs' files): per window, every control no case operated and every
// question no case answered with one of its buttons, each named with the
// reason it cannot be reached or counted as a gap.
TEST(Abdeckung, JedesElementUndJedeAntwort) {
    const char* ordner = std::getenv("RIR_VERTRAG_ABDECKUNG_PRUEFEN");
    if (!ordner || !*ordner) GTEST_SKIP() << "only after the sweep, which names the folder of its runs";
    test::Abdeckung a;
    const QDir d(QString::fromLocal8Bit(ordner));
    for (const QString& n : d.entryList({QStringLiteral("*.txt")}, QDir::Files)) a.dazu(test::Abdeckung::lesen(lesen(d.filePath(n).toStdString())));
    ASSERT_FALSE(a.elemente.empty()) << "no run wrote what it reached into " << ordner;
    int offen = 0;
    std::string fenster, bericht;
    for (const test::Luecke& l : test::luecken(a)) {
        if (l.fenster != fenster) bericht += (fenster = l.fenster) + ":\n";
        bericht += "  " + l.was + (l.grund.empty() ? std::string() : "  [" + l.grund + "]") + "\n";
        offen += l.grund.empty() ? 1 : 0;
    }
    std::printf("Was kein Fall erreichte (in Klammern: warum es nicht zu erreichen ist):\n%s", bericht.c_str());
    EXPECT_EQ(offen, 0) << offen << " controls or answers no case reached and no reason names";
}

class Vertrag : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Vertrag, EveryWindowKeepsWhatItPromises) {
    // A case costs a window's lifetime: the log of the failing case names
    // every step, so shrinking runs only when RIR_VERTRAG_SCHRUMPFEN=1 asks.
    static const bool ohne_schrumpfen = [] {
        std::string werte = std::getenv("RC_PARAMS") ? std::getenv("RC_PARAMS") : "";
        if (!std::getenv("RIR_VERTRAG_SCHRUMPFEN") && werte.find("noshrink") == std::string::npos)
            setenv("RC_PARAMS", (werte + " noshrink=1").c_str(), 1);
        return true;
    }();
    (void)ohne_schrumpfen;
    const Oeffner& o = oeffner()[GetParam()];
    EXPECT_TRUE(rc::check(std::string("Fenster über ") + o.name, [&o] { fall_ausfuehren(o); }));
}

INSTANTIATE_TEST_SUITE_P(Fenster, Vertrag, ::testing::Range<std::size_t>(0, oeffner().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& i) {
                             return std::string(oeffner()[i.param].name);
                         });

} // namespace rir::vertrag
