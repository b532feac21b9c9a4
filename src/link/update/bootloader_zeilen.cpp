/*
 * Sorts the boot loader's bytes into log text and lines, and keeps menue_ set once a carriage
 * return closes a line holding the menu text.
 */
#include "link/update/bootloader_zeilen.h"

#include "link/update/updatetransport.h"
#include "text/cp1252.h"

namespace rir {

bool ist_menuezeile(const std::string& zeile) {
    const auto pos = zeile.find(kBootloader_Menuezeile);
    return pos != std::string::npos && pos >= 1;
}

void Bootloader_Zeilen::empfangen(const std::string& bytes) {
    std::string sichtbar;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 13) continue;
        sichtbar.push_back(c);
        if (b != 13) {
            // An unfinished line stays here between calls, so a menu line split over two packets
            // still matches.
            zeile_.push_back(c);
            continue;
        }
        if (ist_menuezeile(zeile_)) menue_ = true;
        zeile_.clear();
    }
    if (!sichtbar.empty()) anzeige_.protokoll(cp1252_nach_utf8(sichtbar));
}

} // namespace rir
