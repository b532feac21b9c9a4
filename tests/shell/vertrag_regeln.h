#pragma once
// The checks after every step and on closing, and the kinds of window they go
// by. After a step (`Fall::nach_schritt`): the unsaved mark tells the truth
// (Markierung), a cancel changes nothing (Abbrechen), typed edits are neither
// dropped without a question (Verwerfen) nor taken and dropped without a word
// (Anzeige), what was stored can be sent and its transfer flags are up
// (Senden), a step whose questions were refused changes nothing (Nein), and
// the step changed only the records its frame names (Rahmen, with the frame in
// vertrag_rahmen.*). The round trip is in vertrag_rueckweg.cpp, copies and
// pastes in vertrag_ablage.cpp; the save at the end of a case in
// vertrag_test.cpp. The members of `Fall` these define are declared in
// vertrag_fall.h.
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "kontext/kontext.h"
#include "model/melder.h"
#include "model/projekt.h"

class QWidget;

namespace rir::vertrag {

// The editors that take their edits over with OK and ask before Escape drops them.
inline const std::set<std::string> kFragendeEditoren = {
    "Actmask", "Actmask_uhr", "Actmask_timer", "Actmask_init", "Dimmermode", "Storentimer",
    "IP_Kameras", "Uhr_Astro", "Form_Setup_uhr", "Wetterlogik", "Enocean_Definition", "Timer_trepp"};

// Windows that store what they show as the user edits, so every close keeps
// it, Escape included, by design. Their own sequence tests check that the
// project equals what they show after every step. The weather editor stores
// the page of a function whenever it is left, by a tab or by closing (its
// condition page asks before Escape drops it).
inline const std::set<std::string> kSpeichernBeimSchliessen = {"Einmask8", "Einmask", "Uhr", "RARodo_Form", "Wetterlogik"};

// Windows that set the unsaved mark the moment they change the project: after
// every step of theirs, not only back in the main window, the mark tells the
// truth. Each of their steps begins as if the user had just saved, so every
// way they store is held to the mark on its own.
inline const std::set<std::string> kMarktSofort = {"Einmask8", "Init_flash", "Eingabehilfe"};

// Questions whose refusal ends the operation, and the operation closes its
// window whatever the answer: the file window's new project ("Nein" and
// "Abbrechen" keep the project and leave the file window).
inline const std::set<std::string> kAblehnungSchliesst = {
    "Neues Projekt erstellen (Setzt alle Eingaben und Daten auf Standardwerte zurück)?"};
// By the box's title: the documentation's question whether to replace its
// file. The file window closes once the print ends, written or cancelled;
// refused, the file window for another name comes again and the driver's
// user cancels it.
inline const std::set<std::string> kAblehnungSchliesst_Titel = {"Drucken in Datei"};

// Check boxes whose tick alone holds no data: the activity box of a switch,
// dimmer or timer row ticked without a function or brightness leaves the
// row inactive until one is chosen, so Escape has nothing to drop and OK
// nothing to store. The EnOcean window's tick for asking every receiver, not
// only those built in, steers the query on its right half and is kept nowhere.
bool ohne_eigene_daten(const std::string& fenster, const std::string& box);

// Whether the page laid over the window that takes its edits over with its
// own OK (`kInnereSeiten`) is open.
bool innere_seite_offen(QWidget* w, const std::string& fenster);

// Answers that refuse what a box asks and so must change nothing: each is
// given in turn before the box's last answer.
bool abweisend(Knopf k, const std::string& titel);

// What the senders besides the transfer would refuse of what the windows
// store: the app export a camera whose stream pool is no port number or whose
// field holds a record tag (the camera window's own check), the EnOcean
// download a transmitter it cannot send (Sendereintrag_pruefen: its ID, and
// its device's bus address and Lux value that go with it) or a receiver with
// more than its 32 transmitters.
std::optional<std::string> anderswo_nicht_sendbar(const Projekt& p);

// A copy of p in `puffer`, made once and then assigned into: a project is
// over 5 MB, and a fresh one after every step costs the sanitized sweep more
// than the checks that read it.
Projekt& kopie_in(std::unique_ptr<Projekt>& puffer, const Projekt& p);

} // namespace rir::vertrag
