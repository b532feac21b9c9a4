#include "platform/fenster/tastenbedienung.h"

#include "platform/fenster/fensterregeln.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QCoreApplication>
#include <QMenuBar>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace rir {

namespace {

constexpr const char* kAus = "rir_tasten_aus";

// A key that types a character: a printable text, without Ctrl or Alt alone
// (shortcuts, access keys); AltGr, which comes as Ctrl+Alt, types.
bool tippt(const QKeyEvent* t) {
    if (t->text().isEmpty() || !t->text().front().isPrint()) return false;
    const auto mod = t->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return mod == Qt::NoModifier || mod == (Qt::ControlModifier | Qt::AltModifier);
}

class Tastenweg : public QObject {
public:
    Tastenweg(QWidget* w, Tastenwege wege) : QObject(w), w_(w), wege_(std::move(wege)) {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (w_->property(kAus).toBool()) return false;
        switch (e->type()) {
        case QEvent::KeyPress: return taste(static_cast<QKeyEvent*>(e));
        case QEvent::FocusIn:
        case QEvent::FocusOut: w_->update(); return false;
        case QEvent::Paint: return malen(e);
        default: return false;
        }
    }

private:
    bool taste(QKeyEvent* t) {
        const auto mod = t->modifiers() & ~Qt::KeypadModifier;
        const int k = t->key();
        if (wege_.zeichen && tippt(t) && wege_.zeichen(t)) return true;
        if (mod == Qt::NoModifier && (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter) && wege_.links) {
            if (!t->isAutoRepeat()) wege_.links();
            return true;
        }
        if (((k == Qt::Key_Menu && mod == Qt::NoModifier) || (k == Qt::Key_F10 && mod == Qt::ShiftModifier)) &&
            wege_.rechts) {
            const QRect f = feld();
            wege_.rechts(w_->mapToGlobal((f.isEmpty() ? w_->rect() : f).center()));
            return true;
        }
        if (mod == Qt::NoModifier && wege_.pfeil) {
            const int schritt = k == Qt::Key_Left || k == Qt::Key_Up ? -1 : k == Qt::Key_Right || k == Qt::Key_Down ? 1 : 0;
            if (schritt) {
                wege_.pfeil(schritt);
                w_->update();
                return true;
            }
        }
        return false;
    }

    // A button draws its own focus; a picture gets the style's focus frame
    // over what it draws.
    bool malen(QEvent* e) {
        if (!w_->hasFocus() || qobject_cast<QAbstractButton*>(w_)) return false;
        static_cast<QObject*>(w_)->event(e);
        const QRect f = feld();
        if (f.isEmpty()) return true;
        QPainter p(w_);
        QStyleOptionFocusRect o;
        o.initFrom(w_);
        o.rect = f;
        o.backgroundColor = w_->palette().color(QPalette::Window);
        w_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, w_);
        // The style's frame is thin and dotted: a second one inside it keeps
        // it plain on a busy picture.
        o.rect = f.adjusted(1, 1, -1, -1);
        w_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, w_);
        return true;
    }

public:
    // Where the focus shows; empty: nowhere.
    QRect feld() const { return wege_.fokusfeld ? wege_.fokusfeld() : w_->rect().adjusted(1, 1, -1, -1); }

private:
    QWidget* w_;
    Tastenwege wege_;
};

} // namespace

void tastenbedienbar(QWidget* w, Tastenwege wege) {
    // Tab only: a click keeps the focus where it was, as before.
    if (!qobject_cast<QAbstractButton*>(w)) w->setFocusPolicy(Qt::TabFocus);
    w->setProperty("rir_tastenweg", true);   // the window rules leave its Return alone
    new Tastenweg(w, std::move(wege));
}

QRect fokusfeld(const QWidget* w) {
    for (QObject* c : w->children())
        if (const auto* t = dynamic_cast<const Tastenweg*>(c)) return t->feld();
    return {};
}

void ins_textfeld(QLineEdit* feld, QKeyEvent* taste) {
    if (!feld || !feld->isVisible() || !feld->isEnabled() || feld->isReadOnly()) {
        QApplication::beep();
        return;
    }
    if (!feld->hasFocus()) {
        feld->setFocus(Qt::OtherFocusReason);
        feld->end(false);
    }
    QKeyEvent kopie(QEvent::KeyPress, taste->key(), taste->modifiers(), taste->text(), taste->isAutoRepeat(),
                    static_cast<quint16>(taste->count()));
    QCoreApplication::sendEvent(feld, &kopie);
}

void tastenbedienbar_an(QWidget* w, bool an) {
    w->setProperty(kAus, !an);
    if (qobject_cast<QAbstractButton*>(w)) return;
    w->setFocusPolicy(an ? Qt::TabFocus : Qt::NoFocus);
    if (an || !w->hasFocus()) return;
    // The focus moves on to the next stop, as Tab would take it.
    tabfolge_nachfuehren(*w->window());
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if (n->window() == w->window() && n->isVisible() && n->isEnabled() && (n->focusPolicy() & Qt::TabFocus)) {
            n->setFocus(Qt::OtherFocusReason);
            return;
        }
    w->clearFocus();
}

void menueleiste_tastatur(QWidget& fenster) {
    QWidget* w = fenster.window();
    auto* leiste = w->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    // A bar that has the keys is in its keyboard mode already.
    if (!leiste || !leiste->isVisible() || leiste->hasFocus()) return;
    // Qt enters the mode on an Alt pressed and released alone, which the bar
    // watches for on its way to the control that has the keys; the same
    // events take it there.
    QWidget* ziel = w->focusWidget() ? w->focusWidget() : w;
    for (const QEvent::Type art : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent alt(art, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(ziel, &alt);
    }
}

void zugriffstaste_an(QAbstractButton* b, bool an) {
    b->setShortcut(an ? QKeySequence::mnemonic(b->text()) : QKeySequence());
}

} // namespace rir
