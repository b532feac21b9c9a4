// Transfers across runs of the program, against the simulator program over
// TCP and a pseudo-terminal: the identity a broken transfer may have left with
// the controller, kept in a real settings file, and a line that goes away
// while the controller's inputs are locked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>


#include <filesystem>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "link/protokoll.h"
#include "model/projektdatei.h"
#include "platform/einstellungen.h"
#include "platform/speicher_adapter.h"
#include "transfer/init_flash_hilfe.h"
#include "sim_programm.h"

using namespace rir;
namespace fs = std::filesystem;

#ifdef RIR_CONTROLLER_SIM
namespace {

// The simulator program: its memory goes to a file when it is switched off,
// and a new one may start from that file.
struct SimProgramm : test::Simprozess {
    bool starten(bool tcp, const QString& abbild, const QString& laden = {}) {
        QStringList a{"--events-ms", "0", "--dump", abbild};
        if (!laden.isEmpty()) a << "--load" << laden;
        return Simprozess::starten(tcp, a);
    }
};

sim::Steuergeraet abbild_lesen(const QString& datei) {
    sim::Steuergeraet s;
    QFile f(datei);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
    EXPECT_TRUE(s.abbild_laden(f.readAll().toStdString()));
    return s;
}

// One run of the program: its settings file, its link state, the open
// project and the transfer window's sequence, against a controller that
// starts from the memory image `von` (none: a new controller) and leaves its
// memory in `nach` when it is switched off.
struct Lauf {
    Lauf(const QString& ini, bool tcp, const QString& nach, const QString& von, std::uint32_t saat)
        : bild(nach), speicher(ini), adapter(speicher), zufall(saat) {
        gestartet = sim.starten(tcp, nach, von);
        v.ComArt = tcp ? 1 : 0;
        v.Comport = 1;
        Schnittstelle_setzen(v);
        v.HostName = v.HostNameIP = "127.0.0.1";
        if (tcp) v.HostPort = QString::fromStdString(sim.ort).toInt();
        else speicher.schreiben("comdevice1", QString::fromStdString(sim.ort));
    }
    void fenster_oeffnen() {
        ablauf = std::make_unique<Init_flash_Ablauf>(*p, *a, Leitung_holen(v, melder, uhr, &speicher), zufall, anzeige);
        ablauf->jahr = 2013;
        ablauf->kennungen = &adapter;
    }
    bool oeffnen(const std::string& pfad) {
        Dateidienste d{melder, adapter, zufall};
        p = neues_projekt(zufall);
        p->Projekt_Pfad = pfad + ".qel";
        return Projekt_laden(*p, d);
    }
    void speichern() {
        Dateidienste d{melder, adapter, zufall};
        p->Speicherfehler = 0;
        Projekt_speichern(*p, d);
        ASSERT_EQ(p->Speicherfehler, 0);
    }
    Sendeausgang senden() {
        melder.antworten.push_back(Knopf::Nein);   // no restart
        const Sendeausgang e = ablauf->senden();
        if (!melder.antworten.empty()) melder.antworten.pop_back();
        return e;
    }
    // A new project with a few actions in every family.
    void neu(const std::string& pfad) {
        p = neues_projekt(zufall);
        p->Projekt_Pfad = pfad;
        p->Dateityp = "910";
        test::fuellen(*p);
    }
    // The transfer window erases the controller.
    void loeschen() {
        fenster_oeffnen();
        melder.antworten = {Knopf::Ja};
        ablauf->loeschen();
        ASSERT_EQ(ablauf->Sende_Ergebnis, 0) << melder.letzter_text();
    }
    // The controller erased and the open project sent.
    void loeschen_und_senden() {
        ASSERT_NO_FATAL_FAILURE(loeschen());
        ASSERT_EQ(senden(), Sendeausgang::Fertig) << melder.letzter_text();
    }
    // A new project saved, then the controller erased and the project sent
    // and saved: the controller and the file agree.
    void ersten_stand_senden(const std::string& pfad) {
        neu(pfad);
        ASSERT_NO_FATAL_FAILURE(speichern());
        ASSERT_NO_FATAL_FAILURE(loeschen_und_senden());
        speichern();
    }
    // A transfer of the open project that breaks right after the controller
    // acknowledged the range of the new identity (the second write of the
    // identity area), so the controller keeps the in-progress one.
    void an_der_kennung_abbrechen() {
        fenster_oeffnen();
        int kennungsbereiche = 0;
        anzeige.bei_befehl = [this, kennungsbereiche](const std::string& r) mutable {
            if (r.rfind("D00080000081F", 0) == 0 && ++kennungsbereiche == 2) sim.aus();
        };
        EXPECT_EQ(senden(), Sendeausgang::Fehler);
    }
    // A transfer of the open project that breaks once the command starting
    // with `bei` went out; in a new opening of the window unless told.
    void abbrechen_bei(const std::string& bei, bool neues_fenster = true) {
        if (neues_fenster) fenster_oeffnen();
        anzeige.bei_befehl = [this, bei](const std::string& r) {
            if (r.rfind(bei, 0) == 0) sim.aus();
        };
        EXPECT_EQ(senden(), Sendeausgang::Fehler);
    }
    // A transfer of the open project that completes; the controller, switched
    // off, then holds what the project gives.
    void senden_und_vergleichen(bool leer_erlaubt = false) {
        fenster_oeffnen();
        ASSERT_EQ(senden(), Sendeausgang::Fertig) << melder.letzter_text();
        sim.aus();
        const sim::Steuergeraet s = abbild_lesen(bild);
        test::pruefe_speicher(s.speicher, &s.bloecke, *p, *a, {}, leer_erlaubt);
    }

