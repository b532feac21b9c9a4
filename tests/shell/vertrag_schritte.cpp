// The kinds of step the driver takes in a window (vertrag_treiber.h): a
// random one (`Fall::schritt`: typing, choosing, ticking, a button, a click,
// Tab, Escape, the close box, Return, a choice changed and changed back), one
// aimed at what the cases so far did not operate (`Fall::luecke`), an aimed
// step of the openings table (`Fall::gezielt`), every box and choice of the
// window set on purpose before it is left one of the ways out
// (`Fall::alle_felder`), and a choice changed and changed back, which must
// leave the project and every box as they were (Auswahl). Each notes how it
// reached its control (`Handlung`), so it can be taken again the same way.
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "inputs4/tasterbild.h"
#include "platform/fenster/tastenbedienung.h"
#include "vertrag_abdeckung.h"
#include "vertrag_ansicht.h"
#include "vertrag_fall.h"
#include "vertrag_rahmen.h"
#include "vertrag_regeln.h"
#include "vertrag_texte.h"
#include "vertrag_treiber.h"

namespace rir::vertrag {

namespace {

// Types as the keyboard does; a character QTest has no key for comes as its text.
void tippen(QWidget* c, const QString& text) {
    // Walks the text character by character, so the box's key handling, validators and length
    // limit act on each one as they would on a user's typing, which setting the text in one go
    // would bypass.
    for (const QChar ch : text) {
        if (!c) return;
        // QTest's keyClick takes a plain char, which is enough below code 128. An "ä" has code 228
        // and takes the other way, as a key event that carries its text.
        if (ch.unicode() < 128) {
            QTest::keyClick(c, ch.toLatin1());
            continue;
        }
        // Press and release are built on the stack, which works because sendEvent delivers before
        // it returns. The key is given as unknown, so a box takes the character from the event's
        // text.
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(c, &druck);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(c, &los);
    }
}

// A list entry chosen by the keyboard, as a user steps through a closed list.
void waehlen(QComboBox* cb, int ziel) {
    cb->setFocus(Qt::MouseFocusReason);
    // The direction is fixed once from the starting entry: from entry 2 to entry 5 it is Down
    // three times, from 5 to 2 Up three times. A list with nothing chosen has index -1 and so goes
    // Down.
    const Qt::Key taste = ziel < cb->currentIndex() ? Qt::Key_Up : Qt::Key_Down;
    // Each pass reads the index anew, because the window's own handler may move the choice while
    // keys arrive. The bound of 60 keys ends a list that keeps jumping, and also means that an
    // entry more than 60 steps away is not reached.
    for (int i = 0; i < 60 && cb->currentIndex() != ziel && cb->isVisible(); ++i) {
        const int war = cb->currentIndex();
        QTest::keyClick(cb, taste);
        // A key that moved nothing means the end of the list or a handler that put the choice
        // back; more keys would only repeat that. Callers therefore can't take it for granted that
        // `ziel` was reached.
        if (cb->currentIndex() == war) break;
    }
}

// An option button or a tick reacts only on its mark and caption: a click in
// the empty rest of a button wider than its caption does nothing, so a user
// clicks the mark.
QPoint klickpunkt(QAbstractButton* b) {
    // The style is asked where it draws the mark, with an option filled from the button as it
    // stands now. This keeps the click right for whatever style, size and caption the button has.
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    if (qobject_cast<QRadioButton*>(b)) return b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &o, b).center();
    if (qobject_cast<QCheckBox*>(b)) return b->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, b).center();
    // Buttons that are neither radio buttons nor check boxes react over their whole face, so their
    // middle will do.
    return b->rect().center();
}

// The window's own button that stores what it shows and closes.
QAbstractButton* speicherknopf(QWidget* w) {
    // The captions are tried in this order over all reachable buttons, so the order is a ranking:
    // in a window with both "Schliessen" and "OK" the result is "OK", wherever the two stand.
    // Checkable buttons are passed over, since pressing one sets a state.
    for (const char* text : {"OK", "Übernehmen", "Schliessen", "Schließen", "Speichern", "Fertig"})
        for (QAbstractButton* c : erreichbare<QAbstractButton>(w))
            if (!c->isCheckable() && ohne_kaufmannsund(c->text()) == text) return c;
    // Without such a button `alle_felder` leaves the window with Return instead.
    return nullptr;
}

// List entries whose choice is data, not a view: choosing one takes away
// what the record held beside it, as the window says it does, so a change
// and change back goes to another entry (window, list's name's beginning,
// the entry).
struct Datenwahl {
    const char* fenster;
    // Compared as a beginning, not as the whole name: "Combo1(" covers "Combo1(0)" and "Combo1(7)"
    // alike but not "Combo10".
    const char* element;
    // Index of the entry in the list; a negative number stands for the whole list.
    int eintrag;
    const char* warum;
};
const std::vector<Datenwahl> kDatenwahl = {
    {"Form_Setup_uhr", "Combo1(", 0, "\"Keine\" takes the row's clock away and clears the row's three programme ticks with it"},
    {"Setup", "Combo1", -1, "the device list names a device set for the COM number but missing only while it is set"},
};

