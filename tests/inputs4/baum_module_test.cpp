// The four-key editor on modules the installation tree holds: a display
// thermostat (type 40) at address 0 uses 0, 2 and 3 and has 2 polled as its
// thermostat; a push-button takes the free address 1. Every type button,
// picker and row deletion acts on such a module only as the tree lets it,
// through the editor's handlers, then save, reload and a transfer to the
// simulated controller, which must hold what the file says.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "inputs4/auswahl_taster.h"
#include "inputs4/einmask.h"
#include "model/ableitungen.h"
#include "model/projektdatei.h"
#include "platform/speicher_adapter.h"
#include "shell/shell_fixture.h"
#include "tree/tree_fixture.h"
// The transfer tests' controller set-up, under a name of its own beside the
// tree fixture's project helper.
#define Anlage Uebertragungsanlage
#include "transfer/init_flash_hilfe.h"
#undef Anlage

using namespace rir;

namespace {

struct Baumumgebung : test::Umgebung {
    std::optional<int> typwahl;   // what the fake picker chooses

    Baumumgebung() {
        Projekt& p = k.p();
        test::kombi_setzen(p, 0, "EG", "Flur");
        test::geraet_setzen(p, 0, 0, 40, "0", "4");
        test::kombi_setzen(p, 1, "EG", "Bad");
        test::geraet_setzen(p, 1, 0, 14, "1", "1");
        for (int k = 0; k < 16; ++k) p.Tasten_LED[static_cast<std::size_t>(k)] = static_cast<i16>(20 + k);
        p.Tasten_LED[128] = 7;
        // As the installation editor leaves it: the derived tables agree with
        // the tree, and the project was sent and saved.
        Ableitungen(p);
        p.LedGeaendert.fill(0);
        p.Projekt_geaendert = 0;
        for (const char* picker : {"Auswahl_Taster", "Auswahl_Taster_2"})
            k.starter.registrieren(picker, [this](Kontext& kk, QWidget*) {
                if (typwahl) kk.p().TasterTypWahl = static_cast<i16>(*typwahl);
            });
    }
    Projekt& p() { return k.p(); }

    // Saves as "Projekt speichern" does and reads the file back.
    std::unique_ptr<Projekt> speichern_und_lesen() {
        p().Projekt_Pfad = pfad("anlage");
        p().Dateityp = "910";
        Speicher_Adapter sp(k.speicher);
        Dateidienste d{k.melder, sp, k.zufall};
        Projekt_speichern(p(), d);
        EXPECT_EQ(p().Speicherfehler, 0);
        Zufall z{3};
        auto q = neues_projekt(z);
        Projektdatei_einlesen(*q, test::datei_inhalt(p().Projekt_Pfad + ".qel"));
        return q;
    }
};

template <class T> T* finde(QWidget& w, const char* basis, int i) {
    T* c = w.findChild<T*>(QStringLiteral("%1(%2)").arg(QLatin1String(basis)).arg(i));
    EXPECT_NE(c, nullptr) << basis << i;
    return c;
}

// The project sent to an erased simulated controller, which then holds what
// it was given.
struct Gesendet {
    test::Uebertragungsanlage an;
    explicit Gesendet(const Projekt& q) {
        const std::string pfad = an.p->Projekt_Pfad;
        *an.p = q;
        an.p->Projekt_Pfad = pfad;
        an.neu_oeffnen();
        an.loeschen();
        EXPECT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
    }
};

// No module is a page of a multi-sender and polled as a thermostat at once.
void kein_sender_ist_thermostat(const Projekt& p, const char* wo) {
    for (int a = 0; a < kBusadressen; ++a) {
        const auto i = static_cast<std::size_t>(a);
        EXPECT_FALSE(p.TasterTyp[i] >= 70 && p.TasterTyp[i] <= 75 && p.ThermoFlag[i] != 0) << wo << ": I" << a;
    }
}

} // namespace

