// The installation editor and the EnOcean assignment window edit the same
// transmitter fields: a cut device's transmitter comes back with its paste
// only as the assignment window would store it. Driven through both windows,
// then saved, read back and loaded into the simulated receivers.
#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "busgeraete.h"
#include "dienste/sim_kontext.h"
#include "einmask8_fixture.h"
#include "model/hex.h"
#include "weather/enocean_definition.h"
#include "weather/enocean_send.h"
#include "wiedergeladen.h"

using namespace rir;

namespace {

constexpr int kEmpfaenger5 = 5;

// Combination 0 holds two EnOcean push-buttons: position 0 at address 10
// with transmitter 0A0B0C01 on receiver 5, position 1 at address 11 without
// one. Combinations 2 and 3 hold `weitere` further transmitters on
// receiver 5, one a device.
struct Anlage : test::Editorumgebung {
    std::function<void(Enocean_Definition&)> im_fenster;

    explicit Anlage(int weitere) {
        p.Dateityp = "910";
        kombi(0, "EG", "Flur");
        geraet(0, 0, 81, "10");
        geraet(0, 1, 81, "11");
        p.Enocean_ID[0] = "0A0B0C01";
        p.Enocean_Empfaenger[0] = kEmpfaenger5;
        p.Enocean_Typ[0] = p.Enocean_Typ[1] = 1;
        p.Empfaenger_vorhanden[kEmpfaenger5] = 1;
        kombi(2, "OG", "Zimmer");
        kombi(3, "OG", "Bad");
        for (int i = 0; i < weitere; ++i) {
            const int d = 32 + i;
            geraet(d / 16, d % 16, 81, std::to_string(100 + i));
            p.Enocean_ID[static_cast<std::size_t>(d)] = Hex8(0x0C000000 + i);
            p.Enocean_Empfaenger[static_cast<std::size_t>(d)] = kEmpfaenger5;
        }
        // The assignment window itself, driven by the test while it is shown.
        k.starter.registrieren("Enocean_Definition", [this](Kontext& kk, QWidget* eltern) {
            Enocean_Definition w(kk, eltern);
            w.show();
            if (im_fenster) im_fenster(w);
        });
    }
};

// The ID typed for the device shown, receiver 5 chosen, "OK".
void zuordnen(Enocean_Definition& w, const char* id) {
    auto* feld = w.findChild<QLineEdit*>("ID_Text");
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(feld, id);
    QTest::mouseClick(w.findChild<QRadioButton*>(QStringLiteral("Option1(%1)").arg(kEmpfaenger5)), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// The receivers' tables after the download window sent the saved file, every
// built-in receiver.
struct Geladen {
    testhilfe::SimKontext sk;
    sim::Busgeraete bus;
    std::string status;

    explicit Geladen(const Projekt& p) {
        sk.k.projekt = test::gespeichert_und_geladen(p);
        sk.sim.projekt_id_setzen(sk.k.projekt->Projekt_ID);   // the controller holds the project
        for (int r = 0; r < kEmpfaenger; ++r) bus.empfaenger[r];
        sk.sim.busteilnehmer = [this](const std::string& t) { return bus.telegramm(t); };
        Enocean_Send w(sk.k);
        w.show();
        w.findChild<QCheckBox*>("Check1")->click();   // every receiver built in
        QTest::mouseClick(w.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        status = w.findChild<QLabel*>("Label1")->text().toStdString();
    }
    // Entry n of receiver r: 8 bytes as 16 hex digits.
    std::string eintrag(int r, int n) {
        std::string t;
        for (int b = 0; b < 8; ++b) t += Hex2(bus.empfaenger[r].tabelle[static_cast<std::size_t>(8 * n + b)], sk.melder);
        return t;
    }
};

} // namespace

// A device cut from its place takes its transmitter into the clipboard; what
// happens to the project meanwhile decides whether the transmitter may come
// back with it: its receiver filled up again, its ID given to another device,
// or an address the file held that is no bus address. Then the paste asks
// whether the device comes without it: "Nein" pastes nothing and keeps the
// clipboard, "Ja" pastes the device without ID, key text and receiver. The
// receiver's table, saved and loaded, holds what the assignment window allows.
TEST(EnoceanBaum, ACutTransmitterComesBackOnlyAsTheAssignmentWindowStoresIt) {
    struct Fall {
        const char* name;
        int weitere;              // further transmitters on receiver 5
        const char* adresse;      // the cut device's, as the file holds it
        const char* id_danach;    // given to position 1 while the device is in the clipboard ("" none)
        const char* grund;
        int sender;               // receiver 5's transmitters in the end
    };
    const Fall faelle[] = {
        {"receiver full again", 31, "10", "0A0B0C01",
         "Es können maximal 32 Sender-IDs zu einem Empfänger zugewiesen werden", 32},
        {"ID on another device", 3, "10", "0A0B0C01", "Die ID 0A0B0C01 hat schon ein anderes Gerät (Kombination 0, "
                                                       "Position 1, Empfänger 5)", 4},
        {"an address that is no bus address", 3, "300", "",
         "Das Gerät hat keine gültige Adresse (nur Zahlen von 0 bis 255 erlaubt), und der Empfänger meldet seine "
         "Tasten unter dieser Adresse. Bitte Adresse definieren",
         3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Anlage u(f.weitere);
        Projekt& p = u.p;
        p.Apparat_Adresse[0] = f.adresse;
        Einmask8 e(u.k);
        ASSERT_TRUE(u.oeffne(e, 0));
        e.Command11_Click();   // cut position 0
        ASSERT_EQ(p.Apparat_Typ[0], kApparatLeer);
        if (*f.id_danach) {
            e.Image3_Click(1);
            u.im_fenster = [&](Enocean_Definition& w) { zuordnen(w, f.id_danach); };
            e.Command20_Click();
            ASSERT_EQ(p.Enocean_ID[1], f.id_danach);
        }
        e.Image3_Click(0);
        const std::string vorher = Projektdatei_erzeugen(p, "910");
        u.u.melder.gezeigt.clear();
        u.u.melder.antworten = {Knopf::Nein};
        e.Command4_Click();
        ASSERT_EQ(u.u.melder.gezeigt.size(), 1u);
        const Meldung frage = u.u.melder.gezeigt[0];
        EXPECT_EQ(frage.titel, "Einfügen");
        EXPECT_EQ(frage.text, std::string("Der Funksender des Apparats (ID 0A0B0C01, Empfänger 5) kann nicht mit ihm "
                                          "eingefügt werden: ") +
                                  f.grund +
                                  ".\r\n\r\nSoll der Apparat ohne Sender-Zuordnung (ID, Schlüssel und Empfänger) "
                                  "eingefügt werden?");
        EXPECT_EQ(Projektdatei_erzeugen(p, "910"), vorher);
        EXPECT_TRUE(e.Command4->isEnabled());   // the cut device is still there to paste

        u.u.melder.antworten = {Knopf::Ja};
        e.Command4_Click();
        EXPECT_EQ(p.Apparat_Typ[0], 81);
        EXPECT_EQ(p.Enocean_ID[0], "");
        EXPECT_EQ(p.Enocean_Empfaenger[0], kKeinEmpfaenger);
        EXPECT_EQ(p.Enocean_Typ[0], 1);
        e.Command5_Click();

        Geladen g(p);
        EXPECT_EQ(g.status, "Alle Empfänger sind jetzt aktualisiert.");
        EXPECT_TRUE(g.sk.melder.gezeigt.empty()) << g.sk.melder.letzter_text();
        // The table holds every transmitter of receiver 5 once: the one given
        // to position 1 with its address, the cut device's nowhere.
        int belegt = 0, eins = 0;
        for (int n = 0; n < kSender_pro_Empfaenger; ++n) {
            const std::string t = g.eintrag(kEmpfaenger5, n);
            belegt += t != std::string(16, '0');
            eins += t.rfind("0A0B0C01", 0) == 0;
            if (t.rfind("0A0B0C01", 0) == 0) EXPECT_EQ(t.substr(8, 2), "0B");
        }
        EXPECT_EQ(belegt, f.sender);
        EXPECT_EQ(eins, *f.id_danach ? 1 : 0);
    }
}

// Nothing stands in the way: the cut device comes back with its transmitter
// without a question, and the receiver holds it with its address.
TEST(EnoceanBaum, ACutTransmitterComesBackWithoutAQuestionWhereItMay) {
    Anlage u(31);
    Projekt& p = u.p;
    Einmask8 e(u.k);
    ASSERT_TRUE(u.oeffne(e, 0));
    e.Command11_Click();
    e.Image3_Click(0);
    u.u.melder.gezeigt.clear();
    e.Command4_Click();
    EXPECT_TRUE(u.u.melder.gezeigt.empty()) << u.u.melder.letzter_text();
    EXPECT_EQ(p.Enocean_ID[0], "0A0B0C01");
    EXPECT_EQ(p.Enocean_Empfaenger[0], kEmpfaenger5);
    e.Command5_Click();
    Geladen g(p);
    EXPECT_EQ(g.status, "Alle Empfänger sind jetzt aktualisiert.");
    EXPECT_EQ(g.eintrag(kEmpfaenger5, 0), "0A0B0C010A000000");
}

// A device keeps its transmitter assignment only under a type that has a
// radio transmitter. Re-typed by the type picker to one without, the one
// question of the re-typing names the assignment: "Nein" keeps the device as
// it was, "Ja" gives the assignment up with the old type. Saved, read back
// and loaded into the receivers, the device's ID is in no table, and its
// receiver is marked to be sent again. Another EnOcean type keeps it
// without a question. A device without an address (a file from elsewhere)
// made empty would otherwise keep an assignment no window shows and the
// download refuses.
TEST(EnoceanBaum, ReTypingToATypeWithoutATransmitterGivesUpItsAssignment) {
    struct Fall {
        const char* name;
        int alt, neu;
        const char* adresse;
        bool enocean_menue;   // the picture is in "Enocean + Diverse auswählen"
        const char* frage;    // "" when nothing is asked
    };
    const Fall faelle[] = {
        {"two-key rocker to a push-button", 81, 1, "10", false,
         "Der Apparat Typ 81 (EnOcean: Zweifachtaster senkrecht, Adresse 10) erhält den Typ 1. Als Typ 1 hat der "
         "Apparat keinen Funksender: seine Sender-Zuordnung (ID 0A0B0C01, Empfänger 5) wird gelöscht. Wollen Sie "
         "das?"},
        {"motion detector to a wired one", 89, 45, "10", false,
         "Der Apparat Typ 89 (EnOcean: Bewegungs-/Präsenzmelder, Adresse 10) erhält den Typ 45. Als Typ 45 hat der "
         "Apparat keinen Funksender: seine Sender-Zuordnung (ID 0A0B0C01, Empfänger 5) wird gelöscht. Wollen Sie "
         "das?"},
        {"unaddressed rocker made empty", 81, kApparatLeer, "", false,
         "Der Apparat Typ 81 (EnOcean: Zweifachtaster senkrecht, ohne Adresse) erhält den Typ 80. Als Typ 80 hat der "
         "Apparat keinen Funksender: seine Sender-Zuordnung (ID 0A0B0C01, Empfänger 5) wird gelöscht. Wollen Sie "
         "das?"},
        {"two-key to four-key rocker", 81, 84, "10", true, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Anlage u(3);
        Projekt& p = u.p;
        u.geraet(0, 0, f.alt, f.adresse);
        p.Apparat_Adresse[1] = "20";   // out of the way of a device of two addresses
        p.Enocean_Schluessel[0] = "Flur links";
        p.Empfaenger_geaendert.fill(0);
        Einmask8 e(u.k);
        e.show();
        ASSERT_TRUE(u.oeffne(e, 0));   // position 0 selected
        auto waehlen = [&] {
            (f.enocean_menue ? e.mnuChooseEnocean : e.mnuChoose)->trigger();
            QTest::mouseClick(e.Image4[static_cast<std::size_t>(f.neu - 1)], Qt::LeftButton);
        };
        if (*f.frage) {
            const std::string vorher = Projektdatei_erzeugen(p, "910");
            u.u.melder.gezeigt.clear();
            u.u.melder.antworten = {Knopf::Nein};
            waehlen();
            ASSERT_EQ(u.u.melder.gezeigt.size(), 1u);
            const Meldung frage = u.u.melder.gezeigt[0];
            EXPECT_EQ(frage.titel, "Typ ändern");
            EXPECT_EQ(frage.text, f.frage);
            // Only its buttons answer it: Escape and the close box leave it open.
            EXPECT_EQ(frage.knoepfe, Knoepfe::JaNein);
            EXPECT_EQ(Projektdatei_erzeugen(p, "910"), vorher);
            EXPECT_EQ(p.Apparat_Typ[0], f.alt);
            u.u.melder.antworten = {Knopf::Ja};
        }
        u.u.melder.gezeigt.clear();
        waehlen();
        EXPECT_EQ(u.u.melder.gezeigt.size(), *f.frage ? 1u : 0u) << u.u.melder.letzter_text();
        EXPECT_EQ(p.Apparat_Typ[0], f.neu);
        e.Command5_Click();
        // Sent again: it lost a transmitter, or the kind of one.
        EXPECT_EQ(p.Empfaenger_geaendert[kEmpfaenger5], 1);

        Geladen g(p);
        const Projekt& q = *g.sk.k.projekt;
        EXPECT_EQ(q.Apparat_Typ[0], f.neu);
        EXPECT_EQ(q.Enocean_ID[0], *f.frage ? "" : "0A0B0C01");
        EXPECT_EQ(q.Enocean_Schluessel[0], *f.frage ? "" : "Flur links");
        EXPECT_EQ(q.Enocean_Empfaenger[0], *f.frage ? kKeinEmpfaenger : kEmpfaenger5);
        EXPECT_EQ(g.status, "Alle Empfänger sind jetzt aktualisiert.");
        EXPECT_TRUE(g.sk.melder.gezeigt.empty()) << g.sk.melder.letzter_text();
        int belegt = 0;
        for (int n = 0; n < kSender_pro_Empfaenger; ++n) {
            const std::string t = g.eintrag(kEmpfaenger5, n);
            belegt += t != std::string(16, '0');
            if (*f.frage) EXPECT_NE(t.substr(0, 8), "0A0B0C01");
        }
        if (!*f.frage) EXPECT_EQ(g.eintrag(kEmpfaenger5, 0), "0A0B0C010A000000");
        EXPECT_EQ(belegt, *f.frage ? 3 : 4);
    }
}
