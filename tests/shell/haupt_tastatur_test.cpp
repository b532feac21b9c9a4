// The main window by keys alone, on the small screen: the whole menu bar,
// the pictures under "Infos", and the keyboard back where it was after a
// window or a box opened from it closed.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "fenster_registrieren.h"
#include "link/dienste/monitorpanel.h"
#include "platform/meldung.h"
#include "shell/bilder.h"
#include "shell/haupt.h"
#include "tastatur.h"
#include "texte_passen.h"
#include "zugriffstaste.h"

using namespace rir;
using namespace rir::test;

namespace {

// A key as the user types it: an open menu takes it, else the control that
// has the focus.
void taste(Qt::Key t, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* ziel = QApplication::activePopupWidget();
    if (!ziel) ziel = QApplication::focusWidget();
    if (!ziel) ziel = QApplication::activeWindow();
    ASSERT_NE(ziel, nullptr);
    QTest::keyClick(ziel, t, m);
}

// What the window system does once a window closed (activation) is done.
void nachlaufen() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The windows the main window opens, recorded instead of shown.
struct Hauptfenster : ::testing::Test {
    Umgebung u;
    std::vector<std::string> geoeffnet;
    std::unique_ptr<Haupt> h;

    Hauptfenster() {
        kleines_projekt(u);
        fenster_registrieren(u.k);
        for (const std::string& n : u.k.starter.namen())
            u.k.starter.registrieren(n, [this, n](Kontext&, QWidget*) { geoeffnet.push_back(n); });
        h = std::make_unique<Haupt>(u.k);
        aktiv_zeigen(*h);
    }
    QPushButton* knopf(const char* name) { return h->findChild<QPushButton*>(QString::fromLatin1(name)); }
};

} // namespace

// F10 puts the bar in its keyboard mode: from the first menu the arrows walk
// every item of the bar, and Return opens the one highlighted, never the
// button that had the focus before.
TEST_F(Hauptfenster, F10UndPfeileErreichenJedenEintragDerMenueleiste) {
    QMenuBar* leiste = h->menuBar();
    const QList<QAction*> eintraege = leiste->actions();
    const std::map<std::string, std::string> fenster{
        {"start_storentimer", "Storentimer"}, {"System_Optionen", "Setup"},
        {"mnu_Zeige_Fotos", "Fotos"},         {"Update", "Bootloader"},
        {"Sonnenrechner", "Uhr_Astro_Rechner"}, {"Touchpanel_Mnu", "Touchpanel_Referenz"},
        {"IP_Kameras_Mnu", "IP_Kameras"},     {"InfoRIRazer", "Infofenster"}};
    QPushButton* neustart = knopf("Command6");   // "Zust&and bei Neustart..."
    // The menu last: an open menu leaves the offscreen platform without an
    // active window once it closed, which a real desktop does not.
    std::vector<int> folge;
    for (int i = 1; i < eintraege.size(); ++i) folge.push_back(i);
    folge.push_back(0);
    for (int i : folge) {
        QAction* a = eintraege[i];
        SCOPED_TRACE(a->objectName().toStdString());
        geoeffnet.clear();
        u.melder.antworten = {Knopf::Nein};   // the restart asks first
        neustart->setFocus();
        taste(Qt::Key_F10);
        ASSERT_EQ(leiste->activeAction(), eintraege.front());
        EXPECT_EQ(QApplication::focusWidget(), leiste);
        for (int r = 0; r < i; ++r) taste(Qt::Key_Right);
        ASSERT_EQ(leiste->activeAction(), a);
        taste(Qt::Key_Return);
        if (a->menu()) {
            // Return opens it; Escape closes it, the bar keeps the keys, and
            // Escape again gives them back.
            EXPECT_TRUE(a->menu()->isVisible());
            taste(Qt::Key_Escape);
            EXPECT_EQ(QApplication::focusWidget(), leiste);
            taste(Qt::Key_Escape);
        } else if (a->objectName() == "mnu_ResetMaster") {
            ASSERT_FALSE(u.melder.gezeigt.empty());
            EXPECT_EQ(u.melder.gezeigt.back().titel, "Neustart VEVavezov?");
        } else {
            EXPECT_EQ(geoeffnet, std::vector<std::string>{fenster.at(a->objectName().toStdString())});
        }
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // The keys are back where they were.
        EXPECT_EQ(QApplication::focusWidget(), neustart);
    }
}