TEST(EinmaskBaum, ChoicesOnTreeModulesFollowTheTree) {
    Baumumgebung u;
    Projekt& p = u.p();
    ASSERT_EQ(p.ThermoFlag[2], 1);
    const auto typen = p.TasterTyp;
    {
        Einmask f(u.k);
        // "IR-Sender Feller gross" on rows 0 to 2 would take module 2, which
        // the tree has polled: refused with the device named, nothing changes.
        for (const int r : {0, 2}) {
            SCOPED_TRACE(r);
            f.E0_Click(r);
            u.melder.gezeigt.clear();
            u.melder.antworten = {Knopf::OK, Knopf::OK};
            finde<QPushButton>(f, "Auswahl", 7)->click();
            ASSERT_EQ(u.melder.gezeigt.size(), 2u);
            EXPECT_EQ(u.melder.gezeigt[1].titel, "Info");
            const std::string text = u.melder.letzter_text();
            EXPECT_NE(text.find("I2 "), std::string::npos) << text;
            EXPECT_NE(text.find("Typ 40 an Adresse 0"), std::string::npos) << text;
            EXPECT_EQ(p.TasterTyp, typen);
            EXPECT_EQ(p.ThermoFlag[2], 1);
            EXPECT_FALSE(f.Mehrfachsender().vorhanden());
        }
        // From row 3 the six modules hold no thermostat of the tree (3 is the
        // 40's last address, whose flag the tree keeps at 0): set up.
        f.E0_Click(3);
        u.melder.antworten = {Knopf::OK};
        finde<QPushButton>(f, "Auswahl", 7)->click();
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(p.TasterTyp[static_cast<std::size_t>(3 + k)], 70 + k);
            EXPECT_EQ(p.ThermoFlag[static_cast<std::size_t>(3 + k)], 0);
            EXPECT_FALSE(finde<QCheckBox>(f, "Check1", 3 + k)->isEnabled());
        }
        EXPECT_EQ(f.Mehrfachsender().baugruppe, 3);
        // A picker on the thermostat's module: the picture is the editor's own;
        // the LED chosen then goes into the 40's key slot, and its "Thermo"
        // stays the tree's.
        f.E0_Click(2);
        u.typwahl = 23;
        finde<QPushButton>(f, "Auswahl", 10)->click();
        EXPECT_EQ(p.TasterTyp[2], 23);
        auto* liste = finde<QComboBox>(f, "Combo_LED", 1);
        liste->setCurrentIndex(600);
        emit liste->activated(600);
        EXPECT_EQ(p.Tasten_LED[9], 600);
        u.melder.gezeigt.clear();
        finde<QCheckBox>(f, "Check1", 2)->click();
        EXPECT_EQ(p.ThermoFlag[2], 1);
        EXPECT_TRUE(finde<QCheckBox>(f, "Check1", 2)->isChecked());
        ASSERT_EQ(u.melder.gezeigt.size(), 1u);
        // "Zeile löschen" on the 40's first module turns its LEDs off in the
        // tree's key slots, so the next save keeps them off.
        u.melder.antworten = {Knopf::Ja};
        finde<QPushButton>(f, "Delete", 0)->click();
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(p.Tasten_LED[static_cast<std::size_t>(k)], kLedKeine) << k;
            EXPECT_EQ(p.LedAusgang[static_cast<std::size_t>(k)], kLedKeine) << k;
        }
        EXPECT_EQ(p.ThermoFlag[2], 1);
        // The type buttons of a single module on the push-button at 1.
        f.E0_Click(1);
        finde<QPushButton>(f, "Auswahl", 8)->click();
        EXPECT_EQ(p.TasterTyp[1], 8);
        f.close_Click();
    }
    kein_sender_ist_thermostat(p, "Speicher");
    const auto led = p.LedAusgang;
    const auto thermo = p.ThermoFlag;
    const auto q = u.speichern_und_lesen();
    // The save's derivation took back no choice of the window.
    EXPECT_EQ(p.LedAusgang, led);
    EXPECT_EQ(p.ThermoFlag, thermo);
    kein_sender_ist_thermostat(*q, "Datei");
    EXPECT_EQ(q->ThermoFlag, p.ThermoFlag);
    EXPECT_EQ(q->TasterTyp, p.TasterTyp);
    EXPECT_EQ(q->LedAusgang, p.LedAusgang);
    EXPECT_EQ(q->ThermoFlag[2], 1);
    EXPECT_EQ(q->LedAusgang[9], 600);

    // Sent to an erased controller: it holds what the file says.
    Gesendet g(*q);
    test::Uebertragungsanlage& an = g.an;
    EXPECT_EQ(an.sim.bloecke.at("H"), hex_text(Befehl_Thermo_Parameter(*q)->daten));
    for (int a = 0; a < kBusadressen; ++a) {
        const Speicherposten s = Speicher_Tasten_LEDs_kodieren(*q, a);
        EXPECT_EQ(an.speicher(s.start, s.daten.size()), s.daten) << "LEDs " << a;
    }
    test::pruefe_speicher(an, *an.p, *an.a);
}

