#pragma once
// The options window "Optionen": connection type, COM port, serial device
// server address and port, default folder.
#include <array>
#include <functional>
#include <optional>
#include <set>

#include <QDialog>

#include "kontext/kontext.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rir {

class Setup : public QDialog {
    Q_OBJECT
public:
    // infofenster shows the about box modally ("Kommunikation &prüfen").
    Setup(Kontext& k, std::function<void()> infofenster, QWidget* parent = nullptr);

    void Option1_Click(int index);
    void Text2_Click();
    void Text3_Click();
    void Command3_Click();   // "IP Check"
    void Command1_Click();   // "Kommunikation &prüfen"
    void OK_Click();
    void Command4_Click();   // "&Abbrechen"
    // The folder chooser stands in for the drive and folder lists.
    void Dir1_Change(const QString& ordner);
    // A COM number was chosen: its device is shown in Combo1.
    void CBCOM_Click(int n);
    // A device of the machine was chosen for the selected COM number.
    void Combo1_Click(int index);
    // A device was typed into Combo1 (Return or leaving the box): a listed
    // one by its text, else a full path such as a pseudo-terminal's. False
    // when the text is no path: nothing stored, Label6 says why.
    bool Combo1_Eingabe();

    bool host_pruefung_offen() const { return pruefung_offen_; }

    static const QColor kRot;
    static const QColor kGruen;

public slots:
    void reject() override;   // the close box and Escape cancel like "&Abbrechen"

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void hoehe_anpassen();
    bool host_pruefen();      // the check shared by the three buttons
    int gewaehlte_art() const;
    int gewaehlter_port() const;
    void faerben(QLineEdit* feld, const QColor* farbe);
    void geraete_zeigen();    // Combo1 for the selected COM number
    void grau_erklaeren();    // why a COM number is greyed: its tool tip and Label6
    void geraet_setzen(const QString& pfad);   // stores, probes and shows the selected number's device

    Kontext& k_;
    std::function<void()> infofenster_;
    std::array<QRadioButton*, 3> option1_{};
    std::array<QRadioButton*, 9> cbcom_{};   // [1..8]
    QGroupBox* frame3_ = nullptr;
    QGroupBox* frame4_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLabel* label4_ = nullptr;
    QPushButton* dir1_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QLabel* label6_ = nullptr;

    bool pruefung_offen_ = true;
    bool laden_ = true;
    std::string letzte_pruefung_;
    bool erledigt_ = false;

    struct Kopie {
        std::int16_t TCP_Verbindung, ComArt, Comport;
        std::string HostName, HostNameIP, Standardordner;
        std::int32_t HostPort;
        std::array<bool, 9> Com_frei;
        std::array<std::optional<QString>, 9> comdevice;   // [1..8], absent when not set
    } kopie_{};
    std::set<int> geraet_geaendert_;   // COM numbers whose device setting this window wrote
};

// Shows the options window modally. For the launcher:
//   k.starter.registrieren("Setup", [](Kontext& k, QWidget* p) {
//       Setup_zeigen(k, p, [&k, p] { k.starter.oeffnen("Infofenster", k, p); }); });
void Setup_zeigen(Kontext& k, QWidget* parent, std::function<void()> infofenster);

} // namespace rir
