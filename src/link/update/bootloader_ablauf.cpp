#include "link/update/bootloader_ablauf.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "link/update/srecord.h"
#include "text/cp1252.h"
#include "text/textdatei.h"

namespace rir {

namespace {
std::string klein(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
} // namespace

bool Bootloader_Dialog::datei_pruefen(const std::string& Update_Datei, std::string& datei) {
    std::error_code ec;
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

Bootloader_Dialog::Warten Bootloader_Dialog::zeile_lesen(Updatetransport& t, std::int64_t start, int frist_ms,
                                                         std::string& zeile) {
    zeile.clear();
    Warten w = Warten::Zeile;
    for (;;) {
        ereignisse_verarbeiten();
        if (Stop_Update == 1) { w = Warten::Stop; break; }
        const int b = t.byte_lesen();
        if (b == Updatetransport::kGetrennt) { w = Warten::Getrennt; break; }
        if (b == Updatetransport::kKeins) {
            if (frist_ms >= 0 && uhr_.monoton_ms() - start >= frist_ms) { w = Warten::Frist; break; }
            uhr_.warten(1, true);
            continue;
        }
        if (b >= 13) zeile.push_back(static_cast<char>(b));
        if (b == 13) break;
    }
    anzeige_.protokoll(cp1252_nach_utf8(zeile) + "\r\n");
    return w;
}

Bootloader_Dialog::Warten Bootloader_Dialog::menue_abwarten(Updatetransport& t, int frist_ms) {
    const std::int64_t start = uhr_.monoton_ms();
    for (;;) {
        std::string zeile;
        const Warten w = zeile_lesen(t, start, frist_ms, zeile);
        if (w != Warten::Zeile) return w;
        if (ist_menuezeile(zeile)) return Warten::Zeile;
    }
}

Bootloader_Dialog::Warten Bootloader_Dialog::bestaetigung_abwarten(Updatetransport& t, Dateiquittung& q) {
    for (;;) {
        if (q.neu_gestartet()) return Warten::Neustart;
        if (q.bestaetigt()) return Warten::Zeile;
        if (q.verstummt()) return Warten::Frist;
        ereignisse_verarbeiten();
        if (Stop_Update == 1) return Warten::Stop;
        const int b = t.byte_lesen();
        if (b == Updatetransport::kGetrennt) return Warten::Getrennt;
        if (b == Updatetransport::kKeins) q.ruhen();
        else q.empfangen(b);
    }
}

Bootloader_Dialog::Ergebnis Bootloader_Dialog::fehlschlag(Updatetransport& t, const std::string& grund) {
    // Nothing of the file was confirmed: the bar does not show it as sent.
    if (datei_begonnen_) anzeige_.fortschritt(0);
    datei_begonnen_ = false;
    anzeige_.schritt(6, "6. Update fehlgeschlagen");
    eintrag("\r\nUpdate fehlgeschlagen: " + grund);
    t.aufraeumen();
    geloescht_ = false;
    melden(melder_, "Das Update ist fehlgeschlagen: " + grund +
                        ".\r\nDas Betriebssystem des VEVavezov wurde bereits gelöscht; der VEVavezov muss das Update "
                        "wahrscheinlich erneut erhalten. Bitte den Update-Assistenten schliessen und neu öffnen, dann das "
                        "Update wiederholen (der Bootloader startet nach dem Aus-/Einschalten des VEVavezov).");
    return Ergebnis::Fehlgeschlagen;
}

Bootloader_Dialog::Ergebnis Bootloader_Dialog::ausfuehren(const std::string& Update_Datei, Updatetransport& t,
                                                          int verzoegerung_ms) {
    geloescht_ = false;
    datei_begonnen_ = false;
    if (Update_Datei.empty()) {
        melden(melder_, "Ungültige Update-Datei");
        return Ergebnis::Abgewiesen;
    }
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
    t.empfang_leeren();
    switch (menue_abwarten(t, -1)) {
    case Warten::Zeile: break;
    case Warten::Getrennt:
        t.aufraeumen();
        melden(melder_, "Die Verbindung zum VEVavezov ist unterbrochen. Das Update wurde nicht ausgeführt; der "
                        "VEVavezov ist unverändert.");
        return Ergebnis::Abgebrochen;
    default:
        t.aufraeumen();
        return Ergebnis::Abgebrochen;
    }

    // 3: erase
    anzeige_.schritt(3, "3. Betriebssystem im VEVavezov wird gelöscht");
    t.empfang_leeren();
    geloescht_ = true;
    if (!t.taste_senden('a')) return fehlschlag(t, "Verbindung zum VEVavezov unterbrochen");
    switch (menue_abwarten(t, zeiten_.loeschen_ms)) {
    case Warten::Zeile: break;
    case Warten::Stop: return fehlschlag(t, "Update abgebrochen");
    case Warten::Getrennt: return fehlschlag(t, "Verbindung zum VEVavezov unterbrochen");
    case Warten::Frist:
    case Warten::Neustart: return fehlschlag(t, "Der Bootloader antwortet nicht mehr");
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
    verzoegerung_ms = anzeige_.ascii_verzoegerung(verzoegerung_ms);
    datei_begonnen_ = true;
    Dateiquittung q(datei, anzeige_, uhr_, zeiten_.antwort_ms);
    const Sendeergebnis e = t.datei_senden(datei, verzoegerung_ms, Stop_Update, anzeige_, q);
    if (e.art == Sendeergebnis::Abgebrochen) return fehlschlag(t, "Update abgebrochen");
    if (e.art == Sendeergebnis::Fehler) return fehlschlag(t, e.grund);
    // Sent is not received: a boot loader that fell silent or was switched
    // off, or a line that went down with the file in its buffers, leaves the
    // controller without a system however well the sending went. So the file
    // is shown as transferred only once the boot loader has taken every
    // record and confirmed it.
    switch (bestaetigung_abwarten(t, q)) {
    case Warten::Zeile: break;
    case Warten::Stop: return fehlschlag(t, "Update abgebrochen");
    case Warten::Getrennt: return fehlschlag(t, "Verbindung zum VEVavezov unterbrochen");
    case Warten::Neustart:
        return fehlschlag(t, "Der Bootloader hat neu gestartet, ohne den Empfang der Datei zu bestätigen");
    case Warten::Frist:
        return fehlschlag(t, "Der Bootloader antwortet nicht mehr; angenommen hat er " +
                                 std::to_string(q.quittiert()) + " von " + std::to_string(q.saetze()) +
                                 " Datensätzen der Datei");
    }
    if (!q.vollstaendig())
        return fehlschlag(t, "Der Bootloader hat das Ende der Datei bestätigt, aber nur " +
                                 std::to_string(q.quittiert()) + " von " + std::to_string(q.saetze()) +
                                 " Datensätzen angenommen");
    datei_begonnen_ = false;
    eintrag("\r\nDatenübertragung fertig");
    if (!e.zaehlzeile.empty()) eintrag(e.zaehlzeile);
    if (!t.leitungen_abwerfen()) return fehlschlag(t, "Verbindung zum VEVavezov unterbrochen");

    // 6: start the new system
    anzeige_.schritt(6, "6. Update erfolgreich");
    melden(melder_, "VEVavezov jetzt neu starten\r\n");
    anzeige_.schritt(6, "6. Update erfolgreich, VEVavezov wird neu gestartet");
    if (!t.taste_senden('*'))
        melden(melder_, "Der Startbefehl konnte nicht gesendet werden. Bitte VEVavezov aus-/einschalten.");

    anzeige_.schliessen_moeglich(false);
    anzeige_.sanduhr(true);
    anzeige_.fortschritt_zeigen(true);
    anzeige_.fortschritt_bereich(16);
    const std::int64_t ende = uhr_.monoton_ms() + zeiten_.neustart_s * 1000LL;
    for (std::int64_t jetzt = uhr_.monoton_ms(); jetzt < ende; jetzt = uhr_.monoton_ms()) {
        const auto rest = (ende - jetzt + 999) / 1000;
        anzeige_.fortschritt(static_cast<double>(16 - rest));
        uhr_.warten(100, true);
    }
    anzeige_.sanduhr(false);
    anzeige_.fortschritt(16);
    anzeige_.schliessen_moeglich(true);

    t.aufraeumen();
    geloescht_ = false;
    return Ergebnis::Erfolgreich;
}

} // namespace rir
