#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "clocks/astro.h"
#include "platform/fenster/steuerelemente.h"
#include "clocks/uhr_astro.h"
#include "clocks/vorschau_teile.h"
#include "fenster_fixture.h"
#include "tastatur.h"
#include "verwerfen.h"
#include "platform/twips.h"

using namespace rir;
using namespace rir::test;

namespace {
struct AstroFenster : Fenster {
    static constexpr std::size_t e = 37;

    AstroFenster() {
        k.auswahl.Akt_Schaltzeit = static_cast<i16>(e);
        k.auswahl.Ereignis_Titel = "Licht";
    }
    QLineEdit* text(Uhr_Astro& w, int n) { return finde<QLineEdit>(w, QStringLiteral("Text%1").arg(n)); }
    QCheckBox* check(Uhr_Astro& w, int n) { return finde<QCheckBox>(w, QStringLiteral("Check%1").arg(n)); }
    QComboBox* modus(Uhr_Astro& w) { return finde<QComboBox>(w, QStringLiteral("Combo_Astro")); }
    QRadioButton* option(Uhr_Astro& w, int n, int i) { return finde<QRadioButton>(w, QStringLiteral("Option%1").arg(n).toLatin1().constData(), i); }
    Strich* linie(Uhr_Astro& w, const char* n) { return finde<Strich>(w, QString::fromLatin1(n)); }
    void ok(Uhr_Astro& w) { QTest::mouseClick(finde<QPushButton>(w, QStringLiteral("Command1")), Qt::LeftButton); }
    // Types t over the whole text of box b, as the user does.
    static void tippen(QLineEdit* b, const QString& t) {
        b->setFocus(Qt::TabFocusReason);
        b->selectAll();
        QTest::keyClicks(b, t);
    }
};
} // namespace

TEST_F(AstroFenster, PlainRandomEntryOpensWithTheBareTimeAndStoresTheSuffix) {
    p().Uhr_Astro_Modus[e] = 1;
    k.auswahl.Zeittext_Uebergabe = "06.30.00 mit Zufall";
    Uhr_Astro w(k);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Beeinflussung der Schaltzeit: Licht");
    EXPECT_EQ(text(w, 14)->text(), "06.30.00");
    EXPECT_FALSE(finde(w, QStringLiteral("Frame1"))->isVisible());
    EXPECT_TRUE(finde(w, QStringLiteral("Frame6"))->isVisible());
    EXPECT_EQ(w.height(), twips(6345));
    EXPECT_FALSE(check(w, 3)->isChecked());
    ok(w);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(k.auswahl.Zeittext_Uebergabe, "06.30.00 mit Zufall");
    EXPECT_EQ(p().Uhr_Zufall_frueh[e], "");
    EXPECT_EQ(p().Uhr_Zufall_spaet[e], "");
    EXPECT_EQ(p().Uhrdaten_geaendert, 0);   // stored what was there: nothing to send again
    EXPECT_TRUE(m.gezeigt.empty());

    // Another time is clock data to send.
    Uhr_Astro w2(k);
    w2.show();
    text(w2, 14)->setText("06.45.00");
    ok(w2);
    EXPECT_EQ(w2.result(), QDialog::Accepted);
    EXPECT_EQ(k.auswahl.Zeittext_Uebergabe, "06.45.00 mit Zufall");
    EXPECT_EQ(p().Uhrdaten_geaendert, 1);
}

TEST_F(AstroFenster, EmptyTimeIsRefusedInYellowAndNothingIsStored) {
    Uhr_Astro w(k);
    w.show();
    QColor farbe;
    m.beim_zeigen = [&](const Meldung&) { farbe = hintergrund_von(text(w, 14)); };
    ok(w);
    ASSERT_EQ(m.gezeigt.size(), 1u);
    EXPECT_EQ(m.gezeigt[0].text, "Bitte Eingabe korrigieren");
    EXPECT_EQ(m.gezeigt[0].symbol, Symbol::Keins);
    EXPECT_EQ(farbe, QColor(255, 255, 0));
    EXPECT_NE(hintergrund_von(text(w, 14)), QColor(255, 255, 0));
    EXPECT_EQ(text(w, 14)->text(), "");   // the rule only while the message is up
    EXPECT_EQ(k.auswahl.Zeitpruefung_Fehler, "Richtig: hh.mm.ss");
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(p().Uhrdaten_geaendert, 0);
    EXPECT_EQ(k.auswahl.Zeittext_Uebergabe, "");
}

