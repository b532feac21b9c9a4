// Tab follows what each window draws: in every window the program opens, in
// every state its choices and panels show, Tab goes from each control to the
// next one drawn and round again, skipping none.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <tuple>

#include "../tree/tree_fixture.h"
#include "app/kamera.h"
#include "devices/geraetetypen.h"
#include "fenster_registrieren.h"
#include "link/dienste/uhrpanel.h"
#include "shell/datei.h"
#include "shell/gruss.h"
#include "shell/haupt.h"
#include "tastatur.h"
#include "texte_passen.h"
#include "tree/einmask8.h"
#include "wiedergeladen.h"
#include "zugriffstaste.h"

using namespace rir;
using namespace rir::test;

namespace {

// A project whose installation shows the panels the keys are typed into:
// four keys in one column and in two, a display thermostat, the camera keys,
// a touch panel, an 8-input module, a radio rocker whose keys 3 and 4 are
// drawn left of 1 and 2, and an infrared sender with keys all over its
// picture; in the four-key editor the first module's texts and LED lists in
// two columns. (Tab goes through them by key number, not as drawn.)
void projekt_mit_panels(Umgebung& u) {
    kleines_projekt(u);
    Projekt& p = u.k.p();
    p.TasterTyp[0] = 5;
    struct Apparat {
        int typ, layout;
        const char* adresse;
    };
    const Apparat apparate[] = {{14, 4, "20"}, {22, 4, "21"}, {40, 4, "22"}, {93, 16, "30"}, {79, 16, "40"},
                                {72, 16, "50"}, {84, 4, "60"}, {71, 16, "70"}};
    int n = 1;
    for (const Apparat& a : apparate) {
        kombi_setzen(p, n, "Haus", "Panel " + std::to_string(n), a.layout);
        geraet_setzen(p, n, 0, a.typ, a.adresse, std::to_string(Geraetetyp_von(a.typ)->adressen));
        ++n;
    }
}


// Every state a user reaches by the window's choices, as he reaches it: each
// tick and option button changed by Space, each list stepped down by the
// arrow, each tab page and tree entry gone to; and each panel the window
// raises only on request shown on its own. The Tab order is checked in each.
void alle_zustaende(QWidget& fenster, std::vector<std::string>& befunde) {
    // A state that shows the same controls in the same places as the one
    // checked before is not checked again.
    std::vector<std::tuple<QWidget*, QRect, bool>> zuletzt;
    auto pruefen = [&](const std::string& wo) {
        QApplication::processEvents();
        std::vector<std::tuple<QWidget*, QRect, bool>> jetzt;
        for (QWidget* w : fenster.findChildren<QWidget*>())
            if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(&fenster))
                jetzt.emplace_back(w, QRect(w->mapTo(&fenster, QPoint()), w->size()), w->isEnabled());
        if (jetzt == zuletzt) return;
        zuletzt = std::move(jetzt);
        for (const auto& b : tabfolge_befunde(fenster)) befunde.push_back(b + (wo.empty() ? "" : " (" + wo + ")"));
    };
    pruefen({});
    // Panels raised over the window on request.
    for (auto* panel : fenster.findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        if (!panel->isHidden()) continue;
        panel->show();
        panel->raise();
        pruefen(panel->objectName().toStdString() + " gezeigt");
        panel->hide();
    }
    std::vector<QPointer<QWidget>> wahlen;
    for (QWidget* w : fenster.findChildren<QWidget*>())
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QTabBar*>(w) || qobject_cast<QTreeWidget*>(w))
            wahlen.emplace_back(w);
    for (const QPointer<QWidget>& w : wahlen) {
        if (!w || !w->isVisible() || !w->isEnabled() || !fenster.isVisible()) continue;
        w->setFocus(Qt::TabFocusReason);
        if (fenster.focusWidget() != w) continue;
        const std::string wo = w->objectName().toStdString();
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            QTest::keyClick(w, Qt::Key_Space);
            pruefen(wo + " mit der Leertaste");
            continue;
        }
        int schritte = 6;
        if (auto* c = qobject_cast<QComboBox*>(w)) schritte = std::min(schritte, c->count() - 1);
        if (auto* t = qobject_cast<QTabBar*>(w)) schritte = t->count() - 1;
        if (qobject_cast<QTreeWidget*>(w)) schritte = 12;
        for (int i = 0; i < schritte && w && w->isVisible() && fenster.isVisible(); ++i) {
            w->setFocus(Qt::TabFocusReason);
            QTest::keyClick(w, qobject_cast<QTabBar*>(w) ? Qt::Key_Right : Qt::Key_Down);
            pruefen(wo + " " + std::to_string(i + 1) + " Schritte weiter");
        }
    }
}

