#pragma once
// A serial port that answers each put with the next scripted bytes: for
// replies the simulated controller would never give (a wrong checksum, "F99",
// an unexpected code). An empty script entry answers nothing.
#include <deque>
#include <string>

#include "platform/seriell.h"

namespace rir::test {

class SkriptSeriell : public SeriellePorts {
public:
    std::deque<std::string> antworten;
    std::string gesendet;
    bool offen = false;

    std::int32_t SioBaud(int, int) override { return 0; }
    std::int32_t SioParms(int, int, int, int) override { return 0; }
    std::int32_t SioReset(int, int, int) override { offen = true; return 0; }
    std::int32_t SioDone(int) override { offen = false; return 0; }
    std::int32_t SioPuts(int, const std::string& t) override {
        gesendet += t;
        // "%" is never answered.
        if (t != "%" && !antworten.empty()) {
            rx_ += antworten.front();
            antworten.pop_front();
        }
        return static_cast<std::int32_t>(t.size());
    }
    std::int32_t SioPutc(int p, char c) override { return SioPuts(p, std::string(1, c)); }
    std::int32_t SioRxQue(int) override { return static_cast<std::int32_t>(rx_.size()); }
    // Everything scripted is there at once: nothing to wait for.
    std::int32_t SioRxWait(int p, int) override { return SioRxQue(p); }
    std::int32_t SioGets(int, std::string& b, int n) override {
        b = rx_.substr(0, static_cast<std::size_t>(n));
        rx_.erase(0, b.size());
        return static_cast<std::int32_t>(b.size());
    }
    std::int32_t SioGetc(int) override {
        if (rx_.empty()) return -1;
        const int c = static_cast<unsigned char>(rx_[0]);
        rx_.erase(0, 1);
        return c;
    }
    std::int32_t SioRxClear(int) override { rx_.clear(); return 0; }
    std::int32_t SioDTR(int, char) override { return 0; }
    std::int32_t SioRTS(int, char) override { return 0; }
    std::int32_t SioInfo(char) override { return 1; }

    // Bytes already waiting before the next put (a late reply).
    void spaet(const std::string& b) { rx_ += b; }

private:
    std::string rx_;
};

} // namespace rir::test
