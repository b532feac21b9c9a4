#pragma once
// The TCP client library: one client connection per handle, address
// resolution and formatting. Results are 32-bit, negative on failure.
// QtTcp uses QTcpSocket; tests plug in a simulator.
#include <cstdint>
#include <string>

namespace rir {

enum CscFehler : std::int32_t {
    CSC_VERBINDUNG = -1,     // connect failed (refused, unreachable, time-out)
    CSC_ADRESSE = -2,        // address text not usable
    CSC_HANDLE = -3,         // no such connection
    CSC_GESCHLOSSEN = -4,    // the server closed the connection
    CSC_SCHREIBFEHLER = -5,
    CSC_PUFFER = -6,
};

class TcpBibliothek {
public:
    virtual ~TcpBibliothek() = default;
    // Opens a connection; its handle (0 or more), negative on failure.
    virtual std::int32_t cscClient(const std::string& adresse, std::int32_t port) = 0;
    virtual std::int32_t cscPutData(std::int32_t handle, const std::string& daten) = 0;
    // Waits up to ms for data; nonzero when data is waiting.
    virtual std::int32_t cscAwaitData(std::int32_t handle, int ms) = 0;
    virtual std::int32_t cscReadSize(std::int32_t handle) = 0;
    // Moves up to anzahl waiting bytes into puffer (replacing it); how many (0 or less when none).
    virtual std::int32_t cscGetData(std::int32_t handle, std::string& puffer, int anzahl) = 0;
    virtual std::int32_t cscClose(std::int32_t handle) = 0;
    virtual std::int32_t cscRelease() = 0;
    // IPv4 address of a host name (blocking), host byte order; 0 when not found.
    virtual std::uint32_t cscResolve(const std::string& name) = 0;
    // Dotted text of an address; its length, 0 or less on failure.
    virtual std::int32_t cscMakeDotted(std::uint32_t adresse, std::string& text) = 0;
    virtual std::int32_t cscMakeDotted4(int a, int b, int c, int d, std::string& text) = 0;
    // (-1, 28) version, (-1, 29) build.
    virtual std::int32_t cscGetInteger(int a, int b) = 0;
};

// Version line of the TCP layer: "CSC: " version "-" build, hexadecimal.
std::string csc_versionszeile(TcpBibliothek& t);

// Dotted-decimal formatting shared by every implementation.
std::string dotted(std::uint32_t adresse);

class QtTcp : public TcpBibliothek {
public:
    // connect_ms bounds the blocking connect.
    explicit QtTcp(int connect_ms = 5000);
    ~QtTcp() override;
    std::int32_t cscClient(const std::string& adresse, std::int32_t port) override;
    std::int32_t cscPutData(std::int32_t handle, const std::string& daten) override;
    std::int32_t cscAwaitData(std::int32_t handle, int ms) override;
    std::int32_t cscReadSize(std::int32_t handle) override;
    std::int32_t cscGetData(std::int32_t handle, std::string& puffer, int anzahl) override;
    std::int32_t cscClose(std::int32_t handle) override;
    std::int32_t cscRelease() override;
    std::uint32_t cscResolve(const std::string& name) override;
    std::int32_t cscMakeDotted(std::uint32_t adresse, std::string& text) override;
    std::int32_t cscMakeDotted4(int a, int b, int c, int d, std::string& text) override;
    std::int32_t cscGetInteger(int a, int b) override;

private:
    struct Impl;
    Impl* d_;
};

} // namespace rir
