/*
 * Copies a camera's settings between the project's per-field arrays and one fixed-order array, and
 * joins that array into the tagged record. The table Projekt::kKameraFelder sets the field order
 * for reading and writing, so the record's tag numbers follow it too. The key list and the hint
 * share one walk over the key devices and split its keys by the same test, Kameratasten_Eingang.
 * No state is kept between calls, and only Kamera_schreiben changes the project.
 */
#include "app/kamera.h"

#include <cctype>

#include "model/eingangstabellen.h"
#include "model/zahltext.h"

namespace rir {

namespace {
// Two digits are patched into the template, so field 7 gives "@07#"; this holds for 0 to 99.
std::string tag(int feld) {
    std::string t = "@00#";
    t[1] = static_cast<char>('0' + feld / 10);
    t[2] = static_cast<char>('0' + feld % 10);
    return t;
}
} // namespace

// The camera index c is not checked here; the caller must pass one the project's arrays hold.
Kamera_Einstellungen Kamera_lesen(const Projekt& p, int c) {
    Kamera_Einstellungen e;
    for (std::size_t f = 0; f < e.size(); ++f) e[f] = (p.*Projekt::kKameraFelder[f])[static_cast<std::size_t>(c)];
    return e;
}

void Kamera_schreiben(Projekt& p, int c, const Kamera_Einstellungen& e) {
    for (std::size_t f = 0; f < e.size(); ++f) (p.*Projekt::kKameraFelder[f])[static_cast<std::size_t>(c)] = e[f];
}

std::string Kamera_Datensatz_bilden(const Kamera_Einstellungen& e) {
    std::string r;
    for (std::size_t f = 0; f < e.size(); ++f) {
        r += e[f];
        // The tag follows its field even when that is empty, so a record carries fourteen tags in
        // fixed order.
        r += tag(static_cast<int>(f) + 1);
    }
    return r;
}

std::string Kamera_Datensatz_bilden(const Projekt& p, int c) { return Kamera_Datensatz_bilden(Kamera_lesen(p, c)); }

bool enthaelt_Kameratag(const std::string& wert) {
    for (int f = 1; f <= 14; ++f)
        if (wert.find(tag(f)) != std::string::npos) return true;
    return false;
}

const char* Kameratyp_Text(int code) {
    static const char* const texte[kKameratypen] = {"-", "Axis", "Mobotix", "Panasonic"};
    return code >= 0 && code < kKameratypen ? texte[code] : "";
}

Kameratyp_Felder Kameratyp_anwenden(int code, int c) {
    static const char* const modelle[kKameratypen] = {"", "axis.m1054.w", "mobotix.t24", "panasonic.bb.hcm5xx"};
    if (code < 1 || code >= kKameratypen) return {};
    // Each camera gets a block of eight ports: camera 1 has control port 60008 and pool 60010 to
    // 60015, and camera 2 starts at 60016.
    return {modelle[code], std::to_string(60000 + 8 * c), std::to_string(60002 + 8 * c)};
}

int Kamerafunktionen_kodieren(const Kamerafunktionen& f) {
    static const int bits[6] = {kVideoIn, kAudioIn, kAudioOut, kPanTilt, kZoom, kPresets};
    int s = 0;
    for (int i = 0; i < 6; ++i)
        if (f[static_cast<std::size_t>(i)]) s += bits[i];
    return s;
}

Kamerafunktionen Kamerafunktionen_dekodieren(long long summe) {
    Kamerafunktionen f{};
    // Highest bit first, each taken off the remainder when it fits.
    static const int reihenfolge[6] = {5, 4, 3, 2, 1, 0};
    // Must match the order in Kamerafunktionen_kodieren, since both index the same boxes.
    static const int bits[6] = {kVideoIn, kAudioIn, kAudioOut, kPanTilt, kZoom, kPresets};
    long long rest = summe;
    for (int i : reihenfolge) {
        // Each bit exceeds the sum of the lower ones, so encoded sums decode exactly: 4352 takes
        // 4096, then 256. This is no bit mask: a stray 2048 would tick 1024, 512 and 256.
        if (rest >= bits[i]) {
            f[static_cast<std::size_t>(i)] = true;
            rest -= bits[i];
        }
    }
    return f;
}

long long Kamera_Zahl(const std::string& wert) {
    std::size_t i = 0;
    while (i < wert.size() && wert[i] == ' ') ++i;
    bool minus = false;
    if (i < wert.size() && (wert[i] == '+' || wert[i] == '-')) minus = wert[i++] == '-';
    long long z = 0;
    for (; i < wert.size() && std::isdigit(static_cast<unsigned char>(wert[i])); ++i) {
        z = z * 10 + (wert[i] - '0');
        // Stops long digit strings before they overflow; the result is then merely huge, not
        // exact.
        if (z > 1'000'000'000'000LL) break;
    }
    return minus ? -z : z;
}

std::optional<int> Kamera_Streampool_Port(const std::string& wert) {
    if (wert.empty()) return 0;
    // Five digits at most keep the sum within int; leading zeros count towards the length.
    if (wert.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : wert) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port > kStreampool_hoechster) return std::nullopt;
    return port;
}

bool Kamera_ohne_Taste(const std::string& wert) { return wert.empty() || wert == "0"; }

std::optional<int> Kamera_Tasteneingang(const std::string& wert) { return Kameratasten_Eingang(wert); }

namespace {
// The named keys of the camera-page key devices, each with its input, in
// list order: only the devices' own keys, a slot past them is a neighbour's.
template <class F> void benannte_tasten(const Projekt& p, F f) {
    for (const int d : Apparate_vom_Typ(p, kKameraseiten_Tasten))
        for (const Apparattaste& t : Apparat_Tasten(p, d / 16, d % 16)) {
            // A negative slot would become a huge index in the cast below.
            if (t.slot < 0) continue;
            const std::string& text = p.Tasten_Text[static_cast<std::size_t>(t.slot)];
            // A false from f ends the whole walk, not just this device; unnamed keys never reach
            // f.
            if (!text.empty() && !f(t.eingang, text)) return;
        }
}
} // namespace

std::vector<Kamerataste> Kameratasten(const Projekt& p) {
    std::vector<Kamerataste> r;
    benannte_tasten(p, [&](int e, const std::string& text) {
        // True here means skip this key and go on; false below ends the walk at the limit.
        if (!Kameratasten_Eingang(std::to_string(e))) return true;
        if (static_cast<int>(r.size()) >= kKamerataste_max) return false;
        r.push_back({e, text});
        return true;
    });
    return r;
}

std::string Kameratasten_Hinweis(const Projekt& p) {
    std::string s;
    benannte_tasten(p, [&](int e, const std::string& text) {
        if (Kameratasten_Eingang(std::to_string(e))) return true;
        s = "Die Taste \"" + text + "\" (Adresse 0, Taste 1) fehlt in den Listen: Der Wert 0 bedeutet in den " +
            "Kameraeinstellungen keine Taste, darum kann keine Kamera den Eingang 0 nennen. Geben Sie ihrem " +
            "Apparat im Installationsbaum eine andere Adresse, um sie zu wählen.";
        // The first left-out key is enough for the hint.
        return false;
    });
    return s;
}

bool Kamera_aktiv(const std::string& wert) { return Kamera_Zahl(wert) == 1; }

} // namespace rir
