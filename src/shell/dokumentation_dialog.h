#pragma once
// The file window's button "&Drucken in Datei...": the documentation export
// with its save dialog.
#include <string>

#include "shell/dokumentation.h"
#include "kontext/kontext.h"

class QWidget;

namespace rir {

// Builds the documentation, shows the save dialog over `parent` and writes the
// file. The caller closes the file window unless the result is Fehler.
// `Textdatei_Name` receives the name of the file chosen.
Dokumentation_Ergebnis Datei_Drucken_Click(Kontext& k, QWidget* parent, std::string& Textdatei_Name);

// The save dialog alone; nullopt when cancelled.
std::optional<std::string> dokumentation_dateiwahl(QWidget* parent, const Dokumentation_Dialog& d);

} // namespace rir