    SimProgramm sim;
    bool gestartet = false;
    QString bild;
    SkriptMelder melder;
    SystemUhr uhr;
    Einstellungsspeicher speicher;
    Speicher_Adapter adapter;
    Zufall zufall;
    Verbindung v;
    std::unique_ptr<Projekt> p;
    std::unique_ptr<Arbeitsdaten> a = std::make_unique<Arbeitsdaten>();
    test::Beobachter anzeige;
    std::unique_ptr<Init_flash_Ablauf> ablauf;
};

class KennungGeraet : public ::testing::TestWithParam<bool> {};

} // namespace

// A transfer broken before the controller acknowledged the new identity (it
// holds the in-progress one); the project is saved, copied and the program
// closed. In the next run a second transfer of the saved file breaks the same
// way and the program is closed without saving. In the third run the copy is
// accepted and completes the transfer, whose acknowledgement leaves no entry
// behind. On another computer the refusal says why and the way on.
TEST_P(KennungGeraet, TheEntryFollowsTheIdentityAcrossRunsAndCopies) {
    const bool tcp = GetParam();
    QTemporaryDir dir;
    const QString ini = dir.filePath("RIRazer.ini");
    const std::string haus = dir.filePath("Haus").toStdString();
    fs::create_directory(dir.filePath("anderswo").toStdString());
    const std::string kopie = dir.filePath("anderswo/Kopie von Haus").toStdString();
    std::string vorher;   // the identity the controller held before the first run's break
    std::string erste_neue;

    {
        Lauf lauf(ini, tcp, dir.filePath("1.bin"), {}, 11);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        ASSERT_NO_FATAL_FAILURE(lauf.ersten_stand_senden(haus));
        vorher = lauf.p->Projekt_ID;

        lauf.p->Taste_Ausgang[5][17] = 2;
        lauf.p->Taste_geaendert[5] = 1;
        lauf.an_der_kennung_abbrechen();
        ASSERT_NE(lauf.p->Projekt_ID, vorher);
        erste_neue = lauf.p->Projekt_ID;
        lauf.speichern();
        fs::copy_file(haus + ".qel", kopie + ".qel");
    }
    EXPECT_EQ(abbild_lesen(dir.filePath("1.bin")).projekt_id(), Kennung_in_Arbeit(erste_neue));

    {
        Lauf lauf(ini, tcp, dir.filePath("2.bin"), dir.filePath("1.bin"), 22);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        ASSERT_TRUE(lauf.oeffnen(haus));
        EXPECT_EQ(lauf.p->Projekt_ID_vorher, vorher);
        lauf.an_der_kennung_abbrechen();
        // closed without saving
    }

    std::string gesendet;
    {
        Lauf lauf(ini, tcp, dir.filePath("3.bin"), dir.filePath("2.bin"), 33);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        ASSERT_TRUE(lauf.oeffnen(kopie));
        EXPECT_EQ(lauf.p->Projekt_ID_vorher, vorher);
        ASSERT_NO_FATAL_FAILURE(lauf.senden_und_vergleichen());
        gesendet = lauf.p->Projekt_ID;
        // The controller holds the new identity: no old one is kept for anyone.
        EXPECT_FALSE(lauf.speicher.enthaelt(QStringLiteral("Projekt_ID_vorher_0")));
    }

    // Another computer, or settings lost: the copy holds an identity the
    // controller does not, and nothing says it may hold the one before.
    {
        Lauf lauf(dir.filePath("anderer.ini"), tcp, dir.filePath("4.bin"), dir.filePath("3.bin"), 44);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        ASSERT_TRUE(lauf.oeffnen(haus));
        lauf.fenster_oeffnen();
        EXPECT_EQ(lauf.senden(), Sendeausgang::Abgelehnt);
        const std::string t = lauf.melder.letzter_text();
        EXPECT_EQ(t.rfind("PC und VEVavezov sind nicht synchronisiert. Bitte zuerst Initialisieren.", 0), 0u) << t;
        EXPECT_NE(t.find(gesendet), std::string::npos) << t;
        EXPECT_NE(t.find("einen anderen Stand erhalten"), std::string::npos) << t;
        EXPECT_NE(t.find("\"Initialisieren\" und danach \"Daten zum VEVavezov senden\""), std::string::npos) << t;
    }
}

namespace {

// The first run: a new controller, and a new project sent to it and saved.
void erster_lauf(const QString& ini, bool tcp, const QString& bild, const std::string& pfad, std::uint32_t saat = 11) {
    Lauf lauf(ini, tcp, bild, {}, saat);
    ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
    lauf.ersten_stand_senden(pfad);
}

// The range command of an input event's dimmer part.
std::string dimmerteil(int eingang) {
    char b[8];
    std::snprintf(b, sizeof b, "D%06X", 0x008400 + eingang * 0x800);
    return b;
}

} // namespace

