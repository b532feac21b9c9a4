// The program as main starts it, with a user played from inside: the welcome
// window opens the newest project, a note is typed into the main window,
// "&Daten..." and "Projekt &speichern" save it. A save that fails is answered
// as a user does (the box with Return, the save dialog that follows with
// Escape); then the limit that made it fail is lifted, as when the user has
// made room, and the project is saved again before "&Beenden". Each box the
// user sees goes to stdout as one line, for the test that starts this program
// (programmstart_test.cpp) under a file-size limit.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QKeySequence>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "programm.h"

namespace {

constexpr const char* kDateiVariable = "RIR_START_DATEI";
constexpr const char* kNotiz = "Umbau Keller";

enum class Schritt { Gruss, Notiz, Speichern, Nach_Fehler, Noch_einmal, Beenden, Ende };

Schritt g_schritt = Schritt::Gruss;
std::string g_datei, g_vorher;
QPointer<QWidget> g_beantwortet;
bool g_gedrueckt = false;   // "Projekt &speichern" was pressed in the file window now open

void zeile(const std::string& s) {
    std::printf("%s\n", s.c_str());
    std::fflush(stdout);
}

std::string lesen(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

QWidget* sichtbar(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name)) return w;
    return nullptr;
}

// Alt and the letter: the button the access key names (the offscreen
// platform routes no mnemonic, so it is pressed as the key would press it).
void zugriff(QWidget* w, Qt::Key taste) {
    for (auto* b : w->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && b->shortcut() == QKeySequence(Qt::ALT | taste)) {
            // The window it opens waits inside the click: the click is posted
            // so that the next tick finds that window.
            QTimer::singleShot(0, b, [b] { b->click(); });
            return;
        }
    zeile("KEIN KNOPF fuer Alt+" + QKeySequence(taste).toString().toStdString() + " in " +
          w->objectName().toStdString());
    std::_Exit(4);
}

void taste_spaeter(QWidget* w, Qt::Key taste) {
    g_beantwortet = w;
    QTimer::singleShot(0, w, [w = QPointer<QWidget>(w), taste] {
        if (w) QTest::keyClick(w.data(), taste);
    });
}

void takt() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal == g_beantwortet) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        QString text = box->text();
        text.replace(QLatin1String("\r\n"), QLatin1String(" | ")).replace(QLatin1Char('\n'), QLatin1String(" | "));
        zeile("MELDUNG " + box->windowTitle().toStdString() + ": " + text.toStdString());
        if (g_schritt == Schritt::Speichern && text.contains(QLatin1String("Datei zu gross"))) {
            zeile(lesen(g_datei) == g_vorher ? "DATEI UNVERAENDERT" : "DATEI VERAENDERT");
            g_schritt = Schritt::Nach_Fehler;
            g_gedrueckt = false;
        }
        taste_spaeter(box, Qt::Key_Return);
        return;
    }
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        zeile("DATEIDIALOG " + dialog->windowTitle().toStdString());
        taste_spaeter(dialog, Qt::Key_Escape);
        return;
    }
    switch (g_schritt) {
    case Schritt::Gruss:
        if (QWidget* w = sichtbar("Gruss")) {
            g_schritt = Schritt::Notiz;
            zugriff(w, Qt::Key_1);
        }
        break;
    case Schritt::Notiz: {
        QWidget* haupt = sichtbar("Haupt");
        if (!haupt || modal) break;
        auto* notizen = haupt->findChild<QPlainTextEdit*>(QStringLiteral("Notizen"));
        if (!notizen) {
            zeile("KEINE NOTIZEN");
            std::_Exit(4);
        }
        notizen->setFocus();
        notizen->moveCursor(QTextCursor::End);
        QTest::keyClicks(notizen, QString::fromLatin1(kNotiz));
        g_schritt = Schritt::Speichern;
        zugriff(haupt, Qt::Key_D);
        break;
    }
    case Schritt::Speichern:
    case Schritt::Noch_einmal:
        if (modal && modal->objectName() == QLatin1String("Datei")) {
            g_beantwortet = modal;
            g_gedrueckt = true;
            zugriff(modal, Qt::Key_S);
        } else if (!modal && g_gedrueckt) {
            // The file window closed after the save.
            g_gedrueckt = false;
            if (g_schritt == Schritt::Speichern) zeile("KEIN FEHLER BEIM SPEICHERN");
            zeile(lesen(g_datei).find(kNotiz) != std::string::npos ? "GESPEICHERT" : "NICHT GESPEICHERT");
            g_schritt = Schritt::Beenden;
        }
        break;
    case Schritt::Nach_Fehler:
        if (QWidget* haupt = sichtbar("Haupt"); haupt && !modal) {
            // The user makes room: the limit is lifted for this process.
            struct rlimit grenze {};
            ::getrlimit(RLIMIT_FSIZE, &grenze);
            grenze.rlim_cur = grenze.rlim_max;
            ::setrlimit(RLIMIT_FSIZE, &grenze);
            zeile("PLATZ GESCHAFFEN");
            g_schritt = Schritt::Noch_einmal;
            zugriff(haupt, Qt::Key_D);
        }
        break;
    case Schritt::Beenden:
        if (QWidget* haupt = sichtbar("Haupt"); haupt && !modal) {
            g_schritt = Schritt::Ende;
            zugriff(haupt, Qt::Key_B);
        }
        break;
    case Schritt::Ende: break;
    }
}

void fahrer_starten() {
    const char* datei = std::getenv(kDateiVariable);
    if (!datei) return;
    g_datei = datei;
    g_vorher = lesen(g_datei);
    // Once the application runs its first event loop (the welcome window's).
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            auto* uhr = new QTimer(QCoreApplication::instance());
            QObject::connect(uhr, &QTimer::timeout, takt);
            uhr->start(20);
            QTimer::singleShot(120000, QCoreApplication::instance(), [] {
                zeile("ZEIT UEBERSCHRITTEN im Schritt " + std::to_string(static_cast<int>(g_schritt)));
                std::_Exit(3);
            });
        },
        Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(fahrer_starten)

int main(int argc, char** argv) {
    const int code = rir::Programm_ausfuehren(argc, argv);
    zeile("ENDE " + std::to_string(code));
    return code;
}
