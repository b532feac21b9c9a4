#pragma once
#include <QDialog>

#include "kontext/kontext.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace rir {

// "Ereignissuche": which events act on one output, dimmer channel or timer.
class Backref : public QDialog {
    Q_OBJECT
public:
    explicit Backref(Kontext& k, QWidget* parent = nullptr);

    void Form_Load();
    void Command1_Click();   // "Suchen"
    void Command2_Click();   // "&Schliessen"
    void Command3_Click();   // "Switch/Motor"
    void Command4_Click();   // "Dimmer"
    void Command5_Click();   // "Timer"

private:
    Kontext& k_;
    QLabel* Label1_;
    QComboBox* Combo1_;
    QPlainTextEdit* Text2_;
};

} // namespace rir
