// Every window the launcher knows, opened offscreen in the program's font:
// the text of each visible button, label, check box, option button,
// group-box title and tab must fit its control.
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
    Umgebung u;
    kleines_projekt(u);
    fenster_registrieren(u.k);
    const auto namen = u.k.starter.namen();
    ASSERT_FALSE(namen.empty());
    for (const auto& name : namen) {
        SCOPED_TRACE(name);
        const auto befunde = fenster_pruefen(u.k, name, texte_pruefen);
        for (const auto& b : befunde) ADD_FAILURE() << b;
    }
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

} // namespace
