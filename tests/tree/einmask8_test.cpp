#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "devices/geraetetypen.h"
#include "link/protokoll.h"
#include "shell/shell_fixture.h"
#include "sim_link.h"
#include "tree/dialog_kombination.h"
#include "tree/einmask8.h"
#include "tree/registrieren.h"
#include "tree_fixture.h"
#include "deckende_flaeche.h"
#include "einmask8_fixture.h"
#include "wiedergeladen.h"
#include "tastatur.h"

using namespace rir;

namespace {


// An editor over a project with combinations, and stand-ins for the windows
// the editor opens, each recording what it was given.
struct Editor : ::testing::Test {
    test::Umgebung u;
    Kontext& k = u.k;
    Projekt& p = *k.projekt;
    std::vector<std::string> geoeffnet;
    std::vector<std::pair<int, std::string>> aktionen;   // Akt_Taste, Ereignis_Titel
    std::function<void()> im_aktionseditor;
    std::string adresse_neu;   // what the address window returns ("" = cancel)

    Editor() {
        p.LedGeaendert.fill(0);
        for (const char* n : {"Init_flash", "Backref", "Touchpanel_Referenz", "Wetterdisplay", "Wetterlogik",
                              "Enocean_Definition"})
            k.starter.registrieren(n, [this, n](Kontext& kk, QWidget*) {
                geoeffnet.push_back(std::string(n) + (std::string(n) == "Wetterlogik"
                                                          ? ":" + std::to_string(kk.auswahl.Akt_Taste)
                                                          : std::string()));
            });
        k.starter.registrieren("Actmask", [this](Kontext& kk, QWidget*) {
            aktionen.emplace_back(kk.auswahl.Akt_Taste, kk.auswahl.Ereignis_Titel);
            if (im_aktionseditor) im_aktionseditor();
        });
        k.starter.registrieren("Dialog_Kombination", [this](Kontext& kk, QWidget*) {
            geoeffnet.push_back("Dialog_Kombination");
            kk.p().AdrNeu = adresse_neu.empty() ? kk.p().AdrAktuell : adresse_neu;
        });
    }

    void kombi(int n, const std::string& ort, const std::string& bez, int layout = 15) {
        test::kombi_setzen(p, n, ort, bez, layout);
    }
    void geraet(int kombi, int pos, int typ, const std::string& adresse) {
        test::geraet_setzen(p, kombi, pos, typ, adresse, std::to_string(Geraetetyp_von(typ)->adressen));
    }

    // Opens combination n by a click on its node.
    static void oeffne(Einmask8& e, int n) {
        const auto treffer = e.TreeView1->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive);
        for (auto* i : treffer)
            if (i->data(0, Qt::UserRole).toString() == QString("%1key1547852").arg(n)) {
                e.TreeView1_NodeClick(i);
                return;
            }
        FAIL() << "no node for combination " << n;
    }
    // Chooses key k of the shown device as a user does: a right-button
    // release on its key button or on its zone of the device picture.
    static void taste(Einmask8& e, int k) {
        if (!e.Command15[k]->isHidden()) {
            e.Command15_MouseUp(k, 2);
        } else {
            const int typ = e.Text1->text().toInt();
            bool gefunden = false;
            for (const Zone& z : Zonen(typ))
                if (z.taste == k && !gefunden) {
                    e.Image2_MouseMove((z.x1 + z.x2) / 2, (z.y1 + z.y2) / 2);
                    e.Image2_MouseUp(2);
                    gefunden = true;
                }
            ASSERT_TRUE(gefunden) << "no key " << k << " on type " << typ;
        }
        e.mnuCommand7->hide();
        ASSERT_EQ(e.Akt_Tastennummer, k);
    }
    static std::vector<int> sichtbare_texte(Einmask8& e) {
        std::vector<int> v;
        for (int i = 0; i < 24; ++i)
            if (!e.TTxt[i]->isHidden()) v.push_back(i);
        return v;
    }
};

} // namespace

TEST_F(Editor, LoadShowsNoCombinationAndRegistersItsWindows) {
    Starter s;
    tree_registrieren(s);
    EXPECT_TRUE(s.vorhanden("Einmask8"));
    EXPECT_TRUE(s.vorhanden("Dialog_Kombination"));

    Einmask8 e(k);
    EXPECT_EQ(e.objectName(), "Einmask8");
    EXPECT_EQ(e.windowTitle(), "Eingänge");
    ASSERT_EQ(e.TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(e.TreeView1->topLevelItem(0)->text(0), "");
    EXPECT_EQ(e.TreeView1->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(e.Text7->text(), "0");
    for (QWidget* f : {static_cast<QWidget*>(e.Frame1), static_cast<QWidget*>(e.Frame2),
                       static_cast<QWidget*>(e.Frame4), static_cast<QWidget*>(e.Frame5),
                       static_cast<QWidget*>(e.Frame6), static_cast<QWidget*>(e.Frame11)})
        EXPECT_TRUE(f->isHidden()) << f->objectName().toStdString();
    EXPECT_FALSE(e.Command6->isEnabled());
    EXPECT_FALSE(e.Command13->isEnabled());
    EXPECT_TRUE(e.Command9->isEnabled());
    EXPECT_FALSE(e.mnuPaste->isEnabled());
    EXPECT_FALSE(e.mnuKeyPaste->isEnabled());
    EXPECT_NE(e.findChild<QLineEdit*>("TTxt(23)"), nullptr);
    EXPECT_NE(e.findChild<QComboBox*>("Combo_LED(7)"), nullptr);
    EXPECT_EQ(e.Combo_LED[0]->count(), 642);
    EXPECT_EQ(e.Image6[16]->toolTip(), "Fernbedienungen, Wettersensor, VEZuz-S8 usw.");
    EXPECT_EQ(e.Image4[0]->toolTip(), "Einfachtaster ohne LED (Bild: 0)");
}

TEST_F(Editor, NewCombinationIsStoredAndOpened) {
    p.Projekt_geaendert = 0;
    Einmask8 e(k);
    e.Command9_Click();
    EXPECT_EQ(p.Projekt_geaendert, 0);   // the dialog alone changes nothing
    EXPECT_FALSE(e.Frame5->isHidden());
    EXPECT_TRUE(e.Frame7->isHidden());
    EXPECT_EQ(e.Label1->text(), "Neue Kombination...");
    EXPECT_EQ(e.Layout_Auswahl, 0);
    // Empty location: refused, the dialog stays.
    e.Text31->setText("Küche");
    e.Command1_Click();
    EXPECT_EQ(u.melder.letzter_text(), "Eingabe erforderlich");
    EXPECT_FALSE(e.Frame5->isHidden());
    EXPECT_EQ(p.Kombi_belegt[0], 0);
    EXPECT_EQ(p.Projekt_geaendert, 0);
    e.Text21->setText("EG");
    e.Image6_Click(9);
    e.Command1_Click();
    EXPECT_TRUE(e.Frame5->isHidden());
    EXPECT_EQ(p.Kombi_belegt[0], 1);
    EXPECT_EQ(p.Projekt_geaendert, 1);
    EXPECT_EQ(p.Kombi_Standort[0], "EG");
    EXPECT_EQ(p.Kombi_Bezeichnung[0], "Küche");
    EXPECT_EQ(p.Kombi_Layout[0], 9);
    EXPECT_EQ(e.Text7->text(), "1");
    // A second "Neu" keeps the location typed last.
    e.Command9_Click();
    EXPECT_EQ(e.Text21->text(), "EG");
    EXPECT_EQ(e.Text31->text(), "");
    e.Command14_Click();

    oeffne(e, 0);
    EXPECT_FALSE(e.Frame1->isHidden());
    EXPECT_FALSE(e.Frame2->isHidden());
    EXPECT_TRUE(e.Command6->isEnabled());
    EXPECT_EQ(e.Frame3->title(), "Kombination EG - Küche");
    EXPECT_EQ(e.Label1->text(), "Grösse 1-2 waagrecht");
    for (int i = 0; i < 16; ++i) EXPECT_EQ(e.Image3[i]->isHidden(), i > 1) << i;
    EXPECT_TRUE(e.Image3[0]->hat_rahmen());
    EXPECT_EQ(e.Label3->text(), "Leer");
    EXPECT_EQ(p.Apparat_Anzahl[0], "");   // showing an empty position stores no count
}

TEST_F(Editor, TreeSortsAndReselectsTheOpenCombination) {
    kombi(0, "Keller", "Zimmer");
    kombi(1, "Dach", "Wetter");
    kombi(2, "Keller", "Abstellraum");
    kombi(3, "keller", "klein");
    Einmask8 e(k);
    ASSERT_EQ(e.TreeView1->topLevelItemCount(), 3);
    EXPECT_EQ(e.TreeView1->topLevelItem(0)->text(0), "Dach");
    QTreeWidgetItem* keller = e.TreeView1->topLevelItem(1)->text(0) == "Keller" ? e.TreeView1->topLevelItem(1)
                                                                                   : e.TreeView1->topLevelItem(2);
    ASSERT_EQ(keller->childCount(), 2);
    EXPECT_EQ(keller->child(0)->text(0), "Abstellraum");
    // Changing combination 2 rebuilds the tree with it selected.
    oeffne(e, 2);
    e.Command6_Click();
    e.Text31->setText("Vorrat");
    e.Command1_Click();
    ASSERT_NE(e.TreeView1->currentItem(), nullptr);
    EXPECT_EQ(e.TreeView1->currentItem()->text(0), "Vorrat");
    // A location node leaves the open grid as it was and hides the key panel.
    e.TreeView1_NodeClick(e.TreeView1->topLevelItem(0));
    EXPECT_TRUE(e.Frame1->isHidden());
    EXPECT_EQ(k.auswahl.Akt_Kombi, 2);
    // Also a location whose text looks like the key of a combination node.
    kombi(4, "3key1547852", "Täuschung");
    e.Baum_aufbauen();
    for (int i = 0; i < e.TreeView1->topLevelItemCount(); ++i)
        if (e.TreeView1->topLevelItem(i)->text(0) == "3key1547852") e.TreeView1_NodeClick(e.TreeView1->topLevelItem(i));
    EXPECT_EQ(k.auswahl.Akt_Kombi, 2);
}

TEST_F(Editor, DamagedAddressIsTreatedAsNone) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 14, "x1");
    Einmask8 e(k);
    oeffne(e, 0);
    e.Command7_Click(2);
    EXPECT_EQ(u.melder.letzter_text(), "Bitte Adresse definieren");
    EXPECT_TRUE(aktionen.empty());
    p.Apparat_Adresse[0] = "255";
    e.Command7_Click(5);   // key 5 of address 255 would be input event 1025
    EXPECT_TRUE(aktionen.empty());
    e.Command7_Click(3);
    ASSERT_EQ(aktionen.size(), 1u);
    EXPECT_EQ(aktionen[0].first, 1023);
}

