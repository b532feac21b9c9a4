// Whose an input is: a push-button on the address a display thermostat
// leaves free, the four-key editor's choices on an address the installation
// tree holds, and a device whose stored count its type cannot have. Each is
// driven through the windows' handlers, then saved, read back and, where
// the controller reads it, sent to the simulated controller.
#include <functional>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "einmask8_fixture.h"
#include "app/app_beschreibung.h"
#include "app/ip_kameras.h"
#include "app/kamera.h"
#include "devices/tastenlogik.h"
#include "inputs4/einmask.h"
#include "tree/dialog_kombination.h"
#include "model/ableitungen.h"
#include "model/projektdatei.h"
#include "platform/speicher_adapter.h"
// The transfer tests' controller set-up, under a name of its own beside the
// installation tests' project helper.
#define Anlage Uebertragungsanlage
#include "transfer/init_flash_hilfe.h"
#undef Anlage

using namespace rir;

namespace {

struct Umgebung : test::Editorumgebung {
    // Saves as "Projekt speichern" does and reads the file back.
    std::unique_ptr<Projekt> speichern_und_lesen() {
        if (p.Projekt_Pfad == "Namenlos") p.Projekt_Pfad = u.pfad("anlage");
        p.Dateityp = "910";
        Speicher_Adapter sp(k.speicher);
        Dateidienste d{k.melder, sp, k.zufall};
        Projekt_speichern(p, d);
        EXPECT_EQ(p.Speicherfehler, 0);
        Zufall z{3};
        auto q = neues_projekt(z);
        Projektdatei_einlesen(*q, test::datei_inhalt(p.Projekt_Pfad + ".qel"));
        return q;
    }
    // The choice of LED code in list k of the device shown, as a user picks it.
    static void led_waehlen(QComboBox* c, int code) {
        c->setCurrentIndex(code);
        emit c->activated(c->currentIndex());
    }
};

// Sends the project to an erased simulated controller and gives it back with
// what the controller holds; the project has the state the transfer left.
struct Gesendet {
    test::Uebertragungsanlage an;
    explicit Gesendet(const Projekt& p) {
        const std::string pfad = an.p->Projekt_Pfad;
        *an.p = p;
        an.p->Projekt_Pfad = pfad;
        an.p->Dateityp = "910";
        an.neu_oeffnen();
        an.loeschen();
        EXPECT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
    }
    // The key LEDs of address a in the controller are those of the project.
    bool leds_wie_projekt(int a) const {
        const Speicherposten soll = Speicher_Tasten_LEDs_kodieren(*an.p, a);
        return an.speicher(soll.start, soll.daten.size()) == soll.daten;
    }
};

} // namespace

// A 40 at 20 (combination 1) leaves address 21 free; a push-button placed
// there (combination 0) keeps its LED link through save and transfer, and
// the 40's move, copy and delete leave its actions and app record alone.
TEST(Thermostatadressen, APushButtonOnTheFreeAddressKeepsItsInputs) {
    Umgebung u;
    Projekt& p = u.p;
    u.kombi(0, "EG", "Flur");
    u.kombi(1, "OG", "Bad");
    u.geraet(1, 0, 40, "20");
    u.geraet(0, 0, 14, "21");
    p.Taste_Ausgang[84][3] = 2;   // the push-button's key 1
    App_Element_loeschen(p, 84);
    p.App_Taste[84].Tastentext = "Frei";
    p.Taste_Ausgang[80][4] = 1;   // the thermostat's key 1
    {
        Einmask8 e(u.k);
        ASSERT_TRUE(u.oeffne(e, 0));
        Umgebung::led_waehlen(e.Combo_LED[0], 33);
        e.Command5_Click();
    }
    const auto q = u.speichern_und_lesen();
    EXPECT_EQ(q->LedAusgang[84], 33);
    EXPECT_EQ(q->Tasten_LED[0], 33);
    {
        Gesendet g(p);
        EXPECT_EQ(g.an.p->LedAusgang[84], 33);
        EXPECT_TRUE(g.leds_wie_projekt(21));
        EXPECT_EQ(g.an.p->LedGeaendert[21], 0);
        // Deriving what the transfer left changes and marks nothing.
        g.an.p->Projekt_geaendert = 0;
        EXPECT_FALSE(Ableitungen(*g.an.p));
        EXPECT_EQ(g.an.p->Projekt_geaendert, 0);
    }
    {
        Einmask8 e(u.k);
        ASSERT_TRUE(u.oeffne(e, 1));
        // Moved to 40: its own inputs go along, the push-button's stay.
        u.adresse_neu = "40";
        e.Command2_Click();
        ASSERT_EQ(p.Apparat_Adresse[16], "40");
        EXPECT_EQ(p.Taste_Ausgang[160][4], 1);
        EXPECT_EQ(p.Taste_Ausgang[84][3], 2);
        EXPECT_EQ(p.App_Taste[84].Tastentext, "Frei");
        EXPECT_EQ(p.Taste_Ausgang[164][3], 0);
        EXPECT_EQ(p.App_Taste[164].Tastentext, "");
        // A copy pasted at 60 carries the thermostat's inputs only.
        e.Command12_Click();
        ASSERT_TRUE(u.oeffne(e, 0));
        e.Image3_Click(4);
        u.adresse_neu = "60";
        u.u.melder.antworten = {Knopf::OK};
        e.Command4_Click();
        ASSERT_EQ(p.Apparat_Adresse[4], "60");
        EXPECT_EQ(p.Taste_Ausgang[240][4], 1);
        EXPECT_EQ(p.Taste_Ausgang[244][3], 0);
        EXPECT_EQ(p.App_Taste[244].Tastentext, "");
        // Deleting the thermostat leaves the push-button's inputs.
        ASSERT_TRUE(u.oeffne(e, 1));
        u.u.melder.antworten = {Knopf::Ja};
        e.Command3_Click();
        EXPECT_EQ(p.Apparat_Typ[16], kApparatLeer);
        EXPECT_EQ(p.Taste_Ausgang[160][4], 0);
        e.Command5_Click();
    }
    const auto r = u.speichern_und_lesen();
    EXPECT_EQ(r->Taste_Ausgang[84][3], 2);
    EXPECT_EQ(r->App_Taste[84].Tastentext, "Frei");
    EXPECT_EQ(r->LedAusgang[84], 33);
    EXPECT_EQ(r->Taste_Ausgang[244][3], 0);
}

