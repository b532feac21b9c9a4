/*
 * Builds the update window and runs one update from it. Releasing Command9 or Command10 leads into
 * starten, which asks for the file, picks the transport for the link kind and blocks in
 * Bootloader_Dialog::ausfuehren until the run has ended. Events are still handled meanwhile, and
 * the run reports back through the Updateanzeige overrides near the end. Closing is therefore only
 * a request while laeuft_ is set: Command8_Click raises the stop flags, ausfuehren unwinds, and
 * starten then calls schliessen, which closes the link and the window.
 */
#include "link/update/bootloader.h"

#include <cmath>

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/einstellungen.h"
#include "platform/fenster/dateidialog.h"
#include "platform/fenster/mausknopf.h"
#include "platform/fenster/steuerelemente.h"
#include "platform/fenster/tastensperre.h"

namespace rir {

namespace {

// The cast prints a negative number as its 32-bit pattern, so at most eight digits go into the
// buffer. 1088 gives "440" and 0 gives "0".
std::string hex_ohne_nullen(std::int32_t w) {
    char b[16];
    std::snprintf(b, sizeof b, "%X", static_cast<unsigned>(w));
    return b;
}

// "Update VEVavezov (*.s19)|*.s19|Alles (*.*)|*.*" as Qt writes filters.
QString qt_filter(const std::string& f) {
    // The parts are taken in pairs of name and pattern; a last part without a partner is dropped.
    // A name that already holds a parenthesis stays as it is, so kDateifilter becomes "Update
    // VEVavezov (*.s19);;Alles (*.*)", while "Text|*.txt" would become "Text (*.txt)".
    const QStringList teile = QString::fromStdString(f).split('|');
    QStringList aus;
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        QString name = teile[i];
        if (!name.contains('(')) name += " (" + teile[i + 1] + ")";
        aus << name;
    }
    return aus.join(";;");
}

// Shown twice: as the tooltip of the disabled start button, and at the end of the log when a run
// did not end in Erfolgreich.
constexpr const char* kNeuerVersuch =
    "Ein Update je Öffnen des Fensters: Für einen neuen Versuch das Fenster schliessen und wieder öffnen.";

// Any button other than these three gives 0. Both MouseUp handlers leave this argument unused, so
// the number does not decide whether an update starts.
int maustaste(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

} // namespace

Bootloader::Bootloader(Verbindung& v, const std::string& Standardordner, Melder& melder, Uhr& uhr,
                       const Einstellungsspeicher* einstellungen, QWidget* parent)
    : QDialog(parent), v_(v), standardordner_(Standardordner), melder_(melder), uhr_(uhr),
      leitung_(Leitung_holen(v, melder, uhr, einstellungen)) {
    // The boot loader understands no controller command.
    leitung_.befehle = false;
    // The object names here and below equal the member names, so a widget can be found by name
    // from outside the class.
    setObjectName("Bootloader");
    setWindowTitle(QString::fromUtf8("Update-Assistent"));

    // Mouse buttons and the keys held count (Ctrl+Alt shows the ASCII delay);
    // Space and Return start the update as the left button does.
    Command9 = new MausKnopf(QString::fromUtf8("Update-Datei wählen und VEVavezov updaten (über COM-Port)"), this);
    Command9->setObjectName("Command9");
    Command10 = new MausKnopf(QString::fromUtf8("Update-Datei wählen und VEVavezov updaten (über Ethernet)"), this);
    Command10->setObjectName("Command10");
    // QDialog makes its push buttons auto-default. Return pressed in another control, such as
    // Text4, could then set off an update.
    for (MausKnopf* b : {Command9, Command10}) b->setAutoDefault(false);
    connect(Command9, &MausKnopf::losgelassen, this,
            [this](Qt::MouseButton k, int umschalt, QPoint) { Command9_MouseUp(maustaste(k), umschalt); });
    connect(Command10, &MausKnopf::losgelassen, this,
            [this](Qt::MouseButton k, int umschalt, QPoint) { Command10_MouseUp(maustaste(k), umschalt); });
    Text2 = new QLineEdit("---", this);
    Text2->setObjectName("Text2");
    nur_anzeige(Text2);   // the chosen file is shown; the dialog chooses it

    Frame1 = new QGroupBox("Info", this);
    Frame1->setObjectName("Frame1");
    auto* info = new QVBoxLayout(Frame1);
    // The index is the step number of the update, so Label[0] stays null and every loop over the
    // labels starts at 1.
    for (int i = 1; i <= 6; ++i) {
        Label[i] = new QLabel(QString("%1.").arg(i), Frame1);
        Label[i]->setObjectName(QString("Label%1").arg(i));
        info->addWidget(Label[i]);
    }
    info->addStretch();
    Text1 = new QPlainTextEdit("---", this);
    Text1->setObjectName("Text1");
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setTextVisible(false);

    Frame2 = new QGroupBox(QString::fromUtf8("ASCII-Verzögerung"), this);
    Frame2->setObjectName("Frame2");
    auto* verz = new QHBoxLayout(Frame2);
    for (int i = 0; i < 3; ++i) {
        Option1[static_cast<std::size_t>(i)] = new QRadioButton(QString("%1 ms").arg(i), Frame2);
        Option1[static_cast<std::size_t>(i)]->setObjectName(QString("Option1(%1)").arg(i));
        verz->addWidget(Option1[static_cast<std::size_t>(i)]);
    }

    Label8 = new QLabel("Verwendete Schnittstelle", this);
    Label8->setObjectName("Label8");
    Text4 = new QLineEdit(this);
    Text4->setObjectName("Text4");
    // QLineEdit has no clicked signal, so the mouse press is caught in eventFilter.
    Text4->installEventFilter(this);
    Label11 = new QLabel(this);
    Label11->setObjectName("Label11");
    Command8 = knopf(this, "Command8", "&Schliessen");
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });

    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(Command9);
    haupt->addWidget(Command10);
    haupt->addWidget(Text2);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(Frame1, 1);
    mitte->addWidget(Text1, 1);
    haupt->addLayout(mitte, 1);
    haupt->addWidget(ProgressBar1);
    haupt->addWidget(Frame2);
    auto* unten = new QHBoxLayout;
    unten->addWidget(Label8);
    unten->addWidget(Text4);
    unten->addWidget(Label11);
    unten->addStretch();
    unten->addWidget(Command8);
    haupt->addLayout(unten);
    resize(640, 480);

    // The default chooser, which setze_dateiwahl can replace. A cancelled dialog returns an empty
    // path; ausfuehren answers that with Abgewiesen before the transport is opened.
    dateiwahl_ = [this](const std::string& ordner, const std::string& filter) {
        QFileDialog d(this, QString(), QString::fromStdString(ordner), qt_filter(filter));
        dateidialog_einrichten(d);
        d.setFileMode(QFileDialog::ExistingFile);
        if (!dateidialog_zeigen(d)) return std::string();
        return d.selectedFiles().front().toStdString();
    };
    // Has to come last, because it writes to the widgets created above.
    Form_Load();
}

