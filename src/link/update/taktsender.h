#pragma once
// The serial download: sends a file over the open COM port, one character at
// a time with a pause of 0, 1 or 2 ms after each (0: in blocks), in steps the
// caller drives so the window keeps running between them.
#include <cstdint>
#include <string>

#include "platform/seriell.h"
#include "platform/uhr.h"

namespace rir {

class Taktsender {
public:
    Taktsender(SeriellePorts& sio, Uhr& uhr) : sio_(sio), uhr_(uhr) {}

    // Prepares a transfer on the already opened port.
    std::int32_t ascInit(int port, int, int);
    // Starts sending the bytes unchanged; verzoegerung_ms 0, 1 or 2.
    std::int32_t ascStartTx(const std::string& daten, int verzoegerung_ms, int, int);
    // One step; 1 once the transfer has ended (done or failed), 0 while it runs.
    std::int32_t ascDriver();
    // The closing message.
    std::string ascGetMessage() const;

    bool fehler() const { return fehler_; }
    std::size_t gesendet() const { return pos_; }

private:
    SeriellePorts& sio_;
    Uhr& uhr_;
    int port_ = -1;
    std::string daten_;
    int verzoegerung_ = 1;
    std::size_t pos_ = 0;
    bool laeuft_ = false, fehler_ = false;
    std::string meldung_;
};

} // namespace rir
