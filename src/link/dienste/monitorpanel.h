#pragma once
// The bus monitor's panel "ZeriREV" of the main window, with the monitor's
// menu handlers. The main window embeds it, connects its signals and calls
// the handlers from its menu items.
#include <array>
#include <memory>

#include <QGroupBox>

#include "link/dienste/monitor.h"
#include "kontext/kontext.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace rir {

class Monitorpanel : public QGroupBox, public Monitor_Anzeige {
    Q_OBJECT
public:
    // Lines kept in the output; the oldest go first.
    static constexpr int kMax_Zeilen = 5000;

    explicit Monitorpanel(Kontext& k, QWidget* parent = nullptr);
    ~Monitorpanel() override;

    Busmonitor& monitor() { return *monitor_; }
    Taktgeber& Timer1() { return *timer1_; }

    // Menu items "Auf&listen aller Busteilnehmer", "P&rotokollieren aller
    // Ereignisse" and "Zurüc&k zur normalen Betriebsart".
    void neustartlist_Click();
    void protokoll_Click();
    void backtonormal_Click();

    void Command7_Click();
    void Command9_Click();
    void Filter_Change(int index);
    // The restart's "ok" goes to the help text box.
    void Text1_anhaengen(const std::string& utf8);

    // Monitor_Anzeige
    void start_anzeigen() override;
    void ende_anzeigen() override;
    void ausgabe_setzen(const std::string& utf8) override;
    void ausgabe_anhaengen(const std::string& utf8) override;
    void hilfetext_setzen(const std::string& utf8) override;
    bool zeit_ergaenzen() const override;
    bool datum_ergaenzen() const override;

signals:
    // Asks the main window for its COM probe (serial link only).
    void ComPorts_pruefen();
    // true: grey "Daten senden...", "U&hr stellen...", the two monitor items and
    // "Erei&gnissuche", enable "Zurüc&k zur normalen Betriebsart"; false: back.
    void Monitor_laeuft(bool laeuft);
    // The frame "Infos" around the monitor.
    void Infos_aktiv(bool aktiv);

private:
    void menue_start(std::int16_t modus);

    Kontext& k_;
    QPlainTextEdit* terminal_ = nullptr;
    QPlainTextEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    std::array<QLineEdit*, 8> filter_{};
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QPushButton* command7_ = nullptr;
    QPushButton* command9_ = nullptr;
    Taktgeber* timer1_ = nullptr;
    std::unique_ptr<Busmonitor> monitor_;
};

} // namespace rir
