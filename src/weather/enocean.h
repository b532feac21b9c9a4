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
// and whenever. Nothing in it names the question it answers: the identifier
// in front is whatever the answering device puts there (its own, the one it
// was asked at, one that all answers share), so it is never compared. An
// answer counts as the answer to a question only when it came after it: it
// differs from what the controller held right before the telegram the answer
// follows.
enum class Busantwort {
    Frisch,     // an answer that came after the question
    Keine,      // nothing new came, neither to the question nor to the other one asked in between
    Ungewiss,   // the device answered, but no answer could be told to be this question's
    Fehler,     // an exchange with the controller failed (reported where it failed)
};

// The caller's fetch of "x" on its link; false after a failed exchange,
// which it has reported.
using Busantwort_holen = std::function<bool(std::string&)>;

// How long a bus device's answer is awaited. The telegram crosses the bus,
// the device handles it and its answer crosses back: on a quiet bus a few
// frame times, but on a busy one both queue behind the event traffic, and a
// receiver that has just been initialised or is writing a block into its
// memory answers only when it is done. The bound is the answer time-out of
// a serial link (2 s), the least the program allows any reply of the
// controller; an answer that comes later is no answer.
inline constexpr int kBusantwort_Frist_ms = 2000;
inline constexpr int kBusantwort_Schritt_ms = 50;

// The one way a bus answer is read: fetched every kBusantwort_Schritt_ms
// until one other than vorher stands in the controller (Frisch) or the bound
// has passed (Keine); antwort is the last one fetched.
Busantwort Busantwort_abwarten(Uhr& uhr, const std::string& vorher, const Busantwort_holen& holen,
                               std::string& antwort);

// A question to a bus device as it goes out: vorbereiten(was) sends what
// precedes the telegram the answer follows (may be empty), ausloesen(was)
// that telegram; both return false after a failed exchange (reported).
struct Busfrage_Wege {
    std::function<bool(char)> vorbereiten;
    std::function<bool(char)> ausloesen;
    Busantwort_holen holen;
};
// Asks (frage) and awaits the answer, which must differ from what the
// controller held right before it (vorher). When nothing new came, the device
// may just have answered the same again: it is asked the other question
// (wechsel), whose different answer then stands in the controller, and the
// question once more, whose answer must then be the held one again (else the
// first answer was late, not equal, and the answers cannot be told apart:
// Ungewiss). antwort: the device's answer when Frisch.
Busantwort Busfrage(Uhr& uhr, const Busfrage_Wege& w, char frage, char wechsel, std::string& antwort,
                    std::string& vorher);
// A new answer that may be another's: an answer that a device gave too late
// to an earlier question lands in whatever wait comes next. It counts only
// when the other question and the question once more bring it again
// (Frisch); Ungewiss when they do not.
Busantwort Busantwort_bestaetigen(Uhr& uhr, const Busfrage_Wege& w, char frage, char wechsel,
                                  const std::string& antwort);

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

// Whether the download takes receiver r: built in, and changed since its
// last download unless every receiver is asked for (alle).
bool Empfaenger_gewaehlt(const Projekt& p, int r, bool alle);

struct Download_Fenster {
    std::function<void(int)> fortschritt;       // ProgressBar1
    std::function<void(const std::string&)> status;   // Label1
};
// The download of the receivers selected at its start. Returns the step code
// of a failure (Fehlerschritt), 0 also after a run-time or answer failure;
// kDownload_fertig when every receiver confirmed its table, and
// kDownload_unbestaetigt when the passes ran through but some receiver did
// not: a wrong sum, given twice ("Fehlerhaft"); nothing new within the
// bound while the controller held an answer with another sum ("Keine
// Antwort"); an answer that could not be told from the one held before,
// which carried the same sum (two empty blocks share one), or answers that
// did not agree when asked again ("Nicht bestätigt"); a receiver with
// transmitters and changes waiting that is not built in, so never loaded
// ("Nicht eingebaut"); or one whose table could not be built ("Nicht
// gesendet": a box names the device and why; the other receivers are sent
// all the same). After a block without a confirmed answer the receiver's
// later blocks are not asked: a late answer would land in their check. The
// status line names them; their changed flags stay set.
inline constexpr int kDownload_fertig = -1;
inline constexpr int kDownload_unbestaetigt = -2;
int Empfaenger_Download(Projekt& p, Leitung& l, bool alle, const Download_Fenster& f);

} // namespace rir
