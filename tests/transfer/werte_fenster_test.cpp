// Values the user did not touch stay as they are, through the windows that
// edit clock entries, staircase timers, weather functions and the blind
// parameters: a refused entry keeps the stored value, looking is no change,
// Escape and the close box of a window with a store button store nothing.
// Each case ends with the saved file read back and sent whole into a
// simulated controller, which then holds what the file says.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "actions/einstellfenster.h"
#include "clocks/astro.h"
#include "clocks/timer_trepp.h"
#include "clocks/treppentimer.h"
#include "clocks/uhr_astro.h"
#include "clocks/uhr_eintrag.h"
#include "clocks/fenster_fixture.h"
#include "model/wertpruefung.h"
#include "platform/fenster/steuerelemente.h"
#include "tastatur.h"
#include "transfer/init_flash_hilfe.h"
#include "transfer/sendepruefung.h"
#include "verwerfen.h"
#include "weather/registrieren.h"
#include "weather/wetterlogik.h"

using namespace rir;
using namespace rir::test;

namespace {

struct Werte : Fenster {
    // Types t over the whole text of box b, as the user does.
    static void tippen(QLineEdit* b, const QString& t) {
        b->setFocus(Qt::TabFocusReason);
        b->selectAll();
        QTest::keyClicks(b, t);
    }
    static void tab(QWidget& w) { test::tab(w); }

