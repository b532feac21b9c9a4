// A panel raised over a window's controls takes them out of use while it is
// shown, and gives every one of them back as the window wants it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <QTest>

#include "platform/fenster/abdeckung.h"
#include "tastatur.h"

using namespace rir;

namespace {

QPushButton* knopf_bei(QWidget* in, const char* name, int x, int y) {
    auto* b = new QPushButton(name, in);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setGeometry(x, y, 60, 24);
    return b;
}

// A window with controls beneath the panel's place and beside it:
// "Unten1" and a group with "Innen" lie beneath, "Daneben" and the
// group's "Aussen" do not.
struct Fenster {
    QDialog d;
    QPushButton* daneben = knopf_bei(&d, "Daneben", 300, 10);
    QPushButton* unten1 = knopf_bei(&d, "Unten1", 10, 10);
    QPushButton* unten2 = knopf_bei(&d, "Unten2", 10, 40);
    QLineEdit* feld = new QLineEdit(&d);
    QGroupBox* gruppe = new QGroupBox("Gruppe", &d);
    QPushButton* innen = knopf_bei(gruppe, "Innen", 10, 20);
    QPushButton* aussen = knopf_bei(gruppe, "Aussen", 200, 20);
    QGroupBox* panel = new QGroupBox("Panel", &d);
    QPushButton* im_panel = knopf_bei(panel, "ImPanel", 10, 20);
    QPushButton* zu = knopf_bei(panel, "Zu", 100, 20);

    Fenster() {
        d.resize(400, 200);
        feld->setObjectName("Feld");
        feld->setGeometry(10, 70, 100, 22);
        gruppe->setGeometry(10, 100, 290, 60);   // partly beneath the panel
        panel->setGeometry(0, 0, 200, 170);
        panel->setAutoFillBackground(true);
        panel->hide();
        QObject::connect(zu, &QPushButton::clicked, panel, &QWidget::hide);
    }
};

std::vector<QWidget*> runde(QDialog& d) {
    auto r = test::tab_runde(d);
    std::sort(r.begin(), r.end());
    return r;
}

bool enthaelt(const std::vector<QWidget*>& v, QWidget* w) { return std::find(v.begin(), v.end(), w) != v.end(); }

} // namespace

TEST(Abdeckung, CoveredControlsRestAndComeBackAsTheWindowWantsThem) {
    Fenster f;
    abdeckend(f.panel);
    f.unten2->setEnabled(false);   // disabled by the window before the panel shows
    test::aktiv_zeigen(f.d);
    f.unten1->setFocus();

    f.panel->show();
    // Everything beneath is out of use and out of the Tab order; the focus
    // that lay beneath went into the panel.
    for (QWidget* w : {static_cast<QWidget*>(f.unten1), static_cast<QWidget*>(f.unten2),
                       static_cast<QWidget*>(f.feld), static_cast<QWidget*>(f.innen)}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(abgedeckt(w)) << w->objectName().toStdString();
    }
    EXPECT_TRUE(f.daneben->isEnabled());
    EXPECT_TRUE(f.aussen->isEnabled());   // the group lies only partly beneath: its other control stays
    EXPECT_EQ(QApplication::focusWidget(), f.im_panel);
    const auto halt = runde(f.d);
    for (QWidget* w : {static_cast<QWidget*>(f.unten1), static_cast<QWidget*>(f.feld), static_cast<QWidget*>(f.innen)})
        EXPECT_FALSE(enthaelt(halt, w)) << w->objectName().toStdString() << " ist unter der Fläche ein Tab-Halt";
    EXPECT_TRUE(enthaelt(halt, f.daneben));
    EXPECT_TRUE(enthaelt(halt, f.im_panel));
    // A covered button's access key does not act.
    int geklickt = 0;
    f.unten1->setText("&Unten");
    QObject::connect(f.unten1, &QPushButton::clicked, [&] { ++geklickt; });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(geklickt, 0);

    // Closed by the keyboard from inside: everything is back as it was,
    // the control disabled before stays disabled, the focus goes back.
    f.zu->setFocus();
    QTest::keyClick(f.zu, Qt::Key_Space);
    ASSERT_TRUE(f.panel->isHidden());
    EXPECT_TRUE(f.unten1->isEnabled());
    EXPECT_FALSE(f.unten2->isEnabled());
    EXPECT_TRUE(f.feld->isEnabled());
    EXPECT_TRUE(f.innen->isEnabled());
    EXPECT_FALSE(abgedeckt(f.unten1));
    EXPECT_EQ(QApplication::focusWidget(), f.unten1);
    EXPECT_EQ(f.feld->focusPolicy(), Qt::StrongFocus);
}

