// The driver (see vertrag_treiber.h): the windows driven step by step with
// the checks after each step, their closing, the answers to every box and
// file window, and the watch that hands every window and popup menu to it.
#include "vertrag_treiber.h"

#include <algorithm>

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/meldung.h"
#include "projektsaetze.h"
#include "shell/dokumentation.h"
#include "vertrag_abdeckung.h"
#include "vertrag_ablage.h"
#include "vertrag_ansicht.h"
#include "vertrag_fall.h"
#include "vertrag_rahmen.h"
#include "vertrag_regeln.h"
#include "vertrag_sendungen.h"

namespace rir::vertrag {

namespace {

// An answer that says yes to what the box offers.
bool zustimmend(Knopf k, const std::vector<Knopf>& knoepfe, const std::string& titel) {
    return knoepfe.size() > 1 && !abweisend(k, titel);
}

// A popup menu's entry by its name, or its text where it has none.
std::string menue_eintrag(const QAction* a) {
    return a->objectName().isEmpty() ? "Text " + ohne_kaufmannsund(a->text()) : a->objectName().toStdString();
}

} // namespace

// ---- the answers to boxes and file windows ----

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
            const bool schliesst = kAblehnungSchliesst.count(m.text) > 0 || kAblehnungSchliesst_Titel.count(m.titel) > 0;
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
    if (!dateien.empty()) {
        const std::string d = dateien.front();
        dateien.pop_front();
        f->notiz("  Öffnen: " + d);
        f->datei_geoeffnet = true;
        return Oeffnen_Wahl{d, false};
    }
    if (f->z(2) == 0 || f->datei_pfad.empty()) return std::nullopt;
    f->datei_geoeffnet = true;
    return Oeffnen_Wahl{f->datei_pfad, false};
}
std::optional<Speichern_Wahl> Zufallsdialoge::speichern_unter(const std::string&, const std::string&, int) {
    if (fest) return fest;
    if (!dateien.empty()) {
        const std::string d = dateien.front();
        dateien.pop_front();
        f->notiz("  Speichern unter: " + d);
        return Speichern_Wahl{d, 1};
    }
    if (filter) {
        const int t = *filter;
        filter.reset();
        return Speichern_Wahl{f->datei("unter" + std::to_string(f->z(2)) + ".qel"), t};
    }
    if (f->z(4) == 0) return std::nullopt;
    return Speichern_Wahl{f->datei("unter" + std::to_string(f->z(2)) + ".qel"), 1 + f->z(3)};
}
std::optional<std::string> Zufallsdialoge::export_iel(const std::string&, const std::string&) {
    // An aimed step's file type: the names' export takes a name.
    if (filter) {
        filter.reset();
        return f->datei("export.iel");
    }
    if (f->z(2) == 0) return std::nullopt;
    return f->datei("export.iel");
}

// ---- a window driven step by step ----

void Fall::treiben(QPointer<QWidget> w, bool panel) {
    if (!w || getrieben.count(w.data()) || gescheitert()) return;
    QWidget* const roh = w.data();
    if (auto* d = qobject_cast<QFileDialog*>(roh)) {
        // The documentation's file window: the user takes the name it
        // proposes; asked again after refusing to replace that file, the
        // user cancels. Every other file window the user cancels.
        const bool ersetzen_verweigert = !melder.texte.empty() && melder.texte.back().find("existiert bereits") != std::string::npos &&
                                         melder.antworten.back() != Knopf::Ja;
        if (d->windowTitle() == QString::fromUtf8(kDokumentation_Titel) && !ersetzen_verweigert) {
            notiz("  Dateidialog: vorgeschlagener Name gespeichert");
            auto* knoepfe = d->findChild<QDialogButtonBox*>();
            QPushButton* speichern = knoepfe ? knoepfe->button(QDialogButtonBox::Save) : nullptr;
            if (speichern && speichern->isVisible() && speichern->isEnabled()) QTest::mouseClick(speichern, Qt::LeftButton);
            else static_cast<QDialog*>(d)->accept();
            return;
        }
        // The update's file window: the file the opening laid out for the case.
        if (!update_datei.empty() && d->nameFilters().join(QString()).contains(QStringLiteral("*.s19"))) {
            notiz("  Dateidialog: " + update_datei);
            d->selectFile(QString::fromStdString(update_datei));
            static_cast<QDialog*>(d)->accept();
            return;
        }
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
    bedeutung_beginnen(s);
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
    if (kMarktSofort.count(s.name) && !im_vergleich && !marke_behalten) scheinbar_speichern();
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
    s.einstellungen_vor_schritt = einstellungen_vorher;
    const std::size_t wahlen_ab = wahlen_bisher();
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
    sendeschritt_beginnen(*this, w, s);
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
        bedeutung_pruefen(w, s, projekt_vorher, lage_vorher, wahlen_ab, boxen);
        if (!gescheitert()) tafeln_pruefen(w, s, tafeln_vorher, tafelbilder, inhalt_jetzt() != vorher);
        if (!gescheitert()) innen_wieder_oeffnen(w, s);
    }
    sendeschritt_pruefen(*this, w, s);
    s.bild_voll = false;
}

