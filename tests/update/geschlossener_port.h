#pragma once
// A loopback TCP port that is bound but never listens, held for the object's
// life: every connection to it is refused. A fixed "unused" port (1, 4001)
// may be taken by anything else running on the machine at that moment.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rir::test {

class GeschlossenerPort {
public:
    GeschlossenerPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t l = sizeof a;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &l) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~GeschlossenerPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    GeschlossenerPort(const GeschlossenerPort&) = delete;
    GeschlossenerPort& operator=(const GeschlossenerPort&) = delete;

    // 0 when no port could be held.
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

} // namespace rir::test
