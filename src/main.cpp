#include <QApplication>

#include "platform/einstellungen.h"
#include "platform/meldung.h"
#include "platform/uhr.h"
#include "shell/haupt.h"
#include "shell/kontext.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RIRazer"));
    QApplication::setOrganizationName(QStringLiteral("RIRazer"));

    rir::QtMelder melder;
    rir::SystemUhr uhr;
    rir::Einstellungsspeicher speicher;
    rir::Kontext kontext(melder, uhr, speicher, static_cast<std::uint32_t>(uhr.monoton_ms()));

    rir::Haupt haupt(kontext);
    haupt.show();
    return app.exec();
}
