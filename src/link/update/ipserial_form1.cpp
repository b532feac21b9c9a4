/*
 * Shows a terminal window for one port of a serial device server and turns its controls into calls
 * on the driver. The constructor builds and connects the controls and then lets Form_Load set the
 * defaults and start the driver. Opening a port stores its handle, and from then on a timer polls
 * for received bytes, breaks and line status until the port is closed. A choice in a list goes
 * through gewaehlt_ into a code field and from there to the driver. Form_Unload ends the driver
 * session once, whichever way the window goes away.
 */
#include "link/update/ipserial_form1.h"

#include <cctype>
#include <cfenv>
#include <cmath>
#include <limits>

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "text/cp1252.h"
#include "platform/fenster/steuerelemente.h"
#include "platform/twips.h"

namespace rir {

namespace {

// Entries and codes of the lists, in list order.
const std::array<const char*, 20> kBaud{"50",   "75",   "110",   "134.5", "150",   "300",   "600",
                                        "1200", "1800", "2400",  "4800",  "7200",  "9600",  "19200",
                                        "38400", "57600", "115200", "230400", "460800", "921600"};
// Each list of texts and its list of codes are paired by position, so an entry added to one needs
// its partner in the other. The codes of stop bits (0 or 4), data bits (0 to 3) and parity
// (multiples of 8) use separate bits: 8 data bits, 2 stop bits and even parity give 3 + 4 + 8 =
// 15.
const std::array<const char*, 2> kStopp{"1", "2"};
const std::array<int, 2> kStoppCode{0, 4};
const std::array<const char*, 4> kFluss{"NONE", "RTS/CTS", "XON/XOFF", "BOTH"};
const std::array<int, 4> kFlussCode{0, 3, 12, 15};
const std::array<const char*, 4> kDaten{"5", "6", "7", "8"};
const std::array<int, 4> kDatenCode{0, 1, 2, 3};
const std::array<const char*, 5> kParitaet{"NONE", "EVEN", "ODD", "MARK", "SPACE"};
const std::array<int, 5> kParitaetCode{0, 8, 16, 24, 32};

template <std::size_t N>
void fuellen(QComboBox* c, const std::array<const char*, N>& eintraege) {
    for (const char* e : eintraege) c->addItem(e);
}

template <std::size_t N>
int code_von(int gewaehlt, const std::array<int, N>& codes, int vorgabe) {
    // An index of -1, meaning that no entry was picked, yields the given default instead of
    // reaching into the array.
    return gewaehlt >= 0 && gewaehlt < static_cast<int>(N) ? codes[static_cast<std::size_t>(gewaehlt)] : vorgabe;
}

// The 16- or 32-bit value of a number, or the given value when it does not fit.
template <typename T>
T passend(double d, T sonst) {
    // Written as a negated range check so that NaN, which fails both comparisons, also gives the
    // substitute. For 16 bits, 32767 passes and 40000 does not.
    if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
          d <= static_cast<double>(std::numeric_limits<T>::max())))
        return sonst;
    return static_cast<T>(d);
}

} // namespace

// Reads the number at the start of a text, skipping blanks and stopping at the first character
// that does not belong to it, then rounds it to a whole number. "115 200 Baud" gives 115200,
// "12a3" gives 12.
double IPSerial_Form1::zahl_lesen(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string zahl;
    // A sign counts only in front of the number; a later one ends it.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) zahl.push_back(text[i++]);
    bool ziffern = false, punkt = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) { zahl.push_back(c); ziffern = true; }
        else if (c == '.' && !punkt) { zahl.push_back(c); punkt = true; }
        else if (c == ' ') continue;        // blanks between digits are skipped
        else break;
    }
    // An empty text, a lone sign or a lone point holds no digit and counts as 0, so callers cannot
    // tell it from a typed 0.
    if (!ziffern) return 0;
    const double d = std::strtod(zahl.c_str(), nullptr);
    // nearbyint follows the thread's current rounding mode, so the mode is set for this one call
    // and put back afterwards. Halves go to the even neighbour: the list entry "134.5" becomes
    // 134.
    const int alt = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(d);
    std::fesetround(alt);
    return r;
}

