// The keyboard rules of the window kit on a bare dialog: Return presses the
// focused button rather than the default one; a picture made keyboard-usable
// takes Tab, Space, Return, the menu key and Shift+F10, and keeps the mouse's
// focus as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/fenster/steuerelemente.h"
#include "platform/fenster/tastenbedienung.h"
#include "tastatur.h"

using namespace rir;

TEST(Tastenbedienung, ReturnPressesTheFocusedButtonNotTheDefault) {
    QDialog d;
    auto* feld = textfeld(&d, "Text1", 0, 0, 1500, 285);
    auto* eins = knopf(&d, "Eins", "1", 0, 400, 800);
    auto* ok = new QPushButton("OK", &d);
    ok->setObjectName("OK");
    ok->move(0, 80);
    ok->setDefault(true);
    std::vector<std::string> gedrueckt;
    for (QPushButton* b : {eins, ok})
        QObject::connect(b, &QPushButton::clicked, [&, b] { gedrueckt.push_back(b->objectName().toStdString()); });
    test::aktiv_zeigen(d);
    ASSERT_TRUE(test::hin_tabben(d, eins));
    test::tasten({Qt::Key_Return, Qt::Key_Enter});
    // Return in a field still goes to the default button, as Qt has it.
    ASSERT_TRUE(test::hin_tabben(d, feld));
    test::tasten({Qt::Key_Return});
    EXPECT_EQ(gedrueckt, (std::vector<std::string>{"Eins", "Eins", "OK"}));
}

TEST(Tastenbedienung, PictureAnswersTheKeysAndNotTheMouseFocus) {
    QDialog d;
    auto* feld = textfeld(&d, "Text1", 0, 0, 1500, 285);
    auto* bild = new QLabel("Bild", &d);
    bild->setObjectName("Bild");
    bild->setGeometry(0, 60, 80, 40);
    std::vector<std::string> wege;
    tastenbedienbar(bild, {.links = [&] { wege.push_back("links"); },
                           .rechts = [&](QPoint wo) {
                               EXPECT_TRUE(bild->rect().contains(bild->mapFromGlobal(wo)));
                               wege.push_back("rechts");
                           },
                           .pfeil = [&](int s) { wege.push_back(s > 0 ? "vor" : "zurueck"); }});
    test::aktiv_zeigen(d);
    feld->setFocus();
    QTest::mouseClick(bild, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), feld);   // the mouse leaves the focus where it was
    EXPECT_TRUE(test::fokus_sichtbar(d, bild));
    ASSERT_TRUE(test::hin_tabben(d, bild));
    test::tasten({Qt::Key_Space, Qt::Key_Return, Qt::Key_Menu, Qt::Key_Right, Qt::Key_Up});
    test::tasten({Qt::Key_F10}, Qt::ShiftModifier);
    test::tasten({Qt::Key_F10});   // F10 alone is no right button
    EXPECT_EQ(wege, (std::vector<std::string>{"links", "links", "rechts", "vor", "zurueck", "rechts"}));
    // Switched off, it is no Tab stop and takes no keys.
    tastenbedienbar_an(bild, false);
    EXPECT_FALSE(test::hin_tabben(d, bild, 10));
}

// A button that rests while its operation runs has the keys again when it
// comes back, wherever Qt put them meanwhile (on the next button, or nowhere
// when every button rested); a control the user chose meanwhile keeps them.
TEST(Tastenbedienung, AButtonThatRestedDuringItsOperationHasTheKeysAgain) {
    for (const bool beide : {false, true}) {
        SCOPED_TRACE(beide ? "every button rests" : "only the one pressed");
        QDialog d;
        auto* abfrage = knopf(&d, "Abfrage", "&Abfrage", 0, 0, 1500);
        auto* schliessen = knopf(&d, "Schliessen", "&Schliessen", 0, 500, 1500);
        auto* feld = textfeld(&d, "Text1", 0, 1000, 1500, 285);
        bool waehlen = false;
        QObject::connect(abfrage, &QPushButton::clicked, [&] {
            abfrage->setEnabled(false);
            if (beide) schliessen->setEnabled(false);
            if (waehlen) feld->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            abfrage->setEnabled(true);
            schliessen->setEnabled(true);
        });
        test::aktiv_zeigen(d);
        ASSERT_TRUE(test::hin_tabben(d, abfrage));
        test::tasten({Qt::Key_Space});
        EXPECT_EQ(QApplication::focusWidget(), abfrage);
        if (beide) continue;   // Qt itself passes the keys to the field then
        waehlen = true;
        test::tasten({Qt::Key_Space});
        EXPECT_EQ(QApplication::focusWidget(), feld);
    }
}
