#pragma once
// The bus monitor: reads the controller's event stream on the open link,
// assembles lines, filters and stamps them, and keeps the link alive on TCP.
// The panel on the main window shows it; this part runs without a window.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>
#include <QTimer>

#include "link/leitung.h"

namespace rir {

// Collects received bytes into lines (CR ends a line, other control
// characters are dropped) and lets through the lines that match a criterion.
class Monitorzeilen {
public:
    // A line that never gets its CR is cut here; the rest of it up to the CR
    // is dropped, so a controller that talks without end cannot fill memory.
    static constexpr std::size_t kMax_Zeile = 1024;

    std::array<std::string, 8> Durchlass;   // bytes as received (Windows-1252)

    // Feeds received bytes; returns the complete lines that pass, in order.
    std::vector<std::string> verarbeiten(std::string_view bytes);
    bool laesst_durch(const std::string& zeile) const;
    void leeren() { puffer_.clear(); }
    const std::string& puffer() const { return puffer_; }

private:
    std::string puffer_;
};

// The main window's keep-alive timer. It counts on the program's clock, so a
// test clock drives it; the monitor's loop asks it on every pass, and a slow
// real timer asks it too while a modal window holds the loop.
class Taktgeber : public QObject {
    Q_OBJECT
public:
    Taktgeber(Uhr& uhr, QObject* parent = nullptr);
    void setInterval(int ms) { intervall_ = ms; }
    int interval() const { return intervall_; }
    // Enabling starts the interval anew.
    void setEnabled(bool an);
    bool isEnabled() const { return an_; }
    // Fires when the interval has passed; true when it fired.
    bool pruefen();

signals:
    void Timer();

private:
    Uhr& uhr_;
    QTimer abfrage_;
    int intervall_ = 20000;
    bool an_ = false;
    std::int64_t start_ = 0;
};

// What the monitor shows and asks of its panel.
class Monitor_Anzeige {
public:
    virtual ~Monitor_Anzeige() = default;
    // Before the link opens: panel placed, check boxes unticked, main window's
    // controls greyed, panel shown (start steps 1 to 5).
    virtual void start_anzeigen() = 0;
    // At the end: main window's controls back, panel hidden.
    virtual void ende_anzeigen() = 0;
    virtual void ausgabe_setzen(const std::string& utf8) = 0;
    virtual void ausgabe_anhaengen(const std::string& utf8) = 0;   // caret to the end
    virtual void hilfetext_setzen(const std::string& utf8) = 0;
    virtual bool zeit_ergaenzen() const = 0;
    virtual bool datum_ergaenzen() const = 0;
};

class Busmonitor {
public:
    // Pause of a pass that found nothing to read, so the loop does not burn a core.
    static constexpr int kLeerlauf_ms = 10;
    static constexpr int kKeepalive_ms = 20000;
    static constexpr int kLesegroesse = 50;

    Busmonitor(Leitung l, Monitor_Anzeige& anzeige, Taktgeber& timer1);
    ~Busmonitor();
    Busmonitor(const Busmonitor&) = delete;
    Busmonitor& operator=(const Busmonitor&) = delete;

    std::int16_t Stop_Monitor = 0;
    Monitorzeilen zeilen;

    // Runs the monitor from its start to its end (mode 1: restart and list the
    // bus members, 0: log events). Returns when it has ended.
    void Haupt_Busmonitor(std::int16_t modus);
    bool laeuft() const { return laeuft_; }

    // Keep-alive: "%" on the link and a note in the output.
    void Timer1_Timer();

    static std::string hilfetext(std::int16_t modus);

private:
    void zeile_zeigen(const std::string& zeile);
    void fehler_melden();
    // Reads what waits on the link and shows each complete line, stamped as
    // it arrives; false when nothing came. A link that is gone stops the
    // reading (verloren_ keeps its code).
    bool lesen();
    Leitung l_;
    Monitor_Anzeige& anzeige_;
    Taktgeber& timer1_;
    bool laeuft_ = false;
    QMetaObject::Connection takt_;
    // Reads between the loop's passes too: a modal window opened meanwhile
    // (from the main window's menu) runs an event loop of its own, in which
    // the monitor's loop stands still but timers still fire.
    QTimer lesetakt_;
    bool lesend_ = false;
    std::int32_t verloren_ = 0;
};

// The messages of a failed start or stop, by the reply (code with its CR).
Meldung Fehlertabelle_Monitor(const std::string& antwort);

} // namespace rir
