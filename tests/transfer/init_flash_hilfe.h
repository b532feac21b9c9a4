#pragma once
// A controller (the in-process simulator behind the TCP layer, on a test
// clock), a project and the transfer sequence between them, plus the checks
// that read the controller's memory back item by item.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/leitung.h"
#include "platform/meldung.h"
#include "platform/uhr.h"
#include "sim_link.h"
#include "speicherabbild.h"
#include "transfer/ereignisse.h"
#include "transfer/init_flash_ablauf.h"
#include "transfer/leds_kennung.h"
#include "transfer/parameterbloecke.h"
#include "transfer/uhrdaten.h"
#include "transfer/wetterblock.h"

namespace rir::test {

// Records what the sequence shows; bei_befehl runs after each command's reply.
struct Beobachter : Init_flash_Anzeige {
    std::string text;
    std::vector<std::pair<double, double>> balken;
    Bedienzustand bedienzustand = Bedienzustand::alle(true);
    bool rahmen_sichtbar = false;
    int pruef = 0;
    std::string ver = "---", datei = "---";
    int fokus_auf = 0;
    int empfaenger = 0;
    bool sanduhr_an = false;
    bool abgebrochen_an = false;
    std::vector<std::string> befehle;
    std::function<void(const std::string&)> bei_befehl;

    void log(const std::string& t) override { text = t; }
    void fortschritt(double g, double a) override { balken.emplace_back(g, a); }
    void rahmen(bool s) override { rahmen_sichtbar = s; }
    void pruefsummenfehler(int n) override { pruef = n; }
    void version(const std::string& t) override { ver = t; }
    void dateiname(const std::string& t) override { datei = t; }
    void bedienung(const Bedienzustand& z) override { bedienzustand = z; }
    void fokus(int c) override { fokus_auf = c; }
    void sanduhr(bool an) override { sanduhr_an = an; }
    void abgebrochen(bool ja) override { abgebrochen_an = ja; }
    void empfaenger_fenster() override { ++empfaenger; }
    void befehl_gesendet(const std::string& r) override {
        befehle.push_back(r);
        if (bei_befehl) bei_befehl(r);
    }
};

struct Anlage {
    explicit Anlage(std::string version = "REV 09.0.1") : sim(std::move(version)), sio(sim, uhr), tcp(sim, uhr) {
        Zufall z(4711);
        p = neues_projekt(z);
        p->Projekt_Pfad = "C:\\Projekte\\Villa Sonnenhang";
        p->Dateityp = "910";
        v.ComArt = 1;
        Schnittstelle_setzen(v);
        v.HostName = v.HostNameIP = "127.0.0.1";
        v.HostPort = 4001;
        v.Ereignisausgabe_evtl_ein = false;   // switched off earlier in this run
        neu_oeffnen();
    }
    // A new opening of the transfer window.
    void neu_oeffnen() {
        ablauf = std::make_unique<Init_flash_Ablauf>(*p, *a, Leitung{v, sio, tcp, melder, uhr}, zufall, anzeige);
        ablauf->jahr = 2013;
        ablauf->kennungen = kennungen;
    }
    void loeschen() {
        melder.antworten.push_back(Knopf::Ja);
        ablauf->loeschen();
    }
    // An erased controller that holds the project's identity: the next
    // transfer takes it and sends what the project flags.
    void haelt_kennung() { sim.projekt_id_setzen(p->Projekt_ID); }
    Sendeausgang senden(Knopf neustart = Knopf::Nein) {
        melder.antworten.push_back(neustart);
        const auto e = ablauf->senden();
        // an answer the sequence did not ask for must not stay for the next one
        if (!melder.antworten.empty() && melder.antworten.back() == neustart) melder.antworten.pop_back();
        return e;
    }
    int anzahl(const std::string& befehl) const {
        return static_cast<int>(std::count(sim.protokoll.begin(), sim.protokoll.end(), befehl));
    }
    int anzahl_mit(char anfang) const {
        return static_cast<int>(std::count_if(sim.protokoll.begin(), sim.protokoll.end(),
                                              [&](const std::string& b) { return !b.empty() && b[0] == anfang; }));
    }
    Bytes speicher(std::uint32_t start, std::size_t n) const {
        return Bytes(sim.speicher.begin() + start, sim.speicher.begin() + start + n);
    }

