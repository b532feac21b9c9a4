/*
 * Runs a callback when a chosen event reaches a control. Each bei_ function attaches one event
 * filter, owned by the control, for a single event type; the filter screens out unsuitable events
 * before it calls back. haken_loesen must run while the window's controls still exist.
 */
#include "platform/fenster/ereignisse.h"

#include "platform/fenster/abdeckung.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QWidget>

namespace rir {

namespace {
class Haken : public QObject {
    Q_OBJECT
public:
    Haken(QWidget* w, QEvent::Type art, std::function<void()> f) : QObject(w), art_(art), f_(std::move(f)) {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != art_) return false;
        if (art_ == QEvent::FocusIn || art_ == QEvent::FocusOut) {
            // Another window taking or giving back the focus is no move between controls.
            const auto grund = static_cast<QFocusEvent*>(e)->reason();
            if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason) return false;
        }
        // The mouse over a control out of use acts on nothing (the filter sees
        // it before the control drops it).
        if ((art_ == QEvent::MouseButtonRelease || art_ == QEvent::MouseMove) &&
            !maus_nimmt(static_cast<QWidget*>(o)))
            return false;
        if (art_ == QEvent::MouseButtonRelease) {
            const auto b = static_cast<QMouseEvent*>(e)->button();
            if (b != Qt::LeftButton && b != Qt::RightButton) return false;
        }
        // Runs before the control itself handles the event, so f sees the control's state from
        // before it; returning false then lets the event go on to the control.
        f_();
        return false;
    }

private:
    QEvent::Type art_;
    std::function<void()> f_;
};

} // namespace

void haken_loesen(QWidget* fenster) {
    // The search is recursive, so hooks on nested controls go too; deleting a hook also takes it
    // out of its control's filters.
    for (Haken* h : fenster->findChildren<Haken*>()) delete h;
}

void bei_klick(QWidget* w, std::function<void()> f) { new Haken(w, QEvent::MouseButtonRelease, std::move(f)); }
void bei_fokus(QWidget* w, std::function<void()> f) { new Haken(w, QEvent::FocusIn, std::move(f)); }
void bei_fokusverlust(QWidget* w, std::function<void()> f) { new Haken(w, QEvent::FocusOut, std::move(f)); }
void bei_mausbewegung(QWidget* w, std::function<void()> f) {
    // Without tracking, Qt reports moves only while a button is held down.
    w->setMouseTracking(true);
    new Haken(w, QEvent::MouseMove, std::move(f));
}

} // namespace rir

#include "ereignisse.moc"
