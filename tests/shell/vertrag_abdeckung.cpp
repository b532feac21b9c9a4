/*
 * Keeps a tally of what the test cases touched and turns it into a list of gaps. While a case
 * runs, the `Fall` methods near the end set bits for the controls a window holds and for the one
 * an event operates, in the record `abdeckung()` hands out. The tally is carried between runs as
 * tab-separated text: `text()` writes it, `lesen()` reads it back, `dazu()` merges it, and
 * `luecken()` looks for missing bits. Scanning a window and recording an event both name a control
 * through `abdeckungsort()`, so their bits meet in one entry.
 */
#include "vertrag_abdeckung.h"

#include <sstream>
#include <string_view>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QString>
#include <QTabBar>
#include <QTextEdit>

#include "inputs4/tasterbild.h"
#include "model/melder.h"
#include "platform/fenster/abdeckung.h"
#include "platform/meldung.h"
#include "tree/bildfeld.h"
#include "vertrag_ansicht.h"
#include "vertrag_fall.h"

namespace rir::test {

namespace {

// The check counts a question as one whichever record it names in brackets
// ("Der Apparat Typ 12 (…, Adresse 4) wird … gelöscht"): its answers take the
// same way for every device. (The cases' guidance keeps the text as asked.)
std::string frage_ohne_satz(const std::string& schluessel) {
    // Only a pair with no brackets inside it matches, so of nested pairs the inner one is
    // replaced: "(a (b) c)" becomes "(a (…) c)".
    static const QRegularExpression klammer(QStringLiteral("\\([^()]*\\)"));
    return QString::fromStdString(schluessel).replace(klammer, QStringLiteral("(…)")).toStdString();
}

// Controls and questions no case can reach, each with the reason: by
// window, the beginning of the control's place (or "Frage: " and the
// beginning of the question) and, for a question, the button it cannot be
// answered with ("" any).
struct Unerreichbar {
    const char* fenster;
    const char* was;
    const char* knopf;
    const char* grund;
};
// Places are compared by their beginning, so the open bracket matters: "Text8(" fits the array
// counted as "Text8(#)" but not a Text80, while a bare "Text2" would fit Text20 too.
const std::vector<Unerreichbar> kUnerreichbar = {
    {"Setup", "Frame3/CBCOM", "",
     "a COM number is greyed while the machine has no serial device for it; the test machine has none"},
    {"IP_Kameras", "Frame1/Check2(", "", "Video In is shown greyed: it follows the camera's type"},
    {"IP_Kameras", "Frame1/Check3(", "", "Audio In is shown greyed: it follows the camera's type"},
    {"IP_Kameras", "Frame1/Check4(", "", "Audio Out is shown greyed: it follows the camera's type"},
    {"IP_Kameras", "Text8(", "", "a field the camera's record holds, never shown"},
    {"IP_Kameras", "Text9(", "", "a field the camera's record holds, never shown"},
    {"IP_Kameras", "Text10(", "", "a field the camera's record holds, never shown"},
    {"IP_Kameras", "Text11(", "", "a field the camera's record holds, never shown"},
    {"IP_Kameras", "Text12(", "", "a field the camera's record holds, never shown"},
    {"Bootloader", "Command9", "",
     "the update over a COM port is offered only while the program talks over one; the cases talk to the simulated "
     "controller over TCP, the test machine having no serial device"},
    {"Bootloader", "Frame2/Option1(", "",
     "the character delay of an update over a COM port, shown by that update only; the cases talk over TCP"},
    {"Wetterdisplay", "Text2", "", "hidden when the window loads and never shown"},
    {"Actmask_timer", "Frame7/Combo3(", "", "the dimmer lock is shown for clock entries only, never for a timer event"},
    {"Haupt", "Frage: Der Dateityp", "&Nein",
     "asked outside a window only by the save each case ends with, which goes ahead to compare the file; a user's "
     "save asks it in the file window, where it gets every answer"},
};

const char* unerreichbar(const std::string& fenster, const std::string& was, const std::string& knopf) {
    // The window must match exactly, the place or question by its beginning (`rfind` at position
    // 0), and the button only where the entry names one. The first entry that fits gives the
    // reason.
    for (const Unerreichbar& u : kUnerreichbar)
        if (fenster == u.fenster && was.rfind(u.was, 0) == 0 && (!*u.knopf || knopf == u.knopf)) return u.grund;
    // Null means no entry explains the gap; `luecken` turns it into an empty `grund`.
    return nullptr;
}

} // namespace

// Bits are joined with OR and windows by set insertion, so the order of merging does not matter
// and merging the same record twice changes nothing.
void Abdeckung::dazu(const Abdeckung& a) {
    for (const auto& [f, e] : a.elemente)
        for (const auto& [n, b] : e) elemente[f][n] |= b;
    for (const auto& [f, q] : a.fragen)
        for (const auto& [t, k] : q) {
            auto& x = fragen[f][t];
            x.first |= k.first;
            x.second |= k.second;
        }
    mit_aenderung.insert(a.mit_aenderung.begin(), a.mit_aenderung.end());
}

// One line per entry, led by its kind: E control, F question, A window with a change. Names must
// hold no tab or newline, since `lesen` splits on both; `frage_schluessel` turns such whitespace
// in a question into spaces.
std::string Abdeckung::text() const {
    std::ostringstream o;
    for (const auto& [f, e] : elemente)
        for (const auto& [n, b] : e) o << "E\t" << f << '\t' << n << '\t' << b << '\n';
    for (const auto& [f, q] : fragen)
        for (const auto& [t, k] : q) o << "F\t" << f << '\t' << t << '\t' << k.first << '\t' << k.second << '\n';
    for (const auto& f : mit_aenderung) o << "A\t" << f << '\n';
    return o.str();
}

// The reverse of `text()`. A line with another letter or field count is skipped, but the bit
// fields must be numbers, as `std::stoi` throws otherwise.
Abdeckung Abdeckung::lesen(const std::string& text) {
    Abdeckung a;
    std::istringstream i(text);
    std::string zeile;
    while (std::getline(i, zeile)) {
        std::vector<std::string> t;
        std::size_t von = 0;
        for (std::size_t bis; (bis = zeile.find('\t', von)) != std::string::npos; von = bis + 1)
            t.push_back(zeile.substr(von, bis - von));
        // The rest after the last tab is always added, so even an empty line yields one field and
        // `t[0]` exists.
        t.push_back(zeile.substr(von));
        if (t[0] == "E" && t.size() == 4) a.elemente[t[1]][t[2]] |= std::stoi(t[3]);
        if (t[0] == "F" && t.size() == 5) {
            // Several questions may fold into this one key once their brackets are gone, hence the
            // OR instead of an assignment.
            auto& x = a.fragen[t[1]][frage_ohne_satz(t[2])];
            x.first |= std::stoi(t[3]);
            x.second |= std::stoi(t[4]);
        }
        if (t[0] == "A" && t.size() == 2) a.mit_aenderung.insert(t[1]);
    }
    return a;
}

std::vector<Luecke> luecken(const Abdeckung& a) {
    std::vector<Luecke> r;
    auto dazu = [&](const std::string& f, const std::string& was, const std::string& knopf) {
        // Looked up before the button's text is appended to `was`; the button is compared on its
        // own.
        const char* g = unerreichbar(f, was, knopf);
        r.push_back({f, was + (knopf.empty() ? "" : " (" + knopf + ")"), g ? g : ""});
    };
    for (const auto& [f, e] : a.elemente) {
        // Without a change seen in the window, its buttons are not asked to have been pressed
        // after one.
        const bool aenderung = a.mit_aenderung.count(f) > 0;
        for (const auto& [n, b] : e) {
            // Only the first missing stage is reported. With a change seen, a push button at 23
            // (1+2+4+16) lacks 8 and is listed as never pressed after a change; at 31 it is no
            // gap.
            if (!(b & kErreichbar)) dazu(f, n + ": nie erreichbar", "");
            else if (!(b & kBedient)) dazu(f, n + ": nie bedient", "");
            else if ((b & kKnopf) && aenderung && !(b & kNachAenderung)) dazu(f, n + ": nie nach einer Änderung gedrückt", "");
        }
    }
    for (const auto& [f, q] : a.fragen)
        for (const auto& [t, k] : q)
            for (const Knopf b : {Knopf::OK, Knopf::Abbrechen, Knopf::Abbruch, Knopf::Wiederholen, Knopf::Ignorieren,
                                  Knopf::Ja, Knopf::Nein})
                if ((k.first & (1 << static_cast<int>(b))) && !(k.second & (1 << static_cast<int>(b))))
                    dazu(f, "Frage: " + t, knopf_text(b));
    return r;
}

// Quotes go first, so digits inside them vanish with the name: `Uhr 12 "Bad 3"` becomes `Uhr #
// "…"`. Questions alike in their first 120 characters after this count as one.
std::string frage_schluessel(const std::string& text) {
    QString t = QString::fromStdString(text);
    static const QRegularExpression zitat(QStringLiteral("\"[^\"]*\"|„[^“]*“|'[^']*'"));
    static const QRegularExpression zahl(QStringLiteral("\\d+"));
    static const QRegularExpression leer(QStringLiteral("\\s+"));
    t.replace(zitat, QStringLiteral("\"…\""));
    t.replace(zahl, QStringLiteral("#"));
    t.replace(leer, QStringLiteral(" "));
    return t.trimmed().left(120).toStdString();
}

} // namespace rir::test