// Addresses and counts a damaged project file can hold: the device counts as
// one without address (or without a valid count) in every handler, which
// never indexes a table with the value.
TEST_F(Editor, DamagedAddressesAndCountsThroughEveryHandler) {
    struct Fall {
        const char* adresse;
        const char* anzahl;
        bool adresse_gilt, anzahl_gilt;
    } const faelle[] = {
        {"-1", "1", false, true},         {"-4", "1", false, true},         {"256", "1", false, true},
        {"2147483647", "1", false, true}, {"x1", "1", false, true},         {"5", "1073741824", true, false},
        {"5", "-3", true, false},         {"5", "99999999999", true, false}, {"254", "536870912", true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.adresse) + " / " + f.anzahl);
        test::Umgebung uu;
        Kontext& kk = uu.k;
        Projekt& q = kk.p();
        q.LedGeaendert.fill(0);
        std::string neu;
        kk.starter.registrieren("Dialog_Kombination", [&neu](Kontext& x, QWidget*) {
            // The real window over the damaged table, answered by a click.
            Dialog_Kombination d(x);
            if (!neu.empty()) d.Label1_Click(std::stoi(neu));
        });
        kk.starter.registrieren("Actmask", [](Kontext&, QWidget*) {});
        q.Kombi_belegt[0] = 1;
        q.Kombi_Standort[0] = "EG";
        q.Kombi_Bezeichnung[0] = "Flur";
        q.Kombi_Layout[0] = 15;
        q.Apparat_Typ[0] = 14;
        q.Apparat_Adresse[0] = "40";
        q.Apparat_Anzahl[0] = "1";
        q.Apparat_Typ[1] = 14;
        q.Apparat_Adresse[1] = f.adresse;
        q.Apparat_Anzahl[1] = f.anzahl;
        q.Tasten_Text[8] = "Defekt";
        q.Taste_Ausgang[160][0] = 2;   // the sound device's key 0
        uu.melder.antworten.assign(8, Knopf::Ja);
        {
            Einmask8 e(kk);
            oeffne(e, 0);
            // With the damaged device unselected: the address window of the
            // sound one, all app properties, the derivation on closing.
            neu = "";
            e.Command2_Click();
            e.Command25_Click();
            e.Command22_Click();
            e.Command5_Click();
            // Selected: cut, paste back, move to a new address.
            e.Image3_Click(1);
            e.Command11_Click();
            EXPECT_EQ(q.Apparat_Typ[1], kApparatLeer);
            e.Command4_Click();
            EXPECT_EQ(q.Apparat_Typ[1], 14);
            EXPECT_EQ(q.Tasten_Text[8], "Defekt");
            EXPECT_EQ(q.Apparat_Adresse[1], f.adresse_gilt ? f.adresse : "");
            // A count that is no count is shown as it is; the cut asked
            // whether to take the type's, and "Ja" stored it.
            bool gefragt = false;
            for (const Meldung& m : uu.melder.gezeigt) gefragt = gefragt || m.titel == "Adressen-Anzahl";
            EXPECT_EQ(gefragt, !f.anzahl_gilt);
            EXPECT_EQ(q.Apparat_Anzahl[1], f.anzahl_gilt ? f.anzahl : "1");
            neu = "60";
            e.Command2_Click();
            EXPECT_EQ(q.Apparat_Adresse[1], "60");
            EXPECT_EQ(q.LedGeaendert[60], f.adresse_gilt ? 1 : 0);
            e.Command7_Click(0);
            e.Command5_Click();
        }
        EXPECT_EQ(q.Taste_Ausgang[160][0], 2);
        EXPECT_EQ(q.Apparat_Adresse[0], "40");
    }
}

TEST_F(Editor, SmallerLayoutRefusedAndDeleteMovesTheLastCombination) {
    for (int n = 0; n < 6; ++n) kombi(n, "Ort", "K" + std::to_string(n), 15);
    geraet(0, 5, 30, "10");
    geraet(5, 0, 14, "40");
    Einmask8 e(k);
    oeffne(e, 0);
    e.Command6_Click();
    e.Text21->setText("Keller");
    e.Text31->setText("Technik");
    e.Image6_Click(9);
    e.Command1_Click();
    EXPECT_EQ(u.melder.letzter_text(),
              "Bitte zuerst Apparate löschen. Die gewünschte Kombination ist kleiner als die bestehende.");
    EXPECT_EQ(p.Kombi_Layout[0], 15);
    EXPECT_EQ(p.Kombi_Standort[0], "Ort");
    // The dialog stays with what was typed, and another layout stores it.
    ASSERT_FALSE(e.Frame5->isHidden());
    EXPECT_EQ(e.Text21->text(), "Keller");
    EXPECT_EQ(e.Text31->text(), "Technik");
    e.Image6_Click(15);
    e.Command1_Click();
    EXPECT_TRUE(e.Frame5->isHidden());
    {
        const auto q = test::gespeichert_und_geladen(p);
        EXPECT_EQ(q->Kombi_Standort[0], "Keller");
        EXPECT_EQ(q->Kombi_Bezeichnung[0], "Technik");
        EXPECT_EQ(q->Kombi_Layout[0], 15);
        EXPECT_EQ(q->Apparat_Typ[5], 30);
    }
    // Or "Abbrechen" after the refusal: nothing changes.
    e.Command6_Click();
    e.Text21->setText("Dach");
    e.Image6_Click(9);
    e.Command1_Click();
    ASSERT_FALSE(e.Frame5->isHidden());
    e.Command14_Click();
    EXPECT_TRUE(e.Frame5->isHidden());
    EXPECT_EQ(p.Kombi_Standort[0], "Keller");
    EXPECT_EQ(p.Kombi_Layout[0], 15);
    e.Command13_Click();
    EXPECT_EQ(u.melder.letzter_text(), "Bitte löschen Sie vorher alle Apparate");

    oeffne(e, 2);
    u.melder.antworten.push_back(Knopf::Nein);
    e.Command13_Click();
    EXPECT_EQ(p.Kombi_Bezeichnung[2], "K2");
    const Meldung& frage = u.melder.gezeigt.back();
    EXPECT_EQ(frage.titel, "Löschen");
    EXPECT_EQ(frage.knoepfe, Knoepfe::JaNeinAbbrechen);
    EXPECT_EQ(frage.standardknopf, 1);
    u.melder.antworten.push_back(Knopf::Ja);
    e.Command13_Click();
    EXPECT_EQ(p.Kombi_Bezeichnung[2], "K5");
    EXPECT_EQ(p.Apparat_Typ[2 * 16], 14);
    EXPECT_EQ(p.Apparat_Adresse[2 * 16], "40");
    EXPECT_EQ(p.Kombi_belegt[5], 0);
    EXPECT_EQ(e.Naechste_Kombi, 5);
    EXPECT_EQ(k.auswahl.Akt_Kombi, 0);
    EXPECT_FALSE(e.Command13->isEnabled());
    EXPECT_TRUE(e.Frame2->isHidden());
    // "Neu" then "Abbrechen" then "Löschen" leaves the numbering without a gap.
    e.Command9_Click();
    e.Command14_Click();
    e.Command13_Click();
    EXPECT_EQ(p.Kombi_belegt[4], 1);
    EXPECT_EQ(p.Kombi_Bezeichnung[4], "K4");
}

TEST_F(Editor, TypeChoiceBuildsThePanelAndStoresTheCount) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 5, "12");
    Einmask8 e(k);
    oeffne(e, 0);
    e.mnuChoose_Click();
    EXPECT_FALSE(e.Frame4->isHidden());
    EXPECT_TRUE(e.TreeView1->isHidden());
    e.Image4_Click(12);   // four-key push-button, same count
    EXPECT_EQ(p.Apparat_Typ[0], 13);
    EXPECT_EQ(sichtbare_texte(e), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(e.Text1->text(), "13");
    e.Image4_Click(24);   // six-key: two addresses
    EXPECT_EQ(u.melder.letzter_text(),
              "Bitte löschen Sie zuerst den alten Apparat, da der neue nicht gleich viele Adressen belegt.");
    EXPECT_EQ(p.Apparat_Typ[0], 13);
    e.Image4_Click(74);   // weather station needs the 'Diverse' layout
    EXPECT_EQ(u.melder.letzter_text(), "Bitte wählen Sie für diesen Apparat die Kombination 'Diverse'");
    e.Image4_MouseMove(40);
    EXPECT_FALSE(e.Label18->isHidden());
    e.Image4_MouseMove(3);
    EXPECT_TRUE(e.Label18->isHidden());
    e.Image4_DblClick(13);
    EXPECT_TRUE(e.Frame4->isHidden());
    EXPECT_FALSE(e.Frame7->isHidden());
    EXPECT_EQ(sichtbare_texte(e), (std::vector<int>{0, 1, 2, 3}));
    for (int kk = 0; kk < 4; ++kk) EXPECT_FALSE(e.Combo_LED[kk]->isHidden());
    EXPECT_TRUE(e.mnuRucksuch->isEnabled());

    // An unaddressed position takes an eight-key push-button; then a one-key one.
    e.Image3_Click(1);
    e.Image4_Click(29);
    EXPECT_EQ(p.Apparat_Anzahl[1], "2");
    EXPECT_EQ(sichtbare_texte(e).size(), 8u);
    e.Image4_Click(0);
    EXPECT_EQ(sichtbare_texte(e), (std::vector<int>{2}));
    EXPECT_FALSE(e.mnuRucksuch->isEnabled());
    for (auto* c : e.Combo_LED) EXPECT_TRUE(c->isHidden());
    // Ctrl+Alt on the combination frame shows the details, anything else closes the choice.
    e.mnuChooseEnocean_Click();
    e.Frame3_MouseUp(1, 7);
    EXPECT_TRUE(e.Frame9->isHidden());
    EXPECT_TRUE(e.Frame6->isHidden());
    e.Frame3_MouseUp(1, 6);
    EXPECT_FALSE(e.Frame6->isHidden());
}

// "Leer" on an empty position leaves it as it was: no device record with a
// count, no unsaved mark, whether the picture is clicked or double-clicked,
// also beside a 24-key device whose keys the position holds.
TEST_F(Editor, EmptyChosenOnAnEmptyPositionChangesNothing) {
    kombi(0, "Saal", "Bühne", 13);
    geraet(0, 0, 93, "70");
    for (int j = 0; j < 24; ++j) p.Tasten_Text[j] = "S" + std::to_string(j + 1);
    p.Tasten_LED[12] = 9;
    const auto vorher = test::gespeichert_und_geladen(p);
    for (const bool doppelt : {false, true})
        for (const int pos : {1, 5}) {
            SCOPED_TRACE(testing::Message() << "Position " << pos << (doppelt ? ", Doppelklick" : ", Klick"));
            Einmask8 e(k);
            oeffne(e, 0);
            e.Image3_MouseUp(pos, 2, 0);   // the position menu selects it
            e.mnuImage3->hide();
            e.mnuChoose_Click();
            p.Projekt_geaendert = 0;
            const std::size_t boxen = u.melder.gezeigt.size();
            doppelt ? e.Image4_DblClick(kApparatLeer - 1) : e.Image4_Click(kApparatLeer - 1);
            EXPECT_EQ(u.melder.gezeigt.size(), boxen);
            EXPECT_EQ(p.Projekt_geaendert, 0);
            EXPECT_EQ(e.Text1->text(), "80");
            const auto q = test::gespeichert_und_geladen(p);
            for (int d = 0; d < 16; ++d) {
                EXPECT_EQ(q->Apparat_Typ[d], vorher->Apparat_Typ[d]) << d;
                EXPECT_EQ(q->Apparat_Adresse[d], vorher->Apparat_Adresse[d]) << d;
                EXPECT_EQ(q->Apparat_Anzahl[d], vorher->Apparat_Anzahl[d]) << d;
            }
            EXPECT_EQ(q->Apparat_Anzahl[pos], "");
            EXPECT_EQ(q->Tasten_Text, vorher->Tasten_Text);
            EXPECT_EQ(q->Tasten_LED, vorher->Tasten_LED);
            // Nothing there to address.
            e.Command2_Click();
            EXPECT_EQ(u.melder.letzter_text(), "Apparat ohne Adresse");
            EXPECT_EQ(p.Projekt_geaendert, 0);
        }
}

