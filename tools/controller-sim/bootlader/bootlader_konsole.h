#pragma once
// The boot loader on a pseudo-terminal for a person at the console: prints
// the device path; every Enter switches the controller off and on; end of
// input quits and, given a file name, writes the received update file there.
#include <string>

#include "bootlader_sim.h"

namespace rir::sim {

struct Bootlader_Optionen {
    BootladerArt art;
    int baud = 115200;           // the line (0: as fast as the pseudo-terminal carries it)
    int zeichen_pro_s = 8000;    // the boot loader's pace (0: as fast as the bytes come)
    std::string version = "REV 09.0.1";   // reported by the restarted controller
    bool nach_start_stumm = false;
    std::string dateiausgabe;    // "" for none
};

int bootlader_konsole(const Bootlader_Optionen& o);

} // namespace rir::sim
