/*
 * Ignores SIGXFSZ through sigaction; child processes inherit this setting, even across exec.
 */
#include "text/dateigrenze.h"

#include <csignal>

namespace rir {

void Dateigrenze_als_Schreibfehler() {
    struct sigaction ignorieren {};
    ignorieren.sa_handler = SIG_IGN;
    sigemptyset(&ignorieren.sa_mask);
    ::sigaction(SIGXFSZ, &ignorieren, nullptr);
}

} // namespace rir