// Edits sent by a transfer that broke after input 5's records were
// acknowledged, then dropped (closed without saving): the next run opens the
// file and sends it, and the controller then holds the file's data, not the
// dropped edits.
TEST_P(KennungGeraet, EditsOfABrokenTransferThatWereDroppedAreUndoneByTheNextTransfer) {
    const bool tcp = GetParam();
    QTemporaryDir dir;
    const QString ini = dir.filePath("RIRazer.ini");
    const std::string haus = dir.filePath("Haus").toStdString();
    ASSERT_NO_FATAL_FAILURE(erster_lauf(ini, tcp, dir.filePath("1.bin"), haus));
    {
        Lauf lauf(ini, tcp, dir.filePath("2.bin"), dir.filePath("1.bin"), 22);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        ASSERT_TRUE(lauf.oeffnen(haus));
        lauf.p->Taste_Ausgang[5][40] = 1;   // an output added to input 5
        lauf.p->Taste_geaendert[5] = 1;
        lauf.p->Taste_Ausgang[300][4] = 1;
        lauf.p->Taste_HatFunktion[300] = lauf.p->Taste_geaendert[300] = 1;
        lauf.fenster_oeffnen();
        lauf.anzeige.bei_befehl = [&lauf](const std::string& r) {
            if (r.rfind(dimmerteil(300), 0) == 0) lauf.sim.aus();
        };
        EXPECT_EQ(lauf.senden(), Sendeausgang::Fehler);
        EXPECT_NE(lauf.melder.letzter_text().find("nicht vollständig programmiert"), std::string::npos)
            << lauf.melder.letzter_text();
        // closed without saving
    }
    {
        // Input 5's edit reached the controller.
        const auto eingang_5 = [](const sim::Steuergeraet& s) {
            return std::vector<std::uint8_t>(s.speicher.begin() + 0x008000 + 5 * 0x800,
                                             s.speicher.begin() + 0x008000 + 6 * 0x800);
        };
        EXPECT_NE(eingang_5(abbild_lesen(dir.filePath("2.bin"))), eingang_5(abbild_lesen(dir.filePath("1.bin"))));
    }
    {
        Lauf lauf(ini, tcp, dir.filePath("3.bin"), dir.filePath("2.bin"), 33);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        ASSERT_TRUE(lauf.oeffnen(haus));
        ASSERT_NO_FATAL_FAILURE(lauf.senden_und_vergleichen(true));
        EXPECT_FALSE(lauf.speicher.enthaelt(QStringLiteral("Projekt_ID_offen_0")));
    }
}

// Two transfers broken at the identity: the file saved after the first, then
// edits of that file (an action added to input 9, input 5's removed) sent by
// the second and dropped. The next run opens the file and sends it: the
// controller holds the file's data.
TEST_P(KennungGeraet, ASecondBrokenTransferWhoseEditsWereDroppedIsUndoneByTheNextTransfer) {
    const bool tcp = GetParam();
    QTemporaryDir dir;
    const QString ini = dir.filePath("RIRazer.ini");
    const std::string haus = dir.filePath("Haus").toStdString();
    ASSERT_NO_FATAL_FAILURE(erster_lauf(ini, tcp, dir.filePath("1.bin"), haus));
    {
        Lauf lauf(ini, tcp, dir.filePath("2.bin"), dir.filePath("1.bin"), 22);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        ASSERT_TRUE(lauf.oeffnen(haus));
        lauf.p->Taste_Ausgang[7][2] = 1;
        lauf.p->Taste_geaendert[7] = 1;
        lauf.an_der_kennung_abbrechen();
        lauf.speichern();
    }
    {
        Lauf lauf(ini, tcp, dir.filePath("3.bin"), dir.filePath("2.bin"), 33);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        ASSERT_TRUE(lauf.oeffnen(haus));
        lauf.p->Taste_Ausgang[9][3] = 1;
        lauf.p->Taste_HatFunktion[9] = lauf.p->Taste_geaendert[9] = 1;
        for (auto& a : lauf.p->Taste_Ausgang[5]) a = 0;
        for (auto& t : lauf.p->Taste_Timer[5]) t = 0;
        lauf.p->Taste_HatFunktion[5] = 0;
        lauf.p->Taste_geaendert[5] = 1;
        lauf.an_der_kennung_abbrechen();
        // What the closing question reads: a new identity that went out
        // unacknowledged, so the file may still fit the controller.
        EXPECT_EQ(lauf.p->Kennung_ungespeichert, 1);
        EXPECT_FALSE(lauf.p->Projekt_ID_vorher.empty());
        // closed without saving
    }
    {
        Lauf lauf(ini, tcp, dir.filePath("4.bin"), dir.filePath("3.bin"), 44);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        ASSERT_TRUE(lauf.oeffnen(haus));
        ASSERT_NO_FATAL_FAILURE(lauf.senden_und_vergleichen(true));
        EXPECT_FALSE(lauf.speicher.enthaelt(QStringLiteral("Projekt_ID_vorher_0")));
        EXPECT_FALSE(lauf.speicher.enthaelt(QStringLiteral("Projekt_ID_offen_0")));
    }
}

// A transfer to controller A broke before A acknowledged the new identity;
// a copy of the project then goes in full to controller B. A still holds the
// identity the entry names, so it takes the original file in the next run.
TEST_P(KennungGeraet, ACopySentToAnotherControllerLeavesTheEntryOfTheFirst) {
    const bool tcp = GetParam();
    QTemporaryDir dir;
    const QString ini = dir.filePath("RIRazer.ini");
    const std::string haus = dir.filePath("Haus").toStdString();
    const std::string kopie = dir.filePath("Kopie von Haus").toStdString();
    std::string bei_a;
    {
        Lauf lauf(ini, tcp, dir.filePath("a1.bin"), {}, 11);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        ASSERT_NO_FATAL_FAILURE(lauf.ersten_stand_senden(haus));
        bei_a = lauf.p->Projekt_ID;
        lauf.p->Taste_Ausgang[5][40] = 1;
        lauf.p->Taste_geaendert[5] = 1;
        lauf.an_der_kennung_abbrechen();
        lauf.speichern();
    }
    {
        Lauf lauf(ini, tcp, dir.filePath("b1.bin"), {}, 22);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        ASSERT_TRUE(lauf.oeffnen(haus));
        lauf.p->Projekt_Pfad = kopie;   // saved as a copy
        lauf.speichern();
        ASSERT_NO_FATAL_FAILURE(lauf.loeschen_und_senden());
        lauf.speichern();
    }
    {
        Lauf lauf(ini, tcp, dir.filePath("a2.bin"), dir.filePath("a1.bin"), 33);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        ASSERT_TRUE(lauf.oeffnen(haus));
        EXPECT_EQ(lauf.p->Projekt_ID_vorher, bei_a);
        ASSERT_NO_FATAL_FAILURE(lauf.senden_und_vergleichen());
    }
}