// An unaddressed device made empty keeps its key texts and EnOcean fields
// and leaves an empty position, as a new project's, behind.
TEST_F(Editor, EmptyChosenOnAnUnaddressedDeviceLeavesAnEmptyPosition) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 2, 14, "");
    p.Tasten_Text[16] = "Licht";
    p.Enocean_Ort[2] = "Tür";
    Einmask8 e(k);
    oeffne(e, 0);
    e.Image3_Click(2);
    e.mnuChoose_Click();
    p.Projekt_geaendert = 0;
    e.Image4_Click(kApparatLeer - 1);
    EXPECT_EQ(p.Projekt_geaendert, 1);
    const auto q = test::gespeichert_und_geladen(p);
    EXPECT_EQ(q->Apparat_Typ[2], kApparatLeer);
    EXPECT_EQ(q->Apparat_Anzahl[2], "");
    EXPECT_EQ(q->Tasten_Text[16], "Licht");
    EXPECT_EQ(q->Enocean_Ort[2], "Tür");
    // Chosen again, it changes nothing more.
    p.Projekt_geaendert = 0;
    e.Image4_Click(kApparatLeer - 1);
    EXPECT_EQ(p.Projekt_geaendert, 0);
}

TEST_F(Editor, KeysOpenTheActionEditorAndTurnBold) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 89, "10");
    p.Tasten_Text[1] = "Präsenz";
    geraet(0, 1, 5, "20");
    Einmask8 e(k);
    oeffne(e, 0);
    EXPECT_EQ(p.Enocean_Typ[0], 0);   // showing stores no kind
    EXPECT_FALSE(e.Slider20->isHidden());
    EXPECT_FALSE(e.Text8->isHidden());
    im_aktionseditor = [this] {
        p.Taste_Ausgang[43][0] = 2;
        p.Ausgangsname[13] = "Neu benannt";
    };
    e.Command15_MouseUp(3, 1);
    EXPECT_EQ(e.Combo_LED[7]->itemText(13), "O1-5: Neu benannt");
    ASSERT_EQ(aktionen.size(), 1u);
    EXPECT_EQ(aktionen[0].first, 43);
    EXPECT_EQ(aktionen[0].second, "EG - Flur - Präsenz");
    EXPECT_TRUE(e.Command15[3]->font().bold());
    EXPECT_TRUE(e.TTxt[1]->font().bold());
    EXPECT_FALSE(e.TTxt[0]->font().bold());
    EXPECT_EQ(test::markierte_box(e), 1);

    // The picture of a push-button: a border point hits no key.
    e.Image3_Click(1);
    EXPECT_TRUE(e.Slider20->isHidden());
    EXPECT_TRUE(e.Text8->isHidden());
    e.Image2_MouseMove(1000, 2115);
    e.Image2_MouseUp(1);
    EXPECT_EQ(e.Akt_Tastennummer, 255);
    EXPECT_EQ(aktionen.size(), 1u);
    EXPECT_EQ(e.Text80->text(), "x=1000");
    e.Image2_MouseMove(1000, 2116);
    e.Image2_MouseUp(1);
    ASSERT_EQ(aktionen.size(), 2u);
    EXPECT_EQ(aktionen[1].first, 83);
    // A device without address cannot be opened.
    p.Apparat_Adresse[1].clear();
    e.Command7_Click(2);
    EXPECT_EQ(u.melder.letzter_text(), "Bitte Adresse definieren");
    EXPECT_EQ(aktionen.size(), 2u);
}

TEST_F(Editor, EnOceanDefinitionNeedsTheNewFormatAndAnAddress) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 86, "");
    p.Enocean_Typ[0] = 4;
    Einmask8 e(k);
    oeffne(e, 0);
    EXPECT_EQ(p.Enocean_Typ[0], 4);   // showing leaves the stored kind
    EXPECT_FALSE(e.Command20->isHidden());
    e.Command20_Click();
    EXPECT_EQ(u.melder.letzter_text(), "Bitte Adresse definieren");
    p.Apparat_Adresse[0] = "7";
    p.Dateityp = "800";
    e.Command20_Click();
    EXPECT_NE(u.melder.letzter_text().find("Dateityp 910"), std::string::npos);
    EXPECT_TRUE(geoeffnet.empty());
    p.Dateityp = "";
    k.starter.registrieren("Enocean_Definition", [this](Kontext& kk, QWidget*) {
        geoeffnet.push_back("Enocean_Definition");
        kk.p().Enocean_ID[0] = "0180AB12";
    });
    e.Command20_Click();
    EXPECT_EQ(geoeffnet, (std::vector<std::string>{"Enocean_Definition"}));
    EXPECT_EQ(e.Text8->text(), "0180AB12");   // the position is selected again
    EXPECT_EQ(p.Enocean_Typ[0], 2);           // a confirmed definition takes the type's kind
    EXPECT_EQ(p.Projekt_geaendert, 1);

    // A definition that changes only a receiver (its location) marks the
    // project too; one that changes nothing leaves the mark alone.
    for (const bool aendern : {false, true}) {
        SCOPED_TRACE(aendern);
        p.Projekt_geaendert = 0;
        k.starter.registrieren("Enocean_Definition", [aendern](Kontext& kk, QWidget*) {
            if (aendern) kk.p().Empfaenger_Ort[3] = "Keller";
        });
        e.Command20_Click();
        EXPECT_EQ(p.Projekt_geaendert, aendern ? 1 : 0);
    }
}

TEST_F(Editor, LuxSliderAndTwentyFourKeyTexts) {
    kombi(1, "EG", "Bewegung", 15);
    geraet(1, 0, 89, "20");
    p.Enocean_Lux[16] = 300;   // beyond the slider: a damaged file
    kombi(0, "EG", "Fernbedienung", 16);
    geraet(0, 0, 70, "30");
    kombi(2, "OG", "Bad", 15);
    geraet(2, 2, 89, "40");
    Einmask8 e(k);
    oeffne(e, 1);
    EXPECT_EQ(p.Enocean_Lux[16], 300);   // viewing does not clamp it
    e.Slider20->setValue(120);
    EXPECT_EQ(p.Enocean_Lux[16], 120);
    EXPECT_EQ(e.Text20->text(), "120");
    EXPECT_EQ(e.Slider20->toolTip(), "120 Lux");
    // The slider and the key texts reach the device shown and nothing else;
    // the user's move marks the project unsaved.
    oeffne(e, 2);
    e.Image3_Click(2);
    const auto lux = p.Enocean_Lux;
    p.Projekt_geaendert = 0;
    QTest::keyClick(e.Slider20, Qt::Key_End);
    for (int i = 0; i < kApparate; ++i) ASSERT_EQ(p.Enocean_Lux[i], i == 2 * 16 + 2 ? 255 : lux[i]) << i;
    EXPECT_EQ(e.Text20->text(), "255");
    EXPECT_EQ(p.Projekt_geaendert, 1);
    e.TTxt[1]->setFocus();
    QTest::keyClicks(e.TTxt[1], "Rollo");
    EXPECT_EQ(p.Tasten_Text[2 * 128 + 2 * 8 + 1], "Rollo");
    oeffne(e, 0);
    EXPECT_EQ(sichtbare_texte(e).size(), 24u);
    e.TTxt[23]->setFocus();
    QTest::keyClicks(e.TTxt[23], "Letzte");
    EXPECT_EQ(p.Tasten_Text[23], "Letzte");
    EXPECT_EQ(e.Command15[23]->text(), "24");
}

TEST_F(Editor, KeyClipboardThroughTheWindow) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 14, "5");
    geraet(0, 1, 89, "");
    p.Tasten_Text[1] = "Quelle";
    p.Taste_Ausgang[21][3] = 2;
    Einmask8 e(k);
    oeffne(e, 0);
    taste(e, 1);
    e.Command31_Click();
    EXPECT_EQ(e.Akt_Eingang, 21);
    EXPECT_EQ(e.Label35->text(), "21");
    EXPECT_TRUE(e.mnuKeyPaste->isEnabled());
    EXPECT_EQ(test::markierte_box(e), 1);
    taste(e, 3);
    e.Command32_Click();
    EXPECT_EQ(p.Tasten_Text[3], "Quelle");
    EXPECT_EQ(p.Taste_Ausgang[23][3], 2);
    EXPECT_EQ(p.Taste_geaendert[23], 1);
    EXPECT_EQ(p.LedGeaendert[5], 1);
    EXPECT_FALSE(e.mnuKeyPaste->isEnabled());
    EXPECT_TRUE(e.TTxt[3]->font().bold());
    u.melder.antworten = {Knopf::Ja};   // the key holds a text and an action
    e.Command33_Click();
    EXPECT_EQ(p.Tasten_Text[3], "");
    EXPECT_EQ(p.Taste_Ausgang[23][3], 0);
    EXPECT_FALSE(e.TTxt[3]->font().bold());
    e.Image3_Click(1);
    taste(e, 0);
    e.Command30_Click();
    EXPECT_EQ(u.melder.letzter_text(), "Bitte Adresse definieren");
}

// A cut key lives only in the key clipboard: deleting another key and the
// app properties leave it pasteable, and copying or cutting another key or
// closing the window lets it go only after the user's "Ja".
TEST_F(Editor, ACutKeyStaysPasteableAndIsLostOnlyAfterAQuestion) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 30, "10");   // keys 0..7, inputs 40..47
    p.Tasten_Text[0] = "Null";
    p.Tasten_Text[1] = "Licht";
    p.Tasten_LED[1] = 13;
    p.App_Taste[41].Anzeige = "2";
    p.Taste_Ausgang[41][3] = 2;
    p.Tasten_Text[2] = "Zwei";
    p.Tasten_Text[3] = "Weg";
    const auto fragen = [&] {
        int n = 0;
        for (const Meldung& m : u.melder.gezeigt) n += m.titel == "Zwischenablage";
        return n;
    };
    Einmask8 e(k);
    oeffne(e, 0);
    taste(e, 1);
    e.Command30_Click();
    EXPECT_EQ(p.Tasten_Text[1], "");
    EXPECT_EQ(p.Taste_Ausgang[41][3], 0);
    taste(e, 3);
    u.melder.antworten = {Knopf::Ja};   // the key holds a text
    e.Command33_Click();
    EXPECT_EQ(p.Tasten_Text[3], "");
    EXPECT_TRUE(e.mnuKeyPaste->isEnabled());
    // The properties frame rests key paste while it is open, and gives it back.
    taste(e, 4);
    e.mnuEigenschaften_Click();
    ASSERT_FALSE(e.Frame11->isHidden());
    e.Command23_Click();
    EXPECT_TRUE(e.mnuKeyPaste->isEnabled());
    taste(e, 5);
    ASSERT_TRUE(e.Command32->isEnabled());
    e.Command32_Click();
    EXPECT_EQ(p.Tasten_Text[5], "Licht");
    EXPECT_FALSE(e.mnuKeyPaste->isEnabled());
    EXPECT_EQ(fragen(), 0);

    // A second cut waits; "Nein" to copying, to cutting another key or to
    // closing leaves everything as it was.
    taste(e, 0);
    e.Command30_Click();
    taste(e, 2);
    using Klick = void (Einmask8::*)();
    for (Klick klick : {&Einmask8::Command31_Click, &Einmask8::Command30_Click, &Einmask8::Command5_Click}) {
        const int vorher = fragen();
        u.melder.antworten = {Knopf::Nein};
        (e.*klick)();
        EXPECT_EQ(fragen(), vorher + 1);
        const Meldung& m = u.melder.gezeigt.back();
        EXPECT_EQ(m.knoepfe, Knoepfe::JaNein);
        EXPECT_EQ(m.standardknopf, 1);
        EXPECT_EQ(e.Tastenablage.Tastentext, "Null");
        EXPECT_EQ(p.Tasten_Text[2], "Zwei");
        EXPECT_TRUE(e.mnuKeyPaste->isEnabled());
        EXPECT_NE(e.result(), QDialog::Accepted);
    }
    taste(e, 6);
    e.Command32_Click();
    const int vorher = fragen();
    e.Command5_Click();   // nothing waits: no question
    EXPECT_EQ(fragen(), vorher);
    EXPECT_EQ(e.result(), QDialog::Accepted);

    const auto q = test::gespeichert_und_geladen(p);
    EXPECT_EQ(q->Tasten_Text[5], "Licht");
    EXPECT_EQ(q->Tasten_LED[5], 13);
    EXPECT_EQ(q->App_Taste[45].Anzeige, "2");
    EXPECT_EQ(q->Taste_Ausgang[45][3], 2);
    EXPECT_EQ(q->Tasten_Text[6], "Null");
    EXPECT_EQ(q->Tasten_Text[2], "Zwei");
    for (int t : {0, 1, 3}) EXPECT_EQ(q->Tasten_Text[t], "") << t;
}

