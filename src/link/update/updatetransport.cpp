#include "link/update/updatetransport.h"

#include <algorithm>

#include "text/cp1252.h"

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
                                         Updateanzeige& anzeige) {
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
        const std::int32_t c = l_.sio.SioGetc(port());
        if (c >= 0) e.empfangen.push_back(static_cast<char>(c));
        if (c >= 13) anzeige.protokoll(cp1252_nach_utf8(std::string(1, static_cast<char>(c))));
        l_.v.DLL_Status = sender_.ascDriver();
        if (l_.v.DLL_Status == 1) break;
    }
    const std::string meldung = sender_.ascGetMessage();
    anzeige.protokoll(CRLF + meldung + CRLF);
    if (e.art != Sendeergebnis::Abgebrochen && sender_.fehler()) {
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
                                          Updateanzeige& anzeige) {
    Sendeergebnis e;
    eintrag(anzeige, "Schnittstelle wird initialisiert");
    eintrag(anzeige, "Datenübertragung vorbereiten");
    eintrag(anzeige, "Daten werden jetzt übertragen, bitte warten...");
    anzeige.fortschritt_bereich(static_cast<double>(datei.size()) / 100.0);
    auto stau = [&](const char* wo) {
        e.art = Sendeergebnis::Fehler;
        e.grund = std::string("Der Bootloader nimmt keine Daten mehr an (") + wo + ")";
    };
    for (std::size_t i = 0; i < datei.size(); ++i) {
        std::int64_t frist = -1;
        for (;;) {
            status_ = nsio_.nsio_write(IPSerial_Port, &datei[i], 1);
            if (status_ == 1) break;
            if (status_ != NSIO_VOLL) {
                e.art = Sendeergebnis::Fehler;
                e.grund = "Verbindung zum Serial Device Server unterbrochen nach " + std::to_string(i) + " von " +
                          std::to_string(datei.size()) + " Zeichen";
                return e;
            }
            if (frist < 0) frist = uhr_.monoton_ms() + stau_ms_;
            if (uhr_.monoton_ms() >= frist || stop == 1) {
                if (stop == 1) e.art = Sendeergebnis::Abgebrochen; else stau("Datenfluss angehalten");
                return e;
            }
            uhr_.warten(5, true);
        }
        // Handed to the server is not yet in the controller: the last step
        // waits for the boot loader's confirmation.
        anzeige.fortschritt(static_cast<double>(std::min(i + 1, datei.size() - 1)) / 100.0);
        ereignisse_verarbeiten();
        if (stop == 1) {
            e.art = Sendeergebnis::Abgebrochen;
            return e;
        }
    }
    // Everything must have left the PC before the file counts as sent.
    const std::int64_t frist = uhr_.monoton_ms() + stau_ms_;
    for (;;) {
        status_ = nsio_.nsio_oqueue(IPSerial_Port);
        if (status_ == 0) break;
        if (status_ < 0) {
            e.art = Sendeergebnis::Fehler;
            e.grund = "Verbindung zum Serial Device Server unterbrochen";
            return e;
        }
        if (stop == 1) { e.art = Sendeergebnis::Abgebrochen; return e; }
        if (uhr_.monoton_ms() >= frist) { stau("Datenfluss angehalten"); return e; }
        uhr_.warten(5, true);
    }
    if (!datei.empty()) e.zaehlzeile = std::to_string(datei.size()) + " Zeichen übermittelt";
    e.bar_ende = static_cast<double>(datei.size()) / 100.0;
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