namespace {

// An output added to inputs 5 and 7; the transfer breaks once input 5's
// records were acknowledged, while input 7's dimmer part goes out.
void zwei_eingaenge_abbrechen(Lauf& lauf) {
    lauf.p->Taste_Ausgang[5][40] = 1;
    lauf.p->Taste_geaendert[5] = 1;
    lauf.p->Taste_Ausgang[7][41] = 1;
    lauf.p->Taste_HatFunktion[7] = lauf.p->Taste_geaendert[7] = 1;
    lauf.abbrechen_bei(dimmerteil(7));
}

// Refused with the reason and the way on; the controller keeps what it held.
void pruefe_abgelehnt(Lauf& lauf, const QString& bild_vorher) {
    EXPECT_EQ(lauf.senden(), Sendeausgang::Abgelehnt);
    const std::string t = lauf.melder.letzter_text();
    EXPECT_EQ(t.rfind("PC und VEVavezov sind nicht synchronisiert. Bitte zuerst Initialisieren.", 0), 0u) << t;
    EXPECT_NE(t.find("Eine Übertragung zum VEVavezov wurde abgebrochen"), std::string::npos) << t;
    EXPECT_NE(t.find("\"Initialisieren\" und danach \"Daten zum VEVavezov senden\""), std::string::npos) << t;
    lauf.sim.aus();
    EXPECT_EQ(abbild_lesen(lauf.bild).speicher, abbild_lesen(bild_vorher).speicher);
}

} // namespace

// Erased, sent and saved; an output added to two inputs, the transfer breaks
// after the first was written, and the program is closed without saving.
// Another computer (settings without this project's entries) refuses the
// saved file with the way on; this computer sends it, and the controller then
// holds what the file says.
TEST_P(KennungGeraet, AControllerLeftInTheMiddleOfATransferIsRefusedWhereNothingWasKept) {
    const bool tcp = GetParam();
    QTemporaryDir dir;
    const QString ini = dir.filePath("RIRazer.ini");
    const std::string haus = dir.filePath("Haus").toStdString();
    ASSERT_NO_FATAL_FAILURE(erster_lauf(ini, tcp, dir.filePath("1.bin"), haus));
    {
        Lauf lauf(ini, tcp, dir.filePath("2.bin"), dir.filePath("1.bin"), 22);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        ASSERT_TRUE(lauf.oeffnen(haus));
        zwei_eingaenge_abbrechen(lauf);
        // closed without saving ("Nein", "Nein")
    }
    {
        Lauf lauf(dir.filePath("anderer.ini"), tcp, dir.filePath("3.bin"), dir.filePath("2.bin"), 33);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        ASSERT_TRUE(lauf.oeffnen(haus));
        lauf.fenster_oeffnen();
        pruefe_abgelehnt(lauf, dir.filePath("2.bin"));
    }
    {
        Lauf lauf(ini, tcp, dir.filePath("4.bin"), dir.filePath("2.bin"), 44);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        ASSERT_TRUE(lauf.oeffnen(haus));
        ASSERT_NO_FATAL_FAILURE(lauf.senden_und_vergleichen(true));
        EXPECT_FALSE(lauf.speicher.enthaelt(QStringLiteral("Projekt_ID_offen_0")));
        EXPECT_FALSE(lauf.speicher.enthaelt(QStringLiteral("Projekt_ID_vorher_0")));
    }
}

// A key's action removed; a spare controller erased (then, by turns, nothing
// or a transfer that breaks) and the project saved. The first controller,
// which still holds what the file held before, is refused: the erase lowered
// the flag of the removed action.
TEST_P(KennungGeraet, AnEraseOfAnotherControllerMakesTheFirstRefuseTheFile) {
    const bool tcp = GetParam();
    for (const bool mit_abbruch : {false, true}) {
        SCOPED_TRACE(mit_abbruch ? "transfer to the spare controller breaks" : "erase only");
        QTemporaryDir dir;
        const QString ini = dir.filePath("RIRazer.ini");
        const std::string haus = dir.filePath("Haus").toStdString();
        ASSERT_NO_FATAL_FAILURE(erster_lauf(ini, tcp, dir.filePath("a1.bin"), haus));
        {
            Lauf lauf(ini, tcp, dir.filePath("b1.bin"), {}, 22);
            ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
            ASSERT_TRUE(lauf.oeffnen(haus));
            lauf.p->Taste_Ausgang[5] = {};
            lauf.p->Taste_Timer[5] = {};
            lauf.p->Taste_HatFunktion[5] = 0;
            lauf.p->Taste_geaendert[5] = 1;
            ASSERT_NO_FATAL_FAILURE(lauf.loeschen());
            EXPECT_EQ(lauf.p->Taste_geaendert[5], 0);
            if (mit_abbruch) lauf.abbrechen_bei(dimmerteil(7), false);   // in the erase's opening
            lauf.speichern();
        }
        Lauf lauf(ini, tcp, dir.filePath("a2.bin"), dir.filePath("a1.bin"), 33);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        ASSERT_TRUE(lauf.oeffnen(haus));
        lauf.fenster_oeffnen();
        EXPECT_EQ(lauf.senden(), Sendeausgang::Abgelehnt);
        const std::string t = lauf.melder.letzter_text();
        EXPECT_EQ(t.rfind("PC und VEVavezov sind nicht synchronisiert. Bitte zuerst Initialisieren.", 0), 0u) << t;
        // The way on: erased, the first controller takes the file whole.
        ASSERT_NO_FATAL_FAILURE(lauf.loeschen());
        ASSERT_EQ(lauf.senden(), Sendeausgang::Fertig) << lauf.melder.letzter_text();
        lauf.sim.aus();
        const sim::Steuergeraet s = abbild_lesen(lauf.bild);
        test::pruefe_speicher(s.speicher, &s.bloecke, *lauf.p, *lauf.a, {}, true);
    }
}

