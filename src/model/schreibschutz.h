#pragma once
// A file that the user has write-protected must not be replaced. Files are
// written to a temporary file and renamed over the old one, which the file
// system allows whatever the old file's own protection; so the writers ask
// first.
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "text/textdatei.h"

namespace rir {

// False, with the failure in `f`, when `pfad` exists and cannot be replaced:
// it is write-protected or a folder.
inline bool ersetzbar(const std::string& pfad, Dateifehler& f) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto st = fs::status(pfad, ec);
    if (ec || !fs::exists(st)) return true;
    if (fs::is_directory(st)) {
        f = Dateifehler{EISDIR, fehlerbeschreibung(EISDIR)};
        return false;
    }
    if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) {
        f = Dateifehler{EACCES, fehlerbeschreibung(EACCES)};
        return false;
    }
    return true;
}

} // namespace rir
