/*
 * Turns a date text into a 16-bit day code: zahlfeld reads two-character fields at fixed
 * positions, Datum_zerlegen checks day and month, and Datumscode packs the fields into one number.
 * A refusal at either step is passed up as nullopt.
 */
#include "model/datumscode.h"

namespace rir {

namespace {
// Two characters as a decimal number; blanks around the digits are tolerated
// as in the time texts, anything else makes the field unreadable.
std::optional<int> zahlfeld(const std::string& t, std::size_t pos) {
    if (pos + 2 > t.size()) return std::nullopt;
    int wert = 0;
    int ziffern = 0;
    bool nach_ziffer_blank = false;
    for (std::size_t i = pos; i < pos + 2; ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            if (nach_ziffer_blank) return std::nullopt;
            wert = wert * 10 + (c - '0');
            ++ziffern;
        } else if (c == ' ') {
            if (ziffern > 0) nach_ziffer_blank = true;
        } else {
            return std::nullopt;
        }
    }
    if (ziffern == 0) return std::nullopt;
    return wert;
}
} // namespace

std::optional<Datumsfelder> Datum_zerlegen(const std::string& text) {
    const auto tag = zahlfeld(text, 0);
    const auto monat = zahlfeld(text, 3);
    if (!tag || !monat) return std::nullopt;
    // The day is not checked against its month: 31.02. passes and takes slot 61 of the year, just
    // before 1 March at 62.
    if (*tag < 1 || *tag > 31 || *monat < 1 || *monat > 12) return std::nullopt;
    Datumsfelder f{*tag, *monat, 0};
    if (text.size() == 10 || text.size() == 8) {
        const auto jahr = zahlfeld(text, text.size() == 10 ? 8 : 6);
        if (!jahr) return std::nullopt;
        f.jahr = *jahr;
    }
    return f;
}

std::optional<std::uint16_t> Datumscode(const std::string& text) {
    if (text.empty()) return kDatumscodeLeer;
    const auto f = Datum_zerlegen(text);
    if (!f) return std::nullopt;
    // 15.03.24 gives 24 * 372 + 2 * 31 + 14 = 9004. The largest code, 31.12.99, is 37199, so it
    // fits 16 bits and never equals kDatumscodeLeer.
    return static_cast<std::uint16_t>(f->jahr * 372 + (f->monat - 1) * 31 + (f->tag - 1));
}

} // namespace rir
