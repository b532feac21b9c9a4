#pragma once
#include <array>
#include <QDialog>

#include "kontext/kontext.h"
#include "weather/enocean.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace rir {

// "Konfiguration EnOcean": the transmitter of the device at Akt_Kombi ×16 +
// Akt_Position, its receiver, the built-in receivers, and on the right the
// learning of transmitter IDs from the receivers.
class Enocean_Definition : public QDialog {
    Q_OBJECT
public:
    explicit Enocean_Definition(Kontext& k, QWidget* parent = nullptr);

    void Form_Load();
    void ID_Text_Change();
    void Key_Text_Change();
    void ID_Text_LostFocus();
    void Check1_Click(int i);
    void RC_Ort_Text_Change(int i);
    void Option1_Click(int i);
    void Check3_Click();
    void Command1_Click();   // "&OK"
    void Command2_Click();   // " &Abbrechen"
    void Zeige_andere_IDs();
    void Uebernehme_ID();
    void Command5_Click();   // learning query
    void Label3_Click(int i);

    const Enocean_Arbeitskopie& arbeitskopie() const { return a_; }
    bool abfrage_laeuft() const { return abfrage_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void lernzeile(int i, const Lernzeile& z);
    void breite_setzen(bool details);

    Kontext& k_;
    Enocean_Arbeitskopie a_;
    Enocean_Arbeitskopie geladen_;   // a_ as the load showed it
    std::array<Lernzeile, 16> lern_;  // what each learning row shows
    bool abfrage_ = false;

    QGroupBox* Frame1_;
    QGroupBox* Frame2_;
    QLineEdit* ID_Text_;
    QLineEdit* Key_Text_;
    std::array<QCheckBox*, 16> Check1_{};
    std::array<QRadioButton*, 16> Option1_{};
    QButtonGroup* optionen_;
    std::array<QLineEdit*, 16> RC_Ort_Text_{};
    std::array<QLabel*, 16> Label3_{}, Label4_{}, Label5_{};
    std::array<QProgressBar*, 16> ProgressBar1_{};
    QCheckBox* Check2_;
    QCheckBox* Check3_;
    QPlainTextEdit* Text1_;
    QPushButton* Command1_;
    QPushButton* Command2_;
    QPushButton* Command5_;
};

} // namespace rir
