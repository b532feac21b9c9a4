#pragma once
// The transfer window "Daten ---> VEVavezov senden": sends the project into
// the controller, erases, restarts and queries it.
#include <array>
#include <memory>
#include <string>

#include <QDialog>
#include <QTimer>

#include "kontext/kontext.h"
#include "platform/speicher_adapter.h"
#include "transfer/init_flash_ablauf.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace rir {

class Init_flash : public QDialog, private Init_flash_Anzeige {
    Q_OBJECT
public:
    explicit Init_flash(Kontext& k, QWidget* parent = nullptr);
    ~Init_flash() override;

    void Form_Load();
    void Command1_Click();   // "&Initialisieren"
    void Command2_Click();   // "&Schliessen"
    void Command3_Click();   // "&Daten zum VEVavezov senden"
    void Command4_Click();   // "&Neustart"
    void Command5_Click();   // "Info holen"
    void Text4_Click();
    void Pruefsummenfehler_anzeigen();

    Init_flash_Ablauf& ablauf() { return *ablauf_; }
    bool beschaeftigt() const { return beschaeftigt_ > 0; }

public slots:
    // The close box unloads the window without storing the lock option; it
    // waits while an operation talks to the controller.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Init_flash_Anzeige
    void log(const std::string& ganzer_text) override;
    void fortschritt(double gesamt, double aktuell) override;
    void rahmen(bool sichtbar) override;
    void pruefsummenfehler(int anzahl) override;
    void version(const std::string& text) override;
    void dateiname(const std::string& utf8) override;
    void bedienung(const Bedienzustand& z) override;
    void fokus(int command) override;
    void sanduhr(bool an) override;
    void abgebrochen(bool ja) override;
    void empfaenger_fenster() override;

    template <class F> void beschaeftigt_mit(F f);
    void fortschritt_zeigen();

    Kontext& k_;
    Speicher_Adapter kennungen_{k_.speicher};
    std::unique_ptr<Init_flash_Ablauf> ablauf_;
    std::array<QPushButton*, 6> command_{};   // [1..5]
    QCheckBox* check1_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLineEdit* text4_ = nullptr;
    QLineEdit* text5_ = nullptr;
    QLineEdit* text6_ = nullptr;
    QLabel* label11_ = nullptr;
    QPlainTextEdit* text1_ = nullptr;
    QProgressBar* progressbar1_ = nullptr;
    QProgressBar* progressbar2_ = nullptr;
    // The latest progress, shown by the timer (or when the buttons change).
    double gesamt_ = 0, aktuell_ = 0;
    QTimer fortschritt_takt_;
    std::string schnittstelle_;   // kept text of the interface-text toggle
    int beschaeftigt_ = 0;
    bool sanduhr_ = false;
};

// Opens the window modally. For the launcher:
//   k.starter.registrieren("Init_flash", Init_flash_zeigen);
void Init_flash_zeigen(Kontext& k, QWidget* parent);

} // namespace rir
