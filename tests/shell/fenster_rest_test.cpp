/*
 * Opens the picture window, the event search and the touch panel reference on a test context and
 * checks what they show. Each test writes its values into the project behind k before it
 * constructs the window, then finds the controls by object name and works them with clicks or by
 * setting the index. The expected texts follow from the way inputs are numbered, four to a device
 * address, and from the order of the outputs in the list.
 */
#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "platform/meldung.h"
#include "platform/twips.h"
#include "shell/backref_fenster.h"
#include "shell/fotos.h"
#include "shell/infofenster.h"
#include "shell/touchpanel.h"
#include "shell/touchpanel_fenster.h"

using namespace rir;

namespace {

// The order of the members matters: s needs the path from dir, and k is built from m, u and s.
// They are destroyed in reverse, so the context goes before the objects it was given.
struct Fenster : ::testing::Test {
    QTemporaryDir dir;
    SkriptMelder m;
    TestUhr u;
    Einstellungsspeicher s{dir.filePath("s.ini")};
    Kontext k{m, u, s, 11};

    template <class T = QWidget> T* finde(QWidget& w, const char* name) {
        // Records a failure and still returns the null pointer, since the ASSERT macros can't be
        // used in a function that returns a value. The message names the missing control.
        auto* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Saves a picture of the window when RIR_BILDER names a folder.
    static void ablegen(QWidget& w, const char* name) {
        const QByteArray ordner = qgetenv("RIR_BILDER");
        if (!ordner.isEmpty()) w.grab().save(QDir(QString::fromLocal8Bit(ordner)).filePath(QString::fromLatin1(name)));
    }
};

// How many different colours a widget's picture has: a blank area has one or two.
int farben(QWidget& w) {
    const QImage bild = w.grab().toImage();
    QSet<QRgb> f;
    // Looks at every second pixel in both directions, a quarter of the picture. The result is
    // therefore a lower bound, which suits the checks for "more than n colours".
    for (int y = 0; y < bild.height(); y += 2)
        for (int x = 0; x < bild.width(); x += 2) f.insert(bild.pixel(x, y));
    return static_cast<int>(f.size());
}

} // namespace

TEST_F(Fenster, FotosTabsShowTheirFramesInOrder) {
    Fotos f(k);
    EXPECT_EQ(f.objectName(), "Fotos");
    EXPECT_EQ(f.windowTitle(), "Schemas der Baugruppen");
    auto* tabs = finde<QTabBar>(f, "TabStrip1");
    ASSERT_EQ(tabs->count(), 11);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(f.sichtbarer_Rahmen(), 1);

    // Frame number for each tab, from left to right. The order is not the numeric one: the third
    // tab shows frame 8, and the last tab shows frame 0.
    const int erwartet[] = {1, 2, 8, 3, 4, 5, 10, 6, 7, 9, 0};
    for (int t = 0; t < 11; ++t) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(t).center());
        ASSERT_EQ(tabs->currentIndex(), t);
        EXPECT_EQ(f.sichtbarer_Rahmen(), erwartet[t]) << "tab " << t + 1;
        // exactly one frame in view, at 240/960 twips; the others at the far left edge
        for (int r = 0; r < 11; ++r) {
            auto* fr = finde<QGroupBox>(f, QStringLiteral("Frame1(%1)").arg(r).toLatin1().constData());
            // Which frame is in view is a matter of its position: the chosen one has its left edge
            // at 240 twips, the others at 13080, with the same top. Checking all eleven after each
            // click also finds a frame left behind by the tab before.
            const int links = r == erwartet[t] ? twips(240) : twips(13080);
            EXPECT_EQ(fr->pos(), QPoint(links, twips(960))) << "frame " << r;
        }
    }
    EXPECT_EQ(finde<QGroupBox>(f, "Frame1(3)")->title(), "QELdim-L4 (und300)");
    EXPECT_EQ(finde<QGroupBox>(f, "Frame1(0)")->title(), "VEV (Manuelle Schaltuhrauswahl)");
    EXPECT_EQ(tabs->tabText(10), "VEV");
}

