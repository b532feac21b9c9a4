#pragma once
#include <array>
#include <functional>
#include <string>

#include <QColor>
#include <QDialog>

#include "clocks/uhr_eintrag.h"
#include "kontext/kontext.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace rir {

// The clock window (object name "Uhr"): the 256 entries of both clocks, one
// day page at a time, with the row and day clipboard, deletion and sort.
class Uhrfenster : public QDialog {
    Q_OBJECT
public:
    explicit Uhrfenster(Kontext& k, QWidget* parent = nullptr);
    ~Uhrfenster() override;

    void Form_Load();
    void Form_MouseMove();
    void Frame1_MouseMove();
    void Label1_Click(int index);
    void Schaltzweck_txt_GotFocus(int index);
    void TabStrip1_Click();
    void Uhr_auswahl_Click(int index);
    void Funktion_Click(int index);
    void Zeitsetz_Click(int index);
    void Label2_Click();
    void OK_Click();
    // Escape and the close box close as "&Schliessen" does: the typed texts
    // and the time texts the astronomical window returned are project data
    // only through it.
    void reject() override;
    void Uhr_Zeile_anzeigen(int zeile);

    // Editing buttons
    void Copy_Click();
    void Cut_Click();
    void Paste_Click();
    void Delete_Click();
    void Copy_day_Click();
    void Paste_day_Click();
    void Command1_Click();   // "S&ortieren"

    void Uhr_Eintrag_loeschen(int zeile);
    void Uhr_Zeile_kopieren(int zeile);
    void Uhr_Tag_kopieren();
    void Uhr_Zeile_einfuegen(int zeile);
    void Uhr_Tag_einfuegen();

    int Gezeigte_Uhr() const { return uhr_; }
    int Gezeigter_Tag() const { return tag_; }
    int Markierte_Zeile() const { return markiert_; }
    QColor Markierfarbe() const { return farbe_; }

private:
    int eintrag(int zeile) const { return Schaltzeit_Index(uhr_, tag_, zeile); }
    void seite_ablegen();
    void seite_zeigen();
    void zweck_zeigen(int zeile, const std::string& text);
    void zeile_markieren(int zeile);
    void alle_zeilen_anzeigen();
    Uhr_Seitentexte seite_lesen() const;
    void titel_setzen(int uhr);
    // The row by its place, for the title of a row without purpose or time.
    std::string zeilenname(int zeile) const;

    Kontext& k_;
    std::array<std::string, kSchaltzeiten> Zweck_Kopie;
    std::array<std::string, kSchaltzeiten> Zeittext_Kopie;
    int uhr_ = 0, tag_ = 0, markiert_ = 0;
    QColor farbe_;
    bool fokus_gesetzt_ = false;

    QTabBar* TabStrip1_;
    QGroupBox* Frame1_;
    std::array<QLabel*, kUhrZeilen> Label1_{};
    std::array<QLineEdit*, kUhrZeilen> Schaltzweck_txt_{};
    std::array<QLineEdit*, kUhrZeilen> Schaltzeit_txt_{};
    std::array<QPushButton*, kUhrZeilen> Zeitsetz_{};
    std::array<QPushButton*, kUhrZeilen> Funktion_{};
    QPushButton* Uhr_auswahl_[2];
    QPushButton* Paste_ = nullptr;
    QPushButton* Paste_day_ = nullptr;
    void einfuegen_freigeben();   // each paste button only while the clipboard holds what it pastes
    // Whether a paste into rows von..bis may go ahead: when one of them holds
    // anything, the user is asked first (one question for both pastes).
    bool ersetzen_erlaubt(int von, int bis);
    // Runs an editing button on the shown page; the change flags then follow
    // what it changed (Uhr_Aenderungen_markieren).
    void bearbeiten(const std::function<void()>& aktion);
};

} // namespace rir
