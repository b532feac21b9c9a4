/*
 * Builds the modal options window and moves its values between the widgets and the shared context
 * k_. The constructor fills the widgets from k_.link, the settings and the store, then keeps a
 * copy in kopie_. Some choices reach the context while the window is still open (connection type,
 * device of a COM number, a passed host check), so cancelling writes the copy back, while "&OK"
 * writes what is still outstanding and closes. Two flags steer this: pruefung_offen_ says the host
 * fields still need a check, and erledigt_ says the outcome is settled, so that neither the device
 * box nor reject() acts again.
 */
#include "link/dienste/setup.h"

#include <algorithm>

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "link/leitung.h"
#include "link/neustart.h"
#include "platform/fenster/dateidialog.h"
#include "platform/fenster/steuerelemente.h"

namespace rir {

// Field backgrounds: kRot marks a field that host_pruefen() refused, kGruen both host fields after
// a check passed through "IP Check".
const QColor Setup::kRot(255, 192, 192);
const QColor Setup::kGruen(192, 255, 192);

namespace {

// A port number as typed: digits only, 0..65535.
std::optional<std::int32_t> portnummer(const QString& t) {
    // Five digits at most keep toInt() far from overflow: the largest value that gets through is
    // 99999, which the range test below then refuses. "00080" gives 80, "65536" and an empty text
    // give nothing.
    if (t.isEmpty() || t.size() > 5) return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int wert = t.toInt();
    if (wert > 65535) return std::nullopt;
    return wert;
}

const char* const kComTipp = "Serielle Schnittstelle des PCs zur Kommunikation mit VEVavezov";

// Why COM n, whose device is pfad, could not be opened.
QString grau_grund(int n, const std::string& pfad) {
    // The path is put in by the last arg() call of each message. Put in first, a path with "%1" or
    // "%2" in it would itself be taken for a placeholder.
    const QString p = q(pfad);
    switch (geraetegrund(pfad)) {
    case Geraetegrund::Fehlt:
        return QStringLiteral("Com %1 ist grau: Das Gerät %2 gibt es nicht. Unter \"Gerät\" ein vorhandenes wählen.")
            .arg(n)
            .arg(p);
    case Geraetegrund::KeinZugriff:
        return QStringLiteral("Com %1 ist grau: Kein Zugriffsrecht auf %2 (Benutzer in die Gruppe \"dialout\" aufnehmen).")
            .arg(n)
            .arg(p);
    // Leaves the switch for the message below, which also serves as the return for any value
    // without a case of its own.
    case Geraetegrund::Belegt: break;
    }
    return QStringLiteral("Com %1 ist grau: %2 lässt sich nicht öffnen, eventuell ist es durch ein anderes Programm belegt.")
        .arg(n)
        .arg(p);
}

// The device box takes a typed path too. Escape still cancels the window
// (an editable box would keep it), and Return takes the typed device
// without pressing "&OK".
class Geraetefeld : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) {
            // An ignored key event travels on to the parent widgets and so reaches the dialog,
            // whose own Escape handling calls reject().
            e->ignore();
            return;
        }
        // The base class goes first: its handling of Return makes the line edit report
        // editingFinished, which takes the typed device. Accepting the event afterwards overrides
        // whatever the base class left, so the dialog never sees the key and does not press its
        // default button.
        QComboBox::keyPressEvent(e);
        // Return takes the typed device; it is not the window's "&OK".
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) e->accept();
    }
};

} // namespace