// Entry -1: every entry of the list.
bool datenwahl(const std::string& fenster, const std::string& name, int eintrag) {
    // The window's name must match in full, the control's name only at its beginning. For
    // "Form_Setup_uhr" and "Combo1(2)" entry 0 is held back and entry 1 stays free, while in
    // "Setup" the -1 holds back whatever entry is asked about.
    for (const Datenwahl& d : kDatenwahl)
        if (fenster == d.fenster && name.rfind(d.element, 0) == 0 && (eintrag == d.eintrag || d.eintrag < 0)) return true;
    return false;
}

} // namespace

// Finds the tab bar that switches the window's pages: the first reachable one with more than one
// tab, since a single tab offers nothing to switch. Callers treat a null result as a window of one
// page.
QTabBar* seitenwahl(QWidget* w) {
    for (QTabBar* t : erreichbare<QTabBar>(w))
        if (t->count() > 1) return t;
    return nullptr;
}

// Goes by the mouse and not by setCurrentIndex, so a disabled tab stays unchosen as it would for a
// user. A caller that depends on the page must look at currentIndex afterwards, as
// `ansicht_aller_seiten` does.
void reiter_klicken(QTabBar* t, int i) { QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(i).center()); }

// ---- random steps, and steps aimed at what the cases missed ----