// The four-key editor opened after the installation editor: an LED link it
// gives an input the tree holds lasts through save and transfer, and the
// "Thermo" tick of such an address is refused with the device named, while
// an address the tree does not use takes it.
TEST(Thermostatadressen, TheFourKeyEditorsChoicesOnTreeAddressesLast) {
    Umgebung u;
    Projekt& p = u.p;
    u.kombi(0, "EG", "Flur");
    u.kombi(1, "OG", "Bad");
    u.geraet(1, 0, 40, "20");
    u.geraet(0, 0, 14, "21");
    {
        Einmask8 e(u.k);
        e.Command5_Click();   // the tree's flags: 22 is the thermostat's
    }
    ASSERT_EQ(p.ThermoFlag[22], 1);
    {
        Einmask w(u.k);
        w.show();
        w.Form_Load();
        w.Grp_Click(1);
        w.E0_Click(5);   // I21, the push-button
        auto* liste = w.findChild<QComboBox*>("Combo_LED(0)");
        ASSERT_NE(liste, nullptr);
        Umgebung::led_waehlen(liste, 33);
        EXPECT_EQ(p.LedAusgang[84], 33);
        for (const int r : {5, 6}) {
            SCOPED_TRACE(r);
            auto* haken = w.findChild<QCheckBox*>(QString("Check1(%1)").arg(r));
            ASSERT_NE(haken, nullptr);
            const bool vorher = haken->isChecked();
            const std::size_t boxen = u.u.melder.gezeigt.size();
            haken->click();
            EXPECT_EQ(haken->isChecked(), vorher);
            EXPECT_EQ(p.ThermoFlag[16 + r], vorher ? 1 : 0);
            ASSERT_EQ(u.u.melder.gezeigt.size(), boxen + 1);
            EXPECT_NE(u.u.melder.letzter_text().find(r == 5 ? "Typ 14 an Adresse 21" : "Typ 40 an Adresse 20"),
                      std::string::npos)
                << u.u.melder.letzter_text();
        }
        auto* frei = w.findChild<QCheckBox*>("Check1(14)");   // I30: no device of the tree
        frei->click();
        EXPECT_EQ(p.ThermoFlag[30], 1);
        w.close_Click();
    }
    const auto q = u.speichern_und_lesen();
    EXPECT_EQ(q->LedAusgang[84], 33);
    EXPECT_EQ(q->ThermoFlag[21], 0);
    EXPECT_EQ(q->ThermoFlag[22], 1);
    EXPECT_EQ(q->ThermoFlag[30], 1);
    Gesendet g(p);
    EXPECT_EQ(g.an.p->LedAusgang[84], 33);
    EXPECT_EQ(g.an.p->ThermoFlag[30], 1);
    EXPECT_TRUE(g.leds_wie_projekt(21));
    g.an.p->Projekt_geaendert = 0;
    EXPECT_FALSE(Ableitungen(*g.an.p));
    // The editor shows the choice as its own key's link.
    Einmask8 e(u.k);
    ASSERT_TRUE(u.oeffne(e, 0));
    EXPECT_EQ(e.Combo_LED[0]->currentIndex(), 33);
}

// A stored count its type cannot have is damaged: a key asks for the type's
// count, and "Löschen" clears all that the panel showed and the inputs of
// the type's run, so a device placed there later starts empty.
TEST(Adressenzahlen, ACountTheTypeCannotHaveIsDamaged) {
    struct Fall {
        int typ;
        const char* anzahl;
        int tasten;   // the type's keys, all shown by the panel
    };
    for (const Fall f : {Fall{30, "1", 8}, Fall{14, "0", 4}}) {
        SCOPED_TRACE(std::to_string(f.typ) + " with " + f.anzahl);
        Umgebung u;
        Projekt& p = u.p;
        u.kombi(0, "EG", "Flur");
        test::geraet_setzen(p, 0, 0, f.typ, "10", f.anzahl);
        for (int j = 0; j < f.tasten; ++j) {
            p.Tasten_Text[j] = "T" + std::to_string(j);
            p.Taste_Ausgang[40 + j][2] = 1;
            App_Element_loeschen(p, 40 + j);
            p.App_Taste[40 + j].Tastentext = "A" + std::to_string(j);
        }
        EXPECT_EQ(Apparat_Adressenzahl(p, 0), std::nullopt);
        Einmask8 e(u.k);
        ASSERT_TRUE(u.oeffne(e, 0));
        for (int j = 0; j < f.tasten; ++j) EXPECT_EQ(e.TTxt[j]->text().toStdString(), p.Tasten_Text[j]);
        // A key asks for the type's count; "Nein" leaves the count as it is.
        u.u.melder.antworten = {Knopf::Nein};
        e.Command15_MouseUp(0, 2);
        e.mnuCommand7->hide();
        ASSERT_FALSE(u.u.melder.gezeigt.empty());
        EXPECT_EQ(u.u.melder.gezeigt.back().titel, "Adressen-Anzahl");
        EXPECT_EQ(p.Apparat_Anzahl[0], f.anzahl);
        u.u.melder.antworten = {Knopf::Ja};
        e.Command3_Click();
        ASSERT_EQ(p.Apparat_Typ[0], kApparatLeer);
        // Another device of the type, placed and given the address again.
        e.Image4_Click(f.typ - 1);
        u.adresse_neu = "10";
        e.Command2_Click();
        ASSERT_EQ(p.Apparat_Adresse[0], "10");
        e.Command5_Click();
        const auto q = u.speichern_und_lesen();
        for (int j = 0; j < f.tasten; ++j) {
            EXPECT_EQ(q->Tasten_Text[j], "") << j;
            EXPECT_EQ(q->Taste_Ausgang[40 + j][2], 0) << j;
            EXPECT_EQ(q->App_Taste[40 + j].Tastentext, "") << j;
        }
    }
}

