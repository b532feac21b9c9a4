#pragma once
// Message boxes with German buttons, and the scripted answerer for tests.
#include <deque>
#include <optional>
#include <vector>

#include "model/melder.h"

class QWidget;

namespace rir {

// Real boxes (QMessageBox). Without a given title the program's title "RIRazer".
class QtMelder : public Melder {
public:
    Knopf zeigen(const Meldung& m) override;
    void piep() override;
};

// Records every box and answers from a queue; when the queue is empty it
// answers with the box's default button.
class SkriptMelder : public Melder {
public:
    std::vector<Meldung> gezeigt;
    std::deque<Knopf> antworten;
    int pieps = 0;

    Knopf zeigen(const Meldung& m) override;
    void piep() override { ++pieps; }

    // Text of the last box, "" when none.
    std::string letzter_text() const { return gezeigt.empty() ? std::string{} : gezeigt.back().text; }
};

// The hourglass for as long as the object lives (nothing without a GUI application).
class Sanduhr {
public:
    Sanduhr();
    ~Sanduhr();
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;

private:
    bool an_;
};

// Forwards boxes to another Melder; a box shown while the hourglass is up gets
// the normal pointer, and the hourglass returns afterwards.
class Zeiger_Melder : public Melder {
public:
    explicit Zeiger_Melder(Melder& m) : m_(m) {}
    Knopf zeigen(const Meldung& m) override;
    void piep() override { m_.piep(); }

private:
    Melder& m_;
};

// Buttons of a box in display order.
std::vector<Knopf> knoepfe_von(Knoepfe k);
// The button's text with its access key ("&Ja").
const char* knopf_text(Knopf k);
// The answer that Escape and the close box give: the only button of a box, or
// its "Abbrechen"; none for a box that asks (Ja and Nein, with no way back).
std::optional<Knopf> abbrechende_antwort(Knoepfe k);

} // namespace rir
