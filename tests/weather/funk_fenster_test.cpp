#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "busgeraete.h"
#include "fenster_fixture.h"
#include "weather_fixture.h"
#include "tastatur.h"
#include "verwerfen.h"
#include "wiedergeladen.h"
#include "model/ableitungen.h"
#include "model/hex.h"
#include "platform/twips.h"
#include "weather/ausgangssimulation.h"
#include "weather/eingabehilfe.h"
#include "weather/enocean_definition.h"
#include "weather/enocean_send.h"
#include "weather/sonder.h"

using namespace rir;

namespace {

struct Funk : test::Fenstertest {
    Funk() {
        k.auswahl.Akt_Kombi = 2;
        p.Akt_Position = 5;   // slot 37
        // Devices are addressed unless a test says otherwise: the download
        // sends every transmitter with its device's bus address.
        for (std::size_t i = 0; i < kApparate; ++i) p.Apparat_Adresse[i] = std::to_string(i % kBusadressen);
        // The file keeps the devices of combinations that have a location.
        for (std::size_t c = 0; c < kKombis; ++c) p.Kombi_Standort[c] = "Ort " + std::to_string(c);
    }
    static constexpr std::size_t kSlot = 37;

    // The receivers on the simulated bus, each keeping the table it is sent.
    sim::Busgeraete bus;
    void empfaenger_am_bus() {
        for (int r = 0; r < kEmpfaenger; ++r) bus.empfaenger[r];
        sk.sim.busteilnehmer = [this](const std::string& t) { return bus.telegramm(t); };
    }
    // The saved file read back, then loaded into every built-in receiver by
    // the download window; its status line.
    std::string gespeichert_und_gesendet() {
        k.projekt = test::gespeichert_und_geladen(k.p());
        Enocean_Send w(k);
        w.show();
        finde<QCheckBox>(&w, "Check1")->click();
        QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
        return finde<QLabel>(&w, "Label1")->text().toStdString();
    }
    // Entry n of receiver r's table as 16 hex digits.
    std::string eintrag(int r, int n) {
        std::string t;
        for (int b = 0; b < 8; ++b) t += Hex2(bus.empfaenger[r].tabelle[static_cast<std::size_t>(8 * n + b)], sk.melder);
        return t;
    }
    int eintraege(int r) {
        int n = 0;
        while (n < kSender_pro_Empfaenger && eintrag(r, n) != std::string(16, '0')) ++n;
        return n;
    }
};

} // namespace

