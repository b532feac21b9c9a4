#pragma once
// The main window: start-up (settings, welcome window), the buttons and menus
// that reach every other window, the notes of the project and shut-down.
#include <functional>
#include <vector>
#include <QMainWindow>

#include "link/neustart.h"
#include "shell/gruss.h"
#include "kontext/kontext.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace rir {

class Bild;
class Datei;
class Monitorpanel;
class Uhrpanel;
class Dateidialoge;
class MausKnopf;
class Notizfeld;

class Haupt : public QMainWindow {
    Q_OBJECT
public:
    explicit Haupt(Kontext& k, QWidget* parent = nullptr);
    ~Haupt() override;

    // How the modal windows are shown; tests drive them without exec().
    struct Anzeige {
        std::function<Gruss::Ausgang(Gruss&)> gruss;
        std::function<void(Datei&)> datei;
        Dateidialoge* dialoge = nullptr;   // file dialogs of the file window (Qt's when null)
    };
    Anzeige anzeige;

    // Start-up before the window is shown. False when the user ended the
    // program in the welcome window: nothing more may happen then.
    bool Form_Load();
    // Runs before the window closes; true keeps it open.
    bool Form_Unload();

    void Titel_setzen();
    void notizen_zeigen();
    void ComPorts_pruefen();

    // Buttons
    void Dateien_Click();
    void Eingaenge_MouseUp(Qt::MouseButton knopf, int umschalt);
    void Uhr_button_Click();
    void Setup_uhr_Click();
    void Timer_button_Click();
    void Command6_Click();
    void Dimmer_Click();
    void Command1_Click();
    void Command5_Click();
    void Closen_Click();
    void Notizen_Change();

    // Pictures and menus
    void Image1_Click();
    void Image2_Click();
    void backref_command_Click();
    void Sonderfunktionen_Click();
    void start_storentimer_Click();
    void System_Optionen_Click();
    void mnu_ResetMaster_Click();
    void mnu_Zeige_Fotos_Click();
    void Update_Click();
    void Sonnenrechner_Click();
    void Touchpanel_Mnu_Click();
    void IP_Kameras_Mnu_Click();
    void InfoRIRazer_Click();

    Monitorpanel& monitorpanel() { return *Frame_zerirev_; }
    Uhrpanel& uhrpanel() { return *Frame4_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void bauen();
    void menues_bauen();
    void monitor_laeuft(bool laeuft);
    void oeffnen(const char* fenster);
    void Timer1_aus();
    // Status line and hourglass while the link services run.
    Fortschritt_Anzeige text3_anzeige();
    bool sanduhr_ = false;

    Kontext& k_;
    bool geladen_ = false;

    QLineEdit* Text3_ = nullptr;
    QGroupBox* Frame2_ = nullptr;
    QPushButton* Dateien_ = nullptr;
    MausKnopf* Eingaenge_ = nullptr;
    QPushButton* Uhr_button_ = nullptr;
    QPushButton* Setup_uhr_ = nullptr;
    QPushButton* Timer_button_ = nullptr;
    QPushButton* Command6_ = nullptr;
    QPushButton* Dimmer_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command5_ = nullptr;
    QPushButton* Closen_ = nullptr;
    Notizfeld* Notizen_ = nullptr;
    Bild* Image1_ = nullptr;
    Bild* Image2_ = nullptr;
    QGroupBox* Frame6_ = nullptr;
    Uhrpanel* Frame4_ = nullptr;
    Monitorpanel* Frame_zerirev_ = nullptr;
    QRect vor_monitor_;   // place and size of a normal window before the monitor made it taller
    QAction* backref_command_ = nullptr;
    QAction* neustartlist_ = nullptr;
    QAction* protokoll_ = nullptr;
    QAction* backtonormal_ = nullptr;
    // Items that use the controller link: unavailable while the monitor holds it.
    std::vector<QAction*> leitung_nutzer_;
};

} // namespace rir
