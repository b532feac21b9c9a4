/*
 * Sends a byte string over an open port in steps that the caller repeats: ascInit sets the port,
 * ascStartTx takes a copy of the data, and ascDriver is then called until it returns 1. pos_
 * counts the bytes queued and weg_ those that have left the queue, so their difference is what the
 * port still holds.
 */
#include "link/update/taktsender.h"

#include <algorithm>

#include "link/leitung.h"

namespace rir {

std::int32_t Taktsender::ascInit(int port, int, int) {
    port_ = port;
    laeuft_ = false;
    fehler_ = 0;
    pos_ = weg_ = 0;
    meldung_.clear();
    return port >= 0 ? 0 : -1;
}

std::int32_t Taktsender::ascStartTx(const std::string& daten, int verzoegerung_ms, int, int) {
    if (port_ < 0) return -1;
    if (verzoegerung_ms < 0 || verzoegerung_ms > 2) return -2;
    daten_ = daten;
    verzoegerung_ = verzoegerung_ms;
    pos_ = weg_ = 0;
    fehler_ = 0;
    laeuft_ = true;
    meldung_.clear();
    return 0;
}

std::int32_t Taktsender::ascDriver() {
    if (!laeuft_) return 1;
    auto scheitern = [&](std::int32_t r) {
        laeuft_ = false;
        fehler_ = r;
        meldung_ = "Übertragungsfehler nach " + std::to_string(weg_) + " von " + std::to_string(daten_.size()) +
                   " Zeichen: " + Sio_Fehlertext(port_ + 1, r);
        return 1;
    };
    std::int32_t wartet = sio_.SioTxQue(port_);
    if (wartet < 0) return scheitern(wartet);
    // The clamp keeps the unsigned difference at 0 when the queue holds more than this transfer
    // has put in. With pos_ at 500 and 120 waiting, weg_ becomes 380.
    weg_ = pos_ - std::min<std::size_t>(pos_, static_cast<std::size_t>(wartet));
    if (pos_ < daten_.size() && wartet < kSendepuffer) {
        // Paced: one character, then the pause; unpaced: what the queue holds.
        const std::size_t n = verzoegerung_ > 0 ? 1
                                                : std::min(daten_.size() - pos_,
                                                           static_cast<std::size_t>(kSendepuffer - wartet));
        const std::int32_t r = sio_.SioQueue(port_, daten_.substr(pos_, n));
        if (r < 0) return scheitern(r);
        pos_ += n;
        if (verzoegerung_ > 0) uhr_.warten(verzoegerung_, false);
        return 0;
    }
    // Queuing the last byte does not end the transfer: it runs on until the queue reports 0, so
    // the closing message counts the whole file.
    if (pos_ < daten_.size() || wartet > 0) return 0;
    laeuft_ = false;
    meldung_ = "Ausgabe beendet: " + std::to_string(weg_) + " Zeichen an COM" + std::to_string(port_ + 1) +
               " ausgegeben";
    return 1;
}

std::string Taktsender::ascGetMessage() const {
    if (laeuft_)
        return "Übertragung abgebrochen nach " + std::to_string(weg_) + " von " + std::to_string(daten_.size()) +
               " Zeichen";
    return meldung_;
}

} // namespace rir
