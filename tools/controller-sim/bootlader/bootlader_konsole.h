#pragma once
// The boot loader on a pseudo-terminal for a person at the console: prints
// the device path; every Enter switches the controller off and on; end of
// input quits and, given a file name, writes the received update file there.
#include <string>

namespace rir::sim {

int bootlader_konsole(const std::string& dateiausgabe);

} // namespace rir::sim