// A module whose stored type is the sender's 7 (a damaged or foreign file;
// no window keeps it): a picker opened and closed with "&Schliessen" chooses
// nothing, so nothing is set up: no question, the five modules below keep
// their types and the one the file has polled keeps its thermostat flag.
// Saved, read back and sent, the controller polls it still.
TEST(EinmaskBaum, APickerClosedWithoutAChoiceChangesNothingOfAStoredSeven) {
    test::Umgebung u;
    Projekt& p = u.k.p();
    p.TasterTyp[20] = 7;
    for (int k = 1; k < 6; ++k) p.TasterTyp[static_cast<std::size_t>(20 + k)] = static_cast<i16>(k == 2 ? 31 : 5);
    p.ThermoFlag[22] = 1;
    p.EingangText[80] = "Licht";
    for (const char* picker : {"Auswahl_Taster", "Auswahl_Taster_2"})
        u.k.starter.registrieren(picker, [picker](Kontext& kk, QWidget* eltern) {
            std::unique_ptr<QDialog> w;
            if (std::string(picker) == "Auswahl_Taster") w = std::make_unique<Auswahl_Taster>(kk, eltern);
            else w = std::make_unique<Auswahl_Taster_2>(kk, eltern);
            w->show();
            auto* zu = w->findChild<QPushButton*>("Exit");
            ASSERT_NE(zu, nullptr);
            QTest::mouseClick(zu, Qt::LeftButton);
            EXPECT_FALSE(w->isVisible());
        });
    const auto typen = p.TasterTyp;
    const auto thermo = p.ThermoFlag;
    const std::string thermoblock = hex_text(Befehl_Thermo_Parameter(p)->daten);
    {
        Einmask f(u.k);
        f.show();
        f.Grp_Click(1);
        f.E0_Click(4);   // I20
        for (const int n : {10, 11}) {
            SCOPED_TRACE(n);
            finde<QPushButton>(f, "Auswahl", n)->click();
            EXPECT_TRUE(u.melder.gezeigt.empty()) << u.melder.letzter_text();
            EXPECT_EQ(p.TasterTyp, typen);
            EXPECT_EQ(p.ThermoFlag, thermo);
            EXPECT_FALSE(f.Mehrfachsender().vorhanden());
            EXPECT_FALSE(finde<QWidget>(f, "Image1", 7)->isVisible());
            EXPECT_TRUE(finde<QCheckBox>(f, "Check1", 6)->isChecked());
            EXPECT_TRUE(finde<QPushButton>(f, "Auswahl", 7)->isEnabled());
        }
        f.close_Click();
    }
    EXPECT_EQ(p.TasterTyp, typen);
    EXPECT_EQ(p.ThermoFlag, thermo);
    Zufall z{3};
    auto q = neues_projekt(z);
    Projektdatei_einlesen(*q, Projektdatei_erzeugen(p, "910"));
    EXPECT_EQ(q->TasterTyp, typen);
    EXPECT_EQ(q->ThermoFlag[22], 1);

    Gesendet g(*q);
    EXPECT_EQ(g.an.sim.bloecke.at("H"), thermoblock);
}
