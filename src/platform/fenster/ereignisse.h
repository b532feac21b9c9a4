#pragma once
// Hooks for clicks, focus changes and mouse moves on controls that have no
// such signal of their own.
#include <functional>

class QWidget;

namespace rir {

// Calls f when the left or right mouse button is released over w.
void bei_klick(QWidget* w, std::function<void()> f);
// Focus moves between controls of one window; another window taking or
// giving back the focus calls nothing.
void bei_fokus(QWidget* w, std::function<void()> f);
void bei_fokusverlust(QWidget* w, std::function<void()> f);
void bei_mausbewegung(QWidget* w, std::function<void()> f);
// Removes the hooks of a window; its destructor calls it, so that no focus
// change while the controls are torn down reaches the half-destroyed window.
void haken_loesen(QWidget* fenster);

} // namespace rir
