/*
 * Handles what surrounds the main window's life: its title, the settings loaded and stored, and
 * the question about unsaved data before closing. Einstellungen_lesen and Einstellungen_schreiben
 * move the same keys between the store and the two structures einstellungen and link, so a key
 * added or renamed in one must follow in the other. Numbers are kept as text and pass through
 * ganzzahl_lesen, which puts a default in place of an unusable entry.
 */
#include "shell/start.h"

#include "platform/einstellungen.h"
#include "platform/fenster/texte.h"

#include <charconv>
#include <QString>


namespace rir {

namespace {

std::string lesen(const Kontext& k, const char* schluessel, const char* standard) {
    return s(k.speicher.lesen(QString::fromLatin1(schluessel), QString::fromLatin1(standard)));
}

void schreiben(Kontext& k, const char* schluessel, const std::string& wert) {
    k.speicher.schreiben(QString::fromLatin1(schluessel), q(wert));
}

// Shared by reading and writing, so both loops use the same keys, sowi_zeit1_txt to
// sowi_zeit20_txt.
std::string sowi_schluessel(int n) { return "sowi_zeit" + std::to_string(n) + "_txt"; }

} // namespace

// Expects the path without its extension: "haus" is shown as "haus.qel".
std::string haupt_titel(const std::string& projekt_pfad, bool schreibgeschuetzt) {
    std::string t = "RIRazer Hauptmenu  -  " + projekt_pfad + ".qel";
    if (schreibgeschuetzt) t += " (Schreibgeschützt)";
    return t;
}

// Accepts the text only if all of it, apart from blanks or tabs around it, is a number in range: "
// +42 " gives 42, while "12a" and an empty text give standard. A value out of range is not moved
// to the nearest limit: 5 with the range 0 to 2 also gives standard.
int ganzzahl_lesen(const std::string& text, int standard, int kleinste, int groesste) {
    std::size_t a = text.find_first_not_of(" \t");
    std::size_t e = text.find_last_not_of(" \t");
    if (a == std::string::npos) return standard;
    std::string t = text.substr(a, e - a + 1);
    // std::from_chars takes a minus sign but no plus.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    long long wert = 0;
    const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), wert);
    // The parser stops quietly at the first foreign character, so only the end pointer reveals the
    // rest of "12a". A number too large even for long long shows up in fehler.
    if (fehler != std::errc{} || ende != t.data() + t.size() || t.empty()) return standard;
    if (wert < kleinste || wert > groesste) return standard;
    return static_cast<int>(wert);
}

void Einstellungen_lesen(Kontext& k) {
    auto& e = k.einstellungen;
    auto& v = k.link;
    // The targets are 16 bits wide. Without these limits 40000 would wrap to -25536 in the cast;
    // with them the default is used.
    constexpr int k16min = -32768, k16max = 32767;
    v.Comport = static_cast<i16>(ganzzahl_lesen(lesen(k, "comport", "1"), 1, k16min, k16max));
    // The drive "C:", the default of earlier versions, names no folder here.
    e.Standardordner = lesen(k, "standarddir", "");
    // Changes only the value in memory; the next Einstellungen_schreiben stores the home folder in
    // place of the old entry.
    if (e.Standardordner.empty() || e.Standardordner == "C:") e.Standardordner = heimordner();
    // Slots count from 1, so the array needs at least 21 elements, and slot 0 is not touched by
    // loading or storing.
    for (int n = 1; n <= 20; ++n) {
        const std::string schluessel = sowi_schluessel(n);
        e.Sowi_Zeit[static_cast<std::size_t>(n)] = lesen(k, schluessel.c_str(), "02.02.2002");
    }
    // Only three modes have an option button; anything else is taken as "no time change".
    e.Richt_Mode = static_cast<i16>(ganzzahl_lesen(lesen(k, "richt_mode", "0"), 0, 0, 2));
    e.Epson = static_cast<i16>(ganzzahl_lesen(lesen(k, "epson", "0"), 0, k16min, k16max));
    // An unknown connection type would leave the link without an answer time-out.
    v.ComArt = static_cast<i16>(ganzzahl_lesen(lesen(k, "ComArt", "0"), 0, 0, 2));
    e.EventSperr = static_cast<i16>(ganzzahl_lesen(lesen(k, "EventSperr", "0"), 0, k16min, k16max));
    v.HostName = lesen(k, "HostName", "192.168.000.000");
    v.HostNameIP = lesen(k, "HostNameIP", "192.168.000.000");
    // The lower limit is written as a subtraction because 2147483648 does not fit an int, so its
    // negation would not be an int constant.
    v.HostPort = ganzzahl_lesen(lesen(k, "HostPort", "4001"), 4001, -2147483647 - 1, 2147483647);
}

