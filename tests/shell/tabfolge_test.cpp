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
#include "devices/geraetetypen.h"
#include "fenster_registrieren.h"
#include "link/dienste/uhrpanel.h"
#include "shell/datei.h"
#include "shell/gruss.h"
#include "shell/haupt.h"
#include "tastatur.h"
#include "texte_passen.h"

using namespace rir;
using namespace rir::test;

namespace {

// A project whose installation shows the panels the keys are typed into:
// four keys in one column and in two, a display thermostat, the camera keys,
// a touch panel and an 8-input module.
void projekt_mit_panels(Umgebung& u) {
    kleines_projekt(u);
    Projekt& p = u.k.p();
    struct Apparat {
        int typ, layout;
        const char* adresse;
    };
    const Apparat apparate[] = {{14, 4, "20"}, {22, 4, "21"}, {40, 4, "22"}, {93, 16, "30"}, {79, 16, "40"}, {72, 16, "50"}};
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

TEST(Tabfolge, JedesFensterDesStartersInJedemZustand) {
    Umgebung u;
    projekt_mit_panels(u);
    fenster_registrieren(u.k);
    const auto namen = u.k.starter.namen();
    for (const auto& name : namen) {
        SCOPED_TRACE(name);
        fenster_registrieren(u.k);
        std::vector<std::string> befunde;
        bool gesehen = false;
        QTimer::singleShot(0, [&] {
            QApplication::processEvents();
            auto* w = QApplication::activeModalWidget();
            if (!w) return;
            gesehen = true;
            ohne_weitere_fenster(u.k);
            befunde = tabfolge_aller_zustaende(*w);
            if (auto* d = qobject_cast<QDialog*>(w)) d->done(QDialog::Rejected);
            else w->hide();
        });
        u.k.starter.oeffnen(name, u.k, nullptr);
        while (auto* rest = QApplication::activeModalWidget()) {
            if (auto* d = qobject_cast<QDialog*>(rest)) d->done(QDialog::Rejected);
            else rest->hide();
        }
        EXPECT_TRUE(gesehen) << name << ": Fenster nicht geöffnet";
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

} // namespace