TEST_F(AstroFenster, ClampedRandomShiftIsStoredAndClosesInTheSameClick) {
    p().Uhr_Astro_Modus[e] = 1;
    p().Uhr_Zufall_spaet[e] = "00.45.00";
    k.auswahl.Zeittext_Uebergabe = "12.00.00 mit Zufall";
    Uhr_Astro w(k);
    w.show();
    EXPECT_TRUE(check(w, 4)->isChecked());
    EXPECT_TRUE(m.gezeigt.empty());   // showing changes nothing, the preview at the end of loading neither
    EXPECT_EQ(text(w, 19)->text(), "00.45.00");
    ok(w);
    EXPECT_EQ(texte(), std::vector<std::string>{"Maximalwert eingesetzt"});
    EXPECT_EQ(p().Uhr_Zufall_spaet[e], "00.30.00");
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// Looking at another mode changes nothing: the fields it does not use stay
// (hidden), the time typed for "Normal" comes back with it, and "&OK" stores
// only what the chosen mode uses.
TEST_F(AstroFenster, ModeChangesKeepTheFieldsAndOkStoresWhatTheModeUses) {
    p().Uhr_Astro_Modus[e] = 3;
    p().Uhr_Versatz_Art[e] = 1;
    p().Uhr_Versatz[e] = "00.30.00";
    p().Uhr_Limite_frueh[e] = "05.00.00";
    p().Uhr_Limite_frueh_Art[e] = 1;
    p().Uhr_Zufall_frueh[e] = "00.10.00";
    k.auswahl.Zeittext_Uebergabe = "Aufgang + Zufall";
    Uhr_Astro w(k);
    w.show();
    EXPECT_EQ(text(w, 14)->text(), "Aufgang + Zufall");
    EXPECT_TRUE(text(w, 14)->isReadOnly());
    EXPECT_EQ(finde<QGroupBox>(w, QStringLiteral("Frame3"))->title(), "Schaltzeit bei Sonnenaufgang");
    EXPECT_TRUE(option(w, 4, 1)->isChecked());
    EXPECT_EQ(w.height(), twips(10485));

    for (int m : {2, 1, 0, 5, 3}) modus(w)->setCurrentIndex(m);
    EXPECT_TRUE(m.gezeigt.empty());
    EXPECT_EQ(text(w, 18)->text(), "00.10.00");
    EXPECT_TRUE(check(w, 3)->isChecked());
    EXPECT_EQ(text(w, 15)->text(), "00.30.00");
    EXPECT_EQ(text(w, 16)->text(), "05.00.00");
    EXPECT_TRUE(option(w, 3, 1)->isChecked());
    EXPECT_TRUE(option(w, 4, 1)->isChecked());

    modus(w)->setCurrentIndex(2);   // sunrise without random: the random frame is hidden
    EXPECT_FALSE(finde(w, QStringLiteral("Frame6"))->isVisible());
    modus(w)->setCurrentIndex(1);
    EXPECT_EQ(text(w, 14)->text(), "");
    EXPECT_FALSE(text(w, 14)->isReadOnly());
    EXPECT_EQ(text(w, 16)->text(), "");   // not used here: emptied, and kept aside
    EXPECT_FALSE(check(w, 1)->isChecked());
    text(w, 14)->setText("07.00.00");
    modus(w)->setCurrentIndex(4);
    EXPECT_EQ(text(w, 14)->text(), "Untergang");
    EXPECT_EQ(text(w, 16)->text(), "05.00.00");
    EXPECT_TRUE(check(w, 1)->isChecked());
    modus(w)->setCurrentIndex(0);
    EXPECT_EQ(text(w, 14)->text(), "07.00.00");
    ok(w);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(k.auswahl.Zeittext_Uebergabe, "07.00.00");
    EXPECT_EQ(p().Uhr_Astro_Modus[e], 0);
    for (const std::string* t : {&p().Uhr_Versatz[e], &p().Uhr_Limite_frueh[e], &p().Uhr_Limite_spaet[e],
                                 &p().Uhr_Zufall_frueh[e], &p().Uhr_Zufall_spaet[e]})
        EXPECT_EQ(*t, "");
    EXPECT_EQ(p().Uhr_Versatz_Art[e], 0);
    EXPECT_EQ(p().Uhr_Limite_frueh_Art[e], 0);

    // Sunrise without random, reached through the random modes: the random
    // shift is not stored, offset and limit are.
    p().Uhr_Astro_Modus[e] = 3;
    p().Uhr_Versatz_Art[e] = 1;
    p().Uhr_Versatz[e] = "00.30.00";
    p().Uhr_Limite_frueh[e] = "05.00.00";
    p().Uhr_Zufall_frueh[e] = "00.10.00";
    k.auswahl.Zeittext_Uebergabe = "Aufgang + Zufall";
    Uhr_Astro w2(k);
    w2.show();
    modus(w2)->setCurrentIndex(2);
    ok(w2);
    EXPECT_EQ(k.auswahl.Zeittext_Uebergabe, "Aufgang");
    EXPECT_EQ(p().Uhr_Zufall_frueh[e], "");
    EXPECT_EQ(p().Uhr_Versatz[e], "00.30.00");
    EXPECT_EQ(p().Uhr_Limite_frueh[e], "05.00.00");
}

// "Kein Versatz" hides the offset, which "&OK" stores empty; a direction
// chosen again shows it as it was. The limits hold the sun time with or
// without an offset: the choice leaves them as the user set them.
TEST_F(AstroFenster, NoOffsetHidesTheOffsetAndKeepsTheLimits) {
    p().Uhr_Astro_Modus[e] = 4;
    p().Uhr_Versatz_Art[e] = 2;
    p().Uhr_Versatz[e] = "01.00.00";
    p().Uhr_Limite_spaet[e] = "22.00.00";
    p().Uhr_Limite_spaet_Art[e] = 1;
    k.auswahl.Zeittext_Uebergabe = "Untergang";
    Uhr_Astro w(k);
    w.show();
    EXPECT_TRUE(check(w, 2)->isChecked());
    EXPECT_TRUE(text(w, 15)->isVisible());
    auto klick = [](QRadioButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };
    klick(option(w, 3, 0));
    EXPECT_FALSE(text(w, 15)->isVisible());
    EXPECT_EQ(text(w, 17)->text(), "22.00.00");
    EXPECT_TRUE(check(w, 2)->isChecked());
    EXPECT_TRUE(option(w, 5, 1)->isVisible() && option(w, 5, 1)->isChecked());
    klick(option(w, 3, 2));
    EXPECT_TRUE(text(w, 15)->isVisible());
    EXPECT_EQ(text(w, 15)->text(), "01.00.00");
    klick(option(w, 3, 0));
    ok(w);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(m.gezeigt.empty());
    EXPECT_EQ(p().Uhr_Versatz_Art[e], 0);
    EXPECT_EQ(p().Uhr_Versatz[e], "");
    EXPECT_EQ(p().Uhr_Limite_spaet[e], "22.00.00");
    EXPECT_EQ(p().Uhr_Limite_spaet_Art[e], 1);
}

TEST_F(AstroFenster, UntickedLimitIsStoredEmptyWithKindZero) {
    p().Uhr_Astro_Modus[e] = 2;
    p().Uhr_Versatz_Art[e] = 1;
    p().Uhr_Versatz[e] = "00.15.00";
    p().Uhr_Limite_frueh[e] = "05.00.00";
    p().Uhr_Limite_frueh_Art[e] = 1;
    k.auswahl.Zeittext_Uebergabe = "Aufgang";
    Uhr_Astro w(k);
    w.show();
    check(w, 1)->setChecked(false);
    EXPECT_FALSE(text(w, 16)->isVisible());
    ok(w);
    EXPECT_EQ(p().Uhr_Limite_frueh[e], "");
    EXPECT_EQ(p().Uhr_Limite_frueh_Art[e], 0);
    EXPECT_EQ(p().Uhr_Versatz[e], "00.15.00");
    EXPECT_EQ(p().Uhr_Versatz_Art[e], 1);
    EXPECT_EQ(k.auswahl.Zeittext_Uebergabe, "Aufgang");
}

// The bounds of a limit are those of the mode chosen at "&OK": looking at
// the other sun mode clamps nothing, choosing it does at "&OK".
TEST_F(AstroFenster, LimitIsClampedForTheModeChosenAtOkOnly) {
    p().Uhr_Astro_Modus[e] = 4;
    p().Uhr_Versatz_Art[e] = 2;
    p().Uhr_Versatz[e] = "00.00.00";
    p().Uhr_Limite_spaet[e] = "20.00.00";
    k.auswahl.Zeittext_Uebergabe = "Untergang";
    Uhr_Astro w(k);
    w.show();
    modus(w)->setCurrentIndex(2);
    EXPECT_TRUE(m.gezeigt.empty());
    EXPECT_EQ(text(w, 17)->text(), "20.00.00");
    // The preview shows the limit where "&OK" would put it.
    EXPECT_FLOAT_EQ(linie(w, "Line7")->x_twips(), Achse_x(11 * 3600));
    ok(w);
    ASSERT_EQ(m.gezeigt.size(), 1u);
    EXPECT_EQ(m.gezeigt[0].text, "Maximalwert eingesetzt");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(p().Uhr_Limite_spaet[e], "11.00.00");
}

// Stepping through the mode list by the arrow keys only looks: no box comes
// up and the focus stays in the list, also with an offset typed that is no
// time and where the mode shown puts a bound into a limit that brings the
// limits out of order. "&OK" then refuses for the offset, and next for the
// limits, naming that bound; every box shows what was typed, the offset what
// it held. Back in the mode the limits fit, "&OK" stores them, and the saved
// file holds them.
TEST_F(AstroFenster, ArrowsThroughTheModesAskNothingAndARefusalNamesTheModesBound) {
    p().Uhr_Astro_Modus[e] = 4;
    p().Uhr_Versatz_Art[e] = 2;
    p().Uhr_Versatz[e] = "00.30.00";
    p().Uhr_Limite_frueh[e] = "18.00.00";
    p().Uhr_Limite_spaet[e] = "22.00.00";
    p().Uhr_Limite_spaet_Art[e] = 1;
    k.auswahl.Zeittext_Uebergabe = "Untergang";
    Uhr_Astro w(k);
    aktiv_zeigen(w);
    tippen(text(w, 15), "0.45.00");
    QComboBox* liste = modus(w);
    liste->setFocus(Qt::MouseFocusReason);
    // Up to "Normal", then down to the end of the list and back to sunrise.
    const std::vector<std::pair<Qt::Key, int>> schritte = {
        {Qt::Key_Up, 3}, {Qt::Key_Up, 2}, {Qt::Key_Up, 1}, {Qt::Key_Up, 0}, {Qt::Key_Down, 1}, {Qt::Key_Down, 2},
        {Qt::Key_Down, 3}, {Qt::Key_Down, 4}, {Qt::Key_Down, 5}, {Qt::Key_Up, 4}, {Qt::Key_Up, 3}};
    for (const auto& [taste, ziel] : schritte) {
        tasten({taste});
        EXPECT_EQ(liste->currentIndex(), ziel);
        EXPECT_EQ(QApplication::focusWidget(), liste) << "after the step to " << ziel;
    }
    // The day slider looks as well.
    auto* slider = finde<QSlider>(w, QStringLiteral("Slider1"));
    const int tag = slider->value();
    slider->setFocus(Qt::MouseFocusReason);
    tasten({Qt::Key_Right});
    EXPECT_EQ(slider->value(), tag + 1);
    EXPECT_EQ(QApplication::focusWidget(), slider);
    EXPECT_EQ(texte(), std::vector<std::string>{});
    ASSERT_EQ(liste->currentIndex(), 3);   // "Sonnenaufgang + Zufall"
    EXPECT_EQ(text(w, 15)->text(), "0.45.00");

    // A random shift beyond its bound, then "&OK": refused for the offset,
    // which gets back what it held; no bound is put into any box.
    check(w, 3)->setFocus(Qt::TabFocusReason);
    tasten({Qt::Key_Space});
    ASSERT_TRUE(check(w, 3)->isChecked());
    tippen(text(w, 18), "00.40.00");
    zugriff(w, Qt::Key_O);
    EXPECT_EQ(texte(), std::vector<std::string>{"Bitte Eingabe korrigieren"});
    EXPECT_EQ(QApplication::focusWidget(), text(w, 15));
    EXPECT_EQ(text(w, 15)->text(), "00.30.00");
    EXPECT_EQ(text(w, 17)->text(), "22.00.00");
    EXPECT_EQ(text(w, 18)->text(), "00.40.00");

    // Refused for the limits, whose cause is this mode's bound.
    m.gezeigt.clear();
    zugriff(w, Qt::Key_O);
    EXPECT_EQ(texte(), std::vector<std::string>{
                           "Bitte Eingabe korrigieren: Bei \"Sonnenaufgang + Zufall\" kann die Zeitlimite \"Wenn "
                           "später als\" höchstens 11.00.00 sein, und die Zeitlimite \"Wenn früher als\" (18.00.00) "
                           "darf nicht später sein als sie."});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), text(w, 17));
    EXPECT_EQ(text(w, 16)->text(), "18.00.00");
    EXPECT_EQ(text(w, 17)->text(), "22.00.00");
    EXPECT_EQ(text(w, 18)->text(), "00.40.00");
    EXPECT_EQ(p().Uhr_Astro_Modus[e], 4);
    EXPECT_EQ(p().Uhrdaten_geaendert, 0);

    // Back at sunset the limits fit: stored as typed, and saved.
    m.gezeigt.clear();
    liste->setFocus(Qt::MouseFocusReason);
    tasten({Qt::Key_Down});
    ASSERT_EQ(liste->currentIndex(), 4);
    zugriff(w, Qt::Key_O);
    EXPECT_EQ(texte(), std::vector<std::string>{});
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const auto g = gespeichert_und_geladen();
    EXPECT_EQ(g->Uhr_Astro_Modus[e], 4);
    EXPECT_EQ(g->Uhr_Limite_frueh[e], "18.00.00");
    EXPECT_EQ(g->Uhr_Limite_spaet[e], "22.00.00");
    EXPECT_EQ(g->Uhr_Limite_spaet_Art[e], 1);
    EXPECT_EQ(g->Uhr_Versatz[e], "00.30.00");
    EXPECT_EQ(g->Uhr_Zufall_frueh[e], "");
}

