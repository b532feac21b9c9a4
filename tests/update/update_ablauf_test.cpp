// The update sequence end to end: over the COM port (a pseudo-terminal) and
// through ser2net, against the simulated boot loader; and its failure paths,
// which must never end as a success.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include <QElapsedTimer>

#include "bootlader_pty.h"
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

// The waits of the update as the window sets them for a connection type:
// while the file goes out, the answer time of the link.
Bootloader_Zeiten zeiten_der_leitung(std::int16_t comart) {
    Verbindung v;
    v.ComArt = comart;
    Schnittstelle_setzen(v);
    Bootloader_Zeiten z;
    z.antwort_ms = v.Timeout_Sek * 1000;
    return z;
}

// ---- through the serial device server ----

struct UpdateUeberSer2net : ::testing::Test {
    sim::BootladerPty geraet;
    std::unique_ptr<test::Ser2net> server;
    std::unique_ptr<Nsio> nsio;
    BalkenMelder melder;
    SchnellUhr uhr;
    Mitschrift anzeige;
    Testordner ordner;
    std::int32_t dll_status = 0;

    void SetUp() override {
        ASSERT_TRUE(geraet.ok());
        melder.anzeige = &anzeige;
        server = std::make_unique<test::Ser2net>(geraet.pfad());
        if (!server->ok()) GTEST_SKIP() << "ser2net startet nicht: " << server->fehler();
        // A pseudo-terminal has no modem lines: ser2net leaves DTR and RTS
        // unanswered, and the test need not wait long for that.
        nsio = std::make_unique<Nsio>(server->port(), 300);
        // The user switches the controller off and on when asked to.
        anzeige.bei_schritt = [this](int n) { if (n == 2) geraet.einschalten(300); };
    }
    Ergebnis update(const std::string& pfad, Bootloader_Dialog* d = nullptr) {
        NsioTransport t(*nsio, "127.0.0.1", melder, uhr, dll_status);
        Bootloader_Dialog eigener(anzeige, melder, uhr);
        return (d ? *d : eigener).ausfuehren(pfad, t, 0);
    }
};

TEST_F(UpdateUeberSer2net, ControllerHoldsExactlyTheFile) {
    const std::string inhalt = test::srecord_datei(300);
    ASSERT_EQ(update(ordner.datei("VEVavezov_V9.s19", inhalt)), Ergebnis::Erfolgreich) << anzeige.log;
    EXPECT_EQ(geraet.datei(), inhalt);
    EXPECT_EQ(geraet.fehlerhafte_zeilen(), 0);
    EXPECT_EQ(geraet.tasten(), "ab*");
    EXPECT_TRUE(geraet.gestartet());
    EXPECT_TRUE(enthaelt(anzeige.log, "\r\nDatenübertragung fertig\r\n" + std::to_string(inhalt.size()) +
                                          " Zeichen übermittelt\r\n"));
    // Shown as sent once the boot loader has confirmed it, not before.
    EXPECT_LT(anzeige.log.find("Empfang beendet"), anzeige.log.find("Datenübertragung fertig"));
    // the transfer's bar, then the restart wait's
    ASSERT_EQ(anzeige.bereiche.size(), 2u);
    EXPECT_DOUBLE_EQ(anzeige.bereiche[0], inhalt.size() / 100.0);
    EXPECT_EQ(std::count(anzeige.werte.begin(), anzeige.werte.end(), inhalt.size() / 100.0), 1);
    EXPECT_DOUBLE_EQ(anzeige.bereiche[1], 16);
    EXPECT_DOUBLE_EQ(anzeige.wert, 16);
    EXPECT_EQ(anzeige.label[6], "6. Update erfolgreich, VEVavezov wird neu gestartet");
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    EXPECT_EQ(melder.gezeigt[0].text, "VEVavezov jetzt neu starten\r\n");
}

TEST_F(UpdateUeberSer2net, DamagedFileIsRefusedBeforeAnythingIsErased) {
    std::string inhalt = test::srecord_datei(20);
    const auto zeile3 = inhalt.find("\r\n", inhalt.find("\r\n") + 2) + 2;
    inhalt[zeile3 + 10] ^= 1;      // one wrong digit in the 3rd line
    EXPECT_EQ(update(ordner.datei("vevavezov_kaputt.s19", inhalt)), Ergebnis::Abgewiesen);
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    EXPECT_TRUE(enthaelt(melder.letzter_text(), "Zeile 3")) << melder.letzter_text();
    uhr.warten(20, true);
    EXPECT_EQ(geraet.loeschungen(), 0);
    EXPECT_EQ(geraet.tasten(), "");
    EXPECT_TRUE(anzeige.label.empty());
}