TEST(Abdeckung, WhatTheWindowChangesBeneathHoldsAfterThePanel) {
    Fenster f;
    abdeckend(f.panel);
    test::aktiv_zeigen(f.d);
    f.unten2->setEnabled(false);
    f.panel->show();
    // The window enables one control and disables another beneath the panel:
    // neither is usable while the panel is shown; afterwards both are as the
    // window set them last. So is a control inside a group the window turned off and on.
    f.unten2->setEnabled(true);
    f.unten1->setEnabled(false);
    f.gruppe->setEnabled(false);
    f.gruppe->setEnabled(true);
    EXPECT_FALSE(f.unten2->isEnabled());
    EXPECT_FALSE(f.innen->isEnabled());
    EXPECT_TRUE(f.aussen->isEnabled());
    f.panel->hide();
    EXPECT_TRUE(f.unten2->isEnabled());
    EXPECT_FALSE(f.unten1->isEnabled());
    EXPECT_TRUE(f.innen->isEnabled());
}

TEST(Abdeckung, APanelOverAPanelAndADialogPanel) {
    Fenster f;
    auto* hilfe = new QGroupBox("Hilfe", &f.d);
    hilfe->setGeometry(150, 0, 240, 100);   // over part of the panel and over "Daneben"
    hilfe->hide();
    auto* dialog = new QGroupBox("Dialog", &f.d);
    dialog->setGeometry(250, 150, 100, 40);   // beside everything
    auto* dialog_feld = new QLineEdit(dialog);
    dialog_feld->setGeometry(5, 5, 80, 22);
    dialog->hide();
    abdeckend(f.panel);
    abdeckend(hilfe);
    abdeckend(dialog, {.ganzes_fenster = true});
    test::aktiv_zeigen(f.d);

    f.panel->show();
    hilfe->show();   // shown later, it lies above the panel and is usable
    EXPECT_TRUE(hilfe->isEnabled());
    EXPECT_FALSE(f.zu->isEnabled());        // the panel's part beneath the help
    EXPECT_TRUE(f.im_panel->isEnabled());
    EXPECT_FALSE(f.daneben->isEnabled());
    EXPECT_FALSE(f.unten1->isEnabled());    // still beneath the panel
    hilfe->hide();
    EXPECT_TRUE(f.zu->isEnabled());
    EXPECT_TRUE(f.daneben->isEnabled());
    EXPECT_FALSE(f.unten1->isEnabled());    // the panel still covers it
    f.panel->hide();
    EXPECT_TRUE(f.unten1->isEnabled());

    // A dialog inside the window: the whole window waits, its own box has the focus.
    f.daneben->setFocus();
    dialog->show();
    for (QWidget* w : {static_cast<QWidget*>(f.daneben), static_cast<QWidget*>(f.unten1),
                       static_cast<QWidget*>(f.gruppe), static_cast<QWidget*>(f.panel)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), dialog_feld);
    EXPECT_EQ(test::tab(f.d), dialog_feld);   // Tab stays inside
    dialog->hide();
    EXPECT_TRUE(f.daneben->isEnabled());
    EXPECT_TRUE(f.panel->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f.daneben);
}

