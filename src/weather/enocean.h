#pragma once
// EnOcean radio: the assignment of a device's transmitter to a receiver, the
// learning of transmitter IDs from the receivers, and the download of the
// receivers' transmitter tables through the controller.
#include <array>
#include <functional>
#include <string>

#include "link/leitung.h"
#include "model/enocean_regeln.h"
#include "model/projekt.h"

namespace rir {

// CAN identifier of receiver r (also of the gateway's coupler at tunnelling address r).
inline int CAN_ID_Empfaenger(int r) { return 0x101 + 2 * r; }

// "41" "57" ... : the 16 data digits of a telegram of the letters given,
// followed by the bytes given, zero-filled.
std::string Telegrammdaten(const std::string& buchstaben, const std::string& hex_bytes = {});

// ------------------------------------------------------------ assignment

struct Enocean_Eintrag {
    std::string id, schluessel, ort;
    i16 empfaenger = kKeinEmpfaenger;
    i16 typ = 0, lux = 0, option3 = 0, option4 = 0;
    bool operator==(const Enocean_Eintrag&) const = default;
};

// The working copy of the assignment window; the project changes only when
// uebernehmen accepts the entry (the moves it asks about included).
struct Enocean_Arbeitskopie {
    int zeile = 0;                      // Apparat_Index
    Enocean_Eintrag e;
    std::string id_vorher;
    i16 empfaenger_vorher = kKeinEmpfaenger;
    std::array<u8, kEmpfaenger> vorhanden{};
    std::array<std::string, kEmpfaenger> empfaenger_ort;
    bool abgelehnt = false;
    bool geleert = false;                    // set by leeren(); the window clears its boxes

    void laden(const Projekt& p, int apparat);
    // Checks the entry and stores it; false (window stays open) when refused.
    // What it stores passes Enocean_Zuordnung_pruefen, the device's bus
    // address included, so the download takes it.
    bool uebernehmen(Projekt& p, Melder& m);
    // The entry after the 32-transmitter refusal: ID, key text and receiver
    // emptied; the fields the window does not edit keep their values.
    void leeren();
};

// Text1: the transmitters stored for receiver r (255: header only).
std::string Andere_IDs(const Projekt& p, int empfaenger);

// ------------------------------------------------------------ learning

struct Lernzeile {
    std::string id = "---", signal_text = "---", version = "---";
    int balken = 0;
};
// Bar and text of a signal field (4 hex digits).
void Signal_anzeigen(const std::string& feld, Lernzeile& z);
// Whether the row shows an ID a receiver reported, which a click or the keys
// take over; a row the query did not fill ("---") takes nothing over.
bool Lernzeile_uebernehmbar(const Lernzeile& z);
// ------------------------------------------------------------ bus answers

// "x" returns the last bus answer the controller received, whoever gave it
// and whenever. An answer fetched after a question counts only when it
// carries the identifier asked (4 hex digits) and differs from what the
// controller held before the question (Frisch); an equal one cannot be told
// from it (Unveraendert), and one of another device is not the answer
// (Fremd). Busfrage ends with Frisch or Keine (no answer of the device asked
// that answers the question), or Fehler after a failed exchange.
enum class Busantwort { Frisch, Fremd, Unveraendert, Keine, Fehler };
Busantwort Busantwort_pruefen(const std::string& vorher, const std::string& antwort, const std::string& kennung);

// How long a bus device's answer is awaited. The telegram crosses the bus,
// the device handles it and its answer crosses back: on a quiet bus a few
// frame times, but on a busy one both queue behind the event traffic, and a
// receiver that has just been initialised or is writing a block into its
// memory answers only when it is done. The bound is the answer time-out of
// a serial link (2 s), the least the program allows any reply of the
// controller; an answer that comes later is no answer. After a question the
// answer is fetched again every kBusantwort_Schritt_ms until one of the
// device asked (kennung) other than vorher stands in the controller;
// antwort is then the last one fetched. False after a failed exchange (holen
// reports it).
inline constexpr int kBusantwort_Frist_ms = 2000;
inline constexpr int kBusantwort_Schritt_ms = 50;
bool Busantwort_abwarten(Uhr& uhr, const std::string& kennung, const std::string& vorher,
                         const std::function<bool(std::string&)>& holen, std::string& antwort);

// Asks a bus device: fetches what the controller holds (holen), asks
// (fragen(frage)) and awaits the answer (Busantwort_abwarten). When nothing
// new came although the controller held this device's answer, the device may
// just have answered the same again: it is asked the other question
// (wechsel), whose different answer then stands in the controller, and the
// question once more, whose answer must then be the held one again (else the
// first answer was late, not equal, and the answers cannot be told apart).
// fragen and holen return false after a failed exchange (reported by them):
// the result is then Fehler. antwort: the device's answer when Frisch.
Busantwort Busfrage(Uhr& uhr, const std::string& kennung, char frage, char wechsel,
                    const std::function<bool(char)>& fragen, const std::function<bool(std::string&)>& holen,
                    std::string& antwort);

// One framed command on a link of its own: opened before, closed after. A
// link that does not open is reported with "SIO: Fehler n bei Open Port", a
// missing reply with "Kommunikation nicht möglich. ...", a status code in
// place of the reply with that code's own text; the reply in Antwort.
enum class Einzelbefehl { Ok, Nicht_geoeffnet, Keine_Antwort };
Einzelbefehl Einzelbefehl_senden(Leitung& l, const std::string& text, int antwortlaenge);
// "X0101024157000000000000" for receiver 0 and letter 'W'.
std::string Lerntelegramm(int empfaenger, char buchstabe);

struct Lernabfrage_Fenster {
    std::function<bool(int)> eingebaut;          // Check1(i), read when receiver i's turn comes
    std::function<bool()> alle;                  // Check2
    std::function<bool()> details;               // Check3
    std::function<void(int, const Lernzeile&)> zeile;
};
// Runs the query; rows are reset by the caller. Messages shown here.
void Lernabfrage(Leitung& l, const Lernabfrage_Fenster& f);

// ------------------------------------------------------------ download

// Receiver table as 512 hex digits; false with a reason when an entry cannot
// be sent (Sendereintrag_pruefen) or more than 32 transmitters name the
// receiver.
bool Empfaenger_Tabelle_bilden(const Projekt& p, int r, std::string& tabelle, std::string& fehler);
// Sum of the 64 bytes of block b, modulo 65536, as 4 hex digits.
std::string Block_Pruefsumme(const std::string& tabelle, int b);

struct Download_Fenster {
    std::function<void(int)> fortschritt;       // ProgressBar1
    std::function<void(const std::string&)> status;   // Label1
};
// The download of the receivers selected at its start. Returns the step code
// of a failure (Fehlerschritt), 0 also after a run-time or answer failure;
// kDownload_fertig when every receiver confirmed its table, and
// kDownload_unbestaetigt when the passes ran through but some receiver did
// not: a wrong sum ("Fehlerhaft"), or no answer within the bound ("Keine
// Antwort"; its later blocks are not asked, a late answer would land in
// their check), or a receiver with transmitters and changes waiting is not
// built in, so never loaded ("Nicht eingebaut"), or its table could not be
// built ("Nicht gesendet": a box names the device and why; the other
// receivers are sent all the same). The status line names them; their
// changed flags stay set.
inline constexpr int kDownload_fertig = -1;
inline constexpr int kDownload_unbestaetigt = -2;
int Empfaenger_Download(Projekt& p, Leitung& l, bool alle, const Download_Fenster& f);

} // namespace rir