// "Kein Versatz" chosen by the arrow keys draws the switching time at the sun
// time itself; the offset chosen again moves it back.
TEST_F(AstroFenster, NoOffsetDrawsThePreviewAtTheSunTime) {
    p().Uhr_Astro_Modus[e] = 4;
    p().Uhr_Versatz_Art[e] = 2;
    p().Uhr_Versatz[e] = "01.00.00";
    k.auswahl.Zeittext_Uebergabe = "Untergang";
    Uhr_Astro w(k);
    aktiv_zeigen(w);
    const int tag = finde<QSlider>(w, QStringLiteral("Slider1"))->value();
    auto stelle = [&](int versatzart) {
        Astro_Felder f;
        f.modus = 4;
        f.versatzart = versatzart;
        f.feld(15) = "01.00.00";
        return *Uhr_Astro_Vorschau(f, 2012, tag).schaltzeit;
    };
    EXPECT_FLOAT_EQ(linie(w, "Line11")->x_twips(), stelle(2));
    option(w, 3, 2)->setFocus(Qt::TabFocusReason);
    tasten({Qt::Key_Up});
    ASSERT_TRUE(option(w, 3, 1)->isChecked());
    EXPECT_FLOAT_EQ(linie(w, "Line11")->x_twips(), stelle(1));
    tasten({Qt::Key_Up});
    ASSERT_TRUE(option(w, 3, 0)->isChecked());
    EXPECT_FLOAT_EQ(linie(w, "Line11")->x_twips(), stelle(0));
    EXPECT_EQ(finde<QLabel>(w, QStringLiteral("Label10"))->text(), "Schaltzeit ok");
    tasten({Qt::Key_Down, Qt::Key_Down});
    ASSERT_TRUE(option(w, 3, 2)->isChecked());
    EXPECT_FLOAT_EQ(linie(w, "Line11")->x_twips(), stelle(2));
    EXPECT_TRUE(m.gezeigt.empty());
}

