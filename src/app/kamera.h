#pragma once
// One IP camera: its serialised record, the camera types that fill in model
// and ports, the feature bits, and the keys that can be shown with a camera.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/projekt.h"

namespace rir {

// The fourteen fields of one camera in record order (field 1 = index 0).
using Kamera_Einstellungen = std::array<std::string, 14>;

Kamera_Einstellungen Kamera_lesen(const Projekt& p, int c);
void Kamera_schreiben(Projekt& p, int c, const Kamera_Einstellungen& e);

// Field 1, "@01#", field 2, "@02#", ... field 14, "@14#".
std::string Kamera_Datensatz_bilden(const Kamera_Einstellungen& e);
std::string Kamera_Datensatz_bilden(const Projekt& p, int c);

// Whether a typed value holds one of the record's tags, which would split
// the record at the wrong place when the project is read again.
bool enthaelt_Kameratag(const std::string& wert);

// Camera types in list order; code = list index.
inline constexpr int kKameratypen = 4;
const char* Kameratyp_Text(int code);

struct Kameratyp_Felder {
    std::string Modell, Controlport, Streampool;
};
// What type `code` fills in for camera c (code 0 or an unknown code: empty).
Kameratyp_Felder Kameratyp_anwenden(int code, int c);

// Feature bits in the order the window decodes them.
enum Kamerafunktion : int {
    kVideoIn = 256,
    kAudioIn = 512,
    kAudioOut = 1024,
    kPanTilt = 4096,
    kZoom = 8192,
    kPresets = 16384,
};
// Ticked boxes in the order Video In, Audio In, Audio Out, Pan+Tilt, Zoom,
// Presets.
using Kamerafunktionen = std::array<bool, 6>;
int Kamerafunktionen_kodieren(const Kamerafunktionen& f);
Kamerafunktionen Kamerafunktionen_dekodieren(long long summe);

// A stored number field read the way the window reads it: leading blanks, an
// optional sign and digits; anything else counts 0.
long long Kamera_Zahl(const std::string& wert);
// Whether the active field (field 9) makes the camera active: read as a
// number, it is 1 ("01" from a file counts as "1"). The window ticks its box
// and the export writes the camera by this one rule, so both say the same.
bool Kamera_aktiv(const std::string& wert);

// The first port p of a stream pool, which gives the app the ports p to
// p + 5: decimal digits naming 0 to kStreampool_hoechster; an empty pool
// stands for 0. nullopt for anything else, which is no port number.
inline constexpr int kStreampool_hoechster = 65535 - 5;
std::optional<int> Kamera_Streampool_Port(const std::string& wert);
// The input event a stored camera key names (1 to 1023). nullopt for "0" and
// an empty value, which stand for no key (the list's "-"), and for a value
// that is no input number (Kamera_ohne_Taste tells the two apart).
std::optional<int> Kamera_Tasteneingang(const std::string& wert);
bool Kamera_ohne_Taste(const std::string& wert);

// One entry of the camera key lists.
struct Kamerataste {
    int wert;            // Eingangsnummer of the key
    std::string text;    // its Tasten_Text
};
inline constexpr int kKamerataste_max = 1023;
inline constexpr std::int16_t kKameraseiten_Tasten = 93;  // Apparattyp "Bedientasten für Kameraseiten"
// The named keys of the camera-page key devices (Apparate_vom_Typ: every
// position of every combination with a location), at most kKamerataste_max
// of them. A key on input 0 is not among them: its stored value "0" means no
// key (Kameratasten_Eingang, by which the installation editor refuses to
// move a camera key there).
std::vector<Kamerataste> Kameratasten(const Projekt& p);
// What the window says of a named key the lists leave out, the one on input
// 0; "" when there is none.
std::string Kameratasten_Hinweis(const Projekt& p);

} // namespace rir