namespace {
// Chooses type `code` for the position shown, as a click on its picture does.
void typ_waehlen(Einmask8& e, int code) {
    e.mnuChoose_Click();
    e.Image4_Click(code - 1);
    e.Command8_Click();
}
} // namespace

// Re-typing a touch panel (78) into a display thermostat (40) and back: the
// type that would use an address another device holds is refused with that
// device named, and the records of an address the new type leaves free go
// with the old type, after a question, so no device placed there later
// inherits them.
TEST(Thermostatadressen, ReTypingBetween40And78KeepsEveryInputWithItsDevice) {
    Umgebung u;
    Projekt& p = u.p;
    u.kombi(0, "EG", "Flur", 16);
    u.kombi(1, "OG", "Bad", 16);
    u.kombi(2, "OG", "Zimmer", 16);
    u.geraet(1, 0, 78, "20");
    u.geraet(0, 0, 14, "20");   // on the touch panel's first, free address
    p.Taste_Ausgang[81][3] = 2;
    App_Element_loeschen(p, 81);
    p.App_Taste[81].Tastentext = "Flur";
    u.geraet(2, 0, 40, "40");
    p.Taste_Ausgang[160][5] = 3;   // the thermostat's key 1
    App_Element_loeschen(p, 160);
    p.App_Taste[160].Tastentext = "Heizen";
    {
        Einmask8 e(u.k);
        ASSERT_TRUE(u.oeffne(e, 1));
        typ_waehlen(e, 40);
        EXPECT_EQ(p.Apparat_Typ[16], 78);
        EXPECT_NE(u.u.melder.letzter_text().find("Adresse 20"), std::string::npos) << u.u.melder.letzter_text();
        EXPECT_NE(u.u.melder.letzter_text().find("Typ 14"), std::string::npos) << u.u.melder.letzter_text();
        // The 40 becoming a 78: "Nein" keeps it a 40 with its key 1.
        ASSERT_TRUE(u.oeffne(e, 2));
        u.u.melder.antworten = {Knopf::Nein};
        typ_waehlen(e, 78);
        EXPECT_EQ(p.Apparat_Typ[32], 40);
        EXPECT_EQ(u.u.melder.gezeigt.back().titel, "Typ ändern");
        EXPECT_EQ(p.Taste_Ausgang[160][5], 3);
        u.u.melder.antworten = {Knopf::Ja};
        typ_waehlen(e, 78);
        EXPECT_EQ(p.Apparat_Typ[32], 78);
        e.Command5_Click();
    }
    const auto q = u.speichern_und_lesen();
    EXPECT_EQ(q->Apparat_Typ[16], 78);
    EXPECT_EQ(q->Taste_Ausgang[81][3], 2);
    EXPECT_EQ(q->App_Taste[81].Tastentext, "Flur");
    EXPECT_EQ(q->Apparat_Typ[32], 78);
    EXPECT_EQ(q->Taste_Ausgang[160][5], 0);
    EXPECT_EQ(q->App_Taste[160].Tastentext, "");
    // A push-button placed on the address the 78 leaves free starts empty.
    {
        Einmask8 e(u.k);
        ASSERT_TRUE(u.oeffne(e, 0));
        e.Image3_Click(0);
        ASSERT_EQ(p.Apparat_Typ[0], 14);
        u.adresse_neu = "40";
        e.Command2_Click();
        ASSERT_EQ(p.Apparat_Adresse[0], "40");
        EXPECT_EQ(p.Taste_Ausgang[160][5], 0);
        EXPECT_EQ(p.Taste_Ausgang[161][3], 2);   // its own key 2 went along
        e.Command5_Click();
    }
    Gesendet g(p);
    EXPECT_EQ(g.an.p->Taste_Ausgang[160][5], 0);
    EXPECT_EQ(g.an.p->Taste_Ausgang[161][3], 2);
}

// The numbered buttons of a display thermostat reach only its own keys: its
// "6" lies on the address it leaves to the push-button there, and neither
// opens that input nor lets "Löschen" delete its action and app record.
TEST(Thermostatadressen, NumberedButtonsReachOnlyTheDevicesOwnKeys) {
    struct Fall {
        int typ;
        int knopf;    // the numbered button, counted from 0
        int adresse;  // the push-button's address
    };
    for (const Fall f : {Fall{40, 5, 21}, Fall{78, 1, 20}, Fall{78, 5, 21}}) {
        SCOPED_TRACE(std::to_string(f.typ) + " button " + std::to_string(f.knopf + 1));
        Umgebung u;
        Projekt& p = u.p;
        u.kombi(0, "EG", "Flur");
        u.kombi(1, "OG", "Bad");
        u.geraet(1, 0, f.typ, "20");
        u.geraet(0, 0, 14, std::to_string(f.adresse));
        const int e_fremd = 80 + f.knopf;
        p.Taste_Ausgang[e_fremd][3] = 2;
        App_Element_loeschen(p, e_fremd);
        p.App_Taste[e_fremd].Tastentext = "Fremd";
        {
            Einmask8 e(u.k);
            e.show();
            ASSERT_TRUE(u.oeffne(e, 1));
            e.Frame3_MouseUp(0, 6);   // Ctrl+Alt: the details frame with the numbered buttons
            EXPECT_FALSE(e.Command7[f.knopf]->isEnabled());
            EXPECT_FALSE(e.Command7[f.knopf]->toolTip().isEmpty());
            EXPECT_TRUE(e.Command7[f.typ == 40 ? 0 : 8]->isEnabled());
            e.Command7_Click(f.knopf);
            EXPECT_TRUE(u.aktionen.empty());
            u.u.melder.antworten = {Knopf::Ja};
            e.Command33_Click();
            EXPECT_EQ(p.Taste_Ausgang[e_fremd][3], 2);
            e.Command5_Click();
        }
        const auto q = u.speichern_und_lesen();
        EXPECT_EQ(q->Taste_Ausgang[e_fremd][3], 2);
        EXPECT_EQ(q->App_Taste[e_fremd].Tastentext, "Fremd");
    }
}

