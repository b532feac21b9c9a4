/*
 * Keeps settings as text in a QSettings store and tells the user when they cannot be saved. Reads
 * and writes share one key prefix, so callers pass the bare key. Writing only changes the store in
 * memory at first; Einstellungen_sichern calls sync to bring it to the disk and learn whether that
 * worked.
 */
#include "platform/einstellungen.h"

#include <QDir>

#include "model/melder.h"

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

bool Einstellungsspeicher::sync() {
    s_->sync();
    // QSettings::sync returns nothing, so the outcome has to be asked for afterwards.
    return s_->status() == QSettings::NoError;
}

QString Einstellungsspeicher::datei() const { return s_->fileName(); }

bool Einstellungen_sichern(Einstellungsspeicher& s, Melder& m) {
    if (s.sync()) return true;
    if (s.verlust_gemeldet) return false;
    // Set before the message is shown, so a further failed save while it is up does not open a
    // second one. Later failures still return false, just without a message.
    s.verlust_gemeldet = true;
    m.zeigen(Meldung{"Die Einstellungen von RIRazer können nicht gespeichert werden (" + s.datei().toStdString() +
                         "): Sie dürfen in diesen Ordner nicht schreiben, oder der Datenträger ist voll.\n\n"
                         "Nach dem Beenden fehlen deshalb die Verbindungseinstellungen, die Liste der zuletzt "
                         "geöffneten Projekte und die Vermerke über abgebrochene Übertragungen zum VEVavezov.",
                     Knoepfe::OK, Symbol::Ausrufezeichen, "RIRazer", 0});
    return false;
}

} // namespace rir
