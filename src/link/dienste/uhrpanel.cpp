#include "link/dienste/uhrpanel.h"

#include <algorithm>

#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QVBoxLayout>

#include "link/dienste/uhr_senden.h"
#include "link/dienste/uhrstellen.h"
#include "model/hex.h"
#include "model/wertpruefung.h"
#include "platform/fenster/abdeckung.h"
#include "platform/fenster/steuerelemente.h"
#include "platform/twips.h"

namespace rir {

namespace {

const char* const kDatumTipp = "Gewünschtes Datum aus dem PopUp-Kalender auswählen";
const char* const kWotagTipp = "Anzeige des Wochentags, keine Eingabe möglich";

QDate als_qdate(const std::string& text) {
    const auto d = feld_datum(text);
    return d ? QDate(d->jahr, d->monat, d->tag) : QDate();
}

} // namespace

Uhrpanel::Uhrpanel(Kontext& k, QWidget* parent) : QGroupBox(parent), k_(k) {
    setObjectName(QStringLiteral("Frame4"));
    setTitle(QStringLiteral("Zeit, Datum und Zeitumstellung im VEVavezov stellen"));
    installEventFilter(this);

    // Compact enough to lie over the main functions: the switch dates on the
    // left, the controller clock and the buttons on the right.
    auto* haupt = new QHBoxLayout(this);
    haupt->setSpacing(6);
    haupt->setContentsMargins(6, 6, 6, 6);
    auto* rechts = new QVBoxLayout;

    // Time and date of the controller clock
    frame5_ = new QGroupBox(QStringLiteral("Zeit und Datum"), this);
    frame5_->setObjectName(QStringLiteral("Frame5"));
    frame5_->installEventFilter(this);
    auto* l5 = new QGridLayout(frame5_);
    akt_zeit_ = new QLineEdit(frame5_);
    akt_zeit_->setObjectName(QStringLiteral("Akt_zeit"));
    akt_zeit_->installEventFilter(this);
    // Changed other than by the panel itself: from now on the time is the
    // user's, not the clock's (once the field's check accepts it).
    connect(akt_zeit_, &QLineEdit::textChanged, this, [this] {
        if (!schreibt_selbst_) zeit_getippt_ = true;
    });
    l5->addWidget(akt_zeit_, 0, 0);
    for (int i = 0; i <= 20; ++i) {
        dat_[i] = new QLineEdit(this);
        dat_[i]->setObjectName(QStringLiteral("Dat(%1)").arg(i));
        dat_[i]->installEventFilter(this);
        connect(dat_[i], &QLineEdit::textChanged, this, [this, i] { Dat_Change(i); });
        if (i == 0)
            connect(dat_[0], &QLineEdit::textChanged, this, [this] {
                if (!schreibt_selbst_) k_.sitzung.uhrfelder.Datum_vom_PC = false;
            });
        wotag_[i] = new QLineEdit(this);
        wotag_[i]->setObjectName(QStringLiteral("Wotag(%1)").arg(i));
        nur_anzeige(wotag_[i]);
        wotag_[i]->setFocusPolicy(Qt::NoFocus);
        dat_[i]->setFixedWidth(twips(1200));
        wotag_[i]->setFixedWidth(twips(1150));
    }
    l5->addWidget(dat_[0], 1, 0);
    l5->addWidget(wotag_[0], 1, 1);
    command2_ = new QPushButton(QStringLiteral("Zeit und Datum des PCs übernehmen"), frame5_);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setToolTip(
        QStringLiteral("Setzt PC-Zeit und PC-Datum in die Felder ein, es erfolgt aber keine Übermittlung"));
    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    l5->addWidget(command2_, 2, 0, 1, 2);
    rechts->addWidget(frame5_);

    // Summer-time mode and switch dates
    frame3_ = new QGroupBox(QStringLiteral("Datum für die automatische Zeitumstellung"), this);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    frame3_->installEventFilter(this);
    auto* l3 = new QGridLayout(frame3_);
    l3->setVerticalSpacing(2);
    const char* const optionen[] = {"Keine Zeitumstellung", "Automatische Zeitumstellung", "Funkuhr"};
    const char* const optiontipps[] = {
        "Es erfolgt keine Umstellung auf Sommer- und Winterzeit",
        "Die Umstellung auf Sommer- und Winterzeit erfolgt datumsgesteuert",
        "Die Umstellung auf Sommer- und Winterzeit erfolgt per Funkuhr, sofern diese angeschlossen ist"};
    auto* optionzeile = new QGridLayout;
    optionzeile->setVerticalSpacing(0);
    for (int i = 0; i < 3; ++i) {
        option1_[i] = new QRadioButton(QString::fromUtf8(optionen[i]), frame3_);
        option1_[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        option1_[i]->setToolTip(QString::fromUtf8(optiontipps[i]));
        option1_[i]->installEventFilter(this);
        connect(option1_[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        optionzeile->addWidget(option1_[i], i / 2, i % 2);
    }
    l3->addLayout(optionzeile, 0, 0, 1, 4);
    label4_ = new QLabel(QStringLiteral("Winterzeit auf Sommerzeit"), frame3_);
    label4_->setObjectName(QStringLiteral("Label4"));
    label2_ = new QLabel(QStringLiteral("Sommerzeit auf Winterzeit"), frame3_);
    label2_->setObjectName(QStringLiteral("Label2"));
    l3->addWidget(label4_, 1, 0, 1, 2);
    l3->addWidget(label2_, 1, 2, 1, 2);
    for (int j = 0; j < 10; ++j) {
        l3->addWidget(dat_[2 * j + 1], 2 + j, 0);
        l3->addWidget(wotag_[2 * j + 1], 2 + j, 1);
        l3->addWidget(dat_[2 * j + 2], 2 + j, 2);
        l3->addWidget(wotag_[2 * j + 2], 2 + j, 3);
    }
    command8_ = new QPushButton(QStringLiteral("Sommer-/Winterzeitumstellung berechnen"), frame3_);
    command8_->setObjectName(QStringLiteral("Command8"));
    command8_->setToolTip(QStringLiteral("Berechnet für die nächsten 10 Jahre die Daten der Zeitumstellung"));
    connect(command8_, &QPushButton::clicked, this, [this] { Command8_Click(); });
    l3->addWidget(command8_, 12, 0, 1, 4);
    haupt->addWidget(frame3_);

    command3_ = new QPushButton(QStringLiteral("Zeit, Datum und Zeitumstellung zum VEVavezov senden"), this);
    command3_->setObjectName(QStringLiteral("Command3"));
    command3_->setToolTip(QStringLiteral("Zeit, Datum und Zeitumstellung zum VEVavezov übermitteln"));
    connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // Alt+S belongs to the menu "&Schemas" above the panel.
    command4_ = new QPushButton(QStringLiteral("S&chliessen"), this);
    command4_->setObjectName(QStringLiteral("Command4"));
    connect(command4_, &QPushButton::clicked, this, [this] { Command4_Click(); });
    rechts->addStretch(1);
    rechts->addWidget(command3_);
    rechts->addWidget(command4_);
    haupt->addLayout(rechts);

    // The pop-up calendar is a window of its own, so it can open beyond the
    // main window's edge, wherever the screen shows it whole.
    monthview1_ = new QCalendarWidget(this);
    monthview1_->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    monthview1_->setAttribute(Qt::WA_ShowWithoutActivating);
    monthview1_->setObjectName(QStringLiteral("MonthView1"));
    monthview1_->setFirstDayOfWeek(Qt::Monday);
    monthview1_->setAutoFillBackground(true);
    monthview1_->resize(monthview1_->sizeHint());
    connect(monthview1_, &QCalendarWidget::clicked, this, [this](const QDate& d) { MonthView1_DateClick(d); });
    connect(monthview1_, &QCalendarWidget::activated, this, [this](const QDate& d) { MonthView1_DateClick(d); });
    monthview1_->installEventFilter(this);
    monthview1_->hide();

    hide();
    // Raised over the main window's functions and notes: what it covers
    // rests while it is shown, and the time is typed where it can be seen.
    abdeckend(this, {.fokus = akt_zeit_});
}

void Uhrpanel::laden() {
    hide();
    monthview1_->hide();
    pc_zeit_setzen();

    auto& sowi = k_.einstellungen.Sowi_Zeit;
    for (int i = 1; i <= 20; ++i) {
        const std::string gespeichert = sowi[i];
        dat_[i]->setText(QString::fromStdString(gespeichert));
    }
    const int modus = (k_.einstellungen.Richt_Mode >= 0 && k_.einstellungen.Richt_Mode <= 2) ? k_.einstellungen.Richt_Mode : 0;
    option1_[modus]->setChecked(true);
    Option1_Click(modus);

    // A stored text that is no date is dropped, so it never reaches the controller.
    for (int i = 1; i <= 20; ++i) {
        if (!sowi[i].empty() && !feld_datum(sowi[i])) dat_[i]->clear();
        angenommen_[static_cast<std::size_t>(i)] = dat_[i]->text().toStdString();
    }

    akt_zeit_->setToolTip(
        QStringLiteral("Gewünschte Zeit im Format Stunden, Minuten und Sekunden (HH.MM.SS) eingeben"));
    for (int i = 0; i <= 20; ++i) {
        dat_[i]->setToolTip(QString::fromUtf8(kDatumTipp));
        wotag_[i]->setToolTip(QString::fromUtf8(kWotagTipp));
    }
}

void Uhrpanel::anzeigen() {
    // The controller's clock is set from what the fields show: opened, they
    // show the computer's time now, never one from start-up or from an
    // earlier opening. An open panel keeps what the user prepared.
    if (isHidden()) Command2_Click();
    move(twips(120), twips(600));
    show();
    akt_zeit_->setFocus(Qt::OtherFocusReason);
}

void Uhrpanel::kalender_verbergen() { monthview1_->hide(); }

void Uhrpanel::hideEvent(QHideEvent* e) {
    kalender_verbergen();
    // However the panel goes, no switch date stays shown that is not stored.
    for (int i = 1; i <= 20; ++i) umstelldatum_pruefen(i);
    QWidget::hideEvent(e);
}

void Uhrpanel::wochentag_setzen(int index) {
    const auto iso = feld_wochentag(dat_[index]->text().toStdString());
    wotag_[index]->setText(iso ? QString::fromUtf8(wochentag_name(*iso)) : QString());
    if (index == 0 && iso) k_.sitzung.uhrfelder.Wochentag = wochentag_nummer(*iso);
}

void Uhrpanel::Command2_Click() {
    kalender_verbergen();
    pc_zeit_setzen();
}

void Uhrpanel::pc_zeit_setzen() {
    Uhrfelder& f = k_.sitzung.uhrfelder;
    f.Zeit_vom_PC = f.Datum_vom_PC = true;
    zeit_getippt_ = false;
    pc_zeit_zeigen();
    aktiv_ = 0;
}

void Uhrpanel::pc_zeit_zeigen() {
    const QScopedValueRollback<bool> selbst(schreibt_selbst_, true);
    Uhrfelder& f = k_.sitzung.uhrfelder;
    pc_uhr_einsetzen(f, k_.uhr.jetzt());
    const bool datum = f.Datum_vom_PC;
    if (f.Zeit_vom_PC)
        akt_zeit_->setText(QString::fromStdString(f.Zeit_Text).left(8).replace(QLatin1Char(':'), QLatin1Char('.')));
    if (datum) {
        const QString text = QString::fromStdString(f.Datum_Text);
        dat_[0]->setText(text);
        if (const QDate d = als_qdate(text.toStdString()); d.isValid()) monthview1_->setSelectedDate(d);
        wochentag_setzen(0);
    }
}

bool Uhrpanel::Akt_zeit_LostFocus() {
    if (zeitpruefung_laeuft_) return false;
    kalender_verbergen();
    const Zeitpruefung p = zeit_pruefen(akt_zeit_->text().toStdString());
    if (p.art == Zeitpruefung::Leer) return false;
    const bool getippt = zeit_getippt_;
    zeit_getippt_ = false;
    const QScopedValueRollback<bool> selbst(schreibt_selbst_, true);
    if (p.art == Zeitpruefung::Gueltig) {
        akt_zeit_->setText(QString::fromStdString(p.text));
        // Only a typed time stops the field from following the clock:
        // passing through it changes nothing.
        if (getippt) k_.sitzung.uhrfelder.Zeit_vom_PC = false;
        if (!k_.sitzung.uhrfelder.Zeit_vom_PC) k_.sitzung.uhrfelder.Zeit_Text = p.text;
        return false;
    }
    zeitpruefung_laeuft_ = true;
    akt_zeit_->setText(QString::fromStdString(p.grund));
    Zeitformat_Hinweis(k_.melder);
    akt_zeit_->setFocus();
    akt_zeit_->setText(QStringLiteral("00.00.00"));
    zeitpruefung_laeuft_ = false;
    return true;
}

void Uhrpanel::Dat_Change(int index) {
    const std::string text = dat_[index]->text().toStdString();
    if (index == 0) k_.sitzung.uhrfelder.Datum_Text = text;
    // A switch date is a program setting that every transfer sends: only a
    // date (or no date) is stored, a text on its way to one is not.
    else if (Umstelldatum_gueltig(text)) k_.einstellungen.Sowi_Zeit[index] = text;
    wochentag_setzen(index);
    if (index == aktiv_) kalender_auf_feld();
}

bool Uhrpanel::umstelldatum_pruefen(int index) {
    if (index < 1 || index > 20 || umstellpruefung_laeuft_) return true;
    const std::string text = dat_[index]->text().toStdString();
    std::string& angenommen = angenommen_[static_cast<std::size_t>(index)];
    if (Umstelldatum_gueltig(text)) {
        angenommen = text;
        return true;
    }
    const QScopedValueRollback<bool> laeuft(umstellpruefung_laeuft_, true);
    const std::string gespeichert = angenommen;
    dat_[index]->setText(QString::fromStdString(gespeichert));
    k_.einstellungen.Sowi_Zeit[static_cast<std::size_t>(index)] = gespeichert;
    k_.melder.piep();
    k_.melder.zeigen(Meldung{"Das Datum \"" + text + "\" für die Zeitumstellung (Feld " + std::to_string(index) +
                                 ") ist ungültig und wurde nicht übernommen. Bitte ein Datum im Format TT.MM.JJJJ "
                                 "eingeben oder das Feld leeren.\r\n\r\n" +
                                 (gespeichert.empty() ? std::string("Das Feld ist wieder leer.")
                                                      : "Das Feld zeigt wieder \"" + gespeichert + "\"."),
                             Knoepfe::OK, Symbol::Ausrufezeichen, "Zeitumstellung", 0});
    return false;
}

// The calendar shows the active field's date, also one being typed.
void Uhrpanel::kalender_auf_feld() {
    if (const QDate d = als_qdate(dat_[aktiv_]->text().toStdString()); d.isValid()) {
        monthview1_->setSelectedDate(d);
        monthview1_->setCurrentPage(d.year(), d.month());
    }
}

// Passing through a date field by Tab opens nothing: the calendar would lie
// over the buttons below. It opens when asked for, by a click or F4.
void Uhrpanel::Dat_GotFocus(int index) {
    aktiv_ = index;
    // What the user types from here on is checked against this date.
    if (index > 0) angenommen_[static_cast<std::size_t>(index)] = k_.einstellungen.Sowi_Zeit[static_cast<std::size_t>(index)];
    kalender_auf_feld();
}

void Uhrpanel::kalender_zeigen() {
    const int index = aktiv_;
    // Below the field; above it where the screen ends first; never beyond a side.
    QLineEdit* feld = dat_[index];
    const QSize groesse = monthview1_->sizeHint();
    QRect platz(feld->mapToGlobal(QPoint(0, feld->height())), groesse);
    if (const QScreen* schirm = feld->screen()) {
        const QRect frei = schirm->availableGeometry();
        if (platz.bottom() > frei.bottom()) platz.moveBottom(feld->mapToGlobal(QPoint(0, 0)).y() - 1);
        if (platz.right() > frei.right()) platz.moveRight(frei.right());
        if (platz.left() < frei.left()) platz.moveLeft(frei.left());
        if (platz.top() < frei.top()) platz.moveTop(frei.top());
    }
    monthview1_->setGeometry(platz);
    monthview1_->show();
    monthview1_->raise();
}

void Uhrpanel::Dat_Click(int index) {
    aktiv_ = index;
    kalender_auf_feld();
    kalender_zeigen();
}

void Uhrpanel::MonthView1_DateClick(const QDate& datum) {
    if (aktiv_ == 0) k_.sitzung.uhrfelder.Datum_vom_PC = false;
    dat_[aktiv_]->setText(datum.toString(QStringLiteral("dd.MM.yyyy")));
    if (aktiv_ > 0) angenommen_[static_cast<std::size_t>(aktiv_)] = dat_[aktiv_]->text().toStdString();
    wotag_[aktiv_]->setText(QString::fromUtf8(wochentag_name(datum.dayOfWeek())));
    if (aktiv_ == 0) k_.sitzung.uhrfelder.Wochentag = wochentag_nummer(datum.dayOfWeek());
    kalender_verbergen();
}

void Uhrpanel::Option1_Click(int index) {
    if (index < 0 || index > 2) return;
    option1_[index]->setChecked(true);
    k_.einstellungen.Richt_Mode = static_cast<std::int16_t>(index);
    const bool an = index == 1;
    command8_->setEnabled(an);
    label2_->setEnabled(an);
    label4_->setEnabled(an);
    for (int i = 1; i <= 20; ++i) {
        dat_[i]->setEnabled(an);
        wotag_[i]->setEnabled(an);
    }
}

void Uhrpanel::Command8_Click() {
    kalender_verbergen();
    const Knopf k = k_.melder.zeigen({"Für die nächsten 10 Jahre die Daten für die Zeitumstellung berechnen?",
                                      Knoepfe::JaNeinAbbrechen, Symbol::Frage, "Sommer-/Winterzeit", 2});
    if (k != Knopf::Ja) return;
    const auto d = feld_datum(k_.sitzung.uhrfelder.Datum_Text);
    if (!d) {
        k_.melder.piep();
        k_.melder.zeigen(datumsfeld_meldung(0, k_.sitzung.uhrfelder.Datum_Text));
        return;
    }
    const auto daten = umstelldaten_berechnen(d->jahr);
    for (int i = 1; i <= 20; ++i) {
        dat_[i]->setText(QString::fromStdString(daten[i]));
        angenommen_[static_cast<std::size_t>(i)] = daten[i];
        wotag_[i]->setText(QStringLiteral("Sonntag"));
    }
}

void Uhrpanel::Command3_Click() {
    // The reply waits let the window run: a second click must not start a
    // second upload on the link the first one holds.
    if (sendet_) return;
    sendet_ = true;
    kalender_verbergen();
    // Fields that follow the clock show the time now; the upload takes it
    // once more as the clock command goes out.
    pc_zeit_zeigen();
    Uhr_Auftrag a;
    a.felder = k_.sitzung.uhrfelder;
    a.Richt_Mode = k_.einstellungen.Richt_Mode;
    // What the fields show goes out, or the upload says which one it refuses.
    for (int i = 1; i <= 20; ++i) a.Sowi_Zeit[static_cast<std::size_t>(i)] = dat_[i]->text().toStdString();
    Uhr_Sendeanzeige anzeige;
    anzeige.sanduhr = [](bool an) {
        if (an) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    };
    anzeige.neustart = neustart_anzeige;
    Leitung l = Leitung_holen(k_.link, k_.melder, k_.uhr, &k_.speicher);
    Uhr_senden(l, a, anzeige);
    sendet_ = false;
}

void Uhrpanel::Command4_Click() {
    kalender_verbergen();
    hide();
}

bool Uhrpanel::eventFilter(QObject* o, QEvent* e) {
    const auto art = e->type();
    // Focus that only leaves or returns with the whole window (another window,
    // a message box, a pop-up) is no move between the panel's fields.
    if (art == QEvent::FocusIn || art == QEvent::FocusOut) {
        const auto grund = static_cast<QFocusEvent*>(e)->reason();
        if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason)
            return QGroupBox::eventFilter(o, e);
    }
    // Escape closes the open calendar, whether the date field or the calendar
    // itself holds the keyboard.
    if (art == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && monthview1_->isVisible() &&
        (o == monthview1_ || std::find(dat_.begin(), dat_.end(), o) != dat_.end())) {
        kalender_verbergen();
        return true;
    }
    if (art == QEvent::KeyPress && std::find(dat_.begin(), dat_.end(), o) != dat_.end()) {
        const auto* t = static_cast<QKeyEvent*>(e);
        if ((t->key() == Qt::Key_F4 && t->modifiers() == Qt::NoModifier) ||
            (t->key() == Qt::Key_Down && t->modifiers() == Qt::AltModifier)) {
            for (int i = 0; i <= 20; ++i)
                if (o == dat_[i]) Dat_Click(i);
            monthview1_->activateWindow();
            monthview1_->setFocus(Qt::PopupFocusReason);
            return true;
        }
    }
    if (o == akt_zeit_ && art == QEvent::FocusOut) {
        // A refused time stops the click that left the field.
        verlassen_pruefen(akt_zeit_, [this] { return Akt_zeit_LostFocus(); });
    } else if (art == QEvent::FocusOut && std::find(dat_.begin(), dat_.end(), o) != dat_.end()) {
        // The calendar belongs to its field: it goes when the focus leaves it
        // (the next date field opens its own).
        kalender_verbergen();
        // A refused date, like a refused time, stops the click that left the
        // field: the user sees the field shown again before anything goes out.
        const int index = static_cast<int>(std::find(dat_.begin(), dat_.end(), o) - dat_.begin());
        verlassen_pruefen(dat_[index], [this, index] { return !umstelldatum_pruefen(index); });
    } else if (art == QEvent::FocusIn || art == QEvent::MouseButtonPress) {
        for (int i = 0; i <= 20; ++i) {
            if (o != dat_[i]) continue;
            if (art == QEvent::FocusIn) Dat_GotFocus(i);
            else Dat_Click(i);
        }
        for (auto* opt : option1_)
            if (o == opt && art == QEvent::FocusIn) kalender_verbergen();
        if (art == QEvent::MouseButtonPress && (o == frame3_ || o == frame5_ || o == this)) kalender_verbergen();
    }
    return QGroupBox::eventFilter(o, e);
}

} // namespace rir
