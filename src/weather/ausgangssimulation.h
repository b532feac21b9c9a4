#pragma once
#include <array>
#include <vector>
#include <QColor>
#include <QDialog>

#include "kontext/kontext.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rir {

class Losknopf;

// "Ausgänge aktivieren": the outputs of one module switched by hand. The two
// windows differ in their module, outputs, names and telegrams.
class Ausgangssimulation : public QDialog {
    Q_OBJECT
public:
    void Form_Load();
    void Command1_Click();              // "Alle ein"
    void Command2_Click();              // "Alle aus"
    void Command16_Click(int k);        // "Ein"
    void Command17_Click(int k);        // "Aus"
    void Command5_MouseUp(Qt::MouseButton knopf);

    int Ausgang_geschaltet() const { return geschaltet_; }
    QColor lampe(int k) const;

protected:
    Ausgangssimulation(Kontext& k, QWidget* parent, bool dimmer);
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    int modul() const;
    void schalten(int k, bool ein);
    // Closes the window, with ausschalten first "Alle aus" when anything was
    // switched here; false while a telegram waits (the window stays).
    bool beenden(bool ausschalten);

    Kontext& k_;
    bool dimmer_;
    int ausgaenge_;
    int geschaltet_ = 0;
    bool laeuft_ = false;
    QGroupBox* Frame1_;
    std::vector<QFrame*> Shape1_;
    std::vector<QLabel*> Label1_;
    std::vector<QLineEdit*> Text1_;
};

class Ausgangssimulation_Switch : public Ausgangssimulation {
    Q_OBJECT
public:
    explicit Ausgangssimulation_Switch(Kontext& k, QWidget* parent = nullptr) : Ausgangssimulation(k, parent, false) {}
};

class Ausgangssimulation_Dim : public Ausgangssimulation {
    Q_OBJECT
public:
    explicit Ausgangssimulation_Dim(Kontext& k, QWidget* parent = nullptr) : Ausgangssimulation(k, parent, true) {}
};

} // namespace rir
