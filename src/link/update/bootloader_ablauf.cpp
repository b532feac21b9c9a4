/*
 * Takes the controller through an update in a fixed order: check the file, open the transport,
 * wait for the boot loader's menu, erase with 'a', set to receive with 'b', send the file, restart
 * with '*' and ask the version. ausfuehren holds that order, and menue_abwarten is its wait for
 * the boot loader. geloescht_ divides the run: before it is set, an end leaves the controller
 * unchanged; after it, failures up to the restart go through fehlschlag, which tells the user to
 * repeat the update.
 */
#include "link/update/bootloader_ablauf.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "link/protokoll.h"
#include "link/update/srecord.h"
#include "text/cp1252.h"
#include "text/textdatei.h"

namespace rir {

namespace {
// std::tolower is undefined for negative values, and bytes of umlauts in a path can be negative as
// char; hence the unsigned char parameter.
std::string klein(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
} // namespace

// Fills datei only when it returns true; each refusal has already shown its own message, so the
// caller just ends.
bool Bootloader_Dialog::datei_pruefen(const std::string& Update_Datei, std::string& datei) {
    std::error_code ec;
    // The size is looked at before reading, so an oversized file is not loaded into memory. If the
    // size cannot be had, the check is passed over and datei_lesen reports the reason.
    const auto groesse = std::filesystem::file_size(Update_Datei, ec);
    if (!ec && groesse > kUpdateDatei_Max) {
        melden(melder_, "Ungültige Update-Datei: Die Datei ist zu groß für ein Betriebssystem des VEVavezov.\r\n"
                        "Der VEVavezov wurde nicht verändert.");
        return false;
    }
    Dateifehler f;
    auto inhalt = datei_lesen(Update_Datei, &f);
    if (!inhalt) {
        melden(melder_, "Die Update-Datei kann nicht gelesen werden: " + f.beschreibung +
                            "\r\nDer VEVavezov wurde nicht verändert.");
        return false;
    }
    const Srecord_Pruefung p = Srecord_pruefen(*inhalt);
    if (!p.ok) {
        melden(melder_, Srecord_meldung(p));
        return false;
    }
    datei = std::move(*inhalt);
    return true;
}

// Opens the command link, asks "V" once and closes the link on every path. No value means that the
// link did not open, no usable reply came, or the reply was only a status code.
std::optional<std::string> Version_nach_Neustart(Leitung& l) {
    Verbindung& v = l.v;
    Verbindung_oeffnen(l);
    std::optional<std::string> version;
    if (v.Com_Fehler == 0) {
        Befehl_senden(l, "V", v.Timeout_Sek, kAntwort_Version);
        // Antwort holds the payload and a CR, without the checksum. Of the 13 bytes of the frame,
        // two are checksum and one is the CR, so the first 10 characters are the version.
        if (v.Kommfehler == 0 && !Antwort_ist_Code(v.Antwort)) version = v.Antwort.substr(0, kAntwort_Version - 3);
    }
    Verbindung_schliessen(l);
    return version;
}

// Reads lines until one is a menu line and copies each to the log. There is no time limit: only a
// menu line, a stop request or a lost connection ends the wait.
Bootloader_Dialog::Warten Bootloader_Dialog::menue_abwarten(Updatetransport& t) {
    for (;;) {
        std::string zeile;
        Warten w = Warten::Zeile;
        for (;;) {
            // Lets the click on the close button through; without it Stop_Update could not change
            // while this loop runs.
            ereignisse_verarbeiten();
            if (Stop_Update == 1) { w = Warten::Stop; break; }
            const int b = t.byte_lesen();
            if (b == Updatetransport::kGetrennt) { w = Warten::Getrennt; break; }
            if (b == Updatetransport::kKeins) {
                uhr_.warten(1, true);
                continue;
            }
            // Bytes below 13 are dropped, the line feed among them, and the CR is kept as the end
            // of the line. From "abc" CR LF the line is "abc" CR, and the LF vanishes at the start
            // of the next one.
            if (b >= 13) zeile.push_back(static_cast<char>(b));
            if (b == 13) break;
        }
        // Also reached on a stop or a lost connection, so the part of a line received so far still
        // appears in the log.
        anzeige_.protokoll(cp1252_nach_utf8(zeile) + "\r\n");
        if (w != Warten::Zeile) return w;
        if (ist_menuezeile(zeile)) return Warten::Zeile;
    }
}

Bootloader_Dialog::Ergebnis Bootloader_Dialog::fehlschlag(Updatetransport& t, const std::string& grund) {
    anzeige_.schritt(6, "6. Update fehlgeschlagen");
    eintrag("\r\nUpdate fehlgeschlagen: " + grund);
    // The transport is released before the message opens, so the port is not held while the user
    // reads it. Clearing geloescht_ ends the question that closing the window would otherwise ask.
    t.aufraeumen();
    geloescht_ = false;
    melden(melder_, "Das Update ist fehlgeschlagen: " + grund +
                        ".\r\nDas Betriebssystem des VEVavezov wurde bereits gelöscht; der VEVavezov muss das Update "
                        "wahrscheinlich erneut erhalten. Bitte den Update-Assistenten schliessen und neu öffnen, dann das "
                        "Update wiederholen (der Bootloader startet nach dem Aus-/Einschalten des VEVavezov).");
    return Ergebnis::Fehlgeschlagen;
}

Bootloader_Dialog::Ergebnis Bootloader_Dialog::neustart_pruefen(bool geraeteserver) {
    eintrag("Versionsabfrage beim neu gestarteten VEVavezov");
    // Without a version function the result is the same as with a silent controller: Unbestaetigt.
    // A missing reply does not count as a failure, since the file did go out.
    const std::optional<std::string> v = version_ ? version_() : std::nullopt;
    if (v) {
        version_text_ = cp1252_nach_utf8(*v);
        anzeige_.schritt(6, "6. Update erfolgreich, VEVavezov meldet Version " + version_text_);
        eintrag("VEVavezov meldet Version " + version_text_);
        return Ergebnis::Erfolgreich;
    }
    anzeige_.schritt(6, "6. Update nicht bestätigt: VEVavezov antwortet nicht");
    eintrag("Der VEVavezov antwortet nach dem Neustart nicht.");
    melden(melder_, Dateistand_text(geraeteserver, Dateistand::Keine_Antwort) +
                        ", aber der VEVavezov antwortet nach dem Neustart nicht auf die Versionsabfrage. Ob er das "
                        "neue Betriebssystem übernommen hat, ist nicht bekannt.\r\n"
                        "Bitte die Verbindung (Optionen) prüfen und den VEVavezov aus- und wieder einschalten. Meldet "
                        "er sich danach nicht, den Update-Assistenten schliessen und neu öffnen und das Update "
                        "wiederholen.");
    return Ergebnis::Unbestaetigt;
}

// The result tells how far the run came: Abgewiesen, NichtGeoeffnet and Abgebrochen are returned
// only before the erase, Fehlgeschlagen only after it, and Erfolgreich or Unbestaetigt once the
// restart wait is over.
Bootloader_Dialog::Ergebnis Bootloader_Dialog::ausfuehren(const std::string& Update_Datei, Updatetransport& t,
                                                          int verzoegerung_ms) {
    geloescht_ = false;
    version_text_.clear();
    if (Update_Datei.empty()) {
        melden(melder_, "Ungültige Update-Datei");
        return Ergebnis::Abgewiesen;
    }
    // The comparison is made in lower case, so "VEVAVEZOV_2.s19" and "vevavezov_2.s19" both pass.
    if (klein(Update_Datei).find("vevavezov_") == std::string::npos) {
        melden(melder_, "Ungültige Update-Datei VEVAVEZOV_");
        return Ergebnis::Abgewiesen;
    }
    anzeige_.dateipfad(Update_Datei);
    std::string datei;
    if (!datei_pruefen(Update_Datei, datei)) return Ergebnis::Abgewiesen;
    uhr_.warten(zeiten_.vor_oeffnen_ms, true);
    if (!t.oeffnen()) return Ergebnis::NichtGeoeffnet;

    // 2: power cycle; until the menu comes nothing has changed in the controller.
    anzeige_.schritt(2, "2. Jetzt bitte VEVavezov aus-/einschalten");
    // Anything received earlier could hold an old menu line and be taken for the answer to the
    // power cycle.
    t.empfang_leeren();
    switch (menue_abwarten(t)) {
    case Warten::Zeile: break;
    case Warten::Getrennt:
        t.aufraeumen();
        melden(melder_, "Die Verbindung zum VEVavezov ist unterbrochen. Das Update wurde nicht ausgeführt; der "
                        "VEVavezov ist unverändert.");
        return Ergebnis::Abgebrochen;
    case Warten::Stop:
        t.aufraeumen();
        return Ergebnis::Abgebrochen;
    }

    // 3: erase; the boot loader shows its menu again once it has ended, however long that takes.
    anzeige_.schritt(3, "3. Betriebssystem im VEVavezov wird gelöscht");
    // The rest of the first menu must go before 'a' is sent; otherwise the next wait could take it
    // for the end of the erase.
    t.empfang_leeren();
    // Set before the key is sent: from then on the erase may have begun, even if sending reports
    // an error, and closing the window has to ask first.
    geloescht_ = true;
    if (!t.taste_senden('a')) return fehlschlag(t, "Verbindung zum VEVavezov unterbrochen");
    switch (menue_abwarten(t)) {
    case Warten::Zeile: break;
    case Warten::Stop: return fehlschlag(t, "Update abgebrochen");
    case Warten::Getrennt: return fehlschlag(t, "Verbindung zum VEVavezov unterbrochen");
    }

    // 4: ready to receive
    anzeige_.schritt(4, "4. VEVavezov wird vorbereitet zum Update");
    t.empfang_leeren();
    eintrag("b");
    eintrag("Schnittstelle wird initialisiert");
    if (!t.taste_senden('b')) return fehlschlag(t, "Verbindung zum VEVavezov unterbrochen");
    eintrag("VEVavezov auf Empfang setzen");
    uhr_.warten(zeiten_.nach_b_ms, false);

    // 5: the file
    anzeige_.schritt(5, "5. VEVavezov update läuft...");
    // Asked only now, so a delay chosen during the erase still counts.
    verzoegerung_ms = anzeige_.ascii_verzoegerung(verzoegerung_ms);
    const Sendeergebnis e = t.datei_senden(datei, verzoegerung_ms, Stop_Update, anzeige_, uhr_, zeiten_.antwort_ms);
    if (e.art == Sendeergebnis::Abgebrochen) return fehlschlag(t, "Update abgebrochen");
    if (e.art == Sendeergebnis::Fehler) return fehlschlag(t, e.grund);
    const bool geraeteserver = t.ueber_geraeteserver();
    eintrag("\r\n" + Dateistand_text(geraeteserver, Dateistand::Ende));
    if (!e.zaehlzeile.empty()) eintrag(e.zaehlzeile);
    if (!t.leitungen_abwerfen()) return fehlschlag(t, "Verbindung zum VEVavezov unterbrochen");

    // 6: start the new system. What is known so far is that the file went
    // out whole (over the device server: that the server took it); the
    // restarted controller tells the rest.
    anzeige_.schritt(6, Dateistand_text(geraeteserver, Dateistand::Schritt));
    melden(melder_, "VEVavezov jetzt neu starten\r\n");
    anzeige_.schritt(6, Dateistand_text(geraeteserver, Dateistand::Neustart));
    // A failure here does not end the run: switching the controller off and on restarts it too,
    // and the version query decides the result either way.
    if (!t.taste_senden('*'))
        melden(melder_, "Der Startbefehl konnte nicht gesendet werden. Bitte VEVavezov aus-/einschalten.");

    // Closing is barred until the wait is over, because the transport is still in use and the
    // version query follows.
    anzeige_.schliessen_moeglich(false);
    anzeige_.sanduhr(true);
    anzeige_.fortschritt_zeigen(true);
    anzeige_.fortschritt_bereich(16);
    // The boot loader's way is given up shortly before the wait ends: until
    // then a device server may still be handing on the end of the file and
    // "*" under its flow control; the command link that follows needs the
    // port, which a server frees only a moment after the driver's connection ended.
    bool aufgeraeumt = false;
    // The end is fixed once on the monotonic clock, so neither slow event handling nor a change of
    // the system time shifts it.
    const std::int64_t ende = uhr_.monoton_ms() + zeiten_.neustart_s * 1000LL;
    for (std::int64_t jetzt = uhr_.monoton_ms(); jetzt < ende; jetzt = uhr_.monoton_ms()) {
        if (!aufgeraeumt && ende - jetzt <= zeiten_.freigabe_ms) {
            t.aufraeumen();
            aufgeraeumt = true;
        }
        // The remaining time is rounded up to whole seconds, so the bar is full only after the
        // loop. With 400 ms left, rest is (400 + 999) / 1000 = 1 and the bar stands at 15 of 16.
        const auto rest = (ende - jetzt + 999) / 1000;
        anzeige_.fortschritt(static_cast<double>(16 - rest));
        uhr_.warten(100, true);
    }
    // The loop can end without having reached the release, for instance when neustart_s is 0. The
    // port must be free before the version query opens the command link.
    if (!aufgeraeumt) t.aufraeumen();
    // Cleared before the close button is enabled again, so a click during the version query no
    // longer asks whether to abort the update.
    geloescht_ = false;
    anzeige_.sanduhr(false);
    anzeige_.fortschritt(16);
    anzeige_.schliessen_moeglich(true);
    return neustart_pruefen(geraeteserver);
}

} // namespace rir
