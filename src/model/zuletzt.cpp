#include <array>
#include <string>

#include "model/projektdatei.h"

namespace rir {

void Zuletzt_geoeffnet_merken(const std::string& pfad, Schluesselspeicher& s) {
    static constexpr std::array<const char*, 4> kSchluessel = {"last_file_0", "last_file_1", "last_file_2",
                                                               "last_file_3"};
    auto lies = [&](int i) { return s.lesen(kSchluessel[static_cast<std::size_t>(i)], "---"); };
    auto setze = [&](int i, const std::string& w) { s.schreiben(kSchluessel[static_cast<std::size_t>(i)], w); };
    // Moves the entries 0..bis-1 one place down and puts the path first. Each
    // value is read fresh before it is written, as the steps run one by one.
    auto nach_vorn = [&](int bis) {
        for (int i = bis; i > 0; --i) setze(i, lies(i - 1));
        setze(0, pfad);
    };
    if (lies(1) == pfad) nach_vorn(1);
    if (lies(2) == pfad) nach_vorn(2);
    if (lies(3) == pfad) nach_vorn(3);
    if (lies(0) != pfad) nach_vorn(3);
}

} // namespace rir
