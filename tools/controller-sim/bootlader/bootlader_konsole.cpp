/*
 * Turns standard input into a power switch for the simulated boot loader: each line read schedules
 * a power cycle and prints the counters, and end of input ends the loop.
 */
#include "bootlader_konsole.h"

#include <fstream>
#include <iostream>

#include "bootlader_pty.h"

namespace rir::sim {

int bootlader_konsole(const Bootlader_Optionen& o) {
    BootladerPty pty(o.art);
    if (!pty.ok()) {
        std::cerr << "Kein Pseudo-Terminal verfuegbar\n";
        return 1;
    }
    pty.baud(o.baud);
    pty.zeichen_pro_s(o.zeichen_pro_s);
    pty.version(o.version);
    pty.nach_start_stumm(o.nach_start_stumm);
    // std::endl flushes, so a program reading this output through a pipe gets the path before the
    // loop waits for input.
    std::cout << pty.pfad() << std::endl;
    std::string zeile;
    while (std::getline(std::cin, zeile)) {
        pty.einschalten();
        std::cout << "eingeschaltet; geloescht: " << pty.loeschungen() << ", Datei: " << pty.datei().size()
                  << " Bytes" << (pty.verlorene_bytes() ? ", Zeichen verloren" : "")
                  << (pty.gestartet() ? ", gestartet" : "") << std::endl;
    }
    if (!o.dateiausgabe.empty()) std::ofstream(o.dateiausgabe, std::ios::binary) << pty.datei();
    return 0;
}

} // namespace rir::sim
