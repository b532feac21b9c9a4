#pragma once
// Command frames, checksum and the one send-and-wait procedure.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/leitung.h"

namespace rir {

// Reply lengths (whole frame, CR included) and the fixed long time-out.
inline constexpr int kAntwort_Code = 6;       // "Fxx" + 2 checksum + CR
inline constexpr int kAntwort_Version = 13;   // "V"
inline constexpr int kAntwort_Wetter = 27;    // "s"
inline constexpr int kAntwort_Busantwort = 31;// "x"
inline constexpr int kTimeout_Lang = 15;      // restart, "I", "U", "D", "W", blocks, "LD"/"LS"
inline constexpr char kRefresh_Zeichen = '%';
inline constexpr char kBefehl_Neustart = '*';

// Sum of the byte values modulo 256 as two upper-case hexadecimal digits.
std::string Pruefsumme(const std::string& text);

// Command text, checksum, CR.
std::string Befehlsrahmen(const std::string& text);

// Whether a reply as it came off the line (payload, two checksum characters,
// CR) carries the checksum of its payload, formed as Pruefsumme forms it.
// How a controller forms its replies' checksums is not known: one that forms
// them otherwise ("00" was seen) fails this with every reply, which is a
// reply all the same (Antwort_beurteilen).
bool Antwortrahmen_stimmt(const std::string& rahmen);

// Whether a command may be sent again when its reply came damaged: it reads,
// or it sets a state that a second time leaves as the first did. The one
// list of which commands are.
bool Nochmals_fragen_harmlos(const std::string& text);

// What a reply is worth, by its checksum characters and what the link saw of
// them before (Verbindung::Antwortsummen_bisher), for the command `text`
// (without checksum and CR) that it answers; the one rule for every reply.
// A reply is taken, whatever its checksum, unless every reply of the link so
// far carried the command checksum of its payload and this one does not: it
// was then damaged on the line ("0B9A" read as "0F9A", 24 °C as 126.4 °C,
// "F04" read as "F00"), and a command that may be asked again
// (Nochmals_fragen_harmlos) is asked again (Nochmals). One that may not is
// damaged (Verfaelscht): its exchange failed, whatever the payload says
// (Antwort_pruefen). The same payload twice without the checksum is taken:
// the controller on the line forms it otherwise, and from then on no reply
// of the link is weighed. After three different damaged payloads the
// command counts as unanswered (Verworfen). `verfaelscht` holds the damaged
// payloads of the command so far.
enum class Antwortwert { Nehmen, Nochmals, Verfaelscht, Verworfen };
Antwortwert Antwort_beurteilen(Verbindung& v, const std::string& text, const std::string& rahmen,
                               std::vector<std::string>& verfaelscht);

// Antwort_beurteilen with what follows from it on the open link. A reply
// without the command checksum to a command that is not asked again is
// either damaged or the first of a controller that forms its checksums
// otherwise (the line may reach another controller now): the version ("V",
// which acts on nothing) is asked under the same rule, and only when the
// link then still shows the command checksum is the reply Verfaelscht;
// else the controller's own form, taken (Nehmen). Every reply to a command
// is weighed here: Sende_Befehl's and the erase's, which reads its stream
// itself.
Antwortwert Antwort_pruefen(Leitung& l, const std::string& text, const std::string& rahmen,
                            std::vector<std::string>& verfaelscht);

// The program's own code, as "F98", for a reply the link showed damaged to a
// command that is not asked again (W, X, Y, &, EI, the restart *): Antwort
// is it followed by CR, Kommfehler 1. Whether the controller carried the
// command out is not known; every caller takes the exchange as failed and
// tells it in words of its own (Verfaelscht_Text, link/fehlertabellen.h).
inline constexpr const char* kAntwort_verfaelscht = "F95";
bool Antwort_verfaelscht(const Verbindung& v);

// v.Sendebefehl := "D" + start + end, six upper-case hexadecimal digits each.
void Lesebefehl_D(Verbindung& v, std::uint32_t start, std::uint32_t ende);

// Puts one command on the open link, the one way every command goes out:
// whatever still waits on the link (a late reply, the rest of an over-long
// one, event lines) is discarded first, so what comes next answers this
// command. False, and nothing written, when the link refused it (DLL_Status
// keeps the library's code) or when the opening found the line dead
// (Leitung::stumm). Sende_Befehl writes through it; so does the erase, which
// reads its progress stream itself.
bool Befehl_schreiben(Leitung& l, const std::string& rahmen);

// Sends one command on the open link (Befehl_schreiben) and waits for its
// reply of n bytes (6..128). With pruefsumme 1 the command is framed in
// place. Outcome in Antwort (payload + CR, "F98\r" on time-out or a send the
// link refused, at once and without a box of its own, "F07\r" after ten
// checksum complaints), Kommfehler, F07_Zaehler, DLL_Status. A command that
// awaits a longer reply and is answered with a status code ("F61" ...) ends
// its wait at once: Antwort is the code + CR, Kommfehler 1 (no data came);
// "F07" is repeated as for any command. A link that is closed or gone while
// the reply is awaited ends the wait at once with "F98" (DLL_Status keeps the
// link's error); the time-out is for a controller that stays silent on an
// open link. On a line the opening found dead (Leitung::stumm) it fails at
// once with "F98", without a beep.
// Only the reply is taken: a line the controller ends with CR that is not the
// reply (an event line while the event output is on) is passed over. A
// command of n = 6 is answered by a status code only; a longer reply is a
// line of exactly n bytes. Nothing after the reply's CR is read. Its checksum
// characters are weighed by Antwort_pruefen: a reply found damaged is
// asked for again (Nachgefragt counts it), and one damaged each time it was
// asked ends as no reply ("F98", Kommfehler 1, a beep), which every caller
// tells in its own words; a damaged reply to a command that is not asked
// again ends with kAntwort_verfaelscht, Kommfehler 1 and a beep.
void Sende_Befehl(Leitung& l, std::string& befehl, int timeout_sek, int pruefsumme, int n);

// Convenience: l.v.Sendebefehl := text, then Sende_Befehl on it.
void Befehl_senden(Leitung& l, const std::string& text, int timeout_sek, int n = kAntwort_Code);

// Switches the controller's event output off ("i"); the event lines that may
// come in front of its reply are passed over (Sende_Befehl). True when "F00"
// came; Antwort and Kommfehler as after Sende_Befehl.
// Every "i" acknowledged with "F00" clears Ereignisausgabe_evtl_ein, and every
// "I" sets it (Sende_Befehl).
bool Ereignisausgabe_abschalten(Leitung& l, int timeout_sek);
// The same with the caller's own way of sending one "i" (the transfer counts
// and shows every command it sends).
bool Ereignisausgabe_abschalten(Leitung& l, const std::function<void()>& i_senden);

// Antwort equals code followed by CR ("F00").
bool Antwort_ist(const Verbindung& v, const char* code);
// Whether a reply as Sende_Befehl leaves it in Antwort is a status code ("F07\r").
bool Antwort_ist_Code(const std::string& antwort);

// The project file name stored in the controller, from the 48 hexadecimal
// digits of the "R" reply of its 24 bytes, as UTF-8. A pair that is no
// hexadecimal number shows as "?"; a short reply gives fewer characters. An
// erased name area (every byte 0xFF) holds no name: it reads as
// kKein_Projekt_gespeichert.
std::string Dateiname_aus_Antwort(const std::string& antwort);
inline constexpr const char* kKein_Projekt_gespeichert = "(kein Projekt gespeichert)";

} // namespace rir