TEST_F(AstroFenster, CancelStoresNothing) {
    p().Uhr_Astro_Modus[e] = 0;
    k.auswahl.Zeittext_Uebergabe = "08.00.00";
    Uhr_Astro w(k);
    w.show();
    modus(w)->setCurrentIndex(4);
    QTest::mouseClick(finde<QPushButton>(w, QStringLiteral("Command4")), Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(p().Uhr_Astro_Modus[e], 0);
    EXPECT_EQ(p().Uhrdaten_geaendert, 0);
    EXPECT_EQ(k.auswahl.Zeittext_Uebergabe, "08.00.00");
}

TEST_F(AstroFenster, PreviewDrawsSunMarksLimitsAndStatus) {
    // TestUhr: 24 March 2012, a day of winter time.
    p().Uhr_Astro_Modus[e] = 4;
    p().Uhr_Versatz_Art[e] = 2;
    p().Uhr_Versatz[e] = "01.00.00";
    p().Uhr_Limite_spaet[e] = "19.00.00";
    p().Uhr_Limite_spaet_Art[e] = 1;
    k.auswahl.Zeittext_Uebergabe = "Untergang";
    Uhr_Astro w(k);
    w.show();
    auto* slider = finde<QSlider>(w, QStringLiteral("Slider1"));
    EXPECT_EQ(slider->value(), Tag_im_Jahr(datum(2012, 3, 24)));
    EXPECT_TRUE(slider->isVisible());
    EXPECT_EQ(finde<QLabel>(w, QStringLiteral("Label4"))->text(), "Winterzeit");
    EXPECT_EQ(linie(w, "Line5")->farbe(), QColor(0, 0, 255));
    EXPECT_EQ(finde<QLabel>(w, QStringLiteral("Label2"))->text(), "Datum: Samstag 24.03.2012");
    const Vorschau v = Uhr_Astro_Vorschau([&] {
        Astro_Felder f;
        f.modus = 4;
        f.versatzart = 2;
        f.feld(15) = "01.00.00";
        f.check[1] = true;
        f.feld(17) = "19.00.00";
        f.limite_spaet_art = 1;
        return f;
    }(), 2012, slider->value());
    EXPECT_FLOAT_EQ(linie(w, "Line11")->x_twips(), *v.schaltzeit);
    EXPECT_FLOAT_EQ(linie(w, "Line7")->x_twips(), Achse_x(19 * 3600));
    EXPECT_TRUE(linie(w, "Line7")->isVisible());
    EXPECT_FALSE(linie(w, "Line6")->isVisible());
    EXPECT_EQ(finde<QLabel>(w, QStringLiteral("Label10"))->text(), "Schaltzeit unterdrückt");
    EXPECT_TRUE(linie(w, "Line11")->gepunktet());
    EXPECT_EQ(finde<QLabel>(w, QStringLiteral("Label6"))->text().toStdString(), v.untergang_text);

    QTest::mouseClick(finde<QPushButton>(w, QStringLiteral("Command3")), Qt::LeftButton);   // ">": 25 March
    EXPECT_EQ(finde<QLabel>(w, QStringLiteral("Label4"))->text(), "Sommerzeit");
    EXPECT_EQ(linie(w, "Line4")->farbe(), QColor(255, 255, 0));
    EXPECT_EQ(finde<QLabel>(w, QStringLiteral("Label2"))->text(), "Datum: Sonntag 25.03.2012");

    // A field the check refuses leaves the drawing as it was.
    const float vorher = linie(w, "Line11")->x_twips();
    text(w, 15)->setText("1.00.00");
    QTest::mouseClick(finde<QPushButton>(w, QStringLiteral("Command7")), Qt::LeftButton);
    EXPECT_EQ(m.letzter_text(), "Bitte Eingabe korrigieren");
    EXPECT_EQ(text(w, 15)->text(), "01.00.00");   // back to the stored offset
    EXPECT_FLOAT_EQ(linie(w, "Line11")->x_twips(), vorher);
    EXPECT_EQ(finde<QLabel>(w, QStringLiteral("Label2"))->text(), "Datum: Sonntag 25.03.2012");
}

TEST_F(AstroFenster, DayButtonsStayWithinTheYear) {
    u.vorstellen(0);
    p().Uhr_Astro_Modus[e] = 2;
    k.auswahl.Zeittext_Uebergabe = "Aufgang";
    Uhr_Astro w(k);
    w.show();
    auto* slider = finde<QSlider>(w, QStringLiteral("Slider1"));
    slider->setValue(1);
    QTest::mouseClick(finde<QPushButton>(w, QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_EQ(slider->value(), 1);
    slider->setValue(366);   // 2012 is a leap year: 31 December
    EXPECT_EQ(finde<QLabel>(w, QStringLiteral("Label2"))->text(), "Datum: Montag 31.12.2012");
    QTest::mouseClick(finde<QPushButton>(w, QStringLiteral("Command3")), Qt::LeftButton);
    EXPECT_EQ(slider->value(), 366);
    QTest::mouseClick(finde<QPushButton>(w, QStringLiteral("Command6")), Qt::LeftButton);
    EXPECT_EQ(slider->value(), Tag_im_Jahr(datum(2012, 3, 24)));
}

TEST_F(AstroFenster, SunInformationOpensThroughTheLauncher) {
    int auf = 0;
    k.starter.registrieren("Uhr_Astro_Rechner", [&](Kontext&, QWidget*) { ++auf; });
    Uhr_Astro w(k);
    QTest::mouseClick(finde<QPushButton>(w, QStringLiteral("Command5")), Qt::LeftButton);
    EXPECT_EQ(auf, 1);
}

// Escape and the close box drop the edits only when the user says so; an
// unchanged window closes at once.
TEST_F(AstroFenster, EscapeAsksBeforeDroppingEdits) {
    p().Uhr_Astro_Modus[e] = 0;
    k.auswahl.Zeittext_Uebergabe = "08.00.00";
    verwerfen_pruefen<Uhr_Astro>(k, m, [this](Uhr_Astro& w) {
        modus(w)->setFocus();
        QTest::keyClick(modus(w), Qt::Key_Down);
    });
    verwerfen_pruefen<Uhr_Astro>(k, m, [this](Uhr_Astro& w) {
        text(w, 14)->setFocus();
        QTest::keyClick(text(w, 14), Qt::Key_End);
        QTest::keyClick(text(w, 14), Qt::Key_Backspace);
    });
    EXPECT_EQ(k.auswahl.Zeittext_Uebergabe, "08.00.00");
    EXPECT_EQ(p().Uhrdaten_geaendert, 0);
}
