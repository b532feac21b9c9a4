// Every window the launcher knows, opened offscreen in the program's font:
// the text of each visible button, label, check box, option button,
// group-box title, tab and read-only box (headings, displays) must fit its
// control; a wrapping label may not hold a word wider than itself.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTimer>

#include "fenster_registrieren.h"
#include "platform/oberflaeche.h"
#include "link/update/ipserial_form1.h"
#include "platform/nsio.h"
#include "shell/datei.h"
#include "shell/gruss.h"
#include "shell/haupt.h"
#include "shell_fixture.h"
#include "tree/einmask8.h"
#include "texte_passen.h"

using namespace rir;
using namespace rir::test;

namespace {

TEST(Programmschrift, IstUeberFontconfigInstalliert) {
    const QFontInfo info(QApplication::font());
    ASSERT_EQ(info.family(), kSchriftfamilie)
        << "Die Schrift \"" << kSchriftfamilie.toStdString()
        << "\" fehlt: Debian-Paket fonts-liberation2 installieren (scripts/install-deps.sh).";
    EXPECT_EQ(QApplication::font().pointSize(), kSchriftpunkte);
}

TEST(TextePassen, JedesFensterDesStarters) {
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), kSchriftfamilie) << "Schrift fehlt (fonts-liberation2)";
    jedes_fenster_pruefen(texte_pruefen);
}

// The windows the program opens without the launcher.
TEST(TextePassen, FensterAusserhalbDesStarters) {
    Umgebung u;
    kleines_projekt(u);
    Haupt h(u.k);
    Gruss g(u.k);
    Datei d(u.k);
    Nsio treiber;
    IPSerial_Form1 port(treiber, u.melder);
    for (QWidget* w : std::initializer_list<QWidget*>{&h, &g, &d, &port}) {
        w->show();
        for (const auto& b : texte_pruefen(*w)) ADD_FAILURE() << b;
        w->hide();
    }
}

TEST(TextePassen, GewachsenesAstrofenster) { gewachsenes_astrofenster_pruefen(texte_pruefen); }

// The installation editor with a combination of each layout open: the
// layout names above the grid ("Fernbedienungen, Wettersensor, VEZuz-S8 usw."
// is the longest).
TEST(TextePassen, InstallationseditorMitJedemLayout) {
    Umgebung u;
    kleines_projekt(u);
    Projekt& p = u.k.p();
    p.Kombi_belegt[1] = 1;
    p.Kombi_Standort[1] = "Wohnzimmer";
    p.Kombi_Bezeichnung[1] = "Fernbedienung";
    Einmask8 e(u.k);
    e.show();
    for (int layout = 0; layout <= 16; ++layout) {
        SCOPED_TRACE(layout);
        p.Kombi_Layout[1] = static_cast<i16>(layout);
        u.k.auswahl.Akt_Kombi = 1;
        e.Kombination_zeichnen();
        auto* kombination = e.findChild<QWidget*>("Frame3");
        ASSERT_NE(kombination, nullptr);
        for (const auto& b : texte_pruefen(*kombination)) ADD_FAILURE() << b;
    }
}

} // namespace
