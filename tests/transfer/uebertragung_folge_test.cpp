// Random sequences of transfers over one project and three controllers (the
// third holds another project at first): edits of what the transfer sends
// (key, clock and timer records added, changed and removed, key LEDs, clock
// data, block parameters, texts), transfers that complete or break at a
// random command (the link dropped, the controller silent, F07 beyond the
// tries, an error code, a refused write whose reply the line turned into
// "F00" on a link that sees it), erases, saves, the program restarted with or without
// saving and with its settings lost, transfers to the other controller, and
// the line moved to another controller between two operations of one opening
// of the transfer window: between an erase and the send after it, between a
// transfer that broke and the next. After every step: a "Fertig" leaves the
// controller on the line holding what a clean transfer of the open project
// into an erased controller gives; a refusal names "Initialisieren", and the
// erase and a send then complete; nothing is reported done that the
// controller did not acknowledge; a controller that holds the project's
// identity, or whose transfer from this run broke, is taken.
#include "folge.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "clocks/uhr_eintrag.h"
#include "model/eingangstabellen.h"
#include "model/projektdatei.h"
#include "platform/einstellungen.h"
#include "platform/speicher_adapter.h"
#include "transfer/schaltzeiten.h"
#include "transfer/init_flash_hilfe.h"
#include "weather/enocean.h"
#include "busgeraete.h"
#include "saubere_uebertragung.h"

using namespace rir;
using namespace rir::test;

namespace {

// Every choice is drawn evenly over its whole range from the first case on
// (RapidCheck otherwise narrows ranges in its early, small cases): the
// suite's few cases must reach every kind of step. A case runs for seconds,
// so a failing one is reported as drawn, with every step it took, not shrunk.
int wahl(int von, int bis) { return *rc::gen::noShrink(rc::gen::resize(100, rc::gen::inRange(von, bis))); }
template <class T> T eins_von(const std::vector<T>& v) { return v[static_cast<std::size_t>(wahl(0, static_cast<int>(v.size())))]; }

// The records, clock entries, timers and modules the edits touch: the first
// and last of each table and a few between, so ranges at both ends are hit.
const std::vector<int> kEingaenge = {0, 5, 7, 300, 511, 512, 1023};
const std::vector<int> kUhren = {0, 130, 255};
const std::vector<int> kTimerRecords = {0, 63};
const std::vector<int> kModule = {0, 9, 200, 255};
const std::vector<int> kAusgaengeImSpiel = {0, 17, 510};
const char* const kZeiten[] = {"06.30.00", "07.15.00", "22.00.00"};

const char* const kBruchname[] = {"Verbindung getrennt", "Stille", "F07", "Fehlercode", "Schreiben verfälscht quittiert"};
const char* const kCodes[] = {"F61", "F62", "F63", "F03", "F04"};

constexpr int kEmpfaenger_im_Spiel = 3;   // the project's EnOcean receiver
constexpr int kSender = 300;               // the device whose transmitter it holds
// The transmitter of the project's receiver gets another ID, as the
// installation editor stores it.
std::string funk_id_aendern(Projekt& p) {
    p.Enocean_ID[kSender] = eins_von(std::vector<std::string>{"0A0B0C0D", "01020304", "FFEE0011"});
    p.Empfaenger_geaendert[kEmpfaenger_im_Spiel] = 1;
    p.Projekt_geaendert = 1;
    return "Funk-ID " + p.Enocean_ID[kSender];
}

// One controller on its own link.
struct Geraet {
    explicit Geraet(Uhr& u) : Geraet(u, sim::Steuergeraet()) {}
    Geraet(Uhr& u, sim::Steuergeraet s) : sim(std::move(s)), sio(sim, u), tcp(sim, u) {
        v.ComArt = 1;
        Schnittstelle_setzen(v);
        v.HostName = v.HostNameIP = "127.0.0.1";
        v.HostPort = 4001;
        v.Ereignisausgabe_evtl_ein = false;
    }
    sim::Steuergeraet sim;
    sim::SimSeriell sio;
    sim::SimTcp tcp;
    Verbindung v;
    // The EnOcean receivers on this controller's bus: they go with it when
    // the line moves (the controller keeps its hook to them).
    sim::Busgeraete bus;
    void bus_anschliessen() {
        bus.empfaenger[kEmpfaenger_im_Spiel];
        sim.busteilnehmer = [this](const std::string& t) { return bus.telegramm(t); };
    }
};

constexpr int kJahr = 2013;
constexpr int kGeraete = 3;

// The clean transfer the controllers are held to, in the year of the switching
// times sent here.
const Sendeumstaende kUmstaende{kJahr};

// A controller that got another project whole: actions on inputs, a clock
// entry, a timer event and key LEDs the edits of this test never touch, so a
// transfer of this project that takes it without an erase leaves them behind.
const sim::Steuergeraet& fremdes_geraet() {
    static const sim::Steuergeraet fremd = [] {
        Zufall z(1717);
        auto q = neues_projekt(z);
        q->Projekt_Pfad = "C:\\Projekte\\Anderes";
        q->Dateityp = "910";
        fuellen(*q);
        q->Taste_Ausgang[400][33] = 1;
        q->Taste_HatFunktion[400] = q->Taste_geaendert[400] = 1;
        q->Uhr_Ausgang[50][17] = 2;
        q->Uhr_Zeittext[50] = "05.00.00";
        q->Uhr_HatFunktion[50] = q->Uhr_geaendert[50] = 1;
        q->Timer_Ausgang[10][17] = 1;
        q->Timer_HatFunktion[10] = q->Timer_geaendert[10] = 1;
        q->LedAusgang[4 * 30] = 17;
        bool fertig = false;
        auto a = std::make_unique<Arbeitsdaten>();
        sim::Steuergeraet s = sauber_uebertragen(*q, *a, kUmstaende, fertig);
        EXPECT_TRUE(fertig);
        return s;
    }();
    return fremd;
}

// One run of the program after another, on one disk: the settings file and
// the project file; the open project, the transfer window's opening and the
// two controllers.
struct Welt {
    explicit Welt(std::uint32_t saat) : zufall(saat) {
        for (auto& x : g) x = std::make_unique<Geraet>(uhr);
        g[2]->sim = fremdes_geraet();
        for (auto& x : g) x->bus_anschliessen();
        starten();
        Zufall z(4711);
        p = neues_projekt(z);
        p->Dateityp = "910";
        fuellen(*p);
        p->Empfaenger_vorhanden[kEmpfaenger_im_Spiel] = p->Empfaenger_geaendert[kEmpfaenger_im_Spiel] = 1;
        p->Enocean_ID[kSender] = "0A0B0C0D";
        p->Enocean_Empfaenger[kSender] = kEmpfaenger_im_Spiel;
        p->Apparat_Adresse[kSender] = "12";
        speichern();
    }

