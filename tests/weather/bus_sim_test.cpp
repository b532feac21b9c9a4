// The bus devices of the simulator program, over TCP and a pseudo-terminal:
// the receiver download, the learning and the coupler check, with devices
// that answer at once, late, later than any bus may take, or not at all.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "model/ableitungen.h"
#include "model/hex.h"
#include "sim_programm.h"
#include "tastatur.h"
#include "weather/eingabehilfe.h"
#include "weather/enocean.h"
#include "weather/enocean_definition.h"
#include "weather/enocean_send.h"
#include "wiedergeladen.h"

using namespace rir;

namespace {

const char* art(bool tcp) { return tcp ? "TCP" : "pseudo-terminal"; }

// The project's identity, which the simulator holds from its start (as after
// the project's transfer): the receiver download takes only such a controller.
constexpr const char* kKennung = "0123456701234567";
QStringList mit_kennung(QStringList argumente) { return argumente << "--project-id" << kKennung; }

bool enthaelt(const std::vector<std::string>& texte, const std::string& teil) {
    for (const auto& t : texte)
        if (t.find(teil) != std::string::npos) return true;
    return false;
}

// Receiver r built in and changed, with 32 transmitters: every block holds
// entries, and no two blocks have the same sum.
void empfaenger_voll(Projekt& p, int r) {
    p.Empfaenger_vorhanden[static_cast<std::size_t>(r)] = p.Empfaenger_geaendert[static_cast<std::size_t>(r)] = 1;
    for (int i = 0; i < kSender_pro_Empfaenger; ++i) {
        const auto z = static_cast<std::size_t>(100 * r + i);
        p.Enocean_ID[z] = Hex8(0x0A0B0000 + 256 * r + i);
        p.Enocean_Empfaenger[z] = static_cast<i16>(r);
        p.Apparat_Adresse[z] = std::to_string(i + 1);
        p.Enocean_Lux[z] = static_cast<i16>(i);
    }
}

} // namespace

