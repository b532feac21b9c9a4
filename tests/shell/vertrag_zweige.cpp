// Which branches the contract test's cases took (see vertrag_zweige.h): the
// reading of gcov's counts, the reasons of the branches no user can reach
// (`kZweigGruende`) and the check after the sweep.
#include "vertrag_zweige.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <tuple>

namespace rir::test {

namespace {

// Branches no case can take, each with the reason no user can reach it: by
// the beginning of the source file's path below src/, a part of the
// function's name, a part of the line's text and the outcomes ("2/4", or
// several apart by spaces: "2/4 4/4"); "" matches any. One reason may name a
// set of branches where one reason holds for all of them.
struct ZweigGrund {
    const char* datei;
    const char* funktion;
    const char* zeile;
    const char* zweig;
    const char* grund;
};
const std::vector<ZweigGrund> kZweigGruende = {
    // A switch over the three kinds of action editor names each kind; gcc
    // counts a fourth edge for a value outside the enum, which no code makes.
    {"actions/", "", "switch (art", "4/4", "Aktionsart holds three kinds and the switch names each"},
    // The device server's own settings window: no window, menu or procedure
    // of the program opens it (the update over the device server opens its
    // port itself), so no user reaches any of its code.
    {"link/update/ipserial_form1.cpp", "", "", "", "no window, menu or procedure of the program opens this window"},
    // The update and transfer windows: their filter watches the link's text
    // box alone; the update's file filter is the window's own constant; a
    // greyed button gets no mouse or key event (QWidget::event drops them);
    // the drivers' versions are constants of the program's own drivers; and
    // the transport maker is a seam for the unit tests only.
    {"link/update/bootloader.cpp", "Bootloader::eventFilter", "if (o == Text4 &&", "2/6",
     "the filter is installed on Text4 alone, so every event it sees is Text4's"},
    {"transfer/init_flash.cpp", "Init_flash::eventFilter", "if (o == text4_ &&", "2/6",
     "the filter is installed on Text4 alone, so every event it sees is Text4's"},
    {"link/update/bootloader.cpp", "qt_filter", "if (!name.contains('('))", "1/2",
     "called only with kDateifilter, whose every name carries its pattern in brackets"},
    {"link/update/bootloader.cpp", "Bootloader::Command9_MouseUp", "if (!Command9->isEnabled()) return;", "1/2",
     "a greyed button gets no mouse or key event, so its release never comes while it is greyed"},
    {"link/update/bootloader.cpp", "Bootloader::Command10_MouseUp", "if (!Command10->isEnabled()) return;", "1/2",
     "a greyed button gets no mouse or key event, so its release never comes while it is greyed"},
    {"link/update/bootloader.cpp", "Bootloader::Form_Load", "if (version >= 0)", "2/2",
     "the drivers' versions are constants of the program's own drivers (QtSeriell::SioInfo('V'), "
     "QtTcp::cscGetInteger(-1, 28)), never negative"},
    {"link/update/bootloader.cpp", "Bootloader::schritt", "if (nummer >= 1 && nummer <= 6)", "2/4",
     "the update's way names its steps by the constants 2 to 6 (bootloader_ablauf.cpp), never one below 1"},
    {"link/update/bootloader.cpp", "Bootloader::schritt", "if (nummer >= 1 && nummer <= 6)", "4/4",
     "the update's way names its steps by the constants 2 to 6 (bootloader_ablauf.cpp), never one above 6"},
    {"link/update/bootloader.cpp", "Bootloader::starten", "if (fabrik_) {", "1/2",
     "only the unit tests hand in a transport maker; the program never calls setze_transportfabrik"},
    {"transfer/init_flash.cpp", "Init_flash::Form_Load", "->cscGetInteger(-1, 28) >= 0)", "2/6",
     "the constructor's Leitung_holen makes both drivers before Form_Load runs"},
    {"transfer/init_flash.cpp", "Init_flash::Form_Load", "->cscGetInteger(-1, 28) >= 0)", "4/6",
     "the drivers' versions are constants of the program's own drivers, never negative"},
    {"transfer/init_flash.cpp", "Init_flash::Form_Load", "->SioInfo('V') >= 0)", "2/6",
     "the constructor's Leitung_holen makes both drivers before Form_Load runs"},
    {"transfer/init_flash.cpp", "Init_flash::Form_Load", "->SioInfo('V') >= 0)", "4/6",
     "the drivers' versions are constants of the program's own drivers, never negative"},
    {"transfer/init_flash.cpp", "Init_flash::Form_Load", "} else if (v.TCP_Verbindung == 0) {", "2/2",
     "TCP_Verbindung is only ever 0 or 1 (Schnittstelle_setzen and the options' copy of it set no other)"},
    // The sequencer fills its rows and sorts them without an event loop
    // between (no box is shown meanwhile): a box's click, which only the
    // user gives, never comes while it does.
    {"clocks/form_setup_uhr.cpp", "Form_Setup_uhr::Check1_Click", "if (fuellen_) return;", "1/2",
     "a click comes from the user, never while the window fills or sorts its rows"},
    {"clocks/form_setup_uhr.cpp", "Form_Setup_uhr::Check2_Click", "if (fuellen_) return;", "1/2",
     "a click comes from the user, never while the window fills or sorts its rows"},
    {"clocks/form_setup_uhr.cpp", "Form_Setup_uhr::Check4_Click", "if (fuellen_) return;", "1/2",
     "a click comes from the user, never while the window fills or sorts its rows"},
    // The action editor builds the dimmer boxes of an input event only for
    // the input-event editor, the lock lists only for the other two, and the
    // timer page's rows only where the editor has a timer page; a list's
    // `activated` comes from the user alone, with an entry chosen, never
    // while the editor sets a list itself.
    {"actions/aktionsmaske.cpp", "Aktionsmaske::Check_auf_Click", "if (art_ != Aktionsart::Taste) return;", "1/2",
     "the dim-up boxes are built for the input-event editor only"},
    {"actions/aktionsmaske.cpp", "Aktionsmaske::Check_ab_Click", "if (art_ != Aktionsart::Taste) return;", "1/2",
     "the dim-down boxes are built for the input-event editor only"},
    {"actions/aktionsmaske.cpp", "Aktionsmaske::Check3_Click", "if (art_ != Aktionsart::Taste) return;", "1/2",
     "the toggle boxes are built for the input-event editor only"},
    {"actions/aktionsmaske.cpp", "Aktionsmaske::Check_mem_Click", "if (art_ != Aktionsart::Taste) return;", "1/2",
     "the memory boxes are built for the input-event editor only"},
    {"actions/aktionsmaske.cpp", "Aktionsmaske::Combo3_Click", "if (art_ != Aktionsart::Uhr) return;", "1/2",
     "the lock lists are shown for clock entries only, never in the timer-event editor"},
    {"actions/aktionsmaske.cpp", "Aktionsmaske::Check4_Click", "if (!kopie_.hat_timer()) return;", "1/2",
     "the timer rows are built only where the editor has a timer page"},
    {"actions/aktionsmaske.cpp", "Aktionsmaske::Txtbox_timerbez_Change", "if (!kopie_.hat_timer()) return;", "1/2",
     "the timer rows are built only where the editor has a timer page"},
    {"actions/aktionsmaske.cpp", "Aktionsmaske::Combo_timerfkt_Click", "if (!kopie_.hat_timer() || Klicks_ignorieren == 1) return;", "",
     "the timer rows are built only where the editor has a timer page, and a list's activation comes from the user, never while the editor sets its lists"},
    {"actions/aktionsmaske.cpp", "Aktionsmaske::Combo_timerfkt_Click", "if (pos < 0) return;", "1/2",
     "a list the user activated has an entry chosen"},
    {"actions/aktionsmaske.cpp", "Aktionsmaske::Combo1_Click", "if (Klicks_ignorieren == 1) return;", "1/2",
     "a list's activation comes from the user, never while the editor sets its lists"},
    {"actions/aktionsmaske.cpp", "Aktionsmaske::Combo1_Click", "if (x < 0) return;", "1/2",
     "a list the user activated has an entry chosen"},
    {"actions/aktionsmaske.cpp", "Aktionsmaske::Combo3_Click", "if (pos < 0) return;", "1/2",
     "a list the user activated has an entry chosen"},
    {"actions/aktionsmaske.cpp", "Aktionsmaske::Tempo_Click", "if (Klicks_ignorieren == 1) return;", "1/2",
     "a list's activation comes from the user, never while the editor sets its lists"},
    {"actions/aktionsmaske.cpp", "Aktionsmaske::Tempo_Click", "if (pos < 0) return;", "1/2",
     "a list the user activated has an entry chosen"},
    // The device window's place: Akt_Kombi is set only from a tree node's
    // number, a free number or 0, all below kKombis, and Akt_Position only by
    // Image3_Click, which takes 0..15; every store path below is called with them.
    {"tree/einmask8_geraet.cpp", "Einmask8::Image3_Click", "if (index < 0 || index > 15) return;", "",
     "every caller passes one of the 16 position pictures' index or Akt_Position, always 0..15"},
    {"tree/ablage.cpp", "Apparat_loeschen", "if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return;", "",
     "the device window passes Akt_Kombi and Akt_Position, always a place in a combination"},
    {"tree/ablage.cpp", "Ablage_Apparat_einsetzen", "if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return;", "",
     "the device window passes Akt_Kombi and Akt_Position, always a place in a combination"},
    {"tree/installation.cpp", "Typ_setzen", "if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return false;", "",
     "the device window passes Akt_Kombi and Akt_Position, always a place in a combination"},
    {"tree/installation.cpp", "Platz_pruefen", "if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return {};", "",
     "the device window and Typ_setzen pass Akt_Kombi and Akt_Position, always a place in a combination"},
    {"tree/installation.cpp", "Tasten_wechseln", "if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return std::nullopt;", "",
     "called from Platz_pruefen and Layout_pruefen after their own checks of the combination, with a position 0..15"},
    {"tree/installation.cpp", "Layout_pruefen", "if (kombi < 0 || kombi >= kKombis) return {};", "",
     "the layout frame passes Akt_Kombi, always a combination number"},
    {"tree/installation.cpp", "Kombi_loeschen", "if (g < 0 || g >= kKombis) return;", "",
     "the tree's delete passes Akt_Kombi, always a combination number"},
    {"tree/installation.cpp", "Kombi_verschieben", "if (g < 0 || l < 0 || g >= kKombis || l >= kKombis) return;", "",
     "only Kombi_loeschen calls it, with its checked number and a higher one found below kKombis"},
    {"tree/installation.cpp", "Kombi_frei", "if (n < 0 || n >= kKombis) return false;", "",
     "every caller runs n over 0..kKombis-1"},
    // The address window asks only for a cell clicked, 0..255; the paste and
    // the count taken from the type test an address Busadresse read.
    {"tree/installation.cpp", "Adresse_pruefen", "if (x < 0 || x >= kBusadressen) return", "2/4 3/4",
     "every caller passes the number of the cell clicked or an address Busadresse read, 0..255"},
    {"tree/installation.cpp", "Adresse_Frage", "if (aktuell.empty() || x < 0 || x >= kBusadressen || zellen[x].besetzt)", "4/10",
     "the address window passes the number of the cell clicked, 0..255"},
    {"tree/installation.cpp", "Adresse_Frage", "if (aktuell.empty() || x < 0 || x >= kBusadressen || zellen[x].besetzt)", "6/10",
     "the address window passes the number of the cell clicked, 0..255"},
    // The tree's combination nodes carry the key Baum_aufbauen gives them,
    // the combination's number 0..kKombis-1 and the mark; only such a node
    // reaches the key's reading (location nodes are told apart by their role).
    {"tree/installation.cpp", "Kombi_aus_Schluessel", "if (s.find(kKombiMarke) == std::string::npos || s.size() < 10)", "",
     "only a combination node's key is read, which Baum_aufbauen builds of its number and the mark"},
    {"tree/installation.cpp", "Kombi_aus_Schluessel", "if (!n || *n < 0 || *n >= kKombis) return std::nullopt;", "",
     "only a combination node's key is read, which Baum_aufbauen builds of its number 0..kKombis-1 and the mark"},
    // Only the type pictures' handler sets a type, with index + 1 of one of
    // the kGeraetetypen pictures.
    {"tree/installation.cpp", "Typ_setzen", "else if (const Geraetetyp* g = Geraetetyp_von(code))", "2/2",
     "the type pictures pass index + 1 of one of the kGeraetetypen pictures, each a known type"},
    {"tree/installation.cpp", "Kombi_verschieben", "if (g != l) {", "2/2",
     "only Kombi_loeschen calls it, with a higher number than the one it deletes"},
    // The key slots a device frees when it changes type, or would gain when
    // a position empties: kombi * 128 + q * 8 + j with j below the slots the
    // device at q may own, which Eigene_Tastenslots caps at (16 - q) * 8.
    {"tree/installation.cpp", "taste_ok", "bool taste_ok(int t) { return t >= 0 && t < kTasten; }", "",
     "every slot passed is kombi * 128 + q * 8 + j of a device's own slots, which end within its combination's 128"},
    {"tree/installation.cpp", "Typ_setzen", "if (!taste_ok(t)) break;", "1/2",
     "every slot passed is kombi * 128 + q * 8 + j of a device's own slots, which end within its combination's 128"},
    // The import makes at most one combination per module it takes, and each
    // takes at least one of the 256 bus addresses: while a module is left,
    // fewer than kKombis - 1 combinations were made.
    {"tree/installation.cpp", "Import_alte_Eingaenge", "if (c + 1 < kKombis && Thermostat_pruefen(", "2/10",
     "each imported module takes at least one of the 256 addresses, so fewer than kKombis - 1 combinations precede one"},
    {"tree/installation.cpp", "Import_alte_Eingaenge", "if (++c >= kKombis) break;", "1/2",
     "each imported module takes at least one of the 256 addresses, so at most kKombis combinations are made"},
    {"devices/tastenlogik.cpp", "LED_Listen_frei", "if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return false;", "",
     "the device window and LED_Listenslot pass Akt_Kombi and Akt_Position, always a place in a combination"},
    {"devices/tastenlogik.cpp", "LED_Listenslot", "if (k < 0 || k > 7 || !LED_Listen_frei(p, kombi, pos)) return -1;", "2/8",
     "every caller passes one of the eight LED lists' index, never below 0"},
    {"devices/tastenlogik.cpp", "LED_Listenslot", "if (k < 0 || k > 7 || !LED_Listen_frei(p, kombi, pos)) return -1;", "4/8",
     "every caller passes one of the eight LED lists' index, never above 7"},
    {"devices/tastenlogik.cpp", "Tasten_mit_Aktion", "if (d < 0 || d >= kApparate) return r;", "",
     "the key panel passes slot(), the shown place Akt_Kombi * 16 + Akt_Position"},
    {"devices/tastenlogik.cpp", "LED_Adressen_markieren", "if (d < 0 || d >= kApparate) return;", "",
     "every caller passes the shown place's slot or kombi * 16 + pos of a checked place"},
    // Device slots: every caller of these passes the shown place's slot() or
    // kombi * 16 + pos of a place checked before.
    {"tree/installation.cpp", "slot_ok", "bool slot_ok(int d) { return d >= 0 && d < kApparate; }", "",
     "every caller passes the shown place's slot or kombi * 16 + pos of a checked place, never out of the table"},
    {"tree/installation.cpp", "", "if (!slot_ok(d)) return", "",
     "every caller passes the shown place's slot or kombi * 16 + pos of a checked place, never out of the table"},
    // The key clipboard: the device window's key operations start with
    // tastenoperation_beginnen, which gives an input *a * 4 + k below
    // kEingaenge (a bus address 0..255, a key the device has) and a key slot
    // that is -1 or kombi * 128 + pos * 8 + j of a checked place.
    {"tree/ablage.cpp", "eingang_ok", "bool eingang_ok(int e) { return e >= 0 && e < kEingaenge; }", "2/4",
     "every input passed is four times a bus address 0..255 plus a key number from 0, never negative"},
    {"tree/ablage.cpp", "Taste_", "if (!eingang_ok(e)) return", "",
     "the device window passes the input tastenoperation_beginnen checked below kEingaenge"},
    {"tree/ablage.cpp", "Taste_einfuegen", "if (!ab.voll || !eingang_ok(e)) return false;", "",
     "the paste button checks the clipboard is full first and passes the input tastenoperation_beginnen checked"},
    {"tree/ablage.cpp", "Taste_kopieren", "const bool eigen = slot >= 0 && slot < kTasten;", "4/4",
     "a key slot is -1 or kombi * 128 + pos * 8 + j of a place in a combination, never kTasten or more"},
    {"tree/ablage.cpp", "Taste_Loeschen_Frage", "const bool eigen = slot >= 0 && slot < kTasten;", "4/4",
     "a key slot is -1 or kombi * 128 + pos * 8 + j of a place in a combination, never kTasten or more"},
    {"tree/ablage.cpp", "Taste_einfuegen", "if (slot >= 0 && slot < kTasten) {", "4/4",
     "a key slot is -1 or kombi * 128 + pos * 8 + j of a place in a combination, never kTasten or more"},
    {"tree/ablage.cpp", "Taste_loeschen", "if (slot >= 0 && slot < kTasten && typ != 45", "4/14",
     "a key slot is -1 or kombi * 128 + pos * 8 + j of a place in a combination, never kTasten or more"},
    {"tree/ablage.cpp", "Ablage_Eingaenge_einsetzen", "if (alt < 0 || neu < 0 || alt >= kBusadressen || neu >= kBusadressen) return;", "",
     "the paste passes two addresses Busadresse read, always 0..255"},
    // The paste writes the inputs of the run it takes, which the address
    // window or Adresse_pruefen checked to end at address 255 at the latest
    // (for the count of its type, which the copy or cut made sure of); the
    // key operations pass an input checked below kEingaenge.
    {"tree/ablage.cpp", "eingang_ok", "bool eingang_ok(int e) { return e >= 0 && e < kEingaenge; }", "4/4",
     "the paste's run is checked to end at address 255, and the key operations check their input below kEingaenge"},
    {"tree/ablage.cpp", "Ablage_Eingaenge_einsetzen", "if (!eingang_ok(n)) break;", "1/2",
     "the paste's run is checked to end at address 255 by the address window or Adresse_pruefen"},
    // The device clipboard's LED links are written only by the copy, as the
    // decimal text of a number; the paste is enabled only after it.
    {"tree/ablage.cpp", "led_aus", "return static_cast<i16>(n ? *n : kLedKeine);", "2/2",
     "the copy writes every LED link as std::to_string of a number, and the paste is enabled only after a copy or cut"},
    // The record the properties frame shows: Akt_Eingang is set only to
    // *a * 4 + k after a check that it lies below kEingaenge, or back to such a value.
    {"tree/einmask8", "Einmask8::", "if (Akt_Eingang < 0 || Akt_Eingang >= kEingaenge) return;", "",
     "Akt_Eingang is only ever set to an input checked to lie in 0..kEingaenge-1"},
    {"tree/installation.cpp", "Typ_setzen", "if (!Platz_pruefen(p, kombi, pos, code).empty()) return false;", "1/2",
     "the type pictures' handler refuses the place with the same Platz_pruefen before it calls Typ_setzen"},
    // The app properties a key gets by itself: from the frame's button,
    // which checks its key and input first, or for every key Apparat_Tasten
    // lists; the LED search's hits for the key it checked.
    {"tree/tastenfunktionen.cpp", "Eigenschaften_automatisch", "if (e < 0 || e >= kEingaenge) return;", "",
     "Command21_Click checks its key from 0 and input below kEingaenge first, Eigenschaften_alle passes what Apparat_Tasten lists"},
    {"tree/tastenfunktionen.cpp", "Eigenschaften_automatisch", "if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15 || k < 0) return;", "",
     "Command21_Click passes the shown place and a key it checked from 0, Eigenschaften_alle a place 0..15 of a combination and a listed key"},
    {"tree/tastenfunktionen.cpp", "LED_Rueckmeldungen", "if (e < 0 || e >= kEingaenge) return v;", "",
     "the LED search passes four times a bus address plus a key 0..7 checked below kEingaenge, Eigenschaften_automatisch its checked input"},
    {"tree/tastenfunktionen.cpp", "App_Haken_setzen", "if (haken < 0 || haken > 4) return;", "",
     "only the five boxes Check5..Check9 call it, each with its index 0..4"},
    {"tree/einmask8_tasten.cpp", "Einmask8::Combo4_Click", "if (k < 0 || k > 7) return;", "",
     "such_taste_ starts at 0 and the LED search sets it only to a key it checked to lie in 0..7"},
    // A device pasted with its address goes to a bus address: the one it
    // had (kept only when Busadresse reads it) or a cell the address window
    // gave as std::to_string of its number.
    {"tree/einmask8_ablage.cpp", "Einmask8::Command4_Click", "if (nach)", "2/2",
     "the new address is the old one, kept only as a bus address, or the number of the cell the address window gave"},
    {"tree/einmask8_ablage.cpp", "Einmask8::Command4_Click", "if (von && nach) Ablage_Eingaenge_einsetzen(", "4/6",
     "the new address is the old one, kept only as a bus address, or the number of the cell the address window gave"},
    {"tree/einmask8_ablage.cpp", "Einmask8::Command32_Click", "if (!Tastenablage.voll || !mnuKeyPaste->isEnabled()) return;", "",
     "only the key menu's paste entry and the paste button call it, enabled only together and only by the copy or cut that fills the clipboard"},
    {"tree/einmask8_ablage.cpp", "Einmask8::Command32_Click", "if (!Taste_einfuegen(p(), Tastenablage, t, e)) return;", "1/2",
     "Taste_einfuegen refuses only an empty clipboard or an input out of range, and the paste checked both before"},
    {"tree/einmask8_tasten.cpp", "Einmask8::Funktionstasten_markieren", "if (m.textfeld >= 0 && m.textfeld < 24)", "",
     "it asks Fett_fuer for the keys 0..23 only, which it maps to a box 0..23 (k, k / 2 or k - 16 from 16 on)"},
    // Handlers connected in a loop over their buttons get the button's index.
    {"link/dienste/setup.cpp", "Setup::CBCOM_Click", "if (n < 1 || n > 8 || !cbcom_[n]->isChecked()) return;", "2/8 4/8",
     "each of the eight port buttons passes its number 1..8"},
    {"link/dienste/setup.cpp", "Setup::Option1_Click", "if (laden_ || index < 0 || index > 2) return;", "4/6 5/6",
     "each of the three connection buttons passes its index 0..2"},
    {"link/dienste/uhrpanel.cpp", "Uhrpanel::Option1_Click", "if (index < 0 || index > 2) return;", "",
     "each of the three mode buttons passes its index 0..2, and loading passes the stored mode clamped to 0..2"},
    // The connection window: its handlers come from its own controls only.
    {"link/dienste/setup.cpp", "Setup::CBCOM_Click", "if (n < 1 || n > 8 || !cbcom_[n]->isChecked()) return;", "5/8 7/8",
     "a port button's clicked comes after the click checked it: an exclusive option button is not unchecked by a click"},
    {"link/dienste/setup.cpp", "Setup::Option1_Click", "if (laden_ || index < 0 || index > 2) return;", "2/6",
     "a connection button's clicked comes from the user only, and the constructor loads without an event loop"},
    {"link/dienste/setup.cpp", "Setup::eventFilter", "else if (o == text3_) Text3_Click();", "2/2",
     "the window filters the events of its two address fields only, so a press that is not on Text2 is on Text3"},
    {"link/dienste/setup.cpp", "Setup::hoehe_anpassen", "if (QLayout* l = layout())", "2/2",
     "the constructor gives the window its layout"},
    {"link/dienste/setup.cpp", "Setup::reject", "if (!erledigt_) {", "2/2",
     "erledigt_ is set only as the window closes (accept or QDialog::reject), and a closed window takes no cancel"},
    {"link/dienste/setup.cpp", "Setup::Command1_Click", "if (infofenster_) infofenster_();", "2/2",
     "the window is built only by Setup_zeigen, which the menu calls with the information window's opener"},
    {"link/dienste/setup.cpp", "Setup::Setup", "if (v.ComArt >= 0 && v.ComArt < 3)", "",
     "ComArt is read clamped to 0..2 and set only to the index of a connection button 0..2 or back to the one read"},
    // The clock panel and its upload: the panel sends only dates its fields
    // accepted (a switch date that is no date is put back as the focus
    // leaves its field, before any button acts; loading clears a stored one;
    // the clock's own date is refused before the upload builds anything).
    {"link/dienste/uhrpanel.cpp", "Uhrpanel::umstelldatum_pruefen", "if (index < 1 || index > 20 || umstellpruefung_laeuft_)", "4/6",
     "hiding runs it over 1..20, a field's focus-out passes the field's index 0..20"},
    {"link/dienste/uhrpanel.cpp", "Uhrpanel::laden", "const int modus = (k_.einstellungen.Richt_Mode >= 0", "",
     "laden runs only at the start, after Richt_Mode is read clamped to 0..2"},
    {"link/dienste/uhrpanel.cpp", "Uhrpanel::pc_zeit_zeigen", "d.isValid()) monthview1_->setSelectedDate(d);", "2/2",
     "the date shown here comes from the computer's clock, always a real day"},
    {"link/dienste/uhrpanel.cpp", "Uhrpanel::kalender_zeigen", "if (const QScreen* schirm = feld->screen())", "2/2",
     "a widget's screen() falls back to the primary screen, which a program showing windows has"},
    {"link/dienste/uhr_senden.cpp", "", "if (!datum_fuer_code(a.Sowi_Zeit[i])) return", "1/2",
     "the panel sends only switch dates its fields accepted, and the upload refuses any other before the table"},
    {"link/dienste/uhr_senden.cpp", "Uhr_senden", "datumsfeld_meldung(feld, feld == 0 ?", "2/2",
     "the panel sends only switch dates its fields accepted: only the clock's own date can be refused"},
    {"link/dienste/uhr_senden.cpp", "datumsfeld_meldung", "if (feld == 0)", "2/2",
     "the panel sends only switch dates its fields accepted: only the clock's own date is ever refused"},
    {"link/dienste/uhr_senden.cpp", "sommerzeit_tabelle", "if (!code) return {};", "1/2",
     "every text Umstelldatum_gueltig accepts (none, or dd.mm.yy(yy) of a real day) has a day code"},
    {"link/dienste/uhr_senden.cpp", "Uhr_senden", "if (anzeige.sanduhr) anzeige.sanduhr(an);", "2/2",
     "its one caller, the panel's send button, gives it the wait cursor"},
    {"link/dienste/uhrstellen.cpp", "uhr_befehl", "else if (d.size() == 8)", "2/2",
     "the upload refuses a clock date that is not dd.mm.yy or dd.mm.yyyy before it builds the command"},
    {"link/dienste/uhrstellen.cpp", "uhr_befehl", "if (gueltiges_datum(jj < 30 ? 2000 + jj : 1900 + jj, m, t))", "4/4",
     "the clock date is a real day, and so is the same day in the year its last two digits name (19yy and 20yy share their leap years, 00 is 2000)"},
    {"link/dienste/uhrstellen.cpp", "wochentag_name", "return (iso >= 1 && iso <= 7)", "",
     "both callers pass the weekday of a real date, 1..7"},
    {"link/dienste/uhrstellen.cpp", "feldzahl", "const bool vorzeichen = !t.empty() &&", "2/6",
     "zeit_pruefen passes two characters, ziffernwert only digits it checked"},
    {"link/dienste/setup.cpp", "Setup::Setup", "if (QDir(text1_->text()).exists() && !text1_->text().isEmpty())", "4/18",
     "the default folder is never empty: read empty it becomes the home folder, and the window stores only what its box shows, that folder or one chosen"},
    // geraet_setzen: outcomes 2, 4 and 6 are the short cuts, 10 to 16 the
    // temporaries of the comparison not built on them.
    {"link/dienste/setup.cpp", "Setup::geraet_setzen", "if (n < 1 || n > 8 || pfad.isEmpty() ||", "2/18 4/18",
     "the device box is enabled only while the chosen COM number is 1..8, and Combo1_Eingabe checks it first"},
    {"link/dienste/setup.cpp", "Setup::geraet_setzen", "if (n < 1 || n > 8 || pfad.isEmpty() ||", "6/18",
     "every entry of the device box holds a path (a port's location or com_geraet's, never empty), and a typed one passes only starting with '/'"},
    {"link/dienste/setup.cpp", "Setup::geraet_setzen", "if (n < 1 || n > 8 || pfad.isEmpty() ||", "10/18 12/18 14/18",
     "the comparison's temporaries are left unbuilt only by the short cuts before it, which no caller takes"},
    {"link/dienste/setup.cpp", "Setup::geraet_setzen", "if (n < 1 || n > 8 || pfad.isEmpty() ||", "16/18",
     "the comparison's temporaries are left unbuilt only by the short cuts before it, which no caller takes"},
    // The four-key editor: its page Akt_Gruppe is only ever set from one of
    // the sixteen page buttons (0..15) and its row from one of the sixteen
    // rows, so every module it passes is Akt_Gruppe * 16 + row, 0..255, and
    // every input Akt_Gruppe * 64 + row * 4 + key, 0..1023.
    {"inputs4/einmask_logik.cpp", "Thermo_gesperrt", "if (baugruppe < 0 || baugruppe >= kBusadressen) return std::nullopt;", "2/4",
     "only Thermo_waehlen calls it, with a module of the page shown or one of the six a multi-sender takes from a row 0..10 of that page, never below 0"},
    {"inputs4/einmask_logik.cpp", "Thermo_gesperrt", "if (baugruppe < 0 || baugruppe >= kBusadressen) return std::nullopt;", "3/4",
     "only Thermo_waehlen calls it, with a module of the page shown or one of the six a multi-sender takes from a row 0..10 of that page, never above 255"},
    {"inputs4/einmask_logik.cpp", "Thermo_waehlen", "if (baugruppe >= 0 && baugruppe < kBusadressen) p.ThermoFlag", "2/4",
     "the thermostat boxes and the multi-sender's set-up pass a module of the page shown, never below 0"},
    {"inputs4/einmask_logik.cpp", "Thermo_waehlen", "if (baugruppe >= 0 && baugruppe < kBusadressen) p.ThermoFlag", "4/4",
     "the thermostat boxes and the multi-sender's set-up pass a module of the page shown, never above 255"},
    {"inputs4/einmask_logik.cpp", "Eingang_LED_waehlen", "if (e < 0 || e >= kEingaenge || code < 0 || code >= kLedEintraege)", "2/8",
     "only the LED lists call it, once a row is selected, with that row's input Akt_Gruppe * 64 + row * 4 plus the list's number 0..3"},
    {"inputs4/einmask_logik.cpp", "Eingang_LED_waehlen", "if (e < 0 || e >= kEingaenge || code < 0 || code >= kLedEintraege)", "4/8",
     "only the LED lists call it, with the selected row's input plus the list's number 0..3, at most 1023"},
    {"inputs4/einmask_logik.cpp", "Eingang_LED_waehlen", "if (e < 0 || e >= kEingaenge || code < 0 || code >= kLedEintraege)", "6/8 7/8",
     "the LED lists pass their choice only after checking it lies in 0..kLedEintraege-1"},
    {"inputs4/einmask.cpp", "Einmask::Combo_LED_Click", "if (Listen_fuellen_ == 1 || stxt_eingang_ < 0) return;", "2/4",
     "a list is chosen in only by the user (activated), never while the window fills the lists, which it does without returning to the event loop"},
    {"inputs4/einmask.cpp", "Einmask::Combo_LED_Click", "if (Listen_fuellen_ == 1 || stxt_eingang_ < 0) return;", "3/4",
     "a page change disables the lists together with setting stxt_eingang_ to -1; only selecting a row enables them, after setting it"},
    {"inputs4/einmask.cpp", "Einmask::Combo_LED_Click", "if (wahl < 0 || wahl >= kLedEintraege) return;", "2/4",
     "activated comes with an item the user chose, so the list's current index is one of its items"},
    {"inputs4/einmask.cpp", "Einmask::Combo_LED_Click", "if (wahl < 0 || wahl >= kLedEintraege) return;", "3/4",
     "every LED list holds exactly the kLedEintraege items FuelleLedListen puts in it"},
    {"inputs4/einmask.cpp", "Einmask::Image1_Click", "if (i == 9 || i < 0 || i >= kBilder) return;", "2/6",
     "picture 9 is never shown (the universal module's layout has none, and no other layout names 9), so it takes neither a click nor the keys"},
    {"inputs4/einmask.cpp", "Einmask::Image1_Click", "if (i == 9 || i < 0 || i >= kBilder) return;", "4/6 5/6",
     "each picture's click and its key press pass that picture's index 0..kBilder-1"},
    {"inputs4/tasterbild.cpp", "Tasterbild::paintEvent", "if (bild_ != 9) Tasterbild_zeichnen", "2/2",
     "a picture 9 is never shown: no layout of the four-key editor names it, and the picker hides its pictures 6..9"},
    {"inputs4/einmask.cpp", "Einmask::Stxt_Change", "if (stxt_eingang_ < 0) return;", "1/2",
     "a page change disables the key texts together with setting stxt_eingang_ to -1, and a disabled box takes no typing, from the keyboard or from the picture (ins_textfeld refuses it)"},
    {"inputs4/einmask_logik.cpp", "Thermo_gesperrt", "if (flag != 0 && Mehrfachsender_Anfang(p, baugruppe))", "3/8 7/8",
     "the thermostat box of a row that is a multi-sender's page is disabled (zeilenbreiten), and the sender's set-up clears the flags with 0"},
    {"inputs4/einmask_logik.cpp", "Mehrfachsender_aufheben", "if (!anfang) return;", "1/2",
     "its one caller, the remove button, returns before unless the module shown is a page of a multi-sender, and nothing changes it meanwhile"},
    {"inputs4/einmask.cpp", "Einmask::ZeigeTasterbild", "if (bildtyp < 51) p.TasterTyp", "2/2",
     "it gets a shown type button's number (6, 8, 9: the buttons 0..5 are never shown) or a picker's choice, 0..34 or 35..50"},
    {"inputs4/einmask_logik.cpp", "Led_Eintrag", "if (i >= 0 && i < kAusgaenge)", "2/4",
     "the one caller fills the LED lists with i = 0..kLedEintraege-1"},
    {"inputs4/einmask_logik.cpp", "Led_Eintrag", "if (i >= kAusgaenge && i < kAusgaenge + kDimmerkanaele) {", "2/4",
     "the one caller passes i = 0..kLedEintraege-1, and an i below kAusgaenge returned above"},
    {"inputs4/einmask_logik.cpp", "Led_Eintrag", "if (i == kLedEin) return", "2/2",
     "the one caller's i ends at kLedEintraege - 1, which is kLedEin: no other value is left here"},
    {"inputs4/treffer.cpp", "Mehrfachsender_Bereich", "if (seite < 70 || seite > 75) return", "2/4",
     "every caller runs the page over 70..75"},
    {"inputs4/treffer.cpp", "Mehrfachsender_Bereich", "if (seite < 70 || seite > 75) return", "3/4",
     "every caller runs the page over 70..75"},
    // The input tables: every input passed in is a key's input of
    // Apparat_Tasten (4 * address + k, checked below kEingaenge), one of
    // 4 * x .. 4 * x + 3 of a bus address x 0..255, or one checked by the
    // caller; every device place one the caller checked.
    // The camera window fills its lists in Form_Load, which only its
    // constructor calls, before it connects their `activated`: no choice of
    // the user comes while it loads.
    {"app/ip_kameras.cpp", "IP_Kameras::", "if (Ladevorgang_ == 1) return;", "1/2",
     "the lists are filled in the constructor before their activated signals are connected"},
    // The four-key editor lays out a multi-sender's page (types 70..75)
    // with its remove button shown and every type button disabled, and any
    // other type with the remove button hidden; each change of the module's
    // type (setting a sender up, removing it, a row or page chosen) lays the
    // row out again.
    {"inputs4/einmask.cpp", "Einmask::Auswahl_Click", "if (Mehrfachsender_Anfang(p, modul())) {", "1/2",
     "the type buttons are disabled while the row shown is a page of a multi-sender"},
    {"inputs4/einmask.cpp", "Einmask::Command1_Click", "if (!Mehrfachsender_Anfang(k_.p(), modul())) return;", "1/2",
     "the remove button is shown only while the row shown is a page of a multi-sender"},
    {"model/eingangstabellen.cpp", "Eingang_lesen", "if (!eingang_ok(e)) return i;", "1/2",
     "the device copy passes its keys' inputs of Apparat_Tasten, Eingang_verschieben an input it checked"},
    {"model/eingangstabellen.cpp", "Eingang_schreiben", "if (!eingang_ok(e)) return;", "1/2",
     "Eingang_leeren, Eingang_verschieben and the device paste pass an input they checked"},
    {"model/eingangstabellen.cpp", "Eingang_leeren", "if (!eingang_ok(e)) return;", "1/2",
     "only Eingang_freigeben calls it, after its own check"},
    {"model/eingangstabellen.cpp", "Eingang_freigeben", "if (!eingang_ok(e)) return;", "1/2",
     "the device delete passes the inputs of the addresses 0..255 it uses, Eingang_verschieben and Eingaenge_umtypen inputs they checked"},
    {"model/eingangstabellen.cpp", "Kameraverweise(", "if (!eingang_ok(e)) return v;", "1/2",
     "every caller passes an input it checked, a key's input of Apparat_Tasten or one of the four inputs of a bus address 0..255"},
    {"model/eingangstabellen.cpp", "Eingang_verschieben", "if (!eingang_ok(von) || !eingang_ok(nach) || von == nach) return;", "2/8 4/8 5/8 7/8",
     "only Eingaenge_verschieben calls it, with two inputs it checked, 4 * alt + i and 4 * neu + i of two different addresses"},
    {"model/eingangstabellen.cpp", "Umtypen_freigeben", "if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return f;", "2/8 4/8 6/8",
     "Umtypen_Frage passes d / 16 and d % 16 of a slot it checked, Typ_setzen a place it checked"},
    {"model/eingangstabellen.cpp", "Umtypen_freigeben", "if (kombi < 0 || kombi >= kKombis || pos < 0 || pos > 15) return f;", "7/8",
     "Umtypen_Frage passes d / 16 and d % 16 of a slot it checked, Typ_setzen a place it checked"},
    // Eingaenge_verschieben: its one caller, the device window's address
    // change, passes two addresses Busadresse read (0..255) and a count
    // Adressenzahl read (0..6). (Two texts of the same address, "5" and
    // "05", can still be equal: that outcome is not named.)
    {"model/eingangstabellen.cpp", "Eingaenge_verschieben", "if (alt < 0 || neu < 0 || anzahl < 0 || anzahl > 6 ||", "2/14 10/14",
     "the address change passes an old address Busadresse read, 0..255"},
    {"model/eingangstabellen.cpp", "Eingaenge_verschieben", "if (alt < 0 || neu < 0 || anzahl < 0 || anzahl > 6 ||", "4/14 12/14",
     "the address change passes a new address Busadresse read, 0..255"},
    {"model/eingangstabellen.cpp", "Eingaenge_verschieben", "if (alt < 0 || neu < 0 || anzahl < 0 || anzahl > 6 ||", "6/14 8/14",
     "the address change passes a count Adressenzahl read, 0..6"},
    {"model/eingangstabellen.cpp", "Inhalt_nennen", "if (!t.wort || !t.belegt) continue;", "3/4",
     "every table of Eingangstabellen() that names its content has its check of it too"},
    // Lists and tab bars filled once, with their signals connected after
    // (or blocked while) they are filled, and never emptied: their signals
    // carry an item they hold.
    {"weather/wetterlogik.cpp", "Wetterlogik::Combo1_Click", "if (k < 0 || k >= 7) return;", "2/4",
     "each of the eleven condition lists passes its number 0..10, the load 0..6"},
    {"weather/wetterlogik.cpp", "Wetterlogik::Wetterlogik", "if (i >= 0) TabStrip1_Click();", "2/2",
     "the bar has its eight tabs before currentChanged is connected and never loses one"},
    {"weather/eingabehilfe.cpp", "Eingabehilfe::Eingabehilfe", "if (i >= 0) TabStrip1_Click();", "2/2",
     "the bar has its two tabs before currentChanged is connected and never loses one"},
    {"weather/wettercodes.cpp", "Verwendung_Buchstaben", "if (zeile < 0 || zeile >= kEingaenge) return {};", "2/4",
     "the weather window passes the station's row, four times its bus address 0..255, plus 2 * function 0..7 plus 0 or 1"},
    {"clocks/uhr.cpp", "Uhrfenster::TabStrip1_Click", "if (neu < 0 || neu == tag_) return;", "2/4",
     "the bar has its days before currentChanged is connected and never loses one"},
    {"clocks/uhr.cpp", "Uhrfenster::TabStrip1_Click", "if (neu < 0 || neu == tag_) return;", "3/4",
     "currentChanged comes only with another index, and tag_ always holds the index before it (set with the signal blocked at the load, and here)"},
    {"clocks/uhr_astro.cpp", "Uhr_Astro::Uhr_Astro", "if (i >= 0) Combo_Astro_Click();", "2/2",
     "the list is emptied and left without a choice only with its signals blocked; the load then chooses an item"},
    {"shell/backref.cpp", "Backref_suchen", "if (listenindex < 0 || listenindex >= kBackref_Eintraege) return zeilen;", "2/4",
     "the search passes the list's current index: the list holds its kBackref_Eintraege targets from the load on, at 0, and the user and the buttons only move among them"},
    {"shell/backref.cpp", "Backref_suchen", "if (listenindex < 0 || listenindex >= kBackref_Eintraege) return zeilen;", "3/4",
     "the search passes the list's current index: the list holds exactly the kBackref_Eintraege targets"},
    {"shell/fotos.cpp", "Fotos::TabStrip1_Click", "if (rahmen >= 0) Frame1_", "2/2",
     "the bar holds its eleven tabs from the start and never loses one, and every tab 1..11 has its frame"},
    {"shell/fotos.cpp", "Fotos::Form_Load", "const int reiter = Fotos_Rahmen(wahl) >= 0 ? wahl : 1;", "2/2",
     "Foto_Auswahl is read from no file and only ever set to 1, 4 or 11"},
    {"shell/fotos_seiten.h", "Fotos_Rahmen", "return reiter >= 1 && reiter <= kFotoseiten ?", "2/4 4/4",
     "the viewer passes Foto_Auswahl (only ever 1, 4 or 11) or its current tab + 1, 1..11"},
    {"app/kamera.cpp", "Kameratyp_Text", "return code >= 0 && code < kKameratypen ? texte[code] : \"\";", "2/4 4/4",
     "its one caller runs the code over 0..kKameratypen-1"},
    {"app/app_text.cpp", "RARodo_Form_Einrueckung", "if (ebene < 0) return", "1/2",
     "its one caller indents only lines of a depth above 0"},
    {"app/ip_kameras.cpp", "IP_Kameras::tastenwahl", "if (n < 0 || n >= static_cast<int>(Tastenwert_.size())) return;", "2/6 3/6",
     "a key list holds \"-\", the keys of Tastenwert_ and at most the stored key's entry at Tastenwert_.size(), taken above; "
     "a choice and the delete button give the index of one of them"},
    {"app/ip_kameras.cpp", "IP_Kameras::tastenwahl", "if (n < 0 || n >= static_cast<int>(Tastenwert_.size())) return;", "5/6",
     "a key list holds \"-\", the keys of Tastenwert_ and at most the stored key's entry at Tastenwert_.size(), taken above; "
     "a choice and the delete button give the index of one of them"},
    // The main window's progress display: the serial ports' search and the
    // controller's restart end every path that showed a status with the
    // display's fertig, which clears sanduhr_, so the window's own fertig
    // after them never runs.
    {"shell/haupt.cpp", "Haupt::", "if (sanduhr_) a", "1/2",
     "ComPorts_pruefen and Neustart_Master call the display's fertig on every path after a status, which clears sanduhr_"},
    {"shell/haupt.cpp", "Haupt::Dateien_Click", "if (anzeige.datei)", "1/2",
     "a hook of the unit tests, which drive the file window without exec(); the program leaves it empty"},
    {"shell/haupt.cpp", "Haupt::monitor_laeuft", "if (QLayout* l = layout())", "2/2",
     "the main window is a QMainWindow, which always has its own layout"},
    {"shell/haupt.cpp", "Haupt::monitor_laeuft", "if (const QScreen* schirm = screen())", "2/2",
     "a widget's screen() falls back to the primary screen, which a program showing windows has"},
    {"shell/datei.cpp", "QtDateidialoge::oeffnen", "if (auto* raster = qobject_cast<QGridLayout*>(d.layout()))", "2/2",
     "dateidialog_einrichten makes it Qt's own dialog (DontUseNativeDialog), whose layout is a QGridLayout"},
    // The notes box exists once, in the main window, which gives it its
    // refusal handler as it builds it.
    {"shell/notizfeld.cpp", "Notizfeld::melden", "if (!abgelehnt) return;", "1/2",
     "the only notes box is the main window's, which sets abgelehnt right after building it"},
    {"shell/notizfeld.cpp", "Notizfeld::insertFromMimeData", "if (!quelle || !quelle->hasText()) return;", "2/6",
     "Qt hands a paste the clipboard's data only when there is some, and a drop its own data, never none"},
    // The notes are read from the box's raw text only, in which the cursor
    // has made every '\n' typed, pasted or composed a paragraph break.
    {"shell/notizen.cpp", "Notizen_aus_Feld", "c == QLatin1Char('\\n')", "5/16 14/16",
     "both its calls, in the main window, pass the notes box's raw text, which holds a paragraph or line separator for every line break, never '\\n'"},
    {"clocks/form_setup_uhr.cpp", "Form_Setup_uhr::kalender_weg", "if (farbe_zurueck)", "2/2",
     "every caller passes true"},
    // The astronomical time window: a check no code calls (OK checks the
    // boxes itself), and frames whose children it builds the same way on
    // every opening.
    {"clocks/uhr_astro.cpp", "Uhr_Astro::Eingaben_pruefen", "", "",
     "no code calls it: OK (Command1_Click) runs the same check itself"},
    {"clocks/uhr_astro.cpp", "Uhr_Astro::Uhr_Astro", "if (!w->testAttribute(Qt::WA_SetFont))", "2/2",
     "the constructor builds the two frames' children the same way every time, so the test on their own font has one outcome"},
    // The clock window's paste buttons are enabled only while the clipboard
    // holds what they paste (einfuegen_freigeben), and once filled it stays
    // filled; its buttons are found by comparing pointers to its own
    // non-virtual handlers.
    {"clocks/uhr.cpp", "Uhrfenster::Paste", "if (!k_.arbeit->Uhr_Ablage_", "2/6",
     "the button is disabled while the clipboard does not hold what it pastes"},
    {"clocks/uhr.cpp", "Uhrfenster::Uhrfenster", "if (b.f == &Uhrfenster::Paste", "3/4",
     "a pointer-to-member comparison also compares the this-adjustment, 0 for every handler of the class"},
    // EnOcean assignments: the store paths get the slot of a place checked
    // before; the error text is asked for only once an error was found; the
    // assignment window lists the transmitters of the receiver its button
    // stands for, and checks the entry and gathers every other row with its
    // ID before the common check, which so finds neither; it edits the ID,
    // the key and the receiver only, so the other fields of the entry are
    // the ones it loaded.
    {"model/enocean_regeln.cpp", "", "slot_ok(", "",
     "Umtypen_freigeben and Ablage_Apparat_einsetzen pass kombi * 16 + pos of a place they checked, never out of the table"},
    {"model/enocean_regeln.cpp", "Senderfehler_Text", "switch (f) {", "1/6 6/6",
     "every caller asks for the text of an error it found (not Keiner), and no code makes a value outside the enum"},
    {"weather/enocean.cpp", "Andere_IDs", "if (empfaenger == kKeinEmpfaenger) return t;", "1/2",
     "its one caller, a receiver button's click, passes that button's receiver 0..15"},
    // The learning query and the receivers' download report through the
    // callbacks of their window, their one caller, which passes every one.
    {"weather/enocean.cpp", "Lernabfrage", "if (!((f.eingebaut && f.eingebaut(i)) || (f.alle && f.alle()))) continue;", "2/10 6/10",
     "the assignment window, the one caller, passes every callback"},
    {"weather/enocean.cpp", "Lernabfrage", "if (f.zeile) f.zeile(i, z);", "2/2",
     "the assignment window, the one caller, passes every callback"},
    {"weather/enocean.cpp", "Lernabfrage", "if (f.details && f.details()) {", "2/6",
     "the assignment window, the one caller, passes every callback"},
    {"weather/enocean.cpp", "Empfaenger_Download", "if (f.status) f.status(t);", "2/2",
     "the receivers' window, the one caller, passes every callback"},
    {"weather/enocean.cpp", "Empfaenger_Download", "if (f.fortschritt) f.fortschritt(zaehler);", "2/2",
     "the receivers' window, the one caller, passes every callback"},
    {"weather/enocean.cpp", "Enocean_Arbeitskopie::uebernehmen", "if (z.art != Zuordnungsfehler::Keiner) return ablehnen(z.text);", "1/2",
     "uebernehmen refuses a bad entry itself before, and passes every other row that holds the ID as moved, so the common check finds neither"},
    {"weather/enocean.h", "Enocean_Eintrag::operator==", "bool operator==(const Enocean_Eintrag&) const = default;", "5/16 9/16 11/16 13/16 15/16",
     "the assignment window edits the ID, the key and the receiver only: the place, kind, lux value and options it compares are those it loaded"},
};

const char* zweig_grund(const Zweig& z) {
    const std::string aus = z.von ? std::to_string(z.nr) + "/" + std::to_string(z.von) : "nie ausgeführt";
    for (const ZweigGrund& g : kZweigGruende)
        if (z.datei.rfind(g.datei, 0) == 0 && z.funktion.find(g.funktion) != std::string::npos &&
            z.zeile.find(g.zeile) != std::string::npos && (!*g.zweig || (" " + std::string(g.zweig) + " ").find(" " + aus + " ") != std::string::npos))
            return g.grund;
    return nullptr;
}

// The repository's src/ folder (the build names it: this file's own path
// may be relative to the build folder).
std::string quellordner() { return QDir::cleanPath(QStringLiteral(RIR_QUELLORDNER)).toStdString() + "/"; }

// The lines of a source file, each with its blanks collapsed.
const std::vector<std::string>& quellzeilen(const std::string& pfad) {
    static std::map<std::string, std::vector<std::string>> zwischen;
    auto [i, neu] = zwischen.try_emplace(pfad);
    if (neu) {
        std::ifstream in(pfad);
        for (std::string z; std::getline(in, z);) {
            std::string r;
            for (char c : z) {
                const bool leer = c == ' ' || c == '\t' || c == '\r';
                if (leer && (r.empty() || r.back() == ' ')) continue;
                r += leer ? ' ' : c;
            }
            while (!r.empty() && r.back() == ' ') r.pop_back();
            i->second.push_back(r.size() > 120 ? r.substr(0, 120) + "…" : r);
        }
    }
    return i->second;
}

// Whether the statement line n (from 1) belongs to decides anything: an
// unoptimized build inlines nothing, so the other branches gcc counts on a
// line are its exception paths (a `new` whose constructor throws, the
// destructors run on unwinding, which end at a `}`), not a choice of the
// code. The statement is read back to the line that ends the one before it.
bool entscheidet(const std::vector<std::string>& zeilen, int n) {
    static const std::regex wahl(R"((^|[^A-Za-z0-9_])(if|for|while|switch|case|default|catch|do)([^A-Za-z0-9_]|$)|\?|&&|\|\|)");
    std::string satz;
    for (int i = n; i >= 1 && static_cast<std::size_t>(i) <= zeilen.size(); --i) {
        const std::string& z = zeilen[static_cast<std::size_t>(i - 1)];
        if (i < n && !z.empty() && (z.back() == ';' || z.back() == '{' || z.back() == '}')) break;
        // Comments say nothing about the code.
        satz += " " + z.substr(0, z.find("//"));
    }
    return std::regex_search(satz, wahl);
}

} // namespace

std::string zweig_name(const Zweig& z) { return z.datei + " | " + zweig_ort(z); }

std::string zweig_ort(const Zweig& z) {
    return z.funktion + " | " + z.zeile + (z.vorkommen > 1 ? " #" + std::to_string(z.vorkommen) : "") + " | " +
           (z.von ? std::to_string(z.nr) + "/" + std::to_string(z.von) : std::string("nie ausgeführt"));
}

std::vector<Zweig> zweige_lesen(const std::string& ordner, std::string& fehler) {
    const QString wurzel = QDir(QString::fromStdString(ordner)).absolutePath();
    QStringList dateien;
    for (QDirIterator it(wurzel, {QStringLiteral("*.gcda")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString da = it.next();
        // The notes file lies where the build compiled the object: the
        // count file's path without the prefix folder.
        QString noten = da.mid(wurzel.size());
        noten.chop(5);
        noten += QStringLiteral(".gcno");
        QString hier = da;
        hier.chop(5);
        hier += QStringLiteral(".gcno");
        if (!QFileInfo::exists(noten)) {
            fehler += "no notes file " + noten.toStdString() + " for " + da.toStdString() + "\n";
            continue;
        }
        if (!QFileInfo::exists(hier)) QFile::link(noten, hier);
        dateien << da;
    }
    std::vector<Zweig> r;
    if (dateien.isEmpty()) return r;
    dateien.sort();
    QTemporaryDir arbeit;
    QProcess gcov;
    gcov.setWorkingDirectory(arbeit.path());
    gcov.setProcessChannelMode(QProcess::SeparateChannels);
    gcov.start(QStringLiteral("gcov"), QStringList{QStringLiteral("--json-format"), QStringLiteral("--stdout"),
                                                   QStringLiteral("-b")} + dateien);
    if (!gcov.waitForFinished(-1) || gcov.exitCode() != 0) {
        fehler += "gcov failed: " + gcov.readAllStandardError().toStdString();
        return r;
    }
    const std::string quellen = quellordner();
    // (file, function, line) -> the counts of its outcomes, added up over the
    // objects that hold the line (an inline function of a header in each).
    struct Kante {
        long long zahl = 0;
        bool durchfall = false, wurf = false;   // gcov's "fallthrough", "throw"
    };
    struct Zeile {
        long long ausgefuehrt = 0;
        std::vector<Kante> kanten;
    };
    std::map<std::tuple<std::string, std::string, int>, Zeile> zaehler;
    std::map<std::string, std::string> lesbar;   // mangled -> demangled
    for (const QByteArray& json : gcov.readAllStandardOutput().split('\n')) {
        if (json.trimmed().isEmpty()) continue;
        QJsonParseError p;
        const QJsonDocument d = QJsonDocument::fromJson(json, &p);
        if (d.isNull()) {
            fehler += "gcov gave no JSON: " + p.errorString().toStdString() + "\n";
            continue;
        }
        // Source paths may be relative to the folder the object was compiled in.
        const QDir kompiliert(d.object().value(QStringLiteral("current_working_directory")).toString());
        for (const QJsonValue fv : d.object().value(QStringLiteral("files")).toArray()) {
            const QJsonObject f = fv.toObject();
            const std::string datei = QDir::cleanPath(kompiliert.absoluteFilePath(f.value(QStringLiteral("file")).toString())).toStdString();
            // Code inlined from headers outside src/ (the standard library, Qt).
            if (datei.rfind(quellen, 0) != 0) continue;
            for (const QJsonValue fn : f.value(QStringLiteral("functions")).toArray())
                lesbar[fn[QStringLiteral("name")].toString().toStdString()] =
                    fn[QStringLiteral("demangled_name")].toString().toStdString();
            for (const QJsonValue lv : f.value(QStringLiteral("lines")).toArray()) {
                const QJsonObject l = lv.toObject();
                std::vector<Kante> z;
                for (const QJsonValue bv : l.value(QStringLiteral("branches")).toArray())
                    z.push_back({bv[QStringLiteral("count")].toInteger(), bv[QStringLiteral("fallthrough")].toBool(),
                                 bv[QStringLiteral("throw")].toBool()});
                if (z.empty()) continue;
                auto& s = zaehler[{datei.substr(quellen.size()), l.value(QStringLiteral("function_name")).toString().toStdString(),
                                   l.value(QStringLiteral("line_number")).toInt()}];
                s.ausgefuehrt += l.value(QStringLiteral("count")).toInteger();
                if (s.kanten.size() < z.size()) s.kanten.resize(z.size());
                for (std::size_t i = 0; i < z.size(); ++i) {
                    s.kanten[i].zahl += z[i].zahl;
                    s.kanten[i].durchfall = z[i].durchfall;
                    s.kanten[i].wurf = s.kanten[i].wurf || z[i].wurf;
                }
            }
        }
    }
    // A header's inline code counts with the measured sources of its folder
    // (of the model, whose checks only are measured, only with its own
    // source): the same header's code inlined elsewhere is not measured.
    std::set<std::string> quelldateien, ordner_gemessen;
    for (const auto& [wo, z] : zaehler)
        if (const std::string& d = std::get<0>(wo); d.ends_with(".cpp")) {
            quelldateien.insert(d);
            ordner_gemessen.insert(d.substr(0, d.rfind('/') + 1));
        }
    const auto gemessen = [&](const std::string& d) {
        if (d.ends_with(".cpp")) return true;
        const std::string ordner = d.substr(0, d.rfind('/') + 1);
        return quelldateien.count(d.substr(0, d.rfind('.')) + ".cpp") > 0 ||
               (ordner != "model/" && ordner_gemessen.count(ordner) > 0);
    };
    // Lines of the same text in one function are told apart by their order.
    std::map<std::tuple<std::string, std::string, std::string>, int> gesehen;
    for (const auto& [wo, zl] : zaehler) {
        const auto& [datei, funktion, nummer] = wo;
        const std::vector<Kante>& kanten = zl.kanten;
        if (!gemessen(datei)) continue;
        const std::vector<std::string>& zeilen = quellzeilen(quellen + datei);
        if (!entscheidet(zeilen, nummer)) continue;
        // gcov lists the edges of each block of the line in turn, the
        // fall-through first. A block that ends in a call that may throw is
        // no choice; one whose edges no case took on a line that ran lies on
        // a path after an exception (the conditional destruction of the
        // line's temporaries), or behind a condition that already shows
        // which way it never went.
        std::vector<long long> z;
        for (std::size_t i = 0; i < kanten.size();) {
            std::size_t j = i + 1;
            while (j < kanten.size() && !kanten[j].durchfall) ++j;
            bool wurf = false, genommen = false;
            for (std::size_t m = i; m < j; ++m) {
                wurf = wurf || kanten[m].wurf;
                genommen = genommen || kanten[m].zahl > 0;
            }
            if (j - i >= 2 && !wurf && (genommen || zl.ausgefuehrt == 0))
                for (std::size_t m = i; m < j; ++m) z.push_back(kanten[m].zahl);
            i = j;
        }
        if (z.empty()) continue;
        Zweig b;
        b.datei = datei;
        const auto l = lesbar.find(funktion);
        b.funktion = l != lesbar.end() && !l->second.empty() ? l->second : funktion;
        if (b.funktion.rfind("rir::", 0) == 0) b.funktion.erase(0, 5);
        b.zeile = nummer >= 1 && static_cast<std::size_t>(nummer) <= zeilen.size() ? zeilen[nummer - 1] : "?";
        b.vorkommen = ++gesehen[{datei, funktion, b.zeile}];
        b.zeilennummer = nummer;
        // A line no case ran counts once: its exception paths are not told
        // apart from its conditions until it runs.
        if (zl.ausgefuehrt == 0) {
            b.nr = b.von = 0;
            r.push_back(b);
            continue;
        }
        b.von = static_cast<int>(z.size());
        for (std::size_t i = 0; i < z.size(); ++i) {
            b.nr = static_cast<int>(i) + 1;
            b.zahl = z[i];
            r.push_back(b);
        }
    }
    return r;
}

std::vector<Zweigluecke> zweigluecken(const std::vector<Zweig>& alle) {
    std::vector<Zweigluecke> r;
    for (const Zweig& z : alle)
        if (z.zahl == 0) {
            const char* g = zweig_grund(z);
            r.push_back({z, g ? g : ""});
        }
    return r;
}

namespace {

// After the sweep (RIR_VERTRAG_ZWEIGE_PRUEFEN names the folder its shards
// wrote their counts under): per source file, how many branches its cases
// could take and how many they never took, and each of those, with the
// reason no user can reach it or counted as a gap. RIR_ZWEIGE_LISTE names a
// file that takes the whole list.
TEST(Zweige, JederZweigGenommenOderBegruendet) {
    const char* ordner = std::getenv("RIR_VERTRAG_ZWEIGE_PRUEFEN");
    if (!ordner || !*ordner) GTEST_SKIP() << "only after the sweep, which names the folder of its counts";
    std::string fehler;
    const std::vector<Zweig> alle = zweige_lesen(ordner, fehler);
    ASSERT_EQ(fehler, "");
    if (alle.empty()) GTEST_SKIP() << "the sweep counted no branch: the build was made without RIR_ZWEIGE=ON";
    struct Stand {
        int zweige = 0, nie = 0, begruendet = 0;
    };
    std::map<std::string, Stand> je_datei;
    Stand gesamt;
    for (const Zweig& z : alle) {
        ++je_datei[z.datei].zweige;
        ++gesamt.zweige;
    }
    std::string liste;
    std::string datei;
    for (const Zweigluecke& l : zweigluecken(alle)) {
        Stand& s = je_datei[l.z.datei];
        ++s.nie;
        ++gesamt.nie;
        if (!l.grund.empty()) ++s.begruendet, ++gesamt.begruendet;
        if (l.z.datei != datei) liste += (datei = l.z.datei) + ":\n";
        liste += "  " + zweig_ort(l.z) + " (Z. " +
                 std::to_string(l.z.zeilennummer) + ")" + (l.grund.empty() ? "" : "  [" + l.grund + "]") + "\n";
    }
    std::string zahlen;
    for (const auto& [d, s] : je_datei)
        if (s.nie)
            zahlen += "  " + d + ": " + std::to_string(s.zweige) + " Zweige, " + std::to_string(s.nie) + " nie genommen, " +
                      std::to_string(s.nie - s.begruendet) + " ohne Grund\n";
    const std::string kopf = "Zweige: " + std::to_string(gesamt.zweige) + ", nie genommen " + std::to_string(gesamt.nie) +
                             ", ohne Grund " + std::to_string(gesamt.nie - gesamt.begruendet) + "\n";
    if (const char* ziel = std::getenv("RIR_ZWEIGE_LISTE"); ziel && *ziel)
        std::ofstream(ziel) << kopf << zahlen << "\n" << liste;
    std::printf("Zweige, die kein Fall nahm (in Klammern: warum sie nicht zu erreichen sind):\n%s%s%s", kopf.c_str(),
                zahlen.c_str(), liste.c_str());
    EXPECT_EQ(gesamt.nie - gesamt.begruendet, 0) << "branches no case took and no reason names";
}

} // namespace

} // namespace rir::test