Bootloader::~Bootloader() {
    // The override cursor belongs to the whole application and would outlast the window if it were
    // destroyed while the hourglass is on.
    if (sanduhr_) QApplication::restoreOverrideCursor();
}

void Bootloader::Form_Load() {
    // Agrees with the initial value 1 of Ascii_Verzoegerung, so the shown delay and the stored one
    // start out equal.
    Option1[1]->setChecked(true);
    Frame2->hide();
    stop_ = 0;
    Text1->setPlainText("---");
    Text1->hide();
    Text2->setText("---");
    for (int i = 1; i <= 6; ++i) Label[static_cast<std::size_t>(i)]->setText(QString("%1.").arg(i));
    // The link kind decides which of the two start buttons is visible, so the user cannot pick a
    // way the connection options do not name. Over COM the progress bar stays hidden until the
    // restart wait shows it.
    if (v_.TCP_Verbindung == 0) {
        Text4->setText(QString("COM%1").arg(v_.Comport));
        std::string zeile = "WSC: XXX-X";
        // The placeholder stays when the library answers with a negative number. Otherwise version
        // and build are shown in hexadecimal, so 1088 and 5 give "WSC: 440-5".
        const std::int32_t version = leitung_.sio.SioInfo('V');
        if (version >= 0) zeile = "WSC: " + hex_ohne_nullen(version) + "-" + hex_ohne_nullen(leitung_.sio.SioInfo('B'));
        Label11->setText(QString::fromStdString(zeile));
        ProgressBar1->hide();
        Command9->show();
        Command10->hide();
    } else {
        Text4->setText(QString::fromStdString(v_.HostName) + " : " + QString::number(v_.HostPort));
        std::string zeile = "CSC: XXX-X";
        const std::int32_t version = leitung_.csc.cscGetInteger(-1, 28);
        if (version >= 0)
            zeile = "CSC: " + hex_ohne_nullen(version) + "-" + hex_ohne_nullen(leitung_.csc.cscGetInteger(-1, 29));
        leitung_.csc.cscRelease();
        Label11->setText(QString::fromStdString(zeile));
        ProgressBar1->show();
        Command9->hide();
        Command10->show();
    }
}

