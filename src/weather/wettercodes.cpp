#include "weather/wettercodes.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <vector>

namespace rir {

const std::array<const char*, 3> kWettervergleich_Liste = {"nicht prüfen", "kleiner als", "grösser als"};
const std::array<const char*, 3> kWettervergleich_Zusammenfassung = {"---", "kleiner als", "grösser als"};
const std::array<const char*, 9> kWindrichtung_Liste = {"nicht prüfen", "Ost",     "Süd",     "West",    "Nord",
                                                        "Südost",       "Südwest", "Nordost", "Nordwest"};
const std::array<const char*, 3> kNiederschlag_Liste = {"nicht prüfen", "ja", "nein"};
const std::array<const char*, 2> kSensordefekt_Liste = {"nein", "ja"};
const std::array<const char*, 2> kUndOder_Liste = {"ODER", "UND"};
const std::array<const char*, 2> kUndOder_Satz = {"ODER: Auslösen sobald EINE Bedingung erfüllt ist",
                                                  "UND: Auslösen nur wenn ALLE alle Bedingungen erfüllt sind"};
const std::array<const char*, 2> kStartmodus_Liste = {"Erst bei Zustandsänderung ausführen", "Sofort ausführen"};

const std::array<Wetterwert, 7> kWetterwerte = {{
    {"Sonne Ost", "Wenn Sonne Ost", "kLux", " kLux", 0, 95, 10},
    {"Sonne Süd", "wenn Sonne Süd", "kLux", " kLux", 0, 95, 10},
    {"Sonne West", "wenn Sonne West", "kLux", " kLux", 0, 95, 10},
    {"Tageslicht", "wenn Tageslicht", "Lux", " Lux", 0, 249, 10},
    {"Aussentemp.", "wenn Aussentemp.", "° C", " °C", -20, 50, 5},
    {"Innentemp.", "wenn Innentemp.", "° C", " °C", 0, 50, 5},
    {"Windgeschw.", "wenn Windgeschw.", "m/s", " m/s", 0, 20, 5},
}};

const std::array<const char*, 11> kBedingung_Zeilen = {"Sonne Ost",   "Sonne Süd",  "Sonne West",   "Tageslicht",
                                                       "Aussentemp.", "Innentemp.", "Windgeschw.",  "Windrichtung",
                                                       "Niederschlag", "Sensor defekt", "UND/ODER"};

std::string& Wetter_Schwelle(Projekt& p, int k, int n) {
    return (p.*Projekt::kWetterTexte[static_cast<std::size_t>(2 + k)])[static_cast<std::size_t>(n)];
}

i16& Wetter_Vergleich(Projekt& p, int k, int n) {
    return (p.*Projekt::kWetterZahlen[static_cast<std::size_t>(1 + k)])[static_cast<std::size_t>(n)];
}

std::string Ausgang_Eintrag(const std::string& name, int ausgang) {
    return "O" + std::to_string(ausgang / 8) + "-" + std::to_string(ausgang % 8) + ": " + name;
}

std::string Zahl_Text(double wert, char dezimal) {
    char b[40];
    std::snprintf(b, sizeof b, "%.15g", wert);
    std::string s = b;
    if (s == "-0") s = "0";
    for (char& c : s)
        if (c == '.') c = dezimal;
    return s;
}

std::string Schieber_Text(int k, int wert, char dezimal) {
    std::string s = std::to_string(wert) + kWetterwerte[static_cast<std::size_t>(k)].einheit;
    if (k == 6) s += " = " + Zahl_Text(wert * 3.6, dezimal) + " km/h";
    return s;
}

namespace {

// A two-character field read as a whole number: blanks around it and a sign
// are allowed, anything else is no number.
std::optional<int> zahl(const std::string& t) {
    std::size_t a = 0, e = t.size();
    while (a < e && t[a] == ' ') ++a;
    while (e > a && t[e - 1] == ' ') --e;
    if (a == e) return std::nullopt;
    bool negativ = false;
    if (t[a] == '-' || t[a] == '+') {
        negativ = t[a] == '-';
        ++a;
    }
    if (a == e) return std::nullopt;
    int w = 0;
    for (std::size_t i = a; i < e; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
        w = w * 10 + (t[i] - '0');
    }
    return negativ ? -w : w;
}

} // namespace

namespace {

// The characters of a UTF-8 text, each as its bytes; a stray byte is a
// character of its own.
std::vector<std::string> zeichen_teilen(const std::string& t) {
    std::vector<std::string> z;
    for (std::size_t i = 0; i < t.size();) {
        const auto c = static_cast<unsigned char>(t[i]);
        const std::size_t laenge = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        std::size_t j = i + 1;
        while (j < t.size() && j < i + laenge && (static_cast<unsigned char>(t[j]) & 0xC0) == 0x80) ++j;
        z.push_back(t.substr(i, j - i));
        i = j;
    }
    return z;
}

} // namespace

std::size_t Zeichenzahl(const std::string& t) { return zeichen_teilen(t).size(); }

std::string Wetterlogik_Pruefe_Zeit(const std::string& t) {
    // The form counts characters, so a typed umlaut is one character and
    // fails as "no number" in its field rather than as a wrong length.
    const std::vector<std::string> z = zeichen_teilen(t);
    if (z.size() != 8 || z[2] != "." || z[5] != ".") return "Richtig: hh.mm.ss";
    const auto h = zahl(z[0] + z[1]);
    if (!h || *h >= 24) return "Stunde zu gross";
    const auto m = zahl(z[3] + z[4]);
    if (!m || *m >= 60) return "Minute zu gross";
    const auto s = zahl(z[6] + z[7]);
    if (!s || *s >= 60) return "Sekunde zu gross";
    return {};
}

Zeitfeld_Ergebnis Zeitfeld_pruefen(const std::string& text, const std::string& wort) {
    Zeitfeld_Ergebnis e;
    e.danach = text;
    if (text.empty() || text == wort) return e;
    const std::string fehler = Wetterlogik_Pruefe_Zeit(text);
    if (!fehler.empty()) {
        e.art = Zeitfeld_Ergebnis::Fehler;
        e.anzeige = fehler;
        e.meldung = "Bitte Eingabe korrigieren";
        e.danach.clear();
        return e;
    }
    const int sekunden = *zahl(text.substr(0, 2)) * 3600 + *zahl(text.substr(3, 2)) * 60 + *zahl(text.substr(6, 2));
    if (sekunden > 7199) {
        e.art = Zeitfeld_Ergebnis::Maximum;
        e.anzeige = e.danach = "01.59.59";
        e.meldung = "Maximalwert eingesetzt";
    } else if (sekunden < 1) {
        e.art = Zeitfeld_Ergebnis::Minimum;
        e.anzeige = e.danach = "00.00.01";
        e.meldung = "Minimalwert eingesetzt";
    }
    return e;
}

std::string Verwendung_Buchstaben(const Projekt& p, int zeile) {
    if (zeile < 0 || zeile >= kEingaenge) return {};
    const auto z = static_cast<std::size_t>(zeile);
    std::string b;
    for (i16 c : p.Taste_Ausgang[z])
        if (c != 0) {
            b += 'O';
            break;
        }
    bool d = false;
    for (const auto& kanal : p.Taste_Dimmer[z])
        for (i16 teil : kanal) d = d || teil > 0;
    if (d) b += 'D';
    for (i32 t : p.Taste_Timer[z])
        if (t != 0) {
            b += 'T';
            break;
        }
    return b;
}

std::string Verwendung_Text(const std::string& buchstaben) {
    return buchstaben.empty() ? std::string("Funktion leer") : "Verwendet: " + buchstaben;
}

} // namespace rir
