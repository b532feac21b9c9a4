// The boot loader of the simulated controller on a pseudo-terminal; the
// optional argument names the file the received update is written to.
#include "bootlader_konsole.h"

int main(int argc, char** argv) {
    rir::sim::Bootlader_Optionen o;
    if (argc > 1) o.dateiausgabe = argv[1];
    return rir::sim::bootlader_konsole(o);
}
