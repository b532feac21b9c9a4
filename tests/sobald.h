#pragma once
// Runs a step once a condition holds, checked between the passes of
// whatever event loop runs then: a loop of the program that processes
// events (the monitor's, a reply wait) or a modal window's own.
#include <functional>

#include <QObject>
#include <QTimer>

namespace rir::test {

inline void sobald(QObject* eltern, std::function<bool()> bedingung, std::function<void()> schritt,
                   int intervall_ms = 0) {
    auto* t = new QTimer(eltern);
    t->setInterval(intervall_ms);
    QObject::connect(t, &QTimer::timeout, eltern, [t, bedingung, schritt] {
        if (!bedingung()) return;
        t->stop();
        t->deleteLater();
        schritt();
    });
    t->start();
}

} // namespace rir::test