// A cut key asked about and let go with "Ja" is replaced by the new copy.
TEST_F(Editor, ACutKeyGoesAfterJa) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 30, "10");
    p.Tasten_Text[0] = "Null";
    p.Tasten_Text[2] = "Zwei";
    Einmask8 e(k);
    oeffne(e, 0);
    taste(e, 0);
    e.Command30_Click();
    taste(e, 2);
    u.melder.antworten = {Knopf::Ja};
    e.Command31_Click();
    EXPECT_EQ(e.Tastenablage.Tastentext, "Zwei");
    // A copy is no cut: deleting a key and closing ask nothing and take paste away.
    const std::size_t boxen = u.melder.gezeigt.size();
    taste(e, 3);
    e.Command33_Click();
    EXPECT_FALSE(e.mnuKeyPaste->isEnabled());
    e.Command5_Click();
    EXPECT_EQ(u.melder.gezeigt.size(), boxen);
    EXPECT_EQ(e.result(), QDialog::Accepted);
}

// The key clipboard and the device clipboard never mix: a key pasted after a
// device copy is the copied key whole, and the device pasted afterwards is the
// copied device whole.
TEST_F(Editor, KeyAndDeviceClipboardsNeverMix) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 14, "5");
    geraet(0, 1, 14, "7");
    p.Tasten_Text[1] = "Quelle";
    p.Tasten_LED[1] = 13;
    p.App_Taste[21].Anzeige = "3";
    p.Taste_Ausgang[21][3] = 2;
    p.Tasten_Text[8] = "Zweiter";
    p.Tasten_LED[8] = 20;
    p.App_Taste[28].Anzeige = "1";
    p.Taste_Ausgang[28][9] = 1;
    Einmask8 e(k);
    oeffne(e, 0);
    taste(e, 1);
    e.Command31_Click();
    e.Image3_Click(1);
    e.Command12_Click();
    taste(e, 2);
    ASSERT_TRUE(e.Command32->isEnabled());
    e.Command32_Click();
    // The device is pasted at address 9 of position 2.
    e.Image3_Click(2);
    adresse_neu = "9";
    e.Command4_Click();
    e.Command5_Click();

    const auto q = test::gespeichert_und_geladen(p);
    EXPECT_EQ(q->Tasten_Text[8 + 2], "Quelle");
    EXPECT_EQ(q->Tasten_LED[8 + 2], 13);
    EXPECT_EQ(q->App_Taste[30].Anzeige, "3");
    EXPECT_EQ(q->Taste_Ausgang[30][3], 2);
    EXPECT_EQ(q->Taste_Ausgang[30][9], 0);
    EXPECT_EQ(q->Tasten_Text[16], "Zweiter");
    EXPECT_EQ(q->Tasten_LED[16], 20);
    EXPECT_EQ(q->App_Taste[36].Anzeige, "1");
    EXPECT_EQ(q->Taste_Ausgang[36][9], 1);
    EXPECT_EQ(q->Taste_Ausgang[36][3], 0);
}

TEST_F(Editor, WeatherStationPictureOpensTheWeatherFunctions) {
    kombi(0, "Dach", "Wetter", 16);
    geraet(0, 0, 75, "30");
    Einmask8 e(k);
    oeffne(e, 0);
    EXPECT_EQ(e.Label3->text(), "Wetterstation");
    EXPECT_EQ(p.Apparat_Anzahl[0], "4");
    e.Image2_MouseMove(10, 10);
    e.Image2_MouseUp(4);
    EXPECT_EQ(geoeffnet, (std::vector<std::string>{"Wetterlogik:120"}));
}

TEST_F(Editor, TypingAKeyTextStoresItAndClearsTheMarking) {
    kombi(0, "EG", "Flur", 16);
    geraet(0, 0, 72, "20");
    Einmask8 e(k);
    oeffne(e, 0);
    e.LED_Tasten_markieren(17);
    EXPECT_EQ(test::markierte_box(e), 1);
    e.LED_Tasten_markieren(3);
    EXPECT_EQ(test::markierte_box(e), 1);
    e.TTxt[1]->setFocus();
    QTest::keyClicks(e.TTxt[1], "Tor");
    EXPECT_EQ(p.Tasten_Text[1], "Tor");
    EXPECT_EQ(test::markierte_box(e), -1);
    EXPECT_EQ(e.Command15[18]->text(), "In 3");
    e.Command15_MouseUp(18, 1);
    ASSERT_EQ(aktionen.size(), 1u);
    EXPECT_EQ(aktionen[0].first, 98);
    EXPECT_EQ(aktionen[0].second, "EG - Flur - Taste 19");   // slot 2 holds no text: the key's number
}

TEST_F(Editor, LedListsAndFeedbackSearch) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 30, "20");
    p.Ausgangsname[12] = "Decke";
    p.Taste_Ausgang[81][12] = 2;
    p.Taste_Dimmer[81][5][kHelligkeit] = 50;
    Einmask8 e(k);
    oeffne(e, 0);
    // A choice in the list of key 2.
    e.Combo_LED[2]->setCurrentIndex(13);
    e.Combo_LED_Click(2);
    EXPECT_EQ(p.Tasten_LED[2], 13);
    EXPECT_EQ(p.LedGeaendert[20], 1);
    EXPECT_EQ(p.LedGeaendert[21], 1);
    p.LedGeaendert.fill(0);
    // The search for key 1.
    e.Akt_Tastennummer = 1;
    e.mnuRucksuch_Click();
    EXPECT_EQ(p.Tasten_LED[1], 12);
    EXPECT_EQ(e.Combo_LED[1]->currentIndex(), 12);
    EXPECT_EQ(p.LedGeaendert[20], 1);
    EXPECT_EQ(e.Label36->text(), "2 LED-Rückmeldungen gefunden");
    EXPECT_FALSE(e.Combo4->isHidden());
    ASSERT_EQ(e.Combo4->count(), 4);
    EXPECT_EQ(e.Combo4->itemText(0), "O1-4: Decke");
    EXPECT_EQ(e.Combo4->itemText(3), "LED dauernd ein");
    EXPECT_EQ(test::markierte_box(e), 1);
    e.Combo4_Click(1);
    EXPECT_EQ(p.Tasten_LED[1], 517);
    EXPECT_TRUE(e.Combo4->isHidden());
    // Only blinds: none found; the hint and "LED dauernd ein" as the choice.
    p.Taste_Ausgang[82][3] = 5;
    e.Akt_Tastennummer = 2;
    e.mnuRucksuch_Click();
    EXPECT_EQ(p.Tasten_LED[2], 640);
    EXPECT_EQ(e.Label36->text(), "Keine LED-Rückmeldungen für Storen, Timer und Thermo, bitte manuell verknüpfen");
    e.Combo4_Click(1);
    EXPECT_EQ(p.Tasten_LED[2], 641);
    // Key 10 has no LED list: the search says so and changes nothing.
    e.Akt_Tastennummer = 9;
    const auto leds = p.Tasten_LED;
    e.mnuRucksuch_Click();
    EXPECT_EQ(u.melder.letzter_text(),
              "Für Taste 10 gibt es keine LED-Liste: Die LED-Rückmeldung wird nur für die Tasten 1 bis 8 gesucht.");
    EXPECT_EQ(p.Tasten_LED, leds);
}

// The search flags every address of the device for the next transfer: that
// changes the saved file, also when the LED found is the one the key had,
// and so leaves the project unsaved.
TEST_F(Editor, LedSearchMarksTheProjectAlsoWhenTheLedStays) {
    kombi(0, "EG", "Wohnen", 15);
    geraet(0, 0, 30, "20");
    p.Taste_Ausgang[81][12] = 2;
    p.Tasten_LED[1] = 12;
    Einmask8 e(k);
    oeffne(e, 0);
    p.Projekt_geaendert = 0;
    const std::string vorher = Projektdatei_erzeugen(p, "910");
    e.Akt_Tastennummer = 1;
    e.mnuRucksuch_Click();
    EXPECT_EQ(p.Tasten_LED[1], 12);
    EXPECT_EQ(p.LedGeaendert[20], 1);
    EXPECT_NE(Projektdatei_erzeugen(p, "910"), vorher);
    EXPECT_EQ(p.Projekt_geaendert, 1);
    e.Command5_Click();
    EXPECT_EQ(test::gespeichert_und_geladen(p)->LedGeaendert[20], 1);
}

// An older project gave a touch panel's key 9 the LED link of its
// neighbour's slot. Closing the editor corrects it for the file and the next
// transfer, and leaves the project unsaved, so quitting asks; a session that
// changes nothing leaves the mark alone.
TEST_F(Editor, ClosingMarksTheProjectWhenItCorrectsADerivedLink) {
    kombi(0, "Keller", "Diverse", 16);
    geraet(0, 0, 79, "20");   // 24 keys: inputs 80..103
    geraet(0, 1, 73, "40");   // its key slots are the panel's 8..11 no more
    p.Tasten_LED[8] = 33;
    p.LedAusgang[160] = 33;
    auto schliessen = [&](bool schliessfeld) {
        Einmask8 e(k);
        test::aktiv_zeigen(e);
        if (schliessfeld)
            e.close();
        else
            e.Command5->click();
        EXPECT_FALSE(e.isVisible());
    };
    for (const bool schliessfeld : {false, true}) {
        SCOPED_TRACE(schliessfeld ? "close box" : "Schliessen");
        p.LedAusgang[88] = 33;
        p.LedGeaendert.fill(0);
        p.Projekt_geaendert = 0;
        schliessen(schliessfeld);
        EXPECT_EQ(p.LedAusgang[88], 640);
        EXPECT_EQ(p.LedGeaendert[22], 1);
        EXPECT_EQ(p.Projekt_geaendert, 1);
        const auto q = test::gespeichert_und_geladen(p);
        EXPECT_EQ(q->LedAusgang[88], 640);
        EXPECT_EQ(q->LedGeaendert[22], 1);
        EXPECT_EQ(q->LedAusgang[160], 33);
    }
    p.Projekt_geaendert = 0;
    schliessen(false);
    EXPECT_EQ(p.Projekt_geaendert, 0);
}

