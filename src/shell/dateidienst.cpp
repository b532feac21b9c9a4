/*
 * Runs the model's load, save and name export with the context's message boxes and an hourglass;
 * loading and saving also store the settings afterwards.
 */
#include "shell/dateidienst.h"

#include <QCursor>
#include <QGuiApplication>

#include "model/exporte.h"
#include "model/projektdatei.h"
#include "platform/einstellungen.h"
#include "platform/speicher_adapter.h"
#include "platform/meldung.h"

namespace rir {

bool projekt_laden(Kontext& k) {
    Speicher_Adapter speicher(k.speicher);
    Dateidienste d{k.melder, speicher, k.zufall};
    Sanduhr s;
    // The result is held back so the settings are stored even when the load was refused.
    const bool ersetzt = Projekt_laden(k.p(), d);
    Einstellungen_sichern(k.speicher, k.melder);
    return ersetzt;
}

void projekt_speichern(Kontext& k) {
    Speicher_Adapter speicher(k.speicher);
    Dateidienste d{k.melder, speicher, k.zufall};
    Sanduhr s;
    Projekt_speichern(k.p(), d);
    Einstellungen_sichern(k.speicher, k.melder);
}

void namen_exportieren(Kontext& k) {
    Sanduhr s;
    Export_iel(k.p(), k.melder);
}

} // namespace rir
