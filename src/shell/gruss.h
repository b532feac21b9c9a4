#pragma once
// The welcome window, shown once before the main window: one of the four most
// recent projects, an empty project, or the end of the program.
#include <array>
#include <QDialog>

#include "kontext/kontext.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace rir {

class Gruss : public QDialog {
    Q_OBJECT
public:
    enum class Ausgang { Weiter, Beenden };

    explicit Gruss(Kontext& k, QWidget* parent = nullptr);

    // Shows the window modally; Beenden when the user chose "&Beenden".
    Ausgang zeigen();
    Ausgang ausgang() const { return ausgang_; }

    void Form_Load();
    void Command1_Click(int index);
    void OK_Click();
    void Command5_Click();
    void Command2_Click();
    void Command4_Click();
    void Command3_Click();

    static QString Haftungsausschluss();
    static QString Neuerungen();

private:
    Kontext& k_;
    Ausgang ausgang_ = Ausgang::Weiter;
    QLineEdit* Text2_ = nullptr;
    QPlainTextEdit* Text3_ = nullptr;
    QLabel* Label3_ = nullptr;
    std::array<QPushButton*, 4> Command1_{};
    std::array<QLabel*, 4> Label1_{};
    QLabel* Label5_ = nullptr;
    QPushButton* OK_ = nullptr;
    QPushButton* Command5_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command4_ = nullptr;
    QPushButton* Command3_ = nullptr;
    QPlainTextEdit* Text1_ = nullptr;
    QPlainTextEdit* Text4_ = nullptr;
};

} // namespace rir
