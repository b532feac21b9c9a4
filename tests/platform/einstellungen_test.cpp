/*
 * Checks that settings fall back to a default, survive in the INI file and land in its Startup
 * section.
 */
#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "platform/einstellungen.h"

using namespace rir;

TEST(Einstellungen, DefaultsAndRoundTripInSectionStartup) {
    QTemporaryDir dir;
    const QString datei = dir.filePath("rir.ini");
    {
        Einstellungsspeicher s(datei);
        EXPECT_EQ(s.lesen("comport", "1"), "1");
        EXPECT_FALSE(s.enthaelt("comport"));
        s.schreiben("comport", "3");
        s.schreiben("standarddir", "/home/x/Projekte mit Ümlaut");
        s.sync();
    }
    // The first store is gone by now, so these values, umlaut included, must come from the file.
    Einstellungsspeicher s(datei);
    EXPECT_EQ(s.lesen("comport", "1"), "3");
    EXPECT_EQ(s.lesen("standarddir", "C:"), "/home/x/Projekte mit Ümlaut");
    QSettings roh(datei, QSettings::IniFormat);
    EXPECT_EQ(roh.value("Startup/comport").toString(), "3");
}