TEST_F(Fenster, FotosOpensOnTheChosenPageOnce) {
    struct Fall { int wahl; int reiter; int rahmen; };
    // Foto_Auswahl counts tabs from 1, so 4 opens index 3 with frame 3, and 11 opens index 10 with
    // frame 0. The values 0 and 12 lie outside 1 to 11 and fall back to the first page.
    for (const Fall& fall : {Fall{4, 3, 3}, Fall{11, 10, 0}, Fall{1, 0, 1}, Fall{0, 0, 1}, Fall{12, 0, 1}}) {
        k.p().Foto_Auswahl = static_cast<u8>(fall.wahl);
        Fotos f(k);
        EXPECT_EQ(finde<QTabBar>(f, "TabStrip1")->currentIndex(), fall.reiter) << fall.wahl;
        EXPECT_EQ(f.sichtbarer_Rahmen(), fall.rahmen) << fall.wahl;
        // Opening uses up the choice by setting it back to 1; otherwise the next window would open
        // on the old page again.
        EXPECT_EQ(k.p().Foto_Auswahl, 1);
        // opened again, without a caller choosing, it is on the first page
        Fotos g(k);
        EXPECT_EQ(g.sichtbarer_Rahmen(), 1);
    }
}

TEST_F(Fenster, FotosPicturesAreDrawn) {
    Fotos f(k);
    f.resize(f.size());
    auto* tabs = finde<QTabBar>(f, "TabStrip1");
    for (int t = 0; t < 11; ++t) {
        tabs->setCurrentIndex(t);
        const int r = Fotos_Rahmen(t + 1);
        for (int b = 0; b < 2; ++b) {
            // Frame r holds the pictures 2r and 2r + 1, so frame 8 has 16 and 17. Frame 0 has 0
            // and 1.
            const QString name = QStringLiteral("Image1(%1)").arg(r == 0 ? b : 2 * r + b);
            auto* bild = f.findChild<QWidget*>(name);
            ASSERT_NE(bild, nullptr) << name.toStdString();
            // Seven colours or more can't come from an empty area, which has one or two, so the
            // picture must really have been painted.
            EXPECT_GT(farben(*bild), 6) << name.toStdString();
        }
        ablegen(f, QStringLiteral("fotos_%1.png").arg(t + 1, 2, 10, QLatin1Char('0')).toLatin1().constData());
    }
    // the clock-choice page: each key labelled on both push-buttons, four lines, the note
    const QStringList texte = {"Schaltuhr 1 Montag...Sonntag", "Schaltuhr 1 täglich", "Schaltuhr 2 Montag...Sonntag",
                               "Schaltuhr 2 täglich"};
    // Eight labels for four texts: 0 to 3 belong to one push-button and 4 to 7 repeat them for the
    // other.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(finde<QLabel>(f, QStringLiteral("Label1(%1)").arg(i).toLatin1().constData())->text(), texte[i % 4]);
    for (int i = 0; i < 4; ++i) {
        auto* linie = finde<QWidget>(f, QStringLiteral("Line1(%1)").arg(i).toLatin1().constData());
        EXPECT_GT(linie->width(), twips(300));
    }
    EXPECT_EQ(finde<QLabel>(f, "Label2")->text(), "Gleiche Schaltuhr gemeinsam nutzbar");
}

TEST_F(Fenster, BackrefOpensOnTheFirstOutputAndCoarseButtonsOnlySelect) {
    k.p().Kombi_Standort[0] = "EG";
    k.p().Apparat_Typ[0] = 14;   // a one-address device
    k.p().Apparat_Adresse[0] = "3";
    k.p().Apparat_Anzahl[0] = "1";
    // Input 12 is the first key of address 3, as 3 * 4 + 0 = 12. Dimmer 0 stands at index 512 of
    // the list, after the 512 relay outputs.
    k.p().Taste_Dimmer[12][0][kAuf] = 1;
    Backref b(k);
    EXPECT_EQ(b.windowTitle(), "Ereignissuche");
    auto* combo = finde<QComboBox>(b, "Combo1");
    auto* text = finde<QPlainTextEdit>(b, "Text2");
    ASSERT_EQ(combo->count(), 656);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(text->toPlainText(), "Anzeige des Suchergebnisses...");
    EXPECT_TRUE(finde<QLabel>(b, "Label1")->text().contains("entsprechendenAusgang"));

    // The dimmers start at 512 and the next group at 640, which is 512 + 128. Command4 comes again
    // at the end so that the search below runs on dimmer 0. Until then the placeholder text must
    // stay, as these buttons start no search.
    const std::pair<const char*, int> grob[] = {{"Command4", 512}, {"Command5", 640}, {"Command3", 0}, {"Command4", 512}};
    for (const auto& [knopf, index] : grob) {
        QTest::mouseClick(finde<QPushButton>(b, knopf), Qt::LeftButton);
        EXPECT_EQ(combo->currentIndex(), index) << knopf;
        EXPECT_EQ(text->toPlainText(), "Anzeige des Suchergebnisses...");
    }
    QTest::mouseClick(finde<QPushButton>(b, "Command1"), Qt::LeftButton);
    // Only the place has a text. Name and key text are empty, but their separators remain.
    EXPECT_EQ(text->toPlainText(), "i3: EG -  - \n");
    combo->setCurrentIndex(1);
    QTest::mouseClick(finde<QPushButton>(b, "Command1"), Qt::LeftButton);
    // A search without a hit clears the field: neither the earlier result nor the placeholder may
    // stay.
    EXPECT_EQ(text->toPlainText(), "");
}

