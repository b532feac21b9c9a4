/*
 * Edits the transmitter entry of one device and lets the user fetch transmitter IDs over the
 * controller. Typed text, ticks and the chosen receiver run through widget signals into the
 * working copy a_, and Uebernehme_ID offers that copy to the project on OK. The right half shows
 * the learning query's rows, which lernzeile fills and Label3_Click can carry over into the entry.
 * geladen_ keeps the copy as loaded, so that reject can tell whether something was edited. While
 * the query runs, abfrage_ blocks OK, Cancel, Escape and the close box, because the query's
 * callbacks use the window's widgets.
 */
#include "weather/enocean_definition.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "platform/twips.h"
#include "platform/fenster/steuerelemente.h"
#include "platform/fenster/tastenbedienung.h"
#include "platform/meldung.h"

namespace rir {

namespace {
// The column headings take three lines of the program's font above the rows.
constexpr int kZeile0 = 1545;
constexpr int kZeilenhoehe = 330;
// Sixteen rows end at 1545 + 16 * 330 = 6825; Check3 sits below them from 6855 to 7140 and still
// fits. A larger row height or first row needs a larger frame too.
constexpr int kRahmenhoehe = 7305;

// The parent owns the label, so the caller may drop the pointer. Position and size are in twips,
// relative to that parent.
QLabel* label(QWidget* eltern, const QString& name, const QString& text, int x, int y, int b, int h = 285) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    l->setWordWrap(true);
    twips_setzen(l, x, y, b, h);
    return l;
}
// For captions with umlauts: the literal is read as UTF-8.
QString u(const char* t) { return QString::fromUtf8(t); }
} // namespace

