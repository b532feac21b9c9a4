#pragma once
// The program from its start to its end, as main runs it.

namespace rir {

// Sets up the process and the application, builds the context, registers
// every window, shows the welcome window and then the main window, and runs
// until the main window closes. Returns the program's exit code.
int Programm_ausfuehren(int argc, char** argv);

} // namespace rir
