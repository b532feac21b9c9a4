#include "platform/fenster/fensterregeln.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionMenuItem>
#include <QTextEdit>
#include <QVBoxLayout>

#include <unordered_set>

#include "platform/fenster/tabfolge.h"

namespace rir {

namespace {

constexpr const char* kEingepasst = "rir_eingepasst";
constexpr const char* kTabstop = "rir_tabstop";

constexpr const char* kKopierfeld = "rir_kopierfeld";
constexpr const char* kRegeln = "rir_fensterregeln";

bool ist_lesefeld(QObject* o) {
    if (o->property(kKopierfeld).toBool()) return false;
    if (auto* l = qobject_cast<QLineEdit*>(o)) return l->isReadOnly();
    if (auto* p = qobject_cast<QPlainTextEdit*>(o)) return p->isReadOnly();
    if (auto* t = qobject_cast<QTextEdit*>(o)) return t->isReadOnly();
    return false;
}

// Read-only boxes leave the Tab chain and return to it when they become editable.
void tabstop_anpassen(QWidget* w) {
    const bool lesefeld = ist_lesefeld(w);
    if (lesefeld && (w->focusPolicy() & Qt::TabFocus)) {
        w->setProperty(kTabstop, static_cast<int>(w->focusPolicy()));
        w->setFocusPolicy(Qt::ClickFocus);
    } else if (!lesefeld && w->property(kTabstop).isValid()) {
        w->setFocusPolicy(static_cast<Qt::FocusPolicy>(w->property(kTabstop).toInt()));
        w->setProperty(kTabstop, QVariant());
    }
}

// Qt's own dialogs (boxes, file dialogs) size and place themselves.
bool eigenes_fenster(QWidget* w) {
    return w->isWindow() && qobject_cast<QDialog*>(w) && !qobject_cast<QMessageBox*>(w) &&
           !qobject_cast<QFileDialog*>(w);
}

// The windows whose Tab order the rules lay: the program's own, the main
// window among them.
bool geordnetes_fenster(const QWidget* w) {
    return w->isWindow() && (eigenes_fenster(const_cast<QWidget*>(w)) || qobject_cast<const QMainWindow*>(w));
}

bool ist_tab(const QKeyEvent* t) {
    return (t->key() == Qt::Key_Tab || t->key() == Qt::Key_Backtab) &&
           !(t->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Where the window's frame goes: the free area's top left corner.
QPoint oben_links(const QWidget& fenster) {
    const QScreen* schirm = fenster.screen() ? fenster.screen() : QGuiApplication::primaryScreen();
    return schirm ? schirm->availableGeometry().topLeft() : QPoint();
}

// Return or Enter on a focused button that is no default button of its own:
// it presses that button. (Qt leaves such a key to the window, which would
// press its default button instead.) Controls with their own keyboard way
// keep it.
bool return_drueckt(QObject* o, QKeyEvent* t) {
    auto* b = qobject_cast<QPushButton*>(o);
    if (!b || !b->hasFocus() || b->autoDefault() || b->isDefault() || b->property("rir_tastenweg").toBool())
        return false;
    if ((t->key() != Qt::Key_Return && t->key() != Qt::Key_Enter) ||
        (t->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (!t->isAutoRepeat() && b->isEnabled()) b->click();
    return true;
}

// The program's style: the system's, in which Alt and F10 take the menu bar
// to its keyboard mode whatever the desktop.
class Programmstil : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint h, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override {
        if (h == SH_MenuBar_AltKeyNavigation) return 1;
        return QProxyStyle::styleHint(h, o, w, r);
    }

    // The system's style draws the focus of a button and the default button
    // with one outline, so a window with both cannot tell the user which
    // button Return presses and which one Space does. The default button
    // gets a solid dark frame around it, the focus a dotted frame inside.
    void drawControl(ControlElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
        // A menu bar with the keys (F10, Alt) highlights its current item as
        // an open menu does: the system's style shows it only while its menu
        // is open, so the arrows would move an invisible highlight.
        if (e == CE_MenuBarItem && w && w->hasFocus() && (o->state & State_Selected)) {
            if (const auto* m = qstyleoption_cast<const QStyleOptionMenuItem*>(o)) {
                QStyleOptionMenuItem hell(*m);
                hell.state |= State_Sunken;
                QProxyStyle::drawControl(e, &hell, p, w);
                return;
            }
        }
        const auto* b = e == CE_PushButton ? qstyleoption_cast<const QStyleOptionButton*>(o) : nullptr;
        if (!b || (b->features & QStyleOptionButton::Flat)) {
            QProxyStyle::drawControl(e, o, p, w);
            return;
        }
        QStyleOptionButton k(*b);
        const bool fokus = k.state & State_HasFocus;
        const bool vorgabe = k.features & QStyleOptionButton::DefaultButton;
        k.state &= ~State_HasFocus;
        k.features &= ~QStyleOptionButton::DefaultButton;
        QProxyStyle::drawControl(e, &k, p, w);
        p->save();
        p->setBrush(Qt::NoBrush);
        if (vorgabe) {
            p->setPen(QPen(k.palette.color(QPalette::WindowText), 2));
            p->drawRect(QRectF(k.rect).adjusted(1, 1, -1, -1));
        }
        if (fokus) {
            p->setPen(QPen(k.palette.color(QPalette::WindowText), 1, Qt::DotLine));
            p->drawRect(k.rect.adjusted(4, 4, -5, -5));
        }
        p->restore();
    }
};

// Alt with a letter that no access key takes: Qt would type the letter into
// the box that has the keys; the keys of this program never type with Alt
// (AltGr comes as Ctrl+Alt or without modifiers and keeps typing).
bool alt_buchstabe_schlucken(QObject* o, QKeyEvent* t) {
    const auto mod = t->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mod != Qt::AltModifier || t->text().isEmpty() || !t->text().front().isPrint()) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->testAttribute(Qt::WA_InputMethodEnabled)) return false;
    QApplication::beep();
    return true;
}

class Fensterregeln : public QObject {
public:
    using QObject::QObject;

    // Whether a control of this window waits to get the keys back.
    bool wartet(const QWidget* fenster) const { return verdraengt_ && verdraengt_->window() == fenster; }
    // The control of this window that had the keys before its menu bar took them.
    QWidget* vor_menue(const QWidget* fenster) const {
        return vor_menue_ && vor_menue_->window() == fenster ? vor_menue_.data() : nullptr;
    }
    // The window's Tab order, laid again when controls were shown, hidden or
    // moved since it was last laid.
    void tabfolge_nachfuehren(QWidget& fenster) {
        if (veraltet_.erase(&fenster)) tabfolge_ordnen(fenster);
    }

private:
    // A control that has the keys and is disabled while the operation it
    // started runs loses them: Qt gives them to the next control or to none.
    // When it is enabled again and the keys are still where Qt put them (or
    // nowhere), it has them back, so the user goes on where he was.
    QPointer<QWidget> verdraengt_, ersatz_;
    QPointer<QWidget> vor_menue_;
    // Windows whose controls were shown, hidden or moved since their Tab
    // order was laid. Laying it at once would repeat it for every control a
    // window lays out; it is laid before the next Tab. (Only compared, never
    // followed: a window gone meanwhile costs one needless laying.)
    std::unordered_set<const QWidget*> veraltet_;

    void fokus_wieder(QWidget* w) {
        if (w != verdraengt_ || !w->isVisible()) return;
        const QPointer<QWidget> ersatz = ersatz_;
        verdraengt_ = nullptr;
        ersatz_ = nullptr;
        QWidget* jetzt = w->window()->focusWidget();
        const bool nirgends = !jetzt || !jetzt->isVisible() || !jetzt->isEnabled();
        if (nirgends || (ersatz && jetzt == ersatz)) w->setFocus(Qt::OtherFocusReason);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* t = static_cast<QKeyEvent*>(e);
            if (ist_tab(t) && o->isWidgetType()) tabfolge_nachfuehren(*static_cast<QWidget*>(o)->window());
            return alt_buchstabe_schlucken(o, t) || return_drueckt(o, t);
        }
        if (o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() == Qt::MenuBarFocusReason &&
                !qobject_cast<QMenuBar*>(w))
                vor_menue_ = w;
            if (e->type() == QEvent::FocusOut && !w->isEnabled() && !w->isWindow()) {
                // The keys passed on to a control that is disabled in turn:
                // the first control keeps its claim.
                if (!verdraengt_ || w != ersatz_) verdraengt_ = w;
                ersatz_ = nullptr;
            } else if (e->type() == QEvent::FocusIn && verdraengt_ && !ersatz_ && w != verdraengt_ &&
                       w->window() == verdraengt_->window()) {
                ersatz_ = w;
            } else if (e->type() == QEvent::EnabledChange && w->isEnabled()) {
                fokus_wieder(w);
            }
            switch (e->type()) {
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::ParentChange:
                if (!w->isWindow() && geordnetes_fenster(w->window())) veraltet_.insert(w->window());
                break;
            default: break;
            }
        }
        if (e->type() == QEvent::ReadOnlyChange) {
            if (o->isWidgetType()) tabstop_anpassen(static_cast<QWidget*>(o));
        } else if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            // The style draws the focus frame only once the keyboard moved the
            // focus; a window is often worked by keyboard alone, so it shows
            // its focus from the start.
            if (w->isWindow()) w->setAttribute(Qt::WA_KeyboardFocusChange);
            if (eigenes_fenster(w) && !w->property(kEingepasst).toBool()) {
                w->setProperty(kEingepasst, true);
                ins_bild_einpassen(*w);
            }
            // Tab follows what the window draws, from its first show on.
            if (geordnetes_fenster(w)) {
                veraltet_.erase(w);
                tabfolge_ordnen(*w);
            }
        }
        return false;
    }
};

