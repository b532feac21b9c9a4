#pragma once
// The serial download: sends a file over the open COM port, one character at
// a time with a pause of 0, 1 or 2 ms after each (0: as fast as the line
// takes it), in steps the caller drives so the window keeps running between
// them. It never holds more than the transmit queue of the port's opening
// (1100 characters) ahead of the line, and counts as sent only what has left
// on the line.
#include <cstdint>
#include <string>

#include "platform/seriell.h"
#include "platform/uhr.h"

namespace rir {

class Taktsender {
public:
    static constexpr std::int32_t kSendepuffer = 1100;

    Taktsender(SeriellePorts& sio, Uhr& uhr) : sio_(sio), uhr_(uhr) {}

    // Prepares a transfer on the already opened port.
    std::int32_t ascInit(int port, int, int);
    // Starts sending the bytes unchanged; verzoegerung_ms 0, 1 or 2.
    std::int32_t ascStartTx(const std::string& daten, int verzoegerung_ms, int, int);
    // One step; 1 once the transfer has ended (every character left on the
    // line, or the port failed), 0 while it runs.
    std::int32_t ascDriver();
    // The closing message.
    std::string ascGetMessage() const;

    bool fehler() const { return fehler_ != 0; }
    // The port's failure code (negative), 0 without one.
    std::int32_t fehlercode() const { return fehler_; }
    // Characters that have left on the line, and those handed to the port.
    std::size_t gesendet() const { return weg_; }
    std::size_t eingereiht() const { return pos_; }

private:
    SeriellePorts& sio_;
    Uhr& uhr_;
    int port_ = -1;
    std::string daten_;
    int verzoegerung_ = 1;
    std::size_t pos_ = 0, weg_ = 0;   // pos_: queued
    bool laeuft_ = false;
    std::int32_t fehler_ = 0;
    std::string meldung_;
};

} // namespace rir
