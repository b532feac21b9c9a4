#pragma once
// Serves the boot loader on a pseudo-terminal from a thread of its own, the
// way a controller sits at the end of a serial line. Tests open pfad() as the
// COM port (or hand it to a serial device server) and ask the boot loader
// afterwards what it saw.
//
// The line is modelled as a serial line: bytes arrive at most at its baud
// rate, into the boot loader's receive buffer, which it empties at its own
// pace (writing flash is slower than the line). When the buffer fills it
// sends XOFF, and XON once it has room again. A sender that honours XOFF (the
// pseudo-terminal's own flow control switched on, as a serial device server
// does on request) stops; one that does not overruns the buffer, and the bytes
// that do not fit are lost, as on a real line.
//
// After "*" the new operating system runs on the same line, when the file
// came whole: a simulated controller answers the program's commands there.
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <termios.h>

#include "bootlader_sim.h"

namespace rir::sim {

class Steuergeraet;

class BootladerPty {
public:
    // The boot loader's receive buffer; XOFF once it holds kXoff bytes, XON at
    // kXon. Above the XOFF mark it keeps room for what the line delivers at once.
    static constexpr std::size_t kPuffer = 512, kXoff = 384, kXon = 128;

    explicit BootladerPty(BootladerArt art = {});
    ~BootladerPty();
    BootladerPty(const BootladerPty&) = delete;
    BootladerPty& operator=(const BootladerPty&) = delete;

    bool ok() const { return master_ >= 0; }
    const std::string& pfad() const { return pfad_; }

    // The line's rate (0: as fast as the pseudo-terminal carries it) and the
    // boot loader's pace (characters per second it takes from its buffer;
    // 0: as fast as they come).
    void baud(int b) { baud_ = b; }
    void zeichen_pro_s(int z) { zeichen_pro_s_ = z; }
    // The version text the restarted controller reports.
    void version(const std::string& v);

    // Switches the controller off and on after verzoegerung_ms: the boot loader prints its menu.
    void einschalten(int verzoegerung_ms = 0);
    // Faults, counted in file bytes the boot loader took: the line goes dead
    // (the pseudo-terminal is closed); the line takes nothing more; the boot
    // loader takes nothing more but keeps its flow control (XOFF, no XON).
    void trennen_nach(std::size_t dateibytes) { trennen_nach_ = dateibytes; }
    void verstummen_nach(std::size_t dateibytes) { verstummen_nach_ = dateibytes; }
    void anhalten_nach(std::size_t dateibytes) { anhalten_nach_ = dateibytes; }
    // ... or the controller is switched off and on once that many file bytes
    // have arrived (0: right after "b"): it prints its menu and takes the
    // rest of the file for menu keys.
    void aus_ein_nach(std::size_t dateibytes) { aus_ein_nach_ = dateibytes; }
    // The restarted controller answers nothing.
    void nach_start_stumm(bool ja) { nach_start_stumm_ = ja; }

    // Snapshots of what the boot loader saw.
    std::string datei();
    bool datei_vollstaendig();
    int loeschungen();
    bool gestartet();
    // The controller runs the new system and answers on the line.
    bool laeuft();
    std::string tasten();
    int fehlerhafte_zeilen();
    std::size_t verlorene_bytes();
    int xoff_gesendet() const { return xoffs_; }
    // Commands the restarted controller received (the frames without CR).
    std::size_t befehle();
    bool getrennt() const { return getrennt_; }
    // Line settings of the serial side as its user left them.
    termios leitung();

private:
    void laufen();
    bool sender_haelt_an();   // the other side honours XOFF
    void schreiben(const std::string& s);

    int master_ = -1, slave_ = -1;
    std::string pfad_;
    std::mutex m_;
    BootladerSim sim_;
    std::unique_ptr<Steuergeraet> steuer_;
    std::string puffer_;                 // the receive buffer
    bool xoff_ = false;
    std::atomic<int> xoffs_{0};
    std::atomic<int> baud_{115200}, zeichen_pro_s_{8000};
    std::atomic<bool> ende_{false}, getrennt_{false}, nach_start_stumm_{false};
    std::atomic<long long> einschalten_um_{-1};
    std::atomic<std::size_t> trennen_nach_{static_cast<std::size_t>(-1)};
    std::atomic<std::size_t> verstummen_nach_{static_cast<std::size_t>(-1)};
    std::atomic<std::size_t> anhalten_nach_{static_cast<std::size_t>(-1)};
    std::atomic<std::size_t> aus_ein_nach_{static_cast<std::size_t>(-1)};
    std::thread t_;
};

} // namespace rir::sim
