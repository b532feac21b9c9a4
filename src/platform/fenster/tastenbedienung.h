#pragma once
// The keyboard's way to controls that answer only the mouse: pictures that
// are clicked, and buttons wired to the release of a mouse button. Tab
// reaches them and the focus shows on them; Space and Return act as the left
// button does (a control whose characters belong to a text takes Space as
// one of them), the menu key and Shift+F10 as the right button does, and the
// arrow keys move within a control that holds several targets (the keys of a
// device picture). The mouse keeps its own way: a click does not move the
// focus to a picture, and a button's click by the mouse is not repeated.
#include <functional>
#include <QPoint>
#include <QRect>

class QAbstractButton;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace rir {

struct Tastenwege {
    // A printable character typed on the control, Space among them: true
    // when it took it (it is then no click). Missing or false: Space clicks.
    std::function<bool(QKeyEvent* taste)> zeichen = {};
    std::function<void()> links = {};       // Space, Return, Enter
    std::function<void(QPoint wo)> rechts = {};  // menu key, Shift+F10; wo: where a menu opens (screen)
    std::function<void(int schritt)> pfeil = {}; // Left and Up -1, Right and Down +1
    std::function<QRect()> fokusfeld = {};  // where the focus shows (control coordinates); empty: nowhere
};

// Gives w the keyboard's way. Missing parts leave their keys to the control.
void tastenbedienbar(QWidget* w, Tastenwege wege);

// Where w shows the focus when it has it (control coordinates), the part
// of it the keys act on (a device picture's key); empty where w has no
// keyboard's way given here or shows the focus nowhere.
QRect fokusfeld(const QWidget* w);

// A character typed on a picture that stands for a text box (the chosen
// key's text): the box takes it as typed there, and the keys from here on,
// its cursor at the end of what it holds. A box that takes no typing now
// (hidden, disabled, read-only, none) takes nothing: a beep says so.
void ins_textfeld(QLineEdit* feld, QKeyEvent* taste);

// Whether w takes these keys now (a device picture without keys does not).
void tastenbedienbar_an(QWidget* w, bool an);

// The menu bar of the window in its keyboard mode, as Alt pressed and
// released alone gives it: its first menu is highlighted, the arrows walk
// every item, Return opens the one highlighted, and the bar keeps the keys
// until Escape or a chosen item gives them back to the control that had them.
// The key that calls it (F10) is the window's.
void menueleiste_tastatur(QWidget& fenster);

// A button's access key as the "&" of its caption gives it, or none: a
// button covered by a raised panel gives its key up to the panel's button.
void zugriffstaste_an(QAbstractButton* b, bool an);

} // namespace rir