// A device whose stored count its type cannot have keeps its type's run: the
// address window shows it occupied, an LED chosen for it asks for its
// type's count first and then reaches the controller, and the four-key
// editor refuses the thermostat flag its type gives, as the save keeps it.
TEST(Adressenzahlen, ADamagedCountKeepsItsTypesRun) {
    Umgebung u;
    Projekt& p = u.p;
    u.kombi(0, "EG", "Flur");
    u.kombi(1, "OG", "Bad");
    test::geraet_setzen(p, 1, 0, 40, "40", "2");
    p.Taste_Ausgang[168][4] = 1;   // its key 9
    // The key whose link list 0 edits, and its input.
    const int led_slot = LED_Listenslot(p, 1, 0, 0);
    ASSERT_GE(led_slot, 128);
    const int led_eingang = 160 + led_slot - 128;
    u.geraet(0, 0, 14, "");
    {
        Einmask8 e(u.k);
        // The real address window: a click on 42 is refused with its reason.
        u.k.starter.registrieren("Dialog_Kombination", [](Kontext& kk, QWidget* w) {
            Dialog_Kombination d(kk, w);
            EXPECT_TRUE(d.zellen()[42].besetzt);
            d.Label1_Click(42);
        });
        ASSERT_TRUE(u.oeffne(e, 0));
        e.Command2_Click();
        EXPECT_EQ(p.Apparat_Adresse[0], "");
        EXPECT_NE(u.u.melder.letzter_text().find("besetzte Adressen"), std::string::npos);
        // An LED for the damaged device: "Nein" to its type's count stores nothing.
        ASSERT_TRUE(u.oeffne(e, 1));
        u.u.melder.antworten = {Knopf::Nein};
        Umgebung::led_waehlen(e.Combo_LED[0], 33);
        EXPECT_EQ(u.u.melder.gezeigt.back().titel, "Adressen-Anzahl");
        EXPECT_EQ(p.Tasten_LED[led_slot], kLedKeine);
        EXPECT_EQ(p.Apparat_Anzahl[16], "2");
        EXPECT_NE(e.Combo_LED[0]->currentIndex(), 33);
        e.Command5_Click();
    }
    {
        Einmask w(u.k);
        w.show();
        w.Form_Load();
        w.Grp_Click(2);
        auto* haken = w.findChild<QCheckBox*>("Check1(10)");   // I42, the thermostat's
        ASSERT_NE(haken, nullptr);
        ASSERT_TRUE(haken->isChecked());
        const std::size_t boxen = u.u.melder.gezeigt.size();
        haken->click();
        EXPECT_TRUE(haken->isChecked());
        EXPECT_EQ(p.ThermoFlag[42], 1);
        EXPECT_EQ(u.u.melder.gezeigt.size(), boxen + 1);
        w.close_Click();
    }
    {
        Einmask8 e(u.k);
        ASSERT_TRUE(u.oeffne(e, 1));
        u.u.melder.antworten = {Knopf::Ja};
        Umgebung::led_waehlen(e.Combo_LED[0], 33);
        EXPECT_EQ(p.Apparat_Anzahl[16], "4");
        EXPECT_EQ(p.Tasten_LED[led_slot], 33);
        e.Command5_Click();
    }
    const auto q = u.speichern_und_lesen();
    EXPECT_EQ(q->ThermoFlag[42], 1);
    EXPECT_EQ(q->LedAusgang[led_eingang], 33);
    EXPECT_EQ(q->Taste_Ausgang[168][4], 1);
    Gesendet g(p);
    EXPECT_EQ(g.an.p->LedAusgang[led_eingang], 33);
    EXPECT_TRUE(g.leds_wie_projekt(led_eingang / 4));
}

namespace {
// Camera 1 (index 0) active, its key 1 on input `eingang` named `text`.
void kamera_setzen(Projekt& p, int eingang, const std::string& text) {
    Kamera_Einstellungen k;
    k.fill("");
    k[0] = "Einfahrt";
    k[2] = "192.168.1.5";
    k[3] = "80";
    k[4] = "60008";
    k[6] = "axis.m1054.w";
    k[8] = "1";
    k[9] = "0";
    k[10] = std::to_string(eingang);
    k[11] = "0";
    k[12] = text;
    k[13] = "0";
    Kamera_schreiben(p, 0, k);
    p.Kamera_Datensatz[0] = Kamera_Datensatz_bilden(k);
}
bool hat_zeile(const std::string& doku, const std::string& zeile) { return doku.find(zeile) != std::string::npos; }
} // namespace

