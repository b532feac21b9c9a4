#pragma once
// The pages of the schema viewer: tab captions, the frame each tab shows and
// the frame captions.
#include <array>

namespace rir {

inline constexpr int kFotoseiten = 11;

struct Fotoseite {
    const char* reiter;    // tab caption
    int rahmen;            // index of the frame Frame1(0..10) shown for the tab
    const char* titel;     // frame caption
};

// By tab number 1..11 at index 0..10.
inline constexpr std::array<Fotoseite, kFotoseiten> kFotoseite_Tabelle{{
    {"QELswitch-R8", 1, "QELswitch-R8"},
    {"QELmotor-R4", 2, "QELmotor-R4"},
    {"QELmotor-R4-24VDC", 8, "QELmotor-R4-24VDC"},
    {"QELdim-L4", 3, "QELdim-L4 (und300)"},
    {"QELmodul-A1", 4, "QELmodul-A1"},
    {"QELdali-D4", 5, "QELdali-D4"},
    {"QELdim-W4", 10, "QELdim-W4"},
    {"QELdimmer-P4", 6, "QELdimmer-P4 (nicht für neue Projekte)"},
    {"VEZuz-S8h", 7, "VEZuz-S8h"},
    {"VEZuz-T8-A-C", 9, "VEZuz-T8-A-C"},
    {"VEV", 0, "VEV (Manuelle Schaltuhrauswahl)"},
}};

// Frame of a tab number 1..11; -1 for any other number.
constexpr int Fotos_Rahmen(int reiter) {
    return reiter >= 1 && reiter <= kFotoseiten ? kFotoseite_Tabelle[reiter - 1].rahmen : -1;
}

// Tab number 1..11 whose frame is `rahmen`; -1 when no tab shows it.
constexpr int Fotos_Reiter_von_Rahmen(int rahmen) {
    for (int i = 0; i < kFotoseiten; ++i)
        if (kFotoseite_Tabelle[i].rahmen == rahmen) return i + 1;
    return -1;
}

} // namespace rir
