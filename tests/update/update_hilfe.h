#pragma once
// Helpers shared by the update tests: a clock whose long waits cost no real
// time, a display that records what the window would show, and update files.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "link/update/updatetransport.h"
#include "platform/uhr.h"

namespace rir::test {

// Short waits are real (the boot loader on the other side needs them), long
// ones only move the clock on.
class SchnellUhr : public Uhr {
public:
    std::int64_t monoton_ms() const override { return echt_.monoton_ms() + versatz_; }
    QDateTime jetzt() const override { return echt_.jetzt(); }
    void warten(int ms, bool mit_ereignissen = true) override {
        if (ms < 50) { echt_.warten(ms, mit_ereignissen); return; }
        const int echt = std::max(1, ms / echt_teiler);
        versatz_ += ms - echt;
        if (mit_ereignissen) ereignisse_verarbeiten();
        std::this_thread::sleep_for(std::chrono::milliseconds(echt));
    }
    // The share of a long wait that really passes: 1/echt_teiler (the peer
    // on the other side may need some of it).
    int echt_teiler = 1000000;
private:
    SystemUhr echt_;
    std::int64_t versatz_ = 0;
};

struct Mitschrift : Updateanzeige {
    Mitschrift() = default;
    explicit Mitschrift(std::function<void(int)> schritt) : bei_schritt(std::move(schritt)) {}
    std::map<int, std::string> label;
    std::vector<std::string> label_verlauf;
    std::string log;
    std::vector<double> bereiche;
    double wert = 0;
    std::vector<double> werte;   // every value the bar was given, in order
    std::function<void(int)> bei_schritt;
    // With a clock: when the bar last moved.
    const Uhr* uhr = nullptr;
    std::int64_t balken_ms = -1;
    void schritt(int n, const std::string& t) override {
        label[n] = t;
        label_verlauf.push_back(t);
        if (bei_schritt) bei_schritt(n);
    }
    void protokoll(const std::string& t) override { log += t; }
    void fortschritt_bereich(double m) override { bereiche.push_back(m); }
    void fortschritt(double w) override {
        if (uhr && w != wert) balken_ms = uhr->monoton_ms();
        wert = w;
        werte.push_back(w);
    }
    bool erfolg_gemeldet() const {
        for (const auto& l : label_verlauf)
            if (l.rfind("6. Update erfolgreich", 0) == 0) return true;
        return false;
    }
};

// An update file of n data records of 16 bytes each.
inline std::string srecord_datei(int n) {
    auto satz = [](const std::string& art, const std::vector<unsigned>& b) {
        unsigned summe = 0;
        char h[3];
        std::string s = art;
        for (unsigned x : b) { summe += x; std::snprintf(h, sizeof h, "%02X", x & 0xFF); s += h; }
        std::snprintf(h, sizeof h, "%02X", (~summe) & 0xFF);
        return s + h + "\r\n";
    };
    std::string d = satz("S0", {0x06, 0x00, 0x00, 'V', 'E', 'V'});
    for (int i = 0; i < n; ++i) {
        const unsigned adr = 0x4000u + 16u * static_cast<unsigned>(i);
        std::vector<unsigned> b{0x13, adr >> 8, adr & 0xFF};
        for (unsigned k = 0; k < 16; ++k) b.push_back((static_cast<unsigned>(i) * 7 + k * 13) & 0xFF);
        d += satz("S1", b);
    }
    return d + satz("S9", {0x03, 0x40, 0x00});
}

class Testordner {
public:
    Testordner() {
        char v[] = "/tmp/rir-update-XXXXXX";
        pfad_ = ::mkdtemp(v);
    }
    ~Testordner() {
        std::error_code ec;
        std::filesystem::remove_all(pfad_, ec);
    }
    std::string datei(const std::string& name, const std::string& inhalt) const {
        const std::string p = pfad_ + "/" + name;
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(inhalt.data(), 1, inhalt.size(), f);
        std::fclose(f);
        return p;
    }
    const std::string& pfad() const { return pfad_; }
private:
    std::string pfad_;
};

} // namespace rir::test