TEST_F(UpdateUeberSer2net, LinkDroppedMidFileIsAFailure) {
    const std::string inhalt = test::srecord_datei(400);
    geraet.trennen_nach(inhalt.size() / 3);
    EXPECT_EQ(update(ordner.datei("VEVavezov_V9.s19", inhalt)), Ergebnis::Fehlgeschlagen) << anzeige.log;
    EXPECT_EQ(geraet.loeschungen(), 1);
    EXPECT_LT(geraet.datei().size(), inhalt.size());
    EXPECT_FALSE(anzeige.erfolg_gemeldet());
    EXPECT_EQ(anzeige.label[6], "6. Update fehlgeschlagen");
    EXPECT_TRUE(enthaelt(melder.letzter_text(), "Update wiederholen")) << melder.letzter_text();
}

TEST_F(UpdateUeberSer2net, ServerGoneMidFileIsAFailure) {
    const std::string inhalt = test::srecord_datei(2000);
    Bootloader_Dialog d(anzeige, melder, uhr);
    anzeige.bei_schritt = [&](int n) {
        if (n == 2) geraet.einschalten(300);
        if (n == 5) server->beenden();
    };
    EXPECT_EQ(update(ordner.datei("VEVavezov_V9.s19", inhalt), &d), Ergebnis::Fehlgeschlagen) << anzeige.log;
    EXPECT_FALSE(anzeige.erfolg_gemeldet());
    EXPECT_TRUE(enthaelt(melder.letzter_text(), "Update wiederholen"));
}

TEST_F(UpdateUeberSer2net, UnreachableServerShowsOneMessage) {
    Nsio ins_leere(1);
    NsioTransport t(ins_leere, "127.0.0.1", melder, uhr, dll_status);
    Bootloader_Dialog d(anzeige, melder, uhr);
    EXPECT_EQ(d.ausfuehren(ordner.datei("VEVavezov_V9.s19", test::srecord_datei(2)), t, 0), Ergebnis::NichtGeoeffnet);
    ASSERT_EQ(melder.gezeigt.size(), 1u);
    EXPECT_EQ(melder.gezeigt[0].text,
              "Serial Device Server nicht gefunden, muss im lokalen Netzwerk sein, über DynDNS nicht möglich!");
    EXPECT_LT(dll_status, 0);
}

// ---- over the COM port ----

struct UpdateUeberCom : ::testing::Test {
    sim::BootladerPty geraet;
    Testordner ordner;
    std::unique_ptr<Einstellungsspeicher> speicher;
    BalkenMelder melder;
    SchnellUhr uhr;
    Mitschrift anzeige;
    Verbindung v;

    void SetUp() override {
        ASSERT_TRUE(geraet.ok());
        melder.anzeige = &anzeige;
        speicher = std::make_unique<Einstellungsspeicher>(QString::fromStdString(ordner.pfad() + "/rir.ini"));
        speicher->schreiben("comdevice1", QString::fromStdString(geraet.pfad()));
        v.TCP_Verbindung = 0;
        v.Comport = 1;
        anzeige.bei_schritt = [this](int n) { if (n == 2) geraet.einschalten(300); };
    }
    Ergebnis update(const std::string& pfad, int verzoegerung) {
        Leitung l = Leitung_holen(v, melder, uhr, speicher.get());
        ComTransport t(l);
        Bootloader_Dialog d(anzeige, melder, uhr);
        return d.ausfuehren(pfad, t, verzoegerung);
    }
};

TEST_F(UpdateUeberCom, ControllerHoldsExactlyTheFile) {
    const std::string inhalt = test::srecord_datei(60);
    ASSERT_EQ(update(ordner.datei("VEVavezov_V9.s19", inhalt), 1), Ergebnis::Erfolgreich) << anzeige.log;
    EXPECT_EQ(geraet.datei(), inhalt);
    EXPECT_EQ(geraet.tasten(), "ab*");
    EXPECT_TRUE(enthaelt(anzeige.log, "ascStartTx 0\r\nDaten werden jetzt übertragen, bitte warten...\r\n"));
    EXPECT_TRUE(enthaelt(anzeige.log, "\r\nAusgabe beendet: " + std::to_string(inhalt.size()) +
                                          " Zeichen an COM1 ausgegeben\r\n"));
    EXPECT_LT(anzeige.log.find("Empfang beendet"), anzeige.log.find("Datenübertragung fertig"));
    EXPECT_TRUE(enthaelt(anzeige.log, "\r\nDatenübertragung fertig\r\n"));
    EXPECT_FALSE(enthaelt(anzeige.log, "Zeichen übermittelt"));
}