// Every item of the bar has its access key, once in the bar: in the bar's
// keyboard mode the letter highlights it and Return opens it.
TEST_F(Hauptfenster, JederEintragDerMenueleisteHatSeineZugriffstaste) {
    QMenuBar* leiste = h->menuBar();
    std::set<QChar> buchstaben;
    for (QAction* a : leiste->actions()) {
        SCOPED_TRACE(a->text().toStdString());
        const QString text = a->text();
        const auto amp = text.indexOf(QLatin1Char('&'));
        ASSERT_TRUE(amp >= 0 && amp + 1 < text.size()) << "keine Zugriffstaste";
        const QChar b = text[amp + 1].toUpper();
        EXPECT_TRUE(buchstaben.insert(b).second) << "doppelt: " << QString(b).toStdString();
        // The menu's own way is walked above; the restart asks first.
        if (a->menu() || a->objectName() == "mnu_ResetMaster") continue;
        geoeffnet.clear();
        knopf("Dateien")->setFocus();
        taste(Qt::Key_F10);
        ASSERT_EQ(QApplication::focusWidget(), leiste);
        QTest::keyClicks(leiste, QString(b).toLower());
        ASSERT_EQ(leiste->activeAction(), a);
        taste(Qt::Key_Return);
        EXPECT_EQ(geoeffnet.size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), knopf("Dateien"));
    }
}

// The two pictures under "Infos" are Tab stops with a visible focus; Return
// and Space open their windows.
TEST_F(Hauptfenster, BilderUnterInfosMitTasten) {
    auto* wetter = h->findChild<Bild*>(QStringLiteral("Image1"));
    auto* touch = h->findChild<Bild*>(QStringLiteral("Image2"));
    ASSERT_TRUE(wetter && touch);
    EXPECT_TRUE(fokus_sichtbar(*h, wetter));
    ASSERT_TRUE(hin_tabben(*h, wetter));
    taste(Qt::Key_Return);
    ASSERT_TRUE(hin_tabben(*h, touch));
    taste(Qt::Key_Space);
    EXPECT_EQ(geoeffnet, (std::vector<std::string>{"Wetterdisplay", "Touchpanel_Referenz"}));
    EXPECT_EQ(QApplication::focusWidget(), touch);
}

namespace {

// Keys typed into the next modal window once it is up.
void im_naechsten_fenster(std::function<void()> tun) {
    QTimer::singleShot(0, [tun = std::move(tun)] {
        QApplication::processEvents();
        tun();
    });
}

} // namespace

// After a window opened from the main window closes, the main window has the
// keyboard again, on the button that opened it; after the file window's name
// export too (it names the file it wrote).
TEST(HauptfensterFokus, NachEinemFensterHatDerOeffnendeKnopfDieTasten) {
    Umgebung u;
    kleines_projekt(u);
    fenster_registrieren(u.k);
    SkriptDialoge dialoge;
    Haupt h(u.k);
    h.anzeige.dialoge = &dialoge;
    aktiv_zeigen(h);

    auto* neustart = h.findChild<QPushButton*>(QStringLiteral("Command6"));
    neustart->setFocus();
    std::string offen;
    im_naechsten_fenster([&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        offen = w->objectName().toStdString();
        taste(Qt::Key_Escape);
    });
    taste(Qt::Key_Return);
    nachlaufen();
    EXPECT_EQ(offen, "Actmask_init");
    EXPECT_EQ(QApplication::activeWindow(), &h);
    EXPECT_EQ(QApplication::focusWidget(), neustart);

    // "&Daten...", then Ctrl+Alt+Return on "P&rojekt speichern unter...".
    auto* daten = h.findChild<QPushButton*>(QStringLiteral("Dateien"));
    daten->setFocus();
    const std::string ziel = u.pfad("namen.iel");
    dialoge.export_antworten.push_back(ziel);
    im_naechsten_fenster([&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->objectName(), QStringLiteral("Datei"));
        ASSERT_TRUE(hin_tabben(*w, w->findChild<QWidget*>(QStringLiteral("Command1"))));
        taste(Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    });
    taste(Qt::Key_Return);
    nachlaufen();
    EXPECT_TRUE(gibt_es(ziel));
    EXPECT_NE(u.melder.letzter_text().find(ziel), std::string::npos) << u.melder.letzter_text();
    EXPECT_EQ(QApplication::activeWindow(), &h);
    EXPECT_EQ(QApplication::focusWidget(), daten);
}

