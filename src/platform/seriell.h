#pragma once
// The serial-port library: COM ports by index (COM1 is 0), every operation
// returns a 32-bit result that is negative on failure. The program talks to
// the interface; QtSeriell drives real devices, tests plug in a simulator.
#include <cstdint>
#include <string>
#include <vector>

#include <QString>

namespace rir {

class Einstellungsspeicher;

// Result codes beyond the sign.
enum SioFehler : std::int32_t {
    SIO_KEIN_PORT = -4,      // index out of range
    SIO_NICHT_OFFEN = -2,    // port not open
    SIO_GERAET_WEG = -3,     // the device went away while open (unplugged adapter, ended terminal)
    SIO_BELEGT = -5,         // missing device or held by another program
    SIO_SCHREIBFEHLER = -6,
    SIO_NICHT_UNTERSTUETZT = -7,
    SIO_PARAMETER = -8,
};

// A serial device of the machine, as Qt lists it: "/dev/ttyACM0" and what
// the system tells of it ("USB ACM", the maker), possibly nothing.
struct SeriellesGeraet {
    std::string pfad;
    std::string beschreibung;
};

// The machine's serial devices (Qt's list of serial ports), sorted by path.
std::vector<SeriellesGeraet> serielle_geraete();

// Why a device cannot be opened: it is not there, the user may not use it, or
// it is there and usable but held (by another program, or it refused).
enum class Geraetegrund { Fehlt, KeinZugriff, Belegt };
Geraetegrund geraetegrund(const std::string& pfad);

class SeriellePorts {
public:
    virtual ~SeriellePorts() = default;
    // Defaults for ports opened afterwards (port -1); baud code 9 is 115200.
    virtual std::int32_t SioBaud(int port, int baudcode) = 0;
    virtual std::int32_t SioParms(int port, int paritaet, int stoppbits, int datenbits) = 0;
    // Opens the port for exclusive use.
    virtual std::int32_t SioReset(int port, int rx_groesse, int tx_groesse) = 0;
    // Closes the port; harmless when it is not open.
    virtual std::int32_t SioDone(int port) = 0;
    virtual std::int32_t SioPuts(int port, const std::string& text) = 0;
    virtual std::int32_t SioPutc(int port, char zeichen) = 0;
    // Queues the characters and returns at once, whether or not the line has
    // taken them yet (SioTxQue tells): the count queued, negative when the
    // port is not open or its device went away. A stand-in without a queue of
    // its own sends them as SioPuts does.
    virtual std::int32_t SioQueue(int port, const std::string& text) { return SioPuts(port, text); }
    // Characters queued that have not yet left on the line: those still in the
    // library's buffer and in the driver's output queue. Negative when the port
    // is not open or its device went away.
    virtual std::int32_t SioTxQue(int) { return 0; }
    // Characters waiting in the receive queue.
    virtual std::int32_t SioRxQue(int port) = 0;
    // Waits up to ms for a character in the receive queue and returns as soon
    // as one is there: the characters waiting (0 after the time-out); negative
    // when the port is not open or its device went away.
    virtual std::int32_t SioRxWait(int port, int ms) = 0;
    // Moves up to anzahl waiting characters into puffer (replacing it), without
    // waiting; negative when the port is not open or its device went away.
    virtual std::int32_t SioGets(int port, std::string& puffer, int anzahl) = 0;
    // Next waiting character 0..255; -1 when none waits, another negative
    // value when the port is not open or its device went away.
    virtual std::int32_t SioGetc(int port) = 0;
    virtual std::int32_t SioRxClear(int port) = 0;
    // befehl 'S' sets, 'C' clears the line.
    virtual std::int32_t SioDTR(int port, char befehl) = 0;
    virtual std::int32_t SioRTS(int port, char befehl) = 0;
    // 'V' version, 'B' build.
    virtual std::int32_t SioInfo(char was) = 0;
    // The devices a COM number can be given (the "comdevice<n>" settings);
    // a stand-in without devices lists none.
    virtual std::vector<SeriellesGeraet> Geraete() { return {}; }
};

// Version line of the serial layer: "WSC: " version "-" build, hexadecimal.
std::string sio_versionszeile(SeriellePorts& s);

// Device path of COM n (1..8): the settings key "comdevice<n>" when set,
// else /dev/ttyUSB<n-1>.
std::string com_geraet(int comnummer, const Einstellungsspeicher* einstellungen);
// The settings key that names the device of COM n.
QString comdevice_schluessel(int comnummer);

// Real serial ports through QSerialPort.
class QtSeriell : public SeriellePorts {
public:
    explicit QtSeriell(const Einstellungsspeicher* einstellungen = nullptr);
    ~QtSeriell() override;
    std::int32_t SioBaud(int port, int baudcode) override;
    std::int32_t SioParms(int port, int paritaet, int stoppbits, int datenbits) override;
    std::int32_t SioReset(int port, int rx_groesse, int tx_groesse) override;
    std::int32_t SioDone(int port) override;
    std::int32_t SioPuts(int port, const std::string& text) override;
    std::int32_t SioPutc(int port, char zeichen) override;
    std::int32_t SioQueue(int port, const std::string& text) override;
    std::int32_t SioTxQue(int port) override;
    std::int32_t SioRxQue(int port) override;
    std::int32_t SioRxWait(int port, int ms) override;
    std::int32_t SioGets(int port, std::string& puffer, int anzahl) override;
    std::int32_t SioGetc(int port) override;
    std::int32_t SioRxClear(int port) override;
    std::int32_t SioDTR(int port, char befehl) override;
    std::int32_t SioRTS(int port, char befehl) override;
    std::int32_t SioInfo(char was) override;
    std::vector<SeriellesGeraet> Geraete() override { return serielle_geraete(); }

    static constexpr int kPorts = 8;

private:
    struct Impl;
    Impl* d_;
};

} // namespace rir