// Paced at 1 ms a character, most of the file is still on the PC when the
// line goes dead. (A file already handed to the line's buffers whole cannot
// tell a pulled cable on a plain serial line.)
TEST_F(UpdateUeberCom, LinkDroppedMidFileIsAFailure) {
    const std::string inhalt = test::srecord_datei(60);
    geraet.trennen_nach(inhalt.size() / 4);
    EXPECT_EQ(update(ordner.datei("VEVavezov_V9.s19", inhalt), 1), Ergebnis::Fehlgeschlagen) << anzeige.log;
    EXPECT_FALSE(anzeige.erfolg_gemeldet());
    EXPECT_TRUE(enthaelt(melder.letzter_text(), "Update wiederholen")) << melder.letzter_text();
    // Said as the command link says it, not as the library's code.
    EXPECT_TRUE(enthaelt(melder.letzter_text(), "Das serielle Gerät von COM1 ist nicht mehr vorhanden"))
        << melder.letzter_text();
    EXPECT_FALSE(enthaelt(melder.letzter_text(), "SIO")) << melder.letzter_text();
    EXPECT_FALSE(enthaelt(anzeige.log, "SIO")) << anzeige.log;
}

// A boot loader that stops reading half way through a file larger than the
// line can hold: the download stops with it, and the user is told so in
// words, soon after the boot loader fell silent.
TEST_F(UpdateUeberCom, BootLoaderThatStopsReadingIsToldInWords) {
    const std::string inhalt = test::srecord_datei(3000);
    geraet.verstummen_nach(inhalt.size() / 2);
    QElapsedTimer uhr_echt;
    uhr_echt.start();
    EXPECT_EQ(update(ordner.datei("VEVavezov_V9.s19", inhalt), 0), Ergebnis::Fehlgeschlagen) << anzeige.log;
    EXPECT_LT(uhr_echt.elapsed(), 30000);
    EXPECT_FALSE(anzeige.erfolg_gemeldet());
    EXPECT_TRUE(enthaelt(melder.letzter_text(), "Der Bootloader antwortet nicht mehr")) << melder.letzter_text();
    EXPECT_FALSE(enthaelt(melder.letzter_text(), "SIO")) << melder.letzter_text();
    EXPECT_FALSE(enthaelt(anzeige.log, "SIO")) << anzeige.log;
    EXPECT_FALSE(enthaelt(anzeige.log, "Datenübertragung fertig")) << anzeige.log;
}

TEST_F(UpdateUeberCom, PortThatCannotBeOpenedGivesTwoMessages) {
    speicher->schreiben("comdevice1", "/dev/rir-gibt-es-nicht");
    EXPECT_EQ(update(ordner.datei("VEVavezov_V9.s19", test::srecord_datei(2)), 1), Ergebnis::NichtGeoeffnet);
    ASSERT_EQ(melder.gezeigt.size(), 2u);
    EXPECT_EQ(melder.gezeigt[1].text, "SIO: Fehler 1 bei Open Port");
}

// ---- faults around the file: success only on the boot loader's word ----

// What a boot loader may do to an update while its file goes out: each must
// end as a failure that says how to go on, said within the link's answer
// time after the boot loader last sent anything (the wait of every other
// operation on the link), with the bar never beyond what the boot loader
// took; and (where the line survives) a second update through the boot loader
// then heals it.
struct Stoerung {
    const char* name;
    std::function<void(sim::BootladerPty&, std::size_t dateigroesse)> setzen;
    std::function<void(sim::BootladerPty&)> heilen;   // nullptr: the line is gone, no second try
    bool auch_getaktet = false;                        // over COM also paced at 1 ms a character
};

