#pragma once
// "IP-Kameras": the four cameras of the project, edited in the window's own
// fields and stored only by OK.
#include <array>
#include <vector>

#include <QDialog>

#include "app/kamera.h"
#include "kontext/kontext.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rir {

class IP_Kameras : public QDialog {
    Q_OBJECT
public:
    IP_Kameras(Kontext& k, QWidget* parent = nullptr);

    static constexpr int kHoehe_klein = 4590;
    static constexpr int kHoehe_gross = 8750;
    static constexpr int kBreite = 14175;

    void Form_Load();
    void Aktualisiere_Kamerafelder(int c);
    void Combo1_Click(int c);
    void Combo2_Click(int c);
    void Combo3_Click(int c);
    void Command5_Click(int c);
    void Text3_Change(int c);
    void Text4_Change(int c);
    void Command4_Click(int c);
    void Command3_Click();
    void Command2_Click();
    void Command1_Click();
    void Command6_Click();
    // Escape and the close box: edits are dropped only when the user says so.
    void reject() override;

    // Check states per camera: 0 none, 1 rejected, 2 accepted.
    int IP_Pruefstatus(int c) const { return ip_status_[static_cast<std::size_t>(c)]; }
    int Port_Pruefstatus(int c) const { return port_status_[static_cast<std::size_t>(c)]; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    static constexpr int kN = 4;
    template <class T> using Reihe = std::array<T*, kN>;

    std::vector<QWidget*> felder(int c) const;
    // The fourteen fields of camera c as the window's controls hold them.
    Kamera_Einstellungen eingabe(int c) const;
    void tastenwahl(int c, QComboBox* liste, QLineEdit* wert, QLineEdit* text);

    Kontext& k_;
    QGroupBox* Frame1_;
    QGroupBox* Frame2_;
    std::array<Reihe<QLineEdit>, 13> Text_{};   // [1..12]
    std::array<Reihe<QCheckBox>, 8> Check_{};   // [1..7]
    std::array<Reihe<QComboBox>, 4> Combo_{};   // [1..3]
    Reihe<QPushButton> Command4_{};
    Reihe<QPushButton> Command5_{};
    QPushButton* Command1_;
    QPushButton* Command2_;
    QPushButton* Command3_;
    QPushButton* Command6_;
    QLabel* Label1_;   // a named key the key lists cannot offer, and why

    int Ladevorgang_ = 0;
    std::vector<int> Tastenwert_;
    std::array<int, kN> ip_status_{};
    std::array<int, kN> port_status_{};
    // What the controls held when the window was loaded: a damaged camera
    // record the user left alone keeps its stored text.
    std::array<Kamera_Einstellungen, kN> geladen_{};
};

} // namespace rir
