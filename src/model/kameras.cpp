#include <string>

#include "model/projektdatei.h"

namespace rir {

namespace {
// Character positions of a record are 16-bit: a tag that begins beyond this
// one ends the unpacking as if it were missing.
constexpr std::size_t kLetztePosition = 32767;
} // namespace

void Kameras_entpacken(Projekt& p) {
    for (std::size_t c = 0; c < kKameras; ++c) {
        const std::string& r = p.Kamera_Datensatz[c];
        if (r == "X") {
            for (std::size_t f = 0; f < Projekt::kKameraFelder.size(); ++f)
                (p.*Projekt::kKameraFelder[f])[c] = f < 8 ? "" : "0";
            continue;
        }
        std::size_t feld_anfang = 0;   // just after the previous tag
        std::size_t such_ab = 0;       // where the previous tag begins
        for (std::size_t f = 0; f < Projekt::kKameraFelder.size(); ++f) {
            char tag[5] = {'@', static_cast<char>('0' + (f + 1) / 10), static_cast<char>('0' + (f + 1) % 10), '#', 0};
            const std::size_t pos = r.find(tag, such_ab, 4);
            // A damaged record stops here and leaves this camera's later fields
            // and every later camera as they were.
            if (pos == std::string::npos || pos + 1 > kLetztePosition) return;
            (p.*Projekt::kKameraFelder[f])[c] = r.substr(feld_anfang, pos - feld_anfang);
            such_ab = pos;
            feld_anfang = pos + 4;
        }
    }
}

} // namespace rir
