// Every window, opened as the program opens it, shows where the keyboard is:
// a control of it has the focus, its first field or its default button, and
// the focus can be seen before the first Tab.
#include <gtest/gtest.h>
#include <map>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QImage>
#include <QPainter>
#include <QStyleOptionButton>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "fenster_registrieren.h"
#include "link/dienste/monitorpanel.h"
#include "link/dienste/uhrpanel.h"
#include "shell/datei.h"
#include "shell/gruss.h"
#include "shell/haupt.h"
#include "tastatur.h"
#include "texte_passen.h"

using namespace rir;
using namespace rir::test;

namespace {

// One line when the window shows no focus.
std::vector<std::string> fokus_zu_sehen(QWidget& fenster) {
    const std::string name = fenster.objectName().toStdString();
    QWidget* f = QApplication::focusWidget();
    if (!f || f->window() != &fenster) return {name + ": kein Element hat den Fokus"};
    const QRect feld(f->mapTo(&fenster, QPoint(-2, -2)), f->size() + QSize(4, 4));
    const QImage mit = fenster.grab(feld).toImage();
    // A default button shows as the one Return presses, with the focus or without.
    auto* knopf = qobject_cast<QPushButton*>(f);
    const bool standard = knopf && knopf->isDefault();
    if (standard) knopf->setDefault(false);
    f->clearFocus();
    const QImage ohne = fenster.grab(feld).toImage();
    f->setFocus();
    if (standard) knopf->setDefault(true);
    if (mit == ohne) return {name + "/" + f->objectName().toStdString() + ": der Fokus ist nicht zu sehen"};
    return {};
}

TEST(Fokus, JedesFensterDesStartersZeigtSeinenFokus) { jedes_fenster_pruefen(fokus_zu_sehen); }

// In the welcome window Return presses the button the focus frames ("Weiter"
// with the focus elsewhere); the frames of the default button and of the
// focus must still not look alike, so the user sees which is which.
TEST(Fokus, WillkommenUnterscheidetVorgabeUndFokus) {
    Umgebung u;
    Gruss g(u.k);
    aktiv_zeigen(g);
    auto* ok = g.findChild<QPushButton*>(QStringLiteral("OK"));
    auto* beenden = g.findChild<QPushButton*>(QStringLiteral("Command5"));
    ASSERT_TRUE(ok && beenden);
    beenden->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(ok->isDefault());
    EXPECT_TRUE(beenden->isDefault());
    ok->setFocus(Qt::TabFocusReason);
    // One button drawn three ways, so only the frames differ.
    auto zeichnen = [&](bool vorgabe, bool fokus) {
        QStyleOptionButton o;
        o.initFrom(ok);
        o.text = ok->text();
        o.state &= ~QStyle::State_HasFocus;
        o.features = QStyleOptionButton::None;
        if (vorgabe) o.features |= QStyleOptionButton::DefaultButton;
        if (fokus) o.state |= QStyle::State_HasFocus;
        QImage bild(ok->size(), QImage::Format_ARGB32);
        bild.fill(Qt::white);
        QPainter p(&bild);
        ok->style()->drawControl(QStyle::CE_PushButton, &o, &p, ok);
        return bild;
    };
    const QImage schlicht = zeichnen(false, false), vorgabe = zeichnen(true, false), fokus = zeichnen(false, true);
    EXPECT_NE(vorgabe, schlicht);
    EXPECT_NE(fokus, schlicht);
    EXPECT_NE(vorgabe, fokus);
    EXPECT_NE(zeichnen(true, true), vorgabe);
}

// The windows the program opens without the launcher, and the main window
// again after a dialog closed.
TEST(Fokus, HauptfensterWillkommenUndDateifensterZeigenIhrenFokus) {
    Umgebung u;
    kleines_projekt(u);
    fenster_registrieren(u.k);
    Gruss g(u.k);
    Datei d(u.k);
    for (QWidget* w : std::initializer_list<QWidget*>{&g, &d}) {
        SCOPED_TRACE(w->objectName().toStdString());
        aktiv_zeigen(*w);
        for (const auto& b : fokus_zu_sehen(*w)) ADD_FAILURE() << b;
        w->hide();
    }
    Haupt h(u.k);
    aktiv_zeigen(h);
    for (const auto& b : fokus_zu_sehen(h)) ADD_FAILURE() << b;
    // A dialog opened from it and closed with Escape.
    QTimer::singleShot(0, [] {
        if (auto* w = QApplication::activeModalWidget()) QTest::keyClick(w, Qt::Key_Escape);
    });
    u.k.starter.oeffnen("Infofenster", u.k, &h);
    aktiv_zeigen(h);
    for (const auto& b : fokus_zu_sehen(h)) ADD_FAILURE() << b;
}

} // namespace

