/*
 * Lets the user start the download of the transmitter tables into the radio receivers and shows
 * how it goes. Command1_Click fetches a link and passes Empfaenger_Download two callbacks, which
 * move the bar and write the status line. laeuft_ is set for as long as that call lasts; start,
 * close button, Escape and close box do nothing meanwhile, because the callbacks use this window.
 */
#include "weather/enocean_send.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "platform/twips.h"
#include "weather/enocean.h"
#include "platform/fenster/steuerelemente.h"
#include "platform/meldung.h"
#include "platform/fenster/losknopf.h"

namespace rir {

Enocean_Send::Enocean_Send(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    fenster_einrichten(this, QStringLiteral("Enocean_Send"), QString::fromUtf8("Funkempfänger aktualisieren"), 6840, 3120);
    auto* Frame1 = rahmen(this, QStringLiteral("Frame1"), {}, 120, 120, 6600, 720);
    Check1_ = kaestchen(Frame1, QStringLiteral("Check1"), QString::fromUtf8("&Alle eingebauten Empfänger aktualisieren, nicht nur geänderte"), 120, 240, 6360, 345);
    connect(Check1_, &QCheckBox::clicked, this, &Enocean_Send::Check1_Click);
    Command1_ = knopf(this, QStringLiteral("Command1"), QString::fromUtf8("&Daten zu den Funkempfängern senden"), 120, 960, 4200, 435);
    connect(Command1_, &QPushButton::clicked, this, &Enocean_Send::Command1_Click);
    ProgressBar1_ = new QProgressBar(this);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    // Progress values are on this scale; QProgressBar ignores one outside it.
    ProgressBar1_->setRange(0, 50);
    ProgressBar1_->setValue(0);
    twips_setzen(ProgressBar1_, 120, 1560, 6600, 300);
    Label1_ = beschriftung(this, QStringLiteral("Label1"), {}, 120, 1980, 6600, 285);
    Command5_ = new Losknopf(QStringLiteral("&Schliessen"), this);
    Command5_->setObjectName(QStringLiteral("Command5"));
    // Keeps Return from pressing this button through the dialog's auto-default handling.
    Command5_->setAutoDefault(false);
    twips_setzen(Command5_, 4920, 2520, 1800, 435);
    connect(Command5_, &Losknopf::losgelassen, this, &Enocean_Send::Command5_MouseUp);
    Form_Load();
}

void Enocean_Send::Form_Load() {
    // The receivers' change marks are saved with the project: those a
    // download clears leave it unsaved.
    aenderungen_verfolgen(this, k_.p());
    Label1_->clear();
    Check1_->setChecked(false);
    // Set by hand, since setChecked does not run Check1_Click.
    alle_ = 0;
}

void Enocean_Send::Check1_Click() { alle_ = Check1_->isChecked() ? 1 : 0; }

void Enocean_Send::Command1_Click() {
    if (laeuft_) return;
    laeuft_ = true;
    Command1_->setEnabled(false);
    Command5_->setEnabled(false);
    fehlerschritt_ = 0;
    Zeiger_Melder melder(k_.melder);
    Leitung l = Leitung_holen(k_.link, melder, k_.uhr, &k_.speicher);
    int ergebnis;
    {
        Sanduhr sanduhr;
        // Results from 0 up are step codes and go to fehlerschritt_: 7 is kept as 7. The two
        // negative results leave it at 0, and after kDownload_unbestaetigt the bar stays where the
        // last progress call put it.
        ergebnis = Empfaenger_Download(k_.p(), l, alle_ == 1,
                                       {[this](int w) { ProgressBar1_->setValue(w); },
                                        [this](const std::string& t) { Label1_->setText(q(t)); }});
    }
    // The full bar only when every receiver confirmed its table.
    if (ergebnis == kDownload_fertig) ProgressBar1_->setValue(ProgressBar1_->maximum());
    else if (ergebnis >= 0) fehlerschritt_ = ergebnis;
    Command1_->setEnabled(true);
    Command5_->setEnabled(true);
    laeuft_ = false;
}

void Enocean_Send::Command5_MouseUp(Qt::MouseButton knopf) {
    if (laeuft_) return;
    // Other mouse buttons do nothing. The call must stay qualified: this class's reject calls this
    // method, so an unqualified one would recurse without end.
    if (knopf == Qt::LeftButton || knopf == Qt::RightButton) QDialog::reject();
}

// The download cannot be left half-way through the close box either.
void Enocean_Send::closeEvent(QCloseEvent* e) {
    if (laeuft_) {
        e->ignore();
        return;
    }
    // Ends the dialog directly, without the detour through reject.
    done(QDialog::Rejected);
    e->accept();
}

// Escape presses "&Schliessen": nothing while the download runs.
void Enocean_Send::reject() { Command5_MouseUp(Qt::LeftButton); }

} // namespace rir
