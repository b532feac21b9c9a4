// The update sequence end to end: over the COM port (a pseudo-terminal) and
// through ser2net, against the simulated boot loader as it is by default and
// with each thing a boot loader may add, then the restarted controller asked
// for its version on the command link; and its failure paths, which must
// never end as a success.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <thread>

#include "bootlader_pty.h"
#include "geschlossener_port.h"
#include "link/leitung.h"
#include "link/update/bootloader_ablauf.h"
#include "platform/einstellungen.h"
#include "platform/meldung.h"
#include "platform/nsio.h"
#include "platform/seriell.h"
#include "ser2net.h"
#include "update_hilfe.h"

namespace rir {
namespace {

using Ergebnis = Bootloader_Dialog::Ergebnis;
using test::Mitschrift;
using test::SchnellUhr;
using test::Testordner;

bool enthaelt(const std::string& s, const std::string& t) { return s.find(t) != std::string::npos; }

// Notes, with each box, where the progress bar stood when the box came, and when it came.
struct BalkenMelder : SkriptMelder {
    const Mitschrift* anzeige = nullptr;
    const Uhr* uhr = nullptr;
    std::vector<double> balken_bei_box;
    std::vector<std::int64_t> zeit_bei_box;
    Knopf zeigen(const Meldung& m) override {
        balken_bei_box.push_back(anzeige ? anzeige->wert : -1);
        zeit_bei_box.push_back(uhr ? uhr->monoton_ms() : -1);
        return SkriptMelder::zeigen(m);
    }
};

enum class Weg { Com, Server };
const char* name(Weg w) { return w == Weg::Com ? "COM" : "device server"; }

// One way to a boot loader on a pseudo-terminal: the COM port itself, or
// ser2net in front of it; behind both the command link of the connection
// options, on which the restarted controller is asked for its version.
struct Strecke {
    Weg weg;
    sim::BootladerPty& geraet;
    Testordner ordner;
    std::unique_ptr<Einstellungsspeicher> speicher;
    std::unique_ptr<test::Ser2net> server;
    std::unique_ptr<Nsio> nsio;
    BalkenMelder melder;
    SchnellUhr uhr;
    Mitschrift anzeige;
    Verbindung v;

