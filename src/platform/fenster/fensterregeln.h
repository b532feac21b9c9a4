#pragma once
// Rules every window of the program follows, whoever built it:
// - a read-only box shows a value; it is no Tab stop (a click still reaches
//   it, to select and copy its text), unless it is a list to copy from;
// - a window larger than the free area of its screen opens inside that area,
//   with scroll bars, so every control can be reached; one that grows while
//   shown stays inside it; the scroll area takes no focus;
// - Return presses the button that has the focus, not the window's default
//   button (a button that is never a default button is pressed by it too);
// - Tab follows what the window draws (tabfolge.h), laid when it is first
//   shown and again before a Tab once controls were shown, hidden or moved.
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QApplication;

namespace rir {

// Room a window manager needs around a window: title bar and borders. Before
// a window is first shown its real frame is not known.
inline constexpr QMargins kFensterrahmen{8, 32, 8, 8};

// The screen area a window's client area may take: the free area of its
// screen less the frame.
QRect freie_flaeche(const QWidget& fenster);

// Fits a window into its screen's free area and places it at the area's top
// left: a window laid out larger than its controls need gives up the empty
// room; one whose controls still do not fit goes into scroll bars, which
// arrow keys left unused by a control do not move. Called for every dialog when it is first
// shown, and by a window that changes its own size while shown; a shown
// window that fits but reaches past the area's edge is moved back inside.
void ins_bild_einpassen(QWidget& fenster);

// The window that opens another window or a box, and the control in it that
// had the keyboard, get the keyboard back when the other closes: Qt leaves
// that to the window system, which may give it to no window at all. Made
// before the other window opens; its end gives the keyboard back.
class Fokus_zurueck {
public:
    Fokus_zurueck();
    ~Fokus_zurueck();
    Fokus_zurueck(const Fokus_zurueck&) = delete;
    Fokus_zurueck& operator=(const Fokus_zurueck&) = delete;
    // The opening window: the active one, or the modal one on top while
    // none is active (a dialog just closed); null when there is none.
    QWidget* fenster() const { return fenster_; }

private:
    QPointer<QWidget> fenster_;
    QPointer<QWidget> fokus_;
};

// A read-only box whose lines the user copies (an event list): it stays a
// Tab stop, so the keyboard selects and copies in it as the mouse does.
void kopierfeld(QWidget* w);

// Lays the window's Tab order again if controls were shown, hidden or moved
// since it was laid (tabfolge.h): before code walks its focus chain.
void tabfolge_nachfuehren(QWidget& fenster);

// Installs both rules for the whole application.
void fensterregeln_einrichten(QApplication& app);

} // namespace rir