Fall::Art Fall::schritt(QWidget* w, Sitzung& s, bool panel) {
    // Takes one random step in the window. The table sets the weights by repetition: of its 21
    // entries four are typing and four are buttons, but only one each is Tab, Escape, the close
    // box and Return, so that a case mostly works in a window before something closes it.
    static const Art arten[] = {Art::Tippen, Art::Tippen,    Art::Tippen, Art::Tippen, Art::Waehlen, Art::Waehlen,
                                Art::Waehlen, Art::Ankreuzen, Art::Ankreuzen, Art::Knopf, Art::Knopf,  Art::Knopf,
                                Art::Knopf,  Art::Klick,     Art::Klick,  Art::Tab,    Art::Escape, Art::Schliessfeld,
                                Art::Return, Art::HinUndZurueck, Art::HinUndZurueck};
    // The result is used as an index, so z(n) has to stay within 0 to n - 1; the draws further
    // down depend on the same range.
    const Art a = arten[z(static_cast<int>(std::size(arten)))];
    // A kind that finds no control to act on leaves the switch without doing anything, and its
    // kind is still returned. A step may therefore have changed nothing.
    switch (a) {
    case Art::Tippen: {
        // Read-only boxes are left out, because typing into them tests nothing.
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
        // Where the kind of text the box takes is not known, one is drawn from the values before
        // `Sorte::Anzahl`, which serves as their count.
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
        // For tab bars and combo boxes just the name is noted. The branch for item views below
        // replaces the whole record by a click that `wiederholen` can carry out again.
        s.handlung.name = name_von(c);
        if (auto* reiter = qobject_cast<QTabBar*>(c)) {
            if (reiter->count() == 0) break;
            // Mostly a page the cases so far have not chosen.
            std::vector<int> neu;
            const auto& e = erreicht;
            // Coverage is kept per page, under the tab bar's place followed by " #" and the page's
            // index. A page counts as new when it has no entry there or its entry lacks the
            // `kBedient` bit; disabled pages are not collected, as a click can't choose them.
            for (int i = 0; i < reiter->count(); ++i) {
                const auto x = e.find(abdeckungsort(reiter, w) + " #" + std::to_string(i));
                if (reiter->isTabEnabled(i) && (x == e.end() || !(x->second & test::kBedient))) neu.push_back(i);
            }
            // One draw serves both cases: it is the page itself, or, taken modulo, an index into
            // the new ones. With `ziel` 4 and new pages 1 and 5, 4 % 2 is 0 and page 1 is chosen.
            int ziel = z(reiter->count());
            if (z(3) != 0 && !neu.empty()) ziel = neu[static_cast<std::size_t>(ziel) % neu.size()];
            notiz("  Reiter " + name_von(c) + " #" + std::to_string(ziel));
            QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(ziel).center());
        } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
            if (cb->count() == 0) break;
            // The entry drawn may be the current one; the loop below then presses no key.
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
            // An empty view offers no row to click, and the draw below needs a count above zero.
            if (!v->model() || v->model()->rowCount(v->rootIndex()) == 0) break;
            const int zeile = z(v->model()->rowCount(v->rootIndex()));
            // Rows are counted under the view's root index, so in a tree this reaches the
            // top-level nodes and not their children.
            const QModelIndex i = v->model()->index(zeile, 0, v->rootIndex());
            // Scrolling has to come before visualRect, which gives the row's place in the viewport
            // as it is scrolled at that moment.
            v->scrollTo(i);
            const QRect r = v->visualRect(i);
            if (!r.isValid()) break;
            const bool doppelt = z(4) == 0;
            notiz(std::string("  ") + (doppelt ? "Doppelklick " : "Wählen ") + name_von(c) + " Zeile " +
                          std::to_string(zeile));
            // The viewport is noted as the element because it is what receives the mouse, while
            // the name is that of the view itself. The record is complete before the click, since
            // the click may open a window or close this one before it returns.
            s.handlung = {v->viewport(), name_von(c), doppelt ? Handlung::Weg::Doppelklick : Handlung::Weg::Klick,
                          Qt::LeftButton, r.center(), {}, {}};
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
            // A user's double click starts with a single one, so both are sent. If the first click
            // already hid the view, the second is dropped; `wiederholen` follows the same order.
            if (doppelt && v->isVisible()) QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
        }
        break;
    }
    case Art::Ankreuzen: {
        std::vector<QAbstractButton*> kaesten;
        // Check boxes, option buttons and buttons that stay pressed all come in here; plain push
        // buttons belong to the `Knopf` step.
        for (QAbstractButton* c : erreichbare<QAbstractButton>(w))
            if (c->isCheckable()) kaesten.push_back(c);
        if (kaesten.empty()) break;
        return ankreuzen(waehle(kaesten, s), s);
    }
    case Art::HinUndZurueck:
        return hin_und_zurueck(w, s);
    // Neither kind is in the table above. `Abbrechen` is what a step turns into when it hits a
    // cancel button, and `Tasten` is taken in `gezielt`.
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
        // The caption is read before the click, because the click may close the window and take
        // the button with it.
        const std::string text = ohne_kaufmannsund(c->text());
        if (text == "Abbrechen" || text == "Abbruch") {
            QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
            // Reported as its own kind, because `abschluss` treats a cancel like Escape and the
            // close box: without a "Ja" the window is expected to have stored nothing.
            return Art::Abbrechen;
        }
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
        break;
    }
    case Art::Klick: {
        std::vector<QWidget*> alle;
        // Only widgets without child widgets are collected, so that the click meets a control
        // itself and not a container around it.
        for (QWidget* c : erreichbare<QWidget>(w))
            if (c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) alle.push_back(c);
        if (alle.empty()) break;
        // Mostly a control that takes the mouse and that the cases so far
        // have not operated.
        std::vector<QWidget*> bedienbare;
        // A widget stays in the general list even if no control is found for it: clicking a bare
        // label or empty area must do no harm either.
        for (QWidget* x : alle)
            if (QWidget* b = bedienelement(x); b && !schon_bedient(erreicht, b, w, s.veraendert)) bedienbare.push_back(x);
        QWidget* c = z(2) == 0 && !bedienbare.empty() ? waehle(bedienbare, s) : alle[static_cast<std::size_t>(z(static_cast<int>(alle.size())))];
        // Any point of the widget may be hit, its edge and the empty space beside a caption
        // included, unlike the aimed clicks, which go to the middle or the mark.
        const QPoint wo(z(c->width()), z(c->height()));
        const bool rechts = z(3) == 0;
        notiz(std::string("  Klick ") + (rechts ? "rechts " : "") + name_von(c));
        s.handlung = {c, name_von(c), Handlung::Weg::Klick, rechts ? Qt::RightButton : Qt::LeftButton, wo, {}, {}};
        // A left click on "Abbrechen" cancels, as pressing it does.
        const auto* b = qobject_cast<QAbstractButton*>(c);
        const std::string text = b ? ohne_kaufmannsund(b->text()) : std::string();
        QTest::mouseClick(c, rechts ? Qt::RightButton : Qt::LeftButton, {}, wo);
        // A right click does not press a push button, so on "Abbrechen" it stays an ordinary click
        // and is not judged as a cancel.
        if (!rechts && (text == "Abbrechen" || text == "Abbruch")) return Art::Abbrechen;
        break;
    }
    case Art::Tab: {
        notiz("  Tab");
        s.handlung.name = "Tab";
        // The widget with the focus may belong to another window. The key then goes to the window
        // under test, so it can't operate something the case doesn't watch.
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
        // A panel laid over a window has no close box of its own, so here the step does nothing.
        if (panel) break;
        notiz("  Schliessfeld");
        s.handlung.name = "Schliessfeld";
        // close() runs the window's closeEvent, as its title bar's close box does, so a question
        // asked there comes up and may keep the window open.
        w->close();
        break;
    }
    return a;
}