// A camera's key follows its device: to its new address, through a cut and
// its paste, away with a delete (which says so); a key renamed in the
// installation editor gets its new name in the camera and in the app.
TEST(Kameratasten, ACameraKeyFollowsItsDevice) {
    Umgebung u;
    Projekt& p = u.p;
    u.kombi(0, "EG", "Kameras", 16);
    u.kombi(1, "OG", "Bad");
    u.geraet(0, 0, 93, "10");
    p.Tasten_Text[1] = "Tor";
    App_Element_loeschen(p, 41);
    p.App_Taste[41].Anzeige = "1";
    p.Taste_Ausgang[41][7] = 1;
    kamera_setzen(p, 41, "Tor");
    {
        Einmask8 e(u.k);
        ASSERT_TRUE(u.oeffne(e, 0));
        u.adresse_neu = "20";
        e.Command2_Click();
        ASSERT_EQ(p.Apparat_Adresse[0], "20");
        e.TTxt[1]->setText("Garagentor");
        emit e.TTxt[1]->textEdited(e.TTxt[1]->text());
        e.Command5_Click();
    }
    auto q = u.speichern_und_lesen();
    EXPECT_EQ(q->Kamera_Taste1[0], "81");
    EXPECT_EQ(q->Kamera_Tastentext1[0], "Garagentor");
    std::string doku = App_Beschreibung_bilden(*q);
    EXPECT_TRUE(hat_zeile(doku, "<title>Garagentor</title>")) << doku;
    EXPECT_TRUE(hat_zeile(doku, "<address>I20-2</address>")) << doku;
    u.kombi(2, "UG", "Kameras", 16);
    {
        // Cut and pasted into another combination: the key goes along.
        Einmask8 e(u.k);
        ASSERT_TRUE(u.oeffne(e, 0));
        e.Command11_Click();
        EXPECT_EQ(p.Kamera_Taste1[0], "0");
        ASSERT_TRUE(u.oeffne(e, 2));
        e.Command4_Click();
        ASSERT_EQ(p.Apparat_Typ[32], 93);
        EXPECT_EQ(p.Kamera_Taste1[0], "81");
        // Deleted: the question names the camera key, which goes with it.
        u.u.melder.antworten = {Knopf::Ja};
        e.Command3_Click();
        EXPECT_NE(u.u.melder.gezeigt.back().text.find("IP-Kamera 1 verliert ihre REZadi-Taste 1"), std::string::npos)
            << u.u.melder.gezeigt.back().text;
        EXPECT_EQ(p.Kamera_Taste1[0], "0");
        // Another device at the old address: no camera button works it.
        ASSERT_TRUE(u.oeffne(e, 1));
        e.Image3_Click(0);
        typ_waehlen(e, 14);
        u.adresse_neu = "20";
        e.Command2_Click();
        ASSERT_EQ(p.Apparat_Adresse[16], "20");
        App_Element_loeschen(p, 81);
        p.App_Taste[81].Anzeige = "1";
        e.Command5_Click();
    }
    q = u.speichern_und_lesen();
    EXPECT_EQ(q->Kamera_Taste1[0], "0");
    doku = App_Beschreibung_bilden(*q);
    EXPECT_FALSE(hat_zeile(doku, "<title>Garagentor</title>")) << doku;
}

namespace {
// Whether the controller polls the first input of module x: its thermostat
// block as the simulated controller holds it.
bool gepollt(const Gesendet& g, int x) {
    const std::string& h = g.an.sim.bloecke.at("H");
    const int byte = std::stoi(h.substr(static_cast<std::size_t>(2 * (x / 2)), 2), nullptr, 16);
    return (byte >> (x % 2 == 0 ? 0 : 4) & 1) != 0;
}
bool steht_in(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }
} // namespace

// One module, one owner of its first input: a page of the four-key editor's
// multi-sender is never a thermostat's polled address. The four-key editor
// refuses a sender over a thermostat of the tree, and the installation editor
// refuses the type, the address and the paste that would give a thermostat a
// page of the sender, each with the one reason that names both; nothing is
// flagged, saved or sent for the sender's pages.
TEST(Mehrfachsender, NoModuleIsBothASendersPageAndAPolledThermostat) {
    Umgebung u;
    Projekt& p = u.p;
    u.kombi(0, "EG", "Flur", 16);
    u.kombi(1, "OG", "Bad", 16);
    u.kombi(2, "OG", "Zimmer", 16);
    u.geraet(0, 0, 14, "18");   // a push-button on the page the sender will have at I18
    u.geraet(1, 0, 40, "30");   // polls I32
    {
        Einmask8 e(u.k);
        e.Command5_Click();
    }
    ASSERT_EQ(p.ThermoFlag[32], 1);
    {
        Einmask w(u.k);
        w.show();
        w.Form_Load();
        // Over the thermostat's polled module: refused, naming both.
        w.Grp_Click(2);
        w.Etxt_GotFocus(0);
        u.u.melder.antworten = {Knopf::OK};
        w.Auswahl_Click(7);
        EXPECT_NE(p.TasterTyp[32], 70);
        const std::string nein = u.u.melder.letzter_text();
        EXPECT_TRUE(steht_in(nein, "Die Baugruppe I32 wäre zugleich")) << nein;
        EXPECT_TRUE(steht_in(nein, "Typ 40 an Adresse 30 der Kombination \"OG - Bad\"")) << nein;
        EXPECT_TRUE(steht_in(nein, "des Mehrfachsenders ab I32")) << nein;
        // From I16 it polls none of its modules.
        w.Grp_Click(1);
        w.Etxt_GotFocus(0);
        u.u.melder.antworten = {Knopf::OK};
        w.Auswahl_Click(7);
        ASSERT_EQ(p.TasterTyp[16], 70);
        w.close_Click();
    }
    {
        Einmask8 e(u.k);
        // The push-button on I18 made a rotary thermostat: refused.
        ASSERT_TRUE(u.oeffne(e, 0));
        typ_waehlen(e, 39);
        EXPECT_EQ(p.Apparat_Typ[0], 14);
        EXPECT_TRUE(steht_in(u.u.melder.letzter_text(), "Seite 3 des Mehrfachsenders ab I16")) << u.u.melder.letzter_text();
        // The display thermostat moved to I14, where it would poll I16: refused.
        ASSERT_TRUE(u.oeffne(e, 1));
        u.adresse_neu = "14";
        e.Command2_Click();
        EXPECT_EQ(p.Apparat_Adresse[16], "30");
        EXPECT_EQ(e.Text4->text(), "30");
        EXPECT_TRUE(steht_in(u.u.melder.letzter_text(), "Die Baugruppe I16 wäre zugleich")) << u.u.melder.letzter_text();
        // A copy of it pasted at I16: refused, and the paste stays offered.
        e.Command12_Click();
        ASSERT_TRUE(u.oeffne(e, 2));
        u.adresse_neu = "16";
        u.u.melder.antworten = {Knopf::OK};
        e.Command4_Click();
        EXPECT_EQ(p.Apparat_Typ[32], kApparatLeer);
        EXPECT_TRUE(steht_in(u.u.melder.letzter_text(), "Die Baugruppe I18 wäre zugleich")) << u.u.melder.letzter_text();
        EXPECT_TRUE(e.mnuPaste->isEnabled());
        // At I40 it polls I42.
        u.adresse_neu = "40";
        u.u.melder.antworten = {Knopf::OK};
        e.Command4_Click();
        EXPECT_EQ(p.Apparat_Typ[32], 40);
        EXPECT_EQ(p.Apparat_Adresse[32], "40");
        e.Command5_Click();
    }
    const auto q = u.speichern_und_lesen();
    for (int x = 16; x < 22; ++x) {
        EXPECT_EQ(q->TasterTyp[x], 70 + x - 16) << x;
        EXPECT_EQ(q->ThermoFlag[x], 0) << x;
    }
    EXPECT_EQ(q->Apparat_Typ[0], 14);
    EXPECT_EQ(q->ThermoFlag[42], 1);
    Gesendet g(p);
    for (int x = 16; x < 22; ++x) EXPECT_FALSE(gepollt(g, x)) << x;
    EXPECT_TRUE(gepollt(g, 32));
    EXPECT_TRUE(gepollt(g, 42));
}

