#pragma once
// Escape and the close box on an editor whose OK takes its edits over: they
// never lose what the user did without asking. Without edits the window
// closes at once; with edits it asks ("Nein" as default keeps the window
// open with them), and only "Ja" drops them.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QTest>

#include "model/projektdatei.h"
#include "platform/fenster/steuerelemente.h"
#include "tastatur.h"

namespace rir::test {

inline void escape_oder_schliessfeld(QDialog& f, bool schliessfeld) {
    if (schliessfeld) {
        f.close();
        return;
    }
    QWidget* ziel = QApplication::focusWidget();
    QTest::keyClick(ziel && ziel->window() == &f ? ziel : &f, Qt::Key_Escape);
}

// fall: the test fixture (k, m for the scripted boxes, p()); bearbeiten: one
// edit as the user makes it in the open window F.
template <class F, class Fall> void verwerfen_pruefen(Fall& fall, const std::function<void(F&)>& bearbeiten) {
    const std::string vorher = Projektdatei_erzeugen(fall.p(), "910");
    for (bool schliessfeld : {false, true}) {
        SCOPED_TRACE(schliessfeld ? "Schliessfeld" : "Escape");
        {
            fall.m.gezeigt.clear();
            F f(fall.k);
            aktiv_zeigen(f);
            escape_oder_schliessfeld(f, schliessfeld);
            EXPECT_FALSE(f.isVisible());
            EXPECT_TRUE(fall.m.gezeigt.empty());
        }
        F f(fall.k);
        aktiv_zeigen(f);
        bearbeiten(f);
        fall.m.gezeigt.clear();
        for (int mal = 1; mal <= 2; ++mal) {   // "Nein" keeps the edits: the question comes again
            fall.m.antworten = {Knopf::Nein};
            escape_oder_schliessfeld(f, schliessfeld);

            ASSERT_EQ(fall.m.gezeigt.size(), static_cast<std::size_t>(mal));
            const Meldung& frage = fall.m.gezeigt.back();
            EXPECT_EQ(frage.text, Verwerfen_Frage().text);
            EXPECT_EQ(frage.knoepfe, Knoepfe::JaNein);
            EXPECT_EQ(frage.standardknopf, 1);
            EXPECT_TRUE(f.isVisible());
        }
        fall.m.antworten = {Knopf::Ja};
        escape_oder_schliessfeld(f, schliessfeld);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(Projektdatei_erzeugen(fall.p(), "910"), vorher);
    }
}

} // namespace rir::test
