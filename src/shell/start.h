#pragma once
// Start-up and shut-down of the main window without the window: the stored
// settings, the caption, the questions before closing and the date fields of
// the clock panel. The main window binds its controls to these.
#include <string>

#include "kontext/kontext.h"

namespace rir {

inline constexpr const char* kVersionText = "RIRazer-Version 9.102";
inline constexpr const char* kNamenlos = "Namenlos";

// "RIRazer Hauptmenu  -  " + path + ".qel", with " (Schreibgeschützt)" for a
// project opened read-only.
std::string haupt_titel(const std::string& projekt_pfad, bool schreibgeschuetzt = false);

// The 29 stored settings, in the order in which they are read and written.
void Einstellungen_lesen(Kontext& k);
void Einstellungen_schreiben(Kontext& k);

// A stored integer: decimal text, blanks around it allowed. Text that is no
// number or does not fit the variable gives the default.
int ganzzahl_lesen(const std::string& text, int standard, int kleinste, int groesste);

// What a question about unsaved data adds when a transfer since the last save
// gave the project a new identity (the controller holds it, the file not):
// a sentence and an empty line, or nothing.
std::string gesendet_hinweis(const Projekt& p);

// The questions about unsaved data before the main window closes. Returns true
// when the window may close; "Nein" twice drops the changes.
bool Schliessen_erlaubt(Projekt& p, Melder& m);

} // namespace rir
