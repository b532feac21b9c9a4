#pragma once
// Serves the boot loader on a pseudo-terminal from a thread of its own, the
// way a controller sits at the end of a serial line. Tests open pfad() as the
// COM port (or hand it to a serial device server) and ask the boot loader
// afterwards what it saw.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

#include <termios.h>

#include "bootlader_sim.h"

namespace rir::sim {

class BootladerPty {
public:
    BootladerPty();
    ~BootladerPty();
    BootladerPty(const BootladerPty&) = delete;
    BootladerPty& operator=(const BootladerPty&) = delete;

    bool ok() const { return master_ >= 0; }
    const std::string& pfad() const { return pfad_; }

    // Switches the controller off and on after verzoegerung_ms: the boot loader prints its menu.
    void einschalten(int verzoegerung_ms = 0);
    // Faults: the line goes dead (the pseudo-terminal is closed) once that many
    // file bytes have arrived; or the boot loader stops reading.
    void trennen_nach(std::size_t dateibytes) { trennen_nach_ = dateibytes; }
    void verstummen_nach(std::size_t dateibytes) { verstummen_nach_ = dateibytes; }
    // ... or the controller is switched off and on once that many file bytes
    // have arrived (0: right after "b"): it prints its menu and takes the
    // rest of the file for menu keys.
    void aus_ein_nach(std::size_t dateibytes) { aus_ein_nach_ = dateibytes; }

    // Snapshots of what the boot loader saw.
    std::string datei();
    bool datei_vollstaendig();
    int loeschungen();
    bool gestartet();
    std::string tasten();
    int fehlerhafte_zeilen();
    bool getrennt() const { return getrennt_; }
    // Line settings of the serial side as its user left them.
    termios leitung();

private:
    void laufen();

    int master_ = -1, slave_ = -1;
    std::string pfad_;
    std::mutex m_;
    BootladerSim sim_;
    std::atomic<bool> ende_{false}, getrennt_{false};
    std::atomic<long long> einschalten_um_{-1};
    std::atomic<std::size_t> trennen_nach_{static_cast<std::size_t>(-1)};
    std::atomic<std::size_t> verstummen_nach_{static_cast<std::size_t>(-1)};
    std::atomic<std::size_t> aus_ein_nach_{static_cast<std::size_t>(-1)};
    std::thread t_;
};

} // namespace rir::sim