// ---- recorded as a case runs ----

namespace rir::vertrag {

Abdeckungsstand& abdeckungsstand() {
    static Abdeckungsstand a;
    return a;
}
test::Abdeckung& abdeckung() { return abdeckungsstand().fall; }

bool bedienbar(QWidget* x) {
    // Must come before the slider test below: a QScrollBar is a QAbstractSlider and would pass
    // there.
    if (qobject_cast<QScrollBar*>(x)) return false;
    // A text field is decided here for good: read-only, it does not count even if it has a hook
    // among its children.
    if (auto* l = qobject_cast<QLineEdit*>(x)) return !l->isReadOnly();
    if (auto* t = qobject_cast<QPlainTextEdit*>(x)) return !t->isReadOnly();
    if (auto* t = qobject_cast<QTextEdit*>(x)) return !t->isReadOnly();
    if (qobject_cast<QAbstractButton*>(x) || qobject_cast<QComboBox*>(x) || qobject_cast<QAbstractSlider*>(x) ||
        qobject_cast<QAbstractSpinBox*>(x) || qobject_cast<QTabBar*>(x) || qobject_cast<QAbstractItemView*>(x) ||
        qobject_cast<QCalendarWidget*>(x))
        return true;
    if (dynamic_cast<Tasterbild*>(x)) return true;
    if (auto* b = dynamic_cast<Bildfeld*>(x)) return b->maus.klick || b->maus.doppelklick || b->maus.gedrueckt || b->maus.losgelassen;
    if (auto* r = dynamic_cast<Rahmen*>(x)) return r->maus.klick || r->maus.gedrueckt || r->maus.losgelassen;
    // A control with a click hook of its own.
    for (const QObject* o : x->children())
        if (std::string_view(o->metaObject()->className()).ends_with("Haken")) return true;
    return false;
}

bool innerer_teil(const QWidget* x) {
    // Starts at the parent, so a combo box or view is not a part of itself. The window is still
    // tested before the climb ends.
    for (const QWidget* e = x->parentWidget(); e; e = e->parentWidget()) {
        if (qobject_cast<const QComboBox*>(e) || qobject_cast<const QAbstractSpinBox*>(e) ||
            qobject_cast<const QTabBar*>(e) || qobject_cast<const QAbstractItemView*>(e) ||
            qobject_cast<const QCalendarWidget*>(e))
            return true;
        if (e->isWindow()) break;
    }
    return false;
}

QWidget* bedienelement(QWidget* x) {
    // Climbs past inner parts, so an event on a list's viewport leads to the list. Reaching a
    // window ends the search with null.
    for (; x && !x->isWindow(); x = x->parentWidget())
        if (!innerer_teil(x) && bedienbar(x)) return x;
    return nullptr;
}

std::string abdeckungsort(const QWidget* c, const QWidget* fenster) {
    static const QRegularExpression index(QStringLiteral("\\(\\d+\\)"));
    const std::string wo = ort(c, fenster);
    // Without a slash `find_last_of` gives npos, and adding 1 wraps to 0, so the whole place
    // counts as the last part.
    const std::size_t letzter = wo.find_last_of('/') + 1;
    const bool eigen = qobject_cast<const QRadioButton*>(c) != nullptr;
    // "Frame1/Check2(5)" becomes "Frame1/Check2(#)". An option button keeps its own number but not
    // its parents': "Frame2(1)/Option1(3)" becomes "Frame2(#)/Option1(3)".
    QString r = QString::fromStdString(eigen ? wo.substr(0, letzter) : wo).replace(index, QStringLiteral("(#)"));
    return r.toStdString() + (eigen ? wo.substr(letzter) : std::string());
}

bool schon_bedient(const std::map<std::string, int>& e, QWidget* c, QWidget* w, bool veraendert) {
    const auto i = e.find(abdeckungsort(c, w));
    if (i == e.end()) return false;
    auto* b = qobject_cast<QAbstractButton*>(c);
    // A push button at 20 (4+16) counts as done while the window is unchanged, but not once it
    // holds a change, as 8 is missing.
    if (b && !b->isCheckable() && veraendert) return (i->second & test::kNachAenderung) != 0;
    return (i->second & test::kBedient) != 0;
}

void Fall::veraendert_nehmen(Sitzung& s, const std::string& inhalt, const Ansicht& bild) {
    // Worked out anew on each call, so a change taken back clears the flag unless `bearbeitet` is
    // set. The window stays in `mit_aenderung` all the same.
    s.veraendert = s.bearbeitet || inhalt != s.inhalt_beim_oeffnen || bild.werte != s.bild_anfang.werte;
    if (s.veraendert && !im_vergleich) abdeckung().mit_aenderung.insert(s.name);
}

void Fall::erfassen(QWidget* w, Sitzung& s) {
    if (!w || im_vergleich) return;
    auto& e = abdeckung().elemente[s.name];
    for (QWidget* c : w->findChildren<QWidget*>()) {
        // `findChildren` also returns the contents of child windows; these have another `window()`
        // and are left out.
        if (c->window() != w->window() || innerer_teil(c) || !bedienbar(c)) continue;
        const bool da = erreichbar(c);
        const std::string wo = abdeckungsort(c, w);
        auto* b = qobject_cast<QAbstractButton*>(c);
        // The entry is made even for a control out of reach, as `luecken` can only name what is in
        // the map. Elements of an array share it, so one in reach is enough.
        e[wo] |= test::kVorhanden | (da ? test::kErreichbar : 0) | (b && !b->isCheckable() ? test::kKnopf : 0);
        // Each page of a tab row is a choice of its own.
        if (auto* t = qobject_cast<QTabBar*>(c))
            for (int i = 0; i < t->count(); ++i)
                e[wo + " #" + std::to_string(i)] |=
                    test::kVorhanden | (da && t->isTabEnabled(i) && t->isTabVisible(i) ? test::kErreichbar : 0);
    }
}

// Expects key presses or mouse events only: whatever is not a KeyPress is cast to QMouseEvent
// below.
void Fall::bedient_melden(QObject* o, QEvent* e) {
    if (im_vergleich || !o->isWidgetType()) return;
    auto* x = static_cast<QWidget*>(o);
    QWidget* c = bedienelement(x);
    if (!c) return;
    auto* b = qobject_cast<QAbstractButton*>(c);
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<const QKeyEvent*>(e);
        const int t = k->key();
        // Moving on, leaving, choosing all text: no operation of the control.
        if (t == Qt::Key_Escape || t == Qt::Key_Tab || t == Qt::Key_Backtab || t == Qt::Key_Shift ||
            t == Qt::Key_Control || t == Qt::Key_Alt || (k->modifiers() & Qt::ControlModifier))
            return;
        // Other keys do not press a button, so they must not mark it as operated.
        if (b && t != Qt::Key_Space && t != Qt::Key_Return && t != Qt::Key_Enter && t != Qt::Key_Select) return;
    } else {
        const auto* m = static_cast<const QMouseEvent*>(e);
        // A right click counts for controls other than buttons.
        if (!maus_nimmt(c) || (m->button() != Qt::LeftButton && m->button() != Qt::RightButton) ||
            (b && m->button() != Qt::LeftButton))
            return;
    }
    // The innermost window or panel being driven that holds the control.
    Sitzung* s = nullptr;
    // The result does not depend on the map's order: a panel replaces the window around it, but
    // that window never replaces the panel.
    for (const auto& [fw, fs] : sitzungen)
        if ((fw == c || fw->isAncestorOf(c)) && (!s || s->fenster->isAncestorOf(fw))) s = fs;
    if (!s) return;
    const std::string wo = abdeckungsort(c, s->fenster);
    auto& el = abdeckung().elemente[s->name];
    int bits = test::kBedient;
    // Relies on `veraendert_nehmen` having set the flag before the event arrives.
    if (b && !b->isCheckable()) bits |= test::kKnopf | (s->veraendert ? test::kNachAenderung : 0);
    // The position is relative to the widget that got the event, so it fits `tabAt` only when that
    // is the tab row itself. A page chosen by key marks just the row.
    if (auto* t = qobject_cast<QTabBar*>(c); t && x == t && e->type() == QEvent::MouseButtonRelease) {
        const int i = t->tabAt(static_cast<const QMouseEvent*>(e)->position().toPoint());
        if (i >= 0) el[wo + " #" + std::to_string(i)] |= test::kBedient;
    }
    el[wo] |= bits;
}

} // namespace rir::vertrag
