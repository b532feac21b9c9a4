/*
 * Moves bytes between the master side of a pseudo-terminal and the boot loader model on one
 * thread, in rounds of about half a millisecond. A round reads from the line into puffer_, feeds
 * part of it to sim_ and writes the answers back; credits counted in characters set both speeds.
 * Once the model has started, the same loop deals with steuer_ instead. Calls from other threads
 * leave settings and fault marks in atomics, while m_ guards the model and the controller.
 */
#include "bootlader_pty.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "steuergeraet.h"

namespace rir::sim {

namespace {
long long jetzt_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
long long jetzt_ns() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

constexpr char XON = 0x11, XOFF = 0x13;
// Equals the header's default for the fault marks: the largest size_t, which no byte count here
// reaches, so a test such as count >= mark stays false.
constexpr std::size_t kKeineGrenze = static_cast<std::size_t>(-1);

void alles_schreiben(int fd, const std::string& s) {
    std::size_t weg = 0;
    while (weg < s.size()) {
        const ssize_t n = ::write(fd, s.data() + weg, s.size() - weg);
        if (n <= 0) return;
        weg += static_cast<std::size_t>(n);
    }
}

// Characters a rate allows in dt_ns, added to what is left over, up to a
// short burst after a pause.
double gutschrift(double bisher, long long dt_ns, int pro_s, double stoss) {
    // At 11520 characters a second, 0.5 ms adds 5.76; the caller spends whole characters and the
    // fraction stays for the next round.
    return std::min(bisher + static_cast<double>(dt_ns) * pro_s / 1e9, stoss);
}
// The line delivers at most a UART's FIFO at once (at any rate): what the
// buffer keeps free above its XOFF mark holds it.
constexpr double kLeitungsstoss = 64;
} // namespace

BootladerPty::BootladerPty(BootladerArt art) : steuer_(std::make_unique<Steuergeraet>()) {
    sim_.art = art;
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
    // Raw mode turns off echo and CR/LF translation, which would alter the file, and also IXON, so
    // a sender counts as honouring XOFF only after it has switched that on.
    if (slave_ >= 0 && ::tcgetattr(slave_, &t) == 0) {
        ::cfmakeraw(&t);
        ::cfsetspeed(&t, B115200);
        ::tcsetattr(slave_, TCSANOW, &t);
    }
    t_ = std::thread([this] { laufen(); });
}

BootladerPty::~BootladerPty() {
    // The thread uses both descriptors until it returns, so they are closed only after the join.
    ende_ = true;
    if (t_.joinable()) t_.join();
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
}

void BootladerPty::version(const std::string& v) {
    std::lock_guard l(m_);
    steuer_ = std::make_unique<Steuergeraet>(v);
}

// Only notes the due time; laufen() does the power cycle in a later round, and a second call
// before then replaces the time.
void BootladerPty::einschalten(int verzoegerung_ms) { einschalten_um_ = jetzt_ms() + verzoegerung_ms; }

bool BootladerPty::sender_haelt_an() {
    termios t{};
    return slave_ >= 0 && ::tcgetattr(slave_, &t) == 0 && (t.c_iflag & IXON);
}

void BootladerPty::schreiben(const std::string& s) {
    if (!s.empty()) alles_schreiben(master_, s);
}

void BootladerPty::laufen() {
    double leitung = 0, nehmen_kredit = 0;
    long long letzt = jetzt_ns();
    char roh[4096];
    while (!ende_) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        const long long jetzt = jetzt_ns();
        const long long dt = jetzt - letzt;
        letzt = jetzt;

        const long long um = einschalten_um_;
        if (um >= 0 && jetzt_ms() >= um && !getrennt_) {
            einschalten_um_ = -1;
            std::string aus;
            {
                std::lock_guard l(m_);
                aus = sim_.einschalten();
                puffer_.clear();
            }
            // Written after the lock is released: a write can block while nobody reads, and the
            // snapshot methods would then wait too.
            schreiben(aus);
        }
        if (getrennt_) continue;

        std::string antwort;
        bool trennen = false;
        {
            std::lock_guard l(m_);
            int wartet = 0;
            ::ioctl(master_, FIONREAD, &wartet);

            if (sim_.gestartet()) {
                // The new system on the same line: the controller, if the file made one.
                if (xoff_) {
                    antwort.push_back(XON);
                    xoff_ = false;
                }
                puffer_.clear();
                if (wartet > 0) {
                    const ssize_t n = ::read(master_, roh, std::min<std::size_t>(sizeof roh, wartet));
                    if (n > 0 && sim_.system_gueltig() && !nach_start_stumm_)
                        steuer_->empfangen(std::string_view(roh, static_cast<std::size_t>(n)), jetzt_ms());
                }
                if (sim_.system_gueltig() && !nach_start_stumm_) antwort = steuer_->abholen(jetzt_ms());
            } else {
                const bool empfang = sim_.zustand() == BootladerSim::Zustand::Empfang;
                const std::size_t schon = sim_.datei().size();

                // The line: what arrives, at the line's rate, unless the
                // sender holds back after XOFF or the line takes nothing more.
                const int b = baud_;
                // A character takes ten bits on the line with its start and stop bit, so 115200
                // baud gives 11520 characters a second.
                if (b > 0) leitung = gutschrift(leitung, dt, b / 10, kLeitungsstoss);
                const bool stumm = empfang && schon + puffer_.size() >= verstummen_nach_;
                // Bytes not read here stay in the pseudo-terminal. A sender without IXON is read
                // on after XOFF, which is how the buffer comes to overflow.
                if (!stumm && !(xoff_ && sender_haelt_an()) && wartet > 0) {
                    std::size_t max = std::min<std::size_t>(static_cast<std::size_t>(kLeitungsstoss),
                                                            static_cast<std::size_t>(wartet));
                    if (b > 0) max = std::min(max, static_cast<std::size_t>(leitung));
                    if (empfang && verstummen_nach_ != kKeineGrenze)
                        max = std::min(max, verstummen_nach_ - schon - puffer_.size());
                    const ssize_t n = max > 0 ? ::read(master_, roh, max) : 0;
                    if (n > 0) {
                        leitung -= static_cast<double>(n);
                        // With 500 bytes held and 64 read, 12 fit and 52 are lost; any loss makes
                        // system_gueltig() false until the next "a" or "b".
                        const std::size_t platz = kPuffer - std::min(kPuffer, puffer_.size());
                        const std::size_t rein = std::min(platz, static_cast<std::size_t>(n));
                        puffer_.append(roh, rein);
                        // Past a full buffer the bytes are lost.
                        if (static_cast<std::size_t>(n) > rein) sim_.verloren(n - rein);
                    }
                }

                // The boot loader empties its buffer at its own pace.
                const int z = zeichen_pro_s_;
                // At 8000 characters a second a round adds about 4, and the burst limit is 56.
                // Against 11520 from the line, a steady sender fills the buffer to the XOFF mark
                // in roughly a tenth of a second.
                if (z > 0) nehmen_kredit = gutschrift(nehmen_kredit, dt, z, 16 + z / 200.0);
                std::size_t nehmen = z > 0 ? std::min(puffer_.size(), static_cast<std::size_t>(nehmen_kredit))
                                           : puffer_.size();
                const bool angehalten = empfang && schon >= anhalten_nach_;
                if (angehalten) nehmen = 0;
                if (empfang) {
                    // Never past a planned fault, so it happens at the same byte every time.
                    const std::size_t grenze = std::min({trennen_nach_.load(), aus_ein_nach_.load(),
                                                         anhalten_nach_.load()});
                    // With a mark at 1000 and 990 bytes taken, at most 10 go in. The test keeps
                    // grenze - schon from wrapping round once a mark has been passed.
                    if (grenze > schon) nehmen = std::min(nehmen, grenze - schon);
                }
                if (nehmen > 0) {
                    antwort = sim_.empfangen(std::string_view(puffer_.data(), nehmen));
                    puffer_.erase(0, nehmen);
                    if (z > 0) nehmen_kredit -= static_cast<double>(nehmen);
                }
                // Asked afresh, because the bytes just fed may have begun or ended the reception;
                // with a mark of 0 the fault comes in the same round as "b".
                if (sim_.zustand() == BootladerSim::Zustand::Empfang) {
                    const std::size_t jetzt_da = sim_.datei().size();
                    trennen = jetzt_da >= trennen_nach_;
                    if (!trennen && jetzt_da >= aus_ein_nach_) {
                        // The mark works once; left in place it would cut off the next transfer
                        // too.
                        aus_ein_nach_ = kKeineGrenze;
                        antwort += sim_.einschalten();
                        puffer_.clear();
                    }
                }
                // Flow control of the receive buffer.
                if (!xoff_ && puffer_.size() >= kXoff) {
                    // xoff_ lets one XOFF go out per filling. 384 bytes plus a burst of 64 make
                    // 448, still within the 512 of the buffer.
                    antwort.push_back(XOFF);
                    xoff_ = true;
                    ++xoffs_;
                } else if (xoff_ && puffer_.size() <= kXon && !angehalten) {
                    antwort.push_back(XON);
                    xoff_ = false;
                }
            }
        }
        if (trennen) {
            // The cable is pulled: the serial side sees a hang-up.
            std::lock_guard l(m_);
            ::close(master_);
            // /dev/null takes the place of the master, so ok() stays true and the destructor still
            // has a valid descriptor to close.
            master_ = ::open("/dev/null", O_RDWR | O_CLOEXEC);
            if (slave_ >= 0) { ::close(slave_); slave_ = -1; }
            getrennt_ = true;
            continue;
        }
        schreiben(antwort);
    }
}

