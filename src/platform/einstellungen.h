#pragma once
// The per-user settings store: application "RIRazer", section "Startup".
#include <memory>
#include <string>
#include <QSettings>
#include <QString>

namespace rir {

// The user's home folder: the default folder of the file dialogs until the
// user chooses another.
std::string heimordner();

class Einstellungsspeicher {
public:
    // The user's store (QSettings, organisation and application "RIRazer").
    Einstellungsspeicher();
    // A store in one INI file; tests use a temporary file.
    explicit Einstellungsspeicher(const QString& inidatei);

    QString lesen(const QString& schluessel, const QString& standard) const;
    void schreiben(const QString& schluessel, const QString& wert);
    bool enthaelt(const QString& schluessel) const;
    void entfernen(const QString& schluessel);
    void sync();

private:
    std::unique_ptr<QSettings> s_;
};

} // namespace rir
