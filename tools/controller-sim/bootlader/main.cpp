// The boot loader of the simulated controller on a pseudo-terminal; the
// optional argument names the file the received update is written to.
#include "bootlader_konsole.h"

int main(int argc, char** argv) { return rir::sim::bootlader_konsole(argc > 1 ? argv[1] : ""); }
