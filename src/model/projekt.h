#pragma once
// The whole configuration of one installation as fixed-size tables. There is
// one project at a time; windows read and write these tables directly.
#include <array>
#include <cstdint>
#include <memory>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "model/melder.h"
#include "model/zufall.h"

namespace rir {

using i16 = std::int16_t;
using i32 = std::int32_t;
using u8 = std::uint8_t;

inline constexpr int kEingaenge = 1024;       // Eingangsnummer 0..1023
inline constexpr int kBusadressen = 256;
inline constexpr int kAusgaenge = 512;        // Ausgangsnummer 0..511
inline constexpr int kDimmerkanaele = 128;    // Dimmerkanal 0..127
inline constexpr int kTimer = 16;
inline constexpr int kSchaltzeiten = 256;     // Schaltzeit_Index 0..255
inline constexpr int kTimerereignisse = 64;   // Timerereignis_Index 0..63
inline constexpr int kTimerzeiten = 48;       // Timerzeit_Index 0..47
inline constexpr int kKombis = 256;
inline constexpr int kApparate = 4096;        // Apparat_Index 0..4095
inline constexpr int kTasten = 32768;         // Tasten_Index 0..32767
inline constexpr int kWetterfunktionen = 8;
inline constexpr int kEmpfaenger = 16;
inline constexpr int kKameras = 4;
inline constexpr int kKameraSlots = 100;
inline constexpr int kSequenzen = 6;

inline constexpr i16 kLedKeine = 640;         // LED_Ziel "LED dauernd aus"
inline constexpr i16 kLedEin = 641;           // LED_Ziel "LED dauernd ein"
inline constexpr i16 kApparatLeer = 80;       // Apparattyp "Leer"
inline constexpr int kApparattypen = 93;      // Apparattyp 1 to 93

template <class T, std::size_t N> using Tab = std::array<T, N>;
template <class T, std::size_t N, std::size_t M> using Tab2 = std::array<std::array<T, M>, N>;
template <class T, std::size_t N, std::size_t M, std::size_t K>
using Tab3 = std::array<std::array<std::array<T, K>, M>, N>;

// App properties of one input event: 22 text fields in project-file order.
struct App_Eigenschaften {
    std::string Anzeige, Tastenart, Eigener_Text, Mit_Icon, Mit_Rueckmeldung, Mit_Bestaetigung, Als_Szene,
        Tastentext, Icon_Index, Icon_Name, Rueckmeldung_Text, Rueckmeldung_Ausgang, Bestaetigung_Modus,
        Frage1_Text, Frage1_OK, Frage1_Abbruch, Frage2_Text, Frage2_OK, Frage2_Abbruch, Reserve1, Reserve2,
        Reserve3;

    static constexpr int kFelder = 22;
    bool operator==(const App_Eigenschaften&) const = default;
    std::string& feld(int i);
    const std::string& feld(int i) const;
};

// What a controller holds of the day switching times: the days of the
// months in `monate` (bit 0 January ... bit 11 December) were computed for
// `jahr` from clock entries whose fingerprint is `grundlage`. Nothing when
// `monate` is 0.
struct Tagesstand {
    int jahr = 0;
    std::uint64_t grundlage = 0;
    std::uint16_t monate = 0;
    bool operator==(const Tagesstand&) const = default;
};
inline constexpr std::uint16_t kAlle_Monate = 0x0FFF;

// Dimmer_Aktion parts
enum DimmerTeil { kAuf = 0, kAb = 1, kHelligkeit = 2, kTempo = 3 };

struct Projekt {
    // Identity, file and notes
    std::string Projekt_ID;
    Tab<std::string, 4> Projekt_ID_Teile;
    std::string Projekt_Pfad = "Namenlos";
    std::string Projekt_Pfad_alt;
    std::string Dateityp;
    std::string Datei_Kennung;
    std::string Notizen_Text;
    i16 Projekt_geaendert = 0;
    i16 Speicherfehler = 0;
    // The file (as opened, with its extension) that was reported damaged or
    // incomplete when it was read; empty when the last file read was whole.
    // The first save over it keeps a copy of it first.
    std::string Beschaedigte_Datei;

