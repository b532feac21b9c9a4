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

class Melder;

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
    // Writes what changed to the disk; false when the store could not (a
    // folder the user may not write, a full disk): what was written is then
    // known only until the program ends.
    bool sync();
    QString datei() const;
    // The user was told that the store keeps nothing (once per run).
    bool verlust_gemeldet = false;

private:
    std::unique_ptr<QSettings> s_;
};

// Brings the store to the disk; the first time in a run that it cannot, the
// user is told what is not kept.
bool Einstellungen_sichern(Einstellungsspeicher& s, Melder& m);

} // namespace rir
