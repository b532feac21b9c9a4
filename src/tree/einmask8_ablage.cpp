// The installation editor's clipboard: cut, copy, paste and delete of a
// device and of a single key.
#include "tree/einmask8.h"

#include <optional>

#include "devices/geraetetypen.h"
#include "devices/tastenlogik.h"
#include "model/enocean_regeln.h"
#include "tree/einmask8_intern.h"
#include "tree/installation.h"

namespace rir {

using namespace einmask8_intern;

namespace {

// Whose is key slot j of the device at (kombi, pos), when not its own.
std::string slot_besitzer(const Projekt& p, int kombi, int pos, int j) {
    const int r = pos + j / 8;
    for (int q = pos + 1; q <= r && q < 16; ++q)
        if (Position_besetzt(p, kombi * 16 + q)) return "er gehört dem Apparat " + Apparat_benennen(p, kombi * 16 + q);
    return "er läge hinter der letzten Position der Kombination";
}

} // namespace

// ---------------------------------------------------------------- both clipboards

bool Einmask8::ablage_darf_weichen(Ablageart art, const char* wann) {
    // A cut device or key lives only in its clipboard until it is pasted.
    const bool apparat = art == Ablageart::Apparat;
    const bool offen = apparat ? Ablage.Modus == 0 && Ablage.Typ != 0 && mnuPaste->isEnabled()
                               : Tastenablage.voll && Tastenablage.ausgeschnitten;
    if (!offen) return true;
    const std::string was = apparat ? "liegt ein ausgeschnittener Apparat, der noch nicht eingefügt ist. Er"
                                    : "liegt eine ausgeschnittene Taste, die noch nicht eingefügt ist. Sie";
    // The camera keys it carries go with it.
    std::vector<Kameraverweis> kameras = Tastenablage.Kameratasten;
    if (apparat) {
        kameras.clear();
        for (const auto& [e, v] : Ablage.Kameratasten) kameras.insert(kameras.end(), v.begin(), v.end());
    }
    const Knopf a = k_.melder.zeigen(Meldung{"In der Zwischenablage " + was + " geht verloren, " + wann + "." +
                                                 Kameraverweise_nennen(kameras) + " Wollen Sie das?",
                                             Knoepfe::JaNein, Symbol::Frage, "Zwischenablage", 1});
    return a == Knopf::Ja;
}

// ---------------------------------------------------------------- device clipboard

// A cut device's transmitter comes back only as the assignment window would
// store it: with a usable address, room in its receiver and an ID no other
// device took meanwhile. Else the user says whether the device comes without
// it; "Nein" pastes nothing, and the clipboard keeps the device.
bool Einmask8::ablage_sender_klaeren(const std::string& adresse) {
    const int r = Ablage.Enocean_Empfaenger;
    if (Ablage.Modus != 0 || r < 0 || r >= kEmpfaenger) return true;
    const Zuordnung_Pruefung z =
        Enocean_Zuordnung_pruefen(p(), slot(), adresse, Ablage.Enocean_ID, r, Ablage.Enocean_Lux, {}, true);
    if (z.art == Zuordnungsfehler::Keiner) return true;
    const Knopf a = k_.melder.zeigen(
        Meldung{"Der Funksender des Apparats (" + Sender_nennen(Ablage.Enocean_ID, r) +
                    ") kann nicht mit ihm eingefügt werden: " + z.text +
                    ".\r\n\r\nSoll der Apparat ohne Sender-Zuordnung (ID, Schlüssel und Empfänger) eingefügt "
                    "werden?",
                Knoepfe::JaNein, Symbol::Frage, "Einfügen", 1});
    if (a != Knopf::Ja) return false;
    Ablage.Enocean_ID.clear();
    Ablage.Enocean_Schluessel.clear();
    Ablage.Enocean_Ort.clear();
    Ablage.Enocean_Empfaenger = kKeinEmpfaenger;
    return true;
}

void Einmask8::Command12_Click() {
    const Aenderung_pruefen pruefen{*this};
    const std::string nein = Apparat_pruefen(p(), slot(), 'k');
    if (!nein.empty()) {
        melden(k_.melder, nein);
        return;
    }
    if (!anzahl_klaeren()) return;
    if (!ablage_darf_weichen(Ablageart::Apparat, "wenn Sie jetzt einen anderen Apparat kopieren")) return;
    Apparat_kopieren(p(), *k_.arbeit, Ablage, Akt_Kombi(), Akt_Position());
    Command4->setEnabled(true);
    mnuPaste->setEnabled(true);
}

void Einmask8::ausschneiden_ausfuehren() {
    Apparat_ausschneiden(p(), *k_.arbeit, Ablage, Akt_Kombi(), Akt_Position());
    tasten_apparat_ = -1;
    Image3_Click(Akt_Position());
    positionsbilder_setzen();
}

void Einmask8::Command11_Click() {
    const Aenderung_pruefen pruefen{*this};
    const std::string nein = Apparat_pruefen(p(), slot(), 'a');
    if (!nein.empty()) {
        melden(k_.melder, nein);
        return;
    }
    if (!anzahl_klaeren()) return;
    if (!ablage_darf_weichen(Ablageart::Apparat, "wenn Sie jetzt einen anderen Apparat ausschneiden")) return;
    ausschneiden_ausfuehren();
    Command4->setEnabled(true);
    mnuPaste->setEnabled(true);
}

void Einmask8::Command3_Click() {
    const Aenderung_pruefen pruefen{*this};
    const std::string nein = Apparat_pruefen(p(), slot(), 'l');
    if (!nein.empty()) {
        melden(k_.melder, nein);
        return;
    }
    const Knopf a = k_.melder.zeigen(Meldung{Apparat_Loeschen_Frage(p(), Akt_Kombi(), Akt_Position()),
                                             Knoepfe::JaNeinAbbrechen, Symbol::Frage, "Löschen", 1});
    if (a != Knopf::Ja) return;
    // The clipboard stays as it was: a device cut before is not lost.
    Apparat_loeschen(p(), Akt_Kombi(), Akt_Position());
    tasten_apparat_ = -1;
    Image3_Click(Akt_Position());
    positionsbilder_setzen();
}

void Einmask8::Command4_Click() {
    const Aenderung_pruefen pruefen{*this};
    if (!Passt_in_Layout(Ablage.Typ, p().Kombi_Layout[Akt_Kombi()])) {
        melden(k_.melder, "Bitte wählen Sie für diesen Apparat die Kombination 'Diverse'");
        return;
    }
    // A weather station, copied or cut, may not become the project's second
    // one: a cut one's place may have been given to another meanwhile. The
    // one it would replace here goes.
    if (Ablage.Typ == 75)
        if (const std::string nein = Wettersensor_pruefen(p(), slot()); !nein.empty()) {
            melden(k_.melder, nein);
            return;
        }
    if (const std::string nein = Platz_pruefen(p(), Akt_Kombi(), Akt_Position(), Ablage.Typ); !nein.empty()) {
        melden(k_.melder, nein);
        return;
    }
    // Pasting over a device replaces it only when the user says so, and then
    // as "Löschen" would: nothing of it stays behind at its inputs.
    const bool ersetzen = p().Apparat_Typ[slot()] != kApparatLeer;
    if (ersetzen) {
        const Knopf a = k_.melder.zeigen(Meldung{Apparat_Ersetzen_Frage(p(), Akt_Kombi(), Akt_Position()),
                                                 Knoepfe::JaNeinAbbrechen, Symbol::Frage, "Einfügen", 1});
        if (a != Knopf::Ja) return;
    }
    // An address that is no bus address (a damaged file) is pasted as none.
    if (!Busadresse(Ablage.Adresse)) Ablage.Adresse.clear();
    std::optional<int> von, nach;
    std::string adresse = Ablage.Adresse;
    if (!Ablage.Adresse.empty()) {
        const std::string alt = Ablage.Adresse;
        p().AdrAktuell = alt;
        p().AdrNeu = alt;
        p().AdrAnzahl = Ablage.Anzahl;
        if (Ablage.Modus == 1) {
            melden(k_.melder, "Der Apparat in der Zwischenablage hat Adresse i" + Ablage.Adresse +
                                  ". Bitte wählen Sie für die einzufügende Kopie eine neue Adresse aus.");
            oeffnen("Dialog_Kombination");
            if (p().AdrNeu == p().AdrAktuell) {
                Command4->setEnabled(false);
                mnuPaste->setEnabled(false);
                return;
            }
        } else {
            // A cut device goes back to its address; when another device has
            // taken that run meanwhile, the address window offers a free one.
            const auto a = Busadresse(alt);
            const int n = Anzahl_fuer_Typ(Ablage.Typ, Ablage.Anzahl).value_or(0);
            if (a && !Adresse_pruefen(Adresszellen(p(), "", ""), *a, n).empty()) {
                p().AdrAktuell.clear();
                p().AdrNeu.clear();
                oeffnen("Dialog_Kombination");
                p().AdrAktuell = alt;
                if (p().AdrNeu.empty()) return;   // the cut device stays in the clipboard
            }
        }
        adresse = p().AdrNeu;
        von = Busadresse(alt);
        nach = Busadresse(p().AdrNeu);
        // What its address would make it is refused before anything changes;
        // the clipboard keeps it for another address.
        if (nach)
            if (const std::string nein = Ablage_Adresse_pruefen(p(), Ablage, slot(), *nach); !nein.empty()) {
                melden(k_.melder, nein);
                return;
            }
    }
    if (!ablage_sender_klaeren(adresse)) return;
    Ablage.Adresse = adresse;
    if (ersetzen) Apparat_loeschen(p(), Akt_Kombi(), Akt_Position());
    if (von && nach) Ablage_Eingaenge_einsetzen(p(), *k_.arbeit, Ablage, *von, *nach);
    Ablage_Apparat_einsetzen(p(), Ablage, Akt_Kombi(), Akt_Position());
    tasten_apparat_ = -1;
    Image3_Click(Akt_Position());
    positionsbilder_setzen();
    // The paste button rests now; the keys go to the pasted device, not to
    // the next button, which would delete it.
    const bool fokus_hier = Command4->hasFocus();
    Command4->setEnabled(false);
    mnuPaste->setEnabled(false);
    if (fokus_hier || !focusWidget() || !focusWidget()->isEnabled()) {
        QWidget* bild = Image3[Akt_Position()];
        if (bild->isVisible() && bild->isEnabled() && (bild->focusPolicy() & Qt::TabFocus))
            bild->setFocus(Qt::OtherFocusReason);
    }
}

// ---------------------------------------------------------------- key clipboard

bool Einmask8::tastenoperation_beginnen(int& e, int& t) {
    // Only a key chosen on the device shown: a key number left from another
    // device would reach that device's neighbour.
    if (!taste_gewaehlt()) return false;
    if (adresse_fehlt()) return false;
    const auto a = Busadresse(p().Apparat_Adresse[slot()]);
    const int k = Akt_Tastennummer;
    if (!a || *a * 4 + k >= kEingaenge) return false;
    e = *a * 4 + k;
    Akt_Eingang = static_cast<i16>(e);
    Label35->setText(QString::number(e));
    // A key whose text slot is not the device's own (keys 8 and up of a 40
    // or 78 beside another device) keeps the texts and LEDs as they are.
    const int ts = Textslot(p().Apparat_Typ[slot()], k);
    t = Eigener_Tastenslot(p(), Akt_Kombi(), Akt_Position(), ts);
    return true;
}

void Einmask8::tastenflags_setzen(int e) {
    p().Taste_geaendert[e] = 1;
    LED_Adressen_markieren(p(), slot());
}

void Einmask8::Command31_Click() {
    int e = 0, t = 0;
    if (!tastenoperation_beginnen(e, t)) return;
    if (!ablage_darf_weichen(Ablageart::Taste, "wenn Sie jetzt eine andere Taste kopieren")) return;
    Taste_kopieren(p(), Tastenablage, t, e);
    tasteneinfuegen_setzen(true);
    LED_Tasten_markieren(Akt_Tastennummer);
}

void Einmask8::Command30_Click() {
    int e = 0, t = 0;
    if (!tastenoperation_beginnen(e, t)) return;
    if (!ablage_darf_weichen(Ablageart::Taste, "wenn Sie jetzt eine andere Taste ausschneiden")) return;
    const Aenderung_pruefen pruefen{*this};
    Taste_ausschneiden(p(), Tastenablage, p().Apparat_Typ[slot()], t, e);
    Eigenschaften_anzeigen();
    Image3_Click(Akt_Position());
    tasteneinfuegen_setzen(true);
    tastenflags_setzen(e);
    LED_Tasten_markieren(Akt_Tastennummer);
}

bool Einmask8::taste_darf_weichen(int e, int t, const Tasten_Ablage* statt) {
    const auto a = Busadresse(p().Apparat_Adresse[slot()]);
    if (!a) return true;
    const std::string frage =
        Taste_Loeschen_Frage(p(), p().Apparat_Typ[slot()], t, e, *a, Akt_Tastennummer,
                             statt ? "durch die Taste aus der Zwischenablage ersetzt" : "endgültig gelöscht", statt);
    if (frage.empty()) return true;
    // The question is titled after what the user did: a paste replaces, a delete deletes.
    return k_.melder.zeigen(Meldung{frage, Knoepfe::JaNeinAbbrechen, Symbol::Frage, statt ? "Einfügen" : "Löschen",
                                    1}) == Knopf::Ja;
}

void Einmask8::Command33_Click() {
    int e = 0, t = 0;
    if (!tastenoperation_beginnen(e, t)) return;
    // A key goes with what it holds only by the question that names it.
    if (!taste_darf_weichen(e, t, nullptr)) return;
    const Aenderung_pruefen pruefen{*this};
    Taste_loeschen(p(), p().Apparat_Typ[slot()], t, e);
    Eigenschaften_anzeigen();
    Image3_Click(Akt_Position());
    tasteneinfuegen_setzen(false);
    tastenflags_setzen(e);
    LED_Tasten_markieren(Akt_Tastennummer);
}

void Einmask8::Command32_Click() {
    // Only a key copied or cut in this window, and only while its paste is
    // offered: an empty clipboard would wipe the chosen key.
    if (!Tastenablage.voll || !mnuKeyPaste->isEnabled()) return;
    int e = 0, t = 0;
    if (!tastenoperation_beginnen(e, t)) return;
    if (t < 0 && (!Tastenablage.Tastentext.empty() || Tastenablage.Tasten_LED != kLedKeine)) {
        // The key's text and LED link would have nowhere to go: the slot it
        // would use is another device's. The clipboard keeps the key.
        melden(k_.melder, "Diese Taste hat keinen eigenen Platz für Tastentext und LED-Verknüpfung: " +
                              slot_besitzer(p(), Akt_Kombi(), Akt_Position(),
                                            Textslot(p().Apparat_Typ[slot()], Akt_Tastennummer)) +
                              ". Text und LED-Verknüpfung der Taste in der Zwischenablage gingen hier verloren. "
                              "Bitte fügen Sie sie bei einer anderen Taste ein.");
        return;
    }
    if (const std::string nein = Taste_Eingang_pruefen(Tastenablage, e); !nein.empty()) {
        melden(k_.melder, nein);
        return;
    }
    if (!taste_darf_weichen(e, t, &Tastenablage)) return;
    const Aenderung_pruefen pruefen{*this};
    if (!Taste_einfuegen(p(), Tastenablage, t, e)) return;
    Tastenablage.ausgeschnitten = false;
    Image3_Click(Akt_Position());
    tasteneinfuegen_setzen(false);
    tastenflags_setzen(e);
    LED_Tasten_markieren(Akt_Tastennummer);
}

} // namespace rir
