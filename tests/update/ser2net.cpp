/*
 * Runs a real ser2net process as a child for the lifetime of one object. The constructor picks two
 * neighbouring loopback ports, writes a configuration into a fresh temporary directory, forks, and
 * polls until both ports are taken. Only then is port_ set, so a start that failed leaves it at 0.
 * The destructor stops the child first and deletes the directory afterwards, since log and
 * configuration live there.
 */
#include "ser2net.h"

#include "platform/nsio.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rir::test {

namespace {
bool frei(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

// A free port whose successor is free as well.
int freies_paar() {
    for (int versuch = 0; versuch < 50; ++versuch) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t l = sizeof a;
        int port = 0;
        // Port 0 in the zeroed address lets the kernel choose; getsockname then tells which port
        // it chose.
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &l) == 0)
            port = ntohs(a.sin_port);
        ::close(fd);
        // 65535 has no successor. If the kernel gives 40000 and 40001 is taken, the next round
        // asks for another.
        if (port > 0 && port < 65535 && frei(port + 1)) return port;
    }
    return 0;
}

} // namespace

Ser2net::Ser2net(const std::string& geraet) {
    char vorlage[] = "/tmp/rir-ser2net-XXXXXX";
    if (!::mkdtemp(vorlage)) { fehler_ = "kein Verzeichnis"; return; }
    verzeichnis_ = vorlage;
    const int port = freies_paar();
    const std::string conf = verzeichnis_ + "/ser2net.yaml";
    // The temporary stream is closed at the end of this statement, so the configuration is on disk
    // before the fork.
    std::ofstream(conf) << "connection: &befehle\n"
                           "  accepter: tcp,127.0.0.1," << port << "\n"
                           "  connector: serialdev," << geraet << ",115200n81,local\n"
                           "  options:\n"
                           "    kickolduser: true\n"
                           "connection: &upd\n"
                           "  accepter: telnet(rfc2217),tcp,127.0.0.1," << nsio_basisport(port) << "\n"
                           "  connector: serialdev," << geraet << ",115200n81,local\n"
                           "  options:\n"
                           "    kickolduser: true\n";
    const std::string log = verzeichnis_ + "/ser2net.log";
    const std::string pidfile = verzeichnis_ + "/ser2net.pid";
    pid_ = ::fork();
    if (pid_ == 0) {
        // Both output streams go to the log, from which the parent fills fehler_ if the child
        // exits early.
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) { ::dup2(fd, 1); ::dup2(fd, 2); }
        ::execlp("ser2net", "ser2net", "-n", "-d", "-P", pidfile.c_str(), "-c", conf.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (pid_ < 0) { fehler_ = "fork"; return; }
    // 100 rounds of 50 ms give the server about 5 s to listen.
    for (int i = 0; i < 100; ++i) {
        // Listening is seen by the port being taken; a connection would open
        // the device, and its closing could still hold it when a test begins.
        if (!frei(port) && !frei(nsio_basisport(port))) { port_ = port; return; }
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child is reaped here; -1 keeps the destructor from signalling a process id that
            // may since belong to another process.
            pid_ = -1;
            std::ifstream in(log);
            fehler_.assign(std::istreambuf_iterator<char>(in), {});
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    fehler_ = "ser2net lauscht nicht";
}

void Ser2net::beenden() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

Ser2net::~Ser2net() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        // SIGTERM gets up to 40 times 25 ms, about 1 s; beenden() then kills what is left and does
        // nothing once pid_ is -1.
        for (int i = 0; i < 40; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) { pid_ = -1; break; }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        beenden();
    }
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    if (!verzeichnis_.empty()) std::filesystem::remove_all(verzeichnis_, ec);
}

} // namespace rir::test
