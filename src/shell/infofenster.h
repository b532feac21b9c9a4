#pragma once
#include <QDialog>

#include "kontext/kontext.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace rir {

// "Info zu RIRazer": program, file-format and link versions, and on request
// the controller's version and the project file name stored in it.
class Infofenster : public QDialog {
    Q_OBJECT
public:
    explicit Infofenster(Kontext& k, QWidget* parent = nullptr);

    void Form_Load();
    void Command5_Click();   // ask the controller
    void Command2_Click();   // "&Schliessen"
    void Text4_Click();      // hide or show the interface text

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Kontext& k_;
    QLineEdit* Text5_;
    QLineEdit* Text4_;
    QLabel* Label11_;
    QLineEdit* Text7_;
    QLineEdit* Text2_;
    QLineEdit* Text6_;
    QPushButton* Command5_;
    QPushButton* Command2_;
    std::string Schnittstelle_gemerkt_;
};

} // namespace rir
