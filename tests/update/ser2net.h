#pragma once
// A serial device server for tests: Debian's ser2net speaking RFC 2217 on a
// free local TCP port, bridged to a pseudo-terminal.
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