namespace {

// The identifier a bus answer carries is open: the simulator's default (each
// device its own) and its two other forms.
struct Form {
    const char* name;
    QStringList argumente;
    const char* koppler;   // the coupler's identifier as its report shows it
};
const Form kFormen[] = {{"answers under their own identifier", {}, "0102"},
                        {"answers under the identifier asked", {"--bus-answer-id", "asked"}, "0103"},
                        {"answers under one shared identifier", {"--bus-answer-id", "shared"}, "0000"}};

// Which runs a case takes: over TCP and the pseudo-terminal, with every
// form of the identifier, or only over TCP with the default form. Neither
// the link nor the form meets the timing of the bus.
enum class Umfang { Alle, Nur_Leitungen, Nur_Formen, Einmal };
bool laeuft_mit(Umfang u, bool tcp, const Form& form) {
    const bool standard = form.argumente.isEmpty();
    switch (u) {
    case Umfang::Alle: return tcp || standard;
    case Umfang::Nur_Leitungen: return standard;
    case Umfang::Nur_Formen: return tcp;
    case Umfang::Einmal: return tcp && standard;
    }
    return false;
}

void download_pruefen(bool andere_formen) {
    struct Fall {
        const char* name;
        Umfang umfang;
        QStringList argumente;
        int ergebnis;
        const char* status;
        std::vector<std::string> kasten;   // boxes shown (their beginnings)
        int geaendert3, geaendert5;        // the receivers' changed flags afterwards
    };
    const std::string keine = "Keine Antwort von EnOcean-Empfänger ";
    const std::string unbestaetigt = "Die Daten von EnOcean-Empfänger ";
    const Fall faelle[] = {
        {"the bus as it starts", Umfang::Alle, {}, kDownload_fertig, "Alle Empfänger sind jetzt aktualisiert.", {}, 0, 0},
        {"receivers answering late", Umfang::Einmal, {"--bus-delay", "800"}, kDownload_fertig,
         "Alle Empfänger sind jetzt aktualisiert.", {}, 0, 0},
        {"receiver 5 not on the bus", Umfang::Nur_Leitungen, {"--receivers", "3"}, kDownload_unbestaetigt,
         "Nicht alle Empfänger sind aktualisiert. Keine Antwort: Empfänger-Nr. 5.", {keine + "5:"}, 0, 1},
        // Later than any bus takes: they answered, but no answer can be told
        // to be the one asked for, and the late answers are taken for no
        // later check, neither as its sum nor as a wrong one (with one
        // shared identifier the receivers' answers to empty blocks are alike).
        {"answers later than the bound", Umfang::Nur_Formen, {"--bus-delay", "3000"}, kDownload_unbestaetigt,
         "Nicht alle Empfänger sind aktualisiert. Nicht bestätigt: Empfänger-Nr. 3, 5.",
         {unbestaetigt + "3 sind nicht bestätigt", unbestaetigt + "5 sind nicht bestätigt"}, 1, 1},
    };
    for (const bool tcp : {true, false}) {
        for (const Form& form : kFormen) {
            if (form.argumente.isEmpty() == andere_formen) continue;
            for (const Fall& f : faelle) {
                if (!laeuft_mit(f.umfang, tcp, form)) continue;
                SCOPED_TRACE(std::string(art(tcp)) + ", " + form.name + ", " + f.name);
                test::SimProgramm s(tcp, mit_kennung(f.argumente + form.argumente));
                ASSERT_TRUE(s.laeuft()) << "controller-sim did not start";
                Projekt& p = s.k.p();
                Projekt_ID_setzen(p, kKennung);
                empfaenger_voll(p, 3);
                empfaenger_voll(p, 5);
                std::vector<std::string> status;
                Leitung l = s.leitung();
                EXPECT_EQ(Empfaenger_Download(p, l, false, {nullptr, [&](const std::string& t) { status.push_back(t); }}),
                          f.ergebnis);
                ASSERT_FALSE(status.empty());
                EXPECT_EQ(status.back(), f.status);
                const auto texte = s.texte();
                ASSERT_EQ(texte.size(), f.kasten.size()) << (texte.empty() ? "" : texte.front());
                for (std::size_t i = 0; i < texte.size(); ++i) EXPECT_EQ(texte[i].rfind(f.kasten[i], 0), 0u) << texte[i];
                EXPECT_FALSE(enthaelt(texte, "Prüfsumme falsch"));
                EXPECT_EQ(p.Empfaenger_geaendert[3], f.geaendert3);
                EXPECT_EQ(p.Empfaenger_geaendert[5], f.geaendert5);
                if (f.ergebnis != kDownload_fertig) continue;

                // The receivers keep what they were sent: the one heard last is
                // the first of the table, and each reports its version.
                std::map<int, Lernzeile> zeilen;
                Lernabfrage(l, {[](int i) { return i == 3 || i == 5 || i == 6; }, nullptr, [] { return true; },
                                [&](int i, const Lernzeile& z) { zeilen[i] = z; }});
                EXPECT_EQ(zeilen[3].id, "0A0B0300");
                EXPECT_EQ(zeilen[5].id, "0A0B0500");
                EXPECT_EQ(zeilen[6].id, "01A5C306");   // nothing sent to it: one of its own
                EXPECT_EQ(zeilen[5].signal_text, "100");
                EXPECT_EQ(zeilen[5].version, "01 02 00 05 00 00");
                EXPECT_TRUE(s.melder.gezeigt.empty()) << s.melder.letzter_text();
            }
        }
    }
}

} // namespace

TEST(Busgeraete, ReceiverDownloadAgainstTheSimulatorProgram) { download_pruefen(false); }
TEST(Busgeraete, ReceiverDownloadWhateverIdentifierTheAnswersCarry) { download_pruefen(true); }

