/*
 * Supplies real time and simulated time behind the same interface, and converts Qt times to
 * DatumZeit. Both warten versions can let pending events run, but only SystemUhr sleeps.
 */
#include "platform/uhr.h"

#include <chrono>
#include <thread>
#include <QCoreApplication>
#include <QElapsedTimer>

namespace rir {

std::int64_t SystemUhr::monoton_ms() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QDateTime SystemUhr::jetzt() const { return QDateTime::currentDateTime(); }

void SystemUhr::warten(int ms, bool mit_ereignissen) {
    // The deadline uses the monotonic clock, so setting the system time does not stretch or
    // shorten the wait.
    const auto ende = monoton_ms() + ms;
    for (;;) {
        if (mit_ereignissen) ereignisse_verarbeiten();
        const auto rest = ende - monoton_ms();
        if (rest <= 0) break;
        // Slices of at most 5 ms keep events flowing: a wait of 12 ms sleeps about 5, 5 and 2.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<std::int64_t>(rest, 5)));
    }
}

void TestUhr::warten(int ms, bool mit_ereignissen) {
    if (mit_ereignissen) ereignisse_verarbeiten();
    t_ += ms;
}

void ereignisse_verarbeiten() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

DatumZeit nach_datumzeit(const QDateTime& t) {
    const QDate d = t.date();
    const QTime z = t.time();
    // Milliseconds are added as a fraction of a day, which has 86400000 of them.
    return datum(d.year(), d.month(), d.day()) + zeit(z.hour(), z.minute(), z.second()) + z.msec() / 86400000.0;
}

DatumZeit heute(const Uhr& uhr) {
    const QDate d = uhr.jetzt().date();
    return datum(d.year(), d.month(), d.day());
}

} // namespace rir
