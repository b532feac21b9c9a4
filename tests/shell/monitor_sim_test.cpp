// The bus monitor of the main window against the simulator program, over TCP
// and a pseudo-terminal, as a user works with it: a window opened from the
// menu while it runs, the event list selected and copied while lines come,
// and leaving it again.
#include <gtest/gtest.h>

#include <set>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "kontext/starter.h"
#include "link/dienste/monitorpanel.h"
#include "shell/gruss.h"
#include "shell/haupt.h"
#include "shell/shell_rest_starter.h"
#include "sim_programm.h"
#include "sobald.h"

using namespace rir;

#ifdef RIR_CONTROLLER_SIM
namespace {

// The program started against the simulator: its settings name the link.
struct Programm {
    test::SimProgramm s;
    std::unique_ptr<Haupt> h;

    explicit Programm(bool tcp) : s(tcp, {"--events-ms", "250"}) {
        if (!s.laeuft()) return;
        s.speicher.schreiben("ComArt", tcp ? "1" : "0");
        s.speicher.schreiben("comport", "1");
        s.speicher.schreiben("HostName", "127.0.0.1");
        s.speicher.schreiben("HostNameIP", "127.0.0.1");
        if (tcp) s.speicher.schreiben("HostPort", QString::fromStdString(s.ort));
        shell_rest_registrieren(s.k.starter);
        h = std::make_unique<Haupt>(s.k);
        h->anzeige.gruss = [](Gruss& g) {
            g.OK_Click();
            return g.ausgang();
        };
        if (!h->Form_Load()) h.reset();
        else {
            h->show();
            QApplication::setActiveWindow(h.get());
        }
    }
    template <class T = QWidget> T* kind(const QString& name) { return h->findChild<T*>(name); }
    QPlainTextEdit* terminal() { return kind<QPlainTextEdit>("Terminal_Fenster"); }
    QStringList zeilen() { return terminal()->toPlainText().split('\n', Qt::SkipEmptyParts); }
    int ereigniszeilen() { return zeilen().filter(QRegularExpression("^K\\d\\d\\d T")).size(); }
};

// Checked between the passes of whatever event loop runs (the monitor's, or a
// modal window's).
void sobald(QObject* eltern, std::function<bool()> bedingung, std::function<void()> schritt) {
    test::sobald(eltern, std::move(bedingung), std::move(schritt), 20);
}

const char* art(bool tcp) { return tcp ? "TCP" : "pseudo-terminal"; }

} // namespace

// While a window opened from the menu is open, the monitor goes on reading:
// the lines show as they come, each stamped with the time it came. Leaving
// the monitor gives the focus back to the control that had it.
TEST(MonitorSim, ReadsWhileAWindowFromTheMenuIsOpenAndStampsEachLineWhenItComes) {
    for (const bool tcp : {true, false}) {
        SCOPED_TRACE(art(tcp));
        Programm p(tcp);
        ASSERT_TRUE(p.s.laeuft()) << "controller-sim did not start";
        ASSERT_TRUE(p.h);
        auto* daten_senden = p.kind<QPushButton>("Command1");
        daten_senden->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), daten_senden);

        int beim_oeffnen = -1, beim_schliessen = -1;
        QStringList waehrenddessen;
        bool fenster_offen = false;
        // Two event lines, then "Zeit ergänzen", then the touch-panel
        // reference from the menu, kept open for three seconds.
        sobald(p.h.get(), [&] { return p.ereigniszeilen() >= 2; }, [&] {
            QTest::mouseClick(p.kind<QCheckBox>("Check1"), Qt::LeftButton);
            QTimer::singleShot(0, p.h.get(), [&] {
                sobald(p.h.get(), [] { return QApplication::activeModalWidget() != nullptr; }, [&] {
                    fenster_offen = true;
                    beim_oeffnen = p.ereigniszeilen();
                    QElapsedTimer offen;
                    offen.start();
                    sobald(p.h.get(), [offen] { return offen.elapsed() >= 3000; }, [&] {
                        beim_schliessen = p.ereigniszeilen();
                        waehrenddessen = p.zeilen().mid(p.zeilen().size() - (beim_schliessen - beim_oeffnen));
                        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
                    });
                });
                p.kind<QAction>("Touchpanel_Mnu")->trigger();
                fenster_offen = false;
                // Back in the main window: leave the monitor with its button.
                sobald(p.h.get(), [&] { return p.ereigniszeilen() >= beim_schliessen + 1; },
                       [&] { QTest::mouseClick(p.kind<QPushButton>("Command7"), Qt::LeftButton); });
            });
        });
        p.kind<QAction>("protokoll")->trigger();

        EXPECT_FALSE(fenster_offen);
        EXPECT_TRUE(p.s.melder.gezeigt.empty()) << p.s.melder.letzter_text();
        // About twelve lines came while the window was open, each shown then.
        EXPECT_GE(beim_schliessen - beim_oeffnen, 6) << p.terminal()->toPlainText().toStdString();
        std::set<QString> sekunden;
        const QRegularExpression stempel("^K\\d\\d\\d T\\d -/-  (\\d\\d:\\d\\d:\\d\\d)$");
        for (const QString& z : waehrenddessen) {
            const auto m = stempel.match(z);
            EXPECT_TRUE(m.hasMatch()) << z.toStdString();
            sekunden.insert(m.captured(1));
        }
        // Stamped as they came over three seconds, not all at once when shown.
        EXPECT_GE(sekunden.size(), 3u);
        EXPECT_FALSE(p.kind("Frame_zerirev")->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), daten_senden)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        const auto befehle = p.s.befehle();
        ASSERT_FALSE(befehle.empty());
        EXPECT_EQ(befehle.back(), "i69");
        p.h->close();
    }
}

// Ctrl+A and Ctrl+C in the event list copy what was selected, also when a
// line came in between; the new line is added below the selection.
TEST(MonitorSim, SelectionInTheEventListSurvivesANewLine) {
    for (const bool tcp : {true, false}) {
        SCOPED_TRACE(art(tcp));
        Programm p(tcp);
        ASSERT_TRUE(p.s.laeuft()) << "controller-sim did not start";
        ASSERT_TRUE(p.h);
        QApplication::clipboard()->clear();
        QString markiert, kopiert;
        int danach = -1;
        sobald(p.h.get(), [&] { return p.ereigniszeilen() >= 2; }, [&] {
            QTest::mouseClick(p.terminal()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            QTest::keyClick(p.terminal(), Qt::Key_A, Qt::ControlModifier);
            markiert = p.terminal()->textCursor().selectedText();
            const int vorher = p.ereigniszeilen();
            sobald(p.h.get(), [&p, vorher] { return p.ereigniszeilen() > vorher; }, [&] {
                danach = p.ereigniszeilen();
                QTest::keyClick(p.terminal(), Qt::Key_C, Qt::ControlModifier);
                kopiert = QApplication::clipboard()->text();
                QTest::mouseClick(p.kind<QPushButton>("Command7"), Qt::LeftButton);
            });
        });
        p.kind<QAction>("protokoll")->trigger();

        EXPECT_GT(danach, 2);
        ASSERT_FALSE(markiert.isEmpty());
        EXPECT_TRUE(markiert.contains(QStringLiteral("K000 T1 -/-"))) << markiert.toStdString();
        // What was selected, line breaks as the clipboard gives them.
        markiert.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        EXPECT_EQ(kopiert, markiert);
        p.h->close();
    }
}
#endif