// Re-typing gives up the keys of an address with every table they fill: the
// one question names their texts, LED links and actions, "Nein" keeps all of
// it, "Ja" takes all of it, so 40 -> 78 -> 40 brings no key back, and no LED
// link is saved or sent for an address no device holds.
TEST(Umtypen, ReTypingTakesEveryTableOfTheKeysItGivesUp) {
    Umgebung u;
    Projekt& p = u.p;
    u.kombi(0, "EG", "Flur", 16);
    u.geraet(0, 0, 40, "20");
    p.Taste_Ausgang[80][5] = 2;   // key 1's action
    {
        Einmask8 e(u.k);
        ASSERT_TRUE(u.oeffne(e, 0));
        e.TTxt[0]->setText("Heizen");
        emit e.TTxt[0]->textEdited(e.TTxt[0]->text());
        e.Command5_Click();
    }
    {
        // Its LED link, chosen in the four-key editor for I20, input 1.
        Einmask w(u.k);
        w.show();
        w.Form_Load();
        w.Grp_Click(1);
        w.E0_Click(4);
        Umgebung::led_waehlen(w.findChild<QComboBox*>("Combo_LED(0)"), 33);
        w.close_Click();
    }
    ASSERT_EQ(p.Tasten_LED[0], 33);
    ASSERT_EQ(p.Tasten_Text[0], "Heizen");
    {
        Einmask8 e(u.k);
        ASSERT_TRUE(u.oeffne(e, 0));
        const std::size_t vorher = u.u.melder.gezeigt.size();
        u.u.melder.antworten = {Knopf::Nein};
        typ_waehlen(e, 78);
        ASSERT_EQ(u.u.melder.gezeigt.size(), vorher + 1);
        const Meldung frage = u.u.melder.gezeigt.back();
        EXPECT_EQ(frage.titel, "Typ ändern");
        EXPECT_TRUE(steht_in(frage.text, "die Adresse 20 nicht mehr, sie bleibt für andere Apparate frei.")) << frage.text;
        EXPECT_TRUE(steht_in(frage.text, "Die Tastentexte, LED-Verknüpfungen und Aktionen ihrer Tasten werden gelöscht."))
            << frage.text;
        EXPECT_EQ(p.Apparat_Typ[0], 40);
        EXPECT_EQ(p.Tasten_Text[0], "Heizen");
        EXPECT_EQ(p.Tasten_LED[0], 33);
        EXPECT_EQ(p.Taste_Ausgang[80][5], 2);
        u.u.melder.antworten = {Knopf::Ja};
        typ_waehlen(e, 78);
        EXPECT_EQ(p.Apparat_Typ[0], 78);
        e.Command5_Click();
    }
    const auto q = u.speichern_und_lesen();
    EXPECT_EQ(q->Tasten_Text[0], "");
    EXPECT_EQ(q->Tasten_LED[0], kLedKeine);
    EXPECT_EQ(q->LedAusgang[80], kLedKeine);
    EXPECT_EQ(q->Taste_Ausgang[80][5], 0);
    {
        Gesendet g(p);
        EXPECT_EQ(g.an.p->LedAusgang[80], kLedKeine);
        EXPECT_TRUE(g.leds_wie_projekt(20));
    }
    {
        // Back to a 40: its key 1 comes back empty, nothing asked.
        Einmask8 e(u.k);
        ASSERT_TRUE(u.oeffne(e, 0));
        const std::size_t vorher = u.u.melder.gezeigt.size();
        typ_waehlen(e, 40);
        EXPECT_EQ(u.u.melder.gezeigt.size(), vorher);
        EXPECT_EQ(p.Apparat_Typ[0], 40);
        EXPECT_EQ(e.TTxt[0]->text(), "");
        EXPECT_FALSE(e.TTxt[0]->font().bold());
        e.Command5_Click();
    }
    const auto r = u.speichern_und_lesen();
    EXPECT_EQ(r->Tasten_Text[0], "");
    EXPECT_EQ(r->LedAusgang[80], kLedKeine);
}