// A settings folder the user may not write: the transfer says first that a
// break then needs "Initialisieren"; it breaks, and the program started again
// (its settings still without the marks) refuses the controller with the way
// on. The settings that cannot be written are told once.
TEST_P(KennungGeraet, SettingsThatCannotBeWrittenAreToldAndABreakThenNeedsAnErase) {
    const bool tcp = GetParam();
    QTemporaryDir dir;
    const std::string haus = dir.filePath("projekte/Haus").toStdString();
    fs::create_directory(dir.filePath("projekte").toStdString());
    // A settings folder that cannot be written: here one that a file stands
    // in the way of, which no user, root included, can write into.
    QFile versperrt(dir.filePath("einstellungen"));
    ASSERT_TRUE(versperrt.open(QIODevice::WriteOnly));
    versperrt.close();
    const QString ini = dir.filePath("einstellungen/RIRazer.ini");
    {
        Lauf lauf(ini, tcp, dir.filePath("1.bin"), {}, 11);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        lauf.neu(haus);
        lauf.speichern();
        // Told once what is not kept.
        EXPECT_FALSE(Einstellungen_sichern(lauf.speicher, lauf.melder));
        ASSERT_EQ(lauf.melder.gezeigt.size(), 1u);
        const std::string verlust = lauf.melder.letzter_text();
        EXPECT_EQ(verlust.rfind("Die Einstellungen von RIRazer können nicht gespeichert werden", 0), 0u) << verlust;
        EXPECT_NE(verlust.find("Verbindungseinstellungen"), std::string::npos) << verlust;
        EXPECT_NE(verlust.find("abgebrochene Übertragungen"), std::string::npos) << verlust;
        EXPECT_FALSE(Einstellungen_sichern(lauf.speicher, lauf.melder));
        EXPECT_EQ(lauf.melder.gezeigt.size(), 1u);
        ASSERT_NO_FATAL_FAILURE(lauf.loeschen());
        lauf.melder.gezeigt.clear();
        lauf.melder.antworten = {Knopf::Ja, Knopf::Nein};   // send all the same; no restart
        ASSERT_EQ(lauf.ablauf->senden(), Sendeausgang::Fertig) << lauf.melder.letzter_text();
        ASSERT_FALSE(lauf.melder.gezeigt.empty());
        const std::string frage = lauf.melder.gezeigt.front().text;
        EXPECT_NE(frage.find("nicht gespeichert werden"), std::string::npos) << frage;
        EXPECT_NE(frage.find("\"Initialisieren\""), std::string::npos) << frage;
        lauf.speichern();

        // Refusing the question sends nothing and changes nothing, and keeps
        // nothing of a transfer that never started.
        lauf.fenster_oeffnen();
        const Projekt vorher = *lauf.p;
        const std::size_t befehle = lauf.anzeige.befehle.size();
        lauf.melder.antworten = {Knopf::Nein};
        EXPECT_EQ(lauf.ablauf->senden(), Sendeausgang::Abgelehnt);
        EXPECT_TRUE(*lauf.p == vorher);
        for (std::size_t i = befehle; i < lauf.anzeige.befehle.size(); ++i)
            EXPECT_NE(lauf.anzeige.befehle[i][0], 'W') << lauf.anzeige.befehle[i];
        EXPECT_FALSE(lauf.speicher.enthaelt(QStringLiteral("Projekt_ID_offen_0")));
        EXPECT_FALSE(lauf.speicher.enthaelt(QStringLiteral("Projekt_ID_vorher_0")));

        lauf.melder.antworten = {Knopf::Ja};
        lauf.p->Taste_Ausgang[5][40] = 1;
        lauf.p->Taste_geaendert[5] = 1;
        lauf.p->Taste_Ausgang[7][41] = 1;
        lauf.p->Taste_geaendert[7] = 1;
        lauf.abbrechen_bei(dimmerteil(7));
    }
    EXPECT_FALSE(fs::exists(ini.toStdString()));
    Lauf lauf(ini, tcp, dir.filePath("2.bin"), dir.filePath("1.bin"), 22);
    ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
    ASSERT_TRUE(lauf.oeffnen(haus));
    lauf.fenster_oeffnen();
    pruefe_abgelehnt(lauf, dir.filePath("1.bin"));
}