const Stoerung kStoerungen[] = {
    {"the boot loader is silent from the first record",
     [](sim::BootladerPty& g, std::size_t) { g.verstummen_nach(0); },
     [](sim::BootladerPty& g) { g.verstummen_nach(static_cast<std::size_t>(-1)); }, true},
    {"the boot loader stops half way",
     [](sim::BootladerPty& g, std::size_t n) { g.verstummen_nach(n / 2); },
     [](sim::BootladerPty& g) { g.verstummen_nach(static_cast<std::size_t>(-1)); }, true},
    {"the boot loader falls silent before the end record",
     [](sim::BootladerPty& g, std::size_t n) { g.verstummen_nach(n - 30); },
     [](sim::BootladerPty& g) { g.verstummen_nach(static_cast<std::size_t>(-1)); }},
    {"the controller is switched off and on in the middle of the file",
     [](sim::BootladerPty& g, std::size_t n) { g.aus_ein_nach(n / 2); }, [](sim::BootladerPty&) {}},
    {"the controller is switched off and on just after \"b\"",
     [](sim::BootladerPty& g, std::size_t) { g.aus_ein_nach(0); }, [](sim::BootladerPty&) {}},
    {"the line drops with the end of the file in its buffers",
     [](sim::BootladerPty& g, std::size_t n) { g.trennen_nach(n - 30); }, nullptr},
};

void stoerung_pruefen(const Stoerung& s, sim::BootladerPty& geraet, BalkenMelder& melder, Mitschrift& anzeige,
                      const std::string& inhalt, int antwort_ms, const std::function<Ergebnis()>& update,
                      bool heilen = true) {
    SCOPED_TRACE(s.name);
    s.setzen(geraet, inhalt.size());
    EXPECT_EQ(update(), Ergebnis::Fehlgeschlagen) << anzeige.log;
    EXPECT_FALSE(anzeige.erfolg_gemeldet());
    EXPECT_EQ(anzeige.label[6], "6. Update fehlgeschlagen");
    ASSERT_FALSE(melder.gezeigt.empty());
    // Nothing of the file was confirmed: neither the log nor the bar shows it as sent.
    EXPECT_FALSE(enthaelt(anzeige.log, "Datenübertragung fertig")) << anzeige.log;
    EXPECT_FALSE(enthaelt(anzeige.log, "Zeichen übermittelt")) << anzeige.log;
    EXPECT_EQ(melder.balken_bei_box.back(), 0);
    if (!anzeige.bereiche.empty()) {
        for (const double w : anzeige.werte) EXPECT_LT(w, anzeige.bereiche[0]);
    }
    // The bar shows what the boot loader took, not what went into the line.
    for (const double w : anzeige.werte) EXPECT_LE(w * 100, static_cast<double>(geraet.datei().size()));
    ASSERT_GE(anzeige.datei_ab_ms, 0);
    const std::int64_t still_ab = std::max(anzeige.datei_ab_ms, anzeige.lebenszeichen_ms);
    EXPECT_LE(melder.zeit_bei_box.back() - still_ab, antwort_ms + 1000) << anzeige.log;
    EXPECT_TRUE(enthaelt(melder.letzter_text(), "Update-Assistenten schliessen und neu öffnen, dann das Update "
                                                "wiederholen"))
        << melder.letzter_text();
    for (const auto& m : melder.gezeigt) EXPECT_NE(m.text, "VEVavezov jetzt neu starten\r\n");
    EXPECT_FALSE(enthaelt(geraet.tasten(), "*"));
    if (!s.heilen || !heilen) return;

    s.heilen(geraet);
    melder.gezeigt.clear();
    anzeige = Mitschrift{anzeige.bei_schritt};
    EXPECT_EQ(update(), Ergebnis::Erfolgreich) << anzeige.log;
    EXPECT_EQ(geraet.datei(), inhalt);
    EXPECT_TRUE(geraet.gestartet());
}

