#pragma once
// The update of the controller's operating system as a sequence that the
// window drives and a test can run without it: check the chosen file, open
// the transport, wait for the boot loader's menu after the power cycle, erase
// ("a"), prepare ("b"), send the file, start ("*").
//
// Once the erase has been asked for, the controller has no working system
// until the file is in: from then on every failure, stop or lost link ends
// with a message that the update must be repeated, never with success. The
// file counts as in only when the boot loader has confirmed it.
#include <cstdint>
#include <string>

#include "link/update/updatetransport.h"
#include "model/melder.h"
#include "platform/uhr.h"

namespace rir {

struct Bootloader_Zeiten {
    int vor_oeffnen_ms = 1000;
    int nach_b_ms = 2000;
    int neustart_s = 15;
    // The boot loader must show its menu again this long after "a" at the
    // latest: it shows it only once the erase has ended.
    int loeschen_ms = 120000;
    // While the file goes out, the wait of every other operation on the link
    // (its answer time): for the mark of a record sent whole, and for the
    // confirmation once every record is marked. The window takes it from the
    // connection options.
    int antwort_ms = 2000;
};

class Bootloader_Dialog {
public:
    enum class Ergebnis {
        Abgewiesen,        // no file, or a file that is not an update: nothing was opened
        NichtGeoeffnet,    // the transport could not be opened
        Abgebrochen,       // stopped before the erase: the controller is unchanged
        Fehlgeschlagen,    // stopped or failed after the erase: the update must be repeated
        Erfolgreich,
    };

    static constexpr const char* Bootloader_Menuezeile = kBootloader_Menuezeile;

    Bootloader_Dialog(Updateanzeige& anzeige, Melder& melder, Uhr& uhr, Bootloader_Zeiten zeiten = {})
        : anzeige_(anzeige), melder_(melder), uhr_(uhr), zeiten_(zeiten) {}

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

private:
    enum class Warten { Zeile, Stop, Getrennt, Frist, Neustart };
    Warten menue_abwarten(Updatetransport& t, int frist_ms);
    // After the file: the marks still to come, "Empfang beendet", then the
    // menu line (Zeile); a menu without the confirmation is a boot loader that
    // started anew (Neustart), silence for the answer time is Frist.
    Warten bestaetigung_abwarten(Updatetransport& t, Dateiquittung& q);
    // One line from the boot loader as the menu wait reads it; logged.
    Warten zeile_lesen(Updatetransport& t, std::int64_t start, int frist_ms, std::string& zeile);
    Ergebnis fehlschlag(Updatetransport& t, const std::string& grund);
    void eintrag(const std::string& text) { anzeige_.protokoll(text + "\r\n"); }

    Updateanzeige& anzeige_;
    Melder& melder_;
    Uhr& uhr_;
    Bootloader_Zeiten zeiten_;
    bool geloescht_ = false;
    bool datei_begonnen_ = false;   // the file has begun to go out and is not yet confirmed
};

} // namespace rir
