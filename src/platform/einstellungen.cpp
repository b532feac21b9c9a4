#include "platform/einstellungen.h"

#include <QDir>

namespace rir {

namespace {
const QString kSektion = QStringLiteral("Startup/");
}

std::string heimordner() { return QDir::homePath().toStdString(); }

Einstellungsspeicher::Einstellungsspeicher()
    : s_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("RIRazer"),
                                     QStringLiteral("RIRazer"))) {}

Einstellungsspeicher::Einstellungsspeicher(const QString& inidatei)
    : s_(std::make_unique<QSettings>(inidatei, QSettings::IniFormat)) {}

QString Einstellungsspeicher::lesen(const QString& schluessel, const QString& standard) const {
    return s_->value(kSektion + schluessel, standard).toString();
}

void Einstellungsspeicher::schreiben(const QString& schluessel, const QString& wert) {
    s_->setValue(kSektion + schluessel, wert);
}

bool Einstellungsspeicher::enthaelt(const QString& schluessel) const { return s_->contains(kSektion + schluessel); }

void Einstellungsspeicher::entfernen(const QString& schluessel) { s_->remove(kSektion + schluessel); }

void Einstellungsspeicher::sync() { s_->sync(); }

} // namespace rir