    void schritt(const std::string& was) { protokoll.push_back(was); }
    void pruefen(bool ok, const std::string& was) {
        if (ok) return;
        std::string t = was + "\nSchritte:";
        for (const auto& s : protokoll) t += "\n  " + s;
        RC_FAIL(t);
    }

    // The program starts: its settings as the disk holds them.
    void starten() {
        fenster_schliessen();
        adapter.reset();
        speicher.reset();   // written to its file, as at the program's end
        speicher = std::make_unique<Einstellungsspeicher>(ordner.path() + QStringLiteral("/RIRazer.ini"));
        adapter = std::make_unique<Speicher_Adapter>(*speicher);
    }
    void speichern() {
        fenster_schliessen();
        Dateidienste d{melder, *adapter, zufall};
        p->Projekt_Pfad = pfad;
        p->Speicherfehler = 0;
        Projekt_speichern(*p, d);
        pruefen(p->Speicherfehler == 0, "Speichern fehlgeschlagen: " + melder.letzter_text());
        p->Projekt_geaendert = 0;   // as the main window clears it after a save
    }
    // The program is closed (the project saved or not) and started again,
    // its settings kept or lost; it opens the project from its file.
    void neu_starten(bool mit_speichern, bool einstellungen_verloren) {
        if (mit_speichern) speichern();
        fenster_schliessen();
        if (einstellungen_verloren) {
            adapter.reset();
            speicher.reset();
            QFile::remove(ordner.path() + QStringLiteral("/RIRazer.ini"));
        }
        starten();
        for (auto& x : g) x->v.Ereignisausgabe_evtl_ein = true;   // an earlier run may have left it on
        Dateidienste d{melder, *adapter, zufall};
        Zufall z(4711);
        p = neues_projekt(z);
        a = std::make_unique<Arbeitsdaten>();
        p->Projekt_Pfad = pfad + ".qel";
        pruefen(Projekt_laden(*p, d) && p->Projekt_Pfad == pfad, "Projekt nicht geladen: " + melder.letzter_text());
    }

    void fenster_schliessen() {
        ablauf.reset();
        offen = -1;
    }
    Init_flash_Ablauf& fenster(int k, bool neu) {
        if (neu || offen != k) {
            ablauf = std::make_unique<Init_flash_Ablauf>(*p, *a, Leitung{g[k]->v, g[k]->sio, g[k]->tcp, melder, uhr},
                                                          zufall, anzeige);
            ablauf->jahr = kJahr;
            ablauf->kennungen = adapter.get();
            ablauf->sperren = sperren;
            offen = k;
        }
        return *ablauf;
    }