std::vector<std::string> tabfolge_aller_zustaende(QWidget& fenster) {
    std::vector<std::string> befunde;
    alle_zustaende(fenster, befunde);
    std::sort(befunde.begin(), befunde.end());
    befunde.erase(std::unique(befunde.begin(), befunde.end()), befunde.end());
    return befunde;
}

// While a window is checked, the windows its choices would open stay shut:
// each is one of the windows checked on its own.
void ohne_weitere_fenster(Kontext& k) {
    for (const auto& n : k.starter.namen()) k.starter.registrieren(n, [](Kontext&, QWidget*) {});
}

// Every window of the launcher: the windows the main window's buttons and
// menus open and those the editors open by name, the contract test's among
// them, each opened as they open it.
TEST(Tabfolge, JedesFensterDesStartersInJedemZustand) {
    Umgebung u;
    projekt_mit_panels(u);
    fenster_registrieren(u.k);
    const auto namen = u.k.starter.namen();
    for (const auto& name : namen) {
        SCOPED_TRACE(name);
        fenster_registrieren(u.k);
        const auto befunde = fenster_pruefen(u.k, name, [&u](QWidget& w) {
            ohne_weitere_fenster(u.k);
            return tabfolge_aller_zustaende(w);
        });
        for (const auto& b : befunde) ADD_FAILURE() << b;
    }
}

// The windows the program opens itself: the main window with its clock
// panel, the welcome window and the file window.
TEST(Tabfolge, HauptfensterWillkommenUndDateifenster) {
    Umgebung u;
    projekt_mit_panels(u);
    fenster_registrieren(u.k);
    ohne_weitere_fenster(u.k);
    Haupt h(u.k);
    aktiv_zeigen(h);
    for (const auto& b : tabfolge_aller_zustaende(h)) ADD_FAILURE() << b;
    h.uhrpanel().anzeigen();
    for (const auto& b : tabfolge_aller_zustaende(h)) ADD_FAILURE() << "Uhr: " << b;
    h.hide();
    Gruss g(u.k);
    aktiv_zeigen(g);
    for (const auto& b : tabfolge_aller_zustaende(g)) ADD_FAILURE() << b;
    g.hide();
    Datei d(u.k);
    aktiv_zeigen(d);
    for (const auto& b : tabfolge_aller_zustaende(d)) ADD_FAILURE() << b;
}

// Opens the launcher's window `name` and lets `bedienen` work it by keys.
void im_fenster(Kontext& k, const std::string& name, const std::function<void(QWidget&)>& bedienen) {
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        QApplication::processEvents();
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        gesehen = true;
        // What a key pressed in the wrong place would open stays shut.
        ohne_weitere_fenster(k);
        bedienen(*w);
        if (w->isVisible()) {
            ADD_FAILURE() << name << " blieb offen";
            if (auto* d = qobject_cast<QDialog*>(w)) d->done(QDialog::Rejected);
        }
    });
    k.starter.oeffnen(name, k, nullptr);
    EXPECT_TRUE(gesehen) << name;
}

// Tab from the control that has the focus: the name of the one it reaches.
std::string weiter(QWidget& fenster) {
    QWidget* w = tab(fenster);
    return w ? w->objectName().toStdString() : "(niemand)";
}

void tippen(QWidget& fenster, const QString& text) { QTest::keyClicks(fenster.focusWidget(), text); }

