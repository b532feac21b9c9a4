#pragma once
// Checks an update file before anything reaches the controller: a file the
// boot loader would take only in part leaves the controller without an
// operating system, so it is refused as a whole.
#include <cstddef>
#include <string>
#include <string_view>

namespace rir {

struct Srecord_Pruefung {
    bool ok = false;
    int zeile = 0;                 // 1-based line of the first fault, as the file counts it; 0 for the file as a whole
    std::string grund;             // German, for the message box
    int datensaetze = 0;           // S1, S2 and S3 records
};

// Every line must be an S-record (S0 to S9 without S4) with a consistent
// length and a correct checksum, and at least one must be a data record.
// What firmware files carry around their records is no fault and is not
// checked: line ends of CR LF, LF or CR alone, spaces and tabs at a line's
// end, empty lines, a UTF-8 byte-order mark at the start and an end-of-file
// mark (Ctrl-Z) after the last record. The file is sent as it is.
Srecord_Pruefung Srecord_pruefen(std::string_view datei);

// Where the last record's own characters end: only what the check lets pass
// around records follows, so a boot loader that answers the end record may
// do so before those bytes are out.
std::size_t Srecord_datenende(std::string_view datei);

// The message for a refused file.
std::string Srecord_meldung(const Srecord_Pruefung& p);

// Larger files are not firmware and are refused before they are read.
constexpr std::size_t kUpdateDatei_Max = 16 * 1024 * 1024;

} // namespace rir