TEST_F(Editor, ThermostatListsEditTheSecondSetOfSlots) {
    kombi(0, "EG", "Wohnen", 15);
    geraet(0, 0, 40, "20");
    p.Tasten_LED[10] = 99;
    Einmask8 e(k);
    oeffne(e, 0);
    EXPECT_EQ(e.Combo_LED[2]->currentIndex(), 99);
    e.Combo_LED[2]->setCurrentIndex(7);
    e.Combo_LED_Click(2);
    EXPECT_EQ(p.Tasten_LED[10], 7);
    EXPECT_EQ(p.Tasten_LED[2], 640);
    e.Command15_MouseUp(8, 1);
    ASSERT_EQ(aktionen.size(), 1u);
    EXPECT_EQ(aktionen[0].first, 88);
}

TEST_F(Editor, AddressChangeMovesTheInputs) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 14, "5");
    p.Taste_Ausgang[21][7] = 2;
    Einmask8 e(k);
    oeffne(e, 0);
    adresse_neu = "9";
    e.Command2_Click();
    EXPECT_EQ(p.Apparat_Adresse[0], "9");
    EXPECT_EQ(e.Text4->text(), "9");
    EXPECT_EQ(p.Taste_Ausgang[37][7], 2);
    EXPECT_EQ(p.Taste_Ausgang[21][7], 0);
    EXPECT_EQ(p.LedGeaendert[5], 1);
    // A socket has no address to give.
    e.Image3_Click(1);
    e.Image4_Click(32);
    e.Command2_Click();
    EXPECT_EQ(u.melder.letzter_text(), "Apparat ohne Adresse");
}

TEST_F(Editor, DeviceClipboardCopyCutDelete) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 14, "5");
    p.Tasten_Text[2] = "Licht";
    p.Taste_Ausgang[22][1] = 2;
    Einmask8 e(k);
    oeffne(e, 0);
    e.Command12_Click();
    EXPECT_TRUE(e.Command4->isEnabled());
    e.Image3_Click(3);
    // Cancelling the address window of a copy leaves the position and disables paste.
    e.Command4_Click();
    EXPECT_EQ(u.melder.letzter_text(), "Der Apparat in der Zwischenablage hat Adresse i5. Bitte wählen Sie für die "
                                       "einzufügende Kopie eine neue Adresse aus.");
    EXPECT_EQ(p.Apparat_Typ[3], kApparatLeer);
    EXPECT_FALSE(e.Command4->isEnabled());
    e.Image3_Click(0);
    e.Command12_Click();
    e.Image3_Click(3);
    adresse_neu = "9";
    e.Command4_Click();
    EXPECT_EQ(p.Apparat_Typ[3], 14);
    EXPECT_EQ(p.Apparat_Adresse[3], "9");
    EXPECT_EQ(p.Tasten_Text[3 * 8 + 2], "Licht");
    EXPECT_EQ(p.Taste_Ausgang[38][1], 2);
    EXPECT_EQ(p.Taste_Ausgang[22][1], 2);
    // Delete asks first and leaves the clipboard as it was.
    const bool einfuegen_vorher = e.Command4->isEnabled();
    u.melder.antworten.push_back(Knopf::Ja);
    e.Command3_Click();
    EXPECT_EQ(u.melder.gezeigt.back().titel, "Löschen");
    EXPECT_EQ(p.Apparat_Typ[3], kApparatLeer);
    EXPECT_EQ(p.Taste_Ausgang[38][1], 0);
    EXPECT_EQ(e.Command4->isEnabled(), einfuegen_vorher);
    // A cut device goes back without a question; when its run was taken
    // meanwhile, the address window is offered instead.
    e.Image3_Click(0);
    e.Command11_Click();
    EXPECT_EQ(p.Apparat_Adresse[0], "");
    geraet(0, 5, 14, "5");
    e.Image3_Click(1);
    geoeffnet.clear();
    adresse_neu = "";
    e.Command4_Click();
    EXPECT_EQ(geoeffnet, (std::vector<std::string>{"Dialog_Kombination"}));
    EXPECT_EQ(p.Apparat_Typ[1], kApparatLeer);
    EXPECT_TRUE(e.Command4->isEnabled());   // the cut device is not lost
    adresse_neu = "30";
    e.Command4_Click();
    EXPECT_EQ(p.Apparat_Adresse[1], "30");
    EXPECT_EQ(p.Taste_Ausgang[122][1], 2);
}

// Deleting one device while another waits in the clipboard after a cut keeps
// the cut one: it can still be pasted, with its actions.
TEST_F(Editor, DeleteKeepsACutDevice) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 14, "5");
    p.Taste_Ausgang[22][1] = 2;
    geraet(0, 1, 14, "7");
    Einmask8 e(k);
    oeffne(e, 0);
    e.Command11_Click();
    EXPECT_EQ(p.Apparat_Typ[0], kApparatLeer);
    e.Image3_Click(1);
    u.melder.antworten.push_back(Knopf::Ja);
    e.Command3_Click();
    EXPECT_EQ(p.Apparat_Typ[1], kApparatLeer);
    ASSERT_TRUE(e.Command4->isEnabled());
    e.Image3_Click(2);
    e.Command4_Click();
    EXPECT_EQ(p.Apparat_Typ[2], 14);
    EXPECT_EQ(p.Apparat_Adresse[2], "5");
    EXPECT_EQ(p.Taste_Ausgang[22][1], 2);
}

TEST_F(Editor, AppPropertiesFrame) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 14, "12");
    geraet(0, 1, 30, "12");
    Einmask8 e(k);
    oeffne(e, 0);
    e.Image3_Click(1);
    e.Akt_Tastennummer = 5;
    p.Dateityp = "900";
    e.mnuEigenschaften_Click();
    EXPECT_TRUE(e.Frame11->isHidden());
    EXPECT_NE(u.melder.letzter_text().find("Speichern unter"), std::string::npos);
    p.Dateityp = "910";
    e.mnuEigenschaften_Click();
    EXPECT_FALSE(e.Frame11->isHidden());
    EXPECT_EQ(e.Akt_Eingang, 53);
    EXPECT_EQ(e.Frame11->title(), "Eigenschaften für: Adresse  13  Taste 2 (internes Ereignis: 53)");
    EXPECT_EQ(e.abbruchtaste(), e.Command23);
    EXPECT_EQ(p.App_Taste[53].Rueckmeldung_Text, "");   // showing the record stores nothing into it
    EXPECT_FALSE(e.TTxt[0]->isEnabled());
    EXPECT_FALSE(e.mnuKeyCut->isEnabled());
    // Scene clears icon, feedback and confirmation.
    App_Eigenschaften& r = p.App_Taste[53];
    r.Mit_Icon = r.Mit_Rueckmeldung = r.Mit_Bestaetigung = "1";
    e.Check5_9[4]->setChecked(true);
    e.Check_Click(9);
    EXPECT_EQ(r.Als_Szene, "1");
    EXPECT_EQ(r.Mit_Icon, "0");
    EXPECT_EQ(r.Mit_Rueckmeldung, "0");
    EXPECT_FALSE(e.Check5_9[1]->isEnabled());
    e.Check5_9[4]->setChecked(false);
    e.Check_Click(9);
    EXPECT_TRUE(e.Check5_9[1]->isEnabled());
    EXPECT_FALSE(e.Check5_9[1]->isChecked());
    // Visibility "Nicht anzeigen" disables the key kind; the second "---" stores 641.
    e.Combo2->setCurrentIndex(0);
    e.Combo2_Click();
    EXPECT_FALSE(e.Combo3->isEnabled());
    e.Combo1->setCurrentIndex(641);
    e.Combo1_Click();
    EXPECT_EQ(r.Rueckmeldung_Ausgang, "641");
    EXPECT_EQ(r.Rueckmeldung_Text, "---");
    // Confirmation mode 2 enables only the second question.
    e.Check5_9[3]->setChecked(true);
    e.Check_Click(8);
    e.Option1_Click(2);
    EXPECT_FALSE(e.Text15->isEnabled());
    EXPECT_TRUE(e.Text18->isEnabled());
    EXPECT_EQ(e.Label26->text(), "Frage 2, wenn Rückmeldung ein ist");
    e.Image5_Click(7);
    EXPECT_EQ(r.Icon_Name, "icon_feedback_02002");
    // While the frame is open a left click on a key loads that key; a
    // damaged feedback code shows no entry and stays as it is.
    p.App_Taste[50].Rueckmeldung_Ausgang = "999";
    e.Command15_MouseUp(2, 1);
    EXPECT_EQ(e.Akt_Eingang, 50);
    EXPECT_EQ(e.Combo1->currentIndex(), -1);
    EXPECT_EQ(p.App_Taste[50].Rueckmeldung_Ausgang, "999");
    EXPECT_TRUE(aktionen.empty());
    e.Command26_Click();
    EXPECT_EQ(p.App_Taste[50].Rueckmeldung_Ausgang, "640");
    EXPECT_TRUE(e.Image5[0]->hat_rahmen());
    // The icon then ticked is the one shown framed, by its name too: the
    // app export names it.
    e.Check5_9[1]->setChecked(true);
    e.Check_Click(6);
    EXPECT_EQ(p.App_Taste[50].Mit_Icon, "1");
    EXPECT_EQ(p.App_Taste[50].Icon_Name, App_Icons()[0].name);
    EXPECT_TRUE(e.Image5[0]->hat_rahmen());
    e.Command23_Click();
    EXPECT_TRUE(e.Frame11->isHidden());
    EXPECT_TRUE(e.mnuKeyCut->isEnabled());
    EXPECT_FALSE(e.mnuKeyPaste->isEnabled());
    EXPECT_TRUE(e.TTxt[0]->isEnabled());
}

TEST_F(Editor, ClosingDerivesTheTablesAndSendingNeedsTheFirstProbe) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 40, "20");
    p.Tasten_LED[3] = 77;
    p.Taste_Timer[90][2] = 1;
    Einmask8 e(k);
    e.mnuSend_Click();
    EXPECT_EQ(u.melder.letzter_text(), "Bitte das erste Senden in dieser Sitzung über das Hauptmenu aufrufen");
    EXPECT_TRUE(geoeffnet.empty());
    EXPECT_EQ(p.ThermoFlag[22], 0);
    k.link.Erstes_Senden_erledigt = 1;
    e.mnuSend_Click();
    EXPECT_EQ(geoeffnet, (std::vector<std::string>{"Init_flash"}));
    EXPECT_EQ(p.ThermoFlag[22], 1);
    p.ThermoFlag.fill(0);
    p.Projekt_geaendert = 0;
    e.Command5_Click();
    EXPECT_EQ(p.ThermoFlag[22], 1);
    EXPECT_EQ(p.LedAusgang[83], 77);
    EXPECT_EQ(p.Taste_HatFunktion[90], 1);
    // The flag derived again changes what the file holds.
    EXPECT_EQ(p.Projekt_geaendert, 1);
    EXPECT_EQ(e.result(), QDialog::Accepted);
}