void Fall::schliessen(QPointer<QWidget> w, Sitzung& s, bool panel) {
    melder.schliessen = true;
    // A panel its own loop ends once the driver returns is left by its exit
    // button, and its closing is not awaited: once that button was pressed.
    const bool schleife = panel && !schleifenpanel_ende.empty();
    bool verlassen = false;
    for (int versuch = 0; versuch < 6 && w && w->isVisible() && !verlassen; ++versuch) {
        const bool markiert = k.p().Projekt_geaendert != 0;
        const int boxen = melder.gezeigt, ja = melder.ja;
        schritt_anfangen(s);
        s.inhalt_vor_schritt = inhalt_jetzt();
        s.innen = innere_seite_offen(w, s.name);
        s.handlung = {};
        s.saetze_innen.clear();
        const auto projekt_vorher = stand_jetzt();
        const test::Fensterlage lage_vorher = test::fensterlage(s.name, w, k);
        s.einstellungen_vor_schritt = einstellungen_text();
        const std::size_t wahlen_ab = wahlen_bisher();
        veraendert_nehmen(s, s.inhalt_vor_schritt, ansicht(w));
        erfassen(w, s);
        sendeschritt_beginnen(*this, w, s);
        Art a = Art::Escape;
        QAbstractButton* ende = nullptr;
        if (schleife && versuch == 0)
            for (QAbstractButton* c : erreichbare<QAbstractButton>(w))
                if (!ende && ohne_kaufmannsund(c->text()) == schleifenpanel_ende) ende = c;
        if (ende) {
            a = Art::Knopf;
            notiz("  Knopf \"" + schleifenpanel_ende + "\" (Ende)");
            s.handlung.name = name_von(ende);
            QTest::mouseClick(ende, Qt::LeftButton, {}, ende->rect().center());
            verlassen = true;
        } else if (versuch == 1 && !panel) {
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
        sendeschritt_pruefen(*this, w, s);
        bedeutung_pruefen(w, s, projekt_vorher, lage_vorher, wahlen_ab, boxen);
    }
    melder.schliessen = false;
    if (w && w->isVisible() && !verlassen) {
        fehler(s.name, "Blockiert", "the window stays open after Escape, the close box and its buttons");
        // Past the window's own refusal, so the case can go on.
        if (auto* d = qobject_cast<QDialog*>(w.data()))
            d->QDialog::done(QDialog::Rejected);
        else
            w->hide();
    }
}

// ---- the watch ----

bool Wache::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::KeyPress) {
        f->wahl_merken(o, e);
        f->bedient_melden(o, e);
    }
    // A tool window that closes gives the keyboard back to the window it
    // belongs to, as the window manager does (the offscreen platform leaves
    // no window active).
    if (e->type() == QEvent::Hide && o->isWidgetType()) {
        auto* t = static_cast<QWidget*>(o);
        if (t->isWindow() && t->windowType() == Qt::Tool && t->parentWidget() && t->parentWidget()->window()->isVisible())
            t->parentWidget()->window()->activateWindow();
    }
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
            const bool gewuenscht = !fall->menue_wahl.empty();
            for (std::size_t j = 0; j < a.size() && gewuenscht; ++j)
                if (menue_eintrag(a[j]) == fall->menue_wahl) i = static_cast<int>(j);
            fall->menue_wahl.clear();
            // A step taken again only to look whose entry the menu no longer
            // offers (a paste used up) chooses nothing else.
            if (i < 0 && gewuenscht && fall->im_vergleich) i = static_cast<int>(a.size());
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
            sendemenue_gewaehlt(*fall);
            m->setActiveAction(a[static_cast<std::size_t>(i)]);
            QTest::keyClick(m, Qt::Key_Return);
        });
        return false;
    }
    // The clock panel's calendar is a window only so it can open beyond the
    // main window's edge: a part of the panel, which the panel's steps
    // operate. (A tool window's flags hold the popup's bits too.)
    if (w->windowType() == Qt::Tool) return false;
    if (w->windowFlags().testFlag(Qt::Popup)) {
        QTimer::singleShot(0, w, [pw] {
            if (pw && pw->isVisible()) pw->hide();
        });
        return false;
    }
    QTimer::singleShot(0, fall->h.get(), [fall, pw] { fall->treiben(pw); });
    return false;
}

} // namespace rir::vertrag
