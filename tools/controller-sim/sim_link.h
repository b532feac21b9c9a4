#pragma once
// The simulated controller plugged in behind the serial-port and TCP layers,
// in the same process: a test sets them into Verbindung::Sio / ::Csc (or
// builds a Leitung with them) and runs the real link code against it. Time
// comes from the given clock, so a TestUhr runs every wait instantly.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/seriell.h"
#include "platform/tcp.h"
#include "platform/uhr.h"
#include "steuergeraet.h"

namespace rir::sim {

class SimSeriell : public SeriellePorts {
public:
    SimSeriell(Steuergeraet& s, Uhr& u, int port = 0) : sim_(s), uhr_(u), port_(port) {}

    // Ports that exist besides the controller's, and ports held by another program.
    std::set<int> weitere_ports;
    std::set<int> belegt;
    // Every byte put on the controller's port, in order.
    std::string gesendet;
    int sio_baud = -1;
    // The controller's device went away (an unplugged adapter): every access
    // to its open port fails, and it cannot be opened until it is back.
    bool entfernt = false;
    // When the controller drops the link: the device goes away (true) or the
    // line is cut, so that what is sent is lost (false).
    bool trennen_entfernt = false;
    // The machine's serial devices as the options window lists them.
    std::vector<SeriellesGeraet> geraete;

    std::int32_t SioBaud(int port, int baudcode) override;
    std::int32_t SioParms(int port, int paritaet, int stoppbits, int datenbits) override;
    std::int32_t SioReset(int port, int rx, int tx) override;
    std::int32_t SioDone(int port) override;
    std::int32_t SioPuts(int port, const std::string& text) override;
    std::int32_t SioPutc(int port, char zeichen) override;
    std::int32_t SioRxQue(int port) override;
    std::int32_t SioRxWait(int port, int ms) override;
    std::int32_t SioGets(int port, std::string& puffer, int anzahl) override;
    std::int32_t SioGetc(int port) override;
    std::int32_t SioRxClear(int port) override;
    std::int32_t SioDTR(int port, char befehl) override;
    std::int32_t SioRTS(int port, char befehl) override;
    std::int32_t SioInfo(char was) override;
    std::vector<SeriellesGeraet> Geraete() override { return geraete; }

    bool offen(int port) const { return offen_.count(port) != 0; }

private:
    void abholen();
    Steuergeraet& sim_;
    Uhr& uhr_;
    int port_;
    std::set<int> offen_;
    std::string rx_;
};

class SimTcp : public TcpBibliothek {
public:
    SimTcp(Steuergeraet& s, Uhr& u, std::string adresse = "127.0.0.1", std::int32_t port = 4001)
        : sim_(s), uhr_(u), adresse_(std::move(adresse)), port_(port) {}

    // Host names the resolver knows.
    std::map<std::string, std::uint32_t> namen;
    std::string gesendet;
    int verbindungen = 0;
    int schliessungen = 0;
    int freigaben = 0;

    std::int32_t cscClient(const std::string& adresse, std::int32_t port) override;
    std::int32_t cscPutData(std::int32_t handle, const std::string& daten) override;
    std::int32_t cscAwaitData(std::int32_t handle, int ms) override;
    std::int32_t cscReadSize(std::int32_t handle) override;
    std::int32_t cscGetData(std::int32_t handle, std::string& puffer, int anzahl) override;
    std::int32_t cscClose(std::int32_t handle) override;
    std::int32_t cscRelease() override { ++freigaben; return 0; }
    std::uint32_t cscResolve(const std::string& name) override;
    std::int32_t cscMakeDotted(std::uint32_t adresse, std::string& text) override;
    std::int32_t cscMakeDotted4(int a, int b, int c, int d, std::string& text) override;
    std::int32_t cscGetInteger(int a, int b) override;

    bool verbunden() const { return handle_ >= 0; }

private:
    void abholen();
    Steuergeraet& sim_;
    Uhr& uhr_;
    std::string adresse_;
    std::int32_t port_;
    std::int32_t handle_ = -1;
    std::int32_t naechster_ = 0;
    bool abgebrochen_ = false;
    std::string rx_;
};

} // namespace rir::sim
