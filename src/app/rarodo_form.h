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

// The descriptor always gets its fixed name, so the user chooses only the
// folder; behind an interface so tests answer it.
class Xml_Ordnerdialog {
public:
    virtual ~Xml_Ordnerdialog() = default;
    // The folder chosen, starting in `start`; nullopt when cancelled.
    virtual std::optional<std::string> ordner_waehlen(const std::string& start) = 0;
};

class Qt_Xml_Ordnerdialog : public Xml_Ordnerdialog {
public:
    explicit Qt_Xml_Ordnerdialog(QWidget* eltern) : eltern_(eltern) {}
    std::optional<std::string> ordner_waehlen(const std::string& start) override;

private:
    QWidget* eltern_;
};

class RARodo_Form : public QDialog {
    Q_OBJECT
public:
    // dialog: nullptr for the real folder chooser.
    RARodo_Form(Kontext& k, QWidget* parent = nullptr, Xml_Ordnerdialog* dialog = nullptr);

    void Form_Load();
    void Text1_Change();
    void Command1_Click();
    void Command2_Click();

private:
    Kontext& k_;
    Qt_Xml_Ordnerdialog qt_dialog_;
    Xml_Ordnerdialog* dialog_;
    QGroupBox* Frame1_;
    QLabel* Label1_;
    QLineEdit* Text1_;
    QPushButton* Command1_;
    QPushButton* Command2_;
};

} // namespace rir