// The scroll bars of a window larger than the screen. They take no focus, so
// a key reaches them only when the control that had it left it unused (Down
// on the last node of a tree): such a key scrolls nothing. The window
// scrolls by its bars, the wheel, and to a control the focus moves to.
class Fensterrollen : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            e->ignore();
            return;
        default:
            QScrollArea::keyPressEvent(e);
        }
    }
};

// The room the controls of a window placed at fixed places take: the extent
// of every control, hidden ones included (they are shown later), with the
// margin they keep at the left and top also at the right and bottom.
QSize inhaltsgroesse(const QWidget& fenster) {
    QRect r;
    for (QWidget* k : fenster.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!k->isWindow()) r = r.united(k->geometry());
    if (r.isNull()) return {};
    return {r.right() + 1 + std::max(0, r.left()), r.bottom() + 1 + std::max(0, r.top())};
}

} // namespace

void kopierfeld(QWidget* w) {
    w->setProperty(kKopierfeld, true);
    tabstop_anpassen(w);
    w->setFocusPolicy(Qt::StrongFocus);
}

QRect freie_flaeche(const QWidget& fenster) {
    const QScreen* schirm = fenster.screen() ? fenster.screen() : QGuiApplication::primaryScreen();
    if (!schirm) return {};
    // The real frame once the window was shown, at least the room kept for it.
    const QRect rahmen = fenster.frameGeometry(), innen = fenster.geometry();
    const QMargins echt(innen.left() - rahmen.left(), innen.top() - rahmen.top(), rahmen.right() - innen.right(),
                        rahmen.bottom() - innen.bottom());
    const QMargins m(std::max(echt.left(), kFensterrahmen.left()), std::max(echt.top(), kFensterrahmen.top()),
                     std::max(echt.right(), kFensterrahmen.right()), std::max(echt.bottom(), kFensterrahmen.bottom()));
    return schirm->availableGeometry().marginsRemoved(m);
}

