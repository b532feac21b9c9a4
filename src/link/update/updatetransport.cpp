/*
 * Carries the update file to the boot loader over one of two ways. datei_senden is the shared
 * loop: each pass reads what has come in, lets senden_weiter hand over bytes and compares
 * ausgegangen with the file size, until the file is out, stop is set, the link is lost, the menu
 * comes early or nothing moves any more. ComTransport fills in these steps with the paced sender,
 * NsioTransport with single-byte driver writes. oeffnen has to succeed before the other
 * operations, and aufraeumen gives the port back.
 */
#include "link/update/updatetransport.h"

#include "link/update/bootloader_zeilen.h"
#include "link/update/srecord.h"

namespace rir {

namespace {
const std::string CRLF = "\r\n";

void eintrag(Updateanzeige& a, const std::string& text) { a.protokoll(text + CRLF); }

} // namespace

// zeichen and von matter only for the counting states: Teil with 300 and 1000 gives "gesendet
// wurden 300 von 1000 Zeichen" over COM.
std::string Dateistand_text(bool geraeteserver, Dateistand stand, std::int64_t zeichen, std::int64_t von) {
    const std::string n = std::to_string(zeichen);
    switch (stand) {
    case Dateistand::Ende:
        return geraeteserver ? "Datenübertragung an den Geräteserver fertig" : "Datenübertragung fertig";
    case Dateistand::Zaehlung:
        return geraeteserver ? n + " Zeichen an den Geräteserver übergeben" : std::string();
    case Dateistand::Schritt:
        return geraeteserver ? "6. Datei an den Geräteserver übergeben" : "6. Datei vollständig gesendet";
    case Dateistand::Neustart:
        return Dateistand_text(geraeteserver, Dateistand::Schritt) + ", VEVavezov wird neu gestartet";
    case Dateistand::Keine_Antwort:
        return geraeteserver ? "Die Update-Datei wurde vollständig an den Geräteserver übergeben (ob er sie ganz an den "
                               "VEVavezov weitergegeben hat, sieht RIRazer nicht)"
                             : "Die Update-Datei wurde vollständig gesendet";
    case Dateistand::Teil:
        return (geraeteserver ? "an den Geräteserver übergeben wurden " : "gesendet wurden ") + n + " von " +
               std::to_string(von) + " Zeichen";
    }
    return {};
}

Sendeergebnis Updatetransport::datei_senden(const std::string& datei, int verzoegerung_ms, const std::int16_t& stop,
                                            Updateanzeige& anzeige, Uhr& uhr, int antwort_ms) {
    Sendeergebnis e;
    senden_vorbereiten(datei, verzoegerung_ms, anzeige);
    anzeige.fortschritt_zeigen(true);
    anzeige.fortschritt_bereich(static_cast<double>(datei.size()) / 100.0);
    Bootloader_Zeilen zeilen(anzeige);
    // A menu that comes once the last record is out may answer the whole file.
    const auto ende = static_cast<std::int64_t>(Srecord_datenende(datei));
    const auto groesse = static_cast<std::int64_t>(datei.size());
    std::int64_t weg = 0;
    std::int64_t weg_seit = uhr.monoton_ms();
    auto fehler = [&](const std::string& grund) {
        e.art = Sendeergebnis::Fehler;
        e.grund = grund + "; " + Dateistand_text(ueber_geraeteserver(), Dateistand::Teil, weg, groesse);
    };
    for (;;) {
        // stop is a reference read anew after each round of events, so a handler that sets it to 1
        // ends the loop before more is handed over.
        ereignisse_verarbeiten();
        if (stop == 1) {
            e.art = Sendeergebnis::Abgebrochen;
            break;
        }
        std::string rein;
        // b outlives the inner loop because its last value tells an empty line (kKeins) from a
        // lost link (kGetrennt). Bytes read before the loss still reach the log first.
        int b;
        while ((b = byte_lesen()) >= 0) rein.push_back(static_cast<char>(b));
        zeilen.empfangen(rein);
        if (b == kGetrennt) {
            fehler(getrennt_text());
            break;
        }
        const std::int64_t uebergeben = senden_weiter();
        // A failed hand-over takes the place of the count, so one test covers both errors and weg
        // keeps the last good count for the message.
        const std::int64_t jetzt_weg = uebergeben < 0 ? uebergeben : ausgegangen();
        if (jetzt_weg < 0) {
            fehler(getrennt_text());
            break;
        }
        const std::int64_t jetzt = uhr.monoton_ms();
        // The stall clock restarts when the count of departed bytes changes, not when bytes are
        // handed over, so a full queue that no longer drains still runs into the time-out.
        if (jetzt_weg != weg) {
            weg = jetzt_weg;
            weg_seit = jetzt;
            anzeige.fortschritt(static_cast<double>(weg) / 100.0);
        }
        // Compared with ende, not groesse: if a file of 1000 bytes ends in CR LF after its last
        // record, ende is 998, and a menu seen at weg 998 is no restart. weg has to be brought up
        // to date first, or a menu that answers the finished file would count as a failure.
        if (zeilen.menue_gesehen() && weg < ende) {
            fehler("Der Bootloader hat während der Übertragung neu gestartet (er hat sein Menü gesendet)");
            break;
        }
        // Tested before the time-out, so a file that is completely out cannot be reported as
        // stalled. An empty file ends here in the first pass.
        if (weg >= groesse) break;
        if (jetzt - weg_seit >= antwort_ms) {
            // Rounds up to whole seconds: 1500 ms is told as 2 s.
            fehler("Der Bootloader nimmt nichts mehr an: seit " + std::to_string((antwort_ms + 999) / 1000) +
                   " s ist kein Zeichen mehr abgegangen");
            break;
        }
        // Rests only after a pass that neither handed over nor received anything, which spares the
        // processor without slowing a running transfer.
        if (uebergeben == 0 && rein.empty()) uhr.warten(1, false);
    }
    // art starts as Fertig and each early exit changes it, so it still holds here only when the
    // size test ended the loop.
    e.zaehlzeile = senden_beenden(anzeige, e.art == Sendeergebnis::Fertig);
    return e;
}

// ---- COM port ----

bool ComTransport::oeffnen() {
    Verbindung_oeffnen(l_);
    if (l_.v.Com_Fehler == 1) {
        melden(l_.melder, "SIO: Fehler " + std::to_string(l_.v.Com_Fehler) + " bei Open Port");
        return false;
    }
    l_.v.DLL_Status = l_.sio.SioDTR(port(), 'S');
    l_.v.DLL_Status = l_.sio.SioRTS(port(), 'S');
    return true;
}

void ComTransport::empfang_leeren() { l_.v.DLL_Status = l_.sio.SioRxClear(port()); }

int ComTransport::byte_lesen() {
    const std::int32_t r = l_.sio.SioGetc(port());
    l_.v.DLL_Status = r;
    if (r >= 0) return r & 0xFF;
    // -1 means only that no byte waits. Other negative codes are kept in fehler_, from which
    // getrennt_text later makes its message.
    if (r == -1) return kKeins;
    fehler_ = r;
    return kGetrennt;
}

bool ComTransport::taste_senden(char taste) {
    l_.v.DLL_Status = l_.sio.SioPuts(port(), std::string(1, taste));
    return l_.v.DLL_Status >= 0;
}

void ComTransport::senden_vorbereiten(const std::string& datei, int verzoegerung_ms, Updateanzeige& anzeige) {
    empfang_leeren();
    eintrag(anzeige, "Schnittstelle wird initialisiert");
    l_.v.DLL_Status = sender_.ascInit(port(), 1000, 1);
    eintrag(anzeige, "Datenübertragung vorbereiten");
    l_.v.DLL_Status = sender_.ascStartTx(datei, verzoegerung_ms, 0, 0);
    eintrag(anzeige, "ascStartTx " + std::to_string(l_.v.DLL_Status));
    eintrag(anzeige, "Daten werden jetzt übertragen, bitte warten...");
}

std::int64_t ComTransport::senden_weiter() {
    // The sender knows only totals, so the growth of eingereiht over one step is the number of
    // bytes handed over.
    const std::size_t vorher = sender_.eingereiht();
    l_.v.DLL_Status = sender_.ascDriver();
    if (sender_.fehler()) {
        fehler_ = sender_.fehlercode();
        return -1;
    }
    return static_cast<std::int64_t>(sender_.eingereiht() - vorher);
}

std::int64_t ComTransport::ausgegangen() { return static_cast<std::int64_t>(sender_.gesendet()); }

// After a stop the sender is not driven further: it still counts as running, and ascGetMessage
// therefore gives the text for an aborted transfer with the counts so far.
std::string ComTransport::senden_beenden(Updateanzeige& anzeige, bool ganz) {
    // Every character is out: the driver's last step gives its closing message.
    if (ganz) l_.v.DLL_Status = sender_.ascDriver();
    anzeige.protokoll(CRLF + sender_.ascGetMessage() + CRLF);
    return {};
}

std::string ComTransport::getrennt_text() const { return Sio_Fehlertext(l_.v.Comport, fehler_); }

bool ComTransport::leitungen_abwerfen() {
    l_.v.DLL_Status = l_.sio.SioDTR(port(), 'C');
    // Has to be judged before the RTS call, which overwrites DLL_Status.
    const bool da = l_.v.DLL_Status != SIO_NICHT_OFFEN;
    l_.v.DLL_Status = l_.sio.SioRTS(port(), 'C');
    return da;
}

void ComTransport::aufraeumen() {
    l_.v.DLL_Status = l_.sio.SioRxClear(port());
    l_.v.DLL_Status = l_.sio.SioDTR(port(), 'C');
    l_.v.DLL_Status = l_.sio.SioRTS(port(), 'C');
    Verbindung_schliessen(l_);
}

// ---- serial device server ----

bool NsioTransport::oeffnen() {
    nsio_.nsio_init();
    status_ = nsio_.nsio_open(server_, 1, 3000);
    if (status_ < 0) {
        melden(melder_, "Serial Device Server nicht gefunden, muss im lokalen Netzwerk sein, über DynDNS nicht möglich!");
        // offen_ is still false here, so the clean-up skips the port calls and only ends the
        // driver that nsio_init started.
        aufraeumen();
        return false;
    }
    IPSerial_Port = static_cast<std::int16_t>(status_);
    offen_ = true;
    nsio_.nsio_ioctl(IPSerial_Port, 16, NSIO_BIT8 | NSIO_STOP1 | NSIO_KEINE);
    nsio_.nsio_flowctrl(IPSerial_Port, NSIO_TX_XONXOFF | NSIO_RX_XONXOFF);
    nsio_.nsio_DTR(IPSerial_Port, 1);
    nsio_.nsio_RTS(IPSerial_Port, 1);
    return true;
}

// Whatever waits from before would be taken for the boot loader's answer to
// the next key, so it is read away.
void NsioTransport::empfang_leeren() {
    char c;
    while (offen_ && nsio_.nsio_read(IPSerial_Port, &c, 1) == 1) {}
}

int NsioTransport::byte_lesen() {
    char c = 0;
    status_ = nsio_.nsio_read(IPSerial_Port, &c, 1);
    // The cast keeps byte 0xFF at 255; as a signed char it would come out as -1 and be taken for
    // kKeins.
    if (status_ == 1) return static_cast<unsigned char>(c);
    return status_ == 0 ? kKeins : kGetrennt;
}

bool NsioTransport::taste_senden(char taste) {
    status_ = nsio_.nsio_write(IPSerial_Port, &taste, 1);
    return status_ == 1;
}

// The character delay is ignored on this way; the pace comes from the driver refusing bytes in
// senden_weiter.
void NsioTransport::senden_vorbereiten(const std::string& datei, int, Updateanzeige& anzeige) {
    eintrag(anzeige, "Schnittstelle wird initialisiert");
    eintrag(anzeige, "Datenübertragung vorbereiten");
    eintrag(anzeige, "Daten werden jetzt übertragen, bitte warten...");
    // Only the address is kept, so the caller's string must stay alive and unchanged until
    // senden_beenden has read its size.
    datei_ = &datei;
    geschrieben_ = 0;
}

std::int64_t NsioTransport::senden_weiter() {
    // One byte a call, as long as the driver takes them; it holds them back
    // while the server's flow control does. A bounded run keeps the window going.
    std::int64_t n = 0;
    for (; geschrieben_ < datei_->size() && n < 4096; ++n, ++geschrieben_) {
        status_ = nsio_.nsio_write(IPSerial_Port, &(*datei_)[geschrieben_], 1);
        // A refused byte is not counted, since the break skips both increments; the next call
        // offers the same byte again.
        if (status_ == NSIO_VOLL) break;
        if (status_ != 1) return -1;
    }
    return n;
}

std::int64_t NsioTransport::ausgegangen() {
    const std::int32_t offen = nsio_.nsio_oqueue(IPSerial_Port);
    if (offen < 0) return -1;
    // Written bytes less those still queued: 5000 written with 1200 waiting gives 3800.
    return static_cast<std::int64_t>(geschrieben_) - offen;
}

std::string NsioTransport::senden_beenden(Updateanzeige&, bool ganz) {
    if (!ganz || datei_->empty()) return {};
    return Dateistand_text(true, Dateistand::Zaehlung, static_cast<std::int64_t>(datei_->size()));
}

std::string NsioTransport::getrennt_text() const { return "Verbindung zum Serial Device Server unterbrochen"; }

bool NsioTransport::leitungen_abwerfen() {
    // The server may still hold the end of the file for a boot loader that
    // asked it to pause: its flow control stays on until the clean-up.
    const std::int32_t a = nsio_.nsio_DTR(IPSerial_Port, 0);
    const std::int32_t b = nsio_.nsio_RTS(IPSerial_Port, 0);
    uhr_.warten(2000, false);
    auto weg = [](std::int32_t r) { return r == NSIO_GESCHLOSSEN || r == NSIO_HANDLE; };
    // The queue is asked after the pause, so a link that dropped during those two seconds is
    // noticed even if both line calls went through.
    return !weg(a) && !weg(b) && nsio_.nsio_oqueue(IPSerial_Port) >= 0;
}

void NsioTransport::aufraeumen() {
    if (offen_) {
        nsio_.nsio_DTR(IPSerial_Port, 0);
        nsio_.nsio_RTS(IPSerial_Port, 0);
        nsio_.nsio_flowctrl(IPSerial_Port, 0);
        nsio_.nsio_close(IPSerial_Port);
        // A repeated clean-up then no longer touches the closed port.
        offen_ = false;
    }
    nsio_.nsio_end();
}

} // namespace rir
