// The clock panel left open against the simulator program, over TCP and a
// pseudo-terminal: what it sends is the computer's time of the moment it
// sends, unless the user typed a time or chose a date.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "link/dienste/uhrpanel.h"
#ifdef RIR_CONTROLLER_SIM
#include "sim_programm.h"

using namespace rir;

namespace {

// The clock command the simulator received: "U" ss mm hh, flag, weekday, dd mm yy.
std::string uhrbefehl(const test::SimProgramm& s) {
    for (const auto& b : s.befehle())
        if (!b.empty() && b[0] == 'U') return b.substr(0, 15);
    return {};
}

QDateTime gesendet(const std::string& u) {
    const QDate d(2000 + std::stoi(u.substr(13, 2)), std::stoi(u.substr(11, 2)), std::stoi(u.substr(9, 2)));
    const QTime t(std::stoi(u.substr(5, 2)), std::stoi(u.substr(3, 2)), std::stoi(u.substr(1, 2)));
    return QDateTime(d, t);
}

} // namespace

TEST(UhrpanelSim, APanelLeftOpenSendsTheTimeOfSending) {
    struct Fall {
        const char* name;
        const char* zeit;    // typed into the time field ("" none)
        const char* datum;   // typed into the date field ("" none)
    };
    const Fall faelle[] = {
        {"nothing typed", "", ""},
        {"a time typed", "08.15.00", ""},
        {"a date typed", "", "24.12.2030"},
    };
    for (const bool tcp : {true, false}) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(tcp ? "TCP, " : "pseudo-terminal, ") + f.name);
            test::SimProgramm s(tcp, {});
            ASSERT_TRUE(s.laeuft()) << "controller-sim did not start";
            s.melder.antworten = {Knopf::Nein};   // no restart afterwards
            QWidget haupt;
            Uhrpanel p(s.k, &haupt);
            p.laden();
            haupt.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&haupt));
            p.anzeigen();
            auto* zeit = p.findChild<QLineEdit*>("Akt_zeit");
            auto* datum = p.findChild<QLineEdit*>("Dat(0)");
            if (*f.zeit) {
                zeit->setFocus();
                zeit->selectAll();
                QTest::keyClicks(zeit, f.zeit);
            }
            if (*f.datum) {
                datum->setFocus();
                datum->selectAll();
                QTest::keyClicks(datum, f.datum);
            }
            p.findChild<QPushButton*>("Command3")->setFocus();   // the typed field is left
            // Left open for ten minutes.
            s.uhr.versatz_ms += 10 * 60 * 1000;
            QTest::mouseClick(p.findChild<QPushButton*>("Command3"), Qt::LeftButton);
            const QDateTime jetzt = s.uhr.jetzt();

            const std::string u = uhrbefehl(s);
            ASSERT_EQ(u.size(), 15u) << "no clock command";
            const QDateTime an = gesendet(u);
            if (*f.zeit) EXPECT_EQ(u.substr(1, 6), "001508");
            else EXPECT_LE(std::abs(an.time().secsTo(jetzt.time())), 3) << u;
            if (*f.datum) EXPECT_EQ(u.substr(9, 6), "241230");
            else EXPECT_EQ(an.date(), jetzt.date()) << u;
            // The weekday goes with the date sent (0 Monday).
            EXPECT_EQ(u.substr(8, 1), std::to_string(an.date().dayOfWeek() - 1)) << u;
            EXPECT_EQ(s.melder.gezeigt.size(), 1u) << s.melder.letzter_text();   // the restart question
        }
    }
}

#endif