// A box shown over a window gives it the keyboard back when it is answered,
// on the control that had it.
TEST(HauptfensterFokus, NachEinerMeldungHatDasFensterDieTasten) {
    Umgebung u;
    fenster_registrieren(u.k);
    Haupt h(u.k);
    aktiv_zeigen(h);
    auto* daten = h.findChild<QPushButton*>(QStringLiteral("Dateien"));
    daten->setFocus();
    QtMelder melder;
    for (Knoepfe k : {Knoepfe::OK, Knoepfe::JaNein}) {
        im_naechsten_fenster([] { taste(Qt::Key_Return); });
        melder.zeigen(Meldung{"Zeichen ersetzt", k, Symbol::Information, "Test", 0});
        nachlaufen();
        EXPECT_EQ(QApplication::activeWindow(), &h);
        EXPECT_EQ(QApplication::focusWidget(), daten);
    }
}

// The monitor's panel has the keys as it opens, on its first field; its
// heading is read, not typed into, and no Tab stop.
TEST_F(Hauptfenster, MonitorpanelHatDenFokusUndSeineUeberschriftIstKeinTabstopp) {
    knopf("Dateien")->setFocus();
    h->monitorpanel().start_anzeigen();
    auto* panel = &h->monitorpanel();
    QWidget* erstes = panel->findChild<QWidget*>(QStringLiteral("Filter(0)"));
    EXPECT_EQ(QApplication::focusWidget(), erstes);
    auto* ueberschrift = panel->findChild<QWidget*>(QStringLiteral("Text2"));
    for (QWidget* w : tab_runde(*h)) EXPECT_NE(w, ueberschrift);
    h->monitorpanel().ende_anzeigen();
}

// F10 highlights the first menu at once, before any menu was ever opened:
// the bar's picture shows where the arrows are.
TEST(HauptfensterFokus, F10HebtDasErsteMenueSofortHervor) {
    Umgebung u;
    fenster_registrieren(u.k);
    Haupt h(u.k);
    aktiv_zeigen(h);
    QMenuBar* leiste = h.menuBar();
    auto* daten = h.findChild<QPushButton*>(QStringLiteral("Dateien"));
    daten->setFocus();
    const QRect erstes = leiste->actionGeometry(leiste->actions().front());
    const QImage vorher = leiste->grab(erstes).toImage();
    taste(Qt::Key_F10);
    ASSERT_EQ(QApplication::focusWidget(), leiste);
    EXPECT_NE(leiste->grab(erstes).toImage(), vorher) << "F10: nothing highlighted";
    // The highlight moves with the arrow.
    const QRect zweites = leiste->actionGeometry(leiste->actions().at(1));
    const QImage zweites_vorher = leiste->grab(zweites).toImage();
    taste(Qt::Key_Right);
    EXPECT_NE(leiste->grab(zweites).toImage(), zweites_vorher);
    EXPECT_EQ(leiste->grab(erstes).toImage(), vorher);
    taste(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), daten);
}