// Takes a step aimed at a control the cases so far have not operated. It collects the open ones,
// may first make a change that a waiting button needs, then operates one of them in the way its
// type calls for. An empty result means that nothing was open or that the one drawn could not be
// operated.
std::optional<Fall::Art> Fall::luecke(QWidget* w, Sitzung& s) {
    std::vector<QWidget*> offen;
    bool knopf_wartet = false;   // a button not yet pressed after a change
    for (QWidget* c : erreichbare<QWidget>(w)) {
        // The inner parts of a control are left out, so a compound control is counted once, by its
        // outer widget.
        if (innerer_teil(c) || !bedienbar(c)) continue;
        // A tab bar is judged by its pages: one enabled page that was not chosen yet makes it
        // open. The page in sight doesn't count, since clicking its tab changes nothing.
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
        // The last argument asks for a press made after a change, even though this window has none
        // yet. Once `veraendert` is set, the same button gets into `offen` by the line below and
        // needs no change made first.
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
            // Only the change is made in this step. The button itself is left to a later one, when
            // the window counts as changed.
            return tippen_in(c, s, gueltig_anders(sorte_der_box(c, s.name).value_or(Sorte::Text), text_von(c), maxlaenge(c), z(50)));
        }
        std::vector<QAbstractButton*> haken;
        for (QCheckBox* c : erreichbare<QCheckBox>(w)) haken.push_back(c);
        if (!haken.empty()) {
            notiz("  (Lücke: erst eine Änderung)");
            // Used when the window has nothing to type into. With neither a box nor a tick at
            // hand, the step goes on to the open controls below.
            return ankreuzen(haken[static_cast<std::size_t>(z(static_cast<int>(haken.size())))], s);
        }
    }
    // Tells the caller that this window has no gap left to aim at.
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
        // The caption was taken before the click, so this works even if the click destroyed the
        // button.
        return text == "Abbrechen" || text == "Abbruch" ? Art::Abbrechen : Art::Knopf;
    }
    if (qobject_cast<QLineEdit*>(c) || qobject_cast<QPlainTextEdit*>(c)) {
        const Sorte sorte = sorte_der_box(c, s.name).value_or(static_cast<Sorte>(z(static_cast<int>(Sorte::Anzahl))));
        return tippen_in(c, s, nahe(sorte, text_von(c), maxlaenge(c), [this](int m) { return z(m); }));
    }
    if (auto* cb = qobject_cast<QComboBox*>(c)) {
        // A list of fewer than two entries has no other one to go to, and the modulo below must
        // not meet a draw from zero.
        if (cb->count() < 2) return std::nullopt;
        // Starts one past the current entry and adds at most count - 2, so the current one is not
        // hit: with 4 entries and entry 2 chosen, the offsets 0, 1 and 2 give 3, 0 and 1.
        const int ziel = (cb->currentIndex() + 1 + z(cb->count() - 1)) % cb->count();
        notiz("  Wählen " + name_von(c) + " #" + std::to_string(ziel));
        waehlen(cb, ziel);
        return Art::Waehlen;
    }
    if (auto* t = qobject_cast<QTabBar*>(c)) {
        // Collected by the same condition that put the tab bar into `offen`, with nothing operated
        // in between, so there is at least one page to draw from.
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
        // Moves up while there is room and down once the slider stands at its maximum, so the key
        // has an effect wherever the slider starts.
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
        // An empty view can't be operated; the step is given up and not counted as done.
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
    // The false lets `bildpunkt` also return the middle of the picture, which may lie between the
    // keys.
    const QPoint wo = bildpunkt(w, s, c, false);
    notiz(std::string("  Klick ") + (knopf == Qt::RightButton ? "rechts " : "") + name_von(c));
    s.handlung = {c, name_von(c), Handlung::Weg::Klick, knopf, wo, {}, {}};
    QTest::mouseClick(c, knopf, {}, wo);
    return Art::Klick;
}

// ---- aimed steps ----

