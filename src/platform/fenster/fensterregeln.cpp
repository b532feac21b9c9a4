#include "platform/fenster/fensterregeln.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

namespace rir {

namespace {

constexpr const char* kEingepasst = "rir_eingepasst";
constexpr const char* kTabstop = "rir_tabstop";

bool ist_lesefeld(QObject* o) {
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

class Fensterregeln : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) return return_drueckt(o, static_cast<QKeyEvent*>(e));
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

void fensterregeln_einrichten(QApplication& app) { app.installEventFilter(new Fensterregeln(&app)); }

} // namespace rir
