#pragma once
// App records of keys (lists, automatic filling), the LED feedback search and
// the live key command.
#include <string>
#include <vector>

#include "model/projekt.h"

namespace rir {

class Melder;
struct Leitung;

// ---- App properties ----
// App_Sichtbarkeit and App_Tastenart: model/projekt.h.
const std::vector<std::string>& Bestaetigungsmodus(); // 4

// Caption of the properties frame for key k of a device at address a.
std::string Eigenschaften_Titel(int adresse, int k);

// Writes the icon choice (fields 8 and 9).
void Icon_waehlen(App_Eigenschaften& r, int index);

// A scene has no icon, feedback or confirmation of its own.
void Szene_anwenden(App_Eigenschaften& r);
// Ticks or unticks box `haken` of an app record (0 own text, 1 icon,
// 2 feedback, 3 confirmation, 4 scene) by the record's rules: a scene clears
// what it has none of, and an icon ticked is the one the record's number
// names, by its name as well.
void App_Haken_setzen(App_Eigenschaften& r, int haken, bool an);
// Generates the record of input e for key k of the device at (kombi, pos)
// (a scene keeps its rule).
void Eigenschaften_automatisch(Projekt& p, int kombi, int pos, int k, int e);
// Every key with a text of every addressed device of every combination with
// a location.
void Eigenschaften_alle(Projekt& p);

// ---- LED feedback search ----
// Codes 0..639 that count as feedback of event e, ascending.
std::vector<int> LED_Rueckmeldungen(const Projekt& p, int e);
// Row text of code c in the list of feedbacks found.
std::string Rueckmeldung_Text(const Projekt& p, int code);

// ---- Live keys ----
inline constexpr const char* kTasteLive = "Y";
// What the live key does: released, pressed and held, pressed briefly.
inline constexpr int kLiveLoslassen = 0;
inline constexpr int kLiveHalten = 1;
inline constexpr int kLiveKurz = 2;
struct Livefelder {
    std::string adresse, aktion, taste;
};
// Address and key field of key k of a device at address a.
Livefelder Live_Felder(int adresse, int k, int aktion, Melder& m);
std::string Fehlertext_Taste(const std::string& antwort);
// Opens the link, sends "Y"+fields, waits for the status reply and closes
// the link; every failure is reported. Kommfehler 1 after a failure.
void Taste_live_senden(Leitung& l, const Livefelder& f);

} // namespace rir
