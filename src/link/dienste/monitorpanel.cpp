#include "link/dienste/monitorpanel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

#include "text/cp1252.h"
#include "platform/fenster/abdeckung.h"
#include "platform/fenster/steuerelemente.h"
#include "platform/fenster/fensterregeln.h"
#include "platform/twips.h"

namespace rir {

namespace {

// The monitor writes CR LF line ends (and a reply's own CR before them); the
// text window knows only one kind of line break.
QString als_anzeige(const std::string& utf8) {
    QString s = QString::fromStdString(utf8);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.remove(QLatin1Char('\r'));
    return s;
}

} // namespace

Monitorpanel::Monitorpanel(Kontext& k, QWidget* parent) : QGroupBox(parent), k_(k) {
    setObjectName(QStringLiteral("Frame_zerirev"));
    setTitle(QStringLiteral("ZeriREV"));
    resize(twips(11655), twips(4455));

    terminal_ = new QPlainTextEdit(this);
    terminal_->setObjectName(QStringLiteral("Terminal_Fenster"));
    nur_anzeige(terminal_);
    terminal_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    terminal_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    terminal_->setMaximumBlockCount(kMax_Zeilen);
    terminal_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The help tells the user to copy events from here.
    kopierfeld(terminal_);
    twips_setzen(terminal_, 120, 360, 4215, 3975);

    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    nur_anzeige(text1_);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    twips_setzen(text1_, 4560, 360, 6975, 2415);

    text2_ = new QLineEdit(QStringLiteral("Durchlasskriterien (nur diese VEZuz werden angezeigt)"), this);
    text2_->setObjectName(QStringLiteral("Text2"));
    // The heading of the criteria: read, not typed into, and no Tab stop.
    nur_anzeige(text2_);
    twips_setzen(text2_, 4560, 2880, 6975, 225);

    for (int i = 0; i < 8; ++i) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QStringLiteral("Filter(%1)").arg(i));
        f->setMaxLength(11);
        twips_setzen(f, 4560 + 1200 * (i / 2), 3240 + 360 * (i % 2), 1095, 285);
        connect(f, &QLineEdit::textChanged, this, [this, i] { Filter_Change(i); });
        filter_[i] = f;
    }

    check1_ = kaestchen(this, QStringLiteral("Check1"), QStringLiteral("Zeit er&gänzen"), 9480, 3240, 2000, 255);
    check2_ = kaestchen(this, QStringLiteral("Check2"), QStringLiteral("&Datum ergänzen"), 9480, 3600, 2000, 255);

    command9_ = new QPushButton(QStringLiteral("Anzeige löschen"), this);
    command9_->setObjectName(QStringLiteral("Command9"));
    twips_setzen(command9_, 4560, 3960, 2295, 360);
    connect(command9_, &QPushButton::clicked, this, [this] { Command9_Click(); });

    command7_ = new QPushButton(QStringLiteral("ZeriREV &verlassen"), this);
    command7_->setObjectName(QStringLiteral("Command7"));
    command7_->setToolTip(QStringLiteral("Zurück zu den Hauptfunktionen"));
    twips_setzen(command7_, 9480, 3960, 2055, 375);
    connect(command7_, &QPushButton::clicked, this, [this] { Command7_Click(); });

    timer1_ = new Taktgeber(k_.uhr, this);
    timer1_->setInterval(Busmonitor::kKeepalive_ms);
    timer1_->setEnabled(false);

    // There is always a monitor, so the main window's unload can ask it to
    // stop whether or not it ever ran; each start takes the link anew.
    monitor_ = std::make_unique<Busmonitor>(Leitung_holen(k_.link, k_.melder, k_.uhr, &k_.speicher), *this, *timer1_);
    hide();
    // Raised over the main window's functions: what it covers rests while it runs.
    abdeckend(this, {.fokus = filter_[0]});
}

Monitorpanel::~Monitorpanel() = default;

void Monitorpanel::menue_start(std::int16_t modus) {
    if (monitor_->laeuft()) return;
    if (k_.link.TCP_Verbindung == 0) emit ComPorts_pruefen();
    emit Infos_aktiv(false);
    monitor_ = std::make_unique<Busmonitor>(Leitung_holen(k_.link, k_.melder, k_.uhr, &k_.speicher), *this, *timer1_);
    monitor_->Haupt_Busmonitor(modus);
    emit Infos_aktiv(true);
}

void Monitorpanel::neustartlist_Click() { menue_start(1); }
void Monitorpanel::protokoll_Click() { menue_start(0); }

void Monitorpanel::backtonormal_Click() { monitor_->Stop_Monitor = 1; }

void Monitorpanel::Command7_Click() { backtonormal_Click(); }

void Monitorpanel::Command9_Click() { ausgabe_setzen("Anzeige gelöscht...\r\n"); }

void Monitorpanel::Filter_Change(int index) {
    if (index < 0 || index > 7) return;
    monitor_->zeilen.Durchlass[index] = utf8_nach_cp1252(filter_[index]->text().toStdString());
}

void Monitorpanel::start_anzeigen() {
    move(twips(120), twips(120));
    check1_->setChecked(false);
    check2_->setChecked(false);
    // Shown before the main window greys its controls: the panel notes where
    // the focus was, and that control gets it back when the monitor ends
    // (greyed first, its focus would already have moved on to the next one).
    show();
    emit Monitor_laeuft(true);
    // The panel has the keys from the start, on its first field, wherever
    // they were before: what it covers cannot take them.
    filter_[0]->setFocus(Qt::OtherFocusReason);
}

void Monitorpanel::ende_anzeigen() {
    emit Monitor_laeuft(false);
    hide();
}

void Monitorpanel::ausgabe_setzen(const std::string& utf8) {
    terminal_->setPlainText(als_anzeige(utf8));
    terminal_->moveCursor(QTextCursor::End);
}

void Monitorpanel::ausgabe_anhaengen(const std::string& utf8) {
    // What the user has selected (to copy it) stays selected while lines
    // come; without a selection the caret follows the newest line.
    QTextCursor auswahl = terminal_->textCursor();
    const bool behalten = auswahl.hasSelection();
    auswahl.setKeepPositionOnInsert(true);
    QTextCursor ende(terminal_->document());
    ende.movePosition(QTextCursor::End);
    ende.insertText(als_anzeige(utf8));
    if (behalten) {
        auswahl.setKeepPositionOnInsert(false);
        terminal_->setTextCursor(auswahl);
    } else {
        terminal_->moveCursor(QTextCursor::End);
    }
}

void Monitorpanel::hilfetext_setzen(const std::string& utf8) { text1_->setPlainText(als_anzeige(utf8)); }

void Monitorpanel::Text1_anhaengen(const std::string& utf8) {
    text1_->moveCursor(QTextCursor::End);
    text1_->insertPlainText(als_anzeige(utf8));
}

bool Monitorpanel::zeit_ergaenzen() const { return check1_->isChecked(); }
bool Monitorpanel::datum_ergaenzen() const { return check2_->isChecked(); }

} // namespace rir
