// The installation editor's key menu entries that reach the controller:
// pressing, releasing and pulsing a key live, and sending the data.
#include "tree/einmask8.h"

#include <QApplication>

#include "devices/tastenlogik.h"
#include "link/leitung.h"
#include "tree/einmask8_intern.h"
#include "tree/installation.h"

namespace rir {

using namespace einmask8_intern;

void Einmask8::mnuSend_Click() {
    if (k_.link.Erstes_Senden_erledigt == 0) {
        melden(k_.melder, "Bitte das erste Senden in dieser Sitzung über das Hauptmenu aufrufen");
        return;
    }
    Ableitungen(p(), k_.arbeit.get());
    oeffnen("Init_flash");
}

// ---------------------------------------------------------------- live keys

namespace {
void live_senden(Kontext& k, const std::string& a, const std::string& b, const std::string& c) {
    Leitung l = Leitung_holen(k.link, k.melder, k.uhr, &k.speicher);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Taste_live_senden(l, Livefelder{a, b, c});
    QApplication::restoreOverrideCursor();
}
} // namespace

// Sends a press (kLiveHalten) or a short pulse (kLiveKurz) of the chosen key. The
// fields stay for the release: it goes to the key pressed here.
bool Einmask8::live_druecken(int art) {
    if (adresse_fehlt()) return false;
    const int k = Akt_Tastennummer;
    if (!Apparat_hat_Taste(p(), slot(), k)) return false;
    LED_Tasten_markieren(k);
    const auto a = Busadresse(p().Apparat_Adresse[slot()]).value_or(0);
    const Livefelder f = Live_Felder(a, k, art, k_.melder);
    Live_Adressfeld = f.adresse;
    Live_Aktionsfeld = f.aktion;
    Live_Tastenfeld = f.taste;
    live_senden(k_, Live_Adressfeld, Live_Aktionsfeld, Live_Tastenfeld);
    return true;
}

void Einmask8::mnuOn_Click() {
    if (!live_druecken(kLiveHalten)) return;
    mnuOn->setEnabled(false);
    mnuShort->setEnabled(false);
    mnuSend->setEnabled(false);
    Live_Taste_gehalten = 1;
}

void Einmask8::mnuShort_Click() { live_druecken(kLiveKurz); }

void Einmask8::mnuOff_Click() {
    // The release belongs to the press, whatever device is selected now;
    // with no key held there is nothing to release and nothing is sent.
    if (Live_Taste_gehalten != 1) return;
    Live_Aktionsfeld = Live_Felder(0, 0, kLiveLoslassen, k_.melder).aktion;
    live_senden(k_, Live_Adressfeld, Live_Aktionsfeld, Live_Tastenfeld);
    mnuOn->setEnabled(true);
    mnuShort->setEnabled(true);
    mnuSend->setEnabled(true);
    Live_Taste_gehalten = 0;
}

} // namespace rir
