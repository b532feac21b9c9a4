#pragma once
// The restart-state editor, the dimmer phase modes and the global blind
// parameters: three settings windows the main window opens.
#include <array>
#include <QDialog>

#include "actions/aktionen.h"
#include "platform/fenster/steuerelemente.h"
#include "kontext/kontext.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace rir {

// "Aktionen beim Einschalten": state of every output and brightness of every
// dimmer channel after a controller restart.
class Actmask_init : public QDialog {
public:
    explicit Actmask_init(Kontext& k, QWidget* parent = nullptr);

    void Form_Load();
    void Baugruppe_Click(int index);
    void Combo1_Click(int index);
    void Dimmbaugruppe_Click(int index);
    void Slider1_Scroll(int index);
    void Command1_Click(int index);
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Text1_Change(int index);
    void ausgangsbez_dimmer_Change(int index);
    void Command5_Click();   // "&OK"
    void Command6_Click();   // "&Abbrechen"
    // Escape and the close box: edits are dropped only when the user says so.
    void reject() override;

    Tab<i16, kAusgaenge> Init_Ausgang_edit{};
    Tab<i16, kDimmerkanaele> Init_Dimmer_edit{};
    Tab<std::string, kAusgaenge> Init_Ausgangsname_edit;
    Tab<std::string, kDimmerkanaele> Init_Dimmername_edit;

private:
    void marken_schalten();
    void marken_dimmen();
    void zustand_alle(int v);
    void helligkeit_alle(int v);

    Kontext& k_;
    QGroupBox *Frame1_ = nullptr, *Frame3_ = nullptr;
    std::array<Modulknopf*, 64> Baugruppe_{};
    std::array<Modulknopf*, 32> Dimmbaugruppe_{};
    std::array<QLabel*, 8> Label1_{};
    std::array<QLineEdit*, 8> Text1_{};
    std::array<QComboBox*, 8> Combo1_{};
    std::array<QLabel*, 4> Label2_{};
    std::array<QLineEdit*, 4> ausgangsbez_dimmer_{};
    std::array<QSlider*, 4> Slider1_{};
    std::array<QLineEdit*, 4> Intens_{};
};

// "Grundeinstellungen Dimmer": leading or trailing edge per dimmer channel.
class Dimmermode : public QDialog {
public:
    explicit Dimmermode(Kontext& k, QWidget* parent = nullptr);

    void Form_Load();
    void ZeigeDimmerSeite();
    void Check1_Click(int index);
    void Check2_Click(int index);
    void TabStrip1_Click();
    void OK_Click();
    void abbrechen_Click();
    // Escape and the close box: edits are dropped only when the user says so.
    void reject() override;

    Tab<i16, kDimmerkanaele> DimmerPhase_edit{};
    i16 Tab_aktuell = 0;
    i16 Tab_vorher = 99;

private:
    Kontext& k_;
    QTabBar* TabStrip1_ = nullptr;
    std::array<QLabel*, 32> Label1_{};
    std::array<QLineEdit*, 32> Text1_{};
    std::array<QCheckBox*, 32> Check1_{}, Check2_{};
};

// "Storenparameter (global)": run-on time and wiggles of all blind outputs.
class Storentimer : public QDialog {
public:
    explicit Storentimer(Kontext& k, QWidget* parent = nullptr);

    void Form_Load();
    void Wert_anzeigen(int i);
    void Slider1_Scroll(int index);
    void Command2_Click();   // "S&tandardwerte einsetzen"
    void Command1_Click();   // "&Schliessen"
    // Escape and the close box leave the parameters as they were; moved
    // sliders or the defaults are dropped only when the user says so.
    void reject() override;

    // The five values "&Schliessen" stores: as loaded until the user moves a
    // slider or takes the defaults.
    std::array<i16, 5> Wert{};

private:
    std::array<i16, 5> gespeichert() const;   // the five parameters as the project holds them

    Kontext& k_;
    std::array<QSlider*, 5> Slider1_{};
    std::array<QLineEdit*, 5> Text1_{};
};

} // namespace rir