// The window lays out, shows, moves and adds controls while the panel is
// shown: whatever comes beneath it (even in part) rests, whatever leaves
// its place is in use again, and when it hides everything is as the window
// set it last.
TEST(Abdeckung, TheCoverFollowsWhatTheWindowLaysOutBeneath) {
    Fenster f;
    auto* spaeter = knopf_bei(&f.d, "Spaeter", 300, 50);   // hidden beside the panel's place
    spaeter->hide();
    abdeckend(f.panel);
    test::aktiv_zeigen(f.d);
    f.panel->show();
    ASSERT_FALSE(f.unten1->isEnabled());

    int geklickt = 0;
    auto zaehlen = [&](QPushButton* b) { QObject::connect(b, &QPushButton::clicked, [&] { ++geklickt; }); };
    // Made and shown beneath it; shown after being moved beneath it; moved
    // partly beneath it, also inside the group partly beneath it; made there.
    auto* neu = knopf_bei(&f.d, "Neu", 20, 130);
    neu->show();
    spaeter->move(180, 150);
    spaeter->show();
    f.daneben->move(190, 10);
    f.aussen->move(150, 20);
    auto* gruppe_neu = knopf_bei(f.gruppe, "GruppeNeu", 100, 30);
    gruppe_neu->show();
    // A control the window made disabled beneath it.
    auto* aus = knopf_bei(&f.d, "Aus", 20, 100);
    aus->setEnabled(false);
    aus->show();
    // Moved away from beneath it: in use again.
    f.unten1->move(220, 130);
    for (QPushButton* b : {neu, spaeter, f.daneben, f.aussen, gruppe_neu}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_FALSE(b->isEnabled());
        EXPECT_TRUE(abgedeckt(b));
        zaehlen(b);
        // The mouse on its visible part, and the keys.
        const QRect flaeche(f.panel->mapTo(&f.d, QPoint(0, 0)), f.panel->size());
        const QRegion frei = QRegion(QRect(b->mapTo(&f.d, QPoint(0, 0)), b->size())) - QRegion(flaeche);
        if (!frei.isEmpty()) QTest::mouseClick(b, Qt::LeftButton, {}, b->mapFrom(&f.d, frei.begin()->center()));
        b->click();
    }
    EXPECT_EQ(geklickt, 0);
    EXPECT_TRUE(f.unten1->isEnabled());
    EXPECT_FALSE(abgedeckt(f.unten1));
    const auto halt = runde(f.d);
    for (QWidget* w : {static_cast<QWidget*>(neu), static_cast<QWidget*>(spaeter), static_cast<QWidget*>(f.daneben),
                       static_cast<QWidget*>(f.aussen), static_cast<QWidget*>(gruppe_neu)})
        EXPECT_FALSE(enthaelt(halt, w)) << w->objectName().toStdString() << " ist unter der Fläche ein Tab-Halt";
    EXPECT_TRUE(enthaelt(halt, f.unten1));
    // The window disables one of them while the panel is shown.
    spaeter->setEnabled(false);

    f.panel->hide();
    for (QPushButton* b : {neu, f.daneben, f.aussen, gruppe_neu, f.unten1}) {
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(abgedeckt(b)) << b->objectName().toStdString();
    }
    EXPECT_FALSE(spaeter->isEnabled());
    EXPECT_FALSE(aus->isEnabled());
    f.daneben->click();
    EXPECT_EQ(geklickt, 1);
    // Nothing follows a panel that is hidden.
    auto* danach = knopf_bei(&f.d, "Danach", 20, 20);
    danach->show();
    EXPECT_TRUE(danach->isEnabled());
}

// A control made while a dialog panel waits on the window rests too; one
// made beneath two panels rests until both have gone.
TEST(Abdeckung, WhatIsMadeLaterRestsUnderADialogPanelAndUnderTwoPanels) {
    Fenster f;
    auto* dialog = new QGroupBox("Dialog", &f.d);
    dialog->setGeometry(250, 150, 100, 40);
    (new QLineEdit(dialog))->setGeometry(5, 5, 80, 22);
    dialog->hide();
    auto* hilfe = new QGroupBox("Hilfe", &f.d);
    hilfe->setGeometry(0, 80, 120, 100);   // over the lower part of the panel
    (new QPushButton("Zu", hilfe))->setGeometry(5, 20, 60, 24);
    hilfe->hide();
    abdeckend(dialog, {.ganzes_fenster = true});
    abdeckend(f.panel);
    abdeckend(hilfe);
    test::aktiv_zeigen(f.d);

    dialog->show();
    auto* neu = knopf_bei(&f.d, "Neu", 300, 150);
    neu->show();
    auto* im_rahmen = knopf_bei(f.gruppe, "ImRahmen", 220, 20);
    im_rahmen->show();
    EXPECT_FALSE(neu->isEnabled());
    EXPECT_FALSE(im_rahmen->isEnabled());
    dialog->hide();
    EXPECT_TRUE(neu->isEnabled());
    EXPECT_TRUE(im_rahmen->isEnabled());

    f.panel->show();
    hilfe->show();
    auto* unter_beiden = knopf_bei(&f.d, "UnterBeiden", 20, 120);
    unter_beiden->show();
    EXPECT_FALSE(unter_beiden->isEnabled());
    hilfe->hide();
    EXPECT_FALSE(unter_beiden->isEnabled());
    f.panel->hide();
    EXPECT_TRUE(unter_beiden->isEnabled());
}
