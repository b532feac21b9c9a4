#pragma once
// Hand-built project files of the older formats, laid out block by block with
// the block sizes of each format, and small stand-ins for the boxes and the
// settings store.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/melder.h"
#include "model/projektdatei.h"

namespace rir::test {

// Block sizes in file order; `t`, `u`, `m` = number of flagged input events,
// clock entries and timer events.
inline std::vector<int> bloecke_7x(int t = 0, int u = 0, int m = 0) {
    return {256, 1024, 1024, 1280, 6, 1024, 256, 64, 512, 128, 256, 256, 6, 512 * t, 512 * t, 16 * t, 16 * u, 16,
            48, 512 * m, 512 * m, 512, 512, 1024, 24, 128, 256, 512 * u, 512 * u, 6, 6, 6, 128, 256, 3, 5};
}
inline std::vector<int> bloecke_600(int t = 0, int u = 0, int m = 0) {
    return {256, 1024, 1024, 256, 64, 512, 128, 256, 256, 6, 512 * t, 512 * t, 16 * t, 16 * u, 16, 48, 512 * m,
            512 * m, 512, 512, 1024, 24, 128, 256, 512 * u, 512 * u, 6, 6, 6, 128, 256, 1, 1, 1, 1, 1, 1, 1, 1};
}
inline std::vector<int> bloecke_500() {
    return {64, 256, 128, 32, 256, 256, 6, 32768, 32768, 128, 128, 256, 24, 32, 64, 32768, 32768,
            6,  6,   6,   32, 64,  1,   1,   1,     1,     1,   1,   1,   1};
}

// A file of empty lines in the given layout; tests fill single lines.
class AltDatei {
public:
    AltDatei(std::string code, std::vector<int> groessen) {
        kopf = {"RIRazer-Version alt", std::move(code), "ETB", "", "", "", ""};
        for (int g : groessen) bloecke.emplace_back(static_cast<std::size_t>(g));
    }

    // Block n (counted from 1 as in the layout tables).
    std::vector<std::string>& block(int n) { return bloecke.at(static_cast<std::size_t>(n - 1)); }

    // Line number (from 1) of entry `i` of block n.
    std::size_t zeile(int n, std::size_t i) const {
        std::size_t z = kopf.size();
        for (int b = 1; b < n; ++b) z += bloecke.at(static_cast<std::size_t>(b - 1)).size();
        return z + i + 1;
    }

    std::size_t zeilen() const {
        std::size_t n = kopf.size();
        for (const auto& b : bloecke) n += b.size();
        return n + anhang.size();
    }

    std::string bytes() const {
        std::string s;
        auto zeile = [&](const std::string& z) {
            s += z;
            s += "\r\n";
        };
        for (const auto& z : kopf) zeile(z);
        for (const auto& b : bloecke)
            for (const auto& z : b) zeile(z);
        for (const auto& z : anhang) zeile(z);
        return s;
    }

    std::vector<std::string> kopf;
    std::vector<std::vector<std::string>> bloecke;
    std::vector<std::string> anhang;  // lines after the layout
};

// The first `n` lines of a file.
inline std::string erste_zeilen(const std::string& bytes, std::size_t n) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) pos = bytes.find("\r\n", pos) + 2;
    return bytes.substr(0, pos);
}

class TestMelder : public Melder {
public:
    std::vector<Meldung> gezeigt;
    std::deque<Knopf> antworten;
    int pieps = 0;
    std::function<void(const Meldung&)> beim_zeigen;   // runs while the box is up

    Knopf zeigen(const Meldung& m) override {
        gezeigt.push_back(m);
        if (beim_zeigen) beim_zeigen(m);
        if (antworten.empty()) return m.knoepfe == Knoepfe::JaNein ? Knopf::Ja : Knopf::OK;
        const Knopf k = antworten.front();
        antworten.pop_front();
        return k;
    }
    void piep() override { ++pieps; }
};

class MapSpeicher : public Schluesselspeicher {
public:
    std::map<std::string, std::string> werte;
    std::string lesen(const std::string& k, const std::string& standard) const override {
        auto it = werte.find(k);
        return it == werte.end() ? standard : it->second;
    }
    void schreiben(const std::string& k, const std::string& w) override { werte[k] = w; }
};

} // namespace rir::test