TEST_F(Funk, DeviceWithoutTransmitterRefusesAnEmptyEntry) {
    Enocean_Definition w(k);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Konfiguration EnOcean");
    EXPECT_EQ(finde<QLineEdit>(&w, "ID_Text")->text(), "");
    for (int i = 0; i < 16; ++i) {
        EXPECT_FALSE(finde<QRadioButton>(&w, QStringLiteral("Option1(%1)").arg(i))->isChecked());
        EXPECT_EQ(finde<QLabel>(&w, QStringLiteral("Label3(%1)").arg(i))->text(), "---");
    }
    EXPECT_EQ(finde<QPlainTextEdit>(&w, "Text1")->toPlainText(), "");
    EXPECT_EQ(w.width(), twips(9240));
    QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
    EXPECT_EQ(sk.melder.letzter_text(), "Es muss eine ID definiert werden");
    EXPECT_EQ(w.result(), 0);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(Funk, LowerCaseIdIsRaisedWhenTheBoxIsLeft) {
    p.Enocean_Typ[kSlot] = 3;
    p.Enocean_Lux[kSlot] = 77;
    Enocean_Definition w(k);
    w.show();
    auto* id = finde<QLineEdit>(&w, "ID_Text");
    QTest::keyClicks(id, "12ab34cd");
    w.ID_Text_LostFocus();
    EXPECT_EQ(id->text(), "12AB34CD");
    QTest::keyClicks(finde<QLineEdit>(&w, "Key_Text"), "links oben");
    QTest::mouseClick(finde<QRadioButton>(&w, "Option1(4)"), Qt::LeftButton);
    finde<QCheckBox>(&w, "Check1(4)")->click();
    QTest::keyClicks(finde<QLineEdit>(&w, "RC_Ort_Text(4)"), "Estrich");
    QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
    EXPECT_TRUE(sk.melder.gezeigt.empty());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(p.Enocean_ID[kSlot], "12AB34CD");
    EXPECT_EQ(p.Enocean_Schluessel[kSlot], "links oben");
    EXPECT_EQ(p.Enocean_Empfaenger[kSlot], 4);
    EXPECT_EQ(p.Enocean_Typ[kSlot], 3);
    EXPECT_EQ(p.Enocean_Lux[kSlot], 77);
    EXPECT_EQ(p.Empfaenger_vorhanden[4], 1);
    EXPECT_EQ(p.Empfaenger_Ort[4], "Estrich");
    EXPECT_EQ(p.Projekt_geaendert, 0);
}

TEST_F(Funk, CancelKeepsReceiverTable) {
    p.Enocean_ID[kSlot] = "00000001";
    p.Enocean_Empfaenger[kSlot] = 1;
    p.Enocean_ID[3] = "00000003";
    p.Enocean_Empfaenger[3] = 1;
    Enocean_Definition w(k);
    w.show();
    EXPECT_TRUE(finde<QRadioButton>(&w, "Option1(1)")->isChecked());
    EXPECT_EQ(finde<QPlainTextEdit>(&w, "Text1")->toPlainText(),
              QString::fromUtf8("Andere Sender-IDs, die diesem Empfänger bereits zugewiesen sind:\n\n"
                                "Empfänger-Nr.: 1\n1: 00000003  \n2: 00000001  \n"));
    finde<QCheckBox>(&w, "Check1(7)")->click();
    QTest::keyClicks(finde<QLineEdit>(&w, "RC_Ort_Text(7)"), "Keller");
    QTest::mouseClick(finde<QPushButton>(&w, "Command2"), Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(p.Empfaenger_vorhanden[7], 0);
    EXPECT_EQ(p.Empfaenger_Ort[7], "");
}

TEST_F(Funk, DetailsWidenTheWindowAndAreRemembered) {
    {
        Enocean_Definition w(k);
        w.show();
        // The narrow frame shows the learning controls and the switch for the
        // details; the version column and the transmitter list lie beyond it.
        auto* frame = finde<QGroupBox>(&w, "Frame2");
        auto innen = [frame](const char* name) {
            auto* c = frame->findChild<QWidget*>(QString::fromLatin1(name));
            return c != nullptr && frame->rect().contains(c->geometry());
        };
        for (const char* name : {"Check2", "Check3", "Command5", "Label3(0)", "Label4(15)", "ProgressBar1(15)"})
            EXPECT_TRUE(innen(name)) << name;
        for (const char* name : {"Label5(0)", "Text1"}) EXPECT_FALSE(innen(name)) << name;
        QTest::mouseClick(finde<QCheckBox>(&w, "Check3"), Qt::LeftButton, {}, QPoint(8, 8));
        EXPECT_EQ(w.width(), twips(14235));
        EXPECT_EQ(finde<QGroupBox>(&w, "Frame2")->width(), twips(9615));
        EXPECT_EQ(p.Enocean_Details, 1);
    }
    Enocean_Definition w(k);
    EXPECT_TRUE(finde<QCheckBox>(&w, "Check3")->isChecked());
    EXPECT_EQ(w.width(), twips(14235));
}

TEST_F(Funk, FullReceiverEmptiesTheBoxesAndStoresNothing) {
    for (int i = 0; i < 32; ++i) {
        p.Enocean_ID[static_cast<std::size_t>(200 + i)] = Hex8(i);
        p.Enocean_Empfaenger[static_cast<std::size_t>(200 + i)] = 9;
    }
    p.Enocean_ID[60] = "ABCDEF12";   // the ID is on another device
    p.Enocean_Empfaenger[60] = 1;
    p.Enocean_Typ[kSlot] = 4;
    p.Enocean_Lux[kSlot] = 90;
    const test::Enocean_Stand vorher(p);
    Enocean_Definition w(k);
    w.show();
    QTest::keyClicks(finde<QLineEdit>(&w, "ID_Text"), "ABCDEF12");
    QTest::keyClicks(finde<QLineEdit>(&w, "Key_Text"), "x");
    QTest::mouseClick(finde<QRadioButton>(&w, "Option1(9)"), Qt::LeftButton);
    sk.melder.antworten = {Knopf::Ja};
    QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
    EXPECT_EQ(sk.melder.letzter_text(), "Es können maximal 32 Sender-IDs zu einem Empfänger zugewiesen werden");
    EXPECT_EQ(finde<QLineEdit>(&w, "ID_Text")->text(), "");
    EXPECT_EQ(finde<QLineEdit>(&w, "Key_Text")->text(), "");
    EXPECT_FALSE(finde<QRadioButton>(&w, "Option1(9)")->isChecked());
    EXPECT_EQ(w.arbeitskopie().e.empfaenger, 255);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(test::Enocean_Stand(p) == vorher);
    // A later entry for a free receiver is accepted, with the device's kind and Lux value.
    QTest::keyClicks(finde<QLineEdit>(&w, "ID_Text"), "ABCDEF13");
    QTest::mouseClick(finde<QRadioButton>(&w, "Option1(8)"), Qt::LeftButton);
    QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(p.Enocean_Empfaenger[kSlot], 8);
    EXPECT_EQ(p.Enocean_Typ[kSlot], 4);
    EXPECT_EQ(p.Enocean_Lux[kSlot], 90);
    EXPECT_EQ(p.Enocean_ID[60], "ABCDEF12");
}

TEST_F(Funk, CancelAfterAgreeingToAMoveKeepsBothDevices) {
    p.Enocean_ID[kSlot] = "0000AAAA";
    p.Enocean_Empfaenger[kSlot] = 2;
    p.Enocean_ID[60] = "0000AAAA";
    p.Enocean_Empfaenger[60] = 5;
    const test::Enocean_Stand vorher(p);
    Enocean_Definition w(k);
    w.show();
    QTest::mouseClick(finde<QRadioButton>(&w, "Option1(3)"), Qt::LeftButton);
    // Its own row first (Ja), then the other device's (Nein): refused.
    sk.melder.antworten = {Knopf::Ja, Knopf::Nein};
    QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
    EXPECT_EQ(sk.melder.gezeigt.size(), 2u);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(test::Enocean_Stand(p) == vorher);
    QTest::mouseClick(finde<QPushButton>(&w, "Command2"), Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(test::Enocean_Stand(p) == vorher);
}

TEST_F(Funk, LearnedIdIsTakenOverWithAClick) {
    sk.sim.busteilnehmer = [](const std::string& t) -> std::string {
        if (t.substr(6, 4) != "4157") return t.substr(0, 4) + "06" + "4156" + "A1A2A3A4A5A6";
        return t.substr(0, 4) + "06" + "4157" + "0580F00D" + "0320";
    };
    p.Enocean_ID[11] = "11111111";
    p.Enocean_Empfaenger[11] = 2;
    Enocean_Definition w(k);
    w.show();
    finde<QCheckBox>(&w, "Check1(2)")->click();
    QTest::mouseClick(finde<QPushButton>(&w, "Command5"), Qt::LeftButton);
    EXPECT_TRUE(sk.melder.gezeigt.empty());
    EXPECT_EQ(sk.sim.can_telegramme.size(), 1u);
    EXPECT_EQ(finde<QLabel>(&w, "Label3(2)")->text(), "0580F00D");
    EXPECT_EQ(finde<QLabel>(&w, "Label4(2)")->text(), "160");
    EXPECT_EQ(finde<QProgressBar>(&w, "ProgressBar1(2)")->value(), 100);
    EXPECT_EQ(finde<QLabel>(&w, "Label3(3)")->text(), "---");
    EXPECT_EQ(finde<QLabel>(&w, "Label5(2)")->text(), "---");
    EXPECT_TRUE(finde<QPushButton>(&w, "Command5")->isEnabled());

    QTest::mouseClick(finde<QLabel>(&w, "Label3(2)"), Qt::RightButton);
    EXPECT_EQ(finde<QLineEdit>(&w, "ID_Text")->text(), "");
    EXPECT_FALSE(finde<QRadioButton>(&w, "Option1(2)")->isChecked());
    QTest::mouseClick(finde<QLabel>(&w, "Label3(2)"), Qt::LeftButton);
    EXPECT_EQ(finde<QLineEdit>(&w, "ID_Text")->text(), "0580F00D");
    EXPECT_TRUE(finde<QRadioButton>(&w, "Option1(2)")->isChecked());
    EXPECT_TRUE(finde<QPlainTextEdit>(&w, "Text1")->toPlainText().contains("1: 11111111"));
    QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
    EXPECT_EQ(p.Enocean_ID[kSlot], "0580F00D");
    EXPECT_EQ(p.Enocean_Empfaenger[kSlot], 2);

    // With details the version is asked too.
    Enocean_Definition w2(k);
    finde<QCheckBox>(&w2, "Check2")->click();
    finde<QCheckBox>(&w2, "Check3")->click();
    sk.sim.can_telegramme.clear();
    QTest::mouseClick(finde<QPushButton>(&w2, "Command5"), Qt::LeftButton);
    EXPECT_EQ(sk.sim.can_telegramme.size(), 32u);
    EXPECT_EQ(finde<QLabel>(&w2, "Label5(15)")->text(), "A1 A2 A3 A4 A5 A6");
}

// Keyboard only: Tab goes from the query button to the received ID (rows
// without one are passed over), and Return takes it over as the click does.
TEST_F(Funk, LearnedIdIsTakenOverByKeys) {
    sk.sim.busteilnehmer = [](const std::string& t) -> std::string {
        return t.substr(0, 4) + "06" + "4157" + "0580F00D" + "0320";
    };
    Enocean_Definition w(k);
    test::aktiv_zeigen(w);
    finde<QCheckBox>(&w, "Check1(2)")->click();
    auto* c5 = finde<QPushButton>(&w, "Command5");
    c5->setFocus();
    QTest::keyClick(c5, Qt::Key_Space);
    ASSERT_EQ(finde<QLabel>(&w, "Label3(2)")->text(), "0580F00D");
    for (int i = 0; i < 16; ++i)
        if (i != 2) EXPECT_EQ(finde<QLabel>(&w, QStringLiteral("Label3(%1)").arg(i))->focusPolicy(), Qt::NoFocus) << i;
    ASSERT_EQ(QApplication::focusWidget(), c5) << QApplication::focusWidget()->objectName().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), finde<QLabel>(&w, "Label3(2)"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(finde<QLineEdit>(&w, "ID_Text")->text(), "0580F00D");
    EXPECT_TRUE(finde<QRadioButton>(&w, "Option1(2)")->isChecked());
    EXPECT_TRUE(w.isVisible());
}

// A row the query did not fill takes nothing over, by the mouse as by the
// keys: the typed entry and its receiver stay, and "OK" stores them.
TEST_F(Funk, ARowWithoutAReceivedIdTakesNothingOver) {
    empfaenger_am_bus();
    Enocean_Definition w(k);
    w.show();
    auto* id = finde<QLineEdit>(&w, "ID_Text");
    QTest::keyClicks(id, "0A0B0C0D");
    finde<QCheckBox>(&w, "Check1(2)")->click();
    finde<QCheckBox>(&w, "Check1(4)")->click();
    QTest::mouseClick(finde<QRadioButton>(&w, "Option1(4)"), Qt::LeftButton);
    const QString liste = finde<QPlainTextEdit>(&w, "Text1")->toPlainText();
    auto leer_klicken = [&] {
        QTest::mouseClick(finde<QLabel>(&w, "Label3(6)"), Qt::LeftButton);
        EXPECT_EQ(id->text(), "0A0B0C0D");
        EXPECT_TRUE(finde<QRadioButton>(&w, "Option1(4)")->isChecked());
        EXPECT_EQ(finde<QPlainTextEdit>(&w, "Text1")->toPlainText(), liste);
        EXPECT_EQ(finde<QLabel>(&w, "Label3(6)")->focusPolicy(), Qt::NoFocus);
    };
    leer_klicken();
    // Receivers 2 and 4 report a transmitter; row 6 stays empty.
    QTest::mouseClick(finde<QPushButton>(&w, "Command5"), Qt::LeftButton);
    ASSERT_EQ(finde<QLabel>(&w, "Label3(2)")->text(), "01A5C302");
    ASSERT_EQ(finde<QLabel>(&w, "Label3(6)")->text(), "---");
    leer_klicken();
    QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
    EXPECT_TRUE(sk.melder.gezeigt.empty()) << sk.melder.letzter_text();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(gespeichert_und_gesendet(), "Alle Empfänger sind jetzt aktualisiert.");
    EXPECT_EQ(k.p().Enocean_ID[kSlot], "0A0B0C0D");
    EXPECT_EQ(k.p().Enocean_Empfaenger[kSlot], 4);
    EXPECT_EQ(eintrag(4, 0), "0A0B0C0D25000000");   // device 37 at address 37
}

// In a receiver that holds 32 transmitters, an ID that moves from another
// device of the same receiver frees that device's place: the receiver still
// holds 32, and the entry is stored. Saved and loaded, the receiver holds the
// ID once, for the device that took it.
TEST_F(Funk, AMoveWithinAFullReceiverCountsThePlaceItFrees) {
    empfaenger_am_bus();
    for (int i = 0; i < 32; ++i) {
        p.Enocean_ID[static_cast<std::size_t>(200 + i)] = Hex8(0x0C000000 + i);
        p.Enocean_Empfaenger[static_cast<std::size_t>(200 + i)] = 9;
    }
    p.Enocean_ID[210] = "ABCDEF12";   // the device at 210 (address 210) holds the ID
    p.Empfaenger_vorhanden[9] = 1;
    Arbeitsdaten sitzung;
    Schnappschuss_nehmen(p, sitzung);   // as the installation editor opens
    Enocean_Definition w(k);
    w.show();
    QTest::keyClicks(finde<QLineEdit>(&w, "ID_Text"), "ABCDEF12");
    QTest::keyClicks(finde<QLineEdit>(&w, "Key_Text"), "Tuer");
    QTest::mouseClick(finde<QRadioButton>(&w, "Option1(9)"), Qt::LeftButton);
    sk.melder.antworten = {Knopf::Ja};
    QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
    ASSERT_EQ(sk.melder.gezeigt.size(), 1u);
    EXPECT_EQ(sk.melder.gezeigt[0].text.rfind("Diese ID existiert zur Zeit im Empfänger 9 bei einem anderen Gerät "
                                              "(Kombination 13, Position 2)",
                                              0),
              0u);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(p.Enocean_ID[kSlot], "ABCDEF12");
    EXPECT_EQ(p.Enocean_Schluessel[kSlot], "Tuer");
    EXPECT_EQ(p.Enocean_Empfaenger[kSlot], 9);
    EXPECT_EQ(p.Enocean_ID[210], "");
    EXPECT_EQ(p.Enocean_Empfaenger[210], 255);
    Empfaenger_Aenderungen_markieren(p, sitzung);   // as the installation editor closes
    EXPECT_EQ(p.Empfaenger_geaendert[9], 1);

    EXPECT_EQ(gespeichert_und_gesendet(), "Alle Empfänger sind jetzt aktualisiert.");
    EXPECT_EQ(eintraege(9), 32);
    int mal = 0;
    for (int n = 0; n < 32; ++n)
        if (eintrag(9, n).rfind("ABCDEF12", 0) == 0) {
            ++mal;
            EXPECT_EQ(eintrag(9, n).substr(8, 2), "25");   // address 37, not 210's
        }
    EXPECT_EQ(mal, 1);
}

// The download sends every transmitter with its device's bus address: the
// window stores one only for a device that has an address 0 to 255. Refused,
// it says why and stores nothing; saved and loaded, each stored entry carries
// its device's address.
TEST_F(Funk, ATransmitterIsStoredOnlyForADeviceWithABusAddress) {
    empfaenger_am_bus();
    p.Empfaenger_vorhanden[3] = 1;
    struct Fall {
        const char* adresse;
        bool gespeichert;
    };
    const Fall faelle[] = {{"", false}, {"256", false}, {"-1", false}, {"1x", false}, {"0", true}, {"255", true}};
    for (int n = 0; n < 6; ++n) {
        const Fall& f = faelle[n];
        SCOPED_TRACE(f.adresse);
        k.auswahl.Akt_Kombi = 4;
        p.Akt_Position = static_cast<i16>(n);
        const auto slot = static_cast<std::size_t>(64 + n);
        p.Apparat_Adresse[slot] = f.adresse;
        const test::Enocean_Stand vorher(p);
        sk.melder.gezeigt.clear();
        Enocean_Definition w(k);
        w.show();
        QTest::keyClicks(finde<QLineEdit>(&w, "ID_Text"), QString::fromStdString(Hex8(0x0A0B0C00 + n)));
        QTest::mouseClick(finde<QRadioButton>(&w, "Option1(3)"), Qt::LeftButton);
        QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
        if (f.gespeichert) {
            EXPECT_TRUE(sk.melder.gezeigt.empty()) << sk.melder.letzter_text();
            EXPECT_EQ(w.result(), QDialog::Accepted);
            EXPECT_EQ(p.Enocean_Empfaenger[slot], 3);
        } else {
            ASSERT_EQ(sk.melder.gezeigt.size(), 1u);
            EXPECT_EQ(sk.melder.letzter_text(),
                      "Das Gerät hat keine gültige Adresse (nur Zahlen von 0 bis 255 erlaubt), und der Empfänger "
                      "meldet seine Tasten unter dieser Adresse. Bitte Adresse definieren");
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(finde<QLineEdit>(&w, "ID_Text")->text().toStdString(), Hex8(0x0A0B0C00 + n));
            EXPECT_TRUE(test::Enocean_Stand(p) == vorher);
        }
    }
    EXPECT_EQ(gespeichert_und_gesendet(), "Alle Empfänger sind jetzt aktualisiert.");
    EXPECT_EQ(eintraege(3), 2);
    EXPECT_EQ(eintrag(3, 0), "0A0B0C0400000000");
    EXPECT_EQ(eintrag(3, 1), "0A0B0C05FF000000");
}

// ------------------------------------------------------------ receiver download

TEST_F(Funk, DownloadWindowSendsAndClosesByMouse) {
    p.Empfaenger_vorhanden[0] = 1;
    p.Empfaenger_geaendert[0] = 1;
    // The receiver answers the check and the version.
    sk.sim.busteilnehmer = [](const std::string& t) -> std::string {
        if (t.substr(6, 4) == "4156") return t.substr(0, 4) + "0641560102";
        return t.substr(6, 4) == "4152" ? t.substr(0, 4) + "0641520000" : std::string{};
    };
    Enocean_Send w(k);
    w.show();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Funkempfänger aktualisieren"));
    EXPECT_EQ(finde<QLabel>(&w, "Label1")->text(), "");
    QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
    EXPECT_TRUE(sk.melder.gezeigt.empty());
    EXPECT_EQ(finde<QLabel>(&w, "Label1")->text(), QString::fromUtf8("Alle Empfänger sind jetzt aktualisiert."));
    EXPECT_EQ(finde<QProgressBar>(&w, "ProgressBar1")->value(), 50);
    EXPECT_EQ(p.Empfaenger_geaendert[0], 0);
    EXPECT_TRUE(finde<QPushButton>(&w, "Command5")->isEnabled());

    // Ticking sends every built-in receiver again.
    finde<QCheckBox>(&w, "Check1")->click();
    EXPECT_EQ(w.Alle_Empfaenger(), 1);
    sk.sim.can_telegramme.clear();
    QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
    // 4 x (C, 16 P, T), I, 4 x (t, R); every sum is that of the block checked
    // before, so each block has the version asked and is checked once more.
    EXPECT_EQ(sk.sim.can_telegramme.size(), 4u * 18u + 1u + 4u * 5u);
    EXPECT_EQ(p.Empfaenger_geaendert[0], 0);

    auto* schliessen = finde<QPushButton>(&w, "Command5");
    QTest::mouseClick(schliessen, Qt::MiddleButton);
    EXPECT_TRUE(w.isVisible());
    QTest::mouseClick(schliessen, Qt::RightButton);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Funk, DownloadFailureShowsItsStep) {
    p.Empfaenger_vorhanden[1] = 1;
    p.Empfaenger_geaendert[1] = 1;
    // Silent from the first telegram on, after the opening's "i" and the
    // two readings of the controller's identity.
    sk.sim.fehler.stumm_nach = 5;
    Enocean_Send w(k);
    w.show();
    QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
    EXPECT_EQ(finde<QLabel>(&w, "Label1")->text(), "Fehler 1 bei der Kommunikation.");
    EXPECT_EQ(w.Fehlerschritt(), 1);
    EXPECT_EQ(p.Empfaenger_geaendert[1], 1);
    EXPECT_TRUE(finde<QPushButton>(&w, "Command1")->isEnabled());
    EXPECT_EQ(texte().front(), "Zeitüberschreitung, versuchen Sie es bitte noch einmal.");
}

TEST_F(Funk, DownloadWindowNamesAReceiverThatDidNotConfirm) {
    p.Empfaenger_vorhanden[0] = p.Empfaenger_geaendert[0] = 1;
    p.Empfaenger_vorhanden[4] = p.Empfaenger_geaendert[4] = 1;
    // Receiver 4 answers the check with a wrong sum.
    sk.sim.busteilnehmer = [](const std::string& t) -> std::string {
        if (t.substr(6, 4) == "4156") return t.substr(0, 4) + "0641560102";
        if (t.substr(6, 4) != "4152") return {};
        return t.substr(0, 4) + "064152" + (t.substr(0, 4) == "0109" ? "FFFF" : "0000");
    };
    Enocean_Send w(k);
    w.show();
    QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
    EXPECT_EQ(finde<QLabel>(&w, "Label1")->text(),
              QString::fromUtf8("Nicht alle Empfänger sind aktualisiert. Fehlerhaft: Empfänger-Nr. 4."));
    EXPECT_LT(finde<QProgressBar>(&w, "ProgressBar1")->value(), 50);
    EXPECT_EQ(p.Empfaenger_geaendert[0], 0);
    EXPECT_EQ(p.Empfaenger_geaendert[4], 1);
    EXPECT_TRUE(finde<QPushButton>(&w, "Command1")->isEnabled());
    EXPECT_TRUE(finde<QPushButton>(&w, "Command5")->isEnabled());
}

// ------------------------------------------------------------ output simulation

TEST_F(Funk, SwitchModuleByHand) {
    k.auswahl.Akt_Baugruppe = 5;
    k.arbeit->Ausgangsname_edit[43] = "Stehlampe";
    Ausgangssimulation_Switch w(k);
    w.show();
    EXPECT_EQ(w.objectName(), "Ausgangssimulation_Switch");
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Ausgänge aktivieren"));
    EXPECT_EQ(finde<QGroupBox>(&w, "Frame1")->title(), "Baugruppe 5");
    EXPECT_EQ(finde<QLabel>(&w, "Label1(3)")->text(), "O5-3");
    EXPECT_EQ(finde<QLineEdit>(&w, "Text1(3)")->text(), "Stehlampe");
    EXPECT_TRUE(finde<QLineEdit>(&w, "Text1(3)")->isReadOnly());
    EXPECT_EQ(w.lampe(3), QColor(255, 255, 255));
    QTest::mouseClick(finde<QPushButton>(&w, "Command16(3)"), Qt::LeftButton);
    EXPECT_EQ(sk.sim.can_telegramme.back(), "020B025333000000000000");
    EXPECT_EQ(w.lampe(3), QColor(255, 255, 0));
    EXPECT_EQ(w.lampe(2), QColor(255, 255, 255));
    EXPECT_EQ(w.Ausgang_geschaltet(), 1);

    // A refused telegram leaves the lamps.
    sk.sim.fehler.stumm = true;
    QTest::mouseClick(finde<QPushButton>(&w, "Command17(3)"), Qt::LeftButton);
    EXPECT_EQ(w.lampe(3), QColor(255, 255, 0));
    sk.sim.fehler.stumm = false;

    // Closing with the left button switches everything off first.
    sk.sim.can_telegramme.clear();
    QTest::mouseClick(finde<QPushButton>(&w, "Command5"), Qt::LeftButton);
    ASSERT_EQ(sk.sim.can_telegramme.size(), 1u);
    EXPECT_EQ(sk.sim.can_telegramme[0], "020B024341000000000000");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Funk, ClosingRightAfterOpeningOrWithTheRightButtonSendsNothing) {
    {
        Ausgangssimulation_Switch w(k);
        w.show();
        QTest::mouseClick(finde<QPushButton>(&w, "Command5"), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
    {
        Ausgangssimulation_Switch w(k);
        w.show();
        QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
        QTest::mouseClick(finde<QPushButton>(&w, "Command5"), Qt::RightButton);
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(sk.sim.can_telegramme, (std::vector<std::string>{"0201025341000000000000"}));
}

TEST_F(Funk, DimmerModuleByHand) {
    k.auswahl.Akt_Dimmbaugruppe = 2;
    k.arbeit->Dimmername_edit[9] = "Decke";
    Ausgangssimulation_Dim w(k);
    w.show();
    EXPECT_EQ(finde<QLabel>(&w, "Label1(1)")->text(), "D2-1");
    EXPECT_EQ(finde<QLineEdit>(&w, "Text1(1)")->text(), "Decke");
    EXPECT_EQ(w.findChild<QPushButton*>("Command16(4)"), nullptr);
    QTest::mouseClick(finde<QPushButton>(&w, "Command1"), Qt::LeftButton);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(w.lampe(c), QColor(255, 255, 0));
    QTest::mouseClick(finde<QPushButton>(&w, "Command17(1)"), Qt::LeftButton);
    EXPECT_EQ(sk.sim.can_telegramme.back(), "0614055731303030000000");
    EXPECT_EQ(w.lampe(1), QColor(255, 255, 255));
    EXPECT_EQ(w.lampe(0), QColor(255, 255, 0));
}

// ------------------------------------------------------------ special functions

TEST_F(Funk, AccessCodeIsAMaskedLineConfirmedWithEnter) {
    Eingabehilfe w(k);
    w.show();
    EXPECT_FALSE(finde<QTabBar>(&w, "TabStrip1")->isVisible());
    auto* code = finde<QLineEdit>(&w, "Text5");
    EXPECT_EQ(code->echoMode(), QLineEdit::Password);
    QTest::keyClicks(code, "1234");
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(finde<QLabel>(&w, "Label6")->text(), "Falsch, erneut versuchen:");
    EXPECT_TRUE(finde<QLabel>(&w, "Label6")->font().italic());
    EXPECT_EQ(code->text(), "");
    QTest::keyClicks(code, "8362");
    EXPECT_FALSE(finde<QTabBar>(&w, "TabStrip1")->isVisible());
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(finde<QTabBar>(&w, "TabStrip1")->isVisible());
    EXPECT_TRUE(finde<QGroupBox>(&w, "Frame1")->isVisible());
    EXPECT_FALSE(finde<QGroupBox>(&w, "Frame9")->isVisible());
    EXPECT_EQ(code->text(), "");
    EXPECT_TRUE(sk.melder.gezeigt.empty());
}

TEST_F(Funk, AccessCodeComesFromTheSettings) {
    sk.speicher.schreiben(QString::fromLatin1(kZugangscode_Schluessel), QStringLiteral("4711"));
    Eingabehilfe w(k);
    w.show();
    auto* code = finde<QLineEdit>(&w, "Text5");
    QTest::keyClicks(code, "8362");
    QTest::mouseClick(finde<QPushButton>(&w, "Command4"), Qt::LeftButton);
    EXPECT_FALSE(finde<QTabBar>(&w, "TabStrip1")->isVisible());
    EXPECT_EQ(code->text(), "");
    QTest::keyClicks(code, "4711");
    QTest::mouseClick(finde<QPushButton>(&w, "Command4"), Qt::LeftButton);
    EXPECT_TRUE(finde<QTabBar>(&w, "TabStrip1")->isVisible());
    // No box ever showed the code.
    for (const auto& t : texte()) EXPECT_EQ(t.find("4711"), std::string::npos) << t;
}

// The accepted code takes its box away: the keys go to the first address.
TEST_F(Funk, AfterTheCodeTheFirstAddressHasTheKeys) {
    Eingabehilfe w(k);
    test::aktiv_zeigen(w);
    auto* code = finde<QLineEdit>(&w, "Text5");
    code->setFocus();
    QTest::keyClicks(code, "8362");
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_TRUE(finde<QTabBar>(&w, "TabStrip1")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), finde<QLineEdit>(&w, "Text1"));
}

TEST_F(Funk, CouplerAddressesAndAnswer) {
    Eingabehilfe w(k);
    w.show();
    QTest::keyClicks(finde<QLineEdit>(&w, "Text5"), "8362");
    QTest::mouseClick(finde<QPushButton>(&w, "Command4"), Qt::LeftButton);
    QTest::mouseClick(finde<QPushButton>(&w, "Command1(0)"), Qt::LeftButton);
    EXPECT_EQ(sk.sim.can_telegramme.back(), "010308415800C800CE0020");
    QTest::mouseClick(finde<QPushButton>(&w, "Command1(1)"), Qt::LeftButton);
    EXPECT_EQ(sk.sim.can_telegramme.back(), "0103024178000000000000");

    sk.sim.letzte_busantwort = "0103084158000A00CE0020000000";
    QTest::mouseClick(finde<QPushButton>(&w, "Command1(2)"), Qt::LeftButton);
    EXPECT_EQ(finde<QLineEdit>(&w, "Text9")->text(), "0103 08 4158 000A 00CE 0020");
    QTest::mouseClick(finde<QPushButton>(&w, "Command2"), Qt::LeftButton);
    EXPECT_EQ(finde<QLineEdit>(&w, "Text9")->text(), "Antwort ...");
    EXPECT_EQ(finde<QLineEdit>(&w, "Text10")->text(), "Antwort ...");

    // A box that holds no usable address is refused before anything is sent.
    const auto vorher = sk.sim.can_telegramme.size();
    finde<QLineEdit>(&w, "Text4")->setText("57");
    QTest::mouseClick(finde<QPushButton>(&w, "Command1(0)"), Qt::LeftButton);
    EXPECT_EQ(sk.sim.can_telegramme.size(), vorher);
    EXPECT_EQ(sk.melder.letzter_text(), "Switch-Adresse: Nur Zahlen von 0 bis 56 erlaubt");

    sk.sim.fehler.stumm = true;
    QTest::mouseClick(finde<QPushButton>(&w, "Command1(2)"), Qt::LeftButton);
    EXPECT_EQ(sk.melder.letzter_text(), "Kommunikation nicht möglich. Versuchen Sie es bitte noch einmal.");
    EXPECT_EQ(finde<QLineEdit>(&w, "Text9")->text(), "Antwort ...");
}

// The report says in words whether the coupler holds what was sent, and a new
// question clears the old answer, so it cannot pass for the new one.
TEST_F(Funk, CouplerReportInWordsAndClearedWhenAskedAgain) {
    // The coupler reports block 1 at `block1`, block 2 at 206, the switches at 32.
    std::string block1;
    sk.sim.busteilnehmer = [&block1](const std::string& t) {
        return t.substr(6, 4) == "4178" ? t.substr(0, 4) + "084178" + block1 + "00CE0020" : std::string{};
    };
    Eingabehilfe w(k);
    w.show();
    QTest::keyClicks(finde<QLineEdit>(&w, "Text5"), "8362");
    QTest::mouseClick(finde<QPushButton>(&w, "Command4"), Qt::LeftButton);
    auto* text9 = finde<QLineEdit>(&w, "Text9");
    auto* text10 = finde<QLineEdit>(&w, "Text10");
    auto* worte = finde<QLabel>(&w, "Label7");
    struct Fall {
        const char* gesendet;
        const char* gemeldet;
        const char* gruppiert;
        const char* bericht;
    };
    for (const Fall f :
         {Fall{"10", "000A", "0102 08 4178 000A 00CE 0020",
               "Der Buskoppler hält die gesendeten Adressen (Block 1: 10, Block 2: 206, Switch: 32)."},
          Fall{"200", "000B", "0102 08 4178 000B 00CE 0020",
               "Die Antwort nennt andere Adressen (Block 1: 11, Block 2: 206, Switch: 32) als die gesendeten "
               "(Block 1: 200, Block 2: 206, Switch: 32)."}}) {
        SCOPED_TRACE(f.gesendet);
        block1 = f.gemeldet;
        finde<QLineEdit>(&w, "Text2")->setText(QString::fromLatin1(f.gesendet));
        QTest::mouseClick(finde<QPushButton>(&w, "Command1(1)"), Qt::LeftButton);
        // Asked again: the earlier answer is gone until the new one is fetched.
        EXPECT_EQ(text9->text(), "Antwort ...");
        EXPECT_EQ(text10->text(), "Antwort ...");
        // In place of the old report, what comes next.
        EXPECT_EQ(worte->text().toStdString(), "Buskoppler gefragt. Seine Antwort holt 'Aus VEVavezov holen (X)'.");
        QTest::mouseClick(finde<QPushButton>(&w, "Command1(2)"), Qt::LeftButton);
        EXPECT_EQ(text9->text().toStdString(), f.gruppiert);
        EXPECT_EQ(worte->text().toStdString(), f.bericht);
    }
    // Sending addresses makes the shown report old as well.
    QTest::mouseClick(finde<QPushButton>(&w, "Command1(0)"), Qt::LeftButton);
    EXPECT_EQ(text9->text(), "Antwort ...");
    EXPECT_EQ(worte->text().toStdString(),
              "Adressen gesendet. Prüfen mit 'Kontrollieren (Ax)', dann 'Aus VEVavezov holen (X)'.");
}

// The report's layout is open: one the words cannot read claims nothing of
// the coupler.
TEST(Koppler, ReportInAnotherFormIsNotRead) {
    const Koppler_Adressen a{1, 200, 206, 32};
    for (const char* antwort : {"", "0103084158000A00CE0020000000", "01030841780G0A00CE0020000000", "0103"})
        EXPECT_EQ(Koppler_Bericht(antwort, a), "Die Antwort nennt keine Adressen in der Form 'A' 'x', Block 1, "
                                               "Block 2, Switch: Ob der Buskoppler die gesendeten hält, ist aus ihr "
                                               "nicht zu lesen.")
            << antwort;
}

TEST_F(Funk, CouplerAnswerCountsOnlyWhenItAnswersTheQuestionJustAsked) {
    // Receivers answer their version; the coupler at address 1 its report,
    // once it is on the bus.
    bool koppler = false;
    sk.sim.busteilnehmer = [&koppler](const std::string& t) {
        if (t.substr(6, 4) == "4156") return t.substr(0, 4) + "084156010203040500";
        if (koppler && t.substr(0, 4) == "0103" && t.substr(6, 4) == "4178") return t.substr(0, 4) + "084178000A00CE0020";
        return std::string{};
    };
    p.Empfaenger_vorhanden.fill(0);
    Eingabehilfe w(k);
    w.show();
    QTest::keyClicks(finde<QLineEdit>(&w, "Text5"), "8362");
    QTest::mouseClick(finde<QPushButton>(&w, "Command4"), Qt::LeftButton);
    auto* text9 = finde<QLineEdit>(&w, "Text9");
    auto* text10 = finde<QLineEdit>(&w, "Text10");
    auto holen = [&] { QTest::mouseClick(finde<QPushButton>(&w, "Command1(2)"), Qt::LeftButton); };
    auto kontrollieren = [&] { QTest::mouseClick(finde<QPushButton>(&w, "Command1(1)"), Qt::LeftButton); };
    const std::string nicht_bestaetigt = "Keine neue Antwort vom Buskoppler an Adresse 1: Der VEVavezov hält "
                                         "dieselbe Antwort wie vor 'Kontrollieren (Ax)'. Sie wird angezeigt, ist "
                                         "aber nicht bestätigt";

    // What the controller holds before any question is nobody's answer to it.
    sk.sim.letzte_busantwort = "0104064152000000000000000000";   // receiver 1's, as it happens
    holen();
    EXPECT_EQ(sk.melder.letzter_text(),
              "Bitte zuerst 'Kontrollieren (Ax)' wählen: Erst danach hält der VEVavezov die Antwort des Buskopplers.");
    EXPECT_EQ(text9->text(), "Antwort ...");

    // No coupler, and no receiver in the project to answer in between:
    // nothing says whose the held answer is, so it may be the coupler's
    // earlier report. Shown, marked, and not called a silence.
    kontrollieren();
    holen();
    EXPECT_EQ(sk.melder.letzter_text().rfind(nicht_bestaetigt, 0), 0u) << sk.melder.letzter_text();
    EXPECT_EQ(text9->text(), "0104 06 4152 0000 0000 0000");
    EXPECT_EQ(text10->text(), "nicht bestätigt");

    // A receiver of the project answers in between: what stays held is its
    // answer, so no coupler answered.
    p.Empfaenger_vorhanden[4] = 1;
    kontrollieren();
    holen();
    EXPECT_EQ(sk.melder.letzter_text(), "Keine Antwort vom Buskoppler an Adresse 1!");
    EXPECT_EQ(text9->text(), "Antwort ...");

    // The coupler answers.
    koppler = true;
    const auto gezeigt = sk.melder.gezeigt.size();
    kontrollieren();
    holen();
    EXPECT_EQ(sk.melder.gezeigt.size(), gezeigt);
    EXPECT_EQ(text9->text(), "0102 08 4178 000A 00CE 0020");

    // It falls silent, and so does the receiver: the coupler's last report is
    // held, and is not taken for a new one.
    sk.sim.fehler.bus_stumm_nach = 0;
    QTest::mouseClick(finde<QPushButton>(&w, "Command2"), Qt::LeftButton);   // "Standard" empties the boxes
    kontrollieren();
    holen();
    EXPECT_EQ(sk.melder.letzter_text().rfind(nicht_bestaetigt, 0), 0u) << sk.melder.letzter_text();
    EXPECT_EQ(text10->text(), "nicht bestätigt");
}

TEST_F(Funk, CouplerRepeatingItsReportIsToldFromTheHeldOneOrMarked) {
    // The coupler at address 1 works and gives the same report every time;
    // receivers answer their version.
    sk.sim.busteilnehmer = [](const std::string& t) {
        if (t.substr(6, 4) == "4178") return t.substr(0, 4) + "084178000A00CE0020";
        if (t.substr(6, 4) == "4156") return t.substr(0, 4) + "084156010203040500";
        return std::string{};
    };
    struct Fall {
        const char* name;
        std::vector<int> empfaenger;   // receivers built in
        std::string zwischenfrage;     // telegram sent before "Ax" ("" none)
        bool bestaetigt;
    };
    const Fall faelle[] = {
        {"a receiver in the project", {4}, "0109024156000000000000", true},
        {"no receiver", {}, "", false},
        // receiver 1 shares the coupler's identifier: its question would reach the coupler too
        {"only a receiver at the coupler's address", {1}, "", false},
        {"that one and another", {1, 6}, "010D024156000000000000", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        p.Empfaenger_vorhanden.fill(0);
        for (int r : f.empfaenger) p.Empfaenger_vorhanden[static_cast<std::size_t>(r)] = 1;
        sk.sim.letzte_busantwort = "0102084178000A00CE0020000000";   // its report from an earlier check
        sk.melder.gezeigt.clear();
        Eingabehilfe w(k);
        w.show();
        QTest::keyClicks(finde<QLineEdit>(&w, "Text5"), "8362");
        QTest::mouseClick(finde<QPushButton>(&w, "Command4"), Qt::LeftButton);
        const std::size_t vorher = sk.sim.can_telegramme.size();
        QTest::mouseClick(finde<QPushButton>(&w, "Command1(1)"), Qt::LeftButton);
        std::vector<std::string> gesendet(sk.sim.can_telegramme.begin() + static_cast<long>(vorher),
                                          sk.sim.can_telegramme.end());
        std::vector<std::string> erwartet;
        if (!f.zwischenfrage.empty()) erwartet.push_back(f.zwischenfrage);
        erwartet.push_back("0103024178000000000000");
        EXPECT_EQ(gesendet, erwartet);

        QTest::mouseClick(finde<QPushButton>(&w, "Command1(2)"), Qt::LeftButton);
        EXPECT_EQ(finde<QLineEdit>(&w, "Text9")->text(), "0102 08 4178 000A 00CE 0020");
        if (f.bestaetigt) {
            EXPECT_TRUE(sk.melder.gezeigt.empty()) << sk.melder.letzter_text();
            EXPECT_EQ(finde<QLineEdit>(&w, "Text10")->text(), "0102084178000A00CE0020000000\r");
        } else {
            EXPECT_EQ(finde<QLineEdit>(&w, "Text10")->text(), "nicht bestätigt");
            ASSERT_EQ(sk.melder.gezeigt.size(), 1u);
            // It says what the installer can do.
            EXPECT_NE(sk.melder.letzter_text().find("Zur Bestätigung eine der Adressen ändern"), std::string::npos);
        }
    }
}

TEST_F(Funk, ResetOfAllAppProperties) {
    p.App_Taste[5].Tastentext = "Licht";
    p.App_Taste[900].Anzeige = "1";
    p.Projekt_geaendert = 0;
    Eingabehilfe w(k);
    w.show();
    QTest::keyClicks(finde<QLineEdit>(&w, "Text5"), "8362");
    QTest::mouseClick(finde<QPushButton>(&w, "Command4"), Qt::LeftButton);
    w.tab_waehlen(2);
    EXPECT_TRUE(finde<QGroupBox>(&w, "Frame2")->isVisible());
    EXPECT_FALSE(finde<QGroupBox>(&w, "Frame1")->isVisible());

    sk.melder.antworten = {Knopf::Nein};
    QTest::mouseClick(finde<QPushButton>(&w, "Command6"), Qt::LeftButton);
    EXPECT_EQ(p.App_Taste[5].Tastentext, "Licht");
    EXPECT_EQ(p.Projekt_geaendert, 0);
    const Meldung& frage = sk.melder.gezeigt.back();
    EXPECT_EQ(frage.text, "Alle Eigenschaften für RARodo löschen (Defaultwerte)?");
    EXPECT_EQ(frage.titel, "RARodo");
    EXPECT_EQ(frage.symbol, Symbol::Frage);
    EXPECT_EQ(frage.standardknopf, 2);

    sk.melder.antworten = {Knopf::Ja};
    QTest::mouseClick(finde<QPushButton>(&w, "Command6"), Qt::LeftButton);
    EXPECT_EQ(p.App_Taste[5].Tastentext, "");
    EXPECT_EQ(p.App_Taste[900].Anzeige, "0");
    EXPECT_EQ(p.Projekt_geaendert, 1);   // quitting now asks to save
    EXPECT_EQ(finde<QProgressBar>(&w, "ProgressBar1")->value(), 60);
    EXPECT_TRUE(finde<QPushButton>(&w, "Command7")->isEnabled());
    w.tab_waehlen(2);
    EXPECT_EQ(finde<QProgressBar>(&w, "ProgressBar1")->value(), 0);

    // A second reset finds the defaults: nothing changes, nor does the mark.
    p.Projekt_geaendert = 0;
    sk.melder.antworten = {Knopf::Ja};
    QTest::mouseClick(finde<QPushButton>(&w, "Command6"), Qt::LeftButton);
    EXPECT_EQ(p.Projekt_geaendert, 0);
}

// Escape and the close box drop a typed identifier or receiver only when the
// user says so; an unchanged window closes at once.
TEST_F(Funk, EscapeAsksBeforeDroppingEdits) {
    p.Enocean_ID[kSlot] = "0180A1B2";
    test::verwerfen_pruefen<Enocean_Definition>(k, sk.melder, [](Enocean_Definition& w) {
        auto* t = finde<QLineEdit>(&w, QStringLiteral("Key_Text"));
        t->setFocus();
        QTest::keyClicks(t, "12");
    });
    test::verwerfen_pruefen<Enocean_Definition>(k, sk.melder, [](Enocean_Definition& w) {
        auto* o = finde<QRadioButton>(&w, QStringLiteral("Option1(3)"));
        o->setFocus();
        QTest::keyClick(o, Qt::Key_Space);
    });
    EXPECT_EQ(p.Enocean_ID[kSlot], "0180A1B2");
}
