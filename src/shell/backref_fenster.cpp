/*
 * Builds the event search dialog and runs the search on request. The constructor creates the
 * controls, connects the buttons and calls Form_Load, which fills the target list from the
 * project. The link to the search is the combo box index: Command1_Click passes it unchanged to
 * Backref_suchen and shows the resulting lines. The Grobauswahl buttons only move that index to
 * the start of a group.
 */
#include "shell/backref_fenster.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/fenster/fensterregeln.h"
#include "platform/fenster/steuerelemente.h"
#include "platform/twips.h"
#include "shell/backref.h"

namespace rir {

Backref::Backref(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    fenster_einrichten(this, QStringLiteral("Backref"), QStringLiteral("Ereignissuche"), 8400, 7320);

    Label1_ = new QLabel(this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setWordWrap(true);
    Label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Places and sizes are twips: at 96 DPI 15 of them make a pixel, so this label is 528 x 48
    // pixels.
    twips_setzen(Label1_, 240, 120, 7920, 720);

    auto* grob = rahmen(this, QStringLiteral("Frame1"), QStringLiteral("Grobauswahl"), 240, 900, 2520, 1680);
    auto* c3 = knopf(grob, "Command3", "Switch/Motor");
    twips_setzen(c3, 180, 300, 2160, 375);
    auto* c4 = knopf(grob, "Command4", "Dimmer");
    twips_setzen(c4, 180, 735, 2160, 375);
    auto* c5 = knopf(grob, "Command5", "Timer");
    twips_setzen(c5, 180, 1170, 2160, 375);

    auto* fein = rahmen(this, QStringLiteral("Frame2"), QStringLiteral("Feinauswahl und Suche starten"), 2940, 900, 5220, 1680);
    Combo1_ = new QComboBox(fein);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    // The list has 656 entries, so the popup scrolls and shows at most 24 at a time.
    Combo1_->setMaxVisibleItems(24);
    // Measured from the corner of the frame fein, which is the parent, not from the dialog's
    // corner.
    twips_setzen(Combo1_, 180, 360, 4860, 375);
    auto* c1 = knopf(fein, "Command1", "Suchen");
    twips_setzen(c1, 180, 1020, 1800, 435);

    Text2_ = new QPlainTextEdit(this);
    Text2_->setObjectName(QStringLiteral("Text2"));
    // Keeps each hit on one line; long ones scroll sideways.
    Text2_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // It shows what the search found: no typing, but the keys reach it to
    // copy, and Tab goes on from it.
    nur_anzeige(Text2_);
    kopierfeld(Text2_);
    twips_setzen(Text2_, 240, 2760, 7920, 3720);

    auto* c2 = knopf(this, "Command2", "&Schliessen");
    twips_setzen(c2, 6360, 6660, 1800, 435);

    connect(c1, &QPushButton::clicked, this, &Backref::Command1_Click);
    connect(c2, &QPushButton::clicked, this, &Backref::Command2_Click);
    connect(c3, &QPushButton::clicked, this, &Backref::Command3_Click);
    connect(c4, &QPushButton::clicked, this, &Backref::Command4_Click);
    connect(c5, &QPushButton::clicked, this, &Backref::Command5_Click);

    // Must come after the controls are created, since Form_Load writes to Label1_, Text2_ and
    // Combo1_.
    Form_Load();
}

void Backref::Form_Load() {
    Label1_->setText(QString::fromUtf8(
        "Sie möchten von einem Ausgang oder Timer alle beeinflussenden Ereignisse wissen? Wählen Sie den entsprechenden"
        "Ausgang und klicken Sie auf Suchen. Damit werden alle Tasten- Uhr- und Wetterereignisse aufgelistet."));
    Text2_->setPlainText(QStringLiteral("Anzeige des Suchergebnisses..."));
    // Emptied first so that another call does not append the targets twice, which would break the
    // match between index and target.
    Combo1_->clear();
    for (const auto& e : Backref_Zielliste(k_.p())) Combo1_->addItem(QString::fromStdString(e));
    Combo1_->setCurrentIndex(0);
}

// The result replaces the earlier one in a single step. Without a hit the field ends up empty,
// with no message of its own.
void Backref::Command1_Click() {
    Text2_->clear();
    QString text;
    for (const auto& z : Backref_suchen(k_.p(), Combo1_->currentIndex())) {
        text += QString::fromStdString(z);
        text += QLatin1Char('\n');
    }
    Text2_->setPlainText(text);
}

void Backref::Command2_Click() { accept(); }
void Backref::Command3_Click() { Combo1_->setCurrentIndex(0); }
// Selects list index 512, the first dimmer channel. The search still waits for "Suchen".
void Backref::Command4_Click() { Combo1_->setCurrentIndex(kBackref_Dimmer_Start); }
void Backref::Command5_Click() { Combo1_->setCurrentIndex(kBackref_Timer_Start); }

} // namespace rir