    // Where the transfer to controller k may break: it runs unbroken on
    // copies of the controller, the project and the settings file, and a
    // command is drawn from one of its stretches: the gates and blocks, the
    // in-progress identity, the days, the records and key LEDs, the identity
    // and what follows it.
    int bruchstelle(int k) {
        speicher->sync();
        const QString kopie = ordner.path() + QStringLiteral("/Probe.ini");
        QFile::remove(kopie);
        QFile::copy(ordner.path() + QStringLiteral("/RIRazer.ini"), kopie);
        Einstellungsspeicher es(kopie);
        Speicher_Adapter ad(es);
        Geraet probe(uhr, g[k]->sim);
        probe.v = g[k]->v;
        auto q = std::make_unique<Projekt>(*p);
        auto qa = std::make_unique<Arbeitsdaten>(*a);
        Zufall z = zufall;
        SkriptMelder m;
        m.antworten.push_back(Knopf::Nein);
        Init_flash_Anzeige still;
        Init_flash_Ablauf ab(*q, *qa, Leitung{probe.v, probe.sio, probe.tcp, m, uhr}, z, still);
        ab.jahr = kJahr;
        ab.kennungen = &ad;
        ab.sperren = sperren;
        const std::size_t ab_hier = probe.sim.protokoll.size();
        ab.senden();
        // The commands as the controller counts them (the refresh character
        // is not counted).
        std::vector<std::string> b;
        for (std::size_t i = ab_hier; i < probe.sim.protokoll.size(); ++i)
            if (probe.sim.protokoll[i] != "%") b.push_back(probe.sim.protokoll[i].substr(0, 13));
        const int n = static_cast<int>(b.size());
        std::set<std::string> tage;
        for (int mo = 1; mo <= 12; ++mo)
            for (int t = 1; t <= 31; ++t) tage.insert(Speicher_Schaltzeiten_kodieren(*qa, mo, t)->bereich_befehl().substr(0, 13));
        // The first write of the identity's record is the in-progress
        // identity, the last the final one; the first reading of the
        // identity after the first write checks the controller before the
        // final one.
        int ls = -1, in_arbeit = -1, kennung = -1, pruefung = -1, tage_bis = -1;
        for (int i = 0; i < n; ++i) {
            if (ls < 0 && b[i].rfind("LS", 0) == 0) ls = i;
            if (b[i].rfind("D00080000081F", 0) == 0) {
                if (in_arbeit < 0) in_arbeit = i;
                kennung = i;
            }
            if (b[i].rfind("D000800000807", 0) == 0 && in_arbeit >= 0 && pruefung < 0) pruefung = i;
            if (tage.count(b[i])) tage_bis = i + 2;
        }
        kennung_stelle = kennung;
        in_arbeit_stelle = in_arbeit;
        pruef_stelle = pruefung;
        posten_stelle = std::max({ls + 1, tage_bis, in_arbeit + 2});
        if (ls < 0 || kennung < 0) return wahl(0, std::max(n, 1));   // refused, or broke in the probe
        const int posten_ab = std::max(ls + 1, tage_bis);
        switch (wahl(0, 8)) {
        case 0: return wahl(0, ls + 1);
        case 1: return in_arbeit >= 0 ? in_arbeit + wahl(0, 2) : wahl(0, n);
        case 2: return tage_bis > 0 ? wahl(ls + 1, tage_bis) : wahl(0, n);
        case 3: return wahl(kennung, n);
        default: return posten_ab < kennung ? wahl(posten_ab, kennung) : wahl(0, n);
        }
    }

