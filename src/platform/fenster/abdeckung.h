#pragma once
// A panel raised over other controls of its window (a frame that is shown
// and hidden inside the window, not a window of its own) takes what it
// covers out of use: while the panel is shown, every control it covers is
// disabled, so neither a click, a key, an access key nor Tab reaches it.
// When the panel hides, every control comes back as the window wants it.
//
// How "as the window wants it" is kept: a covered control is disabled the
// way a disabled parent disables its children, never by its own flag. So
// the window may go on enabling and disabling a covered control while the
// panel is shown: disabling it is kept for after the panel (the control's
// own flag), enabling it takes effect only when the panel hides (the panel
// disables it again at once). A control disabled before the panel showed
// stays disabled afterwards. Focus policies are never touched: a disabled
// control is no Tab stop, so nothing needs to be restored there.
//
// Shown, the panel is raised over its siblings and covers, among them and
// their children, what lies within its area: a control partly beneath it
// counts as covered; a container that takes no focus and lies partly
// beneath it is looked into. A panel shown while another is shown lies
// above it. A panel that is a dialog of its window covers the whole window
// instead. What lies beneath is followed for as long as the panel is shown:
// a control the window makes, shows, moves or resizes beneath it (even in
// part) is covered at once; one moved away from beneath it is given back. When the focus was on a covered control (or nowhere), it moves
// into the panel; when the panel hides with the focus inside, the focus
// goes back to where it was before the panel showed.
class QWidget;

namespace rir {

struct Abdeckung {
    // true: the panel is a dialog inside the window; everything else of the
    // window waits while it is shown.
    bool ganzes_fenster = false;
    // Where the focus goes inside the panel; none: its first Tab stop.
    QWidget* fokus = nullptr;
};

// Puts panel under the rule, from now on for every showing; call once.
void abdeckend(QWidget* panel, Abdeckung art = {});

// Whether w is covered by a shown panel now.
bool abgedeckt(const QWidget* w);

// Whether a mouse button pressed or released over w may act on it: w is in
// use, neither disabled (by itself, a parent or a panel over it) nor covered.
// Qt drops the mouse of a disabled control only after the event filters have
// seen it, so a filter that acts on a press or release asks this first: a
// control a panel covers only in part does nothing on its visible part either.
bool maus_nimmt(const QWidget* w);

} // namespace rir