// Builds all frames first and loads the values afterwards, because the loading calls
// geraete_zeigen() and grau_erklaeren(), which need the COM buttons, the device box and the label
// to exist.
Setup::Setup(Kontext& k, std::function<void()> infofenster, QWidget* parent)
    : QDialog(parent), k_(k), infofenster_(std::move(infofenster)) {
    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(QStringLiteral("Optionen"));
    auto* haupt = new QVBoxLayout(this);

    auto* frame2 = new QGroupBox(QStringLiteral("Art der Verbindung zum VEVavezov (beeinflusst Timeout)"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* l2 = new QVBoxLayout(frame2);
    // The position in this list is the value of ComArt: 0 serial, 1 wired Ethernet, 2 WLAN.
    // Reordering the texts would change the meaning of stored settings.
    const char* const arten[] = {"RS232-Kabel, USB-RS232-Adapter oder virtuelles COM-Port (Timeout 2 Sek.)",
                                 "Ethernet verkabelt (Timeout 10 Sek.)", "WLAN, WiFi (Timeout 15 Sek.)"};
    const char* const tipps[] = {"Direkte Verbindung PC---VEVavezov, kurze Timeouts",
                                 "Verbindung über Ethernet (TCP/IP), mittlere Timeouts",
                                 "Drahtlose Verbindung, grosse Timeouts"};
    for (int i = 0; i < 3; ++i) {
        option1_[i] = new QRadioButton(QString::fromUtf8(arten[i]), frame2);
        option1_[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        option1_[i]->setToolTip(QString::fromUtf8(tipps[i]));
        // The signal is clicked, not toggled: it comes from the user only, so the setChecked()
        // calls of the loading do not run the handler.
        connect(option1_[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        l2->addWidget(option1_[i]);
    }
    haupt->addWidget(frame2);

    frame3_ = new QGroupBox(QStringLiteral("Serielle Verbindung über Com-Port"), this);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    auto* l3 = new QGridLayout(frame3_);
    // The buttons are indexed by COM number, 1 to 8, just as Com_frei is. They fill two rows of
    // four: n = 6 lands in row 5 / 4 = 1, column 5 % 4 = 1.
    for (int n = 1; n <= 8; ++n) {
        cbcom_[n] = new QRadioButton(QStringLiteral("Com &%1").arg(n), frame3_);
        cbcom_[n]->setObjectName(QStringLiteral("CBCOM%1").arg(n));
        cbcom_[n]->setToolTip(QString::fromUtf8(kComTipp));
        connect(cbcom_[n], &QRadioButton::clicked, this, [this, n] { CBCOM_Click(n); });
        l3->addWidget(cbcom_[n], (n - 1) / 4, (n - 1) % 4);
    }
    // Which device of the machine the selected COM number opens ("comdevice<n>").
    auto* label5 = new QLabel(QStringLiteral("&Gerät:"), frame3_);
    label5->setObjectName(QStringLiteral("Label5"));
    combo1_ = new Geraetefeld(frame3_);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setToolTip(QStringLiteral("Serielles Gerät des PCs, das die gewählte Com-Nummer öffnet; ein Gerät, "
                                       "das die Liste nicht kennt, mit vollem Pfad eintippen"));
    combo1_->setEditable(true);
    // Without this, Return would append the typed text as a new entry that carries no path as its
    // data, and Combo1_Click() reads the path from there.
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    combo1_->setCompleter(nullptr);   // a typed path stays as typed
    label5->setBuddy(combo1_);
    // The activated signal is sent for a choice by the user only. geraete_zeigen() refills the box
    // and sets its index from code, which therefore does not come back here.
    connect(combo1_, &QComboBox::activated, this, [this](int i) { Combo1_Click(i); });
    // The box left as the window closes (its focus goes with it) takes
    // nothing: "OK" has taken the device, a cancel has put the former back.
    connect(combo1_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!erledigt_) Combo1_Eingabe();
    });
    label6_ = new QLabel(frame3_);
    label6_->setObjectName(QStringLiteral("Label6"));
    label6_->setWordWrap(true);
    l3->addWidget(label5, 2, 0);
    l3->addWidget(combo1_, 2, 1, 1, 3);
    l3->addWidget(label6_, 3, 0, 1, 4);
    haupt->addWidget(frame3_);

    frame4_ = new QGroupBox(QStringLiteral("Ethernet-Verbindung zum Serial Device Server"), this);
    frame4_->setObjectName(QStringLiteral("Frame4"));
    auto* l4 = new QGridLayout(frame4_);
    auto* label2 = new QLabel(QStringLiteral("IP Adresse"), frame4_);
    label2->setObjectName(QStringLiteral("Label2"));
    text2_ = new QLineEdit(QStringLiteral("192.168.000.000"), frame4_);
    text2_->setObjectName(QStringLiteral("Text2"));
    auto* label3 = new QLabel(QStringLiteral("TCP Port"), frame4_);
    label3->setObjectName(QStringLiteral("Label3"));
    text3_ = new QLineEdit(QStringLiteral("4001"), frame4_);
    text3_->setObjectName(QStringLiteral("Text3"));
    auto* command3 = new QPushButton(QStringLiteral("IP Check"), frame4_);
    command3->setObjectName(QStringLiteral("Command3"));
    // Return in the address fields means "&OK", as everywhere in the window.
    command3->setAutoDefault(false);
    connect(command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    label4_ = new QLabel(frame4_);
    label4_->setObjectName(QStringLiteral("Label4"));
    l4->addWidget(label2, 0, 0);
    l4->addWidget(text2_, 0, 1);
    l4->addWidget(label3, 1, 0);
    l4->addWidget(text3_, 1, 1);
    l4->addWidget(command3, 0, 2);
    l4->addWidget(label4_, 2, 0, 1, 3);
    for (QLineEdit* f : {text2_, text3_}) {
        // A line edit has no signal for a mouse click, so eventFilter() watches for the button
        // press. The textEdited signal below is silent on setText(), so loading the fields does
        // not count as a change.
        f->installEventFilter(this);
        // A field changed without a click (reached with Tab) must be checked again.
        connect(f, &QLineEdit::textEdited, this, [this, f] {
            if (f == text2_) Text2_Click();
            else Text3_Click();
        });
    }
    haupt->addWidget(frame4_);

    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* l1 = new QHBoxLayout(frame1);
    auto* label1 = new QLabel(frame1);
    label1->setObjectName(QStringLiteral("Label1"));
    text1_ = new QLineEdit(frame1);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setToolTip(QStringLiteral("Keine Eingabe möglich"));
    gesperrt(text1_);
    dir1_ = new QPushButton(QStringLiteral("..."), frame1);
    dir1_->setObjectName(QStringLiteral("Dir1"));
    connect(dir1_, &QPushButton::clicked, this, [this] {
        QFileDialog d(this, QStringLiteral("Ordner für Dateien"), text1_->text());
        dateidialog_einrichten(d);
        d.setFileMode(QFileDialog::Directory);
        d.setOption(QFileDialog::ShowDirsOnly);
        if (dateidialog_zeigen(d)) Dir1_Change(d.selectedFiles().front());
    });
    l1->addWidget(label1);
    l1->addWidget(text1_, 1);
    l1->addWidget(dir1_);
    haupt->addWidget(frame1);

    auto* knoepfe = new QHBoxLayout;
    auto* command1 = new QPushButton(QStringLiteral("Kommunikation &prüfen"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    connect(command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setAutoDefault(false);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OK_Click(); });
    auto* command4 = new QPushButton(QStringLiteral("&Abbrechen"), this);
    command4->setObjectName(QStringLiteral("Command4"));
    connect(command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    // An auto-default button becomes the default while it has the focus. Switched off here, Return
    // keeps meaning "&OK" on these buttons too.
    for (auto* b : {command1, command4}) b->setAutoDefault(false);
    knoepfe->addWidget(command1);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(command4);
    haupt->addLayout(knoepfe);

    // Loading
    pruefung_offen_ = true;
    laden_ = true;
    frame1->setTitle(QStringLiteral("Ordner für Dateien"));
    label1->setText(QStringLiteral("Standardordner:"));
    ok->setText(QStringLiteral("&OK"));
    Verbindung& v = k_.link;
    // A ComArt outside 0 to 2 leaves all three unchecked; gewaehlte_art() then hands the stored
    // value back unchanged.
    for (int i = 0; i < 3; ++i) option1_[i]->setChecked(i == v.ComArt);
    frame3_->setVisible(v.ComArt == 0);
    frame4_->setVisible(v.ComArt != 0);
    for (int n = 1; n <= 8; ++n) cbcom_[n]->setEnabled(v.Com_frei[n]);
    text1_->setText(q(k_.einstellungen.Standardordner));
    // QDir takes an empty path for the working directory, so an empty setting is ruled out
    // separately. A folder that no longer exists stays in the field as it was stored.
    if (QDir(text1_->text()).exists() && !text1_->text().isEmpty()) Dir1_Change(text1_->text());
    // Works on a greyed button as well, so the configured number stays selected even when its
    // device cannot be opened. It has to come before geraete_zeigen() and grau_erklaeren(), which
    // both go by the checked button.
    for (int n = 1; n <= 8; ++n) cbcom_[n]->setChecked(n == v.Comport);
    text2_->setText(q(v.HostName));
    text3_->setText(QString::number(v.HostPort));
    label4_->clear();
    geraete_zeigen();
    grau_erklaeren();
    // The state that reject() restores. It is read from the context and not from the widgets, and
    // must be complete before the user can change anything.
    kopie_ = {v.TCP_Verbindung, v.ComArt, v.Comport, v.HostName, v.HostNameIP, k_.einstellungen.Standardordner,
              v.HostPort, v.Com_frei, {}};
    // A number without an entry in the store keeps an empty optional, so a cancel can tell "no
    // entry" from "entry with an empty value" and removes the key instead of writing one.
    for (int n = 1; n <= 8; ++n)
        if (k_.speicher.enthaelt(comdevice_schluessel(n)))
            kopie_.comdevice[static_cast<std::size_t>(n)] = k_.speicher.lesen(comdevice_schluessel(n), QString());
    laden_ = false;
    // The keys start on the connection type chosen, not on the first one.
    if (v.ComArt >= 0 && v.ComArt < 3) option1_[v.ComArt]->setFocus(Qt::OtherFocusReason);
}

// Returns the checked connection type, or the one in the link when no button is checked.
int Setup::gewaehlte_art() const {
    for (int i = 0; i < 3; ++i)
        if (option1_[i]->isChecked()) return i;
    return k_.link.ComArt;
}

// The checked COM number, or the stored one when none is checked. That stored number may lie
// outside 1 to 8, which is why the callers test the range before they use it as an index.
int Setup::gewaehlter_port() const {
    for (int n = 1; n <= 8; ++n)
        if (cbcom_[n]->isChecked()) return n;
    return k_.link.Comport;
}

// Refills the device box for the selected COM number. Each entry shows the path with its
// description, for example "/dev/ttyUSB0  (Adapter)", and carries the bare path as its data;
// whoever needs the device must read the data, not the text.
void Setup::geraete_zeigen() {
    const int n = gewaehlter_port();
    combo1_->clear();
    combo1_->setEnabled(n >= 1 && n <= 8);
    if (!combo1_->isEnabled()) return;
    const std::string jetzt = com_geraet(n, &k_.speicher);
    Leitung l = Leitung_holen(k_.link, k_.melder, k_.uhr, &k_.speicher);
    const std::vector<SeriellesGeraet> liste = l.sio.Geraete();
    bool dabei = false;
    for (const SeriellesGeraet& g : liste) {
        combo1_->addItem(g.beschreibung.empty() ? q(g.pfad) : q(g.pfad + "  (" + g.beschreibung + ")"), q(g.pfad));
        dabei = dabei || g.pfad == jetzt;
    }
    // The device the number opens now is shown even when the machine lacks it.
    if (!dabei) {
        const bool fehlt = geraetegrund(jetzt) == Geraetegrund::Fehlt;
        combo1_->insertItem(0, fehlt ? q(jetzt + "  (nicht vorhanden)") : q(jetzt), q(jetzt));
    }
    // The search goes by the data, since the visible text may have a description added. It finds
    // an entry in any case: either the list had the device or it was inserted just above.
    combo1_->setCurrentIndex(combo1_->findData(q(jetzt)));
}

// Brings the tool tips in line with Com_frei and shows the reason under the box for the selected
// number only. It must run again whenever Com_frei, a device or the selection changes.
void Setup::grau_erklaeren() {
    label6_->clear();
    for (int n = 1; n <= 8; ++n) {
        if (k_.link.Com_frei[static_cast<std::size_t>(n)]) {
            cbcom_[n]->setToolTip(QString::fromUtf8(kComTipp));
            continue;
        }
        const QString grund = grau_grund(n, com_geraet(n, &k_.speicher));
        cbcom_[n]->setToolTip(grund);
        if (cbcom_[n]->isChecked()) label6_->setText(grund);
    }
}

// Changes the display only; the link gets the new number in Command1_Click() or OK_Click().
void Setup::CBCOM_Click(int n) {
    if (n < 1 || n > 8 || !cbcom_[n]->isChecked()) return;
    geraete_zeigen();
    grau_erklaeren();
}

void Setup::Combo1_Click(int index) { geraet_setzen(combo1_->itemData(index).toString()); }

// Takes the text of the device box. True means the caller may go on, also when there was nothing
// to change; false means the text is no usable path and the window has to stay open.
bool Setup::Combo1_Eingabe() {
    const int n = gewaehlter_port();
    if (n < 1 || n > 8) return true;
    const QString text = combo1_->currentText().trimmed();
    // The box normally holds the full text of an entry, description included. Such a text must be
    // turned back into its path through the data, or the description would be stored as part of
    // the device name.
    const int listenplatz = combo1_->findText(text, Qt::MatchExactly);
    if (listenplatz >= 0) {
        geraet_setzen(combo1_->itemData(listenplatz).toString());
        return true;
    }
    if (!text.startsWith(QLatin1Char('/'))) {
        // Nothing is stored, and the text stays to be mended: put back, it
        // would let "&OK" close the window over it, the reason unseen (leaving
        // the box by a click on "&OK" refuses it before the button acts).
        label6_->setText(text.isEmpty() ? QStringLiteral("Kein Gerät eingegeben: Com %1 behält %2.")
                                              .arg(n)
                                              .arg(q(com_geraet(n, &k_.speicher)))
                                        : QStringLiteral("\"%1\" ist kein vollständiger Pfad. Bitte das Gerät mit "
                                                         "vollem Pfad eingeben, zum Beispiel /dev/ttyUSB0 oder "
                                                         "/dev/pts/3.")
                                              .arg(text));
        return false;
    }
    geraet_setzen(text);
    return true;
}

// Assigns a device to the selected COM number and probes it. An unchanged path returns early, so
// leaving the box without an edit neither writes to the store nor opens the device.
void Setup::geraet_setzen(const QString& pfad) {
    const int n = gewaehlter_port();
    if (n < 1 || n > 8 || pfad.isEmpty() || pfad.toStdString() == com_geraet(n, &k_.speicher)) return;
    // Stored at once, as the connection choice is applied at once: "Kommunikation
    // &prüfen" opens it; "&Abbrechen" puts the former setting back.
    k_.speicher.schreiben(comdevice_schluessel(n), pfad);
    // Remembers which numbers were touched, so that a cancel writes back these entries and leaves
    // the others alone.
    geraet_geaendert_.insert(n);
    Leitung l = Leitung_holen(k_.link, k_.melder, k_.uhr, &k_.speicher);
    const bool frei = Com_Port_frei(l.sio, n);
    k_.link.Com_frei[static_cast<std::size_t>(n)] = frei;
    // A button greyed here keeps its check mark, so gewaehlter_port() still returns this number
    // and the device box stays usable for picking another device.
    cbcom_[n]->setEnabled(frei);
    // Both calls look the device up through the store, so they have to follow the write above.
    geraete_zeigen();
    grau_erklaeren();
}

// A null colour gives the field an empty palette, with which it falls back to the inherited
// colours; otherwise only the background changes.
void Setup::faerben(QLineEdit* feld, const QColor* farbe) {
    if (!farbe) {
        feld->setPalette(QPalette());
        return;
    }
    QPalette p = feld->palette();
    p.setColor(QPalette::Base, *farbe);
    feld->setPalette(p);
}

// Shows the frame that fits the type and sets TCP_Verbindung at once: 0 for index 0, 1 for both
// network types. ComArt itself waits for Command1_Click() or OK_Click().
void Setup::Option1_Click(int index) {
    if (laden_ || index < 0 || index > 2) return;
    frame3_->setVisible(index == 0);
    frame4_->setVisible(index != 0);
    k_.link.TCP_Verbindung = index == 0 ? 0 : 1;
    hoehe_anpassen();
}

// A layout only grows the window: the frame of the other connection type
// would leave its height behind.
void Setup::hoehe_anpassen() {
    // The size hint is stale after a frame was shown or hidden; activating the layout recalculates
    // it before it is read. The width the user chose is kept.
    if (QLayout* l = layout()) l->activate();
    resize(width(), std::max(sizeHint().height(), minimumSizeHint().height()));
}

// Runs on a click into the address and on each edit of it: the old result and colour no longer
// apply.
void Setup::Text2_Click() {
    label4_->clear();
    faerben(text2_, nullptr);
    ereignisse_verarbeiten();
    // Set last, so nothing that runs during the event processing above can leave the flag cleared.
    pruefung_offen_ = true;
}

void Setup::Text3_Click() {
    faerben(text3_, nullptr);
    ereignisse_verarbeiten();
    pruefung_offen_ = true;
}

// Checks the host fields for a network type and takes them into the link. When the check refuses
// them it returns false before the assignments below, and pruefung_offen_ stays set, so the next
// "&OK" checks again.
bool Setup::host_pruefen() {
    Verbindung& v = k_.link;
    if (!option1_[0]->isChecked()) {
        std::string host = text2_->text().toStdString();
        const std::string port = text3_->text().toStdString();
        Leitung l = Leitung_holen(v, k_.melder, k_.uhr, &k_.speicher);
        letzte_pruefung_ = IP_Adresse_pruefen(l, host, port);
        // The check reports through its result text: "errIP" colours the address, "errPORT" the
        // port, "errDIV" both. A red field stays red until it is clicked or edited itself, or
        // until "IP Check" passes.
        const bool ip = letzte_pruefung_ == "errIP", po = letzte_pruefung_ == "errPORT",
                   div = letzte_pruefung_ == "errDIV";
        if (ip || div) faerben(text2_, &kRot);
        if (po || div) faerben(text3_, &kRot);
        if (ip || po || div) return false;
    }
    v.HostName = text2_->text().toStdString();
    // Without a check in this window the address found by an earlier one stays.
    if (!letzte_pruefung_.empty()) v.HostNameIP = letzte_pruefung_;
    // The serial type stores the host fields unchecked: a port that is no
    // port number keeps the stored one.
    if (const auto port = portnummer(text3_->text())) v.HostPort = *port;
    pruefung_offen_ = false;
    return true;
}

// Checks on every press, even when pruefung_offen_ is already cleared, and is the one place that
// turns the fields green.
void Setup::Command3_Click() {
    label4_->clear();
    if (!host_pruefen()) return;
    label4_->setText(QStringLiteral("IP Adresse = ") + q(letzte_pruefung_));
    faerben(text2_, &kGruen);
    faerben(text3_, &kGruen);
}

// Applies the choices to the link without closing the window, then opens the info window through
// the callback. A later cancel still undoes all of it, since kopie_ is left as it was.
void Setup::Command1_Click() {
    // A device typed but not yet taken (the button reached by its access key).
    if (gewaehlte_art() == 0 && !Combo1_Eingabe()) return;
    label4_->clear();
    if (pruefung_offen_) {
        if (!host_pruefen()) return;
        label4_->setText(QStringLiteral("IP Adresse = ") + q(letzte_pruefung_));
    }
    k_.link.ComArt = static_cast<std::int16_t>(gewaehlte_art());
    Schnittstelle_setzen(k_.link);
    k_.link.Comport = static_cast<std::int16_t>(gewaehlter_port());
    // The callback may be empty, and calling an empty std::function throws.
    if (infofenster_) infofenster_();
}

// Closes the window only when the entries hold: for the serial type the device text must be
// acceptable, and an outstanding host check must pass. Otherwise it returns with the window open
// and the reason shown in it.
void Setup::OK_Click() {
    if (gewaehlte_art() == 0 && !Combo1_Eingabe()) return;
    if (pruefung_offen_) {
        label4_->clear();
        if (!host_pruefen()) return;
    }
    // The folder is taken over here only; until then the choice lives in the text field.
    k_.einstellungen.Standardordner = text1_->text().toStdString();
    k_.link.ComArt = static_cast<std::int16_t>(gewaehlte_art());
    Schnittstelle_setzen(k_.link);
    k_.link.Comport = static_cast<std::int16_t>(gewaehlter_port());
    // Must precede accept(): closing takes the focus from the device box, and its editingFinished
    // handler would otherwise take the text once more.
    erledigt_ = true;
    accept();
}

void Setup::Command4_Click() { reject(); }

// The common way out for "&Abbrechen", Escape and the window's close button, so the restoring sits
// here and not in Command4_Click().
void Setup::reject() {
    if (!erledigt_) {
        Verbindung& v = k_.link;
        v.TCP_Verbindung = kopie_.TCP_Verbindung;
        v.HostName = kopie_.HostName;
        v.HostNameIP = kopie_.HostNameIP;
        v.HostPort = kopie_.HostPort;
        v.ComArt = kopie_.ComArt;
        k_.einstellungen.Standardordner = kopie_.Standardordner;
        v.Comport = kopie_.Comport;
        v.Com_frei = kopie_.Com_frei;
        // Only numbers changed in this window are put back: a former entry is rewritten, and a key
        // that did not exist before is removed again.
        for (int n : geraet_geaendert_) {
            const auto& alt = kopie_.comdevice[static_cast<std::size_t>(n)];
            if (alt) k_.speicher.schreiben(comdevice_schluessel(n), *alt);
            else k_.speicher.entfernen(comdevice_schluessel(n));
        }
        // Called after all link fields have their former values, because it works on the link as a
        // whole.
        Schnittstelle_setzen(v);
        erledigt_ = true;
    }
    QDialog::reject();
}

void Setup::Dir1_Change(const QString& ordner) { text1_->setText(QDir::toNativeSeparators(ordner)); }

// Notes a mouse press in one of the host fields, then passes the event on, so the click still
// places the caret.
bool Setup::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        if (o == text2_) Text2_Click();
        else if (o == text3_) Text3_Click();
    }
    return QDialog::eventFilter(o, e);
}

// Runs the window modally and returns once it is closed. The outcome is not returned; the caller
// finds it in k, which holds the former values after a cancel.
void Setup_zeigen(Kontext& k, QWidget* parent, std::function<void()> infofenster) {
    Setup s(k, std::move(infofenster), parent);
    s.exec();
}

} // namespace rir