TEST_F(Editor, ImportOnlyIntoAnEmptyInstallation) {
    p.BaugruppeText[3] = "Flur";
    p.TasterTyp[3] = 37;
    p.Projekt_geaendert = 0;
    Einmask8 e(k);
    e.Command10_Click();
    EXPECT_EQ(p.Kombi_Standort[0], "IMPORT");
    EXPECT_EQ(p.Projekt_geaendert, 1);   // closing asks to save the import
    EXPECT_EQ(e.Naechste_Kombi, 1);
    ASSERT_EQ(e.TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(e.TreeView1->topLevelItem(0)->text(0), "IMPORT");
    p.Projekt_geaendert = 0;
    e.Command10_Click();
    EXPECT_EQ(u.melder.letzter_text(), "Import nicht zulässig, wenn schon Kombinationen bestehen. Bitte löschen Sie "
                                       "alle Kombinationen oder erstellen Sie ein neues Projekt.");
    EXPECT_EQ(p.Projekt_geaendert, 0);
}

TEST_F(Editor, LiveKeysPressAndReleaseThroughTheController) {
    sim::Steuergeraet sim;
    auto csc = std::make_shared<sim::SimTcp>(sim, u.uhr);
    k.link.Csc = csc;
    k.link.ComArt = 1;
    Schnittstelle_setzen(k.link);
    k.link.HostNameIP = "127.0.0.1";
    k.link.Ereignisausgabe_evtl_ein = false;   // switched off earlier in this run
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 30, "20");
    Einmask8 e(k);
    oeffne(e, 0);
    e.Akt_Tastennummer = 5;
    e.mnuOn_Click();
    EXPECT_EQ(csc->gesendet, "Y042A0102F3\r");
    EXPECT_FALSE(e.mnuOn->isEnabled());
    EXPECT_FALSE(e.mnuSend->isEnabled());
    EXPECT_EQ(e.Live_Taste_gehalten, 1);
    EXPECT_EQ(test::markierte_box(e), 5);
    // The release goes to the pressed key, whatever key the menu is on now.
    e.Akt_Tastennummer = 7;
    csc->gesendet.clear();
    e.close();   // the close box releases the held key first
    EXPECT_EQ(csc->gesendet, "Y042A0002" + Pruefsumme("Y042A0002") + "\r");
    EXPECT_EQ(e.Live_Taste_gehalten, 0);
    ASSERT_EQ(sim.tasten.size(), 2u);
    EXPECT_TRUE(u.melder.gezeigt.empty());
}

// A device in slot d, as a project file holds it.
static void apparat_setzen(Projekt& p, int d, int typ, const char* adresse, const char* anzahl) {
    p.Apparat_Typ[d] = static_cast<i16>(typ);
    p.Apparat_Adresse[d] = adresse;
    p.Apparat_Anzahl[d] = anzahl;
}

TEST(Adressfenster, CellsAndChoice) {
    test::Umgebung u;
    Projekt& p = u.k.p();
    p.Kombi_Standort[0] = "Keller";
    p.Kombi_Bezeichnung[0] = "Treppe";
    apparat_setzen(p, 0, 78, "20", "4");
    apparat_setzen(p, 1, 30, "10", "2");
    p.AdrAktuell = "10";
    p.AdrAnzahl = "2";
    Dialog_Kombination d(u.k);
    EXPECT_EQ(d.objectName(), "Dialog_Kombination");
    EXPECT_EQ(p.AdrNeu, "10");
    EXPECT_EQ(d.Label1[12]->text(), "12");
    EXPECT_EQ(d.Label1[22]->text(), "22   Keller - Treppe");
    EXPECT_EQ(d.Label1[20]->property("Tag").toString(), "frei");
    EXPECT_EQ(d.Label1[22]->property("Tag").toString(), "besetzt");
    EXPECT_LT(d.Label1[22]->width(), d.Label1[23]->width());
    d.Label1_Click(11);
    EXPECT_EQ(u.melder.letzter_text(), "Überschneidet besetzte Adressen, Vorgang wird nicht ausgeführt");
    u.melder.antworten.push_back(Knopf::Nein);
    d.Label1_Click(12);
    EXPECT_EQ(u.melder.gezeigt.back().titel, "Ändern einer Adressengruppe");
    EXPECT_EQ(p.AdrNeu, "10");
    u.melder.antworten.push_back(Knopf::Ja);
    d.Label1_Click(12);
    EXPECT_EQ(p.AdrNeu, "12");
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// A type 40 or 78 keeps its LED links in the key slots of the next position:
// that position stays empty, and the type needs it inside the combination.
TEST_F(Editor, ThermostatKeepsTheNextPositionFree) {
    const std::string gehoert = "Diese Position gehört zum Thermostat links davon, es braucht sie für seine "
                                "LED-Verknüpfungen. Bitte wählen Sie eine andere Position.";
    const std::string belegt = "Dieser Apparat braucht auch die folgende Position für seine LED-Verknüpfungen. "
                               "Bitte löschen Sie zuerst den Apparat dort oder wählen Sie eine andere Position.";
    const std::string fehlt = "Dieser Apparat braucht auch die folgende Position für seine LED-Verknüpfungen, an "
                              "der letzten Position der Kombination gibt es keine. Bitte wählen Sie eine andere "
                              "Position.";
    kombi(0, "EG", "Wohnen", 15);
    geraet(0, 0, 40, "20");
    geraet(0, 5, 14, "30");
    Einmask8 e(k);
    oeffne(e, 0);
    struct Fall {
        int position, bild;   // Image4 index = type - 1
        std::string meldung;
    } const faelle[] = {
        {1, 13, gehoert},   // a push-button after the thermostat
        {1, 77, gehoert},   // a touch panel there too
        {4, 39, belegt},    // a thermostat before a device
        {15, 77, fehlt},    // at the last position of the combination
        {8, 39, ""},        // a free position with a free neighbour
        {9, 13, gehoert},   // ... whose neighbour now belongs to it
        {1, 79, ""},        // emptying a position is always allowed
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.position);
        const i16 vorher = p.Apparat_Typ[f.position];
        u.melder.gezeigt.clear();
        e.Image3_Click(f.position);
        e.Image4_Click(f.bild);
        if (f.meldung.empty()) {
            EXPECT_TRUE(u.melder.gezeigt.empty());
            EXPECT_EQ(p.Apparat_Typ[f.position], f.bild + 1);
        } else {
            EXPECT_EQ(u.melder.letzter_text(), f.meldung);
            EXPECT_EQ(p.Apparat_Typ[f.position], vorher);
        }
    }
    // Paste obeys the same rule, before any address window.
    e.Image3_Click(5);
    e.Command12_Click();
    e.Image3_Click(9);
    geoeffnet.clear();
    e.Command4_Click();
    EXPECT_EQ(u.melder.letzter_text(), gehoert);
    EXPECT_TRUE(geoeffnet.empty());
    EXPECT_EQ(p.Apparat_Typ[9], kApparatLeer);
    EXPECT_TRUE(e.LED_Hinweis->isHidden());
}

// An older project with a thermostat beside a push-button: it loads and
// shows, but nothing in the thermostat's panel changes the push-button.
TEST_F(Editor, ThermostatBesideADeviceLeavesItsSlotsAlone) {
    kombi(0, "EG", "Wohnen", 9);
    geraet(0, 0, 40, "20");
    geraet(0, 1, 14, "30");
    for (int j = 8; j < 16; ++j) {
        p.Tasten_Text[j] = "Taster " + std::to_string(j);
        p.Tasten_LED[j] = static_cast<i16>(j);
    }
    p.Taste_Ausgang[88][0] = 2;   // the thermostat's key 8 ("Heizventil verknüpfen")
    Einmask8 e(k);
    oeffne(e, 0);
    EXPECT_FALSE(e.LED_Hinweis->isHidden());
    // Its lists show none of the push-button's links as its own.
    for (int j = 0; j < 4; ++j) {
        EXPECT_FALSE(e.Combo_LED[j]->isEnabled()) << j;
        EXPECT_EQ(e.Combo_LED[j]->currentIndex(), -1) << j;
    }
    e.Combo_LED[2]->setCurrentIndex(641);
    e.Combo_LED_Click(2);
    // The key of the valve: its actions go, the push-button's text stays.
    taste(e, 8);
    u.melder.antworten = {Knopf::Ja};   // the key holds an action
    e.Command33_Click();
    EXPECT_EQ(p.Taste_Ausgang[88][0], 0);
    // Deleting the thermostat deletes its own slots only.
    u.melder.antworten.push_back(Knopf::Ja);
    e.Command3_Click();
    EXPECT_EQ(p.Apparat_Typ[0], kApparatLeer);
    for (int j = 8; j < 16; ++j) {
        EXPECT_EQ(p.Tasten_Text[j], "Taster " + std::to_string(j)) << j;
        EXPECT_EQ(p.Tasten_LED[j], j) << j;
    }
    EXPECT_EQ(p.LedGeaendert[30], 0);
    // The push-button's panel has its lists back.
    e.Image3_Click(1);
    EXPECT_TRUE(e.LED_Hinweis->isHidden());
    EXPECT_TRUE(e.Combo_LED[0]->isEnabled());
}

// Pasting onto a device asks first; "Ja" deletes it as "Löschen" would, so
// nothing of it stays at its inputs or holds its address.
TEST_F(Editor, PasteOverADeviceAsksAndThenReplacesItWhole) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 14, "5");
    p.Tasten_Text[1] = "Quelle";
    p.Taste_Ausgang[21][3] = 2;
    geraet(0, 1, 14, "9");
    p.Tasten_Text[9] = "Alt";
    p.Taste_Ausgang[37][1] = 2;
    p.App_Taste[36].Anzeige = "3";
    Einmask8 e(k);
    oeffne(e, 0);
    e.Command12_Click();
    e.Image3_Click(1);
    geoeffnet.clear();
    adresse_neu = "12";
    for (Knopf nein : {Knopf::Nein, Knopf::Abbrechen}) {
        u.melder.antworten.push_back(nein);
        e.Command4_Click();
        EXPECT_TRUE(geoeffnet.empty());
        EXPECT_EQ(p.Apparat_Adresse[8 / 8], "9");
        EXPECT_EQ(p.Tasten_Text[9], "Alt");
        EXPECT_EQ(p.Taste_Ausgang[37][1], 2);
    }
    const Meldung& frage = u.melder.gezeigt.back();
    EXPECT_EQ(frage.titel, "Einfügen");
    EXPECT_EQ(frage.knoepfe, Knoepfe::JaNeinAbbrechen);
    EXPECT_EQ(frage.standardknopf, 1);
    EXPECT_TRUE(e.Command4->isEnabled());
    u.melder.antworten.push_back(Knopf::Ja);
    e.Command4_Click();
    EXPECT_EQ(p.Apparat_Adresse[1], "12");
    EXPECT_EQ(p.Tasten_Text[9], "Quelle");
    EXPECT_EQ(p.Taste_Ausgang[49][3], 2);
    EXPECT_EQ(p.Taste_Ausgang[37][1], 0);
    EXPECT_EQ(p.App_Taste[36].Anzeige, "0");
    EXPECT_EQ(p.Taste_geaendert[37], 1);
    EXPECT_EQ(p.LedGeaendert[9], 1);
    EXPECT_FALSE(Adresszellen(p, "", "")[9].besetzt);
}

// The key buttons act only on a key chosen on the device shown.
TEST_F(Editor, KeyButtonsWorkOnlyOnAKeyOfTheShownDevice) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 30, "10");
    geraet(0, 1, 14, "12");
    geraet(0, 2, 14, "13");
    p.Tasten_Text[16 + 1] = "Nachbar";
    p.Taste_Ausgang[53][0] = 2;   // key 1 of the device at address 13
    Einmask8 e(k);
    const std::array<QPushButton*, 4> knoepfe{e.Command30, e.Command31, e.Command32, e.Command33};
    // Before any combination is open there is no key to work on.
    for (auto* b : knoepfe) EXPECT_FALSE(b->isEnabled());
    e.Command33_Click();
    EXPECT_EQ(p.Taste_Ausgang[53][0], 2);
    oeffne(e, 0);
    for (auto* b : knoepfe) EXPECT_FALSE(b->isEnabled());
    taste(e, 5);
    for (auto* b : {e.Command30, e.Command31, e.Command33}) EXPECT_TRUE(b->isEnabled());
    EXPECT_FALSE(e.Command32->isEnabled());   // nothing copied to paste
    // Key 5 of the two-address device is no key of the one-address device.
    e.Image3_Click(1);
    for (auto* b : knoepfe) EXPECT_FALSE(b->isEnabled());
    e.Command33_Click();
    e.Command30_Click();
    EXPECT_EQ(p.Taste_Ausgang[53][0], 2);
    EXPECT_EQ(p.Tasten_Text[17], "Nachbar");
    // A location node hides the device: the buttons go off again.
    taste(e, 1);
    EXPECT_TRUE(e.Command33->isEnabled());
    e.TreeView1_NodeClick(e.TreeView1->topLevelItem(0));
    EXPECT_FALSE(e.Command33->isEnabled());
}

