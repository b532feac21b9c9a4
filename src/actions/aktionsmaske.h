#pragma once
// The action editor in its three variants: input events (Actmask), clock
// entries (Actmask_uhr) and timer events (Actmask_timer). One design: a tab
// strip over the switch, dimmer and timer pages, a working copy of the whole
// action tables taken at the load, and an OK that writes it back.
#include <array>
#include <map>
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

class Aktionsmaske : public QDialog {
public:
    Aktionsmaske(Kontext& k, Aktionsart art, QWidget* parent);

    void Form_Load();
    void TabStrip1_Click();
    void Aktiv_anzeigen();
    void Command5_Click();   // "&OK"
    void Command6_Click();   // "&Abbrechen"
    // Escape and the close box: edits are dropped only when the user says so.
    void reject() override;

    // Switch page
    void Baugruppe_Click(int index);
    void Check1_Click(int index);
    void Combo1_Click(int index);
    void Text1_Change(int index);
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void Command14_Click();
    void Command17_Click();

    // Dimmer page
    void Dimmbaugruppe_Click(int index);
    void Check2_Click(int index);
    void ausgangsbez_dimmer_Change(int index);
    void Check_auf_Click(int index);
    void Check_ab_Click(int index);
    void Check3_Click(int index);
    void Check_mem_Click(int index);
    void Combo3_Click(int index);
    void Slider1_Scroll(int index);
    void Command1_Click(int index);
    void Tempo_Click(int index);
    void Slider2_Scroll();
    void Check5_MouseUp();
    void Check6_MouseUp();
    void Check7_MouseUp();
    void Check8_MouseUp();
    void Command19_Click();
    void Command12_Click();
    void Command13_Click();
    void Command15_Click();
    void Command16_Click();

    // Timer page
    void Check4_Click(int index);
    void Combo_timerfkt_Click(int index);
    void Txtbox_timerbez_Change(int index);

    Aktionsart art() const { return art_; }
    const Aktionskopie& kopie() const { return kopie_; }
    Aktionskopie& kopie() { return kopie_; }
    // The row of the edited event in the working copy.
    int zeile() const;

    // Window state
    i16 Klicks_ignorieren = 0;
    i16 Tab_aktuell = 0;
    i16 Tab_vorher = 0;
    i16 Erste_Baugruppe = 0;
    i16 Erste_Dimmbaugruppe = 0;
    i16 Schalten_belegt = 0;
    i16 Dimmen_belegt = 0;
    i16 Timer_belegt = 0;

private:
    void bauen();
    void schaltseite_bauen();
    void dimmseite_bauen();
    void timerseite_bauen();
    void seite_zeigen(int tab);
    void module_waehlen();

    i16& code(int row);
    i16& satz(int row, int teil);
    // Sets row i of the switch page to code v as the quick buttons do.
    void zeile_setzen(int i, int v);
    int ausgang(int row) const;   // the output of a switch row in the module shown
    // Row i is about to take the user's own choice: a function an earlier
    // choice on it gave its blind partner goes back to the one the partner had.
    void eigene_wahl(int i);
    // Ticks or unticks a row's box and runs its handler, where it shows otherwise.
    void haken_angleichen(QCheckBox* b, bool an, void (Aktionsmaske::*h)(int), int row);
    void schaltseite_neutral();
    // Sets dimmer row c to brightness h as its quick button does; the tick
    // follows whether the row then holds an action.
    void dimmzeile_setzen(int c, int h);
    void helligkeit_zeigen(int row, int h, bool regler);
    void zeilensteuerung_zeigen(int row, bool sichtbar);
    void alle4_zuruecksetzen();
    void alle4_uebertragen(QCheckBox* quelle, std::array<QCheckBox*, 4>& ziele, void (Aktionsmaske::*h)(int));
    void alle128(int helligkeit);
    void ausgangstest(const char* fenster);
    void streifen_ausrichten();

    Kontext& k_;
    Aktionsart art_;
    Aktionskopie kopie_;
    // Switch outputs to which a choice on their blind partner gave another
    // function, with the function each had: the choice taken back gives it
    // back; a choice of the user's own on the output keeps what it chose.
    std::map<int, i16> partner_vorher_;

    QTabBar* TabStrip1_ = nullptr;
    std::array<QLabel*, 3> Label_{};
    QGroupBox *Frame1_ = nullptr, *Frame2_ = nullptr, *Frame3_ = nullptr, *Frame4_ = nullptr, *Frame5_ = nullptr,
              *Frame7_ = nullptr, *Frame8_ = nullptr;
    std::array<Modulknopf*, 64> Baugruppe_{};
    std::array<QCheckBox*, 8> Check1_{};
    std::array<QLineEdit*, 8> Text1_{};
    std::array<QComboBox*, 8> Combo1_{};

    std::array<Modulknopf*, 32> Dimmbaugruppe_{};
    std::array<QCheckBox*, 4> Check2_{};
    std::array<QLineEdit*, 4> ausgangsbez_dimmer_{};
    std::array<QCheckBox*, 4> Check_auf_{}, Check_ab_{}, Check3_{}, Check_mem_{};
    std::array<QSlider*, 4> Slider1_{};
    std::array<QLineEdit*, 4> Intens_{};
    std::array<QComboBox*, 5> Tempo_{};
    std::array<QComboBox*, 4> Combo3_{};
    std::array<QPushButton*, 4> Command1_{};
    QSlider* Slider2_ = nullptr;
    MausHaken *Check5_ = nullptr, *Check6_ = nullptr, *Check7_ = nullptr, *Check8_ = nullptr;
    QPushButton* Command19_ = nullptr;

    std::array<QCheckBox*, kTimer> Check4_{};
    std::array<QLineEdit*, kTimer> Txtbox_timerbez_{};
    std::array<QComboBox*, kTimer> Combo_timerfkt_{};
    QLineEdit* Text7_ = nullptr;   // timer events: the fixed note on the timer tab
};

class Actmask : public Aktionsmaske {
public:
    explicit Actmask(Kontext& k, QWidget* parent = nullptr) : Aktionsmaske(k, Aktionsart::Taste, parent) {}
};

class Actmask_uhr : public Aktionsmaske {
public:
    explicit Actmask_uhr(Kontext& k, QWidget* parent = nullptr) : Aktionsmaske(k, Aktionsart::Uhr, parent) {}
};

class Actmask_timer : public Aktionsmaske {
public:
    explicit Actmask_timer(Kontext& k, QWidget* parent = nullptr) : Aktionsmaske(k, Aktionsart::Timer, parent) {}
};

} // namespace rir
