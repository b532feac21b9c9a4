/*
 * Reads typed times, thresholds and dates and tells why a time is refused. Zeittext_lesen splits a
 * text with Zeichen_teilen, turns its parts into numbers with ziffern and hands back seconds or
 * the first fault; the other time checks build on that result. Datumsfeld_lesen shares ziffern,
 * while Wetterschwelle_lesen handles sign and digits itself. No function here keeps state between
 * calls.
 */
#include "model/wertpruefung.h"

#include <cctype>

namespace rir {

namespace {

// Digits only, as a number.
std::optional<int> ziffern(const std::string& t) {
    if (t.empty()) return std::nullopt;
    // Callers must keep the text short: times pass two characters and dates at most four, so w
    // ends at 9999 or below.
    int w = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        w = w * 10 + (c - '0');
    }
    return w;
}

} // namespace

std::vector<std::string> Zeichen_teilen(const std::string& t) {
    std::vector<std::string> z;
    for (std::size_t i = 0; i < t.size();) {
        const auto c = static_cast<unsigned char>(t[i]);
        const std::size_t laenge = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // Starting one past i makes every round advance. The loop stops at the first byte that is
        // no continuation byte, so a cut-off sequence does not swallow its neighbour: C3 followed
        // by "A" gives two entries.
        std::size_t j = i + 1;
        while (j < t.size() && j < i + laenge && (static_cast<unsigned char>(t[j]) & 0xC0) == 0x80) ++j;
        z.push_back(t.substr(i, j - i));
        i = j;
    }
    return z;
}

Zeitlesung Zeittext_lesen(const std::string& text, int hoechste_stunde) {
    // The form counts characters, so a typed umlaut is one character and
    // fails as "no number" in its part rather than as a wrong length.
    const std::vector<std::string> z = Zeichen_teilen(text);
    Zeitlesung l;
    // The size test has to stand first, since it makes the indexes up to z[7] valid.
    if (z.size() != 8 || z[2] != "." || z[5] != ".") {
        l.fehler = Zeitfehler::Form;
        return l;
    }
    const auto h = ziffern(z[0] + z[1]), m = ziffern(z[3] + z[4]), s = ziffern(z[6] + z[7]);
    // A part that is not all digits counts as a fault of that part, so "ab.00.00" gives Stunde. A
    // good text becomes seconds: 12.34.56 is 43200 + 2040 + 56 = 45296.
    if (!h || *h > hoechste_stunde) l.fehler = Zeitfehler::Stunde;
    else if (!m || *m > 59) l.fehler = Zeitfehler::Minute;
    else if (!s || *s > 59) l.fehler = Zeitfehler::Sekunde;
    else l.sekunden = *h * 3600 + *m * 60 + *s;
    return l;
}

std::string Zeitfehler_Text(Zeitfehler f, const std::string& form) {
    switch (f) {
    case Zeitfehler::Keiner: return {};
    case Zeitfehler::Form: return form;
    case Zeitfehler::Stunde: return "Stunde zu gross";
    case Zeitfehler::Minute: return "Minute zu gross";
    case Zeitfehler::Sekunde: return "Sekunde zu gross";
    }
    return form;
}

bool Timerzeit_gueltig(const std::string& text) {
    return text.empty() || Zeittext_lesen(text, kTimerzeit_hoechste_Stunde).fehler == Zeitfehler::Keiner;
}

std::string Wetterlogik_Pruefe_Zeit(const std::string& t) {
    return Zeitfehler_Text(Zeittext_lesen(t).fehler, "Richtig: hh.mm.ss");
}

Zeitfeld_Ergebnis Zeitfeld_pruefen(const std::string& text, const std::string& wort) {
    Zeitfeld_Ergebnis e;
    e.danach = text;
    if (text.empty() || text == wort) return e;
    const Zeitlesung l = Zeittext_lesen(text);
    if (l.fehler != Zeitfehler::Keiner) {
        e.art = Zeitfeld_Ergebnis::Fehler;
        e.anzeige = Zeitfehler_Text(l.fehler, "Richtig: hh.mm.ss");
        e.meldung = "Bitte Eingabe korrigieren";
        e.danach.clear();
        return e;
    }
    const int sekunden = l.sekunden;
    // 7199 is 01.59.59, so 02.00.00 with its 7200 seconds is the first time replaced.
    if (sekunden > 7199) {
        e.art = Zeitfeld_Ergebnis::Maximum;
        e.anzeige = e.danach = "01.59.59";
        e.meldung = "Maximalwert eingesetzt";
    } else if (sekunden < 1) {
        // Only 00.00.00 gets here, because a time that was read is not negative.
        e.art = Zeitfeld_Ergebnis::Minimum;
        e.anzeige = e.danach = "00.00.01";
        e.meldung = "Minimalwert eingesetzt";
    }
    return e;
}

std::optional<long> Wetterschwelle_lesen(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    const std::size_t e = text.find_last_not_of(' ');
    if (i == std::string::npos) return std::nullopt;
    bool negativ = false;
    if (text[i] == '-' || text[i] == '+') negativ = text[i++] == '-';
    // A sign with nothing after it ends here. A blank between sign and digits, as in "- 5", fails
    // in the loop instead.
    if (i > e) return std::nullopt;
    long wert = 0;
    for (; i <= e; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        wert = wert * 10 + (text[i] - '0');
        // Tested after each digit, so wert never exceeds 10000009 and cannot overflow even a
        // 32-bit long. 1000000 itself still passes.
        if (wert > 1000000) return std::nullopt;
    }
    return negativ ? -wert : wert;
}

std::optional<Kalendertag> Datumsfeld_lesen(const std::string& t) {
    // The length test protects the indexes 2 and 5 below and leaves two or four characters for the
    // year.
    if (t.size() != 8 && t.size() != 10) return std::nullopt;
    if (t[2] != '.' || t[5] != '.') return std::nullopt;
    const auto tag = ziffern(t.substr(0, 2)), monat = ziffern(t.substr(3, 2)), jahr = ziffern(t.substr(6));
    if (!tag || !monat || !jahr) return std::nullopt;
    Kalendertag d{*jahr, *monat, *tag};
    // Only the short form gets a century; a year typed as "0029" stays 29 for the date check.
    if (t.size() == 8) d.jahr += d.jahr < 30 ? 2000 : 1900;
    if (!gueltiges_datum(d.jahr, d.monat, d.tag)) return std::nullopt;
    return d;
}

bool Umstelldatum_gueltig(const std::string& text) { return text.empty() || Datumsfeld_lesen(text).has_value(); }

} // namespace rir
