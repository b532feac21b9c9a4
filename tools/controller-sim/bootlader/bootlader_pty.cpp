#include "bootlader_pty.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace rir::sim {

namespace {
long long jetzt_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void alles_schreiben(int fd, const std::string& s) {
    std::size_t weg = 0;
    while (weg < s.size()) {
        const ssize_t n = ::write(fd, s.data() + weg, s.size() - weg);
        if (n <= 0) return;
        weg += static_cast<std::size_t>(n);
    }
}
} // namespace

BootladerPty::BootladerPty() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) return;
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        ::close(master_);
        master_ = -1;
        return;
    }
    pfad_ = ::ptsname(master_);
    // Our own handle on the serial side keeps the line up between its users
    // and lets us read back the settings they made.
    slave_ = ::open(pfad_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios t{};
    if (slave_ >= 0 && ::tcgetattr(slave_, &t) == 0) {
        ::cfmakeraw(&t);
        ::cfsetspeed(&t, B115200);
        ::tcsetattr(slave_, TCSANOW, &t);
    }
    t_ = std::thread([this] { laufen(); });
}

BootladerPty::~BootladerPty() {
    ende_ = true;
    if (t_.joinable()) t_.join();
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
}

void BootladerPty::einschalten(int verzoegerung_ms) { einschalten_um_ = jetzt_ms() + verzoegerung_ms; }

void BootladerPty::laufen() {
    char puffer[512];
    while (!ende_) {
        const long long um = einschalten_um_;
        if (um >= 0 && jetzt_ms() >= um && !getrennt_) {
            einschalten_um_ = -1;
            std::string aus;
            {
                std::lock_guard l(m_);
                aus = sim_.einschalten();
            }
            alles_schreiben(master_, aus);
        }
        bool stumm = false;
        {
            std::lock_guard l(m_);
            stumm = sim_.zustand() == BootladerSim::Zustand::Empfang && sim_.datei().size() >= verstummen_nach_;
        }
        if (getrennt_ || stumm) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 10) != 1 || !(p.revents & POLLIN)) continue;
        // Never read past a planned fault, so it happens at the same byte every time.
        std::size_t max = sizeof puffer;
        {
            std::lock_guard l(m_);
            if (sim_.zustand() == BootladerSim::Zustand::Empfang) {
                const std::size_t schon = sim_.datei().size();
                const std::size_t grenze =
                    std::min<std::size_t>({trennen_nach_.load(), verstummen_nach_.load(), aus_ein_nach_.load()});
                if (grenze > schon) max = std::min(max, grenze - schon);
            }
        }
        const ssize_t n = ::read(master_, puffer, max);
        if (n <= 0) continue;
        std::string antwort;
        bool trennen = false;
        {
            std::lock_guard l(m_);
            antwort = sim_.empfangen(std::string_view(puffer, static_cast<std::size_t>(n)));
            trennen = sim_.zustand() == BootladerSim::Zustand::Empfang && sim_.datei().size() >= trennen_nach_;
            if (!trennen && sim_.zustand() == BootladerSim::Zustand::Empfang && sim_.datei().size() >= aus_ein_nach_) {
                aus_ein_nach_ = static_cast<std::size_t>(-1);
                antwort += sim_.einschalten();
            }
        }
        if (trennen) {
            // The cable is pulled: the serial side sees a hang-up.
            std::lock_guard l(m_);
            ::close(master_);
            master_ = ::open("/dev/null", O_RDWR | O_CLOEXEC);
            if (slave_ >= 0) { ::close(slave_); slave_ = -1; }
            getrennt_ = true;
            continue;
        }
        alles_schreiben(master_, antwort);
    }
}

std::string BootladerPty::datei() { std::lock_guard l(m_); return sim_.datei(); }
bool BootladerPty::datei_vollstaendig() { std::lock_guard l(m_); return sim_.datei_vollstaendig(); }
int BootladerPty::loeschungen() { std::lock_guard l(m_); return sim_.loeschungen(); }
bool BootladerPty::gestartet() { std::lock_guard l(m_); return sim_.gestartet(); }
std::string BootladerPty::tasten() { std::lock_guard l(m_); return sim_.tasten(); }
int BootladerPty::fehlerhafte_zeilen() { std::lock_guard l(m_); return sim_.fehlerhafte_zeilen(); }

termios BootladerPty::leitung() {
    std::lock_guard l(m_);
    termios t{};
    if (slave_ >= 0) ::tcgetattr(slave_, &t);
    return t;
}

} // namespace rir::sim
