#pragma once
// The file window "Datei": new project, open, save, save under, documentation
// file and the app export. The work itself is in dateiablauf.h.
#include <memory>
#include <QDialog>

#include "shell/dateiablauf.h"
#include "kontext/kontext.h"

class QLabel;
class QPushButton;

namespace rir {

class MausKnopf;

// Qt's file dialogs with the program's filters and default extensions.
class QtDateidialoge : public Dateidialoge {
public:
    explicit QtDateidialoge(QWidget* eltern) : eltern_(eltern) {}
    std::optional<Oeffnen_Wahl> oeffnen(const std::string& ordner) override;
    std::optional<Speichern_Wahl> speichern_unter(const std::string& ordner, const std::string& vorschlag,
                                                  int filter) override;
    std::optional<std::string> export_iel(const std::string& ordner, const std::string& vorschlag) override;

private:
    QWidget* eltern_;
};

class Datei : public QDialog {
    Q_OBJECT
public:
    // Without dialogs the window uses Qt's file dialogs; tests pass their own.
    explicit Datei(Kontext& k, QWidget* parent = nullptr, Dateidialoge* dialoge = nullptr);
    ~Datei() override;

    void Form_Load();
    void New_Click();
    void Command2_Click();
    void Command3_Click();
    void Command1_MouseUp(Qt::MouseButton knopf, int umschalt, int x, int y);
    void Drucken_Click();
    void Command4_Click();
    void Cancel_Click();

private:
    void fertig(bool schliessen);

    Kontext& k_;
    std::unique_ptr<QtDateidialoge> eigene_dialoge_;
    Dateidialoge* dialoge_;
    QPushButton* New_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command3_ = nullptr;
    MausKnopf* Command1_ = nullptr;
    QPushButton* Drucken_ = nullptr;
    QPushButton* Command4_ = nullptr;
    QPushButton* Cancel_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
};

} // namespace rir