    // A transfer to controller k, broken when `bruch` says how: mostly at
    // any of the commands it would send, else among the first ones.
    // Returns the outcome after the checks every outcome gets.
    Sendeausgang senden(int k, bool neu, std::optional<Bruch> bruch = std::nullopt, int code = 0,
                        bool unterwegs = false) {
        int bruch_nach = -1;
        kennung_stelle = -1;
        pruef_stelle = -1;
        // The line moves to controller x half way, after command `stelle`:
        // between the in-progress identity and the final one, where the
        // controller holds part of the project (a move before the identity
        // is read is one between two operations). Between the reading of
        // the identity and the write of the in-progress one it moves right
        // after that write: the controller offers no write on condition, so
        // a line that moves there is the one place no reading can see.
        int stelle = -1;
        umgesteckt_zu = -1;
        if (unterwegs) {
            stelle = bruchstelle(k);
            // Half of the time among the records and key LEDs, which the
            // days would otherwise outnumber.
            if (in_arbeit_stelle >= 0 && kennung_stelle > in_arbeit_stelle + 2)
                stelle = wahl(0, 2) == 0 && posten_stelle < kennung_stelle ? wahl(posten_stelle, kennung_stelle)
                                                                            : wahl(in_arbeit_stelle + 2, kennung_stelle);
            // The same holds between the last reading before the final
            // identity and its write: a move due there comes before that
            // reading ends, where the reading sees it.
            if (pruef_stelle > 0 && stelle >= kennung_stelle - 1) stelle = wahl(pruef_stelle - 1, kennung_stelle - 1);
        }
        const int x = unterwegs ? (k + wahl(1, kGeraete)) % kGeraete : -1;
        bool umgesteckt = false, nach_in_arbeit = false;
        if (unterwegs) {
            int gezaehlt = 0;
            bool gelesen = false, in_arbeit_bereich = false, in_arbeit = false;
            anzeige.bei_befehl = [&, gezaehlt, gelesen, in_arbeit_bereich, in_arbeit](const std::string& r) mutable {
                ++gezaehlt;
                if (!in_arbeit && r[0] == 'R') gelesen = true;
                if (!in_arbeit && in_arbeit_bereich && r[0] == 'W') in_arbeit = true;
                if (r.rfind("D00080000081F", 0) == 0) in_arbeit_bereich = true;
                if (umgesteckt || gezaehlt <= stelle || (gelesen && !in_arbeit)) return;
                umstecken(k, x);
                umgesteckt = true;
                nach_in_arbeit = in_arbeit;
                umgesteckt_zu = x;
            };
            schritt("  Leitung unterwegs zu " + std::to_string(x) + " nach " + std::to_string(stelle) + " Befehlen");
        }
        if (bruch) {
            bruch_nach = bruchstelle(k);
            schritt("  Bruch " + std::string(kBruchname[static_cast<int>(*bruch)]) +
                    (bruch == Bruch::Fehlercode ? std::string(" ") + kCodes[code] : "") + " nach " +
                    std::to_string(bruch_nach) + " Befehlen");
        }
        Init_flash_Ablauf& ab = fenster(k, neu);
        sim::Steuergeraet& s = g[k]->sim;
        if (bruch) brechen(s, *bruch, bruch_nach, kCodes[code]);
        // The damaged reply is seen where the link learns the command form:
        // its connection set anew, as by the options window.
        if (bruch == Bruch::Verfaelscht) g[k]->v.Antwortsummen_bisher = Antwortsummen::Unbekannt;
        const std::string id_vorher = p->Projekt_ID;
        const std::string gehalten = s.projekt_id();
        const bool muss_nehmen = nimmt[k] || gehalten == p->Projekt_ID;
        melder.gezeigt.clear();
        melder.antworten.clear();
        melder.antworten.push_back(Knopf::Nein);   // no restart after it
        const Sendeausgang e = ab.senden();
        anzeige.bei_befehl = nullptr;
        melder.antworten.clear();
        if (umgesteckt) {
            // The controller judged at the gate may be either; what must hold:
            // one that got part of the transfer and not its in-progress
            // identity gets no "Fertig", and the one that holds it is taken
            // by the next transfer, which completes it.
            schritt("  -> " + std::string(e == Sendeausgang::Fertig ? "Fertig" : "nicht fertig") + ", Kennung im Gerät " +
                    g[k]->sim.projekt_id() + (nach_in_arbeit ? ", umgesteckt nach der Kennung in Arbeit" : ""));
            if (e == Sendeausgang::Fertig) {
                pruefen(!nach_in_arbeit, "Fertig, obwohl die Leitung nach der Kennung in Arbeit umgesteckt wurde");
                const std::string u = gleich_sauber(g[k]->sim, *p, *a, kUmstaende);
                pruefen(u.empty(), "nach Fertig: " + u);
                nimmt = {};
                nimmt[k] = true;
                ausgang_von = {};
            } else if (nach_in_arbeit) {
                nimmt = {};
                ausgang_von = {};
                nimmt[x] = true;
                ausgang_von[x].insert(id_vorher);
            }
            return e;
        }
        // The fault played: a command went unanswered or was refused.
        bool gebrochen = false;
        if (bruch) {
            switch (*bruch) {
            case Bruch::Trennen: gebrochen = s.fehler.trennen_nach == -1; break;
            case Bruch::Stille: gebrochen = s.fehler.stumm; break;
            case Bruch::F07: gebrochen = s.fehler.f07_mal < 10; break;
            case Bruch::Fehlercode:
            case Bruch::Verfaelscht: gebrochen = s.fehler.fehlercode.empty(); break;
            }
        }
        s.fehler = {};
        if (bruch == Bruch::Verfaelscht) {
            s.antwortsumme = sim::Antwortsumme::Null;
            g[k]->v.Antwortsummen_bisher = Antwortsummen::Unbekannt;
        }
        schritt("  -> " + std::string(e == Sendeausgang::Fertig ? "Fertig" : e == Sendeausgang::Abgelehnt ? "abgelehnt"
                                                                    : e == Sendeausgang::Fehler           ? "Fehler"
                                                                                                          : "anders") +
                (gebrochen ? " (Bruch wirkte)" : "") + ", Kennung im Gerät " + s.projekt_id());
        pruefen(e != Sendeausgang::Namenlos && e != Sendeausgang::Ungueltig, "unerwarteter Ausgang: " + melder.letzter_text());
        // Done only on the controller's answer to the last command.
        if (gebrochen) pruefen(e != Sendeausgang::Fertig, "Fertig gemeldet, obwohl die Übertragung abbrach");
        // Broken before the identity's range: the controller does not claim
        // the new identity, as if it held the project whole.
        if (gebrochen && bruch_nach < kennung_stelle && p->Projekt_ID != id_vorher)
            pruefen(s.projekt_id() != p->Projekt_ID, "die neue Kennung steht im VEVavezov, bevor alles gesendet ist");
        const bool abgelehnt = e == Sendeausgang::Abgelehnt &&
                               melder.letzter_text().rfind("PC und VEVavezov sind nicht synchronisiert.", 0) == 0;
        if (abgelehnt) {
            pruefen(melder.letzter_text().find("\"Initialisieren\" und danach") != std::string::npos,
                    "Ablehnung ohne den Weg: " + melder.letzter_text());
            pruefen(!muss_nehmen, "abgelehnt, obwohl der VEVavezov dazugehört (" + gehalten + ", Projekt " + id_vorher +
                                      "): " + melder.letzter_text());
            pruefen(p->Projekt_ID == id_vorher && s.projekt_id() == gehalten, "Ablehnung hat Kennungen geändert");
            return e;
        }
        if (e == Sendeausgang::Fertig) {
            pruefen(s.projekt_id() == p->Projekt_ID, "Fertig ohne die Kennung des Projekts im VEVavezov");
            pruefen(p->Projekt_geaendert != 0 || p->Projekt_ID == id_vorher, "neue Kennung, aber nicht ungespeichert");
            const std::string u = gleich_sauber(s, *p, *a, kUmstaende);
            pruefen(u.empty(), "nach Fertig: " + u);
            nimmt = {};
            nimmt[k] = true;
            ausgang_von = {};
        } else if (!gebrochen) {
            pruefen(false, "Übertragung ohne Bruch nicht fertig: " + melder.letzter_text());
        } else {
            // The link may break before the identity is checked: what the
            // controller holds then is unknown to the step.
            if (!muss_nehmen) nimmt[k] = false;
            for (int z = 0; z < kGeraete; ++z) {
                if (z == k) continue;
                nimmt[z] = false;
                ausgang_von[z].clear();
            }
            // A controller left with the in-progress identity, or with the
            // one it held, is taken also by the file saved before the break.
            if (nimmt[k] && (s.projekt_id() == gehalten || !Kennung_aus_Arbeit(s.projekt_id()).empty()))
                ausgang_von[k].insert(id_vorher);
            else
                ausgang_von[k].clear();
        }
        return e;
    }

