// The program's message boxes as a user answers them: buttons with access
// keys, Escape and the close box only where the box has a way back.
#include <algorithm>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/meldung.h"

using namespace rir;

namespace {

// Shows a real box; `benutzer` acts on it once it is up, then the box's
// answer is returned.
Knopf fragen(Knoepfe k, const std::function<void(QMessageBox&)>& benutzer) {
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        benutzer(*box);
    });
    QtMelder m;
    return m.zeigen(Meldung{"Frage?", k, Symbol::Frage, "Titel", 0});
}

// Escape as the keyboard delivers it: to the control with the focus.
void escape(QMessageBox& box) {
    QWidget* ziel = box.focusWidget() ? box.focusWidget() : &box;
    QTest::keyClick(ziel, Qt::Key_Escape);
    QApplication::processEvents();
}

QPushButton* knopf_mit(QMessageBox& box, const QString& text) {
    for (auto* b : box.findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Presses the button of that text. A box without it fails the test and is
// answered with its first button, since a question without a way back would
// otherwise stand for ever.
void antworten(QMessageBox& box, const QString& text) {
    QPushButton* b = knopf_mit(box, text);
    EXPECT_NE(b, nullptr) << text.toStdString();
    if (!b && !box.buttons().isEmpty()) b = qobject_cast<QPushButton*>(box.buttons().front());
    if (b) b->click();
}

TEST(Meldung, EscapeAndCloseBoxAnswerOnlyWhereTheBoxHasAWayBack) {
    struct Fall { Knoepfe knoepfe; bool abbrechbar; Knopf escape; };
    const Fall faelle[] = {
        {Knoepfe::JaNein, false, Knopf::Ja},
        {Knoepfe::AbbrechenWiederholenIgnorieren, true, Knopf::Abbruch},
        {Knoepfe::JaNeinAbbrechen, true, Knopf::Abbrechen},
        {Knoepfe::OKAbbrechen, true, Knopf::Abbrechen},
        {Knoepfe::WiederholenAbbrechen, true, Knopf::Abbrechen},
        {Knoepfe::OK, true, Knopf::OK},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(static_cast<int>(f.knoepfe));
        // Escape
        bool offen = false;
        Knopf a = fragen(f.knoepfe, [&](QMessageBox& box) {
            escape(box);
            offen = box.isVisible();
            if (offen) antworten(box, "&Ja");   // the user has to answer
        });
        EXPECT_EQ(offen, !f.abbrechbar);
        EXPECT_EQ(a, f.escape);
        // the close box
        a = fragen(f.knoepfe, [&](QMessageBox& box) {
            box.close();
            QApplication::processEvents();
            offen = box.isVisible();
            if (offen) antworten(box, "&Nein");
        });
        EXPECT_EQ(offen, !f.abbrechbar);
        EXPECT_EQ(a, f.abbrechbar ? f.escape : Knopf::Nein);
    }
}

TEST(Meldung, ButtonsCarryAccessKeysAndAnswerWithTheirOwnMeaning) {
    std::vector<std::pair<QString, QKeySequence>> gesehen;
    const Knopf a = fragen(Knoepfe::JaNeinAbbrechen, [&](QMessageBox& box) {
        for (auto* b : box.findChildren<QPushButton*>()) gesehen.emplace_back(b->text(), b->shortcut());
        antworten(box, "&Nein");
    });
    EXPECT_EQ(a, Knopf::Nein);
    const std::vector<std::pair<QString, QKeySequence>> erwartet = {
        {"&Ja", QKeySequence(Qt::ALT | Qt::Key_J)},
        {"&Nein", QKeySequence(Qt::ALT | Qt::Key_N)},
        {"&Abbrechen", QKeySequence(Qt::ALT | Qt::Key_A)}};
    for (const auto& e : erwartet)
        EXPECT_NE(std::find(gesehen.begin(), gesehen.end(), e), gesehen.end()) << e.first.toStdString();
    EXPECT_STREQ(knopf_text(Knopf::Wiederholen), "&Wiederholen");
    EXPECT_STREQ(knopf_text(Knopf::Ignorieren), "&Ignorieren");
    EXPECT_STREQ(knopf_text(Knopf::OK), "OK");
}

TEST(Meldung, ScriptedAnswerMustBeAButtonOfTheBox) {
    SkriptMelder m;
    m.antworten = {Knopf::Abbrechen, Knopf::Nein};
    // "Abbrechen" on a box with only Ja and Nein is an Escape no user can give.
    EXPECT_THROW(m.zeigen(Meldung{"Wirklich?", Knoepfe::JaNein, Symbol::Frage, "", 0}), std::logic_error);
    EXPECT_EQ(m.zeigen(Meldung{"Wirklich?", Knoepfe::JaNein, Symbol::Frage, "", 0}), Knopf::Nein);
    EXPECT_EQ(abbrechende_antwort(Knoepfe::JaNein), std::nullopt);
    EXPECT_EQ(abbrechende_antwort(Knoepfe::JaNeinAbbrechen), Knopf::Abbrechen);
}

} // namespace

// A box with a short text and a long title is wide enough for the title: the
// title bar shows it whole beside its buttons.
TEST(Meldung, BoxIsWideEnoughForItsTitle) {
    const QString titel = QString::fromUtf8("Adresse ändern für bestehende oder eingefügte Baugruppe");
    int breite = 0, noetig = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QFont fett = box->font();
        fett.setBold(true);
        breite = box->width();
        noetig = QFontMetrics(fett).horizontalAdvance(titel) + 100;
        antworten(*box, "&Nein");
    });
    QtMelder m;
    m.zeigen(Meldung{"Adresse 5 wirklich auf 7 ändern?", Knoepfe::JaNeinAbbrechen, Symbol::Frage, titel.toStdString(), 0});
    EXPECT_GE(breite, noetig);
}
