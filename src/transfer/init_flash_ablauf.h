#pragma once
// What the transfer window does to the controller, without the window: the
// transfer of the project, the erase, the restart and the info query. The
// window drives it and shows what it reports through Init_flash_Anzeige; a
// test or a benchmark runs it with the default (silent) display.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "link/leitung.h"
#include "model/projekt.h"
#include "model/projektdatei.h"   // kProgrammversion, Schluesselspeicher
#include "model/zufall.h"

namespace rir {

struct Ereignistabellen;

// Enabled state of Command1 .. Command5 and Check1.
struct Bedienzustand {
    std::array<bool, 5> command{};   // [0] = Command1
    bool check1 = false;
    static Bedienzustand alle(bool an) { return {{an, an, an, an, an}, an}; }
    static Bedienzustand nur_schliessen() { return {{false, true, false, false, false}, false}; }
    bool operator==(const Bedienzustand&) const = default;
};

// The window's side. Every method has a silent default.
class Init_flash_Anzeige {
public:
    virtual ~Init_flash_Anzeige() = default;
    virtual void log(const std::string& ganzer_text) { (void)ganzer_text; }   // Text1, CR LF lines
    virtual void fortschritt(double gesamt, double aktuell) { (void)gesamt; (void)aktuell; }
    virtual void rahmen(bool sichtbar) { (void)sichtbar; }                      // Frame1
    virtual void pruefsummenfehler(int anzahl) { (void)anzahl; }                // Text3
    virtual void version(const std::string& text) { (void)text; }               // Text2
    virtual void dateiname(const std::string& utf8) { (void)utf8; }             // Text6
    virtual void bedienung(const Bedienzustand& z) { (void)z; }
    virtual void fokus(int command) { (void)command; }                          // 1 .. 5
    virtual void sanduhr(bool an) { (void)an; }
    // The bars say whether the last transfer broke off part way (true) or
    // are plain progress again (false, as an operation starts).
    virtual void abgebrochen(bool ja) { (void)ja; }
    // The EnOcean receiver window, modal; returns when the user closed it.
    virtual void empfaenger_fenster() {}
    // Every framed command as it went on the link (checksum and CR included).
    virtual void befehl_gesendet(const std::string& rahmen) { (void)rahmen; }
};

enum class Sendeausgang {
    Namenlos,      // never saved: refused before anything was sent
    Abgelehnt,     // no "V" reply, version refused or identities differ
    Ungueltig,     // a value did not fit its field; nothing of that item sent
    Fehler,        // a reply failed (or the link did not open)
    Fertig,
};

class Init_flash_Ablauf {
public:
    Init_flash_Ablauf(Projekt& p, Arbeitsdaten& a, Leitung l, Zufall& z, Init_flash_Anzeige& anzeige);
    ~Init_flash_Ablauf();

    // Settings the operations read.
    bool sperren = false;                      // Check1: lock inputs and weather while sending
    std::int16_t richt_mode = 0;
    std::array<std::string, 21> sowi_zeit{};   // [1..20]
    int jahr = 0;                              // year of the switching times; 0: the current year
    // Where the identity the controller may still hold outlives the program
    // (the settings store); none: it lives only as long as the project in memory.
    Schluesselspeicher* kennungen = nullptr;

    // State of the window's opening.
    std::uint8_t Sende_Ergebnis = 0;
    const std::string& text1() const { return text1_; }
    // After a failed transfer: the lock "LD" 01 was accepted and could not be released.
    bool noch_gesperrt() const { return gesperrt_; }
    // Commands, bytes sent and bytes received by the last transfer (for the benchmark).
    struct Zaehler { long befehle = 0; long gesendet = 0; long empfangen = 0; };
    const Zaehler& zaehler() const { return zaehler_; }

    Sendeausgang senden();   // Command3
    void loeschen();         // Command1
    bool neustart();         // Command4
    void info();             // Command5

private:
    bool befehl(const std::string& text, int timeout_sek, int antwortlaenge, bool pruefe_f00 = true);
    // befehl() as the identity's read and check take it.
    std::function<bool(const std::string&, int, int, bool)> befehlsweg();
    bool posten_senden(const std::string& bereich, const std::string& schreiben);
    template <class P> bool posten(const P& posten) { return posten_senden(posten.bereich_befehl(), posten.schreib_befehl()); }
    // `grund`: the message's text in place of the reply code's.
    void fehlerende(bool freigabe_versuchen = true, const std::string& grund = {});
    void schlussschritte();
    void ungueltig(const struct Ungueltig& u);
    void abbruch_zeigen();
    bool freigeben();
    void log_setzen(std::string t);
    void log_anhaengen(const std::string& t);
    void pause_eine_sekunde();
    bool oeffnen_oder_fehlerende(Ausgabe_aus wer = Ausgabe_aus::beim_Oeffnen);
    std::string nicht_synchron(const std::string& gelesen, const Kennungsabgleich& abgleich) const;
    bool ohne_vermerke_senden();
    bool kennung_senden(const std::string& kennung);
    // The flags and days as the sending began: what the controller holding
    // the in-progress identity lacked then.
    struct Sendestand {
        decltype(Projekt::Taste_geaendert) taste;
        decltype(Projekt::Uhr_geaendert) uhr;
        decltype(Projekt::Timer_geaendert) timer;
        decltype(Projekt::LedGeaendert) leds;
        decltype(Projekt::Uhrdaten_geaendert) uhrdaten;
        Tagesstand tage;
    };
    bool noch_dasselbe_geraet();
    // The line leads to the controller that holds `gelesen`, not to the one
    // the transfer began with: the failure end that says so.
    void anderes_geraet_ende(const std::string& gelesen);
    void kennung_nach_loeschen(const std::string& kennung);
    Tagesstand tage_im_geraet(const std::string& gelesen, int jahr, std::uint64_t grundlage, bool mit_vermerken) const;

    bool bloecke_senden();
    bool schaltzeiten_senden(const std::string& in_arbeit, Tagesstand& tage);
    bool ereignisse_senden();
    bool leds_senden();

    Projekt& p_;
    Arbeitsdaten& a_;
    Leitung l_;
    Zufall& zufall_;
    Init_flash_Anzeige& anzeige_;
    std::unique_ptr<Ereignistabellen> tabellen_;
    std::string text1_;
    bool gesperrt_ = false;
    // The controller holds part of the project: from the first block until
    // the new identity is acknowledged.
    bool unvollstaendig_ = false;
    Sendeausgang ausgang_ = Sendeausgang::Fertig;   // how the last failed step ended
    // The identity the controller the transfer began with holds now: the one
    // it held, then the in-progress one once acknowledged ("" before the
    // first is read); and the flags and days as the sending began.
    std::string erwartet_;
    std::optional<Sendestand> stand_;
    Zaehler zaehler_;
};

} // namespace rir
