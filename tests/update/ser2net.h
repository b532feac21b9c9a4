#pragma once
// A serial device server for tests: Debian's ser2net bridging a
// pseudo-terminal to two local TCP ports, as the program meets a server: the
// plain command link on port(), and the Telnet COM-port control (RFC 2217)
// for the update's driver on the port after it (nsio_basisport).
#include <string>
#include <sys/types.h>

namespace rir::test {

class Ser2net {
public:
    // Starts ser2net for the device; ok() false when it cannot run here.
    explicit Ser2net(const std::string& geraet);
    ~Ser2net();
    Ser2net(const Ser2net&) = delete;
    Ser2net& operator=(const Ser2net&) = delete;

    bool ok() const { return port_ > 0; }
    // The command link's port; the driver's is the one after it.
    int port() const { return port_; }
    const std::string& fehler() const { return fehler_; }
    // Ends the server at once, as a pulled network cable would.
    void beenden();

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string verzeichnis_, fehler_;
};

} // namespace rir::test