TEST_F(UpdateUeberCom, FileNotConfirmedByTheBootLoaderIsAFailure) {
    const std::string inhalt = test::srecord_datei(60);
    const std::string pfad = ordner.datei("VEVavezov_V9.s19", inhalt);
    melder.uhr = &uhr;
    const Bootloader_Zeiten zeiten = zeiten_der_leitung(0);
    for (const Stoerung& s : kStoerungen) {
        // Unpaced the whole file is handed to the line at once; paced, the
        // boot loader falls silent while the file still goes out.
        for (const int verzoegerung : {0, 1}) {
            if (verzoegerung == 1 && !s.auch_getaktet) continue;
            SCOPED_TRACE(verzoegerung == 0 ? "unpaced" : "paced");
            sim::BootladerPty eigenes;
            ASSERT_TRUE(eigenes.ok());
            speicher->schreiben("comdevice1", QString::fromStdString(eigenes.pfad()));
            melder.gezeigt.clear();
            anzeige = Mitschrift{[&eigenes](int n) { if (n == 2) eigenes.einschalten(300); }};
            stoerung_pruefen(s, eigenes, melder, anzeige, inhalt, zeiten.antwort_ms, [&] {
                anzeige.uhr = &uhr;
                Leitung l = Leitung_holen(v, melder, uhr, speicher.get());
                ComTransport t(l);
                Bootloader_Dialog d(anzeige, melder, uhr, zeiten);
                return d.ausfuehren(pfad, t, verzoegerung);
            }, verzoegerung == 0);   // healing is the same paced or not
        }
    }
}

TEST_F(UpdateUeberSer2net, FileNotConfirmedByTheBootLoaderIsAFailure) {
    const std::string inhalt = test::srecord_datei(200);
    const std::string pfad = ordner.datei("VEVavezov_V9.s19", inhalt);
    melder.uhr = &uhr;
    const Bootloader_Zeiten zeiten = zeiten_der_leitung(1);
    for (const Stoerung& s : kStoerungen) {
        sim::BootladerPty eigenes;
        ASSERT_TRUE(eigenes.ok());
        test::Ser2net eigener_server(eigenes.pfad());
        ASSERT_TRUE(eigener_server.ok()) << eigener_server.fehler();
        Nsio treiber(eigener_server.port(), 300);
        melder.gezeigt.clear();
        anzeige = Mitschrift{[&eigenes](int n) { if (n == 2) eigenes.einschalten(300); }};
        stoerung_pruefen(s, eigenes, melder, anzeige, inhalt, zeiten.antwort_ms, [&] {
            anzeige.uhr = &uhr;
            NsioTransport t(treiber, "127.0.0.1", melder, uhr, dll_status);
            Bootloader_Dialog d(anzeige, melder, uhr, zeiten);
            return d.ausfuehren(pfad, t, 0);
        });
    }
}

// ---- the dialogue itself, against a scripted boot loader ----

struct SkriptTransport : Updatetransport {
    std::deque<int> eingang;           // bytes the boot loader sends, in order
    std::deque<std::string> nach_taste; // what it sends after each key
    std::string tasten;
    bool geoeffnet = false, aufgeraeumt = false, stumm_nach_a = false;
    bool oeffnen() override { return geoeffnet = true; }
    void empfang_leeren() override {}
    int byte_lesen() override {
        if (eingang.empty()) return kKeins;
        const int b = eingang.front();
        eingang.pop_front();
        return b;
    }
    void senden(const std::string& s) { for (unsigned char c : s) eingang.push_back(c); }
    bool taste_senden(char t) override {
        tasten += t;
        if (t == 'a' && stumm_nach_a) return true;
        if (!nach_taste.empty()) { senden(nach_taste.front()); nach_taste.pop_front(); }
        return true;
    }
    // The boot loader marks every record and confirms the file as it does once the end record is in.
    std::string nach_datei = "\r\nEmpfang beendet\r\n *: Quit Bootloader and start VEVavezov-K10\r\n";
    std::size_t ohne_marke = 0;   // records it did not take (a record changed on the line)
    Sendeergebnis datei_senden(const std::string& datei, int, const std::int16_t&, Updateanzeige&,
                               Dateiquittung&) override {
        const std::string m = test::marken(datei);
        senden(m.substr(0, m.size() - std::min(ohne_marke, m.size())) + nach_datei);
        return {};
    }
    bool leitungen_abwerfen() override { return true; }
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
};

TEST_F(UpdateDialog, MenuLineMustNotStartTheLine) {
    // A line that begins with the menu text does not count; LF is dropped.
    t.senden("abc\ndef\rQuit Bootloader and start VEVavezov-K10\r\n" + menue);
    t.nach_taste = {menue, "", ""};
    Bootloader_Dialog d(anzeige, melder, uhr);
    EXPECT_EQ(d.ausfuehren(datei, t, 1), Ergebnis::Erfolgreich);
    EXPECT_EQ(t.tasten, "ab*");
    EXPECT_EQ(anzeige.log.substr(0, 9), "abcdef\r\r\n");
    EXPECT_TRUE(enthaelt(anzeige.log, "Quit Bootloader and start VEVavezov-K10\r\r\n *: Quit"));
}