namespace {
// Key k of the device shown chosen as a right click on its button does.
void taste_waehlen(Einmask8& e, int k) {
    ASSERT_FALSE(e.Command15[k]->isHidden());
    e.Command15_MouseUp(k, 2);
    e.mnuCommand7->hide();
    ASSERT_EQ(e.Akt_Tastennummer, k);
}
// The entry the camera window shows chosen as camera 1's key 1.
std::string kamerawahl(Kontext& k) {
    IP_Kameras f(k);
    auto* liste = f.findChild<QComboBox*>("Combo2(0)");
    return liste ? liste->currentText().toStdString() : "?";
}
} // namespace

// Every way a key leaves or moves takes its camera keys as the device's move
// and cut do: a key cut and pasted on another key carries them there (the
// camera window shows it chosen, the export writes it), a key pasted over
// goes with its own, a delete and a paste over a device say which go.
TEST(Kameratasten, AKeysCameraKeysGoWhereverItGoes) {
    Umgebung u;
    Projekt& p = u.p;
    u.kombi(0, "EG", "Kameras", 16);
    u.kombi(1, "OG", "Bad", 16);
    u.geraet(0, 0, 93, "10");   // inputs 40..63
    p.Tasten_Text[1] = "Tor";
    p.Tasten_Text[3] = "Licht";
    p.Tasten_Text[5] = "Garage";
    App_Element_loeschen(p, 41);
    p.App_Taste[41].Anzeige = "1";
    p.Taste_Ausgang[41][7] = 1;
    kamera_setzen(p, 41, "Tor");
    {
        Einmask8 e(u.k);
        ASSERT_TRUE(u.oeffne(e, 0));
        // Cut and pasted on key 4: the camera key goes along.
        taste_waehlen(e, 1);
        e.Command30_Click();
        EXPECT_EQ(p.Kamera_Taste1[0], "0");
        taste_waehlen(e, 3);
        u.u.melder.antworten = {Knopf::Ja};   // key 4 holds a text
        e.Command32_Click();
        EXPECT_EQ(p.Tasten_Text[3], "Tor");
        EXPECT_EQ(p.Kamera_Taste1[0], "43");
        e.Command5_Click();
    }
    EXPECT_EQ(kamerawahl(u.k), "Tor");
    auto q = u.speichern_und_lesen();
    EXPECT_EQ(q->Kamera_Taste1[0], "43");
    std::string doku = App_Beschreibung_bilden(*q);
    EXPECT_TRUE(hat_zeile(doku, "<address>I10-4</address>")) << doku;
    {
        Einmask8 e(u.k);
        ASSERT_TRUE(u.oeffne(e, 0));
        // A copied key pasted over it: the question names the camera key, which goes.
        taste_waehlen(e, 5);
        e.Command31_Click();
        taste_waehlen(e, 3);
        u.u.melder.antworten = {Knopf::Nein};
        e.Command32_Click();
        EXPECT_TRUE(steht_in(u.u.melder.letzter_text(), "Die IP-Kamera 1 verliert ihre REZadi-Taste 1."))
            << u.u.melder.letzter_text();
        EXPECT_EQ(p.Kamera_Taste1[0], "43");
        // A key deleted says so too.
        u.u.melder.antworten = {Knopf::Nein};
        e.Command33_Click();
        EXPECT_TRUE(steht_in(u.u.melder.letzter_text(), "Die IP-Kamera 1 verliert ihre REZadi-Taste 1."))
            << u.u.melder.letzter_text();
        u.u.melder.antworten = {Knopf::Ja};
        e.Command32_Click();
        EXPECT_EQ(p.Tasten_Text[3], "Garage");
        EXPECT_EQ(p.Kamera_Taste1[0], "0");
        e.Command5_Click();
    }
    q = u.speichern_und_lesen();
    EXPECT_EQ(q->Kamera_Taste1[0], "0");
    doku = App_Beschreibung_bilden(*q);
    EXPECT_FALSE(hat_zeile(doku, "<title>Tor</title>")) << doku;

    // A paste over a device names the camera keys of the one it replaces.
    kamera_setzen(p, 45, "Garage");
    {
        Einmask8 e(u.k);
        ASSERT_TRUE(u.oeffne(e, 1));
        e.Image3_Click(0);
        typ_waehlen(e, 14);
        e.Command12_Click();
        ASSERT_TRUE(u.oeffne(e, 0));
        u.u.melder.antworten = {Knopf::Nein};
        e.Command4_Click();
        EXPECT_EQ(u.u.melder.gezeigt.back().titel, "Einfügen");
        EXPECT_TRUE(steht_in(u.u.melder.letzter_text(), "Die IP-Kamera 1 verliert ihre REZadi-Taste 1."))
            << u.u.melder.letzter_text();
        EXPECT_EQ(p.Apparat_Typ[0], 93);
        e.Command5_Click();
    }
    EXPECT_EQ(p.Kamera_Taste1[0], "45");
}