    // Installation tree
    Tab<i16, kKombis> Kombi_belegt{};
    Tab<std::string, kKombis> Kombi_Standort;
    Tab<std::string, kKombis> Kombi_Bezeichnung;
    Tab<i16, kKombis> Kombi_Layout{};
    Tab<i16, kApparate> Apparat_Typ{};
    Tab<std::string, kApparate> Apparat_Adresse;
    Tab<std::string, kApparate> Apparat_Anzahl;
    Tab<std::string, kTasten> Tasten_Text;
    Tab<i16, kTasten> Tasten_LED{};

    // Four-key model
    Tab<std::string, kBusadressen> BaugruppeText;
    Tab<std::string, kEingaenge> EingangText;
    Tab<i16, kBusadressen> TasterTyp{};
    Tab<i16, kEingaenge> LedAusgang{};
    Tab<i16, kBusadressen> ThermoFlag{};

    // Outputs and output settings
    Tab<std::string, kAusgaenge> Ausgangsname;
    Tab<std::string, kDimmerkanaele> Dimmername;
    Tab<i16, kAusgaenge> Init_Ausgang{};
    Tab<i16, kDimmerkanaele> Init_Dimmer{};
    Tab<i16, kDimmerkanaele> DimmerPhase{};
    Tab<i16, kAusgaenge> Ausgang_Reserve{};
    i16 Storen_Nachlaufzeit = 120;
    i16 Storen_Wippzeit_auf = 110;
    i16 Storen_Wippzeit_ab = 110;
    i16 Storen_Wipppause = 300;
    i16 Storen_Wippanzahl = 6;

    // Action tables
    Tab2<i16, kEingaenge, kAusgaenge> Taste_Ausgang{};
    Tab3<i16, kEingaenge, kDimmerkanaele, 4> Taste_Dimmer{};
    Tab2<i32, kEingaenge, kTimer> Taste_Timer{};
    Tab2<i16, kSchaltzeiten, kAusgaenge> Uhr_Ausgang{};
    Tab3<i16, kSchaltzeiten, kDimmerkanaele, 4> Uhr_Dimmer{};
    Tab2<i32, kSchaltzeiten, kTimer> Uhr_Timer{};
    Tab2<i16, kTimerereignisse, kAusgaenge> Timer_Ausgang{};
    Tab3<i16, kTimerereignisse, kDimmerkanaele, 4> Timer_Dimmer{};

    // Has-action and change flags
    Tab<u8, kEingaenge> Taste_HatFunktion{};
    Tab<u8, kSchaltzeiten> Uhr_HatFunktion{};
    Tab<u8, kTimerereignisse> Timer_HatFunktion{};
    Tab<u8, kEingaenge> Taste_geaendert{};
    Tab<u8, kSchaltzeiten> Uhr_geaendert{};
    Tab<u8, kTimerereignisse> Timer_geaendert{};
    Tab<i16, kBusadressen> LedGeaendert{};
    Tab<u8, kEmpfaenger> Empfaenger_geaendert{};
    i16 Uhrdaten_geaendert = 0;

    // Clocks and sequencer
    Tab<std::string, kSchaltzeiten> Uhr_Zweck, Uhr_Zeittext, Uhr_Versatz, Uhr_Limite_frueh, Uhr_Limite_spaet,
        Uhr_Zufall_frueh, Uhr_Zufall_spaet;
    Tab<i16, kSchaltzeiten> Uhr_Astro_Modus{}, Uhr_Versatz_Art{}, Uhr_Limite_frueh_Art{}, Uhr_Limite_spaet_Art{};
    Tab<std::string, kSequenzen> Sequenz_Datum;
    Tab<i16, kSequenzen> Sequenz_Uhr{}, Sequenz_Taeglich{}, Sequenz_MoSo{}, Sequenz_Jaehrlich{};
    i16 Uhrwahl_manuell_erlaubt = 0;
    i16 Uhrwahl_Mitternacht = 0;
    i16 Uhrwahl_Neustart = 0;
    i16 Nachholen_Switch = 1;
    i16 Nachholen_Dimmer = 1;
    i16 Nachholen_Timer = 1;

    // Timers
    Tab<std::string, kTimer> Timername;
    Tab<std::string, kTimerzeiten> Timer_Zeit;
    Tab2<i16, 8, 3> Timer_Zeit_alt{};