bool Bootloader::eventFilter(QObject* o, QEvent* e) {
    // The press is not swallowed: the base class decides the result, so the field still handles
    // the click itself.
    if (o == Text4 && e->type() == QEvent::MouseButtonPress) Text4_Click();
    return QDialog::eventFilter(o, e);
}

void Bootloader::Command9_MouseUp(int, int shift) {
    // starten disables the button and nothing enables it again, which keeps it to one run per
    // window even when the handler is called directly.
    if (!Command9->isEnabled()) return;
    // The mask is compared as a whole: only exactly Ctrl+Alt shows the delay choice, and any other
    // combination of held keys starts the update.
    if (shift == 6) {
        Frame2->show();
        return;
    }
    starten(false);
}

// Held keys are ignored here, because the ASCII delay has no effect over the device server (see
// ascii_verzoegerung).
void Bootloader::Command10_MouseUp(int, int) {
    if (!Command10->isEnabled()) return;
    starten(true);
}

// Runs the whole update inside the mouse handler and returns only when it has ended. Other
// handlers of this window can run in the meantime, so they must not destroy dialog_ or close the
// window; they set flags that are read here afterwards.
void Bootloader::starten(bool tcp) {
    MausKnopf* knopf = tcp ? Command10 : Command9;
    knopf->setEnabled(false);
    // One attempt per opening: the grey button says how to try again.
    knopf->setToolTip(QString::fromUtf8(kNeuerVersuch));
    // The keys go to the one button that still acts, not to a box that only shows.
    Command8->setFocus(Qt::OtherFocusReason);
    Update_Datei.clear();
    stop_ = 0;
    Text1->setPlainText("Ablauf-Info");
    Text1->show();
    Text2->setText("---");
    for (int i = 1; i <= 6; ++i) Label[static_cast<std::size_t>(i)]->setText(QString("%1.").arg(i));
    Label[1]->setText(QString::fromUtf8("1. Datei auswählen"));

    // Set before the file dialog opens, so that a close request arriving during the choice already
    // takes the path through the flags.
    laeuft_ = true;
    Update_Datei = dateiwahl_(standardordner_, kDateifilter);

    std::unique_ptr<Updatetransport> t;
    // A factory handed in by setze_transportfabrik takes precedence over both built-in transports.
    if (fabrik_) {
        t = fabrik_(tcp);
    } else if (tcp) {
        // The driver reaches the server beside the command link of the connection options.
        nsio_ = std::make_unique<Nsio>(nsio_basisport(v_.HostPort));
        // The transport keeps using *nsio_, so nsio_ is a member and outlives t, which is reset
        // below.
        t = std::make_unique<NsioTransport>(*nsio_, v_.HostNameIP, melder_, uhr_, v_.DLL_Status);
    } else {
        t = std::make_unique<ComTransport>(leitung_);
    }
    ueber_tcp_ = tcp;
    Updateanzeige& anzeige = *this;
    // A way that takes nothing of the file for the link's answer time has stalled.
    Bootloader_Zeiten zeiten = zeiten_;
    // A time-out of 5 s gives 5000 ms; zero or a negative value leaves the figure from zeiten_ in
    // force.
    if (v_.Timeout_Sek > 0) zeiten.antwort_ms = v_.Timeout_Sek * 1000;
    // The restarted controller answers on the command link of the connection options.
    auto version = [this] {
        // Works on a copy, so commands are allowed for the version query only and leitung_ keeps
        // its flag off.
        Leitung befehle = leitung_;
        befehle.befehle = true;
        return Version_nach_Neustart(befehle);
    };
    dialog_ = std::make_unique<Bootloader_Dialog>(anzeige, melder_, uhr_, version, zeiten);
    // A close request made during the file choice found no dialog_ to tell. It reaches the run
    // through stop_ here.
    dialog_->Stop_Update = stop_;
    // The delay passed here is provisional: ausfuehren asks ascii_verzoegerung again just before
    // the file goes out.
    ergebnis_ = dialog_->ausfuehren(Update_Datei, *t, tcp ? 0 : Ascii_Verzoegerung);
    // Saved before dialog_ goes away, because Stop_Update() falls back to stop_ once dialog_ is
    // null.
    stop_ = dialog_->Stop_Update;
    dialog_.reset();
    t.reset();
    laeuft_ = false;
    if (ergebnis_ != Bootloader_Dialog::Ergebnis::Erfolgreich && !schliessen_verlangt_)
        protokoll(std::string("\r\n") + kNeuerVersuch + "\r\n");
    if (sanduhr_) sanduhr(false);
    // The close that Command8_Click put off. It has to wait until dialog and transport are gone,
    // since schliessen closes the link that the COM transport works on.
    if (schliessen_verlangt_) schliessen();
}

