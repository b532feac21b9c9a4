/*
 * Lists the project's named keys, outputs and dimmer channels as text lines, each with the address
 * under which the panel reaches it. Touchpanel_erstellen walks the project's arrays and skips
 * entries without a name. Keys take their number from the address of their device, outputs and
 * dimmers from their index plus a fixed base, and Panel_Adresse turns that number into text.
 */
#include "shell/touchpanel.h"

#include "devices/tastenlogik.h"

namespace rir {

namespace {
// Parentheses, not braces: std::string{32, '='} would hold two characters instead of 32 equals
// signs.
const std::string kRegel(32, '=');
constexpr const char* kTrenner_Tasten = "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -";
constexpr const char* kTrenner_Dimmer =
    "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -";
constexpr int kGruppe_Ausgaenge = 1024;
constexpr int kGruppe_Dimmer = 1536;
constexpr const char* kOhne_Adresse = " ---> keine Adresse";
} // namespace

// g must not be negative, since its remainder indexes the digits. Output 10 gives 1024 + 10 =
// 1034, which is 64 remainder 10, so the text ends in 64A.
std::string Panel_Adresse(int g) {
    static const char ziffern[] = "0123456789ABCDEF";
    return " ---> GR  " + std::to_string(g / 16) + ziffern[g % 16];
}

Touchpanel_Bericht Touchpanel_erstellen(const Projekt& p) {
    Touchpanel_Bericht b;
    auto& l = b.tasten;
    l.push_back(kRegel);
    l.push_back("TASTEN UND EINGAENGE");
    l.push_back(kRegel);

    // A key is numbered from the address of the device whose key slots hold
    // it: a device of more than eight inputs runs on into the slots of the
    // following positions. Any other key reaches no input of its own, and a
    // number taken from a neighbour would make the panel fire that device.
    for (int k = 0; k < kKombis; ++k) {
        if (p.Kombi_Standort[k].empty()) continue;
        l.push_back(p.Kombi_Standort[k] + " - " + p.Kombi_Bezeichnung[k]);
        int geraet = -1, adresse = 0;
        // A position without an address keeps the device found before it; until the first address
        // geraet stays -1.
        for (int pos = 0; pos < 16; ++pos) {
            if (const auto a = Busadresse(p.Apparat_Adresse[k * 16 + pos])) {
                geraet = pos;
                adresse = *a;
            }
            for (int taste = 0; taste < 8; ++taste) {
                const int s = k * 128 + pos * 8 + taste;
                if (p.Tasten_Text[s].empty()) continue;
                // With address 3 at position 0, key 2 of position 1 has j = 10 and n = 4 * 3 + 10
                // = 22, which prints as 16.
                const int j = (pos - geraet) * 8 + taste;
                const int n = 4 * adresse + j;
                // The test of geraet comes first, because j and n mean nothing without a device.
                const bool eigen = geraet >= 0 && Eigener_Tastenslot(p, k, geraet, j) == s && n < kEingaenge;
                l.push_back("   " + p.Tasten_Text[s] + (eigen ? Panel_Adresse(n) : std::string(kOhne_Adresse)));
            }
        }
        l.push_back(kTrenner_Tasten);
    }

    auto& r = b.rueckmeldungen;
    r.push_back(kRegel);
    r.push_back("Rückmeldungen SWITCH/MOTOR");
    r.push_back(kRegel);
    bool geschrieben = false;
    for (int o = 0; o < kAusgaenge; ++o) {
        // Only a group that wrote a name is closed by a separator, so empty groups of eight add no
        // lines.
        if (geschrieben && o % 8 == 0) {
            r.push_back(kTrenner_Tasten);
            geschrieben = false;
        }
        if (p.Ausgangsname[o].empty()) continue;
        r.push_back("O" + std::to_string(o / 8) + "-" + std::to_string(o % 8) + ": " + p.Ausgangsname[o] +
                    Panel_Adresse(kGruppe_Ausgaenge + o));
        geschrieben = true;
    }
    r.push_back("");
    r.push_back("");
    r.push_back(kRegel);
    r.push_back("Rückmeldungen DIMMER");
    r.push_back(kRegel);
    geschrieben = false;
    for (int d = 0; d < kDimmerkanaele; ++d) {
        if (geschrieben && d % 4 == 0) {
            r.push_back(kTrenner_Dimmer);
            geschrieben = false;
        }
        if (p.Dimmername[d].empty()) continue;
        r.push_back("D" + std::to_string(d / 4) + "-" + std::to_string(d % 4) + ": " + p.Dimmername[d] +
                    Panel_Adresse(kGruppe_Dimmer + d));
        geschrieben = true;
    }
    return b;
}

std::string zeilen_mit_crlf(const std::vector<std::string>& zeilen) {
    std::string t;
    for (const auto& z : zeilen) {
        t += z;
        t += "\r\n";
    }
    return t;
}

} // namespace rir