// A camera key that goes with its key and comes back keeps the text the
// camera gave it, also where the key has no text of its own to give it
// again: a key cut and pasted back, the device cut and pasted back, the
// device moved to another address.
TEST(Kameratasten, ACameraKeyComingBackKeepsItsText) {
    struct Fall {
        const char* name;
        std::function<void(Umgebung&, Einmask8&)> tun;
        const char* eingang;
    };
    const std::vector<Fall> faelle = {
        {"key cut and pasted back",
         [](Umgebung&, Einmask8& e) {
             taste_waehlen(e, 1);
             e.Command30_Click();
             e.Command32_Click();
         },
         "41"},
        {"device cut and pasted back",
         [](Umgebung&, Einmask8& e) {
             e.Command11_Click();
             e.Command4_Click();
         },
         "41"},
        {"device moved to address 20",
         [](Umgebung& u, Einmask8& e) {
             u.adresse_neu = "20";
             e.Command2_Click();
         },
         "81"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Umgebung u;
        Projekt& p = u.p;
        u.kombi(0, "EG", "Kameras", 16);
        u.geraet(0, 0, 93, "10");   // key 2: input 41, its slot without text
        kamera_setzen(p, 41, "Tor");
        {
            Einmask8 e(u.k);
            ASSERT_TRUE(u.oeffne(e, 0));
            f.tun(u, e);
            EXPECT_EQ(p.Kamera_Taste1[0], f.eingang);
            EXPECT_EQ(p.Kamera_Tastentext1[0], "Tor");
            e.Command5_Click();
        }
        const auto q = u.speichern_und_lesen();
        EXPECT_EQ(q->Kamera_Taste1[0], f.eingang);
        EXPECT_EQ(q->Kamera_Tastentext1[0], "Tor");
    }
}

// Input 0 is no camera key ("0" stands for none): a device at bus address 0
// that holds camera keys says so in the camera window, and no move takes a
// camera key there: the address change, the cut device's paste and the cut
// key's paste are refused with the reason, and the camera keeps its key.
TEST(Kameratasten, NoCameraKeyGoesToInputZero) {
    Umgebung u;
    Projekt& p = u.p;
    u.kombi(0, "EG", "Kameras", 16);
    u.kombi(1, "OG", "Tor", 16);
    u.geraet(0, 0, 93, "10");
    u.geraet(1, 0, 93, "0");
    p.Tasten_Text[0] = "Tor";      // key 1 of the device at 10: input 40
    p.Tasten_Text[128] = "Hof";    // key 1 of the device at 0: input 0
    p.Tasten_Text[129] = "Licht";
    kamera_setzen(p, 40, "Tor");
    {
        IP_Kameras f(u.k);
        auto* hinweis = f.findChild<QLabel*>("Label1");
        ASSERT_NE(hinweis, nullptr);
        EXPECT_FALSE(hinweis->isHidden());
        EXPECT_TRUE(steht_in(hinweis->text().toStdString(), "Die Taste \"Hof\" (Adresse 0, Taste 1)"))
            << hinweis->text().toStdString();
        auto* liste = f.findChild<QComboBox*>("Combo2(0)");
        EXPECT_EQ(liste->findText("Hof"), -1);
        EXPECT_NE(liste->findText("Licht"), -1);
        f.Command6_Click();
    }
    // Moved to 0 after the device there went: refused.
    u.geraet(1, 0, 93, "20");
    u.kombi(2, "UG", "Keller", 16);
    {
        Einmask8 e(u.k);
        ASSERT_TRUE(u.oeffne(e, 0));
        u.adresse_neu = "0";
        e.Command2_Click();
        EXPECT_EQ(p.Apparat_Adresse[0], "10");
        EXPECT_TRUE(steht_in(u.u.melder.letzter_text(), "die REZadi-Taste 1 der IP-Kamera 1. Auf dem Eingang 0"))
            << u.u.melder.letzter_text();
        // Cut whole, its address taken meanwhile, offered 0: refused; at 30 it
        // takes its camera key along.
        e.Command11_Click();
        ASSERT_TRUE(u.oeffne(e, 2));
        e.Image3_Click(0);
        typ_waehlen(e, 14);
        u.adresse_neu = "10";
        e.Command2_Click();
        ASSERT_EQ(p.Apparat_Adresse[32], "10");
        ASSERT_TRUE(u.oeffne(e, 0));
        u.adresse_neu = "0";
        e.Command4_Click();
        EXPECT_EQ(p.Apparat_Typ[0], kApparatLeer);
        EXPECT_TRUE(steht_in(u.u.melder.letzter_text(), "Auf dem Eingang 0")) << u.u.melder.letzter_text();
        EXPECT_TRUE(e.mnuPaste->isEnabled());
        u.adresse_neu = "30";
        e.Command4_Click();
        EXPECT_EQ(p.Apparat_Adresse[0], "30");
        EXPECT_EQ(p.Kamera_Taste1[0], "120");
        // Its key 1 cut and pasted on key 1 of the device moved to 0: refused.
        ASSERT_TRUE(u.oeffne(e, 1));
        u.adresse_neu = "0";
        e.Command2_Click();
        ASSERT_EQ(p.Apparat_Adresse[16], "0");
        ASSERT_TRUE(u.oeffne(e, 0));
        taste_waehlen(e, 0);
        e.Command30_Click();
        ASSERT_TRUE(u.oeffne(e, 1));
        taste_waehlen(e, 0);
        u.u.melder.antworten = {Knopf::Ja};
        e.Command32_Click();
        EXPECT_TRUE(steht_in(u.u.melder.letzter_text(), "Bitte fügen Sie sie bei einer anderen Taste ein."))
            << u.u.melder.letzter_text();
        EXPECT_EQ(p.Tasten_Text[128], "Hof");
        EXPECT_TRUE(e.mnuKeyPaste->isEnabled());
        // Pasted back where it was, it names it again.
        ASSERT_TRUE(u.oeffne(e, 0));
        taste_waehlen(e, 0);
        e.Command32_Click();
        EXPECT_EQ(p.Kamera_Taste1[0], "120");
        e.Command5_Click();
    }
    const auto q = u.speichern_und_lesen();
    EXPECT_EQ(q->Kamera_Taste1[0], "120");
    EXPECT_EQ(q->Kamera_Tastentext1[0], "Tor");
}
