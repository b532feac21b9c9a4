#pragma once
#include <array>
#include <utility>

#include <QDialog>

#include "clocks/sequenzer.h"
#include "kontext/kontext.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace rir {

// "Schaltuhr-Sequenzer": six dated entries that choose the active clock, and
// the options of the manual clock choice and the catch-up after a restart.
class Form_Setup_uhr : public QDialog {
    Q_OBJECT
public:
    explicit Form_Setup_uhr(Kontext& k, QWidget* parent = nullptr);
    ~Form_Setup_uhr() override;

    void Form_Load();
    void ok_button_Click();
    void cancel_button_Click();
    // Escape and the close box: edits are dropped only when the user says so.
    void reject() override;
    void SortButton_Click();
    void Command1_Click(int index);
    void Combo1_Click(int index);
    void Check1_Click(int index);
    void Check2_Click(int index);
    void Check4_Click(int index);
    void Check3_Click();
    void Option1_Click(int index);
    void Option2_Click(int index);
    void Text_dat_Click(int index);
    void Kalender_DateClick(const QDate& tag);
    void Label1_Click();
    void Label3_Click(int index);
    void Text2_Click(int index);
    void Frame2_Click();
    void Form_Click();

    void Sequenz_sortieren();
    void Uhrwahl_Optionen_freigeben();

    const Sequenz_Arbeit& arbeit() const { return w_; }

private:
    void zeilen_schreiben();
    void kalender_weg(bool farbe_zurueck);
    // What "OK" would store: the entries sorted, and the catch-up options.
    std::pair<Sequenz_Arbeit, std::array<bool, 3>> ok_stand() const;

    Kontext& k_;
    Sequenz_Arbeit w_;
    std::pair<Sequenz_Arbeit, std::array<bool, 3>> geladen_;   // ok_stand() after the load
    int akt_datum_ = 0;
    bool fuellen_ = false;

    std::array<QLineEdit*, kSequenzen> Text_dat_{};
    std::array<QComboBox*, kSequenzen> Combo1_{};
    std::array<QCheckBox*, kSequenzen> Check1_{}, Check2_{}, Check4_{};
    QCheckBox *Check3_, *Check10_, *Check11_, *Check12_;
    QRadioButton* Option1_[2];
    QRadioButton* Option2_[2];
    QGroupBox *Frame3_, *Frame4_;
    QCalendarWidget* Kalender_;
};

} // namespace rir