// All widgets and connections come first and Form_Load last, since the load writes to nearly every
// widget and relies on the change handlers being connected.
Enocean_Definition::Enocean_Definition(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    setObjectName(QStringLiteral("Enocean_Definition"));
    setWindowTitle(QStringLiteral("Konfiguration EnOcean"));
    const QFont fest = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    Frame1_ = rahmen(this, QStringLiteral("Frame1"), u("ID an Empfänger zuordnen"), 120, 120, 4320, kRahmenhoehe);
    label(Frame1_, QStringLiteral("Label1"), QStringLiteral("ID des Senders"), 120, 300, 1600);
    ID_Text_ = new QLineEdit(Frame1_);
    ID_Text_->setObjectName(QStringLiteral("ID_Text"));
    ID_Text_->setFont(fest);
    twips_setzen(ID_Text_, 1800, 270, 1440, 315);
    label(Frame1_, QStringLiteral("Label8"), u("Schlüssel des Senders"), 120, 660, 1680);
    Key_Text_ = new QLineEdit(Frame1_);
    Key_Text_->setObjectName(QStringLiteral("Key_Text"));
    Key_Text_->setFont(fest);
    twips_setzen(Key_Text_, 1800, 630, 2400, 315);
    label(Frame1_, QStringLiteral("Label2"), u("Eingebaute Empfänger"), 120, 960, 960, 585);
    label(Frame1_, QStringLiteral("Label7"), u("ID einem Empfänger zuordnen"), 1080, 960, 960, 585);
    label(Frame1_, QStringLiteral("Label6"), u("Standort des Empfängers"), 2040, 960, 2160, 585);
    connect(ID_Text_, &QLineEdit::textChanged, this, &Enocean_Definition::ID_Text_Change);
    connect(Key_Text_, &QLineEdit::textChanged, this, &Enocean_Definition::Key_Text_Change);
    // The loss of focus is caught in eventFilter, which then puts the ID into capitals.
    ID_Text_->installEventFilter(this);

    // Kept as a member because Uebernehme_ID must lift the exclusivity to clear the choice.
    optionen_ = new QButtonGroup(this);
    optionen_->setExclusive(true);
    for (int i = 0; i < 16; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const int y = kZeile0 + i * kZeilenhoehe;
        Check1_[n] = kaestchen(Frame1_, QStringLiteral("Check1(%1)").arg(i), {}, 360, y, 300, 285);
        connect(Check1_[n], &QCheckBox::clicked, this, [this, i] { Check1_Click(i); });
        Option1_[n] = new QRadioButton(QString::number(i), Frame1_);
        Option1_[n]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        twips_setzen(Option1_[n], 1080, y, 900, 285);
        optionen_->addButton(Option1_[n], i);
        // clicked is emitted for a user's click but not for setChecked. Code that selects a
        // receiver therefore has to call Option1_Click itself, as Form_Load and Label3_Click do.
        connect(Option1_[n], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        RC_Ort_Text_[n] = textfeld(Frame1_, QStringLiteral("RC_Ort_Text(%1)").arg(i), 2040, y - 15, 2160, 300);
        connect(RC_Ort_Text_[n], &QLineEdit::textChanged, this, [this, i] { RC_Ort_Text_Change(i); });
    }

    Frame2_ = new QGroupBox(QStringLiteral("ID automatisch holen, wenn online"), this);
    Frame2_->setObjectName(QStringLiteral("Frame2"));
    Check2_ = kaestchen(Frame2_, QStringLiteral("Check2"), u("Alle Empfänger abfragen, nicht nur eingebaute"), 120, 270, 4300, 285);
    Check3_ = new QCheckBox(QStringLiteral("Details anzeigen"), Frame2_);
    Check3_->setObjectName(QStringLiteral("Check3"));
    // Below the rows: the narrow window must show it, or details could never be switched on.
    twips_setzen(Check3_, 120, kZeile0 + 16 * kZeilenhoehe + 30, 2400, 285);
    connect(Check3_, &QCheckBox::clicked, this, &Enocean_Definition::Check3_Click);
    Command5_ = knopf(Frame2_, QStringLiteral("Command5"), QStringLiteral("ID anzeigen nach einem Funkereignis"), 120, 570, 4300, 375);
    connect(Command5_, &QPushButton::clicked, this, &Enocean_Definition::Command5_Click);
    label(Frame2_, QStringLiteral("Text5"), u("ID mit Click übernehmen"), 120, 960, 1300, 585);
    label(Frame2_, QStringLiteral("Text2"), u("Empfangsstärke"), 1440, 960, 1500);
    label(Frame2_, QStringLiteral("Text4"), QStringLiteral("Schwach"), 1980, kZeile0 - 180, 900, 200);
    label(Frame2_, QStringLiteral("Text3"), QStringLiteral("Optimal"), 3600, kZeile0 - 180, 780, 200);
    label(Frame2_, QStringLiteral("Text6"), QStringLiteral("Version und Daten"), 4680, 960, 2160);
    for (int i = 0; i < 16; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const int y = kZeile0 + i * kZeilenhoehe;
        Label3_[n] = label(Frame2_, QStringLiteral("Label3(%1)").arg(i), QStringLiteral("---"), 120, y, 1260);
        Label3_[n]->setFont(fest);
        Label3_[n]->installEventFilter(this);
        // A received ID is taken over by Tab and Return as by the click.
        tastenbedienbar(Label3_[n], {.links = [this, i] { Label3_Click(i); }});
        // Off until lernzeile puts a received ID into the row.
        tastenbedienbar_an(Label3_[n], false);
        Label4_[n] = label(Frame2_, QStringLiteral("Label4(%1)").arg(i), QStringLiteral("---"), 1440, y, 480);
        ProgressBar1_[n] = new QProgressBar(Frame2_);
        ProgressBar1_[n]->setObjectName(QStringLiteral("ProgressBar1(%1)").arg(i));
        // QProgressBar ignores a value outside its range, so a row's balken has to lie between 0
        // and 100 to be shown.
        ProgressBar1_[n]->setRange(0, 100);
        ProgressBar1_[n]->setTextVisible(false);
        twips_setzen(ProgressBar1_[n], 1980, y + 30, 2400, 210);
        // This column starts at 4680 and Text1 at 6960, both beyond the narrow frame's width of
        // 4575. Without details they are cut off by the frame, not hidden one by one.
        Label5_[n] = label(Frame2_, QStringLiteral("Label5(%1)").arg(i), QStringLiteral("---"), 4680, y, 2160);
        Label5_[n]->setFont(fest);
    }
    Text1_ = new QPlainTextEdit(Frame2_);
    Text1_->setObjectName(QStringLiteral("Text1"));
    nur_anzeige(Text1_);
    Text1_->setFont(fest);
    twips_setzen(Text1_, 6960, 570, 2520, kRahmenhoehe - 960);

    Command1_ = knopf(this, QStringLiteral("Command1"), QStringLiteral("&OK"), 120, kRahmenhoehe + 240, 1800, 435);
    Command2_ = knopf(this, QStringLiteral("Command2"), QStringLiteral(" &Abbrechen"), 2040, kRahmenhoehe + 240, 1800, 435);
    connect(Command1_, &QPushButton::clicked, this, &Enocean_Definition::Command1_Click);
    connect(Command2_, &QPushButton::clicked, this, &Enocean_Definition::Command2_Click);

    Form_Load();
}

// The frame starts at 4560, so it ends at 9135 in the narrow window of 9240 and at 14175 in the
// wide one of 14235. A wider frame needs a wider window with it.
void Enocean_Definition::breite_setzen(bool details) {
    setFixedSize(twips(details ? 14235 : 9240), twips(kRahmenhoehe + 840));
    twips_setzen(Frame2_, 4560, 120, details ? 9615 : 4575, kRahmenhoehe);
}

void Enocean_Definition::Form_Load() {
    Projekt& p = k_.p();
    const bool details = p.Enocean_Details == 1;
    breite_setzen(details);
    // setChecked does not run Check3_Click, which is why the width was set separately above.
    Check3_->setChecked(details);
    QPalette grau = Text1_->palette();
    grau.setColor(QPalette::Base, kHellgrau);
    Text1_->setPalette(grau);
    Text1_->clear();
    for (int i = 0; i < 16; ++i) lernzeile(i, Lernzeile{});

    // Sixteen positions per Akt_Kombi: 2 and position 5 give entry 37. The clamp keeps a selection
    // outside the table from indexing past its ends.
    const int zeile = std::clamp(k_.auswahl.Akt_Kombi * 16 + p.Akt_Position, 0, kApparate - 1);
    a_.laden(p, zeile);
    ID_Text_->setText(q(a_.e.id));
    Key_Text_->setText(q(a_.e.schluessel));
    // A receiver number outside the range, such as kKeinEmpfaenger, selects no option and leaves
    // Text1 empty.
    if (a_.e.empfaenger >= 0 && a_.e.empfaenger < kEmpfaenger) {
        Option1_[static_cast<std::size_t>(a_.e.empfaenger)]->setChecked(true);
        Option1_Click(a_.e.empfaenger);
    }
    // The window's 16 rows index directly into arrays of kEmpfaenger entries, so the two sizes
    // have to stay equal.
    for (int i = 0; i < 16; ++i) {
        const auto n = static_cast<std::size_t>(i);
        Check1_[n]->setChecked(a_.vorhanden[n] == 1);
        RC_Ort_Text_[n]->setText(q(a_.empfaenger_ort[n]));
    }
    // Taken only after the boxes are filled: setText runs the change handlers, which write the
    // box's text back into a_. Whatever that round trip alters is then in both copies and does not
    // count as an edit.
    geladen_ = a_;
}

void Enocean_Definition::ID_Text_Change() { a_.e.id = s(ID_Text_->text()); }
void Enocean_Definition::Key_Text_Change() { a_.e.schluessel = s(Key_Text_->text()); }
// A changed text triggers ID_Text_Change, so a_ receives the capitals as well: "0a1b" becomes
// "0A1B" in both. Until the focus leaves, a_ holds the ID as typed.
void Enocean_Definition::ID_Text_LostFocus() { ID_Text_->setText(ID_Text_->text().toUpper()); }

void Enocean_Definition::Check1_Click(int i) {
    a_.vorhanden[static_cast<std::size_t>(i)] = Check1_[static_cast<std::size_t>(i)]->isChecked() ? 1 : 0;
}

void Enocean_Definition::RC_Ort_Text_Change(int i) {
    a_.empfaenger_ort[static_cast<std::size_t>(i)] = s(RC_Ort_Text_[static_cast<std::size_t>(i)]->text());
}

void Enocean_Definition::Option1_Click(int i) {
    a_.e.empfaenger = static_cast<i16>(i);
    Zeige_andere_IDs();
}

void Enocean_Definition::Check3_Click() {
    const bool details = Check3_->isChecked();
    breite_setzen(details);
    // Written straight to the project, outside a_. Cancelling does not take it back, and reject
    // does not count it as an edit.
    k_.p().Enocean_Details = details ? 1 : 0;
}

// The list is built from the project, not from a_, so edits not yet accepted do not show in it.
void Enocean_Definition::Zeige_andere_IDs() { Text1_->setPlainText(q(Andere_IDs(k_.p(), a_.e.empfaenger))); }

void Enocean_Definition::Uebernehme_ID() {
    // Reset first, or the mark of an earlier refusal would empty the boxes again after this
    // attempt.
    a_.geleert = false;
    // The return value is not needed here: Command1_Click decides by a_.abgelehnt whether the
    // window may close.
    a_.uebernehmen(k_.p(), k_.melder);
    // The check may have ticked the chosen receiver as built in.
    for (int i = 0; i < 16; ++i) haken_setzen(Check1_[static_cast<std::size_t>(i)], a_.vorhanden[static_cast<std::size_t>(i)] == 1);
    if (!a_.geleert) return;
    // After the 32-transmitter refusal the entry is empty; the window shows it so.
    ID_Text_->clear();
    Key_Text_->clear();
    // The checked button of an exclusive group cannot be unchecked from code, so exclusivity is
    // lifted for the loop. No clicked signal results, and the receiver in a_ stays as the refusal
    // left it.
    optionen_->setExclusive(false);
    for (auto* o : Option1_) o->setChecked(false);
    optionen_->setExclusive(true);
}

void Enocean_Definition::Command1_Click() {
    if (abfrage_) return;   // the learning query still needs the window
    Uebernehme_ID();
    // After a refusal the window stays open with the working copy, so the user can correct the
    // entry and press OK again.
    if (!a_.abgelehnt) accept();
}

void Enocean_Definition::Command2_Click() {
    if (abfrage_) return;
    // The qualified call passes by this class's own reject: Cancel drops edits at once, while
    // Escape asks first.
    QDialog::reject();
}

// The one place that writes a learning row. It keeps lern_ and the widgets in step, because
// Label3_Click judges the row by lern_ but copies the text of the label.
void Enocean_Definition::lernzeile(int i, const Lernzeile& z) {
    const auto n = static_cast<std::size_t>(i);
    lern_[n] = z;
    Label3_[n]->setText(q(z.id));
    // The mouse and the keys take over by one rule.
    const bool uebernehmbar = Lernzeile_uebernehmbar(z);
    tastenbedienbar_an(Label3_[n], uebernehmbar);
    if (uebernehmbar) Label3_[n]->setCursor(Qt::PointingHandCursor);
    else Label3_[n]->unsetCursor();
    Label4_[n]->setText(q(z.signal_text));
    Label5_[n]->setText(q(z.version));
    ProgressBar1_[n]->setValue(z.balken);
}

void Enocean_Definition::Command5_Click() {
    if (abfrage_) return;
    // Set before anything else, so that a second start or an attempt to close finds the query
    // already marked as running.
    abfrage_ = true;
    for (int i = 0; i < 16; ++i) lernzeile(i, Lernzeile{});
    Command5_->setEnabled(false);
    {
        // Declared before the link, which is handed it, and so destroyed after it. The block ends
        // all three objects before the button is enabled again.
        Zeiger_Melder melder(k_.melder);
        Leitung l = Leitung_holen(k_.link, melder, k_.uhr, &k_.speicher);
        Sanduhr sanduhr;
        // The ticks come from the boxes, not from the project, so a receiver ticked but not yet
        // accepted with OK is asked too. Each answer arrives through the last callback under its
        // row number.
        Lernabfrage(l, {[this](int i) { return Check1_[static_cast<std::size_t>(i)]->isChecked(); },
                        [this] { return Check2_->isChecked(); }, [this] { return Check3_->isChecked(); },
                        [this](int i, const Lernzeile& z) { lernzeile(i, z); }});
    }
    Command5_->setEnabled(true);
    abfrage_ = false;
}

// Row number and receiver number are the same, so taking over row 3 enters its ID and also assigns
// receiver 3. The key text is left alone.
void Enocean_Definition::Label3_Click(int i) {
    // A row without a received ID would put "---" over the typed entry.
    if (!Lernzeile_uebernehmbar(lern_[static_cast<std::size_t>(i)])) return;
    // Setting the text also updates a_ through ID_Text_Change.
    ID_Text_->setText(Label3_[static_cast<std::size_t>(i)]->text());
    Option1_[static_cast<std::size_t>(i)]->setChecked(true);
    Option1_Click(i);
}

bool Enocean_Definition::eventFilter(QObject* o, QEvent* e) {
    // Not consumed: the line edit still gets the event and handles its own loss of focus.
    if (o == ID_Text_ && e->type() == QEvent::FocusOut) ID_Text_LostFocus();
    // A click is the left button; a right click on a received ID takes nothing over.
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        for (int i = 0; i < 16; ++i)
            if (o == Label3_[static_cast<std::size_t>(i)]) {
                Label3_Click(i);
                // The release counts as handled even when the row had no ID to take over.
                return true;
            }
    return QDialog::eventFilter(o, e);
}

// Ignoring the event keeps the window open. Otherwise QDialog's handler calls the virtual reject,
// so the close box asks the same question as Escape.
void Enocean_Definition::closeEvent(QCloseEvent* e) {
    if (abfrage_) e->ignore();
    else QDialog::closeEvent(e);
}

// Escape and the close box: nothing while the learning query runs; edits are
// dropped only when the user says so.
void Enocean_Definition::reject() {
    if (abfrage_) return;
    // Compares values, not keystrokes: an ID changed and then typed back as it was counts as
    // unedited.
    const bool bearbeitet = a_.e != geladen_.e || a_.vorhanden != geladen_.vorhanden ||
                            a_.empfaenger_ort != geladen_.empfaenger_ort;
    if (verwerfen_erlaubt(k_.melder, bearbeitet)) QDialog::reject();
}

} // namespace rir
