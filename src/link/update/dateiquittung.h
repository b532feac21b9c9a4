#pragma once
// What the boot loader took of the update file. It answers every record (a
// line of the file) it has taken with one mark, and the end record with the
// mark, "Empfang beendet" and its menu. Only those marks count: the bar shows
// the records they stand for, never what was merely handed to the line or to
// the network, and the sender keeps at most kFenster bytes ahead of them, so a
// boot loader that stops taking soon stops the sender.
//
// Silence: a record sent whole and not answered within the link's answer time
// (or, once every record is answered, no confirmation within it) is a boot
// loader that no longer answers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/uhr.h"

namespace rir {

class Updateanzeige;

class Dateiquittung {
public:
    static constexpr char kMarke = '.';
    static constexpr std::size_t kFenster = 4096;

    Dateiquittung(const std::string& datei, Updateanzeige& anzeige, Uhr& uhr, int antwort_ms);

    // The bar follows the marks from now on (the device server's transfer
    // shows one): its range is the file, in hundreds of characters.
    void balken_zeigen();

    // A byte from the boot loader: logged (from 13 on, without a line
    // break), a sign of life, and a mark (on a line of marks only) counts the
    // next record as taken.
    void empfangen(int byte);
    // The sender has handed the first n bytes of the file over.
    void uebergeben(std::size_t n);
    // Whether the sender may hand byte n over now.
    bool darf_senden(std::size_t n) const;

    std::size_t saetze() const { return enden_.size(); }
    std::size_t quittiert() const { return quittiert_; }
    // Bytes of the file the answered records cover.
    std::size_t genommen() const { return quittiert_ == 0 ? 0 : enden_[quittiert_ - 1]; }
    bool vollstaendig() const { return quittiert_ >= enden_.size(); }
    // "Empfang beendet", then the menu line.
    bool bestaetigt() const { return bestaetigt_; }
    // The menu line without the confirmation: the boot loader started anew.
    bool neu_gestartet() const { return neustart_; }
    bool verstummt() const;
    // One wait between polls while the boot loader has nothing to say.
    void ruhen();

private:
    void zeile_pruefen();

    Updateanzeige& anzeige_;
    Uhr& uhr_;
    int antwort_ms_;
    std::vector<std::size_t> enden_;          // per record: the end of its line, line end included
    std::vector<std::int64_t> uebergeben_ms_; // per record: when its last byte was handed over, -1 before
    std::size_t quittiert_ = 0, uebergeben_ = 0, naechstes_ = 0;   // naechstes_: first record not yet out whole
    std::int64_t lebenszeichen_ms_;
    std::string zeile_;
    bool nur_marken_ = true, beendet_ = false, bestaetigt_ = false, neustart_ = false, balken_ = false;
};

// The last line of the boot loader's menu, and whether a line it sent holds
// it (not at its start: a line that begins with it does not count).
inline constexpr const char* kBootloader_Menuezeile = "Quit Bootloader and start VEVavezov-K10";
bool ist_menuezeile(const std::string& zeile);

} // namespace rir