    // "Initialisieren" of controller k; the window stays open for a send.
    void loeschen(int k, bool neu) {
        Init_flash_Ablauf& ab = fenster(k, neu);
        melder.antworten.clear();
        melder.antworten.push_back(Knopf::Ja);
        ab.loeschen();
        melder.antworten.clear();
        pruefen(ab.Sende_Ergebnis == 0 && g[k]->sim.projekt_id() == p->Projekt_ID,
                "Löschen fehlgeschlagen: " + melder.letzter_text());
        pruefen(p->Projekt_geaendert != 0, "Löschen: neue Kennung, aber nicht ungespeichert");
        // No controller that held the project takes it now without an erase.
        nimmt = {};
        ausgang_von = {};
    }

    // The line of controller k now reaches controller x and the other way
    // round: the cable or the adapter moved, whatever window is open.
    void umstecken(int k, int x) {
        schritt("Leitung " + std::to_string(k) + " und " + std::to_string(x) + " getauscht");
        std::swap(g[static_cast<std::size_t>(k)]->sim, g[static_cast<std::size_t>(x)]->sim);
        std::swap(nimmt[static_cast<std::size_t>(k)], nimmt[static_cast<std::size_t>(x)]);
        std::swap(ausgang_von[static_cast<std::size_t>(k)], ausgang_von[static_cast<std::size_t>(x)]);
        std::swap(bus_an[static_cast<std::size_t>(k)], bus_an[static_cast<std::size_t>(x)]);
    }