// What was kept of a broken transfer goes when the controller is erased; what
// was kept of another controller stays.
TEST_P(KennungGeraet, WhatWasKeptOfAnErasedControllerGoes) {
    const bool tcp = GetParam();
    QTemporaryDir dir;
    const QString ini = dir.filePath("RIRazer.ini");
    const std::string haus = dir.filePath("Haus").toStdString(), anderes = dir.filePath("Anderes").toStdString();
    ASSERT_NO_FATAL_FAILURE(erster_lauf(ini, tcp, dir.filePath("a1.bin"), haus));
    ASSERT_NO_FATAL_FAILURE(erster_lauf(ini, tcp, dir.filePath("b1.bin"), anderes, 12));
    auto eintraege = [&ini] {
        Einstellungsspeicher s(ini);
        std::vector<std::string> e;
        for (const char* art : {"Projekt_ID_vorher_", "Projekt_ID_offen_"})
            for (int i = 0;; ++i) {
                const QString t = s.lesen(QString::fromLatin1(art) + QString::number(i), QString());
                if (t.isEmpty()) break;
                e.push_back(t.left(16).toStdString());
            }
        return e;
    };
    std::string b_kennung;
    {
        Lauf lauf(ini, tcp, dir.filePath("b2.bin"), dir.filePath("b1.bin"), 22);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        ASSERT_TRUE(lauf.oeffnen(anderes));
        zwei_eingaenge_abbrechen(lauf);
        b_kennung = lauf.p->Projekt_ID;
    }
    const std::vector<std::string> nur_b = eintraege();
    ASSERT_EQ(nur_b.size(), 2u);
    {
        Lauf lauf(ini, tcp, dir.filePath("a2.bin"), dir.filePath("a1.bin"), 33);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        ASSERT_TRUE(lauf.oeffnen(haus));
        zwei_eingaenge_abbrechen(lauf);
    }
    EXPECT_EQ(eintraege().size(), 4u);
    {
        // Controller A erased, then another project sent into it.
        Lauf lauf(ini, tcp, dir.filePath("a3.bin"), dir.filePath("a2.bin"), 44);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        lauf.neu(dir.filePath("Drittes").toStdString());
        lauf.speichern();
        ASSERT_NO_FATAL_FAILURE(lauf.loeschen());
        EXPECT_EQ(eintraege(), nur_b);
        ASSERT_EQ(lauf.senden(), Sendeausgang::Fertig) << lauf.melder.letzter_text();
    }
    EXPECT_EQ(eintraege(), nur_b);
    {
        // B still takes the file of its project.
        Lauf lauf(ini, tcp, dir.filePath("b3.bin"), dir.filePath("b2.bin"), 55);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        ASSERT_TRUE(lauf.oeffnen(anderes));
        ASSERT_NO_FATAL_FAILURE(lauf.senden_und_vergleichen(true));
    }
    EXPECT_TRUE(eintraege().empty());
}

namespace {

// The line of the run moved to the controller s: the cable or the adapter now
// reaches another controller.
void umstecken(Lauf& lauf, const SimProgramm& s, bool tcp) {
    if (tcp) lauf.v.HostPort = QString::fromStdString(s.ort).toInt();
    else lauf.speicher.schreiben("comdevice1", QString::fromStdString(s.ort));
}

} // namespace

// Within one opening of the transfer window the line moves to another
// controller: after "Initialisieren", or after a transfer that broke, before
// it is sent again. The other controller got an older state of the project
// (input 5's actions were removed since) or another project: it is refused
// with the way on and keeps what it held. Back on the erased controller, the
// transfer completes and the controller holds what the file says.
TEST_P(KennungGeraet, TheLineMovedToAnotherControllerWithinOneOpeningIsRefused) {
    const bool tcp = GetParam();
    struct Fall {
        const char* name;
        bool anderes_projekt;
        bool nach_bruch;
    };
    for (const Fall& f : {Fall{"after the erase, an older state", false, false},
                          Fall{"after a break, another project", true, true}}) {
        SCOPED_TRACE(f.name);
        QTemporaryDir dir;
        const QString ini = dir.filePath("RIRazer.ini");
        const std::string haus = dir.filePath("Haus").toStdString();
        {
            // Controller B gets its project whole.
            Lauf vorlauf(ini, tcp, dir.filePath("b1.bin"), {}, 11);
            ASSERT_TRUE(vorlauf.gestartet) << "controller-sim did not start";
            if (f.anderes_projekt) {
                vorlauf.neu(dir.filePath("Anderes").toStdString());
                vorlauf.p->Taste_Ausgang[9][1] = 1;
                vorlauf.p->Taste_HatFunktion[9] = vorlauf.p->Taste_geaendert[9] = 1;
                vorlauf.speichern();
                ASSERT_NO_FATAL_FAILURE(vorlauf.loeschen_und_senden());
                vorlauf.neu(haus);
                vorlauf.speichern();
            } else {
                ASSERT_NO_FATAL_FAILURE(vorlauf.ersten_stand_senden(haus));
            }
        }
        const std::string b_kennung = abbild_lesen(dir.filePath("b1.bin")).projekt_id();
        Lauf lauf(ini, tcp, dir.filePath("a1.bin"), {}, 22);
        ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
        SimProgramm b;
        ASSERT_TRUE(b.starten(tcp, dir.filePath("b2.bin"), dir.filePath("b1.bin"))) << "controller-sim did not start";
        ASSERT_TRUE(lauf.oeffnen(haus));
        lauf.p->Taste_Ausgang[5] = {};
        lauf.p->Taste_Timer[5] = {};
        lauf.p->Taste_HatFunktion[5] = 0;
        lauf.p->Taste_geaendert[5] = 1;
        lauf.speichern();

        ASSERT_NO_FATAL_FAILURE(lauf.loeschen());   // A, in this opening of the window
        SimProgramm a2;   // A again after the break, from its image
        if (f.nach_bruch) {
            lauf.anzeige.bei_befehl = [&lauf](const std::string& r) {
                if (r.rfind(dimmerteil(7), 0) == 0) lauf.sim.aus();
            };
            EXPECT_EQ(lauf.senden(), Sendeausgang::Fehler);
            lauf.anzeige.bei_befehl = nullptr;
            ASSERT_TRUE(a2.starten(tcp, dir.filePath("a2.bin"), dir.filePath("a1.bin")))
                << "controller-sim did not start";
        }
        umstecken(lauf, b, tcp);
        lauf.melder.gezeigt.clear();
        EXPECT_EQ(lauf.senden(), Sendeausgang::Abgelehnt);
        const std::string t = lauf.melder.letzter_text();
        EXPECT_EQ(t.rfind("PC und VEVavezov sind nicht synchronisiert. Bitte zuerst Initialisieren.", 0), 0u) << t;
        EXPECT_NE(t.find(b_kennung), std::string::npos) << t;
        EXPECT_NE(t.find("\"Initialisieren\" und danach \"Daten zum VEVavezov senden\""), std::string::npos) << t;

        umstecken(lauf, f.nach_bruch ? a2 : lauf.sim, tcp);
        ASSERT_EQ(lauf.senden(), Sendeausgang::Fertig) << lauf.melder.letzter_text();
        SimProgramm& a = f.nach_bruch ? a2 : lauf.sim;
        a.aus();
        const sim::Steuergeraet s = abbild_lesen(f.nach_bruch ? dir.filePath("a2.bin") : dir.filePath("a1.bin"));
        test::pruefe_speicher(s.speicher, &s.bloecke, *lauf.p, *lauf.a, {}, true);
        b.aus();
        EXPECT_EQ(abbild_lesen(dir.filePath("b2.bin")).speicher, abbild_lesen(dir.filePath("b1.bin")).speicher);
    }
}