void Einstellungen_schreiben(Kontext& k) {
    const auto& e = k.einstellungen;
    const auto& v = k.link;
    schreiben(k, "comport", std::to_string(v.Comport));
    schreiben(k, "standarddir", e.Standardordner);
    for (int n = 1; n <= 20; ++n) {
        const std::string schluessel = sowi_schluessel(n);
        schreiben(k, schluessel.c_str(), e.Sowi_Zeit[static_cast<std::size_t>(n)]);
    }
    schreiben(k, "richt_mode", std::to_string(e.Richt_Mode));
    schreiben(k, "epson", std::to_string(e.Epson));
    schreiben(k, "ComArt", std::to_string(v.ComArt));
    schreiben(k, "EventSperr", std::to_string(e.EventSperr));
    schreiben(k, "HostName", v.HostName);
    schreiben(k, "HostNameIP", v.HostNameIP);
    schreiben(k, "HostPort", std::to_string(v.HostPort));
    // Comes after the last value, so that it covers everything written above.
    Einstellungen_sichern(k.speicher, k.melder);
}

// Gives the warning that goes in front of the second question in Schliessen_erlaubt, or nothing
// when no new identity is waiting to be saved. The cases run from the narrowest to the widest: the
// first needs both an identity in progress and marks that could not be kept, so it must be tested
// before the second, which would otherwise catch it. Each text ends in a blank line because the
// question follows directly.
std::string gesendet_hinweis(const Projekt& p) {
    if (p.Kennung_ungespeichert != 1) return {};
    // The transfer broke: the controller holds the in-progress identity (or,
    // should it have taken it, the new one, or still the one before), and
    // only this computer's marks tell a file saved before which data it holds.
    // Where that could not be kept, no file fits once the program ends.
    if (!p.Projekt_ID_in_Arbeit.empty() && p.Vermerke_fluechtig == 1)
        return "Die Übertragung zum VEVavezov wurde abgebrochen. Die Einstellungen von RIRazer konnten nicht "
               "gespeichert werden, und mit ihnen nicht, welche Daten der VEVavezov jetzt enthält: Sobald RIRazer "
               "beendet ist, passt keine Projektdatei mehr zum VEVavezov, gespeichert oder nicht, und Senden ist "
               "erst nach \"Initialisieren\" wieder möglich, das alle Daten im VEVavezov löscht. Bis dahin sendet "
               "die nächste Übertragung erneut, was die abgebrochene gesendet hat.\n\n";
    if (!p.Projekt_ID_in_Arbeit.empty())
        return "Die Übertragung zum VEVavezov wurde abgebrochen. Ohne Speichern passt diese Projektdatei nur noch "
               "auf diesem Computer zum VEVavezov: Die nächste Übertragung von hier aus sendet erneut, was die "
               "abgebrochene gesendet hat. Von einem anderen Computer aus, oder wenn der VEVavezov die neue "
               "Projektkennung noch übernommen hat, ist Senden mit ihr erst nach \"Initialisieren\" wieder "
               "möglich, das alle Daten im VEVavezov löscht.\n\n";
    // Reached only with no identity in progress, that is, when the transfer was not broken off.
    return "Die Daten wurden zum VEVavezov gesendet; ohne Speichern passt diese Projektdatei nicht mehr zum "
           "VEVavezov, und Senden ist mit ihr erst nach \"Initialisieren\" wieder möglich, das alle Daten im "
           "VEVavezov löscht.\n\n";
}

// True lets the program close. With changed data that takes "Nein" to both questions; any other
// answer returns false. "Ja" saves nothing itself: it leads back to the main window, where the
// user saves.
bool Schliessen_erlaubt(Projekt& p, Melder& m) {
    static const std::string kZurueck =
        "Mit 'Ja' gelangen Sie zurück ins Hauptmenu und können die Datei wie gewohnt speichern.";
    while (p.Projekt_geaendert == 1) {
        m.piep();
        const Knopf a = m.zeigen(Meldung{"Es existieren ungespeicherte Projektdaten! Speichern?\n\n" + kZurueck + "\n\n",
                                         Knoepfe::JaNeinAbbrechen, Symbol::Frage, "QEL-Datei", 0});
        if (a != Knopf::Nein) return false;   // Ja, Abbrechen, Escape: back to the main window
        const Knopf b = m.zeigen(Meldung{gesendet_hinweis(p) + "Wirklich nicht speichern? " + kZurueck,
                                         Knoepfe::JaNein, Symbol::Kritisch, "QEL-Datei", 0});
        if (b != Knopf::Nein) return false;
        // Gives the changes up without saving them. It also ends the loop, and a later call no
        // longer asks unless the data is changed again.
        p.Projekt_geaendert = 0;
    }
    return true;
}

} // namespace rir
