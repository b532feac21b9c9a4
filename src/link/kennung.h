#pragma once
// The identity of the controller on the line, and the one check that comes
// before anything that lowers change flags (the transfer, the receiver
// download): it is read on the link that then carries what is sent, every
// time. What an earlier operation read, or an erase, is never trusted for a
// later one: by then the line may reach another controller.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "link/leitung.h"
#include "model/projektdatei.h"

namespace rir {

// The identity area: 8 bytes, the project's identity as 16 hexadecimal digits.
inline constexpr std::uint32_t kKennungsbereich = 0x000800;

// How a command goes out: text, time-out, reply length, whether only "F00"
// counts; true when it was answered so. The transfer passes its own way (it
// counts and shows every command); Befehlsweg_einfach sends by Sende_Befehl.
using Befehlsweg = std::function<bool(const std::string& text, int timeout_sek, int antwortlaenge, bool pruefe_f00)>;
Befehlsweg Befehlsweg_einfach(Leitung& l);

struct Gelesene_Kennung {
    bool gelesen = false;   // false: Antwort, Kommfehler and DLL_Status say why, or `uneinig`
    std::string kennung;    // the first 16 characters of the reply
    std::string antwort;    // the whole reply, CR included, for the log
    // Two readings that did not agree, both shown ("" when none): the line
    // changed what came, or the line now reaches another controller.
    std::string uneinig;
};
// "D" 000800..000807 and "R" on the open link, twice: a wrong byte here
// would decide what a transfer sends, and how the controller forms its
// replies' checksums is not known, so the identity counts only when two
// readings agree (a third is taken when the first two differ).
Gelesene_Kennung Kennung_lesen(Leitung& l, const Befehlsweg& befehl);
// "F06" answers "R" and "W" where the controller holds no range. Right after
// the range was selected, it comes from a controller that did not get it:
// the line now leads to another one. After an exchange that ended with it,
// the identity is read again (Kennung_lesen), which selects its range
// itself; gelesen false, and nothing sent, when Antwort is no "F06". A
// caller that knows the identity its controller holds tells another one by
// it (Anderes_Geraet_Grund); Kennung_pruefen does so for its own reads.
Gelesene_Kennung Kennung_nach_F06(Leitung& l, const Befehlsweg& befehl);
// Whether a failed read was answered by the controller (a status code in
// place of the data): then it is there, and the box says what it answered.
std::optional<Meldung> Kennung_Antwortcode(const Verbindung& v);
// Why a read that found the controller there took no identity: readings
// that did not agree (nullopt when they were not the reason).
std::optional<std::string> Kennung_uneinig_Text(const Gelesene_Kennung& g);

// The rule: a controller is taken for an incremental transfer (or a download
// that lowers flags) only when it holds everything the lowered flags stood
// for, that is when Kennung_abgleichen takes the identity it holds now. An
// operation that reads it again before it lowers flags or writes its last
// identity passes what it wrote or first read as `erwartet`: a controller
// that holds anything else is another one (the line moved meanwhile), and is
// not taken. A read that the controller answered "F06" is made again
// (Kennung_nach_F06), and its outcome counts.
struct Kennungspruefung {
    Gelesene_Kennung gelesen;
    Kennungsabgleich abgleich;   // angenommen only when read and taken
    bool anderes_geraet = false; // read, but not `erwartet`
};
Kennungspruefung Kennung_pruefen(Leitung& l, const Projekt& p, const Schluesselspeicher* kennungen,
                                 const Befehlsweg& befehl, const std::string& erwartet = {});

// Why the controller holding `gelesen` does not take project p (after
// Kennung_pruefen refused it): one paragraph, without the way on.
std::string Kennung_Grund(const Projekt& p, const std::string& gelesen, const Kennungsabgleich& abgleich);
// The same for a controller that is not the one the operation began with.
std::string Anderes_Geraet_Grund(const std::string& gelesen, const std::string& erwartet);

// For an operation that opens the link for each command (the receiver
// download): opens it, checks, closes it. A refusal or a failed read has
// been shown (`was` names what does not happen); true when taken. `erwartet`
// as for Kennung_pruefen; `kennung` (may be null) receives what was read.
bool Geraet_gehoert_zum_Projekt(Leitung& l, const Projekt& p, const Schluesselspeicher* kennungen,
                                const std::string& was, const std::string& erwartet = {},
                                std::string* kennung = nullptr);

} // namespace rir