    Strecke(Weg w, sim::BootladerPty& g) : weg(w), geraet(g) {
        speicher = std::make_unique<Einstellungsspeicher>(QString::fromStdString(ordner.pfad() + "/rir.ini"));
        // The command link's answer time: a silent controller costs it.
        v.Timeout_Sek = 2;
        if (w == Weg::Com) {
            v.TCP_Verbindung = 0;
            v.Comport = 1;
            speicher->schreiben("comdevice1", QString::fromStdString(g.pfad()));
        } else {
            server = std::make_unique<test::Ser2net>(g.pfad());
            v.TCP_Verbindung = 1;
            v.HostName = v.HostNameIP = "127.0.0.1";
            v.HostPort = server->port();
            // A pseudo-terminal has no modem lines: ser2net leaves DTR and RTS
            // unanswered, and the test need not wait long for that.
            nsio = std::make_unique<Nsio>(nsio_basisport(server->port()), 150);
            // A third of the restart wait passes for real: the server hands
            // on the end of the file and "*" before the boot loader's way is
            // given up, and frees its port for the command link meanwhile. A
            // tenth (1.3 s before the way is given up) was too short for a
            // server with a busy machine beside it.
            uhr.echt_teiler = 3;
        }
        melder.anzeige = &anzeige;
        melder.uhr = &uhr;
        neu_anzeigen();
    }
    bool ok() const { return geraet.ok() && (!server || server->ok()); }
    // A fresh window: the user switches the controller off and on when asked to.
    void neu_anzeigen() {
        anzeige = Mitschrift{[this](int n) { if (n == 2) geraet.einschalten(300); }};
        anzeige.uhr = &uhr;
        melder.gezeigt.clear();
    }
    // The answer time of the link, as the window takes it from the connection
    // type: 2 s on COM, 10 s over wired Ethernet. (A server whose buffer is
    // full opens its TCP window again only once half of it is free: on a slow
    // line that takes seconds.)
    int antwort_ms() const { return weg == Weg::Com ? 2000 : 10000; }
    Ergebnis update(const std::string& inhalt, int verzoegerung = 1) {
        const int antwort = antwort_ms();
        const std::string pfad = ordner.datei("VEVavezov_V9.s19", inhalt);
        Leitung l = Leitung_holen(v, melder, uhr, speicher.get());
        l.befehle = false;
        std::unique_ptr<Updatetransport> t;
        if (weg == Weg::Com) t = std::make_unique<ComTransport>(l);
        else t = std::make_unique<NsioTransport>(*nsio, "127.0.0.1", melder, uhr, v.DLL_Status);
        Bootloader_Zeiten z;
        z.antwort_ms = antwort;
        Bootloader_Dialog d(anzeige, melder, uhr, [&l] {
            Leitung befehle = l;
            befehle.befehle = true;
            return Version_nach_Neustart(befehle);
        }, z);
        return d.ausfuehren(pfad, *t, verzoegerung);
    }
};

#define STRECKE(s, w, g)                                                                  \
    Strecke s(w, g);                                                                      \
    if (!s.ok()) GTEST_SKIP() << "ser2net startet nicht: " << (s.server ? s.server->fehler() : "")

// What the boot loader saw, for a failure's message.
std::string gesehen(sim::BootladerPty& g) {
    return "\nBootlader: " + std::to_string(g.datei().size()) + " Bytes der Datei, " +
           std::to_string(g.verlorene_bytes()) + " verloren, " + std::to_string(g.fehlerhafte_zeilen()) +
           " Zeilen fehlerhaft, Tasten \"" + g.tasten() + "\", " + (g.laeuft() ? "" : "nicht ") + "gestartet, " +
           std::to_string(g.befehle()) + " Befehle danach";
}

// What each way says of how far the file got: over COM that it was sent
// whole, over the device server no more than that the server took it.
struct Endeworte {
    std::string ende, zaehlung, schritt, box, teil;
    std::vector<std::string> nie;   // words the way never uses
};
const Endeworte& worte(Weg w) {
    static const Endeworte com{"Datenübertragung fertig", "", "6. Datei vollständig gesendet",
                               "Die Update-Datei wurde vollständig gesendet, aber der VEVavezov antwortet",
                               "; gesendet wurden ", {"Geräteserver"}};
    static const Endeworte server{
        "Datenübertragung an den Geräteserver fertig", " Zeichen an den Geräteserver übergeben",
        "6. Datei an den Geräteserver übergeben",
        "Die Update-Datei wurde vollständig an den Geräteserver übergeben (ob er sie ganz an den VEVavezov "
        "weitergegeben hat, sieht RIRazer nicht), aber der VEVavezov antwortet",
        "; an den Geräteserver übergeben wurden ", {"vollständig gesendet", "gesendet wurden", "übermittelt"}};
    return w == Weg::Com ? com : server;
}

// Everything the update said: labels, log and boxes.
std::string alles_gesagte(const Strecke& s) {
    std::string t = s.anzeige.log;
    for (const auto& l : s.anzeige.label_verlauf) t += "\n" + l;
    for (const auto& m : s.melder.gezeigt) t += "\n" + m.text;
    return t;
}

void nie_gesagt(Weg w, const std::string& gesagt) {
    for (const std::string& n : worte(w).nie) EXPECT_FALSE(enthaelt(gesagt, n)) << gesagt;
}

// Once the file is out, the words of its way, and none of the other's.
void endeworte_pruefen(const Strecke& s) {
    const Endeworte& w = worte(s.weg);
    EXPECT_TRUE(enthaelt(s.anzeige.log, "\r\n" + w.ende + "\r\n")) << s.anzeige.log;
    const auto& v = s.anzeige.label_verlauf;
    EXPECT_NE(std::find(v.begin(), v.end(), w.schritt), v.end());
    EXPECT_NE(std::find(v.begin(), v.end(), w.schritt + ", VEVavezov wird neu gestartet"), v.end());
    nie_gesagt(s.weg, alles_gesagte(s));
}

void erfolg_pruefen(Strecke& s, const std::string& inhalt) {
    EXPECT_EQ(s.geraet.datei(), inhalt);
    EXPECT_EQ(s.geraet.verlorene_bytes(), 0u);
    EXPECT_EQ(s.geraet.tasten(), "ab*");
    EXPECT_TRUE(s.geraet.laeuft());
    EXPECT_GE(s.geraet.befehle(), 1u);   // the version query reached the restarted controller
    EXPECT_EQ(s.anzeige.label[6], "6. Update erfolgreich, VEVavezov meldet Version REV 09.0.1");
    endeworte_pruefen(s);
    EXPECT_TRUE(enthaelt(s.anzeige.log, "VEVavezov meldet Version REV 09.0.1\r\n")) << s.anzeige.log;
    // Over the device server the count of what the server took follows; over COM none.
    EXPECT_EQ(enthaelt(s.anzeige.log, worte(s.weg).ende + "\r\n" + std::to_string(inhalt.size()) + " Zeichen"),
              s.weg == Weg::Server)
        << s.anzeige.log;
    if (s.weg == Weg::Server)
        EXPECT_TRUE(enthaelt(s.anzeige.log, std::to_string(inhalt.size()) + worte(s.weg).zaehlung + "\r\n"))
            << s.anzeige.log;
    // The bar of the file on both ways, up to the whole file; then the restart wait's.
    ASSERT_EQ(s.anzeige.bereiche.size(), 2u);
    EXPECT_DOUBLE_EQ(s.anzeige.bereiche[0], inhalt.size() / 100.0);
    EXPECT_NE(std::find(s.anzeige.werte.begin(), s.anzeige.werte.end(), inhalt.size() / 100.0),
              s.anzeige.werte.end());
    EXPECT_DOUBLE_EQ(s.anzeige.bereiche[1], 16);
    ASSERT_EQ(s.melder.gezeigt.size(), 1u);
    EXPECT_EQ(s.melder.gezeigt[0].text, "VEVavezov jetzt neu starten\r\n");
}

// The boot loader as it is by default takes the file without a word; what
// one may add (a mark per record, an end line with its menu, an echo of
// everything) changes nothing, on either way.
TEST(UpdateWege, EveryFormOfTheBootLoaderOnBothWays) {
    struct Form {
        const char* name;
        sim::BootladerArt art;
    };
    const Form formen[] = {
        {"default", {}},
        {"marks", {true, false, false}},
        {"end line", {false, true, false}},
        {"echo", {false, false, true}},
        {"all three", {true, true, true}},
    };
    const std::string inhalt = test::srecord_datei(20);
    for (const Weg w : {Weg::Com, Weg::Server}) {
        for (const Form& f : formen) {
            SCOPED_TRACE(std::string(name(w)) + ", " + f.name);
            sim::BootladerPty geraet(f.art);
            STRECKE(s, w, geraet);
            ASSERT_EQ(s.update(inhalt), Ergebnis::Erfolgreich) << s.anzeige.log << gesehen(geraet);
            erfolg_pruefen(s, inhalt);
            // What the boot loader said during the file is in the log, as it came.
            if (f.art.echo && w == Weg::Com) {
                const auto satz = inhalt.find("S1");
                EXPECT_TRUE(enthaelt(s.anzeige.log, inhalt.substr(satz, 30))) << s.anzeige.log;
            }
        }
    }
}

// A firmware file as files come: a byte-order mark, line ends of CR alone,
// blanks before some of them, an empty line, and CR LF and an end-of-file
// mark (Ctrl-Z) after the end record. It passes the check and goes out byte
// for byte as it is, on both ways; a boot loader that answers the end record
// at once has answered the whole file, whatever follows it.
TEST(UpdateWege, AFileWithWhatFilesCarryAroundRecordsGoesOutAsItIs) {
    const std::string satzweise = test::srecord_datei(20);
    std::string inhalt = "\xEF\xBB\xBF";
    int nr = 0;
    for (std::size_t pos = 0; pos < satzweise.size(); ++nr) {
        const auto ende = satzweise.find("\r\n", pos);
        inhalt += satzweise.substr(pos, ende - pos) + (nr % 3 == 0 ? " \t\r" : "\r");
        if (nr == 5) inhalt += "\r";
        pos = ende + 2;
    }
    inhalt += "\r\n\x1a";
    for (const Weg w : {Weg::Com, Weg::Server}) {
        for (const sim::BootladerArt art : {sim::BootladerArt{}, sim::BootladerArt{true, true, false}}) {
            SCOPED_TRACE(std::string(name(w)) + (art.endzeile ? ", end line" : ""));
            sim::BootladerPty geraet(art);
            STRECKE(s, w, geraet);
            ASSERT_EQ(s.update(inhalt), Ergebnis::Erfolgreich)
                << s.melder.letzter_text() << s.anzeige.log << gesehen(geraet);
            EXPECT_EQ(geraet.fehlerhafte_zeilen(), 0);
            erfolg_pruefen(s, inhalt);
        }
    }
}

// Over the device server the boot loader paces a file far larger than what
// the server and the line hold by XON/XOFF alone: when the program says it is
// out, all of it that arrived arrived intact, and the bar only ever grew to
// the whole file. (What a server still holds when the restart wait ends, the
// restarted controller tells; a loaded test machine drains it slowly, so the
// end is not this test's business.)
TEST(UpdateWege, FlowControlCarriesAFileLargerThanItsWindow) {
    sim::BootladerPty geraet;
    geraet.baud(921600);
    geraet.zeichen_pro_s(30000);
    STRECKE(s, Weg::Server, geraet);
    const std::string inhalt = test::srecord_datei(4500);
    std::size_t verloren_beim_ende = 1;
    std::string angekommen_beim_ende;
    s.anzeige.bei_schritt = [&](int n) {
        if (n == 2) geraet.einschalten(300);
        if (n == 6 && angekommen_beim_ende.empty()) {
            verloren_beim_ende = geraet.verlorene_bytes();
            angekommen_beim_ende = geraet.datei();
        }
    };
    EXPECT_NE(s.update(inhalt, 0), Ergebnis::Fehlgeschlagen) << s.melder.letzter_text() << gesehen(geraet);
    EXPECT_TRUE(enthaelt(s.anzeige.log, "\r\nDatenübertragung an den Geräteserver fertig\r\n" +
                                            std::to_string(inhalt.size()) + " Zeichen an den Geräteserver übergeben\r\n"))
        << s.anzeige.log;
    EXPECT_EQ(verloren_beim_ende, 0u);
    EXPECT_FALSE(angekommen_beim_ende.empty());
    EXPECT_EQ(angekommen_beim_ende, inhalt.substr(0, angekommen_beim_ende.size()));
    EXPECT_GT(geraet.xoff_gesendet(), 20);
    std::vector<double> datei_balken;
    for (const double w : s.anzeige.werte) {
        datei_balken.push_back(w);
        if (w == inhalt.size() / 100.0) break;
    }
    EXPECT_EQ(datei_balken.back(), inhalt.size() / 100.0);
    EXPECT_TRUE(std::is_sorted(datei_balken.begin(), datei_balken.end()));
}

// On the COM port nothing but the character delay paces the file: a boot
// loader slower than the line without it loses characters, which the program
// cannot see; the restarted controller does not answer, and the window says
// so instead of a success. One fast enough takes the same file unpaced.
TEST(UpdateWege, UnpacedComIsConfirmedOnlyByTheRestartedController) {
    const std::string inhalt = test::srecord_datei(200);
    {
        sim::BootladerPty langsam;
        STRECKE(s, Weg::Com, langsam);
        // The restart wait lets the line carry what the port took ahead.
        s.uhr.echt_teiler = 10;
        EXPECT_EQ(s.update(inhalt, 0), Ergebnis::Unbestaetigt) << s.anzeige.log << gesehen(langsam);
        EXPECT_GT(langsam.verlorene_bytes(), 0u);
        EXPECT_FALSE(langsam.laeuft());
        EXPECT_TRUE(enthaelt(s.anzeige.log, "\r\nDatenübertragung fertig\r\n"));
        EXPECT_EQ(s.anzeige.label[6], "6. Update nicht bestätigt: VEVavezov antwortet nicht");
        EXPECT_FALSE(s.anzeige.erfolg_gemeldet());
        EXPECT_TRUE(enthaelt(s.melder.letzter_text(), "antwortet nach dem Neustart nicht")) << s.melder.letzter_text();
        EXPECT_TRUE(enthaelt(s.melder.letzter_text(), "Update wiederholen")) << s.melder.letzter_text();
    }
    sim::BootladerPty schnell;
    schnell.zeichen_pro_s(0);
    STRECKE(s, Weg::Com, schnell);
    s.uhr.echt_teiler = 10;
    ASSERT_EQ(s.update(inhalt, 0), Ergebnis::Erfolgreich) << s.anzeige.log << gesehen(schnell);
    erfolg_pruefen(s, inhalt);
}

// What may go wrong once the old system is erased, on each way: each ends as
// a failure in words (the stall with the count that left this computer, which
// the bar shows too), never as a success; the restarted controller that does
// not answer is said as such. Where the line survives, a second update heals.
struct Stoerung {
    const char* name;
    Weg weg;
    int saetze;                   // records of the file
    int verzoegerung;
    std::function<void(sim::BootladerPty&, std::size_t groesse)> setzen;
    Ergebnis erwartet;
    const char* worte;            // in the box
    std::function<void(sim::BootladerPty&)> heilen;   // nullptr: no second try
};

const Stoerung kStoerungen[] = {
    // The port takes nothing more (an adapter that hangs): nothing leaves.
    {"the line takes nothing more", Weg::Com, 2300, 0,
     [](sim::BootladerPty& g, std::size_t) { g.verstummen_nach(2000); }, Ergebnis::Fehlgeschlagen,
     "Der Bootloader nimmt nichts mehr an: seit 2 s ist kein Zeichen mehr abgegangen; gesendet wurden ", nullptr},
    // The boot loader holds its XOFF: the device server holds the file.
    {"the boot loader holds the flow", Weg::Server, 8000, 0,
     [](sim::BootladerPty& g, std::size_t) { g.anhalten_nach(2000); }, Ergebnis::Fehlgeschlagen,
     "Der Bootloader nimmt nichts mehr an: seit 10 s ist kein Zeichen mehr abgegangen; an den Geräteserver übergeben "
     "wurden ",
     nullptr},
    {"the controller is switched off and on in the middle of the file", Weg::Com, 20, 1,
     [](sim::BootladerPty& g, std::size_t n) { g.aus_ein_nach(n / 2); }, Ergebnis::Fehlgeschlagen,
     "Der Bootloader hat während der Übertragung neu gestartet", [](sim::BootladerPty&) {}},
    {"the controller is switched off and on in the middle of the file", Weg::Server, 8000, 0,
     [](sim::BootladerPty& g, std::size_t) { g.aus_ein_nach(2000); }, Ergebnis::Fehlgeschlagen,
     "Der Bootloader hat während der Übertragung neu gestartet", nullptr},
    {"the line drops", Weg::Com, 20, 1, [](sim::BootladerPty& g, std::size_t n) { g.trennen_nach(n / 3); },
     Ergebnis::Fehlgeschlagen, "Das serielle Gerät von COM1 ist nicht mehr vorhanden", nullptr},
    // Behind the server a dead line either ends the server's connection or
    // holds the file as a boot loader that takes nothing does.
    {"the line behind the server drops", Weg::Server, 8000, 0,
     [](sim::BootladerPty& g, std::size_t) { g.trennen_nach(2000); }, Ergebnis::Fehlgeschlagen,
     "Verbindung zum Serial Device Server unterbrochen; an den Geräteserver übergeben wurden |"
     "Der Bootloader nimmt nichts mehr an: seit 10 s ist kein Zeichen mehr abgegangen; an den Geräteserver "
     "übergeben wurden ",
     nullptr},
    {"the restarted controller does not answer", Weg::Com, 20, 1,
     [](sim::BootladerPty& g, std::size_t) { g.nach_start_stumm(true); }, Ergebnis::Unbestaetigt,
     "antwortet nach dem Neustart nicht", [](sim::BootladerPty& g) { g.nach_start_stumm(false); }},
    {"the restarted controller does not answer", Weg::Server, 20, 0,
     [](sim::BootladerPty& g, std::size_t) { g.nach_start_stumm(true); }, Ergebnis::Unbestaetigt,
     "antwortet nach dem Neustart nicht", [](sim::BootladerPty& g) { g.nach_start_stumm(false); }},
    // A boot loader that stops taking half way through a small file: the
    // device server has taken all of it and holds the rest, which is all the
    // program can see; on COM the rest left on the line and was lost there.
    {"the boot loader stops taking half way", Weg::Server, 20, 0,
     [](sim::BootladerPty& g, std::size_t n) { g.anhalten_nach(n / 2); }, Ergebnis::Unbestaetigt,
     "vollständig an den Geräteserver übergeben (ob er sie ganz an den VEVavezov weitergegeben hat", nullptr},
    {"the boot loader stops taking half way", Weg::Com, 20, 1,
     [](sim::BootladerPty& g, std::size_t n) { g.anhalten_nach(n / 2); }, Ergebnis::Unbestaetigt,
     "Die Update-Datei wurde vollständig gesendet, aber", nullptr},
};

TEST(UpdateWege, EachFailureIsSaidAsItIs) {
    for (const Stoerung& f : kStoerungen) {
        SCOPED_TRACE(std::string(name(f.weg)) + ": " + f.name);
        sim::BootladerPty geraet;
        STRECKE(s, f.weg, geraet);
        const std::string inhalt = test::srecord_datei(f.saetze);
        f.setzen(geraet, inhalt.size());
        EXPECT_EQ(s.update(inhalt, f.verzoegerung), f.erwartet) << s.anzeige.log << gesehen(geraet);
        EXPECT_FALSE(s.anzeige.erfolg_gemeldet());
        ASSERT_FALSE(s.melder.gezeigt.empty());
        const std::string box = s.melder.letzter_text();
        // One of the texts the row allows ("a|b").
        const std::string erlaubt = f.worte;
        const auto strich = erlaubt.find('|');
        EXPECT_TRUE(enthaelt(box, erlaubt.substr(0, strich)) ||
                    (strich != std::string::npos && enthaelt(box, erlaubt.substr(strich + 1))))
            << box;
        EXPECT_TRUE(enthaelt(box, "Update wiederholen")) << box;
        if (f.erwartet == Ergebnis::Fehlgeschlagen) {
            EXPECT_EQ(s.anzeige.label[6], "6. Update fehlgeschlagen");
            EXPECT_FALSE(enthaelt(s.anzeige.log, worte(f.weg).ende)) << s.anzeige.log;
            EXPECT_FALSE(enthaelt(geraet.tasten(), "*"));
            for (const auto& m : s.melder.gezeigt) EXPECT_NE(m.text, "VEVavezov jetzt neu starten\r\n");
            // The count told is what left this computer, as the bar shows it:
            // at least what the boot loader took, never the file held back.
            const std::string& teil = worte(f.weg).teil;
            const auto bei = box.find(teil);
            ASSERT_NE(bei, std::string::npos) << box;
            nie_gesagt(f.weg, box);
            const std::size_t gesendet = std::stoul(box.substr(bei + teil.size()));
            EXPECT_LT(gesendet, inhalt.size());
            if (!geraet.getrennt()) {
                EXPECT_GE(gesendet, geraet.datei().size());
            }
            EXPECT_DOUBLE_EQ(s.melder.balken_bei_box.back() * 100, static_cast<double>(gesendet));
            // A stall is told once nothing has left for the answer time, not sooner and not much later.
            if (enthaelt(box, "nimmt nichts mehr an")) {
                const std::int64_t still = s.melder.zeit_bei_box.back() - s.anzeige.balken_ms;
                EXPECT_GE(still, s.antwort_ms());
                EXPECT_LE(still, s.antwort_ms() + 1500);
            }
        } else {
            EXPECT_EQ(s.anzeige.label[6], "6. Update nicht bestätigt: VEVavezov antwortet nicht");
            endeworte_pruefen(s);
            EXPECT_TRUE(enthaelt(box, worte(f.weg).box)) << box;
            // The boot loader that stopped taking never saw "*".
            EXPECT_EQ(geraet.tasten(), enthaelt(f.name, "stops taking") ? "ab" : "ab*");
        }
        if (!f.heilen) continue;
        f.heilen(geraet);
        s.neu_anzeigen();
        // The server frees its port a moment after the command link's connection ended.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(s.update(inhalt, f.verzoegerung), Ergebnis::Erfolgreich) << s.anzeige.log;
        EXPECT_EQ(geraet.datei(), inhalt);
        EXPECT_TRUE(geraet.laeuft());
    }
}

TEST(UpdateWege, DamagedFileIsRefusedBeforeAnythingIsErased) {
    sim::BootladerPty geraet;
    STRECKE(s, Weg::Server, geraet);
    std::string inhalt = test::srecord_datei(20);
    const auto zeile3 = inhalt.find("\r\n", inhalt.find("\r\n") + 2) + 2;
    inhalt[zeile3 + 10] ^= 1;      // one wrong digit in the 3rd line
    EXPECT_EQ(s.update(inhalt), Ergebnis::Abgewiesen);
    ASSERT_EQ(s.melder.gezeigt.size(), 1u);
    EXPECT_TRUE(enthaelt(s.melder.letzter_text(), "Zeile 3")) << s.melder.letzter_text();
    s.uhr.warten(20, true);
    EXPECT_EQ(geraet.loeschungen(), 0);
    EXPECT_EQ(geraet.tasten(), "");
    EXPECT_TRUE(s.anzeige.label.empty());
}

TEST(UpdateWege, ServerGoneMidFileIsAFailure) {
    sim::BootladerPty geraet;
    STRECKE(s, Weg::Server, geraet);
    s.anzeige.bei_schritt = [&](int n) {
        if (n == 2) geraet.einschalten(300);
        if (n == 5) s.server->beenden();
    };
    EXPECT_EQ(s.update(test::srecord_datei(2000), 0), Ergebnis::Fehlgeschlagen) << s.anzeige.log;
    EXPECT_FALSE(s.anzeige.erfolg_gemeldet());
    EXPECT_TRUE(enthaelt(s.melder.letzter_text(), "Verbindung zum Serial Device Server unterbrochen"))
        << s.melder.letzter_text();
}

TEST(UpdateWege, UnreachableServerShowsOneMessage) {
    SkriptMelder melder;
    SchnellUhr uhr;
    Mitschrift anzeige;
    Testordner ordner;
    std::int32_t dll_status = 0;
    test::GeschlossenerPort zu;
    ASSERT_GT(zu.port(), 0);
    Nsio ins_leere(zu.port());
    NsioTransport t(ins_leere, "127.0.0.1", melder, uhr, dll_status);
    Bootloader_Dialog d(anzeige, melder, uhr, {});
    EXPECT_EQ(d.ausfuehren(ordner.datei("VEVavezov_V9.s19", test::srecord_datei(2)), t, 0), Ergebnis::NichtGeoeffnet);
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    EXPECT_EQ(melder.gezeigt[0].text,
              "Serial Device Server nicht gefunden, muss im lokalen Netzwerk sein, über DynDNS nicht möglich!");
    EXPECT_LT(dll_status, 0);
}

TEST(UpdateWege, PortThatCannotBeOpenedGivesTwoMessages) {
    sim::BootladerPty geraet;
    STRECKE(s, Weg::Com, geraet);
    s.speicher->schreiben("comdevice1", "/dev/rir-gibt-es-nicht");
    EXPECT_EQ(s.update(test::srecord_datei(2)), Ergebnis::NichtGeoeffnet);
    ASSERT_EQ(s.melder.gezeigt.size(), 2u);
    EXPECT_EQ(s.melder.gezeigt[1].text, "SIO: Fehler 1 bei Open Port");
}

// ---- the dialogue itself, against a scripted boot loader ----

struct SkriptTransport : test::Skript_Transportbasis {
    std::deque<int> eingang;            // bytes the boot loader sends, in order
    std::deque<std::string> nach_taste; // what it sends after each key
    std::string tasten;
    bool geoeffnet = false, aufgeraeumt = false;
    // Polls of an empty line before the boot loader shows what follows "a" (its erase takes that long).
    long loeschen_polls = 0;
    std::string nach_a;
    bool oeffnen() override { return geoeffnet = true; }
    int byte_lesen() override {
        if (loeschen_polls > 0 && --loeschen_polls == 0) senden(nach_a);
        if (eingang.empty()) return kKeins;
        const int b = eingang.front();
        eingang.pop_front();
        return b;
    }
    void senden(const std::string& s) { for (unsigned char c : s) eingang.push_back(c); }
    bool taste_senden(char t) override {
        tasten += t;
        if (!nach_taste.empty()) { senden(nach_taste.front()); nach_taste.pop_front(); }
        return true;
    }
    Sendeergebnis datei_senden(const std::string&, int, const std::int16_t&, Updateanzeige&, Uhr&, int) override {
        return {};
    }
    void aufraeumen() override { aufgeraeumt = true; }
};

struct UpdateDialog : ::testing::Test {
    Testordner ordner;
    SkriptMelder melder;
    TestUhr uhr;
    Mitschrift anzeige;
    SkriptTransport t;
    std::string datei = ordner.datei("VEVavezov_1.s19", test::srecord_datei(2));
    const std::string menue = " *: Quit Bootloader and start VEVavezov-K10\r\n";
    int versionsfragen = 0;
    std::optional<std::string> antwort = "REV 09.1.0";
    Bootloader_Dialog::Versionsabfrage version = [this] {
        ++versionsfragen;
        return antwort;
    };
};

TEST_F(UpdateDialog, MenuLineMustNotStartTheLine) {
    // A line that begins with the menu text does not count; LF is dropped.
    t.senden("abc\ndef\rQuit Bootloader and start VEVavezov-K10\r\n" + menue);
    t.nach_taste = {menue, "", ""};
    Bootloader_Dialog d(anzeige, melder, uhr, version);
    EXPECT_EQ(d.ausfuehren(datei, t, 1), Ergebnis::Erfolgreich);
    EXPECT_EQ(t.tasten, "ab*");
    EXPECT_EQ(anzeige.log.substr(0, 9), "abcdef\r\r\n");
    EXPECT_TRUE(enthaelt(anzeige.log, "Quit Bootloader and start VEVavezov-K10\r\r\n *: Quit"));
}

// The erase may take as long as it takes: the menu after "a" is awaited
// without a limit of the program's own.
TEST_F(UpdateDialog, TheWaitAfterTheEraseHasNoLimit) {
    t.senden(menue);
    t.loeschen_polls = 200000;   // 200 s on the clock, a poll a millisecond
    t.nach_a = menue;
    t.nach_taste = {"", "", ""};
    const std::int64_t vorher = uhr.monoton_ms();
    Bootloader_Dialog d(anzeige, melder, uhr, version);
    EXPECT_EQ(d.ausfuehren(datei, t, 1), Ergebnis::Erfolgreich) << melder.letzter_text();
    EXPECT_GT(uhr.monoton_ms() - vorher, 200000);
    EXPECT_EQ(t.tasten, "ab*");
}

// Sent whole is not yet updated: success only with the restarted controller's
// version, which the window shows; without it the window says what to do.
TEST_F(UpdateDialog, TheRestartedControllerDecides) {
    for (const bool antwortet : {true, false}) {
        SCOPED_TRACE(antwortet);
        SkriptMelder m;
        SkriptTransport st;
        Mitschrift a;
        st.senden(menue);
        st.nach_taste = {menue, "", ""};
        antwort = antwortet ? std::optional<std::string>("REV 09.1.0") : std::nullopt;
        Bootloader_Dialog d(a, m, uhr, version);
        EXPECT_EQ(d.ausfuehren(datei, st, 1), antwortet ? Ergebnis::Erfolgreich : Ergebnis::Unbestaetigt);
        EXPECT_EQ(st.tasten, "ab*");
        EXPECT_TRUE(st.aufgeraeumt);
        // Before the answer the window claims no more than the file sent whole.
        for (const auto& l : a.label_verlauf) {
            if (l.rfind("6. ", 0) != 0 || l == a.label[6]) continue;
            EXPECT_EQ(l.rfind("6. Datei vollständig gesendet", 0), 0u) << l;
        }
        if (antwortet) {
            EXPECT_EQ(a.label[6], "6. Update erfolgreich, VEVavezov meldet Version REV 09.1.0");
            EXPECT_EQ(d.version(), "REV 09.1.0");
            ASSERT_EQ(m.gezeigt.size(), 1u);
        } else {
            EXPECT_EQ(a.label[6], "6. Update nicht bestätigt: VEVavezov antwortet nicht");
            ASSERT_EQ(m.gezeigt.size(), 2u);
            EXPECT_TRUE(enthaelt(m.letzter_text(), "vollständig gesendet")) << m.letzter_text();
            EXPECT_TRUE(enthaelt(m.letzter_text(), "aus- und wieder einschalten")) << m.letzter_text();
        }
    }
    EXPECT_EQ(versionsfragen, 2);
}

TEST_F(UpdateDialog, StopBeforeTheMenuChangesNothingAndSaysNothing) {
    Bootloader_Dialog d(anzeige, melder, uhr, version);
    t.senden("halbe Zei");
    anzeige.bei_schritt = [&](int n) { if (n == 2) d.Stop_Update = 1; };
    EXPECT_EQ(d.ausfuehren(datei, t, 1), Ergebnis::Abgebrochen);
    EXPECT_EQ(t.tasten, "");
    EXPECT_TRUE(t.aufgeraeumt);
    EXPECT_TRUE(melder.gezeigt.empty());
    EXPECT_EQ(versionsfragen, 0);
}

TEST_F(UpdateDialog, StopAfterTheEraseIsAFailure) {
    t.senden(menue);
    Bootloader_Dialog d(anzeige, melder, uhr, version);
    anzeige.bei_schritt = [&](int n) { if (n == 3) d.Stop_Update = 1; };
    EXPECT_EQ(d.ausfuehren(datei, t, 1), Ergebnis::Fehlgeschlagen);
    EXPECT_TRUE(enthaelt(melder.letzter_text(), "Update abgebrochen"));
    EXPECT_EQ(versionsfragen, 0);
}

TEST_F(UpdateDialog, FileNameChecks) {
    struct Fall { std::string name; bool ok; };
    for (const Fall& f : {Fall{"vevavezov_v9.s19", true}, Fall{"VEVAVEZOV_alt.txt", true}, Fall{"master_v9.s19", false}}) {
        SCOPED_TRACE(f.name);
        SkriptMelder m;
        SkriptTransport st;
        st.senden(menue);
        st.nach_taste = {menue, "", ""};
        Bootloader_Dialog d(anzeige, m, uhr, version);
        const auto e = d.ausfuehren(ordner.datei(f.name, test::srecord_datei(1)), st, 1);
        EXPECT_EQ(e == Ergebnis::Erfolgreich, f.ok);
        EXPECT_EQ(st.geoeffnet, f.ok);
        if (!f.ok) {
            EXPECT_EQ(m.letzter_text(), "Ungültige Update-Datei VEVAVEZOV_");
        }
    }
    Bootloader_Dialog d(anzeige, melder, uhr, version);
    EXPECT_EQ(d.ausfuehren("", t, 1), Ergebnis::Abgewiesen);
    EXPECT_EQ(melder.letzter_text(), "Ungültige Update-Datei");
    EXPECT_EQ(d.ausfuehren(ordner.pfad() + "/VEVavezov_fehlt.s19", t, 1), Ergebnis::Abgewiesen);
    EXPECT_TRUE(enthaelt(melder.letzter_text(), "kann nicht gelesen werden"));
    EXPECT_FALSE(t.geoeffnet);
}

} // namespace
} // namespace rir
