/*
 * Builds the dialog in code and fills its two text fields with the address lists. The constructor
 * creates the controls, connects the button and then calls Form_Load, which gets both lists from
 * one call of Touchpanel_erstellen. The text is a snapshot: later changes to the project show only
 * when Form_Load runs again.
 */
#include "shell/touchpanel_fenster.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/fenster/steuerelemente.h"
#include "platform/twips.h"
#include "shell/touchpanel.h"

namespace rir {

namespace {
QString als_text(const std::vector<std::string>& zeilen) {
    QString t;
    for (const auto& z : zeilen) {
        t += QString::fromStdString(z);
        t += QLatin1Char('\n');
    }
    return t;
}

QPlainTextEdit* textfeld(QWidget* eltern, const char* name) {
    auto* t = new QPlainTextEdit(eltern);
    t->setObjectName(QString::fromLatin1(name));
    nur_anzeige(t);
    // Unwrapped, so that an address stays on the line of its name.
    t->setLineWrapMode(QPlainTextEdit::NoWrap);
    return t;
}
} // namespace

Touchpanel_Referenz::Touchpanel_Referenz(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    fenster_einrichten(this, QStringLiteral("Touchpanel_Referenz"), QStringLiteral("Touchpanel Adressen-Referenz"), 11760, 8280);

    beschriftung(this, QStringLiteral("Label1"), QStringLiteral("VOVUD: Betriebsmodus - Augenblickswert"), 240, 120, 5520, 300);
    beschriftung(this, QStringLiteral("Label2"), QStringLiteral("VOVUD: EIN/AUS-Anzeige"), 6000, 120, 5520, 300);

    Text1_ = textfeld(this, "Text1");
    // The first field ends at 240 + 5520 = 5760, which leaves a gap of 240 before the second at
    // 6000.
    twips_setzen(Text1_, 240, 480, 5520, 6960);
    Text2_ = textfeld(this, "Text2");
    twips_setzen(Text2_, 6000, 480, 5520, 6960);

    auto* c1 = new QPushButton(QStringLiteral("&Schliessen"), this);
    c1->setObjectName(QStringLiteral("Command1"));
    twips_setzen(c1, 9720, 7620, 1800, 435);
    connect(c1, &QPushButton::clicked, this, &Touchpanel_Referenz::Command1_Click);

    // Must come last: Form_Load writes through Text1_ and Text2_, which are set only above.
    Form_Load();
}

void Touchpanel_Referenz::Form_Load() {
    Text1_->clear();
    Text2_->clear();
    const auto b = Touchpanel_erstellen(k_.p());
    Text1_->setPlainText(als_text(b.tasten));
    Text2_->setPlainText(als_text(b.rueckmeldungen));
}

void Touchpanel_Referenz::Command1_Click() { accept(); }

} // namespace rir
