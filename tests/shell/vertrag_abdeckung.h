#pragma once
// What the contract test's cases reached, per window: every control the
// window holds, whether a step found it in reach, whether a step operated it
// (a button: also whether it was pressed while the window held a change),
// and every question with the buttons it offered and the ones it was
// answered with. Each run of the program writes what it reached to a file of
// its own; the sweep merges the files of its shards and names, per window,
// what no case reached, but for the entries named with their reason.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace rir::test {

enum Abdeckungsbit : int {
    kVorhanden = 1,        // the window holds the control
    kErreichbar = 2,       // a step found it shown, enabled and uncovered
    kBedient = 4,          // a step operated it
    kNachAenderung = 8,    // a button pressed while the window held a change
    kKnopf = 16,           // a push button (pressed, it acts)
};

struct Abdeckung {
    // window -> control (its place in the window) -> bits
    std::map<std::string, std::map<std::string, int>> elemente;
    // window -> question -> buttons offered, buttons given (bit 1 << Knopf)
    std::map<std::string, std::map<std::string, std::pair<int, int>>> fragen;
    // windows in which a step found a change (their buttons are to be
    // pressed after one)
    std::set<std::string> mit_aenderung;

    void dazu(const Abdeckung& a);
    std::string text() const;
    static Abdeckung lesen(const std::string& text);
};

// What no case reached, one line per entry, and whether each is named with
// the reason it cannot be reached.
struct Luecke {
    std::string fenster, was, grund;   // grund empty: not named
};
std::vector<Luecke> luecken(const Abdeckung& a);

// A question's text as the coverage counts it: numbers and quoted names
// stand for any.
std::string frage_schluessel(const std::string& text);

} // namespace rir::test