IPSerial_Form1::IPSerial_Form1(Nsio& treiber, Melder& melder, QWidget* parent)
    : QDialog(parent), nsio_(treiber), melder_(melder) {
    setObjectName("IPSerial_Form1");
    setWindowTitle("IPSerial_Form1");

    // Hands the widget back as a plain QWidget, which is why callers cast it to the type they have
    // just created.
    auto benannt = [](QWidget* w, const char* name) { w->setObjectName(name); return w; };
    auto label = [&](const char* text, const char* name, QWidget* eltern) {
        return static_cast<QLabel*>(benannt(new QLabel(text, eltern), name));
    };

    Frame1 = static_cast<QGroupBox*>(benannt(new QGroupBox("Options", this), "Frame1"));
    ServerIP = static_cast<QLineEdit*>(benannt(new QLineEdit(Frame1), "ServerIP"));
    PortID = static_cast<QLineEdit*>(benannt(new QLineEdit(Frame1), "PortID"));
    auto* g1 = new QGridLayout(Frame1);
    g1->addWidget(label("Server IP:", "Label1", Frame1), 0, 0);
    g1->addWidget(ServerIP, 0, 1);
    g1->addWidget(label("Port:", "Label2", Frame1), 0, 2);
    g1->addWidget(PortID, 0, 3);

    Frame4 = static_cast<QGroupBox*>(benannt(new QGroupBox("Parameter", this), "Frame4"));
    for (int i = 1; i <= 5; ++i) {
        auto* c = new QComboBox(Frame4);
        c->setObjectName(QString("Combo%1").arg(i));
        c->setEditable(true);
        // Pressing Enter on a typed text must not add an entry, since the list positions are used
        // as indexes into the code tables.
        c->setInsertPolicy(QComboBox::NoInsert);
        // Slot 0 is left out so that the index equals the number in the object name and in the
        // handler names.
        Combo[static_cast<std::size_t>(i)] = c;
    }
    // Radio buttons with the same parent exclude each other. The two pairs need a frame each, or
    // choosing a DTR level would clear the RTS choice.
    Frame5 = static_cast<QGroupBox*>(benannt(new QGroupBox(Frame4), "Frame5"));
    Frame6 = static_cast<QGroupBox*>(benannt(new QGroupBox(Frame4), "Frame6"));
    Option1 = static_cast<QRadioButton*>(benannt(new QRadioButton("ON", Frame5), "Option1"));
    Option2 = static_cast<QRadioButton*>(benannt(new QRadioButton("OFF", Frame5), "Option2"));
    Option3 = static_cast<QRadioButton*>(benannt(new QRadioButton("ON", Frame6), "Option3"));
    Option4 = static_cast<QRadioButton*>(benannt(new QRadioButton("OFF", Frame6), "Option4"));
    (new QHBoxLayout(Frame5))->addWidget(Option1);
    Frame5->layout()->addWidget(Option2);
    (new QHBoxLayout(Frame6))->addWidget(Option3);
    Frame6->layout()->addWidget(Option4);
    auto* g4 = new QGridLayout(Frame4);
    g4->addWidget(label("Baud Rate:", "Label3", Frame4), 0, 0);
    g4->addWidget(Combo[1], 0, 1);
    g4->addWidget(label("Data bits:", "Label8", Frame4), 0, 2);
    g4->addWidget(Combo[4], 0, 3);
    g4->addWidget(label("Stop Bits:", "Label4", Frame4), 1, 0);
    g4->addWidget(Combo[2], 1, 1);
    g4->addWidget(label("Parity:", "Label9", Frame4), 1, 2);
    g4->addWidget(Combo[5], 1, 3);
    g4->addWidget(label("Flow Control:", "Label5", Frame4), 2, 0);
    g4->addWidget(Combo[3], 2, 1);
    g4->addWidget(label("DTR:", "Label6", Frame4), 3, 0);
    g4->addWidget(Frame5, 3, 1);
    g4->addWidget(label("RTS:", "Label7", Frame4), 3, 2);
    g4->addWidget(Frame6, 3, 3);

    Frame2 = static_cast<QGroupBox*>(benannt(new QGroupBox("Transmit/Receive", this), "Frame2"));
    Text3 = static_cast<QPlainTextEdit*>(benannt(new QPlainTextEdit(Frame2), "Text3"));
    Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lets eventFilter see each key before the text field handles it.
    Text3->installEventFilter(this);
    (new QVBoxLayout(Frame2))->addWidget(Text3);

    Frame3 = static_cast<QGroupBox*>(benannt(new QGroupBox("Status", this), "Frame3"));
    auto* g3 = new QGridLayout(Frame3);
    const std::array<const char*, 4> status_text{"CTS:", "DSR:", "DCD:", "Break:"};
    const std::array<const char*, 4> status_label{"Label10", "Label11", "Label12", "Label13"};
    const std::array<const char*, 4> status_feld{"Text4", "Text5", "Text6", "Text7"};
    std::array<QLineEdit*, 4> felder{};
    for (std::size_t i = 0; i < 4; ++i) {
        felder[i] = static_cast<QLineEdit*>(benannt(new QLineEdit(Frame3), status_feld[i]));
        nur_anzeige(felder[i]);
        // Label and field take neighbouring columns: for i = 2, "DCD:" is in column 4 and its
        // field in column 5.
        g3->addWidget(label(status_text[i], status_label[i], Frame3), 0, static_cast<int>(2 * i));
        g3->addWidget(felder[i], 0, static_cast<int>(2 * i + 1));
    }
    Text4 = felder[0]; Text5 = felder[1]; Text6 = felder[2]; Text7 = felder[3];

    // The qualified name is needed because the plain one would mean this lambda itself.
    auto knopf = [&](const char* text, const char* name) { return rir::knopf(this, name, text); };
    Command1 = knopf("Open", "Command1");
    Command2 = knopf("Close", "Command2");
    Command3 = knopf("Reset Port", "Command3");
    Command4 = knopf("Reset Server", "Command4");
    Command5 = knopf("Check Alive", "Command5");
    Command7 = knopf("Send Break", "Command7");
    Command8 = knopf("Exit", "Command8");

    auto* links = new QVBoxLayout;
    for (QGroupBox* f : {Frame1, Frame4, Frame2, Frame3}) {
        f->setFixedWidth(twips(7000));
        links->addWidget(f);
    }
    // Extra window height goes to the terminal; the other frames keep their size.
    links->setStretchFactor(Frame2, 1);
    auto* rechts = new QVBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5, Command7}) rechts->addWidget(b);
    rechts->addStretch();
    rechts->addWidget(Command8);
    auto* haupt = new QHBoxLayout(this);
    haupt->addLayout(links);
    haupt->addLayout(rechts);
    resize(twips(8880), twips(7530));

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(Option3, &QRadioButton::clicked, this, [this] { Option3_Click(); });
    connect(Option4, &QRadioButton::clicked, this, [this] { Option4_Click(); });
    for (int i = 1; i <= 5; ++i) {
        QComboBox* c = Combo[static_cast<std::size_t>(i)];
        connect(c, &QComboBox::activated, this, [this, i](int index) {
            // Leaving a typed text that matches an entry makes the box report a
            // choice; only the user's own choice counts.
            if (unterdrueckt_ == i) return;
            // Stored before the switch because the handlers read the chosen index from here, not
            // from the box.
            gewaehlt_[static_cast<std::size_t>(i)] = index;
            switch (i) {
            case 1: Combo1_Click(); break;
            case 2: Combo2_Click(); break;
            case 3: Combo3_Click(); break;
            case 4: Combo4_Click(); break;
            case 5: Combo5_Click(); break;
            }
        });
        // Typed text chooses no entry and runs no handler.
        connect(c->lineEdit(), &QLineEdit::textEdited, this,
                [this, i] { gewaehlt_[static_cast<std::size_t>(i)] = -1; });
        // The box hands its focus events straight to its text, so both are watched.
        for (QObject* ziel : {static_cast<QObject*>(c), static_cast<QObject*>(c->lineEdit())}) {
            // The number travels with the box and with its line edit, so eventFilter can tell from
            // either object which list is meant.
            ziel->setProperty("rir_liste", i);
            ziel->installEventFilter(this);
        }
    }
    // Comes last because it writes to controls created above. The signals connected here report
    // user actions only, so setting the defaults runs no handler.
    Form_Load();
}

