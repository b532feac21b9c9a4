#pragma once
// The two ways the update reaches the controller's boot loader: the COM port
// of the connection options with the paced download, or the first serial port
// of the serial device server through its driver. Both offer the dialogue the
// same operations.
#include <cstdint>
#include <memory>
#include <string>

#include "link/leitung.h"
#include "link/update/dateiquittung.h"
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

// How the file went out. It counts as sent only once the boot loader has
// taken every record and confirmed the file (Dateiquittung), which the
// dialogue awaits; the count entry is shown only then.
struct Sendeergebnis {
    // Angehalten: the sender stopped because the boot loader no longer takes
    // the file (silent, or started anew); the Dateiquittung says which.
    enum Art { Fertig, Angehalten, Abgebrochen, Fehler } art = Fertig;
    std::string grund;             // for Fehler
    std::string zaehlzeile;        // count entry after "Datenübertragung fertig", "" for none
};

// The boot loader's line once the file's end record is in, before its menu.
inline constexpr const char* kEmpfang_beendet = "Empfang beendet";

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
    // Hands the file over, never more than the boot loader's marks allow
    // ahead, and gives every byte the boot loader sends meanwhile to q.
    virtual Sendeergebnis datei_senden(const std::string& datei, int verzoegerung_ms, const std::int16_t& stop,
                                       Updateanzeige& anzeige, Dateiquittung& q) = 0;
    // false when the link turned out to be gone.
    virtual bool leitungen_abwerfen() = 0;
    virtual void aufraeumen() = 0;
};

// COM port: Verbindung_oeffnen, the serial-port library and the paced download.
class ComTransport : public Updatetransport {
public:
    explicit ComTransport(Leitung& l) : l_(l), sender_(l.sio, l.uhr) {}
    bool oeffnen() override;
    void empfang_leeren() override;
    int byte_lesen() override;
    bool taste_senden(char taste) override;
    Sendeergebnis datei_senden(const std::string& datei, int verzoegerung_ms, const std::int16_t& stop,
                               Updateanzeige& anzeige, Dateiquittung& q) override;
    bool leitungen_abwerfen() override;
    void aufraeumen() override;

private:
    int port() const { return l_.v.Comport - 1; }
    Leitung& l_;
    Taktsender sender_;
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
    Sendeergebnis datei_senden(const std::string& datei, int verzoegerung_ms, const std::int16_t& stop,
                               Updateanzeige& anzeige, Dateiquittung& q) override;
    bool leitungen_abwerfen() override;
    void aufraeumen() override;

    std::int16_t IPSerial_Port = -1;

private:
    Nsio& nsio_;
    std::string server_;
    Melder& melder_;
    Uhr& uhr_;
    std::int32_t& status_;
    bool offen_ = false;
};

} // namespace rir