TEST(Busgeraete, CouplerCheckAgainstTheSimulatorProgram) {
    struct Fall {
        const char* name;
        Umfang umfang;
        QStringList argumente;
        bool antwort;   // the coupler's report is shown
    };
    const Fall faelle[] = {
        {"coupler answering at once", Umfang::Alle, {}, true},
        {"coupler answering late", Umfang::Einmal, {"--bus-delay", "800"}, true},
        {"no coupler", Umfang::Alle, {"--coupler", "none"}, false},
        {"coupler at another address", Umfang::Einmal, {"--coupler", "4"}, false},
    };
    for (const bool tcp : {true, false}) {
        for (const Form& form : kFormen) {
            for (const Fall& f : faelle) {
                if (!laeuft_mit(f.umfang, tcp, form)) continue;
                SCOPED_TRACE(std::string(art(tcp)) + ", " + form.name + ", " + f.name);
                test::SimProgramm s(tcp, f.argumente + form.argumente);
                ASSERT_TRUE(s.laeuft()) << "controller-sim did not start";
                // A receiver of the project answers in between, so the coupler's
                // report is told from whatever the controller held before.
                s.k.p().Empfaenger_vorhanden[4] = 1;
                Eingabehilfe w(s.k);
                w.show();
                QTest::keyClicks(w.findChild<QLineEdit*>("Text5"), "8362");
                QTest::mouseClick(w.findChild<QPushButton*>("Command4"), Qt::LeftButton);
                auto* text9 = w.findChild<QLineEdit*>("Text9");
                // The coupler stores the addresses it is sent, and reports them.
                auto* text2 = w.findChild<QLineEdit*>("Text2");
                text2->clear();
                QTest::keyClicks(text2, "10");
                // While the answer boxes wait, the label says what comes next.
                auto* label7 = w.findChild<QLabel*>("Label7");
                QTest::mouseClick(w.findChild<QPushButton*>("Command1(0)"), Qt::LeftButton);
                EXPECT_EQ(text9->text().toStdString(), "Antwort ...");
                EXPECT_EQ(label7->text().toStdString(),
                          "Adressen gesendet. Prüfen mit 'Kontrollieren (Ax)', dann 'Aus VEVavezov holen (X)'.");
                QTest::mouseClick(w.findChild<QPushButton*>("Command1(1)"), Qt::LeftButton);
                EXPECT_EQ(text9->text().toStdString(), "Antwort ...");
                EXPECT_EQ(label7->text().toStdString(),
                          "Buskoppler gefragt. Seine Antwort holt 'Aus VEVavezov holen (X)'.");
                QTest::mouseClick(w.findChild<QPushButton*>("Command1(2)"), Qt::LeftButton);
                if (f.antwort) {
                    EXPECT_EQ(text9->text().toStdString(), std::string(form.koppler) + " 08 4178 000A 00CE 0020");
                    EXPECT_EQ(label7->text().toStdString(),
                              "Der Buskoppler hält die gesendeten Adressen (Block 1: 10, Block 2: 206, Switch: 32).");
                    EXPECT_TRUE(s.melder.gezeigt.empty()) << s.melder.letzter_text();
                } else {
                    EXPECT_EQ(text9->text().toStdString(), "Antwort ...");
                    ASSERT_EQ(s.melder.gezeigt.size(), 1u);
                    EXPECT_EQ(s.melder.letzter_text(), "Keine Antwort vom Buskoppler an Adresse 1!");
                }
            }
        }
    }
}

