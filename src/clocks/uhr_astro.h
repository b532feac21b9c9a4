#pragma once
#include <array>

#include <QDialog>

#include "clocks/astro.h"
#include "kontext/kontext.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

namespace rir {

class Strich;
class Sonnenbild;

// "Beeinflussung der Schaltzeit": how one clock entry forms its switching
// time, with the preview of the effective time on one day.
class Uhr_Astro : public QDialog {
    Q_OBJECT
public:
    explicit Uhr_Astro(Kontext& k, QWidget* parent = nullptr);

    void Form_Load();
    void Combo_Astro_Click();
    void Option3_Click(int index);
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    void Command1_Click();   // "&OK"
    void Command4_Click();   // "&Abbrechen"
    // Escape and the close box: edits are dropped only when the user says so.
    void reject() override;
    void Command2_Click();   // "<"
    void Command3_Click();   // ">"
    void Command6_Click();   // "Heute"
    void Command7_Click();   // "&Werte von oben übernehmen"
    void Command5_Click();   // "&Sonnen-Info"
    void Slider1_Scroll();

    // Checks the fields as "&OK" does: a refusal leaves them as typed, a
    // pass shows the bounds put in; the verdict goes to Zeitpruefung_Fehler.
    void Eingaben_pruefen();
    // The preview: it draws what OK would store, the fields stay as typed.
    // Only melden (a button pressed for the drawing) says why it cannot draw.
    void Vorschau_berechnen(bool melden = false);

private:
    // The fields as "&OK" stores them: what the chosen mode uses.
    Astro_Felder felder() const;
    // The fields as they stand, also those the chosen mode does not use.
    Astro_Felder eingaben() const;
    // A check that passed: the bounds put in, each with its box.
    void befunde_zeigen(const Pruefergebnis& r);
    // A refusal: its box, the focus on the box at fault; the others keep
    // what was typed.
    void ablehnung_zeigen(const Pruefergebnis& r);
    QLineEdit* feld(int nr) const { return Text_[static_cast<std::size_t>(nr - 14)]; }
    int gewaehlt(const QRadioButton* const* b, int n) const;
    void waehlen(QRadioButton* b);
    void slider_setzen(int tag);
    Astro_Felder geladen_;   // the fields as the load showed them
    int modus_ = -1;         // the mode shown
    QString zeit_;           // the time typed for the modes "Normal" and "Normal + Zufall"
    Astro_Felder beiseite_;  // offset, limits and random shifts while a mode without them is shown

    Kontext& k_;
    QComboBox* Combo_Astro_;
    std::array<QLineEdit*, 6> Text_{};   // Text14 .. Text19
    QLabel* Label3_;
    QGroupBox *Frame1_, *Frame3_, *Frame6_;
    QRadioButton* Option3_[3];
    QRadioButton* Option4_[2];
    QRadioButton* Option5_[2];
    QCheckBox *Check1_, *Check2_, *Check3_, *Check4_;
    QSlider* Slider1_;
    // preview
    Strich *Line1_, *Line2_, *Line3_, *Line4_, *Line5_, *Line6_, *Line7_, *Line11_;
    std::array<Strich*, 25> Line9_{};
    std::array<QLabel*, 25> Label1_{};
    QLabel *Label2_, *Label4_, *Label5_, *Label6_, *Label10_;
    Sonnenbild *Image1_, *Image2_;
};

} // namespace rir
