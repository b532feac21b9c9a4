// Test main for window tests: one QApplication for the whole program.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "platform/oberflaeche.h"

#ifndef RIR_TEST_SCHIRM_BREITE
#define RIR_TEST_SCHIRM_BREITE 1920
#define RIR_TEST_SCHIRM_HOEHE 1200
#endif

int main(int argc, char** argv) {
    // Qt's own settings (the file dialog remembers its folders and columns)
    // go to a test folder, not into the user's.
    QStandardPaths::setTestModeEnabled(true);
    QByteArray plattform = qgetenv("QT_QPA_PLATFORM");
    if (plattform.isEmpty() || plattform == "offscreen") {
        // The offscreen screen has the size of a real one, so windows are
        // placed and fitted as on a desk: a large screen unless the test
        // program asks for another.
        const QString datei = QDir::temp().filePath(
            QStringLiteral("rir_schirm_%1.json").arg(QCoreApplication::applicationPid()));
        QFile f(datei);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            f.write(QStringLiteral("{\"screens\": [{\"name\": \"Schirm\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                   "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                        .arg(RIR_TEST_SCHIRM_BREITE)
                        .arg(RIR_TEST_SCHIRM_HOEHE)
                        .toUtf8());
            f.close();
            plattform = "offscreen:configfile=" + QFile::encodeName(datei);
        } else {
            plattform = "offscreen";
        }
    }
    qputenv("QT_QPA_PLATFORM", plattform);
    QApplication app(argc, argv);
    QFile::remove(QDir::temp().filePath(QStringLiteral("rir_schirm_%1.json").arg(QCoreApplication::applicationPid())));
    // Window tests measure texts in the font and locale the program uses; the
    // text-fit test fails when the font is missing.
    rir::oberflaeche_einrichten(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
