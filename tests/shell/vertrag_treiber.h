#pragma once
// The driver: every window the program opens during a case, and every popup
// menu, is handed to it (`Wache`) and driven step by step (`Fall::treiben`):
// the aimed steps of the case's opening first, then random steps, each taken
// with the checks after it (`Fall::schritt_tun`: a step whose box asks is
// taken again with each refusing answer in turn, then given the box's other
// answer), then the window is closed by Escape, the close box or its own
// buttons (`Fall::schliessen`). The user's answers to boxes and file windows
// are drawn from the case's numbers (`Zufallsmelder`, `Zufallsdialoge`).
// What each kind of step does (random, aimed, at a gap, every field, a choice
// changed and changed back) is in vertrag_schritte.cpp; the `Fall` members of
// both are declared in vertrag_fall.h.
#include <QObject>

class QEvent;
class QTabBar;
class QWidget;

namespace rir::vertrag {

struct Fall;

// Hands every window that opens, and every popup menu, to the driver.
struct Wache : QObject {
    Fall* f = nullptr;
    QWidget* haupt = nullptr;
    bool eventFilter(QObject* o, QEvent* e) override;
};

// The tab row that chooses the page in sight, where the window has one.
QTabBar* seitenwahl(QWidget* w);
// Tab page i chosen by a click on its tab.
void reiter_klicken(QTabBar* t, int i);

} // namespace rir::vertrag
