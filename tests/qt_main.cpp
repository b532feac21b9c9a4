// Test main for window tests: one QApplication for the whole program.
#include <gtest/gtest.h>
#include <QApplication>
#include <QStandardPaths>

#include "platform/oberflaeche.h"

int main(int argc, char** argv) {
    // Qt's own settings (the file dialog remembers its folders and columns)
    // go to a test folder, not into the user's.
    QStandardPaths::setTestModeEnabled(true);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Window tests measure texts in the font and locale the program uses; the
    // text-fit test fails when the font is missing.
    rir::oberflaeche_einrichten(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