// Covers a window destroyed without Exit or a close event; after either of those the call does
// nothing.
IPSerial_Form1::~IPSerial_Form1() { Form_Unload(); }

void IPSerial_Form1::Form_Load() {
    fuellen(Combo[1], kBaud);
    fuellen(Combo[2], kStopp);
    fuellen(Combo[3], kFluss);
    fuellen(Combo[4], kDaten);
    fuellen(Combo[5], kParitaet);
    const std::array<const char*, 6> vorgabe{"", "115200", "1", "NONE", "8", "NONE"};
    for (std::size_t i = 1; i <= 5; ++i) {
        // Clearing the index also clears the edit text, so the default text has to be set after
        // it.
        Combo[i]->setCurrentIndex(-1);
        Combo[i]->setEditText(vorgabe[i]);
        // The defaults are shown as text but count as not chosen. Command1_Click then falls back
        // to codes that match them: 1 stop bit is 0, no flow control is 0, 8 data bits is 3, no
        // parity is 0.
        gewaehlt_[i] = -1;
    }
    Option1->setChecked(true);
    Option3->setChecked(true);
    ServerIP->setText(kServerVorgabe);
    PortID->setText("1");
    Text3->setPlainText(QString());
    Text4->setText("OFF");
    Text5->setText("OFF");
    Text6->setText("OFF");
    Text7->setText("0");
    zustand(false);
    // Paired with nsio_end in Form_Unload.
    nsio_.nsio_init();
}

