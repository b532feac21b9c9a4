#pragma once
// Keys typed while a window closes itself: during its last wait they would
// act on it again, and those still waiting would reach the window below it
// once it is gone. While such a lock lives no key reaches any window.
// Keys that wait when a window opens were typed for the window the user saw:
// they reach none either.
#include <QObject>

namespace rir {

class Tasten_verwerfen : public QObject {
public:
    Tasten_verwerfen();
    ~Tasten_verwerfen() override;
    Tasten_verwerfen(const Tasten_verwerfen&) = delete;
    Tasten_verwerfen& operator=(const Tasten_verwerfen&) = delete;
    // Lets the keys that still wait to be delivered come in and drops them:
    // called right before the window closes.
    void ausstehende_verwerfen();
    // Drops the keys (and the presses of a mouse button) that wait to be
    // delivered, and runs nothing else that waits: that waits for the loop
    // of the window about to open. Called right before a window opens.
    static void wartende_verwerfen();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace rir
