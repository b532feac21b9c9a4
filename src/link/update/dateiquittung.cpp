#include "link/update/dateiquittung.h"

#include <algorithm>

#include "link/update/updatetransport.h"
#include "text/cp1252.h"

namespace rir {

namespace {
bool zeilenende(char c) { return c == '\r' || c == '\n'; }
} // namespace

bool ist_menuezeile(const std::string& zeile) {
    const auto pos = zeile.find(kBootloader_Menuezeile);
    return pos != std::string::npos && pos >= 1;
}

Dateiquittung::Dateiquittung(const std::string& datei, Updateanzeige& anzeige, Uhr& uhr, int antwort_ms)
    : anzeige_(anzeige), uhr_(uhr), antwort_ms_(antwort_ms), lebenszeichen_ms_(uhr.monoton_ms()) {
    // A record is a line as the boot loader reads it: the characters up to a
    // line end; the line end that follows belongs to it.
    std::size_t i = 0;
    while (i < datei.size()) {
        while (i < datei.size() && zeilenende(datei[i])) ++i;
        if (i == datei.size()) break;
        while (i < datei.size() && !zeilenende(datei[i])) ++i;
        if (i == datei.size()) break;   // no line end: the boot loader never takes it
        while (i < datei.size() && zeilenende(datei[i])) ++i;
        enden_.push_back(i);
    }
    uebergeben_ms_.assign(enden_.size(), -1);
}

void Dateiquittung::balken_zeigen() {
    balken_ = true;
    anzeige_.fortschritt_bereich(static_cast<double>(enden_.empty() ? 0 : enden_.back()) / 100.0);
}

void Dateiquittung::empfangen(int byte) {
    lebenszeichen_ms_ = uhr_.monoton_ms();
    const char c = static_cast<char>(byte);
    if (byte >= 13) anzeige_.protokoll(cp1252_nach_utf8(std::string(1, c)));
    if (byte == 13) {
        zeile_pruefen();
        return;
    }
    if (byte < 13) return;
    if (c == kMarke && nur_marken_) {
        if (quittiert_ < enden_.size()) {
            ++quittiert_;
            if (balken_) anzeige_.fortschritt(static_cast<double>(genommen()) / 100.0);
        }
        return;
    }
    nur_marken_ = false;
    zeile_.push_back(c);
}

void Dateiquittung::zeile_pruefen() {
    if (zeile_.find(kEmpfang_beendet) != std::string::npos) beendet_ = true;
    else if (ist_menuezeile(zeile_)) (beendet_ ? bestaetigt_ : neustart_) = true;
    zeile_.clear();
    nur_marken_ = true;
}

void Dateiquittung::uebergeben(std::size_t n) {
    uebergeben_ = std::max(uebergeben_, n);
    const std::int64_t jetzt = uhr_.monoton_ms();
    for (; naechstes_ < enden_.size() && enden_[naechstes_] <= uebergeben_; ++naechstes_)
        uebergeben_ms_[naechstes_] = jetzt;
}

bool Dateiquittung::darf_senden(std::size_t n) const {
    // The oldest record not yet answered may always go out whole.
    const std::size_t grenze = vollstaendig() ? genommen() + kFenster
                                              : std::max(genommen() + kFenster, enden_[quittiert_]);
    return n < grenze;
}

bool Dateiquittung::verstummt() const {
    if (bestaetigt_ || neustart_) return false;
    std::int64_t ab = lebenszeichen_ms_;
    if (!vollstaendig()) {
        // Until the oldest open record is out whole, the sender is the slow one.
        const std::int64_t t = uebergeben_ms_[quittiert_];
        if (t < 0) return false;
        ab = std::max(ab, t);
    }
    return uhr_.monoton_ms() - ab >= antwort_ms_;
}

void Dateiquittung::ruhen() {
    // A millisecond while the boot loader talks; once it has been quiet a
    // while, longer steps: the answer time is counted by the clock, not by polls.
    uhr_.warten(uhr_.monoton_ms() - lebenszeichen_ms_ >= 500 ? 50 : 1, true);
}

} // namespace rir
