#pragma once
#include <array>
#include <QDialog>

#include "kontext/kontext.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace rir {

// "Wetterdisplay": the current weather values, with the previous reading as
// thin bars under the current ones.
class Wetterdisplay : public QDialog {
    Q_OBJECT
public:
    explicit Wetterdisplay(Kontext& k, QWidget* parent = nullptr);

    void Form_Load();
    void Command10_Click();   // query
    void Command3_Click();    // "&Schliessen"

    // Bar values with their fractions (the bars draw tenths).
    double balken(int r) const { return wert_[static_cast<std::size_t>(r)]; }
    double balken_vorher(int r) const { return wert2_[static_cast<std::size_t>(r)]; }
    bool laeuft() const { return laeuft_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void balken_setzen(int r, double v, bool vorher);

    Kontext& k_;
    std::array<QLabel*, 9> Label26_{}, Label24_{};
    std::array<QProgressBar*, 7> ProgressBar_{}, ProgressBar2_{};
    std::array<double, 7> wert_{}, wert2_{};
    QLabel* Label1_;
    QGroupBox* Frame2_;
    QLineEdit* Text2_;
    QPushButton* Command10_;
    QPushButton* Command3_;
    bool laeuft_ = false;
};

} // namespace rir