namespace {
// The access keys a window shows: button, label (with a buddy), tab and menu
// bar captions, of the controls that can be seen and used. One line per key used more than once.
std::vector<std::string> doppelte_zugriffstasten(QWidget& fenster) {
    std::map<int, std::vector<std::string>> tasten;
    auto merken = [&](const QString& text, const QString& wer) {
        const QKeySequence k = QKeySequence::mnemonic(text);
        if (!k.isEmpty()) tasten[k[0].toCombined()].push_back(wer.toStdString());
    };
    for (QWidget* w : fenster.findChildren<QWidget*>()) {
        // A control a panel covers is disabled meanwhile: its key does nothing.
        if (!w->isVisibleTo(&fenster) || !w->isEnabled()) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) merken(b->text(), b->objectName());
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) merken(l->text(), l->objectName());
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) merken(t->tabText(i), t->objectName() + "/" + t->tabText(i));
        else if (auto* m = qobject_cast<QMenuBar*>(w))
            for (QAction* a : m->actions())
                if (a->isVisible() && a->isEnabled()) merken(a->text(), "Menü " + a->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w); g && g->isCheckable()) merken(g->title(), g->objectName());
    }
    std::vector<std::string> befunde;
    for (const auto& [taste, wer] : tasten) {
        if (wer.size() < 2) continue;
        std::string z = fenster.objectName().toStdString() + ": " +
                        QKeySequence(taste).toString(QKeySequence::NativeText).toStdString() + " für";
        for (const auto& w : wer) z += " " + w;
        befunde.push_back(z);
    }
    return befunde;
}
} // namespace

TEST(Zugriffstasten, JedesFensterDesStartersVergibtJedeNurEinmal) { jedes_fenster_pruefen(doppelte_zugriffstasten); }

TEST(Zugriffstasten, HauptfensterMitJedemPanel) {
    Umgebung u;
    kleines_projekt(u);
    fenster_registrieren(u.k);
    Haupt h(u.k);
    aktiv_zeigen(h);
    for (const auto& b : doppelte_zugriffstasten(h)) ADD_FAILURE() << b;
    h.uhrpanel().anzeigen();
    for (const auto& b : doppelte_zugriffstasten(h)) ADD_FAILURE() << "Uhr: " << b;
    h.monitorpanel().start_anzeigen();
    for (const auto& b : doppelte_zugriffstasten(h)) ADD_FAILURE() << "Monitor: " << b;
}

TEST(Zugriffstasten, F10UndAltAlleinFuehrenZurMenueleiste) {
    Umgebung u;
    fenster_registrieren(u.k);
    Haupt h(u.k);
    aktiv_zeigen(h);
    auto* leiste = h.menuBar();
    ASSERT_FALSE(leiste->actions().isEmpty());
    QAction* erstes = leiste->actions().front();
    ASSERT_NE(erstes->menu(), nullptr);
    auto* daten = h.findChild<QWidget*>(QStringLiteral("Dateien"));

    // F10 highlights the first menu as Alt does; Return opens it, Escape
    // closes it, the window stays, and Escape gives the keys back.
    daten->setFocus();
    QTest::keyClick(daten, Qt::Key_F10);
    EXPECT_EQ(leiste->activeAction(), erstes);
    EXPECT_EQ(QApplication::focusWidget(), leiste);
    QTest::keyClick(leiste, Qt::Key_Return);
    EXPECT_TRUE(erstes->menu()->isVisible());
    QTest::keyClick(erstes->menu(), Qt::Key_Escape);
    EXPECT_FALSE(erstes->menu()->isVisible());
    EXPECT_TRUE(h.isVisible());
    QTest::keyClick(leiste, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), daten);

    // Alt alone highlights the first menu; Return opens it.
    daten->setFocus();
    QTest::keyClick(daten, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(leiste->activeAction(), erstes);
    QTest::keyClick(leiste, Qt::Key_Return);
    EXPECT_TRUE(erstes->menu()->isVisible());
    QTest::keyClick(erstes->menu(), Qt::Key_Escape);
}
