/*
 * Dialog that erases, programs and restarts the controller and shows how the transfer goes. The
 * button handlers do no transfer work themselves: they pass one operation of ablauf_ to
 * beschaeftigt_mit, which admits one at a time and first hands over the current settings. ablauf_
 * gets the dialog as its display, and the methods towards the end show log text, button states and
 * progress. Progress is only stored when it arrives; a timer paints it, or it is painted at once
 * when an operation ends, changes the buttons or breaks off.
 */
#include "transfer/init_flash.h"

#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "link/leitung.h"
#include "platform/fenster/steuerelemente.h"
#include "platform/fenster/texte.h"

namespace rir {

namespace {

// The log keeps the controller's line ends; the box shows one line per CR LF
// (or bare CR, as the erase stream ends its steps).
QString anzeigetext(const std::string& t) {
    QString s = q(t);
    // The pairs go first: the other way round, each CR LF would become two line breaks.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// The bars follow the transfer at this pace instead of repainting for every
// record: a transfer reports its progress thousands of times.
constexpr int kFortschritt_Takt_ms = 40;

QLineEdit* anzeige(QWidget* eltern, const char* name, const QString& text = {}) {
    auto* t = new QLineEdit(text, eltern);
    t->setObjectName(QLatin1String(name));
    nur_anzeige(t);
    return t;
}

// A wrapping label needs more height the narrower it is, which is why the constructor works out
// the window's height from its width.
QLabel* beschriftung(QWidget* eltern, const char* name, const QString& text, bool umbrechen = true) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(umbrechen);
    return l;
}

// A caption of one line beside its display: it keeps its width when the
// window fills up, so the display gives way instead.
QLabel* zeilentitel(QWidget* eltern, const char* name, const QString& text) {
    auto* l = beschriftung(eltern, name, text, false);
    l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return l;
}

} // namespace

// Builds the widgets first, then the connections, then ablauf_. Form_Load has to come last,
// because it writes to ablauf_ and to nearly every display made before it.
Init_flash::Init_flash(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    setObjectName(QStringLiteral("Init_flash"));
    setWindowTitle(QStringLiteral("Daten ---> VEVavezov senden"));
    auto* haupt = new QVBoxLayout(this);
    // The number is both the object name and the index, so Command3 is command_[3] in whatever
    // order the buttons are made. Slot 0 is never filled here, so loops over command_ must skip
    // it.
    auto knopf = [this](QWidget* eltern, int i, const QString& text) {
        auto* b = new QPushButton(text, eltern);
        b->setObjectName(QStringLiteral("Command%1").arg(i));
        command_[static_cast<std::size_t>(i)] = b;
        return b;
    };

    auto* frame3 = new QGroupBox(QStringLiteral("Erweiterte Funktionen"), this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* g3 = new QGridLayout(frame3);
    g3->addWidget(knopf(frame3, 1, QStringLiteral("&Initialisieren")), 0, 0);
    g3->addWidget(beschriftung(frame3, "Label1",
                               QStringLiteral("Löscht alle Daten im VEVavezov. Notwendig, wenn PC und VEVavezov nicht "
                                              "synchrone Daten aufweisen. Der Vorgang kann nicht abgebrochen werden!")),
                  0, 1);
    g3->addWidget(knopf(frame3, 4, QStringLiteral("&Neustart")), 1, 0);
    g3->addWidget(beschriftung(frame3, "Label3",
                               QStringLiteral("Führt einen Neustart (Warmstart) des VEVavezovs durch. Nur nötig, wenn "
                                              "Änderungen an Schaltuhren vorgenommen wurden.")),
                  1, 1);
    g3->setColumnStretch(1, 1);
    haupt->addWidget(frame3);

    check1_ = new QCheckBox(QStringLiteral("Eingangs- und Wetterfunktionen beim Senden sperren (= Zeitgewinn)"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setToolTip(QStringLiteral("Die Datenübertragung ist schneller, wenn Sperrung aktiviert"));
    haupt->addWidget(check1_);

    auto* frame2 = new QGroupBox(QStringLiteral("Info"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* g2 = new QGridLayout(frame2);
    text5_ = anzeige(frame2, "Text5");
    text4_ = anzeige(frame2, "Text4", QStringLiteral("0"));
    label11_ = new QLabel(QStringLiteral("WSC: XXX-X"), frame2);
    label11_->setObjectName(QStringLiteral("Label11"));
    text2_ = anzeige(frame2, "Text2", QStringLiteral("---"));
    text6_ = anzeige(frame2, "Text6", QStringLiteral("---"));
    g2->addWidget(zeilentitel(frame2, "Label9", QStringLiteral("Version PC-Software")), 0, 0);
    g2->addWidget(text5_, 0, 1);
    g2->addWidget(zeilentitel(frame2, "Label8", QStringLiteral("Verwendete Schnittstelle")), 1, 0);
    g2->addWidget(text4_, 1, 1);
    g2->addWidget(label11_, 1, 2);
    auto* line1 = new QFrame(frame2);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    g2->addWidget(line1, 2, 0, 1, 3);
    g2->addWidget(zeilentitel(frame2, "Label4", QStringLiteral("Version VEVavezov-K10")), 3, 0);
    g2->addWidget(text2_, 3, 1);
    g2->addWidget(zeilentitel(frame2, "Label10", QStringLiteral("QEL-Datei im VEVavezov")), 4, 0);
    g2->addWidget(text6_, 4, 1);
    auto* c5 = knopf(frame2, 5, QStringLiteral("Info holen"));
    c5->setToolTip(QStringLiteral("Nur Version des VEVavezovs abfragen"));
    // Spans rows 3 and 4, beside both the version and the file name.
    g2->addWidget(c5, 3, 2, 2, 1);
    haupt->addWidget(frame2);

    frame1_ = new QGroupBox(QStringLiteral("Fortschrittsanzeige der Datenübertragung"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* g1 = new QGridLayout(frame1_);
    progressbar2_ = new QProgressBar(frame1_);
    progressbar2_->setObjectName(QStringLiteral("ProgressBar2"));
    progressbar1_ = new QProgressBar(frame1_);
    progressbar1_->setObjectName(QStringLiteral("ProgressBar1"));
    for (QProgressBar* b : {progressbar1_, progressbar2_}) b->setRange(0, 100), b->setValue(0);
    text3_ = anzeige(frame1_, "Text3", QStringLiteral("0"));
    g1->addWidget(zeilentitel(frame1_, "Label6", QStringLiteral("Aktueller Vorgang")), 0, 0);
    g1->addWidget(progressbar2_, 0, 1);
    g1->addWidget(zeilentitel(frame1_, "Label7", QStringLiteral("Gesamter Vorgang")), 1, 0);
    g1->addWidget(progressbar1_, 1, 1);
    g1->addWidget(zeilentitel(frame1_, "Label5", QStringLiteral("Korrigierte Prüfsummenfehler")), 2, 0);
    g1->addWidget(text3_, 2, 1);
    // The progress frame's place is kept while it is hidden: when a transfer
    // shows it, nothing else moves and the window keeps its size.
    QSizePolicy platz_halten = frame1_->sizePolicy();
    platz_halten.setRetainSizeWhenHidden(true);
    frame1_->setSizePolicy(platz_halten);
    haupt->addWidget(frame1_);

    auto* unten = new QHBoxLayout;
    auto* c3 = knopf(this, 3, QStringLiteral("&Daten zum VEVavezov senden"));
    c3->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    unten->addWidget(c3);
    unten->addWidget(beschriftung(this, "Label2",
                                  QStringLiteral("Sendet (programmiert) die gewünschten Funktionen in den VEVavezov . "
                                                 "Der Vorgang kann nicht abgebrochen werden!")),
                     1);
    unten->addWidget(knopf(this, 2, QStringLiteral("&Schliessen")));
    haupt->addLayout(unten);

    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    nur_anzeige(text1_);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setMinimumHeight(160);
    haupt->addWidget(text1_, 1);
    // The wrapped descriptions need more lines than a layout's plain minimum
    // counts: the window starts tall enough for them at its width, so the log
    // box ends inside it.
    const int breite = sizeHint().width();
    setMinimumSize(breite, haupt->totalHeightForWidth(breite));

    // In a dialog, Enter presses an auto-default button; here that could start an erase or a
    // transfer nobody asked for.
    for (QPushButton* b : command_)
        if (b) b->setAutoDefault(false);
    connect(command_[1], &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command_[2], &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(command_[3], &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(command_[4], &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(command_[5], &QPushButton::clicked, this, [this] { Command5_Click(); });
    // A QLineEdit has no clicked signal, so eventFilter watches for the mouse press and calls
    // Text4_Click.
    text4_->installEventFilter(this);
    // Single shot: each run of the timer is started by a progress report, so nothing ticks while
    // no transfer reports.
    fortschritt_takt_.setSingleShot(true);
    fortschritt_takt_.setInterval(kFortschritt_Takt_ms);
    connect(&fortschritt_takt_, &QTimer::timeout, this, [this] { fortschritt_zeigen(); });

    Leitung l = Leitung_holen(k_.link, k_.melder, k_.uhr, &k_.speicher);
    Init_flash_Anzeige& anzeige = *this;
    ablauf_ = std::make_unique<Init_flash_Ablauf>(k_.p(), *k_.arbeit, l, k_.zufall, anzeige);
    // ablauf_ works on the dialog's own kennungen_ through this pointer, so it must be set before
    // the first operation can start.
    ablauf_->kennungen = &kennungen_;
    Form_Load();
}

// The override cursor belongs to the whole application: left set, the hourglass would outlive the
// dialog.
Init_flash::~Init_flash() {
    if (sanduhr_) QApplication::restoreOverrideCursor();
}

// Puts the displays into their starting state from the settings and the link. TCP_Verbindung 1
// shows host and port, 0 the COM port; with another value the interface field and the label beside
// it keep what the constructor gave them.
void Init_flash::Form_Load() {
    ablauf_->Sende_Ergebnis = 0;
    text1_->setPlainText(QStringLiteral("Fortschritts- und Fehleranzeige\n"));
    text1_->setVisible(true);
    frame1_->setVisible(false);
    check1_->setChecked(k_.einstellungen.EventSperr == 1);
    text5_->setText(QLatin1String(kProgrammversion));
    const Verbindung& v = k_.link;
    if (v.TCP_Verbindung == 1) {
        text4_->setText(q(v.HostName + " : " + std::to_string(v.HostPort)));
        label11_->setText(QStringLiteral("CSC: XXX-X"));
        // Without a Csc, or when it answers with a negative number, the placeholder set just
        // before stays. The serial branch does the same with Sio.
        if (v.Csc && v.Csc->cscGetInteger(-1, 28) >= 0) label11_->setText(q(csc_versionszeile(*v.Csc)));
    } else if (v.TCP_Verbindung == 0) {
        text4_->setText(QStringLiteral("COM%1").arg(v.Comport));
        label11_->setText(QStringLiteral("WSC: XXX-X"));
        if (v.Sio && v.Sio->SioInfo('V') >= 0) label11_->setText(q(sio_versionszeile(*v.Sio)));
    }
}

// Runs one operation and drops a request that comes while another runs. The settings are copied
// into ablauf_ before each start, so a changed check box counts from the next operation on. The
// bars are painted before the dialog counts as free again, which also stops a repaint still
// pending.
template <class F> void Init_flash::beschaeftigt_mit(F f) {
    if (beschaeftigt_) return;
    ++beschaeftigt_;
    ablauf_->sperren = check1_->isChecked();
    ablauf_->richt_mode = k_.einstellungen.Richt_Mode;
    ablauf_->sowi_zeit = k_.einstellungen.Sowi_Zeit;
    f();
    fortschritt_zeigen();
    --beschaeftigt_;
}

void Init_flash::Command1_Click() { beschaeftigt_mit([this] { ablauf_->loeschen(); }); }

// Only this way out stores the check box in the settings. Leaving through reject or the window's
// close button drops the change, though operations run in the meantime did use it.
void Init_flash::Command2_Click() {
    if (beschaeftigt_) return;
    k_.einstellungen.EventSperr = check1_->isChecked() ? 1 : 0;
    accept();
}

void Init_flash::Command3_Click() { beschaeftigt_mit([this] { ablauf_->senden(); }); }
void Init_flash::Command4_Click() { beschaeftigt_mit([this] { ablauf_->neustart(); }); }
void Init_flash::Command5_Click() { beschaeftigt_mit([this] { ablauf_->info(); }); }

// Switches between the interface name and "----"; the shown text is itself the state. "COM3" is
// kept in schnittstelle_ at the first click and comes back at the second.
void Init_flash::Text4_Click() {
    if (text4_->text() != QStringLiteral("----")) {
        schnittstelle_ = text4_->text().toStdString();
        text4_->setText(QStringLiteral("----"));
    } else {
        text4_->setText(q(schnittstelle_));
    }
}

// Refreshed after every command; the box is repainted only when the count changed.
void Init_flash::Pruefsummenfehler_anzeigen() {
    const QString anzahl = QString::number(k_.link.F07_Zaehler);
    if (text3_->text() != anzahl) text3_->setText(anzahl);
}

// Escape ends up here. While an operation runs the dialog is still its display, so it has to stay
// open.
void Init_flash::reject() {
    if (beschaeftigt_) return;
    QDialog::reject();
}

void Init_flash::closeEvent(QCloseEvent* e) {
    if (beschaeftigt_) {
        // An ignored close event leaves the window open.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

bool Init_flash::eventFilter(QObject* o, QEvent* e) {
    // The press is not used up here but passed on, so the field still reacts to it as usual. The
    // second press of a double click arrives as another event type, so a double click switches the
    // text once.
    if (o == text4_ && e->type() == QEvent::MouseButtonPress) Text4_Click();
    return QDialog::eventFilter(o, e);
}

// Takes the whole log each time, not an addition, so the greeting from Form_Load goes with the
// first call. Setting the text moves the view to the top; the scroll bar is therefore put back to
// the end.
void Init_flash::log(const std::string& ganzer_text) {
    text1_->setPlainText(anzeigetext(ganzer_text));
    text1_->verticalScrollBar()->setValue(text1_->verticalScrollBar()->maximum());
}

void Init_flash::fortschritt(double gesamt, double aktuell) {
    gesamt_ = gesamt;
    aktuell_ = aktuell;
    // A running timer is left alone. Restarting it would put the repaint off for as long as
    // reports come faster than the interval; this way reports every 5 ms lead to one repaint per
    // 40 ms or so, with the newest values.
    if (!fortschritt_takt_.isActive()) fortschritt_takt_.start();
}

// Also called directly, so the timer is stopped first to save a second repaint of the same values.
// Rounding down keeps a bar at 99 for 99.7: it is full only when the work is. ProgressBar1 shows
// the whole transfer although it sits below ProgressBar2.
void Init_flash::fortschritt_zeigen() {
    fortschritt_takt_.stop();
    progressbar1_->setValue(static_cast<int>(std::floor(gesamt_)));
    progressbar2_->setValue(static_cast<int>(std::floor(aktuell_)));
}

void Init_flash::rahmen(bool sichtbar) { frame1_->setVisible(sichtbar); }
// The number passed in is not used; the display reads the link's own counter.
void Init_flash::pruefsummenfehler(int) { Pruefsummenfehler_anzeigen(); }
void Init_flash::version(const std::string& text) { text2_->setText(q(text)); }
void Init_flash::dateiname(const std::string& utf8) { text6_->setText(q(utf8)); }

void Init_flash::bedienung(const Bedienzustand& z) {
    // Operations change the buttons as they start and end: the bars then
    // catch up, so a closing message shows over the last progress.
    fortschritt_zeigen();
    // z.command counts from 0 and command_ from 1: z.command[0] is for Command1.
    for (int i = 1; i <= 5; ++i) command_[static_cast<std::size_t>(i)]->setEnabled(z.command[static_cast<std::size_t>(i - 1)]);
    check1_->setEnabled(z.check1);
}

// Other numbers are ignored, 0 among them, whose slot holds no button. A disabled button takes no
// focus, so bedienung must enable it first.
void Init_flash::fokus(int command) {
    if (command >= 1 && command <= 5) command_[static_cast<std::size_t>(command)]->setFocus();
}

void Init_flash::sanduhr(bool an) {
    // Override cursors are stacked, and each one set needs its own restore. Ignoring a repeated
    // call keeps at most one of ours on the stack, which the destructor relies on too.
    if (an == sanduhr_) return;
    sanduhr_ = an;
    if (an) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else QApplication::restoreOverrideCursor();
}

// The bars keep where a broken transfer stopped and say that it stopped there.
void Init_flash::abgebrochen(bool ja) {
    // Brings the bars to the last reported values first, so a transfer that broke off at 42.6
    // reads "abgebrochen bei 42%". The text stays until a call with false.
    fortschritt_zeigen();
    for (QProgressBar* b : {progressbar1_, progressbar2_})
        b->setFormat(ja ? QStringLiteral("abgebrochen bei %p%") : QStringLiteral("%p%"));
}

void Init_flash::empfaenger_fenster() { k_.starter.oeffnen("Enocean_Send", k_, this); }

// Modal: returns only once the dialog is closed, and its destructor then runs before the caller
// goes on.
void Init_flash_zeigen(Kontext& k, QWidget* parent) {
    Init_flash f(k, parent);
    f.exec();
}

} // namespace rir
