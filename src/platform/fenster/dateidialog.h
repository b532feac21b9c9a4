#pragma once
// The program's file dialogs, whatever the system they run on.
class QFileDialog;

namespace rir {

// Qt's own dialog (a system dialog would not speak German), with German
// dates whatever the system locale, and its columns as wide as their contents;
// it asks nothing about an existing file (the program does, see model/dateiziel.h).
void dateidialog_einrichten(QFileDialog& d);

// Shows the dialog modally; the window that opened it has the keyboard again
// afterwards, on the control that had it. True when a name was chosen.
bool dateidialog_zeigen(QFileDialog& d);

} // namespace rir
