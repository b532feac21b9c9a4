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
//               switch dates;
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
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QKeyEvent>
#include <QTimer>

#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "../../bench/common/grosses_projekt.h"
#include "../model/altdatei_hilfe.h"
#include "fenster_registrieren.h"
#include "folge.h"
#include "model/ableitungen.h"
#include "model/projektdatei.h"
#include "platform/speicher_adapter.h"
#include "sendepruefung.h"
#include "shell/dateiablauf.h"
#include "shell/haupt.h"
#include "shell/start.h"
#include "link/dienste/uhrpanel.h"
#include "link/leitung.h"
#include "sim_programm.h"
#include "tastatur.h"

using namespace rir;

namespace {

// Fault classes known open: a case whose first finding is one of these is
// not counted as failed. Each entry names why it is still open;
// RIR_VERTRAG_ALLE=1 ignores the list.
struct Offen {
    const char* fenster;
    const char* pruefung;
    const char* element;   // the box concerned (its name's beginning), "" for any
    const char* was;
};
const std::vector<Offen> kOffen = {};

// The editors that take their edits over with OK and ask before Escape drops them.
const std::set<std::string> kFragendeEditoren = {
    "Actmask", "Actmask_uhr", "Actmask_timer", "Actmask_init", "Dimmermode", "Storentimer",
    "IP_Kameras", "Uhr_Astro", "Form_Setup_uhr", "Wetterlogik", "Enocean_Definition"};

// Windows that store what they show as the user edits, so every close keeps
// it, Escape included, by design. Their own sequence tests check that the
// project equals what they show after every step. The weather editor stores
// the page of a function whenever it is left, by a tab or by closing (its
// condition page asks before Escape drops it).
const std::set<std::string> kSpeichernBeimSchliessen = {"Einmask8", "Einmask", "Uhr", "Timer_trepp", "RARodo_Form",
                                                        "Wetterlogik"};

// Windows whose buttons act at once: the transfer window erases and sends
// when asked and keeps in the project what that changed (the flags of what
// the next transfer sends, the identity). Closing it has nothing to cancel,
// so its closing must change nothing by itself.
const std::set<std::string> kWirktSofort = {"Init_flash"};

// Check boxes whose tick alone holds no data: the activity box of a switch
// row ticked without a function leaves the row inactive (code 0) until a
// function is chosen, so Escape has nothing to drop and OK nothing to store.
bool ohne_eigene_daten(const std::string& fenster, const std::string& box) {
    return (fenster == "Actmask" || fenster == "Actmask_uhr" || fenster == "Actmask_timer") && box.rfind("Check1(", 0) == 0;
}

// Questions whose "Nein" goes on without what was asked: "Noch speichern?"
// drops the unsaved changes for the project opened or made next.
const std::set<std::string> kNeinGehtWeiter = {"Noch speichern?"};

const std::vector<std::string> kTexte = {
    "", "0", "1", "5", "-1", "7", "99999", "1.30", "05.00.00", "00.10.00", "01.59.59", "12:00", "30.3.2025",
    "30.03.2025", "31.02.2026", "abc", "x", std::string(300, 'W'), "ÄÖÜß", "1,5", " 7 ", "255", "256", "60.002",
    "6000x", "Küche Süd"};

struct Zahlen {
    std::vector<int> v;
    std::size_t i = 0;
    int operator()(int n) {
        if (n <= 0 || i >= v.size()) return 0;
        return v[i++] % n;
    }
};

std::string inhalt(const Projekt& p) { return Projektdatei_erzeugen(p, "910"); }

std::string lesen(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string name_von(const QWidget* w) {
    QString n = w->objectName();
    if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
    return n.toStdString();
}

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

std::string ohne_kaufmannsund(QString t) { return t.remove('&').trimmed().toStdString(); }

// A control a user can reach: shown, enabled and not covered by another.
bool erreichbar(QWidget* c) {
    if (!c->isVisible() || !c->isEnabled() || c->width() < 2 || c->height() < 2) return false;
    QWidget* fenster = c->window();
    QWidget* oben = fenster->childAt(c->mapTo(fenster, c->rect().center()));
    return oben == c || (oben && c->isAncestorOf(oben));
}

template <class T> std::vector<T*> erreichbare(QWidget* w) {
    std::vector<T*> r;
    for (T* c : w->findChildren<T*>())
        if (erreichbar(c)) r.push_back(c);
    return r;
}

struct Fall;

struct Zufallsmelder : Melder {
    Fall* f = nullptr;
    int gezeigt = 0, ja = 0;
    int nein = 0;              // "Nein" or "Abbrechen" where that keeps things as they are
    bool schliessen = false;   // the driver closes: a question is answered "Ja" where it can be
    std::deque<Knopf> vorgegeben;   // an aimed step's answers, for the next boxes that offer them
    Knopf zeigen(const Meldung& m) override;
    void piep() override {}
};

struct Zufallsdialoge : Dateidialoge {
    Fall* f = nullptr;
    std::optional<Speichern_Wahl> fest;   // the final save answers this
    std::optional<int> filter;            // an aimed step's file type, for the next "Speichern unter"
    std::optional<Oeffnen_Wahl> oeffnen(const std::string&) override;
    std::optional<Speichern_Wahl> speichern_unter(const std::string&, const std::string&, int) override;
    std::optional<std::string> export_iel(const std::string&, const std::string&) override;
};

// One window (or the clock panel) while the driver works in it.
struct Sitzung {
    std::string name;
    std::string inhalt_vorher;
    std::array<std::string, 21> sowi_vorher;
    std::string inhalt_vor_schritt;   // the project before the step now taken
    bool bearbeitet = false;   // a box shows typing nothing has taken over or refused yet
    QPointer<QWidget> box;     // the box typed into last
    QString getippt;           // and what it took
    // What each box showed when it was first touched: typing it back is no edit.
    std::map<const QWidget*, QString> anfang;
    void bearbeiten(QWidget* c, const QString& vorher, const QString& jetzt) {
        const QString& erst = anfang.emplace(c, vorher).first->second;
        if (jetzt == erst) {
            if (box == c) bearbeitet = false;
            return;
        }
        bearbeitet = true;
        box = c;
        getippt = jetzt;
    }
};

struct Fall {
    QTemporaryDir dir;
    Zufallsmelder melder;
    TestUhr uhr;
    Einstellungsspeicher speicher{dir.filePath("s.ini")};
    Kontext k{melder, uhr, speicher, 11};
    Zufallsdialoge dialoge;
    std::unique_ptr<Haupt> h;
    Zahlen z;
    int budget = 40;
    // Opened through the launcher as an editor opens it: the editor that
    // opens it sets the mark when it closes, so the mark is not this window's.
    bool ohne_aufrufer = false;
    int tiefe = 0;
    std::set<QWidget*> getrieben;   // the windows being driven now
    std::vector<std::string> log;
    std::string fehler_fenster, fehler_pruefung, fehler_text, fehler_element;
    std::string gespeichert;         // the project as the file last saved holds it
    std::string datei_bytes;         // the bytes of that file
    std::string datei_pfad;

    // RIR_VERTRAG_LOG=1 prints every step as it happens.
    void notiz(std::string zeile) {
        static const bool zeigen = std::getenv("RIR_VERTRAG_LOG") != nullptr;
        if (zeigen) std::fprintf(stderr, "%s\n", zeile.c_str());
        log.push_back(std::move(zeile));
    }

    Fall() {
        melder.f = this;
        dialoge.f = this;
    }

    std::string datei(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }

    void fehler(const std::string& fenster, const std::string& pruefung, const std::string& text,
                const std::string& element = {}) {
        if (!fehler_pruefung.empty()) return;
        fehler_element = element;
        fehler_fenster = fenster;
        fehler_pruefung = pruefung;
        fehler_text = text;
        notiz("!! " + fenster + " / " + pruefung + ": " + text);
    }
    bool gescheitert() const { return !fehler_pruefung.empty(); }

    // The project as its file would hold it, rendered again only when memory changed.
    std::unique_ptr<Projekt> gerendert_von;
    std::string gerendert;
    const std::string& inhalt_jetzt() {
        Projekt& p = k.p();
        if (gerendert_von) {
            const i16 mark = p.Projekt_geaendert;
            p.Projekt_geaendert = gerendert_von->Projekt_geaendert;
            const bool gleich = p == *gerendert_von;
            p.Projekt_geaendert = mark;
            if (gleich) return gerendert;
        }
        gerendert_von = std::make_unique<Projekt>(p);
        gerendert = inhalt(p);
        return gerendert;
    }

    // The saved state follows the file on disk: a save or an open changes it.
    void gespeichert_nachfuehren() {
        const Projekt& p = k.p();
        if (p.Projekt_Pfad == "Namenlos") return;
        const std::string pfad = p.Projekt_Pfad + ".qel";
        const std::string bytes = lesen(pfad);
        if (pfad == datei_pfad && bytes == datei_bytes) return;
        datei_pfad = pfad;
        datei_bytes = bytes;
        if (!ist_aktuelles_format(p.Dateityp)) {
            gespeichert = inhalt_jetzt();   // an older file: what its reader made of it
            return;
        }
        Zufall zz(1);
        auto q = neues_projekt(zz);
        Projekt_loeschen(*q, zz);
        Projektdatei_einlesen(*q, bytes);
        gespeichert = inhalt(*q);
    }

    // An editor marks when it closes, so an unmarked change counts once the
    // user is back in the main window (`zurueck`); a mark without a change
    // counts at once.
    bool zuletzt_markiert = false;   // the mark as the last check saw it
    void markierung_pruefen(const std::string& fenster, bool vorher_markiert, bool zurueck) {
        gespeichert_nachfuehren();
        const std::string& jetzt = inhalt_jetzt();
        zuletzt_markiert = k.p().Projekt_geaendert != 0;
        if (zurueck && !ohne_aufrufer && k.p().Projekt_geaendert == 0 && jetzt != gespeichert)
            fehler(fenster, "Markierung", "the project differs from its file but is not marked");
        if (k.p().Projekt_geaendert != 0 && !vorher_markiert && jetzt == gespeichert)
            fehler(fenster, "Markierung", "marked though nothing differs from the file");
    }

    void senden_pruefen(const std::string& fenster, bool ganz) {
        if (const auto feld = test::nicht_sendbar(k, ganz))
            fehler(fenster, "Senden", "the transfer would refuse " + *feld);
    }

    // A step whose questions were refused, none answered "Ja", changes nothing.
    void nein_pruefen(const std::string& fenster, const std::string& vorher, int ja, int nein) {
        if (gescheitert() || melder.nein == nein || melder.ja != ja) return;
        if (inhalt_jetzt() != vorher) fehler(fenster, "Nein", "a question answered \"Nein\" or \"Abbrechen\" changed the project");
    }

    // ---- driving ----

    // Called from the event loop of every window that opens.
    void treiben(QPointer<QWidget> w, bool panel = false);
    enum class Art { Tippen, Waehlen, Ankreuzen, Knopf, Klick, Tab, Escape, Schliessfeld, Return, Abbrechen };
    Art schritt(QWidget* w, Sitzung& s, bool panel);
    // An aimed step: in window `fenster`, one of `elemente` (by name), with
    // one of `texte` typed or tab `reiter` chosen; the boxes that follow get
    // one of `antworten`, a file window for saving one of `filter`.
    struct Ziel {
        std::string fenster;
        Art art;
        std::vector<std::string> elemente = {};
        std::vector<std::string> texte = {};
        std::vector<Knopf> antworten = {};
        std::vector<int> filter = {};
    };
    std::vector<std::vector<Ziel>> weg;   // per step one of its choices
    std::size_t weg_i = 0;
    std::optional<Art> gezielt(QWidget* w, Sitzung& s, const Ziel& z);
    Art tippen_in(QWidget* c, Sitzung& s, const std::string& t);
    void schliessen(QPointer<QWidget> w, Sitzung& s, bool panel);
    void nach_schritt(QPointer<QWidget> w, Sitzung& s, Art art, bool markiert, int boxen, int ja, bool panel);
};

Knopf Zufallsmelder::zeigen(const Meldung& m) {
    ++gezeigt;
    const auto knoepfe = knoepfe_von(m.knoepfe);
    Knopf k = knoepfe.front();
    if (!vorgegeben.empty() && std::find(knoepfe.begin(), knoepfe.end(), vorgegeben.front()) != knoepfe.end()) {
        k = vorgegeben.front();
        vorgegeben.pop_front();
    } else if (schliessen) {
        for (Knopf b : knoepfe)
            if (b == Knopf::Ja) k = b;
    } else {
        k = knoepfe[static_cast<std::size_t>(f->z(static_cast<int>(knoepfe.size())))];
    }
    if (k == Knopf::Ja) ++ja;
    if ((k == Knopf::Nein || k == Knopf::Abbrechen) && !kNeinGehtWeiter.count(m.titel)) ++nein;
    f->notiz("  Box \"" + m.text.substr(0, 70) + "\" -> " + knopf_text(k));
    return k;
}

std::optional<Oeffnen_Wahl> Zufallsdialoge::oeffnen(const std::string&) {
    if (f->z(2) == 0 || f->datei_pfad.empty()) return std::nullopt;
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
    // The questions of a window opened by a step belong to that window's own
    // steps, not to the step that opened it.
    const int nein_vorher = melder.nein;
    Sitzung s{name_von(w), inhalt_jetzt(), k.einstellungen.Sowi_Zeit};
    notiz("Fenster " + s.name);
    markierung_pruefen(s.name, zuletzt_markiert, false);   // opening marks nothing
    // The aimed steps of this window come first; the next one may belong to
    // a window this step opens.
    while (weg_i < weg.size() && weg[weg_i].front().fenster == s.name && w && w->isVisible() && !gescheitert()) {
        const auto& wahl = weg[weg_i++];
        const Ziel& ziel = wahl[static_cast<std::size_t>(z(static_cast<int>(wahl.size())))];
        const bool markiert = k.p().Projekt_geaendert != 0;
        const int boxen = melder.gezeigt, ja = melder.ja, nein = melder.nein;
        const std::string vorher = inhalt_jetzt();
        s.inhalt_vor_schritt = vorher;
        const std::optional<Art> a = gezielt(w, s, ziel);
        if (!a) {
            fehler(s.name, "Ziel", "the aimed step finds none of its controls");
            break;
        }
        nach_schritt(w, s, *a, markiert, boxen, ja, panel);
        nein_pruefen(s.name, vorher, ja, nein);
    }
    const int n = tiefe > 3 ? 0 : 1 + z(12);
    for (int i = 0; i < n && budget > 0 && w && w->isVisible() && !gescheitert(); ++i) {
        --budget;
        const bool markiert = k.p().Projekt_geaendert != 0;
        const int boxen = melder.gezeigt, ja = melder.ja, nein = melder.nein;
        const std::string vorher = inhalt_jetzt();
        s.inhalt_vor_schritt = vorher;
        const Art a = schritt(w, s, panel);
        nach_schritt(w, s, a, markiert, boxen, ja, panel);
        nein_pruefen(s.name, vorher, ja, nein);
    }
    if (w && w->isVisible()) schliessen(w, s, panel);
    melder.nein = nein_vorher;
    --tiefe;
    // A window opened later may get the address of this one.
    getrieben.erase(roh);
}

Fall::Art Fall::schritt(QWidget* w, Sitzung& s, bool panel) {
    static const Art arten[] = {Art::Tippen, Art::Tippen,    Art::Tippen, Art::Tippen, Art::Waehlen, Art::Waehlen,
                                Art::Waehlen, Art::Ankreuzen, Art::Ankreuzen, Art::Knopf, Art::Knopf,  Art::Knopf,
                                Art::Knopf,  Art::Klick,     Art::Klick,  Art::Tab,    Art::Escape, Art::Schliessfeld,
                                Art::Return};
    const Art a = arten[z(static_cast<int>(std::size(arten)))];
    switch (a) {
    case Art::Tippen: {
        std::vector<QWidget*> boxen;
        for (QLineEdit* c : erreichbare<QLineEdit>(w))
            if (!c->isReadOnly()) boxen.push_back(c);
        for (QPlainTextEdit* c : erreichbare<QPlainTextEdit>(w))
            if (!c->isReadOnly()) boxen.push_back(c);
        if (boxen.empty()) break;
        QWidget* c = boxen[static_cast<std::size_t>(z(static_cast<int>(boxen.size())))];
        return tippen_in(c, s, kTexte[static_cast<std::size_t>(z(static_cast<int>(kTexte.size())))]);
    }
    case Art::Waehlen: {
        std::vector<QWidget*> listen;
        for (QComboBox* c : erreichbare<QComboBox>(w)) listen.push_back(c);
        for (QAbstractItemView* c : erreichbare<QAbstractItemView>(w)) listen.push_back(c);
        for (QTabBar* c : erreichbare<QTabBar>(w)) listen.push_back(c);
        if (listen.empty()) break;
        QWidget* c = listen[static_cast<std::size_t>(z(static_cast<int>(listen.size())))];
        if (auto* reiter = qobject_cast<QTabBar*>(c)) {
            if (reiter->count() == 0) break;
            const int ziel = z(reiter->count());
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
        QAbstractButton* c = kaesten[static_cast<std::size_t>(z(static_cast<int>(kaesten.size())))];
        notiz("  Ankreuzen " + name_von(c));
        const int boxen_vorher = melder.gezeigt;
        const bool war = c->isChecked();
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
        if (c && c->isChecked() != war && melder.gezeigt == boxen_vorher && qobject_cast<QCheckBox*>(c) &&
            !ohne_eigene_daten(s.name, name_von(c)))
            s.bearbeiten(c, war ? QStringLiteral("1") : QStringLiteral("0"),
                         c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        break;
    }
    case Art::Knopf: {
        std::vector<QAbstractButton*> knoepfe;
        for (QAbstractButton* c : erreichbare<QAbstractButton>(w))
            if (!c->isCheckable()) knoepfe.push_back(c);
        if (knoepfe.empty()) break;
        QAbstractButton* c = knoepfe[static_cast<std::size_t>(z(static_cast<int>(knoepfe.size())))];
        notiz("  Knopf " + name_von(c) + " \"" + ohne_kaufmannsund(c->text()) + "\"");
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
        QWidget* c = alle[static_cast<std::size_t>(z(static_cast<int>(alle.size())))];
        const QPoint wo(z(c->width()), z(c->height()));
        const bool rechts = z(3) == 0;
        notiz(std::string("  Klick ") + (rechts ? "rechts " : "") + name_von(c));
        // A left click on "Abbrechen" cancels, as pressing it does.
        const auto* b = qobject_cast<QAbstractButton*>(c);
        const std::string text = b ? ohne_kaufmannsund(b->text()) : std::string();
        QTest::mouseClick(c, rechts ? Qt::RightButton : Qt::LeftButton, {}, wo);
        if (!rechts && (text == "Abbrechen" || text == "Abbruch")) return Art::Abbrechen;
        break;
    }
    case Art::Tab: {
        notiz("  Tab");
        QWidget* ziel = QApplication::focusWidget();
        QTest::keyClick(ziel && ziel->window() == w->window() ? ziel : w, Qt::Key_Tab);
        break;
    }
    case Art::Escape:
    case Art::Return: {
        notiz(a == Art::Escape ? "  Escape" : "  Return");
        QWidget* ziel = QApplication::focusWidget();
        if (!ziel || ziel->window() != w->window()) ziel = w;
        QTest::keyClick(ziel, a == Art::Escape ? Qt::Key_Escape : Qt::Key_Return);
        break;
    }
    case Art::Schliessfeld:
        if (panel) break;
        notiz("  Schliessfeld");
        w->close();
        break;
    }
    return a;
}

Fall::Art Fall::tippen_in(QWidget* c, Sitzung& s, const std::string& t) {
    auto text = [c] {
        if (auto* l = qobject_cast<QLineEdit*>(c)) return l->text();
        return static_cast<QPlainTextEdit*>(c)->toPlainText();
    };
    const QString vorher = text();
    const int boxen_vorher = melder.gezeigt;
    notiz("  Tippen " + name_von(c) + " \"" + t.substr(0, 20) + "\"");
    c->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
    if (t.empty())
        QTest::keyClick(c, Qt::Key_Delete);
    else
        tippen(c, QString::fromStdString(t));
    if (text() != vorher && text() == QString::fromStdString(t) && melder.gezeigt == boxen_vorher)
        s.bearbeiten(c, vorher, text());
    return Art::Tippen;
}

std::optional<Fall::Art> Fall::gezielt(QWidget* w, Sitzung& s, const Ziel& ziel) {
    std::vector<QWidget*> kandidaten;
    for (const std::string& e : ziel.elemente)
        for (QWidget* c : w->findChildren<QWidget*>(QString::fromStdString(e)))
            if (erreichbar(c)) kandidaten.push_back(c);
    if (kandidaten.empty() && !ziel.elemente.empty()) return std::nullopt;
    QWidget* c = kandidaten.empty() ? nullptr : kandidaten[static_cast<std::size_t>(z(static_cast<int>(kandidaten.size())))];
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
        auto* reiter = qobject_cast<QTabBar*>(c);
        if (!reiter || reiter->count() == 0) return std::nullopt;
        const int i = z(reiter->count());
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
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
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
    default:
        return std::nullopt;
    }
    melder.vorgegeben.clear();
    dialoge.filter.reset();
    return a;
}

void Fall::nach_schritt(QPointer<QWidget> w, Sitzung& s, Art art, bool markiert, int boxen, int ja, bool panel) {
    if (gescheitert()) return;
    const bool zu = !w || !w->isVisible();
    markierung_pruefen(s.name, markiert, zu && tiefe == 1);
    senden_pruefen(s.name, false);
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
    if (zu) {
        notiz("  (zu)");
        senden_pruefen(s.name, true);
        const std::string& basis = kWirktSofort.count(s.name) ? s.inhalt_vor_schritt : s.inhalt_vorher;
        if (abbruch && melder.ja == ja && !kSpeichernBeimSchliessen.count(s.name) &&
            (jetzt != basis || k.einstellungen.Sowi_Zeit != s.sowi_vorher))
            fehler(s.name, "Abbrechen", "closing without \"Ja\" changed the project or the settings");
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

void Fall::schliessen(QPointer<QWidget> w, Sitzung& s, bool panel) {
    melder.schliessen = true;
    for (int versuch = 0; versuch < 6 && w && w->isVisible(); ++versuch) {
        const bool markiert = k.p().Projekt_geaendert != 0;
        const int boxen = melder.gezeigt, ja = melder.ja;
        s.inhalt_vor_schritt = inhalt_jetzt();
        Art a = Art::Escape;
        if (versuch == 1 && !panel) {
            a = Art::Schliessfeld;
            notiz("  Schliessfeld (Ende)");
            w->close();
        } else if (versuch >= 2) {
            // The window's own way out.
            for (QAbstractButton* c : erreichbare<QAbstractButton>(w)) {
                const std::string t = ohne_kaufmannsund(c->text());
                if (t == "Abbrechen" || t == "OK" || t == "Schliessen" || t == "Schließen" || t == "Zurück" ||
                    t == "Ende" || t == "Beenden" || t == "Abbruch") {
                    notiz("  Knopf \"" + t + "\" (Ende)");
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
    }
    melder.schliessen = false;
    if (w && w->isVisible()) {
        fehler(s.name, "Blockiert", "the window stays open after Escape, the close box and its buttons");
        if (auto* d = qobject_cast<QDialog*>(w.data()))
            d->reject();
        else
            w->hide();
    }
}

// Hands every window that opens, and every popup menu, to the driver.
struct Wache : QObject {
    Fall* f = nullptr;
    QWidget* haupt = nullptr;
    bool eventFilter(QObject* o, QEvent* e) override {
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
                const int i = fall->z(static_cast<int>(a.size()) + 1);
                if (i == static_cast<int>(a.size())) {
                    fall->notiz("  Menü: Escape");
                    QTest::keyClick(m, Qt::Key_Escape);
                    return;
                }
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

void typisch_fuellen(Projekt& p) {
    for (std::size_t k = 0; k < 3; ++k) {
        p.Kombi_belegt[k] = 1;
        p.Kombi_Standort[k] = "Erdgeschoss";
        p.Kombi_Bezeichnung[k] = "Raum " + std::to_string(k);
    }
    p.Apparat_Typ[0] = 1;
    p.Apparat_Adresse[0] = "10";
    p.Apparat_Anzahl[0] = "1";
    p.Apparat_Typ[16] = 14;
    p.Apparat_Adresse[16] = "12";
    p.Apparat_Anzahl[16] = "1";
    for (std::size_t i = 0; i < 6; ++i) {
        p.Ausgangsname[i] = "Licht " + std::to_string(i);
        p.Dimmername[i] = "Dimmer " + std::to_string(i);
    }
    p.Timername[0] = "Treppenhaus";
}

struct Projektwahl {
    Fuellung fuellung;
    std::string typ;   // the type it is saved in
};

std::string beschreiben(const Projektwahl& w) {
    static const char* namen[] = {"leer", "typisch", "voll", "alt"};
    return std::string(namen[static_cast<int>(w.fuellung)]) + " " + w.typ;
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
        if (w.fuellung == Fuellung::Typisch) typisch_fuellen(*p);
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
};

using A = Fall::Art;
using Z = Fall::Ziel;
// Times a weather box must not take as they are: no time, out of range, empty.
const std::vector<std::string> kFalscheZeiten = {"abc", "99.99.99", "25.61.00", "1.30", "", "-1", "6000x", "12:00"};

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
std::function<void(Fall&)> starter(const char* name) {
    return [name](Fall& f) { f.k.starter.oeffnen(name, f.k, f.h.get()); };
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
        {"Command5",
         [](Fall& f) {
             knopf("Command5")(f);
             QApplication::processEvents();
             QWidget* panel = &f.h->uhrpanel();
             if (panel->isVisible()) f.treiben(panel, true);
         }},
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
        // Aimed: "Speichern unter" an older type from the file window, on
        // projects that hold app data and EnOcean data.
        {"Speichern_unter_alt", knopf("Dateien"), false,
         {{Z{"Datei", A::Knopf, {"Command1"}, {}, {}, {2, 3}}}},
         {3}},
    };
    return o;
}

// The simulated controller (clean), shared by the cases of one program run.
test::Simprozess* simulator() {
    static std::unique_ptr<test::Simprozess> s = [] {
        // A loaded machine may start it slowly: a few tries.
        for (int versuch = 0; versuch < 4; ++versuch) {
            auto p = std::make_unique<test::Simprozess>();
            if (p->starten(true, {})) return p;
        }
        return std::unique_ptr<test::Simprozess>();
    }();
    return s.get();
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
    f.z.v = *rc::gen::resize(150, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, 1 << 20)));
    f.notiz("Projekt " + beschreiben(wahl));

    test::Simprozess* sim = simulator();
    const bool sim_laeuft = sim != nullptr;
    RC_ASSERT(sim_laeuft);
    fenster_registrieren(f.k);
    f.h = std::make_unique<Haupt>(f.k);
    f.h->anzeige.gruss = [](Gruss&) { return Gruss::Ausgang::Weiter; };
    f.h->anzeige.dialoge = &f.dialoge;
    RC_ASSERT(f.h->Form_Load());
    f.k.link.ComArt = 1;
    f.k.link.HostName = f.k.link.HostNameIP = "127.0.0.1";
    f.k.link.HostPort = std::stoi(sim->ort);
    Schnittstelle_setzen(f.k.link);
    projekt_oeffnen(f, wahl);
    test::aktiv_zeigen(*f.h);
    if (const auto feld = test::nicht_sendbar(f.k)) RC_FAIL("the project as opened cannot be sent: " + *feld);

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
    qApp->removeEventFilter(&wache);
    if (!f.gescheitert() && f.weg_i < f.weg.size())
        f.fehler(f.weg[f.weg_i].front().fenster, "Ziel", "the aimed steps did not reach this window");
    if (QWidget* rest = QApplication::activeModalWidget()) f.fehler(name_von(rest), "Blockiert", "a modal window is left open");

    // What the main window's "Speichern" does now, then read back and derive again.
    if (!f.gescheitert()) {
        f.markierung_pruefen("Haupt", true, true);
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
        if (nach != vor) f.fehler(f.log.size() > 2 ? "Haupt" : "Haupt", "Ableiten", "the save's derivation changed the project");
        f.gespeichert_nachfuehren();
        if (!f.gescheitert() && nach != f.gespeichert && (p.Projekt_geaendert == 0 || f.melder.gezeigt == boxen))
            f.fehler("Haupt", "Speichern", "the file holds less than memory and nobody was told");
        if (!f.gescheitert()) {
            Ableitungen(p);
            if (inhalt(p) != nach) f.fehler("Haupt", "Ableiten", "deriving the saved project changed it");
        }
    }
    f.h.reset();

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
        if (bekannt) return;
        std::string text;
        for (const std::string& zeile : f.log) text += zeile + "\n";
        RC_FAIL(f.fehler_fenster + " / " + f.fehler_pruefung + ": " + f.fehler_text + "\n" + text);
    }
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

} // namespace