    // The receiver download to the controller on line k, the line perhaps
    // moving to another controller at one of its steps. A receiver whose flag
    // goes down is on the bus of the controller on the line, which holds the
    // project, and holds the table the project gives it; none goes down when
    // the line moved.
    void funk_senden(int k, bool unterwegs) {
        schritt("Bearbeiten: " + funk_id_aendern(*p));
        const int x = unterwegs ? (k + wahl(1, kGeraete)) % kGeraete : -1;
        // Mostly before the receiver's table goes out, so the other
        // controller's receiver takes it whole and confirms it.
        const int stelle = !unterwegs ? -1 : wahl(0, 2) == 0 ? wahl(0, 3 * kEmpfaenger) : wahl(0, kEmpfaenger_im_Spiel + 1);
        schritt("Funkempfänger senden an " + std::to_string(k) +
                (unterwegs ? ", Leitung unterwegs zu " + std::to_string(x) + " bei Schritt " + std::to_string(stelle)
                           : std::string()));
        int schritte = 0;
        bool umgesteckt = false;
        Download_Fenster f;
        f.fortschritt = [&](int) {
            if (unterwegs && !umgesteckt && schritte++ == stelle) {
                umstecken(k, x);
                umgesteckt = true;
            }
        };
        const auto vorher = p->Empfaenger_geaendert;
        Leitung l{g[k]->v, g[k]->sio, g[k]->tcp, melder, uhr};
        melder.antworten.clear();
        Empfaenger_Download(*p, l, false, f);
        const sim::Busgeraete& bus = g[static_cast<std::size_t>(bus_an[static_cast<std::size_t>(k)])]->bus;
        for (int r = 0; r < kEmpfaenger; ++r) {
            const auto ri = static_cast<std::size_t>(r);
            if (vorher[ri] != 1 || p->Empfaenger_geaendert[ri] != 0) continue;
            pruefen(!umgesteckt, "Funkempfänger " + std::to_string(r) + " als aktualisiert vermerkt, obwohl die Leitung umgesteckt wurde");
            pruefen(Kennung_abgleichen(*p, g[k]->sim.projekt_id(), adapter.get()).angenommen,
                    "Funkempfänger als aktualisiert vermerkt hinter einem VEVavezov, der das Projekt nicht hält");
            std::string soll, fehler;
            pruefen(Empfaenger_Tabelle_bilden(*p, r, soll, fehler), fehler);
            const auto it = bus.empfaenger.find(r);
            pruefen(it != bus.empfaenger.end() && hex_text(Bytes(it->second.tabelle.begin(), it->second.tabelle.end())) == soll,
                    "Funkempfänger " + std::to_string(r) + " als aktualisiert vermerkt, hält aber nicht seine Tabelle");
        }
        schritt(std::string("  -> ") + (p->Empfaenger_geaendert[kEmpfaenger_im_Spiel] ? "vorgemerkt" : "aktualisiert"));
    }
    // Now and then, before the next operation on controller k's line.
    bool vielleicht_umstecken(int k) {
        if (wahl(0, 3) != 0) return false;
        umstecken(k, (k + wahl(1, kGeraete)) % kGeraete);
        return true;
    }

