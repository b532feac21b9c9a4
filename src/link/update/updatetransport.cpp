#include "link/update/updatetransport.h"

namespace rir {

namespace {
const std::string CRLF = "\r\n";

void eintrag(Updateanzeige& a, const std::string& text) { a.protokoll(text + CRLF); }
} // namespace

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
    return r == -1 ? kKeins : kGetrennt;
}

bool ComTransport::taste_senden(char taste) {
    l_.v.DLL_Status = l_.sio.SioPuts(port(), std::string(1, taste));
    return l_.v.DLL_Status >= 0;
}

Sendeergebnis ComTransport::datei_senden(const std::string& datei, int verzoegerung_ms, const std::int16_t& stop,
                                         Updateanzeige& anzeige, Dateiquittung& q) {
    Sendeergebnis e;
    empfang_leeren();
    eintrag(anzeige, "Schnittstelle wird initialisiert");
    l_.v.DLL_Status = sender_.ascInit(port(), 1000, 1);
    eintrag(anzeige, "Datenübertragung vorbereiten");
    l_.v.DLL_Status = sender_.ascStartTx(datei, verzoegerung_ms, 0, 0);
    eintrag(anzeige, "ascStartTx " + std::to_string(l_.v.DLL_Status));
    eintrag(anzeige, "Daten werden jetzt übertragen, bitte warten...");
    for (;;) {
        ereignisse_verarbeiten();
        if (stop == 1) {
            e.art = Sendeergebnis::Abgebrochen;
            break;
        }
        std::int32_t c;
        while ((c = l_.sio.SioGetc(port())) >= 0) q.empfangen(c);
        if (c != -1) {
            // The adapter went away: said as the command link says it.
            e.art = Sendeergebnis::Fehler;
            e.grund = "Übertragungsfehler nach " + std::to_string(sender_.gesendet()) + " von " +
                      std::to_string(datei.size()) + " Zeichen: " + Sio_Fehlertext(l_.v.Comport, c);
            break;
        }
        if (q.neu_gestartet() || q.verstummt()) {
            e.art = Sendeergebnis::Angehalten;
            break;
        }
        if (!q.darf_senden(sender_.gesendet())) {
            q.ruhen();
            continue;
        }
        l_.v.DLL_Status = sender_.ascDriver();
        q.uebergeben(sender_.gesendet());
        if (l_.v.DLL_Status == 1) break;
    }
    const std::string meldung = sender_.ascGetMessage();
    anzeige.protokoll(CRLF + meldung + CRLF);
    if (e.art == Sendeergebnis::Fertig && sender_.fehler()) {
        e.art = Sendeergebnis::Fehler;
        e.grund = meldung;
    }
    return e;
}

bool ComTransport::leitungen_abwerfen() {
    l_.v.DLL_Status = l_.sio.SioDTR(port(), 'C');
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
    if (status_ == 1) return static_cast<unsigned char>(c);
    return status_ == 0 ? kKeins : kGetrennt;
}

bool NsioTransport::taste_senden(char taste) {
    status_ = nsio_.nsio_write(IPSerial_Port, &taste, 1);
    return status_ == 1;
}

Sendeergebnis NsioTransport::datei_senden(const std::string& datei, int, const std::int16_t& stop,
                                          Updateanzeige& anzeige, Dateiquittung& q) {
    Sendeergebnis e;
    eintrag(anzeige, "Schnittstelle wird initialisiert");
    eintrag(anzeige, "Datenübertragung vorbereiten");
    eintrag(anzeige, "Daten werden jetzt übertragen, bitte warten...");
    // Handed to the server is not yet taken by the boot loader: the bar
    // follows its marks only.
    q.balken_zeigen();
    auto unterbrochen = [&](std::size_t i) {
        e.art = Sendeergebnis::Fehler;
        e.grund = "Verbindung zum Serial Device Server unterbrochen nach " + std::to_string(i) + " von " +
                  std::to_string(datei.size()) + " Zeichen";
        return e;
    };
    for (std::size_t i = 0; i < datei.size();) {
        int b;
        while ((b = byte_lesen()) >= 0) q.empfangen(b);
        if (b == kGetrennt) return unterbrochen(i);
        if (stop == 1) {
            e.art = Sendeergebnis::Abgebrochen;
            return e;
        }
        if (q.neu_gestartet() || q.verstummt()) {
            e.art = Sendeergebnis::Angehalten;
            return e;
        }
        if (!q.darf_senden(i)) {
            q.ruhen();
            continue;
        }
        status_ = nsio_.nsio_write(IPSerial_Port, &datei[i], 1);
        if (status_ == NSIO_VOLL) {
            // The server holds the flow back: its boot loader's marks tell whether it still takes.
            q.ruhen();
            continue;
        }
        if (status_ != 1) return unterbrochen(i);
        q.uebergeben(++i);
        ereignisse_verarbeiten();
    }
    if (!datei.empty()) e.zaehlzeile = std::to_string(datei.size()) + " Zeichen übermittelt";
    return e;
}

bool NsioTransport::leitungen_abwerfen() {
    const std::int32_t a = nsio_.nsio_DTR(IPSerial_Port, 0);
    const std::int32_t b = nsio_.nsio_RTS(IPSerial_Port, 0);
    const std::int32_t c = nsio_.nsio_flowctrl(IPSerial_Port, 0);
    uhr_.warten(2000, false);
    auto weg = [](std::int32_t r) { return r == NSIO_GESCHLOSSEN || r == NSIO_HANDLE; };
    return !weg(a) && !weg(b) && !weg(c) && nsio_.nsio_oqueue(IPSerial_Port) >= 0;
}

void NsioTransport::aufraeumen() {
    if (offen_) {
        nsio_.nsio_DTR(IPSerial_Port, 0);
        nsio_.nsio_RTS(IPSerial_Port, 0);
        nsio_.nsio_flowctrl(IPSerial_Port, 0);
        nsio_.nsio_close(IPSerial_Port);
        offen_ = false;
    }
    nsio_.nsio_end();
}

} // namespace rir
