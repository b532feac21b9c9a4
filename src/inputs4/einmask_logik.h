#pragma once
// The four-key editor's rules that need no window: which inputs have
// actions, the items of the LED lists, deleting a module row, the
// multi-sender's set-up and removal.
#include <array>
#include <optional>
#include <string>

#include "model/ableitungen.h"
#include "model/melder.h"
#include "model/projekt.h"

namespace rir {

inline constexpr int kLedEintraege = 642;

// Marks of one page: which rows and keys carry actions, whatever their
// has-action flags say; the flags are left as they are.
struct Seitenmarken {
    std::array<std::array<bool, 4>, 16> taste{};
    bool zeile(int r) const {
        const auto& t = taste[static_cast<std::size_t>(r)];
        return t[0] || t[1] || t[2] || t[3];
    }
    bool seite() const {
        for (int r = 0; r < 16; ++r)
            if (zeile(r)) return true;
        return false;
    }
};
Seitenmarken Seite_markieren(const Projekt& p, int gruppe);

// Item i (LED_Ziel i) of an LED list.
std::string Led_Eintrag(const Projekt& p, int i);

// The action editor's title for an input: its module and input number, then
// the location and key texts ("I80, Eingang 3: Küche - Licht").
std::string Tastentitel(int eingang, const std::string& ort, const std::string& tastentext);

// Caption of page button g: "0...15" .. "240...255".
std::string Seiten_Titel(int g);

// The multi-sender recorded at load: the highest module of type 70.
struct Mehrfachsender_Ort {
    int baugruppe = 99;
    int zeile = 99;
    bool vorhanden() const { return zeile != 99; }
};
Mehrfachsender_Ort Mehrfachsender_suchen(const Projekt& p);

// The modules and inputs a device of the installation tree uses are that
// device's: the derivation at every save and transfer takes their LED links
// from its key slots and their thermostat flag from its type
// (Baum_Thermoflag). Every choice of the window that writes such a record
// goes through one of the two functions below, which act on the tree
// device's record or refuse and say why.
// The refusal of thermostat flag `flag` for module `baugruppe`: where the
// tree gives the module another flag, naming the device whose type decides
// it; on a page of a multi-sender, which has no thermostat input, any flag
// but 0. nullopt when the module may have it.
std::optional<Meldung> Thermo_gesperrt(const Projekt& p, int baugruppe, i16 flag);
// Sets the thermostat flag of module `baugruppe`, or returns the refusal of
// Thermo_gesperrt and changes nothing.
std::optional<Meldung> Thermo_waehlen(Projekt& p, int baugruppe, i16 flag);
// Stores the choice of LED link `code` for input e (also into the key slot
// of a device of the tree that holds it) and flags its module; returns the
// refusal instead, and changes nothing, when that device has no key slot
// of its own for it.
std::optional<Meldung> Eingang_LED_waehlen(Projekt& p, int e, int code);

// The question before a module row is deleted.
Meldung Loeschen_Frage();
// Empties the texts, actions and LED links of a module; the location text
// is the caller's (it lives in the row's text box).
void Baugruppe_loeschen(Projekt& p, int baugruppe);

Meldung Mehrfachsender_Loeschen_Frage();
// (The first module of a sender a module is a page of: Mehrfachsender_Anfang,
// model/ableitungen.h, which the installation editor asks too.)
// Turns the multi-sender that module `baugruppe` is a page of back into
// four-key modules of type 2 (only its own modules, each where it still
// holds its page, on either page), then records in m the multi-sender that is
// left, if any. The module itself is always among them.
void Mehrfachsender_aufheben(Projekt& p, Mehrfachsender_Ort& m, int baugruppe);
// The window sets a sender up on one page only; a file may hold one that
// starts on one page and ends on the next. What the editor says about every
// such sender when it opens, or nullopt when there is none.
std::optional<Meldung> Mehrfachsender_Seitenhinweis(const Projekt& p);

// Sets up the multi-sender on the module of row `zeile` of page `gruppe` and
// the next five, whose thermostat flags it clears (the controller polls no
// input of a multi-sender). When one exists already, the row leaves fewer
// than six rows or the tree has one of the six modules polled as a
// thermostat (Mehrfachsender_pruefen), shows why, gives the module back
// `typ_vorher` and returns false; nothing else changes then.
bool Mehrfachsender_einrichten(Projekt& p, Melder& melder, Mehrfachsender_Ort& m, int gruppe, int zeile,
                               i16 typ_vorher);

} // namespace rir