// Reached from Exit, from the close event and from the destructor; beendet_ lets only the first
// call through, so the driver is ended once. The order matters: polling stops first, then the port
// is closed, then the driver session ends.
void IPSerial_Form1::Form_Unload() {
    if (beendet_) return;
    beendet_ = true;
    Timer1->stop();
    // A port left open would stay taken on the server until it times out.
    if (offen_) nsio_.nsio_close(PortHandle);
    // Keys typed after this point are no longer sent, because Text3_KeyPress checks this flag.
    offen_ = false;
    nsio_.nsio_end();
}

// Keeps the open flag, the usable controls and the polling timer in step. Before it is called with
// true, PortHandle must hold the new handle, since the timer reads through it.
void IPSerial_Form1::zustand(bool offen) {
    offen_ = offen;
    Command1->setEnabled(!offen);
    Command4->setEnabled(!offen);
    ServerIP->setEnabled(!offen);
    PortID->setEnabled(!offen);
    Command2->setEnabled(offen);
    Command3->setEnabled(offen);
    Command7->setEnabled(offen);
    for (std::size_t i = 1; i <= 5; ++i) Combo[i]->setEnabled(offen);
    if (offen) Timer1->start(); else Timer1->stop();
}

// Takes the rate from the visible text, not from the chosen index, so a typed rate works too. A
// text without digits, or a value beyond 32 bits, gives 0.
std::int32_t IPSerial_Form1::baudrate() const {
    return passend<std::int32_t>(zahl_lesen(Combo[1]->currentText().toStdString()), 0);
}

void IPSerial_Form1::melden_(const char* text, const char* titel) { melden(melder_, text, Symbol::Keins, titel); }

void IPSerial_Form1::Command1_Click() {
    // A port number that does not fit 16 bits, such as 70000, is passed on as -1; an empty field
    // is passed on as 0.
    const std::int16_t port = passend<std::int16_t>(zahl_lesen(PortID->text().toStdString()), -1);
    const std::int32_t r = nsio_.nsio_open(ServerIP->text().toStdString(), port, 3000);
    // A negative result means failure; anything else is the handle of the opened port. On failure
    // the window stays in its closed state.
    if (r < 0) {
        melden_("Open port fail!", "Open Port");
        return;
    }
    melden_("Open port OK!", "Open Port");
    PortHandle = passend<std::int16_t>(r, -1);
    zustand(true);
    // Choices made during an earlier connection still apply when a port is opened again. Text
    // typed into one of these four lists is no choice, so the default code is used for it.
    StopBitsCode = code_von(gewaehlt_[2], kStoppCode, 0);
    FlowControlCode = static_cast<std::int16_t>(code_von(gewaehlt_[3], kFlussCode, 0));
    DataBitsCode = code_von(gewaehlt_[4], kDatenCode, 3);
    ParityCode = code_von(gewaehlt_[5], kParitaetCode, 0);
    // A refused mode is reported but does not close the port, and baud rate and flow control are
    // still sent.
    if (nsio_.nsio_ioctl(PortHandle, 14, linienmodus()) != 0) melden_("IO control fail!");
    nsio_.nsio_baud(PortHandle, baudrate());
    nsio_.nsio_flowctrl(PortHandle, FlowControlCode);
    // Breaks are counted per connection, so a newly opened port starts at zero.
    BreakTotal = 0;
}

