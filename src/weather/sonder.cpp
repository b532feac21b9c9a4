/*
 * Builds the CAN telegrams for switching and dimming and for the coupler's addresses, and
 * interprets the coupler's answer. A telegram consists of a four-digit hex identifier, a two-digit
 * length and the data digits; building it does not touch the link, which only Telegramm_senden
 * uses. For the coupler, typed texts become Koppler_Adressen, these become the telegram, and
 * Koppler_Bericht compares an answer with them.
 */
#include "weather/sonder.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "link/can.h"
#include "model/hex.h"
#include "weather/enocean.h"

namespace rir {

namespace {
// A value hex_fest does not accept yields an empty string, which would leave the field out of the
// telegram; callers have to keep wert within the digits asked for.
std::string hex(int wert, int stellen) { return hex_fest(wert, stellen).value_or(std::string{}); }
std::string zeichen(char c) { return hex(static_cast<unsigned char>(c), 2); }
} // namespace

// Module 3, output 2, on gives identifier 0207 and the letters "S2". A negative k sends 'A' in
// place of the digit; otherwise k must be 0 to 9 to give a single digit.
CAN_Telegramm Schalttelegramm(int modul, int k, bool ein) {
    const char befehl = ein ? 'S' : 'C';
    const char was = k < 0 ? 'A' : static_cast<char>('0' + k);
    return {hex(0x201 + 2 * modul, 4), "02", Telegrammdaten(std::string{befehl, was})};
}

// The two forms carry the value differently: a negative k sends four bytes of 0x64 = 100 after
// "WX", six bytes in all, while a single output gets the letters '1' '0' '0' after 'W' and its
// digit, five bytes in all.
CAN_Telegramm Dimmtelegramm(int modul, int k, bool ein) {
    const std::string id = hex(0x604 + 8 * modul, 4);
    if (k < 0) return {id, "06", Telegrammdaten("WX", ein ? "64646464" : "00000000")};
    return {id, "05", Telegrammdaten(std::string{'W', static_cast<char>('0' + k)} + (ein ? "100" : "000"))};
}

bool Telegramm_senden(Leitung& l, const CAN_Telegramm& t) {
    CAN_Telegramm_senden(l, t.kennung, t.laenge, t.daten);
    // Success is read from the link's error code after sending.
    return l.v.Kommfehler == 0;
}

// An empty entry is refused whatever the code is; otherwise the match is exact, including case and
// spaces.
bool Zugangscode_richtig(const std::string& text, const std::string& code) { return !text.empty() && text == code; }

namespace {
// A typed number, rounded to a whole number (halves to even); false when the
// text is no number or the result lies outside lo..hi.
bool adresse(const std::string& t, int lo, int hi, int& wert) {
    std::string s = t;
    for (char& c : s)
        if (c == ',') c = '.';
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (s.empty()) return false;
    char* ende = nullptr;
    const double d = std::strtod(s.c_str(), &ende);
    // Text left over after the number, as in "12a", is refused, and so are infinity and NaN.
    if (ende == s.c_str() || *ende != '\0' || !std::isfinite(d)) return false;
    const double r = std::nearbyint(d);
    // Checked after rounding and before the cast, so a huge number cannot overflow the int. With a
    // limit of 127, "127,4" passes as 127 and "127,5" becomes 128 and fails.
    if (r < lo || r > hi) return false;
    wert = static_cast<int>(r);
    return true;
}
} // namespace

// Stops at the first bad field and returns its message. Fields read before it are already stored,
// so a is complete only when the result is empty.
std::string Koppler_Adressen_lesen(const std::string& t1, const std::string& t2, const std::string& t3,
                                   const std::string& t4, Koppler_Adressen& a) {
    if (!adresse(t1, 0, 127, a.tunnel)) return "Tunneling-Adresse: Nur Zahlen von 0 bis 127 erlaubt";
    if (!adresse(t2, 0, 250, a.block1)) return "Adresse Block 1: Nur Zahlen von 0 bis 250 erlaubt";
    if (!adresse(t3, 0, 250, a.block2)) return "Adresse Block 2: Nur Zahlen von 0 bis 250 erlaubt";
    if (!adresse(t4, 0, 56, a.switch_adresse)) return "Switch-Adresse: Nur Zahlen von 0 bis 56 erlaubt";
    return {};
}

// Tunnel 4 gives 2 * 4 + 257 = 265, identifier 0109, the same as CAN_ID_Empfaenger(4). Blocks 10
// and 20 with switch 5 give the data 4158000A00140005, exactly eight bytes.
CAN_Telegramm Koppler_Adressen_Telegramm(const Koppler_Adressen& a) {
    return {hex(2 * a.tunnel + 257, 4), "08",
            zeichen('A') + zeichen('X') + hex(a.block1, 4) + hex(a.block2, 4) + hex(a.switch_adresse, 4)};
}

CAN_Telegramm Koppler_Kontrolle_Telegramm(const Koppler_Adressen& a) {
    return {hex(2 * a.tunnel + 257, 4), "02", Telegrammdaten("Ax")};
}

// The receiver whose number equals tunnel is skipped because it shares the coupler's identifier;
// -1 when no other one is built in.
int Empfaenger_fuer_Zwischenfrage(const Projekt& p, int tunnel) {
    for (int r = 0; r < kEmpfaenger; ++r)
        if (p.Empfaenger_vorhanden[static_cast<std::size_t>(r)] == 1 && r != tunnel) return r;
    return -1;
}

CAN_Telegramm Versionsfrage_Telegramm(int empfaenger) {
    return {hex(CAN_ID_Empfaenger(empfaenger), 4), "02", Telegrammdaten("AV")};
}

std::string Busantwort_gruppiert(const std::string& a) {
    // The bounds check keeps substr from throwing on a short answer; missing groups stay empty.
    auto t = [&a](std::size_t von, std::size_t n) { return von < a.size() ? a.substr(von, n) : std::string{}; };
    return t(0, 4) + " " + t(4, 2) + " " + t(6, 4) + " " + t(10, 4) + " " + t(14, 4) + " " + t(18, 4);
}

std::string Koppler_Bericht(const std::string& a, const Koppler_Adressen& gesendet) {
    // Characters 7 to 22 of the answer: the eight data bytes.
    const std::string daten = a.size() >= 22 ? a.substr(6, 16) : std::string();
    auto zahl = [&daten](std::size_t von) -> std::optional<int> {
        // Checking the digits first means stoi cannot throw, and four hex digits always fit an
        // int.
        const std::string t = daten.substr(von, 4);
        if (t.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) return std::nullopt;
        return std::stoi(t, nullptr, 16);
    };
    const std::string unlesbar = "Die Antwort nennt keine Adressen in der Form 'A' 'x', Block 1, Block 2, Switch: "
                                 "Ob der Buskoppler die gesendeten hält, ist aus ihr nicht zu lesen.";
    // The length test has to come first: it guarantees zahl four digits at each of its three
    // positions. 4178 is "Ax", the letters of the check question.
    if (daten.size() != 16 || daten.compare(0, 4, "4178") != 0) return unlesbar;
    const auto b1 = zahl(4), b2 = zahl(8), sw = zahl(12);
    if (!b1 || !b2 || !sw) return unlesbar;
    const std::string gehalten = "Block 1: " + std::to_string(*b1) + ", Block 2: " + std::to_string(*b2) +
                                 ", Switch: " + std::to_string(*sw);
    if (*b1 == gesendet.block1 && *b2 == gesendet.block2 && *sw == gesendet.switch_adresse)
        return "Der Buskoppler hält die gesendeten Adressen (" + gehalten + ").";
    return "Die Antwort nennt andere Adressen (" + gehalten + ") als die gesendeten (Block 1: " +
           std::to_string(gesendet.block1) + ", Block 2: " + std::to_string(gesendet.block2) +
           ", Switch: " + std::to_string(gesendet.switch_adresse) + ").";
}

void App_Eigenschaften_zuruecksetzen(Projekt& p) {
    for (int i = 0; i < kEingaenge; ++i) App_Element_loeschen(p, i);
}

} // namespace rir
