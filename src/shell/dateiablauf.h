#pragma once
// What the file window does, without the window: new project, open, save,
// save under (and the name export), the app-export gate. Each step returns
// whether the file window closes afterwards. A name refused, or an existing
// file the user does not want replaced, shows the dialog again. The file dialogs are behind an
// interface so tests answer them.
#include <optional>
#include <string>

#include "kontext/kontext.h"

class QWidget;

namespace rir {

struct Oeffnen_Wahl {
    std::string name;              // full file name as chosen
    bool schreibgeschuetzt = false; // the dialog's read-only box
};

struct Speichern_Wahl {
    std::string name;              // full file name as confirmed
    int filter = 1;                // 1 "REZadi 910", 2 "REZadi 90x", 3 "REZadi 8xx"
};

class Dateidialoge {
public:
    virtual ~Dateidialoge() = default;
    // nullopt: cancelled.
    virtual std::optional<Oeffnen_Wahl> oeffnen(const std::string& ordner) = 0;
    virtual std::optional<Speichern_Wahl> speichern_unter(const std::string& ordner, const std::string& vorschlag,
                                                          int filter) = 0;
    virtual std::optional<std::string> export_iel(const std::string& ordner, const std::string& vorschlag) = 0;
};

// Where the file dialogs start: the open project's folder, else (untitled, or
// its folder is gone) the default folder.
std::string dialog_ordner(const Kontext& k);

// Filter preselected in the save dialog for a format code.
int filter_fuer_dateityp(const std::string& dateityp);
std::string dateityp_fuer_filter(int filter);

// The path held in Projekt_Pfad for a confirmed file name: the extension is
// cut only when the name ends in it, so the file written is the one confirmed
// (or, for any other name, that name plus the extension).
std::string pfad_ohne_endung(const std::string& name, const std::string& endung);

// The gate message for the app export of a format 800 or 900 project.
std::string app_export_hinweis();

class Dateiablauf {
public:
    Dateiablauf(Kontext& k, Dateidialoge& dialoge, QWidget* fenster = nullptr)
        : k_(k), dialoge_(dialoge), fenster_(fenster) {}

    bool Neu();                                   // "&Neues Projekt erstellen..."
    bool Oeffnen();                               // "&Bestehendes Projekt öffnen..."
    bool Speichern();                             // "Projekt &speichern"
    bool Speichern_unter(bool namensexport);      // "P&rojekt speichern unter..." (Ctrl+Alt: name export)
    bool App_Export();                            // "Exportieren für RARodo"

private:
    // Asks about unsaved data until it is saved or the user drops it.
    // Returns false when the user cancelled (only offered with_abbrechen).
    enum class Antwort { Gespeichert, Verworfen, Abgebrochen };
    Antwort ungespeicherte_daten(bool mit_abbrechen);
    // Whether a file of `dateityp` may be written: false when it holds all
    // of the project, true when the user agreed to what it drops (the box
    // names it), nullopt when the user declined.
    std::optional<bool> verlust_zulassen(const std::string& dateityp, const std::string& titel);

    Kontext& k_;
    Dateidialoge& dialoge_;
    QWidget* fenster_;
};

} // namespace rir