TEST_F(Editor, AllCombinationsInUse) {
    for (int n = 0; n < kKombis; ++n) kombi(n, "Ort", "K" + std::to_string(n), 15);
    p.BaugruppeText[3] = "Flur";
    Einmask8 e(k);
    EXPECT_EQ(e.Text7->text(), "keine");
    e.Command9_Click();
    EXPECT_EQ(u.melder.letzter_text(), "Es sind bereits alle 256 Kombinationen belegt.");
    EXPECT_TRUE(e.Frame5->isHidden());
    EXPECT_EQ(p.Kombi_Bezeichnung[0], "K0");
    e.Command10_Click();
    EXPECT_EQ(u.melder.letzter_text(), "Import nicht zulässig, wenn schon Kombinationen bestehen. Bitte löschen Sie "
                                       "alle Kombinationen oder erstellen Sie ein neues Projekt.");
    EXPECT_EQ(p.Kombi_Standort[0], "Ort");
    oeffne(e, 3);
    u.melder.antworten.push_back(Knopf::Ja);
    e.Command13_Click();
    EXPECT_EQ(p.Kombi_Bezeichnung[3], "K255");
    EXPECT_EQ(p.Kombi_belegt[255], 0);
    EXPECT_EQ(e.Naechste_Kombi, 255);
    EXPECT_EQ(e.Text7->text(), "255");
}

TEST_F(Editor, AddressWindowNeverFreesAnOccupiedCell) {
    test::Umgebung uu;
    Projekt& q = uu.k.p();
    q.Kombi_Standort[0] = "EG";
    q.Kombi_Bezeichnung[0] = "Flur";
    // Devices listed before the thermostats that leave these cells.
    apparat_setzen(q, 0, 14, "21", "1");
    apparat_setzen(q, 1, 14, "31", "1");
    apparat_setzen(q, 2, 40, "20", "4");
    apparat_setzen(q, 4, 78, "30", "4");
    q.AdrAktuell = "";
    q.AdrAnzahl = "1";
    Dialog_Kombination d(uu.k);
    for (int x : {20, 21, 22, 23, 31, 32, 33})
        EXPECT_EQ(d.Label1[x]->property("Tag").toString(), "besetzt") << x;
    EXPECT_EQ(d.Label1[30]->property("Tag").toString(), "frei");
    EXPECT_EQ(d.Label1[30]->text(), "30   EG - Flur");
    d.Label1_Click(21);
    EXPECT_EQ(uu.melder.letzter_text(), "Überschneidet besetzte Adressen, Vorgang wird nicht ausgeführt");
    d.Label1_Click(31);
    EXPECT_EQ(q.AdrNeu, "");
    d.Label1_Click(30);
    EXPECT_EQ(q.AdrNeu, "30");
}

// A 24-key device at the last positions (from a damaged file) shows and
// stores no key text of the next combination.
TEST_F(Editor, KeyTextsStayInsideTheCombination) {
    kombi(0, "EG", "Fernbedienung", 15);
    geraet(0, 15, 70, "30");
    kombi(1, "EG", "Nächste", 15);
    p.Tasten_Text[128] = "Fremd";
    Einmask8 e(k);
    oeffne(e, 0);
    e.Image3_Click(15);
    EXPECT_EQ(e.TTxt[8]->text(), "");
    e.TTxt[8]->setFocus();
    QTest::keyClicks(e.TTxt[8], "x");
    EXPECT_EQ(p.Tasten_Text[128], "Fremd");
    e.TTxt[7]->clear();
    QTest::keyClicks(e.TTxt[7], "eigen");
    EXPECT_EQ(p.Tasten_Text[127], "eigen");

    // Likewise a following device's slots: box 8 of a 24-key device with a
    // push-button at position 1 neither shows nor stores the button's text.
    geraet(1, 0, 70, "40");
    geraet(1, 1, 14, "50");
    p.Tasten_Text[128 + 8] = "Nachbar";
    oeffne(e, 1);
    e.Image3_Click(0);
    EXPECT_EQ(e.TTxt[8]->text(), "");
    e.TTxt[8]->setFocus();
    QTest::keyClicks(e.TTxt[8], "x");
    EXPECT_EQ(p.Tasten_Text[128 + 8], "Nachbar");
}

TEST_F(Editor, NumberedKeyButtonsEndWithTheDevice) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 14, "5");
    geraet(0, 1, 30, "7");
    Einmask8 e(k);
    oeffne(e, 0);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(e.Command7[i]->isEnabled(), i < 4) << i;
    e.Command7_Click(4);
    EXPECT_TRUE(aktionen.empty());
    e.Command7[3]->click();
    ASSERT_EQ(aktionen.size(), 1u);
    EXPECT_EQ(aktionen[0].first, 23);
    e.Image3_Click(1);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(e.Command7[i]->isEnabled(), i < 8) << i;
}

TEST_F(Editor, TreeSortsAsGermanReadersExpect) {
    const char* orte[] = {"Zimmer", "keller", "Öhrli", "Dach", "Abstellraum", "Ost"};
    for (int n = 0; n < 6; ++n) kombi(n, orte[n], "x", 15);
    kombi(6, "Dach", "Zug");
    kombi(7, "Dach", "älter");
    kombi(8, "Dach", "Bad");
    Einmask8 e(k);
    QStringList oben;
    for (int i = 0; i < e.TreeView1->topLevelItemCount(); ++i) oben << e.TreeView1->topLevelItem(i)->text(0);
    EXPECT_EQ(oben, (QStringList{"Abstellraum", "Dach", "keller", "Öhrli", "Ost", "Zimmer"}));
    QStringList kinder;
    for (int i = 0; i < e.TreeView1->topLevelItem(1)->childCount(); ++i)
        kinder << e.TreeView1->topLevelItem(1)->child(i)->text(0);
    EXPECT_EQ(kinder, (QStringList{"älter", "Bad", "x", "Zug"}));
}

TEST_F(Editor, MovingOverThePropertiesFrameHidesTheIconPreview) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 14, "12");
    Einmask8 e(k);
    oeffne(e, 0);
    taste(e, 1);
    e.mnuEigenschaften_Click();
    ASSERT_FALSE(e.Frame11->isHidden());
    e.Image7->show();
    e.Image8->show();
    const QPoint punkt(5, e.Frame11->height() - 5);
    QMouseEvent bewegung(QEvent::MouseMove, punkt, e.Frame11->mapToGlobal(punkt), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
    QApplication::sendEvent(e.Frame11, &bewegung);
    EXPECT_TRUE(e.Image7->isHidden());
    EXPECT_TRUE(e.Image8->isHidden());
}

TEST_F(Editor, LiveReleaseGoesToThePressedKeyOnly) {
    sim::Steuergeraet sim;
    auto csc = std::make_shared<sim::SimTcp>(sim, u.uhr);
    k.link.Csc = csc;
    k.link.ComArt = 1;
    Schnittstelle_setzen(k.link);
    k.link.HostNameIP = "127.0.0.1";
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 30, "20");
    geraet(0, 1, 14, "");
    {
        Einmask8 e(k);
        oeffne(e, 0);
        taste(e, 5);
        e.mnuOn_Click();
        // Closing with a device without address selected still releases the
        // key at the address it was pressed on.
        e.Image3_Click(1);
        csc->gesendet.clear();
        e.Command5_Click();
        EXPECT_EQ(csc->gesendet, "Y042A0002" + Pruefsumme("Y042A0002") + "\r");
        EXPECT_TRUE(u.melder.gezeigt.empty());
        EXPECT_EQ(e.result(), QDialog::Accepted);
    }
    // Reopened: nothing is held, so "Taste lösen" sends nothing.
    Einmask8 e(k);
    oeffne(e, 0);
    csc->gesendet.clear();
    e.mnuOff_Click();
    EXPECT_EQ(csc->gesendet, "");
    // A short pulse holds nothing either: no release follows it.
    taste(e, 5);
    e.mnuShort_Click();
    csc->gesendet.clear();
    e.mnuOff_Click();
    EXPECT_EQ(csc->gesendet, "");
    EXPECT_TRUE(u.melder.gezeigt.empty());
}

// The device-type choices and the app properties lie over the editor's other
// controls: they hide them and take the clicks in their area.
TEST_F(Editor, RaisedPanelsHideWhatLiesBeneath) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 14, "12");
    geraet(0, 1, 30, "12");
    p.Dateityp = "910";
    Einmask8 e(k);
    e.show();
    oeffne(e, 0);
    auto pruefen = [&](QWidget* flaeche) {
        QApplication::processEvents();
        for (const auto& f : rir::test::deckt_ab(e, *flaeche)) ADD_FAILURE() << f;
    };
    e.mnuChoose_Click();
    pruefen(e.Frame4);
    QTest::mouseClick(e.Command8, Qt::LeftButton);
    e.mnuChooseEnocean_Click();
    pruefen(e.Frame9);
    QTest::mouseClick(e.Command19, Qt::LeftButton);
    e.Image3_Click(1);
    e.Akt_Tastennummer = 5;
    e.mnuEigenschaften_Click();
    pruefen(e.Frame11);
}

// The copy and paste buttons of a device carry pictures drawn in code, told
// apart at a glance, and no sign a font may lack.
TEST_F(Editor, ClipboardButtonsShowTwoDifferentPictures) {
    Einmask8 e(k);
    for (QPushButton* b : {e.Command12, e.Command4}) {
        EXPECT_TRUE(b->text().isEmpty()) << b->objectName().toStdString();
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
        EXPECT_FALSE(b->toolTip().isEmpty());
    }
    const QImage kopieren = e.Command12->icon().pixmap(16, 16).toImage();
    const QImage einfuegen = e.Command4->icon().pixmap(16, 16).toImage();
    EXPECT_NE(kopieren, einfuegen);
}

// Emptying the location box is refused as the combination dialog refuses an
// empty location: the stored text comes back, so the tree, "Neu", "Import"
// and the saved file keep the combination and everything in it.
TEST_F(Editor, EmptyLocationIsRefusedAndTheOldTextComesBack) {
    kombi(0, "EG", "Flur", 15);
    kombi(1, "OG", "Bad", 15);
    geraet(0, 0, 14, "5");
    p.Tasten_Text[0] = "Licht";
    p.Tasten_LED[0] = 13;
    p.BaugruppeText[3] = "Modul";
    Einmask8 e(k);
    oeffne(e, 0);
    e.Text2->setFocus();
    e.Text2->selectAll();
    QTest::keyClick(e.Text2, Qt::Key_Backspace);
    EXPECT_EQ(e.Text2->text(), "");
    EXPECT_EQ(p.Kombi_Standort[0], "EG");
    // Leaving the box (Return here) brings the text back with the refusal.
    QTest::keyClick(e.Text2, Qt::Key_Return);
    EXPECT_EQ(e.Text2->text(), "EG");
    EXPECT_EQ(u.melder.letzter_text(), "Eingabe erforderlich");
    // Also when the next button acts before the box is left.
    e.Text2->selectAll();
    QTest::keyClick(e.Text2, Qt::Key_Delete);
    u.melder.gezeigt.clear();
    e.Command10_Click();
    EXPECT_EQ(e.Text2->text(), "EG");
    ASSERT_EQ(u.melder.gezeigt.size(), 2u);
    EXPECT_EQ(u.melder.gezeigt[0].text, "Eingabe erforderlich");
    EXPECT_EQ(p.Kombi_Bezeichnung[0], "Flur");   // the import was refused
    QTest::keyClicks(e.Text2, "-Nord");
    EXPECT_EQ(p.Kombi_Standort[0], "EG-Nord");
    int kinder = 0;
    for (int i = 0; i < e.TreeView1->topLevelItemCount(); ++i) kinder += e.TreeView1->topLevelItem(i)->childCount();
    EXPECT_EQ(kinder, 2);
    e.Command5_Click();

    const auto q = test::gespeichert_und_geladen(p);
    EXPECT_EQ(q->Kombi_Standort[0], "EG-Nord");
    EXPECT_EQ(q->Apparat_Adresse[0], "5");
    EXPECT_EQ(q->Tasten_Text[0], "Licht");
    EXPECT_EQ(q->Tasten_LED[0], 13);
    EXPECT_EQ(q->Kombi_Standort[1], "OG");
}

