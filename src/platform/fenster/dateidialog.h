#pragma once
// The program's file dialogs, whatever the system they run on.
class QFileDialog;

namespace rir {

// Qt's own dialog (a system dialog would not speak German), with German
// dates whatever the system locale, and its columns as wide as their contents.
void dateidialog_einrichten(QFileDialog& d);

} // namespace rir