// The controller's line goes away while the transfer holds its inputs
// locked: the transfer and the release that follows fail, and the user gets
// one message that says what happened, in words.
TEST_P(KennungGeraet, ALineThatGoesAwayDuringALockedTransferGivesOneMessage) {
    const bool tcp = GetParam();
    QTemporaryDir dir;
    Lauf lauf(dir.filePath("RIRazer.ini"), tcp, dir.filePath("1.bin"), {}, 5);
    ASSERT_TRUE(lauf.gestartet) << "controller-sim did not start";
    lauf.neu(dir.filePath("Haus").toStdString());
    ASSERT_NO_FATAL_FAILURE(lauf.loeschen());
    lauf.melder.gezeigt.clear();

    lauf.ablauf->sperren = true;
    lauf.anzeige.bei_befehl = [&lauf](const std::string& r) {
        if (r.rfind("LD01", 0) == 0) lauf.sim.aus();
    };
    EXPECT_EQ(lauf.senden(), Sendeausgang::Fehler);
    ASSERT_EQ(lauf.melder.gezeigt.size(), 1u) << lauf.melder.gezeigt.front().text;
    const std::string t = lauf.melder.letzter_text();
    EXPECT_EQ(t.find("SIO"), std::string::npos) << t;
    EXPECT_NE(t.find(tcp ? "Der Server 127.0.0.1:" : "Das serielle Gerät von COM1 ist nicht mehr vorhanden"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("möglicherweise noch gesperrt"), std::string::npos) << t;
}

namespace {

// A project sent whole into an erased controller, then edited in every
// family, the key LEDs and the clock data, and the transfer window opened
// anew: the next transfer has something of each to send.
void gesendet_und_bearbeitet(test::Anlage& an) {
    test::fuellen(*an.p);
    an.loeschen();
    ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
    an.p->Taste_Ausgang[5][18] = 1;
    an.p->Taste_geaendert[5] = 1;
    an.p->Uhr_Ausgang[130][4] = 1;
    an.p->Uhr_geaendert[130] = 1;
    an.p->Uhrdaten_geaendert = 1;
    an.p->Timer_Ausgang[63][3] = 1;
    an.p->Timer_geaendert[63] = 1;
    an.p->LedAusgang[4 * 9 + 1] = 641;
    an.p->LedGeaendert[9] = 1;
    an.neu_oeffnen();
}

// Another installation's controller, which the line may come to reach.
sim::Steuergeraet anderes_geraet() {
    sim::Steuergeraet s;
    s.projekt_id_setzen("1111222233334444");
    return s;
}

} // namespace

// The line moves to another controller in the middle of one transfer (an
// adapter swapped, a server address reassigned): at the first input event,
// at the key LEDs, right before the identity is read again. The other one
// gets no final identity and the transfer no "Fertig"; the words say the line
// reached another controller, and that its inputs may still be locked, since
// the release would have gone to the other one. Back on the first
// controller, the next transfer completes it, also with what went to the
// other one meanwhile; the other one still holds its own identity.
TEST(KennungUmstecken, TheLineMovedInsideOneTransferGetsNoFinalIdentity) {
    enum class Wo { Eingang, Leds, Vor_dem_Lesen };
    struct Fall {
        const char* name;
        Wo wo;
    };
    for (const Fall& f : {Fall{"at the first input event", Wo::Eingang}, Fall{"at the key LEDs", Wo::Leds},
                          Fall{"before the identity is read again", Wo::Vor_dem_Lesen}}) {
        SCOPED_TRACE(f.name);
        test::Anlage an;
        ASSERT_NO_FATAL_FAILURE(gesendet_und_bearbeitet(an));
        sim::Steuergeraet anderes = anderes_geraet();
        an.ablauf->sperren = true;
        bool umgesteckt = false;
        std::string vorher;
        int leds_offen = -1;
        an.anzeige.bei_befehl = [&](const std::string& r) {
            // Between two items, after the write that follows the range.
            const bool led_bereich = r.rfind("D3C", 0) == 0;   // the key LEDs from 0x3C0000
            auto nach = [&](const char* bereich) { return r[0] == 'W' && vorher.rfind(bereich, 0) == 0; };
            bool jetzt = false;
            switch (f.wo) {
            case Wo::Eingang: jetzt = nach("D00A800"); break;   // input 5's switch part
            case Wo::Leds: jetzt = nach("D3C"); break;
            case Wo::Vor_dem_Lesen:
                // After the last key LED item: the flags still raised when
                // the first of them went out.
                if (led_bereich && leds_offen < 0)
                    leds_offen = static_cast<int>(std::count(an.p->LedGeaendert.begin(), an.p->LedGeaendert.end(), 1));
                jetzt = nach("D3C") && --leds_offen == 0;
                break;
            }
            vorher = r;
            if (!umgesteckt && jetzt) {
                std::swap(an.sim, anderes);
                umgesteckt = true;
            }
        };
        an.melder.gezeigt.clear();
        EXPECT_EQ(an.senden(), Sendeausgang::Fehler);
        an.anzeige.bei_befehl = nullptr;
        ASSERT_TRUE(umgesteckt);
        EXPECT_EQ(an.sim.projekt_id(), "1111222233334444");
        const std::string t = an.melder.letzter_text();
        EXPECT_NE(t.find("Die Leitung führt jetzt zu einem anderen VEVavezov. Er meldet die Projektkennung "
                         "1111222233334444"),
                  std::string::npos)
            << t;
        EXPECT_NE(t.find("möglicherweise noch gesperrt"), std::string::npos) << t;
        EXPECT_EQ(an.anzeige.text.find("Code senden"), std::string::npos);
        EXPECT_EQ(an.p->Taste_geaendert[5], 1);
        EXPECT_EQ(an.p->LedGeaendert[9], 1);

        std::swap(an.sim, anderes);
        EXPECT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        test::pruefe_speicher(an, *an.p, *an.a);
        EXPECT_EQ(anderes.projekt_id(), "1111222233334444");
    }
}

// The line moves to another controller between a range and the command that
// uses it: the other one holds no range and answers "F06". Where the
// transfer knows the identity of the controller it began with, the identity
// is read again, and the words say the line now reaches another controller,
// not what the code means: at the write of the in-progress identity, of an
// input event's record, at the read of the identity checked before the final
// one. No final identity, no "Fertig", and the other controller took
// nothing; back on the first controller the next transfer completes it. An
// "F06" the first controller gives itself keeps its own words.
TEST(KennungUmstecken, AnF06FromAnotherControllerIsNamedAsTheLineMoved) {
    struct Fall {
        const char* name;
        const char* bereich;   // the range after which the line moves
        bool umstecken;        // else the first controller answers "F06" itself
    };
    const std::string moved = "Die Leitung führt jetzt zu einem anderen VEVavezov. Er meldet die Projektkennung "
                              "1111222233334444";
    for (const Fall& f : {Fall{"the in-progress identity's write", "D00080000081F", true},
                          Fall{"an input event's write", "D00A800", true},
                          Fall{"the identity read before the final one", "D000800000807", true},
                          Fall{"the first controller's own F06 to a write", "D00A800", false}}) {
        SCOPED_TRACE(f.name);
        test::Anlage an;
        ASSERT_NO_FATAL_FAILURE(gesendet_und_bearbeitet(an));
        sim::Steuergeraet anderes = anderes_geraet();
        const std::vector<std::uint8_t> anderer_speicher = anderes.speicher;
        bool in_arbeit = false, getroffen = false;
        an.anzeige.bei_befehl = [&](const std::string& r) {
            // The identity check before the final identity comes after the in-progress one.
            const bool gemeint = std::string(f.bereich) != "D000800000807" || in_arbeit;
            if (r.rfind("D00080000081F", 0) == 0) in_arbeit = true;
            if (getroffen || !gemeint || r.rfind(f.bereich, 0) != 0) return;
            getroffen = true;
            if (f.umstecken) {
                std::swap(an.sim, anderes);
            } else {
                an.sim.fehler.fehlercode = "F06";
                an.sim.fehler.fehlercode_nach = an.sim.befehle();
            }
        };
        an.melder.gezeigt.clear();
        EXPECT_EQ(an.senden(), Sendeausgang::Fehler);
        an.anzeige.bei_befehl = nullptr;
        ASSERT_TRUE(getroffen);
        ASSERT_EQ(an.melder.gezeigt.size(), 1u);
        const std::string t = an.melder.letzter_text();
        EXPECT_EQ(t.find(moved) != std::string::npos, f.umstecken) << t;
        EXPECT_EQ(t.rfind("F06: ", 0) == 0, !f.umstecken) << t;
        EXPECT_EQ(an.anzeige.text.find("Code senden"), std::string::npos);
        EXPECT_EQ(an.p->Taste_geaendert[5], 1);
        EXPECT_EQ(an.p->LedGeaendert[9], 1);
        if (f.umstecken) {
            EXPECT_EQ(an.sim.speicher, anderer_speicher);
            std::swap(an.sim, anderes);
        }
        an.sim.fehler = {};
        EXPECT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        test::pruefe_speicher(an, *an.p, *an.a);
    }
}

INSTANTIATE_TEST_SUITE_P(Verbindungen, KennungGeraet, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Tcp" : "PseudoTerminal"; });
#endif