    QTemporaryDir ordner;
    std::string pfad = (ordner.path() + QStringLiteral("/Villa Sonnenhang")).toStdString();
    std::unique_ptr<Einstellungsspeicher> speicher;
    std::unique_ptr<Speicher_Adapter> adapter;
    SkriptMelder melder;
    TestUhr uhr;
    Zufall zufall;
    std::unique_ptr<Projekt> p;
    std::unique_ptr<Arbeitsdaten> a = std::make_unique<Arbeitsdaten>();
    std::array<std::unique_ptr<Geraet>, kGeraete> g;
    Beobachter anzeige;
    std::unique_ptr<Init_flash_Ablauf> ablauf;
    int offen = -1;
    bool sperren = false;
    // The controller must be taken by the next transfer: it got the project
    // from this program, and nothing since gave the project another identity
    // that it lacks (a transfer that broke keeps it).
    std::array<bool, kGeraete> nimmt{};
    // Whose bus is behind each line: the receivers go with their controller.
    std::array<int, kGeraete> bus_an{0, 1, 2};
    int kennung_stelle = -1;   // the command of the new identity's range in the transfer about to break
    int in_arbeit_stelle = -1; // ... and of the in-progress identity's range
    int pruef_stelle = -1;     // ... and of the reading that checks the controller before the final one
    int posten_stelle = -1;    // ... and of the first record after the days
    int umgesteckt_zu = -1;    // where the line moved inside the last transfer (-1: it did not)
    // The identities of the project that broken transfers to the controller
    // started from since it last completed one.
    std::array<std::set<std::string>, kGeraete> ausgang_von;
    std::vector<std::string> protokoll;
};

// An edit as the windows store it: values the transfer's check takes, with
// the flags the editors set.
std::string bearbeiten(Projekt& p) {
    const int art = wahl(0, 11);
    const int o = eins_von(kAusgaengeImSpiel);
    p.Projekt_geaendert = 1;
    switch (art) {
    case 0:
    case 1: {
        const int e = eins_von(kEingaenge);
        Eingangsinhalt i = Eingang_lesen(p, e);
        i.Ausgang[static_cast<std::size_t>(o)] = static_cast<i16>(wahl(0, 4));
        if (wahl(0, 2) == 0) {
            static const std::vector<std::array<i16, 4>> kDimmer = {{1, 16, 50, 3}, {0, 0, 100, 15}, {0, 0, 0, 0}};
            i.Dimmer[5] = eins_von(kDimmer);
        }
        i.HatFunktion = Eingang_belegt(i) ? 1 : 0;
        Eingang_schreiben(p, e, i);
        return "Taste " + std::to_string(e) + " Ausgang " + std::to_string(o);
    }
    case 2: {
        // Mostly a key that has actions, so that they are removed.
        std::vector<int> belegt;
        for (const int x : kEingaenge)
            if (p.Taste_HatFunktion[static_cast<std::size_t>(x)]) belegt.push_back(x);
        const int e = belegt.empty() || wahl(0, 4) == 0 ? eins_von(kEingaenge) : eins_von(belegt);
        Eingang_leeren(p, e);
        return "Taste " + std::to_string(e) + " geleert";
    }
    case 3: {
        const int m = eins_von(kModule);
        p.LedAusgang[static_cast<std::size_t>(4 * m + wahl(0, 4))] = eins_von(std::vector<i16>{0, 3, 517, 641, 640});
        p.LedGeaendert[static_cast<std::size_t>(m)] = 1;
        return "LEDs Modul " + std::to_string(m);
    }
    case 4: {
        const int u = eins_von(kUhren);
        p.Uhr_Ausgang[static_cast<std::size_t>(u)][static_cast<std::size_t>(o)] = static_cast<i16>(wahl(1, 4));
        p.Uhr_Zeittext[static_cast<std::size_t>(u)] = eins_von(std::vector<std::string>(std::begin(kZeiten), std::end(kZeiten)));
        Uhr_HatFunktion_berechnen(p);
        p.Uhr_geaendert[static_cast<std::size_t>(u)] = 1;
        p.Uhrdaten_geaendert = 1;
        return "Uhr " + std::to_string(u) + " " + p.Uhr_Zeittext[static_cast<std::size_t>(u)];
    }
    case 5: {
        const int u = eins_von(kUhren);
        Uhr_Eintrag_loeschen(p, u);
        p.Uhr_Zeittext[static_cast<std::size_t>(u)].clear();
        p.Uhrdaten_geaendert = 1;
        return "Uhr " + std::to_string(u) + " gelöscht";
    }
    case 6: {
        const int t = eins_von(kTimerRecords);
        auto& aus = p.Timer_Ausgang[static_cast<std::size_t>(t)];
        aus[static_cast<std::size_t>(o)] = static_cast<i16>(wahl(0, 3));
        p.Timer_HatFunktion[static_cast<std::size_t>(t)] = std::any_of(aus.begin(), aus.end(), [](i16 x) { return x != 0; }) ||
                                                           p.Timer_Dimmer[static_cast<std::size_t>(t)] != decltype(p.Timer_Dimmer)::value_type{};
        p.Timer_geaendert[static_cast<std::size_t>(t)] = 1;
        return "Timer " + std::to_string(t) + " Ausgang " + std::to_string(o);
    }
    case 7:
        p.Sequenz_Datum[0] = eins_von(std::vector<std::string>{"24.12.2013", "01.03.2014", ""});
        p.Sequenz_Uhr[0] = static_cast<i16>(p.Sequenz_Datum[0].empty() ? 0 : 2);
        p.Uhrdaten_geaendert = 1;
        return "Sequenzer " + p.Sequenz_Datum[0];
    case 8:
        p.Init_Ausgang[static_cast<std::size_t>(o)] = static_cast<i16>(wahl(0, 2));
        p.ThermoFlag[254] = static_cast<i16>(wahl(0, 2));
        return "Neustartzustand Ausgang " + std::to_string(o);
    case 10:
        return funk_id_aendern(p);
    default: {
        const int e = eins_von(kEingaenge);
        p.EingangText[static_cast<std::size_t>(e)] = "Küche " + std::to_string(wahl(0, 100));
        return "Text Taste " + std::to_string(e);
    }
    }
}

} // namespace

