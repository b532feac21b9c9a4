#pragma once
// Test window for one serial port of a serial device server: open it, change
// its line settings and modem lines, send a break, type into it and watch
// what comes back. It stands apart from the rest of the program: its own
// driver, its own state, English texts.
#include <array>
#include <cstdint>
#include <string>

#include <QDialog>

#include "model/melder.h"
#include "platform/nsio.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace rir {

class IPSerial_Form1 : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kServerVorgabe = "192.168.127.254";

    IPSerial_Form1(Nsio& treiber, Melder& melder, QWidget* parent = nullptr);
    ~IPSerial_Form1() override;

    // A number as the boxes give it: the leading numeric part of the text
    // (0 without one), rounded half to even.
    static double zahl_lesen(const std::string& text);

    // Handlers
    void Form_Load();
    void Form_Unload();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command7_Click();
    void Command8_Click();
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Combo4_Click();
    void Combo5_Click();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Timer1_Timer();

    bool port_offen() const { return offen_; }
    std::int16_t PortHandle = 0;
    int DataBitsCode = 3, StopBitsCode = 0, ParityCode = 0;
    std::int16_t FlowControlCode = 0;
    std::string TerminalText;
    std::int16_t BreakTotal = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void zustand(bool offen);
    std::int32_t baudrate() const;
    std::int32_t linienmodus() const { return DataBitsCode | StopBitsCode | ParityCode; }
    void melden_(const char* text, const char* titel = "");
    void liniencode_geaendert(const char* ok, const char* fehler);
    void Text3_KeyPress(const QString& zeichen);

    Nsio& nsio_;
    Melder& melder_;
    bool offen_ = false, beendet_ = false;
    int unterdrueckt_ = 0;                                   // list whose typed text is being left
    std::array<int, 6> gewaehlt_{-1, -1, -1, -1, -1, -1};   // chosen entry of Combo1..Combo5

    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame5, *Frame6;
    QLineEdit *ServerIP, *PortID, *Text4, *Text5, *Text6, *Text7;
    std::array<QComboBox*, 6> Combo{};        // [1..5]
    QRadioButton *Option1, *Option2, *Option3, *Option4;
    QPlainTextEdit* Text3;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command7, *Command8;
    QTimer* Timer1;
};

} // namespace rir
