#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "platform/meldung.h"
#include "shell/haupt.h"

using namespace rir;

TEST(Haupt, CaptionOfAnUntitledProject) {
    QTemporaryDir dir;
    SkriptMelder m;
    TestUhr u;
    Einstellungsspeicher s(dir.filePath("s.ini"));
    Kontext k(m, u, s, 7);
    Haupt h(k);
    EXPECT_EQ(h.objectName(), "Haupt");
    EXPECT_EQ(h.windowTitle(), "RIRazer Hauptmenu  -  Namenlos.qel");
}
