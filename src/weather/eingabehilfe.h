#pragma once
#include <array>
#include <string>
#include <QDialog>

#include "kontext/kontext.h"
#include "weather/sonder.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTimer;

namespace rir {

// "Konfiguration über Tunnel": behind the access code, the bus coupler of the
// audio gateway and the reset of all app properties.
class Eingabehilfe : public QDialog {
    Q_OBJECT
public:
    explicit Eingabehilfe(Kontext& k, QWidget* parent = nullptr);

    void Form_Load();
    void Command4_Click();          // check the code (also Enter in Text5)
    void TabStrip1_Click();
    void Command2_Click();          // "Standard"
    void Command1_Click(int index); // coupler commands
    void Command6_Click();          // reset of the app properties
    void Command3_Click();
    void Command5_Click();
    void Command7_Click();

    void tab_waehlen(int tab);      // 1 "B+O", 2 "Diverse"

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void antwort_leeren();
    Kontext& k_;
    bool laeuft_ = false;
    // The last "Kontrollieren (Ax)": the coupler asked (its tunnelling
    // address) and the bus answer the controller held before the question,
    // which may be the answer of a receiver asked in between (eigen).
    bool koppler_gefragt_ = false;
    int koppler_adresse_ = 0;
    std::string koppler_vorher_;
    bool koppler_vorher_eigen_ = false;
    Koppler_Adressen koppler_gesendet_;
    QGroupBox* Frame9_;
    QLabel* Label6_;
    QLineEdit* Text5_;
    QTabBar* TabStrip1_;
    QGroupBox* Frame1_;
    QGroupBox* Frame2_;
    std::array<QLineEdit*, 4> Text_{};   // Text1..Text4
    QLineEdit* Text9_;
    QLineEdit* Text10_;
    QLabel* Label7_;   // the report in words
    std::array<QPushButton*, 3> Command1_{};
    QPushButton* Command6_;
    QPushButton* Command7_;
    QProgressBar* ProgressBar1_;
};

} // namespace rir
