#include "bootlader_konsole.h"

#include <fstream>
#include <iostream>

#include "bootlader_pty.h"

namespace rir::sim {

int bootlader_konsole(const std::string& dateiausgabe) {
    BootladerPty pty;
    if (!pty.ok()) {
        std::cerr << "Kein Pseudo-Terminal verfuegbar\n";
        return 1;
    }
    std::cout << pty.pfad() << std::endl;
    std::string zeile;
    while (std::getline(std::cin, zeile)) {
        pty.einschalten();
        std::cout << "eingeschaltet; geloescht: " << pty.loeschungen() << ", Datei: " << pty.datei().size()
                  << " Bytes" << (pty.gestartet() ? ", gestartet" : "") << std::endl;
    }
    if (!dateiausgabe.empty()) std::ofstream(dateiausgabe, std::ios::binary) << pty.datei();
    return 0;
}

} // namespace rir::sim