void IPSerial_Form1::Command2_Click() {
    // When closing fails, the window stays in its open state: polling goes on and the user can
    // press Close again.
    if (nsio_.nsio_close(PortHandle) != 0) {
        melden_("Close port fail!", "Close Port");
        return;
    }
    melden_("Close port OK!", "Close Port");
    zustand(false);
}

void IPSerial_Form1::Command3_Click() {
    melden_(nsio_.nsio_resetport(PortHandle, "") == 0 ? "Reset port Ok!" : "Reset port fail!", "Reset Port");
}

void IPSerial_Form1::Command4_Click() {
    // The button works only while no port is open, because zustand disables it for the time of a
    // connection.
    melden_(nsio_.nsio_resetserver(ServerIP->text().toStdString(), "") == 0 ? "Reset Server Ok!" : "Reset Server fail!",
            "Reset Server");
}

void IPSerial_Form1::Command5_Click() {
    // Needs no handle, only the address as typed, so it works with or without an open port.
    melden_(nsio_.nsio_checkalive(ServerIP->text().toStdString(), 3000) == 0 ? "Server is alived!"
                                                                               : "Check alive timeout!",
            "Check Alive");
}

void IPSerial_Form1::Command7_Click() {
    melden_(nsio_.nsio_break(PortHandle, 1) == 0 ? "Send break OK!" : "Send break fail!", "Send break");
}

void IPSerial_Form1::Command8_Click() {
    // Gives the port back before the dialog ends; a close event or the destructor coming later
    // finds the work already done.
    Form_Unload();
    done(QDialog::Accepted);
}

void IPSerial_Form1::closeEvent(QCloseEvent* e) {
    Form_Unload();
    QDialog::closeEvent(e);
}

// Shared by the handlers for data bits, stop bits and parity: sends the line mode and then the
// baud rate, and shows one message for both. The caller must have stored the new code first, as
// linienmodus() is given no arguments.
void IPSerial_Form1::liniencode_geaendert(const char* ok, const char* fehler) {
    const std::int32_t a = nsio_.nsio_ioctl(PortHandle, 14, linienmodus());
    // Both results are taken before they are compared, so the baud rate is sent even if the mode
    // was refused; calls joined by && would skip it.
    const std::int32_t b = nsio_.nsio_baud(PortHandle, baudrate());
    melden_(a == 0 && b == 0 ? ok : fehler);
}

void IPSerial_Form1::Combo4_Click() {
    // Picking "7" gives index 2 and code 2. If no entry counts as chosen, the code in use stays.
    DataBitsCode = code_von(gewaehlt_[4], kDatenCode, DataBitsCode);
    liniencode_geaendert("Data bits changed OK!", "Data bits changed fail!");
}

void IPSerial_Form1::Combo2_Click() {
    // Picking "2" gives index 1 and code 4.
    StopBitsCode = code_von(gewaehlt_[2], kStoppCode, StopBitsCode);
    liniencode_geaendert("Stop bits changed OK!", "Stop bits changed fail!");
}

void IPSerial_Form1::Combo5_Click() {
    // Picking "ODD" gives index 2 and code 16.
    ParityCode = code_von(gewaehlt_[5], kParitaetCode, ParityCode);
    liniencode_geaendert("Parity changed OK!", "Parity changed fail!");
}

void IPSerial_Form1::Combo1_Click() {
    // The box has already put the picked entry into its text when it reports the choice, so
    // baudrate() reads the new rate.
    melden_(nsio_.nsio_baud(PortHandle, baudrate()) == 0 ? "Baud rate changed OK!" : "Baud rate changed fail!");
}

void IPSerial_Form1::Combo3_Click() {
    // "BOTH" is index 3 with code 15, which is the RTS/CTS code 3 and the XON/XOFF code 12
    // together.
    FlowControlCode = static_cast<std::int16_t>(code_von(gewaehlt_[3], kFlussCode, FlowControlCode));
    melden_(nsio_.nsio_flowctrl(PortHandle, FlowControlCode) == 0 ? "Flow control changed OK!"
                                                                    : "Flow control changed fail!");
}

