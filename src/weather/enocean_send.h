/*
 * Declares the dialog that starts the receiver download, with its option and the last failed step
 * readable from outside.
 */
#pragma once
#include <QDialog>

#include "kontext/kontext.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace rir {

class Losknopf;

// "Funkempfänger aktualisieren": loads the receivers' transmitter tables.
class Enocean_Send : public QDialog {
    Q_OBJECT
public:
    explicit Enocean_Send(Kontext& k, QWidget* parent = nullptr);

    void Form_Load();
    void Check1_Click();
    void Command1_Click();
    void Command5_MouseUp(Qt::MouseButton knopf);

    int Alle_Empfaenger() const { return alle_; }
    int Fehlerschritt() const { return fehlerschritt_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    Kontext& k_;
    int alle_ = 0;
    // Step code of the last run; 0 before the first one, after a complete one and after an
    // unconfirmed one.
    int fehlerschritt_ = 0;
    // True while Command1_Click runs; blocks every way of closing.
    bool laeuft_ = false;
    QCheckBox* Check1_;
    QPushButton* Command1_;
    QProgressBar* ProgressBar1_;
    QLabel* Label1_;
    Losknopf* Command5_;
};

} // namespace rir
