#include <gtest/gtest.h>

#include "shell/notizen.h"

using namespace rir;

// What the notes take of a key or a paste: never the two line-break marks,
// never more than fits, and a longer stored note may keep but not grow its length.
TEST(Notizen, WhatAnInsertionTakes) {
    struct Fall { const char* text; int laenge, markiert, max; const char* rein; bool entfernt, gekuerzt; };
    const Fall faelle[] = {
        {"abc", 0, 0, 999, "abc", false, false},
        {"Novotný Ú2", 0, 0, 999, "Novotn Ú2", true, false},
        {"ú", 5, 0, 999, "", true, false},
        {"xyz", 997, 0, 999, "xy", false, true},
        {"x", 999, 0, 999, "", false, true},
        {"x", 999, 1, 999, "x", false, false},      // typing over a selection
        {"xy", 1200, 1, 999, "x", false, true},    // a longer stored note keeps its length
        {"x", 1200, 0, 999, "", false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const Notizeinfuegung r = Notiz_einfuegen(QString::fromUtf8(f.text), f.laenge, f.markiert, f.max);
        EXPECT_EQ(r.text, QString::fromUtf8(f.rein));
        EXPECT_EQ(r.zeichen_entfernt, f.entfernt);
        EXPECT_EQ(r.gekuerzt, f.gekuerzt);
    }
}

TEST(Notizen, EveryLineBreakOfTheBoxIsStoredAsCrLf) {
    const QString roh = QStringLiteral("a") + QChar::ParagraphSeparator + "b" + QChar::LineSeparator + "c\nd" +
                        QChar(0x00A0);
    EXPECT_EQ(Notizen_aus_Feld(roh), "a\r\nb\r\nc\r\nd\u00A0");
}
