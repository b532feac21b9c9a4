/*
 * Works out when each clock entry switches on each day slot of a year. The sun times of all slots
 * are computed first and each entry's texts are parsed once; then base time, offset, random shift
 * and limits are combined per slot and stored in 2-second units. The random numbers come from the
 * generator passed in, so the same project, year and generator state give the same table. The
 * fingerprint at the end is separate: it hashes the stored entry fields and depends on neither the
 * year nor the draws.
 */
#include "transfer/schaltzeiten.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "model/datum.h"
#include "model/hex.h"
#include "model/sonne.h"

namespace rir {

namespace {
// Empty and unreadable texts both give nullopt, so callers treat them alike; fractions of a second
// are cut off.
std::optional<int> sekunden(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const auto s = Zeit_nach_Sekunden(text);
    if (!s) return std::nullopt;
    return static_cast<int>(*s);
}

// One clock entry with its texts read once instead of once per day slot.
struct Eintrag {
    // Stays false on every early return of lesen, so an entry that could not be read fully does
    // not switch.
    bool schaltet = false;
    int modus = 0;
    int zeit = 0;                 // modes 0 and 1
    int versatz = 0;              // signed: earlier is negative
    std::optional<int> zufall_frueh, zufall_spaet, limite_frueh, limite_spaet;
    bool frueh_nicht_schalten = false, spaet_nicht_schalten = false;
};

Eintrag lesen(const Projekt& p, std::size_t e) {
    Eintrag x;
    // This applies to the sun modes too: their time comes from the sun tables, yet an empty
    // Uhr_Zeittext still turns the entry off.
    if (p.Uhr_Zeittext[e].empty()) return x;
    x.modus = p.Uhr_Astro_Modus[e];
    if (x.modus < 0 || x.modus > 5) return x;
    // Modes 0 and 1 use the entry's own time, 2 and 3 sunrise, 4 and 5 sunset. The odd mode of
    // each pair adds the random shift.
    if (x.modus <= 1) {
        const auto t = sekunden(p.Uhr_Zeittext[e]);
        if (!t) return x;
        x.zeit = *t;
    } else {
        // The text holds the amount and Uhr_Versatz_Art the sign; any kind but 1 or 2 leaves the
        // offset at 0.
        const auto v = sekunden(p.Uhr_Versatz[e]).value_or(0);
        if (p.Uhr_Versatz_Art[e] == 1) x.versatz = -v;
        else if (p.Uhr_Versatz_Art[e] == 2) x.versatz = v;
        x.limite_frueh = sekunden(p.Uhr_Limite_frueh[e]);
        x.limite_spaet = sekunden(p.Uhr_Limite_spaet[e]);
        x.frueh_nicht_schalten = p.Uhr_Limite_frueh_Art[e] == 1;
        x.spaet_nicht_schalten = p.Uhr_Limite_spaet_Art[e] == 1;
    }
    if (x.modus % 2 == 1) {
        x.zufall_frueh = sekunden(p.Uhr_Zufall_frueh[e]);
        x.zufall_spaet = sekunden(p.Uhr_Zufall_spaet[e]);
    }
    x.schaltet = true;
    return x;
}

// For a draw from 0 up to but not including 1, the + 1.0 makes the maximum itself reachable:
// maximum 600 and draw 0.5 give floor(300.5) = 300.
int ziehen(Zufall& zufall, int maximum) {
    const double u = static_cast<double>(zufall.naechste());
    return static_cast<int>(std::floor((maximum + 1.0) * u));
}

int als_sekunden(const Tageszeit& z) { return z.stunde * 3600 + z.minute * 60 + z.sekunde; }
} // namespace

void Init_flash_Schaltuhr_Zeiten_berechnen(const Projekt& p, Arbeitsdaten& a, int jahr, Zufall& zufall) {
    int aufgang[13][32] = {};
    int untergang[13][32] = {};
    for (int m = 1; m <= 12; ++m) {
        // In a 28-day February, slot 31 is 1 February plus 30 days, so it gets the sun times of 3
        // March.
        for (int d = 1; d <= 31; ++d) {
            // Days beyond the month's end count on into the next month.
            const DatumZeit tag = datum(jahr, m, 1) + (d - 1);
            const Tageszeit auf = Sonnenzeit_Ortszeit(true, tag);
            const Tageszeit unter = Sonnenzeit_Ortszeit(false, tag);
            a.Sonnenaufgang_Tabelle[static_cast<std::size_t>(m)][static_cast<std::size_t>(d)] = Sonnenzeit_Text(auf);
            a.Sonnenuntergang_Tabelle[static_cast<std::size_t>(m)][static_cast<std::size_t>(d)] = Sonnenzeit_Text(unter);
            aufgang[m][d] = als_sekunden(auf);
            untergang[m][d] = als_sekunden(unter);
        }
    }

    std::array<Eintrag, kSchaltzeiten> eintraege;
    for (std::size_t e = 0; e < kSchaltzeiten; ++e) eintraege[e] = lesen(p, e);

    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= 31; ++d) {
            auto& zeile = a.Schaltzeit_Tabelle[static_cast<std::size_t>(m)][static_cast<std::size_t>(d)];
            for (std::size_t e = 0; e < kSchaltzeiten; ++e) {
                const Eintrag& x = eintraege[e];
                if (!x.schaltet) {
                    zeile[e] = kKeinSchalten;
                    continue;
                }
                // Example for mode 3: sunrise 06:30:00 is 23400, offset -1800 gives 21600, 300
                // early and 120 late give 21420. An early limit of 06:00:00 raises that to 21600,
                // stored as 10800.
                long t = x.modus <= 1 ? x.zeit : x.modus <= 3 ? aufgang[m][d] : untergang[m][d];
                if (x.modus >= 2) t += x.versatz;
                if (x.modus % 2 == 1) {
                    // Separate statements fix the order of the two draws. A missing maximum draws
                    // nothing, so it also changes which numbers the later entries receive.
                    const int frueh = x.zufall_frueh ? ziehen(zufall, *x.zufall_frueh) : 0;
                    const int spaet = x.zufall_spaet ? ziehen(zufall, *x.zufall_spaet) : 0;
                    t = t - frueh + spaet;
                }
                if (x.modus >= 2) {
                    // The late limit is tested on the time the early one may have raised, so if
                    // the two contradict each other the late limit wins.
                    if (x.limite_frueh && *x.limite_frueh > t) {
                        if (x.frueh_nicht_schalten) {
                            zeile[e] = kKeinSchalten;
                            continue;
                        }
                        t = *x.limite_frueh;
                    }
                    if (x.limite_spaet && *x.limite_spaet < t) {
                        if (x.spaet_nicht_schalten) {
                            zeile[e] = kKeinSchalten;
                            continue;
                        }
                        t = *x.limite_spaet;
                    }
                }
                // Also a plain time beyond the day (only from a damaged file)
                // is kept within it, so the value always fits the day record.
                t = std::clamp(t, 0L, 86399L);
                // Integer division drops an odd second; 86399 becomes 43199, well below the
                // kKeinSchalten marker.
                zeile[e] = static_cast<double>(t / 2);
            }
        }
    }
}

std::uint64_t Schaltzeiten_Grundlage(const Projekt& p) {
    std::uint64_t h = 14695981039346656037ull;   // FNV-1a
    auto mischen = [&h](const std::string& t) {
        for (const char c : t) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        h = (h ^ 0xFFu) * 1099511628211ull;   // no byte of a text: the end of a field
    };
    // Field order is part of the hash, and the end mark in mischen keeps "1", "23" apart from
    // "12", "3". Uhr_Zweck is left out, so relabelling an entry does not change the result.
    for (std::size_t e = 0; e < kSchaltzeiten; ++e) {
        for (const auto* t : {&p.Uhr_Zeittext, &p.Uhr_Versatz, &p.Uhr_Limite_frueh, &p.Uhr_Limite_spaet,
                              &p.Uhr_Zufall_frueh, &p.Uhr_Zufall_spaet})
            mischen((*t)[e]);
        for (const auto* z : {&p.Uhr_Astro_Modus, &p.Uhr_Versatz_Art, &p.Uhr_Limite_frueh_Art, &p.Uhr_Limite_spaet_Art})
            mischen(std::to_string((*z)[e]));
    }
    return h;
}

} // namespace rir
