/*
 * Shows one reading of the weather station as texts and bars, with the reading before it as thin
 * bars underneath. The constructor builds the widgets and Form_Load hides what has no content yet.
 * Command10_Click then runs the query, moves the current bar values to the earlier bars and fills
 * in the new ones. While laeuft_ is set, a second query and every way of closing the window are
 * refused.
 */
#include "weather/wetterdisplay.h"

#include <cmath>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "platform/twips.h"
#include "platform/fenster/steuerelemente.h"
#include "platform/meldung.h"
#include "weather/wetterwerte.h"

namespace rir {

namespace {
QProgressBar* balken_neu(QWidget* eltern, const QString& name, int maximum) {
    auto* b = new QProgressBar(eltern);
    b->setObjectName(name);
    b->setTextVisible(false);
    // Setting the maximum in tenths goes together with the factor 10 in balken_setzen; changing
    // one without the other puts the bars out of scale.
    b->setRange(0, maximum * 10);   // tenths, so a fraction shows
    b->setValue(0);
    return b;
}
} // namespace

Wetterdisplay::Wetterdisplay(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    fenster_einrichten(this, QStringLiteral("Wetterdisplay"), QStringLiteral("Wetterdisplay"), 7200, 5400);

    QFont fett = font();
    fett.setBold(true);
    for (int r = 0; r < 9; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const int y = 240 + r * 480;
        Label26_[i] = new QLabel(QString::fromUtf8(kWetter_Zeilen[i]), this);
        Label26_[i]->setObjectName(QStringLiteral("Label26(%1)").arg(r));
        Label26_[i]->setFont(fett);
        twips_setzen(Label26_[i], 240, y, 1560, 285);
        Label24_[i] = new QLabel(this);
        Label24_[i]->setObjectName(QStringLiteral("Label24(%1)").arg(r));
        Label24_[i]->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
        twips_setzen(Label24_[i], 5040, y, 1920, 285);
        // The first seven rows hold measured values with a scale; the last two rows have text only
        // and therefore no bar.
        if (r < 7) {
            ProgressBar_[i] = balken_neu(this, QStringLiteral("ProgressBar(%1)").arg(r), kBalken_Maximum[i]);
            twips_setzen(ProgressBar_[i], 1920, y, 3000, 225);
            ProgressBar2_[i] = balken_neu(this, QStringLiteral("ProgressBar2(%1)").arg(r), kBalken_Maximum[i]);
            twips_setzen(ProgressBar2_[i], 1920, y + 240, 3000, 90);
            // Only the earlier reading's value is drawn: at this height the style's
            // frame and groove would show as a stray bar of their own.
            ProgressBar2_[i]->setStyleSheet(
                QStringLiteral("QProgressBar { border: none; background: transparent; }"
                               "QProgressBar::chunk { background: palette(highlight); }"));
        }
    }
    Label1_ = new QLabel(this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    twips_setzen(Label1_, 5040, 240 + 6 * 480 + 240, 1920, 240);

    Frame2_ = rahmen(this, QStringLiteral("Frame2"), QStringLiteral("Info"), 1920, 1800, 3000, 900);
    auto* info = new QLabel(QStringLiteral("Wetterdaten werden geholt ..."), Frame2_);
    twips_setzen(info, 120, 360, 2760, 285);

    Text2_ = textfeld(this, QStringLiteral("Text2"), 240, 4560, 3000, 315);

    Command10_ = knopf(this, QStringLiteral("Command10"), QStringLiteral("&Wetterwerte blau anzeigen"), 240, 4800, 3000, 435);
    Command3_ = knopf(this, QStringLiteral("Command3"), QStringLiteral("&Schliessen"), 5160, 4800, 1800, 435);
    connect(Command10_, &QPushButton::clicked, this, &Wetterdisplay::Command10_Click);
    connect(Command3_, &QPushButton::clicked, this, &Wetterdisplay::Command3_Click);

    // Comes last because Form_Load touches widgets that are created above.
    Form_Load();
}

void Wetterdisplay::Form_Load() {
    Frame2_->hide();
    for (auto* l : Label24_) l->hide();
    Label1_->hide();
    Text2_->hide();
}

// Keeps the exact value in wert_ or wert2_ and gives the bar the rounded tenths: 12.34 is stored
// as it is and drawn as 123. Moving a value to the earlier bar therefore loses no digits.
void Wetterdisplay::balken_setzen(int r, double v, bool vorher) {
    const auto i = static_cast<std::size_t>(r);
    auto& w = vorher ? wert2_ : wert_;
    auto* b = vorher ? ProgressBar2_[i] : ProgressBar_[i];
    w[i] = v;
    b->setValue(static_cast<int>(std::lround(v * 10)));
}

void Wetterdisplay::Command10_Click() {
    if (laeuft_) return;
    laeuft_ = true;
    Command10_->setEnabled(false);
    Command3_->setEnabled(false);
    Text2_->setText(QStringLiteral("---"));
    // Declared before the line that is given it, so it is destroyed after that line.
    Zeiger_Melder melder(k_.melder);
    Leitung l = Leitung_holen(k_.link, melder, k_.uhr, &k_.speicher);
    Wetterabfrage e;
    {
        Sanduhr sanduhr;
        // The callback shows the "Wetterdaten werden geholt ..." frame and hides it again as the
        // query asks for it.
        e = Wetterwerte_abfragen(l, [this](bool an) { Frame2_->setVisible(an); });
    }
    Text2_->setText(q(e.Text2));
    if (e.ok) {
        const Wetteranzeige a = Wetteranzeige_berechnen(e.werte, false, dezimaltrenner());
        for (int r = 0; r < 9; ++r) Label24_[static_cast<std::size_t>(r)]->setText(q(a.Label24[static_cast<std::size_t>(r)]));
        for (int r = 0; r < 7; ++r) {
            const auto i = static_cast<std::size_t>(r);
            // The earlier bar must take over wert_ before the next line overwrites it; in the
            // other order both bars would show the new reading. On the first query the earlier
            // value is the initial 0.
            balken_setzen(r, wert_[i], true);
            balken_setzen(r, a.balken[i], false);
            ProgressBar_[i]->setToolTip(q(a.tooltip[i]));
        }
        Label1_->setText(q(a.Label1));
        for (auto* b : ProgressBar_) b->show();
        for (auto* l24 : Label24_) l24->show();
        Label1_->show();
    } else {
        if (!e.niederschlag_text.empty()) Label24_[8]->setText(q(e.niederschlag_text));
        // After a failed query the current bars drop to zero, while the earlier bars keep their
        // values.
        for (int r = 0; r < 7; ++r) balken_setzen(r, 0, false);
        for (auto* l24 : Label24_) l24->hide();
    }
    Command10_->setEnabled(true);
    Command3_->setEnabled(true);
    laeuft_ = false;
}

void Wetterdisplay::Command3_Click() { accept(); }

// While a query runs the window stays open; the query needs its controls.
void Wetterdisplay::closeEvent(QCloseEvent* e) {
    if (laeuft_) e->ignore();
    else QDialog::closeEvent(e);
}

// Escape reaches a QDialog through reject() and not through closeEvent(), so the running query has
// to be checked here as well.
void Wetterdisplay::reject() {
    if (!laeuft_) QDialog::reject();
}

} // namespace rir
