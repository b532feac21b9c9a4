/*
 * Passes the model's std::string key/value calls through to an Einstellungsspeicher, converting
 * text to QString and back as UTF-8 on the way.
 */
#pragma once
// The settings store as the model's key/value store (recent-file list).
#include <QString>

#include "model/projektdatei.h"
#include "platform/einstellungen.h"

namespace rir {

class Speicher_Adapter : public Schluesselspeicher {
public:
    explicit Speicher_Adapter(Einstellungsspeicher& s) : s_(s) {}
    std::string lesen(const std::string& schluessel, const std::string& standard) const override {
        return s_.lesen(QString::fromStdString(schluessel), QString::fromStdString(standard)).toStdString();
    }
    void schreiben(const std::string& schluessel, const std::string& wert) override {
        s_.schreiben(QString::fromStdString(schluessel), QString::fromStdString(wert));
    }
    void entfernen(const std::string& schluessel) override { s_.entfernen(QString::fromStdString(schluessel)); }
    bool festschreiben() override { return s_.sync(); }

private:
    // Held by reference and not owned: the settings store must outlive the adapter. The adapter
    // keeps no copy of the values, so each read and write goes straight to it.
    Einstellungsspeicher& s_;
};

} // namespace rir