// Fields that stand beside a choice come right after it, and what is typed
// there by keys is stored: the astronomical time's offset after its choice
// and each limit's time after its tick.
TEST(TabfolgeFelderNebenEinerWahl, AstroOffsetAndLimitsFollowTheirChoice) {
    Umgebung u;
    kleines_projekt(u);
    fenster_registrieren(u.k);
    u.k.auswahl.Akt_Schaltzeit = 3;
    im_fenster(u.k, "Uhr_Astro", [](QWidget& w) {
        auto* modus = w.findChild<QWidget*>("Combo_Astro");
        modus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(modus, Qt::Key_End);   // "Sonnenuntergang + Zufall"
        EXPECT_EQ(weiter(w), "Command1");
        EXPECT_EQ(weiter(w), "Command4");
        EXPECT_EQ(weiter(w), "Option3(0)");
        QTest::keyClick(w.focusWidget(), Qt::Key_Down);   // "Früher": the offset appears beside it
        EXPECT_EQ(weiter(w), "Text15");
        tippen(w, "01.00.00");
        EXPECT_EQ(weiter(w), "Check1");
        QTest::keyClick(w.focusWidget(), Qt::Key_Space);   // the early limit appears beside its tick
        EXPECT_EQ(weiter(w), "Text16");
        tippen(w, "17.30.00");
        EXPECT_EQ(weiter(w), "Option4(0)");
        EXPECT_EQ(weiter(w), "Check2");
        QTest::keyClick(w.focusWidget(), Qt::Key_Space);
        EXPECT_EQ(weiter(w), "Text17");
        tippen(w, "21.45.00");
        EXPECT_EQ(weiter(w), "Option5(0)");
        // The random shifts beside the frame of the sun time.
        EXPECT_EQ(weiter(w), "Check3");
        QTest::keyClick(w.focusWidget(), Qt::Key_Space);
        EXPECT_EQ(weiter(w), "Text18");
        tippen(w, "00.10.00");
        EXPECT_EQ(weiter(w), "Check4");
        zugriff(w, Qt::Key_O);   // "&OK"
    });
    const auto q = gespeichert_und_geladen(u.k.p());
    EXPECT_EQ(q->Uhr_Astro_Modus[3], 5);
    EXPECT_EQ(q->Uhr_Versatz_Art[3], 1);
    EXPECT_EQ(q->Uhr_Versatz[3], "01.00.00");
    EXPECT_EQ(q->Uhr_Limite_frueh[3], "17.30.00");
    EXPECT_EQ(q->Uhr_Limite_spaet[3], "21.45.00");
    EXPECT_EQ(q->Uhr_Zufall_frueh[3], "00.10.00");
    EXPECT_EQ(q->Uhr_Zufall_spaet[3], "");
}

// The staircase timers: "Zeit 1" right after "Startfunktion 1", along the row.
TEST(TabfolgeFelderNebenEinerWahl, TimerTimesFollowTheirFunctionsAlongTheRow) {
    Umgebung u;
    kleines_projekt(u);
    fenster_registrieren(u.k);
    im_fenster(u.k, "Timer_trepp", [](QWidget& w) {
        w.findChild<QWidget*>("Txtbox_timerbez(1)")->setFocus(Qt::TabFocusReason);
        tippen(w, "Treppe Nord");
        EXPECT_EQ(weiter(w), "Tevent(4)");
        EXPECT_EQ(weiter(w), "Ttime(3)");
        tippen(w, "00.02.30");
        EXPECT_EQ(weiter(w), "Tevent(5)");
        EXPECT_EQ(weiter(w), "Ttime(4)");
        tippen(w, "00.01.00");
        EXPECT_EQ(weiter(w), "Tevent(6)");
        zugriff(w, Qt::Key_S);   // "&Schliessen"
    });
    const auto q = gespeichert_und_geladen(u.k.p());
    EXPECT_EQ(q->Timername[1], "Treppe Nord");
    EXPECT_EQ(q->Timer_Zeit[3], "00.02.30");
    EXPECT_EQ(q->Timer_Zeit[4], "00.01.00");
}