TEST_F(Fenster, TouchpanelWindowShowsTheReport) {
    k.p().Ausgangsname[0] = "Küche";
    k.p().Kombi_Standort[1] = "OG";
    // Text 128 is the first key of combination 1, whose place is set above: each combination has
    // 16 devices with 8 key texts each.
    k.p().Tasten_Text[128] = "Licht";
    Touchpanel_Referenz t(k);
    EXPECT_EQ(t.windowTitle(), "Touchpanel Adressen-Referenz");
    const auto bericht = Touchpanel_erstellen(k.p());
    // Puts a line feed after each line, the last one included, as the window does; the comparison
    // is exact.
    auto als_text = [](const std::vector<std::string>& z) {
        QString s;
        for (const auto& l : z) s += QString::fromStdString(l) + "\n";
        return s;
    };
    EXPECT_EQ(finde<QPlainTextEdit>(t, "Text1")->toPlainText(), als_text(bericht.tasten));
    EXPECT_EQ(finde<QPlainTextEdit>(t, "Text2")->toPlainText(), als_text(bericht.rueckmeldungen));
    // A key of a combination without any device address reaches no input.
    EXPECT_TRUE(finde<QPlainTextEdit>(t, "Text1")->toPlainText().contains("   Licht ---> keine Adresse"));
}

// The reference never gives a key of an unaddressed device the group of the
// next device, which a panel programmed from it would then fire.
TEST_F(Fenster, TouchpanelWindowNumbersNoKeyFromANeighbour) {
    Projekt& p = k.p();
    p.Kombi_Standort[0] = "EG";
    p.Kombi_Bezeichnung[0] = "Flur";
    for (int pos : {0, 1, 2}) {
        p.Apparat_Typ[pos] = 14;
        p.Apparat_Anzahl[pos] = "1";
        p.Tasten_Text[pos * 8] = "Taste " + std::to_string(pos);
    }
    p.Apparat_Adresse[0] = "10";
    p.Apparat_Adresse[2] = "12";
    Touchpanel_Referenz t(k);
    const QString text = finde<QPlainTextEdit>(t, "Text1")->toPlainText();
    // Address 10 gives group 28 and address 12 gives group 30. The device between them has a key
    // text but no address, so it must get no number at all.
    EXPECT_TRUE(text.contains("   Taste 0 ---> GR  28\n"));
    EXPECT_TRUE(text.contains("   Taste 1 ---> keine Adresse\n"));
    EXPECT_TRUE(text.contains("   Taste 2 ---> GR  30\n"));
    // The number of the third device may appear once only; a second one would mean that the key
    // without an address had taken it over.
    EXPECT_EQ(text.count("GR  30"), 1);
}

// Actions of an input that no device of the tree carries still switch the
// output: the search lists them, marked as such.
TEST_F(Fenster, BackrefListsInputsWithoutADevice) {
    Projekt& p = k.p();
    p.Kombi_Standort[0] = "EG";
    p.Apparat_Typ[0] = 14;
    p.Apparat_Adresse[0] = "3";
    p.Apparat_Anzahl[0] = "1";
    // Input 13 is the second key of address 3, which the device in the tree carries. Input 241 is
    // the second key of address 60, which no device has, so it is listed as "Taste 2". Their
    // action values differ, 2 and 1, and both count as hits.
    p.Taste_Ausgang[13][5] = 2;
    p.Taste_Ausgang[4 * 60 + 1][5] = 1;   // set in the four-key editor
    p.EingangText[4 * 60 + 1] = "Garage";
    p.Taste_Ausgang[4 * 70][6] = 1;       // another output
    Backref b(k);
    auto* combo = finde<QComboBox>(b, "Combo1");
    combo->setCurrentIndex(5);
    QTest::mouseClick(finde<QPushButton>(b, "Command1"), Qt::LeftButton);
    // The device's line comes first, then the input without a device. Input 280 acts on output 6
    // and must not appear in the search for output 5.
    EXPECT_EQ(finde<QPlainTextEdit>(b, "Text2")->toPlainText(),
              "i3: EG -  - \ni60: Eingang ohne Apparat im Baum - Taste 2 - Garage\n");
}
