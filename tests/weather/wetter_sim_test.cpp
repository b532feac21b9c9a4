// The weather display against the simulator program, over TCP and a
// pseudo-terminal, as a user reaches it: a reply changed on the line, and a
// controller that does not answer at all.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "sim_programm.h"
#include "weather/wetterdisplay.h"

using namespace rir;

namespace {

const char* art(bool tcp) { return tcp ? "TCP" : "pseudo-terminal"; }

struct DeutscheZahlen {
    DeutscheZahlen() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~DeutscheZahlen() { QLocale::setDefault(QLocale::c()); }
};

QString wert(Wetterdisplay& w, int r) { return w.findChild<QLabel*>(QStringLiteral("Label24(%1)").arg(r))->text(); }
bool wert_sichtbar(Wetterdisplay& w, int r) {
    return w.findChild<QLabel*>(QStringLiteral("Label24(%1)").arg(r))->isVisible();
}

} // namespace

// One character of the reply changed on the line ("0B9A" read as "0F9A"),
// by a controller whose replies carry the command checksum, which the link
// saw in the reply before: the checksum does not fit, so the query asks again
// and shows the controller's true 24 °C, never 126,4 °C.
TEST(WetterSim, ReplyChangedOnTheLineIsAskedAgain) {
    DeutscheZahlen de;
    for (const bool tcp : {false, true}) {
        SCOPED_TRACE(art(tcp));
        test::SimProgramm s(tcp, {"--reply-checksum", "command", "--corrupt-reply", "8", "--corrupt-on", "s"});
        ASSERT_TRUE(s.laeuft()) << "controller-sim did not start";
        Wetterdisplay w(s.k);
        w.show();
        auto* abfrage = w.findChild<QPushButton*>("Command10");
        QTest::mouseClick(abfrage, Qt::LeftButton);
        EXPECT_TRUE(s.melder.gezeigt.empty()) << s.melder.letzter_text();
        EXPECT_TRUE(wert_sichtbar(w, 4));
        EXPECT_EQ(wert(w, 4), QString::fromUtf8("24 °C"));
        EXPECT_DOUBLE_EQ(w.balken(4), 44);
        EXPECT_TRUE(abfrage->isEnabled());
        const auto befehle = s.befehle();
        EXPECT_EQ(std::count(befehle.begin(), befehle.end(), "s73"), 2);
    }
}

// The first query of a run meets a controller that answers nothing: the
// opening's "i" waits in vain, and the query says so at once instead of
// pausing its two seconds and then failing as well.
TEST(WetterSim, SilentControllerCostsOneWait) {
    DeutscheZahlen de;
    test::SimProgramm s(false, {"--silent"});
    ASSERT_TRUE(s.laeuft()) << "controller-sim did not start";
    Wetterdisplay w(s.k);
    w.show();
    QElapsedTimer uhr;
    uhr.start();
    QTest::mouseClick(w.findChild<QPushButton*>("Command10"), Qt::LeftButton);
    const qint64 dauer = uhr.elapsed();
    ASSERT_EQ(s.melder.gezeigt.size(), 1u);
    EXPECT_EQ(s.melder.letzter_text(), "Abfrage nicht möglich. Versuchen Sie es bitte noch einmal.");
    // One time-out of the serial line (2 s), not that and the pause after it.
    EXPECT_GE(dauer, 1500);
    EXPECT_LT(dauer, 3500);
    EXPECT_EQ(s.befehle(), std::vector<std::string>{"i69"});
}