// These methods return copies made under the lock, because the thread may change the model right
// after.
std::string BootladerPty::datei() { std::lock_guard l(m_); return sim_.datei(); }
bool BootladerPty::datei_vollstaendig() { std::lock_guard l(m_); return sim_.datei_vollstaendig(); }
int BootladerPty::loeschungen() { std::lock_guard l(m_); return sim_.loeschungen(); }
bool BootladerPty::gestartet() { std::lock_guard l(m_); return sim_.gestartet(); }
bool BootladerPty::laeuft() {
    std::lock_guard l(m_);
    return sim_.gestartet() && sim_.system_gueltig() && !nach_start_stumm_;
}
std::string BootladerPty::tasten() { std::lock_guard l(m_); return sim_.tasten(); }
int BootladerPty::fehlerhafte_zeilen() { std::lock_guard l(m_); return sim_.fehlerhafte_zeilen(); }
std::size_t BootladerPty::verlorene_bytes() { std::lock_guard l(m_); return sim_.verlorene_bytes(); }
std::size_t BootladerPty::befehle() { std::lock_guard l(m_); return steuer_->protokoll.size(); }

termios BootladerPty::leitung() {
    std::lock_guard l(m_);
    termios t{};
    if (slave_ >= 0) ::tcgetattr(slave_, &t);
    return t;
}

} // namespace rir::sim
