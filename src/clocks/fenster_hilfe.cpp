/*
 * Builds named controls and lets windows react to events for which a control offers no signal. A
 * hook is an event filter that belongs to the widget it watches, so callers keep no pointer to it
 * and it goes when the widget goes. The colour helpers choose the palette role by kind of control,
 * and setting and reading must use the same role.
 */
#include "clocks/fenster_hilfe.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/uhr.h"

namespace rir::uhrfenster {

namespace {
// Needs Q_OBJECT and the moc include at the end of the file, since haken_loesen finds the hooks by
// this type.
class Haken : public QObject {
    Q_OBJECT
public:
    Haken(QWidget* w, QEvent::Type art, std::function<void()> f) : QObject(w), art_(art), f_(std::move(f)) {
        w->installEventFilter(this);
    }

protected:
    // The filter runs before the widget handles the event, so f sees the control's state from
    // before it. Returning false passes the event on, and the control keeps its normal behaviour.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != art_) return false;
        if (art_ == QEvent::FocusIn || art_ == QEvent::FocusOut) {
            // Another window taking or giving back the focus is no move between controls.
            const auto grund = static_cast<QFocusEvent*>(e)->reason();
            if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason) return false;
        }
        if (art_ == QEvent::MouseButtonRelease) {
            const auto b = static_cast<QMouseEvent*>(e)->button();
            if (b != Qt::LeftButton && b != Qt::RightButton) return false;
        }
        f_();
        return false;
    }

private:
    QEvent::Type art_;
    std::function<void()> f_;
};

bool ist_textfeld(const QWidget* w) { return qobject_cast<const QLineEdit*>(w) != nullptr; }
} // namespace

DatumZeit heute(const Uhr& uhr) {
    const QDate d = uhr.jetzt().date();
    return datum(d.year(), d.month(), d.day());
}

QString name(const char* basis, int index) {
    const QString b = QString::fromLatin1(basis);
    return index < 0 ? b : QStringLiteral("%1(%2)").arg(b).arg(index);
}

QPushButton* knopf(QWidget* eltern, const QString& objekt, const QString& text) {
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(objekt);
    // In a dialog, Qt makes push buttons auto-default; without this, Enter could press one of
    // them.
    b->setAutoDefault(false);
    return b;
}

QLabel* beschriftung(QWidget* eltern, const QString& objekt, const QString& text) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(objekt);
    return l;
}

QLineEdit* textfeld(QWidget* eltern, const QString& objekt) {
    auto* t = new QLineEdit(eltern);
    t->setObjectName(objekt);
    return t;
}

void hintergrund(QWidget* w, const QColor& farbe) {
    QPalette p = w->palette();
    if (ist_textfeld(w)) {
        p.setColor(QPalette::Base, farbe);
    } else {
        p.setColor(QPalette::Window, farbe);
        p.setColor(QPalette::Button, farbe);
        // A label does not paint its own background by default, so the colour would not show
        // without this.
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

void hintergrund_normal(QWidget* w) {
    // Asks the application for the palette, since the widget's own one may already carry a colour
    // set by hintergrund.
    const QPalette sys = QApplication::palette(w);
    hintergrund(w, ist_textfeld(w) ? sys.color(QPalette::Base) : sys.color(QPalette::Button));
}

QColor hintergrund_von(const QWidget* w) {
    return w->palette().color(ist_textfeld(w) ? QPalette::Base : QPalette::Button);
}

void kursiv(QWidget* w, bool an) {
    QFont f = w->font();
    f.setItalic(an);
    w->setFont(f);
}

void gesperrt(QLineEdit* t) {
    t->setReadOnly(true);
    hintergrund(t, kHellgrau);
}

void haken_loesen(QWidget* fenster) {
    // findChildren also searches nested controls, and it returns a list of its own, so deleting
    // hooks does not disturb the loop.
    for (Haken* h : fenster->findChildren<Haken*>()) delete h;
}

void bei_klick(QWidget* w, std::function<void()> f) { new Haken(w, QEvent::MouseButtonRelease, std::move(f)); }
void bei_fokus(QWidget* w, std::function<void()> f) { new Haken(w, QEvent::FocusIn, std::move(f)); }
void bei_fokusverlust(QWidget* w, std::function<void()> f) { new Haken(w, QEvent::FocusOut, std::move(f)); }
void bei_mausbewegung(QWidget* w, std::function<void()> f) {
    // Without tracking, Qt reports mouse moves only while a button is held down.
    w->setMouseTracking(true);
    new Haken(w, QEvent::MouseMove, std::move(f));
}

} // namespace rir::uhrfenster

#include "fenster_hilfe.moc"