// A window opened from the menu bar by keys: once it closes, the control
// that had the keys before has them again, visibly; a window the main window
// opened with the keys nowhere leaves them on its first control.
TEST(HauptfensterFokus, NachEinemFensterAusDemMenueHatEinSichtbaresFeldDieTasten) {
    Umgebung u;
    kleines_projekt(u);
    fenster_registrieren(u.k);
    Haupt h(u.k);
    aktiv_zeigen(h);
    auto* daten = h.findChild<QPushButton*>(QStringLiteral("Dateien"));
    for (const bool vorher_fokus : {true, false}) {
        SCOPED_TRACE(vorher_fokus ? "from a button" : "with the keys nowhere");
        if (vorher_fokus) daten->setFocus();
        else if (QApplication::focusWidget()) QApplication::focusWidget()->clearFocus();
        std::string offen;
        im_naechsten_fenster([&] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            offen = w->objectName().toStdString();
            taste(Qt::Key_Escape);
        });
        // "Sonnen-In&fo"
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &h, Qt::Key_F10);
        taste(Qt::Key_F);
        taste(Qt::Key_Return);
        nachlaufen();
        EXPECT_EQ(offen, "Uhr_Astro_Rechner");
        EXPECT_EQ(QApplication::activeWindow(), &h);
        QWidget* fokus = QApplication::focusWidget();
        ASSERT_NE(fokus, nullptr);
        EXPECT_TRUE(fokus->isVisible() && fokus->isEnabled()) << fokus->objectName().toStdString();
        EXPECT_EQ(qobject_cast<QMenuBar*>(fokus), nullptr);
        if (vorher_fokus) EXPECT_EQ(fokus, daten);
    }
}

// Alt with a letter that is no access key types nothing into a box.
TEST_F(Hauptfenster, AltMitEinemBuchstabenOhneZugriffstasteTipptNichts) {
    h->monitorpanel().start_anzeigen();
    auto* filter = h->findChild<QLineEdit*>(QStringLiteral("Filter(0)"));
    ASSERT_EQ(QApplication::focusWidget(), filter);
    QTest::keyClicks(filter, "12");
    QTest::keyClick(filter, Qt::Key_Y, Qt::AltModifier);
    QTest::keyClick(filter, Qt::Key_Y, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(filter->text(), "12");
    // AltGr types as before (Ctrl+Alt on some systems).
    QTest::keyClick(filter, Qt::Key_At, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(filter->text(), "12@");
    h->monitorpanel().ende_anzeigen();
}

// The monitor's event list is a Tab stop: its help says to copy events from
// it, and the keys select and copy there.
TEST_F(Hauptfenster, EreignislisteDesMonitorsNimmtDieTastenUndKopiert) {
    h->monitorpanel().start_anzeigen();
    auto* liste = h->findChild<QPlainTextEdit*>(QStringLiteral("Terminal_Fenster"));
    ASSERT_NE(liste, nullptr);
    liste->setPlainText(QStringLiteral("I012 03 ein\nI013 04 aus"));
    const auto runde = tab_runde(*h);
    EXPECT_NE(std::find(runde.begin(), runde.end(), liste), runde.end());
    ASSERT_TRUE(hin_tabben(*h, liste));
    EXPECT_TRUE(fokus_sichtbar(*h, liste));
    ASSERT_TRUE(hin_tabben(*h, liste));
    QApplication::clipboard()->clear();
    QTest::keyClick(liste, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(liste, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("I012 03 ein\nI013 04 aus"));
    // Typing changes nothing there.
    QTest::keyClicks(liste, "x");
    EXPECT_EQ(liste->toPlainText(), QStringLiteral("I012 03 ein\nI013 04 aus"));
    h->monitorpanel().ende_anzeigen();
}

// The sequencer's button has an access key that reads as its letter.
TEST_F(Hauptfenster, SequenzerMitAltC) {
    auto* sequenzer = knopf("Setup_uhr");
    EXPECT_EQ(sequenzer->text(), QStringLiteral("S&chaltuhr- Sequenzer..."));
    knopf("Dateien")->setFocus();
    test::zugriff(*h, Qt::Key_C);
    EXPECT_EQ(geoeffnet, std::vector<std::string>{"Form_Setup_uhr"});
}
