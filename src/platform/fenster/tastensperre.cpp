/*
 * Swallows key events for the whole application through an event filter on the application object,
 * in place from construction to destruction. Apart from that filter, a static call clears input
 * from the queue and needs no living object.
 */
#include "platform/fenster/tastensperre.h"

#include <QCoreApplication>
#include <QEvent>

namespace rir {

Tasten_verwerfen::Tasten_verwerfen() {
    if (auto* app = QCoreApplication::instance()) app->installEventFilter(this);
}

Tasten_verwerfen::~Tasten_verwerfen() {
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void Tasten_verwerfen::ausstehende_verwerfen() {
    // The filter is still installed here, so waiting keys end in eventFilter, while timers,
    // repaints and other events run as usual.
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Tasten_verwerfen::wartende_verwerfen() {
    if (!QCoreApplication::instance()) return;
    for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease, QEvent::ShortcutOverride, QEvent::Shortcut,
                                 QEvent::MouseButtonPress, QEvent::MouseButtonDblClick})
        QCoreApplication::removePostedEvents(nullptr, t);
}

bool Tasten_verwerfen::eventFilter(QObject*, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

} // namespace rir