// The boot loader confirms the end of a file one of whose records it did not
// take (changed on the line): the controller does not hold the file.
TEST_F(UpdateDialog, ConfirmedFileWithARecordNotTakenIsAFailure) {
    t.senden(menue);
    t.nach_taste = {menue, "", ""};
    t.ohne_marke = 1;
    Bootloader_Dialog d(anzeige, melder, uhr);
    EXPECT_EQ(d.ausfuehren(datei, t, 1), Ergebnis::Fehlgeschlagen);
    EXPECT_EQ(t.tasten, "ab");
    EXPECT_TRUE(enthaelt(melder.letzter_text(), "aber nur 3 von 4 Datensätzen angenommen")) << melder.letzter_text();
    EXPECT_FALSE(anzeige.erfolg_gemeldet());
    EXPECT_FALSE(enthaelt(anzeige.log, "Datenübertragung fertig"));
}

TEST_F(UpdateDialog, BootLoaderSilentAfterEraseIsAFailure) {
    t.senden(menue);
    t.stumm_nach_a = true;
    Bootloader_Dialog d(anzeige, melder, uhr);
    EXPECT_EQ(d.ausfuehren(datei, t, 1), Ergebnis::Fehlgeschlagen);
    EXPECT_EQ(t.tasten, "a");
    EXPECT_TRUE(t.aufgeraeumt);
    EXPECT_TRUE(enthaelt(melder.letzter_text(), "antwortet nicht mehr"));
    EXPECT_FALSE(anzeige.erfolg_gemeldet());
}

TEST_F(UpdateDialog, StopBeforeTheMenuChangesNothingAndSaysNothing) {
    Bootloader_Dialog d(anzeige, melder, uhr);
    t.senden("halbe Zei");
    anzeige.bei_schritt = [&](int n) { if (n == 2) d.Stop_Update = 1; };
    EXPECT_EQ(d.ausfuehren(datei, t, 1), Ergebnis::Abgebrochen);
    EXPECT_EQ(t.tasten, "");
    EXPECT_TRUE(t.aufgeraeumt);
    EXPECT_TRUE(melder.gezeigt.empty());
}

TEST_F(UpdateDialog, StopAfterTheEraseIsAFailure) {
    t.senden(menue);
    t.stumm_nach_a = true;
    Bootloader_Dialog d(anzeige, melder, uhr);
    anzeige.bei_schritt = [&](int n) { if (n == 3) d.Stop_Update = 1; };
    EXPECT_EQ(d.ausfuehren(datei, t, 1), Ergebnis::Fehlgeschlagen);
    EXPECT_TRUE(enthaelt(melder.letzter_text(), "Update abgebrochen"));
}

TEST_F(UpdateDialog, FileNameChecks) {
    struct Fall { std::string name; bool ok; };
    for (const Fall& f : {Fall{"vevavezov_v9.s19", true}, Fall{"VEVAVEZOV_alt.txt", true}, Fall{"master_v9.s19", false}}) {
        SCOPED_TRACE(f.name);
        SkriptMelder m;
        SkriptTransport st;
        st.senden(menue);
        st.nach_taste = {menue, "", ""};
        Bootloader_Dialog d(anzeige, m, uhr);
        const auto e = d.ausfuehren(ordner.datei(f.name, test::srecord_datei(1)), st, 1);
        EXPECT_EQ(e == Ergebnis::Erfolgreich, f.ok);
        EXPECT_EQ(st.geoeffnet, f.ok);
        if (!f.ok) {
            EXPECT_EQ(m.letzter_text(), "Ungültige Update-Datei VEVAVEZOV_");
        }
    }
    Bootloader_Dialog d(anzeige, melder, uhr);
    EXPECT_EQ(d.ausfuehren("", t, 1), Ergebnis::Abgewiesen);
    EXPECT_EQ(melder.letzter_text(), "Ungültige Update-Datei");
    EXPECT_EQ(d.ausfuehren(ordner.pfad() + "/VEVavezov_fehlt.s19", t, 1), Ergebnis::Abgewiesen);
    EXPECT_TRUE(enthaelt(melder.letzter_text(), "kann nicht gelesen werden"));
    EXPECT_FALSE(t.geoeffnet);
}

} // namespace
} // namespace rir
