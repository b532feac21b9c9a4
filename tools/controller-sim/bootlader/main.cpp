// The boot loader on a pseudo-terminal, for trying the update without a
// controller: prints the device path; every Enter on the console switches
// the controller off and on; end of input quits and, given a file name,
// writes the received update file there.
#include <fstream>
#include <iostream>
#include <string>

#include "bootlader_pty.h"

int main(int argc, char** argv) {
    rir::sim::BootladerPty pty;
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
    if (argc > 1) std::ofstream(argv[1], std::ios::binary) << pty.datei();
    return 0;
}
