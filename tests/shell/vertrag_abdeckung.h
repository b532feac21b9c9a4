#pragma once
// What the contract test's cases reached, per window: every control the
// window holds, whether a step found it in reach, whether a step operated it
// (a button: also whether it was pressed while the window held a change),
// and every question with the buttons it offered and the ones it was
// answered with. Each run of the program writes what it reached to a file of
// its own; the sweep merges the files of its shards and names, per window,
// what no case reached, but for the entries named with their reason.
// The second part (namespace rir::vertrag) records it as a case runs: which
// controls a window holds and a user can reach before each step, which
// control an event operates, and what the cases of an opening reached so
// far, which the driver's steps aim past (`schon_bedient`).
#include <map>
#include <set>
#include <string>
#include <vector>

class QWidget;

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

namespace rir::vertrag {

// What the cases reached. The case now running adds to what the cases of
// its opening that passed before it reached (which its steps aim past), so a
// case taken again after a failure chooses as it did; everything any case
// reached goes into what this run of the program reached, written at its end
// to a file of its own in the folder RIR_VERTRAG_ABDECKUNG names, which the
// coverage check reads.
struct Abdeckungsstand {
    std::map<std::string, test::Abdeckung> je_oeffner;   // of the cases that passed
    test::Abdeckung fall;                                // of the case now running
    test::Abdeckung lauf;                                // of every case of this run
};
Abdeckungsstand& abdeckungsstand();
// What the case now running reached.
test::Abdeckung& abdeckung();

// A control a user operates: a box, list, tick, option, button, slider, tab
// row, list view, or a picture or label that takes the mouse.
bool bedienbar(QWidget* x);

// The inner parts of a control (a list's line box, a view's viewport, the
// buttons of a tab row) belong to it.
bool innerer_teil(const QWidget* x);

// The control an event on `x` operates: x or the control it is part of.
QWidget* bedienelement(QWidget* x);

// A control's place as the coverage counts it: the elements of a control
// array ("Label1(17)") share one handler and count as one control, but for
// option buttons, each of which is a choice of its own.
std::string abdeckungsort(const QWidget* c, const QWidget* fenster);

// Whether the cases so far operated the control (a button: pressed while
// its window held a change, where it holds one now), as `e` says: what they
// reached when the step now taken began, so a step taken again after a
// refused question chooses as it did.
bool schon_bedient(const std::map<std::string, int>& e, QWidget* c, QWidget* w, bool veraendert);

} // namespace rir::vertrag
