#pragma once
// The two ways the update reaches the controller's boot loader: the COM port
// of the connection options with the paced download, or the first serial port
// of the serial device server through its driver. Both offer the dialogue the
// same operations.
#include <cstdint>
#include <memory>
#include <string>

#include "link/leitung.h"
#include "link/update/taktsender.h"
#include "platform/nsio.h"

namespace rir {

// What the dialogue shows while the file goes out.
class Updateanzeige {
public:
    virtual ~Updateanzeige() = default;
    // Step labels 1 to 6.
    virtual void schritt(int nummer, const std::string& text) = 0;
    // Appends to the log (line ends are part of the text).
    virtual void protokoll(const std::string& text) = 0;
    // Progress as the bar shows it: a fractional maximum and value.
    virtual void fortschritt_bereich(double maximum) = 0;
    virtual void fortschritt(double wert) = 0;
    virtual void fortschritt_zeigen(bool) {}
    virtual void sanduhr(bool) {}
    virtual void schliessen_moeglich(bool) {}
    virtual void dateipfad(const std::string&) {}
    // The delay for the COM transfer as the window's options show it when the
    // file starts to go out; they stay usable while the update runs.
    virtual int ascii_verzoegerung(int bisher) { return bisher; }
};

// How the file went out. Fertig: every byte left this computer (the port or
// the network took it); what the boot loader made of it only the restarted
// controller can tell.
struct Sendeergebnis {
    enum Art { Fertig, Abgebrochen, Fehler } art = Fertig;
    std::string grund;             // for Fehler, in words
    std::string zaehlzeile;        // count entry after the end entry, "" for none
};

// Every word the update says of how far the file got, in the terms of the way
// it took. Over the COM port the program sees each character leave on the
// line; over the device server it sees only what the server acknowledged, not
// what the server handed on to the boot loader: a boot loader that stopped
// taking half way leaves the rest in the server unseen.
enum class Dateistand {
    Ende,           // the log entry once the last byte is out
    Zaehlung,       // the count entry after it (device server only; "" over COM)
    Schritt,        // label 6 before the restart
    Neustart,       // label 6 while the controller restarts
    Keine_Antwort,  // the box when the restarted controller does not answer: its first clause
    Teil,           // the count told with a failure: "... wurden n von m Zeichen"
};
std::string Dateistand_text(bool geraeteserver, Dateistand stand, std::int64_t zeichen = 0, std::int64_t von = 0);

class Updatetransport {
public:
    virtual ~Updatetransport() = default;
    // Opens the way to the boot loader; on failure its message has been shown.
    virtual bool oeffnen() = 0;
    virtual void empfang_leeren() = 0;
    // A received byte 0..255; kKeins when none waits; kGetrennt once the link is gone.
    static constexpr int kKeins = -1, kGetrennt = -2;
    virtual int byte_lesen() = 0;
    // false when the key did not go out.
    virtual bool taste_senden(char taste) = 0;
    // Sends the file as fast as the way allows (the chosen character delay on
    // the COM port, the flow control of the device server) and no slower,
    // while the bar shows what left this computer and what the boot loader
    // sends is logged. It fails when the link drops, when the boot loader
    // shows its menu before the file is out (it started anew), and when
    // nothing leaves for antwort_ms (the way holds the file back: the count
    // sent is told).
    virtual Sendeergebnis datei_senden(const std::string& datei, int verzoegerung_ms, const std::int16_t& stop,
                                       Updateanzeige& anzeige, Uhr& uhr, int antwort_ms);
    // false when the link turned out to be gone.
    virtual bool leitungen_abwerfen() = 0;
    virtual void aufraeumen() = 0;
    // The way ends at a serial device server, which acknowledges what it takes
    // in, not what it hands on.
    virtual bool ueber_geraeteserver() const { return false; }

protected:
    // The steps of datei_senden a way fills in. Every count is of the file's
    // bytes; a negative result is the link's error code (the link is gone).
    // Log entries and set-up before the first byte.
    virtual void senden_vorbereiten(const std::string& datei, int verzoegerung_ms, Updateanzeige& anzeige) = 0;
    // Hands over what the way takes now (and paces it): the bytes handed over.
    virtual std::int64_t senden_weiter() = 0;
    // Bytes that left this computer.
    virtual std::int64_t ausgegangen() = 0;
    // After the loop, whatever its end: closing log entries; the count entry.
    virtual std::string senden_beenden(Updateanzeige&, bool ganz) = 0;
    // The link's last error in words.
    virtual std::string getrennt_text() const = 0;
};

// COM port: Verbindung_oeffnen, the serial-port library and the paced download.
class ComTransport : public Updatetransport {
public:
    explicit ComTransport(Leitung& l) : l_(l), sender_(l.sio, l.uhr) {}
    bool oeffnen() override;
    void empfang_leeren() override;
    int byte_lesen() override;
    bool taste_senden(char taste) override;
    bool leitungen_abwerfen() override;
    void aufraeumen() override;

protected:
    void senden_vorbereiten(const std::string& datei, int verzoegerung_ms, Updateanzeige& anzeige) override;
    std::int64_t senden_weiter() override;
    std::int64_t ausgegangen() override;
    std::string senden_beenden(Updateanzeige& anzeige, bool ganz) override;
    std::string getrennt_text() const override;

private:
    int port() const { return l_.v.Comport - 1; }
    Leitung& l_;
    Taktsender sender_;
    std::int32_t fehler_ = 0;   // the port's last error
};

// Serial device server: its first serial port through the driver.
class NsioTransport : public Updatetransport {
public:
    NsioTransport(Nsio& treiber, std::string server, Melder& melder, Uhr& uhr, std::int32_t& dll_status)
        : nsio_(treiber), server_(std::move(server)), melder_(melder), uhr_(uhr), status_(dll_status) {}
    bool oeffnen() override;
    void empfang_leeren() override;
    int byte_lesen() override;
    bool taste_senden(char taste) override;
    bool leitungen_abwerfen() override;
    void aufraeumen() override;
    bool ueber_geraeteserver() const override { return true; }

    std::int16_t IPSerial_Port = -1;

protected:
    void senden_vorbereiten(const std::string& datei, int verzoegerung_ms, Updateanzeige& anzeige) override;
    std::int64_t senden_weiter() override;
    std::int64_t ausgegangen() override;
    std::string senden_beenden(Updateanzeige& anzeige, bool ganz) override;
    std::string getrennt_text() const override;

private:
    Nsio& nsio_;
    std::string server_;
    Melder& melder_;
    Uhr& uhr_;
    std::int32_t& status_;
    bool offen_ = false;
    const std::string* datei_ = nullptr;
    std::size_t geschrieben_ = 0;
};

} // namespace rir
