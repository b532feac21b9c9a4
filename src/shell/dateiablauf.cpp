#include "shell/dateiablauf.h"

#include <filesystem>

#include "model/dateiziel.h"
#include "model/exporte.h"
#include "model/projektdatei.h"
#include "shell/dateidienst.h"
#include "shell/start.h"

namespace rir {

namespace {

const std::string kTextA =
    "Es existieren möglicherweise ungespeicherte Projektdaten!\n\n\nMöchten Sie das aktuelle Projekt noch speichern?\n\n";

bool endet_mit(const std::string& s, const std::string& e) {
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

const char* typname(const std::string& dateityp) {
    if (dateityp == "900") return "REZadi 90x";
    if (dateityp == "800") return "REZadi 8xx";
    return "REZadi 910";
}

} // namespace

std::optional<bool> Dateiablauf::verlust_zulassen(const std::string& dateityp, const std::string& titel) {
    const std::vector<std::string> verlust = Dateityp_Verlust(k_.p(), dateityp);
    if (verlust.empty()) return false;
    std::string t = std::string("Der Dateityp \"") + typname(dateityp) +
                    "\" kann nicht alles speichern, was dieses Projekt enthält. In der Datei fehlen dann:\r\n";
    for (const auto& v : verlust) t += "\r\n- " + v;
    t += "\r\n\r\nDas Projekt im Speicher behält diese Daten und bleibt als ungespeichert markiert; als \"REZadi "
         "910\" gespeichert bleiben sie erhalten.\r\n\r\nTrotzdem speichern?";
    k_.melder.piep();
    if (k_.melder.zeigen(Meldung{t, Knoepfe::JaNein, Symbol::Ausrufezeichen, titel, 1}) != Knopf::Ja)
        return std::nullopt;
    return true;
}

std::string dialog_ordner(const Kontext& k) {
    const std::string& pfad = k.projekt->Projekt_Pfad;
    if (pfad != kNamenlos && !pfad.empty()) {
        std::error_code f;
        const auto ordner = std::filesystem::u8path(pfad).parent_path();
        if (!ordner.empty() && std::filesystem::is_directory(ordner, f)) return ordner.string();
    }
    return k.einstellungen.Standardordner;
}

int filter_fuer_dateityp(const std::string& dateityp) {
    if (dateityp == "900") return 2;
    if (dateityp == "800") return 3;
    return 1;
}

std::string dateityp_fuer_filter(int filter) {
    if (filter == 2) return "900";
    if (filter == 3) return "800";
    return "910";
}

std::string pfad_ohne_endung(const std::string& name, const std::string& endung) {
    return endet_mit(name, endung) ? name.substr(0, name.size() - endung.size()) : name;
}

std::string app_export_hinweis() {
    return std::string("Wenn Sie") + " die neuen Funktionen von " + kVersionText +
           " nutzen möchten, wählen Sie 'Speichern unter' und den Dateityp 910." +
           " Achtung: Das Betriebssystem des VEVavezovs muss auf die Version 9 aufgerüstet werden.";
}

Dateiablauf::Antwort Dateiablauf::ungespeicherte_daten(bool mit_abbrechen) {
    Projekt& p = k_.p();
    while (p.Projekt_geaendert == 1) {
        k_.melder.piep();
        const Knopf a = k_.melder.zeigen(Meldung{gesendet_hinweis(p) + kTextA, mit_abbrechen ? Knoepfe::JaNeinAbbrechen : Knoepfe::JaNein,
                                                 Symbol::Frage, "Noch speichern?", 0});
        if (a == Knopf::Ja) {
            // A cancelled or failed save leaves the flag set: the question comes again.
            Speichern_unter(false);
        } else if (a == Knopf::Nein) {
            // The changes are dropped only when the new project really replaces them.
            return Antwort::Verworfen;
        } else {
            // "Abbrechen" or Escape; the box without "Abbrechen" cannot be dismissed.
            return Antwort::Abgebrochen;
        }
    }
    return Antwort::Gespeichert;
}

bool Dateiablauf::Neu() {
    Projekt& p = k_.p();
    ungespeicherte_daten(false);
    Meldung frage{"Neues Projekt erstellen (Setzt alle Eingaben und Daten auf Standardwerte zurück)?",
                  Knoepfe::JaNeinAbbrechen, Symbol::Kritisch, "Info", 1};
    if (k_.melder.zeigen(frage) != Knopf::Ja) return true;   // the project stays as it was

    Projekt_loeschen(p, k_.zufall);
    p.Projekt_Pfad = kNamenlos;
    p.Dateityp = "910";
    // A new project is no file opened read-only.
    k_.sitzung.Schreibgeschuetzt = 0;
    p.Projekt_geaendert = 0;
    Speichern_unter(false);
    p.Projekt_geaendert = 0;
    return true;
}

bool Dateiablauf::Oeffnen() {
    Projekt& p = k_.p();
    if (ungespeicherte_daten(true) == Antwort::Abgebrochen) return false;
    // Taken after the question: a "speichern unter" there gave the project its new name.
    p.Projekt_Pfad_alt = p.Projekt_Pfad;

    const auto wahl = dialoge_.oeffnen(dialog_ordner(k_));
    if (!wahl) {
        // Projekt_laden with no name only restores the path: the project, its
        // flag and its read-only state stay as they were.
        p.Projekt_Pfad.clear();
        projekt_laden(k_);
        return true;
    }
    const auto schreibgeschuetzt_vorher = k_.sitzung.Schreibgeschuetzt;
    k_.sitzung.Schreibgeschuetzt = wahl->schreibgeschuetzt ? 1 : 0;
    p.Projekt_Pfad = wahl->name;
    if (!projekt_laden(k_)) {
        // The name was refused and the box said why: the project and its
        // state stay, and the file window stays open for another choice.
        k_.sitzung.Schreibgeschuetzt = schreibgeschuetzt_vorher;
        return false;
    }
    if (p.Projekt_Pfad == kNamenlos) {
        // The file could not be read: what is left is an empty, untitled project.
        k_.sitzung.Schreibgeschuetzt = 0;
        p.Projekt_geaendert = 0;
    }
    return true;
}

bool Dateiablauf::Speichern() {
    Projekt& p = k_.p();
    if (k_.sitzung.Schreibgeschuetzt == 1) {
        melden(k_.melder,
               "Diese Datei ist schreibgeschützt. Bitte speichern Sie sie unter anderem Namen mit 'Projekt speichern "
               "unter...'.");
        return false;
    }
    // A type older than the project's data asks before it drops them.
    const std::optional<bool> verlust = verlust_zulassen(p.Dateityp, "Projekt speichern");
    if (!verlust) return false;
    p.Speicherfehler = 0;
    projekt_speichern(k_);
    if (p.Speicherfehler != 0) return Speichern_unter(false);
    // While memory holds more than the file, the project stays unsaved.
    p.Projekt_geaendert = *verlust ? 1 : 0;
    return true;
}

bool Dateiablauf::Speichern_unter(bool namensexport) {
    Projekt& p = k_.p();
    const std::string ordner = dialog_ordner(k_);
    std::string vorschlag = p.Projekt_Pfad;
    if (namensexport) {
        std::string pfad;
        for (;;) {
            const auto name = dialoge_.export_iel(ordner, vorschlag);
            if (!name) return true;
            pfad = pfad_ohne_endung(*name, ".iel");
            if (zieldatei_erlaubt(pfad + ".iel", Dateiziel::Export, k_.melder, kNamensexport_Titel)) break;
            vorschlag = pfad;
        }
        // The export writes Projekt_Pfad + ".iel"; the project keeps its own name.
        const std::string eigener_pfad = p.Projekt_Pfad;
        p.Projekt_Pfad = pfad;
        namen_exportieren(k_);
        p.Projekt_Pfad = eigener_pfad;
        return true;
    }

    std::optional<Speichern_Wahl> wahl;
    std::string pfad;
    std::optional<bool> verlust;
    for (;;) {
        wahl = dialoge_.speichern_unter(ordner, vorschlag, filter_fuer_dateityp(p.Dateityp));
        if (!wahl) return true;
        pfad = pfad_ohne_endung(wahl->name, ".qel");
        // A type that cannot hold all of the project is chosen knowingly;
        // "Nein" leads back to the dialog for another type or name.
        if (zieldatei_erlaubt(pfad + ".qel", Dateiziel::Projektdatei, k_.melder, "Speichern unter") &&
            (verlust = verlust_zulassen(dateityp_fuer_filter(wahl->filter), "Speichern unter")))
            break;
        vorschlag = pfad;
    }

    const std::string alter_pfad = p.Projekt_Pfad;
    const std::string alter_typ = p.Dateityp;
    p.Projekt_Pfad = pfad;
    p.Dateityp = dateityp_fuer_filter(wahl->filter);
    p.Speicherfehler = 0;
    projekt_speichern(k_);
    if (p.Speicherfehler != 0) {
        // Nothing was written: the project is still the one it was, unsaved.
        p.Projekt_Pfad = alter_pfad;
        p.Dateityp = alter_typ;
        return false;
    }
    p.Projekt_geaendert = *verlust ? 1 : 0;
    k_.sitzung.Schreibgeschuetzt = 0;
    return true;
}

bool Dateiablauf::App_Export() {
    const std::string& typ = k_.p().Dateityp;
    if (typ == "800" || typ == "900") {
        melden(k_.melder, app_export_hinweis());
        return false;
    }
    k_.starter.oeffnen("RARodo_Form", k_, fenster_);
    return true;
}

} // namespace rir
