/*
 * Builds the sun information dialog in code: on the left the sun times and clock-change dates of
 * one day, on the right a text pane for the help text or the yearly list. The handlers share tag_,
 * which Form_Load sets to today and a click in the calendar replaces; both then refill the day
 * fields through Sonneninfo_Tag. The calendar lies over those fields, so it stays hidden until a
 * day is to be picked.
 */
#include "clocks/uhr_astro_rechner.h"

#include <QCalendarWidget>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/fenster/ereignisse.h"
#include "platform/fenster/steuerelemente.h"
#include "clocks/sonneninfo.h"
#include "platform/twips.h"

namespace rir {


namespace {
} // namespace

Uhr_Astro_Rechner::Uhr_Astro_Rechner(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    fenster_einrichten(this, QStringLiteral("Uhr_Astro_Rechner"), QStringLiteral("Sonnen-Info"), 9600, 7200);

    Frame1_ = rahmen(this, QStringLiteral("Frame1"), QStringLiteral("Daten eines ausgewählten Tages"), 120, 120, 4560, 6300);
    Text1_ = textfeld(Frame1_, QStringLiteral("Text1"));
    twips_setzen(Text1_, 240, 360, 1800, 315);
    auto* c5 = knopf(Frame1_, QStringLiteral("Command5"), QString::fromUtf8("&Datum auswählen"));
    twips_setzen(c5, 2160, 330, 2160, 375);

    // feld is the address of a member pointer, so the loop below can create each edit box and
    // store it in the member it belongs to.
    struct Zeile { const char* label; const char* text; QLineEdit** feld; const char* feldname; int oben; };
    const Zeile zeilen[] = {
        {"Label1", "Sonnenaufgang um", &Text4_, "Text4", 960},
        {"Label2", "Sonnenuntergang um", &Text5_, "Text5", 1440},
        {nullptr, nullptr, &Text8_, "Text8", 1920},
        {"Label4", "Winterzeit auf Sommerzeit am", &Text6_, "Text6", 2400},
        {"Label5", "Sommerzeit auf Winterzeit am", &Text7_, "Text7", 2880},
    };
    for (const auto& z : zeilen) {
        // The Text8 row has no caption because its content, "Sommerzeit" or "Winterzeit", explains
        // itself.
        if (z.label) {
            auto* l = beschriftung(Frame1_, QString::fromLatin1(z.label), QString::fromUtf8(z.text));
            twips_setzen(l, 240, z.oben, 2520, 315);
        }
        *z.feld = textfeld(Frame1_, QString::fromLatin1(z.feldname));
        twips_setzen(*z.feld, 2880, z.oben, 1440, 315);
    }

    Kalender_ = new QCalendarWidget(Frame1_);
    Kalender_->setObjectName(QStringLiteral("Kalender"));
    // It spans 720 to 3720 twips and so covers the rows at 960 to 2880 while it is visible.
    twips_setzen(Kalender_, 240, 720, 4080, 3000);

    Frame2_ = rahmen(this, QStringLiteral("Frame2"), QStringLiteral("Von RIRazer verwendete Daten"), 4800, 120, 4680, 6300);
    Text9_ = new QPlainTextEdit(Frame2_);
    Text9_->setObjectName(QStringLiteral("Text9"));
    nur_anzeige(Text9_);
    Text9_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    twips_setzen(Text9_, 120, 300, 4440, 5880);

    auto* c3 = knopf(this, QStringLiteral("Command3"), QStringLiteral("&Zeiten auflisten"));
    twips_setzen(c3, 4800, 6600, 2160, 435);
    auto* c1 = knopf(this, QStringLiteral("Command1"), QStringLiteral("&Schliessen"));
    twips_setzen(c1, 7320, 6600, 2160, 435);

    connect(c1, &QPushButton::clicked, this, &Uhr_Astro_Rechner::Command1_Click);
    connect(c3, &QPushButton::clicked, this, &Uhr_Astro_Rechner::Command3_Click);
    connect(c5, &QPushButton::clicked, this, &Uhr_Astro_Rechner::Command5_Click);
    connect(Kalender_, &QCalendarWidget::clicked, this, &Uhr_Astro_Rechner::Kalender_DateClick);
    bei_klick(Text1_, [this] { Text1_Click(); });
    bei_klick(this, [this] { Form_Click(); });
    bei_klick(Frame1_, [this] { Frame1_Click(); });
    bei_klick(Frame2_, [this] { Frame2_Click(); });

    // Has to come last: it uses the edit boxes, the text pane and the calendar, whose pointers
    // have no value until the lines above set them.
    Form_Load();
}

// Runs while the members still exist; the base class destructor deletes the child widgets only
// afterwards.
Uhr_Astro_Rechner::~Uhr_Astro_Rechner() { haken_loesen(this); }

void Uhr_Astro_Rechner::Form_Load() {
    Kalender_->hide();
    for (QLineEdit* t : {Text1_, Text4_, Text5_, Text6_, Text7_, Text8_}) gesperrt(t);
    QPalette p = Text9_->palette();
    p.setColor(QPalette::Base, kHellgrau);
    Text9_->setPalette(p);
    // Set before Sonneninfo_Tag, which reads the day through gewaehlter_tag.
    tag_ = heute(k_.uhr);
    Text1_->setText(q(datum_text(tag_)));
    Sonneninfo_Tag();
    Text9_->setPlainText(q(Sonnen_Hilfetext()));
}

DatumZeit Uhr_Astro_Rechner::gewaehlter_tag() const { return tag_; }

// Refills the five result fields from one Sonnentag, so they belong to the same day. Text1_ and
// the right-hand pane are left alone; callers that change tag_ update Text1_ themselves.
void Uhr_Astro_Rechner::Sonneninfo_Tag() {
    const Sonnentag s = Uhr_Astro_Rechner_Sonneninfo_Tag(gewaehlter_tag());
    auto als_text = [](const Tageszeit& z) { return q(zeit_text(rir::zeit(z.stunde, z.minute, z.sekunde))); };
    Text4_->setText(als_text(s.aufgang));
    Text5_->setText(als_text(s.untergang));
    Text8_->setText(s.sommerzeit ? QStringLiteral("Sommerzeit") : QStringLiteral("Winterzeit"));
    Text6_->setText(q(datum_text(s.sommerzeit_beginn)));
    Text7_->setText(q(datum_text(s.sommerzeit_ende)));
}

void Uhr_Astro_Rechner::Command1_Click() { accept(); }

// Only the year of the chosen day counts. The list replaces the help text and is not renewed when
// another day is picked; that takes another press of the button.
void Uhr_Astro_Rechner::Command3_Click() {
    const int jahr = kalendertag(gewaehlter_tag()).jahr;
    Text9_->setPlainText(q(Sonnen_Jahresliste(*k_.arbeit, jahr)));
}

void Uhr_Astro_Rechner::Command5_Click() {
    const auto t = kalendertag(tag_);
    // Selecting by code does not emit clicked, so opening the calendar on the current day does not
    // run Kalender_DateClick and close it again.
    Kalender_->setSelectedDate(QDate(t.jahr, t.monat, t.tag));
    Kalender_->show();
    Kalender_->raise();
}

void Uhr_Astro_Rechner::Text1_Click() { Command5_Click(); }

void Uhr_Astro_Rechner::Kalender_DateClick(const QDate& d) {
    tag_ = datum(d.year(), d.month(), d.day());
    Text1_->setText(q(datum_text(tag_)));
    Kalender_->hide();
    Sonneninfo_Tag();
}

void Uhr_Astro_Rechner::keyPressEvent(QKeyEvent* e) {
    // Without the early return QDialog would take Escape as a reject and close the whole dialog.
    // With the calendar hidden, that is what happens.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && Kalender_->isVisible()) {
        Kalender_->hide();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// A click beside the calendar closes it and leaves tag_ as it was.
void Uhr_Astro_Rechner::Form_Click() { Kalender_->hide(); }
void Uhr_Astro_Rechner::Frame1_Click() { Kalender_->hide(); }
void Uhr_Astro_Rechner::Frame2_Click() { Kalender_->hide(); }

} // namespace rir
