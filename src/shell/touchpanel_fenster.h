#pragma once
#include <QDialog>

#include "kontext/kontext.h"

class QPlainTextEdit;

namespace rir {

// "Touchpanel Adressen-Referenz": the panel addresses of the named keys,
// outputs and dimmer channels, built once when the window opens.
class Touchpanel_Referenz : public QDialog {
    Q_OBJECT
public:
    explicit Touchpanel_Referenz(Kontext& k, QWidget* parent = nullptr);

    void Form_Load();
    void Command1_Click();   // "&Schliessen"

private:
    Kontext& k_;
    QPlainTextEdit* Text1_;   // keys and inputs
    QPlainTextEdit* Text2_;   // feedback of outputs and dimmer channels
};

} // namespace rir