    SkriptMelder melder;
    TestUhr uhr;
    sim::Steuergeraet sim;
    sim::SimSeriell sio;
    sim::SimTcp tcp;
    Verbindung v;
    Zufall zufall{99};
    std::unique_ptr<Projekt> p;
    std::unique_ptr<Arbeitsdaten> a = std::make_unique<Arbeitsdaten>();
    Beobachter anzeige;
    Schluesselspeicher* kennungen = nullptr;   // the settings store, as the window passes it
    std::unique_ptr<Init_flash_Ablauf> ablauf;
};

// A project with a few actions in every family, LED links, clock data and a
// weather function, every record flagged as an editor leaves it.
inline void fuellen(Projekt& p) {
    auto taste = [&](int i) { p.Taste_HatFunktion[i] = 1; p.Taste_geaendert[i] = 1; };
    p.Taste_Ausgang[5][17] = 1;
    p.Taste_Ausgang[5][510] = 3;
    p.Taste_Timer[5][15] = 3;
    taste(5);
    p.Taste_Dimmer[7][5] = {1, 16, 50, 3};
    taste(7);
    p.Taste_Ausgang[1023][0] = 2;
    taste(1023);
    p.Uhr_Ausgang[130][3] = 8;
    p.Uhr_Dimmer[130][22][1] = 1;
    p.Uhr_Dimmer[130][16][1] = 2;
    p.Uhr_Timer[130][0] = 1;
    p.Uhr_Zeittext[130] = "06.30.00";
    p.Uhr_HatFunktion[130] = p.Uhr_geaendert[130] = 1;
    p.Timer_Ausgang[63][511] = 1;
    p.Timer_Dimmer[63][127] = {0, 0, 100, 15};
    p.Timer_HatFunktion[63] = p.Timer_geaendert[63] = 1;
    p.LedAusgang[4 * 9] = 0;
    p.LedAusgang[4 * 9 + 2] = 517;
    p.LedAusgang[4 * 200 + 1] = 641;
    p.ThermoFlag[254] = 1;
    p.Init_Ausgang[3] = 1;
    p.Sequenz_Datum[0] = "24.12.2013";
    p.Sequenz_Uhr[0] = 2;
    p.Uhrdaten_geaendert = 1;
}

// The controller holds exactly what the encoders give for the project
// (speicherabbild.h): the blocks (when known), the days, and the summer-time
// table of the switch dates given.
inline void pruefe_speicher(const std::vector<std::uint8_t>& speicher, const std::map<std::string, std::string>* bloecke,
                            const Projekt& p, const Arbeitsdaten& a, const std::array<std::string, 21>& sowi = {},
                            bool leer_erlaubt = false) {
    ASSERT_EQ(speicher.size(), sim::kSpeichergroesse);
    EXPECT_EQ(speicher_abweichung(speicher, p, {bloecke, 0, sowi, &a, leer_erlaubt}), "");
}

inline void pruefe_speicher(const Anlage& an, const Projekt& p, const Arbeitsdaten& a, bool leer_erlaubt = false) {
    pruefe_speicher(an.sim.speicher, &an.sim.bloecke, p, a, {}, leer_erlaubt);
}

// The ways a transfer breaks, as a controller or its line can. Verfaelscht:
// a write refused with "F04" whose reply the line turns into "F00" after its
// checksum was formed; the controller then forms its replies' checksums as
// commands are formed, so a link that learns that form sees it.
enum class Bruch { Trennen, Stille, F07, Fehlercode, Verfaelscht };

// The controller breaks the transfer `nach` commands from now: the link
// dropped, silence, F07 beyond the transfer's tries, the error `code`, or a
// refused write read as done (at the first write from then on).
inline void brechen(sim::Steuergeraet& s, Bruch bruch, int nach, const std::string& code) {
    const int n = s.befehle() + nach;
    switch (bruch) {
    case Bruch::Trennen: s.fehler.trennen_nach = n; break;
    case Bruch::Stille: s.fehler.stumm_nach = n; break;
    case Bruch::F07:
        s.fehler.f07_mal = 10;
        s.fehler.f07_nach = n;
        break;
    case Bruch::Fehlercode:
        s.fehler.fehlercode = code;
        s.fehler.fehlercode_nach = n;
        break;
    case Bruch::Verfaelscht:
        s.antwortsumme = sim::Antwortsumme::Befehl;
        s.fehler.fehlercode = "F04";
        s.fehler.fehlercode_bei = "W";
        s.fehler.fehlercode_nach = n;
        s.fehler.verfaelscht_stelle = 3;   // "F04" and "F00" differ in one bit
        s.fehler.verfaelscht_bei = "W";
        s.fehler.verfaelscht_nach = n;
        break;
    }
}

} // namespace rir::test
