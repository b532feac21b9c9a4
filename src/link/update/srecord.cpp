#include "link/update/srecord.h"

#include <vector>

namespace rir {

namespace {

int hexwert(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr char kDateiende = '\x1A';   // Ctrl-Z

bool leerzeichen(char c) { return c == ' ' || c == '\t'; }
bool zeilenende(char c) { return c == '\r' || c == '\n'; }

// Where the records end: an end-of-file mark that only line ends, blanks or
// further marks follow ends the file; what follows it is not read.
std::size_t inhaltsende(std::string_view d) {
    std::size_t e = d.size();
    std::size_t marke = std::string_view::npos;
    while (e > 0 && (zeilenende(d[e - 1]) || leerzeichen(d[e - 1]) || d[e - 1] == kDateiende)) {
        --e;
        if (d[e] == kDateiende) marke = e;
    }
    return marke == std::string_view::npos ? d.size() : marke;
}

// Address bytes of each record type; 0 for S4, which is not used.
constexpr int kAdresslaenge[10] = {2, 2, 3, 4, 0, 2, 3, 4, 3, 2};

// "" when the line is a good record, else why not.
std::string satz_pruefen(std::string_view z, int& art) {
    if (z.size() < 2 || z[0] != 'S') return "kein S-Record";
    if (z[1] < '0' || z[1] > '9' || z[1] == '4') return "unbekannte Satzart";
    art = z[1] - '0';
    if (z.size() < 4) return "S-Record zu kurz";
    std::vector<unsigned> bytes;
    for (std::size_t i = 2; i < z.size(); i += 2) {
        if (i + 1 >= z.size()) return "ungerade Anzahl Hex-Ziffern";
        const int h = hexwert(z[i]), l = hexwert(z[i + 1]);
        if (h < 0 || l < 0) return "Zeichen, das keine Hex-Ziffer ist";
        bytes.push_back(static_cast<unsigned>(h * 16 + l));
    }
    if (bytes[0] + 1 != bytes.size()) return "Längenangabe passt nicht zur Zeile";
    if (static_cast<int>(bytes[0]) < kAdresslaenge[art] + 1) return "S-Record zu kurz für seine Adresse";
    unsigned summe = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) summe += bytes[i];
    if (((~summe) & 0xFF) != bytes.back()) return "Prüfsumme falsch";
    return {};
}

} // namespace

Srecord_Pruefung Srecord_pruefen(std::string_view datei) {
    Srecord_Pruefung p;
    if (datei.empty()) {
        p.grund = "Die Datei ist leer.";
        return p;
    }
    const std::size_t ende = inhaltsende(datei);
    // The mark belongs to the first line: line numbers stay those of the file.
    std::size_t pos = datei.substr(0, ende).starts_with(kBom) ? kBom.size() : 0;
    int nr = 0;
    while (pos < ende) {
        // A line ends at CR LF, at LF or at CR alone.
        std::size_t z_ende = pos;
        while (z_ende < ende && !zeilenende(datei[z_ende])) ++z_ende;
        std::string_view z = datei.substr(pos, z_ende - pos);
        pos = z_ende;
        if (pos < ende && datei[pos] == '\r') ++pos;
        if (pos < ende && datei[pos] == '\n') ++pos;
        ++nr;
        while (!z.empty() && leerzeichen(z.back())) z.remove_suffix(1);
        if (z.empty()) continue;
        int art = -1;
        if (std::string f = satz_pruefen(z, art); !f.empty()) {
            p.zeile = nr;
            p.grund = std::move(f);
            return p;
        }
        if (art >= 1 && art <= 3) ++p.datensaetze;
    }
    if (p.datensaetze == 0) {
        p.grund = "Die Datei enthält keine Daten-Records (S1, S2 oder S3).";
        return p;
    }
    p.ok = true;
    return p;
}

std::size_t Srecord_datenende(std::string_view datei) {
    std::size_t e = inhaltsende(datei);
    while (e > 0 && (zeilenende(datei[e - 1]) || leerzeichen(datei[e - 1]))) --e;
    return e;
}

std::string Srecord_meldung(const Srecord_Pruefung& p) {
    std::string t = "Ungültige Update-Datei: ";
    if (p.zeile > 0) t += "Zeile " + std::to_string(p.zeile) + ": " + p.grund + ".";
    else t += p.grund;
    return t + "\r\nDer VEVavezov wurde nicht verändert.";
}

} // namespace rir