// Two devices given one transmitter through the assignment window, on a
// receiver that was not built in: the window ticks it when the user says so
// and asks before the second device takes the ID from the first; saved,
// read back and loaded by the download window, the receiver holds the ID
// once and the download is reported only as it went.
TEST(Busgeraete, AssignedTransmittersReachTheReceiverOnce) {
    test::SimProgramm s(true, mit_kennung({}));
    ASSERT_TRUE(s.laeuft()) << "controller-sim did not start";
    Projekt& p = s.k.p();
    Projekt_ID_setzen(p, kKennung);
    p.Dateityp = "910";
    p.Kombi_Standort[1] = "Flur";
    for (int pos : {2, 3}) {
        p.Apparat_Typ[static_cast<std::size_t>(16 + pos)] = 81;
        p.Apparat_Adresse[static_cast<std::size_t>(16 + pos)] = std::to_string(40 + pos);
        p.Apparat_Anzahl[static_cast<std::size_t>(16 + pos)] = "1";
    }
    Arbeitsdaten sitzung;
    Schnappschuss_nehmen(p, sitzung);   // as the installation editor opens

    auto zuordnen = [&](int pos, const char* neue_id, std::deque<Knopf> antworten) {
        s.k.auswahl.Akt_Kombi = 1;
        p.Akt_Position = static_cast<i16>(pos);
        Enocean_Definition w(s.k);
        test::aktiv_zeigen(w);
        auto* id = w.findChild<QLineEdit*>("ID_Text");
        id->setFocus();
        QTest::keyClick(id, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(id, neue_id);
        QTest::mouseClick(w.findChild<QRadioButton*>("Option1(5)"), Qt::LeftButton);   // leaving the box raises the ID
        s.melder.gezeigt.clear();
        s.melder.antworten = std::move(antworten);
        QTest::mouseClick(w.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
        return s.texte();
    };
    // Receiver 5 is not built in: asked, and ticked.
    auto gefragt = zuordnen(2, "0a0b0c0d", {Knopf::Ja});
    ASSERT_EQ(gefragt.size(), 1u);
    EXPECT_EQ(gefragt[0].rfind("Der Empfänger 5 ist nicht als eingebauter Empfänger angekreuzt", 0), 0u);
    EXPECT_EQ(p.Empfaenger_vorhanden[5], 1);
    // The next device on the same receiver, then given the first one's ID:
    // asked (after the question every changed ID gets), and moved.
    EXPECT_TRUE(zuordnen(3, "11112222", {}).empty());
    gefragt = zuordnen(3, "0a0b0c0d", {Knopf::Ja, Knopf::Ja});
    ASSERT_EQ(gefragt.size(), 2u);
    EXPECT_NE(gefragt[1].find("bei einem anderen Gerät (Kombination 1, Position 2)"), std::string::npos);
    EXPECT_EQ(p.Enocean_ID[18], "");
    EXPECT_EQ(p.Enocean_ID[19], "0A0B0C0D");
    Empfaenger_Aenderungen_markieren(p, sitzung);   // as the installation editor closes
    EXPECT_EQ(p.Empfaenger_geaendert[5], 1);

    s.k.projekt = test::gespeichert_und_geladen(p);
    Projekt& q = *s.k.projekt;
    EXPECT_EQ(q.Empfaenger_vorhanden[5], 1);
    EXPECT_EQ(q.Empfaenger_geaendert[5], 1);
    s.melder.gezeigt.clear();
    Enocean_Send w(s.k);
    test::aktiv_zeigen(w);
    QTest::mouseClick(w.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_EQ(w.findChild<QLabel*>("Label1")->text().toStdString(), "Alle Empfänger sind jetzt aktualisiert.");
    EXPECT_TRUE(s.melder.gezeigt.empty()) << s.melder.letzter_text();
    EXPECT_EQ(q.Empfaenger_geaendert[5], 0);
    // Receiver 5 got its table with the ID once, for the second device's address.
    int eintraege = 0;
    for (const std::string& b : s.befehle())
        if (b.find("010B064150" "0A0B0C0D") != std::string::npos) ++eintraege;
    EXPECT_EQ(eintraege, 1);
    std::map<int, Lernzeile> zeilen;
    Leitung l = s.leitung();
    Lernabfrage(l, {[](int i) { return i == 5; }, nullptr, [] { return false; },
                    [&](int i, const Lernzeile& z) { zeilen[i] = z; }});
    EXPECT_EQ(zeilen[5].id, "0A0B0C0D");
}

// A file from another tool (or damaged) assigns a transmitter on receiver 3
// to a device without a bus address. Saved, read back and loaded by the
// download window, receiver 5 gets its table all the same; receiver 3 is
// named, gets nothing and stays marked for the next download.
TEST(Busgeraete, AnUnsendableDeviceHoldsBackOnlyItsOwnReceiver) {
    test::SimProgramm s(true, mit_kennung({}));
    ASSERT_TRUE(s.laeuft()) << "controller-sim did not start";
    Projekt& p = s.k.p();
    Projekt_ID_setzen(p, kKennung);
    p.Dateityp = "910";
    for (std::size_t c = 0; c < kKombis; ++c) p.Kombi_Standort[c] = "Ort";
    empfaenger_voll(p, 5);
    p.Empfaenger_vorhanden[3] = p.Empfaenger_geaendert[3] = 1;
    for (std::size_t z : {300u, 301u}) {
        p.Enocean_ID[z] = Hex8(0x0D000000 + static_cast<int>(z));
        p.Enocean_Empfaenger[z] = 3;
        p.Apparat_Adresse[z] = "77";
    }
    p.Apparat_Adresse[301].clear();
    s.k.projekt = test::gespeichert_und_geladen(p);
    Projekt& q = *s.k.projekt;
    ASSERT_EQ(q.Enocean_Empfaenger[301], 3);
    ASSERT_EQ(q.Apparat_Adresse[301], "");

    Enocean_Send w(s.k);
    test::aktiv_zeigen(w);
    QTest::mouseClick(w.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_EQ(w.findChild<QLabel*>("Label1")->text().toStdString(),
              "Nicht alle Empfänger sind aktualisiert. Nicht gesendet: Empfänger-Nr. 3.");
    ASSERT_EQ(s.texte().size(), 1u);
    EXPECT_EQ(s.texte()[0].rfind("Empfänger-Nr. 3 wird nicht gesendet: Sender-ID \"0D00012D\" (Kombination 18, "
                                 "Position 13): Das Gerät hat keine gültige Adresse",
                                 0),
              0u)
        << s.texte()[0];
    EXPECT_EQ(q.Empfaenger_geaendert[3], 1);
    EXPECT_EQ(q.Empfaenger_geaendert[5], 0);
    for (const std::string& b : s.befehle()) EXPECT_EQ(b.find("X0107"), std::string::npos) << b;
    // Receiver 5 holds its table; receiver 3 still its own.
    std::map<int, Lernzeile> zeilen;
    Leitung l = s.leitung();
    Lernabfrage(l, {[](int i) { return i == 3 || i == 5; }, nullptr, [] { return false; },
                    [&](int i, const Lernzeile& z) { zeilen[i] = z; }});
    EXPECT_EQ(zeilen[5].id, "0A0B0500");
    EXPECT_EQ(zeilen[3].id, "01A5C303");
}
