#pragma once
// The picture types of the four-key editor: for each type the picture and
// its place, where the key texts and LED lists stand, the connector lines and
// the caption. The same tables give the pictures their keys (treffer.h).
#include <array>
#include <cstdint>
#include <optional>

namespace rir {

struct Platz {
    int links = 0, oben = 0;
    bool operator==(const Platz&) const = default;
};

inline constexpr int kBilder = 51;           // Image1(0..50)
inline constexpr int kMehrfachsender = 7;    // chooses the multi-sender
inline constexpr int kMehrfachseite0 = 70;   // pages 70..75
inline constexpr int kKeinMehrfachsender = 99;

struct Tasterbild_Layout {
    const char* titel;                          // caption Label3 (UTF-8)
    int bild;                                   // Image1 index, -1 = none
    Platz bild_platz;                           // in Frame4
    std::array<std::optional<Platz>, 4> text;   // Stxt of inputs 1..4, in Frame3
    std::array<std::optional<Platz>, 4> led;    // Combo_LED of inputs 1..4, in Frame3
    std::array<std::optional<Platz>, 4> linie70; // ends X2/Y2 of Line70(0..3), in Frame4
    bool linie1 = false;                        // Line1(0..4) at their design ends
    bool tasten = false;                        // Switch(0..3)
    bool mehrfachseite = false;                 // Command1 shown, type buttons disabled
};

// The layout of a type with a branch of its own (0..50 except 7, 70..75);
// nullptr for 7 and for types without a picture.
const Tasterbild_Layout* Tasterbild_Layout_von(int bildtyp);

// Size of picture Image1(i) in twips.
Platz Bildgroesse(int bild);

// Design ends (X1/Y1 to X2/Y2) of the connector lines, in Frame4.
struct Linienenden {
    int x1, y1, x2, y2;
};
inline constexpr std::array<Linienenden, 5> kLine1 = {{{2520, 480, 3240, 960},
                                                       {2520, 1680, 3600, 1320},
                                                       {3600, 1320, 3600, 1080},
                                                       {3840, 960, 5040, 1680},
                                                       {4200, 720, 5040, 480}}};
inline constexpr std::array<Linienenden, 4> kLine70 = {{{2520, 480, 3600, 840},
                                                        {2520, 1680, 3840, 840},
                                                        {5040, 480, 4200, 600},
                                                        {5040, 1680, 4200, 960}}};

} // namespace rir