    // The project as its saved file reads back, erased into and sent whole
    // to a simulated controller: the transfer takes it, and the controller
    // holds what the encoders make of the file.
    void senden(Anlage& an) {
        an.p = gespeichert_und_geladen();
        an.p->Projekt_Pfad = "C:\\Projekte\\Werte";
        an.p->Dateityp = "910";
        an.neu_oeffnen();
        an.loeschen();
        ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        pruefe_speicher(an, *an.p, *an.a);
    }
};

// ---------------------------------------------------------------- clock entries

// Up and Down in the mode list pass over the sun mode of the other kind and
// back; "&OK" stores the limit as it was, and the controller switches at it.
TEST_F(Werte, AstroModeLookedAtKeepsTheLimitThroughOkSaveAndTransfer) {
    struct Fall {
        const char* was;
        int modus;
        Qt::Key hin, zurueck;
        const char* frueh;
        const char* spaet;
        const char* zeittext;
    };
    const Fall faelle[] = {
        {"sunset, late limit 22:00", 4, Qt::Key_Up, Qt::Key_Down, "", "22.00.00", "Untergang"},
        {"sunrise, early limit 06:00", 3, Qt::Key_Down, Qt::Key_Up, "06.00.00", "", "Aufgang + Zufall"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const std::size_t e = 130;
        p().Uhr_Astro_Modus[e] = static_cast<i16>(f.modus);
        p().Uhr_Versatz_Art[e] = 2;
        p().Uhr_Versatz[e] = "02.00.00";
        p().Uhr_Limite_frueh[e] = f.frueh;
        p().Uhr_Limite_spaet[e] = f.spaet;
        p().Uhr_Zeittext[e] = f.zeittext;
        p().Uhr_Ausgang[e][3] = 1;
        p().Uhr_HatFunktion[e] = p().Uhr_geaendert[e] = 1;
        k.auswahl.Akt_Schaltzeit = static_cast<i16>(e);
        k.auswahl.Zeittext_Uebergabe = f.zeittext;
        m.gezeigt.clear();
        {
            Uhr_Astro w(k);
            aktiv_zeigen(w);
            auto* liste = finde<QComboBox>(w, QStringLiteral("Combo_Astro"));
            liste->setFocus();
            QTest::keyClick(liste, f.hin);
            EXPECT_NE(liste->currentIndex(), f.modus);
            QTest::keyClick(liste, f.zurueck);
            ASSERT_EQ(liste->currentIndex(), f.modus);
            zugriff(w, Qt::Key_O);
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(w.result(), QDialog::Accepted);
        }
        EXPECT_EQ(texte(), std::vector<std::string>{});
        EXPECT_EQ(p().Uhr_Limite_frueh[e], f.frueh);
        EXPECT_EQ(p().Uhr_Limite_spaet[e], f.spaet);
        EXPECT_EQ(k.auswahl.Zeittext_Uebergabe, f.zeittext);

        Anlage an;
        senden(an);
        EXPECT_EQ(an.p->Uhr_Limite_frueh[e], f.frueh);
        EXPECT_EQ(an.p->Uhr_Limite_spaet[e], f.spaet);
    }
}

// Both limits ticked, the early one after the late one: no switching time
// can keep both, so "&OK" refuses with the reason and the entry stays; once
// corrected it is stored and sent.
TEST_F(Werte, AstroEarlyLimitAfterTheLateOneIsRefused) {
    const std::size_t e = 20;
    p().Uhr_Astro_Modus[e] = 2;
    p().Uhr_Versatz_Art[e] = 1;
    p().Uhr_Versatz[e] = "00.10.00";
    p().Uhr_Zeittext[e] = "Aufgang";
    p().Uhr_Ausgang[e][0] = 1;
    p().Uhr_HatFunktion[e] = 1;
    k.auswahl.Akt_Schaltzeit = static_cast<i16>(e);
    k.auswahl.Zeittext_Uebergabe = "Aufgang";
    Uhr_Astro w(k);
    aktiv_zeigen(w);
    finde<QAbstractButton>(w, QStringLiteral("Check1"))->click();
    finde<QAbstractButton>(w, QStringLiteral("Check2"))->click();
    auto* frueh = finde<QLineEdit>(w, QStringLiteral("Text16"));
    auto* spaet = finde<QLineEdit>(w, QStringLiteral("Text17"));
    tippen(frueh, "08.00.00");
    tippen(spaet, "07.00.00");
    zugriff(w, Qt::Key_O);
    EXPECT_EQ(texte(), std::vector<std::string>{kLimiten_Reihenfolge});
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(frueh->hasFocus());
    EXPECT_EQ(frueh->text(), "08.00.00");
    EXPECT_EQ(spaet->text(), "07.00.00");
    EXPECT_EQ(p().Uhr_Limite_frueh[e], "");
    EXPECT_EQ(p().Uhr_Limite_spaet[e], "");

    m.gezeigt.clear();
    tippen(spaet, "08.00.00");   // equal limits hold both
    zugriff(w, Qt::Key_O);
    EXPECT_TRUE(m.gezeigt.empty());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(p().Uhr_Limite_frueh[e], "08.00.00");
    EXPECT_EQ(p().Uhr_Limite_spaet[e], "08.00.00");
    Anlage an;
    senden(an);
}

// ---------------------------------------------------------------- blind parameters

// "S&tandardwerte einsetzen" and then the close box or Escape: the user is
// asked, "Ja" drops the defaults; every blind module keeps its parameters.
TEST_F(Werte, BlindDefaultsAreDroppedByEscapeAndCloseBox) {
    p().Storen_Nachlaufzeit = 300;
    p().Storen_Wippanzahl = 0;
    verwerfen_pruefen<Storentimer>(k, m, [this](Storentimer& w) {
        QTest::mouseClick(finde<QPushButton>(w, QStringLiteral("Command2")), Qt::LeftButton);
    });
    verwerfen_pruefen<Storentimer>(k, m, [this](Storentimer& w) {
        auto* s = finde<QSlider>(w, QStringLiteral("Slider1(1)"));
        s->setFocus();
        QTest::keyClick(s, Qt::Key_Right);
    });
    EXPECT_EQ(p().Storen_Nachlaufzeit, 300);

    {   // "&Schliessen" stores them
        Storentimer w(k);
        aktiv_zeigen(w);
        QTest::mouseClick(finde<QPushButton>(w, QStringLiteral("Command2")), Qt::LeftButton);
        zugriff(w, Qt::Key_S);
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(p().Storen_Nachlaufzeit, 120);
    EXPECT_EQ(p().Storen_Wippanzahl, 6);
    Anlage an;
    senden(an);
    EXPECT_EQ(an.p->Storen_Nachlaufzeit, 120);
}

TEST_F(Werte, BlindParametersUnchangedCloseWithoutAQuestion) {
    p().Storen_Nachlaufzeit = 300;
    Storentimer w(k);
    aktiv_zeigen(w);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(m.gezeigt.empty());
    EXPECT_EQ(p().Storen_Nachlaufzeit, 300);
}

// ---------------------------------------------------------------- staircase timers

// A mistyped time gives its box back the time it held; "&Schliessen" then
// stores the 3 minutes, and the controller's timer runs 180 s.
TEST_F(Werte, TimerMistypedTimeKeepsTheStoredTimeThroughSaveAndTransfer) {
    p().Timer_Zeit[4] = "00.03.00";
    p().Timer_Zeit[5] = "00.00.30";
    {
        Timer_trepp w(k);
        aktiv_zeigen(w);
        auto* box = finde<QLineEdit>(w, QStringLiteral("Ttime(4)"));
        for (const char* falsch : {"00.03.0", "-1.00.00", "00. 3.00"}) {
            SCOPED_TRACE(falsch);
            m.gezeigt.clear();
            tippen(box, QString::fromLatin1(falsch));
            tab(w);
            EXPECT_EQ(texte(), std::vector<std::string>{kTimerzeit_Meldung});
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(box->text(), "00.03.00");
        }
        // An accepted time is the one a later slip gives back.
        auto* box5 = finde<QLineEdit>(w, QStringLiteral("Ttime(5)"));
        tippen(box5, "00.01");
        tab(w);
        EXPECT_EQ(box5->text(), "00.01.00");
        tippen(box5, "1.00.00");
        tab(w);
        EXPECT_EQ(box5->text(), "00.01.00");
        m.gezeigt.clear();
        tippen(box, "00.03.0");
        zugriff(w, Qt::Key_S);   // the box being typed is checked as leaving it would be
        EXPECT_EQ(texte(), std::vector<std::string>{kTimerzeit_Meldung});
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(box->text(), "00.03.00");
        zugriff(w, Qt::Key_S);
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(p().Timer_Zeit[4], "00.03.00");
    EXPECT_EQ(p().Timer_Zeit[5], "00.01.00");
    Anlage an;
    senden(an);
    EXPECT_EQ(an.p->Timer_Zeit[4], "00.03.00");
    Projekt erwartet = *an.p;
    const auto t = Befehl_Timerzeiten(erwartet);
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(t->daten[8] * 256 + t->daten[9], 180);
    EXPECT_EQ(an.sim.bloecke.at("T"), hex_text(t->daten));
}

// Names and times typed and then Escape or the close box: the user is asked,
// "Ja" drops them; a mistyped time is no reason to keep the window.
TEST_F(Werte, TimerEscapeAndCloseBoxDropTypedNamesAndTimes) {
    p().Timer_Zeit[0] = "00.02.00";
    p().Timername[0] = "Treppe";
    verwerfen_pruefen<Timer_trepp>(k, m, [this](Timer_trepp& w) {
        tippen(finde<QLineEdit>(w, QStringLiteral("Txtbox_timerbez(0)")), "Keller");
    });
    verwerfen_pruefen<Timer_trepp>(k, m, [this](Timer_trepp& w) {
        tippen(finde<QLineEdit>(w, QStringLiteral("Ttime(0)")), "00.05.00");
    });
    for (bool schliessfeld : {false, true}) {
        SCOPED_TRACE(schliessfeld ? "Schliessfeld" : "Escape");
        Timer_trepp w(k);
        aktiv_zeigen(w);
        auto* box = finde<QLineEdit>(w, QStringLiteral("Ttime(0)"));
        tippen(box, "99.99");
        m.gezeigt.clear();
        m.antworten = {Knopf::Ja};
        escape_oder_schliessfeld(w, schliessfeld);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(texte(), std::vector<std::string>{Verwerfen_Frage().text});
    }
    EXPECT_EQ(p().Timer_Zeit[0], "00.02.00");
    EXPECT_EQ(p().Timername[0], "Treppe");
}

// ---------------------------------------------------------------- weather functions

// A mistyped wait time, and times with a sign, give the box back the time it
// held: closing stores the 10 minutes, and the transfer takes them.
TEST_F(Werte, WeatherMistypedOrSignedTimeKeepsTheStoredTimeThroughSaveAndTransfer) {
    weather_registrieren(k.starter);
    k.auswahl.Akt_Taste = 40;
    p().Wetter_Wartezeit1[1] = "00.10.00";
    p().Wetter_Wiederholzeit1[1] = "00.20.00";
    p().Wetter_Wartezeit2[1] = "";
    p().Wetter_Wiederholzeit2[1] = "nicht wiederholen";
    {
        Wetterlogik w(k);
        aktiv_zeigen(w);
        w.tab_waehlen(1);
        struct Fall { const char* box; const char* getippt; const char* anzeige; const char* vorher; };
        const Fall faelle[] = {
            {"Text10", "00.03.0", "Richtig: hh.mm.ss", "00.10.00"},
            {"Text10", "+1.00.00", "Stunde zu gross", "00.10.00"},
            {"Text11", "01.-1.00", "Minute zu gross", "00.20.00"},
            {"Text11", "00.-0.05", "Minute zu gross", "00.20.00"},
            {"Text13", " 1.00.00", "Stunde zu gross", "nicht wiederholen"},
            {"Text12", "-1.00.00", "Stunde zu gross", ""},
        };
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.box) + " " + f.getippt);
            auto* box = finde<QLineEdit>(w, QString::fromLatin1(f.box));
            QString beim_zeigen;
            m.beim_zeigen = [&](const Meldung&) { beim_zeigen = box->text(); };
            m.gezeigt.clear();
            tippen(box, QString::fromLatin1(f.getippt));
            tab(w);
            EXPECT_EQ(texte(), std::vector<std::string>{"Bitte Eingabe korrigieren"});
            EXPECT_EQ(beim_zeigen.toStdString(), f.anzeige);
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(box->text().toStdString(), f.vorher);
        }
        m.beim_zeigen = nullptr;
        m.gezeigt.clear();
        tippen(finde<QLineEdit>(w, QStringLiteral("Text10")), "00.03.0");
        test::escape_oder_schliessfeld(w, true);   // refused: the page stays, with the stored time
        EXPECT_EQ(texte(), std::vector<std::string>{"Bitte Eingabe korrigieren"});
        EXPECT_TRUE(w.isVisible());
        test::escape_oder_schliessfeld(w, true);
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(p().Wetter_Wartezeit1[1], "00.10.00");
    EXPECT_EQ(p().Wetter_Wiederholzeit1[1], "00.20.00");
    EXPECT_EQ(p().Wetter_Wartezeit2[1], "");
    EXPECT_EQ(p().Wetter_Wiederholzeit2[1], "nicht wiederholen");
    Anlage an;
    senden(an);
    EXPECT_EQ(an.p->Wetter_Wartezeit1[1], "00.10.00");
}

// The editors and the transfer read a time with one check: what the weather
// editor or the Timer Manager takes the transfer takes, what they refuse it
// refuses (by name, before it sends anything).
TEST_F(Werte, EditorsAndTransferAgreeOnEveryTime) {
    const char* const zeiten[] = {"00.10.00", "01.59.59", "00.00.01", "17.59.59", "18.00.00", "+1.00.00",
                                  "01.-1.00", "00.-0.05", " 1.00.00", "1 .00.00", "-1.00.00", "00.00.00",
                                  "02.00.00", "nicht warten", "", "1.00.00", "0ä.00.00", "00.00.60"};
    for (const char* t : zeiten) {
        SCOPED_TRACE(t);
        {
            Projekt& q = p();
            q.Wetter_Wartezeit1[3] = t;
            const bool editor = Zeitfeld_pruefen(t, kNichtWarten).art == Zeitfeld_Ergebnis::Angenommen;
            const auto maengel = Sendedaten_pruefen(q, *k.arbeit, 0, {});
            EXPECT_EQ(editor, maengel.empty());
            if (!maengel.empty()) {
                EXPECT_EQ(maengel[0].element, "Wetter_Wartezeit1(3)");
            }
            q.Wetter_Wartezeit1[3].clear();
        }
        {
            Projekt& q = p();
            q.Timer_Zeit[7] = t;
            const bool editor = Timerzeit_pruefen(t).ok && Timerzeit_pruefen(t).text == t;
            const auto maengel = Sendedaten_pruefen(q, *k.arbeit, 0, {});
            EXPECT_EQ(editor, maengel.empty());
            if (!maengel.empty()) {
                EXPECT_EQ(maengel[0].element, "Timer_Zeit(7)");
            }
            q.Timer_Zeit[7].clear();
        }
    }
}

// The clock window's time window and the transfer read every time of a clock
// entry with one check: what the window takes as stored the transfer sends,
// what it refuses or replaces by a bound the transfer refuses, by entry and field.
TEST_F(Werte, ClockWindowAndTransferAgreeOnEveryTimeOfAnEntry) {
    struct Fall {
        const char* was;
        int modus, versatzart;
        const char* zeittext;   // "%": the time typed
        Tab<std::string, kSchaltzeiten> Projekt::*feld;   // nullptr: the time text itself
        const char* element;
        std::vector<const char*> zeiten;
    };
    const Fall faelle[] = {
        {"Normal", 0, 0, "%", nullptr, "Uhr_Zeittext",
         {" 7.05.00", "07:05:00", "07.05.0", "24.00.00", "12.60.00", "00.00.60", "Mittag", "+1.00.00", "0ä.00.00",
          "07.05.00", "00.00.00", "23.59.59"}},
        {"Normal + Zufall", 1, 0, "% mit Zufall", nullptr, "Uhr_Zeittext", {"07.05.0", "07.05.00"}},
        {"random earlier", 1, 0, "07.00.00 mit Zufall", &Projekt::Uhr_Zufall_frueh, "Uhr_Zufall_frueh",
         {"00.30.00", "00.30.01", " 0.10.00", ""}},
        {"offset", 2, 1, "Aufgang", &Projekt::Uhr_Versatz, "Uhr_Versatz", {"02.00.00", "02.00.01", "07:05:00", ""}},
        {"early limit at sunset", 4, 0, "Untergang", &Projekt::Uhr_Limite_frueh, "Uhr_Limite_frueh",
         {"13.00.00", "12.59.59", "07.05.0", ""}},
        {"late limit at sunrise", 2, 0, "Aufgang", &Projekt::Uhr_Limite_spaet, "Uhr_Limite_spaet",
         {"11.00.00", "11.00.01", "spät", ""}},
        {"random later", 5, 0, "Untergang + Zufall", &Projekt::Uhr_Zufall_spaet, "Uhr_Zufall_spaet",
         {"00.30.00", "00.30.01", "24.00.00"}},
    };
    const std::size_t e = 37;
    for (const Fall& f : faelle) {
        for (const char* t : f.zeiten) {
            SCOPED_TRACE(std::string(f.was) + " \"" + t + "\"");
            Projekt& q = p();
            std::string zeittext = f.zeittext;
            if (const auto pos = zeittext.find('%'); pos != std::string::npos) zeittext.replace(pos, 1, t);
            q.Uhr_Astro_Modus[e] = static_cast<i16>(f.modus);
            q.Uhr_Versatz_Art[e] = static_cast<i16>(f.versatzart);
            q.Uhr_Zeittext[e] = zeittext;
            if (f.feld) (q.*(f.feld))[e] = t;
            const std::string element = std::string(f.element) + "(" + std::to_string(e) + ")";
            bool gesendet = true;
            for (const Sendemangel& mangel : Sendedaten_pruefen(q, *k.arbeit, 0, {})) {
                EXPECT_EQ(mangel.element, element);
                EXPECT_EQ(mangel.fenster, "Schaltuhr 1");
                EXPECT_EQ(mangel.feld.rfind("Mittwoch, U5, Zeit, ", 0), 0u) << mangel.feld;
                EXPECT_EQ(mangel.wert, f.feld ? std::string(t) : zeittext);
                gesendet = false;
            }

            Uhr_Ablagezeile vorher, nachher;
            Uhr_Eintrag_ablegen(q, static_cast<int>(e), {}, zeittext, vorher);
            k.auswahl.Akt_Schaltzeit = static_cast<i16>(e);
            k.auswahl.Zeittext_Uebergabe = zeittext;
            m.gezeigt.clear();
            bool genommen = false;
            {
                Uhr_Astro w(k);
                aktiv_zeigen(w);
                w.Command1_Click();
                genommen = !w.isVisible() && w.result() == QDialog::Accepted;
                if (w.isVisible()) w.Command4_Click();
            }
            Uhr_Eintrag_ablegen(q, static_cast<int>(e), {}, k.auswahl.Zeittext_Uebergabe, nachher);
            // Taken as it stands: no word, and the entry as it was.
            genommen = genommen && m.gezeigt.empty() && nachher == vorher;
            EXPECT_EQ(genommen, gesendet) << (m.gezeigt.empty() ? std::string() : m.gezeigt.back().text);

            q.Uhr_Versatz[e] = q.Uhr_Limite_frueh[e] = q.Uhr_Limite_spaet[e] = "";
            q.Uhr_Zufall_frueh[e] = q.Uhr_Zufall_spaet[e] = q.Uhr_Zeittext[e] = "";
            q.Uhr_Astro_Modus[e] = q.Uhr_Versatz_Art[e] = 0;
        }
    }
}

} // namespace
