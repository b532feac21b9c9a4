#pragma once
// Time as the program sees it: a monotonic clock for time-outs and pauses, the
// wall clock for the controller's clock, and waiting that lets the window
// system run. Tests use the TestUhr so waiting costs no real time.
#include <cstdint>
#include <QDateTime>

#include "model/datum.h"

namespace rir {

class Uhr {
public:
    virtual ~Uhr() = default;
    virtual std::int64_t monoton_ms() const = 0;
    virtual QDateTime jetzt() const = 0;
    // Waits about ms milliseconds; with mit_ereignissen the window system runs meanwhile.
    virtual void warten(int ms, bool mit_ereignissen = true) = 0;
};

class SystemUhr : public Uhr {
public:
    std::int64_t monoton_ms() const override;
    QDateTime jetzt() const override;
    void warten(int ms, bool mit_ereignissen = true) override;
};

class TestUhr : public Uhr {
public:
    explicit TestUhr(QDateTime start = QDateTime(QDate(2012, 3, 24), QTime(12, 0, 0))) : wand_(start) {}
    std::int64_t monoton_ms() const override { return t_; }
    QDateTime jetzt() const override { return wand_.addMSecs(t_); }
    // Advances the clock; events are still processed so sockets make progress.
    void warten(int ms, bool mit_ereignissen = true) override;
    void vorstellen(int ms) { t_ += ms; }
private:
    QDateTime wand_;
    std::int64_t t_ = 0;
};

DatumZeit nach_datumzeit(const QDateTime& t);

// Lets the window system handle what is pending, once.
void ereignisse_verarbeiten();

// Today at 00:00 by the program's clock.
DatumZeit heute(const Uhr& uhr);

} // namespace rir
