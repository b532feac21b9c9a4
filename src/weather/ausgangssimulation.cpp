/*
 * Switches the outputs of one module by hand and shows the result in lamps. The buttons lead to
 * schalten, which builds a switch or dimmer telegram, sends it and recolours the lamps once it is
 * confirmed. Two flags tie sending to closing: laeuft_ bars a second telegram and the closing of
 * the window while one is under way, and geschaltet_ tells beenden whether outputs must be
 * switched off first. The constructor has to create the widgets before Form_Load fills them.
 */
#include "weather/ausgangssimulation.h"

#include <algorithm>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/twips.h"
#include "platform/fenster/steuerelemente.h"
#include "platform/meldung.h"
#include "platform/fenster/losknopf.h"
#include "weather/sonder.h"

namespace rir {

namespace {
const QColor kWeiss(255, 255, 255);

} // namespace

Ausgangssimulation::Ausgangssimulation(Kontext& k, QWidget* parent, bool dimmer)
    : QDialog(parent), k_(k), dimmer_(dimmer), ausgaenge_(dimmer ? 4 : 8) {
    setObjectName(dimmer ? QStringLiteral("Ausgangssimulation_Dim") : QStringLiteral("Ausgangssimulation_Switch"));
    setWindowTitle(QString::fromUtf8("Ausgänge aktivieren"));
    // One row of 390 twips per output below a fixed head: 8 outputs give 4200, 4 give 2640. The
    // buttons under the frame are placed from this height too.
    const int hoehe = 1080 + ausgaenge_ * 390;
    setFixedSize(twips(7200), twips(hoehe + 1200));

    Frame1_ = rahmen(this, QStringLiteral("Frame1"), {}, 120, 120, 6960, hoehe);
    auto kopf = [this](const char* name, const char* text, int x, int b) {
        beschriftung(Frame1_, QString::fromLatin1(name), QString::fromUtf8(text), x, 300, b, 285);
    };
    kopf("Text3", "Manuell ein-/ausschalten", 120, 2000);
    kopf("Text2", "Status", 2280, 700);
    kopf("Text4", "Ausgangsbezeichnung", 3960, 2500);
    for (int a = 0; a < ausgaenge_; ++a) {
        const int y = 720 + a * 390;
        auto* ein = knopf(Frame1_, QStringLiteral("Command16(%1)").arg(a), QStringLiteral("Ein"), 120, y, 900, 315);
        auto* aus = knopf(Frame1_, QStringLiteral("Command17(%1)").arg(a), QStringLiteral("Aus"), 1080, y, 900, 315);
        // The row number is captured by value, since the loop variable is gone by the time of a
        // click.
        connect(ein, &QPushButton::clicked, this, [this, a] { Command16_Click(a); });
        connect(aus, &QPushButton::clicked, this, [this, a] { Command17_Click(a); });
        auto* lampe = new QFrame(Frame1_);
        lampe->setObjectName(QStringLiteral("Shape1(%1)").arg(a));
        lampe->setFrameShape(QFrame::Box);
        // Without this the frame would not paint its Window colour, and the lamp would show
        // nothing.
        lampe->setAutoFillBackground(true);
        twips_setzen(lampe, 2400, y + 30, 255, 255);
        // Rows are appended in output order, so the position in the three vectors is the output
        // number that schalten and lampe use.
        Shape1_.push_back(lampe);
        auto* nummer = beschriftung(Frame1_, QStringLiteral("Label1(%1)").arg(a), {}, 2880, y, 1000, 285);
        Label1_.push_back(nummer);
        auto* name = textfeld(Frame1_, QStringLiteral("Text1(%1)").arg(a), 3960, y - 15, 2880, 315);
        Text1_.push_back(name);
    }
    auto* alle_ein = knopf(this, QStringLiteral("Command1"), QStringLiteral("Alle ein"), 240, hoehe + 300, 1500, 315);
    auto* alle_aus = knopf(this, QStringLiteral("Command2"), QStringLiteral("Alle aus"), 1860, hoehe + 300, 1500, 315);
    connect(alle_ein, &QPushButton::clicked, this, &Ausgangssimulation::Command1_Click);
    connect(alle_aus, &QPushButton::clicked, this, &Ausgangssimulation::Command2_Click);
    // A plain clicked signal does not tell the mouse buttons apart, and here the button decides
    // whether the outputs are switched off.
    auto* schliessen = new Losknopf(QStringLiteral("&Schliessen"), this);
    schliessen->setObjectName(QStringLiteral("Command5"));
    schliessen->setAutoDefault(false);
    twips_setzen(schliessen, 5280, hoehe + 300, 1800, 435);
    connect(schliessen, &Losknopf::losgelassen, this, &Ausgangssimulation::Command5_MouseUp);

    Form_Load();
}

int Ausgangssimulation::modul() const {
    // The clamp keeps the name lookups in Form_Load within 0 to 127 for dimmers (31 * 4 + 3) and 0
    // to 511 for switches (63 * 8 + 7).
    return dimmer_ ? std::clamp<int>(k_.auswahl.Akt_Dimmbaugruppe, 0, 31) : std::clamp<int>(k_.auswahl.Akt_Baugruppe, 0, 63);
}

void Ausgangssimulation::Form_Load() {
    const int m = modul();
    Frame1_->setTitle(QStringLiteral("Baugruppe %1").arg(m));
    geschaltet_ = 0;
    for (int a = 0; a < ausgaenge_; ++a) {
        const auto i = static_cast<std::size_t>(a);
        // Names lie module after module: output 5 of switch module 3 is entry 29 and is labelled
        // "O3-5".
        const std::string& name = dimmer_ ? k_.arbeit->Dimmername_edit[static_cast<std::size_t>(m * 4 + a)]
                                          : k_.arbeit->Ausgangsname_edit[static_cast<std::size_t>(m * 8 + a)];
        Text1_[i]->setText(q(name));
        gesperrt(Text1_[i]);
        Label1_[i]->setText(QStringLiteral("%1%2-%3").arg(dimmer_ ? "D" : "O").arg(m).arg(a));
        QPalette p = Shape1_[i]->palette();
        // White means only that nothing was switched on from here; the real state of the outputs
        // is not queried.
        p.setColor(QPalette::Window, kWeiss);
        Shape1_[i]->setPalette(p);
    }
}

QColor Ausgangssimulation::lampe(int k) const {
    // The palette is the only store of the lamp state, so the colour is read back from the widget.
    return Shape1_[static_cast<std::size_t>(k)]->palette().color(QPalette::Window);
}

// A k of -1 addresses the whole module, as the "Alle" buttons use it; 0 and up is a single output.
void Ausgangssimulation::schalten(int k, bool ein) {
    if (laeuft_) return;   // one telegram at a time
    laeuft_ = true;
    const int m = modul();
    const CAN_Telegramm t = dimmer_ ? Dimmtelegramm(m, k, ein) : Schalttelegramm(m, k, ein);
    bool gut = false, hinaus = false;
    {
        Zeiger_Melder melder(k_.melder);
        Leitung l = Leitung_holen(k_.link, melder, k_.uhr, &k_.speicher);
        Sanduhr sanduhr;
        gut = Telegramm_senden(l, t);
        // Taken apart from gut: the port may have opened although the telegram failed. Both
        // results must outlive this block, whose objects end before the lamps change.
        hinaus = l.v.Com_Fehler == 0;
    }
    if (gut) {
        for (int a = 0; a < ausgaenge_; ++a) {
            // With k = 2 only lamp 2 is painted; with -1 no lamp is skipped.
            if (k >= 0 && a != k) continue;
            QPalette p = Shape1_[static_cast<std::size_t>(a)]->palette();
            p.setColor(QPalette::Window, ein ? kGelb : kWeiss);
            Shape1_[static_cast<std::size_t>(a)]->setPalette(p);
        }
    }
    // A telegram that reached the line but was not confirmed (no answer, or
    // one garbled on the way) may have been carried out all the same: closing
    // must switch off then too, or outputs stay on with white lamps.
    if (gut || hinaus) geschaltet_ = 1;
    // Each path after the flag is set must reach this line; if it stayed set, the buttons would do
    // nothing and beenden would refuse to close.
    laeuft_ = false;
}

void Ausgangssimulation::Command1_Click() { schalten(-1, true); }
// Switching off sets geschaltet_ as well, so closing afterwards sends "Alle aus" once more.
void Ausgangssimulation::Command2_Click() { schalten(-1, false); }
void Ausgangssimulation::Command16_Click(int k) { schalten(k, true); }
void Ausgangssimulation::Command17_Click(int k) { schalten(k, false); }

void Ausgangssimulation::Command5_MouseUp(Qt::MouseButton knopf) {
    // Other mouse buttons do nothing, and the window stays open.
    if (knopf == Qt::LeftButton) beenden(true);
    else if (knopf == Qt::RightButton) beenden(false);
}

// Every way out of the window ends here. Only the right button on
// "&Schliessen" leaves the outputs as they are; every other close switches
// off what this window switched on. Nothing closes while a telegram waits.
bool Ausgangssimulation::beenden(bool ausschalten) {
    if (laeuft_) return false;
    // Runs to its end before the window closes; laeuft_ is set meanwhile, so a second close
    // request is refused.
    if (ausschalten && geschaltet_ == 1) Command2_Click();
    // Calls done() directly, because reject() is overridden to come back here and would recurse
    // without end.
    QDialog::done(QDialog::Rejected);
    return true;
}

void Ausgangssimulation::closeEvent(QCloseEvent* e) {
    // Ignoring the event keeps the window open while a telegram is under way.
    if (beenden(true)) e->accept();
    else e->ignore();
}

// Escape presses "&Schliessen" as the keyboard does.
void Ausgangssimulation::reject() { beenden(true); }

} // namespace rir
