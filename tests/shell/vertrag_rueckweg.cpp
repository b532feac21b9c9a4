// The round trip (Rueckweg): when a window closes, what it must show when the
// case opens it again the same way on the same record (`Fall::abschluss`:
// what it showed when it stored, or, left without storing, when it opened),
// and the compare when it is opened again (`Fall::vergleichen`), with the
// record and tab pages it showed chosen again first. A window a step opened
// and the panels laid over a window (`kTafeln`) are opened again right away
// by the same step and compared; visiting every tab page changes nothing
// (Auswahl). The members are declared in vertrag_fall.h; the driver
// (vertrag_treiber.cpp) calls them as windows close and open.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "vertrag_ansicht.h"
#include "vertrag_fall.h"
#include "vertrag_rahmen.h"
#include "vertrag_regeln.h"
#include "vertrag_treiber.h"

namespace rir::vertrag {

namespace {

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

} // namespace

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
    if (const auto u = unterschied(
            r.erwartet, jetzt, [&](const std::string& e) { return ungleich_erlaubt(r.fenster, e) || ja_gesetzt(e); }, true))
        fehler(r.fenster, "Rueckweg",
               "opened again on the same record, " + u->element + " shows " + kurz(u->gezeigt) + " where it " +
                   u->vorher() + " when it was " + r.wie,
               element_name(u->element));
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
        a.sichtbar.insert(seite.sichtbar.begin(), seite.sichtbar.end());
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
        // The keys before the last chose the record (a key of a picture),
        // which stays chosen: pressed again they would choose the next one.
        if (!h.tasten.empty()) {
            q->setFocus(Qt::TabFocusReason);
            QTest::keyClick(q, h.tasten.back());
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
            }, true);
            if (u)
                fehler(s.name, "Rueckweg",
                       std::string(t.name) + " opened again on the same record, " + u->element + " shows " +
                           kurz(u->gezeigt) + " where it " + u->vorher() + " when it was " +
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

} // namespace rir::vertrag