void ins_bild_einpassen(QWidget& fenster) {
    const QRect frei = freie_flaeche(fenster);
    if (frei.isEmpty()) return;
    const QSize voll = fenster.size().expandedTo(fenster.minimumSize());
    if (voll.width() <= frei.width() && voll.height() <= frei.height()) {
        // It fits: a shown window that grew past the area's edge moves back in.
        if (fenster.isVisible()) {
            const QRect jetzt = fenster.geometry();
            QPoint ziel = jetzt.topLeft();
            ziel.setX(std::clamp(ziel.x(), frei.left(), frei.right() - jetzt.width() + 1));
            ziel.setY(std::clamp(ziel.y(), frei.top(), frei.bottom() - jetzt.height() + 1));
            if (ziel != jetzt.topLeft()) fenster.move(fenster.pos() + (ziel - jetzt.topLeft()));
        }
        return;
    }
    if (fenster.findChild<QScrollArea*>(QStringLiteral("Fensterrollen"), Qt::FindDirectChildrenOnly)) {
        // Already in scroll bars, grown again: as large as the area allows.
        fenster.setMinimumSize(0, 0);
        fenster.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        fenster.resize(voll.boundedTo(frei.size()));
        fenster.move(oben_links(fenster));
        return;
    }
    // A window laid out by a layout shrinks with it; only windows whose
    // controls stand at fixed places need the scroll bars.
    if (fenster.layout()) {
        fenster.resize(voll.boundedTo(frei.size()));
        fenster.move(oben_links(fenster));
        return;
    }
    // A window larger than its controls need first gives up the empty room
    // in the direction it does not fit: scroll bars only where a control
    // would lie beyond the edge.
    if (const QSize inhalt = inhaltsgroesse(fenster); inhalt.isValid()) {
        QSize knapp = voll;
        if (voll.width() > frei.width()) knapp.setWidth(std::min(voll.width(), inhalt.width()));
        if (voll.height() > frei.height()) knapp.setHeight(std::min(voll.height(), inhalt.height()));
        if (knapp.width() <= frei.width() && knapp.height() <= frei.height()) {
            fenster.setMinimumSize(fenster.minimumSize().boundedTo(knapp));
            fenster.resize(knapp);
            fenster.move(oben_links(fenster));
            return;
        }
    }

    // Moving the controls takes the focus from the one that had it.
    QWidget* fokus = fenster.focusWidget();
    auto* inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("Fensterinhalt"));
    const QList<QWidget*> kinder = fenster.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* k : kinder) {
        if (k->isWindow()) continue;
        const bool versteckt = k->isHidden();
        k->setParent(inhalt);   // keeps its place; the new parent hides it
        if (!versteckt) k->show();
    }
    inhalt->setFixedSize(voll);

    auto* rollen = new Fensterrollen(&fenster);
    rollen->setObjectName(QStringLiteral("Fensterrollen"));
    rollen->setFrameShape(QFrame::NoFrame);
    // The controls take the keys: the arrows move in them, not the window,
    // and the first focus falls on the first of them.
    rollen->setFocusPolicy(Qt::NoFocus);
    rollen->setWidget(inhalt);
    auto* l = new QVBoxLayout(&fenster);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(rollen);
    // At once, not when the layout gets round to it: a window activated
    // right after it was shown finds its first control to focus.
    rollen->show();

    // The window keeps its size where it fits and gives room for the scroll
    // bars where it does not.
    const int balken = fenster.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rollen);
    QSize neu = voll;
    if (neu.height() > frei.height()) neu.rwidth() += balken;
    if (neu.width() > frei.width()) neu.rheight() += balken;
    neu = neu.boundedTo(frei.size());
    fenster.setMinimumSize(0, 0);
    fenster.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    fenster.resize(neu);
    fenster.move(oben_links(fenster));
    if (fokus && fokus->isVisible()) fokus->setFocus(Qt::ActiveWindowFocusReason);
}