// A file whose first combination has no location still shows every later one,
// and "Import" overwrites none of them.
TEST_F(Editor, CombinationsBehindOneWithoutLocationStayInTheTree) {
    kombi(1, "OG", "Bad", 15);
    kombi(2, "UG", "Keller", 15);
    geraet(2, 0, 14, "5");
    p.BaugruppeText[3] = "Modul";
    Einmask8 e(k);
    std::vector<std::string> texte;
    for (int i = 0; i < e.TreeView1->topLevelItemCount(); ++i)
        for (int j = 0; j < e.TreeView1->topLevelItem(i)->childCount(); ++j)
            texte.push_back(e.TreeView1->topLevelItem(i)->child(j)->text(0).toStdString());
    EXPECT_EQ(texte, (std::vector<std::string>{"Bad", "Keller"}));
    e.Command10_Click();
    EXPECT_EQ(u.melder.letzter_text(), "Import nicht zulässig, wenn schon Kombinationen bestehen. Bitte löschen Sie "
                                       "alle Kombinationen oder erstellen Sie ein neues Projekt.");
    EXPECT_EQ(p.Kombi_Standort[1], "OG");
    EXPECT_EQ(p.Apparat_Adresse[2 * 16], "5");
}

// Key paste follows its menu item: with nothing copied the button is off, and
// its handler leaves the chosen key as it is.
TEST_F(Editor, KeyPasteNeedsACopiedKey) {
    kombi(0, "EG", "Flur", 15);
    geraet(0, 0, 14, "5");
    p.Tasten_Text[1] = "Licht";
    p.Tasten_LED[1] = 13;
    p.Taste_Ausgang[21][3] = 2;
    p.App_Taste[21].Anzeige = "3";
    Einmask8 e(k);
    oeffne(e, 0);
    taste(e, 1);
    EXPECT_TRUE(e.Command31->isEnabled());
    EXPECT_FALSE(e.Command32->isEnabled());
    EXPECT_FALSE(e.mnuKeyPaste->isEnabled());
    e.Command32_Click();
    e.Command5_Click();
    const auto q = test::gespeichert_und_geladen(p);
    EXPECT_EQ(q->Tasten_Text[1], "Licht");
    EXPECT_EQ(q->Tasten_LED[1], 13);
    EXPECT_EQ(q->Taste_Ausgang[21][3], 2);
    EXPECT_EQ(q->App_Taste[21].Anzeige, "3");

    // Copied: offered until it is pasted once.
    e.Command31_Click();
    EXPECT_TRUE(e.Command32->isEnabled());
    taste(e, 2);
    EXPECT_TRUE(e.Command32->isEnabled());
    e.Command32_Click();
    EXPECT_EQ(p.Tasten_Text[2], "Licht");
    EXPECT_EQ(p.Taste_Ausgang[22][3], 2);
    EXPECT_FALSE(e.Command32->isEnabled());
    EXPECT_FALSE(e.mnuKeyPaste->isEnabled());
}

// The key slots a 40 or 78 borrows from the next position leave with it when
// its type changes, so a device placed there later starts with empty slots.
TEST_F(Editor, ThermostatTypeChangeTakesItsBorrowedSlots) {
    kombi(0, "EG", "Wohnen", 15);
    geraet(0, 0, 40, "");
    Einmask8 e(k);
    oeffne(e, 0);
    e.Combo_LED[2]->setCurrentIndex(7);
    e.Combo_LED_Click(2);
    ASSERT_EQ(p.Tasten_LED[10], 7);
    p.Tasten_Text[12] = "Soll";
    p.Tasten_Text[2] = "Eigen";
    e.mnuChoose_Click();
    e.Image4_Click(13);   // a four-key push-button
    EXPECT_EQ(p.Apparat_Anzahl[0], "1");
    e.Image3_Click(1);
    e.Image4_Click(13);
    EXPECT_EQ(e.Combo_LED[2]->currentIndex(), kLedKeine);
    EXPECT_EQ(e.TTxt[2]->text(), "");
    e.Command5_Click();
    const auto q = test::gespeichert_und_geladen(p);
    for (int j = 8; j < 16; ++j) {
        EXPECT_EQ(q->Tasten_LED[j], kLedKeine) << j;
        EXPECT_EQ(q->Tasten_Text[j], "") << j;
    }
    EXPECT_EQ(q->Tasten_Text[2], "Eigen");   // the position's own slots stay
    // A 40 that becomes a 78 keeps them: both have four addresses.
    kombi(1, "EG", "Küche", 15);
    geraet(1, 0, 78, "");
    p.Tasten_LED[128 + 9] = 5;
    e.Baum_aufbauen();
    oeffne(e, 1);
    e.Image4_Click(39);
    EXPECT_EQ(p.Tasten_LED[128 + 9], 5);
}

// "Neu" takes only a number without location and device: one that merely
// lost its mark in the file is kept, and "Abbrechen" leaves the project as
// it was.
TEST_F(Editor, NewAndCancelLeaveAnUnmarkedCombinationAlone) {
    kombi(0, "EG", "Flur", 15);
    kombi(1, "OG", "Bad", 15);
    p.Kombi_belegt[1] = 0;
    geraet(1, 0, 14, "5");
    geraet(1, 3, 30, "8");
    p.Tasten_Text[128] = "Licht";
    Einmask8 e(k);
    EXPECT_EQ(e.Naechste_Kombi, 2);
    oeffne(e, 1);
    const std::string vorher = Projektdatei_erzeugen(p, "910");
    e.Command9_Click();
    EXPECT_EQ(k.auswahl.Akt_Kombi, 2);
    e.Command14_Click();
    EXPECT_EQ(Projektdatei_erzeugen(p, "910"), vorher);
    // The location box still edits the combination it shows.
    e.Text2->setFocus();
    QTest::keyClicks(e.Text2, "2");
    EXPECT_EQ(p.Kombi_Standort[1], "OG2");
    EXPECT_EQ(p.Kombi_Standort[2], "");
}

// Showing data never changes it: texts longer than a box holds stay whole,
// and a count that does not fit the type is shown as stored.
TEST_F(Editor, ShowingLeavesLongTextsAndStoredCountsAlone) {
    const std::string ort(40000, 'O'), bez(40000, 'B'), text(40000, 'T');
    kombi(0, ort, bez, 15);
    geraet(0, 0, 14, "5");
    geraet(0, 1, 40, "20");
    p.Apparat_Anzahl[1] = "1";
    p.Tasten_Text[0] = text;
    p.Tasten_Text[9] = text;
    Einmask8 e(k);
    oeffne(e, 0);
    e.Image3_Click(1);
    EXPECT_EQ(e.Text5->text(), "1");
    e.Image3_Click(0);
    e.Command5_Click();
    const auto q = test::gespeichert_und_geladen(p);
    EXPECT_EQ(q->Kombi_Standort[0], ort);
    EXPECT_EQ(q->Kombi_Bezeichnung[0], bez);
    EXPECT_EQ(q->Tasten_Text[0], text);
    EXPECT_EQ(q->Tasten_Text[9], text);
    EXPECT_EQ(q->Apparat_Anzahl[1], "1");
}

// A touch panel whose address is no bus address shows its keys by number.
TEST_F(Editor, TouchPanelKeysOfADamagedAddress) {
    kombi(0, "EG", "Panel", 16);
    for (const char* adresse : {"-1", "1000000000", "x"}) {
        SCOPED_TRACE(adresse);
        geraet(0, 0, 79, adresse);
        Einmask8 e(k);
        oeffne(e, 0);
        for (int t = 0; t < 24; ++t)
            if (!e.Command15[t]->isHidden()) EXPECT_EQ(e.Command15[t]->text(), QString::number(t));
    }
    geraet(0, 0, 79, "255");
    Einmask8 e(k);
    oeffne(e, 0);
    EXPECT_EQ(e.Command15[3]->text(), "GR 63F");
    EXPECT_EQ(e.Command15[4]->text(), "4");   // input 1024 does not exist
}

TEST_F(Editor, TreeOpensWhatTheKeysSelectAndShowsItsFocus) {
    kombi(0, "Keller", "Abstellraum");
    kombi(1, "Dach", "Wetter");
    kombi(2, "Keller", "Zimmer");
    Einmask8 e(k);
    test::aktiv_zeigen(e);
    // The tree shows its focus before anything is chosen, and choosing opens nothing yet.
    EXPECT_TRUE(test::fokus_sichtbar(e, e.TreeView1));
    ASSERT_TRUE(test::hin_tabben(e, e.TreeView1));
    EXPECT_TRUE(e.Frame2->isHidden());
    auto runter = [&](Qt::Key taste = Qt::Key_Down) {
        QTest::keyClick(e.TreeView1, taste);
        return e.TreeView1->currentItem()->text(0).toStdString();
    };
    // Dach > Wetter (1), Keller > Abstellraum (0), Zimmer (2): the combination
    // shown is the one selected; a location keeps what was open.
    EXPECT_EQ(runter(), "Wetter");
    EXPECT_EQ(k.auswahl.Akt_Kombi, 1);
    EXPECT_TRUE(e.Frame2->isVisible());
    EXPECT_EQ(runter(), "Keller");
    EXPECT_EQ(k.auswahl.Akt_Kombi, 1);
    EXPECT_EQ(runter(), "Abstellraum");
    EXPECT_EQ(k.auswahl.Akt_Kombi, 0);
    EXPECT_EQ(e.Text3->text(), "Abstellraum");
    EXPECT_EQ(runter(), "Zimmer");
    EXPECT_EQ(k.auswahl.Akt_Kombi, 2);
    EXPECT_EQ(runter(Qt::Key_Up), "Abstellraum");
    EXPECT_EQ(k.auswahl.Akt_Kombi, 0);
    EXPECT_EQ(e.Frame3->title(), "Kombination Keller - Abstellraum");
    // Return opens the selected node again: its grid starts at position 0.
    k.p().Akt_Position = 3;
    QTest::keyClick(e.TreeView1, Qt::Key_Return);
    EXPECT_EQ(k.p().Akt_Position, 0);
    EXPECT_TRUE(e.isVisible());
    // Display fields of the open combination are no Tab stops.
    for (QWidget* w : test::tab_runde(e)) {
        auto* f = qobject_cast<QLineEdit*>(w);
        EXPECT_FALSE(f && f->isReadOnly()) << w->objectName().toStdString();
    }
}