    // Weather functions, fields in project-file order
    Tab<std::string, kWetterfunktionen> Wetter_Aktiv, Wetter_Name, Wetter_SonneOst, Wetter_SonneSued,
        Wetter_SonneWest, Wetter_Tageslicht, Wetter_Aussentemp, Wetter_Innentemp, Wetter_Wind, Wetter_Reserve1,
        Wetter_Reserve2, Wetter_Reserve3, Wetter_Wartezeit1, Wetter_Wiederholzeit1, Wetter_Wartezeit2,
        Wetter_Wiederholzeit2;
    Tab<i16, kWetterfunktionen> Wetter_UndOder{}, Wetter_Vergleich_SonneOst{}, Wetter_Vergleich_SonneSued{},
        Wetter_Vergleich_SonneWest{}, Wetter_Vergleich_Tageslicht{}, Wetter_Vergleich_Aussentemp{},
        Wetter_Vergleich_Innentemp{}, Wetter_Vergleich_Wind{}, Wetter_Windrichtung{}, Wetter_Niederschlag{},
        Wetter_SensorDefekt{}, Wetter_Freigabeausgang{}, Wetter_Startmodus{};

    // EnOcean
    Tab<std::string, kApparate> Enocean_ID, Enocean_Schluessel, Enocean_Ort;
    Tab<i16, kApparate> Enocean_Empfaenger{}, Enocean_Typ{}, Enocean_Lux{}, Enocean_Option3{}, Enocean_Option4{};
    Tab<u8, kEmpfaenger> Empfaenger_vorhanden{};
    Tab<std::string, kEmpfaenger> Empfaenger_Ort;

    // Phone app
    std::string App_Titel;
    Tab<std::string, 10> App_Reserve; // 1..9 used
    Tab<App_Eigenschaften, kEingaenge> App_Taste;

    // Cameras
    Tab<std::string, kKameraSlots> Kamera_Datensatz;
    Tab<std::string, kKameras> Kamera_Titel, Kamera_Untertitel, Kamera_IP, Kamera_Port, Kamera_Controlport,
        Kamera_Streampool, Kamera_Modell, Kamera_Reserve, Kamera_Aktiv, Kamera_Usecase, Kamera_Taste1,
        Kamera_Taste2, Kamera_Tastentext1, Kamera_Tastentext2;

    // Shared values that a new project also resets (not part of the file)
    std::string Master_Version = "---";
    u8 Foto_Auswahl = 1;
    i16 TasterTypWahl = 5;
    i16 Enocean_Details = 0;
    std::string AdrAktuell, AdrNeu, AdrAnzahl;
    i16 Akt_Position = 0;
    // The identity the controller held when a transfer wrote a new one that
    // was not acknowledged: the controller may hold either, and the next
    // transfer accepts both. Empty otherwise.
    std::string Projekt_ID_vorher;
    // What the controller holding Schaltzeiten_Kennung (the in-progress
    // identity of a transfer of this memory) holds of the day switching
    // times, month by month as the controller acknowledged them, until that
    // transfer writes the new identity that names the year itself. Empty
    // otherwise.
    std::string Schaltzeiten_Kennung;
    Tagesstand Schaltzeiten_Stand;
    // The in-progress form of Projekt_ID that a transfer of this project in
    // memory wrote into the controller, until the controller acknowledged
    // Projekt_ID itself: this memory's flags say what that controller lacks.
    std::string Projekt_ID_in_Arbeit;
    // 1 from a transfer that gave the project a new identity until the
    // project is saved (or another one opened): a file left unsaved then no
    // longer matches the controller.
    i16 Kennung_ungespeichert = 0;
    // 1 when what this computer keeps of the transfer that wrote
    // Projekt_ID_in_Arbeit could not be written to disk: it is lost when the
    // program ends.
    i16 Vermerke_fluechtig = 0;

    bool operator==(const Projekt&) const = default;

