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

#include "kontext/kontext.h"
#include "model/projektdatei.h"
#include "platform/meldung.h"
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

// k: the context the window is opened with, m: its scripted boxes;
// bearbeiten: one edit as the user makes it in the open window F.
template <class F>
void verwerfen_pruefen(Kontext& k, SkriptMelder& m, const std::function<void(F&)>& bearbeiten) {
    const std::string vorher = Projektdatei_erzeugen(k.p(), "910");
    for (bool schliessfeld : {false, true}) {
        SCOPED_TRACE(schliessfeld ? "Schliessfeld" : "Escape");
        {
            m.gezeigt.clear();
            F f(k);
            aktiv_zeigen(f);
            escape_oder_schliessfeld(f, schliessfeld);
            EXPECT_FALSE(f.isVisible());
            EXPECT_TRUE(m.gezeigt.empty());
        }
        F f(k);
        aktiv_zeigen(f);
        bearbeiten(f);
        m.gezeigt.clear();
        for (int mal = 1; mal <= 2; ++mal) {   // "Nein" keeps the edits: the question comes again
            m.antworten = {Knopf::Nein};
            escape_oder_schliessfeld(f, schliessfeld);

            ASSERT_EQ(m.gezeigt.size(), static_cast<std::size_t>(mal));
            const Meldung& frage = m.gezeigt.back();
            EXPECT_EQ(frage.text, Verwerfen_Frage().text);
            EXPECT_EQ(frage.knoepfe, Knoepfe::JaNein);
            EXPECT_EQ(frage.standardknopf, 1);
            EXPECT_TRUE(f.isVisible());
        }
        m.antworten = {Knopf::Ja};
        escape_oder_schliessfeld(f, schliessfeld);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(Projektdatei_erzeugen(k.p(), "910"), vorher);
    }
}

} // namespace rir::test