RC_GTEST_PROP(Uebertragungsfolge, EveryDoneControllerHoldsTheProject, ()) {
    Welt w(static_cast<std::uint32_t>(wahl(1, 1 << 20)));
    w.sperren = (wahl(0, 2) == 1);
    // The project starts saved and sent whole into the first controller.
    w.schritt("Initialisieren 0 und senden, Speichern");
    w.loeschen(0, true);
    w.pruefen(w.senden(0, false) == Sendeausgang::Fertig, "erste Übertragung nicht fertig");
    w.speichern();

    // After an erase the line moved to another controller: the send reads
    // its identity and refuses it, whatever it holds.
    auto nach_umstecken_senden = [&](int k) {
        w.schritt("Senden an " + std::to_string(k));
        w.pruefen(w.senden(k, false) == Sendeausgang::Abgelehnt,
                  "nach Initialisieren auf ein anderes Gerät umgesteckt, aber nicht abgelehnt");
    };
    auto senden = [&](int k, bool neu) {
        w.schritt("Senden an " + std::to_string(k) + (neu ? " (Fenster neu)" : ""));
        Sendeausgang e = w.senden(k, neu);
        for (bool erstes = true; e == Sendeausgang::Abgelehnt; erstes = false) {
            // The way the refusal names: "Initialisieren", then send; the line
            // may move in between, once.
            w.schritt("Initialisieren " + std::to_string(k) + " und senden");
            w.loeschen(k, false);
            if (erstes && w.vielleicht_umstecken(k)) {
                nach_umstecken_senden(k);
                continue;
            }
            e = w.senden(k, false);
            w.pruefen(e == Sendeausgang::Fertig, "nach Initialisieren nicht fertig");
        }
        // As the closing question asks: mostly saved after a transfer.
        if (e == Sendeausgang::Fertig && wahl(0, 2) == 0) {
            w.schritt("Speichern");
            w.speichern();
        }
    };
    auto gebrochen_senden = [&](int k, bool neu) {
        const auto bruch = static_cast<Bruch>(wahl(0, 5));
        w.schritt("Senden an " + std::to_string(k) + (neu ? " (Fenster neu)" : "") + " mit Bruch");
        w.senden(k, neu, bruch, wahl(0, 5));
    };
    auto neustart = [&](bool speichern, bool verloren) {
        w.schritt(std::string("Neustart ") + (speichern ? "nach Speichern" : "ohne Speichern") +
                  (verloren ? ", Einstellungen verloren" : ""));
        w.neu_starten(speichern, verloren);
        // The file is what is open now; identities and marks: as kept.
        if (verloren) {
            w.nimmt = {};
            w.ausgang_von = {};
        } else if (!speichern) {
            for (int z = 0; z < kGeraete; ++z) w.nimmt[z] = w.ausgang_von[z].count(w.p->Projekt_ID) > 0;
        }
    };
    // "Initialisieren" (usually of the second controller), then nothing, a
    // transfer, or a broken one.
    auto loeschen = [&](int z) {
        const int weiter = wahl(0, 3);
        w.schritt("Initialisieren " + std::to_string(z));
        w.loeschen(z, true);
        if (weiter != 0 && w.vielleicht_umstecken(z)) {
            nach_umstecken_senden(z);
        } else if (weiter == 1) {
            w.schritt("Senden an " + std::to_string(z));
            w.pruefen(w.senden(z, false) == Sendeausgang::Fertig, "nach Initialisieren nicht fertig");
        } else if (weiter == 2) {
            gebrochen_senden(z, false);
        }
    };

    // Rounds: edits, perhaps a save, a transfer (mostly one that breaks),
    // perhaps what makes a break matter (a restart, the settings lost, the
    // other controller erased or sent to), and mostly the next transfer to
    // the same line; now and then the rounds go on with the other. Before a
    // transfer the line may move to another controller.
    int k = 0;
    const int runden = wahl(2, 6);
    for (int r = 0; r < runden; ++r) {
        if (wahl(0, 5) == 0) k = 1 - k;
        if (wahl(0, 4) != 0) {
            w.fenster_schliessen();
            for (int n = wahl(1, 4); n > 0; --n) w.schritt("Bearbeiten: " + bearbeiten(*w.p));
        }
        if (wahl(0, 4) == 0) {
            w.schritt("Speichern");
            w.speichern();
        }
        // The edits may go to the other controller first, after its erase.
        if (wahl(0, 3) == 0) {
            w.schritt("Initialisieren " + std::to_string(1 - k));
            w.loeschen(1 - k, true);
        }
        const bool neu = wahl(0, 3) != 0;
        w.vielleicht_umstecken(k);
        const int art = wahl(0, 5);
        if (art == 0) {
            senden(k, neu);
        } else if (art == 1) {
            // A transfer that has records to send to a controller that takes
            // it, and the line moves half way.
            w.fenster_schliessen();
            for (int n = wahl(1, 4); n > 0; --n) w.schritt("Bearbeiten: " + bearbeiten(*w.p));
            if (!Kennung_abgleichen(*w.p, w.g[k]->sim.projekt_id(), w.adapter.get()).angenommen) {
                w.schritt("Initialisieren " + std::to_string(k));
                w.loeschen(k, true);
            }
            w.schritt("Senden an " + std::to_string(k) + ", Leitung unterwegs umgesteckt");
            // Mostly the line then goes back, and the next transfer completes
            // the controller the last one began with.
            if (w.senden(k, false, std::nullopt, 0, true) != Sendeausgang::Fertig && w.umgesteckt_zu >= 0 &&
                wahl(0, 3) != 0) {
                w.umstecken(k, w.umgesteckt_zu);
                senden(k, false);
            }
        } else {
            gebrochen_senden(k, neu);
        }
        if (wahl(0, 3) == 0) w.funk_senden(k, wahl(0, 2) == 0);
        switch (wahl(0, 12)) {
        case 0:
        case 1: neustart(true, false); break;
        case 2:
        case 3: neustart(false, false); break;
        case 4:
        case 5: neustart(wahl(0, 2) == 0, true); break;
        case 6:
        case 7: loeschen(1 - k); break;
        case 8: senden(1 - k, true); break;
        case 9: loeschen(k); break;
        default: break;
        }
        // The next transfer, perhaps on a line that moved since the last.
        if (wahl(0, 4) != 0) {
            w.vielleicht_umstecken(k);
            senden(k, wahl(0, 2) == 0);
        }
    }
}
