#pragma once
// A bare pseudo-terminal for driver tests: the test plays the device itself.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace rir::test {

class RohPty {
public:
    RohPty() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        pfad_ = ::ptsname(master_);
        slave_ = ::open(pfad_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios t{};
        ::tcgetattr(slave_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(slave_, TCSANOW, &t);
    }
    ~RohPty() {
        if (master_ >= 0) ::close(master_);
        if (slave_ >= 0) ::close(slave_);
    }
    const std::string& pfad() const { return pfad_; }
    // The device side ends, as an unplugged adapter: the port's reads fail.
    void beenden() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }
    void schreiben(const std::string& s) { (void)!::write(master_, s.data(), s.size()); }
    // Reads until n bytes have come or ms have passed.
    std::string lesen(std::size_t n, int ms = 2000) {
        std::string r;
        const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (r.size() < n && std::chrono::steady_clock::now() < ende) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 20) == 1) {
                char b[256];
                const ssize_t k = ::read(master_, b, std::min(sizeof b, n - r.size()));
                if (k > 0) r.append(b, static_cast<std::size_t>(k));
            }
        }
        return r;
    }
    termios leitung() const {
        termios t{};
        ::tcgetattr(slave_, &t);
        return t;
    }

private:
    int master_ = -1, slave_ = -1;
    std::string pfad_;
};

} // namespace rir::test