void Bootloader::Command8_Click() {
    // The button is disabled during the restart wait. closeEvent and reject also come through
    // here, so the window's close box and Escape are held off along with it.
    if (!Command8->isEnabled()) return;
    if (laeuft_) {
        // The update is inside this very handler's caller: ask, raise the flag
        // and let it unwind; the window closes when it has.
        if (schliessen_verlangt_) return;
        // Before the erase the controller still has its system: stopping
        // costs nothing and needs no question.
        const bool geloescht = dialog_ && dialog_->geloescht();
        const Knopf k = !geloescht ? Knopf::Ja : melder_.zeigen(Meldung{
            "Das Update läuft noch. Wird es jetzt abgebrochen, muss es danach wiederholt werden.\r\n"
            "Update wirklich abbrechen?",
            Knoepfe::JaNein, Symbol::Keins, {}, 1});
        if (k != Knopf::Ja) return;
        schliessen_verlangt_ = true;
        stop_ = 1;
        // dialog_ is still null while the file is being chosen; stop_ alone carries the request
        // then.
        if (dialog_) dialog_->Stop_Update = 1;
        return;
    }
    schliessen();
}

// Ends the window for good. It is reached only when no update is running, either straight from the
// button or from starten after the run has unwound.
void Bootloader::schliessen() {
    // Keys typed while the window closes belong to no window: neither to this
    // one (a second "&Schliessen") nor to the one below it once it is gone.
    Tasten_verwerfen verwerfen;
    sanduhr(true);
    stop_ = 1;
    uhr_.warten(2000, true);
    Verbindung_schliessen(leitung_);
    sanduhr(false);
    verwerfen.ausstehende_verwerfen();
    done(QDialog::Rejected);
}

