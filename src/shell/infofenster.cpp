/*
 * Builds the about dialog, fills it, and runs its two actions: asking the controller and hiding
 * the interface text. The constructor lays out the fields from a table and calls Form_Load last,
 * which shows what the project, the link settings and the communication library give without
 * opening the link. The controller is asked only when Command5_ is clicked; that answer goes into
 * Text2_ and Text6_. Clicks on the interface field arrive through the event filter.
 */
#include "shell/infofenster.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/fenster/steuerelemente.h"
#include "platform/twips.h"
#include "shell/fotos_bilder.h"
#include "shell/infofenster_abfrage.h"
#include "platform/meldung.h"

namespace rir {

namespace {


QLineEdit* feld(QWidget* eltern, const char* name) {
    auto* t = new QLineEdit(eltern);
    t->setObjectName(QString::fromLatin1(name));
    nur_anzeige(t);
    return t;
}

} // namespace

Infofenster::Infofenster(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    fenster_einrichten(this, QStringLiteral("Infofenster"), QStringLiteral("Info zu RIRazer"), 8160, 5280);

    auto* logo = new Info_Logo(this);
    logo->setObjectName(QStringLiteral("Image1"));
    twips_setzen(logo, 240, 360, 1320, 1320);

    auto* frame1 = rahmen(this, QStringLiteral("Frame1"), QStringLiteral("Info"), 1800, 120, 6120, 3900);

    // Holds the address of a member pointer, so the loop below can create each field and store it
    // in its member.
    struct Zeile {
        const char* beschriftung;
        QLineEdit** feld;
        const char* name;
    };
    const Zeile zeilen[] = {
        {"Version PC-Software", &Text5_, "Text5"},
        {"Verwendete Schnittstelle", &Text4_, "Text4"},
        {"Aktuelle Dateiversion RIRazer", &Text7_, "Text7"},
        {"Version VEVavezov-K10", &Text2_, "Text2"},
        {"QEL-Datei im VEVavezov", &Text6_, "Text6"},
    };
    int y = 420;
    int n = 1;
    for (const auto& z : zeilen) {
        beschriftung(frame1, QStringLiteral("Label%1").arg(n++), QString::fromUtf8(z.beschriftung), 180, y, 2880, 315);
        *z.feld = feld(frame1, z.name);
        // The field is 30 twips taller than its label and starts 15 higher, so both share a centre
        // line: in the first row the label spans 420 to 735 and the field 405 to 750.
        twips_setzen(*z.feld, 3120, y - 15, 2820, 345);
        y += 690;
    }
    // The library version stands to the right of the interface field.
    twips_setzen(Text4_, 3120, 420 + 690 - 15, 1560, 345);
    // Starts at 4770, just past the shortened field, which ends at 3120 + 1560 = 4680. The offset
    // 420 + 690 is the second row of the table, so moving that row means changing it here too.
    Label11_ = beschriftung(frame1, QStringLiteral("Label11"), {}, 4770, 420 + 690, 1230, 315);
    // QLineEdit has no clicked signal, so the dialog watches the field's mouse presses itself.
    Text4_->installEventFilter(this);
    Text4_->setCursor(Qt::PointingHandCursor);
    QFont fett = Text5_->font();
    fett.setBold(true);
    Text5_->setFont(fett);

    auto* linie = new QFrame(this);
    linie->setObjectName(QStringLiteral("Line1"));
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);
    twips_setzen(linie, 240, 4200, 7680, 60);

    Command5_ = new QPushButton(QStringLiteral("&Version und Dateiinfo aus VEVavezov-K10 holen"), this);
    Command5_->setObjectName(QStringLiteral("Command5"));
    Command5_->setToolTip(QStringLiteral("Nur Version des VEVavezovs abfragen"));
    // In a dialog a push button is an auto-default button unless told otherwise; Enter could then
    // start a controller query.
    Command5_->setAutoDefault(false);
    twips_setzen(Command5_, 240, 4500, 5040, 435);
    Command2_ = knopf(this, QStringLiteral("Command2"), QStringLiteral("&Schliessen"), 6120, 4500, 1800, 435);
    connect(Command5_, &QPushButton::clicked, this, &Infofenster::Command5_Click);
    connect(Command2_, &QPushButton::clicked, this, &Infofenster::Command2_Click);

    // Has to stay last: it writes into the fields created above.
    Form_Load();
}

void Infofenster::Form_Load() {
    Leitung l = Leitung_holen(k_.link, k_.melder, k_.uhr, &k_.speicher);
    const Infofenster_Inhalt i = Infofenster_fuellen(k_.p(), l);
    Text7_->setText(QString::fromStdString(i.Text7));
    Text5_->setText(QString::fromStdString(i.Text5));
    Text2_->setText(QString::fromStdString(i.Text2));
    Text6_->setText(QString::fromStdString(i.Text6));
    Text4_->setText(QString::fromStdString(i.Text4));
    Label11_->setText(QString::fromStdString(i.Label11));
    // The field has just been given the current text, so a text remembered from an earlier hiding
    // no longer applies.
    Schnittstelle_gemerkt_.clear();
}

void Infofenster::Command5_Click() {
    // Neither button can start a second query or close the dialog until this one has returned. The
    // fields go back to "---" first, and a part of the query that fails leaves its field that way.
    Command5_->setEnabled(false);
    Command2_->setEnabled(false);
    Text2_->setText(QString::fromLatin1(kNichtAbgefragt));
    Text6_->setText(QString::fromLatin1(kNichtAbgefragt));
    // Declared before the link that reports through it, so it is still there as long as the link
    // is.
    Zeiger_Melder melder(k_.melder);
    Leitung l = Leitung_holen(k_.link, melder, k_.uhr, &k_.speicher);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Steuerung_Info info = Steuerung_abfragen(k_.p(), l);
    QApplication::restoreOverrideCursor();
    Text2_->setText(QString::fromStdString(info.version));
    Text6_->setText(QString::fromStdString(info.dateiname));
    Command5_->setEnabled(true);
    Command2_->setEnabled(true);
}

void Infofenster::Command2_Click() { accept(); }

void Infofenster::Text4_Click() {
    std::string t = Text4_->text().toStdString();
    Schnittstelle_umschalten(t, Schnittstelle_gemerkt_);
    Text4_->setText(QString::fromStdString(t));
}

bool Infofenster::eventFilter(QObject* o, QEvent* e) {
    if (o == Text4_ && e->type() == QEvent::MouseButtonPress) {
        Text4_Click();
        // The press stops here, so the field places no cursor and starts no selection. A quick
        // double click toggles only once, because Qt delivers its second press as a different
        // event type.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace rir