namespace {
Fensterregeln* regeln_der_anwendung() {
    return qApp ? dynamic_cast<Fensterregeln*>(
                      qApp->findChild<QObject*>(QString::fromLatin1(kRegeln), Qt::FindDirectChildrenOnly))
                : nullptr;
}
} // namespace

Fokus_zurueck::Fokus_zurueck() {
    QWidget* w = QApplication::activeWindow();
    // A popup menu (an item of it chose the window) is no window to return
    // to: the window it belongs to is.
    if (w && w->windowType() == Qt::Popup) w = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (!w) w = QApplication::activeModalWidget();
    if (!w) return;
    fenster_ = w;
    fokus_ = w->focusWidget();
}

Fokus_zurueck::~Fokus_zurueck() {
    if (!fenster_ || !fenster_->isVisible()) return;
    // A window opened meanwhile over this one keeps the keyboard.
    if (QWidget* oben = QApplication::activeModalWidget(); oben && oben != fenster_ && !oben->isAncestorOf(fenster_))
        return;
    fenster_->activateWindow();
    // The menu bar shows no focus of its own once its menu is done.
    auto brauchbar = [this](QWidget* w) {
        return w && w->window() == fenster_ && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus &&
               !qobject_cast<QMenuBar*>(w);
    };
    if (brauchbar(fokus_)) {
        fokus_->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    auto* regeln = regeln_der_anwendung();
    // Opened from the menu bar: the control that had the keys before the bar.
    if (qobject_cast<QMenuBar*>(fokus_) && regeln) {
        if (QWidget* vorher = regeln->vor_menue(fenster_); brauchbar(vorher)) {
            vorher->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
    // The keys were nowhere (or on what is gone): the window's first control
    // takes them, so the user sees where they are.
    if (brauchbar(fenster_->focusWidget())) return;
    // A button resting during its operation gets them back when it ends.
    if (regeln && regeln->wartet(fenster_)) return;
    if (regeln) regeln->tabfolge_nachfuehren(*fenster_);
    for (QWidget* n = fenster_->nextInFocusChain(); n && n != fenster_; n = n->nextInFocusChain())
        if (brauchbar(n) && (n->focusPolicy() & Qt::TabFocus)) {
            n->setFocus(Qt::TabFocusReason);
            return;
        }
}

void tabfolge_nachfuehren(QWidget& fenster) {
    if (auto* regeln = regeln_der_anwendung()) regeln->tabfolge_nachfuehren(fenster);
}

void fensterregeln_einrichten(QApplication& app) {
    QApplication::setStyle(new Programmstil(QApplication::style()->name()));
    auto* regeln = new Fensterregeln(&app);
    regeln->setObjectName(QString::fromLatin1(kRegeln));
    app.installEventFilter(regeln);
}

} // namespace rir