// A click on the option that is already set is reported as well, so clicking it again sends the
// level again. The other three options work the same way.
void IPSerial_Form1::Option1_Click() {
    melden_(nsio_.nsio_DTR(PortHandle, 1) == 0 ? "Set DTR ON OK!" : "Set DTR ON fail!", "Set DTR");
}
void IPSerial_Form1::Option2_Click() {
    melden_(nsio_.nsio_DTR(PortHandle, 0) == 0 ? "Set DTR OFF OK!" : "Set DTR OFF fail!", "Set DTR");
}
void IPSerial_Form1::Option3_Click() {
    melden_(nsio_.nsio_RTS(PortHandle, 1) == 0 ? "Set RTS ON OK!" : "Set RTS ON fail!", "Set RTS");
}
void IPSerial_Form1::Option4_Click() {
    melden_(nsio_.nsio_RTS(PortHandle, 0) == 0 ? "Set RTS OFF OK!" : "Set RTS OFF fail!", "Set RTS");
}

// Watches the lists for the end of typing and the terminal for keys. It only looks: the result
// comes from the base class, so the event still reaches its widget.
bool IPSerial_Form1::eventFilter(QObject* o, QEvent* e) {
    const QVariant liste = o->property("rir_liste");
    if (liste.isValid()) {
        const bool ende = e->type() == QEvent::FocusOut ||
                          (e->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return ||
                                                             static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter));
        if (ende) {
            // From here on the activated handler ignores this one list; the others still react.
            unterdrueckt_ = liste.toInt();
            // The zero timer fires only once control is back in the event loop. By then the box
            // has handled this event and made any report that must be ignored, and the user's next
            // real choice counts again.
            QTimer::singleShot(0, this, [this] { unterdrueckt_ = 0; });
        }
    }
    if (o == Text3 && e->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(e)->text();
        // Arrow keys and bare modifier keys carry no text and are skipped, whereas Enter carries a
        // carriage return and is passed on.
        if (!t.isEmpty()) Text3_KeyPress(t);
    }
    return QDialog::eventFilter(o, e);
}

void IPSerial_Form1::Text3_KeyPress(const QString& zeichen) {
    // Without an open port there is nothing to send to: a key would go to
    // whatever the last handle happens to mean.
    if (offen_) {
        const std::string utf8 = zeichen.left(1).toStdString();
        // Converting there and back shows whether the character survives: "ä" is two bytes in
        // UTF-8 and one in the code page, and comes back unchanged, so that one byte is sent.
        const std::string byte = utf8_nach_cp1252(utf8);
        // A character without a code in the 8-bit code page is not sent as '?'.
        if (byte.size() == 1 && cp1252_nach_utf8(byte) == utf8) nsio_.nsio_write(PortHandle, byte.data(), 1);
    }
    TerminalText = Text3->toPlainText().toStdString();
}

// Runs once a second while a port is open: appends what was received, adds up the breaks and
// refreshes the line states.
void IPSerial_Form1::Timer1_Timer() {
    char puffer[16];
    const std::int32_t n = nsio_.nsio_read(PortHandle, puffer, 16);
    if (n > 0) {
        // The count is capped at the buffer size, so a larger result cannot read past the end.
        // Each byte is a whole character in this code page, so a text split between two reads
        // converts correctly.
        TerminalText += cp1252_nach_utf8(std::string(puffer, static_cast<std::size_t>(std::min(n, 16))));
        Text3->setPlainText(QString::fromStdString(TerminalText));
        // Replacing the text puts the cursor back at the start; moving it to the end keeps the
        // newest characters in view.
        Text3->moveCursor(QTextCursor::End);
    }
    const std::int32_t brueche = nsio_.nsio_breakcount(PortHandle);
    // The total is 16 bits wide and stops at its maximum instead of wrapping: 32760 plus 10 shows
    // 32767. A negative result, from a failed call, leaves it unchanged.
    if (brueche > 0) BreakTotal = static_cast<std::int16_t>(std::min<std::int32_t>(32767, BreakTotal + brueche));
    Text7->setText(QString(" %1").arg(BreakTotal));
    // A failed call shows every line off rather than every bit set.
    const std::int32_t l = std::max<std::int32_t>(0, nsio_.nsio_lstatus(PortHandle));
    // Each field tests one bit of the status. A status of 9 is 8 + 1, so CTS and DCD show ON and
    // DSR shows OFF; the bit of value 4 is not displayed.
    Text4->setText(l & 1 ? "ON" : "OFF");
    Text5->setText(l & 2 ? "ON" : "OFF");
    Text6->setText(l & 8 ? "ON" : "OFF");
}

} // namespace rir
