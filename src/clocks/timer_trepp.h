#pragma once
#include <array>

#include <QDialog>

#include "kontext/kontext.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rir {

// "Timer Manager": names, times and the four steps of the sixteen staircase timers.
class Timer_trepp : public QDialog {
    Q_OBJECT
public:
    explicit Timer_trepp(Kontext& k, QWidget* parent = nullptr);
    ~Timer_trepp() override;

    void Form_Load();
    void OK_Click();
    // Escape and the close box drop the typed names and times, asking first
    // when there are any; only "&Schliessen" stores them.
    void reject() override;
    void Tevent_Click(int index);
    void Tnr_Click(int index);
    void Ttime_GotFocus(int index);
    bool Ttime_LostFocus(int index);   // true when it refused the time with a message
    void Txtbox_timerbez_Click(int index);
    void Txtbox_timerbez_GotFocus(int index);
    void Zeile_anzeigen(int ereignis);

    int ausgewaehlte_Zeile() const { return zeile_; }

private:
    void zeile_waehlen(int r);
    // The check of time box `index` as leaving the box runs it; false when
    // the box was refused (message shown, the box's last accepted time back
    // in it, focus back on it).
    bool zeit_pruefen(int index);
    // Names or times differ from what the project holds.
    bool bearbeitet() const;
    void alle_anzeigen();

    Kontext& k_;
    int zeile_ = 0;
    bool pruefe_ = false;
    std::array<QLabel*, kTimer> Tnr_{};
    std::array<QLineEdit*, kTimer> Txtbox_timerbez_{};
    std::array<QLineEdit*, kTimerzeiten> Ttime_{};
    std::array<QPushButton*, kTimerereignisse> Tevent_{};
};

} // namespace rir