// The cameras: each camera's key lists in its row, after its ticks.
TEST(TabfolgeFelderNebenEinerWahl, CameraKeyListsStandInTheirRow) {
    Umgebung u;
    kleines_projekt(u);
    Projekt& p = u.k.p();
    p.Dateityp = "910";
    kombi_setzen(p, 1, "Haus", "Kameras", 16);
    geraet_setzen(p, 1, 0, 93, "30", "6");
    p.Tasten_Text[128] = "Einfahrt";
    p.Tasten_Text[129] = "Garten";
    fenster_registrieren(u.k);
    im_fenster(u.k, "IP_Kameras", [](QWidget& w) {
        w.findChild<QWidget*>("Check7(0)")->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(weiter(w), "Combo2(0)");
        QTest::keyClick(w.focusWidget(), Qt::Key_Down);   // "Einfahrt"
        EXPECT_EQ(weiter(w), "Combo3(0)");
        QTest::keyClick(w.focusWidget(), Qt::Key_Down);
        QTest::keyClick(w.focusWidget(), Qt::Key_Down);   // "Garten"
        EXPECT_EQ(weiter(w), "Command4(0)");
        EXPECT_EQ(weiter(w), "Check1(1)");
        zugriff(w, Qt::Key_O);   // "&OK"
    });
    const auto q = gespeichert_und_geladen(p);
    const Kamera_Einstellungen e = Kamera_lesen(*q, 0);
    EXPECT_EQ(e[10], "120");
    EXPECT_EQ(e[12], "Einfahrt");
    EXPECT_EQ(e[11], "121");
    EXPECT_EQ(e[13], "Garten");
}

// The display thermostat: its LED lists, which stand under headings of their
// own rather than under the key texts, one after another as they stand, top
// to bottom, after its key texts; then its picture and its button.
TEST(TabfolgeFelderNebenEinerWahl, ThermostatLedListsAsDrawn) {
    Umgebung u;
    kleines_projekt(u);
    Projekt& p = u.k.p();
    kombi_setzen(p, 1, "Haus", "Thermostat", 4);
    geraet_setzen(p, 1, 0, 40, "22", std::to_string(Geraetetyp_von(40)->adressen));
    fenster_registrieren(u.k);
    ohne_weitere_fenster(u.k);
    Einmask8 e(u.k);
    aktiv_zeigen(e);
    // The tree by keys: the location, then its combination.
    ASSERT_TRUE(hin_tabben(e, e.TreeView1));
    QTest::keyClick(e.TreeView1, Qt::Key_Down);
    if (e.TreeView1->currentItem() && e.TreeView1->currentItem()->childCount() > 0)
        QTest::keyClick(e.TreeView1, Qt::Key_Down);
    ASSERT_TRUE(e.TTxt[2]->isVisible());
    ASSERT_TRUE(hin_tabben(e, e.TTxt[0]));
    EXPECT_EQ(weiter(e), "TTxt(1)");
    EXPECT_EQ(weiter(e), "TTxt(2)");
    // Each list reached n-th gets the n-th entry: what is stored tells the order.
    int n = 0;
    for (const char* liste : {"Combo_LED(2)", "Combo_LED(3)", "Combo_LED(1)", "Combo_LED(0)"}) {
        EXPECT_EQ(weiter(e), liste);
        QTest::keyClick(e.focusWidget(), Qt::Key_Home);
        for (int i = 0; i < n; ++i) QTest::keyClick(e.focusWidget(), Qt::Key_Down);
        ++n;
    }
    EXPECT_EQ(weiter(e), "Image2");
    EXPECT_EQ(weiter(e), "Command15(8)");
    const auto q = gespeichert_und_geladen(p);
    const int basis = 128 + 8;   // combination 1, position 0, the lists' second set of slots
    EXPECT_EQ(q->Tasten_LED[basis + 2], 0);
    EXPECT_EQ(q->Tasten_LED[basis + 3], 1);
    EXPECT_EQ(q->Tasten_LED[basis + 1], 2);
    EXPECT_EQ(q->Tasten_LED[basis + 0], 3);
}

} // namespace
