#include "link/update/taktsender.h"

#include <algorithm>

#include "link/leitung.h"

namespace rir {

namespace {
constexpr std::size_t kBlock = 64;
}

std::int32_t Taktsender::ascInit(int port, int, int) {
    port_ = port;
    laeuft_ = fehler_ = false;
    pos_ = 0;
    meldung_.clear();
    return port >= 0 ? 0 : -1;
}

std::int32_t Taktsender::ascStartTx(const std::string& daten, int verzoegerung_ms, int, int) {
    if (port_ < 0) return -1;
    if (verzoegerung_ms < 0 || verzoegerung_ms > 2) return -2;
    daten_ = daten;
    verzoegerung_ = verzoegerung_ms;
    pos_ = 0;
    fehler_ = false;
    laeuft_ = true;
    meldung_.clear();
    return 0;
}

std::int32_t Taktsender::ascDriver() {
    if (!laeuft_) return 1;
    if (pos_ < daten_.size()) {
        const std::size_t n = verzoegerung_ == 0 ? std::min(kBlock, daten_.size() - pos_) : 1;
        const std::int32_t r = sio_.SioPuts(port_, daten_.substr(pos_, n));
        if (r < 0) {
            laeuft_ = false;
            fehler_ = true;
            meldung_ = "Übertragungsfehler nach " + std::to_string(pos_) + " von " + std::to_string(daten_.size()) +
                       " Zeichen: " + Sio_Fehlertext(port_ + 1, r);
            return 1;
        }
        pos_ += n;
        if (verzoegerung_ > 0) uhr_.warten(verzoegerung_, false);
        return 0;
    }
    laeuft_ = false;
    // Put on the line is not yet received: the boot loader's confirmation says that.
    meldung_ = "Ausgabe beendet: " + std::to_string(pos_) + " Zeichen an COM" + std::to_string(port_ + 1) +
               " ausgegeben";
    return 1;
}

std::string Taktsender::ascGetMessage() const {
    if (laeuft_)
        return "Übertragung abgebrochen nach " + std::to_string(pos_) + " von " + std::to_string(daten_.size()) +
               " Zeichen";
    return meldung_;
}

} // namespace rir
