#pragma once
// "RARodo": the title of the app descriptor and its export.
#include <optional>
#include <string>

#include <QDialog>

#include "kontext/kontext.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rir {

// The save dialog of the export, behind an interface so tests answer it.
class Xml_Speicherdialog {
public:
    virtual ~Xml_Speicherdialog() = default;
    // The full name confirmed in the dialog; nullopt when cancelled.
    virtual std::optional<std::string> speichern(const std::string& ordner, const std::string& vorschlag) = 0;
};

class Qt_Xml_Speicherdialog : public Xml_Speicherdialog {
public:
    explicit Qt_Xml_Speicherdialog(QWidget* eltern) : eltern_(eltern) {}
    std::optional<std::string> speichern(const std::string& ordner, const std::string& vorschlag) override;

private:
    QWidget* eltern_;
};

class RARodo_Form : public QDialog {
    Q_OBJECT
public:
    // dialog: nullptr for the real save dialog.
    RARodo_Form(Kontext& k, QWidget* parent = nullptr, Xml_Speicherdialog* dialog = nullptr);

    void Form_Load();
    void Text1_Change();
    void Command1_Click();
    void Command2_Click();

private:
    Kontext& k_;
    Qt_Xml_Speicherdialog qt_dialog_;
    Xml_Speicherdialog* dialog_;
    QGroupBox* Frame1_;
    QLabel* Label1_;
    QLineEdit* Text1_;
    QPushButton* Command1_;
    QPushButton* Command2_;
};

} // namespace rir
