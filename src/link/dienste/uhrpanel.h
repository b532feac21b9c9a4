#pragma once
// The clock panel "Zeit, Datum und Zeitumstellung im VEVavezov stellen" of
// the main window: controller time and date, summer-time mode and the twenty
// switch dates, with a pop-up calendar; its send button runs the upload.
#include <array>

#include <QGroupBox>

#include "link/neustart.h"
#include "kontext/kontext.h"

class QCalendarWidget;
class QDate;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rir {

class Uhrpanel : public QGroupBox {
    Q_OBJECT
public:
    explicit Uhrpanel(Kontext& k, QWidget* parent = nullptr);

    // The panel's part of the main window's load: PC time and date, the stored
    // switch dates (k.einstellungen.Sowi_Zeit) with their weekdays, the stored
    // mode. Call it after the settings have been read.
    void laden();
    // Shown and placed over the main functions ("U&hr stellen..." after the
    // main window has stopped its keep-alive timer and run its COM probe);
    // a hidden panel first takes the computer's time and date, as Command2.
    void anzeigen();

    // What a restart after the upload shows (the main window's status line).
    Fortschritt_Anzeige neustart_anzeige;

    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command8_Click();
    bool Akt_zeit_LostFocus();   // true when it refused the time
    void Dat_Change(int index);
    void Dat_GotFocus(int index);
    void Dat_Click(int index);
    void MonthView1_DateClick(const QDate& datum);
    void Option1_Click(int index);

    int aktives_feld() const { return aktiv_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void kalender_verbergen();
    void kalender_zeigen();
    void kalender_auf_feld();
    // Time, date and weekday fields from the computer's clock now; from then
    // on they follow it until the user sets them.
    void pc_zeit_setzen();
    // Shows the computer's time now in the fields that follow it.
    void pc_zeit_zeigen();
    void wochentag_setzen(int index);
    // Switch date field index (1..20): true when it shows a date or nothing;
    // otherwise it and the stored date get the date it held when it was last
    // checked back, and a box says why.
    bool umstelldatum_pruefen(int index);

    Kontext& k_;
    QGroupBox* frame3_ = nullptr;
    QGroupBox* frame5_ = nullptr;
    QLineEdit* akt_zeit_ = nullptr;
    std::array<QLineEdit*, 21> dat_{};
    // The switch date each field held when the keyboard came to it or it was
    // last checked: a typing on its way passes through dates ("21.04.24" on
    // the way to "21.04.2049"), which a refusal must not leave stored.
    std::array<std::string, 21> angenommen_{};
    std::array<QLineEdit*, 21> wotag_{};
    std::array<QRadioButton*, 3> option1_{};
    QLabel* label2_ = nullptr;
    QLabel* label4_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command8_ = nullptr;
    QCalendarWidget* monthview1_ = nullptr;
    int aktiv_ = 0;
    bool zeitpruefung_laeuft_ = false;
    bool umstellpruefung_laeuft_ = false;
    bool zeit_getippt_ = false;   // the time field was changed by the user since it was last checked
    bool schreibt_selbst_ = false;   // the panel writes its fields itself: no change of the user's
    bool sendet_ = false;
};

} // namespace rir