void Bootloader::closeEvent(QCloseEvent* e) {
    // The window goes away only through done() in schliessen. Accepting the event would close it
    // under a running update without the question.
    e->ignore();
    Command8_Click();
}

// QDialog calls this for Escape. schliessen ends with done(), which does not come back here, so
// there is no recursion.
void Bootloader::reject() { Command8_Click(); }

// Toggles between the interface text and "----". The first press on "COM3" stores it in
// Schnittstelle_Text and shows "----", the second brings "COM3" back.
void Bootloader::Text4_Click() {
    if (Text4->text() != "----") {
        Schnittstelle_Text = Text4->text().toStdString();
        Text4->setText("----");
    } else {
        Text4->setText(QString::fromStdString(Schnittstelle_Text));
    }
}

// ---- what the update shows ----

void Bootloader::schritt(int nummer, const std::string& text) {
    // Numbers outside 1 to 6 are ignored: Label[0] is null and the array ends at 6.
    if (nummer >= 1 && nummer <= 6) Label[static_cast<std::size_t>(nummer)]->setText(QString::fromStdString(text));
}

void Bootloader::protokoll(const std::string& text) {
    // Text is added through a cursor moved to the end, so a place the user clicked or a selection
    // in the box does not decide where it lands.
    QTextCursor c = Text1->textCursor();
    c.movePosition(QTextCursor::End);
    // CR LF is one line break in the box; a lone CR from the boot loader as well.
    QString t = QString::fromStdString(text);
    // The order matters: replacing single CRs first would turn each CR LF into two line breaks.
    t.replace("\r\n", "\n").replace('\r', '\n');
    c.insertText(t);
    Text1->setTextCursor(c);
    Text1->ensureCursorVisible();
}

void Bootloader::fortschritt_bereich(double maximum) {
    // QProgressBar counts in whole numbers, so values are kept in hundredths: a maximum of 16
    // gives the range 0 to 1600, and a value of 2.5 becomes 250.
    ProgressBar1->setRange(0, static_cast<int>(std::lround(maximum * 100)));
}

void Bootloader::fortschritt(double wert) {
    // QProgressBar ignores a value beyond its range. Without the limit, a figure slightly too
    // large would leave the bar short of its end.
    ProgressBar1->setValue(std::min(ProgressBar1->maximum(), static_cast<int>(std::lround(wert * 100))));
}

void Bootloader::fortschritt_zeigen(bool ja) { ProgressBar1->setVisible(ja); }

void Bootloader::sanduhr(bool ja) {
    // Qt stacks override cursors. Acting only on a change keeps one set matched by one restore,
    // however often the same state is reported.
    if (ja == sanduhr_) return;
    sanduhr_ = ja;
    if (ja) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

void Bootloader::schliessen_moeglich(bool ja) {
    Command8->setEnabled(ja);
    // Back from the restart wait: the keys return to "&Schliessen" unless the
    // user went on to a control that takes them.
    QWidget* f = focusWidget();
    // Text4 and the radio buttons in Frame2 keep the focus if the user has moved there; in all
    // other cases it goes to Command8.
    if (ja && !(f && f->isEnabled() && (f == Text4 || Frame2->isAncestorOf(f)))) Command8->setFocus(Qt::OtherFocusReason);
}

void Bootloader::dateipfad(const std::string& p) { Text2->setText(QString::fromStdString(p)); }

int Bootloader::ascii_verzoegerung(int bisher) {
    // Only the COM transfer is paced.
    if (ueber_tcp_) return bisher;
    // Read when step 5 begins, so the choice can still be changed while the controller is being
    // erased. With "2 ms" checked the result is 2, whatever was passed in; with nothing checked
    // the last stored value stays.
    for (int i = 0; i < 3; ++i)
        if (Option1[static_cast<std::size_t>(i)]->isChecked()) Ascii_Verzoegerung = static_cast<std::int16_t>(i);
    return Ascii_Verzoegerung;
}

} // namespace rir