std::optional<Fall::Art> Fall::gezielt(QWidget* w, Sitzung& s, const Ziel& ziel) {
    // Candidates are found by object name. One name may belong to several widgets and several
    // names may be given; whatever can be reached now takes part in the draw.
    std::vector<QWidget*> kandidaten;
    for (const std::string& e : ziel.elemente)
        for (QWidget* c : w->findChildren<QWidget*>(QString::fromStdString(e)))
            if (erreichbar(c)) kandidaten.push_back(c);
    // A target that names controls fails when none can be reached. One that names none goes on
    // with a null `c`, which is enough for Escape and the close box; the kinds that need a control
    // must name one.
    if (kandidaten.empty() && !ziel.elemente.empty()) {
        // Why not, for the log of the failing case.
        for (const std::string& e : ziel.elemente) {
            const QList<QWidget*> da = w->findChildren<QWidget*>(QString::fromStdString(e));
            if (da.isEmpty()) notiz("  (" + e + ": none)");
            for (QWidget* c : da) {
                // childAt gives the widget on top at the control's middle, so the log can tell a
                // control covered by another one from a hidden or disabled one.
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
    // Falls back to all candidates once each has been operated, so an aimed step goes on working
    // in later cases.
    const std::vector<QWidget*>& aus = neu.empty() ? kandidaten : neu;
    QWidget* c = aus.empty() ? nullptr : aus[static_cast<std::size_t>(z(static_cast<int>(aus.size())))];
    // The answer has to be in place before the step, because the box it is meant for comes up
    // while the click or key is still being handled.
    if (!ziel.antworten.empty())
        melder.vorgegeben = {ziel.antworten[static_cast<std::size_t>(z(static_cast<int>(ziel.antworten.size())))]};
    if (!ziel.filter.empty())
        dialoge.filter = ziel.filter[static_cast<std::size_t>(z(static_cast<int>(ziel.filter.size())))];
    notiz("  (gezielt)");
    // A copy, since a button that turns out to be a cancel changes the kind reported to the
    // caller.
    Art a = ziel.art;
    switch (ziel.art) {
    case Art::Tippen:
        // A typing target must name a control and at least one text, as one of its texts is drawn
        // here.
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
                // Only a text made of digits is read as an index: "3" chooses entry 3 if no entry
                // reads "3", while "abc" stays at -1 and the step is given up. The test for empty
                // is needed because all_of is true for an empty text and stoi would throw on it.
                if (i < 0 && !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
                    i = std::stoi(text);
            }
            if (i < 0 || i >= cb->count()) return std::nullopt;
            notiz("  Wählen " + name_von(c) + " #" + std::to_string(i));
            waehlen(cb, i);
            break;
        }
        // A list with fewer than two entries also comes down here; the cast then gives null and
        // the step is given up.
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
        // Held by a guarded pointer because a key may close the window, and the keys after it must
        // then not be sent.
        QPointer<QWidget> ziel_c = c;
        menue_wahl = ziel.menue;
        // All keys are noted, though `wiederholen` presses just the last: those before it chose
        // the record, which is still chosen when the step is taken again.
        s.handlung = {c, c ? name_von(c) : std::string(), Handlung::Weg::Tasten, Qt::LeftButton, {}, ziel.tasten, {}};
        for (const Qt::Key taste : ziel.tasten) {
            if (!ziel_c || !ziel_c->isVisible()) break;
            notiz("  Taste " + QKeySequence(taste).toString().toStdString() + " in " + name_von(ziel_c));
            ziel_c->setFocus(Qt::TabFocusReason);
            // Taken anew for each key, because a key may move the focus within the control, for
            // example from one drawn key of a picture to the next.
            s.handlung.wo = fokusfeld(ziel_c).center();
            QTest::keyClick(ziel_c, taste, ziel.umschalt);
        }
        // A menu the keys opened is answered before the next step.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        // Cleared so that a menu opened by a later step is not answered with this step's choice.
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
        // A mouse button named by the target comes first. Without one, a named menu entry means
        // the right button, which opens the menu, and anything else the left.
        const Qt::MouseButton knopf = ziel.maustaste != Qt::NoButton ? ziel.maustaste
                                      : ziel.menue.empty()             ? Qt::LeftButton
                                                                       : Qt::RightButton;
        notiz(std::string("  Klick ") + (knopf == Qt::LeftButton ? "" : knopf == Qt::RightButton ? "rechts " : "mit anderer Maustaste ") +
              (ziel.umschalt ? "mit Umschalttasten " : "") + name_von(c));
        // The true asks for a point on one of the drawn keys, not between them, where the picture
        // draws any.
        const QPoint wo = bildpunkt(w, s, c, true);
        s.handlung = {c, name_von(c), Handlung::Weg::Klick, knopf, wo, {}, {}};
        // Set before the click, since the menu may open while the click is handled; the rounds of
        // events after it give one that opens later its chance.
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
        // A second click would take a tick away again, so a box that is already set is left alone.
        // The step still counts as taken.
        if (b->isChecked()) notiz("  Ankreuzen " + name_von(c) + " (schon)");
        else ankreuzen(b, s);
        break;
    }
    case Art::HinUndZurueck:
        // While this pointer is set, `hin_und_zurueck` keeps to the controls and entries the
        // target names. It is reset right after, so that random steps choose freely again.
        hin_ziel = &ziel;
        hin_und_zurueck(w, s);
        hin_ziel = nullptr;
        break;
    // Kinds without an aimed form, such as Tab and Return, end here.
    default:
        return std::nullopt;
    }
    melder.vorgegeben.clear();
    dialoge.filter.reset();
    return a;
}

// ---- every field on purpose ----

void Fall::alle_felder(QPointer<QWidget> w, Sitzung& s, bool panel) {
    static const char* wege[] = {"gültig, dann speichern", "gültig, dann Escape", "gültig, dann Schliessfeld",
                                 "ein Wert ungültig, dann speichern", "gültig, dann Abbrechen"};
    // The case number alone decides the way out: case 7 gives 7 % 5 = 2, the close box.
    const int modus = fall_nr % 5;
    notiz("  (alle Felder: " + std::string(wege[modus]) + ")");
    QPointer<QTabBar> t = seitenwahl(w);
    // The count is at least 1, so it can serve as a divisor below. Adding `fall_nr / 5` shifts the
    // page after each round of ways out: with five pages, case 0 saves on page 0 and case 5 saves
    // on page (5 + 1) % 5 = 1. By `fall_nr` alone each way would meet the same page again and
    // again.
    const int seiten = t ? t->count() : 1;
    // One page per case, each way out on every page over the cases.
    const int seite_des_falls = (fall_nr + fall_nr / 5) % seiten;
    int n = 0;
    // Asked before each further control, because any step may have closed the window or failed the
    // case.
    auto noch = [&] { return w && w->isVisible() && !gescheitert(); };
    for (int seite = 0; seite < seiten && noch(); ++seite) {
        if (seite != seite_des_falls) continue;
        if (t) {
            // If the page can't be chosen, nothing is filled in, but the window is still left by
            // the case's way out further down.
            if (!t->isVisible() || !t->isTabEnabled(seite)) continue;
            schritt_tun(w, s, panel, [&]() -> std::optional<Art> {
                notiz("  Reiter " + name_von(t) + " #" + std::to_string(seite));
                reiter_klicken(t, seite);
                return Art::Waehlen;
            });
        }
        // In this mode a single box gets a bad value and nothing else on the page is touched, so
        // whatever the window then refuses comes from that box.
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
            // The list of controls was made before the loop, and an earlier step may since have
            // deleted, hidden or disabled one of them. The guarded pointer shows the first,
            // `erreichbar` the rest.
            if (!noch() || !cb || !erreichbar(cb) || cb->count() < 2) continue;
            schritt_tun(w, s, panel, [&]() -> std::optional<Art> {
                // The next entry, with the last going round to the first: of 3 entries, 2 leads to
                // (2 + 1) % 3 = 0. With at least two entries this differs from the current one.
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
            // Option buttons under one parent form a group. With A chosen and B and C beside it, A
            // is passed over, B is clicked and its parent remembered, and C is then skipped;
            // without this C would undo the choice of B.
            if (b->autoExclusive() && (b->isChecked() || !gruppen.insert(b->parent()).second)) continue;
            schritt_tun(w, s, panel, [&]() -> std::optional<Art> { return ankreuzen(b, s); }, true);
        }
        // Each slider moved by its own number of pages, so no two that showed
        // one value show one value again (a value stored into its neighbour shows).
        int schieber = 0;
        for (QPointer<QAbstractSlider> sl : erreichbare<QAbstractSlider>(w)) {
            // Scroll bars are sliders to Qt as well, but they move the view and hold no data.
            if (!noch() || !sl || !erreichbar(sl) || qobject_cast<QScrollBar*>(sl.data())) continue;
            // Counts key presses here, 1, 2, 3 and then 1 again, and hides the outer `seiten`,
            // which counts tab pages.
            const int seiten = 1 + schieber++ % 3;
            schritt_tun(w, s, panel, [&]() -> std::optional<Art> {
                notiz("  Schieben " + name_von(sl) + " um " + std::to_string(seiten) + " Seiten");
                s.handlung.name = name_von(sl);
                sl->setFocus(Qt::MouseFocusReason);
                // Goes up only if the whole way fits, so the slider doesn't stop short at its
                // maximum. With value 50, page step 10 and maximum 100, three pages lead up to 80;
                // from 80 they would pass 100, so it goes down to 50.
                const bool hoch = sl->value() + seiten * sl->pageStep() <= sl->maximum();
                for (int i = 0; i < seiten && sl; ++i) QTest::keyClick(sl, hoch ? Qt::Key_PageUp : Qt::Key_PageDown);
                return Art::Waehlen;
            }, true);
        }
        for (QPointer<QWidget> c : tippbare(w)) {
            if (!noch() || !c || !erreichbar(c)) continue;
            schritt_tun(w, s, panel, [&]() -> std::optional<Art> {
                const QString jetzt = text_von(c);
                // The running number differs from box to box, which lets neighbouring boxes of one
                // kind be given different values.
                return tippen_in(c, s, gueltig_anders(sorte_der_box(c, s.name).value_or(Sorte::Text), jetzt, maxlaenge(c), n++));
            }, true);
        }
    }
    // One of the changes already closed the window or failed the case; there is no way out left to
    // take.
    if (!noch()) return;
    // Out: what every page shows now is what the window must show when it is
    // opened again, or, left without storing, what it showed on opening.
    s.bild = ansicht_aller_seiten(w, s.name);
    if (!noch()) return;
    // Tells the later compare that the picture covers all tab pages, so that `vergleichen` visits
    // them all too and does not just look at the page in sight.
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
        // Also reached by the cancel mode when the window has no cancel button, and by the close
        // box mode in a panel, which has none.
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
        // What is left are the two modes that save, with valid values or with the one bad value.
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

// ---- a choice changed and changed back ----

Fall::Art Fall::satz_hin_und_zurueck(QWidget* w, Sitzung& s, const std::vector<QWidget*>& andere,
                                     const test::Fensterlage& lage) {
    // The caller comes here only with a list that is not empty. The installation editor's tree may
    // stand in it several times, once for each node that could be chosen, which gives it more
    // weight in the draw.
    QPointer<QWidget> c = andere[static_cast<std::size_t>(z(static_cast<int>(andere.size())))];
    const Ansicht vorher = ansicht(w);
    const std::string inhalt_v = inhalt_jetzt();
    const int boxen = melder.gezeigt;
    std::string name = name_von(c);
    s.handlung.name = name;
    if (auto* baum = qobject_cast<QTreeWidget*>(c.data())) {
        // The conditions are the ones by which the caller added the tree, so at least one node is
        // found: a weather node that is in sight and is not the combination open now.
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
    // The way back goes by the record numbers noted in `lage`, not by a remembered widget, because
    // the window may have rebuilt its controls for the other record.
    if (melder.gezeigt == boxen && w->isVisible() && !gescheitert()) satz_klicken(w, s.name, lage);
    // With a box shown, the window closed or the case failed, the record before may not be back in
    // sight, and a compare would report differences that mean nothing.
    if (melder.gezeigt != boxen || !w->isVisible() || gescheitert()) return Art::HinUndZurueck;
    // A window that stores while it is edited may write its record when another one is chosen, so
    // a changed project is no failure there. The next branch takes back this leave for those that
    // also set the mark at once, which of the two sets is "Einmask8".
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

// Changes one choice and changes it back, then compares project and window with what they were. It
// gathers lists, tab bars, chosen option buttons and other records, draws one, and gives up the
// compare if a box came up on the way. With `hin_ziel` set, only the controls and entries it names
// take part.
Fall::Art Fall::hin_und_zurueck(QWidget* w, Sitzung& s) {
    // An empty list of names admits everything, which is how a random step without a target runs
    // through the same code.
    auto genannt = [](const std::vector<std::string>& namen, const std::string& n) {
        return namen.empty() || std::find(namen.begin(), namen.end(), n) != namen.end();
    };
    // `nur` limits which control is changed, `nach` where the change leads: a list entry's text or
    // an option button's name.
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
    // Only the option now chosen is taken, since it is the one to come back to; its partner is
    // looked for further down.
    for (QAbstractButton* c : erreichbare<QAbstractButton>(w))
        if (c->autoExclusive() && c->isChecked() && genannt(nur, name_von(c))) wahl.push_back(c);
    // The controls that choose the record in sight by a click (another one
    // chosen, then the one chosen before), and the installation editor's tree.
    const test::Fensterlage lage = test::fensterlage(s.name, w, k);
    std::vector<QWidget*> andere_saetze;
    for (const Satzknopf& b : kSatzknoepfe) {
        // A negative value means that the window shows no such record, so there would be nothing
        // to return to.
        if (s.name != b.fenster || lage_von(lage, b.lage) < 0) continue;
        for (QWidget* c : erreichbare<QWidget>(w)) {
            const std::string n = name_von(c);
            // Matches the numbered siblings of a record button except the one in force: with
            // record 2 chosen, "X(0)" and "X(3)" are taken and "X(2)" is not.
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
    // All other records together get one place after the single choices: with three choices and
    // some records the draw is from 4, and 3 stands for the records. Without records it is from 3,
    // so that case can't come up.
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
        // Entries whose choice itself changes data are left out, because for them changing back
        // does not restore the record.
        for (int i = 0; i < cb->count(); ++i)
            if (i != war && !datenwahl(s.name, name, i) && genannt(nach, cb->itemText(i).toStdString())) ziele.push_back(i);
        if (ziele.empty()) return Art::HinUndZurueck;
        const int hin = ziele[static_cast<std::size_t>(z(static_cast<int>(ziele.size())))];
        notiz("  Hin und zurück " + name + " #" + std::to_string(hin) + " #" + std::to_string(war));
        waehlen(cb, hin);
        // After a message the way back is not taken, as the window may have answered by changing
        // the choice itself.
        if (c && melder.gezeigt == boxen) waehlen(cb, war);
    } else if (auto* t = qobject_cast<QTabBar*>(c.data())) {
        const int war = t->currentIndex();
        // Another page than the current one: with 3 pages and page 1 in sight, the offsets 0 and 1
        // give 2 and 0.
        const int hin = (war + 1 + z(t->count() - 1)) % t->count();
        notiz("  Hin und zurück " + name + " #" + std::to_string(hin) + " #" + std::to_string(war));
        reiter_klicken(t, hin);
        if (c && melder.gezeigt == boxen && c->isVisible()) reiter_klicken(t, war);
        // Changing the page may set the record chosen on it back to a default. The choice shown
        // before is made again first, so the compare looks at the same record.
        if (melder.gezeigt == boxen && w->isVisible() && !gescheitert()) satz_wieder_waehlen(w, s.name, vorher);
    } else {
        std::vector<QAbstractButton*> andere;
        // Option buttons exclude each other only within one parent, so the partner must share it;
        // one from another group would leave this choice as it was.
        for (QAbstractButton* b : erreichbare<QAbstractButton>(w))
            if (b != c && b->autoExclusive() && b->parent() == c->parent() && genannt(nach, name_von(b))) andere.push_back(b);
        if (andere.empty()) return Art::HinUndZurueck;
        QPointer<QAbstractButton> hin = andere[static_cast<std::size_t>(z(static_cast<int>(andere.size())))];
        notiz("  Hin und zurück " + name_von(hin) + ", " + name);
        QTest::mouseClick(hin, Qt::LeftButton, {}, klickpunkt(hin));
        // The option must still be reachable, since choosing the other one may have hidden or
        // disabled it.
        if (c && melder.gezeigt == boxen && erreichbar(c))
            QTest::mouseClick(c, Qt::LeftButton, {}, klickpunkt(static_cast<QAbstractButton*>(c.data())));
    }
    // An aimed change and change back follows valid values only: a message
    // on the way says the window lost or changed one of them.
    if (hin_ziel && melder.gezeigt != boxen && !gescheitert())
        fehler(s.name, "Auswahl", name + " changed and changed back showed a message after valid values only", name);
    // A question on the way makes it a step of its own kind.
    if (melder.gezeigt != boxen || !w->isVisible() || gescheitert()) return Art::HinUndZurueck;
    // Windows that store as they are edited are exempt from the project check, but what they show
    // is still compared below.
    if (inhalt_jetzt() != inhalt_v && !kSpeichernBeimSchliessen.count(s.name))
        fehler(s.name, "Auswahl", name + " changed and changed back changed the project", name);
    else if (const auto u = unterschied(vorher, ansicht(w), [&](const std::string& e) { return ungleich_erlaubt(s.name, e); }))
        fehler(s.name, "Auswahl",
               name + " changed and changed back: " + u->element + " shows " + kurz(u->gezeigt) + " where it showed " +
                   kurz(u->erwartet),
               element_name(u->element));
    return Art::HinUndZurueck;
}

// ---- what a click, a tick and typing do ----

QPoint Fall::bildpunkt(QWidget* w, const Sitzung& s, QWidget* c, bool taste) {
    // Only the device pictures of the window "Einmask" have keys to aim at; any other control is
    // clicked in its middle.
    auto* b = dynamic_cast<Tasterbild*>(c);
    if (!b || s.name != "Einmask") return c->rect().center();
    const test::Fensterlage l = test::fensterlage(s.name, w, k);
    // The row is counted through all groups, 16 to a group: group 2, row 5 gives 16 * 2 + 5 = 37.
    // Keys with an empty rectangle are dropped, as there is nothing to click.
    std::vector<QRect> felder;
    for (const QRect& r : test::bildtasten_felder(k.p(), b->bild(), 16 * lage_von(l, "Gruppe_gezeigt") + lage_von(l, "Zeile_gezeigt")))
        if (!r.isEmpty()) felder.push_back(r);
    const int n = static_cast<int>(felder.size());
    if (n == 0) return c->rect().center();
    // With `taste` set, the draw covers the keys alone. Otherwise it has one place more, which
    // stands for the middle of the picture: with 4 keys, 0 to 3 are keys and 4 is the middle.
    const int i = z(taste ? n : n + 1);
    return i < n ? felder[static_cast<std::size_t>(i)].center() : c->rect().center();
}

// Clicks a tick or option on its mark and, where that was an edit, enters it with the session, so
// that the later checks know there is something that could be lost.
Fall::Art Fall::ankreuzen(QAbstractButton* c, Sitzung& s) {
    notiz("  Ankreuzen " + name_von(c));
    const int boxen_vorher = melder.gezeigt;
    const bool war = c->isChecked();
    QPointer<QAbstractButton> b = c;
    s.handlung = {c, name_von(c), Handlung::Weg::Klick, Qt::LeftButton, klickpunkt(c), {}, {}};
    QTest::mouseClick(c, Qt::LeftButton, {}, klickpunkt(c));
    // Counts as an edit only if the button still exists, its state really changed, no box came up
    // and the tick holds data of its own. Option buttons are not entered.
    if (b && b->isChecked() != war && melder.gezeigt == boxen_vorher && qobject_cast<QCheckBox*>(c) &&
        !ohne_eigene_daten(s.name, name_von(c)))
        s.bearbeiten(c, war ? QStringLiteral("1") : QStringLiteral("0"),
                     c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return Art::Ankreuzen;
}

// Replaces the text of a box by typing and keeps the session's record of it: the edit itself, the
// box typed into last, and the value it had before texts not checked yet.
Fall::Art Fall::tippen_in(QWidget* c, Sitzung& s, const std::string& t) {
    // A list that takes typing is typed into through its line.
    if (auto* cb = qobject_cast<QComboBox*>(c); cb && cb->lineEdit()) c = cb->lineEdit();
    // Read anew at each call. The box must be a line edit or a plain text edit; anything that is
    // not the first is taken for the second.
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
    // Selects the old text, so the first key typed replaces it and the new text is not added to
    // it.
    QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
    // Typing nothing would leave the selected text standing, so an empty text needs Delete.
    if (t.empty())
        QTest::keyClick(c, Qt::Key_Delete);
    else
        tippen(c, QString::fromStdString(t));
    // Only a text the box took unchanged and without a message is an edit. A box limited to 5
    // characters shows "12345" after "123456" is typed, and that is not entered.
    if (text() != vorher && text() == QString::fromStdString(t) && melder.gezeigt == boxen_vorher)
        s.bearbeiten(c, vorher, text());
    s.zuletzt = c;
    s.zuletzt_vorher = vorher;
    s.zuletzt_getippt = text();
    s.zuletzt_ort = s.fenster ? ort(c, s.fenster) : std::string();
    // A refusal noted earlier for this box no longer holds, as it now shows a new text;
    // `abschluss` would otherwise expect the old value for it.
    s.verweigert.erase(s.zuletzt_ort);
    // Keeps the value from before a chain of unchecked texts. A box with "5" gets "9999", noted as
    // 5 and 9999; if "70" follows while "9999" still stands, the entry becomes 5 and 70. If the
    // window has put another text there in between, that text is the new starting value.
    const auto offen = s.ungeprueft.find(s.zuletzt_ort);
    s.zuletzt_hatte = offen != s.ungeprueft.end() && offen->second.second == vorher ? offen->second.first : vorher;
    s.ungeprueft[s.zuletzt_ort] = {s.zuletzt_hatte, text()};
    return Art::Tippen;
}

} // namespace rir::vertrag