    // The 29 weather fields of one function as a table of pointers, in file order.
    static const std::array<Tab<std::string, kWetterfunktionen> Projekt::*, 16> kWetterTexte;
    static const std::array<Tab<i16, kWetterfunktionen> Projekt::*, 13> kWetterZahlen;
    // The 14 camera fields in record order.
    static const std::array<Tab<std::string, kKameras> Projekt::*, 14> kKameraFelder;
};

// The project is large (several MB); it always lives on the heap.
std::unique_ptr<Projekt> neues_projekt(Zufall& zufall);

void Projekt_loeschen(Projekt& p, Zufall& zufall);
void App_Element_loeschen(Projekt& p, int i);
void App_Element_loeschen(App_Eigenschaften& e);

// The icons an app record may name (field `Icon_Name`), with their list texts.
struct App_Icon {
    const char* name;
    const char* label;
};
const std::vector<App_Icon>& App_Icons(); // 21
// The list texts of an app record's `Anzeige` (list index = stored value) and
// `Tastenart` (3 to 5 are "-" entries); the export names a key it leaves out
// in the words the properties frame shows.
const std::vector<std::string>& App_Sichtbarkeit();   // 4
const std::vector<std::string>& App_Tastenart();      // 6
void Projekt_ID_erzeugen(Projekt& p, Zufall& zufall);
// Sets the identity and its four parts of four digits each.
void Projekt_ID_setzen(Projekt& p, const std::string& id);

// Whether an event holds an action: any switch code, timer code or dimmer part
// other than 0. What the action editors show as an action is an action here
// too, so no writer of the has-action flags (editors, installation editor,
// four-key editor, conversion of old files, file writer) drops one.
bool Taste_hat_Aktionen(const Projekt& p, int eingang);
bool Uhr_hat_Aktionen(const Projekt& p, int eintrag);
bool Timer_hat_Aktionen(const Projekt& p, int ereignis);

// The three families of records with a has-action flag: input events (keys
// and the weather functions' rows), clock entries, timer events.
enum class Ereignisart { Taste, Uhr, Timer };
// Sets the has-action flag of record i from its actions: 1 with, 0 without.
// A record holding actions its flag did not show (a damaged file, a table
// moved without its flag) is marked changed: the controller may lack them.
void Funktionsmarke_setzen(Projekt& p, Ereignisart art, int i);
// Only the raising half, for paths that show or derive without an edit: a
// record whose flag hides its actions gets 1 and its change mark; a flag of 1
// without actions stays (lowering it would change the saved file).
void Funktionsmarke_anheben(Projekt& p, Ereignisart art, int i);
// Makes the has-action flags agree with the actions in memory, before the
// project is saved and before a transfer or an erase reads the flags: every
// record that holds actions and whose flag is not 1 gets 1 and its change
// mark, so the file keeps its actions and the next transfer sends it. A flag
// without actions stays as it is (the file keeps its rows of zeros).
// Returns how many records it corrected; any correction leaves the project
// unsaved.
int Funktionsmarken_angleichen(Projekt& p);
// Whether Funktionsmarken_angleichen would find nothing to correct.
bool Funktionsmarken_stimmen(const Projekt& p);

// The unsaved mark follows a change, not a window: an editor takes the
// project's data when it opens, and when it closes Projekt_geaendert is set
// only if they differ. Showing, selecting and cancelling leave the mark as it
// was. The path, the state of the last save or transfer and the values that
// windows hand each other are no project data here.
class Aenderungsmarke {
public:
    explicit Aenderungsmarke(const Projekt& p);
    bool geaendert(const Projekt& p) const;
    // Projekt_geaendert = 1 when the data differ from those taken; never cleared here.
    void nachfuehren(Projekt& p) const;

private:
    std::unique_ptr<Projekt> vorher_;
};

// Whether device slot d holds a device: a type code of 1 to 93 other than "Leer".
bool Position_besetzt(const Projekt& p, int d);
// The device slots (Apparat_Index) that hold type `typ` in a combination in
// use (one with a location), at whatever position, in slot order. Every
// reader that looks for the devices of one type takes them from here (the
// name export's touch-panel keys, the cameras' key lists), so a device that
// an older project holds beyond position 0 is found by all of them alike.
std::vector<int> Apparate_vom_Typ(const Projekt& p, int typ);

// The number of consecutive bus addresses a device of type `typ` occupies
// (0 for the types without inputs), nullopt for a code outside 1..93.
std::optional<int> Typ_Adressenzahl(int typ);
// A stored address count read for a device of type `typ`: nullopt for none,
// for a text that is no count 0..6 and for a count the type cannot have (a
// type 30 with "1", a type 14 with "0"), which is as damaged as "99". A code
// outside 1..93 has no count of its own; its stored one is taken as read.
std::optional<int> Anzahl_fuer_Typ(int typ, const std::string& anzahl);
// The address count of the device at slot d (Anzahl_fuer_Typ of its type and
// stored count). Every reader of a device's count takes it from here, so a
// device whose count is damaged holds no inputs and no key slots beyond its
// position's until the user gives it its type's count.
std::optional<int> Apparat_Adressenzahl(const Projekt& p, int d);
// Whether a device of type `typ` uses address v (0 = its first) of its run:
// every one, except the second of a display thermostat (40) and the first
// two of a touch panel (78), which the address window offers to other
// devices. The inputs of such an address belong to the device placed on it.
bool Typ_nutzt_Adresse(int typ, int v);
// The bus addresses whose inputs belong to a device of type `typ` with first
// address a over n addresses: those of a .. a + n - 1 on the bus it uses.
// The derivation, the address change, the clipboard and the delete take a
// device's inputs from here.
std::vector<int> Genutzte_Adressen(int typ, int a, int n);
// The number of key slots, from position × 8 of its combination on, that
// belong to the device at (kombi, pos): its keys, but never the slots of a
// following position that holds a device of its own nor those of the next
// combination.
int Eigene_Tastenslots(const Projekt& p, int kombi, int pos);
// The same as if position `andere` of that combination held a device
// (`besetzt`) or none: what a placement there would leave the device at pos.
int Eigene_Tastenslots_wenn(const Projekt& p, int kombi, int pos, int andere, bool besetzt);
// The key slot that holds the text and LED link of key k of the device at
// (kombi, pos), or -1 when that slot is not one of the device's own
// (Eigene_Tastenslots): such a key has no text and no LED link.
int Eigener_Tastenslot(const Projekt& p, int kombi, int pos, int k);
// The key slot that text box j (0..23) of the key panel shows and stores for
// the device at (kombi, pos): the position's eight slots, and beyond them
// only the device's own; -1 for a neighbour's slot or one past the
// combination.
int Tastenfeld_Slot(const Projekt& p, int kombi, int pos, int j);

// One key of a device: its number k within the device, its input event and
// the key slot that holds its text and LED link (-1: none of its own).
struct Apparattaste {
    int k, eingang, slot;
};
// Every key of the device at (kombi, pos) that has an input event: 4 × its
// address count (at most 24) from its first address on, none past input
// 1023, none for a device without a valid address or count. Every reader of
// a device's keys takes them from here, so none reads a neighbour's slot.
// Keys on an address the device does not use (Typ_nutzt_Adresse) are not
// its keys: their inputs belong to the device placed there.
std::vector<Apparattaste> Apparat_Tasten(const Projekt& p, int kombi, int pos);

// Whether key k (0..23) is a key of the device at slot d: one of 4 × its
// count, on an address it uses (Typ_nutzt_Adresse). The numbered buttons and
// every key operation of the installation editor reach only such keys; the
// others belong to the device placed on their address.
bool Apparat_hat_Taste(const Projekt& p, int d, int k);

// The device of the installation tree (its Apparat_Index) that holds input
// event e, with its key of that input; nullopt when no device uses its
// address. Where a damaged file gives an address to two devices, the later
// one, whose links the derivation keeps.
struct Baumtaste {
    int d;
    Apparattaste taste;
};
std::optional<Baumtaste> Baum_Eingang(const Projekt& p, int e);
// The number of addresses the device at slot d holds on the bus: its count,
// or its type's where the stored one is one its type cannot have. Such a
// device has no keys until the user gives it its type's count, but it keeps
// its type's run: the address window shows that run occupied, a delete
// clears it, and the thermostat flag of its type is the tree's. 0 for a
// slot without a bus address.
int Apparat_Laufanzahl(const Projekt& p, int d);
// The bus addresses the device at slot d holds: Genutzte_Adressen of its type
// over Apparat_Laufanzahl. Every reader of which addresses a device holds
// (the address window, the delete, the type choice, the derivation of the
// thermostat flags and the four-key editor's refusal of them) takes them
// from here.
std::vector<int> Apparat_Belegung(const Projekt& p, int d);
// The same for a device of type `typ` with these stored address and count
// (a snapshot of the tree).
std::vector<int> Belegte_Adressen(int typ, const std::string& adresse, const std::string& anzahl);
// The device of the tree that uses bus address x (the later one where a
// damaged file gives it to two), nullopt for none: its LED links and its
// thermostat flag are derived from the tree at every save and transfer.
std::optional<int> Baum_Apparat_an_Adresse(const Projekt& p, int x);
// Sets the LED link of input e as the four-key editor chooses it: in
// LedAusgang and, where a device of the tree holds the input, in the key
// slot the derivation takes it from, so the choice outlasts the next save.
// False, and nothing changes, when such a device holds the input without a
// key slot of its own (the derivation gives it "none").
bool Eingang_LED_setzen(Projekt& p, int e, i16 code);

// One row of the clock window's clipboard: a whole clock entry without its flags.
struct Uhr_Ablagezeile {
    Tab<i16, kAusgaenge> Ausgang{};
    Tab2<i16, kDimmerkanaele, 4> Dimmer{};
    Tab<i32, kTimer> Timer{};   // the element type of Uhr_Timer, so a paste changes no value
    std::string Zweck, Zeittext;
    i16 Astro_Modus = 0, Versatz_Art = 0;
    std::string Versatz, Limite_frueh, Limite_spaet;
    i16 Limite_frueh_Art = 0, Limite_spaet_Art = 0;
    std::string Zufall_frueh, Zufall_spaet;
    bool operator==(const Uhr_Ablagezeile&) const = default;
};

// Working data of other subsystems: neither saved nor reset with the project.
struct Arbeitsdaten {
    Tab<std::string, kAusgaenge> Ausgangsname_edit;
    Tab<std::string, kDimmerkanaele> Dimmername_edit;
    Tab<std::string, kApparate> Enocean_ID_vorher, Enocean_Schluessel_vorher, Enocean_Ort_vorher,
        Apparat_Adresse_vorher;
    Tab<i16, kApparate> Enocean_Empfaenger_vorher{}, Enocean_Typ_vorher{}, Enocean_Lux_vorher{},
        Enocean_Option3_vorher{}, Enocean_Option4_vorher{};
    Tab<std::string, kApparate> Apparat_Anzahl_vorher;
    Tab<i16, kApparate> Apparat_Typ_vorher{};
    // The snapshot above belongs to one session of the installation editor
    // (model/ableitungen.h); outside it there is none to compare with.
    bool Schnappschuss_gilt = false;
    Tab2<std::string, 13, 32> Sonnenaufgang_Tabelle, Sonnenuntergang_Tabelle; // [Monat 1..12][Tag 1..31]
    Tab3<double, 13, 32, kSchaltzeiten> Schaltzeit_Tabelle{};
    Tab<double, 8> Hex_Zwischenwert{};
    std::string App_Xml;
    Tab<App_Eigenschaften, 24> App_Taste_Ablage;
    Tab<Uhr_Ablagezeile, 16> Uhr_Ablage;   // lives for the program run
    // Row 0 holds a row copied or cut in this run (a copied day's first row
    // counts); rows 0..15 hold a whole day copied in this run. Copying or
    // cutting a row replaces row 0, so the store holds no whole day any more.
    bool Uhr_Ablage_Zeile = false;
    bool Uhr_Ablage_Tag = false;
};

// The title of an event in an action editor's caption: its parts joined by
// " - ", an empty part left out, so no title ends in a dangling " - ".
std::string Titel_aus_Teilen(std::initializer_list<std::string> teile);
// `titel`, or where the user gave the record no text, `ersatz`, which names
// the record by its place: no caption ends in a bare ": ".
inline std::string Titel_oder(const std::string& titel, const std::string& ersatz) {
    return titel.empty() ? ersatz : titel;
}

// Current selection handed between windows.
struct Auswahl {
    i16 Akt_Taste = 0;
    std::string Ereignis_Titel;
    i16 Akt_Schaltzeit = 0;
    i16 Akt_Timerereignis = 0;
    i16 Akt_Kombi = 0;
    i16 Akt_Baugruppe = 0;
    i16 Akt_Dimmbaugruppe = 0;
    std::string Zeittext_Uebergabe;    // time text handed to the astronomical time window and back
    std::string Zeitpruefung_Fehler;   // "" when the last checked time text was valid
    i16 Akt_Gruppe = 0;                // page of sixteen input modules in the four-key editor
};

} // namespace rir
