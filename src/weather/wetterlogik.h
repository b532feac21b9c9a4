#pragma once
#include <array>
#include <QDialog>

#include "kontext/kontext.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabBar;

namespace rir {

// "Wettersensor": the eight weather functions of the station whose first
// input-event row is Akt_Taste, and the way to their two action lists.
class Wetterlogik : public QDialog {
    Q_OBJECT
public:
    explicit Wetterlogik(Kontext& k, QWidget* parent = nullptr);

    void Form_Load();
    void Lade_Wetterfunktion();
    // Stores the function page; false (nothing stored) while a time box
    // holds no time, after its box said so.
    bool Speichere_Wetterallgemein();
    void Zeige_Verwendung(int c);

    void TabStrip1_Click();
    void Command2_Click();         // "Prüfbedingungen"
    void Combo1_Click(int k);
    void Slider1_Scroll(int k);
    void Command3_Click();         // "OK" of the condition page
    void Command4_Click();         // "Abbrechen" of the condition page
    void Command5_Click(int c);    // action lists
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    // 10..13: Text10_LostFocus .. Text13_LostFocus; true when it answered
    // the entry with a message (refused it, or put a limit in its place).
    bool Zeit_LostFocus(int box);
    void Text3_Change();
    void Command1_Click();         // "Schliessen"
    void Command10_Click();        // weather values

    int Akt_Wetterfunktion() const { return akt_; }
    // Selects tab i + 1 and runs its click handler, as a click on it does.
    void tab_waehlen(int funktion);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // Escape and the close box: nothing while the weather values are asked.
    // Over the condition page Escape leaves the page as its "Abbrechen" does
    // and the close box then closes the window; the page's edits are dropped
    // only when the user says so. Otherwise both close as "Schliessen" does,
    // which stores the page's settings.
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void bedingungen_schreiben(Projekt& p) const;   // what the condition page shows, into p
    bool bedingungen_bearbeitet();   // the condition page differs from what is stored
    bool bedingungen_verlassen();    // Escape over the condition page; true when it was left
    void ausgaenge_fuellen();
    void live_verbergen();
    QLineEdit* zeitfeld(int box) const;
    void zeitwort_setzen(int box);   // "X" beside time box 10..13

    Kontext& k_;
    int akt_ = 0;
    int stationszeile_ = 0;
    bool abfrage_ = false;
    bool pruefung_ = false;

    QTabBar* TabStrip1_;
    QGroupBox* Frame7_;
    QGroupBox* Frame2_;
    QGroupBox* Frame1_;
    QCheckBox* Check1_;
    QComboBox* Combo2_;
    QComboBox* Combo3_;
    QLineEdit* Text3_;
    std::array<QLabel*, 10> zeilen_titel_{};   // Label6..Label11, Label4, Label3, Label5, Label12
    std::array<QLabel*, 7> Label20_{}, Label23_{}, Label25_{};
    std::array<QLineEdit*, 11> Text0_{};
    std::array<QLabel*, 9> Label1_{};
    QLineEdit* Text10_;
    QLineEdit* Text11_;
    QLineEdit* Text12_;
    QLineEdit* Text13_;
    std::array<QPushButton*, 2> Command5_{};
    QPushButton *Command1_, *Command2_, *Command3_, *Command4_, *Command6_, *Command7_, *Command8_, *Command9_,
        *Command10_;
    std::array<QComboBox*, 11> Combo1_{};
    std::array<QLabel*, 11> Label26_{};
    std::array<QSlider*, 7> Slider1_{};
    std::array<QLineEdit*, 7> Text1_{};
    std::array<QLabel*, 9> Label24_{};
    std::array<QProgressBar*, 7> ProgressBar_{};
    QLineEdit* Text2_;
    QGroupBox* Frame8_;
};

} // namespace rir
