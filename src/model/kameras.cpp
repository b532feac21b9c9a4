#include <array>
#include <string>
#include <vector>

#include "model/projektdatei.h"

namespace rir {

namespace {
// Character positions of a record are 16-bit: a tag that begins beyond this
// one ends the unpacking as if it were missing.
constexpr std::size_t kLetztePosition = 32767;
} // namespace

std::vector<std::string> Kamera_Datensatz_schneiden(const std::string& r) {
    std::vector<std::string> felder;
    std::size_t feld_anfang = 0;   // just after the previous tag
    std::size_t such_ab = 0;       // where the previous tag begins
    for (std::size_t f = 0; f < Projekt::kKameraFelder.size(); ++f) {
        char tag[5] = {'@', static_cast<char>('0' + (f + 1) / 10), static_cast<char>('0' + (f + 1) % 10), '#', 0};
        const std::size_t pos = r.find(tag, such_ab, 4);
        if (pos == std::string::npos || pos + 1 > kLetztePosition) break;
        felder.push_back(r.substr(feld_anfang, pos - feld_anfang));
        such_ab = pos;
        feld_anfang = pos + 4;
    }
    return felder;
}

bool Kamera_Datensatz_beschaedigt(const std::string& r) {
    return r != "X" && Kamera_Datensatz_schneiden(r).size() < Projekt::kKameraFelder.size();
}

std::array<bool, kKameras> Kameras_entpacken(Projekt& p) {
    std::array<bool, kKameras> beschaedigt{};
    for (std::size_t c = 0; c < kKameras; ++c) {
        const std::string& r = p.Kamera_Datensatz[c];
        if (r == "X") {
            for (std::size_t f = 0; f < Projekt::kKameraFelder.size(); ++f)
                (p.*Projekt::kKameraFelder[f])[c] = f < 8 ? "" : "0";
            continue;
        }
        // A damaged record fills the fields it holds and leaves this camera's
        // later fields as they were; the cameras after it are unpacked all
        // the same, so none of them is later written back with defaults.
        const auto felder = Kamera_Datensatz_schneiden(r);
        for (std::size_t f = 0; f < felder.size(); ++f) (p.*Projekt::kKameraFelder[f])[c] = felder[f];
        beschaedigt[c] = felder.size() < Projekt::kKameraFelder.size();
    }
    return beschaedigt;
}

} // namespace rir
