#pragma once
// The update of the controller's operating system as a sequence that the
// window drives and a test can run without it: check the chosen file, open
// the transport, wait for the boot loader's menu after the power cycle, erase
// ("a"), prepare ("b"), send the file, start ("*").
//
// Once the erase has been asked for, the controller has no working system
// until the file is in: from then on every failure, stop or lost link ends
// with a message that the update must be repeated, never with success. Sent
// whole (over the device server: taken by the server) is what the program
// knows of the file; the update counts as done only once the restarted
// controller answers on its command link with its version.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "link/update/bootloader_zeilen.h"
#include "link/update/updatetransport.h"
#include "model/melder.h"
#include "platform/uhr.h"

namespace rir {

struct Bootloader_Zeiten {
    int vor_oeffnen_ms = 1000;
    int nach_b_ms = 2000;
    int neustart_s = 15;
    // The boot loader's way is closed this long before the restart wait ends.
    int freigabe_ms = 2000;
    // While the file goes out, the wait of every other operation on the link
    // (its answer time): nothing leaving for that long is a stall. The window
    // takes it from the connection options.
    int antwort_ms = 2000;
};

// Asks the restarted controller for its version on the command link of the
// connection options ("V"): the version text, or nothing when it does not
// answer (a link that does not open has shown its message).
std::optional<std::string> Version_nach_Neustart(Leitung& l);

class Bootloader_Dialog {
public:
    enum class Ergebnis {
        Abgewiesen,        // no file, or a file that is not an update: nothing was opened
        NichtGeoeffnet,    // the transport could not be opened
        Abgebrochen,       // stopped before the erase: the controller is unchanged
        Fehlgeschlagen,    // stopped or failed after the erase: the update must be repeated
        Unbestaetigt,      // the file went out whole, but the restarted controller did not answer
        Erfolgreich,       // ... and it answered with its version
    };
    // Asks the restarted controller for its version (Version_nach_Neustart).
    using Versionsabfrage = std::function<std::optional<std::string>()>;

    static constexpr const char* Bootloader_Menuezeile = kBootloader_Menuezeile;

    Bootloader_Dialog(Updateanzeige& anzeige, Melder& melder, Uhr& uhr, Versionsabfrage version,
                      Bootloader_Zeiten zeiten = {})
        : anzeige_(anzeige), melder_(melder), uhr_(uhr), version_(std::move(version)), zeiten_(zeiten) {}

    // The window's stop flag; 1 once the user has asked to stop.
    std::int16_t Stop_Update = 0;

    // Runs the update with the chosen file (steps 5 on, after the file dialog).
    // verzoegerung_ms matters to the COM transport only.
    Ergebnis ausfuehren(const std::string& Update_Datei, Updatetransport& t, int verzoegerung_ms);

    // Checks the path's marker, reads the file and checks every record. On
    // failure the message has been shown and datei is untouched.
    bool datei_pruefen(const std::string& Update_Datei, std::string& datei);

    // True from the moment "a" was sent until the update ended.
    bool geloescht() const { return geloescht_; }

    // The version the restarted controller reported, "" before.
    const std::string& version() const { return version_text_; }

private:
    enum class Warten { Zeile, Stop, Getrennt };
    // Waits for the menu line as long as it takes: until it comes, the user
    // stops, or the link is gone.
    Warten menue_abwarten(Updatetransport& t);
    Ergebnis fehlschlag(Updatetransport& t, const std::string& grund);
    Ergebnis neustart_pruefen(bool geraeteserver);
    void eintrag(const std::string& text) { anzeige_.protokoll(text + "\r\n"); }

    Updateanzeige& anzeige_;
    Melder& melder_;
    Uhr& uhr_;
    Versionsabfrage version_;
    Bootloader_Zeiten zeiten_;
    bool geloescht_ = false;
    std::string version_text_;
};

} // namespace rir
