/*
 * Runs the bus monitor: it switches the controller's event output on, shows the incoming lines
 * until it is stopped or the link is lost, and cleans up. Haupt_Busmonitor blocks for the whole
 * run and keeps processing events, so the window stays usable and a stop can arrive through
 * Stop_Monitor. lesen fetches the bytes, Monitorzeilen cuts them into lines and filters them, and
 * zeile_zeigen passes them to the display. On TCP, a Taktgeber sends a refresh when no data has
 * come for a while.
 */
#include "link/dienste/monitor.h"

#include "link/protokoll.h"
#include "text/cp1252.h"

namespace rir {

// ---------------------------------------------------------------- lines

std::vector<std::string> Monitorzeilen::verarbeiten(std::string_view bytes) {
    // A line may arrive in pieces, so an unfinished one stays in puffer_ until the next call.
    // "K000\r\nK0" yields "K000" and keeps "K0"; the line feed is dropped like every code below
    // 13.
    std::vector<std::string> r;
    for (char c : bytes) {
        // Where char is signed, codes from 128 up would be negative and be dropped as control
        // characters without this cast.
        const auto code = static_cast<unsigned char>(c);
        if (code > 13) {
            // What exceeds kMax_Zeile is cut off, but the line still ends at its carriage return.
            if (puffer_.size() < kMax_Zeile) puffer_ += c;
        } else if (code == 13) {
            if (puffer_.empty()) puffer_ = " ";
            if (laesst_durch(puffer_)) r.push_back(puffer_);
            puffer_.clear();
        }
    }
    return r;
}

// One matching criterion is enough, and it may stand anywhere in the line, with exact case. Empty
// entries do not count; if all are empty, every line passes.
bool Monitorzeilen::laesst_durch(const std::string& zeile) const {
    bool kriterium = false;
    for (const auto& d : Durchlass) {
        if (d.empty()) continue;
        kriterium = true;
        if (zeile.find(d) != std::string::npos) return true;
    }
    return !kriterium;
}

// ---------------------------------------------------------------- keep-alive timer

Taktgeber::Taktgeber(Uhr& uhr, QObject* parent) : QObject(parent), uhr_(uhr) {
    setObjectName(QStringLiteral("Timer1"));
    // The Qt timer only polls; the interval itself is measured on the monotonic clock, so Timer
    // can come somewhat late.
    abfrage_.setInterval(250);
    connect(&abfrage_, &QTimer::timeout, this, [this] { pruefen(); });
}

// Starts the interval afresh even if already on, which is how incoming data postpones the refresh.
void Taktgeber::setEnabled(bool an) {
    an_ = an;
    start_ = uhr_.monoton_ms();
    if (an) abfrage_.start();
    else abfrage_.stop();
}

bool Taktgeber::pruefen() {
    if (!an_ || uhr_.monoton_ms() - start_ < intervall_) return false;
    // Reset before the signal, so that a slot that processes events does not fire it again at
    // once.
    start_ = uhr_.monoton_ms();
    emit Timer();
    return true;
}

// ---------------------------------------------------------------- monitor

namespace {

const char* const kZeilenende = "\r\n";

} // namespace

// Compares the reply including its carriage return; anything else, also an empty reply, gets the
// Fxx box.
Meldung Fehlertabelle_Monitor(const std::string& antwort) {
    if (antwort == "F96\r")
        return {"F97: COM-Port kann nicht geöffnet werden. Eventuell ist es bereits durch ein anderes Programm belegt.",
                Knoepfe::OK, Symbol::Kritisch, "Fehler"};
    if (antwort == "F98\r") return {"F98: Keine Antwort vom VEVavezov", Knoepfe::OK, Symbol::Kritisch, "Fehler"};
    if (antwort == "F99\r")
        return {"F99: Neustart im VEVavezov war erfolgreich", Knoepfe::OK, Symbol::Information, "Info"};
    return {"Fxx: Undefinierbarer Fehler", Knoepfe::OK, Symbol::Kritisch, "Fehler"};
}

std::string Busmonitor::hilfetext(std::int16_t modus) {
    std::string t;
    if (modus == 1)
        t += "VEVavezov führt einen Neustart durch und zeigt alle gefundenen Busteilnehmer im Textfenster an. ";
    t += "Ab sofort werden alle Ereignisse von Eingängen angezeigt. So ist es zum Beispiel möglich, die Funktion ";
    t += "einzelner Tasten oder eines Bewegungsmelders zu überprüfen.";
    t += "\r\n\r\n";
    t += "Sollen nur einzelne Ereignisse angezeigt werden, können bis zu 8 Durchlasskriterien angegeben werden. ";
    t += "Achten Sie auf exakte Schreibweise: Bei der Angabe von 'K000 T1 -/-' wird zum Beispiel jedes Loslassen ";
    t += "der Taste 1 des VEZuz I000 angezeigt. Wenn Sie aber K000 eingeben, werden alle Ereignisse dieses VEZuz ";
    t += "angezeigt. Auf Wunsch können sowohl Zeit und Datum des PCs (und nicht des VEVavezovs) angezeigt werden.";
    t += "\r\n\r\n";
    t += "Zur weiteren Auswertung, zum Beispiel in Word oder Excel, kann der Text kopiert werden: alles markieren ";
    t += "und mit rechter Maustaste im Kontextmenu auf Kopieren klicken.";
    return t;
}

Busmonitor::Busmonitor(Leitung l, Monitor_Anzeige& anzeige, Taktgeber& timer1)
    : l_(l), anzeige_(anzeige), timer1_(timer1) {
    // The same pointer later goes into Leitung_belegt_von, which marks the monitor as holder of
    // the link.
    l_.inhaber = this;
    takt_ = QObject::connect(&timer1_, &Taktgeber::Timer, &timer1_, [this] { Timer1_Timer(); });
    lesetakt_.setInterval(kLeerlauf_ms);
    QObject::connect(&lesetakt_, &QTimer::timeout, [this] { lesen(); });
}

Busmonitor::~Busmonitor() {
    // The connection is tied to timer1_, not to this object, so it would outlive the monitor and
    // call into a destroyed one.
    QObject::disconnect(takt_);
    if (l_.v.Leitung_belegt_von == this) l_.v.Leitung_belegt_von = nullptr;
}

void Busmonitor::Timer1_Timer() {
    Roh_senden(l_, std::string(1, kRefresh_Zeichen));
    anzeige_.ausgabe_anhaengen(std::string("---> Ethernet Refresh") + kZeilenende);
}

void Busmonitor::zeile_zeigen(const std::string& zeile) {
    std::string s = cp1252_nach_utf8(zeile);
    // Read once for both stamps, so that time and date belong together even at midnight.
    const QDateTime jetzt = l_.uhr.jetzt();
    if (anzeige_.zeit_ergaenzen()) s += "  " + jetzt.toString(QStringLiteral("HH:mm:ss")).toStdString();
    if (anzeige_.datum_ergaenzen()) s += "  " + jetzt.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    anzeige_.ausgabe_anhaengen(s + kZeilenende);
}

// Called by the read timer and by the main loop; lesend_ keeps a call made during a running one
// from mixing up the order of the bytes. Returns whether data came, which tells the loop whether
// to pause.
bool Busmonitor::lesen() {
    Verbindung& v = l_.v;
    // A stop asked for ends the reading before the next read.
    if (lesend_ || verloren_ < 0 || Stop_Monitor == 1) return false;
    lesend_ = true;
    bool etwas = false;
    for (;;) {
        std::string puffer;
        // Comport counts from 1, the serial library from 0: port 1 is passed as 0.
        const std::int32_t n = v.TCP_Verbindung == 0 ? l_.sio.SioGets(v.Comport - 1, puffer, kLesegroesse)
                                                     : l_.csc.cscGetData(v.TCP_Socket, puffer, kLesegroesse);
        v.DLL_Status = n;
        if (n < 0) {
            // A link that is gone brings no further event: polling it would
            // look like a quiet bus.
            verloren_ = n;
            lesetakt_.stop();
            break;
        }
        if (n == 0) break;
        etwas = true;
        // Data shows that the connection is in use, so the wait for the next refresh begins again.
        if (v.TCP_Verbindung != 0) {
            timer1_.setEnabled(false);
            timer1_.setInterval(kKeepalive_ms);
            timer1_.setEnabled(true);
        }
        const auto bis = std::min<std::size_t>(static_cast<std::size_t>(n), puffer.size());
        for (const auto& z : zeilen.verarbeiten(std::string_view(puffer).substr(0, bis))) zeile_zeigen(z);
        // A block that is not full means that nothing more is waiting; a full one is followed by
        // another read.
        if (n < kLesegroesse) break;
    }
    lesend_ = false;
    return etwas;
}

// Picks the box by Antwort, so the reply must be in place before the call.
void Busmonitor::fehler_melden() {
    l_.melder.piep();
    l_.v.Kommfehler = 1;
    l_.melder.zeigen(Fehlertabelle_Monitor(l_.v.Antwort));
}

void Busmonitor::Haupt_Busmonitor(std::int16_t modus) {
    Verbindung& v = l_.v;
    laeuft_ = true;
    Stop_Monitor = 0;
    // Criteria of an earlier run are dropped, so a filter has to be entered while the monitor
    // runs.
    zeilen.Durchlass = {};
    zeilen.leeren();
    anzeige_.start_anzeigen();
    anzeige_.ausgabe_setzen(std::string(modus == 1 ? "Neustart VEVavezov..." : "Protokollieren...") + kZeilenende);
    anzeige_.hilfetext_setzen(hilfetext(modus));
    // Lets the window show the start text before the opening of the link can hold things up.
    ereignisse_verarbeiten();

    // From here to the end nobody else opens or closes the link: another
    // operation would take it from under the monitor.
    v.Leitung_belegt_von = this;
    bool gestartet = false;
    Verbindung_oeffnen(l_);
    if (v.Com_Fehler == 1) {
        // Set by hand so that fehler_melden finds the box for a port that cannot be opened.
        v.Antwort = "F96\r";
    } else {
        Befehl_senden(l_, "I", kTimeout_Lang);
        gestartet = v.Kommfehler != 1 && Antwort_ist(v, "F00");
    }

    if (gestartet) {
        anzeige_.ausgabe_anhaengen(v.Antwort + kZeilenende);
        // Sent only after "I" was acknowledged, when the event output is already on.
        if (modus == 1) Roh_senden(l_, std::string(1, kBefehl_Neustart));
        zeilen.leeren();
        if (v.TCP_Verbindung == 0) {
            v.DLL_Status = l_.sio.SioRxClear(v.Comport - 1);
        } else {
            timer1_.setEnabled(false);
            timer1_.setInterval(kKeepalive_ms);
            timer1_.setEnabled(true);
        }

        // Must be cleared before reading starts, because lesen returns at once while a lost link
        // from an earlier run is noted here.
        verloren_ = 0;
        lesetakt_.start();
        for (;;) {
            // A stop is set while events are processed, so they come before the check. The loop
            // pauses only when nothing was read; as long as data flows it goes straight on.
            ereignisse_verarbeiten();
            timer1_.pruefen();
            if (Stop_Monitor == 1 || verloren_ < 0) break;
            if (!lesen() && verloren_ == 0) l_.uhr.warten(kLeerlauf_ms, true);
        }
        // Nothing reads from here on: the stop's "i" awaits its own reply.
        lesetakt_.stop();
        const bool verloren = verloren_ < 0;
        if (verloren) {
            l_.melder.piep();
            l_.melder.zeigen(Meldung{"Die Verbindung zum VEVavezov ist unterbrochen: " +
                                         Leitungsfehler_Text(v, verloren_) + ". Der ZeriREV wird beendet.",
                                     Knoepfe::OK, Symbol::Kritisch, "Fehler", 0});
        }

        // Stop: the event output goes off on a fresh link. After a lost link
        // the user was told once; reopening it would only add boxes and a
        // long wait: the link state keeps that the output may be on, and the
        // next opening of the link, whoever opens it, switches it off first.
        Verbindung_schliessen(l_);
        // Off before the link is reopened, so that no refresh character gets into the exchange of
        // the "i".
        timer1_.setEnabled(false);
        if (!verloren) {
            Verbindung_oeffnen(l_);
            Ereignisausgabe_abschalten(l_, kTimeout_Lang);
            if (v.Kommfehler == 1 || !Antwort_ist(v, "F00")) fehler_melden();
        }
    } else {
        fehler_melden();
    }

    // Every path ends here, after a failed start too. The hold is given up only after closing, so
    // no other operation gets in between.
    Verbindung_schliessen(l_);
    v.Leitung_belegt_von = nullptr;
    timer1_.setEnabled(false);
    anzeige_.ende_anzeigen();
    laeuft_ = false;
}

} // namespace rir
